// The worker's batch job as the main program starts it: one chunk of a
// one-player batch item written as records 1 to 4 of "xxx<i>.SZZ", whose
// tables hold every round of the chunk; an aborted job leaves no file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <numeric>
#include <string>

#include "app/run/logic/worker_master.h"
#include "common/records/quillam_table_record.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "engine/tests/fixtures/fixtures.h"
#include "worker/quillam_job.h"
#include "worker/worker_main.h"

namespace worker_quillam_job_cases {

namespace fs = std::filesystem;

fs::path workerProgram() { return fs::read_symlink("/proc/self/exe").parent_path() / zb::kWorkerProgramName; }

// Game R1 dealt to the batch cut with no ace splits (so every round of a
// chunk enters the tables once), as the batch's worker plays it.
void writeBatchItem(const zbfix::FixtureFolder& folder) {
    zb::SetupPair pair = zbfix::gameR1();
    pair.sim.RoundsPerShoe = 1000;
    pair.sim.NoSplitAcesChar = 1;
    pair.sim.QmLowestCountCode = 37;
    pair.seat.SetupName = pair.seat.SetupTitle = "Batch Item";
    ASSERT_EQ(zb::prepareSetupForSave(pair), "");
    folder.writeSetup("Batch Item", pair);
    zb::SettingsRecord settings;
    settings.CurrentSetupName = "Batch Item";
    settings.WorkerQuillamJob = -1;
    zb::writeSettingsFile(folder.path() / "zuvuzira.dat", settings);
}

TEST(WorkerQuillamJob, OneChunkIntoTheTableFile) {
    zbfix::FixtureFolder folder("worker_quillam");
    writeBatchItem(folder);
    zb::WorkerMaster master(workerProgram(), folder.path(), folder.path() / "record.lst");
    ASSERT_EQ(master.start(3, "3,1"), "");
    ASSERT_TRUE(master.waitForAll(std::chrono::minutes(5)));
    EXPECT_EQ(master.exitStatus(3).value_or(-1), zb::kWorkerDone);
    // The master heard which chunk the worker began.
    std::vector<std::pair<int, zb::protocol::Message>> heard = master.receive();
    EXPECT_EQ(heard,
              (std::vector<std::pair<int, zb::protocol::Message>>{{3, zb::protocol::ChunkStarted{1}}}));

    const fs::path file = folder.path() / "xxx3.SZZ";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 4 * zb::quillam_file::kRecordSize);
    const zb::QuillamTablePair plain = zb::readQuillamTablePair(file, 1);
    const zb::QuillamTablePair resplit = zb::readQuillamTablePair(file, 3);
    auto total = [](const auto& cells) { return std::accumulate(cells.begin(), cells.end(), 0.0); };
    // QLMTop 5: one chunk is 5,000,000 rounds, each in one cell.
    EXPECT_EQ(total(plain.a.RoundsByCell), 5'000'000);
    EXPECT_EQ(total(resplit.a.RoundsByCell), 5'000'000);
    EXPECT_EQ(plain.a.ResultsByCell, resplit.a.ResultsByCell) << "no ace splits: both games alike";
    EXPECT_GT(total(plain.b.SquaresByCell), 5'000'000 * 100.0);
    EXPECT_EQ(total(resplit.b.SkipsByDepth), 0);
    EXPECT_EQ(plain.a.HalfCounts, "N");
    EXPECT_EQ(resplit.a.HalfCounts, "N");
}

TEST(WorkerQuillamJob, AnAbortLeavesNoFile) {
    zbfix::FixtureFolder folder("worker_quillam_abort");
    writeBatchItem(folder);
    zb::WorkerMaster master(workerProgram(), folder.path(), folder.path() / "record.lst");
    ASSERT_EQ(master.start(4, "4,0"), "");  // no target: plays until told
    EXPECT_TRUE(master.send(4, zb::protocol::Abort{}));
    ASSERT_TRUE(master.waitForAll(std::chrono::minutes(5)));
    EXPECT_EQ(master.exitStatus(4).value_or(-1), zb::kWorkerDone);
    EXPECT_FALSE(fs::exists(folder.path() / "xxx4.SZZ"));
}

TEST(WorkerQuillamJob, RecordsThreeAndOneShareTheHalfCountFields) {
    zb::QuillamJobSums sums;
    sums.halfCounts = "Y";
    sums.halfRounding = 2;
    sums.skipped[7] = 3;
    sums.occ[5] = 11;
    sums.occRsa[5] = 12;
    const auto records = sums.records();
    ASSERT_EQ(records.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(records[static_cast<std::size_t>(i)].first, i + 1);
    const auto a1 = zb::QuillamTableRecordA::fromBytes(records[0].second);
    const auto b2 = zb::QuillamTableRecordB::fromBytes(records[1].second);
    const auto a3 = zb::QuillamTableRecordA::fromBytes(records[2].second);
    const auto b4 = zb::QuillamTableRecordB::fromBytes(records[3].second);
    EXPECT_EQ(a1.HalfCounts, "Y");
    EXPECT_EQ(a3.HalfCounts, "Y");
    EXPECT_EQ(a1.HalfRounding, 2);
    EXPECT_EQ(a3.HalfRounding, 2);
    EXPECT_EQ(a1.RoundsByCell[5], 11);
    EXPECT_EQ(a3.RoundsByCell[5], 12);
    EXPECT_EQ(b2.SkipsByDepth[7], 3);
    EXPECT_EQ(b4.SkipsByDepth[7], 0);
}

}  // namespace worker_quillam_job_cases
