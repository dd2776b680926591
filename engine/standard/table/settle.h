// Settlement of the tracked player's round and its statistics: each hand's
// result by the house rules (Down Under's dealer 22, the no-hole-card losses
// to a dealer natural found after play, the dealer errors), the fixed
// bonuses, the insurance result, and every result table of the round that the
// table books (the frame books the round count, the skipped rounds, the cards
// and counts by depth, the shoe markers and the sessions).
//
// Results are in tenths of the bet (+10 one bet won); the tables get r x bet
// (tenths of a unit) and the action in half units, 2 x bet x (1 + doubled
// hands + splits) plus the bet when insured.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "engine/class/rounding.h"
#include "engine/class/zbg.h"
#include "engine/play/round_math.h"
#include "engine/play/round_statistics.h"
#include "engine/standard/round/frame.h"
#include "engine/standard/round/variant.h"
#include "engine/standard/table/table_state.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

// The rows of the unit tables (zxply1tableu1..u6) beside the bet sizes.
inline constexpr int32_t kInsuranceRow = 51;
inline constexpr int32_t kSurrenderRow = 52;
inline constexpr int32_t kSplitRow = 53;
inline constexpr int32_t kSoftDoubleRow = 54;
inline constexpr int32_t kHardDoubleRow = 55;

// The no-hole-card rules for a dealer natural found after play (set-up 7739).
inline constexpr int32_t kBlackjackWinsAll = 0;
inline constexpr int32_t kOriginalAndBusted = 1;  // OBBO
inline constexpr int32_t kOriginalOnly = 2;       // OBO
inline constexpr int32_t kBustedPlusOne = 3;      // BB+1

// The dealer errors by their set-up index.
inline constexpr int32_t kPayPushes = 0;
inline constexpr int32_t kPushLosingHands = 1;
inline constexpr int32_t kPayEarlyBets = 2;
inline constexpr int32_t kBustOnLong21 = 3;
inline constexpr int32_t kLosePushes = 4;
inline constexpr int32_t kPushWinningHands = 5;
inline constexpr int32_t kNoBustOn22 = 6;

// A dealer error of kind k happens in this situation: the error is on and a
// fresh uniform number exceeds 1 - its rate per thousand.
inline bool dealerErrs(ZbG& g, int32_t k) { return g.run.DealerErrorFlags[k] != 0 && g.rnd() > g.run.DealerErrorKeep[k]; }

// The result (tenths of one stake) of a hand's total against the dealer's,
// with Down Under's dealer 22: a push unless the hand has 21 (or, unsplit, two
// ten-valued cards).
inline int32_t resultAgainstDealer(const ZbG& g, int32_t total, int32_t dealer, int32_t up, bool escapesDownUnder) {
    if (dealer == g.setup.DownUnderTotal && total <= 21 && total != 21 && !escapesDownUnder) return 0;
    return resultOfTotals(g, total, dealer, up);
}

// Whether the dealer stands on hard total d (aces as 1) with an ace counting
// 11 (`soft`), in a hand that began below 12 (`low`: a hard hand stands from
// "stand total", a soft one from "soft stand", both on the hard total) or at
// 12 or more (he hits through "hit total").
inline bool dealerStandsOn(const ZbG& g, int32_t d, bool soft, bool low) {
    if (low) return !((d < g.setup.DealerStandTotal && !soft) || d < g.setup.DealerSoftStand);
    return d > g.setup.DealerHitTotal;
}

// Card v to the dealer's hand (d, soft) of a hand that began below 12
// (`low`): an ace counts 11 while the hard total is 11 or less.
inline void dealerTakes(int32_t& d, bool& soft, int32_t v, bool low) {
    d += v;
    if (!low) return;
    if (d > 11) soft = false;
    else if (v == 1) soft = true;
}

// The dealer's final total as he stands: a soft hand of a low start counts
// its ace 11.
inline int32_t dealerFinal(int32_t d, bool soft, bool low) { return low && soft && d < 12 ? d + 10 : d; }

// The dealer's first two draws for every hand he can hold before drawing:
// below 12 his ace flag is an ace counting 11.
inline void buildDealerDraws(const ZbG& g, TableFrame& table) {
    table.dealerDraws.fill(
        [&](int32_t start, int32_t d, bool soft) { return dealerStandsOn(g, d, soft, start < 12); },
        [](int32_t start, int32_t& d, bool& soft, int32_t v) { dealerTakes(d, soft, v, start < 12); },
        [](int32_t start, int32_t d, bool soft) { return dealerFinal(d, soft, start < 12); });
}

// The outcome table of the call: every total 0..31 against every dealer's
// total, by the rules; the up cards the dealer peeks under and those
// insurance is offered against; the dealer's first draws.
inline void buildOutcomes(ZbG& g, TableFrame& table) {
    for (int32_t z = 0; z < 2; ++z)
        for (int32_t t = 0; t < kOutcomeTotals; ++t)
            for (int32_t d = 0; d < kOutcomeTotals; ++d)
                table.outcome[z][t][d] = static_cast<int8_t>(resultOfTotals(g, t, d, z != 0 ? 1 : 2));
    for (int32_t up = 1; up < kStandardCardSlots; ++up) {
        table.peeks[up] = g.run.NoHoleCard == 0 &&
                          ((up == 1 && g.run.PeekOnAce != 0) || (up == 10 && g.run.PeekOnTen != 0));
        table.insures[up] = up == 1 && g.setup.SimSetup.InsuranceChar == 1;
    }
    buildDealerDraws(g, table);
}

// The hand-type sums of the frame into their tables (the hard starts' and
// the soft starts' and pairs'), the sums back to zero.
inline void flushHandTypes(ZbG& g, TableFrame& table) {
    auto& s = g.stats;
    struct Tables {
        int32_t *occurrences, *wins, *pushes, *staked, *won, *bets;
    };
    const Tables tables[2] = {{s.zxhtvdocctab_, s.zxwnbyhandtp_, s.zxpsbyhandtp_, s.zxtotunbethd_,
                               s.zxply1tablup_, s.zxply1tablupI_},
                              {s.zxspvdocctab_, s.zxwnbyhandsp_, s.zxpsbyhandsp_, s.zxtotunbetsp_,
                               s.zxply1tabdpu_, s.zxply1tabdpuI_}};
    for (int32_t type = 0; type < 2; ++type)
        for (int32_t c = 0; c < kHandTypeCells; ++c) {
            HandTypeSums& sums = table.handTypeSums[kHandTypeCells * type + c];
            const Tables& to = tables[type];
            to.occurrences[c] += sums.occurrences;
            to.wins[c] += sums.wins;
            to.pushes[c] += sums.pushes;
            to.staked[c] += sums.staked;
            to.won[c] += sums.won;
            to.bets[c] += sums.bets;
            sums = HandTypeSums{};
        }
}

// resultAgainstDealer read from the call's outcome table (the totals come
// at random: a lookup, not a chain of branches). `twoTens()`: the hand is an
// unsplit hand of two ten-valued cards (asked only against Down Under's 22).
template <class TwoTens>
inline int32_t handResult(const ZbG& g, const TableFrame& table, int32_t total, int32_t dealer, int32_t up,
                          TwoTens twoTens) {
    assert(up >= 1 && up <= 10);
    if (dealer == g.setup.DownUnderTotal) [[unlikely]]
        return resultAgainstDealer(g, total, dealer, up, twoTens());
    if (static_cast<uint32_t>(total) < kOutcomeTotals && static_cast<uint32_t>(dealer) < kOutcomeTotals) [[likely]]
        return table.outcome[kOutcomeHalf[static_cast<std::size_t>(up)]][total][dealer];
    return resultOfTotals(g, total, dealer, up);
}

// The start of a hand in the extended statistics' hand-type tables: the
// table (0: hard starts by total, 1: soft starts and pairs) and the cell
// less the up card; a pair or a soft start (k: the pair card + 9, or the
// other card - 1) at 10 k - 1, a hard start at 10 x total - 21. Kept as the
// index of its sums in the frame, kHandTypeCells x table + cell less the up
// card. The cards come at random: read, not branched on. Rows of 16, so that
// a row is found by a shift.
inline constexpr auto kStartCells = [] {
    std::array<std::array<int16_t, 16>, kStandardCardSlots> cells{};
    for (int32_t a = 1; a < kStandardCardSlots; ++a)
        for (int32_t b = 1; b < kStandardCardSlots; ++b) {
            const int32_t pair = a == b, soft = (a == 1) | (b == 1);
            const int32_t type = pair | soft;
            const int32_t k = a + b - 2 + pair * (11 - b);
            const int32_t offset = type != 0 ? 10 * k - 1 : 10 * (a + b) - 21;
            cells[a][b] = static_cast<int16_t>(kHandTypeCells * type + offset);
        }
    return cells;
}();
static_assert(kStartCells[10][10] + 10 < 2 * kHandTypeCells, "the pair of tens' cell lies in the sums");

// The indexes a round is booked at.
struct BookIndexes {
    int32_t ti, ri, di, bi, fi;
};

// The surrender row of the unit tables: a hand given up, its stake and its
// loss (half units: half a bet, or the whole bet of a rescued double).
inline void bookGivenUp(ZbG& g, int32_t bet, int32_t halfUnitsLost) {
    ++g.stats.zxply1tableu1_[kSurrenderRow];
    g.stats.zxply1tableu5_[kSurrenderRow] += halfUnitsLost;
    g.stats.zxply1tableu6_[kSurrenderRow] -= halfUnitsLost;
    (void)bet;
}

// The bookings of one hand of a seated round at the round's indexes (fi the
// floating-advantage cell, booked fineOn: 1, or 0 for cell 0).
template <class V>
struct HandBooking {
    ZbG& g;
    BookIndexes x;
    int32_t fi, fineOn, bet;
    bool splitRound;

    // Won and pushed.
    void countHand(int32_t result) const {
        const int32_t won = result > 0, pushed = result == 0;
        g.stats.zxsttccnthdw_[x.ti] += won;
        g.stats.zxsttccnthdt_[x.ti] += pushed;
        if constexpr (V::mass) {
            g.stats.zxstrccnthdw_[x.ri] += won;
            g.stats.zxstrccnthdt_[x.ri] += pushed;
            g.stats.zxstatwindep_[x.di] += won;
            g.stats.zxstattiedep_[x.di] += pushed;
            g.stats.zxply1tableu2_[x.bi] += won;
            g.stats.zxply1tableu4_[x.bi] += pushed;
            bookHandStreak(g, 0, result);
            g.stats.zxsttccnthdwf_[fi] += won & fineOn;
            g.stats.zxsttccnthdtf_[fi] += pushed & fineOn;
        }
        if (splitRound) [[unlikely]] {
            g.stats.zxply1tableu2_[kSplitRow] += won;
            g.stats.zxply1tableu4_[kSplitRow] += pushed;
        }
    }
    // A hand that stays doubled: its stake (counted in doubledHands).
    void doubledStake(bool softDouble, int32_t& doubledHands) const {
        const int32_t row = softDouble ? kSoftDoubleRow : kHardDoubleRow;
        ++doubledHands;
        ++g.stats.zxply1tableu1_[row];
        g.stats.zxply1tableu5_[row] += bet;
    }
    // A settled hand that stays doubled: its stake and its result in the
    // double rows.
    void doubledHand(bool softDouble, int32_t result, int32_t& doubledHands) const {
        doubledStake(softDouble, doubledHands);
        const int32_t row = softDouble ? kSoftDoubleRow : kHardDoubleRow;
        g.stats.zxply1tableu6_[row] += result * bet;
        g.stats.zxply1tableu2_[row] += result > 0;
        g.stats.zxply1tableu4_[row] += result == 0;
        g.stats.zxsttccntDDwl_[x.ti] += result * bet;
        if constexpr (V::mass) g.stats.zxstrccntDDwl_[x.ri] += result * bet;
    }
    // The per-hand rebate: the bet's stake, and the extra units of a lost
    // doubled part or a lost split hand.
    void rebateStake() const {
        g.stats.RebateStakeTc_[x.ti] += bet;
        g.stats.RebateStakeRc_[x.ri] += bet;
    }
    void rebateExtra(int32_t units) const {
        g.stats.RebateExtraTc_[x.ti] += units;
        g.stats.RebateExtraRc_[x.ri] += units;
        g.play.RebateAmount[0] += units;
    }
};

// What the split hands came to: their results' sum (tenths of the bet) and
// the hands among them that stay doubled.
struct SplitSettlement {
    int32_t results = 0;
    int32_t doubledHands = 0;
};

// What the bookings read of the split hands (hands 1..count - 1).
struct SplitHands {
    int32_t count = 0;
    int32_t result[kTrackedHands] = {};
    bool doubled[kTrackedHands] = {};
    bool softDouble[kTrackedHands] = {};
};

// d. The bookings of the split hands of a seated round. `wholeRound`: the
// first hand's result covers the round, and the split hands' doubles count
// as stakes only. Kept out of the round's body and handed copies of what it
// reads: a split comes seldom, and with its bookings inlined, or the round's
// working values passed by address (or built before the split is known), the
// common round would hold its table cells and working values in memory.
template <class V>
[[gnu::noinline]] SplitSettlement bookSplitHands(ZbG& g, const SplitHands hands, const HandBooking<V> book,
                                                 bool wholeRound, bool rebate) {
    SplitSettlement out;
    if (wholeRound) {
        for (int32_t h = 1; h < hands.count; ++h)
            if (hands.doubled[h]) [[unlikely]]
                book.doubledStake(hands.softDouble[h], out.doubledHands);
        return out;
    }
    const bool realChipsOnly = g.setup.SimSetup.RebateOptions[3] != 0;
    for (int32_t h = 1; h < hands.count; ++h) {
        const int32_t result = hands.result[h];
        book.countHand(result);
        if (hands.doubled[h]) book.doubledHand(hands.softDouble[h], result, out.doubledHands);
        out.results += result;
        if (rebate && (g.setup.RebateAllHands != 0 || result < 0))
            book.rebateExtra(book.bet * (hands.doubled[h] && !realChipsOnly ? 2 : 1));
    }
    return out;
}

// The kind of the tracked player's outcome (see OutcomeCounts): plain,
// doubled hard or soft, a natural, a surrender, or a mix of them no round
// makes.
inline int32_t outcomeKindOf(const TrackedRound& t) {
    const TrackedHand& h0 = t.hand[0];
    return (h0.doubled ? (h0.softDouble ? kOutcomeSoftDouble : kOutcomeHardDouble) : 0) +
           (t.natural ? kOutcomeNatural : 0) + (t.surrendered ? kOutcomeSurrender : 0);
}

// The extended statistics of a seated round that go by its shape rather than
// its indexes: the hand types and the dealer's totals (outside the statistics
// slice left out), the drawdowns and the hour.
template <class V>
inline void bookRoundShape(ZbG& g, TableFrame& table, const TableRound& r, const RoundInput& in,
                           int32_t result, int32_t action) {
    const TrackedRound& t = r.tracked;
    const int32_t bet = t.bet;
    const int32_t money = result * bet;
    if (!in.outsideFilter) {
        // The start's sums in the frame (see kStartCells).
        const int32_t u = r.up;
        assert(t.first >= 1 && t.first <= 10 && t.second >= 1 && t.second <= 10);
        const int32_t i = u + kStartCells[static_cast<uint32_t>(t.first)][static_cast<uint32_t>(t.second)];
        assert(i >= 0 && i < 2 * kHandTypeCells);
        HandTypeSums& sums = table.handTypeSums[static_cast<uint32_t>(i)];
        ++sums.occurrences;
        sums.wins += result > 0;
        sums.pushes += result == 0;
        sums.staked += action;
        sums.won += money;
        sums.bets += 2 * bet;
        // The dealer's total lies in 2..26 (a natural is booked apart).
        const int32_t d = r.dealerTotal;
        assert(r.dealerNatural || (d >= 2 && d <= 26));
        const int32_t cell = r.dealerNatural ? u + 269 : u + 10 * d - 1;
        ++g.stats.zzxDealerTotals_[cell];
    }
    bookDrawdown(g, 0, money);
    // (Whole fifths: the hour's result is their sum's fifth.)
    if (V::general || !table.hourInFifths)
        g.play.HourResult[0] += halfUnitsOf(money);
    else
        table.hourMoney += money;
}

// g. The squared results of a seated round at true-count index ti; the lean
//    round sums them as integers in the call's frame (see
//    TableFrame::squares).
template <class V>
inline void bookSquares(ZbG& g, TableFrame& table, int32_t ti, int32_t result, int32_t bet, bool rebate) {
    if (g.props.SDOn == 0) return;
    if constexpr (V::general) {
        ++g.stats.zxsttccntsqh_[ti];
        double v = result;
        if (rebate) v += (1000.0 - g.setup.RebateFactor) / 1000.0 * 10.0 * g.play.RebateAmount[0];
        g.stats.zxsttccntsqn_[ti] += v * v;
        g.stats.zxsttccntsqr_[ti] += v * v * bet * bet;
    } else {
        (void)rebate;
        const int64_t square = int64_t{result} * result;
        table.squares[ti] += square;
        table.squaresByStake[ti] += square * (int64_t{bet} * bet);
    }
}

// 13. Settles the tracked player's seated round and books its statistics.
// Returns the round's result in tenths of the bet (hands, bonuses and
// insurance); `doubledHands` gets the hands that stay doubled (a double that
// a dealer natural returns, or one given up, is taken back out of the action).
template <class V>
int32_t settleTracked(ZbG& g, TableFrame& table, TableRound& r, const RoundInput& in, int32_t& doubledHands) {
    doubledHands = 0;
    TrackedRound& t = r.tracked;
    const int32_t bet = t.bet;
    const BookIndexes x{in.ti, in.ri, in.di, in.bi, in.fi};
    const bool mass = V::mass;
    // The floating-advantage cells: the round's cell, or cell 0 added 0
    // (whether the count lies in the tables' range comes at random).
    const int32_t fineOn = static_cast<int32_t>(mass) & static_cast<int32_t>(x.fi >= 0);
    const int32_t fi = x.fi & -fineOn;
    TrackedHand& h0 = t.hand[0];
    const bool rebate = V::general && g.setup.RebatePerHand != 0;
    const bool realChipsOnly = g.setup.SimSetup.RebateOptions[3] != 0;
    if constexpr (V::general) g.play.RebateAmount[0] = 0;

    // a. Counted for every hand played (a round counted by its outcome is
    //    counted at the flush).
    auto countPlayed = [&] {
        ++g.stats.zxsttccntocc_[x.ti];
        if (mass) ++g.stats.zxstrccntocc_[x.ri];
        if (mass) g.stats.zxsttccntoccf_[fi] += fineOn;
        if (t.natural) [[unlikely]] {
            ++g.stats.zxsttccntpbj_[x.ti];
            g.stats.zxsttccntpbjub_[x.ti] += bet;
            if (mass) {
                ++g.stats.zxstrccntpbj_[x.ri];
                g.stats.zxstrccntpbjub_[x.ri] += bet;
            }
            if (mass) g.stats.zxsttccntpbjf_[fi] += fineOn;
        }
    };
    constexpr bool byOutcome = !V::general && !V::mass;
    constexpr bool massByOutcome = !V::general && V::mass;
    if constexpr (!byOutcome && !massByOutcome) countPlayed();

    // b. The first (or only) hand, and whether its result covers the round.
    bool wholeRound = false;
    int32_t first = 0;
    if (t.surrendered) [[unlikely]] {
        first = -5;
    } else if (V::general && t.rescued) [[unlikely]] {
        first = -10;
    } else if (t.natural) [[unlikely]] {
        // Settled at the seat's turn: the payoff, or the tied-natural rule.
        first = h0.result;
    } else if (r.dealerNatural) [[unlikely]] {
        wholeRound = true;
        if (r.peeked || takesHoleCard<V>(g)) {
            for (int32_t h = 0; h < t.hands; ++h) t.hand[h].doubled = false;
            first = -10;
        } else {
            // The no-hole-card game: what a natural found after play takes.
            // (A busted double is two busted bets.)
            int32_t busted = 0, bustedBets = 0, doubled = 0;
            for (int32_t h = 0; h < t.hands; ++h) {
                busted += t.hand[h].busted ? 1 : 0;
                bustedBets += t.hand[h].busted ? 1 + static_cast<int32_t>(t.hand[h].doubled) : 0;
                doubled += t.hand[h].doubled ? 1 : 0;
            }
            const int32_t rule = g.setup.SimSetup.NoHoleCardLoss;
            switch (rule) {
                case kOriginalAndBusted: first = -10 * busted - (h0.busted ? 0 : 10); break;
                case kOriginalOnly: first = -10; break;
                case kBustedPlusOne: first = busted == t.hands ? -10 * bustedBets : -10 * bustedBets - 10; break;
                default: first = -10 * (1 + doubled + t.splits); break;
            }
            // Returned doubles leave the doubling counts (a busted double
            // is lost under Busted Bets + 1, not returned).
            if (rule != kBlackjackWinsAll)
                for (int32_t h = 0; h < t.hands; ++h)
                    t.hand[h].doubled = t.hand[h].doubled && rule == kBustedPlusOne && t.hand[h].busted;
        }
    } else if (V::general && h0.givenUp) [[unlikely]] {
        first = -10;
    } else {
        int32_t res = handResult(g, table, h0.final, r.dealerTotal, r.up,
                                 [&] { return t.splits == 0 && t.first == 10 && t.second == 10; });
        if constexpr (V::general) {
            // Dealer errors on the first hand, in this order.
            if (h0.final > 21 && r.dealerTotal > 21 && res < 0 && dealerErrs(g, kPayEarlyBets)) {
                res = 0;
                ++g.stats.zMiscPots_[kPayEarlyBets];
            }
            if (res == 0 && dealerErrs(g, kPayPushes)) {
                res = 10;
                ++g.stats.zMiscPots_[kPayPushes];
            }
            if (res < 0 && dealerErrs(g, kPushLosingHands)) {
                res = 0;
                ++g.stats.zMiscPots_[kPushLosingHands];
            }
            if (res == 0 && dealerErrs(g, kLosePushes)) {
                res = -10;
                ++g.stats.zMiscPots_[kLosePushes];
            }
            if (res > 0 && dealerErrs(g, kPushWinningHands)) {
                res = 0;
                ++g.stats.zMiscPots_[kPushWinningHands];
            }
        }
        first = res * (1 + static_cast<int32_t>(h0.doubled));
    }
    h0.result = first;

    // The common round of a flat bettor: counted by its outcome, booked at
    // the flush (see OutcomeCounts).
    if constexpr (byOutcome) {
        if ((table.outcomes.bet != 0) & (t.splits == 0) & !t.insured) {
            const int32_t slot = table.outcomes.slot(outcomeKindOf(t), first);
            if (slot >= 0) [[likely]] {
                ++table.outcomes.rounds[static_cast<uint32_t>(x.ti)][static_cast<uint32_t>(slot)];
                doubledHands = h0.doubled ? 1 : 0;
                return first;
            }
        }
        countPlayed();
    }
    // The common round with the extended statistics: counted by its outcome
    // at its indexes, booked at the flush (see MassCounts); what goes by its
    // shape is booked now.
    if constexpr (massByOutcome) {
        MassCounts& m = table.mass;
        if (m.on & (t.splits == 0) & !t.insured) {
            const int32_t slot = m.slots.slot(outcomeKindOf(t), first);
            if (slot >= 0) [[likely]] {
                const uint64_t one = MassCounts::oneRound(bet);
                m.count(kMassTrueBase + x.ti, slot, one);
                m.count(kMassRunningBase + x.ri, slot, one);
                m.count(kMassDepthBase + x.di, slot, one);
                m.count(kMassBetBase + x.bi, slot, one);
                // (Whether the count lies in the floating-advantage cells
                // comes at random: the cell is picked, not branched to.)
                m.count(kMassFloatOutside + ((fi - kMassFloatCells) & -fineOn), slot, one);
                bookHandStreak(g, 0, first);
                doubledHands = h0.doubled ? 1 : 0;
                bookRoundShape<V>(g, table, r, in, first, 2 * bet * (1 + doubledHands));
                bookSquares<V>(g, table, x.ti, first, bet, false);
                return first;
            }
        }
        countPlayed();
    }

    if constexpr (V::general) {
        for (int32_t h = 0; h < t.hands; ++h)
            if (t.hand[h].givenUp) [[unlikely]]
                bookGivenUp(g, bet, 2 * bet);
    }
    if (t.surrendered) [[unlikely]]
        bookGivenUp(g, bet, bet);
    if (V::general && t.rescued) [[unlikely]]
        bookGivenUp(g, bet, 2 * bet);

    // The insurance bet.
    if (t.insured) [[unlikely]] {
        const bool won = t.insurance > 0;
        ++g.stats.zxsttccntINS_[x.ti];
        g.stats.zxsttccntINSub_[x.ti] += bet;
        g.stats.zxsttccntINSwl_[x.ti] += won ? 2 * bet : -bet;
        ++g.stats.zxply1tableu1_[kInsuranceRow];
        g.stats.zxply1tableu5_[kInsuranceRow] += bet;
        g.stats.zxply1tableu6_[kInsuranceRow] += won ? 2 * bet : -bet;
        g.stats.zxply1tableu2_[kInsuranceRow] += won;
        if (mass) {
            ++g.stats.zxstrccntINS_[x.ri];
            g.stats.zxstrccntINSub_[x.ri] += bet;
            g.stats.zxstrccntINSwl_[x.ri] += bet * t.insurance;
        }
    }

    // c. Won and pushed, hand by hand: the first hand with the insurance.
    const HandBooking<V> book{g, x, fi, fineOn, bet, t.splits > 0};
    book.countHand(first + t.insurance);
    if (h0.doubled) book.doubledHand(h0.softDouble, first, doubledHands);
    int32_t winloss = first;

    // The per-hand rebate: a lost bet (and its doubled part), a surrendered bet.
    if (rebate) {
        if (t.surrendered) {
            book.rebateStake();
            g.play.RebateAmount[0] = roundToLong(-bet * (g.setup.RebateFactor - 500.0) / 100.0);
        } else if (g.setup.RebateAllHands != 0 || first < 0) {
            book.rebateStake();
            g.play.RebateAmount[0] = bet;
            if (h0.doubled && !realChipsOnly) book.rebateExtra(bet);
        }
    }

    // d. The split hands, each by its own total. (A split comes seldom: the
    //    common round passes by, and the split hands are settled outside it.)
    if (t.splits > 0) [[unlikely]] {
        SplitHands hands;
        hands.count = t.hands;
        for (int32_t h = 1; h < t.hands; ++h) {
            TrackedHand& hd = t.hand[h];
            hands.doubled[h] = hd.doubled;
            hands.softDouble[h] = hd.softDouble;
            if (wholeRound) continue;
            int32_t res = V::general && hd.givenUp
                              ? -10
                              : handResult(g, table, hd.final, r.dealerTotal, r.up, [] { return false; });
            if (hd.doubled) res *= 2;
            hd.result = hands.result[h] = res;
        }
        const SplitSettlement split =
            bookSplitHands<V>(g, hands, HandBooking<V>{g, x, fi, fineOn, bet, true}, wholeRound, rebate);
        winloss += split.results;
        doubledHands += split.doubledHands;
    }

    // e. The fixed bonuses, on an unsplit hand. A dealer natural ends the
    //    round at the seat's two cards, whether the peek found it or play
    //    did: no card bonus pays on two cards that are not a natural.
    if constexpr (V::general) {
        if (g.setup.FixedBonusCount > 0 && !(r.dealerNatural && !t.natural)) {
            int16_t seat = 0;
            int32_t splits = t.splits, total = h0.final, units = bet, before = winloss;
            g.NormalBonuses(seat, splits, winloss, total, units, before);
        }
    }

    // f. The insurance result; the round's figures.
    const int32_t result = winloss + t.insurance;
    const int32_t money = result * bet;
    const int32_t action = 2 * bet * (1 + doubledHands + t.splits) + (t.insured ? bet : 0);
    const int32_t spread = (1 + doubledHands + t.splits) * bet;
    g.stats.zxsttccnttwl_[x.ti] += money;
    g.stats.zxsttccnttub_[x.ti] += action;
    g.stats.zxsttccnttubI_[x.ti] += bet;
    g.stats.zxsttccntDD_[x.ti] += doubledHands;
    g.stats.zxsttccntDDub_[x.ti] += doubledHands * bet;
    g.stats.zxply1tableu1_[x.bi] += 1 + t.splits;
    if (t.splits > 0) [[unlikely]] {
        g.stats.zxsttccntspl_[x.ti] += t.splits;
        g.stats.zxsttccntsplub_[x.ti] += spread;
        g.stats.zxsttccntSPLwl_[x.ti] += money;
        g.stats.zxply1tableu1_[kSplitRow] += 1 + t.splits;
        g.stats.zxply1tableu5_[kSplitRow] += spread;
        g.stats.zxply1tableu6_[kSplitRow] += money;
        if (mass) g.stats.zxsttccntsplf_[fi] += t.splits * fineOn;
    }
    if (mass) {
        g.stats.zxsttccnttwlf_[fi] += money * fineOn;
        g.stats.zxsttccnttubf_[fi] += action * fineOn;
    }
    if (mass) {
        g.stats.zxstrccnttwl_[x.ri] += money;
        g.stats.zxstrccnttub_[x.ri] += action;
        g.stats.zxstrccnttubI_[x.ri] += bet;
        g.stats.zxstrccntDD_[x.ri] += doubledHands;
        g.stats.zxstrccntDDub_[x.ri] += doubledHands * bet;
        if (t.splits > 0) {
            g.stats.zxstrccntspl_[x.ri] += t.splits;
            g.stats.zxstrccntsplub_[x.ri] += spread;
            g.stats.zxstrccntSPLwl_[x.ri] += money;
            g.stats.zxstatspldep_[x.di] += t.splits;
        }
        ++g.stats.zxstathndocc_[x.di];
        g.stats.zxstatbethnd_[x.di] += action;
        g.stats.zxstatuwlhnd_[x.di] += money;
        g.stats.zxply1tableu5_[x.bi] += action;
        g.stats.zxply1tableu6_[x.bi] += money;
        bookRoundShape<V>(g, table, r, in, result, action);
    }

    bookSquares<V>(g, table, x.ti, result, bet, rebate);
    return result;
}

// The slots of the outcomes counted by (see OutcomeCounts): the common ones
// first, then the rules' other results of a total against the dealer's.
inline void addOutcomeSlots(const ZbG& g, const TableFrame& table, OutcomeSlots& o) {
    o.addCommonSlots(g.setup.NaturalPayout);
    for (const auto& half : table.outcome)
        for (const auto& row : half)
            for (const int8_t result : row) {
                o.addSlot(kOutcomePlain, result);
                o.addSlot(kOutcomeHardDouble, 2 * result);
                o.addSlot(kOutcomeSoftDouble, 2 * result);
            }
}

// The lean round of a flat bettor without the extended statistics counts
// its common rounds by outcome (see OutcomeCounts): the slots of the
// outcomes, the most common first, for bet `bet` (bet index `betIndex`).
inline void countOutcomes(const ZbG& g, TableFrame& table, int32_t bet, int32_t betIndex) {
    OutcomeCounts& o = table.outcomes;
    assert(bet >= 1);
    o.bet = bet;
    o.betCell = betIndex;
    o.clear();
    addOutcomeSlots(g, table, o);
}

// The lean round with the extended statistics counts its common rounds by
// outcome (see MassCounts) while every bet fits a cell.
inline void setUpMassCounts(const ZbG& g, TableFrame& table) {
    MassCounts& m = table.mass;
    m.on = g.props.Mass != 0 && g.setup.MaxBet <= kMassBetMost;
    m.slots.clearSlots();
    addOutcomeSlots(g, table, m.slots);
}

// The rounds counted by outcome into their tables, as booking them one by
// one gives; the counts back to zero.
inline void flushOutcomes(ZbG& g, TableFrame& table) {
    OutcomeCounts& o = table.outcomes;
    if (o.bet == 0) return;
    auto& s = g.stats;
    const int64_t bet = o.bet;
    auto wrapped = wrapped32;
    o.drain([&](int32_t ti, int64_t n, int32_t kind, int64_t result) {
        const int64_t won = result > 0, pushed = result == 0;
        const int64_t doubled = (kind == kOutcomeHardDouble) | (kind == kOutcomeSoftDouble);
        s.zxsttccntocc_[ti] += wrapped(n);
        if (kind == kOutcomeNatural) {
            s.zxsttccntpbj_[ti] += wrapped(n);
            s.zxsttccntpbjub_[ti] += wrapped(n * bet);
        }
        if (kind == kOutcomeSurrender) {
            s.zxply1tableu1_[kSurrenderRow] += wrapped(n);
            s.zxply1tableu5_[kSurrenderRow] += wrapped(n * bet);
            s.zxply1tableu6_[kSurrenderRow] -= wrapped(n * bet);
        }
        s.zxsttccnthdw_[ti] += wrapped(n * won);
        s.zxsttccnthdt_[ti] += wrapped(n * pushed);
        if (doubled != 0) {
            const int32_t row = kind == kOutcomeSoftDouble ? kSoftDoubleRow : kHardDoubleRow;
            s.zxply1tableu1_[row] += wrapped(n);
            s.zxply1tableu5_[row] += wrapped(n * bet);
            s.zxply1tableu6_[row] += wrapped(n * result * bet);
            s.zxply1tableu2_[row] += wrapped(n * won);
            s.zxply1tableu4_[row] += wrapped(n * pushed);
            s.zxsttccntDDwl_[ti] += wrapped(n * result * bet);
        }
        s.zxsttccnttwl_[ti] += wrapped(n * result * bet);
        s.zxsttccnttub_[ti] += wrapped(n * 2 * bet * (1 + doubled));
        s.zxsttccnttubI_[ti] += wrapped(n * bet);
        s.zxsttccntDD_[ti] += wrapped(n * doubled);
        s.zxsttccntDDub_[ti] += wrapped(n * doubled * bet);
        s.zxply1tableu1_[o.betCell] += wrapped(n);
        if (g.props.SDOn != 0) {
            table.squares[ti] += n * result * result;
            table.squaresByStake[ti] += n * result * result * (bet * bet);
        }
    });
}

// The tables a cell of the true-count or the running-count index books.
struct MassIndexTables {
    int32_t *hands, *naturals, *naturalStakes, *won, *pushed, *doubledResults, *money, *action, *stakes,
        *doubled, *doubledStakes;
};

// The rounds counted by outcome with the extended statistics into their
// tables, as booking them one by one gives; the counts back to zero.
inline void flushMassCounts(ZbG& g, TableFrame& table) {
    MassCounts& m = table.mass;
    auto& s = g.stats;
    const MassIndexTables byIndex[2] = {{s.zxsttccntocc_, s.zxsttccntpbj_, s.zxsttccntpbjub_, s.zxsttccnthdw_,
                                         s.zxsttccnthdt_, s.zxsttccntDDwl_, s.zxsttccnttwl_, s.zxsttccnttub_,
                                         s.zxsttccnttubI_, s.zxsttccntDD_, s.zxsttccntDDub_},
                                        {s.zxstrccntocc_, s.zxstrccntpbj_, s.zxstrccntpbjub_, s.zxstrccnthdw_,
                                         s.zxstrccnthdt_, s.zxstrccntDDwl_, s.zxstrccnttwl_, s.zxstrccnttub_,
                                         s.zxstrccnttubI_, s.zxstrccntDD_, s.zxstrccntDDub_}};
    auto add = [](int32_t& to, int64_t v) { to = wrapped32(int64_t{to} + v); };
    for (int32_t cell = 0; cell < kMassCells; ++cell)
        for (int32_t slot = 0; slot < m.slots.slots; ++slot) {
            const uint64_t counted = m.cells[cell][slot];
            if (counted == 0) continue;
            m.cells[cell][slot] = 0;
            const auto n = static_cast<int64_t>(counted >> 32);
            const auto stakes = static_cast<int64_t>(counted & 0xffffffffu);
            const int32_t kind = m.slots.slotKind[slot];
            const int64_t result = m.slots.slotResult[slot];
            const int64_t won = result > 0, pushed = result == 0;
            const int64_t doubled = (kind == kOutcomeHardDouble) | (kind == kOutcomeSoftDouble);
            const int64_t natural = kind == kOutcomeNatural;
            const int64_t money = result * stakes;
            const int64_t action = 2 * stakes * (1 + doubled);
            if (cell < kMassDepthBase) {
                const bool byTrue = cell < kMassRunningBase;
                const MassIndexTables& to = byIndex[byTrue ? 0 : 1];
                const int32_t i = byTrue ? cell - kMassTrueBase : cell - kMassRunningBase;
                add(to.hands[i], n);
                add(to.naturals[i], n * natural);
                add(to.naturalStakes[i], stakes * natural);
                add(to.won[i], n * won);
                add(to.pushed[i], n * pushed);
                add(to.doubledResults[i], money * doubled);
                add(to.money[i], money);
                add(to.action[i], action);
                add(to.stakes[i], stakes);
                add(to.doubled[i], n * doubled);
                add(to.doubledStakes[i], stakes * doubled);
            } else if (cell < kMassBetBase) {
                const int32_t d = cell - kMassDepthBase;
                add(s.zxstathndocc_[d], n);
                add(s.zxstatwindep_[d], n * won);
                add(s.zxstattiedep_[d], n * pushed);
                add(s.zxstatbethnd_[d], action);
                add(s.zxstatuwlhnd_[d], money);
            } else if (cell < kMassFloatBase) {
                // The bet's row, and the rows of the doubles and the surrender.
                const int32_t b = cell - kMassBetBase;
                add(s.zxply1tableu1_[b], n);
                add(s.zxply1tableu2_[b], n * won);
                add(s.zxply1tableu4_[b], n * pushed);
                add(s.zxply1tableu5_[b], action);
                add(s.zxply1tableu6_[b], money);
                if (doubled != 0) {
                    const int32_t row = kind == kOutcomeSoftDouble ? kSoftDoubleRow : kHardDoubleRow;
                    add(s.zxply1tableu1_[row], n);
                    add(s.zxply1tableu5_[row], stakes);
                    add(s.zxply1tableu6_[row], money);
                    add(s.zxply1tableu2_[row], n * won);
                    add(s.zxply1tableu4_[row], n * pushed);
                }
                if (kind == kOutcomeSurrender) {
                    add(s.zxply1tableu1_[kSurrenderRow], n);
                    add(s.zxply1tableu5_[kSurrenderRow], stakes);
                    add(s.zxply1tableu6_[kSurrenderRow], -stakes);
                }
            } else if (cell < kMassFloatOutside) {
                const int32_t f = cell - kMassFloatBase;
                add(s.zxsttccntoccf_[f], n);
                add(s.zxsttccntpbjf_[f], n * natural);
                add(s.zxsttccnthdwf_[f], n * won);
                add(s.zxsttccnthdtf_[f], n * pushed);
                add(s.zxsttccnttwlf_[f], money);
                add(s.zxsttccnttubf_[f], action);
            }
        }
}

// The lean round's counts of rounds and of squared results by true count,
// and (extended statistics) of rounds by depth: every round of the lean
// round is a hand played, at the round's own indexes, so they are the hands
// played, which the round counts (every table starts the call at zero, and
// only the round writes them).
inline void flushRoundCounts(ZbG& g, bool mass) {
    for (int32_t ti = 0; ti < kTrueIndexes; ++ti) {
        g.stats.zxsttccntRounds_[ti] = g.stats.zxsttccntocc_[ti];
        if (g.props.SDOn != 0) g.stats.zxsttccntsqh_[ti] = g.stats.zxsttccntocc_[ti];
    }
    if (mass) {
        // (The tracked player's depths are the first of the hands' table.)
        static_assert(sizeof(g.stats.zxstathndocc2_) <= sizeof(g.stats.zxstathndocc_));
        for (std::size_t d = 0; d < std::size(g.stats.zxstathndocc2_); ++d)
            g.stats.zxstathndocc2_[d] = g.stats.zxstathndocc_[d];
    }
}

// The squared results the lean round summed in the frame go into their
// tables: sums of whole numbers, exact in double as long as they stay below
// 2^53 (see squaresSumExactly), so the tables hold what adding round by
// round gives.
inline void flushSquares(ZbG& g, TableFrame& table) {
    for (int32_t ti = 0; ti < kTrueIndexes; ++ti) {
        g.stats.zxsttccntsqn_[ti] += static_cast<double>(table.squares[ti]);
        g.stats.zxsttccntsqr_[ti] += static_cast<double>(table.squaresByStake[ti]);
        table.squares[ti] = table.squaresByStake[ti] = 0;
    }
}

// A chunk's squared results, summed as whole numbers, stay below 2^53 (so
// that a double holds every partial sum exactly): a lean round's result lies
// within 90 tenths of the bet (four doubled hands and the insurance) or the
// natural's payoff and the insurance, its bet within 1..the cap.
inline bool squaresSumExactly(const ZbG& g) {
    const int64_t result = 90 + std::abs(int64_t{g.setup.NaturalPayout});
    const int64_t most = result * std::max<int64_t>(g.setup.MaxBet, 1);
    return most * most <= (int64_t{1} << 53) / kChunkRounds;
}

// The lean round's hour in the frame into the engine: the result of the
// money summed in whole fifths, and the rounds played in the hour.
inline void flushHour(ZbG& g, TableFrame& table) {
    g.play.HourResult[0] += static_cast<int32_t>(table.hourMoney / 5);
    table.hourMoney = 0;
    if (g.run.HourRounds > 0) g.play.HourRoundCount = g.run.HourRounds - table.hourRoundsLeft;
}

// The hour of the round (extended statistics): after "Rounds per Hour"
// rounds the hour's result is classed and starts again. The lean round
// counts the hour's rounds down in the frame.
template <class V>
inline void countHour(ZbG& g, TableFrame& table) {
    if constexpr (V::general) {
        if (g.run.HourRounds <= 0) return;
        if (++g.play.HourRoundCount < g.run.HourRounds) return;
        g.play.HourRoundCount = 0;
    } else {
        if (--table.hourRoundsLeft != 0) [[likely]]
            return;
        table.hourRoundsLeft = g.run.HourRounds;
        g.play.HourResult[0] += static_cast<int32_t>(table.hourMoney / 5);
        table.hourMoney = 0;
    }
    classHour(g, 0);
}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
