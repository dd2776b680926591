// Seven seats playing game R1 with the chart: every round is dealt from a
// full six-deck shoe, so whatever the other seats draw, each seat's expected
// result and its chance of a natural are those of one seat alone, known
// exactly. A long run must bring every seat within a few standard errors of
// them.
// ctest: PROCESSORS 4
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

constexpr int kSeats = 7;
constexpr int kChunks = 24;         // of 1,000,000 rounds each
constexpr double kTolerance = 4.0;  // standard errors

// One chunk's figures, taken per seat so that the test can check each chunk's round count and use
// its mean as one sample of the spread.
struct ChunkResult {
    zbfix::SeatTotals seats[kSeats];
    int32_t roundsPlayed = 0;
};

// Starts one run with `seed` and plays the chunks on it one after another. The totals are read
// after each DoSimM because they cover that chunk alone: the test expects 1,000,000 rounds in
// each, not a growing sum.
std::vector<ChunkResult> playChunks(const zbfix::FixtureFolder& folder, int chunks, std::uint64_t seed) {
    auto z = folder.startRun(zbfix::kGameR1SevenSeats, seed);
    std::vector<ChunkResult> results;
    for (int i = 0; i < chunks; ++i) {
        z->DoSimM();
        ChunkResult c;
        c.roundsPlayed = z->props.Rounds;
        for (int s = 0; s < kSeats; ++s)
            c.seats[s] = zbfix::seatTotals(*z, s);
        results.push_back(c);
    }
    return results;
}

TEST(MultiExactExpectation, SevenSeatsOfGameR1EachPlayTheOneSeatGame) {
    zbfix::FixtureFolder folder("multi_exact_ev");
    const int threads = 4;
    // Sized before the threads start, so each worker assigns its own element without a lock and
    // the vector never reallocates under them.
    std::vector<std::vector<ChunkResult>> perThread(threads);
    {
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            // Spreads any remainder over the first threads: 24 chunks on 4 threads give 6 each,
            // while 26 would give 7, 7, 6, 6.
            const int chunks = kChunks / threads + (t < kChunks % threads ? 1 : 0);
            // `t` and `chunks` are captured by value, since both change or end while the worker
            // still runs. Seeds 3000 to 3003 give each thread its own run.
            workers.emplace_back([&, t, chunks] {
                perThread[static_cast<std::size_t>(t)] =
                    playChunks(folder, chunks, 3000 + static_cast<std::uint64_t>(t));
            });
        }
        // Every worker must be joined before its results are read below.
        for (auto& w : workers)
            w.join();
    }

    std::ostringstream report;
    report.precision(6);
    report << std::fixed;
    for (int s = 0; s < kSeats; ++s) {
        double rounds = 0, money = 0, squares = 0, naturals = 0;
        std::vector<double> chunkMeans;
        for (const auto& results : perThread)
            for (const auto& c : results) {
                ASSERT_EQ(c.roundsPlayed, 1'000'000);
                const auto& t = c.seats[s];
                ASSERT_EQ(t.rounds, 1'000'000) << "seat " << s + 1 << " plays every round";
                ASSERT_EQ(t.handsPlayed, 1'000'000) << "seat " << s + 1 << " holds a hand every round";
                rounds += static_cast<double>(t.rounds);
                money += static_cast<double>(t.moneyTenths);
                squares += t.squaresTenths;
                naturals += static_cast<double>(t.naturals);
                chunkMeans.push_back(static_cast<double>(t.moneyTenths) / 10.0 /
                                     static_cast<double>(t.rounds));
            }
        const double mean = money / 10.0 / rounds;
        // Money is in tenths of a unit, so its squares are in hundredths: hence 10 for the mean
        // and 100 here.
        const double variance = squares / 100.0 / rounds - mean * mean;
        // Treats rounds as independent: a variance of 1.3 over 24,000,000 rounds gives about
        // 0.00023, so four errors allow about 0.09 %.
        const double iidError = std::sqrt(variance / rounds);
        double spread = 0;
        for (double m : chunkMeans)
            spread += (m - mean) * (m - mean);
        const int n = static_cast<int>(chunkMeans.size());
        // The same error estimated from the chunk means, which also shows dependence between
        // rounds; the larger of the two is used.
        const double batchError = std::sqrt(spread / (n - 1) / n);
        const double error = std::max(iidError, batchError);
        const double naturalRate = naturals / rounds;
        const double naturalError = std::sqrt(kExactNaturalRate * (1 - kExactNaturalRate) / rounds);
        report << "seat " << s + 1 << ": mean " << 100 * mean << " % (exact " << 100 * kExactMean
               << " %), standard error " << 100 * error << " %, variance " << variance << ", naturals "
               << naturalRate << " (exact " << kExactNaturalRate << ")\n";
        // Bounds the variance because an inflated one would widen the tolerance and let a wrong
        // mean pass.
        EXPECT_GT(variance, 1.1) << report.str();
        EXPECT_LT(variance, 1.5) << report.str();
        EXPECT_LE(std::fabs(mean - kExactMean), kTolerance * error) << report.str();
        EXPECT_LE(std::fabs(naturalRate - kExactNaturalRate), kTolerance * naturalError) << report.str();
    }
    std::cout << report.str() << std::flush;
    RecordProperty("report", report.str());
}

}  // namespace
