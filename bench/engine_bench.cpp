// Rounds per second of the round loop, one chunk of 1,000,000 rounds per
// iteration, on the engine's test set-ups:
//   a) game R1 dealt to 5/6 penetration, one seat, flat bet, standard statistics;
//   b) the Hi-Lo game (index plays, 1-8 ramp, insurance, late surrender, dealer
//      hits soft 17), one seat, extended statistics;
//   c) the same with seven seats (rounds, not hands, per second);
//   d) game R1 with seven seats, each betting one unit flat with the chart,
//      every round dealt from a freshly shuffled shoe.
// The program engine_bench plays them on the fullest build, engine_multi_bench
// on the Multi-Tracking build, engine_standard_bench on the Standard build
// (one tracked player: cases a and b only).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/tests/fixtures/fixtures.h"

namespace {

void playChunks(benchmark::State& state, const char* setup) {
    zbfix::FixtureFolder folder("bench");
    auto z = folder.startRun(setup, 12345);
    int64_t rounds = 0;
    for (auto _ : state) {
        if constexpr (zbg::kBuild.standardEngine)
            z->DoSim();
        else
            z->DoSimM();
        rounds += z->props.Rounds;
        benchmark::DoNotOptimize(z->props.Rounds);
    }
    state.counters["rounds_per_second"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
    state.counters["seats"] = static_cast<double>(z->setup.SeatCount);
}

void BM_GameR1Penetrated(benchmark::State& state) { playChunks(state, zbfix::kGameR1Penetrated); }
void BM_CountingOneSeat(benchmark::State& state) { playChunks(state, zbfix::kCountingOneSeat); }
#if ZBG_BUILD != 1
void BM_CountingSevenSeats(benchmark::State& state) { playChunks(state, zbfix::kCountingSevenSeats); }
void BM_GameR1SevenSeats(benchmark::State& state) { playChunks(state, zbfix::kGameR1SevenSeats); }
#endif

}  // namespace

BENCHMARK(BM_GameR1Penetrated)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CountingOneSeat)->Unit(benchmark::kMillisecond)->UseRealTime();
#if ZBG_BUILD != 1
BENCHMARK(BM_CountingSevenSeats)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GameR1SevenSeats)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
