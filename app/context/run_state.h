// What the windows share about runs: the run flags the run driver keeps
// (app/run/logic/run_flags.h changes SimRunning and RunAborted), the passes
// of the batch list still to run and the hand-log choice a debug run put
// aside. What the results windows show and the choices that outlive each of
// them are not a run's: they are the results view's (results_view_state.h).
// Plain data; the context holds one.
#pragma once

#include <string>

namespace zb {

struct RunState {
    // --- a run
    bool SimRunning = false;          // a run is under way (the Simulate command sets it)
    bool HandLogOptionSaved = false;  // the hand-log check box before a debug run forced it on
    int BatchRepeatsLeft = 0;         // passes of the batch list still to run
    // The user stopped the last run (its results window or the index window).
    bool RunAborted = false;
};

}  // namespace zb
