// Every seat's books as the results tables show them, over random tables of
// back-counting and flat seats on the fullest build: whatever the other
// seats do, each seat's rounds by true count and rounds sat out add up to
// the rounds of the run, its hands won, lost and tied by true count are the
// hands it won, lost and tied, each count table's TOT row is the sum of its
// rows, and "All" is the sum of the seats. The figures are read from the
// tables a user reads (the true-count won/lost table) and from the results
// block; none of them is worked out by the code under test from another.
//
// A failure names its table (ZB_SEAT_BOOKS_ONLY=n plays table n alone).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "app/results/logic/show_results_table.h"
#include "common/format/number_format.h"
#include "common/results/results_figures.h"
#include "common/run/chunk_harvest.h"
#include "engine/tests/fixtures/seat_letters.h"

namespace {

using zb::results::ResultsFigures;
namespace step = zb::results::step;

constexpr int kTables = 60;
constexpr int kTrueCountTable = 12;
constexpr int kTotalsRow = 2;
constexpr int kFirstCountRow = 3;
// The hands columns of the true-count won/lost table: won, lost, tied, total.
constexpr std::array<int, 4> kHandColumns = {1, 2, 3, 4};

// A cell's count; 0 for an empty cell.
double countIn(const zb::grid::GridDescription& g, int row, int col) {
    const std::string& text = g.text(row, col);
    if (text.empty()) return 0;
    const auto number = zb::fmt::readShownNumber(text);
    EXPECT_TRUE(number.has_value()) << "row " << row << ", column " << col << ": \"" << text << "\"";
    return number.value_or(0);
}

struct DrawnTable {
    std::string letters;
    int16_t delay = 0;
    zb::SetupPair pair;
    std::string text;
};

DrawnTable drawTable(std::mt19937& rng) {
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    DrawnTable t;
    const int seats = pick(1, 7);
    for (int s = 0; s < seats; ++s)
        t.letters += "FLWR"[pick(0, 3)];
    t.delay = static_cast<int16_t>(pick(0, 5));
    t.pair = zbfix::seatsGame(t.letters);
    t.pair.sim.ShufflePointCards = static_cast<int16_t>(pick(26, 104));
    t.pair.seat.SetupName = t.pair.seat.SetupTitle = "Table";
    std::ostringstream os;
    os << t.letters << ", delay " << t.delay << ", cut " << t.pair.sim.ShufflePointCards;
    t.text = os.str();
    return t;
}

zb::results::ResultsTableView draw(const zb::ResultsBlock& block, const zb::SetupPair& pair, int seat,
                                   bool allSeats) {
    zb::SettingsRecord settings;
    settings.ResultsTableNumber = kTrueCountTable;
    zb::results::TableWindowState window;
    window.shownTable = kTrueCountTable;
    window.curPlayer = seat;
    window.allSeatsView = allSeats;
    return zb::results::ShowResultsTable({block, pair.sim, pair.seat, settings, {}}, window, {}, {});
}

TEST(SeatBooksLong, EverySeatsTablesAddUpWhateverTheOtherSeatsDo) {
    zbfix::FixtureFolder folder("seat_books_long");
    std::mt19937 rng(20261217);
    for (int n = 0; n < kTables; ++n) {
        const DrawnTable t = drawTable(rng);
        const uint64_t seed = rng();
        if (const char* only = std::getenv("ZB_SEAT_BOOKS_ONLY"); only != nullptr && std::atoi(only) != n)
            continue;
        SCOPED_TRACE("table " + std::to_string(n) + " (engine seed " + std::to_string(seed) + "): " + t.text);
        folder.writeSetup("Table", t.pair);
        zbfix::writeSeatLetterStrategies(folder, t.delay);
        auto engine = folder.startRun("Table", seed);
        zb::RunHarvest harvest(zb::EngineBuild::Full, t.pair);
        zb::ResultsBlock block;
        engine->DoSimM();
        harvest.add(*engine, block);
        const ResultsFigures figures(block);
        const double rounds = figures.roundsPlayed();
        ASSERT_GT(rounds, 0);

        const int seats = static_cast<int>(t.letters.size());
        std::array<double, 4> seatSums{};
        for (int seat = 0; seat < seats; ++seat) {
            SCOPED_TRACE("seat " + std::to_string(seat + 1) + " (" + t.letters[static_cast<std::size_t>(seat)] +
                         ")");
            // 1. Its rounds by true count and the rounds it sat out are the rounds.
            double byCount = 0;
            for (int row = 0; row <= 80; ++row)
                byCount += figures.single(step::kTcRounds, row, seat);
            EXPECT_EQ(byCount + figures.seatHandsSkipped(seat), rounds);
            // 2. The TOT row is the sum of the count rows.
            const zb::grid::GridDescription g = draw(block, t.pair, seat, false).grid;
            for (const int col : kHandColumns) {
                double rows = 0;
                for (int row = kFirstCountRow; row < g.rows(); ++row)
                    rows += countIn(g, row, col);
                EXPECT_EQ(countIn(g, kTotalsRow, col), rows) << "column " << col;
            }
            // 3. Its hands won, lost and tied by count are its hands won, lost
            //    and tied; together, its hands.
            EXPECT_EQ(countIn(g, kTotalsRow, 1), figures.seatHandsWon(seat));
            EXPECT_EQ(countIn(g, kTotalsRow, 2), figures.seatHandsLost(seat));
            EXPECT_EQ(countIn(g, kTotalsRow, 3), figures.seatHandsTied(seat));
            EXPECT_EQ(countIn(g, kTotalsRow, 4),
                      figures.seatHandsWon(seat) + figures.seatHandsLost(seat) + figures.seatHandsTied(seat));
            for (std::size_t k = 0; k < kHandColumns.size(); ++k)
                seatSums[k] += countIn(g, kTotalsRow, kHandColumns[k]);
        }
        // 4. "All" is the sum of the seats.
        if (seats > 1) {
            const zb::grid::GridDescription all = draw(block, t.pair, 0, true).grid;
            for (std::size_t k = 0; k < kHandColumns.size(); ++k)
                EXPECT_EQ(countIn(all, kTotalsRow, kHandColumns[k]), seatSums[k])
                    << "All, column " << kHandColumns[k];
        }
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
