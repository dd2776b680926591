// The hit lines every part of the calculator plays, whatever it knows of
// the dealer: `settle(rest, total)` values a player's final total (a bust
// above 21 included) against the dealer once the hand's cards are out of
// `rest`.
#pragma once

#include "tools/exact_calc/cards.h"
#include "tools/exact_calc/hand_values.h"

namespace zb::calc::detail {

// The hit line from `shoe` (hand and dealer's cards already out), `total`
// counting aces as one, `hasAce` whether the hand holds one, `keptSoft`
// whether it still counts an ace as 11.
template <class Settle>
double hitLine(const Settle& settle, const Shoe& shoe, int total, bool hasAce, bool keptSoft,
               const StandRule& standsOn) {
    double sum = 0;
    for (int c = 1; c <= 10; ++c) {
        const int n = shoe.count[static_cast<std::size_t>(c)];
        if (n == 0) continue;
        Shoe rest = shoe;
        rest.remove(c);
        const int t = total + c;
        const bool ace = hasAce || c == kAce;
        double v;
        if (keptSoft && t < 12) {
            // Still soft: the soft total counts one ace as 11.
            v = standsOn(t + 10, true) ? settle(rest, t + 10) : hitLine(settle, rest, t, ace, true, standsOn);
        } else if (t > 21) {
            v = settle(rest, t);
        } else {
            v = standsOn(t, false) ? settle(rest, t) : hitLine(settle, rest, t, ace, false, standsOn);
        }
        sum += static_cast<double>(n) / shoe.total * v;
    }
    return sum;
}

// Hard hitting, a drawn ace counting 11 while the total is below 11.
template <class Settle>
double hardHitLine(const Settle& settle, const Shoe& shoe, int total, const StandRule& standsOn) {
    double sum = 0;
    for (int c = 1; c <= 10; ++c) {
        const int n = shoe.count[static_cast<std::size_t>(c)];
        if (n == 0) continue;
        Shoe rest = shoe;
        rest.remove(c);
        const int t = total + ((c == kAce && total < 11) ? 11 : c);
        const double v = (t > 21 || standsOn(t, false)) ? settle(rest, t) : hardHitLine(settle, rest, t, standsOn);
        sum += static_cast<double>(n) / shoe.total * v;
    }
    return sum;
}

}  // namespace zb::calc::detail
