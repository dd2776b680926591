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
#include <optional>
#include <thread>

#include "app/run/logic/worker_master.h"
#include "app/run/logic/worker_tests/real_run_session.h"
#include "common/records/rounds_count.h"
#include "common/results/results_steps.h"

namespace left_over_chunks_cases {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace zb;
using namespace zb::run;

constexpr std::int64_t kShare = 60;  // chunks of each of the two workers
constexpr std::int64_t kRounds = 2 * kShare * kChunkRounds;

class LeftOverChunks : public ::testing::Test, public zbtest::RealRunSession {
protected:
    LeftOverChunks()
        : RealRunSession("left_over_chunks", zbfix::gameR1Penetrated(), zbfix::kGameR1Penetrated, kRounds) {}

    // One tick of the program, `seconds` of the run's clock after the last.
    void tick(double seconds) {
        clock.now += seconds;
        session->tick();
    }
};

TEST_F(LeftOverChunks, AStalledWorkerAndABusyProgramStillPlayEveryRound) {
    makeSession();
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
