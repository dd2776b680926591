// The round loop: the shoe, the order of a round, counting and betting.
// Playing the hands is in round_play.cpp, settlement in round_settle.cpp.
// The steps of a round used only here are defined inline, so that the
// compiler may fold them into the round.
#include "engine/play/round_loop.h"

#include <algorithm>
#include <cstring>

#include "engine/class/rounding.h"
#include "engine/features/real_shuffle.h"
#include "engine/play/sessions.h"

namespace zbg {
inline namespace ZBG_NS {
namespace round {

namespace {

// Aces and tens of a card by value, summed as one number: aces in the low
// half, tens in the high.
constexpr int32_t kAceTen[kCardValueSlots] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1 << 16};

}  // namespace

int32_t trackingStatisticsMode(const ZbG& g) {
    const auto& sim = g.SimSetup;
    return sim.SimulatorType == 4 && sim.StMode >= 1 && sim.StMode <= 4 ? sim.StMode : 0;
}

RoundPath chooseRoundPath(const ZbG& g) {
    const auto& sim = g.SimSetup;
    bool lean = sim.DebugOn == 0 && g.LogRounds <= 0 && g.BigPlayerOn == 0 &&
                sim.CutKind != 4 && g.TrackStart == 9999 && g.TrackEnd == 9999 && g.ZoneFixedBet == 0 &&
                g.SlugInPlay == 0 && g.SideBetSideCount == 0 &&
                sim.SessionDataOn == 0 && g.FixedBonusCount <= 0 && g.CustomRulesOn == 0 && g.RebatePerHand == 0 &&
                g.CardsFaceDown == 0 && g.CdSplitPresent == 0 && g.CdSurrenderPresent == 0 &&
                g.CdDoublePresent == 0 && g.CdStandOn == 0;
    lean = lean && trackingStatisticsMode(g) == 0;
    for (const int32_t flag : g.DealerErrorFlags) lean = lean && flag == 0;
    for (int32_t s = 0; s < g.SeatCount && s < kMaxSeats; ++s)
        lean = lean && g.WongStart[s] == 0 && g.WongState[s] == 0 && g.SecondBox[s] == 0 &&
               g.SideCountPlayOn[s] == 0 && g.PerCardValuesOn[s] == 0 && g.CountByRound[s] == 0 &&
               g.ProgressionOn[s] == 0 && g.BetErrorEvery[s] <= 0 && g.PlayErrorEvery[s] <= 0 &&
               g.BetByBankroll[s] == 0 && g.BetAlternating[s] == 0 && g.BankrollSwitching[s] == 0 &&
               g.LastRoundOn[s] == 0;
    if (!lean) return RoundPath::General;
    return g.Mass != 0 ? RoundPath::LeanMass : RoundPath::Lean;
}

RoundLoop::RoundLoop(ZbG& engine)
    : g(engine),
      path_(chooseRoundPath(engine)),
      trackingMode_(trackingStatisticsMode(engine)),
      tcLastColumn_(std::max<int32_t>(engine.ShoeSize - 1, 0)) {
    for (int32_t s = 0; s < kMaxSeats; ++s) {
        for (int32_t v = 0; v < kCardValueSlots; ++v) {
            if (g.CountValues[s][v] != 0 || g.ColourValues[s][v] != 0) counts_[s] = true;
            if (g.ColourValues[s][v] != 0) colours_[s] = true;
        }
        anyCounts_ = anyCounts_ || counts_[s];
        if (s < g.SeatCount && (g.AceAdjustOn[s] != 0 || g.TenSideCountOn[s] != 0)) needAceTen_ = true;
        countLeader_[s] = s;
        for (int32_t t = 0; t < s; ++t)
            if (std::equal(std::begin(g.CountValues[s]), std::end(g.CountValues[s]), std::begin(g.CountValues[t])) &&
                std::equal(std::begin(g.ColourValues[s]), std::end(g.ColourValues[s]), std::begin(g.ColourValues[t]))) {
                countLeader_[s] = t;
                break;
            }
    }
    // The hand type of two cards: a pair (soft), a hand with an ace (soft),
    // else the hard total.
    for (int32_t a = 0; a < kCardValueSlots; ++a)
        for (int32_t b = 0; b < kCardValueSlots; ++b) {
            HandType& type = handTypes_[a][b];
            type.soft = true;
            if (a == b) type.row = 9 + a;
            else if (a == 1 || b == 1) type.row = (a == 1 ? b : a) - 1;
            else {
                type.row = a + b - 2;
                type.soft = false;
            }
        }
    buildOutcomes();
    for (int32_t up = 0; up < kCardValueSlots; ++up)
        for (int32_t hole = 0; hole < kCardValueSlots; ++hole) {
            naturals_[up][hole] = natural(up, hole);
            const bool peeks = (up == 1 && g.PeekOnAce != 0) || (up == 10 && g.PeekOnTen != 0);
            peekedNatural_[up][hole] = naturals_[up][hole] && peeks;
        }
    solo_ = g.SeatCount == 1;
    keepDealer_ = path_ == RoundPath::General || g.SimSetup.SimulatorType == 4;
    keepSeen_ = g.SeatCount > 1 && anyCounts_;
    runningSums_ = path_ != RoundPath::General;
    // The lean versions clear only what the last round used: everything
    // starts cleared.
    for (int32_t s = 0; s < kMaxSeats; ++s) {
        g.RebateAmount[s] = g.RoundBonusResult[s] = g.SideBetStake[s] = g.SideBetIbaStake[s] = 0;
        for (int32_t h = 0; h < kHands; ++h) g.HandCardCounts[h][s] = g.HandTotals[s][h] = g.HandDoubled[s][h] = 0;
    }
    for (int32_t h = 0; h < kHands; ++h) g.HandCardCounts[h][kDealerRow] = 0;
}

void RoundLoop::sumShoeTo(int32_t last) {
    const int32_t from = summedTo_ + 1;
    if (needAceTen_) {
        int32_t sum = aceTenTo_[from - 1];
        for (int32_t p = from; p <= last; ++p) aceTenTo_[p] = sum += kAceTen[g.ShoeValues[p]];
    }
    for (int32_t s = 0; s < g.SeatCount; ++s) {
        if (!counts_[s] || countLeader_[s] != s) continue;
        const int16_t* countValues = g.CountValues[s];
        int32_t* to = pointsTo_[s];
        int32_t sum = to[from - 1];
        if (colours_[s]) {
            const int16_t* colourValues = g.ColourValues[s];
            for (int32_t p = from; p <= last; ++p) {
                const int32_t v = g.ShoeValues[p];
                to[p] = sum += countValues[v] + (colourValues[v] & -static_cast<int32_t>(g.ShoeCards[p] > 26));
            }
        } else {
            for (int32_t p = from; p <= last; ++p) to[p] = sum += countValues[g.ShoeValues[p]];
        }
    }
    summedTo_ = last;
}

// ---------------------------------------------------------------------------
// Cards.

int32_t RoundLoop::wrapPosition(int32_t p) const {
    if (p < 1) return 1;
    const int32_t n = std::max<int32_t>(g.ShoeSize, 1);
    while (p > kShoeEnd) p -= n;
    return p;
}

// ---------------------------------------------------------------------------
// Shuffle.

void RoundLoop::shuffle() {
    // 1. Back-counting events of the shoe; back-counters start afresh. A
    //    seat that left the table is logged at the shuffle it caused.
    if (leaver_ >= 0) {
        logEvent(leaver_, 42);
        leaver_ = -1;
    }
    if (g.ShoeEntered != 0) ++g.zMiscPots_[11];
    if (g.ShoeExited != 0) ++g.zMiscPots_[12];
    g.ShoeEntered = g.ShoeExited = 0;
    for (int32_t s = 0; s < g.SeatCount; ++s)
        if (g.WongStart[s] != 0) g.WongState[s] = g.WongStart[s];
    // 2.
    ++g.xnumshuffle;
    // Every shuffle but the first of a chunk is logged.
    if (g.xnumshuffle > 1) logEvent(0, 43);
    if (g.BigPlayerOn != 0) g.BpCountDown = -1000;
    g.ShoeRound = -1;
    g.ForceShuffle = 0;
    g.FirstAfterShuffle = -1;
    g.SlugInPlay = 0;
    // 3. A real shuffle, or fresh decks: those come back from DoZbSHuf
    //    already mixed by the uniform pass over the RANMAR stream
    //    (mixShoeAtRandom), so they are only counted here.
    if (g.DoZbSHuf() == 0) ++g.zMiscPots_[7];
    const int32_t n = std::max<int32_t>(g.ShoeSize, 1);
    const int32_t burn = clampInt(g.BurnCards, 0, n - 1);
    // 4. The burned cards are the first in the discard tray.
    for (int32_t i = 1; i <= burn && g.DiscardTrayCount < kDiscardTraySize; ++i)
        g.DiscardTray[++g.DiscardTrayCount] = g.ShoeCards[i];
    // 5. The front of the shoe behind its end, as far as the arrays go.
    g.SpareCards = 5 * g.SeatCount + g.CutBase - g.ShoeSize + 10;
    for (int32_t p = n + 1; p <= kShoeEnd;) {
        const int32_t len = std::min(n, kShoeEnd - p + 1);
        std::memcpy(&g.ShoeValues[p], &g.ShoeValues[1], sizeof(g.ShoeValues[0]) * static_cast<std::size_t>(len));
        std::memcpy(&g.ShoeCards[p], &g.ShoeCards[1], sizeof(g.ShoeCards[0]) * static_cast<std::size_t>(len));
        p += len;
    }
    // A fresh shoe: its running sums start again.
    summedTo_ = 0;
    // 6.
    g.NextCard = burn + 1;
    g.CutCard = g.CutBase;
    g.CountedFrom = g.NextCard;
    // 7. Counts start afresh; seen burned cards are counted.
    for (int32_t s = 0; s < g.SeatCount; ++s) {
        int32_t rc = g.InitialCount[s] + 70;
        int32_t side = 0, aces = 0, tens = 0;
        if (g.BurnSeen != 0)
            for (int32_t p = 1; p <= burn; ++p) {
                const int32_t v = g.ShoeValues[p];
                rc += cardPoints(s, v, g.ShoeCards[p]);
                if (g.SideCountPlayOn[s] != 0) side += g.SideCountValues[s][v];
                aces += v == 1;
                tens += v == 10;
            }
        g.RunCount[s] = g.RoundStartCount[s] = rc;
        g.SideCount[s] = g.RoundStartSide[s] = side;
        g.AcesSeen[s] = g.RoundStartAces[s] = aces;
        g.TensSeen[s] = g.RoundStartTens[s] = tens;
        g.CardCount[s] = g.RoundStartCardCount[s] = g.CardCountValues[53][s];
    }
}

// ---------------------------------------------------------------------------
// Round start.

void RoundLoop::debugCards() {
    const auto& sim = g.SimSetup;
    const int32_t count = clampInt(sim.DebugCardCount, 0, static_cast<int32_t>(sim.DebugCardValues.size()));
    for (int32_t k = 0; k < count; ++k) {
        const int32_t p = g.NextCard + k;
        if (p > kShoeEnd) break;
        int32_t code = sim.DebugCardValues[static_cast<std::size_t>(k)];
        if (code < 1) code = 1;
        if (code > 52) code = 52;
        int32_t v = code;
        while (v > 13) v -= 13;
        g.ShoeCards[p] = static_cast<int16_t>(code);
        g.ShoeValues[p] = static_cast<int16_t>(std::min(v, 10));
    }
    if (g.SeatCount > 0) g.RunCount[0] = g.RoundStartCount[0] = sim.DebugStartCount + 70;
}

// The round-start clearing of the lean versions. Only the seat's hands of
// the last round were written (the hands behind them are still clear), the
// dealer plays only the first row, and the rebate, bonus and side-bet fields
// stay 0 without those features. The hands' totals and doubling and the
// first hand's card count are kept for the bonuses and the hand log only,
// which the lean versions leave out.
template <int Seats>
__attribute__((always_inline)) inline void RoundLoop::clearRoundLean() {
    for (int32_t s = 0; s < seatCount<Seats>(); ++s) {
        const int32_t used = clampInt(seat_[s].hands, 1, kHands);
        for (int32_t h = 0; h < used; ++h) g.HandCardCounts[h][s] = 0;
        seat_[s].clearRound();
        firstShown_[s] = false;
        g.RoundResult[s] = 0;
    }
    if (keepDealer_) g.HandCardCounts[0][kDealerRow] = 0;
}

// The round-start counts of the lean versions: without side counts or
// per-card values only the running count moves on (and the aces and tens,
// while a seat needs them), summed from the running sums over the shoe.
template <int Seats>
__attribute__((always_inline)) inline void RoundLoop::countRoundStartLean() {
    // No seat counts and none needs the aces and tens: the counts stand
    // still (every card adds 0).
    if (!anyCounts_ && !needAceTen_) return;
    if (g.FirstAfterShuffle != 0) {
        for (int32_t s = 0; s < seatCount<Seats>(); ++s) {
            g.RoundStartCount[s] = g.RunCount[s];
            g.RoundStartAces[s] = g.AcesSeen[s];
            g.RoundStartTens[s] = g.TensSeen[s];
        }
        return;
    }
    int32_t last = g.NextCard - 1;
    if (g.BurnAfterRound != 0 && g.BurnSeen == 0) last = g.NextCard - 2;
    const int32_t from = g.CountedFrom;
    if (!(runningSums_ && from >= 1 && last <= kShoeEnd && last >= from)) [[unlikely]] {
        countRoundStart<Seats>();
        return;
    }
    if (last > summedTo_) sumShoeTo(last);
    int32_t aces = 0, tens = 0;
    if (needAceTen_) {
        const int32_t aceTen = aceTenTo_[last] - aceTenTo_[from - 1];
        aces = aceTen & 0xffff;
        tens = aceTen >> 16;
    }
    for (int32_t s = 0; s < seatCount<Seats>(); ++s) {
        int32_t rc = g.RoundStartCount[s];
        if (counts_[s]) {
            const int32_t* to = pointsTo_[countLeader_[s]];
            rc += to[last] - to[from - 1];
        }
        g.RunCount[s] = g.RoundStartCount[s] = rc;
        if (needAceTen_) {
            g.AcesSeen[s] = g.RoundStartAces[s] = g.RoundStartAces[s] + aces;
            g.TensSeen[s] = g.RoundStartTens[s] = g.RoundStartTens[s] + tens;
        }
    }
}

// Out of line: the lean versions call it only for a round whose cards wrap
// round the shoe arrays.
template <int Seats>
__attribute__((noinline)) void RoundLoop::countRoundStart() {
    // Each seat's counts of the round start are also kept as the values the
    // next round counts on from.
    if (g.FirstAfterShuffle != 0) {
        for (int32_t s = 0; s < seatCount<Seats>(); ++s) {
            g.RoundStartCount[s] = g.RunCount[s];
            g.RoundStartSide[s] = g.SideCount[s];
            g.RoundStartAces[s] = g.AcesSeen[s];
            g.RoundStartTens[s] = g.TensSeen[s];
            g.RoundStartCardCount[s] = g.CardCount[s];
        }
        return;
    }
    int32_t last = g.NextCard - 1;
    if (g.BurnAfterRound != 0 && g.BurnSeen == 0) last = g.NextCard - 2;
    const int32_t from = g.CountedFrom;
    // The cards lie in the shoe arrays as they are (the usual case), or some
    // positions wrap round to the front of the shoe.
    const bool direct = from >= 1 && last <= kShoeEnd;
    // Aces and tens are the same for every seat: counted once.
    int32_t aceTen = 0;
    if (direct) {
        for (int32_t q = from; q <= last; ++q) aceTen += kAceTen[g.ShoeValues[q]];
    } else {
        for (int32_t q = from; q <= last; ++q) aceTen += kAceTen[g.ShoeValues[position(q)]];
    }
    const int32_t aces = aceTen & 0xffff, tens = aceTen >> 16;
    // Points of the cards for each seat that leads a group counting alike.
    int32_t points[kMaxSeats] = {};
    bool pointsKnown[kMaxSeats] = {};
    for (int32_t s = 0; s < seatCount<Seats>(); ++s) {
        int32_t rc = g.RoundStartCount[s];
        int32_t side = g.RoundStartSide[s];
        int32_t cc = g.RoundStartCardCount[s];
        const bool sideOn = g.SideCountPlayOn[s] != 0;
        const bool perCard = g.PerCardValuesOn[s] != 0;
        const int16_t* countValues = g.CountValues[s];
        const int16_t* colourValues = g.ColourValues[s];
        if (direct && !sideOn && !perCard) {
            if (counts_[s]) {
                const int32_t leader = countLeader_[s];
                if (!pointsKnown[leader]) {
                    int32_t sum = 0;
                    if (colours_[leader]) {
                        for (int32_t q = from; q <= last; ++q) {
                            const int32_t v = g.ShoeValues[q];
                            sum += countValues[v] + (colourValues[v] & -static_cast<int32_t>(g.ShoeCards[q] > 26));
                        }
                    } else {
                        for (int32_t q = from; q <= last; ++q) sum += countValues[g.ShoeValues[q]];
                    }
                    points[leader] = sum;
                    pointsKnown[leader] = true;
                }
                rc += points[leader];
            }
        } else {
            for (int32_t q = from; q <= last; ++q) {
                const int32_t p = position(q);
                const int32_t v = g.ShoeValues[p];
                const int32_t id = g.ShoeCards[p];
                rc += cardPoints(s, v, id);
                if (sideOn) side += g.SideCountValues[s][v];
                if (perCard && id >= 1 && id <= 52) cc += g.CardCountValues[id][s];
            }
        }
        g.RunCount[s] = g.RoundStartCount[s] = rc;
        g.SideCount[s] = g.RoundStartSide[s] = side;
        g.AcesSeen[s] = g.RoundStartAces[s] = g.RoundStartAces[s] + aces;
        g.TensSeen[s] = g.RoundStartTens[s] = g.RoundStartTens[s] + tens;
        g.CardCount[s] = g.RoundStartCardCount[s] = cc;
    }
}

inline void RoundLoop::trackSlugCount() {
    if (g.ZoneFixedBet != 0) return;
    const int32_t t = g.TrackerSeat;
    if (t < 0 || t >= g.SeatCount) return;
    auto resetRow = [&] {
        const int32_t cell = g.BetTable1[t][1][0];
        g.BetRow[t] = cell > 1000 ? (cell / 1000 + 1) * (cell % 1000) : cell;
    };
    if (g.NextCard >= g.TrackStart) {
        g.SlugInPlay = 2;
        resetRow();
        g.SlugSavedCount = g.RunCount[t];
        if (g.ZoneBetA != 0 || g.ZoneBetB != 0) {
            const double x = static_cast<double>(g.ZoneBetA) * g.ZoneCount -
                             static_cast<double>(g.ZoneFactor) * (g.RunCount[t] - 70) + g.ZoneBetB;
            g.RunCount[t] = 70 - static_cast<int32_t>(std::clamp(std::trunc(x), -100000.0, 100000.0));
            g.ZoneCount = g.RunCount[t] - 70;
        } else {
            g.RunCount[t] = g.ZoneCount + 70;
        }
        g.TrackStart = 9999;
    }
    if (g.NextCard > g.TrackEnd) {
        g.SlugInPlay = 0;
        resetRow();
        g.RunCount[t] += g.SlugSavedCount - g.ZoneCount - 70;
        g.TrackEnd = 9999;
    }
}

template <bool Lean, int Seats>
__attribute__((always_inline)) inline void RoundLoop::roundCounts() {
    const int32_t p = pos();
    if constexpr (Lean) {
        // No per-card values, hand log or side-bet side count.
        for (int32_t s = 0; s < seatCount<Seats>(); ++s) {
            if (g.BetsByRunningCount[s] != 0) {
                g.RunCount[s] = clampInt(g.RunCount[s], kTcRunningLow, kTcRunningHigh);
                g.RoundCount[s] = g.RunCount[s];
                g.BetCount[s] = g.RoundCount[s];
            } else {
                int32_t v = g.RunCount[s];
                if (g.AceAdjustOn[s] != 0) v += (g.ExpectedAces[p] - g.AcesSeen[s]) * g.AceAdjust[s];
                g.RoundCount[s] = tcAt(s, v, g.NextCard);
                g.BetCount[s] = g.RunCount[s];
            }
        }
        return;
    }
    for (int32_t s = 0; s < seatCount<Seats>(); ++s) {
        const bool perCard = g.PerCardValuesOn[s] != 0 && g.SideBetSideCount == 0;
        if (g.BetsByRunningCount[s] != 0) {
            if (perCard) {
                g.RoundCount[s] = clampInt(g.RunCount[s] + g.CardCount[s], kTcRunningLow, kTcRunningHigh);
            } else {
                g.RunCount[s] = clampInt(g.RunCount[s], kTcRunningLow, kTcRunningHigh);
                g.RoundCount[s] = g.RunCount[s];
            }
            g.BetCount[s] = g.RoundCount[s];
        } else {
            int32_t v = g.RunCount[s];
            if (g.AceAdjustOn[s] != 0) v += (g.ExpectedAces[p] - g.AcesSeen[s]) * g.AceAdjust[s];
            else if (perCard) v += g.CardCount[s];
            g.RoundCount[s] = tcAt(s, v, g.NextCard);
            g.BetCount[s] = g.RunCount[s];
        }
        seat_[s].logCount = g.RoundCount[s];
        seat_[s].logSide = g.SideCount[s];
        // The side-count cell of the side bets.
        if (g.SideBetSideCount != 0 && g.PerCardValuesOn[s] != 0) {
            const int32_t c = clampInt(g.CardCount[s] + 70, kTcRunningLow, kTcRunningHigh);
            const int32_t cell = g.CardCountValues[53][s] != 0 ? clampInt(c - 30, 0, 80) : tcAt(s, c, g.NextCard);
            g.SideCountCell[s] = cell + 81 * s;
        }
    }
}

// ---------------------------------------------------------------------------
// Back-counting, Big Player and bets.

void RoundLoop::bigPlayerCall() {
    if (g.BigPlayerOn == 0) return;
    const int32_t bp = g.LastPlayerFirstSeat;
    if (bp < 0 || bp >= g.SeatCount) return;
    if (g.BpCountDown == -1000 && g.RoundCount[bp] >= g.BpCountByPosition[pos()]) g.BpCountDown = -999;
}

static int32_t wongRow(const ZbG& g, int32_t s, int32_t p) {
    int32_t row = s;
    if (g.BetByBankroll[s] != 0) row += g.BankrollWongShift[g.SeatPlayer[s]];
    else row += g.WongRowOffset[s][p];
    return clampInt(row, 0, kWongRows - 1);
}

void RoundLoop::bigPlayerAtBet() {
    const int32_t bp = g.LastPlayerFirstSeat;
    const int32_t p = pos();
    const int32_t row = wongRow(g, bp, p);
    if (g.BpCountDown == -1000) {
        g.WongEntryRule[row] = 1000;
    } else if (g.BpCountDown == -999) {
        const auto r = static_cast<int32_t>(100.0f * g.rnd());
        const int32_t* cum = g.BpEntryCumulative;
        g.BpCountDown = r < cum[0] ? 1 : r < cum[1] ? 2 : r < cum[2] ? 3 : r < cum[3] ? 4 : 1000;
    }
    if (g.BpCountDown > 0) {
        const int32_t was = g.BpCountDown--;
        if (was == 1) {
            if (g.RoundCount[bp] < g.BpCodeByPosition[p]) {
                g.BpCountDown = -1000;
            } else {
                g.AfterExitState[bp] = 1;
                g.WongEntryRule[row] = 4;
                g.WongEntryLevel[row] = g.BpCodeByPosition[p] - 40;
            }
        }
    }
    for (int32_t s = bp + 1; s < g.SeatCount && g.SecondBox[s] != 0; ++s) {
        g.AfterExitState[s] = g.AfterExitState[s - 1];
        const int32_t to = wongRow(g, s, p), from = wongRow(g, s - 1, p);
        g.WongEntryRule[to] = g.WongEntryRule[from];
        g.WongEntryLevel[to] = g.WongEntryLevel[from];
    }
}

void RoundLoop::leaveTable(int32_t s) {
    leaveTable_ = true;
    leaver_ = s;
    g.zxhndskptot1_[s] += g.TableSearchRounds[s];
    // The search for a new table takes at least one round of the block, so
    // that a back-counter who leaves at once after every shuffle cannot keep
    // the block from ending.
    skipped_ += std::max<int32_t>(g.TableSearchRounds[s], 1);
    ++g.zMiscPots_[13];
}

inline void RoundLoop::backCount(int32_t s) {
    if (g.WongStart[s] == 0 || g.SecondBox[s] != 0) return;
    const int32_t row = wongRow(g, s, pos());
    int32_t& state = g.WongState[s];
    const int32_t bc = g.BetCount[s], rc = g.RoundCount[s];
    if (state < -1) ++state;
    if (state == -1) {
        if (g.NextCard >= g.LastEntryPosition[s]) return;
        const int32_t L = g.WongEntryLevel[row];
        bool enter = false;
        switch (g.WongEntryRule[row]) {
            case 1: enter = true; break;
            case 2: enter = g.ShoeRound + 1 >= L; break;
            case 3:
                if (bc <= g.WongLeaveLevel[row] + 70) {
                    leaveTable(s);
                    return;
                }
                enter = bc >= L + 70;
                break;
            case 4: enter = rc >= L + 40; break;
            case 5: enter = bc <= L + 70; break;
            case 6: enter = rc <= L + 40; break;
            default: break;
        }
        if (enter) {
            state = 0;
            g.ShoeEntered = -1;
            logEvent(s, 40);
        }
        return;
    }
    if (state != 0) return;
    // The seat's own last result decides whether it may leave.
    const int32_t last = g.LastResult[s];
    bool allowed = true;
    switch (g.WongExitLimit[s]) {
        case 1: allowed = last < 0; break;
        case 2: allowed = last > 0; break;
        case 3: allowed = last != 0; break;
        default: break;
    }
    if (!allowed) return;
    const int32_t L = g.WongExitLevel[row];
    bool exitNow = false;
    switch (g.WongExitRule[row]) {
        case 2:
            if (g.ShoeRound + 1 >= L) {
                state = 1;
                exitNow = true;
            }
            break;
        case 3: exitNow = bc <= L + 70; break;
        case 4: exitNow = rc <= L + 40; break;
        case 5: exitNow = bc >= L + 70; break;
        case 6: exitNow = rc >= L + 40; break;
        default: break;
    }
    if (!exitNow) return;
    logEvent(s, 41);
    if (g.WongExitRule[row] != 2) {
        state = g.AfterExitState[s];
        g.ShoeExited = -1;
    }
    if (g.LeaveTableOnExit[s] != 0) leaveTable(s);
}

template <bool Lean>
__attribute__((always_inline)) inline void RoundLoop::betSeat(int32_t s) {
    g.SeatBet[s] = 0;
    const int32_t p = pos();
    if (!Lean && g.WongState[s] != 0) {
        ++g.zxhndskptot1_[s];
        g.LastBet[s] = g.EntryBet[s];
        return;
    }
    int32_t bet = std::max<int32_t>(g.LastBet[s], 1);
    int32_t shift = 0;
    if (!Lean && g.SecondBox[s] != 0) {
        // The extra hand an earlier box of the player gave this seat.
        g.SeatBet[s] = g.ExtraHandBet[s];
        g.ExtraHandBet[s] = 0;
        return;
    }
    bool fromTable = true;
    int32_t state = g.LastResult[s];
    if (g.FirstAfterShuffle != 0 && g.EntryBet[s] > 0) [[unlikely]] {
        bet = g.EntryBet[s];
        fromTable = false;
    } else {
        const bool below = g.BetsByRunningCount[s] != 0 ? g.BetCount[s] < g.DeckTotalRc[s]
                                                        : g.RoundCount[s] < g.DeckTotalTc[s];
        const int32_t side = below ? 0 : 1;
        if (!Lean && g.ProgressionOn[s] != 0 && g.LastPlayKind[s] != 0) {
            const int32_t v = g.ProgressionRules[s][2 * (g.LastPlayKind[s] - 1) + side];
            if (v == 2) fromTable = false;
            else if (v != 3) state = v;
        }
        // After a push (which comes at random) the rule for a push: worked
        // out without a branch on the last result.
        const int32_t v = g.ProgressionRules[s][6 + side];
        const bool pushed = fromTable & (state == 0);
        fromTable = fromTable & !(pushed & (v == 2));
        state = (pushed & (v != 2)) ? v : state;
    }
    if (fromTable) {
        const int32_t offset = g.BetByDepth[s] != 0 ? g.BetColumnOffset[s][p] : 0;
        const int32_t b = g.BetByDepth[s] != 0 ? g.CountBaseByBlock[s][clampInt(offset, 0, 154)] : g.CountBase[s];
        int32_t col;
        if (g.BetsByRunningCount[s] != 0) {
            const int32_t c = std::max<int32_t>(g.BetCount[s], 0);
            col = c > b + 90 ? 21 : (c < b + 70 ? 0 : c - b - 69);
        } else {
            const int32_t c = g.RoundCount[s];
            col = c > b + 60 ? 21 : (c < b + 40 ? 0 : c - b - 39);
        }
        shift = offset;
        if (!Lean && g.BetByBankroll[s] != 0) shift += g.BankrollBetShift[g.SeatPlayer[s]];
        if (!Lean && g.BetAlternating[s] != 0) {
            int32_t& a = g.AlternateColumn[g.SeatPlayer[s]];
            a += 22;
            if (a >= 44) a = 0;
            shift += a;
        }
        if (!Lean && s == g.TrackerSeat && g.ZoneFixedBet == 0 && g.SlugInPlay > 0) shift += 22 * g.ZoneState;
        col = clampInt(col + shift, 0, kBetColumns - 1);
        if (!Lean && g.LastRoundOn[s] != 0 && shuffleDue(g.LastRoundCards[s])) g.BetRow[s] = 199;
        const int32_t row = clampInt(g.BetRow[s], 0, kBetRows - 1);
        // Which table follows the last result, which comes at random: the
        // table is picked by address, without a branch.
        const int16_t* const tables[2] = {&g.BetTable2[s][row][col], &g.BetTable1[s][row][col]};
        bet = *tables[state >= 1];
    }
    // Playing by the true count after betting by the running count.
    if (g.BetsByRunningCount[s] != 0 && g.RunningCountOnly[s] == 0) {
        int32_t v = g.RunCount[s];
        if (g.AceAdjustOn[s] != 0) v += (g.ExpectedAces[p] - g.AcesSeen[s]) * g.AceAdjust[s];
        g.RoundCount[s] = tcAt(s, v, g.NextCard);
    }
    // Fixed-bet slug of the tracker.
    if (!Lean && s == g.TrackerSeat && g.ZoneFixedBet > 0) {
        g.SlugInPlay = 0;
        if (g.NextCard >= g.TrackStart) {
            bet = g.ZoneFixedBet;
            g.SlugInPlay = 1;
        }
        if (g.NextCard > g.TrackEnd) {
            g.ZoneFixedBet = 0;
            g.SlugInPlay = 0;
            bet = g.BetTable1[s][1][0];
            g.TrackStart = g.TrackEnd = 9999;
        }
    }
    // Betting errors.
    if (!Lean && g.BetErrorEvery[s] > 0 && ++g.BetErrorCount[s] >= g.BetErrorEvery[s]) {
        g.BetErrorCount[s] = 0;
        bet = bet == 1 ? 2 : 1;
    }
    if (bet < 0) bet = 0;
    g.LastBet[s] = bet;
    if (bet <= 1000) [[likely]] {
        bet = std::min(bet, g.MaxBet);
        g.BetRow[s] = bet;
    } else {
        int32_t k = 0;
        while (bet > 1000 && k < 6) {
            bet -= 1000;
            ++k;
        }
        bet = std::min(bet, g.MaxBet);
        g.BetRow[s] = (k + 1) * bet;
        // The extra hands go to the player's further boxes, with the
        // increment of the seat's own betting strategy in force.
        const int32_t block = clampInt(shift / 22, 0, kBetBlocks - 1);
        const int32_t inc = g.MultiHandIncrement[s][block];
        for (int32_t c = 1; c <= k && s + c < g.SeatCount && g.SecondBox[s + c] != 0; ++c)
            g.ExtraHandBet[s + c] = clampInt(bet + c * inc, 1, g.MaxBet);
    }
    g.SeatBet[s] = bet;
    // No big bet on a low bankroll: the session ends bankrupt and starts
    // afresh; the round is played on with the new bankroll. The bankroll
    // must cover the whole bet of the round, every hand of a multi-hand bet
    // included (the extra hands' units alone would leave every one-hand bet
    // unchecked).
    if constexpr (!Lean)
        if (bet > 0) (void)sessionEndsBeforeBigBet(g, s, g.BetRow[s]);
}

// The cell of the floating-advantage tables of seat s this round (-1: the
// count is outside them).
inline int32_t RoundLoop::cbdIndex(int32_t s) const {
    const int32_t d = g.RoundCount[s] - 40 - g.StrategyStartCount[s];
    return (d >= 0 && d <= 10) ? g.FloatRangeByCard[clampInt(g.CountedFrom, 0, kPositionLast)] + 8 * d + 88 * s : -1;
}

template <bool Lean, bool Mass>
__attribute__((always_inline)) inline void RoundLoop::fixIndexes(int32_t s) {
    auto& r = seat_[s];
    const int32_t rcount = g.RoundCount[s];
    const int32_t tc = g.RunningCountOnly[s] != 0 ? clampInt(rcount - 30, 0, 80) : clampInt(rcount, 0, 80);
    r.tcI = tc + 81 * s;
    const int32_t bet = g.SeatBet[s];
    r.betI = clampInt(bet - 1, 0, 50) + 56 * s;
    // Without the extended statistics the lean versions need only these
    // two (and the floating-advantage cell of a split, worked out then).
    if (Lean && !Mass) return;
    const int32_t rc = g.RunCount[s] + (!Lean && g.PerCardValuesOn[s] != 0 ? g.CardCount[s] : 0);
    r.rcI = clampInt(rc, 0, 140) + 141 * s;
    int32_t depth = g.ShoeRound;
    if (g.SimSetup.DepthByQuarterDecks != 0) depth = roundStart_ / 13;
    r.depI = clampInt(depth, 0, 79) + 80 * s;
    r.cbdI = cbdIndex(s);
}

// ---------------------------------------------------------------------------
// One round.

// Every step is folded into the round, so that a version built for one seat
// works with that seat's tables at fixed places.
template <bool Lean, bool Mass, int Seats>
__attribute__((flatten)) int32_t RoundLoop::playRoundAs() {
    skipped_ = 0;
    // 1. Shuffle test.
    if (shuffleDue(0)) [[unlikely]]
        shuffle();
    for (int32_t tables = 0;; ++tables) {
        leaveTable_ = false;
        // 2.
        if (!Lean && g.SimSetup.DebugOn != 0) debugCards();
        // 3.
        roundStart_ = g.NextCard;
        if constexpr (Lean) clearRoundLean<Seats>();
        else for (int32_t s = 0; s < seatCount<Seats>(); ++s) {
            seat_[s].clearRound();
            firstShown_[s] = false;
            g.RoundResult[s] = 0;
            g.RebateAmount[s] = 0;
            g.RoundBonusResult[s] = 0;
            g.SideBetStake[s] = 0;
            g.SideBetIbaStake[s] = 0;
            g.FirstHandCards[s] = 0;
            for (int32_t h = 0; h < kHands; ++h) {
                g.HandCardCounts[h][s] = 0;
                g.HandTotals[s][h] = 0;
                g.HandDoubled[s][h] = 0;
            }
        }
        if constexpr (!Lean)
            for (int32_t h = 0; h < kHands; ++h) g.HandCardCounts[h][kDealerRow] = 0;
        seen_ = 0;
        for (int32_t s = 0; s < seatCount<Seats>(); ++s) seenPoints_[s] = seenSummed_[s] = 0;
        if (!Lean && g.LogRounds > 0) logRoundStart();
        ++g.ShoeRound;
        if (massOn<Lean, Mass>()) {
            if (g.ShoeRound > 79) g.ShoeRound = 79;
            int32_t depth = g.ShoeRound;
            if (g.SimSetup.DepthByQuarterDecks != 0) depth = roundStart_ / 13;
            depth = clampInt(depth, 0, 79);
            g.zxstatcrddep_[depth] += g.NextCard - 1;
            ++g.zxstathndocc2_[depth];
            roundDepth_ = depth;
        }
        // 4.
        if constexpr (Lean) countRoundStartLean<Seats>();
        else countRoundStart<Seats>();
        if constexpr (!Lean) trackSlugCount();
        // The tracker's count may have been moved by the slug.
        if (!Lean && g.TrackerSeat >= 0 && g.TrackerSeat < seatCount<Seats>()) g.RoundStartCount[g.TrackerSeat] = g.RunCount[g.TrackerSeat];
        g.CountedFrom = g.NextCard;
        roundCounts<Lean, Seats>();
        // 5. Big Player, back-counting and bets.
        for (int32_t s = 0; s < seatCount<Seats>(); ++s) {
            if constexpr (!Lean) {
                if (g.BigPlayerOn != 0 && s == g.LastPlayerFirstSeat) {
                    bigPlayerCall();
                    bigPlayerAtBet();
                }
                backCount(s);
                if (leaveTable_) break;
            }
            betSeat<Lean>(s);
            if (!Lean && g.LogRounds > 0) seat_[s].logBet = logBetChoice(s);
            if (g.ShoeRound > 79) g.ShoeRound = 79;
            if (!Lean && g.SecondBox[s] != 0 && s > 0) g.RoundCount[s] = g.RoundCount[s - 1];
            fixIndexes<Lean, Mass>(s);
        }
        if (Lean || !leaveTable_) break;
        // A back-counter left the table: a new table, a new shoe.
        for (int32_t s = 0; s < seatCount<Seats>(); ++s) g.SeatBet[s] = 0;
        shuffle();
        // Left the new table at once as well: no round is dealt now, so that
        // a seat that leaves every fresh shoe cannot hold the block up; the
        // next round starts at the table after that.
        if (tables > 0) return skipped_;
    }
    // A round outside the shuffle-tracking statistics mode keeps its depth
    // statistics in the last depth cell (the slug state is known once the
    // tracker has bet).
    if constexpr (!Lean)
        if (trackingMode_ != 0 && !roundInTrackingMode(trackingMode_, g.SlugInPlay, g.ZoneState)) [[unlikely]]
            moveToLastDepth<Lean, Mass, Seats>();
    g.FirstAfterShuffle = 0;
    for (int32_t s = 0; s < seatCount<Seats>(); ++s)
        if (Lean || (g.WongState[s] == 0 && g.SecondBox[s] == 0)) ++g.zxsttccntRounds_[seat_[s].tcI];
    // 6. Counts that start afresh every round.
    for (int32_t s = 0; s < seatCount<Seats>(); ++s)
        if (!Lean && g.CountByRound[s] != 0) {
            g.RunCount[s] = g.InitialCount[s] + 70;
            g.SideCount[s] = g.AcesSeen[s] = g.TensSeen[s] = 0;
            g.CardCount[s] = g.CardCountValues[53][s];
            g.RoundStartCount[s] = g.RunCount[s];
            g.RoundStartSide[s] = g.RoundStartAces[s] = g.RoundStartTens[s] = 0;
            g.RoundStartCardCount[s] = g.CardCount[s];
        }
    // 7.
    dealerNatural_ = false;
    naturalSettled_ = false;
    dealerTotal_ = 0;
    dealerDrew_ = false;
    dealerHits_ = 0;
    holeOut_ = false;
    // Depth statistics of the seats that bet.
    if (massOn<Lean, Mass>())
        for (int32_t s = 0; s < seatCount<Seats>(); ++s)
            if (g.SeatBet[s] > 0) {
                g.zxstatRCdep_[seat_[s].depI] += g.RunCount[s];
                g.zxstatTCdep_[seat_[s].depI] += g.RoundCount[s];
            }
    // 8.
    dealCards<Lean, Mass, Seats>();
    // 9, 10.
    insurance<Lean, Mass, Seats>();
    for (int32_t s = 0; s < seatCount<Seats>(); ++s) {
        if (!Lean && g.BigPlayerOn != 0 && g.SimSetup.BpCallTime == 1) bigPlayerCall();
        playSeat<Lean>(s);
    }
    dealerPlay<Lean, Seats>();
    // 11.
    for (int32_t s = 0; s < seatCount<Seats>(); ++s) settle<Lean, Mass>(s);
    if (massOn<Lean, Mass>()) hourly<Seats>();
    // 12.
    if (g.SDOn != 0) variance<Lean, Seats>();
    // 13.
    if (g.SimSetup.SimulatorType == 4) discardTray();
    // 14.
    if (g.BurnAfterRound != 0) ++g.NextCard;
    return skipped_;
}

template <bool Lean, bool Mass, int Seats>
__attribute__((noinline)) void RoundLoop::moveToLastDepth() {
    constexpr int32_t kLastDepth = 79;
    for (int32_t s = 0; s < seatCount<Seats>(); ++s)
        seat_[s].depI = kLastDepth + 80 * s;
    if (massOn<Lean, Mass>()) {
        const int32_t cards = roundStart_ - 1;
        g.zxstatcrddep_[roundDepth_] -= cards;
        g.zxstatcrddep_[kLastDepth] += cards;
        --g.zxstathndocc2_[roundDepth_];
        ++g.zxstathndocc2_[kLastDepth];
        roundDepth_ = kLastDepth;
    }
}

template <bool Lean, bool Mass, int Seats>
__attribute__((always_inline)) inline void RoundLoop::dealCards() {
    int16_t id = 0;
    for (int32_t s = 0; s < seatCount<Seats>(); ++s)
        if (g.SeatBet[s] > 0) addCard<Lean>(s, 0, false);
    up_ = deal(id);
    upId_ = id;
    if (keepDealer_) {
        g.DealerUpId = id;
        g.HandCardValues[0][kDealerRow][1] = static_cast<int16_t>(up_);
        g.HandCardIds[0][kDealerRow][1] = id;
        g.HandCardCounts[0][kDealerRow] = 1;
        g.DealerHoleId = 0;
    }
    for (int32_t s = 0; s < seatCount<Seats>(); ++s)
        if (g.SeatBet[s] > 0) addCard<Lean>(s, 0, false);
    if (g.NoHoleCard == 0) {
        hole_ = deal(id);
        holeId_ = id;
        holeOut_ = true;
        recordHoleCard();
    }
    // The hand type of the first two cards and the up card.
    for (int32_t s = 0; s < seatCount<Seats>(); ++s) {
        if (g.SeatBet[s] <= 0) continue;
        if (massOn<Lean, Mass>()) {
            const int32_t a = g.HandCardValues[0][s][1], b = g.HandCardValues[0][s][2];
            const HandType& type = handTypes_[a][b];
            seat_[s].handI = type.row * 10 + up_ - 1 + 200 * s;
            seat_[s].softHandType = type.soft;
        }
        if constexpr (!Lean) g.FirstHandCards[s] = 2;
    }
}

void RoundLoop::discardTray() {
    const auto& sim = g.SimSetup;
    auto put = [&](int16_t id) {
        if (g.DiscardTrayCount < kDiscardTraySize) g.DiscardTray[++g.DiscardTrayCount] = id;
    };
    auto putSeat = [&](int32_t s, int32_t h) {
        for (int32_t c = std::min(g.HandCardCounts[h][s], kHandCards); c >= 1; --c) put(g.HandCardIds[h][s][c]);
    };
    if (sim.ShuffleDefaultPick1Off != 0) {
        for (int32_t s = 0; s < g.SeatCount; ++s)
            for (int32_t h = 0; h < kHands; ++h) putSeat(s, h);
    } else {
        for (int32_t s = g.SeatCount - 1; s >= 0; --s)
            for (int32_t h = kHands - 1; h >= 0; --h) putSeat(s, h);
    }
    const int32_t n = std::min(g.HandCardCounts[0][kDealerRow], kHandCards);
    const int16_t* ids = g.HandCardIds[0][kDealerRow];
    if (sim.ShuffleDefaultPick2 == -1) {
        if (n >= 2) put(ids[2]);
        put(ids[1]);
        for (int32_t c = 3; c <= n; ++c) put(ids[c]);
    } else {
        for (int32_t c = n; c >= 3; --c) put(ids[c]);
        put(ids[1]);
        if (n >= 2) put(ids[2]);
    }
}

// ---------------------------------------------------------------------------
// Hand log.

namespace {

// The level (0..) of a plane or column shift laid out `step` apart, counted
// without dividing.
int32_t levelOf(int32_t shift, int32_t step) {
    int32_t k = 0;
    while (shift >= step && k < kMaxSubStrategies) {
        shift -= step;
        ++k;
    }
    return k;
}

}  // namespace

void RoundLoop::logEvent(int32_t s, int32_t kind) {
    if (g.LogRounds <= 0) return;
    int32_t seat = s, t = kind;
    g.DoKLogW(seat, t);
}

void RoundLoop::logRoundStart() {
    for (int32_t p = 0; p < kMaxSeats; ++p) g.RoundStartBankroll[p] = g.Bankroll[p];
    g.HandLogBuffer[kLogHandSlot].FirstCardPos = static_cast<int16_t>(roundStart_);
}

int32_t RoundLoop::logBetChoice(int32_t s) const {
    const int32_t p = g.SeatPlayer[s];
    if (g.BetByBankroll[s] != 0) return g.BankrollBetLevel[p];
    if (g.BetAlternating[s] != 0) return g.AlternateColumn[p] != 0 ? 1 : 0;
    if (g.BetByDepth[s] != 0) return levelOf(g.BetColumnOffset[s][pos()], 22);
    return 0;
}

void RoundLoop::logSeat(int32_t s, int32_t winloss) {
    if (g.LogRounds <= 0) return;
    const auto& r = seat_[s];
    // The playing strategy of each hand: the number of cards of a seat that
    // switches by cards, else the sub-strategy of the hand's plane (the one
    // in force by shoe position, by bankroll level or in a slug).
    for (int32_t k = 0; k < kHands; ++k) {
        int32_t play = 0;
        if (g.CardSwitching[s] != 0) play = g.FirstHandCards[s];
        else play = levelOf(k == 0 ? r.plane : r.splitPlane, kSubStrategyCells);
        g.LogPlayChoice[s + 7 * k] = play;
        g.LogBetChoice[s + 7 * k] = r.logBet;
    }
    auto& first = g.HandLogBuffer[kLogHandSlot];
    first.RoundCountByte = static_cast<uint8_t>(r.logCount);
    first.BetCountByte = static_cast<uint8_t>(g.BetCount[s]);
    first.SideCountValue = static_cast<int16_t>(r.logSide);
    int32_t w = winloss, bet = g.SeatBet[s];
    int16_t seat = static_cast<int16_t>(s);
    g.DoKLog3(w, bet, seat);
}

}  // namespace round
}  // namespace ZBG_NS
}  // namespace zbg

// Playing and settling, in this unit so that the round's steps can be folded
// into the round.
#include "engine/play/round_play.inc"
#include "engine/play/round_settle.inc"

namespace zbg {
inline namespace ZBG_NS {
namespace round {

// The versions of the round (see RoundPath).
template int32_t RoundLoop::playRoundAs<false, false, 0>();
template int32_t RoundLoop::playRoundAs<true, false, 0>();
template int32_t RoundLoop::playRoundAs<true, true, 0>();
template int32_t RoundLoop::playRoundAs<true, false, 1>();
template int32_t RoundLoop::playRoundAs<true, true, 1>();

}  // namespace round
}  // namespace ZBG_NS
}  // namespace zbg
