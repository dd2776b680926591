// The playing-strategy editor `frmdefine` ("Define Playing Strategy"); see play_strategy_editor.h.
#include "app/strategy/widgets/play_strategy_editor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/strategy/logic/value_grids.h"
#include "app/strategy/models/strategy_tree_model.h"
#include "app/strategy/widgets/strategy_tree_view.h"
#include "app/strategy/widgets/window_parts.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/colour_scheme.h"
#include "common/toolbands/qt/band_widgets.h"

namespace zb::strategy {

namespace {

// A value grid of the count pages: refusals told through the ask service.
grid::GridView* countGrid(grid::GridDescription description, AskUser& ask, QWidget* parent) {
    // The grid is a child of the page, so Qt deletes it with the page. The view is given the
    // address of the ask service, not a copy, so that service has to stay alive as long as the
    // grid is used.
    auto* view = new grid::GridView(parent);
    view->setAsk(&ask);
    view->setDescription(std::move(description));
    // The height follows the row count, so it is fitted only after the description is set. Code
    // that later changes the number of rows has to fit it again, as showRedBlackRows() does.
    view->fitHeightToRows();
    return view;
}

}  // namespace

// The order here matters. Page builders connect handlers that use editor_, yet editor_ is created
// only after all pages exist. That works because the handlers wait for user actions, so a builder
// must not tick a box or press a button itself once its handler is connected.
PlayStrategyEditor::PlayStrategyEditor(AppContext& context, const PlayEditorRequest& request,
                                       PlayEditorLinks links, QWidget* parent)
    : StrategyEditorShell(context, "frmdefine", playEditorBands(), parent), links_(std::move(links)) {
    // Child widgets inherit the window font in Qt unless they set their own, as the heading does
    // below.
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(BetBar);

    auto* body = new QHBoxLayout();
    auto* leftBar = new QLabel(this);  // WebBar(7)
    leftBar->setObjectName("WebBar7");
    leftBar->setFixedWidth(12);
    // A plain QLabel does not paint its background. Without this flag the strip colour set further
    // down would not show.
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

    // Start-page buttons hand the editor a tool name, while the tool bar hands it a PlayTool value
    // in toolClicked(). Both end in doFlip(), so a command acts the same from either place.
    addPage(kEditorStartPage, buildStartPage("Playing Strategy Configurator",
                                             [this](const std::string& tool) { editor_->doFlip(tool); }));
    addPage(kOpenCreatePage, buildOpenPage());
    addPage(kCountsPage, buildCountsPage());
    addPage(kInsurancePage, buildInsurancePage());
    addPage(kTypePage, buildTypePage());
    addPage(kGroupsPage, buildGroupsPage());
    addPage(kSideCountPage, buildSideCountPage());
    column->addWidget(pages(), 1);  // Tran
    body->addLayout(column, 1);
    outer->addLayout(body, 1);
    resize(660, 500);

    // The general scheme comes first and the strip palette after it, so that the heading and the
    // left bar keep the theme strip colour with white text.
    ApplyColourScheme(this, context.theme, context.settings.Settings);
    QPalette strip = heading->palette();
    strip.setColor(QPalette::Window, toQColor(context.theme.colours.ThemeColour4));
    strip.setColor(QPalette::WindowText, Qt::white);
    heading->setPalette(strip);
    leftBar->setPalette(strip);

    // The environment holds a pointer to the settings record and a lambda that captures the
    // context by reference. The context must therefore outlive this window.
    PlayEditorEnvironment env;
    env.dataFolder = context.folders.data;
    env.settings = &context.settings.Settings;
    env.updateSettings = [&context](const std::function<void(SettingsRecord&)>& change) {
        return context.settings.update(change);
    };
    env.showFileNumbers = links_.showFileNumbers;
    env.assistantOff = context.assistant.AssistantOff;
    // PlayEditorUi is a private base, so this conversion works only inside the class. Through the
    // reference the editor drives the window: pages, caption, tree and control values.
    PlayEditorUi& ui = *this;
    editor_ = std::make_unique<PlayEditor>(std::move(env), ui, request);

    // The hand-table insurance rule is offered only from the set-up window.
    insuranceGroup_->button(kInsuranceHandTable)->setEnabled(editor_->handTableAllowed());
    // Only "Import2" of the two import tools is offered.
    bands().setVisible("Import", false);
    // The start page is shown before load(), and load() comes last because the editor may call
    // back into the window from there. By then the controls and editor_ must exist.
    showPageNow(kEditorStartPage);
    editor_->load();
}

// Members are destroyed before base classes, so the editor goes first, while the controls it works
// through still exist. The QWidget base deletes those controls afterwards as its children.
PlayStrategyEditor::~PlayStrategyEditor() = default;

// ---------------------------------------------------------------- building

QWidget* PlayStrategyEditor::buildOpenPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    const OpenPageParts parts = buildOpenPageParts(page, layout, 0);
    instruction = parts.instruction;
    nameFrame_ = parts.nameFrame;
    optname = parts.name;
    SST = parts.tree;
    treeModel_ = parts.model;
    cmdinit = plainButton("Open", page);
    CmdDel = plainButton("&Delete", page);
    cmdRename = plainButton("&Rename", page);
    cmdRestore = plainButton("Restore", page);
    // Button order in the column is the order of this list. prepareOpenPage() later shows or hides
    // the last three together and gives the first one its caption.
    for (QPushButton* b : {cmdinit, CmdDel, cmdRename, cmdRestore})
        parts.column->addWidget(b);
    parts.column->addStretch(1);

    // The button and a double click in the tree take the same path. The tree selection and the
    // typed name are read at the moment of the click, so nothing has to be kept in step
    // beforehand.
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
    // Each code becomes the button's id in the group. showPages() finds the button by that id and
    // collectPages() stores checkedId() as the divisor, so a choice added here needs a code of its
    // own.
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

    // Row 0 holds the title, row 1 the deck numbers and row 2 the entries. Columns count from 0,
    // so the start count for three decks stands in column 2 and goes to startCounts[2].
    grid::GridDescription starting = valueGrid(3, 8);
    setTitle(starting, "Starting Count by Decks", 0, 7);
    for (int d = 0; d < 8; ++d)
        starting.setText(1, d, std::to_string(d + 1));
    G11 = countGrid(starting, askUser(), page);
    layout->addWidget(G11);

    // Column 0 is kept for the row captions "Red" and "Black", so card values start at column 1.
    // The column equals the card value, with the ace as 1: pointValues[5] is the entry for a five.
    grid::GridDescription points = valueGrid(3, 11, 2, 1);
    setTitle(points, "Card Point Values", 1, 10);
    points.setText(1, 1, "A");
    for (int i = 2; i <= 10; ++i)
        points.setText(1, i, std::to_string(i));
    G10 = countGrid(points, askUser(), page);
    layout->addWidget(G10);

    // The box is read at every check, not when the checker is installed, so switching half points
    // on or off governs the next entry at once.
    G10->setChecker([this](const grid::CellEntry& e) {
        return entryCheckOf(checkPointValueEntry(e.text, optHalves->isChecked()));
    });
    G11->setChecker([](const grid::CellEntry& e) { return entryCheckOf(checkNumericEntry(e.text)); });

    // Only a user's switching off needs work. The grid is collected first so that fresh entries
    // are kept, then the halves are dropped and the result shown. Switching on changes no values,
    // since the checker reads the box itself. The filling_ test stops showPages() from setting
    // this off when it ticks the box.
    connect(optHalves, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_ || on) return;
        collectPages(editor_->pages());
        dropHalfPoints(editor_->pages());
        showPages(editor_->pages());
    });
    connect(optRB, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_) return;
        if (on) {
            // The box is already on at this point, so collectPages() also copies row 3 into
            // blackValues although the grid has no such row yet. The stored black values therefore
            // have to be fetched after it, not before.
            collectPages(editor_->pages());
            showStoredBlackValues(editor_->pages(), editor_->strategy());
            editor_->pages().redBlack = true;
            showPages(editor_->pages());
        }
        // Switching off just takes the row away. redBlack follows at the next collectPages(),
        // which then leaves blackValues as they were.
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
    // The position in this list is the button id and also the value kept as insuranceOption. The
    // order has to agree with kInsuranceDecksTable and kInsuranceHandTable, which
    // showInsuranceGrids() and the constructor use as ids.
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

    grid::GridDescription decks = valueGrid(3, 8);
    setTitle(decks, "Insurance Decks Table", 0, 7);
    for (int d = 0; d < 8; ++d)
        decks.setText(1, d, std::to_string(d + 1));
    G12 = countGrid(decks, askUser(), page);
    layout->addWidget(G12);
    // Ten hand columns: column 0 is "<13", columns 1 to 8 are the totals 13 to 20 (12 + h, so h =
    // 3 gives 15), and column 9 is "BJ". insuranceHands uses the same index as the column.
    grid::GridDescription hands = valueGrid(3, 10);
    setTitle(hands, "Insurance Hands Table", 0, 9);
    hands.setText(1, 0, "<13");
    for (int h = 1; h <= 8; ++h)
        hands.setText(1, h, std::to_string(12 + h));
    hands.setText(1, 9, "BJ");
    G13 = countGrid(hands, askUser(), page);
    layout->addWidget(G13);
    for (grid::GridView* g : {G12, G13})
        g->setChecker([](const grid::CellEntry& e) { return entryCheckOf(checkNumericEntry(e.text)); });
    // idClicked comes from a click and not from setChecked(), so showPages() has to refresh the
    // greying itself after it has set the rule.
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
    // Single and Advanced are push buttons without a checked state. The choice lives in advanced_,
    // and showSingleOrAdvanced() makes it visible through text colour and flatness.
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
        // This uses clicked, not toggled, so the ticks set by showPages() do not rebuild the map.
        // The pages are collected first because the map is built from the record, not from the
        // boxes.
        connect(affecting_[o], &QCheckBox::clicked, this, [this] {
            collectPages(editor_->pages());
            buildTableSetMap(editor_->pages());
        });
    }
    row->addWidget(frame, 1);
    layout->addLayout(row);
    layout->addStretch(1);
    // Collecting has to come first: it copies the controls into the record, and after
    // chooseSingleTables() it would write their old state over the new choice. showPages() then
    // brings the boxes and buttons into line.
    connect(optSingle, &QPushButton::clicked, this, [this] {
        collectPages(editor_->pages());
        chooseSingleTables(editor_->pages());
        buildTableSetMap(editor_->pages());
        showPages(editor_->pages());
    });
    // Advanced only unlocks the boxes. The record learns of it at the next collectPages(), for
    // instance when one of the boxes is clicked.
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
    // Two heading rows and one caption column surround the entries, so groups[g][d] stands at row
    // g + 2, column d + 1. Group III with four decks is groups[2][3], shown at row 4, column 4.
    grid::GridDescription groupIndexes = valueGrid(7, 9, 2, 1);
    setTitle(groupIndexes, "Number of Decks", 1, 8);
    groupIndexes.setText(1, 0, "Group");
    for (int d = 1; d <= 8; ++d)
        groupIndexes.setText(1, d, std::to_string(d));
    const char* groups[] = {"I", "II", "III", "IV", "V"};
    for (int g = 0; g < 5; ++g)
        groupIndexes.setText(g + 2, 0, groups[g]);
    GG = countGrid(groupIndexes, askUser(), page);
    GG->setChecker([](const grid::CellEntry& e) { return entryCheckOf(checkNumericEntry(e.text)); });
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
    // Five cards go down each column: "Seven's" has j = 6 and lands in row 1, column 1. The same j
    // is the index into sideCountCards, so reordering the captions would change which card is
    // counted.
    for (int j = 0; j < 10; ++j) {
        sideCount_[j] = new QCheckBox(captions[j], cards);
        grid->addWidget(sideCount_[j], j % 5, j / 5);
    }
    layout->addWidget(cards);
    layout->addStretch(1);
    // A click on the frame itself, outside its boxes, starts a new strategy.
    struct FrameClick : QObject {
        // The filter is a child of the window, which deletes it. It only overrides a virtual
        // function and has no signals or slots, so this local struct needs no Q_OBJECT.
        PlayStrategyEditor* window;
        explicit FrameClick(PlayStrategyEditor* w) : QObject(w), window(w) {}
        bool eventFilter(QObject*, QEvent* e) override {
            // A release of any mouse button counts. The check boxes handle their own clicks, so
            // those do not reach the frame. Returning false below lets the group box process the
            // event as usual.
            if (e->type() == QEvent::MouseButtonRelease) window->editor().sideCountFrameClicked();
            return false;
        }
    };
    cards->installEventFilter(new FrameClick(this));
    return page;
}

// ---------------------------------------------------------------- pages

void PlayStrategyEditor::changePage(int page, int /*effect*/, const char* headingText, bool /*sound*/) {
    // Pages change at once; the program has no sound player for the page
    // sound.
    showPageNow(page);
    // A null heading means that the current one stays. This is the text inside the window, while
    // setCaption() changes the title bar.
    if (headingText) heading->setText(QString::fromUtf8(headingText));
}

void PlayStrategyEditor::setCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void PlayStrategyEditor::setToolPressed(const std::string& key, bool pressed) {
    bands().setChecked("SBar", key, pressed);
}

void PlayStrategyEditor::setInsuranceToolEnabled(bool enabled) {
    bands().setEnabled("Insure", enabled);
}

void PlayStrategyEditor::hideToolBar() { BetBar->hide(); }

void PlayStrategyEditor::prepareOpenPage(const OpenPageLayout& layout) {
    // One page serves several uses of the editor, which differ in the instruction, the caption of
    // the first button, and whether the file buttons and the name box appear.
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
    // The description is copied, changed and put back as a whole. Three rows are title, card names
    // and one value row without a caption; the fourth row adds the black values, and row 2 then
    // holds the red ones.
    grid::GridDescription g = G10->description();
    setValueRows(g, on ? 4 : 3);
    g.setText(2, 0, on ? "Red" : "");
    if (on) g.setText(3, 0, "Black");
    G10->setDescription(std::move(g));
    G10->fitHeightToRows();
}

void PlayStrategyEditor::showSingleOrAdvanced(bool advanced) {
    // This field is the sole record of the choice in the window, and collectPages() reads it back
    // from here.
    advanced_ = advanced;
    for (QCheckBox* box : affecting_) box->setEnabled(advanced);
    // Both palettes start from the Single button's and differ only in the text colour. Both
    // buttons get a new palette on every call, so no colour is left over from the previous choice.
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
    // A grid is greyed unless its own rule is chosen, so with no rule or another rule both are
    // grey. collectPages() still reads both grids, whichever rule is in force.
    const std::pair<grid::GridView*, int> grids[] = {{G12, kInsuranceDecksTable}, {G13, kInsuranceHandTable}};
    for (auto [view, option] : grids) {
        grid::GridDescription g = view->description();
        setGreyed(g, insuranceGroup_->checkedId() != option);
        view->setDescription(std::move(g));
    }
}

// Copies the record into the controls, the reverse of collectPages(). While filling_ is set, the
// half-point and red/black handlers do nothing; otherwise they would collect half-filled controls
// back into the record.
void PlayStrategyEditor::showPages(const CountPages& p) {
    filling_ = true;
    // A divisor without a matching button leaves the previous button checked.
    if (QAbstractButton* b = divisorGroup_->button(p.trueCountDivisor)) b->setChecked(true);
    optRB->setChecked(p.redBlack);
    // The rows must be right before the values go in, because row 3 exists only with separate red
    // and black values.
    showRedBlackRows(p.redBlack);
    for (int i = 1; i <= 10; ++i) {
        G10->setText(2, i, p.pointValues[i]);
        if (p.redBlack) G10->setText(3, i, p.blackValues[i]);
    }
    for (int h = 0; h < 10; ++h) G13->setText(2, h, p.insuranceHands[h]);
    // An exclusive group does not let its checked button be unchecked. Lifting the rule for a
    // moment clears them all, so an option without a button really shows as no choice instead of
    // keeping the last strategy's.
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
    // The greying depends on the checked rule, so it comes after the insurance buttons are set.
    showInsuranceGrids();
    filling_ = false;
}

void PlayStrategyEditor::collectPages(CountPages& p) {
    // checkedId() is -1 when no button is checked; the divisor already in the record is then kept.
    p.trueCountDivisor = divisorGroup_->checkedId() >= 0 ? divisorGroup_->checkedId() : p.trueCountDivisor;
    p.redBlack = optRB->isChecked();
    p.halfPoints = optHalves->isChecked();
    for (int i = 1; i <= 10; ++i) {
        p.pointValues[i] = G10->text(2, i);
        // Without separate values there is no row 3 to read, so the black values in the record
        // stay untouched.
        if (p.redBlack) p.blackValues[i] = G10->text(3, i);
    }
    for (int d = 0; d < 8; ++d) {
        p.startCounts[d] = G11->text(2, d);
        p.insuranceDecks[d] = G12->text(2, d);
    }
    for (int h = 0; h < 10; ++h) p.insuranceHands[h] = G13->text(2, h);
    // Here -1 is stored as it is when no rule is chosen. showPages() finds no button for it and
    // shows none checked, so the state survives the round trip.
    p.insuranceOption = insuranceGroup_->checkedId();
    p.marrickTweak = optMarrIns->isChecked();
    for (int g = 0; g < 5; ++g)
        for (int d = 0; d < 8; ++d) p.groups[g][d] = GG->text(g + 2, d + 1);
    p.advanced = advanced_;
    for (int o = 0; o < 4; ++o) p.affecting[o] = affecting_[o]->isChecked();
    for (int j = 0; j < 10; ++j) p.sideCountCards[j] = sideCount_[j]->isChecked();
}

// ---------------------------------------------------------------- services

void PlayStrategyEditor::greet(int screen) {
    AssistantGreet(context().assistant, screen);
}

void PlayStrategyEditor::recallAssistant(int screen) {
    AssistantRecall(context().assistant, screen);
}

void PlayStrategyEditor::notAvailable(const char* what) {
    // The argument opens the sentence, so callers pass a capitalised subject that goes with "is".
    askUser().message(std::string(what) + " is not available in this program.");
}

void PlayStrategyEditor::editCountInference(CountInferenceRecord& record) {
    // An empty std::function throws when called, so each link is tested first and an unwired one
    // ends in a message.
    if (links_.editCountInference) links_.editCountInference(this, record);
    else notAvailable("The counting-by-inference table editor");
}

void PlayStrategyEditor::openTableChooser() {
    // The live editor is handed over, not a copy, so the chooser works on the strategy open in
    // this window. The import link below gets only the owner window and the flag.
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

void PlayStrategyEditor::toolClicked(const bands::Tool& tool) {
    editor_->doFlip(tool.commandAs<PlayTool>());
}

void PlayStrategyEditor::closeWindow() {
    // A second call while the window is already closing does nothing, so unload() and finish() are
    // not run twice. The editor is unloaded first, while the window is still up.
    if (closing()) return;
    editor_->unload();
    finish();
}

void PlayStrategyEditor::exitRequested() {
    // Closing the frame goes the way of the Exit tool: the open strategy is
    // written back first, and the window stays when that fails.
    editor_->doFlip(PlayTool::Exit);
}

}  // namespace zb::strategy
