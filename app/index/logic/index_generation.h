// A multi-process index generation as a run job (common/run/run_job.h):
// its sub-jobs are the rule-set stages and, within a stage, the dealer
// columns, each column computed by a worker process of its own.
//
// start() lays out the first stage and starts its first workers (at most the
// threads setting's worker slots at a time); a stage without cells to
// compute finishes at once and the next follows. Every tick past the poll
// interval of the run's clock (poll() at once) reads the workers' new rows of
// the index database: each finished cell is painted into the grid and
// written into the playing strategy being created, a complete column's slot
// goes to the next column once its worker has ended. A complete stage merges
// the workers' report files into the report and saves the strategy; the next
// stage follows, or the job ends. A worker that cannot be started, or that
// ends before its column is complete, stops the generation: its column's
// cells still to compute say "failed", what the others finished is kept in
// the report and in the strategy (named as incomplete), and the job ends
// failed with the message naming the column.
//
// The job never calls into a window: it tells its listener what changed.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/index/logic/multi_index.h"
#include "common/records/index_report_record.h"
#include "common/records/play_strategy_record.h"
#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"
#include "common/run/run_clock.h"
#include "common/run/run_job.h"

namespace zb {
class SettingsService;
class WorkerMaster;
namespace indexdb {
class IndexDatabase;
}
}  // namespace zb

namespace zb::multiindex {

class GenerationListener : public run::JobListener {
public:
    // A stage was laid out (the grid holds its tables): its label, its
    // workers' set-up and whether the insurance row is in it.
    virtual void stageStarted(const Stage& stage, const SimSetupRecord& stageSim, bool withInsurance) = 0;
    // Cells of the grid changed.
    virtual void gridChanged() = 0;
    // A stage was finished and the next one follows.
    virtual void stageEnded() = 0;
    // A message to show while the job goes on (a file that could not be
    // saved); the job's own failure comes with its end.
    virtual void say(const std::string& message) = 0;
};

// What a generation is made from, as the window's activation leaves it.
struct GenerationSetup {
    std::filesystem::path dataFolder;
    SimSetupRecord genSim;  // the set-up pair as saved; the stages change a copy of it
    SeatSetupRecord seat;
    std::vector<Stage> plan;
    int lastColumn = 9;  // 22 with hole-carding
    bool holeCarding = false;
    bool nextCarding = false;
    bool earlySurrender = false;
    bool modifiedDeck = false;
    int startDecks = 0;
    bool createStrategy = false;
    int newStrategyNumber = 0;
    PlayStrategyRecord strategy;  // the strategy being created (or read)
    PlayStrategyExtension extension;
    // The job ends after its first stage: the first pass of a multi-pass
    // risk-averse generation, or a run of a series.
    bool firstPassOnly = false;
    bool seriesRun = false;
    double pollSeconds = 2.5;
    std::filesystem::path report;  // the report the stages' records are merged into
};

// The words beside a generation's progress: the share done, the sub-jobs
// done (the stage's columns, or the list's rows), the cells computed per
// second, the time elapsed and the time left: "33% done, 1 of 3 columns,
// 0.10 cells/s, 0:00:10 elapsed, 0:00:20 left". The rate and the time left
// wait for the first cell.
std::string generationProgressText(const run::JobProgress& progress, const std::string& subJobNoun = "columns");

class IndexGeneration final : public run::RunJob {
public:
    // `workers` is the run's one worker master (the run controller's), so
    // that a stop of every worker reaches the columns' workers too.
    IndexGeneration(GenerationSetup setup, std::unique_ptr<indexdb::IndexDatabase> database,
                    SettingsService& settings, RunClock& clock, WorkerMaster& workers);
    // Ends the workers of a generation still running.
    ~IndexGeneration() override;
    IndexGeneration(const IndexGeneration&) = delete;
    IndexGeneration& operator=(const IndexGeneration&) = delete;

    void setListener(GenerationListener* listener) { listener_ = listener; }

    void start();
    void tick() override;
    // One poll of the database and the workers, now.
    void poll();
    // The user's stop: the workers are told and ended, what they finished
    // is kept (the strategy named as incomplete) and the job ends at once.
    void abort() override;
    void fail() override;
    bool ended() const override { return ended_; }
    bool running() const { return started_ && !ended_; }
    // While held, the rows wait in the database (the strategy being made is
    // being edited elsewhere).
    void holdRows(bool held) { rowsHeld_ = held; }

    // How the job ended, and the message its end said (once it has ended).
    run::JobEnd endedAs() const override { return endedAs_; }
    const std::string& endMessage() const { return endMessage_; }
    // The job ended after its first stage (firstPassOnly or seriesRun).
    bool endedAfterOneStage() const { return endedAfterOneStage_; }
    int stageNumber() const { return stageIndex_; }
    const StageGrid& grid() const { return grid_; }
    int mostWorkersAlive() const { return mostAlive_; }
    const std::set<int>& startedColumns() const { return startedColumns_; }
    const std::set<int>& failedColumns() const { return failed_; }
    const std::optional<IndexReportRecord>& lastReport() const { return lastReport_; }
    PlayStrategyRecord& strategy() { return setup_.strategy; }
    PlayStrategyExtension& extension() { return setup_.extension; }

private:
    void nextStage();
    void startStage(const Stage& stage);
    void startWorkers();
    bool releaseEndedColumns(double patienceSeconds);
    void finishStage();
    void stopWorkers();
    void endStopped(bool mergeStage);
    void workerFailed(int column, const std::string& why);
    void abortedFromOutside();
    void mergeReports();
    void saveStrategy();
    void end(run::JobEnd how, const std::string& message = {});
    void tellProgress();
    int cellsTakenThisStage() const;
    void say(const std::string& message);

    GenerationSetup setup_;
    std::unique_ptr<indexdb::IndexDatabase> db_;
    SettingsService& settings_;
    RunClock& clock_;
    GenerationListener* listener_ = nullptr;
    WorkerMaster& master_;

    bool started_ = false;
    bool ended_ = false;
    bool endedAfterOneStage_ = false;
    run::JobEnd endedAs_ = run::JobEnd::Completed;
    std::string endMessage_;
    bool rowsHeld_ = false;
    bool stageFinished_ = false;
    double nextPollAt_ = 0;
    int stageIndex_ = 0;
    StageGrid grid_;
    StrategyTarget target_;
    std::unique_ptr<StartSchedule> schedule_;
    std::unique_ptr<StagePoll> poll_;
    std::set<int> startedColumns_;  // columns whose worker was started this stage
    std::set<int> completed_;       // columns complete this stage
    std::set<int> finishing_;       // complete columns whose worker has not been seen to end
    std::set<int> failed_;
    int mostAlive_ = 0;
    std::int64_t lastRowId_ = 0;
    run::RoundsMeter meter_;        // cells per second and time left, from the start
    int cellsBeforeStage_ = 0;      // cells taken in the stages before this one
    double lastToldAt_ = 0;         // when the progress was last told, on the clock
    std::optional<IndexReportRecord> lastReport_;
};

}  // namespace zb::multiindex
