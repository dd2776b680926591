// Tables by the number of cards in the hand, with the bonus 21s and the
// player's 21 beating the dealer's, against figures worked out apart from
// the calculator: settlements by hand, the dealer by a plain recursion, the
// total-dependent calculator where the game pays nothing extra.
#include "tools/exact_calc/card_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <vector>

#include "tools/exact_calc/tests/plain_dealer.h"

using namespace zb::calc;

namespace {

// A one-deck Spanish shoe: the four tens out, the face cards in.
Shoe spanishDeck() {
    Shoe shoe = Shoe::standard(1);
    for (int i = 0; i < 4; ++i)
        shoe.remove(kTen);
    return shoe;
}

CardBonuses spanishBonuses() {
    CardBonuses b;
    b.fiveCard21 = 0.5;
    b.sixCard21 = 1.0;
    b.sevens = 0.5;
    b.sixSevenEight = 0.5;
    b.player21Wins = true;
    return b;
}

// The dealer's finals (index 17..21, 22 bust, 0 natural) against the shoe
// less the player's cards and the up card, by the plain recursion.
std::array<double, 23> plainDealer(const Shoe& full, const std::vector<int>& hand, int up, bool h17) {
    std::array<int, 11> left = full.count;
    for (int v : hand)
        --left[static_cast<std::size_t>(v)];
    --left[static_cast<std::size_t>(up)];
    std::array<double, 23> out{};
    reference::dealerFinals(left, up, up == kAce, 1, h17, up, 1.0, out);
    return out;
}

int handTotal(const std::vector<int>& hand) {
    const int hard = std::accumulate(hand.begin(), hand.end(), 0);
    const bool ace = std::find(hand.begin(), hand.end(), kAce) != hand.end();
    return ace && hard + 10 <= 21 ? hard + 10 : hard;
}

// Standing with one bet, settled by hand: `bonus` paid on a 21 unless the
// dealer has a natural, and a tie at 21 won when `player21` says so.
double standByHand(const Shoe& shoe, const std::vector<int>& hand, int up, double bonus, bool player21) {
    const auto d = plainDealer(shoe, hand, up, false);
    const int mine = handTotal(hand);
    if (mine > 21) return -(1 - d[0]);
    double value = d[22];
    for (int t = 17; t <= 21; ++t)
        value += (mine > t ? 1.0 : mine < t ? -1.0 : (player21 && mine == 21 ? 1.0 : 0.0)) * d[static_cast<std::size_t>(t)];
    if (mine == 21) value += bonus * (1 - d[0]);
    return value;
}

TEST(CardTables, HandsOfSixAndMoreCardsShareTheLastTable) {
    const std::vector<std::pair<int, int>> cases{{2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 4}, {12, 4}};
    for (const auto& [cards, table] : cases) EXPECT_EQ(cardTable(cards), table) << cards;
}

TEST(CardTables, StandingPaysTheBonusOfTheCardsAndWinsTheTiedTwentyOne) {
    const Shoe shoe = spanishDeck();
    struct Case {
        std::vector<int> hand;
        int up;
        double bonus;  // what the hand's cards are paid
    };
    const std::vector<Case> cases{
        {{2, 3, 4, 5, 7}, 6, 0.5},     // five cards
        {{2, 3, 4, 5, 7}, kTen, 0.5},  // the same against a ten: only the rounds without a natural pay
        {{1, 2, 3, 4, 5, 6}, 9, 1.0},  // six cards (the ace as one)
        {{7, 7, 7}, kAce, 0.5},
        {{8, 6, 7}, 7, 0.5},
        {{9, 9, 3}, 7, 0.0},           // a 21 of three cards without a bonus
        {{4, 4, 4, 5}, 7, 0.0},        // four cards: 17, no bonus
        {{10, 9}, 7, 0.0},
    };
    for (const bool player21 : {false, true})
        for (const Case& c : cases) {
            CardBonuses b = spanishBonuses();
            b.player21Wins = player21;
            Rules rules;
            CardCountCalculator calc(rules, shoe, b);
            EXPECT_NEAR(calc.standValue(c.hand, c.up), standByHand(shoe, c.hand, c.up, c.bonus, player21), 1e-12)
                << c.hand.size() << " cards against " << c.up << (player21 ? ", 21 wins" : "");
        }
}

TEST(CardTables, WithoutBonusesTheRoundIsTheTotalDependentCalculatorsRound) {
    // The dealer hits soft 17, so that his draws differ from the stand rule.
    // Splits to two, three and four hands, aces resplit and drawn to or not:
    // both calculators value them the same way.
    struct Case {
        int hands;
        bool resplitAces, drawToSplitAces;
    };
    for (const Case c : {Case{2, false, false}, Case{4, false, false}, Case{3, true, true}, Case{4, true, false}}) {
        SCOPED_TRACE(c.hands);
        Rules rules;
        rules.decks = 1;
        rules.maxSplitHands = c.hands;
        rules.resplitAces = c.resplitAces;
        rules.drawToSplitAces = c.drawToSplitAces;
        rules.surrender = true;
        rules.hitsSoft17 = true;
        Calculator plain(rules, spanishDeck());
        const Choice best = plain.choose();
        CardTables same;
        same.byCards.fill(best.tables);
        CardCountCalculator byCards(rules, spanishDeck(), CardBonuses{});
        EXPECT_NEAR(byCards.expectation(same), best.expectation, 1e-12);
        // Tables by cards can only gain on one table for every hand.
        if (c.hands == 2) {
            EXPECT_GE(byCards.choose().expectation, best.expectation - 1e-12);
        }
    }
}

// The hard hands of `cards` cards totalling `total` (no ace that could count
// 11), as multisets of card values.
std::vector<std::vector<int>> hardHands(int cards, int total) {
    std::vector<std::vector<int>> out;
    std::vector<int> hand;
    std::function<void(int, int)> grow = [&](int from, int left) {
        if (static_cast<int>(hand.size()) == cards) {
            if (left == 0 && !(std::find(hand.begin(), hand.end(), kAce) != hand.end() && total + 10 <= 21))
                out.push_back(hand);
            return;
        }
        for (int v = from; v <= 10 && v <= left; ++v) {
            hand.push_back(v);
            grow(v, left - v);
            hand.pop_back();
        }
    };
    grow(1, total);
    return out;
}

TEST(CardTables, ABonusWithinOneCardMakesTheCellHit) {
    // For every hand of the cell, hitting once and standing beats standing,
    // settled by hand with the dealer by plain recursion: whatever else is
    // played, the best play of the cell hits.
    const Shoe shoe = spanishDeck();
    const CardBonuses bonuses = spanishBonuses();
    struct Case {
        int cards, total, up;
    };
    const std::vector<Case> cases{{5, 16, kTen}, {5, 15, 8}, {5, 16, 9}, {6, 16, kAce}};
    Rules rules;
    rules.decks = 1;
    rules.surrender = true;
    CardCountCalculator calc(rules, shoe, bonuses);
    const CardChoice chosen = calc.choose();
    for (const Case& c : cases) {
        const auto hands = hardHands(c.cards, c.total);
        ASSERT_FALSE(hands.empty());
        for (const auto& hand : hands) {
            std::array<int, 11> left = shoe.count;
            bool dealt = left[static_cast<std::size_t>(c.up)]-- > 0;
            for (int v : hand) dealt = dealt && left[static_cast<std::size_t>(v)]-- > 0;
            if (!dealt) continue;
            const int n = std::accumulate(left.begin() + 1, left.end(), 0);
            double hitOnce = 0;
            for (int v = 1; v <= 10; ++v) {
                if (left[static_cast<std::size_t>(v)] == 0) continue;
                std::vector<int> more = hand;
                more.push_back(v);
                const int t = handTotal(more);
                const double bonus = t == 21 ? (more.size() == 5 ? 0.5 : more.size() == 6 ? 1.0 : 0.0) : 0.0;
                hitOnce += static_cast<double>(left[static_cast<std::size_t>(v)]) / n *
                           standByHand(shoe, more, c.up, bonus, true);
            }
            ASSERT_GT(hitOnce, standByHand(shoe, hand, c.up, 0, true)) << c.cards << " cards, " << c.total;
        }
        EXPECT_FALSE(chosen.tables.forCards(c.cards)[c.up].hardStand[static_cast<std::size_t>(c.total)])
            << c.cards << " cards, hard " << c.total << " against " << c.up;
    }
}

// Doubling by hand: one card on two bets, and with redoubling, while the
// hand stays hard 11 or less (with an ace: below 9 counting it one) and
// fewer than three redoubles are made, the stake doubles for another card.
double doubledByHand(const Shoe& shoe, std::vector<int>& hand, int up, int stake, int redoublesLeft, bool redouble) {
    std::array<int, 11> left = shoe.count;
    for (int v : hand) --left[static_cast<std::size_t>(v)];
    --left[static_cast<std::size_t>(up)];
    const int n = std::accumulate(left.begin() + 1, left.end(), 0);
    double value = 0;
    for (int v = 1; v <= 10; ++v) {
        if (left[static_cast<std::size_t>(v)] == 0) continue;
        const double p = static_cast<double>(left[static_cast<std::size_t>(v)]) / n;
        hand.push_back(v);
        const int hard = std::accumulate(hand.begin(), hand.end(), 0);
        const bool ace = std::find(hand.begin(), hand.end(), kAce) != hand.end();
        const bool small = ace ? hard < 9 : hard <= 11;
        if (redouble && redoublesLeft > 0 && small) {
            value += p * doubledByHand(shoe, hand, up, 2 * stake, redoublesLeft - 1, redouble);
        } else {
            const int t = handTotal(hand);
            const double bonus = t == 21 ? (hand.size() == 5 ? 0.5 : hand.size() == 6 ? 1.0 : 0.0) : 0.0;
            const double one = standByHand(shoe, hand, up, 0, true);
            value += p * (stake * one + bonus * (t == 21 ? 1.0 : 0.0) * (1 - plainDealer(shoe, hand, up, false)[0]));
        }
        hand.pop_back();
    }
    return value;
}

TEST(CardTables, DoublingWithAndWithoutRedoublesAgreesWithAHandWorkedDouble) {
    const Shoe shoe = spanishDeck();
    struct Case {
        std::vector<int> hand;
        int up;
    };
    const std::vector<Case> cases{{{2, 3}, 6}, {{4, 5}, 5}, {{1, 2}, 4}, {{6, 5}, kTen}};
    for (const bool redouble : {false, true}) {
        CardBonuses b = spanishBonuses();
        b.redouble = redouble;
        Rules rules;
        CardCountCalculator calc(rules, shoe, b);
        for (const Case& c : cases) {
            std::vector<int> hand = c.hand;
            EXPECT_NEAR(calc.doubledValue(c.hand, c.up), doubledByHand(shoe, hand, c.up, 2, 3, redouble), 1e-12)
                << c.hand[0] << "," << c.hand[1] << " against " << c.up << (redouble ? ", redoubling" : "");
        }
    }
}

TEST(CardTables, ADoubledHandIsGivenUpWhereStandingOnItLosesMoreThanOneBet) {
    // Every three-card hand of the total (a double's hand), settled by hand:
    // where standing with two bets loses more than the one bet the rescue
    // costs for all of them, the cell gives up, and where it loses less for
    // all of them, it does not.
    const Shoe shoe = spanishDeck();
    CardBonuses bonuses = spanishBonuses();
    bonuses.rescue = true;
    Rules rules;
    rules.decks = 1;
    CardCountCalculator calc(rules, shoe, bonuses);
    const CardChoice chosen = calc.choose();
    struct Case {
        int total, up;
        bool givesUp;
    };
    const std::vector<Case> cases{{16, kTen, true}, {15, 9, true}, {16, 6, false}, {12, 4, false}, {13, 2, false}};
    for (const Case& c : cases) {
        for (const auto& hand : hardHands(3, c.total)) {
            std::array<int, 11> left = shoe.count;
            bool dealt = left[static_cast<std::size_t>(c.up)]-- > 0;
            for (int v : hand) dealt = dealt && left[static_cast<std::size_t>(v)]-- > 0;
            if (!dealt) continue;
            const double natural = plainDealer(shoe, hand, c.up, false)[0];
            const double kept = 2 * standByHand(shoe, hand, c.up, 0, true);
            ASSERT_EQ(kept < -(1 - natural), c.givesUp) << c.total << " against " << c.up;
        }
        EXPECT_EQ(chosen.tables.rescue[static_cast<std::size_t>(c.up)][static_cast<std::size_t>(c.total)], c.givesUp)
            << c.total << " against " << c.up;
    }
}

}  // namespace
