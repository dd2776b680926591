// What can change a run while it plays: its length in chunks and the
// request to stop. Messages (from the user's Abort, from the main program to
// a worker) change it; the run driver reads it between chunks and hands the
// stop request on to the engine that plays.
//
// There is one thread: the messages are handled inside the run's yields, so
// nothing here is locked.
#pragma once

#include <cstdint>

namespace zb {

class IZbG;

class RunControl {
public:
    // The run's length in chunks of 1,000,000 rounds; 0 or less sets no
    // limit.
    std::int32_t millionsTarget() const { return millionsTarget_; }
    void setMillionsTarget(std::int32_t target) { millionsTarget_ = target; }

    // Stops the running chunk after its current block (the engine's Abort)
    // and the run after that chunk. Asking twice is asking once.
    void requestAbort();
    bool aborted() const { return aborted_; }
    // Marks the run as stopped after the current chunk without cutting the
    // chunk short (a debug run's one chunk).
    void stopAfterChunk() { aborted_ = true; }
    // A new run starts with no stop request.
    void clearAbort() { aborted_ = false; }

    // The engine that plays, set by the run driver while a run goes on.
    void attachEngine(IZbG* engine) { engine_ = engine; }
    IZbG* engine() const { return engine_; }

private:
    std::int32_t millionsTarget_ = 0;
    bool aborted_ = false;
    IZbG* engine_ = nullptr;
};

}  // namespace zb
