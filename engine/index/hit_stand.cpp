// The hard and soft hit/stand index searches: for one cell (a hard or soft
// player total against an up card) the count bucket from which standing
// beats hitting. Each position of a shuffled shoe behind the hand is one
// evaluation: the dealer plays out his hand once, and the hand is settled
// both ways against it.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/class/rounding.h"
#include "engine/index/gain_pass.h"
#include "engine/index/index_search.h"
#include "engine/index/search_frame.h"

namespace zbg {
inline namespace ZBG_NS {
namespace index {

// ---------------------------------------------------------------------------
// Run length.

RunLength frameRunLength(int32_t option) {
    switch (option) {
        case 0: return {25, 0.25};
        case 1: return {43, 1.1};
        case 3: return {6, 0.1};
        case 5: return {100, 60.0};
        default: return {51, 10.0};
    }
}

RunLength legacyHitStandRunLength(int32_t option, const RunLengthModes& modes) {
    RunLength r = frameRunLength(option);
    if (modes.dealerTwoCard) r.passes = roundedPasses(r.passes * 0.5);
    if (modes.nextCardKnown) r.passes = roundedPasses(r.passes / 3.0);
    if (modes.tensValue == 0 && !modes.holeCardSet) {
        r.passes = roundedPasses(r.passes / 4.0);
        r.factor /= 4.0;
    }
    if (modes.tensValue < -1) r.factor *= 1.4;
    return r;
}

RunLength hardHitStandRunLength(int32_t option, const RunLengthModes& modes, int32_t player, int32_t up) {
    // The legacy search's length, doubled, then the hard search's own steps.
    RunLength r = legacyHitStandRunLength(option, modes);
    r.passes *= 2;
    r.factor *= 2.0;
    if (option == 5) {
        r.passes *= 2;
        r.factor *= 2.0;
    }
    const bool slowCell = (player == 13 && (up == 5 || up == 6)) || (player == 16 && (up == 7 || up == 9 || up == 1));
    if (slowCell) {
        r.passes = roundedPasses(r.passes * 2.6);
        r.factor *= 2.6;
    }
    return r;
}

RunLength softHitStandRunLength(int32_t option, const RunLengthModes& modes) {
    RunLength r = frameRunLength(option);
    if (modes.tensValue == 0 && !modes.holeCardSet) {
        r.passes = roundedPasses(r.passes / 4.0);
        r.factor /= 4.0;
    }
    if (modes.tensValue < -1) r.factor *= 1.2;
    if (modes.nextCardKnown) r.passes = roundedPasses(r.passes / 2.0);
    r.passes = roundedPasses(r.passes * 1.9);
    r.factor *= 1.9;
    if (option == 5) {
        r.passes = roundedPasses(r.passes * 1.4);
        r.factor *= 1.4;
    }
    return r;
}


// ---------------------------------------------------------------------------
// The dealer.

int32_t playDealerKnownFirst(const int16_t* shoe, int32_t& pos, int32_t lastPos, int32_t up, int32_t hole,
                             int32_t first, const DealerRules& rules) {
    int32_t d = up + hole;
    bool ace = up == 1 || hole == 1;
    bool known = true;
    for (;;) {
        const bool soft = ace && d <= 11;
        if (d >= (soft ? rules.softHitLimit : rules.standTotal)) break;
        if (pos > lastPos) return 0;
        const int32_t card = known ? first : shoe[pos];
        known = false;
        ++pos;
        d += card;
        ace = ace || card == 1;
    }
    return (ace && d <= 11) ? d + 10 : d;
}

// ---------------------------------------------------------------------------
// The dealer's known cards.

DealerCards twoCardDealer(int32_t hand, int32_t v) {
    DealerCards c;
    if (hand >= 21) {
        c.up = 1;
        c.hole = hand - 20;
        return c;
    }
    switch (hand) {
        case 4: case 5: c.up = 2; break;
        case 6: case 7: c.up = 2 + v % 2; break;
        case 8: case 9: c.up = 2 + v % 3; break;
        case 10: case 11: c.up = 2 + v % 4; break;
        case 12: c.up = 2 + v % 5; break;
        case 13: c.up = 3 + v % 4; break;
        case 14: c.up = 4 + v % 4; break;
        case 15: c.up = 5 + v % 3; break;
        case 16: c.up = 6 + v % 3; break;
        case 17: c.up = 7 + v % 2; break;
        case 18: c.up = 8 + v % 2; break;
        case 19: c.up = 9; break;
        default: c.up = 10; break;
    }
    c.hole = hand - c.up;
    return c;
}

int32_t nextHoleRank(const int32_t* flags, int32_t previous) {
    for (int32_t r = previous + 1; r <= 13; ++r)
        if (flags[r] != 0) return r;
    for (int32_t r = 1; r <= 13; ++r)
        if (flags[r] != 0) return r;
    return previous;
}

// ---------------------------------------------------------------------------
// Hands.

namespace {

// The shoe of a variant's hands: the set-up's composition (the key-card
// change included) laid out in rank order.
void layOutFullShoe(IndexState& ix) {
    layOutShoe(ix, ix.ShoeComposition, 1);
}

int32_t countValue(const IndexState& ix, int32_t rank) { return ix.CardValues[rank]; }

// The strategy's bucket of a two-card hand against up card u (the up card
// not counted when the dealer's two cards are known).
int32_t strategyBucket(const ZbG& g, int32_t u, int32_t c1, int32_t c2) {
    const auto& ix = g.index;
    const int32_t up = ix.DealerTwoCard != 0 ? 0 : countValue(ix, u);
    const int32_t s = ix.StartCount + up + countValue(ix, c1) + countValue(ix, c2) + 70;
    if (ix.IndexByRunningCount != 0) return s + ix.CountOffset;
    return trueCountBucket(g, 4, s);
}

void clearHand(IndexState& ix) {
    for (int32_t& slot : ix.Hand) slot = 0;
    ix.HandLast = 1;
    ix.HandTotal = 0;
    ix.HandFirstTens = 0;
    ix.HandSplit = 0;
}

// Removes the hand, the up card and a known hole card (0: none) from the
// set-up's composition; false when the hand holds more cards of a rank than
// the shoe (its cards were drawn at random positions, one of them possibly
// twice).
bool takeHandFromShoe(IndexState& ix, int32_t up, int32_t hole) {
    for (int32_t r = 1; r <= 10; ++r) ix.Composition[r] = ix.ShoeComposition[r];
    --ix.Composition[up];
    if (hole != 0) --ix.Composition[hole];
    for (int32_t s = 0; s <= ix.HandLast; ++s)
        if (ix.Hand[s] != 0) --ix.Composition[ix.Hand[s]];
    for (int32_t r = 1; r <= 10; ++r)
        if (ix.Composition[r] < 0) return false;
    return true;
}

}  // namespace

namespace {

// The hard hands of the hard search and of the legacy one. The legacy search
// takes each attempt's two cards from consecutive random positions (k, k + 1,
// then k moves on by one), hits two-card totals above 17, leaves out a pair
// of aces the strategy splits and weighs a split hand 2 (1 otherwise).
template <bool Legacy>
double drawHand(ZbG& g, const DealerCards& dealer, int32_t target, int32_t attempts) {
    auto& ix = g.index;
    const int32_t u = dealer.up;
    const int32_t base = ix.NextCardKnown != 0 ? kSubStrategyCells : 0;
    // The strategy's cell of a total: with the dealer's two cards known, the
    // cell of his two-card hand.
    const bool twoCard = ix.DealerTwoCard != 0;
    auto cell = [&](int32_t t) { return twoCard ? twoCardCellOf(u, dealer.hole, t) : base + cellOf(u, t); };
    const int16_t* surrender = g.run.SurrenderCells;
    int32_t k = static_cast<int32_t>(roundHalfEven(g.rnd() * 10000.0 + 1.0));
    int32_t next = k;
    auto draw = [&](int32_t& position) {
        if constexpr (Legacy) {
            position = randomPosition(g, next);
            next = wrapPosition(next + 1);
        } else {
            k = wrapPosition(k + 1);
            position = randomPosition(g, k);
        }
        return static_cast<int32_t>(ix.Shoe[position]);
    };
    const double unitWeight = Legacy ? 1.0 : 0.02;
    // With the next card or the hole card known the hard search also takes
    // hands above 17.
    const bool anyTotal = ix.NextCardKnown != 0 || ix.HoleCardSet != 0 || twoCard;
    for (int32_t attempt = 0; attempt < attempts; ++attempt) {
        clearHand(ix);
        if constexpr (Legacy) {
            k = wrapPosition(k + (attempt == 0 ? 0 : 1));
            next = k;
        }
        int32_t p1 = 0, p2 = 0;
        const int32_t c1 = draw(p1);
        int32_t c2 = draw(p2);
        if constexpr (!Legacy)
            while (p2 == p1) c2 = draw(p2);
        ix.Hand[0] = c1;
        ix.Hand[1] = c2;
        int32_t t = c1 + c2;
        const int32_t sb = strategyBucket(g, u, c1, c2);
        double w = unitWeight;
        // 2. Two-card totals above 17 are never hit.
        if (!Legacy && t > 17 && !anyTotal) continue;
        // 3. Surrendered hands (a pair of eights that the total-10 cell does
        //    not surrender is played on, except against two known cards).
        if (t > ix.SurrenderAbove && sb >= tableCell(surrender, cell(t))) {
            const bool eightsPlayed = !twoCard && c1 == 8 && c2 == 8 && sb < tableCell(surrender, cell(10));
            if (!eightsPlayed) continue;
        }
        // 4. Doubled hands.
        const bool softPair = c1 == 1 || c2 == 1;
        if (softPair ? sb >= tableCell(g.run.SoftDoubleCells, cell(t))
                     : sb >= tableCell(g.run.HardDoubleCells, cell(t)))
            continue;
        // 5. Split pairs: the hand is one of the split hands.
        int32_t first = c1, second = c2;
        if (c1 == c2 && ix.SplitLimit != 0 && splitsAt(sb, tableCell(g.run.SplitCells, cell(c1)))) {
            if (Legacy && c1 == 1) continue;
            int32_t p3 = 0;
            int32_t c3 = draw(p3);
            if (c3 == c1) c3 = draw(p3);
            ix.Hand[2] = c3;
            ix.HandLast = 2;
            ix.HandSplit = -1;
            second = c3;
            t = c1 + c3;
            if (!Legacy && t > 17 && !anyTotal) continue;
            w = 2 * unitWeight;
        }
        ix.HandFirstTens = (first == 10 && second == 10) ? -1 : 0;
        // 6. A soft hand is played by the soft-stand cells while it is soft.
        bool rejected = false;
        if (first == 1 || second == 1) {
            while (t <= 11) {
                if (sb >= tableCell(g.run.SoftStandCells, cell(t)) || ix.HandLast >= kLastHandSlot) {
                    rejected = true;
                    break;
                }
                int32_t p = 0;
                const int32_t c = draw(p);
                ix.Hand[++ix.HandLast] = c;
                t += c;
            }
        }
        if (rejected) continue;
        // 7. Hard hits up to the target.
        while (t < target && ix.HandLast < kLastHandSlot) {
            int32_t p = 0;
            const int32_t c = draw(p);
            ix.Hand[++ix.HandLast] = c;
            t += c;
        }
        if (t != target) continue;
        ix.HandTotal = t;
        return w;
    }
    clearHand(ix);
    return 0;
}

// The hand the custom rules judge: a composition cell's given cards, whose
// suits the run sets; or a drawn hand, whose cards after the first take
// their suits at random as hits do. A split hand keeps the other hand's
// first card in its own slot.
void recordCustomHand(IndexState& ix, const int32_t* cards, int32_t n, bool given) {
    ix.CustomCardCount = 0;
    for (int32_t i = 0; i < n; ++i)
        if (cards[i] >= 1 && cards[i] <= 10 && ix.CustomCardCount < kCustomHandCards)
            ix.CustomHand[++ix.CustomCardCount] = cards[i];
    ix.CustomGivenCards = given ? ix.CustomCardCount : 1;
    ix.CustomCardPos = ix.CustomCardCount;
    ix.CustomSplitCount = 0;
    ix.CustomSplitFirst = 0;
}
void recordDrawnHand(IndexState& ix) {
    int32_t cards[kHandSlots] = {};
    int32_t n = 0;
    for (int32_t slot = 0; slot <= ix.HandLast; ++slot) {
        if (ix.HandSplit != 0 && slot == 1) continue;
        if (ix.Hand[slot] != 0) cards[n++] = ix.Hand[slot];
    }
    recordCustomHand(ix, cards, n, false);
    if (ix.HandSplit != 0) {
        ix.CustomSplitCount = 1;
        ix.CustomSplitFirst = ix.Hand[1];
    }
}

}  // namespace

double drawHardHand(ZbG& g, int32_t u, int32_t target, int32_t attempts) {
    return drawHand<false>(g, DealerCards{u, 0}, target, attempts);
}
double drawLegacyHand(ZbG& g, int32_t u, int32_t target, int32_t attempts) {
    return drawHand<true>(g, DealerCards{u, 0}, target, attempts);
}
double drawHardHand(ZbG& g, const DealerCards& dealer, int32_t target, int32_t attempts) {
    return drawHand<false>(g, dealer, target, attempts);
}
double drawLegacyHand(ZbG& g, const DealerCards& dealer, int32_t target, int32_t attempts) {
    return drawHand<true>(g, dealer, target, attempts);
}

double drawSoftHand(ZbG& g, int32_t u, int32_t target, int32_t attempts) {
    (void)u;
    auto& ix = g.index;
    int32_t k = static_cast<int32_t>(roundHalfEven(g.rnd() * 10000.0 + 1.0));
    for (int32_t attempt = 0; attempt < attempts; ++attempt, k = wrapPosition(k + 1)) {
        clearHand(ix);
        const int32_t c1 = ix.Shoe[randomPosition(g, k)];
        const int32_t c2 = ix.Shoe[randomPosition(g, k + 1)];
        ix.Hand[0] = c1;
        ix.Hand[1] = c2;
        int32_t t = c1 + c2;
        if (c1 == 1 || c2 == 1) {
            if (t + 10 != target) continue;
            ix.HandTotal = target;
            return 1.0;
        }
        if (t > target - 11) continue;
        bool ace = false;
        int32_t next = k + 2;
        while (ix.HandLast < 6) {
            const int32_t c = ix.Shoe[randomPosition(g, next++)];
            ix.Hand[++ix.HandLast] = c;
            t += c;
            ace = ace || c == 1;
            if (t > target - 10) break;
            if (ace && t + 10 == target) {
                ix.HandTotal = target;
                return 1.0;
            }
        }
    }
    clearHand(ix);
    return 0;
}

// ---------------------------------------------------------------------------
// The searches.

namespace {

// Hard and soft cells; the legacy search plays hard cells with results of
// plus or minus 10 per hand.
enum class CellKind { Hard, Soft, Legacy };

// What a search settles per position, by kind.
struct Settle {
    CellKind kind;
    int32_t up;
    int32_t hole;            // the dealer's known hole card; 0: the card at each position
    int32_t player;          // the total standing keeps
    int32_t base;            // first cell of the plane the search reads
    // The strategy's cell of each player total 0..21 against the dealer's
    // cards of the variant.
    int32_t cells[32];
    double win, lossWeight;
    int32_t bustTotal, push22, push22Unless21, bustWins, tiesLose;
    DealerRules dealer;
    const int16_t* hardStand;
    const int16_t* softStand;
    // Custom rules: judged on the hit line; the Player-21 rule (shoes of
    // 48-card decks) instead when it is live.
    bool custom;
    bool player21;
    int32_t unitAmount;
    // The next card known (its rank from the ranks ticked, in turn).
    bool nextCardKnown;
    bool nextCardSet;
    // The player sits last: standing, he leaves the known card to the dealer.
    bool nextCardToDealer;
    bool noHoleCard;
};

// The results of standing and of hitting of one variant, by the totals
// that decide them, filled before its shoes are walked: a position then
// looks its results up instead of settling them by comparisons.
inline constexpr int32_t kOutcomeTotals = 32;
struct Outcomes {
    // Standing on the variant's total against the dealer's total.
    double stand[kOutcomeTotals];
    // Hitting to a total (rows), kept negated, against the dealer's total.
    double hit[kOutcomeTotals][kOutcomeTotals];
    // The player's hitting by the stand cells: at total t (a soft hand's
    // aces counted one) he stands from bucket stopFrom[t] on (always above
    // 21), and his hand then counts `counted[t]`.
    int32_t stopFrom[kOutcomeTotals];
    int32_t counted[kOutcomeTotals];
};

// Standing on total P against the dealer's total ds.
template <CellKind Kind>
double standResult(const Settle& s, int32_t P, int32_t ds, bool firstTens) {
    double stand = 0;
    if constexpr (Kind == CellKind::Legacy) {
        if (ds > s.bustTotal) stand = s.win;
        else if (P < ds || (P == ds && s.tiesLose != 0)) stand = -s.win;
        else if (ds < P) stand = s.win;
    } else {
        if (ds > s.bustTotal) {
            if (ds != s.push22) stand += s.win;
            if (ds == s.push22Unless21 && !(Kind == CellKind::Hard && firstTens) && P != 21) stand -= s.win;
        } else if (P < ds || (P == ds && s.tiesLose != 0)) {
            stand -= s.lossWeight;
        } else if (ds < P) {
            stand += s.win;
        }
    }
    return stand;
}

// Hitting to `total` against the dealer's total d, kept negated.
template <CellKind Kind>
double hitResult(const Settle& s, int32_t total, int32_t d, int32_t u, bool firstTens) {
    double hit = 0;
    if constexpr (Kind == CellKind::Legacy) {
        if (total <= 21 && (d > s.bustTotal || d < total)) hit = -s.win;
        else if (total == d && total <= 21 && s.tiesLose == 0) hit = 0;  // a bust loses, whatever the dealer's total
        else hit = s.win;
    } else {
        if (total > 21) {
            const bool upHigh = u >= 7 || u == 1;
            if (d >= s.bustWins && upHigh) hit -= s.win;
            else hit += s.lossWeight;
        } else if (d > s.bustTotal) {
            if (d != s.push22) hit -= s.win;
            if (d == s.push22Unless21 && !(Kind == CellKind::Hard && firstTens) && total != 21) hit += s.win;
        } else if (total > d) {
            hit -= s.win;
        } else if (total < d || s.tiesLose != 0) {
            hit += s.lossWeight;
        }
    }
    return hit;
}

// The variant's results; the hand (its first two tens) is drawn already.
template <CellKind Kind>
void fillOutcomes(Outcomes& o, const Settle& s, const IndexState& ix) {
    const bool firstTens = ix.HandFirstTens != 0;
    for (int32_t d = 0; d < kOutcomeTotals; ++d) o.stand[d] = standResult<Kind>(s, s.player, d, firstTens);
    for (int32_t t = 0; t < kOutcomeTotals; ++t)
        for (int32_t d = 0; d < kOutcomeTotals; ++d) o.hit[t][d] = hitResult<Kind>(s, t, d, s.up, firstTens);
    for (int32_t t = 0; t < kOutcomeTotals; ++t) {
        const bool softTotal = Kind == CellKind::Soft && t < 12;
        o.stopFrom[t] = t > 21      ? std::numeric_limits<int32_t>::min()
                        : softTotal ? tableCell(s.softStand, s.cells[t])
                                    : tableCell(s.hardStand, s.cells[t]);
        o.counted[t] = softTotal ? t + 10 : t;
    }
}

// The total after card c at total t (a hard hand counts its first ace 11
// while that keeps it at 21 or below; a soft hand's further aces count one).
template <CellKind Kind>
inline int32_t addCard(int32_t t, int32_t c) {
    if constexpr (Kind == CellKind::Soft) return t + c;
    return t + ((c == 1 && t < 11) ? 11 : c);
}

// The player's hitting from position pos by the variant's stop table against
// bucket b, starting from total t (a soft hand's aces counted one): the total
// his hand counts when he stops, or 0 when his draws would pass the last
// card. `card` is the last card he drew.
template <CellKind Kind>
inline int32_t playerHitsByTable(const int16_t* shoe, int32_t pos, int32_t last, int32_t t, int32_t b,
                                 const Outcomes& o, int32_t& card) {
    for (;;) {
        if (pos > last) return 0;
        const int32_t c = shoe[pos++];
        card = c;
        t = addCard<Kind>(t, c);
        assert(t >= 0 && t < kOutcomeTotals);
        if (b >= o.stopFrom[t]) return o.counted[t];
    }
}

// One position: the hole card at p. Adds to the variant's sums of bucket b;
// false when the position is not counted (a dealer natural, or draws that
// would pass the last card). `Plain`: no custom rules and no known next
// card, the search's usual case.
template <CellKind Kind, bool Plain>
inline bool evaluatePosition(ZbG& g, const Settle& s, const Outcomes& o, int32_t p, int32_t b) {
    IndexState& ix = g.index;
    const int16_t* shoe = ix.Shoe;
    const int32_t last = ix.ShoeEnd;
    const int32_t h = s.hole != 0 ? s.hole : shoe[p];
    const int32_t u = s.up;
    if constexpr (Plain) {
        // A dealer natural: nothing to decide.
        if (u + h == 11 && (u == 1 || h == 1)) return false;
        int32_t pos = p + 1;
        const int32_t d = playDealer(shoe, pos, last, u, h, s.dealer);
        if (d == 0) return false;
        int32_t card = ix.LastPlayerCard;
        const int32_t total =
            playerHitsByTable<Kind>(shoe, pos, last, Kind == CellKind::Soft ? s.player - 10 : s.player, b, o, card);
        ix.LastPlayerCard = card;
        if (total == 0) return false;
        ix.VarStand[b] += o.stand[d];
        ix.VarHit[b] += o.hit[total][d];
        ix.VarSeen[b] += 1;
        return true;
    }
    // 1. The rank of the known next card, from the ranks ticked in turn.
    if (s.nextCardSet) ix.KnownNextCard = g.GetNextCard();
    // 2. A dealer natural: nothing to decide.
    if (u + h == 11 && (u == 1 || h == 1)) return false;
    // 3. The dealer's hand, drawn first.
    int32_t pos = p + 1;
    const int32_t d = playDealer(shoe, pos, last, u, h, s.dealer);
    if (d == 0) return false;
    // 4. The player sits last: when he stands the known card is the dealer's
    //    next card (his hole card in the game without one), and the dealer
    //    he stands against draws it first.
    int32_t ds = d;
    if (s.nextCardToDealer) {
        int32_t next = pos;
        ds = s.noHoleCard ? playDealer(shoe, next, last, u, ix.KnownNextCard, s.dealer)
                          : playDealerKnownFirst(shoe, next, last, u, h, ix.KnownNextCard, s.dealer);
        if (ds == 0) return false;
    }

    // 5. Standing.
    double stand = o.stand[ds];

    // 6. Hitting, by the stand cells; with custom rules each card joins the
    //    hand they judge.
    int32_t t = Kind == CellKind::Soft ? s.player - 10 : s.player;
    int32_t total = 0;
    if (s.custom) ix.CustomCardPos = ix.CustomCardCount;
    // The next card known: it is the first card the player draws.
    bool known = s.nextCardKnown;
    for (;;) {
        int32_t c = 0;
        if (known) {
            c = ix.KnownNextCard;
            known = false;
        } else {
            if (pos > last) return false;
            c = shoe[pos++];
        }
        ix.LastPlayerCard = c;
        if (s.custom && ix.CustomCardPos < kCustomHandCards) ix.CustomHand[++ix.CustomCardPos] = c;
        if constexpr (Kind != CellKind::Soft) {
            t += (c == 1 && t < 11) ? 11 : c;
            if (t > 21 || b >= tableCell(s.hardStand, s.cells[t])) {
                total = t;
                break;
            }
        } else {
            t += c;
            if (t < 12) {
                if (b >= tableCell(s.softStand, s.cells[t])) {
                    total = t + 10;
                    break;
                }
            } else if (t > 21 || b >= tableCell(s.hardStand, s.cells[t])) {
                total = t;
                break;
            }
        }
    }
    // 7. The hit result, kept negated.
    double hit = o.hit[total][d];
    // 8. Custom rules: the Player-21 rule where it is live, else (not in the
    //    soft search) what the rules pay on the hand, credited.
    if (s.custom) {
        if (s.player21) {
            if (total == 21 && d == 21) hit = -s.win;
        } else if (Kind != CellKind::Soft) {
            const int32_t won = static_cast<int32_t>(-hit);
            hit -= customOutcome(g, total, won, u, s.unitAmount);
        }
    }
    // 9. The evaluation counts.
    ix.VarStand[b] += stand;
    ix.VarHit[b] += hit;
    ix.VarSeen[b] += 1;
    return true;
}

// Walks one shuffled shoe behind a hand of length L, starting at running
// count r0 (+70 scale). False when an abort was found after a custom-rule
// evaluation.
template <CellKind Kind, bool Plain>
bool walkShoe(ZbG& g, const Settle& s, const Outcomes& o, int32_t handLength, int32_t r0) {
    auto& ix = g.index;
    const int32_t lastPosition = std::min(ix.PlayDepth + handLength - 3, ix.ShoeEnd);
    const int32_t firstEvaluated = handLength + ix.MinDecisionCards;
    const bool runningCount = ix.IndexByRunningCount != 0;
    const int32_t windowHigh = Kind == CellKind::Soft ? 100 : 110;
    OpenPositions open;
    if (runningCount)
        gatherOpenPositions(
            ix, handLength + 1, firstEvaluated, lastPosition, r0,
            [windowHigh](int32_t, int32_t r) { return r >= 30 && r <= windowHigh ? r - 30 : -1; }, open);
    else
        gatherOpenPositions(
            ix, handLength + 1, firstEvaluated, lastPosition, r0,
            [&g, offset = ix.DepthOffset](int32_t p, int32_t r) { return trueCountBucket(g, p + offset, r); }, open);
    for (int32_t i = 0; i < open.count; ++i) {
        const bool counted = evaluatePosition<Kind, Plain>(g, s, o, open.position[i], open.bucket[i]);
        if (!Plain && counted && s.custom && g.props.Abort != 0) return false;
    }
    return true;
}

// A search of either kind: the frame's passes, variants and shoes.
template <CellKind Kind>
void runSearch(ZbG& g) {
    auto& ix = g.index;
    auto& props = g.props;
    if (ix.RunReady == 0) {
        g.showMessage("No run is set up: the index search did not start.");
        return;
    }
    if (nextCardRankRefused(g)) return;
    const bool hard = Kind == CellKind::Hard;
    const bool legacy = Kind == CellKind::Legacy;
    const bool hardCells = Kind != CellKind::Soft;
    if (hard) ix.WinWeight = 1000;
    // The dealer's cards: an up card, or with his two cards known his
    // two-card hand; with his hole card known its rank from those ticked.
    const bool twoCard = ix.DealerTwoCard != 0;
    const bool holeSet = ix.HoleCardSet != 0;
    const int32_t cellDealer = props.iDealer;
    if (twoCard ? !isTwoCardDealerHand(cellDealer) : (cellDealer < 1 || cellDealer > 10)) {
        g.showMessage((twoCard ? "Dealer hand " : "Up card ") + std::to_string(cellDealer) +
                      (twoCard ? " is not a two-card hand of the dealer" : " is not a card") +
                      ": the index search did not start.");
        return;
    }
    if (holeSet && nextHoleRank(ix.HoleCardFlags, 0) == 0) {
        g.showMessage(kNoHoleRankTicked);
        return;
    }
    DealerCards dealer{twoCard ? twoCardDealer(cellDealer, 0).up : cellDealer, 0};
    int32_t holeRank = 0;

    // The key-card mode runs twice: the shoe rich in the key card, then as set up.
    const bool keyCard = hard && ix.KeyCardMode != 0;
    const int32_t outerPasses = keyCard ? 2 : 1;
    if (keyCard) {
        ix.IndexByRunningCount = -1;
        props.IRCAdjust = 0;
    }
    int32_t firstResult = 0;
    const int32_t tens = ix.CardValues[10];

    for (int32_t outer = 1; outer <= outerPasses; ++outer) {
        // 1.2 The key-card composition, and its return for the second pass.
        if (keyCard) {
            const int32_t sign = outer == 1 ? 1 : -1;
            for (int32_t r = 1; r <= 9; ++r)
                if (r != ix.KeyCardRank) ix.ShoeComposition[r] -= sign;
            if (ix.KeyCardRank != 10) ix.ShoeComposition[10] -= 4 * sign;
            ix.ShoeComposition[ix.KeyCardRank] += 12 * sign;
        }
        ix.LastPlayerCard = 0;
        // 1.3 Depth and the search's progress.
        emptyReports(ix);
        emptyWorkData(ix);
        ix.CountOffset = 0;
        ix.PlayDepth = std::max(std::min(ix.ShoeCards - ix.CardsBehindCut + 3, ix.ShoeCards - 12), 4);
        PassState state;

        // 2. Run length.
        int32_t target = props.iPlayer;
        const bool compositionCell = props.CDOn != 0;
        if (compositionCell) {
            target = props.CD1 + props.CD2 + props.CD3 + props.CD4 + props.CD5 + (hardCells ? 0 : 10);
        }
        RunLengthModes modes;
        modes.tensValue = tens;
        modes.nextCardKnown = ix.NextCardKnown != 0;
        modes.dealerTwoCard = twoCard;
        modes.holeCardSet = holeSet;
        const RunLength length = hard     ? hardHitStandRunLength(ix.RunLengthOption, modes, target, cellDealer)
                                 : legacy ? legacyHitStandRunLength(ix.RunLengthOption, modes)
                                          : softHitStandRunLength(ix.RunLengthOption, modes);
        ix.MaxPasses = length.passes;
        ix.RunFactor = length.factor;
        const int32_t variants = compositionCell ? 1 : (hard ? ix.MaxPasses * 12 : 300);
        const double positionsPerPass = Kind == CellKind::Soft ? 23310000.0 : 18130000.0;
        const int32_t depth = std::max(ix.PlayDepth - ix.MinDecisionCards, 1);
        const int32_t shoes = std::max<int32_t>(
            static_cast<int32_t>(roundHalfEven(ix.RunFactor * positionsPerPass / depth / variants)), 1);
        const int32_t yieldEvery = compositionCell ? 1 : (hardCells ? 51 : 101);

        PassRules rules;
        if (legacy) {
            rules.meanFloor = 0.002;
            rules.closeFromPass = 2;
            rules.softClosing = true;
            rules.settledGain = -1;
            rules.dFirst = 0.006, rules.dSecond = 0.002, rules.dLast = 0.001;
            rules.eFirst = 0.006, rules.eSecond = 0.002, rules.eLast = 0.001;
            rules.nearResets = false;
            rules.keepsChosen = false;
        } else if (!hard) {
            rules.meanFloor = 0.002;
            rules.closeFromPass = dealer.up == 1 ? 17 : 3;
            rules.softClosing = true;
            rules.stopAt78FromPass = 11;
            rules.stopBy015FromPass = 23;
            rules.dFirst = 0.006, rules.dSecond = 0.002, rules.dLast = 0.001;
            rules.dFirstPass = 26, rules.dSecondPass = 28;
            rules.eFirst = 0.006, rules.eSecond = 0.002, rules.eLast = 0.001;
            rules.eFirstPass = 26, rules.eSecondPass = 28;
            rules.softNearResets = true;
            rules.steadyStop = 4;
            rules.longSteadyStop = 3;
        } else {
            rules.speedFiveResets = ix.RunLengthOption == 5;
        }

        Settle s{};
        s.kind = Kind;
        s.up = dealer.up;
        s.player = target;
        s.base = ix.NextCardKnown != 0 ? kSubStrategyCells : 0;
        s.nextCardKnown = ix.NextCardKnown != 0;
        s.nextCardSet = ix.NextCardSet != 0;
        s.nextCardToDealer = ix.NextCardKnown != 0 && ix.NextCardToDealer != 0;
        s.noHoleCard = ix.NoHoleCard != 0;
        s.win = hard ? ix.WinWeight : legacy ? 10.0 : 1000.0;
        s.lossWeight = ix.LossWeight;
        s.bustTotal = ix.BustTotal;
        s.push22 = ix.PushTotal22;
        s.push22Unless21 = ix.Push22Unless21;
        s.bustWins = ix.BustWinsTotal;
        s.tiesLose = ix.TiesLose;
        s.dealer = DealerRules{ix.SoftHitLimit, ix.DealerStandTotal};
        s.hardStand = g.run.HardStandCells;
        s.softStand = g.run.SoftStandCells;
        s.custom = ix.CustomRulesOn != 0;
        s.player21 = ix.Player21Wins != 0 && ix.ShoeCards == props.Decks * 48;
        s.unitAmount = legacy ? kTenthsPerUnit : kThousandthsPerUnit;
        const bool plain = !s.custom && !s.nextCardKnown && !s.nextCardSet && !s.nextCardToDealer;
        Outcomes outcomes;

        int32_t result = kBucketZero;
        bool stopped = false;
        for (int32_t m = 1; m <= ix.MaxPasses && !stopped; ++m) {
            // 3.1 Fresh random positions for the pass; the sums so far are
            //     kept for an abort within it.
            g.InitRNG();
            keepPassSums(ix);
            int32_t untilYield = yieldEvery;
            for (int32_t v = 0; v < variants; ++v) {
                // 4.1, 4.2 The dealer's cards of the variant.
                dealVariant(dealer, twoCard, holeSet, cellDealer, v, ix.HoleCardFlags, holeRank);
                s.up = dealer.up;
                s.hole = dealer.hole;
                setTotalCells(s.cells, s.up, s.hole, twoCard, s.base);
                const int32_t u = dealer.up;
                // 4.4, 4.5 The variant's hand.
                layOutFullShoe(ix);
                double w = 0;
                if (compositionCell) {
                    clearHand(ix);
                    const int32_t cards[5] = {props.CD1, props.CD2, props.CD3, props.CD4, props.CD5};
                    for (int32_t i = 0; i < 5; ++i) ix.Hand[i] = std::clamp(cards[i], 0, 10);
                    ix.HandLast = 1;
                    for (int32_t i = 2; i < 5; ++i)
                        if (cards[i] != 0) ix.HandLast = i;
                    ix.HandTotal = target;
                    ix.HandFirstTens = (props.CD1 == 10 && props.CD2 == 10) ? -1 : 0;
                    w = hard ? 0.02 : 1.0;
                    if (s.custom) recordCustomHand(ix, cards, 5, true);
                } else {
                    // A soft total counts an ace as 11 and is at most 21.
                    const bool possible = hardCells || (target >= 12 && target <= 21);
                    w = !possible ? 0
                        : hard    ? drawHardHand(g, dealer, target, kHandAttempts)
                        : legacy  ? drawLegacyHand(g, dealer, target, kHandAttempts)
                                  : drawSoftHand(g, u, target, kHandAttempts);
                    if (w == 0) {
                        // No hand reaches the cell: the search ends without a result.
                        props.Loops = 0;
                        const std::string against =
                            twoCard ? "the dealer's two-card hand " + std::to_string(cellDealer)
                                    : (u == 1 ? std::string("an ace") : std::to_string(u));
                        g.showMessage(std::string("No hand reaches the ") + (hardCells ? "hard" : "soft") + " " +
                                      std::to_string(target) + " against " + against + " cell: its index was not searched.");
                        return;
                    }
                }
                if (s.custom && !compositionCell) recordDrawnHand(ix);
                // 4.6 The shoe behind the hand.
                if (!takeHandFromShoe(ix, u, dealer.hole)) continue;
                const int32_t handLength = ix.HandLast + 2;
                // The shoe ends one card earlier for a known hole card, which
                // is not in it; with the next card known, the hard searches'
                // shoe also lacks one card of the rank the player drew last.
                ix.ShoeEnd = ix.ShoeCards - (dealer.hole != 0 ? 1 : 0);
                const int32_t lastDrawn = ix.LastPlayerCard;
                if (hardCells && ix.NextCardKnown != 0 && lastDrawn >= 1 && lastDrawn <= 10 &&
                    ix.Composition[lastDrawn] > 0) {
                    --ix.Composition[lastDrawn];
                    --ix.ShoeEnd;
                }
                layOutShoe(ix, ix.Composition, handLength + 1);
                int32_t r0 = ix.CardValues[u] + ix.StartCount + 70;
                for (int32_t i = 0; i <= ix.HandLast; ++i)
                    if (ix.Hand[i] != 0) r0 += ix.CardValues[ix.Hand[i]];
                if (ix.PlayDepth < handLength + 1) ix.PlayDepth = handLength + 1;
                // 5. The shoes.
                fillOutcomes<Kind>(outcomes, s, ix);
                for (int32_t n = 0; n < shoes; ++n) {
                    shuffleBehindHand(g, handLength, ix.ShoeEnd);
                    if (!(plain ? walkShoe<Kind, true>(g, s, outcomes, handLength, r0)
                                : walkShoe<Kind, false>(g, s, outcomes, handLength, r0))) {
                        restorePassSums(ix);
                        for (int32_t b = 0; b < kBuckets; ++b) ix.VarStand[b] = ix.VarHit[b] = ix.VarSeen[b] = 0;
                        return;
                    }
                }
                // 7. The variant into the sums.
                for (int32_t b = kFirstBucket; b <= kLastBucket; ++b) {
                    if (hard) {
                        ix.StandSum[b] += w * ix.VarStand[b];
                        ix.HitSum[b] -= w * ix.VarHit[b];
                        ix.WeightSum[b] += 200.0 * w * ix.VarSeen[b];
                    } else if (legacy) {
                        ix.StandSum[b] += 0.2 * w * ix.VarStand[b];
                        ix.HitSum[b] -= 0.2 * w * ix.VarHit[b];
                        ix.WeightSum[b] += 4.0 * w * ix.VarSeen[b];
                    } else {
                        ix.StandSum[b] += 0.002 * ix.VarStand[b];
                        ix.HitSum[b] -= 0.002 * ix.VarHit[b];
                        ix.WeightSum[b] += 4.0 * ix.VarSeen[b];
                    }
                    ix.EvalCount[b] += ix.VarSeen[b];
                    ix.VarStand[b] = ix.VarHit[b] = ix.VarSeen[b] = 0;
                }
                // 3.3 Yield, and end at once on an abort.
                if (--untilYield == 0) {
                    untilYield = yieldEvery;
                    g.yieldToHost();
                    if (props.Abort != 0) {
                        restorePassSums(ix);
                        return;
                    }
                }
            }
            // 8. The end of the pass.
            stopped = endOfPass(g, rules, m, state, result);
        }
        if (!stopped) props.Loops = ix.MaxPasses + 1;

        // 9. Finish.
        int32_t R = thinEndResult(ix, result);
        const bool tensZero = tens == 0;
        const int32_t cellTotal = hardCells ? target : target - 10;
        int16_t* table = hardCells ? g.run.HardStandCells : g.run.SoftStandCells;
        // The cell of the dealer's cards of the last variant.
        const int32_t cell = twoCard ? twoCardCellOf(dealer.up, dealer.hole, cellTotal) : s.base + cellOf(dealer.up, cellTotal);
        if (legacy) {
            props.iIndex = R - kBucketZero;
            if (ix.KeyCardMode != 0) {
                if (R == kFirstBucket || R == kLastBucket) {
                    props.iIndex = R;
                    return;
                }
                const int32_t k = static_cast<int32_t>(std::floor((R - tableCell(table, cell)) / 2.0));
                props.iIndex = (k < -100 || k > 100) ? 0 : k;
                table[cell] = static_cast<int16_t>(R);
                return;
            }
            int32_t value = R;
            if (ix.IndexByRunningCount != 0) value += 30 - props.IRCAdjust;
            if (tensZero) value = props.AdVan > 0 ? -9999 : 9999;
            if (cell >= 1 && cell < kIndexTableSize) table[cell] = static_cast<int16_t>(value);
        } else if (hard) {
            props.iIndex = R - kBucketZero;
            if (keyCard) {
                if (outer == 1) {
                    firstResult = R;
                    continue;
                }
                props.iIndex = static_cast<int32_t>(roundHalfEven((firstResult - R) / 12.0));
                return;
            }
            int32_t value = R;
            if (ix.IndexByRunningCount != 0) value += 30 - props.IRCAdjust;
            if (tensZero) value = props.AdVan > 0 ? -9999 : 9999;
            if (cell >= 1 && cell < kIndexTableSize) table[cell] = static_cast<int16_t>(value);
        } else {
            if (tensZero) R = props.AdVan > 0 ? -9999 : 9999;
            props.iIndex = R - kBucketZero;
            if (ix.IndexByRunningCount != 0 && !tensZero) R += 30 - props.IRCAdjust;
            if (ix.KeyCardMode != 0) {
                if (R == kFirstBucket || R == kLastBucket) {
                    props.iIndex = R;
                } else {
                    const int32_t k = static_cast<int32_t>(
                        std::floor((props.iIndex - tableCell(table, cell) + 40) / 2.0));
                    props.iIndex = (k < -100 || k > 100) ? 0 : k;
                }
                return;
            }
            if (cell >= 1 && cell < kIndexTableSize) table[cell] = static_cast<int16_t>(R);
        }
    }
}

}  // namespace

void hardHitStand(ZbG& g) { runSearch<CellKind::Hard>(g); }
void softHitStand(ZbG& g) { runSearch<CellKind::Soft>(g); }
void legacyHitStand(ZbG& g) { runSearch<CellKind::Legacy>(g); }

}  // namespace index
}  // namespace ZBG_NS
}  // namespace zbg
