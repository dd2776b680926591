// A multi-sim and a batch played by the real program from the set-up window.
//
// The multi-sim: the sample set-up with late surrender varied (off, then on)
// is started from the Start Sim tool; the results window plays each step,
// archives it and hands back to the set-up window, which runs the next step;
// the two archived runs are then summed by SumIt, whose archive must hold
// their cell-wise sum. The batch: two set-ups started from the Batch tool run
// in turn, are archived as batch runs, and the batch completes.
//
// The sample is tracked by the Multi-Tracking simulator with a betting side
// count, which plays it on the fullest engine build, in this process,
// 8,000,000 rounds a run.
// ctest: PROCESSORS 1
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/context/app_context.h"
#include "app/context/tests/fake_ports.h"
#include "app/main/program.h"
#include "app/main/tests/fresh_program.h"
#include "app/main/tests/real_program_support.h"
#include "app/run/logic/sum_it.h"
#include "app/run/widgets/run_launcher.h"
#include "app/setup/widgets/frmsim.h"
#include "common/archive/archive_log_record.h"
#include "common/archive/run_archive.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/results/results_serializer.h"
#include "common/results/results_steps.h"
#include "common/services/data_folder.h"
#include "common/services/qt/tests/fake_desktop.h"

namespace fs = std::filesystem;

namespace {

using zb::test::archivedResults;
using zb::test::waitFor;

constexpr const char* kMultiSim = "Sample With And Without LS";

TEST(MultiSimRun, EachStepRunsAndArchivesAndTheirSumIsTheCellWiseSum) {
    zb::test::testApplication();
    zb::test::FreshProgram fresh("zb_multi_sim_run_");
    ASSERT_TRUE(fresh.start());
    zb::Program& program = fresh.program();
    zb::AppContext& ctx = program.context();

    zb::SetupPair pair = zb::loadSetupPair(ctx.folders.data, zb::kSampleSetupName);
    pair.sim.SimulatorType = 1;
    pair.seat.SeatSuitsAndFaces[0] = -1;
    pair.seat.SeatBetCardValues[0][11] = 10;
    pair.seat.BetCountsConverted = -1;  // the table is of the current form: loading keeps it
    zb::setTotalRoundsCount(pair.sim, 8'000'000);
    pair.sim.MultiSimKinds = {11, 0, 0, 0, 0};  // LS off, then on
    pair.seat.SetupName = kMultiSim;
    ASSERT_EQ(zb::prepareSetupForSave(pair), "");
    zb::saveSetupPair(ctx.folders.data, kMultiSim, pair);
    ctx.settings.update([&](auto& s) {
        s.CurrentSetupName = kMultiSim;
        s.ThreadsSetting = 1;  // in this process
    });
    zb::frmsim& window = *program.mainWindow();
    // The set-up window shows the configuration (its side count set as the
    // file holds it, not through the pages, which keep none by suit).
    window.OpenSetupFiles();
    window.ConfigurationOpen = true;
    const std::int32_t before = ctx.settings.Settings.LastArchiveNumber;

    // Message boxes (the completion box) are answered as they come.
    std::vector<std::string> shown;
    QTimer answerer;
    answerer.setInterval(20);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            for (QLabel* label : modal->findChildren<QLabel*>())
                if (!label->text().isEmpty()) shown.push_back(label->text().toStdString());
            modal->close();
        }
    });
    answerer.start();

    window.ToolClick("Start Sim");
    // The first step's window closes itself and the set-up window, told so,
    // starts the second step: nobody activates it or closes a window by hand.
    const bool bothRan = waitFor(
        [&] {
            return ctx.settings.Settings.LastArchiveNumber == before + 2 &&
                   !ctx.jobs().running(zb::run::JobKind::Simulation);
        },
        240);
    ASSERT_TRUE(bothRan) << "archives " << ctx.settings.Settings.LastArchiveNumber - before
                         << ", last message " << (shown.empty() ? std::string() : shown.back());
    // The results window shows the end's box once the tick that ended the
    // run has returned.
    waitFor([&] { return std::find(shown.begin(), shown.end(), "Simulation Complete.") != shown.end(); }, 10);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Simulation Complete."), shown.end());

    // Two archived steps of a multi-sim, titled by their values.
    const std::vector<std::string> titles = {"", "LS"};
    std::vector<std::string> keys;
    std::vector<zb::ResultsBlock> steps;
    for (int i = 0; i < 2; ++i) {
        const std::int32_t number = before + 1 + i;
        const auto record = zb::readArchiveLog(ctx.folders.data, number);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->ArchiveKind, "M");
        EXPECT_EQ(zb::trimRight(record->ArchiveName2), titles[static_cast<std::size_t>(i)]);
        keys.push_back(zb::archiveFileName(number));
        steps.push_back(archivedResults(ctx.folders.data, number));
        EXPECT_EQ(steps.back().single(zb::step::RoundsPlayed), 8e6f);
    }

    // SumIt over both steps.
    zb::run::SumItRequest request;
    request.dataFolder = ctx.folders.data;
    request.selectedKeys = keys;
    request.settings = &ctx.settings.Settings;
    request.keepArchiveNumber = [&](std::int32_t n) {
        ctx.settings.update([n](zb::SettingsRecord& s) { s.LastArchiveNumber = n; });
    };
    std::vector<std::string> messages;
    request.showMessage = [&](const std::string& text) { messages.push_back(text); };
    const zb::run::SumItOutcome sum = zb::run::SumIt(request);
    ASSERT_TRUE(sum.archived) << (messages.empty() ? "" : messages.back());
    zb::ResultsBlock expected = steps[0];
    expected.add(steps[1]);
    const zb::ResultsBlock summed = archivedResults(ctx.folders.data, sum.number);
    EXPECT_EQ(summed.single(zb::step::RoundsPlayed), 16e6f);
    EXPECT_TRUE(summed == expected);
    EXPECT_EQ(zb::trimRight(zb::readArchiveLog(ctx.folders.data, sum.number)->ArchiveName), "SumIt");

    answerer.stop();
}

// A batch of two set-ups started from the set-up window's Batch tool: each
// entry is run and archived as a batch run, and the batch ends with
// "Batch Complete.".
TEST(BatchRun, EachEntryRunsInTurnAndTheBatchCompletes) {
    zb::test::testApplication();
    zb::test::FreshProgram fresh("zb_batch_run_");
    ASSERT_TRUE(fresh.start());
    zb::Program& program = fresh.program();
    zb::AppContext& ctx = program.context();
    const std::vector<std::string> entries = {"Batch Entry One", "Batch Entry Two"};
    for (const std::string& name : entries) {
        zb::SetupPair pair = zb::loadSetupPair(ctx.folders.data, zb::kSampleSetupName);
        pair.sim.SimulatorType = 1;
        pair.seat.SeatSuitsAndFaces[0] = -1;
        pair.seat.SeatBetCardValues[0][11] = 10;
        pair.seat.BetCountsConverted = -1;
        zb::setTotalRoundsCount(pair.sim, 8'000'000);
        pair.seat.SetupName = name;
        ASSERT_EQ(zb::prepareSetupForSave(pair), "");
        zb::saveSetupPair(ctx.folders.data, name, pair);
    }
    ctx.settings.update([&](auto& s) { s.ThreadsSetting = 1; });
    const std::int32_t before = ctx.settings.Settings.LastArchiveNumber;
    // What "Run Batch" of the batch dialog leaves, in front of the real
    // program's run commands.
    auto* launcher = dynamic_cast<zb::run::RunLauncher*>(&ctx.windows.run());
    ASSERT_TRUE(launcher);
    zb::test::FakeRunPort runs;
    runs.behind = launcher;
    auto registered = ctx.windows.add(runs);
    runs.batchDialog = [&](QWidget* owner) {
        launcher->startBatchList(owner, {entries[0], entries[1], ""}, (ctx.folders.data / "two.btc").string(), 0);
    };
    std::vector<std::string> shown;
    QTimer answerer;
    answerer.setInterval(20);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            for (QLabel* label : modal->findChildren<QLabel*>())
                if (!label->text().isEmpty()) shown.push_back(label->text().toStdString());
            modal->close();
        }
    });
    answerer.start();

    zb::frmsim& window = *program.mainWindow();
    window.ToolClick("Batch");
    const bool bothRan = waitFor(
        [&] {
            return ctx.settings.Settings.LastArchiveNumber == before + 2 &&
                   !ctx.jobs().running(zb::run::JobKind::Simulation);
        },
        240);
    ASSERT_TRUE(bothRan) << "archives " << ctx.settings.Settings.LastArchiveNumber - before
                         << ", last message " << (shown.empty() ? std::string() : shown.back());
    // The last entry's message is shown once the tick that ended it has returned.
    waitFor([&] { return std::find(shown.begin(), shown.end(), "Batch Complete.") != shown.end(); }, 10);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Batch Complete."), shown.end());
    for (int i = 0; i < 2; ++i) {
        const auto record = zb::readArchiveLog(ctx.folders.data, before + 1 + i);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->ArchiveKind, "B");
        EXPECT_EQ(zb::trimRight(record->ArchiveName2), entries[static_cast<std::size_t>(i)]);
        EXPECT_EQ(record->ArchiveRounds, 8e6f);
    }
    answerer.stop();
}

}  // namespace
