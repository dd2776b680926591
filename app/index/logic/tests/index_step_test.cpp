// The index step as a job of the job owner on a clock of the test's own,
// with no window: the multi-process generation on stand-in workers (shell
// scripts that wait until the test has delivered their column, or die at
// once) and the in-process run without an engine. However the step ends
// (completed, stopped, failed, refused at its start) its report is archived
// once at that end, with the stopped note when it stopped, the archive
// number kept in the settings, the generation's files gone, and the end told
// once with its outcome.
#include "app/index/logic/index_step.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "app/index/logic/index_archive.h"
#include "app/index/logic/tests/three_cell_stage.h"
#include "app/run/logic/worker_master.h"
#include "common/archive/archive_log_record.h"
#include "common/index_db/index_db.h"
#include "common/records/file_io.h"
#include "common/records/index_report_record.h"
#include "common/run/job_owner.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"
#include "common/testing/test_clock.h"

namespace index_step_cases {
namespace {

using namespace zb;
using namespace zb::index;
namespace fs = std::filesystem;

constexpr int kNewStrategy = 150;

using zb::testing::TestClock;

struct HeardEnd final : IndexStepListener {
    void stepEnded(const IndexStepOutcome& outcome) override { ends.push_back(outcome); }
    std::vector<IndexStepOutcome> ends;
};

class IndexStep : public ::testing::Test {
protected:
    IndexStep() {
        settings.update([](SettingsRecord& s) {
            s.ThreadsSetting = 2;
            s.LastArchiveNumber = 6;
        });
        zb::testing::threeCellStage(inputs.sim);
        inputs.seat.SetupName = "Six Deck Hi-Lo";
        inputs.dataFolder = dir.path();
        inputs.programFolder = dir.path();
        inputs.settings = &settings;
        inputs.workers = &master;
        inputs.clock = &clock;
        inputs.newStrategyNumber = kNewStrategy;
        inputs.say = [this](const std::string& message, bool) { said.push_back(message); };
    }
    ~IndexStep() override { master.KillWorkerProcesses(); }

    // The worker program of the program folder: a shell script with `body`.
    void worker(const std::string& body) {
        const fs::path file = dir / kWorkerProgramName;
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        ::chmod(file.c_str(), 0755);
    }
    // The step made, adopted and started as its maker does.
    void start() {
        step = std::make_shared<IndexStepJob>(inputs);
        step->setListener(&heard);
        id = owner.adopt(step);
        owner.step([this] { step->start(); }, id);
    }
    // What a worker hands over for one cell.
    void deliver(int row, int col, const std::string& val) {
        indexdb::IndexDatabase db(dir / indexdb::kFileName);
        db.insert({static_cast<std::int16_t>(row), static_cast<std::int16_t>(col), 0, val, 6, 1, 65280});
        IndexReportRecord record;
        record.Title = "column " + std::to_string(col);
        record.CountValues.fill(IndexReportRecord::kEmptySlot);
        appendIndexReportRecords(dir / ("temp" + std::to_string(col) + ".rep"), {record});
        std::ofstream(dir / ("done" + std::to_string(col))) << "";
    }
    // The owner ticks on the clock until `done` holds (the stand-ins run in
    // real time).
    bool tickUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            clock.sleepMilliseconds(2500);
            owner.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // The one archive entry the step's end wrote: number 7.
    void expectArchivedOnceAt7(bool stopped, std::size_t records) {
        EXPECT_FALSE(owner.running(id));
        ASSERT_EQ(heard.ends.size(), 1u) << "the end is told once";
        EXPECT_EQ(heard.ends[0].archivedAs, 7);
        EXPECT_EQ(heard.ends[0].stopped, stopped);
        EXPECT_EQ(heard.ends[0].report, dir / "sl7.REP");
        EXPECT_EQ(settings.Settings.LastArchiveNumber, 7);
        EXPECT_FALSE(fs::exists(dir / "temp.rep"));
        EXPECT_FALSE(fs::exists(dir / "sl8.REP")) << "archived twice";
        ASSERT_TRUE(fs::exists(dir / "sl7.REP"));
        EXPECT_EQ(readIndexReportFile(dir / "sl7.REP").size(), records);
        const auto log = readArchiveLog(dir.path(), 7);
        ASSERT_TRUE(log.has_value());
        EXPECT_EQ(log->ArchiveKind, "X");
        EXPECT_EQ(log->ArchiveName.substr(0, 14), "Six Deck Hi-Lo");
        EXPECT_EQ(log->ArchiveNotes.substr(0, std::string(kStoppedNote).size()) == kStoppedNote, stopped);
        for (const char* left : {"temp1.rep", "temp9.rep", "temp10.rep", "zzzztempIx.zba", "zzzztempIx.cfa"})
            EXPECT_FALSE(fs::exists(dir / left)) << left;
    }

    zb::testing::TempFolder dir;
    test::FakePlatform platform;
    MessageService messages{platform};
    SettingsService settings{messages};
    TestClock clock;
    run::JobOwner owner{&clock};
    WorkerMaster master{dir / kWorkerProgramName, dir.path(), workerRecordFile(dir.path())};
    IndexStepInputs inputs;
    HeardEnd heard;
    std::vector<std::string> said;
    std::shared_ptr<IndexStepJob> step;
    run::JobId id = 0;
    const std::string waitsForItsColumn = "while [ ! -e \"$ZB_DATA_DIR/done$1\" ]; do sleep 0.01; done";
};

// The generation's three ends: its report is archived at the end, once.
TEST_F(IndexStep, EveryEndOfTheGenerationArchivesItsReportOnce) {
    enum class How { Completes, IsStopped, Fails };
    struct Case {
        How how;
        run::JobEnd end;
        bool stopped;
        std::size_t records;  // the cells' records the report keeps
    };
    const Case cases[] = {
        {How::Completes, run::JobEnd::Completed, false, 3},
        {How::IsStopped, run::JobEnd::Aborted, true, 1},
        {How::Fails, run::JobEnd::Failed, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.how));
        heard.ends.clear();
        settings.update([](SettingsRecord& s) { s.LastArchiveNumber = 6; });
        for (const char* old : {"sl7.REP", "done1", "done9", "done10", "ARC.LOG"})
            fs::remove(dir / old);
        worker(c.how == How::Fails ? "echo \"no engine\" >&2; exit 3" : waitsForItsColumn);
        start();
        ASSERT_TRUE(owner.running(id)) << (said.empty() ? "" : said.back());
        ASSERT_NE(step->generation(), nullptr);
        EXPECT_TRUE(fs::exists(dir / "temp.rep")) << "the report is written as the step starts";
        switch (c.how) {
            case How::Completes:
                deliver(6, 1, "-31504");
                deliver(2, 9, "1098");
                deliver(2, 10, "3");
                break;
            case How::IsStopped:
                deliver(6, 1, "-31504");
                ASSERT_TRUE(tickUntil([&] { return step->generation()->startedColumns().size() == 3; }));
                owner.stop(id);
                break;
            case How::Fails: break;
        }
        ASSERT_TRUE(tickUntil([&] { return step->ended(); }));
        EXPECT_EQ(heard.ends[0].end, c.end);
        EXPECT_FALSE(heard.ends[0].refused);
        expectArchivedOnceAt7(c.stopped, c.records);
        if (c.how == How::Fails) {
            EXPECT_NE(heard.ends[0].message.find("column"), std::string::npos);
        }
        // Nothing more happens to the archive after the end.
        owner.tick();
        EXPECT_EQ(heard.ends.size(), 1u);
    }
}

// A start refused on the way ends the step at once, its report archived as
// the window's close always did: a start the launch check refuses is no
// stop, a start without an engine for the in-process list is.
TEST_F(IndexStep, ARefusedStartEndsAtOnceWithItsReportArchived) {
    struct Case {
        const char* name;
        std::function<void(IndexStepInputs&)> make;
        bool stopped;
        bool closesWindow;
        const char* says;  // what the step (or its end) says
    };
    const Case cases[] = {
        {"start card too high", [](IndexStepInputs& in) { in.sim.IndexStartCard = 300; }, false, true,
         "The Starting Card is too high."},
        {"no workers", [](IndexStepInputs& in) { in.workers = nullptr; }, false, false,
         "No worker can be started in this build; no index was computed."},
        {"in process without an engine", [](IndexStepInputs& in) { in.inProcess = true; }, true, false,
         "The index engine zbgo4a is not available."},
    };
    worker(waitsForItsColumn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.ends.clear();
        said.clear();
        settings.update([](SettingsRecord& s) { s.LastArchiveNumber = 6; });
        fs::remove(dir / "sl7.REP");
        fs::remove(dir / "ARC.LOG");
        const IndexStepInputs kept = inputs;
        c.make(inputs);
        start();
        inputs = kept;
        EXPECT_TRUE(step->ended());
        EXPECT_EQ(step->generation(), nullptr);
        ASSERT_EQ(heard.ends.size(), 1u);
        EXPECT_TRUE(heard.ends[0].refused);
        EXPECT_EQ(heard.ends[0].closeWindow, c.closesWindow);
        const std::string told = said.empty() ? heard.ends[0].message : said.front();
        EXPECT_EQ(told, c.says);
        expectArchivedOnceAt7(c.stopped, 0);
        EXPECT_TRUE(master.aliveWorkers().empty());
    }
}

// An end that could write neither the settings nor the archive index says
// one box, however the step ended: the run's own end words first, then what
// could not be written and what became of the report; the window is told
// that the end was said. An end with nothing more to tell leaves its words
// to the window.
TEST_F(IndexStep, AnEndThatCouldNotWriteSaysOneBoxWithTheRunsWords) {
    struct Case {
        const char* name;
        std::function<void(IndexStepInputs&)> make;
        bool stopBeforeStart;
        const char* first;  // the box's first words
    };
    const Case cases[] = {
        {"no workers", [](IndexStepInputs& in) { in.workers = nullptr; }, false,
         "No worker can be started in this build; no index was computed."},
        {"in process without an engine", [](IndexStepInputs& in) { in.inProcess = true; }, false,
         "The index engine zbgo4a is not available."},
        {"stopped before its start", [](IndexStepInputs&) {}, true, "Aborted."},
    };
    worker(waitsForItsColumn);
    inputs.messages = &messages;
    for (const bool canWrite : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (canWrite ? ", written" : ", not written"));
            heard.ends.clear();
            said.clear();
            platform.shown.clear();
            platform.mono += 10;
            settings.useSettingsFile(dir / "zuvuzira.dat");
            settings.update([](SettingsRecord& s) { s.LastArchiveNumber = 6; });
            fs::remove_all(dir / "sl7.REP");
            fs::remove_all(dir / "ARC.LOG");
            if (!canWrite) {
                // A folder in the way of each file.
                fs::create_directory(dir / "ARC.LOG");
                settings.useSettingsFile(dir / "ARC.LOG");
            }
            const IndexStepInputs kept = inputs;
            c.make(inputs);
            step = std::make_shared<IndexStepJob>(inputs);
            inputs = kept;
            step->setListener(&heard);
            id = owner.adopt(step);
            if (c.stopBeforeStart)
                owner.stop(id);
            else
                owner.step([this] { step->start(); }, id);
            ASSERT_EQ(heard.ends.size(), 1u);
            EXPECT_TRUE(platform.shown.empty()) << "a box beside the step's: " << platform.shown.front();
            if (canWrite) {
                // The refusal's own words alone, by the step or by the window.
                EXPECT_EQ(heard.ends[0].endSaid, !said.empty());
                EXPECT_LE(said.size(), 1u);
                EXPECT_EQ(heard.ends[0].archivedAs, 7);
                continue;
            }
            ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
            EXPECT_TRUE(heard.ends[0].endSaid);
            const std::string& box = said[0];
            EXPECT_EQ(box.substr(0, std::string(c.first).size()), c.first) << box;
            EXPECT_NE(box.find("The settings could not be saved"), std::string::npos) << box;
            EXPECT_NE(box.find("The index report, which held no rows, was not archived"), std::string::npos)
                << box;
            EXPECT_FALSE(fs::exists(dir / "sl7.REP")) << "a report without its record";
        }
    }
    settings.useSettingsFile(dir / "zuvuzira.dat");
    fs::remove_all(dir / "ARC.LOG");
}

// A stop before the step has started ends it as stopped, its (empty)
// report archived.
TEST_F(IndexStep, AStopBeforeTheStartEndsItStopped) {
    worker(waitsForItsColumn);
    step = std::make_shared<IndexStepJob>(inputs);
    step->setListener(&heard);
    id = owner.adopt(step);
    owner.stop(id);
    EXPECT_TRUE(step->ended());
    ASSERT_EQ(heard.ends.size(), 1u);
    EXPECT_EQ(heard.ends[0].end, run::JobEnd::Aborted);
    expectArchivedOnceAt7(true, 0);
    owner.step([this] { step->start(); }, id);
    EXPECT_EQ(step->generation(), nullptr) << "a stopped step starts nothing";
    EXPECT_TRUE(master.aliveWorkers().empty());
}

// The program's end (a logout) stopping the step before its stage wrote a
// row: an empty report is no index run, so nothing is archived, no number
// is taken and no empty report is left, but the stage's pair, by which the
// next start names the run it stopped. The user's
// stop at the same moment archives the report as stopped (above).
TEST_F(IndexStep, TheProgramsEndBeforeTheFirstRowArchivesNothing) {
    worker(waitsForItsColumn);
    start();
    ASSERT_TRUE(owner.running(id));
    ASSERT_TRUE(fs::exists(dir / "temp.rep"));
    ASSERT_EQ(fs::file_size(dir / "temp.rep"), 0u);
    step->programEnding();
    owner.stop(id);
    ASSERT_TRUE(tickUntil([&] { return step->ended(); }));
    ASSERT_EQ(heard.ends.size(), 1u);
    EXPECT_EQ(heard.ends[0].archivedAs, 0);
    EXPECT_EQ(settings.Settings.LastArchiveNumber, 6);
    for (const char* left : {"temp.rep", "sl7.REP", "ARC.LOG"})
        EXPECT_FALSE(fs::exists(dir / left)) << left;
    EXPECT_TRUE(master.aliveWorkers().empty());
    EXPECT_EQ(trimRight(loadSetupPair(dir.path(), "zzzztempIx").seat.SetupName), "Six Deck Hi-Lo")
        << "no mark for the next start to name the run by";
}

}  // namespace
}  // namespace index_step_cases
