// The worker program playing real rounds on the engine libraries, started
// and steered by the master class as the main program does it.
// ctest: PROCESSORS 4
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "common/run/run_driver.h"
#include "app/run/logic/run_progress.h"
#include "app/run/logic/share_balancer.h"
#include "worker/worker_main.h"
#include "app/run/logic/worker_master.h"
#include "common/records/play_strategy_record.h"
#include "common/records/settings_record.h"
#include "common/results/results_serializer.h"
#include "common/results/results_steps.h"
#include "common/testing/process_state.h"
#include "engine/tests/fixtures/fixtures.h"
#include "platform/engine_loader.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zb::protocol::Abort;
using zb::protocol::Millions;

constexpr std::int32_t kBlockRounds = 62500;

fs::path programFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// A fixture folder whose playing strategies value red and black cards apart
// (with the same values, so the games are the same), so that its games play
// on the full engine build, and whose settings name `setup`.
void prepare(const zbfix::FixtureFolder& folder, const std::string& setup) {
    for (int number : {zbfix::kChartStrategy, zbfix::kHiLoStrategy}) {
        zb::PlayStrategyRecord strategy = zb::LoadPlayerRecord(folder.path(), number);
        strategy.SeparateRedBlack = -1;
        strategy.BlackCardValues = strategy.CardValues;
        zb::SavePlayerRecord(folder.path(), number, strategy, zb::PlayStrategyExtension());
    }
    zb::SettingsRecord settings;
    settings.CurrentSetupName = setup;
    settings.ThreadsSetting = 4;
    zb::writeSettingsFile(folder.path() / zb::settingsFileName(false), settings);
}

double fileRounds(const fs::path& file) {
    zb::ResultsBlock block;
    zb::ReadResultsBlock(block, file);
    return block.single(zb::step::RoundsPlayed);
}

// The run's totals as the main program forms them: worker 1's file read,
// the others added.
zb::ResultsBlock sumOfWorkers(const fs::path& folder, int workers) {
    zb::ResultsBlock sum;
    for (int i = 1; i <= workers; ++i)
        zb::ReadResultsBlock(sum, folder / zb::partialResultsFileName(i),
                             i == 1 ? zb::SerializeMode::Read : zb::SerializeMode::Add, true);
    return sum;
}

class RealWorkers : public ::testing::Test {
protected:
    void SetUp() override { prepare(folder, zbfix::kGameR1Penetrated); }
    zbfix::FixtureFolder folder{"workers"};
};

TEST_F(RealWorkers, AShareOfThirtyChunksPlaysExactlyThirty) {
    zb::WorkerMaster m(programFolder() / zb::kWorkerProgramName, folder.path(), folder.path() / "record.lst");
    ASSERT_EQ(m.start(2, "2,30"), "");
    ASSERT_TRUE(m.waitForAll(600s));
    EXPECT_EQ(m.exitStatus(2), 0);
    EXPECT_EQ(fileRounds(folder.path() / "xxx2.SZZ"), 30'000'000);
    // It played on its own temporary pair.
    EXPECT_TRUE(zb::setupPairExists(folder.path(), zb::tempSetupName(2)));
}

TEST_F(RealWorkers, TheMastersTargetEndsTheRun) {
    zb::WorkerMaster m(programFolder() / zb::kWorkerProgramName, folder.path(), folder.path() / "record.lst");
    ASSERT_EQ(m.start(1, "1,30"), "");
    // Read at the worker's first yield, before its first chunk.
    ASSERT_TRUE(m.send(1, Millions{2}));
    ASSERT_TRUE(m.waitForAll(300s));
    EXPECT_EQ(m.exitStatus(1), 0);
    EXPECT_EQ(fileRounds(folder.path() / "xxx1.SZZ"), 2'000'000);
}

TEST_F(RealWorkers, AStopInTheFirstChunkLeavesTheCutChunkSaved) {
    zb::WorkerMaster m(programFolder() / zb::kWorkerProgramName, folder.path(), folder.path() / "record.lst");
    ASSERT_EQ(m.start(1, "1,5"), "");
    ASSERT_TRUE(m.send(1, Abort{}));
    ASSERT_TRUE(m.send(1, Abort{}));  // twice is once
    ASSERT_TRUE(m.waitForAll(300s));
    EXPECT_EQ(m.exitStatus(1), 0);
    const double rounds = fileRounds(folder.path() / "xxx1.SZZ");
    EXPECT_GT(rounds, 0);
    EXPECT_LT(rounds, 1'000'000);
    EXPECT_EQ(static_cast<std::int64_t>(rounds) % kBlockRounds, 0);
}

TEST_F(RealWorkers, AWorkerWhoseMasterDiesStopsWithinSeconds) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t masterProcess = ::fork();
    ASSERT_GE(masterProcess, 0);
    if (masterProcess == 0) {
        ::close(report[0]);
        auto* m = new zb::WorkerMaster(programFolder() / zb::kWorkerProgramName, folder.path(),
                                       folder.path() / "record.lst");
        m->start(1, "1,0");  // no limit
        const pid_t worker = m->processId(1).value_or(-1);
        (void)!::write(report[1], &worker, sizeof worker);
        std::this_thread::sleep_for(300ms);  // the worker is inside its first chunks
        ::_exit(0);                          // the master dies without a word
    }
    ::close(report[1]);
    pid_t worker = -1;
    ASSERT_EQ(::read(report[0], &worker, sizeof worker), static_cast<ssize_t>(sizeof worker));
    ::close(report[0]);
    ::waitpid(masterProcess, nullptr, 0);
    ASSERT_GT(worker, 0);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!zb::testing::processEnded(worker) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(zb::testing::processEnded(worker));
    if (!zb::testing::processEnded(worker)) ::kill(worker, SIGKILL);
}

// A shoe of tens only: every round is T,T against the dealer's T,T, so every
// hand pushes and no money changes hands, whatever the cards' order.
TEST(RealWorkerFigures, EveryHandPushesInAShoeOfTens) {
    zbfix::FixtureFolder folder("tens");
    prepare(folder, zbfix::kTensOnly);
    zb::WorkerMaster m(programFolder() / zb::kWorkerProgramName, folder.path(), folder.path() / "record.lst");
    ASSERT_EQ(m.start(1, "1,1"), "");
    ASSERT_TRUE(m.waitForAll(300s));
    ASSERT_EQ(m.exitStatus(1), 0);
    zb::ResultsBlock block;
    zb::ReadResultsBlock(block, folder.path() / "xxx1.SZZ");
    EXPECT_EQ(block.single(zb::step::RoundsPlayed), 1'000'000);
    EXPECT_EQ(block.single(zb::step::HandsPushedByPlayer, 0, 0), 1'000'000);
    EXPECT_EQ(block.single(zb::step::HandsWonByPlayer, 0, 0), 0);
    EXPECT_EQ(block.single(zb::step::HandsLostByPlayer, 0, 0), 0);
    EXPECT_EQ(block.single(zb::step::MoneyByPlayer, 0, 0), 0);
    EXPECT_EQ(block.single(zb::step::RoundsPlayedByPlayer, 0, 0), 1'000'000);
    EXPECT_EQ(zb::run::damagedWorkerBlock(block, 1'000'000), "");
}

// Four workers on one set-up add up, table by table, to what one process
// gives playing the same shares with the same seeds one after another.
TEST(RealWorkerFigures, FourWorkersAddUpToOneProcess) {
    constexpr int kWorkers = 4;
    constexpr char kSeed[] = "424242";
    ::setenv("ZB_ENGINE_TEST_SEED", kSeed, 1);

    zbfix::FixtureFolder workersFolder("four");
    prepare(workersFolder, zbfix::kCountingSevenSeats);
    {
        zb::WorkerMaster m(programFolder() / zb::kWorkerProgramName, workersFolder.path(),
                           workersFolder.path() / "record.lst");
        for (int i = 1; i <= kWorkers; ++i)
            ASSERT_EQ(m.start(i, std::to_string(i) + ",1"), "");
        ASSERT_TRUE(m.waitForAll(600s));
        for (int i = 1; i <= kWorkers; ++i)
            ASSERT_EQ(m.exitStatus(i), 0) << "worker " << i;
    }
    ::unsetenv("ZB_ENGINE_TEST_SEED");
    zb::ResultsBlock fromWorkers = sumOfWorkers(workersFolder.path(), kWorkers);
    // The main program takes every file a worker leaves as whole.
    zb::run::WorkerMerge merge(kWorkers);
    for (int i = 1; i <= kWorkers; ++i) {
        const auto read =
            merge.readWorkerFile(i, workersFolder.path() / zb::partialResultsFileName(i), 1'000'000);
        EXPECT_TRUE(read.taken) << read.refusal;
    }

    zbfix::FixtureFolder oneFolder("one");
    prepare(oneFolder, zbfix::kCountingSevenSeats);
    const zb::SetupPair current = zb::loadSetupPair(oneFolder.path(), zbfix::kCountingSevenSeats);
    zb::SteadyRunClock clock;
    for (int i = 1; i <= kWorkers; ++i) {
        zb::ResultsBlock block;
        zb::RunControl control;
        control.setMillionsTarget(1);
        zb::RunProcess process;
        process.dataFolder = oneFolder.path();
        process.instance = i;
        process.multiProcessRun = true;
        process.engines = [](const std::string& build) -> zb::EngineObject& {
            return zb::platform::engineByName(build);
        };
        process.clock = &clock;
        process.engineSeed = std::stoull(kSeed);
        zb::RunDriver driver(std::move(process), control, block);
        const auto result = driver.RunSimulation({zbfix::kCountingSevenSeats, 4, false}, current);
        ASSERT_EQ(result.end, zb::RunEnd::Completed) << result.message;
    }
    const zb::ResultsBlock fromOneProcess = sumOfWorkers(oneFolder.path(), kWorkers);

    EXPECT_EQ(fromWorkers.single(zb::step::RoundsPlayed), kWorkers * 1'000'000.0f);
    const zb::Bytes a = zb::encodeResultsBlock(fromWorkers);
    const zb::Bytes b = zb::encodeResultsBlock(fromOneProcess);
    // An engine object keeps its drawdown and streak state from one run to
    // the next (it lives as long as its process): each worker starts afresh,
    // the one process does not, so those three tables are left out.
    const std::set<int> carriedOver = {zb::step::DrawdownsBySize, zb::step::HandStreaks,
                                       zb::step::HourStreaks};
    for (const zb::ResultsStep& s : zb::resultsSteps()) {
        if (carriedOver.contains(s.number)) continue;
        const std::size_t from = zb::stepStreamOffset(s.number);
        const std::size_t length = zb::stepStreamBytes(s);
        EXPECT_TRUE(std::equal(a.begin() + static_cast<long>(from),
                               a.begin() + static_cast<long>(from + length),
                               b.begin() + static_cast<long>(from)))
            << "step " << s.number;
    }
    // Seven seats of one hand: every seat's hands by true count add up to
    // the rounds it played.
    for (int seat = 0; seat < 7; ++seat) {
        double hands = 0;
        for (int j = 0; j < 81; ++j)
            hands += fromWorkers.single(zb::step::RoundsByTrueCount, j, seat);
        EXPECT_EQ(hands, fromWorkers.single(zb::step::RoundsPlayedByPlayer, seat, 0)) << "seat " << seat;
    }
}

// ---- Sharing the run among workers as they go ----

// The master's side of a run, as the run session plays it: workers started
// with equal shares, and at every tick the lines they sent heard, the ended
// ones settled by their files and each one alive told its target.
class SharedRun : public RealWorkers {
protected:
    static constexpr double kTick = 0.25;

    void startAll(int workers, int share) {
        count = workers;
        balancer = zb::run::ShareBalancer(std::vector<std::int32_t>(static_cast<std::size_t>(workers), share));
        for (int i = 1; i <= workers; ++i) {
            ASSERT_EQ(master.start(i, std::to_string(i) + "," + std::to_string(share)), "");
            balancer.started(i, seconds());
        }
    }
    static double seconds() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void hear() {
        for (const auto& [number, message] : master.receive())
            balancer.heard(number, message);
    }
    void tick() {
        hear();
        for (int i = 1; i <= count; ++i)
            if (!master.isAlive(i) && balancer.running(i))
                balancer.ended(i, static_cast<std::int64_t>(fileRoundsOrNone(i) / 1e6));
        for (const auto& [number, target] : balancer.targets(seconds()))
            if (!master.send(number, Millions{target})) balancer.notSent(number);
    }
    // Ticks until every worker has ended; `onTick(k)` after tick k.
    template <class F>
    void tickToTheEnd(F onTick) {
        const auto deadline = std::chrono::steady_clock::now() + 600s;
        for (int k = 1; !master.aliveWorkers().empty() && std::chrono::steady_clock::now() < deadline; ++k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(kTick * 1000)));
            tick();
            onTick(k);
        }
        ASSERT_TRUE(master.aliveWorkers().empty());
    }
    double fileRoundsOrNone(int number) {
        const fs::path file = folder.path() / zb::partialResultsFileName(number);
        return fs::exists(file) ? fileRounds(file) : 0;
    }
    pid_t pid(int number) { return master.processId(number).value_or(-1); }
    // Signals worker `number`'s process; false when it has none (never a
    // signal to -1 or 0, which would reach every process or the group).
    bool signalWorker(int number, int sig) {
        const pid_t p = pid(number);
        return p > 0 && ::kill(p, sig) == 0;
    }

    zb::WorkerMaster master{programFolder() / zb::kWorkerProgramName, folder.path(),
                            folder.path() / "record.lst"};
    zb::run::ShareBalancer balancer;
    int count = 0;
};

TEST_F(SharedRun, TheOthersTakeOverTheChunksOfAWorkerHeldBack) {
    constexpr int kShare = 60;
    startAll(3, kShare);
    // Worker 2 is held once it has started its first chunk, and let go once
    // the other two have started half their shares: meanwhile the master
    // lowers its target to about what it has started, and hands the rest to
    // workers 1 and 3 once it has answered.
    const auto deadline = std::chrono::steady_clock::now() + 300s;
    while (balancer.chunksStarted(2) < 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
        hear();
    }
    ASSERT_TRUE(signalWorker(2, SIGSTOP));
    bool held = true;
    tickToTheEnd([&](int) {
        if (held && balancer.chunksStarted(1) + balancer.chunksStarted(3) >= kShare) {
            signalWorker(2, SIGCONT);
            held = false;
        }
    });
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(master.exitStatus(i), 0) << "worker " << i;
    // Exactly the run's rounds, each chunk once: the merged block is the sum
    // of the chunks each worker played.
    EXPECT_EQ(sumOfWorkers(folder.path(), 3).single(zb::step::RoundsPlayed), 3 * kShare * 1e6f);
    EXPECT_LT(fileRoundsOrNone(2), kShare * 1e6);
    EXPECT_GT(fileRoundsOrNone(1) + fileRoundsOrNone(3), 2 * kShare * 1e6);
}

TEST_F(SharedRun, AWorkerKilledMidRunLeavesItsChunksToTheOthers) {
    constexpr int kShare = 30;
    startAll(3, kShare);
    // Worker 3 is killed once it has started its first chunk.
    const auto deadline = std::chrono::steady_clock::now() + 300s;
    while (balancer.chunksStarted(3) < 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
        hear();
    }
    ASSERT_TRUE(signalWorker(3, SIGKILL)) << "worker 3 ended before it could be killed: "
                                          << master.errorOutput(3);
    tickToTheEnd([](int) {});
    EXPECT_EQ(master.exitStatus(3), 128 + SIGKILL);
    EXPECT_LT(fileRoundsOrNone(3), kShare * 1e6);
    // Its file's chunks count once; those it played after its last save and
    // those it never started were played by the others.
    EXPECT_EQ(fileRoundsOrNone(1) + fileRoundsOrNone(2) + fileRoundsOrNone(3), 3 * kShare * 1e6);
}

// Shares past 16 bits, up to the largest run the set-up page takes, are read
// by the worker, which starts playing; the run is aborted at once.
TEST_F(RealWorkers, LargeSharesStart) {
    zb::WorkerMaster m(programFolder() / zb::kWorkerProgramName, folder.path(), folder.path() / "record.lst");
    ASSERT_EQ(m.start(1, "1,32768"), "");
    ASSERT_EQ(m.start(2, "2,200000"), "");
    ASSERT_TRUE(m.send(1, Abort{}));
    ASSERT_TRUE(m.send(2, Abort{}));
    ASSERT_TRUE(m.waitForAll(300s));
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(m.exitStatus(i), zb::kWorkerDone) << "worker " << i;
        EXPECT_GT(fileRounds(folder.path() / zb::partialResultsFileName(i)), 0) << "worker " << i;
    }
}

}  // namespace
