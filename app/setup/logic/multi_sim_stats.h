// The multi-sim statistics of archived runs side by side: one row per seat of
// every run taken (the steps of a multi-sim, the runs of a batch or a group,
// or any runs the user picks), with hands played and skipped, dollars per
// hour, units won, the advantages and their standard error, the standard
// deviations, DI, SCORE, N0 and the game factor, and each run's title and
// strategies. The rows are written into a grid description of 21 columns
// that the multi-sim statistics window shows.
//
// Columns 1 to 17 of a seat's row are the results window's seat summary's,
// written by the one routine both windows use (seat_row_figures.h) under
// the options of the summary's column dialog: the win rate and action per
// hour of the run or, with "Rounds Played (Win Rate/Action)", per hour the
// seat played; the deviations in units or, with "Display Std. Devs. in $",
// in dollars; DI, SCORE, N0 and the "Hour" deviation per round of the run
// or, with "Rounds Played (DI/SCORE/SD)", per round the seat played; the
// standard error from the seat's own squared results. DI = 1000 x EV / SD
// per round, SCORE = DI squared with DI's sign, N0 = 1,000,000 / SCORE
// rounds; these three do not depend on the rounds per hour of the set-up.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/results/logic/seat_row_figures.h"
#include "common/archive/archive_zip.h"
#include "common/grid/grid_description.h"
#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"
#include "common/results/results_block.h"

namespace zb::setup {

inline constexpr int kMultiStatsColumns = 21;
inline constexpr int kMultiStatsHeaderRows = 2;

// Columns 0 to 17 are the seat summary's (results::summary_column).
namespace multi_column {
namespace sum = results::summary_column;
inline constexpr int kSeat = sum::kSeat, kPlayed = sum::kPlayed, kSkipped = sum::kSkip, kShare = sum::kShare,
                     kAction = sum::kAction, kWinRate = sum::kWinRate, kUnits = sum::kUnits, kTba = sum::kTba,
                     kIba = sum::kIba, kStdErr = sum::kStdErr, kSdRound = sum::kSdRound,
                     kSdHour = sum::kSdHour, kSd100 = sum::kSd100, kSdShoe = sum::kSdShoe, kDi = sum::kDi,
                     kScore = sum::kScore, kN0 = sum::kN0, kFactor = sum::kFactor, kTitle = 18, kPlaying = 19,
                     kBetting = 20;
static_assert(kFactor + 1 == kTitle);
}  // namespace multi_column

// The grid as the statistics window starts it: the group titles in row 0
// (merged where equal), the column titles in row 1, every column centred.
grid::GridDescription multiStatsGrid();

// The linear index of a data cell of the run being written: (column count)
// x (r + row base) + c, with r = seat + 1.
int MultiStatsCell(const grid::GridDescription& grid, int r, int c, int rowBase);

// One archived run, loaded.
struct LoadedRun {
    const SimSetupRecord& sim;
    const SeatSetupRecord& seat;
    const ResultsBlock& results;
};

// Rows a run takes: the seats in use for the Multi-Tracking and Rodo Zozired
// simulators (1 to 7), one row for every other simulator.
int multiStatsRowsOf(const SimSetupRecord& sim);

// The seats that are extra spots of a player at an earlier seat (-1), for
// the `rows` seats shown: a player with k spots at seat p marks p + 1 to
// p + k - 1. The walk stops at the last seat shown; a spot count below 1
// counts as 1.
std::array<std::int16_t, 7> extraSpotFlags(const SeatSetupRecord& seat, int rows);

// What DoFill did besides the cells.
struct FillOutcome {
    int rows = 0;                              // rows written
    std::array<std::int16_t, 7> extraSpots{};  // rebuilt for the run
    bool standardGameDefaulted = false;        // the standard game was 0 and became 25
};

// Writes the run's rows below the `rowBase` rows written before; the grid
// then ends with them. `options.standardGame` becomes 25 when it was 0.
FillOutcome DoFill(grid::GridDescription& grid, int rowBase, const LoadedRun& run,
                   results::SummaryOptions& options);

// Bold header rows and Seat column, equal DI cells merged, column widths
// fitted: what the end of a complete load does.
void finishMultiStats(grid::GridDescription& grid);

// DoMLoad: loads the archived runs of `keys` in turn and writes their rows.
// A key that is not "sl<N>.SZP" (exactly that extension) is passed over.
// Each run is unpacked into the data folder's "temp.SZZ" through the guarded
// unpacking, its set-up pair and results are read from it, and its rows are
// written below those before. A run that cannot be unpacked or read stops
// the load with its message: the rows written stay and the end of the load
// (finishMultiStats) does not run.
struct MultiLoadRequest {
    std::filesystem::path dataFolder;
    std::vector<std::string> keys;
    results::SummaryOptions* options = nullptr;  // the summary's column dialog, as the settings hold it
    ShowMessageFunction showMessage;
    // Called before each run with the runs done and the total; false stops
    // the load (as a failure does, without a message).
    std::function<bool(int done, int total)> keepGoing;
};
struct MultiLoadOutcome {
    int rowBase = 0;  // rows written (MultiStatsRowBase)
    int runsLoaded = 0;
    bool completed = false;  // every key was taken and the grid finished
};
MultiLoadOutcome DoMLoad(grid::GridDescription& grid, const MultiLoadRequest& request);

}  // namespace zb::setup
