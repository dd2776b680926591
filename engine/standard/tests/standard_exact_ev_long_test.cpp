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
constexpr int kChunksPerThread = 16;  // of 1,000,000 rounds each
constexpr int kChunks = kThreads * kChunksPerThread;
constexpr double kMaxStandardError = 0.00015;
constexpr double kTolerance = 4.0;  // standard errors

struct ChunkResult {
    zbfix::SeatTotals totals;
    int32_t roundsPlayed = 0;
};

// Plays `chunks` chunks of game R1 on an engine object of its own.
std::vector<ChunkResult> playChunks(const zbfix::FixtureFolder& folder, int chunks, std::uint64_t seed) {
    auto z = folder.startRun(zbfix::kGameR1, seed);
    std::vector<ChunkResult> results;
    for (int i = 0; i < chunks; ++i) {
        z->DoSim();
        results.push_back({zbfix::seatTotals(*z, 0), z->props.Rounds});
    }
    return results;
}

TEST(StandardExactExpectation, GameR1WithTheChart) {
    zbfix::FixtureFolder folder("standard_exact_ev");
    std::vector<std::vector<ChunkResult>> perThread(kThreads);
    {
        std::vector<std::thread> workers;
        for (int t = 0; t < kThreads; ++t)
            workers.emplace_back([&, t] {
                perThread[static_cast<std::size_t>(t)] =
                    playChunks(folder, kChunksPerThread, 1000 + static_cast<std::uint64_t>(t));
            });
        for (auto& w : workers)
            w.join();
    }

    // Totals from the statistics tables, and each chunk's mean for a
    // batch-means error that also covers any dependence between rounds.
    double rounds = 0, moneyTenths = 0, squaresTenths = 0, naturals = 0;
    std::vector<double> chunkMeans;
    for (const auto& results : perThread)
        for (const auto& c : results) {
            ASSERT_EQ(c.roundsPlayed, 1'000'000);
            ASSERT_EQ(c.totals.rounds, 1'000'000) << "every round is counted once";
            rounds += static_cast<double>(c.totals.rounds);
            moneyTenths += static_cast<double>(c.totals.moneyTenths);
            squaresTenths += c.totals.squaresTenths;
            naturals += static_cast<double>(c.totals.naturals);
            chunkMeans.push_back(static_cast<double>(c.totals.moneyTenths) / 10.0 /
                                 static_cast<double>(c.totals.rounds));
        }
    ASSERT_EQ(chunkMeans.size(), static_cast<std::size_t>(kChunks));

    const double mean = moneyTenths / 10.0 / rounds;
    const double meanSquare = squaresTenths / 100.0 / rounds;  // a flat one-unit bet: results in bets
    const double variance = meanSquare - mean * mean;
    const double iidError = std::sqrt(variance / rounds);
    double spread = 0;
    for (double m : chunkMeans)
        spread += (m - mean) * (m - mean);
    const double batchError = std::sqrt(spread / (kChunks - 1) / kChunks);
    const double error = std::max(iidError, batchError);

    const double naturalRate = naturals / rounds;
    const double naturalError = std::sqrt(kExactNaturalRate * (1 - kExactNaturalRate) / rounds);

    std::ostringstream report;
    report.precision(6);
    report << std::fixed << "Standard build: rounds " << rounds << ", mean " << 100 * mean << " % (exact "
           << 100 * kExactMean << " %), standard error " << 100 * iidError << " % from the squared results, "
           << 100 * batchError << " % from the chunk means; variance per round " << variance
           << "; natural rate " << naturalRate << " (exact " << kExactNaturalRate << "), standard error "
           << naturalError << "; " << kThreads << " threads";
    std::cout << report.str() << std::endl;
    RecordProperty("report", report.str());

    // A plausible variance for one-unit blackjack rounds (about 1.3 bets
    // squared) shows the squared results are gathered at all.
    EXPECT_GT(variance, 1.1) << report.str();
    EXPECT_LT(variance, 1.5) << report.str();
    EXPECT_LT(iidError, kMaxStandardError) << report.str();
    EXPECT_LE(std::fabs(mean - kExactMean), kTolerance * error) << report.str();
    EXPECT_LE(std::fabs(naturalRate - kExactNaturalRate), kTolerance * naturalError) << report.str();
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
