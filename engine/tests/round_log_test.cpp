// The hand log as the round loop writes it: rounds dealt from given cards
// with the log on, read back from "KLog.ZB".
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/records/hand_log_record.h"
#include "engine/class/zbg.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

namespace fs = std::filesystem;

class RoundLog : public ::testing::Test {
protected:
    zbfix::FixtureFolder folder{"round_log"};
    std::unique_ptr<zbg::ZbG> z;

    // Starts a run of `pair` dealt from `cards` with the hand log on.
    void start(zb::SetupPair pair, const std::string& cards) {
        startWith(zbfix::withDebugCards(std::move(pair), cards));
    }
    void startIds(zb::SetupPair pair, const std::vector<int>& ids) {
        startWith(zbfix::withDebugCardIds(std::move(pair), ids));
    }
    void startWith(zb::SetupPair pair) {
        pair.sim.HandLogOn = -1;
        pair.sim.HandLogLength = 1;
        folder.writeSetup("Logged", pair);
        z = folder.startRun("Logged", 11);
    }
    void play(int calls = 1) {
        for (int i = 0; i < calls; ++i) {
            z->props.Abort = 0;
            z->DoSimM();
        }
    }
    std::vector<zb::HandLogRecord> records() {
        if (z->setup.HandLogFile != nullptr) std::fflush(z->setup.HandLogFile);
        return zb::readHandLog(zb::handLogPath(folder.path())).records;
    }
    static std::vector<int> kinds(const std::vector<zb::HandLogRecord>& log) {
        std::vector<int> k;
        for (const auto& r : log) k.push_back(r.LogKind);
        return k;
    }
};

// Card identities: 1..13 spades, 14..26 clubs, 27..39
// hearts, 40..52 diamonds.
TEST_F(RoundLog, ASplitIntoThreeHandsWritesOneRecordPerHand) {
    // 8s, 8c against a 6 (hole 10s); the first hand draws 8h and splits
    // again, then 10c; the second hand 10h, the third 10d; the dealer draws
    // the Js and busts: three hands of 18 win one bet each.
    startIds(zbfix::gameR1(), {8, 6, 21, 10, 34, 23, 36, 49, 11});
    play();
    const auto log = records();
    ASSERT_EQ(kinds(log), (std::vector<int>{0, 1, 2}));
    const std::array<std::array<int, 2>, 3> cards{{{8, 23}, {21, 36}, {34, 49}}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const auto& r = log[static_cast<std::size_t>(k)];
        EXPECT_EQ(r.PlayerCards[0], cards[k][0]);
        EXPECT_EQ(r.PlayerCards[1], cards[k][1]);
        EXPECT_EQ(r.PlayerCards[2], 0);
        EXPECT_EQ(r.DealerCards[0], 6);
        EXPECT_EQ(r.DealerCards[1], 10);
        EXPECT_EQ(r.DealerCards[2], 11);
        EXPECT_EQ(r.DealerCards[3], 0);
        EXPECT_EQ(r.HandResult, 10);
        EXPECT_EQ(r.BetUnits, 1);
        EXPECT_EQ(r.LogSeat, 0);
        EXPECT_EQ(r.FirstCardPos, 1);      // the round opens the shoe
        EXPECT_EQ(r.RoundCountByte, 40);   // no count: a true count of 0
        EXPECT_EQ(r.BetCountByte, 70);     // a running count of 0
        EXPECT_EQ(r.UnitSize, 10);
        EXPECT_EQ(r.RunningTotal, k == 0 ? 30 : 0);
    }
    EXPECT_EQ(z->setup.HandLogTotal, 30);
    EXPECT_EQ(z->setup.LogRounds, 999) << "one call of the budget for the seat";
}

TEST_F(RoundLog, HandResultsAndTheRunningTotalFollowEachRound) {
    // A doubled 11 that wins, then (next call) a natural, then a 16 that busts.
    start(zbfix::gameR1(), "6,6,5,10,10,10");
    play();
    auto log = records();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].HandResult, 20);
    EXPECT_EQ(log[0].RunningTotal, 20);
    EXPECT_EQ(log[0].PlayerCards[2], 10);

    // Each later call shuffles before its round: the first shuffle of a call
    // is never logged.
    play();
    log = records();
    ASSERT_EQ(kinds(log), (std::vector<int>{0, 0}));
    EXPECT_EQ(log[1].RunningTotal, 40);
}

TEST_F(RoundLog, ADealerWhoStandsOnTwoCardsLeavesTheRestZero) {
    start(zbfix::gameR1(), "10,10,8,9");
    play();
    const auto log = records();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].HandResult, -10);
    EXPECT_EQ(log[0].DealerCards[0], 10);
    EXPECT_EQ(log[0].DealerCards[1], 9);
    for (std::size_t i = 2; i < 9; ++i) EXPECT_EQ(log[0].DealerCards[i], 0) << i;
}

// A shoe of many rounds, in which a back-counter enters and leaves.
zb::SetupPair longShoe() {
    zb::SetupPair pair = zbfix::gameR1();
    pair.sim.PenetrationMode = 0;
    pair.sim.ShufflePointCards = 52;
    return pair;
}

class BackCountLog : public RoundLog {
protected:
    // Seat 0 watches after each shuffle, enters at once and leaves at the
    // second round of the shoe.
    void backCounter(bool leavesTable) {
        start(longShoe(), "10,10,8,8");
        z->setup.WongStart[0] = -1;
        z->run.WongState[0] = -1;
        z->setup.WongEntryRule[0] = 1;
        z->setup.WongExitRule[0] = 2;
        z->setup.WongExitLevel[0] = 2;
        z->setup.WongExitLimit[0] = 0;
        z->setup.LastEntryPosition[0] = 999;
        z->setup.LeaveTableOnExit[0] = leavesTable ? -1 : 0;
        z->setup.TableSearchRounds[0] = 0;
    }
};

TEST_F(BackCountLog, EntryAndExitAreShoeEvents) {
    backCounter(false);
    play(3);
    const auto log = records();
    // Round 1: enters (40) and plays; round 2: leaves (41) and sits out;
    // round 3: sits out until the shuffle.
    ASSERT_EQ(kinds(log), (std::vector<int>{40, 0, 41}));
    EXPECT_EQ(log[0].LogSeat, 0);
    EXPECT_EQ(log[0].PlayerCards[0], 0) << "an event record carries no cards";
    EXPECT_EQ(log[2].LogSeat, 0);
    EXPECT_EQ(log[1].HandResult, 0);
    EXPECT_EQ(z->setup.LogRounds, 997);
}

TEST_F(BackCountLog, LeavingTheTableIsLoggedAtTheShuffleItCauses) {
    backCounter(true);
    play(2);
    const auto log = records();
    // Round 2: leaves (41), the table is changed and shuffled (42); the new
    // shoe is that call's first shuffle, so no "Shuffle"; enters again (40)
    // and plays.
    ASSERT_EQ(kinds(log), (std::vector<int>{40, 0, 41, 42, 40, 0}));
    EXPECT_EQ(log[3].LogSeat, 0);
    EXPECT_EQ(z->zMiscPots(13), 1);
}

TEST_F(RoundLog, EveryShuffleButTheFirstOfACallIsLogged) {
    // Two rounds per shoe with the same cards: the second call plays the
    // shoe's second round, the third call shuffles first.
    zb::SetupPair pair = zbfix::gameR1();
    pair.sim.RoundsPerShoe = 2;
    start(pair, "10,10,8,8");
    play(3);
    EXPECT_EQ(kinds(records()), (std::vector<int>{0, 0, 0}));

    // A chunk of many rounds logs the shuffles after its first.
    zb::SetupPair plain = zbfix::gameR1();
    plain.sim.HandLogOn = -1;
    plain.sim.HandLogLength = 1;
    folder.writeSetup("Logged", plain);
    z = folder.startRun("Logged", 3);
    z->DoSimM();
    const auto log = records();
    EXPECT_EQ(z->setup.LogRounds, 0);
    EXPECT_EQ(z->props.Abort, -1);
    EXPECT_EQ(z->props.Rounds, 62500) << "the run stops at the end of the block";
    // One round per shoe: the budget of 1,000 writes goes to 500 rounds and
    // the 500 shuffles after them (a split round writes several records in
    // one write).
    int rounds = 0, shuffles = 0;
    for (const auto& r : log) {
        rounds += r.LogKind == 0;
        shuffles += r.LogKind == zb::kHandLogShuffle;
    }
    EXPECT_EQ(rounds, 500);
    EXPECT_EQ(shuffles, 500);
    EXPECT_EQ(log.front().LogKind, 0);
    EXPECT_EQ(log.back().LogKind, zb::kHandLogShuffle);
}

TEST_F(RoundLog, TheLastWriteOfTheBudgetStopsTheRun) {
    zb::SetupPair pair = zbfix::countingGame(3);
    start(pair, "10,10,10,5,9,9,9,8,10,10,10");
    z->setup.LogRounds = 1;
    play();
    const auto log = records();
    // Seat 0's hands are the last records; seats 1 and 2 write nothing.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].LogSeat, 0);
    EXPECT_EQ(z->setup.HandLogFile, nullptr);
}

TEST_F(RoundLog, ASessionEndIsWrittenAfterTheSeatsHands) {
    // A one-unit session: the lost round ends it bankrupt.
    zb::SetupPair pair = zbfix::gameR1();
    pair.sim.SessionDataOn = -1;
    pair.sim.SessionBankrollSetting = 1;
    pair.sim.SessionTargetSetting = 5;
    pair.sim.SessionMaxLength = 1000;
    start(pair, "10,10,6,7,10");
    EXPECT_EQ(z->run.Bankroll[0], 10);
    play();
    const auto log = records();
    ASSERT_EQ(kinds(log), (std::vector<int>{0, zb::kHandLogSessionBankrupt}));
    EXPECT_EQ(log[0].StartBankroll, 10);
    EXPECT_EQ(log[1].RunningTotal, 10) << "ten tenths lost";
    EXPECT_EQ(log[1].LogSeat, 0);
    EXPECT_EQ(log[1].UnitSize, 10);
}

TEST_F(RoundLog, TheSideBetFieldsOfOneSeatDoNotReachTheNext) {
    start(zbfix::countingGame(2), "10,10,10,10,9,9");
    // What a bonus routine left for an earlier seat is blanked at each seat.
    z->log.BonusLog.Hands[0].BonusWon = 55;
    z->log.BonusLog.Hands[0].SideBetAmount = -5;
    z->log.BonusLog.FixedBonusResult = 7;
    play();
    const auto log = records();
    ASSERT_EQ(log.size(), 2u);
    for (const auto& r : log) {
        EXPECT_EQ(r.BonusWon, 0);
        EXPECT_EQ(r.SideBetAmount, 0);
        EXPECT_EQ(r.bonusNames(), std::string(30, ' '));
    }
    EXPECT_EQ(log[0].HandResult, 10);  // 20 against 19
    EXPECT_EQ(log[1].HandResult, 0);   // 19 against 19
}

}  // namespace
