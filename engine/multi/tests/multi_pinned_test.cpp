// The statistics the Multi-Tracking round loop leaves in the tables, pinned
// for fixed seeds.
//
// These figures pin the present tables so that a change meant for speed
// alone shows up: after a chunk cut short after two blocks and a whole
// chunk after it, every statistics table, the rounds played and the
// shuffles taken must come out bit for bit as they are recorded here. The
// figures themselves are not taken on trust: they are checked by the
// exact-expectation test of seven seats of game R1, the cross-build test and
// the hand-worked rounds of the other tests of this build. A change meant to
// change results says so and records new figures here.
//
// The games are the benchmark's four cases, played by the plain round, and
// set-ups that switch on what the benchmark leaves off, played by the
// general round: cards dealt face down with neighbours peeked at and a
// variable cut card; a no-hole-card game with its loss rule, the split,
// doubling and surrender options, heat, dealer, betting and playing errors,
// fixed bonuses and sessions; back-counting and a player with two seats;
// counts adjusted by aces and a ten count for insurance; the continuous
// shuffler; and the Big Player.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "common/testing/optimised_tree_only.h"
#include "engine/class/zbg.h"
#include "engine/multi/multi_round.h"
#include "engine/tests/fixtures/fixtures.h"
#include "engine/tests/fixtures/table_hashes.h"

namespace {

using zbfix::chunkHash;
using zbfix::describe;
using zbfix::StopAfter;
using zbg::multi::MultiPath;

// ---- The feature-rich set-ups ----

// Seven seats, cards dealt face down, seats peeking at their neighbours; a
// variable cut card; early surrender against an ace.
zb::SetupPair faceDownSevenSeats() {
    zb::SetupPair pair = zbfix::countingGame(7);
    pair.sim.FaceDownChar = 1;
    pair.seat.SeatPeekRight[1] = -1;
    pair.seat.SeatPeekLeft[3] = -1;
    pair.seat.SeatPeekRight[5] = -1;
    pair.seat.SeatPeekLeft[5] = -1;
    pair.sim.PenetrationMode = 2;
    pair.sim.ShufflePointCards = 78;
    pair.sim.PenetrationVariation = 20;
    pair.sim.EarlySurrenderAce = -1;
    return pair;
}

// Four seats in a no-hole-card game (a natural found after play takes the
// initial bet and busted split hands), resplit and drawn-to split aces,
// doubling on any number of cards, surrender after hits and the rescue of a
// double, heat on both levels, every dealer error, betting and playing
// errors, fixed bonuses and session data.
zb::SetupPair rulesAndErrors() {
    zb::SetupPair pair = zbfix::countingGame(4);
    zbfix::addRulesAndErrors(pair, 2);
    return pair;
}

// Three players, the first with two seats.
zb::SetupPair twoSeatsOfOnePlayer() {
    zb::SetupPair pair = zbfix::countingGame(3);
    pair.seat.SeatHands[0] = 2;
    return pair;
}

// The continuous shuffler with five seats.
zb::SetupPair continuousShuffler() {
    zb::SetupPair pair = zbfix::countingGame(5);
    pair.sim.CsmOn = -1;
    pair.sim.CsmSettings[1] = 38;
    pair.sim.CsmSettings[2] = 10;
    return pair;
}

// The Big Player, the last of two players, called in at a true count of +3
// over the last two decks and staying while it holds at +1.
zb::SetupPair bigPlayer() {
    zb::SetupPair pair = zbfix::countingGame(2);
    pair.sim.SimulatorType = 1;
    pair.sim.TeamPlayOn = -1;
    pair.sim.BpRows = 1;
    pair.sim.BpTableValues[0] = 2.0f;
    pair.sim.BpTableCounts[0] = 3;
    pair.sim.BpTableCodes[0] = 1;
    pair.sim.BpEntryRounds = {60, 20, 10, 5, 5};
    return pair;
}

// Changes made to the engine after the set-up, for what no page sets alone.

// The first seat of the two-seat player back-counts with the ramp: it enters
// at a true count of +2 and leaves, to wait again, at +1 or below.
void backCountFirstSeat(zbg::ZbG& z) {
    z.setup.WongStart[0] = -1;
    z.setup.AfterExitState[0] = -1;
    for (int level = 0; level < zbg::kBetBlocks; ++level) {
        const int row = zbg::kWongRowStride * level;
        z.setup.WongEntryRule[row] = 4;
        z.setup.WongEntryLevel[row] = 2;
        z.setup.WongExitRule[row] = 4;
        z.setup.WongExitLevel[row] = 1;
    }
}

// Seats 0, 2, 4 and 6 adjust their count by the aces seen; seat 1 insures
// by its count of tens.
void aceAdjustAndTenCount(zbg::ZbG& z) {
    for (int s = 0; s < 7; s += 2) {
        z.run.AceAdjustOn[s] = 1;
        z.run.AceAdjust[s] = 1 + s;
    }
    z.run.TenSideCountOn[1] = 1;
}

struct PinnedCase {
    const char* name;
    const char* setup;            // a fixture set-up by name, or
    zb::SetupPair (*make)();      // a set-up stored under `name`
    void (*change)(zbg::ZbG& z);  // made after the set-up, or none
    MultiPath path;
    std::uint64_t seed;
    std::uint64_t firstHash, secondHash;
};

void PrintTo(const PinnedCase& c, std::ostream* os) {
    *os << c.name << " seed " << c.seed;
}

const PinnedCase kCases[] = {
    // The benchmark's four cases.
    {"GameR1SevenSeats", zbfix::kGameR1SevenSeats, nullptr, nullptr, MultiPath::Plain, 71,
     0x3c594e91678c4967ull, 0xb4d9371827ca5c8eull},
    {"CountingSevenSeats", zbfix::kCountingSevenSeats, nullptr, nullptr, MultiPath::Plain, 72,
     0x7fbd23d9612998dull, 0xa95305dfe700c645ull},
    {"CountingOneSeat", zbfix::kCountingOneSeat, nullptr, nullptr, MultiPath::Plain, 73,
     0x852d7dc282f1cf27ull, 0x117dd5f2dee98248ull},
    {"GameR1Penetrated", zbfix::kGameR1Penetrated, nullptr, nullptr, MultiPath::Plain, 74,
     0x6e810abe4bda0e91ull, 0x3389f33208b873e7ull},
    // The features the benchmark leaves off.
    {"FaceDownSevenSeats", nullptr, &faceDownSevenSeats, nullptr, MultiPath::General, 75,
     0xb93597b38869945dull, 0x9da6534f7766854ull},
    // (Recorded again when the rescue of a doubled hand came to take soft
    // doubles too and to read the total with aces as one.)
    {"RulesAndErrors", nullptr, &rulesAndErrors, nullptr, MultiPath::General, 76, 0x4cf555ae1f9d546dull,
     0x1b72ed392668e3d9ull},
    {"BackCountingTwoSeats", nullptr, &twoSeatsOfOnePlayer, &backCountFirstSeat, MultiPath::General, 77,
     0x9aee45afb44271a1ull, 0x2b096037da9292adull},
    {"AceAdjustAndTenCount", zbfix::kCountingSevenSeats, nullptr, &aceAdjustAndTenCount, MultiPath::General,
     78, 0x6783c165583fc1e7ull, 0x7def03ae12b68975ull},
    {"ContinuousShuffler", nullptr, &continuousShuffler, nullptr, MultiPath::General, 79,
     0x5bd519b191dd14d3ull, 0xad021e468e0b85ull},
    {"BigPlayer", nullptr, &bigPlayer, nullptr, MultiPath::General, 80, 0x84e4f95817b68414ull,
     0x2c1ca082c9b1732full},
};

class MultiPinned : public ::testing::TestWithParam<PinnedCase> {};

TEST_P(MultiPinned, EveryTableOfTwoChunksIsUnchanged) {
    ZB_OPTIMISED_TREE_ONLY();
    const PinnedCase& c = GetParam();
    zbfix::FixtureFolder folder("multi_pinned");
    const std::string setup = c.setup != nullptr ? c.setup : c.name;
    if (c.make != nullptr) folder.writeSetup(setup, c.make());
    auto z = folder.startRun(setup, c.seed);
    if (c.change != nullptr) c.change(*z);
    ASSERT_EQ(zbg::multi::plainGame(*z), c.path == MultiPath::Plain)
        << "the case must be played on the round version it names";

    // The first chunk is cut after two blocks, the second is whole, so that
    // the state carried between chunks and the end of a chunk are both pinned.
    StopAfter stop;
    stop.blocks = 2;
    stop.z = z.get();
    z->setYieldFunction(&StopAfter::call, &stop);
    const std::uint64_t expected[2] = {c.firstHash, c.secondHash};
    const std::int32_t rounds[2] = {2 * zbg::multi::kBlockRounds, zbg::multi::kChunkRounds};
    for (int chunk = 0; chunk < 2; ++chunk) {
        SCOPED_TRACE(chunk == 0 ? "first chunk" : "second chunk");
        if (chunk == 1) {
            z->props.Abort = 0;
            stop.blocks = 0;
        }
        z->DoSimM();
        ASSERT_EQ(z->props.Rounds, rounds[chunk]);
        const std::uint64_t h = chunkHash(*z);
        EXPECT_EQ(h, expected[chunk]) << c.name << ": 0x" << std::hex << h << std::dec << "\n"
                                      << describe(*z);
    }
}

INSTANTIATE_TEST_SUITE_P(MultiRound, MultiPinned, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PinnedCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
