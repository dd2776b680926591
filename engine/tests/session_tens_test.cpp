// Sessions played by the round loop on a shoe of tens only: every round is
// 20 against 20, and with the dealer winning ties of 20 every flat one-unit
// bet loses exactly one unit, so session counts and lengths are known.
//
// The chunk is stopped after its first block of 62,500 rounds: an aborted
// chunk is not closed, so its session counters stay as played.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/records/bet_strategy_record.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

constexpr int32_t kBlockRounds = 62500;

struct StopAfterFirstBlock {
    zbg::ZbG* z = nullptr;
    static void call(void* self) { static_cast<StopAfterFirstBlock*>(self)->z->props.Abort = -1; }
};

// Tens only, ties of 20 lost, sessions on with the given bankroll (units)
// and round limit; `boxes` boxes for the one player.
constexpr int kTwoHandsBet = 42;

// One unit on the first box and one extra hand of one unit on the next.
zb::BetStrategyRecord twoHandsBet() {
    zb::BetStrategyRecord r = zbfix::flatBet();
    r.BetName = "Two Hands of One Unit";
    for (int col = 0; col < zb::BetStrategyRecord::kCountRows; ++col)
        for (int prev = 0; prev < zb::BetStrategyRecord::kAdvancedBets; ++prev) {
            r.advancedTable(col, prev) = 1001;
            r.advancedTable2(col, prev) = 1001;
        }
    return r;
}

zb::SetupPair losingGame(int32_t bankroll, int32_t maxLength, int boxes = 1) {
    zb::SetupPair pair = zbfix::tensOnlyGame();
    pair.sim.BonusFlags[21] = -1;  // the dealer wins ties of 20
    pair.sim.SessionDataOn = -1;
    pair.sim.SessionBankrollSetting = bankroll;
    pair.sim.SessionTargetSetting = bankroll + 100;
    pair.sim.SessionMaxLength = maxLength;
    pair.seat.SeatHands[0] = static_cast<int16_t>(boxes);
    if (boxes > 1) pair.seat.SeatBetNumber[0] = kTwoHandsBet;
    return pair;
}

class SessionsOnTens : public ::testing::Test {
protected:
    std::unique_ptr<zbg::ZbG> playBlock(const zb::SetupPair& pair) {
        folder.writeSetup("Losing Sessions", pair);
        auto z = folder.startRun("Losing Sessions", 5);
        stop.z = z.get();
        z->setYieldFunction(&StopAfterFirstBlock::call, &stop);
        z->DoSimM();
        EXPECT_EQ(z->props.Rounds, kBlockRounds);
        return z;
    }

    zbfix::FixtureFolder folder{"sessions_tens"};
    StopAfterFirstBlock stop;
};

TEST_F(SessionsOnTens, EveryRoundLosesOneUnit) {
    auto z = playBlock(losingGame(10, 400));
    const auto t = zbfix::seatTotals(*z, 0);
    EXPECT_EQ(t.rounds, kBlockRounds);
    EXPECT_EQ(t.moneyTenths, -10 * kBlockRounds);
}

TEST_F(SessionsOnTens, TenUnitsLastExactlyTenRounds) {
    auto z = playBlock(losingGame(10, 400));
    const int32_t sessions = kBlockRounds / 10;
    EXPECT_EQ(z->zSessBankrupt(0), sessions);
    EXPECT_EQ(z->zSessNum(0), sessions);
    EXPECT_EQ(z->zSessTarget(0), 0);
    EXPECT_EQ(z->zSessWon(0), 0);
    EXPECT_EQ(z->zSessLost(0), 0);
    EXPECT_EQ(z->zSessMean(7), kBlockRounds) << "rounds of bankrupt sessions";
    EXPECT_EQ(z->zSessMean(5), kBlockRounds);
    EXPECT_EQ(z->zSessMean(4), kBlockRounds);
    EXPECT_EQ(z->zSessMean(1), sessions * 100) << "each lost 100 tenths";
    EXPECT_EQ(z->zSessMean(2), sessions * 100);
    // 62,500 rounds are whole sessions: the next one starts afresh.
    EXPECT_EQ(z->run.Bankroll[0], 100);
    EXPECT_EQ(z->run.SessionRounds[0], 0);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(z->zSessSD(k), 0.0) << "no deviations in the first chunk";
}

TEST_F(SessionsOnTens, ALimitBeforeBankruptcyEndsLostSessions) {
    // Seven rounds of ten units: 3 units left, lost at the limit.
    auto z = playBlock(losingGame(10, 7));
    const int32_t sessions = kBlockRounds / 7;  // 8,928, and 4 rounds over
    EXPECT_EQ(z->zSessLost(0), sessions);
    EXPECT_EQ(z->zSessNum(0), sessions);
    EXPECT_EQ(z->zSessBankrupt(0), 0);
    EXPECT_EQ(z->zSessMean(4), sessions * 7);
    EXPECT_EQ(z->zSessMean(1), sessions * 70);
    EXPECT_EQ(z->run.SessionRounds[0], 4);
    EXPECT_EQ(z->run.Bankroll[0], 60);
}

TEST_F(SessionsOnTens, BankruptcyComesFirstAtTheLimit) {
    // The tenth round both empties the bankroll and reaches the limit.
    auto z = playBlock(losingGame(10, 10));
    EXPECT_EQ(z->zSessBankrupt(0), kBlockRounds / 10);
    EXPECT_EQ(z->zSessLost(0), 0);
    EXPECT_EQ(z->zSessNum(0), kBlockRounds / 10);
}

TEST_F(SessionsOnTens, TwoBoxesLoseTwiceAsFastInRoundsOfTheTable) {
    // Two units a round: bankrupt after 5 rounds, counted once per round.
    zb::writeBetStrategy(folder.path(), kTwoHandsBet, twoHandsBet());
    auto z = playBlock(losingGame(10, 400, 2));
    EXPECT_EQ(zbfix::seatTotals(*z, 1).moneyTenths, -10 * kBlockRounds) << "the second box plays every round";
    ASSERT_EQ(z->setup.SeatCount, 2);
    EXPECT_EQ(z->zSessBankrupt(0), kBlockRounds / 5);
    EXPECT_EQ(z->zSessMean(7), kBlockRounds);
    EXPECT_EQ(z->zSessBankrupt(1), 0);
}

TEST_F(SessionsOnTens, WithoutSessionDataNothingIsKept) {
    zb::SetupPair pair = losingGame(10, 400);
    pair.sim.SessionDataOn = 0;
    auto z = playBlock(pair);
    EXPECT_EQ(z->zSessNum(0), 0);
    EXPECT_EQ(z->zSessMean(7), 0);
    EXPECT_EQ(z->run.Bankroll[0], 100) << "the bankroll stays as the set-up gave it";
}

}  // namespace
