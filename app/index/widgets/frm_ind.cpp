// The in-process index window; see frm_ind.h.
#include "app/index/widgets/frm_ind.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <system_error>

#include "app/context/app_context.h"
#include "app/context/chart_request.h"
#include "app/index/logic/index_archive.h"
#include "app/index/logic/index_engine.h"
#include "app/index/logic/index_generation.h"
#include "app/index/logic/index_grids.h"
#include "app/index/logic/multi_index.h"
#include "app/index/widgets/index_window_common.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/file_io.h"
#include "common/services/qt/colour_scheme.h"
#include "engine/class/zbg_interface.h"

namespace zb::index {

namespace {

constexpr const char* kIndexBuild = "zbgo4a";

}  // namespace

frmInd::frmInd(AppContext& context, QWidget* parent)
    : QDialog(parent), ctx_(context), flags_(context.run, /*failedIsStop=*/false) {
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
    job_->setListener(nullptr);
    ctx_.jobs().stop(jobId_);
}

void frmInd::Form_Load() {
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
    std::error_code ec;
    std::filesystem::remove(dataFilePath(ctx_.folders.data, kReportFileName), ec);  // an old report goes
    fillList();
    cmdAbort->setVisible(true);
    for (QPushButton* b : {cmdChart, cmdPrint, cmdExit}) b->setVisible(false);
}

// The line below the list says how far the run is and how long is left.
void frmInd::jobProgress(const run::JobProgress& progress) {
    lastProgress_ = progress;
    lblProgress->setText(QString::fromStdString(multiindex::generationProgressText(progress, "rows")));
}

void frmInd::fillList() {
    GCD->setDescription(cdListGrid(ctx_.CurSimSetup));
}

void frmInd::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    startRun();
}

void frmInd::startRun() {
    if (Activated_) return;
    Activated_ = true;
    flags_.begin();
    for (QLabel* box : {BoxT4, BoxT5, BoxT6, BoxT0}) box->setVisible(false);

    const std::filesystem::path data = ctx_.folders.data;
    // The strategy counts tens as nothing: every row is then "always" or "never".
    bool tensUncounted = false;
    try {
        const PlayStrategyRecord strategy =
            LoadPlayerRecord(data, playerFileNumberOf(ctx_.CurSeatSetup.SeatPlayNumber[0]), IfMissing::ReadZeros);
        tensUncounted = strategy.CardValues[10] == 0;
    } catch (const std::exception& e) {
        runEnded(CdRunEnd::Failed, e.what());
        return;
    }
    EngineObject* object = nullptr;
    try {
        if (ctx_.engines) object = &ctx_.engines(kIndexBuild);
    } catch (const std::exception& e) {
        runEnded(CdRunEnd::Failed, e.what());
        return;
    }
    if (!object || !object->engine || !object->index) {
        runEnded(CdRunEnd::Failed, std::string("The index engine ") + kIndexBuild + " is not available.");
        return;
    }
    CdJobInputs inputs;
    inputs.engine = object;
    inputs.sim = ctx_.CurSimSetup;
    inputs.seat = ctx_.CurSeatSetup;
    inputs.tensUncounted = tensUncounted;
    inputs.dataFolder = data;
    inputs.reportFile = dataFilePath(data, kReportFileName);
    inputs.setupName = trimmedName(ctx_.settings.Settings.CurrentSetupName);
    inputs.compDependent = ctx_.CurSimSetup.IndexCompDependent;
    inputs.rows = GCD->description().rows();
    job_->setListener(this);
    jobId_ = ctx_.jobs().adopt(job_, run::JobTerms{.configuration = inputs.setupName});
    ctx_.jobs().step([&] { job_->start(std::move(inputs)); });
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

void frmInd::jobEnded(run::JobEnd end, const std::string& message) {
    flags_.ended(end);
    const CdRunEnd how = job_->outcome().end;
    // What the end says goes out once the owner's step has returned.
    ctx_.jobs().afterStep([window = QPointer<frmInd>(this), how, message] {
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
    stopped_ = end != CdRunEnd::Finished;
    multiindex::removeGenerationFiles(ctx_.folders.data);
    cmdAbort->setVisible(false);
    for (QPushButton* b : {cmdExit, cmdPrint, cmdChart}) b->setVisible(true);
    flags_.endedWithoutJob();
}

void frmInd::cmdAbort_Click() {
    Question q;
    q.text = abortPrompt(false);
    if (ctx_.ask().question(q) != Answer::Yes) return;
    flags_.stop(ctx_.jobs(), jobId_);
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

void frmInd::cmdPrint_Click() {
    ctx_.windows.index().showIndexReport(this, dataFilePath(ctx_.folders.data, kReportFileName));
}

void frmInd::closeEvent(QCloseEvent* event) {
    if (flags_.running()) {
        // Asked once: a yes stops the run; the window stays until it has ended.
        cmdAbort_Click();
        event->ignore();
        return;
    }
    if (!unload()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool frmInd::unload() {
    if (unloaded_) return true;
    unloaded_ = true;
    Activated_ = false;
    archivedAs_ = closeIndexRun(ctx_, stopped_);
    return true;
}

}  // namespace zb::index
