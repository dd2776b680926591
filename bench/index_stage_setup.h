// The index benchmarks' stages on six decks with the Hi-Lo count: the hard
// hit/stand table (`markCells` ticks the cells to compute in its mask) or the
// whole table set, written as the workers' pair "zzzztempIx" with the
// settings that make a worker take the index job.
#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "engine/tests/fixtures/fixtures.h"

namespace zbbench {

// The index speed option: ZB_BENCH_INDEX_SPEED, else `otherwise`.
inline int indexSpeedOption(int otherwise) {
    const char* text = std::getenv("ZB_BENCH_INDEX_SPEED");
    return text && *text ? std::atoi(text) : otherwise;
}

// The hard hit/stand table's pair, its cells ticked by `markCells`.
template <typename MarkCells>
zb::SetupPair hardHitStandPair(int speed, MarkCells markCells) {
    zb::SetupPair pair = zbfix::gameR1();
    pair.sim.DecksChar = 6;
    zb::setStandardShoe(pair.sim, 6);
    pair.sim.H17Char = 0;
    pair.sim.SimulatorType = 3;
    pair.sim.IndexSpeed = static_cast<std::int16_t>(speed);
    pair.sim.IndexStartCard = 0;
    pair.sim.ShufflePointCards = 78;
    for (std::size_t slot = 0; slot < 7; ++slot) pair.seat.SeatPlayNumber[slot] = zbfix::kHiLoStrategy;
    pair.sim.IndexTableTypes.fill(0);
    pair.sim.IndexTableTypes[6] = -1;
    markCells(pair.sim.IndexMask[6]);
    return pair;
}

// The pair as the workers' "zzzztempIx", with the settings that make a worker
// take the index job.
inline void writeStagePair(const zbfix::FixtureFolder& folder, zb::SetupPair pair) {
    if (const std::string problem = zb::prepareSetupForSave(pair); !problem.empty()) throw std::logic_error(problem);
    folder.writeSetup("zzzztempIx", pair);
    zb::SettingsRecord settings;
    settings.WorkerIndexJob = -1;
    zb::writeSettingsFile(folder.path() / "zuvuzira.dat", settings);
}

template <typename MarkCells>
void writeHardHitStandStage(const zbfix::FixtureFolder& folder, int speed, MarkCells markCells) {
    writeStagePair(folder, hardHitStandPair(speed, markCells));
}

// The rows of each table the table set ticks: every ZB_BENCH_INDEX_ROW_STEP-th
// (default 1, every row), so that a reduced set keeps every table and every
// dealer column.
inline int indexRowStep() {
    const char* text = std::getenv("ZB_BENCH_INDEX_ROW_STEP");
    const int step = text && *text ? std::atoi(text) : 1;
    return step >= 1 ? step : 1;
}

// Every table of a six-deck Hi-Lo index run with every cell ticked (hard and
// soft hit/stand, hard and soft doubling, splitting, surrender; with a row
// step above 1, only those rows) and the insurance index for the set-up's
// decks; returns the pair written.
inline zb::SetupPair writeFullTableSet(const zbfix::FixtureFolder& folder, int speed, int rowStep = 1) {
    zb::SetupPair pair = hardHitStandPair(speed, [](auto&) {});
    for (std::size_t table = 1; table <= 6; ++table) {
        pair.sim.IndexTableTypes[table] = -1;
        for (std::size_t row = 0; row < pair.sim.IndexMask[table].size(); ++row)
            if (row % static_cast<std::size_t>(rowStep) == 0) pair.sim.IndexMask[table][row].fill(255);
    }
    pair.sim.IndexAddInsurance = -1;
    pair.sim.IndexAllInsurance = 0;
    writeStagePair(folder, pair);
    return pair;
}

}  // namespace zbbench
