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
//
// engine_index_bench measures the index-generation build instead: positions
// per second of the hard hit/stand search (16 against a ten, speed option 3,
// the Hi-Lo chart, six decks) and of the soft one (soft 18 against an ace),
// and of the doubling (10 against a ten), surrender (15 against a ten),
// pair-splitting (8,8 against a ten), whole-count insurance and legacy hard
// hit/stand (16 against a ten) searches, and
// in the same run rounds per second of the Standard build (zbgo1a, loaded by
// name) on game R1; it prints the ratio of each search's positions per
// second to those rounds per second. Each search also reports sums_hash, a
// fingerprint of its report sums: a change meant to leave the searches'
// figures alone must leave every one of them as it was (compare the JSON
// output, --benchmark_format=json, of the old and the new program). Pin it
// to a core: taskset -c 5 build/release/bin/engine_index_bench --benchmark_filter=Index
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/tests/fixtures/fixtures.h"

#if ZBG_BUILD == 4
#include "common/records/setup_pair.h"
#include "platform/engine_loader.h"

namespace {

enum class Kind { Hard, Soft, Double, Surrender, Split, Insurance, Legacy };
constexpr int kKinds = 7;
const char* const kKindNames[kKinds] = {"hard hit/stand", "soft hit/stand", "doubling", "surrender", "splitting",
                                        "insurance", "legacy hard hit/stand"};
double positionsPerSecond[kKinds] = {};
double standardRoundsPerSecond = 0;

zb::SetupPair indexGame() {
    zb::SetupPair pair = zbfix::gameR1();
    pair.sim.SimulatorType = 3;
    pair.sim.IndexSpeed = 3;
    pair.sim.ShufflePointCards = 78;
    for (std::size_t slot = 0; slot < 7; ++slot) pair.seat.SeatPlayNumber[slot] = zbfix::kHiLoStrategy;
    zb::prepareSetupForSave(pair);
    return pair;
}

// FNV-1a over the bytes of the report sums, cut to 48 bits (exact in a counter).
double sumsHash(const zbg::IndexState& ix) {
    std::uint64_t h = 14695981039346656037ull;
    auto take = [&h](const double* v, std::size_t n) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(v);
        for (std::size_t i = 0; i < n * sizeof(double); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    take(ix.StandSum, zbg::kReportSlots);
    take(ix.HitSum, zbg::kReportSlots);
    take(ix.WeightSum, zbg::kReportSlots);
    take(ix.EvalCount, zbg::kReportSlots);
    take(ix.PushASum, zbg::kBuckets);
    take(ix.PushBSum, zbg::kBuckets);
    return static_cast<double>(h & ((std::uint64_t{1} << 48) - 1));
}

void search(benchmark::State& state, Kind kind, int player, int up) {
    zbfix::FixtureFolder folder("index_bench");
    folder.writeSetup("index", indexGame());
    auto z = std::make_unique<zbg::ZbG>();
    z->props.Path = folder.enginePath();
    z->seedForTest(12345);
    z->Init();
    std::string name = "index";
    z->NewSim(name);
    double positions = 0, seconds = 0, hash = 0;
    for (auto _ : state) {
        z->props.iPlayer = player;
        z->props.iDealer = up;
        const auto start = std::chrono::steady_clock::now();
        z->props.TableSet = "DAS";
        switch (kind) {
            case Kind::Hard: z->DoIndexHitStand(); break;
            case Kind::Soft: z->DoIndexHitStandSoft(); break;
            case Kind::Double: z->props.TableSet = "HD"; z->DoIndexDouble(); break;
            case Kind::Surrender: z->DoIndexSurr(); break;
            case Kind::Split: z->DoIndexSplitxxx(); break;
            case Kind::Insurance: z->DoIndexIns(); break;
            case Kind::Legacy: z->DoIndexHitStandOld(); break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (int b = 0; b <= 80; ++b) positions += z->index.EvalCount[b];
        hash = sumsHash(z->index);
        state.PauseTiming();
        z->NewSim(name);  // the next search starts from the strategy's own cell
        state.ResumeTiming();
        benchmark::DoNotOptimize(z->props.iIndex);
    }
    state.counters["positions_per_second"] = benchmark::Counter(positions, benchmark::Counter::kIsRate);
    state.counters["index"] = z->props.iIndex;
    state.counters["passes"] = z->props.Loops;
    // A fingerprint of the last search's report sums: a change of the
    // searches that should leave their figures alone must leave it alone.
    state.counters["sums_hash"] = hash;
    if (seconds > 0) positionsPerSecond[static_cast<int>(kind)] = positions / seconds;
}

void BM_IndexHard16v10(benchmark::State& state) { search(state, Kind::Hard, 16, 10); }
void BM_IndexSoft18vAce(benchmark::State& state) { search(state, Kind::Soft, 18, 1); }
void BM_IndexDouble10v10(benchmark::State& state) { search(state, Kind::Double, 10, 10); }
void BM_IndexSurrender15v10(benchmark::State& state) { search(state, Kind::Surrender, 15, 10); }
void BM_IndexSplit8v10(benchmark::State& state) { search(state, Kind::Split, 8, 10); }
void BM_IndexInsurance(benchmark::State& state) { search(state, Kind::Insurance, 0, 1); }
void BM_IndexLegacy16v10(benchmark::State& state) { search(state, Kind::Legacy, 16, 10); }

void BM_StandardGameR1(benchmark::State& state) {
    zbfix::FixtureFolder folder("index_bench_r1");
    zb::EngineObject& object = zb::platform::engineByName("zbgo1a");
    zb::IZbG& z = *object.engine;
    z.put_Path(folder.enginePath());
    object.testSeam->seedForTest(12345);
    z.Init();
    std::string name = zbfix::kGameR1;
    z.NewSim(name);
    double rounds = 0, seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        z.DoSim();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rounds += z.get_Rounds();
    }
    state.counters["rounds_per_second"] = benchmark::Counter(rounds, benchmark::Counter::kIsRate);
    if (seconds > 0) standardRoundsPerSecond = rounds / seconds;
}

}  // namespace

BENCHMARK(BM_IndexHard16v10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_IndexSoft18vAce)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_IndexDouble10v10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_IndexSurrender15v10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_IndexSplit8v10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_IndexInsurance)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_IndexLegacy16v10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_StandardGameR1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (standardRoundsPerSecond > 0)
        for (int k = 0; k < kKinds; ++k)
            if (positionsPerSecond[k] > 0)
                std::printf("%s search positions per second / zbgo1a rounds per second on game R1: %.3f\n",
                            kKindNames[k], positionsPerSecond[k] / standardRoundsPerSecond);
    return 0;
}

#else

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
#endif
