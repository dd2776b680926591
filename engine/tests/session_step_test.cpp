// The session step after each settlement, on hand-made sequences of round
// results: bankrupt, target, round limit won, lost or even, minimum length,
// extend count, forced new shoes, several boxes, rebates and bankroll levels.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/class/zbg.h"
#include "engine/play/sessions.h"

namespace {

using zbg::sessionAfterSettlement;

// Session settings in units, as the set-up holds them.
struct Settings {
    int32_t bankroll = 500;
    int32_t target = 600;
    int32_t maxLength = 400;
    int32_t minLength = 0;
    int16_t extendCount = 999;
};

class SessionStep : public ::testing::Test {
protected:
    void SetUp() override { make(Settings{}); }

    void make(const Settings& s) {
        z = std::make_unique<zbg::ZbG>();
        z->setup.SimSetup.SessionDataOn = -1;
        z->setup.SimSetup.SessionMaxLength = s.maxLength;
        z->setup.SimSetup.SessionMinLength = s.minLength;
        z->setup.SimSetup.SessionExtendCount = s.extendCount;
        z->run.SessionBankroll = s.bankroll * 10;
        z->run.SessionTarget = s.target * 10;
        z->setup.SeatCount = 1;
        for (int p = 0; p < 7; ++p) z->run.Bankroll[p] = z->run.SessionBankroll;
        for (int seat = 0; seat < 7; ++seat) {
            z->play.RoundCount[seat] = 40;  // true count 0
            z->play.SeatBet[seat] = 1;
        }
        z->play.ChunkCount = 1;
    }
    // One round of seat 0 with a money result in units.
    void round(int32_t units, bool shuffleNext = false) { sessionAfterSettlement(*z, 0, units * 10, shuffleNext); }
    void rounds(int n, int32_t units) {
        for (int i = 0; i < n; ++i) round(units);
    }

    std::unique_ptr<zbg::ZbG> z;
};

// ---------------------------------------------------------------------------
// How sessions end.

struct EndCase {
    const char* name;
    Settings settings;
    std::vector<int32_t> results;  // money per round, units
    // Expected after the sequence.
    int32_t bankrupt, target, won, lost, num;
    int32_t bankroll;       // units
    int32_t sessionRounds;  // rounds of the session in progress
    int32_t sums[8];        // zSessMean of player 0, tenths or rounds
};

std::vector<int32_t> repeat(int n, int32_t v) { return std::vector<int32_t>(static_cast<std::size_t>(n), v); }

std::vector<int32_t> alternate(int n, int32_t v) {
    std::vector<int32_t> r;
    for (int i = 0; i < n; ++i) r.push_back(i % 2 == 0 ? v : -v);
    return r;
}

class SessionEnds : public SessionStep, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SessionEnds, SequenceEndsAsWorkedOut) {
    const EndCase& c = GetParam();
    make(c.settings);
    for (int32_t r : c.results) round(r);
    EXPECT_EQ(z->zSessBankrupt(0), c.bankrupt);
    EXPECT_EQ(z->zSessTarget(0), c.target);
    EXPECT_EQ(z->zSessWon(0), c.won);
    EXPECT_EQ(z->zSessLost(0), c.lost);
    EXPECT_EQ(z->zSessNum(0), c.num);
    EXPECT_EQ(z->run.Bankroll[0], c.bankroll * 10);
    EXPECT_EQ(z->run.SessionRounds[0], c.sessionRounds);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(z->zSessMean(k), c.sums[k]) << "kind " << k;
    EXPECT_EQ(z->play.ForceShuffle, 0) << "no new shoe unless asked for";
}

const EndCase kEndCases[] = {
    // 10 units lost one at a time: bankrupt after 10 rounds, 100 tenths lost.
    {"Bankrupt", {10, 600, 400, 0, 999}, repeat(10, -1), 1, 0, 0, 0, 1, 10, 0, {0, 100, 100, 0, 10, 10, 0, 10}},
    // Two sessions back to back, the second one 3 rounds in.
    {"BankruptTwice", {10, 600, 400, 0, 999}, repeat(23, -1), 2, 0, 0, 0, 2, 7, 3,
     {0, 200, 200, 0, 20, 20, 0, 20}},
    // A loss beyond the bankroll ends the session at once: 10 + 5 units lost.
    {"BankruptBelowZero", {10, 600, 400, 0, 999}, {5, -20}, 1, 0, 0, 0, 1, 10, 0, {0, 150, 150, 0, 2, 2, 0, 2}},
    // The target is a bankroll level: 10 units up from 100 reaches 110.
    {"TargetIsABankrollLevel", {100, 110, 400, 0, 999}, repeat(5, 2), 0, 1, 0, 0, 1, 100, 0,
     {-100, 0, -100, 5, 0, 5, 5, 0}},
    // The set-up's defaults 500 and 600: ten rounds of +10 units.
    {"DefaultTarget", {500, 600, 400, 0, 999}, repeat(10, 10), 0, 1, 0, 0, 1, 500, 0,
     {-1000, 0, -1000, 10, 0, 10, 10, 0}},
    {"RoundLimitLost", {100, 600, 5, 0, 999}, repeat(5, -1), 0, 0, 0, 1, 1, 100, 0, {0, 50, 50, 0, 5, 5, 0, 0}},
    {"RoundLimitWon", {100, 600, 5, 0, 999}, repeat(5, 1), 0, 0, 1, 0, 1, 100, 0, {-50, 0, -50, 5, 0, 5, 0, 0}},
    // Even at the limit: ended and counted as a session, nothing booked.
    {"RoundLimitEven", {100, 600, 4, 0, 999}, alternate(4, 3), 0, 0, 0, 0, 1, 100, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
    // The target is reached after 3 rounds, but the session lasts 8.
    {"MinimumLengthHoldsTheTarget", {100, 103, 400, 8, 999}, repeat(8, 1), 0, 1, 0, 0, 1, 100, 0,
     {-80, 0, -80, 8, 0, 8, 8, 0}},
    {"MinimumLengthNotYetReached", {100, 103, 400, 8, 999}, repeat(7, 1), 0, 0, 0, 0, 0, 107, 7,
     {0, 0, 0, 0, 0, 0, 0, 0}},
    // A bankroll never goes on below zero, however short the session.
    {"BankruptBeforeMinimumLength", {3, 600, 400, 100, 999}, repeat(3, -1), 1, 0, 0, 0, 1, 3, 0,
     {0, 30, 30, 0, 3, 3, 0, 3}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, SessionEnds, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Options of the set-up.

TEST_F(SessionStep, StopsSwitchedOffNeverEndASession) {
    make({100, 110, 5, 0, 999});
    z->setup.SimSetup.SessionOptions[0] = -1;  // no target
    z->setup.SimSetup.SessionOptions[1] = -1;  // no round limit
    rounds(20, 1);
    EXPECT_EQ(z->zSessNum(0), 0);
    EXPECT_EQ(z->run.Bankroll[0], 1200);
    EXPECT_EQ(z->run.SessionRounds[0], 20);
}

TEST_F(SessionStep, EachEndAsksForANewShoeOnlyWithItsOwnOption) {
    struct Case {
        const char* name;
        int option;
        Settings settings;
        int32_t units;
        int n;
    };
    const Case cases[] = {
        {"bankrupt", 3, {5, 600, 400, 0, 999}, -1, 5},
        {"round limit", 4, {100, 600, 5, 0, 999}, -1, 5},
        {"target", 5, {100, 105, 400, 0, 999}, 1, 5},
    };
    for (const auto& c : cases) {
        for (int option : {3, 4, 5}) {
            make(c.settings);
            z->setup.SimSetup.SessionOptions[static_cast<std::size_t>(option)] = -1;
            rounds(c.n - 1, c.units);
            EXPECT_EQ(z->play.ForceShuffle, 0) << c.name;
            round(c.units);
            EXPECT_EQ(z->zSessNum(0), 1) << c.name;
            EXPECT_EQ(z->play.ForceShuffle != 0, option == c.option) << c.name << " with option " << option;
        }
    }
}

TEST_F(SessionStep, ExtendCountHoldsTheEndsWhileTheCountIsHigh) {
    make({100, 103, 3, 0, 2});
    z->play.RoundCount[0] = 43;  // true count +3, not below 2
    rounds(6, 1);
    EXPECT_EQ(z->zSessNum(0), 0);
    EXPECT_EQ(z->run.SessionRounds[0], 6);
    // Still high, but the shoe is shuffled before the next round.
    round(1, true);
    EXPECT_EQ(z->zSessTarget(0), 1);
    EXPECT_EQ(z->zSessNum(0), 1);
    // The count falls below: the limit ends the next long session.
    rounds(2, 0);
    z->play.RoundCount[0] = 41;
    round(0);
    EXPECT_EQ(z->zSessNum(0), 2);
}

TEST_F(SessionStep, ExtendCountZeroEndsOnlyAtANegativeCountOrAShuffle) {
    make({100, 600, 2, 0, 0});
    rounds(4, 0);
    EXPECT_EQ(z->zSessNum(0), 0) << "count 0 is not below 0";
    z->play.RoundCount[0] = 39;
    round(0);
    EXPECT_EQ(z->zSessNum(0), 1);
    z->play.RoundCount[0] = 45;
    rounds(3, 0);
    round(0, true);
    EXPECT_EQ(z->zSessNum(0), 2);
}

TEST_F(SessionStep, RunningCountSeatsCompareTheirRunningCount) {
    make({100, 600, 2, 0, 3});
    z->setup.RunningCountOnly[0] = -1;
    z->play.RoundCount[0] = 72;  // running count +2, below 3
    rounds(2, 0);
    EXPECT_EQ(z->zSessNum(0), 1);
    z->play.RoundCount[0] = 75;  // running count +5
    rounds(3, 0);
    EXPECT_EQ(z->zSessNum(0), 1);
}

// ---------------------------------------------------------------------------
// Back-counting.

TEST_F(SessionStep, ASeatSittingOutKeepsItsBankrollAndRoundsButMayEndAtTheLimit) {
    make({100, 105, 3, 0, 999});
    rounds(2, 1);
    z->run.WongState[0] = -1;
    z->run.Bankroll[0] = 2000;  // beyond the target: only a playing seat ends there
    rounds(3, 0);
    EXPECT_EQ(z->zSessTarget(0), 0);
    EXPECT_EQ(z->run.SessionRounds[0], 2);
    z->run.SessionRounds[0] = 3;
    round(0);
    EXPECT_EQ(z->zSessWon(0), 1) << "the round limit applies to a seat sitting out";
    z->run.Bankroll[0] = 0;
    round(0);
    EXPECT_EQ(z->zSessBankrupt(0), 0) << "only a playing seat goes bankrupt";
}

// ---------------------------------------------------------------------------
// Players with several boxes.

class SessionBoxes : public SessionStep {
protected:
    // Player 0 plays seats 0 and 1, player 1 seat 2.
    void seats() {
        z->setup.SeatCount = 3;
        z->setup.SecondBox[1] = -1;
        z->setup.SeatPlayer[0] = z->setup.SeatPlayer[1] = 0;
        z->setup.SeatPlayer[2] = 1;
    }
    void table(int32_t a, int32_t b, int32_t c) {
        sessionAfterSettlement(*z, 0, a * 10, false);
        sessionAfterSettlement(*z, 1, b * 10, false);
        sessionAfterSettlement(*z, 2, c * 10, false);
    }
};

TEST_F(SessionBoxes, TheLastBoxWithABetDecides) {
    make({10, 600, 400, 0, 999});
    seats();
    // Player 0 falls to -2 after its first box, then wins 5 on its second:
    // its bankroll never ended the round below zero.
    table(-12, 5, 0);
    EXPECT_EQ(z->zSessBankrupt(0), 0);
    EXPECT_EQ(z->run.Bankroll[0], 30);
    // Without a bet on the second box the first box decides.
    z->play.SeatBet[1] = 0;
    table(-4, 0, 0);
    EXPECT_EQ(z->zSessBankrupt(0), 1);
    EXPECT_EQ(z->run.Bankroll[0], 100);
}

TEST_F(SessionBoxes, ARoundCountsOnceForAPlayerWithTwoBoxes) {
    make({100, 600, 3, 0, 999});
    seats();
    table(1, 1, 1);
    table(1, 1, 1);
    EXPECT_EQ(z->run.SessionRounds[0], 2);
    EXPECT_EQ(z->run.SessionRounds[1], 2);
    table(1, 1, 1);
    EXPECT_EQ(z->zSessWon(0), 1);
    EXPECT_EQ(z->zSessWon(1), 1);
    EXPECT_EQ(z->zSessMean(0), -60) << "both boxes' money";
    EXPECT_EQ(z->zSessMean(3), 3) << "three rounds, not six";
}

TEST_F(SessionBoxes, APlayerSittingOutDoesNotPlayOnItsFurtherBox) {
    make({100, 600, 400, 0, 999});
    seats();
    z->run.WongState[0] = -1;
    table(0, 0, 0);
    EXPECT_EQ(z->run.SessionRounds[0], 0);
    EXPECT_EQ(z->run.SessionRounds[1], 1);
}

TEST_F(SessionBoxes, APlayersCountIsReadAtItsOwnSeat) {
    make({100, 600, 2, 0, 3});
    seats();
    z->play.RoundCount[1] = 40;  // player 0's second box: count 0
    z->play.RoundCount[2] = 45;  // player 1 at seat 2: count +5, not below 3
    table(0, 0, 0);
    table(0, 0, 0);
    EXPECT_EQ(z->zSessNum(0), 1);
    EXPECT_EQ(z->zSessNum(1), 0) << "player 1's own count holds its session";
}

TEST_F(SessionBoxes, ThresholdsAreThoseOfTheDecidingSeat) {
    make({100, 600, 400, 0, 999});
    seats();
    for (int k = 1; k <= 5; ++k) {
        z->run.SubStrategyBankroll[1][k] = zbg::kNoBankrollSwitch;
        z->run.SubStrategyBankroll[2][k] = zbg::kNoBankrollSwitch;
    }
    z->run.BankrollSwitching[2] = -1;
    z->run.SubStrategyBankroll[2][1] = 1010;
    z->run.SubStrategyBankroll[1][1] = 1100;  // seat 1 is player 0's
    table(0, 0, 2);
    EXPECT_EQ(z->sessions.BankrollSubStrategy[1], 1);
    EXPECT_EQ(z->play.BankrollPlane[1], 300);
    EXPECT_EQ(z->play.BankrollPlane[0], 0);
}

// A session without a round limit may outlast what its round count holds:
// the count stays at its largest value.
TEST_F(SessionStep, ASessionsRoundCountStopsAtItsLargestValue) {
    z->setup.SimSetup.SessionOptions[1] = -1;  // no round limit
    z->run.SessionRounds[0] = INT32_MAX - 1;
    rounds(3, 0);
    EXPECT_EQ(z->run.SessionRounds[0], INT32_MAX);
    EXPECT_EQ(z->zSessNum(0), 0);
}

// ---------------------------------------------------------------------------
// The rebate of a session's loss.

TEST_F(SessionStep, BankruptSessionRebatesItsLoss) {
    make({10, 600, 400, 0, 999});
    z->setup.SessionRebate = -1;
    z->setup.SessionRebatePercent = 20;
    z->play.SeatBet[0] = 3;
    z->play.RoundResult[0] = -30;
    // 11 units lost: 110 tenths below the start, rebate 22 tenths of a
    // unit, which is 22 / 3 = 7 tenths of the 3-unit bet.
    round(-11);
    EXPECT_EQ(z->zSessBankrupt(0), 1);
    EXPECT_EQ(z->play.RoundResult[0], -30 + 7);
    EXPECT_EQ(z->stats.zxply1tableu6_[2], 22);
    EXPECT_EQ(z->stats.zxsttccnttwl_[40], 22);
    EXPECT_EQ(z->zMiscPots(14), 22);
    EXPECT_EQ(z->zSessMean(1), 110) << "the session result is before the rebate";
}

TEST_F(SessionStep, NoRebateWithoutTheSessionRebate) {
    make({10, 600, 400, 0, 999});
    z->setup.SessionRebatePercent = 20;
    round(-11);
    EXPECT_EQ(z->zSessBankrupt(0), 1);
    EXPECT_EQ(z->zMiscPots(14), 0);
}

TEST_F(SessionStep, RebateUsesTheSeatsOwnBetCell) {
    make({10, 600, 400, 0, 999});
    z->setup.SeatCount = 3;
    z->setup.SeatPlayer[2] = 1;
    z->setup.SessionRebate = -1;
    z->setup.SessionRebatePercent = 50;
    z->play.SeatBet[2] = 60;  // larger bets share cell 50
    sessionAfterSettlement(*z, 2, -100, false);
    EXPECT_EQ(z->zSessBankrupt(1), 1);
    EXPECT_EQ(z->stats.zxply1tableu6_[50 + 56 * 2], 50);
    // The money goes into seat 2's true-count-0 cell, not seat 0's.
    EXPECT_EQ(z->stats.zxsttccnttwl_[40 + 81 * 2], 50);
    EXPECT_EQ(z->stats.zxsttccnttwl_[40], 0);
}

// ---------------------------------------------------------------------------
// Bankroll levels.

TEST_F(SessionStep, BankrollLevelIsTheLastThresholdReachedInOrder) {
    struct Case {
        int32_t bankroll;
        int32_t thresholds[6];
        int32_t level;
    };
    constexpr int32_t kNever = zbg::kNoBankrollSwitch;
    const Case cases[] = {
        {499, {0, 500, 1000, kNever, kNever, kNever}, 0},
        {500, {0, 500, 1000, kNever, kNever, kNever}, 1},
        {2000, {0, 500, 1000, kNever, kNever, kNever}, 2},
        {700, {0, 600, 500, kNever, kNever, kNever}, 2},
        {550, {0, 600, 500, kNever, kNever, kNever}, 2},
        {5, {0, 1, 2, 3, 4, 5}, 5},
        {-10, {0, 1, 2, 3, 4, 5}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(zbg::bankrollLevel(c.bankroll, c.thresholds), c.level) << c.bankroll;
}

TEST_F(SessionStep, LevelsFollowTheBankroll) {
    make({50, 600, 400, 0, 999});
    z->run.BankrollSwitching[0] = -1;
    z->setup.BetByBankroll[0] = -1;
    for (int k = 1; k <= 5; ++k) {
        z->run.SubStrategyBankroll[0][k] = zbg::kNoBankrollSwitch;
        z->setup.SubBetBankroll[0][k] = zbg::kNoBankrollSwitch;
    }
    z->run.SubStrategyBankroll[0][1] = 600;
    z->run.SubStrategyBankroll[0][2] = 700;
    z->setup.SubBetBankroll[0][3] = 550;
    round(6);  // 560 tenths
    EXPECT_EQ(z->sessions.BankrollSubStrategy[0], 0);
    EXPECT_EQ(z->play.BankrollBetShift[0], 66);
    EXPECT_EQ(z->play.BankrollWongShift[0], 21) << "back-counting rows are 7 apart";
    round(10);  // 660
    EXPECT_EQ(z->sessions.BankrollSubStrategy[0], 1);
    EXPECT_EQ(z->play.BankrollPlane[0], 300);
    EXPECT_EQ(z->play.BankrollInsuranceShift[0], 22);
    round(5);  // 710
    EXPECT_EQ(z->sessions.BankrollSubStrategy[0], 2);
    EXPECT_EQ(z->play.BankrollPlane[0], 600);
    EXPECT_EQ(z->play.BankrollInsuranceShift[0], 44);
    // Bankrupt: a fresh session starts at level 0 at once.
    round(-71);
    EXPECT_EQ(z->zSessBankrupt(0), 1);
    EXPECT_EQ(z->play.BankrollPlane[0], 0);
    EXPECT_EQ(z->play.BankrollInsuranceShift[0], 0);
    EXPECT_EQ(z->sessions.BankrollSubStrategy[0], 0);
    EXPECT_EQ(z->play.BankrollBetShift[0], 0);
    EXPECT_EQ(z->play.BankrollWongShift[0], 0);
}

TEST_F(SessionStep, NoLevelsWithoutTheirSwitch) {
    make({50, 600, 400, 0, 999});
    for (int k = 1; k <= 5; ++k) {
        z->run.SubStrategyBankroll[0][k] = 100;
        z->setup.SubBetBankroll[0][k] = 100;
    }
    round(1);
    EXPECT_EQ(z->play.BankrollPlane[0], 0);
    EXPECT_EQ(z->play.BankrollBetShift[0], 0);
}

// ---------------------------------------------------------------------------
// The hand log and sessions switched off.

TEST_F(SessionStep, TheLogKeepsTheLastReportOfTheSession) {
    struct Case {
        int32_t units;
        int kind;
        int32_t result;
    };
    const Case cases[] = {{1, 20, -30}, {-1, 21, 30}, {0, 24, 0}};
    for (const auto& c : cases) {
        make({100, 600, 3, 0, 999});
        z->setup.LogRounds = 10;
        rounds(3, c.units);
        EXPECT_EQ(z->log.LogPending, -1);
        EXPECT_EQ(z->log.HandLogBuffer[zbg::kLogSessionSlot].LogKind, c.kind);
        EXPECT_EQ(z->log.HandLogBuffer[zbg::kLogSessionSlot].RunningTotal, c.result);
    }
    make({10, 600, 400, 0, 999});
    rounds(10, -1);
    EXPECT_EQ(z->log.LogPending, 0) << "nothing pending while the log is off";
    z->setup.LogRounds = 10;
    rounds(10, -1);
    EXPECT_EQ(z->log.HandLogBuffer[zbg::kLogSessionSlot].LogKind, 22);
    EXPECT_EQ(z->log.HandLogBuffer[zbg::kLogSessionSlot].RunningTotal, 100);
    make({100, 101, 400, 0, 999});
    z->setup.LogRounds = 10;
    round(1);
    EXPECT_EQ(z->log.HandLogBuffer[zbg::kLogSessionSlot].LogKind, 23);
}

TEST_F(SessionStep, NothingWithoutSessionData) {
    make({10, 600, 400, 0, 999});
    z->setup.SimSetup.SessionDataOn = 0;
    z->run.BankrollSwitching[0] = -1;
    rounds(20, -1);
    EXPECT_EQ(z->run.Bankroll[0], 100);
    EXPECT_EQ(z->run.SessionRounds[0], 0);
    EXPECT_EQ(z->zSessNum(0), 0);
}

// ---------------------------------------------------------------------------
// No big bet with a low bankroll.

TEST_F(SessionStep, ALowBankrollEndsBankruptBeforeABigBet) {
    struct Case {
        int16_t option;
        int32_t mass;
        int32_t chips;
        bool ends;
    };
    const Case cases[] = {
        {-1, -1, 5, true},   // 3 units left, 5 wanted
        {-1, -1, 3, false},  // exactly enough
        {0, -1, 5, false},   // rule off
        {-1, 0, 5, false},   // only with the extended statistics
    };
    for (const auto& c : cases) {
        make({10, 600, 400, 0, 999});
        z->setup.SimSetup.SessionOptions[6] = c.option;
        z->setup.SimSetup.SessionOptions[3] = -1;
        z->props.Mass = c.mass;
        rounds(7, -1);
        EXPECT_EQ(zbg::sessionEndsBeforeBigBet(*z, 0, c.chips), c.ends) << c.chips;
        EXPECT_EQ(z->zSessBankrupt(0), c.ends ? 1 : 0);
        EXPECT_EQ(z->run.Bankroll[0], c.ends ? 100 : 30);
        EXPECT_EQ(z->play.ForceShuffle != 0, c.ends);
        if (c.ends) {
            EXPECT_EQ(z->zSessMean(7), 7);
            EXPECT_EQ(z->zSessMean(1), 70);
        }
    }
}

}  // namespace
