// A player's hand as the exact calculator's tables play it, and the table
// look-ups every part of the calculator shares.
#pragma once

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

}  // namespace zb::calc::detail
