// The multi-process index window offscreen on the index step it listens to,
// with stand-in workers: small scripts the step starts as its worker
// program. The test writes the rows and report records a real worker would,
// ticks the poll itself, and checks the grid, the worker starts, the
// strategy written, the merged report and the archive the step writes at its
// end (once, not again at the close); a worker that fails at once stops the
// generation with a message naming its column; closing during a run asks
// once.
#include "app/index/widgets/frm_ind2.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <set>

#include "app/context/app_context.h"
#include "app/context/tests/fake_ports.h"
#include "app/index/logic/index_archive.h"
#include "app/index/logic/tests/three_cell_stage.h"
#include "app/index/widgets/index_windows.h"
#include "app/run/logic/run_controller.h"
#include "app/run/qt/index_step_launch.h"
#include "app/tools/widgets/chart_window.h"
#include "app/tools/widgets/chart_windows.h"
#include "common/archive/archive_log_record.h"
#include "common/archive/run_archive.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/grid/qt/grid_view.h"
#include "common/index_db/index_db.h"
#include "common/index_stage/stage_tables.h"
#include "common/records/file_io.h"
#include "common/records/index_report_record.h"
#include "common/records/setup_pair.h"
#include "common/services/qt/message_window.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/small_folder.h"
#include "common/testing/temp_folder.h"
#include "common/testing/test_clock.h"

namespace {

using namespace zb;
using namespace zb::index;
namespace fs = std::filesystem;
namespace mi = zb::multiindex;

constexpr int kNewStrategy = 150;

using zb::testing::TestClock;

// What a test has the window's step made with.
struct WindowOptions {
    int pollMilliseconds = 2500;
    RunClock* clock = nullptr;  // the steady clock when none is given
    IndexGenerationRequest request;
};

class MultiIndexWindow : public ::testing::Test {
protected:
    MultiIndexWindow() {
        test::testApplication();
        ctx = std::make_unique<AppContext>(platform, desktop);
        ctx->folders.data = dir.path();
        ctx->folders.work = dir.path();
        ctx->folders.program = dir.path();
        ctx->setAsk(&ask);
        ctx->runController = &controller;
        ctx->setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) {
            zb::testing::threeCellStage(sim);
            sim.H17Char = 0;
        });
        ctx->setup.edit([&](auto&, auto& seats) { seats.SetupName = "Six Deck Hi-Lo"; });
        ctx->settings.update([&](auto& s) { s.ThreadsSetting = 2; });  // two workers at a time
        registered.push_back(ctx->windows.add(charts));
        registered.push_back(ctx->windows.add(index));
        registered.push_back(ctx->windows.add(strategy));
    }
    ~MultiIndexWindow() override { ctx->setAsk(nullptr); }

    // The worker program of the program folder: a shell script with `body`.
    void worker(const std::string& body) {
        const fs::path file = dir / kWorkerProgramName;
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        ::chmod(file.c_str(), 0755);
    }
    // The window on its step, made and handed to the owner as the index port
    // does; the step started unless `started` is false.
    std::unique_ptr<frmInd2> open(const WindowOptions& o, bool started = true) {
        run::IndexStepTerms terms;
        terms.pollSeconds = o.pollMilliseconds / 1000.0;
        terms.clock = o.clock;
        auto step = run::makeIndexStep(*ctx, /*inProcess=*/false, o.request, terms);
        const run::JobId id = run::adoptIndexStep(*ctx, step, 0);
        stepId = id;
        auto window = std::make_unique<frmInd2>(*ctx, step, id);
        if (started) run::startIndexStep(*ctx, step, id);
        return window;
    }
    WindowOptions quickExit() {
        WindowOptions o;
        o.request = request;
        // The stand-in ends once the test has delivered its column.
        worker("while [ ! -e \"$ZB_DATA_DIR/done$1\" ]; do sleep 0.01; done");
        o.pollMilliseconds = 3600 * 1000;  // the test ticks itself
        return o;
    }
    // What a worker hands over for one cell.
    void deliver(int row, int col, const std::string& val, std::int32_t colour, int tnus = 1, bool report = true) {
        indexdb::IndexDatabase db(dir / indexdb::kFileName);
        db.insert({static_cast<std::int16_t>(row), static_cast<std::int16_t>(col), 0, val, 6,
                   static_cast<std::int16_t>(tnus), colour});
        if (!report) return;
        IndexReportRecord record;
        record.Title = "column " + std::to_string(col) + " row " + std::to_string(row);
        record.CountValues.fill(IndexReportRecord::kEmptySlot);
        appendIndexReportRecords(dir / ("temp" + std::to_string(col) + ".rep"), {record});
        std::ofstream(dir / ("done" + std::to_string(col))) << "";
    }
    // The small data folder made anew for a run: emptied, given the files of
    // `base` and the settings' archive number `archived`, then filled up to
    // `room` bytes of room; nothing said yet.
    void startAgainOn(zb::testing::SmallFolder& small, const fs::path& base, std::int32_t archived,
                      std::uintmax_t room) {
        small.makeRoom();
        for (const auto& entry : fs::directory_iterator(small.path()))
            fs::remove_all(entry.path());
        for (const auto& entry : fs::directory_iterator(base))
            fs::copy_file(entry.path(), small / entry.path().filename().string());
        ctx->settings.update([archived](SettingsRecord& s) { s.LastArchiveNumber = archived; });
        small.fill(room);
        platform.shown.clear();
        platform.mono += 10;  // the same words as the last run's are no repeat
    }
    // A cell of the grid as the window shows it.
    struct ShownCell {
        QVariant role(int which) const { return model->data(model->index(row, col), which); }
        QString text() const { return role(Qt::DisplayRole).toString(); }
        QBrush background() const { return role(Qt::BackgroundRole).value<QColor>(); }
        QBrush foreground() const { return role(Qt::ForegroundRole).value<QColor>(); }
        const QAbstractItemModel* model;
        int row;
        int col;
    };
    ShownCell cell(const frmInd2& w, int row, int col) const { return {w.G1->model(), row, col}; }
    // A stopped generation: its strategy's name says so, and the workers'
    // files are gone.
    void expectStopped() {
        PlayStrategyRecord made;
        PlayStrategyExtension ext;
        readPlayStrategy(dir.path(), kNewStrategy, made, ext);
        EXPECT_EQ(made.StrategyName.substr(0, 25), "Made By Workers (stopped)");
        for (const char* left : {"temp1.rep", "temp9.rep", "zzzztempIx.zba", "zzzztempIx.cfa"})
            EXPECT_FALSE(fs::exists(dir / left)) << left;
    }

    test::FakePlatform platform;
    test::FakeDesktop desktop;
    zb::testing::TempFolder dir;
    test::RecordingAskUser ask;
    test::FakeChartsPort charts;
    test::FakeIndexPort index;
    test::FakeStrategyPort strategy;
    RunController controller{{dir.path(), dir.path()}};
    std::unique_ptr<AppContext> ctx;
    run::JobId stepId = 0;  // the step of the window open() made last, as the owner knows it
    std::vector<WindowPorts::Registration> registered;
    // The launch's request: the strategy the generation makes.
    IndexGenerationRequest request{.newStrategyNumber = kNewStrategy};
};

TEST_F(MultiIndexWindow, AStageFillsTheGridStartsAWorkerPerColumnAndEndsWithStrategyReportAndArchive) {
    writeIndexReportFile(dir / "temp9.rep", std::vector<IndexReportRecord>(2));  // an earlier run's: goes at load
    {
        const auto window = open(quickExit());
        frmInd2& w = *window;
        ASSERT_TRUE(w.running());
        EXPECT_EQ(w.windowTitle(), "ZbIndex Results: DAS/S17");
        // Title, header, six rows; the cells to compute are white.
        ASSERT_EQ(w.G1->model()->rowCount(), 8);
        EXPECT_EQ(cell(w, 0, 0).text(), "Hard Hit/Stand: DAS/S17");
        EXPECT_EQ(cell(w, 1, 9).text(), "X");
        EXPECT_EQ(cell(w, 3, 0).text(), "16");
        EXPECT_EQ(cell(w, 3, 9).background().color(), QColor(Qt::white));
        EXPECT_NE(cell(w, 3, 8).background().color(), QColor(Qt::white));
        // Two slots: the workers of columns 1 and 9; column 10 waits.
        EXPECT_EQ(w.startedColumns(), (std::set<int>{1, 9}));
        EXPECT_EQ(controller.workers().aliveWorkers(), (std::vector<int>{1, 9}))
            << "the columns' workers are the run's, which a stop of every worker reaches";

        w.generation()->poll();  // nothing delivered yet: nothing changes
        EXPECT_TRUE(w.running());
        EXPECT_EQ(w.startedColumns(), (std::set<int>{1, 9}));

        // Tables during the run: the chooser on the strategy being made, an
        // edit kept for the stage's save; no result is taken while it is open.
        bool chooserSavesDuringRun = true;
        strategy.modifyTables = [&](QWidget*, int number, PlayStrategyRecord& record, PlayStrategyExtension&,
                                    bool saveChanges) {
            EXPECT_EQ(number, kNewStrategy);
            chooserSavesDuringRun = saveChanges;
            record.indexCell(0, 4, 0, 0) = 42;
            deliver(6, 1, "-31504", 65280);
            w.generation()->poll();
            EXPECT_EQ(cell(w, 7, 1).text(), "") << "a result taken while the chooser was open";
        };
        w.cmdTables_Click();
        EXPECT_FALSE(chooserSavesDuringRun);

        deliver(2, 9, "1098", 255);
        deliver(2, 4, "7", 255, 3, false);  // a row of a table this stage did not lay out
        w.generation()->poll();
        // The slots go to the next column once the finished workers have
        // ended (the stand-ins end as soon as their column is delivered).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (w.startedColumns().size() < 3 && std::chrono::steady_clock::now() < deadline) {
            QTest::qWait(10);
            w.generation()->poll();
        }
        EXPECT_EQ(cell(w, 7, 1).text(), "-4");
        EXPECT_EQ(cell(w, 7, 1).foreground().color(), QColor(Qt::white));
        EXPECT_EQ(cell(w, 7, 1).background().color(), QColor(0, 255, 0));
        EXPECT_EQ(cell(w, 3, 9).text(), "1098");
        EXPECT_EQ(cell(w, 3, 4).text(), "");
        EXPECT_TRUE(w.running());
        if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR")) {
            w.show();
            QApplication::processEvents();
            w.grab().save(QString::fromUtf8(folder) + "/frmInd2.png");
        }
        EXPECT_EQ(w.startedColumns(), (std::set<int>{1, 9, 10})) << "a completed column frees a slot for the next";

        deliver(2, 10, "3", 16776960);
        w.generation()->poll();
        EXPECT_FALSE(w.running());
        EXPECT_TRUE(w.failedColumns().empty());
        ASSERT_FALSE(platform.shown.empty());
        EXPECT_EQ(platform.shown.back(), "Done");

        // The report, archived at the step's end: the workers' records column
        // by column, each once.
        EXPECT_EQ(w.archivedAs(), 1);
        EXPECT_FALSE(fs::exists(dir / "temp.rep"));
        const auto merged = readIndexReportFile(dir / "sl1.REP");
        ASSERT_EQ(merged.size(), 3u);
        EXPECT_EQ(merged[0].Title.substr(0, 15), "column 1 row 6 ");
        EXPECT_EQ(merged[1].Title.substr(0, 15), "column 9 row 2 ");
        EXPECT_EQ(merged[2].Title.substr(0, 16), "column 10 row 2 ");
        // The workers' files go with the generation's end.
        for (const char* left : {"temp1.rep", "temp9.rep", "temp10.rep", "zzzztempIx.zba", "zzzztempIx.cfa"})
            EXPECT_FALSE(fs::exists(dir / left)) << left;

        // The strategy: hard hit/stand is table 1; row 16 is element row 1,
        // column X element column 8; set 0 results are also set 2's.
        PlayStrategyRecord made;
        PlayStrategyExtension ext;
        readPlayStrategy(dir.path(), kNewStrategy, made, ext);
        EXPECT_EQ(made.StrategyName.substr(0, 15), "Made By Workers");
        EXPECT_EQ(made.indexCell(0, 1, 5, 0), -31504);
        EXPECT_EQ(made.indexCell(0, 1, 1, 8), 1098);
        EXPECT_EQ(made.indexCell(0, 1, 1, 9), 3);
        EXPECT_EQ(made.indexCell(2, 1, 1, 9), 3);
        EXPECT_EQ(made.indexCell(0, 3, 1, 3), 0) << "the ignored row wrote nothing";
        EXPECT_EQ(made.indexCell(0, 4, 0, 0), 42) << "the chooser's edit during the run";

        // Tables: the table-set chooser on the strategy just made (its
        // results in it), saving its own changes now that the run is over.
        int chosenNumber = 0;
        std::string chosenName;
        std::int16_t chosenCell = 0;
        bool chooserSaves = false;
        strategy.editPlaying = [](QWidget*, int) { ADD_FAILURE() << "the playing-strategy editor opened"; };
        strategy.modifyTables = [&](QWidget*, int number, PlayStrategyRecord& record, PlayStrategyExtension&,
                                    bool saveChanges) {
            chosenNumber = number;
            chosenName = record.StrategyName.substr(0, 15);
            chosenCell = record.indexCell(0, 1, 5, 0);
            chooserSaves = saveChanges;
        };
        w.cmdTables_Click();
        EXPECT_EQ(chosenNumber, kNewStrategy);
        EXPECT_EQ(chosenName, "Made By Workers");
        EXPECT_EQ(chosenCell, -31504);
        EXPECT_TRUE(chooserSaves);

        // Report after the end: the archived report.
        std::filesystem::path reported;
        index.showReport = [&](QWidget*, const std::filesystem::path& file) { reported = file; };
        w.cmdPrint_Click();
        EXPECT_EQ(reported, dir / "sl1.REP");

        w.show();
        w.close();
        EXPECT_TRUE(ask.questions.empty()) << "an idle window closes without asking";
        EXPECT_EQ(w.archivedAs(), 1);
    }
    EXPECT_TRUE(fs::exists(dir / "sl1.REP"));
    EXPECT_FALSE(fs::exists(dir / "sl2.REP")) << "the close archives nothing more";
    const auto log = readArchiveLog(dir.path(), 1);
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(log->ArchiveKind, "X");
    EXPECT_EQ(log->ArchiveNotes, std::string(80, ' ')) << "a complete generation carries no note";
}

// The legend panels carry captions only for the insurance table: a run
// without insurance shows none of them rather than empty coloured strips.
TEST_F(MultiIndexWindow, TheLegendPanelsShowOnlyWithTheInsuranceCaptions) {
    for (const bool insurance : {false, true}) {
        SCOPED_TRACE(insurance);
        ctx->setup.edit([&](auto& sim, auto&) { sim.IndexAddInsurance = insurance ? -1 : 0; });
        const auto window = open(quickExit());
        frmInd2& w = *window;
        ASSERT_TRUE(w.running());
        const std::pair<QLabel*, const char*> panels[] = {
            {w.BoxT4, "Insure"}, {w.BoxT5, "Don't Insure"}, {w.BoxT6, "Insure >= Value"}};
        for (const auto& [panel, caption] : panels) {
            EXPECT_EQ(panel->isHidden(), !insurance) << caption;
            if (insurance) {
                EXPECT_EQ(panel->text().toStdString(), caption);
            }
        }
        EXPECT_TRUE(w.BoxT0->isHidden());
        ask.answers.push_back(true);
        w.cmdAbort_Click();
        EXPECT_FALSE(w.running());
        for (int col : {1, 6, 9, 10})
            std::ofstream(dir / ("done" + std::to_string(col))) << "";
    }
}

// The line below the grid, on the generation's clock: the share done grows
// and the time left falls as cells come in, and the time goes on between
// polls. One stage of three cells: at 10 s one cell (0.10 cells/s, two
// left: 20 s), at 12 s still one (1/12 cells/s: 24 s), at 15 s two (2/15
// cells/s, one left: 7.5 s); stopped then, no time is left.
TEST_F(MultiIndexWindow, TheProgressLineShowsTheShareTheRateAndTheTimeElapsedAndLeft) {
    TestClock clock;
    WindowOptions o = quickExit();
    o.clock = &clock;
    const auto window = open(o);
    frmInd2& w = *window;
    const auto shown = [&] { return w.lblProgress->text().toStdString(); };
    EXPECT_EQ(shown(), "0% done, 0 of 3 columns");
    clock.now += 10;
    deliver(6, 1, "-31504", 65280);
    w.generation()->poll();
    EXPECT_EQ(shown(), "33% done, 1 of 3 columns, 0.10 cells/s, 0:00:10 elapsed, 0:00:20 left");
    clock.now += 2;
    QTest::qWait(300);  // the window's own ticks, with no poll due
    EXPECT_EQ(shown(), "33% done, 1 of 3 columns, 0.08 cells/s, 0:00:12 elapsed, 0:00:24 left");
    clock.now += 3;
    deliver(2, 9, "1098", 255);
    w.generation()->poll();
    EXPECT_EQ(shown(), "66% done, 2 of 3 columns, 0.13 cells/s, 0:00:15 elapsed, 0:00:08 left");
    // Stopped, it says so and has no time left.
    ask.answers.push_back(true);
    w.cmdAbort_Click();
    ASSERT_FALSE(w.running());
    EXPECT_EQ(shown(), "66% done, 2 of 3 columns, 0.13 cells/s, 0:00:15 elapsed, stopped");
    if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR")) {
        w.show();
        QApplication::processEvents();
        w.grab().save(QString::fromUtf8(folder) + "/frmInd2_progress.png");
    }
}

// On a data folder that fills up, at every level of room up to some 400 KB,
// a generation started and, when it runs, stopped by the user: its end says
// one box, whatever failed on the way (the report, the index database, the
// strategy, the settings, the archive index), and leaves the folder whole: no
// report without its archive record nor a record without its report, none
// of the generation's files, and the index database as it was or cleared
// for the stage, never half of it.
TEST_F(MultiIndexWindow, AtEveryLevelOfRoomTheEndSaysOneBoxAndLeavesTheFolderWhole) {
    zb::testing::SmallFolder small(1024 * 1024);
    SKIP_WITHOUT_SMALL_FOLDER(small);
    // What the data folder holds before each start: an archive index of 300
    // runs (some 60 KB, which its rewrite needs room for) and an index
    // database holding an earlier generation's rows.
    constexpr std::int32_t kArchived = 300;
    constexpr int kEarlierRows = 300;
    const fs::path base = dir / "base";
    fs::create_directory(base);
    writeFileAtomic(base / ArchiveLogRecord::kFileName, Bytes(kArchived * ArchiveLogRecord::kSize, ' '));
    {
        indexdb::IndexDatabase db(base / indexdb::kFileName);
        for (int i = 0; i < kEarlierRows; ++i)
            db.insert({static_cast<std::int16_t>(i % 10), 1, 0, std::to_string(i), 6, 1, 65280});
    }
    const auto rowsLeft = [&] {
        indexdb::IndexDatabase db(small / indexdb::kFileName);
        return db.rowsAfter(0).size();
    };
    RunController smallController{{small.path(), dir.path()}};
    ctx->runController = &smallController;
    ctx->folders.data = ctx->folders.work = small.path();
    ctx->settings.OpenSettingsRecord(small.path(), false);
    WindowOptions o;
    o.request = request;
    worker("read line");
    o.pollMilliseconds = 3600 * 1000;
    int notArchived = 0, gathered = 0;
    for (std::uintmax_t room = 0; room <= 400 * 1024; room += 4096) {
        SCOPED_TRACE(room);
        startAgainOn(small, base, kArchived, room);
        {
            const auto window = open(o);
            frmInd2& w = *window;
            if (w.running()) {
                ask.answers.push_back(true);
                w.cmdAbort_Click();
            }
            EXPECT_FALSE(w.running());
        }
        EXPECT_TRUE(smallController.workers().waitForAll(std::chrono::seconds(10)));
        ASSERT_EQ(platform.shown.size(), 1u) << "one box: " << ::testing::PrintToString(platform.shown);
        const std::string& said = platform.shown.front();
        if (said.find("\n\n") != std::string::npos) ++gathered;
        small.makeRoom();
        bool archived = false;
        for (std::int32_t n = kArchived + 1; n <= kArchived + 3; ++n) {
            const bool report = fs::exists(small / reportFileName(n));
            EXPECT_EQ(report, readArchiveLog(small.path(), n).has_value()) << reportFileName(n);
            archived = archived || report;
        }
        if (!archived) {
            ++notArchived;
            EXPECT_NE(said.find("index report"), std::string::npos) << "what became of the report: " << said;
        }
        for (const char* left : {"temp.rep", "temp1.rep", "temp9.rep", "temp10.rep", "zzzztempIx.zba",
                                 "zzzztempIx.cfa", "ZbD.mdb.new", "ZbD.bak.new"})
            EXPECT_FALSE(fs::exists(small / left)) << left;
        if (fs::exists(small / indexdb::kBackupName))
            EXPECT_TRUE(indexdb::isIndexDatabase(small / indexdb::kBackupName)) << "a backup cut short";
        const std::size_t rows = rowsLeft();
        EXPECT_TRUE(rows == kEarlierRows || rows == 0) << rows << " rows: the database half cleared";
        if (said.find("DELETE FROM Ind and Report failed") != std::string::npos) {
            EXPECT_EQ(rows, static_cast<std::size_t>(kEarlierRows));
            EXPECT_NE(said.find("It was left as it was."), std::string::npos) << said;
        }
    }
    EXPECT_GT(notArchived, 0) << "no level of room was too little";
    EXPECT_GT(gathered, 0) << "no end had more than one thing to tell";
    ctx->runController = &controller;
}

// A generation on a data folder that fills up, at every level of room up
// to some 600 KB, its archive index too large to be rewritten at the lower
// levels: its end says one box. A generation that completed and wrote
// everything says "Done"; one that completed but could not write its
// strategy, its report's archive record or the settings says "Done" first
// and then what was not written, the report archived or named. (Before,
// "Done" came in a box of its own and the step's box after it.)
TEST_F(MultiIndexWindow, AGenerationThatCompletesSaysOneBoxWhateverItCouldNotWrite) {
    zb::testing::SmallFolder small(1024 * 1024);
    SKIP_WITHOUT_SMALL_FOLDER(small);
    ctx->setup.edit([&](auto& sim, auto&) { sim.IndexTableTypes[6] = 0; });  // no cells: it completes at once
    // An archive index of some 300 KB, which the archive rewrites aside.
    constexpr std::int32_t kArchived = 1500;
    const fs::path base = dir / "base";
    fs::create_directory(base);
    writeFileAtomic(base / ArchiveLogRecord::kFileName, Bytes(kArchived * ArchiveLogRecord::kSize, ' '));
    RunController smallController{{small.path(), dir.path()}};
    ctx->runController = &smallController;
    ctx->folders.data = ctx->folders.work = small.path();
    ctx->settings.OpenSettingsRecord(small.path(), false);
    const WindowOptions o = quickExit();
    int completed = 0, completedWithAWordMore = 0;
    for (std::uintmax_t room = 0; room <= 600 * 1024; room += 8192) {
        SCOPED_TRACE(room);
        startAgainOn(small, base, kArchived, room);
        bool completes = false;
        {
            const auto window = open(o);
            EXPECT_FALSE(window->running());
            completes = ctx->jobs().outcome(stepId) == run::JobEnd::Completed;
        }
        ASSERT_EQ(platform.shown.size(), 1u) << "one box: " << ::testing::PrintToString(platform.shown);
        if (!completes) continue;
        ++completed;
        const std::string& said = platform.shown.front();
        EXPECT_EQ(said.substr(0, 4), "Done") << said;
        if (said == "Done") continue;
        ++completedWithAWordMore;
        EXPECT_EQ(said.substr(0, 6), "Done\n\n") << said;
        if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR"); folder && completedWithAWordMore == 1) {
            MessageWindow box(said);
            box.show();
            QApplication::processEvents();
            box.grab().save(QString::fromUtf8(folder) + "/frmInd2_done_box.png");
        }
        small.makeRoom();
        if (!fs::exists(small / reportFileName(kArchived + 1))) {
            EXPECT_NE(said.find("index report"), std::string::npos) << "what became of the report: " << said;
        }
    }
    EXPECT_GT(completedWithAWordMore, 0) << "no completed generation had a file it could not write";
    EXPECT_GT(completed, completedWithAWordMore) << "no completed generation wrote everything";
    ctx->runController = &controller;
}

TEST_F(MultiIndexWindow, AWorkerThatFailsStopsTheGenerationAndSaysWhichColumnAndWhy) {
    WindowOptions o;
    o.request = request;
    worker("echo \"the index engine is missing\" >&2; exit 2");
    o.pollMilliseconds = 3600 * 1000;
    const auto window = open(o);
    frmInd2& w = *window;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (w.running() && std::chrono::steady_clock::now() < deadline) {
        QTest::qWait(20);
        w.generation()->poll();
    }
    ASSERT_FALSE(w.running()) << "a stage never waits for a dead worker";
    EXPECT_EQ(ctx->jobs().outcome(stepId), run::JobEnd::Failed);
    ASSERT_FALSE(w.failedColumns().empty());
    const int column = *w.failedColumns().begin();
    ASSERT_FALSE(platform.shown.empty());
    const std::string& said = platform.shown.back();
    // The column named by its heading in the window's grid.
    const std::string heading = zb::indexstage::columnLabel(ctx->CurSimSetup, column);
    EXPECT_NE(said.find("column headed \"" + heading + "\""), std::string::npos) << said;
    EXPECT_NE(said.find("status 2"), std::string::npos) << said;
    EXPECT_NE(said.find("the index engine is missing"), std::string::npos) << said;
    // Its cell says so; the window can still be closed and archives what it has.
    const int row = column == 1 ? 7 : 3;
    EXPECT_EQ(cell(w, row, column).text(), "failed");
    expectStopped();
    w.show();
    w.close();
    EXPECT_EQ(w.archivedAs(), 1);
    const auto log = readArchiveLog(dir.path(), 1);
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(log->ArchiveNotes.substr(0, std::string(kStoppedNote).size()), kStoppedNote);
}

TEST_F(MultiIndexWindow, AnAbortedGenerationIsArchivedAndItsStrategySavedAsIncomplete) {
    WindowOptions o;
    o.request = request;
    worker("read line");
    o.pollMilliseconds = 3600 * 1000;
    const auto window = open(o);
    frmInd2& w = *window;
    ASSERT_TRUE(w.running());
    deliver(2, 9, "1098", 255);
    ask.answers.push_back(true);
    w.cmdAbort_Click();
    EXPECT_FALSE(w.running());
    EXPECT_EQ(platform.shown.back(), "Aborted.");
    expectStopped();
    EXPECT_EQ(readIndexReportFile(dir / "sl1.REP").size(), 1u) << "the finished cell's record is kept";
    w.show();
    w.close();
    EXPECT_EQ(w.archivedAs(), 1);
    const auto log = readArchiveLog(dir.path(), 1);
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(log->ArchiveNotes.substr(0, std::string(kStoppedNote).size()), kStoppedNote);
}

// The window counts as running from its load: an abort before the
// generation has begun stops it as every stop does.
TEST_F(MultiIndexWindow, AnAbortBeforeTheGenerationBeginsStopsItAsEveryStopDoes) {
    const auto window = open(quickExit(), /*started=*/false);
    frmInd2& w = *window;
    ASSERT_TRUE(w.running());
    ASSERT_FALSE(ctx->jobs().outcome(stepId).has_value()) << "not ended yet";
    ask.answers.push_back(true);
    w.cmdAbort_Click();
    EXPECT_FALSE(w.running());
    EXPECT_EQ(ctx->jobs().outcome(stepId), run::JobEnd::Aborted);
    EXPECT_EQ(platform.shown.back(), "Aborted.");
}

// Closing during a run asks once; a no keeps it running, a yes goes as
// Abort/Pause and then Exit: the strategy saved as stopped (numbered when an
// earlier stopped one has that name), the report archived, nothing left.
TEST_F(MultiIndexWindow, ClosingDuringARunAsksOnceAndAYesStopsAndArchivesAsAbortThenExitDo) {
    PlayStrategyRecord earlier;
    earlier.StrategyName = "Made By Workers (stopped)";
    mi::saveCreatedStrategy(dir.path(), 112, earlier, PlayStrategyExtension{});
    WindowOptions o;
    o.request = request;
    worker("read line");
    o.pollMilliseconds = 3600 * 1000;
    const auto window = open(o);
    frmInd2& w = *window;
    w.show();
    ask.answers.push_back(false);
    w.close();
    EXPECT_EQ(ask.questions.size(), 1u);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.running());
    ask.answers.push_back(true);
    w.close();
    EXPECT_EQ(ask.questions.size(), 2u);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.running());
    PlayStrategyRecord made;
    PlayStrategyExtension ext;
    readPlayStrategy(dir.path(), kNewStrategy, made, ext);
    EXPECT_EQ(made.StrategyName.substr(0, 27), "Made By Workers (stopped 2)");
    EXPECT_EQ(w.archivedAs(), 1);
    EXPECT_TRUE(fs::exists(dir / "sl1.REP"));
    EXPECT_FALSE(fs::exists(dir / "temp.rep"));
    const auto log = readArchiveLog(dir.path(), 1);
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(log->ArchiveKind, "X");
    EXPECT_EQ(log->ArchiveNotes.substr(0, std::string(kStoppedNote).size()), kStoppedNote);
}

// After a generation the chart window, the program's own, offers every line
// of the generation's report where its end archived it.
TEST_F(MultiIndexWindow, TheChartAfterAGenerationListsEveryLineOfItsArchivedReport) {
    ctx->setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) { sim.IndexFullReport = -1; });
    tools::ChartWindows chartWindows(*ctx);
    const WindowPorts::Registration realCharts = ctx->windows.add(chartWindows);
    const auto window = open(quickExit());
    frmInd2& w = *window;
    deliver(6, 1, "-31504", 65280);
    deliver(2, 9, "1098", 255);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool lastDelivered = false;
    while (w.running() && std::chrono::steady_clock::now() < deadline) {
        if (!lastDelivered && w.startedColumns().count(10) != 0) {
            deliver(2, 10, "3", 16776960);
            lastDelivered = true;
        }
        QTest::qWait(10);
        w.generation()->poll();
    }
    ASSERT_FALSE(w.running());
    ASSERT_EQ(w.archivedAs(), 1);
    ASSERT_FALSE(fs::exists(dir / "temp.rep")) << "the report is where the end archived it";
    QStringList offered;
    QTimer::singleShot(0, [&] {
        auto* chart = dynamic_cast<tools::ChartWindow*>(QApplication::activeModalWidget());
        if (!chart) return;
        if (auto* list = chart->findChild<QComboBox*>())
            for (int k = 0; k < list->count(); ++k)
                offered << list->itemText(k).trimmed();
        chart->close();
    });
    w.cmdChart_Click();
    ASSERT_EQ(offered.size(), 3) << offered.join(" | ").toStdString();
    EXPECT_TRUE(offered[0].startsWith("column 1 row 6")) << offered[0].toStdString();
    EXPECT_TRUE(offered[1].startsWith("column 9 row 2")) << offered[1].toStdString();
    EXPECT_TRUE(offered[2].startsWith("column 10 row 2")) << offered[2].toStdString();
}

// Ctrl+A in the window during a generation is the program's stop-all key,
// whichever control has the focus: the grid selects nothing. Once nothing
// runs the grid's select all is back.
TEST_F(MultiIndexWindow, CtrlADuringAGenerationStopsEveryJobAndSelectsNoCell) {
    test::FakeRunPort run;
    const WindowPorts::Registration runRegistration = ctx->windows.add(run);
    const auto window = open(quickExit());
    frmInd2& w = *window;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.running());
    w.G1->setFocus();
    QTest::keyClick(w.G1, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(run.workerAborts, 1) << "the stop-all key did not reach the run port";
    EXPECT_FALSE(w.G1->selectionModel()->hasSelection()) << "the grid took the stop-all key";
    ctx->jobs().stopAll();
    ASSERT_FALSE(w.running());
    QTest::keyClick(w.G1, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(run.workerAborts, 1);
    EXPECT_TRUE(w.G1->selectionModel()->hasSelection()) << "with nothing running the grid selects all";
}

TEST_F(MultiIndexWindow, AStageWithoutCellsCompletesAtOnceAndTablesNeedACreatedStrategy) {
    ctx->setup.edit([&](auto& sim, auto&) {
        sim.IndexTableTypes[6] = 0;
        sim.IndexCreateStrategy = 0;
    });
    const auto window = open(quickExit());
    frmInd2& w = *window;
    EXPECT_FALSE(w.running());
    EXPECT_TRUE(w.startedColumns().empty());
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_EQ(platform.shown.back(), "Done");
    w.cmdTables_Click();
    ASSERT_EQ(ask.informs.size(), 1u);
    EXPECT_EQ(ask.informs[0], "No strategy file created.");
    w.cmdAbort_Click();
    EXPECT_EQ(platform.shown.back(), "No simulation is running.");
}

TEST_F(MultiIndexWindow, InASeriesTheWindowClosesAfterItsFirstStage) {
    ctx->setup.edit([&](auto& sim, auto&) {
        sim.IndexTableTypes[6] = 0;  // stages without cells complete at once
        sim.IndexSets[0] = -1;       // "S17 && H17": an S17 and an H17 stage
    });
    struct Case {
        bool series;
        int stagesRun;
        bool closes;
    };
    const Case cases[] = {{false, 2, false}, {true, 1, true}};
    for (const Case& c : cases) {
        platform.shown.clear();
        WindowOptions o = quickExit();
        o.request.seriesRun = c.series;
        const auto window = open(o);
        frmInd2& w = *window;
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(w.stageNumber(), c.stagesRun) << c.series;
        EXPECT_FALSE(w.running()) << c.series;
        EXPECT_EQ(w.isVisible(), !c.closes) << c.series;
        EXPECT_EQ(!platform.shown.empty() && platform.shown.back() == "Done", !c.closes) << c.series;
        EXPECT_TRUE(ask.questions.empty()) << "a series close asks nothing";
        if (c.closes) {
            EXPECT_GT(w.archivedAs(), 0) << "the report is archived";
            PlayStrategyRecord made;
            PlayStrategyExtension ext;
            readPlayStrategy(dir.path(), kNewStrategy, made, ext);
            EXPECT_EQ(made.StrategyName.substr(0, 16), "Made By Workers ") << "a series close is no stop";
        }
        w.close();
    }
}

TEST_F(MultiIndexWindow, AShoeOrStartCardTheLaunchRefusesStartsNothing) {
    struct Case {
        std::int16_t tens;      // ten-valued cards of the shoe
        std::int16_t startCard;
        const char* message;
        bool closes;
    };
    const Case cases[] = {
        {400, 0, "Cannot specify more than 416 cards.", false},
        {0, 0, "Cannot specify fewer than 36 cards.", false},
        {96, 300, "The Starting Card is too high.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        platform.shown.clear();
        ctx->setup.edit([&](auto& sim, auto&) {
            sim.ShoeContents[9] = c.tens;
            if (c.tens == 0) sim.ShoeContents.fill(0);
            sim.IndexStartCard = c.startCard;
        });
        const auto window = open(quickExit());
        frmInd2& w = *window;
        w.show();
        EXPECT_FALSE(w.running());
        EXPECT_TRUE(w.startedColumns().empty());
        ASSERT_FALSE(platform.shown.empty());
        EXPECT_EQ(platform.shown.front(), c.message);
        QApplication::processEvents();
        EXPECT_EQ(w.isVisible(), !c.closes);
        EXPECT_TRUE(ask.questions.empty()) << "an idle window closes without asking";
        w.close();
        ctx->setup.edit([](auto& sim, auto&) {
            for (int i = 0; i < 9; ++i)
                sim.ShoeContents[static_cast<std::size_t>(i)] = 24;
        });
    }
}

}  // namespace
