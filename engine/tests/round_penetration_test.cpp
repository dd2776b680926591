// Shoe lengths of the penetration modes, counted as shuffles in the first
// block of a chunk (62,500 rounds) on a shoe of tens only: every round of n
// seats deals exactly 2n + 2 cards (every hand is 20 against 20), so the
// rounds each shoe lasts follow from the cut card and the round limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/tests/fixtures/fixtures.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace round_penetration_cases {


namespace {

constexpr int32_t kBlockRounds = 62500;

struct StopAfterFirstBlock {
    zbg::ZbG* z = nullptr;
    static void call(void* self) { static_cast<StopAfterFirstBlock*>(self)->z->props.Abort = -1; }
};

// Shuffles in a block whose shoes last `rounds` rounds: the first round
// shuffles, then every `rounds` rounds.
int32_t shufflesFor(int32_t rounds) { return (kBlockRounds - 1) / rounds + 1; }

struct PenetrationCase {
    const char* name;
    int16_t mode;
    int16_t roundsPerShoe;
    int seats;
    int16_t playersPlusRounds;  // 0: off
    int32_t roundsPerShoeDealt;
};

// The cut card 52 cards from the end of 312 lies at position 261; one seat
// deals 4 cards a round, so the cut card comes out in round 65.
const PenetrationCase kCases[] = {
    {"cut card only", 0, 0, 1, 0, 65},
    {"cut card and rounds: the cut card comes last", 3, 10, 1, 0, 65},
    {"cut card and rounds: the round limit comes last", 3, 70, 1, 0, 70},
    {"cut card or rounds: the round limit comes first", 4, 10, 1, 0, 10},
    {"cut card or rounds: the cut card comes first", 4, 70, 1, 0, 65},
    {"fixed rounds", 1, 7, 1, 0, 7},
    // Players plus rounds: 9 - 2 seats = 7 rounds; 3 - 5 seats is at least 1.
    {"players plus rounds", 1, 30, 2, 9, 7},
    {"players plus rounds, at least one", 1, 30, 5, 3, 1},
};

TEST(Penetration, RoundsPerShoeByMode) {
    zbfix::FixtureFolder folder("penetration");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        zb::SetupPair pair = zbfix::tensOnlyGame();
        pair.sim.PenetrationMode = c.mode;
        pair.sim.ShufflePointCards = 52;
        pair.sim.RoundsPerShoe = c.roundsPerShoe;
        pair.sim.PlayersChar = static_cast<uint8_t>(c.seats);
        pair.seat.PlayerCount = static_cast<int16_t>(c.seats);
        pair.seat.PlayersPlusRoundsOn = c.playersPlusRounds != 0 ? -1 : 0;
        pair.seat.PlayersPlusRounds = c.playersPlusRounds;
        folder.writeSetup("penetration", pair);
        auto z = folder.startRun("penetration", 5);
        StopAfterFirstBlock stop{z.get()};
        z->setYieldFunction(&StopAfterFirstBlock::call, &stop);
        z->DoSimM();
        ASSERT_EQ(z->props.Rounds, kBlockRounds);
        EXPECT_EQ(z->props.xnumshuffle, shufflesFor(c.roundsPerShoeDealt));
        EXPECT_EQ(zbfix::seatTotals(*z, 0).rounds, kBlockRounds);
    }
}

}  // namespace

}  // namespace round_penetration_cases
