// The one-player batch build against the exact calculator. Game R1 played
// one round a shoe (every round from a full shoe): the batch tables' mean
// for the rules as set must come within four standard errors of the
// calculator's expectation for the chart, the tables with aces resplit
// within four of its expectation with aces resplit, and their difference,
// which only the replayed rounds make, within four of the difference of the
// two exact figures (its error is small: a sharp test of the replay). On
// one deck dealt for several rounds, each shoe's first round (depth index
// 30) is dealt from a full deck, so those cells meet the one-deck figure.
// ctest: PROCESSORS 4
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <thread>
#include <vector>

#include "engine/quillam/tests/batch_support.h"
#include "engine/tests/fixtures/fixtures.h"
#include "tools/exact_calc/calculator.h"
#include "tools/exact_calc/strategy_cells.h"

namespace {

using batch_support::GameOptions;
using batch_support::sumTables;
using batch_support::TableSums;

constexpr double kTolerance = 4.0;  // standard errors

// The chart's exact expectation (bets per round) for game R1's rules.
double exactExpectation(int decks, bool resplitAces) {
    zb::calc::Rules rules;
    rules.decks = decks;
    rules.resplitAces = resplitAces;
    zb::calc::Calculator calc(rules);
    return calc.expectation(zb::calc::tablesFor(zbfix::chartStrategy(), rules));
}

// A figure and its error from the chunks' means.
struct Estimate {
    double mean = 0, error = 0;
};

Estimate fromChunks(const std::vector<double>& values, const std::vector<double>& weights) {
    double sum = 0, total = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        total += weights[i];
    }
    const double mean = sum / total;
    // The spread of the chunk means about the overall mean, weighted by rounds.
    double spread = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double m = values[i] / weights[i] - mean;
        spread += weights[i] * weights[i] * m * m;
    }
    const double n = static_cast<double>(values.size());
    return {mean, std::sqrt(spread * n / (n - 1)) / total};
}

// Plays `chunks` calls of one million rounds on each of four engine objects.
std::vector<TableSums> playChunks(const zbfix::FixtureFolder& folder, const std::string& name, int chunksPerThread) {
    constexpr int kThreads = 4;
    std::vector<std::vector<TableSums>> perThread(kThreads);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            auto z = folder.startRun(name, 2000 + static_cast<std::uint64_t>(t));
            z->props.QLMTop = 1;
            for (int c = 0; c < chunksPerThread; ++c) {
                z->DoSim();
                perThread[static_cast<std::size_t>(t)].push_back(sumTables(*z));
            }
        });
    for (auto& w : workers) w.join();
    std::vector<TableSums> all;
    for (auto& v : perThread) all.insert(all.end(), v.begin(), v.end());
    return all;
}

TEST(BatchExactExpectation, GameR1AsSetWithAcesResplitAndTheirDifference) {
    zbfix::FixtureFolder folder("batch_exact_ev");
    batch_support::writeBatchGame(folder, "Batch R1", GameOptions{});
    const auto chunks = playChunks(folder, "Batch R1", 12);

    std::vector<double> plain, rsa, difference, rounds, roundsRsa;
    double wlsq = 0, occ = 0;
    for (const TableSums& s : chunks) {
        ASSERT_EQ(s.occ, 1'000'000);
        ASSERT_EQ(s.occRsa, 1'000'000);
        plain.push_back(s.wl / 10);
        rsa.push_back(s.wlRsa / 10);
        difference.push_back((s.wlRsa - s.wl) / 10);
        rounds.push_back(s.occ);
        roundsRsa.push_back(s.occRsa);
        wlsq += s.wlsq;
        occ += s.occ;
    }
    const Estimate asSet = fromChunks(plain, rounds);
    const Estimate resplit = fromChunks(rsa, roundsRsa);
    const Estimate gain = fromChunks(difference, rounds);
    const double exactAsSet = exactExpectation(6, false);
    const double exactResplit = exactExpectation(6, true);
    // The calculator agrees with the figure the other builds are held to.
    EXPECT_NEAR(exactAsSet, -0.00406466351905, 1e-10);
    // The error of the mean from the squared results, beside the chunks'.
    const double variance = wlsq / 100 / occ - asSet.mean * asSet.mean;
    const double iidError = std::sqrt(variance / occ);
    std::cout << "batch R1: as set " << 100 * asSet.mean << " % (exact " << 100 * exactAsSet << " %, error "
              << 100 * std::max(asSet.error, iidError) << " %); aces resplit " << 100 * resplit.mean << " % (exact "
              << 100 * exactResplit << " %, error " << 100 * resplit.error << " %); difference "
              << 100 * gain.mean << " % (exact " << 100 * (exactResplit - exactAsSet) << " %, error "
              << 100 * gain.error << " %)" << std::endl;
    EXPECT_LE(std::fabs(asSet.mean - exactAsSet), kTolerance * std::max(asSet.error, iidError));
    EXPECT_LE(std::fabs(resplit.mean - exactResplit), kTolerance * std::max(resplit.error, iidError));
    EXPECT_LE(std::fabs(gain.mean - (exactResplit - exactAsSet)), kTolerance * gain.error);
    EXPECT_GT(gain.mean, 0) << "resplitting aces is worth something";
}

TEST(BatchExactExpectation, OneDeckFirstRoundsOfEachShoe) {
    zbfix::FixtureFolder folder("batch_exact_one_deck");
    batch_support::writeBatchGame(folder, "Batch One Deck", GameOptions{1, 1000, false, true});
    const auto chunks = playChunks(folder, "Batch One Deck", 12);
    std::vector<double> firstRounds, weights;
    for (const TableSums& s : chunks) {
        ASSERT_EQ(s.occCards, s.occRounds);
        firstRounds.push_back(s.wlRounds0 / 10);
        weights.push_back(s.occRounds0);
    }
    const Estimate first = fromChunks(firstRounds, weights);
    const double exact = exactExpectation(1, false);
    std::cout << "batch one deck, first rounds: " << 100 * first.mean << " % (exact " << 100 * exact
              << " %, error " << 100 * first.error << " %)" << std::endl;
    EXPECT_LE(std::fabs(first.mean - exact), kTolerance * first.error);
}

}  // namespace
