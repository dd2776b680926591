// The custom bonus rules as the index searches settle them: hands against
// rules with their payouts worked out by hand, the suits the hand's cards
// are given, and what a rule adds to the hit line of a search.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/index/tests/index_test_support.h"

namespace {

using zbg::IndexCustomRule;

// An engine object holding a six-deck shoe and the rules of a case, with
// suits off unless the case turns them on.
struct Judge {
    std::unique_ptr<zbg::ZbG> owner = std::make_unique<zbg::ZbG>();
    zbg::ZbG& z = *owner;
    Judge() {
        auto& ix = z.index;
        for (int r = 1; r <= 10; ++r) {
            ix.ShoeComposition[r] = r == 10 ? 96 : 24;
            ix.RankCountsPerSuit[r] = static_cast<float>(ix.ShoeComposition[r]) / 4.0f;
        }
        ix.ShoeCards = 312;
        ix.CustomRuleCount = 1;
        z.seedForTest(3);
        z.Init();
    }
    void addRule(const IndexCustomRule& rule) {
        auto& ix = z.index;
        ix.CustomRules[ix.CustomRuleCount - 1] = rule;
        ix.CustomRules[ix.CustomRuleCount - 1].enabled = -1;
        ++ix.CustomRuleCount;
    }
    // The hand: `given` cards of a composition cell, then hits.
    int32_t settle(const std::vector<int>& cards, int given, int32_t total, int32_t wonOn, int32_t up) {
        auto& ix = z.index;
        for (std::size_t i = 0; i < cards.size(); ++i) ix.CustomHand[i + 1] = cards[i];
        ix.CustomCardCount = given;
        ix.CustomGivenCards = given;
        ix.CustomCardPos = static_cast<int32_t>(cards.size());
        int32_t split = 0;
        return z.DoCust(total, wonOn, up, split);
    }
};

IndexCustomRule rule(int32_t payoutTenths) {
    IndexCustomRule r;
    r.payout = payoutTenths;
    return r;
}

// Hands against rules, suits off (every card of the first card's suit);
// amounts in thousandths of a unit, a payout of 50 tenths is 5000.
TEST(IndexCustomRules, HandsAgainstRules) {
    IndexCustomRule winOnly = rule(50);
    winOnly.winOnly = -1;
    IndexCustomRule replaced = rule(30);
    replaced.replacesWin = -1;
    IndexCustomRule twoKings = rule(50);
    twoKings.ranks[0] = twoKings.ranks[1] = 13;
    IndexCustomRule twoTens = rule(50);
    twoTens.ranks[0] = twoTens.ranks[1] = 14;
    IndexCustomRule twoSevens = rule(50);
    twoSevens.ranks[0] = twoSevens.ranks[1] = 7;
    IndexCustomRule suitedPair = rule(50);
    suitedPair.pattern = 6;
    suitedPair.cards = 3;
    IndexCustomRule mixedPair = suitedPair;
    mixedPair.pattern = 1;
    IndexCustomRule tripsOfTwo = rule(50);  // three of a kind among the first two cards
    tripsOfTwo.pattern = 7;
    tripsOfTwo.cards = 3;
    IndexCustomRule tripsOfThree = tripsOfTwo;
    tripsOfThree.cards = 4;
    IndexCustomRule quadsWithUp = tripsOfThree;  // first three and the up card
    quadsWithUp.pattern = 14;
    quadsWithUp.upCardJoins = 1;
    IndexCustomRule total21 = rule(50);
    total21.total = 20;
    IndexCustomRule threeCards = rule(50);
    threeCards.cardCount = 2;
    IndexCustomRule firstTwo21 = rule(50);  // the first two cards total 21
    firstTwo21.pattern = 8;
    firstTwo21.cards = 3;
    firstTwo21.total = 20;
    IndexCustomRule firstTwo21AceOne = firstTwo21;
    firstTwo21AceOne.aceAsOne = -1;
    IndexCustomRule upTen = rule(50);
    upTen.upCard = 14;
    IndexCustomRule upKing = rule(50);
    upKing.upCard = 13;
    IndexCustomRule sameRank = rule(50);
    sameRank.suit = 6;

    struct Case {
        const char* name;
        IndexCustomRule rule;
        std::vector<int> hand;
        int32_t total, wonOn, up;
        int32_t paid;
    };
    const Case cases[] = {
        {"win-only on a win", winOnly, {10, 6, 5}, 21, 1000, 10, 5000},
        {"win-only on a push", winOnly, {10, 6, 4}, 20, 0, 10, 0},
        {"win-only on a loss", winOnly, {10, 6, 10}, 26, -1000, 10, 0},
        {"replaced win", replaced, {10, 6, 5}, 21, 1000, 10, 2000},
        {"replaced loss", replaced, {10, 6, 10}, 26, -1000, 10, 4000},
        {"replaced push", replaced, {10, 6, 4}, 20, 0, 10, 3000},
        {"two K against two tens", twoKings, {10, 10}, 20, 0, 9, 0},
        {"two X against two tens", twoTens, {10, 1, 10}, 21, 1000, 9, 5000},
        {"two X against one ten", twoTens, {10, 5, 6}, 21, 1000, 9, 0},
        {"two 7 against two sevens", twoSevens, {7, 3, 7}, 17, 0, 9, 5000},
        {"two 7 against one seven", twoSevens, {7, 4, 10}, 21, 0, 9, 0},
        {"suited pair, suits off", suitedPair, {8, 8, 5}, 21, 0, 9, 5000},
        {"mixed pair, suits off", mixedPair, {8, 8, 5}, 21, 0, 9, 0},
        {"trips of two cards", tripsOfTwo, {7, 7, 7}, 21, 0, 9, 0},
        {"trips of three cards", tripsOfThree, {7, 7, 7}, 21, 0, 9, 5000},
        {"quads of three and the up card", quadsWithUp, {5, 5, 5, 5}, 20, 0, 5, 5000},
        {"quads of two and the up card", quadsWithUp, {5, 5}, 10, 0, 5, 0},
        {"total 21", total21, {10, 6, 5}, 21, 0, 9, 5000},
        {"total 20", total21, {10, 6, 4}, 20, 0, 9, 0},
        {"three cards", threeCards, {10, 2, 4}, 16, 0, 9, 5000},
        {"four cards", threeCards, {10, 2, 2, 2}, 16, 0, 9, 0},
        {"first two 21", firstTwo21, {1, 10, 10}, 21, 0, 9, 5000},
        {"first two, ace one", firstTwo21AceOne, {1, 10, 10}, 21, 0, 9, 0},
        {"up card X met by a ten", upTen, {10, 6}, 16, 0, 10, 5000},
        {"up card K never met", upKing, {10, 6}, 16, 0, 10, 0},
        {"one rank, suits off", sameRank, {8, 8}, 16, 0, 10, 5000},
        {"two ranks, suits off", sameRank, {8, 9}, 17, 0, 10, 0},
    };
    for (const auto& c : cases) {
        Judge j;
        j.addRule(c.rule);
        EXPECT_EQ(j.settle(c.hand, 2, c.total, c.wonOn, c.up), c.paid) << c.name;
    }
}

TEST(IndexCustomRules, RulesAddUpAndOnlyBonusRulesAreJudged) {
    Judge j;
    j.addRule(rule(15));
    IndexCustomRule replaced = rule(20);
    replaced.replacesWin = -1;
    j.addRule(replaced);
    j.addRule(rule(1000));
    // The count of bonus rules leaves the third out.
    j.z.index.CustomRuleCount = 3;
    EXPECT_EQ(j.settle({10, 6, 5}, 2, 21, 1000, 10), 1500 + 2000 - 1000);
    // A hand without cards is paid by no rule.
    EXPECT_EQ(j.settle({}, 0, 0, 1000, 10), 0);
    // The hand's count of cards is kept.
    j.settle({10, 2, 2, 2}, 2, 16, 0, 10);
    EXPECT_EQ(j.z.index.CustomHandCount, 4);
    EXPECT_EQ(j.z.index.CustomDealerFirst, 10);
}

// Suits on: a composition cell's given cards are of the first card's suit
// when the run asks for suited cells, of another otherwise.
TEST(IndexCustomRules, GivenCardsTakeTheCellsSuits) {
    IndexCustomRule suitedPair = rule(50);
    suitedPair.pattern = 6;
    suitedPair.cards = 3;
    IndexCustomRule mixedPair = suitedPair;
    mixedPair.pattern = 1;
    IndexCustomRule flush = rule(50);
    flush.suit = 1;
    struct Case {
        IndexCustomRule rule;
        int32_t suitedCell;
        int32_t paid;
    };
    const Case cases[] = {{suitedPair, -1, 5000}, {suitedPair, 0, 0}, {mixedPair, -1, 0},
                          {mixedPair, 0, 5000},   {flush, -1, 5000},  {flush, 0, 0}};
    for (const auto& c : cases) {
        Judge j;
        j.z.index.CustomSuitsOn = -1;
        j.z.props.SuitedCDOn = c.suitedCell;
        j.addRule(c.rule);
        EXPECT_EQ(j.settle({8, 8}, 2, 16, 0, 10), c.paid) << c.rule.pattern << " suited cell " << c.suitedCell;
    }
}

// A hit card is of the first card's suit as often as the cards of that suit
// left of its rank say: one deck's worth per suit, the first card an eight
// and the up card a ten: a later eight is of its suit with chance 5/23.
TEST(IndexCustomRules, HitCardsTakeTheirSuitsByTheCardsLeft) {
    Judge j;
    j.z.index.CustomSuitsOn = -1;
    IndexCustomRule suitedPair = rule(10);
    suitedPair.pattern = 6;
    suitedPair.cards = 3;
    j.addRule(suitedPair);
    constexpr int kHands = 200000;
    int paid = 0;
    for (int n = 0; n < kHands; ++n)
        if (j.settle({8, 8}, 1, 16, 0, 10) != 0) ++paid;
    const double p = 5.0 / 23.0;
    EXPECT_NEAR(static_cast<double>(paid) / kHands, p, 4.5 * std::sqrt(p * (1 - p) / kHands));
}

// On the hit line of a search: a rule that pays one unit on every hand adds
// exactly one unit to each evaluation's hit result, in the hard search
// (thousandths) and in the legacy one (tenths); standing is untouched.
TEST(IndexCustomRules, ARuleOnEveryHandAddsOneUnitToTheHitLine) {
    zbfix::FixtureFolder folder("index_custom");
    folder.writeSetup("plain", ixtest::indexGame(6, false, 3, ixtest::kNoCount));
    zb::SetupPair paying = ixtest::indexGame(6, false, 3, ixtest::kNoCount);
    paying.sim.CustomRuleFlags[0][0] = -1;
    paying.sim.CustomRulePayoffs[0][1] = 10;
    paying.sim.CustomRuleBonusCount = 2;
    folder.writeSetup("paying", paying);
    for (bool legacy : {false, true}) {
        double stand[2] = {}, hit[2] = {};
        int32_t loops[2] = {};
        for (int k = 0; k < 2; ++k) {
            auto z = ixtest::indexEngine(folder, k == 0 ? "plain" : "paying", 21);
            ASSERT_NE(z->index.RunReady, 0) << z->lastMessage();
            EXPECT_EQ(z->index.CustomRulesOn != 0, k == 1);
            z->props.CDOn = -1;
            z->props.CD1 = 10;
            z->props.CD2 = 6;
            z->props.iDealer = 10;
            if (legacy) z->DoIndexHitStandOld();
            else z->DoIndexHitStand();
            loops[k] = z->props.Loops;
            const double scale = legacy ? 2.0 : 0.2;  // units per unit of the sums over the weight
            stand[k] = scale * z->GetReport1(40) / z->GetReport3(40);
            hit[k] = scale * z->GetReport2(40) / z->GetReport3(40);
        }
        ASSERT_GT(loops[0], 0);
        ASSERT_EQ(loops[0], loops[1]) << "legacy " << legacy;
        EXPECT_DOUBLE_EQ(stand[1], stand[0]) << "legacy " << legacy;
        EXPECT_NEAR(hit[1] - hit[0], 1.0, 1e-9) << "legacy " << legacy;
    }
}

}  // namespace

namespace {

// With custom rules an abort is seen after the evaluation during whose
// settlement the rules yielded: the search ends within its first pass and
// leaves the cell, Loops and the sums as they were.
TEST(IndexCustomRules, AnAbortSeenAfterTheRulesYieldEndsTheSearch) {
    zbfix::FixtureFolder folder("index_custom_abort");
    zb::SetupPair paying = ixtest::indexGame(6, false, 3, zbfix::kHiLoStrategy);
    paying.sim.CustomRuleFlags[0][0] = -1;
    paying.sim.CustomRulePayoffs[0][1] = 10;
    paying.sim.CustomRuleBonusCount = 2;
    folder.writeSetup("paying", paying);
    auto z = ixtest::indexEngine(folder, "paying", 8);
    ASSERT_NE(z->index.CustomRulesOn, 0);
    z->props.Loops = 4321;
    z->props.iIndex = 55;
    z->props.CDOn = -1;
    z->props.CD1 = 10;
    z->props.CD2 = 6;
    z->props.iDealer = 10;
    const int cell = zbg::index::cellOf(10, 16);
    const int16_t before = z->run.HardStandCells[cell];
    struct Ctx {
        zbg::ZbG* z;
        int yields;
        double evaluations;
    } ctx{z.get(), 0, 0};
    z->setYieldFunction(
        [](void* p) {
            auto* c = static_cast<Ctx*>(p);
            ++c->yields;
            for (int b = 0; b < zbg::kBuckets; ++b) c->evaluations += c->z->index.VarSeen[b];
            c->z->props.Abort = -1;
        },
        &ctx);
    z->DoIndexHitStand();
    EXPECT_EQ(ctx.yields, 1);
    // The rules yielded on their 50,001st call, within the first variant.
    EXPECT_EQ(ctx.evaluations, 50'000);
    EXPECT_EQ(z->props.Loops, 4321);
    EXPECT_EQ(z->props.iIndex, 55);
    EXPECT_EQ(z->run.HardStandCells[cell], before);
    for (int b = 0; b <= 160; ++b) ASSERT_EQ(z->GetReport3(b), 0) << b;
}

}  // namespace
