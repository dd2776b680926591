// Game R1 played with the chart against figures from an exact combinatorial
// analysis of the same game: every round is dealt from a full six-deck shoe,
// so the expected result of a round and the chance of a player natural are
// known exactly, and a long run must come within a few standard errors of
// them.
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

TEST(ExactExpectation, GameR1WithTheChart) {
    zbfix::FixtureFolder folder("exact_ev");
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

// Single rounds of game R1 worked by hand: the cards in the order dealt
// (player, dealer up, player, dealer hole, then every card drawn) and the
// round's result in tenths of the one-unit bet.
TEST(ExactExpectation, HandWorkedRoundsOfGameR1) {
    const struct {
        const char* cards;
        int resultTenths;
        int naturals;
        const char* what;
    } cases[] = {
        {"1,9,10,7", 15, 1, "a natural against 16 is paid 3 to 2"},
        {"10,10,1,10", 15, 1, "a natural against a ten without an ace under it"},
        {"10,1,1,10", 0, 1, "a natural against the dealer's natural pushes"},
        {"10,10,6,1", -10, 0, "the peek under a ten finds the natural"},
        {"10,10,7,7", 0, 0, "17 against 17 pushes"},
        {"10,10,6,7,5", 10, 0, "16 against a ten hits, draws to 21 and beats 17"},
        {"10,7,6,10,10", -10, 0, "16 against a 7 hits and busts"},
        {"10,1,8,6", 10, 0, "the dealer stands on soft 17"},
        {"5,6,6,10,10,10", 20, 0, "11 against a 6 doubles and wins two bets"},
        {"1,4,7,10,2,5", 20, 0, "A,7 against a 4 doubles to 20 and beats 19"},
        {"8,6,8,10,10,10,10", 20, 0, "8,8 split against a 6: two 18s against a busted dealer"},
        {"1,5,1,10,1,9,10", 20, 0, "split aces take one card each; A,A counts 12 and is not split again"},
        {"1,5,1,10,10,10,5", 20, 0, "a split ace and a ten is 21, not a natural"},
        {"9,7,9,10", 10, 0, "9,9 against a 7 is not split: 18 stands and beats 17"},
    };
    zbfix::FixtureFolder folder("hand_worked");
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "Debug " + std::to_string(++n);
        folder.writeSetup(name, zbfix::withDebugCards(zbfix::gameR1(), c.cards));
        auto z = folder.startRun(name, 7);
        z->DoSimM();
        EXPECT_EQ(z->props.Rounds, 1) << c.what;
        const zbfix::SeatTotals t = zbfix::seatTotals(*z, 0);
        EXPECT_EQ(t.rounds, 1) << c.what;
        EXPECT_EQ(t.moneyTenths, c.resultTenths) << c.cards << ": " << c.what;
        EXPECT_EQ(t.naturals, c.naturals) << c.cards << ": " << c.what;
    }
}

// A shoe of tens only: every round is T,T against T,T and pushes.
TEST(ExactExpectation, TensOnlyShoePushesEveryRound) {
    zbfix::FixtureFolder folder("tens_only");
    auto z = folder.startRun(zbfix::kTensOnly, 8);
    z->DoSimM();
    ASSERT_EQ(z->props.Rounds, 1'000'000);
    const zbfix::SeatTotals t = zbfix::seatTotals(*z, 0);
    EXPECT_EQ(t.rounds, 1'000'000);
    EXPECT_EQ(t.moneyTenths, 0);
    EXPECT_EQ(t.squaresTenths, 0.0);
    EXPECT_EQ(t.naturals, 0);
    // Every round is counted at a true count of 0.
    EXPECT_EQ(z->zxsttccntRounds(40), 1'000'000);
}

}  // namespace
