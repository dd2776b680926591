// The Standard run set-up: plane layout and sub-strategy plans, the special
// modes (heat, hole-carding, next-carding), the count form and point
// values, the file checks, and a set-up repeated on one object.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/standard/round/frame.h"
#include "engine/standard/tests/support/setup_support.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace standard_newsim_cases {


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

// A strategy whose 16 v T stands from `index` (cell 286 of its plane holds
// index + 40).
zb::PlayStrategyRecord standsOn16vTenFrom(int index) {
    auto r = standard_test::hiLo("16 v T at " + std::to_string(index));
    standard_test::setCell(r, 1, 1, 8, static_cast<int16_t>(index));
    return r;
}

constexpr int kMulti = 20001;

TEST_F(NewSimTest, APlainStrategyOrABuiltInNumberIsOnePlane) {
    folder.writePlay(30112, standsOn16vTenFrom(3));
    for (int number : {41, 30112}) {
        SCOPED_TRACE(number);
        pair.seat.SeatPlayNumber[0] = static_cast<int16_t>(number);
        run();
        EXPECT_EQ(z->run.SubStrategyCount[0], 1);
        EXPECT_EQ(z->run.MultiStrategyOn[0], 0);
        EXPECT_EQ(z->run.SubStrategyBlocks, 6);
        EXPECT_EQ(z->run.IndexTableLast, 1799);
        EXPECT_EQ(z->standard.PlaneWidth, 300);
        EXPECT_EQ(z->run.HardStandCells[286], number == 41 ? 40 : 43);
    }
}

TEST_F(NewSimTest, MultiStrategiesByDepthMapOnlyTheirCompiledPlanes) {
    folder.writePlay(42, standsOn16vTenFrom(2));
    folder.writePlay(kMulti, standard_test::multiStrategy({41, 42, 0, 0, 0, 0}, {0, 200, 9999, 9999, 9999, 9999}, 0));
    pair.seat.SeatPlayNumber[0] = kMulti;
    run();
    const auto& run = z->run;
    EXPECT_EQ(run.SubStrategyCount[0], 2);
    EXPECT_EQ(run.MultiStrategyOn[0], -1);
    EXPECT_EQ(run.SubStrategyStartCard[0][1], 200);
    EXPECT_EQ(run.SubStrategyStartCard[0][2], 415);  // the end mark
    for (int p = 1; p <= 500; ++p) {
        const int plane = p < 200 ? 0 : 1;
        ASSERT_EQ(run.CardStrategyBase[0][p], 300 * plane) << p;
        ASSERT_EQ(run.CardStrategy[0][p], plane) << p;
        ASSERT_EQ(run.CardInsuranceBase[0][p], 22 * plane) << p;
    }
    EXPECT_EQ(run.HardStandCells[286], 40);
    EXPECT_EQ(run.HardStandCells[586], 42);
    // The third plane keeps its start values.
    EXPECT_EQ(run.HardStandCells[886], -9999);
}

TEST_F(NewSimTest, MultiStrategySwitchKinds) {
    struct Case {
        const char* what;
        int kind;
        int32_t bankrolls[6];
        std::int16_t starts[6];
        int planes, byDepth, byBankroll, byCards;
    };
    const Case cases[] = {
        {"bankroll, fourth threshold the end mark", 1, {500, 1000, 2000, 999999999, 0, 0}, {0, 0, 0, 0, 0, 0}, 3, 0, -1, 0},
        {"bankroll, six thresholds", 1, {500, 1000, 2000, 3000, 4000, 5000}, {0, 0, 0, 0, 0, 0}, 6, 0, -1, 0},
        {"cards in the hand", 2, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 9999}, 6, 0, 0, -1},
        {"depth, start card 500", 0, {0, 0, 0, 0, 0, 0}, {0, 100, 500, 9999, 9999, 9999}, 3, -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto multi = standard_test::multiStrategy({41, 41, 41, 41, 41, 41}, c.starts, c.kind);
        for (std::size_t i = 0; i < 6; ++i) multi.MultiSwitchBankrolls[i] = c.bankrolls[i];
        folder.writePlay(kMulti, multi);
        pair.seat.SeatPlayNumber[0] = kMulti;
        run();
        EXPECT_EQ(z->run.SubStrategyCount[0], c.planes);
        EXPECT_EQ(z->run.MultiStrategyOn[0], c.byDepth);
        EXPECT_EQ(z->run.BankrollSwitching[0], c.byBankroll);
        EXPECT_EQ(z->run.CardSwitching[0], c.byCards);
        // The lean round reads one plane only: every switch kind is played
        // on the general round.
        EXPECT_FALSE(zbg::standard::leanRound(*z));
        for (int s = 0; s < c.planes; ++s) EXPECT_EQ(z->run.HardStandCells[300 * s + 286], 40) << s;
        if (c.kind == 1) {
            EXPECT_EQ(z->run.SubStrategyBankroll[0][0], 5000);
            EXPECT_EQ(z->run.SubStrategyBankroll[0][2], 20000);
            EXPECT_EQ(z->run.SubStrategyBankroll[0][3], c.planes == 3 ? 999999999 : 30000);
        }
        if (c.kind == 0) {
            EXPECT_EQ(z->run.SubStrategyStartCard[0][2], 415);
            EXPECT_EQ(z->run.CardStrategy[0][414], 1);
            EXPECT_EQ(z->run.CardStrategy[0][415], 2);
            EXPECT_EQ(z->run.CardStrategy[0][500], 2);
        }
    }
}

TEST_F(NewSimTest, HeatLevelsCompileTheirOwnPlanes) {
    folder.writePlay(42, standsOn16vTenFrom(1));
    folder.writePlay(43, standsOn16vTenFrom(2));
    pair.seat.SeatPlayNumber[0] = 41;
    pair.sim.HeatOn = {-1, -1};
    pair.sim.HeatStrategyNumbers = {42, 40, 43, 41};
    run();
    EXPECT_EQ(z->run.SubStrategyCount[0], 3);
    EXPECT_EQ(z->run.HardStandCells[286], 40);
    EXPECT_EQ(z->run.HardStandCells[586], 41);
    EXPECT_EQ(z->run.HardStandCells[886], 42);
}

TEST_F(NewSimTest, HeatLevelTwoAloneLeavesPlaneOneAlone) {
    folder.writePlay(43, standsOn16vTenFrom(2));
    pair.seat.SeatPlayNumber[0] = 41;
    pair.sim.HeatOn = {0, -1};
    // Level 1's numbers name no file: nothing of level 1 is read.
    pair.sim.HeatStrategyNumbers = {77, 77, 43, 41};
    run();
    EXPECT_EQ(z->props.Abort, 0);
    EXPECT_EQ(z->run.SubStrategyCount[0], 3);
    EXPECT_EQ(z->run.HardStandCells[586], -9999);
    EXPECT_EQ(z->run.SplitCells[586], 9999);
    EXPECT_EQ(z->run.HardStandCells[886], 42);
}

TEST_F(NewSimTest, NextCardingWithoutAMultiStrategyStopsTheRun) {
    pair.sim.NextCardingOn = -1;
    pair.sim.NcStrategyNumber = 150;
    run();
    EXPECT_EQ(z->props.Abort, -1);
    EXPECT_EQ(z->lastMessage(), "Next-Carding multi-strategy not supplied");
    EXPECT_EQ(z->run.IndexTableLast, 0);
    // Nothing compiled.
    EXPECT_EQ(z->run.HardStandCells[286], -9999);
}

TEST_F(NewSimTest, NextCardingCompilesTheStrategyOfEachNextCard) {
    zb::PlayStrategyRecord nc = standard_test::multiStrategy({41, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0);
    for (int c = 1; c <= 10; ++c) {
        nc.MultiStartCards[static_cast<std::size_t>(c - 1)] = static_cast<int16_t>(100 + c);
        folder.writePlay(100 + c, standsOn16vTenFrom(c));
    }
    folder.writePlay(kMulti, nc);
    pair.sim.NextCardingOn = -1;
    pair.sim.NcStrategyNumber = kMulti;
    pair.seat.SeatPlayNumber[0] = 41;
    run();
    EXPECT_EQ(z->props.Abort, 0);
    EXPECT_EQ(z->run.SubStrategyBlocks, 11);
    EXPECT_EQ(z->run.SubStrategyCount[0], 11);
    EXPECT_EQ(z->run.IndexTableLast, 3299);
    EXPECT_EQ(z->run.HardStandCells[286], 40);
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(z->run.HardStandCells[300 * c + 286], 40 + c) << c;
    // With next-carding the soft table's slot 1 carries the strategy's soft
    // row 9: the chart's cell there is "never".
    EXPECT_EQ(z->run.SoftStandCells[cell(0, 10, 1)], kNever);
}

TEST_F(NewSimTest, TheSeatsOwnTableSetOverridesTheRules) {
    auto r = standsOn16vTenFrom(0);
    // Set 1 (multiple decks) says 16 v T stands at +4 for more than one deck.
    r.indexCell(1, 1, 1, 8) = 4;
    r.AffectingOptions[1] = -1;
    r.SingleColumnsDecks = 1;
    folder.writePlay(42, r);
    pair.seat.SeatPlayNumber[0] = 42;
    zb::setStandardShoe(pair.sim, 1);
    pair.sim.DecksChar = 1;
    run();
    EXPECT_EQ(z->setup.StrategyDecks, 1);
    EXPECT_EQ(z->run.HardStandCells[286], 40);
    pair.seat.SeatUseSpecifiedTables[0] = -1;
    pair.seat.SeatTablesMultiDeck[0] = 1;
    run();
    EXPECT_EQ(z->setup.StrategyDecks, 6);
    EXPECT_EQ(z->run.HardStandCells[286], 44);
}

// A running-count strategy: Hi-Lo points, no true count, starting at `start`
// (every deck count), with half points or not.
zb::PlayStrategyRecord runningCount(int start, bool halfPoints) {
    auto r = standard_test::hiLo("Running count");
    r.TrueCountDivisor = 2;
    r.HalfPoints = halfPoints ? -1 : 0;
    for (auto& v : r.StartingCounts) v = static_cast<int16_t>(start);
    r.StartingCountBase = static_cast<int16_t>(start);
    return r;
}

TEST_F(NewSimTest, TheInitialCountIsDoubledForHalfPointsBeforeTheClientsAdjustment) {
    auto r = standard_test::hiLo("Half points");
    r.HalfPoints = -1;
    for (auto& v : r.StartingCounts) v = -4;
    folder.writePlay(42, r);
    pair.seat.SeatPlayNumber[0] = 42;
    z->props.IRCAdjust = 2;
    run();
    EXPECT_EQ(z->run.InitialCount[0], -6);
    // Half points: tenths divided by 5, whatever the value.
    EXPECT_EQ(z->run.CountValues[0][2], 2);
    EXPECT_EQ(z->run.CountValues[0][10], -2);
}

TEST_F(NewSimTest, ASideCountStrategyLeavesTheSeatsStartCount) {
    folder.writePlay(42, runningCount(0, false));
    auto side = runningCount(0, false);
    side.StartingCountBase = 37;
    side.SideCountCards[0] = -1;  // aces
    folder.writePlay(44, side);
    pair.seat.SeatPlayNumber[0] = 42;
    run();
    const int32_t own = z->setup.StrategyStartCount[0];
    pair.seat.SeatSideCountNumber[0] = 44;
    run();
    EXPECT_EQ(z->setup.StrategyStartCount[0], own);
    EXPECT_EQ(z->run.SideCountPlayOn[0], -1);
    EXPECT_EQ(z->run.SideCountOn[0], -1);
    EXPECT_EQ(z->setup.SideCountValues[0][1], 1);
    EXPECT_EQ(z->setup.SideCountValues[0][2], 0);
    EXPECT_EQ(z->run.QuarterDecksDealt[0][26], 2);
    // The second strategy's cells enter as they stand (16 v T: its cell 0).
    EXPECT_EQ(z->run.SideCountFactors[zbg::kFactorHardStand][286], 0);
}

TEST_F(NewSimTest, AThirdCountWithStartZeroGivesTheTrueCountTableEvenAfterARunWithout) {
    folder.writePlay(42, runningCount(0, false));
    pair.seat.SeatPlayNumber[0] = 42;
    pair.seat.SeatDeckRounding[0] = 0;
    pair.seat.SeatDepthResolution1[0] = pair.seat.SeatDepthResolution2[0] = pair.seat.SeatDepthResolution3[0] = 0;
    run();
    // The running-count table: the row itself (+12 -> 82, clamped to 80).
    EXPECT_EQ(z->setup.TrueCountTable[0][82 + 50][156], 80);
    // A third count starting at 0: the ordinary table, divisor 4 for a
    // running-count strategy: +12 / (4 x 3 decks) = +1.
    pair.seat.SeatBetCardValues[0][5] = 10;
    pair.seat.SeatSideCountIrc[0] = 0;
    run();
    EXPECT_EQ(z->run.PerCardValuesOn[0], -1);
    EXPECT_EQ(z->run.CardCountValues[5][0], 1);
    EXPECT_EQ(z->setup.TrueCountTable[0][82 + 50][156], 41);
}

TEST_F(NewSimTest, HoleCardingPlanesAndTheOrdinaryPlaneBesideThem) {
    auto high = standsOn16vTenFrom(1);
    folder.writePlay(42, high);
    folder.writePlay(43, standsOn16vTenFrom(2));
    pair.seat.SeatPlayNumber[0] = 41;
    pair.sim.HoleCardingOn = -1;
    pair.sim.HcStrategyNumbers[0] = 42;
    pair.sim.HcStrategyNumbers[1] = 43;
    run();
    EXPECT_EQ(z->standard.PlaneWidth, 690);
    EXPECT_EQ(z->run.SubStrategyCount[0], 3);
    EXPECT_EQ(z->run.IndexTableLast, 6 * 690 - 1);
    // Plane 0 is ordinary: the seat's strategy has no hole-card rows, so
    // cells 300..689 keep their start values.
    EXPECT_EQ(z->run.HardStandCells[286], 40);
    for (int c = 300; c < 690; ++c) {
        ASSERT_EQ(z->run.HardStandCells[c], -9999) << c;
        ASSERT_EQ(z->run.SplitCells[c], 9999) << c;
    }
    // Planes 1 and 2 take strategy row k at column k: 16 v T (row 8, hard
    // row 1) at slot 21 - 1.
    EXPECT_EQ(z->run.HardStandCells[690 + 30 * 8 + 20], 41);
    EXPECT_EQ(z->run.HardStandCells[2 * 690 + 30 * 8 + 20], 42);
    // Hard 11 and less always hit there.
    EXPECT_EQ(z->run.HardStandCells[690 + 30 * 8 + 11], 9999);
}

TEST_F(NewSimTest, PartialHoleCardingRuleBlanksCoverEveryColumn) {
    auto partial = standsOn16vTenFrom(1);
    partial.DoubleExposure = -1;
    zb::PlayStrategyExtension extension;
    // Hole-card row 15: hard 10 doubles always.
    extension.extensionCell(0, 3, 1, 15) = -32000;
    folder.writePlay(42, partial, extension);
    pair.seat.SeatPlayNumber[0] = 41;
    pair.sim.PartialHoleCarding = -1;
    pair.sim.HcStrategyNumbers[3] = 42;
    pair.sim.HcStrategyNumbers[4] = 41;
    pair.sim.HcStrategyNumbers[5] = 41;
    pair.sim.HardDoubleKind = 1;  // 11 only
    run();
    EXPECT_EQ(z->standard.PlaneWidth, 690);
    EXPECT_EQ(z->run.SubStrategyCount[0], 4);
    // Plane 1 is the hole-card plane; its row 15 would double 10, but the
    // rules double 11 only.
    EXPECT_EQ(z->run.HardDoubleCells[690 + 30 * 15 + 10], 9999);
    for (int plane = 0; plane < 4; ++plane)
        for (int column = 0; column < 23; ++column)
            for (int t = 2; t <= 10; ++t)
                ASSERT_EQ(z->run.HardDoubleCells[690 * plane + 30 * column + t], 9999) << plane << " " << column;
}

TEST_F(NewSimTest, ARepeatedSetUpTrustsNothingOfTheRunBefore) {
    // A busy set-up first: a multi-strategy, heat, insurance by a count,
    // composition entries, a third count.
    auto composition = standard_test::hiLo("Composition");
    composition.CdIndexCounts[0] = 1;
    composition.cdIndexCard(0, 0) = 10;
    composition.cdIndexHand(0, 0, 0) = 10;
    composition.cdIndexHand(0, 0, 1) = 2;
    composition.cdIndexValue(0, 0) = 101;
    folder.writePlay(42, composition);
    folder.writePlay(kMulti, standard_test::multiStrategy({42, 41, 42, 0, 0, 0}, {0, 100, 200, 9999, 9999, 9999}, 0));
    zb::SetupPair busy = zbfix::countingGame(3);
    busy.seat.SeatPlayNumber[0] = kMulti;
    busy.sim.HeatOn = {-1, 0};
    busy.sim.HeatStrategyNumbers = {41, 41, 0, 0};
    busy.seat.SeatBetCardValues[0][1] = 10;
    busy.seat.SeatAceAdjust[0] = 2;
    folder.writeSetup("busy", busy);
    std::string name = "busy";
    z->NewSim(name);
    ASSERT_EQ(z->run.CdPresent2, -1);

    // Then Game R1 on the same object and on a fresh one.
    pair = zbfix::countingGame(1);
    run();
    auto fresh = folder.engine();
    run(*fresh, "cfg2");
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    EXPECT_TRUE(same(z->run.HardStandCells, fresh->run.HardStandCells));
    EXPECT_TRUE(same(z->run.SplitStandCells, fresh->run.SplitStandCells));
    EXPECT_TRUE(same(z->run.SoftStandCells, fresh->run.SoftStandCells));
    EXPECT_TRUE(same(z->run.HardDoubleCells, fresh->run.HardDoubleCells));
    EXPECT_TRUE(same(z->run.SoftDoubleCells, fresh->run.SoftDoubleCells));
    EXPECT_TRUE(same(z->run.SplitCells, fresh->run.SplitCells));
    EXPECT_TRUE(same(z->run.SurrenderCells, fresh->run.SurrenderCells));
    EXPECT_TRUE(same(z->run.InsuranceCells, fresh->run.InsuranceCells));
    EXPECT_TRUE(same(z->run.CdHardStand2, fresh->run.CdHardStand2));
    EXPECT_TRUE(same(z->run.CardStrategyBase, fresh->run.CardStrategyBase));
    EXPECT_TRUE(same(z->run.CountValues, fresh->run.CountValues));
    EXPECT_TRUE(same(z->run.CardCountValues, fresh->run.CardCountValues));
    EXPECT_TRUE(same(z->setup.TrueCountTable[0], fresh->setup.TrueCountTable[0]));
    EXPECT_TRUE(same(z->setup.InsuranceTcTable[0], fresh->setup.InsuranceTcTable[0]));
    EXPECT_TRUE(same(z->setup.BetTable1[0], fresh->setup.BetTable1[0]));
    EXPECT_TRUE(same(z->setup.BetTable2[0], fresh->setup.BetTable2[0]));
    EXPECT_TRUE(same(z->setup.BetColumnOffset[0], fresh->setup.BetColumnOffset[0]));
    EXPECT_TRUE(same(z->standard, fresh->standard));
    EXPECT_EQ(z->run.SideCountOn[0], 0);
    EXPECT_EQ(z->run.PerCardValuesOn[0], 0);
}

TEST_F(NewSimTest, DownUndersFixedPlaysOnlyInTheDownUnderGame) {
    pair.seat.SeatPlayNumber[0] = 41;
    run();
    EXPECT_EQ(z->run.HardStandCells[948], -9999);  // plane 3, never compiled
    pair.sim.DownUnderChar = 1;
    run();
    for (int c : {948, 978, 979}) EXPECT_EQ(z->run.HardStandCells[c], 32000) << c;
    EXPECT_EQ(z->run.SoftStandCells[969], 32000);
}

TEST_F(NewSimTest, PartialHoleCardingInTheDownUnderGameCompilesOrdinaryPlanes) {
    folder.writePlay(42, standsOn16vTenFrom(1));
    pair.seat.SeatPlayNumber[0] = 41;
    pair.sim.DownUnderChar = 1;
    pair.sim.PartialHoleCarding = -1;
    pair.sim.HcStrategyNumbers[3] = 42;
    pair.sim.HcStrategyNumbers[4] = 41;
    pair.sim.HcStrategyNumbers[5] = 41;
    run();
    EXPECT_EQ(z->standard.PlaneWidth, 690);
    // Plane 1 in the ordinary layout: 16 v T at column 9.
    EXPECT_EQ(z->run.HardStandCells[690 + 286], 41);
}

}  // namespace

}  // namespace standard_newsim_cases
