// Surrender cells through the whole path: the worker program runs the index
// engine's surrender search for hard 14 to 17 and the pair of eights against
// a nine, a ten and an ace (six decks, and a few on one deck; dealer stands
// on soft 17, the Hi-Lo count), and each cell's value must lie where the
// exact calculator puts the count at which surrendering starts to gain, on
// shoes made rich or poor to whole Hi-Lo true counts.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/exact_calc/calculator.h"
#include "worker/index_cells.h"
#include "worker/index_job.h"
#include "app/run/logic/worker_tests/worker_cells_run.h"

namespace worker_surrender_cells_cases {


constexpr int kFirstCount = -6, kLastCount = 8;
constexpr int kSurrenderKind = 5;
constexpr int kColumns[] = {8, 9, 10};  // dealer columns: 2 .. 9, X, A

struct Cell {
    const char* name;
    int total;  // 0: the pair of eights
    int up, column, row;  // row of the surrender table: 17 .. 12, then 8,8 in row 8
};
struct Shoe {
    int decks;
    std::vector<Cell> cells;
};
const Shoe kShoes[] = {
    {6,
     {{"16 v 9", 16, 9, 8, 2}, {"15 v 9", 15, 9, 8, 3}, {"16 v X", 16, 10, 9, 2}, {"15 v X", 15, 10, 9, 3},
      {"14 v X", 14, 10, 9, 4}, {"8,8 v X", 0, 10, 9, 8}, {"16 v A", 16, 1, 10, 2}, {"15 v A", 15, 1, 10, 3},
      {"17 v A", 17, 1, 10, 1}, {"8,8 v A", 0, 1, 10, 8}}},
    // On one deck the eights against an ace gain at no count (a cell whose
    // index reads the other way, like hard 17 against an ace).
    {1, {{"16 v X", 16, 10, 9, 2}, {"8,8 v A", 0, 1, 10, 8}}},
};

// The worker program computes the marked cells of three columns.
std::map<std::pair<int, int>, std::int16_t> workerValues(const zbfix::FixtureFolder& folder, const Shoe& shoe) {
    std::vector<workercells::MaskCell> cells;
    for (const Cell& c : shoe.cells) cells.push_back({c.row - 1, c.column});
    return workercells::workerValues(folder, shoe.decks, kSurrenderKind, cells,
                                     std::vector<int>(std::begin(kColumns), std::end(kColumns)));
}

TEST(SurrenderCellsThroughTheWorker, ValuesLieWhereTheExactGainsChangeSign) {
    for (const Shoe& shoe : kShoes) {
        SCOPED_TRACE(std::to_string(shoe.decks) + " decks");
        zb::calc::Rules rules;
        rules.decks = shoe.decks;
        rules.surrender = true;
        std::map<std::pair<int, int>, std::map<int, double>> exact;  // (total, up) -> count -> gain
        for (int t = kFirstCount; t <= kLastCount; ++t) {
            const zb::calc::Choice choice = zb::calc::Calculator(rules, zb::calc::Shoe::atHiLoCount(shoe.decks, t)).choose();
            for (const Cell& c : shoe.cells) {
                const auto& g = choice.gains[static_cast<std::size_t>(c.up)];
                exact[{c.total, c.up}][t] =
                    c.total == 0 ? g.surrenderEights : g.surrender[static_cast<std::size_t>(c.total)];
            }
        }
        zbfix::FixtureFolder folder("worker_surrender_cells");
        const auto values = workerValues(folder, shoe);
        ASSERT_EQ(values.size(), shoe.cells.size());

        for (const Cell& c : shoe.cells) {
            SCOPED_TRACE(c.name);
            const auto& gain = exact.at({c.total, c.up});
            const auto found = values.find({c.row, c.column});
            ASSERT_NE(found, values.end());
            const std::int16_t v = found->second;
            std::cout << shoe.decks << " decks, " << c.name << ": " << v << std::endl;
            std::optional<int> firstGain, lastGain;
            for (const auto& [t, g] : gain)
                if (g > 0) {
                    if (!firstGain) firstGain = t;
                    lastGain = t;
                }
            if (!firstGain) {
                EXPECT_EQ(v, 32000) << "surrender gains at no count from " << kFirstCount << " to " << kLastCount;
                continue;
            }
            if (c.total == 17) {
                // Hard 17 against an ace surrenders only at low counts: a
                // reverse index, "surrender below" the count after the last
                // that gains.
                ASSERT_EQ(*firstGain, kFirstCount);
                ASSERT_TRUE(v > -32000 && v < -31000) << v;
                EXPECT_LE(std::abs(v + zb::indexjob::kReverseOffset - (*lastGain + 1)), 2);
                continue;
            }
            // Surrender from a count on: the first count at which it gains,
            // within two counts (the search's shortest run length).
            ASSERT_EQ(*lastGain, kLastCount);
            EXPECT_LE(std::abs(v - *firstGain), 2) << "exact crossing " << *firstGain;
        }
    }
}

}  // namespace worker_surrender_cells_cases
