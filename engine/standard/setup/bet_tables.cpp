// The Standard bet tables and back-counting rule sets: the tracked player's
// betting strategy, and the strategies it switches to by shoe depth, by
// bankroll, by alternation or under heat, laid out as one table per result
// of the last round (rows: the previous bet 0..200; columns: the count column
// 0..21 plus 22 x the strategy); the rebate, first-bet, end-of-shoe and
// progression rules; and the entry and exit rules of each strategy.
#include <algorithm>
#include <cstring>

#include "common/records/bet_strategy_record.h"
#include "engine/class/zbg.h"
#include "engine/setup/newsim_steps.h"
#include "engine/standard/setup/setup_steps.h"
#include "engine/standard/standard.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

namespace {

constexpr int32_t kCountColumns = 22;
// The last shoe position the set-up fills; positions beyond repeat it.
constexpr int32_t kLastPosition = 415;

int32_t bankrollTenths(int32_t units) {
    if (units == 0 || units == kNoBankrollSwitch) return kNoBankrollSwitch;
    const int64_t tenths = 10LL * units;
    if (tenths > kNoBankrollSwitch || tenths < -kNoBankrollSwitch) return kNoBankrollSwitch;
    return static_cast<int32_t>(tenths);
}

// The bet tables of the strategy in BetRecord into columns 22 s .. 22 s + 21,
// previous bets 1..200.
void copyBetTables(ZbG& g, int32_t s) {
    const auto& r = g.setup.BetRecord;
    for (int32_t b = 1; b < kBetRows; ++b)
        for (int32_t c = 0; c < kCountColumns; ++c) {
            g.setup.BetTable1[0][b][kCountColumns * s + c] = r.advancedTable(c, b);
            g.setup.BetTable2[0][b][kCountColumns * s + c] = r.advancedTable2(c, b);
        }
}

// The end-of-shoe bet of the strategy in BetRecord, when it has one.
void takeEndOfShoeRule(ZbG& g) {
    const auto& r = g.setup.BetRecord;
    if (r.LastRoundBet != 0) {
        g.setup.LastRoundOn[0] = -1;
        g.setup.LastRoundCards[0] = r.LastRoundBetUnits;
    }
}

// The first bet after a shuffle and the progression codes, from the first
// strategy.
void takeFirstBetAndProgression(ZbG& g) {
    const auto& r = g.setup.BetRecord;
    g.setup.EntryBet[0] = r.ResetAfterShuffle == -1 ? static_cast<int16_t>(r.ShuffleHands * 1000 + r.ShuffleBet - 1000) : 0;
    for (int c = 0; c < 8; ++c) g.setup.ProgressionRules[0][c] = r.LastHandStatus[static_cast<std::size_t>(c)];
}

// Bet by running count: the strategy's own choice, always with a
// running-count playing strategy, never with half-point running counts.
void takeBetByRunningCount(ZbG& g) {
    auto& setup = g.setup;
    setup.BetsByRunningCount[0] = setup.BetRecord.ByRunningCount;
    if (setup.RunningCountOnly[0] != 0) setup.BetsByRunningCount[0] = -1;
    if (setup.RcTableHalf[0] != 0) setup.BetsByRunningCount[0] = 0;
}

// A cell of 0 in the tables of several strategies bets one unit.
void zeroBetsBecomeOne(ZbG& g, int32_t columns) {
    for (int32_t b = 0; b < kBetRows; ++b)
        for (int32_t c = 0; c < columns; ++c) {
            if (g.setup.BetTable1[0][b][c] == 0) g.setup.BetTable1[0][b][c] = 1;
            if (g.setup.BetTable2[0][b][c] == 0) g.setup.BetTable2[0][b][c] = 1;
        }
}

// The betting state of a run before anything is read.
void clearBetting(ZbG& g) {
    auto& setup = g.setup;
    std::memset(setup.BetTable1[0], 0, sizeof setup.BetTable1[0]);
    std::memset(setup.BetTable2[0], 0, sizeof setup.BetTable2[0]);
    std::memset(setup.BetColumnOffset[0], 0, sizeof setup.BetColumnOffset[0]);
    std::memset(setup.SubBetNumber[0], 0, sizeof setup.SubBetNumber[0]);
    std::memset(setup.SubBetStartCard[0], 0, sizeof setup.SubBetStartCard[0]);
    std::memset(setup.SubBetBankroll[0], 0, sizeof setup.SubBetBankroll[0]);
    std::memset(setup.CountBaseByBlock[0], 0, sizeof setup.CountBaseByBlock[0]);
    std::memset(setup.ProgressionRules[0], 0, sizeof setup.ProgressionRules[0]);
    setup.BetsByRunningCount[0] = setup.BetByDepth[0] = setup.BetByBankroll[0] = setup.BetAlternating[0] = 0;
    setup.CountBase[0] = setup.EntryBet[0] = setup.ProgressionOn[0] = 0;
    setup.LastRoundOn[0] = setup.LastRoundCards[0] = 0;
    setup.WongStart[0] = 0;
    setup.WongByDepthOn[0] = 0;
    setup.TableSearchRounds[0] = setup.LeaveTableOnExit[0] = setup.WongExitLimit[0] = setup.AfterExitState[0] = 0;
    setup.LastEntryPosition[0] = 9999;
    auto& st = g.standard;
    for (auto* rules : {st.EntryKind, st.ExitKind, st.EntryValue, st.ExitValue, st.LeaveValue})
        std::fill_n(rules, kBackCountRuleSets, 0);
    std::fill(std::begin(st.DepthStrategy), std::end(st.DepthStrategy), 0);
}

}  // namespace

void newSim2(ZbG& g) {
    auto& setup = g.setup;
    auto& st = g.standard;
    const auto& sim = setup.SimSetup;

    // 1. The hand log's bonus fields of hands 0..3.
    for (int h = kLogHandSlot; h < kLogHandSlot + kLogHands; ++h) {
        g.log.HandLogBuffer[h].BonusWon = 0;
        g.log.HandLogBuffer[h].setBonusNames("");
    }
    // 2. The loss rebate.
    takeRebateSettings(g);
    // 3. The bet cap; no back-counting until a rule says so.
    setup.MaxBet = 200;
    clearBetting(g);

    // 4. The tracked player's betting strategy.
    loadBetStrategy(g, setup.SeatSetup.SeatBetNumber[0]);

    // 5. Bet by running count; the rule set by whole decks dealt.
    takeBetByRunningCount(g);
    for (int32_t p = 1; p < kStandardPositions; ++p) st.DepthStrategy[p] = std::min((p - 1) / 52, 5);
    setup.BetByDepth[0] = setup.BetRecord.MultiBetOn;
    // The count of column 1 of the first strategy's ramp (sub-strategy 0's
    // with sub-strategies), whatever the strategies switch by.
    setup.CountBase[0] = setup.BetRecord.CountRangeBase;

    if (setup.BetByDepth[0] != 0) {
        // 6. Betting sub-strategies: by depth, by bankroll or alternating.
        auto& r = setup.BetRecord;
        if (r.MultiBetFactor == 1) {
            setup.BetByDepth[0] = 0;
            setup.BetByBankroll[0] = -1;
        } else if (r.MultiBetFactor == 2) {
            setup.BetByDepth[0] = 0;
            setup.BetByBankroll[0] = 0;
            setup.BetAlternating[0] = -1;
        }
        for (int32_t k = 0; k < kBetBlocks; ++k) {
            const auto idx = static_cast<std::size_t>(k);
            setup.SubBetNumber[0][k] = r.MultiBetNumbers[idx];
            setup.SubBetStartCard[0][k] = std::min<int32_t>(r.MultiBetSwitchValues[idx], kLastPosition);
            setup.SubBetBankroll[0][k] = bankrollTenths(r.MultiBetBankrolls[idx]);
        }
        for (int32_t p = 1; p < kStandardPositions; ++p) {
            setup.BetColumnOffset[0][p] = 0;
            st.DepthStrategy[p] = 0;
        }
        for (int32_t k = 1; k < kBetBlocks; ++k) {
            const int32_t start = setup.SubBetStartCard[0][k];
            if (start <= 0) continue;
            for (int32_t p = start; p <= kLastPosition; ++p) {
                setup.BetColumnOffset[0][p] = static_cast<int16_t>(kCountColumns * k);
                st.DepthStrategy[p] = k;
            }
        }
        for (int32_t p = kLastPosition + 1; p < kStandardPositions; ++p) {
            setup.BetColumnOffset[0][p] = setup.BetColumnOffset[0][kLastPosition];
            st.DepthStrategy[p] = st.DepthStrategy[kLastPosition];
        }
        for (int32_t s = 0; s < kBetBlocks; ++s) {
            loadBetStrategy(g, setup.SubBetNumber[0][s]);
            if (s == 0) {
                takeBetByRunningCount(g);
                setup.CountBase[0] = setup.BetRecord.CountRangeBase;
            }
            copyBetTables(g, s);
            takeEndOfShoeRule(g);
            if (s == 0) takeFirstBetAndProgression(g);
            setup.CountBaseByBlock[0][kCountColumns * s] = setup.BetRecord.CountRangeBase;
            doPreWong(g, s, 0, 1);
        }
        zeroBetsBecomeOne(g, kCountColumns * kBetBlocks);
    } else if (st.HeatOn != 0) {
        // 7. Heat: the player's own strategy, then those of levels 1 and 2.
        //    A level that is off never bets: its strategy is not read and its
        //    columns bet one unit.
        const int32_t numbers[3] = {0, sim.HeatStrategyNumbers[1], sim.HeatStrategyNumbers[3]};
        const bool levelOn[3] = {true, setup.HeatOn1 != 0, setup.HeatOn2 != 0};
        for (int32_t h = 0; h < 3; ++h) {
            if (!levelOn[h]) continue;
            if (h > 0) loadBetStrategy(g, numbers[h]);
            copyBetTables(g, h);
            takeEndOfShoeRule(g);
            if (h == 0) takeFirstBetAndProgression(g);
            setup.CountBaseByBlock[0][kCountColumns * h] = setup.BetRecord.CountRangeBase;
            doPreWong(g, h, 0, 1);
        }
        zeroBetsBecomeOne(g, kCountColumns * 3);
    } else {
        // 8. One strategy; its zero bets stay.
        const auto& r = setup.BetRecord;
        setup.LeaveTableOnExit[0] = r.ForceShuffleOnExit;
        setup.TableSearchRounds[0] = r.FindTableDelay;
        doPreWong(g, 0, 0, 1);
        copyBetTables(g, 0);
        takeEndOfShoeRule(g);
        takeFirstBetAndProgression(g);
    }

    // 9. Progression codes as the round reads them.
    normaliseProgressionRules(g, 0);
}

void doPreWong(ZbG& g, int32_t k, int32_t p, int32_t mm) {
    if (k < 0 || k >= kBetBlocks || p < 0 || p >= kMaxSeats)
        throw zb::EngineError("DoPreWong: rule set " + std::to_string(k) + " of seat " + std::to_string(p) +
                              " is outside rule sets 0..5 of seats 0..6");
    auto& setup = g.setup;
    auto& st = g.standard;
    auto& r = setup.BetRecord;
    // 0. A batch whose player counts in half points doubles every threshold
    //    and moves the exit and leave thresholds of each rule set it writes
    //    by half a point as the true counts are rounded (floor: up one half
    //    point; truncation: up one for those at 0 or above), once each.
    const bool halves = kBuild.batchTables && setup.SeatSetup.SeatHalfTcChar[0] == 'Y';
    if (halves) mm = 2;
    auto halfPointExits = [&](int32_t i) {
        if (!halves) return;
        const int32_t rounding = setup.SeatSetup.SeatTcRounding[0];
        for (int32_t* v : {&st.ExitValue[i], &st.LeaveValue[i]})
            if (rounding == 2 || (rounding == 1 && *v >= 0)) *v += 1;
    };
    // 1. A strategy without rule sets of its own uses its one entry and
    //    exit value for all eight, never leaving on a low count.
    zb::fillDepthColumns(r, false);
    auto valueOf = [&](const auto& values, int32_t j) { return values[static_cast<std::size_t>(j)] * mm; };
    auto noRules = [&] { return st.ExitKind[0] <= 0 && st.EntryKind[0] <= 0; };
    if (k > 0) {
        // 2. A further strategy's own rule set, unless every strategy takes
        //    its rule set from the first strategy's record.
        if (setup.WongByDepthOn[0] == -1) return;
        st.EntryKind[k] = r.WongInCondition;
        st.ExitKind[k] = r.WongOutCondition;
        setup.WongStart[0] = noRules() ? 0 : -1;
        st.EntryValue[k] = valueOf(r.WongInValues, k);
        st.ExitValue[k] = valueOf(r.WongOutValues, k);
        st.LeaveValue[k] = valueOf(r.ObserveStopValues, k);
        halfPointExits(k);
        return;
    }
    // 3. The first strategy: the rule sets of all six strategies, the skip
    //    and entry-depth rules, the exit condition and the wait after an exit.
    setup.WongStart[0] = 0;
    setup.TableSearchRounds[0] = r.FindTableDelay;
    setup.WongByDepthOn[0] = r.WongByDepth;
    setup.LeaveTableOnExit[p] = r.ForceShuffleOnExit;
    setup.LastEntryPosition[0] = r.SecondCutCard != 0 ? setup.ShoeSize - r.RestrictedCards + 1 : 9999;
    for (int32_t i = 0; i < kBetBlocks; ++i) {
        const int32_t j = setup.WongByDepthOn[0] != 0 ? i : 0;
        st.EntryKind[i] = r.WongInCondition;
        st.ExitKind[i] = r.WongOutCondition;
        st.EntryValue[i] = valueOf(r.WongInValues, j);
        st.ExitValue[i] = valueOf(r.WongOutValues, j);
        st.LeaveValue[i] = valueOf(r.ObserveStopValues, j);
        halfPointExits(i);
    }
    // A player without entry and exit rules plays every round.
    if (noRules())
        st.EntryKind[0] = 1;
    else
        setup.WongStart[0] = -1;
    setup.WongExitLimit[0] = r.WongOutLimit;
    setup.AfterExitState[0] = r.EnterShoeMultiple != 0 ? -1 - r.ReentryDelay : 1;
}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
