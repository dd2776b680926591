// The tracked player's sessions: the bankroll taking each round's money, the
// ends (bankrupt after the minimum length, at the target unless the count
// extends the session, at the maximum length), the rebate at bankroll loss,
// the shuffles a session end asks for, and the session figures of a chunk.
//
// Start 100 units (1000 tenths), minimum 200 rounds, maximum 400, target
// 150 units, one-unit bets.
#include <gtest/gtest.h>

#include "engine/standard/round/frame.h"
#include "engine/standard/round/sessions.h"
#include "engine/standard/round/variant.h"
#include "engine/standard/table/table.h"
#include "engine/standard/tests/support/frame_support.h"

namespace {

namespace st = zbg::standard;

class StandardSessions : public ::testing::Test {
protected:
    std::unique_ptr<zbg::ZbG> engine = zbstd::makeEngine(9);
    zbg::ZbG& g = *engine;
    // The count of a round: true count +5.
    int32_t count = 45;

    void SetUp() override {
        auto& sim = g.setup.SimSetup;
        sim.SessionDataOn = -1;
        sim.SessionMinLength = 200;
        sim.SessionMaxLength = 400;
        sim.SessionExtendCount = 999;
        g.run.SessionBankroll = g.run.Bankroll[0] = 1000;
        g.run.SessionTarget = 1500;
        g.play.ChunkCount = 1;
    }
    // A round played with `money` tenths; returns its result after the
    // session step (tenths of the bet).
    int32_t round(int32_t money, int32_t bet = 1, bool seated = true) {
        int32_t result = money / bet;
        st::sessionStep(g, seated, money, bet, result, count, false);
        return result;
    }
    int32_t mean(int kind) const { return g.stats.zSessMean_[kind]; }
};

TEST_F(StandardSessions, NoBankruptcyBeforeTheMinimumLength) {
    for (int r = 1; r <= 150; ++r)
        round(-10);
    EXPECT_EQ(g.run.Bankroll[0], -500);
    EXPECT_EQ(g.run.SessionRounds[0], 150);
    EXPECT_EQ(g.stats.zSessBankrupt_[0], 0);
    EXPECT_EQ(g.stats.zSessNum_[0], 0);
}

TEST_F(StandardSessions, BankruptAtTheMinimumLength) {
    for (int r = 1; r <= 200; ++r)
        round(-10);
    EXPECT_EQ(g.stats.zSessBankrupt_[0], 1);
    EXPECT_EQ(g.stats.zSessNum_[0], 1);
    EXPECT_EQ(mean(7), 200) << "its rounds";
    EXPECT_EQ(mean(4), 200);
    EXPECT_EQ(mean(5), 200);
    EXPECT_EQ(mean(1), 2000) << "its loss, 100 units below its start";
    EXPECT_EQ(mean(2), 2000);
    EXPECT_EQ(g.run.Bankroll[0], 1000);
    EXPECT_EQ(g.run.SessionRounds[0], 0);
    EXPECT_EQ(g.stats.zMiscPots_[14], 0) << "no rebate";
    EXPECT_EQ(g.play.ForceShuffle, 0);
}

// 20 % of the 200 units lost: 40 units back, in the round's result as a share
// of the bet.
TEST_F(StandardSessions, TheRebateAtBankrollLoss) {
    g.setup.SessionRebate = -1;
    g.setup.SessionRebatePercent = 20;
    for (int r = 1; r < 200; ++r)
        round(-10);
    EXPECT_EQ(round(-10), -10 + 400);
    EXPECT_EQ(g.stats.zMiscPots_[14], 400);
    EXPECT_EQ(g.stats.zxsttccnttwl_[40], 400);
    EXPECT_EQ(mean(1), 2000);
    // With two-unit bets the same rebate is 200 tenths of the bet.
    for (int r = 1; r < 200; ++r)
        round(-10, 2);
    EXPECT_EQ(round(-10, 2), -5 + 200);
}

TEST_F(StandardSessions, TheRebatesShareOfTheBetIsRoundedHalvesToEven) {
    const struct {
        int64_t x;
        int32_t bet, quotient;
    } cases[] = {{400, 1, 400}, {400, 3, 133}, {5, 2, 2},     {7, 2, 4},     {15, 10, 2},
                 {25, 10, 2},   {199, 200, 1}, {100, 200, 0}, {300, 200, 2}, {1'000'000'007, 7, 142'857'144},
                 {-7, 2, -4}};
    for (const auto& c : cases)
        EXPECT_EQ(st::quotientOfBet(c.x, c.bet), c.quotient) << c.x << " / " << c.bet;
}

TEST_F(StandardSessions, TheTargetUnlessTheCountExtendsTheSession) {
    g.run.SessionRounds[0] = 249;
    g.run.Bankroll[0] = 1490;
    round(10);
    EXPECT_EQ(g.stats.zSessTarget_[0], 1);
    EXPECT_EQ(mean(6), 250);
    EXPECT_EQ(mean(0), -500);
    EXPECT_EQ(g.run.Bankroll[0], 1000);
    // The same session with the count at the extension's 3 or above goes on.
    g.setup.SimSetup.SessionExtendCount = 3;
    g.run.SessionRounds[0] = 249;
    g.run.Bankroll[0] = 1490;
    round(10);
    EXPECT_EQ(g.stats.zSessTarget_[0], 1);
    EXPECT_EQ(g.run.Bankroll[0], 1500);
    count = 42;
    round(0);
    EXPECT_EQ(g.stats.zSessTarget_[0], 2);
    // No target at all.
    g.setup.SimSetup.SessionOptions[st::kNoSessionTarget] = -1;
    g.run.SessionRounds[0] = 300;
    g.run.Bankroll[0] = 5000;
    round(0);
    EXPECT_EQ(g.stats.zSessTarget_[0], 2);
}

TEST_F(StandardSessions, TheTargetWaitsForTheMinimumLength) {
    g.run.SessionRounds[0] = 100;
    g.run.Bankroll[0] = 1990;
    round(10);
    EXPECT_EQ(g.stats.zSessTarget_[0], 0);
}

TEST_F(StandardSessions, TheMaximumLength) {
    const struct {
        int32_t bank;
        int kindRounds, kindResult;
        int32_t result;
    } cases[] = {{900, 4, 1, 100}, {1100, 3, 0, -100}, {1000, -1, -1, 0}};
    for (const auto& c : cases) {
        g.stats.clearStatistics();
        g.run.SessionRounds[0] = 399;
        g.run.Bankroll[0] = c.bank;
        round(0);
        EXPECT_EQ(g.stats.zSessNum_[0], 1) << c.bank;
        EXPECT_EQ(g.stats.zSessLost_[0], c.kindRounds == 4 ? 1 : 0) << c.bank;
        EXPECT_EQ(g.stats.zSessWon_[0], c.kindRounds == 3 ? 1 : 0) << c.bank;
        if (c.kindRounds >= 0) {
            EXPECT_EQ(mean(c.kindRounds), 400) << c.bank;
            EXPECT_EQ(mean(c.kindResult), c.result) << c.bank;
        } else {
            for (int k = 0; k < 8; ++k)
                EXPECT_EQ(mean(k), 0) << c.bank;
        }
        EXPECT_EQ(g.run.SessionRounds[0], 0);
        EXPECT_EQ(g.run.Bankroll[0], 1000);
    }
}

// A round the player sits out counts towards no session, but the length
// test still runs.
TEST_F(StandardSessions, ARoundSatOut) {
    g.run.SessionRounds[0] = 400;
    g.run.Bankroll[0] = 700;
    round(-10, 1, false);
    EXPECT_EQ(g.stats.zSessLost_[0], 1);
    EXPECT_EQ(mean(1), 300);
    g.run.SessionRounds[0] = 5;
    g.run.Bankroll[0] = 0;
    round(0, 1, false);
    EXPECT_EQ(g.stats.zSessBankrupt_[0], 0);
    EXPECT_EQ(g.run.SessionRounds[0], 5);
}

TEST_F(StandardSessions, SessionEndsMayAskForANewShoe) {
    struct Case {
        const char* what;
        int option;
        int32_t rounds, bank, money;
    } cases[] = {
        {"after the target", st::kShuffleAfterTarget, 249, 1490, 10},
        {"after bankruptcy", st::kShuffleAfterBankruptcy, 299, 5, -10},
        {"at the maximum length", st::kShuffleAtMaximumLength, 399, 1100, 0},
    };
    for (const auto& c : cases) {
        g.setup.SimSetup.SessionOptions = {};
        g.play.ForceShuffle = 0;
        g.run.SessionRounds[0] = c.rounds;
        g.run.Bankroll[0] = c.bank;
        round(c.money);
        EXPECT_EQ(g.play.ForceShuffle, 0) << c.what << " without the option";
        g.setup.SimSetup.SessionOptions[static_cast<std::size_t>(c.option)] = -1;
        g.run.SessionRounds[0] = c.rounds;
        g.run.Bankroll[0] = c.bank;
        round(c.money);
        EXPECT_NE(g.play.ForceShuffle, 0) << c.what;
        g.run.NextCard = 20;
        g.play.CutCard = 260;
        g.setup.MaxShoeRounds = 1000;
        g.play.ShoeRound = 3;
        EXPECT_TRUE(st::shuffleDue(g)) << c.what;
    }
}

// The session count is the shuffle's -999 when the shoe ends after the round:
// the count never extends that session.
TEST_F(StandardSessions, ASessionIsNeverExtendedIntoTheShuffle) {
    g.setup.SimSetup.SessionExtendCount = -50;
    g.run.SessionRounds[0] = 399;
    int32_t result = 0;
    st::sessionStep(g, true, 0, 1, result, 45, false);
    EXPECT_EQ(g.run.SessionRounds[0], 400) << "true count +5 extends it";
    st::sessionStep(g, true, 0, 1, result, 45, true);
    EXPECT_EQ(g.run.SessionRounds[0], 0);
    // A running-count player's count is its running count.
    g.setup.RunningCountOnly[0] = -1;
    g.run.SessionRounds[0] = 399;
    st::sessionStep(g, true, 0, 1, result, 15, false);
    EXPECT_EQ(g.run.SessionRounds[0], 0) << "running count -55";
}

// Two chunks: the first reports its two won sessions and their deviations
// from the means it seeds (-100 and -300 about -200); the second reports its
// own session (-400) and its deviation from those means.
TEST_F(StandardSessions, TheChunksSessionFigures) {
    st::CallFrame call;
    g.play.ChunkCount = 0;
    st::beginCall(g, call);
    ASSERT_EQ(g.play.ChunkCount, 1);
    for (const int32_t bank : {1100, 1300}) {
        g.run.SessionRounds[0] = 399;
        g.run.Bankroll[0] = bank;
        round(0);
    }
    g.DoCalcSDs();
    EXPECT_EQ(g.stats.zSessWon_[0], 2);
    EXPECT_EQ(g.stats.zSessNum_[0], 2);
    EXPECT_EQ(g.stats.zSessMean_[0], -400);
    EXPECT_EQ(g.sessions.SessionMeans[0], -200);
    EXPECT_DOUBLE_EQ(g.stats.zSessSD_[0], 100.0 * 100 + 100.0 * 100);
    st::beginCall(g, call);
    EXPECT_EQ(g.stats.zSessWon_[0], 0) << "a call starts its tables at zero";
    g.run.SessionRounds[0] = 399;
    g.run.Bankroll[0] = 1400;
    round(0);
    g.DoCalcSDs();
    EXPECT_EQ(g.stats.zSessWon_[0], 1);
    EXPECT_EQ(g.stats.zSessMean_[0], -400);
    EXPECT_DOUBLE_EQ(g.stats.zSessSD_[0], 200.0 * 200);
    EXPECT_EQ(g.sessions.SessionMeans[0], -267) << "-800 over three sessions";
}

// The bet guard ends a session before the deal: the round is sat out, not as
// a skipped hand.
TEST_F(StandardSessions, TheBetGuardEndsTheSessionBeforeTheDeal) {
    using General = st::RoundVersion<true, true, false>;
    g.props.Mass = -1;
    g.setup.SimSetup.SessionOptions[st::kDisallowBigBet] = -1;
    for (auto& row : g.setup.BetTable1[0])
        for (auto& cell : row)
            cell = 2;
    for (auto& row : g.setup.BetTable2[0])
        for (auto& cell : row)
            cell = 2;
    g.setup.CutBase = 260;
    g.setup.MaxShoeRounds = 1000;
    st::CallFrame call;
    st::TableFrame table;
    st::beginCall(g, call);
    g.run.NextCard = 100;
    g.play.CutCard = 260;
    g.run.SessionRounds[0] = 30;
    g.run.Bankroll[0] = 15;
    st::playRound<General>(g, call, table);
    EXPECT_EQ(g.stats.zSessBankrupt_[0], 1);
    EXPECT_EQ(mean(7), 30);
    EXPECT_EQ(mean(1), 1000 - 15);
    EXPECT_EQ(g.stats.zxhndskptot1_[0], 0);
    EXPECT_EQ(g.standard.DealSize, 2) << "the dealer's two cards only";
    EXPECT_EQ(g.run.Bankroll[0], 1000);
    EXPECT_EQ(g.run.SessionRounds[0], 0) << "a round sat out adds no round";
    int64_t rounds = 0;
    for (int32_t n : g.stats.zxsttccntRounds_)
        rounds += n;
    EXPECT_EQ(rounds, 0);
}

}  // namespace
