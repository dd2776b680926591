// The run driver with stand-in engines: the set-up sequence of each build,
// the run's length, the throttle, moves round the table, stops and the
// partial saves of a worker. The engines' statistics are all zero here; the
// harvest has its own tests.
#include "common/run/run_driver.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "common/run/tests/fake_engine.h"
#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"
#include "common/results/results_serializer.h"
#include "common/results/results_steps.h"
#include "common/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using zb::EngineBuild;
using zb::RunEnd;

constexpr int kBlocks = 16;
constexpr std::int32_t kBlockRounds = 62500;

// A clock that moves only when told: chunks take `chunkSeconds`, sleeps take
// what they ask.
class TestClock : public zb::RunClock {
public:
    double now = 1000;
    std::vector<std::int64_t> sleeps;
    double seconds() override { return now; }
    void sleepMilliseconds(std::int64_t ms) override {
        sleeps.push_back(ms);
        now += static_cast<double>(ms) / 1000.0;
    }
};

class RunDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        pair.sim.PlayersChar = 1;
        pair.sim.RoundsPerHour = 100;
        zb::setTotalRoundsCount(pair.sim, 3'000'000);
        pair.seat.PlayerCount = 1;
        for (std::size_t p = 0; p < 7; ++p) {
            pair.seat.SeatPlayNumber[p] = 1;
            pair.seat.SeatHands[p] = 1;
        }
        zb::PlayStrategyRecord plain;
        zb::PlayStrategyRecord redBlack;
        redBlack.SeparateRedBlack = -1;
        zb::PlayStrategyExtension none;
        zb::SavePlayerRecord(folder.path(), 1, plain, none);
        zb::SavePlayerRecord(folder.path(), 2, redBlack, none);
        for (const char* build : {"zbgo1a", "zbgo3a", "zbgo5a"}) {
            auto& e = engines[build];
            e.playChunk = [this](zbtest::FakeEngine& engine) { playBlocks(engine); };
            objects[build] = {&e, &e, nullptr};
        }
    }

    // A chunk of 16 blocks, each taking a sixteenth of chunkSeconds and
    // yielding; it stops after the block in which Abort was set.
    void playBlocks(zbtest::FakeEngine& engine) {
        engine.rounds = 0;
        for (int block = 1; block <= kBlocks; ++block) {
            engine.rounds += kBlockRounds;
            clock.now += chunkSeconds / kBlocks;
            ++blocksPlayed;
            engine.yieldToHost();
            if (engine.abort != 0) return;
        }
    }

    void save() { zb::saveSetupPair(folder.path(), "Game", pair); }

    zb::RunProcess process(int instance, bool multi) {
        zb::RunProcess p;
        p.dataFolder = folder.path();
        p.instance = instance;
        p.multiProcessRun = multi;
        p.engines = [this](const std::string& name) -> zb::EngineObject& {
            used.push_back(name);
            return objects.at(name);
        };
        p.clock = &clock;
        p.yield = [this] {
            ++yields;
            if (onYield) onYield();
        };
        p.engineMessage = [this](const std::string& text) { messages.push_back(text); };
        p.checkArithmetic = checkArithmetic;
        return p;
    }

    zb::RunResult run(int instance = 0, bool multi = false, zb::RunSettings settings = {"Game", 0, false}) {
        save();
        zb::RunDriver driver(process(instance, multi), control, block);
        driver.onChunk = [this](const zb::ChunkReport& r) {
            reports.push_back(r);
            if (onChunk) onChunk(r);
        };
        auto result = driver.RunSimulation(settings, pair);
        fullEngine = driver.fullEngineRun();
        return result;
    }

    // The rounds in a worker's partial-results file, or -1 without a file.
    double roundsInFile(int instance) const {
        const fs::path file = folder / zb::partialResultsFileName(instance);
        if (!fs::exists(file)) return -1;
        zb::ResultsBlock saved;
        zb::ReadResultsBlock(saved, file);
        return saved.single(zb::step::RoundsPlayed);
    }

    zb::testing::TempFolder folder;
    zb::SetupPair pair;
    std::map<std::string, zbtest::FakeEngine> engines;
    std::map<std::string, zb::EngineObject> objects;
    std::vector<std::string> used;
    TestClock clock;
    double chunkSeconds = 0.5;
    int blocksPlayed = 0;
    int yields = 0;
    std::function<void()> onYield;
    std::function<void(const zb::ChunkReport&)> onChunk;
    std::vector<zb::ChunkReport> reports;
    std::vector<std::string> messages;
    zb::RunControl control;
    zb::ResultsBlock block;
    bool fullEngine = false;
    bool checkArithmetic = false;
};

// ---- Engine choice and set-up sequence ----

TEST_F(RunDriverTest, EachBuildIsSetUpInOrderAndPlaysItsOwnLoop) {
    struct Case {
        const char* what;
        int simulator;
        int strategy;
        int instance;
        bool multi;
        const char* build;
        const char* loop;
        const char* logOff;
    };
    const Case cases[] = {
        {"Standard in the main program", 0, 1, 0, false, "zbgo1a", "DoSim", "LogOff 0"},
        {"Multi-Tracking in the main program", 1, 1, 0, false, "zbgo3a", "DoSimM", "LogOff 0"},
        {"red and black values", 0, 2, 0, false, "zbgo5a", "DoSimM", "LogOff 0"},
        {"worker 1 keeps the log", 0, 1, 1, true, "zbgo1a", "DoSim", "LogOff 0"},
        {"worker 2 does not", 1, 1, 2, true, "zbgo3a", "DoSimM", "LogOff -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& [name, e] : engines)
            e.calls.clear();
        used.clear();
        pair.sim.SimulatorType = static_cast<std::int16_t>(c.simulator);
        pair.seat.SeatPlayNumber[0] = static_cast<std::int16_t>(c.strategy);
        control = {};
        control.setMillionsTarget(1);
        const auto result = run(c.instance, c.multi);
        ASSERT_EQ(result.end, RunEnd::Completed) << result.message;
        EXPECT_EQ(used, std::vector<std::string>{c.build});
        const std::vector<std::string> expected = {"CBI 0",
                                                   "Path " + folder.path().string() + "/",
                                                   "Mass 0",
                                                   c.logOff,
                                                   "MultiNum " + std::to_string(c.instance),
                                                   "Init",
                                                   "NewSim Game",
                                                   "SDOn -1"};
        const auto& calls = engines[c.build].calls;
        ASSERT_GE(calls.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<long>(expected.size())),
                  expected);
        EXPECT_EQ(calls.back(), c.loop);
        EXPECT_EQ(fullEngine, std::string(c.build) == "zbgo5a");
        EXPECT_EQ(result.build, std::string(c.build) == "zbgo5a"   ? EngineBuild::Full
                                : std::string(c.build) == "zbgo3a" ? EngineBuild::MultiTracking
                                                                   : EngineBuild::Standard);
    }
}

TEST_F(RunDriverTest, TheRunCopiesTheSavedPairToItsOwnTemporaryPair) {
    pair.sim.SimNotes = "the saved notes";
    control.setMillionsTarget(1);
    run(3, true);
    const zb::SetupPair copy = zb::loadSetupPair(folder.path(), "zzzztemp3");
    const zb::SetupPair saved = zb::loadSetupPair(folder.path(), "Game");
    EXPECT_EQ(copy.sim.toBytes(), saved.sim.toBytes());
    EXPECT_EQ(copy.seat.toBytes(), saved.seat.toBytes());
    // In the main program the pair carries the number 0.
    run(0, false);
    EXPECT_TRUE(zb::setupPairExists(folder.path(), "zzzztemp0"));
}

// ---- The run's length ----

TEST_F(RunDriverTest, TheSetupsRoundsGiveTheTarget) {
    struct Case {
        std::int64_t rounds;
        int chunks;
    };
    for (const Case& c : {Case{1'000'000, 1}, Case{2'500'000, 2}, Case{3'500'000, 4}, Case{600'000, 1}}) {
        zb::setTotalRoundsCount(pair.sim, c.rounds);
        block.clear();
        const auto result = run();
        EXPECT_EQ(result.end, RunEnd::Completed);
        EXPECT_EQ(result.chunksPlayed, c.chunks) << c.rounds;
        EXPECT_EQ(block.single(zb::step::RoundsPlayed), c.chunks * 1'000'000.0f);
        EXPECT_EQ(control.millionsTarget(), c.chunks);
    }
}

// An Extend in this process plays only the rounds still to play, whatever
// the set-up's rounds; none left is refused as a run of no chunks.
TEST_F(RunDriverTest, RoundsGivenByTheCallerReplaceTheSetupsRounds) {
    zb::setTotalRoundsCount(pair.sim, 8'000'000);
    struct Case {
        std::int64_t rounds;
        int chunks;
    };
    for (const Case& c : {Case{2'000'000, 2}, Case{2'500'000, 2}, Case{1'654'322, 2}}) {
        zb::RunSettings settings{"Game", 0, false};
        settings.roundsToPlay = c.rounds;
        block.clear();
        const auto result = run(0, false, settings);
        EXPECT_EQ(result.end, RunEnd::Completed) << c.rounds;
        EXPECT_EQ(result.chunksPlayed, c.chunks) << c.rounds;
        EXPECT_EQ(block.single(zb::step::RoundsPlayed), c.chunks * 1'000'000.0f) << c.rounds;
    }
    zb::RunSettings nothingLeft{"Game", 0, false};
    nothingLeft.roundsToPlay = 0;
    const auto result = run(0, false, nothingLeft);
    EXPECT_EQ(result.end, RunEnd::Failed);
    EXPECT_NE(result.message.find("1,000,000"), std::string::npos) << result.message;
}

TEST_F(RunDriverTest, ARunOfNoChunksIsRefusedBeforeTheEngineStarts) {
    for (std::int64_t rounds : {0, 500'000, 100}) {
        zb::setTotalRoundsCount(pair.sim, rounds);
        const auto result = run();
        EXPECT_EQ(result.end, RunEnd::Failed);
        EXPECT_NE(result.message.find("1,000,000"), std::string::npos) << result.message;
        EXPECT_TRUE(engines["zbgo1a"].calls.empty());
    }
}

TEST_F(RunDriverTest, AWorkerKeepsItsOwnTarget) {
    // Worker 2 with the command line "2,30": exactly 30 chunks, and its file
    // holds 30,000,000 rounds.
    control.setMillionsTarget(30);
    const auto result = run(2, true);
    EXPECT_EQ(result.end, RunEnd::Completed);
    EXPECT_EQ(result.chunksPlayed, 30);
    EXPECT_EQ(roundsInFile(2), 30'000'000);
    EXPECT_EQ(control.millionsTarget(), 30);
}

TEST_F(RunDriverTest, TheMastersTargetChangesTheRunBetweenChunks) {
    struct Case {
        std::int32_t newTarget;
        int chunks;
    };
    for (const Case& c : {Case{35, 35}, Case{5, 10}, Case{10, 10}}) {
        control = {};
        control.setMillionsTarget(30);
        block.clear();
        reports.clear();
        // The message arrives during chunk 10, at its third block.
        blocksPlayed = 0;
        onYield = [&] {
            if (blocksPlayed == 9 * kBlocks + 3) control.setMillionsTarget(c.newTarget);
        };
        const auto result = run(1, true);
        EXPECT_EQ(result.end, RunEnd::Completed);
        EXPECT_EQ(result.chunksPlayed, c.chunks) << c.newTarget;
        // Chunk 10 is always whole.
        EXPECT_EQ(reports[9].rounds, 1'000'000);
    }
}

// ---- Debug runs and logged runs ----

TEST_F(RunDriverTest, DebugAndLoggedRunsPlayOneChunk) {
    struct Case {
        const char* what;
        bool multi;
        int strategy;  // 2 plays on the full engine
        bool debug;
        bool keepLog;
        int chunks;
        RunEnd end;
    };
    const Case cases[] = {
        {"debug, main program, Standard", false, 1, true, false, 1, RunEnd::Stopped},
        {"debug, main program, full", false, 2, true, false, 1, RunEnd::Stopped},
        {"keep a log, main program, full", false, 2, false, true, 1, RunEnd::Stopped},
        {"keep a log, main program, Standard", false, 1, false, true, 3, RunEnd::Completed},
        {"debug, worker, Standard", true, 1, true, false, 1, RunEnd::Stopped},
        {"debug, worker, full", true, 2, true, false, 3, RunEnd::Completed},
        {"keep a log, worker, full", true, 2, false, true, 3, RunEnd::Completed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control = {};
        control.setMillionsTarget(3);
        pair.sim.DebugOn = c.debug ? -1 : 0;
        pair.seat.SeatPlayNumber[0] = static_cast<std::int16_t>(c.strategy);
        const int instance = c.multi ? 1 : 0;
        fs::remove(folder / zb::partialResultsFileName(instance));
        const auto result = run(instance, c.multi, {"Game", 0, c.keepLog});
        EXPECT_EQ(result.end, c.end) << result.message;
        EXPECT_EQ(result.chunksPlayed, c.chunks);
        // The main program writes no partial results; a stopped worker keeps
        // only its periodic save.
        EXPECT_EQ(fs::exists(folder / zb::partialResultsFileName(instance)), c.multi);
    }
}

TEST_F(RunDriverTest, ALoggedRunNeedsNoRounds) {
    zb::setTotalRoundsCount(pair.sim, 0);
    pair.sim.DebugOn = -1;
    EXPECT_EQ(run().end, RunEnd::Stopped);
}

// ---- The throttle ----

TEST_F(RunDriverTest, TheThrottleGivesBackAShareOfTheChunk) {
    struct Case {
        const char* what;
        int strategy;
        int simulator;
        std::int16_t threads;
        std::vector<std::int64_t> sleeps;
    };
    // A chunk of 10 s. Each later sleep counts the earlier ones.
    const Case cases[] = {
        {"Standard", 1, 0, 4, {200}},
        {"Multi-Tracking", 1, 1, 4, {300}},
        {"full", 2, 0, 0, {300}},
        {"Standard, threads 2", 1, 0, 2, {200, 2754}},        // 10.2 s x 0.27
        {"Multi-Tracking, threads 5", 1, 1, 5, {300, 1030}},  // 10.3 s x 0.1
    };
    chunkSeconds = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        control = {};
        control.setMillionsTarget(1);
        clock.sleeps.clear();
        pair.sim.SimulatorType = static_cast<std::int16_t>(c.simulator);
        pair.seat.SeatPlayNumber[0] = static_cast<std::int16_t>(c.strategy);
        run(1, true, {"Game", c.threads, false});
        EXPECT_EQ(clock.sleeps, c.sleeps);
    }
}

TEST_F(RunDriverTest, ThrottleSleepsWholeMilliseconds) {
    // 0.02 s x 2 % = 0.4 ms rounds to 0; 0.08 s x 2 % = 1.6 ms to 2.
    control.setMillionsTarget(1);
    chunkSeconds = 0.02;
    run(1, true);
    EXPECT_EQ(clock.sleeps, std::vector<std::int64_t>{0});
    clock.sleeps.clear();
    chunkSeconds = 0.08;
    run(1, true);
    EXPECT_EQ(clock.sleeps, std::vector<std::int64_t>{2});
}

TEST_F(RunDriverTest, AChunkOfNoMeasurableTimeIsNotThrottled) {
    control.setMillionsTarget(2);
    chunkSeconds = 0;
    run(1, true, {"Game", 2, false});
    EXPECT_TRUE(clock.sleeps.empty());
}

// ---- Moving round the table ----

TEST_F(RunDriverTest, RemoveSeatEffectMovesThePlayersBeforeEveryLaterChunk) {
    pair.sim.SimulatorType = 1;
    pair.sim.PlayersChar = 3;
    pair.seat.PlayerCount = 3;
    pair.sim.RemoveSeatEffect = -1;
    for (std::size_t p = 0; p < 3; ++p)
        pair.seat.SeatBetNumber[p] = static_cast<std::int16_t>(10 + p);
    control.setMillionsTarget(4);
    std::vector<std::vector<int>> arrangements;  // the bet strategies of the places, chunk by chunk
    onChunk = [&](const zb::ChunkReport&) {
        const auto copy = zb::loadSetupPair(folder.path(), "zzzztemp0");
        arrangements.push_back(
            {copy.seat.SeatBetNumber[0], copy.seat.SeatBetNumber[1], copy.seat.SeatBetNumber[2]});
    };
    zb::setTotalRoundsCount(pair.sim, 4'000'000);
    const auto result = run();
    ASSERT_EQ(result.end, RunEnd::Completed) << result.message;
    EXPECT_EQ(arrangements,
              (std::vector<std::vector<int>>{{10, 11, 12}, {11, 12, 10}, {12, 10, 11}, {10, 11, 12}}));
    std::vector<std::string> loads;
    for (const auto& call : engines["zbgo3a"].calls)
        if (call.rfind("NewSim", 0) == 0) loads.push_back(call);
    EXPECT_EQ(loads, (std::vector<std::string>{"NewSim Game", "NewSim zzzztemp0", "NewSim zzzztemp0",
                                               "NewSim zzzztemp0"}));
    // The saved pair is never changed.
    EXPECT_EQ(zb::loadSetupPair(folder.path(), "Game").seat.SeatBetNumber[0], 10);
}

TEST_F(RunDriverTest, TheStandardEngineNeverMovesThePlayers) {
    pair.sim.RemoveSeatEffect = -1;
    control.setMillionsTarget(3);
    run(1, true);
    for (const auto& call : engines["zbgo1a"].calls)
        EXPECT_NE(call, "NewSim zzzztemp1");
}

// ---- Stops ----

TEST_F(RunDriverTest, AStopCutsTheChunkAndKeepsWhatItPlayed) {
    // The stop arrives during block 3 of chunk 1.
    control.setMillionsTarget(30);
    onYield = [&] {
        if (blocksPlayed == 3) control.requestAbort();
    };
    const auto result = run(1, true);
    EXPECT_EQ(result.end, RunEnd::Stopped);
    EXPECT_EQ(result.chunksPlayed, 1);
    EXPECT_EQ(block.single(zb::step::RoundsPlayed), 3 * kBlockRounds);
    // The first save is never held back: the cut chunk is in the file.
    EXPECT_EQ(roundsInFile(1), 3 * kBlockRounds);
}

TEST_F(RunDriverTest, AStopSoonAfterASaveKeepsThePreviousSave) {
    // Chunks of 0.5 s: chunk 1 is saved, chunk 2 falls within 2 s of it and
    // is cut short by a stop; its rounds are in the block but not the file.
    control.setMillionsTarget(30);
    onYield = [&] {
        if (blocksPlayed == kBlocks + 5) control.requestAbort();
    };
    const auto result = run(1, true);
    EXPECT_EQ(result.end, RunEnd::Stopped);
    EXPECT_EQ(block.single(zb::step::RoundsPlayed), 1'000'000 + 5 * kBlockRounds);
    EXPECT_EQ(roundsInFile(1), 1'000'000);
}

TEST_F(RunDriverTest, TwoStopsAreOne) {
    control.setMillionsTarget(30);
    onYield = [&] {
        if (blocksPlayed == 2 || blocksPlayed == 3) control.requestAbort();
    };
    const auto result = run(1, true);
    EXPECT_EQ(result.end, RunEnd::Stopped);
    EXPECT_EQ(block.single(zb::step::RoundsPlayed), 2 * kBlockRounds);
}

TEST_F(RunDriverTest, AStopBeforeTheFirstChunkCutsItAtOnce) {
    // The stop arrives at the yield after the temporary pair is written,
    // before the engine is set up.
    control.setMillionsTarget(30);
    onYield = [&] {
        if (yields == 1) control.requestAbort();
    };
    const auto result = run(1, true);
    EXPECT_EQ(result.end, RunEnd::Stopped);
    EXPECT_EQ(block.single(zb::step::RoundsPlayed), kBlockRounds);
}

TEST_F(RunDriverTest, TheRegularEndSavesAtOnce) {
    // Three chunks within 2 s: only the first would be saved by the
    // two-second rule; the end saves the third.
    control.setMillionsTarget(3);
    chunkSeconds = 0.1;
    run(2, true);
    EXPECT_EQ(roundsInFile(2), 3'000'000);
}

// ---- Failures ----

// A worker whose results file does not hold its last results has failed,
// however its run ended; a save that fails and then succeeds is no fault.
TEST_F(RunDriverTest, AWorkerWhoseSavesFailedFails) {
    struct Case {
        const char* name;
        bool stopped;         // the run is stopped in chunk 2 (else it plays its 3 chunks)
        bool saveMendsAfter;  // the place of the file is freed after chunk 1
        RunEnd end;
    };
    const Case cases[] = {
        {"every save fails, the run completes", false, false, RunEnd::Failed},
        {"every save fails, the run is stopped", true, false, RunEnd::Failed},
        {"the first save fails, the later ones do not", false, true, RunEnd::Completed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder where the file belongs: every save of it fails.
        const fs::path file = folder / zb::partialResultsFileName(1);
        fs::create_directories(file / "in the way");
        control.clearAbort();
        control.setMillionsTarget(3);
        chunkSeconds = 3;  // every chunk is saved
        blocksPlayed = 0;
        onChunk = [&](const zb::ChunkReport& r) {
            if (c.saveMendsAfter && r.chunk == 1) fs::remove_all(file);
        };
        onYield = [&] {
            if (c.stopped && blocksPlayed == kBlocks + 3) control.requestAbort();
        };
        block.clear();
        const auto result = run(1, true);
        EXPECT_EQ(result.end, c.end) << result.message;
        EXPECT_EQ(result.savesFailed, c.end == RunEnd::Failed);
        if (c.end == RunEnd::Failed) {
            EXPECT_NE(result.message.find(zb::partialResultsFileName(1)), std::string::npos)
                << result.message;
        }
        fs::remove_all(file);
    }
}

TEST_F(RunDriverTest, AnEngineThatGivesUpEndsTheRunWithItsMessage) {
    engines["zbgo1a"].onNewSim = [](zbtest::FakeEngine& e, const std::string&) {
        e.showMessage("No strategy for the next card.");
        e.abort = -1;
    };
    const auto result = run();
    EXPECT_EQ(result.end, RunEnd::Failed);
    EXPECT_NE(result.message.find("No strategy for the next card."), std::string::npos);
    EXPECT_EQ(messages, std::vector<std::string>{"No strategy for the next card."});
    EXPECT_EQ(blocksPlayed, 0);
}

TEST_F(RunDriverTest, AnEngineThatPlaysNoRoundsEndsTheRun) {
    engines["zbgo1a"].playChunk = [](zbtest::FakeEngine& e) { e.rounds = 0; };
    control.setMillionsTarget(0);  // a worker without a limit would otherwise never end
    const auto result = run(1, true);
    EXPECT_EQ(result.end, RunEnd::Failed);
    EXPECT_NE(result.message.find("zbgo1a"), std::string::npos) << result.message;
    EXPECT_EQ(result.chunksPlayed, 0);
}

// A run given its own copy of the strategies chooses its engine by them and
// has the engine read them there; a later run of the same engine without one
// reads the data folder's again.
TEST_F(RunDriverTest, ARunPlaysItsOwnCopyOfTheStrategies) {
    const fs::path copy = folder / "zzzztempSim.str";
    fs::create_directory(copy);
    zb::PlayStrategyRecord redBlack;
    redBlack.SeparateRedBlack = -1;
    zb::SavePlayerRecord(copy, 1, redBlack, zb::PlayStrategyExtension());  // the data folder's is plain
    for (const fs::path& strategies : {copy, fs::path()}) {
        SCOPED_TRACE(strategies.string());
        for (auto& [name, e] : engines) e.strategyPath = "unset";
        used.clear();
        control = {};
        control.setMillionsTarget(1);
        zb::RunSettings settings{"Game", 0, false};
        settings.strategyFolder = strategies;
        const auto result = run(0, false, settings);
        ASSERT_EQ(result.end, RunEnd::Completed) << result.message;
        const char* build = strategies.empty() ? "zbgo1a" : "zbgo5a";
        EXPECT_EQ(used, std::vector<std::string>{build});
        EXPECT_EQ(engines[build].strategyPath, strategies.empty() ? std::string() : copy.string() + "/");
    }
}

TEST_F(RunDriverTest, MissingFilesAreNamed) {
    save();
    fs::remove(folder / "USP1.dat");
    zb::RunDriver driver(process(0, false), control, block);
    auto result = driver.RunSimulation({"Game", 0, false}, pair);
    EXPECT_EQ(result.end, RunEnd::Failed);
    EXPECT_NE(result.message.find("USP1.dat"), std::string::npos) << result.message;

    result = driver.RunSimulation({"Elsewhere", 0, false}, pair);
    EXPECT_EQ(result.end, RunEnd::Failed);
    EXPECT_NE(result.message.find("Elsewhere"), std::string::npos) << result.message;
    EXPECT_FALSE(result.build.has_value());
}

TEST_F(RunDriverTest, ASetupNameCannotLeaveTheDataFolder) {
    save();
    zb::RunDriver driver(process(0, false), control, block);
    const auto result = driver.RunSimulation({"../Game", 0, false}, pair);
    EXPECT_EQ(result.end, RunEnd::Failed);
    EXPECT_TRUE(used.empty());
}

// A worker's statistics must stay finite: the chunk whose sum overflows
// stops the run, and the block, the totals kept from chunk to chunk and the
// worker's file hold the chunks before it, whole.
TEST_F(RunDriverTest, AChunkWhoseSumOverflowsStopsAWorkerWithTheChunksBefore) {
    checkArithmetic = true;
    control.setMillionsTarget(3);
    // Each chunk's squared results by true count are the largest a double
    // holds: the first chunk's sum is that, the second's would overflow.
    for (auto& [name, engine] : engines)
        engine.stat = [](const std::string& getter, int, int, int, int) {
            return getter == "zxsttccntsqn" ? std::numeric_limits<double>::max() : 1.0;
        };
    const zb::RunResult result = run(1, true);
    EXPECT_EQ(result.end, zb::RunEnd::Failed);
    EXPECT_EQ(result.message,
              "A statistic of chunk 2 overflowed or could not be computed; the run was stopped with the chunks "
              "before it.");
    EXPECT_EQ(block.single(zb::step::RoundsPlayed), 1'000'000);
    for (double cell : block.doubles(zb::step::ResultSquaresByTrueCount))
        EXPECT_TRUE(std::isfinite(cell));
    EXPECT_EQ(roundsInFile(1), 1'000'000);
    // The floating-point state the run found is the one it leaves.
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW), 0);
}

TEST_F(RunDriverTest, ChunksAddIntoTheBlockAndReportProgress) {
    control.setMillionsTarget(3);
    run(1, true);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2].chunk, 3);
    EXPECT_EQ(reports[2].totalRounds, 3'000'000);
    EXPECT_EQ(block.single(zb::step::HoursPlayed), 30'000);
    // One yield after the temporary pair, one per block, one per chunk.
    EXPECT_EQ(yields, 1 + 3 * kBlocks + 3);
}

}  // namespace
