// Many more randomly drawn set-ups on the fullest build than the unit test
// plays, each for a chunk and a block of the next (the state a chunk hands
// on included), checked as in fixtures/random_setups.h.
//
// Then randomly drawn tables of seats that back-count or bet flat, each
// played for a block on every build that seats it (loaded by name, driven
// through the engine interface alone), checked against the books that hold
// for any seat whatever the other seats do: each seat's rounds played and
// sat out add up to the rounds, its hands won and pushed are among its hands,
// and a batch's player's rounds and skips add up to the rounds of the block.
// ctest: TIMEOUT 3600
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/records/quillam_table_record.h"
#include "engine/tests/fixtures/drawn_tables.h"
#include "engine/tests/fixtures/random_setups.h"
#include "engine/tests/fixtures/seat_letters.h"
#include "platform/engine_loader.h"

namespace {

// ZB_SWEEP_SETUPS and ZB_SWEEP_BLOCKS widen or narrow a run by hand.
int fromEnvironment(const char* name, int otherwise) {
    const char* v = std::getenv(name);
    return v != nullptr && std::atoi(v) > 0 ? std::atoi(v) : otherwise;
}

TEST(RandomSetupsLong, EveryDrawnGamePlaysItsRoundsAndKeepsItsTablesWhole) {
    const int setups = fromEnvironment("ZB_SWEEP_SETUPS", 200);
    const int refused =
        zbsweep::sweep("random_setups_long", 7301, setups, fromEnvironment("ZB_SWEEP_BLOCKS", 17));
    EXPECT_LE(refused, setups / 10) << "the sweep must play most of what it draws";
}

// ---------------------------------------------------------------------------
// Tables of seats drawn as letters (fixtures/drawn_tables.h).

constexpr int64_t kRoundsOfOneBlock = 62'500;

using zbfix::DrawnTable;
using zbfix::drawTable;

struct BuildRun {
    const char* build;
    bool batch;        // keeps the batch tables
    bool everySeat;    // keeps every seat's statistics (else the first's)
    bool oneSeatOnly;  // seats one player alone
};

const BuildRun kBuilds[] = {
    {"zbgo1a", false, false, true}, {"zbgo2a", true, false, true}, {"zbgo3a", false, true, false},
    {"zbgo5a", false, true, false}, {"zbgo7a", true, true, false},
};

// One block of the table stored as `name` on `run.build`, checked.
void playAndCheck(const BuildRun& run, const zbfix::FixtureFolder& folder, const std::string& name,
                  const DrawnTable& t, uint64_t seed) {
    SCOPED_TRACE(run.build);
    zb::EngineObject& object = zb::platform::engineByName(run.build);
    zb::IZbG& e = *object.engine;
    object.testSeam->seedForTest(seed);
    e.put_Path(folder.enginePath());
    e.put_MultiNum(1);
    e.Init();
    e.put_QLMTop(1);
    std::string message;
    object.host->setMessageFunction([](void* c, const char* text) { *static_cast<std::string*>(c) = text; },
                                    &message);
    std::string setup = name;
    try {
        e.NewSim(setup);
    } catch (const std::exception& error) {
        message = error.what();
    }
    object.host->setMessageFunction(nullptr, nullptr);
    ASSERT_TRUE(message.empty() && e.get_Abort() == 0) << "the run set-up refused the table: " << message;
    e.put_Abort(0);
    object.host->setYieldFunction([](void* engine) { static_cast<zb::IZbG*>(engine)->put_Abort(-1); }, &e);
    if (std::string(run.build) == "zbgo1a" || std::string(run.build) == "zbgo2a")
        e.DoSim();
    else
        e.DoSimM();
    object.host->setYieldFunction(nullptr, nullptr);
    const int64_t rounds = e.get_Rounds();
    ASSERT_EQ(rounds, kRoundsOfOneBlock);
    if (run.batch) {
        // The player's rounds, once each (a single deck's tables also
        // record each round by its round of the shoe, from depth index 30),
        // and its skips.
        int64_t played = 0, skipped = 0;
        for (int32_t i = 0; i < zb::quillam_file::kCells; ++i)
            if (t.shoeCards != 52 || i % 105 < 30) played += e.zQLMocc(i);
        for (int32_t i = 0; i < zb::quillam_file::kSkipDepths; ++i)
            skipped += e.zQLMSkip(i);
        EXPECT_EQ(played + skipped, rounds) << played << " rounds played, " << skipped << " skipped";
    }
    const int seats = run.everySeat ? static_cast<int>(t.letters.size()) : 1;
    for (int seat = 0; seat < seats; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat + 1) + " (" + t.letters[static_cast<std::size_t>(seat)] +
                     ")");
        int64_t hands = 0, splits = 0, won = 0, pushed = 0;
        for (int tc = 0; tc <= 80; ++tc) {
            const int cell = 81 * seat + tc;
            hands += e.zxsttccntocc(cell);
            splits += static_cast<int64_t>(e.zxsttccntspl(cell));
            won += e.zxsttccnthdw(cell);
            pushed += e.zxsttccnthdt(cell);
        }
        EXPECT_EQ(hands + e.zxhndskptot1(seat), rounds)
            << hands << " rounds played, " << e.zxhndskptot1(seat) << " sat out";
        EXPECT_LE(won + pushed, hands + splits) << "hands won and pushed";
    }
}

TEST(RandomSetupsLong, EverySeatsBooksAddUpWhateverTheOtherSeatsDo) {
    const int tables = fromEnvironment("ZB_SWEEP_SETUPS", 300);
    zbfix::FixtureFolder folder("random_tables_long");
    std::mt19937 rng(7307);
    for (int n = 0; n < tables; ++n) {
        const DrawnTable t = drawTable(rng);
        const uint64_t seed = rng();
        // ZB_SWEEP_ONLY plays one table of the sweep again.
        if (const char* only = std::getenv("ZB_SWEEP_ONLY"); only != nullptr && std::atoi(only) != n)
            continue;
        SCOPED_TRACE("table " + std::to_string(n) + " (engine seed " + std::to_string(seed) + "): " + t.text);
        folder.writeSetup("Table", t.pair);
        // The batch builds play it with aces not split: a shoe replayed with
        // aces resplit may deal other rounds than its first pass, so only
        // then are the block's rounds exactly those of the batch's tables.
        zb::SetupPair noAceSplits = t.pair;
        noAceSplits.sim.NoSplitAcesChar = 1;
        noAceSplits.seat.SetupName = noAceSplits.seat.SetupTitle = "Table Batch";
        folder.writeSetup("Table Batch", noAceSplits);
        zbfix::writeSeatLetterStrategies(folder, t.delay);
        for (const BuildRun& run : kBuilds) {
            if (run.oneSeatOnly && t.letters.size() != 1) continue;
            playAndCheck(run, folder, run.batch ? "Table Batch" : "Table", t, seed);
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
