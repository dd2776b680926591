// A whole batch, after Go's checks: "temp.SZZ" prepared, every item played
// in this process or on worker processes into its four records, and the
// finished batch archived ("temp.SZZ" then goes: the archive holds it).
//
// BatchRun is a run job (common/run/run_job.h) whose sub-jobs are the
// batch's items. start() prepares the batch and its first item; every tick
// then moves the item on without waiting: an item in this process plays on
// a thread of its own (the owner's thread only reads its chunk count), an
// item on workers is started a worker a tenth of a second apart, their
// "chunk" and "sofar" lines are read, and every two seconds of the run's
// clock they are told their targets and the CPU figure is taken. The
// progress (share done, rounds, rate and time left) is told whenever the
// share moves and at least once a second of the run's clock; on workers the
// rounds are those of the chunks the workers have finished. Settings, files and the
// archive are changed on the owner's thread only. It never calls into a
// window: it tells its listener the progress and the end.
//
// Workers are steered by the run controller's worker master: each is
// started with "i,share" ("-i,share" in companion mode) and reads the item's
// own copy of the settings and of its set-up pair ("zzzztempQm",
// common/run/run_inputs.h), written as the item starts and removed at the
// batch's end; every item, here or on workers, plays the strategies as they
// were at Go, from the batch's own copy of them ("zzzztempQm.str"). An item on
// workers is merged only when every worker has ended with status 0 and
// left a whole "xxx<i>.SZZ"; otherwise the batch stops with a message naming
// the worker and its file, nothing of the item is merged and the batch is
// not archived.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/quillam/logic/batch_plan.h"
#include "app/quillam/logic/batch_window_logic.h"
#include "app/quillam/logic/batch_workers.h"
#include "common/records/play_strategy_record.h"
#include "common/records/setup_pair.h"
#include "common/run/batch_item.h"
#include "common/run/run_clock.h"
#include "common/run/run_job.h"

namespace zb {
class RunController;
class SettingsService;
}  // namespace zb

namespace zb::quillam::batch {

// Everything a batch is played from, as Go leaves it.
struct BatchRequest {
    SimPage page;           // the Sim page after Go (rounds clamped, heads-up dropped while Wonging)
    SetupPair setup;        // the window's set-up pair, the Rules page stored
    std::string setupName;  // the window's set-up name, blanks trimmed: what the batch is called by; its
                            // items play their own copy "zzzztempQm", never this configuration's files
    bool companion = false;
    bool wonging = false;
    int resolutionSmall = 0;  // cmbTCR (0), companion mode
    int resolutionLarge = 0;  // cmbTCR (1)
    bool customTcOn = false;  // optCustTCOn, companion mode
    std::int16_t twoHandsMode = 0;
    std::int16_t twoHandsCount = 0;
    PlayStrategyRecord strategy;  // seat 0's, for the automatic lowest count
};

enum class BatchEnd { Archived, Aborted, Failed };
struct BatchOutcome {
    BatchEnd end = BatchEnd::Failed;
    std::string message;    // what stopped a failed batch (or an archive that was not stored)
    ArchivedBatch archive;  // the archive of a finished batch
    int itemsPlayed = 0;
};

class BatchRun final : public run::RunJob {
public:
    BatchRun(RunController& controller, SettingsService& settings, std::filesystem::path dataFolder,
             RunClock& clock);
    // Stops an item still playing on its thread or on workers and waits for it.
    ~BatchRun() override;
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    // Told the progress and the end; nobody by default.
    void setListener(run::JobListener* listener) { listener_ = listener; }
    // The machine's CPU times, sampled for the figure shown while workers play.
    void setCpuTimes(std::function<std::optional<CpuTimes>()> cpuTimes) { cpuTimes_ = std::move(cpuTimes); }

    // Prepares the batch and starts its first item; a batch that cannot
    // start has ended when this returns.
    void start(const BatchRequest& request);
    void tick() override;
    // The engine stops after its block (its item ends at the next tick),
    // workers are told and ended at once; nothing more is merged or archived.
    void abort() override;
    void fail() override;
    bool ended() const override { return state_ == State::Ended; }
    run::JobEnd endedAs() const override;
    const BatchOutcome& outcome() const { return outcome_; }
    bool running() const { return state_ != State::Idle && state_ != State::Ended; }
    bool multiProcess() const { return multiProcess_; }

    // Plays the whole batch, ticking it every tenth of a second of the
    // clock, and returns its outcome.
    BatchOutcome run(const BatchRequest& request);
    // The program is ending (a logout) while the batch plays: the stop that
    // follows leaves the batch's own pair "zzzztempQm" behind, so that the
    // next start says the batch was interrupted; its table goes as at every
    // abort.
    void programEnding() { programEnding_ = true; }

private:
    enum class State { Idle, InProcess, StartingWorkers, Workers, Ended };
    enum class ItemEnd { Played, Aborted, Failed };
    void startItem();
    void startInProcess(const SetupPair& pair);
    void tickInProcess();
    bool prepareWorkers(const SetupPair& pair);
    void tickStartingWorkers();
    void tickWorkers();
    ItemEnd finishWorkersItem(std::string& message);
    // What stops the batch when worker `worker` ended badly.
    std::string workerFailure(int worker);
    void itemEnded(ItemEnd end, const std::string& message);
    void archive();
    void end(BatchEnd end, std::string message = {});
    // The batch's own copy goes but for its pair, the mark of a batch the
    // program's end stopped.
    void keepRunMark();
    // The batch's table "temp.SZZ" goes: an aborted batch is not archived.
    void removeTable();
    void tellProgress(int percent, std::optional<std::string> cpu = std::nullopt);
    // Tells the progress when the share has moved or a second has passed.
    void tellProgressEachSecond(int percent);
    double roundsPlayed() const;
    std::int32_t workerChunksDone() const;
    int workersPercent() const;

    RunController& controller_;
    SettingsService& settings_;
    std::filesystem::path dataFolder_;
    RunClock& clock_;
    run::JobListener* listener_ = nullptr;
    std::function<std::optional<CpuTimes>()> cpuTimes_ = [] { return std::optional<CpuTimes>{}; };

    State state_ = State::Idle;
    bool multiProcess_ = false;
    bool programEnding_ = false;
    BatchOutcome outcome_;
    int percentShown_ = 0;
    int soFarPercent_ = 0;       // the share the workers' "sofar" lines give
    double progressToldAt_ = 0;  // the run's clock when the progress was last told

    // The batch, as start() prepared it.
    BatchRequest request_;
    SimPage page_;
    std::vector<BatchItem> items_;
    SetupPair batchSetup_;
    std::filesystem::path strategies_;  // the batch's own strategies ("zzzztempQm.str"), made at Go
    ItemContext context_;
    int units_ = 0;
    double rounds_ = 0;
    std::size_t next_ = 0;  // the item playing, or the next one
    int unitsPlayed_ = 0;

    // The item playing: its parameters, and its thread or its workers.
    BatchParameters parameters_;
    run::SubJobThread thread_;
    std::atomic<std::int32_t> chunksDone_{0};
    std::int32_t chunks_ = 0;
    bool lowPriority_ = false;
    bool aborted_ = false;
    BatchItemResult itemResult_;  // the thread's, read after it has been joined
    WorkerPlan plan_;
    int mostWorkers_ = 0;  // the most worker files any item of the batch may have left
    int workersStarted_ = 0;
    std::vector<std::int32_t> chunksBegun_;  // by worker of the item, worker 1 first: its last "chunk" line
    double nextStartAt_ = 0;
    double nextTargetsAt_ = 0;
    CpuSampler cpu_;
    run::RoundsMeter meter_;  // the rate and time left, from the batch's start
};

// The A record every table record of a new batch file starts as: the batch's
// parameters, layout 79, "N" half counts.
QuillamTableRecordA preparedImage(const BatchParameters& parameters);

}  // namespace zb::quillam::batch
