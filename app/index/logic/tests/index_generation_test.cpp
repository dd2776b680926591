// An index generation as a run job on stand-in workers (shell scripts that
// wait until the test has delivered their column's rows and report record,
// or die at once) and a clock of the test's own: the poll follows the clock,
// the columns finish and hand their slots on, the stage ends with its
// strategy and report; a worker that dies stops the generation with what
// the others finished kept; an abort ends the workers and the job at once,
// and so do workers that end on an abort sent from elsewhere.
#include "app/index/logic/index_generation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "app/run/logic/worker_master.h"
#include "common/index_db/index_db.h"
#include "common/records/byte_io.h"
#include "common/records/file_io.h"
#include "common/records/index_report_record.h"
#include "common/records/settings_record.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"
#include "common/testing/test_clock.h"

namespace index_generation_cases {
namespace {

using namespace zb;
using namespace zb::multiindex;
namespace fs = std::filesystem;

constexpr int kNewStrategy = 150;

using zb::testing::TestClock;

struct Heard final : GenerationListener {
    void stageStarted(const Stage& stage, const SimSetupRecord&, bool) override { stages.push_back(stage.label); }
    void gridChanged() override { ++gridChanges; }
    void stageEnded() override {}
    void say(const std::string& message) override { said.push_back(message); }
    void jobProgress(const run::JobProgress& p) override { progress.push_back(p); }
    void jobEnded(run::JobEnd end, const std::string& message) override { ends.emplace_back(end, message); }
    std::vector<std::string> stages, said;
    int gridChanges = 0;
    std::vector<run::JobProgress> progress;
    std::vector<std::pair<run::JobEnd, std::string>> ends;
};

class Generation : public ::testing::Test {
protected:
    // One stage, hard hit/stand only: 16 against X and A, 12 against 2,
    // so columns 1, 9 and 10 have a cell each; two worker slots.
    std::unique_ptr<IndexGeneration> make(const std::string& workerBody) {
        const fs::path program = dir / "worker.sh";
        std::ofstream(program) << "#!/bin/sh\n" << workerBody << "\n";
        ::chmod(program.c_str(), 0755);
        GenerationSetup setup;
        setup.dataFolder = dir.path();
        SimSetupRecord& sim = setup.genSim;
        sim.DecksChar = 6;
        sim.DasChar = 1;
        sim.IndexTableTypes[6] = -1;
        sim.IndexMask[6][1][8] = 255;
        sim.IndexMask[6][1][9] = 255;
        sim.IndexMask[6][5][0] = 255;
        setup.startDecks = 6;
        StageOptions options;
        options.dasChar = 1;
        setup.plan = stagePlan(options);
        setup.createStrategy = true;
        setup.newStrategyNumber = kNewStrategy;
        setup.strategy.StrategyName = "Made By Workers";
        setup.report = dir / "temp.rep";
        writeIndexReportFile(setup.report, {});
        settings.update([&](auto& s) { s.ThreadsSetting = 2; });
        auto job = std::make_unique<IndexGeneration>(
            std::move(setup), std::make_unique<indexdb::IndexDatabase>(dir / indexdb::kFileName), settings, clock,
            master);
        job->setListener(&heard);
        return job;
    }
    // What a worker hands over for its column's one cell.
    void deliver(int row, int col, const std::string& val) {
        indexdb::IndexDatabase db(dir / indexdb::kFileName);
        db.insert({static_cast<std::int16_t>(row), static_cast<std::int16_t>(col), 0, val, 6, 1, 65280});
        IndexReportRecord record;
        record.Title = "column " + std::to_string(col);
        record.CountValues.fill(IndexReportRecord::kEmptySlot);
        appendIndexReportRecords(dir / ("temp" + std::to_string(col) + ".rep"), {record});
        std::ofstream(dir / ("done" + std::to_string(col))) << "";
    }
    // Polls on the clock until `done` holds (the stand-ins run in real time).
    bool pollUntil(IndexGeneration& job, const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            clock.sleepMilliseconds(2500);
            job.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    PlayStrategyRecord made() {
        PlayStrategyRecord record;
        PlayStrategyExtension extension;
        readPlayStrategy(dir.path(), kNewStrategy, record, extension);
        return record;
    }

    zb::testing::TempFolder dir;
    test::FakePlatform platform;
    MessageService messages{platform};
    SettingsService settings{messages};
    TestClock clock;
    // The run's one worker master, on the stand-in make() writes.
    WorkerMaster master{dir / "worker.sh", dir.path(), workerRecordFile(dir.path())};
    Heard heard;
    const std::string waitsForItsColumn = "while [ ! -e \"$ZB_DATA_DIR/done$1\" ]; do sleep 0.01; done";
};

TEST_F(Generation, ThePollFollowsTheClockAndTheColumnsFinishTheStage) {
    auto job = make(waitsForItsColumn);
    job->start();
    ASSERT_TRUE(job->running());
    EXPECT_EQ(heard.stages, (std::vector<std::string>{": DAS/S17"}));
    EXPECT_EQ(job->startedColumns(), (std::set<int>{1, 9}));
    deliver(6, 1, "-31504");
    clock.sleepMilliseconds(2000);
    job->tick();  // the poll interval has not passed: nothing read
    EXPECT_EQ(heard.gridChanges, 0);
    ASSERT_TRUE(pollUntil(*job, [&] { return job->startedColumns().size() == 3; }));
    EXPECT_EQ(heard.gridChanges, 1);
    EXPECT_EQ(heard.progress.back().subJobs, 3);
    EXPECT_EQ(heard.progress.back().subJobsDone, 1);
    EXPECT_EQ(heard.progress.back().percent, 33);
    deliver(2, 9, "1098");
    deliver(2, 10, "3");
    ASSERT_TRUE(pollUntil(*job, [&] { return job->ended(); }));
    ASSERT_EQ(heard.ends.size(), 1u);
    EXPECT_EQ(heard.ends[0].first, run::JobEnd::Completed);
    EXPECT_FALSE(job->endedAfterOneStage());
    EXPECT_EQ(heard.progress.back().subJobsDone, 3);
    EXPECT_EQ(heard.progress.back().percent, 100);
    EXPECT_EQ(readIndexReportFile(dir / "temp.rep").size(), 3u);
    EXPECT_EQ(made().indexCell(0, 1, 1, 8), 1098);
    EXPECT_EQ(made().StrategyName.substr(0, 15), "Made By Workers");
    EXPECT_FALSE(fs::exists(dir / "zzzztempIx.zba"));
}

// The stage's workers learn their job and their set-up from the stage's own
// copy, written as the stage starts: the user's settings file is never
// written by the stage, and a column started after the user changed the
// settings (another configuration opened) still reads the stage's copy. The
// copy goes with the generation, however it ends.
TEST_F(Generation, TheStagesWorkersReadItsOwnCopyNeverTheUsersSettings) {
    const fs::path userFile = dir / "zuvuzira.dat";
    SettingsRecord user;
    user.CurrentSetupName = "Hi-Lo six decks";
    writeSettingsFile(userFile, user);
    settings.useSettingsRecord(readSettingsFile(userFile), userFile);
    for (const bool aborted : {false, true}) {
        SCOPED_TRACE(aborted ? "aborted" : "completed");
        // Each stand-in keeps what it was told: the file named to it and the
        // settings record in that file, as it found them when it started
        // (the record last, whole, by a rename: the test waits for it).
        auto job = make(
            "echo \"$ZB_RUN_SETTINGS\" > \"$ZB_DATA_DIR/named$1\"\n"
            "cp \"$ZB_DATA_DIR/$ZB_RUN_SETTINGS\" \"$ZB_DATA_DIR/told$1.part\"\n"
            "mv \"$ZB_DATA_DIR/told$1.part\" \"$ZB_DATA_DIR/told$1.dat\"\n" +
            waitsForItsColumn);
        for (int column : {1, 9, 10}) {
            fs::remove(dir / ("done" + std::to_string(column)));
            fs::remove(dir / ("told" + std::to_string(column) + ".dat"));
        }
        const Bytes before = readWholeFile(userFile);
        job->start();
        ASSERT_EQ(job->startedColumns(), (std::set<int>{1, 9}));
        EXPECT_TRUE(readWholeFile(userFile) == before) << "the stage wrote the user's settings";
        // The user opens another configuration while the first columns play.
        ASSERT_TRUE(settings.update([](SettingsRecord& s) { s.CurrentSetupName = "Spanish 21"; }));
        const Bytes userMade = readWholeFile(userFile);
        deliver(6, 1, "-31504");
        ASSERT_TRUE(pollUntil(*job, [&] { return job->startedColumns().size() == 3; }));
        ASSERT_TRUE(pollUntil(*job, [&] { return fs::exists(dir / "told10.dat"); }));
        for (int column : {1, 9, 10}) {
            SCOPED_TRACE(column);
            const SettingsRecord told = readSettingsFile(dir / ("told" + std::to_string(column) + ".dat"));
            EXPECT_EQ(trimRight(told.CurrentSetupName), "zzzztempIx");
            EXPECT_EQ(told.WorkerIndexJob, -1);
            EXPECT_EQ(told.WorkerQuillamJob, 0);
            std::ifstream named(dir / ("named" + std::to_string(column)));
            std::string name;
            std::getline(named, name);
            EXPECT_EQ(name, "zzzztempIx.dat");
        }
        if (aborted) {
            job->abort();
        } else {
            deliver(2, 9, "1098");
            deliver(2, 10, "3");
            ASSERT_TRUE(pollUntil(*job, [&] { return job->ended(); }));
        }
        EXPECT_TRUE(job->ended());
        EXPECT_TRUE(readWholeFile(userFile) == userMade) << "the user's settings as the user left them";
        for (const char* file : {"zzzztempIx.zba", "zzzztempIx.cfa", "zzzztempIx.dat"})
            EXPECT_FALSE(fs::exists(dir / file)) << file;
        ASSERT_TRUE(settings.update([](SettingsRecord& s) { s.CurrentSetupName = "Hi-Lo six decks"; }));
        heard = Heard{};
        master.forgetEnded();
    }
}

TEST_F(Generation, AWorkerThatDiesStopsItKeepingWhatTheOthersFinished) {
    auto job = make("[ \"$1\" = 9 ] && { echo \"no engine\" >&2; exit 3; }\n" + waitsForItsColumn);
    job->start();
    deliver(6, 1, "-31504");
    ASSERT_TRUE(pollUntil(*job, [&] { return job->ended(); }));
    ASSERT_EQ(heard.ends.size(), 1u);
    EXPECT_EQ(heard.ends[0].first, run::JobEnd::Failed);
    EXPECT_NE(heard.ends[0].second.find("column headed \"X\""), std::string::npos) << heard.ends[0].second;
    EXPECT_NE(heard.ends[0].second.find("no engine"), std::string::npos) << heard.ends[0].second;
    EXPECT_EQ(job->failedColumns(), (std::set<int>{9}));
    EXPECT_EQ(job->grid().rows[3].cells[9].text, "failed");
    const PlayStrategyRecord record = made();
    EXPECT_EQ(record.StrategyName.substr(0, 25), "Made By Workers (stopped)");
    EXPECT_EQ(record.indexCell(0, 1, 5, 0), -31504);
}

TEST_F(Generation, AnAbortEndsTheWorkersAndTheJobAtOnce) {
    auto job = make(waitsForItsColumn);
    job->start();
    ASSERT_EQ(job->startedColumns(), (std::set<int>{1, 9}));
    job->abort();
    ASSERT_EQ(heard.ends.size(), 1u);
    EXPECT_EQ(heard.ends[0].first, run::JobEnd::Aborted);
    EXPECT_TRUE(job->ended());
    clock.sleepMilliseconds(5000);
    job->tick();  // nothing after the end
    EXPECT_EQ(heard.ends.size(), 1u);
    EXPECT_EQ(made().StrategyName.substr(0, 25), "Made By Workers (stopped)");
    EXPECT_FALSE(fs::exists(dir / "zzzztempIx.cfa"));
}

// Ctrl+A in the set-up window sends every worker of the run an abort; the
// workers end well after it, and the generation ends as the window's own
// Abort ends it, not as if a worker had broken.
TEST_F(Generation, WorkersStoppedByAnAbortFromElsewhereEndItAsAborted) {
    auto job = make("while IFS= read -r line; do [ \"$line\" = abort ] && exit 0; done; exit 0");
    job->start();
    ASSERT_EQ(job->startedColumns(), (std::set<int>{1, 9}));
    master.sendAll(protocol::Abort{});
    ASSERT_TRUE(pollUntil(*job, [&] { return job->ended(); }));
    ASSERT_EQ(heard.ends.size(), 1u);
    EXPECT_EQ(heard.ends[0].first, run::JobEnd::Aborted);
    EXPECT_EQ(heard.ends[0].second, "Aborted.");
    EXPECT_TRUE(job->failedColumns().empty());
    EXPECT_EQ(made().StrategyName.substr(0, 25), "Made By Workers (stopped)");
    EXPECT_FALSE(fs::exists(dir / "zzzztempIx.cfa"));
}

// A column's report file damaged by the stage's end is said once, naming
// the column, the file and why; the generation goes on as it does without
// the stage's report records, and the cells stay in the strategy.
TEST_F(Generation, ADamagedWorkerReportIsSaidOnceNamingTheFile) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        std::string reason;
    };
    const Case cases[] = {
        {"a record cut short",
         [](const fs::path& file) { fs::resize_file(file, IndexReportRecord::kSize - 3); },
         "is not a whole number of " + std::to_string(IndexReportRecord::kSize) +
             "-byte index report records (" + std::to_string(IndexReportRecord::kSize - 3) + " bytes)"},
        {"bytes after the last record",
         [](const fs::path& file) { std::ofstream(file, std::ios::binary | std::ios::app) << "xyz"; },
         "is not a whole number of " + std::to_string(IndexReportRecord::kSize) +
             "-byte index report records (" + std::to_string(IndexReportRecord::kSize + 3) + " bytes)"},
        {"a folder in its place",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
         },
         "is not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard = Heard{};
        fs::remove_all(dir / "temp9.rep");
        auto job = make(waitsForItsColumn);
        job->start();
        deliver(6, 1, "-31504");
        deliver(2, 10, "3");
        // Column 9's worker hands its cell over and ends, its report damaged.
        deliver(2, 9, "1098");
        c.damage(dir / "temp9.rep");
        ASSERT_TRUE(pollUntil(*job, [&] { return job->ended(); }));
        const std::string file = (dir / "temp9.rep").string();
        EXPECT_EQ(heard.said,
                  (std::vector<std::string>{"The report file of the index worker of column 9, \"" + file +
                                            "\", cannot be read (" + c.reason +
                                            "); nothing of this stage was added to the report \"" +
                                            (dir / "temp.rep").string() + "\"."}));
        ASSERT_EQ(heard.ends.size(), 1u);
        EXPECT_EQ(heard.ends[0].first, run::JobEnd::Completed);
        EXPECT_EQ(made().indexCell(0, 1, 1, 8), 1098);
        for (int col : {1, 9, 10})
            fs::remove(dir / ("done" + std::to_string(col)));
    }
}

}  // namespace
}  // namespace index_generation_cases
