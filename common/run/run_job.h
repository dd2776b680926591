// The one shape of a long run as its windows see it: a job made of sub-jobs
// (a batch's items, an index generation's stages and columns), driven step by
// step on the thread that owns it and reporting through one typed listener.
//
// Its maker starts the job and hands it to the job owner (job_owner.h),
// which ticks it from the event loop until it has ended; abort asks it to
// stop. A job
// never blocks a tick on the engine: what plays in this process plays on a
// thread of its own (SubJobThread below), what plays on workers is read at
// each tick. Every listener call is made on the owner's thread, from start,
// tick, abort or fail; the end is told once, after the last progress.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace zb::run {

// What the job knows of its progress at a tick.
struct JobProgress {
    int subJobsDone = 0;             // items (or columns) finished
    int subJobs = 0;                 // items (or columns) in the whole job
    int percent = 0;                 // the figure the window's bar shows, 0 to 100
    std::optional<std::string> cpu;  // a new CPU-usage figure ("37%"), when one was taken
    // The rounds played since the job's start and those it plays in all (both
    // 0 for a job that does not count rounds); once some time has passed, the
    // rate since the start and the time left at that rate.
    double rounds = 0;
    double roundsToRun = 0;
    double roundsPerSecond = 0;
    std::optional<double> secondsLeft;
    double secondsElapsed = 0;  // since the job's start (0 for a job that does not measure it)
    // The job has been stopped (by the user, or by a failure): it has no time
    // left, whatever the rate said before.
    bool stopped = false;
};

// The time elapsed, the rate and the time left of a job that counts rounds,
// measured on the job's clock from its start.
class RoundsMeter {
public:
    void start(double seconds) { start_ = seconds; }
    void fill(JobProgress& progress, double rounds, double roundsToRun, double seconds) const {
        progress.rounds = rounds;
        progress.roundsToRun = roundsToRun;
        progress.roundsPerSecond = 0;
        progress.secondsLeft.reset();
        const double elapsed = seconds - start_;
        progress.secondsElapsed = elapsed > 0 ? elapsed : 0;
        if (!(elapsed > 0) || !(rounds > 0)) return;
        progress.roundsPerSecond = rounds / elapsed;
        progress.secondsLeft = roundsToRun > rounds ? (roundsToRun - rounds) / progress.roundsPerSecond : 0.0;
    }

private:
    double start_ = 0;
};

enum class JobEnd { Completed, Aborted, Failed };

class JobListener {
public:
    virtual ~JobListener() = default;
    virtual void jobProgress(const JobProgress& progress) = 0;
    // Told once; `message` says why a failed job stopped (may be empty).
    virtual void jobEnded(JobEnd end, const std::string& message) = 0;
};

class RunJob {
public:
    virtual ~RunJob() = default;
    // One step: reads the sub-job's progress, starts or finishes sub-jobs,
    // ends the job. Nothing once the job has ended.
    virtual void tick() = 0;
    // The owner now ticks the job every `seconds` (a window changed how often
    // it wants its figures): a job that plans across ticks plans with it.
    virtual void intervalChanged(double seconds) { static_cast<void>(seconds); }
    // The user's stop: nothing more is started, merged or archived; the job
    // ends at once or at its next tick (after the engine's current block).
    virtual void abort() = 0;
    // The owner ends the job as failed: its tick, start or stop threw (the
    // owner says the error). The job stops as far as it can, at once (its
    // workers end, a thread of its own is waited for, nothing more is
    // started or merged), and its listener is told its end, Failed with no
    // message of its own, as any end is told: once, unless an end was told
    // already. Nothing once the job has ended.
    virtual void fail() = 0;
    virtual bool ended() const = 0;
    // How the job ended, as its listener was told (Aborted: the user's stop);
    // read once ended() holds.
    virtual JobEnd endedAs() const = 0;
};

// A sub-job played in this process, on a thread of its own so that the job
// owner's thread (the program's event loop) never waits on the engine. The work is handed
// the abort request to look at between its blocks; the owner polls done()
// on its ticks and takes the work's result only after join().
class SubJobThread {
public:
    SubJobThread() = default;
    ~SubJobThread() {
        abort();
        join();
    }
    SubJobThread(const SubJobThread&) = delete;
    SubJobThread& operator=(const SubJobThread&) = delete;

    void start(std::function<void(const std::atomic<bool>& aborted)> work) {
        join();
        aborted_ = false;
        done_ = false;
        thread_ = std::thread([this, work = std::move(work)] {
            work(aborted_);
            done_ = true;
        });
    }
    void abort() { aborted_ = true; }
    bool running() const { return thread_.joinable() && !done_; }
    bool done() const { return thread_.joinable() && done_; }
    void join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
    std::atomic<bool> aborted_{false};
    std::atomic<bool> done_{false};
};

}  // namespace zb::run
