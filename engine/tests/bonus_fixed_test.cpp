// The fixed bonuses paid on a seat's first hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/class/zbg.h"

namespace {

using zbg::ZbG;

struct FixedBonuses : ::testing::Test {
    std::unique_ptr<ZbG> z = std::make_unique<ZbG>();

    void SetUp() override { z->rng.runtimeGenerator.seed(20240613); }

    void turnOn(int k, int32_t amount, double chance = 1.0) {
        z->setup.BonusValue[k] = amount;
        z->setup.BonusChance[k] = chance;
        ++z->setup.FixedBonusCount;
    }
    // The seat's first hand: its card values in order.
    void firstHand(int seat, const std::vector<int16_t>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) z->play.HandCardValues[0][seat][i + 1] = values[i];
        z->play.HandCardCounts[0][seat] = static_cast<int32_t>(values.size());
        z->play.FirstHandCards[seat] = static_cast<int32_t>(values.size());
    }
    // Calls NormalBonuses and gives the hand result after it.
    int32_t settle(int16_t seat, int32_t winloss, int32_t total, int32_t bet = 1, int32_t splits = 0) {
        int32_t copy = winloss;
        z->NormalBonuses(seat, splits, winloss, total, bet, copy);
        return winloss;
    }
};

struct ChanceCase {
    int k;
    double chance;  // the share of naturals the bonus is paid on
};

// Over many naturals each blackjack bonus is paid on its share of them.
TEST_F(FixedBonuses, BlackjackBonusesArePaidWithTheirChance) {
    const ChanceCase cases[] = {
        {0, 1.0 / 4},   // ace and jack: a quarter of the ten-valued cards are jacks
        {1, 1.0 / 64},  // ace and jack of spades: 1/4 x 1/4 x 1/4
        {2, 1.0 / 16},  // ace and jack, both black
        {3, 1.0 / 16},  // ace and jack of one suit
        {4, 1.0 / 4},   // both cards of one suit
        {5, 1.0 / 16},  // both spades
    };
    constexpr int kNaturals = 200000;
    for (const auto& c : cases) {
        z = std::make_unique<ZbG>();
        z->rng.runtimeGenerator.seed(1000 + c.k);
        turnOn(c.k, 10, c.chance);
        firstHand(0, {1, 10});
        for (int i = 0; i < kNaturals; ++i) settle(0, 15, 21);
        const double expected = kNaturals * c.chance;
        const double se = std::sqrt(kNaturals * c.chance * (1 - c.chance));
        EXPECT_NEAR(z->stats.zxBonusN1_[0], expected, 5 * se) << "bonus " << c.k;
        EXPECT_EQ(z->stats.zxBonusU1_[0], z->stats.zxBonusN1_[0] * 10) << "bonus " << c.k;
    }
}

// Three sevens of one suit from a shoe of 24 sevens (six decks): the second
// seven matches the first's suit with 5/23, the third with 4/22.
TEST_F(FixedBonuses, SuitedSevensArePaidWithTheirChance) {
    const double chance = (5.0 / 23) * (4.0 / 22);
    turnOn(11, 500, chance);
    firstHand(2, {7, 7, 7});
    constexpr int kHands = 400000;
    for (int i = 0; i < kHands; ++i) settle(2, 10, 21, 3);
    const double se = std::sqrt(kHands * chance * (1 - chance));
    EXPECT_NEAR(z->stats.zxBonusN3_[2], kHands * chance, 5 * se);
    EXPECT_EQ(z->stats.zxBonusU3_[2], z->stats.zxBonusN3_[2] * 500 * 3);
}

TEST_F(FixedBonuses, TheDrawIsMadeEvenWhenTheHandHoldsMoreThanTwoCards) {
    turnOn(0, 10, 1.0);
    firstHand(0, {5, 6, 10});
    EXPECT_EQ(settle(0, 10, 21), 10);
    EXPECT_EQ(z->stats.zxBonusN1_[0], 0);
    // The next draw is the second of the stream.
    std::mt19937_64 fresh(20240613);
    fresh();
    const auto second = static_cast<float>(fresh() >> 40) * (1.0f / 16777216.0f);
    EXPECT_EQ(z->rnd(), second);
}

TEST_F(FixedBonuses, SixCardTwentyOneCollectsThreeBonuses) {
    turnOn(6, 20);   // five cards unbusted
    turnOn(7, 30);   // six cards unbusted
    turnOn(8, 40);   // five-card 21
    turnOn(9, 50);   // six-card 21
    firstHand(1, {2, 3, 4, 2, 5, 5});
    EXPECT_EQ(settle(1, 10, 21, 2), 10 + 50 + 30 + 20);
    EXPECT_EQ(z->stats.zxBonusN2_[1], 3);
    EXPECT_EQ(z->stats.zxBonusU2_[1], (50 + 30 + 20) * 2);
}

struct PaidCase {
    const char* name;
    std::vector<int16_t> values;
    int32_t total;
    int32_t winloss;
    int32_t splits;
    bool mustWin;
    int32_t expected;  // hand result after the bonuses
};

TEST_F(FixedBonuses, WhoIsPaid) {
    const PaidCase cases[] = {
        {"777", {7, 7, 7}, 21, 10, 0, false, 10 + 100},
        {"678 in any order", {8, 6, 7}, 21, 10, 0, false, 10 + 60},
        {"a 678 start that went over 21", {6, 7, 8, 1}, 22, -10, 0, false, -10},
        {"five cards unbusted", {2, 2, 3, 3, 4}, 14, 10, 0, false, 10 + 20},
        {"a split seat gets none", {7, 7, 7}, 21, 10, 1, false, 10},
        {"a pushed 21 gets none when bonuses must win", {7, 7, 7}, 21, 0, 0, true, 0},
        {"a won 21 is paid when bonuses must win", {7, 7, 7}, 21, 10, 0, true, 110},
        {"a pushed 21 is paid otherwise", {7, 7, 7}, 21, 0, 0, false, 100},
        {"four cards unbusted get nothing", {2, 2, 3, 3}, 10, 10, 0, false, 10},
    };
    for (const auto& c : cases) {
        z = std::make_unique<ZbG>();
        turnOn(10, 100);  // 777
        turnOn(12, 60);   // 678
        turnOn(6, 20);    // five cards unbusted
        z->setup.FixedBonusAny = c.mustWin ? -1 : 0;
        firstHand(0, c.values);
        if (c.splits != 0) z->play.FirstHandCards[0] = 100;
        EXPECT_EQ(settle(0, c.winloss, c.total, 1, c.splits), c.expected) << c.name;
    }
}

TEST_F(FixedBonuses, BonusesThatAreOffAreNeitherDrawnNorCounted) {
    turnOn(12, 60);
    firstHand(0, {6, 7, 8});
    EXPECT_EQ(settle(0, 10, 21), 70);
    EXPECT_EQ(z->stats.zxBonusN3_[0], 1);
    EXPECT_EQ(z->stats.zxBonusN1_[0] + z->stats.zxBonusN2_[0], 0);
    std::mt19937_64 fresh(20240613);
    EXPECT_EQ(z->rnd(), static_cast<float>(fresh() >> 40) * (1.0f / 16777216.0f));
}

TEST_F(FixedBonuses, TheLogGetsTheBonusesOfTheFirstHand) {
    turnOn(10, 100);
    z->setup.LogRounds = 5;
    firstHand(0, {7, 7, 7});
    settle(0, 10, 21);
    EXPECT_EQ(z->log.BonusLog.FixedBonusResult, 100);
}

}  // namespace
