// The life of one simulation run, from its start to its end, without a
// window: the windows that show a run listen to its session, they do not
// drive it.
//
// A session is made for one run by the launch (for an Extend, on the
// archived results the run adds to), before any window shows it, and plays
// it in four steps:
//   start  plans the run (one process or worker processes, run_progress.h)
//          and starts it: a thread of this process (in_process_run.h), or
//          the first worker through the run controller's master, every
//          worker reading the run's own copy of the settings and of the
//          set-up pair (common/run/run_inputs.h, "zzzztempSim"), written
//          then and removed at the run's end;
//   tick   called by the job owner at the run's interval: starts the next worker once a
//          tenth of a second of the run's clock has passed since the last
//          start (as a batch does), then tells every worker its target
//          (the chunks not started yet shared by the workers' pace,
//          share_balancer.h), merges the workers' files (or takes the
//          newest results of the run thread) into the results the windows
//          show, and tests the end; when every worker has ended with its
//          target played and chunks of the run left over, it starts one
//          more worker for them;
//   abort  the user's stop: the workers are told and ended, or the run
//          thread stops after the engine's block;
//   end    reached by a tick or by the return of the run thread: archives
//          the run, says whether its multi-sim series or batch list goes
//          on (RunEnding::sequenceStops; the sequence starts the next run)
//          and shows the end's message.
// pause holds a run of this process at its next yield; wait blocks until
// the run thread has returned; closeDuringRun is the close of the window
// while the run goes on.
//
// A session is a run job (run_job.h) like a batch or an index generation:
// its one listener (SimJobListener below) is told, on the thread that owns
// the session, the job's progress after every tick with results to show,
// the first results once (before that tick's progress), the job's end once
// (after its messages; ending() then says what the end leaves to the
// window), and the hand log of a logged or debug run of this process once
// its thread has returned. A message the run has for the user (a worker
// that failed, a refused file, the end's message) is told to the listener in
// its order; the window shows it once the tick (or start, abort, wait) has
// returned, never from inside it: no step of a session processes events.
// The run thread's news reaches the owning thread through `post`, which the
// owner supplies (a Qt window posts to its event loop, app/run/widgets).
//
// What a user sees (the messages, their order, the archive) is the same
// whichever window listens. The session's steps are named so that the
// targets, the merge and the end can each change on their own.
//
// The launch makes a session (run::makeSession, app/run/qt/run_session_qt.h,
// whose post hands the run thread's news to the owner; an Extend's base and an
// index generation's pre-simulation are the launch request's) with its own copy
// of the set-up pair and the name of the configuration it plays, and its own
// results block (shownResults()), which becomes the context's results in memory
// (ctx.Results) only at the run's end: what the user opens, loads or edits
// meanwhile changes neither. The launch makes it a job of the owner and asks
// the results port to show the job's window by its id (run::launchSession):
// the window listens to it, then the launch starts it; a results window given
// no session views stored results, whatever else runs.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/run/logic/in_process_run.h"
#include "app/run/logic/run_progress.h"
#include "app/run/logic/share_balancer.h"
#include "common/records/seat_setup_record.h"
#include "common/records/setup_pair.h"
#include "common/records/sim_setup_record.h"
#include "common/results/results_block.h"
#include "common/run/run_clock.h"
#include "common/run/run_job.h"

namespace zb {
class MessageService;
class RunController;
class SettingsService;
class WorkerProcesses;
}  // namespace zb

namespace zb::run {

// The parts of the application context a run reads and changes. All of them
// outlive the session.
struct SessionContext {
    SettingsService& settings;  // the settings record: threads, priority, the last archive number
    MessageService& messages;   // the program's messages (the session's own are told to its listener)
    WorkerProcesses& registry;  // the program's registry of workers
    RunController* controller;  // the engines and the worker master; nullptr in a program without them
    std::filesystem::path dataFolder;
    // The run's own copy of the set-up pair it plays and of its
    // configuration's name, taken when it is made: what is opened, loaded or
    // edited while it runs changes neither.
    SetupPair setup;
    std::string setupName;
    // Where the run's results go once it has ended with results to show
    // (the results in memory that the other windows read); nothing: kept.
    std::function<void(const ResultsBlock&)> publish;
    // Where the run stands in its multi-sim series or batch list, as the
    // sequence's job handed it (a single run: step 1 of 1, no batch).
    RunPlace place;
    bool indexGeneration = false;               // the run is an index generation's pre-simulation
    // The run's clock (the spacing of the worker starts, the rate, the
    // workers' pace); nullptr: the steady clock of this machine.
    RunClock* clock = nullptr;
};

// What the end of a run leaves to its window.
struct RunEnding {
    bool archived = false;         // the run was archived
    bool showSimComplete = false;  // the "Simulation Complete." box is due
    bool closeWindow = false;      // the window closes: nothing was played, or the next run follows
    // The run's multi-sim series or batch list goes no further (the run
    // stopped, could not be archived, or the batch ended or met a missing
    // entry; the end said why).
    bool sequenceStops = true;
    // The run stopped short by itself (a failure, workers that ended early):
    // the window's progress line keeps saying it stopped.
    bool stopped = false;
};

// What a simulation tells its window beyond any job's progress and end.
class SimJobListener : public JobListener {
public:
    // The first results of the run are in (told once, before their progress).
    virtual void firstResults() {}
    // The hand log of a logged or debug run of this process is complete
    // (told before what the run's end has to say).
    virtual void handLogReady() {}
    // A message for the user, told in its order (before the end that
    // follows it); the listener shows it after the call that told it has
    // returned.
    virtual void jobMessage(const std::string& text) { (void)text; }
};

// What a user is told when a run that keeps a hand log stopped by itself
// before its rounds were played: why, and after how many rounds. Empty
// when the run stopped otherwise, or played all its rounds.
std::string logStopMessage(LogStop stop, double roundsPlayed, double roundsToRun);
inline constexpr const char* kNoEngines =
    "The simulation engines are not part of this program; nothing was run.";

class RunSession : public RunJob {
public:
    // `base`: the archived results an Extend adds its rounds to (nothing for
    // a new run). From now on the results shown are this run's.
    RunSession(SessionContext context, std::optional<ResultsBlock> base);
    // Stops a run thread that still plays and waits for it; nothing is
    // archived then.
    ~RunSession() override;
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    // --- before the start
    // How the run thread's news reaches the thread that owns the session:
    // `post` must run the job it is given on that thread, later. Without
    // one, the news waits for wait() or closeDuringRun().
    void setPost(std::function<void(std::function<void()>)> post) { post_ = std::move(post); }
    // The one listener; it outlives the session (or is replaced by nullptr).
    void setListener(SimJobListener* listener) { listener_ = listener; }

    // --- the run
    // Plans the run from the settings and the set-up in memory and starts
    // it (returns once the workers have been started); a run that cannot
    // start ends at once, with its message.
    void start();
    // One tick of the job owner; nothing before the start or after the
    // end.
    void tick() override;
    // The ticks come `seconds` apart from the next on: the share balancer
    // keeps a worker there for as long.
    void intervalChanged(double seconds) override;
    // Holds (or releases) a run of this process at its next yield. True
    // when the run is one the session can hold: workers cannot be held.
    bool pause(bool paused);
    // The user's stop: a worker run is ended at once by one last tick; a
    // run of this process ends once its thread has returned (after the
    // engine's current block). It ends as Aborted.
    void abort() override;
    // The owner ends the run as failed: its workers end, a run thread is
    // waited for, nothing is merged or archived (the workers' results files
    // stay), and the end is told (Failed).
    void fail() override;
    // Waits until a run thread has returned and deals with its end.
    void wait();
    // The window closes while the run goes on and the user chose to abort:
    // the run is aborted and waited for, and ends as every aborted run
    // does; a run that cannot end so is stopped with its multi-sim and
    // batch, and ends as Aborted with nothing more told.
    void closeDuringRun();

    // --- what the window shows
    bool started() const { return started_; }
    bool ended() const override { return ended_; }
    JobEnd endedAs() const override { return endedAs_; }
    // Where the run stands in its multi-sim series or batch list.
    const RunPlace& place() const { return ctx_.place; }
    // What the end left to the window; valid once the job has ended.
    const RunEnding& ending() const { return ending_; }
    // The run is played by workers (no longer once it has been aborted).
    bool playsOnWorkers() const { return multiProcessRun_; }
    bool inProcessPlaying() const { return inProcess_ && inProcess_->running(); }
    const RunPlan& plan() const { return plan_; }
    // This run's figures and those of the archived run it extends.
    const RunResults& results() const { return runResults_; }
    // The set-up pair the run plays, as it was when the run was made, and
    // the name of the configuration it plays.
    const SetupPair& setup() const { return ctx_.setup; }
    const std::string& configuration() const { return ctx_.setupName; }
    // The results the run's window shows: the run's own, from its start
    // (over the archived run an Extend adds to).
    const ResultsBlock& shownResults() const { return shown_; }

private:
    // --- steps of the start
    void stop();
    void startWorkers();
    void startDueWorkers();
    double now();
    void say(const std::string& text);
    void startInProcess(double roundsToPlay);
    // Writes the run's own copy of its inputs (run_inputs.h), on workers or
    // in this process alike: the pair, and the settings copy that says where
    // the run stands in a batch list. Throws as writeRunInputs does.
    void writeRunCopy();
    // --- steps of a tick
    TickState collect();
    TickState collectWorkers();
    void hearWorkers(WorkerMaster& master);
    int sendTargets(WorkerMaster& master, bool changedOnly);
    void mergeWorkerFiles();
    void readWorkerFile(int number);  // 1-based; a refusal is said once in the run
    void tellFailedWorkers(WorkerMaster& master);
    // Every worker has ended with its target played and chunks of the run
    // are left over (taken from one of them by a tick that came too late to
    // hand them on): a worker is started for them. False when none was.
    bool startLeftOverWorker(WorkerMaster& master);
    TickState collectInProcess();
    // --- steps of the end
    void inProcessReturned();
    void endRun(bool incomplete);
    // Archives the run; a run `stopped` before its end is marked so.
    bool archive(bool stopped);
    void endWithoutResults(const std::string& message);
    // Says once, at the end, that shuffles of the run's script could not be
    // completed and fresh decks were played in their place.
    void tellFailedShuffles();
    // The one message of a run that met a data folder with no room left.
    // What a run says when its own copy of its inputs could not be written:
    // a data folder with no room left named as such, never the copy's file.
    std::string runCopyFailure(const std::exception& error) const;
    std::string noRoomEndMessage(bool archived) const;
    void killWorkers();
    // The run's own files; `keepResults` keeps the workers' results files.
    void removeWorkerLitter(bool keepResults);
    void tellProgress();
    void tellEnd(const RunEnding& ending, JobEnd end, const std::string& message);
    bool debugOrLog() const;
    bool keepsLog() const;

    SessionContext ctx_;
    std::function<void(std::function<void()>)> post_;
    SimJobListener* listener_ = nullptr;
    RunEnding ending_;
    JobEnd endedAs_ = JobEnd::Completed;

    RunPlan plan_;
    double roundsToPlay_ = 0;  // this run's rounds (an Extend's still to play)
    RoundsMeter meter_;        // the rate and time left, from the start
    RunResults runResults_;  // this run's figures, over the archived run it extends
    ResultsBlock shown_;     // what the run's window shows; published at the end
    int multiSimCount_ = 1;
    WorkerMerge merge_;
    ShareBalancer balancer_;
    double tickSeconds_ = 0;  // the longest time between ticks the owner was told
    std::vector<std::int32_t> told_;  // the target last sent to each worker, worker 1 first
    // The largest target sent to each worker: no worker plays more chunks
    // than the largest target it was told, so a file holding more is damaged.
    std::vector<std::int32_t> mostTold_;
    std::vector<bool> refusalTold_;  // by worker: a refusal of its file has been told
    std::vector<bool> inexactTold_;  // by worker: a file of it taken without its exact counts has been told
    std::vector<bool> settled_;  // by worker: its file was read after it had ended
    std::vector<bool> failureTold_;          // by worker: its failure has been told
    std::set<std::string> failureReasonsTold_;  // the failures told, without the workers' numbers
    int failedWorkers_ = 0;                  // workers that ended with a non-zero status
    // Workers could not save for want of room in the data folder: the run
    // stops, and its end says so once for them all.
    bool workersFoundNoRoom_ = false;
    bool archiveFoundNoRoom_ = false;  // the archive could not be written for want of room
    std::string archiveFailure_;       // why the archive failed otherwise (a message's words)
    bool stoppedShort_ = false;        // the workers ended before the run was complete
    std::unique_ptr<InProcessRun> inProcess_;
    std::string logStopMessage_;  // why a logged run stopped by itself
    std::string failure_;         // why the run thread failed; empty when it did not

    bool started_ = false;
    bool ended_ = false;
    bool aborted_ = false;          // stopped by the user, or the run thread stopped or failed
    bool stopStarting_ = false;     // no more workers are started
    int workersStarted_ = 0;        // the starts made (failed ones among them)
    int leftOverWorkers_ = 0;       // workers started for chunks left over
    double nextStartAt_ = 0;        // the run's clock at the next worker start
    SteadyRunClock steadyClock_;
    bool multiProcessRun_ = false;  // the ticks merge the workers' files
    bool firstResultsTold_ = false;
    bool keepWorkerResults_ = false;  // the run could not be archived: its workers' files stay
    std::filesystem::path strategyFolder_;  // the run's own copy of the strategies, which its archive holds
    bool inProcessHandled_ = false;  // the end of the run thread has been dealt with
    // The jobs the run thread posts hold a weak reference to it: a session
    // that has gone drops them.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace zb::run
