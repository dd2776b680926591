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
#include "engine/quillam/several_seat_batch.h"
#include "engine/setup/newsim_steps.h"
#include "engine/standard/standard.h"

namespace zbg {
inline namespace ZBG_NS {

namespace {

// Positions count from 1; entry 0 of the per-position offset tables keeps the zero it is cleared
// to.
constexpr int kLastPosition = 415;
constexpr int32_t kNever = 999999999;
// The betting strategy a batch gives its player.
constexpr int32_t kBatchBetStrategy = 29998;

// Turns a bankroll threshold from units into tenths, multiplying in 64 bits so that an overflow is
// seen before narrowing. 0 means no threshold and becomes kNever, as does a product too large for
// 32 bits: 214,748,364 units give 2,147,483,640, while 214,748,365 give kNever. Too low a value is
// held at INT32_MIN.
int32_t bankrollTenths(int32_t units) {
    if (units == 0 || units == kNever) return kNever;
    const int64_t tenths = 10LL * units;
    if (tenths > INT32_MAX) return kNever;
    if (tenths < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(tenths);
}

}  // namespace

// Option 1 picks the kind of rebate: 0 is by session, any other value per hand, and 3 per hand
// with RebateAllHands as well. Option 0 must be -1 for any of it to apply. Flags are -1 for on and
// 0 for off.
void takeRebateSettings(ZbG& z) {
    auto& sim = z.setup.SimSetup;
    z.setup.RebatePerHand = sim.RebateOptions[1] != 0 ? -1 : 0;
    z.setup.SessionRebate = sim.RebateOptions[1] == 0 ? -1 : 0;
    z.setup.RebateAllHands = sim.RebateOptions[1] == 3 ? -1 : 0;
    if (sim.RebateOptions[0] != -1) {
        // Clearing the percentage before the range check lets a set-up with the rebate switched
        // off pass whatever percentage it still holds.
        sim.RebatePercent = 0;
        z.setup.RebatePerHand = z.setup.SessionRebate = z.setup.RebateAllHands = 0;
    }
    // A rebate is a share of the loss: beyond 0 to 100 percent its factors
    // lose their meaning (and -100 divides by zero).
    if (sim.RebatePercent < 0 || sim.RebatePercent > 100)
        throw zb::EngineError(setupFileForMessages(z) + ": a rebate of " +
                              std::to_string(sim.RebatePercent) + " percent cannot be used (0 to 100)");
    z.setup.SessionRebatePercent = z.setup.SessionRebate == -1 ? sim.RebatePercent : 0;
    // The factor is in thousandths. At 10 percent this gives (100 - 10) * 10 = 900, and the other
    // formula below 1000000 / 1100, about 909.09.
    z.setup.RebateFactor = (100.0 - sim.RebatePercent) * 10.0;
    if (sim.RebateOptions[2] != 0) z.setup.RebateFactor = 1000000.0 / (10.0 * sim.RebatePercent + 1000.0);
    // This has to come last: without a per-hand rebate the factor is the neutral 1000, which both
    // formulas also give at 0 percent.
    if (z.setup.RebatePerHand != -1) z.setup.RebateFactor = 1000;
}

// Converts the seat's eight rules in place, so it must run exactly once on the raw file codes: a
// second run would take a converted 1 (Won) for Lost and make it -1.
void normaliseProgressionRules(ZbG& z, int32_t seat) {
    // File codes 0 Won, 1 Lost, 2 Last Bet, 3 Last Hand Status become
    // 1, -1, 2, 3.
    bool progression = false;
    for (int c = 0; c < 8; ++c) {
        int32_t& rule = z.setup.ProgressionRules[seat][c];
        if (rule == 1) rule = -1;
        else if (rule == 0) rule = 1;
        // Rules 6 and 7 are converted but have no say here. Progression stays off only when the
        // first six are all 3.
        if (c <= 5 && rule != 3) progression = true;
    }
    z.setup.ProgressionOn[seat] = progression ? -1 : 0;
}

// Works in place on BetRecord, so it belongs after each read and before the tables are checked or
// copied.
void ZbG::ConvBB() {
    zb::WidenLegacyBetTables(setup.BetRecord);
}

// Lays out the back-counting rules of the strategy now in BetRecord for seat p, in row
// kWongRowStride * k + p. Block 0 must come first: it fills the rows of every block and sets
// WongByDepthOn, by which later blocks decide whether they may replace their row. The thresholds
// are multiplied by mm, which is a reference and may be changed here.
void ZbG::DoPreWong(int32_t& k, int32_t& p, int32_t& mm) {
    if constexpr (kBuild.standardEngine) {
        standard::doPreWong(*this, k, p, mm);
        return;
    }
    if (k < 0 || k >= kBetBlocks || p < 0 || p >= kMaxSeats)
        throw zb::EngineError("DoPreWong: block " + std::to_string(k) + " of seat " + std::to_string(p) +
                              " is outside blocks 0..5 of seats 0..6");
    // A batch whose player counts in half points doubles every threshold.
    if constexpr (kBuild.batchTables)
        if (setup.SeatSetup.SeatHalfTcChar[0] == 'Y') mm = 2;
    auto& r = setup.BetRecord;
    // Older records keep one start and stop value for every depth column.
    zb::fillDepthColumns(r, false);
    // Looks at index p, the seat's block 0 row, whichever block is being laid out. In the loop
    // below that row is written on the first pass, before the first test.
    auto playsBackCounting = [&] { return (setup.WongEntryRule[p] >= 1 || setup.WongExitRule[p] >= 1) && setup.SecondBox[p] == 0; };
    if (k == 0) {
        setup.WongStart[p] = 0;
        setup.WongByDepthOn[p] = r.WongByDepth;
        setup.TableSearchRounds[p] = r.FindTableDelay;
        setup.LeaveTableOnExit[p] = r.ForceShuffleOnExit;
        // With a 312-card shoe and 52 restricted cards this is 261. The value 9999 lies past every
        // shoe position and so sets no limit.
        setup.LastEntryPosition[p] = r.SecondCutCard != 0 ? setup.ShoeSize - r.RestrictedCards + 1 : 9999;
        for (int c = 0; c < kBetBlocks; ++c) {
            const int q = kWongRowStride * c + p;
            setup.WongEntryRule[q] = r.WongInCondition;
            setup.WongExitRule[q] = r.WongOutCondition;
            setup.WongStart[p] = playsBackCounting() ? -1 : 0;
            // By depth, row c takes depth column c; otherwise every row repeats column 0, so the
            // row offset by position makes no difference.
            const auto d = static_cast<std::size_t>(r.WongByDepth != 0 ? c : 0);
            setup.WongEntryLevel[q] = r.WongInValues[d] * mm;
            setup.WongExitLevel[q] = r.WongOutValues[d] * mm;
            setup.WongLeaveLevel[q] = r.ObserveStopValues[d] * mm;
        }
        setup.WongExitLimit[p] = r.WongOutLimit;
        // A re-entry delay of 3 is stored as -4 and a delay of 0 as -1, which keeps it apart from
        // the 1 used when EnterShoeMultiple is off.
        setup.AfterExitState[p] = r.EnterShoeMultiple != 0 ? -r.ReentryDelay - 1 : 1;
        return;
    }
    // A seat whose first strategy back-counts by depth keeps its depth rows.
    if (setup.WongByDepthOn[p] == -1) return;
    const int q = kWongRowStride * k + p;
    setup.WongEntryRule[q] = r.WongInCondition;
    setup.WongExitRule[q] = r.WongOutCondition;
    if (playsBackCounting()) setup.WongStart[p] = -1;
    // A later block takes column k of its own strategy, not column 0, and writes a single row.
    const auto d = static_cast<std::size_t>(k);
    setup.WongEntryLevel[q] = r.WongInValues[d] * mm;
    setup.WongExitLevel[q] = r.WongOutValues[d] * mm;
    setup.WongLeaveLevel[q] = r.ObserveStopValues[d] * mm;
    // A block without rules of its own, on a seat that waits to enter: the
    // seat enters at once while that block is in force. The row is the
    // block's own row of this seat.
    if (r.WongInCondition == 0 && r.WongOutCondition == 0 && setup.WongEntryRule[p] >= 1) setup.WongEntryRule[q] = 1;
}

// Builds the betting tables seat by seat. Each strategy is read into the one shared BetRecord, and
// the helpers below copy from whatever it holds at that moment, so every read must be followed by
// its copies before the next. A seat takes one of three paths: several strategies switched during
// play, three strategies for a tracked shoe, or a single one.
void ZbG::NewSim2() {
    if constexpr (kBuild.standardEngine) {
        standard::newSim2(*this);
        return;
    }
    auto& sim = setup.SimSetup;
    const std::filesystem::path folder(props.strategyFolder());

    // 2. The loss rebate of the run.
    takeRebateSettings(*this);

    // 3. Every seat's betting state starts afresh.
    setup.MaxBet = 200;
    // The clearing is needed because a seat writes just the entries that apply to it: a single
    // strategy fills one block of columns, and LastRoundOn is set but not reset further down.
    std::memset(setup.BetTable1, 0, sizeof(setup.BetTable1));
    std::memset(setup.BetTable2, 0, sizeof(setup.BetTable2));
    std::memset(setup.BetColumnOffset, 0, sizeof(setup.BetColumnOffset));
    std::memset(setup.WongRowOffset, 0, sizeof(setup.WongRowOffset));
    std::memset(setup.SubBetNumber, 0, sizeof(setup.SubBetNumber));
    std::memset(setup.SubBetStartCard, 0, sizeof(setup.SubBetStartCard));
    std::memset(setup.SubBetBankroll, 0, sizeof(setup.SubBetBankroll));
    std::memset(setup.CountBaseByBlock, 0, sizeof(setup.CountBaseByBlock));
    std::memset(setup.ProgressionRules, 0, sizeof(setup.ProgressionRules));
    std::memset(setup.MultiHandIncrement, 0, sizeof(setup.MultiHandIncrement));
    std::memset(setup.WongEntryRule, 0, sizeof(setup.WongEntryRule));
    std::memset(setup.WongExitRule, 0, sizeof(setup.WongExitRule));
    std::memset(setup.WongEntryLevel, 0, sizeof(setup.WongEntryLevel));
    std::memset(setup.WongExitLevel, 0, sizeof(setup.WongExitLevel));
    std::memset(setup.WongLeaveLevel, 0, sizeof(setup.WongLeaveLevel));
    for (int s = 0; s < kMaxSeats; ++s) {
        setup.WongStart[s] = setup.BetByBankroll[s] = setup.BetAlternating[s] = 0;
        setup.LastRoundOn[s] = setup.LastRoundCards[s] = 0;
        setup.BetsByRunningCount[s] = setup.BetByDepth[s] = setup.CountBase[s] = setup.EntryBet[s] = setup.ProgressionOn[s] = 0;
        setup.WongByDepthOn[s] = 0;
        setup.TableSearchRounds[s] = setup.LeaveTableOnExit[s] = setup.WongExitLimit[s] = setup.AfterExitState[s] = 0;
        setup.LastEntryPosition[s] = 9999;
    }

    // Reads betting strategy `number` into BetRecord, widened to the current
    // table format.
    auto readBet = [&](int32_t number, bool tablesUsed) {
        try {
            setup.BetRecord = zb::readBetStrategy(folder, number, zb::IfMissing::ReadZeros);
        } catch (const zb::FileError& e) {
            throw zb::EngineError(e.what());
        }
        ConvBB();
        // The first read of a seat merely finds out whether the record switches between
        // strategies, so its own bet tables are not held to the check.
        if (!tablesUsed) return;
        const auto problems = zb::checkBetStrategy(setup.BetRecord);
        if (!problems.empty())
            throw zb::EngineError("Betting strategy " + zb::betStrategyPath(folder, number).string() + ": " +
                                  problems.front());
    };

    const int32_t seats = std::clamp<int32_t>(setup.SeatSetup.PlayerCount, 0, kMaxSeats);
    for (int32_t s = 0; s < seats; ++s) {
        // s numbers the seat in the run and p the player's entry in the set-up. Results are stored
        // by s, except BetFactor, which goes by p.
        const auto p = static_cast<std::size_t>(setup.SeatPlayer[s]);
        const bool multi = [&] {
            // Leaves the seat's record in BetRecord, where the multi branch later finds its list
            // of strategies.
            readBet(setup.SeatSetup.SeatBetNumber[p], false);
            // The batch's own betting strategy carries the player's second hand.
            if constexpr (kBuild.batchTables)
                if (setup.SeatSetup.SeatBetNumber[p] == kBatchBetStrategy) quillam::takeSecondHand(*this, setup.BetRecord);
            return setup.BetRecord.MultiBetOn != 0;
        }();
        // Switching between strategies takes precedence over shoe tracking.
        const bool tracking = !multi && setup.TrackingCutOn != 0;
        if (!multi && !tracking) readBet(setup.SeatSetup.SeatBetNumber[p], true);
        auto byRunningCount = [&] { setup.BetsByRunningCount[s] = setup.RunningCountOnly[s] != 0 ? -1 : setup.BetRecord.ByRunningCount; };
        byRunningCount();

        // One back-counting block per deck of depth, the sixth for the rest.
        for (int pos = 1; pos <= kLastPosition; ++pos)
            setup.WongRowOffset[s][pos] = kWongRowStride * std::min((pos - 1) / 52, 5);
        setup.BetByDepth[s] = setup.BetRecord.MultiBetOn;

        // Block i takes columns 22 * i to 22 * i + 21, so column 5 of block 2 lands in column 49.
        // Row 0 is not copied.
        auto copyBlock = [&](int i) {
            for (int b = 1; b < kBetRows; ++b)
                for (int r = 0; r < 22; ++r) {
                    setup.BetTable1[s][b][22 * i + r] = setup.BetRecord.advancedTable(r, b);
                    setup.BetTable2[s][b][22 * i + r] = setup.BetRecord.advancedTable2(r, b);
                }
            setup.MultiHandIncrement[s][i] = setup.BetRecord.MultiHandIncrement;
        };
        auto entryAndProgression = [&] {
            // Hands and bet share one number, (hands - 1) * 1000 + bet: two hands of 50 give 1050,
            // one hand of 50 gives 50.
            setup.EntryBet[s] = setup.BetRecord.ResetAfterShuffle == -1
                              ? static_cast<int16_t>(setup.BetRecord.ShuffleHands * 1000 + setup.BetRecord.ShuffleBet - 1000)
                              : 0;
            for (int c = 0; c < 8; ++c) setup.ProgressionRules[s][c] = setup.BetRecord.LastHandStatus[static_cast<std::size_t>(c)];
        };
        auto lastRound = [&] {
            // Sets but does not clear, so one block with a last-round bet turns it on for the
            // whole seat, and the last such block's value stands.
            if (setup.BetRecord.LastRoundBet != 0) {
                setup.LastRoundOn[s] = -1;
                setup.LastRoundCards[s] = setup.BetRecord.LastRoundBetUnits;
            }
        };
        auto blockSettings = [&](int i) {
            lastRound();
            // The entry bet, the progression rules and the seat's count base come from the first
            // block alone.
            if (i == 0) {
                entryAndProgression();
                setup.CountBase[s] = setup.BetRecord.CountRangeBase;
            }
            // Stored at the block's first column, the same number that BetColumnOffset holds for
            // that block.
            setup.CountBaseByBlock[s][22 * i] = setup.BetRecord.CountRangeBase;
        };
        // Covers the whole tables, including row 0 and blocks no strategy filled, so it must
        // follow the last copyBlock.
        auto zeroBetsBecomeOne = [&] {
            for (int b = 0; b < kBetRows; ++b)
                for (int c = 0; c < kBetColumns; ++c) {
                    if (setup.BetTable1[s][b][c] == 0) setup.BetTable1[s][b][c] = 1;
                    if (setup.BetTable2[s][b][c] == 0) setup.BetTable2[s][b][c] = 1;
                }
        };

        if (multi) {
            // Several strategies, switched by shoe position, bankroll or turns.
            const int32_t factor = setup.BetRecord.MultiBetFactor;
            setup.BetFactor[p] = factor;
            // Factor 1 switches by bankroll and 2 by turns; any other value leaves the switch by
            // shoe position set above.
            if (factor == 1) {
                setup.BetByDepth[s] = 0;
                setup.BetByBankroll[s] = -1;
            } else if (factor == 2) {
                setup.BetByDepth[s] = 0;
                setup.BetByBankroll[s] = 0;
                setup.BetAlternating[s] = -1;
            }
            for (int k = 0; k < kBetBlocks; ++k) {
                setup.SubBetNumber[s][k] = setup.BetRecord.MultiBetNumbers[static_cast<std::size_t>(k)];
                // A start beyond the last position is pulled back to it, so 500 becomes 415. A
                // start of 0 or less gives the block no positions.
                setup.SubBetStartCard[s][k] =
                    std::min<int32_t>(setup.BetRecord.MultiBetSwitchValues[static_cast<std::size_t>(k)], kLastPosition);
                setup.SubBetBankroll[s][k] = bankrollTenths(setup.BetRecord.MultiBetBankrolls[static_cast<std::size_t>(k)]);
            }
            for (int pos = 1; pos <= kLastPosition; ++pos) {
                setup.BetColumnOffset[s][pos] = 0;
                setup.WongRowOffset[s][pos] = 0;
            }
            // Each block overwrites from its start to the end of the shoe, so where several have
            // started the highest-numbered one holds. With block 1 starting at 53 and block 2 at
            // 105, card 60 gets column offset 22 and card 120 gets 44.
            for (int b = 1; b < kBetBlocks; ++b)
                if (setup.SubBetStartCard[s][b] > 0)
                    for (int pos = setup.SubBetStartCard[s][b]; pos <= kLastPosition; ++pos) {
                        setup.BetColumnOffset[s][pos] = static_cast<int16_t>(22 * b);
                        setup.WongRowOffset[s][pos] = kWongRowStride * b;
                    }
            for (int32_t i = 0; i < kBetBlocks; ++i) {
                // All six are read and checked, so a faulty strategy stops the set-up even if its
                // block has no positions.
                readBet(setup.SubBetNumber[s][i], true);
                // The name is cut to 26 characters and padded with blanks to a fixed 30, copied
                // without a terminating zero.
                std::string name = setup.BetRecord.BetName.substr(0, 26);
                name.resize(30, ' ');
                std::memcpy(setup.BetNames[s][i], name.data(), 30);
                // Repeated because BetRecord now holds the first strategy played instead of the
                // record that lists them.
                if (i == 0) byRunningCount();
                copyBlock(i);
                blockSettings(i);
                // Fresh variables for each block, as DoPreWong takes references and can turn the
                // multiplier into 2.
                int32_t seat = s, one = 1;
                DoPreWong(i, seat, one);
            }
            zeroBetsBecomeOne();
        } else if (tracking) {
            // The seat's own strategy, then the poor and the rich slug's.
            const int32_t numbers[3] = {setup.SeatSetup.SeatBetNumber[p], sim.StStrategyNumbers[2], sim.StStrategyNumbers[3]};
            for (int i = 0; i < 3; ++i) {
                readBet(numbers[i], true);
                copyBlock(i);
                blockSettings(i);
                // Back-counting follows the seat's own strategy; the slug strategies add bets and
                // block settings but no entry or exit rules.
                if (i == 0) {
                    int32_t block = 0, seat = s, one = 1;
                    DoPreWong(block, seat, one);
                }
            }
            zeroBetsBecomeOne();
        } else {
            int32_t block = 0, seat = s, one = 1;
            DoPreWong(block, seat, one);
            setup.CountBase[s] = setup.BetRecord.CountRangeBase;
            copyBlock(0);
            lastRound();
            entryAndProgression();
            setup.WongExitLimit[s] = setup.BetRecord.WongOutLimit;
        }

        // Runs after all three paths, once the raw codes have been copied from the record.
        normaliseProgressionRules(*this, s);
    }
}

}  // namespace ZBG_NS
}  // namespace zbg
