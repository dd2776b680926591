// The Standard build's true-count tables: the decks a player at the table
// estimates from the undealt cards, the four table methods (running count,
// half running count, custom rows, true count with the unbalanced pivot),
// the roundings, the wrap beyond the shoe and the insurance table.
#include <gtest/gtest.h>

#include <memory>

#include "engine/class/zbg.h"

namespace {

using zbg::ZbG;

class TcTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        g = std::make_unique<ZbG>();
        g->seedForTest(7);
        g->Init();
        shoe(312, 6);
        g->setup.LoadSeat = 0;
        g->setup.SeatPlayer[0] = 0;
        g->setup.CountKind = 1;
        g->setup.SeatSetup.SeatHalfPointsChar[0] = 'N';
        g->setup.SeatSetup.SeatHalfTcChar[0] = 'N';
        resolution(0);
        g->props.namtcd = 2;  // floor
    }
    void shoe(int cards, int decks) {
        g->setup.ShoeSize = cards;
        g->props.Decks = decks;
    }
    void resolution(int level) {
        auto& seat = g->setup.SeatSetup;
        seat.SeatDepthResolution1[0] = seat.SeatDepthResolution2[0] = seat.SeatDepthResolution3[0] =
            static_cast<int16_t>(level);
    }
    double decksLeft(int cards) { return g->decks_left(cards); }
    void build() {
        int32_t slot = 0, player = 0;
        g->TCTable(slot, player);
    }
    // The value stored for running count rc at `cards` cards dealt.
    int at(int rc, int cards) const { return g->setup.TrueCountTable[0][rc + 70 + 50][cards]; }
    std::unique_ptr<ZbG> g;
};

TEST_F(TcTableTest, TheDecksLeftAsAPlayerAtTheTableEstimatesThem) {
    struct Case {
        int cards, level, mode, countKind;
        double decks;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 6.0},    // half-deck divisor: whole decks become half decks
        {12, 0, 0, 0, 6.0},
        {13, 0, 0, 0, 5.5},
        {25, 0, 0, 1, 6.0},
        {26, 0, 0, 1, 5.0},
        {51, 0, 1, 1, 6.0},   // rounded up
        {52, 0, 1, 1, 5.0},
        {49, 0, 2, 1, 6.0},   // up, with an allowance
        {50, 0, 2, 1, 5.0},
        {311, 0, 0, 1, 0.1},  // never below a tenth of a deck
        {130, 3, 0, 1, 3.5},  // exact
        {143, 2, 0, 1, 3.25}, // quarter decks: 169 / 52 = 3.25
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cards << " cards, level " << c.level << ", mode " << c.mode);
        resolution(c.level);
        g->setup.DeckRounding = c.mode;
        g->setup.CountKind = c.countKind;
        EXPECT_DOUBLE_EQ(decksLeft(c.cards), c.decks);
    }
    // The full-shoe divisor: always the shoe's decks.
    g->setup.CsmOn = -1;
    EXPECT_DOUBLE_EQ(decksLeft(200), 6.0);
}

TEST_F(TcTableTest, TrueCountsByRounding) {
    struct Case {
        int rc, cards, rounding, countKind;
        int value;
    };
    const Case cases[] = {
        {6, 156, 2, 1, 42},   // +6 / 3 decks
        {-7, 156, 2, 1, 37},  // -2.33 floored
        {7, 208, 0, 1, 44},   // +3.5 half up
        {-7, 208, 0, 1, 37},  // -3.5 half up
        {7, 208, 1, 1, 43},   // toward zero
        {-7, 208, 1, 1, 37},
        {7, 208, 3, 1, 44},   // half to even
        {-7, 208, 3, 1, 36},
        {5, 208, 3, 1, 42},
        {11, 13, 2, 0, 41},   // half decks: 11 / (2 x 5.5)
        {120, 300, 2, 1, 80}, // clamped
        {-50, 300, 2, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rc << " at " << c.cards << ", rounding " << c.rounding);
        g->props.namtcd = c.rounding;
        g->setup.CountKind = c.countKind;
        build();
        EXPECT_EQ(at(c.rc, c.cards), c.value);
    }
}

TEST_F(TcTableTest, TheUnbalancedCountSubtractsThePivotOfTheDecksDealt) {
    // Aces and tens -1, twos to sevens +1: a deck totals +4.
    for (int v = 1; v <= 10; ++v) g->setup.PointValues[v] = (v == 1 || v == 10) ? -10 : (v <= 7 ? 10 : 0);
    g->setup.CountKind = 4;
    build();
    // +18 with 3 decks dealt and 3 left: (18 - 3 x 4) / 3 = +2.
    EXPECT_EQ(at(18, 156), 42);
    EXPECT_EQ(at(12, 156), 40);
}

TEST_F(TcTableTest, RunningCountMethods) {
    g->setup.CountKind = 2;
    g->setup.RunningCountOnly[0] = -1;
    build();
    for (int cards : {0, 100, 311}) {
        EXPECT_EQ(at(-70, cards), 0);
        EXPECT_EQ(at(5, cards), 75);
        EXPECT_EQ(at(10, cards), 80);
        EXPECT_EQ(at(-120, cards), 0);
    }
    // Half points: half the running count, floored.
    g->setup.RunningCountOnly[0] = 0;
    g->setup.RcTableHalf[0] = -1;
    build();
    EXPECT_EQ(at(5, 40), 42);
    EXPECT_EQ(at(-5, 40), 37);
}

TEST_F(TcTableTest, CustomRowsAndTheirInvertedRanges) {
    auto& sim = g->setup.SimSetup;
    sim.SeatCustomTcOn[0] = -1;
    sim.CustomTcEstimate[0] = 1;  // divide
    sim.CustomTcRows[0] = 2;
    // Rows in falling depth: six decks left and more by 6, then by 3.
    sim.CustomTcDepth[0][0] = 6.0f;
    sim.CustomTcDivisor[0][0] = 6.0f;
    sim.CustomTcDepth[0][1] = 3.0f;
    sim.CustomTcDivisor[0][1] = 3.0f;
    build();
    EXPECT_EQ(at(6, 0), 41);    // 312 left: row 1
    EXPECT_EQ(at(6, 200), 42);  // 112 left: row 2
    // Out of order: row 1 (three decks) covers nothing; the full shoe, which
    // no row covers, takes row 1.
    sim.CustomTcDepth[0][0] = 3.0f;
    sim.CustomTcDivisor[0][0] = 3.0f;
    sim.CustomTcDepth[0][1] = 6.0f;
    sim.CustomTcDivisor[0][1] = 6.0f;
    build();
    EXPECT_EQ(at(6, 0), 42);
    EXPECT_EQ(at(6, 200), 41);
}

TEST_F(TcTableTest, EveryMethodWrapsPastTheShoesEnd) {
    struct Case {
        const char* what;
        int cards, decks;
        bool runningCount, halves, custom;
    };
    const Case cases[] = {
        {"eight decks", 416, 8, false, false, false},
        {"running count", 416, 8, true, false, false},
        {"half running count", 416, 8, false, true, false},
        {"custom", 416, 8, false, false, true},
        {"forty cards", 40, 1, false, false, false},
        {"forty cards, running count", 40, 1, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        shoe(c.cards, c.decks);
        g->setup.RunningCountOnly[0] = c.runningCount ? -1 : 0;
        g->setup.RcTableHalf[0] = c.halves ? -1 : 0;
        if (c.custom) {
            g->setup.SimSetup.SeatCustomTcOn[0] = -1;
            g->setup.SimSetup.CustomTcRows[0] = 2;
            g->setup.SimSetup.CustomTcDepth[0][0] = 8.0f;
            g->setup.SimSetup.CustomTcDivisor[0][0] = 2.0f;
            g->setup.SimSetup.CustomTcDepth[0][1] = 2.0f;
            g->setup.SimSetup.CustomTcDivisor[0][1] = 0.5f;
        }
        build();
        for (int rc : {-40, -3, 0, 9, 60})
            for (int extra = 0; extra < 52; ++extra)
                ASSERT_EQ(at(rc, c.cards + extra), at(rc, extra % c.cards)) << rc << " " << extra;
    }
}

TEST_F(TcTableTest, TheInsuranceTableInTenthsOnExactDecks) {
    resolution(0);
    int32_t slot = 0, player = 0;
    g->TCTableIns(slot, player);
    const auto& table = g->setup.InsuranceTcTable[0];
    EXPECT_EQ(table[60][156], 20);  // 6.0 / 3 decks
    EXPECT_EQ(table[60][130], 17);  // 6.0 / 3.5 decks, floored
    for (int cards : {0, 100, 311}) EXPECT_EQ(table[0][cards], 0);
    EXPECT_EQ(table[640][311], 160);  // clamped
    EXPECT_EQ(g->setup.ExactDecks, 0);
}

}  // namespace
