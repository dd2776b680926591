// The several-seat batch build against the exact calculator. Game R1 at a
// table of seven seats, one round a shoe: whatever the other seats draw,
// the player's round is dealt from a full shoe, so the batch tables' mean
// for the rules as set must come within four standard errors of the
// calculator's expectation for the chart, the tables with aces resplit
// within four of its expectation with aces resplit, and their difference
// within four of the difference of the two exact figures. A player who
// always spreads to two hands records both hands each round: twice the
// figure.
// ctest: PROCESSORS 4
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <thread>
#include <vector>

#include "engine/quillam/several_seat/tests/seat_support.h"
#include "engine/quillam/tests/batch_support.h"
#include "engine/tests/fixtures/fixtures.h"
#include "tools/exact_calc/calculator.h"
#include "tools/exact_calc/strategy_cells.h"

namespace {

using batch_support::sumTables;
using batch_support::TableSums;
using seat_support::SeatGame;

constexpr double kTolerance = 4.0;  // standard errors

double exactExpectation(bool resplitAces) {
    zb::calc::Rules rules;
    rules.decks = 6;
    rules.resplitAces = resplitAces;
    zb::calc::Calculator calc(rules);
    return calc.expectation(zb::calc::tablesFor(zbfix::chartStrategy(), rules));
}

struct Estimate {
    double mean = 0, error = 0;
};

// The mean per round of the chunks' sums and its error from the spread of
// the chunks' means.
Estimate fromChunks(const std::vector<double>& values, const std::vector<double>& weights) {
    double sum = 0, total = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        total += weights[i];
    }
    const double mean = sum / total;
    double spread = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double m = values[i] / weights[i] - mean;
        spread += weights[i] * weights[i] * m * m;
    }
    const double n = static_cast<double>(values.size());
    return {mean, std::sqrt(spread * n / (n - 1)) / total};
}

// The error of the mean from the squared round results.
double iidErrorOf(const std::vector<TableSums>& chunks, double mean) {
    double wlsq = 0, occ = 0;
    for (const TableSums& s : chunks) {
        wlsq += s.wlsq;
        occ += s.occ;
    }
    return std::sqrt((wlsq / 100 / occ - mean * mean) / occ);
}

// Calls of one million rounds on each of four engine objects.
std::vector<TableSums> playChunks(const zbfix::FixtureFolder& folder, const std::string& name, int chunksPerThread) {
    constexpr int kThreads = 4;
    std::vector<std::vector<TableSums>> perThread(kThreads);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            auto z = folder.startRun(name, 4000 + static_cast<std::uint64_t>(t));
            z->props.QLMTop = 1;
            for (int c = 0; c < chunksPerThread; ++c) {
                z->DoSimM();
                perThread[static_cast<std::size_t>(t)].push_back(sumTables(*z));
            }
        });
    for (auto& w : workers) w.join();
    std::vector<TableSums> all;
    for (auto& v : perThread) all.insert(all.end(), v.begin(), v.end());
    return all;
}

TEST(SeveralSeatExactExpectation, SevenSeatsAsSetWithAcesResplitAndTheirDifference) {
    zbfix::FixtureFolder folder("seat_exact_ev");
    seat_support::writeSeatGame(folder, "Seats R1", SeatGame{7});
    const auto chunks = playChunks(folder, "Seats R1", 6);
    std::vector<double> plain, rsa, difference, rounds, roundsRsa;
    for (const TableSums& s : chunks) {
        ASSERT_EQ(s.occ, 1'000'000);
        ASSERT_EQ(s.occRsa, 1'000'000);
        plain.push_back(s.wl / 10);
        rsa.push_back(s.wlRsa / 10);
        difference.push_back((s.wlRsa - s.wl) / 10);
        rounds.push_back(s.occ);
        roundsRsa.push_back(s.occRsa);
    }
    const Estimate asSet = fromChunks(plain, rounds);
    const Estimate resplit = fromChunks(rsa, roundsRsa);
    const Estimate gain = fromChunks(difference, rounds);
    const double exactAsSet = exactExpectation(false);
    const double exactResplit = exactExpectation(true);
    EXPECT_NEAR(exactAsSet, -0.00406466351905, 1e-10);
    const double iidError = iidErrorOf(chunks, asSet.mean);
    std::cout << "seven seats: as set " << 100 * asSet.mean << " % (exact " << 100 * exactAsSet << " %, error "
              << 100 * std::max(asSet.error, iidError) << " %); aces resplit " << 100 * resplit.mean
              << " % (exact " << 100 * exactResplit << " %); difference " << 100 * gain.mean << " % (exact "
              << 100 * (exactResplit - exactAsSet) << " %, error " << 100 * gain.error << " %)" << std::endl;
    EXPECT_LE(std::fabs(asSet.mean - exactAsSet), kTolerance * std::max(asSet.error, iidError));
    EXPECT_LE(std::fabs(resplit.mean - exactResplit), kTolerance * std::max(resplit.error, iidError));
    EXPECT_LE(std::fabs(gain.mean - (exactResplit - exactAsSet)), kTolerance * gain.error);
    EXPECT_GT(gain.mean, 0) << "resplitting aces is worth something";
}

TEST(SeveralSeatExactExpectation, TwoHandsAlwaysRecordTwiceTheFigure) {
    zbfix::FixtureFolder folder("seat_exact_two_hands");
    SeatGame game{1};
    game.playerHands = 2;
    game.twoHandsMode = 1;
    seat_support::writeSeatGame(folder, "Two Hands", game);
    const auto chunks = playChunks(folder, "Two Hands", 6);
    std::vector<double> plain, rounds;
    for (const TableSums& s : chunks) {
        ASSERT_EQ(s.occ, 1'000'000);
        plain.push_back(s.wl / 10);
        rounds.push_back(s.occ);
    }
    const Estimate both = fromChunks(plain, rounds);
    const double exact = 2 * exactExpectation(false);
    const double iidError = iidErrorOf(chunks, both.mean);
    std::cout << "two hands: " << 100 * both.mean << " % (exact " << 100 * exact << " %, error "
              << 100 * std::max(both.error, iidError) << " %)" << std::endl;
    EXPECT_LE(std::fabs(both.mean - exact), kTolerance * std::max(both.error, iidError));
}

}  // namespace
