// A run played on a thread of the main program; see in_process_run.h.
#include "app/run/logic/in_process_run.h"

#include "common/run/process_priority.h"

namespace zb::run {

InProcessRun::~InProcessRun() {
    // Destroying a std::thread that is still joinable ends the program. The abort comes before the
    // join because it also wakes a paused run, which would otherwise never return.
    if (thread_.joinable()) {
        requestAbort();
        thread_.join();
    }
}

void InProcessRun::start(RunController& controller, RunSettings settings, SetupPair current, bool lowPriority,
                         Hooks hooks) {
    // A finished thread stays joinable until it is joined. Joining before the resets keeps the
    // earlier run from touching the flags and results of the new one.
    if (thread_.joinable()) thread_.join();
    abort_ = false;
    paused_ = false;
    done_ = false;
    chunks_ = 0;
    block_.clear();
    snapshotFresh_ = false;
    thread_ = std::thread([this, &controller, settings = std::move(settings), current = std::move(current),
                           lowPriority, hooks = std::move(hooks)]() mutable {
        // The nice value of a Linux thread is its own: only the run yields
        // the processor to others, the windows do not.
        if (lowPriority) SetPriority(kIdlePriorityClass);
        RunController::InProcessRun controllerHooks;
        controllerHooks.yield = [this, &controller] { yieldPoint(controller); };
        controllerHooks.onChunk = [this](const ChunkReport&) {
            std::lock_guard lock(mutex_);
            // A snapshot not yet taken is overwritten, so a slow taker skips chunks and gets the
            // newest.
            snapshot_ = block_;
            snapshotFresh_ = true;
            ++chunks_;
        };
        controllerHooks.engineMessage = hooks.engineMessage;
        result_ = controller.runInProcess(settings, current, block_, controllerHooks);
        // Set after result_ is written and before the hook is called, so whoever sees the run as
        // ended finds its result complete.
        done_ = true;
        hooks.finished();
    });
}

void InProcessRun::yieldPoint(RunController& controller) {
    // This first look needs no lock; the wait tests both flags again under the mutex.
    if (paused_ && !abort_) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return !paused_ || abort_; });
    }
    if (abort_ && !controller.control().aborted()) controller.abort();
}

void InProcessRun::requestAbort() {
    {
        // Changing the flag under the mutex keeps the change from falling between the waiting
        // thread's test and its sleep, where the wake-up would be lost.
        std::lock_guard lock(mutex_);
        abort_ = true;
    }
    wake_.notify_all();
}

void InProcessRun::waitForEnd() {
    if (thread_.joinable()) thread_.join();
}

void InProcessRun::setPaused(bool paused) {
    {
        std::lock_guard lock(mutex_);
        paused_ = paused;
    }
    wake_.notify_all();
}

bool InProcessRun::takeSnapshot(ResultsBlock& results) {
    std::lock_guard lock(mutex_);
    if (!snapshotFresh_) return false;
    results = snapshot_;
    snapshotFresh_ = false;
    return true;
}

}  // namespace zb::run
