// The in-process index window offscreen without an index engine, on the
// index step it listens to: the list as the set-up holds it, the buttons
// after a run that could not start, the chart and report buttons, and the
// archive the step writes at its end (once, not again at the close). With
// ZB_SCREENSHOT_DIR set it saves a picture of the window.
#include "app/index/widgets/frm_ind.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <cstdlib>

#include "app/context/app_context.h"
#include "app/context/tests/fake_ports.h"
#include "app/index/logic/index_archive.h"
#include "app/index/widgets/index_windows.h"
#include "app/run/qt/index_step_launch.h"
#include "common/archive/archive_log_record.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/file_io.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb;
using namespace zb::index;

class IndexWindow : public ::testing::Test {
protected:
    IndexWindow() {
        test::testApplication();
        ctx = std::make_unique<AppContext>(platform, desktop);
        ctx->folders.data = dir.path();
        ctx->folders.work = dir.path();
        ctx->setAsk(&ask);
        ctx->setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) {
            sim.CdCount = 3;
            sim.CdDealerCard[0] = 10;
            sim.CdPlayerCards[0] = {10, 6};
            sim.CdValue[0] = 6;
            sim.CdDealerCard[1] = 1;
            sim.CdPlayerCards[1] = {7, 1};
            sim.CdValue[1] = 4;
            sim.CdDealerCard[2] = 1;
            sim.CdPlayerCards[2] = {10, 6};
            sim.CdValue[2] = 7;
        });
        ctx->setup.edit([&](auto&, auto& seats) { seats.SetupName = "Six Deck Hi-Lo"; });
        registered.push_back(ctx->windows.add(charts));
        registered.push_back(ctx->windows.add(index));
    }
    ~IndexWindow() override { ctx->setAsk(nullptr); }

    // The index step of the set-up in place, handed to the owner; the test
    // makes its window, then starts it.
    struct Step {
        std::shared_ptr<IndexStepJob> job;
        run::JobId id = 0;
    };
    Step makeStep() {
        auto job = run::makeIndexStep(*ctx, /*inProcess=*/true, {});
        return {job, run::adoptIndexStep(*ctx, job, 0)};
    }
    void start(const Step& step) { run::startIndexStep(*ctx, step.job, step.id); }

    test::FakePlatform platform;
    test::FakeDesktop desktop;
    zb::testing::TempFolder dir;
    test::RecordingAskUser ask;
    test::FakeChartsPort charts;
    test::FakeIndexPort index;
    std::unique_ptr<AppContext> ctx;
    std::vector<WindowPorts::Registration> registered;  // released before the context goes
};

TEST_F(IndexWindow, ListsTheRowsAndEndsAtOnceWithoutAnEngine) {
    writeFileAtomic(dir / "temp.rep", Bytes(404, ' '));  // an old report goes at the start
    const Step step = makeStep();
    frmInd window(*ctx, step.job, step.id);
    ASSERT_EQ(window.GCD->model()->rowCount(), 3);
    EXPECT_EQ(window.GCD->text(0, 0), "10");
    EXPECT_EQ(window.GCD->text(1, 1), "7,A");
    EXPECT_EQ(window.GCD->text(1, 2), "Soft H/S");
    EXPECT_EQ(window.GCD->text(2, 2), "Insurance");
    EXPECT_FALSE(window.cmdExit->isVisibleTo(&window));
    EXPECT_TRUE(window.running());
    start(step);
    EXPECT_FALSE(ctx->jobs().running(step.id));
    EXPECT_NE(readWholeFile(dir / "sl1.REP").size(), 404u) << "the old report was archived";
    EXPECT_FALSE(window.running());
    EXPECT_FALSE(window.cmdAbort->isVisibleTo(&window));
    EXPECT_TRUE(window.cmdExit->isVisibleTo(&window));
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_NE(platform.shown.back().find("zbgo4a"), std::string::npos);

    if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR")) {
        window.show();
        QApplication::processEvents();
        window.grab().save(QString::fromUtf8(folder) + "/frmInd.png");
    }
}

// After the end the Report button shows the report where the step's archive
// put it.
TEST_F(IndexWindow, ChartsNeedTheFullReportAndReportShowsTheRunsFile) {
    const Step step = makeStep();
    frmInd window(*ctx, step.job, step.id);
    start(step);
    window.cmdChart_Click();
    ASSERT_EQ(ask.informs.size(), 1u);
    EXPECT_EQ(ask.informs[0], "Full Report must be set for charts to be created.");
    EXPECT_TRUE(charts.charts.empty());
    ctx->setup.edit([&](auto& sim, auto&) { sim.IndexFullReport = -1; });
    window.cmdChart_Click();
    ASSERT_EQ(charts.charts.size(), 1u);
    EXPECT_TRUE(charts.charts[0].indexChart);
    EXPECT_TRUE(charts.modal[0]);
    EXPECT_EQ(charts.charts[0].source, "ZQQ");
    EXPECT_EQ(charts.charts[0].indexPointCount, 0);

    std::filesystem::path shown;
    index.showReport = [&](QWidget*, const std::filesystem::path& file) { shown = file; };
    window.cmdPrint_Click();
    EXPECT_EQ(shown, dir / "sl1.REP");
    EXPECT_TRUE(std::filesystem::exists(shown));
}

TEST_F(IndexWindow, TheEndArchivesTheReportUnderTheNextNumberOnce) {
    ctx->settings.update([&](auto& s) { s.LastArchiveNumber = 6; });
    writeFileAtomic(dir / "sl7.SZP", {});
    // The run's own set-up pair, as the engine's run leaves it.
    writeFileAtomic(dir / "zzzztempIx.zba", {});
    writeFileAtomic(dir / "zzzztempIx.cfa", {});
    {
        const Step step = makeStep();
        frmInd window(*ctx, step.job, step.id);
        start(step);
        EXPECT_FALSE(std::filesystem::exists(dir / "zzzztempIx.zba")) << "removed as the run ends";
        EXPECT_FALSE(std::filesystem::exists(dir / "zzzztempIx.cfa"));
        EXPECT_EQ(window.archivedAs(), 8) << "archived at the step's end";
        window.show();
        window.close();
        EXPECT_EQ(window.archivedAs(), 8);
    }
    EXPECT_EQ(ctx->settings.Settings.LastArchiveNumber, 8);
    EXPECT_FALSE(std::filesystem::exists(dir / "sl9.REP")) << "the close archives nothing more";
    EXPECT_TRUE(std::filesystem::exists(dir / "sl8.REP"));
    const auto log = readArchiveLog(dir.path(), 8);
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(log->ArchiveKind, "X");
    EXPECT_EQ(log->ArchiveName.substr(0, 14), "Six Deck Hi-Lo");
    // Without an engine the run ended before its rows: the entry says so.
    EXPECT_EQ(log->ArchiveNotes.substr(0, std::string(kStoppedNote).size()), kStoppedNote);
}

}  // namespace
