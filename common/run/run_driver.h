// The run driver: one simulation run played with an engine object inside the
// calling process, chunk by chunk.
//
// The main program runs it for a run in one process (instance 0); each
// worker runs it for its share of a run (instance = the worker number). A
// run, in order:
//   1. reads the saved set-up pair and writes it to the run's own temporary
//      pair "zzzztemp<N>", then lets messages through once;
//   2. chooses the engine build (run_rules.h) and initialises its object;
//   3. plays chunks of 1,000,000 rounds until the target is reached or the
//      run is stopped; before every chunk after the first, with "Remove seat
//      effect", the players move one place (spot_layout.h); after every
//      chunk it gives back a share of the chunk's time (the throttle), adds
//      the chunk into the results block (chunk_harvest.h), saves the partial
//      results of a worker, and lets messages through once.
// A stop request cuts the running chunk short after its current block; that
// cut chunk is still added before the run ends. A run stopped this way ends
// without the worker's final save; a run that reaches its end saves once
// more at once.
//
// Failures (a set-up or strategy that cannot be read, an engine that cannot
// be loaded or gives up on the set-up, a statistic that cannot be added, an
// engine build that plays no rounds) end the run with a message; the
// results block then holds every chunk added before the failure.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "common/run/chunk_harvest.h"
#include "common/run/engine_build.h"
#include "common/run/partial_results.h"
#include "common/run/run_clock.h"
#include "common/run/run_control.h"
#include "common/run/spot_layout.h"
#include "common/records/setup_pair.h"
#include "common/results/results_block.h"

namespace zb {

struct EngineObject;

// The process's engine object of a build, by library name; created on
// first use and kept until the process ends (platform/engine_loader.h in
// the programs).
using EngineProvider = std::function<EngineObject&(const std::string& buildName)>;

// What the run reads of the settings record.
struct RunSettings {
    RunSettings() = default;
    RunSettings(std::string name, std::int16_t threads, bool log)
        : setupName(std::move(name)), threadsSetting(threads), keepLog(log) {}

    std::string setupName;            // the set-up pair to run
    std::int16_t threadsSetting = 0;  // 2 and 5 lengthen the throttle
    bool keepLog = false;             // option 188 "Keep a log"
    // The rounds this run plays in the main program, when not the set-up's
    // (an Extend plays only the rounds still to play).
    std::optional<std::int64_t> roundsToPlay;
    // The folder the strategy files are read from: the run's own copy of
    // them (common/run/run_inputs.h); empty: the data folder.
    std::filesystem::path strategyFolder;
};

// The process the run plays in.
struct RunProcess {
    std::filesystem::path dataFolder;
    int instance = 0;              // 0 in the main program, the worker number in a worker
    bool multiProcessRun = false;  // true in a worker
    EngineProvider engines;
    RunClock* clock = nullptr;
    // Lets messages through once (the event loop in the main program, the
    // master's lines in a worker). Also called by the engine after every
    // block of rounds.
    std::function<void()> yield = [] {};
    // Shows the engine's message when it gives up on a set-up.
    std::function<void(const std::string&)> engineMessage = [](const std::string&) {};
    // A worker's statistics must be finite: an overflowing or undefined
    // result stops its run instead of going into its file.
    bool checkArithmetic = false;
    // Test seam: seeds the engine's random numbers so that a run can be
    // repeated exactly (set only by tests).
    std::optional<std::uint64_t> engineSeed;
};

// Progress after each chunk added.
struct ChunkReport {
    int chunk = 0;            // 1 for the first chunk
    std::int32_t rounds = 0;  // rounds of this chunk (fewer when it was cut short)
    double totalRounds = 0;   // rounds of the run so far
};

enum class RunEnd {
    Completed,  // the target was reached (or 1,000,000 chunks played)
    Stopped,    // a stop request, or a debug run's one chunk
    Failed,     // see message
};

// Why a run that keeps a hand log stopped by itself (it is Stopped then).
enum class LogStop {
    None,
    OneChunk,  // a logged run on the full engine plays one chunk
    LogFull,   // the hand log reached its length and the engine stopped
};

struct RunResult {
    RunEnd end = RunEnd::Failed;
    std::string message;  // why it failed; empty otherwise
    LogStop logStop = LogStop::None;
    // A worker whose results file does not hold its last results: its last
    // save failed (end is Failed then, message saying why).
    bool savesFailed = false;
    // That save failed for want of room in the data folder.
    bool noRoom = false;
    int chunksPlayed = 0;
    std::optional<EngineBuild> build;
};

class RunDriver {
public:
    RunDriver(RunProcess process, RunControl& control, ResultsBlock& block);

    // Called after each chunk has been added (and saved in a worker).
    std::function<void(const ChunkReport&)> onChunk = [](const ChunkReport&) {};
    // Called when chunk `chunk` (1 for the first) has passed the target test
    // and is about to be played: from here on it is played to its end (or
    // to a stop request).
    std::function<void(int chunk)> onChunkStart = [](int) {};

    // Plays one run of the set-up `settings.setupName` saved in the data
    // folder. `current` is the set-up held in memory, the same set-up: the
    // players' layout, their moves and the side-count tables are taken from
    // it. The caller has cleared the block (and the stop request). The run's
    // length is the set-up's rounds (or settings.roundsToPlay) in the main
    // program, and the control's target in a worker (its command line, then
    // the master's messages).
    RunResult RunSimulation(const RunSettings& settings, const SetupPair& current);

    // Whether the current or last run plays on the full engine build.
    bool fullEngineRun() const { return chosen_ == EngineBuild::Full; }

private:
    RunResult play(const RunSettings& settings, const SetupPair& current);
    void throttle(double chunkStart, std::int16_t threadsSetting);
    void rotateSeats(const SetupPair& current);
    void harvest(IZbG& engine, int chunk);
    static void yieldThunk(void* context);
    static void messageThunk(void* context, const char* text);

    RunProcess process_;
    RunControl& control_;
    ResultsBlock& block_;
    PartialResultsSaver saver_;
    std::string saveFailure_;  // why the latest save failed; empty once a save succeeds
    bool saveFoundNoRoom_ = false;  // the latest save failed for want of room

    // The run's state, afresh at every run.
    std::optional<EngineBuild> chosen_;
    EngineBuild build_ = EngineBuild::Standard;
    RunHarvest harvest_;
    SetupPair runCopy_;  // the set-up pair as read from the files
    std::string tempName_;
};

}  // namespace zb
