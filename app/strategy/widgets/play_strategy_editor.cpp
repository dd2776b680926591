#include "app/strategy/widgets/play_strategy_editor.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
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
    const char* key;
    const char* caption;
    const char* tip;
};

// The tools of band "SBar", in bar order.
const ToolInfo kTools[] = {
    {"Wizard", "Sim Asst", "Invoke the Sim Assistant"},
    {"new", "&New", "Create a new strategy"},
    {"open", "&Open", "Open an existing strategy"},
    {"Import2", "Import ZBsim", "Import from ZBSIM"},
    {"Import", "Import ZbBJ", "Import from ZbBJ Version 2.1 or older"},
    {"Rules", "Type", "Basic or Advanced table set"},
    {"Counts", "&Counts", "Counts"},
    {"Insure", "I&nsure", "Insurance rules"},
    {"Groups", "&Groups", "Specify Indexes by Groups"},
    {"Tables", "&Tables", "Index Tables"},
    {"Help", "&Help", "Help"},
    {"Exit", "E&xit", "Exit"},
};

QPushButton* plainButton(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

}  // namespace

PlayStrategyEditor::PlayStrategyEditor(AppContext& context, const PlayEditorRequest& request, PlayEditorLinks links,
                                       QWidget* parent)
    : QDialog(parent), context_(context), links_(std::move(links)) {
    setObjectName("frmdefine");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    buildToolBar();
    outer->addWidget(BetBar);

    auto* body = new QHBoxLayout();
    auto* leftBar = new QLabel(this);  // WebBar(7)
    leftBar->setObjectName("WebBar7");
    leftBar->setFixedWidth(12);
    leftBar->setAutoFillBackground(true);
    body->addWidget(leftBar);
    auto* column = new QVBoxLayout();
    heading = new QLabel("     Define Playing Strategy", this);
    heading->setObjectName("WebBar6");
    QFont headingFont("Verdana", 12, QFont::Bold);
    heading->setFont(headingFont);
    heading->setAutoFillBackground(true);
    heading->setMinimumHeight(28);
    column->addWidget(heading);

    Tran = new QStackedWidget(this);
    pages_[kEditorStartPage] = buildStartPage();
    pages_[kOpenCreatePage] = buildOpenPage();
    pages_[kCountsPage] = buildCountsPage();
    pages_[kInsurancePage] = buildInsurancePage();
    pages_[kTypePage] = buildTypePage();
    pages_[kGroupsPage] = buildGroupsPage();
    pages_[kSideCountPage] = buildSideCountPage();
    for (auto& [number, page] : pages_) Tran->addWidget(page);
    column->addWidget(Tran, 1);
    body->addLayout(column, 1);
    outer->addLayout(body, 1);
    resize(660, 500);

    ApplyColourScheme(this, context_.theme, context_.settings.Settings);
    QPalette strip = heading->palette();
    strip.setColor(QPalette::Window, toQColor(context_.theme.colours.ThemeColour4));
    strip.setColor(QPalette::WindowText, Qt::white);
    heading->setPalette(strip);
    leftBar->setPalette(strip);

    PlayEditorEnvironment env;
    env.dataFolder = context_.folders.data;
    env.settings = &context_.settings.Settings;
    env.saveSettings = [this] { return context_.settings.SaveSettingsRecord(); };
    env.showFileNumbers = links_.showFileNumbers;
    env.assistantOff = context_.assistant.AssistantOff;
    PlayEditorUi& ui = *this;
    editor_ = std::make_unique<PlayEditor>(std::move(env), ui, request);

    // The hand-table insurance rule is offered only from the set-up window.
    insuranceGroup_->button(kInsuranceHandTable)->setEnabled(editor_->handTableAllowed());
    // Only "Import2" of the two import tools is offered.
    tools_["Import"]->setVisible(false);
    showPageNow(kEditorStartPage);
    editor_->load();
}

PlayStrategyEditor::~PlayStrategyEditor() = default;

// ---------------------------------------------------------------- building

void PlayStrategyEditor::buildToolBar() {
    BetBar = new QToolBar(this);
    BetBar->setObjectName("SBar");
    BetBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont toolFont = BetBar->font();
    toolFont.setBold(false);
    toolFont.setPointSize(8);
    BetBar->setFont(toolFont);
    for (const ToolInfo& t : kTools) {
        QAction* a = BetBar->addAction(QString::fromUtf8(t.caption));
        a->setToolTip(QString::fromUtf8(t.tip));
        a->setCheckable(true);
        const std::string key = t.key;
        connect(a, &QAction::triggered, this, [this, a, key](bool checked) {
            a->setChecked(!checked);  // the editor decides which tool looks pressed
            editor_->doFlip(key);
        });
        tools_[key] = a;
    }
    tools_["new"]->setStatusTip("Creates a new, blank file");
    tools_["open"]->setStatusTip("Opens or finds a file");
    tools_["Exit"]->setStatusTip("Closes active file");
}

QWidget* PlayStrategyEditor::buildStartPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel("Playing Strategy Configurator", page);  // SSPanel5
    QFont big = title->font();
    big.setPointSize(16);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    layout->addStretch(1);
    layout->addWidget(title);
    auto* buttons = new QHBoxLayout();
    struct StartButton {
        const char* text;
        QStyle::StandardPixmap icon;
        std::function<void()> action;
    };
    const StartButton starts[] = {
        {"New strategy", QStyle::SP_FileIcon, [this] { editor_->doFlip("new"); }},
        {"Open strategy", QStyle::SP_DirOpenIcon, [this] { editor_->doFlip("open"); }},
        {"Sim Assistant", QStyle::SP_MessageBoxQuestion, [this] { editor_->doFlip("Wizard"); }},
    };
    buttons->addStretch(1);
    for (const auto& s : starts) {  // cmdDo(0), cmdDo(2), cmdDo(3)
        auto* b = new QToolButton(page);
        b->setText(s.text);
        b->setIcon(style()->standardIcon(s.icon));
        b->setIconSize(QSize(48, 48));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setMinimumSize(120, 96);
        connect(b, &QToolButton::clicked, this, s.action);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(2);
    return page;
}

QWidget* PlayStrategyEditor::buildOpenPage() {
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout();
    instruction = textPanel(QString(), page);
    left->addWidget(instruction);
    nameFrame_ = new QGroupBox("Strategy Name", page);  // Frame3D1(0)
    auto* nameLayout = new QVBoxLayout(nameFrame_);
    optname = new QLineEdit(" ", nameFrame_);
    nameLayout->addWidget(optname);
    left->addWidget(nameFrame_);
    cmdinit = plainButton("Open", page);
    CmdDel = plainButton("&Delete", page);
    cmdRename = plainButton("&Rename", page);
    cmdRestore = plainButton("Restore", page);
    for (QPushButton* b : {cmdinit, CmdDel, cmdRename, cmdRestore}) left->addWidget(b);
    left->addStretch(1);
    layout->addLayout(left, 2);

    SST = new QTreeView(page);
    treeModel_ = setUpStrategyTree(SST);
    layout->addWidget(SST, 3);

    connect(cmdinit, &QPushButton::clicked, this, [this] { editor_->init(treeSelection(), optname->text().toStdString()); });
    connect(SST, &QTreeView::doubleClicked, this,
            [this](const QModelIndex&) { editor_->init(treeSelection(), optname->text().toStdString()); });
    connect(CmdDel, &QPushButton::clicked, this, [this] { editor_->deleteSelection(treeSelection()); });
    connect(cmdRename, &QPushButton::clicked, this, [this] { editor_->rename(treeSelection()); });
    connect(cmdRestore, &QPushButton::clicked, this, [this] { editor_->restore(treeSelection()); });
    return page;
}

QWidget* PlayStrategyEditor::buildCountsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textPanel(
        "Most counts start at zero. Use the grid below to enter starting counts for unbalanced strategies. The "
        "bottom grid is used for the point count values. Click on Half point support if there are fractional "
        "count values.",
        page));
    auto* middle = new QHBoxLayout();
    auto* divisor = new QGroupBox("True Count Divisor", page);
    auto* divisorLayout = new QVBoxLayout(divisor);
    divisorGroup_ = new QButtonGroup(this);
    const std::pair<int, const char*> divisors[] = {{kFullDecksRemaining, "Full decks remaining"},
                                                    {kHalfDecksRemaining, "Half decks remaining"},
                                                    {kQuarterDecksRemaining, "Quarter decks remaining"},
                                                    {kNoTrueCount, "No true count"},
                                                    {kUnbalancedTrueCount, "Unbalanced true count"}};
    for (auto [code, caption] : divisors) {
        auto* r = new QRadioButton(caption, divisor);
        divisorGroup_->addButton(r, code);
        divisorLayout->addWidget(r);
    }
    middle->addWidget(divisor);
    auto* options = new QGroupBox("Options", page);
    auto* optionsLayout = new QVBoxLayout(options);
    optHalves = new QCheckBox("Half point support", options);
    optRB = new QCheckBox("Separate Red/Black Values", options);
    optionsLayout->addWidget(optHalves);
    optionsLayout->addWidget(optRB);
    optionsLayout->addStretch(1);
    middle->addWidget(options);
    layout->addLayout(middle);

    G11 = new ValueGrid(3, 8, page);
    G11->setTitle("Starting Count by Decks", 0, 7);
    for (int d = 0; d < 8; ++d) G11->setLabel(1, d, QString::number(d + 1));
    G11->fitRows();
    layout->addWidget(G11);

    G10 = new ValueGrid(3, 11, page);
    G10->setValueArea(2, 1);
    G10->setTitle("Card Point Values", 1, 10);
    G10->setLabel(1, 1, "A");
    for (int i = 2; i <= 10; ++i) G10->setLabel(1, i, QString::number(i));
    G10->fitRows();
    layout->addWidget(G10);

    auto refuse = [this](const std::string& text) { context_.ShowMessage(text); };
    G10->setRefusalHandler(refuse);
    G11->setRefusalHandler(refuse);
    G10->setChecker([this](int, int, const std::string& text) {
        return checkPointValueEntry(text, optHalves->isChecked());
    });
    G11->setChecker([](int, int, const std::string& text) { return checkNumericEntry(text); });

    connect(optHalves, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_ || on) return;
        collectPages(editor_->pages());
        dropHalfPoints(editor_->pages());
        showPages(editor_->pages());
    });
    connect(optRB, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_) return;
        if (on) {
            collectPages(editor_->pages());
            showStoredBlackValues(editor_->pages(), editor_->strategy());
            editor_->pages().redBlack = true;
            showPages(editor_->pages());
        }
        showRedBlackRows(on);
    });
    return page;
}

QWidget* PlayStrategyEditor::buildInsurancePage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textPanel(
        "Normally, your insurance count value will be set according to the number of decks. Enter the values in "
        "the grid below. For complex insurance cover, you can use the bottom grid to vary the insurance count "
        "according to your hand.",
        page));
    auto* middle = new QHBoxLayout();
    auto* rule = new QGroupBox("Insurance Rule", page);
    auto* ruleLayout = new QVBoxLayout(rule);
    insuranceGroup_ = new QButtonGroup(this);
    const char* captions[] = {"Never Insure", "Red Seven Rule", "Use Insurance Decks Table",
                              "Use Insurance Hand Table"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(captions[i], rule);
        insuranceGroup_->addButton(r, i);
        ruleLayout->addWidget(r);
    }
    auto* line = new QFrame(rule);
    line->setFrameShape(QFrame::HLine);
    ruleLayout->addWidget(line);
    optMarrIns = new QCheckBox("Marrick Insurance Tweak", rule);
    ruleLayout->addWidget(optMarrIns);
    middle->addWidget(rule);
    auto* cd = plainButton("Composition Dependent", page);  // SSCommand2
    connect(cd, &QPushButton::clicked, this, [this] { editor_->compositionDependent(); });
    middle->addWidget(cd, 0, Qt::AlignBottom);
    layout->addLayout(middle);

    G12 = new ValueGrid(3, 8, page);
    G12->setTitle("Insurance Decks Table", 0, 7);
    for (int d = 0; d < 8; ++d) G12->setLabel(1, d, QString::number(d + 1));
    G12->fitRows();
    layout->addWidget(G12);
    G13 = new ValueGrid(3, 10, page);
    G13->setTitle("Insurance Hands Table", 0, 9);
    G13->setLabel(1, 0, "<13");
    for (int h = 1; h <= 8; ++h) G13->setLabel(1, h, QString::number(12 + h));
    G13->setLabel(1, 9, "BJ");
    G13->fitRows();
    layout->addWidget(G13);
    for (ValueGrid* g : {G12, G13}) {
        g->setRefusalHandler([this](const std::string& text) { context_.ShowMessage(text); });
        g->setChecker([](int, int, const std::string& text) { return checkNumericEntry(text); });
    }
    connect(insuranceGroup_, &QButtonGroup::idClicked, this, [this](int) { showInsuranceGrids(); });
    return page;
}

QWidget* PlayStrategyEditor::buildTypePage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textPanel(
        "A Single Srategy has one set of index tables. A simulation only requires one set of tables. However, if "
        "you wish to run different sims with different rules, you may want to add tables for the different "
        "rules. In this case, select Advanced and click on the options that require extra tables.",
        page));
    auto* row = new QHBoxLayout();
    auto* choice = new QVBoxLayout();
    optSingle = plainButton("&Single", page);
    optAdvanced = plainButton("&Advanced", page);
    choice->addWidget(optSingle);
    choice->addWidget(optAdvanced);
    choice->addStretch(1);
    row->addLayout(choice);
    auto* frame = new QGroupBox("Affecting Options", page);
    auto* frameLayout = new QVBoxLayout(frame);
    const char* captions[] = {"Double down after split", "Multiple deck", "Dealer hits soft 17",
                              "European no hole card"};
    for (int o = 0; o < 4; ++o) {
        affecting_[o] = new QCheckBox(captions[o], frame);
        frameLayout->addWidget(affecting_[o]);
        connect(affecting_[o], &QCheckBox::clicked, this, [this] {
            collectPages(editor_->pages());
            buildTableSetMap(editor_->pages());
        });
    }
    row->addWidget(frame, 1);
    layout->addLayout(row);
    layout->addStretch(1);
    connect(optSingle, &QPushButton::clicked, this, [this] {
        collectPages(editor_->pages());
        chooseSingleTables(editor_->pages());
        buildTableSetMap(editor_->pages());
        showPages(editor_->pages());
    });
    connect(optAdvanced, &QPushButton::clicked, this, [this] { showSingleOrAdvanced(true); });
    return page;
}

QWidget* PlayStrategyEditor::buildGroupsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textPanel(
        "Group Indexes are an alternate method of specifying indexes useful for simplified, unbalanced "
        "strategies. You can specify up to five groups. For each group, you can specify an index for each number "
        "of decks. When you specify indexes on the Tables page, just indicate which group the hand is in.",
        page));
    GG = new ValueGrid(7, 9, page);
    GG->setValueArea(2, 1);
    GG->setTitle("Number of Decks", 1, 8);
    GG->setLabel(1, 0, "Group");
    for (int d = 1; d <= 8; ++d) GG->setLabel(1, d, QString::number(d));
    const char* groups[] = {"I", "II", "III", "IV", "V"};
    for (int g = 0; g < 5; ++g) GG->setLabel(g + 2, 0, groups[g]);
    GG->fitRows();
    GG->setRefusalHandler([this](const std::string& text) { context_.ShowMessage(text); });
    GG->setChecker([](int, int, const std::string& text) { return checkNumericEntry(text); });
    layout->addWidget(GG);
    layout->addStretch(1);
    return page;
}

QWidget* PlayStrategyEditor::buildSideCountPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textPanel(
        "Select the cards to be side-counted. One side count is kept combining all of the selected cards.", page));
    auto* cards = new QGroupBox("Cards", page);  // SSPanel2(0)
    auto* grid = new QGridLayout(cards);
    const char* captions[] = {"Ace's", "Two's",   "Three's", "Four's", "Five's",
                              "Six's", "Seven's", "Eights'", "Nine's", "Ten's"};
    for (int j = 0; j < 10; ++j) {
        sideCount_[j] = new QCheckBox(captions[j], cards);
        grid->addWidget(sideCount_[j], j % 5, j / 5);
    }
    layout->addWidget(cards);
    layout->addStretch(1);
    // A click on the frame itself, outside its boxes, starts a new strategy.
    struct FrameClick : QObject {
        PlayStrategyEditor* window;
        explicit FrameClick(PlayStrategyEditor* w) : QObject(w), window(w) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonRelease) window->editor().sideCountFrameClicked();
            return false;
        }
    };
    cards->installEventFilter(new FrameClick(this));
    return page;
}

// ---------------------------------------------------------------- pages

int PlayStrategyEditor::shownPage() const {
    for (const auto& [number, page] : pages_)
        if (Tran->currentWidget() == page) return number;
    return -1;
}

QAction* PlayStrategyEditor::tool(const std::string& key) const {
    auto it = tools_.find(key);
    return it == tools_.end() ? nullptr : it->second;
}

void PlayStrategyEditor::showPageNow(int page) {
    if (auto it = pages_.find(page); it != pages_.end()) Tran->setCurrentWidget(it->second);
}

void PlayStrategyEditor::changePage(int page, int /*effect*/, const char* headingText, bool /*sound*/) {
    // Pages change at once; the program has no sound player for the page
    // sound.
    showPageNow(page);
    if (headingText) heading->setText(QString::fromUtf8(headingText));
}

void PlayStrategyEditor::setCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void PlayStrategyEditor::setToolPressed(const std::string& key, bool pressed) {
    if (QAction* a = tool(key)) a->setChecked(pressed);
}

void PlayStrategyEditor::setInsuranceToolEnabled(bool enabled) { tools_["Insure"]->setEnabled(enabled); }

void PlayStrategyEditor::hideToolBar() { BetBar->hide(); }

void PlayStrategyEditor::prepareOpenPage(const OpenPageLayout& layout) {
    instruction->setText(QString::fromStdString(layout.instruction));
    cmdinit->setText(QString::fromStdString(layout.initCaption));
    CmdDel->setVisible(layout.fileButtons);
    cmdRename->setVisible(layout.fileButtons);
    cmdRestore->setVisible(layout.fileButtons);
    nameFrame_->setVisible(layout.nameFrame);
}

void PlayStrategyEditor::showTree(const StrategyTree& tree) { showStrategyTree(SST, treeModel_, tree); }

TreeSelection PlayStrategyEditor::treeSelection() const { return strategyTreeSelection(SST, treeModel_); }

// ---------------------------------------------------------------- count pages

void PlayStrategyEditor::showRedBlackRows(bool on) {
    G10->setRows(on ? 4 : 3);
    G10->setLabel(2, 0, on ? "Red" : "");
    if (on) G10->setLabel(3, 0, "Black");
    G10->fitRows();
}

void PlayStrategyEditor::showSingleOrAdvanced(bool advanced) {
    advanced_ = advanced;
    for (QCheckBox* box : affecting_) box->setEnabled(advanced);
    QPalette chosen = optSingle->palette();
    chosen.setColor(QPalette::ButtonText, QColor(0, 0, 255));
    QPalette plain = optSingle->palette();
    plain.setColor(QPalette::ButtonText, Qt::black);
    optAdvanced->setPalette(advanced ? chosen : plain);
    optSingle->setPalette(advanced ? plain : chosen);
    optAdvanced->setFlat(!advanced);
    optSingle->setFlat(advanced);
}

void PlayStrategyEditor::showInsuranceGrids() {
    G12->setGreyed(insuranceGroup_->checkedId() != kInsuranceDecksTable);
    G13->setGreyed(insuranceGroup_->checkedId() != kInsuranceHandTable);
}

void PlayStrategyEditor::showPages(const CountPages& p) {
    filling_ = true;
    if (QAbstractButton* b = divisorGroup_->button(p.trueCountDivisor)) b->setChecked(true);
    optRB->setChecked(p.redBlack);
    showRedBlackRows(p.redBlack);
    for (int i = 1; i <= 10; ++i) {
        G10->setText(2, i, p.pointValues[i]);
        if (p.redBlack) G10->setText(3, i, p.blackValues[i]);
    }
    for (int h = 0; h < 10; ++h) G13->setText(2, h, p.insuranceHands[h]);
    insuranceGroup_->setExclusive(false);
    for (QAbstractButton* b : insuranceGroup_->buttons()) b->setChecked(false);
    insuranceGroup_->setExclusive(true);
    if (QAbstractButton* b = insuranceGroup_->button(p.insuranceOption)) b->setChecked(true);
    for (int d = 0; d < 8; ++d) {
        G12->setText(2, d, p.insuranceDecks[d]);
        G11->setText(2, d, p.startCounts[d]);
    }
    for (int o = 0; o < 4; ++o) affecting_[o]->setChecked(p.affecting[o]);
    for (int j = 0; j < 10; ++j) sideCount_[j]->setChecked(p.sideCountCards[j]);
    optHalves->setChecked(p.halfPoints);
    optMarrIns->setChecked(p.marrickTweak);
    showSingleOrAdvanced(p.advanced);
    for (int g = 0; g < 5; ++g)
        for (int d = 0; d < 8; ++d) GG->setText(g + 2, d + 1, p.groups[g][d]);
    showInsuranceGrids();
    filling_ = false;
}

void PlayStrategyEditor::collectPages(CountPages& p) {
    p.trueCountDivisor = divisorGroup_->checkedId() >= 0 ? divisorGroup_->checkedId() : p.trueCountDivisor;
    p.redBlack = optRB->isChecked();
    p.halfPoints = optHalves->isChecked();
    for (int i = 1; i <= 10; ++i) {
        p.pointValues[i] = G10->text(2, i);
        if (p.redBlack) p.blackValues[i] = G10->text(3, i);
    }
    for (int d = 0; d < 8; ++d) {
        p.startCounts[d] = G11->text(2, d);
        p.insuranceDecks[d] = G12->text(2, d);
    }
    for (int h = 0; h < 10; ++h) p.insuranceHands[h] = G13->text(2, h);
    p.insuranceOption = insuranceGroup_->checkedId();
    p.marrickTweak = optMarrIns->isChecked();
    for (int g = 0; g < 5; ++g)
        for (int d = 0; d < 8; ++d) p.groups[g][d] = GG->text(g + 2, d + 1);
    p.advanced = advanced_;
    for (int o = 0; o < 4; ++o) p.affecting[o] = affecting_[o]->isChecked();
    for (int j = 0; j < 10; ++j) p.sideCountCards[j] = sideCount_[j]->isChecked();
}

// ---------------------------------------------------------------- services

void PlayStrategyEditor::showMessage(const std::string& text) { context_.ShowMessage(text); }

bool PlayStrategyEditor::confirm(const std::string& title, const std::string& text, bool noIsDefault) {
    return askYesNo(this, title, text, noIsDefault);
}

void PlayStrategyEditor::inform(const std::string& text) { informOk(this, text); }

void PlayStrategyEditor::showHelp(int topic) {
    if (links_.showHelp) links_.showHelp(this, topic);
}

void PlayStrategyEditor::greet(int screen) { AssistantGreet(context_.assistant, screen); }

void PlayStrategyEditor::recallAssistant(int screen) { AssistantRecall(context_.assistant, screen); }

void PlayStrategyEditor::notAvailable(const char* what) {
    context_.ShowMessage(std::string(what) + " is not available in this program.");
}

void PlayStrategyEditor::editCountInference(CountInferenceRecord& record) {
    if (links_.editCountInference) links_.editCountInference(this, record);
    else notAvailable("The counting-by-inference table editor");
}

std::optional<std::string> PlayStrategyEditor::askNewName(const std::string& current, std::size_t maxLength) {
    return zb::strategy::askNewName(this, current, maxLength);
}

void PlayStrategyEditor::openTableChooser() {
    if (links_.openTableChooser) links_.openTableChooser(this, *editor_);
    else notAvailable("The decision-table chooser");
}

void PlayStrategyEditor::openCompositionEditor(int cdGroup) {
    if (links_.openCompositionEditor) links_.openCompositionEditor(this, *editor_, cdGroup);
    else notAvailable("The composition-dependent index editor");
}

void PlayStrategyEditor::openImport(bool fromGameProgram) {
    if (links_.openImport) links_.openImport(this, fromGameProgram);
    else notAvailable("Importing strategies");
}

// ---------------------------------------------------------------- closing

void PlayStrategyEditor::closeWindow() {
    if (closing_) return;
    closing_ = true;
    editor_->unload();
    done(QDialog::Accepted);
}

void PlayStrategyEditor::keyPressEvent(QKeyEvent* event) {
    // Enter reaches no control of the window as a character.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PlayStrategyEditor::closeEvent(QCloseEvent* event) {
    if (closing_) return QDialog::closeEvent(event);
    // Closing the frame goes the way of the Exit tool: the open strategy is
    // written back first, and the window stays when that fails.
    event->ignore();
    editor_->doFlip("Exit");
}

void PlayStrategyEditor::reject() {
    // Escape does not leave the editor; only the Exit tool does.
}

}  // namespace zb::strategy
