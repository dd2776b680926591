// A batch as a run job on stand-in worker programs (shell scripts that take
// their first target, say they have played five chunks and leave a prepared
// results file, or end badly, or wait to be ended, or say which chunks they
// begin) and a clock of the test's own: the items finish one after the other
// and are merged and archived, the progress follows the chunks the workers
// begin, a worker that dies stops the batch at once with nothing merged
// (its partner ended with it), and an abort ends the workers and the batch
// at once; the workers' files go with the batch. The listener hears the
// progress and the end the window would show.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/quillam/logic/batch_run.h"
#include "app/quillam/logic/batch_window_logic.h"
#include "app/run/logic/job_progress_text.h"
#include "app/run/logic/run_controller.h"
#include "common/records/quillam_table_record.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/run/run_inputs.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/test_clock.h"

namespace batch_job_cases {
namespace {

using namespace zb;
using namespace zb::quillam::batch;
namespace fs = std::filesystem;

constexpr std::size_t kSixDecks = 3;  // box of six decks
constexpr int kPlainRecord = 33;      // six decks, "S17"
constexpr int kDasRecord = 37;        // six decks, "S17 DAS"

// Time moves only when the test says so.
using zb::testing::TestClock;

struct Heard final : run::JobListener {
    void jobProgress(const run::JobProgress& progress) override { progress_.push_back(progress); }
    void jobEnded(run::JobEnd end, const std::string& message) override { ends.emplace_back(end, message); }
    std::vector<run::JobProgress> progress_;
    std::vector<std::pair<run::JobEnd, std::string>> ends;
};

class BatchJob : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("zb_batch_job_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "programs");
        const fs::path program = folder_ / "programs" / kWorkerProgramName;
        std::ofstream(program)
            << "#!/bin/sh\n"
               "n=${1%%,*}\n"
               "d=\"$ZB_DATA_DIR\"\n"
               ": > \"$d/temp$n.rep\"\n"
               "echo \"$ZB_RUN_SETTINGS\" > \"$d/settings$n\"\n"
               "[ -n \"$ZB_RUN_SETTINGS\" ] && cp \"$d/$ZB_RUN_SETTINGS\" \"$d/read$n.dat\"\n"
               "[ -f \"$d/stay\" ] && exec sleep 30\n"
               "[ -f \"$d/stay$n\" ] && exec sleep 30\n"
               "if [ -f \"$d/chunks\" ]; then\n"
               "  echo \"chunk 1\"; echo \"chunk 3\"\n"
               "  while [ ! -f \"$d/more$n\" ]; do sleep 0.05; done\n"
               "  echo \"chunk 5\"; exec sleep 30\n"
               "fi\n"
               "read line\n"
               "echo \"$line\" >> \"$d/told$n\"\n"
               "echo \"sofar 5\"\n"
               "[ -f \"$d/dies$n\" ] && exit 3\n"
               "cp \"$d/ready$n.SZZ\" \"$d/xxx$n.SZZ\"\n"
               "exit 0\n";
        fs::permissions(program, fs::perms::owner_all);
        settings_.update([&](auto& s) { s.ThreadsSetting = 3; });  // two workers an item
        request_.page.decks[kSixDecks] = true;
        request_.page.rules[0] = request_.page.rules[1] = true;  // two items
        request_.page.players = {1, 1, 1, 1, 1};
        request_.page.simName = "Job";
        request_.setupName = "Batch";
        controller_ = std::make_unique<RunController>(RunController::Folders{folder_, folder_ / "programs"});
        job_ = std::make_unique<BatchRun>(*controller_, settings_, folder_, clock_);
        job_->setListener(&heard_);
    }
    void TearDown() override {
        job_.reset();
        controller_.reset();
        fs::remove_all(folder_);
    }

    // Worker `n`'s results: `rounds` rounds in a cell of the plain table and
    // of the resplit table.
    void readyWorker(int n, float rounds) {
        QuillamTableRecordA a, ra;
        a.RoundsByCell[7] = rounds;
        ra.RoundsByCell[9] = rounds / 2;
        writeQuillamRecords(folder_ / ("ready" + std::to_string(n) + ".SZZ"),
                            {{1, a.toBytes()}, {2, QuillamTableRecordB{}.toBytes()}, {3, ra.toBytes()},
                             {4, QuillamTableRecordB{}.toBytes()}});
    }

    // Ticks a tenth of a second of the test's clock at a time until the job
    // has ended (the stand-ins run in real time meanwhile).
    bool playToTheEnd() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!job_->ended()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            clock_.sleepMilliseconds(100);
            job_->tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    fs::path folder_;
    test::FakePlatform platform_;
    MessageService messages_{platform_};
    SettingsService settings_{messages_};
    TestClock clock_{1000};
    std::unique_ptr<RunController> controller_;
    std::unique_ptr<BatchRun> job_;
    Heard heard_;
    BatchRequest request_;
};

TEST_F(BatchJob, ItemsFinishOneAfterTheOtherAndAreMergedAndArchived) {
    readyWorker(1, 3);
    readyWorker(2, 30);
    job_->start(request_);
    ASSERT_TRUE(playToTheEnd());
    ASSERT_EQ(heard_.ends.size(), 1u);
    EXPECT_EQ(heard_.ends[0].first, run::JobEnd::Completed) << heard_.ends[0].second;
    EXPECT_EQ(job_->outcome().itemsPlayed, 2);
    // Each worker was told its share of 50 million rounds in 5-million chunks: 5 each.
    for (const char* told : {"told1", "told2"}) {
        std::ifstream in(folder_ / told);
        std::string first, second;
        std::getline(in, first);
        std::getline(in, second);
        EXPECT_EQ(first, "millions 5") << told;
        EXPECT_EQ(second, "millions 5") << told;  // the second item's
    }
    // The table went into the archive, and goes from the data folder.
    EXPECT_FALSE(fs::exists(folder_ / quillam_file::kFileName));
    ASSERT_TRUE(unpackBatchArchive(folder_, 1).ok());
    // Both items hold the sum of their workers' cells.
    for (int record : {kPlainRecord, kDasRecord}) {
        const QuillamTablePair pair = readQuillamTablePair(folder_ / quillam_file::kFileName, record);
        EXPECT_EQ(pair.a.RoundsByCell[7], 33) << record;
        const QuillamTablePair resplit = readQuillamTablePair(folder_ / quillam_file::kFileName, record + 2);
        EXPECT_EQ(resplit.a.RoundsByCell[9], 16.5f) << record;
    }
    EXPECT_TRUE(fs::exists(folder_ / "sl1.SZP"));
    // The workers' results and status files went with the batch.
    for (const char* name : {"xxx1.SZZ", "xxx2.SZZ", "temp1.rep", "temp2.rep"})
        EXPECT_FALSE(fs::exists(folder_ / name)) << name;
    // Progress: the items done go 0, 1, 2; the share done is that of the
    // rounds played, as in this process: 50 % after the first item of two,
    // 100 % after both.
    ASSERT_FALSE(heard_.progress_.empty());
    EXPECT_EQ(heard_.progress_.front().subJobsDone, 0);
    EXPECT_EQ(heard_.progress_.front().subJobs, 2);
    EXPECT_EQ(heard_.progress_.back().subJobsDone, 2);
    EXPECT_EQ(heard_.progress_.back().percent, 100);
    bool afterFirst = false;
    for (const run::JobProgress& p : heard_.progress_)
        if (p.subJobsDone == 1 && p.percent == 50) {
            afterFirst = true;
            EXPECT_EQ(p.rounds, 50e6) << "two sofars of 25 million";
        }
    EXPECT_TRUE(afterFirst);
    // The rounds, the rate on the batch's clock since its start at 1000 s,
    // and nothing left at the end.
    const run::JobProgress& last = heard_.progress_.back();
    EXPECT_EQ(last.rounds, 100e6);
    EXPECT_EQ(last.roundsToRun, 100e6);
    EXPECT_DOUBLE_EQ(last.roundsPerSecond, 100e6 / (clock_.now - 1000));
    ASSERT_TRUE(last.secondsLeft);
    EXPECT_EQ(*last.secondsLeft, 0);
}

// Max Threads lowered while a batch runs: the next item has fewer workers,
// and the files of the first item's last worker go with the batch too.
TEST_F(BatchJob, TheFilesOfEveryItemsWorkersGoWithTheBatch) {
    settings_.update([&](auto& s) { s.ThreadsSetting = 4; });  // three workers
    for (int n = 1; n <= 3; ++n)
        readyWorker(n, 3);
    job_->start(request_);
    settings_.update([&](auto& s) { s.ThreadsSetting = 3; });  // two from the second item on
    ASSERT_TRUE(playToTheEnd());
    ASSERT_EQ(heard_.ends.size(), 1u);
    EXPECT_EQ(heard_.ends[0].first, run::JobEnd::Completed) << heard_.ends[0].second;
    for (const std::string& name :
         std::vector<std::string>{"xxx1.SZZ", "xxx2.SZZ", "xxx3.SZZ", "temp1.rep", "temp2.rep", "temp3.rep",
                                  quillam_file::kFileName, std::string(kBatchRunCopyName) + ".zba"})
        EXPECT_FALSE(fs::exists(folder_ / name)) << name;
    EXPECT_TRUE(fs::exists(folder_ / "sl1.SZP"));
}

// Workers that play fewer than five chunks never send "sofar": the progress
// comes from the chunks they say they begin.
TEST_F(BatchJob, WorkersShowTheShareRateAndTimeLeftFromTheChunksTheyBegin) {
    std::ofstream(folder_ / "chunks") << "";
    job_->start(request_);
    clock_.sleepMilliseconds(100);
    job_->tick();
    ASSERT_EQ(controller_->workers().aliveWorkers().size(), 2u);
    // Waits in real time, the test's clock standing, until the workers' lines
    // have come in.
    const auto heardRounds = [this](double rounds) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limit) {
            job_->tick();
            if (!heard_.progress_.empty() && heard_.progress_.back().rounds == rounds) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    // Each worker has begun its third chunk of 5 million: 20 of the batch's
    // 100 million rounds in 10 s, so 2,000,000 rounds/s and 40 s left.
    clock_.now = 1010;
    ASSERT_TRUE(heardRounds(20e6));
    const run::JobProgress first = heard_.progress_.back();
    EXPECT_EQ(first.percent, 20);
    EXPECT_EQ(run::jobProgressText(first, "items"),
              "0 of 2 items, 2,000,000 rounds/s, 0:00:10 elapsed, 0:00:40 left");
    // Both begin their fifth: 40 million in 15 s, 60 million left at that
    // pace take 22.5 s.
    clock_.now = 1015;
    std::ofstream(folder_ / "more1") << "";
    std::ofstream(folder_ / "more2") << "";
    ASSERT_TRUE(heardRounds(40e6));
    const run::JobProgress second = heard_.progress_.back();
    EXPECT_EQ(second.percent, 40);
    EXPECT_EQ(run::jobProgressText(second, "items"),
              "0 of 2 items, 2,666,667 rounds/s, 0:00:15 elapsed, 0:00:23 left");
    job_->abort();
}

TEST_F(BatchJob, AWorkerThatDiesStopsTheBatchWithNothingMerged) {
    readyWorker(1, 3);
    readyWorker(2, 30);
    std::ofstream(folder_ / "dies2") << "";
    job_->start(request_);
    ASSERT_TRUE(playToTheEnd());
    ASSERT_EQ(heard_.ends.size(), 1u);
    EXPECT_EQ(heard_.ends[0].first, run::JobEnd::Failed);
    EXPECT_EQ(heard_.ends[0].second.rfind("Worker 2 ended with status 3", 0), 0u) << heard_.ends[0].second;
    EXPECT_EQ(job_->outcome().itemsPlayed, 0);
    const QuillamTablePair pair = readQuillamTablePair(folder_ / quillam_file::kFileName, kPlainRecord);
    EXPECT_EQ(pair.a.RoundsByCell[7], 0);
    EXPECT_FALSE(fs::exists(folder_ / "sl1.SZP"));
    EXPECT_EQ(settings_.Settings.LastArchiveNumber, 0);
}

// The worker that dies is told at once, while its partner still plays: the
// item stops, its other worker with it, long before that worker would end.
TEST_F(BatchJob, AWorkerThatDiesStopsTheItemAtOnceAndEndsItsPartner) {
    std::ofstream(folder_ / "stay1") << "";  // worker 1 plays on for half a minute
    std::ofstream(folder_ / "dies2") << "";
    job_->start(request_);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!job_->ended() && std::chrono::steady_clock::now() < limit) {
        clock_.sleepMilliseconds(100);
        job_->tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(job_->ended()) << "the batch waited for the worker that still played";
    ASSERT_EQ(heard_.ends.size(), 1u);
    EXPECT_EQ(heard_.ends[0].first, run::JobEnd::Failed);
    EXPECT_EQ(heard_.ends[0].second.rfind("Worker 2 ended with status 3", 0), 0u) << heard_.ends[0].second;
    EXPECT_TRUE(controller_->workers().aliveWorkers().empty()) << "worker 1 was left playing";
    EXPECT_EQ(job_->outcome().itemsPlayed, 0);
    EXPECT_FALSE(fs::exists(folder_ / "sl1.SZP"));
}

TEST_F(BatchJob, WorkersStartATenthOfASecondApartAndAnAbortEndsThemAndTheBatch) {
    std::ofstream(folder_ / "stay") << "";
    job_->start(request_);
    WorkerMaster& master = controller_->workers();
    EXPECT_EQ(master.aliveWorkers().size(), 1u);
    job_->tick();  // no time has passed: the second waits
    EXPECT_EQ(master.aliveWorkers().size(), 1u);
    clock_.sleepMilliseconds(100);
    job_->tick();
    EXPECT_EQ(master.aliveWorkers().size(), 2u);
    EXPECT_TRUE(heard_.ends.empty());

    job_->abort();
    ASSERT_EQ(heard_.ends.size(), 1u);
    EXPECT_EQ(heard_.ends[0].first, run::JobEnd::Aborted);
    EXPECT_TRUE(job_->ended());
    EXPECT_TRUE(master.aliveWorkers().empty());
    job_->tick();  // nothing after the end
    EXPECT_EQ(heard_.ends.size(), 1u);
    EXPECT_FALSE(fs::exists(folder_ / "temp1.rep"));
    EXPECT_FALSE(fs::exists(folder_ / "temp2.rep"));
    EXPECT_FALSE(fs::exists(folder_ / "sl1.SZP"));
    EXPECT_EQ(job_->outcome().itemsPlayed, 0);
}

// The user's configuration "Batch" and settings, as the user saved them
// before Go: what a batch leaves of them, however it ends, is compared
// byte for byte.
struct UserFiles {
    Bytes sim, seat, settings;
    static UserFiles read(const fs::path& folder, const fs::path& settingsFile) {
        return {readAll(folder / "Batch.zba"), readAll(folder / "Batch.cfa"), readAll(settingsFile)};
    }
    static Bytes readAll(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    bool operator==(const UserFiles&) const = default;
};

class BatchOwnCopy : public BatchJob {
protected:
    void SetUp() override {
        BatchJob::SetUp();
        SetupPair user;
        user.sim.DecksChar = 6;
        user.sim.H17Char = 0;
        user.seat.SetupName = "Six decks S17";
        saveSetupPair(folder_, "Batch", user);
        settings_.OpenSettingsRecord(folder_, false);
        settings_.update([](SettingsRecord& s) {
            s.ThreadsSetting = 3;
            s.CurrentSetupName = "Batch";
        });
        before_ = UserFiles::read(folder_, settings_.SettingsFile());
    }
    UserFiles before_;
};

// Every item plays the batch's own copy "zzzztempQm", which its workers are
// told of through the copy's own settings; the user's configuration and
// settings are never written, and the copy goes with the batch.
TEST_F(BatchOwnCopy, ItemsPlayTheirOwnCopyAndTheUsersFilesStayAsTheyWere) {
    readyWorker(1, 3);
    readyWorker(2, 30);
    job_->start(request_);
    ASSERT_TRUE(playToTheEnd());
    ASSERT_EQ(heard_.ends.size(), 1u);
    EXPECT_EQ(heard_.ends[0].first, run::JobEnd::Completed) << heard_.ends[0].second;
    // The configuration byte for byte; of the settings, only what the
    // archive publishes (its number, the batch's archive file) changed.
    const UserFiles after = UserFiles::read(folder_, settings_.SettingsFile());
    EXPECT_TRUE(after.sim == before_.sim);
    EXPECT_TRUE(after.seat == before_.seat);
    SettingsRecord saved = readSettingsFile(settings_.SettingsFile());
    EXPECT_EQ(saved.LastArchiveNumber, 1);
    EXPECT_EQ(trimRight(saved.CurrentSetupName), "Batch");
    EXPECT_EQ(saved.WorkerQuillamJob, 0);
    SettingsRecord expected = SettingsRecord::fromBytes(before_.settings);
    expected.LastArchiveNumber = saved.LastArchiveNumber;
    expected.QmArchiveFile = saved.QmArchiveFile;
    EXPECT_TRUE(saved.toBytes() == expected.toBytes());
    // Each worker read the batch's copy of the settings: the batch job, on
    // the copy's pair.
    for (int n : {1, 2}) {
        std::ifstream told(folder_ / ("settings" + std::to_string(n)));
        std::string name;
        std::getline(told, name);
        EXPECT_EQ(name, std::string(kBatchRunCopyName) + ".dat");
        const SettingsRecord read = readSettingsFile(folder_ / ("read" + std::to_string(n) + ".dat"));
        EXPECT_EQ(read.WorkerQuillamJob, -1);
        EXPECT_EQ(trimRight(read.CurrentSetupName), kBatchRunCopyName);
    }
    for (const char* extension : {".zba", ".cfa", ".dat"})
        EXPECT_FALSE(fs::exists(folder_ / (std::string(kBatchRunCopyName) + extension))) << extension;
}

// The user's Abort: nothing is left of the batch, its table neither (it is
// never archived). The program's end (a logout) stops it the same way but
// leaves the batch's own pair, the mark by which the next start names it.
TEST_F(BatchOwnCopy, AnAbortLeavesNothingAndTheProgramsEndLeavesOnlyTheMark) {
    for (const bool programEnding : {false, true}) {
        SCOPED_TRACE(programEnding ? "the program's end" : "the user's Abort");
        std::ofstream(folder_ / "stay") << "";
        job_ = std::make_unique<BatchRun>(*controller_, settings_, folder_, clock_);
        job_->start(request_);
        ASSERT_TRUE(fs::exists(folder_ / quillam_file::kFileName));
        if (programEnding) job_->programEnding();
        job_->abort();
        ASSERT_TRUE(job_->ended());
        EXPECT_TRUE(UserFiles::read(folder_, settings_.SettingsFile()) == before_);
        EXPECT_FALSE(fs::exists(folder_ / quillam_file::kFileName));
        EXPECT_FALSE(fs::exists(folder_ / runSettingsFileName(kBatchRunCopyName)));
        EXPECT_EQ(setupPairExists(folder_, kBatchRunCopyName), programEnding);
        fs::remove(folder_ / (std::string(kBatchRunCopyName) + ".zba"));
        fs::remove(folder_ / (std::string(kBatchRunCopyName) + ".cfa"));
    }
}

}  // namespace
}  // namespace batch_job_cases
