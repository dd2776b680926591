// Composition, insurance and count set-up, the table-wide state, and a run
// set-up repeated on one object.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

#include "engine/setup/table_setup_script.h"
#include "newsim_test_support.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace newsim_tables_cases {


namespace {

using namespace newsim_test;

// The values choose the decision table that setCell writes to, followed by row and column. The
// column is the dealer's card less 2, so 8 is a ten and 9 an ace. Rows count down from the highest
// total in the tables used here: hard-stand row 3 is hard 14, hard-double row 0 is hard 11 and
// surrender row 1 is 16.
enum Kind { kSplit = 0, kHardStand = 1, kSoftDouble = 2, kHardDouble = 3, kSoftStand = 4, kSurrender = 5 };

class Tables : public DataFolder {};

// ---------------------------------------------------------------- insurance

struct InsuranceCase {
    const char* name;
    uint8_t offered;
    // Rule 9999 means the strategy never insures, even where insurance is offered. Rule 9998 goes
    // to the table by hand instead and has its own test below.
    int16_t rule;
    int16_t blackjackOnly;
    // Expected cells hold a count plus 40, so 43 is +3. Both 9995 and 9999 lie beyond any count
    // and mean no insurance, but they come from different causes: 9995 from the strategy's rule or
    // the table not offering it, 9999 from a hand shut out by the blackjack-only option.
    int32_t below13, total15, natural;
};

const InsuranceCase kInsuranceCases[] = {
    {"ByDecks", 1, 0, 0, 43, 43, 43},
    {"NeverByRule", 1, 9999, 0, 9995, 9995, 9995},
    {"BlackjackOnly", 1, 0, -1, 9999, 9999, 43},
    {"NotOffered", 0, 0, 0, 9995, 9995, 9995},
};

class Insurance : public DataFolder, public ::testing::WithParamInterface<InsuranceCase> {};

// An insurance block has 22 cells indexed directly by the two-card total, so cell 21 is the
// natural and cell 22 + 15 is the total of 15 in the second sub-strategy's block. The totals below
// 13, 15 and 21 are checked apart because the blackjack-only option splits them.
TEST_P(Insurance, CellsByTwoCardTotal) {
    const auto& c = GetParam();
    auto r = countingStrategy("Ins");
    r.InsuranceRule = c.rule;
    savePlay(1, r);
    pair.sim.InsuranceChar = c.offered;
    pair.sim.InsureBlackjackOnly = c.blackjackOnly;
    run();
    for (int t = 2; t <= 12; ++t) EXPECT_EQ(z->run.InsuranceCells[t], c.below13) << t;
    EXPECT_EQ(z->run.InsuranceCells[15], c.total15);
    EXPECT_EQ(z->run.InsuranceCells[21], c.natural);
    // Sub-strategies that were not loaded never insure.
    EXPECT_EQ(z->run.InsuranceCells[22 + 15], 9995);
}

INSTANTIATE_TEST_SUITE_P(Rules, Insurance, ::testing::ValuesIn(kInsuranceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Under rule 9998 the ten hand entries are copied as they stand, in tenths and without the offset
// of 40: 25 is +2.5 and 30 is +3.0. InsuranceTenths has to be set with them, since a reader that
// took 25 on the ordinary scale would see a count of -15.
TEST_F(Tables, InsuranceByHandInTenths) {
    auto r = countingStrategy("ByHand");
    r.InsuranceRule = 9998;
    for (std::size_t i = 0; i < 10; ++i) r.InsuranceHandTable[i] = 30;
    r.InsuranceHandTable[9] = 25;  // the natural at +2.5
    savePlay(1, r);
    run();
    EXPECT_EQ(z->run.InsuranceTenths[0], -1);
    EXPECT_EQ(z->run.InsuranceCells[21], 25);
    EXPECT_EQ(z->run.InsuranceCells[14], 30);
    EXPECT_EQ(z->run.InsuranceCells[3], 30);
}

// ---------------------------------------------------------- composition

TEST_F(Tables, HalfCountSeatDoublesCompositionValuesAroundOneHundred) {
    auto r = countingStrategy("Half");
    // Four hard-stand entries against a 9: 5-7, 4-8, 3-9, 2-10.
    const uint8_t values[4] = {60, 30, 0, 100};
    const uint8_t first[4] = {5, 4, 3, 2};
    r.CdIndexCounts[0] = 4;
    for (int e = 0; e < 4; ++e) {
        r.cdIndexCard(0, e) = 9;
        r.cdIndexHand(0, e, 0) = first[e];
        // The second card is 12 less the first, so the four entries are different hands of the
        // same total against the same dealer card and cannot overwrite each other.
        r.cdIndexHand(0, e, 1) = static_cast<uint8_t>(12 - first[e]);
        r.cdIndexValue(0, e) = values[e];
    }
    savePlay(1, r);
    pair.seat.SeatHalfTcChar[0] = 'Y';
    run();
    // A composition value is 100 plus the index, and a half-count seat doubles its distance from
    // 100. 60 is -40 and becomes -80, stored as 20. 30 is -70 and becomes -140, which gives -40
    // and wraps to 216 in a byte. 0 is kept as it is, not doubled to -100, and 100 is an index of
    // zero that doubling leaves alone.
    EXPECT_EQ(z->run.CdHardStand2[0][0][9][5][7], 20);
    EXPECT_EQ(z->run.CdHardStand2[0][0][9][4][8], 216);
    EXPECT_EQ(z->run.CdHardStand2[0][0][9][3][9], 0);
    EXPECT_EQ(z->run.CdHardStand2[0][0][9][2][10], 100);
    EXPECT_EQ(z->setup.HalfCountSeat[0], -1);
}

// The first index of the composition accessors is the set: 0 hard stand, 1 hard double, 2
// surrender, 3 split. Each set feeds its own table, and the ordinary cell of the hand's total is
// replaced by a marker that sends the lookup there: 9876 for standing, -9876 for doubling and
// surrender.
TEST_F(Tables, CompositionEntriesOfEverySet) {
    auto r = countingStrategy("Sets");
    // Three-card hard stand 4-5-7 against a 10 at -1 (stored 99).
    r.CdIndexCounts[0] = 1;
    r.cdIndexCard(0, 0) = 10;
    r.cdIndexHand(0, 0, 0) = 4;
    r.cdIndexHand(0, 0, 1) = 5;
    r.cdIndexHand(0, 0, 2) = 7;
    r.cdIndexValue(0, 0) = 99;
    // Double 6-5 against an ace at +1; surrender 9-7 against a 10 at +2;
    // split 8-8 at +4.
    r.CdIndexCounts[1] = 1;
    r.cdIndexCard(1, 0) = 1;
    r.cdIndexHand(1, 0, 0) = 6;
    r.cdIndexHand(1, 0, 1) = 5;
    r.cdIndexValue(1, 0) = 101;
    r.CdIndexCounts[2] = 1;
    r.cdIndexCard(2, 0) = 10;
    r.cdIndexHand(2, 0, 0) = 9;
    r.cdIndexHand(2, 0, 1) = 7;
    r.cdIndexValue(2, 0) = 102;
    // The split entry sets no dealer card; its two hand cards alone place it at [8][8].
    r.CdIndexCounts[3] = 1;
    r.cdIndexHand(3, 0, 0) = 8;
    r.cdIndexHand(3, 0, 1) = 8;
    r.cdIndexValue(3, 0) = 104;
    savePlay(1, r);
    run();
    // An entry is written once but stored under every order of its cards, because the play looks a
    // hand up in the order it was dealt. Three different cards give six orders.
    const int orders[6][3] = {{4, 5, 7}, {4, 7, 5}, {5, 4, 7}, {5, 7, 4}, {7, 4, 5}, {7, 5, 4}};
    for (const auto& o : orders) EXPECT_EQ(z->run.CdHardStand3[0][0][10][o[0]][o[1]][o[2]], 99);
    EXPECT_EQ(z->run.HardStandCells[pos(0, 0, 10, 16)], 9876);
    EXPECT_EQ(z->run.CdHardDouble2[0][0][1][6][5], 101);
    EXPECT_EQ(z->run.CdHardDouble2[0][0][1][5][6], 101);
    EXPECT_EQ(z->run.HardDoubleCells[pos(0, 0, 1, 11)], -9876);
    EXPECT_EQ(z->run.CdSurrender2[0][0][10][7][9], 102);
    EXPECT_EQ(z->run.SurrenderCells[pos(0, 0, 10, 16)], -9876);
    // Other surrender hands take their total's cell (0 -> 100); a hand the
    // table does not cover keeps 220.
    EXPECT_EQ(z->run.CdSurrender2[0][0][10][10][5], 100);
    EXPECT_EQ(z->run.CdSurrender2[0][0][10][10][10], 220);
    EXPECT_EQ(z->run.CdSplit[0][0][8][8], 104);
    EXPECT_EQ(z->run.CdPresent3, -1);
    // The presence flags are kept per hand size. The only stand entry has three cards, so the
    // two-card flag stays 0 while CdStandOn is set for either size.
    EXPECT_EQ(z->run.CdPresent2, 0);
    EXPECT_EQ(z->run.CdStandOn, -1);
    // The two-card stand table had no entries and was not kept.
    EXPECT_EQ(z->run.CdHardStand2[0][0][10][6][8], 0);
}

// ---------------------------------------------------------- counts

TEST_F(Tables, CountValuesInitialCountAndPerCardValues) {
    auto r = countingStrategy("Counts");
    r.SeparateRedBlack = -1;
    // Black cards start with the same values as the red ones, so that the seven changed on the
    // next line is the only card whose colour matters.
    for (int v = 1; v <= 10; ++v) r.BlackCardValues[static_cast<std::size_t>(v)] = r.CardValues[static_cast<std::size_t>(v)];
    r.BlackCardValues[7] = 10;    // a black seven counts +1
    r.CardValues[9] = 1000;       // no point value: keeps what the run started with
    // The list of starting counts begins with one deck, so index 5 serves a six-deck shoe.
    r.StartingCounts[5] = -4;     // six decks
    savePlay(1, r);
    pair.seat.SeatSuitsAndFaces[0] = 0;
    pair.seat.SeatBetCardValues[0][1] = 20;   // ace of spades +2
    pair.seat.SeatBetCardValues[0][10] = -15; // ten of spades -1.5 -> -2
    pair.seat.SeatNextCardOnly[0] = 0;
    pair.seat.SeatSideCountIrc[0] = 3;
    run();
    // Card values are in tenths and the run keeps whole points. ColourValues holds only what a
    // black card adds to CountValues: the seven counts 0 and adds 1 when black, while the two
    // counts 1 in both colours and so adds 0.
    EXPECT_EQ(z->run.CountValues[0][2], 1);
    EXPECT_EQ(z->run.CountValues[0][10], -1);
    EXPECT_EQ(z->run.CountValues[0][7], 0);
    EXPECT_EQ(z->run.CountValues[0][9], 0);
    EXPECT_EQ(z->run.ColourValues[0][7], 1);
    EXPECT_EQ(z->run.ColourValues[0][2], 0);
    EXPECT_EQ(z->run.InitialCount[0], -4);
    EXPECT_EQ(z->run.CardCountValues[1][0], 2);
    EXPECT_EQ(z->run.CardCountValues[10][0], -2);
    // Faces take the ten's value and every suit the spade's.
    EXPECT_EQ(z->run.CardCountValues[13][0], -2);
    // Cards are numbered 1 to 52 with thirteen to a suit, so 40 is the ace of the fourth suit (3 x
    // 13 + 1) and 52 its king. Entry 53, one past the last card, carries the seat's starting side
    // count.
    EXPECT_EQ(z->run.CardCountValues[40][0], 2);
    EXPECT_EQ(z->run.CardCountValues[52][0], -2);
    EXPECT_EQ(z->run.CardCountValues[53][0], 3);
    EXPECT_EQ(z->run.PerCardValuesOn[0], -1);
    EXPECT_EQ(z->run.SideCountOn[0], -1);
}

// A seat that plays and bets by its running count keeps the running-count
// table also when its player's per-card values are in use: the per-card
// count is read in the seat's own count form.
TEST_F(Tables, ARunningCountSeatWithPerCardValuesKeepsTheRunningCountTable) {
    auto r = countingStrategy("Running");
    r.TrueCountDivisor = 2;  // no true count
    savePlay(1, r);
    pair.seat.SeatBetCardValues[0][1] = 20;
    pair.seat.SeatNextCardOnly[0] = 0;
    run();
    ASSERT_EQ(z->setup.RunningCountOnly[0], -1);
    ASSERT_EQ(z->run.PerCardValuesOn[0], -1);
    EXPECT_EQ(z->setup.PerCardValuesActive[0], 0);
    // Stored counts can be negative, so the table index is shifted by kTcRunningLow. For a
    // running-count seat the table does no division: it returns the stored count held to 0 to 80
    // at every shoe position, for example -50 gives 0, 35 gives 35 and 190 gives 80.
    for (int stored : {-50, 0, 35, 70, 80, 81, 190})
        for (int c : {0, 100, 311})
            EXPECT_EQ(z->setup.TrueCountTable[0][stored - zbg::kTcRunningLow][c], std::clamp(stored, 0, 80))
                << stored << " at " << c;
}

// Set-up values whose arithmetic would go wrong are refused with the file's
// name: a rebate outside 0 to 100 percent (-100 divides by zero), a
// shuffle-tracking count grid entry that is not a number.
TEST_F(Tables, RebatesOutsideZeroToAHundredPercentAreRefused) {
    struct Case {
        int32_t percent;
        bool ok;
    };
    // Both ends of the range are accepted, and each refused side has its nearest or most telling
    // value as well as an extreme one. The 32-bit limits would overflow in any sum with 100 done
    // before the check.
    const Case cases[] = {{0, true},    {100, true},        {-100, false},
                          {101, false}, {INT32_MAX, false}, {INT32_MIN, false}};
    for (const auto& c : cases) {
        pair.sim.RebateOptions[0] = -1;
        pair.sim.RebatePercent = c.percent;
        if (c.ok) {
            EXPECT_NO_THROW(run()) << c.percent;
            continue;
        }
        try {
            run();
            ADD_FAILURE() << c.percent << " was accepted";
        } catch (const zb::EngineError& e) {
            EXPECT_NE(std::string(e.what()).find("cfg.zba"), std::string::npos) << e.what();
            // The message has to quote the value as it was entered, so the refusal must come
            // before the percentage is converted or clamped.
            EXPECT_NE(std::string(e.what()).find(std::to_string(c.percent) + " percent"), std::string::npos)
                << e.what();
        }
    }
    // A rebate that is off is not looked at.
    pair.sim.RebateOptions[0] = 0;
    pair.sim.RebatePercent = INT32_MAX;
    EXPECT_NO_THROW(run());
}

TEST_F(Tables, ATrackingCountGridValueThatIsNotANumberIsRefused) {
    // One bad cell deep inside the grid is enough. It passes while CutKind does not use the grid,
    // is refused once kind 4 does, and the same set-up runs again when the cell holds a number.
    pair.sim.StCountTable[3][1][0][1] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NO_THROW(run()) << "read only with the shuffle-tracking cut";
    pair.sim.CutKind = 4;
    EXPECT_THROW(run(), zb::EngineError);
    pair.sim.StCountTable[3][1][0][1] = 2.5f;
    EXPECT_NO_THROW(run());
}

struct HalfCountCase {
    const char* name;
    bool sideCountStrategy;
    // Expected HalfCountSeat. A seat that plays by its running count has no true count to halve,
    // so the flag is dropped unless a side-count strategy is there that still needs it.
    int32_t halfCountSeat;
};

class RunningCountHalfSeat : public DataFolder, public ::testing::WithParamInterface<HalfCountCase> {};

// The seat asks for half counts in both cases, and the hand-log flag records that request whatever
// the set-up makes of it. Code that needs the effective setting must read HalfCountSeat, not the
// log's flag.
TEST_P(RunningCountHalfSeat, KeepsTheHeaderFlagEitherWay) {
    const auto& c = GetParam();
    auto r = countingStrategy("RC");
    r.TrueCountDivisor = 2;
    savePlay(1, r);
    auto side = countingStrategy("Side");
    side.SideCountCards[0] = 1;  // aces
    savePlay(7, side);
    pair.seat.SeatHalfTcChar[0] = 'Y';
    if (c.sideCountStrategy) pair.seat.SeatSideCountNumber[0] = 7;
    run();
    EXPECT_EQ(z->setup.RunningCountOnly[0], -1);
    EXPECT_EQ(z->setup.HalfCountSeat[0], c.halfCountSeat);
    EXPECT_EQ(z->log.HalfCountFlags[0], -1);
    EXPECT_EQ(z->setup.SideCountValues[0][1], c.sideCountStrategy ? 1 : 0);
}

const HalfCountCase kHalfCountCases[] = {{"WithoutSideCount", false, 0}, {"WithSideCount", true, -1}};
INSTANTIATE_TEST_SUITE_P(SideCount, RunningCountHalfSeat, ::testing::ValuesIn(kHalfCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tables, SideCountFactorsFromTheSideCountStrategy) {
    auto side = countingStrategy("Side");
    setCell(side, kHardStand, 3, 8, 2);  // hard 14 against a ten
    savePlay(7, side);
    pair.seat.SeatSideCountNumber[0] = 7;
    run();
    // True-count seat, no discard or rescue option: factor x 1 + 0.
    EXPECT_EQ(z->run.SideCountFactors[zbg::kFactorHardStand][pos(0, 0, 10, 14)], 2);
    EXPECT_EQ(z->run.SideCountPlayOn[0], -1);
    // Cards dealt are rounded to the nearest quarter deck of 13 cards: 6 cards are 0.46 and give
    // 0, 7 are 0.54 and give 1, and 26 give exactly 2.
    EXPECT_EQ(z->run.QuarterDecksDealt[0][6], 0);
    EXPECT_EQ(z->run.QuarterDecksDealt[0][7], 1);
    EXPECT_EQ(z->run.QuarterDecksDealt[0][26], 2);
}

// The count-by-depth statistics measure a running-count seat's count from
// its own strategy's start count, whatever side-count strategy it keeps.
TEST_F(Tables, SideCountStrategyLeavesTheSeatsStartCount) {
    struct Case {
        const char* what;
        int16_t sideNumber;
        int16_t sideDivisor;
        int16_t sideBase;
    } cases[] = {
        {"no side count", 0, 0, 0},
        {"a true-count side strategy", 7, 1, 0},
        {"a running-count side strategy", 7, 2, 9},
    };
    for (const auto& c : cases) {
        auto own = countingStrategy("RC");
        own.TrueCountDivisor = 2;
        // The start count grows by the step for each deck after the first, which is how these two
        // values come to 15 in a six-deck shoe.
        own.StartingCountBase = 5;
        own.StartingCountStep = 2;
        savePlay(1, own);
        auto side = countingStrategy("Side");
        side.SideCountCards[0] = 1;
        side.TrueCountDivisor = c.sideDivisor;
        // In the last case the side strategy also plays by a running count and has a base of 9,
        // not 5, so taking the start count from the wrong strategy would show.
        side.StartingCountBase = c.sideBase;
        savePlay(7, side);
        pair.seat.SeatSideCountNumber[0] = c.sideNumber;
        run();
        // A balanced count totals 0 over the deck: 2 x (6 decks - 1) + 5.
        EXPECT_EQ(z->setup.StrategyStartCount[0], 15) << c.what;
        EXPECT_EQ(z->setup.RunningCountOnly[0], -1) << c.what;
    }
}

// ---------------------------------------------------------- table-wide

TEST_F(Tables, TableWideRulesAndRates) {
    pair.sim.PeekChar = 1;
    // Peek code 1 alone sets both peek flags, as the Peek cases below show. Early surrender
    // against an ace is expected to leave both at 0 here, and to set SurrenderVsAce.
    pair.sim.EarlySurrenderAce = -1;
    // Error settings are numbered from seat 1 while the run's tables start at 0, so entry 1 shows
    // up as BetErrorEvery[0]. Zero errors an hour must give 0, meaning off, since the rate is a
    // divisor.
    pair.sim.SeatBetErrors[1] = 3;   // 100 rounds an hour / 3 = 33
    pair.sim.SeatPlayErrors[1] = 0;
    pair.sim.SessionBankrollSetting = 500;
    pair.sim.SessionTargetSetting = 600;
    pair.sim.DealerErrorOn[3] = -1;
    pair.sim.DealerErrorRate[3] = 250;
    run();
    EXPECT_EQ(z->run.PeekOnAce, 0);
    EXPECT_EQ(z->run.PeekOnTen, 0);
    EXPECT_EQ(z->run.BetErrorEvery[0], 33);
    EXPECT_EQ(z->run.PlayErrorEvery[0], 0);
    // With the float ranges left at their defaults, the last range, number 7, takes all 500
    // positions. FloatRangesLaterRangeWins below shows the rule behind it.
    for (int p = 1; p <= 500; ++p) ASSERT_EQ(z->run.FloatRangeByCard[p], 7) << p;
    EXPECT_EQ(z->run.NextCard, 10000);
    EXPECT_EQ(z->run.FirstDealCards, 3);
    // Money settings are in units and the run counts in tenths of a unit, so 500 becomes 5000 and
    // the target of 600 becomes 6000.
    EXPECT_EQ(z->run.SessionBankroll, 5000);
    EXPECT_EQ(z->run.SessionTarget, 6000);
    EXPECT_EQ(z->run.Bankroll[6], 5000);
    EXPECT_EQ(z->run.DealerErrorFlags[3], -1);
    // Dealer errors are given per thousand and kept as the share of hands played correctly: 1 -
    // 250 / 1000 = 0.75.
    EXPECT_FLOAT_EQ(z->run.DealerErrorKeep[3], 0.75f);
    EXPECT_EQ(z->run.SurrenderMinimum, 4);
    EXPECT_EQ(z->run.SurrenderVsAce, -1);
    EXPECT_EQ(z->run.BigPlayerOn, 0);
    EXPECT_EQ(z->run.RealShuffleOn, 0);
}

struct PeekCase {
    uint8_t code;
    int32_t ace, ten;
};
class Peek : public DataFolder, public ::testing::WithParamInterface<PeekCase> {};
TEST_P(Peek, FlagsByCode) {
    pair.sim.PeekChar = GetParam().code;
    run();
    EXPECT_EQ(z->run.PeekOnAce, GetParam().ace);
    EXPECT_EQ(z->run.PeekOnTen, GetParam().ten);
}
// Code 1 peeks under an ace and a ten, code 2 under an ace only. A code outside the known ones,
// such as 7, must fall back to no peeking.
INSTANTIATE_TEST_SUITE_P(Codes, Peek, ::testing::Values(PeekCase{0, 0, 0}, PeekCase{1, -1, -1}, PeekCase{2, -1, 0},
                                                        PeekCase{7, 0, 0}));

TEST_F(Tables, FloatRangesLaterRangeWins) {
    // A position belongs to the last range whose start is not beyond it. Ranges 5 and 6 start at
    // 0, so 6 wins at every position over 50 and 100 in the earlier ranges, and range 7 starts at
    // 501, past the last position of 500, so it never applies.
    const int16_t starts[8] = {0, 1, 50, 100, 100, 0, 0, 501};
    for (std::size_t k = 0; k < 8; ++k) pair.sim.FloatDeckRanges[k] = starts[k];
    run();
    EXPECT_EQ(z->run.FloatRangeByCard[49], 6);
    EXPECT_EQ(z->run.FloatRangeByCard[300], 6);
    EXPECT_EQ(z->run.FloatRangeByCard[500], 6);
}

TEST_F(Tables, HandShuffleScriptIsReadWhateverTheCaseOfItsName) {
    zb::ShuffleScriptRecord script;
    script.Size[1] = 6;
    script.StepCode[2] = 'R';
    script.RiffleDrop[200][4] = 9;
    const zb::Bytes bytes = script.toBytes();
    ASSERT_EQ(bytes.size(), 6080u);
    // Script files are read as raw bytes, so a field that moves within the record would make
    // existing files unreadable. This fixes the place of one entry far into the table.
    EXPECT_EQ(bytes[4330 + 1200 + 398], 9);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before run() opens it.
    std::ofstream(dir / "USH3.dat", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 6080);
    pair.sim.SimulatorType = 4;
    pair.sim.ShuffleScriptNumber = 3;
    run();
    EXPECT_EQ(z->run.RealShuffleOn, -1);
    EXPECT_EQ(z->run.ShuffleScript.Size[1], 6);
    EXPECT_EQ(z->run.ShuffleScript.StepCode[2], 'R');
    EXPECT_EQ(z->run.ShuffleScript.RiffleDrop[200][4], 9);
    // Six decks: every identity 1..52 six times, 6 x 1378.
    EXPECT_EQ(z->run.ShoeChecksum, 8268);
    // Reading never creates a script file.
    EXPECT_FALSE(fs::exists(dir / "ush3.dat"));
}

TEST_F(Tables, ShortShuffleScriptIsReportedNotRead) {
    std::ofstream(dir / "ush3.dat", std::ios::binary) << "short";
    pair.sim.SimulatorType = 4;
    pair.sim.ShuffleScriptNumber = 3;
    EXPECT_THROW(run(), zb::EngineError);
}

// A script file holds one record of 6,080 bytes: a longer one is read for
// its first record, a shorter one stops the set-up with the file named, and
// a script without a file, or with an empty one, is the empty script.
TEST_F(Tables, ShuffleScriptFilesOfEveryLength) {
    struct Case {
        const char* what;
        long bytes;  // -1: no file
        bool damaged;
    };
    // The lengths sit on both sides of each boundary: nothing against one byte, and one byte short
    // of a record against more than one.
    const Case cases[] = {
        {"no file", -1, false},
        {"an empty file", 0, false},
        {"one byte", 1, true},
        {"one byte short", 6079, true},
        {"one record and more", 6080 + 100, false},
    };
    zb::ShuffleScriptRecord script = zb::blankShuffle("lengths");
    script.StepCode[2] = 'R';
    script.RiffleDrop[200][4] = -7;
    const zb::Bytes record = script.toBytes();
    pair.sim.SimulatorType = 4;
    pair.sim.ShuffleScriptNumber = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "ush3.dat");
        if (c.bytes >= 0) {
            zb::Bytes bytes = record;
            // Shorter lengths cut the record and longer ones pad it with 0x55, so bytes read past
            // the first record would show up in the comparison below.
            bytes.resize(static_cast<std::size_t>(c.bytes), 0x55);
            std::ofstream(dir / "ush3.dat", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        // Each case needs a new engine: the script read by an earlier case would otherwise still
        // be in the object and could pass for this one's, above all where an empty script is
        // expected.
        z = freshEngine();
        if (c.damaged) {
            try {
                run();
                ADD_FAILURE() << "the set-up read a damaged script";
            } catch (const zb::EngineError& e) {
                EXPECT_NE(std::string(e.what()).find("ush3.dat"), std::string::npos) << e.what();
            }
            continue;
        }
        run();
        EXPECT_EQ(z->run.RealShuffleOn, -1);
        EXPECT_EQ(z->run.ShuffleScript.toBytes(), c.bytes <= 0 ? zb::Bytes(6080, 0) : record);
        // The set-up must not create the script file when there is none, and must leave an empty
        // one in place.
        EXPECT_EQ(fs::exists(dir / "ush3.dat"), c.bytes >= 0);
    }
}

TEST_F(Tables, BigPlayerRowsBecomeShoePositions) {
    players(2);
    pair.sim.SimulatorType = 1;
    pair.sim.TeamPlayOn = -1;
    pair.sim.BpRows = 1;
    // The row's value is in decks left to play. With six decks, 1.0 covers the last 52 of the 312
    // positions, 261 to 312, and position 260 is the first one outside it.
    pair.sim.BpTableValues[0] = 1.0f;
    pair.sim.BpTableCounts[0] = 3;
    pair.sim.BpTableCodes[0] = -1;
    const int16_t entry[5] = {50, 20, 10, 10, 10};
    for (std::size_t i = 0; i < 5; ++i) pair.sim.BpEntryRounds[i] = entry[i];
    run();
    EXPECT_EQ(z->run.BigPlayerOn, -1);
    // A position no row covers never calls the Big Player in: no count
    // reaches it.
    EXPECT_GT(z->run.BpCountByPosition[312 - 52], 80);
    EXPECT_GT(z->run.BpCountByPosition[1], 80);
    for (int p = 312 - 51; p <= 312; ++p) {
        // Counts and codes are stored with 40 added, like decision cells: a count of 3 becomes 43
        // and the code -1 becomes 39.
        EXPECT_EQ(z->run.BpCountByPosition[p], 43) << p;
        EXPECT_EQ(z->run.BpCodeByPosition[p], 39) << p;
    }
    // The entry chances are turned into running sums (50, 50 + 20, 70 + 10 and so on) that end at
    // 100, so one draw out of 100 can be compared with them in order.
    const int32_t cumulative[5] = {50, 70, 80, 90, 100};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(z->run.BpEntryCumulative[i], cumulative[i]);
    EXPECT_EQ(z->setup.WongStart[1], -1);
}

TEST_F(Tables, SideBetStakesByCount) {
    pair.sim.CustomRuleBonusCount = 1;  // every rule is a side bet
    pair.sim.CustomRuleFlags[0][0] = -1;
    // Bet type 0 takes its stake from the rule itself. The stake table is indexed by count plus
    // 40, so the threshold of +2 puts the first stake of 50 at row 42 and leaves row 41 at 0.
    pair.sim.CustomRulePayoffs[0][2] = 2;   // from a count of +2
    pair.sim.CustomRulePayoffs[0][3] = 50;  // five units
    pair.seat.SideBetType[0] = 0;
    pair.sim.CustomRuleFlags[1][0] = -1;
    pair.seat.SideBetType[1] = 2;
    pair.seat.SideBetFrom[1] = -1;
    pair.seat.SideBetTo[1] = 1;
    // Bet type 2 takes its stakes from the seat's own table, which is indexed by count plus 30:
    // entries 29 to 31 are the counts -1 to 1. They move to rows 39 to 41 of the stake table, and
    // counts beyond either end take the nearest entry, 10 below and 30 above.
    pair.seat.SideBetTable[1][29] = 10;
    pair.seat.SideBetTable[1][30] = 20;
    pair.seat.SideBetTable[1][31] = 30;
    pair.sim.SideBetUseSideCount[1] = -1;
    run();
    EXPECT_EQ(z->run.CustomRulesOn, -1);
    EXPECT_EQ(z->run.SideBetSideCount, -1);
    EXPECT_EQ(z->run.SideBetStakeTable[41][0], 0);
    EXPECT_EQ(z->run.SideBetStakeTable[42][0], 50);
    EXPECT_EQ(z->run.SideBetStakeTable[140][0], 50);
    EXPECT_EQ(z->run.SideBetStakeTable[0][1], 10);
    EXPECT_EQ(z->run.SideBetStakeTable[39][1], 10);
    EXPECT_EQ(z->run.SideBetStakeTable[40][1], 20);
    EXPECT_EQ(z->run.SideBetStakeTable[41][1], 30);
    EXPECT_EQ(z->run.SideBetStakeTable[140][1], 30);
}

TEST_F(Tables, SideBetTableOutsideItsCountsIsReported) {
    pair.sim.CustomRuleFlags[0][0] = -1;
    pair.seat.SideBetType[0] = 2;
    // The seat's table starts at a count of -30, so -40 would index ten places before its first
    // entry.
    pair.seat.SideBetFrom[0] = -40;
    pair.seat.SideBetTo[0] = 5;
    EXPECT_THROW(run(), zb::EngineError);
}

// Side-bet values the stake table cannot be built from stop the set-up with
// a message that names the set-up file; the set-up record is left as it was.
TEST_F(Tables, SideBetValuesTheStakeTableCannotUseAreReportedWithTheFile) {
    struct Case {
        const char* what;
        int16_t bonusCount, from, to;
        const char* says;
    } cases[] = {
        {"counts below the table", 1, -31, 5, "counts -30 to 30"},
        {"counts above the table", 1, 0, 31, "counts -30 to 30"},
        {"counts the wrong way round", 1, 3, -3, "lowest count"},
        {"no first side bet", 0, 0, 0, "bonus rules"},
        {"more bonus rules than rules", 22, 0, 0, "bonus rules"},
    };
    for (const auto& c : cases) {
        pair.sim.CustomRuleBonusCount = c.bonusCount;
        pair.sim.CustomRuleFlags[0][0] = -1;
        pair.seat.SideBetType[0] = 2;
        pair.seat.SideBetFrom[0] = c.from;
        pair.seat.SideBetTo[0] = c.to;
        try {
            run();
            ADD_FAILURE() << c.what << ": not reported";
        } catch (const zb::EngineError& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("cfg.zba"), std::string::npos) << c.what << ": " << text;
            EXPECT_NE(text.find(c.says), std::string::npos) << c.what << ": " << text;
        }
        // Reading the set-up back from disk shows that a refused range was neither clamped nor
        // swapped in the stored file, so the user still finds the value the message speaks of.
        zb::SetupPair stored = zb::loadSetupPair(dir, "cfg");
        EXPECT_EQ(stored.seat.SideBetFrom[0], c.from) << c.what;
        EXPECT_EQ(stored.seat.SideBetTo[0], c.to) << c.what;
    }
}

// A seat that bets by the running count and a seat that bets by the true
// count each stake their side bet at their own count: "Bet >= 2" places the
// stake at a count of 2 and not at 1, whichever count the seat bets by.
TEST_F(Tables, SideBetStakeFollowsEachSeatsOwnCount) {
    players(2);
    for (std::size_t p = 0; p < 2; ++p) pair.seat.SeatNextCardOnly[p] = 0;
    pair.seat.SeatBetNumber[0] = 301;  // by the running count
    pair.seat.SeatBetNumber[1] = 302;  // by the true count
    zb::BetStrategyRecord byRunning, byTrue;
    byRunning.ByRunningCount = -1;
    zb::writeBetStrategy(dir, 301, byRunning);
    zb::writeBetStrategy(dir, 302, byTrue);
    pair.sim.CustomRuleBonusCount = 1;  // every rule is a side bet
    pair.sim.CustomRuleFlags[0][0] = -1;
    pair.sim.CustomRulePayoffs[0][2] = 2;   // bet at a count of +2 or more
    pair.sim.CustomRulePayoffs[0][3] = 50;  // five units
    pair.sim.CustomRulePlayerHand[0][0] = 2;  // pays on three cards: never here
    run();
    // The seats must really differ in how they bet, or the cases below would test the same path
    // twice.
    ASSERT_EQ(z->setup.BetsByRunningCount[0], -1);
    ASSERT_EQ(z->setup.BetsByRunningCount[1], 0);
    ASSERT_EQ(z->run.CustomRulesOn, -1);

    // The count cell the round books a seat's count in: count + 40 for a
    // running-count seat (its stored count + 70, less 30) and for a
    // true-count seat (its stored true count) alike.
    struct Case {
        int16_t seat;
        int32_t count;
        int32_t stake;
    } cases[] = {{0, 2, 50}, {0, 1, 0}, {0, 30, 50}, {1, 2, 50}, {1, 1, 0}, {1, -5, 0}};
    for (const auto& c : cases) {
        const int s = c.seat;
        // The round's state is set by hand, because DoBonus is called without a dealt round. Every
        // split hand is emptied first, so that only the two cards of hand 0 are seen.
        for (int e = 0; e < 4; ++e) z->play.HandCardCounts[e][s] = 0;
        z->play.HandCardIds[0][s][1] = 8;
        z->play.HandCardIds[0][s][2] = 3;
        z->play.HandCardValues[0][s][1] = 8;
        z->play.HandCardValues[0][s][2] = 3;
        z->play.HandCardCounts[0][s] = 2;
        z->play.FirstHandCards[s] = 2;
        z->play.DealerUpId = 13;
        z->play.DealerHoleId = 9;
        // Stake and result are cleared for each case; otherwise a stake of 50 from one count could
        // carry over into the next, where 0 is expected.
        z->play.RoundBonusResult[s] = z->play.SideBetStake[s] = z->play.SideBetIbaStake[s] = 0;
        int16_t seat = c.seat;
        // Each seat has 81 count cells and a count of zero sits at cell 40 of its block. Seat 1 at
        // a count of 2 is therefore 2 + 40 + 81 = 123.
        int32_t winloss = 10, bet = 1, ptc = c.count + 40 + 81 * s, unused = 0, before = 10, dealerBj = 0;
        // The totals must agree with the cards set above: 8 + 3 = 11 for the player, and a king
        // with a 9 for the dealer's 19.
        int32_t first = 11, dealer = 19, up = 10, hole = 9;
        z->DoBonus(seat, winloss, bet, ptc, unused, unused, unused, unused, before, dealerBj, first, dealer, up, hole);
        EXPECT_EQ(z->play.SideBetStake[s], c.stake) << "seat " << s << " at count " << c.count;
        // The side bet cannot win with two cards, so the whole stake is lost and the result is its
        // negative; where nothing was staked it is 0.
        EXPECT_EQ(z->play.RoundBonusResult[s], -c.stake) << "seat " << s << " at count " << c.count;
    }
}

// ---------------------------------------------------------- a run after a run

// A set-up that uses most of what the run set-up builds.
void richSetup(zb::SetupPair& pair) {
    // The strategy numbers refer to files that RunAfterRun::SetUp writes, so this set-up only runs
    // in that fixture. The seats are deliberately unlike each other, so that values left over from
    // one seat or table do not happen to match another's.
    pair.seat.PlayerCount = 3;
    pair.seat.SeatPlayNumber[0] = 20001;
    pair.seat.SeatPlayNumber[1] = 2;
    pair.seat.SeatPlayNumber[2] = 3;
    pair.seat.SeatSideCountNumber[1] = 7;
    pair.seat.SeatHalfTcChar[2] = 'Y';
    pair.seat.SeatTcRounding[1] = 1;
    pair.seat.SeatAceAdjust[2] = 2;
    pair.seat.SeatTenSideCount[0] = -1;
    pair.seat.SeatSuitsAndFaces[1] = 0;
    pair.seat.SeatNextCardOnly[1] = 0;
    pair.seat.SeatBetCardValues[1][5] = 10;
    // The shoe's cards and the deck number are separate settings and have to be changed together.
    zb::setStandardShoe(pair.sim, 8);
    pair.sim.DecksChar = 8;
    pair.sim.SurrenderChar = 3;
    pair.sim.NoSplitAcesChar = 1;
    pair.sim.HardDoubleKind = 2;
    pair.sim.SimulatorType = 1;
    pair.sim.TeamPlayOn = -1;
    pair.sim.BpRows = 2;
    pair.sim.BpTableValues[0] = 4.0f;
    pair.sim.BpTableValues[1] = 2.0f;
    pair.sim.FloatDeckRanges[3] = 200;
    pair.sim.CustomRuleFlags[4][0] = -1;
    pair.sim.CustomRulePayoffs[4][3] = 20;
    pair.sim.StSeatOffset = 10;
    pair.sim.PeekChar = 2;
}

class RunAfterRun : public DataFolder, public ::testing::WithParamInterface<bool> {
protected:
    // The base fixture has to be set up first, since savePlay writes into its data folder. All
    // files are written for both set-ups; the plain one simply does not refer to most of them.
    void SetUp() override {
        DataFolder::SetUp();
        auto multi = countingStrategy("Multi");
        multi.MultiDecisionFactor = 0;
        const int16_t members[3] = {1, 2, 3};
        // The 9999 ends the list before the third member, so strategy 3 is not loaded for the
        // multi-strategy seat and its count of sub-strategies is 2.
        const int16_t starts[3] = {1, 150, 9999};
        for (std::size_t i = 0; i < 3; ++i) {
            multi.MultiStrategyNumbers[i] = members[i];
            multi.MultiSwitchValues[i] = starts[i];
        }
        savePlay(20001, multi);
        auto rc = countingStrategy("Running");
        rc.TrueCountDivisor = 2;
        setCell(rc, kHardStand, 3, 8, 24975);
        savePlay(2, rc);
        auto cd = countingStrategy("Composition");
        cd.CdIndexCounts[0] = 1;
        cd.cdIndexCard(0, 0) = 10;
        cd.cdIndexHand(0, 0, 0) = 7;
        cd.cdIndexHand(0, 0, 1) = 9;
        // The seat that plays this strategy in the rich set-up uses half counts, so the value is
        // also doubled around 100, from 60 to 20.
        cd.cdIndexValue(0, 0) = 60;
        cd.InsuranceRule = 9998;
        for (std::size_t i = 0; i < 10; ++i) cd.InsuranceHandTable[i] = static_cast<int16_t>(10 * i);
        setCell(cd, kSurrender, 1, 8, -2);
        savePlay(3, cd);
        auto side = countingStrategy("Side");
        side.SideCountCards[0] = 1;
        setCell(side, kHardDouble, 0, 3, 4);
        savePlay(7, side);
    }
};

// This compares the raw bytes of the whole member, including seats and blocks that are not in
// play, which is where leftovers of an earlier run would sit. It expects the two engines to be
// named a and b, and a member that is a plain value or array: for a pointer only the address would
// be compared.
#define EXPECT_SAME(field) EXPECT_EQ(std::memcmp(&a.field, &b.field, sizeof a.field), 0) << #field

// Only the members listed here are compared. A table newly added to the run set-up has to be added
// to this list too, or values left over in it will go unnoticed.
void expectSameTables(const zbg::ZbG& a, const zbg::ZbG& b) {
    EXPECT_SAME(run.SeatStride);
    EXPECT_SAME(run.IndexTableLast);
    EXPECT_SAME(run.SubStrategyCount);
    EXPECT_SAME(run.HardStandCells);
    EXPECT_SAME(run.SplitStandCells);
    EXPECT_SAME(run.SoftStandCells);
    EXPECT_SAME(run.HardDoubleCells);
    EXPECT_SAME(run.SoftDoubleCells);
    EXPECT_SAME(run.SplitCells);
    EXPECT_SAME(run.SurrenderCells);
    EXPECT_SAME(run.SideCountFactors);
    EXPECT_SAME(run.DoubleSurrenderCells);
    EXPECT_SAME(run.CdHardStand2);
    EXPECT_SAME(run.CdHardStandFlags);
    EXPECT_SAME(run.CdSurrender2);
    EXPECT_SAME(run.CdHardDouble2);
    EXPECT_SAME(run.CdHardStand3);
    EXPECT_SAME(run.CdSplit);
    EXPECT_SAME(run.CdPresent2);
    EXPECT_SAME(run.CdSplitPresent);
    EXPECT_SAME(run.InsuranceCells);
    EXPECT_SAME(run.InitialCount);
    EXPECT_SAME(run.PerCardValuesOn);
    EXPECT_SAME(run.AceAdjustOn);
    EXPECT_SAME(run.TenSideCountOn);
    EXPECT_SAME(run.SideCountOn);
    EXPECT_SAME(run.SideCountPlayOn);
    EXPECT_SAME(run.CountValues);
    EXPECT_SAME(run.ColourValues);
    EXPECT_SAME(run.CardCountValues);
    EXPECT_SAME(run.QuarterDecksDealt);
    EXPECT_SAME(run.SubStrategyNumber);
    EXPECT_SAME(run.SubStrategyStartCard);
    EXPECT_SAME(run.SubStrategyBankroll);
    EXPECT_SAME(run.MultiStrategyOn);
    EXPECT_SAME(run.CardStrategy);
    EXPECT_SAME(run.CardStrategyBase);
    EXPECT_SAME(run.CardInsuranceBase);
    EXPECT_SAME(run.InsuranceTenths);
    EXPECT_SAME(run.DeckTotalRc);
    EXPECT_SAME(run.SurrenderMinimum);
    EXPECT_SAME(setup.RunningCountOnly);
    EXPECT_SAME(setup.RcTableHalf);
    EXPECT_SAME(setup.HalfCountSeat);
    EXPECT_SAME(setup.SideCountValues);
    EXPECT_SAME(run.PeekOnAce);
    EXPECT_SAME(run.PeekOnTen);
    EXPECT_SAME(run.FloatRangeByCard);
    EXPECT_SAME(run.BetErrorEvery);
    EXPECT_SAME(run.SideBetStakeTable);
    EXPECT_SAME(run.Bankroll);
    EXPECT_SAME(run.ShoeChecksum);
    EXPECT_SAME(run.TrackerSeat);
    EXPECT_SAME(run.TcTableBase);
    EXPECT_SAME(run.TcTablePoorSlug);
    EXPECT_SAME(run.TcTableRichSlug);
    EXPECT_SAME(run.BigPlayerOn);
    EXPECT_SAME(run.BpCountByPosition);
    EXPECT_SAME(run.BpCodeByPosition);
    EXPECT_SAME(setup.TrueCountTable);
    EXPECT_SAME(setup.InsuranceTcTable);
}

// true: the rich set-up first, then the plain one; false: the other way.
TEST_P(RunAfterRun, GivesTheTablesOfAFreshObject) {
    // Both orders are needed. Rich then plain shows values that the second set-up fails to clear;
    // plain then rich shows tables that are only built properly on an object that has not been
    // used.
    const bool richFirst = GetParam();
    zb::SetupPair plain = pair;
    zb::SetupPair rich = pair;
    richSetup(rich);
    // The references point to the two copies and not to pair, so the assignments to pair below do
    // not change what they refer to.
    const zb::SetupPair& first = richFirst ? rich : plain;
    const zb::SetupPair& second = richFirst ? plain : rich;

    pair = first;
    run(*z, "first");
    ASSERT_EQ(z->props.Abort, 0);
    pair = second;
    run(*z, "second");
    // The reference result comes from an engine that has seen only the second set-up, under the
    // same run name, so any difference must stem from the first run on the reused object.
    auto fresh = freshEngine();
    run(*fresh, "second");
    expectSameTables(*z, *fresh);
}

INSTANTIATE_TEST_SUITE_P(Orders, RunAfterRun, ::testing::Bool());

// This is a plain TEST_F on a parameterized fixture: it uses the files from SetUp but must not
// call GetParam, which has no value here.
TEST_F(RunAfterRun, SameSetUpTwiceGivesTheSameTables) {
    richSetup(pair);
    run(*z, "same");
    auto fresh = freshEngine();
    run(*fresh, "same");
    // The fresh engine runs between the two runs of the reused one, so the second run is compared
    // with a result that was made once from the same settings.
    run(*z, "same");
    expectSameTables(*z, *fresh);
    // The rich set-up did reach what it was meant to exercise.
    EXPECT_EQ(z->run.SubStrategyCount[0], 2);
    // These checks guard the comparison itself: two engines that both skipped a feature would also
    // have equal tables.
    EXPECT_EQ(z->setup.RunningCountOnly[1], -1);
    EXPECT_EQ(z->run.CdPresent2, -1);
    EXPECT_EQ(z->run.BigPlayerOn, -1);
    EXPECT_EQ(z->run.TrackerSeat, 1);
}

}  // namespace

}  // namespace newsim_tables_cases
