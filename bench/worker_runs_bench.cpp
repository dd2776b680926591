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
#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "app/run/logic/partial_results.h"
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
    for (auto _ : state) {
        zb::WorkerMaster master(program, folder.path(), zb::workerRecordFile(folder.path()));
        for (int i = 1; i <= workers; ++i) {
            fs::remove(folder.path() / zb::partialResultsFileName(i));
            const std::string why = master.start(i, std::to_string(i) + "," + std::to_string(chunks));
            if (!why.empty()) {
                state.SkipWithError(why.c_str());
                return;
            }
        }
        master.waitForAll(std::chrono::hours(1));
        zb::ResultsBlock sum;
        for (int i = 1; i <= workers; ++i)
            zb::ReadResultsBlock(sum, folder.path() / zb::partialResultsFileName(i),
                                 i == 1 ? zb::SerializeMode::Read : zb::SerializeMode::Add, true);
        rounds += sum.single(zb::step::RoundsPlayed);
    }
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
