// The archive's Extend command played by the real program: an 8,000,000-round
// set-up archived after 6,000,000 rounds is extended, in this process and by
// a worker process. The run plays only the 2,000,000 rounds still to play and
// adds them onto the archived results, so the new archive holds 8,000,000
// rounds and a marker planted in a cell the game never adds to keeps its
// archived value.
//
// The set-up is the shipped sample dealt one round per shoe, tracked by the
// Multi-Tracking simulator with a betting side count (the fullest build), as
// in the other runs of the real program.
// ctest: PROCESSORS 2
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/context/app_context.h"
#include "app/main/program.h"
#include "app/run/qt/run_session_qt.h"
#include "app/results/widgets/frmsimout.h"
#include "app/setup/widgets/frmsim.h"
#include "common/archive/archive_sim.h"
#include "common/archive/run_archive.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/results/results_serializer.h"
#include "common/results/results_steps.h"
#include "common/services/data_folder.h"
#include "app/main/tests/real_program_support.h"
#include "common/services/qt/tests/fake_desktop.h"

namespace fs = std::filesystem;

namespace {

using zb::test::archivedResults;
using zb::test::ModalAnswerer;
using zb::test::runningWindow;
using zb::test::waitFor;

constexpr const char* kSetupName = "Sample Extended";
constexpr float kMarker = 4321.5f;
constexpr int kMarkerSeat = 3;

class ExtendRun : public ::testing::Test {
protected:
    void SetUp() override {
        zb::test::testApplication();
        root = fs::temp_directory_path() / ("zb_extend_run_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        zb::ProgramOptions options;
        options.programFolder = zb::runningProgramFolder();
        options.dataFolder = root / "data";
        program = std::make_unique<zb::Program>(options);
        std::string problem;
        ASSERT_EQ(program->takeInstanceLock(problem), zb::Program::Instance::First);
        ASSERT_EQ(program->start(), zb::Program::Start::Shown);
        zb::AppContext& ctx = program->context();
        pair = zb::loadSetupPair(ctx.folders.data, zb::kSampleSetupName);
        pair.sim.PenetrationMode = 1;
        pair.sim.RoundsPerShoe = 1;
        pair.sim.ShufflePointCards = 0;
        pair.sim.SimulatorType = 1;
        pair.seat.SeatSuitsAndFaces[0] = -1;
        pair.seat.SeatBetCardValues[0][11] = 10;
        pair.seat.SetupName = kSetupName;
        pair.seat.SetupTitle = kSetupName;
        ASSERT_EQ(zb::prepareSetupForSave(pair), "");
        zb::saveSetupPair(ctx.folders.data, kSetupName, pair);
        ctx.settings.update([&](auto& s) { s.CurrentSetupName = kSetupName; });
        program->mainWindow()->OpenSetupFiles();
    }
    void TearDown() override {
        program.reset();
        fs::remove_all(root);
    }
    zb::AppContext& ctx() { return program->context(); }

    // Plays the set-up as saved for `rounds` rounds, in two workers, and
    // gives the number of its archive.
    std::int32_t playArchivedRun(std::int64_t rounds) {
        zb::setTotalRoundsCount(pair.sim, rounds);
        zb::saveSetupPair(ctx().folders.data, kSetupName, pair);
        ctx().settings.update([&](auto& s) {
            s.ThreadsSetting = 3;
            s.MultiSimRunNumber = 1;
        });
        ctx().setup.edit([&](auto& sim, auto& seats) {
            sim = pair.sim;
            seats = pair.seat;
        });
        ModalAnswerer answers;
        // As the launch starts a run: its session made a job, its window shown
        // by the results port, then started with the window listening.
        zb::run::launchSession(ctx(), program->mainWindow(), zb::run::makeSession(ctx(), std::nullopt));
        QPointer<zb::results::frmsimout> window = runningWindow();
        EXPECT_TRUE(window);
        EXPECT_TRUE(waitFor([&] { return !window || window->runEnded(); }, 600)) << answers.all();
        EXPECT_TRUE(answers.saw("Simulation Complete.")) << answers.all();
        if (window) window->close();
        QApplication::processEvents();
        return ctx().settings.Settings.LastArchiveNumber;
    }

    fs::path root;
    std::unique_ptr<zb::Program> program;
    zb::SetupPair pair;
};

TEST_F(ExtendRun, AnExtendPlaysOnlyTheRoundsLeftAndKeepsTheArchivedResults) {
    // The run archived after 6,000,000 of its 8,000,000 rounds, with a
    // marker in a cell no run adds to.
    const std::int32_t played = playArchivedRun(6'000'000);
    zb::ResultsBlock base = archivedResults(ctx().folders.data, played);
    ASSERT_EQ(base.single(zb::step::RoundsPlayed), 6e6f);
    base.singles(zb::step::NotFilled12)[kMarkerSeat] = kMarker;
    zb::SetupPair eightMillion = pair;
    zb::setTotalRoundsCount(eightMillion.sim, 8'000'000);
    zb::ArchiveSimInput in;
    in.dataFolder = ctx().folders.data;
    in.settings = &ctx().settings.Settings;
    in.keepArchiveNumber = [&](std::int32_t n) {
        ctx().settings.update([n](auto& s) { s.LastArchiveNumber = n; });
    };
    in.current = &eightMillion;
    in.results = &base;
    in.multiSimCount = 1;
    zb::ArchiveSim(in);
    const std::int32_t archived = ctx().settings.Settings.LastArchiveNumber;
    ASSERT_EQ(archived, played + 1);
    const double baseShuffles = base.dbl(zb::step::ShufflesTotal);
    ASSERT_GT(baseShuffles, 0);

    for (std::int16_t threads : {1, 3}) {
        SCOPED_TRACE(threads == 1 ? "in this process" : "by a worker");
        ctx().settings.update([&](auto& s) { s.ThreadsSetting = threads; });
        ModalAnswerer answers;
        ctx().windows.run().extendArchivedRun(program->mainWindow(), zb::archiveFileName(archived));
        QPointer<zb::results::frmsimout> window = runningWindow();
        ASSERT_TRUE(window) << answers.all();
        ASSERT_TRUE(waitFor([&] { return !window || window->runEnded(); }, 600)) << answers.all();
        ASSERT_TRUE(window);
        EXPECT_TRUE(answers.saw("Simulation Complete.")) << answers.all();
        if (threads == 1) {
            EXPECT_FALSE(window->plan().multiProcess);
        } else {
            // Two million rounds to play: one worker's share.
            EXPECT_TRUE(window->plan().multiProcess);
            EXPECT_EQ(window->plan().shares.workers, 1);
            EXPECT_EQ(window->plan().shares.firstShare, 2.0);
        }

        // The run played the 2,000,000 rounds still to play, on top of the
        // archived 6,000,000.
        const zb::run::RunResults& run = window->runResults();
        EXPECT_TRUE(run.extending());
        EXPECT_EQ(run.roundsDone(), 6e6);
        EXPECT_EQ(run.played().single(zb::step::RoundsPlayed), 2e6f);
        const double playedShuffles = run.played().dbl(zb::step::ShufflesTotal);
        EXPECT_GT(playedShuffles, 0);

        // The new archive: the archived figures with the run's added, the
        // marker as archived.
        const std::int32_t extended = ctx().settings.Settings.LastArchiveNumber;
        ASSERT_GT(extended, archived);
        const zb::ResultsBlock stored = archivedResults(ctx().folders.data, extended);
        EXPECT_EQ(stored.single(zb::step::RoundsPlayed), 8e6f);
        EXPECT_EQ(stored.singles(zb::step::NotFilled12)[kMarkerSeat], kMarker);
        EXPECT_EQ(stored.dbl(zb::step::ShufflesTotal), baseShuffles + playedShuffles);
        EXPECT_TRUE(stored == ctx().Results) << "the archive holds what the window shows";
        window->close();
        QApplication::processEvents();
    }
}

}  // namespace
