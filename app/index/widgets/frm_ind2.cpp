// The multi-process index window; see frm_ind2.h.
#include "app/index/widgets/frm_ind2.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "app/context/app_context.h"
#include "app/index/logic/index_cells.h"
#include "app/index/logic/index_grids.h"
#include "app/index/widgets/index_window_common.h"
#include "common/grid/qt/grid_view.h"

namespace zb::index {

namespace mi = zb::multiindex;

namespace {

constexpr const char* kNoStrategyCreated = "No strategy file created.";
constexpr const char* kNotRunning = "No simulation is running.";

bool on(std::int16_t flag) { return flag != 0; }

}  // namespace

frmInd2::frmInd2(AppContext& context, std::shared_ptr<IndexStepJob> step, run::JobId stepId, QWidget* parent)
    : IndexStepWindow(context, std::move(step), stepId, parent) {
    setObjectName("frmInd2");
    setWindowTitle("ZbIndex");
    G1 = new grid::GridView(this);
    G1->setObjectName("G1");
    G1->setStyleSheet("QTableView { background-color: rgb(196, 196, 196); }");
    cmdTables = new QPushButton("&Tables", this);
    buildFrame(G1, {cmdTables});
    connect(cmdAbort, &QPushButton::clicked, this, [this] { cmdAbort_Click(); });
    connect(cmdTables, &QPushButton::clicked, this, [this] { cmdTables_Click(); });
    connect(cmdChart, &QPushButton::clicked, this, [this] { cmdChart_Click(); });
    resize(1100, 760);
    Form_Load();
}

frmInd2::~frmInd2() {
    // Told nothing more; the frame stops the step when it goes while it runs.
    step_->listenToGeneration(nullptr);
    step_->setListener(nullptr);
}

void frmInd2::Form_Load() {
    // The legend panels keep their own colours whatever the theme.
    const std::pair<QLabel*, std::uint32_t> legends[] = {{BoxT4, kGreen}, {BoxT5, kRed}, {BoxT6, kCyan}, {BoxT0, kBlue}};
    for (const auto& [box, rgb] : legends) {
        QPalette p = box->palette();
        p.setColor(QPalette::Window, cellColour(rgb));
        p.setColor(QPalette::WindowText, Qt::black);
        box->setPalette(p);
        box->setAutoFillBackground(true);
        box->setStyleSheet(QString("QLabel { background-color: %1; color: black; }").arg(cellColour(rgb).name()));
    }
    lastColumn_ = on(ctx_.CurSimSetup.HoleCardingOn) ? 22 : 9;
    for (QPushButton* b : {cmdTables, cmdChart, cmdPrint, cmdExit})
        b->setVisible(false);
    G1->setDescription(grid::GridDescription(0, lastColumn_ + 2));
    // The legend panels carry captions only for the insurance table: until a
    // stage with insurance sets them, they are not shown as empty strips.
    for (QLabel* box : {BoxT4, BoxT5, BoxT6, BoxT0})
        box->setVisible(false);
    // The step's generation is under way from now until its end is heard.
    runBegins();
    step_->listenToGeneration(this);
    step_->setListener(this);
}

// Tables, Charts, Report and Exit, once the generation's strategy is read.
void frmInd2::showButtons() {
    for (QPushButton* b : {cmdTables, cmdChart, cmdPrint, cmdExit})
        b->setVisible(true);
}

void frmInd2::stageStarted(const mi::Stage& stage, const SimSetupRecord& stageSim, bool withInsurance) {
    showButtons();
    setWindowTitle(QString::fromStdString("ZbIndex Results" + stage.label));
    if (withInsurance && on(stageSim.IndexAddInsurance)) {
        BoxT4->setText("Insure");
        BoxT5->setText("Don't Insure");
        BoxT6->setText("Insure >= Value");
        for (QLabel* box : {BoxT4, BoxT5, BoxT6})
            box->setVisible(true);
    }
    paintGrid();
}

void frmInd2::gridChanged() { paintGrid(); }

void frmInd2::stageEnded() { ctx_.messages.state().LastMessageText.clear(); }

void frmInd2::say(const std::string& message) {
    ctx_.jobs().afterStep([window = QPointer<frmInd2>(this), message] {
        if (window) window->ctx_.ShowMessage(message);
    });
}

// Every cell is painted as it comes; the line below the grid says how far
// the generation is and how long is left.
void frmInd2::jobProgress(const run::JobProgress& progress) {
    showProgress(progress, "columns");
}

void frmInd2::jobEnded(run::JobEnd end, const std::string&) {
    runOver();
    // A question about stopping the generation is moot now: it closes,
    // answered no, and the end is said once.
    questionMoot();
    switch (end) {
        case run::JobEnd::Completed:
            // After one stage (a first pass, or a run of a series) the window
            // closes as after a complete generation, archiving its report.
            if (generation()->endedAfterOneStage()) {
                closeWhenFree(0);
                return;
            }
            cmdAbort->setEnabled(true);
            if (on(step_->generationSetup().IndexAutoSim)) closeWhenFree(1000);
            // "Done" is said at the step's end, once the report is archived.
            return;
        case run::JobEnd::Aborted:
        case run::JobEnd::Failed:
            // A stopped generation says so, with no time left; its words
            // come with the step's end, once its report is archived.
            showStopped("columns");
            return;
    }
}

// Told once the step has archived its report.
void frmInd2::stepEnded(const IndexStepOutcome& outcome) {
    questionMoot();
    // However a generation was stopped (this window's Abort or close,
    // Ctrl+A, a failure), the stop is said once: by the step's one box when
    // its end had more to tell, else here.
    if (generation() && outcome.end != run::JobEnd::Completed && !outcome.endSaid &&
        (!outcome.message.empty() || outcome.end == run::JobEnd::Aborted))
        ctx_.jobs().afterStep([window = QPointer<frmInd2>(this), message = outcome.message] {
            if (window) window->ctx_.ShowMessage(message.empty() ? "Aborted." : message);
        });
    // A complete generation says "Done", in the step's one box when its end
    // had more to tell (what it could not write), else here; one that goes on
    // to an Auto Sim, or ended after one stage, closes without a word.
    if (generation() && outcome.end == run::JobEnd::Completed && !outcome.endSaid &&
        !outcome.endedAfterOneStage && !on(step_->generationSetup().IndexAutoSim))
        ctx_.jobs().afterStep([window = QPointer<frmInd2>(this)] {
            if (window) window->ctx_.ShowMessage(kDoneWords);
        });
    if (outcome.strategyRead) showButtons();
    if (outcome.refused) {
        // A start the step refused: nothing ran, nothing was stopped.
        runOver();
        if (outcome.closeWindow) closeWhenFree(0);
        return;
    }
    // A step stopped before its generation began ends here; a generation's
    // end was heard as it came.
    if (!generation()) runOver();
}

void frmInd2::paintGrid() {
    G1->setDescription(stageGridDescription(stageGrid()));
}

void frmInd2::cmdAbort_Click() {
    if (!running()) {
        ctx_.messages.ShowMessage2(kNotRunning);
        return;
    }
    askAndStop();
}

bool frmInd2::askAndStop() {
    if (!askAbort()) return false;
    // A generation under way says its stop as it ends; one not started yet is said here.
    const bool jobStops = generation() && generation()->running();
    stopRun();
    if (!jobStops && !step_->outcome().endSaid) ctx_.ShowMessage("Aborted.");
    return true;
}

void frmInd2::cmdTables_Click() {
    if (!step_->createsStrategy()) {
        ctx_.ask().showNotice({"", kNoStrategyCreated, BoxIcon::None});
        return;
    }
    // The chooser edits the strategy being made. While the generation runs
    // the window keeps writing the file (the next stage's save holds the
    // edits) and takes no results until the chooser is closed; after it the
    // chooser saves its changes itself.
    if (generation()) generation()->holdRows(true);
    ctx_.windows.strategy().modifyStrategyTables(this, step_->newStrategyNumber(), step_->strategy(),
                                                 step_->extension(), !running());
    if (generation()) generation()->holdRows(false);
}

void frmInd2::cmdChart_Click() {
    if (step_->generationSetup().IndexFullReport != -1 && ctx_.CurSimSetup.IndexFullReport != -1) {
        ctx_.ask().showNotice({"", kChartsNeedFullReport, BoxIcon::None});
        return;
    }
    showIndexChart(generation() && generation()->lastReport() ? &*generation()->lastReport() : nullptr);
}

void frmInd2::closeEvent(QCloseEvent* event) {
    // During a generation the close is Abort/Pause and then Exit: asked
    // once, a yes stops the generation (its strategy saved as stopped, its
    // report archived by the step's end) and the window closes.
    if (running() && !askAndStop()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace zb::index
