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

#include "app/run/logic/worker_master.h"
#include "common/index_db/index_db.h"
#include "common/records/settings_record.h"
#include "engine/index/tests/index_test_support.h"
#include "tools/exact_calc/calculator.h"
#include "worker/index_cells.h"
#include "worker/index_job.h"
#include "worker/worker_main.h"

namespace worker_split_cells_cases {

namespace fs = std::filesystem;

constexpr int kDecks = 6;
constexpr int kFirstCount = -6, kLastCount = 8;
constexpr int kColumnSeven = 6, kColumnTen = 9;  // dealer columns: 2 .. 9, X, A
constexpr int kSplitKind = 3;
constexpr std::int16_t kAlways = -32000, kNever = 32000;

// The mask row of a pair: aces first, then tens down to twos.
std::size_t pairRow(int pair) { return static_cast<std::size_t>(pair == 1 ? 0 : 11 - pair); }

// A six-deck shoe at Hi-Lo true count `t`: low cards (2..6) swapped for high
// ones (tens and aces, four to one), so that the shoe keeps its size and
// its running count per deck is t.
zb::calc::Shoe shoeAt(int t) {
    zb::calc::Shoe shoe = zb::calc::Shoe::standard(kDecks);
    const int moved = kDecks * std::abs(t) / 2;  // each swap moves the count by 2
    for (int i = 0; i < moved; ++i) {
        const int low = 2 + i % 5;
        const int high = i % 5 == 4 ? zb::calc::kAce : zb::calc::kTen;
        shoe.count[static_cast<std::size_t>(t > 0 ? low : high)] -= 1;
        shoe.count[static_cast<std::size_t>(t > 0 ? high : low)] += 1;
    }
    return shoe;
}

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
        zb::calc::Calculator calculator(rules, shoeAt(t));
        const zb::calc::Choice choice = calculator.choose();
        for (const Cell& c : kCells)
            gains[{c.pair, c.up}][t] =
                choice.gains[static_cast<std::size_t>(c.up)].split[static_cast<std::size_t>(c.pair)];
    }
    return gains;
}

// The worker program computes the marked cells of two columns.
std::map<std::pair<int, int>, std::int16_t> workerValues(const zbfix::FixtureFolder& folder) {
    zb::SetupPair stage = ixtest::indexGame(kDecks, false, 3, zbfix::kHiLoStrategy);
    stage.sim.IndexTableTypes.fill(0);
    stage.sim.IndexTableTypes[kSplitKind] = -1;
    for (auto& table : stage.sim.IndexMask)
        for (auto& row : table) row.fill(0);
    for (const Cell& c : kCells)
        stage.sim.IndexMask[kSplitKind][pairRow(c.pair)][static_cast<std::size_t>(c.column - 1)] = 255;
    folder.writeSetup("zzzztemp2", stage);
    zb::SettingsRecord settings;
    settings.WorkerIndexJob = -1;
    zb::writeSettingsFile(folder.path() / "zuvuzira.dat", settings);
    // The database is there before the workers start, as the index window
    // leaves it; workers starting together on a folder without one race to
    // make it.
    zb::indexdb::writeEmptyDatabase(folder.path() / zb::indexdb::kFileName);

    ::setenv("ZB_ENGINE_TEST_SEED", "77", 1);  // the same shoes on every run
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / zb::kWorkerProgramName;
    zb::WorkerMaster master(program, folder.path(), folder.path() / "record.lst");
    for (const int column : {kColumnSeven, kColumnTen}) EXPECT_EQ(master.start(column, std::to_string(column)), "");
    EXPECT_TRUE(master.waitForAll(std::chrono::minutes(20)));
    ::unsetenv("ZB_ENGINE_TEST_SEED");
    for (const int column : {kColumnSeven, kColumnTen})
        EXPECT_EQ(master.exitStatus(column).value_or(-1), zb::kWorkerDone) << master.errorOutput(column);

    std::map<std::pair<int, int>, std::int16_t> values;  // (row, column) -> value
    zb::indexdb::IndexDatabase db(folder.path() / zb::indexdb::kFileName);
    for (const auto& stored : db.rowsAfter(0)) {
        const auto value = zb::indexdb::parseValue(stored.row.val);
        EXPECT_TRUE(value) << stored.row.val;
        if (value) values[{stored.row.row, stored.row.col}] = static_cast<std::int16_t>(*value);
    }
    return values;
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
