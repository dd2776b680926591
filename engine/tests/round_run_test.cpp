// A run after a run, the always-split cell with its suited-pair exception,
// the first hand's card count and a bankrupt session's rebate in a round.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/class/zbg.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

// ---------------------------------------------------------------------------
// A second NewSim on the same object starts the sessions as a fresh object.

// Tens only: every round pushes, so every session reaches its round limit
// even and counts in zSessNum only; a new shoe ends no session early, as
// the count stays below the extension count.
zb::SetupPair tenRoundSessions() {
    zb::SetupPair pair = zbfix::tensOnlyGame();
    pair.sim.SessionDataOn = -1;
    pair.sim.SessionBankrollSetting = 100;
    pair.sim.SessionTargetSetting = 150;
    pair.sim.SessionMaxLength = 10;
    // Many rounds to a shoe: the chunks play quickly.
    pair.sim.PenetrationMode = 0;
    pair.sim.ShufflePointCards = 52;
    return pair;
}

void expectSameSessionState(const zbg::ZbG& a, const zbg::ZbG& b) {
    auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    EXPECT_TRUE(same(a.sessions.SessionTotals, b.sessions.SessionTotals));
    EXPECT_TRUE(same(a.sessions.SessionCounts, b.sessions.SessionCounts));
    EXPECT_TRUE(same(a.sessions.SessionMeans, b.sessions.SessionMeans));
    EXPECT_TRUE(same(a.stats.zSessNum_, b.stats.zSessNum_));
    EXPECT_TRUE(same(a.stats.zSessMean_, b.stats.zSessMean_));
    EXPECT_TRUE(same(a.stats.zSessSD_, b.stats.zSessSD_));
    EXPECT_TRUE(same(a.run.Bankroll, b.run.Bankroll));
    EXPECT_TRUE(same(a.run.SessionRounds, b.run.SessionRounds));
    EXPECT_TRUE(same(a.play.BankrollPlane, b.play.BankrollPlane));
    EXPECT_TRUE(same(a.play.BankrollBetShift, b.play.BankrollBetShift));
    EXPECT_EQ(a.play.ChunkCount, b.play.ChunkCount);
    EXPECT_EQ(a.props.SessFull, b.props.SessFull);
    EXPECT_EQ(a.log.LogPending, b.log.LogPending);
}

TEST(RoundRun, ASecondRunStartsItsSessionsAfresh) {
    zbfix::FixtureFolder folder("round_run");
    folder.writeSetup("Sessions", tenRoundSessions());
    auto used = folder.startRun("Sessions", 1);
    used->DoSimM();
    used->DoSimM();
    EXPECT_EQ(used->zSessNum(0), 100000) << "the second chunk's sessions";
    // What an earlier run may leave besides.
    used->props.SessFull = -1;
    used->log.LogPending = -1;
    used->play.BankrollPlane[0] = 300;

    std::string name = "Sessions";
    used->NewSim(name);
    auto fresh = folder.startRun("Sessions", 1);
    expectSameSessionState(*used, *fresh);

    // The first chunk of each run seeds the running means, and its sessions
    // count: ten rounds each, so 100,000 in a million rounds.
    used->DoSimM();
    fresh->DoSimM();
    EXPECT_EQ(used->zSessNum(0), 100000);
    expectSameSessionState(*used, *fresh);
}

// A second run on the same object plays as a fresh object with the same
// seeds, whatever drawdowns, hour results and streaks the first run left:
// those belong to one run, and its chunks carry them on.
TEST(RoundRun, ASecondRunStartsItsDrawdownsAndStreaksAfresh) {
    zb::SetupPair pair = zbfix::gameR1Penetrated();
    zbfix::FixtureFolder folder("round_run");
    folder.writeSetup("Streaks", pair);
    auto used = folder.startRun("Streaks", 3);
    used->props.Mass = -1;  // the streak and hour tables
    used->DoSimM();
    // A first run that ended deep in a drawdown, mid-hour and on streaks.
    used->play.DrawCumulative[0] = -900000;
    used->play.DrawLow[0] = -900000;
    used->play.DrawHigh[0] = 5000;
    used->play.HourResult[0] = -77;
    used->play.HourRoundCount = 37;
    used->play.HourStreak[0] = -9;
    used->play.HandStreak[0] = 12;

    // The second run starts as startRun starts the fresh object: the client
    // sets the extended statistics after the set-up.
    std::string name = "Streaks";
    used->props.Mass = 0;
    used->seedForTest(3);
    used->Init();
    used->NewSim(name);
    used->props.Mass = -1;
    auto fresh = folder.startRun("Streaks", 3);
    fresh->props.Mass = -1;
    used->DoSimM();
    fresh->DoSimM();
    zbg::forEachStatTable(used->stats, [&](const zbg::StatTableView& t) {
        zbg::forEachStatTable(fresh->stats, [&](const zbg::StatTableView& u) {
            if (std::string(t.name) == u.name) {
                EXPECT_EQ(std::memcmp(t.bytes.data(), u.bytes.data(), t.bytes.size()), 0) << t.name;
            }
        });
    });
}

// Sessions of +-20 units on game R1 with one unit flat: a random walk with
// a small negative drift (the house edge, about 0.4 % of a unit per round)
// and a variance of about 1.3 square units per round. A walk leaving -a..+a
// from 0 reaches +a first with chance 1 / (1 + exp(2 |drift| a / variance)),
// 0.47 here, after a^2 / variance rounds on average (about 300, so some
// 3,300 sessions in a million rounds), with a standard deviation of
// sqrt(2/3) of that mean. One chunk, the first of the run, must report its
// sessions with those figures.
TEST(RoundRun, AOneChunkRunReportsItsSessions) {
    zb::SetupPair pair = zbfix::gameR1Penetrated();
    pair.sim.SessionDataOn = -1;
    pair.sim.SessionBankrollSetting = 20;
    pair.sim.SessionTargetSetting = 40;
    pair.sim.SessionOptions[1] = -1;  // no round limit
    zbfix::FixtureFolder folder("round_run");
    folder.writeSetup("Sessions", pair);
    auto z = folder.startRun("Sessions", 5);
    z->DoSimM();
    ASSERT_EQ(z->props.Rounds, 1000000);

    const int32_t sessions = z->zSessNum(0);
    const int32_t target = z->zSessTarget(0), bankrupt = z->zSessBankrupt(0);
    EXPECT_GT(sessions, 2700);
    EXPECT_LT(sessions, 4000);
    EXPECT_EQ(sessions, target + bankrupt);
    EXPECT_EQ(z->zSessWon(0) + z->zSessLost(0), 0);
    const double share = static_cast<double>(target) / sessions;
    EXPECT_GT(share, 0.42);
    EXPECT_LT(share, 0.52);

    // Rounds of every session (kind 5) are those of the target and the
    // bankrupt sessions (kinds 6 and 7); their mean and spread.
    const int32_t rounds = z->zSessMean(5);
    EXPECT_EQ(rounds, z->zSessMean(6) + z->zSessMean(7));
    const double mean = static_cast<double>(rounds) / sessions;
    EXPECT_EQ(z->sessions.SessionMeans[5], static_cast<int32_t>(std::nearbyint(mean)));
    const double spread = std::sqrt(z->zSessSD(5) / sessions) / mean;
    EXPECT_GT(spread, 0.7);
    EXPECT_LT(spread, 0.93);
}

// ---------------------------------------------------------------------------
// The always-split cell -1049: a pair of 7s against a ten (hole 10), each
// card drawing a 10.

struct SplitRuleCase {
    const char* name;
    int secondSeven;    // identity of the seat's second 7
    bool customRules;   // custom bonuses on
    int exactCard;      // the first player exact card of custom rule 10
    int64_t splits;
};

const SplitRuleCase kSplitRule[] = {
    {"an unsuited pair is split", 20, true, 7, 1},
    {"a suited pair is kept with rule 10 on a 7", 7, true, 7, 0},
    {"a suited pair is split without custom bonuses", 7, false, 7, 1},
    {"a suited pair is split when rule 10 names another card", 7, true, 8, 1},
};

TEST(RoundRun, AlwaysSplitKeepsASuitedPairUnderCustomRuleTen) {
    zbfix::FixtureFolder folder("round_split");
    for (const auto& c : kSplitRule) {
        SCOPED_TRACE(c.name);
        folder.writeSetup("split", zbfix::withDebugCardIds(zbfix::gameR1(), {7, 10, c.secondSeven, 23, 36, 49, 11}));
        auto z = folder.startRun("split", 2);
        z->run.SplitCells[9 * 30 + 7] = -1049;  // seat 0, plane 0, against a ten, the 7s
        z->run.CustomRulesOn = c.customRules ? -1 : 0;
        z->setup.SimSetup.CustomRuleExactCards[10][0] = static_cast<int16_t>(c.exactCard);
        z->DoSimM();
        int64_t splits = 0, money = 0;
        for (int i = 0; i < 81; ++i) {
            splits += z->stats.zxsttccntspl_[i];
            money += z->stats.zxsttccnttwl_[i];
        }
        EXPECT_EQ(splits, c.splits);
        // Split: 17 and 17 against 20; kept: 14 hits a 10 and busts.
        EXPECT_EQ(money, c.splits == 1 ? -20 : -10);
    }
}

// ---------------------------------------------------------------------------
// The first hand's card count follows the cards drawn; a split sets 100.

TEST(RoundRun, FirstHandCardsCountsTheCardsDrawn) {
    zbfix::FixtureFolder folder("round_first_cards");
    struct Case {
        const char* cards;
        int32_t count;
    };
    const Case cases[] = {
        {"10,10,9,8", 2},          // stands on 19
        {"2,10,3,8,2,2,10", 5},    // 5 hits 2, 2, 10: 19 in five cards
        {"8,6,8,10,10,10,10", 100},  // split
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        folder.writeSetup("cards", zbfix::withDebugCards(zbfix::gameR1(), c.cards));
        auto z = folder.startRun("cards", 2);
        z->DoSimM();
        EXPECT_EQ(z->play.FirstHandCards[0], c.count);
    }
}

// ---------------------------------------------------------------------------
// A session that ends bankrupt in a round of a 4-unit bet: the rebate is in
// tenths of a unit, the round's result in tenths of the bet.

TEST(RoundRun, ABankruptRebateEntersTheRoundResultPerBet) {
    zbfix::FixtureFolder folder("round_rebate");
    zb::SetupPair pair = zbfix::gameR1();
    pair.sim.SessionDataOn = -1;
    pair.sim.SessionBankrollSetting = 4;
    pair.sim.SessionTargetSetting = 10;
    pair.sim.SessionMaxLength = 1000;
    // 16 against a ten hits a 10 and busts: four units lost.
    folder.writeSetup("rebate", zbfix::withDebugCards(pair, "10,10,6,7,10"));
    auto z = folder.startRun("rebate", 2);
    for (auto& row : z->setup.BetTable1[0])
        for (auto& cell : row) cell = 4;
    for (auto& row : z->setup.BetTable2[0])
        for (auto& cell : row) cell = 4;
    z->setup.SessionRebate = -1;
    z->setup.SessionRebatePercent = 50;
    z->DoSimM();
    EXPECT_EQ(z->zSessBankrupt(0), 1);
    // 40 tenths lost, half of it rebated: 20 tenths of a unit, which is
    // 5 tenths of the 4-unit bet.
    EXPECT_EQ(z->zMiscPots(14), 20);
    EXPECT_EQ(z->play.RoundResult[0], -10 + 5);
    // The squared result of the round, in tenths of the bet.
    double squares = 0;
    for (int i = 0; i < 81; ++i) squares += z->stats.zxsttccntsqn_[i];
    EXPECT_EQ(squares, 25.0);
}

}  // namespace
