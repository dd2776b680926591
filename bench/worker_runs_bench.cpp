// Rounds per second of game R1 (6 decks, dealer stands on soft 17, double
// after splits, flat bet, 5/6 penetration) played through the real path of a
// run in worker processes: n copies of the worker program started by the
// master class, each playing its share of chunks with the run driver on the
// engine library, and their results files merged as the main program merges
// them. One iteration is one whole run; the rounds counted are the rounds the
// merged block holds.
//
// The run driver plays the set-up on the build it chooses for it, the
// Standard build. With ZB_BENCH_FULL=1 the strategy values red and black
// cards apart (with the same values, so the game is the same), which makes
// the run driver choose the fullest build instead.
//
// ZB_BENCH_CHUNKS sets the chunks of a million rounds each worker plays
// (default 160: a share of a run of about a billion rounds on six workers,
// the most the main program starts; several seconds, in which the workers'
// start weighs as little as in such a run).
// bench/worker_scaling.sh runs it for 1, 2, 4 and all the cores it may use
// (pinned with taskset, the cores given) and sets it beside the one-process
// engine benchmark.
//
// The run goes as the run session plays it: the workers start a tenth of a
// second apart, and every ZB_BENCH_TICK_MS (default 2,500: the results
// window's default refresh) the master tells each its target from the
// share balancer. Besides the rounds per second it gives the spread of the
// workers' finishing times as a part of the run's length, and the largest
// peak resident memory of a worker. ZB_BENCH_EQUAL_SHARES=1 keeps every
// worker to its equal share instead (each is told its share at every tick),
// for a figure to set beside.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "common/run/partial_results.h"
#include "app/run/logic/share_balancer.h"
#include "app/run/logic/worker_master.h"
#include "common/records/play_strategy_record.h"
#include "common/records/settings_record.h"
#include "common/results/results_serializer.h"
#include "common/results/results_steps.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

namespace fs = std::filesystem;

int chunksPerWorker() {
    const char* text = std::getenv("ZB_BENCH_CHUNKS");
    const int chunks = text ? std::atoi(text) : 0;
    return chunks > 0 ? chunks : 160;
}

double tickSeconds() {
    const char* text = std::getenv("ZB_BENCH_TICK_MS");
    const int ms = text ? std::atoi(text) : 0;
    return (ms > 0 ? ms : 2500) / 1000.0;
}

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool equalShares() {
    const char* text = std::getenv("ZB_BENCH_EQUAL_SHARES");
    return text && std::atoi(text) == 1;
}

bool fullestBuild() {
    const char* text = std::getenv("ZB_BENCH_FULL");
    return text && std::atoi(text) == 1;
}

void prepare(const zbfix::FixtureFolder& folder) {
    if (fullestBuild()) {
        zb::PlayStrategyRecord chart = zb::LoadPlayerRecord(folder.path(), zbfix::kChartStrategy);
        chart.SeparateRedBlack = -1;
        chart.BlackCardValues = chart.CardValues;
        zb::SavePlayerRecord(folder.path(), zbfix::kChartStrategy, chart, zb::PlayStrategyExtension());
    }
    zb::SettingsRecord settings;
    settings.CurrentSetupName = zbfix::kGameR1Penetrated;
    settings.ThreadsSetting = 4;  // no extra pauses beyond the engine's own share
    zb::writeSettingsFile(folder.path() / zb::settingsFileName(false), settings);
}

void BM_WorkersGameR1Penetrated(benchmark::State& state) {
    const int workers = static_cast<int>(state.range(0));
    const int chunks = chunksPerWorker();
    zbfix::FixtureFolder folder("worker_bench");
    prepare(folder);
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / zb::kWorkerProgramName;
    double rounds = 0;
    double spread = 0;
    for (auto _ : state) {
        zb::WorkerMaster master(program, folder.path(), zb::workerRecordFile(folder.path()));
        zb::run::ShareBalancer balancer(std::vector<std::int32_t>(static_cast<std::size_t>(workers), chunks));
        const double begin = now();
        std::vector<double> ends(static_cast<std::size_t>(workers), 0);
        double nextTick = begin + tickSeconds();
        for (int i = 1; i <= workers; ++i) {
            fs::remove(folder.path() / zb::partialResultsFileName(i));
            const std::string why = master.start(i, std::to_string(i) + "," + std::to_string(chunks));
            if (!why.empty()) {
                state.SkipWithError(why.c_str());
                return;
            }
            balancer.started(i, now());
            if (i < workers) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        for (int alive = workers; alive > 0;) {
            alive = 0;
            for (int i = 1; i <= workers; ++i) {
                if (master.isAlive(i)) {
                    ++alive;
                } else if (ends[static_cast<std::size_t>(i - 1)] == 0) {
                    ends[static_cast<std::size_t>(i - 1)] = now();
                }
            }
            if (now() >= nextTick) {
                nextTick += tickSeconds();
                for (const auto& [number, message] : master.receive())
                    balancer.heard(number, message);
                for (int i = 1; i <= workers; ++i)
                    if (!master.isAlive(i) && balancer.running(i)) {
                        zb::ResultsBlock block;
                        zb::ReadResultsBlock(block, folder.path() / zb::partialResultsFileName(i));
                        balancer.ended(i, static_cast<std::int64_t>(block.single(zb::step::RoundsPlayed) / 1e6));
                    }
                if (equalShares())
                    master.sendAll(zb::protocol::Millions{chunks});
                else
                    for (const auto& [number, target] : balancer.targets(now()))
                        if (!master.send(number, zb::protocol::Millions{target})) balancer.notSent(number);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const double length = *std::max_element(ends.begin(), ends.end()) - begin;
        spread = (*std::max_element(ends.begin(), ends.end()) - *std::min_element(ends.begin(), ends.end())) /
                 length;
        zb::ResultsBlock sum;
        for (int i = 1; i <= workers; ++i)
            zb::ReadResultsBlock(sum, folder.path() / zb::partialResultsFileName(i),
                                 i == 1 ? zb::SerializeMode::Read : zb::SerializeMode::Add, true);
        rounds += sum.single(zb::step::RoundsPlayed);
        if (sum.single(zb::step::RoundsPlayed) != static_cast<float>(workers) * chunks * 1e6f)
            state.SkipWithError("the workers did not play exactly the run's rounds");
    }
    rusage children{};
    ::getrusage(RUSAGE_CHILDREN, &children);
    state.counters["finish_spread"] = spread;
    state.counters["worker_peak_rss_kb"] = static_cast<double>(children.ru_maxrss);
    state.counters["rounds_per_second"] = benchmark::Counter(rounds, benchmark::Counter::kIsRate);
    state.counters["workers"] = workers;
}

// The cores this process may run on (all of the machine's unless pinned).
int coresToRunOn() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void workerCounts(benchmark::internal::Benchmark* b) {
    const int cores = coresToRunOn();
    for (int n : std::set<int>{1, 2, 4, cores})
        b->Arg(n);
}

}  // namespace

BENCHMARK(BM_WorkersGameR1Penetrated)
    ->Apply(workerCounts)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
