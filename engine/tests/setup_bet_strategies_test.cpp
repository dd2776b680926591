// Betting strategies of a run: the rebate settings, the bet tables of each
// block, the blocks by shoe position, entry bets, progression codes and the
// back-counting rows, read back from strategy files the test writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "common/records/bet_strategy_record.h"
#include "engine/class/zbg.h"

namespace {

namespace fs = std::filesystem;
using zbg::ZbG;

// Each test saves betting strategy records to a private temporary directory, points an engine
// there, calls NewSim2 and compares the set-up fields it fills with hand-worked values. The number
// passed to save has to be the one in SeatBetNumber, or one a master record lists, for the engine
// to pick that record up. SetUp therefore gives path, shoe size, seats and bet number before
// NewSim2 runs. The engine lives through the whole test, so saving again and calling NewSim2 a
// second time also checks that old values are replaced.
class BetStrategies : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run in parallel out of each other's
        // files. The directory is still emptied first, because a process id can come round again
        // after a run that never reached TearDown.
        dir = fs::temp_directory_path() /
              ("zb_bets_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        z = std::make_unique<ZbG>();
        z->props.Path = dir.string() + "/";
        z->setup.ShoeSize = 312;
        seats(1);
        z->setup.SeatSetup.SeatBetNumber[0] = 301;
    }
    void TearDown() override { fs::remove_all(dir); }

    // `n` seats, one per player.
    void seats(int n) {
        // Player count and seat count are set together and each seat maps to the player of the
        // same number. SecondBox is not touched, so a test that wants a second box overrides
        // SeatPlayer and SecondBox after this call.
        z->setup.SeatSetup.PlayerCount = static_cast<int16_t>(n);
        z->setup.SeatCount = n;
        for (int s = 0; s < n; ++s) z->setup.SeatPlayer[s] = static_cast<int16_t>(s);
    }
    void save(int number, const zb::BetStrategyRecord& r) { zb::writeBetStrategy(dir, number, r); }

    fs::path dir;
    std::unique_ptr<ZbG> z;
};

TEST_F(BetStrategies, RebateSettings) {
    const struct {
        int16_t on, kind, bonusChips;
        int32_t perHand, allHands, sessionPercent, percentAfter;
        double factor;
    } cases[] = {
        {0, 2, 0, 0, 0, 0, 0, 1000},                  // rebate off
        {-1, 2, 0, -1, 0, 0, 20, 800},                // per hand
        {-1, 2, 1, -1, 0, 0, 20, 1000000.0 / 1200},   // bonus chips
        {-1, 0, 0, 0, 0, 20, 20, 1000},               // of the session's loss
        {-1, 3, 0, -1, -1, 0, 20, 800},               // every hand's action
    };
    save(301, zb::BetStrategyRecord());
    for (const auto& c : cases) {
        // The percentage has to be set again for each case because NewSim2 writes back to this
        // very field: the first case leaves 0 there, and the next would otherwise start without a
        // rebate. The factor is in thousandths: 20 percent gives 1000 x 0.8 = 800, while bonus
        // chips give 1000 / 1.2, about 833.3.
        z->setup.SimSetup.RebatePercent = 20;
        z->setup.SimSetup.RebateOptions[0] = c.on;
        z->setup.SimSetup.RebateOptions[1] = c.kind;
        z->setup.SimSetup.RebateOptions[2] = c.bonusChips;
        z->NewSim2();
        EXPECT_EQ(z->setup.RebatePerHand, c.perHand) << c.kind;
        EXPECT_EQ(z->setup.RebateAllHands, c.allHands) << c.kind;
        EXPECT_EQ(z->setup.SessionRebatePercent, c.sessionPercent) << c.kind;
        EXPECT_EQ(z->setup.SimSetup.RebatePercent, c.percentAfter) << c.kind;
        EXPECT_DOUBLE_EQ(z->setup.RebateFactor, c.factor) << c.kind;
    }
}

TEST_F(BetStrategies, SingleStrategyTablesEntryBetAndProgression) {
    zb::BetStrategyRecord r;
    r.TablesWidened = -1;
    // The record is addressed by column and then previous bet, the engine's table by seat,
    // previous bet and then column. The cell (3, 1) is therefore read back below as [0][1][3].
    r.advancedTable(3, 1) = 4;
    r.advancedTable2(3, 1) = 2;
    r.advancedTable(21, 200) = 1003;
    r.advancedTable(5, 0) = 9;  // previous bet 0 is not copied
    r.ResetAfterShuffle = -1;
    r.ShuffleHands = 1;
    r.ShuffleBet = 4;
    // The first eight entries become the progression codes: 0 turns into 1, 1 into -1, and 2 and 3
    // stay as they are. So 0, 1, 2, 3 is expected as 1, -1, 2, 3.
    r.LastHandStatus = {0, 1, 2, 3, 3, 3, 0, 1, 0, 0, 0, 0};
    r.CountRangeBase = -7;
    r.MultiHandIncrement = 2;
    r.LastRoundBet = -1;
    r.LastRoundBetUnits = 5;
    save(301, r);
    z->NewSim2();
    EXPECT_EQ(z->setup.BetTable1[0][1][3], 4);
    EXPECT_EQ(z->setup.BetTable2[0][1][3], 2);
    EXPECT_EQ(z->setup.BetTable1[0][200][21], 1003);
    EXPECT_EQ(z->setup.BetTable1[0][0][5], 0);
    EXPECT_EQ(z->setup.BetTable1[0][2][3], 0);  // a single strategy keeps its zero cells
    EXPECT_EQ(z->setup.EntryBet[0], 4);
    EXPECT_EQ(z->setup.CountBase[0], -7);
    EXPECT_EQ(z->setup.MultiHandIncrement[0][0], 2);
    EXPECT_EQ(z->setup.LastRoundOn[0], -1);
    EXPECT_EQ(z->setup.LastRoundCards[0], 5);
    const int32_t codes[8] = {1, -1, 2, 3, 3, 3, 1, -1};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(z->setup.ProgressionRules[0][c], codes[c]) << c;
    EXPECT_EQ(z->setup.ProgressionOn[0], -1);
    // With a single strategy the row follows the depth in steps of 52 cards, seven entries to a
    // row. Position 52 is still in row 0, 53 starts row 1 at offset 7, and 260 lies in row 4 at
    // 28. Position 415 would be row 7 but is held at the sixth row, offset 35.
    EXPECT_EQ(z->setup.WongRowOffset[0][52], 0);
    EXPECT_EQ(z->setup.WongRowOffset[0][53], 7);
    EXPECT_EQ(z->setup.WongRowOffset[0][260], 28);
    EXPECT_EQ(z->setup.WongRowOffset[0][415], 35);

    // Bets code the extra hands in thousands: three hands of 4 units are 2 x 1000 + 4 = 2004,
    // where one hand was plain 4. With the first six status entries all 3 the progression is off,
    // even though entries 6 and 7 are 0.
    r.ShuffleHands = 3;
    r.LastHandStatus = {3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0};
    save(301, r);
    z->NewSim2();
    EXPECT_EQ(z->setup.EntryBet[0], 2004);
    EXPECT_EQ(z->setup.ProgressionOn[0], 0);
    r.ResetAfterShuffle = 0;
    save(301, r);
    z->NewSim2();
    EXPECT_EQ(z->setup.EntryBet[0], 0);
}

TEST_F(BetStrategies, OlderRecordBetsFromItsLegacyTables) {
    // TablesWidened is left at its default, which marks the older layout. NewSim2 then fills the
    // tables from the legacy cells and sets the flag in its own copy of the record, so a value in
    // the advanced table does not survive.
    zb::BetStrategyRecord r;
    r.legacyBetTable(2, 50) = 7;
    r.legacyBetTable2(2, 10) = 3;
    r.advancedTable(2, 60) = 9;  // cleared by the widening
    save(301, r);
    z->NewSim2();
    EXPECT_EQ(z->setup.BetTable1[0][50][2], 7);
    EXPECT_EQ(z->setup.BetTable2[0][10][2], 3);
    EXPECT_EQ(z->setup.BetTable1[0][60][2], 0);
    EXPECT_EQ(z->setup.BetRecord.TablesWidened, -1);
}

TEST_F(BetStrategies, MultiStrategyBlocksByShoePosition) {
    zb::BetStrategyRecord master;
    master.MultiBetOn = -1;
    master.MultiBetNumbers = {302, 303, 304, 302, 302, 302, 0, 0};
    master.MultiBetSwitchValues = {0, 100, 60, 0, 0, 0, 0, 0};
    // Bankrolls are given in units and kept in tenths, so 50 becomes 500. A 0 means no limit and
    // turns into 999999999, and that value itself is passed through without the factor of ten.
    master.MultiBetBankrolls = {0, 50, 999999999, 0, 0, 0, 0, 0};
    save(301, master);
    for (int n : {302, 303, 304}) {
        zb::BetStrategyRecord b;
        b.TablesWidened = -1;
        b.BetName = "Block " + std::to_string(n);
        b.advancedTable(4, 10) = static_cast<int16_t>(n - 300);
        b.CountRangeBase = static_cast<int16_t>(n - 310);
        save(n, b);
    }
    z->NewSim2();
    EXPECT_EQ(z->setup.BetByDepth[0], -1);
    EXPECT_EQ(z->setup.BetColumnOffset[0][59], 0);
    EXPECT_EQ(z->setup.BetColumnOffset[0][60], 44);  // block 2 from 60 overwrites block 1 from 100
    EXPECT_EQ(z->setup.BetColumnOffset[0][100], 44);
    EXPECT_EQ(z->setup.BetColumnOffset[0][415], 44);
    // When blocks are chosen by shoe position the rule row follows the block, not the 52-card
    // depth: position 60 gives block 2 x 7 = 14, where a single strategy would give 7.
    EXPECT_EQ(z->setup.WongRowOffset[0][60], 14);
    EXPECT_EQ(z->setup.SubBetBankroll[0][0], 999999999);
    EXPECT_EQ(z->setup.SubBetBankroll[0][1], 500);
    EXPECT_EQ(z->setup.SubBetBankroll[0][2], 999999999);
    // Each block's table sits in its own columns.
    EXPECT_EQ(z->setup.BetTable1[0][10][4], 2);
    EXPECT_EQ(z->setup.BetTable1[0][10][22 + 4], 3);
    EXPECT_EQ(z->setup.BetTable1[0][10][44 + 4], 4);
    // Empty cells, row 0 included, bet one unit.
    EXPECT_EQ(z->setup.BetTable1[0][0][0], 1);
    EXPECT_EQ(z->setup.BetTable2[0][17][3], 1);
    EXPECT_EQ(z->setup.CountBase[0], -8);
    EXPECT_EQ(z->setup.CountBaseByBlock[0][44], -6);
    EXPECT_EQ(std::string(z->setup.BetNames[0][1], 30), "Block 303" + std::string(21, ' '));
}

TEST_F(BetStrategies, BackCountingRules) {
    zb::BetStrategyRecord r;
    r.WongInCondition = 4;
    r.WongOutCondition = 4;
    r.WongInValue = 2;
    r.WongOutValue = -1;
    r.SecondCutCard = -1;
    r.RestrictedCards = 52;
    r.EnterShoeMultiple = -1;
    r.ReentryDelay = 0;
    save(301, r);
    // Player 0 plays two boxes: seat 1 is the second.
    seats(2);
    // This must follow seats(2), which has just made seat 1 a player of its own. As a second box
    // it gets no WongStart, so only the first box of the player starts the back-counting.
    z->setup.SeatPlayer[1] = 0;
    z->setup.SecondBox[1] = -1;
    z->NewSim2();
    EXPECT_EQ(z->setup.WongStart[0], -1);
    EXPECT_EQ(z->setup.WongStart[1], 0);
    // The last 52 cards of the shoe are closed to entry: 312 - 52 + 1 = 261.
    EXPECT_EQ(z->setup.LastEntryPosition[0], 261);
    EXPECT_EQ(z->setup.AfterExitState[0], -1);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(z->setup.WongEntryLevel[7 * c], 2);  // older record: one value for every depth
        EXPECT_EQ(z->setup.WongExitLevel[7 * c], -1);
        EXPECT_EQ(z->setup.WongLeaveLevel[7 * c], -99);
    }
}

TEST_F(BetStrategies, BankrollBlockWithoutRulesEntersAtOnceInItsOwnRow) {
    zb::BetStrategyRecord master;
    master.MultiBetOn = -1;
    master.MultiBetFactor = 1;
    master.MultiBetNumbers = {302, 303, 303, 303, 303, 303, 0, 0};
    master.MultiBetBankrolls = {1, 100, 999999999, 0, 0, 0, 0, 0};
    save(301, master);
    zb::BetStrategyRecord waits;
    waits.WongInCondition = 4;
    waits.WongValuesSet = 1;
    waits.WongInValues = {3, 3, 3, 3, 3, 3, 3, 3};
    save(302, waits);
    save(303, zb::BetStrategyRecord());
    // Seat 6 has rules of its own that must not be touched.
    z->NewSim2();
    EXPECT_EQ(z->setup.BetByBankroll[0], -1);
    EXPECT_EQ(z->setup.BetByDepth[0], 0);
    EXPECT_EQ(z->setup.WongEntryRule[0], 4);
    EXPECT_EQ(z->setup.WongEntryRule[7], 1);  // block 1 of seat 0
    // Rules are stored at seat + 7 x block. Cells 6 and 12 are where blocks 1 and 2 of seat 0
    // would land if a row were six wide, so their zeros guard the row width.
    EXPECT_EQ(z->setup.WongEntryRule[6], 0);  // block 0 of seat 6
    EXPECT_EQ(z->setup.WongEntryRule[12], 0);
    EXPECT_EQ(z->setup.WongEntryRule[14], 1);
}

TEST_F(BetStrategies, EachSeatKeepsItsOwnStrategysValues) {
    seats(2);
    z->setup.SeatSetup.SeatBetNumber[1] = 302;
    zb::BetStrategyRecord a, b;
    a.MultiHandIncrement = 2;
    a.ByRunningCount = -1;
    b.MultiHandIncrement = 5;
    save(301, a);
    save(302, b);
    z->NewSim2();
    EXPECT_EQ(z->setup.MultiHandIncrement[0][0], 2);
    EXPECT_EQ(z->setup.MultiHandIncrement[1][0], 5);
    EXPECT_EQ(z->setup.BetsByRunningCount[0], -1);
    EXPECT_EQ(z->setup.BetsByRunningCount[1], 0);
    // The engine's own switch for the seat is enough to turn running count bets on, although
    // record 302 does not ask for them. It takes effect only at the next NewSim2.
    z->setup.RunningCountOnly[1] = -1;
    z->NewSim2();
    EXPECT_EQ(z->setup.BetsByRunningCount[1], -1);
}

TEST_F(BetStrategies, BetsOutsideTheTablesAreRejected) {
    zb::BetStrategyRecord r;
    // Without this flag the widening would clear the cell below, and the bet that has to be
    // rejected would never reach the check.
    r.TablesWidened = -1;
    r.advancedTable(4, 10) = 2100;  // three hands of 100 units
    save(301, r);
    EXPECT_THROW(z->NewSim2(), zb::EngineError);
}

}  // namespace
