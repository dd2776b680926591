// The in-process index window; see frm_ind.h.
#include "app/index/widgets/frm_ind.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/context/chart_request.h"
#include "app/index/logic/index_archive.h"
#include "app/index/logic/index_generation.h"
#include "app/index/logic/index_grids.h"
#include "app/index/widgets/index_window_common.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/file_io.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::index {

frmInd::frmInd(AppContext& context, std::shared_ptr<IndexStepJob> step, run::JobId stepId, QWidget* parent)
    : QDialog(parent),
      ctx_(context),
      flags_(context.run, /*failedIsStop=*/false),
      step_(std::move(step)),
      stepId_(stepId) {
    setObjectName("frmInd");
    setWindowTitle("ZbIndex Results: ");
    auto* layout = new QVBoxLayout(this);
    GCD = new grid::GridView(this);
    GCD->setObjectName("GCD");
    layout->addWidget(GCD, 1);
    auto* legends = new QHBoxLayout;
    BoxT4 = legendPanel(kGreen, this);
    BoxT5 = legendPanel(kRed, this);
    BoxT6 = legendPanel(kCyan, this);
    BoxT0 = legendPanel(kBlue, this);
    for (QLabel* box : {BoxT4, BoxT5, BoxT6, BoxT0}) legends->addWidget(box);
    layout->addLayout(legends);
    lblProgress = new QLabel(this);
    lblProgress->setObjectName("lblProgress");
    lblProgress->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblProgress);
    auto* buttons = new QHBoxLayout;
    cmdAbort = new QPushButton("&Abort/Pause", this);
    cmdChart = new QPushButton("&Charts", this);
    cmdPrint = new QPushButton("&Report", this);
    cmdExit = new QPushButton("E&xit", this);
    buttons->addStretch(1);
    for (QPushButton* b : {cmdAbort, cmdChart, cmdPrint, cmdExit}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(cmdAbort, &QPushButton::clicked, this, [this] { cmdAbort_Click(); });
    connect(cmdChart, &QPushButton::clicked, this, [this] { cmdChart_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { close(); });
    resize(760, 520);
    Form_Load();
}

frmInd::~frmInd() {
    // A window that goes while its step runs (its owner went) stops it.
    step_->listenToCdRun(nullptr);
    step_->setListener(nullptr);
    ctx_.jobs().stop(stepId_);
}

void frmInd::Form_Load() {
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
    fillList();
    cmdAbort->setVisible(true);
    for (QPushButton* b : {cmdChart, cmdPrint, cmdExit}) b->setVisible(false);
    for (QLabel* box : {BoxT4, BoxT5, BoxT6, BoxT0})
        box->setVisible(false);
    // The step's run is under way from now until its end is heard.
    flags_.begin();
    step_->listenToCdRun(this);
    step_->setListener(this);
}

// The line below the list says how far the run is and how long is left.
void frmInd::jobProgress(const run::JobProgress& progress) {
    lastProgress_ = progress;
    lblProgress->setText(QString::fromStdString(multiindex::generationProgressText(progress, "rows")));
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
    flags_.ended(end);
}

// Told once the step has archived its report: what the end says goes out
// once the owner's step has returned.
void frmInd::stepEnded(const IndexStepOutcome& outcome) {
    // A start the step refused never ran: nothing of it was stopped.
    if (outcome.refused) flags_.endedWithoutJob();
    const CdRunEnd how =
        outcome.refused || !step_->cdRun() ? CdRunEnd::Failed : step_->cdRun()->outcome().end;
    ctx_.jobs().afterStep([window = QPointer<frmInd>(this), how, message = outcome.message] {
        if (window) window->runEnded(how, message);
    });
}

void frmInd::runEnded(CdRunEnd end, const std::string& message) {
    if (end != CdRunEnd::Finished && !lblProgress->text().isEmpty()) {
        // A stopped run says so, with no time left.
        lastProgress_.stopped = true;
        jobProgress(lastProgress_);
    }
    if (end != CdRunEnd::Finished) ctx_.ShowMessage(message);
    cmdAbort->setVisible(false);
    for (QPushButton* b : {cmdExit, cmdPrint, cmdChart}) b->setVisible(true);
    flags_.endedWithoutJob();
}

void frmInd::cmdAbort_Click() {
    Question q;
    q.text = abortPrompt(false);
    if (ctx_.ask().question(q) != Answer::Yes) return;
    flags_.stop(ctx_.jobs(), stepId_);
}

void frmInd::cmdChart_Click() {
    if (ctx_.CurSimSetup.IndexFullReport != -1) {
        ctx_.ask().showNotice({"", kChartsNeedFullReport, BoxIcon::None});
        return;
    }
    IndexReportRecord line;
    if (CellReport_)
        line = *CellReport_;
    else
        line.CountValues.fill(IndexReportRecord::kEmptySlot);
    ChartRequest request;
    request.indexChart = true;
    request.source = "ZQQ";
    fillIndexRequest(request, line, true);
    ctx_.windows.charts().showChart(this, request, true);
}

// The run's report: "temp.rep" while the run is under way, the archive's
// copy once the step has ended.
void frmInd::cmdPrint_Click() {
    const std::filesystem::path report =
        step_->ended() ? step_->outcome().report : dataFilePath(ctx_.folders.data, kReportFileName);
    ctx_.windows.index().showIndexReport(this, report);
}

void frmInd::closeEvent(QCloseEvent* event) {
    if (flags_.running()) {
        // Asked once: a yes stops the run; the window stays until it has ended.
        cmdAbort_Click();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace zb::index
