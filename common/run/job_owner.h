// The one owner of the program's running jobs (run_job.h): the simulation
// session, the Quillam batch, the index generations, "Start Gen" and its
// parts. It sits beside the run controller; the context holds one.
//
// A job is handed to the owner when it is made and is ticked by the owner
// alone, each at its own interval on the run's clock, until it has ended;
// an ended job is dropped (its window may keep it to read what it left).
// Windows only listen to a job and ask the owner to stop it: a window's
// Abort, Ctrl+A (stopAll), the close of a window and the program's exit all
// come here, and a stop reaches the job's sub-jobs first, then the job.
//
// A job's sub-jobs are jobs handed to the owner under their parent (by
// default, a job adopted while another one's tick runs is that job's): the
// parent starts them and looks at whether they have ended; a stop of the
// parent stops them with it.
//
// What a job or its listener has for the user (a message, a question, the
// end's box) is handed to afterStep: it goes out once the owner's step (a
// tick, a stop, a post of a job's thread) has returned, never from inside
// it, so that no modal box runs an event loop inside a tick. A job that ends
// while something about it is still to be asked makes that question moot:
// afterStep's callers ask running() first.
//
// A job whose tick, start or stop throws is ended by the owner as failed:
// its sub-jobs are stopped, it is failed (RunJob::fail: it stops and tells
// its listener its end, so that the window that shows it does not wait for
// ever; an error there is caught too), it is ticked no more, and its error
// is told once through the failure teller after the step. The owner's own state never depends on a
// job returning: the other jobs go on at their intervals.
//
// Whether a run is under way is asked here, never read from a shared flag:
// a job of a kind runs (a simulation), a job runs, any job runs; and how a
// job that has ended ended (kept for a while after it was dropped, for
// whoever looks at it after its end: the sequence it belongs to).
//
// Plain C++; app/context drives it from the event loop (wake() says when
// the next tick is due) and tests tick it on a clock of their own.
//
// The other long runs are jobs too: a Quillam batch (its sub-jobs the batch's
// items), a multi-process index generation (its stages and columns) and the in-
// process index run (the list's rows). What plays in this process plays on a
// SubJobThread; what plays on workers is read at each tick. The workers of a
// simulation, of a Quillam batch's item and of an index stage learn their job
// from the run's own copy of the settings and set-up, written before their
// first worker starts (withWorkerJob, app/run/logic/worker_job.h;
// common/run/run_inputs.h); the user's settings file tells them nothing. The workers take their
// shares from the one share planner (app/run/logic/share_planner.h), and are
// all started by the run controller's one WorkerMaster, so that a stop of every
// worker reaches them all. A job's progress carries what its driver knows (sub-
// jobs done, percent, rounds or cells, rate, times, or that it was stopped;
// job_progress_text.h words it for a window's bar).
//
// The context's doors keep the afterStep rule by themselves: a message or an OK
// box asked for while stepping() goes out after the step, in the order said; a
// question or a line of text asked then is a fault (in builds with assertions
// ask() throws std::logic_error).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/run/run_clock.h"
#include "common/run/run_job.h"
#include "common/services/change_signal.h"

namespace zb::run {

using JobId = std::uint64_t;  // 0 names no job

// What a job is, where a window needs to know that a job of its kind runs.
// A "Start Gen" sequence works on the set-up in memory from its start to its
// end (its sub-jobs take it from there).
enum class JobKind { Other, Simulation, StartGen };

// What a job holds while it runs, that no other job may take meanwhile: the
// worker processes (the run controller's one worker master), the run's
// files in the data folder (the workers' results files "xxx<n>.SZZ", the
// run's own copy of its inputs) and the engines of this process (the run
// controller's one run control, which has one thread). A job's sub-jobs
// take what the job holds.
enum class Hold : unsigned { Nothing = 0, Workers = 1, RunFiles = 2, Engines = 4 };
constexpr Hold operator|(Hold a, Hold b) {
    return static_cast<Hold>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool holdsAny(Hold held, Hold asked) {
    return (static_cast<unsigned>(held) & static_cast<unsigned>(asked)) != 0;
}
// What a run plays on: every simulation, batch and index generation.
inline constexpr Hold kRunHolds = Hold::Workers | Hold::RunFiles | Hold::Engines;

struct JobTerms {
    double interval = 0.1;      // seconds of the run's clock between two ticks
    std::string configuration;  // the set-up the job plays: its run commands are locked meanwhile
    // The job this one is a sub-job of; by default the job whose tick
    // started it (none outside a tick).
    std::optional<JobId> parent;
    JobKind kind = JobKind::Other;
    Hold holds = Hold::Nothing;
    // The job as a refusal names it: "the simulation of \"a one\"".
    std::string title;
};

// A job launched, or the word that refused it.
struct Launched {
    JobId id = 0;         // 0 when refused
    std::string refusal;  // why nothing was started; empty when it was
    explicit operator bool() const { return id != 0; }
};

class JobOwner {
public:
    // `clock`: the run's clock; nullptr: the steady clock of this machine.
    explicit JobOwner(RunClock* clock = nullptr);
    // Stops every job still running; the jobs go with the owner.
    ~JobOwner();
    JobOwner(const JobOwner&) = delete;
    JobOwner& operator=(const JobOwner&) = delete;

    // --- jobs
    // The one door that makes a job: refuses it, before anything is touched,
    // when a running job other than its parent's line holds what `terms`
    // holds (the refusal names both); else adopts it and runs `start` (given
    // the job's id) as a step of the owner under it. No `start`: its maker
    // starts it as a step of its own once its window listens.
    Launched launch(std::shared_ptr<RunJob> job, JobTerms terms, const std::function<void(JobId id)>& start);
    // Why a job of `terms` would be refused now; empty when it would not.
    std::string refusal(const JobTerms& terms) const;
    // Takes `job` and ticks it from `terms.interval` from now on. The job
    // is started by its maker (its start may end it at once: it is then
    // dropped at the next step).
    JobId adopt(std::shared_ptr<RunJob> job, JobTerms terms = {});
    // Adopted and not ended.
    bool running(JobId id) const;
    // The running job, or nullptr.
    RunJob* job(JobId id) const;
    // The same, shared with whoever shows it (its window keeps it to read
    // what it left once it has ended).
    std::shared_ptr<RunJob> shared(JobId id) const;
    void setInterval(JobId id, double seconds);
    // The user's stop: the job's sub-jobs are stopped (theirs first), then
    // the job; each ends at once or at its next tick. 0 stops nothing.
    void stop(JobId id);
    // Every running job (Ctrl+A, the program's exit).
    void stopAll();

    // --- stepping
    // Ticks every job whose interval has passed since its last tick (a sub-job
    // before its parent), drops the jobs that have ended, sets the driver's
    // wake-up for the next tick, then hands out what was left for after the
    // step (a box then open holds up no job). A tick is never re-entered.
    void tick();
    // Runs `work` (a job's start, news from its thread) as one step of the
    // owner; the jobs `work` adopts are sub-jobs of job `as` (0: of none).
    void step(const std::function<void()>& work, JobId as = 0);
    // Runs `tell` once the owner's step under way has returned; at once when
    // no step is under way.
    void afterStep(std::function<void()> tell);
    // A step (a tick, a stop, a start, a post of a job's thread) is under
    // way: a box opened now would run an event loop inside it.
    bool stepping() const { return depth_ > 0; }
    // The seconds until the next tick is due (none: a job that ended outside a
    // step is still to be dropped); negative: no job runs.
    double secondsToNextTick();

    // --- what the windows read
    bool busy() const;
    // A job of `kind` runs (a simulation is under way).
    bool running(JobKind kind) const;
    // How job `id` ended: Failed when the owner ended it on an error, else as
    // the job says; nothing while it runs or once it is long gone (the last
    // kKeptOutcomes ends are kept).
    std::optional<JobEnd> outcome(JobId id) const;
    static constexpr std::size_t kKeptOutcomes = 256;
    // A running job plays the configuration `name` (its run commands are locked).
    bool busyWith(const std::string& name) const;
    // That job as its terms name it ("the multi-sim of \"a one\""); empty
    // when none plays `name`.
    std::string titleBusyWith(const std::string& name) const;
    // Told after a job is adopted or has ended (once the step has dropped it,
    // before what the step left is told).
    ChangeSignal<>& changed() { return changed_; }
    // The driver's wake-up: told the seconds to the next tick after every
    // adoption and change of interval.
    void setWake(std::function<void(double seconds)> wake) { wake_ = std::move(wake); }
    // Told, after the step, the error of a job that threw (its what()).
    void setFailureTeller(std::function<void(const std::string& error)> tell) {
        tellFailure_ = std::move(tell);
    }

private:
    struct Entry {
        JobId id = 0;
        std::shared_ptr<RunJob> job;
        JobTerms terms;
        JobId parent = 0;
        double nextTick = 0;
        bool ticking = false;
        bool failed = false;  // its step threw: ended by the owner, whatever the job says
        bool over() const { return failed || job->ended(); }
    };
    Entry* find(JobId id);
    const Entry* find(JobId id) const;
    // `ancestor` is `id` or a job `id` is a sub-job of (at any depth).
    bool within(JobId id, JobId ancestor) const;
    // Runs one call of a job (its tick, start or stop); an exception ends
    // job `id` as failed (none: only told).
    void guarded(JobId id, const std::function<void()>& call);
    void fail(JobId id, const std::string& error);
    double now();
    void stopTree(JobId id);
    void dropEnded();
    void endStep();
    void wakeDriver();

    RunClock* clock_;
    SteadyRunClock steadyClock_;
    std::vector<Entry> jobs_;
    JobId lastId_ = 0;
    int depth_ = 0;                                  // steps under way (a stop from a listener inside a tick)
    std::vector<JobId> ticking_;                     // the jobs whose tick is under way, innermost last
    std::deque<std::pair<JobId, JobEnd>> outcomes_;  // of the jobs dropped last, newest last
    std::vector<std::function<void()>> after_;
    bool listChanged_ = false;
    ChangeSignal<> changed_;
    std::function<void(double)> wake_;
    std::function<void(const std::string&)> tellFailure_;
};

}  // namespace zb::run
