// The worker's ends of the lines it exchanges with its master
// (worker_protocol.h): the master's lines on its standard input, read
// without waiting at every yield of the run and applied to the run at once,
// and its own lines on its standard output.
//
// "millions N" sets the run's target and is answered at once with
// "target M", the chunks the worker now plays in all (N, or the chunks it has
// started when that is more: a chunk begun is finished); "abort" stops the
// run (twice is once); "sofar" changes nothing; other lines are not messages
// and are ignored. The start of every chunk is told with "chunk C". When the
// input ends, the master is gone and the run stops at this yield; lines that
// can no longer be written are dropped.
#pragma once

#include <cstdint>

#include "common/run/run_control.h"
#include "common/run/worker_protocol.h"

namespace zb {

class MasterChannel {
public:
    // `output`: where the worker's lines go; -1 for nowhere.
    MasterChannel(int input, int output, RunControl& control)
        : input_(input), output_(output), control_(control) {}
    MasterChannel(int input, RunControl& control) : MasterChannel(input, -1, control) {}

    // Reads whatever has arrived and applies it; never waits.
    void poll();
    bool masterGone() const { return masterGone_; }

    // The run starts chunk `chunk`.
    void chunkStarting(int chunk);
    int chunksStarted() const { return chunksStarted_; }

private:
    void apply(const protocol::Message& message);
    void tell(const protocol::Message& message);

    int input_;
    int output_;
    RunControl& control_;
    protocol::LineReader lines_;
    bool masterGone_ = false;
    int chunksStarted_ = 0;
};

}  // namespace zb
