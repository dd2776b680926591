// The Standard bet tables and back-counting rule sets: one strategy, betting
// sub-strategies by depth, bankroll or alternation, heat strategies, the
// first bet, the end-of-shoe row, the progression codes, the rebate and the
// entry and exit rules.
#include <gtest/gtest.h>

#include "engine/standard/tests/support/setup_support.h"

namespace {

// A betting strategy betting `bet` units in every cell, except one cell of 0
// (count column 3 after a previous bet of 7).
zb::BetStrategyRecord betting(int16_t bet, int16_t base = 0) {
    zb::BetStrategyRecord r;
    r.BetName = "Bets " + std::to_string(bet);
    r.TablesWidened = -1;
    r.CountRangeBase = base;
    r.LastHandStatus = {3, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0};
    for (int c = 0; c < 22; ++c)
        for (int b = 0; b <= 200; ++b) {
            // The record is indexed count column first and previous bet second, while the engine's
            // tables that win and loss read are indexed previous bet first.
            r.advancedTable(c, b) = bet;
            // The second table holds 100 more than the first, so a check shows which table a cell
            // came from: betting(2) gives 2 after a win and 102 after a loss.
            r.advancedTable2(c, b) = static_cast<int16_t>(bet + 100);
        }
    // The zero goes into the first table only, after the loops that would overwrite it. It lets
    // the tests tell a setup that keeps zero bets from one that raises them to one unit.
    r.advancedTable(3, 7) = 0;
    return r;
}

// Each test writes strategy records, points the seat at one of them, calls run and then reads what
// the setup left in the engine z. Records and simulation options have to be in place before run.
class BetTablesTest : public standard_test::StandardSetupTest {
protected:
    // Stores the record under its number and makes it the first seat's strategy. A record changed
    // afterwards has to be passed in again, because only the stored copy is updated here.
    void useBet(int number, const zb::BetStrategyRecord& r) {
        folder.writeBet(number, r);
        pair.seat.SeatBetNumber[0] = static_cast<int16_t>(number);
    }
    int16_t win(int prev, int column) const { return z->setup.BetTable1[0][prev][column]; }
    int16_t loss(int prev, int column) const { return z->setup.BetTable2[0][prev][column]; }
};

TEST_F(BetTablesTest, OneStrategyKeepsItsZeroBets) {
    useBet(60, betting(2, 1));
    run();
    EXPECT_EQ(win(5, 0), 2);
    EXPECT_EQ(loss(5, 21), 102);
    EXPECT_EQ(win(7, 3), 0);
    EXPECT_EQ(win(0, 0), 0);  // previous bet 0 is not copied
    // One strategy fills columns 0 to 21, so column 22 is the first one past it and stays at 0.
    EXPECT_EQ(win(5, 22), 0);
    EXPECT_EQ(z->setup.CountBase[0], 1);
    EXPECT_EQ(z->setup.BetByDepth[0], 0);
    EXPECT_EQ(z->setup.MaxBet, 200);
    // The rule set by whole decks dealt.
    const auto& depth = z->standard.DepthStrategy;
    EXPECT_EQ(depth[1], 0);
    EXPECT_EQ(depth[52], 0);
    // The set is (position - 1) / 52, held at 5: position 52 gives 0, 53 gives 1, 105 gives 2 and
    // 261 gives 5. Position 500 would give 9 and stays at 5.
    EXPECT_EQ(depth[53], 1);
    EXPECT_EQ(depth[105], 2);
    EXPECT_EQ(depth[260], 4);
    EXPECT_EQ(depth[261], 5);
    EXPECT_EQ(depth[500], 5);
}

TEST_F(BetTablesTest, SubStrategiesByDepth) {
    auto first = betting(1, 2);
    first.MultiBetOn = -1;
    first.MultiBetNumbers = {61, 62, 63, 61, 62, 63, 0, 0};
    // Only the third strategy has a switch position. The second one's 0 means it never comes into
    // force by depth, so the offset goes straight from 0 to 44 at position 100.
    first.MultiBetSwitchValues = {0, 0, 100, 0, 0, 0, 0, 0};
    first.MultiBetBankrolls = {0, 50, 0, 0, 0, 0, 0, 0};
    useBet(60, first);
    folder.writeBet(61, betting(1, 2));
    folder.writeBet(62, betting(2, 3));
    folder.writeBet(63, betting(3, 4));
    run();
    const auto& setup = z->setup;
    EXPECT_EQ(setup.BetByDepth[0], -1);
    // A bankroll threshold of 0 becomes a value out of reach, and 50 becomes 500, ten times the
    // number in the record.
    EXPECT_EQ(setup.SubBetBankroll[0][0], 999999999);
    EXPECT_EQ(setup.SubBetBankroll[0][1], 500);
    for (int p = 1; p <= 500; ++p) {
        ASSERT_EQ(setup.BetColumnOffset[0][p], p < 100 ? 0 : 44) << p;
        ASSERT_EQ(z->standard.DepthStrategy[p], p < 100 ? 0 : 2) << p;
    }
    // Each strategy's tables in its 22 columns; a zero cell bets one unit.
    EXPECT_EQ(win(5, 0), 1);
    EXPECT_EQ(win(5, 22), 2);
    EXPECT_EQ(win(5, 44 + 21), 3);
    // Column 66 starts the fourth strategy, which is number 61 again, so it bets 1 as column 0
    // does.
    EXPECT_EQ(win(5, 66), 1);
    EXPECT_EQ(win(7, 22 + 3), 1);
    // Six strategies of 22 columns end at column 131. Row 0 is not copied from the record, yet
    // with sub-strategies it holds one unit instead of 0.
    EXPECT_EQ(win(0, 131), 1);
    EXPECT_EQ(loss(0, 0), 1);
    EXPECT_EQ(setup.CountBaseByBlock[0][0], 2);
    // The ramp base is stored at the strategy's first column: 44 is the third strategy, number 63,
    // whose base is 4.
    EXPECT_EQ(setup.CountBaseByBlock[0][44], 4);
    EXPECT_EQ(setup.CountBase[0], 2);
}

TEST_F(BetTablesTest, SubStrategiesByBankrollOrAlternating) {
    for (int factor : {1, 2}) {
        SCOPED_TRACE(factor);
        auto first = betting(1, 2);
        first.MultiBetOn = -1;
        first.MultiBetFactor = static_cast<int16_t>(factor);
        first.MultiBetNumbers = {61, 61, 61, 61, 61, 61, 0, 0};
        useBet(60, first);
        folder.writeBet(61, betting(4, 5));
        run();
        EXPECT_EQ(z->setup.BetByDepth[0], 0);
        EXPECT_EQ(z->setup.BetByBankroll[0], factor == 1 ? -1 : 0);
        EXPECT_EQ(z->setup.BetAlternating[0], factor == 2 ? -1 : 0);
        // Column 110 is 5 x 22, the first column of the sixth strategy.
        EXPECT_EQ(win(9, 110), 4);
        // The ramp base of the first sub-strategy stands whatever the switch.
        EXPECT_EQ(z->setup.CountBase[0], 5);
    }
}

TEST_F(BetTablesTest, HeatStrategiesAfterTheSeatsOwn) {
    useBet(60, betting(1));
    folder.writeBet(41, betting(4));
    folder.writeBet(42, betting(6));
    pair.sim.HeatOn = {-1, -1};
    // Records 41 and 42, the second and fourth numbers, supply the bets: 41 fills columns 22 to 43
    // and 42 fills columns 44 to 65.
    pair.sim.HeatStrategyNumbers = {40, 41, 40, 42};
    run();
    EXPECT_EQ(win(5, 21), 1);
    EXPECT_EQ(win(5, 22), 4);
    EXPECT_EQ(win(5, 43), 4);
    EXPECT_EQ(win(5, 44), 6);
    EXPECT_EQ(win(5, 65), 6);
    EXPECT_EQ(win(7, 3), 1);  // zero cells bet one unit
    EXPECT_EQ(win(5, 66), 0);
}

TEST_F(BetTablesTest, FirstBetAndProgressionCodes) {
    auto r = betting(1);
    r.ResetAfterShuffle = -1;
    r.ShuffleHands = 1;
    r.ShuffleBet = 5;
    r.LastHandStatus = {0, 1, 2, 3, 3, 3, 0, 1, 0, 0, 0, 0};
    useBet(60, r);
    run();
    EXPECT_EQ(z->setup.EntryBet[0], 5);
    // The record's codes are translated: 0 becomes 1, 1 becomes -1, and 2 and 3 stay as they are.
    const int32_t expected[8] = {1, -1, 2, 3, 3, 3, 1, -1};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(z->setup.ProgressionRules[0][c], expected[c]) << c;
    EXPECT_EQ(z->setup.ProgressionOn[0], -1);

    r.ResetAfterShuffle = 0;
    // Codes other than 3 in the last pair alone leave the progression off, while the first run,
    // with such codes in the earlier pairs too, switched it on.
    r.LastHandStatus = {3, 3, 3, 3, 3, 3, 0, 1, 0, 0, 0, 0};
    useBet(60, r);
    run();
    // ShuffleBet is still 5 in the record, but without ResetAfterShuffle no first bet is set.
    EXPECT_EQ(z->setup.EntryBet[0], 0);
    EXPECT_EQ(z->setup.ProgressionOn[0], 0);
}

TEST_F(BetTablesTest, TheEndOfShoeRowAndBettingByRunningCount) {
    auto r = betting(1);
    r.LastRoundBet = -1;
    r.LastRoundBetUnits = 20;
    r.ByRunningCount = -1;
    useBet(60, r);
    run();
    EXPECT_EQ(z->setup.LastRoundOn[0], -1);
    EXPECT_EQ(z->setup.LastRoundCards[0], 20);
    EXPECT_EQ(z->setup.BetsByRunningCount[0], -1);
}

TEST_F(BetTablesTest, WithoutRulesEveryRoundIsPlayed) {
    auto r = betting(1);
    r.WongInValue = 2;
    r.WongOutValue = -1;
    useBet(60, r);
    run();
    const auto& st = z->standard;
    // Kind 1 enters at once and exit kind 0 never leaves, so the two values set above have no
    // effect on play.
    EXPECT_EQ(st.EntryKind[0], 1);
    EXPECT_EQ(st.ExitKind[0], 0);
    EXPECT_EQ(z->setup.WongStart[0], 0);
    // A record without rule sets of its own: its simple values in all eight.
    const auto& record = z->setup.BetRecord;
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(record.WongInValues[i], 2);
        EXPECT_EQ(record.WongOutValues[i], -1);
        EXPECT_EQ(record.ObserveStopValues[i], -99);
    }
    EXPECT_EQ(z->setup.LastEntryPosition[0], 9999);
    EXPECT_EQ(z->setup.AfterExitState[0], 1);
}

TEST_F(BetTablesTest, BackCountingRules) {
    auto r = betting(1);
    r.WongInCondition = 4;  // true count at least
    r.WongInValue = 2;
    // The codes are read separately for entry and exit: 4 means at least for an entry and at most
    // for an exit.
    r.WongOutCondition = 4;  // true count at most
    r.WongOutValue = -1;
    r.SecondCutCard = -1;
    r.RestrictedCards = 100;
    r.EnterShoeMultiple = -1;
    r.ReentryDelay = 2;
    r.WongOutLimit = 3;
    r.FindTableDelay = 4;
    r.ForceShuffleOnExit = -1;
    useBet(60, r);
    run();
    const auto& st = z->standard;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(st.EntryKind[i], 4) << i;
        EXPECT_EQ(st.ExitKind[i], 4) << i;
        EXPECT_EQ(st.EntryValue[i], 2) << i;
        EXPECT_EQ(st.ExitValue[i], -1) << i;
        EXPECT_EQ(st.LeaveValue[i], -99) << i;
    }
    EXPECT_EQ(z->setup.WongStart[0], -1);
    EXPECT_EQ(z->setup.LastEntryPosition[0], 213);
    // A delay of 2 is stored as -(2 + 1). The state counts up by one each round, so the seat sits
    // out two rounds before entry is tested again.
    EXPECT_EQ(z->setup.AfterExitState[0], -3);
    // Limit 3 holds the seat at the table after a push; a win or a loss lets it leave.
    EXPECT_EQ(z->setup.WongExitLimit[0], 3);
    EXPECT_EQ(z->setup.TableSearchRounds[0], 4);
    EXPECT_EQ(z->setup.LeaveTableOnExit[0], -1);
}

TEST_F(BetTablesTest, RuleSetsByStrategy) {
    // One rule set per strategy, from the first strategy's record.
    auto first = betting(1);
    first.MultiBetOn = -1;
    // The first strategy lists itself as its first sub-strategy, so its own record also supplies
    // rule set 0.
    first.MultiBetNumbers = {60, 61, 61, 61, 61, 61, 0, 0};
    first.WongInCondition = 3;
    first.WongOutCondition = 3;
    first.WongByDepth = -1;
    first.WongValuesSet = 8;
    for (std::size_t i = 0; i < 8; ++i) {
        first.WongInValues[i] = static_cast<int16_t>(i);
        first.WongOutValues[i] = static_cast<int16_t>(-static_cast<int>(i));
        first.ObserveStopValues[i] = static_cast<int16_t>(-10 - static_cast<int>(i));
    }
    useBet(60, first);
    auto other = betting(2);
    other.WongInCondition = 5;
    folder.writeBet(61, other);
    run();
    const auto& st = z->standard;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(st.EntryKind[i], 3) << i;
        EXPECT_EQ(st.EntryValue[i], i) << i;
        EXPECT_EQ(st.ExitValue[i], -i) << i;
        EXPECT_EQ(st.LeaveValue[i], -10 - i) << i;
    }
    // Without the switch, strategies 1..5 bring their own rule sets.
    first.WongByDepth = 0;
    useBet(60, first);
    run();
    EXPECT_EQ(st.EntryKind[0], 3);
    EXPECT_EQ(st.EntryValue[0], 0);
    // Set 1 now comes from record 61, whose entry condition is 5, while set 0 still comes from
    // record 60.
    EXPECT_EQ(st.EntryKind[1], 5);
    EXPECT_EQ(z->setup.WongStart[0], -1);
}

TEST_F(BetTablesTest, ARebateSwitchedOffPaysNothing) {
    pair.sim.RebatePercent = 20;
    pair.sim.RebateOptions[0] = 0;
    pair.sim.RebateOptions[1] = 2;
    run();
    // The factor is in thousandths: 1000 leaves the money unchanged, and 20 % back gives 1000 -
    // 200 = 800.
    EXPECT_EQ(z->setup.RebateFactor, 1000);
    EXPECT_EQ(z->setup.SessionRebatePercent, 0);
    // Switched on: discounted chips, 20 % back.
    pair.sim.RebatePercent = 20;
    pair.sim.RebateOptions[0] = -1;
    run();
    EXPECT_EQ(z->setup.RebatePerHand, -1);
    EXPECT_EQ(z->setup.RebateFactor, 800);
}

}  // namespace
