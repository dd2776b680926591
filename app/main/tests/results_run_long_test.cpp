// The real program plays a run end to end: the shipped sample configuration
// is opened in the set-up window, simulated for 8,000,000 rounds by two
// worker processes, followed and merged by the results window, ended and
// archived; the results the window shows are then held against the exact
// expectation of the sample's rules and strategy.
//
// The exact figure is for rounds dealt from a full shoe, so the sample is
// run with one round per shoe (a reshuffle after every round): its game and
// its player in every other respect. The sample's own engine build (the
// Standard loop) does not play yet, so the seat is given a betting side
// count, which sends the run to the fullest build; its flat bet stays one
// unit at every count, so the figure is the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cmath>
#include <filesystem>

#include "app/context/app_context.h"
#include "app/main/program.h"
#include "app/results/widgets/frmsimout.h"
#include "app/results/widgets/results_table_panel.h"
#include "app/setup/widgets/frmsim.h"
#include "common/archive/run_archive.h"
#include "common/format/number_format.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/services/data_folder.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "tools/exact_calc/calculator.h"
#include "tools/exact_calc/strategy_cells.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kOneRoundPerShoe = "Sample One Round Per Shoe";
constexpr std::int64_t kRounds = 8'000'000;
constexpr double kTolerance = 4.0;  // standard errors

zb::calc::Rules rulesOf(const zb::SimSetupRecord& r) {
    zb::calc::Rules rules;
    rules.decks = r.DecksChar;
    rules.hitsSoft17 = r.H17Char != 0;
    rules.doubleAfterSplit = r.DasChar != 0;
    rules.peek = r.NoHoleCardChar == 0;
    rules.surrender = r.SurrenderChar == 1;
    rules.maxSplitHands = r.MaxSplitHands;
    rules.resplitAces = r.ResplitAcesChar != 0;
    rules.drawToSplitAces = r.DrawSplitAcesChar != 0;
    rules.naturalPays = r.BonusPayoffs[15] / 10.0;
    return rules;
}

// Closes every modal window that comes up (the completion box, messages).
class ModalAnswerer {
public:
    ModalAnswerer() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                seen.push_back(modal->objectName().toStdString());
                modal->close();
            }
        });
        timer_.start();
    }
    std::vector<std::string> seen;

private:
    QTimer timer_;
};

TEST(ResultsRun, TheSampleRunByTwoWorkersMeetsTheExactExpectation) {
    zb::test::testApplication();
    const fs::path root = fs::temp_directory_path() / ("zb_results_run_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    zb::ProgramOptions options;
    options.programFolder = zb::runningProgramFolder();
    options.dataFolder = root / "data";
    zb::Program program(options);
    std::string problem;
    ASSERT_EQ(program.takeInstanceLock(problem), zb::Program::Instance::First);
    ASSERT_EQ(program.start(), zb::Program::Start::Shown);
    zb::AppContext& ctx = program.context();

    // The sample, dealt one round per shoe, 8,000,000 rounds.
    zb::SetupPair pair = zb::loadSetupPair(ctx.folders.data, zb::kSampleSetupName);
    pair.sim.PenetrationMode = 1;
    pair.sim.RoundsPerShoe = 1;
    pair.sim.ShufflePointCards = 0;
    zb::setTotalRoundsCount(pair.sim, kRounds);
    pair.seat.SeatSuitsAndFaces[0] = -1;
    pair.seat.SeatBetCardValues[0][1] = 10;
    pair.seat.SetupName = kOneRoundPerShoe;
    pair.seat.SetupTitle = kOneRoundPerShoe;
    ASSERT_EQ(zb::prepareSetupForSave(pair), "");
    zb::saveSetupPair(ctx.folders.data, kOneRoundPerShoe, pair);
    const zb::calc::Rules rules = rulesOf(pair.sim);
    zb::calc::Calculator calculator(rules);
    const double exact = calculator.expectation(
        zb::calc::tablesFor(zb::LoadPlayerRecord(ctx.folders.data, pair.seat.SeatPlayNumber[0]), rules));

    // Opened in the set-up window and simulated with three threads: two
    // workers of 4,000,000 rounds each.
    ctx.settings.Settings.CurrentSetupName = kOneRoundPerShoe;
    ctx.settings.Settings.ThreadsSetting = 3;
    program.mainWindow()->OpenSetupFiles();
    ModalAnswerer answers;
    ASSERT_TRUE(ctx.launchRun(program.mainWindow()));
    auto* window = program.mainWindow()->findChild<zb::results::frmsimout*>();
    if (!window)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<zb::results::frmsimout*>(w)) window = r;
    ASSERT_NE(window, nullptr);
    QPointer<zb::results::frmsimout> guard(window);
    QElapsedTimer clock;
    clock.start();
    while (guard && !window->runEnded() && clock.elapsed() < 600'000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(guard) << "the window closed";
    ASSERT_TRUE(window->runEnded()) << "the run did not end in time";
    EXPECT_TRUE(window->plan().multiProcess);
    EXPECT_EQ(window->plan().shares.workers, 2);
    EXPECT_FALSE(ctx.run.SimRunning);

    // What the window shows: the rounds, and seat 1's units and deviation.
    window->ToolClick("Summary Chart", 100);
    QApplication::processEvents();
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

    // The run was archived.
    EXPECT_TRUE(
        zb::findFileNoCase(ctx.folders.data, zb::archiveFileName(ctx.settings.Settings.LastArchiveNumber)));
    window->close();
    QApplication::processEvents();
    fs::remove_all(root);
}

}  // namespace
