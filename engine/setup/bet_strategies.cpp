// Betting strategies of a run: each seat's bet tables by previous bet and
// count, the block in force at each shoe position, the back-counting rules,
// the progression rules and the loss rebate, all laid out once so that the
// round loop only indexes.
#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/records/file_io.h"
#include "engine/class/zbg.h"
#include "engine/setup/newsim_steps.h"

namespace zbg {
inline namespace ZBG_NS {

namespace {

constexpr int kLastPosition = 415;
constexpr int32_t kNever = 999999999;

int32_t bankrollTenths(int32_t units) {
    if (units == 0 || units == kNever) return kNever;
    const int64_t tenths = 10LL * units;
    if (tenths > INT32_MAX) return kNever;
    if (tenths < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(tenths);
}

}  // namespace

void ZbG::ConvBB() {
    if constexpr (!kBuild.roundLoop) return;
    zb::WidenLegacyBetTables(BetRecord);
}

void ZbG::DoPreWong(int32_t& k, int32_t& p, int32_t& mm) {
    if constexpr (!kBuild.roundLoop) return;
    if (k < 0 || k >= kBetBlocks || p < 0 || p >= kMaxSeats)
        throw zb::EngineError("DoPreWong: block " + std::to_string(k) + " of seat " + std::to_string(p) +
                              " is outside blocks 0..5 of seats 0..6");
    auto& r = BetRecord;
    // Older records keep one start and stop value for every depth column.
    zb::fillDepthColumns(r, false);
    auto playsBackCounting = [&] { return (WongEntryRule[p] >= 1 || WongExitRule[p] >= 1) && SecondBox[p] == 0; };
    if (k == 0) {
        WongStart[p] = 0;
        WongByDepthOn[p] = r.WongByDepth;
        TableSearchRounds[p] = r.FindTableDelay;
        LeaveTableOnExit[p] = r.ForceShuffleOnExit;
        LastEntryPosition[p] = r.SecondCutCard != 0 ? ShoeSize - r.RestrictedCards + 1 : 9999;
        for (int c = 0; c < kBetBlocks; ++c) {
            const int q = kWongRowStride * c + p;
            WongEntryRule[q] = r.WongInCondition;
            WongExitRule[q] = r.WongOutCondition;
            WongStart[p] = playsBackCounting() ? -1 : 0;
            const auto d = static_cast<std::size_t>(r.WongByDepth != 0 ? c : 0);
            WongEntryLevel[q] = r.WongInValues[d] * mm;
            WongExitLevel[q] = r.WongOutValues[d] * mm;
            WongLeaveLevel[q] = r.ObserveStopValues[d] * mm;
        }
        WongExitLimit[p] = r.WongOutLimit;
        AfterExitState[p] = r.EnterShoeMultiple != 0 ? -r.ReentryDelay - 1 : 1;
        return;
    }
    // A seat whose first strategy back-counts by depth keeps its depth rows.
    if (WongByDepthOn[p] == -1) return;
    const int q = kWongRowStride * k + p;
    WongEntryRule[q] = r.WongInCondition;
    WongExitRule[q] = r.WongOutCondition;
    if (playsBackCounting()) WongStart[p] = -1;
    const auto d = static_cast<std::size_t>(k);
    WongEntryLevel[q] = r.WongInValues[d] * mm;
    WongExitLevel[q] = r.WongOutValues[d] * mm;
    WongLeaveLevel[q] = r.ObserveStopValues[d] * mm;
    // A block without rules of its own, on a seat that waits to enter: the
    // seat enters at once while that block is in force. The row is the
    // block's own row of this seat.
    if (r.WongInCondition == 0 && r.WongOutCondition == 0 && WongEntryRule[p] >= 1) WongEntryRule[q] = 1;
}

void ZbG::NewSim2() {
    if constexpr (!kBuild.roundLoop) return;
    auto& sim = SimSetup;
    const std::filesystem::path folder(Path);

    // 2. The loss rebate of the run.
    RebatePerHand = sim.RebateOptions[1] != 0 ? -1 : 0;
    SessionRebate = sim.RebateOptions[1] == 0 ? -1 : 0;
    RebateAllHands = sim.RebateOptions[1] == 3 ? -1 : 0;
    if (sim.RebateOptions[0] != -1) {
        sim.RebatePercent = 0;
        RebatePerHand = SessionRebate = RebateAllHands = 0;
    }
    // A rebate is a share of the loss: beyond 0 to 100 percent its factors
    // lose their meaning (and -100 divides by zero).
    if (sim.RebatePercent < 0 || sim.RebatePercent > 100)
        throw zb::EngineError(setupFileForMessages(*this) + ": a rebate of " +
                              std::to_string(sim.RebatePercent) + " percent cannot be used (0 to 100)");
    SessionRebatePercent = SessionRebate == -1 ? sim.RebatePercent : 0;
    RebateFactor = (100.0 - sim.RebatePercent) * 10.0;
    if (sim.RebateOptions[2] != 0) RebateFactor = 1000000.0 / (10.0 * sim.RebatePercent + 1000.0);
    if (RebatePerHand != -1) RebateFactor = 1000;

    // 3. Every seat's betting state starts afresh.
    MaxBet = 200;
    std::memset(BetTable1, 0, sizeof(BetTable1));
    std::memset(BetTable2, 0, sizeof(BetTable2));
    std::memset(BetColumnOffset, 0, sizeof(BetColumnOffset));
    std::memset(WongRowOffset, 0, sizeof(WongRowOffset));
    std::memset(SubBetNumber, 0, sizeof(SubBetNumber));
    std::memset(SubBetStartCard, 0, sizeof(SubBetStartCard));
    std::memset(SubBetBankroll, 0, sizeof(SubBetBankroll));
    std::memset(CountBaseByBlock, 0, sizeof(CountBaseByBlock));
    std::memset(ProgressionRules, 0, sizeof(ProgressionRules));
    std::memset(MultiHandIncrement, 0, sizeof(MultiHandIncrement));
    std::memset(WongEntryRule, 0, sizeof(WongEntryRule));
    std::memset(WongExitRule, 0, sizeof(WongExitRule));
    std::memset(WongEntryLevel, 0, sizeof(WongEntryLevel));
    std::memset(WongExitLevel, 0, sizeof(WongExitLevel));
    std::memset(WongLeaveLevel, 0, sizeof(WongLeaveLevel));
    for (int s = 0; s < kMaxSeats; ++s) {
        WongStart[s] = BetByBankroll[s] = BetAlternating[s] = 0;
        LastRoundOn[s] = LastRoundCards[s] = 0;
        BetsByRunningCount[s] = BetByDepth[s] = CountBase[s] = EntryBet[s] = ProgressionOn[s] = 0;
        WongByDepthOn[s] = 0;
        TableSearchRounds[s] = LeaveTableOnExit[s] = WongExitLimit[s] = AfterExitState[s] = 0;
        LastEntryPosition[s] = 9999;
    }

    // Reads betting strategy `number` into BetRecord, widened to the current
    // table format.
    auto readBet = [&](int32_t number, bool tablesUsed) {
        try {
            BetRecord = zb::readBetStrategy(folder, number, zb::IfMissing::ReadZeros);
        } catch (const zb::FileError& e) {
            throw zb::EngineError(e.what());
        }
        ConvBB();
        if (!tablesUsed) return;
        const auto problems = zb::checkBetStrategy(BetRecord);
        if (!problems.empty())
            throw zb::EngineError("Betting strategy " + zb::betStrategyPath(folder, number).string() + ": " +
                                  problems.front());
    };

    const int32_t seats = std::clamp<int32_t>(SeatSetup.PlayerCount, 0, kMaxSeats);
    for (int32_t s = 0; s < seats; ++s) {
        const auto p = static_cast<std::size_t>(SeatPlayer[s]);
        const bool multi = [&] {
            readBet(SeatSetup.SeatBetNumber[p], false);
            return BetRecord.MultiBetOn != 0;
        }();
        const bool tracking = !multi && TrackingCutOn != 0;
        if (!multi && !tracking) readBet(SeatSetup.SeatBetNumber[p], true);
        auto byRunningCount = [&] { BetsByRunningCount[s] = RunningCountOnly[s] != 0 ? -1 : BetRecord.ByRunningCount; };
        byRunningCount();

        // One back-counting block per deck of depth, the sixth for the rest.
        for (int pos = 1; pos <= kLastPosition; ++pos)
            WongRowOffset[s][pos] = kWongRowStride * std::min((pos - 1) / 52, 5);
        BetByDepth[s] = BetRecord.MultiBetOn;

        auto copyBlock = [&](int i) {
            for (int b = 1; b < kBetRows; ++b)
                for (int r = 0; r < 22; ++r) {
                    BetTable1[s][b][22 * i + r] = BetRecord.advancedTable(r, b);
                    BetTable2[s][b][22 * i + r] = BetRecord.advancedTable2(r, b);
                }
            MultiHandIncrement[s][i] = BetRecord.MultiHandIncrement;
        };
        auto entryAndProgression = [&] {
            EntryBet[s] = BetRecord.ResetAfterShuffle == -1
                              ? static_cast<int16_t>(BetRecord.ShuffleHands * 1000 + BetRecord.ShuffleBet - 1000)
                              : 0;
            for (int c = 0; c < 8; ++c) ProgressionRules[s][c] = BetRecord.LastHandStatus[static_cast<std::size_t>(c)];
        };
        auto lastRound = [&] {
            if (BetRecord.LastRoundBet != 0) {
                LastRoundOn[s] = -1;
                LastRoundCards[s] = BetRecord.LastRoundBetUnits;
            }
        };
        auto blockSettings = [&](int i) {
            lastRound();
            if (i == 0) {
                entryAndProgression();
                CountBase[s] = BetRecord.CountRangeBase;
            }
            CountBaseByBlock[s][22 * i] = BetRecord.CountRangeBase;
        };
        auto zeroBetsBecomeOne = [&] {
            for (int b = 0; b < kBetRows; ++b)
                for (int c = 0; c < kBetColumns; ++c) {
                    if (BetTable1[s][b][c] == 0) BetTable1[s][b][c] = 1;
                    if (BetTable2[s][b][c] == 0) BetTable2[s][b][c] = 1;
                }
        };

        if (multi) {
            // Several strategies, switched by shoe position, bankroll or turns.
            const int32_t factor = BetRecord.MultiBetFactor;
            BetFactor[p] = factor;
            if (factor == 1) {
                BetByDepth[s] = 0;
                BetByBankroll[s] = -1;
            } else if (factor == 2) {
                BetByDepth[s] = 0;
                BetByBankroll[s] = 0;
                BetAlternating[s] = -1;
            }
            for (int k = 0; k < kBetBlocks; ++k) {
                SubBetNumber[s][k] = BetRecord.MultiBetNumbers[static_cast<std::size_t>(k)];
                SubBetStartCard[s][k] =
                    std::min<int32_t>(BetRecord.MultiBetSwitchValues[static_cast<std::size_t>(k)], kLastPosition);
                SubBetBankroll[s][k] = bankrollTenths(BetRecord.MultiBetBankrolls[static_cast<std::size_t>(k)]);
            }
            for (int pos = 1; pos <= kLastPosition; ++pos) {
                BetColumnOffset[s][pos] = 0;
                WongRowOffset[s][pos] = 0;
            }
            for (int b = 1; b < kBetBlocks; ++b)
                if (SubBetStartCard[s][b] > 0)
                    for (int pos = SubBetStartCard[s][b]; pos <= kLastPosition; ++pos) {
                        BetColumnOffset[s][pos] = static_cast<int16_t>(22 * b);
                        WongRowOffset[s][pos] = kWongRowStride * b;
                    }
            for (int32_t i = 0; i < kBetBlocks; ++i) {
                readBet(SubBetNumber[s][i], true);
                std::string name = BetRecord.BetName.substr(0, 26);
                name.resize(30, ' ');
                std::memcpy(BetNames[s][i], name.data(), 30);
                if (i == 0) byRunningCount();
                copyBlock(i);
                blockSettings(i);
                int32_t seat = s, one = 1;
                DoPreWong(i, seat, one);
            }
            zeroBetsBecomeOne();
        } else if (tracking) {
            // The seat's own strategy, then the poor and the rich slug's.
            const int32_t numbers[3] = {SeatSetup.SeatBetNumber[p], sim.StStrategyNumbers[2], sim.StStrategyNumbers[3]};
            for (int i = 0; i < 3; ++i) {
                readBet(numbers[i], true);
                copyBlock(i);
                blockSettings(i);
                if (i == 0) {
                    int32_t block = 0, seat = s, one = 1;
                    DoPreWong(block, seat, one);
                }
            }
            zeroBetsBecomeOne();
        } else {
            int32_t block = 0, seat = s, one = 1;
            DoPreWong(block, seat, one);
            CountBase[s] = BetRecord.CountRangeBase;
            copyBlock(0);
            lastRound();
            entryAndProgression();
            WongExitLimit[s] = BetRecord.WongOutLimit;
        }

        // File codes 0 Won, 1 Lost, 2 Last Bet, 3 Last Hand Status become
        // 1, -1, 2, 3.
        bool progression = false;
        for (int c = 0; c < 8; ++c) {
            int32_t& rule = ProgressionRules[s][c];
            if (rule == 1) rule = -1;
            else if (rule == 0) rule = 1;
            if (c <= 5 && rule != 3) progression = true;
        }
        ProgressionOn[s] = progression ? -1 : 0;
    }
}

}  // namespace ZBG_NS
}  // namespace zbg
