// What the windows share about runs that is no run's own: the hand-log
// choice a debug run put aside, put back when its results window closes.
// Whether a run is under way, how a run ended and what a batch has left are
// the jobs': they are asked of the job owner (ctx.jobs()) and the job. What
// the results windows show and the choices that outlive each of them are
// the results view's (results_view_state.h). Plain data; the context holds
// one.
#pragma once

namespace zb {

struct RunState {
    bool HandLogOptionSaved = false;  // the hand-log check box before a debug run forced it on
};

}  // namespace zb
