// Settling a round of the fullest build: each seat's result, the statistics
// tables, the hour, the variance's squared results, the bonuses and the
// sessions: the steps that are templates on the round's version or inline,
// folded into the round by engine/full/round_loop.cpp, the one source that
// includes this header (and that defines the out-of-line steps).
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "engine/class/inlining.h"
#include "engine/class/rounding.h"
#include "engine/full/round_loop.h"
#include "engine/play/sessions.h"

namespace zbg {
inline namespace ZBG_NS {
namespace full {

// The result of a hand's total against the dealer's, from the table the
// rules were worked into (the totals come at random: no chain of branches).
inline int32_t RoundLoop::compare(int32_t s, int32_t total) const {
    (void)s;
    const int32_t d = dealerTotal_;
    if (static_cast<uint32_t>(total) < kOutcomeTotals && static_cast<uint32_t>(d) < kOutcomeTotals) [[likely]]
        return outcome_[zombieUp_[up_]][total][d];
    return resultOfTotals(g, total, d, up_);
}

template <class V>
inline void RoundLoop::countWinPush(int32_t s, int32_t result, bool byBetCell) {
    const auto& r = seat_[s];
    // The seat's cells, read once: each statistic written could otherwise
    // be taken to change them, and they would be read again after it.
    const int32_t tcCell = r.tcI, rcCell = r.rcI, depthCell = r.depI, betCell = r.betI;
    const int32_t floatCell = r.cbdCell, floatOn = r.cbdOn;
    // Wins and pushes come at random: counted without branching on them.
    const int32_t won = result > 0, pushed = result == 0;
    g.stats.zxsttccnthdw_[tcCell] += won;
    g.stats.zxsttccnthdt_[tcCell] += pushed;
    if (massOn<V>()) {
        g.stats.zxstrccnthdw_[rcCell] += won;
        g.stats.zxstatwindep_[depthCell] += won;
        g.stats.zxstrccnthdt_[rcCell] += pushed;
        g.stats.zxstattiedep_[depthCell] += pushed;
        if (byBetCell) {
            g.stats.zxply1tableu2_[betCell] += won;
            g.stats.zxply1tableu4_[betCell] += pushed;
        }
        g.stats.zxsttccnthdwf_[floatCell] += won & floatOn;
        g.stats.zxsttccnthdtf_[floatCell] += pushed & floatOn;
    }
    if (r.splits > 0) [[unlikely]] {
        g.stats.zxply1tableu2_[56 * s + 53] += won;
        g.stats.zxply1tableu4_[56 * s + 53] += pushed;
    }
}

// A hand streak's step as kStreakSteps gives it, by the row of the streak
// before the hand plus the hand's outcome (0: lost, 1: pushed, 2: won): the
// row of the streak after it, and the cell of the streak it ends and
// whether it ends one.
struct LeanStreakStep {
    uint16_t nextRow;
    uint8_t cell;
    uint8_t ends;
};
inline constexpr auto kLeanStreakSteps = [] {
    std::array<LeanStreakStep, 43 * 3> steps{};
    for (std::size_t row = 0; row < 43; ++row)
        for (std::size_t outcome = 0; outcome < 3; ++outcome) {
            const StreakStep& step = kStreakSteps[row][outcome];
            steps[3 * row + outcome] = {static_cast<uint16_t>(3 * (step.next + 21)), step.cell, step.ends};
        }
    return steps;
}();

// bookHandStreak with the player's streak held as its row.
inline void RoundLoop::bookLeanHandStreak(int32_t player, int32_t result) {
    assert(player >= 0 && player < kMaxSeats);
    int32_t& row = streakRows_[player];
    const int32_t outcome = 2 * (result > 0) + (result == 0);
    assert(row >= 0 && row + outcome < static_cast<int32_t>(kLeanStreakSteps.size()));
    const LeanStreakStep step = kLeanStreakSteps[static_cast<uint32_t>(row + outcome)];
    g.stats.zxstreakhnds_[player * 42 + step.cell] += step.ends;
    row = step.nextRow;
}

// The seat's hands as a dealer natural found after play leaves them for the
// custom rules: its first hand holds the two cards it was dealt, unsplit and
// undoubled, with their total, as the peek would have left it. The hands as
// played are put back when the view ends (the hand log shows them).
class DealtHandView {
public:
    DealtHandView(PlayState& play, int32_t s, const SeatRound& r) : play_(play), s_(s) {
        for (int32_t h = 0; h < kHands; ++h) {
            counts_[h] = play.HandCardCounts[h][s];
            doubled_[h] = play.HandDoubled[s][h];
            totals_[h] = play.HandTotals[s][h];
        }
        secondId_ = play.HandCardIds[0][s][2];
        secondValue_ = play.HandCardValues[0][s][2];
        firstHandCards_ = play.FirstHandCards[s];
        // After a split the second card dealt opened the second hand.
        if (r.splits > 0) {
            play.HandCardIds[0][s][2] = play.HandCardIds[1][s][1];
            play.HandCardValues[0][s][2] = play.HandCardValues[1][s][1];
        }
        for (int32_t h = 0; h < kHands; ++h) {
            play.HandCardCounts[h][s] = h == 0 ? 2 : 0;
            play.HandDoubled[s][h] = 0;
        }
        play.FirstHandCards[s] = 2;
        const int32_t first = play.HandCardValues[0][s][1], second = play.HandCardValues[0][s][2];
        const bool ace = first == 1 || second == 1;
        total = first + second + (ace && first + second <= 11 ? 10 : 0);
        play.HandTotals[s][0] = total;
    }
    ~DealtHandView() {
        for (int32_t h = 0; h < kHands; ++h) {
            play_.HandCardCounts[h][s_] = counts_[h];
            play_.HandDoubled[s_][h] = doubled_[h];
            play_.HandTotals[s_][h] = totals_[h];
        }
        play_.HandCardIds[0][s_][2] = secondId_;
        play_.HandCardValues[0][s_][2] = secondValue_;
        play_.FirstHandCards[s_] = firstHandCards_;
    }
    DealtHandView(const DealtHandView&) = delete;
    DealtHandView& operator=(const DealtHandView&) = delete;

    int32_t total = 0;  // the two cards' total, an ace counted 11 where it helps

private:
    PlayState& play_;
    int32_t s_;
    int32_t counts_[kHands] = {}, doubled_[kHands] = {}, totals_[kHands] = {};
    int16_t secondId_ = 0, secondValue_ = 0;
    int32_t firstHandCards_ = 0;
};

template <class V>
void RoundLoop::addHourMoney() {
    for (int32_t s = 0; s < seatCount<V>(); ++s) {
        // (Whole fifths: the fifth of their sum is the sum of their fifths.)
        g.play.HourResult[g.setup.SeatPlayer[s]] += static_cast<int32_t>(hourMoney_[s] / 5);
        hourMoney_[s] = 0;
    }
}

template <class V>
ZBG_ALWAYS_INLINE void RoundLoop::hourly() {
    if constexpr (!V::general) {
        if (--hourRoundsLeft_ != 0) [[likely]]
            return;
        hourRoundsLeft_ = g.run.HourRounds;
        addHourMoney<V>();
    } else {
        if (g.run.HourRounds <= 0) return;
        if (++g.play.HourRoundCount < g.run.HourRounds) return;
        g.play.HourRoundCount = 0;
    }
    for (int32_t s = 0; s < seatCount<V>(); ++s) {
        if (g.setup.SecondBox[s] != 0) continue;
        classHour(g, g.setup.SeatPlayer[s]);
    }
}

// The results of a lean round's split hands, each booked as settle books
// it, summed.
template <class V>
__attribute__((noinline)) int32_t RoundLoop::settleSplitHands(int32_t s) {
    auto& r = seat_[s];
    const int32_t bet = g.play.SeatBet[s];
    const int32_t tcCell = r.tcI;
    const bool byBetCell = !(V::mass && betsByTcCell_[s]);
    int32_t sum = 0;
    for (int32_t h = 1; h < r.hands; ++h) {
        const Hand& hd = r.hand[h];
        const int32_t res = hd.rescued ? -10 : compare(s, hd.final) * stakeFactor(hd);
        if (hd.doubling != 0 && !hd.rescued) {
            const int32_t cell = 56 * s + (hd.softDouble ? 54 : 55);
            g.stats.zxply1tableu6_[cell] += res * bet;
            if (res > 0) ++g.stats.zxply1tableu2_[cell];
            else if (res == 0) ++g.stats.zxply1tableu4_[cell];
            g.stats.zxsttccntDDwl_[tcCell] += res * bet;
            if (V::mass) g.stats.zxstrccntDDwl_[r.rcI] += res * bet;
        }
        countWinPush<V>(s, res, byBetCell);
        sum += res;
    }
    return sum;
}

template <class V>
ZBG_ALWAYS_INLINE void RoundLoop::settle(int32_t s) {
    // The one-seat lean versions: with the extended statistics its rounds by
    // depth are its hands by depth; without them a flat bettor's common
    // rounds are counted by outcome (see OutcomeCounts).
    constexpr bool soloDepth = !V::general && V::mass && V::solo;
    constexpr bool byOutcome = !V::general && !V::mass && V::solo;
    const int32_t bet = g.play.SeatBet[s];
    if (bet <= 0) {
        // A lean round counts here only the seats that sat it out; those that
        // played are counted from their hands (see takeRoundCounts).
        if constexpr (!V::general) {
            ++g.stats.zxsttccntRounds_[seat_[s].tcI];
            if constexpr (soloDepth) ++g.stats.zxstathndocc2_[roundDepth_];
        }
        g.play.LastResult[s] = 0;
        g.play.LastPlayKind[s] = 0;
        g.play.RoundResult[s] = 0;
        if constexpr (V::general) sessionAfterSettlement(g, s, 0, shuffleDue(0));
        return;
    }
    auto& r = seat_[s];
    // The seat's cells of the standard statistics, read once: each
    // statistic written could otherwise be taken to change them, and they
    // would be read again after it.
    const int32_t tcCell = r.tcI, betCell = r.betI;
    const auto& sim = g.setup.SimSetup;
    const bool mass = massOn<V>();
    // The bet-size tables and the stakes by true count booked here, or
    // after the rounds (see betsByTcCell_).
    const bool byBetCell = !(!V::general && V::mass && betsByTcCell_[s]);
    const bool logging = V::general && g.setup.LogRounds > 0;
    // The bonus fields of the seat's log records start blank.
    if (logging) g.log.BonusLog.clearRound();

    // Counted for every seat that plays (a round counted by its outcome is
    // counted when the counts are booked).
    auto countPlayed = [&]() ZBG_INLINE_LAMBDA {
        ++g.stats.zxsttccntocc_[tcCell];
        if (mass) {
            ++g.stats.zxstrccntocc_[r.rcI];
            g.stats.zxsttccntoccf_[r.cbdCell] += r.cbdOn;
        }
        if (r.natural) [[unlikely]] {
            ++g.stats.zxsttccntpbj_[tcCell];
            if (byBetCell) g.stats.zxsttccntpbjub_[tcCell] += bet;
            if (mass) {
                ++g.stats.zxstrccntpbj_[r.rcI];
                g.stats.zxstrccntpbjub_[r.rcI] += bet;
                g.stats.zxsttccntpbjf_[r.cbdCell] += r.cbdOn;
            }
        }
    };
    if constexpr (!byOutcome) countPlayed();

    const bool leaveDoublesOut = sim.RebateOptions[3] != 0;
    const bool rebate = V::general && g.setup.RebatePerHand != 0;
    // Rebates, bonuses and progressions are off in the lean versions: their
    // fields stay as the run started them.
    if constexpr (V::general) g.play.RebateAmount[s] = 0;
    auto rebateStake = [&](int32_t units) ZBG_INLINE_LAMBDA {
        g.stats.RebateStakeTc_[tcCell] += units;
        g.stats.RebateStakeRc_[r.rcI] += units;
    };
    auto rebateExtra = [&](int32_t units) ZBG_INLINE_LAMBDA {
        g.stats.RebateExtraTc_[tcCell] += units;
        g.stats.RebateExtraRc_[r.rcI] += units;
        g.play.RebateAmount[s] += units;
    };
    auto doubleStats = [&](const Hand& hd, int32_t result) ZBG_INLINE_LAMBDA {
        if (hd.doubling == 0 || hd.rescued) return;
        const int32_t cell = 56 * s + (hd.softDouble ? 54 : 55);
        g.stats.zxply1tableu6_[cell] += result * bet;
        if (result > 0) ++g.stats.zxply1tableu2_[cell];
        else if (result == 0) ++g.stats.zxply1tableu4_[cell];
        g.stats.zxsttccntDDwl_[tcCell] += result * bet;
        if (mass) g.stats.zxstrccntDDwl_[r.rcI] += result * bet;
    };
    auto handResult = [&](const Hand& hd) ZBG_INLINE_LAMBDA {
        if (hd.rescued) return -10;
        return compare(s, hd.final) * stakeFactor(hd);
    };

    int32_t winloss = 0;
    Hand& h0 = r.hand[0];
    bool wholeRound = false;  // the first hand's result covers every hand
    // The first hand's double is booked with its result (a hand settled
    // out of turn keeps none, or had it refunded).
    bool inTurn = false;
    int32_t first;
    if (r.surrendered | r.natural | dealerNatural_) [[unlikely]] {  // settled out of turn
        first = firstResultOutOfTurn(s, wholeRound);
    } else {
        int32_t res = h0.rescued ? -10 : compare(s, h0.final);
        if (!h0.rescued) {
          if constexpr (V::general) {
            // Dealer errors on the first hand, in this order.
            if (h0.final > 21 && dealerTotal_ > 21 && res < 0 && dealerError(2)) {
                res = 0;
                ++g.stats.zMiscPots_[2];
            }
            if (res == 0 && dealerError(0)) {
                res = 10;
                ++g.stats.zMiscPots_[0];
            }
            if (res < 0 && dealerError(1)) {
                res = 0;
                ++g.stats.zMiscPots_[1];
            }
            if (res == 0 && dealerError(4)) {
                res = -10;
                ++g.stats.zMiscPots_[4];
            }
            if (res > 0 && dealerError(5)) {
                res = 0;
                ++g.stats.zMiscPots_[5];
            }
          }
            res *= stakeFactor(h0);
        }
        first = res;
        inTurn = true;
        if constexpr (!byOutcome) doubleStats(h0, first);
    }
    // The common round of a flat bettor: counted by its outcome, booked
    // after the rounds (see OutcomeCounts).
    if constexpr (byOutcome) {
        const bool doubled = inTurn & (h0.doubling != 0) & !h0.rescued;
        if ((outcomes_.bet == bet) & (r.splits == 0) & !r.insured & (r.insurance == 0) & (r.doubles == int32_t{doubled})) {
            const int32_t kind = (doubled ? (h0.softDouble ? kOutcomeSoftDouble : kOutcomeHardDouble) : kOutcomePlain) +
                                 (r.natural ? kOutcomeNatural : 0) + (r.surrendered ? kOutcomeSurrender : 0);
            const int32_t slot = outcomes_.slot(kind, first);
            if (slot >= 0) [[likely]] {
                assert(tcCell >= 0 && tcCell < 81);
                ++outcomes_.rounds[static_cast<uint32_t>(tcCell)][static_cast<uint32_t>(slot)];
                g.play.LastResult[s] = first;
                g.play.RoundResult[s] = first;
                return;
            }
        }
        countPlayed();
        if (inTurn) doubleStats(h0, first);
    }
    // (A hand's result is kept for the hand log only.)
    if constexpr (V::general) h0.result = first;
    winloss = first;
    // (The lean versions book the first hand's bet-size cells with the
    // round's.)
    countWinPush<V>(s, first + r.insurance, V::general && byBetCell);
    if (!V::general && mass) bookLeanHandStreak(g.setup.SeatPlayer[s], first);
    else if (mass) bookHandStreak(g, g.setup.SeatPlayer[s], first);

    // Per-hand rebate of the first hand.
    if (rebate) {
        if (r.surrendered) [[unlikely]] {
            rebateStake(bet);
            g.play.RebateAmount[s] = roundToLong(-bet * (g.setup.RebateFactor - 500.0) / 100.0);
        } else if (g.setup.RebateAllHands != 0 || first < 0) {
            rebateStake(bet);
            g.play.RebateAmount[s] = bet;
            if (h0.doubling != 0 && !leaveDoublesOut) rebateExtra(bet * h0.extraStake);
        }
    }
    // Split hands (in the lean versions outside the round's body).
    if (!V::general && !wholeRound && r.hands > 1) [[unlikely]]
        winloss += settleSplitHands<V>(s);
    if (V::general && !wholeRound)
        for (int32_t h = 1; h < r.hands; ++h) {
            Hand& hd = r.hand[h];
            const int32_t res = handResult(hd);
            if constexpr (V::general) hd.result = res;
            doubleStats(hd, res);
            countWinPush<V>(s, res, byBetCell);
            winloss += res;
            if (rebate && !leaveDoublesOut && (g.setup.RebateAllHands != 0 || res < 0))
                rebateExtra(bet * (1 + hd.extraStake));
        }

    if (logging)
        for (int32_t h = 0; h < kHands; ++h) g.log.HandLogBuffer[kLogHandSlot + h].HandResult = h < r.hands ? r.hand[h].result : 0;

    // Dealer totals.
    if (mass) {
        // Totals held at 26 (a natural in row 27), an up card 1..10: the
        // cell is 0..279.
        const int32_t d = dealerTotal_;
        const int32_t cell = static_cast<uint32_t>(d) < 32 ? dealerTotalRows_[dealerNatural_][d] + up_
                                                           : (dealerNatural_ ? 27 : clampInt(d, 0, 26)) * 10 + up_ - 1;
        assert(cell >= 0 && cell <= 279);
        ++g.stats.zzxDealerTotals_[cell];
    }

    // Bonuses. A card bonus is paid on top of the hand's own result, which
    // is all that a custom rule's automatic win raises. A dealer natural
    // ends the round at the seat's two cards, whether the peek found it or
    // play did: no card bonus pays on two cards that are not a natural, and
    // the custom rules judge the two cards as dealt (see DealtHandView).
    const bool dealtHandOnly = dealerNatural_ & !r.natural;
    int32_t cardBonus = 0;
    if (V::general && g.setup.FixedBonusCount > 0 && !dealtHandOnly) {
        int16_t seat = static_cast<int16_t>(s);
        int32_t splits = r.splits, total = h0.final, b = bet, copy = winloss;
        g.NormalBonuses(seat, splits, winloss, total, b, copy);
        cardBonus = winloss - copy;
    }
    if constexpr (V::general) g.play.RoundBonusResult[s] = 0;
    if (V::general && g.run.CustomRulesOn != 0) {
        if (!holeOut_) {
            hole_ = peekNext();
            holeId_ = g.setup.ShoeCards[position(g.run.NextCard)];
            recordHoleCard<V>();
        }
        g.play.SideBetStake[s] = 0;
        g.play.SideBetIbaStake[s] = 0;
        int16_t seat = static_cast<int16_t>(s);
        int32_t b = bet, tcI = tcCell, cbd = r.cbdI, rcI = r.rcI, depI = r.depI, betI = betCell,
                copy = winloss;
        int32_t dn = dealerNatural_ ? -1 : 0, total = h0.final, dt = dealerTotal_, up = up_, hole = hole_;
        winloss -= cardBonus;
        if (dealtHandOnly && !naturalSettled_) [[unlikely]] {
            const DealtHandView view(g.play, s, r);
            total = view.total;
            g.DoBonus(seat, winloss, b, tcI, cbd, rcI, depI, betI, copy, dn, total, dt, up, hole);
        } else {
            g.DoBonus(seat, winloss, b, tcI, cbd, rcI, depI, betI, copy, dn, total, dt, up, hole);
        }
        winloss += cardBonus;
    }

    // Totals of the round. (The seat's splits and doubles, read once: each
    // statistic written could otherwise be taken to change them.)
    winloss += r.insurance;
    const int32_t splits = r.splits, doubles = r.doubles;
    // The bonus result comes from the set-up's payoffs: the sum is formed
    // wide and kept within range.
    const int32_t money = V::general ? saturate32(int64_t{winloss} * bet + g.play.RoundBonusResult[s]) : winloss * bet;
    const int32_t U = 2 * (splits + doubles + 1) * bet + (r.insured ? bet : 0);
    // Side-bet stakes are 0 in most games: no rounding to do then.
    int32_t stake5 = 0, stake10 = 0, iba10 = 0, iba5 = 0;
    if (V::general && g.play.SideBetStake[s] != 0) {
        stake5 = roundDiv(g.play.SideBetStake[s], 5);
        stake10 = roundDiv(g.play.SideBetStake[s], 10);
    }
    if (V::general && g.play.SideBetIbaStake[s] != 0) {
        iba10 = roundDiv(g.play.SideBetIbaStake[s], 10);
        iba5 = roundDiv(g.play.SideBetIbaStake[s], 5);
    }
    const int32_t spread = (splits + doubles + 1) * bet;
    g.stats.zxsttccnttwl_[tcCell] += money;
    g.stats.zxsttccnttub_[tcCell] += U + stake5;
    g.stats.zxsttccntDD_[tcCell] += doubles;
    if (byBetCell) {
        g.stats.zxsttccnttubI_[tcCell] += bet + iba10;
        g.stats.zxsttccntDDub_[tcCell] += doubles * bet;
        g.stats.zxply1tableu1_[betCell] += splits + 1;
        if (!V::general && mass) {
            const int32_t firstResult = first + r.insurance;
            g.stats.zxply1tableu2_[betCell] += firstResult > 0;
            g.stats.zxply1tableu4_[betCell] += firstResult == 0;
        }
        if (mass) {
            g.stats.zxply1tableu5_[betCell] += U + stake5;
            g.stats.zxply1tableu6_[betCell] += money;
        }
        if (!V::general && V::mass && g.props.SDOn != 0 && exactSquares_)
            squaresByStake_[tcCell] += int64_t{winloss} * winloss * (int64_t{bet} * bet);
    }
    if (splits > 0) [[unlikely]] {
        g.stats.zxsttccntSPLwl_[tcCell] += money;
        g.stats.zxsttccntspl_[tcCell] += splits;
        g.stats.zxsttccntsplub_[tcCell] += spread;
        if (!V::general && !V::mass) {
            const int32_t cbd = cbdIndex(s);
            if (cbd >= 0) g.stats.zxsttccntsplf_[cbd] += splits;
        } else {
            g.stats.zxsttccntsplf_[r.cbdCell] += splits & -r.cbdOn;
        }
        const int32_t cell = 56 * s + 53;
        g.stats.zxply1tableu1_[cell] += splits + 1;
        g.stats.zxply1tableu5_[cell] += spread + stake10;
        g.stats.zxply1tableu6_[cell] += money;
    }
    if (mass) {
        g.stats.zxstrccntDD_[r.rcI] += doubles;
        g.stats.zxstrccntDDub_[r.rcI] += doubles * bet;
        g.stats.zxstrccnttubI_[r.rcI] += bet + iba10;
        g.stats.zxstrccnttub_[r.rcI] += U + stake5;
        g.stats.zxstrccnttwl_[r.rcI] += money;
        if (splits > 0) [[unlikely]] {
            g.stats.zxstrccntSPLwl_[r.rcI] += money;
            g.stats.zxstrccntspl_[r.rcI] += splits;
            g.stats.zxstrccntsplub_[r.rcI] += spread;
            g.stats.zxstatspldep_[r.depI] += splits;
        }
        ++g.stats.zxstathndocc_[r.depI];
        g.stats.zxstatbethnd_[r.depI] += U + stake5;
        g.stats.zxstatuwlhnd_[r.depI] += money;
        // (Cell 0 added 0 while the count lies outside the tables.)
        const int32_t floatMask = -r.cbdOn;
        g.stats.zxsttccnttwlf_[r.cbdCell] += money & floatMask;
        g.stats.zxsttccnttubf_[r.cbdCell] += U & floatMask;
        // (The lean versions' first two cards and up card are card values
        // 1..10: their cell lies in the tables.)
        assert(V::general || (r.handI >= 0 && r.handI <= 1399));
        const int32_t hi = V::general ? clampInt(r.handI, 0, 1399) : r.handI;
        // The hand type's tables, soft or hard (which comes at random: the
        // tables are picked, not branched to).
        const uintptr_t soft = -static_cast<uintptr_t>(r.softHandType);
        const uintptr_t cells = reinterpret_cast<uintptr_t>(&g.stats) + sizeof(int32_t) * static_cast<uint32_t>(hi);
#define ZBG_HAND_TYPE_CELL(softTable, hardTable) \
    handTypeCell<offsetof(ZbgStats, softTable), offsetof(ZbgStats, hardTable)>(cells, soft)
        ++ZBG_HAND_TYPE_CELL(zxspvdocctab_, zxhtvdocctab_);
        ZBG_HAND_TYPE_CELL(zxwnbyhandsp_, zxwnbyhandtp_) += money > 0;
        ZBG_HAND_TYPE_CELL(zxpsbyhandsp_, zxpsbyhandtp_) += money == 0;
        ZBG_HAND_TYPE_CELL(zxtotunbetsp_, zxtotunbethd_) += U + stake5;
        ZBG_HAND_TYPE_CELL(zxply1tabdpu_, zxply1tablup_) += money;
        ZBG_HAND_TYPE_CELL(zxply1tabdpuI_, zxply1tablupI_) += 2 * bet + iba5;
#undef ZBG_HAND_TYPE_CELL
        bookDrawdown(g, s, money);
        if (!V::general && hourInFifths_) hourMoney_[s] += money;
        else g.play.HourResult[g.setup.SeatPlayer[s]] += halfUnitsOf(money);
    }

    // The seat's result for its next bet and for the variance.
    const int32_t bonusTenths = V::general && g.play.RoundBonusResult[s] != 0 ? roundToLong(static_cast<double>(g.play.RoundBonusResult[s]) / bet) : 0;
    const int32_t result = V::general ? addSaturated(winloss, bonusTenths) : winloss;
    g.play.LastResult[s] = result;
    g.play.RoundResult[s] = result;
    // The squared results of the variance: in the lean versions at once, as
    // every seat's result is known here (a push adds 0 to the sums, so it
    // needs no branch of its own).
    if constexpr (!V::general) {
        // (Their count is the hands played; they are summed as whole
        // numbers while that is exact: see takeRoundCounts.)
        if (g.props.SDOn != 0) {
            if (exactSquares_) [[likely]] {
                const int64_t v = int64_t{result} * result;
                squares_[tcCell] += v;
                // (With the extended statistics, by the stake with the
                // round's bet-size cells.)
                if constexpr (!V::mass) squaresByStake_[tcCell] += v * (int64_t{bet} * bet);
            } else {
                const auto x = static_cast<double>(result);
                const double v = x * x;
                g.stats.zxsttccntsqn_[tcCell] += v;
                g.stats.zxsttccntsqr_[tcCell] += v * bet * bet;
            }
        }
    }
    if constexpr (V::general) {
        int32_t kind = r.surrendered ? 3 : 0;
        kind = r.doubleCount > 0 ? 2 : kind;
        g.play.LastPlayKind[s] = r.splits > 0 ? 1 : kind;
    }
    // Sessions and bankrolls, then the hand log.
    if constexpr (V::general) sessionAfterSettlement(g, s, money, shuffleDue(0));
    if (logging) logSeat(s, winloss);
}

// The general version's squared results, over each player's boxes (the
// lean versions book them as they settle each seat).
template <class V>
ZBG_ALWAYS_INLINE void RoundLoop::variance() {
    for (int32_t s = 0; s < seatCount<V>(); ++s) {
        const int32_t bet = g.play.SeatBet[s];
        if (bet <= 0) continue;
        const int32_t tcCell = seat_[s].tcI;
        ++g.stats.zxsttccntsqh_[tcCell];
        if (g.setup.SecondBox[s] != 0) continue;
        // The player's result over its boxes.
        int64_t sum = g.play.RoundResult[s];
        for (int32_t o = s + 1; o < seatCount<V>() && g.setup.SecondBox[o] != 0; ++o) sum += g.play.RoundResult[o];
        if (sum == 0) continue;
        double x = static_cast<double>(sum);
        if (g.setup.RebatePerHand != 0) x += (1000.0 - g.setup.RebateFactor) / 1000.0 * 10.0 * g.play.RebateAmount[s];
        const double v = x * x;
        g.stats.zxsttccntsqn_[tcCell] += v;
        g.stats.zxsttccntsqr_[tcCell] += v * bet * bet;
    }
}

}  // namespace full
}  // namespace ZBG_NS
}  // namespace zbg
