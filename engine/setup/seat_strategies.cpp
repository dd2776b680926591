// Seat strategies: which playing strategies a seat plays and when it
// switches between them, the copy of each strategy's decision tables into
// the seat's blocks of the index tables, the side-count factor tables and
// the table-wide doubling and splitting restrictions.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/records/file_io.h"
#include "engine/class/rounding.h"
#include "engine/quillam/half_counts.h"
#include "engine/setup/compile_tables.h"
#include "engine/setup/newsim_steps.h"

namespace zbg {
inline namespace ZBG_NS {

namespace {

zb::PlayStrategyRecord readWorkingRecord(const ZbG& z, int32_t number) {
    try {
        return zb::LoadPlayerRecord(z.props.strategyFolder(), number, zb::IfMissing::ReadZeros);
    } catch (const zb::FileError& e) {
        throw zb::EngineError(e.what());
    } catch (const std::invalid_argument& e) {
        throw zb::EngineError("Playing strategy " + zb::playStrategyPath(z.props.strategyFolder(), number).string() + ": " + e.what());
    }
}

void checkSeat(int32_t seat, const char* what) {
    if (seat < 0 || seat >= kMaxSeats)
        throw zb::EngineError(std::string("Run set-up: ") + what + " " + std::to_string(seat) + " is outside 0..6");
}

int16_t toCell(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

// Whether sub-strategy k of the seat is copied in the layout of the
// hole-carding tables (up-card column u kept as it is).
bool alternativeLayout(const ZbG& z, int32_t seat, int32_t k) {
    if (z.setup.PartialHoleCardingSwitch != 0) return k == 1 && z.setup.SimSetup.DownUnderChar == 0;
    if (z.setup.HoleCardingSwitch != 0) return !(seat == 0 && k == 0);
    return false;
}

// Up-card columns copied for sub-strategy k: 0..9, or 0..22 for the
// partial hole-carding strategy of sub-strategy 1.
int32_t lastColumnFor(const ZbG& z, int32_t k) {
    return (k == 1 && z.setup.PartialHoleCardingSwitch != 0 && z.setup.SimSetup.DownUnderChar == 0) ? 22 : 9;
}

}  // namespace

void takeSeatStrategyOptions(ZbG& z, int32_t player) {
    checkSeat(player, "player");
    const auto& seatRecord = z.setup.SeatSetup;
    const auto& sim = z.setup.SimSetup;
    // The rule variant of the seat's tables.
    if (seatRecord.SeatUseSpecifiedTables[static_cast<std::size_t>(player)] != 0) {
        z.setup.StrategyDas = seatRecord.SeatTablesDas[static_cast<std::size_t>(player)];
        z.setup.StrategyH17 = seatRecord.SeatTablesH17[static_cast<std::size_t>(player)];
        z.setup.StrategyNoHole = seatRecord.SeatTablesNoHoleCard[static_cast<std::size_t>(player)];
        z.setup.StrategyDecks = seatRecord.SeatTablesMultiDeck[static_cast<std::size_t>(player)] != 0 ? 6 : 1;
    } else {
        z.setup.StrategyDas = z.setup.DoubleAfterSplit;
        z.setup.StrategyH17 = z.setup.DealerHitsSoft17;
        z.setup.StrategyNoHole = sim.NoHoleCardChar == 1 ? -1 : 0;
        z.setup.StrategyDecks = z.props.Decks;
    }

    // Rounding and index range.
    z.props.namtcd = seatRecord.SeatTcRounding[static_cast<std::size_t>(player)];
    z.setup.DeckRounding = seatRecord.SeatDeckRounding[static_cast<std::size_t>(player)];
    z.setup.IndexRangeHigh = seatRecord.SeatIndexRangeTo[static_cast<std::size_t>(player)];
    z.setup.IndexRangeLow = seatRecord.SeatIndexRangeFrom[static_cast<std::size_t>(player)];
    z.setup.IndexRangeOption = seatRecord.SeatIndexSet[static_cast<std::size_t>(player)];
    if (seatRecord.SeatIndexRangeSetChar[static_cast<std::size_t>(player)] != 'Y') {
        z.setup.IndexRangeHigh = 99;
        z.setup.IndexRangeLow = -99;
    }
}

bool planSeat(ZbG& z, int32_t seat, SeatPlan& plan) {
    checkSeat(seat, "seat");
    plan.seat = seat;
    plan.player = z.setup.SeatPlayer[seat];
    plan.nextCarding = false;
    plan.working = zb::PlayStrategyRecord();
    checkSeat(plan.player, "player");
    const int32_t player = plan.player;
    auto& seatRecord = z.setup.SeatSetup;
    auto& sim = z.setup.SimSetup;

    // 1, 2. Built-in strategies have one table set; a user strategy may be a
    //       multi-strategy that names its members.
    const int32_t number = seatRecord.SeatPlayNumber[static_cast<std::size_t>(player)];
    int32_t n = -1;
    int32_t kind = -1;
    for (int32_t i = 0; i < kMaxSubStrategies; ++i) {
        z.run.SubStrategyNumber[seat][i] = 0;
        z.run.SubStrategyStartCard[seat][i] = 0;
        z.run.SubStrategyBankroll[seat][i] = 0;
    }
    if (isBuiltInStrategy(number)) {
        n = 1;
        z.run.SubStrategyNumber[seat][0] = number;
    } else {
        plan.working = readWorkingRecord(z, number);
        const auto& w = plan.working;
        kind = w.MultiDecisionFactor;
        z.log.PlayFactor[seat] = w.MultiDecisionFactor;
        for (int32_t i = 0; i <= 5; ++i) {
            const auto idx = static_cast<std::size_t>(i);
            z.run.SubStrategyNumber[seat][i] = w.MultiStrategyNumbers[idx];
            z.run.SubStrategyStartCard[seat][i] = w.MultiSwitchValues[idx];
            const int64_t bankroll = w.MultiSwitchBankrolls[idx];
            // A threshold too large to hold in tenths never switches.
            int64_t tenths = bankroll == kNoBankrollSwitch ? kNoBankrollSwitch : bankroll * 10;
            if (tenths > kNoBankrollSwitch || tenths < -kNoBankrollSwitch) tenths = kNoBankrollSwitch;
            z.run.SubStrategyBankroll[seat][i] = static_cast<int32_t>(tenths);
            if (n < 0) {
                if (w.MultiSwitchValues[idx] == 9999 && kind == 0) n = i;
                if (bankroll == kNoBankrollSwitch && kind == 1) n = i;
            }
            if (kind == 2) n = i;
            if (z.run.SubStrategyBankroll[seat][i] == 0) z.run.SubStrategyBankroll[seat][i] = kNoBankrollSwitch;
            if (z.run.SubStrategyStartCard[seat][i] > kLastSwitchCard) z.run.SubStrategyStartCard[seat][i] = kLastSwitchCard;
        }
        if (n < 0) n = 6;
        // Sub-strategy 0 is the seat's own strategy: a list that ends at
        // once still plays it.
        if (n < 1) n = 1;
    }

    // 3. How the seat switches.
    z.run.MultiStrategyOn[seat] = 0;
    z.run.BankrollSwitching[seat] = 0;
    z.run.CardSwitching[seat] = 0;
    if (n > 1) z.run.MultiStrategyOn[seat] = -1;
    if (kind == 1 && z.run.MultiStrategyOn[seat] != 0) {
        z.run.MultiStrategyOn[seat] = 0;
        z.run.BankrollSwitching[seat] = -1;
    }
    if (kind == 2 && z.run.MultiStrategyOn[seat] != 0) {
        z.run.MultiStrategyOn[seat] = 0;
        z.run.CardSwitching[seat] = -1;
    }
    z.run.CardSwitchingOn[seat] = 0;
    if (kind == 2) {
        z.run.MultiStrategyOn[seat] = 0;
        z.run.CardSwitching[seat] = -1;
        z.run.CardSwitchingOn[seat] = -1;
    }

    // 6, 7. The rule variant of the seat's tables, rounding and index range.
    takeSeatStrategyOptions(z, player);

    // 8. Special modes; a later one wins.
    if (z.setup.HoleCardingSwitch != 0) n = 3;
    if (z.setup.PartialHoleCardingSwitch != 0) n = 4;
    if (z.setup.NextCardingSwitch != 0) {
        n = kMaxSubStrategies;
        if (isBuiltInStrategy(sim.NcStrategyNumber)) return false;
        plan.working = readWorkingRecord(z, sim.NcStrategyNumber);
        plan.nextCarding = true;
    }
    if (sim.CutKind == 4) n = 3;
    n = std::min(n, z.run.SubStrategyBlocks);
    plan.subStrategies = n;
    z.run.SubStrategyCount[seat] = n;

    // 4. Card-position tables; only sub-strategies that are loaded are
    //    mapped, so a position never leads to a block without tables.
    for (int32_t p = 0; p < kShoePositions; ++p) {
        z.run.CardStrategyBase[seat][p] = 0;
        z.run.CardStrategy[seat][p] = 0;
        z.run.CardInsuranceBase[seat][p] = 0;
    }
    for (int32_t j = 1; j <= 5 && j < n; ++j) {
        const int32_t start = z.run.SubStrategyStartCard[seat][j];
        if (start <= 0) continue;
        for (int32_t p = start; p <= kLastSwitchCard; ++p) {
            z.run.CardStrategyBase[seat][p] = static_cast<int16_t>(kSubStrategyCells * j);
            z.run.CardStrategy[seat][p] = static_cast<int16_t>(j);
            z.run.CardInsuranceBase[seat][p] = static_cast<int16_t>(kInsuranceSlots * j);
        }
    }
    return true;
}

void loadSubStrategy(ZbG& z, const SeatPlan& plan, int32_t k) {
    const int32_t seat = plan.seat;
    const int32_t player = plan.player;
    const auto playerIdx = static_cast<std::size_t>(player);
    const auto& sim = z.setup.SimSetup;
    const int32_t base = blockBase(z, seat, k);
    const int32_t seatBase = blockBase(z, seat, 0);
    const int32_t lastColumn = lastColumnFor(z, k);

    // 2. Which strategy this sub-strategy loads.
    int32_t number = z.run.SubStrategyNumber[seat][k];
    if (z.setup.HoleCardingSwitch != 0) {
        if (k == 1) number = sim.HcStrategyNumbers[0];
        if (k == 2) number = sim.HcStrategyNumbers[1];
    }
    if (z.setup.PartialHoleCardingSwitch != 0 && k >= 1 && k <= 3)
        number = sim.HcStrategyNumbers[static_cast<std::size_t>(k + 2)];
    if (plan.nextCarding && k >= 1) number = plan.working.MultiStartCards[static_cast<std::size_t>(k - 1)];
    if (sim.CutKind == 4) {
        if (k == 1) number = sim.StStrategyNumbers[0];
        if (k == 2) number = sim.StStrategyNumbers[1];
    }
    if (number < INT16_MIN || number > INT16_MAX)
        throw zb::EngineError(setupFileForMessages(z) + ": seat " + std::to_string(seat + 1) +
                              " names the playing strategy " + std::to_string(number) + ", which cannot exist");
    z.setup.LoadStrategy = static_cast<int16_t>(number);
    z.setup.LoadSeat = seat;

    // 3. Load it and note its name for the hand log.
    z.ccload();
    const auto& s = z.setup.StrategyRecord;
    if (k < kHeaderNamesPerSeat) {
        char* name = z.log.PlayNames[k][seat];
        for (int i = 0; i < kHeaderNameLength; ++i)
            name[i] = i < static_cast<int>(s.StrategyName.size()) ? s.StrategyName[static_cast<std::size_t>(i)] : ' ';
    }

    // 3b. A batch decides on the player's half counts by its first strategy.
    if constexpr (kBuild.batchTables)
        if (seat == 0 && k == 0) quillam::applyHalfCounts(z, s);

    // 4-6. Flags that depend on the loaded strategy.
    z.setup.RunningCountOnly[seat] = s.TrueCountDivisor == 2 ? -1 : 0;
    if (s.HalfPoints != 0 && z.setup.RunningCountOnly[seat] != 0) {
        z.setup.RunningCountOnly[seat] = 0;
        z.setup.RcTableHalf[seat] = -1;
    }
    z.run.InsuranceTweakOn[seat] = s.InsuranceTweak;
    z.run.InsuranceTenths[seat] = s.TenthsIndexes;
    z.setup.SeatSetup.SeatHalfPointsChar[playerIdx] = s.HalfPoints != 0 ? 'Y' : 'N';
    z.run.DeckTotalRc[seat] = z.setup.DeckTotal + 70;
    z.run.DeckTotalTc[seat] = z.setup.DeckTotal + 40;

    // 7. Half counts: the seat's composition values are doubled around 100.
    const bool halfTc = z.setup.SeatSetup.SeatHalfTcChar[playerIdx] == 'Y';
    z.setup.HalfCountSeat[seat] = halfTc ? -1 : 0;
    z.log.HalfCountFlags[seat] = static_cast<int16_t>(z.setup.HalfCountSeat[seat]);
    if (z.setup.RunningCountOnly[seat] != 0) z.setup.HalfCountSeat[seat] = 0;
    //    A batch doubles every index (byte = index + 100), held to -99..99.
    if (z.setup.HalfCountSeat[seat] != 0)
        for (auto& v : z.setup.StrategyRecord.CdIndexValues) {
            if constexpr (kBuild.batchTables) {
                if (v != 0 && v != 100) v = static_cast<uint8_t>(std::clamp(2 * (v - 100), -99, 99) + 100);
            } else if (v >= 1 && v <= 99) {
                v = static_cast<uint8_t>(2 * v - 100);
            }
        }

    // 8. Copy the decision tables into the seat's block.
    const bool alternative = alternativeLayout(z, seat, k);
    // Column 10..22 of the hole-carding strategy exist only when the strategy
    // has them; otherwise the tables hold nothing of this strategy there.
    const int32_t copiedColumns = (lastColumn > 9 && s.DoubleExposure == 0) ? 9 : lastColumn;
    auto position = [&](int32_t u, int32_t t) {
        const int32_t c = alternative ? u : (u <= 8 ? u + 1 : 0);
        if (c >= 10) return seatBase + RunState::kHoleCardExtraBlock * kSubStrategyCells + (c - 10) * kUpCardCells + t;
        return base + c * kUpCardCells + t;
    };
    compileDecisionTables(z, alternative, copiedColumns, position);

    // 9. Composition-dependent and insurance entries.
    buildComposition(z, seat, k);
    buildInsurance(z, seat, k);
}

void buildSideCountFactors(ZbG& z, const SeatPlan& plan) {
    const int32_t seat = plan.seat;
    const auto playerIdx = static_cast<std::size_t>(plan.player);
    const int32_t number = z.setup.SeatSetup.SeatSideCountNumber[playerIdx];
    if (number <= 0) return;
    const auto& sim = z.setup.SimSetup;

    // 1. Without the discard and rescue options the side count adjusts play.
    const bool anyOption = sim.DiscardSplit != 0 || sim.DiscardDouble != 0 || sim.DoubleDownRescue != 0;
    if (!anyOption) {
        z.run.SideCountPlayOn[seat] = -1;
        z.run.SideCountOn[seat] = -1;
    }
    // 2. The side count expected after i cards.
    for (int32_t i = 1; i < kShoePositions; ++i) z.run.QuarterDecksDealt[seat][i] = roundToInteger(i / 13.0);

    // 3. The side-count strategy and the cards it keeps. Loading it must not
    // change the seat's start count: the count-by-depth statistics measure
    // the seat's count from its own strategy's start.
    z.setup.LoadStrategy = static_cast<int16_t>(number);
    z.setup.LoadSeat = seat;
    const int32_t ownStartCount = z.setup.StrategyStartCount[seat];
    z.ccload();
    z.setup.StrategyStartCount[seat] = ownStartCount;
    for (int32_t v = 1; v <= 10; ++v)
        if (z.setup.StrategyRecord.SideCountCards[static_cast<std::size_t>(v - 1)] != 0) z.setup.SideCountValues[seat][v] = 1;

    // 4. Scale and offset of the factors.
    z.setup.HalfCountSeat[seat] = z.setup.SeatSetup.SeatHalfTcChar[playerIdx] == 'Y' ? -1 : 0;
    const int32_t scale = z.setup.HalfCountSeat[seat] == -1 ? 2 : 1;
    const int32_t offset = anyOption ? (z.setup.RunningCountOnly[seat] != 0 ? 70 : 40) : 0;

    // 5. The raw cells into every sub-strategy's block.
    auto factor = [&](const int16_t* table, int32_t r, int32_t u) { return toCell(table[r + 10 * u] * scale + offset); };
    for (int32_t k = 0; k < plan.subStrategies; ++k) {
        const int32_t base = blockBase(z, seat, k);
        for (int32_t u = 0; u <= 9; ++u) {
            const int32_t col = base + (u <= 8 ? u + 1 : 0) * kUpCardCells;
            for (int32_t r = 1; r <= 8; ++r)
                z.run.SideCountFactors[kFactorSoftStand][col + 10 - r] = factor(z.setup.SoftStandTable, r, u);
            for (int32_t r = 0; r <= 9; ++r)
                z.run.SideCountFactors[kFactorHardStand][col + 17 - r] = factor(z.setup.HardStandTable, r, u);
            for (int32_t r = 0; r <= 6; ++r)
                z.run.SideCountFactors[kFactorHardDouble][col + 11 - r] = factor(z.setup.HardDoubleTable, r, u);
            for (int32_t r = 1; r <= 9; ++r) z.run.SideCountFactors[kFactorSplit][col + 11 - r] = factor(z.setup.SplitTable, r, u);
            z.run.SideCountFactors[kFactorSplit][col + 1] = factor(z.setup.SplitTable, 0, u);
            for (int32_t r = 0; r <= 7; ++r)
                z.run.SideCountFactors[kFactorSoftDouble][col + 10 - r] = factor(z.setup.SoftDoubleTable, r, u);
            for (int32_t r = 0; r <= 9; ++r) z.run.DoubleSurrenderCells[col + 17 - r] = factor(z.setup.SurrenderTable, r, u);
        }
    }
}

void applyRuleBlanks(ZbG& z, int32_t firstCell, int32_t columns) {
    const auto& sim = z.setup.SimSetup;
    int32_t hardLast = 0;  // highest hard total that may not be doubled
    switch (sim.HardDoubleKind) {
        case 4: hardLast = 7; break;
        case 3: hardLast = 8; break;
        case 2: hardLast = 9; break;
        case 1: hardLast = 10; break;
        case 0: hardLast = 11; break;
        default: hardLast = 0; break;
    }
    int32_t softLast = 0;
    switch (sim.SoftDoubleKind) {
        case 0: softLast = 11; break;
        case 1: softLast = 8; break;
        default: softLast = 0; break;
    }
    const bool noSplitAces = sim.NoSplitAcesChar == 1;
    for (int32_t c = 0; c < columns; ++c) {
        const int32_t col = firstCell + c * kUpCardCells;
        for (int32_t t = 2; t <= hardLast; ++t) z.run.HardDoubleCells[col + t] = 9999;
        for (int32_t t = 2; t <= softLast; ++t) z.run.SoftDoubleCells[col + t] = 9999;
        if (noSplitAces) z.run.SplitCells[col + 1] = 9999;
    }
}

void applyRestrictions(ZbG& z, const SeatPlan& plan) {
    const int32_t seat = plan.seat;
    for (int32_t k = 0; k < plan.subStrategies; ++k) applyRuleBlanks(z, blockBase(z, seat, k), 10);
    // Columns kept apart for a partial hole-carding strategy, when the last
    // sub-strategy loaded was that one.
    if (plan.subStrategies - 1 == 1 && lastColumnFor(z, 1) == 22)
        applyRuleBlanks(z, blockBase(z, seat, RunState::kHoleCardExtraBlock), 13);
}

void applyFixedPatch(ZbG& z) {
    // Seat 0, sub-strategy 3: hard 18 against a 2 and a 3, hard 19 against a
    // 3, soft 9 against a 3 always hit. These plays belong to the hole-card
    // strategies of the Down Under game; in any other game they would
    // overwrite a seat's own strategy.
    if (z.setup.DownUnderTotal == 1001) return;
    z.run.HardStandCells[948] = 32000;
    z.run.HardStandCells[978] = 32000;
    z.run.HardStandCells[979] = 32000;
    z.run.SoftStandCells[969] = 32000;
}

}  // namespace ZBG_NS
}  // namespace zbg
