// Sessions over whole chunks on a shoe of tens only with the dealer winning
// ties of 20: every round loses one unit, so a 10-unit session is bankrupt
// after exactly 10 rounds. The first chunk seeds the running means and, like
// the second, counts its own sessions, every one equal to the mean.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/tests/fixtures/fixtures.h"

namespace {

TEST(SessionsOverChunks, EveryChunkCountsItsSessionsTheFirstSeedsTheMeans) {
    zbfix::FixtureFolder folder("sessions_chunks");
    zb::SetupPair pair = zbfix::tensOnlyGame();
    pair.sim.BonusFlags[21] = -1;  // the dealer wins ties of 20
    pair.sim.SessionDataOn = -1;
    pair.sim.SessionBankrollSetting = 10;
    pair.sim.SessionTargetSetting = 20;
    folder.writeSetup("Losing Sessions", pair);
    auto z = folder.startRun("Losing Sessions", 9);

    z->DoSimM();
    ASSERT_EQ(z->props.Rounds, 1'000'000);
    EXPECT_EQ(z->props.SessFull, 0);
    // 100,000 sessions of 10 rounds that lost 100 tenths each, all of seat 0.
    EXPECT_EQ(z->zSessBankrupt(0), 100'000);
    EXPECT_EQ(z->zSessNum(0), 100'000);
    EXPECT_EQ(z->zSessMean(7), 1'000'000);
    EXPECT_EQ(z->zSessMean(1), 10'000'000);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(z->zSessSD(k), 0.0) << "every session equals the mean, kind " << k;
    for (int p = 1; p < 7; ++p) {
        EXPECT_EQ(z->zSessNum(p), 0);
        EXPECT_EQ(z->zSessBankrupt(p), 0);
    }
    for (int i = 8; i < 56; ++i) EXPECT_EQ(z->zSessMean(i), 0) << i;
    EXPECT_EQ(z->sessions.SessionCounts[7], 100'000);
    EXPECT_EQ(z->sessions.SessionMeans[7], 10);
    EXPECT_EQ(z->sessions.SessionMeans[5], 10);
    EXPECT_EQ(z->sessions.SessionMeans[4], 10);
    EXPECT_EQ(z->sessions.SessionMeans[1], 100);
    EXPECT_EQ(z->sessions.SessionMeans[2], 100);

    z->DoSimM();
    ASSERT_EQ(z->props.Rounds, 1'000'000);
    EXPECT_EQ(z->zSessBankrupt(0), 100'000);
    EXPECT_EQ(z->zSessNum(0), 100'000);
    EXPECT_EQ(z->zSessMean(7), 1'000'000);
    EXPECT_EQ(z->zSessMean(1), 10'000'000);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(z->zSessSD(k), 0.0) << "every session equals the mean, kind " << k;
    EXPECT_EQ(z->sessions.SessionCounts[7], 200'000);
    EXPECT_EQ(z->sessions.SessionTotals[1], 20'000'000);
}

}  // namespace
