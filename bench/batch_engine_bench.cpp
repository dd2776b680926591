// The one-player batch build against the build it stands on, in the same
// run: game R1 (one seat, flat bet, the chart), six decks cut at the batch's
// fixed cut (card 287), played by the Standard build (zbgo1a) and by the
// batch build (zbgo2a, which also fills its batch tables and replays shoes
// after an ace split), both loaded by name as the programs load them. Each
// iteration plays one chunk of 1,000,000 rounds on each, alternately, timed
// by the thread's processor time; the counters give each build's rounds per
// second and the batch build's share of the Standard build's.
// The several-seat batch build (zbgo7a) likewise against the Multi-Tracking
// build (zbgo3a): seven seats counting Hi-Lo, six decks cut at card 287.
// Run by hand: build/release/bin/batch_engine_bench.
#include <benchmark/benchmark.h>

#include <time.h>

#include <string>

#include "common/records/setup_pair.h"
#include "engine/tests/fixtures/fixtures.h"
#include "platform/engine_loader.h"

namespace {

constexpr const char* kBatchCutGame = "Game R1 Batch Cut";

double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

zb::IZbG& startEngine(const std::string& build, const zbfix::FixtureFolder& folder) {
    zb::EngineObject& object = zb::platform::engineByName(build);
    zb::IZbG& e = *object.engine;
    object.testSeam->seedForTest(12345);
    e.put_Path(folder.enginePath());
    e.Init();
    e.put_SDOn(-1);
    e.put_QLMTop(1);
    std::string name = kBatchCutGame;
    e.NewSim(name);
    return e;
}

void BM_BatchAgainstStandard(benchmark::State& state) {
    zbfix::FixtureFolder folder("batch_bench");
    zb::SetupPair pair = zbfix::gameR1();
    pair.sim.PenetrationMode = 0;      // a fixed cut card ...
    pair.sim.ShufflePointCards = 26;   // ... at card 287, where a six-deck batch cuts
    pair.sim.RoundsPerShoe = 1000;
    pair.seat.SetupName = pair.seat.SetupTitle = kBatchCutGame;
    if (!zb::prepareSetupForSave(pair).empty()) {
        state.SkipWithError("the set-up could not be stored");
        return;
    }
    folder.writeSetup(kBatchCutGame, pair);
    zb::IZbG& standard = startEngine("zbgo1a", folder);
    zb::IZbG& batch = startEngine("zbgo2a", folder);
    double standardSeconds = 0, batchSeconds = 0, standardRounds = 0, batchRounds = 0;
    for (auto _ : state) {
        double t0 = threadSeconds();
        standard.DoSim();
        double t1 = threadSeconds();
        standardSeconds += t1 - t0;
        standardRounds += standard.get_Rounds();
        t0 = threadSeconds();
        batch.DoSim();
        t1 = threadSeconds();
        batchSeconds += t1 - t0;
        batchRounds += batch.get_Rounds();
    }
    const double standardRate = standardRounds / standardSeconds;
    const double batchRate = batchRounds / batchSeconds;
    state.counters["standard_rounds_per_s"] = standardRate;
    state.counters["batch_rounds_per_s"] = batchRate;
    state.counters["batch_share"] = batchRate / standardRate;
}

constexpr const char* kSeatsGame = "Counting Seven Seats Batch Cut";

zb::IZbG& startSeats(const std::string& build, const zbfix::FixtureFolder& folder) {
    zb::EngineObject& object = zb::platform::engineByName(build);
    zb::IZbG& e = *object.engine;
    object.testSeam->seedForTest(12345);
    e.put_Path(folder.enginePath());
    e.Init();
    e.put_SDOn(0);
    e.put_QLMTop(1);
    std::string name = kSeatsGame;
    e.NewSim(name);
    return e;
}

void BM_SeatsAgainstMultiTracking(benchmark::State& state) {
    zbfix::FixtureFolder folder("batch_seats_bench");
    zb::SetupPair pair = zbfix::countingGame(7);
    pair.sim.SimulatorType = 1;        // Multi-Tracking
    pair.sim.PenetrationMode = 0;      // a fixed cut card ...
    pair.sim.ShufflePointCards = 26;   // ... at card 287, where a six-deck batch cuts
    pair.sim.MassiveData = 0;
    pair.sim.QmLowestCountCode = 37;
    pair.seat.SetupName = pair.seat.SetupTitle = kSeatsGame;
    if (!zb::prepareSetupForSave(pair).empty()) {
        state.SkipWithError("the set-up could not be stored");
        return;
    }
    folder.writeSetup(kSeatsGame, pair);
    zb::IZbG& multi = startSeats("zbgo3a", folder);
    zb::IZbG& batch = startSeats("zbgo7a", folder);
    double multiSeconds = 0, batchSeconds = 0, multiRounds = 0, batchRounds = 0, batchDealt = 0;
    for (auto _ : state) {
        double t0 = threadSeconds();
        multi.DoSimM();
        double t1 = threadSeconds();
        multiSeconds += t1 - t0;
        multiRounds += multi.get_Rounds();
        t0 = threadSeconds();
        batch.DoSimM();
        t1 = threadSeconds();
        batchSeconds += t1 - t0;
        batchRounds += batch.get_Rounds();
        // The rounds the first seat was dealt, both passes of a replayed shoe.
        for (int32_t tc = 0; tc <= 80; ++tc) batchDealt += batch.zxsttccntRounds(tc);
    }
    const double multiRate = multiRounds / multiSeconds;
    const double batchRate = batchRounds / batchSeconds;
    state.counters["multi_rounds_per_s"] = multiRate;
    state.counters["batch_rounds_per_s"] = batchRate;
    state.counters["batch_share"] = batchRate / multiRate;
    state.counters["batch_dealt_per_round"] = batchDealt / batchRounds;
}

}  // namespace

BENCHMARK(BM_BatchAgainstStandard)->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(BM_SeatsAgainstMultiTracking)->Unit(benchmark::kMillisecond)->MinTime(5.0);
