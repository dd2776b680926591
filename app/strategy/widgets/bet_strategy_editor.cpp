// The betting-strategy editor `FRMSIMBET` ("Betting Strategy"); see bet_strategy_editor.h.
#include "app/strategy/widgets/bet_strategy_editor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/context/app_context.h"
#include "app/strategy/logic/value_grids.h"
#include "app/strategy/models/strategy_tree_model.h"
#include "app/strategy/widgets/strategy_tree_view.h"
#include "app/strategy/widgets/window_parts.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/colour_scheme.h"
#include "common/toolbands/qt/band_widgets.h"

namespace zb::strategy {

namespace {

// Builds the pages of the betting-strategy window and links them to BetEditor, which decides what
// each action does. Control signals and grid checkers call the editor; the editor answers through
// the interface methods further down, which switch pages, fill the tree and show values. showView
// copies a whole BetView into the controls with filling_ raised, so that the signals this sets off
// are not taken for edits. The controls must all exist before the editor is created and loaded,
// because its answers land in them.
QLabel* pageTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName("WebBar");
    QFont f("Verdana", 11, QFont::Bold);
    label->setFont(f);
    return label;
}

// The Last Hand Activity choices, by the value they stand for; a tie does not
// offer the last hand's status.
const std::vector<std::string> kLastHandChoices = {"Won", "Lost", "Last bet", "Last Hand Status"};
// Two heading rows come first, so Split, Double, Surrender and Tie are grid rows 2, 3, 4 and 5.
constexpr int kTieRow = 5;
// Grid sizes are given in twips, 15 to the pixel here: 450 / 15 = 30.
constexpr int kLastHandRowTwips = 450;  // 30 pixels
constexpr int kBetColumnTwips = 975;    // 65 pixels
constexpr grid::Colour kLostRowBack = 0xE0E0E0;

// Shared by the four grids of the window. The caller still has to set the description and the
// checker.
grid::GridView* betGrid(AskUser& ask, QWidget* parent) {
    auto* view = new grid::GridView(parent);
    view->setAsk(&ask);
    return view;
}

}  // namespace

// Works in three stages: pages and bottom row, then the environment and the editor, then the first
// load. The handlers connected in the first stage use editor_, which is still null at that point,
// so nothing may set them off before the second stage is done.
BetStrategyEditor::BetStrategyEditor(AppContext& context, BetEditorRequest request, BetEditorTargets targets,
                                     BetEditorLinks links, QWidget* parent)
    : StrategyEditorShell(context, "FRMSIMBET", betEditorBands(), parent), links_(std::move(links)) {
    tellTypedCorrections(*this, context.ask());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(BetBar);

    addPage(kBasicPage, buildBasicPage());
    addPage(kLastHandPage, buildLastHandPage());
    addPage(kBetTablePage, buildBetTablePage());
    addPage(kNewOpenPage, buildTreePage());
    // The lambda reads editor_ when a tool is clicked, not now, so it may be built before the
    // editor exists.
    addPage(kBetStartPage,
            buildStartPage(
                "Betting Strategy Configurator", [this](const std::string& tool) { editor_->doFlip2(tool); },
                pageTitle("     Betting Strategies", this)));
    addPage(kWongingPage, buildWongingPage());
    addPage(kNullPage, new QWidget(this));
    outer->addWidget(pages(), 1);  // vtab2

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
    ApplyColourScheme(this, context.theme, context.settings.Settings);

    // The environment keeps a pointer into the settings and a lambda holding the context by
    // reference, so the context must outlive this window. The set-up targets are likewise passed
    // on as given.
    BetEditorEnvironment env;
    env.dataFolder = context.folders.data;
    env.settings = &context.settings.Settings;
    env.updateSettings = [&context](const std::function<void(SettingsRecord&)>& change) {
        return context.settings.update(change);
    };
    env.setup = targets.setup;
    env.seatSetup = targets.seats;
    env.setupWizardStep = targets.setupWizardStep;
    env.showFileNumbers = links_.showFileNumbers;
    env.assistantOff = context.assistant.AssistantOff;
    BetEditorUi& ui = *this;
    editor_ = std::make_unique<BetEditor>(std::move(env), ui, std::move(request));

    connect(wizBack, &QPushButton::clicked, this, [this] { editor_->wizardBack(); });
    connect(wizNext, &QPushButton::clicked, this,
            [this] { editor_->wizardNext(treeSelection(), optname->text().toStdString()); });
    // Shown before load() and activate() so that it is only the starting point: a page chosen by
    // either of them comes later and stays.
    showPage(kBetStartPage);
    editor_->load();
    editor_->activate();
}

BetStrategyEditor::~BetStrategyEditor() = default;

// ---------------------------------------------------------------- pages

QSpinBox* BetStrategyEditor::addSpin(int index, int low, int high) {
    auto* box = new TypedSpinBox(this);
    box->setObjectName(QString("sp%1").arg(index));
    box->setRange(low, high);
    // A typed number counts once it is complete: the editor's rules keep a
    // count range's start below its end, which its first digits may pass.
    box->setKeyboardTracking(false);
    // Connected after setRange on purpose. A new spin box holds 0, so a range starting at 1 moves
    // it to 1 and emits valueChanged, which would reach the editor before it exists.
    connect(box, &QSpinBox::valueChanged, this, [this, index](int value) {
        if (!filling_) editor_->changeSpin(index, value);
    });
    // The index is also the position of the value in BetView::spins, which is how showView finds
    // the value for each box.
    sp[index] = box;
    return box;
}

// Builds the page for the simple table: bet units and hands by count, with the cover options
// beside it. Checks and spins report straight to the editor, while the table goes through a
// checker that can refuse an entry.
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
        // The two count limits run from -99 to 99, the shuffle bet from 1 to 50 and the shuffle
        // hands from 1 to 7.
        fields->addWidget(addSpin(index, range ? -99 : 1, range ? 99 : (index == kSpinShuffleHands ? 7 : 50)), line, 1);
        ++line;
    }
    optr = new QCheckBox("Reset after shuffle", page);
    optrun = new QCheckBox("Running Count", page);
    // The line counter goes on from the four spin rows, so the two check boxes take layout rows 4
    // and 5 and span both columns.
    fields->addWidget(optr, line++, 0, 1, 2);
    fields->addWidget(optrun, line++, 0, 1, 2);
    row->addLayout(fields);

    auto* frame = new QGroupBox("Standard Bet Table", page);
    auto* frameLayout = new QVBoxLayout(frame);
    GB = betGrid(askUser(), frame);
    // A heading row and one empty row to start with; showView sets the real number of rows and
    // replaces the count heading.
    grid::GridDescription basic = valueGrid(2, 3, 1, 1);
    basic.setText(0, 0, "Count");
    basic.setText(0, 1, "Units");
    basic.setText(0, 2, "Hands");
    GB->setDescription(std::move(basic));
    frameLayout->addWidget(GB);
    row->addWidget(frame, 1);

    coverFrame_ = new QGroupBox("Standard Cover Options", page);
    auto* coverLayout = new QVBoxLayout(coverFrame_);
    const char* captions[5] = {"No increase after a loss", "No decrease after a win", "Same bet after a push",
                               "No large increases", "No large decreases"};
    for (int i = 0; i < 5; ++i) {
        cover[i] = new QCheckBox(captions[i], coverFrame_);
        coverLayout->addWidget(cover[i]);
        // The position i is what setCover receives and what BetView::cover is indexed by, so the
        // captions must keep their order.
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
    // The first argument tells the editor which page's box was used: true here, false from the box
    // on the advanced page. Both boxes show the same BetView value.
    connect(optrun, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_) editor_->setRunningCount(true, on);
    });
    // The editor judges and stores the entry first. The cell then takes its text from the editor's
    // view and not from what was typed, so it shows the value as the editor holds it. Row 0 is the
    // heading, so an entry in row 3, column 1 reads back basicRows[2].units.
    GB->setChecker([this](const grid::CellEntry& e) {
        EntryOutcome o = editor_->editBasicCell(e.row, e.col, e.text);
        if (!o.accepted) return grid::EntryCheck::refuse(o.message, o.reopen);
        const auto& rows = editor_->view().basicRows;
        const auto& cell = rows[static_cast<std::size_t>(e.row - 1)];
        return grid::EntryCheck::accept(e.col == 1 ? cell.units : cell.hands);
    });
    return page;
}

// Builds a table whose eight cells are picked from lists: four outcomes of the last hand, each
// below or at and above the pivot. A choice is reported to the editor as a cell number and a
// position in the list.
QWidget* BetStrategyEditor::buildLastHandPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pageTitle("     Last Hand Status Table", page));
    layout->addWidget(textPanel(
        "This screen contains the Last Hand Activity Table. This table is used to define the Last Hand Status used "
        "in the second column of the Bet Table. It is useful when trying to camouflage your bet size.",
        page));
    grid::GridDescription lastHand = valueGrid(6, 3, 2, 1);
    setTitle(lastHand, "Last Hand Activity Table", 1, 2);
    lastHand.setText(1, 0, "Last Hand");
    lastHand.setText(1, 1, "Count <Pivot");
    lastHand.setText(1, 2, "Count =>Pivot");
    const char* rows[4] = {"Split", "Double", "Surrender", "Tie"};
    for (int r = 0; r < 6; ++r) {
        lastHand.setRowHeight(r, kLastHandRowTwips);
        if (r >= 2) lastHand.setText(r, 0, rows[r - 2]);
        // The row test in the loop condition keeps lists off the two heading rows.
        for (int c = 1; r >= 2 && c < 3; ++c) {
            // The cells are chosen from a list over the cell.
            std::vector<std::string>& choices = lastHand.cell(r, c).choices;
            choices = kLastHandChoices;
            // The status is last in the list, so dropping it leaves the positions of the other
            // three choices as they are. The checker can therefore look up a tie's choice in the
            // full list.
            if (r == kTieRow) choices.pop_back();
        }
    }
    G2 = betGrid(askUser(), page);
    G2->setDescription(std::move(lastHand));
    G2->setChecker([this](const grid::CellEntry& e) {
        const auto& choices = kLastHandChoices;
        const auto chosen = std::find(choices.begin(), choices.end(), e.text);
        // Text that is not one of the choices is turned down without a message.
        if (chosen == choices.end()) return grid::EntryCheck::refuse("", false);
        // Numbers the cells row by row from 0: row 2, column 1 gives 4 + 1 - 5 = 0, and row 5,
        // column 2 gives 10 + 2 - 5 = 7. showView uses the inverse to place the entries, so the
        // two must change together.
        const int entry = 2 * e.row + e.col - 5;
        const int value = static_cast<int>(chosen - choices.begin());
        QPointer<BetStrategyEditor> self(this);
        // Queued so that the editor acts after the grid has finished with this entry; a refill
        // from inside the checker would change the grid in the middle of its own edit. The window
        // may be gone when the call runs, hence the guarded pointer.
        QMetaObject::invokeMethod(
            this, [self, entry, value] { if (self) self->editor_->chooseLastHand(entry, value); },
            Qt::QueuedConnection);
        return grid::EntryCheck::accept(e.text);
    });
    G2->fitHeightToRows();
    layout->addWidget(G2);
    auto* reset = plainButton("Set to Defaults", page);  // cmdReset
    connect(reset, &QPushButton::clicked, this, [this] { editor_->setToDefaults(); });
    layout->addWidget(reset, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

// Builds the page for the table of bets by count and previous bet. It shares the reset and running
// count settings with the basic page but has its own spin boxes for the index range and the
// shuffle.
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
        // The defaults suit the shuffle hands, 1 to 7. The two lines below widen the range for the
        // shuffle bet to 1 to 100 and for the increment to 0 to 200.
        int low = range ? -99 : 1, high = range ? 99 : 7;
        if (index == kSpinAdvShuffleBet) high = 100;
        if (index == kSpinMultiHandIncrement) low = 0, high = 200;
        // Three fields to a line, each with its caption above its box. The fourth field (column =
        // 3) puts its caption at row 2 and its box at row 3, both in column 0. The five fields
        // thus fill rows 0 to 3, and the check boxes start at row 4.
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
    G1 = betGrid(askUser(), page);
    // Holds the place until fillBetTable replaces the whole description with one sized to the
    // strategy.
    G1->setDescription(valueGrid(2, 3, 2, 2));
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
    // Passes the grid's own row and column, headings included; the editor has to allow for the two
    // heading rows and the two label columns.
    G1->setChecker([this](const grid::CellEntry& e) {
        EntryOutcome o = editor_->editBetCell(e.row, e.col, e.text);
        if (!o.accepted) return grid::EntryCheck::refuse(o.message, o.reopen);
        // The table is drawn again from the record once the edit has ended.
        QPointer<BetStrategyEditor> self(this);
        // Queued for the same reason as on the last hand page: fillBetTable replaces the
        // description of the very grid that is calling this checker.
        QMetaObject::invokeMethod(
            this, [self] { if (self) self->fillBetTable(self->editor_->view()); }, Qt::QueuedConnection);
        return grid::EntryCheck::accept(e.text);
    });
    return page;
}

// Builds the page that shows the strategy tree with its buttons. It serves several tasks:
// prepareTreePage sets the texts and decides which buttons are in sight, so all of them are
// created here.
QWidget* BetStrategyEditor::buildTreePage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    heading = pageTitle("    Betting Strategies", page);  // WebBar(4)
    layout->addWidget(heading);
    const OpenPageParts parts = buildOpenPageParts(page, layout, 26);
    instruction_ = parts.instruction;  // SSPanel1(2)
    nameFrame_ = parts.nameFrame;
    optname = parts.name;
    SST = parts.tree;
    treeModel_ = parts.model;
    cmdInit = plainButton("Init", page);
    cmdAttach = plainButton("Attach Existing Strategy", page);
    cmdDefine = plainButton("Define/Edit Strategy", page);
    CmdDel = plainButton("&Delete", page);
    cmdRename = plainButton("&Rename", page);
    cmdExit2 = plainButton("Cancel", page);
    for (QPushButton* b : {cmdInit, cmdAttach, cmdDefine, CmdDel, cmdRename, cmdExit2})
        parts.column->addWidget(b);
    parts.column->addStretch(1);

    // Both buttons run the same call with the selected node and the typed name. The editor tells
    // the cases apart, not the button.
    auto choose = [this] { editor_->initOrAttach(treeSelection(), optname->text().toStdString()); };
    connect(cmdInit, &QPushButton::clicked, this, choose);
    connect(cmdAttach, &QPushButton::clicked, this, choose);
    connect(cmdDefine, &QPushButton::clicked, this, [this] { editor_->defineInstead(); });
    connect(CmdDel, &QPushButton::clicked, this, [this] { editor_->deleteSelection(treeSelection()); });
    connect(cmdRename, &QPushButton::clicked, this, [this] { editor_->rename(treeSelection()); });
    connect(cmdExit2, &QPushButton::clicked, this, [this] { editor_->cancelAttach(); });
    return page;
}

// Builds the page for entering and leaving a shoe by count or by hand. The editor takes the two
// methods as list positions, the levels as grid cells and the remaining numbers by name through
// setWongValue.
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
    // The position in the list is the method number sent to the editor and shown from BetView, so
    // entries must not be reordered.
    startPlay->addItems({"Off", "Shuffle", "Hand #", "RC>=", "TC>=", "RC<=", "TC<="});
    lists->addWidget(startPlay);
    lists->addWidget(new QLabel(" Stop Play @", page));
    stopPlay = new QComboBox(page);
    // The comparisons run the other way round from the start list: method 3 is RC>= for starting
    // but RC<= for stopping.
    stopPlay->addItems({"Off", "Shuffle", "Hand #", "RC<=", "TC<=", "RC>=", "TC>="});
    lists->addWidget(stopPlay);
    optbyDepth = new QCheckBox("Wong by depth", page);
    lists->addWidget(optbyDepth);
    lists->addStretch(1);
    layout->addLayout(lists);

    // One heading row with six levels, then one row each for start, stop and observation. showView
    // hides the rows and levels that do not apply.
    grid::GridDescription wong = valueGrid(4, 7, 1, 1);
    const char* levels[6] = {"1", "2", "3", "4", "5", ">=6"};
    for (int i = 0; i < 6; ++i)
        wong.setText(0, i + 1, levels[i]);
    wong.setText(1, 0, " Start Play @");
    wong.setText(2, 0, " Stop Play @");
    wong.setText(3, 0, " Stop Observation @");
    GW = betGrid(askUser(), page);
    GW->setDescription(std::move(wong));
    GW->fitHeightToRows();
    GW->setChecker([this](const grid::CellEntry& e) {
        // The row is passed as it stands, 1 to 3, while the level is counted from 0. An entry in
        // row 2, column 6 (the level ">=6") becomes row 2, level 5.
        EntryOutcome o = editor_->editWongCell(e.row, e.col - 1, e.text);
        if (!o.accepted) return grid::EntryCheck::refuse(o.message, o.reopen);
        return grid::EntryCheck::accept(e.text);
    });
    layout->addWidget(GW);

    auto* options = new QHBoxLayout();
    auto* left = new QGridLayout();
    optOnce = new QCheckBox("Enter shoe multiple times", page);
    OptForce = new QCheckBox("Force shuffle on exit", page);
    left->addWidget(optOnce, 0, 0, 1, 2);
    left->addWidget(OptForce, 1, 0, 1, 2);
    left->addWidget(new QLabel("Find table delay:", page), 2, 0);
    findTable_ = new TypedSpinBox(page);  // spDA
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
        // The ids 0 to 3 are the stored values of the limit; showView looks the button up by the
        // same number.
        wongOut_->addButton(r, i);
        wongOutLayout->addWidget(r);
    }
    options->addWidget(wongOutFrame);
    auto* wongInFrame = new QGroupBox("Wong-In Limitations", page);
    auto* wongInLayout = new QGridLayout(wongInFrame);
    optcut = new QCheckBox("Second Cut Card", wongInFrame);
    wongInLayout->addWidget(optcut, 0, 0, 1, 2);
    wongInLayout->addWidget(new QLabel("Restricted cards:", wongInFrame), 1, 0);
    restricted_ = new TypedSpinBox(wongInFrame);  // SPCut
    restricted_->setRange(1, 416);
    wongInLayout->addWidget(restricted_, 1, 1);
    wongInLayout->addWidget(new QLabel("Reentry delay:", wongInFrame), 2, 0);
    reentry_ = new TypedSpinBox(wongInFrame);  // CSDelay
    reentry_->setRange(1, 100);
    wongInLayout->addWidget(reentry_, 2, 1);
    options->addWidget(wongInFrame);
    layout->addLayout(options);
    layout->addStretch(1);

    // Connected after the lists are filled, since adding the first items selects entry 0 and emits
    // this signal. An index of -1 means that nothing is selected and is not passed on.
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
    // Needs no filling_ test: idClicked comes from a click, not from the setChecked call in
    // showView.
    connect(wongOut_, &QButtonGroup::idClicked, this, [this](int id) { editor_->setWongValue("wongOut", id); });
    // Like the other spin boxes of this page, connected after its range is set, because a minimum
    // of 1 changes the initial 0.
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

void BetStrategyEditor::showPage(int page) {
    // Relies on the last hand grid, so it can be called only once that page has been built; the
    // constructor keeps to this.
    showPageNow(page);
    G2->closePersistentEditor(G2->currentIndex());  // a page change closes the Last Hand list
}

// The effect and the sound are ignored, and the page changes at once.
void BetStrategyEditor::changePage(int page, int /*effect*/, bool /*sound*/) { showPage(page); }

void BetStrategyEditor::setCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void BetStrategyEditor::setToolChecked(const std::string& name, bool checked) {
    bands().setChecked("SBar", name, checked);
}

void BetStrategyEditor::setToolAvailable(const std::string& name, bool available) {
    // A tool that is not available is taken off the bar, not greyed.
    bands().setVisible("SBar", name, available);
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
    // The caption is set on each call, so a layout without one brings back "Init" after another
    // layout has changed it.
    cmdInit->setText(QString::fromStdString(layout.initCaption.empty() ? "Init" : layout.initCaption));
    cmdInit->setVisible(layout.initVisible);
    cmdAttach->setVisible(layout.attachVisible);
    cmdDefine->setVisible(layout.defineVisible);
    CmdDel->setVisible(layout.fileButtons);
    cmdRename->setVisible(layout.fileButtons);
    cmdExit2->setVisible(layout.cancelVisible);
    nameFrame_->setVisible(layout.nameFrame);
    // Leaves one blank in the field, not an empty text, and that blank is what the editor receives
    // as the name if nothing is typed.
    if (layout.clearName) optname->setText(" ");
}

void BetStrategyEditor::showTree(const StrategyTree& tree, const std::string& selectKey) {
    showStrategyTree(SST, treeModel_, tree, selectKey);
}

TreeSelection BetStrategyEditor::treeSelection() const { return strategyTreeSelection(SST, treeModel_); }

// Rebuilds the advanced table from the view. Each previous bet takes two rows, won above lost,
// after two heading rows: three bets make 2 + 2 * 3 = 8 rows, with the second bet at rows 4 and 5.
void BetStrategyEditor::fillBetTable(const BetView& v) {
    const int columns = static_cast<int>(v.betColumns.size());
    // At least two columns are kept even if the view has none, because the labels and the won and
    // lost marks are written to columns 0 and 1.
    grid::GridDescription g =
        valueGrid(2 + 2 * static_cast<int>(v.betPairs.size()), std::max(columns, 2), 2, 2);
    g.setFillWidth(false);
    for (int c = 0; c < g.cols(); ++c)
        g.setColWidth(c, kBetColumnTwips);
    for (int c = 0; c < columns; ++c)
        g.setText(1, c, v.betColumns[c]);
    // The title spans the bet columns from 2 on, so it is left out when there are only the label
    // columns.
    if (columns > 2) setTitle(g, v.betTitle, 2, columns - 1);
    g.setMergeCol(0, true);  // a previous bet's label over its two rows
    for (std::size_t p = 0; p < v.betPairs.size(); ++p) {
        const int row = 2 + 2 * static_cast<int>(p);
        const auto& pair = v.betPairs[p];
        g.setText(row, 0, pair.label);
        g.setText(row + 1, 0, pair.label);
        g.setText(row, 1, "Won");
        g.setText(row + 1, 1, "Lost");
        for (int c = 2; c < columns; ++c) {
            // The view's columns include the two label columns but the won and lost lists do not.
            // Each list must therefore hold at least columns - 2 entries; grid column 2 shows
            // entry 0.
            g.setText(row, c, pair.won[static_cast<std::size_t>(c - 2)]);
            g.setText(row + 1, c, pair.lost[static_cast<std::size_t>(c - 2)]);
            g.cell(row + 1, c).back = kLostRowBack;
        }
    }
    G1->setDescription(std::move(g));
}

// Refreshes the controls of the basic, last hand, advanced and wonging pages, whichever page is in
// sight. A control left out here would keep the value of the strategy shown before.
void BetStrategyEditor::showView(const BetView& v) {
    // Holds back the guarded handlers until the end of the method. Without it the first setValue
    // could send a change to the editor while the other controls still show old values.
    filling_ = true;
    for (int i = 0; i < 5; ++i) {
        cover[i]->setChecked(v.cover[i]);
        cover[i]->setEnabled(v.basic);
    }
    coverFrame_->setEnabled(v.basic);
    optr->setChecked(v.resetAfterShuffle);
    optr->setEnabled(v.basic);
    optr2->setChecked(v.resetAfterShuffle);
    // The boxes pull a value outside their range to the nearest limit. As filling_ is set, that
    // adjusted number is shown but not sent to the editor.
    for (auto& [index, box] : sp) box->setValue(v.spins[static_cast<std::size_t>(index)]);
    for (int index : {kSpinShuffleBet, kSpinShuffleHands, kSpinAdvShuffleBet, kSpinAdvShuffleHands})
        sp[index]->setEnabled(v.shuffleSpinsEnabled);
    optrun->setChecked(v.runningCount);
    optrun2->setChecked(v.runningCount);
    optLRB->setChecked(v.lastRoundBet);

    grid::GridDescription basic = GB->description();
    // One row more than the view has, for the heading. The grid's description is copied, changed
    // and set again as a whole.
    setValueRows(basic, 1 + static_cast<int>(v.basicRows.size()));
    basic.setText(0, 0, v.basicHeading);
    for (std::size_t r = 0; r < v.basicRows.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        basic.setText(row, 0, v.basicRows[r].label);
        basic.setText(row, 1, v.basicRows[r].units);
        basic.setText(row, 2, v.basicRows[r].hands);
    }
    GB->setDescription(std::move(basic));
    fillBetTable(v);
    // Two entries to a row: entry 5 goes to row 2 + 2 = 4, column 1 + 1 = 2, which is Surrender at
    // or above the pivot.
    for (int e = 0; e < 8; ++e)
        G2->setText(2 + e / 2, 1 + e % 2, v.lastHand[e]);

    startPlay->setCurrentIndex(v.startMethod);
    stopPlay->setCurrentIndex(v.stopMethod);
    optbyDepth->setChecked(v.wongByDepth);
    optOnce->setChecked(v.enterShoeMultiple);
    OptForce->setChecked(v.forceShuffle);
    optcut->setChecked(v.secondCut);
    reentry_->setValue(v.reentryDelay);
    findTable_->setValue(v.findTableDelay);
    restricted_->setValue(v.restrictedCards);
    // button() gives null for a number without a button; the selection then stays as it was.
    if (QAbstractButton* b = wongOut_->button(v.wongOut)) b->setChecked(true);
    grid::GridDescription wong = GW->description();
    for (int g = 0; g < 3; ++g)
        for (int level = 0; level < 6; ++level)
            wong.setText(g + 1, level + 1, v.wongCells[g][level]);
    const bool shownRows[3] = {v.startGrid, v.stopGrid, v.observationGrid};
    // A height of 0 hides the row but keeps its texts. The heading row is never hidden here, so
    // its height serves for rows that come back.
    for (int g = 0; g < 3; ++g)
        wong.setRowHeight(g + 1, shownRows[g] ? wong.rowHeight(0) : 0);
    // Level 0 in column 1 stays in sight; the five columns after it appear only when play is set
    // by depth.
    for (int level = 1; level < 6; ++level)
        wong.setColWidth(level + 1, v.wongByDepth ? grid::GridDescription::kFitToContents : 0);
    GW->setDescription(std::move(wong));
    // Must be reached on every path: an early return added above would leave the handlers muted
    // and later edits would be lost.
    filling_ = false;
}

// Takes grid coordinates with the headings counted, the same ones the checker of this grid passes
// to editBetCell.
void BetStrategyEditor::focusBetCell(int gridRow, int gridColumn) {
    G1->setCurrentIndex(G1->model()->index(gridRow, gridColumn));
}

// ---------------------------------------------------------------- services

void BetStrategyEditor::greet(int screen) {
    AssistantGreet(context().assistant, screen);
}

void BetStrategyEditor::recallAssistant(int screen) {
    AssistantRecall(context().assistant, screen);
}

// ---------------------------------------------------------------- closing

void BetStrategyEditor::toolClicked(const bands::Tool& tool) {
    // The bar's tools carry a BetTool value, while the start page passes a tool name; both end in
    // doFlip2.
    editor_->doFlip2(tool.commandAs<BetTool>());
}

void BetStrategyEditor::closeWindow() {
    finish();
}

// A request to close goes to the editor and does not end the window here; closeWindow is the
// method that finishes it. A hidden tool bar marks the attaching case, in which the Exit tool is
// not offered and Cancel takes its place.
void BetStrategyEditor::exitRequested() {
    // The window closes through its Exit tool (or, attaching, its Cancel).
    if (BetBar->isVisible())
        editor_->doFlip2(BetTool::Exit);
    else editor_->cancelAttach();
}

}  // namespace zb::strategy
