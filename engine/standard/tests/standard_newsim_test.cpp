// The Standard run set-up: plane layout and sub-strategy plans, the special
// modes (heat, hole-carding, next-carding), the count form and point
// values, the file checks, and a set-up repeated on one object.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/standard/tests/support/setup_support.h"

namespace {

using standard_test::StandardSetupTest;

// The chart cells of the fixtures' strategies as compiled: a cell acts when
// the count + 40 reaches it; 32000 never (32040 compiled), -32000 always
// (-31960 compiled).
constexpr int kNever = 32040;
constexpr int kAlways = -31960;

class NewSimTest : public StandardSetupTest {};

TEST_F(NewSimTest, GameR1IsOnePlaneOfTheChartAtAOnePlayerTable) {
    run();
    const auto& g = *z;
    EXPECT_EQ(g.props.Abort, 0);
    EXPECT_EQ(g.run.SubStrategyCount[0], 1);
    EXPECT_EQ(g.run.MultiStrategyOn[0], 0);
    EXPECT_EQ(g.run.SubStrategyBlocks, 6);
    EXPECT_EQ(g.standard.PlaneWidth, 300);
    EXPECT_EQ(g.run.IndexTableLast, 1799);
    EXPECT_EQ(g.run.NextCard, 10000);
    EXPECT_EQ(g.play.ChunkCount, 0);
    EXPECT_EQ(g.setup.ShoeSize, 312);
    EXPECT_EQ(g.props.Decks, 6);
    EXPECT_EQ(g.setup.CutBase, 313);  // fixed rounds: beyond the last card
    EXPECT_EQ(g.standard.Players, 1);
    EXPECT_EQ(g.standard.PlayersMin, 1);
    EXPECT_EQ(g.standard.TrackedSeat, 1);
    EXPECT_EQ(g.standard.DealOffsetHole, 3);
    EXPECT_EQ(g.standard.DealSize, 4);
    EXPECT_EQ(g.setup.SeatCount, 1);
    EXPECT_EQ(g.run.BetRow[0], 1);
    // 16 v T hits, 17 v T stands, 11 v 6 doubles, 8,8 v T splits, A,7 v 9
    // hits; no surrender.
    EXPECT_EQ(g.run.HardStandCells[cell(0, 10, 16)], kNever);
    EXPECT_EQ(g.run.HardStandCells[cell(0, 10, 17)], kAlways);
    EXPECT_EQ(g.run.HardDoubleCells[cell(0, 6, 11)], kAlways);
    EXPECT_EQ(g.run.SplitCells[cell(0, 10, 8)], kAlways);
    EXPECT_EQ(g.run.SoftStandCells[cell(0, 9, 8)], kNever);
    EXPECT_EQ(g.run.SurrenderCells[cell(0, 10, 16)], 9999);
    EXPECT_EQ(g.run.SurrenderMinimum, 99);
    // Planes 1..5 keep their start values; the cell past the last is 0.
    EXPECT_EQ(g.run.HardStandCells[cell(1, 10, 16)], -9999);
    EXPECT_EQ(g.run.SplitCells[1800], 9999);
    EXPECT_EQ(g.run.SplitCells[1801], 0);
    // Flat bet of one unit in every cell.
    EXPECT_EQ(g.setup.BetTable1[0][1][5], 1);
    EXPECT_EQ(g.setup.BetTable2[0][200][21], 1);
    // No count: every point value 0.
    for (int v = 1; v <= 10; ++v) EXPECT_EQ(g.run.CountValues[0][v], 0) << v;
}

TEST_F(NewSimTest, TheCountingGameCompilesTheHiLoIndexesAndCounts) {
    pair = zbfix::countingGame(1);
    run();
    const auto& g = *z;
    // 16 v T at 0, 15 v T at +4, 12 v 3 at +2: index + 40.
    EXPECT_EQ(g.run.HardStandCells[cell(0, 10, 16)], 40);
    EXPECT_EQ(g.run.HardStandCells[cell(0, 10, 15)], 44);
    EXPECT_EQ(g.run.HardStandCells[cell(0, 3, 12)], 42);
    EXPECT_EQ(g.run.SplitStandCells[cell(0, 3, 12)], 42);
    // Hard 8 and below carry the hard-10 row: always hit.
    for (int t = 2; t <= 9; ++t) EXPECT_EQ(g.run.HardStandCells[cell(0, 3, t)], kNever) << t;
    EXPECT_EQ(g.run.HardDoubleCells[cell(0, 1, 11)], 41);
    EXPECT_EQ(g.run.SplitCells[cell(0, 5, 10)], 45);
    // Insurance at +3 for every total.
    for (int t = 2; t <= 21; ++t) EXPECT_EQ(g.run.InsuranceCells[t], 43) << t;
    EXPECT_EQ(g.run.InsuranceCells[22], 9995);
    // Late surrender played; the chart never surrenders.
    EXPECT_EQ(g.run.SurrenderMinimum, 11);
    EXPECT_EQ(g.run.SurrenderCells[cell(0, 10, 16)], kNever);
    // Hi-Lo values.
    const int values[11] = {0, -1, 1, 1, 1, 1, 1, 0, 0, 0, -1};
    for (int v = 1; v <= 10; ++v) {
        EXPECT_EQ(g.run.CountValues[0][v], values[v]) << v;
        EXPECT_EQ(g.standard.SavedCardValues[v], values[v]) << v;
    }
    EXPECT_EQ(g.run.InitialCount[0], 0);
    // H17, peeks, the ramp of 1..8 units.
    EXPECT_EQ(g.setup.DealerHitsSoft17, -1);
    EXPECT_EQ(g.run.PeekOnAce, -1);
    EXPECT_EQ(g.run.PeekOnTen, -1);
    EXPECT_EQ(g.setup.BetTable1[0][1][0], 1);
    EXPECT_EQ(g.setup.BetTable1[0][1][6], 8);
    EXPECT_EQ(g.props.Mass, -1);
    // The true-count table: +6 with three decks left (156 cards dealt) is
    // +2, floored: 42 at column 156.
    EXPECT_EQ(g.setup.TrueCountTable[0][76 + 50][156], 42);
}

}  // namespace
