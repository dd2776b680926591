// A multi-process index generation as a run job; see index_generation.h.
#include "app/index/logic/index_generation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/run/logic/job_progress_text.h"
#include "app/run/logic/worker_job.h"
#include "app/run/logic/worker_master.h"
#include "common/index_db/index_db.h"
#include "common/index_stage/stage_tables.h"
#include "common/records/setup_pair.h"
#include "common/run/run_inputs.h"
#include "common/services/settings_service.h"

namespace zb::multiindex {

namespace {
constexpr double kColumnEndPatience = 0.25;  // seconds a complete column's worker is given to end
constexpr auto kStageEndPatience = std::chrono::seconds(10);
constexpr auto kAbortPatience = std::chrono::seconds(1);
constexpr double kProgressSeconds = 1.0;  // the longest the progress goes untold while the job runs
constexpr const char* kAbortedMessage = "Aborted.";  // as the window says after its own Abort
}  // namespace

IndexGeneration::IndexGeneration(GenerationSetup setup, std::unique_ptr<indexdb::IndexDatabase> database,
                                 SettingsService& settings, RunClock& clock, WorkerMaster& workers)
    : setup_(std::move(setup)), db_(std::move(database)), settings_(settings), clock_(clock), master_(workers) {}

IndexGeneration::~IndexGeneration() {
    if (running()) master_.KillWorkerProcesses();
}

std::string generationProgressText(const run::JobProgress& progress, const std::string& subJobNoun) {
    const std::string parts = run::jobProgressText(progress, subJobNoun, {"cells/s", "0.00"});
    return std::to_string(progress.percent) + "% done" + (parts.empty() ? "" : ", " + parts);
}

void IndexGeneration::say(const std::string& message) {
    if (listener_) listener_->say(message);
}

void IndexGeneration::end(run::JobEnd how, const std::string& message) {
    ended_ = true;
    endedAs_ = how;
    endMessage_ = message;
    if (listener_) listener_->jobEnded(how, message);
}

int IndexGeneration::cellsTakenThisStage() const {
    if (!poll_) return 0;
    int taken = 0;
    for (int c = 1; c <= grid_.cellColumns; ++c)
        taken += std::min(poll_->taken(c), std::max(grid_.columnCells[static_cast<std::size_t>(c)], 0));
    return taken;
}

// The columns of the stage are its sub-jobs; the share, the rate and the
// time left are the whole generation's, in cells: the stages still to come
// are taken to hold as many cells as this one.
void IndexGeneration::tellProgress() {
    if (!listener_ || !poll_) return;
    run::JobProgress progress;
    int cells = 0;
    for (int c = 1; c <= grid_.cellColumns; ++c) {
        const int columnCells = grid_.columnCells[static_cast<std::size_t>(c)];
        if (columnCells <= 0) continue;
        ++progress.subJobs;
        cells += columnCells;
        if (poll_->taken(c) >= columnCells) ++progress.subJobsDone;
    }
    const int stages = std::max(static_cast<int>(setup_.plan.size()), stageIndex_);
    const int stagesAfter = setup_.firstPassOnly || setup_.seriesRun ? 0 : stages - stageIndex_;
    const int taken = cellsBeforeStage_ + cellsTakenThisStage();
    const int toCompute = cellsBeforeStage_ + cells * (1 + stagesAfter);
    progress.percent = toCompute > 0 ? taken * 100 / toCompute : (stagesAfter == 0 ? 100 : 0);
    const double now = clock_.seconds();
    meter_.fill(progress, taken, toCompute, now);
    lastToldAt_ = now;
    listener_->jobProgress(progress);
}

void IndexGeneration::start() {
    started_ = true;
    meter_.start(clock_.seconds());
    nextStage();
}

// The next stage, or the end of the generation.
void IndexGeneration::nextStage() {
    if (stageIndex_ >= static_cast<int>(setup_.plan.size())) {
        removeGenerationFiles(setup_.dataFolder);
        return end(run::JobEnd::Completed);
    }
    try {
        db_->clearPass();
    } catch (const std::exception& e) {
        stopWorkers();
        endStopped(/*mergeStage=*/false);  // no stage under way
        return end(run::JobEnd::Failed, e.what());
    }
    const Stage stage = setup_.plan[static_cast<std::size_t>(stageIndex_)];
    ++stageIndex_;
    startStage(stage);
}

void IndexGeneration::startStage(const Stage& stage) {
    const SimSetupRecord stageSim =
        stageSetup(setup_.genSim, stage, stageFinished_, setup_.startDecks, setup_.modifiedDeck);
    try {
        // No record of an earlier stage is merged again.
        emptyWorkerReports(setup_.dataFolder, setup_.lastColumn + 1);
        // The stage's own copy of what its workers read as they start: its
        // pair, and the settings with the index job's flag set, so that the
        // user's settings file and configuration stay as the user left them.
        writeRunInputs(setup_.dataFolder, kStageSetupName,
                       withWorkerJob(settings_.Settings, WorkerJob::IndexStage),
                       SetupPair{stageSim, setup_.seat});
    } catch (const std::exception& e) {
        stopWorkers();
        endStopped(/*mergeStage=*/false);  // no stage under way
        return end(run::JobEnd::Failed, e.what());
    }
    const bool withInsurance = !stageFinished_;
    cellsBeforeStage_ += cellsTakenThisStage();  // the stage before, before its grid is laid out again
    layOutStage(grid_, stageSim, setup_.earlySurrender, stage.label, withInsurance);
    target_ = {stage.tableSet, setup_.holeCarding, setup_.nextCarding, stage.combineWithPrevious};
    poll_ = std::make_unique<StagePoll>(grid_);
    schedule_ = std::make_unique<StartSchedule>(grid_.columnCells, workerSlots(settings_.Settings.ThreadsSetting));
    startedColumns_.clear();
    completed_.clear();
    finishing_.clear();
    lastRowId_ = 0;
    if (listener_) listener_->stageStarted(stage, stageSim, withInsurance);
    if (poll_->stageComplete()) return finishStage();  // nothing to compute in this stage
    tellProgress();
    startWorkers();
    nextPollAt_ = clock_.seconds() + setup_.pollSeconds;
}

void IndexGeneration::startWorkers() {
    if (!schedule_ || ended_) return;
    for (const int column : schedule_->startNow()) {
        const std::string problem =
            master_.start(column, std::to_string(column), runSettingsFileName(kStageSetupName));
        startedColumns_.insert(column);
        if (!problem.empty())
            return workerFailed(column, workerFailureMessage(indexstage::columnLabel(setup_.genSim, column),
                                                             std::nullopt, problem));
    }
    mostAlive_ = std::max(mostAlive_, static_cast<int>(master_.aliveWorkers().size()));
}

bool IndexGeneration::releaseEndedColumns(double patienceSeconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(patienceSeconds);
    bool freed = false;
    for (;;) {
        for (auto it = finishing_.begin(); it != finishing_.end();) {
            if (master_.isAlive(*it)) {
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

void IndexGeneration::tick() {
    if (!running() || !poll_) return;
    if (clock_.seconds() < nextPollAt_) {
        // Between polls the time elapsed and the time left go on.
        if (clock_.seconds() - lastToldAt_ >= kProgressSeconds) tellProgress();
        return;
    }
    poll();
}

void IndexGeneration::poll() {
    if (!running() || !poll_) return;
    nextPollAt_ = clock_.seconds() + setup_.pollSeconds;
    mostAlive_ = std::max(mostAlive_, static_cast<int>(master_.aliveWorkers().size()));
    master_.receive();  // the workers' output lines, read so that they never block
    if (rowsHeld_) return;
    // The workers that have ended are noted before their rows are read: a
    // worker that wrote its last row and ended has that row read below.
    std::vector<int> endedColumns;
    for (const int c : startedColumns_)
        if (!completed_.count(c) && !master_.isAlive(c)) endedColumns.push_back(c);
    std::vector<indexdb::StoredRow> stored;
    try {
        stored = db_->rowsAfter(lastRowId_);
    } catch (const std::exception& e) {
        stopWorkers();
        endStopped(/*mergeStage=*/true);
        return end(run::JobEnd::Failed, e.what());
    }
    if (!stored.empty()) {
        lastRowId_ = stored.back().id;
        std::vector<indexdb::IndRow> rows;
        rows.reserve(stored.size());
        for (const auto& s : stored)
            rows.push_back(s.row);
        PlayStrategyRecord* strategy = setup_.createStrategy ? &setup_.strategy : nullptr;
        PlayStrategyExtension* extension = setup_.createStrategy ? &setup_.extension : nullptr;
        const PollOutcome out = poll_->take(rows, strategy, extension, target_);
        if (out.taken > 0 && listener_) listener_->gridChanged();
        for (int c = 1; c <= grid_.cellColumns; ++c) {
            if (completed_.count(c) || !startedColumns_.count(c)) continue;
            if (poll_->taken(c) >= grid_.columnCells[static_cast<std::size_t>(c)]) {
                completed_.insert(c);
                finishing_.insert(c);
            }
        }
        if (out.taken > 0) tellProgress();
    }
    // A complete column's worker ends right after its last cell; its slot
    // goes to the next column once it has, so that no more workers run at
    // once than the slots allow.
    if (!finishing_.empty() && releaseEndedColumns(kColumnEndPatience)) startWorkers();
    if (ended_) return;
    for (const int c : endedColumns) {
        if (completed_.count(c)) continue;
        // A worker that ended well after an abort from elsewhere in the
        // program (Ctrl+A in the set-up window) was stopped, not broken:
        // the generation ends as the window's own Abort ends it.
        if (master_.abortSent(c) && master_.exitStatus(c) == 0) return abortedFromOutside();
        return workerFailed(c, workerFailureMessage(indexstage::columnLabel(setup_.genSim, c),
                                                    master_.exitStatus(c), master_.errorOutput(c)));
    }
    if (poll_->stageComplete()) finishStage();
}

void IndexGeneration::finishStage() {
    // Every column is complete: its worker has written its last cell and is
    // ending. It must have ended before the next stage starts a worker of
    // the same number; one that lingers is ended.
    if (!master_.aliveWorkers().empty() && !master_.waitForAll(kStageEndPatience))
        master_.KillWorkerProcesses();
    mergeReports();
    if (setup_.createStrategy) saveStrategy();
    stageFinished_ = true;
    tellProgress();
    // The first pass of a multi-pass risk-averse generation ends here; the
    // launch starts the second with the strategy just written.
    if (setup_.firstPassOnly) {
        endedAfterOneStage_ = true;
        return end(run::JobEnd::Completed);
    }
    if (listener_) listener_->stageEnded();
    // A run of a series is one stage.
    if (setup_.seriesRun) {
        endedAfterOneStage_ = true;
        return end(run::JobEnd::Completed);
    }
    nextStage();
}

void IndexGeneration::mergeReports() {
    try {
        if (auto last = mergeWorkerReports(setup_.dataFolder, setup_.lastColumn + 1, setup_.report))
            lastReport_ = last;
    } catch (const std::exception& e) {
        say(e.what());
    }
}

void IndexGeneration::saveStrategy() {
    try {
        saveCreatedStrategy(setup_.dataFolder, setup_.newStrategyNumber, setup_.strategy, setup_.extension);
    } catch (const std::exception& e) {
        say(e.what());
    }
}

void IndexGeneration::stopWorkers() {
    master_.sendAll(protocol::Abort{});
    master_.waitForAll(kAbortPatience);
    master_.KillWorkerProcesses();
}

void IndexGeneration::endStopped(bool mergeStage) {
    // What the workers finished is kept, in the report and in the strategy,
    // whose name says that it is incomplete.
    if (mergeStage) mergeReports();
    if (setup_.createStrategy) {
        setup_.strategy.StrategyName = stoppedStrategyName(
            setup_.strategy.StrategyName, userStrategyNames(setup_.dataFolder, setup_.newStrategyNumber));
        saveStrategy();
    }
    removeGenerationFiles(setup_.dataFolder);
}

void IndexGeneration::abort() {
    if (!running()) return;
    stopWorkers();
    endStopped(/*mergeStage=*/true);
    end(run::JobEnd::Aborted);
}

void IndexGeneration::fail() {
    if (!running()) return;
    // Stopped as by the user, what the workers finished kept; the end is
    // told whatever the stop met.
    try {
        stopWorkers();
        endStopped(/*mergeStage=*/true);
    } catch (...) {
    }
    end(run::JobEnd::Failed);
}

void IndexGeneration::abortedFromOutside() {
    stopWorkers();
    endStopped(/*mergeStage=*/true);
    end(run::JobEnd::Aborted, kAbortedMessage);
}

void IndexGeneration::workerFailed(int column, const std::string& why) {
    failed_.insert(column);
    stopWorkers();
    // What the other workers finished before they were stopped is kept.
    if (poll_) {
        try {
            std::vector<indexdb::IndRow> rows;
            for (const auto& s : db_->rowsAfter(lastRowId_))
                rows.push_back(s.row);
            poll_->take(rows, setup_.createStrategy ? &setup_.strategy : nullptr,
                        setup_.createStrategy ? &setup_.extension : nullptr, target_);
        } catch (const std::exception&) {
            // The cells read so far stay.
        }
    }
    // The failed column's cells still to compute say so.
    for (GridRow& row : grid_.rows) {
        if (column >= static_cast<int>(row.cells.size())) continue;
        GridCell& cell = row.cells[static_cast<std::size_t>(column)];
        if (cell.back == kWhite && cell.text.empty()) {
            cell.text = "failed";
            cell.fore = 255;
        }
    }
    if (listener_) listener_->gridChanged();
    endStopped(/*mergeStage=*/true);
    end(run::JobEnd::Failed, why);
}

}  // namespace zb::multiindex
