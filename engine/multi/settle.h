// Settling a Multi-Tracking round: each seat's result in tenths of its bet,
// the statistics tables of the round, the hours, the sessions and the sums
// of squares of the standard deviations: the steps that are templates on the
// round's version or inline, folded into the round by
// engine/multi/multi_round.cpp, the one source that includes this header (and
// that defines the out-of-line steps).
#pragma once

#include <algorithm>

#include "engine/class/rounding.h"
#include "engine/class/inlining.h"
#include "engine/multi/multi_round.h"
#include "engine/play/sessions.h"

namespace zbg {
inline namespace ZBG_NS {
namespace multi {

// Dealer errors of the set-up, in its order.
inline constexpr int kPayPushes = 0;
inline constexpr int kPushLosingHands = 1;
inline constexpr int kPayEarlyBets = 2;
inline constexpr int kLosePushes = 4;
inline constexpr int kPushWinningHands = 5;

// What the last round's play was, for the last-hand rules of the next bet.
inline constexpr int32_t kLastSplit = 1;
inline constexpr int32_t kLastDouble = 2;
inline constexpr int32_t kLastSurrender = 3;

// The stakes a doubled hand's result is paid on: two bets, or 2 |m| after
// redoubling (m = -2, -4, -8).
inline int32_t stakesOf(const Hand& h) {
    return (h.multiplier == 0) - 2 * h.multiplier;
}


// Results come at random: worked out without branches, the cell of the
// streak that ends added to by 0 or 1 (that of a streak of length 0 is a
// real cell, added 0).
ZBG_ALWAYS_INLINE void MultiRound::handStreak(int32_t player, int32_t result) {
    int32_t& streak = g.play.HandStreak[player];
    const int32_t length = streak;
    const bool won = result > 0, lost = result < 0;
    const bool ends = (won & (length < 0)) | (lost & (length > 0));
    g.stats.zxstreakhnds_[42 * player + streakCell(length)] += ends;
    streak = (ends ? 0 : length) + won - lost;
}

template <class V>
inline void MultiRound::tallyHand(int32_t s, const Hand& h, int32_t judged, int32_t result, bool firstHand) {
    const SeatRound& r = seat_[s];
    const int32_t bet = g.play.SeatBet[s];
    const bool split = r.splitCount > 0;
    const int32_t splitColumn = r.handTypeBase + 53;
    // Wins and pushes come at random: counted without branching on them.
    const int32_t won = judged > 0, pushed = judged == 0;
    g.stats.zxsttccnthdw_[r.tcIdx] += won;
    g.stats.zxsttccnthdt_[r.tcIdx] += pushed;
    if (split) [[unlikely]] {
        g.stats.zxply1tableu2_[splitColumn] += won;
        g.stats.zxply1tableu4_[splitColumn] += pushed;
    }
    if (V::mass) {
        if (r.fIdx >= 0) {
            g.stats.zxsttccnthdwf_[r.fIdx] += won;
            g.stats.zxsttccnthdtf_[r.fIdx] += pushed;
        }
        g.stats.zxstrccnthdw_[r.rcIdx] += won;
        g.stats.zxstrccnthdt_[r.rcIdx] += pushed;
        g.stats.zxstatwindep_[r.depthIdx] += won;
        g.stats.zxstattiedep_[r.depthIdx] += pushed;
        g.stats.zxply1tableu2_[r.betSizeIdx] += won;
        g.stats.zxply1tableu4_[r.betSizeIdx] += pushed;
    }
    if (V::mass) handStreak(g.setup.SeatPlayer[s], judged);
    // A doubled hand in the double columns.
    if (h.multiplier != 0) {
        const int32_t column = r.handTypeBase + (h.softDoubled ? 54 : 55);
        // The first hand's result is its doubled result; a split hand's is
        // the result of one bet.
        const int32_t doubled = firstHand ? result : 2 * result;
        const int32_t byStake = firstHand ? result : 2 * result * -h.multiplier;
        g.stats.zxply1tableu2_[column] += result > 0;
        g.stats.zxply1tableu4_[column] += result == 0;
        g.stats.zxply1tableu6_[column] += doubled * bet;
        g.stats.zxsttccntDDwl_[r.tcIdx] += byStake * bet;
        if (V::mass) g.stats.zxstrccntDDwl_[r.rcIdx] += byStake * bet;
    }
}

template <class V>
ZBG_ALWAYS_INLINE void MultiRound::settle(int32_t s) {
    const int32_t bet = g.play.SeatBet[s];
    if (bet <= 0) {
        g.play.LastResult[s] = 0;
        g.play.RoundResult[s] = 0;
        g.play.LastPlayKind[s] = 0;
        if constexpr (V::general) sessionAfterSettlement(g, s, 0, shuffleDue(0));
        return;
    }
    SeatRound& r = seat_[s];
    Hand& first = r.hand[0];
    const bool rebate = V::general && g.setup.RebatePerHand != 0;
    const bool doublesRebated = g.setup.SimSetup.RebateOptions[3] == 0;
    auto dealerError = [&](int k) { return g.run.DealerErrorFlags[k] != 0 && g.rnd() > g.run.DealerErrorKeep[k]; };

    // 1. Hand 1.
    int32_t w;
    const bool dealerNatural = dealerBlackjackKnown_ || (hole_ != 0 && naturalOf(up_, hole_));
    if (r.surrendered) {
        w = -5;
    } else if (r.blackjackPaid != 0) {
        // A natural against the dealer's natural, however it came to light.
        w = r.blackjackPaid;
        if (dealerNatural) {
            if (g.setup.TiedNaturalWins == 0) w = 0;
            if (g.setup.TiedNaturalLoses != 0) w = -10;
        }
    } else if (dealerBlackjackKnown_) {
        w = g.run.NoHoleCard != 0 ? r.noHoleLoss : -10;
    } else {
        const int32_t p = first.finalTotal;
        w = handAgainstDealer(p) * stakesOf(first);
        // "Pay Early Bets": a busted hand is pushed when the dealer busts too.
        if (V::general && p > 21 && dealerTotal_ > 21 && w < 0 && dealerError(kPayEarlyBets)) {
            w = 0;
            ++g.stats.zMiscPots_[kPayEarlyBets];
        }
    }
    // 2. Dealer errors on hand 1.
    if constexpr (V::general) {
        if (w == 0 && dealerError(kPayPushes)) {
            w = 10;
            ++g.stats.zMiscPots_[kPayPushes];
        }
        if (w < 0 && dealerError(kPushLosingHands)) {
            w = 0;
            ++g.stats.zMiscPots_[kPushLosingHands];
        }
        if (w == 0 && dealerError(kLosePushes)) {
            w = -10;
            ++g.stats.zMiscPots_[kLosePushes];
        }
        if (w > 0 && dealerError(kPushWinningHands)) {
            w = 0;
            ++g.stats.zMiscPots_[kPushWinningHands];
        }
    }
    // 3. Hand 1's statistics, judged with the insurance.
    tallyHand<V>(s, first, w + r.insuranceResult, w, true);
    if (rebate) {
        r.rebateBase = r.surrendered ? r.rebateBase : 0;
        if (!r.surrendered && (g.setup.RebateAllHands != 0 || w < 0)) {
            g.stats.RebateStakeTc_[r.tcIdx] += bet;
            if (V::mass) g.stats.RebateStakeRc_[r.rcIdx] += bet;
            r.rebateBase = bet;
            if (first.multiplier != 0 && doublesRebated) {
                g.stats.RebateExtraTc_[r.tcIdx] += bet;
                if (V::mass) g.stats.RebateExtraRc_[r.rcIdx] += bet;
                r.rebateBase += bet;
            }
        }
    }
    // 4. Split hands.
    for (int32_t h = 1; h < r.splitCount + 1 && h < kMaxHands; ++h) {
        const Hand& hand = r.hand[h];
        const int32_t v = handAgainstDealer(hand.finalTotal);
        w += v * (hand.multiplier == 0 ? 1 : -2 * hand.multiplier);
        tallyHand<V>(s, hand, v, v, false);
        if (rebate && doublesRebated && (g.setup.RebateAllHands != 0 || v < 0)) {
            const int32_t stake = hand.multiplier != 0 ? 2 * bet : bet;
            g.stats.RebateExtraTc_[r.tcIdx] += stake;
            if (V::mass) g.stats.RebateExtraRc_[r.rcIdx] += stake;
            r.rebateBase += stake;
        }
    }
    // 5. The dealer's total by up card.
    if (V::mass) {
        int32_t cell;
        if (hole_ != 0 && naturalOf(up_, hole_)) {
            cell = 269 + up_;
        } else {
            int32_t total = dealerTotal_;
            if (!dealerPlayed_ && (up_ == 1 || hole_ == 1) && total < 12) total += 10;
            cell = 10 * total + up_ - 1;
        }
        ++g.stats.zzxDealerTotals_[clampInt(cell, 0, 279)];
    }
    // 6. The fixed bonuses. A dealer natural ends the round at the seat's
    //    two cards, whether the peek found it or play did: no card bonus
    //    pays on two cards that are not a natural.
    if (V::general && g.setup.FixedBonusCount > 0 && !(dealerNatural && !r.blackjack)) {
        int16_t seat = static_cast<int16_t>(s);
        int32_t splitHands = r.splitCount, total = first.finalTotal, stake = bet, before = w;
        g.NormalBonuses(seat, splitHands, w, total, stake, before);
    }
    // 7. The insurance, and the round's result and stake.
    w += r.insuranceResult;
    const int32_t money = saturate32(int64_t{w} * bet);
    const int32_t amount = (r.doubleCount + r.splitCount + 1) * 2 * bet + r.insuredAmount;
    const int32_t spread = (r.splitCount + r.doubleCount + 1) * bet;
    // 8. The round's statistics.
    g.stats.zxsttccnttwl_[r.tcIdx] += money;
    g.stats.zxsttccnttub_[r.tcIdx] += amount;
    g.stats.zxsttccnttubI_[r.tcIdx] += bet;
    g.stats.zxsttccntDD_[r.tcIdx] += r.doubleCount;
    g.stats.zxsttccntDDub_[r.tcIdx] += r.doubleCount * bet;
    if (V::mass && r.fIdx >= 0) g.stats.zxsttccntsplf_[r.fIdx] += r.splitCount;
    if (r.splitCount > 0) [[unlikely]] {
        const int32_t column = r.handTypeBase + 53;
        g.stats.zxsttccntSPLwl_[r.tcIdx] += money;
        g.stats.zxply1tableu6_[column] += money;
        g.stats.zxply1tableu5_[column] += spread;
        g.stats.zxsttccntsplub_[r.tcIdx] += spread;
        g.stats.zxsttccntspl_[r.tcIdx] += r.splitCount;
        g.stats.zxply1tableu1_[column] += r.splitCount + 1;
    }
    g.stats.zxply1tableu1_[r.betSizeIdx] += r.splitCount + 1;
    if (V::mass) {
        g.stats.zxstrccntDD_[r.rcIdx] += r.doubleCount;
        g.stats.zxstrccntDDub_[r.rcIdx] += r.doubleCount * bet;
        if (r.fIdx >= 0) {
            g.stats.zxsttccnttwlf_[r.fIdx] += money;
            g.stats.zxsttccnttubf_[r.fIdx] += amount;
        }
        if (r.splitCount > 0) {
            g.stats.zxstrccntSPLwl_[r.rcIdx] += money;
            g.stats.zxstrccntspl_[r.rcIdx] += r.splitCount;
            g.stats.zxstrccntsplub_[r.rcIdx] += spread;
            g.stats.zxstatspldep_[r.depthIdx] += r.splitCount;
        }
        ++g.stats.zxstathndocc_[r.depthIdx];
        g.stats.zxstrccnttubI_[r.rcIdx] += bet;
        g.stats.zxstrccnttub_[r.rcIdx] += amount;
        g.stats.zxstatbethnd_[r.depthIdx] += amount;
        g.stats.zxply1tableu5_[r.betSizeIdx] += amount;
        g.stats.zxstrccnttwl_[r.rcIdx] += money;
        g.stats.zxstatuwlhnd_[r.depthIdx] += money;
        g.stats.zxply1tableu6_[r.betSizeIdx] += money;
        // Starting hands by the first two cards and the up card.
        const int32_t a = first.firstCard, b = first.secondCard;
        int32_t row;
        bool pairOrSoft = true;
        if (a == b)
            row = 9 + a;
        else if (a == 1 || b == 1)
            row = (a == 1 ? b : a) - 1;
        else {
            row = a + b - 2;
            pairOrSoft = false;
        }
        const int32_t cell = clampInt(up_ - 1 + 10 * row + 200 * s, 0, 1399);
        if (pairOrSoft) {
            ++g.stats.zxspvdocctab_[cell];
            g.stats.zxwnbyhandsp_[cell] += money > 0;
            g.stats.zxpsbyhandsp_[cell] += money == 0;
            g.stats.zxtotunbetsp_[cell] += amount;
            g.stats.zxply1tabdpu_[cell] += money;
            g.stats.zxply1tabdpuI_[cell] += 2 * bet;
        } else {
            ++g.stats.zxhtvdocctab_[cell];
            g.stats.zxwnbyhandtp_[cell] += money > 0;
            g.stats.zxpsbyhandtp_[cell] += money == 0;
            g.stats.zxtotunbethd_[cell] += amount;
            g.stats.zxply1tablup_[cell] += money;
            g.stats.zxply1tablupI_[cell] += 2 * bet;
        }
        drawdown(s, money, w);
        hour(s, money);
    }
    // The seat's result, its last play, its session.
    g.play.RoundResult[s] = w;
    int32_t kind = r.surrendered ? kLastSurrender : 0;
    kind = r.doubleCount > 0 ? kLastDouble : kind;
    g.play.LastPlayKind[s] = r.splitCount > 0 ? kLastSplit : kind;
    if constexpr (V::general) sessionAfterSettlement(g, s, money, shuffleDue(0));
    // 9. The next bet follows this result (a rebate paid at a bankruptcy
    //    included).
    g.play.LastResult[s] = g.play.RoundResult[s];
    // 10. A batch records each seat's round for the search for the lowest
    //     count worth playing (the player's round once every seat is
    //     settled: see recordBatchRound).
    if constexpr (kBuild.batchTables) quillam::noteStartDepthResult(g, r.tcIdx, w);
}

// The player's round goes into the batch tables once, after the settlement
// of every seat: both hands' results when the player's second hand (seat 1)
// played this round, else seat 0's; always at seat 0's count index of the
// round start, and only when seat 0 played. Taken out of the seats' loop, the
// test for the player's seats is made once a round instead of at every seat,
// where its outcome changed with the seat.
template <class V>
ZBG_ALWAYS_INLINE void MultiRound::recordBatchRound() {
    if (g.play.SeatBet[0] <= 0) return;
    const bool secondHand = g.setup.SeatCount > 1 && g.setup.SecondBox[1] != 0 && g.play.SeatBet[1] > 0;
    const int32_t result = secondHand ? g.play.RoundResult[0] + g.play.RoundResult[1] : g.play.RoundResult[0];
    quillam::recordSeatsRound(g, seat_[0].tcIdx, result);
}

// A drawdown of the seat's bankroll ends when the bankroll reaches a new
// high: the dip from the last high to the lowest point since is counted.
// Results come at random: only the booking of a dip that ends branches, the
// high and the low move without branches (the low never passes the high).
ZBG_ALWAYS_INLINE void MultiRound::drawdown(int32_t s, int32_t money, int32_t result) {
    int32_t& bank = swingBank_[s];
    bank = addSaturated(bank, money);
    const int32_t high = swingHigh_[s], low = swingLow_[s];
    const bool newHigh = (bank > high) | ((bank == high) & (result != 0));
    const int64_t dip = int64_t{high} - low;
    if (newHigh & (dip > 0)) [[unlikely]]
        ++g.stats.zxplymdeutab_[10 * s + drawdownBucket(dip)];
    swingHigh_[s] = newHigh ? bank : high;
    swingLow_[s] = newHigh ? bank : std::min(low, bank);
}

template <class V>
inline void MultiRound::deviationSums() {
    for (int32_t s = 0; s < g.setup.SeatCount; ++s) {
        const int32_t bet = g.play.SeatBet[s];
        if (bet > 0) ++g.stats.zxsttccntsqh_[seat_[s].tcIdx];
        if (V::general && g.setup.SecondBox[s] != 0) continue;
        if (bet == 0) continue;
        // The player's round: the results of all its seats, on the bet of
        // its first seat.
        int64_t result = g.play.RoundResult[s];
        int64_t rebateBase = seat_[s].rebateBase;
        if constexpr (V::general)
            for (int32_t o = s + 1; o < g.setup.SeatCount && g.setup.SecondBox[o] != 0; ++o) {
                result += g.play.RoundResult[o];
                rebateBase += seat_[o].rebateBase;
            }
        // A push adds nothing (and without a rebate nothing at all, so the
        // plain version needs no branch on it).
        if (V::general && result == 0) continue;
        double x = static_cast<double>(result);
        if (V::general && g.setup.RebatePerHand != 0)
            x += rebateFraction_ * static_cast<double>(rebateBase) * 10.0;
        const double q = x * x;
        const int32_t tc = seat_[s].tcIdx;
        g.stats.zxsttccntsqn_[tc] += q;
        g.stats.zxsttccntsqr_[tc] += static_cast<double>(bet) * bet * q;
    }
}

}  // namespace multi
}  // namespace ZBG_NS
}  // namespace zbg
