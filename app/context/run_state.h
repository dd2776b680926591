// What the windows share about runs and the results on display: the run
// flags the set-up window sets and the results window reads, and the
// choices of the results windows that outlive each window (sorts, copy
// mode, the side-by-side display). The files of the run viewed and of the
// run compared with it, and the side-by-side request, are the context's
// (ResultsFile, SimTractFile, SideBySideRequest). Plain data; the context
// holds one.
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
    bool IndexWindowOpen = false;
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

    // --- the results on display
    std::string ArchiveFileName;  // "sl<N>.SZP" of the archived run viewed; empty for none

    // --- choices of the results windows that outlive each window
    int SideBySideMode = 0;  // 0 one table, 2 side by side
    int SortMode = 0;        // 0 none, 3 ascending, 4 descending
    int SortColumn = 0;
    bool ReverseAccumulation = false;
    bool GridUnlocked = false;  // the grids copy whole columns
    int WorksheetPasteColumn = 0;
    int LastClickedGrid = 0;  // 0 the seat summary, 1 the strategies, 2 the progress grid
    // The graphs window's options that outlive it, and the guard the chart
    // windows share while one lays itself out again.
    bool ChartSmoothing = false;
    bool GraphToolBarShown = false;
    bool ChartResizeGuard = false;
};

}  // namespace zb
