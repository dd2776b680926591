// Exact expectations when some of the dealer's cards are known; see known_cards.h.
#include "tools/exact_calc/known_cards.h"

#include <stdexcept>

#include "tools/exact_calc/hit_lines.h"

namespace zb::calc {

namespace {

bool isNatural(int a, int b) { return (a == kAce && b == kTen) || (a == kTen && b == kAce); }

// The dealer holding `total` (aces as one), `ace` whether he holds one,
// draws on with probability weight `p`.
void drawOn(const Shoe& shoe, int total, bool ace, bool hitsSoft17, double p, int first, DealerProbabilities& out) {
    const bool soft = ace && total <= 11;
    if (total >= (soft ? (hitsSoft17 ? 8 : 7) : 17)) {
        const int final = soft ? total + 10 : total;
        out.p[static_cast<std::size_t>(final > 21 ? kDealerBust : kDealer17 + (final - 17))] += p;
        return;
    }
    if (first != 0) {
        drawOn(shoe, total + first, ace || first == kAce, hitsSoft17, p, 0, out);
        return;
    }
    for (int c = 1; c <= 10; ++c) {
        const int n = shoe.count[static_cast<std::size_t>(c)];
        if (n == 0) continue;
        Shoe rest = shoe;
        rest.remove(c);
        drawOn(rest, total + c, ace || c == kAce, hitsSoft17, p * n / shoe.total, 0, out);
    }
}

// A player total settled against the dealer's outcomes.
double settled(const DealerProbabilities& p, int total) {
    if (total > 21) return -1.0;
    double v = p[kDealerBust];
    for (int o = kDealer17; o <= kDealer21; ++o) {
        const int d = 17 + o - kDealer17;
        if (total > d) v += p[o];
        if (total < d) v -= p[o];
    }
    return v;
}

struct KnownDealer {
    int up, hole;
    bool hitsSoft17;
    double against(const Shoe& shoe, int total) const { return settled(dealerHolding(shoe, up, hole, hitsSoft17), total); }
};

// The hit lines as standOrHit plays them, against the known dealer cards.
double hitOn(const KnownDealer& dealer, const Shoe& shoe, int total, bool hasAce, bool keptSoft, const StandRule& standsOn) {
    const auto settle = [&dealer](const Shoe& rest, int t) { return t > 21 ? -1.0 : dealer.against(rest, t); };
    return detail::hitLine(settle, shoe, total, hasAce, keptSoft, standsOn);
}
double hardHitOn(const KnownDealer& dealer, const Shoe& shoe, int total, const StandRule& standsOn) {
    const auto settle = [&dealer](const Shoe& rest, int t) { return t > 21 ? -1.0 : dealer.against(rest, t); };
    return detail::hardHitLine(settle, shoe, total, standsOn);
}

struct Dealt {
    Shoe rest;
    int total = 0;
    bool ace = false;
};
Dealt dealt(const Shoe& shoe, const std::vector<int>& hand, int up, int hole) {
    if (isNatural(up, hole)) throw std::invalid_argument("the dealer's two cards are a natural");
    Dealt d{shoe, 0, false};
    d.rest.remove(up);
    d.rest.remove(hole);
    for (int c : hand) {
        d.rest.remove(c);
        d.total += c;
        d.ace = d.ace || c == kAce;
    }
    return d;
}

}  // namespace

double doubledHandKnownHole(const Shoe& shoe, const std::vector<int>& hand, int up, int hole, bool hitsSoft17) {
    const Dealt d = dealt(shoe, hand, up, hole);
    const KnownDealer dealer{up, hole, hitsSoft17};
    double sum = 0;
    for (int c = 1; c <= 10; ++c) {
        const int n = d.rest.count[static_cast<std::size_t>(c)];
        if (n == 0) continue;
        Shoe rest = d.rest;
        rest.remove(c);
        int t = d.total + c;
        if ((d.ace || c == kAce) && t < 12) t += 10;
        sum += static_cast<double>(n) / d.rest.total * 2.0 * dealer.against(rest, t);
    }
    return sum;
}

double hardHitAceHighKnownHole(const Shoe& shoe, const std::vector<int>& hand, int up, int hole, bool hitsSoft17,
                               const StandRule& standsOn) {
    const Dealt d = dealt(shoe, hand, up, hole);
    if (d.ace) throw std::invalid_argument("the hand holds an ace");
    return hardHitOn(KnownDealer{up, hole, hitsSoft17}, d.rest, d.total, standsOn);
}

DealerProbabilities dealerHolding(const Shoe& shoe, int up, int hole, bool hitsSoft17, int first) {
    DealerProbabilities out;
    if (isNatural(up, hole)) {
        out.p[kDealerNatural] = 1.0;
        return out;
    }
    drawOn(shoe, up + hole, up == kAce || hole == kAce, hitsSoft17, 1.0, first, out);
    return out;
}

StandOrHit standOrHitKnownHole(const Shoe& shoe, const std::vector<int>& hand, int up, int hole, bool hitsSoft17,
                               const StandRule& standsOn) {
    if (isNatural(up, hole)) throw std::invalid_argument("the dealer's two cards are a natural");
    Shoe rest = shoe;
    rest.remove(up);
    rest.remove(hole);
    int total = 0;
    bool ace = false;
    for (int c : hand) {
        rest.remove(c);
        total += c;
        ace = ace || c == kAce;
    }
    const KnownDealer dealer{up, hole, hitsSoft17};
    const bool soft = ace && total < 12;
    StandOrHit r;
    r.stand = dealer.against(rest, soft ? total + 10 : total);
    r.hit = hitOn(dealer, rest, total, ace, soft, standsOn);
    return r;
}

double standNextCardToDealer(const Shoe& shoe, const std::vector<int>& hand, int up, int next, bool hitsSoft17) {
    Shoe rest = shoe;
    rest.remove(up);
    int total = 0;
    bool ace = false;
    for (int c : hand) {
        rest.remove(c);
        total += c;
        ace = ace || c == kAce;
    }
    if (ace && total < 12) total += 10;
    double sum = 0, noNatural = 0;
    for (int h = 1; h <= 10; ++h) {
        const int n = rest.count[static_cast<std::size_t>(h)];
        if (n == 0 || isNatural(up, h)) continue;
        const double q = static_cast<double>(n) / rest.total;
        Shoe behind = rest;
        behind.remove(h);
        sum += q * settled(dealerHolding(behind, up, h, hitsSoft17, next), total);
        noNatural += q;
    }
    if (noNatural <= 0) throw std::invalid_argument("the dealer always has a natural");
    return sum / noNatural;
}

}  // namespace zb::calc
