// The real program plays a short run of the open configuration, in this
// process and on two workers: Start Sim, greyed while it plays, is free
// again as soon as the run has ended, already while the box its end opens
// ("Simulation Complete.") is up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <filesystem>
#include <string>

#include "app/context/app_context.h"
#include "app/main/program.h"
#include "app/main/tests/real_program_support.h"
#include "app/results/widgets/frmsimout.h"
#include "app/setup/widgets/frmsim.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/services/data_folder.h"

namespace fs = std::filesystem;

namespace {

using zb::test::runningWindow;
using zb::test::waitFor;

constexpr const char* kShortRun = "Sample Short Run";

TEST(StartSimAfterARun, IsFreeAgainAsSoonAsTheRunHasEnded) {
    zb::test::testApplication();
    const fs::path root = fs::temp_directory_path() / ("zb_start_sim_after_run_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    {
        zb::ProgramOptions options;
        options.programFolder = zb::runningProgramFolder();
        options.dataFolder = root / "data";
        zb::Program program(options);
        std::string problem;
        ASSERT_EQ(program.takeInstanceLock(problem), zb::Program::Instance::First);
        ASSERT_EQ(program.start(), zb::Program::Start::Shown);
        zb::AppContext& ctx = program.context();
        zb::SetupPair pair = zb::loadSetupPair(ctx.folders.data, zb::kSampleSetupName);
        zb::setTotalRoundsCount(pair.sim, 200'000);
        pair.seat.SetupName = kShortRun;
        pair.seat.SetupTitle = kShortRun;
        ASSERT_EQ(zb::prepareSetupForSave(pair), "");
        zb::saveSetupPair(ctx.folders.data, kShortRun, pair);
        ctx.settings.update([&](auto& s) { s.CurrentSetupName = kShortRun; });
        program.mainWindow()->OpenSetupFiles();
        QAction* start = program.mainWindow()->toolAction("SBar", "Start Sim");
        ASSERT_TRUE(start);

        for (std::int16_t threads : {1, 3}) {  // this process; two workers
            SCOPED_TRACE(threads == 1 ? "in this process" : "on two workers");
            ctx.settings.update([&](auto& s) { s.ThreadsSetting = threads; });
            // Start Sim as each box is up, looked at and then the box
            // answered by one timer, so that no box goes unseen.
            std::string greyedAt, boxes;
            bool completionSeen = false;
            QTimer look;
            look.setInterval(5);
            QObject::connect(&look, &QTimer::timeout, [&] {
                QWidget* box = QApplication::activeModalWidget();
                if (!box) return;
                for (QLabel* label : box->findChildren<QLabel*>()) {
                    if (!label->text().isEmpty()) boxes += label->text().toStdString() + " | ";
                    if (label->text() == "Simulation Complete.") {
                        completionSeen = true;
                        if (!start->isEnabled()) greyedAt = "greyed while \"Simulation Complete.\" is up";
                    }
                }
                box->close();
            });
            look.start();
            ASSERT_TRUE(ctx.windows.run().launchRun(program.mainWindow()));
            zb::results::frmsimout* window = runningWindow();
            ASSERT_NE(window, nullptr);
            EXPECT_FALSE(start->isEnabled()) << "greyed while the run plays";
            ASSERT_TRUE(waitFor([&] { return window->runEnded(); }, 300)) << "the run did not end in time";
            EXPECT_TRUE(completionSeen) << boxes;
            EXPECT_EQ(greyedAt, "");
            EXPECT_TRUE(start->isEnabled()) << "greyed after the run's end";
            window->close();
            QApplication::processEvents();
        }
    }
    fs::remove_all(root);
}

}  // namespace
