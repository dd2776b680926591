// The worker's end of the lines its master sends (worker_protocol.h), on
// its standard input: read without waiting at every yield of the run, and
// applied to the run at once. "millions N" sets the run's target, "abort"
// stops it (twice is once), "sofar" changes nothing; other lines are not
// messages and are ignored. When the input ends, the master is gone and the
// run stops at this yield.
#pragma once

#include "app/run/logic/run_control.h"
#include "app/run/logic/worker_protocol.h"

namespace zb {

class MasterChannel {
public:
    MasterChannel(int input, RunControl& control) : input_(input), control_(control) {}

    // Reads whatever has arrived and applies it; never waits.
    void poll();
    bool masterGone() const { return masterGone_; }

private:
    void apply(const protocol::Message& message);

    int input_;
    RunControl& control_;
    protocol::LineReader lines_;
    bool masterGone_ = false;
};

}  // namespace zb
