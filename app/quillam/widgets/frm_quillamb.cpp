// The batch viewer window (frm_quillamb.h).
#include "app/quillam/widgets/frm_quillamb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <chrono>

#include "app/context/app_context.h"
#include "app/context/report_service.h"
#include "app/quillam/viewer/viewer_comparison.h"
#include "app/quillam/viewer/viewer_openers.h"
#include "app/quillam/widgets/frm_vsk3.h"
#include "app/quillam/widgets/pnl_bets.h"
#include "app/quillam/widgets/viewer_cells_access.h"
#include "app/quillam/widgets/viewer_chart_it.h"
#include "app/quillam/widgets/viewer_dialogs.h"
#include "app/quillam/widgets/viewer_toolbar_host.h"
#include "app/quillam/widgets/viewer_widget_area.h"
#include "app/quillam/viewer/quillam_reports.h"
#include "common/ask/ask_user.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/grid/qt/grid_view.h"
#include "common/report/qt/report_date.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/sim_assistant.h"

namespace zb::quillam {

// Steady-clock time runs on when the wall clock is set back or forward, so waits measured by it
// are not upset. Its epoch is arbitrary: only the difference between two readings has a meaning.
class frmQuillamb::Clock : public ViewerClock {
public:
    std::int64_t nowMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

// Adapter that lets the controller and the analysis link show messages without knowing about
// widgets. It holds only a reference, so the AskUser given must outlive it.
class frmQuillamb::Messages : public ViewerMessages {
public:
    explicit Messages(AskUser& ask) : ask_(ask) {}
    void showMessage(const std::string& text) override { ask_.message(text); }

private:
    AskUser& ask_;
};

namespace {

// The controller's Timer2 and Timer3 are no Qt timers. The window asks for due ones at this
// interval, so one may run up to about 50 ms after its time, or later if the event loop is busy.
constexpr int kTimerPollMs = 50;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// Builds the state's helpers, then the controls, then opens the archive and shows the state. The
// order matters: helpers take references to earlier ones, the controls are tied to fields of
// state_, and controller_->open() comes once the controls and the widget area exist, since its
// work may call back into them.
frmQuillamb::frmQuillamb(AppContext& ctx, const ViewerOpening& opening, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    tellTypedCorrections(*this, ctx.ask());
    setObjectName("frmQuillamb");
    setWindowTitle(kViewerDesignCaption);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);
    clock_ = std::make_unique<Clock>();
    messages_ = std::make_unique<Messages>(ctx.ask());
    link_ = std::make_unique<ViewerAnalysisLink>(state_, *messages_, ctx.folders.data);
    // The archive lists write their dates as the user's locale does.
    link_->analysis().values().DateForm = QLocale().dateFormat(QLocale::ShortFormat).toStdString();
    controller_ = std::make_unique<ViewerController>(state_, *link_, *clock_, *messages_);
    widgetCells_ = std::make_unique<ViewerSettings>(ViewerCellsAccess::record(ctx.settings));
    widgetLink_ = std::make_unique<ViewerWidgetLink>(state_, *link_);
    widgets_ = std::make_unique<ViewerWidgets>(state_, *widgetCells_, *widgetLink_);
    // The link can ask for a widget layout before the widget area has been built. Such a request
    // is dropped, and the constructor calls DoWidgetSetup() itself after the opening.
    link_->onWidgetSetup = [this] {
        if (widgetArea_ != nullptr) DoWidgetSetup();
    };
    link_->onWidgets = [this] {
        // Inside a series of calculations the widgets wait for its end.
        if (widgets_->ChartBusy || widgets_->SkipWidgets) return;
        widgets_->DoWidgets();
        refresh();
    };
    // A simulation held in memory is handed to the link here, ahead of controller_->open().
    if (opening.fromResults) link_->useSimulation(opening.results, opening.simName);
    // A reference, not a copy: checkBox() and comboBox() keep the addresses of the controls passed
    // to them through it.
    ViewerControls& c = state_.lib;

    // --- the panels of choices
    auto* rules = new QGroupBox("Rules", this);
    auto* rulesLayout = new QGridLayout(rules);
    rulesLayout->addWidget(new QLabel("Rules"), 0, 0);
    rulesLayout->addWidget(comboBox(c.Combo1, rules), 0, 1, 1, 2);
    rulesLayout->addWidget(new QLabel("Decks"), 1, 0);
    rulesLayout->addWidget(comboBox(c.optDecks, rules), 1, 1, 1, 2);
    rulesLayout->addWidget(new QLabel("Players"), 2, 0);
    rulesLayout->addWidget(comboBox(c.cmbHU, rules), 2, 1, 1, 2);
    rulesLayout->addWidget(new QLabel("Decks"), 3, 0);
    rulesLayout->addWidget(new QLabel("Cards"), 3, 1);
    rulesLayout->addWidget(new QLabel("Percent"), 3, 2);
    auto* decksCell = new QWidget(rules);
    auto* decksRow = new QHBoxLayout(decksCell);
    decksRow->setContentsMargins(0, 0, 0, 0);
    // This label shows the value in the stepper's place, with the caption refresh() takes from the
    // state. Its minimum width is measured on a long sample text so that the arrows beside it do
    // not shift as the caption changes.
    XPx_ = new QLabel(decksCell);
    XPx_->setObjectName("XPx");
    XPx_->setMinimumWidth(XPx_->fontMetrics().horizontalAdvance("88.88/8") + 4);
    decksRow->addWidget(XPx_);
    decksRow->addWidget(spinner(kDecksStepper, decksCell));
    XP[kDecksStepper]->setFixedWidth(18);  // its arrows only
    rulesLayout->addWidget(decksCell, 4, 0);
    rulesLayout->addWidget(spinner(kCutOff, rules), 4, 1);
    // The penetration needs one decimal, while spinner() makes whole-number boxes, so it has a box
    // of its own. refresh() fills it apart from the loop over XP, and its changes still go through
    // setXP() like the others.
    percent_ = new TypedDoubleSpinBox(rules);
    percent_->setObjectName("XP13");
    percent_->setDecimals(1);
    connect(percent_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (showing_) return;
        controller_->setXP(kPenetration, v);
        afterChange();
    });
    rulesLayout->addWidget(percent_, 4, 2);
    rulesLayout->addWidget(checkBox(c.OptRounds, rules), 5, 0, 1, 2);
    rulesLayout->addWidget(spinner(kRoundsSpinner, rules), 5, 2);

    // The seat of the simulation in memory, in the place of the rules.
    players_ = new QGroupBox("Players", this);
    auto* playersLayout = new QHBoxLayout(players_);
    XPPlayer_ = new TypedSpinBox(players_);
    XPPlayer_->setObjectName("XPPlayer");
    playersLayout->addWidget(new QLabel("Player"));
    playersLayout->addWidget(XPPlayer_);
    // The seat has no XP number, so setXP() is not used. The value goes into the state first, and
    // XPPlayer_Change() runs only if it differs from the one held and the control takes it.
    connect(XPPlayer_, &QSpinBox::valueChanged, this, [this](int v) {
        if (showing_) return;
        SpinnerControl& seat = state_.lib.XPPlayer;
        if (seat.value == v || !seat.setValue(v)) return;
        controller_->XPPlayer_Change();
        afterChange();
    });

    auto* betting = new QGroupBox("Betting", this);
    auto* bettingLayout = new QGridLayout(betting);
    bettingLayout->addWidget(new QLabel("Rounds/Hour"), 0, 0);
    bettingLayout->addWidget(spinner(kRoundsPerHour, betting), 0, 1);
    bettingLayout->addWidget(new QLabel("Spread"), 1, 0);
    bettingLayout->addWidget(spinner(kSpread, betting), 1, 1);
    backcounting_ = new QLabel(betting);
    bettingLayout->addWidget(backcounting_, 2, 0);
    bettingLayout->addWidget(spinner(kEntryCount, betting), 2, 1);
    bettingLayout->addWidget(checkBox(c.optEst, betting), 3, 0, 1, 2);
    bettingLayout->addWidget(checkBox(c.optBC, betting), 4, 0);
    bettingLayout->addWidget(checkBox(c.Opt2, betting), 4, 1);
    bettingLayout->addWidget(checkBox(c.optHalf, betting), 5, 0, 1, 2);

    auto* simplify = new QGroupBox("Simplify", this);
    auto* simplifyLayout = new QGridLayout(simplify);
    auto* simplifyChoice = comboBox(state_.cmbSimplify, simplify);
    simplifyChoice->setObjectName("cmbSimplify");
    simplifyLayout->addWidget(simplifyChoice, 0, 0, 1, 2);
    simplifyLayout->addWidget(new QLabel("Min. Chip Size"), 1, 0);
    simplifyLayout->addWidget(spinner(kChipSize, simplify), 1, 1);
    simplifyLayout->addWidget(new QLabel("Minimum Bet ($)"), 2, 0);
    simplifyLayout->addWidget(spinner(kMinimumBet, simplify), 2, 1);
    simplifyLayout->addWidget(checkBox(c.OptAuto0, simplify), 3, 0, 1, 2);
    simplifyLayout->addWidget(checkBox(c.optFreeze, simplify), 4, 0, 1, 2);

    auto* bankroll = new QGroupBox("Bankroll/Risk", this);
    auto* bankrollLayout = new QGridLayout(bankroll);
    bankrollLayout->addWidget(new QLabel("Bankroll ($)"), 0, 0);
    txtBankroll_ = new QLineEdit(bankroll);
    txtBankroll_->setObjectName("txtBankroll");
    bankrollLayout->addWidget(txtBankroll_, 0, 1);
    // textEdited comes from the user's typing only, not from setText(), so this handler needs no
    // showing_ test when refresh() fills the box. The text is stored before the controller is
    // told, as the call itself does not carry it.
    connect(txtBankroll_, &QLineEdit::textEdited, this, [this](const QString& text) {
        state_.lib.txtBankroll = text.toStdString();
        controller_->txtBankroll_KeyUp(0);
    });
    // Comes on Enter as well as on leaving the box. The redraw waits for this moment instead of
    // following each key.
    connect(txtBankroll_, &QLineEdit::editingFinished, this, [this] {
        controller_->txtBankroll_LostFocus();
        refresh();
    });
    bankrollLayout->addWidget(new QLabel("Trip Bankroll"), 1, 0);
    txtbankroll2_ = new QLineEdit(bankroll);
    txtbankroll2_->setObjectName("txtbankroll2");
    bankrollLayout->addWidget(txtbankroll2_, 1, 1);
    connect(txtbankroll2_, &QLineEdit::textEdited, this, [this](const QString& text) {
        state_.txtbankroll2 = text.toStdString();
        controller_->txtbankroll2_Change();
    });
    connect(txtbankroll2_, &QLineEdit::editingFinished, this, [this] {
        controller_->txtbankroll2_LostFocus();
        refresh();
    });
    bankrollLayout->addWidget(new QLabel("Hours:"), 2, 0);
    WidHands_ = new QLineEdit(bankroll);
    WidHands_->setObjectName("WidHands");
    bankrollLayout->addWidget(WidHands_, 2, 1);
    connect(WidHands_, &QLineEdit::textEdited, this, [this](const QString& text) {
        state_.WidHands = text.toStdString();
        controller_->WidHands_Change();
    });
    bankrollLayout->addWidget(new QLabel("Risk of Ruin"), 3, 0);
    bankrollLayout->addWidget(new QLabel("Kelly Factor"), 3, 1);
    // Makes one cell of a text label and a spinner cut down to its arrows, and hands the label
    // back through `caption`. The spinner must be made before its width is set, because spinner()
    // is what fills XP[k].
    auto riskCell = [&](QLabel*& caption, int k, const char* name) {
        auto* cell = new QWidget(bankroll);
        auto* row = new QHBoxLayout(cell);
        row->setContentsMargins(0, 0, 0, 0);
        caption = new QLabel(cell);
        caption->setObjectName(name);
        caption->setStyleSheet("background: white");
        row->addWidget(caption, 1);
        row->addWidget(spinner(k, cell));
        XP[static_cast<std::size_t>(k)]->setFixedWidth(18);
        return cell;
    };
    bankrollLayout->addWidget(riskCell(txtRisk_, kRiskSpinner, "txtRisk"), 4, 0);
    // A QLabel has no click signal, so presses on the two captions are caught in eventFilter().
    txtRisk_->installEventFilter(this);
    bankrollLayout->addWidget(riskCell(txtKelly_, kKellySpinner, "txtKelly"), 4, 1);
    txtKelly_->installEventFilter(this);

    rules_ = rules;
    auto* choices = new QHBoxLayout;
    for (QGroupBox* box : {players_, rules, betting, simplify, bankroll})
        choices->addWidget(box);

    // --- the grids: the count grid and its custom bets side by side, the results below
    GA = new grid::GridView(this);
    GA->setObjectName("GA");
    GCB = new grid::GridView(this);
    GCB->setObjectName("GCB");
    GB = new grid::GridView(this);
    GB->setObjectName("GB");
    // The typed text goes into the state, the controller applies it, and the cell then accepts
    // what the state holds, which may differ from what was typed. The refresh is put off to the
    // next turn of the event loop because it replaces this grid's whole description, which must
    // not happen while the entry is still being checked.
    GCB->setChecker([this](const grid::CellEntry& entry) {
        state_.lib.GCB.setText(entry.row, entry.col, entry.text);
        state_.gcbRow = entry.row;
        controller_->ApplyCustomBets(entry.row, entry.col);
        QTimer::singleShot(0, this, [this] { refresh(); });
        return grid::EntryCheck::accept(state_.lib.GCB.text(entry.row, entry.col));
    });
    GCB->installEventFilter(this);
    // The row is recorded first: FillCustomBetsDown() is given no row and the state is where the
    // clicked one is kept.
    connect(GCB, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        state_.gcbRow = index.row();
        controller_->FillCustomBetsDown();
        refresh();
    });
    // The two grids show the same rows side by side, so each follows the other's scrolling. The
    // comparison ends the echo: when GA moves to row 12 it sets GCB to 12, whose own signal then
    // finds both at 12 and does nothing.
    connect(GA->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (GCB->topRow() != GA->topRow()) GCB->setTopRow(GA->topRow());
    });
    connect(GCB->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (GA->topRow() != GCB->topRow()) GA->setTopRow(GCB->topRow());
    });
    auto* counts = new QHBoxLayout;
    counts->addWidget(GA, 4);
    counts->addWidget(GCB, 1);
    widgetArea_ = new ViewerWidgetArea(state_, *controller_, *widgets_, this);
    widgetArea_->onZoom = [this](int chartButton) { ChartIt(chartButton); };
    // The widget panels have fixed sizes: they scroll in their own area so
    // that no choice of them makes the window taller than its screen.
    widgetScroll_ = new QScrollArea(this);
    widgetScroll_->setObjectName("WidgetScroll");
    widgetScroll_->setFrameShape(QFrame::NoFrame);
    widgetScroll_->setWidgetResizable(true);
    widgetScroll_->setWidget(widgetArea_);
    counts->addWidget(widgetScroll_, 3);
    // When the chart window's work is over, the widgets are laid out again and the figures
    // recalculated before the settings update is sent.
    chartIt_ = std::make_unique<ViewerChartIt>(ctx, this, state_, *widgetCells_, *widgets_, *widgetLink_, *link_);
    chartIt_->onAfter = [this] {
        DoWidgetSetup();
        link_->docalc();
        ctx_.settings.update({});
    };
    openedArchive_ = opening.archiveNumber;
    // A name already in the analysis values is kept; the opening's name only fills an empty one.
    if (link_->analysis().values().SimName.empty()) link_->analysis().values().SimName = opening.simName;

    // Below the tool bar, the choices, the grids and the summary scroll as
    // one on a screen too small for them, so the summary stays reachable.
    auto* outer = new QVBoxLayout(this);
    toolbar_ = new ViewerToolbarHost(ctx, *this, *link_);
    outer->addWidget(toolbar_->CBar);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("ViewerScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(choices);
    layout->addLayout(counts, 1);
    layout->addWidget(GB);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // Belongs to no layout: refresh() stretches it over the window and raises it. The filled
    // background hides the controls beneath it.
    pnlwait_ = new QLabel("Please Wait", this);
    pnlwait_->setObjectName("pnlwait");
    pnlwait_->setAlignment(Qt::AlignCenter);
    pnlwait_->setAutoFillBackground(true);

    ApplyColourScheme(this, ctx.theme, ctx.settings.Settings);
    resize(1500, 900);

    // The opening on the settings cells, then the state shown.
    ViewerSettings cells(ViewerCellsAccess::record(ctx.settings));
    // The opening fills the state, the widget layout is made from it, and the refresh() further
    // down shows it. Shown earlier, the controls would carry the values from before the opening.
    controller_->open(opening, cells);
    DoWidgetSetup();
    timers_.setInterval(kTimerPollMs);
    // The grids are not rebuilt at every tick. Only the tick after which neither timer is left
    // running redraws: if Timer2 was on and running it turned it off, there is one refresh, while
    // a timer that is still on puts it off to a later tick.
    connect(&timers_, &QTimer::timeout, this, [this] {
        const bool pending = controller_->Timer2().enabled() || controller_->Timer3().enabled();
        controller_->runDueTimers();
        if (pending && !controller_->Timer2().enabled() && !controller_->Timer3().enabled()) refresh();
    });
    timers_.start();
    refresh();

    // The bet report's panel, hidden until its tool opens it.
    pnlBets_ = new pnlBets(ctx.theme, ctx.settings.Settings, this);
    pnlBets_->hide();
    // Hooked up only now because DoGOP() uses pnlBets_, which does not exist before this point.
    link_->onBetReport = [this] { DoGOP(); };
    connect(pnlBets_, &pnlBets::rulesChosen, this, [this](int index) {
        controller_->setListIndex(state_.OptRules3, index);
        refresh();
    });
    connect(pnlBets_, &pnlBets::decksChosen, this, [this](int index) {
        controller_->setListIndex(state_.OptDecks3, index);
        refresh();
    });
    connect(pnlBets_, &pnlBets::backRequested, this, [this] { betReportBack(); });
    connect(pnlBets_, &pnlBets::printRequested, this, [this] { betReportPrint(); });
    connect(pnlBets_, &pnlBets::helpRequested, this, [this](int topic) { ctx_.ask().showHelp(topic); });
}

// Defaulted here and not in the class, since Clock and Messages are complete types only in this
// file and a unique_ptr needs the complete type to delete its object.
frmQuillamb::~frmQuillamb() = default;

// --- the bet report

void frmQuillamb::showBetReport() {
    // The bet report is not offered for a simulation in memory; the user gets a message and
    // nothing changes.
    if (state_.ViewerFromResults) {
        messages_->showMessage(bets::kNotFromResults);
        return;
    }
    bets::ShowBetReport(*controller_, betReport_, [this] {
        AssistantGreet(ctx_.assistant, bets::kBetReportGreeting);
        DoGOP();
    });
    refresh();
}

// Builds the report and shows it over the whole window. It does nothing while table refreshes are
// held back or the report is not open, so calls from the link at other times are harmless. The
// panel and its choices come up before the sweep, so the user sees them while the calculation
// runs.
void frmQuillamb::DoGOP() {
    if (!betReport_.TableRefreshEnabled || !betReport_.shown) return;
    setProperty("helpContext", bets::kBetReportHelpContext);
    pnlBets_->setGeometry(rect());
    pnlBets_->showChoices(state_);
    pnlBets_->raise();
    pnlBets_->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bets::ViewerSweep sweep(*link_);
    bets::BetReportChoices choices;
    choices.backCounting = state_.OptBC3.checked;
    // The grid is kept in betReport_ because betReportPrint() draws from it and does not calculate
    // again.
    betReport_.GOP = bets::DoGOP(state_.lib, choices, sweep);
    ++betReport_.builds;
    QApplication::restoreOverrideCursor();
    pnlBets_->showReport(betReport_.GOP);
}

// The table window is made at the first use and kept for later ones. The series runs through the
// viewer's own controller and link, so the viewer is redrawn even if the run did not finish; in
// that case no table is shown.
void frmQuillamb::showComparison() {
    if (frmVSK3_ == nullptr) frmVSK3_ = new frmVSK3(ctx_.theme, ctx_.settings.Settings, this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ViewerComparison series(*controller_, *link_, *messages_);
    const comparison::SeriesRun run = series.run(comparison_, comparisonTable_);
    QApplication::restoreOverrideCursor();
    refresh();
    if (!run.finished) return;
    frmVSK3_->showTable(comparisonTable_, state_.lib.Combo1.text());
    // Modality has to be set before show(), as Qt does not apply it to a visible window. show()
    // returns at once, unlike exec().
    frmVSK3_->setModal(true);
    frmVSK3_->show();
    frmVSK3_->raise();
}

// Exports through the viewer's own controller and link, hence the refresh at the end. An empty
// `folder` means "book" within the data folder.
exporting::ExportRun frmQuillamb::DoLots(int nodeNumber, std::filesystem::path folder) {
    if (folder.empty()) folder = ctx_.folders.data / "book";
    exporting::ViewerExport viewer(*controller_, *link_);
    const exporting::BatchContents contents = viewer.contents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const exporting::ExportRun run = exporting::DoLots(viewer, contents, folder, nodeNumber);
    QApplication::restoreOverrideCursor();
    refresh();
    return run;
}

void frmQuillamb::betReportBack() {
    // Cleared first: if the reading or calculation below calls DoGOP() through the link, it
    // returns at once and the report does not come up again.
    betReport_.shown = false;
    pnlBets_->hide();
    setProperty("helpContext", QVariant());  // the viewer's own help again
    link_->DoRead();
    link_->docalc();
    refresh();
}

void frmQuillamb::betReportPrint() {
    ReportJob job;
    job.kind = bets::kBetReportKind;
    job.preview = true;
    quillam::QuillamTableReport report;
    report.archiveName = link_->analysis().values().SimName;
    report.dateText = report::reportDateText();
    report.decks = state_.OptDecks3.text();
    report.figure = state_.OptRules3.text();
    // The lambda takes copies of the texts and of the grid, so a drawing made later does not
    // depend on the window or on a report built since.
    job.draw = [report, grid = betReport_.GOP](report::ReportDocument& doc) {
        quillam::PrintQuillamBetReport(doc, report, grid);
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ctx_.reports().requestReport(this, job);
    QApplication::restoreOverrideCursor();
}

// `k` is at once the index in XP, the number the controller knows the spinner by and the end of
// the object name. It must lie within XP, as the index is not checked, and a second call with the
// same number would replace the first box there.
QSpinBox* frmQuillamb::spinner(int k, QWidget* parent) {
    auto* box = new TypedSpinBox(parent);
    box->setObjectName(QString("XP%1").arg(k));
    XP[static_cast<std::size_t>(k)] = box;
    box->setKeyboardTracking(false);  // a typed value counts once, when it is complete
    connect(box, &QSpinBox::valueChanged, this, [this, k](int v) {
        if (showing_) return;
        controller_->setXP(k, v);
        afterChange();
    });
    return box;
}

// Ties a box to its control in both directions: the handler sends the user's change to the
// controller, and the pair in checks_ lets refresh() copy the state back. The control's address is
// kept, so it must not move while the window lives. The caption is read only here; a later change
// of it would not show.
QCheckBox* frmQuillamb::checkBox(CheckControl& control, QWidget* parent) {
    auto* box = new QCheckBox(qs(control.caption), parent);
    checks_.emplace_back(box, &control);
    connect(box, &QCheckBox::toggled, this, [this, &control](bool on) {
        if (showing_) return;
        controller_->setCheck(control, on);
        afterChange();
    });
    return box;
}

// The box starts empty; refresh() fills it from the control's entries. As with the check boxes,
// the control's address is kept.
QComboBox* frmQuillamb::comboBox(ComboControl& list, QWidget* parent) {
    auto* box = new QComboBox(parent);
    combos_.emplace_back(box, &list);
    connect(box, &QComboBox::currentIndexChanged, this, [this, &list](int index) {
        if (showing_) return;
        controller_->setListIndex(list, index);
        afterChange();
    });
    return box;
}

// One choice can change other controls' values, ranges and visibility, so the whole state is shown
// again and not just the control touched.
void frmQuillamb::afterChange() {
    refresh();
}

bool frmQuillamb::eventFilter(QObject* watched, QEvent* event) {
    // The risk and Kelly captions change through their spinners only.
    if ((watched == txtRisk_ || watched == txtKelly_) && event->type() == QEvent::MouseButtonPress) {
        if (watched == txtRisk_)
            controller_->txtRisk_Click();
        else
            controller_->txtKelly_Click();
        // The press ends here and is not passed on to the label.
        return true;
    }
    if (watched == GCB && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The main Return key and the keypad's Enter become one code; other keys keep their Qt
        // code.
        int code = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? kKeyEnter : key->key();
        // Without a current cell the row recorded last stays in force.
        if (GCB->currentIndex().isValid()) state_.gcbRow = GCB->currentIndex().row();
        controller_->GCB_KeyUp(code);
        if (code == kKeyEnter) refresh();
    }
    return QDialog::eventFilter(watched, event);
}

// Enter finishes what was typed in a box and nothing else: the viewer has no
// default button, so no button of a widget is pressed by it (a dialog would
// press the first button of its focus chain). A focused button still takes it.
void frmQuillamb::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With no focus widget the cast gives null, so Enter is swallowed then too. Other keys reach
    // QDialog, where Escape closes the window by way of done().
    if (enter && !qobject_cast<QAbstractButton*>(focusWidget())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Copies the state into the controls, never the other way. While showing_ is set the controls'
// handlers return at once, so values set here are not taken for the user's, and a nested refresh()
// does nothing. The flag is cleared on the last line: a return added in between would leave the
// controls dead.
void frmQuillamb::refresh() {
    if (showing_) return;
    showing_ = true;
    const ViewerControls& c = state_.lib;
    setWindowTitle(qs(c.caption.empty() ? kViewerDesignCaption : c.caption));
    for (std::size_t k = 0; k < XP.size(); ++k) {
        QSpinBox* box = XP[k];
        // Numbers for which spinner() made no box are passed over.
        if (box == nullptr) continue;
        const SpinnerControl& s = c.XP[k];
        // The range goes before the value because a spin box forces its value into the current
        // range. With Qt's default of 0 to 99, a value of 200 set first would end as 99. The casts
        // cut off fractions.
        box->setRange(static_cast<int>(s.minimum), static_cast<int>(s.maximum));
        box->setSingleStep(static_cast<int>(s.step));
        box->setValue(static_cast<int>(s.value));
        box->setVisible(s.visible);
    }
    const SpinnerControl& pen = c.XP[kPenetration];
    percent_->setRange(pen.minimum, pen.maximum);
    percent_->setSingleStep(pen.step);
    percent_->setValue(pen.value);
    percent_->setVisible(pen.visible);
    XPPlayer_->setRange(static_cast<int>(c.XPPlayer.minimum), static_cast<int>(c.XPPlayer.maximum));
    XPPlayer_->setValue(static_cast<int>(c.XPPlayer.value));
    players_->setVisible(c.SSPanel2_9.visible);
    rules_->setVisible(!c.seatPanelInDeckPlace);
    XPx_->setText(qs(c.XPx.caption));
    XPx_->setVisible(c.XPx.visible);
    txtRisk_->setText(qs(state_.txtRisk));
    txtKelly_->setText(qs(state_.txtKelly));
    backcounting_->setText(qs(c.Panel3D5_22.caption));
    // A box being typed in keeps its text; writing to it would move the cursor and could replace a
    // half-typed number.
    if (!txtBankroll_->hasFocus()) txtBankroll_->setText(qs(c.txtBankroll));
    if (!txtbankroll2_->hasFocus()) txtbankroll2_->setText(qs(state_.txtbankroll2));
    if (!WidHands_->hasFocus()) WidHands_->setText(qs(state_.WidHands));
    for (auto& [box, control] : checks_) {
        box->setChecked(control->checked);
        box->setVisible(control->visible);
    }
    for (auto& [box, list] : combos_) {
        // Clearing and refilling makes the box report index changes of its own. Only showing_
        // keeps these from overwriting the index that is read after the loop.
        box->clear();
        for (const auto& entry : list->entries)
            box->addItem(qs(entry));
        box->setCurrentIndex(list->index);
    }
    // The standard-error column of the count grid is kept but not shown, and
    // the results grid's columns the user hid are 0 wide.
    grid::GridDescription counts = c.GA;
    // Done on a copy, so the grid in the state keeps its real column width.
    if (counts.cols() > 3) counts.setColWidth(3, 0);
    GA->setDescription(std::move(counts));
    grid::GridDescription results = c.GB;
    ViewerSettings cells(ViewerCellsAccess::record(ctx_.settings));
    // Column 0 is not tested and so stays visible. A grid of 8 columns has 1 to 7 tested; columns
    // from 20 on would be shown whatever the settings say.
    for (int col = 1; col < results.cols() && col < 20; ++col)
        if (cells.SummaryColumnHidden(col) != 0) results.setColWidth(col, 0);
    grid::GridDescription bets = c.GCB;
    // Entries are allowed in the first column from row 2 to the last. With two rows or fewer the
    // range would end before it begins, so nothing is made editable.
    if (bets.rows() > 2) bets.setEditable({2, 0, bets.rows() - 1, 0}, true);
    GCB->setDescription(std::move(bets));
    GB->setDescription(std::move(results));
    GA->setVisible(c.GADisplay.visible);
    GB->setVisible(c.GBDisplay.visible);
    GCB->setVisible(c.GCBDisplay.visible);
    widgetArea_->showContents();
    pnlwait_->setGeometry(rect());
    pnlwait_->setVisible(state_.pnlwaitVisible);
    if (state_.pnlwaitVisible) pnlwait_->raise();
    showing_ = false;
}

// The widgets work out the arrangement first, then the area applies it, and only then is its size
// hint right for the scroll area's minimum width.
void frmQuillamb::DoWidgetSetup() {
    widgets_->DoWidgetSetup();
    widgetArea_->applyLayout();
    // The panels' whole width stays in view; their height scrolls.
    widgetScroll_->setMinimumWidth(widgetArea_->minimumSizeHint().width() +
                                   widgetScroll_->verticalScrollBar()->sizeHint().width());
}

void frmQuillamb::ChartIt(int preselected) {
    // The archive on display by its number: the one opened last.
    std::int32_t shown = openedArchive_;
    // The number found in the current archive's file name wins. If the name yields none, the
    // number given at the opening is used.
    if (const auto number = archiveNumberOfFile(link_->analysis().values().ArchiveFileName)) shown = *number;
    // Set only for the duration of the chart call, and cleared before the viewer is redrawn.
    state_.flags.KeepPlayersChoice = true;
    // A simulation in memory has no archive to name, so 0 is passed for it.
    chartIt_->chart(preselected, state_.ViewerFromResults ? 0 : shown);
    state_.flags.KeepPlayersChoice = false;
    refresh();
}

void frmQuillamb::CustomizeScreen() {
    ViewerSettings cells(ViewerCellsAccess::record(ctx_.settings));
    {
        // The dialog is given refresh() to show changes in the viewer behind it. The inner block
        // destroys it before the layout and the figures are redone.
        frmCustomize2 dialog(ctx_, cells, state_.LargeScreen, [this] { refresh(); }, this);
        dialog.exec();
    }
    DoWidgetSetup();
    controller_->markStale();
    link_->docalc();
    ctx_.settings.update({});
    refresh();
}

// Accepting, rejecting and closing the dialog all come through here, possibly more than once;
// closed_ lets the controller be closed a single time. The timer is stopped first so that no
// further tick runs the controller's timers after its close.
void frmQuillamb::done(int result) {
    if (!closed_) {
        closed_ = true;
        timers_.stop();
        ViewerSettings cells(ViewerCellsAccess::record(ctx_.settings));
        controller_->close(cells, [this] { ctx_.settings.update({}); });
    }
    QDialog::done(result);
}

}  // namespace zb::quillam
