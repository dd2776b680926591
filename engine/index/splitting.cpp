// The pair-splitting index search: for one cell of the pair-splitting
// table (a pair against an up card) the count bucket at which splitting
// becomes better than playing the two cards as one hand; for the reversed
// cells, the count at or below which to split. At every evaluated position
// the dealer's hand is dealt first and both lines take the cards after it.
//
// With the next card known (its rank from those ticked for next-carding, in
// turn) it is the first card after the dealer's hand in both lines, no cell
// is reversed, and the result goes to the next-card copy of the table.
#include "engine/index/splitting.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <string>

#include "engine/class/rounding.h"
#include "engine/index/index_search.h"

namespace zbg {
inline namespace ZBG_NS {
namespace index {

RunLength splittingRunLength(int32_t option, const SplitRunModes& modes) {
    RunLength r;
    switch (option) {
        case 0: r = {35, 0.25}; break;
        case 1: r = {51, 1.2}; break;
        case 3: r = {6, 0.1}; break;
        default: r = {59, 11.0}; break;
    }
    if (option == 5) r = {80, 20.0};
    if (option == 10) r = {160, 40.0};
    if (modes.tensValue == 0 && !modes.holeCardSet) {
        r.passes = roundedPasses(r.passes / 4.0);
        r.factor /= 4.0;
    }
    if (modes.tensValue < -1) r.factor *= 1.4;
    if (modes.tensValue < -2) r.factor *= 1.1;
    if (modes.riskAverse) r.factor *= 1.5;
    if (modes.pair == 3 && modes.up == 2) r.factor *= 3.5;
    if (modes.nextCardKnown) r.passes = roundedPasses(r.passes / 2.0);
    r.passes = roundedPasses(r.passes * 1.5);
    r.factor *= 1.5;
    if (option == 5) {
        r.passes *= 2;
        r.factor *= 2.0;
    }
    return r;
}

bool reversedSplitCell(int32_t pair, int32_t up, bool das) {
    const bool eightToTen = up >= 8 && up <= 10;
    switch (pair) {
        case 3: return up == 7 || (up == 8 && !das);
        case 4: return up == 7 || eightToTen;
        case 5: return true;  // against 2..9, the ace, and 8, 9, 10
        case 6: return up == 7 || eightToTen;
        case 7: return up == 8;
        case 8: return up == 9 || up == 10;
        default: return false;
    }
}

namespace {

// The cards of a line: the shoe's, with the known next card in place of the
// shoe's card at `knownPos` (0: none).
struct LineCards {
    const int16_t* shoe;
    int32_t knownPos = 0;
    int32_t known = 0;
    int32_t at(int32_t q) const { return q == knownPos ? known : shoe[q]; }
};

// A hand settled into a line: a player's 21 beats the dealer's 21 under the
// Player-21 rule; otherwise as every search settles.
inline void settleHand(const SplitCell& s, int32_t total, int32_t d, bool natural, double win, double loss,
                       double pushUnit, double& net, double& pushes) {
    if (s.player21 && total == 21 && d == 21 && !natural) {
        net += win;
        return;
    }
    if (natural) settlePlayed(s.rules, total, d, natural, s.up, win, loss, pushUnit, net, pushes);
    else s.ends.settle(total, d, win, loss, pushUnit, net, pushes);
}

// The rest of a hand, drawn from `pos` on: the soft rule while the hand
// holds an ace and its total (aces as one) is 11 or less, the hard rule
// above; a busted hand stops. Returns the final total (a soft total high).
// `offset` moves the first decision's cells (to the next-card copy); a
// drawn card brings them back.
inline int32_t playOn(const SplitCell& s, const LineCards& cards, int32_t last, int32_t& pos, int32_t t, bool ace,
                      int32_t b, bool& out, int32_t offset = 0) {
    if (offset != 0) {
        // The first decision on the next-card copy's cells.
        if (t > 21) return t;
        if (ace && t <= 11) {
            if (b >= tableCell(s.softStand, s.row + t + offset)) return t + 10;
        } else if (b >= tableCell(s.hardStand, s.row + t + offset)) {
            return t;
        }
        if (pos > last) {
            out = true;
            return t;
        }
        const int32_t c = cards.at(pos++);
        t += c;
        ace = ace || c == 1;
    }
    for (;;) {
        const int32_t state = t + ((ace && t <= 11) ? SplitCell::kSoftTotals : 0);
        assert(t >= 0 && t < SplitCell::kSoftTotals);
        if (b >= s.stopFrom[state]) return s.counted[state];
        if (pos > last) {
            out = true;
            return t;
        }
        const int32_t c = cards.at(pos++);
        t += c;
        ace = ace || c == 1;
    }
}

// 8. One split hand (pair, c) with win W and loss L, its further cards
//    from `pos` on; settled into the split line.
inline void playSplitHand(const SplitCell& s, const LineCards& cards, int32_t last, int32_t& pos, int32_t c,
                          double win, double loss, int32_t b, int32_t d, bool natural, SplitLines& lines, bool& out) {
    const int32_t pair = s.pair;
    int32_t t = pair + c;
    bool ace = pair == 1 || c == 1;
    int32_t total = 0;
    bool settled = false;
    // The double tests (doubling after a split, split aces only when they
    // may be hit).
    if (s.das && (pair != 1 || s.hitSplitAces)) {
        bool soft = ace;
        for (;;) {
            const bool doubles = soft ? b >= tableCell(s.softDouble, s.row + t) : b >= tableCell(s.hardDouble, s.row + t);
            if (doubles) {
                if (pos > last) {
                    out = true;
                    return;
                }
                const int32_t x = cards.at(pos++);
                t += x;
                if (soft ? (t < 12 || s.softDoubleAsEleven) : (x == 1 && t < 12)) t += 10;
                win *= 2;
                loss *= 2;
                total = t;
                settled = true;
                break;
            }
            if (soft || !(s.maxDoubleCards > 2 && t < 10)) break;
            if (pos > last) {
                out = true;
                return;
            }
            const int32_t x = cards.at(pos++);
            t += x;
            ace = ace || x == 1;
            soft = x == 1 && t < 12;
        }
    }
    if (!settled) {
        if (pair == 1 && !s.hitSplitAces) total = t + 10 <= 21 ? t + 10 : t;  // one card; ace-ten is 21
        else total = playOn(s, cards, last, pos, t, ace, b, out);
    }
    if (out) return;
    settleHand(s, total, d, natural, win, loss, 1000, lines.splitNet, lines.splitPush);
    lines.splitStake += win;
}

}  // namespace

SplitLines playSplitPosition(const SplitCell& s, const int16_t* shoe, int32_t last, int32_t p, int32_t b,
                             int32_t known) {
    SplitLines lines;
    const int32_t u = s.up;
    const int32_t h = s.hole != 0 ? s.hole : shoe[p];
    int32_t pos = p + 1;
    bool out = false;
    const bool nextKnown = s.nextCardKnown;

    // 7. The dealer's hand, dealt first; a natural ends the position where
    //    he peeks, and is settled without a hole card.
    const bool natural = u + h == 11 && (u == 1 || h == 1);
    int32_t d = 21;
    if (natural) {
        if (!s.noHoleCard) return lines;
    } else {
        d = playDealer(shoe, pos, last, u, h, s.dealer);
        if (d == 0) return lines;
    }
    const int32_t firstPlayerCard = pos;

    // 8. The split line: the first split hand's second card is the known
    //    one when the next card is known (its place in the shoe passed
    //    over), and a resplit then needs the pair's plain cell too.
    const LineCards shoeCards{shoe};
    if (pos + 1 > last) return lines;
    int32_t c1 = nextKnown ? known : shoe[pos];
    ++pos;
    const bool resplit = s.resplit && (!nextKnown || b >= tableCell(s.split, s.row + s.pair));
    if (c1 == s.pair && resplit) {
        // Resplit: the hand with the next card, then one hand standing for
        // the two of the resplit.
        c1 = shoe[pos++];
        playSplitHand(s, shoeCards, last, pos, c1, 1000, s.loss, b, d, natural, lines, out);
        if (out || pos > last) return {};
        const int32_t c = shoe[pos++];
        playSplitHand(s, shoeCards, last, pos, c, 2000, s.doubleLoss, b, d, natural, lines, out);
    } else {
        const int32_t c2 = shoe[pos++];
        if (c2 == s.pair && resplit) {
            playSplitHand(s, shoeCards, last, pos, c1, 1000, s.loss, b, d, natural, lines, out);
            if (out || pos > last) return {};
            const int32_t c = shoe[pos++];
            playSplitHand(s, shoeCards, last, pos, c, 2000, s.doubleLoss, b, d, natural, lines, out);
        } else if (!nextKnown) {
            // One hand at a double stake stands for both.
            playSplitHand(s, shoeCards, last, pos, c1, 2000, 2 * s.loss, b, d, natural, lines, out);
        } else {
            // Both hands at single stakes, the second's cards after the first's.
            playSplitHand(s, shoeCards, last, pos, c1, 1000, s.loss, b, d, natural, lines, out);
            if (out) return {};
            playSplitHand(s, shoeCards, last, pos, c2, 1000, s.loss, b, d, natural, lines, out);
        }
    }
    if (out) return {};

    // 9. The one-hand line, on the cards the first split hand saw (the
    //    known card first); its first decision reads the next-card cells.
    pos = firstPlayerCard;
    const LineCards oneHandCards{shoe, nextKnown ? firstPlayerCard : 0, known};
    const int32_t offset = nextKnown ? kSubStrategyCells : 0;
    int32_t t = 2 * s.pair;
    double win = 1000, loss = s.loss;
    int32_t total = 0;
    if (s.pair != 1 && b >= tableCell(s.hardDouble, s.row + t + offset)) {
        if (pos > last) return {};
        const int32_t x = oneHandCards.at(pos++);
        total = t + ((x == 1 && t + 11 <= 21) ? 11 : x);
        win = 2000;
        loss = 2 * s.loss;
    } else {
        total = playOn(s, oneHandCards, last, pos, t, s.pair == 1, b, out, offset);
        if (out) return {};
    }
    // From the last seat a hand that stood on its two cards leaves the known
    // card to the dealer, whose hand is dealt again after it: the card is
    // his first draw (without a hole card, his second card).
    int32_t dealerTotal = d;
    if (nextKnown && s.toDealer && pos == firstPlayerCard) {
        int32_t next = firstPlayerCard;
        if (s.noHoleCard) {
            ++next;  // the known card's place is passed over
            dealerTotal = playDealer(shoe, next, last, u, known, s.dealer);
        } else {
            dealerTotal = playDealerKnownFirst(shoe, next, last, u, h, known, s.dealer);
        }
        if (dealerTotal == 0) return {};
    }
    settleHand(s, total, dealerTotal, natural, win, loss, loss, lines.oneHandNet, lines.oneHandPush);
    lines.counted = true;
    return lines;
}

void takeVariantTables(SplitCell& s) {
    s.ends.fill(s.rules, s.up);
    constexpr int32_t kSoft = SplitCell::kSoftTotals;
    for (int32_t t = 0; t < kSoft; ++t) {
        const bool standing = t < 1 || t > 21;
        s.stopFrom[t] = standing ? std::numeric_limits<int32_t>::min() : tableCell(s.hardStand, s.row + t);
        s.counted[t] = t;
        s.stopFrom[kSoft + t] = standing || t > 11 ? std::numeric_limits<int32_t>::min()
                                                   : tableCell(s.softStand, s.row + t);
        s.counted[kSoft + t] = t <= 11 ? t + 10 : t;
    }
}

SplitCell splitCellOf(const ZbG& g, int32_t pair, int32_t up, bool das) {
    const auto& ix = g.index;
    SplitCell s;
    takeHandRules(g, s);
    s.pair = pair;
    s.up = up;
    s.row = (up - 1) * kUpCardCells;
    s.das = das;
    s.resplit = ix.SplitLimit >= 2 && (pair != 1 || ix.ResplitAces != 0);
    s.hitSplitAces = ix.HitSplitAces != 0;
    s.softDoubleAsEleven = ix.SoftDoubleAsEleven != 0;
    takeVariantTables(s);
    return s;
}

namespace {

// 13. The split search's closing test.
bool closesSplit(double e, double d, bool upperClosed) {
    if ((e > 1'700'000 && d > 0.015) || d > 0.025 || (e > 2'500'000 && d > 0.008) || (e > 4'000'000 && d > 0.004))
        return true;
    return upperClosed &&
           ((e > 1'000'000 && d > 0.005) || (e > 1'500'000 && d > 0.004) || (e > 3'000'000 && d > 0.003));
}

}  // namespace

void splitting(ZbG& g) {
    auto& ix = g.index;
    auto& props = g.props;
    auto& run = g.run;
    CellDealer dealer;
    if (!openCellSearch(g, dealer)) return;
    const bool twoCard = dealer.twoCard;
    const bool holeSet = dealer.holeSet;
    const int32_t pair = props.iPlayer, u = dealer.cards.up;
    if (pair < 1 || pair > 10 || u < 1 || u > 10) {
        props.Loops = 0;
        g.showMessage("The pair-splitting cell " + std::to_string(pair) + " against " +
                      (twoCard ? "the dealer's hand " : "") + std::to_string(dealer.cell) +
                      " is not a pair against the dealer's cards: its index was not searched.");
        return;
    }
    const bool das = props.TableSet == "DAS";
    const int32_t tens = ix.CardValues[10];
    // 2. Reversed cells, where splitting wins at low counts; none with the
    //    dealer's cards or the next card known.
    const bool nextKnown = ix.NextCardKnown != 0;
    const bool reversed = tens != 0 && !twoCard && !holeSet && !nextKnown && reversedSplitCell(pair, u, das);

    startCellSearch(ix);
    for (int32_t b = 0; b < kBuckets; ++b) {
        ix.PushASum[b] = ix.PushBSum[b] = ix.StakeSum[b] = 0;
        ix.VarPushA[b] = ix.VarPushB[b] = ix.VarStake[b] = 0;
    }

    // 1. Run length.
    SplitRunModes modes;
    modes.tensValue = tens;
    modes.riskAverse = ix.RaIndexes != 0;
    modes.holeCardSet = holeSet;
    modes.pair = pair;
    modes.up = u;
    modes.nextCardKnown = nextKnown;
    const RunLength length = splittingRunLength(ix.RunLengthOption, modes);
    ix.MaxPasses = length.passes;
    ix.RunFactor = length.factor;
    const int32_t depth = std::max(ix.PlayDepth - ix.MinDecisionCards, 1);
    const int32_t shoes = std::max<int32_t>(roundedPasses(roundedPasses(ix.RunFactor * 14'245'000.0 / depth) / 5.0), 1);

    SplitCell s = splitCellOf(g, pair, u, das);

    const bool runningCount = ix.IndexByRunningCount != 0;
    const int32_t firstEvaluated = ix.MinDecisionCards + 3;
    const int32_t pivot = std::clamp(kBucketZero + ix.StartCount + ix.CountOffset, 0, kLastBucket + 2);
    const bool player21 = s.player21;
    const bool slowCell = (pair >= 4 && pair <= 7) && (u == 1 || u >= 7);
    int32_t previous = -999, steady = 0, longSteady = 0;
    bool stopped = false;
    // A reversed cell's scan that finds no bucket where splitting wins
    // leaves its choice at the top bucket, as does one where splitting wins
    // at the top bucket itself; these tell the two apart, for this pass's
    // choice and for the one kept as `previous`.
    bool neverWins = false, previousNeverWins = false;

    OpenPositions open;
    for (int32_t l = 1; l <= ix.MaxPasses && !stopped; ++l) {
        refillPositions(g, ix.ShoeCards - 3);
        // 4 .. 11. The five variants.
        for (int32_t v = 0; v < 5; ++v) {
            // 4. The dealer's cards of the variant and the row of the cells.
            dealer.deal(ix, v);
            const int32_t up = dealer.cards.up;
            s.up = up;
            s.hole = dealer.cards.hole;
            s.row = twoCard ? twoCardCellOf(up, s.hole, 0) : (up - 1) * kUpCardCells;
            takeVariantTables(s);
            const FixedCards fixed = takeFixedCards(ix, pair, pair, dealer.cards);
            if (fixed == FixedCards::HandMissing) break;
            if (fixed == FixedCards::HoleMissing) continue;
            const int32_t last = lastShoeCard(ix, dealer.cards);
            const double w = static_cast<double>(ix.Composition[pair]) * ix.Composition[pair] * ix.Composition[up];
            const int32_t r0 = ix.StartCount + 2 * ix.CardValues[pair] + ix.CardValues[up] + 70;
            layOutShoe(ix, ix.Composition, 4);
            for (int32_t n = 0; n < shoes; ++n) {
                shuffleBehindHand(g, 3, last);
                // 6. The positions.
                if (runningCount)
                    gatherOpenPositions(
                        ix, 4, firstEvaluated, ix.PlayDepth, r0,
                        [](int32_t, int32_t c) { return c >= 30 && c <= 100 ? c - 30 : -1; }, open);
                else
                    gatherOpenPositions(
                        ix, 4, firstEvaluated, ix.PlayDepth, r0,
                        [&g, offset = ix.DepthOffset](int32_t p, int32_t c) {
                            return trueCountBucket(g, p - 1 + offset, c);
                        },
                        open);
                for (int32_t i = 0; i < open.count; ++i) {
                    const int32_t p = open.position[i];
                    const int32_t b = open.bucket[i];
                    if (nextKnown) ix.KnownNextCard = g.GetNextCard();
                    const SplitLines lines = playSplitPosition(s, ix.Shoe, last, p, b, ix.KnownNextCard);
                    if (lines.counted) {
                        ix.VarStand[b] += lines.splitNet;
                        ix.VarPushA[b] += lines.splitPush;
                        ix.VarStake[b] += lines.splitStake;
                        ix.VarHit[b] += lines.oneHandNet;
                        ix.VarPushB[b] += lines.oneHandPush;
                        ix.VarSeen[b] += 1;
                    }
                }
                if (shoeWalked(g)) return;
            }
            // 11. The variant into the sums.
            for (int32_t b = kFirstBucket; b <= kLastBucket; ++b) {
                ix.StandSum[b] += 2 * w * ix.VarStand[b] / 1000;
                ix.HitSum[b] += 2 * w * ix.VarHit[b] / 1000;
                ix.WeightSum[b] += 4 * w * ix.VarSeen[b];
                ix.EvalCount[b] += ix.VarSeen[b];
                ix.PushASum[b] += 4 * w * ix.VarPushA[b] / 1000;
                ix.PushBSum[b] += 4 * w * ix.VarPushB[b] / 1000;
                ix.StakeSum[b] += 2 * w * ix.VarStake[b] / 1000;
                ix.VarStand[b] = ix.VarHit[b] = ix.VarSeen[b] = 0;
                ix.VarPushA[b] = ix.VarPushB[b] = ix.VarStake[b] = 0;
            }
            g.yieldToHost();
            if (props.Abort != 0) return;
        }

        // 12. The bucket choice.
        const double* A = ix.StandSum;
        const double* B = ix.HitSum;
        const double* N = ix.WeightSum;
        const double* E = ix.EvalCount;
        auto riskValues = [&](int32_t b, double& sa, double& sb) {
            const double x = (N[b] - ix.PushASum[b]) * (2 * ix.StakeSum[b] / N[b]) / (N[b] / 2);
            const double y = (N[b] - ix.PushBSum[b]) / N[b];
            const double risk = riskTerm(ix, b);
            sa = 2 * A[b] / N[b] - risk * (x / 2);
            sb = 2 * B[b] / N[b] - risk * (y / 2);
        };
        int32_t choice = kLastBucket, low = kLastBucket, top = -1;
        if (!reversed) {
            for (int32_t b = kLastBucket; b >= kFirstBucket; --b) {
                if (!(E[b] > 20'000 && N[b] > 0 && (ix.RaIndexes == 0 || ix.RaRiskWeight[b] != 0))) continue;
                if (top < 0) top = b;
                bool plain = ix.RaIndexes == 0;
                if (!plain) {
                    double sa = 0, sb = 0;
                    riskValues(b, sa, sb);
                    ix.Gain[b] = sa - sb;
                    if (sa <= sb) {
                        low = b;
                        continue;
                    }
                    if (A[b] < 0) {
                        plain = true;
                    } else {
                        const int32_t m = A[b + 2] / 20 > A[b + 1] ? b + 2 : b + 1;
                        if (A[pivot] >= B[pivot] || choice == m || b >= 5) choice = b;
                        low = b;
                        continue;
                    }
                }
                ix.Gain[b] = A[b] / N[b] - B[b] / N[b];
                const bool passedOver = std::fabs(B[b] / N[b]) <= 0.0004 || A[b] <= B[b] ||
                                        A[b] + A[b + 1] < B[b] + B[b + 1] ||
                                        A[b] + A[b + 1] + A[b + 2] < B[b] + B[b + 1] + B[b + 2];
                if (!passedOver) {
                    const int32_t m = A[b + 2] / 20 >= A[b + 1] ? b + 2 : b + 1;
                    if (A[pivot] >= B[pivot] || choice == m || b >= (player21 ? 5 : 38)) choice = b;
                }
                low = b;
            }
            if (choice == kLastBucket) choice = low = (top >= 0 ? top : kBucketZero);
        } else {
            neverWins = true;
            for (int32_t b = kLastBucket; b >= kFirstBucket; --b) {
                if (!(E[b] > 15'000 && N[b] > 0 && (ix.RaIndexes == 0 || ix.RaRiskWeight[b] != 0))) continue;
                if (std::fabs(A[b] / N[b]) <= 0.002 && ix.CardValues[5] != 0) continue;
                bool ends = false;
                if (ix.RaIndexes != 0) {
                    double sa = 0, sb = 0;
                    riskValues(b, sa, sb);
                    ix.Gain[b] = sa - sb;
                    ends = sa > sb;
                } else {
                    ix.Gain[b] = A[b] / N[b] - B[b] / N[b];
                    ends = A[b] > B[b];
                    if (ends)
                        for (int32_t lower = b - 1; lower >= 0; --lower)
                            if (E[lower] > 300'000 && N[lower] > 0) ix.Gain[lower] = A[lower] / N[lower] - B[lower] / N[lower];
                }
                if (ends) {
                    choice = b;
                    low = b - 1;
                    neverWins = false;
                    break;
                }
                low = b;
            }
        }
        props.AdVan = static_cast<float>(ix.Gain[kBucketZero]);

        // 13. Closing and stop rules.
        const int32_t P = slowCell ? 2 * l : l;
        if (P > 6)
            for (int32_t b = kLastBucket; b >= kFirstBucket; --b)
                if (E[b] > 400'000 && b != choice && closesSplit(E[b], std::fabs(ix.Gain[b]), ix.Closed[b + 1] != 0))
                    ix.Closed[b] = -1;
        props.Loops = l;
        const int32_t n = choice;
        // 13.1 A settled neighbourhood.
        if (n > -70 && n < 70) {
            int32_t closed = 0;
            for (int32_t b = n - 2; b <= n + 2; ++b)
                if (b >= 0 && ix.Closed[b] != 0) ++closed;
            if (closed >= 4 && std::fabs(ix.Gain[n]) > 0.001) {
                if (previous < 0) {
                    previous = n;
                    previousNeverWins = neverWins;
                }
                stopped = true;
                break;
            }
        }
        // 13.2 Stability.
        if (n == previous) {
            ++steady;
            ++longSteady;
        } else {
            steady = longSteady = 1;
        }
        // 13.3 .. 13.5 Stop rules.
        if (P >= 12 && n == kLastBucket && steady >= 2) {
            previous = n;
            previousNeverWins = neverWins;
            stopped = true;
            break;
        }
        const int32_t edge = n > kBucketZero + ix.CountOffset ? kLastBucket : kFirstBucket;
        const int32_t below1 = std::max(n - 1, 0), below2 = std::max(n - 2, 0);
        if (P >= 13 && (ix.Gain[below1] > 0 || n > kBucketZero + ix.CountOffset) && n == low && n >= previous) {
            previous = edge;
            previousNeverWins = neverWins;
            stopped = true;
            break;
        }
        if (P >= 10 && N[below1] != 0 && std::fabs(A[below1] / N[below1]) > 0.15 && n == low && n >= previous &&
            ix.Gain[below1] > 0 && ix.Gain[below2] > 0) {
            previous = edge;
            previousNeverWins = neverWins;
            stopped = true;
            break;
        }
        // 13.6 .. 13.8 Resets (a test that would divide by zero is skipped).
        if (E[n] < 1'000'000) steady = 1;
        if (E[n] < 50'000'000) longSteady = 1;
        if (n >= kBucketZero + ix.CountOffset) {
            if (ix.Chosen[n] != 0 && N[n] != 0 && std::fabs(A[n] / N[n]) < 0.01) steady = 1;
        } else {
            for (int32_t b : {below1, below2})
                if (N[b] != 0 && (std::fabs(A[b] / N[b]) < 0.002 || N[b] < 1'500'000)) steady = 1;
            if (ix.Chosen[n] != 0 && N[n] != 0 && std::fabs(A[n] / N[n]) < 0.002) steady = 1;
        }
        for (double d : {ix.Gain[n], ix.Gain[below1]})
            if ((d < 0.006 && l < 22) || (d < 0.002 && l < 30) || d < 0.001) steady = 1;
        // 13.9 Stop when steady; 13.10 else on.
        if (steady >= 4 || longSteady >= 3) {
            previous = n;
            previousNeverWins = neverWins;
            stopped = true;
            break;
        }
        previous = n;
        previousNeverWins = neverWins;
        if (N[n] != 0 && l >= 3) ix.Chosen[n] = -1;
    }
    if (!stopped) props.Loops = ix.MaxPasses + 1;

    // 14. Finish.
    int32_t X = previous < 0 ? kBucketZero : previous;
    const double* E = ix.EvalCount;
    if (X < kBucketZero + ix.CountOffset) {
        const int32_t m = (X >= 2 && E[X - 2] / 20 > E[X - 1]) ? X - 2 : std::max(X - 1, 0);
        if (ix.Gain[m] == 0) X = kFirstBucket;
    } else if (X > kBucketZero + ix.CountOffset && !reversed) {
        const int32_t m = E[X + 2] / 20 > E[X + 1] ? X + 2 : X + 1;
        if (ix.Gain[m] == 0) X = kLastBucket;
    }
    // A reversed cell reads the other way: split at or below the chosen
    // bucket. Splitting that wins up to the top bucket is "always"; where it
    // never wins, or only below the range, it is "never" (an index of 38
    // either way means never split, -38 always).
    if (reversed) {
        if (X == kLastBucket) X = previousNeverWins ? kLastBucket : kFirstBucket;
        else if (X == kFirstBucket) X = kLastBucket;
        else X += 1;
    }
    props.iIndex = X - kBucketZero;
    const int32_t V = storedCellValue(g, X, !(props.AdVan < 0));
    const bool tensZero = tens == 0;
    const int32_t cell = s.row + pair;
    if (ix.KeyCardMode != 0 && !nextKnown) {
        props.iIndex = keyCardIndex(V, props.iIndex, tableCell(run.SplitCells, cell));
        return;
    }
    // A reversed index is stored as its code (value + 31500 read back); at
    // either end of the range it is the plain end, always or never.
    const bool reversedCode = reversed && !tensZero && X != kFirstBucket && X != kLastBucket;
    run.SplitCells[cell + (nextKnown ? kSubStrategyCells : 0)] = static_cast<int16_t>(reversedCode ? V - 31499 : V);
}

}  // namespace index
}  // namespace ZBG_NS
}  // namespace zbg
