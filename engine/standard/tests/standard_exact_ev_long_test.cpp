// Game R1 on the Standard build, read from its configuration on disk as a
// run reads it, against the figures of an exact combinatorial analysis of
// the same game: every round is dealt from a full six-deck shoe, so the
// expected result of a round and the chance of a player natural are known
// exactly, and a long run must come within a few standard errors of them.
// A shoe of tens only deals T,T against T,T every round: every hand pushes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/tests/fixtures/fixtures.h"

namespace {

// Expected result of a round, in bets (-0.406466351905 %).
constexpr double kExactMean = -0.00406466351905;
// A player natural: 2 x (24 / 312) x (96 / 311) = 192 / 4043.
constexpr double kExactNaturalRate = 192.0 / 4043.0;

constexpr int kThreads = 4;
constexpr int kChunks = 64;  // of 1,000,000 rounds each
constexpr double kMaxStandardError = 0.00015;
constexpr double kTolerance = 4.0;  // standard errors

TEST(StandardExactExpectation, GameR1WithTheChart) {
    zbfix::FixtureFolder folder("standard_exact_ev");
    // Four seeded streams whatever the machine, so the figures are the same everywhere.
    const zbfix::LongRun run = zbfix::playLongRun(folder, zbfix::kGameR1, kThreads, kChunks / kThreads, 1000);
    ASSERT_TRUE(run.everyChunkWhole) << "every chunk plays 1,000,000 rounds, each counted once";
    ASSERT_EQ(run.chunks, kChunks);
    const double naturalError = std::sqrt(kExactNaturalRate * (1 - kExactNaturalRate) / run.rounds);

    std::ostringstream report;
    report.precision(6);
    report << std::fixed << "rounds " << run.rounds << ", mean " << 100 * run.mean << " % (exact "
           << 100 * kExactMean << " %), standard error " << 100 * run.iidError << " % from the squared results, "
           << 100 * run.batchError << " % from the chunk means; variance per round " << run.variance
           << "; natural rate " << run.naturalRate << " (exact " << kExactNaturalRate << "), standard error "
           << naturalError << "; " << kThreads << " threads";
    std::cout << report.str() << std::endl;
    RecordProperty("report", report.str());

    // A plausible variance for one-unit blackjack rounds (about 1.3 bets
    // squared) shows the squared results are gathered at all.
    EXPECT_GT(run.variance, 1.1) << report.str();
    EXPECT_LT(run.variance, 1.5) << report.str();
    // The run is long enough when the error from the squared results is
    // small enough; the larger of the two errors judges the mean.
    EXPECT_LT(run.iidError, kMaxStandardError) << report.str();
    EXPECT_LE(std::fabs(run.mean - kExactMean), kTolerance * run.error()) << report.str();
    EXPECT_LE(std::fabs(run.naturalRate - kExactNaturalRate), kTolerance * naturalError) << report.str();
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
