// Custom bonuses, side bets and fixed bonuses through whole rounds: each case
// deals one round from given cards in debug mode, with the rules set in the
// set-up as the custom-rules editor stores them, and checks the round's money
// and the bonus statistics against a payoff worked out by hand.
//
// The game is game R1 (one seat, one unit flat, the chart, dealer stands on
// soft 17 and peeks under aces and tens), so the main hand's result follows
// from the cards alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/class/zbg.h"
#include "engine/tests/fixtures/fixtures.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace bonus_rounds_cases {


namespace {

using RuleSetup = std::function<void(zb::SetupPair&)>;

// Card identities: denomination 1 (ace) .. 13 (king), plus 13 per suit in the
// order spades, clubs, hearts, diamonds.
constexpr int A = 1, J = 11, Q = 12, K = 13;
constexpr int spade(int d) { return d; }
constexpr int club(int d) { return d + 13; }
constexpr int heart(int d) { return d + 26; }
constexpr int diamond(int d) { return d + 39; }

// Codes of the rule fields.
constexpr int16_t cardsExactly(int n) { return static_cast<int16_t>(n - 1); }
constexpr int16_t totalExactly(int t) { return static_cast<int16_t>(t - 1); }
constexpr int16_t totalAbove(int t) { return static_cast<int16_t>(t + 28); }
constexpr int16_t kSuited = 1, kUnsuited = 8;
constexpr int16_t kOneEyedJack = 16;
constexpr uint8_t kMixFirstTwo = 3, kPairMixed = 1;

// Rules 0 and 1 are bonuses, rules 2.. side bets.
constexpr int kFirstSideBet = 2;

// Count cell of a seat that does not count: true count 0.
constexpr int kCell0 = 40;

// Statistics layout: bonus rules seat x 16 + rule, side-bet wins seat x 20 +
// rule, side-bet count cells cell x 63 + seat x 9 + table index.
int bonusIndex(int seat, int rule) { return seat * 16 + rule; }
int sideWonIndex(int seat, int rule) { return seat * 20 + rule; }
int sideCellIndex(int cell, int seat, int j) { return cell * 63 + seat * 9 + j; }

auto& flags(zb::SetupPair& p, int k) { return p.sim.CustomRuleFlags[static_cast<std::size_t>(k)]; }
auto& payoffs(zb::SetupPair& p, int k) { return p.sim.CustomRulePayoffs[static_cast<std::size_t>(k)]; }
auto& playerHand(zb::SetupPair& p, int k) { return p.sim.CustomRulePlayerHand[static_cast<std::size_t>(k)]; }
auto& dealerHand(zb::SetupPair& p, int k) { return p.sim.CustomRuleDealerHand[static_cast<std::size_t>(k)]; }
auto& exactCards(zb::SetupPair& p, int k) { return p.sim.CustomRuleExactCards[static_cast<std::size_t>(k)]; }

// Rule k on, judging every split hand, paying `variable` per unit bet and
// `fixed` once (tenths).
void enableRule(zb::SetupPair& p, int k, int32_t variable, int32_t fixed = 0) {
    flags(p, k)[0] = -1;
    flags(p, k)[1] = 4;
    payoffs(p, k)[0] = variable;
    payoffs(p, k)[1] = fixed;
    p.sim.CustomRuleNames[static_cast<std::size_t>(k)] = "Rule " + std::to_string(k);
}

// Side bet k staking `stake` tenths (fixed units) from every count.
void enableSideBet(zb::SetupPair& p, int k, int32_t variable, int32_t stake, int32_t threshold = -99) {
    enableRule(p, k, variable);
    payoffs(p, k)[2] = threshold;
    payoffs(p, k)[3] = stake;
    p.seat.SideBetType[static_cast<std::size_t>(k)] = 0;
}

struct Outcome {
    int64_t money = 0;  // tenths of a unit, the round's result with every bonus
    int64_t units = 0;  // half-units bet, side-bet stake included
};

class BonusRounds : public ::testing::Test {
protected:
    zbfix::FixtureFolder folder{"bonus_rounds"};
    std::unique_ptr<zbg::ZbG> z;

    // Starts a run of game R1 with `setup` applied and plays one round of the
    // given card identities; `before` may adjust the engine before the deal.
    Outcome play(const RuleSetup& setup, const std::vector<int>& ids,
                 const std::function<void(zbg::ZbG&)>& before = {}) {
        zb::SetupPair pair = zbfix::gameR1();
        pair.sim.CustomRulesConverted = -1;
        pair.sim.BonusPayoffsScaled = -1;
        pair.sim.CustomRuleBonusCount = kFirstSideBet + 1;
        if (setup) setup(pair);
        pair = zbfix::withDebugCardIds(std::move(pair), ids);
        folder.writeSetup("bonus", pair);
        z = folder.startRun("bonus", 7);
        if (before) before(*z);
        z->props.Abort = 0;
        z->DoSimM();
        EXPECT_EQ(z->props.Rounds, 1);
        const auto t = zbfix::seatTotals(*z, 0);
        EXPECT_EQ(t.rounds, 1);
        return {t.moneyTenths, t.units};
    }

    // Plays the next round of the same run from the given card identities.
    Outcome next(const std::vector<int>& ids) {
        auto& sim = z->setup.SimSetup;
        std::size_t k = 0;
        for (int id : ids) sim.DebugCardValues[k++] = static_cast<int16_t>(id);
        sim.DebugCardCount = static_cast<int16_t>(k);
        z->props.Abort = 0;
        z->DoSimM();
        EXPECT_EQ(z->props.Rounds, 1);
        const auto t = zbfix::seatTotals(*z, 0);
        return {t.moneyTenths, t.units};
    }
};

// ---------------------------------------------------------------------------
// Bonus rules: a hand that meets the rule is paid Variable x bet + Fixed on
// top of its result; one that does not is paid nothing.

struct BonusCase {
    const char* name;
    RuleSetup rule;              // rule 0 (and maybe more), a bonus
    std::vector<int> cards;  // seat, up, seat, hole, draws
    int64_t money;           // tenths
    int paid0;               // times rule 0 paid
    int64_t paidAmount0;     // zyBonusU of rule 0
};

class BonusTable : public BonusRounds, public ::testing::WithParamInterface<BonusCase> {};

const BonusCase kBonusCases[] = {
    // 20 on two cards: the hand wins 10 and is paid 20 more.
    {"TwentyOnTwoCardsPaid",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         playerHand(p, 0)[0] = cardsExactly(2);
         playerHand(p, 0)[1] = totalExactly(20);
     },
     {spade(10), heart(10), club(K), diamond(7)}, 10 + 20, 1, 20},
    {"NineteenIsNotTwenty",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         playerHand(p, 0)[0] = cardsExactly(2);
         playerHand(p, 0)[1] = totalExactly(20);
     },
     {spade(10), heart(10), club(9), diamond(7)}, 10, 0, 0},
    // A fixed payoff is paid once whatever the bet.
    {"FixedPayoff",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 0, 50);
         playerHand(p, 0)[1] = totalExactly(20);
     },
     {spade(10), heart(10), club(K), diamond(7)}, 10 + 50, 1, 50},
    // Suits: a suited twenty against an unsuited one.
    {"SuitedHandPaid",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 30);
         playerHand(p, 0)[2] = kSuited;
     },
     {spade(K), heart(10), spade(Q), diamond(7)}, 10 + 30, 1, 30},
    {"UnsuitedHandNotPaidForSuited",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 30);
         playerHand(p, 0)[2] = kSuited;
     },
     {spade(K), heart(10), heart(Q), diamond(7)}, 10, 0, 0},
    {"UnsuitedCodePaysUnsuited",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 30);
         playerHand(p, 0)[2] = kUnsuited;
     },
     {spade(K), heart(10), heart(Q), diamond(7)}, 10 + 30, 1, 30},
    // Exact cards: a one-eyed jack with an ace, a natural paid 15 and 40.
    {"OneEyedJackBlackjack",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 40);
         exactCards(p, 0)[0] = A;
         exactCards(p, 0)[1] = kOneEyedJack;
     },
     {spade(A), heart(9), spade(J), diamond(7)}, 15 + 40, 1, 40},
    {"TwoEyedJackIsNotOneEyed",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 40);
         exactCards(p, 0)[0] = A;
         exactCards(p, 0)[1] = kOneEyedJack;
     },
     {spade(A), heart(9), club(J), diamond(7)}, 15, 0, 0},
    // Dealer conditions: the dealer busts (6, 10, 10 = 26).
    {"DealerBustsPaid",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 10);
         dealerHand(p, 0)[1] = totalAbove(21);
         dealerHand(p, 0)[0] = cardsExactly(3);
     },
     {spade(10), heart(6), club(8), diamond(10), club(10)}, 10 + 10, 1, 10},
    {"DealerStandsNotPaid",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 10);
         dealerHand(p, 0)[1] = totalAbove(21);
     },
     {spade(10), heart(7), club(8), diamond(10)}, 10, 0, 0},
    // "Hands Win": a pushed twenty is not paid, a won one is.
    {"HandsWinPushNotPaid",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         flags(p, 0)[2] = -1;
         playerHand(p, 0)[1] = totalExactly(20);
     },
     {spade(10), heart(10), club(K), diamond(Q)}, 0, 0, 0},
    {"HandsWinWinPaid",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         flags(p, 0)[2] = -1;
         playerHand(p, 0)[1] = totalExactly(20);
     },
     {spade(10), heart(10), club(K), diamond(8)}, 10 + 20, 1, 20},
    // A losing hand is paid too when the rule does not ask for a win.
    {"LosingHandPaid",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         playerHand(p, 0)[1] = totalExactly(17);
     },
     {spade(10), heart(10), club(7), diamond(8)}, -10 + 20, 1, 20},
    // 11 v 6 doubles (6, 5, then a ten: 21 on three cards); the dealer
    // busts (6, 10, 10). A doubled hand counts only with "DD Hands Count".
    {"DoubledHandSkipped",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 10);
         playerHand(p, 0)[0] = cardsExactly(3);
     },
     {spade(6), heart(6), club(5), diamond(10), club(10), spade(10)}, 20, 0, 0},
    {"DoubledHandCounts",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 10);
         flags(p, 0)[3] = -1;
         playerHand(p, 0)[0] = cardsExactly(3);
     },
     {spade(6), heart(6), club(5), diamond(10), club(10), spade(10)}, 20 + 10, 1, 10},
    // "Automatic Win": a losing 16 (10, 6 v 5, 10, 5 = 20) is made a win.
    {"AutomaticWin",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 0);
         p.sim.CustomRuleAutoWin[0] = -1;
         playerHand(p, 0)[1] = totalExactly(16);
     },
     {spade(10), heart(5), club(6), diamond(10), club(5)}, 10, 1, 20},
    // 11 v 10 doubles and draws a 5: 16 loses 20 against 18; the automatic
    // win makes it a doubled win of 20 (40 more than the loss).
    {"AutomaticWinDoubled",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 0);
         flags(p, 0)[3] = -1;
         p.sim.CustomRuleAutoWin[0] = -1;
         playerHand(p, 0)[1] = totalExactly(16);
     },
     {spade(6), heart(10), club(5), diamond(8), club(5)}, 20, 1, 40},
    // Split 8s v 6: 8, 10 and 8, 10; the dealer busts (6, 10, 10). Each
    // hand wins 10. Rule: 18 on two cards.
    {"SplitHandsAllJudged",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         playerHand(p, 0)[0] = cardsExactly(2);
         playerHand(p, 0)[1] = totalExactly(18);
     },
     {spade(8), heart(6), club(8), diamond(10), club(10), spade(10), heart(10)}, 20 + 2 * 20, 2, 40},
    {"SplitHandsFirstOnly",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         flags(p, 0)[1] = 1;
         playerHand(p, 0)[0] = cardsExactly(2);
         playerHand(p, 0)[1] = totalExactly(18);
     },
     {spade(8), heart(6), club(8), diamond(10), club(10), spade(10), heart(10)}, 20 + 20, 1, 20},
    {"SplitSeatNotJudged",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         flags(p, 0)[1] = 0;
         playerHand(p, 0)[0] = cardsExactly(2);
         playerHand(p, 0)[1] = totalExactly(18);
     },
     {spade(8), heart(6), club(8), diamond(10), club(10), spade(10), heart(10)}, 20, 0, 0},
    // "First Two Cards (pre-split)": one judgement, on the pair of eights.
    {"FirstTwoCardsJudgesThePair",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         flags(p, 0)[1] = 0;
         p.sim.BonusFirstTwoCards = -1;
         playerHand(p, 0)[1] = totalExactly(16);
     },
     {spade(8), heart(6), club(8), diamond(10), club(10), spade(10), heart(10)}, 20 + 20, 1, 20},
    // Split aces v 6 (A, K and A, Q against 6, 10, 10): each hand wins 10.
    // Judged on the first two cards, the pair of aces totals 12, or 2 when
    // an ace counts 1.
    {"FirstTwoCardsSplitAcesTotal12",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         p.sim.BonusFirstTwoCards = -1;
         playerHand(p, 0)[1] = totalExactly(12);
     },
     {spade(A), heart(6), club(A), diamond(10), club(K), spade(Q), heart(10)}, 20 + 20, 1, 20},
    {"FirstTwoCardsSplitAcesCountedLow",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         p.sim.BonusFirstTwoCards = -1;
         flags(p, 0)[4] = -1;
         playerHand(p, 0)[1] = totalExactly(2);
     },
     {spade(A), heart(6), club(A), diamond(10), club(K), spade(Q), heart(10)}, 20 + 20, 1, 20},
    {"FirstTwoCardsAcesLowAreNot12",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         p.sim.BonusFirstTwoCards = -1;
         flags(p, 0)[4] = -1;
         playerHand(p, 0)[1] = totalExactly(12);
     },
     {spade(A), heart(6), club(A), diamond(10), club(K), spade(Q), heart(10)}, 20, 0, 0},
    // Two rules on the same hand: without "Additive" only the first pays.
    {"NotAdditiveFirstRuleOnly",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         enableRule(p, 1, 30);
     },
     {spade(10), heart(10), club(K), diamond(7)}, 10 + 20, 1, 20},
    {"AdditiveBothRules",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         enableRule(p, 1, 30);
         p.sim.CustomRulesAdditive = -1;
     },
     {spade(10), heart(10), club(K), diamond(7)}, 10 + 20 + 30, 1, 20},
    // A dealer natural (A up, K hole): the twenty loses; the dealer's total
    // counts as 21.
    {"DealerNaturalCountsAs21",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         dealerHand(p, 0)[1] = totalExactly(21);
     },
     {spade(10), heart(A), club(K), diamond(K)}, -10 + 20, 1, 20},
    // A player's natural (10, A) paid 20 more on top of its result: 15
    // against the dealer's 17, a push against the dealer's natural (10 up,
    // A in the hole), which the rule is judged against as well.
    {"NaturalPaidAgainstADealerTotal",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         playerHand(p, 0)[0] = cardsExactly(2);
         playerHand(p, 0)[1] = totalExactly(21);
     },
     {spade(10), heart(10), club(A), diamond(7)}, 15 + 20, 1, 20},
    {"NaturalPaidAgainstADealerNatural",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         playerHand(p, 0)[0] = cardsExactly(2);
         playerHand(p, 0)[1] = totalExactly(21);
     },
     {spade(10), heart(10), club(A), diamond(A)}, 0 + 20, 1, 20},
    // A hand the dealer's natural leaves unplayed is judged by its two cards.
    {"UnplayedHandJudgedByItsTotal",
     [](zb::SetupPair& p) {
         enableRule(p, 0, 20);
         playerHand(p, 0)[1] = totalExactly(20);
     },
     {spade(10), heart(A), club(K), diamond(K)}, -10 + 20, 1, 20},
};

TEST_P(BonusTable, PaysWhatTheRuleSays) {
    const BonusCase& c = GetParam();
    const Outcome o = play(c.rule, c.cards);
    EXPECT_EQ(o.money, c.money);
    EXPECT_EQ(z->stats.zyBonusN_[bonusIndex(0, 0)], c.paid0);
    EXPECT_EQ(z->stats.zyBonusU_[bonusIndex(0, 0)], c.paidAmount0);
    // No side bet was placed.
    EXPECT_EQ(z->stats.zxxBonusNumBet_[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Rounds, BonusTable, ::testing::ValuesIn(kBonusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Side bets: the stake is charged before the cards are judged, a winning
// side bet returns it with Variable x stake / 10.

struct SideBetCase {
    const char* name;
    RuleSetup rule;
    std::vector<int> cards;
    int64_t money;      // tenths, main hand and side bet together
    int64_t units;      // half-units: 2 for the main bet plus stake / 5
    int placed;         // zxxBonusNumBet
    int won;            // zxxBonusNumWon of rule 2
    int cellWon;        // zzBonusN at the count cell, table index 0
    int cellStaked;     // zzBonusN2
    int cellResult;     // zzBonusU
    int totBet = -1;    // zxxBonusTotBet, half the stake placed; -1: cellStaked / 2
};

class SideBetTable : public BonusRounds, public ::testing::WithParamInterface<SideBetCase> {};

void pairSideBet(zb::SetupPair& p) {
    enableSideBet(p, kFirstSideBet, 110, 10);
    p.sim.CustomRuleMix[kFirstSideBet][0] = kMixFirstTwo;
    p.sim.CustomRuleMix[kFirstSideBet][2] = kPairMixed;
}

const SideBetCase kSideBetCases[] = {
    // A pair of tens of two suits: the 20 wins 10, the side bet pays 11 to 1
    // on a one-unit stake (-10 + 110 + 10 returned).
    {"PairPays", pairSideBet, {spade(10), heart(10), heart(10), diamond(7)}, 10 + 110, 2 + 2, 1, 1, 1, 10, 110},
    // No pair: the stake is lost.
    {"NoPairLosesTheStake", pairSideBet, {spade(10), heart(10), heart(9), diamond(7)}, 10 - 10, 2 + 2, 1, 0, 0, 10,
     -10},
    // Two tens of one suit are not a mixed pair.
    {"SuitedPairIsNotMixed", pairSideBet, {spade(10), heart(10), spade(10), diamond(7)}, 10 - 10, 2 + 2, 1, 0, 0, 10,
     -10},
    // The count is 0, below the rule's threshold of +5: no stake, nothing booked.
    {"BelowThresholdNoBet",
     [](zb::SetupPair& p) {
         pairSideBet(p);
         payoffs(p, kFirstSideBet)[2] = 5;
     },
     {spade(10), heart(10), heart(10), diamond(7)}, 10, 2, 0, 0, 0, 0, 0},
    // A two-unit stake on a pair losing the main hand: -10 - 20 + 220 + 20.
    {"TwoUnitStake",
     [](zb::SetupPair& p) {
         pairSideBet(p);
         payoffs(p, kFirstSideBet)[3] = 20;
     },
     {spade(10), heart(10), heart(10), diamond(A), club(8)}, -10 + 220, 2 + 4, 1, 1, 1, 20, 220},
    // Placed after the deal with "no bet after a dealer Blackjack": the
    // dealer's natural (10 up, ace in the hole) leaves the side bet unplaced.
    {"NoBetAfterDealerNatural",
     [](zb::SetupPair& p) {
         pairSideBet(p);
         p.seat.SideBetAfterDeal[kFirstSideBet] = -1;
         p.seat.SideBetNoBetAfterBj[kFirstSideBet] = -1;
     },
     {spade(10), heart(10), heart(10), diamond(A)}, -10, 2, 0, 0, 0, 0, 0},
    // After the deal, a ten up needs a count of +1: at 0 no bet.
    {"UpcardNeedsHigherCount",
     [](zb::SetupPair& p) {
         pairSideBet(p);
         p.seat.SideBetAfterDeal[kFirstSideBet] = -1;
         p.seat.SideBetUpcardTable[kFirstSideBet][10] = 1;
     },
     {spade(10), heart(10), heart(10), diamond(7)}, 10, 2, 0, 0, 0, 0, 0},
    // The same with a 9 up, whose count of 0 is met: placed and paid.
    {"UpcardCountMet",
     [](zb::SetupPair& p) {
         pairSideBet(p);
         p.seat.SideBetAfterDeal[kFirstSideBet] = -1;
         p.seat.SideBetUpcardTable[kFirstSideBet][10] = 1;
     },
     {spade(10), heart(9), heart(10), diamond(7)}, 10 + 110, 2 + 2, 1, 1, 1, 10, 110},
    // A side bet on any hand at even money, split 8s v 6 (8, 10 and 8, 10
    // against 6, 10, 10): both hands win 10. One stake of one unit, returned
    // with the first win; the second hand wins 10 against the same stake.
    {"SplitOneStake",
     [](zb::SetupPair& p) { enableSideBet(p, kFirstSideBet, 10, 10); },
     {spade(8), heart(6), club(8), diamond(10), club(10), spade(10), heart(10)}, 20 - 10 + 20 + 10, 4 + 2, 1, 2, 2,
     10, -10 + 20 + 10, 5},
    // With "split increases the bet" each hand carries its own stake,
    // returned with its own win.
    {"SplitStakePerHand",
     [](zb::SetupPair& p) {
         enableSideBet(p, kFirstSideBet, 10, 10);
         p.seat.SideBetSplitIncreases[kFirstSideBet] = -1;
     },
     {spade(8), heart(6), club(8), diamond(10), club(10), spade(10), heart(10)}, 20 - 20 + 2 * 20, 4 + 4, 1, 2, 2,
     20, -20 + 2 * 20, 5},
};

TEST_P(SideBetTable, ChargesAndPaysTheStake) {
    const SideBetCase& c = GetParam();
    const Outcome o = play(c.rule, c.cards);
    EXPECT_EQ(o.money, c.money);
    EXPECT_EQ(o.units, c.units);
    EXPECT_EQ(z->stats.zxxBonusNumBet_[0], c.placed);
    EXPECT_EQ(z->stats.zxxBonusTotBet_[0], c.totBet >= 0 ? c.totBet : c.cellStaked / 2);
    EXPECT_EQ(z->stats.zxxBonusNumWon_[sideWonIndex(0, kFirstSideBet)], c.won);
    EXPECT_EQ(z->stats.zzBonusN_[sideCellIndex(kCell0, 0, 0)], c.cellWon);
    EXPECT_EQ(z->stats.zzBonusN2_[sideCellIndex(kCell0, 0, 0)], c.cellStaked);
    EXPECT_EQ(z->stats.zzBonusU_[sideCellIndex(kCell0, 0, 0)], c.cellResult);
    // The bonus rules' statistics stay untouched.
    EXPECT_EQ(z->stats.zyBonusN_[bonusIndex(0, kFirstSideBet)], 0);
}

INSTANTIATE_TEST_SUITE_P(Rounds, SideBetTable, ::testing::ValuesIn(kSideBetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A hand paid by a bonus rule without "Additive" is still judged by the side
// bets: bonus 20 on the twenty, and the pair side bet pays.
TEST_F(BonusRounds, SideBetsJudgeAHandABonusPaid) {
    const Outcome o = play(
        [](zb::SetupPair& p) {
            enableRule(p, 0, 20);
            pairSideBet(p);
        },
        {spade(10), heart(10), heart(10), diamond(7)});
    EXPECT_EQ(o.money, 10 + 20 + 110);
    EXPECT_EQ(z->stats.zyBonusN_[bonusIndex(0, 0)], 1);
    EXPECT_EQ(z->stats.zxxBonusNumWon_[sideWonIndex(0, kFirstSideBet)], 1);
}

// Merged side bets: only the first side bet places a stake; a second side
// bet that also wins pays against that one stake, and the stake is returned
// once.
TEST_F(BonusRounds, MergedSideBetsShareOneStake) {
    const Outcome o = play(
        [](zb::SetupPair& p) {
            p.sim.SideBetsMerged = -1;
            p.sim.CustomRulesAdditive = -1;
            pairSideBet(p);
            enableSideBet(p, kFirstSideBet + 1, 50, 0);
            playerHand(p, kFirstSideBet + 1)[1] = totalExactly(20);
        },
        {spade(10), heart(10), heart(10), diamond(7)});
    // Main +10; stake -10; pair 110 + 10 returned; twenty 50.
    EXPECT_EQ(o.money, 10 - 10 + 120 + 50);
    EXPECT_EQ(o.units, 2 + 2);
    EXPECT_EQ(z->stats.zxxBonusNumBet_[0], 1);
    EXPECT_EQ(z->stats.zxxBonusNumWon_[sideWonIndex(0, kFirstSideBet)], 1);
    EXPECT_EQ(z->stats.zxxBonusNumWon_[sideWonIndex(0, kFirstSideBet + 1)], 1);
    EXPECT_EQ(z->stats.zzBonusN_[sideCellIndex(kCell0, 0, 0)], 2);
    EXPECT_EQ(z->stats.zzBonusN2_[sideCellIndex(kCell0, 0, 0)], 10);
    EXPECT_EQ(z->stats.zzBonusU_[sideCellIndex(kCell0, 0, 0)], -10 + 120 + 50);
}

// "Next Card Only": a seat with a per-card count (tens 1, every other card
// 0) whose first card counts 0 places no side bet and is paid nothing that
// round; a first ten plays the side bet as usual.
TEST_F(BonusRounds, NextCardOnlySkipsANeutralFirstCard) {
    const auto nextCardOnly = [](zb::SetupPair& p) {
        p.seat.SeatNextCardOnly[0] = -1;
        p.seat.SeatSuitsAndFaces[0] = -1;
        for (int id = 1; id <= 52; ++id) {
            const int d = (id - 1) % 13 + 1;
            p.seat.SeatBetCardValues[0][static_cast<std::size_t>(id)] = d >= 10 ? 10 : 0;
        }
        pairSideBet(p);
    };
    // 7, 7 v 10, 7 hits a 4: 18 against 17.
    const Outcome neutral = play(nextCardOnly, {spade(7), heart(10), heart(7), diamond(7), club(4)});
    EXPECT_EQ(neutral.money, 10);
    EXPECT_EQ(neutral.units, 2);
    EXPECT_EQ(z->stats.zxxBonusNumBet_[0], 0);
    EXPECT_EQ(z->stats.zxxBonusNumWon_[sideWonIndex(0, kFirstSideBet)], 0);

    const Outcome ten = play(nextCardOnly, {spade(10), heart(9), heart(10), diamond(7)});
    EXPECT_EQ(ten.money, 10 + 110);
    EXPECT_EQ(z->stats.zxxBonusNumBet_[0], 1);
    EXPECT_EQ(z->stats.zxxBonusNumWon_[sideWonIndex(0, kFirstSideBet)], 1);
}

// Without a hole card the dealer's second card is judged as the hole card.
// Cards: the seat's two, the up card, then every card drawn.
void holeSevenPays(zb::SetupPair& p) {
    p.sim.NoHoleCardChar = 1;
    enableRule(p, 0, 20);
    exactCards(p, 0)[13] = 7;
    dealerHand(p, 0)[0] = cardsExactly(3);
}

// 20 v 9: the dealer draws a 7 (16) and a ten and busts; the hand wins 10.
TEST_F(BonusRounds, NoHoleCardSecondDealerCardJudged) {
    const Outcome o = play(holeSevenPays, {spade(10), heart(9), club(10), diamond(7), club(10)});
    EXPECT_EQ(o.money, 10 + 20);
    EXPECT_EQ(z->stats.zyBonusN_[bonusIndex(0, 0)], 1);
}

// 16 v 9 hits a ten and busts, so the dealer does not play; the next card,
// a 7, is the dealer's second card the rules judge, the dealer holding two
// cards. Disabled until the round loop hands that card to the bonus rules:
// it passes its value but leaves the dealer's hole identity at 0 and the
// dealer's card count at 1.
TEST_F(BonusRounds, NoHoleCardDealerNotPlayingSecondCardJudged) {
    const Outcome o = play(
        [](zb::SetupPair& p) {
            holeSevenPays(p);
            dealerHand(p, 0)[0] = cardsExactly(2);
        },
        {spade(10), heart(9), club(6), diamond(10), heart(7)});
    EXPECT_EQ(o.money, -10 + 20);
    EXPECT_EQ(z->stats.zyBonusN_[bonusIndex(0, 0)], 1);
}

// A counting seat (Hi-Lo, true count per deck) starting a fresh six-deck
// shoe at a running count of +12: true count +2, count cell 42. A side bet
// from +2 is placed there and booked at that cell; one from +3 is not.
struct ThresholdCase {
    const char* name;
    int threshold;
    int64_t money;
    int placed;
};

class ThresholdTable : public BonusRounds, public ::testing::WithParamInterface<ThresholdCase> {};

const ThresholdCase kThresholdCases[] = {
    {"MetAtPlus2", 2, 10 + 110, 1},
    {"NotMetAtPlus3", 3, 10, 0},
};

TEST_P(ThresholdTable, StakeFollowsTheCount) {
    const ThresholdCase& c = GetParam();
    const Outcome o = play(
        [&](zb::SetupPair& p) {
            p.seat.SeatPlayNumber[0] = zbfix::kHiLoStrategy;
            pairSideBet(p);
            payoffs(p, kFirstSideBet)[2] = c.threshold;
        },
        {spade(10), heart(10), heart(10), diamond(7)}, [](zbg::ZbG& e) { e.setup.SimSetup.DebugStartCount = 12; });
    EXPECT_EQ(o.money, c.money);
    EXPECT_EQ(z->stats.zxxBonusNumBet_[0], c.placed);
    constexpr int kCellPlus2 = 42;
    EXPECT_EQ(z->stats.zzBonusN2_[sideCellIndex(kCellPlus2, 0, 0)], 10 * c.placed);
    EXPECT_EQ(z->stats.zzBonusU_[sideCellIndex(kCellPlus2, 0, 0)], 110 * c.placed);
}

INSTANTIATE_TEST_SUITE_P(Rounds, ThresholdTable, ::testing::ValuesIn(kThresholdCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two seats: each seat's bonus and side-bet statistics are kept at its own
// index. Seat 0 holds 10, 10 (a pair, 20), seat 1 holds 10, 9; the dealer
// 10, 7. Both hands win 10.
TEST_F(BonusRounds, TwoSeatsBookedApart) {
    play(
        [](zb::SetupPair& p) {
            p.seat.PlayerCount = 2;
            enableRule(p, 0, 20);
            playerHand(p, 0)[1] = totalExactly(20);
            pairSideBet(p);
        },
        {spade(10), club(10), diamond(10), heart(10), diamond(9), club(7)});
    const auto seat0 = zbfix::seatTotals(*z, 0);
    const auto seat1 = zbfix::seatTotals(*z, 1);
    EXPECT_EQ(seat0.moneyTenths, 10 + 20 + 110);
    EXPECT_EQ(seat1.moneyTenths, 10 - 10);
    EXPECT_EQ(z->stats.zyBonusN_[bonusIndex(0, 0)], 1);
    EXPECT_EQ(z->stats.zyBonusN_[bonusIndex(1, 0)], 0);
    EXPECT_EQ(z->stats.zxxBonusNumBet_[0], 1);
    EXPECT_EQ(z->stats.zxxBonusNumBet_[1], 1);
    EXPECT_EQ(z->stats.zxxBonusNumWon_[sideWonIndex(0, kFirstSideBet)], 1);
    EXPECT_EQ(z->stats.zxxBonusNumWon_[sideWonIndex(1, kFirstSideBet)], 0);
    EXPECT_EQ(z->stats.zzBonusU_[sideCellIndex(kCell0, 0, 0)], 110);
    EXPECT_EQ(z->stats.zzBonusU_[sideCellIndex(kCell0, 1, 0)], -10);
    EXPECT_EQ(z->stats.zzBonusN2_[sideCellIndex(kCell0, 1, 0)], 10);
}

// "Include bet in IBA calcs": the stake counts in the units of the
// initial-bet figures too.
TEST_F(BonusRounds, SideBetStakeInInitialBetFigures) {
    const auto ibaUnits = [](zbg::ZbG& e) {
        int64_t sum = 0;
        for (int i = 0; i < 81; ++i) sum += e.stats.zxsttccnttubI_[i];
        return sum;
    };
    play(pairSideBet, {spade(10), heart(10), heart(10), diamond(7)});
    EXPECT_EQ(ibaUnits(*z), 1);
    play(
        [](zb::SetupPair& p) {
            pairSideBet(p);
            p.seat.SideBetInIba[kFirstSideBet] = -1;
        },
        {spade(10), heart(10), heart(10), diamond(7)});
    EXPECT_EQ(ibaUnits(*z), 1 + 1);
}

// A side bet's fixed payoff with a unit of 1: a one-unit stake on a pair
// returns 5 units and the stake.
TEST_F(BonusRounds, SideBetFixedPayoff) {
    const Outcome o = play(
        [](zb::SetupPair& p) {
            pairSideBet(p);
            payoffs(p, kFirstSideBet)[0] = 0;
            payoffs(p, kFirstSideBet)[1] = 50;
            p.sim.SeatUnitSize[1] = 1;
        },
        {spade(10), heart(10), heart(10), diamond(7)});
    EXPECT_EQ(o.money, 10 + 50);
}

// A streak bonus ("Hands Win", two further winning rounds): three winning
// rounds pay once; a pushed round neither counts nor breaks the streak; a
// lost one ends it. The cards of the round that starts a streak are not
// judged, and a pending streak does not look at cards at all.
constexpr std::initializer_list<int> kWin = {spade(10), heart(10), club(K), diamond(7)};    // 20 v 17
constexpr std::initializer_list<int> kPush = {spade(10), heart(10), club(K), diamond(Q)};   // 20 v 20
constexpr std::initializer_list<int> kLoss = {spade(10), heart(10), club(7), diamond(8)};   // 17 v 18

TEST_F(BonusRounds, StreakPaysOnTheThirdWinningRound) {
    const auto streak = [](zb::SetupPair& p) {
        enableRule(p, 0, 30);
        flags(p, 0)[2] = -1;
        p.sim.CustomRuleStreak[0] = 2;
    };
    EXPECT_EQ(play(streak, kWin).money, 10);
    EXPECT_EQ(next(kWin).money, 10);
    EXPECT_EQ(next(kPush).money, 0);
    EXPECT_EQ(z->stats.zyBonusN_[bonusIndex(0, 0)], 0);
    EXPECT_EQ(next(kWin).money, 10 + 30);
    EXPECT_EQ(z->stats.zyBonusN_[bonusIndex(0, 0)], 1);
    EXPECT_EQ(z->stats.zyBonusU_[bonusIndex(0, 0)], 30);
    // Paid once: the next win starts a new streak.
    EXPECT_EQ(next(kWin).money, 10);
    EXPECT_EQ(z->stats.zyBonusN_[bonusIndex(0, 0)], 0);
}

TEST_F(BonusRounds, StreakEndsOnALoss) {
    const auto streak = [](zb::SetupPair& p) {
        enableRule(p, 0, 30);
        flags(p, 0)[2] = -1;
        p.sim.CustomRuleStreak[0] = 2;
    };
    EXPECT_EQ(play(streak, kWin).money, 10);
    EXPECT_EQ(next(kWin).money, 10);
    EXPECT_EQ(next(kLoss).money, -10);
    // Three more wins are needed from here.
    EXPECT_EQ(next(kWin).money, 10);
    EXPECT_EQ(next(kWin).money, 10);
    EXPECT_EQ(next(kWin).money, 10 + 30);
}

// ---------------------------------------------------------------------------
// Fixed bonuses.

struct FixedCase {
    const char* name;
    int bonus;               // BonusFlags / BonusPayoffs index
    int16_t amount;          // tenths per unit bet
    bool mustWin;            // "Bonus must win to pay"
    std::vector<int> cards;  // values as identities
    int64_t money;
    int n1, n2, n3;          // zxBonusN1, N2, N3
};

class FixedTable : public BonusRounds, public ::testing::WithParamInterface<FixedCase> {};

const FixedCase kFixedCases[] = {
    // Ace-jack of spades; its chance set to 1 so that the draw always pays.
    {"AceJackOfSpades", 1, 50, false, {spade(A), heart(9), spade(J), diamond(7)}, 15 + 50, 1, 0, 0},
    // 2, 3 v 10, 7: the hand hits 2, 2 and a ten: 19 on five cards beats 17.
    {"FiveCardsUnbusted", 6, 20, false, {spade(2), heart(10), club(3), diamond(7), spade(2), heart(2), club(10)},
     10 + 20, 0, 1, 0},
    // 7, 7 v 10 hits a 7: 777 for 21 on three cards.
    {"SevenSevenSeven", 10, 30, false, {spade(7), heart(10), club(7), diamond(7), heart(7)}, 10 + 30, 0, 0, 1},
    // 7, 7 v 10 hits a 7: 21 on three cards is no ace-jack, though the
    // draw always pays.
    {"AceJackNeedsTwoCards", 1, 50, false, {spade(7), heart(10), club(7), diamond(7), heart(7)}, 10, 0, 0, 0},
    // Split aces v 6 (A, J of spades and A, Q against 6, 10, 10): a seat
    // that split gets no fixed bonus; each hand wins 10.
    {"SplitSeatGetsNone", 0, 50, false, {spade(A), heart(6), club(A), diamond(10), spade(J), spade(Q), heart(10)}, 20,
     0, 0, 0},
    // Five cards to 21 pushed against a dealer 21 (10, 6, 5) with the
    // bonus paid only on a winning hand: nothing.
    {"MustWinPushNotPaid", 6, 20, true,
     {spade(2), heart(10), club(3), diamond(6), spade(2), heart(4), club(10), diamond(5)}, 0, 0, 0, 0},
    {"PushPaidWithoutMustWin", 6, 20, false,
     {spade(2), heart(10), club(3), diamond(6), spade(2), heart(4), club(10), diamond(5)}, 20, 0, 1, 0},
};

TEST_P(FixedTable, PaysItsAmount) {
    const FixedCase& c = GetParam();
    const auto ub = static_cast<std::size_t>(c.bonus);
    const Outcome o = play(
        [&](zb::SetupPair& p) {
            p.sim.BonusFlags[ub] = -1;
            p.sim.BonusPayoffs[ub] = c.amount;
            p.sim.BonusFlags[14] = c.mustWin ? -1 : 0;
        },
        c.cards, [&](zbg::ZbG& e) { e.setup.BonusChance[c.bonus] = 1.0F; });
    EXPECT_EQ(o.money, c.money);
    EXPECT_EQ(z->stats.zxBonusN1_[0], c.n1);
    EXPECT_EQ(z->stats.zxBonusN2_[0], c.n2);
    EXPECT_EQ(z->stats.zxBonusN3_[0], c.n3);
    EXPECT_EQ(z->stats.zxBonusU1_[0] + z->stats.zxBonusU2_[0] + z->stats.zxBonusU3_[0], (c.n1 + c.n2 + c.n3) * c.amount);
}

INSTANTIATE_TEST_SUITE_P(Rounds, FixedTable, ::testing::ValuesIn(kFixedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A card bonus beside a custom rule's automatic win: the automatic win raises
// the hand's own result, and the bonus the hand earned is paid on top of it.

// The fixed bonuses' indexes, and the Spanish player-21 rule as rule 0: a 21
// of three or more cards wins, doubled or not.
constexpr std::size_t kFiveCard21 = 8, kSixCard21 = 9, kSevens = 10, kSixSevenEight = 12;

void cardBonuses(zb::SetupPair& p) {
    for (const auto& [flag, tenths] : {std::pair{kFiveCard21, 5}, std::pair{kSixCard21, 10},
                                       std::pair{kSevens, 5}, std::pair{kSixSevenEight, 5}}) {
        p.sim.BonusFlags[flag] = -1;
        p.sim.BonusPayoffs[flag] = static_cast<int16_t>(tenths);
    }
}

void player21Wins(zb::SetupPair& p) {
    enableRule(p, 0, 0);
    flags(p, 0)[3] = -1;
    p.sim.CustomRuleAutoWin[0] = -1;
    playerHand(p, 0)[0] = 7;  // more than two cards
    playerHand(p, 0)[1] = totalExactly(21);
}

struct AutoWinCase {
    const char* name;
    std::vector<int> cards;
    int64_t money;  // tenths: one win, and the bonus
};

class CardBonusAutoWin : public BonusRounds, public ::testing::WithParamInterface<AutoWinCase> {};

const AutoWinCase kAutoWinCases[] = {
    // 2, 3 v 10 hits 2, 4 and a ten: five cards to 21 against the dealer's
    // 10, 6, 5: the tie is won, and the half-bet bonus is paid besides.
    {"FiveCard21TiesADealer21",
     {spade(2), heart(10), club(3), diamond(6), spade(2), heart(4), club(10), diamond(5)}, 10 + 5},
    // 2, 3 v 10 hits 2, 2, 2 and a ten: six cards to 21 against 10, 6, 5.
    {"SixCard21TiesADealer21",
     {spade(2), heart(10), club(3), diamond(6), heart(2), club(2), diamond(2), spade(10), heart(5)}, 10 + 10},
    // 7, 7 v 10 (hole 8) doubles and draws a 7: a doubled 7-7-7 wins two
    // bets against 18, and its bonus.
    {"DoubledSevens", {spade(7), heart(10), club(7), diamond(8), heart(7)}, 20 + 5},
};

TEST_P(CardBonusAutoWin, PaysTheBonusOnTopOfTheWin) {
    const AutoWinCase& c = GetParam();
    const Outcome o = play(
        [](zb::SetupPair& p) {
            cardBonuses(p);
            player21Wins(p);
        },
        c.cards, [](zbg::ZbG& e) { e.run.HardDoubleCells[9 * 30 + 14] = -32000; });  // 14 v 10 doubles
    EXPECT_EQ(o.money, c.money);
}

INSTANTIATE_TEST_SUITE_P(Rounds, CardBonusAutoWin, ::testing::ValuesIn(kAutoWinCases),
                         [](const auto& info) { return std::string(info.param.name); });

// On the same seeded cards, what the card bonuses bring does not hang on the
// automatic win: (bonuses with it) - (it alone) = (bonuses alone) - (neither).
TEST_F(BonusRounds, TheCardBonusesBringTheSameWithAndWithoutTheAutomaticWin) {
    const struct {
        const char* name;
        bool bonuses, autoWin;
    } games[] = {{"Neither", false, false}, {"Bonuses", true, false}, {"AutoWin", false, true}, {"Both", true, true}};
    int64_t money[4] = {};
    for (int g = 0; g < 4; ++g) {
        zb::SetupPair pair = zbfix::gameR1();
        pair.sim.CustomRulesConverted = -1;
        pair.sim.BonusPayoffsScaled = -1;
        pair.sim.CustomRuleBonusCount = kFirstSideBet + 1;
        if (games[g].bonuses) cardBonuses(pair);
        if (games[g].autoWin) player21Wins(pair);
        pair.seat.SetupName = pair.seat.SetupTitle = games[g].name;
        folder.writeSetup(games[g].name, pair);
        auto run = folder.startRun(games[g].name, 120);
        run->DoSimM();
        ASSERT_EQ(run->props.Rounds, 1'000'000) << games[g].name;
        money[g] = zbfix::seatTotals(*run, 0).moneyTenths;
    }
    EXPECT_GT(money[1], money[0]) << "the bonuses are paid";
    EXPECT_GT(money[2], money[0]) << "the automatic win is paid";
    EXPECT_EQ(money[3] - money[2], money[1] - money[0]) << "tenths the bonuses bring a million rounds";
}

// A dealer natural found after play ends the round as the peek would have
// ended it at the seat's two cards: the hand loses one bet, and neither a
// custom rule nor a card bonus judges the hand as played. 2, 3 v 10 (hole an
// ace) hits 2, 4 and a ten: five cards to 21, which the automatic win of a
// 21 of three or more cards, and the five-card 21 bonus, would pay. 8, 8 v 10
// splits, 8, 3 doubles on a ten to 21, 8, 10 stands: the doubled 21 the rule
// would win twice. Under each peek setting, and without a hole card (the
// dealer's second card dealt after play) under Original Bets Only: one bet.
TEST_F(BonusRounds, ANaturalFoundAfterPlaySettlesBeforeTheBonusesJudge) {
    const struct {
        const char* name;
        int peek;  // the set-up's peek code
        bool noHoleCard;
    } settings[] = {{"peeks under both", 1, false},
                    {"peeks under an ace only", 2, false},
                    {"never peeks", 0, false},
                    {"no hole card", 0, true}};
    const struct {
        const char* name;
        std::vector<int> dealt, drawn;  // seat, up, seat; the seat's draws
    } hands[] = {{"five-card 21", {spade(2), heart(10), club(3)}, {spade(2), heart(4), club(10)}},
                 {"split, doubled 21", {spade(8), heart(10), club(8)}, {spade(3), heart(10), club(10)}}};
    const struct {
        const char* name;
        RuleSetup rules;
    } games[] = {{"21 of three or more cards wins", player21Wins},
                 {"card bonuses", cardBonuses},
                 {"both",
                  [](zb::SetupPair& p) {
                      player21Wins(p);
                      cardBonuses(p);
                  }}};
    for (const auto& game : games)
        for (const auto& hand : hands)
            for (const auto& setting : settings) {
                SCOPED_TRACE(std::string(game.name) + ", " + hand.name + ", " + setting.name);
                std::vector<int> ids = hand.dealt;
                if (!setting.noHoleCard) ids.push_back(diamond(A));
                ids.insert(ids.end(), hand.drawn.begin(), hand.drawn.end());
                if (setting.noHoleCard) ids.push_back(diamond(A));
                const Outcome o = play(
                    [&](zb::SetupPair& p) {
                        game.rules(p);
                        p.sim.PeekChar = static_cast<uint8_t>(setting.peek);
                        if (setting.noHoleCard) {
                            p.sim.NoHoleCardChar = 1;
                            p.sim.NoHoleCardLoss = 2;
                        }
                    },
                    ids);
                EXPECT_EQ(o.money, -10);
            }
}

}  // namespace

}  // namespace bonus_rounds_cases
