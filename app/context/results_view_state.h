// What the results windows share beyond a run: the archived run on
// display and the choices of the results and graphs windows that outlive
// each window (sorts, copy mode, the side-by-side display, the chart
// options). The files of the run viewed and of the run compared with it,
// and the side-by-side request, are the context's (ResultsFile,
// SimTractFile, SideBySideRequest). A run's own state is the run driver's
// (run_state.h), not this. Plain data; the context holds one.
#pragma once

#include <string>

namespace zb {

struct ResultsViewState {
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
