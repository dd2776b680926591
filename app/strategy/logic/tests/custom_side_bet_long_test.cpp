// A side bet set through the rule editor and the side-bet window, played for
// a chunk of rounds on the fullest engine build: how often it wins is judged
// against the chance worked out by hand.
//
// Game R1 deals every round from a freshly shuffled six-deck shoe, so the
// player's first two cards are two cards drawn from 312. They form a pair of
// one rank in two suits when the second card is one of the 18 cards of the
// first card's rank in the three other suits: 18 / 311. The side bet stakes
// one unit and pays 11 to 1, so each round's side-bet result is +11 or -1
// units.
#include <gtest/gtest.h>

#include <cmath>

#include "app/strategy/logic/custom_rule_editor.h"
#include "app/strategy/logic/side_bet_betting.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

using namespace zb::strategy;

constexpr int kSideBetRule = 10;   // the first side bet of the default split
constexpr int kFirstTwo = 3;       // mix "Player": "1st Two"
constexpr int kPairMixedItem = 1;  // "Hand": "Pair Mixed"

TEST(CustomSideBetLong, MixedPairSideBetWinsEighteenTimesIn311) {
    zb::SetupPair pair = zbfix::gameR1();
    pair.sim.CustomRulesConverted = -1;
    pair.sim.BonusPayoffsScaled = -1;
    {
        custom_rules::CustomRuleEditor editor(pair.sim, false);
        editor.switchTab(kSideBetRule);
        editor.page().mix[0] = kFirstTwo;
        editor.page().mix[2] = kPairMixedItem;
        editor.page().variable = "11";
        // Judged on the two cards as dealt, before the chart splits a pair.
        editor.page().firstTwoCards = true;
        // A pair of fives is doubled by the chart: doubled hands must count.
        editor.page().doubledHandsCount = true;
        // Split hands do not matter when the first two cards are judged.
        editor.page().splitHands = 0;
        editor.setEnabled(true);
        editor.close();
    }
    side_bets::SideBetEditor bet(pair.sim, pair.seat, kSideBetRule);
    bet.view().fixedUnits = "1";
    bet.view().betAtLeast = "-99";
    ASSERT_TRUE(bet.close());

    zbfix::FixtureFolder folder{"custom_side_bet_long"};
    folder.writeSetup("side bet", pair);
    auto z = folder.startRun("side bet", 11);
    zbfix::playChunk(*z);
    const double rounds = z->props.Rounds;
    ASSERT_GT(rounds, 100000);
    const double placed = z->stats.zxxBonusNumBet_[0];
    const double won = z->stats.zxxBonusNumWon_[kSideBetRule];
    EXPECT_EQ(placed, rounds) << "one side bet every round";

    const double chance = 18.0 / 311.0;
    const double error = std::sqrt(chance * (1 - chance) / rounds);
    EXPECT_NEAR(won / rounds, chance, 4 * error) << won << " wins in " << rounds << " rounds";
}

}  // namespace
