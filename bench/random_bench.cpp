// Cost of the engine's random work: refilling the table of random card
// positions (once per block) and the random mix of a six-deck shoe (once per
// shoe, with the RANMAR draws it takes).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/class/zbg.h"
#include "engine/play/shoe_mix.h"

namespace {

std::unique_ptr<zbg::ZbG> sixDeckEngine() {
    auto z = std::make_unique<zbg::ZbG>();
    z->seedForTest(1);
    z->Init();
    z->setup.ShoeSize = z->setup.ShuffleSize = 312;
    z->setup.ShoeSizeF = 312.0f;
    return z;
}

void BM_InitRNG(benchmark::State& state) {
    auto z = sixDeckEngine();
    for (auto _ : state) {
        z->InitRNG();
        benchmark::DoNotOptimize(z->rng.RandomTable[1]);
    }
    state.SetItemsProcessed(state.iterations() * zbg::ZbgRandomState::kRandomTableSize);
}

void BM_MixSixDecks(benchmark::State& state) {
    auto z = sixDeckEngine();
    for (int v = 0; v < 10; ++v) z->setup.SimSetup.ShoeContents[static_cast<std::size_t>(v)] = v == 9 ? 96 : 24;
    zbg::layOutFreshShoe(*z);
    for (auto _ : state) {
        zbg::mixShoeAtRandom(*z);
        benchmark::DoNotOptimize(z->setup.ShoeValues[1]);
    }
    state.SetItemsProcessed(state.iterations() * 312);
}

}  // namespace

BENCHMARK(BM_InitRNG);
BENCHMARK(BM_MixSixDecks);
