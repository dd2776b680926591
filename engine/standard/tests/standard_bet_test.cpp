// The tracked player's decision before the deal: the bet from the tables, the
// progression codes, the first bet of a shoe, the ramp's columns, the
// betting errors, the cap and the bankroll guard; back-counting entries,
// exits and skipped shoes; the heat timers; the bankroll levels.
#include <gtest/gtest.h>

#include "engine/standard/round/bet.h"
#include "engine/standard/round/frame.h"
#include "engine/standard/round/variant.h"
#include "engine/standard/table/table.h"
#include "engine/standard/tests/support/frame_support.h"

namespace {

namespace st = zbg::standard;
using General = st::RoundVersion<true, false, false>;

// Every cell of the win table holds `win`, of the loss table `loss`.
void fillBets(zbg::ZbG& g, int16_t win, int16_t loss) {
    for (auto& row : g.setup.BetTable1[0])
        for (auto& cell : row)
            cell = win;
    for (auto& row : g.setup.BetTable2[0])
        for (auto& cell : row)
            cell = loss;
}

class StandardBet : public ::testing::Test {
protected:
    std::unique_ptr<zbg::ZbG> engine = zbstd::makeEngine(3);
    zbg::ZbG& g = *engine;
    st::CallFrame call;

    void SetUp() override {
        fillBets(g, 2, 3);
        g.run.NextCard = 50;
        g.play.RoundCount[0] = 40;
        g.play.BetCount[0] = 70;
        g.play.LastBet[0] = 1;
        g.setup.MaxBet = 200;
        g.setup.MaxShoeRounds = 1000;
        g.play.CutCard = 260;
        // Push codes that keep the push's result (0: the loss table).
        g.setup.ProgressionRules[0][st::kPushRule] = st::kKeepResult;
        g.setup.ProgressionRules[0][st::kPushRule + 1] = st::kKeepResult;
    }
    int32_t bet() { return st::decideBet<true>(g, call).bet; }
};

TEST_F(StandardBet, TheTableFollowsTheLastResult) {
    call.previousResult = 10;
    EXPECT_EQ(bet(), 2);
    call.previousResult = -10;
    EXPECT_EQ(bet(), 3);
    call.previousResult = 15;
    EXPECT_EQ(bet(), 2);
    call.previousResult = 0;
    EXPECT_EQ(bet(), 3) << "a push kept as its result reads the loss table";
    g.setup.ProgressionRules[0][st::kPushRule + 1] = 1;  // the count is at the threshold (0) or above
    EXPECT_EQ(bet(), 2) << "a push code of 1 reads the win table";
}

// 350 units: 200 played and the next row 200; the pending bet stays 350 for
// a code that repeats the bet.
TEST_F(StandardBet, ABetAboveTheCapIsPlayedAsTheCap) {
    fillBets(g, 350, 350);
    call.previousResult = 10;
    EXPECT_EQ(bet(), 200);
    EXPECT_EQ(g.run.BetRow[0], 200);
    EXPECT_EQ(g.play.LastBet[0], 350);
    fillBets(g, 7, 7);
    call.previousResult = 0;
    g.setup.ProgressionRules[0][st::kPushRule + 1] = st::kRepeatBet;
    EXPECT_EQ(bet(), 200);
    EXPECT_EQ(g.play.LastBet[0], 350);
}

TEST_F(StandardBet, ATableBetOfNothingIsPlayedAsOneUnit) {
    fillBets(g, 0, 0);
    call.previousResult = 10;
    EXPECT_EQ(bet(), 1);
    EXPECT_EQ(g.run.BetRow[0], 1);
}

TEST_F(StandardBet, TheFirstBetOfAShoeIsFixed) {
    g.setup.EntryBet[0] = 5;
    g.play.RoundCount[0] = 46;
    call.firstBetOfShoe = true;
    EXPECT_EQ(bet(), 5);
    EXPECT_FALSE(call.firstBetOfShoe);
    EXPECT_TRUE(call.playedInShoe);
    call.previousResult = 10;
    EXPECT_EQ(bet(), 2) << "the next round bets by the table";
}

TEST_F(StandardBet, TheRampsColumns) {
    g.setup.CountBase[0] = 1;
    const struct {
        int32_t trueCount, column;
    } byTrueCount[] = {{-5, 0}, {0, 0}, {1, 1}, {20, 20}, {21, 21}, {30, 21}};
    for (const auto& c : byTrueCount) {
        g.play.RoundCount[0] = 40 + c.trueCount;
        EXPECT_EQ(st::rampColumn(g, 1), c.column) << "true count " << c.trueCount;
    }
    g.setup.BetsByRunningCount[0] = -1;
    const struct {
        int32_t runningCount, column;
    } byRunningCount[] = {{1, 0}, {2, 1}, {22, 21}, {23, 21}, {-60, 0}};
    for (const auto& c : byRunningCount) {
        g.play.BetCount[0] = 70 + c.runningCount;
        EXPECT_EQ(st::rampColumn(g, 2), c.column) << "running count " << c.runningCount;
    }
}

// The bet is the cell at the last bet's row and the count's column.
TEST_F(StandardBet, TheCellAtTheLastBetsRowAndTheCountsColumn) {
    g.setup.BetTable1[0][4][3] = 9;
    g.run.BetRow[0] = 4;
    g.setup.CountBase[0] = 1;
    g.play.RoundCount[0] = 43;
    call.previousResult = 10;
    EXPECT_EQ(bet(), 9);
    EXPECT_EQ(g.run.BetRow[0], 9);
}

TEST_F(StandardBet, TheEndOfTheShoeReadsItsOwnRow) {
    g.setup.LastRoundOn[0] = -1;
    g.setup.LastRoundCards[0] = 10;
    g.setup.BetTable1[0][199][1] = 11;  // true count 0 reads column 1
    call.previousResult = 10;
    g.run.NextCard = 249;
    EXPECT_EQ(bet(), 2);
    g.run.NextCard = 250;
    EXPECT_EQ(bet(), 11);
    // Cut card and rounds: both are needed.
    g.setup.PenetrationMode = 3;
    EXPECT_EQ(bet(), 2);
    g.play.ShoeRound = 999;
    EXPECT_EQ(bet(), 11);
}

// After a split, the split code below the progression threshold sends the
// player to the loss table; above it to the win table; a repeat code keeps
// the bet.
TEST_F(StandardBet, TheProgressionCodes) {
    g.setup.ProgressionOn[0] = -1;
    g.run.DeckTotalTc[0] = 42;
    g.setup.ProgressionRules[0][st::kSplitRule] = -1;
    g.setup.ProgressionRules[0][st::kSplitRule + 1] = 1;
    g.setup.ProgressionRules[0][st::kDoubleRule] = st::kRepeatBet;
    g.setup.ProgressionRules[0][st::kSurrenderRule] = st::kKeepResult;
    call.previousResult = 20;
    call.previousSplitHands = 2;
    g.play.RoundCount[0] = 41;
    EXPECT_EQ(bet(), 3) << "split, below";
    g.play.RoundCount[0] = 42;
    call.previousResult = -20;
    EXPECT_EQ(bet(), 2) << "split, above";
    call.previousSplitHands = 0;
    call.previousDoubledHands = 1;
    g.play.RoundCount[0] = 41;
    g.play.LastBet[0] = 6;
    EXPECT_EQ(bet(), 6) << "double, below: the same bet";
    call.previousDoubledHands = 0;
    g.standard.LastSurrendered = -1;
    call.previousResult = -5;
    EXPECT_EQ(bet(), 3) << "surrender, below: the result itself";
    EXPECT_EQ(g.standard.LastSurrendered, 0);
    // By the running count the threshold is the running count's.
    g.setup.BetsByRunningCount[0] = -1;
    g.run.DeckTotalRc[0] = 75;
    g.play.BetCount[0] = 74;
    call.previousSplitHands = 1;
    call.previousResult = 10;
    EXPECT_EQ(bet(), 3);
}

TEST_F(StandardBet, EveryTenthRoundOfTheCallIsABettingError) {
    fillBets(g, 1, 1);
    g.run.BetErrorEvery[0] = 10;
    for (int round = 1; round <= 30; ++round)
        EXPECT_EQ(bet(), round % 10 == 0 ? 2 : 1) << round;
    fillBets(g, 4, 4);
    for (int round = 31; round <= 40; ++round)
        EXPECT_EQ(bet(), round % 10 == 0 ? 1 : 4) << round;
}

// Session bankroll guard: minimum bet 1 unit, table bet 2 units.
TEST_F(StandardBet, TheBankrollGuard) {
    g.props.Mass = -1;
    g.setup.SimSetup.SessionDataOn = -1;
    g.setup.SimSetup.SessionOptions[st::kDisallowBigBet] = -1;
    g.setup.BetTable1[0][1][0] = 1;
    call.bankrollFloor = 20;
    call.previousResult = 10;
    const struct {
        int32_t bank, bet;
        bool played;
    } cases[] = {{25, 2, true}, {20, 2, true}, {15, 1, true}, {10, 1, true}, {5, 0, false}};
    for (const auto& c : cases) {
        g.run.Bankroll[0] = c.bank;
        g.run.BetRow[0] = 1;
        const st::BetDecision d = st::decideBet<true>(g, call);
        EXPECT_EQ(d.played, c.played) << c.bank;
        EXPECT_EQ(d.bet, c.bet) << c.bank;
    }
    // A running-count player keeps its bet, and is stopped by one bet.
    g.setup.BetsByRunningCount[0] = -1;
    g.run.Bankroll[0] = 15;
    EXPECT_FALSE(st::decideBet<true>(g, call).played);
    g.run.Bankroll[0] = 20;
    EXPECT_EQ(st::decideBet<true>(g, call).bet, 2);
}

// ---------------------------------------------------------------------------
// Back-counting.

class StandardBackCount : public StandardBet {
protected:
    void SetUp() override {
        StandardBet::SetUp();
        g.setup.WongStart[0] = -1;
        g.run.WongState[0] = -1;
        g.setup.LastEntryPosition[0] = 500;
    }
    void rule(int32_t entryKind, int32_t entry, int32_t leave, int32_t exitKind = 0, int32_t exit = 0) {
        for (int s = 0; s < zbg::kBackCountRuleSets; ++s) {
            g.standard.EntryKind[s] = entryKind;
            g.standard.EntryValue[s] = entry;
            g.standard.LeaveValue[s] = leave;
            g.standard.ExitKind[s] = exitKind;
            g.standard.ExitValue[s] = exit;
        }
    }
};

TEST_F(StandardBackCount, Entries) {
    const struct {
        const char* what;
        int32_t kind, entry, leave, shoeRoundNext, running, trueIndex, position;
        st::Seating seating;
        int32_t pendingBet;
    } cases[] = {
        {"enter now", 1, 0, 0, 1, 70, 40, 50, st::Seating::Plays, 7},
        {"after 3 rounds: the third", 2, 3, 0, 3, 70, 40, 50, st::Seating::Plays, 1},
        {"after 3 rounds: the second", 2, 3, 0, 2, 70, 40, 50, st::Seating::SitsOut, 7},
        {"running count at least +2: at the leave value -1", 3, 2, -1, 1, 69, 40, 50, st::Seating::SkipsShoe,
         7},
        {"running count at least +2: at +1", 3, 2, -1, 1, 71, 40, 50, st::Seating::SitsOut, 7},
        {"running count at least +2: at +2", 3, 2, -1, 1, 72, 40, 50, st::Seating::Plays, 1},
        {"true count at least 1: at 1", 4, 1, -99, 1, 70, 41, 50, st::Seating::Plays, 1},
        {"true count at least 1: at the leave value", 4, 1, 0, 1, 70, 40, 50, st::Seating::SkipsShoe, 7},
        {"running count at most -2", 5, -2, 0, 1, 68, 40, 50, st::Seating::Plays, 1},
        {"true count at most -1", 6, -1, 0, 1, 70, 39, 50, st::Seating::Plays, 1},
        {"past the last entry position", 1, 0, 0, 1, 70, 40, 500, st::Seating::SitsOut, 7},
        {"no entry rule", 0, 0, 0, 1, 70, 40, 50, st::Seating::Plays, 7},
    };
    for (const auto& c : cases) {
        rule(c.kind, c.entry, c.leave);
        g.run.WongState[0] = -1;
        g.play.LastBet[0] = 7;
        call.leftOnLeave = false;
        g.play.ShoeRound = c.shoeRoundNext - 1;
        g.play.BetCount[0] = c.running;
        g.play.RoundCount[0] = c.trueIndex;
        g.run.NextCard = c.position;
        EXPECT_EQ(st::backCount(g, call), c.seating) << c.what;
        EXPECT_EQ(g.play.LastBet[0], c.pendingBet) << c.what;
        EXPECT_EQ(call.leftOnLeave, c.seating == st::Seating::SkipsShoe) << c.what;
    }
}

// Exit kind 4, true count -1 or lower, and the limits on leaving after a
// round's result.
TEST_F(StandardBackCount, ExitsAsFarAsTheLastResultAllows) {
    rule(1, 0, 0, 4, -1);
    g.setup.AfterExitState[0] = 1;
    const struct {
        int32_t condition, previous, trueIndex;
        bool leaves;
    } cases[] = {
        {1, -10, 39, true}, {1, -10, 40, false}, {1, 10, 30, false}, {1, 0, 30, false},   {3, 0, 30, false},
        {3, 10, 30, true},  {3, -10, 30, true},  {2, 10, 30, true},  {2, -10, 30, false}, {0, 0, 30, true},
    };
    for (const auto& c : cases) {
        g.setup.WongExitLimit[0] = c.condition;
        g.run.WongState[0] = 0;
        call.leftOnCountExit = false;
        call.previousResult = c.previous;
        g.play.RoundCount[0] = c.trueIndex;
        const st::Seating seating = st::backCount(g, call);
        EXPECT_EQ(seating == st::Seating::SitsOut, c.leaves)
            << c.condition << " " << c.previous << " " << c.trueIndex;
        EXPECT_EQ(call.leftOnCountExit, c.leaves);
    }
}

TEST_F(StandardBackCount, TheOtherExitKinds) {
    const struct {
        int32_t kind, value, shoeRoundNext, running, trueIndex;
        bool leaves;
        int32_t state;
    } cases[] = {
        {2, 5, 5, 70, 40, true, 1},   {2, 5, 4, 70, 40, false, 0}, {3, -2, 1, 68, 40, true, -3},
        {3, -2, 1, 69, 40, false, 0}, {5, 3, 1, 73, 40, true, -3}, {6, 2, 1, 70, 42, true, -3},
        {6, 2, 1, 70, 41, false, 0},
    };
    g.setup.AfterExitState[0] = -3;
    for (const auto& c : cases) {
        rule(1, 0, 0, c.kind, c.value);
        g.run.WongState[0] = 0;
        call.leftOnCountExit = false;
        g.play.ShoeRound = c.shoeRoundNext - 1;
        g.play.BetCount[0] = c.running;
        g.play.RoundCount[0] = c.trueIndex;
        st::backCount(g, call);
        EXPECT_EQ(g.run.WongState[0], c.state) << c.kind;
        EXPECT_EQ(call.leftOnCountExit, c.leaves && c.kind != 2) << c.kind;
    }
}

// Waiting two rounds after an exit: out, out, then watching (and the entry
// tested in that round).
TEST_F(StandardBackCount, AnExitWaitsItsRounds) {
    rule(4, 3, -99, 4, -1);
    g.setup.AfterExitState[0] = -3;
    g.run.WongState[0] = 0;
    g.play.RoundCount[0] = 38;
    EXPECT_EQ(st::backCount(g, call), st::Seating::SitsOut);
    EXPECT_EQ(g.run.WongState[0], -3);
    g.play.RoundCount[0] = 45;
    EXPECT_EQ(st::backCount(g, call), st::Seating::SitsOut);
    EXPECT_EQ(g.run.WongState[0], -2);
    EXPECT_EQ(st::backCount(g, call), st::Seating::Plays);
    EXPECT_EQ(g.run.WongState[0], 0);
}

// Entry and exit at the same count (a record whose values are all 0: enter
// at a true count of 0 or more, leave at 0 or less): the seat plays the
// round it enters, and its exit is tested from the next round on.
TEST_F(StandardBackCount, ASeatPlaysTheRoundItEnters) {
    rule(4, 0, -99, 4, 0);
    g.setup.AfterExitState[0] = 1;
    g.play.RoundCount[0] = 40;
    call.previousResult = 0;
    EXPECT_EQ(st::backCount(g, call), st::Seating::Plays);
    EXPECT_EQ(g.run.WongState[0], 0);
    EXPECT_FALSE(call.leftOnCountExit);
    call.previousResult = 10;
    EXPECT_EQ(st::backCount(g, call), st::Seating::SitsOut);
    EXPECT_EQ(g.run.WongState[0], 1);
    EXPECT_TRUE(call.leftOnCountExit);
}

TEST_F(StandardBackCount, AnExitMayLeaveTheShoe) {
    rule(1, 0, 0, 4, -1);
    g.setup.AfterExitState[0] = 1;
    g.setup.LeaveTableOnExit[0] = -1;
    g.run.WongState[0] = 0;
    g.play.RoundCount[0] = 30;
    EXPECT_EQ(st::backCount(g, call), st::Seating::SkipsShoe);
    EXPECT_TRUE(call.leftOnCountExit);
}

// The rule set: by depth without heat or bankroll betting; the active heat
// level (1 over 2) under heat; the bankroll level under bankroll betting.
TEST_F(StandardBackCount, TheRuleSetInForce) {
    g.standard.DepthStrategy[50] = 4;
    EXPECT_EQ(st::ruleSet(g, call), 4);
    g.standard.HeatOn = -1;
    EXPECT_EQ(st::ruleSet(g, call), 0);
    call.heat2Active = true;
    EXPECT_EQ(st::ruleSet(g, call), 2);
    call.heat1Active = true;
    EXPECT_EQ(st::ruleSet(g, call), 1);
    g.standard.HeatOn = 0;
    call.heat1Active = call.heat2Active = false;
    g.setup.BetByBankroll[0] = -1;
    g.play.BankrollBetLevel[0] = 3;
    EXPECT_EQ(st::ruleSet(g, call), 3);
}

// The frame around back-counting: a round sat out deals two cards fewer and
// counts as a skipped hand; leaving the shoe skips the rounds of the search
// (at least one in the block) and shuffles.
TEST_F(StandardBackCount, RoundsSatOutAndShoesSkipped) {
    st::TableFrame table;
    st::beginCall(g, call);
    zbstd::seatPlayers(g, 3, 2);
    g.setup.PenetrationMode = 0;
    g.setup.CutBase = 260;
    g.setup.WongStart[0] = -1;
    rule(3, 5, -99);  // running count +5 to enter
    g.run.NextCard = 50;
    g.play.CutCard = 260;
    g.play.RunCount[0] = 70;
    EXPECT_EQ(st::playRound<General>(g, call, table), 1);
    EXPECT_EQ(g.standard.DealOffsetHole, 5);
    EXPECT_EQ(g.standard.DealSize, 6);
    EXPECT_EQ(g.stats.zxhndskptot1_[0], 1);
    int64_t rounds = 0;
    for (int32_t n : g.stats.zxsttccntRounds_)
        rounds += n;
    EXPECT_EQ(rounds, 0) << "a round sat out is not a round of the statistics";

    // The entry rule's leave threshold: the shoe is left, which is no round
    // of the block; the new table is found at once.
    rule(3, 5, 99);
    const int32_t shuffles = g.props.xnumshuffle;
    EXPECT_EQ(st::playRound<General>(g, call, table), 0);
    EXPECT_EQ(g.stats.zxhndskptot1_[0], 1);
    EXPECT_EQ(g.props.xnumshuffle, shuffles + 1);
    EXPECT_EQ(g.stats.zMiscPots_[13], 1);
    // A shoe found at once is watched for a round before it may be left.
    EXPECT_EQ(st::playRound<General>(g, call, table), 1);
    EXPECT_EQ(g.stats.zxhndskptot1_[0], 2);
    EXPECT_EQ(g.props.xnumshuffle, shuffles + 1);
    // With 4 rounds to search: the shoe is left, then each of the 4 rounds
    // is sat out with no card dealt; the next round is at the new shoe.
    g.setup.TableSearchRounds[0] = 4;
    EXPECT_EQ(st::playRound<General>(g, call, table), 0);
    EXPECT_EQ(g.stats.zMiscPots_[13], 2);
    const int32_t newShoe = g.run.NextCard;
    for (int round = 1; round <= 4; ++round) {
        EXPECT_EQ(st::playRound<General>(g, call, table), 1);
        EXPECT_EQ(g.stats.zxhndskptot1_[0], 2 + round);
    }
    EXPECT_EQ(g.run.NextCard, newShoe) << "no card dealt while searching";
    // This shoe took a search to find: it may be left at once.
    EXPECT_EQ(st::playRound<General>(g, call, table), 0);
    EXPECT_EQ(g.stats.zMiscPots_[13], 3);
}

// ---------------------------------------------------------------------------
// Heat.

class StandardHeat : public ::testing::Test {
protected:
    std::unique_ptr<zbg::ZbG> engine = zbstd::makeEngine();
    zbg::ZbG& g = *engine;
    st::CallFrame call;
    void SetUp() override {
        g.setup.HeatOn1 = -1;
        g.setup.HeatPeriods[0] = 100;
        g.setup.HeatPeriods[1] = 5;
        g.setup.HeatPeriods[2] = 300;
        g.setup.HeatPeriods[3] = 25;
        st::startHeat(g, call);
    }
};

// Every 100 rounds for 5: with u 0.5 the periods are exact; with u 0 and
// 0.999 the lengths vary by half their length and the gaps by a tenth.
TEST_F(StandardHeat, LevelOneComesAndGoesByItsPeriods) {
    const struct {
        double u;
        int32_t lasts, gap;
    } cases[] = {{0.5, 5, 100}, {0.0, 2, 90}, {0.999, 7, 110}};
    for (const auto& c : cases) {
        st::startHeat(g, call);
        int32_t started = 0, ended = 0, again = 0;
        for (int32_t round = 1; round <= 400 && again == 0; ++round) {
            const bool was = call.heat1Active;
            st::advanceHeat(g, call, c.u);
            if (!was && call.heat1Active) {
                if (started == 0)
                    started = round;
                else
                    again = round;
            }
            if (was && !call.heat1Active) ended = round;
            EXPECT_FALSE(call.heat2Active);
        }
        EXPECT_EQ(started, 100) << c.u;
        EXPECT_EQ(ended - started, c.lasts) << c.u;
        EXPECT_EQ(again - ended, c.gap) << c.u;
        EXPECT_EQ(call.heatLevel(), 1);
    }
}

TEST_F(StandardHeat, LevelTwoHoldsAndLevelOneWaits) {
    g.setup.HeatOn2 = -1;
    g.setup.HeatPeriods[2] = 30;
    g.setup.HeatPeriods[0] = 1000;
    st::startHeat(g, call);
    for (int round = 1; round < 30; ++round)
        st::advanceHeat(g, call, 0.5);
    EXPECT_FALSE(call.heat2Active);
    st::advanceHeat(g, call, 0.5);
    EXPECT_TRUE(call.heat2Active);
    EXPECT_EQ(call.heatLevel(), 2);
    for (int round = 31; round < 55; ++round)
        st::advanceHeat(g, call, 0.5);
    EXPECT_TRUE(call.heat2Active);
    st::advanceHeat(g, call, 0.5);
    EXPECT_FALSE(call.heat2Active) << "25 rounds of level 2";
    EXPECT_EQ(call.heat2Counter, 30);
}

// A level whose option is off never starts, whatever its counter.
TEST_F(StandardHeat, ALevelThatIsOffNeverStarts) {
    g.setup.HeatPeriods[2] = 0;
    st::startHeat(g, call);
    for (int round = 1; round <= 1000; ++round) {
        st::advanceHeat(g, call, 0.3);
        ASSERT_FALSE(call.heat2Active) << round;
    }
    g.setup.HeatOn1 = 0;
    g.setup.HeatOn2 = -1;
    g.setup.HeatPeriods[0] = 0;
    g.setup.HeatPeriods[2] = 50;
    st::startHeat(g, call);
    for (int round = 1; round <= 1000; ++round) {
        st::advanceHeat(g, call, 0.3);
        ASSERT_FALSE(call.heat1Active) << round;
    }
}

// Under heat the bet reads the heat strategy's columns.
TEST_F(StandardBet, HeatMovesTheBetColumns) {
    call.switches = true;
    call.previousResult = 10;
    // True count 0 reads column 1 of each strategy.
    g.setup.BetTable1[0][1][23] = 12;
    g.setup.BetTable1[0][1][45] = 24;
    call.heat1Active = true;
    EXPECT_EQ(bet(), 12);
    g.run.BetRow[0] = 1;
    call.heat1Active = false;
    call.heat2Active = true;
    EXPECT_EQ(bet(), 24);
}

TEST_F(StandardBet, StrategiesByDepthBankrollAndAlternation) {
    call.switches = true;
    call.previousResult = 10;
    g.setup.BetByDepth[0] = -1;
    g.setup.BetColumnOffset[0][50] = 44;
    g.setup.CountBaseByBlock[0][44] = -2;
    g.play.RoundCount[0] = 40;  // true count 0 = base + 2: column 3 of strategy 2
    g.setup.BetTable1[0][1][47] = 8;
    EXPECT_EQ(bet(), 8);
    g.setup.BetByDepth[0] = 0;
    g.setup.BetByBankroll[0] = -1;
    g.play.BankrollBetShift[0] = 66;
    g.setup.BetTable1[0][1][67] = 13;
    g.run.BetRow[0] = 1;
    EXPECT_EQ(bet(), 13);
    g.setup.BetByBankroll[0] = 0;
    g.setup.BetAlternating[0] = -1;
    g.setup.BetTable1[0][1][23] = 5;
    g.setup.BetTable1[0][1][1] = 6;
    g.run.BetRow[0] = 1;
    EXPECT_EQ(bet(), 5);
    g.run.BetRow[0] = 1;
    EXPECT_EQ(bet(), 6);
    g.run.BetRow[0] = 1;
    EXPECT_EQ(bet(), 5);
}

// ---------------------------------------------------------------------------
// Bankroll levels.

TEST(StandardBankrollLevels, TheFirstThresholdBelowTheBankroll) {
    const int32_t never = zbg::kNoBankrollSwitch;
    const int32_t rising[6] = {0, 1000, 2000, never, never, never};
    const int32_t falling[6] = {0, 3000, 2000, 1000, 0, 0};
    EXPECT_EQ(st::bankrollLevelOf(1500, rising), 1);
    EXPECT_EQ(st::bankrollLevelOf(2500, rising), 1);
    EXPECT_EQ(st::bankrollLevelOf(900, rising), 0);
    EXPECT_EQ(st::bankrollLevelOf(1000, rising), 0);
    EXPECT_EQ(st::bankrollLevelOf(2500, falling), 2);
    EXPECT_EQ(st::bankrollLevelOf(3000, falling), 2);
    EXPECT_EQ(st::bankrollLevelOf(-5, falling), 0) << "a zero threshold never matches";
}

TEST(StandardBankrollLevels, BettingAndPlayingLevelsFollowTheBankroll) {
    auto engine = zbstd::makeEngine();
    zbg::ZbG& g = *engine;
    g.setup.BetByBankroll[0] = -1;
    g.run.BankrollSwitching[0] = -1;
    const int32_t bets[6] = {0, 1000, 2000, 0, 0, 0};
    const int32_t plays[6] = {0, 3000, 500, 0, 0, 0};
    std::copy(bets, bets + 6, g.setup.SubBetBankroll[0]);
    std::copy(plays, plays + 6, g.run.SubStrategyBankroll[0]);
    g.run.Bankroll[0] = 1500;
    st::updateBankrollLevels(g);
    EXPECT_EQ(g.play.BankrollBetLevel[0], 1);
    EXPECT_EQ(g.play.BankrollBetShift[0], 22);
    EXPECT_EQ(g.sessions.BankrollSubStrategy[0], 2);
    EXPECT_EQ(g.play.BankrollPlane[0], 600);
    EXPECT_EQ(g.play.BankrollInsuranceShift[0], 44);
}

}  // namespace
