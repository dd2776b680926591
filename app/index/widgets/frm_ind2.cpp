// The multi-process index window; see frm_ind2.h.
#include "app/index/widgets/frm_ind2.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#include "app/context/app_context.h"
#include "app/index/logic/index_archive.h"
#include "app/index/widgets/index_window_common.h"
#include "app/index/logic/index_cells.h"
#include "app/run/logic/worker_master.h"
#include "app/setup/logic/index_launch.h"
#include "app/tools/logic/chart_builders.h"
#include "common/index_db/index_db.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/services/qt/colour_scheme.h"
#include "engine/class/zbg_interface.h"

namespace zb::index {

namespace mi = zb::multiindex;

namespace {

constexpr const char* kNoStrategyCreated = "No strategy file created.";
constexpr const char* kNotRunning = "No simulation is running.";
constexpr int kMostColumns = 23;

bool on(std::int16_t flag) { return flag != 0; }

}  // namespace

frmInd2::frmInd2(AppContext& context, QWidget* parent) : frmInd2(context, Options{}, parent) {}

frmInd2::frmInd2(AppContext& context, Options options, QWidget* parent)
    : QDialog(parent), ctx_(context), options_(std::move(options)) {
    setObjectName("frmInd2");
    setWindowTitle("ZbIndex");
    auto* layout = new QVBoxLayout(this);
    G1 = new QTableWidget(this);
    G1->setObjectName("G1");
    G1->horizontalHeader()->setVisible(false);
    G1->verticalHeader()->setVisible(false);
    G1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    G1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G1->setSelectionMode(QAbstractItemView::NoSelection);
    G1->setStyleSheet("QTableWidget { background-color: rgb(196, 196, 196); }");
    layout->addWidget(G1, 1);
    auto* legends = new QHBoxLayout;
    BoxT4 = legendPanel(kGreen, this);
    BoxT5 = legendPanel(kRed, this);
    BoxT6 = legendPanel(kCyan, this);
    BoxT0 = legendPanel(kBlue, this);
    for (QLabel* box : {BoxT4, BoxT5, BoxT6, BoxT0}) legends->addWidget(box);
    layout->addLayout(legends);
    auto* buttons = new QHBoxLayout;
    cmdAbort = new QPushButton("&Abort/Pause", this);
    cmdTables = new QPushButton("&Tables", this);
    cmdChart = new QPushButton("&Charts", this);
    cmdPrint = new QPushButton("&Report", this);
    cmdExit = new QPushButton("E&xit", this);
    buttons->addStretch(1);
    for (QPushButton* b : {cmdAbort, cmdTables, cmdChart, cmdPrint, cmdExit}) buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(cmdAbort, &QPushButton::clicked, this, [this] { cmdAbort_Click(); });
    connect(cmdTables, &QPushButton::clicked, this, [this] { cmdTables_Click(); });
    connect(cmdChart, &QPushButton::clicked, this, [this] { cmdChart_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { close(); });
    Timer10 = new QTimer(this);
    Timer10->setInterval(options_.pollMilliseconds);
    connect(Timer10, &QTimer::timeout, this, [this] { Timer10_Timer(); });
    resize(1100, 760);
    Form_Load();
}

frmInd2::~frmInd2() {
    Timer10->stop();
    if (master_) master_->KillWorkerProcesses();
}

std::filesystem::path frmInd2::dataFile(const std::string& name) const { return ctx_.folders.data / name; }

void frmInd2::Form_Load() {
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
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
    Ind2Activated_ = false;
    SimRunning_ = true;
    ctx_.run.RunAborted = false;
    holeCarding_ = on(ctx_.CurSimSetup.HoleCardingOn);
    nextCarding_ = on(ctx_.CurSimSetup.NextCardingOn);
    lastColumn_ = holeCarding_ ? 22 : 9;
    for (QPushButton* b : {cmdTables, cmdChart, cmdPrint, cmdExit}) b->setVisible(false);
    const std::filesystem::path data = ctx_.folders.data;
    for (int i = 1; i <= kMostColumns; ++i) {
        std::error_code ec;
        std::filesystem::remove(data / mi::workerReportName(i), ec);
    }
    const std::filesystem::path program =
        options_.workerProgram.empty() ? ctx_.folders.program / kWorkerProgramName : options_.workerProgram;
    // Workers of an earlier run of this program that outlived it end here;
    // no other process is touched.
    cleanUpAfterEarlierRun(data, program);
    master_ = std::make_unique<WorkerMaster>(program, data, workerRecordFile(data), &ctx_.workers);
    try {
        const indexdb::PrepareOutcome prepared = indexdb::prepareAtLoad(data);
        if (prepared.open.renamedAside)
            ctx_.ShowMessage("The index database was not readable and has been moved to " +
                             prepared.open.renamedAside->string() + "; a new one is used.");
        db_ = std::make_unique<indexdb::IndexDatabase>(data / indexdb::kFileName);
    } catch (const std::exception& e) {
        dbProblem_ = std::string("The index database could not be opened: ") + e.what();
    }
}

void frmInd2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    sizeColumns();
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmInd2::Form_Activate() {
    if (Ind2Activated_ || unloaded_) return;
    Ind2Activated_ = true;
    const std::filesystem::path data = ctx_.folders.data;
    {
        std::error_code ec;
        std::filesystem::remove(dataFile(kReportFileName), ec);
    }
    try {
        writeIndexReportFile(dataFile(kReportFileName), {});
    } catch (const std::exception& e) {
        SimRunning_ = false;
        ctx_.ShowMessage(e.what());
        return;
    }
    stageIndex_ = 0;
    stageFinished_ = false;
    grid_ = {};
    G1->setRowCount(0);
    G1->setColumnCount(lastColumn_ + 2);
    sizeColumns();
    BoxT0->setVisible(false);
    startDecks_ = ctx_.CurSimSetup.DecksChar;

    // The shoe and the start card, as the launch checks them.
    if (auto refusal = setup::checkIndexLaunch(ctx_.CurSimSetup.ShoeContents, ctx_.CurSimSetup.DecksChar,
                                               ctx_.CurSimSetup.ShufflePointCards,
                                               ctx_.CurSimSetup.IndexStartCard)) {
        SimRunning_ = false;
        if (refusal->secondRoutine) {
            ctx_.messages.ShowMessage2(refusal->message);
        } else {
            ctx_.ShowMessage(refusal->message);
            QTimer::singleShot(0, this, [this] { close(); });
        }
        return;
    }
    // The set-up pair as saved; the stages change a copy of it.
    genSim_ = ctx_.CurSimSetup;
    const std::string setupName = trimmedName(ctx_.settings.Settings.CurrentSetupName);
    if (!setupName.empty() && setupPairExists(data, setupName)) {
        try {
            const SetupPair pair = loadSetupPair(data, setupName);
            genSim_ = pair.sim;
        } catch (const std::exception& e) {
            ctx_.ShowMessage(e.what());
        }
    }
    modifiedDeck_ = on(genSim_.BonusFlags[23]);
    if (!prepareStrategy()) {
        SimRunning_ = false;
        for (QPushButton* b : {cmdTables, cmdChart, cmdPrint, cmdExit}) b->setVisible(true);
        return;
    }
    for (QPushButton* b : {cmdTables, cmdChart, cmdPrint, cmdExit}) b->setVisible(true);
    if (!db_) {
        SimRunning_ = false;
        ctx_.ShowMessage(dbProblem_);
        return;
    }
    mi::StageOptions options;
    options.addDas = on(genSim_.IndexSets[2]);
    options.s17AndH17 = on(genSim_.IndexSets[0]);
    options.holeCarding = holeCarding_;
    options.nextCarding = nextCarding_;
    options.dasChar = genSim_.DasChar;
    options.h17Char = genSim_.H17Char;
    plan_ = mi::stagePlan(options);
    SimRunning_ = true;
    DoThings();
}

bool frmInd2::prepareStrategy() {
    const std::filesystem::path data = ctx_.folders.data;
    try {
        readPlayStrategy(data, playerFileNumberOf(ctx_.CurSeatSetup.SeatPlayNumber[0]), strategy_, extension_,
                         IfMissing::ReadZeros);
    } catch (const std::exception& e) {
        ctx_.ShowMessage(e.what());
        return false;
    }
    earlySurrender_ = strategy_.EarlySurrender != 0;
    newStrategyNumber_ = ctx_.run.NewStrategyNumber;
    createStrategy_ = on(genSim_.IndexCreateStrategy) && newStrategyNumber_ > 0;
    if (!createStrategy_) return true;
    strategy_.StrategyName = genSim_.IndexNewStrategyName.substr(0, 30);
    TableSetOptions sets;
    sets.addDas = on(genSim_.IndexSets[2]);
    sets.s17AndH17 = on(genSim_.IndexSets[0]);
    resetTableStatus(strategy_, sets);
    try {
        if (on(genSim_.IndexEraseOld)) {
            // The index tables of the plain strategies replace the old ones.
            PlayStrategyRecord plain;
            PlayStrategyExtension plainExt;
            readPlayStrategy(data, 5, plain, plainExt, IfMissing::ReadZeros);
            strategy_.IndexCells = plain.IndexCells;
            if (plain.DoubleExposure != 0) {
                PlayStrategyRecord wide;
                readPlayStrategy(data, 99, wide, plainExt, IfMissing::ReadZeros);
                extension_.ExtensionCells = plainExt.ExtensionCells;
            }
        }
        if (on(genSim_.IndexMultiParam)) mi::prepareKeyCardStrategy(strategy_, genSim_.IndexMpValue);
        mi::saveCreatedStrategy(data, newStrategyNumber_, strategy_, extension_);
    } catch (const std::exception& e) {
        ctx_.ShowMessage(e.what());
        return false;
    }
    return true;
}

void frmInd2::DoThings() {
    if (stageIndex_ >= static_cast<int>(plan_.size())) {
        endGeneration();
        return;
    }
    try {
        db_->clearPass();
    } catch (const std::exception& e) {
        ctx_.ShowMessage(e.what());
        stopWorkers();
        endStoppedGeneration(/*mergeStage=*/false);  // no stage under way
        return;
    }
    const mi::Stage stage = plan_[static_cast<std::size_t>(stageIndex_)];
    ++stageIndex_;
    DoGen(stage);
}

void frmInd2::DoGen(const mi::Stage& stage) {
    const std::filesystem::path data = ctx_.folders.data;
    const SimSetupRecord stageSim = mi::stageSetup(genSim_, stage, stageFinished_, startDecks_, modifiedDeck_);
    try {
        // No record of an earlier stage is merged again.
        mi::emptyWorkerReports(data, lastColumn_ + 1);
        SetupPair pair{stageSim, ctx_.CurSeatSetup};
        saveSetupPair(data, mi::kStageSetupName, pair);
    } catch (const std::exception& e) {
        ctx_.ShowMessage(e.what());
        stopWorkers();
        endStoppedGeneration(/*mergeStage=*/false);  // no stage under way
        return;
    }
    setWindowTitle(QString::fromStdString("ZbIndex Results" + stage.label));
    const bool withInsurance = !stageFinished_;
    if (withInsurance && on(stageSim.IndexAddInsurance)) {
        BoxT4->setText("Insure");
        BoxT5->setText("Don't Insure");
        BoxT6->setText("Insure >= Value");
    }
    mi::layOutStage(grid_, stageSim, earlySurrender_, stage.label, withInsurance);
    target_ = {stage.tableSet, holeCarding_, nextCarding_, stage.combineWithPrevious};
    poll_ = std::make_unique<mi::StagePoll>(grid_);
    schedule_ = std::make_unique<mi::StartSchedule>(grid_.columnCells, mi::workerSlots(ctx_.settings.Settings.ThreadsSetting));
    started_.clear();
    completed_.clear();
    finishing_.clear();
    lastRowId_ = 0;
    paintGrid();
    // The workers read the settings when they start.
    ctx_.settings.update([](SettingsRecord& s) {
        s.WorkerQuillamJob = 0;
        s.WorkerIndexJob = -1;
    });
    if (poll_->stageComplete()) {
        // Nothing to compute in this stage.
        finishStage();
        return;
    }
    DoStarts();
    if (SimRunning_) Timer10->start();
}

void frmInd2::DoStarts() {
    if (!schedule_ || !SimRunning_) return;
    for (const int column : schedule_->startNow()) {
        const std::string problem = master_->start(column, std::to_string(column));
        started_.insert(column);
        if (!problem.empty()) {
            workerFailed(column, mi::workerFailureMessage(column, std::nullopt, problem));
            return;
        }
    }
    mostAlive_ = std::max(mostAlive_, static_cast<int>(master_->aliveWorkers().size()));
}

bool frmInd2::releaseEndedColumns(std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    bool freed = false;
    for (;;) {
        for (auto it = finishing_.begin(); it != finishing_.end();) {
            if (master_->isAlive(*it)) {
                ++it;
                continue;
            }
            schedule_->columnCompleted();
            freed = true;
            it = finishing_.erase(it);
        }
        if (finishing_.empty() || std::chrono::steady_clock::now() >= until) return freed;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void frmInd2::Timer10_Timer() {
    if (!SimRunning_ || ctx_.run.RunAborted || !poll_) {
        Timer10->stop();
        return;
    }
    mostAlive_ = std::max(mostAlive_, static_cast<int>(master_->aliveWorkers().size()));
    master_->receive();  // the workers' output lines, read so that they never block
    // The table-set chooser works on a copy of the strategy being made: the
    // rows wait in the database until it is closed.
    if (tablesOpen_) return;
    // The workers that have ended are noted before their rows are read: a
    // worker that wrote its last row and ended has that row read below.
    std::vector<int> ended;
    for (const int c : started_)
        if (!completed_.count(c) && !master_->isAlive(c)) ended.push_back(c);
    std::vector<indexdb::StoredRow> stored;
    try {
        stored = db_->rowsAfter(lastRowId_);
    } catch (const std::exception& e) {
        Timer10->stop();
        stopWorkers();
        endStoppedGeneration();
        ctx_.ShowMessage(e.what());
        return;
    }
    if (!stored.empty()) {
        lastRowId_ = stored.back().id;
        std::vector<indexdb::IndRow> rows;
        rows.reserve(stored.size());
        for (const auto& s : stored) rows.push_back(s.row);
        const mi::PollOutcome out =
            poll_->take(rows, createStrategy_ ? &strategy_ : nullptr, createStrategy_ ? &extension_ : nullptr, target_);
        if (out.taken > 0) paintGrid();
        for (int c = 1; c <= grid_.cellColumns; ++c) {
            if (completed_.count(c) || !started_.count(c)) continue;
            if (poll_->taken(c) >= grid_.columnCells[static_cast<std::size_t>(c)]) {
                completed_.insert(c);
                finishing_.insert(c);
            }
        }
    }
    // A complete column's worker ends right after its last cell; its slot
    // goes to the next column once it has, so that no more workers run at
    // once than the slots allow.
    if (!finishing_.empty() && releaseEndedColumns(std::chrono::milliseconds(250))) DoStarts();
    if (!SimRunning_) return;
    for (const int c : ended) {
        if (completed_.count(c)) continue;
        workerFailed(c, mi::workerFailureMessage(c, master_->exitStatus(c), master_->errorOutput(c)));
        return;
    }
    if (poll_->stageComplete()) finishStage();
}

void frmInd2::finishStage() {
    Timer10->stop();
    // Every column is complete: its worker has written its last cell and is
    // ending. It must have ended before the next stage starts a worker of
    // the same number; one that lingers is ended.
    if (!master_->aliveWorkers().empty() && !master_->waitForAll(std::chrono::seconds(10)))
        master_->KillWorkerProcesses();
    mergeReports();
    if (createStrategy_) {
        try {
            mi::saveCreatedStrategy(ctx_.folders.data, newStrategyNumber_, strategy_, extension_);
        } catch (const std::exception& e) {
            ctx_.ShowMessage(e.what());
        }
    }
    stageFinished_ = true;
    // The first pass of a multi-pass risk-averse generation ends here; the
    // launch starts the second with the strategy just written.
    if (on(genSim_.IndexMultiPass) && on(genSim_.IndexRaOn) && !ctx_.run.SecondIndexPass) {
        SimRunning_ = false;
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    ctx_.messages.state().LastMessageText.clear();
    // A run of a series is one stage: the window closes as after a complete
    // generation (no abort to confirm), archiving its report.
    if (ctx_.run.SeriesStrategyNumber != 0) {
        SimRunning_ = false;
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    DoThings();
}

void frmInd2::endGeneration() {
    SimRunning_ = false;
    Timer10->stop();
    cmdAbort->setEnabled(true);
    mi::removeGenerationFiles(ctx_.folders.data);
    if (on(genSim_.IndexAutoSim)) {
        QTimer::singleShot(1000, this, [this] { close(); });
        return;
    }
    ctx_.ShowMessage("Done");
}

void frmInd2::mergeReports() {
    try {
        if (auto last = mi::mergeWorkerReports(ctx_.folders.data, lastColumn_ + 1, dataFile(kReportFileName)))
            lastReport_ = last;
    } catch (const std::exception& e) {
        ctx_.ShowMessage(e.what());
    }
}

void frmInd2::stopWorkers() {
    Timer10->stop();
    SimRunning_ = false;
    stopped_ = true;
    ctx_.run.RunAborted = true;
    if (!master_) return;
    master_->sendAll(protocol::Abort{});
    master_->waitForAll(std::chrono::seconds(1));
    master_->KillWorkerProcesses();
}

void frmInd2::endStoppedGeneration(bool mergeStage) {
    // What the workers finished is kept, in the report and in the strategy,
    // whose name says that it is incomplete.
    if (mergeStage) mergeReports();
    if (createStrategy_) {
        strategy_.StrategyName = mi::stoppedStrategyName(strategy_.StrategyName);
        try {
            mi::saveCreatedStrategy(ctx_.folders.data, newStrategyNumber_, strategy_, extension_);
        } catch (const std::exception& e) {
            ctx_.ShowMessage(e.what());
        }
    }
    mi::removeGenerationFiles(ctx_.folders.data);
}

void frmInd2::workerFailed(int column, const std::string& why) {
    failed_.insert(column);
    stopWorkers();
    // What the other workers finished before they were stopped is kept.
    if (poll_) {
        try {
            std::vector<indexdb::IndRow> rows;
            for (const auto& s : db_->rowsAfter(lastRowId_)) rows.push_back(s.row);
            poll_->take(rows, createStrategy_ ? &strategy_ : nullptr, createStrategy_ ? &extension_ : nullptr,
                        target_);
        } catch (const std::exception&) {
            // The cells read so far stay.
        }
    }
    // The failed column's cells still to compute say so.
    for (mi::GridRow& row : grid_.rows) {
        if (column >= static_cast<int>(row.cells.size())) continue;
        mi::GridCell& cell = row.cells[static_cast<std::size_t>(column)];
        if (cell.back == mi::kWhite && cell.text.empty()) {
            cell.text = "failed";
            cell.fore = 255;
        }
    }
    paintGrid();
    endStoppedGeneration();
    ctx_.ShowMessage(why);
}

void frmInd2::paintGrid() {
    G1->setUpdatesEnabled(false);
    G1->clearSpans();
    G1->setColumnCount(grid_.cellColumns + 1);
    G1->setRowCount(static_cast<int>(grid_.rows.size()));
    for (int r = 0; r < static_cast<int>(grid_.rows.size()); ++r) {
        const mi::GridRow& row = grid_.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) {
            const mi::GridCell& cell = row.cells[static_cast<std::size_t>(c)];
            QTableWidgetItem* item = G1->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                G1->setItem(r, c, item);
            }
            item->setText(QString::fromStdString(cell.text));
            item->setTextAlignment(Qt::AlignCenter);
            item->setBackground(cellColour(static_cast<std::uint32_t>(cell.back)));
            item->setForeground(cellColour(static_cast<std::uint32_t>(cell.fore)));
        }
        if (row.merged) G1->setSpan(r, 0, 1, static_cast<int>(row.cells.size()));
    }
    sizeColumns();
    G1->setUpdatesEnabled(true);
}

void frmInd2::sizeColumns() {
    // The columns share the grid's width (the header stretches them); the
    // rows keep to their text.
    G1->resizeRowsToContents();
}

void frmInd2::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    sizeColumns();
}

void frmInd2::cmdAbort_Click() {
    if (!SimRunning_) {
        ctx_.messages.ShowMessage2(kNotRunning);
        return;
    }
    Question q;
    q.text = abortPrompt(false);
    if (ctx_.ask().question(q) != Answer::Yes) return;
    stopWorkers();
    endStoppedGeneration();
    ctx_.ShowMessage("Aborted.");
}

void frmInd2::cmdTables_Click() {
    if (!createStrategy_) {
        ctx_.ask().showNotice({"", kNoStrategyCreated, BoxIcon::None});
        return;
    }
    // The chooser edits the strategy being made. While the generation runs
    // the window keeps writing the file (the next stage's save holds the
    // edits) and takes no results until the chooser is closed; after it the
    // chooser saves its changes itself.
    tablesOpen_ = true;
    ctx_.windows.strategy().modifyStrategyTables(this, newStrategyNumber_, strategy_, extension_,
                                                 !SimRunning_);
    tablesOpen_ = false;
}

void frmInd2::cmdChart_Click() {
    if (genSim_.IndexFullReport != -1 && ctx_.CurSimSetup.IndexFullReport != -1) {
        ctx_.ask().showNotice({"", kChartsNeedFullReport, BoxIcon::None});
        return;
    }
    IndexReportRecord line;
    if (lastReport_)
        line = *lastReport_;
    else
        line.CountValues.fill(IndexReportRecord::kEmptySlot);
    tools::ChartRequest request;
    request.indexChart = true;
    request.source = "ZQQ";
    tools::fillIndexRequest(request, line, true);
    ctx_.windows.charts().showChart(this, request, true);
}

void frmInd2::cmdPrint_Click() { ctx_.windows.index().showIndexReport(this, dataFile(kReportFileName)); }

void frmInd2::closeEvent(QCloseEvent* event) {
    if (SimRunning_) {
        // Asked once: a yes stops the generation and closes the window
        // without an archive.
        Question q;
        q.text = abortPrompt(false);
        if (ctx_.ask().question(q) != Answer::Yes) {
            event->ignore();
            return;
        }
        stopWorkers();
        endStoppedGeneration();
        unloaded_ = true;
        QDialog::closeEvent(event);
        return;
    }
    if (!unload()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool frmInd2::unload() {
    if (unloaded_) return true;
    unloaded_ = true;
    Timer10->stop();
    Ind2Activated_ = false;
    SimRunning_ = false;
    archivedAs_ = closeIndexRun(ctx_, stopped_);
    mi::removeGenerationFiles(ctx_.folders.data);
    return true;
}

}  // namespace zb::index
