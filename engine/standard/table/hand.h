// The tracked player's hand: what it knows of the hole card at the start of
// the round (hole-carding, partial hole-carding), insurance, its turn at the
// table (a natural, surrender, splitting, doubling with its discard and
// rescue rules, drawing and standing) by the count-indexed decision cells,
// the composition-dependent tables, next-carding and the forced playing
// errors.
//
// A decision is taken when the playing count K reaches the cell's entry
// (K is the true-count index, or the running count + 70 for a running-count
// player). Special entries: 9876 / -9876 defer to a composition-dependent
// table; -31899..-31001 (surrender, split, resplit, rescue) refuse the play
// once K reaches entry + 31,500; -9999..-2902 (split) hold a first-split and
// a resplit index; 24901..25099 (hit/stand) stand also when the running count
// reaches entry - 24,970.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

#include "engine/class/rounding.h"
#include "engine/class/zbg.h"
#include "engine/play/round_math.h"
#include "engine/quillam/one_player_batch.h"
#include "engine/standard/round/count.h"
#include "engine/standard/round/frame.h"
#include "engine/standard/table/table_state.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

// Entries of the decision cells.
inline constexpr int32_t kComposition = 9876;         // -9876 / 9876: the composition table decides
inline constexpr int32_t kUpperBoundLow = -31899;     // the play is refused once K reaches entry + 31,500
inline constexpr int32_t kUpperBoundHigh = -31001;
inline constexpr int32_t kUpperBoundShift = 31500;
inline constexpr int32_t kTwoIndexLow = -9999;        // a split entry with two indexes
inline constexpr int32_t kTwoIndexHigh = -2902;
inline constexpr int32_t kRunningStandLow = 24901;    // stand also on the running count
inline constexpr int32_t kRunningStandHigh = 25099;
inline constexpr int32_t kRunningStandShift = 24970;
// The composition tables hold K + 60.
inline constexpr int32_t kCompositionShift = 60;
// Hole-card planes: the up card an ace or 7 and more, or 2 to 6.
inline constexpr int32_t kHolePlaneHigh = 690;
inline constexpr int32_t kHolePlaneLow = 1380;
// Tell planes of the three card-class tables of partial hole-carding.
inline constexpr int32_t kTellPlanes[3] = {690, 1380, 2070};
// The card rows of partial hole-carding in the set-up, ranks ace..king.
inline constexpr int32_t kTellRowStart[3] = {26, 39, 52};
// The dealer's total that pushes in the Down Under game.
inline constexpr int32_t kDownUnderDealerTotal = 22;
// The largest total of two cards (two tens; an ace counts 1 in a total).
inline constexpr int32_t kMostTwoCardTotal = 20;
// The hole-card peek options: always, with an ace or a ten up, with an ace up.
inline constexpr int32_t kPeekAceOrTen = 1;
inline constexpr int32_t kPeekAceOnly = 2;

// ---------------------------------------------------------------------------
// Small rules.

// Two cards make a natural (read from a table by the two values, 1..10: the
// cards come at random, so no branch). Rows of 16, so that a row is found by
// a shift.
inline constexpr auto kNaturals = [] {
    std::array<std::array<bool, 16>, kStandardCardSlots> natural{};
    natural[1][10] = natural[10][1] = true;
    return natural;
}();
inline bool isNatural(int32_t a, int32_t b) {
    assert(a >= 1 && a <= 10 && b >= 1 && b <= 10);
    return kNaturals[static_cast<uint32_t>(a)][static_cast<uint32_t>(b)];
}

// The test of an entry that may carry an upper bound.
inline bool reaches(int32_t entry, int32_t K) {
    const bool bounded = (entry >= kUpperBoundLow) & (entry <= kUpperBoundHigh);
    return (bounded & (K < entry + kUpperBoundShift)) | (!bounded & (K >= entry));
}

inline bool runningStandCode(int32_t entry) { return (entry >= kRunningStandLow) & (entry <= kRunningStandHigh); }

// A forced playing error: every play the strategy calls for that errors
// apply to moves the counter on; at the interval the play is not made.
template <class V>
inline bool playingError(ZbG& g) {
    if constexpr (!V::general) return false;
    if (g.standard.PlayErrorsOn == 0 || g.run.PlayErrorEvery[0] <= 0) return false;
    if (++g.play.PlayErrorCount[0] < g.run.PlayErrorEvery[0]) return false;
    g.play.PlayErrorCount[0] = 0;
    return true;
}

// The shoe position the depth tables are read at, kept within them.
inline int32_t depthPosition(int32_t p) { return clampInt(p, 0, kStandardPositions - 1); }

// The hole card is out of the shoe (in the no-hole-card game it is taken only
// now, when the game needs it).
inline void takeHole(TableRound& r) { r.holeTaken = true; }

// The dealer holds a natural; the hole card is taken to know it.
inline bool dealerNaturalNow(TableRound& r) {
    takeHole(r);
    return r.holeNatural;
}

// The surrender exceptions against a dealer natural: early surrender against
// that up card.
inline bool earlySurrenderAgainst(const ZbG& g, int32_t up) {
    return (up == 1 && g.run.SurrenderVsAce != 0) || (up == 10 && g.run.SurrenderVsTen != 0);
}

// ---------------------------------------------------------------------------
// 10. What the player knows of the hole card.

// The hole card's plane by the up card: 690 for an ace or 7 and more, 1,380
// for 2 to 6.
inline int32_t holePlaneFor(int32_t up) { return (up == 1 || up >= 7) ? kHolePlaneHigh : kHolePlaneLow; }

// The peek option of hole-carding keeps what was seen only for some up cards.
inline bool peekAllows(const ZbG& g, int32_t up) {
    const int32_t kind = g.setup.SimSetup.HcPeekKind;
    if (kind == kPeekAceOrTen) return up == 1 || up == 10;
    if (kind == kPeekAceOnly) return up == 1;
    return true;
}

// Hole-carding sets H; partial hole-carding classes the hole card's rank by
// three card tables (a later one overriding an earlier): the first gives H
// 690 and the tell plane 690, the second the tell plane 1,380, the third
// 2,070. Both start at 0 every round. In the Down Under game the first
// table's plane is compiled by up card like the other two, so it gives the
// tell plane alone: H would read that plane's cells by the dealer's two
// cards.
template <class V>
inline void readHoleCard(TableContext& tc) {
    if constexpr (!V::general) return;
    ZbG& g = tc.g;
    TableRound& r = tc.r;
    const auto& sim = g.setup.SimSetup;
    if (g.setup.HoleCardingSwitch != 0) {
        if (g.rnd() * 100.0f < static_cast<float>(sim.HcSeenPercent) && peekAllows(g, r.up))
            r.holePlane = holePlaneFor(r.up);
    } else if (g.setup.PartialHoleCardingSwitch != 0) {
        if (!(g.rnd() * 100.0f < static_cast<float>(sim.HcSeenPercent)) || !peekAllows(g, r.up)) return;
        int32_t rank = r.hole;
        if (rank == 10) {
            // A ten-valued card shows as one of the four ranks (three without pip tens).
            const int32_t ranks = g.standard.NoPipTens != 0 ? 3 : 4;
            rank = std::min(13, 14 - ranks + static_cast<int32_t>(g.rnd() * static_cast<float>(ranks)));
        }
        for (int32_t k = 0; k < 3; ++k)
            if (sim.CardRowChecks[static_cast<std::size_t>(kTellRowStart[k] + rank)] != 0) {
                if (k == 0 && g.setup.DownUnderTotal != kDownUnderDealerTotal) r.holePlane = kHolePlaneHigh;
                r.tellPlane = kTellPlanes[k];
            }
    }
}

// The hole card as the player reads it for a hand's cells: with the
// hole-carding error rate another card 1..10, never the true one.
template <class V>
inline int32_t misreadHole(TableContext& tc) {
    if constexpr (!V::general) return tc.r.hole;
    ZbG& g = tc.g;
    const int32_t rate = g.setup.SimSetup.HcErrorRate;
    if (tc.r.holePlane == 0 || rate <= 0 || !(g.rnd() * 100.0f < static_cast<float>(rate))) return tc.r.hole;
    for (;;) {
        const int32_t v = static_cast<int32_t>(roundHalfEven(10.0 * g.rnd() + 1.0));
        if (v <= 10 && v != tc.r.hole) return v;
    }
}

// The cell of total t in the hole-card layout with hole card h.
inline int32_t holeLayoutCell(int32_t H, int32_t up, int32_t h, int32_t t) {
    if (up == 1 && h < 7) return H + 30 * h + t + 480;
    if (h == 1 && up < 7) return H + 30 * up + t + 480;
    return H + 30 * (up + h - 4) + t + ((up == 1 || h == 1) ? 300 : 0);
}

// ---------------------------------------------------------------------------
// The cells of a hand.

// The planes of the tracked hand, taken when its first cell is built.
struct HandPlanes {
    int32_t offset = 0;  // depth, bankroll and heat planes (with the switches)
    int32_t level = 0;   // the strategy level of the composition tables
    bool nextCarding = false;
    bool cardPlanes = false;  // strategies by cards in hand
    int32_t width = 300;
    int32_t lastPlane = 0;
};

template <class V>
inline HandPlanes handPlanes(const TableContext& tc) {
    HandPlanes pl;
    if constexpr (!V::general) return pl;
    const ZbG& g = tc.g;
    const int32_t p = g.run.NextCard;
    pl.width = g.standard.PlaneWidth;
    if (g.run.MultiStrategyOn[0] != 0) pl.level = g.run.CardStrategy[0][depthPosition(p - 1)];
    else if (g.run.BankrollSwitching[0] != 0) pl.level = g.sessions.BankrollSubStrategy[0];
    pl.level = clampInt(pl.level, 0, kMaxSubStrategies - 1);
    if (tc.call.switches) {
        if (g.run.MultiStrategyOn[0] != 0) pl.offset += g.run.CardStrategyBase[0][depthPosition(p)];
        if (g.run.BankrollSwitching[0] != 0) pl.offset += g.play.BankrollPlane[0];
        pl.offset += pl.width * tc.call.heatLevel();
        pl.nextCarding = g.setup.NextCardingSwitch != 0;
    }
    pl.cardPlanes = g.run.CardSwitching[0] != 0;
    pl.lastPlane = std::max(g.run.SubStrategyCount[0] - 1, 0);
    return pl;
}

// The cell of total t (aces counted 1; the pair card for a split decision)
// of a hand of `cards` cards, with hole card `hole` in the hole-card layout.
// `nextCard` is the next-carding offset of the decision point (300 x the
// card seen, or 0).
template <class V>
inline int32_t cellOf(const TableContext& tc, const HandPlanes& pl, int32_t t, int32_t cards, int32_t hole,
                      int32_t nextCard) {
    const TableRound& r = tc.r;
    if constexpr (!V::general) {
        // The lean round reads the first plane, without tells: a total
        // below 31 against an up card lies inside it.
        assert(r.upCells == 30 * (r.up - 1));
        const int32_t c = t + r.upCells;
        assert(c >= 0 && c < kIndexTableSize);
        return c;
    }
    int32_t c;
    if (V::general && pl.nextCarding) {
        c = t + 30 * (r.up - 1) + nextCard;
    } else if (V::general && r.holePlane != 0) {
        c = holeLayoutCell(r.holePlane, r.up, hole, t) + pl.offset;
    } else {
        c = t + 30 * (r.up - 1) + r.tellPlane + pl.offset;
    }
    if (V::general && pl.cardPlanes && cards > 2) {
        // Each card after the second moves one plane up while planes remain.
        const int32_t plane = std::min(cards - 2, pl.lastPlane);
        int32_t moved = c + plane * pl.width;
        while (moved > tc.g.run.IndexTableLast && moved > c) moved -= pl.width;
        c = moved;
    }
    return clampInt(c, 0, kIndexTableSize - 1);
}

// The next-carding offset of a decision point: 300 x the next card when the
// player sees it (DoNC), else 0. `later`: not the hand's first decision.
template <class V>
inline int32_t nextCardOffset(TableContext& tc, const HandPlanes& pl, int32_t t, bool later) {
    if (!(V::general && pl.nextCarding)) return 0;
    int32_t up = tc.r.up, total = t, flag = later ? 1 : 0;
    return tc.g.DoNC(up, total, flag) - (t + 30 * up - 30);
}

// ---------------------------------------------------------------------------
// 11. Insurance, up card an ace.

// Insurance is offered, and with "Insure Blackjack Only" only on a natural.
inline bool insuranceOffered(const ZbG& g, bool natural) {
    const auto& sim = g.setup.SimSetup;
    return sim.InsuranceChar == 1 && (sim.InsureBlackjackOnly == 0 || natural);
}

template <class V>
inline void insureTracked(TableContext& tc, int32_t first, int32_t second) {
    ZbG& g = tc.g;
    TableRound& r = tc.r;
    TrackedRound& t = r.tracked;
    const auto& sim = g.setup.SimSetup;
    bool insure = false;
    if (!V::plain && g.run.TenSideCountOn[0] != 0) {
        // 1. Ten-count insurance: the unseen cards fewer than three times the
        // unseen tens.
        const int32_t n = g.setup.ShoeSize;
        const int32_t remaining = decidesOnRoundStart(g) ? n - g.standard.RoundStartPos + 1
                                                          : n + tc.unseen - 2 * g.standard.Players - g.run.NextCard + 1;
        const int32_t dealTens = g.setup.TcBeforeInsurance[0] != 0 ? insuranceDealTens(g) : 0;
        insure = remaining < g.standard.InsTensThreshold - 3 * g.play.TensSeen[0] - 3 * dealTens;
    } else {
        const int32_t rc = g.play.RunCount[0];
        // (The plain count takes no deal's cards in.)
        const int32_t dealSum = V::plain ? 0 : insuranceDealSum(g);
        const int32_t count = insuranceCount<V::plain>(g, dealSum, tc.unseen);
        // "Insurance Counts": the round's statistics at the insurance count.
        if (V::general && sim.InsuranceCountTables != 0 && g.setup.TcBeforeInsurance[0] != 0 && !tc.in.outsideFilter &&
            rc >= kCountRowLow && rc <= kCountRowHigh) {
            const int32_t index = g.play.RoundCount[0];
            if (g.setup.RunningCountOnly[0] != 0) {
                tc.in.ti = tc.in.ri = clampInt(index, 0, kTrueIndexHigh);
            } else {
                const bool inRange = rc + dealSum >= kInsuranceSumLow && rc + dealSum <= kInsuranceSumHigh;
                tc.in.ti = clampInt(index, 0, kTrueIndexHigh);
                tc.in.ri = clampInt(rc + (inRange ? dealSum : 0), 0, kRunningIndexHigh);
            }
        }
        const int32_t p = g.run.NextCard;
        int32_t level = 0;
        if constexpr (V::general) {
            if (g.run.MultiStrategyOn[0] != 0) level = g.run.CardStrategy[0][depthPosition(p - 1)];
            else if (g.run.BankrollSwitching[0] != 0) level = g.sessions.BankrollSubStrategy[0];
            level = clampInt(level, 0, kMaxSubStrategies - 1);
        }
        const int32_t cdEntry = V::general && g.run.CdSplitPresent != 0 ? g.run.CdSplit[0][level][first][second] : 0;
        if (cdEntry != 0) {
            // 2. The composition table, by the two cards.
            const int32_t value = g.run.InsuranceTenths[0] != 0 ? count + 100 : 10 * count - 300;
            insure = value >= cdEntry;
        } else if (V::general && (r.holePlane != 0 || (g.setup.PartialHoleCardingSwitch != 0 &&
                                                        g.setup.DownUnderTotal == 1001))) {
            // 3. The hole card known: right as often as "Win Insurance Percentage" says.
            if (insuranceOffered(g, isNatural(first, second))) {
                const bool right = g.rnd() * 100.0f < static_cast<float>(sim.HcWinInsurancePercent);
                insure = right ? r.hole == 10 : r.hole != 10;
            }
        } else {
            // 4. The insurance cell of the two-card total.
            int32_t column = first + second + ((first == 1 || second == 1) ? 10 : 0);
            if (V::general && tc.call.switches) {
                if (g.run.MultiStrategyOn[0] != 0) column += g.run.CardInsuranceBase[0][depthPosition(p)];
                if (g.run.BankrollSwitching[0] != 0) column += g.play.BankrollInsuranceShift[0];
                column += kInsuranceSlots * tc.call.heatLevel();
            }
            insure = count >= g.run.InsuranceCells[clampInt(column, 0, kInsuranceCellsSize - 1)];
        }
    }
    // Only a game that offers insurance takes it.
    if (!insure || !insuranceOffered(g, isNatural(first, second))) return;
    takeHole(r);
    t.insured = true;
    t.insurance = r.hole == 10 ? 10 : -5;
}

// ---------------------------------------------------------------------------
// 12. The tracked seat's turn.

template <class V>
class TrackedTurn {
public:
    TrackedTurn(TableContext& tc) : tc_(tc), g_(tc.g), r_(tc.r), t_(tc.r.tracked) {}

    // Plays the hand dealt `first`, `second`; the cards are counted by the
    // caller.
    void play(int32_t first, int32_t second) {
        t_.first = first;
        t_.second = second;
        t_.K = playingCountAtHandStart<V::plain>(g_, tc_.unseen);
        TrackedHand& h0 = t_.hand[0];
        startHand(h0, first, second);
        if constexpr (V::general) g_.play.FirstHandCards[0] = 0;
        recordCard(0, 1, first);
        recordCard(0, 2, second);
        // 2. A natural is paid at once; against a dealer natural the tied
        // rules decide.
        if (isNatural(first, second)) [[unlikely]] {
            t_.natural = true;
            ++r_.tableBlackjacks;
            h0.final = 21;
            h0.result = g_.setup.NaturalPayout;
            if ((r_.up == 1 || r_.up == 10) && dealerNaturalNow(r_)) {
                if (g_.setup.TiedNaturalLoses != 0) h0.result = -10;
                else if (g_.setup.TiedNaturalWins == 0) h0.result = 0;
            }
            return;
        }
        planes_ = handPlanes<V>(tc_);
        t_.cellHole = misreadHole<V>(tc_);
        decide(first, second);
    }

private:
    TableContext& tc_;
    ZbG& g_;
    TableRound& r_;
    TrackedRound& t_;
    HandPlanes planes_;

    int32_t& K() { return t_.K; }
    int32_t sideAdjusted(int32_t K, int32_t table, int32_t cell) const {
        if (!V::general || g_.run.SideCountPlayOn[0] == 0) return K;
        return sideAdjustedCount(g_, K, g_.run.SideCountFactors[table][cell], tc_.unseen);
    }
    // The cards of the first hand as the bonuses read them.
    void recordCard(int32_t h, int32_t slot, int32_t v) {
        if constexpr (!V::general) return;
        if (h != 0) return;
        if (slot < 15) g_.play.HandCardValues[0][0][slot] = static_cast<int16_t>(v);
        if (g_.play.FirstHandCards[0] != 100) g_.play.FirstHandCards[0] = slot;
    }
    // A card drawn to hand h: counted as it is seen.
    int32_t draw(int32_t h) {
        const int32_t v = dealCard(g_);
        see<V::plain>(g_, v);
        TrackedHand& hd = t_.hand[h];
        hd.total += v;
        hd.ace = hd.ace || v == 1;
        ++hd.cards;
        // (Only the composition tables of the general round read them.)
        if (V::general && hd.cards <= 3) hd.firstCards[hd.cards - 1] = v;
        recordCard(h, hd.cards, v);
        return v;
    }
    void bust(TrackedHand& hd) {
        hd.busted = true;
        hd.final = hd.total;
        ++r_.tableBusts;
    }
    int32_t cell(int32_t total, int32_t cards, int32_t hole, int32_t nextCard) const {
        return cellOf<V>(tc_, planes_, total, cards, hole, nextCard);
    }

    // 4. The decision loop of the unsplit hand.
    void decide(int32_t first, int32_t second) {
        TrackedHand& h0 = t_.hand[0];
        for (;;) {
            const int32_t total = first + second;
            const int32_t nc = nextCardOffset<V>(tc_, planes_, total, false);
            const int32_t c = cell(total, 2, t_.cellHole, nc);
            // b. Surrender; a forced error skips surrender and the split test.
            bool error = false;
            if (surrenderCalled(first, second, total, c)) {
                if (playingError<V>(g_)) {
                    error = true;
                } else if (!dealerNaturalNow(r_) || earlySurrenderAgainst(g_, r_.up)) {
                    t_.surrendered = true;
                    h0.final = total + (h0.ace && total <= 11 ? 10 : 0);
                    return;
                }
            }
            // c. The split test (a pair comes seldom: tested first).
            if (first == second && !error && g_.setup.ResplitLimit > 0 && isPair(first)) {
                const int32_t pairCell = cell(first, 2, r_.hole, nc);
                const int32_t K = sideAdjusted(t_.K, kFactorSplit, pairCell);
                if (splitCalled(pairCell, K, false)) {
                    // d. "Discard Split": below its index the second card is
                    // thrown away (it stays counted) for the next card.
                    if (V::general && g_.standard.DiscardSplit != 0 &&
                        t_.K < g_.run.SideCountFactors[kFactorSplit][pairCell]) {
                        const int32_t v = dealCard(g_);
                        see<V::plain>(g_, v);
                        second = v;
                        h0.total = first + second;
                        h0.ace = first == 1 || second == 1;
                        h0.firstCards[1] = second;
                        recordCard(0, 2, second);
                        continue;
                    }
                    // e. A forced error plays the pair unsplit.
                    if (!playingError<V>(g_)) {
                        split(first);
                        return;
                    }
                }
            }
            playUnsplit(c, nc);
            return;
        }
    }

    bool isPair(int32_t v) {
        // Ten-valued cards are a pair only as often as exact pairs come.
        if (V::general && v == 10 && g_.setup.ExactPairs != 0) return g_.rnd() < g_.play.ExactPairP;
        return true;
    }

    bool surrenderCalled(int32_t first, int32_t second, int32_t total, int32_t c) {
        // (Without surrender the minimum total is never passed: tested first,
        // the common game leaves at once. The lean round asks it of the game,
        // so that the total's test joins the others below.)
        const int32_t minimum = g_.run.SurrenderMinimum;
        if (V::general ? total <= minimum : minimum >= kMostTwoCardTotal) return false;
        const bool soft = (first == 1) | (second == 1);
        const int32_t K = t_.K;
        const int32_t entry = g_.run.SurrenderCells[c];
        // Whether the total passes the minimum and may be given up, and the
        // cell's entry reached, come at random: tested together, with one
        // branch.
        const bool mayGiveUp = (total > minimum) & ((total > 11) | ((total <= 7) & !soft));
        if (V::general && mayGiveUp && entry == -kComposition && g_.run.CdSurrenderPresent != 0)
            return K + kCompositionShift >= g_.run.CdSurrender2[0][planes_.level][r_.up][first][second];
        if (!(mayGiveUp & reaches(entry, K))) return false;
        // Without hole-carding a pair of 8s also needs the cell of 10, a pair
        // of 7s that of 9, in the first plane; with hole-carding those cells
        // in the hole-card layout with the true hole card.
        if (entry != -kComposition && first == second && (first == 8 || first == 7)) {
            const int32_t t = first == 8 ? 10 : 9;
            const int32_t other = (V::general && g_.setup.HoleCardingSwitch != 0)
                                      ? holeLayoutCell(r_.holePlane, r_.up, r_.hole, t)
                                      : t + 30 * (r_.up - 1);
            return reaches(g_.run.SurrenderCells[clampInt(other, 0, kIndexTableSize - 1)], K);
        }
        return true;
    }

    // The split entry at the pair cell: the first split (resplit false) or a
    // resplit.
    bool splitCalled(int32_t pairCell, int32_t K, bool resplit) const {
        const int32_t entry = g_.run.SplitCells[pairCell];
        if (entry >= kTwoIndexLow && entry <= kTwoIndexHigh) {
            const int32_t packed = entry + 10000;
            const int32_t part = resplit ? packed % 100 : packed / 100;
            int32_t need = (g_.setup.HalfCountSeat[0] != 0 ? 2 * part : part) + kTrueCountZero;
            if (!V::plain && g_.setup.RunningCountOnly[0] != 0) need += kRunningCountZero - kTrueCountZero;
            return K >= need;
        }
        return reaches(entry, K);
    }

    // The double test at cell c of a hand (hard or soft).
    bool doubleCalled(int32_t h, int32_t c, bool soft) {
        const TrackedHand& hd = t_.hand[h];
        if (soft) return sideAdjusted(t_.K, kFactorSoftDouble, c) >= g_.run.SoftDoubleCells[c];
        const int32_t entry = g_.run.HardDoubleCells[c];
        const int32_t K = sideAdjusted(t_.K, kFactorHardDouble, c);
        if (V::general && entry == -kComposition && g_.run.CdDoublePresent != 0) {
            if (hd.cards != 2) return false;
            return K + kCompositionShift >=
                   g_.run.CdHardDouble2[0][planes_.level][r_.up][hd.firstCards[0]][hd.firstCards[1]];
        }
        return K >= entry;
    }

    // 6. Doubles hand h at cell c: one card ("Discard Double" may replace it),
    // then "Double Down Rescue" may give a hard double up.
    void doubleDown(int32_t h, int32_t c, bool soft) {
        TrackedHand& hd = t_.hand[h];
        hd.doubled = true;
        hd.softDouble = soft;
        const int32_t before = hd.total;
        const bool aceBefore = hd.ace;
        int32_t v = draw(h);
        if (V::general && g_.standard.DiscardDouble != 0) {
            const int32_t table = before + v > 11 ? kFactorHardStand : kFactorSoftStand;
            if (t_.K < g_.run.SideCountFactors[table][clampInt(c + v, 0, kIndexTableSize - 1)]) {
                hd.total -= v;
                hd.ace = aceBefore;
                --hd.cards;
                v = draw(h);
            }
        }
        int32_t total = hd.total;
        if (hd.ace && (total < 12 || (soft && g_.run.SoftDoubleHardOn != 0))) total += 10;
        hd.final = total;
        if (total > 21) {
            bust(hd);
            hd.final = total;
            return;
        }
        // The rescue of a hard double.
        if (V::general && !soft && g_.standard.DoubleDownRescue != 0 && total >= 12 && total <= 17 &&
            total > g_.run.SurrenderMinimum &&
            reaches(g_.run.DoubleSurrenderCells[clampInt(c + v, 0, kIndexTableSize - 1)], t_.K)) {
            if (t_.splits == 0) {
                if (!dealerNaturalNow(r_) || earlySurrenderAgainst(g_, r_.up)) {
                    hd.doubled = false;
                    t_.rescued = true;
                }
            } else {
                hd.doubled = false;
                hd.givenUp = true;
                hd.final = kGivenUpTotal;
            }
        }
    }

    // 6 and 7. The unsplit hand after the surrender and split tests: the
    // double test, then drawing and standing; after a hit the hand goes back
    // to the double test while it may still double. The first decision (two
    // cards, cell c ready) is its own step, so that what it knows is not
    // tested again.
    void playUnsplit(int32_t c, int32_t nc) {
        TrackedHand& hd = t_.hand[0];
        UnsplitState state{c, nc, true, false};
        UnsplitNext next = unsplitStep<true>(state);
        while (next == UnsplitNext::Again)
            next = unsplitStep<false>(state);
        if (next == UnsplitNext::Stands) hd.final = hd.total + (hd.ace && hd.total <= 11 ? 10 : 0);
    }

    // What the next decision of the unsplit hand reads: its cell (and
    // next-carding offset), whether the cell is that of the hand as it
    // stands, and whether the hand is in the soft loop.
    struct UnsplitState {
        int32_t c, nc;
        bool cellReady;
        bool inSoftLoop;
    };
    enum class UnsplitNext { Again, Stands, Over };

    // One decision of the unsplit hand; `First`: its first, on two cards with
    // its cell ready.
    template <bool First>
    UnsplitNext unsplitStep(UnsplitState& state) {
        TrackedHand& hd = t_.hand[0];
        int32_t& c = state.c;
        int32_t& nc = state.nc;
        const bool soft = hd.ace & (hd.total <= 11);
        if (!First && !state.cellReady) {
            nc = nextCardOffset<V>(tc_, planes_, hd.total, true);
            c = cell(hd.total, hd.cards, t_.cellHole, nc);
        }
        state.cellReady = false;
        assert(!First || hd.cards == 2);
        const bool mayDouble =
            First || (hd.cards == 2) | ((hd.cards <= g_.setup.DoubleCardLimit) & (hd.total <= 11));
        if (mayDouble && doubleCalled(0, c, soft) && !playingError<V>(g_)) {
            doubleDown(0, c, soft);
            return UnsplitNext::Over;
        }
        if (soft) {
            // Soft hands: K adjusted for the side count on entering the loop,
            // not looked up again after a soft hit; no forced errors.
            if (First || !state.inSoftLoop) {
                state.inSoftLoop = true;
                t_.K = sideAdjusted(t_.K, kFactorSoftStand, c);
            }
            if (softStands(c)) return UnsplitNext::Stands;
            draw(0);
            return UnsplitNext::Again;
        }
        state.inSoftLoop = false;
        if (hardStands(0, c)) return UnsplitNext::Stands;
        // A forced error stands instead of hitting.
        if (playingError<V>(g_)) return UnsplitNext::Stands;
        draw(0);
        if (hd.total > 21) {
            bust(hd);
            return UnsplitNext::Over;
        }
        nc = nextCardOffset<V>(tc_, planes_, hd.total, true);
        c = cell(hd.total, hd.cards, t_.cellHole, nc);
        state.cellReady = true;
        if (!V::plain && g_.setup.TcBeforeInsurance[0] != 0)
            t_.K = playingCountAfterCard<V::plain>(g_, t_.K, g_.run.SideCountFactors[kFactorHardStand][c],
                                                   tc_.unseen);
        // "Multi-Card Surrender" after a hit, with the dealer-natural checks.
        if (V::general && g_.standard.MultiCardSurrender != 0 && hd.total > g_.run.SurrenderMinimum &&
            hd.total > 11 && reaches(g_.run.SurrenderCells[c], t_.K) &&
            (!dealerNaturalNow(r_) || earlySurrenderAgainst(g_, r_.up))) {
            t_.surrendered = true;
            hd.final = hd.total;
            return UnsplitNext::Over;
        }
        return UnsplitNext::Again;
    }

    bool softStands(int32_t c) const {
        const int32_t entry = g_.run.SoftStandCells[c];
        if (runningStandCode(entry)) return g_.play.RunCount[0] >= entry - kRunningStandShift;
        return t_.K >= entry;
    }

    // The hard stand test of the unsplit hand.
    bool hardStands(int32_t h, int32_t c) const {
        const TrackedHand& hd = t_.hand[h];
        const int32_t entry = g_.run.HardStandCells[c];
        const int32_t K = t_.K;
        if (K >= entry) return true;
        if (runningStandCode(entry) && g_.play.RunCount[0] >= entry - kRunningStandShift) return true;
        if (V::general && g_.run.CdStandOn != 0) {
            const int32_t level = planes_.level, up = r_.up;
            const int32_t* f = hd.firstCards;
            if (hd.cards == 2 && g_.run.CdPresent2 != 0)
                return entry == kComposition && K + kCompositionShift >= g_.run.CdHardStand2[0][level][up][f[0]][f[1]];
            if (hd.cards == 3 && g_.run.CdPresent3 != 0)
                return entry == kComposition &&
                       K + kCompositionShift >= g_.run.CdHardStand3[0][level][up][f[0]][f[1]][f[2]];
            return K >= g_.run.SplitStandCells[c];
        }
        return false;
    }

    // 4e and 5. Splits the pair of `pair` and plays the split hands one
    // after another, each completed before the next.
    void split(int32_t pair) {
        t_.splits = 1;
        t_.hands = 2;
        if constexpr (V::general) g_.play.FirstHandCards[0] = 100;
        for (int32_t h = 0; h < 2; ++h)
            startHand(t_.hand[h], pair, 0);
        const bool aces = pair == 1;
        if constexpr (kBuild.batchTables)
            if (aces) quillam::noteAceSplit(g_);
        for (int32_t h = 0; h < t_.hands; ++h) {
            TrackedHand& hd = t_.hand[h];
            // The second card, and resplits while the card pairs again.
            for (;;) {
                const int32_t v = draw(h);
                if constexpr (kBuild.batchTables)
                    if (aces && v == 1) quillam::noteAceOnSplitAce(g_);
                if (!V::plain && g_.setup.TcBeforeCloseDecision[0] != 0) {
                    const int32_t c = cell(hd.total, 2, r_.hole, 0);
                    const int32_t weight = g_.run.SideCountFactors[kFactorHardStand][c];
                    t_.K = playingCountAfterCard<V::plain>(g_, t_.K, weight, tc_.unseen);
                }
                const bool mayResplit = t_.splits < g_.setup.ResplitLimit && t_.hands < kTrackedHands &&
                                        !(g_.standard.ResplitFirstHandOnly != 0 && h != 0) && v == pair &&
                                        (!aces || g_.run.ResplitAcesOn != 0);
                if (mayResplit && isPair(pair)) {
                    const int32_t nc = nextCardOffset<V>(tc_, planes_, pair, true);
                    const int32_t pairCell = cell(pair, 2, r_.hole, nc);
                    if (splitCalled(pairCell, sideAdjusted(t_.K, kFactorSplit, pairCell), true)) {
                        ++t_.splits;
                        startHand(t_.hand[t_.hands++], pair, 0);
                        hd.total -= v;
                        hd.cards = 1;
                        continue;
                    }
                }
                break;
            }
            playSplitHand(h, aces);
        }
    }

    // 5. One split hand after its second card.
    void playSplitHand(int32_t h, bool aces) {
        TrackedHand& hd = t_.hand[h];
        if (aces && g_.setup.DrawToSplitAces == 0) {
            // One card to each split ace.
            hd.final = hd.total + 10;
            return;
        }
        if (aces && g_.setup.AceElevenOn != 0) {
            // "Ace=11": played on as a hard hand of card + 11.
            hd.total += 10;
            hd.ace = false;
        }
        t_.cellHole = misreadHole<V>(tc_);
        // Double after split.
        const bool soft = hd.ace && hd.total <= 11;
        int32_t nc = nextCardOffset<V>(tc_, planes_, hd.total, true);
        int32_t c = cell(hd.total, hd.cards, t_.cellHole, nc);
        if (g_.setup.DoubleAfterSplit != 0 && doubleCalled(h, c, soft)) {
            doubleDown(h, c, soft);
            return;
        }
        // Drawing and standing, without the two-card and composition tables.
        for (;;) {
            const bool isSoft = hd.ace && hd.total <= 11;
            if (isSoft) {
                const int32_t entry = g_.run.SoftStandCells[c];
                const bool stands = runningStandCode(entry)
                                        ? g_.play.RunCount[0] >= entry - kRunningStandShift
                                        : t_.K >= entry;
                if (stands) break;
            } else if (t_.K >= g_.run.SplitStandCells[c]) {
                break;
            }
            draw(h);
            if (hd.total > 21) {
                bust(hd);
                return;
            }
            nc = nextCardOffset<V>(tc_, planes_, hd.total, true);
            c = cell(hd.total, hd.cards, t_.cellHole, nc);
            if (!(hd.ace && hd.total <= 11)) t_.K = sideAdjusted(t_.K, kFactorHardStand, c);
        }
        hd.final = hd.total + (hd.ace && hd.total <= 11 ? 10 : 0);
    }
};

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
