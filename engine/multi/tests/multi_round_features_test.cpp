// Features of the Multi-Tracking round from given cards: playing errors, a
// count that restarts every round, what a seat sees at insurance and when a
// seat doubles face down, composition-dependent plays, strategies switched
// by depth and by the hand's cards; over whole chunks: the hand log's events
// and sessions. Results are worked out by hand from the cards (order as in
// multi_round_rules_test.cpp).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/records/hand_log_record.h"
#include "engine/class/zbg.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

using Rules = std::function<void(zb::SetupPair&)>;
using Pokes = std::function<void(zbg::ZbG&)>;

constexpr int16_t kAlways = -32000;

int cellOf(int seat, int up, int slot) {
    return seat * 1800 + (up - 1) * 30 + slot;
}

// The Hi-Lo points for a seat of the chart (which counts nothing).
void hiLo(zbg::ZbG& z, int seat) {
    for (int v = 2; v <= 6; ++v)
        z.run.CountValues[seat][v] = 1;
    z.run.CountValues[seat][1] = z.run.CountValues[seat][10] = -1;
}

class MultiFeatures : public ::testing::Test {
protected:
    zbfix::FixtureFolder folder{"multi_features"};

    std::unique_ptr<zbg::ZbG> play(int seats, const std::string& cards, const Rules& rules = {},
                                   const Pokes& pokes = {}, int startCount = 0) {
        zb::SetupPair pair = zbfix::gameR1Seats(seats);
        if (rules) rules(pair);
        pair = zbfix::withDebugCards(std::move(pair), cards);
        pair.sim.DebugStartCount = static_cast<int16_t>(startCount);
        folder.writeSetup("features", pair);
        auto z = folder.startRun("features", 7);
        if (pokes) pokes(*z);
        z->DoSimM();
        EXPECT_EQ(z->props.Rounds, 1);
        return z;
    }
    static int money(zbg::ZbG& z, int seat) {
        return static_cast<int>(zbfix::seatTotals(z, seat).moneyTenths);
    }
    static int insurances(zbg::ZbG& z, int seat) {
        int n = 0;
        for (int tc = 0; tc <= 80; ++tc)
            n += z.zxsttccntINS(tc + 81 * seat);
        return n;
    }
};

TEST_F(MultiFeatures, PlayingErrors) {
    // Every decision the tables call for is missed: 11 against a 6 is not
    // doubled, and not hit either; the dealer's 16 busts on a ten.
    auto z = play(1, "5,6,6,10,10", {}, [](zbg::ZbG& g) { g.run.PlayErrorEvery[0] = 1; });
    EXPECT_EQ(money(*z, 0), 10);
    // Every second one: the double is made (the first), and it wins.
    z = play(1, "5,6,6,10,10,10", {}, [](zbg::ZbG& g) { g.run.PlayErrorEvery[0] = 2; });
    EXPECT_EQ(money(*z, 0), 20);
}

// A count restarting every round: the bet follows the count the round
// started with, the play the restarted count. 16 against a ten stands at a
// true count of +5 and more.
TEST_F(MultiFeatures, ACountRestartingEveryRoundPlaysByTheRestartedCount) {
    auto standAtFive = [](zbg::ZbG& g) { g.run.HardStandCells[cellOf(0, 10, 16)] = 45; };
    // A running count of 60 over six decks: +10; 16 stands and loses to 17.
    auto z = play(1, "10,10,6,7,5", {}, standAtFive, 60);
    EXPECT_EQ(money(*z, 0), -10);
    // Restarted, the seat plays at 0: 16 hits the 5.
    z = play(
        1, "10,10,6,7,5", {},
        [&](zbg::ZbG& g) {
            standAtFive(g);
            g.setup.CountByRound[0] = -1;
        },
        60);
    EXPECT_EQ(money(*z, 0), 10);
}

// A running-count seat insuring at a running count of +5, counting the cards
// it sees before insurance: face up, the ace (-1) and every seat's first two
// cards (2,3 four times: +8) make +7 and it insures; face down, only its own
// two (+2) with the ace, +1, and it does not. The hole card is a 7.
TEST_F(MultiFeatures, TheInsuranceCountHoldsTheCardsTheSeatSees) {
    const std::string cards = "2,2,2,2,1,3,3,3,3,7,10,10,10,10";
    auto seat0 = [](zbg::ZbG& g) {
        hiLo(g, 0);
        g.setup.RunningCountOnly[0] = -1;
        g.setup.TcBeforeInsurance[0] = -1;
        for (int i = 0; i < 22; ++i)
            g.run.InsuranceCells[i] = 75;
    };
    auto insurance = [](zb::SetupPair& p) { p.sim.InsuranceChar = 1; };
    auto z = play(4, cards, insurance, seat0);
    EXPECT_EQ(insurances(*z, 0), 1);
    EXPECT_EQ(money(*z, 0), -15) << "5 hits a ten and busts; the insurance is lost";
    z = play(
        4, cards,
        [&](zb::SetupPair& p) {
            insurance(p);
            p.sim.FaceDownChar = 1;
        },
        seat0);
    EXPECT_EQ(money(*z, 0), -10);
    EXPECT_EQ(insurances(*z, 0), 0);
}

// Face down, a double shows the hand's first two cards and hides the double
// card: seat 2 (16 against a ten, Hi-Lo) sees seat 1's 5,6 (+2) with the up
// card (-1) and its own 10,6 (0): +1, not the 2 seat 1 doubled on.
TEST_F(MultiFeatures, AFaceDownDoubleShowsTheFirstTwoCards) {
    auto seat2 = [](int16_t cell) {
        return [cell](zbg::ZbG& g) {
            hiLo(g, 1);
            g.run.HardStandCells[cellOf(1, 10, 16)] = cell;
        };
    };
    auto faceDown = [](zb::SetupPair& p) { p.sim.FaceDownChar = 1; };
    // Stands at a running count of +1 or more: it stands.
    auto z = play(2, "5,10,10,6,6,7,2", faceDown, seat2(25041));
    EXPECT_EQ(money(*z, 0), -20) << "13 doubled against 17";
    EXPECT_EQ(money(*z, 1), -10);
    // At +2 or more: the hidden 2 does not count, it hits.
    z = play(2, "5,10,10,6,6,7,2,5", faceDown, seat2(25042));
    EXPECT_EQ(money(*z, 1), 10);
}

TEST_F(MultiFeatures, CompositionDependentPlays) {
    const struct {
        const char* what;
        const char* cards;
        int result;
        Rules rules;
        Pokes pokes;
    } cases[] = {
        {"10,6 against a ten stands by its two cards at a true count of 0",
         "10,10,6,7",
         -10,
         {},
         [](zbg::ZbG& g) {
             g.run.HardStandCells[cellOf(0, 10, 16)] = 9876;
             g.run.CdHardStand2[0][0][10][10][6] = g.run.CdHardStand2[0][0][10][6][10] = 100;
             g.run.CdPresent2 = g.run.CdStandOn = -1;
         }},
        {"... and hits when its entry asks for +1",
         "10,10,6,7,5",
         10,
         {},
         [](zbg::ZbG& g) {
             g.run.HardStandCells[cellOf(0, 10, 16)] = 9876;
             g.run.CdHardStand2[0][0][10][10][6] = g.run.CdHardStand2[0][0][10][6][10] = 101;
             g.run.CdPresent2 = g.run.CdStandOn = -1;
         }},
        {"5,4 against a 2 doubles by its two cards",
         "5,2,4,10,10,10",
         20,
         {},
         [](zbg::ZbG& g) {
             g.run.HardDoubleCells[cellOf(0, 2, 9)] = -9876;
             g.run.CdHardDouble2[0][0][2][5][4] = g.run.CdHardDouble2[0][0][2][4][5] = 100;
             g.run.CdDoublePresent = -1;
         }},
        {"10,6 against a ten surrenders by its two cards", "10,10,6,7", -5,
         [](zb::SetupPair& p) { p.sim.SurrenderChar = 1; },
         [](zbg::ZbG& g) {
             g.run.SurrenderCells[cellOf(0, 10, 16)] = -9876;
             g.run.CdSurrender2[0][0][10][10][6] = g.run.CdSurrender2[0][0][10][6][10] = 100;
             g.run.CdSurrenderPresent = -1;
         }},
        {"10,6 against an ace insures by its two cards: 21 wins, the insurance is lost", "10,1,6,7,5", 5,
         [](zb::SetupPair& p) { p.sim.InsuranceChar = 1; },
         [](zbg::ZbG& g) {
             g.run.CdSplit[0][0][10][6] = g.run.CdSplit[0][0][6][10] = 100;
             g.run.CdSplitPresent = -1;
         }},
    };
    for (const auto& c : cases) {
        auto z = play(1, c.cards, c.rules, c.pokes);
        EXPECT_EQ(money(*z, 0), c.result) << c.cards << ": " << c.what;
    }
}

TEST_F(MultiFeatures, StrategiesSwitchedByDepthAndByCards) {
    // By depth: the second strategy, which stands on 16 against a ten, is in
    // force over the whole shoe.
    auto z = play(1, "10,10,6,7", {}, [](zbg::ZbG& g) {
        g.run.MultiStrategyOn[0] = -1;
        for (auto& base : g.run.CardStrategyBase[0])
            base = 300;
        for (auto& slot : g.run.CardStrategy[0])
            slot = 1;
        g.run.HardStandCells[300 + cellOf(0, 10, 16)] = kAlways;
    });
    EXPECT_EQ(money(*z, 0), -10);
    // By the hand's cards: 10,4 hits to 16 with three cards, which the
    // second strategy stands on.
    z = play(1, "10,10,4,7,2,5", {}, [](zbg::ZbG& g) {
        g.run.CardSwitching[0] = -1;
        g.run.HardStandCells[300 + cellOf(0, 10, 16)] = kAlways;
    });
    EXPECT_EQ(money(*z, 0), -10);
    // Without the switch the chart hits 16 and draws the 5.
    z = play(1, "10,10,4,7,2,5");
    EXPECT_EQ(money(*z, 0), 10);
}

// The hand log over a chunk: shuffles, a back-counter entering, leaving by
// its exit rule and leaving the shoe, each an event record; sessions ending
// reach the log with the next event.
TEST_F(MultiFeatures, TheHandLogHasTheEventsOfTheRoundLoop) {
    zb::SetupPair pair = zbfix::countingGame(1);
    pair.sim.HandLogOn = -1;
    pair.sim.HandLogLength = 2;
    pair.sim.SessionDataOn = -1;
    pair.sim.SessionBankrollSetting = 20;
    pair.sim.SessionTargetSetting = 40;
    pair.sim.SessionMaxLength = 100;
    folder.writeSetup("Logged", pair);
    auto z = folder.startRun("Logged", 11);
    z->setup.WongStart[0] = -1;
    for (int level = 0; level < zbg::kBetBlocks; ++level) {
        const int row = zbg::kWongRowStride * level;
        z->setup.WongEntryRule[row] = 4;
        z->setup.WongEntryLevel[row] = 1;
        z->setup.WongExitRule[row] = 4;
        z->setup.WongExitLevel[row] = -1;
        z->setup.WongLeaveLevel[row] = -3;
    }
    z->setup.AfterExitState[0] = -1;
    z->setup.LeaveTableOnExit[0] = 0;
    z->DoSimM();
    // The budget of 2,000 records ends the chunk.
    EXPECT_EQ(z->props.Abort, -1);
    EXPECT_LT(z->props.Rounds, 1'000'000);
    ASSERT_EQ(z->setup.HandLogFile, nullptr) << "closed when the budget is used up";
    const auto log = zb::readHandLog(zb::handLogPath(folder.path())).records;
    ASSERT_EQ(log.size(), 2000u);
    int counts[64] = {};
    for (const auto& r : log)
        ++counts[r.LogKind < 64 ? r.LogKind : 0];
    for (int kind : {40, 41, 42, 43})
        EXPECT_GT(counts[kind], 0) << kind;
    EXPECT_GT(counts[20] + counts[21] + counts[22] + counts[23] + counts[24], 0) << "session records";
    EXPECT_EQ(counts[40] + counts[41] + counts[42] + counts[43] + counts[20] + counts[21] + counts[22] +
                  counts[23] + counts[24],
              2000);
}

// Sessions of the players over a chunk: every session ended is counted,
// and the numbers of their endings add up.
TEST_F(MultiFeatures, SessionsEndBankruptAtTheTargetOrAtTheirLength) {
    zb::SetupPair pair = zbfix::countingGame(7);
    pair.sim.SessionDataOn = -1;
    pair.sim.SessionBankrollSetting = 50;
    pair.sim.SessionTargetSetting = 80;
    pair.sim.SessionMaxLength = 200;
    folder.writeSetup("Sessions", pair);
    auto z = folder.startRun("Sessions", 12);
    z->DoSimM();
    ASSERT_EQ(z->props.Rounds, 1'000'000);
    for (int p = 0; p < 7; ++p) {
        const int64_t ended = z->zSessNum(p);
        const int64_t endings = z->zSessBankrupt(p) + z->zSessTarget(p) + z->zSessWon(p) + z->zSessLost(p);
        EXPECT_GT(z->zSessBankrupt(p), 0) << p;
        EXPECT_GT(z->zSessTarget(p), 0) << p;
        EXPECT_GE(ended, endings) << p;
        // A session of at most 200 rounds: at least 5,000 in a million rounds.
        EXPECT_GE(ended, 5000) << p;
        EXPECT_LE(ended - endings, ended / 10) << p << ": sessions ended exactly at their start";
    }
}

}  // namespace
