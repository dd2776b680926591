// What the two index windows share; see index_window_common.h.
#include "app/index/widgets/index_window_common.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/context/chart_request.h"
#include "app/context/close_after_children.h"
#include "app/context/stop_all_key.h"
#include "app/index/logic/index_archive.h"
#include "app/index/logic/index_cells.h"
#include "app/index/logic/index_generation.h"
#include "common/records/file_io.h"
#include "common/services/messages.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::index {

std::string trimmedName(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.pop_back();
    return s;
}

QColor cellColour(std::uint32_t rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QLabel* legendPanel(std::uint32_t rgb, QWidget* parent) {
    auto* panel = new QLabel(parent);
    panel->setStyleSheet(
        QString("QLabel { background-color: %1; color: black; }").arg(cellColour(rgb).name()));
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumWidth(120);
    return panel;
}

IndexStepWindow::IndexStepWindow(AppContext& context, std::shared_ptr<IndexStepJob> step, run::JobId stepId,
                                 QWidget* parent)
    : QDialog(parent), ctx_(context), step_(std::move(step)), stepId_(stepId) {
    addStopAllKey(*this, ctx_);
}

void IndexStepWindow::stopRun() {
    if (ctx_.jobs().running(stepId_)) {
        ctx_.jobs().stop(stepId_);
        return;
    }
    runOver();
}

IndexStepWindow::~IndexStepWindow() {
    ctx_.jobs().stop(stepId_);
}

void IndexStepWindow::buildFrame(QWidget* grid, std::initializer_list<QPushButton*> more) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    auto* legends = new QHBoxLayout;
    BoxT4 = legendPanel(kGreen, this);
    BoxT5 = legendPanel(kRed, this);
    BoxT6 = legendPanel(kCyan, this);
    BoxT0 = legendPanel(kBlue, this);
    for (QLabel* box : {BoxT4, BoxT5, BoxT6, BoxT0})
        legends->addWidget(box);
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
    buttons->addWidget(cmdAbort);
    for (QPushButton* b : more)
        buttons->addWidget(b);
    for (QPushButton* b : {cmdChart, cmdPrint, cmdExit})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { close(); });
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
}

bool IndexStepWindow::askAbort() {
    const QPointer<IndexStepWindow> window(this);
    asking_ = true;
    const bool abort = ctx_.ask().askAbort(abortPrompt(false), abortQuestion_);
    if (!window) return false;
    asking_ = false;
    if (closeAfterQuestion_) {
        closeAfterQuestion_ = false;
        QTimer::singleShot(0, this, [this] { closeAfterChildren(*this); });
    }
    // A step that ended while the question was open has said its end: a
    // late yes stops nothing.
    return abort && running_;
}

void IndexStepWindow::closeWhenFree(int milliseconds) {
    if (asking_) {
        closeAfterQuestion_ = true;
        return;
    }
    // Its Report or Charts window, still open, goes first.
    QTimer::singleShot(milliseconds, this, [this] { closeAfterChildren(*this); });
}

void IndexStepWindow::showProgress(const run::JobProgress& progress, const std::string& subJobNoun) {
    lastProgress_ = progress;
    lblProgress->setText(QString::fromStdString(multiindex::generationProgressText(progress, subJobNoun)));
}

void IndexStepWindow::showStopped(const std::string& subJobNoun) {
    if (lblProgress->text().isEmpty()) return;
    lastProgress_.stopped = true;
    showProgress(lastProgress_, subJobNoun);
}

std::filesystem::path IndexStepWindow::reportFile() const {
    return step_->ended() ? step_->outcome().report : dataFilePath(ctx_.folders.data, kReportFileName);
}

void IndexStepWindow::cmdPrint_Click() {
    ctx_.windows.index().showIndexReport(this, reportFile());
}

void IndexStepWindow::showIndexChart(const IndexReportRecord* line) {
    IndexReportRecord shown;
    if (line)
        shown = *line;
    else
        shown.CountValues.fill(IndexReportRecord::kEmptySlot);
    ChartRequest request;
    request.indexChart = true;
    request.source = "ZQQ";
    request.indexReport = reportFile();
    fillIndexRequest(request, shown, true);
    ctx_.windows.charts().showChart(this, request, true);
}

}  // namespace zb::index
