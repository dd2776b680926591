// Rules set through the rule editor and the side-bet window, saved to a rule
// file, loaded into another set-up and played on the fullest engine build
// with fixed cards: the round's money is the payoff worked out by hand.
//
// The game is game R1 (one seat, one unit flat, dealer stands on 17), so the
// main hand's result follows from the cards alone.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/strategy/logic/custom_rule_editor.h"
#include "app/strategy/logic/side_bet_betting.h"
#include "common/records/custom_bonus_record.h"
#include "engine/tests/fixtures/fixtures.h"

namespace custom_rules_played_cases {
namespace {

using namespace zb::strategy;

// Card identities: denomination + 13 per suit (spades, clubs, hearts, diamonds).
constexpr int spade(int d) {
    return d;
}
constexpr int heart(int d) {
    return d + 26;
}
constexpr int diamond(int d) {
    return d + 39;
}

constexpr int kTotalTwenty = 19;   // "Hand Total" position of "20"
constexpr int kTwoCards = 1;       // "# of Cards" position of "2"
constexpr int kFirstTwo = 3;       // mix "Player" position of "1st Two"
constexpr int kPairMixedItem = 1;  // "Hand" position of "Pair Mixed"

zb::SetupPair freshGame() {
    zb::SetupPair pair = zbfix::gameR1();
    pair.sim.CustomRulesConverted = -1;  // a set-up of the twenty-rule form
    pair.sim.BonusPayoffsScaled = -1;
    return pair;
}

// The user's rules, as typed: tab 1 a bonus of 2 to 1 on a two-card 20; tab 3
// (the first side bet once "1st SideBet" is 3) a side bet of one unit at every
// count paying 11 to 1 on a mixed pair in the first two cards.
zb::CustomBonusRecord rulesSavedByTheEditor() {
    zb::SetupPair pair = freshGame();
    custom_rules::CustomRuleEditor editor(pair.sim, false);
    editor.setFirstSideBet(3);
    auto& page = editor.page();
    page.playerHand[0] = kTwoCards;
    page.playerHand[1] = kTotalTwenty;
    page.variable = "2";
    page.splitHands = 4;
    page.doubledHandsCount = true;
    page.name = "Twenty";
    editor.setEnabled(true);

    editor.switchTab(2);
    EXPECT_TRUE(editor.defineBettingVisible());
    editor.page().mix[0] = kFirstTwo;
    editor.page().mix[2] = kPairMixedItem;
    editor.page().variable = "11";
    editor.page().name = "Pair";
    editor.setEnabled(true);
    editor.switchTab(0);  // stores tab 2

    side_bets::SideBetEditor bet(pair.sim, pair.seat, 2);
    bet.view().fixedUnits = "1";
    bet.view().betAtLeast = "-99";
    bet.setKind(side_bets::kFixedUnits);
    EXPECT_TRUE(bet.close()) << bet.view().message;

    editor.close();
    return editor.prepareSave(zb::CustomBonusRecord::kScopeAll);
}

class CustomRulesPlayed : public ::testing::Test {
protected:
    zbfix::FixtureFolder folder{"custom_rules_played"};

    // Writes the rules to a ".bon" file, loads it into a fresh set-up through
    // the editor and plays one round of `cards` (seat, up, seat, hole, draws).
    std::int64_t moneyOfRound(const std::vector<int>& cards) {
        const auto file = folder.path() / "ladies.bon";
        zb::writeCustomBonusFile(file, rulesSavedByTheEditor());

        zb::SetupPair pair = freshGame();
        {
            custom_rules::CustomRuleEditor editor(pair.sim, false);
            editor.load(zb::readCustomBonusFile(file), file, folder.path(), [] { return true; });
            editor.close();
        }
        pair = zbfix::withDebugCardIds(std::move(pair), cards);
        folder.writeSetup("custom", pair);
        auto z = folder.startRun("custom", 7);
        z->props.Abort = 0;
        z->DoSimM();
        EXPECT_EQ(z->props.Rounds, 1);
        return zbfix::seatTotals(*z, 0).moneyTenths;
    }
};

TEST_F(CustomRulesPlayed, BonusAndSideBetPayTheAmountsWorkedOutByHand) {
    struct Case {
        const char* what;
        std::vector<int> cards;
        std::int64_t money;  // tenths of a unit
    };
    const Case cases[] = {
        // 10-10 against 10 and 7: the 20 wins 10; the bonus pays 2 x 10; the
        // mixed pair of tens wins the side bet 11 x 10 (its stake returned).
        {"twenty of a mixed pair", {spade(10), heart(10), heart(10), diamond(7)}, 10 + 20 + 110},
        // 10-9 against 17: the 19 wins 10, no bonus, the side bet loses its unit.
        {"nineteen, no pair", {spade(10), heart(10), heart(9), diamond(7)}, 10 - 10},
        // 10-10 of one suit: 20 wins 10 and the bonus, the pair is not mixed.
        {"suited pair", {spade(10), heart(10), spade(10), diamond(7)}, 10 + 20 - 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moneyOfRound(c.cards), c.money) << c.what;
}

}  // namespace
}  // namespace custom_rules_played_cases
