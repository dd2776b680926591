// Everything a drawing of a results table reads: the results of the run, the
// set-up it was played with, the settings, what the results window shows and
// how wide its grid is. The tables read it and change none of it; what a
// drawing decides comes back in a ResultsTableView (show_results_table.h).
#pragma once

#include <array>
#include <string>

#include "common/format/number_format.h"
#include "common/records/seat_setup_record.h"
#include "common/records/settings_record.h"
#include "common/records/sim_setup_record.h"
#include "common/results/results_block.h"

namespace zb::results {

// The state of the results window a drawing depends on.
struct TableWindowState {
    int shownTable = 0;                   // the table last chosen on the tool bar
    std::string chartName;                // its title
    int curPlayer = 0;                    // the seat shown, 0..6
    bool allSeatsView = false;            // the all-seats button is pressed in
    bool sumMultiHandPlayers = false;     // the "Sum Multi-Hand Players" button is pressed in
    std::array<bool, 7> extraHandSeat{};  // seats that play a further hand of a multi-hand player
    bool unlockOn = false;                // the grids are unlocked for copying cells
    bool waitingForFirstStats = false;    // no statistics of the run have arrived yet
    bool printPanelOpen = false;
    bool simTractRefreshing = false;
    bool reverseAccumulation = false;  // cumulative tables add from the top down
    int sideBySideMode = 0;            // 2 while two archived runs are compared
    double roundsTarget = 0;           // rounds the run is to play; 0 for none
};

// The sizes the layouts work their column widths out from.
struct GridMetrics {
    int gridWidth = 1000;       // width of the table grid, pixels
    int gridHeight = 600;       // its height, pixels
    int twipsPerPixel = 15;     // 15 on a screen of 15 twips per pixel, else 12
    float fontScale = 1.25f;    // 1.25 on such a screen, else 1.0
    float windowWidth = 15000;  // outer width of the results window, twips
    int rowHeight = 240;        // height of a grid row, twips
};

// The user's column sort of the table grid and its bookkeeping between
// drawings.
struct SortState {
    int order = 0;          // 0 none, 3 numeric ascending, 4 numeric descending
    int column = 0;         // the column sorted by
    int headerRow = 0;      // 0 or 1: the row whose texts caption the sort menus
    int sortHeaderEnd = 0;  // the last row kept out of the sort
};

inline constexpr int kSortAscending = 3;
inline constexpr int kSortDescending = 4;

struct TableInputs {
    const ResultsBlock& results;
    const SimSetupRecord& sim;
    const SeatSetupRecord& seats;
    const SettingsRecord& settings;  // its first field is the table to draw
    fmt::FormatLocale locale;
};

}  // namespace zb::results
