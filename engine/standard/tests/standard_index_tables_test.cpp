// The compiled index tables of the Standard build: one strategy cell
// decoded into the round's count form, where each decision of a loaded
// strategy lands in a plane, the rule blanks and the insurance row.
#include <gtest/gtest.h>

#include <memory>

#include "engine/setup/newsim_steps.h"
#include "engine/standard/setup/setup_steps.h"

namespace {

using zbg::ZbG;

std::unique_ptr<ZbG> engine() {
    auto g = std::make_unique<ZbG>();
    g->seedForTest(5);
    g->Init();
    g->setup.LoadSeat = 0;
    return g;
}

TEST(DecodeStrategyCellTest, CellsDecodeIntoTheRoundsCountForm) {
    struct Case {
        int16_t cell;
        int high, low;
        bool half, runningCount;
        int32_t result;
        int16_t after;
    };
    const Case cases[] = {
        {1003, 99, -99, false, false, 53, 13},          // code for 13
        {10017, 99, -99, false, false, -59, -99},       // code for -99
        {1100, 99, -99, false, false, 31000, 1100},     // a code kept for the round
        {-1049, 99, -99, false, false, -1049, -1049},
        {15, 10, -99, false, false, 50, 10},            // above the range: the range's top
        {32000, 10, -99, false, false, 32040, 32000},   // never: not clamped
        {25000, 10, -99, false, false, 25040, 25000},   // a running-count code: not clamped
        {-3000, 99, -99, false, false, -3000, -3000},   // raw
        {-1901, 99, -99, false, false, -59, -99},       // below the range: the range's bottom
        {5, 99, -99, true, false, 50, 5},               // half points: doubled
        {450, 500, -99, true, false, 490, 450},         // not doubled beyond 399
        {5, 99, -99, false, true, 75, 5},               // running count: 30 more
        {-3000, 99, -99, false, true, -3000, -3000},    // raw, even then
    };
    auto g = engine();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell);
        g->setup.IndexRangeHigh = c.high;
        g->setup.IndexRangeLow = c.low;
        g->setup.HalfCountSeat[0] = c.half ? -1 : 0;
        g->setup.RunningCountOnly[0] = c.runningCount ? -1 : 0;
        int16_t cell = c.cell;
        int32_t result = 0;
        g->setup.DecodeStrategyCell(cell, result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(cell, c.after);
        // Decoded twice, the same.
        g->setup.DecodeStrategyCell(cell, result);
        EXPECT_EQ(result, c.result);
    }
}

// Loaded tables whose cell (row r, up-card row u) holds 10 u + r, so that
// each compiled cell tells where it came from (decoded: + 40).
class CompileTest : public ::testing::Test {
protected:
    void SetUp() override {
        g = engine();
        g->setup.IndexRangeHigh = 999;
        g->setup.IndexRangeLow = -999;
        for (auto* table : {g->setup.SplitTable, g->setup.HardStandTable, g->setup.SoftDoubleTable,
                            g->setup.HardDoubleTable, g->setup.SoftStandTable, g->setup.SurrenderTable})
            for (int u = 0; u <= 22; ++u)
                for (int r = 0; r <= 9; ++r) table[r + 10 * u] = static_cast<int16_t>(10 * u + r);
    }
    static int source(int u, int r) { return 10 * u + r + 40; }
    std::unique_ptr<ZbG> g;
};

TEST_F(CompileTest, AnOrdinaryPlaneTakesTheUpCardRowsAtTheirColumns) {
    g->standard.PlaneWidth = 300;
    g->setup.SimSetup.SurrenderChar = 1;
    zbg::standard::compilePlane(*g, 2, false, 9);
    const auto& run = g->run;
    auto at = [&](int up, int slot) { return 600 + 30 * (up - 1) + slot; };
    // Up-card row 8 (a ten) is column 9, row 9 (an ace) column 0.
    EXPECT_EQ(run.HardStandCells[at(10, 16)], source(8, 1));  // hard 16 is row 1
    EXPECT_EQ(run.HardStandCells[886], source(8, 1));
    EXPECT_EQ(run.HardStandCells[at(1, 16)], source(9, 1));
    EXPECT_EQ(run.SplitStandCells[at(10, 17)], source(8, 0));
    // Hard 8 and less carry the hard-10 row (row 7).
    for (int t = 2; t <= 9; ++t) EXPECT_EQ(run.HardStandCells[at(5, t)], source(3, 7)) << t;
    // Soft: A,8 (row 1) in slot 9; slot 2 always hits.
    EXPECT_EQ(run.SoftStandCells[at(5, 9)], source(3, 1));
    EXPECT_EQ(run.SoftStandCells[at(5, 2)], 9999);
    EXPECT_EQ(run.SoftDoubleCells[at(5, 10)], source(3, 0));  // A,9
    EXPECT_EQ(run.HardDoubleCells[at(5, 11)], source(3, 0));
    EXPECT_EQ(run.HardDoubleCells[at(5, 5)], source(3, 6));
    // Split: aces (row 0) in slot 1, tens (row 1) in slot 10, twos in slot 2.
    EXPECT_EQ(run.SplitCells[at(7, 1)], source(5, 0));
    EXPECT_EQ(run.SplitCells[at(7, 10)], source(5, 1));
    EXPECT_EQ(run.SplitCells[at(7, 2)], source(5, 9));
    // Surrender: hard 17 .. 8.
    EXPECT_EQ(run.SurrenderCells[at(10, 16)], source(8, 1));
    EXPECT_EQ(run.SurrenderMinimum, 11);
    // Nothing outside plane 2.
    EXPECT_EQ(run.HardStandCells[599], 0);
    EXPECT_EQ(run.HardStandCells[900], 0);
}

TEST_F(CompileTest, AHoleCardPlaneTakesEachRowAtItsOwnColumn) {
    g->standard.PlaneWidth = 690;
    g->setup.StrategyRecord.DoubleExposure = -1;
    zbg::standard::compilePlane(*g, 1, true, 22);
    const auto& run = g->run;
    for (int k : {0, 8, 9, 15, 22}) {
        SCOPED_TRACE(k);
        const int column = 690 + 30 * k;
        EXPECT_EQ(run.HardStandCells[column + 20], source(k, 1));  // slot 21 - row
        EXPECT_EQ(run.HardStandCells[column + 11], 9999);
        EXPECT_EQ(run.SoftStandCells[column + 11], source(k, 0));
        EXPECT_EQ(run.SoftDoubleCells[column + 3], source(k, 8));
        EXPECT_EQ(run.SplitCells[column + 1], source(k, 0));
    }
    // Without the strategy's hole-card rows, only rows 0..9.
    auto other = engine();
    other->standard.PlaneWidth = 690;
    zbg::standard::compilePlane(*other, 1, true, 22);
    EXPECT_NE(other->run.HardStandCells[690 + 30 * 9 + 20], 0);
    EXPECT_EQ(other->run.HardStandCells[690 + 30 * 10 + 20], 0);
}

TEST_F(CompileTest, NoSurrenderLeavesTheSurrenderCells) {
    g->standard.PlaneWidth = 300;
    g->run.SurrenderCells[286] = 9999;
    zbg::standard::compilePlane(*g, 0, false, 9);
    EXPECT_EQ(g->run.SurrenderCells[286], 9999);
    EXPECT_EQ(g->run.SurrenderMinimum, 99);
    // Early surrender against an ace with the strategy's extra rows: 10 and
    // 5..7 surrender too.
    g->setup.SimSetup.EarlySurrenderAce = -1;
    g->setup.StrategyRecord.EarlySurrender = -1;
    zbg::standard::compilePlane(*g, 0, false, 9);
    EXPECT_EQ(g->run.SurrenderMinimum, 4);
    EXPECT_EQ(g->run.SurrenderCells[270 + 10], source(8, 6));
    EXPECT_EQ(g->run.SurrenderCells[270 + 5], source(8, 7));
    EXPECT_EQ(g->run.SurrenderVsAce, -1);
}

TEST(RuleBlankTest, TheTablesDoublingAndSplittingRulesInEveryColumnOfEveryPlane) {
    struct Case {
        int hardKind, softKind;
        bool noAceSplits;
        int hardLast, softLast;
    };
    const Case cases[] = {
        {1, 2, false, 10, 0},  // 11 only
        {0, 0, false, 11, 11}, // no doubles at all
        {4, 1, true, 7, 8},    // 11..8; A,8 and A,9 only; no ace splits
        {5, 2, false, 0, 0},   // anything
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hardKind << " " << c.softKind);
        auto g = engine();
        g->standard.PlaneWidth = 300;
        g->setup.SimSetup.HardDoubleKind = static_cast<int16_t>(c.hardKind);
        g->setup.SimSetup.SoftDoubleKind = static_cast<int16_t>(c.softKind);
        g->setup.SimSetup.NoSplitAcesChar = c.noAceSplits ? 1 : 0;
        zbg::standard::applyPlaneRuleBlanks(*g, 3);
        for (int plane = 0; plane < 4; ++plane)
            for (int column = 0; column < 10; ++column) {
                const int base = 300 * plane + 30 * column;
                const bool blanked = plane < 3;
                for (int t = 2; t <= 11; ++t) {
                    ASSERT_EQ(g->run.HardDoubleCells[base + t], blanked && t <= c.hardLast ? 9999 : 0);
                    ASSERT_EQ(g->run.SoftDoubleCells[base + t], blanked && t <= c.softLast ? 9999 : 0);
                }
                ASSERT_EQ(g->run.SplitCells[base + 1], blanked && c.noAceSplits ? 9999 : 0);
            }
    }
}

class InsuranceTest : public ::testing::Test {
protected:
    void SetUp() override {
        g = engine();
        g->run.InsuranceStride = 132;
        for (auto& e : g->run.InsuranceCells) e = 9995;
        g->setup.SimSetup.InsuranceChar = 1;
        g->setup.SeatSetup.SeatHalfTcChar[0] = 'N';
        g->setup.StrategyInsurance = 30;
    }
    int32_t entry(int s, int t) const { return g->run.InsuranceCells[22 * s + t]; }
    std::unique_ptr<ZbG> g;
};

TEST_F(InsuranceTest, OneIndexForEveryTotalInTheCountFormOfTheCells) {
    struct Case {
        const char* what;
        int16_t index;
        bool runningCount, half, decimal;
        int32_t expected;
    };
    const Case cases[] = {
        {"+3", 30, false, false, false, 43},
        {"running count", 30, true, false, false, 73},
        {"half points", 30, false, true, false, 46},
        {"in tenths", 35, false, false, true, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g->setup.StrategyInsurance = c.index;
        g->setup.RunningCountOnly[0] = c.runningCount ? -1 : 0;
        g->setup.SeatSetup.SeatHalfTcChar[0] = c.half ? 'Y' : 'N';
        g->setup.StrategyRecord.TenthsIndexes = c.decimal ? -1 : 0;
        zbg::buildInsurance(*g, 0, 1);
        for (int t = 2; t <= 21; ++t) EXPECT_EQ(entry(1, t), c.expected) << t;
        EXPECT_EQ(entry(0, 12), 9995);
        EXPECT_EQ(g->run.InsuranceTenths[0], c.decimal ? -1 : 0);
    }
}

TEST_F(InsuranceTest, InsureBlackjackOnlyAndInsuranceByTotal) {
    g->setup.SimSetup.InsureBlackjackOnly = -1;
    zbg::buildInsurance(*g, 0, 0);
    for (int t = 12; t <= 20; ++t) EXPECT_EQ(entry(0, t), 9999) << t;
    EXPECT_EQ(entry(0, 21), 43);
    for (int t = 2; t <= 11; ++t) EXPECT_EQ(entry(0, t), 9999) << t;

    // By hand total, one value in tenths: every cell then holds tenths, and
    // the flag the round reads says so.
    g->setup.SimSetup.InsureBlackjackOnly = 0;
    g->setup.StrategyRecord.InsuranceRule = 9998;
    g->setup.StrategyRecord.TenthsIndexes = 0;
    g->run.InsuranceTenths[0] = 0;
    for (int t = 12; t <= 21; ++t) g->setup.StrategyRecord.InsuranceHandTable[static_cast<std::size_t>(t - 12)] = 30;
    g->setup.StrategyRecord.InsuranceHandTable[3] = 25;  // total 15
    zbg::buildInsurance(*g, 0, 0);
    EXPECT_EQ(g->run.InsuranceTenths[0], -1);
    EXPECT_EQ(entry(0, 15), 25);
    EXPECT_EQ(entry(0, 16), 30);
    EXPECT_EQ(entry(0, 5), 30);
}

TEST_F(InsuranceTest, NoInsuranceOfferedLeavesNeverButTotalsBelowTwelveFollowTwelve) {
    g->setup.SimSetup.InsuranceChar = 0;
    zbg::buildInsurance(*g, 0, 0);
    for (int t = 2; t <= 21; ++t) EXPECT_EQ(entry(0, t), 9995) << t;
}

}  // namespace
