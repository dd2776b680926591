// Playing a round of the fullest build: insurance and the peek, the seats'
// hands (surrender, splits, doubles, hits) and the dealer's hand. Templates on
// the round's version and inline functions only, folded into the round by
// engine/full/round_loop.cpp, the one source that includes this header.
#pragma once

#include <algorithm>

#include "engine/class/inlining.h"
#include "engine/class/rounding.h"
#include "engine/full/round_loop.h"

namespace zbg {
// Plays one round from the insurance offer to the dealer's final total, for versions picked at
// compile time. The round goes through insurance(), then playSeat() for the seats, then
// dealerPlay(). The steps share the shoe position NextCard, the running counts, each seat's hands
// and the hole card, which whichever step first needs it deals and marks with holeOut_, so that it
// leaves the shoe once. Decisions compare a count with a cell found at seat, plane, up card and
// total. The lean versions read a hand's first draws from prepared tables and fall back to
// card-by-card loops with the same results.
inline namespace ZBG_NS {
namespace full {

// The act-if test of a decision cell: the play is made when the play count
// reaches the cell; a "less than" cell makes it only below its index.
inline bool passes(int32_t cell, int32_t pc) {
    // Cells between -31900 and -31000 carry a "less than" index moved down by 31500: a cell of
    // -31495 makes the play while the count is below 5. Both ends of the range are excluded.
    if (cell > -31900 && cell < -31000) return pc < cell + 31500;
    return pc >= cell;
}

// Such a cell is compared with the running count instead of the play count, after 24970 is taken
// off: 25000 asks for a running count of at least 30. The caller must test for it before passes(),
// which would read it as an unreachable index.
inline bool runningCountCell(int32_t cell) { return cell >= 24901 && cell <= 25099; }

// Card ids run suit by suit in blocks of 13, from 1. Id 14 is therefore suit 2, denomination 1,
// and id 13 is suit 1, denomination 13. An id of 0 gives 0 in both functions.
inline int32_t suitOf(int32_t id) { return id >= 1 ? (id - 1) / 13 + 1 : 0; }
inline int32_t denominationOf(int32_t id) { return id >= 1 ? (id - 1) % 13 + 1 : 0; }

// Derives the play count from the seat's running count and the present depth. Until a caller asks
// for this, r.pc keeps the count the round began with, so the set-up flags at the call sites
// decide how fresh a decision's count is.
inline void RoundLoop::recountPlay(int32_t s) {
    auto& r = seat_[s];
    // A running-count seat uses its count unconverted. Otherwise a count outside the true-count
    // table's range becomes the nearer limit itself, without a lookup, which keeps tcAt inside its
    // table.
    if (g.setup.RunningCountOnly[s] != 0) r.pc = r.prc;
    else if (r.prc > kTcRunningHigh) r.pc = kTcRunningHigh;
    else if (r.prc < kTcRunningLow) r.pc = kTcRunningLow;
    else r.pc = tcAt(s, r.prc, depthPosition(s));
}

// Gives the count one decision is judged by. With a side count in play, the seat's surplus or
// shortage against the quarter decks dealt is weighted by a factor of this very table and cell, so
// two decisions of one hand may see different counts.
template <class V>
inline int32_t RoundLoop::decisionCount(int32_t s, int32_t table, int32_t idx) const {
    const auto& r = seat_[s];
    if (!V::general || g.run.SideCountPlayOn[s] == 0) return r.pc;
    // The depth is clamped because it indexes QuarterDecksDealt directly.
    const int32_t depth = clampInt(depthPosition(s), 0, kPositionLast);
    const int32_t v = r.prc + (g.play.SideCount[s] - g.run.QuarterDecksDealt[s][depth]) * g.run.SideCountFactors[table][idx];
    // Only an adjusted count strictly between 20 and 120 is converted. Outside that band the side
    // count is ignored and the ordinary play count decides.
    if (v > 20 && v < 120) return tcAt(s, v, depthPosition(s));
    return r.pc;
}

// Says yes on each PlayErrorEvery-th call and starts again: with 50, calls 1 to 49 return false
// and call 50 returns true. The call itself advances the counter, so callers put it last in their
// conditions, where only plays that would really be made are counted.
template <class V>
inline bool RoundLoop::playError(int32_t s) {
    if (!V::general || g.run.PlayErrorEvery[s] <= 0) return false;
    if (++g.play.PlayErrorCount[s] < g.run.PlayErrorEvery[s]) return false;
    g.play.PlayErrorCount[s] = 0;
    return true;
}

// In a face-up game every seat is visible. In a face-down game a seat sees itself, and a direct
// neighbour only if its peek flag for that side is set.
inline bool RoundLoop::visibleTo(int32_t s, int32_t other) const {
    if (other == s) return true;
    if (g.setup.CardsFaceDown == 0) return true;
    if (s < 0 || s >= kMaxSeats) return false;
    return (other == s - 1 && g.setup.PeekRight[s] != 0) || (other == s + 1 && g.setup.PeekLeft[s] != 0);
}

// Gives the count for the insurance decision without changing any running count: the cards on the
// table are added to a local sum, and playSeat() enters the seat's cards into RunCount later.
template <class V>
inline int32_t RoundLoop::insuranceCount(int32_t s) {
    int32_t sum = 0;
    if (g.setup.TcBeforeInsurance[s] != 0) {
        const bool tweak = g.run.InsuranceTweakOn[s] != 0;
        // Under the tweak the neighbour rules do not apply: the seat counts its own cards alone in
        // a face-down or one-seat game, and otherwise those of every seat that bet.
        const bool ownOnly = tweak && (g.setup.CardsFaceDown != 0 || seatCount<V>() == 1);
        for (int32_t o = 0; o < seatCount<V>(); ++o) {
            if (g.play.SeatBet[o] <= 0) continue;
            if (tweak ? (ownOnly && o != s) : !visibleTo(s, o)) continue;
            for (int32_t c = 1; c <= 2; ++c) {
                const int32_t v = g.play.HandCardValues[0][o][c], id = g.play.HandCardIds[0][o][c];
                if (tweak) {
                    // The tweak takes points by value alone and leaves aces out; the other branch
                    // goes by value and card id.
                    if (v != 1) sum += g.run.CountValues[s][v];
                } else {
                    sum += cardPoints(s, v, id);
                }
            }
        }
    }
    // Tenths need a finer table than tcAt: its first index is ten times the count above 70, so a
    // total of 72 reads row 20. The side-count surplus joins the sum here only, and both indexes
    // are clamped to the table.
    if (g.run.InsuranceTenths[s] != 0) {
        int32_t side = 0;
        if (g.run.SideCountPlayOn[s] != 0) side = g.play.SideCount[s] - g.run.QuarterDecksDealt[s][clampInt(depthPosition(s), 0, kPositionLast)];
        const int32_t i = clampInt(10 * (g.play.RunCount[s] + (g.setup.TcBeforeInsurance[s] != 0 ? sum : 0) + side - 70), 0,
                                   kInsCountIndexes - 1);
        return g.setup.InsuranceTcTable[s][i][clampInt(g.run.NextCard, 0, kInsCardIndexes - 1)];
    }
    if (g.setup.TcBeforeInsurance[s] == 0) return g.play.RoundCount[s];
    const int32_t rc = clampInt(g.play.RunCount[s], kTcRunningLow, kTcRunningHigh);
    if (g.setup.RunningCountOnly[s] != 0) return clampInt(rc + sum, kTcRunningLow, kTcRunningHigh);
    const int32_t withSum = rc + sum;
    // If the table's cards push the count outside 0 to 140, they are dropped altogether and the
    // count without them is converted.
    return tcAt(s, (withSum < 0 || withSum > 140) ? rc : withSum, g.run.NextCard);
}

// Offers insurance against an ace, then settles the peek for any up card. It must run before the
// seats play, because playSeat() ends at once when the peek has found a natural.
template <class V>
ZBG_ALWAYS_INLINE void RoundLoop::insurance() {
    // The call comes before the seats are visited, so a bet it changes is the one insured.
    if (V::general && g.run.BigPlayerOn != 0 && g.setup.SimSetup.BpCallTime == 2) bigPlayerCall();
    // In a game without a hole card the next card is only looked at, to settle the bet. It stays
    // in the shoe, since the seats may draw first.
    if (up_ == 1) [[unlikely]] {
        // The hole card of a game without one, as it will be drawn.
        const int32_t hole = holeOut_ ? hole_ : peekNext();
        for (int32_t s = 0; s < seatCount<V>(); ++s) {
            if (g.play.SeatBet[s] <= 0) continue;
            auto& r = seat_[s];
            const int32_t a = g.play.HandCardValues[0][s][1], b = g.play.HandCardValues[0][s][2];
            bool insure;
            if (g.run.TenSideCountOn[s] != 0) {
                // R is the number of cards the seat has not seen: those from NextCard to the end
                // of the shoe, plus dealt ones it could not count.
                int32_t R = g.setup.ShoeSize - g.run.NextCard + 1;
                R += g.setup.SeenBasisTray[s] != 0 ? g.run.NextCard - g.play.CountedFrom : g.play.UnseenCards[s];
                int32_t tens = 0;
                if (g.setup.TcBeforeInsurance[s] != 0)
                    for (int32_t o = 0; o < seatCount<V>(); ++o)
                        if (g.play.SeatBet[o] > 0 && visibleTo(s, o))
                            tens += (g.play.HandCardValues[0][o][1] == 10) + (g.play.HandCardValues[0][o][2] == 10);
                // Insurance pays 2 to 1, so it gains when more than a third of the unseen cards
                // are tens. One deck has 48 non-aces, three times its 16 tens: with 4 tens seen
                // and none on the table, the seat insures while R is below 36.
                insure = !(R >= g.setup.NonAceCards - 3 * g.play.TensSeen[s] - 3 * tens);
            } else {
                const int32_t count = insuranceCount<V>(s);
                // Stored offsets are divided by kInsuranceSlots to give a table number. Card
                // strategy and bankroll shifts add up, but a tracked slug in play replaces their
                // sum for the tracking seat. The clamp keeps the result usable as an index into
                // CdSplit as well.
                int32_t sub = g.run.MultiStrategyOn[s] != 0 ? g.run.CardInsuranceBase[s][pos()] / kInsuranceSlots : 0;
                if (V::general && g.run.BankrollSwitching[s] != 0) sub += g.play.BankrollInsuranceShift[g.setup.SeatPlayer[s]] / kInsuranceSlots;
                if (V::general && s == g.run.TrackerSeat && g.play.SlugInPlay > 0) sub = g.cut.ZoneState;
                sub = clampInt(sub, 0, kMaxSubStrategies - 1);
                int32_t total = a + b;
                // An ace counts as 11 here, so ace and 6 look up slot 17 and two aces slot 12.
                if ((a == 1 || b == 1) && total <= 11) total += 10;
                const int32_t cell = g.run.InsuranceCells[clampInt(s * g.run.InsuranceStride + sub * kInsuranceSlots + total, 0,
                                                               kInsuranceCellsSize - 1)];
                insure = count >= cell;
                if (V::general && g.run.CdSplitPresent != 0) {
                    // A nonzero entry for the exact two cards overrides the cell just tested. Both
                    // kinds of count are first brought to the entries' scale: a plain count of 42
                    // and a tenths count of 20 both become 120.
                    const int32_t entry = g.run.CdSplit[s][sub][a][b];
                    if (entry != 0) {
                        const int32_t v = g.run.InsuranceTenths[s] != 0 ? count + 100 : 10 * count - 300;
                        insure = !(v < entry);
                    }
                }
            }
            if (!insure) continue;
            r.insured = true;
            // 10 against -5 is the 2 to 1 payoff on a stake of half the bet. The tables below hold
            // the same ratio as 2 bets against -1, whereas the last one multiplies the bet by 10
            // or -5, so their totals are not on one scale.
            r.insurance = hole == 10 ? 10 : -5;
            const int32_t bet = g.play.SeatBet[s];
            // The play statistics hold 56 cells a seat. Slot 51 is insurance, 52 surrender, 54
            // soft doubles and 55 hard doubles.
            const int32_t cell = 56 * s + 51;
            ++g.stats.zxsttccntINS_[r.tcI];
            g.stats.zxsttccntINSub_[r.tcI] += bet;
            g.stats.zxsttccntINSwl_[r.tcI] += hole == 10 ? 2 * bet : -bet;
            ++g.stats.zxply1tableu1_[cell];
            g.stats.zxply1tableu5_[cell] += bet;
            g.stats.zxply1tableu6_[cell] += hole == 10 ? 2 * bet : -bet;
            if (hole == 10) ++g.stats.zxply1tableu2_[cell];
            if (massOn<V>()) {
                ++g.stats.zxstrccntINS_[r.rcI];
                g.stats.zxstrccntINSub_[r.rcI] += bet;
                g.stats.zxstrccntINSwl_[r.rcI] += bet * r.insurance;
            }
        }
    }
    // The peek (one test, no chain of branches: the cards come at random).
    if (holeOut_ & peekedNatural_[up_][hole_]) {
        dealerNatural_ = true;
        // Tells playSeat() to let each seat's two cards stand and dealerPlay() to draw nothing.
        naturalSettled_ = true;
    }
}

// Plays one seat from its first look at the cards to its last hand. The order is fixed: count the
// visible cards, choose the strategy plane, stop for a settled dealer natural, recount if asked,
// then natural, surrender and the hands. Surrender and naturals may deal the hole card, so moving
// them would change who gets which card.
template <class V>
ZBG_ALWAYS_INLINE void RoundLoop::playSeat(int32_t s) {
    if (g.play.SeatBet[s] <= 0) return;
    auto& r = seat_[s];
    Hand& h0 = r.hand[0];
    r.hands = 1;
    // Every seat that bet holds two cards here.
    r.natural = h0.ace & (h0.total == 11);
    // 1. What the seat sees when it starts to play.
    int32_t rc = g.play.RunCount[s];
    if (counts_[s]) {
        const int32_t first = roundStart_;
        if (!V::general && V::solo && first >= 1 && first + 2 <= summedTo_) {
            // One seat: its two cards and the up card are the round's first
            // three, already in the running sums over the shoe.
            const int32_t* to = pointsOf(s);
            // The difference of two running sums covers exactly positions first to first + 2: for
            // a round starting at 10 it is to[12] - to[9]. The test above keeps all three cards
            // within the summed part of the shoe.
            rc += to[first + 2] - to[first - 1];
        } else {
            rc += cardPoints(s, up_, upId_);
            rc += seenPoints<V>(s);
            for (int32_t c = 1; c <= 2; ++c)
                rc += cardPoints(s, g.play.HandCardValues[0][s][c], g.play.HandCardIds[0][s][c]);
        }
    }
    g.play.RunCount[s] = rc;
    r.prc = rc;
    // Starts from the round's count, not from the cards just added. A seat without
    // TcBeforeFirstDecision makes its first decisions with this value.
    r.pc = g.play.RoundCount[s];
    // In a face-down game the two cards stay hidden for now; a double or a bust turns them over
    // later, and firstShown_ keeps that from happening twice.
    if (!V::general || g.setup.CardsFaceDown == 0) {
        for (int32_t c = 1; c <= 2; ++c)
            show<V>(g.play.HandCardValues[0][s][c], g.play.HandCardIds[0][s][c]);
        if constexpr (V::general) firstShown_[s] = true;
    }
    // A plane is an offset into the index tables that selects one sub-strategy. Splits have their
    // own, because with a slug in play the playing decisions move by ZoneState planes and the
    // split decisions by SlugInPlay planes.
    int32_t plane = g.run.MultiStrategyOn[s] != 0 ? g.run.CardStrategyBase[s][pos()] : 0;
    if (V::general && g.run.BankrollSwitching[s] != 0) plane += g.play.BankrollPlane[g.setup.SeatPlayer[s]];
    r.plane = plane;
    r.splitPlane = plane;
    if (V::general && s == g.run.TrackerSeat && g.play.SlugInPlay > 0) {
        r.plane += kSubStrategyCells * g.cut.ZoneState;
        r.splitPlane += kSubStrategyCells * g.play.SlugInPlay;
    }
    // 2. The dealer's natural, found by the peek, ends the round here: the
    //    seat's two cards stand, and the bonuses judge their total.
    if (naturalSettled_) [[unlikely]] {
        // Totals count aces as 1, so 10 is added when an ace fits as 11: ace and 6 are held as 7
        // and end as 17.
        h0.final = h0.total + (h0.ace && h0.total <= 11 ? 10 : 0);
        return;
    }
    if (g.setup.TcBeforeFirstDecision[s] != 0) recountPlay(s);
    // 3. A natural is not played; the hole card of a game without one is
    //    turned when it may be a dealer natural.
    if (r.natural) [[unlikely]] {
        // Against other up cards two cards cannot make a natural, so no hole card is dealt on this
        // seat's account.
        if ((up_ == 1 || up_ == 10) && !holeOut_) {
            int16_t id = 0;
            hole_ = deal(id);
            holeId_ = id;
            holeOut_ = true;
        }
        h0.final = 21;
        return;
    }
    // 4. Surrender.
    const int32_t b0 = cellsOf<V>(s, r.plane);
    // The test may itself deal the hole card, even when it then answers no. Later steps therefore
    // check holeOut_ again.
    if (surrenderTest<V>(s, b0, h0.total)) [[unlikely]] {
        r.surrendered = true;
        h0.final = h0.total + (h0.ace && h0.total <= 11 ? 10 : 0);
        const int32_t bet = g.play.SeatBet[s];
        const int32_t cell = 56 * s + 52;
        ++g.stats.zxply1tableu1_[cell];
        // This table's losses are in half bets: a surrender costs 1, a rescued double 2, and a
        // lost insurance 1.
        g.stats.zxply1tableu6_[cell] -= bet;
        g.stats.zxply1tableu5_[cell] += bet;
        return;
    }
    if constexpr (!V::general) {
        // (The lean split test reads and changes nothing: the split hands'
        // step tests it again.)
        if (splitTest<V>(s, 0, true)) [[unlikely]]
            playSplitHands<V>(s, b0);
        else
            playUnsplitHand<V>(s, b0);
        return;
    }
    // r.hands grows while the loop runs, as playHand() appends split hands behind the current one.
    // The h == 0 and no-splits test is made afresh for each hand.
    for (int32_t h = 0; h < r.hands; ++h)
        playHand<V>(s, h, h == 0 && r.splits == 0, b0);
}

// Kept out of line so that the common unsplit path stays compact. The first playHand() call
// repeats the split test and carries the split out.
template <class V>
__attribute__((noinline)) void RoundLoop::playSplitHands(int32_t s, int32_t firstCells) {
    static_assert(!V::general, "the general version plays every hand through playHand");
    auto& r = seat_[s];
    for (int32_t h = 0; h < r.hands; ++h)
        playHand<V>(s, h, h == 0 && r.splits == 0, firstCells);
}

// The first hand as playHand plays it when it is not split: two cards, which
// may double and cannot have busted, and the cells of the seat's first plane.
template <class V>
ZBG_ALWAYS_INLINE void RoundLoop::playUnsplitHand(int32_t s, int32_t cells) {
    static_assert(!V::general, "the general version plays every hand through playHand");
    auto& r = seat_[s];
    Hand& hd = r.hand[0];
    // Doubling.
    {
        // Rows are read at most at slot 29, whatever the total.
        const int32_t idx = cells + std::min(hd.total, 29);
        if (doubleTest<V>(s, 0, idx)) [[unlikely]] {
            doubleFirstHand<V>(s, idx);
            // A rescued hand gets 30 as its final total, a mark outside ordinary totals, and is
            // not flagged as busted.
            if (hd.rescued) {
                hd.final = 30;
            } else {
                int32_t t = hd.total;
                // With SoftDoubleHardOn the ace of a doubled soft hand stays 11: ace and 6 drawing
                // a 9 is 16, counted as 26 and busted. Without it the hand ends as 16.
                if (hd.ace && ((hd.softDouble && g.run.SoftDoubleHardOn != 0) || t <= 11)) t += 10;
                hd.final = t;
                hd.busted = t > 21;
            }
            return;
        }
    }
    // Hit or stand: the first two draws from the table by the next two
    // cards, then on card by card while the hand still draws.
    if (V::solo && playerByTable_) {
        const int32_t p = g.run.NextCard;
        // The table covers only play counts from playerPcLow_ up to, but not including,
        // playerPcHigh_, and both next cards must exist in the shoe. Otherwise the loop below
        // plays the hand from the start.
        if (p >= 1 && p + 1 <= kShoeEnd && r.pc >= playerPcLow_ && r.pc < playerPcHigh_) [[likely]] {
            const int32_t first = g.setup.ShoeValues[p], second = g.setup.ShoeValues[p + 1];
            const uint8_t* const rows = playerDraws_.rowsOf(up_);
            const uint8_t before = PlayerDrawTable::startOf(rows, hd.total, hd.ace);
            const uint8_t once = PlayerDrawTable::after(rows, before, first);
            const uint8_t twice = PlayerDrawTable::after(rows, once, second);
            // The state after each card says whether the hand draws again, so taken is 0, 1 or 2.
            // This relies on a hand that stands keeping its state when further cards are applied.
            const int32_t taken = int32_t{PlayerDrawTable::draws(before)} + int32_t{PlayerDrawTable::draws(once)};
            if (counts_[s]) {
                int32_t points;
                if (p + 1 <= summedTo_) [[likely]] {
                    const int32_t* to = pointsOf(s);
                    // Covers the cards taken and no more: with p at 40 and two taken it is to[41]
                    // - to[39], and with none taken it is 0.
                    points = to[p + taken - 1] - to[p - 1];
                } else {
                    // Beyond the summed part each card's points are masked: minus one keeps all
                    // bits, zero clears them, so an untaken card adds nothing and no branch is
                    // needed.
                    points = (cardPoints(s, first, g.setup.ShoeCards[p]) & -static_cast<int32_t>(taken >= 1)) +
                             (cardPoints(s, second, g.setup.ShoeCards[p + 1]) & -static_cast<int32_t>(taken >= 2));
                }
                r.prc += points;
                g.play.RunCount[s] += points;
            }
            g.run.NextCard = p + taken;
            hd.cards += taken;
            hd.total = PlayerDrawTable::total(twice);
            hd.ace = PlayerDrawTable::ace(twice);
            hd.busted = hd.total > 21;
            // A hand that still draws after two cards falls through to the loop, which goes on
            // from the totals, count and shoe position stored above.
            if (!PlayerDrawTable::draws(twice)) [[likely]] {
                finishUnsplitHand(hd);
                return;
            }
        }
    }
    int32_t plane = r.plane;
    for (;;) {
        const int32_t idx = cells + std::min(hd.total, 29);
        if (standTest<V>(s, 0, idx, true)) break;
        addCard<V>(s, 0, true);
        // A hand longer than kHandCards reuses the last slot of its row.
        const int32_t c = std::min(hd.cards, kHandCards);
        show<V>(g.play.HandCardValues[0][s][c], g.play.HandCardIds[0][s][c]);
        // After a hit the play count is renewed unless the hand is soft, which keeps its earlier
        // count.
        if (g.setup.TcBeforeInsurance[s] != 0 && !(hd.ace && hd.total <= 11)) recountPlay(s);
        // Each hit moves a card-switching seat on to the next plane, but only while that plane
        // still lies inside the index table. The row start must be recomputed with it.
        if (g.run.CardSwitching[s] != 0 && s * g.run.SeatStride + plane + kSubStrategyCells + 300 <= g.run.IndexTableLast) [[unlikely]] {
            plane += kSubStrategyCells;
            cells = base(s, plane, up_);
        }
        if (hd.total > 21) {
            hd.busted = true;
            break;
        }
    }
    finishUnsplitHand(hd);
}

// A hand that has stopped drawing: its final total (a bust as 22 or more).
ZBG_ALWAYS_INLINE void RoundLoop::finishUnsplitHand(Hand& hd) {
    int32_t t = hd.total;
    if (hd.ace && t <= 11 && t + 10 <= 21) t += 10;
    hd.final = hd.busted ? std::max(t, 22) : t;
}

// Decides on late surrender, or early surrender where the rules allow it. Totals from 8 to 11 and
// soft hands are refused at once.
template <class V>
inline bool RoundLoop::surrenderTest(int32_t s, int32_t b0, int32_t total) {
    const Hand& h0 = seat_[s].hand[0];
    if (h0.cards != 2) return false;
    if (!(total > g.run.SurrenderMinimum && (total > 11 || (total < 8 && !h0.ace)))) return false;
    const int32_t a = g.play.HandCardValues[0][s][1], b = g.play.HandCardValues[0][s][2];
    const int32_t idx = b0 + total;
    const int32_t cell = g.run.SurrenderCells[idx];
    const int32_t pc = seat_[s].pc;
    bool ok;
    // -9876 sends the decision to a table by the exact two cards, whose entries lie 60 above the
    // count: a count of 0 meets an entry of 60.
    if (V::general && cell == -9876 && g.run.CdSurrenderPresent != 0)
        ok = pc + 60 >= g.run.CdSurrender2[s][subStrategy(seat_[s].plane)][up_][a][b];
    else ok = passes(cell, pc);
    // A pair of eights or sevens must pass a second cell too, in slots 10 and 9. Those slots are
    // free, because totals 8 to 11 never get this far.
    if (ok && a == b && a == 8) ok = passes(g.run.SurrenderCells[b0 + 10], pc);
    if (ok && a == b && a == 7) ok = passes(g.run.SurrenderCells[b0 + 9], pc);
    if (!ok) return false;
    // Comes before the hole card is dealt, so a surrender missed by mistake takes no card from the
    // shoe.
    if (playError<V>(s)) return false;
    // The dealer must not hold a natural.
    if (!holeOut_) {
        int16_t id = 0;
        hole_ = deal(id);
        holeId_ = id;
        holeOut_ = true;
    }
    // A dealer natural cancels the surrender unless the rule for that up card honours it anyway.
    // The hole card stays out either way.
    if (natural(up_, hole_) && !((up_ == 1 && g.run.SurrenderVsAce != 0) || (up_ == 10 && g.run.SurrenderVsTen != 0))) return false;
    return true;
}

template <class V>
inline bool RoundLoop::splitTest(int32_t s, int32_t h, bool first) {
    auto& r = seat_[s];
    const Hand& hd = r.hand[h];
    if (hd.cards != 2) return false;
    const int32_t v = g.play.HandCardValues[h][s][1];
    if (v != g.play.HandCardValues[h][s][2]) return false;
    // The second limit protects the seat's hand array, to which playHand() appends without a check
    // of its own.
    if (r.splits >= g.setup.ResplitLimit || r.hands >= kHands) return false;
    if (v == 1 && r.splits > 0 && g.run.ResplitAcesOn == 0) return false;
    // With the flag at -1 only hand 0 may be split again.
    if (r.splits > 0 && g.setup.SimSetup.ResplitFirstHandOnly == -1 && h != 0) return false;
    // Only an exact pair of ten-valued cards may be split under exact pairs.
    if (v == 10 && g.setup.ExactPairs != 0 &&
        denominationOf(g.play.HandCardIds[h][s][1]) != denominationOf(g.play.HandCardIds[h][s][2]))
        return false;
    const int32_t idx = cellsOf<V>(s, r.splitPlane) + v;
    const int32_t cell = g.run.SplitCells[idx];
    bool ok;
    if (cell == -1049) {
        // Always split, except a suited pair when custom rule 10 pays on a 7
        // as the player's first exact card.
        ok = !(V::general && g.run.CustomRulesOn != 0 && g.setup.SimSetup.CustomRuleExactCards[10][0] == 7 &&
               suitOf(g.play.HandCardIds[h][s][1]) == suitOf(g.play.HandCardIds[h][s][2]));
    } else if (cell >= -9999 && cell <= -2902) {
        // One cell packs two indexes: the hundreds for the first split, the last two digits for
        // resplits. A cell of -7975 gives 2025, so x is 20 at first and 25 later, and the count
        // needed is 60 or 65. Half-count seats double x before the 40 is added.
        const int32_t packed = cell + 10000;
        const int32_t x = r.splits == 0 ? packed / 100 : packed % 100;
        int32_t need = (g.setup.HalfCountSeat[s] != 0 ? 2 * x : x) + 40;
        if (g.setup.RunningCountOnly[s] != 0) need += 30;
        ok = decisionCount<V>(s, kFactorSplit, idx) >= need;
    } else {
        ok = passes(cell, decisionCount<V>(s, kFactorSplit, idx));
    }
    if (ok && first && playError<V>(s)) ok = false;
    return ok;
}

template <class V>
inline bool RoundLoop::doubleTest(int32_t s, int32_t h, int32_t idx) {
    const Hand& hd = seat_[s].hand[h];
    // A soft or a hard total comes at random: the table is picked without a
    // branch.
    const bool soft = hd.ace & (hd.total <= 11);
    const int16_t* const cells = soft ? g.run.SoftDoubleCells : g.run.HardDoubleCells;
    const int32_t cell = cells[idx];
    const int32_t pc = decisionCount<V>(s, soft ? kFactorSoftDouble : kFactorHardDouble, idx);
    // The exact-card table knows two-card hands only, so a longer hand that meets this cell does
    // not double.
    if (V::general && !soft && cell == -9876 && g.run.CdDoublePresent != 0) {
        if (hd.cards != 2) return false;
        return pc + 60 >= g.run.CdHardDouble2[s][subStrategy(seat_[s].plane)][up_][g.play.HandCardValues[h][s][1]][g.play.HandCardValues[h][s][2]];
    }
    // The direct comparison is valid only while the tables hold no "less than" cell, which
    // plainDoubleCells_ vouches for.
    if (!V::general && plainDoubleCells_) return pc >= cell;
    return passes(cell, pc);
}

// Says whether a hand stops drawing. `first` selects the table for hands that were never split,
// and with it the running-count cells of hard totals and the exact-card overrides.
template <class V>
inline bool RoundLoop::standTest(int32_t s, int32_t h, int32_t idx, bool first) {
    auto& r = seat_[s];
    const Hand& hd = r.hand[h];
    if constexpr (!V::general) {
        // A soft or a hard total comes at random: the table is picked without
        // a branch (a running-count cell counts in the soft table and in the
        // table of a hand's first decisions, not in the split hands').
        const bool soft = hd.ace & (hd.total <= 11);
        const int16_t* const hard = first ? g.run.HardStandCells : g.run.SplitStandCells;
        const int32_t cell = (soft ? g.run.SoftStandCells : hard)[idx];
        // (Tables without such cells, or "less than" cells: the plain test.)
        if (plainStandCells_) return r.pc >= cell;
        if ((soft | first) && runningCountCell(cell)) return r.prc >= cell - 24970;
        return passes(cell, r.pc);
    }
    const bool soft = hd.ace && hd.total <= 11;
    if (soft) {
        const int32_t cell = g.run.SoftStandCells[idx];
        if (runningCountCell(cell)) return r.prc >= cell - 24970;
        return passes(cell, decisionCount<V>(s, kFactorSoftStand, idx));
    }
    const int32_t cell = first ? g.run.HardStandCells[idx] : g.run.SplitStandCells[idx];
    if (first && runningCountCell(cell)) return r.prc >= cell - 24970;
    bool stand = passes(cell, decisionCount<V>(s, kFactorHardStand, idx));
    // The exact-card rules are consulted only when the ordinary cell says hit.
    if (V::general && !stand && first && g.run.CdStandOn != 0) {
        const int32_t sub = subStrategy(r.plane);
        const int16_t* v = g.play.HandCardValues[h][s];
        const int16_t* id = g.play.HandCardIds[h][s];
        if (g.run.CdPresent2 != 0 && hd.cards == 2) {
            if (cell == 9876) {
                const int32_t flag = g.run.CdHardStandFlags[s][sub][up_][v[1]][v[2]];
                const bool suited = suitOf(id[1]) == suitOf(id[2]);
                // Flags 1 to 4 name a suit and 5 means any suit: the hand stands unless both cards
                // share that suit. Flag 2 stands on mixed suits or a pair in suit 3, while two
                // cards of suit 2 go to the count test below.
                if (flag >= 1 && flag <= 5 && (!suited || (flag <= 4 && suitOf(id[1]) != flag))) stand = true;
                else stand = r.pc + 60 >= g.run.CdHardStand2[s][sub][up_][v[1]][v[2]];
            }
        } else if (g.run.CdPresent3 != 0 && hd.cards == 3) {
            if (cell == 9876) stand = r.pc + 60 >= g.run.CdHardStand3[s][sub][up_][v[1]][v[2]][v[3]];
        } else {
            // Hands not covered by a two-card or three-card table are judged by the split hands'
            // cells instead.
            stand = passes(g.run.SplitStandCells[idx], r.pc);
        }
    }
    return stand;
}

template <class V>
__attribute__((noinline)) void RoundLoop::doubleHand(int32_t s, int32_t h, int32_t idx) {
    doubleHandAs<V>(s, h, idx);
}

// The hand number is the constant 0 here, so the shared body can be compiled for the first hand
// alone.
template <class V>
__attribute__((noinline)) void RoundLoop::doubleFirstHand(int32_t s, int32_t idx) {
    doubleHandAs<V>(s, 0, idx);
}

// Books the double, draws its card, then handles redoubling and rescue. The caller works out the
// final total from the flags left in the hand.
template <class V>
ZBG_ALWAYS_INLINE void RoundLoop::doubleHandAs(int32_t s, int32_t h, int32_t idx) {
    auto& r = seat_[s];
    Hand& hd = r.hand[h];
    const int32_t bet = g.play.SeatBet[s];
    const bool soft = hd.ace && hd.total <= 11;
    // Recovers the row start that the rescue test needs. This holds because a hand that may double
    // is below the slot limit of 29, so idx is the row plus the true total.
    const int32_t cellBase = idx - hd.total;
    hd.softDouble = soft;
    // Holds the stake factor negated, while extraStake holds the bets added to the first one.
    // Redoubling takes them through -1, -2, -4, -8 and 1, 3, 7, 15.
    hd.doubling = -1;
    hd.extraStake = 1;
    r.doubles += 1;
    ++r.doubleCount;
    const int32_t cell = 56 * s + (soft ? 54 : 55);
    ++g.stats.zxply1tableu1_[cell];
    g.stats.zxply1tableu5_[cell] += bet;
    // Doubling a face-down hand turns its first two cards over before the new card is drawn.
    if (V::general && g.setup.CardsFaceDown != 0 && !firstShown_[s]) {
        for (int32_t c = 1; c <= 2; ++c)
            show<V>(g.play.HandCardValues[0][s][c], g.play.HandCardIds[0][s][c]);
        firstShown_[s] = true;
    }
    auto draw = [&]() ZBG_INLINE_LAMBDA {
        addCard<V>(s, h, true);
        const int32_t c = std::min(hd.cards, kHandCards);
        if (!V::general || g.setup.CardsFaceDown == 0)
            show<V>(g.play.HandCardValues[h][s][c], g.play.HandCardIds[h][s][c]);
    };
    draw();
    if (g.setup.SimSetup.Redouble != 0) {
        int32_t redoubles = 0;
        while (redoubles < 3) {
            const int32_t f = -hd.doubling;
            const bool small = hd.ace ? hd.total < 9 : hd.total <= 11;
            // 4f bets is the whole stake after the redouble, so the limit is tested before any
            // money is added. Only hard totals up to 11 and hands with an ace below 9 go on.
            if (!(g.setup.SimSetup.RedoubleMaxUnits >= bet * 4 * f && small)) break;
            // The stake goes from 2f to 4f bets: 2f more bets on the hand.
            hd.doubling *= 2;
            hd.extraStake += 2 * f;
            r.doubles += 2 * f;
            g.stats.zxply1tableu5_[cell] += 2 * f * bet;
            ++redoubles;
            draw();
        }
    }
    // Rescue: a doubled hand surrendered for one bet.
    if (g.setup.SimSetup.DoubleDownRescue != 0 && hd.total > g.run.SurrenderMinimum && hd.total >= 12 &&
        hd.total <= 17 && passes(g.run.DoubleSurrenderCells[cellBase + hd.total], r.pc)) {
        if (!holeOut_) {
            int16_t id = 0;
            hole_ = deal(id);
            holeId_ = id;
            holeOut_ = true;
        }
        // Against a dealer natural the rescue is refused unless surrender counts against that up
        // card. The hand then stays an ordinary double.
        if (!natural(up_, hole_) || (up_ == 1 && g.run.SurrenderVsAce != 0) || (up_ == 10 && g.run.SurrenderVsTen != 0)) {
            hd.rescued = true;
            const int32_t sc = 56 * s + 52;
            ++g.stats.zxply1tableu1_[sc];
            g.stats.zxply1tableu6_[sc] -= 2 * bet;
            g.stats.zxply1tableu5_[sc] += 2 * bet;
            // The hand is moved from the doubles to the surrenders: its count, its whole added
            // stake and the seat's totals are taken back, so that it is not booked twice.
            --g.stats.zxply1tableu1_[cell];
            g.stats.zxply1tableu5_[cell] -= hd.extraStake * bet;
            r.doubles -= hd.extraStake;
            --r.doubleCount;
        }
    }
}

// Plays any hand to its end: second card of a split hand, splits, double, then hits. It is the
// general version's path for all hands and the lean versions' path for split pairs.
template <class V>
ZBG_ALWAYS_INLINE void RoundLoop::playHand(int32_t s, int32_t h, bool first, int32_t firstCells) {
    auto& r = seat_[s];
    Hand& hd = r.hand[h];
    const bool splitHand = r.splits > 0;
    const bool splitAces = splitHand && g.play.HandCardValues[h][s][1] == 1;
    auto hit = [&]() ZBG_INLINE_LAMBDA {
        addCard<V>(s, h, true);
        const int32_t c = std::min(hd.cards, kHandCards);
        show<V>(g.play.HandCardValues[h][s][c], g.play.HandCardIds[h][s][c]);
    };
    // A split hand gets its second card when its turn comes.
    if (hd.cards == 1) [[unlikely]] {
        hit();
        if (g.setup.TcBeforeCloseDecision[s] != 0) recountPlay(s);
    }
    // Splits: each split hand is completed before the next.
    while (splitTest<V>(s, h, r.splits == 0 && h == 0)) [[unlikely]] {
        // The second card starts a new hand at the end of the list and the first stays here. Its
        // ace flag needs no reset, since both cards of a pair have the same value. The loop then
        // tests the refilled hand for another split.
        const int32_t k = r.hands++;
        ++r.splits;
        if constexpr (V::general) g.play.FirstHandCards[s] = 100;
        Hand& nh = r.hand[k];
        nh = Hand{};
        const int16_t v = g.play.HandCardValues[h][s][2];
        nh.cards = 1;
        nh.total = v;
        nh.ace = v == 1;
        g.play.HandCardValues[k][s][1] = v;
        g.play.HandCardIds[k][s][1] = g.play.HandCardIds[h][s][2];
        g.play.HandCardCounts[k][s] = 1;
        hd.cards = 1;
        hd.total = v;
        g.play.HandCardCounts[h][s] = 1;
        hit();
        if (g.setup.TcBeforeCloseDecision[s] != 0) recountPlay(s);
    }
    const bool isSplit = r.splits > 0;
    // The first card is looked at again because the aces may have been split within this call,
    // after splitAces was set.
    const bool acesNoDraw = isSplit && (splitAces || g.play.HandCardValues[h][s][1] == 1) && g.setup.DrawToSplitAces == 0;
    if (acesNoDraw) [[unlikely]] {
        hd.final = hd.total + (hd.total <= 11 ? 10 : 0);
        if constexpr (V::general) g.play.HandTotals[s][h] = hd.final;
        return;
    }
    // Under this rule a split ace is always 11, so the hand can bust where it would otherwise turn
    // hard: ace, 5 and 9 make 25.
    const bool aceEleven = isSplit && g.play.HandCardValues[h][s][1] == 1 && g.setup.AceElevenOn != 0;
    int32_t plane = isSplit ? r.splitPlane : r.plane;
    // The cells of this plane and up card (moved on only by a switch of
    // strategy by cards); those of the seat's first plane are known.
    int32_t cells = firstCells;
    if (isSplit) [[unlikely]]
        cells = cellsOf<V>(s, plane);
    // False as soon as this call has split the hand, even if the caller passed first as true. The
    // split tables then apply and play errors stop.
    bool tableFirst = first && !isSplit;
    // Doubling.
    {
        const int32_t idx = cells + std::min(hd.total, 29);
        const bool mayDouble = (!isSplit || g.setup.DoubleAfterSplit != 0) &&
                               (hd.cards == 2 || (hd.cards <= g.setup.DoubleCardLimit && hd.total <= 11));
        // The error test stands last so that its counter moves only for doubles that would be
        // made.
        if (mayDouble && doubleTest<V>(s, h, idx) && !(tableFirst && playError<V>(s))) [[unlikely]] {
            doubleHand<V>(s, h, idx);
            if (hd.rescued) {
                hd.final = 30;
            } else {
                int32_t t = hd.total;
                if (hd.ace && ((hd.softDouble && g.run.SoftDoubleHardOn != 0) || t <= 11)) t += 10;
                hd.final = t;
                hd.busted = t > 21;
            }
            if (V::general && hd.busted && g.setup.CardsFaceDown != 0 && !firstShown_[s])
                firstShown_[s] = true;
            if constexpr (V::general) {
                g.play.HandTotals[s][h] = hd.final;
                g.play.HandDoubled[s][h] = hd.doubling;
            }
            return;
        }
    }
    // Hit or stand.
    for (;;) {
        if (aceEleven ? hd.total + 10 > 21 : hd.total > 21) {
            hd.busted = true;
            // A busted face-down hand is turned over, once per seat.
            if (V::general && g.setup.CardsFaceDown != 0 && !firstShown_[s]) {
                for (int32_t c = 1; c <= 2; ++c)
                    show<V>(g.play.HandCardValues[0][s][c], g.play.HandCardIds[0][s][c]);
                firstShown_[s] = true;
            }
            break;
        }
        const int32_t idx = cells + std::min(aceEleven ? hd.total + 10 : hd.total, 29);
        bool stand = aceEleven ? passes((tableFirst ? g.run.HardStandCells : g.run.SplitStandCells)[idx], r.pc)
                               : standTest<V>(s, h, idx, tableFirst);
        const bool soft = !aceEleven && hd.ace && hd.total <= 11;
        // A play error here turns a hit on a hard hand into a stand; soft hands are exempt and do
        // not advance the counter.
        if (!stand && !soft && tableFirst && playError<V>(s)) stand = true;
        if (stand) break;
        hit();
        if (tableFirst && g.setup.TcBeforeInsurance[s] != 0 && !(hd.ace && hd.total <= 11)) recountPlay(s);
        if (g.run.CardSwitching[s] != 0 && s * g.run.SeatStride + plane + kSubStrategyCells + 300 <= g.run.IndexTableLast) [[unlikely]] {
            plane += kSubStrategyCells;
            cells = base(s, plane, up_);
        }
    }
    int32_t t = hd.total;
    if (hd.ace && (aceEleven || t <= 11) && t + 10 <= 21) t += 10;
    // A split ace fixed at 11 keeps its busting total, where the line above would have left it at
    // the lower one.
    if (aceEleven && hd.total + 10 > 21) t = hd.total + 10;
    hd.final = hd.busted ? std::max(t, 22) : t;
    if constexpr (V::general) g.play.HandTotals[s][h] = hd.final;
}

// ---------------------------------------------------------------------------
// The dealer.

template <class V>
ZBG_ALWAYS_INLINE void RoundLoop::dealerPlay() {
    // Whether the dealer plays, without a branch on each hand's outcome.
    bool live = false, playerNatural = false;
    for (int32_t s = 0; s < seatCount<V>(); ++s) {
        if (g.play.SeatBet[s] <= 0) continue;
        const auto& r = seat_[s];
        playerNatural |= r.natural;
        // One hand that has not busted is enough to make the dealer play, but a seat with a
        // natural does not count as live.
        bool standing = !r.hand[0].busted;
        for (int32_t h = 1; h < r.hands; ++h) standing |= !r.hand[h].busted;
        live |= standing & !r.natural;
    }
    const bool tenOrAce = upTenOrAce_[up_];
    // A natural also needs the hole card when it is still in the shoe and the up card could
    // complete a dealer natural.
    const bool plays = live | dealerPlaysAlways_[up_] | ((!holeOut_) & playerNatural & tenOrAce);
    if (naturalSettled_ || !plays) {
        if (!holeOut_) {
            // No hole card was dealt and none is needed, so the up card's value alone is the
            // total.
            dealerTotal_ = up_;
            return;
        }
        // The hole card is turned though no hand is left to play against
        // it: a natural nobody peeked at still settles the naturals and the
        // busted hands.
        recordHoleCard<V>();
        const DealerStart start = dealerStarts_[up_][hole_];
        dealerNatural_ = start.natural;
        dealerTotal_ = start.shown;
        return;
    }
    int16_t id = 0;
    if (!holeOut_) {
        hole_ = deal(id);
        holeId_ = id;
        holeOut_ = true;
    }
    recordHoleCard<V>();
    const DealerStart start = dealerStarts_[up_][hole_];
    if (start.natural) [[unlikely]] {
        dealerNatural_ = true;
        dealerTotal_ = 21;
        return;
    }
    // The key packs the two cards: the total with aces as 1 in the low five bits, plus 32 when
    // there is an ace. Ace and 6 are 39, which unpacks to 7 with an ace.
    int32_t total = start.key & 31;
    bool ace = start.key >= 32;
    bool onlyTurn = false;
    // Against a lone natural the hole card is turned, but no further card is drawn unless the
    // dealer must complete his hand.
    if (seatCount<V>() == 1 && seat_[0].natural && g.setup.DealerCompletes == 0) onlyTurn = true;
    if (!onlyTurn) {
        // The lean versions that keep none of the dealer's cards read his
        // first two draws from the table by the next two cards (how many he
        // takes comes at random: no branch on it), and draw on only when he
        // must.
        if (!V::general && !V::keepDealer && dealerByTable_) {
            const int32_t p = g.run.NextCard;
            if (p >= 1 && p + 1 <= kShoeEnd) [[likely]] {
                const int32_t first = g.setup.ShoeValues[p], second = g.setup.ShoeValues[p + 1];
                const DealerDraws draws = dealerDraws_.ofKey(start.key, first, second);
                const int32_t taken = draws.taken();
                if (anyCounts_) {
                    if (p + 1 <= summedTo_) [[likely]] {
                        // The cards he takes are in the running sums over the
                        // shoe (a seat without a count gives them no points).
                        for (int32_t s = 0; s < seatCount<V>(); ++s)
                            if (counts_[s]) {
                                const int32_t* to = pointsOf(s);
                                // With no card taken both sums are the same and nothing is added.
                                g.play.RunCount[s] += to[p + taken - 1] - to[p - 1];
                            }
                    } else {
                        const int32_t takesFirst = -static_cast<int32_t>(taken >= 1);
                        const int32_t takesSecond = -static_cast<int32_t>(taken >= 2);
                        for (int32_t s = 0; s < seatCount<V>(); ++s)
                            g.play.RunCount[s] +=
                                (cardPoints(s, first, g.setup.ShoeCards[p]) & takesFirst) +
                                (cardPoints(s, second, g.setup.ShoeCards[p + 1]) & takesSecond);
                    }
                }
                // Only the cards taken leave the shoe; a card looked at but not taken remains for
                // the next deal.
                g.run.NextCard = p + taken;
                if (!draws.more()) [[likely]] {
                    dealerTotal_ = draws.total();
                    return;
                }
                // The loop needs the total with aces as 1 and the ace apart, unlike the finished
                // total stored above.
                total = draws.handTotal();
                ace = draws.ace();
            }
        }
        for (;;) {
            if (dealerStands(total, ace)) break;
            const int16_t v = deal(id);
            if constexpr (V::general) ++dealerHits_;
            total += v;
            ace |= v == 1;
            if constexpr (V::keepDealer) {
                const int32_t c = std::min(g.play.HandCardCounts[0][kDealerRow] + 1, kHandCards);
                g.play.HandCardValues[0][kDealerRow][c] = v;
                g.play.HandCardIds[0][kDealerRow][c] = id;
                g.play.HandCardCounts[0][kDealerRow] = c;
            }
            if (anyCounts_)
                for (int32_t s = 0; s < seatCount<V>(); ++s) g.play.RunCount[s] += cardPoints(s, v, id);
        }
    }
    // Here too an ace becomes 11 only when that does not bust: 7 with an ace ends as 17.
    if (ace && total <= 11) total += 10;
    if constexpr (V::general) {
        // Errors are possible only after more than three hits, a hand of at least six cards: 21
        // may be taken for 22, or 22 for 21. The else keeps one hand from being changed twice.
        if (dealerHits_ > 3 && total == 21 && dealerError(3)) {
            total = 22;
            ++g.stats.zMiscPots_[3];
        } else if (dealerHits_ > 3 && total == 22 && dealerError(6)) {
            total = 21;
            ++g.stats.zMiscPots_[6];
        }
    }
    dealerTotal_ = total;
}


}  // namespace full
}  // namespace ZBG_NS
}  // namespace zbg
