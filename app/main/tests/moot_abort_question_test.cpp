// The abort question of every window that shows a job, asked through the
// ask service (the recording fake hears it) and then with the real boxes:
// the batch window, the in-process index window and the multi-process one
// (made by the index port, deleted on close, closing itself after its
// generation as for an "Auto Sim"). The job
// ends while "Do you wish to Abort the current sim?" is open: the box closes
// by itself, the window is still there or has closed cleanly, nothing says
// "Aborted.", and no stop is kept for the next Start Gen to read. And the
// index window that closes itself at its generation's end closes its own
// Report preview or Charts window first, when one is open then (the
// program died there).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/context/app_context.h"
#include "app/context/tests/fake_ports.h"
#include "app/index/logic/tests/three_cell_stage.h"
#include "app/index/widgets/frm_ind.h"
#include "app/index/widgets/frm_ind2.h"
#include "app/index/widgets/index_windows.h"
#include "app/quillam/widgets/frm_quillam.h"
#include "app/run/logic/run_controller.h"
#include "app/run/logic/worker_master.h"
#include "app/run/qt/index_step_launch.h"
#include "app/run/qt/run_session_qt.h"
#include "app/tools/widgets/chart_windows.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/index_db/index_db.h"
#include "common/records/index_report_record.h"
#include "common/records/quillam_table_record.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/services/tests/fake_secret_store.h"
#include "common/testing/temp_folder.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

using namespace zb;
namespace fs = std::filesystem;

constexpr std::size_t kSixDeckBox = 3;  // "Six Deck" on the batch window's Sim page

// Lets events through until `done` holds, within a generous limit.
bool waitFor(const std::function<bool()>& done, int seconds = 60) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        QTest::qWait(10);
    }
    return true;
}

// A window with its job running, how its abort question is asked, and how
// its job is brought to its end (called while the question is open).
struct JobWindow {
    QPointer<QWidget> window;
    std::function<void()> askAbort;
    std::function<void()> endTheJob;
    std::function<bool()> jobRunning;
    // How the job ended, as its owner says (none: the test does not look).
    std::function<std::optional<run::JobEnd>()> jobOutcome = [] { return std::nullopt; };
};

struct MootAbortQuestion : ::testing::Test {
    MootAbortQuestion() {
        ctx.folders.data = ctx.folders.work = folder.path();
        ctx.folders.program = programs;
        fs::create_directories(programs);
        ctx.settings.useSecretStore(secrets);
        ctx.settings.OpenSettingsRecord(folder.path(), false);
        ctx.setAsk(&ask);  // the launch's checks; the abort questions are the real boxes
        const SetupPair game = zbfix::gameR1();
        ctx.setup.replace(game.sim, game.seat);
        ctx.setup.edit(
            [](SimSetupRecord&, SeatSetupRecord& seat) { seat.SeatPlayNumber[0] = zbfix::kHiLoStrategy; });
        ctx.settings.update([](SettingsRecord& s) {
            s.CurrentSetupName = "Moot";
            s.ThreadsSetting = 3;  // two workers at a time
        });
        ctx.runController = &controller;
        owner.show();
    }
    ~MootAbortQuestion() override {
        controller.workers().KillWorkerProcesses();
        indexController.workers().KillWorkerProcesses();
        ctx.runController = nullptr;
        ctx.setAsk(nullptr);
    }

    // The multi-process index window (made by the index port, deleted on
    // close) on a stage of three cells of its own, closing itself after its
    // generation as for an "Auto Sim"; its job ends once the cells come.
    // With a full report its Charts button shows the chart window.
    JobWindow openAutoSimIndexWindow(bool fullReport = false) {
        SimSetupRecord sim;
        zb::testing::threeCellStage(sim);
        sim.H17Char = 0;
        sim.IndexAutoSim = -1;  // the window closes itself after the generation
        if (fullReport) sim.IndexFullReport = -1;
        SeatSetupRecord seat;
        seat.SetupName = "Six Deck Hi-Lo";
        ctx.setup.replace(sim, seat);
        ctx.folders.data = ctx.folders.work = indexData.path();
        ctx.runController = &indexController;
        worker("while [ ! -e \"$ZB_DATA_DIR/done$1\" ]; do sleep 0.01; done");
        IndexGenerationRequest request;
        request.newStrategyNumber = 150;
        const std::uint64_t id =
            run::launchIndexStep(ctx, &owner, false, run::makeIndexStepJob(ctx, false, request));
        QPointer<index::frmInd2> shown = owner.findChild<index::frmInd2*>();
        EXPECT_NE(shown, nullptr);
        const fs::path data = indexData.path();
        const auto deliver = [data](int row, int col, const std::string& value) {
            indexdb::IndexDatabase db(data / indexdb::kFileName);
            db.insert(
                {static_cast<std::int16_t>(row), static_cast<std::int16_t>(col), 0, value, 6, 1, 65280});
            IndexReportRecord record;
            record.Title = "column " + std::to_string(col);
            record.CountValues.fill(IndexReportRecord::kEmptySlot);
            appendIndexReportRecords(data / ("temp" + std::to_string(col) + ".rep"), {record});
            std::ofstream(data / ("done" + std::to_string(col))) << "";
        };
        return JobWindow{shown.data(), [shown] { shown->cmdAbort_Click(); },
                         [deliver] {
                             deliver(6, 1, "-31504");
                             deliver(2, 9, "1098");
                             deliver(2, 10, "3");
                         },
                         [this, id] { return ctx.jobs().running(id); },
                         [this, id] { return ctx.jobs().outcome(id); }};
    }

    // The worker program: a shell script with `body`.
    void worker(const std::string& body) {
        const fs::path file = programs / kWorkerProgramName;
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        ::chmod(file.c_str(), 0755);
    }

    QApplication& app = test::testApplication();
    zbfix::FixtureFolder folder{"moot_question"};
    const fs::path programs = folder.path() / "programs";
    test::FakePlatform platform;
    test::FakeDesktop desktop;
    test::FakeSecretStore secrets;
    AppContext ctx{platform, desktop};
    test::RecordingAskUser ask{&ctx.messages};
    tools::ChartWindows charts{ctx};
    test::FakeStrategyPort strategy;
    test::FakeQuillamPort quillam;
    index::IndexWindows indexWindows{ctx};
    WindowPorts::Registration chartsRegistration = ctx.windows.add(charts);
    WindowPorts::Registration strategyRegistration = ctx.windows.add(strategy);
    WindowPorts::Registration quillamRegistration = ctx.windows.add(quillam);
    WindowPorts::Registration indexRegistration = ctx.windows.add(indexWindows);
    RunController controller{{folder.path(), folder.path() / "programs"}, {}, &ctx.workers};
    // The multi-process generation's data folder: its own, as a fresh one.
    zb::testing::TempFolder indexData;
    RunController indexController{{indexData.path(), folder.path() / "programs"}, {}, &ctx.workers};
    QWidget owner;  // the window the job windows open over
};

TEST_F(MootAbortQuestion, AJobThatEndsUnderItsOpenQuestionClosesItAndStopsNothing) {
    struct Case {
        const char* name;
        std::function<JobWindow(MootAbortQuestion&)> open;
        bool closesItself;  // the window closes itself at its job's end
    };
    const Case cases[] = {
        {"batch window",
         [](MootAbortQuestion& t) {
             // Each worker takes its share, waits for the test, then leaves its results.
             t.worker(
                 "n=${1%%,*}\nd=\"$ZB_DATA_DIR\"\n: > \"$d/temp$n.rep\"\nread line\necho \"sofar 5\"\n"
                 "while [ ! -f \"$d/finish\" ]; do sleep 0.02; done\n"
                 "cp \"$d/ready$n.SZZ\" \"$d/xxx$n.SZZ\"\nexit 0");
             for (int n = 1; n <= 2; ++n) {
                 QuillamTableRecordA plain;
                 plain.RoundsByCell[7] = 3;
                 writeQuillamRecords(t.folder.path() / ("ready" + std::to_string(n) + ".SZZ"),
                                     {{1, plain.toBytes()},
                                      {2, QuillamTableRecordB{}.toBytes()},
                                      {3, QuillamTableRecordA{}.toBytes()},
                                      {4, QuillamTableRecordB{}.toBytes()}});
             }
             auto* window = new quillam::frmQuillam(t.ctx, &t.owner);
             window->setAttribute(Qt::WA_DeleteOnClose);
             EXPECT_TRUE(window->Load());
             window->Text3->setText("Moot batch");
             window->Text2->setText("50");
             for (std::size_t b = 0; b < window->OptDecks.size(); ++b)
                 window->OptDecks[b]->setChecked(b == kSixDeckBox);
             for (std::size_t r = 0; r < window->OptRules.size(); ++r)
                 window->OptRules[r]->setChecked(r == 0);
             window->open();
             window->cmdGo_Click();
             const QPointer<quillam::frmQuillam> shown(window);
             return JobWindow{window, [shown] { shown->cmdAbort_Click(); },
                              [&t] { std::ofstream(t.folder.path() / "finish") << ""; },
                              [shown] { return shown && shown->batchRunning(); }};
         },
         false},
        {"in-process index window",
         [](MootAbortQuestion& t) {
             // Made as the index port makes it; its step starts while the
             // question is open and ends at once: no index engine here.
             auto step = run::makeIndexStep(t.ctx, /*inProcess=*/true, {});
             const run::JobId id = run::adoptIndexStep(t.ctx, step, 0);
             auto* window = new index::frmInd(t.ctx, step, id, &t.owner);
             window->setAttribute(Qt::WA_DeleteOnClose);
             window->open();
             const QPointer<index::frmInd> shown(window);
             return JobWindow{window, [shown] { shown->cmdAbort_Click(); },
                              [&t, step, id] { run::startIndexStep(t.ctx, step, id); },
                              [&t, id] { return t.ctx.jobs().running(id); },
                              [&t, id] { return t.ctx.jobs().outcome(id); }};
         },
         false},
        {"multi-process index window of an Auto Sim generation",
         [](MootAbortQuestion& t) { return t.openAutoSimIndexWindow(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.shown.clear();
        ctx.setAsk(&ask);
        JobWindow job = c.open(*this);
        ASSERT_TRUE(job.window);
        ASSERT_TRUE(waitFor(job.jobRunning, 10)) << ::testing::PrintToString(platform.shown);
        // The question goes through the one way to ask: the recording fake
        // hears it, and Continue stops nothing.
        ask.asked.clear();
        ask.answers = {Answer::No};
        job.askAbort();
        ASSERT_EQ(ask.asked.size(), 1u) << "the abort question passed the ask service by";
        EXPECT_EQ(ask.asked[0].look, QuestionLook::AbortBox);
        EXPECT_NE(ask.asked[0].text.find("Do you wish to Abort the current sim?"), std::string::npos);
        EXPECT_TRUE(job.jobRunning()) << "Continue stopped the job";
        ctx.setAsk(nullptr);  // the real boxes

        // While the question is open the job comes to its end.
        bool asked = false;
        QTimer::singleShot(50, [&] {
            auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            asked = question && question != job.window;
            if (asked) job.endTheJob();
        });
        // A question still open after 30 seconds is closed so that the test ends.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [&] {
            if (QWidget* open = QApplication::activeModalWidget()) {
                if (auto* box = qobject_cast<QDialog*>(open); box && box != job.window) box->reject();
            }
        });
        giveUp.start(30000);
        job.askAbort();
        EXPECT_TRUE(giveUp.isActive()) << "the question stayed open after the job ended";
        giveUp.stop();
        EXPECT_TRUE(asked) << "the question was not open when the job ended";

        ASSERT_TRUE(waitFor([&] { return !job.jobRunning(); }));
        QTest::qWait(50);  // what the end says, and a window's close
        if (c.closesItself)
            EXPECT_TRUE(!job.window || !job.window->isVisible()) << "the window did not close itself";
        else
            EXPECT_TRUE(job.window && job.window->isVisible()) << "the window went with its question";
        for (const std::string& said : platform.shown) {
            EXPECT_NE(said, "Aborted.");
            EXPECT_NE(said, "Aborted");
        }
        EXPECT_NE(job.jobOutcome(), run::JobEnd::Aborted)
            << "the moot question left a stop for the next Start Gen";
        if (job.window) job.window->close();
        QTest::qWait(20);
        EXPECT_FALSE(job.window) << "a window deleted on close is gone";
        controller.workers().KillWorkerProcesses();
        indexController.workers().KillWorkerProcesses();
    }
}

// Report and Charts of the index window open, modal over it, when its
// generation ends and it closes itself for the "Auto Sim": the child window
// closes first, then the window, and the program lives on (it died there,
// with a print preview by SIGSEGV, with a chart window in free()).
TEST_F(MootAbortQuestion, AnIndexWindowClosingItselfClosesItsReportOrChartsFirst) {
    struct Case {
        const char* name;
        std::function<void(index::frmInd2&)> openChild;
    };
    const Case cases[] = {
        {"Report", [](index::frmInd2& window) { window.cmdPrint->click(); }},
        {"Charts", [](index::frmInd2& window) { window.cmdChart->click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.setAsk(&ask);
        JobWindow job = openAutoSimIndexWindow(/*fullReport=*/true);
        QPointer<index::frmInd2> window = dynamic_cast<index::frmInd2*>(job.window.data());
        ASSERT_TRUE(window);
        ASSERT_TRUE(waitFor(job.jobRunning, 10)) << ::testing::PrintToString(platform.shown);
        // The report so far, for the preview to show.
        IndexReportRecord line;
        line.Title = "column 1";
        line.CountValues.fill(IndexReportRecord::kEmptySlot);
        appendIndexReportRecords(indexData / "temp.rep", {line});

        // With the child window open, the generation comes to its end.
        QPointer<QDialog> child;
        bool childWasOpen = false;
        QTimer::singleShot(50, [&] {
            child = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            childWasOpen = child && child != job.window;
            if (childWasOpen) job.endTheJob();
        });
        QTimer giveUp;  // a child still open after 30 seconds is closed so that the test ends
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [&] {
            if (child) child->reject();
        });
        giveUp.start(30000);
        c.openChild(*window);  // returns once the child window has closed
        ASSERT_TRUE(childWasOpen) << "no child window was open when the generation ended";
        EXPECT_TRUE(giveUp.isActive()) << "the child window stayed open after the generation ended";
        giveUp.stop();
        ASSERT_TRUE(waitFor([&] { return !job.jobRunning(); }));
        EXPECT_TRUE(waitFor([&] { return window.isNull(); }, 10)) << "the window did not close itself";
        EXPECT_FALSE(child) << "the child window went before its window";
        controller.workers().KillWorkerProcesses();
        indexController.workers().KillWorkerProcesses();
        // The next case starts on a fresh generation folder.
        for (const fs::directory_entry& entry : fs::directory_iterator(indexData.path()))
            fs::remove_all(entry.path());
    }
}

}  // namespace
