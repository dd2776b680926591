// The in-process index window end to end with the index engine library: a
// six-deck Hi-Lo set-up with three composition-dependent rows (10,6 against
// 10 hit/stand, 6,5 against 10 doubling, insurance) launched through the
// launch check, run on the window's thread, closed and archived; then the
// same run aborted after its first row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <chrono>

#include "app/context/app_context.h"
#include "app/context/tests/fake_ports.h"
#include "app/index/widgets/frm_ind.h"
#include "app/index/widgets/index_windows.h"
#include "app/run/logic/index_launch.h"
#include "app/run/qt/index_step_launch.h"
#include "common/archive/archive_log_record.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/file_io.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "engine/index/tests/index_test_support.h"
#include "platform/engine_loader.h"

namespace {

using namespace zb;
using namespace zb::index;

constexpr const char* kSetupName = "Index Game";

class IndexWindowRun : public ::testing::Test {
protected:
    IndexWindowRun() : folder("cdwindow") {
        test::testApplication();
        ctx = std::make_unique<AppContext>(platform, desktop, [](const std::string& name) -> EngineObject& {
            return platform::engineByName(name);
        });
        ctx->folders.data = folder.path();
        ctx->folders.work = folder.path();
        ctx->setAsk(&ask);
        SetupPair pair = ixtest::indexGame(6, false, 3, zbfix::kHiLoStrategy);
        pair.sim.IndexCompDependent = -1;
        pair.sim.CdCount = 3;
        const std::array<std::array<std::int16_t, 6>, 3> cards = {{{10, 6}, {6, 5}, {10, 6}}};
        const std::array<std::int16_t, 3> dealers = {10, 10, 1};
        const std::array<std::int16_t, 3> kinds = {6, 1, 7};
        for (std::size_t r = 0; r < 3; ++r) {
            pair.sim.CdPlayerCards[r] = cards[r];
            pair.sim.CdDealerCard[r] = dealers[r];
            pair.sim.CdValue[r] = kinds[r];
        }
        pair.seat.SetupName = kSetupName;
        folder.writeSetup(kSetupName, pair);
        ctx->setup.edit([&](auto& sim, auto& seats) {
            sim = pair.sim;
            seats = pair.seat;
        });
        ctx->settings.update([&](auto& s) { s.CurrentSetupName = kSetupName; });
        registered.push_back(ctx->windows.add(charts));
        registered.push_back(ctx->windows.add(index));
    }
    ~IndexWindowRun() override { ctx->setAsk(nullptr); }

    // Waits, handling events, until the window's run has ended.
    static void waitForEnd(frmInd& window, const std::function<void()>& eachTurn = {}) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(20);
        while (window.running() && std::chrono::steady_clock::now() < give_up) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
            if (eachTurn) eachTurn();
        }
        ASSERT_FALSE(window.running()) << "the run did not end";
    }

    test::FakePlatform platform;
    test::FakeDesktop desktop;
    zbfix::FixtureFolder folder;
    test::RecordingAskUser ask;
    test::FakeChartsPort charts;
    test::FakeIndexPort index;
    std::unique_ptr<AppContext> ctx;
    std::vector<WindowPorts::Registration> registered;  // released before the context goes
};

TEST_F(IndexWindowRun, ThreeRowsReportAndArchive) {
    const Bytes setupBefore = ctx->CurSimSetup.toBytes();
    run::IndexLaunchStrategy strategy;
    readPlayStrategy(folder.path(), playerFileNumberOf(zbfix::kHiLoStrategy), strategy.record, strategy.extension);
    const Bytes strategyBefore = strategy.record.toBytes();
    run::IndexLaunchServices s;
    s.dataFolder = folder.path();
    s.showMessage = [this](const std::string& t) { ctx->ShowMessage(t); };
    s.showMessage2 = s.showMessage;
    std::vector<std::string> listTexts;
    int archived = 0;
    s.openWindow = [&](run::IndexWindow w) {
        ASSERT_EQ(w, run::IndexWindow::InProcess);
        auto step = run::makeIndexStep(*ctx, /*inProcess=*/true, {});
        const run::JobId id = run::adoptIndexStep(*ctx, step, 0);
        frmInd window(*ctx, step, id);
        run::startIndexStep(*ctx, step, id);
        window.show();
        waitForEnd(window);
        QApplication::processEvents();
        // The line below the list: all three rows, their rate and none left
        // (the time taken shows once a second has passed).
        const std::string progress = window.lblProgress->text().toStdString();
        EXPECT_EQ(progress.rfind("100% done, 3 of 3 rows, ", 0), 0u) << progress;
        EXPECT_NE(progress.find(" cells/s, "), std::string::npos) << progress;
        const std::string none = ", 0:00:00 left";
        ASSERT_GE(progress.size(), none.size()) << progress;
        EXPECT_EQ(progress.substr(progress.size() - none.size()), none) << progress;
        for (int r = 0; r < 3; ++r)
            listTexts.push_back(window.GCD->text(r, 3));
        if (const char* dir = std::getenv("ZB_SCREENSHOT_DIR")) window.grab().save(QString(dir) + "/frmInd_run.png");
        window.close();
        archived = window.archivedAs();
        strategy.record.StrategyName = "changed by the window";
    };
    const run::IndexLaunchStrategy kept = strategy;
    ASSERT_TRUE(run::openIndexSetup(ctx->CurSimSetup, 6, 78, strategy, s));
    run::indexSetupClosed(strategy, kept, s);
    EXPECT_EQ(strategy.record.toBytes(), strategyBefore);
    EXPECT_EQ(ctx->CurSimSetup.toBytes(), setupBefore);
    ASSERT_EQ(archived, 1);
    for (const std::string& m : platform.shown) ADD_FAILURE() << "message: " << m;

    const auto records = readIndexReportFile(folder.path() / "sl1.REP");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Title.substr(0, 38), "Hard Hit/Stand Table - 10,6 vs. 10: Hi");
    EXPECT_EQ(records[1].Title.substr(0, 33), "Hard Double Down - 6,5 vs. 10: DD");
    EXPECT_EQ(records[2].Title.substr(0, 29), "Insurance - 10,6 vs. A: Insur");
    ASSERT_EQ(listTexts.size(), 3u);
    for (std::size_t r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_NE(records[r].Title.find(listTexts[r]), std::string::npos);  // the list shows the legend line
        EXPECT_NE(records[r].CountValues[0], IndexReportRecord::kEmptySlot);  // the index's counts were played
    }
    // The last row's record holds the engine's sums at its counts: insurance,
    // scale 1, difference R1/R3 - 2 R2/R3.
    EngineObject& engine = platform::engineByName("zbgo4a");
    const IndexReportRecord& ins = records[2];
    for (int k = 0; k < IndexReportRecord::kSlots && ins.CountValues[k] != IndexReportRecord::kEmptySlot; ++k) {
        const int bucket = ins.CountValues[k] + 40;
        const double r1 = engine.engine->GetReport1(bucket);
        const double r2 = engine.engine->GetReport2(bucket);
        const double r3 = engine.engine->GetReport3(bucket);
        EXPECT_GT(r3, 30000);
        EXPECT_FLOAT_EQ(ins.FirstResults[k], static_cast<float>(r1 / r3));
        EXPECT_FLOAT_EQ(ins.SecondResults[k], static_cast<float>(r2 / r3));
        EXPECT_FLOAT_EQ(ins.Differences[k], static_cast<float>(r1 / r3 - 2 * r2 / r3));
    }
    const auto log = readArchiveLog(folder.path(), 1);
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(log->ArchiveKind, "X");
}

TEST_F(IndexWindowRun, AnAbortAfterTheFirstRowArchivesOneRecord) {
    ask.whenNoneLeft = Answer::Yes;
    {
        auto step = run::makeIndexStep(*ctx, /*inProcess=*/true, {});
        const run::JobId id = run::adoptIndexStep(*ctx, step, 0);
        frmInd window(*ctx, step, id);
        run::startIndexStep(*ctx, step, id);
        window.show();
        bool asked = false;
        waitForEnd(window, [&] {
            if (!asked && !window.GCD->text(0, 3).empty()) {
                asked = true;
                window.close();  // asks once; the yes stops the run
            }
        });
        EXPECT_EQ(ask.questions.size(), 1u);
        ASSERT_FALSE(platform.shown.empty());
        EXPECT_EQ(platform.shown.back(), "Aborted.");
        EXPECT_TRUE(window.GCD->text(2, 3).empty());
        window.close();
        EXPECT_EQ(window.archivedAs(), 1);
    }
    EXPECT_EQ(readIndexReportFile(folder.path() / "sl1.REP").size(), 1u);
}

// A step of Start Gen plays the sequence's own copy of the set-up, handed
// over in its request: it reads no configuration's files, so it runs all
// three rows though the open configuration has gone from the data folder and
// the set-up in memory is another meanwhile, and leaves no pair of its own.
TEST_F(IndexWindowRun, AStepOfTheSequencesOwnCopyReadsNoConfigurationsFiles) {
    IndexGenerationRequest request;
    request.setup = SetupPair{ctx->CurSimSetup, ctx->CurSeatSetup};
    request.configuration = kSetupName;
    for (const char* extension : {".zba", ".cfa"})
        std::filesystem::remove(folder.path() / (std::string(kSetupName) + extension));
    ctx->setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) { sim.CdCount = 0; });  // the user's own change
    ctx->settings.update([](auto& s) { s.CurrentSetupName = ""; });
    {
        auto step = run::makeIndexStep(*ctx, /*inProcess=*/true, request);
        const run::JobId id = run::adoptIndexStep(*ctx, step, 0);
        frmInd window(*ctx, step, id);
        run::startIndexStep(*ctx, step, id);
        window.show();
        waitForEnd(window);
        QApplication::processEvents();
        window.close();
        EXPECT_EQ(window.archivedAs(), 1);
    }
    for (const std::string& m : platform.shown)
        ADD_FAILURE() << "message: " << m;
    EXPECT_EQ(readIndexReportFile(folder.path() / "sl1.REP").size(), 3u);
    for (const char* left : {"zzzztempIx.zba", "zzzztempIx.cfa", "Index Game.zba", "Index Game.cfa"})
        EXPECT_FALSE(std::filesystem::exists(folder.path() / left)) << left;
}

}  // namespace
