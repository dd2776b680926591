// One column of the hard hit/stand table (hard 17 to 12 against a ten, six
// decks, the Hi-Lo count): computed by an index worker started through the
// master class, which also writes every cell to the index database and its
// report file, against the same six searches made in this process on the
// same engine library with the same seed. The script index_worker.sh
// prints the cells per second of each and their ratio.
//   ZB_BENCH_INDEX_SPEED  the index speed option (default 1)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "app/run/logic/worker_master.h"
#include "bench/index_stage_setup.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "engine/tests/fixtures/fixtures.h"
#include "platform/engine_loader.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumnX = 9;
constexpr int kCells = 6;
constexpr std::uint64_t kSeed = 4242;

// The stage: the hard hit/stand table, its six rows against a ten.
void writeStage(const zbfix::FixtureFolder& folder) {
    zbbench::writeHardHitStandStage(folder, zbbench::indexSpeedOption(1), [](auto& mask) {
        for (int r = 0; r < kCells; ++r) mask[static_cast<std::size_t>(r)][kColumnX - 1] = 255;
    });
}

fs::path workerProgram() { return fs::read_symlink("/proc/self/exe").parent_path() / zb::kWorkerProgramName; }

void BM_IndexColumnInProcess(benchmark::State& state) {
    zbfix::FixtureFolder folder("bench_index_in_process");
    writeStage(folder);
    zb::EngineObject& object = zb::platform::engineByName("zbgo4a");
    zb::IZbG& engine = *object.engine;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        object.testSeam->seedForTest(kSeed);
        engine.put_IRCAdjust(0);
        engine.put_Path(folder.enginePath());
        engine.Init();
        std::string name = "zzzztempIx";
        engine.NewSim(name);
        for (int r = 1; r <= kCells; ++r) {
            engine.put_iPlayer(18 - r);
            engine.put_iDealer(10);
            engine.DoIndexHitStand();
            benchmark::DoNotOptimize(engine.get_iIndex());
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_IndexColumnWorker(benchmark::State& state) {
    zbfix::FixtureFolder folder("bench_index_worker");
    writeStage(folder);
    ::setenv("ZB_ENGINE_TEST_SEED", std::to_string(kSeed).c_str(), 1);
    for (auto _ : state) {
        zb::WorkerMaster master(workerProgram(), folder.path(), folder.path() / "record.lst");
        const auto start = std::chrono::steady_clock::now();
        if (!master.start(kColumnX, std::to_string(kColumnX)).empty() ||
            !master.waitForAll(std::chrono::minutes(30)) || master.exitStatus(kColumnX).value_or(-1) != 0) {
            state.SkipWithError(("the worker failed: " + master.errorOutput(kColumnX)).c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    ::unsetenv("ZB_ENGINE_TEST_SEED");
}

}  // namespace

BENCHMARK(BM_IndexColumnInProcess)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_IndexColumnWorker)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
