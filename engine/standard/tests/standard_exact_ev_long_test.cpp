// Game R1 on the Standard build, read from its configuration on disk as a
// run reads it, against the figures of an exact combinatorial analysis of
// the same game: every round is dealt from a full six-deck shoe, so the
// expected result of a round and the chance of a player natural are known
// exactly, and a long run must come within a few standard errors of them.
// A shoe of tens only deals T,T against T,T every round: every hand pushes.
#include <gtest/gtest.h>

#include "engine/tests/fixtures/fixtures.h"
#include "engine/tests/fixtures/game_r1_exact.h"

namespace {

TEST(StandardExactExpectation, GameR1WithTheChart) {
    zbfix::FixtureFolder folder("standard_exact_ev");
    zbfix::expectGameR1MeetsTheExactFigures(folder, "Standard build");
}

// Every round of a shoe of tens is T,T against the dealer's T,T: a push, no
// natural, and every round at the true count 0 (no card changes the count).
TEST(StandardExactExpectation, AShoeOfTensPushesEveryRound) {
    zbfix::FixtureFolder folder("standard_tens");
    auto z = folder.startRun(zbfix::kTensOnly, 5);
    z->DoSim();
    ASSERT_EQ(z->props.Rounds, 1'000'000);
    const zbfix::SeatTotals t = zbfix::seatTotals(*z, 0);
    EXPECT_EQ(t.rounds, 1'000'000);
    EXPECT_EQ(t.handsPlayed, 1'000'000);
    EXPECT_EQ(t.moneyTenths, 0);
    EXPECT_EQ(t.squaresTenths, 0);
    EXPECT_EQ(t.naturals, 0);
    EXPECT_EQ(t.pushes, 1'000'000);
    EXPECT_EQ(t.wins, 0);
    EXPECT_EQ(z->zxsttccntRounds(40), 1'000'000);
}

}  // namespace
