// The run controller: a run in the main program's process through stand-in
// engines, and what the master does with the lines its workers send.
#include "app/run/logic/run_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <chrono>
#include <fstream>
#include <thread>

#include "common/run/tests/fake_engine.h"
#include "common/records/play_strategy_record.h"
#include "common/results/results_steps.h"
#include "common/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Drives the run controller from three sides: whole runs in this process, single batch items, and
// worker programs whose output lines it has to act on. The fixture saves a set-up named "Game"
// with its play strategy in a temporary folder and hands the controller a fake engine, whose hooks
// let a test refuse a set-up or play a chunk block by block. The worker tests put a shell script
// in the worker program's place and poll handleWorkerMessages until the lines have arrived.
TEST(QuillamProgress, PercentOfTheBatch) {
    struct Case {
        std::int32_t soFar, batch, target;
        std::optional<int> percent;
    };
    // The percentage is soFar / (batch x target / 3) x 95, rounded. For 25, 20 and 10 the divisor
    // is 200 / 3 = 66.7 and the result 35.6, so 36. A batch or target of 0 would make the divisor
    // 0 and gives no percentage.
    const Case cases[] = {
        {25, 4, 30, 59},                  // 25 / 40 x 95 = 59.375
        {50, 4, 30, 95},                  // 118.75, capped
        {25, 20, 10, 36},                 // 35.625
        {25, 30000, 1000, std::nullopt},  // rounds to 0: nothing shown
        {25, 0, 10, std::nullopt},
        {25, 4, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zb::quillamProgressPercent(c.soFar, c.batch, c.target), c.percent)
            << c.soFar << " " << c.batch << " " << c.target;
}

class Controller : public ::testing::Test {
protected:
    void SetUp() override {
        zb::SetupPair pair;
        pair.sim.PlayersChar = 1;
        // Two chunks of a million rounds each.
        zb::setTotalRoundsCount(pair.sim, 2'000'000);
        // The set-up names play strategy 1, and the record saved below under that number is the
        // one it refers to.
        pair.seat.SeatPlayNumber[0] = 1;
        zb::saveSetupPair(folder.path(), "Game", pair);
        zb::SavePlayerRecord(folder.path(), 1, zb::PlayStrategyRecord(), zb::PlayStrategyExtension());
        current = pair;
        // Points at the fixture's own engine, so what a test sets on that engine applies to the
        // controller's runs.
        object = {&engine, &engine, nullptr};
    }
    // Without an argument the data folder serves as the program folder too. The lambda returns a
    // reference to a member of the fixture, so a controller must not outlive the test.
    zb::RunController controller(fs::path program = {}) {
        return zb::RunController({folder.path(), program.empty() ? folder.path() : program},
                                 [this](const std::string&) -> zb::EngineObject& { return object; });
    }
    zb::testing::TempFolder folder;
    zb::SetupPair current;
    zbtest::FakeEngine engine;
    zb::EngineObject object;
};

TEST_F(Controller, ARunInThisProcessReportsItsChunks) {
    auto c = controller();
    zb::ResultsBlock block;
    int chunks = 0;
    bool runningDuringTheRun = false;
    zb::RunController::InProcessRun hooks;
    hooks.onChunk = [&](const zb::ChunkReport& r) {
        ++chunks;
        runningDuringTheRun = c.running();
        // Chunks are numbered from 1 and reported in order.
        EXPECT_EQ(r.chunk, chunks);
    };
    const auto result = c.runInProcess({"Game", 0, false}, current, block, hooks);
    EXPECT_EQ(result.end, zb::RunEnd::Completed) << result.message;
    EXPECT_EQ(chunks, 2);
    EXPECT_TRUE(runningDuringTheRun);
    EXPECT_FALSE(c.running());
    EXPECT_EQ(block.single(zb::step::RoundsPlayed), 2'000'000);
    EXPECT_FALSE(c.fullEngineRun());
}

// A batch item whose set-up the engine refuses fails with the engine's
// message, whether the engine only tells it or fails the call as well; no
// chunk is played.
TEST_F(Controller, ABatchItemTheEngineRefusesFailsWithItsMessage) {
    const std::function<void(zbtest::FakeEngine&, const std::string&)> refusals[] = {
        [](zbtest::FakeEngine& e, const std::string&) {
            e.showMessage("Next-Carding multi-strategy not supplied");
            e.abort = -1;
        },
        [](zbtest::FakeEngine& e, const std::string&) {
            e.showMessage("Depth betting needs the table \"Temp.df\".");
            e.abort = -1;
            throw std::runtime_error("Depth betting needs the table \"Temp.df\".");
        },
    };
    const char* told[] = {"Next-Carding multi-strategy not supplied", "Depth betting needs the table \"Temp.df\"."};
    for (int k = 0; k < 2; ++k) {
        // The engine is shared by both passes, so the calls of the first must not count in the
        // second.
        engine.calls.clear();
        engine.onNewSim = refusals[k];
        auto c = controller();
        const zb::BatchItemResult result = c.runBatchItem("Game", current.sim, 3, zb::BatchItemHooks{});
        EXPECT_EQ(result.end, zb::BatchItemResult::End::Failed) << k;
        EXPECT_EQ(result.message, told[k]);
        // rfind with position 0 finds only a match at the start, so this says that no recorded
        // call begins with "DoSim".
        for (const auto& call : engine.calls) EXPECT_NE(call.rfind("DoSim", 0), 0u) << call;
        EXPECT_FALSE(c.running());
    }
}

TEST_F(Controller, TheAbortToolStopsTheRunningChunk) {
    auto c = controller();
    // A chunk of 16 x 62,500 = 1,000,000 rounds. The abort flag is read after each yield, because
    // the yield is where the host gets its turn to set it.
    engine.playChunk = [](zbtest::FakeEngine& e) {
        e.rounds = 0;
        for (int block = 0; block < 16; ++block) {
            e.rounds += 62500;
            e.yieldToHost();
            if (e.abort) return;
        }
    };
    zb::ResultsBlock block;
    zb::RunController::InProcessRun hooks;
    int yields = 0;
    hooks.yield = [&] {
        if (++yields == 4) c.abort();
    };
    const auto result = c.runInProcess({"Game", 0, false}, current, block, hooks);
    EXPECT_EQ(result.end, zb::RunEnd::Stopped);
    // The stop comes at the fourth yield, and the results hold 187,500 rounds.
    EXPECT_EQ(block.single(zb::step::RoundsPlayed), 3 * 62500);
    // The next run starts without the stop request.
    block.clear();
    // Starts the counter so low that the hook never reaches 4 in this run of two chunks.
    yields = -1000;
    EXPECT_EQ(c.runInProcess({"Game", 0, false}, current, block, hooks).end, zb::RunEnd::Completed);
}

TEST_F(Controller, WorkersLinesSteerTheMaster) {
    // A stand-in worker program that sends three lines and waits.
    const fs::path program = folder / zb::kWorkerProgramName;
    // With exec the sleep takes over the shell's process, so the worker stays alive under the
    // process id it was started with.
    std::ofstream(program)
        << "#!/bin/sh\necho 'millions 7'\necho 'sofar 111'\necho 'sofar 111'\nexec sleep 30\n";
    fs::permissions(program, fs::perms::owner_all);
    auto c = controller(folder.path());
    ASSERT_EQ(c.workers().start(1, "1,5"), "");
    c.setQuillamBatch(4);
    std::vector<int> shown;
    // The lines arrive at their own time, so this polls for 200 x 10 ms, about two seconds, and
    // ends early once both percentages are there.
    for (int i = 0; i < 200 && shown.size() < 2; ++i) {
        c.handleWorkerMessages([&](int p) { shown.push_back(p); });
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(c.control().millionsTarget(), 7);
    // 25 / (4 x 7 / 3) x 95 = 254, capped at 95.
    EXPECT_EQ(shown, (std::vector<int>{95, 95}));
    // The record file exists while workers run; in the next test it is gone once the abort has
    // ended them.
    EXPECT_TRUE(fs::exists(c.workerRecordFile()));
    c.workers().KillWorkerProcesses();
}

TEST_F(Controller, AnAbortFromAWorkerEndsTheWorkers) {
    const fs::path program = folder / zb::kWorkerProgramName;
    // Only the worker started with "1,5" sends the abort. The other just sleeps, so its end shows
    // that one worker's line stops them all.
    std::ofstream(program) << "#!/bin/sh\n[ \"$1\" = 1,5 ] && echo abort\nexec sleep 30\n";
    fs::permissions(program, fs::perms::owner_all);
    auto c = controller(folder.path());
    ASSERT_EQ(c.workers().start(1, "1,5"), "");
    ASSERT_EQ(c.workers().start(2, "2,5"), "");
    for (int i = 0; i < 200 && !c.control().aborted(); ++i) {
        c.handleWorkerMessages();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(c.control().aborted());
    EXPECT_TRUE(c.workers().aliveWorkers().empty());
    EXPECT_FALSE(fs::exists(c.workerRecordFile()));
}

}  // namespace
