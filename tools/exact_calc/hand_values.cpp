// Exact expectations of one player hand's stand-or-hit decision; see hand_values.h.
#include "tools/exact_calc/hand_values.h"

#include <stdexcept>

#include "tools/exact_calc/dealer.h"
#include "tools/exact_calc/hit_lines.h"

namespace zb::calc {

namespace {

// Result of a player total against the dealer's outcomes for `shoe`,
// joint with his having no natural.
double settledJoint(const DealerDraws& dealer, const Shoe& shoe, int total) {
    const DealerProbabilities p = dealer.outcomes(shoe);
    // A busted hand loses whatever the dealer goes on to make, but his natural counts 0 here, so
    // the loss is the probability of no natural, not a full bet.
    if (total > 21) return -(1.0 - p.natural());
    double v = p[kDealerBust];
    // A total of 18 gains the dealer's 17, loses his 19 to 21 and skips his 18 as a push; a total
    // below 17 wins only when he busts.
    for (int o = kDealer17; o <= kDealer21; ++o) {
        const int d = 17 + o - kDealer17;
        if (total > d) v += p[o];
        if (total < d) v -= p[o];
    }
    return v;
}

// The hit lines, joint with no dealer natural.
double hitJoint(const DealerDraws& dealer, const Shoe& shoe, int total, bool hasAce, bool keptSoft,
                const StandRule& standsOn) {
    const auto settle = [&dealer](const Shoe& rest, int t) { return settledJoint(dealer, rest, t); };
    return detail::hitLine(settle, shoe, total, hasAce, keptSoft, standsOn);
}
double hardHitJoint(const DealerDraws& dealer, const Shoe& shoe, int total, const StandRule& standsOn) {
    const auto settle = [&dealer](const Shoe& rest, int t) { return settledJoint(dealer, rest, t); };
    return detail::hardHitLine(settle, shoe, total, standsOn);
}

// The hand of `total` (aces as one) decides, then draws.
double playedOnJoint(const DealerDraws& dealer, const Shoe& shoe, int total, bool ace, const StandRule& standsOn) {
    // The recursion ends here or at a stand, since each card adds at least 1 to the total.
    if (total > 21) return settledJoint(dealer, shoe, total);
    // Ace and 6 total 7 and are put to the rule as soft 17; after a 10 the total is 17 and is put
    // to it as hard 17.
    if (ace && total <= 11) {
        if (standsOn(total + 10, true)) return settledJoint(dealer, shoe, total + 10);
    } else if (standsOn(total, false)) {
        return settledJoint(dealer, shoe, total);
    }
    double sum = 0;
    for (int c = 1; c <= 10; ++c) {
        const int n = shoe.count[static_cast<std::size_t>(c)];
        // An exhausted value has to be skipped, because remove() would throw on it.
        if (n == 0) continue;
        Shoe rest = shoe;
        rest.remove(c);
        // Each branch owns its shoe, so the dealer later draws from what the player left. The
        // branch values are joint with no natural, so they add up by draw probability alone and
        // the caller divides once.
        sum += static_cast<double>(n) / shoe.total * playedOnJoint(dealer, rest, total + c, ace || c == 1, standsOn);
    }
    return sum;
}

struct HandStart {
    Shoe rest;
    int total = 0;
    bool ace = false;
};
// The up card leaves the shoe along with the hand, as DealerDraws::outcomes requires. The total
// counts aces as one; remove() throws if the shoe lacks one of the cards.
HandStart startHand(const Shoe& shoe, const std::vector<int>& hand, int up) {
    HandStart s{shoe, 0, false};
    s.rest.remove(up);
    for (int c : hand) {
        s.rest.remove(c);
        s.total += c;
        s.ace = s.ace || c == 1;
    }
    return s;
}

// The divisor that turns a joint value into one given no dealer natural. It is taken from the shoe
// before the player draws; dividing each branch by its own chance would weight the branches
// wrongly. It throws where nothing is left to condition on, as with an ace up and only tens in the
// shoe.
double noNaturalOf(const DealerDraws& dealer, const Shoe& rest) {
    const double noNatural = 1.0 - dealer.outcomes(rest).natural();
    if (noNatural <= 0) throw std::invalid_argument("the dealer always has a natural");
    return noNatural;
}

}  // namespace

double doubledHand(const Shoe& shoe, const std::vector<int>& hand, int up, bool hitsSoft17) {
    const HandStart h = startHand(shoe, hand, up);
    const DealerDraws dealer(up, hitsSoft17);
    double sum = 0;
    for (int c = 1; c <= 10; ++c) {
        const int n = h.rest.count[static_cast<std::size_t>(c)];
        if (n == 0) continue;
        Shoe rest = h.rest;
        rest.remove(c);
        int t = h.total + c;
        // Ace and 4 with a 6 total 11 and count 21; 5 and 6 with an ace total 12 and stay there.
        if ((h.ace || c == 1) && t < 12) t += 10;
        sum += static_cast<double>(n) / h.rest.total * 2.0 * settledJoint(dealer, rest, t);
    }
    return sum / noNaturalOf(dealer, h.rest);
}

double hardHitAceHigh(const Shoe& shoe, const std::vector<int>& hand, int up, bool hitsSoft17,
                      const StandRule& standsOn) {
    const HandStart h = startHand(shoe, hand, up);
    // The hit line below gets only a total, with no way to tell it of an ace already held.
    if (h.ace) throw std::invalid_argument("the hand holds an ace");
    const DealerDraws dealer(up, hitsSoft17);
    return hardHitJoint(dealer, h.rest, h.total, standsOn) / noNaturalOf(dealer, h.rest);
}

double playedOn(const Shoe& shoe, const std::vector<int>& hand, int up, bool hitsSoft17, const StandRule& standsOn) {
    const HandStart h = startHand(shoe, hand, up);
    const DealerDraws dealer(up, hitsSoft17);
    return playedOnJoint(dealer, h.rest, h.total, h.ace, standsOn) / noNaturalOf(dealer, h.rest);
}

StandOrHit standOrHit(const Shoe& shoe, const std::vector<int>& hand, int up, bool hitsSoft17,
                      const StandRule& standsOn) {
    Shoe rest = shoe;
    rest.remove(up);
    int total = 0;
    bool ace = false;
    for (int c : hand) {
        rest.remove(c);
        total += c;
        ace = ace || c == 1;
    }
    const DealerDraws dealer(up, hitsSoft17);
    const double noNatural = 1.0 - dealer.outcomes(rest).natural();
    if (noNatural <= 0) throw std::invalid_argument("the dealer always has a natural");
    const bool soft = ace && total < 12;
    StandOrHit r;
    // Both values share one divisor, so they can be compared directly.
    r.stand = settledJoint(dealer, rest, soft ? total + 10 : total) / noNatural;
    r.hit = hitJoint(dealer, rest, total, ace, soft, standsOn) / noNatural;
    return r;
}

}  // namespace zb::calc
