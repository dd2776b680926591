// One full index table set on six decks with the Hi-Lo count (hard and soft
// hit/stand, hard and soft doubling, splitting, surrender and the insurance
// index, every cell ticked), computed by index workers as the multi-process
// index window schedules them: a worker per dealer column, columns in order,
// at most W at a time, the next started as soon as one ends. For W = 1, 2
// and the machine's cores: the total time, the cells per second, and the
// rate's share of W times the one-worker rate (run W = 1 first). A table set
// at the "Standard" accuracy takes many minutes on one core; run it by hand
// on a quiet machine.
//   ZB_BENCH_INDEX_SPEED     the index speed option (default 1, "Standard")
//   ZB_BENCH_INDEX_ROW_STEP  tick every n-th row of each table only (default
//                            1, all): a reduced set with every table and
//                            every dealer column
//   ZB_BENCH_INDEX_WORKERS   the worker counts to run, e.g. "1,2,8" (default
//                            1, 2 and the machine's cores); 1 must come first
//                            for the share
// The all-core figure in a few minutes (the share against one worker): the
// first row of each table, 56 cells in all, about five minutes for one
// worker at "Standard" on this project's build machine, then 2 and all:
//   ZB_BENCH_INDEX_ROW_STEP=10 build/release/bin/index_table_set_bench
// One worker pinned to a core (taskset is inherited by the workers):
//   ZB_BENCH_INDEX_WORKERS=1 taskset -c 5 build/release/bin/index_table_set_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/index/logic/multi_index.h"
#include "common/index_stage/stage_tables.h"
#include "app/run/logic/worker_master.h"
#include "bench/index_stage_setup.h"
#include "common/records/play_strategy_record.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSeed = 4242;

fs::path workerProgram() { return fs::read_symlink("/proc/self/exe").parent_path() / zb::kWorkerProgramName; }

double g_oneWorkerRate = 0;  // cells per second with one worker

void BM_TableSet(benchmark::State& state) {
    const int slots = static_cast<int>(state.range(0));
    ::setenv("ZB_ENGINE_TEST_SEED", std::to_string(kSeed).c_str(), 1);
    double wall = 0;
    int total = 0;
    for (auto _ : state) {
        zbfix::FixtureFolder folder("bench_index_table_set");
        const zb::SetupPair pair =
            zbbench::writeFullTableSet(folder, zbbench::indexSpeedOption(1), zbbench::indexRowStep());
        const bool early =
            zb::LoadPlayerRecord(folder.path(), zb::playerFileNumberOf(pair.seat.SeatPlayNumber[0])).EarlySurrender != 0;
        const int columns = zb::indexstage::columnCount(pair.sim);
        std::vector<int> cells(static_cast<std::size_t>(columns) + 1, 0);
        for (const auto& cell : zb::indexstage::markedCells(pair.sim, early)) ++cells[static_cast<std::size_t>(cell.column)];
        total = 0;
        for (const int n : cells) total += n;

        zb::WorkerMaster master(workerProgram(), folder.path(), folder.path() / "record.lst");
        zb::multiindex::StartSchedule schedule(cells, slots);
        std::vector<bool> running(cells.size(), false);
        std::string failure;
        int done = 0, started = 0;
        const auto start = Clock::now();
        auto startNow = [&] {
            for (const int c : schedule.startNow()) {
                running[static_cast<std::size_t>(c)] = true;
                ++started;
                if (const std::string why = master.start(c, std::to_string(c)); !why.empty()) failure = why;
            }
        };
        startNow();
        while (done < started && failure.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            master.receive();
            for (int c = 1; c <= columns; ++c) {
                if (!running[static_cast<std::size_t>(c)] || master.isAlive(c)) continue;
                running[static_cast<std::size_t>(c)] = false;
                if (master.exitStatus(c).value_or(-1) != 0) failure = master.errorOutput(c);
                ++done;
                schedule.columnCompleted();
                startNow();
            }
        }
        if (!failure.empty()) {
            state.SkipWithError(("a worker failed: " + failure).c_str());
            break;
        }
        wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(wall);
    }
    ::unsetenv("ZB_ENGINE_TEST_SEED");
    const double rate = wall > 0 ? total / wall : 0;
    if (slots == 1) g_oneWorkerRate = rate;
    state.counters["workers"] = slots;
    state.counters["cells"] = total;
    state.counters["total_s"] = wall;
    state.counters["cells_per_s"] = rate;
    state.counters["share_of_workers_x_one"] = g_oneWorkerRate > 0 ? rate / (slots * g_oneWorkerRate) : 0;
}

void slotCounts(benchmark::internal::Benchmark* b) {
    if (const char* text = std::getenv("ZB_BENCH_INDEX_WORKERS"); text && *text) {
        std::stringstream list(text);
        for (std::string item; std::getline(list, item, ',');)
            if (const int w = std::atoi(item.c_str()); w >= 1) b->Arg(w);
        return;
    }
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    b->Arg(1);
    b->Arg(2);
    if (cores > 2) b->Arg(cores);
}

}  // namespace

BENCHMARK(BM_TableSet)->Apply(slotCounts)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
