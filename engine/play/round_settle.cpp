// Settling a round: each seat's result and every statistics table.
// Helpers used only here are defined inline, so that the compiler may fold
// them into their callers.
#include <algorithm>
#include <cmath>

#include "engine/class/rounding.h"
#include "engine/play/round_loop.h"
#include "engine/play/sessions.h"

namespace zbg {
// Turns the finished hands of a round into money and statistics. settle() works through one seat:
// it finds each hand's result in tenths of a bet, adds bonuses and insurance, and books the sums
// in tables by count, bet, depth and hand. Comparisons go through a table that buildOutcomes()
// must fill beforehand from the rules. variance() belongs after the settlement of all seats, since
// it adds up the RoundResult of neighbouring boxes, while hourly() closes the period totals that
// settle() has gathered.
inline namespace ZBG_NS {
namespace round {

// The result is in tenths of a bet from the player's side: 10, 0 or -10. A busted hand loses even
// if the dealer busts too, except when the dealer reaches ZombieTotal with an up card of ace or 7
// and more.
int32_t RoundLoop::compareByRules(int32_t total, int32_t d, int32_t up) const {
    if (total > 21) {
        if (d >= g.ZombieTotal && (up >= 7 || up == 1)) return 10;
        return -10;
    }
    if (d < total) return 10;
    if (d > total) {
        // A dealer total above BustTotal pays the player, but the single total DealerPushTotal
        // pushes instead.
        if (d > g.BustTotal) return d == g.DealerPushTotal ? 0 : 10;
        return -10;
    }
    const int32_t tieLoses[5] = {g.TieLoses17, g.TieLoses18, g.TieLoses19, g.TieLoses20, g.TieLoses21};
    // Here total equals the dealer's and is at most 21, so the index stays within 0 to 4.
    if (total >= 17 && tieLoses[total - 17] != 0) return -10;
    return 0;
}

// The up card matters to the rules only through the zombie condition, so two layers suffice: an
// ace stands for the up cards that meet it and a 2 for the others. The table holds the rules as
// they were when this ran, and a rule change needs a new call.
void RoundLoop::buildOutcomes() {
    for (int32_t z = 0; z < 2; ++z)
        for (int32_t t = 0; t < kOutcomeTotals; ++t)
            for (int32_t d = 0; d < kOutcomeTotals; ++d)
                outcome_[z][t][d] = static_cast<int8_t>(compareByRules(t, d, z != 0 ? 1 : 2));
    for (int32_t up = 0; up < kCardValueSlots; ++up) zombieUp_[up] = up >= 7 || up == 1;
}

// The result of a hand's total against the dealer's, from the table the
// rules were worked into (the totals come at random: no chain of branches).
inline int32_t RoundLoop::compare(int32_t s, int32_t total) const {
    (void)s;
    const int32_t d = dealerTotal_;
    // The unsigned casts let one comparison reject negative totals as well as those beyond the
    // table. Such totals go through the rules directly.
    if (static_cast<uint32_t>(total) < kOutcomeTotals && static_cast<uint32_t>(d) < kOutcomeTotals) [[likely]]
        return outcome_[zombieUp_[up_]][total][d];
    return compareByRules(total, d, up_);
}

// Called once per settled hand; only the sign of the result matters. A negative cbdI means that
// the seat has no cell in the tables indexed by it.
template <bool Lean, bool Mass>
inline void RoundLoop::countWinPush(int32_t s, int32_t result) {
    const auto& r = seat_[s];
    // Wins and pushes come at random: counted without branching on them.
    const int32_t won = result > 0, pushed = result == 0;
    g.zxsttccnthdw_[r.tcI] += won;
    g.zxsttccnthdt_[r.tcI] += pushed;
    if (massOn<Lean, Mass>()) {
        g.zxstrccnthdw_[r.rcI] += won;
        g.zxstatwindep_[r.depI] += won;
        g.zxply1tableu2_[r.betI] += won;
        g.zxstrccnthdt_[r.rcI] += pushed;
        g.zxstattiedep_[r.depI] += pushed;
        g.zxply1tableu4_[r.betI] += pushed;
        if (r.cbdI >= 0) {
            g.zxsttccnthdwf_[r.cbdI] += won;
            g.zxsttccnthdtf_[r.cbdI] += pushed;
        }
    }
    if (r.splits > 0) {
        g.zxply1tableu2_[56 * s + 53] += won;
        g.zxply1tableu4_[56 * s + 53] += pushed;
    }
}

// Keeps a signed run length per player, positive for wins and negative for losses. A run is booked
// when the sign turns, and a push leaves it running. Of the player's 42 cells the first 21 hold
// winning runs and the rest losing runs, with the last of each half for 21 and longer. Three wins
// followed by a loss add to cell 2 and leave the run at -1.
inline void RoundLoop::handStreak(int32_t player, int32_t result) {
    if (result == 0) return;
    int32_t& st = g.HandStreak[player];
    auto book = [&](int32_t len) {
        if (len > 0) ++g.zxstreakhnds_[player * 42 + std::min(len, 21) - 1];
        else if (len < 0) ++g.zxstreakhnds_[player * 42 + 20 + std::min(-len, 21)];
    };
    if (result > 0) {
        if (st < 0) {
            book(st);
            st = 0;
        }
        ++st;
    } else {
        if (st > 0) {
            book(st);
            st = 0;
        }
        --st;
    }
}

// Follows a seat's total from its highest point. When a new high is reached, or the old one is
// regained by a hand that was not a push, the deepest fall since then is booked and a new stretch
// begins. A fall of 1500 lands in bucket 2, one above 10000 in bucket 8. A stretch still open is
// not booked.
inline void RoundLoop::drawdown(int32_t s, int32_t money, bool push) {
    int64_t& cum = g.DrawCumulative[s];
    cum += money;
    if (cum > g.DrawHigh[s] || (cum == g.DrawHigh[s] && !push)) {
        const int64_t drop = g.DrawHigh[s] - g.DrawLow[s];
        if (drop > 0) {
            static constexpr int64_t kLimits[8] = {500, 1000, 2000, 3000, 4000, 5000, 7500, 10000};
            int32_t bucket = 8;
            for (int32_t k = 0; k < 8; ++k)
                if (drop <= kLimits[k]) {
                    bucket = k;
                    break;
                }
            ++g.zxplymdeutab_[s * 10 + bucket];
        }
        g.DrawHigh[s] = cum;
        g.DrawLow[s] = cum;
    } else if (cum < g.DrawLow[s]) {
        g.DrawLow[s] = cum;
    }
}

// Closes a period each time HourRounds calls have been made. Results are kept by player, so seats
// flagged as second boxes are passed over; otherwise a player with two boxes would be booked
// twice.
void RoundLoop::hourly() {
    if (g.HourRounds <= 0) return;
    if (++g.HourRoundCount < g.HourRounds) return;
    g.HourRoundCount = 0;
    for (int32_t s = 0; s < g.SeatCount; ++s) {
        if (g.SecondBox[s] != 0) continue;
        const int32_t p = g.SeatPlayer[s];
        const int32_t R = g.HourResult[p];
        int32_t cell = 0;
        // HourResult is in half units, so R / 2 gives whole ones. A result of 7 goes to cell 4 and
        // one of -7 to cell 214; cell 0 is for exactly even, and large results share cells 209 and
        // 419.
        if (R >= 1) cell = 1 + std::min(R / 2, 208);
        else if (R <= -1) cell = 211 + std::min(-(R / 2), 208);
        ++g.zxstreakunhr_[p * 420 + cell];
        int32_t& st = g.HourStreak[p];
        auto book = [&](int32_t len) {
            if (len > 0) ++g.zxstreakhurs_[p * 42 + std::min(len, 21) - 1];
            else if (len < 0) ++g.zxstreakhurs_[p * 42 + 20 + std::min(-len, 21)];
        };
        if (R > 0) {
            if (st < 0) {
                book(st);
                st = 0;
            }
            ++st;
        } else if (R < 0) {
            if (st > 0) {
                book(st);
                st = 0;
            }
            --st;
        } else {
            // Unlike a pushed hand, an even period ends the streak.
            book(st);
            st = 0;
        }
        g.HourResult[p] = 0;
    }
}

// Settles one seat after the dealer has finished. The results of hands are in tenths of a bet
// until money is formed, and the money tables take them multiplied by the bet.
template <bool Lean, bool Mass>
void RoundLoop::settle(int32_t s) {
    const int32_t bet = g.SeatBet[s];
    // A seat sitting out still clears its last result, so that nothing from an earlier round
    // remains there, and the full version still reports the round to the session code with no
    // money.
    if (bet <= 0) {
        g.LastResult[s] = 0;
        g.LastPlayKind[s] = 0;
        g.RoundResult[s] = 0;
        if constexpr (!Lean) sessionAfterSettlement(g, s, 0, shuffleDue(0));
        return;
    }
    auto& r = seat_[s];
    const auto& sim = g.SimSetup;
    const bool mass = massOn<Lean, Mass>();
    const bool logging = !Lean && g.LogRounds > 0;
    // The bonus fields of the seat's log records start blank.
    if (logging) g.BonusLog.clearRound();

    // Counted for every seat that plays.
    ++g.zxsttccntocc_[r.tcI];
    if (mass) {
        ++g.zxstrccntocc_[r.rcI];
        if (r.cbdI >= 0) ++g.zxsttccntoccf_[r.cbdI];
    }
    // Naturals are counted by what the seat was dealt, even when the dealer ties them.
    if (r.natural) {
        ++g.zxsttccntpbj_[r.tcI];
        g.zxsttccntpbjub_[r.tcI] += bet;
        if (mass) {
            ++g.zxstrccntpbj_[r.rcI];
            g.zxstrccntpbjub_[r.rcI] += bet;
            if (r.cbdI >= 0) ++g.zxsttccntpbjf_[r.cbdI];
        }
    }

    const bool leaveDoublesOut = sim.RebateOptions[3] != 0;
    const bool rebate = !Lean && g.RebatePerHand != 0;
    g.RebateAmount[s] = 0;
    // The first stake goes only into the tables, while rebateExtra also raises the seat's
    // RebateAmount, which variance() reads.
    auto rebateStake = [&](int32_t units) {
        g.RebateStakeTc[r.tcI] += units;
        g.RebateStakeRc[r.rcI] += units;
    };
    auto rebateExtra = [&](int32_t units) {
        g.RebateExtraTc[r.tcI] += units;
        g.RebateExtraRc[r.rcI] += units;
        g.RebateAmount[s] += units;
    };
    // A double that the dealer's natural refunds leaves the double tables.
    auto refundDouble = [&](Hand& hd) {
        // A rescued double has already been taken out of its slot by doubleHand(); doing so again
        // would count it twice.
        if (hd.doubling == 0 || hd.rescued) return;
        const int32_t cell = 56 * s + (hd.softDouble ? 54 : 55);
        --g.zxply1tableu1_[cell];
        g.zxply1tableu5_[cell] -= hd.extraStake * bet;
        r.doubles -= hd.extraStake;
        // Lowering r.doubles also lowers the stake worked out at the end, so refunded bets do not
        // count as wagered.
        --r.doubleCount;
        hd.doubling = 0;
        hd.extraStake = 0;
    };
    auto doubleStats = [&](const Hand& hd, int32_t result) {
        if (hd.doubling == 0 || hd.rescued) return;
        const int32_t cell = 56 * s + (hd.softDouble ? 54 : 55);
        g.zxply1tableu6_[cell] += result * bet;
        if (result > 0) ++g.zxply1tableu2_[cell];
        else if (result == 0) ++g.zxply1tableu4_[cell];
        g.zxsttccntDDwl_[r.tcI] += result * bet;
        if (mass) g.zxstrccntDDwl_[r.rcI] += result * bet;
    };
    // A rescued hand loses one bet whatever the dealer has. Other hands multiply their comparison
    // by the stake on them.
    auto handResult = [&](const Hand& hd) {
        if (hd.rescued) return -10;
        return compare(s, hd.final) * stakeFactor(hd);
    };

    int32_t winloss = 0;
    Hand& h0 = r.hand[0];
    // A late natural is one found in dealerPlay(), after the seats had put more money down.
    const bool lateNatural = dealerNatural_ && !naturalSettled_;
    bool wholeRound = false;  // the first hand's result covers every hand
    int32_t first;
    if (r.surrendered) {
        first = -5;
    } else if (r.natural) {
        // When both have naturals, the rule that the player wins comes before the rule that he
        // loses; with neither it is a push.
        if (dealerNatural_) first = g.TiedNaturalWins != 0 ? g.NaturalPayout : (g.TiedNaturalLoses != 0 ? -10 : 0);
        else first = g.NaturalPayout;
    } else if (dealerNatural_) {
        wholeRound = true;
        if (!lateNatural || g.NoHoleCard == 0) {
            // After a peek, or in a game with a hole card, the seat loses its original bet alone
            // and each double is refunded.
            for (int32_t h = 0; h < r.hands; ++h) refundDouble(r.hand[h]);
            first = -10;
        } else {
            // stakes counts the bets on all hands and busted those on busted hands. A pair split
            // once with one hand doubled has 3 stakes.
            int32_t stakes = 0, busted = 0, bustedSplits = 0;
            for (int32_t h = 0; h < r.hands; ++h) {
                const int32_t st = 1 + r.hand[h].extraStake;
                stakes += st;
                if (r.hand[h].busted) {
                    busted += st;
                    if (h > 0) ++bustedSplits;
                }
            }
            switch (sim.NoHoleCardLoss) {
                // All stakes are lost: 3 stakes give -30.
                case 0: first = -10 * stakes; break;
                // One bet is lost, plus one for each busted hand after the first.
                case 1: first = -10 * (1 + bustedSplits); break;
                case 3:
                    // The busted bets and one more, never more than was staked.
                    first = -10 * std::min(busted + 1, stakes);
                    // Only hands that had already busted keep their double in the tables.
                    for (int32_t h = 0; h < r.hands; ++h)
                        if (!r.hand[h].busted) refundDouble(r.hand[h]);
                    break;
                // Setting 2 also ends here: the seat loses one bet.
                default: first = -10; break;
            }
            if (sim.NoHoleCardLoss == 1 || sim.NoHoleCardLoss == 2)
                for (int32_t h = 0; h < r.hands; ++h) refundDouble(r.hand[h]);
        }
    } else {
        int32_t res = h0.rescued ? -10 : compare(s, h0.final);
        if (!h0.rescued) {
          if constexpr (!Lean) {
            // Dealer errors on the first hand, in this order.
            if (h0.final > 21 && dealerTotal_ > 21 && res < 0 && dealerError(2)) {
                res = 0;
                ++g.zMiscPots_[2];
            }
            // Each test sees the result left by the one before, so errors can cancel out: a push
            // paid as a win by error 0 can become a push again through error 5. The order of the
            // tests is therefore part of the outcome.
            if (res == 0 && dealerError(0)) {
                res = 10;
                ++g.zMiscPots_[0];
            }
            if (res < 0 && dealerError(1)) {
                res = 0;
                ++g.zMiscPots_[1];
            }
            if (res == 0 && dealerError(4)) {
                res = -10;
                ++g.zMiscPots_[4];
            }
            if (res > 0 && dealerError(5)) {
                res = 0;
                ++g.zMiscPots_[5];
            }
          }
            // The stake comes in last, because the errors set plain values of 10, 0 and -10 that
            // must apply to the whole stake.
            res *= stakeFactor(h0);
        }
        first = res;
        doubleStats(h0, first);
    }
    h0.result = first;
    winloss = first;
    // Insurance counts towards the win or push of the first hand: a loss of -10 with insurance won
    // at 10 is booked as a push. The streak below takes the hand alone.
    countWinPush<Lean, Mass>(s, first + r.insurance);
    if (mass) handStreak(g.SeatPlayer[s], first);

    // Per-hand rebate of the first hand.
    if (rebate) {
        if (r.surrendered) {
            rebateStake(bet);
            // With a RebateFactor of 900 and a bet of 10 this gives -10 * 400 / 100 = -40.
            g.RebateAmount[s] = roundToLong(-bet * (g.RebateFactor - 500.0) / 100.0);
        } else if (g.RebateAllHands != 0 || first < 0) {
            rebateStake(bet);
            g.RebateAmount[s] = bet;
            // The first bet is already in rebateStake, so only the bets added by doubling count as
            // extra. For split hands below the whole stake is extra.
            if (h0.doubling != 0 && !leaveDoublesOut) rebateExtra(bet * h0.extraStake);
        }
    }
    // Split hands.
    if (!wholeRound)
        for (int32_t h = 1; h < r.hands; ++h) {
            Hand& hd = r.hand[h];
            const int32_t res = handResult(hd);
            hd.result = res;
            doubleStats(hd, res);
            countWinPush<Lean, Mass>(s, res);
            winloss += res;
            if (rebate && !leaveDoublesOut && (g.RebateAllHands != 0 || res < 0))
                rebateExtra(bet * (1 + hd.extraStake));
        }

    // Hand slots the seat did not use are set to 0, so that the log does not repeat results of an
    // earlier record.
    if (logging)
        for (int32_t h = 0; h < kHands; ++h) g.HandLogBuffer[kLogHandSlot + h].HandResult = h < r.hands ? r.hand[h].result : 0;

    // Dealer totals.
    if (mass) {
        // Each dealer total has a row of ten cells by up card: 20 with a 6 up is cell 205.
        // Naturals have their own row from 270 to 279, just after the 269 that a total of 26 can
        // reach.
        int32_t cell = dealerNatural_ ? 269 + up_ : clampInt(dealerTotal_, 0, 26) * 10 + up_ - 1;
        ++g.zzxDealerTotals_[clampInt(cell, 0, 279)];
    }

    // Bonuses.
    if (!Lean && g.FixedBonusCount > 0) {
        int16_t seat = static_cast<int16_t>(s);
        int32_t splits = r.splits, total = h0.final, b = bet, copy = winloss;
        g.NormalBonuses(seat, splits, winloss, total, b, copy);
    }
    // Cleared for each seat before the custom rules, because the full version adds it to the money
    // below whether or not those rules are on.
    g.RoundBonusResult[s] = 0;
    if (!Lean && g.CustomRulesOn != 0) {
        // Custom rules need a hole card even when the dealer never turned one. holeOut_ stays
        // false, so a later betting seat looks it up again.
        if (!holeOut_) {
            hole_ = peekNext();
            holeId_ = g.ShoeCards[position(g.NextCard)];
            recordHoleCard();
        }
        g.SideBetStake[s] = 0;
        g.SideBetIbaStake[s] = 0;
        int16_t seat = static_cast<int16_t>(s);
        int32_t b = bet, tcI = r.tcI, cbd = r.cbdI, rcI = r.rcI, depI = r.depI, betI = r.betI, copy = winloss;
        int32_t dn = dealerNatural_ ? -1 : 0, total = h0.final, dt = dealerTotal_, up = up_, hole = hole_;
        g.DoBonus(seat, winloss, b, tcI, cbd, rcI, depI, betI, copy, dn, total, dt, up, hole);
    }

    // Totals of the round.
    winloss += r.insurance;
    // Money is in tenths of a unit: a win of 10 less a lost insurance of 5 on a bet of 20 gives
    // 100, that is 10 units.
    const int32_t money = winloss * bet + (Lean ? 0 : g.RoundBonusResult[s]);
    // U counts the wagers in half units so that the half-bet insurance stays whole. One split, one
    // double and insurance make 2 * 3 * bet + bet, or seven times the bet.
    const int32_t U = 2 * (r.splits + r.doubles + 1) * bet + (r.insured ? bet : 0);
    // Side-bet stakes are 0 in most games: no rounding to do then.
    int32_t stake5 = 0, stake10 = 0, iba10 = 0, iba5 = 0;
    if (!Lean && g.SideBetStake[s] != 0) {
        // Side-bet stakes come in tenths. Dividing by 5 matches the half units of U, dividing by
        // 10 the whole units of spread.
        stake5 = roundDiv(g.SideBetStake[s], 5);
        stake10 = roundDiv(g.SideBetStake[s], 10);
    }
    if (!Lean && g.SideBetIbaStake[s] != 0) {
        iba10 = roundDiv(g.SideBetIbaStake[s], 10);
        iba5 = roundDiv(g.SideBetIbaStake[s], 5);
    }
    const int32_t spread = (r.splits + r.doubles + 1) * bet;
    g.zxsttccnttwl_[r.tcI] += money;
    g.zxsttccnttub_[r.tcI] += U + stake5;
    g.zxsttccnttubI_[r.tcI] += bet + iba10;
    g.zxsttccntDD_[r.tcI] += r.doubles;
    g.zxsttccntDDub_[r.tcI] += r.doubles * bet;
    if (r.splits > 0) {
        g.zxsttccntSPLwl_[r.tcI] += money;
        g.zxsttccntspl_[r.tcI] += r.splits;
        g.zxsttccntsplub_[r.tcI] += spread;
        if (r.cbdI >= 0) g.zxsttccntsplf_[r.cbdI] += r.splits;
    }
    // The number of hands, one more than the splits, goes into the table by bet. Wins and pushes
    // were added to it hand by hand in countWinPush().
    g.zxply1tableu1_[r.betI] += r.splits + 1;
    if (r.splits > 0) {
        const int32_t cell = 56 * s + 53;
        g.zxply1tableu1_[cell] += r.splits + 1;
        g.zxply1tableu5_[cell] += spread + stake10;
        g.zxply1tableu6_[cell] += money;
    }
    if (mass) {
        g.zxply1tableu5_[r.betI] += U + stake5;
        g.zxply1tableu6_[r.betI] += money;
        g.zxstrccntDD_[r.rcI] += r.doubles;
        g.zxstrccntDDub_[r.rcI] += r.doubles * bet;
        g.zxstrccnttubI_[r.rcI] += bet + iba10;
        g.zxstrccnttub_[r.rcI] += U + stake5;
        g.zxstrccnttwl_[r.rcI] += money;
        if (r.splits > 0) {
            g.zxstrccntSPLwl_[r.rcI] += money;
            g.zxstrccntspl_[r.rcI] += r.splits;
            g.zxstrccntsplub_[r.rcI] += spread;
            g.zxstatspldep_[r.depI] += r.splits;
        }
        ++g.zxstathndocc_[r.depI];
        g.zxstatbethnd_[r.depI] += U + stake5;
        g.zxstatuwlhnd_[r.depI] += money;
        if (r.cbdI >= 0) {
            g.zxsttccnttwlf_[r.cbdI] += money;
            g.zxsttccnttubf_[r.cbdI] += U;
        }
        const int32_t hi = clampInt(r.handI, 0, 1399);
        // The starting hand decides between two parallel sets of tables, soft hands in one and the
        // others in the second. Wins and pushes are judged here by the money of the whole round,
        // not hand by hand.
        if (r.softHandType) {
            ++g.zxspvdocctab_[hi];
            g.zxwnbyhandsp_[hi] += money > 0;
            g.zxpsbyhandsp_[hi] += money == 0;
            g.zxtotunbetsp_[hi] += U + stake5;
            g.zxply1tabdpu_[hi] += money;
            g.zxply1tabdpuI_[hi] += 2 * bet + iba5;
        } else {
            ++g.zxhtvdocctab_[hi];
            g.zxwnbyhandtp_[hi] += money > 0;
            g.zxpsbyhandtp_[hi] += money == 0;
            g.zxtotunbethd_[hi] += U + stake5;
            g.zxply1tablup_[hi] += money;
            g.zxply1tablupI_[hi] += 2 * bet + iba5;
        }
        drawdown(s, money, money == 0);
        // Tenths divided by 5 leave half units, the scale that hourly() expects.
        g.HourResult[g.SeatPlayer[s]] += roundDiv(money, 5);
    }

    // The seat's result for its next bet and for the variance.
    const int32_t bonusTenths = !Lean && g.RoundBonusResult[s] != 0 ? roundToLong(static_cast<double>(g.RoundBonusResult[s]) / bet) : 0;
    g.LastResult[s] = winloss + bonusTenths;
    g.RoundResult[s] = winloss + bonusTenths;
    // One kind is kept per round, and a split outranks a double, which outranks a surrender. A
    // seat that split and then doubled is recorded as 1, a plain round as 0.
    int32_t kind = r.surrendered ? 3 : 0;
    kind = r.doubleCount > 0 ? 2 : kind;
    g.LastPlayKind[s] = r.splits > 0 ? 1 : kind;
    // Sessions and bankrolls, then the hand log.
    if constexpr (!Lean) sessionAfterSettlement(g, s, money, shuffleDue(0));
    if (logging) logSeat(s, winloss);
}

// The versions of the round (see RoundPath).
template void RoundLoop::settle<false, false>(int32_t);
template void RoundLoop::settle<true, false>(int32_t);
template void RoundLoop::settle<true, true>(int32_t);

// Adds the squares of the results per player rather than per seat, because boxes of one player win
// and lose together. It needs RoundResult from all seats of the round.
void RoundLoop::variance() {
    for (int32_t s = 0; s < g.SeatCount; ++s) {
        const int32_t bet = g.SeatBet[s];
        if (bet <= 0) continue;
        const auto& r = seat_[s];
        ++g.zxsttccntsqh_[r.tcI];
        // A second box adds to the count of observations above, but its result goes into the sum
        // of the player's first box.
        if (g.SecondBox[s] != 0) continue;
        // The player's result over its boxes.
        int64_t sum = g.RoundResult[s];
        // Second boxes must directly follow their player's first seat; the loop ends at the first
        // seat not flagged as one.
        for (int32_t o = s + 1; o < g.SeatCount && g.SecondBox[o] != 0; ++o) sum += g.RoundResult[o];
        if (sum == 0) continue;
        double x = static_cast<double>(sum);
        if (g.RebatePerHand != 0) x += (1000.0 - g.RebateFactor) / 1000.0 * 10.0 * g.RebateAmount[s];
        const double v = x * x;
        g.zxsttccntsqn_[r.tcI] += v;
        // The square is weighted with the first box's bet: a result of 15 on a bet of 10 adds 225
        // above and 22500 here. The product starts from a double, so large bets cannot overflow an
        // integer.
        g.zxsttccntsqr_[r.tcI] += v * bet * bet;
    }
}

}  // namespace round
}  // namespace ZBG_NS
}  // namespace zbg
