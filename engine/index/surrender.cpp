// The surrender index search: for one cell of the surrender table (a hard
// total against an up card) the count bucket at and above which giving the
// hand up loses less than playing it on by the strategy; for a hard 17
// against an ace the comparison runs the other way. In forfeit mode it
// finds instead when to give up a doubled hand of the total. The player's
// hand is played before the dealer draws.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/index/cell_entry.h"

namespace zbg {
inline namespace ZBG_NS {
namespace index {

RunLength surrenderRunLength(int32_t option, const RunLengthModes& modes) {
    RunLength r = frameRunLength(option);
    if (modes.tensValue == 0 && !modes.holeCardSet) {
        r.passes = roundedPasses(r.passes * 0.25);
        r.factor *= 0.25;
    }
    if (modes.tensValue < -1) r.factor *= 1.3;
    if (modes.nextCardKnown) r.passes = roundedPasses(r.passes / 3.0);
    r.passes = roundedPasses(r.passes * 1.1);
    r.factor *= 1.1;
    if (option == 5) {
        r.passes = roundedPasses(r.passes * 1.2);
        r.factor *= 1.2;
    }
    return r;
}

SurrenderHands surrenderHands(int32_t player, bool on88, bool on77) {
    SurrenderHands hands;
    const int32_t t = player == 11 ? 16 : player;
    if (player == 11) {
        // The pair of eights.
        hands.total = 16;
        hands.count = 1;
        hands.first[0] = hands.second[0] = 8;
        return hands;
    }
    hands.total = t;
    int32_t n = 21 - t - ((on77 || on88) ? 1 : 0);
    if (t < 12) n = t - 3;
    if (n < 1 || n > kMaxSurrenderHands) return {};
    for (int32_t l = 1; l <= n; ++l) {
        int32_t first = 11 - l;
        if (l >= 3 && on88) --first;
        if (l >= 4 && on77) --first;
        if (t < 11) first = t - l - 1;
        const int32_t second = t - first;
        // A hand needing a card that is not one ends the list empty.
        if (first < 1 || first > 10 || second < 1 || second > 10) return {};
        hands.first[l - 1] = first;
        hands.second[l - 1] = second;
    }
    hands.count = n;
    return hands;
}

namespace {

struct SurrenderCell : HandRules, VariantCards {
    bool forfeit = false;
    bool das = false;
    bool earlyAce = false, earlyTen = false;
};

// The known next card in the shoe's place at a position while the player
// plays; the shoe's card goes back when the position is done.
class KnownCardInPlace {
public:
    KnownCardInPlace(int16_t* shoe, int32_t position, int32_t last, int32_t known, bool on)
        : shoe_(shoe), position_(position), placed_(on && position <= last) {
        if (!placed_) return;
        saved_ = shoe_[position_];
        shoe_[position_] = static_cast<int16_t>(known);
    }
    ~KnownCardInPlace() { putBack(); }
    KnownCardInPlace(const KnownCardInPlace&) = delete;
    KnownCardInPlace& operator=(const KnownCardInPlace&) = delete;
    void putBack() {
        if (placed_) shoe_[position_] = saved_;
        placed_ = false;
    }

private:
    int16_t* shoe_;
    int32_t position_;
    bool placed_;
    int16_t saved_ = 0;
};

// 3d. One evaluated position: the hole card at p, the player's hand of
//     cards first and second from p + 1 on, then the dealer's draws.
inline bool evaluateSurrender(ZbG& g, const SurrenderCell& s, int32_t first, int32_t second, int32_t p,
                              int32_t b) {
    IndexState& ix = g.index;
    const int16_t* shoe = ix.Shoe;
    const int32_t last = s.last;
    const int32_t u = s.up;
    int32_t h = s.hole != 0 ? s.hole : shoe[p];
    int32_t pos = p + 1;
    // 1. The rank of the known next card, from the ranks ticked in turn.
    if (s.nextCardKnown) ix.KnownNextCard = g.GetNextCard();

    // 2. A dealer natural: left out unless surrender comes before the peek.
    bool natural = u + h == 11 && (u == 1 || h == 1);
    if (natural && !(u == 1 ? s.earlyAce : s.earlyTen)) return false;

    // 3. The known card where the player's first card comes from.
    const int32_t knownPos = pos;
    KnownCardInPlace known(ix.Shoe, knownPos, last, ix.KnownNextCard, s.nextCardKnown);
    // The first decision reads the next-card copy of the tables.
    int32_t offset = s.nextCardKnown ? kSubStrategyCells : 0;

    // 4. The hand played on (in forfeit mode the doubled hand kept).
    double win = 1000, loss = s.loss;
    int32_t t = first + second;
    bool splitTwice = false;  // with the next card known: a second split hand after the dealer
    if (s.forfeit) {
        win = 2000;
        loss = 2 * s.loss;
    } else {
        bool anAce = first == 1 || second == 1;
        bool stands = false;
        // Split eights or sevens: one split hand at a double stake (with the
        // next card known, two at single stakes); against the dealer's two
        // known cards it plays on from its single card.
        const bool split = first == second && (first == 8 || first == 7) &&
                           splitsAt(b, tableCell(s.split, s.cells[first] + offset));
        if (split) {
            splitTwice = s.nextCardKnown;
            if (!splitTwice) {
                win = 2000;
                loss = 2 * s.loss;
            }
            t = first;
            anAce = false;
        }
        if (split && !s.twoCard) {
            if (pos > last) return false;
            const int32_t x = shoe[pos++];
            t = first + (x == 1 ? 11 : x);
            anAce = false;
            offset = 0;
            if (s.das && b >= tableCell(s.hardDouble, s.cells[t])) {
                if (pos > last) return false;
                const int32_t y = shoe[pos++];
                t += (y == 1 && t < 12) ? 11 : y;
                win *= 2;
                loss *= 2;
                stands = true;
            }
        }
        while (!stands) {
            if (t > 21) break;
            if (anAce && t <= 11) {
                // The soft rule.
                if (b >= tableCell(s.softStand, s.cells[t] + offset)) {
                    t += 10;
                    break;
                }
            } else if (b >= tableCell(s.hardStand, s.cells[t] + offset)) {
                break;
            }
            if (pos > last) return false;
            t += shoe[pos++];
            offset = 0;
        }
    }

    // 5. The known card: put back unless the player sits last and left it to
    //    the dealer, who then draws it first (without a hole card it is his
    //    second card).
    const bool leftToDealer = s.nextCardKnown && s.toDealer && pos == knownPos;
    if (!leftToDealer) {
        known.putBack();
    } else if (s.noHoleCard) {
        h = ix.KnownNextCard;
        known.putBack();
        natural = u + h == 11 && (u == 1 || h == 1);
    }

    // 6. The dealer draws after the player.
    int32_t d = 21;
    if (!natural) {
        d = playDealer(shoe, pos, last, u, h, s.dealer);
        if (d == 0) return false;
    }
    // 8. Settled; 9. counted.
    double net = 0, pushes = 0;
    settlePlayed(s.rules, t, d, natural, u, win, loss, loss, net, pushes);
    // 7. The second split hand, with the next card known: the pair card and
    //    the card after the dealer's, doubled or hit by the plain cells; a
    //    bust against a dealer's total that pushes is not entered.
    if (splitTwice) {
        if (pos > last) return false;
        const int32_t x = shoe[pos++];
        int32_t t2 = first + x;
        double win2 = 1000, loss2 = s.loss;
        if (s.das && b >= tableCell(s.hardDouble, s.cells[t2])) {
            if (pos > last) return false;
            const int32_t y = shoe[pos++];
            t2 += y;
            if (y == 1 && t2 < 12) t2 += 10;
            win2 = 2000;
            loss2 = 2 * s.loss;
        } else {
            while (t2 <= 21 && b < tableCell(s.hardStand, s.cells[t2])) {
                if (pos > last) return false;
                t2 += shoe[pos++];
            }
        }
        if (!(t2 > 21 && d == s.rules.push22))
            settlePlayed(s.rules, t2, d, natural, u, win2, loss2, loss2, net, pushes);
    }
    ix.VarHit[b] += net;
    ix.VarPushB[b] += pushes;
    ix.VarSeen[b] += 1;
    return true;
}

}  // namespace

void surrender(ZbG& g) {
    auto& ix = g.index;
    auto& props = g.props;
    auto& run = g.run;
    CellDealer dealer;
    if (!openCellSearch(g, dealer)) return;

    // 1. Entry: early surrender against an ace is also early against a ten.
    if (ix.EarlySurrenderAce != 0) ix.EarlySurrenderTen = -1;
    const bool twoCard = dealer.twoCard;
    const int32_t cellDealer = dealer.cell;
    const bool compositionCell = props.CDOn != 0;
    const int32_t u = dealer.cards.up;
    SurrenderHands hands;
    if (compositionCell) {
        if (props.CD1 >= 1 && props.CD1 <= 10 && props.CD2 >= 1 && props.CD2 <= 10) {
            hands.count = 1;
            hands.first[0] = props.CD1;
            hands.second[0] = props.CD2;
            hands.total = props.CD1 + props.CD2;
        }
    } else {
        hands = surrenderHands(props.iPlayer, props.On88 != 0, props.On77 != 0);
    }
    if (hands.count == 0 || u < 1 || u > 10) {
        props.Loops = 0;
        g.showMessage("The surrender cell " + std::to_string(props.iPlayer) + " against " +
                      (twoCard ? "the dealer's hand " : "") + std::to_string(cellDealer) +
                      " has no two-card hand: its index was not searched.");
        return;
    }
    const int32_t t = compositionCell ? hands.total : props.iPlayer;
    const bool reversed = cellDealer == 1 && !twoCard && (compositionCell ? (props.CD1 == 8 && props.CD2 == 8) : t == 17);
    const bool eightsLast = hands.first[hands.count - 1] == 8 && hands.second[hands.count - 1] == 8;

    startCellSearch(ix);
    for (int32_t b = 0; b < kBuckets; ++b) ix.PushBSum[b] = ix.VarPushB[b] = 0;

    // 2. Run length.
    RunLengthModes modes;
    modes.tensValue = ix.CardValues[10];
    modes.dealerTwoCard = twoCard;
    modes.holeCardSet = dealer.holeSet;
    modes.nextCardKnown = ix.NextCardKnown != 0;
    const RunLength length = surrenderRunLength(ix.RunLengthOption, modes);
    ix.MaxPasses = length.passes;
    ix.RunFactor = length.factor;
    const int32_t depth = std::max(ix.PlayDepth - ix.MinDecisionCards, 1);
    const int32_t shoes = std::max<int32_t>(roundedPasses(ix.RunFactor * 12'950'000.0 / depth / hands.count), 1);

    SurrenderCell s;
    takeHandRules(g, s);
    s.up = u;
    s.twoCard = twoCard;
    s.forfeit = props.optForfeit != 0;
    s.das = props.TableSet == "DAS";
    s.earlyAce = ix.EarlySurrenderAce != 0;
    s.earlyTen = ix.EarlySurrenderTen != 0;
    // The Player-21 rule is live in shoes of 48-card decks.
    const bool player21 = s.player21;
    // The surrender side of one evaluation: L - 0.5 units, or in forfeit
    // mode the first stake of the doubled hand (2 x sum / weight is units).
    const double giveUp = s.forfeit ? 2.0 : 2.0 * ix.LossWeight / 1000.0 - 1.0;

    PassState state;
    const GainPassRules rules{kLastBucket, -kLastBucket, kBucketZero, 23};
    int32_t result = kBucketZero;
    bool stopped = false;
    for (int32_t m = 1; m <= ix.MaxPasses && !stopped; ++m) {
        refillPositions(g, ix.ShoeCards - 3);
        // 3c. The compositions of the total, once each.
        for (int32_t l = 0; l < hands.count; ++l) {
            // The dealer's cards of the composition, and the cells of the
            // hand's totals against them.
            dealer.deal(ix, l);
            s.take(dealer);
            const int32_t up = s.up;
            const int32_t first = hands.first[l], second = hands.second[l];
            if (takeFixedCards(ix, first, second, dealer.cards) != FixedCards::InShoe) continue;
            s.last = lastShoeCard(ix, dealer.cards);
            const double w = static_cast<double>(ix.Composition[up]) * ix.Composition[second] * ix.Composition[first];
            const int32_t r0 = ix.CardValues[first] + ix.CardValues[up] + ix.CardValues[second] + ix.StartCount + 70;
            layOutShoe(ix, ix.Composition, 4);
            if (!walkShoes(g, shoes, s.last, r0,
                           [&](int32_t p, int32_t b) { evaluateSurrender(g, s, first, second, p, b); }))
                return;
            // 3e. The composition into the sums.
            for (int32_t b = kFirstBucket; b <= kLastBucket; ++b) {
                ix.StandSum[b] -= w * giveUp * ix.VarSeen[b];
                ix.HitSum[b] += 2 * w * ix.VarHit[b] / 1000;
                ix.WeightSum[b] += 4 * w * ix.VarSeen[b];
                ix.EvalCount[b] += ix.VarSeen[b];
                ix.PushBSum[b] += 4 * w * ix.VarPushB[b] / 1000;
                ix.VarHit[b] = ix.VarSeen[b] = ix.VarPushB[b] = 0;
            }
            g.yieldToHost();
            if (props.Abort != 0) return;
        }

        // 4. The pass bucket.
        int32_t c = -1, low = -1, highest = -1;
        auto qualifies = [&](int32_t b) { return ix.EvalCount[b] > 20'000 && ix.WeightSum[b] > 0; };
        auto S = [&](int32_t b) { return ix.StandSum[b]; };
        auto H = [&](int32_t b) { return ix.HitSum[b]; };
        if (reversed) {
            // Downward to the first buckets where surrender loses: the run
            // of them goes on past up to three buckets where it wins. Those
            // are buckets with results: counts no position reached (many,
            // high in the range of a single deck) do not end the run.
            int32_t winsSince = 0;
            for (int32_t b = kLastBucket; b >= 3; --b) {
                if (!qualifies(b)) continue;
                if (highest < 0) highest = b;
                if (!(std::fabs(S(b) / ix.WeightSum[b]) > 0.002)) continue;
                ix.Gain[b] = S(b) / ix.WeightSum[b] - H(b) / ix.WeightSum[b];
                if (S(b) < H(b) && (c < 0 || winsSince < 4)) {
                    c = b;
                    winsSince = 0;
                } else if (c >= 0) {
                    ++winsSince;
                }
                low = b;
            }
            if (c < 0) c = low = highest;
            else --c;
        } else {
            for (int32_t b = kLastBucket; b >= kFirstBucket; --b) {
                if (!qualifies(b)) continue;
                if (highest < 0) highest = b;
                const double n = ix.WeightSum[b];
                if (ix.RaIndexes != 0) {
                    const double vp = 0.25 * (n - ix.PushBSum[b]) / n;
                    const double giving = 2 * S(b) / n, playing = 2 * H(b) / n - riskTerm(ix, b) * (vp / 2);
                    ix.Gain[b] = giving - playing;
                    if (giving > playing) c = b;
                } else {
                    if (!(std::fabs(S(b) / n) > 0.002)) continue;
                    ix.Gain[b] = S(b) / n - H(b) / n;
                    bool take = S(b) > H(b);
                    if (take && eightsLast && b <= kBucketZero)
                        take = S(b) + S(b + 1) >= H(b) + H(b + 1) &&
                               S(b) + S(b + 1) + S(b + 2) >= H(b) + H(b + 1) + H(b + 2) && (!player21 || S(0) > H(0));
                    if (take) c = b;
                }
                low = b;
            }
            if (c < 0) c = low = highest;
        }
        props.AdVan = static_cast<float>(ix.Gain[kBucketZero]);
        if (c < 0) c = low = kBucketZero;
        // Settled buckets are closed from the second pass.
        if (m >= 2) closeSettledBuckets(ix, c, true);
        stopped = endOfGainPass(g, rules, m, c, low, state, result);
    }
    if (!stopped) result = passesRanOut(g, state);

    // 5. Finish.
    int32_t c = result;
    if (c < kBucketZero && c >= 2 && ix.Gain[c - 1] == 0 && ix.Gain[c - 2] == 0) c = kFirstBucket;
    if (c > kBucketZero && ix.Gain[c + 1] == 0 && ix.Gain[c + 2] == 0) c = kLastBucket;
    if (reversed) {
        if (c == kLastBucket) c = kFirstBucket;
        else if (c == kFirstBucket) c = kLastBucket;
        if (c == 3) c = kLastBucket;
    }
    props.iIndex = c - kBucketZero;
    // The cell of the hand: against the dealer's two known cards the cell
    // of the total in his two-card column (of the last composition's
    // cards), in the surrender table.
    int16_t* table = (s.forfeit && !twoCard) ? run.DoubleSurrenderCells : run.SurrenderCells;
    const int32_t cellTotal = std::clamp(t, 1, kUpCardCells - 1);
    const int32_t cell = twoCard ? twoCardCellOf(dealer.cards.up, dealer.cards.hole, cellTotal)
                                 : cellOf(dealer.cards.up, cellTotal);
    if (ix.KeyCardMode != 0) {
        props.iIndex = keyCardIndex(c, props.iIndex, tableCell(run.SurrenderCells, cell));
        return;
    }
    table[cell] = static_cast<int16_t>(storedCellValue(g, c, props.AdVan > 0));
}

}  // namespace index
}  // namespace ZBG_NS
}  // namespace zbg
