// Playing a round: insurance and the peek, the seats' hands and the dealer.
// Helpers used only here are defined inline, so that the compiler may fold
// them into their callers.
#include <algorithm>

#include "engine/class/rounding.h"
#include "engine/play/round_loop.h"

namespace zbg {
// Plays the part of a round between the deal and the settlement. insurance() takes the side bet
// against an up ace and looks for a dealer natural. playSeat() then brings a seat's count up to
// date, tests surrender and runs playHand() over a hand list that grows as pairs are split, and
// dealerPlay() finishes the dealer's hand. They share the seat_ records and the hole card's state
// (hole_, holeId_, holeOut_): whichever step first needs the hole card draws it and sets holeOut_,
// so it leaves the shoe once. The order matters, because playSeat() stops on the naturalSettled_
// flag set by insurance() and dealerPlay() reads the busted flags left by playHand().
inline namespace ZBG_NS {
namespace round {

namespace {

// The act-if test of a decision cell: the play is made when the play count
// reaches the cell; a "less than" cell makes it only below its index.
inline bool passes(int32_t cell, int32_t pc) {
    // Cells strictly between -31900 and -31000 carry a "less than" index shifted down by 31500. A
    // cell of -31440 therefore makes the play while the count is below 60.
    if (cell > -31900 && cell < -31000) return pc < cell + 31500;
    return pc >= cell;
}

// Cells in this band are compared with the running count instead of the play count. standTest()
// subtracts 24970, so a cell of 25000 means a running count of at least 30.
inline bool runningCountCell(int32_t cell) { return cell >= 24901 && cell <= 25099; }

// Card ids run from 1 in blocks of 13 per suit, so id 14 is denomination 1 of suit 2. An id of 0
// or less gives 0 in both helpers, which no real card does.
inline int32_t suitOf(int32_t id) { return id >= 1 ? (id - 1) / 13 + 1 : 0; }
inline int32_t denominationOf(int32_t id) { return id >= 1 ? (id - 1) % 13 + 1 : 0; }

}  // namespace

// Derives the play count from the seat's running count and leaves prc as it was. Outside the range
// from kTcRunningLow to kTcRunningHigh there is no conversion: the limit itself becomes the play
// count.
inline void RoundLoop::recountPlay(int32_t s) {
    auto& r = seat_[s];
    if (g.RunningCountOnly[s] != 0) r.pc = r.prc;
    else if (r.prc > kTcRunningHigh) r.pc = kTcRunningHigh;
    else if (r.prc < kTcRunningLow) r.pc = kTcRunningLow;
    else r.pc = tcAt(s, r.prc, depthPosition(s));
}

// Gives the count for one decision, adjusted by the side count where the seat plays one. The
// surplus over the figure for the current depth is weighted by the factor of this very cell and
// added to the running count before conversion. With a running count of 70, a side count of 5
// against 3 and a factor of 2, tcAt() converts 74. An adjusted count outside 21 to 119 is dropped
// in favour of the plain play count.
template <bool Lean>
inline int32_t RoundLoop::decisionCount(int32_t s, int32_t table, int32_t idx) const {
    const auto& r = seat_[s];
    if (Lean || g.SideCountPlayOn[s] == 0) return r.pc;
    const int32_t depth = clampInt(depthPosition(s), 0, kPositionLast);
    const int32_t v = r.prc + (g.SideCount[s] - g.QuarterDecksDealt[s][depth]) * g.SideCountFactors[table][idx];
    if (v > 20 && v < 120) return tcAt(s, v, depthPosition(s));
    return r.pc;
}

// Errors come at a fixed interval, not at random: with PlayErrorEvery at 100, 99 calls return
// false and the 100th returns true and restarts the counter. A call changes the counter, so
// callers put it last in their conditions, where it is reached once the play has otherwise been
// decided.
template <bool Lean>
inline bool RoundLoop::playError(int32_t s) {
    if (Lean || g.PlayErrorEvery[s] <= 0) return false;
    if (++g.PlayErrorCount[s] < g.PlayErrorEvery[s]) return false;
    g.PlayErrorCount[s] = 0;
    return true;
}

// A seat sees its own cards, and everybody's when cards lie face up. With cards face down it sees
// a neighbour's hand only if its peek flag for that side is set.
inline bool RoundLoop::visibleTo(int32_t s, int32_t other) const {
    if (other == s) return true;
    if (g.CardsFaceDown == 0) return true;
    return (other == s - 1 && g.PeekRight[s] != 0) || (other == s + 1 && g.PeekLeft[s] != 0);
}

// Builds the count compared with the insurance index, adding the dealt cards not yet in RunCount
// when TcBeforeInsurance is set. This happens before playSeat() adds those same cards for good, so
// the sum stays local and RunCount is not touched.
inline int32_t RoundLoop::insuranceCount(int32_t s) {
    int32_t sum = 0;
    if (g.TcBeforeInsurance[s] != 0) {
        const bool tweak = g.InsuranceTweakOn[s] != 0;
        // Under the tweak, the seat's own two cards are enough when cards are face down or it
        // plays alone. Otherwise the cards of each betting seat go in, without asking visibleTo().
        const bool ownOnly = tweak && (g.CardsFaceDown != 0 || g.SeatCount == 1);
        for (int32_t o = 0; o < g.SeatCount; ++o) {
            if (g.SeatBet[o] <= 0) continue;
            if (tweak ? (ownOnly && o != s) : !visibleTo(s, o)) continue;
            for (int32_t c = 1; c <= 2; ++c) {
                const int32_t v = g.HandCardValues[0][o][c], id = g.HandCardIds[0][o][c];
                if (tweak) {
                    // Aces are left out of the tweaked sum, and the points come straight from the
                    // value table rather than through cardPoints().
                    if (v != 1) sum += g.CountValues[s][v];
                } else {
                    sum += cardPoints(s, v, id);
                }
            }
        }
    }
    if (g.InsuranceTenths[s] != 0) {
        int32_t side = 0;
        if (g.SideCountPlayOn[s] != 0) side = g.SideCount[s] - g.QuarterDecksDealt[s][clampInt(depthPosition(s), 0, kPositionLast)];
        // The row moves by ten for each point above 70: a running count of 75 with 2 points of
        // dealt cards and no side surplus reads row 70. Counts below 70 share row 0, and high ones
        // share the last row.
        const int32_t i = clampInt(10 * (g.RunCount[s] + (g.TcBeforeInsurance[s] != 0 ? sum : 0) + side - 70), 0,
                                   kInsCountIndexes - 1);
        return g.InsuranceTcTable[s][i][clampInt(g.NextCard, 0, kInsCardIndexes - 1)];
    }
    if (g.TcBeforeInsurance[s] == 0) return g.RoundCount[s];
    const int32_t rc = clampInt(g.RunCount[s], kTcRunningLow, kTcRunningHigh);
    if (g.RunningCountOnly[s] != 0) return clampInt(rc + sum, kTcRunningLow, kTcRunningHigh);
    const int32_t withSum = rc + sum;
    // A sum outside 0 to 140 is not converted; the dealt cards are then ignored. A running count
    // of 138 with 4 more points is looked up as 138, not 142.
    return tcAt(s, (withSum < 0 || withSum > 140) ? rc : withSum, g.NextCard);
}

// Decides insurance for each betting seat, books its result at once and then makes the dealer's
// peek. The hole value is known here even when the card is still in the shoe, but it serves the
// payout alone and takes no part in the decision.
template <bool Lean, bool Mass>
void RoundLoop::insurance() {
    if (!Lean && g.BigPlayerOn != 0 && g.SimSetup.BpCallTime == 2) bigPlayerCall();
    // The hole card of a game without one, as it will be drawn.
    const int32_t hole = holeOut_ ? hole_ : peekNext();
    if (up_ == 1) {
        for (int32_t s = 0; s < g.SeatCount; ++s) {
            if (g.SeatBet[s] <= 0) continue;
            auto& r = seat_[s];
            const int32_t a = g.HandCardValues[0][s][1], b = g.HandCardValues[0][s][2];
            bool insure;
            if (g.TenSideCountOn[s] != 0) {
                // R is the number of cards this seat has not seen: the rest of the shoe plus
                // either the cards since CountedFrom or its unseen cards on the table.
                int32_t R = g.ShoeSize - g.NextCard + 1;
                R += g.SeenBasisTray[s] != 0 ? g.NextCard - g.CountedFrom : g.UnseenCards[s];
                int32_t tens = 0;
                if (g.TcBeforeInsurance[s] != 0)
                    for (int32_t o = 0; o < g.SeatCount; ++o)
                        if (g.SeatBet[o] > 0 && visibleTo(s, o))
                            tens += (g.HandCardValues[0][o][1] == 10) + (g.HandCardValues[0][o][2] == 10);
                // Insurance pays 2 to 1, so it gains once the tens left exceed a third of the
                // unseen cards. With NonAceCards at 48, TensSeen at 2 and one more ten on the
                // table the limit is 48 - 6 - 3 = 39, and the seat insures with R at 38 or less.
                insure = !(R >= g.NonAceCards - 3 * g.TensSeen[s] - 3 * tens);
            } else {
                const int32_t count = insuranceCount(s);
                // The bases are stored as cell offsets, so dividing by kInsuranceSlots turns them
                // into a sub-strategy number. A slug in play on the tracker seat replaces that
                // number instead of adding to it.
                int32_t sub = g.MultiStrategyOn[s] != 0 ? g.CardInsuranceBase[s][pos()] / kInsuranceSlots : 0;
                if (!Lean && g.BankrollSwitching[s] != 0) sub += g.BankrollInsuranceShift[g.SeatPlayer[s]] / kInsuranceSlots;
                if (!Lean && s == g.TrackerSeat && g.SlugInPlay > 0) sub = g.ZoneState;
                sub = clampInt(sub, 0, kMaxSubStrategies - 1);
                int32_t total = a + b;
                // Aces count 1 in the hand values, so soft hands are raised to their playing total
                // for the lookup: ace and 6 reads slot 17, a pair of aces slot 12.
                if ((a == 1 || b == 1) && total <= 11) total += 10;
                const int32_t cell = g.InsuranceCells[clampInt(s * g.InsuranceStride + sub * kInsuranceSlots + total, 0,
                                                               kInsuranceCellsSize - 1)];
                insure = count >= cell;
                if (!Lean && g.CdSplitPresent != 0) {
                    const int32_t entry = g.CdSplit[s][sub][a][b];
                    if (entry != 0) {
                        // A nonzero entry for the exact two cards overrides the decision by total.
                        // Both count scales are first brought to the scale of the entries; a count
                        // of 43 not held in tenths becomes 130.
                        const int32_t v = g.InsuranceTenths[s] != 0 ? count + 100 : 10 * count - 300;
                        insure = !(v < entry);
                    }
                }
            }
            if (!insure) continue;
            r.insured = true;
            // Tenths of the main bet: the stake is half a bet, so a win at 2 to 1 brings 10 and a
            // loss costs 5. settle() adds this to the seat's result later.
            r.insurance = hole == 10 ? 10 : -5;
            const int32_t bet = g.SeatBet[s];
            // Each seat owns 56 cells in the zxply1tableu tables. Slot 51 holds insurance, 52
            // surrender, 53 splits, 54 soft doubles and 55 hard doubles.
            const int32_t cell = 56 * s + 51;
            ++g.zxsttccntINS_[r.tcI];
            g.zxsttccntINSub_[r.tcI] += bet;
            // Money here is in half bets, the size of the insurance stake: a win adds 2 * bet and
            // a loss takes off bet. The table by rcI below is in tenths of a bet instead.
            g.zxsttccntINSwl_[r.tcI] += hole == 10 ? 2 * bet : -bet;
            ++g.zxply1tableu1_[cell];
            g.zxply1tableu5_[cell] += bet;
            g.zxply1tableu6_[cell] += hole == 10 ? 2 * bet : -bet;
            if (hole == 10) ++g.zxply1tableu2_[cell];
            if (massOn<Lean, Mass>()) {
                ++g.zxstrccntINS_[r.rcI];
                g.zxstrccntINSub_[r.rcI] += bet;
                g.zxstrccntINSwl_[r.rcI] += bet * r.insurance;
            }
        }
    }
    // The peek (one test, no chain of branches: the cards come at random).
    if (holeOut_ & natural(up_, hole_) & peeks_[up_]) {
        // Setting both flags marks a natural found before anybody plays. dealerPlay() sets
        // dealerNatural_ alone, and settle() uses that difference to choose which bets are lost.
        dealerNatural_ = true;
        naturalSettled_ = true;
    }
}

// Plays all hands of one seat. The counting and the choice of strategy plane come before the early
// return for a settled natural, so the running count takes in the seat's cards even when the peek
// has ended the round.
template <bool Lean>
void RoundLoop::playSeat(int32_t s) {
    if (g.SeatBet[s] <= 0) return;
    auto& r = seat_[s];
    Hand& h0 = r.hand[0];
    r.hands = 1;
    // An ace counts 1, so a natural totals 11 here. It is judged before any split, and an ace and
    // a ten after a split do not set it.
    r.natural = (h0.cards == 2) & h0.ace & (h0.total == 11);
    // 1. What the seat sees when it starts to play.
    int32_t rc = g.RunCount[s];
    if (counts_[s]) {
        rc += cardPoints(s, up_, upId_);
        rc += seenPoints(s);
        for (int32_t c = 1; c <= 2; ++c) rc += cardPoints(s, g.HandCardValues[0][s][c], g.HandCardIds[0][s][c]);
    }
    g.RunCount[s] = rc;
    r.prc = rc;
    // The play count starts as the count taken for the round. It stays so until recountPlay()
    // runs, which depends on the seat's TcBefore settings.
    r.pc = g.RoundCount[s];
    if (Lean || g.CardsFaceDown == 0) {
        for (int32_t c = 1; c <= 2; ++c) show(g.HandCardValues[0][s][c], g.HandCardIds[0][s][c]);
        // Cards dealt face down are turned later, when the seat doubles or busts; firstShown_
        // keeps that from happening twice.
        firstShown_[s] = true;
    }
    // A plane is an offset into the decision tables, made up of the card-depth and bankroll
    // shifts. Split decisions and split hands use splitPlane, which differs from plane only on the
    // tracker seat while a slug is in play.
    int32_t plane = g.MultiStrategyOn[s] != 0 ? g.CardStrategyBase[s][pos()] : 0;
    if (!Lean && g.BankrollSwitching[s] != 0) plane += g.BankrollPlane[g.SeatPlayer[s]];
    r.plane = plane;
    r.splitPlane = plane;
    if (!Lean && s == g.TrackerSeat && g.SlugInPlay > 0) {
        r.plane += kSubStrategyCells * g.ZoneState;
        r.splitPlane += kSubStrategyCells * g.SlugInPlay;
    }
    if (naturalSettled_) return;
    if (g.TcBeforeFirstDecision[s] != 0) recountPlay(s);
    // 3. A natural is not played; the hole card of a game without one is
    //    turned when it may be a dealer natural.
    if (r.natural) {
        // The hole card is taken from the shoe at this moment, so the seats that follow draw the
        // cards after it.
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
    const int32_t b0 = base(s, r.plane, up_);
    if (surrenderTest<Lean>(s, b0, h0.total)) {
        r.surrendered = true;
        h0.final = h0.total + (h0.ace && h0.total <= 11 ? 10 : 0);
        const int32_t bet = g.SeatBet[s];
        const int32_t cell = 56 * s + 52;
        ++g.zxply1tableu1_[cell];
        // Slot 52 keeps its loss in half bets: a surrender costs one half, a rescued double two.
        g.zxply1tableu6_[cell] -= bet;
        g.zxply1tableu5_[cell] += bet;
        return;
    }
    // r.hands is read afresh on each pass, since playHand() appends a hand for each split and
    // those must be played too.
    for (int32_t h = 0; h < r.hands; ++h) playHand<Lean>(s, h, h == 0 && r.splits == 0);
}

// Tests surrender on the first two cards. A true result also promises that the hole card is out
// and that a dealer natural does not forbid the surrender; after a refusal the seat plays on
// normally.
template <bool Lean>
inline bool RoundLoop::surrenderTest(int32_t s, int32_t b0, int32_t total) {
    const Hand& h0 = seat_[s].hand[0];
    if (h0.cards != 2) return false;
    // With aces as 1, this admits hard totals of 12 and more and hard totals below 8, as far as
    // they exceed SurrenderMinimum. A 4 and a 3 may pass, but an ace and a 6, also 7, may not.
    if (!(total > g.SurrenderMinimum && (total > 11 || (total < 8 && !h0.ace)))) return false;
    const int32_t a = g.HandCardValues[0][s][1], b = g.HandCardValues[0][s][2];
    const int32_t idx = b0 + total;
    const int32_t cell = g.SurrenderCells[idx];
    const int32_t pc = seat_[s].pc;
    bool ok;
    if (!Lean && cell == -9876 && g.CdSurrenderPresent != 0)
        ok = pc + 60 >= g.CdSurrender2[s][subStrategy(seat_[s].plane)][up_][a][b];
    else ok = passes(cell, pc);
    // Pairs of 8s and of 7s need a second index as well. Since this test turns away totals 8 to
    // 11, slots 10 and 9 of the row are free to hold them.
    if (ok && a == b && a == 8) ok = passes(g.SurrenderCells[b0 + 10], pc);
    if (ok && a == b && a == 7) ok = passes(g.SurrenderCells[b0 + 9], pc);
    if (!ok) return false;
    // An error must be settled before the hole card is drawn, so that a seat which forgets to
    // surrender takes no card from the shoe.
    if (playError<Lean>(s)) return false;
    // The dealer must not hold a natural.
    if (!holeOut_) {
        int16_t id = 0;
        hole_ = deal(id);
        holeId_ = id;
        holeOut_ = true;
    }
    if (natural(up_, hole_) && !((up_ == 1 && g.SurrenderVsAce != 0) || (up_ == 10 && g.SurrenderVsTen != 0))) return false;
    return true;
}

// Decides whether hand h is split now. The limits of the rules come first, then the index cell for
// the pair's card value, read from splitPlane.
template <bool Lean>
inline bool RoundLoop::splitTest(int32_t s, int32_t h, bool first) {
    auto& r = seat_[s];
    const Hand& hd = r.hand[h];
    if (hd.cards != 2) return false;
    const int32_t v = g.HandCardValues[h][s][1];
    if (v != g.HandCardValues[h][s][2]) return false;
    // kHands guards the hand array, whatever the resplit limit says.
    if (r.splits >= g.ResplitLimit || r.hands >= kHands) return false;
    if (v == 1 && r.splits > 0 && g.ResplitAcesOn == 0) return false;
    if (r.splits > 0 && g.SimSetup.ResplitFirstHandOnly == -1 && h != 0) return false;
    // Only an exact pair of ten-valued cards may be split under exact pairs.
    if (v == 10 && g.ExactPairs != 0 &&
        denominationOf(g.HandCardIds[h][s][1]) != denominationOf(g.HandCardIds[h][s][2]))
        return false;
    const int32_t idx = base(s, r.splitPlane, up_) + v;
    const int32_t cell = g.SplitCells[idx];
    bool ok;
    if (cell == -1049) {
        // Always split, except a suited pair when custom rule 10 pays on a 7
        // as the player's first exact card.
        ok = !(!Lean && g.CustomRulesOn != 0 && g.SimSetup.CustomRuleExactCards[10][0] == 7 &&
               suitOf(g.HandCardIds[h][s][1]) == suitOf(g.HandCardIds[h][s][2]));
    } else if (cell >= -9999 && cell <= -2902) {
        // Such a cell packs two thresholds, the first for the original pair and the second for
        // resplits. A cell of -5535 gives 4465: 44 for the first split and 65 for later ones, so
        // needs of 84 and 105, or 128 and 170 with HalfCountSeat. RunningCountOnly adds 30 more.
        const int32_t packed = cell + 10000;
        const int32_t x = r.splits == 0 ? packed / 100 : packed % 100;
        int32_t need = (g.HalfCountSeat[s] != 0 ? 2 * x : x) + 40;
        if (g.RunningCountOnly[s] != 0) need += 30;
        ok = decisionCount<Lean>(s, kFactorSplit, idx) >= need;
    } else {
        ok = passes(cell, decisionCount<Lean>(s, kFactorSplit, idx));
    }
    if (ok && first && playError<Lean>(s)) ok = false;
    return ok;
}

// Soft and hard hands have their own tables and side-count factors. The hard marker -9876 sends a
// two-card hand to the table by exact cards and refuses the double with more cards.
template <bool Lean>
inline bool RoundLoop::doubleTest(int32_t s, int32_t h, int32_t idx) {
    const Hand& hd = seat_[s].hand[h];
    const bool soft = hd.ace && hd.total <= 11;
    const int32_t cell = soft ? g.SoftDoubleCells[idx] : g.HardDoubleCells[idx];
    const int32_t pc = decisionCount<Lean>(s, soft ? kFactorSoftDouble : kFactorHardDouble, idx);
    if (!Lean && !soft && cell == -9876 && g.CdDoublePresent != 0) {
        if (hd.cards != 2) return false;
        return pc + 60 >= g.CdHardDouble2[s][subStrategy(seat_[s].plane)][up_][g.HandCardValues[h][s][1]][g.HandCardValues[h][s][2]];
    }
    return passes(cell, pc);
}

// Soft hands, the first hand and split hands each read their own table. Where exact-card rules are
// on, they are asked only for a hard first hand that the ordinary cell would hit.
template <bool Lean>
inline bool RoundLoop::standTest(int32_t s, int32_t h, int32_t idx, bool first) {
    auto& r = seat_[s];
    const Hand& hd = r.hand[h];
    const bool soft = hd.ace && hd.total <= 11;
    if (soft) {
        const int32_t cell = g.SoftStandCells[idx];
        if (runningCountCell(cell)) return r.prc >= cell - 24970;
        return passes(cell, decisionCount<Lean>(s, kFactorSoftStand, idx));
    }
    const int32_t cell = first ? g.HardStandCells[idx] : g.SplitStandCells[idx];
    if (first && runningCountCell(cell)) return r.prc >= cell - 24970;
    bool stand = passes(cell, decisionCount<Lean>(s, kFactorHardStand, idx));
    if (!Lean && !stand && first && g.CdStandOn != 0) {
        const int32_t sub = subStrategy(r.plane);
        const int16_t* v = g.HandCardValues[h][s];
        const int16_t* id = g.HandCardIds[h][s];
        if (g.CdPresent2 != 0 && hd.cards == 2) {
            if (cell == 9876) {
                const int32_t flag = g.CdHardStandFlags[s][sub][up_][v[1]][v[2]];
                const bool suited = suitOf(id[1]) == suitOf(id[2]);
                // Flag 5 stands on two cards of different suits; flags 1 to 4 also stand on suited
                // cards unless they are of the suit with that number. In the remaining cases the
                // count decides.
                if (flag >= 1 && flag <= 5 && (!suited || (flag <= 4 && suitOf(id[1]) != flag))) stand = true;
                else stand = r.pc + 60 >= g.CdHardStand2[s][sub][up_][v[1]][v[2]];
            }
        } else if (g.CdPresent3 != 0 && hd.cards == 3) {
            if (cell == 9876) stand = r.pc + 60 >= g.CdHardStand3[s][sub][up_][v[1]][v[2]][v[3]];
        } else {
            // Hands outside the two-card and three-card tables, such as those of four cards, are
            // judged again by the split-hand index.
            stand = passes(g.SplitStandCells[idx], r.pc);
        }
    }
    return stand;
}

// Doubles the hand, draws its card and carries out redoubles and the rescue. idx must belong to
// the total before the draw: cellBase is taken from it so that the rescue can look up the new
// total in the same row.
template <bool Lean>
void RoundLoop::doubleHand(int32_t s, int32_t h, int32_t idx) {
    auto& r = seat_[s];
    Hand& hd = r.hand[h];
    const int32_t bet = g.SeatBet[s];
    const bool soft = hd.ace && hd.total <= 11;
    const int32_t cellBase = idx - hd.total;
    hd.softDouble = soft;
    // doubling holds minus half the stake in bets, and extraStake the bets beyond the first.
    // Successive redoubles give -1, -2, -4, -8 and 1, 3, 7, 15.
    hd.doubling = -1;
    hd.extraStake = 1;
    r.doubles += 1;
    ++r.doubleCount;
    const int32_t cell = 56 * s + (soft ? 54 : 55);
    ++g.zxply1tableu1_[cell];
    g.zxply1tableu5_[cell] += bet;
    if (!Lean && g.CardsFaceDown != 0 && !firstShown_[s]) {
        for (int32_t c = 1; c <= 2; ++c) show(g.HandCardValues[0][s][c], g.HandCardIds[0][s][c]);
        firstShown_[s] = true;
    }
    auto draw = [&] {
        addCard(s, h, true);
        const int32_t c = std::min(hd.cards, kHandCards);
        // With cards face down the double card is not shown to the table.
        if (Lean || g.CardsFaceDown == 0) show(g.HandCardValues[h][s][c], g.HandCardIds[h][s][c]);
    };
    draw();
    if (g.SimSetup.Redouble != 0) {
        int32_t redoubles = 0;
        while (redoubles < 3) {
            const int32_t f = -hd.doubling;
            const bool small = hd.ace ? hd.total < 9 : hd.total <= 11;
            // The limit applies to the stake after the redouble: with a bet of 10 the first one
            // needs RedoubleMaxUnits of at least 40.
            if (!(g.SimSetup.RedoubleMaxUnits >= bet * 4 * f && small)) break;
            // The stake goes from 2f to 4f bets: 2f more bets on the hand.
            hd.doubling *= 2;
            hd.extraStake += 2 * f;
            r.doubles += 2 * f;
            g.zxply1tableu5_[cell] += 2 * f * bet;
            ++redoubles;
            draw();
        }
    }
    // Rescue: a doubled hand surrendered for one bet.
    if (g.SimSetup.DoubleDownRescue != 0 && hd.total > g.SurrenderMinimum && hd.total >= 12 &&
        hd.total <= 17 && passes(g.DoubleSurrenderCells[cellBase + hd.total], r.pc)) {
        if (!holeOut_) {
            int16_t id = 0;
            hole_ = deal(id);
            holeId_ = id;
            holeOut_ = true;
        }
        if (!natural(up_, hole_) || (up_ == 1 && g.SurrenderVsAce != 0) || (up_ == 10 && g.SurrenderVsTen != 0)) {
            hd.rescued = true;
            const int32_t sc = 56 * s + 52;
            ++g.zxply1tableu1_[sc];
            g.zxply1tableu6_[sc] -= 2 * bet;
            g.zxply1tableu5_[sc] += 2 * bet;
            // The rescued hand moves from the double's slot to the surrender slot, so the count
            // and all stakes booked above, redoubles included, are taken out again. hd.doubling
            // stays set, which is why later steps test rescued as well.
            --g.zxply1tableu1_[cell];
            g.zxply1tableu5_[cell] -= hd.extraStake * bet;
            r.doubles -= hd.extraStake;
            --r.doubleCount;
        }
    }
}

// Completes one hand: its second card after a split, further splits, a double, then hits until it
// stands or busts. The result is left in hd.final and HandTotals.
template <bool Lean>
inline void RoundLoop::playHand(int32_t s, int32_t h, bool first) {
    auto& r = seat_[s];
    Hand& hd = r.hand[h];
    const bool splitHand = r.splits > 0;
    const bool splitAces = splitHand && g.HandCardValues[h][s][1] == 1;
    auto hit = [&] {
        addCard(s, h, true);
        const int32_t c = std::min(hd.cards, kHandCards);
        show(g.HandCardValues[h][s][c], g.HandCardIds[h][s][c]);
    };
    // A split hand gets its second card when its turn comes.
    if (hd.cards == 1) {
        hit();
        if (g.TcBeforeCloseDecision[s] != 0) recountPlay(s);
    }
    // Splits: each split hand is completed before the next.
    while (splitTest<Lean>(s, h, r.splits == 0 && h == 0)) {
        const int32_t k = r.hands++;
        ++r.splits;
        g.FirstHandCards[s] = 100;
        Hand& nh = r.hand[k];
        // The slot may hold an earlier hand, so it is cleared first. The new hand keeps one card
        // and draws its second when playSeat() reaches it.
        nh = Hand{};
        const int16_t v = g.HandCardValues[h][s][2];
        nh.cards = 1;
        nh.total = v;
        nh.ace = v == 1;
        g.HandCardValues[k][s][1] = v;
        g.HandCardIds[k][s][1] = g.HandCardIds[h][s][2];
        g.HandCardCounts[k][s] = 1;
        // The ace flag needs no change here, because both cards of the pair have the same value.
        hd.cards = 1;
        hd.total = v;
        g.HandCardCounts[h][s] = 1;
        hit();
        if (g.TcBeforeCloseDecision[s] != 0) recountPlay(s);
    }
    const bool isSplit = r.splits > 0;
    const bool acesNoDraw = isSplit && (splitAces || g.HandCardValues[h][s][1] == 1) && g.DrawToSplitAces == 0;
    if (acesNoDraw) {
        // Split aces that may not draw stop at two cards: ace and 9 ends as 20, two aces as 12.
        hd.final = hd.total + (hd.total <= 11 ? 10 : 0);
        g.HandTotals[s][h] = hd.final;
        return;
    }
    // Under this rule the ace of a split hand is fixed at 11, so such a hand can bust where it
    // would otherwise turn hard.
    const bool aceEleven = isSplit && g.HandCardValues[h][s][1] == 1 && g.AceElevenOn != 0;
    int32_t plane = isSplit ? r.splitPlane : r.plane;
    bool tableFirst = first && !isSplit;
    // Doubling.
    {
        const int32_t idx = base(s, plane, up_) + std::min(hd.total, 29);
        const bool mayDouble = (!isSplit || g.DoubleAfterSplit != 0) &&
                               (hd.cards == 2 || (hd.cards <= g.DoubleCardLimit && hd.total <= 11));
        // The error test comes last so that its counter moves only when the seat wants to double.
        if (mayDouble && doubleTest<Lean>(s, h, idx) && !(tableFirst && playError<Lean>(s))) {
            doubleHand<Lean>(s, h, idx);
            if (hd.rescued) {
                // settle() tests rescued before it looks at this total. busted stays false, so
                // dealerPlay() still takes the hand as live.
                hd.final = 30;
            } else {
                int32_t t = hd.total;
                // With SoftDoubleHardOn the ace of a soft double remains 11: ace and 6 drawing a 9
                // makes 26 and busts, where it would otherwise be 16.
                if (hd.ace && ((hd.softDouble && g.SoftDoubleHardOn != 0) || t <= 11)) t += 10;
                hd.final = t;
                hd.busted = t > 21;
            }
            if (!Lean && hd.busted && g.CardsFaceDown != 0 && !firstShown_[s]) firstShown_[s] = true;
            g.HandTotals[s][h] = hd.final;
            g.HandDoubled[s][h] = hd.doubling;
            return;
        }
    }
    // Hit or stand.
    for (;;) {
        if (aceEleven ? hd.total + 10 > 21 : hd.total > 21) {
            hd.busted = true;
            if (!Lean && g.CardsFaceDown != 0 && !firstShown_[s]) {
                for (int32_t c = 1; c <= 2; ++c) show(g.HandCardValues[0][s][c], g.HandCardIds[0][s][c]);
                firstShown_[s] = true;
            }
            break;
        }
        const int32_t idx = base(s, plane, up_) + std::min(aceEleven ? hd.total + 10 : hd.total, 29);
        bool stand = aceEleven ? passes((tableFirst ? g.HardStandCells : g.SplitStandCells)[idx], r.pc)
                               : standTest<Lean>(s, h, idx, tableFirst);
        const bool soft = !aceEleven && hd.ace && hd.total <= 11;
        // An error here turns a hit into a stand, and only on a hard first hand that was not
        // split.
        if (!stand && !soft && tableFirst && playError<Lean>(s)) stand = true;
        if (stand) break;
        hit();
        if (tableFirst && g.TcBeforeInsurance[s] != 0 && !(hd.ace && hd.total <= 11)) recountPlay(s);
        // With card switching each hit moves the hand on to the next plane. The bound keeps the
        // last plane from running past the end of the index table.
        if (g.CardSwitching[s] != 0 && s * g.SeatStride + plane + kSubStrategyCells + 300 <= g.IndexTableLast)
            plane += kSubStrategyCells;
    }
    int32_t t = hd.total;
    if (hd.ace && (aceEleven || t <= 11) && t + 10 <= 21) t += 10;
    if (aceEleven && hd.total + 10 > 21) t = hd.total + 10;
    // A busted hand is stored as at least 22, so a comparison by total cannot take it for a
    // standing hand.
    hd.final = hd.busted ? std::max(t, 22) : t;
    g.HandTotals[s][h] = hd.final;
}

// ---------------------------------------------------------------------------
// The dealer.

template <bool Lean>
void RoundLoop::dealerPlay() {
    // The dealer draws when some hand is still live or a rule asks for a complete hand. He also
    // turns his card when a missing hole card could still make a natural that matters.
    bool live = false, playerNatural = false;
    for (int32_t s = 0; s < g.SeatCount; ++s) {
        if (g.SeatBet[s] <= 0) continue;
        const auto& r = seat_[s];
        if (r.natural) playerNatural = true;
        for (int32_t h = 0; h < r.hands; ++h)
            if (!r.hand[h].busted && !r.natural) live = true;
    }
    const bool tenOrAce = up_ == 1 || up_ == 10;
    bool plays = !naturalSettled_ &&
                 (live || g.DealerCompletes != 0 || (!holeOut_ && playerNatural && tenOrAce) ||
                  (g.NoHoleLossOn != 0 && tenOrAce));
    // Without play the hole card is not drawn just for the record: the total is then the up card
    // alone. If it is already out, it is counted and the dealer takes nothing more.
    if (naturalSettled_ || !plays) {
        if (!holeOut_) {
            dealerTotal_ = up_;
            return;
        }
        recordHoleCard();
        dealerTotal_ = up_ + hole_;
        if ((up_ == 1 || hole_ == 1) && dealerTotal_ <= 11) dealerTotal_ += 10;
        return;
    }
    int16_t id = 0;
    if (!holeOut_) {
        hole_ = deal(id);
        holeId_ = id;
        holeOut_ = true;
    }
    recordHoleCard();
    if (natural(up_, hole_)) {
        // naturalSettled_ stays false, which makes this a late natural for settle(): the seats
        // have already doubled and split against it.
        dealerNatural_ = true;
        dealerTotal_ = 21;
        return;
    }
    int32_t total = up_ + hole_;
    bool ace = up_ == 1 || hole_ == 1;
    bool onlyTurn = false;
    // Against a lone natural only the hole card matters, so the dealer turns it and draws no more.
    if (g.SeatCount == 1 && seat_[0].natural && g.DealerCompletes == 0) onlyTurn = true;
    if (!onlyTurn) {
        for (;;) {
            // Totals count an ace as 1. With DealerStandTotal at 17, a DealerSoftStand of 7 stands
            // on ace and 6, while 8 makes the dealer hit it and stand on ace and 7.
            const bool stand = (total >= g.DealerSoftStand) & ((total >= g.DealerStandTotal) | (ace & (total <= 11)));
            if (stand) break;
            const int16_t v = deal(id);
            ++dealerHits_;
            dealerDrew_ = true;
            total += v;
            ace |= v == 1;
            const int32_t c = std::min(g.HandCardCounts[0][kDealerRow] + 1, kHandCards);
            g.HandCardValues[0][kDealerRow][c] = v;
            g.HandCardIds[0][kDealerRow][c] = id;
            g.HandCardCounts[0][kDealerRow] = c;
            // The drawn card goes into each seat's running count here; the play counts are left
            // alone, since the seats have finished.
            if (anyCounts_)
                for (int32_t s = 0; s < g.SeatCount; ++s) g.RunCount[s] += cardPoints(s, v, id);
        }
    }
    if (ace && total <= 11) total += 10;
    if constexpr (!Lean) {
        // Miscounts are possible only after at least four drawn cards. The total itself is
        // changed, so all seats are settled against the wrong figure.
        if (dealerHits_ > 3 && total == 21 && dealerError(3)) {
            total = 22;
            ++g.zMiscPots_[3];
        } else if (dealerHits_ > 3 && total == 22 && dealerError(6)) {
            total = 21;
            ++g.zMiscPots_[6];
        }
    }
    dealerTotal_ = total;
}

// The versions of the round (see RoundPath).
template void RoundLoop::insurance<false, false>();
// The template bodies exist only in this source, so callers elsewhere can link only to the
// versions named here.
template void RoundLoop::insurance<true, false>();
template void RoundLoop::insurance<true, true>();
template void RoundLoop::playSeat<false>(int32_t);
template void RoundLoop::playSeat<true>(int32_t);
template void RoundLoop::dealerPlay<false>();
template void RoundLoop::dealerPlay<true>();

}  // namespace round
}  // namespace ZBG_NS
}  // namespace zbg
