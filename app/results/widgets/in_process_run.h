// A run played in the main program's own process, on a thread of its own so
// that the results window stays responsive without the run ever re-entering
// the event loop.
//
// The run thread plays through the run controller. After every block of
// rounds the engine yields to the thread, which then honours the window's
// requests: an abort (the engine stops after the block, the driver after
// the chunk) and a pause (the thread waits until it is released or the run
// is aborted). After every chunk the thread copies the results into a
// snapshot that the window takes on its timer ticks; the results the driver
// fills are never read by the window while the thread plays.
//
// The window's thread learns of the end through `finished`, and of the
// engine's messages through `engineMessage`, both delivered by its own event
// loop.
#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "app/run/logic/run_controller.h"
#include "common/records/setup_pair.h"
#include "common/results/results_block.h"

namespace zb::results {

class InProcessRun : public QObject {
    Q_OBJECT
public:
    explicit InProcessRun(QObject* parent = nullptr);
    // Waits for the run thread (after asking it to stop).
    ~InProcessRun() override;

    // Starts the run; the controller and the set-up must outlive it.
    // lowPriority lowers the run thread's priority for the run.
    void start(RunController& controller, RunSettings settings, SetupPair current, bool lowPriority);
    bool running() const { return thread_.joinable() && !done_; }

    // Asks the run to stop after the engine's current block.
    void requestAbort();
    // Waits until the run thread has returned (after an abort: the end of
    // the engine's block). `finished` still comes through the event loop.
    void waitForEnd();
    // Holds the run at its next yield until resumed (or aborted).
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    // The results after the newest chunk, when there is one the window has
    // not taken yet.
    bool takeSnapshot(ResultsBlock& results);
    // The results of the whole run, once `finished` has come.
    const ResultsBlock& finalResults() const { return block_; }
    const RunResult& result() const { return result_; }
    int chunksDone() const { return chunks_; }

signals:
    void finished();
    void engineMessage(QString text);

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

}  // namespace zb::results
