// The life of a run without a window: a run in this process through the
// stand-in engine, and runs on stand-in worker programs (shell scripts that
// leave prepared results files where real workers leave theirs) through the
// real worker master. Each case plays a run to its end, by itself, by an
// abort or by the close of the window during the run, and checks what the
// user is told, what the window is asked to do, the multi-sim step left in
// the settings, and the archive against the results shown.
#include "app/run/logic/run_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "app/run/logic/run_controller.h"
#include "app/setup/logic/files_at_start.h"
#include "common/archive/archive_log_record.h"
#include "common/archive/run_archive.h"
#include "common/records/batch_list_record.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"
#include "common/records/setup_pair.h"
#include "common/results/results_serializer.h"
#include "common/results/results_steps.h"
#include "common/run/run_inputs.h"
#include "common/run/tests/fake_engine.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"
#include "common/services/tests/fake_platform.h"
#include "common/services/worker_processes.h"
#include "common/testing/small_folder.h"
#include "common/testing/temp_folder.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace run_session_cases {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace zb;
using namespace zb::run;

// A run's clock that moves only when a test moves it.
struct ManualClock : RunClock {
    double now = 100;
    double seconds() override { return now; }
    void sleepMilliseconds(std::int64_t) override {}
};

// A results file as a worker leaves it: `rounds` rounds over `shoes` shoes.
void writeResults(const fs::path& file, float rounds, float shoes) {
    ResultsBlock block;
    block.single(step::RoundsPlayed) = rounds;
    block.single(step::ShufflesLastChunk) = shoes;
    WriteResultsBlockFile(block, file);
}

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        settings.useSettingsFile(folder / "zuvuzira.dat");
        settings.update([&](auto& s) {
            s.CurrentSetupName = "Game";
            s.ThreadsSetting = 1;
        });
        current.sim.PlayersChar = 1;
        setTotalRoundsCount(current.sim, 2'000'000);
        current.seat.SeatPlayNumber[0] = 1;
        current.seat.SetupName = "Game";
        saveSetup();
        SavePlayerRecord(folder.path(), 1, PlayStrategyRecord(), PlayStrategyExtension());
        object = {&engine, &engine, nullptr};
        // Every chunk plays its million rounds over a few shoes.
        engine.playChunk = [](zbtest::FakeEngine& e) {
            e.rounds = e.roundsPerChunk;
            e.shuffles = 10;
        };
        controller = std::make_unique<RunController>(
            RunController::Folders{folder.path(), folder.path()},
            [this](const std::string&) -> EngineObject& { return object; }, &registry);
    }
    void TearDown() override {
        session.reset();
        controller.reset();
    }

    void saveSetup() { saveSetupPair(folder.path(), "Game", current); }

    // A stand-in for the worker program: a shell script that has its
    // number in $n and the data folder in $d, then runs `body`.
    void standInWorker(const std::string& body) {
        const fs::path program = folder / kWorkerProgramName;
        std::ofstream(program) << "#!/bin/sh\nn=${1%%,*}\nd=\"$ZB_DATA_DIR\"\n" << body;
        fs::permissions(program, fs::perms::owner_all);
    }

    // The stand-in worker program: it leaves "ready<n>.SZZ" of the data
    // folder as its results, if there is one, and ends, or waits to be
    // ended while the data folder holds "stay".
    void workerProgram() {
        standInWorker(": > \"$d/temp$n.rep\"; : > \"$d/zzzztemp$n.zba\"; : > \"$d/zzzztemp$n.cfa\"\n"
                      "if [ -f \"$d/ready$n.SZZ\" ]; then\n"
                      "  cp \"$d/ready$n.SZZ\" \"$d/part$n\" && mv \"$d/part$n\" \"$d/xxx$n.SZZ\"\n"
                      "fi\n"
                      "[ -f \"$d/stay\" ] && exec sleep 30\n"
                      "exit 0\n");
    }

    SessionContext context(bool withEngines = true) {
        return SessionContext{.settings = settings,
                              .messages = messages,
                              .registry = registry,
                              .controller = withEngines ? controller.get() : nullptr,
                              .dataFolder = folder.path(),
                              .setup = current,
                              .setupName = trimRight(settings.Settings.CurrentSetupName),
                              .publish =
                                  [this](const ResultsBlock& shown) {
                                      results = shown;
                                      ++publications;
                                  },
                              .place = place,
                              .indexGeneration = indexGeneration,
                              .clock = clock};
    }
    RunSession& make(std::optional<ResultsBlock> base = std::nullopt, bool withEngines = true) {
        return makeFrom(context(withEngines), std::move(base));
    }
    RunSession& makeFrom(SessionContext c, std::optional<ResultsBlock> base = std::nullopt) {
        session = std::make_unique<RunSession>(std::move(c), std::move(base));
        session->setPost([this](std::function<void()> job) {
            std::lock_guard lock(postedMutex);
            posted.push_back(std::move(job));
        });
        session->setListener(&listener);
        return *session;
    }
    // A run of 8,000,000 rounds on two workers (threads setting 3), started.
    RunSession& startOnTwoWorkers() {
        settings.update([&](auto& s) { s.ThreadsSetting = 3; });
        setTotalRoundsCount(current.sim, 8'000'000);
        saveSetup();
        RunSession& run = make();
        run.start();
        return run;
    }
    // Runs what the run thread posted, as the window's event loop would.
    void runPosted() {
        std::vector<std::function<void()>> jobs;
        {
            std::lock_guard lock(postedMutex);
            jobs.swap(posted);
        }
        for (auto& job : jobs)
            job();
    }
    // Ticks as the window's timer does until `done` holds (or five seconds
    // pass).
    template <class F>
    bool tickUntil(F done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            session->tick();
            runPosted();
            if (!done()) std::this_thread::sleep_for(10ms);
        }
        return done();
    }
    // The results the run's window shows.
    const ResultsBlock& shown() const { return session->shownResults(); }
    // The archived run's results, unpacked.
    // The names of the data folder's files.
    std::set<std::string> dataFiles() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            names.insert(entry.path().filename().string());
        return names;
    }
    ResultsBlock archived(int number) {
        EXPECT_TRUE(unpackArchive(folder.path(), number, nullptr).ok());
        ResultsBlock stored;
        ReadResultsBlock(stored, dataFilePath(folder.path(), archive::kPayloadName));
        return stored;
    }

    zb::testing::TempFolder folder;
    test::FakePlatform platform;
    MessageService messages{platform};
    SettingsService settings{messages};
    WorkerProcesses registry;
    SetupPair current;
    ResultsBlock results;  // the results in memory, where the run's go at its end
    int publications = 0;
    RunPlace place;  // where the run stands in its multi-sim series or batch list
    bool indexGeneration = false;
    RunClock* clock = nullptr;  // the steady clock unless a case gives its own
    zbtest::FakeEngine engine;
    EngineObject object;
    std::unique_ptr<RunController> controller;
    std::unique_ptr<RunSession> session;

    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;
    int firstResults = 0;
    int progress = 0;
    int ends = 0;
    int handLogs = 0;
    RunEnding ending;
    JobEnd jobEnd = JobEnd::Completed;
    JobProgress lastProgress;
    std::vector<std::string> told;  // the messages told to the window, in order

    // The window's side of the session: what it is told, counted.
    struct Listener : SimJobListener {
        explicit Listener(Session& f) : fixture(f) {}
        void firstResults() override {
            ++fixture.firstResults;
            EXPECT_EQ(fixture.progress, 0) << "the first results come before their progress";
        }
        void jobProgress(const JobProgress& p) override {
            ++fixture.progress;
            fixture.lastProgress = p;
        }
        void jobEnded(JobEnd end, const std::string&) override {
            ++fixture.ends;
            fixture.jobEnd = end;
            fixture.ending = fixture.session->ending();
            EXPECT_TRUE(fixture.session->ended()) << "the run is over before the window hears of it";
            EXPECT_EQ(fixture.session->endedAs(), end) << "its owner hears the end the window hears";
        }
        void handLogReady() override {
            ++fixture.handLogs;
            EXPECT_EQ(fixture.ends, 0) << "the hand log comes before the end is told";
        }
        void jobMessage(const std::string& text) override { fixture.told.push_back(text); }
        Session& fixture;
    } listener{*this};
};

// ---- How a run ends ----

// How the case's run is brought to its end.
enum class Stop {
    None,            // it ends by itself
    Abort,           // the user aborts it once its first results are shown
    CloseDuringRun,  // the user closes the window then and chooses to abort
    AbortAtOnce,     // the user aborts it before a shoe has been played
};

struct EndCase {
    const char* name = "";
    bool workers = false;    // three threads: two workers; else one process
    float workerRounds = 0;  // each worker's results file (none at 0)
    bool workersStay = false;
    Stop stop = Stop::None;
    // What comes out.
    std::vector<std::string> messages = {};
    bool archived = false;
    bool simComplete = false;
    bool closeWindow = false;
    double roundsShown = 0;
    int multiSimStep = 2;  // after a single run: 2; stopped: 9999
    JobEnd end = JobEnd::Completed;  // as the job's listener hears it
    const char* archiveNotes = "";   // the notes of its entry in the archive tree
};

// The archive notes of the stopped runs below: the rounds they played of
// those they were to play.
constexpr const char* kStoppedInThisProcess = "Stopped before the end: 1,500,000 of 2,000,000 rounds";
constexpr const char* kStoppedAtHalf = "Stopped before the end: 4,000,000 of 8,000,000 rounds";
constexpr const char* kStoppedOnWorkers = "Stopped before the end: 2,000,000 of 8,000,000 rounds";

class RunEnds : public Session, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RunEnds, AsTheUserExpects) {
    const EndCase& c = GetParam();
    const int archivesBefore = settings.Settings.LastArchiveNumber;
    std::atomic<bool> waiting{false};
    if (c.workers) {
        workerProgram();
        settings.update([&](auto& s) { s.ThreadsSetting = 3; });
        setTotalRoundsCount(current.sim, 8'000'000);
        for (int n = 1; n <= 2 && c.workerRounds > 0; ++n)
            writeResults(folder / ("ready" + std::to_string(n) + ".SZZ"), c.workerRounds, 10);
        if (c.workersStay) folder.write("stay", "");
    } else if (c.stop == Stop::AbortAtOnce) {
        // No shoe is ever played: the engine waits in its first chunk.
        engine.playChunk = [](zbtest::FakeEngine& e) {
            while (!e.abort) {
                e.yieldToHost();
                std::this_thread::sleep_for(1ms);
            }
        };
    } else if (c.stop != Stop::None) {
        // The first chunk plays whole; the second plays half its blocks and
        // then waits, a block at a time, to be stopped.
        engine.playChunk = [&waiting, chunks = 0](zbtest::FakeEngine& e) mutable {
            e.shuffles = 10;
            if (++chunks == 1) {
                e.rounds = e.roundsPerChunk;
                return;
            }
            e.rounds = 0;
            for (int block = 0; block < 8; ++block) {
                e.rounds += 62'500;
                e.yieldToHost();
            }
            waiting = true;
            while (!e.abort) {
                e.yieldToHost();
                std::this_thread::sleep_for(1ms);
            }
        };
    }
    saveSetup();
    const std::set<std::string> filesBefore = dataFiles();
    RunSession& run = make();
    run.start();
    EXPECT_EQ(run.plan().multiProcess, c.workers);
    switch (c.stop) {
        case Stop::None:
            if (!c.workers) run.wait();
            ASSERT_TRUE(tickUntil([&] { return run.ended(); })) << c.name;
            break;
        case Stop::AbortAtOnce:
            run.abort();
            run.wait();
            break;
        case Stop::Abort:
        case Stop::CloseDuringRun:
            // The abort comes once the results of both workers, or the
            // first chunk and half the second, are in.
            if (c.workers) {
                ASSERT_TRUE(
                    tickUntil([&] { return shown().single(step::RoundsPlayed) == 2 * c.workerRounds; }));
            } else {
                ASSERT_TRUE(tickUntil([&] { return waiting.load(); }));
            }
            ASSERT_TRUE(tickUntil([&] { return firstResults > 0; })) << c.name;
            EXPECT_FALSE(run.ended());
            if (c.stop == Stop::Abort) {
                run.abort();
                if (!c.workers) {
                    EXPECT_FALSE(run.ended()) << "a run thread ends once it has returned";
                    run.wait();
                }
            } else {
                run.closeDuringRun();
            }
            break;
    }
    runPosted();
    EXPECT_TRUE(run.ended());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(told, c.messages);
    EXPECT_EQ(ending.archived, c.archived);
    EXPECT_EQ(ending.showSimComplete, c.simComplete);
    EXPECT_EQ(ending.closeWindow, c.closeWindow);
    EXPECT_EQ(jobEnd, c.end);
    // A run that played all its rounds shows a full bar at its last progress.
    // and all the rounds it was to play, with nothing left.
    if (c.end == JobEnd::Completed) {
        EXPECT_EQ(lastProgress.percent, 100);
        EXPECT_EQ(lastProgress.rounds, c.roundsShown);
        EXPECT_EQ(lastProgress.roundsToRun, c.roundsShown);
        EXPECT_EQ(lastProgress.secondsLeft.value_or(-1), 0);
    }
    EXPECT_EQ(shown().single(step::RoundsPlayed), c.roundsShown);
    // A stopped run stops the sequence it belongs to.
    EXPECT_EQ(ending.sequenceStops, c.multiSimStep == kMultiSimStopped);
    EXPECT_FALSE(run.inProcessPlaying());
    // Workers that ended by themselves are collected; the others were ended.
    EXPECT_TRUE(controller->workers().waitForAll(5s));
    EXPECT_EQ(registry.RegisteredWorkerCount(), 0u) << "no worker is left running";
    // The run leaves its archive entry and nothing else of its own: not its
    // temporary pairs, nor the workers' results and status files.
    std::set<std::string> left;
    for (const std::string& name : dataFiles())
        if (!filesBefore.count(name)) left.insert(name);
    if (c.archived)
        EXPECT_EQ(left, (std::set<std::string>{"ARC.LOG", "temp.SZZ",
                                               archiveFileName(settings.Settings.LastArchiveNumber)}));
    else
        EXPECT_EQ(left, std::set<std::string>{});
    // The archive holds what the window shows.
    if (c.archived) {
        ASSERT_EQ(settings.Settings.LastArchiveNumber, archivesBefore + 1);
        EXPECT_TRUE(archived(settings.Settings.LastArchiveNumber) == shown());
        // A run stopped before its end says so, with the rounds it played.
        const auto entry = readArchiveLog(folder.path(), settings.Settings.LastArchiveNumber);
        ASSERT_TRUE(entry);
        EXPECT_EQ(trimBlanks(entry->ArchiveNotes), c.archiveNotes);
    } else {
        EXPECT_EQ(settings.Settings.LastArchiveNumber, archivesBefore);
    }
}

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

std::string caseName(const ::testing::TestParamInfo<EndCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(InThisProcessAndOnWorkers, RunEnds,
                         ::testing::Values(EndCase{.name = "ThisProcessCompletes",
                                                   .archived = true,
                                                   .simComplete = true,
                                                   .roundsShown = 2e6},
                                           EndCase{.name = "ThisProcessAborted",
                                                   .stop = Stop::Abort,
                                                   .messages = {kAbortedMessage},
                                                   .archived = true,
                                                   .roundsShown = 1.5e6,
                                                   .multiSimStep = kMultiSimStopped,
                                                   .end = JobEnd::Aborted,
                                                   .archiveNotes = kStoppedInThisProcess},
                                           EndCase{.name = "ThisProcessClosedDuringTheRun",
                                                   .stop = Stop::CloseDuringRun,
                                                   .messages = {kAbortedMessage},
                                                   .archived = true,
                                                   .roundsShown = 1.5e6,
                                                   .multiSimStep = kMultiSimStopped,
                                                   .end = JobEnd::Aborted,
                                                   .archiveNotes = kStoppedInThisProcess},
                                           EndCase{.name = "ThisProcessAbortedBeforeAShoe",
                                                   .stop = Stop::AbortAtOnce,
                                                   .messages = {kAbortedMessage},
                                                   .closeWindow = true,
                                                   .multiSimStep = kMultiSimStopped,
                                                   .end = JobEnd::Aborted},
                                           EndCase{.name = "WorkersComplete",
                                                   .workers = true,
                                                   .workerRounds = 4e6,
                                                   .archived = true,
                                                   .simComplete = true,
                                                   .roundsShown = 8e6},
                                           EndCase{.name = "WorkersEndEarly",
                                                   .workers = true,
                                                   .workerRounds = 2e6,
                                                   .messages = {incompleteRunMessage(4e6, 8e6)},
                                                   .archived = true,
                                                   .roundsShown = 4e6,
                                                   .multiSimStep = kMultiSimStopped,
                                                   .end = JobEnd::Failed,
                                                   .archiveNotes = kStoppedAtHalf},
                                           EndCase{.name = "WorkersEndWithoutAShoe",
                                                   .workers = true,
                                                   .messages = {kNoWorkerStarted},
                                                   .closeWindow = true,
                                                   .multiSimStep = kMultiSimStopped,
                                                   .end = JobEnd::Failed},
                                           EndCase{.name = "WorkersAborted",
                                                   .workers = true,
                                                   .workerRounds = 1e6,
                                                   .workersStay = true,
                                                   .stop = Stop::Abort,
                                                   .messages = {kAbortedMessage},
                                                   .archived = true,
                                                   .roundsShown = 2e6,
                                                   .multiSimStep = kMultiSimStopped,
                                                   .end = JobEnd::Aborted,
                                                   .archiveNotes = kStoppedOnWorkers},
                                           EndCase{.name = "WorkersClosedDuringTheRun",
                                                   .workers = true,
                                                   .workerRounds = 1e6,
                                                   .workersStay = true,
                                                   .stop = Stop::CloseDuringRun,
                                                   .messages = {kAbortedMessage},
                                                   .archived = true,
                                                   .roundsShown = 2e6,
                                                   .multiSimStep = kMultiSimStopped,
                                                   .end = JobEnd::Aborted,
                                                   .archiveNotes = kStoppedOnWorkers}),
                         caseName);

// ---- Runs that cannot start ----

TEST_F(Session, ARunThatCannotStartEndsAtOnceWithItsReason) {
    struct Case {
        const char* name;
        bool engines;
        std::int16_t threads;
        std::int64_t rounds;
        const char* setupName;
        std::string message;  // empty: the engine's own, whatever it says
    };
    const Case cases[] = {
        {"no engines in this program", false, 1, 2'000'000, "Game", kNoEngines},
        {"less than a chunk for the workers", true, 3, 400'000, "Game",
         std::get<std::string>(splitShares(0.4, workerCountForThreads(3)))},
        // The run's own copy of its pair cannot be written (a folder of its name).
        {"a copy of the set-up the run cannot write", true, 1, 2'000'000, "Game", ""},
    };
    const fs::path copyFile = folder / (std::string(kSimulationRunCopyName) + ".zba");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        ends = 0;
        if (c.message.empty()) fs::create_directories(copyFile / "blocked");
        settings.update([&](auto& s) {
            s.ThreadsSetting = c.threads;
            s.CurrentSetupName = c.setupName;
        });
        setTotalRoundsCount(current.sim, c.rounds);
        RunSession& run = make(std::nullopt, c.engines);
        run.start();
        run.wait();
        runPosted();
        EXPECT_TRUE(run.ended());
        ASSERT_EQ(ends, 1);
        EXPECT_TRUE(ending.closeWindow);
        EXPECT_FALSE(ending.archived);
        ASSERT_EQ(told.size(), 1u);
        if (!c.message.empty()) {
            EXPECT_EQ(told[0], c.message);
        } else {
            EXPECT_NE(told[0].find(kSimulationRunCopyName), std::string::npos) << told[0];
            EXPECT_EQ(told[0].substr(told[0].size() - 17), " Nothing was run.") << told[0];
            fs::remove_all(copyFile);
        }
        EXPECT_TRUE(ending.sequenceStops);
        EXPECT_EQ(settings.Settings.LastArchiveNumber, 0);
        EXPECT_EQ(run.endedAs(), JobEnd::Failed);
    }
}

// ---- What the end leads to ----

// An Extend plays only the rounds still to play, over the archived results,
// and archives the whole.
TEST_F(Session, AnExtendArchivesTheArchivedRoundsWithTheNewOnes) {
    setTotalRoundsCount(current.sim, 3'000'000);
    saveSetup();
    ResultsBlock base;
    base.single(step::RoundsPlayed) = 1'000'000.0f;
    base.single(step::ShufflesLastChunk) = 10.0f;
    RunSession& run = make(base);
    EXPECT_EQ(shown().single(step::RoundsPlayed), 1e6f) << "the base shows from the start";
    run.start();
    run.wait();
    runPosted();
    ASSERT_TRUE(run.ended());
    EXPECT_EQ(run.results().played().single(step::RoundsPlayed), 2e6f);
    EXPECT_EQ(shown().single(step::RoundsPlayed), 3e6f);
    EXPECT_TRUE(ending.showSimComplete);
    EXPECT_EQ(archived(settings.Settings.LastArchiveNumber).single(step::RoundsPlayed), 3e6f);
}

// A run plays the set-up pair it was made with and keeps its results to
// itself while it plays: a configuration loaded, or results viewed, while it
// runs change neither its target nor what it archives, and the results in
// memory become the run's only once it has ended.
TEST_F(Session, ARunPlaysItsOwnCopiesAndPublishesItsResultsAtItsEnd) {
    RunSession& run = make();
    // What the user does while the run plays: another set-up in memory and
    // an archived run's figures viewed.
    setTotalRoundsCount(current.sim, 5'000'000);
    current.seat.SetupName = "Another";
    results.single(step::RoundsPlayed) = 123.0f;
    run.start();
    EXPECT_EQ(totalRoundsCount(run.setup().sim), 2'000'000);
    EXPECT_EQ(results.single(step::RoundsPlayed), 123.0f) << "the viewed figures stay while the run plays";
    run.wait();
    runPosted();
    ASSERT_TRUE(run.ended());
    EXPECT_EQ(jobEnd, JobEnd::Completed);
    EXPECT_TRUE(ending.showSimComplete);
    EXPECT_EQ(lastProgress.percent, 100);
    EXPECT_EQ(shown().single(step::RoundsPlayed), 2e6f);
    EXPECT_EQ(publications, 1);
    EXPECT_TRUE(results == shown()) << "the run's results are the ones in memory once it has ended";
    const int number = settings.Settings.LastArchiveNumber;
    EXPECT_EQ(archived(number).single(step::RoundsPlayed), 2e6f);
    const SetupPair stored = ReadArchiveHeader(dataFilePath(folder.path(), archive::kPayloadName)).pair;
    EXPECT_EQ(totalRoundsCount(stored.sim), 2'000'000);
    EXPECT_EQ(trimRight(stored.seat.SetupName), "Game");
}

// A run that ends with nothing played leaves the results in memory as they
// were: there is nothing of its own to show.
TEST_F(Session, ARunWithNothingPlayedPublishesNothing) {
    results.single(step::RoundsPlayed) = 123.0f;
    RunSession& run = make(std::nullopt, false);
    run.start();
    ASSERT_TRUE(run.ended());
    EXPECT_EQ(publications, 0);
    EXPECT_EQ(results.single(step::RoundsPlayed), 123.0f);
}

// The step of a multi-sim that is not its last hands over to the set-up
// window, which starts the next.
TEST_F(Session, AMultiSimStepClosesTheWindowForTheNext) {
    current.sim.MultiSimKinds[0] = 9;  // two runs
    place.multiSimCount = 2;
    saveSetup();
    RunSession& run = make();
    run.start();
    run.wait();
    runPosted();
    ASSERT_TRUE(run.ended());
    EXPECT_TRUE(ending.archived);
    EXPECT_FALSE(ending.showSimComplete);
    EXPECT_TRUE(ending.closeWindow);
    EXPECT_FALSE(ending.sequenceStops);
    EXPECT_TRUE(told.empty());
    // Its progress counts the multi-sim's runs: none done while the first plays.
    EXPECT_EQ(lastProgress.subJobs, 2);
    EXPECT_EQ(lastProgress.subJobsDone, 0);
}

// A run of a batch knows its place in it as its batch list handed it: a run
// that stops stops its batch (its end says the sequence stops), and a run at
// the last entry with no pass left says "Batch Complete." instead of going
// round again; nothing of either goes through the settings.
TEST_F(Session, AStoppedBatchEntryStopsItsBatchAndTheLastEntrySaysSo) {
    struct Case {
        const char* name;
        bool firstResults;  // stopped once its first results are in, else before a shoe is played
    };
    for (const Case c :
         {Case{"stopped before a shoe", false}, Case{"stopped after its first results", true}}) {
        SCOPED_TRACE(c.name);
        told.clear();
        firstResults = progress = 0;
        place = RunPlace{.batchPosition = 1, .batchName = {}, .batchList = {"Game", "Game", ""}, .batchRepeatsLeft = 2};
        const SettingsRecord before = settings.Settings;
        std::atomic<bool> waiting{false};
        // A stop before a shoe: the engine waits in its first chunk; after
        // the first results: its first chunk plays whole, the second waits.
        engine.playChunk = [&waiting, chunks = 0, c](zbtest::FakeEngine& e) mutable {
            e.shuffles = 10;
            e.rounds = 0;
            if (c.firstResults && ++chunks == 1) {
                e.rounds = e.roundsPerChunk;
                return;
            }
            waiting = true;
            while (!e.abort) {
                e.yieldToHost();
                std::this_thread::sleep_for(1ms);
            }
        };
        RunSession& stopped = make();
        stopped.start();
        if (c.firstResults) {
            ASSERT_TRUE(tickUntil([&] { return firstResults > 0 && waiting.load(); }));
        }
        stopped.abort();
        stopped.wait();
        runPosted();
        ASSERT_TRUE(stopped.ended());
        EXPECT_EQ(stopped.endedAs(), JobEnd::Aborted);
        EXPECT_TRUE(ending.sequenceStops);
        EXPECT_EQ(settings.Settings.BatchPosition, before.BatchPosition);
        EXPECT_EQ(settings.Settings.MultiSimRunNumber, before.MultiSimRunNumber);

        // A later batch at its last entry, with the passes handed on.
        told.clear();
        firstResults = progress = 0;
        engine.playChunk = [](zbtest::FakeEngine& e) {
            e.rounds = e.roundsPerChunk;
            e.shuffles = 10;
        };
        place = RunPlace{.batchPosition = 2, .batchName = {}, .batchList = {"Game", "Game", ""}, .batchRepeatsLeft = 0};
        RunSession& later = make();
        later.start();
        later.wait();
        runPosted();
        ASSERT_TRUE(later.ended());
        EXPECT_EQ(told, std::vector<std::string>{kBatchComplete});
        EXPECT_TRUE(ending.sequenceStops);
        EXPECT_FALSE(ending.closeWindow) << "no next entry";
    }
}

// A run is archived with the strategies it played, its own copy of them: a
// strategy saved from the editor while the run plays (here as its first
// chunk plays, or once its workers have started) is not the archived run's.
TEST_F(Session, ARunIsArchivedWithTheStrategiesItPlayed) {
    PlayStrategyRecord played;
    played.StrategyName = "Played";
    PlayStrategyRecord saved;
    saved.StrategyName = "Saved while the run played";
    const auto saveMeanwhile = [&] { SavePlayerRecord(folder.path(), 1, saved, PlayStrategyExtension()); };
    const auto archivedStrategy = [&](int number) {
        EXPECT_TRUE(unpackArchive(folder.path(), number, nullptr).ok());
        const Bytes payload = readWholeFile(dataFilePath(folder.path(), archive::kPayloadName));
        const std::size_t at = archive::kTrailerOffset + 4 + archive::kSeatSetupSize + archive::kSimSetupSize +
                               archive::kBetRecordSize;
        return Bytes(payload.begin() + static_cast<std::ptrdiff_t>(at),
                     payload.begin() + static_cast<std::ptrdiff_t>(at + archive::kPlayRecordSize));
    };
    for (const bool onWorkers : {false, true}) {
        SCOPED_TRACE(onWorkers ? "on workers" : "in this process");
        firstResults = progress = 0;
        SavePlayerRecord(folder.path(), 1, played, PlayStrategyExtension());
        if (onWorkers) {
            workerProgram();
            for (int n = 1; n <= 2; ++n)
                writeResults(folder / ("ready" + std::to_string(n) + ".SZZ"), 4e6, 10);
            RunSession& run = startOnTwoWorkers();
            saveMeanwhile();
            ASSERT_TRUE(tickUntil([&] { return run.ended(); }));
        } else {
            engine.playChunk = [&, saves = 0](zbtest::FakeEngine& e) mutable {
                if (saves++ == 0) saveMeanwhile();
                e.rounds = e.roundsPerChunk;
                e.shuffles = 10;
            };
            RunSession& run = make();
            run.start();
            run.wait();
            runPosted();
            ASSERT_TRUE(run.ended());
        }
        ASSERT_TRUE(ending.archived);
        EXPECT_TRUE(archivedStrategy(settings.Settings.LastArchiveNumber) == played.toBytes());
        EXPECT_TRUE(LoadPlayerRecord(folder.path(), 1).toBytes() == saved.toBytes()) << "the user's save stays";
    }
}

// A run is filed under what it is, as its own place says: a single run
// under the basic simulations whatever batch the settings name (a refused
// Run Batch once left its name there), a batch's entry under its batch.
TEST_F(Session, ARunIsFiledUnderWhatItIs) {
    settings.update([](auto& s) {
        s.BatchPosition = 1;
        s.BatchName = "a bf.btc";
    });
    for (const bool ofBatch : {false, true}) {
        SCOPED_TRACE(ofBatch ? "a batch's entry" : "a single run");
        progress = firstResults = 0;
        place = ofBatch ? RunPlace{.batchPosition = 1, .batchName = "mine.btc", .batchList = {"Game"}} : RunPlace{};
        RunSession& run = make();
        run.start();
        run.wait();
        runPosted();
        ASSERT_TRUE(ending.archived);
        const auto entry = readArchiveLog(folder.path(), settings.Settings.LastArchiveNumber);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->ArchiveKind, ofBatch ? "B" : " ");
        EXPECT_EQ(trimBlanks(entry->ArchiveName), ofBatch ? "mine.btc" : "Game");
    }
}

// A run its owner fails (its tick threw) stops at once, in this process or
// on workers: its window hears its end once, as Failed with no message of
// its own (the owner says the error); nothing is archived, the workers have
// ended, and the multi-sim and batch stop with it. A later stop tells
// nothing more.
TEST_F(Session, ARunItsOwnerFailsStopsAtOnceAndTellsItsWindowItsEnd) {
    for (const bool onWorkers : {false, true}) {
        SCOPED_TRACE(onWorkers ? "on workers" : "in this process");
        told.clear();
        ends = 0;
        firstResults = progress = 0;
        place = RunPlace{.batchPosition = 1, .batchName = {}, .batchList = {"Game", "Game", ""}, .batchRepeatsLeft = 2};
        const int archivesBefore = settings.Settings.LastArchiveNumber;
        std::atomic<bool> playing{false};
        engine.playChunk = [&playing](zbtest::FakeEngine& e) {
            e.shuffles = 10;
            e.rounds = 0;
            playing = true;
            while (!e.abort) {
                e.yieldToHost();
                std::this_thread::sleep_for(1ms);
            }
        };
        if (onWorkers) {
            workerProgram();
            folder.write("stay", "");
        }
        settings.update([&](auto& s) { s.ThreadsSetting = onWorkers ? 3 : 1; });
        setTotalRoundsCount(current.sim, onWorkers ? 8'000'000 : 2'000'000);
        saveSetup();
        RunSession& run = make();
        run.start();
        if (onWorkers) {
            ASSERT_TRUE(tickUntil([&] { return controller->workers().aliveWorkers().size() == 2; }));
        } else {
            ASSERT_TRUE(tickUntil([&] { return playing.load(); }));
        }
        run.fail();
        EXPECT_TRUE(run.ended());
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(jobEnd, JobEnd::Failed);
        EXPECT_EQ(run.endedAs(), JobEnd::Failed);
        EXPECT_FALSE(run.inProcessPlaying());
        EXPECT_TRUE(controller->workers().aliveWorkers().empty());
        EXPECT_FALSE(ending.archived);
        EXPECT_EQ(settings.Settings.LastArchiveNumber, archivesBefore);
        EXPECT_TRUE(ending.sequenceStops);
        run.abort();
        run.fail();
        run.tick();
        runPosted();
        EXPECT_EQ(ends, 1) << "the end is told once";
        std::error_code ec;
        fs::remove(folder / "stay", ec);
    }
}

// The program killed while entry 1 of a three-entry batch list plays, in
// this process or on workers: the next start, on the files the kill left,
// names the run, the list and the two entries that never ran, and leaves the
// user's files (the configuration, the settings, the list) as they were.
TEST_F(Session, AKillInABatchListEntryIsNamedWithItsListAtTheNextStart) {
    BatchListRecord list;
    list.setEntry(1, "Game");
    list.setEntry(2, "Second Game");
    list.setEntry(3, "Third Game");
    writeBatchListFile(folder / "Nightly.btc", list);
    const std::string said =
        "A run of \"Game\" was interrupted (the program was ended while it ran): no rounds had been saved. "
        "It was not archived, and its files were removed from the data folder. It was entry 1 of the batch "
        "list \"Nightly.btc\", which went no further: \"Second Game\" and \"Third Game\" were never run.";
    for (const bool onWorkers : {false, true}) {
        SCOPED_TRACE(onWorkers ? "on workers" : "in this process");
        place = RunPlace{.batchPosition = 1,
                         .batchName = (folder / "Nightly.btc").string(),
                         .batchList = {"Game", "Second Game", "Third Game"}};
        std::atomic<bool> playing{false};
        engine.playChunk = [&playing](zbtest::FakeEngine& e) {
            e.shuffles = 10;
            e.rounds = 0;
            playing = true;
            while (!e.abort) {
                e.yieldToHost();
                std::this_thread::sleep_for(1ms);
            }
        };
        if (onWorkers) {
            workerProgram();
            folder.write("stay", "");
        }
        settings.update([&](auto& s) { s.ThreadsSetting = onWorkers ? 3 : 1; });
        setTotalRoundsCount(current.sim, onWorkers ? 8'000'000 : 2'000'000);
        saveSetup();
        const std::vector<std::string> userFiles{"Game.zba", "Game.cfa", "zuvuzira.dat", "Nightly.btc"};
        std::vector<Bytes> before;
        for (const std::string& name : userFiles)
            before.push_back(readWholeFile(folder / name));
        RunSession& run = make();
        run.start();
        if (onWorkers) {
            ASSERT_TRUE(tickUntil([&] { return controller->workers().aliveWorkers().size() == 2; }));
        } else {
            ASSERT_TRUE(tickUntil([&] { return playing.load(); }));
        }
        // The kill: the data folder as it stands now is what the next start finds.
        const fs::path killed = folder / "killed";
        fs::create_directory(killed);
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path() != killed)
                fs::copy(entry.path(), killed / entry.path().filename(), fs::copy_options::recursive);
        EXPECT_EQ(setup::interruptedRunAtStart(killed), said);
        for (std::size_t i = 0; i < userFiles.size(); ++i)
            EXPECT_EQ(readWholeFile(killed / userFiles[i]), before[i]) << userFiles[i];
        for (const auto& entry : fs::directory_iterator(killed))
            EXPECT_FALSE(entry.path().filename().string().starts_with(kSimulationRunCopyName))
                << entry.path().filename();
        fs::remove_all(killed);
        run.abort();
        run.wait();
        runPosted();
        // The stop archived the run: the next case's kill comes before any archive.
        std::error_code ec;
        for (const std::string name : {"stay", "ARC.LOG", "sl1.SZP"})
            fs::remove(folder / name, ec);
        EXPECT_TRUE(controller->workers().waitForAll(10s));
    }
}

// A logged run plays in this process whatever the threads setting (the
// set-up it plays says so, whatever the settings' copy of the box holds),
// and shows its hand log once it has ended.
TEST_F(Session, ALoggedRunPlaysHereAndShowsItsHandLog) {
    settings.update([&](auto& s) {
        s.ThreadsSetting = 3;
        s.SetOptionFlag(OptionFlag::KeepHandLog, 0);  // as the last loaded set-up left it
    });
    current.sim.HandLogOn = -1;
    saveSetup();
    RunSession& run = make();
    run.start();
    EXPECT_FALSE(run.plan().multiProcess);
    run.wait();
    EXPECT_TRUE(run.ended());
    EXPECT_TRUE(ending.showSimComplete);
    EXPECT_EQ(handLogs, 1);
    runPosted();  // the thread's own news comes after: nothing more happens
    EXPECT_EQ(handLogs, 1);
    EXPECT_EQ(ends, 1);
}

// A Multi-Tracking run that keeps a log plays one chunk on the full
// engine, and less when the log is full first: the user is told why the
// run stopped and after how many rounds.
TEST_F(Session, ALoggedRunThatStopsByItselfSaysWhy) {
    struct Case {
        const char* name;
        bool logFull;
        std::int64_t roundsToRun;
        std::string message;  // empty: none
    };
    const Case cases[] = {
        {"the log fills in the first chunk", true, 8'000'000,
         "The hand log reached its length, so the run stopped after 62,500 of 8,000,000 rounds. The log "
         "holds the rounds played."},
        {"one chunk of many", false, 8'000'000,
         "A run that keeps a hand log plays one chunk, so the run stopped after 1,000,000 of 8,000,000 "
         "rounds. The log holds the rounds played."},
        {"one chunk was the run", false, 1'000'000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        progress = firstResults = ends = 0;
        settings.update([&](auto& s) {
            s.ThreadsSetting = 3;
        });
        current.sim.SimulatorType = 1;  // Multi-Tracking
        current.sim.HandLogOn = -1;
        setTotalRoundsCount(current.sim, c.roundsToRun);
        saveSetup();
        engine.playChunk = [full = c.logFull](zbtest::FakeEngine& e) {
            e.shuffles = 10;
            // A full log stops the engine at the end of its block.
            e.rounds = full ? 62'500 : e.roundsPerChunk;
            if (full) e.abort = -1;
        };
        RunSession& run = make();
        run.start();
        EXPECT_FALSE(run.plan().multiProcess);
        run.wait();
        runPosted();
        ASSERT_TRUE(run.ended());
        EXPECT_TRUE(ending.archived);
        if (c.message.empty()) {
            EXPECT_TRUE(told.empty());
        } else {
            EXPECT_EQ(told, std::vector<std::string>{c.message});
            EXPECT_FALSE(ending.showSimComplete);
        }
    }
}

// A run whose archive cannot be written says so, and only so: no
// completion, no next multi-sim step, and the workers' files stay for a
// retry. The archive number is not handed out again.
TEST_F(Session, AnArchiveThatCannotBeWrittenIsSaidAndNothingElse) {
    for (const bool onWorkers : {false, true}) {
        SCOPED_TRACE(onWorkers ? "on workers" : "in this process");
        told.clear();
        progress = firstResults = ends = 0;
        current.sim.MultiSimKinds[0] = 9;  // two runs: the next would start
        place.multiSimCount = 2;
        if (onWorkers) {
            workerProgram();
            settings.update([&](auto& s) { s.ThreadsSetting = 3; });
            setTotalRoundsCount(current.sim, 8'000'000);
            for (int n = 1; n <= 2; ++n)
                writeResults(folder / ("ready" + std::to_string(n) + ".SZZ"), 4e6, 10);
        }
        saveSetup();
        fs::create_directories(folder / archive::kPayloadName);  // where the archive writes its payload
        const int archiveNumber = settings.Settings.LastArchiveNumber;
        RunSession& run = make();
        run.start();
        if (onWorkers) {
            ASSERT_TRUE(tickUntil([&] { return run.ended(); }));
        } else {
            run.wait();
        }
        ASSERT_TRUE(run.ended());
        EXPECT_FALSE(ending.archived);
        EXPECT_FALSE(ending.showSimComplete);
        EXPECT_FALSE(ending.closeWindow) << "the results stay in view";
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].rfind("The run could not be archived: ", 0), 0u) << told[0];
        // It names the data folder, not the working file the archive is made from.
        EXPECT_NE(told[0].find("the data folder \"" + folder.path().string() + "\""), std::string::npos)
            << told[0];
        EXPECT_EQ(told[0].find(archive::kPayloadName), std::string::npos) << told[0];
        EXPECT_TRUE(ending.sequenceStops);
        // The number is not used up: the next run that is archived takes it.
        EXPECT_EQ(readSettingsFile(folder / "zuvuzira.dat").LastArchiveNumber, archiveNumber);
        // The results that could not be archived stay in the workers' files.
        if (onWorkers) {
            EXPECT_TRUE(fs::exists(workerResultsFile(folder.path(), 1)));
            EXPECT_TRUE(fs::exists(workerResultsFile(folder.path(), 2)));
        }
    }
}

// ---- Workers that fail ----

// The temporary files of workers ended while they saved go at the end of a
// worker run; other files of the data folder stay.
TEST_F(Session, TheEndOfAWorkerRunRemovesTheWorkersTemporaryFiles) {
    workerProgram();
    for (int n = 1; n <= 2; ++n)
        writeResults(folder / ("ready" + std::to_string(n) + ".SZZ"), 4e6, 10);
    folder.write(".xxx1.SZZ.tmp4242_0", "cut short");
    folder.write(".xxx2.SZZ.tmp4243_17", "cut short");
    folder.write(".Game.zba.tmp4242_0", "not a worker's");
    RunSession& run = startOnTwoWorkers();
    ASSERT_TRUE(tickUntil([&] { return run.ended(); }));
    EXPECT_TRUE(ending.showSimComplete);
    EXPECT_FALSE(fs::exists(folder / ".xxx1.SZZ.tmp4242_0"));
    EXPECT_FALSE(fs::exists(folder / ".xxx2.SZZ.tmp4243_17"));
    EXPECT_TRUE(fs::exists(folder / ".Game.zba.tmp4242_0"));
}

// A worker the master has seen end holds nothing afterwards: worker 1 of an
// earlier run, killed by signal 9 after it had started its 400th chunk, is
// heard by no later run. The next run tells its own worker 1 no more than
// its share (what it played past its share made the results file "damaged",
// and kept the worker playing after the run's end), says nothing of the
// earlier worker, and completes.
TEST_F(Session, AWorkerThatEndedInAnEarlierRunHoldsNothingInTheNext) {
    // An earlier worker says it started chunk 400 and stays; a later one
    // writes down what it is told, hands over its results and ends.
    const std::string worker =
        "#!/bin/sh\nn=${1%%,*}\nd=\"$ZB_DATA_DIR\"\n"
        "if [ -f \"$d/earlier\" ]; then echo 'chunk 400'; exec sleep 30; fi\n"
        "exec 3<&0\nwhile read line; do echo \"$line\" >> \"$d/told$n\"; done <&3 &\nsleep 0.5\n"
        "cp \"$d/ready$n.SZZ\" \"$d/part$n\" && mv \"$d/part$n\" \"$d/xxx$n.SZZ\"\nexit 0\n";
    folder.write(kWorkerProgramName, worker);
    fs::permissions(folder / kWorkerProgramName, fs::perms::owner_all);
    folder.write("earlier", "");
    WorkerMaster& master = controller->workers();
    ASSERT_EQ(master.start(1, "1,400"), "");
    const pid_t earlier = master.processId(1).value_or(-1);
    ASSERT_GT(earlier, 0);
    std::this_thread::sleep_for(200ms);  // its line is sent, and read by nobody
    ::kill(earlier, SIGKILL);
    for (int i = 0; i < 500 && master.isAlive(1); ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(master.exitStatus(1), 128 + SIGKILL);
    fs::remove(folder / "earlier");
    for (int n = 1; n <= 2; ++n)
        writeResults(folder / ("ready" + std::to_string(n) + ".SZZ"), 4e6, 10);
    told.clear();
    RunSession& run = startOnTwoWorkers();
    ASSERT_TRUE(tickUntil([&] { return run.ended(); }));
    EXPECT_TRUE(told.empty()) << ::testing::PrintToString(told);
    EXPECT_EQ(jobEnd, JobEnd::Completed);
    EXPECT_TRUE(ending.showSimComplete);
    EXPECT_EQ(archived(settings.Settings.LastArchiveNumber).single(step::RoundsPlayed), 8e6f);
    // Worker 1 was told its share of four chunks at most.
    std::istringstream lines(folder.read("told1"));
    int targets = 0, most = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("millions ", 0) != 0) continue;
        ++targets;
        most = std::max(most, std::stoi(line.substr(9)));
    }
    EXPECT_GT(targets, 0) << folder.read("told1");
    EXPECT_LE(most, 4) << "worker 1 was told to play " << most << " chunks";
}

// A worker that ends with a non-zero status is said, with its own message,
// and the run it was part of is not complete even when the rounds of the
// others come near the run's. Worker 2 fails after leaving 3,500,000 rounds
// of its 4,000,000; worker 1 leaves its file only once worker 2 has been
// collected, so that no tick can end the run before the failure is known.
TEST_F(Session, AWorkerThatFailsIsSaidAndTheRunIsIncomplete) {
    standInWorker("if [ \"$n\" = 2 ]; then\n"
                  "  echo $$ > \"$d/part2\" && mv \"$d/part2\" \"$d/pid2\"\n"
                  "  cp \"$d/ready2.SZZ\" \"$d/xxx2.SZZ\"\n"
                  "  echo 'zbmultia 2: The results could not be saved: the disk is full' >&2\n"
                  "  exit 4\n"
                  "fi\n"
                  "while [ ! -f \"$d/pid2\" ]; do sleep 0.05; done\n"
                  "while kill -0 \"$(cat \"$d/pid2\")\" 2>/dev/null; do sleep 0.05; done\n"
                  "cp \"$d/ready1.SZZ\" \"$d/part1\" && mv \"$d/part1\" \"$d/xxx1.SZZ\"\n"
                  "exit 0\n");
    writeResults(folder / "ready1.SZZ", 4e6, 10);
    writeResults(folder / "ready2.SZZ", 3.5e6, 10);
    RunSession& run = startOnTwoWorkers();
    ASSERT_TRUE(tickUntil([&] { return run.ended(); }));
    EXPECT_EQ(told, (std::vector<std::string>{"Worker 2 stopped with exit status 4: zbmultia 2: "
                                                        "The results could not be saved: the disk is full",
                                                        incompleteRunMessage(7.5e6, 8e6)}));
    EXPECT_FALSE(ending.showSimComplete);
    EXPECT_TRUE(ending.sequenceStops);
}

// Workers that played but could not save (a full disk) end the run with
// their own reasons (each names its own results file, as the worker program
// says it), and the end does not say that no shoe was played.
TEST_F(Session, WorkersThatCouldNotSaveAreNotSaidToHavePlayedNoShoe) {
    standInWorker("echo \"zbmultia $n: The results could not be saved: \\\"xxx$n.SZZ\\\": the disk is full\" >&2\n"
                  "exit 4\n");
    RunSession& run = startOnTwoWorkers();
    ASSERT_TRUE(tickUntil([&] { return run.ended(); }));
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), kNoWorkerResults);
    EXPECT_EQ(std::count(told.begin(), told.end(), std::string(kNoWorkerStarted)), 0);
    EXPECT_EQ(std::count_if(told.begin(), told.end(),
                            [](const std::string& m) { return m.find("the disk is full") != std::string::npos; }),
              2);
    EXPECT_EQ(jobEnd, JobEnd::Failed);
}

// Workers whose saves find no room left in the data folder stop the run,
// and the user is told once: why (the folder named), and what became of the
// rounds played: archived, or kept in the workers' files when the archive
// cannot be written either (a folder stands where it writes). Each stand-in
// worker leaves 1,000,000 rounds, waits until the other has left its file,
// and ends as the worker program does when its save finds no room. Worker 3
// of a third case ends so before it leaves anything.
TEST_F(Session, ADataFolderWithNoRoomStopsTheRunWithOneMessage) {
    standInWorker("if [ -f \"$d/ready$n.SZZ\" ]; then\n"
                  "  cp \"$d/ready$n.SZZ\" \"$d/part$n\" && mv \"$d/part$n\" \"$d/xxx$n.SZZ\"\n"
                  "  o=$((3 - n)); while [ ! -f \"$d/xxx$o.SZZ\" ]; do sleep 0.02; done\n"
                  "fi\n"
                  "echo \"zbmultia $n: The results could not be saved: \\\"xxx$n.SZZ\\\": could not be written: "
                  "No space left on device\" >&2\n"
                  "exit " +
                  std::to_string(protocol::kExitNoRoom) + "\n");
    const std::string folderText = folder.path().string();
    const std::string noRoom = "The run stopped: the data folder \"" + folderText + "\" has no room left.";
    struct Case {
        const char* name;
        bool played;          // the workers leave their files before they end
        bool archiveBlocked;  // the archive cannot be written either
        std::string message;
        bool archived;
        std::set<std::string> kept;  // the workers' files left in the data folder
    };
    const Case cases[] = {
        {"archived",
         true,
         false,
         noRoom +
             " The 2,000,000 of 8,000,000 rounds played were archived; any multi-sim or batch was stopped.",
         true,
         {}},
        {"not archived",
         true,
         true,
         noRoom +
             " It could not be archived (could not be replaced: Is a directory). The 2,000,000 of 8,000,000 "
             "rounds played are kept in the workers' files \"xxx1.SZZ\" and \"xxx2.SZZ\" in that folder, "
             "until the next run replaces them.",
         false,
         {"xxx1.SZZ", "xxx2.SZZ"}},
        {"nothing played", false, false, noRoom + " Nothing was archived.", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        ends = progress = firstResults = 0;
        lastProgress = {};
        for (int n = 1; n <= 2; ++n) {
            fs::remove(folder / ("ready" + std::to_string(n) + ".SZZ"));
            if (c.played) writeResults(folder / ("ready" + std::to_string(n) + ".SZZ"), 1e6, 10);
        }
        if (c.archiveBlocked) fs::create_directories(folder / archive::kPayloadName);
        const int archiveNumber = settings.Settings.LastArchiveNumber;
        RunSession& run = startOnTwoWorkers();
        ASSERT_TRUE(tickUntil([&] { return run.ended(); }));
        EXPECT_TRUE(controller->workers().waitForAll(5s));
        EXPECT_EQ(told, std::vector<std::string>{c.message}) << "one box, and only one";
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(jobEnd, JobEnd::Failed);
        EXPECT_EQ(ending.archived, c.archived);
        EXPECT_FALSE(ending.showSimComplete);
        EXPECT_TRUE(ending.sequenceStops);
        if (c.played) {
            EXPECT_TRUE(ending.stopped) << "the window keeps saying that the run stopped";
            EXPECT_TRUE(lastProgress.stopped);
            EXPECT_FALSE(ending.closeWindow) << "the results stay in view";
        }
        if (c.archived)
            EXPECT_EQ(archived(settings.Settings.LastArchiveNumber).single(step::RoundsPlayed), 2e6f);
        else
            EXPECT_EQ(settings.Settings.LastArchiveNumber, archiveNumber);
        std::set<std::string> kept;
        for (int n = 1; n <= 3; ++n)
            if (fs::exists(workerResultsFile(folder.path(), n)))
                kept.insert(workerResultsFile(folder.path(), n).filename().string());
        EXPECT_EQ(kept, c.kept);
        for (const std::string& name : c.kept)
            fs::remove(folder / name);
        fs::remove_all(folder / archive::kPayloadName);
    }
}

// A data folder that fills up as a run on workers starts: at every level of
// room left (its own copy of the inputs does not fit; the record of the
// workers it starts does not; the workers' results do not), the run ends with
// one message naming the data folder as full, never a file of the program's
// own, nor a worker the run stopped itself as one a signal ended; and it
// leaves nothing of its own behind. The stand-in workers save their results
// as the worker program does, and end with its status for no room when they
// cannot.
TEST_F(Session, AtEveryLevelOfRoomAFullDataFolderIsSaidInOneMessage) {
    zb::testing::SmallFolder small(1 << 20);
    SKIP_WITHOUT_SMALL_FOLDER(small);
    // Each stand-in writes its results aside until the folder is full (a
    // results file is larger than any room left here), as one process.
    standInWorker("t=\"$d/.xxx$n.SZZ.tmp$$_0\"\n"
                  "s=\"" +
                  std::string(1024, 'r') +
                  "\"\n"
                  "while printf '%s' \"$s\" >> \"$t\" 2>/dev/null; do :; done\n"
                  "rm -f \"$t\"\n"
                  "echo \"zbmultia $n: The results could not be saved: \\\"xxx$n.SZZ\\\": could not be "
                  "written: No space left on device\" >&2\n"
                  "exit " +
                  std::to_string(protocol::kExitNoRoom) + "\n");
    settings.update([&](auto& s) { s.ThreadsSetting = 3; });
    setTotalRoundsCount(current.sim, 8'000'000);
    saveSetupPair(small.path(), "Game", current);
    settings.useSettingsFile(small / "zuvuzira.dat");  // the settings live in the data folder too
    settings.update([](SettingsRecord&) {});
    RunController smallController(
        RunController::Folders{small.path(), folder.path()},
        [this](const std::string&) -> EngineObject& { return object; }, &registry);
    const std::string full = "the data folder \"" + small.path().string() + "\" has no room left.";
    const std::set<std::string> userFiles{"Game.zba", "Game.cfa", "zuvuzira.dat"};
    std::set<std::string> said;
    // From the room a save of the settings takes (two pages); with less, the
    // launch's save of the set-up, which comes first, stops the run.
    for (std::uintmax_t room = 8192; room <= 80 * 1024; room += 4096) {
        SCOPED_TRACE(room);
        told.clear();
        ends = 0;
        settings.update([&](auto& s) { s.MultiSimRunNumber = 1; });
        small.fill(room);
        SessionContext c = context();
        c.dataFolder = small.path();
        c.controller = &smallController;
        makeFrom(std::move(c)).start();
        ASSERT_TRUE(tickUntil([&] { return session->ended(); }));
        EXPECT_TRUE(smallController.workers().waitForAll(5s));
        ASSERT_EQ(told.size(), 1u) << "one box: " << ::testing::PrintToString(told);
        EXPECT_EQ(platform.shown, std::vector<std::string>{}) << "no other box";
        platform.shown.clear();
        EXPECT_NE(told[0].find(full), std::string::npos) << told[0];
        for (const char* unknown : {"zzzztemp", "zbworkers", "signal"})
            EXPECT_EQ(told[0].find(unknown), std::string::npos) << told[0];
        said.insert(told[0]);
        session.reset();
        small.makeRoom();
        std::set<std::string> left;
        for (const auto& entry : fs::directory_iterator(small.path()))
            left.insert(entry.path().filename().string());
        EXPECT_EQ(left, userFiles);
    }
    EXPECT_EQ(said, (std::set<std::string>{"The run could not start: " + full + " No worker was started.",
                                           "The run stopped: " + full + " Nothing was archived."}));
}

// A run whose script could not complete some of its shuffles (the engine
// played fresh decks for those) says so once, at its end, before the end's
// own word; an empty script, which the launch has named already, and a run
// whose shuffles all completed say nothing. The stand-in engine completes 7
// shuffles of each chunk and fails 3: the run's two chunks fail 6 of 20.
TEST_F(Session, ShufflesTheScriptCouldNotCompleteAreSaidOnce) {
    struct Case {
        const char* name;
        const char* script;  // the script file's contents
        double failedInAChunk;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"some shuffles failed",
         "a script",
         3,
         {"The shuffle script USH3.dat named in the set-up could not complete 6 of 20 shuffles: the run "
          "played "
          "fresh decks for those."}},
        {"an empty script", "", 3, {}},
        {"every shuffle completed", "a script", 0, {}},
    };
    current.sim.SimulatorType = 4;  // shuffles by hand
    current.sim.ShuffleScriptNumber = 3;
    saveSetup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        ends = progress = firstResults = 0;
        folder.write("USH3.dat", c.script);
        engine.stat = [&c](const std::string& name, int, int i, int, int) {
            if (name != "zMiscPots") return 0.0;
            return i == 8 ? 7.0 : i == 9 ? c.failedInAChunk : 0.0;
        };
        RunSession& run = make();
        run.start();
        run.wait();
        ASSERT_TRUE(run.ended());
        EXPECT_EQ(told, c.said);
        EXPECT_TRUE(ending.showSimComplete) << "the run itself is whole";
    }
}

// The words of a run that met a data folder with no room: its workers'
// files named in the user's order, or the window that holds the results of
// a run of this process.
TEST(NoRoomMessage, SaysWhatWasKeptAndWhere) {
    struct Case {
        NoRoomEnd end;
        std::string said;
    };
    const std::string full = "the data folder \"/d\" has no room left.";
    const Case cases[] = {
        {{"/d", false, false, "", 5e6, 5e6, {}},
         "The run could not be archived: " + full +
             " The 5,000,000 of 5,000,000 rounds played are kept in this "
             "window only."},
        {{"/d", false, false, "", 4e6, 4e6, {"xxx1.SZZ"}},
         "The run could not be archived: " + full +
             " The 4,000,000 of 4,000,000 rounds played are kept in the "
             "worker's file \"xxx1.SZZ\" in that folder, until the next run "
             "replaces it."},
        {{"/d", true, false, "", 14e6, 1e8, {"xxx1.SZZ", "xxx2.SZZ", "xxx3.SZZ"}},
         "The run stopped: " + full +
             " It could not be archived. The 14,000,000 of 100,000,000 rounds played "
             "are kept in the workers' files \"xxx1.SZZ\", \"xxx2.SZZ\" and \"xxx3.SZZ\" "
             "in that folder, until the next run replaces them."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(noRoomMessage(c.end), c.said);
}

// One damaged file that every worker reads (the set-up they all load) stops
// each of them with the same reason: the user is told it once, naming the
// file, whichever worker says it first; the run ends as when the workers
// fail for reasons of their own. Eight workers (threads setting 10), each
// with its own number in what it says.
TEST_F(Session, ADamagedFileEveryWorkerReadsIsToldOnce) {
    standInWorker("echo \"zbmultia $n: \\\"Game.zba\\\": file is too short: 100 bytes, expected 17564\" >&2\n"
                  "exit 1\n");
    settings.update([&](auto& s) { s.ThreadsSetting = 10; });
    setTotalRoundsCount(current.sim, 40'000'000);
    saveSetup();
    RunSession& run = make();
    run.start();
    ASSERT_EQ(run.plan().shares.workers, 8);
    ASSERT_TRUE(tickUntil([&] { return run.ended(); }));
    ASSERT_EQ(told.size(), 2u) << ::testing::PrintToString(told);
    EXPECT_EQ(told[0].find("Worker "), 0u) << told[0];
    EXPECT_NE(told[0].find(": \"Game.zba\": file is too short: 100 bytes, expected 17564"), std::string::npos)
        << told[0];
    EXPECT_EQ(told[1], kNoWorkerResults);
    EXPECT_EQ(jobEnd, JobEnd::Failed);
}

// A worker lost during the run whose share the others played leaves a whole
// run: every round is archived once, the user is told what happened as it
// is, and the multi-sim goes on. Worker 2 fails after leaving 3,500,000 rounds
// of its 4,000,000; worker 1 then leaves 4,500,000 (it played the rest).
TEST_F(Session, AWorkerLostWhoseShareTheOthersPlayedLeavesAWholeRun) {
    standInWorker("if [ \"$n\" = 2 ]; then\n"
                  "  echo $$ > \"$d/part2\" && mv \"$d/part2\" \"$d/pid2\"\n"
                  "  cp \"$d/ready2.SZZ\" \"$d/xxx2.SZZ\"\n"
                  "  exit 4\n"
                  "fi\n"
                  "while [ ! -f \"$d/pid2\" ]; do sleep 0.05; done\n"
                  "while kill -0 \"$(cat \"$d/pid2\")\" 2>/dev/null; do sleep 0.05; done\n"
                  "sleep 0.3\n"
                  "cp \"$d/ready1.SZZ\" \"$d/part1\" && mv \"$d/part1\" \"$d/xxx1.SZZ\"\n"
                  "exit 0\n");
    writeResults(folder / "ready1.SZZ", 4.5e6, 12);
    writeResults(folder / "ready2.SZZ", 3.5e6, 10);
    RunSession& run = startOnTwoWorkers();
    ASSERT_TRUE(tickUntil([&] { return run.ended(); }));
    EXPECT_EQ(told, (std::vector<std::string>{"Worker 2 stopped with exit status 4, without a message.",
                                              replayedShareMessage(1)}));
    EXPECT_EQ(jobEnd, JobEnd::Completed);
    EXPECT_TRUE(ending.archived);
    EXPECT_TRUE(ending.showSimComplete);
    EXPECT_FALSE(ending.sequenceStops) << "the series goes on";
    EXPECT_EQ(archived(settings.Settings.LastArchiveNumber).single(step::RoundsPlayed), 8e6f);
}

// A tick that came too late to hand on the chunks taken from a worker: the
// worker had answered its lowered target of 1 chunk and ended with it, the
// other ended with its share of 4, and 3 chunks were left to nobody. The
// run starts a third worker for them and is whole, with nothing to say.
TEST_F(Session, ChunksLeftOverWhenEveryWorkerHasEndedArePlayedByOneMore) {
    standInWorker("echo \"$1\" > \"$d/arguments$n\"\n"
                  "[ \"$n\" = 1 ] && echo 'target 1'\n"
                  "cp \"$d/ready$n.SZZ\" \"$d/part$n\" && mv \"$d/part$n\" \"$d/xxx$n.SZZ\"\n"
                  "exit 0\n");
    writeResults(folder / "ready1.SZZ", 1e6, 3);
    writeResults(folder / "ready2.SZZ", 4e6, 10);
    writeResults(folder / "ready3.SZZ", 3e6, 8);
    RunSession& run = startOnTwoWorkers();
    ASSERT_TRUE(tickUntil([&] { return run.ended(); }));
    EXPECT_EQ(folder.read("arguments3"), "3,3\n");
    EXPECT_TRUE(told.empty()) << told[0];
    EXPECT_EQ(jobEnd, JobEnd::Completed);
    EXPECT_TRUE(ending.showSimComplete);
    EXPECT_FALSE(ending.stopped);
    EXPECT_EQ(archived(settings.Settings.LastArchiveNumber).single(step::RoundsPlayed), 8e6f);
    EXPECT_FALSE(fs::exists(workerResultsFile(folder.path(), 3))) << "the added worker's file goes with the run";
}

// Every worker reads the run's own copy of the settings and of the set-up
// pair, written as the run starts: another configuration opened, and the
// run's own saved with other rules, after the first worker has started,
// reach neither worker. The copy goes with the run. (The stand-in workers
// keep what they were given to read.)
TEST_F(Session, EveryWorkerReadsTheRunsOwnCopyOfItsInputs) {
    ManualClock manual;
    clock = &manual;
    standInWorker("cp \"$d/$ZB_RUN_SETTINGS\" \"$d/seen$n.dat\"\n"
                  "cp \"$d/zzzztempSim.zba\" \"$d/seen$n.zba\"\n"
                  "cp \"$d/ready$n.SZZ\" \"$d/part$n\" && mv \"$d/part$n\" \"$d/xxx$n.SZZ\"\n"
                  "exit 0\n");
    for (int n = 1; n <= 2; ++n)
        writeResults(folder / ("ready" + std::to_string(n) + ".SZZ"), 4e6, 10);
    RunSession& run = startOnTwoWorkers();
    const Bytes runSim = current.sim.toBytes();
    ASSERT_TRUE(controller->workers().isAlive(1) || controller->workers().exitStatus(1));
    ASSERT_FALSE(controller->workers().exitStatus(2)) << "the second worker starts a tenth of a second later";
    settings.update([](SettingsRecord& s) { s.CurrentSetupName = "Other"; });
    setTotalRoundsCount(current.sim, 30'000'000);
    saveSetup();
    ASSERT_TRUE(tickUntil([&] {
        manual.now += 0.1;
        return run.ended();
    }));
    EXPECT_EQ(jobEnd, JobEnd::Completed);
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE("worker " + std::to_string(n));
        const SettingsRecord read = readSettingsFile(folder / ("seen" + std::to_string(n) + ".dat"));
        EXPECT_EQ(trimRight(read.CurrentSetupName), kSimulationRunCopyName);
        EXPECT_EQ(read.WorkerQuillamJob, 0);
        EXPECT_EQ(read.ThreadsSetting, 3);
        EXPECT_TRUE(readWholeFile(folder / ("seen" + std::to_string(n) + ".zba")) == runSim);
    }
    for (const char* extension : {".zba", ".cfa", ".dat"})
        EXPECT_FALSE(fs::exists(folder / (std::string(kSimulationRunCopyName) + extension))) << extension;
}

// The workers' copy of the pair is written from the run's own pair, never
// read back by its configuration's name: a run whose configuration is gone
// from the data folder still starts its workers on its own pair. A copy that
// cannot be written starts no worker and says why.
TEST_F(Session, TheWorkersCopyIsTheRunsOwnPairAndOneNotWrittenStartsNoWorker) {
    workerProgram();
    folder.write("stay", "");
    settings.update([](SettingsRecord& s) {
        s.CurrentSetupName = "Missing";
        s.ThreadsSetting = 3;
    });
    setTotalRoundsCount(current.sim, 8'000'000);
    {
        RunSession& run = make();
        run.start();
        EXPECT_FALSE(run.ended());
        EXPECT_TRUE(controller->workers().isAlive(1)) << "the first worker started";
        EXPECT_TRUE(readWholeFile(folder / (std::string(kSimulationRunCopyName) + ".zba")) ==
                    current.sim.toBytes());
        run.abort();
        runPosted();
        EXPECT_TRUE(controller->workers().waitForAll(5s));
    }
    told.clear();
    fs::create_directories(folder / (std::string(kSimulationRunCopyName) + ".zba"));  // in the copy's way
    RunSession& run = make();
    run.start();
    EXPECT_TRUE(run.ended());
    EXPECT_EQ(run.endedAs(), JobEnd::Failed);
    EXPECT_FALSE(controller->workers().isAlive(1)) << "no worker was started";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].substr(told[0].size() - 23), " No worker was started.") << told[0];
    EXPECT_FALSE(fs::exists(folder / (std::string(kSimulationRunCopyName) + ".dat")));
    fs::remove_all(folder / (std::string(kSimulationRunCopyName) + ".zba"));
}

// The workers are started a tenth of a second of the run's clock apart, one
// a tick, as a batch starts them: no step of the session waits or lets the
// program's events through, and what it has to say is told to the window.
TEST_F(Session, WorkerStartsAreSteppedByTheRunsClockAndNoStepProcessesEvents) {
    ManualClock manual;
    clock = &manual;
    workerProgram();
    folder.write("stay", "");
    settings.update([&](auto& s) { s.ThreadsSetting = 4; });  // three workers
    setTotalRoundsCount(current.sim, 30'000'000);               // a share for each
    saveSetup();
    RunSession& run = make();
    WorkerMaster& master = controller->workers();
    run.start();
    ASSERT_EQ(run.plan().shares.workers, 3);
    EXPECT_TRUE(master.isAlive(1));
    EXPECT_FALSE(master.isAlive(2)) << "the second start waits for the clock";
    const struct {
        double at;
        int alive;  // workers started by then
    } steps[] = {{100.05, 1}, {100.101, 2}, {100.15, 2}, {100.202, 3}};
    for (const auto& step : steps) {
        manual.now = step.at;
        run.tick();
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(master.isAlive(n), n <= step.alive) << "at " << step.at << ", worker " << n;
    }
    run.abort();
    runPosted();
    EXPECT_TRUE(run.ended());
    EXPECT_TRUE(controller->workers().waitForAll(5s));
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_EQ(told, std::vector<std::string>{kAbortedMessage});
}

TEST(WorkerFailureMessage, SaysTheWorkerTheStatusAndTheMessage) {
    EXPECT_EQ(workerFailureMessage(3, 1, "zbmultia 3: the set-up is damaged\n"),
              "Worker 3 stopped with exit status 1: zbmultia 3: the set-up is damaged");
    EXPECT_EQ(workerFailureMessage(2, 137, ""), "Worker 2 was ended by signal 9, without a message.");
    EXPECT_EQ(workerFailureMessage(1, 4, " \n"), "Worker 1 stopped with exit status 4, without a message.");
    // A line said twice (the engine's message, then the run's failure) is
    // told once.
    EXPECT_EQ(workerFailureMessage(2, 1, "zbmultia 2: no shoe\r\nzbmultia 2: other\nzbmultia 2: no shoe\n"),
              "Worker 2 stopped with exit status 1: zbmultia 2: no shoe\nzbmultia 2: other");
}

// Two workers' failures are one reason when only their numbers differ.
TEST(WorkerFailureReason, IsOneForWorkersThatStopAlike) {
    const struct {
        int first;
        int firstStatus;
        const char* firstSaid;
        int second;
        int secondStatus;
        const char* secondSaid;
        bool same;
    } cases[] = {
        {2, 1, "zbmultia 2: \"Game.zba\": file is too short\n", 7, 1,
         "zbmultia 7: \"Game.zba\": file is too short\n", true},
        {1, 1, "zbmultia 1: no set-up\nzbmultia 1: stopped\n", 3, 1,
         "zbmultia 3: no set-up\nzbmultia 3: stopped", true},
        {1, 137, "", 2, 137, " \n", true},
        // Another status, another file of its own, another worker's tag.
        {1, 1, "zbmultia 1: no set-up", 2, 4, "zbmultia 2: no set-up", false},
        {1, 4, "zbmultia 1: \"xxx1.SZZ\": disk full", 2, 4, "zbmultia 2: \"xxx2.SZZ\": disk full", false},
        {1, 1, "zbmultia 2: no set-up", 2, 1, "zbmultia 2: no set-up", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(workerFailureReason(c.first, c.firstStatus, c.firstSaid) ==
                      workerFailureReason(c.second, c.secondStatus, c.secondSaid),
                  c.same)
            << c.firstSaid << " / " << c.secondSaid;
}

// A damaged results file is refused with a message naming the worker and
// the file, once however many ticks find it so, and nothing of it counts.
TEST_F(Session, ADamagedWorkerFileIsSaidOnceAndNotCounted) {
    workerProgram();
    folder.write("stay", "");
    ResultsBlock damaged;
    damaged.single(step::RoundsPlayed) = std::numeric_limits<float>::quiet_NaN();
    damaged.single(step::ShufflesLastChunk) = 10;
    WriteResultsBlockFile(damaged, folder / "ready2.SZZ");
    writeResults(folder / "ready1.SZZ", 1e6, 10);
    RunSession& run = startOnTwoWorkers();
    ASSERT_TRUE(tickUntil([&] { return !told.empty() && progress > 3; }));
    const std::string file = workerResultsFile(folder.path(), 2).string();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("The results file of worker 2, \"" + file + "\", is damaged", 0), 0u)
        << told[0];
    EXPECT_EQ(shown().single(step::RoundsPlayed), 1e6f);
    run.closeDuringRun();
}

// A worker's file whose exact-counts trailer holds a remainder that is not
// one of its float (not a number here; tag, count and fingerprint as
// written) is added as its floats, and the user is told once, however many
// ticks read it.
TEST_F(Session, AWorkerFileWithDamagedExactCountsIsAddedAsItsFloatsAndSaidOnce) {
    workerProgram();
    folder.write("stay", "");
    ResultsBlock block;
    block.single(step::RoundsPlayed) = 1e6;
    block.single(step::ShufflesLastChunk) = 10;
    block.single(step::NotFilled12) = 16'777'217;
    const fs::path ready = folder / "ready2.SZZ";
    WriteResultsBlockFile(block, ready);
    Bytes bytes = readWholeFile(ready);
    std::size_t at = kResultsStreamBytes;
    while (at < bytes.size() && bytes[at] == 0 && bytes[at + 1] == 0 && bytes[at + 2] == 0 &&
           bytes[at + 3] == 0)
        at += 4;
    ASSERT_LT(at, kResultsStreamBytes + 76'230 * 4) << "the count's remainder";
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(bytes.data() + at, &notANumber, 4);
    writeFileAtomic(ready, bytes);
    writeResults(folder / "ready1.SZZ", 1e6, 10);
    RunSession& run = startOnTwoWorkers();
    ASSERT_TRUE(tickUntil([&] { return !told.empty() && progress > 3; }));
    for (int i = 0; i < 5; ++i)
        run.tick();
    const std::string file = workerResultsFile(folder.path(), 2).string();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0],
              "The results file of worker 2, \"" + file +
                  "\", is damaged: its exact counts do not fit its figures, which were added without "
                  "them.");
    EXPECT_EQ(shown().single(step::RoundsPlayed), 2e6f);
    EXPECT_EQ(shown().single(step::NotFilled12), 16'777'216.0);
    run.closeDuringRun();
}

// ---- A damaged worker file, told once ----

// What worker 2's results file is made on one tick of the run.
struct FileState {
    enum Kind { Whole, NotANumber, AboveShare, Cut, Zeroed, Garbage, Removed } kind;
    double value = 0;  // the rounds of a whole file, or the length a cut leaves
};
FileState whole(double rounds) {
    return {FileState::Whole, rounds};
}
FileState cut(double length) {
    return {FileState::Cut, length};
}
constexpr FileState kNotANumber{FileState::NotANumber};
constexpr FileState kAboveShare{FileState::AboveShare};
constexpr FileState kZeroed{FileState::Zeroed};
constexpr FileState kGarbage{FileState::Garbage};
constexpr FileState kRemoved{FileState::Removed};

void makeFile(const fs::path& file, const FileState& state) {
    std::error_code ec;
    switch (state.kind) {
        case FileState::Whole:
            writeResults(file, static_cast<float>(state.value), 10);
            return;
        case FileState::NotANumber:
            writeResults(file, std::numeric_limits<float>::quiet_NaN(), 10);
            return;
        case FileState::AboveShare:
            writeResults(file, 5e6, 10);  // the worker's share is 4,000,000
            return;
        case FileState::Cut:
            writeResults(file, 1e6, 10);
            fs::resize_file(file, static_cast<std::uintmax_t>(state.value));
            return;
        case FileState::Zeroed: {
            writeResults(file, 1e6, 10);
            const std::string zeros(fs::file_size(file), '\0');
            std::ofstream(file, std::ios::binary) << zeros;
            return;
        }
        case FileState::Garbage: {
            std::string text;
            while (text.size() < kSavedResultsFileBytes)
                text += "This is no results file. ";
            std::ofstream(file, std::ios::binary) << text;
            return;
        }
        case FileState::Removed:
            fs::remove(file, ec);
            return;
    }
}

struct DamageCase {
    const char* name = "";
    // Worker 2's file on the run's ticks, one state a tick; the last stays
    // as the workers end.
    std::vector<FileState> states;
    // The reason the one message gives; none for a file that is never
    // damaged.
    const char* reason = nullptr;
    double keptRounds = 0;  // worker 2's rounds the run keeps
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

std::string damageCaseName(const ::testing::TestParamInfo<DamageCase>& info) {
    return info.param.name;
}

class DamagedWorkerFile : public Session, public ::testing::WithParamInterface<DamageCase> {};

// Worker 2's results file is damaged while the run goes, in one way or in
// several, as the worker saves over it or as it ends; worker 1 leaves its
// whole share. However often the damage is found, and whatever it says each
// time, the user is told once, naming the file and the first reason; the
// run keeps worker 1's rounds and worker 2's last whole file, and ends
// incomplete.
TEST_P(DamagedWorkerFile, IsToldOnceNamingTheFile) {
    const DamageCase& c = GetParam();
    // The stand-in workers: each leaves "ready<n>.SZZ" if there is one, and
    // ends once the data folder holds "end<n>".
    standInWorker("if [ -f \"$d/ready$n.SZZ\" ]; then\n"
                  "  cp \"$d/ready$n.SZZ\" \"$d/part$n\" && mv \"$d/part$n\" \"$d/xxx$n.SZZ\"\n"
                  "fi\n"
                  "while [ ! -f \"$d/end$n\" ]; do sleep 0.02; done\n"
                  "exit 0\n");
    writeResults(folder / "ready1.SZZ", 4e6, 10);
    RunSession& run = startOnTwoWorkers();
    WorkerMaster& master = controller->workers();
    ASSERT_TRUE(tickUntil([&] { return master.isAlive(2); }));
    const fs::path file = workerResultsFile(folder.path(), 2);
    for (const FileState& state : c.states) {
        makeFile(file, state);
        run.tick();
    }
    // The workers end, worker 2 over the last state of its file.
    folder.write("end2", "");
    ASSERT_TRUE(tickUntil([&] { return !master.isAlive(2); }));
    run.tick();
    folder.write("end1", "");
    ASSERT_TRUE(tickUntil([&] { return run.ended(); }));

    std::vector<std::string> aboutTheFile;
    for (const std::string& text : told)
        if (text.find("xxx2.SZZ") != std::string::npos) aboutTheFile.push_back(text);
    if (c.reason) {
        ASSERT_EQ(aboutTheFile.size(), 1u) << ::testing::PrintToString(aboutTheFile);
        EXPECT_EQ(aboutTheFile[0], "The results file of worker 2, \"" + file.string() + "\", " + c.reason +
                                       "; nothing of it was added to the run.");
    } else {
        EXPECT_TRUE(aboutTheFile.empty()) << aboutTheFile[0];
    }
    const double rounds = 4e6 + c.keptRounds;
    EXPECT_EQ(shown().single(step::RoundsPlayed), static_cast<float>(rounds));
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), incompleteRunMessage(rounds, 8e6));
    EXPECT_EQ(told.size(), aboutTheFile.size() + 1) << "nothing else is said";
}

constexpr const char* kCutReason =
    "cannot be read (is too short to hold a results block: 1,000 bytes, a results block needs 345,640)";
constexpr const char* kNoBlockReason = "cannot be read (is not a results block)";
constexpr const char* kNotANumberReason = "is damaged: it holds figures that are not numbers";

INSTANTIATE_TEST_SUITE_P(
    WhileTheRunGoes, DamagedWorkerFile,
    ::testing::Values(
        DamageCase{"CutShort", {cut(1000), cut(1000), cut(1000)}, kCutReason},
        DamageCase{"Zeroed", {whole(1e6), kZeroed, kZeroed}, kNoBlockReason, 1e6},
        DamageCase{"Garbage", {kGarbage, kGarbage}, kNoBlockReason},
        // The length in the reason differs on each read.
        DamageCase{"CutAtAnotherLengthOnEachRead",
                   {cut(1000), cut(2000), cut(3000), cut(4000), cut(5000), cut(6000), cut(7000), cut(8000)},
                   kCutReason},
        // The worker saves a whole file over each damage.
        DamageCase{"WholeAndDamagedInTurn",
                   {whole(1e6), kNotANumber, whole(2e6), kNotANumber, whole(3e6), kNotANumber},
                   kNotANumberReason,
                   3e6},
        DamageCase{"DamagedInAnotherWayOnEachRead",
                   {kNotANumber, kAboveShare, cut(1000), kZeroed, kGarbage},
                   kNotANumberReason},
        DamageCase{
            "DamagedOnlyAsTheWorkerEnds", {whole(1e6), whole(2e6), kNotANumber}, kNotANumberReason, 2e6},
        // A file that is not there is being written: no fault, and the
        // rounds read before stay.
        DamageCase{"RemovedAfterAWholeRead", {whole(1e6), kRemoved, kRemoved}, nullptr, 1e6}),
    damageCaseName);

// ---- While the run plays ----

TEST_F(Session, APauseHoldsARunOfThisProcessButNotWorkers) {
    std::atomic<int> blocks{0};
    engine.playChunk = [&blocks](zbtest::FakeEngine& e) {
        e.shuffles = 10;
        e.rounds = 0;
        while (!e.abort) {
            ++blocks;
            e.yieldToHost();
            std::this_thread::sleep_for(1ms);
        }
    };
    RunSession& run = make();
    run.start();
    ASSERT_TRUE(tickUntil([&] { return blocks > 5; }));
    EXPECT_TRUE(run.pause(true));
    std::this_thread::sleep_for(30ms);
    const int held = blocks;
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(blocks, held) << "no block is played while the run is held";
    EXPECT_TRUE(run.pause(false));
    ASSERT_TRUE(tickUntil([&] { return blocks > held + 5; }));
    // An abort releases a held run.
    run.pause(true);
    run.closeDuringRun();
    EXPECT_FALSE(run.inProcessPlaying());

    // Workers cannot be held.
    workerProgram();
    folder.write("stay", "");
    settings.update([&](auto& s) {
        s.ThreadsSetting = 3;
    });
    setTotalRoundsCount(current.sim, 8'000'000);
    RunSession& onWorkers = make();
    onWorkers.start();
    EXPECT_TRUE(onWorkers.playsOnWorkers());
    EXPECT_FALSE(onWorkers.pause(true));
    onWorkers.closeDuringRun();
    EXPECT_TRUE(controller->workers().aliveWorkers().empty());
}

// A worker that ends having played part of its share leaves the rest to the
// worker still playing: the session's next tick tells that one the chunks of
// both shares not played; the ended worker's file is read once.
TEST_F(Session, AWorkerThatEndsEarlyLeavesItsChunksToTheOther) {
    // Worker 1 leaves a file of 4 of its 10 chunks and ends; worker 2 stays
    // and writes down every line it is sent.
    standInWorker("if [ \"$n\" = 1 ]; then\n"
                  "  cp \"$d/ready1.SZZ\" \"$d/part1\" && mv \"$d/part1\" \"$d/xxx1.SZZ\"\n"
                  "  exit 0\n"
                  "fi\n"
                  "exec cat > \"$d/heard$n\"\n");
    writeResults(folder / "ready1.SZZ", 4'000'000, 10);
    settings.update([&](auto& s) { s.ThreadsSetting = 3; });
    setTotalRoundsCount(current.sim, 20'000'000);
    saveSetup();
    RunSession& run = make();
    run.start();
    ASSERT_EQ(run.plan().shares.workers, 2);
    ASSERT_TRUE(tickUntil([&] { return folder.read("heard2").find("millions 16\n") != std::string::npos; }))
        << folder.read("heard2");
    // The ended worker's file is final: later ticks keep what was read once
    // it had ended and do not read it again, so that what becomes of the
    // file afterwards changes nothing.
    ResultsBlock damaged;
    damaged.single(step::RoundsPlayed) = std::numeric_limits<float>::quiet_NaN();
    damaged.single(step::ShufflesLastChunk) = 10;
    WriteResultsBlockFile(damaged, workerResultsFile(folder.path(), 1));
    const int ticksBefore = progress;
    ASSERT_TRUE(tickUntil([&] { return progress > ticksBefore + 2; }));
    EXPECT_TRUE(told.empty()) << told[0];
    EXPECT_EQ(shown().single(step::RoundsPlayed), 4e6f);
    run.closeDuringRun();
}

// A session that goes while its run thread plays stops the thread; the
// thread's news is dropped.
TEST_F(Session, ASessionThatGoesStopsItsRunThread) {
    engine.playChunk = [](zbtest::FakeEngine& e) {
        e.shuffles = 10;
        while (!e.abort) {
            e.rounds = 1000;
            e.yieldToHost();
            std::this_thread::sleep_for(1ms);
        }
    };
    make().start();
    ASSERT_TRUE(session->inProcessPlaying());
    session.reset();
    runPosted();
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(settings.Settings.LastArchiveNumber, 0);
}

}  // namespace

}  // namespace run_session_cases
