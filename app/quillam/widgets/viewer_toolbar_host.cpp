// The viewer's tool bar and its commands (viewer_toolbar_host.h).
#include "app/quillam/widgets/viewer_toolbar_host.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "app/context/app_context.h"
#include "app/context/chosen_game.h"
#include "app/context/window_ports.h"
#include "app/quillam/logic/batch_setup_copy.h"
#include "app/quillam/viewer/viewer_analysis_link.h"
#include "app/quillam/viewer/viewer_settings.h"
#include "app/quillam/widgets/frm_comp_sims.h"
#include "app/quillam/widgets/frm_qm_all.h"
#include "app/quillam/widgets/frm_quillamb.h"
#include "app/quillam/widgets/frm_zbqm_export.h"
#include "app/quillam/widgets/pnl_summ.h"
#include "app/quillam/widgets/viewer_cells_access.h"
#include "app/quillam/viewer/quillam_reports.h"
#include "app/setup/logic/report_setup.h"
#include "app/tools/logic/calculators_frame.h"
#include "app/tools/logic/parameters_view.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/file_io.h"
#include "common/report/qt/report_date.h"
#include "common/report/qt/window_capture.h"
#include "common/report/report_kinds.h"
#include "common/services/sim_assistant.h"
#include "common/toolbands/qt/band_widgets.h"

namespace zb::quillam {

namespace {

// Builds the viewer's tool bar and turns its tools into work on the viewer's state, dialogs,
// reports and the summary panel laid over the viewer. A click passes the tool's caption to
// toolClick, dispatchTool answers with a message or a command, and run carries the command out.
// Commands that change what the viewer shows go through its controller or the analysis link and
// then refresh it. The summary reads summaryViewer_, which openSummary fills from the viewer
// before the panel appears. Report jobs draw from copies held in their lambdas, not from the live
// viewer.
constexpr const char* kProductWord = "Orvanta";
constexpr const char* kBatchTableFile = "temp.SZZ";

// The help buttons HelpB(i) in the top right corner of their panel or grid,
// by the panel's title (the grids by name); there is no HelpB(13).
struct HelpButtonPlace {
    // Added to kPanelHelpBase for the help topic and written into the object name. It is not the
    // array position: the last entry stands at position 13 but carries 14.
    int index;
    // Must equal a group box's title or a widget's object name exactly; a retitled panel loses its
    // help button without any message.
    const char* panel;
};
constexpr HelpButtonPlace kHelpButtons[] = {
    {0, "Rules"},
    {1, "Betting"},
    {2, "Bankroll/Risk"},
    {3, "Simplify"},
    {4, "Expected Results"},
    {5, "Goals"},
    {6, "Risk (Trip Ruin is first row)"},
    {7, "Penetration Performance"},
    {8, "Spread Performance"},
    {9, "Hours to Gain"},
    {10, "Actual Results"},
    {11, "GA"},
    {12, "GB"},
    {14, "Penetration Charts"},
};

// Keeps a corner button at the top right of the widget it sits on.
class CornerKeeper : public QObject {
public:
    // The button becomes this object's parent, so the keeper is destroyed with it and needs no
    // other owner. The first placing is done here, because the panel may not be resized for a long
    // time.
    CornerKeeper(QWidget* button, QWidget* panel) : QObject(button), button_(button) {
        panel->installEventFilter(this);
        place(panel);
    }
    // The filter is installed on the constructor's panel alone, which makes the cast of watched
    // valid. Returning false lets the panel still handle its own resize.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) place(static_cast<QWidget*>(watched));
        return false;
    }

private:
    void place(QWidget* panel) {
        // Coordinates are the panel's own, since the button is its child: a panel 200 wide and a
        // button 18 wide give x = 200 - 18 - 4 = 178.
        button_->move(panel->width() - button_->width() - 4, 2);
        // Brings the button above its siblings, which could otherwise cover the corner.
        button_->raise();
    }
    QWidget* button_;
};

}  // namespace

// Searches the viewer's whole widget tree for each table row and takes the first match; a row
// without a match gets no button. The panels must already exist, and a second call would add a
// second set of buttons.
void ViewerToolbarHost::placeHelpButtons() {
    for (const HelpButtonPlace& place : kHelpButtons) {
        QWidget* panel = nullptr;
        for (QWidget* w : viewer_.findChildren<QWidget*>()) {
            auto* box = qobject_cast<QGroupBox*>(w);
            if ((box && box->title() == place.panel) || w->objectName() == place.panel) {
                panel = w;
                break;
            }
        }
        if (!panel) continue;
        auto* button = new QToolButton(panel);
        button->setObjectName(QString("HelpB(%1)").arg(place.index));
        button->setText("?");
        button->setToolTip("Zoom");
        button->setAutoRaise(true);
        // The size is fixed before CornerKeeper is made, because its first placing already reads
        // the button's width.
        button->setFixedSize(18, 18);
        // The click handler outlives the loop, so it captures the number by value.
        const int index = place.index;
        connect(button, &QToolButton::clicked, this, [this, index] { HelpB_Click(index); });
        new CornerKeeper(button, panel);
        // Qt keeps a child hidden when it is added to a parent that is already visible, hence the
        // explicit show.
        button->show();
    }
}

// The viewer is the QObject parent and so destroys this host. The order matters: the bands come
// first because the bar, the menu and the actions are taken from them, and the summary exists
// before the link's callback and the event filter that use it.
ViewerToolbarHost::ViewerToolbarHost(AppContext& ctx, frmQuillamb& viewer, ViewerAnalysisLink& link)
    : QObject(&viewer), ctx_(ctx), viewer_(viewer), link_(link) {
    bands_ = new bands::BandWidgets(viewerBands(), viewer);
    bands_->onTool([this](const bands::Tool& tool, bool) {
        if (tool.kind == bands::ToolKind::OpensMenu) return;  // Print opens its pop-up band
        toolClick(tool.caption);
    });
    CBar = bands_->bar("CBar");
    PBand = bands_->menu("PBand");
    // Keyed by tool name across all bands, so if two bands shared a name the later band's action
    // would replace the earlier one.
    for (const bands::Band& band : bands_->bands())
        for (const bands::Tool& tool : band.tools)
            tools[tool.name] = bands_->action(band.name, tool.name);
    placeHelpButtons();
    CBar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CBar, &QToolBar::customContextMenuRequested, this, [this](const QPoint& at) { toolsMenu(at); });

    // The summary panel over the viewer's view, hidden until its tool.
    const ViewerState& s = viewer_.state();
    // Turns the single kind character into a one-letter string before the panel receives
    // summaryViewer_; openSummary sets it again, as another archive may be in view by then.
    summaryViewer_.archiveKind = std::string(1, s.ViewedArchiveKind);
    summary = new pnlSumm(viewer_.state().lib, summaryViewer_, ctx.folders.data, ctx.theme,
                          ctx.settings.Settings, &viewer);
    summary->setObjectName("pnlSumm");
    summary->hide();
    connect(summary, &pnlSumm::backRequested, this, [this] { cmdBack_Click(); });
    connect(summary, &pnlSumm::helpRequested, this, [this](int) { cmdhelp_Click(); });
    connect(summary, &pnlSumm::printRequested, this, [this](int kind) { printSummary(kind); });
    connect(summary, &pnlSumm::message, this,
            [this](const QString& text) { ctx_.ask().message(text.toStdString()); });
    connect(summary, &pnlSumm::greet, this, [this](int screen) { AssistantGreet(ctx_.assistant, screen); });
    // A deck picked in the panel is also set in the viewer's own deck list, which keeps the two in
    // step when the panel closes.
    connect(summary, &pnlSumm::deckChosen, this, [this](int index) {
        viewer_.controller().setListIndex(viewer_.state().lib.optDecks, index);
        viewer_.refresh();
    });
    // The viewer's own summary choices rebuild the table while it is shown.
    link.onSummary = [this] {
        // A hidden panel is not rebuilt; openSummary calls ShowSummary when it is next opened.
        if (summary->isVisible()) summary->DoSumm();
    };
    viewer.installEventFilter(this);
}

ViewerToolbarHost::~ViewerToolbarHost() = default;

// Keeps the visible summary the size of the viewer. Resizes during hiding can be ignored, because
// showPanels sets the geometry before showing it.
bool ViewerToolbarHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &viewer_ && event->type() == QEvent::Resize && summary->isVisible())
        summary->setGeometry(viewer_.rect());
    return QObject::eventFilter(watched, event);
}

// Offers a checkable entry for each tool of the bar; toggling one shows or hides that tool at
// once.
void ViewerToolbarHost::toolsMenu(const QPoint& at) {
    QMenu menu(CBar);
    for (const bands::Tool& tool : bands::findBand(bands_->bands(), "CBar")->tools) {
        QAction* shown = menu.addAction(QString::fromStdString(tool.caption));
        shown->setCheckable(true);
        // The constructor entered the tools of every band, so the name is found here; operator[]
        // would insert a null action for an unknown one.
        QAction* action = tools[tool.name];
        // Ticked before the connection is made, so setting the starting state does not itself call
        // setVisible.
        shown->setChecked(action->isVisible());
        connect(shown, &QAction::toggled, action, &QAction::setVisible);
    }
    // The position arrives in the bar's coordinates, while exec expects screen coordinates.
    menu.exec(CBar->mapToGlobal(at));
}

// Receives the tool's caption, not its name, so the captions in the band table must agree with
// what dispatchTool compares. A message ends the click and no command runs.
void ViewerToolbarHost::toolClick(const std::string& toolName) {
    const ViewerState& s = viewer_.state();
    const ToolDispatch dispatch = dispatchTool(toolName, s.lib.GBDisplay.visible, s.ViewerFromResults);
    if (!dispatch.message.empty()) {
        ctx_.ask().message(dispatch.message);
        return;
    }
    run(dispatch.command);
}

void ViewerToolbarHost::run(ToolCommand command) {
    switch (command) {
        case ToolCommand::Nothing:
            return;
        case ToolCommand::Summary:
            openSummary();
            return;
        case ToolCommand::BetReport:
            viewer_.showBetReport();
            return;
        case ToolCommand::Calculators:
            openCalculators();
            return;
        case ToolCommand::ChartIt:
            viewer_.ChartIt();
            return;
        case ToolCommand::ConditionsLookup:
            lookUpConditions();
            return;
        case ToolCommand::QuillamTables:
            // Opt2 is the same choice that the viewer report lists as two hands; the tables are
            // refused while it is checked.
            if (viewer_.state().lib.Opt2.checked) {
                ctx_.ask().message(kNoTwoHandQuillam);
                return;
            }
            viewer_.showComparison();
            return;
        case ToolCommand::SimParms:
            showParameters();
            return;
        case ToolCommand::Columns:
            viewer_.CustomizeScreen();
            return;
        case ToolCommand::ScreenPrint:
            printScreen();
            return;
        case ToolCommand::Report:
            printReport();
            return;
        case ToolCommand::Help:
            ctx_.ask().showHelp(kToolbarHelpTopic);
            return;
        case ToolCommand::Export: {
            frmZbQmExport dialog(ctx_, viewer_.state(), &viewer_);
            dialog.exec();
            return;
        }
        case ToolCommand::Compare:
            compare();
            return;
    }
}

// Joins two sources: penetration and decks come from the returned choice, the three rules from the
// settings the lookup has just written. The settings must therefore be read after the lookup
// closes.
void ViewerToolbarHost::lookUpConditions() {
    // The lookup saves the chosen game's rule cells and deck count in the
    // settings before it closes; nothing comes back when it was closed.
    const std::optional<ChosenGame> chosen = ctx_.windows.quillam().showConditionsLookup(&viewer_);
    if (!chosen) return;
    const SettingsRecord& settings = ctx_.settings.Settings;
    ConditionsGame game;
    game.penetration = chosen->lookupPenetration;
    game.decks = chosen->deckCount;
    // Any nonzero value counts as on, so a stored -1 and a stored 1 read alike.
    game.doubleAfterSplit = settings.GetOptionFlag(OptionFlag::DoubleAfterSplit) != 0;
    game.lateSurrender = settings.GetOptionFlag(OptionFlag::LateSurrender) != 0;
    game.dealerHitsSoft17 = settings.GetOptionFlag(OptionFlag::DealerHitsSoft17) != 0;
    const LookupApplied applied = applyConditionsLookup(viewer_.controller(), game);
    // A refusal is shown to the user and the viewer is not refreshed.
    if (!applied.refusal.empty()) {
        ctx_.ask().message(applied.refusal);
        return;
    }
    viewer_.refresh();
}

// Brings the widgets into line with the panels state; callers change that state first and then
// call this.
void ViewerToolbarHost::showPanels() {
    CBar->setVisible(panels.barVisible);
    if (panels.summaryVisible) {
        summary->setGeometry(viewer_.rect());
        summary->show();
        summary->raise();
    } else {
        summary->hide();
    }
}

// The order matters: summaryViewer_ is filled, openSummaryPanel updates the panels state,
// showPanels applies it, and ShowSummary then builds the table for the viewer's deck choice.
void ViewerToolbarHost::openSummary() {
    ViewerState& s = viewer_.state();
    // Stops at the shorter list: with 10 slots and 6 custom bets, slots 0 to 5 are written and 6
    // to 9 keep what they held.
    for (std::size_t i = 0; i < summaryViewer_.viewerBets.size() && i < s.CustomBets.size(); ++i)
        summaryViewer_.viewerBets[i] = s.CustomBets[i];
    ViewerSettings cells(ViewerCellsAccess::record(ctx_.settings));
    // Here -1 alone means on; a stored 1 would read as off.
    summaryViewer_.valuesInUnits = cells.ValuesInUnits() == -1;
    summaryViewer_.plainBetsSetting = cells.ViewerCells(20);
    summaryViewer_.moneyPrefix = s.CurrencyPrefix;
    summaryViewer_.archiveKind = std::string(1, s.ViewedArchiveKind);
    openSummaryPanel(viewer_.controller(), panels);
    showPanels();
    // A negative index, such as -1, becomes 0.
    summary->ShowSummary(std::max(0, s.lib.optDecks.index));
}

void ViewerToolbarHost::cmdBack_Click() {
    backFromPanels(viewer_.controller(), link_, panels);
    showPanels();
    viewer_.refresh();
}

void ViewerToolbarHost::cmdhelp_Click() {
    ctx_.ask().showHelp(panels.helpContext);
}

void ViewerToolbarHost::HelpB_Click(int i) {
    ctx_.ask().showHelp(kPanelHelpBase + i);
}

void ViewerToolbarHost::openCalculators() {
    const ViewerState& s = viewer_.state();
    const grid::GridDescription& GB = s.lib.GB;
    // A row or column past the grid's end yields empty text, so a smaller grid leaves figures
    // blank instead of being read out of range.
    const auto cell = [&](int row, int col) {
        return row < GB.rows() && col < GB.cols() ? GB.text(row, col) : std::string();
    };
    tools::ViewerFigures figures;
    figures.bankrollText = s.lib.txtBankroll;
    figures.minimumBet = s.lib.XP[kMinimumBet].value;
    figures.valuesInUnits = ViewerSettings(ViewerCellsAccess::record(ctx_.settings)).ValuesInUnits() == -1;
    // Both rows use the same columns, 4 for the win and 6 for the deviation.
    figures.winPerHour = cell(kGbOptimalRow, 4);
    figures.sdPerHour = cell(kGbOptimalRow, 6);
    figures.customWinPerHour = cell(kGbCustomRow, 4);
    figures.customSdPerHour = cell(kGbCustomRow, 6);
    figures.roundsPerHour = s.lib.XP[kRoundsPerHour].value;
    ctx_.windows.charts().showCalculators(&viewer_, &figures);
}

namespace {

// The batch's set-up moved to what the viewer shows, in a detached copy;
// false (the user told, naming the file) when its table file cannot give it.
bool batchControls(AppContext& ctx, const ViewerState& s, bool parametersView, setup::FormControls& controls,
                   BatchSetup& pair) {
    // Covers the file read alone; an exception from the later steps passes on to the caller.
    try {
        pair = readBatchSetup(ctx.folders.data / kBatchTableFile);
    } catch (const std::exception& e) {
        ctx.ask().message(std::string("The batch's set-up cannot be read: ") + e.what());
        return false;
    }
    // Copied before pair.sim is handed to getcfgz, so applyViewedCombination receives the set-up
    // as it was read.
    const SimSetupRecord batch = pair.sim;
    getcfgz(controls, pair.sim, pair.seat, kProductWord);
    ViewedCombination view;
    view.deckWord = s.lib.optDecks.text();
    view.ruleIndex = s.lib.Combo1.index;
    // The cast drops any fraction: 99.9 becomes 99.
    view.roundsPerHour = static_cast<int>(s.lib.XP[kRoundsPerHour].value);
    view.shufflePoint = static_cast<int>(s.lib.XP[kCutOff].value);
    applyViewedCombination(controls, batch, view, parametersView);
    return true;
}

}  // namespace

void ViewerToolbarHost::showParameters() {
    setup::FormControls controls;
    BatchSetup pair;
    if (!batchControls(ctx_, viewer_.state(), true, controls, pair)) return;
    tools::ParametersSource source;
    // Points at a local, so it is valid until this method returns.
    source.controls = &controls;
    source.sim = pair.sim;
    source.seat = pair.seat;
    ctx_.windows.charts().showParameters(&viewer_, &source);
}

namespace {

// A spinner's value as the viewer shows it: whole numbers without decimals.
std::string spinnerText(double value) {
    if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    // std::to_string writes six decimals, so 2.5 becomes "2.500000" and the trailing zeros are cut
    // back to "2.5".
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

// The calculator's settings the viewer report's configuration lists.
quillam::QuillamViewerSettings viewerReportSettings(const ViewerState& s) {
    const ViewerControls& c = s.lib;
    quillam::QuillamViewerSettings settings;
    settings.caption = c.caption;
    settings.ruleSet = c.Combo1.text();
    settings.decks = c.optDecks.text();
    settings.roundsChosen = c.OptRounds.checked;
    settings.roundsEnabled = c.OptRounds.enabled;
    settings.rounds = spinnerText(c.XP[kRoundsSpinner].value);
    settings.penetration = spinnerText(c.XP[kPenetration].value);
    settings.kelly = s.txtKelly;
    settings.handsPerHour = spinnerText(c.XP[kRoundsPerHour].value);
    settings.spread = spinnerText(c.XP[kSpread].value);
    settings.backCounting = c.optBC.checked;
    settings.backCount = spinnerText(c.XP[kEntryCount].value);
    settings.twoHands = c.Opt2.checked;
    settings.bankroll = c.txtBankroll;
    return settings;
}

// The grids the viewer report prints, held by the report's drawing.
struct ViewerReportGrids {
    // Filled by position in printReport: GB, GA, then GCB. All three share a type, so reordering
    // them would swap the printed grids without a compile error.
    grid::GridDescription results, perCount, perCountSide;
};

}  // namespace

// Refuses a viewer opened from results before any file is read, then gathers settings, rules and
// grids into a job that no longer needs the viewer's state.
void ViewerToolbarHost::printReport() {
    const ViewerState& s = viewer_.state();
    if (s.ViewerFromResults) {
        ctx_.ask().message(kNoReportFromResults);
        return;
    }
    setup::FormControls controls;
    BatchSetup pair;
    if (!batchControls(ctx_, s, false, controls, pair)) return;
    quillam::QuillamViewerReport report;
    report.settings = viewerReportSettings(s);
    report.dateText = report::reportDateText();
    report.rules = report::sortedRuleEntries(setup::collectRuleEntries(controls));
    report.reportFontSize = ctx_.settings.Settings.PrintFont != 0 ? 8 : 10;
    // Shared, so copying the job copies a pointer and not three grids.
    auto grids = std::make_shared<const ViewerReportGrids>(ViewerReportGrids{s.lib.GB, s.lib.GA, s.lib.GCB});
    ReportJob job;
    job.kind = report::kQuillamViewerReport;
    job.draw = [report, grids](report::ReportDocument& doc) {
        // Captured values are const in this lambda, so the grid pointers are set on a local copy.
        // They point into the grids the lambda keeps alive.
        quillam::QuillamViewerReport drawn = report;
        drawn.results = &grids->results;
        drawn.perCount = &grids->perCount;
        drawn.perCountSide = &grids->perCountSide;
        quillam::PrintQuillamReport(doc, drawn);
    };
    // Qt stacks override cursors, so this one needs its matching restore below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ctx_.reports().requestReport(&viewer_, job);
    QApplication::restoreOverrideCursor();
    QApplication::beep();
}

void ViewerToolbarHost::printScreen() {
    // Taken before the request, so nothing the report opens can appear in the picture.
    const report::ReportPicture picture = report::CaptureFormToPicture(&viewer_, false);
    ReportJob job;
    job.kind = report::kQuillamScreenPrint;
    job.draw = [picture, caption = viewer_.windowTitle().toStdString(),
                twips = ctx_.theme.TwipsPerPixel](report::ReportDocument& doc) {
        quillam::PrintQuillamScreen(doc, caption, picture, twips);
    };
    ctx_.reports().requestReport(&viewer_, job);
    QApplication::beep();
}

void ViewerToolbarHost::printSummary(int reportKind) {
    ReportJob job;
    job.kind = reportKind;
    quillam::QuillamTableReport report;
    report.archiveName = link_.analysis().values().SimName;
    report.dateText = report::reportDateText();
    report.decks = summary->OptDecks2->currentText().toStdString();
    report.figure = summary->OptTable->currentText().toStdString();
    // The grid is captured by value at the request, along with the deck and figure texts read
    // above.
    job.draw = [report, grid = summary->GS->description()](report::ReportDocument& doc) {
        quillam::PrintQuillamSummary(doc, report, grid);
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ctx_.reports().requestReport(&viewer_, job);
    QApplication::restoreOverrideCursor();
    QApplication::beep();
}

void ViewerToolbarHost::compare() {
    // A reference, so the flag set next is in place when LoadCMB runs, and the dialog gets
    // CmbFiles as it stands after that call.
    AnalysisValues& values = link_.analysis().values();
    values.ShowFileNumbers = ctx_.ShowFileNumbers;
    link_.LoadCMB();
    frmCompSims dialog(ctx_, values.CmbFiles, values.SimName, &viewer_);
    dialog.exec();
    ViewerState& s = viewer_.state();
    // The dialog's two choices are stored before the follow-up is decided, so they are kept even
    // when it is Nothing.
    s.lib.OptComp[0].checked = dialog.cannedSims();
    s.lib.OptComp[1].checked = dialog.userSims();
    switch (compareFollowUp(dialog.CompareArchiveNumber)) {
        case CompareFollowUp::Nothing:
            return;
        case CompareFollowUp::CompareAll: {
            const ArchiveComparison comparison = link_.compareAll();
            viewer_.refresh();
            if (comparison.show) {
                frmQmAll all(comparison.grid, ctx_.theme, ctx_.settings.Settings, &viewer_);
                all.exec();
            }
            // Runs after the comparison window has closed, and also when there was none to show.
            if (comparison.reloadListAfter) link_.LoadCMB();
            return;
        }
        case CompareFollowUp::OpenArchive:
            link_.openArchive(dialog.CompareArchiveNumber);
            viewer_.refresh();
            return;
    }
}

}  // namespace zb::quillam
