#include "app/strategy/widgets/bet_strategy_editor.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/strategy/models/strategy_tree_model.h"
#include "app/strategy/widgets/strategy_tree_view.h"
#include "app/strategy/widgets/value_grid.h"
#include "app/strategy/widgets/window_parts.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::strategy {

namespace {

struct ToolInfo {
    const char* name;
    const char* caption;
    const char* tip;
};

// The tools of band "SBar", in bar order.
const ToolInfo kTools[] = {
    {"Wizard", "Sim Asst", "Invoke the Sim Assistant"},
    {"new", "&New", "Create a new strategy"},
    {"open", "&Open", "Open an existing strategy"},
    {"Basic", "Basic", "Basic Strategy"},
    {"Advanced", "&Advanced", "Advanced strategy"},
    {"Rules", "&Rules", "Rules"},
    {"Wonging", "Sit Out", "Backcounting/Wonging"},
    {"Bets", "&Bets", "Bet Table"},
    {"Last Hand", "&Last Hand", "Last Hand Status table"},
    {"Help", "&Help", "Help"},
    {"Exit", "E&xit", "Exit"},
};

QLabel* pageTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName("WebBar");
    QFont f("Verdana", 11, QFont::Bold);
    label->setFont(f);
    return label;
}

QPushButton* plainButton(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// The Last Hand Activity cells are chosen from a list over the cell.
class LastHandDelegate : public QStyledItemDelegate {
public:
    LastHandDelegate(QObject* parent, std::function<void(int entry, int value)> choose)
        : QStyledItemDelegate(parent), choose_(std::move(choose)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* list = new QComboBox(parent);
        list->addItems({"Won", "Lost", "Last bet"});
        if (index.row() != 5) list->addItem("Last Hand Status");  // not offered for a tie
        return list;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* list = static_cast<QComboBox*>(editor);
        const QString text = index.data().toString();
        int value = -1;
        for (int i = 0; i < list->count(); ++i)
            if (list->itemText(i).compare(text, Qt::CaseInsensitive) == 0) value = i;
        list->setCurrentIndex(value);
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        auto* list = static_cast<QComboBox*>(editor);
        if (list->currentIndex() < 0) return;
        choose_(2 * index.row() + index.column() - 5, list->currentIndex());
    }

private:
    std::function<void(int, int)> choose_;
};

}  // namespace

BetStrategyEditor::BetStrategyEditor(AppContext& context, BetEditorRequest request, BetEditorTargets targets,
                                     BetEditorLinks links, QWidget* parent)
    : QDialog(parent), context_(context), links_(std::move(links)) {
    setObjectName("FRMSIMBET");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    BetBar = new QToolBar(this);
    BetBar->setObjectName("SBar");
    BetBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont toolFont = BetBar->font();
    toolFont.setPointSize(8);
    BetBar->setFont(toolFont);
    for (const ToolInfo& t : kTools) {
        QAction* a = BetBar->addAction(QString::fromUtf8(t.caption));
        a->setToolTip(QString::fromUtf8(t.tip));
        a->setCheckable(true);
        const std::string name = t.name;
        connect(a, &QAction::triggered, this, [this, a, name](bool checked) {
            a->setChecked(!checked);  // the editor decides which tool looks checked
            editor_->doFlip2(name);
        });
        tools_[name] = a;
    }
    tools_["new"]->setStatusTip("Creates a new, blank file");
    tools_["open"]->setStatusTip("Opens or finds a file");
    tools_["Exit"]->setStatusTip("Closes active file");
    outer->addWidget(BetBar);

    vtab2 = new QStackedWidget(this);
    pages_[kBasicPage] = buildBasicPage();
    pages_[kLastHandPage] = buildLastHandPage();
    pages_[kBetTablePage] = buildBetTablePage();
    pages_[kNewOpenPage] = buildTreePage();
    pages_[kBetStartPage] = buildStartPage();
    pages_[kWongingPage] = buildWongingPage();
    pages_[kNullPage] = new QWidget(this);
    for (auto& [number, page] : pages_) vtab2->addWidget(page);
    outer->addWidget(vtab2, 1);

    auto* bottom = new QHBoxLayout();
    warning = new QLabel("Warning: You cannot modify included or displayed strategies. All changes will be discarded.",
                         this);
    warning->setStyleSheet("color: red; font-weight: bold;");
    warning->hide();
    bottom->addWidget(warning, 1);
    seatText_ = new QLabel(this);
    wizBack = plainButton("< Back", this);
    wizNext = plainButton("Next >", this);
    bottom->addWidget(seatText_);
    bottom->addWidget(wizBack);
    bottom->addWidget(wizNext);
    outer->addLayout(bottom);
    resize(680, 500);
    ApplyColourScheme(this, context_.theme, context_.settings.Settings);

    BetEditorEnvironment env;
    env.dataFolder = context_.folders.data;
    env.settings = &context_.settings.Settings;
    env.saveSettings = [this] { return context_.settings.SaveSettingsRecord(); };
    env.setup = targets.setup;
    env.seatSetup = targets.seats;
    env.setupWizardStep = targets.setupWizardStep;
    env.showFileNumbers = links_.showFileNumbers;
    env.assistantOff = context_.assistant.AssistantOff;
    BetEditorUi& ui = *this;
    editor_ = std::make_unique<BetEditor>(std::move(env), ui, std::move(request));

    connect(wizBack, &QPushButton::clicked, this, [this] { editor_->wizardBack(); });
    connect(wizNext, &QPushButton::clicked, this,
            [this] { editor_->wizardNext(treeSelection(), optname->text().toStdString()); });
    showPage(kBetStartPage);
    editor_->load();
    editor_->activate();
}

BetStrategyEditor::~BetStrategyEditor() = default;

// ---------------------------------------------------------------- pages

QSpinBox* BetStrategyEditor::addSpin(int index, int low, int high) {
    auto* box = new QSpinBox(this);
    box->setRange(low, high);
    connect(box, &QSpinBox::valueChanged, this, [this, index](int value) {
        if (!filling_) editor_->changeSpin(index, value);
    });
    sp[index] = box;
    return box;
}

QWidget* BetStrategyEditor::buildBasicPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pageTitle("     Basic Strategy Table", page));
    auto* row = new QHBoxLayout();
    auto* fields = new QGridLayout();
    const std::pair<int, const char*> spins[] = {{kSpinRangeStart, " Count Range Start:"},
                                                 {kSpinRangeEnd, " Count Range End:"},
                                                 {kSpinShuffleBet, " Shuffle Bet:"},
                                                 {kSpinShuffleHands, " Shuffle Hands:"}};
    int line = 0;
    for (auto [index, caption] : spins) {
        fields->addWidget(new QLabel(caption, page), line, 0);
        const bool range = index == kSpinRangeStart || index == kSpinRangeEnd;
        fields->addWidget(addSpin(index, range ? -99 : 1, range ? 99 : (index == kSpinShuffleHands ? 7 : 50)), line, 1);
        ++line;
    }
    optr = new QCheckBox("Reset after shuffle", page);
    optrun = new QCheckBox("Running Count", page);
    fields->addWidget(optr, line++, 0, 1, 2);
    fields->addWidget(optrun, line++, 0, 1, 2);
    row->addLayout(fields);

    auto* frame = new QGroupBox("Standard Bet Table", page);
    auto* frameLayout = new QVBoxLayout(frame);
    GB = new ValueGrid(2, 3, frame);
    GB->setValueArea(1, 1);
    GB->setLabel(0, 0, "Count");
    GB->setLabel(0, 1, "Units");
    GB->setLabel(0, 2, "Hands");
    GB->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    frameLayout->addWidget(GB);
    row->addWidget(frame, 1);

    coverFrame_ = new QGroupBox("Standard Cover Options", page);
    auto* coverLayout = new QVBoxLayout(coverFrame_);
    const char* captions[5] = {"No increase after a loss", "No decrease after a win", "Same bet after a push",
                               "No large increases", "No large decreases"};
    for (int i = 0; i < 5; ++i) {
        cover[i] = new QCheckBox(captions[i], coverFrame_);
        coverLayout->addWidget(cover[i]);
        connect(cover[i], &QCheckBox::toggled, this, [this, i](bool on) {
            if (!filling_) editor_->setCover(i, on);
        });
    }
    coverLayout->addStretch(1);
    row->addWidget(coverFrame_);
    layout->addLayout(row, 1);

    connect(optr, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_) editor_->setResetAfterShuffle(on);
    });
    connect(optrun, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_) editor_->setRunningCount(true, on);
    });
    GB->setRefusalHandler([this](const std::string& text) { context_.ShowMessage(text); });
    GB->setChecker([this](int r, int c, const std::string& text) {
        EntryOutcome o = editor_->editBasicCell(r, c, text);
        if (!o.accepted) return CellCheck{false, text, o.message, o.reopen};
        const auto& rows = editor_->view().basicRows;
        const auto& cell = rows[static_cast<std::size_t>(r - 1)];
        return CellCheck{true, c == 1 ? cell.units : cell.hands, {}, true};
    });
    return page;
}

QWidget* BetStrategyEditor::buildLastHandPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pageTitle("     Last Hand Status Table", page));
    layout->addWidget(textPanel(
        "This screen contains the Last Hand Activity Table. This table is used to define the Last Hand Status used "
        "in the second column of the Bet Table. It is useful when trying to camouflage your bet size.",
        page));
    G2 = new QTableWidget(6, 3, page);
    G2->horizontalHeader()->hide();
    G2->verticalHeader()->hide();
    G2->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    G2->setEditTriggers(QAbstractItemView::AllEditTriggers);
    const char* rows[4] = {"Split", "Double", "Surrender", "Tie"};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem();
            item->setTextAlignment(Qt::AlignCenter);
            const bool data = r >= 2 && c >= 1;
            item->setFlags(data ? Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable : Qt::ItemIsEnabled);
            if (!data) item->setBackground(QColor(192, 192, 192));
            G2->setItem(r, c, item);
        }
    G2->item(0, 1)->setText("Last Hand Activity Table");
    G2->setSpan(0, 1, 1, 2);
    G2->item(1, 0)->setText("Last Hand");
    G2->item(1, 1)->setText("Count <Pivot");
    G2->item(1, 2)->setText("Count =>Pivot");
    for (int r = 0; r < 4; ++r) G2->item(r + 2, 0)->setText(rows[r]);
    G2->setItemDelegate(new LastHandDelegate(G2, [this](int entry, int value) {
        QPointer<BetStrategyEditor> self(this);
        QMetaObject::invokeMethod(
            this, [self, entry, value] { if (self) self->editor_->chooseLastHand(entry, value); },
            Qt::QueuedConnection);
    }));
    G2->setFixedHeight(6 * 30 + 4);
    G2->verticalHeader()->setDefaultSectionSize(30);
    layout->addWidget(G2);
    auto* reset = plainButton("Set to Defaults", page);  // cmdReset
    connect(reset, &QPushButton::clicked, this, [this] { editor_->setToDefaults(); });
    layout->addWidget(reset, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

QWidget* BetStrategyEditor::buildBetTablePage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pageTitle("     Advanced Strategy Table", page));
    layout->addWidget(
        textPanel("This screen contains the actual bet to place for each count vs. each previous bet.", page));
    auto* fields = new QGridLayout();
    const std::pair<int, const char*> spins[] = {{kSpinStartingIndex, " Starting Index:"},
                                                 {kSpinEndingIndex, " Ending Index:"},
                                                 {kSpinAdvShuffleBet, " Shuffle Bet:"},
                                                 {kSpinAdvShuffleHands, " Shuffle Hands:"},
                                                 {kSpinMultiHandIncrement, " Multi-Hand Bet Increment:"}};
    int column = 0;
    for (auto [index, caption] : spins) {
        const bool range = index == kSpinStartingIndex || index == kSpinEndingIndex;
        int low = range ? -99 : 1, high = range ? 99 : 7;
        if (index == kSpinAdvShuffleBet) high = 100;
        if (index == kSpinMultiHandIncrement) low = 0, high = 200;
        fields->addWidget(new QLabel(caption, page), column / 3 * 2, column % 3);
        fields->addWidget(addSpin(index, low, high), column / 3 * 2 + 1, column % 3);
        ++column;
    }
    optr2 = new QCheckBox("Reset after shuffle", page);
    optrun2 = new QCheckBox("Running Count", page);
    optLRB = new QCheckBox("Last Round Bet", page);
    fields->addWidget(optr2, 4, 0);
    fields->addWidget(optrun2, 4, 1);
    auto* lastRound = new QHBoxLayout();
    lastRound->addWidget(optLRB);
    lastRound->addWidget(addSpin(kSpinLastRoundMargin, 1, 52));
    fields->addLayout(lastRound, 4, 2);
    layout->addLayout(fields);
    G1 = new ValueGrid(2, 3, page);
    G1->setValueArea(2, 2);
    G1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    G1->horizontalHeader()->setDefaultSectionSize(65);
    G1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    G1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(G1, 1);

    connect(optr2, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_) editor_->setResetAfterShuffle(on);
    });
    connect(optrun2, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_) editor_->setRunningCount(false, on);
    });
    connect(optLRB, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_) editor_->setLastRoundBet(on);
    });
    G1->setRefusalHandler([this](const std::string& text) { context_.ShowMessage(text); });
    G1->setChecker([this](int r, int c, const std::string& text) {
        EntryOutcome o = editor_->editBetCell(r, c, text);
        if (!o.accepted) return CellCheck{false, text, o.message, o.reopen};
        // The table is drawn again from the record once the edit has ended.
        QPointer<BetStrategyEditor> self(this);
        QMetaObject::invokeMethod(
            this, [self] { if (self) self->fillBetTable(self->editor_->view()); }, Qt::QueuedConnection);
        return CellCheck{true, text, {}, true};
    });
    return page;
}

QWidget* BetStrategyEditor::buildTreePage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    heading = pageTitle("    Betting Strategies", page);  // WebBar(4)
    layout->addWidget(heading);
    auto* row = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    instruction_ = textPanel(QString(), page);  // SSPanel1(2)
    left->addWidget(instruction_);
    nameFrame_ = new QGroupBox("Strategy Name", page);
    auto* nameLayout = new QVBoxLayout(nameFrame_);
    optname = new QLineEdit(" ", nameFrame_);
    optname->setMaxLength(26);
    nameLayout->addWidget(optname);
    left->addWidget(nameFrame_);
    cmdInit = plainButton("Init", page);
    cmdAttach = plainButton("Attach Existing Strategy", page);
    cmdDefine = plainButton("Define/Edit Strategy", page);
    CmdDel = plainButton("&Delete", page);
    cmdRename = plainButton("&Rename", page);
    cmdExit2 = plainButton("Cancel", page);
    for (QPushButton* b : {cmdInit, cmdAttach, cmdDefine, CmdDel, cmdRename, cmdExit2}) left->addWidget(b);
    left->addStretch(1);
    row->addLayout(left, 2);
    SST = new QTreeView(page);
    treeModel_ = setUpStrategyTree(SST);
    row->addWidget(SST, 3);
    layout->addLayout(row, 1);

    auto choose = [this] { editor_->initOrAttach(treeSelection(), optname->text().toStdString()); };
    connect(cmdInit, &QPushButton::clicked, this, choose);
    connect(cmdAttach, &QPushButton::clicked, this, choose);
    connect(cmdDefine, &QPushButton::clicked, this, [this] { editor_->defineInstead(); });
    connect(CmdDel, &QPushButton::clicked, this, [this] { editor_->deleteSelection(treeSelection()); });
    connect(cmdRename, &QPushButton::clicked, this, [this] { editor_->rename(treeSelection()); });
    connect(cmdExit2, &QPushButton::clicked, this, [this] { editor_->cancelAttach(); });
    return page;
}

QWidget* BetStrategyEditor::buildStartPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pageTitle("     Betting Strategies", page));
    layout->addStretch(1);
    auto* title = new QLabel("Betting Strategy Configurator", page);
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    struct StartButton {
        const char* text;
        QStyle::StandardPixmap icon;
        const char* action;
    };
    const StartButton starts[] = {{"New strategy", QStyle::SP_FileIcon, "new"},
                                  {"Open strategy", QStyle::SP_DirOpenIcon, "open"},
                                  {"Sim Assistant", QStyle::SP_MessageBoxQuestion, "Wizard"}};
    for (const auto& s : starts) {  // cmdDo(0), cmdDo(2), cmdDo(3)
        auto* b = new QToolButton(page);
        b->setText(s.text);
        b->setIcon(style()->standardIcon(s.icon));
        b->setIconSize(QSize(48, 48));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setMinimumSize(120, 96);
        const std::string action = s.action;
        connect(b, &QToolButton::clicked, this, [this, action] { editor_->doFlip2(action); });
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(2);
    return page;
}

QWidget* BetStrategyEditor::buildWongingPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pageTitle("     Wonging/Backcounting/Partial Shoe Strategies", page));
    layout->addWidget(textPanel(
        "You can set the player to backcount here. If you set either the start or stop parameters; you must set "
        "both. You can control the hands played by running count, true count, or hand depth. Note, at least one "
        "player must NOT be a backcounter.",
        page));
    auto* lists = new QHBoxLayout();
    lists->addWidget(new QLabel(" Start Play @", page));
    startPlay = new QComboBox(page);
    startPlay->addItems({"Off", "Shuffle", "Hand #", "RC>=", "TC>=", "RC<=", "TC<="});
    lists->addWidget(startPlay);
    lists->addWidget(new QLabel(" Stop Play @", page));
    stopPlay = new QComboBox(page);
    stopPlay->addItems({"Off", "Shuffle", "Hand #", "RC<=", "TC<=", "RC>=", "TC>="});
    lists->addWidget(stopPlay);
    optbyDepth = new QCheckBox("Wong by depth", page);
    lists->addWidget(optbyDepth);
    lists->addStretch(1);
    layout->addLayout(lists);

    GW = new ValueGrid(4, 7, page);
    GW->setValueArea(1, 1);
    const char* levels[6] = {"1", "2", "3", "4", "5", ">=6"};
    for (int i = 0; i < 6; ++i) GW->setLabel(0, i + 1, levels[i]);
    GW->setLabel(1, 0, " Start Play @");
    GW->setLabel(2, 0, " Stop Play @");
    GW->setLabel(3, 0, " Stop Observation @");
    GW->fitRows();
    GW->setRefusalHandler([this](const std::string& text) { context_.ShowMessage(text); });
    GW->setChecker([this](int r, int c, const std::string& text) {
        EntryOutcome o = editor_->editWongCell(r, c - 1, text);
        if (!o.accepted) return CellCheck{false, text, o.message, o.reopen};
        return CellCheck{true, text, {}, true};
    });
    layout->addWidget(GW);

    auto* options = new QHBoxLayout();
    auto* left = new QGridLayout();
    optOnce = new QCheckBox("Enter shoe multiple times", page);
    OptForce = new QCheckBox("Force shuffle on exit", page);
    left->addWidget(optOnce, 0, 0, 1, 2);
    left->addWidget(OptForce, 1, 0, 1, 2);
    left->addWidget(new QLabel("Find table delay:", page), 2, 0);
    findTable_ = new QSpinBox(page);  // spDA
    findTable_->setRange(0, 100);
    left->addWidget(findTable_, 2, 1);
    options->addLayout(left);
    auto* wongOutFrame = new QGroupBox("Wong-Out Limitations", page);
    auto* wongOutLayout = new QVBoxLayout(wongOutFrame);
    wongOut_ = new QButtonGroup(this);
    const char* limits[4] = {"Can WongOut anytime", "No WongOut after Win or Push", "No WongOut after Loss or Push",
                             "No WongOut after Push"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(limits[i], wongOutFrame);
        wongOut_->addButton(r, i);
        wongOutLayout->addWidget(r);
    }
    options->addWidget(wongOutFrame);
    auto* wongInFrame = new QGroupBox("Wong-In Limitations", page);
    auto* wongInLayout = new QGridLayout(wongInFrame);
    optcut = new QCheckBox("Second Cut Card", wongInFrame);
    wongInLayout->addWidget(optcut, 0, 0, 1, 2);
    wongInLayout->addWidget(new QLabel("Restricted cards:", wongInFrame), 1, 0);
    restricted_ = new QSpinBox(wongInFrame);  // SPCut
    restricted_->setRange(1, 416);
    wongInLayout->addWidget(restricted_, 1, 1);
    wongInLayout->addWidget(new QLabel("Reentry delay:", wongInFrame), 2, 0);
    reentry_ = new QSpinBox(wongInFrame);  // CSDelay
    reentry_->setRange(1, 100);
    wongInLayout->addWidget(reentry_, 2, 1);
    options->addWidget(wongInFrame);
    layout->addLayout(options);
    layout->addStretch(1);

    connect(startPlay, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!filling_ && i >= 0) editor_->setStartMethod(i);
    });
    connect(stopPlay, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!filling_ && i >= 0) editor_->setStopMethod(i);
    });
    connect(optbyDepth, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_) editor_->setWongByDepth(on);
    });
    connect(optOnce, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_) editor_->setEnterShoeMultiple(on);
    });
    connect(OptForce, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_) editor_->setForceShuffle(on);
    });
    connect(optcut, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_) editor_->setSecondCut(on);
    });
    connect(wongOut_, &QButtonGroup::idClicked, this, [this](int id) { editor_->setWongValue("wongOut", id); });
    connect(findTable_, &QSpinBox::valueChanged, this, [this](int v) {
        if (!filling_) editor_->setWongValue("findTable", v);
    });
    connect(restricted_, &QSpinBox::valueChanged, this, [this](int v) {
        if (!filling_) editor_->setWongValue("restricted", v);
    });
    connect(reentry_, &QSpinBox::valueChanged, this, [this](int v) {
        if (!filling_) editor_->setWongValue("reentry", v);
    });
    return page;
}

// ---------------------------------------------------------------- showing

int BetStrategyEditor::shownPage() const {
    for (const auto& [number, page] : pages_)
        if (vtab2->currentWidget() == page) return number;
    return -1;
}

QAction* BetStrategyEditor::tool(const std::string& name) const {
    auto it = tools_.find(name);
    return it == tools_.end() ? nullptr : it->second;
}

void BetStrategyEditor::showPage(int page) {
    if (auto it = pages_.find(page); it != pages_.end()) vtab2->setCurrentWidget(it->second);
    G2->closePersistentEditor(G2->currentItem());  // a page change closes the Last Hand list
}

void BetStrategyEditor::changePage(int page, int /*effect*/, bool /*sound*/) { showPage(page); }

void BetStrategyEditor::setCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void BetStrategyEditor::setToolChecked(const std::string& name, bool checked) {
    if (QAction* a = tool(name)) a->setChecked(checked);
}

void BetStrategyEditor::setToolAvailable(const std::string& name, bool available) {
    if (QAction* a = tool(name)) a->setVisible(available);
}

void BetStrategyEditor::setToolBarVisible(bool visible) { BetBar->setVisible(visible); }

void BetStrategyEditor::setTabCaptions(const std::string&) {
    // The pages are chosen by the tool bar; their tab captions are not shown.
}

void BetStrategyEditor::setWarningBanner(bool visible) { warning->setVisible(visible); }

void BetStrategyEditor::setWizardButtons(bool visible, const std::string& seatText) {
    wizBack->setVisible(visible);
    wizNext->setVisible(visible);
    seatText_->setVisible(visible);
    seatText_->setText(QString::fromStdString(seatText));
}

void BetStrategyEditor::prepareTreePage(const BetTreePageLayout& layout) {
    heading->setText(QString::fromStdString(layout.title));
    instruction_->setText(QString::fromStdString(layout.instruction));
    cmdInit->setText(QString::fromStdString(layout.initCaption.empty() ? "Init" : layout.initCaption));
    cmdInit->setVisible(layout.initVisible);
    cmdAttach->setVisible(layout.attachVisible);
    cmdDefine->setVisible(layout.defineVisible);
    CmdDel->setVisible(layout.fileButtons);
    cmdRename->setVisible(layout.fileButtons);
    cmdExit2->setVisible(layout.cancelVisible);
    nameFrame_->setVisible(layout.nameFrame);
    if (layout.clearName) optname->setText(" ");
}

void BetStrategyEditor::showTree(const StrategyTree& tree, const std::string& selectKey) {
    showStrategyTree(SST, treeModel_, tree, selectKey);
}

TreeSelection BetStrategyEditor::treeSelection() const { return strategyTreeSelection(SST, treeModel_); }

void BetStrategyEditor::fillBetTable(const BetView& v) {
    const int columns = static_cast<int>(v.betColumns.size());
    G1->clearSpans();
    G1->setRows(2 + 2 * static_cast<int>(v.betPairs.size()));
    G1->setColumnCount(std::max(columns, 2));
    G1->setValueArea(2, 2);
    for (int c = 0; c < columns; ++c) {
        G1->setText(1, c, v.betColumns[c]);
        G1->setText(0, c, c >= 2 ? v.betTitle : std::string());
    }
    if (columns > 3) G1->setSpan(0, 2, 1, columns - 2);
    for (std::size_t p = 0; p < v.betPairs.size(); ++p) {
        const int row = 2 + 2 * static_cast<int>(p);
        const auto& pair = v.betPairs[p];
        G1->setText(row, 0, pair.label);
        G1->setText(row + 1, 0, pair.label);
        G1->setSpan(row, 0, 2, 1);
        G1->setText(row, 1, "Won");
        G1->setText(row + 1, 1, "Lost");
        for (int c = 2; c < columns; ++c) {
            G1->setText(row, c, pair.won[static_cast<std::size_t>(c - 2)]);
            G1->setText(row + 1, c, pair.lost[static_cast<std::size_t>(c - 2)]);
            G1->item(row + 1, c)->setBackground(QColor(224, 224, 224));
        }
    }
}

void BetStrategyEditor::showView(const BetView& v) {
    filling_ = true;
    for (int i = 0; i < 5; ++i) {
        cover[i]->setChecked(v.cover[i]);
        cover[i]->setEnabled(v.basic);
    }
    coverFrame_->setEnabled(v.basic);
    optr->setChecked(v.resetAfterShuffle);
    optr->setEnabled(v.basic);
    optr2->setChecked(v.resetAfterShuffle);
    for (auto& [index, box] : sp) box->setValue(v.spins[static_cast<std::size_t>(index)]);
    for (int index : {kSpinShuffleBet, kSpinShuffleHands, kSpinAdvShuffleBet, kSpinAdvShuffleHands})
        sp[index]->setEnabled(v.shuffleSpinsEnabled);
    optrun->setChecked(v.runningCount);
    optrun2->setChecked(v.runningCount);
    optLRB->setChecked(v.lastRoundBet);

    GB->setRows(1 + static_cast<int>(v.basicRows.size()));
    GB->setLabel(0, 0, QString::fromStdString(v.basicHeading));
    for (std::size_t r = 0; r < v.basicRows.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        GB->setText(row, 0, v.basicRows[r].label);
        GB->setText(row, 1, v.basicRows[r].units);
        GB->setText(row, 2, v.basicRows[r].hands);
    }
    fillBetTable(v);
    for (int e = 0; e < 8; ++e) G2->item(2 + e / 2, 1 + e % 2)->setText(QString::fromStdString(v.lastHand[e]));

    startPlay->setCurrentIndex(v.startMethod);
    stopPlay->setCurrentIndex(v.stopMethod);
    optbyDepth->setChecked(v.wongByDepth);
    optOnce->setChecked(v.enterShoeMultiple);
    OptForce->setChecked(v.forceShuffle);
    optcut->setChecked(v.secondCut);
    reentry_->setValue(v.reentryDelay);
    findTable_->setValue(v.findTableDelay);
    restricted_->setValue(v.restrictedCards);
    if (QAbstractButton* b = wongOut_->button(v.wongOut)) b->setChecked(true);
    for (int g = 0; g < 3; ++g)
        for (int level = 0; level < 6; ++level) GW->setText(g + 1, level + 1, v.wongCells[g][level]);
    GW->setRowHidden(1, !v.startGrid);
    GW->setRowHidden(2, !v.stopGrid);
    GW->setRowHidden(3, !v.observationGrid);
    for (int level = 1; level < 6; ++level) GW->setColumnHidden(level + 1, !v.wongByDepth);
    filling_ = false;
}

void BetStrategyEditor::focusBetCell(int gridRow, int gridColumn) { G1->setCurrentCell(gridRow, gridColumn); }

// ---------------------------------------------------------------- services

void BetStrategyEditor::showMessage(const std::string& text) { context_.ShowMessage(text); }

bool BetStrategyEditor::confirm(const std::string& title, const std::string& text, bool noIsDefault) {
    return askYesNo(this, title, text, noIsDefault);
}

void BetStrategyEditor::inform(const std::string& text) { informOk(this, text); }

void BetStrategyEditor::showHelp(int topic) {
    if (links_.showHelp) links_.showHelp(this, topic);
}

void BetStrategyEditor::greet(int screen) { AssistantGreet(context_.assistant, screen); }

void BetStrategyEditor::recallAssistant(int screen) { AssistantRecall(context_.assistant, screen); }

std::optional<std::string> BetStrategyEditor::askNewName(const std::string& current, std::size_t maxLength) {
    return zb::strategy::askNewName(this, current, maxLength);
}

void BetStrategyEditor::closeWindow() {
    if (closing_) return;
    closing_ = true;
    done(QDialog::Accepted);
}

void BetStrategyEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void BetStrategyEditor::closeEvent(QCloseEvent* event) {
    if (closing_) return QDialog::closeEvent(event);
    // The window closes through its Exit tool (or, attaching, its Cancel).
    event->ignore();
    if (BetBar->isVisible()) editor_->doFlip2("Exit");
    else editor_->cancelAttach();
}

void BetStrategyEditor::reject() {}

}  // namespace zb::strategy
