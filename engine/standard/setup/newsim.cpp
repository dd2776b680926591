// The Standard run set-up: the tracked player's strategies (one playing
// strategy, or sub-strategies that replace each other by shoe depth, by
// bankroll or by the cards in the hand, or the planes of heat, hole-carding,
// partial hole-carding and next-carding) compiled into the index tables, the
// count form and point values, the true-count tables, the side tallies, the
// second strategy, the rule blanks and the table-wide state, then the bet
// tables. Nothing of an earlier run is trusted: the same object serves
// every run of its process.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/records/play_strategy_record.h"
#include "engine/builds/build_support.h"
#include "engine/class/rounding.h"
#include "engine/play/sessions.h"
#include "engine/quillam/one_player_batch.h"
#include "engine/setup/newsim_steps.h"
#include "engine/standard/setup/setup_steps.h"
#include "engine/standard/standard.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

namespace {

// Plane widths: ten up-card columns of 30 slots, or 23 columns with
// hole-carding (the hole-card rows of a hole-carding strategy).
constexpr int32_t kOrdinaryWidth = 300;
constexpr int32_t kHoleCardWidth = 690;
// A multi-strategy's end mark of its start cards.
constexpr int32_t kEndOfList = 9999;

template <std::size_t N>
void fillCells(int16_t (&table)[N], int32_t last, int16_t value) {
    table[0] = 0;
    for (std::size_t i = 1; i < N; ++i) table[i] = static_cast<int64_t>(i) <= last ? value : 0;
}

// The seat's multi-strategy switching, as worked out before anything loads.
struct Plan {
    int32_t number = 0;          // the seat's playing strategy
    bool multi = false;          // it names a multi-strategy file
    zb::PlayStrategyRecord record;  // that file's record 1
    int32_t kind = 0;            // its switch kind (0 depth, 1 bankroll, 2 and 3 cards)
    int32_t listed = 1;          // sub-strategies of the list (n of the list)
    int32_t planes = 1;          // planes compiled (n after the special modes)
    int32_t lastColumn = 9;      // L
    int32_t nextCardList[10] = {};
};

// 3, 5. The size of the multi-strategy and the plane layout.
void planLayout(ZbG& g, Plan& plan) {
    auto& run = g.run;
    auto& st = g.standard;
    plan.number = g.setup.SeatSetup.SeatPlayNumber[0];
    plan.multi = !isBuiltInStrategy(plan.number);
    int32_t m = 1;
    if (plan.multi) {
        plan.record = readMultiStrategy(g, plan.number);
        plan.kind = plan.record.MultiDecisionFactor;
        m = 6;
        for (int32_t i = 0; i <= 5; ++i)
            if (plan.record.MultiSwitchValues[static_cast<std::size_t>(i)] == kEndOfList) m = i;
    }
    run.MultiStrategyOn[0] = run.BankrollSwitching[0] = run.CardSwitching[0] = 0;
    st.PlaneWidth = kOrdinaryWidth;
    plan.lastColumn = 9;
    if (m > 1) run.MultiStrategyOn[0] = -1;
    if (run.MultiStrategyOn[0] == 0 && g.setup.HoleCardingSwitch != 0) {
        st.PlaneWidth = kHoleCardWidth;
        plan.lastColumn = 22;
    }
    if (run.MultiStrategyOn[0] == 0 && g.setup.PartialHoleCardingSwitch != 0) st.PlaneWidth = kHoleCardWidth;
    if (plan.multi && run.MultiStrategyOn[0] != 0) {
        if (plan.kind == 1) {
            run.MultiStrategyOn[0] = 0;
            run.BankrollSwitching[0] = -1;
        } else if (plan.kind == 2 || plan.kind == 3) {
            run.MultiStrategyOn[0] = 0;
            run.CardSwitching[0] = -1;
        }
    }
    run.SubStrategyBlocks = g.setup.NextCardingSwitch != 0 ? kMaxSubStrategies : kSubStrategyBlocks;
    run.SeatStride = run.SubStrategyBlocks * st.PlaneWidth;
    run.InsuranceStride = run.SubStrategyBlocks * kInsuranceSlots;
}

// 6. Every cell of the planes at its start value: never split, double or
//    surrender, always stand.
void startTables(ZbG& g) {
    auto& run = g.run;
    const int32_t last = run.SubStrategyBlocks * g.standard.PlaneWidth;
    for (auto& cell : run.InsuranceCells) cell = 9995;
    fillCells(run.SplitCells, last, 9999);
    fillCells(run.HardDoubleCells, last, 9999);
    fillCells(run.SoftDoubleCells, last, 9999);
    fillCells(run.SurrenderCells, last, 9999);
    fillCells(run.HardStandCells, last, -9999);
    fillCells(run.SplitStandCells, last, -9999);
    fillCells(run.SoftStandCells, last, -9999);
    std::memset(run.CdSurrender2[0], 220, sizeof run.CdSurrender2[0]);
}

// 7a. The sub-strategies of the list, their start cards and bankroll
//     thresholds, and the plane in force at each shoe position.
void planSubStrategies(ZbG& g, Plan& plan) {
    auto& run = g.run;
    for (int32_t i = 0; i < kMaxSubStrategies; ++i)
        run.SubStrategyNumber[0][i] = run.SubStrategyStartCard[0][i] = run.SubStrategyBankroll[0][i] = 0;
    if (!plan.multi) {
        plan.listed = 1;
        run.SubStrategyNumber[0][0] = plan.number;
    } else {
        const auto& r = plan.record;
        int32_t n = -1;
        for (int32_t i = 0; i <= 5; ++i) {
            const auto idx = static_cast<std::size_t>(i);
            run.SubStrategyNumber[0][i] = r.MultiStrategyNumbers[idx];
            run.SubStrategyStartCard[0][i] = r.MultiSwitchValues[idx];
            const int64_t stored = r.MultiSwitchBankrolls[idx];
            int64_t tenths = stored == kNoBankrollSwitch ? kNoBankrollSwitch : stored * 10;
            if (tenths > kNoBankrollSwitch || tenths < -kNoBankrollSwitch) tenths = kNoBankrollSwitch;
            run.SubStrategyBankroll[0][i] = static_cast<int32_t>(tenths);
            if (n < 0) {
                if (r.MultiSwitchValues[idx] == kEndOfList && plan.kind == 0) n = i;
                if (stored == kNoBankrollSwitch && plan.kind == 1) n = i;
            }
            if (run.SubStrategyBankroll[0][i] == 0) run.SubStrategyBankroll[0][i] = kNoBankrollSwitch;
            if (run.SubStrategyStartCard[0][i] > kLastSwitchCard) run.SubStrategyStartCard[0][i] = kLastSwitchCard;
        }
        // Switching by the cards in the hand has an entry for every hand size
        // (2, 3, 4, 5, 6 and more cards), all of them compiled.
        if (n < 0 || plan.kind == 2) n = 6;
        // The seat's first strategy is always played, even when the list ends
        // at once.
        plan.listed = std::max<int32_t>(n, 1);
    }
}

void mapDepthPlanes(ZbG& g, const Plan& plan) {
    auto& run = g.run;
    for (int32_t p = 0; p < kStandardPositions; ++p)
        run.CardStrategyBase[0][p] = run.CardStrategy[0][p] = run.CardInsuranceBase[0][p] = 0;
    // Only sub-strategies of the list that are compiled are mapped, so that a
    // position never leads to a plane without tables.
    const int32_t mapped = std::min(plan.listed, plan.planes);
    for (int32_t j = 1; j <= 5 && j < mapped; ++j) {
        const int32_t start = run.SubStrategyStartCard[0][j];
        if (start <= 0) continue;
        for (int32_t p = start; p <= kLastSwitchCard; ++p) {
            run.CardStrategyBase[0][p] = static_cast<int16_t>(kSubStrategyCells * j);
            run.CardStrategy[0][p] = static_cast<int16_t>(j);
            run.CardInsuranceBase[0][p] = static_cast<int16_t>(kInsuranceSlots * j);
        }
    }
    // Positions beyond the last switch card play as that card.
    for (int32_t p = kLastSwitchCard + 1; p < kStandardPositions; ++p) {
        run.CardStrategyBase[0][p] = run.CardStrategyBase[0][kLastSwitchCard];
        run.CardStrategy[0][p] = run.CardStrategy[0][kLastSwitchCard];
        run.CardInsuranceBase[0][p] = run.CardInsuranceBase[0][kLastSwitchCard];
    }
}

// 7f. One plane: load, count form, compile, composition, insurance.
void compileSubStrategy(ZbG& g, Plan& plan, int32_t s, bool& holeCarding) {
    auto& setup = g.setup;
    const auto& sim = setup.SimSetup;
    const bool partial = setup.PartialHoleCardingSwitch != 0;
    const bool downUnder = setup.DownUnderTotal == 22;

    // 1. Which strategy; a later rule wins.
    int32_t number = g.run.SubStrategyNumber[0][s];
    bool chosen = false;  // a rule below named the plane's strategy
    if (setup.HeatOn1 != 0 && s == 1) number = sim.HeatStrategyNumbers[0], chosen = true;
    if (setup.HeatOn2 != 0 && s == 2) number = sim.HeatStrategyNumbers[2], chosen = true;
    if (setup.HoleCardingSwitch != 0) {
        if (s == 1) number = sim.HcStrategyNumbers[0], chosen = true;
        if (s == 2) number = sim.HcStrategyNumbers[1], chosen = true;
    }
    if (partial) {
        if (s == 1) {
            number = sim.HcStrategyNumbers[3], chosen = true;
            plan.lastColumn = 22;
            holeCarding = true;
            if (downUnder) {
                plan.lastColumn = 9;
                holeCarding = false;
            }
        }
        if (s == 2) {
            number = sim.HcStrategyNumbers[4], chosen = true;
            plan.lastColumn = 9;
            holeCarding = false;
        }
        if (s == 3) number = sim.HcStrategyNumbers[5], chosen = true;
    }
    if (setup.NextCardingSwitch != 0 && s > 0) number = plan.nextCardList[s - 1], chosen = true;
    // A plane that no mode and no entry of the list names is never played
    // (plane 1 under heat level 2 alone, plane 2 under level 1 alone): it
    // keeps its start values and nothing is loaded for it.
    if (!chosen && s >= plan.listed) return;

    // 2. Load it.
    loadPlayStrategy(g, number);
    auto& r = setup.StrategyRecord;
    // 2b. A batch decides on half counts by the first strategy.
    if constexpr (kBuild.batchTables)
        if (s == 0) quillam::applyHalfCounts(g, r);
    const int32_t base = g.standard.PlaneWidth * s;

    // 3, 4, 5. The count form of the strategy.
    if (base == 0 || (!holeCarding && !partial)) {
        setup.RunningCountOnly[0] = setup.CountKind == 2 ? -1 : 0;
        if (r.HalfPoints != 0 && setup.RunningCountOnly[0] != 0) {
            setup.RunningCountOnly[0] = 0;
            setup.RcTableHalf[0] = -1;
        }
    }
    g.run.InsuranceTweakOn[0] = r.InsuranceTweak;
    g.run.InsuranceTenths[0] = r.TenthsIndexes;
    setup.SeatSetup.SeatHalfPointsChar[0] = r.HalfPoints != 0 ? 'Y' : 'N';
    g.run.DeckTotalRc[0] = setup.DeckTotal + 70;
    g.run.DeckTotalTc[0] = setup.DeckTotal + 40;

    // 6. Half true counts (not with a running-count strategy): the
    //    composition indexes doubled as the cells are.
    setup.HalfCountSeat[0] = setup.SeatSetup.SeatHalfTcChar[0] == 'Y' ? -1 : 0;
    if (setup.RunningCountOnly[0] != 0) setup.HalfCountSeat[0] = 0;
    if (setup.HalfCountSeat[0] != 0) convertCompositionToHalfPoints(r);

    // 7. The decision tables, the composition tables and the insurance row.
    compilePlane(g, s, base > 0 && holeCarding, plan.lastColumn);
    buildCompositionTables(g, s);
    buildInsurance(g, 0, s);
}

// 7h-7k. Point values, the initial count, the third count, the true-count
//        tables and the ace and ten tallies.
void buildCounts(ZbG& g) {
    auto& setup = g.setup;
    auto& run = g.run;
    const auto& seat = setup.SeatSetup;
    const auto& r = setup.StrategyRecord;

    // h. Point values in whole points, or in half points.
    const bool halfPoints = seat.SeatHalfTcChar[0] == 'Y' || r.HalfPoints != 0;
    for (int32_t i = 1; i <= 10; ++i) {
        const int32_t v = setup.PointValues[i];
        if (halfPoints) run.CountValues[0][i] = roundToInteger(v / 5.0);
        else if (v < 1000) run.CountValues[0][i] = roundToInteger(v / 10.0);
    }
    //    Red and black cards counted apart: this build would count every
    //    black card as a red one, a game nobody asked for.
    if (r.SeparateRedBlack != 0) {
        const double divisor = halfPoints ? 5.0 : 10.0;
        for (int32_t i = 1; i <= 10; ++i)
            if (setup.PointValues2[i] < 1000 &&
                roundToInteger((setup.PointValues2[i] - setup.PointValues[i]) / divisor) != 0)
                refuseSetup(g, colourCountRefusal(kBuild.number, 1));
    }

    // i. The running count at the start of a shoe.
    const int32_t decks = setup.SimSetup.DecksChar;
    if (decks < 1 || decks > 8)
        refuseSetup(g, setupFileForMessages(g) + ": " + std::to_string(decks) +
                           " decks is outside 1..8, so no starting count can be chosen; the run was not started.");
    run.InitialCount[0] =
        r.StartingCounts[static_cast<std::size_t>(decks - 1)] * (r.HalfPoints != 0 ? 2 : 1) + g.props.IRCAdjust;

    // k (first part). The third count: card values 1..10 and its start
    // value, taken before the true-count tables, whose method depends on it.
    for (int32_t i = 1; i <= 10; ++i) {
        const int32_t v = seat.SeatBetCardValues[0][static_cast<std::size_t>(i)];
        run.CardCountValues[i][0] = roundToLong(v / 10.0);
        if (v != 0) {
            run.PerCardValuesOn[0] = -1;
            run.SideCountOn[0] = -1;
        }
    }
    run.CardCountValues[53][0] = seat.SeatSideCountIrc[0];
    setup.PerCardValuesActive[0] = (run.PerCardValuesOn[0] != 0 && run.CardCountValues[53][0] == 0) ? -1 : 0;

    // j. The true-count and insurance tables.
    int32_t slot = 0, player = 0;
    g.TCTable(slot, player);
    g.TCTableIns(slot, player);

    // k. Ace and ten tallies.
    if (seat.SeatAceAdjust[0] != 0) {
        run.SideCountOn[0] = -1;
        run.AceAdjust[0] = seat.SeatAceAdjust[0];
        run.AceAdjustOn[0] = -1;
    }
    if (seat.SeatTenSideCount[0] != 0) {
        run.SideCountOn[0] = -1;
        run.TenSideCountOn[0] = -1;
    }
}

}  // namespace

void newSim(ZbG& g, std::string& name) {
    auto& setup = g.setup;
    auto& run = g.run;
    auto& st = g.standard;

    // 1. Everything a run depends on starts afresh.
    resetRunState(g);
    resetSessionRun(g);
    st = StandardState{};
    run.BetRow[0] = 1;
    g.play.UnseenCards[0] = 0;

    // 2. The set-up pair, the rules, the shoe, the seats and the logs.
    preSim(g, name);
    const auto& sim = setup.SimSetup;

    // 3-5. The multi-strategy's size and the plane layout; every insurance
    //      cell "never".
    Plan plan;
    planLayout(g, plan);
    // 6. The planes at their start values.
    startTables(g);

    // 7a. The sub-strategies of the list.
    planSubStrategies(g, plan);
    // 7b, 7c. The seat's table set, roundings and index range.
    takeSeatStrategyOptions(g, 0);
    // 7d. The special modes set the number of planes.
    plan.planes = plan.listed;
    if (st.HeatOn != 0 || setup.HoleCardingSwitch != 0) plan.planes = 3;
    if (setup.PartialHoleCardingSwitch != 0) plan.planes = 4;
    if (setup.NextCardingSwitch != 0) plan.planes = kMaxSubStrategies;
    run.SubStrategyCount[0] = plan.planes;
    mapDepthPlanes(g, plan);
    // 7e. Next-carding needs a multi-strategy whose list names the strategy
    //     of each next card.
    if (setup.NextCardingSwitch != 0) {
        setup.LoadStrategy = static_cast<int16_t>(sim.NcStrategyNumber);
        if (isBuiltInStrategy(sim.NcStrategyNumber)) {
            g.showMessage(kNoNextCardStrategy);
            setup.closeHandLogs();
            g.props.Abort = -1;
            return;
        }
        const zb::PlayStrategyRecord nc = readMultiStrategy(g, sim.NcStrategyNumber);
        for (int32_t c = 1; c <= 10; ++c) plan.nextCardList[c - 1] = nc.MultiStartCards[static_cast<std::size_t>(c - 1)];
    }
    // 7f. Every plane.
    bool holeCarding = setup.HoleCardingSwitch != 0;
    for (int32_t s = 0; s < plan.planes; ++s) compileSubStrategy(g, plan, s, holeCarding);
    // 7g. The base strategy again, so that its strategy-level values stand.
    loadPlayStrategy(g, static_cast<int16_t>(run.SubStrategyNumber[0][0]));
    // 7h-7k. Point values, the counts and the true-count tables.
    buildCounts(g);
    // 7l. The second strategy (side count, discard and rescue tables).
    const int32_t second = setup.SeatSetup.SeatSideCountNumber[0];
    if (second > 0) {
        requireStrategyFiles(g, second);
        SeatPlan seatPlan;
        seatPlan.seat = 0;
        seatPlan.player = 0;
        seatPlan.subStrategies = plan.planes;
        std::string problem;
        try {
            buildSideCountFactors(g, seatPlan);
        } catch (const zb::EngineError& e) {
            problem = e.what();
        }
        if (!problem.empty()) refuseSetup(g, problem);
    }
    // 7m. The table's doubling and splitting rules in every plane.
    applyPlaneRuleBlanks(g, plan.planes);

    // 8. Down Under's fixed plays.
    applyFixedPatch(g);
    // 9. Rules of the table.
    takeTableRuleFlags(g);
    // 10. Forced betting and playing errors.
    takeErrorIntervals(g);
    st.PlayErrorsOn = run.PlayErrorEvery[0] > 0 ? -1 : 0;
    // 11. Depth classes.
    buildDepthClasses(g);
    // 12. The first round shuffles; the bet tables.
    run.NextCard = 10000;
    newSim2(g);
    // 13. The deal of the full table.
    st.DealOffsetHole = 2 * st.Players + 1;
    st.DealSize = 2 * st.Players + 2;
    // 14. Sessions.
    takeSessionStart(g);
    // 15. Dealer errors.
    takeDealerErrors(g);
    // 16. The last cell of the planes.
    run.IndexTableLast = run.SubStrategyBlocks * st.PlaneWidth - 1;
    // 18. Composition tables no strategy filled are not kept.
    releaseEmptyCompositionTables(g);
    // 19. Statistics options, simple counts.
    st.StatsPlainTC = sim.Reserved7997;
    st.EasyCountOn = std::any_of(sim.SimpleCountOptions.begin(), sim.SimpleCountOptions.end(),
                                 [](int16_t v) { return v != 0; })
                         ? -1
                         : 0;
    // 20. The point values the counting cut-off restores.
    for (int32_t i = 0; i < kStandardCardSlots; ++i) st.SavedCardValues[i] = run.CountValues[0][i];
    // 21. The batch builds: the count slots of the batch tables, from the
    //     lowest count tracked (stored as the count index it names).
    if constexpr (kBuild.batchTables) quillam::setUpBatch(g, sim.QmLowestCountCode);

    // Options this library would play as if they were off.
    const std::string unsupported = unsupportedSetupOption(kBuild.number, sim);
    if (!unsupported.empty()) refuseSetup(g, unsupported);
}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
