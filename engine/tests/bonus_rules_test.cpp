// The custom bonus and side-bet rules, judged on set hands.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/class/zbg.h"
#include "engine/features/bonus_conditions.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace bonus_rules_cases {


namespace {

using zbg::ZbG;

// The numbers fix the card ids that card() builds: spades take 1 to 13, clubs 14 to 26, hearts 27
// to 39 and diamonds 40 to 52.
enum Suit { S = 1, C = 2, H = 3, D = 4 };
// A one-based id, 13 per suit: the seven of hearts is 7 + 13 * 2 = 33 and the king of diamonds 13
// + 13 * 3 = 52.
constexpr int16_t card(int denom, Suit suit) { return static_cast<int16_t>(denom + 13 * (suit - 1)); }
constexpr int A = 1, J = 11, Q = 12, K = 13;

// Codes of the rule fields used below.
constexpr int kExactly2Cards = 1, kExactly3Cards = 2;
// Total 21 becomes code 20. Code 0 leaves the total unjudged, so total(1) cannot be told apart
// from no condition. Codes for "above" and "below" lie higher: 20 + 28 is above 20, and 21 + 51 is
// below 21.
constexpr int total(int t) { return t - 1; }  // total code "exactly t"

// The arguments of one DoBonus call. The defaults describe a won round of one unit, with amounts
// in tenths of a unit, so 10 is one unit. Cases name just the fields that matter to them, and
// designated initializers must keep the order of declaration.
struct Round {
    int16_t seat = 0;
    int32_t winloss = 10;
    int32_t bet = 1;
    // The cell is the count plus 40, so the default 40 is a count of 0 and 42 a count of 2. run()
    // adds the seat's offset.
    int32_t countCell = 40;  // the seat's statistics cell without its seat offset
    int32_t winlossBefore = 10;
    int32_t dealerBj = 0;
    int32_t firstTotal = 20;
    int32_t dealerTotal = 19;
};

// A test lays out rules, stakes and cards through the helpers, then plays the round with run() and
// checks its result and the statistics. Table-driven tests mostly replace z and call SetUp() again
// for each case, because settings and statistics stay in the engine between rounds.
struct Rules : ::testing::Test {
    std::unique_ptr<ZbG> z = std::make_unique<ZbG>();

    void SetUp() override {
        // The value is one more than the number of bonuses. Side bets are numbered from rule 2
        // here, so rule 2 is side bet 0 in the statistics kept by side bet.
        z->setup.SimSetup.CustomRuleBonusCount = 3;  // rules 0, 1 bonuses; 2.. side bets
        // Unit sizes are indexed one above the seat: seat 0 uses entry 1. A size of 1 keeps logged
        // amounts equal to tenths of a unit.
        for (int p = 1; p <= 7; ++p) z->setup.SimSetup.SeatUnitSize[static_cast<std::size_t>(p)] = 1;
        for (int s = 0; s < 7; ++s) z->setup.SeatPlayer[s] = static_cast<int16_t>(s);
        z->run.CustomRulesOn = -1;
    }

    // Flags the cases use: 0 switches the rule on, 1 selects how split hands are judged, 2 makes
    // it depend on won rounds, 3 admits doubled hands, and 4 counts an ace as one in the first two
    // cards of split aces. On is written as -1.
    auto& rule(int k) { return z->setup.SimSetup.CustomRuleFlags[static_cast<std::size_t>(k)]; }
    // A rule paying `variable` per unit bet and `fixed` once, on hands of
    // exactly `cards` cards (code) and the given total code.
    void enable(int k, int32_t variable, int32_t fixed = 0) {
        rule(k)[0] = -1;
        rule(k)[1] = 4;  // every split hand is judged
        z->setup.SimSetup.CustomRulePayoffs[static_cast<std::size_t>(k)][0] = variable;
        z->setup.SimSetup.CustomRulePayoffs[static_cast<std::size_t>(k)][1] = fixed;
    }
    // A code of 0 leaves that condition out, so needs(2, kExactly3Cards, 0) asks for three cards
    // of whatever total. Tests use it with a two-card hand to make a side bet lose.
    void needs(int k, int cardsCode, int totalCode) {
        z->setup.SimSetup.CustomRulePlayerHand[static_cast<std::size_t>(k)][0] = static_cast<int16_t>(cardsCode);
        z->setup.SimSetup.CustomRulePlayerHand[static_cast<std::size_t>(k)][1] = static_cast<int16_t>(totalCode);
    }
    void name(int k, const std::string& text) { z->setup.SimSetup.CustomRuleNames[static_cast<std::size_t>(k)] = text; }
    // A side bet: a stake of `stake` tenths from count cell `fromCell` up.
    void stake(int t, int16_t amount, int fromCell = 0) {
        // Rows are count cells without the seat offset and columns are rule numbers. Rows below
        // fromCell keep what they held, so in a fresh engine a count under the threshold has no
        // stake.
        for (int r = fromCell; r < 141; ++r) z->run.SideBetStakeTable[r][t] = amount;
    }

    // Lays out split hand e of a seat, with cards stored from index 1. Hand 0 must be laid out
    // before the further hands: it writes its card count to FirstHandCards, which would wipe out
    // the split mark. Card slots beyond the new count keep their old contents.
    void hand(int seat, int e, const std::vector<int16_t>& ids, int32_t handTotal = 0) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            z->play.HandCardIds[e][seat][i + 1] = ids[i];
            z->play.HandCardValues[e][seat][i + 1] = static_cast<int16_t>(zbg::bonus::cardValue(ids[i]));
        }
        z->play.HandCardCounts[e][seat] = static_cast<int32_t>(ids.size());
        // The total is indexed by seat and then hand, the reverse of the card arrays. Unsplit
        // cases may leave it at 0, since the total of the first hand also reaches DoBonus through
        // Round::firstTotal.
        z->play.HandTotals[seat][e] = handTotal;
        if (e == 0) z->play.FirstHandCards[seat] = static_cast<int32_t>(ids.size());
        // 100 in place of a card count marks the seat as split.
        if (e > 0) z->play.FirstHandCards[seat] = 100;
    }
    // The dealer's cards are kept as seat 7 of hand 0, with the up and hole cards stored
    // separately as well. At least two ids are needed, as the first two are read without a check.
    void dealer(const std::vector<int16_t>& ids) {
        z->play.DealerUpId = ids[0];
        z->play.DealerHoleId = ids[1];
        for (std::size_t i = 0; i < ids.size(); ++i) z->play.HandCardIds[0][7][i + 1] = ids[i];
        z->play.HandCardCounts[0][7] = static_cast<int32_t>(ids.size());
    }

    // Plays DoBonus for the round; the round's fields are cleared first as
    // the round loop clears them.
    int32_t run(Round r) {
        // Round is taken by value, so DoBonus can change its win or loss without touching the
        // caller's copy. Streaks and statistics are not cleared here, which lets a test play
        // several rounds in a row.
        const int s = r.seat;
        z->play.RoundBonusResult[s] = z->play.SideBetStake[s] = z->play.SideBetIbaStake[s] = 0;
        z->log.BonusLog.clearRound();
        // Each seat has 81 cells: seat 1 at count 2 gives 42 + 81 = 123.
        int32_t ptc = r.countCell + 81 * s, unused = 0;
        int32_t up = zbg::bonus::cardValue(z->play.DealerUpId), down = zbg::bonus::cardValue(z->play.DealerHoleId);
        int16_t seat = r.seat;
        z->DoBonus(seat, r.winloss, r.bet, ptc, unused, unused, unused, unused, r.winlossBefore, r.dealerBj,
                   r.firstTotal, r.dealerTotal, up, down);
        // DoBonus changes the win or loss in place when a rule grants an automatic win, so the
        // value is kept for the test to check after the call.
        lastWinloss = r.winloss;
        return z->play.RoundBonusResult[s];
    }
    int32_t lastWinloss = 0;

    // Index into the side-bet statistics: 9 side bets per seat and 7 seats per count cell, hence
    // 63. Valid j runs from 0 to 8, because j = 9 at seat 0 gives the same index as j = 0 at seat
    // 1.
    int zz(int j, int seat, int cell) const { return j + 9 * seat + 63 * cell; }
};

// ---- bonuses

TEST_F(Rules, AHandThatMeetsARuleIsPaidItsPayoff) {
    // The payoff per unit is multiplied by the bet of 3 and the fixed part is added once: 60 + 5 =
    // 65. The same 65 must appear in the rule's statistics, with one payment counted.
    enable(0, 20, 5);
    needs(0, kExactly3Cards, total(21));
    hand(0, 0, {card(7, S), card(7, H), card(7, C)});
    dealer({card(9, S), card(K, H)});
    EXPECT_EQ(run({.bet = 3, .firstTotal = 21}), 20 * 3 + 5);
    EXPECT_EQ(z->stats.zyBonusN_[0], 1);
    EXPECT_EQ(z->stats.zyBonusU_[0], 65);
}

// Each case starts from a rule without conditions that pays 10 and adds what its name says, so a
// result of 0 means the added condition failed.
TEST_F(Rules, ConditionsOfTheHandAndTheDealer) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, which lets the table
        // hold them directly. They get the new engine as argument because z is replaced for every
        // case.
        void (*set)(ZbG&);
        bool paid;
    };
    // Player 8S 8H 5C (21); dealer up KD, hole 9S (19).
    const Case cases[] = {
        {"no condition", [](ZbG&) {}, true},
        {"three cards", [](ZbG& z) { z.setup.SimSetup.CustomRulePlayerHand[0][0] = kExactly3Cards; }, true},
        {"two cards", [](ZbG& z) { z.setup.SimSetup.CustomRulePlayerHand[0][0] = kExactly2Cards; }, false},
        {"total 21", [](ZbG& z) { z.setup.SimSetup.CustomRulePlayerHand[0][1] = total(21); }, true},
        {"total above 20", [](ZbG& z) { z.setup.SimSetup.CustomRulePlayerHand[0][1] = 20 + 28; }, true},
        {"total below 21", [](ZbG& z) { z.setup.SimSetup.CustomRulePlayerHand[0][1] = 21 + 51; }, false},
        {"player two eights", [](ZbG& z) { z.setup.SimSetup.CustomRuleExactCards[0][0] = z.setup.SimSetup.CustomRuleExactCards[0][1] = 8; }, true},
        {"player three eights", [](ZbG& z) { for (int i = 0; i < 3; ++i) z.setup.SimSetup.CustomRuleExactCards[0][static_cast<std::size_t>(i)] = 8; }, false},
        {"player suited", [](ZbG& z) { z.setup.SimSetup.CustomRulePlayerHand[0][2] = 1; z.run.RuleSuitsUsed = -1; }, false},
        {"player unsuited", [](ZbG& z) { z.setup.SimSetup.CustomRulePlayerHand[0][2] = 8; z.run.RuleSuitsUsed = -1; }, true},
        {"suits not judged unless in use", [](ZbG& z) { z.setup.SimSetup.CustomRulePlayerHand[0][2] = 1; }, true},
        {"dealer total 19", [](ZbG& z) { z.setup.SimSetup.CustomRuleDealerHand[0][1] = total(19); }, true},
        {"dealer two cards", [](ZbG& z) { z.setup.SimSetup.CustomRuleDealerHand[0][0] = kExactly2Cards; }, true},
        {"dealer three cards", [](ZbG& z) { z.setup.SimSetup.CustomRuleDealerHand[0][0] = kExactly3Cards; }, false},
        {"dealer red", [](ZbG& z) { z.setup.SimSetup.CustomRuleDealerHand[0][2] = 9; z.run.RuleSuitsUsed = -1; }, false},
        {"dealer holds a king", [](ZbG& z) { z.setup.SimSetup.CustomRuleExactCards[0][6] = 13; }, true},
        {"dealer holds a queen", [](ZbG& z) { z.setup.SimSetup.CustomRuleExactCards[0][6] = 12; }, false},
        {"up card the one-eyed king", [](ZbG& z) { z.setup.SimSetup.CustomRuleExactCards[0][12] = 17; }, true},
        {"hole card a nine", [](ZbG& z) { z.setup.SimSetup.CustomRuleExactCards[0][13] = 9; }, true},
        {"hole card a ten", [](ZbG& z) { z.setup.SimSetup.CustomRuleExactCards[0][13] = 14; }, false},
        {"last card a nine", [](ZbG& z) { z.setup.SimSetup.CustomRuleExactCards[0][14] = 9; }, true},
        {"pair mixed in the first two", [](ZbG& z) { z.setup.SimSetup.CustomRuleMix[0] = {3, 0, 1}; }, true},
        {"pair suited in the first two", [](ZbG& z) { z.setup.SimSetup.CustomRuleMix[0] = {3, 0, 6}; }, false},
        {"flush of the first card and the up card", [](ZbG& z) { z.setup.SimSetup.CustomRuleMix[0] = {1, 1, 4}; }, false},
        {"straight of the first three and the hole card", [](ZbG& z) { z.setup.SimSetup.CustomRuleMix[0] = {4, 2, 3}; }, false},
        {"a single card is no pair", [](ZbG& z) { z.setup.SimSetup.CustomRuleMix[0] = {1, 0, 1}; }, false},
        {"hand and cards: first two and the up card total 26",
         [](ZbG& z) { z.setup.SimSetup.CustomRuleMix[0] = {3, 1, 8}; z.setup.SimSetup.CustomRulePlayerHand[0][1] = total(26); }, true},
    };
    // The mix entries name the player's cards, the dealer's cards and the pattern, in that order.
    // In the last case the first two eights and the king make 8 + 8 + 10 = 26, while the hand
    // itself totals 21, so the total must come from the chosen cards for the rule to pay.
    for (const auto& c : cases) {
        z = std::make_unique<ZbG>();
        SetUp();
        enable(0, 10);
        c.set(*z);
        hand(0, 0, {card(8, S), card(8, H), card(5, C)});
        dealer({card(K, D), card(9, S)});
        EXPECT_EQ(run({.firstTotal = 21}), c.paid ? 10 : 0) << c.what;
    }
}

// The four cards held are all spades. Reading a third dealer card would bring in the five of
// hearts, break the flush and turn the payment of 10 into 0.
TEST_F(Rules, FirstThreeDealerCardsAreOnlyTheCardsTheDealerHolds) {
    enable(0, 10);
    z->setup.SimSetup.CustomRuleMix[0] = {3, 4, 4};  // flush of the first two and the dealer's first three
    hand(0, 0, {card(2, S), card(9, S)});
    dealer({card(K, S), card(4, S)});
    // Written after dealer(), so the slot is filled while the dealer's card count stays at 2.
    z->play.HandCardIds[0][7][3] = card(5, H);  // left over from an earlier round
    EXPECT_EQ(run({.firstTotal = 11}), 10);
}

// All three hands hold an eight, so the amount shows how many were paid: setting 0 pays none, 1
// pays one, 2 pays two and 4 pays all three. With BonusFirstTwoCards on, setting 0 still pays
// once, for the cards before the split.
TEST_F(Rules, SplitHands) {
    struct Case {
        int splitHands;
        int16_t firstTwo;
        int32_t paid;
    };
    // Three hands after splitting, each meeting the rule.
    const Case cases[] = {{0, 0, 0}, {2, 0, 20}, {1, 0, 10}, {4, 0, 30}, {0, -1, 10}};
    for (const auto& c : cases) {
        z = std::make_unique<ZbG>();
        SetUp();
        enable(0, 10);
        rule(0)[1] = static_cast<int16_t>(c.splitHands);
        z->setup.SimSetup.BonusFirstTwoCards = c.firstTwo;
        z->setup.SimSetup.CustomRuleExactCards[0][0] = 8;
        hand(0, 0, {card(8, S), card(3, H)}, 11);
        hand(0, 1, {card(8, C), card(K, H)}, 18);
        hand(0, 2, {card(8, D), card(Q, H)}, 18);
        dealer({card(K, D), card(9, S)});
        EXPECT_EQ(run({.firstTotal = 11}), c.paid) << c.splitHands << " " << c.firstTwo;
    }
}

// The pair before the split is judged, not the hands of 20 and 21 that came out of it. Two aces
// make 11 + 1 = 12, or 1 + 1 = 2 when the rule counts the ace as one.
TEST_F(Rules, FirstTwoCardsOfSplitAces) {
    struct Case {
        int16_t aceAsOne;
        int totalCode;
        bool paid;
    };
    const Case cases[] = {{0, total(12), true}, {-1, total(2), true}, {0, total(2), false}, {-1, total(12), false}};
    for (const auto& c : cases) {
        z = std::make_unique<ZbG>();
        SetUp();
        enable(0, 10);
        z->setup.SimSetup.BonusFirstTwoCards = -1;
        rule(0)[4] = c.aceAsOne;
        needs(0, kExactly2Cards, c.totalCode);
        hand(0, 0, {card(A, S), card(9, H)}, 20);
        hand(0, 1, {card(A, C), card(K, H)}, 21);
        dealer({card(K, D), card(9, S)});
        EXPECT_EQ(run({.firstTotal = 20}), c.paid ? 10 : 0) << c.aceAsOne << " " << c.totalCode;
    }
}

// The dealer's total is passed as 11, with the ace counted as one, yet a rule asking for 21 is
// met. Only the first hand is judged: the second would have brought the payment to 20.
TEST_F(Rules, ADealerNaturalJudgesTheFirstHandAgainst21) {
    enable(0, 10);
    z->setup.SimSetup.CustomRuleDealerHand[0][1] = static_cast<int16_t>(total(21));
    hand(0, 0, {card(8, S), card(3, H)}, 11);
    hand(0, 1, {card(8, C), card(K, H)}, 18);
    dealer({card(A, D), card(K, S)});
    EXPECT_EQ(run({.dealerBj = -1, .firstTotal = 11, .dealerTotal = 11}), 10);
}

// Bonuses and side bets are separate groups. Without additive, rule 0 shuts out rule 1 but not
// side bet 2.
TEST_F(Rules, WithoutAdditiveAHandIsPaidOncePerGroup) {
    for (int16_t additive : {0, -1}) {
        z = std::make_unique<ZbG>();
        SetUp();
        z->setup.SimSetup.CustomRulesAdditive = additive;
        enable(0, 10);
        enable(1, 20);
        enable(2, 0, 30);  // a side bet paying 30 on its stake
        stake(2, 10);
        hand(0, 0, {card(8, S), card(3, H)}, 11);
        dealer({card(K, D), card(9, S)});
        const int32_t bonuses = additive != 0 ? 30 : 10;
        // The side bet adds -10 + 30 + 10 = 30 in both cases, so the round gives 40 without
        // additive and 60 with it.
        EXPECT_EQ(run({.firstTotal = 11}), bonuses - 10 + 30 + 10) << additive;
    }
}

// enable() leaves flag 3 at 0, so a doubled hand is passed over by default even when it meets the
// rule.
TEST_F(Rules, DoubledHandsCountOnlyWhenTheRuleSaysSo) {
    for (int16_t count : {0, -1}) {
        z = std::make_unique<ZbG>();
        SetUp();
        enable(0, 10);
        rule(0)[3] = count;
        hand(0, 0, {card(8, S), card(3, H), card(K, C)}, 21);
        z->play.HandDoubled[0][0] = -1;
        dealer({card(K, D), card(9, S)});
        EXPECT_EQ(run({.firstTotal = 21}), count != 0 ? 10 : 0);
    }
}

// An automatic win changes the round's win or loss itself, so the bonus result stays 0. The
// difference goes to the rule's statistics times the bet: from -10 to 10 at bet 2 counts as 20 * 2
// = 40.
TEST_F(Rules, AutomaticWin) {
    struct Case {
        const char* what;
        bool split;
        int32_t doubled;
        int32_t winloss;
        int32_t dealerTotal;
        int32_t expected;
    };
    const Case cases[] = {
        {"a lost hand wins", false, 0, -10, 20, 10},
        {"a natural keeps its payout", false, 0, 15, 20, 15},
        {"a doubled hand wins twice", false, -1, -20, 20, 20},
        {"after a split a hand below the dealer's turns a loss into a win", true, 0, -10, 20, 10},
        {"after a split a push becomes a win", true, 0, 0, 11, 10},
        {"after a split nothing more against a busted dealer", true, 0, 0, 24, 0},
    };
    for (const auto& c : cases) {
        z = std::make_unique<ZbG>();
        SetUp();
        enable(0, 0);
        z->setup.SimSetup.CustomRuleAutoWin[0] = -1;
        rule(0)[3] = -1;
        // One split hand may win by the rule. Turning one lost hand into a win moves the round by
        // 20, from -10 to 10, while a push moves it by 10.
        rule(0)[1] = 1;
        hand(0, 0, {card(8, S), card(3, H)}, 11);
        z->play.HandDoubled[0][0] = c.doubled;
        if (c.split) hand(0, 1, {card(8, C), card(K, H)}, 18);
        dealer({card(K, D), card(9, S)});
        EXPECT_EQ(run({.winloss = c.winloss, .bet = 2, .firstTotal = 11, .dealerTotal = c.dealerTotal}), 0) << c.what;
        EXPECT_EQ(lastWinloss, c.expected) << c.what;
        EXPECT_EQ(z->stats.zyBonusU_[0], (c.expected - c.winloss) * 2) << c.what;
    }
}

// Payoffs as large as the set-up can hold: the amounts stay at the ends of
// the 32-bit range instead of overflowing.
TEST_F(Rules, PayoffsAsLargeAsTheSetUpHoldsStayInRange) {
    // The products leave the 32-bit range before any limit applies: INT32_MAX times 200 must end
    // at INT32_MAX, not wrap round. The last case checks that ordinary large amounts stay exact,
    // at 199999995.
    constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
    struct Case {
        int32_t variable, fixed, bet;
        int32_t paid;
    };
    const Case cases[] = {
        {kMax, 0, 200, kMax},
        {kMax, kMax, 1, kMax},
        {kMin, 0, 200, kMin},
        {kMin, kMin, 1, kMin},
        {1000000, -5, 200, 200000000 - 5},
    };
    for (const auto& c : cases) {
        SetUp();
        // The engine is kept from case to case here, so the rule's running amount has to be
        // cleared by hand or earlier cases would be added in.
        z->stats.zyBonusU_[0] = 0;
        enable(0, c.variable, c.fixed);
        needs(0, kExactly3Cards, total(21));
        hand(0, 0, {card(7, S), card(7, H), card(7, C)});
        dealer({card(9, S), card(K, H)});
        EXPECT_EQ(run({.bet = c.bet, .firstTotal = 21}), c.paid)
            << c.variable << " x " << c.bet << " + " << c.fixed;
        EXPECT_EQ(z->stats.zyBonusU_[0], c.paid);
    }
}

// ---- side bets

TEST_F(Rules, ASideBetWonPaysItsOddsAndReturnsTheStake) {
    enable(2, 90);  // 9 to 1 on the stake
    stake(2, 10);
    hand(0, 0, {card(8, S), card(3, H)}, 11);
    dealer({card(K, D), card(9, S)});
    EXPECT_EQ(run({.countCell = 45, .firstTotal = 11}), -10 + 90 + 10);
    EXPECT_EQ(z->play.SideBetStake[0], 10);
    EXPECT_EQ(z->stats.zxxBonusNumBet_[0], 1);
    // The total keeps half of the stake in tenths: 5 for a stake of 10, and 20 for the stake of 40
    // in the next test.
    EXPECT_EQ(z->stats.zxxBonusTotBet_[0], 5);
    EXPECT_EQ(z->stats.zxxBonusNumWon_[2], 1);
    EXPECT_EQ(z->stats.zzBonusN_[zz(0, 0, 45)], 1);
    EXPECT_EQ(z->stats.zzBonusN2_[zz(0, 0, 45)], 10);
    EXPECT_EQ(z->stats.zzBonusU_[zz(0, 0, 45)], 90);
}

TEST_F(Rules, ALostSideBetCostsItsStake) {
    enable(2, 90);
    needs(2, kExactly3Cards, 0);
    stake(2, 10);
    // The stake grows with the main bet: 10 * 4 = 40. The flag below it also enters the stake in
    // SideBetIbaStake.
    z->setup.SeatSetup.SideBetMultiply[2] = -1;
    z->setup.SeatSetup.SideBetInIba[2] = -1;
    hand(0, 0, {card(8, S), card(3, H)}, 11);
    dealer({card(K, D), card(9, S)});
    EXPECT_EQ(run({.bet = 4, .firstTotal = 11}), -40);
    EXPECT_EQ(z->play.SideBetStake[0], 40);
    EXPECT_EQ(z->play.SideBetIbaStake[0], 40);
    EXPECT_EQ(z->stats.zxxBonusTotBet_[0], 20);
    EXPECT_EQ(z->stats.zzBonusU_[zz(0, 0, 40)], -40);
}

// The rule has no conditions and would win. Cell 41 lies one row below the first stake, so no bet
// is placed, and neither a bet nor a win is counted.
TEST_F(Rules, NoStakeBelowTheStakeTablesRowsMeansNoSideBet) {
    enable(2, 90);
    stake(2, 10, 42);
    hand(0, 0, {card(8, S), card(3, H)}, 11);
    dealer({card(K, D), card(9, S)});
    EXPECT_EQ(run({.countCell = 41, .firstTotal = 11}), 0);
    EXPECT_EQ(z->stats.zxxBonusNumBet_[0], 0);
    EXPECT_EQ(z->stats.zxxBonusNumWon_[2], 0);
}

// The stake table offers a stake at every count, so the up-card table decides: cell 42 is count 2
// and bets, cell 41 is count 1 and does not. The king and ace stay the same in each case; whether
// the dealer has a natural comes from dealerBj.
TEST_F(Rules, BetAfterTheDealFollowsTheUpCardTable) {
    struct Case {
        int32_t dealerBj;
        int16_t noBetAfterBj;
        int32_t cell;
        int32_t result;
    };
    const Case cases[] = {{0, 0, 42, 90}, {0, 0, 41, 0}, {-1, -1, 42, 0}, {-1, 0, 42, 90}};
    for (const auto& c : cases) {
        z = std::make_unique<ZbG>();
        SetUp();
        enable(2, 90);
        stake(2, 10);
        z->setup.SeatSetup.SideBetAfterDeal[2] = -1;
        z->setup.SeatSetup.SideBetNoBetAfterBj[2] = c.noBetAfterBj;
        z->setup.SeatSetup.SideBetUpcardTable[2][10] = 2;  // count 2 or more against a ten
        hand(0, 0, {card(8, S), card(3, H)}, 11);
        dealer({card(K, D), card(A, S)});
        EXPECT_EQ(run({.countCell = c.cell, .dealerBj = c.dealerBj, .firstTotal = 11}), c.result)
            << c.cell << " " << c.dealerBj << " " << c.noBetAfterBj;
    }
}

// A running-count seat's "Bet >= 2" is its count 2: the stake table built
// from the threshold and the count cell the seat books agree.
TEST_F(Rules, ThresholdAndCountCellAgreeForEverySeat) {
    struct Case {
        int32_t betsByRunningCount;
        int32_t sideCountPath;
        int32_t count;
        bool placed;
    };
    const Case cases[] = {{-1, 0, 2, true}, {-1, 0, 1, false}, {0, 0, 2, true}, {0, 0, 1, false},
                          {-1, -1, 2, true}, {-1, -1, 1, false}};
    for (const auto& c : cases) {
        z = std::make_unique<ZbG>();
        SetUp();
        enable(2, 0, 0);
        needs(2, kExactly3Cards, 0);  // the bet is lost: its cost shows it was placed
        // Entry 2 is the count from which the bet is made and entry 3 its stake. Both must be set
        // before the stake table is built from them.
        z->setup.SimSetup.CustomRulePayoffs[2][2] = 2;
        z->setup.SimSetup.CustomRulePayoffs[2][3] = 10;
        z->setup.BetsByRunningCount[0] = z->setup.BetsByRunningCount[1] = c.betsByRunningCount;
        zbg::bonus::buildSideBetStakeTable(z->setup.SimSetup, z->setup.SeatSetup, z->run.SideBetStakeTable);
        hand(1, 0, {card(8, S), card(3, H)}, 11);
        dealer({card(K, D), card(9, S)});
        Round r{.seat = 1, .countCell = c.count + 40, .firstTotal = 11};
        if (c.sideCountPath != 0) {
            z->run.SideBetSideCount = -1;
            z->run.PerCardValuesOn[1] = -1;
            // This cell already includes seat 1's offset of 81, unlike Round::countCell, to which
            // run() adds it. Count 2 gives 123 on either path.
            z->bonus.SideCountCell[1] = c.count + 40 + 81;
            r.countCell = 0;  // not the cell used
        }
        EXPECT_EQ(run(r), c.placed ? -10 : 0) << c.betsByRunningCount << " " << c.sideCountPath << " " << c.count;
    }
}

TEST_F(Rules, MergedSideBetsPlaceOneStakeAndEachRuleMayPay) {
    z->setup.SimSetup.SideBetsMerged = -1;
    z->setup.SimSetup.CustomRulesAdditive = -1;
    enable(2, 10);
    enable(3, 50);
    enable(4, 70);
    needs(4, kExactly3Cards, 0);  // not met
    // Only the first merged rule has a stake, and that one stake also serves rules 3 and 4.
    stake(2, 10);
    hand(0, 0, {card(8, S), card(3, H)}, 11);
    dealer({card(K, D), card(9, S)});
    // One stake of 10; rule 2 wins 10 and the stake back, rule 3 wins 50.
    EXPECT_EQ(run({.firstTotal = 11}), -10 + 10 + 10 + 50);
    EXPECT_EQ(z->stats.zxxBonusNumBet_[0], 1);
    EXPECT_EQ(z->play.SideBetStake[0], 10);
    // Two payments, by rules 2 and 3, are both counted under side bet 0, whose cell also takes the
    // whole amount of 60.
    EXPECT_EQ(z->stats.zzBonusN_[zz(0, 0, 40)], 2);
    EXPECT_EQ(z->stats.zzBonusU_[zz(0, 0, 40)], -10 + 20 + 50);
}

// Unlike merged bets, each rule places its own stake, -10 and -20, and each is recorded under its
// own side bet number.
TEST_F(Rules, SeparateSideBetsEachCountTheirStake) {
    enable(2, 0);
    enable(3, 0);
    needs(2, kExactly3Cards, 0);
    needs(3, kExactly3Cards, 0);
    stake(2, 10);
    stake(3, 20);
    hand(0, 0, {card(8, S), card(3, H)}, 11);
    dealer({card(K, D), card(9, S)});
    EXPECT_EQ(run({.firstTotal = 11}), -30);
    EXPECT_EQ(z->play.SideBetStake[0], 30);
    EXPECT_EQ(z->stats.zzBonusN2_[zz(0, 0, 40)], 10);
    EXPECT_EQ(z->stats.zzBonusN2_[zz(1, 0, 40)], 20);
}

// A split that increases the side bet charges one more stake per further
// hand, however many merged rules judge it.
TEST_F(Rules, SplitIncreasesChargeOneStakePerHand) {
    z->setup.SimSetup.SideBetsMerged = -1;
    enable(2, 0);
    enable(3, 0);
    needs(2, kExactly3Cards, 0);
    needs(3, kExactly3Cards, 0);
    stake(2, 10);
    z->setup.SeatSetup.SideBetSplitIncreases[2] = -1;
    hand(0, 0, {card(8, S), card(3, H)}, 11);
    hand(0, 1, {card(8, C), card(K, H)}, 18);
    dealer({card(K, D), card(9, S)});
    // Both rules judge both hands and lose, yet only 10 for each hand is charged. A charge per
    // rule and hand would give -40.
    EXPECT_EQ(run({.firstTotal = 11}), -20);
    EXPECT_EQ(z->play.SideBetStake[0], 20);
    EXPECT_EQ(z->stats.zzBonusN2_[zz(0, 0, 40)], 20);
}

// The side bet is lost on a split seat, but its stake of 10 does not grow with the second hand.
TEST_F(Rules, WithoutSplitIncreasesTheStakeIsChargedAndCountedOnce) {
    enable(2, 0);
    needs(2, kExactly3Cards, 0);
    stake(2, 10);
    hand(0, 0, {card(8, S), card(3, H)}, 11);
    hand(0, 1, {card(8, C), card(K, H)}, 18);
    dealer({card(K, D), card(9, S)});
    EXPECT_EQ(run({.firstTotal = 11}), -10);
    EXPECT_EQ(z->play.SideBetStake[0], 10);
}

// The tenth side bet has no count-cell statistics; nothing of it lands in
// the next seat's cells.
TEST_F(Rules, ATenthSideBetStaysOutOfTheNextSeatsCells) {
    // With 1 there are no bonuses, so rule 9 is side bet 9, the tenth. Its index zz(9, 0, 40)
    // would equal zz(0, 1, 40), the first cell of seat 1 at the same count.
    z->setup.SimSetup.CustomRuleBonusCount = 1;
    enable(9, 90);
    stake(9, 10);
    hand(0, 0, {card(8, S), card(3, H)}, 11);
    dealer({card(K, D), card(9, S)});
    EXPECT_EQ(run({.firstTotal = 11}), 90);
    for (int j = 0; j < 9; ++j) {
        EXPECT_EQ(z->stats.zzBonusN2_[zz(j, 1, 40)], 0) << j;
        EXPECT_EQ(z->stats.zzBonusU_[zz(j, 1, 40)], 0) << j;
        EXPECT_EQ(z->stats.zzBonusN_[zz(j, 1, 40)], 0) << j;
    }
    EXPECT_EQ(z->stats.zxxBonusNumBet_[0], 1);
    EXPECT_EQ(z->stats.zxxBonusNumWon_[9], 1);
}

// A first card with count value 0 keeps this seat out of bonuses as well as side bets. With value
// 1 it gets the bonus of 10 and the side bet's 90.
TEST_F(Rules, NextCardOnlySeatWithAnUncountedFirstCardSitsOut) {
    for (int32_t value : {0, 1}) {
        z = std::make_unique<ZbG>();
        SetUp();
        enable(0, 10);
        enable(2, 90);
        stake(2, 10);
        z->setup.SeatSetup.SeatNextCardOnly[0] = -1;
        z->run.CardCountValues[card(8, S)][0] = value;
        hand(0, 0, {card(8, S), card(3, H)}, 11);
        dealer({card(K, D), card(9, S)});
        EXPECT_EQ(run({.firstTotal = 11}), value != 0 ? 10 + 90 : 0) << value;
        EXPECT_EQ(z->stats.zxxBonusNumBet_[0], value != 0 ? 1 : 0);
    }
}

// ---- streaks

struct StreakCase {
    const char* rounds;  // W won, P pushed, L lost
    int payments;
};

// A setting of 2 asks for two more wins after the first. A push neither adds to the streak nor
// ends it, and a loss starts it again. A payment uses up its wins, so six wins in a row pay twice,
// not four times.
TEST_F(Rules, StreakOfTwoMorePaysAfterThreeWonRounds) {
    const StreakCase cases[] = {
        {"WW", 0}, {"WWW", 1}, {"WPWW", 1}, {"WLWW", 0}, {"WLWWW", 1}, {"LWWW", 1},
        {"WWWWWW", 2}, {"PWW", 0}, {"PWWW", 1}, {"WWL", 0},
    };
    for (const auto& c : cases) {
        z = std::make_unique<ZbG>();
        SetUp();
        enable(0, 10, 5);
        rule(0)[2] = -1;
        z->setup.SimSetup.CustomRuleStreak[0] = 2;
        hand(0, 0, {card(8, S), card(3, H)}, 11);
        dealer({card(K, D), card(9, S)});
        int32_t paid = 0;
        // The rounds share one engine because the streak is carried from round to round. run()
        // returns the result of its own round only, so the payments are summed here.
        for (const char* r = c.rounds; *r != '\0'; ++r) {
            const int32_t result = *r == 'W' ? 10 : (*r == 'P' ? 0 : -10);
            paid += run({.winloss = result, .bet = 2, .winlossBefore = result, .firstTotal = 11});
        }
        EXPECT_EQ(paid, c.payments * (10 * 2 + 5)) << c.rounds;
        EXPECT_EQ(z->stats.zyBonusN_[0], c.payments) << c.rounds;
    }
}

TEST_F(Rules, ASideBetStreakIsStakedOnceAndPaidOnItsFixedStake) {
    enable(2, 50);
    rule(2)[2] = -1;
    z->setup.SimSetup.CustomRuleStreak[2] = 1;
    // The fixed stake on which the completed streak is paid. It matches the table's stake, so the
    // 10 taken in the first round and the 50 won in the second rest on the same amount.
    z->setup.SimSetup.CustomRulePayoffs[2][3] = 10;
    stake(2, 10);
    hand(0, 0, {card(8, S), card(3, H)}, 11);
    dealer({card(K, D), card(9, S)});
    EXPECT_EQ(run({.countCell = 44, .winlossBefore = 10, .firstTotal = 11}), -10);
    // The streak completes in the next round: 5 x the stake, counted at the
    // cell where it started.
    EXPECT_EQ(run({.countCell = 50, .winlossBefore = 10, .firstTotal = 11}), 50);
    EXPECT_EQ(z->stats.zxxBonusNumBet_[0], 1);
    EXPECT_EQ(z->stats.zzBonusN_[zz(0, 0, 44)], 1);
    EXPECT_EQ(z->stats.zzBonusN_[zz(0, 0, 50)], 0);
}

// The cards meet the rule, but flag 2 also asks for a won round, with or without a streak setting.
// A push is no win and pays nothing either.
TEST_F(Rules, AHandsWinRuleIsNotPaidOnALostRound) {
    for (uint8_t streak : {0, 2}) {
        z = std::make_unique<ZbG>();
        SetUp();
        enable(0, 10);
        rule(0)[2] = -1;
        z->setup.SimSetup.CustomRuleStreak[0] = streak;
        hand(0, 0, {card(8, S), card(3, H)}, 11);
        dealer({card(K, D), card(9, S)});
        // The cast makes a failed check print the streak as a number, since a uint8_t would be
        // written as a character.
        EXPECT_EQ(run({.winloss = -10, .winlossBefore = -10, .firstTotal = 11}), 0) << int(streak);
        EXPECT_EQ(run({.winloss = 0, .winlossBefore = 0, .firstTotal = 11}), 0) << int(streak);
    }
}

// ---- the hand log

TEST_F(Rules, TheLogKeepsEveryAmountAndNameOfAHand) {
    z->setup.LogRounds = 10;
    z->setup.SimSetup.CustomRulesAdditive = -1;
    z->setup.SimSetup.SeatUnitSize[1] = 5;
    enable(0, 10);
    name(0, "Seven up");
    enable(1, 0, 20);
    // The trailing blanks must be dropped before the names are joined, or this name alone would
    // fill the field and push out "Side".
    name(1, "Twenty                        ");
    enable(2, 30);
    name(2, "Side");
    stake(2, 10);
    hand(0, 0, {card(8, S), card(3, H)}, 11);
    dealer({card(K, D), card(9, S)});
    // Bonuses 10 x 2 + 20, side bet -10 + 30 + 10: 70 tenths of a unit.
    EXPECT_EQ(run({.bet = 2, .firstTotal = 11}), 70);
    const auto& h = z->log.BonusLog.Hands[0];
    // The bonus amount is scaled by the seat's unit size, 70 * 5 = 350, while the side bet amount
    // below stays at -10, in tenths of a unit.
    EXPECT_EQ(h.BonusWon, 70 * 5);
    EXPECT_EQ(h.SideBetAmount, -10);
    // Exactly 30 characters are read, with no reliance on a closing null. The joined names take
    // 22, and blanks fill the other 8.
    EXPECT_EQ(std::string(h.BonusNames, 30), "Seven up, Twenty, Side        ");
    EXPECT_EQ(z->log.BonusLog.CountCell, -999);
}

// The first name takes 21 characters and the separator 2, which leaves 7 of the 30: just enough
// for "Another".
TEST_F(Rules, LongNamesAreCutAtTheFieldsLength) {
    z->setup.LogRounds = 10;
    z->setup.SimSetup.CustomRulesAdditive = -1;
    enable(0, 10);
    name(0, "Twenty-one characters");
    enable(1, 10);
    name(1, "Another long name");
    hand(0, 0, {card(8, S), card(3, H)}, 11);
    dealer({card(K, D), card(9, S)});
    run({.firstTotal = 11});
    EXPECT_EQ(std::string(z->log.BonusLog.Hands[0].BonusNames, 30), "Twenty-one characters, Another");
}

}  // namespace

}  // namespace bonus_rules_cases
