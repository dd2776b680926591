// The run set-up: NewSim turns a set-up pair into the working state of the
// engine object, so that the round loop plays without touching a file.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>

#include "common/records/bet_strategy_record.h"
#include "common/records/play_strategy_record.h"
#include "engine/builds/build_support.h"
#include "engine/play/sessions.h"
#include "engine/quillam/several_seat_batch.h"
#include "engine/setup/newsim_steps.h"
#include "engine/standard/standard.h"
#include "engine/index/index_search.h"

namespace zbg {
inline namespace ZBG_NS {

namespace {

template <class T>
void zeroFill(T& a) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memset(&a, 0, sizeof a);
}

template <std::size_t N>
void fillCells(int16_t (&table)[N], int32_t last, int16_t value) {
    table[0] = 0;
    for (std::size_t i = 1; i < N; ++i) table[i] = static_cast<int64_t>(i) <= last ? value : 0;
}

}  // namespace

void resetRunState(ZbG& z) {
    // The run's tables and settings as a fresh object has them, as a whole.
    std::destroy_at(&z.run);
    std::construct_at(&z.run);

    // Per-seat flags of the strategy loading that the true-count tables and
    // the cell decoder read: every run starts them as a fresh object has them.
    zeroFill(z.setup.RcTableHalf);
    zeroFill(z.setup.RunningCountOnly);
    zeroFill(z.setup.PerCardValuesActive);
    zeroFill(z.setup.HalfCountSeat);
    z.setup.TrackStart = z.setup.TrackEnd = z.setup.TrackCards = 9999;
    // The true-count tables of seats a run does not have, and the depths
    // beyond a smaller shoe, hold nothing of an earlier run.
    zeroFill(z.setup.TrueCountTable);
    zeroFill(z.setup.InsuranceTcTable);
}

void startIndexTables(ZbG& z) {
    z.run.SubStrategyBlocks = z.setup.NextCardingSwitch != 0 ? kMaxSubStrategies : kSubStrategyBlocks;
    z.run.SeatStride = z.run.SubStrategyBlocks * kSubStrategyCells;
    z.run.InsuranceStride = z.run.SubStrategyBlocks * kInsuranceSlots;
    if (z.setup.SeatCount < 0 || z.setup.SeatCount > kMaxSeats)
        throw zb::EngineError(setupFileForMessages(z) + ": " + std::to_string(z.setup.SeatCount) +
                              " seats are taken; a table has at most 7");
    for (auto& cell : z.run.InsuranceCells) cell = 9995;
    const int32_t last = z.setup.SeatCount * z.run.SeatStride;
    fillCells(z.run.SplitCells, last, 9999);
    fillCells(z.run.HardDoubleCells, last, 9999);
    fillCells(z.run.SoftDoubleCells, last, 9999);
    fillCells(z.run.HardStandCells, last, -9999);
    fillCells(z.run.SplitStandCells, last, -9999);
    fillCells(z.run.SoftStandCells, last, -9999);
    fillCells(z.run.SurrenderCells, last, 9999);
    std::memset(z.run.CdSurrender2, 220, sizeof z.run.CdSurrender2);
}

void refuseSetup(ZbG& z, const std::string& text) {
    z.showMessage(text);
    z.setup.closeHandLogs();
    z.props.Abort = -1;
    throw zb::EngineError(text);
}

void checkSeatStrategyFiles(ZbG& z) {
    namespace fs = std::filesystem;
    const fs::path folder(z.props.Path);
    for (int32_t seat = 0; seat < z.setup.SeatCount && seat < kMaxSeats; ++seat) {
        if (z.setup.SecondBox[seat] != 0) continue;
        const auto player = static_cast<std::size_t>(z.setup.SeatPlayer[seat]);
        if (player >= static_cast<std::size_t>(kMaxSeats)) continue;
        const std::string who = "Player " + std::to_string(player + 1) + "'s ";
        const int16_t play = z.setup.SeatSetup.SeatPlayNumber[player];
        const fs::path playFile = zb::playStrategyPath(folder, std::stoi(SetupState::StrategyCodeText(play)));
        std::error_code ec;
        if (!fs::is_regular_file(playFile, ec))
            refuseSetup(z, who + "playing strategy file " + playFile.filename().string() +
                               " is not in the data folder; the run was not started.");
        const fs::path betFile = zb::betStrategyPath(folder, z.setup.SeatSetup.SeatBetNumber[player]);
        if (!fs::is_regular_file(betFile, ec))
            refuseSetup(z, who + "betting strategy file " + betFile.filename().string() +
                               " is not in the data folder; the run was not started.");
    }
}

void ZbG::NewSim(std::string& xx) {
    if constexpr (kBuild.standardEngine) {
        standard::newSim(*this, xx);
        return;
    }
    if constexpr (kBuild.indexSearches) {
        index::newSim(*this, xx);
        return;
    }
    // 1. Everything a run depends on starts afresh.
    resetRunState(*this);
    // Sessions start afresh: a run after a run books nothing of the last.
    resetSessionRun(*this);
    // 2. The set-up records are read and the seats laid out.
    PreSim(xx);
    // 3-5. Switching flags (cleared above), insurance and index tables.
    startIndexTables(*this);
    // Every player's own playing and betting strategy must be there: an
    // empty strategy would play a game nobody asked for.
    checkSeatStrategyFiles(*this);

    // 6. The seats in order.
    SeatPlan plan;
    for (int32_t seat = 0; seat < setup.SeatCount; ++seat) {
        if (!planSeat(*this, seat, plan)) {
            // A seat plays by the next card without a strategy for it.
            showMessage(kNoNextCardStrategy);
            setup.closeHandLogs();
            props.Abort = -1;
            return;
        }
        for (int32_t k = 0; k < plan.subStrategies; ++k) loadSubStrategy(*this, plan, k);
        buildSeatCounts(*this, plan);
        buildSideCountFactors(*this, plan);
        applyRestrictions(*this, plan);
    }
    // Options this engine library would play as if they were off.
    const std::string unsupported = unsupportedSetupOption(kBuild.number, setup.SimSetup);
    if (!unsupported.empty()) refuseSetup(*this, unsupported);
    // Only the fullest build counts red and black cards apart.
    if constexpr (!kBuild.colourCounts)
        for (int32_t seat = 0; seat < setup.SeatCount; ++seat)
            for (const int16_t extra : run.ColourValues[seat])
                if (extra != 0)
                    refuseSetup(*this, colourCountRefusal(kBuild.number, setup.SeatPlayer[seat] + 1));
    // 7. The fixed positions of the first seat (the Down Under game only).
    applyFixedPatch(*this);
    // 8, 9. The table-wide rules, tables and features.
    buildTableWideState(*this);

    // 10. The hand-log header, when this run opened the session log; a log
    //     that cannot be written leaves no trace.
    writeHandLogHeaderOnce(*this);
    // 11. A batch's tables and their count slots.
    if constexpr (kBuild.batchTables) quillam::setUpSeatsBatch(*this, setup.SimSetup.QmLowestCountCode);
}

}  // namespace ZBG_NS
}  // namespace zbg
