// A run played in the main program's own process, on a thread of its own so
// that the windows stay responsive without the run ever re-entering their
// event loop.
//
// The run thread plays through the run controller. After every block of
// rounds the engine yields to the thread, which then honours the requests
// of the thread that started it: an abort (the engine stops after the block,
// the driver after the chunk) and a pause (the thread waits until it is
// released or the run is aborted). After every chunk the thread copies the
// results into a snapshot that the starting thread takes on its ticks; the
// results the driver fills are never read by another thread while the run
// plays.
//
// The run thread tells of its end and of the engine's messages through the
// hooks given at the start. They are called on the run thread: whoever
// starts a run hands them on to its own thread (the run session posts them).
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "app/run/logic/run_controller.h"
#include "common/records/setup_pair.h"
#include "common/results/results_block.h"

namespace zb::run {

class InProcessRun {
public:
    // Both are called on the run thread.
    struct Hooks {
        // The run has returned: result() and finalResults() hold its end.
        std::function<void()> finished = [] {};
        // The engine gave up on the set-up with this message.
        std::function<void(const std::string&)> engineMessage = [](const std::string&) {};
    };

    InProcessRun() = default;
    // Waits for the run thread (after asking it to stop).
    ~InProcessRun();
    InProcessRun(const InProcessRun&) = delete;
    InProcessRun& operator=(const InProcessRun&) = delete;

    // Starts the run; the controller must outlive it. lowPriority lowers
    // the run thread's priority for the run.
    void start(RunController& controller, RunSettings settings, SetupPair current, bool lowPriority,
               Hooks hooks);
    // The run thread has been started and has not returned yet.
    bool running() const { return thread_.joinable() && !done_; }

    // Asks the run to stop after the engine's current block.
    void requestAbort();
    // Waits until the run thread has returned (after an abort: the end of
    // the engine's block).
    void waitForEnd();
    // Holds the run at its next yield until resumed (or aborted).
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    // The results after the newest chunk, when there is one not taken yet.
    bool takeSnapshot(ResultsBlock& results);
    // The results of the whole run, once it has returned.
    const ResultsBlock& finalResults() const { return block_; }
    const RunResult& result() const { return result_; }
    int chunksDone() const { return chunks_; }

private:
    void yieldPoint(RunController& controller);

    std::thread thread_;
    std::atomic<bool> abort_{false};
    std::atomic<bool> paused_{false};
    std::atomic<bool> done_{false};
    std::atomic<int> chunks_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    ResultsBlock block_;     // the driver's results (the run thread's)
    ResultsBlock snapshot_;  // the newest chunk's copy (under mutex_)
    bool snapshotFresh_ = false;
    RunResult result_;
};

}  // namespace zb::run
