// A run on real workers where a stalled worker meets a busy program: worker 1
// stalls (stopped by a signal) from its start, so the run's ticks take its
// chunks away and tell it a target of one chunk; it is let go, answers and
// ends, and the program then does not tick (its thread busy elsewhere) until
// worker 2 has ended with its own share too. The chunks taken from worker 1
// went to nobody: the next tick starts a third worker for them, and the run
// plays exactly its rounds, each once, and ends as complete.
// ctest: PROCESSORS 2
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/run/logic/run_controller.h"
#include "app/run/logic/run_session.h"
#include "app/run/logic/worker_master.h"
#include "common/records/rounds_count.h"
#include "common/records/setup_pair.h"
#include "common/results/results_steps.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"
#include "common/services/tests/fake_platform.h"
#include "common/services/worker_processes.h"
#include "common/testing/test_clock.h"
#include "engine/tests/fixtures/fixtures.h"

namespace left_over_chunks_cases {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace zb;
using namespace zb::run;

constexpr std::int64_t kShare = 60;  // chunks of each of the two workers
constexpr std::int64_t kRounds = 2 * kShare * kChunkRounds;

fs::path programFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

class LeftOverChunks : public ::testing::Test, public SimJobListener {
protected:
    void SetUp() override {
        run = zbfix::gameR1Penetrated();
        setTotalRoundsCount(run.sim, kRounds);
        folder.writeSetup(zbfix::kGameR1Penetrated, run);
        settings.useSettingsFile(folder.path() / settingsFileName(false));
        settings.update([](SettingsRecord& s) {
            s.CurrentSetupName = zbfix::kGameR1Penetrated;
            s.ThreadsSetting = 3;  // two workers
        });
        controller = std::make_unique<RunController>(RunController::Folders{folder.path(), programFolder()},
                                                     EngineProvider{}, &registry);
    }
    void TearDown() override {
        session.reset();
        controller.reset();
    }

    void firstResults() override {}
    void jobProgress(const JobProgress&) override {}
    void jobEnded(JobEnd end, const std::string&) override { ended = end; }
    void handLogReady() override {}
    void jobMessage(const std::string& text) override { told.push_back(text); }

    // One tick of the program, `seconds` of the run's clock after the last.
    void tick(double seconds) {
        clock.now += seconds;
        session->tick();
    }

    zbfix::FixtureFolder folder{"left_over_chunks"};
    test::FakePlatform platform;
    MessageService messages{platform};
    SettingsService settings{messages};
    WorkerProcesses registry;
    zb::testing::TestClock clock;
    SetupPair run;
    std::unique_ptr<RunController> controller;
    std::unique_ptr<RunSession> session;
    ResultsBlock published;
    std::optional<JobEnd> ended;
    std::vector<std::string> told;
};

TEST_F(LeftOverChunks, AStalledWorkerAndABusyProgramStillPlayEveryRound) {
    session = std::make_unique<RunSession>(
        SessionContext{.settings = settings,
                       .messages = messages,
                       .registry = registry,
                       .controller = controller.get(),
                       .dataFolder = folder.path(),
                       .setup = run,
                       .setupName = zbfix::kGameR1Penetrated,
                       .publish = [this](const ResultsBlock& shown) { published = shown; },
                       .place = {},
                       .indexGeneration = false,
                       .clock = &clock},
        std::nullopt);
    session->setPost([](std::function<void()>) {});
    session->setListener(this);
    session->start();
    ASSERT_TRUE(session->playsOnWorkers());
    ASSERT_EQ(session->plan().shares.workers, 2);
    WorkerMaster& master = controller->workers();

    // 1. Worker 1 stalls from its start; worker 2 starts a tenth of a
    //    second of the run's clock later.
    const std::optional<pid_t> first = master.processId(1);
    ASSERT_TRUE(first);
    ASSERT_EQ(::kill(*first, SIGSTOP), 0);
    tick(0.1);
    ASSERT_TRUE(master.isAlive(2));

    // 2. A few ticks a second of the run's clock apart, as worker 2 plays
    //    a few chunks between them: worker 2 shows its pace, worker 1 none,
    //    and worker 1's chunks are taken from it (it is told a target of one
    //    chunk, which it takes once let go).
    for (int i = 0; i < 2; ++i) {
        std::this_thread::sleep_for(250ms);
        tick(1.0);
    }
    ASSERT_FALSE(ended);

    // 3. Worker 1 goes on, answers and ends; the program is busy and ticks
    //    no more until worker 2 has ended too.
    ASSERT_EQ(::kill(*first, SIGCONT), 0);
    ASSERT_TRUE(master.waitForAll(120s)) << "the two workers did not end";
    ASSERT_FALSE(ended);

    // 4. The next ticks find every worker ended and chunks left to nobody:
    //    a third worker plays them, and the run ends whole.
    std::optional<pid_t> third;
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        tick(1.0);
        if (!third) third = master.processId(3);
        if (!ended) std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(ended) << "the run did not end";
    EXPECT_TRUE(third) << "no worker was started for the chunks left over";
    EXPECT_EQ(*ended, JobEnd::Completed);
    EXPECT_TRUE(told.empty()) << told[0];
    EXPECT_TRUE(master.waitForAll(10s));
    // The run's rounds, each played once, by the seat at every round.
    EXPECT_EQ(published.single(step::RoundsPlayed), static_cast<float>(kRounds));
    EXPECT_EQ(published.single(step::RoundsPlayedByPlayer, 0, 0), static_cast<float>(kRounds));
    EXPECT_FALSE(fs::exists(workerResultsFile(folder.path(), 3))) << "the third worker's file went with the run";
}

}  // namespace
}  // namespace left_over_chunks_cases
