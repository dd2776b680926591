// A player's hand as the exact calculator's tables play it, and the table
// look-ups every part of the calculator shares.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "tools/exact_calc/calculator.h"
#include "tools/exact_calc/cards.h"

namespace zb::calc::detail {

// A hand's own cards. Totals count aces as 1.
struct Hand {
    CardSet cards = 0;
    int total = 0;
    bool ace = false;
    int count = 0;

    Hand with(int v) const { return Hand{cards + cardBit(v), total + v, ace || v == kAce, count + 1}; }
    bool soft() const { return ace && total + 10 <= 21; }
    int best() const { return soft() ? total + 10 : total; }
    bool busted() const { return total > 21; }
    bool isPair() const {
        if (count != 2) return false;
        for (int v = 1; v <= 10; ++v)
            if (countOf(cards, v) == 2) return true;
        return false;
    }
    // The pair's card, 0 when the hand is not a pair.
    int pairCard() const {
        if (count != 2) return 0;
        for (int v = 1; v <= 10; ++v)
            if (countOf(cards, v) == 2) return v;
        return 0;
    }
};

inline bool standsBy(const UpCardPlays& plays, const Hand& h) {
    return h.soft() ? plays.softStand[static_cast<std::size_t>(h.best())]
                    : plays.hardStand[static_cast<std::size_t>(h.total)];
}

// Whether the table doubles this two-card hand (only the cells the tables
// hold can double).
inline bool doublesBy(const UpCardPlays& plays, const Hand& h) {
    if (h.count != 2) return false;
    if (h.soft()) {
        const int t = h.best();
        return t >= 13 && t <= 20 && plays.softDouble[static_cast<std::size_t>(t)];
    }
    return h.total >= 5 && h.total <= 11 && plays.hardDouble[static_cast<std::size_t>(h.total)];
}

inline bool surrendersBy(const UpCardPlays& plays, const Hand& h) {
    if (h.count != 2 || h.soft() || h.total < 12 || h.total > 17) return false;
    if (!plays.surrender[static_cast<std::size_t>(h.total)]) return false;
    if (countOf(h.cards, 8) == 2) return plays.surrenderEights;
    if (countOf(h.cards, 7) == 2) return plays.surrenderSevens;
    return true;
}

inline bool naturalHand(int a, int b) {
    return (a == kAce && b == kTen) || (a == kTen && b == kAce);
}

// The chance of being dealt `a` then `b` from the shoe.
inline double dealChance(const Shoe& shoe, int a, int b) {
    const double pa = static_cast<double>(shoe.count[static_cast<std::size_t>(a)]) / shoe.total;
    const int nb = shoe.count[static_cast<std::size_t>(b)] - (a == b ? 1 : 0);
    if (nb <= 0) return 0.0;
    return pa * nb / (shoe.total - 1);
}

// The split of a pair as a sum of hand values. The split hands' second
// cards come out of the shoe in the order the hands are played: a pair card
// while resplits are left makes a new hand, any other card stays. Each
// hand's own later cards and the dealer's cards can be taken as drawn
// straight after that hand's second card, because no other hand's play
// depends on them; and every second card kept by an earlier hand counts as
// "any card" less "a pair card". So a hand's value depends only on how many
// more pair cards are out, and the split is a weighted sum of those values,
// the weights being the chances of drawing pair cards. `left` and `cards`
// are the pair cards and all cards left after the pair; values(out, j) gives
// hand j's (from 1) value from its second card on with `out` more pair
// cards out: {its second card not a pair card, any second card}.
template <class Values>
double splitSum(int left, int cards, int resplits, Values&& values) {
    double total = 0;
    // Hand j is about to take its second card; `made` resplits so far.
    auto hand = [&](auto& self, int j, int made, int out, double weight) -> void {
        if (weight == 0.0 || j > 2 + made) return;
        const double pairNext = out < left ? static_cast<double>(left - out) / (cards - out) : 0.0;
        if (made < resplits) {
            // A pair card makes a new hand and this hand draws again.
            if (pairNext > 0) self(self, j, made + 1, out + 1, weight * pairNext);
            total += weight * values(out, j).first;
            // Its kept card (not a pair card) is any card less a pair card.
            self(self, j + 1, made, out, weight);
            if (pairNext > 0) self(self, j + 1, made, out + 1, -weight * pairNext);
        } else {
            total += weight * values(out, j).second;
            self(self, j + 1, made, out, weight);
        }
    };
    hand(hand, 1, 0, 0, 1.0);
    return total;
}

// What splitSum needs of a pair in `shoe` (the up card out): the pair
// cards and all cards left after the pair, and the resplits allowed.
struct SplitCounts {
    int left = 0;
    int cards = 0;
    int resplits = 0;
};

inline SplitCounts splitCounts(const Shoe& shoe, const Rules& rules, int pair) {
    SplitCounts c;
    c.left = shoe.count[static_cast<std::size_t>(pair)] - 2;
    c.cards = shoe.total - 2;
    if (c.left < 0) throw std::invalid_argument("the shoe holds no pair of " + std::to_string(pair));
    c.resplits = (pair == kAce && !rules.resplitAces) ? 0 : std::clamp(rules.maxSplitHands, 2, 4) - 2;
    return c;
}

// A split hand's values for splitSum, by `play` (its chances of the next
// card) and `fromSecondCard` (its value once it holds two cards).
template <class Play, class FromSecondCard>
std::pair<double, double> secondCardValues(Play& play, int pair, FromSecondCard&& fromSecondCard) {
    const Hand first = Hand{}.with(pair);
    double notPair = 0;
    for (int x = 1; x <= 10; ++x) {
        if (x == pair) continue;
        const double p = play.chance(first, x);
        if (p > 0) notPair += p * fromSecondCard(first.with(x));
    }
    double any = notPair;
    const double p = play.chance(first, pair);
    if (p > 0) any += p * fromSecondCard(first.with(pair));
    return {notPair, any};
}

}  // namespace zb::calc::detail
