// The in-process index window; see frm_ind.h.
#include "app/index/widgets/frm_ind.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <system_error>

#include "app/context/app_context.h"
#include "app/index/logic/index_archive.h"
#include "app/index/logic/index_engine.h"
#include "app/index/logic/multi_index.h"
#include "app/index/widgets/index_window_common.h"
#include "app/run/qt/job_ticker.h"
#include "app/tools/logic/chart_builders.h"
#include "common/records/file_io.h"
#include "common/services/qt/colour_scheme.h"
#include "engine/class/zbg_interface.h"

namespace zb::index {

namespace {

constexpr const char* kIndexBuild = "zbgo4a";

// The label the kind list gives a kind ("#1;Hard DD|..."); the number itself
// for a kind the list does not name.
QString kindLabel(int kind) {
    const QStringList entries = QString(setup::kCdKindList).split('|');
    for (const QString& entry : entries) {
        const int semicolon = entry.indexOf(';');
        if (entry.mid(1, semicolon - 1).toInt() == kind) return entry.mid(semicolon + 1);
    }
    return QString::number(kind);
}

}  // namespace

frmInd::frmInd(AppContext& context, QWidget* parent)
    : QDialog(parent), ctx_(context), flags_(context.run, /*failedIsStop=*/false) {
    setObjectName("frmInd");
    setWindowTitle("ZbIndex Results: ");
    auto* layout = new QVBoxLayout(this);
    GCD = new QTableWidget(this);
    GCD->setObjectName("GCD");
    GCD->setColumnCount(4);
    GCD->setHorizontalHeaderLabels({"Dealer", "Player", "Decision", "Result"});
    GCD->verticalHeader()->setVisible(false);
    GCD->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GCD->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(GCD, 1);
    auto* legends = new QHBoxLayout;
    BoxT4 = legendPanel(kGreen, this);
    BoxT5 = legendPanel(kRed, this);
    BoxT6 = legendPanel(kCyan, this);
    BoxT0 = legendPanel(kBlue, this);
    for (QLabel* box : {BoxT4, BoxT5, BoxT6, BoxT0}) legends->addWidget(box);
    layout->addLayout(legends);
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
    ticker_ = new run::JobTicker(this);
    resize(760, 520);
    Form_Load();
}

frmInd::~frmInd() {
    ticker_->stop();
    job_.setListener(nullptr);
}

void frmInd::Form_Load() {
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
    std::error_code ec;
    std::filesystem::remove(dataFilePath(ctx_.folders.data, kReportFileName), ec);  // an old report goes
    fillList();
    cmdAbort->setVisible(true);
    for (QPushButton* b : {cmdChart, cmdPrint, cmdExit}) b->setVisible(false);
}

void frmInd::fillList() {
    const SimSetupRecord& sim = ctx_.CurSimSetup;
    const int rows = std::clamp<int>(sim.CdCount == 0 ? 1 : sim.CdCount, 1, 18);
    GCD->setUpdatesEnabled(false);
    GCD->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const auto e = static_cast<std::size_t>(r);
        std::array<int, 5> cards{};
        for (std::size_t k = 0; k < cards.size(); ++k) cards[k] = sim.CdPlayerCards[e][k];
        const QStringList texts = {QString::fromStdString(cardText(sim.CdDealerCard[e])),
                                   QString::fromStdString(cardsText(cards)), kindLabel(sim.CdValue[e]), ""};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignCenter);
            GCD->setItem(r, c, item);
        }
    }
    // Column 0 narrow, the other three share the rest.
    const int width = std::max(GCD->viewport()->width(), 700);
    GCD->setColumnWidth(0, static_cast<int>(width * 0.07));
    for (int c = 1; c < 4; ++c) GCD->setColumnWidth(c, static_cast<int>(width * 0.31));
    GCD->setUpdatesEnabled(true);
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
    inputs.rows = GCD->rowCount();
    job_.setListener(this);
    job_.start(std::move(inputs));
    ticker_->drive(job_);
}

void frmInd::showRow(const CdRowShown& row) {
    setWindowTitle(QString::fromStdString(row.caption));
    BoxT4->setText(QString::fromStdString(row.legends.green));
    BoxT5->setText(QString::fromStdString(row.legends.red));
    BoxT6->setText(QString::fromStdString(row.legends.cyan));
    if (!row.legends.blue.empty()) BoxT0->setText(QString::fromStdString(row.legends.blue));
    QTableWidgetItem* cell = GCD->item(row.row - 1, 3);
    if (!cell) return;
    cell->setText(QString::fromStdString(row.view.listText));
    cell->setBackground(cellColour(rgbOf(row.view.colour)));
    cell->setForeground(row.view.colour == CellColour::Blue ? cellColour(kWhite) : QColor(Qt::black));
    CellReport_ = row.record;
}

void frmInd::engineSaid(const std::string& message) { ctx_.ShowMessage(message); }

void frmInd::jobEnded(run::JobEnd end, const std::string& message) {
    flags_.ended(end);
    runEnded(job_.outcome().end, message);
}

void frmInd::runEnded(CdRunEnd end, const std::string& message) {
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
    flags_.stop(&job_);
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
    tools::ChartRequest request;
    request.indexChart = true;
    request.source = "ZQQ";
    tools::fillIndexRequest(request, line, true);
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
