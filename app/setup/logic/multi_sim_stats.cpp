// The multi-sim statistics of archived runs side by side; see multi_sim_stats.h.
#include "app/setup/logic/multi_sim_stats.h"

#include <algorithm>
#include <cmath>

#include "common/results/results_figures.h"
#include "common/results/seat_risk.h"
#include "app/setup/logic/control_catalogue.h"
#include "app/setup/logic/text_numbers.h"
#include "common/archive/archive_tree_model.h"
#include "common/archive/run_archive.h"
#include "common/format/number_format.h"
#include "common/records/file_io.h"
#include "common/results/results_serializer.h"

namespace zb::setup {
namespace fs = std::filesystem;
namespace col = multi_column;
using fmt::formatNumber;
using grid::GridDescription;

namespace {

// Builds one comparison table from several archived runs. DoMLoad walks the keys, unpacks each run
// to the same payload file, reads it back and passes it to DoFill, which appends one row per seat.
// The row base links the calls: DoFill places its rows by it and sets the grid's row count from
// it. The grid has to start from multiStatsGrid, whose header rows the row numbers allow for, and
// finishMultiStats comes last because it formats the rows present at that moment.
constexpr int kSeats = 7;
constexpr double kDefaultStandardGame = 25;

// A record's text without the blanks and NULs around it.
std::string statsFieldText(const std::string& s) {
    return trimBlanks(trimRight(s));
}

}  // namespace

GridDescription multiStatsGrid() {
    GridDescription g(kMultiStatsHeaderRows, kMultiStatsColumns);
    // A group name is repeated for each of its columns because row 0 merges equal neighbours: the
    // three "Hands" entries become one heading over columns 1 to 3. Both arrays follow the order
    // of multi_column, so a column moved there has to move in both.
    static const char* const kGroups[kMultiStatsColumns] = {"",
                                                            "Hands",
                                                            "Hands",
                                                            "Hands",
                                                            "Dollars/Hour",
                                                            "Dollars/Hour",
                                                            "Units",
                                                            "Advantage",
                                                            "Advantage",
                                                            "Advantage",
                                                            "Std. Dev.",
                                                            "Std. Dev.",
                                                            "Std. Dev.",
                                                            "Std. Dev.",
                                                            "Performance",
                                                            "Performance",
                                                            "Performance",
                                                            "Performance",
                                                            "Configurations",
                                                            "Configurations",
                                                            "Configurations"};
    static const char* const kTitles[kMultiStatsColumns] = {"Seat",
                                                            "Played",
                                                            "Skipped",
                                                            "%",
                                                            "Action",
                                                            "WinRate",
                                                            "W/L",
                                                            "TBA%",
                                                            "IBA%",
                                                            "SE",
                                                            "Round",
                                                            "Hour",
                                                            "100",
                                                            "Shoe",
                                                            "DI",
                                                            "SCORE",
                                                            "N0",
                                                            "Factor",
                                                            "Sim Title",
                                                            "Playing Strategy",
                                                            "Betting Strategy"};
    for (int c = 0; c < kMultiStatsColumns; ++c) {
        g.setText(0, c, kGroups[c]);
        g.setText(1, c, kTitles[c]);
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    }
    g.setFixedRows(kMultiStatsHeaderRows);
    g.setFixedCols(1);
    g.setMergingOn(true);
    g.setMergeRow(0, true);
    return g;
}

// With 21 columns, 3 rows already written, r = 2 and c = 5, the index is 21 x (2 + 3) + 5 = 110,
// which is column 5 of grid row 5, the first row below the 2 header rows and those 3.
int MultiStatsCell(const GridDescription& grid, int r, int c, int rowBase) {
    return grid.cols() * (r + rowBase) + c;
}

int multiStatsRowsOf(const SimSetupRecord& sim) {
    if (!multiSeat(sim.SimulatorType)) return 1;
    // The clamp keeps later seat indexes inside the seven-element arrays: a stored 0 gives one row
    // and a stored 9 gives seven.
    return std::clamp(static_cast<int>(sim.PlayersChar), 1, kSeats);
}

// Only the entry at a player's first seat is read as a spot count; entries under the extra spots
// are jumped over. With 5 rows and counts of 3 at seat 0, 1 at seat 3 and 1 at seat 4, seats 1 and
// 2 get -1 and the others stay 0.
std::array<std::int16_t, 7> extraSpotFlags(const SeatSetupRecord& seat, int rows) {
    std::array<std::int16_t, 7> flags{};
    rows = std::clamp(rows, 0, kSeats);
    // Walk the players from seat 0: a player with k spots covers k seats.
    for (int p = 0; p < rows;) {
        // The minimum of 1 also makes the walk advance; a count of 0 would leave p where it is and
        // the loop would never end.
        const int spots = std::max<int>(1, seat.SeatHands[static_cast<std::size_t>(p)]);
        for (int s = p + 1; s < std::min(p + spots, rows); ++s)
            flags[static_cast<std::size_t>(s)] = -1;
        p += spots;
    }
    return flags;
}

// Sizes the grid before writing, because the row count is set outright from rowBase, not added to.
// The caller must therefore pass the total of the rows returned so far; a smaller value would
// overwrite earlier runs and cut off the end.
FillOutcome DoFill(GridDescription& g, int rowBase, const LoadedRun& run, results::SummaryOptions& options) {
    FillOutcome out;
    const results::ResultsFigures figures(run.results);
    const int m = multiStatsRowsOf(run.sim);
    out.rows = m;
    // 1. The seats that are a player's extra spots.
    out.extraSpots = extraSpotFlags(run.seat, m);
    // 2. The grid ends with the rows written so far and this run's.
    g.setRows(kMultiStatsHeaderRows + rowBase + m);

    const std::string title = statsFieldText(run.seat.SetupName) + " " + statsFieldText(run.seat.SetupTitle);

    // 3. One row per seat: the seat's figures as the results window's seat
    // summary writes them, then its configuration.
    for (int s = 1; s <= m; ++s) {
        const int k = s - 1;
        // Seats count from 1 here, so seat 1 lands on rowBase + 2, just below the two header rows
        // and the earlier runs. With rowBase 7 and three seats, rows 9 to 11 are written and the
        // grid has 12.
        const int row = rowBase + s + 1;
        auto set = [&](int c, std::string text) { g.setText(row, c, std::move(text)); };
        results::SeatRowPlace place;
        place.seat = k;
        // Unit sizes are indexed by the seat number from 1, while the figures, spot flags and
        // strategy names use k, which counts from 0.
        place.unitSize = run.sim.SeatUnitSize[static_cast<std::size_t>(s)];
        place.share = results::shareOfRoundsPlayed(figures, k);
        place.roundsPerHour = run.sim.RoundsPerHour;
        place.riskShown = out.extraSpots[static_cast<std::size_t>(k)] == 0;
        const results::SeatRowTexts texts = results::seatRowTexts(figures, place, options);
        set(col::kSeat, std::to_string(s));
        for (int c = col::kPlayed; c <= col::kFactor; ++c)
            set(c, texts.cells[static_cast<std::size_t>(c)]);
        // Storing the default in the caller's options means the seats and runs that follow already
        // start from 25. The flag in the outcome stays set even if only one seat reported it.
        if (texts.standardGameDefaulted) {
            options.standardGame = kDefaultStandardGame;
            out.standardGameDefaulted = true;
        }
        // Only a loss is painted, from the win rate to the IBA column; a result of exactly 0 keeps
        // the normal colours.
        if (figures.seatUnitsWonLost(k) < 0)
            g.paint({row, col::kWinRate, row, col::kIba}, grid::colours::kRed, grid::colours::kYellow);
        set(col::kTitle, title);
        set(col::kPlaying, statsFieldText(run.seat.SeatPlayName[static_cast<std::size_t>(k)]));
        set(col::kBetting, statsFieldText(run.seat.SeatBetName[static_cast<std::size_t>(k)]));
    }
    // 4. No merging across a run's rows; widths follow the texts.
    for (int s = 1; s <= m; ++s)
        g.setMergeRow(rowBase + s + 1, false);
    for (int c = 0; c < g.cols(); ++c)
        g.setColWidth(c, GridDescription::kFitToContents);
    return out;
}

// The bold Seat column reaches the last row present at the time of the call, so this has to follow
// the last DoFill.
void finishMultiStats(GridDescription& g) {
    g.setBold({0, 0, kMultiStatsHeaderRows - 1, g.cols() - 1}, true);
    g.setBold({0, col::kSeat, g.rows() - 1, col::kSeat}, true);
    g.setMergeCol(col::kDi, true);
    for (int c = 0; c < g.cols(); ++c)
        g.setColWidth(c, GridDescription::kFitToContents);
}

MultiLoadOutcome DoMLoad(GridDescription& g, const MultiLoadRequest& request) {
    MultiLoadOutcome out;
    results::SummaryOptions ownOptions;
    // Without options from the caller, a local set lives for the whole load, so a standard game
    // defaulted in one run still carries over to the next.
    results::SummaryOptions& options = request.options ? *request.options : ownOptions;
    auto show = [&](const std::string& text) {
        if (request.showMessage) request.showMessage(text);
    };
    const int total = static_cast<int>(request.keys.size());
    for (int i = 0; i < total; ++i) {
        // The first argument is the key's position, so keys passed over count as done too.
        // Stopping here leaves completed false and the finishing formatting undone.
        if (request.keepGoing && !request.keepGoing(i, total)) return out;
        // 3. Only run archives, named exactly "sl<N>.SZP".
        const std::string& key = request.keys[static_cast<std::size_t>(i)];
        // The length test comes first because size() - 4 would wrap round for a shorter key and
        // compare would throw.
        if (key.size() <= 4 || key.compare(key.size() - 4, 4, ".SZP") != 0) continue;
        const auto number = archiveNumberOf(key, ".SZP");
        if (!number) continue;
        // 4-6. Unpack the run's payload; a failure ends the load.
        if (const ZipResult unpacked = unpackArchive(request.dataFolder, *number, nullptr); !unpacked.ok()) {
            show(unpacked.message());
            return out;
        }
        // 7. Its set-up pair and results.
        try {
            // Every run unpacks to this same name, so its set-up and results have to be read
            // before the next key is unpacked.
            const fs::path payload = dataFilePath(request.dataFolder, archive::kPayloadName);
            const ArchivedSetup setup = ReadArchiveHeader(payload);
            ResultsBlock results;
            ReadResultsBlock(results, payload);
            // 8-9. Its rows.
            const FillOutcome filled =
                DoFill(g, out.rowBase, {setup.pair.sim, setup.pair.seat, results}, options);
            out.rowBase += filled.rows;
            ++out.runsLoaded;
        } catch (const std::exception& e) {
            show(e.what());
            return out;
        }
    }
    // 10. The load is complete.
    finishMultiStats(g);
    // Reached also when no key was a run archive: completed is then true with runsLoaded at 0.
    out.completed = true;
    return out;
}

}  // namespace zb::setup
