// Playing a Multi-Tracking round: the deal, insurance and the dealer's peek,
// every seat's hand with its surrender, splits and doubles, and the dealer's
// hand: the steps that are templates on the round's version or inline, folded
// into the round by engine/multi/multi_round.cpp, the one source that
// includes this header (and that defines the out-of-line steps).
#pragma once

#include <algorithm>
#include <type_traits>

#include "engine/class/inlining.h"
#include "engine/multi/multi_round.h"

namespace zbg {
inline namespace ZBG_NS {
namespace multi {

// Decision statistics columns of a seat (56 per seat).
inline constexpr int kColumnInsurance = 51;
inline constexpr int kColumnSurrender = 52;
inline constexpr int kColumnSplit = 53;
inline constexpr int kColumnSoftDouble = 54;
inline constexpr int kColumnHardDouble = 55;

// Cell values with a meaning of their own.
inline constexpr int32_t kCompositionStand = 9876;
inline constexpr int32_t kCompositionAct = -9876;
inline constexpr int32_t kSplitCardsInHand = 100;

// Whether a decision cell tells the seat to act at decision count d: an
// ordinary index acts at or above it, a reverse index (-31899..-31001) below
// its index; the never and always values follow from the comparison.
// Cells and counts come at random: worked out without a branch.
inline bool acts(int32_t cell, int32_t d) {
    const bool reverse = static_cast<uint32_t>(cell + 31899) <= 898u;
    const bool below = d < cell + 31500, atOrAbove = d >= cell;
    return reverse ? below : atOrAbove;
}

// A stand cell holding a running-count index (25041 stands at a running
// count of 1 or more, whatever count the seat decides by).
inline bool runningCountCell(int32_t cell) {
    return static_cast<uint32_t>(cell - 24901) <= 198u;
}

// Whether a stand cell holding a running-count index stands at running
// count rc (no decision count reaches such a cell: acts() says no to it).
inline bool standsByRunningCount(int32_t cell, int32_t rc) {
    return runningCountCell(cell) & (rc >= cell - 24970);
}

// The slot of the hand's card in the first hand's cards (the bonuses read
// the first three): every card is kept there, as far as the slots go, so
// that no branch asks which card it is.
inline int32_t handCardSlot(int32_t cards) {
    constexpr int32_t kLastSlot = static_cast<int32_t>(std::extent_v<decltype(PlayState::HandCardValues), 2>) - 1;
    return std::min(cards, kLastSlot);
}

inline bool naturalOf(int32_t a, int32_t b) {
    return (a + b == 11) & ((a == 1) | (b == 1));
}


// ---------------------------------------------------------------------------
// The deal.

// The seat's values of the last round and the hands it used, cleared.
ZBG_ALWAYS_INLINE void MultiRound::clearSeatRound(int32_t s) {
    seenPoints_[s] = 0;
    SeatRound& r = seat_[s];
    const int32_t used = std::min(r.hands, kMaxHands);
    r.hands = 1;
    r.splitCount = r.doubleCount = r.bustCount = 0;
    r.cardsInHand = 2;
    r.blackjack = false;
    r.blackjackPaid = 0;
    r.surrendered = false;
    r.rescued = false;
    r.insuredAmount = r.insuranceResult = 0;
    r.insurancePending = false;
    r.noHoleLoss = -10;
    r.rebateBase = 0;
    for (int32_t h = 0; h < used; ++h)
        r.hand[h] = Hand{};
}

template <class V>
ZBG_ALWAYS_INLINE void MultiRound::dealRound() {
    up_ = hole_ = 0;
    dealerBlackjackKnown_ = false;
    dealerPlayed_ = false;
    dealerTotal_ = 0;
    bustedHands_ = blackjacks_ = 0;
    seenCount_ = 0;
    outOfCards_ = false;
    // The plain round cleared each seat as it bet.
    if constexpr (V::general)
        for (int32_t s = 0; s < g.setup.SeatCount; ++s)
            clearSeatRound(s);
    // One card to each seat with a bet, the up card, a second card to each
    // seat with a bet, then the hole card unless the dealer takes none now.
    for (int32_t s = 0; s < g.setup.SeatCount; ++s)
        if (g.play.SeatBet[s] > 0) seat_[s].hand[0].firstCard = deal();
    up_ = deal();
    for (int32_t s = 0; s < g.setup.SeatCount; ++s) {
        if (g.play.SeatBet[s] <= 0) continue;
        Hand& h = seat_[s].hand[0];
        h.secondCard = deal();
        h.total = h.firstCard + h.secondCard;
        h.soft = h.firstCard == 1 || h.secondCard == 1;
        h.cards = 2;
        seat_[s].blackjack = naturalOf(h.firstCard, h.secondCard);
        g.play.HandCardValues[0][s][1] = static_cast<int16_t>(h.firstCard);
        g.play.HandCardValues[0][s][2] = static_cast<int16_t>(h.secondCard);
        g.play.FirstHandCards[s] = 2;
    }
    if (g.run.NoHoleCard == 0) hole_ = deal();
    if constexpr (V::general) {
        if (g.setup.CsmOn != 0 && !shoeUsedUp_) {
            // The machine takes back the cards of the shoe before this round
            // and moves the cards in front of the dealer down. A round that
            // emptied the machine while dealing is dealt on from those very
            // cards: they stay where they are, and the machine takes them
            // back at the next shoe.
            const int32_t before = g.run.NextCard;
            g.DoCSM2();
            roundFirstCard_ -= before - g.run.NextCard;
            setDealEnd();
        }
        if (g.run.BigPlayerOn != 0 && g.setup.SimSetup.BpCallTime == 2) bigPlayerSignal();
    }
}

// ---------------------------------------------------------------------------
// Insurance and the peek.

template <class V>
ZBG_ALWAYS_INLINE void MultiRound::insuranceAndPeek() {
    for (int32_t s = 0; s < g.setup.SeatCount; ++s) {
        if (g.play.SeatBet[s] <= 0) continue;
        SeatRound& r = seat_[s];
        const Hand& h = r.hand[0];
        // 1. Counts by depth.
        if (V::mass) {
            g.stats.zxstatRCdep_[r.depthIdx] += g.play.RunCount[s];
            g.stats.zxstatTCdep_[r.depthIdx] += g.play.RoundCount[s];
        }
        if (up_ == 1) [[unlikely]] {
            // 2. Insurance, by the density of tens or by index.
            const bool insures =
                (V::general && g.run.TenSideCountOn[s] != 0) ? insuresByTens(s) : insuresByIndex(s);
            if (insures) {
                const int32_t bet = g.play.SeatBet[s];
                const int32_t column = 56 * s + kColumnInsurance;
                r.insuredAmount = bet;
                ++g.stats.zxply1tableu1_[column];
                g.stats.zxply1tableu5_[column] += bet;
                ++g.stats.zxsttccntINS_[r.tcIdx];
                g.stats.zxsttccntINSub_[r.tcIdx] += bet;
                if (V::mass) {
                    ++g.stats.zxstrccntINS_[r.rcIdx];
                    g.stats.zxstrccntINSub_[r.rcIdx] += bet;
                }
                // Without a hole card the bet waits for the dealer's second card.
                if (hole_ != 0)
                    settleInsuranceOnHole(s, V::mass);
                else
                    r.insurancePending = true;
            }
            // The peek under an ace (a dealer without a hole card has nothing
            // to peek at).
            if (hole_ == 10 && g.run.PeekOnAce != 0) {
                revealDealerBlackjack(s);
                continue;
            }
        }
        // 3. The peek under a ten, or the dealer's turn of his ace when a
        //    seat holds a natural.
        r.firstHandTotal = h.firstCard + h.secondCard;
        if (up_ == 10 && hole_ == 1 && (g.run.PeekOnTen != 0 || r.blackjack)) revealDealerBlackjack(s);
    }
}

// ---------------------------------------------------------------------------
// The seats' hands.

ZBG_ALWAYS_INLINE int32_t MultiRound::cellBase(int32_t s, int32_t up) const {
    int32_t base = s * g.run.SeatStride + kUpCardCells * (up - 1);
    if (g.run.MultiStrategyOn[s] != 0) base += g.run.CardStrategyBase[s][clampInt(g.run.NextCard, 0, kShoePositions - 1)];
    if (g.run.BankrollSwitching[s] != 0) base += g.play.BankrollPlane[g.setup.SeatPlayer[s]];
    return base;
}

template <class V>
inline void MultiRound::adjustBySideCount(int32_t s, const int16_t* weights, int32_t cell) {
    if (!V::general || g.run.SideCountPlayOn[s] == 0) return;
    SeatRound& r = seat_[s];
    const int32_t seen = clampInt(g.run.NextCard - g.play.UnseenCards[s], 0, kShoePositions - 1);
    const int32_t adjusted = (g.play.SideCount[s] - g.run.QuarterDecksDealt[s][seen]) * weights[cell] + r.runningCount;
    if (adjusted > 20 && adjusted < 120) r.decisionCount = trueCountAt(s, adjusted, decisionPosition(s));
}

// The playing-errors test at a point where the tables call for an action:
// every n-th such point the action is not taken.
template <class V>
inline bool MultiRound::playingError(int32_t s, int32_t counterSeat) {
    if (!V::general) return false;
    const int32_t every = g.run.PlayErrorEvery[counterSeat];
    if (every <= 0) return false;
    if (++g.play.PlayErrorCount[counterSeat] < every) return false;
    g.play.PlayErrorCount[counterSeat] = 0;
    (void)s;
    return true;
}

// Cards the seat takes: shown to the seats after it, counted by the seat.
template <class V>
inline int32_t MultiRound::hit(int32_t s, Hand& h) {
    const int32_t v = deal();
    show(v);
    SeatRound& r = seat_[s];
    r.runningCount += g.run.CountValues[s][v];
    if (V::general && g.run.SideCountOn[s] != 0) {
        if (g.run.SideCountPlayOn[s] != 0) g.play.SideCount[s] += g.setup.SideCountValues[s][v];
        g.play.AcesSeen[s] += v == 1;
        g.play.TensSeen[s] += v == 10;
    }
    h.total += v;
    h.soft |= v == 1;
    ++h.cards;
    return v;
}

template <class V>
inline void MultiRound::refreshAfterHardHit(int32_t s, int32_t cell) {
    SeatRound& r = seat_[s];
    const int32_t rc = r.runningCount;
    if (rc >= 191) {
        r.decisionCount = 190;
    } else if (rc < -50) {
        r.decisionCount = -50;
    } else if (V::general && g.setup.TcBeforeInsurance[s] != 0) {
        if (g.run.SideCountPlayOn[s] != 0)
            adjustBySideCount<V>(s, g.run.SideCountFactors[kFactorHardStand], cell);
        else if (g.setup.RunningCountOnly[s] != 0)
            r.decisionCount = rc;
        else
            r.decisionCount = trueCountAt(s, rc, decisionPosition(s));
    }
}

template <class V>
inline bool MultiRound::surrenders(int32_t s, int32_t base) {
    SeatRound& r = seat_[s];
    const Hand& h = r.hand[0];
    const int32_t t = h.total;
    if (!(t > g.run.SurrenderMinimum && (t > 11 || (t < 8 && !h.soft)))) return false;
    const int32_t d = r.decisionCount;
    const int32_t cell = g.run.SurrenderCells[base + t];
    bool called;
    if (V::general && cell == kCompositionAct && g.run.CdSurrenderPresent != 0)
        called = d + 60 >= g.run.CdSurrender2[s][slotOf(s)][up_][h.firstCard][h.secondCard];
    else
        called = acts(cell, d);
    if (!called) return false;
    // A pair of eights or sevens also needs the index of its pair row.
    if (h.firstCard == h.secondCard && h.firstCard == 8 && !acts(g.run.SurrenderCells[base + t - 6], d))
        return false;
    if (h.firstCard == h.secondCard && h.firstCard == 7 && !acts(g.run.SurrenderCells[base + t - 5], d))
        return false;
    if (playingError<V>(s, g.setup.SeatPlayer[s])) return false;
    // The dealer's natural: the hand may be given up only early. (Without a
    // hole card his second card is turned only for a hand that would be
    // given up: a hand that plays on draws the cards that come next.)
    drawHoleCard();
    if (naturalOf(up_, hole_) &&
        !((up_ != 1 || g.run.SurrenderVsAce != 0) && (up_ != 10 || g.run.SurrenderVsTen != 0)))
        return false;
    // The hand is given up for half the bet.
    const int32_t bet = g.play.SeatBet[s];
    r.surrendered = true;
    r.hand[0].finalTotal = 16;
    const int32_t column = 56 * s + kColumnSurrender;
    ++g.stats.zxply1tableu1_[column];
    g.stats.zxply1tableu5_[column] += bet;
    g.stats.zxply1tableu6_[column] -= bet;
    if (V::mass) lossStreakOf(s);
    if (V::general && g.setup.RebatePerHand != 0) {
        assert(bet >= 0 && bet <= kMostSeatBet);
        r.rebateBase = surrenderRebate_[clampInt(bet, 0, kMostSeatBet)];
        g.stats.RebateStakeTc_[r.tcIdx] += bet;
        g.stats.RebateStakeRc_[r.rcIdx] += bet;
    }
    return true;
}

// Whether the seat splits its pair of `pair` (1 = aces): the split cell of
// the pair, with two indexes in one cell for the first split and the
// resplits.
template <class V>
inline bool MultiRound::splits(int32_t s, int32_t pair, bool resplit, int32_t splitCell) {
    SeatRound& r = seat_[s];
    // Tens of two ranks are not a pair under the same-rank rule.
    if (V::general && pair == 10 && g.setup.ExactPairs != 0 && g.rnd() > g.play.ExactPairP) return false;
    if (!resplit) adjustBySideCount<V>(s, g.run.SideCountFactors[kFactorSplit], splitCell);
    const int32_t cell = g.run.SplitCells[splitCell];
    const int32_t d = r.decisionCount;
    if (cell >= -9999 && cell <= -2902) {
        const int32_t both = cell + 10000;
        const int32_t index = resplit ? both % 100 : both / 100;
        int32_t threshold = (g.setup.HalfCountSeat[s] != 0 ? 2 * index : index) + 40;
        if (g.setup.RunningCountOnly[s] != 0) threshold += 30;
        return d >= threshold;
    }
    return acts(cell, d);
}

template <class V>
inline bool MultiRound::rescues(int32_t s, int32_t handIndex, bool splitHand, int32_t t, int32_t column) {
    SeatRound& r = seat_[s];
    Hand& h = r.hand[handIndex];
    if (!(t > g.run.SurrenderMinimum && t > 11 && t < 18)) return false;
    const int32_t cell = g.run.DoubleSurrenderCells[s * g.run.SeatStride + kUpCardCells * (up_ - 1) + t];
    if (!acts(cell, r.decisionCount)) return false;
    if (!splitHand) {
        drawHoleCard();
        if (naturalOf(up_, hole_) &&
            !((up_ != 1 || g.run.SurrenderVsAce != 0) && (up_ != 10 || g.run.SurrenderVsTen != 0)))
            return false;
    }
    const int32_t bet = g.play.SeatBet[s];
    --r.doubleCount;
    h.multiplier = 0;
    h.finalTotal = 30;
    const int32_t give = 56 * s + kColumnSurrender;
    ++g.stats.zxply1tableu1_[give];
    g.stats.zxply1tableu6_[give] -= 2 * bet;
    g.stats.zxply1tableu5_[give] += 2 * bet;
    --g.stats.zxply1tableu1_[column];
    g.stats.zxply1tableu5_[column] -= bet;
    if (V::mass && !splitHand) lossStreakOf(s);
    if (!splitHand) r.rescued = true;
    return true;
}

// A double and its redoubles; the hand ends with it.
template <class V>
inline void MultiRound::doubleDown(int32_t s, int32_t handIndex, int32_t& cell, bool splitHand) {
    SeatRound& r = seat_[s];
    Hand& h = r.hand[handIndex];
    const int32_t bet = g.play.SeatBet[s];
    const bool soft = h.soft && h.total <= 11;
    h.softDoubled = soft;
    h.multiplier = -1;
    const int32_t column = 56 * s + (soft ? kColumnSoftDouble : kColumnHardDouble);
    // In a face-down game the hand's first two cards are turned over and the
    // double card stays hidden.
    const bool hidden = !splitHand && g.setup.CardsFaceDown != 0;
    if (hidden && !h.shown) {
        show(h.firstCard);
        show(h.secondCard);
        h.shown = true;
    }
    const bool redouble = V::general && g.setup.SimSetup.Redouble != 0;
    const int32_t doublesBefore = r.doubleCount;
    for (;;) {
        // 1. One more bet and one card.
        ++r.doubleCount;
        const int32_t v = deal();
        if (!hidden) show(v);
        r.runningCount += g.run.CountValues[s][v];
        if (V::general && g.run.SideCountOn[s] != 0) {
            if (g.run.SideCountPlayOn[s] != 0) g.play.SideCount[s] += g.setup.SideCountValues[s][v];
            g.play.AcesSeen[s] += v == 1;
            g.play.TensSeen[s] += v == 10;
        }
        h.total += v;
        h.soft |= v == 1;
        ++h.cards;
        if (handIndex == 0 && r.splitCount == 0) {
            r.cardsInHand = h.cards;
            g.play.HandCardValues[0][s][handCardSlot(h.cards)] = static_cast<int16_t>(v);
        }
        ++g.stats.zxply1tableu1_[column];
        g.stats.zxply1tableu5_[column] += bet;
        // 2. Redoubles: the bets added stand at 2 |m| - 1; one doubled hand
        //    counts once in the column.
        if (redouble) {
            const int32_t m = -h.multiplier;
            r.doubleCount = doublesBefore + 2 * m - 1;
            if (m == 4) g.stats.zxply1tableu5_[column] += bet;
            if (m != 1) --g.stats.zxply1tableu1_[column];
        }
        cell += v;
        if (!redouble || outOfCards_) break;
        const int32_t m = -h.multiplier;
        const bool softNow = h.soft && h.total <= 11;
        const bool small = softNow ? h.total <= 8 : h.total <= 11;
        if (!(4 * bet * m <= g.setup.SimSetup.RedoubleMaxUnits && small && m != 8)) break;
        h.multiplier *= 2;
    }
    // 3. The ace's value at the end (the rescue reads the total with aces
    //    as one).
    const int32_t acesAsOne = h.total;
    if (soft) {
        if (h.total < 12 || (!splitHand && g.run.SoftDoubleHardOn != 0)) h.total += 10;
    } else if (h.soft && h.total < 12) {
        h.total += 10;
    }
    h.finalTotal = h.total;
    // The double-down rescue, of a soft double as of a hard one.
    if (V::general && g.setup.SimSetup.DoubleDownRescue != 0 && (!splitHand || h.multiplier == -1) &&
        rescues<V>(s, handIndex, splitHand, acesAsOne, column)) {
        bust(s, h);
        return;
    }
    if (h.finalTotal > 21) bust(s, h);
}

template <class V>
ZBG_ALWAYS_INLINE void MultiRound::playFirstHand(int32_t s, int32_t base) {
    SeatRound& r = seat_[s];
    Hand& h = r.hand[0];
    int32_t cell = base + h.total;
    // Moves the cell by the card drawn, and with a strategy switched by the
    // hand's cards to the next slot while the tables reach.
    auto moveCell = [&](int32_t v) {
        cell += v;
        if (V::general && g.run.CardSwitching[s] != 0 && cell + kSubStrategyCells <= g.run.IndexTableLast)
            cell += kSubStrategyCells;
    };
    auto record = [&](int32_t v) {
        r.cardsInHand = h.cards;
        g.play.HandCardValues[0][s][handCardSlot(h.cards)] = static_cast<int16_t>(v);
        g.play.FirstHandCards[s] = h.cards;
    };
    enum class Phase { Double, Soft, Hard, Done };
    Phase phase = Phase::Double;
    while (phase != Phase::Done) {
        if (phase == Phase::Double) {
            // 1. Doubling is considered whenever the hand comes back here.
            const bool soft = h.soft && h.total <= 11;
            bool doubles;
            if (soft) {
                adjustBySideCount<V>(s, g.run.SideCountFactors[kFactorSoftDouble], cell);
                doubles = acts(g.run.SoftDoubleCells[cell], r.decisionCount);
            } else {
                adjustBySideCount<V>(s, g.run.SideCountFactors[kFactorHardDouble], cell);
                const int32_t v = g.run.HardDoubleCells[cell];
                if (V::general && v == kCompositionAct && g.run.CdDoublePresent != 0)
                    doubles =
                        h.cards == 2 &&
                        r.decisionCount + 60 >= g.run.CdHardDouble2[s][slotOf(s)][up_][h.firstCard][h.secondCard];
                else
                    doubles = acts(v, r.decisionCount);
            }
            if (doubles && !playingError<V>(s, s)) {
                int32_t doubleCell = cell;
                doubleDown<V>(s, 0, doubleCell, false);
                r.cardsInHand = h.cards;
                g.play.FirstHandCards[s] = h.cards;
                return;
            }
            phase = soft ? Phase::Soft : Phase::Hard;
            continue;
        }
        if (phase == Phase::Soft) {
            // 2. A soft hand hits while its cell says so.
            adjustBySideCount<V>(s, g.run.SideCountFactors[kFactorSoftStand], cell);
            for (;;) {
                const int32_t v = g.run.SoftStandCells[cell];
                const bool stands = acts(v, r.decisionCount) | standsByRunningCount(v, r.runningCount);
                if (stands || outOfCards_) {
                    if (h.total < 12) h.total += 10;
                    phase = Phase::Done;
                    break;
                }
                const int32_t card = hit<V>(s, h);
                record(card);
                moveCell(card);
                if (h.total > 11) {
                    phase = Phase::Hard;
                    break;
                }
                if (h.cards <= g.setup.DoubleCardLimit) {
                    phase = Phase::Double;
                    break;
                }
            }
            continue;
        }
        // 3. A hard hand.
        adjustBySideCount<V>(s, g.run.SideCountFactors[kFactorHardStand], cell);
        for (;;) {
            if (h.total > 21) {
                phase = Phase::Done;
                break;
            }
            const int32_t v = g.run.HardStandCells[cell];
            const int32_t d = r.decisionCount;
            bool stands = acts(v, d);
            if (V::general && !stands && g.run.CdStandOn != 0) {
                if (h.cards == 2 && g.run.CdPresent2 != 0) {
                    stands = v == kCompositionStand &&
                             d + 60 >= g.run.CdHardStand2[s][slotOf(s)][up_][h.firstCard][h.secondCard];
                } else if (h.cards == 3 && g.run.CdPresent3 != 0) {
                    stands = v == kCompositionStand &&
                             d + 60 >= g.run.CdHardStand3[s][slotOf(s)][up_][h.firstCard][h.secondCard]
                                                     [g.play.HandCardValues[0][s][3]];
                } else {
                    stands = acts(g.run.SplitStandCells[cell], d);
                }
            }
            stands |= standsByRunningCount(v, r.runningCount);
            if (!stands && playingError<V>(s, s)) stands = true;
            if (stands || outOfCards_) {
                phase = Phase::Done;
                break;
            }
            const int32_t card = hit<V>(s, h);
            record(card);
            moveCell(card);
            refreshAfterHardHit<V>(s, cell);
            if (h.cards > g.setup.DoubleCardLimit || h.total > 11) {
                if (card == 1 && h.total < 12) {
                    phase = Phase::Soft;
                    break;
                }
                continue;
            }
            phase = Phase::Double;
            break;
        }
    }
    h.finalTotal = h.total;
    if (h.total > 21) bust(s, h);
}

template <class V>
inline void MultiRound::playSplitHands(int32_t s, int32_t base) {
    SeatRound& r = seat_[s];
    const int32_t pair = r.hand[0].firstCard;
    const bool oneCardAces = pair == 1 && g.run.ResplitAcesOn == 0 && g.setup.DrawToSplitAces == 0;
    for (int32_t hi = 0; hi < r.splitCount + 1 && hi < kMaxHands; ++hi) {
        Hand& h = r.hand[hi];
        h.firstCard = pair;
        h.multiplier = 0;
        h.softDoubled = false;
        h.busted = false;
        int32_t card = 0;
        for (;;) {
            // 1. The hand's second card, seen by every seat.
            card = deal();
            show(card);
            r.runningCount += g.run.CountValues[s][card];
            if (V::general && g.run.SideCountOn[s] != 0) {
                if (g.run.SideCountPlayOn[s] != 0) g.play.SideCount[s] += g.setup.SideCountValues[s][card];
                g.play.AcesSeen[s] += card == 1;
                g.play.TensSeen[s] += card == 10;
            }
            h.secondCard = card;
            h.total = pair + card;
            h.soft = pair == 1 || card == 1;
            h.cards = 2;
            h.shown = true;
            if constexpr (kBuild.batchTables)
                if (pair == 1 && card == 1) [[unlikely]]
                    quillam::noteAceOnSplitAce(g);
            // 2. The count before a close decision.
            const int32_t rc = r.runningCount;
            if (rc >= 191)
                r.decisionCount = 190;
            else if (rc < -50)
                r.decisionCount = -50;
            else if (V::general && g.setup.TcBeforeCloseDecision[s] != 0)
                r.decisionCount = g.setup.RunningCountOnly[s] != 0 ? rc : trueCountAt(s, rc, decisionPosition(s));
            // 3. One card to each split ace.
            if (oneCardAces) break;
            // 4. A new pair may be split again.
            const bool mayResplit = r.splitCount < g.setup.ResplitLimit && r.splitCount + 1 < kMaxHands &&
                                    card == pair && (g.setup.SimSetup.ResplitFirstHandOnly != -1 || hi == 0) &&
                                    (pair != 1 || g.run.ResplitAcesOn != 0);
            if (mayResplit && !outOfCards_ && splits<V>(s, pair, true, base + pair)) {
                ++r.splitCount;
                continue;
            }
            break;
        }
        if (oneCardAces || (pair == 1 && g.setup.DrawToSplitAces == 0)) {
            // Split aces that may not draw: the ace counts eleven.
            h.total = 11 + card;
            h.soft = false;
            h.finalTotal = h.total;
            continue;
        }
        if (pair == 1 && g.setup.AceElevenOn != 0) {
            // The split ace counts eleven for good: a hard hand.
            h.total = 11 + card;
            h.soft = false;
        }
        // 6. Doubling after a split.
        int32_t cell = base + std::min(h.total, kUpCardCells - 1);
        if (g.setup.DoubleAfterSplit != 0) {
            const bool soft = h.soft && h.total <= 11;
            bool doubles;
            if (soft) {
                doubles = acts(g.run.SoftDoubleCells[cell], r.decisionCount);
            } else {
                const int32_t v = g.run.HardDoubleCells[cell];
                if (V::general && v == kCompositionAct && g.run.CdDoublePresent != 0)
                    doubles = r.decisionCount + 60 >= g.run.CdHardDouble2[s][slotOf(s)][up_][pair][card];
                else
                    doubles = acts(v, r.decisionCount);
            }
            if (doubles) {
                doubleDown<V>(s, hi, cell, true);
                continue;
            }
        }
        // 7. Hit and stand by the plain tables.
        for (;;) {
            if (h.total > 21 || outOfCards_) break;
            const bool soft = h.soft && h.total <= 11;
            bool stands;
            if (soft) {
                const int32_t v = g.run.SoftStandCells[cell];
                stands = acts(v, r.decisionCount) | standsByRunningCount(v, r.runningCount);
            } else {
                stands = acts(g.run.SplitStandCells[cell], r.decisionCount);
            }
            if (stands) break;
            const int32_t v = hit<V>(s, h);
            cell += v;
            if (V::general && g.run.CardSwitching[s] != 0 && cell + kSubStrategyCells <= g.run.IndexTableLast)
                cell += kSubStrategyCells;
        }
        if (h.soft && h.total < 12) h.total += 10;
        h.finalTotal = h.total;
        // 8. A split hand past 21 is busted and booked at once.
        if (h.total > 21) bust(s, h);
    }
}

template <class V>
ZBG_ALWAYS_INLINE void MultiRound::playSeat(int32_t s) {
    // 1. The Big Player may be called before each seat's turn.
    if (V::general && g.run.BigPlayerOn != 0 && g.setup.SimSetup.BpCallTime == 1) bigPlayerSignal();
    if (g.play.SeatBet[s] <= 0) return;
    SeatRound& r = seat_[s];
    Hand& h = r.hand[0];
    // 3, 5. The up card, the cards seen so far and the seat's own two cards.
    int32_t rc = g.play.RunCount[s] + g.run.CountValues[s][up_] + pointsSeen(s);
    if (V::general && g.run.SideCountOn[s] != 0) {
        int32_t side = g.play.SideCount[s], aces = g.play.AcesSeen[s], tens = g.play.TensSeen[s];
        auto countCard = [&](int32_t v) {
            if (g.run.SideCountPlayOn[s] != 0) side += g.setup.SideCountValues[s][v];
            aces += v == 1;
            tens += v == 10;
        };
        countCard(up_);
        for (int32_t i = 0; i < seenCount_; ++i)
            countCard(seenCards_[i]);
        for (const int32_t v : {h.firstCard, h.secondCard}) {
            if (g.run.SideCountPlayOn[s] != 0) side += g.setup.SideCountValues[s][v];
            if (g.run.AceAdjustOn[s] != 0) aces += v == 1;
            if (g.run.TenSideCountOn[s] != 0) tens += v == 10;
        }
        g.play.SideCount[s] = side;
        g.play.AcesSeen[s] = aces;
        g.play.TensSeen[s] = tens;
    }
    if (!V::general || g.setup.CardsFaceDown == 0) {
        show(h.firstCard);
        show(h.secondCard);
        h.shown = true;
    }
    rc += g.run.CountValues[s][h.firstCard] + g.run.CountValues[s][h.secondCard];
    r.runningCount = rc;
    // 7. Hands by count.
    ++g.stats.zxsttccntocc_[r.tcIdx];
    if (V::mass) {
        ++g.stats.zxstrccntocc_[r.rcIdx];
        if (r.fIdx >= 0) ++g.stats.zxsttccntoccf_[r.fIdx];
    }
    // 8. A natural is paid, not played.
    if (r.blackjack) [[unlikely]] {
        const int32_t bet = g.play.SeatBet[s];
        h.finalTotal = 21;
        r.blackjackPaid = g.setup.NaturalPayout;
        ++blackjacks_;
        ++g.stats.zxsttccntpbj_[r.tcIdx];
        g.stats.zxsttccntpbjub_[r.tcIdx] += bet;
        if (V::mass) {
            if (r.fIdx >= 0) ++g.stats.zxsttccntpbjf_[r.fIdx];
            ++g.stats.zxstrccntpbj_[r.rcIdx];
            g.stats.zxstrccntpbjub_[r.rcIdx] += bet;
        }
        if (up_ == 1 || up_ == 10) drawHoleCard();
        return;
    }
    // 9. Nobody plays against a dealer's natural already shown.
    if (dealerBlackjackKnown_) [[unlikely]]
        return;
    // 10. The decision count.
    if (rc >= 191)
        r.decisionCount = 190;
    else if (rc < -50)
        r.decisionCount = -50;
    else if (g.setup.RunningCountOnly[s] != 0)
        r.decisionCount = rc;
    else if (V::general && g.setup.TcBeforeFirstDecision[s] != 0)
        r.decisionCount = trueCountAt(s, rc, decisionPosition(s));
    else
        r.decisionCount = g.play.RoundCount[s];
    // 11. Surrender, a split, then doubling, hitting and standing.
    const int32_t base = cellBase(s, up_);
    if (surrenders<V>(s, base)) [[unlikely]]
        return;
    const bool pair = h.firstCard == h.secondCard;
    if (pair && g.setup.ResplitLimit > 0 && splits<V>(s, h.firstCard, false, base + h.firstCard) &&
        !playingError<V>(s, s)) [[unlikely]] {
        r.splitCount = 1;
        if constexpr (kBuild.batchTables)
            if (h.firstCard == 1) quillam::noteAceSplit(g);
        r.cardsInHand = kSplitCardsInHand;
        g.play.FirstHandCards[s] = kSplitCardsInHand;
        playSplitHands<V>(s, base);
        r.hands = r.splitCount + 1;
    } else {
        playFirstHand<V>(s, base);
    }
    g.play.RunCount[s] = r.runningCount;
    g.play.RoundCount[s] = r.decisionCount;
}

// ---------------------------------------------------------------------------
// The dealer.

template <class V>
ZBG_ALWAYS_INLINE void MultiRound::dealerHand() {
    // 1. The dealer's total of his two cards (hole 0 while it is not dealt).
    dealerTotal_ = up_ + hole_;
    // 2. Whether the dealer plays.
    int32_t handsInPlay = 0;
    for (int32_t s = 0; s < g.setup.SeatCount; ++s)
        if (g.play.SeatBet[s] > 0) handsInPlay += 1 + seat_[s].splitCount;
    const bool tenOrAce = up_ == 1 || up_ == 10;
    const bool plays = (g.run.NoHoleLossOn != 0 && tenOrAce) || (hole_ == 0 && blackjacks_ > 0 && tenOrAce) ||
                       g.setup.DealerCompletes != 0 || bustedHands_ + blackjacks_ < handsInPlay;
    if (!plays || dealerBlackjackKnown_) {
        // The dealer's second card settles an insurance that waits for it.
        if (V::general && hole_ == 0) {
            bool pending = false;
            for (int32_t s = 0; s < g.setup.SeatCount; ++s)
                pending |= seat_[s].insurancePending;
            if (pending) drawHoleCard();
        }
        // A natural nobody peeked at, under a hole card turned though no
        // hand is left to play against it, settles the busted hands as one
        // found after play.
        if (!dealerBlackjackKnown_ && hole_ != 0 && naturalOf(up_, hole_)) [[unlikely]]
            dealerBlackjackAfterPlay();
        return;
    }
    dealerPlayed_ = true;
    // 3. The second card of a dealer who has none yet.
    if (hole_ == 0) drawHoleCard();
    dealerTotal_ = up_ + hole_;
    // 4. The dealer's natural, found after the seats played.
    if (naturalOf(up_, hole_)) [[unlikely]] {
        dealerBlackjackAfterPlay();
        return;
    }
    // 5. Drawing to the standing total.
    bool soft = up_ == 1 || hole_ == 1;
    int32_t t = up_ + hole_;
    if (g.setup.SeatCount == 1 && seat_[0].blackjack && g.setup.DealerCompletes == 0) {
        dealerTotal_ = soft && t < 12 ? t + 10 : t;
        return;
    }
    const int32_t start = g.run.NextCard;
    int32_t drawn = 0;
    bool errorStep = true;
    if (t < 12) {
        for (;;) {
            if (t >= g.setup.DealerSoftStand && (t >= g.setup.DealerStandTotal || soft)) break;
            if (outOfCards_) break;
            const int32_t v = deal();
            ++drawn;
            t += v;
            if (t > 11)
                soft = false;
            else if (v == 1)
                soft = true;
        }
        if (soft && t < 12) t += 10;
    } else {
        while (t <= g.setup.DealerHitTotal && !outOfCards_) {
            t += deal();
            ++drawn;
        }
        errorStep = drawn >= 5;
    }
    (void)start;
    // 6. Dealer errors on a long hand.
    if (V::general && errorStep && drawn > 3) {
        if (t == 21 && g.run.DealerErrorFlags[3] != 0 && g.rnd() > g.run.DealerErrorKeep[3]) {
            t = 22;
            ++g.stats.zMiscPots_[3];
        }
        if (t == 22 && g.run.DealerErrorFlags[6] != 0 && g.rnd() > g.run.DealerErrorKeep[6]) {
            t = 21;
            ++g.stats.zMiscPots_[6];
        }
    }
    dealerTotal_ = t;
}

}  // namespace multi
}  // namespace ZBG_NS
}  // namespace zbg
