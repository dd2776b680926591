// A user's path from the batch window to the viewer: a real batch played on
// the one-player batch engine through the batch window's Go, archived, then
// "View Results" opens the viewer on the archive through the program's own
// port. The viewer shows the figures of the batch just played (the analysis
// library's on a copy of the archive's table file unpacked apart), and each
// of its commands that works on an archived batch is taken once: the widgets
// and their penetration chart, Chart IT!, Compare, Sim Parms, the summary,
// the bet report and the casino-conditions lookup.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "app/context/app_context.h"
#include "app/context/tests/fake_ports.h"
#include "app/context/tests/fake_reports.h"
#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "app/quillam/viewer/penetration_charting.h"
#include "app/quillam/widgets/frm_comp_sims.h"
#include "app/quillam/widgets/frm_quillam.h"
#include "app/quillam/widgets/frm_quillamb.h"
#include "app/quillam/widgets/frm_yelto.h"
#include "app/quillam/widgets/pnl_bets.h"
#include "app/quillam/widgets/pnl_summ.h"
#include "app/quillam/widgets/quillam_windows.h"
#include "app/quillam/widgets/viewer_chart_it.h"
#include "app/quillam/widgets/viewer_toolbar_host.h"
#include "app/quillam/widgets/viewer_widget_area.h"
#include "app/run/logic/run_controller.h"
#include "app/tools/logic/parameters_view.h"
#include "common/archive/archive_zip.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/quillam_table_record.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/services/tests/fake_secret_store.h"
#include "engine/tests/fixtures/fixtures.h"
#include "platform/engine_loader.h"

namespace zb::quillam {
namespace {

namespace fs = std::filesystem;

using zb::test::keepPicture;

// Lets events through until `done` holds; a generous limit, never a sleep
// standing in for the event.
bool waitFor(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// The batch engine with each of its calls cut short: the engine is told to
// stop at its first yield, after one block of rounds. The smallest batch the
// window allows (50 million rounds an item) then plays in moments, through
// every step of a real batch: the set-up, the engine's tables, the sums of
// the chunks, the table file and the archive.
class FirstBlockOnly : public IZbGHost {
public:
    explicit FirstBlockOnly(EngineObject& real) : real_(real), object_(real) { object_.host = this; }
    EngineObject& object() { return object_; }
    int yields = 0;

    void setYieldFunction(YieldFunction fn, void* context) override {
        yield_ = fn;
        context_ = context;
        real_.host->setYieldFunction(fn ? &FirstBlockOnly::yielded : nullptr, fn ? this : nullptr);
    }
    void setMessageFunction(MessageFunction fn, void* context) override {
        real_.host->setMessageFunction(fn, context);
    }
    std::string lastMessage() const override { return real_.host->lastMessage(); }

private:
    static void yielded(void* self) {
        auto* me = static_cast<FirstBlockOnly*>(self);
        ++me->yields;
        me->real_.engine->put_Abort(-1);
        me->yield_(me->context_);
    }
    EngineObject& real_;
    EngineObject object_;
    YieldFunction yield_ = nullptr;
    void* context_ = nullptr;
};

constexpr std::size_t kSixDeckBox = 3;  // "Six Deck" on the Sim page
constexpr int kSixDeckPlace = 1;        // "Six" in the viewer's deck list
const std::string kNotInBatch = "This batch holds no game with the rules H17 DAS Sr; the game shown is kept.";

struct BatchViewFlow : ::testing::Test {
    // The viewer takes its larger layout, with the penetration chart among
    // its widgets, on a screen of 1024 x 768 or more: the offscreen screen
    // is made 1280 x 1024 before the application starts.
    static void SetUpTestSuite() {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (!platform.isEmpty() && platform != "offscreen") return;
        static const fs::path config =
            fs::temp_directory_path() / ("zb_flow_screen_" + std::to_string(::getpid()) + ".json");
        std::ofstream(config)
            << R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 1280, "height": 1024,
                                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        qputenv("QT_QPA_PLATFORM",
                QByteArray("offscreen:configfile=") + QByteArray::fromStdString(config.string()));
    }

    QApplication& app = zb::test::testApplication();
    zbfix::FixtureFolder folder{"batch_view_flow"};
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
    zb::test::FakeSecretStore secrets;
    AppContext ctx{platform, desktop};
    zb::test::RecordingAskUser ask{&ctx.messages};
    zb::test::RecordingReports reports;
    zb::test::FakeChartsPort charts;
    WindowPorts::Registration chartsRegistration = ctx.windows.add(charts);
    QuillamWindows quillamWindows{ctx};
    WindowPorts::Registration quillamRegistration = ctx.windows.add(quillamWindows);
    std::unique_ptr<FirstBlockOnly> engine;
    std::unique_ptr<RunController> controller;
    QProcess service;

    BatchViewFlow() {
        ctx.setAsk(&ask);
        ctx.setReports(&reports);
        ctx.folders.data = ctx.folders.work = ctx.folders.program = folder.path();
        ctx.settings.useSecretStore(secrets);
        ctx.settings.OpenSettingsRecord(folder.path(), false);
        // The viewer's first opening: "Six", "S17", minimum bet 10 set by hand.
        ctx.settings.update([](SettingsRecord& s) {
            ViewerSettings cells(s);
            applyFirstOpeningDefaults(cells);
            cells.ViewerCells(6) = 10;
            cells.ViewerOptionCells(6) = -1;
            WidgetSlotCells chosen{};
            setDefaultWidgets(chosen, true);
            for (int i = 0; i < kWidgetSlots; ++i)
                cells.WidgetSlots(i) = chosen[static_cast<std::size_t>(i)];
            cells.ViewerWindowSize() = 1;
        });
        // The main window's set-up: game R1, the seat playing the Hi-Lo
        // chart; the batch plays in this process.
        const SetupPair game = zbfix::gameR1();
        ctx.setup.replace(game.sim, game.seat);
        ctx.setup.edit(
            [](SimSetupRecord&, SeatSetupRecord& seat) { seat.SeatPlayNumber[0] = zbfix::kHiLoStrategy; });
        ctx.settings.update([](SettingsRecord& s) {
            s.CurrentSetupName = "Flow";
            s.ThreadsSetting = 1;
        });
        controller = std::make_unique<RunController>(
            RunController::Folders{folder.path(), folder.path()},
            [this](const std::string& build) -> EngineObject& {
                if (!engine) engine = std::make_unique<FirstBlockOnly>(platform::engineByName(build));
                return engine->object();
            });
        ctx.runController = controller.get();
    }
    ~BatchViewFlow() override {
        if (service.state() != QProcess::NotRunning) {
            service.kill();
            service.waitForFinished(30000);
        }
        ctx.runController = nullptr;
        ctx.setReports(nullptr);
        ctx.setAsk(nullptr);
        ::unsetenv("ZB_CONDITIONS_SERVICE");
    }

    // The stand-in conditions service, named to the program as its
    // environment names it.
    void startConditionsService() {
        ctx.settings.update([](SettingsRecord& s) {
            s.ServiceUserName = "alice";
            s.ServicePassword = "s3cret";
        });
        service.start(ZB_CONDITIONS_STANDIN, {"--user", "alice", "--password", "s3cret"});
        ASSERT_TRUE(service.waitForStarted(30000));
        ASSERT_TRUE(waitFor([&] { return service.canReadLine(); }));
        const QString first = QString::fromUtf8(service.readLine()).trimmed();
        ASSERT_TRUE(first.startsWith("PORT ")) << first.toStdString();
        ::setenv("ZB_CONDITIONS_SERVICE", ("http://127.0.0.1:" + first.mid(5).toStdString()).c_str(), 1);
    }

    // Plays a batch of one item (six decks, "S17") through the batch window.
    void playBatch(frmQuillam& window) {
        ASSERT_TRUE(window.Load());
        window.Text3->setText("Flow batch");
        window.Text2->setText("50");
        for (std::size_t b = 0; b < window.OptDecks.size(); ++b)
            window.OptDecks[b]->setChecked(b == kSixDeckBox);
        for (std::size_t r = 0; r < window.OptRules.size(); ++r)
            window.OptRules[r]->setChecked(r == 0);
    }

    // The figures the analysis library gives for the viewer's first choices
    // on the archive's table file, unpacked into a folder of its own.
    void expectTheBatchsFigures(frmQuillamb& viewer) {
        testing::Viewer direct;
        ASSERT_TRUE(unzipExpected(folder.path() / "sl1.SZP", direct.folder.path(),
                                  {{quillam_file::kFileName, quillam_file::kLongestFile}})
                        .ok());
        direct.controls.XP[kCutOff].value = 78;
        direct.controls.XP[kSpread].value = 12;
        direct.controls.txtBankroll = "$10000";
        direct.controls.OptSimp = {true, false, false, false};
        direct.analysis.DoSpread(direct.controls, direct.flags);
        direct.read();
        direct.calculate();
        ASSERT_FALSE(direct.gb(kGbOptimalRow, 9).empty());
        for (int row : {kGbOptimalRow, kGbCustomRow})
            for (int col = 1; col < kGbColumns; ++col)
                EXPECT_EQ(viewer.GB->text(row, col), direct.gb(row, col)) << row << "," << col;
        for (int row = 2; row <= 14; ++row)
            for (int col = 1; col < kGaColumns; ++col)
                EXPECT_EQ(viewer.GA->text(row, col), direct.ga(row, col)) << row << "," << col;
    }

    // Runs `work` on the viewer once it is open (modally), then closes it.
    std::unique_ptr<QTimer> whenTheViewerOpens(std::function<void(frmQuillamb&)> work) {
        auto watch = std::make_unique<QTimer>();
        watch->setInterval(5);
        QTimer* timer = watch.get();
        QObject::connect(timer, &QTimer::timeout, [timer, work = std::move(work)] {
            auto* viewer = qobject_cast<frmQuillamb*>(QApplication::activeModalWidget());
            if (viewer == nullptr) return;
            timer->stop();
            work(*viewer);
            viewer->accept();
        });
        watch->start();
        return watch;
    }

    // Each command of the viewer once, on the batch it shows.
    void workTheViewer(frmQuillamb& viewer) {
        viewer.resize(1600, 1000);
        viewer.controller().Timer2_Timer();
        viewer.refresh();
        EXPECT_EQ(viewer.windowTitle().toStdString().rfind("Quillam It! - Flow batch", 0), 0u);
        EXPECT_EQ(viewer.state().lib.optDecks.index, kSixDeckPlace);
        expectTheBatchsFigures(viewer);
        keepPicture(viewer, "batch_view_flow_viewer.png");
        ViewerToolbarHost& bar = viewer.toolbar();

        // 1. The widgets of the larger layout: the Custom row's win over the
        //    50 hours, within the rounding of the win per hour the grid
        //    shows, and the penetration chart over the six decks' shuffle
        //    points 26..130, the window's 78 marked.
        std::vector<int> shown;
        for (int n = 1; n <= kWidgetPanels; ++n)
            if (!viewer.widgetArea()->panel(n)->isHidden()) shown.push_back(n);
        EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 7, 8}));
        const double win = testing::numberIn(viewer.GB->text(kGbCustomRow, 4));
        const auto* winWidget = viewer.findChild<QLabel*>("WidR5");
        ASSERT_NE(winWidget, nullptr);
        EXPECT_NEAR(testing::numberIn(winWidget->text().toStdString()), 50 * win, 50 * 0.005 + 0.5);
        const PenetrationChart& penetration = viewer.widgets().contents().chart;
        ASSERT_EQ(penetration.labels.size(), 105u);
        EXPECT_EQ(penetration.labels.front(), "26");
        EXPECT_EQ(penetration.markedBar, 130 + 1 - 78);
        EXPECT_FLOAT_EQ(static_cast<float>(penetration.optimal[78 - 26]),
                        static_cast<float>(testing::numberIn(viewer.GB->text(kGbOptimalRow, 9))));

        // 2. Chart IT!: the score by shuffle point (six decks: 26..130 cards
        //    behind the cut), the window's own point among them, then the
        //    dialog cancelled.
        int asked = 0;
        viewer.chartIt().dialog = [&asked](int) {
            ChartChoice c;
            if (asked++ == 0) {
                c.ChartMode = 9;
                c.ChartSource = kChartButtonCaptions[9];
            }
            return c;
        };
        const std::string score = viewer.GB->text(kGbOptimalRow, 9);
        viewer.ChartIt();
        ASSERT_EQ(charts.charts.size(), 1u);
        const ChartRequest& chart = charts.charts[0];
        EXPECT_EQ(chart.style, "Six Deck S17 Spread 1-12 SCORE");
        EXPECT_EQ(chart.xTitle, kShufflePointTitle);
        EXPECT_EQ(chart.xValues[0], 26);
        EXPECT_EQ(chart.xValues[104], 130);
        EXPECT_FLOAT_EQ(chart.value(78 - 26, 0), static_cast<float>(testing::numberIn(score)));
        EXPECT_EQ(viewer.GB->text(kGbOptimalRow, 9), score);

        // 3. Compare: the batch itself in the list, chosen, shown again.
        std::vector<std::string> listed;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<frmCompSims*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            for (int i = 0; i < dialog->CmbFiles->count(); ++i)
                listed.push_back(dialog->CmbFiles->itemText(i).toStdString());
            emit dialog->CmbFiles->activated(0);
        });
        bar.toolClick("Compare");
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].rfind("Flow batch - ", 0), 0u) << listed[0];
        EXPECT_EQ(viewer.state().lib.caption, "Quillam It! - Flow batch");
        EXPECT_EQ(viewer.GB->text(kGbOptimalRow, 9), score);

        // 4. Sim Parms: the batch's own set-up, six decks.
        int decks = 0;
        charts.onParameters = [&](const tools::ParametersSource* source) {
            ASSERT_NE(source, nullptr);
            decks = source->controls->value({setup::Ctl::sp, 0});
        };
        bar.toolClick("Sim Parms");
        EXPECT_EQ(charts.parameters, 1);
        EXPECT_EQ(decks, 6);

        // 5. The summary on the six decks, printed, and Back.
        bar.toolClick("Summary");
        ASSERT_TRUE(bar.summary->isVisible());
        EXPECT_GE(bar.summary->builds, 1);
        EXPECT_EQ(bar.summary->OptDecks2->currentText(), "Six");
        EXPECT_FALSE(bar.summary->GS->description().text(2, 2).empty());
        keepPicture(viewer, "batch_view_flow_summary.png");
        bar.summary->cmdPrint->click();
        ASSERT_EQ(reports.requests.size(), 1u);
        bar.summary->cmdBack->click();
        EXPECT_FALSE(bar.summary->isVisible());

        // 6. The bet report over the six decks, printed, and Back.
        viewer.showBetReport();
        ASSERT_NE(viewer.betPanel(), nullptr);
        ASSERT_TRUE(viewer.betPanel()->isVisible());
        EXPECT_EQ(viewer.betPanel()->OptDecks3->currentText(), "Six");
        EXPECT_FALSE(viewer.betReport().text(1, 1).empty());
        viewer.betPanel()->cmdPrint->click();
        EXPECT_EQ(reports.requests.size(), 2u);
        viewer.betPanel()->cmdBack->click();

        // 7. The casino lookup: a game of the stand-in service, six decks
        //    dealt to 72% under H17 DAS Sr, rules this batch did not run
        //    (S17 only): the game shown stays, 78 cards behind the cut, and
        //    the viewer says why.
        QTimer::singleShot(0, [&] {
            auto* lookup = qobject_cast<frmYelto*>(QApplication::activeModalWidget());
            ASSERT_NE(lookup, nullptr);
            lookup->UserID[2]->setText("Main");
            lookup->DoNet_Click();
            ASSERT_TRUE(waitFor([&] { return !lookup->busy(); }));
            lookup->combo1->setCurrentRow(0);
            lookup->combo1_Click();
            ASSERT_TRUE(waitFor([&] { return !lookup->busy(); }));
            lookup->G1_Click(0, 0);
        });
        bar.toolClick("Fernlow");
        EXPECT_EQ(viewer.state().lib.XP[kCutOff].value, 78);
        EXPECT_EQ(viewer.state().lib.Combo1.text(), "S17");
        ASSERT_FALSE(platform.shown.empty());
        EXPECT_EQ(platform.shown.back(), kNotInBatch);
    }
};

TEST_F(BatchViewFlow, ABatchPlayedArchivedAndViewedWithEveryCommand) {
    startConditionsService();
    frmQuillam window(ctx);
    playBatch(window);
    // "View Results" opens the viewer, modally, once the batch is archived;
    // the batch plays off the window's thread while the window's events go on.
    int viewed = 0;
    const auto watch = whenTheViewerOpens([&](frmQuillamb& viewer) {
        ++viewed;
        workTheViewer(viewer);
    });
    window.cmdGo_Click();
    bool pictured = false;
    ASSERT_TRUE(waitFor([&] {
        if (!pictured && window.Progress->value() > 0) {
            keepPicture(window, "batch_window_running.png");
            pictured = true;
        }
        return !window.batchRunning();
    }));
    // The bar's text: the items done of all the batch's, with the rate, the
    // time elapsed (once a second has passed) and nothing left at the end.
    const std::string bar = window.Progress->text().toStdString();
    std::smatch items;
    ASSERT_TRUE(std::regex_search(
        bar, items,
        std::regex(R"((\d+) of (\d+) items, [\d,]+ rounds/s, (\d+:\d\d:\d\d elapsed, )?0:00:00 left)")))
        << bar;
    EXPECT_EQ(items[1], items[2]) << bar;
    // A completed batch takes its progress row away.
    EXPECT_TRUE(window.PnlPP->isHidden());
    // Only the note that the data folder holds no two-hand weights, and the
    // lookup's game that the batch does not hold.
    for (const std::string& message : platform.shown)
        if (message != kNotInBatch) {
            EXPECT_EQ(message.rfind("Cannot read BetLob.dat", 0), 0u) << message;
        }
    EXPECT_GT(engine ? engine->yields : 0, 0);
    EXPECT_TRUE(fs::exists(folder.path() / "sl1.SZP"));
    EXPECT_EQ(viewed, 1);
}

// Abort while the batch plays in this process: the window's own events go
// on (the abort box is answered from them), the engine stops after its block
// and nothing is archived. The window says "Aborted." as the index windows
// do, and its progress row stays, saying the batch was stopped.
TEST_F(BatchViewFlow, AnAbortWhileTheBatchPlaysStopsItWithNothingArchived) {
    frmQuillam window(ctx);
    playBatch(window);
    window.cmdGo_Click();
    ASSERT_TRUE(window.batchRunning());
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            if (auto* abort = box->findChild<QPushButton*>("cmdexit")) abort->click();
    });
    window.cmdAbort_Click();
    ASSERT_TRUE(waitFor([&] { return !window.batchRunning(); }));
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_EQ(platform.shown.back(), "Aborted.");
    EXPECT_FALSE(window.PnlPP->isHidden());
    EXPECT_TRUE(window.PnlInProgress->isHidden());
    EXPECT_TRUE(window.txtCPU->isHidden());
    const std::string bar = window.Progress->text().toStdString();
    EXPECT_TRUE(std::regex_search(bar, std::regex(R"(%  \(.*stopped\)$)"))) << bar;
    EXPECT_EQ(bar.find("left"), std::string::npos) << bar;
    EXPECT_FALSE(window.cmdGo->isHidden());
    EXPECT_TRUE(window.cmdAbort->isHidden());
    EXPECT_FALSE(fs::exists(folder.path() / "sl1.SZP"));
    EXPECT_EQ(trimRight(ctx.settings.Settings.QmArchiveFile), "");
}

// A start with "/CL" (six decks dealt to 75 %) opens the last archived batch
// in the viewer through the same port.
TEST_F(BatchViewFlow, ACommandLineStartViewsTheLastBatch) {
    {
        frmQuillam window(ctx);
        playBatch(window);
        const auto watch = whenTheViewerOpens([](frmQuillamb&) {});
        window.cmdGo_Click();
        ASSERT_TRUE(waitFor([&] { return !window.batchRunning(); }));
    }
    ASSERT_EQ(trimRight(ctx.settings.Settings.QmArchiveFile), "sl1.SZP");
    int viewed = 0;
    const auto watch = whenTheViewerOpens([&](frmQuillamb& viewer) {
        ++viewed;
        viewer.controller().Timer2_Timer();
        viewer.refresh();
        EXPECT_EQ(viewer.windowTitle().toStdString().rfind("Quillam It! - Flow batch", 0), 0u);
        expectTheBatchsFigures(viewer);
    });
    frmQuillam start(ctx, nullptr, "/CL 60750");
    EXPECT_FALSE(start.Load());  // the program ends after the viewer
    for (const std::string& message : platform.shown)
        EXPECT_EQ(message.rfind("Cannot read BetLob.dat", 0), 0u) << message;
    EXPECT_EQ(viewed, 1);
}

}  // namespace
}  // namespace zb::quillam
