// Tests of custom_rules.h: the custom bonus and side-bet rules of a set-up as the rule editor shows them.
#include "app/strategy/logic/custom_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace custom_rules_cases {
namespace {

using namespace zb::strategy::custom_rules;
using zb::SimSetupRecord;

// After "Any" the total list runs in three blocks: the exact total n stands at position n - 1,
// ">n" at n + 28 and "<n" at n + 51, so ">25" is 53 and "<3" is 54. Set-ups store positions, so an
// item inserted in the middle would change the meaning of rules already saved.
TEST(CustomRuleLists, ItemsMeanWhatTheirPositionsStore) {
    struct Case {
        const std::vector<std::string>& list;
        int position;
        const char* item;
    };
    const Case cases[] = {
        {totalItems(), 0, "Any"},
        {totalItems(), 1, "2"},
        {totalItems(), 29, "30"},
        {totalItems(), 30, ">2"},
        {totalItems(), 53, ">25"},
        {totalItems(), 54, "<3"},
        {totalItems(), 76, "<25"},
        {cardCountItems(), 1, "2"},
        {cardCountItems(), 6, "7"},
        {cardCountItems(), 7, ">2"},
        {cardCountItems(), 12, ">7"},
        {suitItems(), 5, "Diam."},
        {suitItems(), 8, "UnSuited"},
        {cardItems(), 1, "A"},
        {cardItems(), 10, "T"},
        {cardItems(), 14, "X"},
        {cardItems(), 17, "K-O"},
        {mixPlayerItems(), 4, "1st Three"},
        {mixDealerItems(), 2, "Downcard"},
        {handTypeItems(), 16, "Hand & Cards"},
    };
    // `at` throws for a position past the end, so a list that has become too short fails here
    // instead of being read out of bounds.
    for (const auto& c : cases)
        EXPECT_EQ(c.list.at(static_cast<std::size_t>(c.position)), c.item);
    // The sizes pin the ends of the lists: with "<25" at position 76, a size of 77 leaves no room
    // for a further item.
    EXPECT_EQ(totalItems().size(), 77u);
    EXPECT_EQ(cardCountItems().size(), 13u);
    EXPECT_EQ(suitItems().size(), 9u);
    EXPECT_EQ(cardItems().size(), 18u);
    EXPECT_EQ(handTypeItems().size(), 17u);
}

// The code of a hand type is not its position: "Hand & Cards" has code 8 but stands at position
// 16. Each code is therefore taken to its position, its item and back again.
TEST(CustomRuleLists, HandTypeCodesAndPositionsForAllSeventeenCodes) {
    // code -> the item that stands for it, from the list's table of codes.
    const std::pair<int, const char*> codes[] = {
        {0, "Any"},           {1, "Pair Mixed"},     {2, "Trips Mixed"}, {3, "Straight Mxd"},
        {4, "Flush"},         {5, "Str. Flush"},     {6, "Pair Suited"}, {7, "Trips Suited"},
        {8, "Hand & Cards"},  {9, "Trips Colored"},  {10, "Two Pair"},   {11, "Quads Mixed"},
        {12, "Same color"},   {13, "Quads Colored"}, {14, "All red"},    {15, "All black"},
        {16, "Quads Suited"},
    };
    for (const auto& [code, item] : codes) {
        const auto position = handTypePosition(code);
        // Must stop the test on failure, because the next lines dereference the optional.
        ASSERT_TRUE(position.has_value()) << code;
        EXPECT_EQ(handTypeItems().at(static_cast<std::size_t>(*position)), item) << code;
        EXPECT_EQ(handTypeCode(*position), code) << item;
    }
    // These four codes share the position of "Any", so the mapping cannot be reversed for them.
    for (int code = 17; code <= 20; ++code)
        EXPECT_EQ(handTypePosition(code), 0) << "shows Any";
    // 21 is the first code without a position, and 17 is one past the last of the seventeen items.
    EXPECT_FALSE(handTypePosition(21).has_value());
    EXPECT_FALSE(handTypeCode(17).has_value());
}

TEST(RulePage, PayoffBoxesStoreTenthsHalvesToEven) {
    struct Case {
        const char* typed;
        std::int32_t stored;
    };
    // 1.25 is 12.5 tenths and goes down to the even 12, while 1.75 is 17.5 tenths and goes up to
    // the even 18.
    const Case cases[] = {{"2.5", 25}, {"1.25", 12}, {"1.75", 18}, {"-0.5", -5}, {" 3 ", 30}, {"0", 0}};
    for (const auto& c : cases) {
        SimSetupRecord sim;
        RulePage page;
        page.variable = c.typed;
        saveUp(page, 3, sim);
        EXPECT_EQ(sim.CustomRulePayoffs[3][0], c.stored) << c.typed;
    }
    // Letters, an empty box or a number too large for the field keep the value.
    for (const char* typed : {"abc", "", "1e12"}) {
        SimSetupRecord sim;
        // A value other than 0 shows the difference between a field left alone and one overwritten
        // with 0.
        sim.CustomRulePayoffs[3][1] = 77;
        RulePage page;
        page.fixed = typed;
        saveUp(page, 3, sim);
        EXPECT_EQ(sim.CustomRulePayoffs[3][1], 77) << typed;
    }
}

TEST(RulePage, NamesStreaksAndFlagsGoBothWays) {
    SimSetupRecord sim;
    RulePage page;
    page.name = std::string(35, 'n');
    // The spin box counts from 1 and the record from 0, so 10 is stored as 9 and 1 as 0.
    page.streakSpin = 10;
    page.enabled = true;
    page.doubledHandsCount = true;
    page.splitHands = 2;
    page.mix = {3, 1, kHandAndCardsPosition};
    page.firstTwoCards = true;
    saveUp(page, 7, sim);
    EXPECT_EQ(sim.CustomRuleNames[7], std::string(30, 'n'));
    EXPECT_EQ(sim.CustomRuleStreak[7], 9);
    // Yes/no flags are stored as -1 for true, while slot 1 between them holds a plain number of
    // split hands.
    EXPECT_EQ(sim.CustomRuleFlags[7][0], -1);
    EXPECT_EQ(sim.CustomRuleFlags[7][1], 2);
    EXPECT_EQ(sim.CustomRuleFlags[7][3], -1);
    EXPECT_EQ(sim.CustomRuleMix[7][2], 8) << "Hand & Cards stores the code 8";
    // This flag has no rule index: the set-up holds one value, whichever rule's page was saved.
    EXPECT_EQ(sim.BonusFirstTwoCards, -1);

    page.streakSpin = 1;
    saveUp(page, 7, sim);
    EXPECT_EQ(sim.CustomRuleStreak[7], 0);

    // The name is padded to the full 30 characters (9 + 21); loading must strip the blanks on both
    // sides.
    sim.CustomRuleNames[7] = "  Lucky  " + std::string(21, ' ');
    sim.CustomRulePayoffs[7][0] = 15;
    sim.CustomRuleBonusCount = 0;
    RulePage shown;
    loadUp(sim, 7, shown);
    EXPECT_EQ(shown.name, "Lucky");
    EXPECT_EQ(shown.variable, "1.5");
    // The code 8 left in the record by the first save must come back as a list position.
    EXPECT_EQ(shown.mix[2], kHandAndCardsPosition);
    EXPECT_EQ(shown.streakSpin, 1);
    EXPECT_EQ(shown.firstSideBet, 11) << "a stored 0 reads as 11";
}

TEST(RulePage, PositionsTheListsDoNotHaveLeaveTheListsAsTheyWere) {
    SimSetupRecord sim;
    sim.CustomRulePlayerHand[0][1] = 77;  // the total list has 77 items, 0..76
    // The card list has 18 items, 0..17, so 18 is the first position outside it.
    sim.CustomRuleExactCards[0][4] = 18;
    sim.CustomRuleMix[0][2] = 21;  // no such code
    sim.CustomRuleDealerHand[0][2] = 8;
    RulePage page;
    page.playerHand[1] = 5;
    page.exactCards[4] = 2;
    page.mix[2] = 9;
    loadUp(sim, 0, page);
    EXPECT_EQ(page.playerHand[1], 5);
    EXPECT_EQ(page.exactCards[4], 2);
    EXPECT_EQ(page.mix[2], 9);
    // The valid 8 is still loaded: a refused value elsewhere in the rule does not stop the rest.
    EXPECT_EQ(page.dealerHand[2], 8);
}

// Rules 0 and 19 are the two ends of the twenty, so a loop that stops short leaves a -1 behind.
// Other values, such as the 2, must stay.
TEST(RuleSet, SplitHandsMinusOneMeansAllSplitHandsInEveryRule) {
    SimSetupRecord sim;
    sim.CustomRuleFlags[0][1] = -1;
    sim.CustomRuleFlags[12][1] = -1;
    sim.CustomRuleFlags[19][1] = 2;
    normaliseSplitHands(sim);
    EXPECT_EQ(sim.CustomRuleFlags[0][1], 4);
    EXPECT_EQ(sim.CustomRuleFlags[12][1], 4);
    EXPECT_EQ(sim.CustomRuleFlags[19][1], 2);
}

TEST(RuleSet, AnyOfTheTwentyRulesMarksTheBonusButton) {
    SimSetupRecord sim;
    EXPECT_FALSE(anyRuleEnabled(sim));
    sim.CustomRuleFlags[18][0] = -1;  // beyond the first sixteen
    EXPECT_TRUE(anyRuleEnabled(sim));
}

}  // namespace
}  // namespace custom_rules_cases
