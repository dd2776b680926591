// Speed of the hand-shuffle machines on one 40-step six-deck script (the
// discards on the stub, then thirteen rounds of a half grab, a riffle and a
// strip), as many shuffles a second as each plays: the designer's machine
// (common/shuffle, laying the shoe out, running the script and checking the
// result) and the engine's real shuffle (its clean run: lay-out and script).
#include <benchmark/benchmark.h>

#include <memory>

#include "common/records/shuffle_script_record.h"
#include "common/shuffle/shuffle_executor.h"
#include "engine/class/zbg.h"

namespace {

constexpr int kRounds = 13;  // 1 + 3 x 13 = 40 steps

template <class Script, class Set>
void fillScript(Script& s, Set set) {
    s.Size[1] = 6;
    s.Size2[1] = 70;
    set(s, 2, 'T', 1, 2, 0, 0, 0);
    int step = 3;
    for (int round = 0; round < kRounds; ++round) {
        set(s, step++, 'G', 2, 3, 50, 4, 0);
        set(s, step++, 'R', 3, 2, 0, 0, 0);
        set(s, step++, 'S', 2, 0, 13, 3, 0);
    }
    s.StepCode[static_cast<std::size_t>(step)] = ' ';
}

void BM_DesignerMachine(benchmark::State& state) {
    zb::ShuffleScriptRecord script = zb::blankShuffle("bench");
    fillScript(script,
               [](zb::ShuffleScriptRecord& s, int k, char code, int from, int to, int size, int spread, int) {
                   const auto i = static_cast<std::size_t>(k);
                   s.StepCode[i] = code;
                   s.FromPile[i] = static_cast<std::int16_t>(from);
                   s.ToPile[i] = static_cast<std::int16_t>(to);
                   s.Size[i] = static_cast<std::int16_t>(size);
                   s.Spread[i] = static_cast<std::int16_t>(spread);
               });
    auto piles = std::make_unique<zb::shuffle::PileTable>();
    zb::shuffle::UniformRandom random(7);
    zb::shuffle::ShuffleExecutor<zb::shuffle::PileTable, zb::shuffle::UniformRandom> executor(
        *piles, random, zb::shuffle::ShuffleOptions{0, false, {}});
    std::int64_t complete = 0;
    for (auto _ : state) {
        complete += executor.runComplete(script) ? 1 : 0;
        benchmark::DoNotOptimize(piles->cards[3][1]);
    }
    if (complete != state.iterations()) state.SkipWithError("a shuffle did not end in one pile");
    state.SetItemsProcessed(state.iterations());
}

void BM_EngineRealShuffle(benchmark::State& state) {
    auto z = std::make_unique<zbg::ZbG>();
    z->seedForTest(7);
    z->Init();
    z->setup.SimSetup.ShufflePrecision = 0;
    fillScript(z->run.ShuffleScript, [](zb::ShuffleScriptRecord& s, int k, char code, int from, int to,
                                        int size, int spread, int) {
        const auto i = static_cast<std::size_t>(k);
        s.StepCode[i] = code;
        s.FromPile[i] = static_cast<std::int16_t>(from);
        s.ToPile[i] = static_cast<std::int16_t>(to);
        s.Size[i] = static_cast<std::int16_t>(size);
        s.Spread[i] = static_cast<std::int16_t>(spread);
    });
    for (auto _ : state) {
        z->stshufClean();
        benchmark::DoNotOptimize(z->realShuffle.ShufflePiles[3][1]);
    }
    if (z->realShuffle.PileSizes[z->realShuffle.ResultPile + 1] != 312)
        state.SkipWithError("the shuffle did not end in one pile");
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_DesignerMachine);
BENCHMARK(BM_EngineRealShuffle);
