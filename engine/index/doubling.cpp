// The doubling index search: for one cell of the hard or soft doubling
// table (a two-card total against an up card) the count bucket at and
// above which doubling earns more than playing the hand on by the
// strategy. At every evaluated position both lines take the same cards:
// the doubled hand one card at a double stake, the played-on hand the same
// first card (a soft hand starts again from its two cards) and then the
// strategy's own cells at the position's count.
//
// With the next card known (its rank from those ticked for next-carding,
// in turn) the doubled hand takes that card and the result goes to the
// next-card copy of the table. With the custom rule by which a player's 21
// beats the dealer's 21 in shoes of 48-card decks, a doubled or played-on
// 21 wins against his 21, and a played-on 21 of five or more cards counts
// its bonus against doubling.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/index/cell_entry.h"

namespace zbg {
inline namespace ZBG_NS {
namespace index {

RunLength doublingRunLength(int32_t option, const RunLengthModes& modes) {
    RunLength r = frameRunLength(option);
    r.passes = roundedPasses(r.passes * 1.1);
    r.factor *= 1.1;
    if (option == 5) {
        r.passes = roundedPasses(r.passes * 1.2);
        r.factor *= 1.2;
    }
    if (modes.dealerTwoCard) r.passes = roundedPasses(roundedPasses(r.passes / 3.0) * 2.0);
    if (modes.nextCardKnown) r.passes = roundedPasses(r.passes / 3.0);
    if (modes.tensValue == 0) {
        r.passes = roundedPasses(r.passes * 0.25);
        r.factor /= 4.0;
    }
    if (modes.tensValue < -1) r.factor *= 1.4;
    return r;
}

namespace {

// What one doubling search settles by.
struct DoubleCell : HandRules, VariantCards {
    int32_t total = 0;       // the two-card total, aces as one
    int32_t first = 0;       // the first player card (an ace makes the hand soft)
    bool soft = false;
    bool aceTen = false;     // the soft cell of ace-ten: the played-on side is fixed
    bool rescue = false;
    bool forfeitCells = false;
    const int16_t* forfeit = nullptr;
    SettleTable ends;  // for the variant's up card
};

// Settles a hand of total t against the dealer's total d: by the variant's
// table unless the dealer has a natural.
inline void settleDoubleCell(const DoubleCell& s, int32_t t, int32_t d, bool natural, double win, double loss,
                             double pushUnit, double& net, double& pushes) {
    if (natural) settlePlayed(s.rules, t, d, natural, s.up, win, loss, pushUnit, net, pushes);
    else s.ends.settle(t, d, win, loss, pushUnit, net, pushes);
}

// 3d. One evaluated position: the hole card at p, the position's bucket b.
//     Adds to the variant's sums; false when the position is not counted.
inline bool evaluateDouble(ZbG& g, const DoubleCell& s, int32_t p, int32_t b) {
    IndexState& ix = g.index;
    const int16_t* shoe = ix.Shoe;
    const int32_t last = s.last;
    const int32_t u = s.up;
    const int32_t h = s.hole != 0 ? s.hole : shoe[p];
    int32_t pos = p + 1;
    // 1. The rank of the known next card, from the ranks ticked in turn.
    if (s.nextCardKnown) ix.KnownNextCard = g.GetNextCard();

    // 2, 3. The dealer: a natural ends the position where he peeks.
    const bool natural = u + h == 11 && (u == 1 || h == 1);
    int32_t d = 21;
    if (natural) {
        if (ix.NoHoleCard == 0) return false;
    } else {
        d = playDealer(shoe, pos, last, u, h, s.dealer);
        if (d == 0) return false;
    }
    if (pos > last) return false;

    // 4. The doubled hand: one card, the known one when the next card is
    //    known (the shoe position moves on all the same).
    const int32_t doubledCardPos = pos;
    const int32_t x = s.nextCardKnown ? ix.KnownNextCard : shoe[pos];
    ++pos;
    int32_t doubled = s.total + x;
    if ((x == 1 || s.first == 1) && doubled < 12) doubled += 10;

    // 5, 6. The rescue gives the doubled hand up for the original stake;
    //       otherwise it is settled at a double stake.
    double dNet = 0, dPush = 0;
    bool givenUp = false;
    if (s.rescue) {
        // With the dealer's two cards known the doubled hand is given up
        // against the two-card totals (aces as one) that beat it most.
        const int32_t dealt = u + h;
        if (s.twoCard)
            givenUp = (doubled == 17 && dealt > 17) ||
                      (doubled >= 12 && doubled <= 16 &&
                       ((dealt >= 8 && dealt <= 11) || dealt > 16 || (u == 1 && (h == 1 || h == 2 || h == 6))));
        else if (s.forfeitCells)
            givenUp = b >= tableCell(s.forfeit, cellOf(u, std::max(doubled, 12)));
        else
            givenUp = (u == 1 || u >= 8) && doubled >= 12 && doubled <= 16;
    }
    if (givenUp) dNet = -1000;
    else settleDoubleCell(s, doubled, d, natural, 2000, s.doubleLoss, 1000, dNet, dPush);
    // The Player-21 rule: a doubled 21 wins against the dealer's 21.
    if (s.player21 && !givenUp && doubled == 21 && d == 21 && !natural) {
        dNet = 2000;
        dPush = 0;
    }

    // 7. The played-on hand.
    double hNet = 0, hPush = 0;
    if (s.aceTen) {
        ix.VarAceTen[b] += 1;
    } else {
        double win = 1000, loss = s.loss;
        int32_t t = s.total;
        int32_t total = 0;
        int32_t drawn = 0;  // cards the played-on hand took after its two
        bool done = false;
        if (s.soft) {
            // The soft hand starts again from its two cards (with the next
            // card known, from the shoe's card in its place).
            pos = doubledCardPos;
            while (t < 12) {
                if (b >= tableCell(s.softStand, s.cells[t])) {
                    total = t + 10;
                    done = true;
                    break;
                }
                if (pos > last) return false;
                t += shoe[pos++];
                ++drawn;
                if (t < 12 && drawn + 1 < s.maxDoubleCards && b >= tableCell(s.softDouble, s.cells[t])) {
                    if (pos > last) return false;
                    t += shoe[pos++];
                    win = 2000;
                    loss = 2 * s.loss;
                    total = t < 12 ? t + 10 : t;
                    done = true;
                    break;
                }
            }
        } else {
            // The hard hand takes the doubled hand's card.
            t = doubled;
            drawn = 1;
        }
        if (!done) {
            // The hard rule: draw while below the stand cell, an ace counting
            // 11 while the total is below 11.
            while (t <= 21 && b < tableCell(s.hardStand, s.cells[t])) {
                if (pos > last) return false;
                const int32_t c = shoe[pos++];
                t += (c == 1 && t < 11) ? 11 : c;
                ++drawn;
            }
            total = t;
        }
        // 8. Settled against the same dealer hand.
        settleDoubleCell(s, total, d, natural, win, loss, loss, hNet, hPush);
        if (s.player21 && total == 21) {
            // A 21 beats the dealer's 21; one of five or more cards earns
            // its bonus, which counts against doubling.
            if (d == 21 && !natural) {
                hNet = win;
                hPush = 0;
            }
            if (drawn > 2) dNet -= win;
        }
    }

    // 9. The evaluation counts.
    ix.VarStand[b] += dNet;
    ix.VarPushA[b] += dPush;
    ix.VarHit[b] += hNet;
    ix.VarPushB[b] += hPush;
    ix.VarSeen[b] += 1;
    return true;
}

// 4.2 The gain of doubling over playing on at bucket b, plain or
//     risk-averse; `ahead` tells whether doubling is taken there.
double doublingGain(const IndexState& ix, int32_t b, bool& ahead) {
    const double n = ix.WeightSum[b];
    const double a = ix.StandSum[b] / n, h = ix.HitSum[b] / n;
    if (ix.RaIndexes == 0) {
        const double gain = a - h;
        ahead = gain > 0.001;
        return gain;
    }
    const double risk = riskTerm(ix, b);
    const double vd = 4 * (n - ix.PushASum[b]) / n;
    const double va = (n - ix.PushBSum[b]) / n;
    const double doubling = 2 * a - risk * (vd / 2), playing = 2 * h - risk * (va / 2);
    ahead = doubling > playing;
    return doubling - playing;
}

}  // namespace

void doubling(ZbG& g) {
    auto& ix = g.index;
    auto& props = g.props;
    auto& run = g.run;
    CellDealer dealer;
    if (!openCellSearch(g, dealer)) return;

    // 1. The cell: a hard total 4..12 or a soft total 2..11 (aces as one),
    //    or the two cards of a composition cell.
    const bool softTable = props.TableSet == "SD";
    const bool compositionCell = props.CDOn != 0;
    const bool twoCard = dealer.twoCard;
    const int32_t u = dealer.cards.up;
    int32_t total = props.iPlayer;
    bool reachable = u >= 1 && u <= 10;
    if (compositionCell) {
        reachable = reachable && props.CD1 >= 1 && props.CD1 <= 10 && props.CD2 >= 1 && props.CD2 <= 10;
        total = props.CD1 + props.CD2;
    } else {
        reachable = reachable && (softTable ? total >= 2 && total <= 11 : total >= 4 && total <= 12);
    }
    if (!reachable) {
        props.Loops = 0;
        g.showMessage(std::string("The ") + (softTable ? "soft" : "hard") + " doubling cell " +
                      std::to_string(total) + " against " + (twoCard ? "the dealer's hand " : "") +
                      std::to_string(dealer.cell) + " has no two-card hand: its index was not searched.");
        return;
    }
    const bool soft = compositionCell ? props.CD1 == 1 : softTable;

    startCellSearch(ix);
    for (int32_t b = 0; b < kBuckets; ++b) {
        ix.GainByBucket[b] = 0;
        ix.PushASum[b] = ix.PushBSum[b] = 0;
        ix.VarPushA[b] = ix.VarPushB[b] = ix.VarAceTen[b] = 0;
    }

    // 2. Run length.
    RunLengthModes modes;
    modes.tensValue = ix.CardValues[10];
    modes.dealerTwoCard = twoCard;
    modes.holeCardSet = dealer.holeSet;
    modes.nextCardKnown = ix.NextCardKnown != 0;
    const RunLength length = doublingRunLength(ix.RunLengthOption, modes);
    ix.MaxPasses = length.passes;
    ix.RunFactor = length.factor;
    const int32_t compositions = (softTable || compositionCell) ? 1 : total - 3;
    const int32_t depth = std::max(ix.PlayDepth - ix.MinDecisionCards, 1);
    const int32_t shoes = std::max<int32_t>(
        roundedPasses(roundedPasses(ix.RunFactor * 12'950'000.0 / depth / compositions) / 3.0), 1);

    DoubleCell s;
    takeHandRules(g, s);
    s.up = u;
    s.twoCard = twoCard;
    s.total = total;
    s.soft = soft;
    s.aceTen = soft && total == 11;
    s.rescue = ix.DoubleRescue != 0;
    s.forfeitCells = props.optForfeit != 0;
    s.forfeit = run.DoubleSurrenderCells;

    PassState state;
    const GainPassRules rules{kLastBucket, -kLastBucket, kBucketZero, 9};
    int32_t result = kBucketZero;
    bool stopped = false;
    for (int32_t m = 1; m <= ix.MaxPasses && !stopped; ++m) {
        // 3a. Fresh random positions, on the cards behind the fixed three.
        refillPositions(g, ix.ShoeCards - 3);
        // 3c. Three repetitions of the compositions of the total.
        for (int32_t rep = 1; rep <= 3; ++rep)
            for (int32_t c = 1; c <= compositions; ++c) {
                // The dealer's cards of the variant, and the cells of the
                // hand's totals against them.
                dealer.deal(ix, c + (rep - 1) * compositions - 1);
                s.take(dealer);
                s.ends.fill(s.rules, s.up);
                const int32_t up = s.up;
                int32_t first = softTable ? 1 : c + 1;
                int32_t second = total - first;
                if (compositionCell) {
                    first = props.CD1;
                    second = props.CD2;
                }
                s.first = first;
                if (takeFixedCards(ix, first, second, dealer.cards) != FixedCards::InShoe) continue;
                s.last = lastShoeCard(ix, dealer.cards);
                const double w = static_cast<double>(ix.Composition[first]) * ix.Composition[second] *
                                 ix.Composition[up];
                const int32_t r0 =
                    ix.StartCount + ix.CardValues[up] + ix.CardValues[first] + ix.CardValues[second] + 70;
                layOutShoe(ix, ix.Composition, 4);

                // 3d. The shoes of the variant.
                if (!walkShoes(g, shoes, s.last, r0,
                               [&](int32_t p, int32_t b) { evaluateDouble(g, s, p, b); }))
                    return;
                // 3e. The variant into the sums.
                for (int32_t b = kFirstBucket; b <= kLastBucket; ++b) {
                    ix.StandSum[b] += 2 * w * ix.VarStand[b] / 1000;
                    ix.HitSum[b] += 2 * w * ix.VarHit[b] / 1000 - 3 * w * ix.VarAceTen[b];
                    ix.WeightSum[b] += 4 * w * (ix.VarSeen[b]);
                    ix.EvalCount[b] += ix.VarSeen[b];
                    ix.PushASum[b] += 2 * w * ix.VarPushA[b] * 2 / 1000;
                    ix.PushBSum[b] += 2 * w * ix.VarPushB[b] * 2 / 1000;
                    ix.VarStand[b] = ix.VarHit[b] = ix.VarSeen[b] = 0;
                    ix.VarPushA[b] = ix.VarPushB[b] = ix.VarAceTen[b] = 0;
                }
                g.yieldToHost();
                if (props.Abort != 0) return;
            }

        // 4. The pass bucket: the lowest bucket where doubling is ahead.
        int32_t c = -1, low = -1, highest = -1;
        for (int32_t b = kLastBucket; b >= kFirstBucket; --b) {
            if (!(ix.EvalCount[b] > 20'000 && ix.WeightSum[b] > 0)) continue;
            if (highest < 0) highest = b;
            if (!(std::fabs(ix.StandSum[b] / ix.WeightSum[b]) > 0.001 || ix.CardValues[5] == 0)) continue;
            bool ahead = false;
            ix.Gain[b] = doublingGain(ix, b, ahead);
            ix.GainByBucket[b] = static_cast<float>(ix.Gain[b]);
            if (ahead) c = b;
            low = b;
        }
        if (c < 0) c = low = highest;
        props.AdVan = ix.GainByBucket[kBucketZero];
        if (c < 0) c = low = kBucketZero;
        if (ix.WeightSum[kBucketZero] > 0) {
            props.AdVan1 = static_cast<float>(ix.StandSum[kBucketZero] / ix.WeightSum[kBucketZero]);
            props.AdVan2 = static_cast<float>(ix.HitSum[kBucketZero] / ix.WeightSum[kBucketZero]);
        }
        // 4.4 From the second pass settled buckets are closed.
        if (m >= 2) closeSettledBuckets(ix, c, false);
        stopped = endOfGainPass(g, rules, m, c, low, state, result);
    }
    if (!stopped) result = passesRanOut(g, state);

    // 5. Finish: a result whose neighbour outside has no data, or does not
    //    agree, goes to the end of the range.
    int32_t c = result;
    bool ahead = false;
    if (c < kBucketZero) {
        if (ix.WeightSum[c - 1] > 0) {
            ix.Gain[c - 1] = doublingGain(ix, c - 1, ahead);
            if (ix.Gain[c - 1] > 0.003) c = kFirstBucket;
        } else {
            c = kFirstBucket;
        }
    } else if (c > kBucketZero) {
        if (ix.WeightSum[c + 1] > 0) {
            ix.Gain[c + 1] = doublingGain(ix, c + 1, ahead);
            if (ix.Gain[c + 1] < 0) c = kLastBucket;
        } else {
            c = kLastBucket;
        }
    }
    props.iIndex = c - kBucketZero;
    int16_t* table = softTable ? run.SoftDoubleCells : run.HardDoubleCells;
    // The cell of the dealer's cards of the last variant; with the next card
    // known, that of the next-card copy.
    const int32_t cell = twoCard ? twoCardCellOf(dealer.cards.up, dealer.cards.hole, total)
                                 : cellOf(dealer.cards.up, total) + (s.nextCardKnown ? kSubStrategyCells : 0);
    if (ix.KeyCardMode != 0) {
        props.iIndex = keyCardIndex(c, props.iIndex, tableCell(table, cell));
        return;
    }
    table[cell] = static_cast<int16_t>(storedCellValue(g, c, props.AdVan >= 0));
}

}  // namespace index
}  // namespace ZBG_NS
}  // namespace zbg
