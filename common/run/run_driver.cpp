// The run driver; see run_driver.h.
#include "common/run/run_driver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "common/run/run_rules.h"
#include "common/records/file_io.h"
#include "common/results/results_steps.h"
#include "engine/class/zbg_interface.h"

namespace zb {
namespace {

constexpr int kMostChunks = 1'000'000;
constexpr std::int16_t kEngineOn = -1;
constexpr std::int16_t kEngineOff = 0;
constexpr double kStandardThrottle = 0.02;
constexpr double kTrackingThrottle = 0.03;
constexpr std::int16_t kTwoThreadsSetting = 2;
constexpr double kTwoThreadsThrottle = 0.27;
constexpr std::int16_t kFiveThreadsSetting = 5;
constexpr double kFiveThreadsThrottle = 0.1;

// Whole milliseconds of a share of `seconds`, halves to even.
std::int64_t shareMilliseconds(double seconds, double share) {
    return std::llrint(seconds * share * 1000.0);
}

// The run ends with this message.
class RunFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string engineGaveUp(const EngineObject& object, const std::string& build) {
    std::string why = object.host ? object.host->lastMessage() : std::string();
    if (why.empty()) why = "the simulation engine " + build + " could not set up the run.";
    return why + " Nothing was run.";
}

}  // namespace

RunDriver::RunDriver(RunProcess process, RunControl& control, ResultsBlock& block)
    : process_(std::move(process)),
      control_(control),
      block_(block),
      saver_(process_.dataFolder / partialResultsFileName(process_.instance), *process_.clock) {}

void RunDriver::yieldThunk(void* context) {
    static_cast<RunDriver*>(context)->process_.yield();
}

void RunDriver::messageThunk(void* context, const char* text) {
    static_cast<RunDriver*>(context)->process_.engineMessage(text ? text : "");
}

RunResult RunDriver::RunSimulation(const RunSettings& settings, const SetupPair& current) {
    RunResult result;
    try {
        result = play(settings, current);
    } catch (const std::exception& e) {
        result.end = RunEnd::Failed;
        result.message = e.what();
    }
    // A worker whose file does not hold what it played has failed, however
    // its run ended: the main program would merge less than it played.
    if (!saveFailure_.empty() && result.end != RunEnd::Failed) {
        result.end = RunEnd::Failed;
        result.message = "The results could not be saved: " + saveFailure_;
        result.savesFailed = true;
        result.noRoom = saveFoundNoRoom_;
    }
    result.build = chosen_;
    control_.attachEngine(nullptr);
    return result;
}

RunResult RunDriver::play(const RunSettings& settings, const SetupPair& current) {
    RunResult result;
    const int n = process_.instance;

    // 1, 2. The run starts with every spot at home and no squares.
    chosen_.reset();
    saveFailure_.clear();
    harvest_ = RunHarvest();

    // 3. The set-up pair as saved.
    const std::string setupName = setupFileStem(settings.setupName);
    runCopy_ = loadSetupPair(process_.dataFolder, setupName);
    const SimSetupRecord& sim = runCopy_.sim;

    // 4. The run's own copy, which a move round the table rewrites.
    tempName_ = tempSetupName(n);
    saveSetupPair(process_.dataFolder, tempName_, runCopy_);
    process_.yield();

    // 5. Choose the engine. Each strategy is read into a record of its own.
    const std::filesystem::path& strategies =
        settings.strategyFolder.empty() ? process_.dataFolder : settings.strategyFolder;
    build_ = chooseEngineBuild(sim, runCopy_.seat, current.seat, [&](int number) {
        return LoadPlayerRecord(strategies, playerFileNumber(number), IfMissing::Fail);
    });
    chosen_ = build_;
    const std::string buildName = engineBuildName(build_);
    const bool full = build_ == EngineBuild::Full;
    const bool multi = process_.multiProcessRun;

    // The run's length: the set-up's rounds, or a worker's own target; with
    // the full engine a logged run is one chunk. A run that would have no end
    // is not started.
    const std::int64_t target = settings.roundsToPlay ? runTargetChunksOfRounds(*settings.roundsToPlay)
                                                      : runTargetChunks(sim.TotalRounds);
    const bool debugStops = sim.DebugOn != 0 && !(multi && full);
    const bool logStops = !multi && full && settings.keepLog;
    if (!multi && !logStops && !debugStops) {
        if (auto why = checkRunLength(target)) throw RunFailure(*why);
        if (target > INT32_MAX)
            throw RunFailure("The rounds to play are too many for one run. Nothing was run.");
    }

    // Engine initialisation.
    EngineObject& object = process_.engines(buildName);
    IZbG& engine = *object.engine;
    if (object.host) {
        object.host->setYieldFunction(&RunDriver::yieldThunk, this);
        object.host->setMessageFunction(&RunDriver::messageThunk, this);
    }
    // 1 to 5. In a run of several processes only worker 1 keeps the hand log.
    engine.put_CBI(0);
    std::string path = process_.dataFolder.string();
    if (path.empty() || path.back() != '/') path += '/';
    engine.put_Path(path);
    std::string strategyPath = settings.strategyFolder.string();
    if (!strategyPath.empty() && strategyPath.back() != '/') strategyPath += '/';
    engine.put_StrategyPath(strategyPath);
    engine.put_Mass(sim.MassiveData);
    engine.put_LogOff(n != 1 && multi ? kEngineOn : kEngineOff);
    engine.put_MultiNum(n);
    if (process_.engineSeed && object.testSeam) object.testSeam->seedForTest(*process_.engineSeed);
    // 6, 7. The engine loads the saved pair, not the temporary one.
    engine.Init();
    std::string loadName = setupName;
    engine.NewSim(loadName);
    if (engine.get_Abort() != 0) throw RunFailure(engineGaveUp(object, buildName));
    control_.attachEngine(&engine);
    if (control_.aborted()) engine.put_Abort(kEngineOn);
    // 8. Rounds and hours start at zero.
    block_.single(step::RoundsPlayed) = 0;
    block_.single(step::HoursPlayed) = 0;
    // 10. The engine is switched on for the run.
    engine.put_SDOn(kEngineOn);
    // 11. Players on spots, and the harvest's set-up values.
    harvest_ = RunHarvest(build_, runCopy_, current);
    // 12. The full engine's custom bonus tables start afresh.
    if (full)
        for (int s : {step::BonusWinsByCount, step::BonusUnitsByCount, step::CustomBonusWinsLow,
                      step::CustomBonusUnitsLow, step::CustomBonusWins2Low}) {
            auto cells = block_.singles(s);
            std::fill(cells.begin(), cells.end(), 0.0f);
        }
    // 13, 14. The engine stops at the run's target; a logged run stops after a million rounds.
    if (!multi) control_.setMillionsTarget(static_cast<std::int32_t>(target));
    if (logStops) control_.setMillionsTarget(1);

    const bool removeSeatEffect = sim.RemoveSeatEffect != 0 && playsEverySpot(build_);

    for (int chunk = 1; chunk <= kMostChunks; ++chunk) {
        // 1. The target, read afresh before every chunk.
        const std::int32_t millions = control_.millionsTarget();
        if (millions > 0 && chunk > millions) break;
        onChunkStart(chunk);
        // 2. The players move one place and the engine reloads the pair.
        if (chunk > 1 && removeSeatEffect) {
            rotateSeats(current);
            std::string tempName = tempName_;
            engine.NewSim(tempName);
            if (engine.get_Abort() != 0) throw RunFailure(engineGaveUp(object, buildName));
        }
        // 3, 4. One chunk.
        const double chunkStart = process_.clock->seconds();
        if (build_ == EngineBuild::Standard)
            engine.DoSim();
        else
            engine.DoSimM();
        const std::int32_t rounds = engine.get_Rounds();
        // The engine stops by itself, its Abort set, when its hand log is
        // full; a stop the run asked for is not that.
        const bool stopRequested = control_.aborted();
        const bool logFull = logStops && !stopRequested && engine.get_Abort() != 0;
        // A build that plays no rounds would run on without end.
        if (rounds <= 0 && !control_.aborted())
            throw RunFailure(
                "The simulation engine " + buildName +
                " played no rounds: this installation cannot play this set-up. The run was stopped.");
        // 5. A debug run (and a logged run on the full engine) is one chunk.
        if (debugStops || logStops) control_.stopAfterChunk();
        // 6. The engine yields to the other programs as the threads setting asks.
        throttle(chunkStart, settings.threadsSetting);
        // 7. The chunk's results are gathered.
        harvest(engine, chunk);
        result.chunksPlayed = chunk;
        // 8. A save that fails is tried again at the next one.
        if (multi) {
            try {
                if (saver_.save(block_)) saveFailure_.clear();
            } catch (const FileError& e) {
                saveFailure_ = e.what();
                saveFoundNoRoom_ = noRoomLeft(e);
            }
        }
        onChunk({chunk, rounds, static_cast<double>(block_.single(step::RoundsPlayed))});
        // 9, 10. The windows get their turn, then the run stops if it was asked to.
        process_.yield();
        if (control_.aborted()) {
            result.end = RunEnd::Stopped;
            if (logStops && !stopRequested) result.logStop = logFull ? LogStop::LogFull : LogStop::OneChunk;
            return result;
        }
    }
    // Regular end: the worker's last save, at once.
    if (multi) {
        try {
            saver_.save(block_, true);
            saveFailure_.clear();
        } catch (const FileError& e) {
            saveFailure_ = e.what();
            saveFoundNoRoom_ = noRoomLeft(e);
        }
    }
    result.end = RunEnd::Completed;
    return result;
}

void RunDriver::throttle(double chunkStart, std::int16_t threadsSetting) {
    RunClock& clock = *process_.clock;
    const double share = build_ == EngineBuild::Standard ? kStandardThrottle : kTrackingThrottle;
    // Each sleep counts the time since the chunk started, earlier sleeps
    // included.
    double elapsed = clock.seconds() - chunkStart;
    if (!(elapsed * share * 1000.0 > 0)) return;
    clock.sleepMilliseconds(shareMilliseconds(elapsed, share));
    if (threadsSetting == kTwoThreadsSetting) {
        elapsed = clock.seconds() - chunkStart;
        clock.sleepMilliseconds(shareMilliseconds(elapsed, kTwoThreadsThrottle));
    }
    if (threadsSetting == kFiveThreadsSetting) {
        elapsed = clock.seconds() - chunkStart;
        clock.sleepMilliseconds(shareMilliseconds(elapsed, kFiveThreadsThrottle));
    }
}

void RunDriver::rotateSeats(const SetupPair& current) {
    SpotLayout& layout = harvest_.layout();
    RotateSeats(layout, current.seat.SeatHands);
    Bytes runSim = runCopy_.sim.toBytes();
    Bytes runSeat = runCopy_.seat.toBytes();
    moveSeatFields(current.sim.toBytes(), current.seat.toBytes(), runSim, runSeat, layout);
    runCopy_.sim = SimSetupRecord::fromBytes(std::move(runSim));
    runCopy_.seat = SeatSetupRecord::fromBytes(std::move(runSeat));
    saveSetupPair(process_.dataFolder, tempName_, runCopy_);
}

void RunDriver::harvest(IZbG& engine, int chunk) {
    try {
        harvest_.add(engine, block_, process_.checkArithmetic);
    } catch (const HarvestNotFinite&) {
        throw RunFailure(
            "A statistic of chunk " + std::to_string(chunk) +
            " overflowed or could not be computed; the run was stopped with the chunks before it.");
    }
}

}  // namespace zb
