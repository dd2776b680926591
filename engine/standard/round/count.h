// Count keeping of the Standard round: the tracked player's running count
// (kept + 70), its side tallies (side count, third count, aces, tens), the
// face-down cards waiting to be counted, and the lookups that turn the count
// into the true-count index of the bet, of the insurance decision, of the
// playing decisions and of the statistics.
//
// Every function is inline and allocates nothing; none divides. Rows of the
// true-count table are clamped to -50..190 (running counts -120..+120) and
// positions to the part of the table the set-up filled, so no count ever
// reads outside the tables.
//
// The state lives in the engine object (element 0 of the per-seat arrays is
// the tracked player):
//   running count        play.RunCount[0]          (+ 70)
//   initial count        run.InitialCount[0]       (without the + 70)
//   point values         run.CountValues[0][1..10]
//   any tally kept       run.SideCountOn[0]
//   side count           play.SideCount[0], values setup.SideCountValues[0][v], on run.SideCountPlayOn[0]
//   third count          play.CardCount[0], values run.CardCountValues[v][0], start [53][0],
//                        on run.PerCardValuesOn[0]
//   aces, tens seen      play.AcesSeen[0] (kept with run.AceAdjustOn[0]), play.TensSeen[0]
//                        (kept with run.TenSideCountOn[0])
//   ace adjustment       run.AceAdjust[0] x (setup.ExpectedAces[p] - aces seen)
//   pending counts       standard.Pending*
//   the round's index g  play.RoundCount[0], the betting count play.BetCount[0]
//
// The functions that take `Plain` (a compile-time flag) leave out the tests
// of the options above when it is true: the round version that sets it plays
// only runs whose count is plain (see plainCount), so the tests could only
// fail.
#pragma once

#include <cassert>
#include <cstdint>

#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

// ---------------------------------------------------------------------------
// Constants of the count's stored forms.

// The running count is kept with this added (a count of 0 is stored as 70).
inline constexpr int32_t kRunningCountZero = 70;
// True-count indexes are the true count + 40.
inline constexpr int32_t kTrueCountZero = 40;
// Rows of the true-count table: stored running counts -50..190.
inline constexpr int32_t kCountRowLow = kTcRunningLow;
inline constexpr int32_t kCountRowHigh = kTcRunningHigh;
// Rows of the insurance table (the count in tenths, 0..640).
inline constexpr int32_t kInsuranceRowHigh = kInsCountIndexes - 1;
// The running count in the deal sum of the insurance recount must stay
// within these stored values (running counts -70..+70).
inline constexpr int32_t kInsuranceSumLow = 0;
inline constexpr int32_t kInsuranceSumHigh = 140;
// A side-count adjusted row is used only strictly inside these bounds.
inline constexpr int32_t kSideRowLow = 20;
inline constexpr int32_t kSideRowHigh = 120;
// Cards past the end of the shoe the true-count table covers (its wrap).
inline constexpr int32_t kTableWrap = 52;
// Shoe positions of the per-position tables.
inline constexpr int32_t kLastTablePosition = kStandardPositions - 1;
// Last position of the shoe arrays (the shoe and its copied front).
inline constexpr int32_t kShoeArrayLast = 470;
// The running-count statistics index covers stored counts 0..140.
inline constexpr int32_t kRunningIndexHigh = 140;
// The true-count statistics index covers 0..80.
inline constexpr int32_t kTrueIndexHigh = 80;
inline constexpr int32_t kTrueIndexes = kTrueIndexHigh + 1;

// The simple-count options of the set-up (SimpleCountOptions) and the
// numbers that go with them (SimpleCountValues).
enum EasyCountOption : int {
    kEasyResetAfterBet = 0,
    kEasyStopAtCard = 1,
    kEasySubtractPlayers = 2,
    kEasySubtractSplits = 3,
    kEasySubtractValue = 4,
    kEasyAddFirst = 5,
    kEasyAddSecond = 6,
};
enum EasyCountValue : int {
    kEasyStopCard = 0,
    kEasySubtractAmount = 1,
    kEasyFirstCard = 2,
    kEasyFirstAmount = 3,
    kEasySecondCard = 4,
    kEasySecondAmount = 5,
};
// SimpleCountWhen: the per-round subtractions at the end of the round
// instead of after the bet.
inline constexpr int16_t kEasyAtEndOfRound = 1;

inline int32_t clampCount(int32_t v, int32_t lo, int32_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// ---------------------------------------------------------------------------
// Lookups.

// The true-count index at stored running count `row` and shoe position
// `position` (the position of the next card; the table is kept by cards
// dealt, position - 1).
inline int32_t trueCountAt(const ZbG& g, int32_t row, int32_t position) {
    const int32_t r = clampCount(row, kCountRowLow, kCountRowHigh) - kCountRowLow;
    const int32_t last = g.setup.ShoeSize + kTableWrap;
    const int32_t c = clampCount(position, 1, last > 1 ? last : 1) - 1;
    return g.setup.TrueCountTable[0][r][c];
}

// The same at the position of a round's first card, which the shuffle test
// keeps within the shoe and one card past it, inside the table's columns.
inline int32_t trueCountAtRoundStart(const ZbG& g, int32_t row, int32_t position) {
    assert(position >= 1 && position <= g.setup.ShoeSize + 1);
    const int32_t r = clampCount(row, kCountRowLow, kCountRowHigh) - kCountRowLow;
    return g.setup.TrueCountTable[0][static_cast<uint32_t>(r)][static_cast<uint32_t>(position - 1)];
}

// The insurance count at `tenths` (the count in tenths, 0..640) and shoe
// position `position` (kept within the shoe).
inline int32_t insuranceCountAt(const ZbG& g, int32_t tenths, int32_t position) {
    const int32_t q = clampCount(tenths, 0, kInsuranceRowHigh);
    const int32_t n = g.setup.ShoeSize;
    const int32_t c = clampCount(position, 1, n > 1 ? n : 1) - 1;
    return g.setup.InsuranceTcTable[0][q][c];
}

// The player decides on the count at the start of the round (the cards in
// the discard tray) rather than on the cards seen so far.
inline bool decidesOnRoundStart(const ZbG& g) {
    return g.setup.SeenBasisTray[0] != 0;
}

// The position whose true count a playing decision reads: the round's start,
// or the next card less the cards of the round the player has not seen
// (`unseen`, the round's own copy of play.UnseenCards[0]).
inline int32_t decisionColumn(const ZbG& g, int32_t unseen) {
    return decidesOnRoundStart(g) ? g.standard.RoundStartPos : g.run.NextCard - unseen;
}

// The position whose true count the insurance decision reads: the round's
// start, or the position after the seats' first two cards less the unseen
// cards.
inline int32_t insuranceColumn(const ZbG& g, int32_t unseen) {
    if (decidesOnRoundStart(g)) return g.standard.RoundStartPos;
    return g.standard.RoundStartPos + 2 * g.standard.Players - unseen;
}

// The side count above what the cards dealt up to `position` let expect.
inline int32_t sideCountExcess(const ZbG& g, int32_t position) {
    const int32_t p = clampCount(position, 0, kLastTablePosition);
    return g.play.SideCount[0] - g.run.QuarterDecksDealt[0][p];
}

// The plain count: the tracked player keeps the running count alone (no side
// count, third count, ace adjustment, ace or ten tally), bets and plays by
// the true-count table (not by the running count) looked up at the bet only
// (no true count again before insurance, the first decision or the close
// decisions) and its statistics read the round's index.
inline bool plainCount(const ZbG& g) {
    return g.run.SideCountOn[0] == 0 && g.run.SideCountPlayOn[0] == 0 && g.run.PerCardValuesOn[0] == 0 &&
           g.run.AceAdjust[0] == 0 && g.run.AceAdjustOn[0] == 0 && g.run.TenSideCountOn[0] == 0 &&
           g.setup.BetsByRunningCount[0] == 0 && g.setup.RunningCountOnly[0] == 0 &&
           g.standard.StatsPlainTC == 0 && g.setup.TcBeforeInsurance[0] == 0 &&
           g.setup.TcBeforeFirstDecision[0] == 0 && g.setup.TcBeforeCloseDecision[0] == 0;
}

// ---------------------------------------------------------------------------
// Seeing cards.

// The running-count points of card value v (1..10, or 0 for a place a
// hand-stacked shoe left empty). Indexed unsigned: a value is never
// negative, and the index needs no sign.
inline int32_t pointsOf(const ZbG& g, int32_t v) {
    assert(v >= 0 && v < kCardValueSlots);
    return g.run.CountValues[0][static_cast<uint32_t>(v)];
}

// A card seen now: its points, and the tallies when any is kept. The ace and
// ten tallies follow every seen card.
template <bool Plain = false>
inline void see(ZbG& g, int32_t v) {
    g.play.RunCount[0] += pointsOf(g, v);
    if (!Plain && g.run.SideCountOn[0] != 0) {
        if (g.run.SideCountPlayOn[0] != 0) g.play.SideCount[0] += g.setup.SideCountValues[0][v];
        if (g.run.PerCardValuesOn[0] != 0) g.play.CardCount[0] += g.run.CardCountValues[v][0];
        g.play.AcesSeen[0] += v == 1;
        g.play.TensSeen[0] += v == 10;
    }
}

// see(v) when `take`, else nothing: for a card that may or may not be
// dealt, which comes at random (masks instead of a branch on it).
template <bool Plain = false>
inline void seeIf(ZbG& g, int32_t v, bool take) {
    const int32_t mask = -static_cast<int32_t>(take);
    g.play.RunCount[0] += pointsOf(g, v) & mask;
    if (!Plain && g.run.SideCountOn[0] != 0) {
        if (g.run.SideCountPlayOn[0] != 0) g.play.SideCount[0] += g.setup.SideCountValues[0][v] & mask;
        if (g.run.PerCardValuesOn[0] != 0) g.play.CardCount[0] += g.run.CardCountValues[v][0] & mask;
        g.play.AcesSeen[0] += (v == 1) & take;
        g.play.TensSeen[0] += (v == 10) & take;
    }
}

// The same for the cards of the one-player deal and of the other seats: the
// ace and ten tallies only when the player keeps them.
template <bool Plain = false>
inline void seeStrict(ZbG& g, int32_t v) {
    g.play.RunCount[0] += pointsOf(g, v);
    if (!Plain && g.run.SideCountOn[0] != 0) {
        if (g.run.SideCountPlayOn[0] != 0) g.play.SideCount[0] += g.setup.SideCountValues[0][v];
        if (g.run.PerCardValuesOn[0] != 0) g.play.CardCount[0] += g.run.CardCountValues[v][0];
        if (g.run.AceAdjustOn[0] != 0) g.play.AcesSeen[0] += v == 1;
        if (g.run.TenSideCountOn[0] != 0) g.play.TensSeen[0] += v == 10;
    }
}

// Adds (sign +1) or takes back (-1) a face-down card's amounts in the pending
// counts, with the tallies of seeStrict.
template <bool Plain = false>
inline void addPending(ZbG& g, int32_t v, int32_t sign) {
    auto& st = g.standard;
    st.PendingCount += sign * g.run.CountValues[0][v];
    if (!Plain && g.run.SideCountOn[0] != 0) {
        if (g.run.SideCountPlayOn[0] != 0) st.PendingSide += sign * g.setup.SideCountValues[0][v];
        if (g.run.PerCardValuesOn[0] != 0) st.PendingThird += sign * g.run.CardCountValues[v][0];
        if (g.run.AceAdjustOn[0] != 0) st.PendingAces += sign * (v == 1);
        if (g.run.TenSideCountOn[0] != 0) st.PendingTens += sign * (v == 10);
    }
}

// Another seat's card dealt face down: into the pending counts.
template <bool Plain = false>
inline void seePending(ZbG& g, int32_t v) {
    addPending<Plain>(g, v, 1);
}

// A face-down card turned over when its seat busts: its amounts move from the
// pending counts into the counts.
template <bool Plain = false>
inline void revealPending(ZbG& g, int32_t v) {
    addPending<Plain>(g, v, -1);
    seeStrict<Plain>(g, v);
}

// A face-down card turned over when its seat doubles: only its running-count
// points move; its tallies wait for the hole card.
inline void revealPendingPoints(ZbG& g, int32_t v) {
    const int32_t points = g.run.CountValues[0][v];
    g.standard.PendingCount -= points;
    g.play.RunCount[0] += points;
}

// The dealer's hole card at the end of the round, with every face-down card
// still pending; `inferenceWhole` (whole points) is the counting-by-inference
// correction the round added for the tracked seat's decisions, taken out
// again. The pending counts are used up.
// (With the plain count the pending tallies stay at 0.)
template <bool Plain = false>
inline void seeHoleCard(ZbG& g, int32_t hole, int32_t inferenceWhole) {
    auto& st = g.standard;
    g.play.RunCount[0] += st.PendingCount - inferenceWhole;
    st.PendingCount = 0;
    if constexpr (!Plain) {
        g.play.SideCount[0] += st.PendingSide;
        g.play.CardCount[0] += st.PendingThird;
        g.play.AcesSeen[0] += st.PendingAces;
        g.play.TensSeen[0] += st.PendingTens;
        st.PendingSide = st.PendingThird = st.PendingAces = st.PendingTens = 0;
    }
    see<Plain>(g, hole);
}

// The counting cut-off of the simple counts zeroed the point values in this
// shoe: they come back (a new shoe is counted from its first card).
inline void restoreCardValues(ZbG& g) {
    auto& st = g.standard;
    if (st.CountingStopped == 0) return;
    for (int v = 1; v < kStandardCardSlots; ++v)
        g.run.CountValues[0][v] = st.SavedCardValues[v];
    st.CountingStopped = 0;
}

// A fresh shoe: the counts start again; burned cards the player sees are
// counted. The simple counts' additions are due again.
inline void resetAtShuffle(ZbG& g) {
    auto& st = g.standard;
    st.EasyAddDone[0] = st.EasyAddDone[1] = 0;
    restoreCardValues(g);
    g.play.RunCount[0] = g.run.InitialCount[0] + kRunningCountZero;
    g.play.SideCount[0] = 0;
    g.play.CardCount[0] = g.run.CardCountValues[53][0];
    g.play.AcesSeen[0] = 0;
    g.play.TensSeen[0] = 0;
    if (g.setup.BurnSeen != 0) {
        const int32_t burn = clampCount(g.setup.BurnCards, 0, g.setup.ShoeSize);
        for (int32_t p = 1; p <= burn; ++p)
            see(g, g.setup.ShoeValues[p]);
    }
}

// ---------------------------------------------------------------------------
// The count of the bet.

// The stored running count with the ace adjustment (the aces the position
// lets expect less the aces seen, times the factor), or with the third count.
template <bool Plain = false>
inline int32_t adjustedRow(const ZbG& g, int32_t position) {
    int32_t row = g.play.RunCount[0];
    if constexpr (Plain) return clampCount(row, kCountRowLow, kCountRowHigh);
    if (g.run.AceAdjust[0] != 0) {
        const int32_t p = clampCount(position, 0, kLastTablePosition);
        row += g.run.AceAdjust[0] * (g.setup.ExpectedAces[p] - g.play.AcesSeen[0]);
    } else if (g.run.PerCardValuesOn[0] != 0) {
        row += g.play.CardCount[0];
    }
    return clampCount(row, kCountRowLow, kCountRowHigh);
}

// The betting count before the deal, at the next card's position: sets the betting count play.BetCount[0]
// (the running count, or the betting index when betting by the running count) and the round's index g,
// play.RoundCount[0] (the true-count index, or the betting index); returns g.
// Betting by the running count without a third count keeps the running count
// within its rows.
template <bool Plain = false>
inline int32_t bettingIndex(ZbG& g) {
    int32_t& rc = g.play.RunCount[0];
    if (!Plain && g.setup.BetsByRunningCount[0] != 0) {
        int32_t index;
        if (g.run.PerCardValuesOn[0] != 0) {
            index = clampCount(rc + g.play.CardCount[0], kCountRowLow, kCountRowHigh);
        } else {
            rc = clampCount(rc, kCountRowLow, kCountRowHigh);
            index = rc;
        }
        g.play.BetCount[0] = index;
        g.play.RoundCount[0] = index;
        return index;
    }
    g.play.BetCount[0] = rc;
    const int32_t p = g.run.NextCard;
    g.play.RoundCount[0] = trueCountAtRoundStart(g, adjustedRow<Plain>(g, p), p);
    return g.play.RoundCount[0];
}

// After the bet: a player who bets by the running count but plays by the
// true count looks the true-count index up (with the ace adjustment, without
// the third count) for playing and the statistics.
template <bool Plain = false>
inline void afterBet(ZbG& g) {
    if (Plain || g.setup.BetsByRunningCount[0] == 0 || g.setup.RunningCountOnly[0] != 0) return;
    const int32_t p = g.run.NextCard;
    int32_t row = g.play.RunCount[0];
    if (g.run.AceAdjust[0] != 0) {
        const int32_t q = clampCount(p, 0, kLastTablePosition);
        row += g.run.AceAdjust[0] * (g.setup.ExpectedAces[q] - g.play.AcesSeen[0]);
    }
    g.play.RoundCount[0] = trueCountAtRoundStart(g, row, p);
}

// The statistics indexes of the round before any filter: ti the true-count
// index 0..80 (the plain table lookup when the statistics ignore the ace
// adjustment, the running count less 30 for a running-count player), ri the
// stored running count (with the third count) within 0..140.
template <bool Plain = false>
inline void statisticsIndexes(const ZbG& g, int32_t& ti, int32_t& ri) {
    const int32_t rc = g.play.RunCount[0];
    if (!Plain && g.setup.RunningCountOnly[0] != 0) {
        ti = clampCount(rc - (kRunningCountZero - kTrueCountZero), 0, kTrueIndexHigh);
    } else if (!Plain && g.standard.StatsPlainTC != 0) {
        ti = trueCountAt(g, rc, g.run.NextCard);
    } else {
        ti = clampCount(g.play.RoundCount[0], 0, kTrueIndexHigh);
    }
    const int32_t third = !Plain && g.run.PerCardValuesOn[0] != 0 ? g.play.CardCount[0] : 0;
    ri = clampCount(rc + third, 0, kRunningIndexHigh);
}

// ---------------------------------------------------------------------------
// Insurance.

// The running-count points of the deal's first two cards of seat `seat`
// (1-based) that the insurance sum takes in: every card, or with the tweak
// that leaves the aces out only the non-aces.
inline int32_t seatDealPoints(const ZbG& g, int32_t seat, bool leaveAcesOut) {
    const int32_t p = g.standard.RoundStartPos;
    const int32_t players = g.standard.Players;
    int32_t sum = 0;
    for (const int32_t at : {p + seat - 1, p + players + seat}) {
        const int32_t v = g.setup.ShoeValues[clampCount(at, 1, kShoeArrayLast)];
        if (!(leaveAcesOut && v == 1)) sum += g.run.CountValues[0][v];
    }
    return sum;
}

// Whether the deal's cards of seat `seat` enter the insurance sum: the
// tracked seat always; alone at the table or in a face-down game the
// neighbours the player may see (the seat before, the seat after) where they
// exist; in a face-up game with several players every seat.
inline bool insuranceSees(const ZbG& g, int32_t seat, bool withNeighbours) {
    const int32_t tracked = g.standard.TrackedSeat;
    if (seat == tracked) return true;
    if (g.standard.Players > 1 && g.setup.CardsFaceDown == 0) return true;
    if (!withNeighbours) return false;
    if (seat == tracked - 1) return g.setup.PeekRight[0] != 0;
    if (seat == tracked + 1) return g.setup.PeekLeft[0] != 0;
    return false;
}

// s of the insurance recount: the points of the up card's ace and of the
// deal's cards the player sees (see insuranceSees); with the insurance tweak
// the non-aces among the tracked player's cards alone (one player or face
// down) or among every seat's cards (face up), the ace left out too.
inline int32_t insuranceDealSum(const ZbG& g) {
    const bool tweak = g.run.InsuranceTweakOn[0] != 0;
    int32_t s = tweak ? 0 : g.run.CountValues[0][1];
    for (int32_t seat = 1; seat <= g.standard.Players; ++seat)
        if (insuranceSees(g, seat, !tweak)) s += seatDealPoints(g, seat, tweak);
    return s;
}

// v of ten-count insurance with the recount: the ten-valued cards among the
// same cards as insuranceDealSum takes in (without the tweak).
inline int32_t insuranceDealTens(const ZbG& g) {
    const int32_t p = g.standard.RoundStartPos;
    const int32_t players = g.standard.Players;
    int32_t tens = 0;
    for (int32_t seat = 1; seat <= players; ++seat) {
        if (!insuranceSees(g, seat, true)) continue;
        tens += g.setup.ShoeValues[clampCount(p + seat - 1, 1, kShoeArrayLast)] == 10;
        tens += g.setup.ShoeValues[clampCount(p + players + seat, 1, kShoeArrayLast)] == 10;
    }
    return tens;
}

// The insurance count, compared with the insurance cells: the index g, or
// with insurance by tenths the insurance table's entry. `dealSum` is s of
// insuranceDealSum, `unseen` the round's unseen cards. Updates g
// (play.RoundCount[0]), from which the playing count then starts.
template <bool Plain = false>
inline int32_t insuranceCount(ZbG& g, int32_t dealSum, int32_t unseen) {
    const int32_t rc = g.play.RunCount[0];
    int32_t& index = g.play.RoundCount[0];
    int32_t s = 0;
    const int32_t column = insuranceColumn(g, unseen);
    if (rc > kCountRowHigh) {
        index = kCountRowHigh;
    } else if (rc < kCountRowLow) {
        index = kCountRowLow;
    } else if (!Plain && g.setup.TcBeforeInsurance[0] != 0) {
        s = dealSum;
        if (g.setup.RunningCountOnly[0] != 0) {
            index = rc + s;
        } else {
            if (rc + s < kInsuranceSumLow || rc + s > kInsuranceSumHigh) s = 0;
            index = trueCountAt(g, rc + s, column);
        }
    }
    if (g.run.InsuranceTenths[0] == 0) return index;
    if (g.run.SideCountPlayOn[0] != 0) s += sideCountExcess(g, g.run.NextCard - unseen);
    return insuranceCountAt(g, (rc + s - kRunningCountZero) * 10, column);
}

// ---------------------------------------------------------------------------
// The playing count K of the tracked hand.

// The count a lookup gives at the present position (the hand's start or a
// later card), or the clamp of a count outside the table.
inline bool countBeyondTable(const ZbG& g, int32_t& K) {
    const int32_t rc = g.play.RunCount[0];
    if (rc > kCountRowHigh) {
        K = kCountRowHigh;
        return true;
    }
    if (rc < kCountRowLow) {
        K = kCountRowLow;
        return true;
    }
    return false;
}

// K at the start of the tracked hand: the running count for a running-count
// player; with the recount at the hand's start the table's index at the
// decision column (which becomes the round's index too); else the round's
// index g.
template <bool Plain = false>
inline int32_t playingCountAtHandStart(ZbG& g, int32_t unseen) {
    int32_t K = 0;
    if (countBeyondTable(g, K)) return K;
    if (!Plain && g.setup.RunningCountOnly[0] != 0) return g.play.RunCount[0];
    if (!Plain && g.setup.TcBeforeFirstDecision[0] != 0) {
        g.play.RoundCount[0] = trueCountAt(g, g.play.RunCount[0], decisionColumn(g, unseen));
        return g.play.RoundCount[0];
    }
    return g.play.RoundCount[0];
}

// K adjusted for the side count with the decision cell's weight: the row
// (side count above expectation) x weight + running count, read at the cards
// seen, when it lies strictly inside 20..120; else K as it was.
inline int32_t sideAdjustedCount(const ZbG& g, int32_t K, int32_t weight, int32_t unseen) {
    const int32_t position = g.run.NextCard - unseen;
    const int32_t row = sideCountExcess(g, position) * weight + g.play.RunCount[0];
    if (row <= kSideRowLow || row >= kSideRowHigh) return K;
    return trueCountAt(g, row, position);
}

// K looked up again during the hand (after a split hand's second card, after
// a hit): as at the hand's start, or with the side count the side-adjusted
// row with weight `sideWeight` (K kept when that row is out of range).
template <bool Plain = false>
inline int32_t playingCountAfterCard(const ZbG& g, int32_t K, int32_t sideWeight, int32_t unseen) {
    int32_t clamped = 0;
    if (countBeyondTable(g, clamped)) return clamped;
    if (!Plain && g.setup.RunningCountOnly[0] != 0) return g.play.RunCount[0];
    if (!Plain && g.run.SideCountPlayOn[0] != 0) return sideAdjustedCount(g, K, sideWeight, unseen);
    return trueCountAt(g, g.play.RunCount[0], decisionColumn(g, unseen));
}

// ---------------------------------------------------------------------------
// Simple counts ("EasyCount").

inline bool easyOption(const ZbG& g, int option) {
    return g.setup.SimSetup.SimpleCountOptions[static_cast<std::size_t>(option)] != 0;
}
inline int32_t easyValue(const ZbG& g, int which) {
    return g.setup.SimSetup.SimpleCountValues[static_cast<std::size_t>(which)];
}

// Before a round: each addition once per shoe when the next card reaches its
// card; the counting cut-off zeroes every point value from its card on, and a
// shoe below that card counts with the values again.
inline void easyCountBeforeRound(ZbG& g) {
    auto& st = g.standard;
    const int32_t p = g.run.NextCard;
    if (easyOption(g, kEasyAddFirst) && st.EasyAddDone[0] == 0 && p >= easyValue(g, kEasyFirstCard)) {
        g.play.RunCount[0] += easyValue(g, kEasyFirstAmount);
        st.EasyAddDone[0] = -1;
    }
    if (easyOption(g, kEasyAddSecond) && st.EasyAddDone[1] == 0 && p >= easyValue(g, kEasySecondCard)) {
        g.play.RunCount[0] += easyValue(g, kEasySecondAmount);
        st.EasyAddDone[1] = -1;
    }
    if (!easyOption(g, kEasyStopAtCard)) return;
    if (p >= easyValue(g, kEasyStopCard)) {
        if (st.CountingStopped == 0) {
            for (int v = 1; v < kStandardCardSlots; ++v)
                g.run.CountValues[0][v] = 0;
            st.CountingStopped = -1;
        }
    } else {
        restoreCardValues(g);
    }
}

// The per-round subtractions: the players at the table, the splits of the
// last hand played, a fixed amount.
inline void easyCountSubtract(ZbG& g, int32_t lastSplits) {
    if (easyOption(g, kEasySubtractPlayers)) g.play.RunCount[0] -= g.standard.Players;
    if (easyOption(g, kEasySubtractSplits)) g.play.RunCount[0] -= lastSplits;
    if (easyOption(g, kEasySubtractValue)) g.play.RunCount[0] -= easyValue(g, kEasySubtractAmount);
}

// The subtractions are due after the bet (else at the end of the round).
inline bool easySubtractAfterBet(const ZbG& g) {
    return g.setup.SimSetup.SimpleCountWhen != kEasyAtEndOfRound;
}

// "Reset count after bet": the counts start again from their start values,
// and so does the round's index g: the stored initial count for a
// running-count player, its true-count index at the next card for a
// true-count player (a true-count index of the running-count form would be
// a true count of +30).
inline void resetCountAfterBet(ZbG& g) {
    if (!easyOption(g, kEasyResetAfterBet)) return;
    const int32_t start = g.run.InitialCount[0] + kRunningCountZero;
    g.play.RunCount[0] = start;
    g.play.SideCount[0] = 0;
    g.play.AcesSeen[0] = 0;
    g.play.TensSeen[0] = 0;
    g.play.CardCount[0] = g.run.CardCountValues[53][0];
    g.play.RoundCount[0] = g.setup.RunningCountOnly[0] != 0 ? start : trueCountAt(g, start, g.run.NextCard);
}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
