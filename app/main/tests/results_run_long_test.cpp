// The real program plays a run end to end: the shipped sample configuration
// is opened in the set-up window, simulated for 8,000,000 rounds by two
// worker processes, followed and merged by the results window, ended and
// archived; the results the window shows are then held against the exact
// expectation of the sample's rules and strategy.
//
// The exact figure is for rounds dealt from a full shoe, so the sample is
// run with one round per shoe (a reshuffle after every round): its game and
// its player in every other respect. It is played on its own engine build
// (the Standard simulator), and also with its one player tracked by the
// Multi-Tracking simulator on that build, or given a betting side count as
// well, which sends the run to the fullest build (the Standard simulator
// refuses side counts by suit); its flat bet stays one unit at every count,
// so the figure is the same.
// ctest: PROCESSORS 2
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <functional>

#include "app/context/app_context.h"
#include "app/main/program.h"
#include "app/run/qt/run_session_qt.h"
#include "app/results/widgets/frmsimout.h"
#include "app/results/widgets/results_table_panel.h"
#include "app/run/logic/run_progress.h"
#include "app/setup/widgets/frmsim.h"
#include "common/archive/run_archive.h"
#include "common/format/number_format.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/results/results_serializer.h"
#include "common/results/results_steps.h"
#include "common/services/data_folder.h"
#include "app/main/tests/real_program_support.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "tools/exact_calc/calculator.h"
#include "tools/exact_calc/strategy_cells.h"

namespace fs = std::filesystem;

namespace {

using zb::test::ModalAnswerer;
using zb::test::runningWindow;
using zb::test::waitFor;

constexpr const char* kOneRoundPerShoe = "Sample One Round Per Shoe";
constexpr std::int64_t kRounds = 8'000'000;
constexpr double kTolerance = 4.0;  // standard errors

void keepPicture(QWidget& widget, const char* name) {
    const QByteArray folder = qgetenv("ZB_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    widget.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

// The engine build a run of the sample plays on.
enum class Build {
    Fullest,        // the Multi-Tracking simulator with a side count by suit
    MultiTracking,  // the Multi-Tracking simulator
    Standard,       // the sample's own Standard simulator
};

// The real program on a fresh data folder, with the sample saved as a
// set-up that reshuffles after every round and plays on the build asked for
// (the fullest build unless told).
class RealProgram {
public:
    explicit RealProgram(std::int64_t rounds, std::int16_t threads, Build build = Build::Fullest) {
        zb::test::testApplication();
        root = fs::temp_directory_path() / ("zb_results_run_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        zb::ProgramOptions options;
        options.programFolder = zb::runningProgramFolder();
        options.dataFolder = root / "data";
        program = std::make_unique<zb::Program>(options);
        std::string problem;
        EXPECT_EQ(program->takeInstanceLock(problem), zb::Program::Instance::First);
        EXPECT_EQ(program->start(), zb::Program::Start::Shown);
        zb::AppContext& ctx = program->context();
        pair = zb::loadSetupPair(ctx.folders.data, zb::kSampleSetupName);
        pair.sim.PenetrationMode = 1;
        pair.sim.RoundsPerShoe = 1;
        pair.sim.ShufflePointCards = 0;
        zb::setTotalRoundsCount(pair.sim, rounds);
        if (build != Build::Standard) pair.sim.SimulatorType = 1;
        if (build == Build::Fullest) {
            pair.seat.SeatSuitsAndFaces[0] = -1;
            pair.seat.SeatBetCardValues[0][11] = 10;
        }
        pair.seat.SetupName = kOneRoundPerShoe;
        pair.seat.SetupTitle = kOneRoundPerShoe;
        EXPECT_EQ(zb::prepareSetupForSave(pair), "");
        zb::saveSetupPair(ctx.folders.data, kOneRoundPerShoe, pair);
        ctx.settings.update([&](auto& s) {
            s.CurrentSetupName = kOneRoundPerShoe;
            s.ThreadsSetting = threads;
        });
        program->mainWindow()->OpenSetupFiles();
    }
    ~RealProgram() {
        program.reset();
        fs::remove_all(root);
    }
    zb::AppContext& ctx() { return program->context(); }

    // Starts the run from the set-up window, or (as the Simulate command
    // does once its checks are done) by marking the run and showing the
    // results window on the set-up as saved; the results window it shows.
    zb::results::frmsimout* launch(bool fromSetupWindow = true) {
        if (fromSetupWindow) {
            EXPECT_TRUE(ctx().windows.run().launchRun(program->mainWindow()));
        } else {
            ctx().setup.edit([&](auto& sim, auto& seats) {
                sim = pair.sim;
                seats = pair.seat;
            });
            // As the launch starts a run: its session made a job, its window shown
            // by the results port, then started with the window listening.
            zb::run::launchSession(ctx(), program->mainWindow(), zb::run::makeSession(ctx(), std::nullopt));
        }
        return runningWindow();
    }

    fs::path root;
    std::unique_ptr<zb::Program> program;
    zb::SetupPair pair;
};

// The sample run by two workers on the build asked for.
void runTheSampleByTwoWorkers(Build build) {
    RealProgram real(kRounds, 3, build);  // three threads: two workers of 4,000,000 rounds each
    zb::AppContext& ctx = real.ctx();
    const zb::calc::Rules rules = zb::calc::rulesOf(real.pair.sim);
    zb::calc::Calculator calculator(rules);
    const double exact = calculator.expectation(
        zb::calc::tablesFor(zb::LoadPlayerRecord(ctx.folders.data, real.pair.seat.SeatPlayNumber[0]), rules));

    ModalAnswerer answers;
    zb::results::frmsimout* window = real.launch();
    ASSERT_NE(window, nullptr);
    QPointer<zb::results::frmsimout> guard(window);
    waitFor([&] { return !guard || !window->FirstResultsPending; }, 300);
    const char* suffix = build == Build::Fullest ? "" : (build == Build::MultiTracking ? "_mt" : "_standard");
    if (guard) keepPicture(*window, ("results_window_running" + std::string(suffix) + ".png").c_str());
    ASSERT_TRUE(waitFor([&] { return !guard || window->runEnded(); }, 600)) << "the run did not end in time";
    ASSERT_TRUE(guard) << "the window closed";
    EXPECT_TRUE(window->plan().multiProcess);
    EXPECT_EQ(window->plan().shares.workers, 2);
    EXPECT_FALSE(ctx.jobs().running(zb::run::JobKind::Simulation));
    EXPECT_TRUE(answers.saw("Simulation Complete."));

    // What the window shows: the rounds, and seat 1's units and deviation.
    window->ToolClick("Summary Chart", 100);
    QApplication::processEvents();
    keepPicture(*window, ("results_window_ended" + std::string(suffix) + ".png").c_str());
    const auto& progress = window->tablePanel().progressGrid()->description();
    EXPECT_EQ(progress.text(2, 0), "Rounds: 8,000,000");
    const auto& summary = window->tablePanel().summaryGrid()->description();
    const auto units = zb::fmt::readShownNumber(summary.text(2, 6));
    const auto deviation = zb::fmt::readShownNumber(summary.text(2, 10));
    ASSERT_TRUE(units) << summary.text(2, 6);
    ASSERT_TRUE(deviation) << summary.text(2, 10);
    const double perRound = *units / static_cast<double>(kRounds);
    const double error = *deviation / std::sqrt(static_cast<double>(kRounds));
    std::cout << "per round " << 100 * perRound << " %, exact " << 100 * exact << " %, standard error "
              << 100 * error << " %" << std::endl;
    EXPECT_LE(std::fabs(perRound - exact), kTolerance * error);

    // The run was archived with what the window shows.
    const int archived = ctx.settings.Settings.LastArchiveNumber;
    ASSERT_TRUE(zb::findFileNoCase(ctx.folders.data, zb::archiveFileName(archived)));
    ASSERT_TRUE(zb::unpackArchive(ctx.folders.data, archived, nullptr).ok());
    zb::ResultsBlock stored;
    zb::ReadResultsBlock(stored, zb::dataFilePath(ctx.folders.data, zb::archive::kPayloadName));
    EXPECT_EQ(stored.single(zb::step::RoundsPlayed), 8e6f);
    window->close();
    QApplication::processEvents();
}

TEST(ResultsRun, TheSampleRunByTwoWorkersMeetsTheExactExpectation) { runTheSampleByTwoWorkers(Build::Fullest); }

TEST(ResultsRun, TheSampleRunByTwoWorkersOnTheMultiTrackingBuildMeetsTheExactExpectation) {
    runTheSampleByTwoWorkers(Build::MultiTracking);
}

// The sample as shipped runs with its own Standard simulator on the Standard
// build.
TEST(ResultsRun, TheSampleRunByTwoWorkersOnItsOwnStandardBuildMeetsTheExactExpectation) {
    runTheSampleByTwoWorkers(Build::Standard);
}

// An abort in the middle of a run, in this process and in workers, leaves
// an archived run whose results are whole chunks, the same as the window
// shows, and stops any multi-sim.
TEST(ResultsRun, AnAbortMidRunLeavesAnArchivedConsistentRun) {
    for (std::int16_t threads : {1, 3}) {
        SCOPED_TRACE(threads == 1 ? "in this process" : "in two workers");
        RealProgram real(400'000'000, threads);
        zb::AppContext& ctx = real.ctx();
        const int archivesBefore = ctx.settings.Settings.LastArchiveNumber;
        ModalAnswerer answers;
        answers.abortAnswer = true;
        zb::results::frmsimout* window = real.launch(false);
        ASSERT_NE(window, nullptr);
        QPointer<zb::results::frmsimout> guard(window);
        // Stop once a few chunks are in (the window shows the run's results;
        // they become the results in memory at its end).
        ASSERT_TRUE(
            waitFor([&] { return !guard || window->shownResults().single(zb::step::RoundsPlayed) >= 3e6f; }, 300));
        ASSERT_TRUE(guard) << (answers.seen.empty() ? std::string() : answers.seen.back());
        window->ToolClick("Abort Sim", 0);
        ASSERT_TRUE(waitFor([&] { return !guard || window->runEnded(); }, 120));
        ASSERT_TRUE(guard);
        EXPECT_FALSE(ctx.jobs().running(zb::run::JobKind::Simulation));
        EXPECT_TRUE(answers.saw("Aborted."));
        const double rounds = ctx.Results.single(zb::step::RoundsPlayed);
        EXPECT_GE(rounds, 3e6);
        EXPECT_LT(rounds, 4e8);

        const int archived = ctx.settings.Settings.LastArchiveNumber;
        EXPECT_EQ(archived, archivesBefore + 1);
        ASSERT_TRUE(zb::unpackArchive(ctx.folders.data, archived, nullptr).ok());
        zb::ResultsBlock stored;
        zb::ReadResultsBlock(stored, zb::dataFilePath(ctx.folders.data, zb::archive::kPayloadName));
        EXPECT_EQ(stored.single(zb::step::RoundsPlayed), ctx.Results.single(zb::step::RoundsPlayed));
        EXPECT_TRUE(stored == ctx.Results) << "the archive holds what the window shows";
        window->close();
        QApplication::processEvents();
    }
}

// Workers that all end without playing a shoe (here: every engine build
// refuses a continuous shuffler whose slots cannot hold the shoe) end the
// run with a message instead of leaving it waiting; nothing is archived and
// the window closes. The refusal, the same for both workers, is said once.
TEST(ResultsRun, ARunWhoseWorkersAllEndWithoutResultsEndsWithAMessage) {
    RealProgram real(8'000'000, 3, Build::MultiTracking);  // two workers
    zb::AppContext& ctx = real.ctx();
    real.pair.sim.CsmOn = -1;
    real.pair.sim.CsmSettings[1] = 1;
    real.pair.sim.CsmSettings[2] = 1;
    zb::saveSetupPair(ctx.folders.data, kOneRoundPerShoe, real.pair);
    const int archivesBefore = ctx.settings.Settings.LastArchiveNumber;
    ModalAnswerer answers;
    zb::results::frmsimout* window = real.launch(false);
    ASSERT_NE(window, nullptr);
    QPointer<zb::results::frmsimout> guard(window);
    ASSERT_TRUE(waitFor([&] { return !guard || window->runEnded(); }, 120)) << "the run is still waiting";
    EXPECT_TRUE(answers.saw(zb::run::kNoWorkerResults));  // the workers' refusal is said before it
    // Once: in one box, and in that box once (the worker writes the engine's
    // message and then its failure, the same line).
    const auto worker = std::find_if(answers.seen.begin(), answers.seen.end(),
                                     [](const std::string& text) { return text.rfind("Worker ", 0) == 0; });
    ASSERT_NE(worker, answers.seen.end()) << answers.all();
    EXPECT_EQ(std::count_if(answers.seen.begin(), answers.seen.end(),
                            [](const std::string& text) { return text.rfind("Worker ", 0) == 0; }),
              1)
        << answers.all();
    const std::string refusal = "The continuous shuffler's 1 slots";
    EXPECT_NE(worker->find(refusal), std::string::npos) << *worker;
    EXPECT_EQ(worker->find(refusal), worker->rfind(refusal)) << *worker;
    EXPECT_FALSE(ctx.jobs().running(zb::run::JobKind::Simulation));
    EXPECT_EQ(ctx.settings.Settings.LastArchiveNumber, archivesBefore);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard) << "the window closed";
}

// Closing the window during a run in this process and choosing Abort ends
// the run as every abort does: archived, "Aborted" shown; the window stays
// open on the results of the run.
TEST(ResultsRun, ClosingTheWindowDuringARunInThisProcessArchivesIt) {
    RealProgram real(400'000'000, 1);
    zb::AppContext& ctx = real.ctx();
    const int archivesBefore = ctx.settings.Settings.LastArchiveNumber;
    ModalAnswerer answers;
    answers.abortAnswer = true;
    zb::results::frmsimout* window = real.launch(false);
    ASSERT_NE(window, nullptr);
    QPointer<zb::results::frmsimout> guard(window);
    ASSERT_TRUE(waitFor([&] { return !guard || window->shownResults().single(zb::step::RoundsPlayed) >= 2e6f; }, 300));
    ASSERT_TRUE(guard);
    window->close();
    const bool ended = waitFor([&] { return !guard || window->runEnded(); }, 30);
    std::string seen;
    for (const auto& t : answers.seen)
        seen += t + " | ";
    ASSERT_TRUE(ended) << "playing " << (guard && window->inProcessRunPlaying()) << " running "
                       << ctx.jobs().running(zb::run::JobKind::Simulation) << " seen " << seen;
    ASSERT_TRUE(guard) << "the window stays on the results of the aborted run";
    EXPECT_FALSE(window->inProcessRunPlaying());
    EXPECT_FALSE(ctx.jobs().running(zb::run::JobKind::Simulation));
    EXPECT_TRUE(answers.saw("Aborted."));
    EXPECT_EQ(ctx.settings.Settings.LastArchiveNumber, archivesBefore + 1);
    window->close();
    QApplication::processEvents();
}

}  // namespace
