// What the windows share about runs: the run flags the run driver keeps
// (app/run/logic/run_flags.h changes SimRunning and RunAborted) and the
// state of an index generation's passes. What the results windows show and
// the choices that outlive each of them are not a run's: they are the
// results view's (results_view_state.h). Plain data; the context holds one.
#pragma once

#include <string>

namespace zb {

struct RunState {
    // --- a run
    bool SimRunning = false;          // a run is under way (the Simulate command sets it)
    bool HandLogOptionSaved = false;  // the hand-log check box before a debug run forced it on
    int BatchRepeatsLeft = 0;         // passes of the batch list still to run
    bool StartGenRunning = false;     // index-generation passes: the results window returns to them
    bool StartGenLaunching = false;
    // The user stopped the last run (its results window or the index window).
    bool RunAborted = false;
    // An index-generation window opened by a launch is up: the set-up
    // window's activation does nothing meanwhile.
    bool SetupActivateOff = false;
    // The playing strategy an index generation writes ("USP<n>.dat"; 0
    // none) and whether the launch runs its second pass.
    int NewStrategyNumber = 0;
    bool SecondIndexPass = false;
    // Non-zero while an automatic series of index runs is under way (its
    // strategies numbered from 30207): the multi-process index window closes
    // after its first stage.
    int SeriesStrategyNumber = 0;
    // Set by the Extend command around its launch: the results in memory are
    // the archived run's, which the run's rounds are added to; only the
    // rounds still to play are played.
    bool ExtendMode = false;
};

}  // namespace zb
