// Settlement of the tracked player's round: a total against the dealer's
// under every rule (Push 22, Down Under, ties the dealer wins, Zombie, a bust
// losing first), the no-hole-card rules against a dealer natural found after
// play, the no-hole-card dealer who takes no card, the dealer errors on the
// result, and the fixed bonuses. Figures worked out by hand.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

#include "engine/standard/tests/support/table_support.h"

namespace {

using zbtab::cellOf;
using zbtab::kAlways;
using zbtab::kNever;

// ---------------------------------------------------------------------------
// A total against the dealer's.

enum Rule { kNone, kPush22, kDownUnder, kTie18, kZombie };

struct TotalsCase {
    int player, dealer, up;
    bool doubled;
    bool twoTens;
    Rule rule;
    int result;
};

const TotalsCase kTotals[] = {
    {20, 18, 10, false, false, kNone, 10},
    {20, 18, 10, true, false, kNone, 20},
    {18, 20, 10, false, false, kNone, -10},
    {18, 22, 10, false, false, kNone, 10},
    {18, 22, 10, false, false, kPush22, 0},
    {18, 23, 10, false, false, kPush22, 10},
    {20, 22, 10, false, false, kDownUnder, 0},
    {21, 22, 10, false, false, kDownUnder, 10},
    {20, 22, 10, false, true, kDownUnder, 10},
    {18, 18, 10, false, false, kTie18, -10},
    {18, 18, 10, true, false, kTie18, -20},
    {17, 17, 10, false, false, kTie18, 0},
    // A bust loses first, whatever the dealer holds.
    {22, 23, 10, false, false, kNone, -10},
    {24, 26, 10, true, false, kNone, -20},
    // Zombie: a bust against a dealer of 23 or more showing 7..10 or an ace.
    {22, 23, 10, false, false, kZombie, 10},
    {22, 23, 5, false, false, kZombie, -10},
    {22, 22, 10, false, false, kZombie, -10},
};

TEST(StandardSettlement, TotalsByTheRules) {
    for (const auto& c : kTotals) {
        SCOPED_TRACE(testing::Message() << c.player << " v " << c.dealer << " rule " << c.rule);
        auto z = zbtab::makeTable();
        auto& g = *z;
        if (c.rule == kPush22) g.setup.DealerPushTotal = 22;
        if (c.rule == kDownUnder) g.setup.DownUnderTotal = 22;
        if (c.rule == kTie18) g.setup.TieLoses18 = -1;
        if (c.rule == kZombie) g.setup.ZombieTotal = 23;
        const int r = zbg::standard::resultAgainstDealer(g, c.player, c.dealer, c.up, c.twoTens);
        EXPECT_EQ(c.doubled ? 2 * r : r, c.result);
    }
}

// The same through rounds: a doubled hand that busts loses two bets; Down
// Under's dealer 22 pushes a 20 but not two tens; a split hand escapes it
// only with 21.
TEST(StandardSettlement, RoundsByTheRules) {
    struct Case {
        const char* name;
        std::initializer_list<int> cards;
        std::function<void(zbg::ZbG&)> rules;
        int result;
    };
    const Case cases[] = {
        // 5,6 v 6 doubles, 10: 21; dealer 6,6 draws 10: 22.
        {"Down Under: a doubled 21 beats 22", {5, 6, 6, 6, 10, 10}, [](zbg::ZbG& g) { g.setup.DownUnderTotal = 22; }, 20},
        // 10,9 v T stands; dealer 10,2 draws 10: 22 pushes.
        {"Down Under: 19 pushes against 22", {10, 10, 9, 2, 10}, [](zbg::ZbG& g) { g.setup.DownUnderTotal = 22; }, 0},
        {"Down Under: two tens beat 22", {10, 10, 10, 2, 10}, [](zbg::ZbG& g) { g.setup.DownUnderTotal = 22; }, 10},
        // T,T split (poked) v 6: hands 10,10 (20) and 10,1 (21); dealer 6,6,10.
        {"Down Under: a split 20 pushes, a split 21 wins",
         {10, 6, 10, 6, 10, 1, 10},
         [](zbg::ZbG& g) {
             g.setup.DownUnderTotal = 22;
             g.setup.ResplitLimit = 1;
             g.run.SplitCells[cellOf(6, 10)] = kAlways;
         },
         10},
        // 9,2 v 6 doubles, draws a 3: 14; dealer 6,10,10: 26.
        {"a doubled 14 wins two bets against a bust", {9, 6, 2, 10, 3, 10}, [](zbg::ZbG&) {}, 20},
        // A,7 v 4 doubles, draws 6: 14 (the ace as 1); dealer 4,10,4: 18.
        {"a soft double of 14 loses two bets", {1, 4, 7, 10, 6, 4}, [](zbg::ZbG&) {}, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto z = zbtab::makeTable();
        c.rules(*z);
        zbtab::stack(*z, c.cards);
        EXPECT_EQ(zbtab::playRound(*z).result, c.result);
    }
}

// ---------------------------------------------------------------------------
// No hole card: the dealer's natural found after play.

struct NoHoleCase {
    const char* name;
    int rule;  // set-up 7739: 0 Blackjack Wins All, 1 OBBO, 2 OBO, 3 BB+1
    bool bothBust;
    int result;
    int doubledHands;
};

const NoHoleCase kNoHole[] = {
    {"OBO", 2, false, -10, 0},
    {"OBBO", 1, false, -20, 0},
    {"BB+1", 3, false, -20, 0},
    {"Blackjack Wins All", 0, false, -30, 1},
    {"OBBO, both hands busted", 1, true, -20, 0},
    {"BB+1, both hands busted", 3, true, -20, 0},
};

TEST(StandardSettlement, NoHoleCardLossesToANaturalFoundAfterPlay) {
    for (const auto& c : kNoHole) {
        SCOPED_TRACE(c.name);
        auto z = zbtab::makeTable();
        auto& g = *z;
        g.run.NoHoleCard = -1;
        g.run.NoHoleLossOn = c.rule != 0 ? -1 : 0;
        g.run.PeekOnAce = g.run.PeekOnTen = 0;
        g.setup.SimSetup.NoHoleCardLoss = static_cast<int16_t>(c.rule);
        // 8,8 v T splits. One split, the first hand 8,3 doubles to 20 and
        // stands, the second 8,5 hits a 10 and busts; or both 8,6 and 8,5
        // hit a 10 and bust. The hole card is an ace.
        if (c.bothBust) zbtab::stack(g, {8, 10, 8, 1, 6, 10, 5, 10});
        else zbtab::stack(g, {8, 10, 8, 1, 3, 9, 5, 10});
        const auto out = zbtab::playRound(g);
        EXPECT_EQ(out.splitHands, 1);
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(out.doubledHands, c.doubledHands);
        EXPECT_EQ(g.stats.zxsttccntDD_[40], c.doubledHands);
        EXPECT_EQ(g.stats.zxply1tableu1_[55], c.doubledHands);
    }
}

// A busted double is two busted bets under Busted Bets + 1, as on the other
// builds: 5,7 v T doubles and draws a 10 (22), every bet busted, two lost;
// 8,8 v T splits, 8,4 doubles and busts on a 10, 8,9 stands: the two busted
// bets and one more. The hole card is an ace. The other rules for the same
// cards: Original Bets Only one bet, Original Bets && Busted the busted hands
// (a busted double as one) and one more while the first stands, Blackjack
// Wins All every bet.
TEST(StandardSettlement, ABustedDoubleIsTwoBustedBetsToANaturalFoundAfterPlay) {
    struct Case {
        const char* name;
        int rule;
        bool split;
        int result;
        int doubledHands;
    };
    const Case cases[] = {
        {"BB+1, unsplit", 3, false, -20, 1},
        {"BB+1, split", 3, true, -30, 1},
        {"OBO, unsplit", 2, false, -10, 0},
        {"OBO, split", 2, true, -10, 0},
        {"OBBO, unsplit", 1, false, -10, 0},
        {"OBBO, split", 1, true, -10, 0},
        {"Blackjack Wins All, unsplit", 0, false, -20, 1},
        {"Blackjack Wins All, split", 0, true, -30, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto z = zbtab::makeTable();
        auto& g = *z;
        g.run.NoHoleCard = -1;
        g.run.NoHoleLossOn = c.rule != 0 ? -1 : 0;
        g.run.PeekOnAce = g.run.PeekOnTen = 0;
        g.setup.SimSetup.NoHoleCardLoss = static_cast<int16_t>(c.rule);
        g.run.HardDoubleCells[cellOf(10, 12)] = kAlways;
        if (c.split) zbtab::stack(g, {8, 10, 8, 1, 4, 10, 9});
        else zbtab::stack(g, {5, 10, 7, 1, 10});
        const auto out = zbtab::playRound(g);
        EXPECT_EQ(out.splitHands, c.split ? 1 : 0);
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(out.doubledHands, c.doubledHands);
        EXPECT_EQ(g.stats.zxply1tableu1_[55], c.doubledHands);
    }
}

// Blackjack Wins All with the double on the second split hand: the natural
// found after play takes the three bets at once, and the split hand's double
// still counts as a doubled stake.
TEST(StandardSettlement, NoHoleCardNaturalTakesTheSecondSplitHandsDouble) {
    auto z = zbtab::makeTable();
    auto& g = *z;
    g.run.NoHoleCard = -1;
    g.run.NoHoleLossOn = 0;
    g.run.PeekOnAce = g.run.PeekOnTen = 0;
    g.setup.SimSetup.NoHoleCardLoss = 0;
    // 8,8 v T splits: 8,10 stands on 18, 8,3 doubles to 20; the hole card is an ace.
    zbtab::stack(g, {8, 10, 8, 1, 10, 3, 9});
    const auto out = zbtab::playRound(g);
    EXPECT_EQ(out.splitHands, 1);
    EXPECT_EQ(out.result, -30);
    EXPECT_EQ(out.doubledHands, 1);
    EXPECT_EQ(g.stats.zxsttccntDD_[40], 1);
    EXPECT_EQ(g.stats.zxply1tableu1_[55], 1);
    EXPECT_EQ(g.stats.zxply1tableu5_[55], 1);
    // No result of the double's own: the round's result covers it.
    EXPECT_EQ(g.stats.zxply1tableu6_[55], 0);
}

// Without the peek and outside the no-hole-card game, a natural found after
// play takes one bet and returns the double.
TEST(StandardSettlement, NaturalFoundAfterPlayWithoutThePeek) {
    auto z = zbtab::makeTable();
    z->run.PeekOnAce = z->run.PeekOnTen = 0;
    // 5,6 v T doubles, draws 9: 20; the hole card is an ace.
    zbtab::stack(*z, {5, 10, 6, 1, 9});
    const auto out = zbtab::playRound(*z);
    EXPECT_EQ(out.result, -10);
    EXPECT_EQ(out.doubledHands, 0);
    EXPECT_EQ(z->stats.zxsttccnttub_[40], 2);
}

// No hole card, Blackjack Wins All, a ten up: a busted tracked hand leaves the
// dealer idle, and the hole card the dealer never took goes back to the shoe
// as the next card, unseen.
TEST(StandardSettlement, UntakenHoleCardGoesBack) {
    auto z = zbtab::makeTable();
    auto& g = *z;
    g.run.NoHoleCard = -1;
    g.run.PeekOnAce = g.run.PeekOnTen = 0;
    // 10,6 v T hits, draws a 10 and busts; the hole card is a 9.
    zbtab::stack(g, {10, 10, 6, 9, 10});
    const auto out = zbtab::playRound(g);
    EXPECT_EQ(out.result, -10);
    EXPECT_EQ(g.run.NextCard, 5);
    EXPECT_EQ(g.setup.ShoeValues[5], 9);
    EXPECT_EQ(g.setup.ShoeValues[4], 10);
    // Seen: 10, 10, 6, 10: -2.
    EXPECT_EQ(g.play.RunCount[0], 68);
}

// ---------------------------------------------------------------------------
// Dealer errors at a rate of 1,000 per 1,000, one at a time.

TEST(StandardSettlement, DealerErrorsOnTheResult) {
    struct Case {
        const char* name;
        int error;
        int players;
        std::initializer_list<int> cards;
        int result;
    };
    const Case cases[] = {
        {"Pay Pushes: 17 v 17", 0, 1, {10, 10, 7, 7}, 10},
        {"Push Losing Hands: 17 v 18", 1, 1, {10, 10, 7, 8}, 0},
        {"Lose Pushes: 17 v 17", 4, 1, {10, 10, 7, 7}, -10},
        {"Push Winning Hands: 20 v 18", 5, 1, {10, 10, 10, 8}, 0},
        // Two seats: the tracked 10,6 v T busts with a 10; seat 2 stands on
        // 20; the dealer's 10,6 draws a 10 and busts.
        {"Pay Early Bets: a bust against a bust", 2, 2, {10, 10, 10, 6, 10, 6, 10, 10}, 0},
        {"no error: a bust against a bust", -1, 2, {10, 10, 10, 6, 10, 6, 10, 10}, -10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto z = zbtab::makeTable(c.players, 1);
        if (c.error >= 0) {
            z->run.DealerErrorFlags[c.error] = -1;
            z->run.DealerErrorKeep[c.error] = 0.0f;
        }
        zbtab::stack(*z, c.cards);
        const auto out = zbtab::playRound(*z);
        EXPECT_EQ(out.result, c.result);
        if (c.error >= 0) {
            EXPECT_EQ(z->stats.zMiscPots_[c.error], 1);
        }
    }
}

// ---------------------------------------------------------------------------
// Fixed bonuses, bet 1.

enum Bonus { kAj = 0, kFiveUnbusted = 6, kSixUnbusted = 7, kFive21 = 8, k777 = 10, k678 = 12 };

struct BonusCase {
    const char* name;
    std::initializer_list<std::pair<Bonus, int>> bonuses;
    bool mustWin;
    std::initializer_list<int> cards;
    int result;
    int n1, n2, n3;
    int u1, u2, u3;
};

const BonusCase kBonuses[] = {
    // 7,7 v T hits a 7: 21 beats 17, +10 and 777 +50.
    {"777", {{k777, 50}}, false, {7, 10, 7, 7, 7}, 60, 0, 0, 1, 0, 0, 50},
    // 6,8 v T hits a 7: 21, +10 and 678 +30.
    {"678", {{k678, 30}}, false, {6, 10, 8, 7, 7}, 40, 0, 0, 1, 0, 0, 30},
    // 2,3 v T hits 4, 2, 10: 21 of five cards, +10, five-card 21 +20 and five
    // unbusted +10.
    {"five-card 21", {{kFive21, 20}, {kFiveUnbusted, 10}}, false, {2, 10, 3, 7, 4, 2, 10}, 40, 0, 2, 0, 0, 30, 0},
    // 2,2 v T hits 2, 2, 2, 10: 20 of six cards, +10, six unbusted +10 and
    // five unbusted +5.
    {"six cards unbusted",
     {{kSixUnbusted, 10}, {kFiveUnbusted, 5}},
     false,
     {2, 10, 2, 7, 2, 2, 2, 10},
     25, 0, 2, 0, 0, 15, 0},
    // A,A split v 6: two 21s of two cards, no bonus on split hands.
    {"split hands", {{kAj, 15}}, false, {1, 6, 1, 10, 10, 10, 10}, 20, 0, 0, 0, 0, 0, 0},
    // 2,3 v T hits 4, 5, 6: 20 of five cards loses to 10,5,6.
    {"a lost hand when the bonus must win", {{kFiveUnbusted, 10}}, true, {2, 10, 3, 5, 4, 5, 6, 6}, -10, 0, 0, 0, 0, 0, 0},
    {"a lost hand when it need not win", {{kFiveUnbusted, 10}}, false, {2, 10, 3, 5, 4, 5, 6, 6}, 0, 0, 1, 0, 0, 10, 0},
    // A natural with AJ Blackjack at a chance of 1: 15 + 15.
    {"AJ Blackjack", {{kAj, 15}}, false, {1, 9, 10, 7}, 30, 1, 0, 0, 15, 0, 0},
};

TEST(StandardSettlement, FixedBonuses) {
    for (const auto& c : kBonuses) {
        SCOPED_TRACE(c.name);
        auto z = zbtab::makeTable();
        auto& g = *z;
        for (const auto& [bonus, value] : c.bonuses) {
            g.setup.BonusValue[bonus] = value;
            g.setup.BonusChance[bonus] = 1.0;
            ++g.setup.FixedBonusCount;
        }
        g.setup.FixedBonusAny = c.mustWin ? -1 : 0;
        zbtab::stack(g, c.cards);
        const auto out = zbtab::playRound(g);
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(g.stats.zxsttccnttwl_[40], c.result);
        EXPECT_EQ(g.stats.zxBonusN1_[0], c.n1);
        EXPECT_EQ(g.stats.zxBonusN2_[0], c.n2);
        EXPECT_EQ(g.stats.zxBonusN3_[0], c.n3);
        EXPECT_EQ(g.stats.zxBonusU1_[0], c.u1);
        EXPECT_EQ(g.stats.zxBonusU2_[0], c.u2);
        EXPECT_EQ(g.stats.zxBonusU3_[0], c.u3);
    }
}

// A dealer natural found after play ends the round as the peek would have
// ended it at the seat's two cards: 2,3 v T (hole an ace) hits 4, 2, 10, a
// five-card 21 that the bonuses would pay, loses one bet and is paid nothing,
// under an ace-only peek, no peek, and without a hole card under Original
// Bets Only.
TEST(StandardSettlement, NoCardBonusOnAHandPlayedAgainstANaturalFoundAfterPlay) {
    const struct {
        const char* name;
        bool peekOnAce, noHoleCard;
    } settings[] = {{"peeks under an ace only", true, false}, {"never peeks", false, false}, {"no hole card", false, true}};
    for (const auto& c : settings) {
        SCOPED_TRACE(c.name);
        auto z = zbtab::makeTable();
        auto& g = *z;
        g.run.PeekOnAce = c.peekOnAce ? -1 : 0;
        g.run.PeekOnTen = 0;
        if (c.noHoleCard) {
            g.run.NoHoleCard = g.run.NoHoleLossOn = -1;
            g.setup.SimSetup.NoHoleCardLoss = 2;
        }
        for (const Bonus bonus : {kFive21, kFiveUnbusted}) {
            g.setup.BonusValue[bonus] = 10;
            g.setup.BonusChance[bonus] = 1.0;
            ++g.setup.FixedBonusCount;
        }
        zbtab::stack(g, {2, 10, 3, 1, 4, 2, 10});
        const auto out = zbtab::playRound(g);
        EXPECT_EQ(out.result, -10);
        EXPECT_EQ(g.stats.zxBonusN2_[0], 0);
        EXPECT_EQ(g.stats.zxBonusU2_[0], 0);
    }
}

}  // namespace
