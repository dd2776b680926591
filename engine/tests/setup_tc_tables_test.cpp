// True-count tables: decks remaining by estimation level and rounding, the
// table entries for each rounding mode and count kind, and the insurance
// table. Every expected value is worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/class/zbg.h"

namespace {

using zbg::ZbG;

// A six-deck shoe of 312 cards, seat 0 played by player 0, exact decks.
class TcTables : public ::testing::Test {
protected:
    void SetUp() override {
        z = std::make_unique<ZbG>();
        z->setup.ShoeSize = 312;
        z->props.Decks = 6;
        z->setup.LoadSeat = 0;
        z->setup.SeatPlayer[0] = 0;
        setLevels(3, 3, 3);
        z->setup.SeatSetup.SeatDepthRange1[0] = 1000;
        z->setup.SeatSetup.SeatDepthRange2[0] = 1000;
        z->setup.CountKind = 1;
        z->setup.DeckRounding = 0;
    }
    void setLevels(int16_t a, int16_t b, int16_t c) {
        z->setup.SeatSetup.SeatDepthResolution1[0] = a;
        z->setup.SeatSetup.SeatDepthResolution2[0] = b;
        z->setup.SeatSetup.SeatDepthResolution3[0] = c;
    }
    double decks(int32_t c) { return z->decks_left(c); }
    void build(int32_t slot = 0, int32_t player = 0) { z->TCTable(slot, player); }
    void buildIns(int32_t slot = 0, int32_t player = 0) { z->TCTableIns(slot, player); }
    // Stored entry at running count rc (not the index) and card index c.
    int entry(int rc, int c, int slot = 0) { return z->setup.TrueCountTable[slot][rc + 70 - zbg::kTcRunningLow][c]; }

    std::unique_ptr<ZbG> z;
};

TEST_F(TcTables, DecksLeftByLevelAndRounding) {
    // c = 155: 158 cards remain, D = 158 / 52 = 3.0385.
    const struct {
        int16_t level;
        int32_t rounding;
        double expected;
    } cases[] = {
        {0, 0, 3.0},  {0, 1, 4.0},  {0, 2, 3.0},   // whole decks
        {1, 0, 3.0},  {1, 1, 3.5},  {1, 2, 3.5},   // half decks
        {2, 0, 3.0},  {2, 1, 3.25}, {2, 2, 3.25},  // quarter decks
        {3, 0, 158.0 / 52.0}, {3, 2, 158.0 / 52.0},
        {4, 0, 0.1},  {1, 7, 0.1},                 // unknown level or rounding: the floor
    };
    for (const auto& c : cases) {
        setLevels(c.level, c.level, c.level);
        z->setup.DeckRounding = c.rounding;
        EXPECT_DOUBLE_EQ(decks(155), c.expected) << "level " << c.level << " rounding " << c.rounding;
    }
}

TEST_F(TcTables, HalfDeckCountUsesHalfDecksForWholeDeckLevel) {
    setLevels(0, 0, 0);
    z->setup.DeckRounding = 1;
    z->setup.CountKind = 0;
    EXPECT_DOUBLE_EQ(decks(155), 3.5);
    z->setup.CountKind = 1;
    EXPECT_DOUBLE_EQ(decks(155), 4.0);
}

TEST_F(TcTables, DecksLeftFloorCsmAndNegativeLevels) {
    EXPECT_DOUBLE_EQ(decks(311), 0.1);  // 2 cards remain: 0.038 decks
    z->setup.CsmOn = -1;
    EXPECT_DOUBLE_EQ(decks(155), 6.0);
    z->setup.CsmOn = 0;
    setLevels(-2, -2, -2);
    z->setup.DeckRounding = 1;
    EXPECT_DOUBLE_EQ(decks(155), 4.0);  // counted as whole decks
    EXPECT_EQ(z->setup.SeatSetup.SeatDepthResolution1[0], 0);
}

TEST_F(TcTables, DepthThresholdsPickTheLevel) {
    setLevels(0, 1, 3);
    z->setup.SeatSetup.SeatDepthRange1[0] = 100;
    z->setup.SeatSetup.SeatDepthRange2[0] = 200;
    z->setup.DeckRounding = 1;
    // c = 50: 263 cards, 5.06 decks; whole decks rounded up: 6.
    EXPECT_DOUBLE_EQ(decks(50), 6.0);
    // c = 150: 163 cards, 3.13 decks; halves up: 3.5.
    EXPECT_DOUBLE_EQ(decks(150), 3.5);
    // c = 250: 63 cards, exact.
    EXPECT_DOUBLE_EQ(decks(250), 63.0 / 52.0);
}

TEST_F(TcTables, TrackingWindowReplacesTheCardsRemaining) {
    z->setup.TrackStart = 10;
    z->setup.TrackEnd = 20;
    z->setup.TrackCards = 100;
    EXPECT_DOUBLE_EQ(decks(14), 87.0 / 52.0);  // card 15 inside the window
    EXPECT_DOUBLE_EQ(decks(20), 293.0 / 52.0);  // card 21 outside it
}

TEST_F(TcTables, RoundingModesOfTheTrueCount) {
    // c = 209: 104 cards remain, exactly 2 decks; running count +-5 gives +-2.5.
    const struct {
        int32_t mode;
        int plus, minus;
    } cases[] = {{0, 3, -2}, {1, 2, -2}, {3, 2, -2}, {2, 2, -3}};
    for (const auto& c : cases) {
        z->props.namtcd = c.mode;
        build();
        EXPECT_EQ(entry(5, 209), 40 + c.plus) << "mode " << c.mode;
        EXPECT_EQ(entry(-5, 209), 40 + c.minus) << "mode " << c.mode;
    }
}

TEST_F(TcTables, EntriesAreClampedAndTheTailRepeatsTheTop) {
    z->props.namtcd = 3;
    build();
    EXPECT_EQ(entry(120, 209), 80);   // 60 clamped
    EXPECT_EQ(entry(-120, 209), 0);   // -60 clamped
    EXPECT_EQ(entry(0, 209), 40);
    for (int c = 0; c <= 51; ++c) EXPECT_EQ(entry(13, 312 + c), entry(13, c)) << c;
    // At the top: 313 cards, 6.02 decks; 13 / 6.02 = 2.16.
    EXPECT_EQ(entry(13, 0), 42);
}

TEST_F(TcTables, CountKindsDivideByTheirUnits) {
    z->props.namtcd = 3;
    // Half decks: 10 / (2 x 2) = 2.5, to even 2.
    z->setup.CountKind = 0;
    build();
    EXPECT_EQ(entry(10, 209), 42);
    // Quarter decks: 16 / (4 x 2) = 2.
    z->setup.CountKind = 3;
    build();
    EXPECT_EQ(entry(16, 209), 42);
    // Unbalanced: point values -10 for aces and tens, +10 for 2..7, 0 for 8
    // and 9 give the pivot round(4 x (50 - 40) / 10) = 4 per deck; with 4 of
    // the 6 decks dealt: (rc - 16) / 2.
    z->setup.CountKind = 4;
    z->setup.PointValues[1] = -10;
    for (int v = 2; v <= 7; ++v) z->setup.PointValues[v] = 10;
    z->setup.PointValues[8] = z->setup.PointValues[9] = 0;
    z->setup.PointValues[10] = -10;
    build();
    EXPECT_EQ(entry(20, 209), 42);
    EXPECT_EQ(entry(16, 209), 40);
    EXPECT_EQ(entry(0, 209), 32);
}

TEST_F(TcTables, HalfPointsWithWholeTrueCountsDoubleTheDivisor) {
    z->props.namtcd = 3;
    z->setup.SeatSetup.SeatHalfPointsChar[0] = 'Y';
    z->setup.SeatSetup.SeatHalfTcChar[0] = 'N';
    build();
    EXPECT_EQ(entry(10, 209), 42);  // 10 / (2 x 2) = 2.5 -> 2
    z->setup.SeatSetup.SeatHalfTcChar[0] = 'Y';
    build();
    EXPECT_EQ(entry(10, 209), 45);  // 10 / 2
}

TEST_F(TcTables, RunningCountTables) {
    z->setup.RunningCountOnly[0] = -1;
    build();
    // The stored running count itself, clamped to 0..80.
    EXPECT_EQ(z->setup.TrueCountTable[0][-10 - zbg::kTcRunningLow][100], 0);
    EXPECT_EQ(z->setup.TrueCountTable[0][50 - zbg::kTcRunningLow][100], 50);
    EXPECT_EQ(z->setup.TrueCountTable[0][100 - zbg::kTcRunningLow][100], 80);
    // With per-card values in use the ordinary table applies.
    z->setup.PerCardValuesActive[0] = -1;
    z->props.namtcd = 3;
    build();
    EXPECT_EQ(entry(10, 209), 45);
    // Half steps: Int(rc / 2) + 40.
    z->setup.RunningCountOnly[0] = 0;
    z->setup.RcTableHalf[0] = -1;
    build();
    EXPECT_EQ(entry(-3, 100), 38);
    EXPECT_EQ(entry(3, 100), 41);
    EXPECT_EQ(entry(-4, 100), 38);
}

TEST_F(TcTables, CustomTableRowsByDecksRemaining) {
    z->props.namtcd = 3;
    auto& sim = z->setup.SimSetup;
    sim.SeatCustomTcOn[0] = -1;
    sim.CustomTcRows[0] = 2;
    sim.CustomTcEstimate[0] = 1;
    sim.CustomTcDepth[0][0] = 6;
    sim.CustomTcDivisor[0][0] = 12;
    sim.CustomTcDepth[0][1] = 3;
    sim.CustomTcDivisor[0][1] = 6;
    build();
    // Row 1 covers 156..312 cards remaining (card indexes 0..156), row 2
    // 1..155 (card indexes 157..311).
    EXPECT_EQ(entry(24, 0), 42);
    EXPECT_EQ(entry(24, 156), 42);
    EXPECT_EQ(entry(24, 157), 44);
    EXPECT_EQ(entry(24, 311), 44);
    // Any other estimate multiplies.
    sim.CustomTcEstimate[0] = 0;
    sim.CustomTcDivisor[0][1] = 0.5f;
    build();
    EXPECT_EQ(entry(10, 200), 45);
}

TEST_F(TcTables, CustomTableShallowerThanTheShoeLeavesNothingStale) {
    z->props.namtcd = 3;
    z->setup.ShoeSize = 416;
    z->props.Decks = 8;
    std::memset(z->setup.TrueCountTable[0], 77, sizeof(z->setup.TrueCountTable[0]));
    auto& sim = z->setup.SimSetup;
    sim.SeatCustomTcOn[0] = -1;
    sim.CustomTcRows[0] = 1;
    sim.CustomTcEstimate[0] = 1;
    sim.CustomTcDepth[0][0] = 6;
    sim.CustomTcDivisor[0][0] = 12;
    build();
    // 416 cards remain at card index 0, more than the row's 312: the first
    // row still applies.
    EXPECT_EQ(entry(24, 0), 42);
    EXPECT_EQ(entry(24, 103), 42);
    EXPECT_EQ(entry(24, 416 + 3), 42);
}

TEST_F(TcTables, CustomTableWithoutRowsUsesTheOrdinaryTable) {
    z->props.namtcd = 3;
    z->setup.SimSetup.SeatCustomTcOn[0] = -1;
    z->setup.SimSetup.CustomTcRows[0] = 0;
    build();
    EXPECT_EQ(entry(10, 209), 45);
}

TEST_F(TcTables, CustomTableWithAZeroDivisorIsRejected) {
    auto& sim = z->setup.SimSetup;
    sim.SeatCustomTcOn[0] = -1;
    sim.CustomTcRows[0] = 1;
    sim.CustomTcEstimate[0] = 1;
    sim.CustomTcDepth[0][0] = 6;
    sim.CustomTcDivisor[0][0] = 0;
    EXPECT_THROW(build(), zb::EngineError);
}

TEST_F(TcTables, SlotAndPlayerOutsideTheTableAreRejected) {
    EXPECT_THROW(build(7, 0), zb::EngineError);
    EXPECT_THROW(build(0, -1), zb::EngineError);
    EXPECT_THROW(buildIns(-1, 0), zb::EngineError);
}

TEST_F(TcTables, InsuranceTableUsesExactDecks) {
    setLevels(0, 0, 0);  // ignored: the insurance table counts exact decks
    z->setup.DeckRounding = 1;
    z->props.namtcd = 3;
    buildIns();
    EXPECT_EQ(z->setup.InsuranceTcTable[0][9][209], 4);   // 9 / 2 = 4.5 -> 4
    EXPECT_EQ(z->setup.InsuranceTcTable[0][640][311], 160);  // clamped
    EXPECT_EQ(z->setup.ExactDecks, 0);
    z->props.namtcd = 0;
    buildIns();
    EXPECT_EQ(z->setup.InsuranceTcTable[0][9][209], 5);
    // Unbalanced: i / (4 x D), plus 40.
    z->setup.CountKind = 4;
    z->props.namtcd = 3;
    buildIns();
    EXPECT_EQ(z->setup.InsuranceTcTable[0][40][209], 45);
}

}  // namespace
