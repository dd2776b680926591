// The in-process index window; see frm_ind.h.
#include "app/index/widgets/frm_ind.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "app/context/app_context.h"
#include "app/index/logic/index_generation.h"
#include "app/index/logic/index_grids.h"
#include "app/index/widgets/index_window_common.h"
#include "common/grid/qt/grid_view.h"

namespace zb::index {

frmInd::frmInd(AppContext& context, std::shared_ptr<IndexStepJob> step, run::JobId stepId, QWidget* parent)
    : IndexStepWindow(context, std::move(step), stepId, parent) {
    setObjectName("frmInd");
    setWindowTitle("ZbIndex Results: ");
    GCD = new grid::GridView(this);
    GCD->setObjectName("GCD");
    buildFrame(GCD);
    connect(cmdAbort, &QPushButton::clicked, this, [this] { cmdAbort_Click(); });
    connect(cmdChart, &QPushButton::clicked, this, [this] { cmdChart_Click(); });
    resize(760, 520);
    Form_Load();
}

frmInd::~frmInd() {
    // Told nothing more; the frame stops the step when it goes while it runs.
    step_->listenToCdRun(nullptr);
    step_->setListener(nullptr);
}

void frmInd::Form_Load() {
    fillList();
    cmdAbort->setVisible(true);
    for (QPushButton* b : {cmdChart, cmdPrint, cmdExit}) b->setVisible(false);
    for (QLabel* box : {BoxT4, BoxT5, BoxT6, BoxT0})
        box->setVisible(false);
    // The step's run is under way from now until its end is heard.
    runBegins();
    step_->listenToCdRun(this);
    step_->setListener(this);
}

// The line below the list says how far the run is and how long is left.
void frmInd::jobProgress(const run::JobProgress& progress) {
    showProgress(progress, "rows");
}

void frmInd::fillList() {
    GCD->setDescription(cdListGrid(ctx_.CurSimSetup));
}

void frmInd::showRow(const CdRowShown& row) {
    setWindowTitle(QString::fromStdString(row.caption));
    BoxT4->setText(QString::fromStdString(row.legends.green));
    BoxT5->setText(QString::fromStdString(row.legends.red));
    BoxT6->setText(QString::fromStdString(row.legends.cyan));
    if (!row.legends.blue.empty()) BoxT0->setText(QString::fromStdString(row.legends.blue));
    if (row.row < 1 || row.row > GCD->description().rows()) return;
    GCD->setCell(row.row - 1, kCdResultColumn, cdResultCell(row.view));
    CellReport_ = row.record;
}

void frmInd::engineSaid(const std::string& message) {
    ctx_.jobs().afterStep([window = QPointer<frmInd>(this), message] {
        if (window) window->ctx_.ShowMessage(message);
    });
}

void frmInd::jobEnded(run::JobEnd end, const std::string&) {
    runOver();
    // A question about stopping the run is moot now: it closes, answered no.
    questionMoot();
}

// Told once the step has archived its report: what the end says goes out
// once the owner's step has returned.
void frmInd::stepEnded(const IndexStepOutcome& outcome) {
    // A start the step refused never ran: nothing of it was stopped.
    if (outcome.refused) runOver();
    questionMoot();
    const CdRunEnd how =
        outcome.refused || !step_->cdRun() ? CdRunEnd::Failed : step_->cdRun()->outcome().end;
    // The step's one box said this end already when it had more to tell.
    ctx_.jobs().afterStep(
        [window = QPointer<frmInd>(this), how, said = outcome.endSaid, message = outcome.message] {
            if (window) window->runEnded(how, said ? std::string() : message);
        });
}

void frmInd::runEnded(CdRunEnd end, const std::string& message) {
    // A stopped run says so, with no time left.
    if (end != CdRunEnd::Finished) showStopped("rows");
    if (end != CdRunEnd::Finished && !message.empty()) ctx_.ShowMessage(message);
    cmdAbort->setVisible(false);
    for (QPushButton* b : {cmdExit, cmdPrint, cmdChart}) b->setVisible(true);
    runOver();
}

void frmInd::cmdAbort_Click() {
    // A run that ended while the question was open has said its end: a late
    // yes stops nothing.
    if (!askAbort()) return;
    stopRun();
}

void frmInd::cmdChart_Click() {
    if (ctx_.CurSimSetup.IndexFullReport != -1) {
        ctx_.ask().showNotice({"", kChartsNeedFullReport, BoxIcon::None});
        return;
    }
    showIndexChart(CellReport_ ? &*CellReport_ : nullptr);
}

void frmInd::closeEvent(QCloseEvent* event) {
    if (running()) {
        // Asked once: a yes stops the run; the window stays until it has ended.
        cmdAbort_Click();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace zb::index
