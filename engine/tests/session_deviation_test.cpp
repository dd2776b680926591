// Booking session values (DoSD) and closing a chunk (DoCalcSDs): sums,
// running means and squared deviations worked out by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/class/zbg.h"

namespace {

class SessionDeviation : public ::testing::Test {
protected:
    void SetUp() override {
        z = std::make_unique<zbg::ZbG>();
        z->setup.SimSetup.SessionDataOn = -1;
        z->setup.SeatCount = 2;
    }
    void sd(int32_t player, int32_t kind, int32_t value) {
        EXPECT_EQ(z->DoSD(player, kind, value), 0);
    }
    int32_t sum(int player, int kind) const { return z->stats.zSessMean_[player * 8 + kind]; }
    double dev(int player, int kind) const { return z->stats.zSessSD_[player * 8 + kind]; }

    // Chunk 1 of player 1: one session ended at the target after 12 rounds
    // (+1,000 tenths won) and one bankrupt after 30 rounds (5,000 lost).
    void firstChunk() {
        z->play.ChunkCount = 1;
        sd(1, 6, 12);
        sd(1, 0, -1000);
        ++z->stats.zSessTarget_[1];
        ++z->stats.zSessNum_[1];
        sd(1, 7, 30);
        sd(1, 1, 5000);
        ++z->stats.zSessBankrupt_[1];
        ++z->stats.zSessNum_[1];
    }

    std::unique_ptr<zbg::ZbG> z;
};

TEST_F(SessionDeviation, EachKindAddsToItsCellAndItsGroupCells) {
    z->play.ChunkCount = 1;
    sd(0, 0, -70);  // won: cells 0 and 2
    sd(0, 1, 40);   // lost: cells 1 and 2
    sd(0, 3, 9);    // rounds won at the limit: 3 and 5
    sd(0, 4, 11);   // rounds lost at the limit: 4 and 5
    sd(0, 6, 5);    // rounds to the target: 6, 5 and 3
    sd(0, 7, 8);    // rounds to bankruptcy: 7, 5 and 4
    const int32_t expected[8] = {-70, 40, -30, 9 + 5, 11 + 8, 9 + 11 + 5 + 8, 5, 8};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(sum(0, k), expected[k]) << "kind " << k;
        EXPECT_EQ(dev(0, k), 0.0) << "no deviations in the first chunk";
        EXPECT_EQ(sum(1, k), 0) << "another player's cells";
    }
}

TEST_F(SessionDeviation, FirstChunkSeedsTheMeansAndItsSessionsCount) {
    firstChunk();
    z->DoCalcSDs();
    // Counts: target 1, bankrupt 1.
    const int64_t counts[8] = {1, 1, 2, 1, 1, 2, 1, 1};
    // Totals: -1000, 5000, 4000, 12, 30, 42, 12, 30.
    const int64_t totals[8] = {-1000, 5000, 4000, 12, 30, 42, 12, 30};
    const int32_t means[8] = {-1000, 5000, 2000, 12, 30, 21, 12, 30};
    // Squared deviations from those means: cell 2 holds -1000 and 5000
    // (mean 2000), cell 5 holds 12 and 30 (mean 21); every other cell one
    // value, which is its own mean.
    const double squares[8] = {0, 0, 3000.0 * 3000 * 2, 0, 0, 9.0 * 9 * 2, 0, 0};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(z->sessions.SessionCounts[8 + k], counts[k]) << "kind " << k;
        EXPECT_EQ(z->sessions.SessionTotals[8 + k], totals[k]) << "kind " << k;
        EXPECT_EQ(z->sessions.SessionMeans[8 + k], means[k]) << "kind " << k;
        EXPECT_EQ(z->zSessMean(8 + k), totals[k]) << "the first chunk's sums stay for the caller";
        EXPECT_DOUBLE_EQ(z->zSessSD(8 + k), squares[k]) << "kind " << k;
    }
    EXPECT_EQ(z->zSessBankrupt(1), 1);
    EXPECT_EQ(z->zSessTarget(1), 1);
    EXPECT_EQ(z->zSessNum(1), 2);
    EXPECT_EQ(z->props.SessFull, 0);
}

TEST_F(SessionDeviation, LaterChunksAddSquaredDeviationsFromTheRunningMeans) {
    firstChunk();
    z->DoCalcSDs();
    // A new chunk starts from cleared tables.
    z->stats.clearStatistics();
    // Chunk 2: one target session of 20 rounds, 600 tenths won.
    z->play.ChunkCount = 2;
    sd(1, 6, 20);
    sd(1, 0, -600);
    ++z->stats.zSessTarget_[1];
    ++z->stats.zSessNum_[1];
    EXPECT_DOUBLE_EQ(dev(1, 6), 64.0);          // (20 - 12)^2
    EXPECT_DOUBLE_EQ(dev(1, 5), 1.0);           // (20 - 21)^2
    EXPECT_DOUBLE_EQ(dev(1, 3), 64.0);          // (20 - 12)^2
    EXPECT_DOUBLE_EQ(dev(1, 0), 160000.0);      // (-600 + 1000)^2
    EXPECT_DOUBLE_EQ(dev(1, 2), 6760000.0);     // (-600 - 2000)^2
    EXPECT_DOUBLE_EQ(dev(1, 1), 0.0);
    EXPECT_DOUBLE_EQ(dev(1, 7), 0.0);

    z->DoCalcSDs();
    // The chunk's counters stay for the caller from the second chunk on.
    EXPECT_EQ(z->zSessTarget(1), 1);
    EXPECT_EQ(z->zSessNum(1), 1);
    EXPECT_EQ(z->zSessMean(8 + 6), 20);
    // Running figures: kind 0 -1600 / 2, kind 2 3400 / 3 = 1133.3,
    // kind 3 32 / 2, kind 5 62 / 3 = 20.7, kind 6 32 / 2.
    EXPECT_EQ(z->sessions.SessionMeans[8 + 0], -800);
    EXPECT_EQ(z->sessions.SessionMeans[8 + 2], 1133);
    EXPECT_EQ(z->sessions.SessionMeans[8 + 3], 16);
    EXPECT_EQ(z->sessions.SessionMeans[8 + 5], 21);
    EXPECT_EQ(z->sessions.SessionMeans[8 + 6], 16);
    EXPECT_EQ(z->sessions.SessionMeans[8 + 1], 5000);
    EXPECT_EQ(z->sessions.SessionCounts[8 + 2], 3);
}

TEST_F(SessionDeviation, CountsOfRoundKindsIncludeTargetAndBankruptSessions) {
    // Sums of kinds 3, 4 and 5 take the rounds of target and bankrupt
    // sessions; their means must be over the same sessions.
    z->play.ChunkCount = 1;
    sd(0, 3, 100);  // won at the limit after 100 rounds
    ++z->stats.zSessWon_[0];
    sd(0, 6, 20);   // target after 20 rounds
    ++z->stats.zSessTarget_[0];
    sd(0, 4, 100);  // lost at the limit
    ++z->stats.zSessLost_[0];
    sd(0, 7, 40);   // bankrupt after 40 rounds
    ++z->stats.zSessBankrupt_[0];
    z->DoCalcSDs();
    EXPECT_EQ(z->sessions.SessionMeans[3], 60);   // (100 + 20) / 2
    EXPECT_EQ(z->sessions.SessionMeans[4], 70);   // (100 + 40) / 2
    EXPECT_EQ(z->sessions.SessionMeans[5], 65);   // 260 / 4
    EXPECT_EQ(z->sessions.SessionCounts[5], 4);
}

TEST_F(SessionDeviation, MeansRoundHalvesToEven) {
    struct Case {
        int32_t a, b;
        int32_t mean;
    };
    const Case cases[] = {{2, 3, 2}, {3, 4, 4}, {-2, -3, -2}, {-3, -4, -4}, {1, 1, 1}};
    for (const auto& c : cases) {
        SetUp();
        z->play.ChunkCount = 1;
        sd(0, 7, c.a);
        sd(0, 7, c.b);
        z->stats.zSessBankrupt_[0] = 2;
        z->DoCalcSDs();
        EXPECT_EQ(z->sessions.SessionMeans[7], c.mean) << c.a << " and " << c.b;
        // The deviations are taken from the rounded mean.
        const double da = c.a - c.mean, db = c.b - c.mean;
        EXPECT_DOUBLE_EQ(z->zSessSD(7), da * da + db * db) << c.a << " and " << c.b;
    }
}

TEST_F(SessionDeviation, ARunningTotalBeyondOneBillionStopsBooking) {
    for (int32_t sign : {1, -1}) {
        SetUp();
        z->play.ChunkCount = 1;
        sd(0, 1, sign * 600000000);
        sd(0, 1, sign * 600000000);
        z->stats.zSessBankrupt_[0] = 2;
        z->DoCalcSDs();
        EXPECT_EQ(z->props.SessFull, -1) << "sign " << sign;
        // Nothing is booked any more, and chunks are no longer closed.
        z->play.ChunkCount = 2;
        sd(0, 7, 5);
        EXPECT_EQ(sum(0, 7), 0);
        EXPECT_EQ(dev(0, 7), 0.0);
        const int64_t before = z->sessions.SessionCounts[7];
        z->stats.zSessBankrupt_[0] = 1;
        z->DoCalcSDs();
        EXPECT_EQ(z->sessions.SessionCounts[7], before);
    }
}

TEST_F(SessionDeviation, ChunkSumsSaturateInsteadOfWrapping) {
    z->play.ChunkCount = 1;
    sd(0, 1, 2000000000);
    sd(0, 1, 2000000000);
    EXPECT_EQ(sum(0, 1), 2147483647);
}

TEST_F(SessionDeviation, NothingWithoutSessionData) {
    z->setup.SimSetup.SessionDataOn = 0;
    firstChunk();
    z->DoCalcSDs();
    EXPECT_EQ(z->sessions.SessionCounts[8], 0);
    EXPECT_EQ(z->zSessTarget(1), 1) << "counters are not cleared either";
}

TEST_F(SessionDeviation, OutOfRangePlayerOrKindBooksNothing) {
    z->play.ChunkCount = 1;
    sd(7, 0, 5);
    sd(-1, 0, 5);
    sd(0, 8, 5);
    sd(0, -1, 5);
    for (int i = 0; i < 56; ++i) EXPECT_EQ(z->zSessMean(i), 0);
}

TEST_F(SessionDeviation, TheFirstChunkOfARunForgetsAnEarlierRun) {
    firstChunk();
    z->DoCalcSDs();
    z->stats.clearStatistics();
    z->play.ChunkCount = 2;
    sd(1, 7, 50);
    ++z->stats.zSessBankrupt_[1];
    z->DoCalcSDs();
    // A new run: chunk 1 again, from cleared chunk tables.
    z->stats.clearStatistics();
    z->play.ChunkCount = 1;
    sd(1, 7, 8);
    z->stats.zSessBankrupt_[1] = 1;
    z->DoCalcSDs();
    EXPECT_EQ(z->sessions.SessionCounts[8 + 7], 1);
    EXPECT_EQ(z->sessions.SessionMeans[8 + 7], 8);
    EXPECT_EQ(z->sessions.SessionMeans[8 + 6], 0);
    EXPECT_EQ(z->zSessSD(8 + 7), 0.0) << "one value is its own mean";
}

}  // namespace
