// A batch that cannot play its items: the table file is prepared with every
// record the batch's image and the set-up pair at its end, the failure is
// told, nothing is archived and no archive number is taken.
#include "app/quillam/logic/batch_run.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/run/logic/run_controller.h"
#include "common/records/quillam_table_record.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/small_folder.h"
#include "platform/engine_loader.h"

namespace batch_run_cases {
namespace {

using namespace zb;
using namespace zb::quillam::batch;
namespace fs = std::filesystem;

class BatchRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            ("zb_batch_run_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "programs");
        request_.page.decks[4] = true;  // eight decks
        request_.page.rules[0] = request_.page.rules[5] = true;
        request_.page.players = {2, 2, 3, 4, 5};
        request_.page.simName = "Run";
        request_.setupName = "Batch";
    }
    void TearDown() override { fs::remove_all(folder_); }

    BatchOutcome play(int threads, EngineProvider engines = {}) {
        settings_.update([&](auto& s) { s.ThreadsSetting = static_cast<std::int16_t>(threads); });
        RunController controller({folder_, folder_ / "programs"}, std::move(engines));
        SteadyRunClock clock;
        BatchRun run(controller, settings_, folder_, clock);
        return run.run(request_);
    }

    fs::path folder_;
    test::FakePlatform platform_;
    MessageService messages_{platform_};
    SettingsService settings_{messages_};
    BatchRequest request_;
};

TEST_F(BatchRunTest, EngineThatCannotLoadStopsTheBatchAfterThePreparedFile) {
    const BatchOutcome outcome = play(1, [](const std::string& build) -> EngineObject& {
        throw platform::EngineLoadError("lib" + build + ".so could not be loaded");
    });
    EXPECT_EQ(outcome.end, BatchEnd::Failed);
    EXPECT_EQ(outcome.message, "libzbgo2a.so could not be loaded");
    EXPECT_EQ(outcome.itemsPlayed, 0);
    // The prepared file: the batch's image in every table record, the pair behind them.
    const fs::path table = folder_ / "temp.SZZ";
    ASSERT_TRUE(fs::exists(table));
    // Record 322 holds only the 17,564 bytes of the sim set-up.
    EXPECT_EQ(fs::file_size(table), 321u * quillam_file::kRecordSize + 17564u);
    for (int record : {1, 161, 320}) {
        const auto a = QuillamTableRecordA::fromBytes(readQuillamRecord(table, record));
        EXPECT_EQ(a.LayoutVersion, 79);
        EXPECT_EQ(a.DeckIncluded[8], -1);
        EXPECT_EQ(a.RuleExcluded[0], 0);
        EXPECT_EQ(a.RuleExcluded[1], -1);
        EXPECT_EQ(a.HalfCounts, "N");
    }
    const Bytes seatRecord = readQuillamRecord(table, 321);
    const auto seat =
        SeatSetupRecord::fromBytes(Bytes(seatRecord.begin(), seatRecord.begin() + SeatSetupRecord::kSize));
    EXPECT_EQ(seat.SeatBetNumber[0], 29998);
    EXPECT_EQ(seat.SeatHalfTcChar[0], 'N');
    // The first item's pair was the batch's own copy, gone with the batch:
    // nothing was written under the configuration's name; no archive.
    EXPECT_FALSE(setupPairExists(folder_, "Batch"));
    EXPECT_FALSE(setupPairExists(folder_, kBatchRunCopyName));
    EXPECT_FALSE(fs::exists(folder_ / "sl1.SZP"));
    EXPECT_EQ(settings_.Settings.LastArchiveNumber, 0);
}

TEST_F(BatchRunTest, TwoHandsItemsPlayOnTheSeveralSeatEngine) {
    request_.twoHandsMode = 1;
    const BatchOutcome outcome = play(1, [](const std::string& build) -> EngineObject& {
        throw platform::EngineLoadError("lib" + build + ".so could not be loaded");
    });
    EXPECT_EQ(outcome.end, BatchEnd::Failed);
    EXPECT_EQ(outcome.message, "libzbgo7a.so could not be loaded");
}

TEST_F(BatchRunTest, WorkerThatCannotStartIsNamed) {
    const BatchOutcome outcome = play(0);  // 0 counts as 4: three workers
    EXPECT_EQ(outcome.end, BatchEnd::Failed);
    EXPECT_EQ(outcome.message.rfind("Worker 1 could not be started", 0), 0u) << outcome.message;
    EXPECT_NE(outcome.message.find("xxx1.SZZ"), std::string::npos);
    EXPECT_EQ(settings_.Settings.ThreadsSetting, 4);
    // The workers' job is told in the batch's own copy of the settings only.
    EXPECT_EQ(settings_.Settings.WorkerQuillamJob, 0);
    EXPECT_EQ(trimRight(settings_.Settings.CurrentSetupName), "");
    EXPECT_FALSE(fs::exists(folder_ / "sl1.SZP"));
}

// A data folder with no room left stops the batch as it stops a simulation:
// the folder named, not the program's file, in whole sentences.
TEST_F(BatchRunTest, ADataFolderWithNoRoomIsSaidAsTheSimulationSaysIt) {
    zb::testing::SmallFolder small;
    SKIP_WITHOUT_SMALL_FOLDER(small);
    settings_.update([&](auto& s) { s.ThreadsSetting = 1; });
    RunController controller({small.path(), folder_ / "programs"});
    SteadyRunClock clock;
    BatchRun run(controller, settings_, small.path(), clock);
    const BatchOutcome outcome = run.run(request_);
    EXPECT_EQ(outcome.end, BatchEnd::Failed);
    EXPECT_EQ(outcome.message, "The batch stopped: the data folder \"" + small.path().string() +
                                   "\" has no room left. Nothing of it was archived.");
}

// A stand-in for the worker program: a script that says something and ends
// as `end` says (an exit with a status, or a signal it sends itself),
// writing no results.
void writeWorkerStandIn(const fs::path& programs, const std::string& end) {
    const fs::path script = programs / "zbmultia";
    std::ofstream(script) << "#!/bin/sh\necho \"no set-up\" >&2\n" << end << "\n";
    fs::permissions(script, fs::perms::owner_all);
}

TEST_F(BatchRunTest, WorkerThatEndsBadlyOrLeavesNoFileFailsTheItem) {
    struct Case {
        const char* end;
        const char* says;
    };
    for (const Case& c : {Case{"exit 3", "Worker 1 ended with status 3"},
                          Case{"kill -KILL $$", "Worker 1 was ended by signal 9"},
                          Case{"kill -SEGV $$", "Worker 1 was ended by signal 11"},
                          Case{"exit 0", "Worker 1 left no complete results file"}}) {
        SCOPED_TRACE(c.end);
        writeWorkerStandIn(folder_ / "programs", c.end);
        const BatchOutcome outcome = play(3);  // two workers
        EXPECT_EQ(outcome.end, BatchEnd::Failed);
        EXPECT_EQ(outcome.message.rfind(c.says, 0), 0u) << outcome.message;
        EXPECT_NE(outcome.message.find("xxx1.SZZ"), std::string::npos) << outcome.message;
        EXPECT_EQ(outcome.itemsPlayed, 0);
        EXPECT_FALSE(fs::exists(folder_ / "sl1.SZP"));
    }
}

// A worker that ends well over a cut results file stops the batch with one
// message naming the file once, with the reason.
TEST_F(BatchRunTest, AWorkersCutResultsFileIsSaidOnceWithItsReason) {
    const fs::path script = folder_ / "programs" / "zbmultia";
    std::ofstream(script) << "#!/bin/sh\n"
                             "printf 'cut short' > \"$ZB_DATA_DIR/xxx${1%%,*}.SZZ\"\n"
                             "exit 0\n";
    fs::permissions(script, fs::perms::owner_all);
    const BatchOutcome outcome = play(3);  // two workers
    EXPECT_EQ(outcome.end, BatchEnd::Failed);
    EXPECT_EQ(outcome.message,
              "Worker 1 left no complete results file xxx1.SZZ (file is too short: 9 bytes, "
              "record 1 needs 31,200); nothing of this item was merged and the batch was "
              "stopped.");
    EXPECT_EQ(outcome.itemsPlayed, 0);
}

}  // namespace
}  // namespace batch_run_cases
