// The worker program run on the index job of a stage whose one table has
// only some cells marked, and the values it stored for them: the whole path
// from the set-up to the index database, as the multi-process index window
// drives it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/run/logic/worker_master.h"
#include "common/index_db/index_db.h"
#include "common/records/settings_record.h"
#include "engine/index/tests/index_test_support.h"
#include "worker/worker_main.h"

namespace workercells {

// A cell of the index mask: its row (0 the first) and dealer column (1 the
// first: 2 .. 9, X, A).
struct MaskCell {
    int row, column;
};

// Runs one worker per dealer column in `columns` on `decks` decks (dealer
// standing on soft 17, the Hi-Lo strategy, speed option 3) for the cells of
// table `kind`, and returns the stored value by (database row, column).
inline std::map<std::pair<int, int>, std::int16_t> workerValues(const zbfix::FixtureFolder& folder, int decks,
                                                                 int kind, const std::vector<MaskCell>& cells,
                                                                 const std::vector<int>& columns) {
    namespace fs = std::filesystem;
    zb::SetupPair stage = ixtest::indexGame(decks, false, 3, zbfix::kHiLoStrategy);
    stage.sim.IndexTableTypes.fill(0);
    stage.sim.IndexTableTypes[static_cast<std::size_t>(kind)] = -1;
    for (auto& table : stage.sim.IndexMask)
        for (auto& row : table) row.fill(0);
    for (const MaskCell& c : cells)
        stage.sim.IndexMask[static_cast<std::size_t>(kind)][static_cast<std::size_t>(c.row)]
                           [static_cast<std::size_t>(c.column - 1)] = 255;
    folder.writeSetup("zzzztempIx", stage);
    zb::SettingsRecord settings;
    settings.WorkerIndexJob = -1;
    zb::writeSettingsFile(folder.path() / "zuvuzira.dat", settings);
    // The database is there before the workers start, as the index window
    // leaves it; workers starting together on a folder without one race to
    // make it.
    zb::indexdb::writeEmptyDatabase(folder.path() / zb::indexdb::kFileName);

    ::setenv("ZB_ENGINE_TEST_SEED", "77", 1);  // the same shoes on every run
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / zb::kWorkerProgramName;
    zb::WorkerMaster master(program, folder.path(), folder.path() / "record.lst");
    for (const int column : columns) EXPECT_EQ(master.start(column, std::to_string(column)), "");
    EXPECT_TRUE(master.waitForAll(std::chrono::minutes(20)));
    ::unsetenv("ZB_ENGINE_TEST_SEED");
    for (const int column : columns)
        EXPECT_EQ(master.exitStatus(column).value_or(-1), zb::kWorkerDone) << master.errorOutput(column);

    std::map<std::pair<int, int>, std::int16_t> values;
    zb::indexdb::IndexDatabase db(folder.path() / zb::indexdb::kFileName);
    for (const auto& stored : db.rowsAfter(0)) {
        const auto value = zb::indexdb::parseValue(stored.row.val);
        EXPECT_TRUE(value) << stored.row.val;
        if (value) values[{stored.row.row, stored.row.col}] = static_cast<std::int16_t>(*value);
    }
    return values;
}

}  // namespace workercells
