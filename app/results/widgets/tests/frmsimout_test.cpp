// The results window on the results of a short engine run, as the user
// works it between runs: tables and sorts, commands refused or allowed,
// the refresh choice, the seat buttons, the report options view with its
// choices and printing, and the column chooser; and the pause box of a run
// on workers. Set ZB_SCREENSHOT_DIR to keep pictures.
#include "app/results/widgets/frmsimout.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QXmlStreamReader>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "app/context/app_context.h"
#include "app/context/tests/fake_ports.h"
#include "app/context/tests/fake_reports.h"
#include "app/results/logic/results_report.h"
#include "app/results/logic/results_table_catalogue.h"
#include "app/results/logic/seat_summary_table.h"
#include "app/results/logic/sim_tract.h"
#include "app/results/widgets/frmgraphs.h"
#include "app/results/widgets/results_bars.h"
#include "app/results/widgets/results_dialogs.h"
#include "app/results/widgets/results_table_panel.h"
#include "app/results/widgets/results_windows.h"
#include "app/run/logic/run_controller.h"
#include "app/run/qt/run_session_qt.h"
#include "app/tools/logic/live_links.h"
#include "common/archive/archive_sim.h"
#include "common/archive/archive_zip.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/grid/qt/grid_cell_delegate.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/results/results_serializer.h"
#include "common/results/results_steps.h"
#include "common/run/chunk_harvest.h"
#include "common/services/program_services.h"
#include "common/services/qt/message_window.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

using namespace zb;
using namespace zb::results;

// What Pause Sim and Abort Sim say on a window that views stored results.
constexpr const char* kNoRunHere = "No run is playing in this window: it shows stored results.";

void keepPicture(QWidget& widget, const char* name) {
    const QByteArray folder = qgetenv("ZB_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    widget.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

class ResultsWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        zb::test::testApplication();
        folder = new zbfix::FixtureFolder("results_window");
        pair = new SetupPair(zbfix::countingGame(3));
        folder->writeSetup("Three Counters", *pair);
        auto engine = folder->startRun("Three Counters", 11);
        block = new ResultsBlock;
        RunHarvest harvest(EngineBuild::Full, *pair, *pair);
        engine->DoSimM();
        harvest.add(*engine, *block);
        // A second run of the same game, for the comparisons.
        other = new ResultsBlock;
        auto second = folder->startRun("Three Counters", 12);
        RunHarvest otherHarvest(EngineBuild::Full, *pair, *pair);
        second->DoSimM();
        otherHarvest.add(*second, *other);
        pair->sim.SimulatorType = 1;
        pair->sim.RoundsPerHour = 100;
    }
    static void TearDownTestSuite() {
        delete folder;
        delete pair;
        delete block;
        delete other;
    }
    void SetUp() override {
        ctx.folders.data = folder->path();
        ctx.settings.useSettingsFile(folder->path() / "zuvuzira.dat");
        ctx.setup.edit([&](auto& sim, auto& seats) {
            sim = pair->sim;
            seats = pair->seat;
        });
        ctx.Results = *block;
        ctx.settings.update([&](auto& s) {
            s.ResultsTableNumber = 0;
            s.ChartTitle = "Summary Chart";
        });
        openWindow();
    }

    // The window made afresh from the context as it now stands, at the size
    // the tests read it at.
    void openWindow() {
        window.reset();
        window = std::make_unique<frmsimout>(ctx);
        window->resize(1200, 800);
        window->show();
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // A run started as the launch starts one: its session made a job, shown
    // by the results port, then started with its window listening.
    std::unique_ptr<frmsimout> launchRun() {
        // The set-up saved under its name first, as the launch saves it: a
        // run takes the pair saved (its workers a copy of it).
        ctx.settings.update([](auto& s) { s.CurrentSetupName = "Results Window Run"; });
        saveSetupPair(ctx.folders.data, "Results Window Run", SetupPair{ctx.CurSimSetup, ctx.CurSeatSetup});
        ResultsWindows port(ctx, {});
        const auto shown = ctx.windows.add(port);
        runJob = run::launchSession(ctx, nullptr, run::makeSession(ctx, std::nullopt));
        return std::unique_ptr<frmsimout>(port.latestWindow());
    }
    // A run of 8 million rounds on stand-in workers that only wait to be
    // ended, as the launch starts it.
    std::unique_ptr<frmsimout> launchWaitingRun(const std::filesystem::path& programs,
                                                RunController& controller) {
        const std::filesystem::path program = programs / kWorkerProgramName;
        std::ofstream(program) << "#!/bin/sh\nexec sleep 30\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        ctx.runController = &controller;
        ctx.settings.update([&](auto& s) { s.ThreadsSetting = 3; });
        ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) { setTotalRoundsCount(sim, 8'000'000); });
        auto running = launchRun();
        // The second worker starts on a tick a tenth of a second after the first.
        for (int i = 0; i < 500 && controller.workers().aliveWorkers().size() < 2; ++i) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return running;
    }

    // The other run archived, as the run the window compares with.
    void archiveTheOtherRunToCompare() {
        ArchiveSimInput in;
        in.dataFolder = ctx.folders.data;
        in.settings = &ctx.settings.Settings;
        in.keepArchiveNumber = [&](std::int32_t n) {
            ctx.settings.update([n](auto& s) { s.LastArchiveNumber = n; });
        };
        in.current = pair;
        ResultsBlock archived = *other;
        in.results = &archived;
        const ArchiveResult result = ArchiveSim(in);
        ASSERT_TRUE(result.zip.ok());
        ctx.SimTractFile = archiveFileName(result.number);
    }

    static zbfix::FixtureFolder* folder;
    static SetupPair* pair;
    static ResultsBlock* block;
    static ResultsBlock* other;
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
    AppContext ctx{platform, desktop};
    std::unique_ptr<frmsimout> window;
    run::JobId runJob = 0;  // the job of the run launchRun started last
};
zbfix::FixtureFolder* ResultsWindow::folder = nullptr;
SetupPair* ResultsWindow::pair = nullptr;
ResultsBlock* ResultsWindow::block = nullptr;
ResultsBlock* ResultsWindow::other = nullptr;

TEST_F(ResultsWindow, ShowsStoredResultsAndChoosesTables) {
    EXPECT_FALSE(window->FormLoading);
    EXPECT_TRUE(window->tablePanel().summaryGrid()->isVisible());
    EXPECT_FALSE(window->bars().tool("SBar", "SortA") && window->bars().tool("SBar", "SortA")->isEnabled());
    keepPicture(*window, "results_window_viewing.png");
    window->ToolClick("True Count Won/Lost", 12);
    EXPECT_EQ(ctx.settings.Settings.ResultsTableNumber, 12);
    EXPECT_EQ(ctx.settings.Settings.ChartTitle, "True Count Won/Lost");
    EXPECT_TRUE(window->tablePanel().tableGrid()->isVisible());
    EXPECT_EQ(window->bars().currentTable()->text().toStdString(), "True Count Won/Lost");
    EXPECT_TRUE(window->bars().tool("Won/Lost", "True Count Won/Lost")->isChecked());
    // A sort keeps until the next table choice.
    window->ToolClick("dddd03", 0);
    EXPECT_EQ(ctx.resultsView.SortMode, 4);
    EXPECT_EQ(ctx.resultsView.SortColumn, 3);
    window->ToolClick("Summary Chart", 100);
    EXPECT_EQ(ctx.resultsView.SortMode, 0);
    EXPECT_EQ(ctx.settings.Settings.ResultsTableNumber, 0);
    EXPECT_FALSE(window->bars().tool("Won/Lost", "True Count Won/Lost")->isChecked());
}

// ZbQm opens the batch viewer over the run shown, named by the run's set-up
// (the viewer's caption is "Quillam It! - " and that name).
TEST_F(ResultsWindow, TheViewerOfTheRunIsNamedByItsSetUp) {
    test::FakeQuillamPort quillam;
    int shown = 0;
    quillam.showFromResults = [&](QWidget*) { ++shown; };
    auto registered = ctx.windows.add(quillam);
    QPushButton* zbqm = window->findChild<QPushButton*>("cmdZbQm");
    ASSERT_NE(zbqm, nullptr);
    zbqm->click();
    EXPECT_EQ(shown, 1);
    ASSERT_FALSE(trimBlanks(pair->seat.SetupName).empty());
    EXPECT_EQ(quillam.viewerRunName, trimBlanks(pair->seat.SetupName));
}

// The title as a settings file holds it, padded to its fixed width: the
// box shows the title alone.
TEST_F(ResultsWindow, TheCurrentTableBoxShowsTheStoredTitleWithoutItsPadding) {
    ctx.settings.update([](auto& s) {
        s.ResultsTableNumber = 12;
        s.ChartTitle = fieldText("True Count Won/Lost", 50);
    });
    openWindow();
    EXPECT_EQ(window->bars().currentTable()->text().toStdString(), "True Count Won/Lost");
}

// The settings keep the table's name padded to its field; the menu bar's box
// shows the name whole, from its first letter.
TEST_F(ResultsWindow, TheCurrentTableBoxShowsTheNameWhole) {
    ctx.settings.update([](auto& s) { s.ChartTitle = std::string("Summary Chart") + std::string(37, ' '); });
    openWindow();
    QLineEdit* box = window->bars().currentTable();
    EXPECT_EQ(box->text().toStdString(), "Summary Chart");
    EXPECT_EQ(box->cursorPosition(), 0);
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->contentsRect().width());
    keepPicture(*window, "results_current_table_box.png");
}

// The report dialog offers the seats of the run, and only them: a run of two
// seats has boxes for seats 1 and 2 and the totals.
TEST_F(ResultsWindow, TheReportDialogOffersTheSeatsOfTheRun) {
    ctx.setup.edit([](auto& sim, auto& seats) {
        sim.PlayersChar = 2;
        seats.SeatHands = {1, 1, 1, 1, 1, 1, 1};
    });
    openWindow();
    window->ToolClick("Reports", 0);
    ASSERT_TRUE(window->ReportOptionsShown);
    for (int box = 0; box < 8; ++box) {
        QCheckBox* seat = window->findChild<QCheckBox*>("optnn" + QString::number(box));
        ASSERT_TRUE(seat) << box;
        EXPECT_EQ(seat->isVisibleTo(window.get()), box < 2 || box == 7) << seat->text().toStdString();
    }
}

TEST_F(ResultsWindow, CommandsWithoutARun) {
    // Abort Sim and Pause Sim say that no run plays here: no question, no pause box.
    window->ToolClick("Abort Sim", 0);
    EXPECT_EQ(platform.shown, std::vector<std::string>{kNoRunHere});
    window->ToolClick("sidebyside", 0);
    EXPECT_EQ(platform.shown.back(), "You must set the SimTract/SidebySide file first on the Archives page.");
    window->ToolClick("Pause Sim", 0);
    EXPECT_EQ(platform.shown.back(), kNoRunHere);
    EXPECT_EQ(platform.shown.size(), 3u) << "no pause box";
    window->ToolClick("sidebyside", 0);
    window->ComboChange("Updates", "10 Secs");
    EXPECT_EQ(ctx.settings.Settings.RefreshChoice, 10);
    EXPECT_EQ(window->tablesInterval(), 10000);
    window->ToolClick("Reverse", 0);
    EXPECT_TRUE(ctx.resultsView.ReverseAccumulation);
    window->ToolClick("Reverse", 0);
    EXPECT_FALSE(ctx.resultsView.ReverseAccumulation);
}

TEST_F(ResultsWindow, CommandsRefusedWhileARunGoesOn) {
    zb::testing::TempFolder programs;
    RunController controller({ctx.folders.data, programs.path()}, {}, &ctx.workers);
    auto running = launchWaitingRun(programs.path(), controller);
    ASSERT_TRUE(running && running->session() && running->session()->playsOnWorkers());
    running->ToolClick("Reports", 0);
    EXPECT_EQ(platform.shown.back(), "Cannot print while simulation is running.");
    running->ToolClick("Charts", 0);
    EXPECT_EQ(platform.shown.back(),
              "You must wait until the simulation is complete before displaying graphs.");
    running->ComboChange("SimTractNum", "3");
    EXPECT_EQ(platform.shown.back(), "Cannot use SimTract when sim is running");
    // A window that views stored results while the run goes on plays no
    // part in it: it refuses nothing, and it has no run to abort.
    platform.shown.clear();
    window->ToolClick("Abort Sim", 0);
    EXPECT_EQ(platform.shown, std::vector<std::string>{kNoRunHere});
    EXPECT_FALSE(window->session());
    EXPECT_TRUE(ctx.jobs().running(running->job()));
    running->AbortSim();
    EXPECT_TRUE(controller.workers().aliveWorkers().empty());
    running.reset();
    ctx.runController = nullptr;
}

TEST_F(ResultsWindow, SeatChoicesGoThroughTheSeatButtons) {
    window->ComboChange("Seat/Player", "2");
    EXPECT_EQ(window->seats().curPlayer(), 1);
    EXPECT_EQ(window->bars().combo("Seat/Playerx")->currentText(), "2");
    window->ComboChange("Seat/Player", "9");  // names no seat: nothing changes
    EXPECT_EQ(window->seats().curPlayer(), 1);
    window->ToolClick("Sum Multi-Hand Players", 0);
    EXPECT_TRUE(window->seats().multiHandSum());
    EXPECT_TRUE(window->bars().tool("GBar", "Sum Multi-Hand Players")->isChecked());
}

TEST_F(ResultsWindow, TheReportOptionsViewStoresItsChoicesAndPrintsTheChosenTables) {
    ctx.TableTitles.assign(241, "");
    ctx.TableTitles[0] = "Summary";
    ctx.TableTitles[12] = "True Count Won/Lost";
    window->ToolClick("True Count Won/Lost", 12);
    // The table as the window shows it, whose figures the report must print.
    const grid::GridDescription shownTable = window->tablePanel().tableGrid()->description();
    window->ToolClick("Reports", 0);
    ASSERT_TRUE(window->ReportOptionsShown);
    EXPECT_TRUE(window->bars().bar("PBar")->isVisibleTo(window.get()));
    EXPECT_FALSE(window->bars().bar("GBar")->isVisibleTo(window.get()));
    // Every table tool but the three a run without all tables withholds.
    ASSERT_EQ(window->List1()->count(), 58);
    keepPicture(*window, "report_options.png");
    QCheckBox* firstSeat = window->findChild<QCheckBox*>("optnn0");
    ASSERT_TRUE(firstSeat);
    firstSeat->setChecked(true);
    window->cmdSelect_Click(1);
    EXPECT_EQ(ctx.settings.Settings.PrintTableFlags[1], 'N');
    window->List1()->item(0)->setSelected(true);  // the configuration
    window->List1()->item(1)->setSelected(true);  // the summary
    window->List1()->item(2)->setSelected(true);  // true count won/lost
    EXPECT_EQ(ctx.settings.Settings.PrintTableFlags[2], 'Y');

    // The set-up page's facts come from the set-up window through the context.
    test::FakeSetupPort setup;
    setup.facts = SetupReportFacts{};
    setup.facts->configurationValues = {"5", "1", "52", "6", "100", "3", "0", "2"};
    setup.facts->rules = {{true, "Dealer hits soft 17"}};
    auto registered = ctx.windows.add(setup);
    test::RecordingReports reports;
    ctx.setReports(&reports);
    window->ToolClick("Print2", 0);
    ctx.setReports(nullptr);
    // The chosen reports as one job straight to the printer, each from a
    // new page.
    ASSERT_EQ(reports.requests.size(), 1u);
    const test::RecordedReport& table = reports.requests[0];
    EXPECT_EQ(table.kind, report::kResultsReport);
    EXPECT_FALSE(table.preview);
    EXPECT_TRUE(table.document.printable()) << table.document.failure().value_or("");
    EXPECT_EQ(table.document.header(), "|" + trimBlanks(pair->seat.SetupName));
    int pageBreaks = 0;
    for (const report::ReportItem& item : table.document.items())
        pageBreaks += std::holds_alternative<report::PageBreakItem>(item) ? 1 : 0;
    EXPECT_EQ(pageBreaks, 2);
    EXPECT_TRUE(table.prints("Configuration"));
    EXPECT_TRUE(table.prints("Shuffle point"));
    EXPECT_TRUE(table.prints("52"));
    EXPECT_TRUE(table.prints("Summary"));
    EXPECT_EQ(platform.shown.back(), "Done: 3 reports went to the printer.");
    // The report options view reports by player: seat button 8 is pressed.
    EXPECT_TRUE(table.prints("Player #1: True Count Won/Lost"));
    // Every figure of the window's table is printed.
    int figures = 0;
    for (int r = 2; r < shownTable.rows(); ++r)
        for (int c = 1; c < shownTable.cols(); ++c) {
            const std::string& text = shownTable.text(r, c);
            if (text.empty() || !cellHasContent(text, 12)) continue;
            EXPECT_TRUE(table.prints(text)) << "row " << r << " column " << c << ": " << text;
            ++figures;
        }
    EXPECT_GT(figures, 10);

    // A job the printer refuses has been told as such by the report service:
    // the window does not say it is done over it.
    platform.shown.clear();
    platform.advance(1.0);  // a "Done: ..." now would not repeat the last one
    reports.refuseJobs = true;
    ctx.setReports(&reports);
    window->ToolClick("Print2", 0);
    ctx.setReports(nullptr);
    reports.refuseJobs = false;
    EXPECT_EQ(reports.requests.size(), 2u);
    EXPECT_TRUE(platform.shown.empty()) << platform.shown.back();

    // The printer set-up is the program's one printer dialog.
    ctx.setReports(&reports);
    window->ToolClick("printsetup", 0);
    ctx.setReports(nullptr);
    EXPECT_EQ(reports.printerSetups, 1);

    window->cmdSelect_Click(1);
    window->ToolClick("Print2", 0);
    EXPECT_EQ(platform.shown.back(), "You have not selected any reports");
    window->cmdSelect_Click(0);
    firstSeat->setChecked(false);
    window->ToolClick("Print2", 0);
    EXPECT_EQ(platform.shown.back(), "You have not selected any seats");
    window->ToolClick("Exit2", 0);
    EXPECT_FALSE(window->ReportOptionsShown);
    EXPECT_EQ(ctx.settings.Settings.ResultsTableNumber, 12) << "the table shown before comes back";
    EXPECT_TRUE(window->bars().bar("GBar")->isVisibleTo(window.get()));
}

// The report dialog's choice of one line by its text.
void selectReportLine(QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text) list->item(i)->setSelected(true);
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(ResultsWindow, ThePrintBarWritesHtmlXmlAForumPostAndADocument) {
    ctx.TableTitles.assign(241, "");
    ctx.TableTitles[0] = "Summary";
    ctx.TableTitles[12] = "True Count Won/Lost & <more>";
    zb::testing::TempFolder out;
    ctx.folders.work = out.path();
    std::ofstream(ctx.folders.data / "simhtml2.txt", std::ios::binary) << "<HTML>\r";
    std::ofstream(ctx.folders.data / "simhtml3.txt", std::ios::binary) << "</HTML>\r";
    int dialogs = 0;
    window->chooseExportFile = [&](ExportTarget target) -> std::optional<std::string> {
        ++dialogs;
        const char* name = target == ExportTarget::Xml ? "r.xml" : target == ExportTarget::Html ? "r.htm" : "r.odt";
        return (out / name).string();
    };
    window->ToolClick("Reports", 0);
    window->cmdSelect_Click(1);
    selectReportLine(window->List1(), "Summary");
    selectReportLine(window->List1(), "Won/Lost: True Count Won/Lost");
    for (const char* seat : {"optnn0", "optnn1"}) window->findChild<QCheckBox*>(seat)->setChecked(true);
    keepPicture(*window, "report_dialog_choice.png");

    // Without the set-up window the configuration cannot go out: the print
    // says how many reports did, and not that it is done.
    selectReportLine(window->List1(), "Configuration");
    test::RecordingReports reports;
    ctx.setReports(&reports);
    window->ToolClick("Print2", 0);
    ctx.setReports(nullptr);
    ASSERT_EQ(reports.requests.size(), 1u);
    EXPECT_EQ(platform.shown.back(), "3 of the 4 reports went to the printer.");
    window->List1()->item(0)->setSelected(false);

    // HTML: framed by the templates, the table once per player, texts escaped.
    window->ToolClick("WWW", 0);
    EXPECT_EQ(platform.shown.back(), "Done: 3 reports were written to \"" + (out / "r.htm").string() + "\".");
    const std::string html = fileText(out / "r.htm");
    EXPECT_EQ(html.rfind("<HTML>\r<H2 ALIGN=CENTER>", 0), 0u);
    EXPECT_EQ(html.substr(html.size() - 8), "</HTML>\r");
    EXPECT_NE(html.find("<b>Player #1: True Count Won/Lost &amp; &lt;more&gt;</b>"), std::string::npos);
    EXPECT_NE(html.find("<b>Player #2: True Count Won/Lost &amp; &lt;more&gt;</b>"), std::string::npos);

    // XML: well formed, the summary's three tables, then the table per player.
    window->ToolClick("XML", 0);
    EXPECT_EQ(platform.shown.back(), "Done: 3 reports were written to \"" + (out / "r.xml").string() + "\".");
    QXmlStreamReader xml(QByteArray::fromStdString(fileText(out / "r.xml")));
    QStringList tables;
    int rows = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("table"))
            tables << xml.attributes().value("name").toString();
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) ++rows;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(tables, QStringList({"Summary", "Strategies", "Totals", "Player #1: True Count Won/Lost & <more>",
                                   "Player #2: True Count Won/Lost & <more>"}));
    EXPECT_GT(rows, 10);

    // The forum post: on the clipboard, and in "temp.htm" of the work folder.
    QGuiApplication::clipboard()->setText("before");
    window->ToolClick("Post-It", 0);
    EXPECT_EQ(platform.shown.back(), "Done: 3 reports were written to \"" + (out / "temp.htm").string() +
                                         "\", and the post is on the clipboard.");
    const QString post = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(post.startsWith("[b][color=#0000FF]")) << post.left(80).toStdString();
    EXPECT_TRUE(post.endsWith("[/TABLE][/B]")) << post.right(80).toStdString();
    EXPECT_EQ(QString::fromStdString(fileText(out / "temp.htm")), post);
    // No HTML is left in the post: each player's table title is a bold cell.
    for (const char* html : {"<TD", "<font", "</FONT>", "<b>", "</CENTER>"})
        EXPECT_FALSE(post.contains(html)) << html;
    EXPECT_TRUE(post.contains("[TD][b]Player #1: True Count Won/Lost & <more>[/b][/TD]"))
        << post.toStdString();

    // Too large: refused, no "Done.", the clipboard unchanged; the next post works.
    test::FakeSetupPort setup;
    setup.facts = SetupReportFacts{};
    setup.facts->rules = {{true, "Dealer hits soft 17"}};
    auto registered = ctx.windows.add(setup);
    window->cmdSelect_Click(0);
    QGuiApplication::clipboard()->setText("before");
    window->ToolClick("Post-It", 0);
    EXPECT_EQ(platform.shown.back(), "Report too large for Quick-Post");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    window->cmdSelect_Click(1);
    selectReportLine(window->List1(), "Summary");
    window->ToolClick("Post-It", 0);
    EXPECT_EQ(platform.shown.back().rfind("Done: 1 report was written to ", 0), 0u) << platform.shown.back();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith("[/TABLE][/B]"));

    // The document: chosen once, opened by the desktop, appended to.
    window->ToolClick("MS Word", 0);
    EXPECT_EQ(platform.shown.back(), "Done: 1 report was added to \"" + (out / "r.odt").string() + "\".");
    ASSERT_FALSE(desktop.opened.empty());
    EXPECT_EQ(desktop.opened.back(), (out / "r.odt").string());
    const auto firstSize = std::filesystem::file_size(out / "r.odt");
    window->ToolClick("MS Word", 0);
    EXPECT_GT(std::filesystem::file_size(out / "r.odt"), firstSize);
    EXPECT_EQ(dialogs, 3);

    // A cancelled file dialog writes nothing.
    window->chooseExportFile = [](ExportTarget) -> std::optional<std::string> { return std::nullopt; };
    window->ToolClick("WWW", 0);
    EXPECT_EQ(platform.shown.back(), "Canceled");
    window->ToolClick("Exit2", 0);
}

// The texts of an XML file's elements named `name`.
QStringList xmlElementTexts(const QByteArray& text, const char* name) {
    QXmlStreamReader xml(text);
    QStringList found;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String(name))
            found << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    if (xml.hasError()) found << "error: " + xml.errorString();
    return found;
}

// Three seats at $10, $25 and $5 a unit, reported as the table's totals: the
// units figures of "All" are seat 1's, the excursions each seat's own and the
// hours by units none, and every output says so under its table in the
// words the window's tooltips use.
TEST_F(ResultsWindow, EveryOutputOfAllSaysWhatItsUnitsAre) {
    ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) {
        sim.SeatUnitSize[1] = 10;
        sim.SeatUnitSize[2] = 25;
        sim.SeatUnitSize[3] = 5;
    });
    ASSERT_EQ(ctx.CurSimSetup.PlayersChar, 3);
    const std::string units = seatOneUnitsTip(10);
    // The window: the summary's units under "All" carry the words as their tooltip.
    window->ComboChange("Seat/Player", "All");
    ASSERT_TRUE(window->seats().allSeats());
    EXPECT_EQ(window->tablePanel().summaryGrid()->description().cell(2, summary_column::kUnits).tip, units);

    ctx.TableTitles.assign(241, "");
    ctx.TableTitles[0] = "Summary";
    zb::testing::TempFolder out;
    std::ofstream(ctx.folders.data / "simhtml2.txt", std::ios::binary) << "<HTML>\r";
    std::ofstream(ctx.folders.data / "simhtml3.txt", std::ios::binary) << "</HTML>\r";
    window->chooseExportFile = [&](ExportTarget target) -> std::optional<std::string> {
        const char* name = target == ExportTarget::Xml    ? "r.xml"
                           : target == ExportTarget::Html ? "r.htm"
                                                          : "r.odt";
        return (out / name).string();
    };
    window->ToolClick("Reports", 0);
    window->cmdSelect_Click(1);
    selectReportLine(window->List1(), "Summary");
    selectReportLine(window->List1(), "Misc: Units per Hour");
    selectReportLine(window->List1(), "Misc: Bankroll Excursions");
    for (int seat = 0; seat < 8; ++seat)
        window->findChild<QCheckBox*>(QString("optnn%1").arg(seat))->setChecked(seat == kTotalsSeat);
    const QStringList notes = {QString::fromStdString(units), kHoursInOwnUnitsNote,
                               kExcursionsInOwnUnitsNote};

    test::RecordingReports reports;
    ctx.setReports(&reports);
    window->ToolClick("Print2", 0);
    ctx.setReports(nullptr);
    ASSERT_EQ(reports.requests.size(), 1u);
    for (const QString& note : notes)
        EXPECT_TRUE(reports.requests[0].prints(note.toStdString())) << note.toStdString();

    window->ToolClick("WWW", 0);
    EXPECT_EQ(platform.shown.back(), "Done: 3 reports were written to \"" + (out / "r.htm").string() + "\".");
    const std::string html = fileText(out / "r.htm");
    for (const QString& note : notes)
        EXPECT_NE(html.find("<p>" + note.toStdString() + "</p>"), std::string::npos) << note.toStdString();

    window->ToolClick("XML", 0);
    EXPECT_EQ(platform.shown.back(), "Done: 3 reports were written to \"" + (out / "r.xml").string() + "\".");
    EXPECT_EQ(xmlElementTexts(QByteArray::fromStdString(fileText(out / "r.xml")), "note"), notes);

    // The document, read back by unzip and an XML reader of its own.
    window->ToolClick("MS Word", 0);
    EXPECT_EQ(platform.shown.back(), "Done: 3 reports were added to \"" + (out / "r.odt").string() + "\".");
    QProcess unzip;
    unzip.start("unzip", {"-p", QString::fromStdString((out / "r.odt").string()), "content.xml"});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString content = xmlElementTexts(unzip.readAllStandardOutput(), "body").join(' ').simplified();
    for (const QString& note : notes)
        EXPECT_TRUE(content.contains(note)) << note.toStdString();
    window->ToolClick("Exit2", 0);
}

TEST_F(ResultsWindow, OpeningAndClosingTheReportDialogKeepsTheTableAndSeat) {
    window->ToolClick("True Count Won/Lost", 12);
    window->ComboChange("Seat/Player", "2");
    ASSERT_EQ(window->seats().curPlayer(), 1);
    const bool sum = window->seats().multiHandSum();
    window->ToolClick("Reports", 0);
    window->ToolClick("Exit2", 0);
    EXPECT_EQ(ctx.settings.Settings.ResultsTableNumber, 12);
    EXPECT_EQ(window->seats().curPlayer(), 1);
    EXPECT_EQ(window->seats().multiHandSum(), sum);
}

TEST_F(ResultsWindow, ThePauseBoxSaysItCannotHoldWorkers) {
    // A run on stand-in workers that only wait to be ended.
    zb::testing::TempFolder programs;
    RunController controller({ctx.folders.data, programs.path()}, {}, &ctx.workers);
    auto running = launchWaitingRun(programs.path(), controller);
    ASSERT_TRUE(running->session() && running->session()->playsOnWorkers());
    EXPECT_EQ(controller.workers().aliveWorkers().size(), 2u);

    std::string said;
    Qt::WindowFlags frame;
    bool resizable = true;
    QTimer::singleShot(50, [&said, &frame, &resizable] {
        if (auto* box = qobject_cast<Message3*>(QApplication::activeModalWidget())) {
            said = box->SSPanel1->text().toStdString();
            frame = box->windowFlags();
            resizable = box->minimumSize() != box->maximumSize();
            box->close();
        }
    });
    running->ToolClick("Pause Sim", 0);
    EXPECT_EQ(said, kPauseNotInWorkers);
    EXPECT_FALSE(frame.testFlag(Qt::WindowMinimizeButtonHint) || frame.testFlag(Qt::WindowMaximizeButtonHint))
        << "a message box has a close box only";
    EXPECT_FALSE(resizable) << "a box keeps its size: no window manager offers to maximise it";
    EXPECT_FALSE(running->runEnded());
    // An abort ends the run and its workers.
    running->AbortSim();
    EXPECT_TRUE(controller.workers().aliveWorkers().empty());
    // The run's message is shown once the owner's stop has returned (not
    // from inside it, and with no turn of the event loop to wait for): the
    // window has said it once and dealt with the end as its Abort returns.
    EXPECT_EQ(std::count(platform.shown.begin(), platform.shown.end(), "Aborted."), 1)
        << ::testing::PrintToString(platform.shown);
    EXPECT_TRUE(running->runEnded());
    running.reset();
    ctx.runController = nullptr;
}

// Seconds of an "h:mm:ss" text.
double clockSeconds(const std::string& text) {
    int hours = 0, minutes = 0, seconds = 0;
    if (std::sscanf(text.c_str(), "%d:%d:%d", &hours, &minutes, &seconds) != 3) return -1;
    return hours * 3600.0 + minutes * 60.0 + seconds;
}

// The figures under the progress bar, by their last word ("left", "elapsed",
// "rounds/s"): the text before it.
std::map<std::string, std::string> runFigures(frmsimout& window) {
    std::map<std::string, std::string> figures;
    for (const QString& line : window.tablePanel().runFigures()->text().split('\n')) {
        const qsizetype space = line.lastIndexOf(' ');
        if (space > 0) figures[line.mid(space + 1).toStdString()] = line.left(space).toStdString();
    }
    return figures;
}

TEST_F(ResultsWindow, ARunOnWorkersShowsItsShareRateAndTimesAsItGoes) {
    // Stand-in workers that leave a quarter of the run, then, once told,
    // three quarters, and wait to be ended.
    zb::testing::TempFolder programs;
    const std::filesystem::path program = programs / kWorkerProgramName;
    std::ofstream(program) << "#!/bin/sh\n"
                              "n=${1%%,*}\n"
                              "d=\"$ZB_DATA_DIR\"\n"
                              "cp \"$d/first$n.SZZ\" \"$d/part$n\" && mv \"$d/part$n\" \"$d/xxx$n.SZZ\"\n"
                              "while [ ! -f \"$d/second\" ]; do sleep 0.02; done\n"
                              "cp \"$d/second$n.SZZ\" \"$d/part$n\" && mv \"$d/part$n\" \"$d/xxx$n.SZZ\"\n"
                              "exec sleep 30\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const std::filesystem::path data = ctx.folders.data;
    for (int n = 1; n <= 2; ++n)
        for (const auto& [stage, rounds] : {std::pair{"first", 1e6f}, std::pair{"second", 3e6f}}) {
            ResultsBlock played;
            played.single(step::RoundsPlayed) = rounds;
            played.single(step::ShufflesLastChunk) = 10;
            WriteResultsBlockFile(played, data / (stage + std::to_string(n) + ".SZZ"));
        }
    RunController controller({data, programs.path()}, {}, &ctx.workers);
    ctx.runController = &controller;
    ctx.settings.update([&](auto& s) { s.ThreadsSetting = 3; });  // two workers of 4 million rounds
    ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) { setTotalRoundsCount(sim, 8'000'000); });
    auto running = launchRun();
    running->resize(1200, 800);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_TRUE(running->session() && running->session()->playsOnWorkers());
    const auto share = [&] { return running->tablePanel().progressGrid()->text(7, 0); };
    const auto tickUntilShare = [&](const std::string& wanted) {
        for (int i = 0; i < 500 && share() != wanted; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            running->session()->tick();
            QApplication::processEvents();
        }
        return share() == wanted;
    };
    // A second and more into the run a quarter is played: at that pace the
    // rest takes three times as long again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    ASSERT_TRUE(tickUntilShare("25%"));
    const auto first = runFigures(*running);
    ASSERT_TRUE(first.count("left") && first.count("elapsed") && first.count("rounds/s")) << first.size();
    EXPECT_GE(clockSeconds(first.at("left")), 4);
    EXPECT_GE(clockSeconds(first.at("elapsed")), 1);
    keepPicture(*running, "results_run_figures.png");
    // Three quarters a moment later: the share grows and the time left falls.
    std::ofstream(data / "second") << "";
    ASSERT_TRUE(tickUntilShare("75%"));
    const auto second = runFigures(*running);
    ASSERT_TRUE(second.count("left"));
    EXPECT_LT(clockSeconds(second.at("left")), clockSeconds(first.at("left")));
    EXPECT_GE(clockSeconds(second.at("elapsed")), clockSeconds(first.at("elapsed")));

    // Once the run has ended the figures go; the workers' files with it.
    running->AbortSim();
    QApplication::processEvents();  // the end is dealt with once the abort has returned
    EXPECT_TRUE(running->runEnded());
    EXPECT_TRUE(running->tablePanel().runFigures()->isHidden());
    EXPECT_FALSE(std::filesystem::exists(data / "xxx1.SZZ"));
    running.reset();
    ctx.runController = nullptr;
    for (const char* name : {"first1.SZZ", "first2.SZZ", "second1.SZZ", "second2.SZZ", "second"})
        std::filesystem::remove(data / name);
}

// Two stand-in workers that each play a share of 4 million rounds (from
// "final<n>.SZZ", written here) and end; with waitForFinish they play it
// only once a file "finish" appears in the data folder.
void writeTwoStandInWorkers(const std::filesystem::path& programs, const std::filesystem::path& data,
                            bool waitForFinish) {
    const std::filesystem::path program = programs / kWorkerProgramName;
    std::ofstream(program) << "#!/bin/sh\n"
                              "n=${1%%,*}\n"
                              "d=\"$ZB_DATA_DIR\"\n"
                           << (waitForFinish ? "while [ ! -f \"$d/finish\" ]; do sleep 0.02; done\n" : "")
                           << "cp \"$d/final$n.SZZ\" \"$d/part$n\" && mv \"$d/part$n\" \"$d/xxx$n.SZZ\"\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    for (int n = 1; n <= 2; ++n) {
        ResultsBlock played;
        played.single(step::RoundsPlayed) = 4e6f;
        played.single(step::ShufflesLastChunk) = 10;
        WriteResultsBlockFile(played, data / ("final" + std::to_string(n) + ".SZZ"));
    }
}

TEST_F(ResultsWindow, ARunThatEndsUnderItsAbortQuestionClosesItAndSaysOnceThatItEnded) {
    zb::testing::TempFolder programs;
    const std::filesystem::path data = ctx.folders.data;
    writeTwoStandInWorkers(programs.path(), data, /*waitForFinish=*/true);
    RunController controller({data, programs.path()}, {}, &ctx.workers);
    ctx.runController = &controller;
    ctx.settings.update([&](auto& s) {
        s.ThreadsSetting = 3;     // two workers of 4 million rounds
        s.MultiSimRunNumber = 1;  // a single run, as the launch leaves it
    });
    ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) { setTotalRoundsCount(sim, 8'000'000); });
    auto running = launchRun();
    int completeBoxes = 0;
    running->showSimComplete = [&] { ++completeBoxes; };
    for (int i = 0; i < 500 && controller.workers().aliveWorkers().size() < 2; ++i) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(controller.workers().aliveWorkers().size(), 2u);
    platform.shown.clear();

    // The user asks to abort; while the question is open the workers finish.
    bool asked = false;
    QPointer<Message2> question;
    QTimer::singleShot(50, [&] {
        question = qobject_cast<Message2*>(QApplication::activeModalWidget());
        asked = question != nullptr;
        std::ofstream(data / "finish") << "";
    });
    // A question still open after 20 seconds is closed so that the test ends.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        if (question) question->reject();
    });
    giveUp.start(20000);
    running->ToolClick("Abort Sim", 0);
    EXPECT_TRUE(giveUp.isActive()) << "the question stayed open after the run ended";
    giveUp.stop();
    ASSERT_TRUE(asked);
    for (int i = 0; i < 100 && !running->runEnded(); ++i)
        QApplication::processEvents();
    EXPECT_TRUE(running->runEnded());
    EXPECT_EQ(completeBoxes, 1) << "the end is said once; said: " << ::testing::PrintToString(platform.shown);
    for (const std::string& said : platform.shown)
        EXPECT_NE(said, "No simulation is running.");
    EXPECT_EQ(ctx.jobs().outcome(runJob), run::JobEnd::Completed) << "the moot question stopped nothing";
    running.reset();
    ctx.runController = nullptr;
    for (const char* name : {"final1.SZZ", "final2.SZZ", "finish"})
        std::filesystem::remove(data / name);
}

// The end of a run is said once the owner's step that ended it has
// returned: no event of the event loop comes between.
TEST_F(ResultsWindow, TheEndIsSaidAsTheOwnersTickThatEndedTheRunReturns) {
    zb::testing::TempFolder programs;
    const std::filesystem::path data = ctx.folders.data;
    writeTwoStandInWorkers(programs.path(), data, /*waitForFinish=*/false);
    RunController controller({data, programs.path()}, {}, &ctx.workers);
    ctx.runController = &controller;
    ctx.settings.update([&](auto& s) {
        s.ThreadsSetting = 3;  // two workers of 4 million rounds
        s.MultiSimRunNumber = 1;
    });
    ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) { setTotalRoundsCount(sim, 8'000'000); });
    auto running = launchRun();
    ASSERT_TRUE(running && running->session());
    run::RunSession* session = running->session();
    int completeBoxes = 0;
    running->showSimComplete = [&] { ++completeBoxes; };
    ASSERT_NE(running->job(), 0u);
    // The owner is ticked here alone: the event loop does not run.
    for (int i = 0; i < 1000 && !session->ended(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ctx.jobs().tick();
    }
    ASSERT_TRUE(session->ended());
    EXPECT_EQ(completeBoxes, 1) << "said: " << ::testing::PrintToString(platform.shown);
    EXPECT_TRUE(running->runEnded());
    EXPECT_TRUE(controller.workers().aliveWorkers().empty());
    running.reset();
    ctx.runController = nullptr;
    for (const char* name : {"final1.SZZ", "final2.SZZ"})
        std::filesystem::remove(data / name);
}

// A message still open when a run ends (a worker's failure that an earlier
// step of its series said) is read first: "Simulation Complete." opens once
// it has been closed, not over it.
TEST_F(ResultsWindow, TheEndsBoxWaitsForAMessageStillOpen) {
    zb::testing::TempFolder programs;
    const std::filesystem::path data = ctx.folders.data;
    writeTwoStandInWorkers(programs.path(), data, /*waitForFinish=*/false);
    RunController controller({data, programs.path()}, {}, &ctx.workers);
    ctx.runController = &controller;
    ctx.settings.update([&](auto& s) {
        s.ThreadsSetting = 3;  // two workers of 4 million rounds
        s.MultiSimRunNumber = 1;
    });
    ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) { setTotalRoundsCount(sim, 8'000'000); });
    auto running = launchRun();
    ASSERT_TRUE(running && running->session());
    run::RunSession* session = running->session();
    int completeBoxes = 0;
    running->showSimComplete = [&] { ++completeBoxes; };
    int boxesWhileOpen = -1;
    platform.whileShown = [&](const std::string&) {
        // The run ends while the message is open.
        for (int i = 0; i < 1000 && !session->ended(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ctx.jobs().tick();
        }
        boxesWhileOpen = completeBoxes;
    };
    ctx.ShowMessage("Worker 1 was ended by signal 9, without a message.");
    platform.whileShown = nullptr;
    ASSERT_TRUE(session->ended());
    EXPECT_EQ(boxesWhileOpen, 0) << "\"Simulation Complete.\" opened over the message";
    EXPECT_EQ(completeBoxes, 1);
    running.reset();
    ctx.runController = nullptr;
    for (const char* name : {"final1.SZZ", "final2.SZZ"})
        std::filesystem::remove(data / name);
}

// A run whose workers find no room left in the data folder: the window says
// once that the run stopped and why, and its progress line keeps saying that
// it stopped. Each stand-in worker leaves a quarter of the run, waits until
// the other has left its file, and ends as a worker whose save found no room.
TEST_F(ResultsWindow, ARunStoppedByAFullDataFolderSaysSoOnceAndStaysStopped) {
    zb::testing::TempFolder programs;
    const std::filesystem::path data = ctx.folders.data;
    const std::filesystem::path program = programs / kWorkerProgramName;
    std::ofstream(program)
        << "#!/bin/sh\n"
           "n=${1%%,*}\n"
           "d=\"$ZB_DATA_DIR\"\n"
           "cp \"$d/full$n.SZZ\" \"$d/part$n\" && mv \"$d/part$n\" \"$d/xxx$n.SZZ\"\n"
           "o=$((3 - n)); while [ ! -f \"$d/xxx$o.SZZ\" ]; do sleep 0.02; done\n"
           "echo \"zbmultia $n: The results could not be saved: \\\"xxx$n.SZZ\\\": could not be "
           "written: No space left on device\" >&2\n"
           "exit "
        << protocol::kExitNoRoom << "\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    for (int n = 1; n <= 2; ++n) {
        ResultsBlock played;
        played.single(step::RoundsPlayed) = 2e6f;
        played.single(step::ShufflesLastChunk) = 10;
        WriteResultsBlockFile(played, data / ("full" + std::to_string(n) + ".SZZ"));
    }
    RunController controller({data, programs.path()}, {}, &ctx.workers);
    ctx.runController = &controller;
    ctx.settings.update([&](auto& s) {
        s.ThreadsSetting = 3;  // two workers of 4 million rounds
        s.MultiSimRunNumber = 1;
    });
    ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) { setTotalRoundsCount(sim, 8'000'000); });
    platform.shown.clear();
    test::FakeSetupPort setup;  // its archive page hears of the archived run
    const auto setupRegistered = ctx.windows.add(setup);
    auto running = launchRun();
    int completeBoxes = 0;
    running->showSimComplete = [&] { ++completeBoxes; };
    for (int i = 0; i < 1000 && !running->runEnded(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        QApplication::processEvents();
    }
    ASSERT_TRUE(running->runEnded());
    ASSERT_EQ(platform.shown.size(), 1u) << ::testing::PrintToString(platform.shown);
    EXPECT_EQ(
        platform.shown[0],
        "The run stopped: the data folder \"" + data.string() +
            "\" has no room left. The 4,000,000 of 8,000,000 rounds played were archived; any multi-sim or "
            "batch was stopped.");
    EXPECT_EQ(completeBoxes, 0);
    EXPECT_EQ(setup.refreshed, 1) << "the archive page lists the archived run at once";
    EXPECT_EQ(running->tablePanel().progressGrid()->text(7, 0), "50%");
    EXPECT_FALSE(running->tablePanel().runFigures()->isHidden());
    EXPECT_TRUE(running->tablePanel().runFigures()->text().endsWith("stopped"))
        << running->tablePanel().runFigures()->text().toStdString();
    running.reset();
    ctx.runController = nullptr;
    for (const char* name : {"full1.SZZ", "full2.SZZ"})
        std::filesystem::remove(data / name);
}

// The graphs window opens on the seat the results window shows, draws that
// seat's figures and says it in its seat lists; a seat chosen there stays its
// own, and the results window's seat list keeps what it showed.
TEST_F(ResultsWindow, TheGraphsWindowOpensOnTheSeatShownAndLeavesItsChoice) {
    struct Case {
        const char* shown;  // the results window's seat list
        int chartedSeat;    // the seat whose figures the charts read (0..6)
        const char* chosenThere;
    };
    const Case cases[] = {{"3", 2, "All"}, {"2", 1, "3"}, {"All", 0, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        window->ComboChange("Seat/Player", c.shown);
        const bool allShown = window->seats().allSeats();
        const int seatShown = window->seats().curPlayer();
        std::string opened, openedOther, chosen;
        int charted = -1;
        bool summedInGraphs = false;
        QTimer::singleShot(50, [&] {
            auto* graphs = qobject_cast<zb::results::frmgraphs*>(QApplication::activeModalWidget());
            ASSERT_NE(graphs, nullptr);
            opened = graphs->bands().dropDown("Seat/Player")->currentText().toStdString();
            openedOther = graphs->seatText();
            charted = graphs->seats().CurPlayer();
            summedInGraphs = graphs->seats().allSeatsOn();
            graphs->seatChosen(c.chosenThere);
            chosen = graphs->seatText();
            graphs->close();
        });
        window->ToolClick("Charts", 0);
        EXPECT_EQ(opened, c.shown);
        EXPECT_EQ(openedOther, c.shown);
        EXPECT_EQ(charted, c.chartedSeat);
        EXPECT_EQ(summedInGraphs, std::string(c.shown) == "All");
        EXPECT_EQ(chosen, c.chosenThere);
        EXPECT_EQ(window->seats().allSeats(), allShown) << "the results window's choice stays";
        EXPECT_EQ(window->seats().curPlayer(), seatShown);
        EXPECT_EQ(window->bars().combo("Seat/Playerx")->currentText().toStdString(), c.shown);
    }
}

// "Abort Sim" asks through the one way to ask (the recording fake hears
// it): Continue keeps the run, Abort stops it and its workers.
TEST_F(ResultsWindow, AbortSimAsksThroughTheAskServiceAndStopsOnlyOnAbort) {
    zb::testing::TempFolder programs;
    RunController controller({ctx.folders.data, programs.path()}, {}, &ctx.workers);
    auto running = launchWaitingRun(programs.path(), controller);
    ASSERT_EQ(controller.workers().aliveWorkers().size(), 2u);
    zb::test::RecordingAskUser asked(&ctx.messages);
    ctx.setAsk(&asked);
    asked.answers = {Answer::No, Answer::Yes};
    // A box that passes the ask service by is closed after a while, so that
    // the test ends.
    QTimer giveUp;
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->reject();
    });
    giveUp.start(2000);
    running->ToolClick("Abort Sim", 0);
    EXPECT_TRUE(ctx.jobs().running(running->job())) << "Continue stopped the run";
    running->ToolClick("Abort Sim", 0);
    giveUp.stop();
    ctx.setAsk(nullptr);
    EXPECT_EQ(asked.asked.size(), 2u) << "the abort question passed the ask service by";
    for (const Question& q : asked.asked) {
        EXPECT_EQ(q.look, QuestionLook::AbortBox);
        EXPECT_EQ(q.text, "Do you wish to Abort the current sim?");
    }
    EXPECT_TRUE(controller.workers().aliveWorkers().empty());
    EXPECT_FALSE(ctx.jobs().running(running->job()));
    ctx.jobs().stopAll();  // whatever was found, nothing runs on
    running.reset();
    ctx.runController = nullptr;
}

// The end's box of a run in which no seat played says so under
// "Simulation Complete."; a run that was played ends with the words alone.
TEST_F(ResultsWindow, TheEndOfARunNobodyPlayedSaysSo) {
    zb::test::RecordingAskUser asked(&ctx.messages);
    ctx.setAsk(&asked);
    window->showSimComplete();
    ResultsBlock nobody;
    nobody.single(step::RoundsPlayed) = 1'000'000;
    ctx.Results = nobody;
    frmsimout onNobody(ctx);  // a window on those results
    onNobody.showSimComplete();
    ctx.setAsk(nullptr);
    EXPECT_EQ(asked.informs, (std::vector<std::string>{
                                 "Simulation Complete.",
                                 "Simulation Complete.\n\nNo seat played a round: every seat sat out all "
                                 "1,000,000 rounds."}));
}

TEST_F(ResultsWindow, TheColumnChooserHidesASummaryColumnAtOnce) {
    const auto& summary = window->tablePanel().summaryGrid()->description();
    ASSERT_NE(summary.colWidth(16), 0) << "N0 shows at first";
    QTimer::singleShot(50, [this, &summary] {
        auto* chooser = qobject_cast<frmCols2*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        chooser->OptCol[15]->setChecked(false);  // "N0"
        QApplication::processEvents();
        EXPECT_EQ(window->tablePanel().summaryGrid()->description().colWidth(16), 0);
        chooser->roundsPerHour->setValue(50);
        chooser->close();
    });
    const float hoursBefore = ctx.Results.single(zb::step::HoursPlayed);
    window->cmdCustCol_Click();
    EXPECT_EQ(ctx.settings.Settings.ResultsColumns[16], -1);
    EXPECT_EQ(summary.colWidth(16), 0);
    EXPECT_EQ(ctx.CurSimSetup.RoundsPerHour, 50);
    EXPECT_FLOAT_EQ(ctx.Results.single(zb::step::HoursPlayed), 2 * hoursBefore);
}

TEST_F(ResultsWindow, SideBySideAndTheDifferenceOfATable) {
    ASSERT_NO_FATAL_FAILURE(archiveTheOtherRunToCompare());
    ctx.Results = *block;

    window->ToolClick("True Count Won/Lost", 12);
    const grid::GridDescription viewed = window->tablePanel().tableGrid()->description();
    window->ToolClick("sidebyside", 0);
    ASSERT_EQ(ctx.resultsView.SideBySideMode, 2);
    ASSERT_TRUE(window->G1A()->isVisibleTo(window.get()));
    const grid::GridDescription compared = window->G1A()->description();
    const grid::GridDescription left = window->tablePanel().tableGrid()->description();
    ASSERT_EQ(left.rows(), viewed.rows());
    for (int r = 0; r < left.rows(); ++r)
        for (int c = 0; c < left.cols(); ++c)
            ASSERT_EQ(left.text(r, c), viewed.text(r, c)) << "the left grid keeps the run viewed";
    EXPECT_TRUE(ctx.Results == *block) << "the results in memory stay the run viewed";
    keepPicture(*window, "side_by_side.png");
    // Rows at a positive count where both runs have hands: the difference
    // of every figure is the viewed figure less the compared one.
    window->ComboChange("SimTractNum", "-");
    EXPECT_EQ(ctx.resultsView.SideBySideMode, 0);
    const grid::GridDescription difference = window->tablePanel().tableGrid()->description();
    int checked = 0;
    for (int r = 2; r < std::min(viewed.rows(), compared.rows()); ++r)
        for (int c = 1; c < std::min(viewed.cols(), compared.cols()); ++c) {
            if (!isFigureCell(compared, r, c) || !isFigureCell(viewed, r, c)) continue;
            const float expected = ParsePercent(viewed.text(r, c)) - ParsePercent(compared.text(r, c));
            EXPECT_EQ(difference.text(r, c), differenceText(expected)) << r << ", " << c;
            ++checked;
        }
    EXPECT_GT(checked, 20);
    EXPECT_TRUE(ctx.Results == *block);
}

TEST_F(ResultsWindow, TheLiveChartFollowsItsSelectors) {
    window->ChartType(0)->setCurrentIndex(7);  // CPU%
    window->ChartType_Click();
    EXPECT_EQ(ctx.settings.Settings.StatsChartType, 6);
    window->DoStatsChartUp();
    window->DoStatsChartUp();
    window->DoStatsChart();
    EXPECT_TRUE(window->VTC()->isVisibleTo(window.get()));
    const float load = window->history().points(1, 6).back();
    EXPECT_GE(load, 0.0f);
    EXPECT_LE(load, 100.0f);
    window->ChartType(0)->setCurrentIndex(0);  // OFF
    window->ChartType_Click();
    EXPECT_FALSE(window->VTC()->isVisibleTo(window.get()));
}

// A wide table side by side: each grid keeps the columns of the single
// display (and scrolls across) instead of squeezing them into half the
// window, and a caption over each grid names its run.
TEST_F(ResultsWindow, SideBySideGridsStayReadableAndNameTheirRuns) {
    ASSERT_NO_FATAL_FAILURE(archiveTheOtherRunToCompare());
    auto columnsWidth = [](const grid::GridView* view) {
        int width = 0;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            width += view->columnWidth(c);
        return width;
    };
    window->ToolClick("True Count Percentages", 14);
    QApplication::processEvents();
    const int single = columnsWidth(window->tablePanel().tableGrid());
    window->ToolClick("sidebyside", 0);
    QApplication::processEvents();
    window->stats_output();
    QApplication::processEvents();
    for (const grid::GridView* side : {window->tablePanel().tableGrid(), window->G1A()}) {
        EXPECT_GE(columnsWidth(side), single * 9 / 10);
        EXPECT_LT(side->width(), columnsWidth(side)) << "the grid scrolls across";
    }
    EXPECT_TRUE(window->G1Caption()->isVisibleTo(window.get()));
    EXPECT_EQ(window->G1Caption()->text().toStdString(), "Viewed run: " + trimBlanks(pair->seat.SetupName));
    EXPECT_EQ(window->G1ACaption()->text().toStdString(),
              "Compared run: " + trimBlanks(pair->seat.SetupName) + " (" + ctx.SimTractFile + ")");
    keepPicture(*window, "side_by_side_wide_table.png");
    // The summaries stand one under the other, each under the caption that
    // names its run.
    window->ToolClick("Summary Chart", 100);
    QApplication::processEvents();
    ASSERT_TRUE(window->G2sbs()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->G1ACaption()->isVisibleTo(window.get()));
    EXPECT_TRUE(window->G2sbsCaption()->isVisibleTo(window.get()));
    EXPECT_EQ(window->G2sbsCaption()->text().toStdString(),
              "Compared run: " + trimBlanks(pair->seat.SetupName) + " (" + ctx.SimTractFile + ")");
    EXPECT_LT(window->tablePanel().summaryGrid()->geometry().bottom(),
              window->G2sbsCaption()->geometry().top());
    EXPECT_LT(window->G2sbsCaption()->geometry().bottom(), window->G2sbs()->geometry().top());
    EXPECT_GT(window->tablePanel().width(), window->width() * 2 / 3) << "no empty half beside them";
    keepPicture(*window, "side_by_side_summaries.png");
    window->ToolClick("sidebyside", 0);
    QApplication::processEvents();
    EXPECT_FALSE(window->G1Caption()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->G2sbsCaption()->isVisibleTo(window.get()));
}

// SimTract on the Summary, which has no table of cells to subtract, says
// why it does nothing there; on a table it subtracts.
TEST_F(ResultsWindow, SimTractOnTheSummarySaysWhyItCannot) {
    ASSERT_NO_FATAL_FAILURE(archiveTheOtherRunToCompare());
    window->ToolClick("Summary Chart", 0);
    QApplication::processEvents();
    ASSERT_EQ(ctx.settings.Settings.ResultsTableNumber, 0);
    platform.shown.clear();
    window->ToolClick("SimTract", 0);
    EXPECT_EQ(platform.shown,
              std::vector<std::string>{"SimTract compares the cells of a results table: choose "
                                       "a table other than the Summary first."});
    window->ToolClick("True Count Won/Lost", 12);
    platform.shown.clear();
    window->ToolClick("SimTract", 0);
    EXPECT_TRUE(platform.shown.empty()) << ::testing::PrintToString(platform.shown);
}

// Leaving a side-by-side display (its tool, or SimTract) lays the table out
// for the whole width again: laid out for the half width the grid had, its
// last columns (S. E. and Var.) got no width and their figures were gone.
TEST_F(ResultsWindow, LeavingSideBySideShowsEveryColumnOfTheTableAgain) {
    ASSERT_NO_FATAL_FAILURE(archiveTheOtherRunToCompare());
    window->resize(800, 800);  // the half width of a side-by-side display is narrow
    QApplication::processEvents();
    window->ToolClick("True Count Won/Lost", 12);
    QApplication::processEvents();
    const grid::GridView* table = window->tablePanel().tableGrid();
    const int columns = table->model()->columnCount();
    ASSERT_EQ(columns, 12);
    for (int c = 0; c < columns; ++c)
        ASSERT_FALSE(table->isColumnHidden(c)) << "column " << c << " in the single display";
    for (const char* leaving : {"sidebyside", "SimTract"}) {
        SCOPED_TRACE(leaving);
        window->ToolClick("sidebyside", 0);
        QApplication::processEvents();
        ASSERT_EQ(ctx.resultsView.SideBySideMode, 2);
        window->ToolClick(leaving, 0);
        QApplication::processEvents();
        EXPECT_EQ(ctx.resultsView.SideBySideMode, 0);
        for (int c = 0; c < columns; ++c)
            EXPECT_FALSE(table->isColumnHidden(c)) << "column " << c;
        EXPECT_EQ(table->description().text(1, 11), "Var.");
    }
}

// A compared run that cannot be read is said once, naming it, and the run
// viewed is shown alone again: its tables are drawn as they are chosen,
// with no further message.
TEST_F(ResultsWindow, ACompareRunThatCannotBeReadIsSaidOnceAndTheViewedRunShowsAlone) {
    Bytes stray(archive::kPayloadSize);
    for (std::size_t i = 0; i < stray.size(); ++i)
        stray[i] = static_cast<std::uint8_t>(i * 7919 % 251);
    const std::filesystem::path strayFile = ctx.folders.data / "stray.SZZ";
    writeFileAtomic(strayFile, stray);
    ASSERT_TRUE(zipFiles(ctx.folders.data / "sl9.SZP", {{strayFile, archive::kPayloadName}}).ok());
    ctx.SimTractFile = "sl9.SZP";
    platform.shown.clear();
    window->ToolClick("sidebyside", 0);
    QApplication::processEvents();
    ASSERT_EQ(platform.shown.size(), 1u);
    EXPECT_EQ(platform.shown.front(),
              "The compared run sl9.SZP could not be read: \"temp.SZZ\": is not a results block. Nothing was "
              "compared.");
    EXPECT_EQ(ctx.resultsView.SideBySideMode, 0);
    EXPECT_FALSE(window->bars().tool("SBar", "sidebyside")->isChecked());
    EXPECT_FALSE(window->G1A()->isVisibleTo(window.get()));
    window->ToolClick("True Count Won/Lost", 12);
    QApplication::processEvents();
    EXPECT_EQ(platform.shown.size(), 1u) << platform.shown.back();
    EXPECT_EQ(window->tablePanel().tableGrid()->description().text(1, 11), "Var.");
    EXPECT_TRUE(window->tablePanel().tableGrid()->isVisibleTo(window.get()));
}

// The figures of a run of a thousand million rounds: every count and sum of
// the short run scaled up (its averages stay as they were), so that counts
// run to ten digits and sums of units to more.
ResultsBlock scaledToAThousandMillionRounds(const ResultsBlock& run) {
    ResultsBlock scaled = run;
    const double factor = 1e9 / scaled.single(step::RoundsPlayed);
    for (const ResultsStep& s : resultsSteps()) {
        if (s.number == 1) continue;  // the version
        if (s.element == ResultsElement::Single)
            for (double& value : scaled.singles(s.number))
                value = static_cast<float>(value * factor);
        else if (s.element == ResultsElement::Double)
            for (double& value : scaled.doubles(s.number))
                value *= factor;
    }
    return scaled;
}

// The cells of a grid whose text is wider than the room the cell delegate
// draws it in (its column, or the columns it spans, less the margins and
// the grid line), measured at the view's font with the cell's own.
std::vector<std::string> cutCells(const grid::GridView& view) {
    std::vector<std::string> cut;
    const QAbstractItemModel& model = *view.model();
    for (int r = 0; r < model.rowCount(); ++r) {
        if (view.isRowHidden(r)) continue;
        for (int c = 0; c < model.columnCount(); ++c) {
            if (view.isColumnHidden(c)) continue;
            const QModelIndex index = model.index(r, c);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty() || (view.rowSpan(r, c) > 1 || view.columnSpan(r, c) > 1)) continue;
            QFont font = view.font();
            if (const QVariant own = index.data(Qt::FontRole); own.isValid())
                font = own.value<QFont>().resolve(font);
            const int room = view.columnWidth(c) - 2 * grid::kCellTextMargin - 1;
            for (const QString& line : text.split('\n'))
                if (QFontMetrics(font).horizontalAdvance(line) > room)
                    cut.push_back("(" + std::to_string(r) + "," + std::to_string(c) + ") \"" +
                                  line.toStdString() + "\" in " + std::to_string(room) + " px");
        }
    }
    return cut;
}

// A run of 1e9 rounds: every table, at the window's usual size and at a
// small one, draws every text whole: no column is narrower than its widest
// figure (a minus sign or a leading digit cut off is a wrong figure), and
// the grid has the window's width (no half kept for a compared run that is
// not shown) and spreads its columns over it.
TEST_F(ResultsWindow, EveryTableOfAThousandMillionRoundsDrawsItsFiguresWhole) {
    ctx.Results = scaledToAThousandMillionRounds(*block);
    for (const QSize size : {QSize(1600, 1000), QSize(760, 520)}) {
        window->resize(size);
        QApplication::processEvents();
        for (const TableInfo& table : resultsTables()) {
            if (table.title.empty()) continue;
            const std::string title(table.title);
            window->ToolClick(title, table.number == 0 ? 100 : table.number);
            QApplication::processEvents();
            const grid::GridView* view =
                table.number == 0 ? window->tablePanel().summaryGrid() : window->tablePanel().tableGrid();
            if (!view->isVisible()) continue;
            for (const std::string& cell : cutCells(*view))
                ADD_FAILURE() << title << " at " << size.width() << " px: " << cell;
            int columns = 0;
            for (int c = 0; c < view->model()->columnCount(); ++c)
                columns += view->isColumnHidden(c) ? 0 : view->columnWidth(c);
            EXPECT_GE(columns, view->viewport()->width() - 30) << title << " at " << size.width() << " px";
            // Beside the progress grid, the grid has the window's width.
            EXPECT_GT(view->width(), size.width() * 3 / 5) << title << " at " << size.width() << " px";
        }
        window->ToolClick("True Count Won/Lost", 12);
        QApplication::processEvents();
        keepPicture(*window, size.width() > 1000 ? "true_count_of_1e9_rounds_wide.png"
                                                 : "true_count_of_1e9_rounds_small.png");
        window->ToolClick("Summary Chart", 100);
        QApplication::processEvents();
        keepPicture(*window, size.width() > 1000 ? "summary_of_1e9_rounds_wide.png"
                                                 : "summary_of_1e9_rounds_small.png");
    }
}

// A run that did not keep all tables offers none of theirs, "Advantage
// (TBA)" among them, and the window does not reopen such a table (empty): it
// shows the summary.
TEST_F(ResultsWindow, ATableTheRunDidNotKeepIsNeitherOfferedNorReopened) {
    window.reset();
    ctx.setup.edit([&](auto& sim, auto&) { sim.MassiveData = 0; });
    ctx.settings.update([&](auto& s) {
        s.ResultsTableNumber = 8;
        s.ChartTitle = "Advantage (TBA)";
    });
    openWindow();
    EXPECT_FALSE(window->bars().tool("Dealt", "Advantage (TBA)")->isEnabled());
    EXPECT_EQ(ctx.settings.Settings.ResultsTableNumber, 0);
    EXPECT_EQ(window->bars().currentTable()->text().toStdString(), "Summary Chart");
    EXPECT_TRUE(window->tablePanel().summaryGrid()->isVisible());
    EXPECT_TRUE(window->bars().tool("Won/Lost", "True Count Won/Lost")->isEnabled());
}

// ZbSpread, the link and the column copy go to the spreadsheet window
// through its port; without one they say so and change nothing.
TEST_F(ResultsWindow, TheSpreadsheetCommandsFillTheSpreadsheetWindow) {
    const std::string notHere = "The spreadsheet window is not part of this build yet; nothing was changed.";
    window->ToolClick("ZbSpread", 0);
    EXPECT_EQ(platform.shown.back(), notHere);
    platform.advance(1);
    window->ToolClick("Link", 0);
    EXPECT_EQ(platform.shown.back(), notHere);
    EXPECT_FALSE(window->bars().tool("SBar", "Link") && window->bars().tool("SBar", "Link")->isChecked());

    test::FakeSpreadsheetPort spreadsheet;
    auto registered = ctx.windows.add(spreadsheet);
    window->ToolClick("ZbSpread", 0);
    EXPECT_EQ(spreadsheet.shown, 1);
    // The link: the summary now, then each table shown, the sheet cleared between tables.
    window->ToolClick("Link", 0);
    EXPECT_EQ(spreadsheet.linkSheetsStarted, 1);
    ASSERT_EQ(spreadsheet.linkPastes.size(), 1u);
    EXPECT_EQ(spreadsheet.linkPastes[0], grid::clipText(window->tablePanel().summaryGrid()->description()));
    window->ToolClick("True Count Won/Lost", 12);
    EXPECT_EQ(spreadsheet.linkSheetClears, 1);
    ASSERT_EQ(spreadsheet.linkPastes.size(), 2u);
    EXPECT_EQ(spreadsheet.linkPastes[1], grid::clipText(window->tablePanel().tableGrid()->description()));
    window->ToolClick("Link", 0);  // off: no more copies
    window->ToolClick("Summary Chart", 100);
    EXPECT_EQ(spreadsheet.linkPastes.size(), 2u);

    // The column copy of an unlocked grid: whole columns, side by side.
    window->ToolClick("True Count Won/Lost", 12);
    window->ToolClick("Unlock", 0);
    ASSERT_TRUE(ctx.resultsView.GridUnlocked);
    grid::GridView* g1 = window->tablePanel().tableGrid();
    const grid::GridDescription& shown = g1->description();
    ASSERT_GT(shown.cols(), 4);
    g1->selectColumn(2);
    emit g1->clicked(g1->model()->index(1, 2));
    g1->selectionModel()->select(
        QItemSelection(g1->model()->index(0, 3), g1->model()->index(shown.rows() - 1, 4)),
        QItemSelectionModel::ClearAndSelect);
    emit g1->clicked(g1->model()->index(1, 3));
    ASSERT_EQ(spreadsheet.columnPastes.size(), 2u);
    EXPECT_EQ(spreadsheet.columnPastes[0].column, 0);
    EXPECT_EQ(spreadsheet.columnPastes[0].text, grid::clipText(shown, {0, 2, shown.rows() - 1, 2}));
    EXPECT_EQ(spreadsheet.columnPastes[1].column, 1);
    EXPECT_EQ(spreadsheet.columnPastes[1].text, grid::clipText(shown, {0, 3, shown.rows() - 1, 4}));
    EXPECT_EQ(ctx.resultsView.WorksheetPasteColumn, 3);
    window->ToolClick("Unlock", 0);
    EXPECT_EQ(ctx.resultsView.WorksheetPasteColumn, 0);
}

// The window as the live links read it: a link made from the summary
// while it shows, refreshed while another table and seat are shown, puts
// the summary's figure back and returns to the table and seat the user had.
TEST_F(ResultsWindow, LiveLinksReadTheGridsAndPutTheWindowBack) {
    tools::ResultsLinkSource& source = *window;
    ASSERT_TRUE(source.ResultsWindowOpen());
    grid::GridView* g2 = window->tablePanel().summaryGrid();
    const grid::GridDescription& summary = g2->description();
    ASSERT_GT(summary.rows(), 3);
    EXPECT_EQ(source.cellText(tools::ResultsGrid::G2, 2, 1), summary.text(2, 1));
    EXPECT_EQ(source.cellText(tools::ResultsGrid::G2, summary.rows(), 1), "");
    EXPECT_EQ(source.cellText(tools::ResultsGrid::G2, -1, 0), "");
    g2->setCurrentIndex(g2->model()->index(2, 1));
    emit g2->clicked(g2->model()->index(2, 1));
    EXPECT_EQ(source.LastResultsGrid(), 0);
    EXPECT_EQ(source.currentText(tools::ResultsGrid::G2), summary.text(2, 1));

    zb::sheet::Workbook book;
    book.activeSheet().selection.active = {3, 2};
    tools::LinkTable links;
    ASSERT_TRUE(links.PasteLinkFromResults(book, &source).ok());
    ASSERT_EQ(links.liveLinks(), 1);
    const zb::sheet::Value linked = book.sheet(0).value(3, 2);
    EXPECT_FALSE(linked.isEmpty());

    // The user moves on: another table, seat 2; the cell is overwritten.
    window->ToolClick("True Count Won/Lost", 12);
    window->ComboChange("Seat/Player", "2");
    ASSERT_TRUE(book.setText(0, 3, 2, "stale").ok());
    book.activeSheet().selection.active = {7, 7};
    links.UpdateSS(book, &source);
    EXPECT_EQ(book.sheet(0).value(3, 2), linked);
    EXPECT_EQ(source.tableNumber(), 12);
    EXPECT_EQ(ctx.settings.Settings.ResultsTableNumber, 12);
    EXPECT_EQ(window->seats().curPlayer(), 1);
    EXPECT_EQ(source.seatIndex(), 1);
    EXPECT_EQ(window->bars().combo("Seat/Player")->currentText(), "2");
    EXPECT_TRUE(window->tablePanel().tableGrid()->isVisible());
    EXPECT_EQ(book.activeSheet().selection.active, (zb::sheet::CellPos{7, 7}));
}

}  // namespace
