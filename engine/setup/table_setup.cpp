// Table-wide set-up of a run: rule flags, error rates, the floating-advantage
// depth table, the betting strategies, custom rules and side-bet stakes,
// sessions, dealer errors, the shuffle script, the shuffle-tracking count
// tables, the Big Player team, and the release of the composition tables no
// strategy of the run filled.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "common/records/file_io.h"
#include "engine/class/rounding.h"
#include "engine/features/bonus_conditions.h"
#include "engine/setup/newsim_steps.h"

namespace zbg {
inline namespace ZBG_NS {

namespace {

// The set-up's surrender code of early surrender against a ten.
constexpr uint8_t kEarlySurrenderTen = 3;

// The side-bet stakes by count cell, in the cells DoBonus books a seat's
// count with (count + 40 for every seat); set-up values the table cannot be
// built from are reported with the set-up file's name.
void buildSideBetStakes(ZbG& z) {
    static_assert(kStakeRows == bonus::kStakeRows && kCustomRules == bonus::kRules);
    const std::string problem = bonus::sideBetStakeTableError(z.setup.SimSetup, z.setup.SeatSetup);
    if (!problem.empty()) throw zb::EngineError(setupFileForMessages(z) + ": " + problem);
    bonus::buildSideBetStakeTable(z.setup.SimSetup, z.setup.SeatSetup, z.run.SideBetStakeTable);
}

void copyTrackingSlot(const ZbG& z, int32_t slot, uint8_t* target) {
    for (int32_t m = 0; m < kTrackRunningCounts; ++m)
        for (int32_t p = 1; p < kTrackPositions; ++p)
            target[m * kTrackPositions + p] = z.setup.TrueCountTable[slot][m - kTcRunningLow][p];
}

void buildTrackingTables(ZbG& z) {
    auto& sim = z.setup.SimSetup;
    const int32_t tracker = roundToLong(sim.StSeatOffset / 10.0);
    if (tracker < 0 || tracker >= kMaxSeats)
        throw zb::EngineError(setupFileForMessages(z) + ": the shuffle tracker's seat " + std::to_string(tracker + 1) +
                              " is outside 1..7");
    z.run.TrackerSeat = tracker;
    z.setup.LoadSeat = tracker;
    int32_t player = z.setup.SeatPlayer[tracker];
    // The rich slug's count grid is read at every tracking cut.
    if (sim.CutKind == 4)
        for (const auto& row : sim.StCountTable)
            for (const auto& slug : row)
                for (const auto& column : slug)
                    for (const float v : column)
                        if (!std::isfinite(v))
                            throw zb::EngineError(
                                setupFileForMessages(z) +
                                ": the shuffle-tracking count table holds a value that is not a "
                                "number");

    // The tracker's own counting settings, as its seat's tables were built
    // with them; what the last loaded strategy left is put back afterwards.
    const auto& kept = z.run.SeatCountKept[tracker];
    int32_t savedPoints[kCardValueSlots], savedPoints2[kCardValueSlots];
    std::memcpy(savedPoints, z.setup.PointValues, sizeof savedPoints);
    std::memcpy(savedPoints2, z.setup.PointValues2, sizeof savedPoints2);
    const int16_t savedRedBlack = z.setup.StrategyRecord.SeparateRedBlack;
    const int32_t savedRounding = z.props.namtcd, savedDeckRounding = z.setup.DeckRounding;
    z.setup.CountKind = kept.countKind;
    z.props.namtcd = kept.tcRounding;
    z.setup.DeckRounding = kept.deckRounding;
    std::memcpy(z.setup.PointValues, kept.pointValues, sizeof kept.pointValues);
    std::memcpy(z.setup.PointValues2, kept.pointValues2, sizeof kept.pointValues2);
    z.setup.StrategyRecord.SeparateRedBlack = kept.separateRedBlack;

    // a. The base table.
    copyTrackingSlot(z, tracker, z.run.TcTableBase);
    // b. The poor and rich slugs of both tracking sets.
    for (int32_t s = 0; s <= 1; ++s)
        for (int32_t zone = 0; zone <= 1; ++zone) {
            auto a = [&](int row) { return static_cast<int32_t>(sim.StZoneTableA[static_cast<std::size_t>(row)][static_cast<std::size_t>(zone)][static_cast<std::size_t>(s)]); };
            auto b = [&](int row) { return static_cast<int32_t>(sim.StZoneTableB[static_cast<std::size_t>(row)][static_cast<std::size_t>(zone)][static_cast<std::size_t>(s)]); };
            z.setup.TrackStart = z.setup.ShuffleSize + b(1) - a(1) + 1;
            z.setup.TrackEnd = a(2) + z.setup.TrackStart + b(2) - 1;
            z.setup.TrackCards = a(3) + z.setup.TrackStart + b(3) - 1;
            int32_t slot = tracker;
            z.TCTable(slot, player);
            uint8_t* target = (zone == 0 ? z.run.TcTablePoorSlug : z.run.TcTableRichSlug) + s * kTrackTableSize;
            copyTrackingSlot(z, tracker, target);
        }
    // c. The tracker's own table back in its slot.
    z.setup.TrackStart = 9999;
    z.setup.TrackEnd = 9999;
    z.run.TcTableSet = 1;
    int32_t slot = tracker;
    z.TCTable(slot, player);

    std::memcpy(z.setup.PointValues, savedPoints, sizeof savedPoints);
    std::memcpy(z.setup.PointValues2, savedPoints2, sizeof savedPoints2);
    z.setup.StrategyRecord.SeparateRedBlack = savedRedBlack;
    z.props.namtcd = savedRounding;
    z.setup.DeckRounding = savedDeckRounding;
}

// A call-in count that no count reaches.
constexpr int16_t kBigPlayerNever = 32000;

void buildBigPlayer(ZbG& z) {
    const auto& sim = z.setup.SimSetup;
    const int32_t rows = sim.BpRows;
    if (rows > 24)
        throw zb::EngineError(setupFileForMessages(z) + ": the Big Player table has " + std::to_string(rows) +
                              " rows; at most 24 can be used");
    // a. Each row's depth in cards (kept within what a shoe position can be).
    int32_t e[25] = {};
    for (int32_t i = 1; i <= rows; ++i) {
        const double cards = std::trunc(static_cast<double>(sim.BpTableValues[static_cast<std::size_t>(i - 1)]) * 52.0 - 1.0);
        e[i - 1] = std::isfinite(cards) ? static_cast<int32_t>(std::clamp(cards, -1000.0, 1000.0)) : 0;
    }
    if (rows >= 0) e[rows] = 0;
    e[0] += 1;
    // b. The call-in counts by shoe position; a position no row covers
    //    never calls the Big Player in.
    std::fill(std::begin(z.run.BpCountByPosition), std::end(z.run.BpCountByPosition), kBigPlayerNever);
    std::fill(std::begin(z.run.BpCodeByPosition), std::end(z.run.BpCodeByPosition), kBigPlayerNever);
    for (int32_t k = 1; k <= rows; ++k)
        for (int32_t j = e[k] + 1; j <= e[k - 1]; ++j) {
            if (z.setup.ShoeSize - j < 0) continue;
            const int32_t p = z.setup.ShoeSize - j + 1;
            if (p < 1 || p >= kShoePositions) continue;
            z.run.BpCountByPosition[p] = static_cast<int16_t>(sim.BpTableCounts[static_cast<std::size_t>(k - 1)] + 40);
            z.run.BpCodeByPosition[p] = static_cast<int16_t>(sim.BpTableCodes[static_cast<std::size_t>(k - 1)] + 40);
        }
    // c. Rounds to get into the game, cumulated.
    z.run.BpEntryCumulative[0] = sim.BpEntryRounds[0];
    for (int32_t i = 1; i <= 4; ++i) z.run.BpEntryCumulative[i] = z.run.BpEntryCumulative[i - 1] + sim.BpEntryRounds[static_cast<std::size_t>(i)];
    // d. The Big Player starts each shoe out of the game.
    if (z.setup.LastPlayerFirstSeat >= 0 && z.setup.LastPlayerFirstSeat < kMaxSeats) z.setup.WongStart[z.setup.LastPlayerFirstSeat] = -1;
}

}  // namespace

void takeTableRuleFlags(ZbG& z) {
    const auto& sim = z.setup.SimSetup;
    // A peek code other than 0, 1 and 2 leaves both peeks off.
    z.run.SoftDoubleHardOn = sim.SoftDoubleHardChar == 1 ? -1 : 0;
    z.run.ResplitAcesOn = sim.ResplitAcesChar == 1 ? -1 : 0;
    z.run.PeekOnAce = 0;
    z.run.PeekOnTen = 0;
    if (sim.PeekChar == 2) {
        z.run.PeekOnAce = -1;
        z.run.PeekOnTen = 0;
    } else if (sim.PeekChar == 1) {
        z.run.PeekOnAce = -1;
        z.run.PeekOnTen = -1;
    }
    z.run.HourRounds = sim.RoundsPerHour;
    z.run.NoHoleCard = sim.NoHoleCardChar == 1 ? -1 : 0;
    z.run.NoHoleLossOn = sim.NoHoleCardLoss != 0 ? z.run.NoHoleCard : 0;
    // Surrender against an ace before the dealer looks: the dealer never peeks.
    if (sim.EarlySurrenderAce != 0) {
        z.run.PeekOnTen = 0;
        z.run.PeekOnAce = 0;
    }
    // Surrender against a ten before the dealer looks: he does not peek
    // under a ten (the set-up page unticks that peek with the rule).
    if (sim.SurrenderChar == kEarlySurrenderTen) z.run.PeekOnTen = 0;
}

void takeErrorIntervals(ZbG& z) {
    const auto& sim = z.setup.SimSetup;
    for (int32_t s = 0; s < kMaxSeats; ++s) {
        z.run.BetErrorEvery[s] = 0;
        z.run.PlayErrorEvery[s] = 0;
        if (s >= z.setup.SeatCount) continue;
        const auto p = static_cast<std::size_t>(z.setup.SeatPlayer[s] + 1);
        if (sim.SeatBetErrors[p] >= 1) z.run.BetErrorEvery[s] = roundToLong(double(sim.RoundsPerHour) / sim.SeatBetErrors[p]);
        if (sim.SeatPlayErrors[p] >= 1) z.run.PlayErrorEvery[s] = roundToLong(double(sim.RoundsPerHour) / sim.SeatPlayErrors[p]);
    }
}

void buildDepthClasses(ZbG& z) {
    const auto& sim = z.setup.SimSetup;
    // A later range wins.
    for (int32_t p = 0; p < kShoePositions; ++p) z.run.FloatRangeByCard[p] = 0;
    for (int32_t k = 1; k <= 7; ++k)
        for (int32_t p = std::max<int32_t>(sim.FloatDeckRanges[static_cast<std::size_t>(k)], 1); p <= 500; ++p)
            z.run.FloatRangeByCard[p] = static_cast<int16_t>(k);
}

void takeSessionStart(ZbG& z) {
    const auto& sim = z.setup.SimSetup;
    for (int32_t p = 0; p < kMaxSeats; ++p) z.run.SessionRounds[p] = 0;
    z.run.SessionBankroll = saturate32(int64_t{sim.SessionBankrollSetting} * 10);
    z.run.SessionTarget = saturate32(int64_t{sim.SessionTargetSetting} * 10);
    for (int32_t p = 0; p < kMaxSeats; ++p) z.run.Bankroll[p] = z.run.SessionBankroll;
}

void takeDealerErrors(ZbG& z) {
    const auto& sim = z.setup.SimSetup;
    for (int32_t k = 0; k <= 6; ++k) {
        z.run.DealerErrorFlags[k] = sim.DealerErrorOn[static_cast<std::size_t>(k)];
        z.run.DealerErrorKeep[k] = static_cast<float>(1.0 - sim.DealerErrorRate[static_cast<std::size_t>(k)] / 1000.0);
    }
}

void releaseEmptyCompositionTables(ZbG& z) {
    if (z.run.CdPresent2 == 0) {
        std::memset(z.run.CdHardStandFlags, 0, sizeof z.run.CdHardStandFlags);
        std::memset(z.run.CdHardStand2, 0, sizeof z.run.CdHardStand2);
    }
    if (z.run.CdPresent3 == 0) std::memset(z.run.CdHardStand3, 0, sizeof z.run.CdHardStand3);
    if (z.run.CdSurrenderPresent == 0) std::memset(z.run.CdSurrender2, 0, sizeof z.run.CdSurrender2);
    if (z.run.CdDoublePresent == 0) std::memset(z.run.CdHardDouble2, 0, sizeof z.run.CdHardDouble2);
    if (z.run.CdSplitPresent == 0) std::memset(z.run.CdSplit, 0, sizeof z.run.CdSplit);
    z.run.CdStandOn = z.run.CdPresent2 | z.run.CdPresent3;
}

void buildTableWideState(ZbG& z) {
    auto& sim = z.setup.SimSetup;

    // 1. Rule flags.
    takeTableRuleFlags(z);
    // 2. Betting and playing errors, rounds per error.
    takeErrorIntervals(z);
    // 3. Floating-advantage range by card position.
    buildDepthClasses(z);

    // 4. The first round shuffles.
    z.run.NextCard = 10000;
    // 5. The betting strategies.
    z.NewSim2();
    // 6. The cards of the first deal: two for each seat and the up card.
    z.run.FirstDealCards = 2 * z.setup.SeatCount + 1;

    // 7. Custom rules and the side-bet stakes.
    z.run.CustomRulesOn = 0;
    z.run.RuleSuitsUsed = 0;
    for (int32_t k = 0; k < kCustomRules; ++k) {
        const auto ki = static_cast<std::size_t>(k);
        if (sim.CustomRuleFlags[ki][0] == 0) continue;
        z.run.CustomRulesOn = -1;
        if (sim.CustomRulePlayerHand[ki][2] != 0 || sim.CustomRuleDealerHand[ki][2] != 0) z.run.RuleSuitsUsed = -1;
    }
    std::memset(z.run.SideBetStakeTable, 0, sizeof z.run.SideBetStakeTable);
    if (z.run.CustomRulesOn != 0) buildSideBetStakes(z);

    // 8. Sessions, in tenths of a unit.
    takeSessionStart(z);
    // 9. Dealer errors.
    takeDealerErrors(z);

    // 10. The shuffle script of the hand-shuffle simulator.
    z.run.RealShuffleOn = sim.SimulatorType == 4 ? -1 : 0;
    if (z.run.RealShuffleOn != 0) {
        try {
            z.run.ShuffleScript = readShuffleScript(z.props.Path, sim.ShuffleScriptNumber);
        } catch (const zb::FileError& e) {
            throw zb::EngineError(e.what());
        }
    }

    // 11. The identities of the full shoe, summed in 16 bits.
    uint16_t sum = 0;
    for (int32_t i = 1; i <= std::min<int32_t>(z.setup.ShuffleSize, 470); ++i) sum = static_cast<uint16_t>(sum + z.setup.ShoeCards[i]);
    z.run.ShoeChecksum = static_cast<int16_t>(sum);

    // 12. Shuffle tracking.
    buildTrackingTables(z);

    // 13. The last cell of the seats' decision tables, which a switch of
    //     strategy by cards must not pass.
    z.run.IndexTableLast = z.setup.SeatCount * z.run.SeatStride - 1;

    // 14. The Big Player team.
    z.run.BigPlayerOn = (sim.SimulatorType == 1 || sim.SimulatorType == 4) ? sim.TeamPlayOn : 0;
    if (z.run.BigPlayerOn != 0) buildBigPlayer(z);

    // 15. Composition tables that no strategy filled are not kept.
    releaseEmptyCompositionTables(z);

    // 16. Side bets sized by the side count.
    z.run.SideBetSideCount = 0;
    for (int32_t k = 0; k < kCustomRules; ++k)
        if (sim.CustomRuleFlags[static_cast<std::size_t>(k)][0] != 0 && sim.SideBetUseSideCount[static_cast<std::size_t>(k)] != 0)
            z.run.SideBetSideCount = -1;
}

}  // namespace ZBG_NS
}  // namespace zbg
