// "Shuffe Tracking" (`frmSTSet`); see tracking_window.h.
#include "app/shuffle/widgets/tracking_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/shuffle/logic/tracking_tables.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/file_dialogs.h"

namespace zb::shuffle {

namespace {

// Builds two modal dialogs: an editor for the tracking set-up and a small calculator opened from
// it. In the editor, grid entries and control signals go into state_, and the affected grids and
// titles are then described afresh from state_, so the widgets hold no data of their own that
// matters. A shared loading flag keeps that refresh from being taken for user edits. Closing by
// any route stores the state once. The calculator keeps apart from the set-up: it reads its text
// boxes, checks them, and writes three results into labels.
constexpr int kHelpTrackingTopic = 296;
constexpr int kHelpCalculatorTopic = 383;

// The index is both the radio button's id and the SlugMode value it is cast to, so the order must
// match that enumeration.
const char* const kModeNames[3] = {"Disabled", "Counting", "Fixed Bets"};
// The position in this list is the number passed to setStatsDisplay(), so reordering the texts
// changes what a stored number means.
const char* const kStatsItems[5] = {"Display All stats", "Display PlayZone 1 stats", "Display PlayZone 2 stats",
                                    "Display All PlayZone Stats", "Display non-PlayZone Stats"};

// The owner becomes the Qt parent and deletes the box. A new spin box stands at 0, so a range such
// as 1 to 7 moves it to 1 straight away, before any signal is connected.
QSpinBox* spinner(QWidget* owner, int low, int high) {
    auto* s = new TypedSpinBox(owner);
    s->setRange(low, high);
    return s;
}

// The file the user picks in the common dialog; empty when cancelled.
QString pickTablesFile(QWidget* owner, bool save, const QString& folder) {
    return save ? QFileDialog::getSaveFileName(owner, "Create/Save to an ST File", folder, "*.nrs2", nullptr,
                                               fileDialogOptions())
                : QFileDialog::getOpenFileName(owner, "Open ST Tables", folder, "*.nrs2", nullptr,
                                               fileDialogOptions());
}

}  // namespace

// The context and the strategy windows are held by reference and must outlive the dialog, as must
// the set-up record that the state writes to. Widgets are built first, then filled by loadIt(),
// and the signals of the shared controls are connected last.
TrackingWindow::TrackingWindow(AppContext& context, SimSetupRecord& setup, TrackingStrategyWindows& strategies,
                               QWidget* parent)
    : QDialog(parent), context_(context), state_(setup), strategies_(strategies) {
    tellTypedCorrections(*this, context.ask());
    setObjectName("frmSTSet");
    setWindowTitle("Shuffe Tracking");
    setModal(true);
    setProperty("helpContext", kHelpTrackingTopic);
    // slugPanel() connects its signals while the rest is still being built; their handlers test
    // this flag and do nothing until it drops.
    loading_ = true;

    auto* layout = new QVBoxLayout(this);
    vtab2 = new QTabBar(this);
    vtab2->addTab("A Zones");
    vtab2->addTab("B Zones");
    layout->addWidget(vtab2);

    auto* top = new QHBoxLayout();
    GTZ = new grid::GridView(this);
    GTZ->setAsk(&context_.ask());
    // The zone grid belongs to neither slug, so the slug argument is a plain 0 here, while the
    // panel grids pass their own.
    GTZ->setChecker([this](const grid::CellEntry& e) { return state_.enter(TrackingGrid::Zones, 0, e); });
    top->addWidget(GTZ, 0, Qt::AlignTop);
    top->addStretch(1);
    auto* common = new QGridLayout();
    common->addWidget(new QLabel("Neutral Count", this), 0, 0);
    STNeutral = spinner(this, -40, 40);
    common->addWidget(STNeutral, 0, 1);
    common->addWidget(new QLabel("Player", this), 1, 0);
    spnSeat = spinner(this, 1, 7);
    common->addWidget(spnSeat, 1, 1);
    auto* cut = new QHBoxLayout();
    cut->addWidget(new QLabel("Cut", this));
    // The row reads "Cut [0] % [1] % when >= [2]". The third box is a signed threshold and not a
    // percentage, hence its range of -70 to 70 and no text after it, though it is stored through
    // setCutPercent() as well.
    const char* afters[3] = {"%", "% when >=", ""};
    for (int i = 0; i < 3; ++i) {
        STPerc[static_cast<std::size_t>(i)] = i == 2 ? spinner(this, -70, 70) : spinner(this, 0, 100);
        cut->addWidget(STPerc[static_cast<std::size_t>(i)]);
        if (*afters[i]) cut->addWidget(new QLabel(afters[i], this));
    }
    common->addLayout(cut, 2, 0, 1, 2);
    Combo1 = new QComboBox(this);
    for (const char* item : kStatsItems) Combo1->addItem(item);
    common->addWidget(Combo1, 3, 0, 1, 2);
    top->addLayout(common, 1);
    layout->addLayout(top);

    auto* slugs = new QHBoxLayout();
    for (int slug = 0; slug < 2; ++slug) slugs->addWidget(slugPanel(slug));
    layout->addLayout(slugs, 1);

    auto* buttons = new QHBoxLayout();
    auto* load = new QPushButton("&Load", this);
    auto* save = new QPushButton("&Save", this);
    auto* nrs = new QPushButton("&NRS", this);
    auto* help = new QPushButton("?", this);
    auto* ok = new QPushButton("OK", this);
    // Push buttons in a dialog react to Enter by default. Turning that off here and for the
    // strategy buttons leaves OK as the one Enter presses.
    for (QPushButton* b : {load, save, nrs, help}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    ApplyColourScheme(this, context_.theme, context_.settings.Settings);

    // The stats choice is put in the box just once, here; loadIt() does not touch it on a tab
    // switch.
    Combo1->setCurrentIndex(state_.statsDisplay());
    loading_ = false;
    loadIt();
    resize(1000, 640);

    // The state must switch first: that stores the edits of the set being left and makes zoneSet()
    // give the new one, which loadIt() then reads for every control.
    connect(vtab2, &QTabBar::currentChanged, this, [this](int set) {
        if (loading_) return;
        state_.switchZoneSet(set);
        loadIt();
    });
    // The neutral count shifts the thresholds of both slugs, so both sets of tables and both
    // titles are described again.
    connect(STNeutral, &QSpinBox::valueChanged, this, [this](int v) {
        if (loading_) return;
        state_.setNeutral(v);
        showTables(kPoorSlug);
        showTables(kRichSlug);
        showCaptions();
    });
    connect(spnSeat, &QSpinBox::valueChanged, this, [this](int v) {
        if (!loading_) state_.setSeat(v);
    });
    for (int i = 0; i < 3; ++i)
        connect(STPerc[static_cast<std::size_t>(i)], &QSpinBox::valueChanged, this, [this, i](int v) {
            if (!loading_) state_.setCutPercent(i, v);
        });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int i) {
        // A combo box reports -1 when it has no current item, which is no valid choice to store.
        if (!loading_ && i >= 0) state_.setStatsDisplay(i);
    });
    connect(load, &QPushButton::clicked, this, [this] { loadTables(); });
    connect(save, &QPushButton::clicked, this, [this] { saveTables(); });
    // The calculator lives on the stack and exec() blocks until it closes, so each opening starts
    // with empty boxes. It is handed the context but not the state, and cannot change the set-up.
    connect(nrs, &QPushButton::clicked, this, [this] {
        TrackingCalculatorWindow calculator(context_, this);
        calculator.exec();
    });
    connect(help, &QPushButton::clicked, this, [this] { context_.ask().showHelp(kHelpTrackingTopic); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Builds the group box for one slug and files its widgets in the member arrays under the slug's
// index, 0 for poor and 1 for rich. The constructor must call it for both before loadIt() runs,
// since the refresh methods use those pointers unchecked. The title given here lasts until
// showCaptions() replaces it.
QGroupBox* TrackingWindow::slugPanel(int slug) {
    const auto s = static_cast<std::size_t>(slug);
    auto* panel = new QGroupBox(slug == kPoorSlug ? "If Tracking Zone RC >= 0 (Poor slug) "
                                                  : "If Tracking Zone RC < 0 (Rich slug) ",
                                this);
    panels[s] = panel;
    auto* layout = new QVBoxLayout(panel);
    auto* modeRow = new QHBoxLayout();
    modes[s] = new QButtonGroup(panel);
    for (int m = 0; m < 3; ++m) {
        auto* option = new QRadioButton(kModeNames[m], panel);
        modes[s]->addButton(option, m);
        modeRow->addWidget(option);
    }
    layout->addLayout(modeRow);

    auto* tables = new QHBoxLayout();
    GPZ[s] = new grid::GridView(panel);
    GPZ[s]->setAsk(&context_.ask());
    GPZ[s]->setChecker([this, slug](const grid::CellEntry& e) { return state_.enter(TrackingGrid::PlayZone, slug, e); });
    tables->addWidget(GPZ[s], 1, Qt::AlignTop);
    // The bet table lies exactly where the count table does.
    auto* stack = new QStackedWidget(panel);
    // Both tables must stay direct children of the stack, because showSlug() finds the stack
    // through the count table's parent.
    GPRC[s] = new grid::GridView(stack);
    GPRC[s]->setAsk(&context_.ask());
    GPRC[s]->setChecker([this, slug](const grid::CellEntry& e) { return state_.enter(TrackingGrid::Count, slug, e); });
    GPBet[s] = new grid::GridView(stack);
    GPBet[s]->setAsk(&context_.ask());
    GPBet[s]->setChecker([this, slug](const grid::CellEntry& e) { return state_.enter(TrackingGrid::Bet, slug, e); });
    stack->addWidget(GPRC[s]);
    stack->addWidget(GPBet[s]);
    tables->addWidget(stack, 1);
    layout->addLayout(tables, 1);

    auto* spins = new QHBoxLayout();
    auto* rowsLabel = new QLabel("Rows", panel);
    // This is the widest limit; showSlug() narrows it to what the slug's mode allows.
    SpnRC[s] = spinner(panel, 1, kMostRows);
    auto* skipLabel = new QLabel(" Skip", panel);
    STSkip[s] = spinner(panel, 0, 10);
    // Kept together so that showSlug() can hide or show the spinners along with their labels.
    rowControls_[s] = {SpnRC[s], rowsLabel, STSkip[s], skipLabel};
    spins->addWidget(rowsLabel);
    spins->addWidget(SpnRC[s]);
    spins->addWidget(skipLabel);
    spins->addWidget(STSkip[s]);
    spins->addStretch(1);
    layout->addLayout(spins);

    // The strategy slot laid out under this slug's panel.
    auto* slot = new QGridLayout();
    auto* play = new QPushButton("Playing", panel);
    auto* bet = new QPushButton("Betting", panel);
    play->setAutoDefault(false);
    bet->setAutoDefault(false);
    SSPanel10[s] = new QLabel(panel);
    SSPanel11[s] = new QLabel(panel);
    for (QLabel* name : {SSPanel10[s], SSPanel11[s]}) {
        name->setFrameShape(QFrame::Panel);
        name->setFrameShadow(QFrame::Sunken);
        name->setStyleSheet("background-color: #00FF00; color: black;");
        name->setMinimumHeight(22);
    }
    slot->addWidget(play, 0, 0);
    slot->addWidget(SSPanel10[s], 0, 1);
    slot->addWidget(bet, 1, 0);
    slot->addWidget(SSPanel11[s], 1, 1);
    slot->setColumnStretch(1, 1);
    layout->addLayout(slot);

    // idClicked comes from user clicks and not from setChecked(), so showSlug() can tick the right
    // button without coming back here. A new mode changes which tables and spinners are shown,
    // hence the full refresh of the panel.
    connect(modes[s], &QButtonGroup::idClicked, this, [this, slug](int m) {
        if (loading_) return;
        state_.setMode(slug, static_cast<SlugMode>(m));
        showSlug(slug);
    });
    connect(SpnRC[s], &QSpinBox::valueChanged, this, [this, slug](int v) {
        if (loading_) return;
        state_.setRows(slug, v);
        showTables(kPoorSlug);
        showTables(kRichSlug);
    });
    connect(STSkip[s], &QSpinBox::valueChanged, this, [this, slug](int v) {
        if (loading_) return;
        state_.setSkip(slug, v);
        showTables(kPoorSlug);
        // The skip is part of the threshold in the title: neutral 2 with skip 1 reads ">= 3".
        showCaptions();
    });
    // The slug index doubles as the slot number; chooseBetting() adds 2 to reach the betting half
    // of the slots.
    connect(play, &QPushButton::clicked, this, [this, slug] { choosePlaying(slug); });
    connect(bet, &QPushButton::clicked, this, [this, slug] { chooseBetting(slug); });
    return panel;
}

// Refills the controls from the state after opening, a tab switch or a file load. The flag stays
// up throughout, since setValue() emits valueChanged and the handlers would write to the state and
// redraw tables in the middle of the refill. It ends by clearing the flag outright, so it must not
// be called from inside another guarded stretch.
void TrackingWindow::loadIt() {
    loading_ = true;
    vtab2->setCurrentIndex(state_.zoneSet());
    STNeutral->setValue(state_.neutral());
    for (int i = 0; i < 3; ++i) STPerc[static_cast<std::size_t>(i)]->setValue(state_.cutPercent(i));
    spnSeat->setValue(state_.seat());
    // The four strategy slots are two playing ones, then two betting ones: panel 0 shows slots 0
    // and 2, panel 1 shows slots 1 and 3.
    for (int slot = 0; slot < 2; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        SSPanel10[s]->setText(QString::fromStdString(state_.strategyName(slot)));
        SSPanel11[s]->setText(QString::fromStdString(state_.strategyName(slot + 2)));
    }
    GTZ->setDescription(state_.zonesGrid());
    // The height follows the rows just described, so this has to come after setDescription().
    GTZ->fitHeightToRows();
    GTZ->setFixedWidth(360);
    for (int slug = 0; slug < 2; ++slug) showSlug(slug);
    showCaptions();
    loading_ = false;
}

// Brings one panel in line with its slug's mode: slugLayout() decides which grids and spinners
// appear, and the values are then read from the state. A mode click calls it for one slug,
// loadIt() for both.
void TrackingWindow::showSlug(int slug) {
    const auto s = static_cast<std::size_t>(slug);
    // Restored at the end instead of cleared, because loadIt() calls this with the flag already up
    // and still has work to do afterwards.
    const bool was = loading_;
    loading_ = true;
    const SlugMode mode = state_.mode(slug);
    modes[s]->button(static_cast<int>(mode))->setChecked(true);
    const SlugLayout layout = slugLayout(mode);
    GPZ[s]->setDescription(state_.playZoneGrid(slug));
    GPZ[s]->fitHeightToRows();
    GPZ[s]->setVisible(layout.playZoneGrid);
    // The stack is hidden as a whole when the mode uses neither table; otherwise it would leave an
    // empty table standing.
    GPRC[s]->parentWidget()->setVisible(layout.countTable || layout.betTable);
    if (auto* stack = qobject_cast<QStackedWidget*>(GPRC[s]->parentWidget()))
        stack->setCurrentWidget(layout.betTable ? GPBet[s] : GPRC[s]);
    for (QWidget* w : rowControls_[s]) w->setVisible(layout.rowSpinners);
    // The limit goes first, or setValue() would cut the row count to the previous mode's maximum.
    // Lowering it can itself clamp the old value and emit valueChanged, which the raised flag
    // keeps from reaching setRows().
    SpnRC[s]->setMaximum(mostRows(mode));
    SpnRC[s]->setValue(state_.rows(slug));
    STSkip[s]->setValue(state_.skip(slug));
    showTables(slug);
    loading_ = was;
}

// Describes the count and bet tables alike, including the one hidden behind the other, so that
// switching the stack shows current figures.
void TrackingWindow::showTables(int slug) {
    const auto s = static_cast<std::size_t>(slug);
    GPRC[s]->setDescription(state_.countGrid(slug));
    GPBet[s]->setDescription(state_.betGrid(slug));
}

void TrackingWindow::showCaptions() {
    const ThresholdCaptions captions = state_.captions();
    panels[0]->setTitle(QString::fromStdString(captions.poor));
    panels[1]->setTitle(QString::fromStdString(captions.rich));
}

// The outcome's message is shown whether or not the save worked; loadTables() differs in speaking
// up just for a failure or a cancel, since a successful load shows itself in the refilled
// controls.
void TrackingWindow::saveTables() {
    const QString chosen = pickTablesFile(this, true, QString::fromStdString(context_.folders.data.string()));
    if (chosen.isEmpty()) {
        context_.ask().message("Canceled");
        return;
    }
    const TablesOutcome out =
        saveTrackingTables(state_, tablesBuffer_, tablesFilePath(chosen.toStdString()));
    context_.ask().message(out.message);
}

void TrackingWindow::loadTables() {
    const QString chosen = pickTablesFile(this, false, QString::fromStdString(context_.folders.data.string()));
    if (chosen.isEmpty()) {
        context_.ask().message("Canceled");
        return;
    }
    const TablesOutcome out = loadTrackingTables(state_, tablesBuffer_, tablesFilePath(chosen.toStdString()));
    // On failure the controls are left as they are and loadIt() is not run.
    if (!out.done) {
        context_.ask().message(out.message);
        return;
    }
    loadIt();
}

// Offers the slot's present strategy number to the strategy window. If nothing was taken, the slot
// and its label stay unchanged; otherwise the state is set first and the label reads the name back
// from it.
void TrackingWindow::choosePlaying(int slot) {
    const TrackingStrategyWindows::Picked picked =
        strategies_.choosePlayingStrategy(state_.setup().StStrategyNumbers[static_cast<std::size_t>(slot)]);
    if (!picked.taken) return;
    state_.setStrategy(slot, picked.number, picked.name);
    SSPanel10[static_cast<std::size_t>(slot)]->setText(QString::fromStdString(state_.strategyName(slot)));
}

void TrackingWindow::chooseBetting(int slot) {
    // Betting strategies sit two places after the playing ones: for the rich slug, 1 + 2 gives
    // slot 3.
    const TrackingStrategyWindows::Picked picked =
        strategies_.attachBettingStrategy(state_.setup().StStrategyNumbers[static_cast<std::size_t>(slot + 2)]);
    if (!picked.taken) return;
    state_.setStrategy(slot + 2, picked.number, picked.name);
    SSPanel11[static_cast<std::size_t>(slot)]->setText(QString::fromStdString(state_.strategyName(slot + 2)));
}

// accept(), reject(), Escape and the close box all end here, which makes it the one place to
// store. The flag keeps a second call from storing again, and storing comes before QDialog::done()
// so that whoever waits on exec() or finished() finds the record up to date.
void TrackingWindow::done(int result) {
    // There is no cancel: every way out keeps the edits.
    if (!stored_) {
        stored_ = true;
        state_.saveStuff();
    }
    QDialog::done(result);
}

// ---------------------------------------------------------------- the calculator

TrackingCalculatorWindow::TrackingCalculatorWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName("frmNRS2");
    setWindowTitle("NRS Calculate");
    setModal(true);
    setProperty("helpContext", kHelpCalculatorTopic);
    auto* layout = new QVBoxLayout(this);

    auto* situation = new QGroupBox("Situation", this);
    auto* situationRows = new QVBoxLayout(situation);
    optP = new QButtonGroup(this);
    const char* situations[3] = {"Cut poor slug out", "Cut rich slug to middle", "Cut rich slug to top"};
    // No button starts out checked, so the situation stays None until the user clicks one.
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(situations[i], situation);
        optP->addButton(option, i);
        situationRows->addWidget(option);
    }
    layout->addWidget(situation);

    auto* inputs = new QGroupBox("Input fields", this);
    auto* inputRows = new QGridLayout(inputs);
    // In the order they stand: d, k, q, b (NRSText 2, 0, 1, 3).
    const int order[4] = {2, 0, 1, 3};
    // Labels are indexed by box number and not by screen row: row 0 takes order[0] = 2, so it
    // shows "Shoe size (d)" and fills NRSText[2].
    const char* labels[4] = {"Track Zone size (k)", "Play Zone size (q)", "Shoe size (d)", "Slug outside the PZ (b)"};
    for (int row = 0; row < 4; ++row) {
        const int i = order[row];
        auto* label = new QLabel(labels[i], inputs);
        auto* box = new QLineEdit(inputs);
        NRSText[static_cast<std::size_t>(i)] = box;
        rows_[static_cast<std::size_t>(i)] = {label, box};
        inputRows->addWidget(label, row, 0);
        inputRows->addWidget(box, row, 1);
    }
    layout->addWidget(inputs);

    auto* results = new QGroupBox("Results", this);
    auto* resultRows = new QGridLayout(results);
    const char* names[3] = {"Pseudo-Decks (n)", "Multiplier (r)", "Adjustment (f)"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(names[i], results);
        auto* value = new QLabel(results);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(90);
        SSPanel1[static_cast<std::size_t>(i)] = value;
        resultRows->addWidget(label, i, 0);
        resultRows->addWidget(value, i, 1);
        // The adjustment is the one result that choose() may hide, so its label and value are
        // remembered.
        if (i == 2) adjustment_ = {label, value};
    }
    layout->addWidget(results);
    layout->addWidget(new QLabel("All fields in cards or decks", this));

    auto* buttons = new QHBoxLayout();
    auto* calc = new QPushButton("&Calculate", this);
    auto* help = new QPushButton("?", this);
    auto* exit = new QPushButton("E&xit", this);
    for (QPushButton* b : {calc, help, exit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    ApplyColourScheme(this, context_.theme, context_.settings.Settings);

    // Button ids start at 0 and the cast adds 1: "Cut rich slug to middle" has id 1 and becomes
    // situation 2.
    connect(optP, &QButtonGroup::idClicked, this, [this](int i) { choose(static_cast<NrsSituation>(i + 1)); });
    connect(calc, &QPushButton::clicked, this, [this] { calculate(); });
    connect(help, &QPushButton::clicked, this, [this] { context_.ask().showHelp(kHelpCalculatorTopic); });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

// The previous layout is passed in along with the new situation, so the result may build on it.
// Boxes q and d stay visible in every situation. Hiding a row leaves its text alone, so a value
// typed earlier is back when the row returns.
void TrackingCalculatorWindow::choose(NrsSituation situation) {
    situation_ = situation;
    layout_ = nrsLayout(situation, layout_);
    for (QWidget* w : rows_[3]) w->setVisible(layout_.slugOutside);
    for (QWidget* w : rows_[0]) w->setVisible(layout_.trackZone);
    for (QWidget* w : adjustment_) w->setVisible(layout_.adjustment);
}

// Checks the raw texts against the current layout first; if something is missing, the message
// names it and the earlier results stay on show. The texts go in box order: k, q, d, b.
void TrackingCalculatorWindow::calculate() {
    const std::string missing =
        nrsMissing(layout_,
                   {NRSText[0]->text().toStdString(), NRSText[1]->text().toStdString(),
                    NRSText[2]->text().toStdString(), NRSText[3]->text().toStdString()});
    if (!missing.empty()) {
        context_.ask().message(missing);
        return;
    }
    NrsInputs in;
    in.k = nrsInput(NRSText[0]->text().toStdString());
    in.q = nrsInput(NRSText[1]->text().toStdString());
    in.d = nrsInput(NRSText[2]->text().toStdString());
    in.b = nrsInput(NRSText[3]->text().toStdString());
    // With d = 312, k = 52, q = 156, b = 26 and the rich slug cut to the middle, the labels read
    // 247.765, -0.882 and 0.800. A hidden box is still read and a hidden result still written; the
    // situation goes along to the calculation.
    const NrsResults r = nrsCalculate(in, situation_);
    SSPanel1[0]->setText(QString::fromStdString(nrsShown(r.n)));
    SSPanel1[1]->setText(QString::fromStdString(nrsShown(r.r)));
    SSPanel1[2]->setText(QString::fromStdString(nrsShown(r.f)));
}

}  // namespace zb::shuffle
