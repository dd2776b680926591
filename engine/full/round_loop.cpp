// The round loop of the fullest build: the shoe and its shuffle, the order
// of a round's steps, counting and betting, and the versions of the round.
// Playing the hands is in hands.h, settlement in settle.h: every step of a
// round is a template or an inline function of this unit and those headers,
// so that the compiler may fold the steps into the round.
#include "engine/full/round_loop.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "engine/class/inlining.h"
#include "engine/class/rounding.h"
#include "engine/features/real_shuffle.h"
#include "engine/full/hands.h"
#include "engine/full/settle.h"
#include "engine/play/shoe_mix.h"
#include "engine/play/sessions.h"

namespace zbg {
inline namespace ZBG_NS {
namespace full {

namespace {

// Aces and tens of a card by value, summed as one number: aces in the low
// half, tens in the high.
constexpr int32_t kAceTen[kCardValueSlots] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1 << 16};

// The running sums of a count's points over shoe positions from..last,
// eight cards a step: the cards' points are looked up together in a table
// of bytes (`points`, by card value) and summed across the eight before the
// sum so far is added. `to[from - 1]` holds the sum before `from`.
__attribute__((target("avx2"))) void sumPointsByEights(const int16_t* values, const int8_t (&points)[16], int32_t* to,
                                                      int32_t from, int32_t last) {
    const __m128i table = _mm_loadu_si128(reinterpret_cast<const __m128i*>(points));
    const __m256i lastLane = _mm256_set1_epi32(7);
    __m256i sum = _mm256_set1_epi32(to[from - 1]);
    int32_t p = from;
    for (; p + 7 <= last; p += 8) {
        const __m128i cards = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + p));
        __m256i x = _mm256_cvtepi8_epi32(_mm_shuffle_epi8(table, _mm_packus_epi16(cards, cards)));
        // Sums within each half of four, then the first half's sum added to
        // the second half.
        x = _mm256_add_epi32(x, _mm256_slli_si256(x, 4));
        x = _mm256_add_epi32(x, _mm256_slli_si256(x, 8));
        const __m256i firstHalf = _mm256_shuffle_epi32(x, 0xff);
        x = _mm256_add_epi32(x, _mm256_permute2x128_si256(firstHalf, firstHalf, 0x08));
        x = _mm256_add_epi32(x, sum);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + p), x);
        sum = _mm256_permutevar8x32_epi32(x, lastLane);
    }
    int32_t s = _mm256_cvtsi256_si32(sum);
    for (; p <= last; ++p) to[p] = s += points[values[p]];
}

}  // namespace

int32_t trackingStatisticsMode(const ZbG& g) {
    const auto& sim = g.setup.SimSetup;
    return sim.SimulatorType == 4 && sim.StMode >= 1 && sim.StMode <= 4 ? sim.StMode : 0;
}

RoundPath chooseRoundPath(const ZbG& g) {
    const auto& sim = g.setup.SimSetup;
    bool lean = sim.DebugOn == 0 && g.setup.LogRounds <= 0 && g.run.BigPlayerOn == 0 &&
                sim.CutKind != 4 && g.setup.TrackStart == 9999 && g.setup.TrackEnd == 9999 && g.cut.ZoneFixedBet == 0 &&
                g.play.SlugInPlay == 0 && g.run.SideBetSideCount == 0 &&
                sim.SessionDataOn == 0 && g.setup.FixedBonusCount <= 0 && g.run.CustomRulesOn == 0 && g.setup.RebatePerHand == 0 &&
                g.setup.CardsFaceDown == 0 && g.run.CdSplitPresent == 0 && g.run.CdSurrenderPresent == 0 &&
                g.run.CdDoublePresent == 0 && g.run.CdStandOn == 0;
    lean = lean && trackingStatisticsMode(g) == 0;
    for (const int32_t flag : g.run.DealerErrorFlags) lean = lean && flag == 0;
    for (int32_t s = 0; s < g.setup.SeatCount && s < kMaxSeats; ++s)
        lean = lean && g.setup.WongStart[s] == 0 && g.run.WongState[s] == 0 && g.setup.SecondBox[s] == 0 &&
               g.run.SideCountPlayOn[s] == 0 && g.run.PerCardValuesOn[s] == 0 && g.setup.CountByRound[s] == 0 &&
               g.setup.ProgressionOn[s] == 0 && g.run.BetErrorEvery[s] <= 0 && g.run.PlayErrorEvery[s] <= 0 &&
               g.setup.BetByBankroll[s] == 0 && g.setup.BetAlternating[s] == 0 && g.run.BankrollSwitching[s] == 0 &&
               g.setup.LastRoundOn[s] == 0;
    if (!lean) return RoundPath::General;
    return g.props.Mass != 0 ? RoundPath::LeanMass : RoundPath::Lean;
}

RoundLoop::RoundLoop(ZbG& engine)
    : g(engine),
      path_(chooseRoundPath(engine)),
      trackingMode_(trackingStatisticsMode(engine)),
      tcLastColumn_(std::max<int32_t>(engine.setup.ShoeSize - 1, 0)) {
    for (int32_t s = 0; s < kMaxSeats; ++s) {
        for (int32_t v = 0; v < kCardValueSlots; ++v) {
            if (g.run.CountValues[s][v] != 0 || g.run.ColourValues[s][v] != 0) counts_[s] = true;
            if (g.run.ColourValues[s][v] != 0) colours_[s] = true;
        }
        anyCounts_ = anyCounts_ || counts_[s];
        if (s < g.setup.SeatCount && (g.run.AceAdjustOn[s] != 0 || g.run.TenSideCountOn[s] != 0)) needAceTen_ = true;
        countLeader_[s] = s;
        for (int32_t t = 0; t < s; ++t)
            if (std::equal(std::begin(g.run.CountValues[s]), std::end(g.run.CountValues[s]), std::begin(g.run.CountValues[t])) &&
                std::equal(std::begin(g.run.ColourValues[s]), std::end(g.run.ColourValues[s]), std::begin(g.run.ColourValues[t]))) {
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
            type.cell = 10 * type.row - 1;
        }
    buildOutcomes();
    prepareOutcomes();
    for (int32_t up = 0; up < kCardValueSlots; ++up)
        for (int32_t hole = 0; hole < kCardValueSlots; ++hole) {
            naturals_[up][hole] = natural(up, hole);
            const bool peeks = (up == 1 && g.run.PeekOnAce != 0) || (up == 10 && g.run.PeekOnTen != 0);
            peekedNatural_[up][hole] = naturals_[up][hole] && peeks;
        }
    for (int32_t up = 0; up < kCardValueSlots; ++up)
        for (int32_t hole = 0; hole < kCardValueSlots; ++hole) {
            const int32_t total = up + hole;
            const bool ace = up == 1 || hole == 1;
            dealerStarts_[up][hole].key = static_cast<uint8_t>(DealerDrawTable::startKey(total, ace));
            dealerStarts_[up][hole].shown = static_cast<uint8_t>(ace && total <= 11 ? total + 10 : total);
            dealerStarts_[up][hole].natural = natural(up, hole);
        }
    for (int32_t total = 0; total < 32; ++total) {
        dealerTotalRows_[0][total] = static_cast<int16_t>(std::min(total, 26) * 10 - 1);
        dealerTotalRows_[1][total] = 27 * 10 - 1;
    }
    for (int32_t up = 0; up < kCardValueSlots; ++up) {
        upTenOrAce_[up] = up == 1 || up == 10;
        dealerPlaysAlways_[up] = g.setup.DealerCompletes != 0 || (g.run.NoHoleLossOn != 0 && upTenOrAce_[up]);
    }
    for (int32_t ace = 0; ace < 2; ++ace)
        for (int32_t total = 0; total < kDealerTotals; ++total)
            dealerStandsOn_[ace][total] = total >= g.setup.DealerSoftStand &&
                                          (total >= g.setup.DealerStandTotal || (ace != 0 && total <= 11));
    dealerDraws_.fill([&](int32_t, int32_t total, bool ace) { return dealerStands(total, ace); },
                      [](int32_t, int32_t& total, bool& ace, int32_t v) {
                          total += v;
                          ace |= v == 1;
                      },
                      [](int32_t, int32_t total, bool ace) { return ace && total <= 11 ? total + 10 : total; });
    for (int32_t s = 0; s < kMaxSeats; ++s) {
        steadyRunning_[s] = INT32_MIN;
        if (s >= g.setup.SeatCount || counts_[s] || g.run.AceAdjustOn[s] != 0) continue;
        const int32_t rc = g.run.InitialCount[s] + 70;
        const int32_t tc = tcAt(s, rc, 1);
        bool steady = true;
        for (int32_t depth = 1; depth <= tcLastColumn_ + 1; ++depth)
            steady = steady && tcAt(s, rc, depth) == tc;
        if (!steady) continue;
        steadyRunning_[s] = rc;
        steadyTrue_[s] = tc;
    }
    for (int32_t s = 0; s < kMaxSeats; ++s) {
        countCellShift_[s] = g.setup.RunningCountOnly[s] != 0 ? 30 : 0;
        const bool byTrueCount = g.setup.BetsByRunningCount[s] == 0 && g.run.AceAdjustOn[s] == 0;
        roundCountKinds_[s] = !byTrueCount                    ? RoundCountKind::Other
                              : steadyRunning_[s] == INT32_MIN ? RoundCountKind::Table
                                                               : RoundCountKind::Steady;
    }
    lastCountedBack_ = g.setup.BurnAfterRound != 0 && g.setup.BurnSeen == 0 ? 2 : 1;
    solo_ = g.setup.SeatCount == 1;
    for (int32_t s = 0; s < kMaxSeats; ++s) {
        flatBet_[s] = s < g.setup.SeatCount ? flatBetOf(s) : -1;
        flatBetCell_[s] = betCellOf(s, std::min(flatBet_[s], g.setup.MaxBet));
        rampBet_[s] = path_ != RoundPath::General && s < g.setup.SeatCount && flatBet_[s] < 0 &&
                      g.setup.BetByDepth[s] == 0 && g.setup.BetsByRunningCount[s] == 0 && g.setup.EntryBet[s] <= 0 &&
                      g.setup.ProgressionRules[s][6] != 2 && g.setup.ProgressionRules[s][7] != 2;
        for (int32_t c = 0; c < 256; ++c)
            rampColumns_[s][c] = static_cast<uint8_t>(clampInt(c - g.setup.CountBase[s] - 39, 0, 21));
        rampByCount_[s] = rampBet_[s] && rampGoesByCount(s);
        const int32_t row = clampInt(g.run.BetRow[s], 0, kBetRows - 1);
        for (int32_t c = 0; c < 256; ++c)
            rampBets_[s][c] = static_cast<int16_t>(
                rampByCount_[s] ? std::max<int32_t>(g.setup.BetTable1[s][row][rampColumns_[s][c]], 0) : 0);
        for (int32_t c = 0; c < 256; ++c) countCells_[s][c] = countCellsOf(s, c);
        betsByTcCell_[s] = path_ == RoundPath::LeanMass && s < g.setup.SeatCount && betGoesByTcCell(s);
    }
    keepDealer_ = path_ == RoundPath::General || g.setup.SimSetup.SimulatorType == 4;
    keepSeen_ = g.setup.SeatCount > 1 && anyCounts_;
    dealIds_ = keepDealer_ || g.setup.ExactPairs != 0;
    for (int32_t s = 0; s < g.setup.SeatCount && s < kMaxSeats; ++s) dealIds_ = dealIds_ || colours_[s];
    countsMove_ = anyCounts_ || needAceTen_;
    dealerByTable_ = path_ != RoundPath::General && !keepDealer_ && dealerDraws_.usable;
    runningSums_ = path_ != RoundPath::General;
    auto plainCells = [](const int16_t* cells, bool runningCountCells) {
        for (int32_t i = 0; i < kIndexTableSize; ++i) {
            const int32_t cell = cells[i];
            if (cell > -31900 && cell < -31000) return false;
            if (runningCountCells && cell >= 24901 && cell <= 25099) return false;
        }
        return true;
    };
    plainStandCells_ = plainCells(g.run.HardStandCells, true) && plainCells(g.run.SplitStandCells, true) &&
                       plainCells(g.run.SoftStandCells, true);
    plainDoubleCells_ = plainCells(g.run.HardDoubleCells, false) && plainCells(g.run.SoftDoubleCells, false);
    for (int32_t s = 0; s < kMaxSeats; ++s)
        for (int32_t up = 0; up < kCardValueSlots; ++up) planeZeroCells_[s][up] = base(s, 0, up);
    preparePlayerDraws();
    // A count whose points fit a byte, on a processor with the wider
    // vectors, sums the shoe eight cards a step.
    const bool byteLookup = __builtin_cpu_supports("avx2");
    for (int32_t s = 0; s < kMaxSeats; ++s) {
        bool fits = byteLookup && !colours_[s];
        for (int32_t v = 0; v < 16; ++v) {
            const int32_t points = v < kCardValueSlots ? g.run.CountValues[s][v] : 0;
            fits = fits && points >= INT8_MIN && points <= INT8_MAX;
            pointBytes_[s][v] = static_cast<int8_t>(fits ? points : 0);
        }
        bytePoints_[s] = fits;
    }
    // The lean versions clear only what the last round used: everything
    // starts cleared.
    for (int32_t s = 0; s < kMaxSeats; ++s) {
        g.play.RebateAmount[s] = g.play.RoundBonusResult[s] = g.play.SideBetStake[s] = g.play.SideBetIbaStake[s] = 0;
        for (int32_t h = 0; h < kHands; ++h) g.play.HandCardCounts[h][s] = g.play.HandTotals[s][h] = g.play.HandDoubled[s][h] = 0;
    }
    for (int32_t h = 0; h < kHands; ++h) g.play.HandCardCounts[h][kDealerRow] = 0;
}

void RoundLoop::preparePlayerDraws() {
    playerByTable_ = false;
    // One seat, on plane 0, that keeps its play count and its plane while
    // it draws.
    if (path_ == RoundPath::General || g.setup.SeatCount != 1 || !plainStandCells_ || g.run.MultiStrategyOn[0] != 0 ||
        g.run.CardSwitching[0] != 0 || g.setup.TcBeforeInsurance[0] != 0)
        return;
    auto cell = [&](int32_t up, int32_t total, bool ace) {
        const int32_t idx = planeZeroCells_[0][up] + std::min(total, 29);
        return static_cast<int32_t>((ace && total <= 11 ? g.run.SoftStandCells : g.run.HardStandCells)[idx]);
    };
    // The counts at which each cell a hand can meet (two cards or more, 21
    // or less) answers as at count 0: [low, high).
    int32_t low = INT32_MIN, high = INT32_MAX;
    for (int32_t up = 1; up <= 10; ++up)
        for (int32_t total = 2; total <= 21; ++total)
            for (const bool ace : {false, true}) {
                const int32_t c = cell(up, total, ace);
                if (c <= 0) low = std::max(low, c);
                else high = std::min(high, c);
            }
    // Only a table that holds for every count the seat can play by: a true
    // count (a byte of the true-count table), a running count as the bets
    // by running count keep it, or the count it holds now. (A table for some
    // counts only would add a test that mispredicts whenever the count
    // leaves them.)
    const int32_t now = g.play.RoundCount[0];
    if (low > std::min(kTcRunningLow, now) || high <= std::max<int32_t>(UINT8_MAX, now)) return;
    playerDraws_.fill([&](int32_t up, int32_t total, bool ace) { return 0 >= cell(up, total, ace); });
    playerPcLow_ = low;
    playerPcHigh_ = high;
    playerByTable_ = true;
}

int32_t RoundLoop::flatBetOf(int32_t s) const {
    const int32_t v = g.setup.BetTable1[s][1][0];
    // A bet of more than 1000 plays further boxes, worked out by column;
    // betting by depth moves the columns.
    if (v < 0 || v > 1000 || g.setup.BetByDepth[s] != 0) return -1;
    if (g.setup.EntryBet[s] > 0 && g.setup.EntryBet[s] != v) return -1;
    // After a push the rule may keep the last bet instead of the table's.
    if (g.setup.ProgressionRules[s][6] == 2 || g.setup.ProgressionRules[s][7] == 2) return -1;
    // The rows the lean versions read: the one in force now, the bet itself
    // (the row of every later round, and the tracker's after its reset); of each
    // the count columns of the first block.
    const int32_t rows[] = {g.run.BetRow[s], std::min(v, g.setup.MaxBet), v};
    for (const int32_t r : rows) {
        const int32_t row = clampInt(r, 0, kBetRows - 1);
        for (int32_t c = 0; c < 22; ++c)
            if (g.setup.BetTable1[s][row][c] != v || g.setup.BetTable2[s][row][c] != v) return -1;
    }
    return v;
}

RoundLoop::CountCells RoundLoop::countCellsOf(int32_t s, int32_t count) const {
    assert(count >= 0 && count <= 255);
    CountCells cells;
    cells.tcCell = static_cast<int16_t>(clampInt(count - countCellShift_[s], 0, 80) + 81 * s);
    if (flatBet_[s] >= 0) cells.betCell = static_cast<int16_t>(flatBetCell_[s]);
    else if (rampByCount_[s]) cells.betCell = static_cast<int16_t>(betCellOf(s, std::min<int32_t>(rampBets_[s][count], g.setup.MaxBet)));
    const int32_t d = count - 40 - g.setup.StrategyStartCount[s];
    cells.floatOn = d >= 0 && d <= 10;
    cells.floatPart = static_cast<int16_t>(cells.floatOn ? 8 * d + 88 * s : 0);
    return cells;
}

bool RoundLoop::betGoesByTcCell(int32_t s) {
    // The bet held at the largest bet, by true-count cell (-1: none yet).
    int32_t bets[81];
    std::fill(std::begin(bets), std::end(bets), -1);
    auto bets1 = [&](int32_t cell, int32_t bet) {
        assert(cell >= 0 && cell < 81);
        const int32_t held = std::min(bet, g.setup.MaxBet);
        if (bets[cell] >= 0 && bets[cell] != held) return false;
        bets[cell] = held;
        return true;
    };
    if (flatBet_[s] >= 0) {
        for (int32_t cell = 0; cell < 81; ++cell) bets1(cell, flatBet_[s]);
    } else {
        if (!rampByCount_[s]) return false;
        // The counts 0..255 bet by the table worked out for them; the others
        // by the columns of the row in force (which every row the rounds
        // reach holds, see rampGoesByCount), a count below 0 in the first
        // true-count cell by a column up to that of count -1, one above 255
        // in the last by a column from that of count 256 on.
        for (int32_t c = 0; c < 256; ++c)
            if (!bets1(countCells_[s][c].tcCell - 81 * s, rampBets_[s][c])) return false;
        if (countCellShift_[s] < 0 || 256 - countCellShift_[s] < 80) return false;
        const auto& now = g.setup.BetTable1[s][clampInt(g.run.BetRow[s], 0, kBetRows - 1)];
        const int32_t below = clampInt(-1 - g.setup.CountBase[s] - 39, 0, 21);
        const int32_t above = clampInt(256 - g.setup.CountBase[s] - 39, 0, 21);
        for (int32_t col = 0; col <= below; ++col)
            if (!bets1(0, std::max<int32_t>(now[col], 0))) return false;
        for (int32_t col = above; col <= 21; ++col)
            if (!bets1(80, std::max<int32_t>(now[col], 0))) return false;
    }
    for (int32_t cell = 0; cell < 81; ++cell) {
        assert(bets[cell] >= 0 && bets[cell] <= 1000);
        tcCellBets_[s][cell] = static_cast<int16_t>(bets[cell]);
        tcCellBetCells_[s][cell] = static_cast<int16_t>(betCellOf(s, bets[cell]));
    }
    return true;
}

bool RoundLoop::rampGoesByCount(int32_t s) const {
    // The rows the ramp's rounds read: the one in force now, the tracker's
    // after its reset and those of the bets of the row in force (held at the
    // largest bet). When each holds the row in force's bets in both tables,
    // no round reads another.
    if (g.setup.BetTable1[s][1][0] > 1000) return false;
    const auto& now = g.setup.BetTable1[s][clampInt(g.run.BetRow[s], 0, kBetRows - 1)];
    int32_t rows[2 + 22] = {g.run.BetRow[s], g.setup.BetTable1[s][1][0]};
    for (int32_t c = 0; c < 22; ++c) {
        if (now[c] > 1000) return false;
        rows[2 + c] = std::min<int32_t>(std::max<int32_t>(now[c], 0), g.setup.MaxBet);
    }
    for (const int32_t r : rows) {
        const int32_t row = clampInt(r, 0, kBetRows - 1);
        for (int32_t c = 0; c < 22; ++c)
            if (g.setup.BetTable1[s][row][c] != now[c] || g.setup.BetTable2[s][row][c] != now[c]) return false;
    }
    return true;
}

void RoundLoop::sumShoeTo(int32_t last) {
    const int32_t from = summedTo_ + 1;
    if (needAceTen_) {
        int32_t sum = aceTenTo_[from - 1];
        for (int32_t p = from; p <= last; ++p) aceTenTo_[p] = sum += kAceTen[g.setup.ShoeValues[p]];
    }
    for (int32_t s = 0; s < g.setup.SeatCount; ++s) {
        if (!counts_[s] || countLeader_[s] != s) continue;
        const int16_t* countValues = g.run.CountValues[s];
        int32_t* to = pointsTo_[s];
        int32_t sum = to[from - 1];
        if (colours_[s]) {
            const int16_t* colourValues = g.run.ColourValues[s];
            for (int32_t p = from; p <= last; ++p) {
                const int32_t v = g.setup.ShoeValues[p];
                to[p] = sum += countValues[v] + (colourValues[v] & -static_cast<int32_t>(g.setup.ShoeCards[p] > 26));
            }
        } else if (bytePoints_[s]) {
            sumPointsByEights(g.setup.ShoeValues, pointBytes_[s], to, from, last);
        } else {
            // Four cards a turn: the loop's own steps cost as much as a card.
#pragma GCC unroll 4
            for (int32_t p = from; p <= last; ++p) to[p] = sum += countValues[g.setup.ShoeValues[p]];
        }
    }
    summedTo_ = last;
}

// ---------------------------------------------------------------------------
// Cards.

int32_t RoundLoop::wrapPosition(int32_t p) const {
    if (p < 1) return 1;
    const int32_t n = std::max<int32_t>(g.setup.ShoeSize, 1);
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
    if (g.play.ShoeEntered != 0) ++g.stats.zMiscPots_[11];
    if (g.play.ShoeExited != 0) ++g.stats.zMiscPots_[12];
    g.play.ShoeEntered = g.play.ShoeExited = 0;
    for (int32_t s = 0; s < g.setup.SeatCount; ++s)
        if (g.setup.WongStart[s] != 0) g.run.WongState[s] = g.setup.WongStart[s];
    // 2. The shuffle is counted and the shoe starts again: its rounds, a new
    //    shoe asked for, the first round after the shuffle, the slug and the
    //    Big Player's call. Every shuffle but the first of a chunk is logged.
    ++g.props.xnumshuffle;
    if (g.props.xnumshuffle > 1) logEvent(0, 43);
    if (g.run.BigPlayerOn != 0) g.play.BpCountDown = -1000;
    g.play.ShoeRound = -1;
    g.play.ForceShuffle = 0;
    g.play.FirstAfterShuffle = -1;
    g.play.SlugInPlay = 0;
    // 3. A real shuffle, or fresh decks: those come back from DoZbSHuf
    //    already mixed by the uniform pass over the RANMAR stream
    //    (mixShoeAtRandom), so they are only counted here.
    if (g.DoZbSHuf() == 0) ++g.stats.zMiscPots_[7];
    const int32_t n = std::max<int32_t>(g.setup.ShoeSize, 1);
    const int32_t burn = clampInt(g.setup.BurnCards, 0, n - 1);
    // 4. The burned cards are the first in the discard tray.
    for (int32_t i = 1; i <= burn && g.play.DiscardTrayCount < kDiscardTraySize; ++i)
        g.play.DiscardTray[++g.play.DiscardTrayCount] = g.setup.ShoeCards[i];
    // 5. The front of the shoe behind its end, as far as the arrays go.
    g.play.SpareCards = 5 * g.setup.SeatCount + g.setup.CutBase - g.setup.ShoeSize + 10;
    for (int32_t p = n + 1; p <= kShoeEnd;) {
        const int32_t len = std::min(n, kShoeEnd - p + 1);
        std::memcpy(&g.setup.ShoeValues[p], &g.setup.ShoeValues[1], sizeof(g.setup.ShoeValues[0]) * static_cast<std::size_t>(len));
        std::memcpy(&g.setup.ShoeCards[p], &g.setup.ShoeCards[1], sizeof(g.setup.ShoeCards[0]) * static_cast<std::size_t>(len));
        p += len;
    }
    // A fresh shoe: its running sums start again.
    summedTo_ = 0;
    // 6. The deal starts behind the burned cards, the cut card is placed, and
    //    the counts start from the first card dealt.
    g.run.NextCard = burn + 1;
    g.play.CutCard = g.setup.CutBase;
    setDealLimit();
    g.play.CountedFrom = g.run.NextCard;
    // The running sums of the lean versions, at once as far as the cut card:
    // the rounds of the shoe then find them there (a round past it sums on).
    if (runningSums_ && (anyCounts_ || needAceTen_)) sumShoeTo(std::min(std::max(g.play.CutCard, 1), kShoeEnd));
    // 7. Counts start afresh; seen burned cards are counted.
    restartCountsAtShuffle(g);
}

// ---------------------------------------------------------------------------
// Round start.

// The round-start clearing of the lean versions. Only the seat's hands of
// the last round were written (the hands behind them are still clear), the
// dealer plays only the first row, and the rebate, bonus and side-bet fields
// stay 0 without those features. The hands' totals and doubling and the
// first hand's card count are kept for the bonuses and the hand log only,
// which the lean versions leave out. The hands' card counts are read only
// by the discard tray, which keeps the dealer's cards; the seats' results of
// the round are all set by the settlement, and whether a seat's first cards
// were shown matters only with cards dealt face down. The split hands are
// started afresh as each split makes them, and nothing of these versions
// reads a hand beyond the seat's hands of the round. Of a seat's own fields
// only those counted up or set as the round goes are cleared: its steps set
// every other one afresh before the round reads it.
template <class V>
ZBG_ALWAYS_INLINE void RoundLoop::clearRoundLean() {
    for (int32_t s = 0; s < seatCount<V>(); ++s) {
        if constexpr (V::keepDealer) {
            const int32_t used = clampInt(seat_[s].hands, 1, kHands);
            for (int32_t h = 0; h < used; ++h)
                g.play.HandCardCounts[h][s] = 0;
        }
        seat_[s].clearPlayAndFirstHand();
    }
    if constexpr (V::keepDealer) g.play.HandCardCounts[0][kDealerRow] = 0;
}

// The round-start counts of the lean versions: without side counts or
// per-card values only the running count moves on (and the aces and tens,
// while a seat needs them), summed from the running sums over the shoe.
template <class V>
ZBG_ALWAYS_INLINE void RoundLoop::countRoundStartLean() {
    // No seat counts and none needs the aces and tens: the counts stand
    // still (every card adds 0).
    if (!countsMove_) return;
    if (g.play.FirstAfterShuffle != 0) {
        for (int32_t s = 0; s < seatCount<V>(); ++s) {
            g.play.RoundStartCount[s] = g.play.RunCount[s];
            g.play.RoundStartAces[s] = g.play.AcesSeen[s];
            g.play.RoundStartTens[s] = g.play.TensSeen[s];
        }
        return;
    }
    // (The lean versions always keep the running sums.)
    const int32_t last = g.run.NextCard - lastCountedBack_;
    const int32_t from = g.play.CountedFrom;
    if (!(from >= 1 && last <= kShoeEnd && last >= from)) [[unlikely]] {
        countRoundStart<V>();
        return;
    }
    if (last > summedTo_) sumShoeTo(last);
    int32_t aces = 0, tens = 0;
    if (needAceTen_) {
        const int32_t aceTen = aceTenTo_[last] - aceTenTo_[from - 1];
        aces = aceTen & 0xffff;
        tens = aceTen >> 16;
    }
    for (int32_t s = 0; s < seatCount<V>(); ++s) {
        int32_t rc = g.play.RoundStartCount[s];
        if (counts_[s]) {
            const int32_t* to = pointsOf(s);
            rc += to[last] - to[from - 1];
        }
        g.play.RunCount[s] = g.play.RoundStartCount[s] = rc;
        if (needAceTen_) {
            g.play.AcesSeen[s] = g.play.RoundStartAces[s] = g.play.RoundStartAces[s] + aces;
            g.play.TensSeen[s] = g.play.RoundStartTens[s] = g.play.RoundStartTens[s] + tens;
        }
    }
}

// Out of line: the lean versions call it only for a round whose cards wrap
// round the shoe arrays.
template <class V>
__attribute__((noinline)) void RoundLoop::countRoundStart() {
    // Each seat's counts of the round start are also kept as the values the
    // next round counts on from.
    if (g.play.FirstAfterShuffle != 0) {
        for (int32_t s = 0; s < seatCount<V>(); ++s) {
            g.play.RoundStartCount[s] = g.play.RunCount[s];
            g.play.RoundStartSide[s] = g.play.SideCount[s];
            g.play.RoundStartAces[s] = g.play.AcesSeen[s];
            g.play.RoundStartTens[s] = g.play.TensSeen[s];
            g.play.RoundStartCardCount[s] = g.play.CardCount[s];
        }
        return;
    }
    int32_t last = g.run.NextCard - 1;
    if (g.setup.BurnAfterRound != 0 && g.setup.BurnSeen == 0) last = g.run.NextCard - 2;
    const int32_t from = g.play.CountedFrom;
    // The cards lie in the shoe arrays as they are (the usual case), or some
    // positions wrap round to the front of the shoe.
    const bool direct = from >= 1 && last <= kShoeEnd;
    // Aces and tens are the same for every seat: counted once.
    int32_t aceTen = 0;
    if (direct) {
        for (int32_t q = from; q <= last; ++q) aceTen += kAceTen[g.setup.ShoeValues[q]];
    } else {
        for (int32_t q = from; q <= last; ++q) aceTen += kAceTen[g.setup.ShoeValues[position(q)]];
    }
    const int32_t aces = aceTen & 0xffff, tens = aceTen >> 16;
    // Points of the cards for each seat that leads a group counting alike.
    int32_t points[kMaxSeats] = {};
    bool pointsKnown[kMaxSeats] = {};
    for (int32_t s = 0; s < seatCount<V>(); ++s) {
        int32_t rc = g.play.RoundStartCount[s];
        int32_t side = g.play.RoundStartSide[s];
        int32_t cc = g.play.RoundStartCardCount[s];
        const bool sideOn = g.run.SideCountPlayOn[s] != 0;
        const bool perCard = g.run.PerCardValuesOn[s] != 0;
        const int16_t* countValues = g.run.CountValues[s];
        const int16_t* colourValues = g.run.ColourValues[s];
        if (direct && !sideOn && !perCard) {
            if (counts_[s]) {
                const int32_t leader = countLeader_[s];
                if (!pointsKnown[leader]) {
                    int32_t sum = 0;
                    if (colours_[leader]) {
                        for (int32_t q = from; q <= last; ++q) {
                            const int32_t v = g.setup.ShoeValues[q];
                            sum += countValues[v] + (colourValues[v] & -static_cast<int32_t>(g.setup.ShoeCards[q] > 26));
                        }
                    } else {
                        for (int32_t q = from; q <= last; ++q) sum += countValues[g.setup.ShoeValues[q]];
                    }
                    points[leader] = sum;
                    pointsKnown[leader] = true;
                }
                rc += points[leader];
            }
        } else {
            for (int32_t q = from; q <= last; ++q) {
                const int32_t p = position(q);
                const int32_t v = g.setup.ShoeValues[p];
                const int32_t id = g.setup.ShoeCards[p];
                rc += cardPoints(s, v, id);
                if (sideOn) side += g.setup.SideCountValues[s][v];
                if (perCard && id >= 1 && id <= 52) cc += g.run.CardCountValues[id][s];
            }
        }
        g.play.RunCount[s] = g.play.RoundStartCount[s] = rc;
        g.play.SideCount[s] = g.play.RoundStartSide[s] = side;
        g.play.AcesSeen[s] = g.play.RoundStartAces[s] = g.play.RoundStartAces[s] + aces;
        g.play.TensSeen[s] = g.play.RoundStartTens[s] = g.play.RoundStartTens[s] + tens;
        g.play.CardCount[s] = g.play.RoundStartCardCount[s] = cc;
    }
}

inline void RoundLoop::trackSlugCount() {
    if (g.cut.ZoneFixedBet != 0) return;
    const int32_t t = g.run.TrackerSeat;
    if (t < 0 || t >= g.setup.SeatCount) return;
    auto resetRow = [&] {
        const int32_t cell = g.setup.BetTable1[t][1][0];
        g.run.BetRow[t] = cell > 1000 ? (cell / 1000 + 1) * (cell % 1000) : cell;
    };
    if (g.run.NextCard >= g.setup.TrackStart) {
        g.play.SlugInPlay = 2;
        resetRow();
        g.play.SlugSavedCount = g.play.RunCount[t];
        if (g.cut.ZoneBetA != 0 || g.cut.ZoneBetB != 0) {
            const double x = static_cast<double>(g.cut.ZoneBetA) * g.cut.ZoneCount -
                             static_cast<double>(g.cut.ZoneFactor) * (g.play.RunCount[t] - 70) + g.cut.ZoneBetB;
            g.play.RunCount[t] = 70 - static_cast<int32_t>(std::clamp(std::trunc(x), -100000.0, 100000.0));
            g.cut.ZoneCount = g.play.RunCount[t] - 70;
        } else {
            g.play.RunCount[t] = g.cut.ZoneCount + 70;
        }
        g.setup.TrackStart = 9999;
    }
    if (g.run.NextCard > g.setup.TrackEnd) {
        g.play.SlugInPlay = 0;
        resetRow();
        g.play.RunCount[t] += g.play.SlugSavedCount - g.cut.ZoneCount - 70;
        g.setup.TrackEnd = 9999;
    }
}

template <class V>
ZBG_ALWAYS_INLINE void RoundLoop::roundCounts() {
    if constexpr (!V::general) {
        // No per-card values, hand log or side-bet side count.
        for (int32_t s = 0; s < seatCount<V>(); ++s) {
            const RoundCountKind kind = roundCountKinds_[s];
            if (kind == RoundCountKind::Table) {
                g.play.RoundCount[s] = tcAtUsual(s, g.play.RunCount[s], g.run.NextCard);
                g.play.BetCount[s] = g.play.RunCount[s];
            } else if (kind == RoundCountKind::Steady) {
                const int32_t v = g.play.RunCount[s];
                g.play.RoundCount[s] = v == steadyRunning_[s] ? steadyTrue_[s] : tcAt(s, v, g.run.NextCard);
                g.play.BetCount[s] = v;
            } else if (g.setup.BetsByRunningCount[s] != 0) {
                g.play.RunCount[s] = clampInt(g.play.RunCount[s], kTcRunningLow, kTcRunningHigh);
                g.play.RoundCount[s] = g.play.RunCount[s];
                g.play.BetCount[s] = g.play.RoundCount[s];
            } else {
                int32_t v = g.play.RunCount[s];
                if (v == steadyRunning_[s]) {
                    g.play.RoundCount[s] = steadyTrue_[s];
                } else {
                    // (The shoe position only for a count that adjusts for aces.)
                    if (g.run.AceAdjustOn[s] != 0)
                        v += (g.setup.ExpectedAces[pos()] - g.play.AcesSeen[s]) * g.run.AceAdjust[s];
                    g.play.RoundCount[s] = tcAt(s, v, g.run.NextCard);
                }
                g.play.BetCount[s] = g.play.RunCount[s];
            }
        }
        return;
    }
    const int32_t p = pos();
    for (int32_t s = 0; s < seatCount<V>(); ++s) {
        const bool perCard = g.run.PerCardValuesOn[s] != 0 && g.run.SideBetSideCount == 0;
        if (g.setup.BetsByRunningCount[s] != 0) {
            if (perCard) {
                g.play.RoundCount[s] = clampInt(g.play.RunCount[s] + g.play.CardCount[s], kTcRunningLow, kTcRunningHigh);
            } else {
                g.play.RunCount[s] = clampInt(g.play.RunCount[s], kTcRunningLow, kTcRunningHigh);
                g.play.RoundCount[s] = g.play.RunCount[s];
            }
            g.play.BetCount[s] = g.play.RoundCount[s];
        } else {
            int32_t v = g.play.RunCount[s];
            if (g.run.AceAdjustOn[s] != 0) v += (g.setup.ExpectedAces[p] - g.play.AcesSeen[s]) * g.run.AceAdjust[s];
            else if (perCard) v += g.play.CardCount[s];
            g.play.RoundCount[s] = tcAt(s, v, g.run.NextCard);
            g.play.BetCount[s] = g.play.RunCount[s];
        }
        seat_[s].logCount = g.play.RoundCount[s];
        seat_[s].logSide = g.play.SideCount[s];
        // The side-count cell of the side bets.
        if (g.run.SideBetSideCount != 0 && g.run.PerCardValuesOn[s] != 0) {
            const int32_t c = clampInt(g.play.CardCount[s] + 70, kTcRunningLow, kTcRunningHigh);
            const int32_t cell = g.run.CardCountValues[53][s] != 0 ? clampInt(c - 30, 0, 80) : tcAt(s, c, g.run.NextCard);
            g.bonus.SideCountCell[s] = cell + 81 * s;
        }
    }
}

// ---------------------------------------------------------------------------
// Back-counting, Big Player and bets.

void RoundLoop::bigPlayerCall() {
    if (g.run.BigPlayerOn == 0) return;
    const int32_t bp = g.setup.LastPlayerFirstSeat;
    if (bp < 0 || bp >= g.setup.SeatCount) return;
    if (g.play.BpCountDown == -1000 && g.play.RoundCount[bp] >= g.run.BpCountByPosition[pos()]) g.play.BpCountDown = -999;
}

static int32_t wongRow(const ZbG& g, int32_t s, int32_t p) {
    int32_t row = s;
    if (g.setup.BetByBankroll[s] != 0) row += g.play.BankrollWongShift[g.setup.SeatPlayer[s]];
    else row += g.setup.WongRowOffset[s][p];
    return clampInt(row, 0, kWongRows - 1);
}

void RoundLoop::bigPlayerAtBet() {
    const int32_t bp = g.setup.LastPlayerFirstSeat;
    const int32_t p = pos();
    const int32_t row = wongRow(g, bp, p);
    if (g.play.BpCountDown == -1000) {
        g.setup.WongEntryRule[row] = 1000;
    } else if (g.play.BpCountDown == -999) {
        const auto r = static_cast<int32_t>(100.0f * g.rnd());
        const int32_t* cum = g.run.BpEntryCumulative;
        g.play.BpCountDown = r < cum[0] ? 1 : r < cum[1] ? 2 : r < cum[2] ? 3 : r < cum[3] ? 4 : 1000;
    }
    if (g.play.BpCountDown > 0) {
        const int32_t was = g.play.BpCountDown--;
        if (was == 1) {
            if (g.play.RoundCount[bp] < g.run.BpCodeByPosition[p]) {
                g.play.BpCountDown = -1000;
            } else {
                g.setup.AfterExitState[bp] = 1;
                g.setup.WongEntryRule[row] = 4;
                g.setup.WongEntryLevel[row] = g.run.BpCodeByPosition[p] - 40;
            }
        }
    }
    for (int32_t s = bp + 1; s < g.setup.SeatCount && g.setup.SecondBox[s] != 0; ++s) {
        g.setup.AfterExitState[s] = g.setup.AfterExitState[s - 1];
        const int32_t to = wongRow(g, s, p), from = wongRow(g, s - 1, p);
        g.setup.WongEntryRule[to] = g.setup.WongEntryRule[from];
        g.setup.WongEntryLevel[to] = g.setup.WongEntryLevel[from];
    }
}

// At a table found at once (no round to search), a seat that would leave at
// once sits the round out instead (so that a seat that leaves every fresh
// shoe cannot hold the block up): the seat stays.
void RoundLoop::leaveTable(int32_t s) {
    if (newTable_) return;
    leaveTable_ = true;
    leaver_ = s;
    searchRoundsLeft_ += g.setup.TableSearchRounds[s];
    ++g.stats.zMiscPots_[13];
}

// One round of the search for a new table: every seat sits it out, and no
// card is dealt.
void RoundLoop::searchRound() {
    --searchRoundsLeft_;
    for (int32_t s = 0; s < g.setup.SeatCount; ++s)
        ++g.stats.zxhndskptot1_[s];
}

inline void RoundLoop::backCount(int32_t s) {
    if (g.setup.WongStart[s] == 0 || g.setup.SecondBox[s] != 0) return;
    const int32_t row = wongRow(g, s, pos());
    int32_t& state = g.run.WongState[s];
    const int32_t bc = g.play.BetCount[s], rc = g.play.RoundCount[s];
    if (state < -1) ++state;
    if (state == -1) {
        if (g.run.NextCard >= g.setup.LastEntryPosition[s]) return;
        const int32_t L = g.setup.WongEntryLevel[row];
        bool enter = false;
        switch (g.setup.WongEntryRule[row]) {
            case 1: enter = true; break;
            case 2: enter = g.play.ShoeRound + 1 >= L; break;
            case 3:
                if (bc <= g.setup.WongLeaveLevel[row] + 70) {
                    leaveTable(s);
                    return;
                }
                enter = bc >= L + 70;
                break;
            case 4:
                if (rc <= g.setup.WongLeaveLevel[row] + 40) {
                    leaveTable(s);
                    return;
                }
                enter = rc >= L + 40;
                break;
            case 5: enter = bc <= L + 70; break;
            case 6: enter = rc <= L + 40; break;
            default: break;
        }
        if (enter) {
            state = 0;
            g.play.ShoeEntered = -1;
            logEvent(s, 40);
        }
        return;
    }
    if (state != 0) return;
    // The seat's own last result decides whether it may leave.
    const int32_t last = g.play.LastResult[s];
    bool allowed = true;
    switch (g.setup.WongExitLimit[s]) {
        case 1: allowed = last < 0; break;
        case 2: allowed = last > 0; break;
        case 3: allowed = last != 0; break;
        default: break;
    }
    if (!allowed) return;
    const int32_t L = g.setup.WongExitLevel[row];
    bool exitNow = false;
    switch (g.setup.WongExitRule[row]) {
        case 2:
            if (g.play.ShoeRound + 1 >= L) {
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
    if (g.setup.WongExitRule[row] != 2) {
        state = g.setup.AfterExitState[s];
        g.play.ShoeExited = -1;
    }
    if (g.setup.LeaveTableOnExit[s] != 0) leaveTable(s);
}

template <class V>
ZBG_ALWAYS_INLINE void RoundLoop::betSeat(int32_t s) {
    // Playing by the true count after betting by the running count.
    auto playingCount = [&]() ZBG_INLINE_LAMBDA {
        if (g.setup.BetsByRunningCount[s] != 0 && g.setup.RunningCountOnly[s] == 0) {
            int32_t v = g.play.RunCount[s];
            if (g.run.AceAdjustOn[s] != 0)
                v += (g.setup.ExpectedAces[pos()] - g.play.AcesSeen[s]) * g.run.AceAdjust[s];
            g.play.RoundCount[s] = tcAt(s, v, g.run.NextCard);
        }
    };
    if (!V::general && flatBet_[s] >= 0) {
        // Every cell and the entry bet hold the same bet (0..1000): taken as
        // it is, held at the largest bet.
        const int32_t bet = flatBet_[s];
        g.play.LastBet[s] = bet;
        const int32_t held = std::min(bet, g.setup.MaxBet);
        g.run.BetRow[s] = held;
        g.play.SeatBet[s] = held;
        playingCount();
        return;
    }
    if (!V::general && rampByCount_[s] && static_cast<uint32_t>(g.play.RoundCount[s]) <= 255u) [[likely]] {
        // A ramp that goes by the count alone: its bet (0..1000) read by the
        // count, held at the largest bet.
        const int32_t bet = rampBets_[s][g.play.RoundCount[s]];
        g.play.LastBet[s] = bet;
        const int32_t held = std::min(bet, g.setup.MaxBet);
        g.run.BetRow[s] = held;
        g.play.SeatBet[s] = held;
        return;
    }
    int32_t bet = 0;
    int32_t shift = 0;
    if (!V::general && rampBet_[s]) {
        // A ramp by the true count over the columns of the first block: the
        // general steps below with what such a seat's set-up fixes left out.
        const int32_t c = g.play.RoundCount[s];
        const int32_t side = c >= g.run.DeckTotalTc[s];
        const int32_t last = g.play.LastResult[s];
        // After a push (which comes at random) the rule for a push, which
        // keeps to the table here.
        const int32_t pushRule = g.setup.ProgressionRules[s][6 + side];
        const int32_t state = last == 0 ? pushRule : last;
        const int32_t col = rampColumn(s, c);
        const int32_t row = clampInt(g.run.BetRow[s], 0, kBetRows - 1);
        const int32_t afterWin = -static_cast<int32_t>(state >= 1);
        bet = (g.setup.BetTable1[s][row][col] & afterWin) | (g.setup.BetTable2[s][row][col] & ~afterWin);
    } else {
        g.play.SeatBet[s] = 0;
        // Out or waiting: no hand this round (booked by the seat pass once
        // the round is sure to be played here).
        if (V::general && g.run.WongState[s] != 0) {
            g.play.LastBet[s] = g.setup.EntryBet[s];
            return;
        }
        bet = std::max<int32_t>(g.play.LastBet[s], 1);
        if (V::general && g.setup.SecondBox[s] != 0) {
            // The extra hand an earlier box of the player gave this seat.
            g.play.SeatBet[s] = g.play.ExtraHandBet[s];
            g.play.ExtraHandBet[s] = 0;
            return;
        }
        bool fromTable = true;
        int32_t state = g.play.LastResult[s];
        if (g.play.FirstAfterShuffle != 0 && g.setup.EntryBet[s] > 0) [[unlikely]] {
            bet = g.setup.EntryBet[s];
            fromTable = false;
        } else {
            const bool below = g.setup.BetsByRunningCount[s] != 0 ? g.play.BetCount[s] < g.run.DeckTotalRc[s]
                                                            : g.play.RoundCount[s] < g.run.DeckTotalTc[s];
            const int32_t side = below ? 0 : 1;
            if (V::general && g.setup.ProgressionOn[s] != 0 && g.play.LastPlayKind[s] != 0) {
                const int32_t v = g.setup.ProgressionRules[s][2 * (g.play.LastPlayKind[s] - 1) + side];
                if (v == 2) fromTable = false;
                else if (v != 3) state = v;
            }
            // After a push (which comes at random) the rule for a push: worked
            // out without a branch on the last result.
            const int32_t v = g.setup.ProgressionRules[s][6 + side];
            const bool pushed = fromTable & (state == 0);
            fromTable = fromTable & !(pushed & (v == 2));
            state = (pushed & (v != 2)) ? v : state;
        }
        if (fromTable) {
            // (The shoe position, read only when the bet goes by depth.)
            const int32_t offset = g.setup.BetByDepth[s] != 0 ? g.setup.BetColumnOffset[s][pos()] : 0;
            const int32_t b = g.setup.BetByDepth[s] != 0 ? g.setup.CountBaseByBlock[s][clampInt(offset, 0, 154)] : g.setup.CountBase[s];
            int32_t col;
            if (g.setup.BetsByRunningCount[s] != 0) {
                const int32_t c = std::max<int32_t>(g.play.BetCount[s], 0);
                col = c > b + 90 ? 21 : (c < b + 70 ? 0 : c - b - 69);
            } else {
                const int32_t c = g.play.RoundCount[s];
                col = c > b + 60 ? 21 : (c < b + 40 ? 0 : c - b - 39);
            }
            shift = offset;
            if (V::general && g.setup.BetByBankroll[s] != 0) shift += g.play.BankrollBetShift[g.setup.SeatPlayer[s]];
            if (V::general && g.setup.BetAlternating[s] != 0) {
                int32_t& a = g.play.AlternateColumn[g.setup.SeatPlayer[s]];
                a += 22;
                if (a >= 44) a = 0;
                shift += a;
            }
            if (V::general && s == g.run.TrackerSeat && g.cut.ZoneFixedBet == 0 && g.play.SlugInPlay > 0) shift += 22 * g.cut.ZoneState;
            col = clampInt(col + shift, 0, kBetColumns - 1);
            if (V::general && g.setup.LastRoundOn[s] != 0 && shuffleDue(g.setup.LastRoundCards[s])) g.run.BetRow[s] = 199;
            const int32_t row = clampInt(g.run.BetRow[s], 0, kBetRows - 1);
            // Which table follows the last result, which comes at random: both
            // cells are read and one is kept by a mask, without a branch.
            const int32_t afterWin = -static_cast<int32_t>(state >= 1);
            bet = (g.setup.BetTable1[s][row][col] & afterWin) | (g.setup.BetTable2[s][row][col] & ~afterWin);
        }
        playingCount();
        // Fixed-bet slug of the tracker.
        if (V::general && s == g.run.TrackerSeat && g.cut.ZoneFixedBet > 0) {
            g.play.SlugInPlay = 0;
            if (g.run.NextCard >= g.setup.TrackStart) {
                bet = g.cut.ZoneFixedBet;
                g.play.SlugInPlay = 1;
            }
            if (g.run.NextCard > g.setup.TrackEnd) {
                g.cut.ZoneFixedBet = 0;
                g.play.SlugInPlay = 0;
                bet = g.setup.BetTable1[s][1][0];
                g.setup.TrackStart = g.setup.TrackEnd = 9999;
            }
        }
        // Betting errors.
        if (V::general && g.run.BetErrorEvery[s] > 0 && ++g.play.BetErrorCount[s] >= g.run.BetErrorEvery[s]) {
            g.play.BetErrorCount[s] = 0;
            bet = bet == 1 ? 2 : 1;
        }
    }
    if (bet < 0) bet = 0;
    g.play.LastBet[s] = bet;
    if (bet <= 1000) [[likely]] {
        bet = std::min(bet, g.setup.MaxBet);
        g.run.BetRow[s] = bet;
    } else {
        int32_t k = 0;
        while (bet > 1000 && k < 6) {
            bet -= 1000;
            ++k;
        }
        bet = std::min(bet, g.setup.MaxBet);
        g.run.BetRow[s] = (k + 1) * bet;
        // The extra hands go to the player's further boxes, with the
        // increment of the seat's own betting strategy in force.
        const int32_t block = clampInt(shift / 22, 0, kBetBlocks - 1);
        const int32_t inc = g.setup.MultiHandIncrement[s][block];
        for (int32_t c = 1; c <= k && s + c < g.setup.SeatCount && g.setup.SecondBox[s + c] != 0; ++c)
            g.play.ExtraHandBet[s + c] = clampInt(bet + c * inc, 1, g.setup.MaxBet);
    }
    g.play.SeatBet[s] = bet;
    // No big bet on a low bankroll: the session ends bankrupt and starts
    // afresh; the round is played on with the new bankroll. The bankroll
    // must cover the whole bet of the round, every hand of a multi-hand bet
    // included (the extra hands' units alone would leave every one-hand bet
    // unchecked).
    if constexpr (V::general)
        if (bet > 0) (void)sessionEndsBeforeBigBet(g, s, g.run.BetRow[s]);
}

// The cell of the floating-advantage tables of seat s this round (-1: the
// count is outside them).
inline int32_t RoundLoop::cbdIndex(int32_t s) const {
    const int32_t d = g.play.RoundCount[s] - 40 - g.setup.StrategyStartCount[s];
    // (Whether the count lies in the tables comes at random: the cell is
    // worked out either way and kept or not without a branch.)
    const int32_t cell = g.run.FloatRangeByCard[clampInt(g.play.CountedFrom, 0, kPositionLast)] + 8 * d + 88 * s;
    return static_cast<uint32_t>(d) <= 10u ? cell : -1;
}

template <class V>
ZBG_ALWAYS_INLINE void RoundLoop::fixIndexes(int32_t s) {
    auto& r = seat_[s];
    const int32_t rcount = g.play.RoundCount[s];
    if (!V::general && static_cast<uint32_t>(rcount) <= 255u) [[likely]] {
        // The usual counts: the cells read from the table by the count.
        const CountCells& cells = countCells_[s][rcount];
        r.tcI = cells.tcCell;
        r.betI = cells.betCell >= 0 ? cells.betCell : betCellOf(s, g.play.SeatBet[s]);
        if constexpr (V::mass) {
            // (The usual running counts and positions lie within the
            // tables as they are: held at the edges only past them.)
            const int32_t rc = g.play.RunCount[s];
            r.rcI = (static_cast<uint32_t>(rc) <= 140u ? rc : clampInt(rc, 0, 140)) + 141 * s;
            r.depI = roundDepth_ + 80 * s;
            const int32_t on = cells.floatOn;
            const int32_t from = g.play.CountedFrom;
            const int32_t range = static_cast<uint32_t>(from) <= static_cast<uint32_t>(kPositionLast)
                                      ? g.run.FloatRangeByCard[from]
                                      : g.run.FloatRangeByCard[clampInt(from, 0, kPositionLast)];
            r.cbdOn = on;
            r.cbdCell = (range + cells.floatPart) & -on;
        }
        return;
    }
    const int32_t tc = clampInt(rcount - countCellShift_[s], 0, 80);
    r.tcI = tc + 81 * s;
    // (A flat bet, taken as it is, is counted in the same cell every round.)
    r.betI = !V::general && flatBet_[s] >= 0 ? flatBetCell_[s] : betCellOf(s, g.play.SeatBet[s]);
    // Without the extended statistics the lean versions need only these
    // two (and the floating-advantage cell of a split, worked out then).
    if (!V::general && !V::mass) return;
    const int32_t rc = g.play.RunCount[s] + (V::general && g.run.PerCardValuesOn[s] != 0 ? g.play.CardCount[s] : 0);
    r.rcI = clampInt(rc, 0, 140) + 141 * s;
    // With the extended statistics the round's depth cell is known.
    if (massOn<V>()) {
        r.depI = roundDepth_ + 80 * s;
    } else {
        int32_t depth = g.play.ShoeRound;
        if (g.setup.SimSetup.DepthByQuarterDecks != 0) depth = roundStart_ / 13;
        r.depI = clampInt(depth, 0, 79) + 80 * s;
    }
    r.cbdI = cbdIndex(s);
    r.cbdOn = r.cbdI >= 0;
    r.cbdCell = r.cbdI & -r.cbdOn;
}

// ---------------------------------------------------------------------------
// One round.

// Every step is folded into the round, and the round into the loop over the
// rounds, so that a version built for one seat works with that seat's tables
// at fixed places and a round costs no call.
template <class V>
ZBG_FLATTEN int32_t RoundLoop::roundsAs(int32_t target) {
    // The version the run's switches call for (see playRounds).
    assert(V::general == (path_ == RoundPath::General));
    assert(V::general || V::mass == (path_ == RoundPath::LeanMass));
    assert(!V::solo || g.setup.SeatCount == 1);
    assert(V::keepDealer == keepDealer_);
    int32_t played = 0;
    markRoundCounts<V>();
    if constexpr (!V::general) exactSquares_ = squaresSumExactly<V>(target);
    startOutcomes<V>();
    for (; played < target; ++played) {
        // Nobody leaves the table in the lean versions.
        if constexpr (V::general) {
            if (searchRoundsLeft_ > 0) [[unlikely]] {
                searchRound();
                continue;
            }
        }
        playRoundAs<V>();
    }
    bookOutcomes<V>();
    takeRoundCounts<V>();
    return played;
}

// Every seat of a lean round counts a round in its true-count cell, and a
// seat that bets a hand in the same cell (and a squared result there with
// the standard deviations on); with one seat and the extended statistics
// the round's depth cell is the seat's hand's. So these counts are the hands
// played since the mark, added after the rounds (with the rounds sat out,
// which the round counts as it settles them).
template <class V>
__attribute__((noinline)) void RoundLoop::markRoundCounts() {
    if constexpr (!V::general) {
        const int32_t cells = 81 * seatCount<V>();
        std::copy_n(g.stats.zxsttccntocc_, cells, handsAtMark_);
        if constexpr (V::mass && V::solo) std::copy_n(g.stats.zxstathndocc_, 80, depthHandsAtMark_);
        if constexpr (V::mass) {
            std::copy_n(g.stats.zxsttccntspl_, cells, tcAtMark_.splits);
            std::copy_n(g.stats.zxsttccnthdw_, cells, tcAtMark_.won);
            std::copy_n(g.stats.zxsttccnthdt_, cells, tcAtMark_.pushed);
            std::copy_n(g.stats.zxsttccnttub_, cells, tcAtMark_.staked);
            std::copy_n(g.stats.zxsttccnttwl_, cells, tcAtMark_.money);
            std::copy_n(g.stats.zxsttccntDD_, cells, tcAtMark_.doubles);
            std::copy_n(g.stats.zxsttccntpbj_, cells, tcAtMark_.naturals);
            for (int32_t p = 0; p < kMaxSeats; ++p) {
                assert(g.play.HandStreak[p] >= -21 && g.play.HandStreak[p] <= 21);
                streakRows_[p] = 3 * (std::clamp(g.play.HandStreak[p], -21, 21) + 21);
            }
            const int32_t hour = g.run.HourRounds;
            hourRoundsLeft_ = hour > 0 ? std::max(hour - g.play.HourRoundCount, 1) : INT32_MAX;
            hourInFifths_ = g.setup.NaturalPayout % 5 == 0;
        }
    }
}

// Whether `rounds` more lean rounds keep every partial sum of the squared
// results' tables below 2^53: a lean round's result lies within 90 tenths of
// the bet (four doubled hands and the insurance) or the natural's payoff and
// the insurance, its bet within 0..the cap; the tables hold whole numbers.
template <class V>
bool RoundLoop::squaresSumExactly(int32_t rounds) const {
    const double result = 90.0 + std::abs(static_cast<double>(g.setup.NaturalPayout));
    const double most = result * std::max<int32_t>(g.setup.MaxBet, 1);
    const double limit = 9007199254740992.0;  // 2^53
    double highest = 0.0;
    for (int32_t c = 0; c < 81 * seatCount<V>(); ++c) {
        const double a = g.stats.zxsttccntsqn_[c], b = g.stats.zxsttccntsqr_[c];
        if (!(a >= 0.0 && b >= 0.0 && a == std::floor(a) && b == std::floor(b))) return false;
        highest = std::max({highest, a, b});
    }
    return highest + most * most * std::max(rounds, 0) < limit;
}

// The slots of a flat bettor's outcomes (see OutcomeCounts): the results of
// a total against the dealer's, plain and doubled, the natural's (paid, tied
// or lost to the dealer's) and the surrender's.
void RoundLoop::prepareOutcomes() {
    outcomes_.clear();
    outcomes_.addCommonSlots(g.setup.NaturalPayout);
}

template <class V>
void RoundLoop::startOutcomes() {
    if constexpr (!V::general && !V::mass && V::solo) {
        // The squared results are counted too: they must sum exactly.
        const bool on = flatBet_[0] >= 1 && (g.props.SDOn == 0 || exactSquares_);
        outcomes_.bet = on ? std::min(flatBet_[0], g.setup.MaxBet) : 0;
        outcomes_.betCell = flatBetCell_[0];
    }
}

// The rounds counted by outcome into their tables, as booking them one by
// one gives (32-bit tables wrap as they do round by round; the squared
// results go to their whole-number sums); the counts back to zero.
template <class V>
__attribute__((noinline)) void RoundLoop::bookOutcomes() {
    if constexpr (!V::general && !V::mass && V::solo) {
        OutcomeCounts& o = outcomes_;
        if (o.bet == 0) return;
        auto& st = g.stats;
        const int64_t bet = o.bet;
        const bool squares = g.props.SDOn != 0;
        auto wrapped = wrapped32;
        o.drain([&](int32_t tc, int64_t n, int32_t kind, int64_t result) {
            const int64_t won = result > 0, pushed = result == 0;
            const bool doubled = kind == kOutcomeHardDouble || kind == kOutcomeSoftDouble;
            const int64_t doubles = doubled ? 1 : 0;
            st.zxsttccntocc_[tc] += wrapped(n);
            if (kind == kOutcomeNatural) {
                st.zxsttccntpbj_[tc] += wrapped(n);
                st.zxsttccntpbjub_[tc] += wrapped(n * bet);
            }
            if (doubled) {
                const int32_t cell = kind == kOutcomeSoftDouble ? 54 : 55;
                st.zxply1tableu6_[cell] += wrapped(n * result * bet);
                st.zxply1tableu2_[cell] += wrapped(n * won);
                st.zxply1tableu4_[cell] += wrapped(n * pushed);
                st.zxsttccntDDwl_[tc] += wrapped(n * result * bet);
            }
            st.zxsttccnthdw_[tc] += wrapped(n * won);
            st.zxsttccnthdt_[tc] += wrapped(n * pushed);
            st.zxsttccnttwl_[tc] += wrapped(n * result * bet);
            st.zxsttccnttub_[tc] += wrapped(n * 2 * (1 + doubles) * bet);
            st.zxsttccnttubI_[tc] += wrapped(n * bet);
            st.zxsttccntDD_[tc] += wrapped(n * doubles);
            st.zxsttccntDDub_[tc] += wrapped(n * doubles * bet);
            st.zxply1tableu1_[o.betCell] += wrapped(n);
            if (squares) {
                squares_[tc] += n * result * result;
                squaresByStake_[tc] += n * result * result * (bet * bet);
            }
        });
    }
}

// The bet-size tables and the stakes by true count of the seats whose bet
// goes by the true-count cell (see betsByTcCell_), from their true-count
// tables' sums since the mark (in 32 bits, wrapping as the tables do).
template <class V>
void RoundLoop::bookBetsByTcCell() {
    auto& st = g.stats;
    auto since = [](int32_t now, int32_t mark) { return static_cast<uint32_t>(now) - static_cast<uint32_t>(mark); };
    auto add = [](int32_t& cell, uint32_t v) { cell = static_cast<int32_t>(static_cast<uint32_t>(cell) + v); };
    for (int32_t s = 0; s < seatCount<V>(); ++s) {
        if (!betsByTcCell_[s]) continue;
        for (int32_t t = 0; t < 81; ++t) {
            const int32_t c = 81 * s + t;
            const auto bet = static_cast<uint32_t>(tcCellBets_[s][t]);
            const int32_t b = tcCellBetCells_[s][t];
            const uint32_t hands = since(st.zxsttccntocc_[c], handsAtMark_[c]);
            add(st.zxply1tableu1_[b], hands + since(st.zxsttccntspl_[c], tcAtMark_.splits[c]));
            add(st.zxply1tableu2_[b], since(st.zxsttccnthdw_[c], tcAtMark_.won[c]));
            add(st.zxply1tableu4_[b], since(st.zxsttccnthdt_[c], tcAtMark_.pushed[c]));
            add(st.zxply1tableu5_[b], since(st.zxsttccnttub_[c], tcAtMark_.staked[c]));
            add(st.zxply1tableu6_[b], since(st.zxsttccnttwl_[c], tcAtMark_.money[c]));
            add(st.zxsttccnttubI_[c], hands * bet);
            add(st.zxsttccntDDub_[c], since(st.zxsttccntDD_[c], tcAtMark_.doubles[c]) * bet);
            add(st.zxsttccntpbjub_[c], since(st.zxsttccntpbj_[c], tcAtMark_.naturals[c]) * bet);
            squaresByStake_[c] += squares_[c] * (int64_t{bet} * bet);
        }
    }
}

template <class V>
__attribute__((noinline)) void RoundLoop::takeRoundCounts() {
    if constexpr (!V::general) {
        if constexpr (V::mass) bookBetsByTcCell<V>();
        const int32_t cells = 81 * seatCount<V>();
        const bool squares = g.props.SDOn != 0;
        for (int32_t c = 0; c < cells; ++c) {
            const int32_t hands = g.stats.zxsttccntocc_[c] - handsAtMark_[c];
            g.stats.zxsttccntRounds_[c] += hands;
            if (squares) g.stats.zxsttccntsqh_[c] += hands;
        }
        if constexpr (V::mass && V::solo)
            for (int32_t d = 0; d < 80; ++d) g.stats.zxstathndocc2_[d] += g.stats.zxstathndocc_[d] - depthHandsAtMark_[d];
        if constexpr (V::mass) {
            // (The rows are 3 x (streak + 21): the streak back by a division
            // by the constant, after the rounds.)
            for (int32_t p = 0; p < kMaxSeats; ++p) g.play.HandStreak[p] = streakRows_[p] / 3 - 21;
            addHourMoney<V>();
            if (g.run.HourRounds > 0) g.play.HourRoundCount = g.run.HourRounds - hourRoundsLeft_;
        }
        if (exactSquares_)
            for (int32_t c = 0; c < cells; ++c) {
                g.stats.zxsttccntsqn_[c] += static_cast<double>(squares_[c]);
                g.stats.zxsttccntsqr_[c] += static_cast<double>(squaresByStake_[c]);
                squares_[c] = squaresByStake_[c] = 0;
            }
    }
}

template <class V>
ZBG_ALWAYS_INLINE void RoundLoop::playRoundAs() {
    // 1. Shuffle test.
    if ((V::general || shuffleMayBeDue()) && shuffleDue(0)) [[unlikely]]
        shuffle();
    for (int32_t tables = 0;; ++tables) {
        if constexpr (V::general) leaveTable_ = false;
        // 2. Debug cards: the set-up's cards are laid on the shoe for this
        //    round.
        if (V::general && g.setup.SimSetup.DebugOn != 0) placeDebugCards(g, kShoeEnd);
        // 3. The round starts clean: each seat's hands and results of the
        //    last round cleared, the round counted in its shoe and, with the
        //    extended statistics, in its depth cell.
        roundStart_ = g.run.NextCard;
        if constexpr (!V::general) clearRoundLean<V>();
        else for (int32_t s = 0; s < seatCount<V>(); ++s) {
            seat_[s].clearRound();
            firstShown_[s] = false;
            g.play.RoundResult[s] = 0;
            g.play.RebateAmount[s] = 0;
            g.play.RoundBonusResult[s] = 0;
            g.play.SideBetStake[s] = 0;
            g.play.SideBetIbaStake[s] = 0;
            g.play.FirstHandCards[s] = 0;
            for (int32_t h = 0; h < kHands; ++h) {
                g.play.HandCardCounts[h][s] = 0;
                g.play.HandTotals[s][h] = 0;
                g.play.HandDoubled[s][h] = 0;
            }
        }
        if constexpr (V::general)
            for (int32_t h = 0; h < kHands; ++h) g.play.HandCardCounts[h][kDealerRow] = 0;
        // (With one seat nobody else sees a card.)
        if constexpr (!V::solo) {
            seen_ = 0;
            for (int32_t s = 0; s < seatCount<V>(); ++s)
                seenPoints_[s] = seenSummed_[s] = 0;
        }
        if (V::general && g.setup.LogRounds > 0) logRoundStart();
        ++g.play.ShoeRound;
        // (Held at 79 here, or as each seat bets in the general version
        // without the extended statistics.)
        if (!V::general || massOn<V>())
            if (g.play.ShoeRound > 79) g.play.ShoeRound = 79;
        if (massOn<V>()) {
            // (The round count of the shoe is held at 79 above.)
            int32_t depth = std::max(g.play.ShoeRound, 0);
            if (g.setup.SimSetup.DepthByQuarterDecks != 0) depth = clampInt(roundStart_ / 13, 0, 79);
            g.stats.zxstatcrddep_[depth] += g.run.NextCard - 1;
            // (The one-seat lean version takes them from its hands: see
            // takeRoundCounts.)
            if (V::general || !V::solo) ++g.stats.zxstathndocc2_[depth];
            roundDepth_ = depth;
        }
        // 4. Counts: the cards of the last round, then each seat's round
        //    count (its true count, or its running count) to bet by.
        if constexpr (!V::general) countRoundStartLean<V>();
        else countRoundStart<V>();
        if constexpr (V::general) trackSlugCount();
        // The tracker's count may have been moved by the slug.
        if (V::general && g.run.TrackerSeat >= 0 && g.run.TrackerSeat < seatCount<V>()) g.play.RoundStartCount[g.run.TrackerSeat] = g.play.RunCount[g.run.TrackerSeat];
        g.play.CountedFrom = g.run.NextCard;
        roundCounts<V>();
        // 5. Big Player, back-counting and bets.
        [[maybe_unused]] uint32_t satOut = 0;  // one bit a seat
        for (int32_t s = 0; s < seatCount<V>(); ++s) {
            if constexpr (V::general) {
                if (g.run.BigPlayerOn != 0 && s == g.setup.LastPlayerFirstSeat) {
                    bigPlayerCall();
                    bigPlayerAtBet();
                }
                backCount(s);
                if (leaveTable_) break;
            }
            betSeat<V>(s);
            if (V::general && g.run.WongState[s] != 0) satOut |= 1u << s;
            if (V::general && g.setup.LogRounds > 0) seat_[s].logBet = logBetChoice(s);
            if (V::general && g.play.ShoeRound > 79) g.play.ShoeRound = 79;
            if (V::general && g.setup.SecondBox[s] != 0 && s > 0)
                g.play.RoundCount[s] = g.play.RoundCount[s - 1];
            fixIndexes<V>(s);
        }
        if (!V::general || !leaveTable_) {
            // The rounds sat out, booked once the pass has gone through every
            // seat: a seat that leaves the table starts the round again at a
            // new one, where the seats before it are passed again.
            if constexpr (V::general)
                for (int32_t s = 0; s < seatCount<V>(); ++s)
                    if ((satOut >> s) & 1u) ++g.stats.zxhndskptot1_[s];
            break;
        }
        // A back-counter left the table: the round is played at a new table,
        // from a new shoe, and the rounds of the search for it are sat out
        // after it.
        for (int32_t s = 0; s < seatCount<V>(); ++s) g.play.SeatBet[s] = 0;
        if (massOn<V>()) {
            // (Not a round of the old shoe's depths.)
            g.stats.zxstatcrddep_[roundDepth_] -= g.run.NextCard - 1;
            --g.stats.zxstathndocc2_[roundDepth_];
        }
        shuffle();
        // Left the new table at once as well: this round is the first of the
        // further search, and the next starts at the table after that. (A
        // table found at once is not left before its first round: see
        // leaveTable.)
        if (tables > 0) {
            searchRound();
            return;
        }
        newTable_ = searchRoundsLeft_ == 0;
    }
    if constexpr (V::general) newTable_ = false;
    // A round outside the shuffle-tracking statistics mode keeps its depth
    // statistics in the last depth cell (the slug state is known once the
    // tracker has bet).
    if constexpr (V::general)
        if (trackingMode_ != 0 && !roundInTrackingMode(trackingMode_, g.play.SlugInPlay, g.cut.ZoneState)) [[unlikely]]
            moveToLastDepth<V>();
    g.play.FirstAfterShuffle = 0;
    for (int32_t s = 0; s < seatCount<V>(); ++s)
        if (V::general && g.run.WongState[s] == 0 && g.setup.SecondBox[s] == 0) ++g.stats.zxsttccntRounds_[seat_[s].tcI];
    // 6. Counts that start afresh every round.
    for (int32_t s = 0; s < seatCount<V>(); ++s)
        if (V::general && g.setup.CountByRound[s] != 0) {
            g.play.RunCount[s] = g.run.InitialCount[s] + 70;
            g.play.SideCount[s] = g.play.AcesSeen[s] = g.play.TensSeen[s] = 0;
            g.play.CardCount[s] = g.run.CardCountValues[53][s];
            g.play.RoundStartCount[s] = g.play.RunCount[s];
            g.play.RoundStartSide[s] = g.play.RoundStartAces[s] = g.play.RoundStartTens[s] = 0;
            g.play.RoundStartCardCount[s] = g.play.CardCount[s];
        }
    // 7. The dealer's hand starts empty; the depth statistics of the seats
    //    that bet are booked before the deal.
    dealerNatural_ = false;
    naturalSettled_ = false;
    dealerTotal_ = 0;
    // (Only the dealer's errors read how many cards he drew.)
    if constexpr (V::general) dealerHits_ = 0;
    holeOut_ = false;
    // Depth statistics of the seats that bet.
    if (massOn<V>())
        for (int32_t s = 0; s < seatCount<V>(); ++s)
            if (g.play.SeatBet[s] > 0) {
                g.stats.zxstatRCdep_[seat_[s].depI] += g.play.RunCount[s];
                g.stats.zxstatTCdep_[seat_[s].depI] += g.play.RoundCount[s];
            }
    // 8. Deal two cards to each seat that bet, then the up card and the hole
    //    card.
    dealCards<V>();
    // 9, 10. Insurance and the peek, then each seat plays its hands, then the
    //        dealer plays his.
    insurance<V>();
    for (int32_t s = 0; s < seatCount<V>(); ++s) {
        if (V::general && g.run.BigPlayerOn != 0 && g.setup.SimSetup.BpCallTime == 1) bigPlayerCall();
        playSeat<V>(s);
    }
    dealerPlay<V>();
    // 11. Settle each seat's hands against the dealer's and book the
    //     statistics; the hour closes with the extended statistics.
    for (int32_t s = 0; s < seatCount<V>(); ++s)
        settle<V>(s);
    if (massOn<V>()) hourly<V>();
    // 12. The variance's squared results, by player (the lean versions booked
    //     them as they settled each seat).
    if constexpr (V::general)
        if (g.props.SDOn != 0) variance<V>();
    // 13. The round's cards go to the discard tray, which the real shuffle
    //     picks up (a run with the discard tray keeps the dealer's cards).
    if (V::keepDealer && g.setup.SimSetup.SimulatorType == 4) discardTray();
    // 14. A card is burned after the round, when the rules burn one.
    if (g.setup.BurnAfterRound != 0) ++g.run.NextCard;
}

template <class V>
__attribute__((noinline)) void RoundLoop::moveToLastDepth() {
    constexpr int32_t kLastDepth = 79;
    for (int32_t s = 0; s < seatCount<V>(); ++s)
        seat_[s].depI = kLastDepth + 80 * s;
    if (massOn<V>()) {
        const int32_t cards = roundStart_ - 1;
        g.stats.zxstatcrddep_[roundDepth_] -= cards;
        g.stats.zxstatcrddep_[kLastDepth] += cards;
        --g.stats.zxstathndocc2_[roundDepth_];
        ++g.stats.zxstathndocc2_[kLastDepth];
        roundDepth_ = kLastDepth;
    }
}

template <class V>
ZBG_ALWAYS_INLINE void RoundLoop::dealCards() {
    int16_t id = 0;
    auto upCard = [&](int16_t cardId) ZBG_INLINE_LAMBDA {
        upId_ = cardId;
        if constexpr (V::keepDealer) {
            g.play.DealerUpId = cardId;
            g.play.HandCardValues[0][kDealerRow][1] = static_cast<int16_t>(up_);
            g.play.HandCardIds[0][kDealerRow][1] = cardId;
            g.play.HandCardCounts[0][kDealerRow] = 1;
            g.play.DealerHoleId = 0;
        }
    };
    // The lean versions' usual case: every card dealt here lies in the shoe
    // arrays as it is, so the cards are read position by position without
    // the wrap test, and each first hand is known to be empty.
    const int32_t next = g.run.NextCard;
    if (!V::general && next >= 1 && next + 2 * seatCount<V>() + 1 <= kShoeEnd) [[likely]] {
        int32_t p = next;
        for (int32_t s = 0; s < seatCount<V>(); ++s)
            if (g.play.SeatBet[s] > 0) openHandCard<1, V>(s, p++);
        up_ = g.setup.ShoeValues[p++];
        for (int32_t s = 0; s < seatCount<V>(); ++s)
            if (g.play.SeatBet[s] > 0) openHandCard<2, V>(s, p++);
        if (g.run.NoHoleCard == 0) {
            hole_ = g.setup.ShoeValues[p++];
            holeOut_ = true;
        }
        // The cards' identities, in a pass of their own: a version that keeps
        // none of the dealer's cards reads them only for a count that tells
        // the colours apart or a game that splits exact pairs only.
        if (V::keepDealer || dealIds_) {
            int32_t q = next;
            for (int32_t s = 0; s < seatCount<V>(); ++s)
                if (g.play.SeatBet[s] > 0) g.play.HandCardIds[0][s][1] = g.setup.ShoeCards[q++];
            upCard(g.setup.ShoeCards[q++]);
            for (int32_t s = 0; s < seatCount<V>(); ++s)
                if (g.play.SeatBet[s] > 0) g.play.HandCardIds[0][s][2] = g.setup.ShoeCards[q++];
            if (g.run.NoHoleCard == 0) {
                holeId_ = g.setup.ShoeCards[q];
                recordHoleCard<V>();
            }
        }
        g.run.NextCard = p;
    } else {
        for (int32_t s = 0; s < seatCount<V>(); ++s)
            if (g.play.SeatBet[s] > 0) addCard<V, true>(s, 0, false);
        up_ = deal(id);
        upCard(id);
        for (int32_t s = 0; s < seatCount<V>(); ++s)
            if (g.play.SeatBet[s] > 0) addCard<V, true>(s, 0, false);
        if (g.run.NoHoleCard == 0) {
            hole_ = deal(id);
            holeId_ = id;
            holeOut_ = true;
            recordHoleCard<V>();
        }
    }
    // The hand type of the first two cards and the up card.
    for (int32_t s = 0; s < seatCount<V>(); ++s) {
        if (g.play.SeatBet[s] <= 0) continue;
        if (massOn<V>()) {
            const int32_t a = g.play.HandCardValues[0][s][1], b = g.play.HandCardValues[0][s][2];
            const HandType& type = handTypes_[a][b];
            seat_[s].handI = type.cell + up_ + 200 * s;
            seat_[s].softHandType = type.soft;
        }
        if constexpr (V::general) g.play.FirstHandCards[s] = 2;
    }
}

void RoundLoop::discardTray() {
    const auto& sim = g.setup.SimSetup;
    auto put = [&](int16_t id) {
        if (g.play.DiscardTrayCount < kDiscardTraySize) g.play.DiscardTray[++g.play.DiscardTrayCount] = id;
    };
    auto putSeat = [&](int32_t s, int32_t h) {
        for (int32_t c = std::min(g.play.HandCardCounts[h][s], kHandCards); c >= 1; --c) put(g.play.HandCardIds[h][s][c]);
    };
    if (sim.ShuffleDefaultPick1Off != 0) {
        for (int32_t s = 0; s < g.setup.SeatCount; ++s)
            for (int32_t h = 0; h < kHands; ++h) putSeat(s, h);
    } else {
        for (int32_t s = g.setup.SeatCount - 1; s >= 0; --s)
            for (int32_t h = kHands - 1; h >= 0; --h) putSeat(s, h);
    }
    const int32_t n = std::min(g.play.HandCardCounts[0][kDealerRow], kHandCards);
    const int16_t* ids = g.play.HandCardIds[0][kDealerRow];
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
    if (g.setup.LogRounds <= 0) return;
    int32_t seat = s, t = kind;
    g.DoKLogW(seat, t);
}

void RoundLoop::logRoundStart() {
    for (int32_t p = 0; p < kMaxSeats; ++p) g.log.RoundStartBankroll[p] = g.run.Bankroll[p];
    g.log.HandLogBuffer[kLogHandSlot].FirstCardPos = static_cast<int16_t>(roundStart_);
}

int32_t RoundLoop::logBetChoice(int32_t s) const {
    const int32_t p = g.setup.SeatPlayer[s];
    if (g.setup.BetByBankroll[s] != 0) return g.play.BankrollBetLevel[p];
    if (g.setup.BetAlternating[s] != 0) return g.play.AlternateColumn[p] != 0 ? 1 : 0;
    if (g.setup.BetByDepth[s] != 0) return levelOf(g.setup.BetColumnOffset[s][pos()], 22);
    return 0;
}

void RoundLoop::logSeat(int32_t s, int32_t winloss) {
    if (g.setup.LogRounds <= 0) return;
    const auto& r = seat_[s];
    // The playing strategy of each hand: the number of cards of a seat that
    // switches by cards, else the sub-strategy of the hand's plane (the one
    // in force by shoe position, by bankroll level or in a slug).
    for (int32_t k = 0; k < kHands; ++k) {
        int32_t play = 0;
        if (g.run.CardSwitching[s] != 0) play = g.play.FirstHandCards[s];
        else play = levelOf(k == 0 ? r.plane : r.splitPlane, kSubStrategyCells);
        g.log.LogPlayChoice[s + 7 * k] = play;
        g.log.LogBetChoice[s + 7 * k] = r.logBet;
    }
    auto& first = g.log.HandLogBuffer[kLogHandSlot];
    first.RoundCountByte = static_cast<uint8_t>(r.logCount);
    first.BetCountByte = static_cast<uint8_t>(g.play.BetCount[s]);
    first.SideCountValue = static_cast<int16_t>(r.logSide);
    int32_t w = winloss, bet = g.play.SeatBet[s];
    int16_t seat = static_cast<int16_t>(s);
    g.DoKLog3(w, bet, seat);
}

// ---------------------------------------------------------------------------
// The out-of-line steps of settlement (settle.h).

void RoundLoop::buildOutcomes() {
    for (int32_t z = 0; z < 2; ++z)
        for (int32_t t = 0; t < kOutcomeTotals; ++t)
            for (int32_t d = 0; d < kOutcomeTotals; ++d)
                outcome_[z][t][d] = static_cast<int8_t>(resultOfTotals(g, t, d, z != 0 ? 1 : 2));
    for (int32_t up = 0; up < kCardValueSlots; ++up) zombieUp_[up] = up >= 7 || up == 1;
}

// The lean versions' result of a seat's first hand that a surrender, a
// natural or the dealer's natural decides (whole: the result covers every
// hand of the seat), as settle works it out, outside the round's body.
__attribute__((noinline)) int32_t RoundLoop::firstResultOutOfTurn(int32_t s, bool& whole) {
    auto& r = seat_[s];
    const int32_t bet = g.play.SeatBet[s];
    const auto& sim = g.setup.SimSetup;
    auto refundDouble = [&](Hand& hd) {
        if (hd.doubling == 0 || hd.rescued) return;
        const int32_t cell = 56 * s + (hd.softDouble ? 54 : 55);
        --g.stats.zxply1tableu1_[cell];
        g.stats.zxply1tableu5_[cell] -= hd.extraStake * bet;
        r.doubles -= hd.extraStake;
        --r.doubleCount;
        hd.doubling = 0;
        hd.extraStake = 0;
    };
    if (r.surrendered) return -5;
    if (r.natural) {
        if (dealerNatural_) return g.setup.TiedNaturalWins != 0 ? g.setup.NaturalPayout : (g.setup.TiedNaturalLoses != 0 ? -10 : 0);
        return g.setup.NaturalPayout;
    }
    whole = true;
    const bool lateNatural = !naturalSettled_;
    if (!lateNatural || g.run.NoHoleCard == 0) {
        for (int32_t h = 0; h < r.hands; ++h) refundDouble(r.hand[h]);
        return -10;
    }
    int32_t first;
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
        case 0: first = -10 * stakes; break;
        case 1: first = -10 * (1 + bustedSplits); break;
        case 3:
            first = -10 * std::min(busted + 1, stakes);
            for (int32_t h = 0; h < r.hands; ++h)
                if (!r.hand[h].busted) refundDouble(r.hand[h]);
            break;
        default: first = -10; break;
    }
    if (sim.NoHoleCardLoss == 1 || sim.NoHoleCardLoss == 2)
        for (int32_t h = 0; h < r.hands; ++h) refundDouble(r.hand[h]);
    return first;
}

// The versions of the round (see RoundPath).
template int32_t RoundLoop::roundsAs<GeneralRound>(int32_t);
template int32_t RoundLoop::roundsAs<LeanRound<false, false, true>>(int32_t);
template int32_t RoundLoop::roundsAs<LeanRound<true, false, true>>(int32_t);
template int32_t RoundLoop::roundsAs<LeanRound<false, false, false>>(int32_t);
template int32_t RoundLoop::roundsAs<LeanRound<true, false, false>>(int32_t);
template int32_t RoundLoop::roundsAs<LeanRound<false, true, false>>(int32_t);
template int32_t RoundLoop::roundsAs<LeanRound<true, true, false>>(int32_t);

}  // namespace full
}  // namespace ZBG_NS
}  // namespace zbg
