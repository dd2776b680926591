// Pair-splitting cells through the whole path: the worker program runs the
// index engine's splitting search for a few pairs against a ten and a seven
// (six decks, dealer stands on soft 17, doubling after splits, the Hi-Lo
// count) and writes each cell's value; the values must say what the exact
// calculator says of the same cells on six-deck shoes made rich or poor to
// whole Hi-Lo true counts. Several of the pairs are cells whose index reads
// the other way (split at or below it): where splitting gains at no count
// their value must be "never split", not the bottom end that reads "always".
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "tools/exact_calc/calculator.h"
#include "worker/index_cells.h"
#include "worker/index_job.h"
#include "app/run/logic/worker_tests/worker_cells_run.h"

namespace worker_split_cells_cases {


constexpr int kDecks = 6;
constexpr int kFirstCount = -6, kLastCount = 8;
constexpr int kColumnSeven = 6, kColumnTen = 9;  // dealer columns: 2 .. 9, X, A
constexpr int kSplitKind = 3;
constexpr std::int16_t kAlways = -32000, kNever = 32000;

// The mask row of a pair: aces first, then tens down to twos.
std::size_t pairRow(int pair) { return static_cast<std::size_t>(pair == 1 ? 0 : 11 - pair); }

struct Cell {
    const char* name;
    int pair, up, column;
};
// Pairs that reach no gain by splitting at any count (5,5 and 4,4 against a
// ten, 6,6 against a ten and a seven, 4,4 against a seven), 8,8 against a ten
// (split up to a high count; its index reads the other way too), 9,9 against
// a seven (split from a count on: an ordinary index).
const Cell kCells[] = {
    {"5,5 v X", 5, 10, kColumnTen}, {"4,4 v X", 4, 10, kColumnTen}, {"6,6 v X", 6, 10, kColumnTen},
    {"8,8 v X", 8, 10, kColumnTen}, {"4,4 v 7", 4, 7, kColumnSeven}, {"6,6 v 7", 6, 7, kColumnSeven},
    {"9,9 v 7", 9, 7, kColumnSeven},
};

// The exact gain of splitting each cell's pair at each true count, in bets
// per round, the rest of the play chosen best for the shoe.
std::map<std::pair<int, int>, std::map<int, double>> exactSplitGains() {
    zb::calc::Rules rules;
    rules.decks = kDecks;
    rules.hitsSoft17 = false;
    rules.doubleAfterSplit = true;
    std::map<std::pair<int, int>, std::map<int, double>> gains;
    for (int t = kFirstCount; t <= kLastCount; ++t) {
        zb::calc::Calculator calculator(rules, zb::calc::Shoe::atHiLoCount(kDecks, t));
        const zb::calc::Choice choice = calculator.choose();
        for (const Cell& c : kCells)
            gains[{c.pair, c.up}][t] =
                choice.gains[static_cast<std::size_t>(c.up)].split[static_cast<std::size_t>(c.pair)];
    }
    return gains;
}

// The worker program computes the marked cells of two columns.
std::map<std::pair<int, int>, std::int16_t> workerValues(const zbfix::FixtureFolder& folder) {
    std::vector<workercells::MaskCell> cells;
    for (const Cell& c : kCells) cells.push_back({static_cast<int>(pairRow(c.pair)), c.column});
    return workercells::workerValues(folder, kDecks, kSplitKind, cells, {kColumnSeven, kColumnTen});
}

// The reverse index of a value ("split below" the count), if it is one.
std::optional<int> reverseIndex(std::int16_t v) {
    if (v > kAlways && v < -31000) return v + zb::indexjob::kReverseOffset;
    return std::nullopt;
}

TEST(SplitCellsThroughTheWorker, ValuesReadAsTheExactGainsSay) {
    const auto exact = exactSplitGains();
    zbfix::FixtureFolder folder("worker_split_cells");
    const auto values = workerValues(folder);
    ASSERT_EQ(values.size(), std::size(kCells));

    for (const Cell& c : kCells) {
        SCOPED_TRACE(c.name);
        const auto& gain = exact.at({c.pair, c.up});
        const auto found = values.find({static_cast<int>(pairRow(c.pair)) + 1, c.column});
        ASSERT_NE(found, values.end());
        const std::int16_t v = found->second;
        std::cout << c.name << ": " << v << std::endl;
        bool gainsSomewhere = false;
        for (const auto& [t, g] : gain) gainsSomewhere = gainsSomewhere || g > 0;
        if (!gainsSomewhere) {
            EXPECT_EQ(v, kNever) << "splitting gains at no count from " << kFirstCount << " to " << kLastCount;
            EXPECT_EQ(zb::indexjob::colourOf(kSplitKind, v).colour, zb::indexjob::kRed);
            continue;
        }
        if (c.pair == 8) {
            // Splitting gains up to +7 and loses from +8 on: split always, or
            // split below a count no lower than where it plainly still gains.
            ASSERT_GT(gain.at(4), 0);
            ASSERT_LE(gain.at(kLastCount), 0);
            const auto below = reverseIndex(v);
            EXPECT_TRUE(v == kAlways || (below && *below >= 5)) << v;
            continue;
        }
        // An ordinary index: the first count at which splitting no longer
        // loses, within two counts (the search's shortest run length).
        std::optional<int> crossing;
        for (const auto& [t, g] : gain)
            if (!crossing && g >= 0) crossing = t;
        ASSERT_TRUE(crossing && *crossing > kFirstCount);
        EXPECT_LE(std::abs(v - *crossing), 2) << "exact crossing " << *crossing;
    }
}

}  // namespace worker_split_cells_cases
