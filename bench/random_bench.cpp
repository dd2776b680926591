// Cost of refilling the table of random card positions (once per block).
#include <benchmark/benchmark.h>

#include "engine/class/zbg.h"

static void BM_InitRNG(benchmark::State& state) {
    auto* z = new zbg::ZbG();
    z->seedForTest(1);
    z->Init();
    z->setup.ShoeSize = z->setup.ShuffleSize = 312;
    z->setup.ShoeSizeF = 312.0f;
    for (auto _ : state) {
        z->InitRNG();
        benchmark::DoNotOptimize(z->rng.RandomTable[1]);
    }
    state.SetItemsProcessed(state.iterations() * zbg::ZbgRandomState::kRandomTableSize);
    delete z;
}
BENCHMARK(BM_InitRNG);
