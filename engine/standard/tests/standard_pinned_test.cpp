// The statistics the Standard round loop leaves in the tables, pinned for
// fixed seeds.
//
// These figures pin the present tables so that a change meant for speed
// alone shows up: after two whole chunks of each game below, every
// statistics table, the rounds played and the shuffles taken must come out
// bit for bit as they are recorded here. The figures themselves are not
// taken on trust: they are checked by the exact-expectation test of game R1
// and by the hand-worked rounds of the other tests of this build. A change
// meant to change results says so and records new figures here.
//
// The games are the benchmark's two cases, game R1 with a fresh shoe every
// round, and set-ups that switch on what the benchmark leaves off: a table of
// several players whose count varies, cards dealt face down with the
// neighbours peeked at and a variable cut card, and a no-hole-card game with
// its loss rule, the surrender and doubling options, heat, dealer, betting
// and playing errors, fixed bonuses and sessions, and back-counting.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/records/bet_strategy_record.h"
#include "common/testing/optimised_tree_only.h"
#include "engine/class/zbg.h"
#include "engine/standard/round/frame.h"
#include "engine/tests/fixtures/fixtures.h"
#include "engine/tests/fixtures/table_hashes.h"

namespace {

using zbfix::chunkHash;
using zbfix::describe;

// ---- The feature-rich set-ups ----

// The counting game at a table of five, two of them coming and going, the
// tracked player in the middle seat.
zb::SetupPair fivePlayersVarying(const zbfix::FixtureFolder&) {
    zb::SetupPair pair = zbfix::countingGame(1);
    pair.sim.PlayersChar = 5;
    pair.seat.PlayerCount = 5;
    pair.sim.SkipPlayers = 2;
    pair.sim.YourSeat = 3;
    return pair;
}

// Six players, cards dealt face down, the tracked player peeking at both
// neighbours; a variable cut card; early surrender against an ace.
zb::SetupPair faceDownSixPlayers(const zbfix::FixtureFolder&) {
    zb::SetupPair pair = zbfix::countingGame(1);
    pair.sim.PlayersChar = 6;
    pair.seat.PlayerCount = 6;
    pair.sim.YourSeat = 4;
    pair.sim.FaceDownChar = 1;
    pair.seat.SeatPeekRight[0] = -1;
    pair.seat.SeatPeekLeft[0] = -1;
    pair.sim.PenetrationMode = 2;
    pair.sim.ShufflePointCards = 78;
    pair.sim.PenetrationVariation = 20;
    pair.sim.EarlySurrenderAce = -1;
    return pair;
}

// Three players in a no-hole-card game (a natural found after play takes the
// initial bet and busted split hands), resplit and drawn-to split aces,
// doubling on any number of cards, surrender after hits and the rescue of a
// double, heat on both levels, every dealer error, betting and playing
// errors, fixed bonuses and session data.
zb::SetupPair rulesAndErrors(const zbfix::FixtureFolder&) {
    zb::SetupPair pair = zbfix::countingGame(1);
    pair.sim.PlayersChar = 3;
    pair.seat.PlayerCount = 3;
    pair.sim.YourSeat = 2;
    zbfix::addRulesAndErrors(pair, 1);
    return pair;
}

// Back-counting with the ramp, alone at the table: the player watches, enters
// at a true count of +2, and leaves at 0 or less after a lost round.
zb::SetupPair backCounting(const zbfix::FixtureFolder& folder) {
    constexpr int kBackCountBet = 50;
    zb::writeBetStrategy(folder.path(), kBackCountBet, zbfix::backCountingRamp(1));
    zb::SetupPair pair = zbfix::countingGame(1);
    pair.seat.SeatBetNumber[0] = kBackCountBet;
    return pair;
}

struct PinnedCase {
    const char* name;
    const char* setup;                                   // a fixture set-up by name, or
    zb::SetupPair (*make)(const zbfix::FixtureFolder&);  // a set-up stored under `name`
    bool lean;                                           // played on the lean round
    std::uint64_t seed;
    std::uint64_t firstHash, secondHash;
};

void PrintTo(const PinnedCase& c, std::ostream* os) {
    *os << c.name << " seed " << c.seed;
}

const PinnedCase kCases[] = {
    // The benchmark's case (a) and case (b).
    {"GameR1Penetrated", zbfix::kGameR1Penetrated, nullptr, true, 71, 0x7bcdb808f8605d53ull,
     0x438765b4cdb02745ull},
    {"CountingOneSeat", zbfix::kCountingOneSeat, nullptr, true, 72, 0xc3c624f196b780bfull,
     0xc7b6f2a057a1fe61ull},
    {"GameR1", zbfix::kGameR1, nullptr, true, 74, 0x90fd2bc0c882ca22ull, 0x81033789358e5fbeull},
    {"FivePlayersVarying", nullptr, &fivePlayersVarying, true, 75, 0x78d4ccae99a20044ull,
     0x4e00f4b4cf108db7ull},
    {"FaceDownSixPlayers", nullptr, &faceDownSixPlayers, false, 76, 0x127d5dd224dc32eeull,
     0xdeb02c4254c14feull},
    {"RulesAndErrors", nullptr, &rulesAndErrors, false, 77, 0x0ae8912789e9a25full, 0x0e7069ea3b15092full},
    {"BackCounting", nullptr, &backCounting, false, 78, 0x7271a6454044bc62ull, 0x1e3510c803bba1e2ull},
};

class StandardPinned : public ::testing::TestWithParam<PinnedCase> {};

TEST_P(StandardPinned, EveryTableOfTwoChunksIsUnchanged) {
    ZB_OPTIMISED_TREE_ONLY();
    const PinnedCase& c = GetParam();
    zbfix::FixtureFolder folder("standard_pinned");
    std::string setup = c.setup != nullptr ? c.setup : c.name;
    if (c.make != nullptr) folder.writeSetup(setup, c.make(folder));
    auto z = folder.startRun(setup, c.seed);
    ASSERT_EQ(zbg::standard::leanRound(*z), c.lean)
        << "the case must be played on the round version it names";

    const std::uint64_t expected[2] = {c.firstHash, c.secondHash};
    for (int chunk = 0; chunk < 2; ++chunk) {
        SCOPED_TRACE(chunk == 0 ? "first chunk" : "second chunk");
        z->DoSim();
        ASSERT_EQ(z->props.Abort, 0);
        ASSERT_EQ(z->props.Rounds, zbg::standard::kChunkRounds);
        const std::uint64_t h = chunkHash(*z);
        EXPECT_EQ(h, expected[chunk]) << c.name << ": 0x" << std::hex << h << std::dec << "\n"
                                      << describe(*z);
    }
}

INSTANTIATE_TEST_SUITE_P(StandardRound, StandardPinned, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PinnedCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
