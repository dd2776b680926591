// The archive view of the start-up window under the offscreen platform: its
// bars, the tree of a data folder with archived runs, and the commands as a
// user reaches them through the tools, with the windows of other areas
// recorded through the context.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdlib>
#include <filesystem>

#include "app/context/app_context.h"
#include "app/context/tests/fake_ports.h"
#include "app/setup/logic/archive_browser.h"
#include "app/setup/logic/main_toolbar.h"
#include "app/setup/logic/multi_sim_stats.h"
#include "app/setup/widgets/editor_pages.h"
#include "app/setup/widgets/frmgroup.h"
#include "app/setup/widgets/frmnotes.h"
#include "app/setup/widgets/frmsim.h"
#include "common/archive/archive_exchange.h"
#include "common/archive/archive_zip.h"
#include "common/archive/qt/archive_tree.h"
#include "common/archive/run_archive.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/grid/grid_description.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/results/results_figures.h"
#include "common/results/results_serializer.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"

namespace fs = std::filesystem;
using namespace zb;
using namespace zb::setup;

namespace {

// Drives the archive view of frmsim through its tools over a temporary data folder, and checks
// what the user is told, what is written to disk and what reaches the windows of other areas. The
// tests share a fixture with one context, a platform that records messages and a recorder that
// answers questions. Its archive() helper numbers runs from 1, so the tests know them as sl1.SZP,
// sl2.SZP and so on. A usual test archives runs, enters with the Find tool, selects nodes and
// clicks a tool. A second fixture puts the real set-up pages under the window.
constexpr std::time_t kWhen = 1700000000;

class ArchiveView : public ::testing::Test {
protected:
    // The order counts: the application must exist before a widget is made, and the pair "Open
    // one" is on disk before openConfiguration() asks for it by name. No configuration is opened
    // here, so a test starts without one unless it calls that helper.
    void SetUp() override {
        test::testApplication();
        data = folder.path();
        SetupPair open;
        open.seat.SetupName = "Open one";
        saveSetupPair(data, "Open one", open);
        ctx.folders.data = ctx.folders.work = ctx.folders.program = data;
        ctx.settings.OpenSettingsRecord(data, false);
        ctx.setAsk(&asked);  // questions are answered here; messages go on to the platform
        window = std::make_unique<frmsim>(ctx);
        window->Load();
    }
    // The window goes first because `asked` is declared after it and would otherwise be destroyed
    // while the window, whose context was given its address, still lives.
    void TearDown() override { window.reset(); }

    // Archives a run whose set-up is named `name`, then gives its record the
    // kind (and batch name) asked for.
    int32_t archive(const std::string& name, const std::string& kind = " ", float won = 1000) {
        SetupPair pair;
        pair.seat.SetupName = name;
        pair.seat.SetupTitle = "";
        pair.sim.RoundsPerHour = 100;
        pair.sim.SeatUnitSize.fill(25);
        ResultsBlock block;
        block.single(results::step::kRoundsPlayed) = 1e6f;
        block.single(results::step::kHoursPlayed) = 1e4f;
        block.dbl(results::step::kShoesDealt) = 2e4;
        block.single(results::step::kSeatHandsWon, 0, 0) = 1e6f;
        block.single(results::step::kSeatUnitsWonLost, 0, 0) = won;
        block.single(results::step::kSeatRoundsPlayed, 0, 0) = 1e6f;
        // With 1e6 rounds this is 121 squared units a round, a deviation of about 11. The default
        // win of 1000 units is 0.001 a round, and 1000 * 0.001 / 11 is 0.0909, which agrees with
        // the "0.09" that the multi-sim statistics test expects.
        block.dbl(results::step::kSeatSquaredResults, 0, 0) = 1.21e8;
        ArchiveContents contents;
        // The payload has three parts, the results block and the bytes of both set-up records, so
        // that a run can later be shown or loaded with its own set-up.
        SaveResultsBlock(block, contents.savedResults);
        contents.seatSetup = pair.seat.toBytes();
        contents.simSetup = pair.sim.toBytes();
        ArchiveRunInfo info;
        info.setupName = name;
        info.rounds = 1e6f;
        // The counter is read before this run raises it, so the runs of a test are one second
        // apart: the first is at kWhen, the second at kWhen + 1.
        info.when = kWhen + ctx.settings.Settings.LastArchiveNumber;
        // The callback stores the new number in the settings. Without it the next call would start
        // from the same counter and the runs would not be numbered in turn.
        const ArchiveResult r = archiveRun(
            data, ctx.settings.Settings.LastArchiveNumber,
            [this](int32_t n) { ctx.settings.update([n](auto& s) { s.LastArchiveNumber = n; }); }, contents,
            info);
        // The kind is put into the log record once the archive exists. The record is read back and
        // only its kind is changed, so the other fields stay as archiveRun wrote them.
        ArchiveLogRecord record = *readArchiveLog(data, r.number);
        record.ArchiveKind = kind;
        writeArchiveLog(data, r.number, record);
        return r.number;
    }

    // Finds a node anywhere in the tree by the key stored with it, not by its caption, which also
    // carries names and notes that tests change. Null when no node has the key.
    QTreeWidgetItem* item(const std::string& key) {
        for (QTreeWidgetItemIterator it(window->SSTA); *it; ++it)
            if ((*it)->data(0, kArchiveKeyRole).toString().toStdString() == key) return *it;
        return nullptr;
    }
    // Selects the nodes of `keys`, the last one focused.
    void select(const std::vector<std::string>& keys) {
        // The Select flag used below only adds to the selection, so nodes left over from an
        // earlier step must be cleared first.
        window->SSTA->clearSelection();
        for (const std::string& key : keys) {
            // A key that is missing ends this helper with a failure but does not end the test that
            // called it, which goes on to its next line.
            QTreeWidgetItem* node = item(key);
            ASSERT_TRUE(node) << key;
            window->SSTA->setCurrentItem(node, 0, QItemSelectionModel::Select);
        }
    }
    // Looks for the tool on the archive's own bar first and then on the sort bar, so a test need
    // not say which bar holds it.
    void click(const std::string& tool) {
        QAction* action = window->toolAction("FBar", tool);
        if (!action) action = window->toolAction("SortBAr", tool);
        ASSERT_TRUE(action) << tool;
        action->trigger();
    }
    // "Open Previous" opens the configuration that the settings name as current, so that name is
    // set first. The assertion stops the helper if the window did not open it.
    void openConfiguration() {
        ctx.settings.update([&](auto& s) { s.CurrentSetupName = "Open one"; });
        window->ToolClick("Open Previous");
        ASSERT_TRUE(window->ConfigurationOpen);
    }
    std::string lastShown() const { return platform.shown.empty() ? std::string() : platform.shown.back(); }

    zb::testing::TempFolder folder;
    fs::path data;
    test::FakePlatform platform;
    test::FakeDesktop desktop;
    AppContext ctx{platform, desktop};
    std::unique_ptr<frmsim> window;
    // Built with the address of the context's messages, so it must be declared after `ctx`.
    test::RecordingAskUser asked{&ctx.messages};
    std::vector<std::string>& questions = asked.questions;
};

TEST_F(ArchiveView, EnteringShowsTheArchiveAndItsOwnBarsLeavingGoesBack) {
    archive("First");
    window->ToolClick("Find");
    EXPECT_EQ(window->PageIndex, kArchivePage);
    EXPECT_EQ(window->CurrentPageName, "Find");
    // The window is never shown in this test, so isVisible() would be false for both bars.
    // isVisibleTo() tells whether a bar would be seen if the window were.
    EXPECT_TRUE(window->FBar->isVisibleTo(window.get()));
    EXPECT_FALSE(window->SBar->isVisibleTo(window.get()));
    EXPECT_FALSE(window->mnuFile->menuAction()->isVisible());
    EXPECT_TRUE(window->mnuHelp->menuAction()->isVisible());
    ASSERT_TRUE(item("sl1.SZP"));
    // A run archived with the default kind, a single space, is listed under the basic simulations.
    EXPECT_EQ(item("sl1.SZP")->parent()->text(0), kBasicSimulations);
    EXPECT_EQ(window->findChild<QLabel*>("text1(4)")->text().left(40),
              "Whenever you run a simulation, all of th");
    // No configuration open: back on the start page with no tool checked.
    click("Exit2");
    EXPECT_EQ(window->PageIndex, kStartPage);
    EXPECT_EQ(window->CurrentPageName, "");
    EXPECT_TRUE(window->SBar->isVisibleTo(window.get()));
    EXPECT_FALSE(window->FBar->isVisibleTo(window.get()));
    for (const Tool& tool : mainToolBar().tools)
        EXPECT_FALSE(window->toolChecked(tool.name)) << tool.name;
}

TEST_F(ArchiveView, LeavingReturnsToThePageShownBefore) {
    openConfiguration();
    window->ToolClick("Rules");
    // Entering the archive takes the check mark off the Rules tool, and leaving must restore the
    // page, its name and the mark together.
    window->ToolClick("Find");
    EXPECT_FALSE(window->toolChecked("Rules"));
    click("Exit2");
    EXPECT_EQ(window->PageIndex, kRulesPage);
    EXPECT_EQ(window->CurrentPageName, "Rules");
    EXPECT_TRUE(window->toolChecked("Rules"));
}

TEST_F(ArchiveView, StatsOpensTheWindowOfTheRunsKind) {
    archive("Basic run");
    archive("Quillam run", "Y");
    // A report is a file of its own kind, so it is written by hand with a matching log record
    // under the number 3, after the two runs archived above. Its size of 404 * 2 = 808 bytes comes
    // back in the text expected below, which shows that the whole file was copied.
    writeFileAtomic(data / "sl3.REP", Bytes(404 * 2, 7));
    ArchiveLogRecord report;
    report.ArchiveName = "Index run";
    report.ArchiveKind = "X";
    writeArchiveLog(data, 3, report);
    std::vector<std::string> opened;
    test::FakeResultsPort results;
    // The line is put together when the window would open, so it proves that the unpacked file,
    // the archive's name and the run's set-up are already in the context by then.
    results.show = [&](QWidget*) {
        opened.push_back("results " + ctx.ResultsFile.filename().string() + " " + ctx.resultsView.ArchiveFileName +
                         " " + trimRight(ctx.CurSeatSetup.SetupName));
    };
    test::FakeQuillamPort quillam;
    quillam.showViewer = [&](QWidget*, const std::string& name, const std::string& file) {
        opened.push_back("viewer [" + name + "] " + file);
    };
    test::FakeIndexPort index;
    index.showReport = [&](QWidget*, const fs::path& copy) {
        opened.push_back("report " + copy.filename().string() + " " + std::to_string(fs::file_size(copy)));
    };
    auto registeredResults = ctx.windows.add(results);
    auto registeredQuillam = ctx.windows.add(quillam);
    auto registeredIndex = ctx.windows.add(index);
    window->ToolClick("Find");
    for (const char* key : {"sl1.SZP", "sl2.SZP", "sl3.REP"}) {
        select({key});
        click("Stats");
    }
    // The viewer gets the name as the record stores it, filled up with spaces: "Quillam run" has
    // 11 characters and 49 spaces bring it to 60. The order of the entries follows the order of
    // the clicks.
    EXPECT_EQ(opened, (std::vector<std::string>{"results temp.SZZ sl1.SZP Basic run",
                                                "viewer [Quillam run" + std::string(49, ' ') + "] sl2.SZP",
                                                "report temp.rep 808"}));
    EXPECT_TRUE(platform.shown.empty());
}

// No results window is registered in this test, so Stats has nothing to open. The set-up must then
// still be that of the open configuration and not the one of the selected run.
TEST_F(ArchiveView, AWindowNotInThisBuildIsSaidAndNothingChanges) {
    archive("Basic run");
    openConfiguration();
    window->ToolClick("Find");
    select({"sl1.SZP"});
    click("Stats");
    EXPECT_EQ(lastShown(), "The results window is not part of this build yet; nothing was changed.");
    EXPECT_EQ(trimRight(ctx.CurSeatSetup.SetupName), "Open one");
}

TEST_F(ArchiveView, DoubleClickAndSelectionRules) {
    archive("Batch run", "B");
    window->ToolClick("Find");
    QTreeWidgetItem* run = item("sl1.SZP");
    ASSERT_TRUE(run && run->parent());
    // The folder is selected by the key read from the run's parent, so the test does not rely on
    // how that folder is named.
    select({run->parent()->data(0, kArchiveKeyRole).toString().toStdString()});
    window->SSTA_DblClick();
    EXPECT_EQ(lastShown(), kSelectAFileInFolder);
    select({kBatchSimulations});
    click("Load");
    EXPECT_EQ(lastShown(), kCannotSelectCategory);
    // clearSelection() leaves the tree's current item in place, so this message shows that Notes
    // goes by what is selected and not by which node has the focus.
    window->SSTA->clearSelection();
    click("Notes");
    EXPECT_EQ(lastShown(), kMustClickFile);
}

// Extend plays the run's set-up under the open configuration's name: the
// user is asked first, and No leaves the configuration alone.
TEST_F(ArchiveView, ExtendAsksBeforeTheRunsSetupTakesTheOpenConfigurationsPlace) {
    archive("Archived set-up");
    openConfiguration();
    std::vector<std::string> extended;
    test::FakeRunPort runs;
    runs.extend = [&](QWidget*, const std::string& key) { extended.push_back(key); };
    auto registered = ctx.windows.add(runs);
    // The bytes of the configuration's file are kept to show that answering No writes nothing to
    // it.
    const Bytes before = readWholeFile(data / "Open one.zba");
    window->ToolClick("Find");
    select({"sl1.SZP"});
    // This is the answer the recorder gives when no other is lined up, so it holds for the
    // questions that follow until it is changed.
    asked.whenNoneLeft = Answer::No;
    click("Extend");
    EXPECT_EQ(questions.back(), std::string(kLoadConfirmTitle) + ": " + kExtendConfirmText);
    ASSERT_FALSE(asked.asked.empty());
    EXPECT_EQ(asked.asked.back().defaultAnswer, Answer::No) << "No is the default";
    EXPECT_TRUE(extended.empty());
    EXPECT_EQ(readWholeFile(data / "Open one.zba"), before);
    asked.whenNoneLeft = Answer::Yes;
    click("Extend");
    EXPECT_EQ(extended, std::vector<std::string>{"sl1.SZP"});
}

TEST_F(ArchiveView, LoadPutsTheArchivedSetupIntoTheOpenConfiguration) {
    archive("Archived set-up");
    window->ToolClick("Find");
    select({"sl1.SZP"});
    fs::remove(data / "temp.SZZ");  // the archiving's own working file
    // The refusal must come before the unpacking. The working file was removed just above, so
    // finding it again would mean that the run had been unpacked for nothing.
    click("Load");
    EXPECT_EQ(lastShown(), "You must open or create a new configuration first.");
    EXPECT_FALSE(fs::exists(data / "temp.SZZ")) << "nothing is unpacked";
    openConfiguration();
    // Opening a configuration took the window to other pages, so the archive is entered and the
    // run selected once more.
    window->ToolClick("Find");
    select({"sl1.SZP"});
    asked.whenNoneLeft = Answer::No;
    click("Load");
    EXPECT_EQ(questions.back(), std::string(kLoadConfirmTitle) + ": " + kLoadConfirmText);
    EXPECT_EQ(trimRight(ctx.CurSeatSetup.SetupName), "Open one");
    asked.whenNoneLeft = Answer::Yes;
    click("Load");
    EXPECT_EQ(lastShown(), kLoaded);
    EXPECT_EQ(trimRight(ctx.CurSeatSetup.SetupName), "Archived set-up");
    // Loading replaces the contents of the open configuration and not its identity: the set-up
    // record now carries the archived name, while the settings still name "Open one" as current.
    EXPECT_EQ(trimRight(ctx.settings.Settings.CurrentSetupName), "Open one");
}

// An archive whose payload is whole in size but holds no results block
// (stray bytes) is no archived run: neither Stats nor Load takes a set-up
// from it. The results window does not open on the figures of the run
// viewed before, the open configuration keeps its set-up, and the user is
// told which run could not be read.
TEST_F(ArchiveView, ARunWithoutAResultsBlockIsRefusedByStatsAndLoad) {
    archive("Good run");
    const int32_t damaged = archive("Damaged run");
    Bytes stray(archive::kPayloadSize);
    // The remainder is 0 to 250, so it fits a byte, and the same varied bytes are made on every
    // run of the test.
    for (std::size_t i = 0; i < stray.size(); ++i)
        stray[i] = static_cast<std::uint8_t>(i * 7919 % 251);
    writeFileAtomic(data / "stray.SZZ", stray);
    // The stray bytes are packed under the archive's own file name and the usual payload name. The
    // run's log record is left alone, so the tree still lists the run and it can be selected.
    ASSERT_TRUE(
        zipFiles(data / archiveFileName(damaged), {{data / "stray.SZZ", archive::kPayloadName}}).ok());
    std::vector<std::string> opened;
    test::FakeResultsPort results;
    results.show = [&](QWidget*) { opened.push_back(trimRight(ctx.CurSeatSetup.SetupName)); };
    auto registered = ctx.windows.add(results);
    openConfiguration();
    window->ToolClick("Find");
    // Taken after the configuration is open, so that a later difference can only come from Stats
    // or Load.
    const Bytes simBefore = ctx.CurSimSetup.toBytes();
    // Yes is answered so that a refusal by Load cannot be put down to the confirmation.
    asked.whenNoneLeft = Answer::Yes;
    const std::string refusal = "The archived run sl2.SZP could not be read";
    for (const char* tool : {"Stats", "Load"}) {
        SCOPED_TRACE(tool);
        // Emptied for each tool, so that lastShown() cannot return the message of the tool before.
        platform.shown.clear();
        platform.advance(1.0);  // the same message again is a new one
        select({"sl2.SZP"});
        click(tool);
        // Only the start of the message is compared, since the words after the run's name depend
        // on the reason for the failure.
        EXPECT_EQ(lastShown().substr(0, refusal.size()), refusal) << lastShown();
        EXPECT_NE(lastShown().find("Nothing was changed."), std::string::npos) << lastShown();
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(trimRight(ctx.CurSeatSetup.SetupName), "Open one");
        EXPECT_EQ(ctx.CurSimSetup.toBytes(), simBefore) << "no set-up of stray bytes";
    }
    // The good run is still shown.
    select({"sl1.SZP"});
    click("Stats");
    // One entry in all: the damaged run never reached the results window, and refusing it did not
    // keep the good run from opening.
    EXPECT_EQ(opened, std::vector<std::string>{"Good run"});
}

TEST_F(ArchiveView, DeleteAsksAndRemovesTheFilesNotTheRecords) {
    archive("one");
    archive("two");
    window->ToolClick("Find");
    select({"sl1.SZP", "sl2.SZP"});
    asked.whenNoneLeft = Answer::No;
    click("Delete");
    // Two runs are selected, so the question is the one for several files.
    EXPECT_EQ(questions.back(), std::string(kDeleteConfirmTitle) + ": " + kDeleteManyText);
    EXPECT_EQ(asked.asked.back().defaultAnswer, Answer::No);
    EXPECT_TRUE(fs::exists(data / "sl1.SZP"));
    asked.whenNoneLeft = Answer::Yes;
    click("Delete");
    EXPECT_FALSE(fs::exists(data / "sl1.SZP"));
    EXPECT_FALSE(fs::exists(data / "sl2.SZP"));
    EXPECT_FALSE(item("sl1.SZP"));
    // The log record outlives the file of its run, so the number stays taken in the log.
    EXPECT_TRUE(readArchiveLog(data, 2));
}

TEST_F(ArchiveView, ExportThenImportThroughTheTools) {
    archive("Carried");
    window->ToolClick("Find");
    select({"sl1.SZP"});
    // A chooser that returns no path stands for a user who closes the file dialog.
    window->chooseHistoryFile = [](bool) { return std::nullopt; };
    click("Export");
    EXPECT_EQ(lastShown(), kCanceled);
    const fs::path hst = folder / "carried.HST";
    // Export and Import both ask through this one function, so the file written by the first is
    // the file read by the second.
    window->chooseHistoryFile = [&](bool) { return hst; };
    click("Export");
    EXPECT_EQ(lastShown(), "Done.");
    ASSERT_TRUE(fs::exists(hst));
    click("Import");
    EXPECT_EQ(lastShown(), "Imported Carried.");
    // An imported run gets a number of its own: the counter goes from 1 to 2 and the copy becomes
    // sl2.SZP beside the original.
    EXPECT_EQ(ctx.settings.Settings.LastArchiveNumber, 2);
    EXPECT_EQ(readSettingsFile(data / "zuvuzira.dat").LastArchiveNumber, 2) << "the counter is saved";
    QTreeWidgetItem* imported = item("sl2.SZP");
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->parent()->text(0), "Imported Simulations");
    // The carried run is the same byte for byte, so the trip through the history file loses
    // nothing.
    EXPECT_EQ(readWholeFile(data / "sl2.SZP"), readWholeFile(data / "sl1.SZP"));
}

TEST_F(ArchiveView, GroupsAndNotesChangeTheTree) {
    archive("one");
    archive("two");
    window->ToolClick("Find");
    select({"sl1.SZP", "sl2.SZP"});
    // Replacing this function keeps the dialog from opening, which would wait for a user. An empty
    // optional, as further down, means that the user cancelled, and the group must then stay as it
    // was.
    window->askGroupName = [] { return std::optional<std::string>("Night"); };
    click("Group");
    ASSERT_TRUE(item("Night"));
    EXPECT_EQ(item("Night")->childCount(), 2);
    window->askGroupName = [] { return std::optional<std::string>(); };  // cancelled
    select({"Night"});
    click("Group");
    EXPECT_TRUE(item("Night"));

    select({"sl1.SZP"});
    // The function changes the record it is handed. The view has to save that record and redraw
    // the node, which is why both the log on disk and the caption are checked.
    window->editNotes = [](ArchiveLogRecord& r) { applyNotes(r, "deep pen", "renamed"); };
    click("Notes");
    EXPECT_EQ(trimRight(readArchiveLog(data, 1)->ArchiveName), "renamed");
    ASSERT_TRUE(item("sl1.SZP"));
    EXPECT_NE(item("sl1.SZP")->text(0).toStdString().find("renamed"), std::string::npos);
    EXPECT_NE(item("sl1.SZP")->text(0).toStdString().find("[deep pen]"), std::string::npos);
}

TEST_F(ArchiveView, TwoSimsRemembersOrComparesTheRuns) {
    archive("first");
    archive("second");
    window->ToolClick("Find");
    select({"sl2.SZP"});
    // With a single run selected the tool only remembers it for a later comparison. With two
    // selected, as below, it opens the results window at once.
    click("SimTract");
    EXPECT_EQ(lastShown(), "SimTract/SidebySide file set to second.");
    EXPECT_EQ(ctx.SimTractFile, "sl2.SZP");
    std::vector<std::string> opened;
    test::FakeResultsPort results;
    results.show = [&](QWidget*) {
        opened.push_back(trimRight(ctx.CurSeatSetup.SetupName) + (ctx.SideBySideRequest ? " beside " : " ") +
                         ctx.SimTractFile);
    };
    auto registered = ctx.windows.add(results);
    select({"sl1.SZP", "sl2.SZP"});
    click("SimTract");
    // The results window opens on the set-up of sl1, and sl2 is named as the run to put beside it.
    EXPECT_EQ(opened, std::vector<std::string>{"first beside sl2.SZP"});
}

TEST_F(ArchiveView, StatsOfSeveralRunsFillsTheMultiSimStatistics) {
    archive("first");
    archive("loser", " ", -1000);
    window->ToolClick("Find");
    select({"sl1.SZP", "sl2.SZP"});
    // No window for the statistics is registered yet, so the first click ends in a message. The
    // same click after the registration hands over the filled grid.
    click("Stats");
    EXPECT_EQ(lastShown(),
              "The multi-sim statistics window is not part of this build yet; nothing was changed.");
    grid::GridDescription shown;
    test::FakeRunPort runs;
    runs.multiSimStats = [&](QWidget*, const grid::GridDescription& g) { shown = g; };
    auto registered = ctx.windows.add(runs);
    click("Stats");
    // The two runs take rows 2 and 3, below two rows of headings.
    ASSERT_EQ(shown.rows(), 4);
    EXPECT_EQ(shown.text(2, multi_column::kTitle), "first ");
    EXPECT_EQ(shown.text(3, multi_column::kTitle), "loser ");
    // The run that lost 1000 units has its figure on red.
    EXPECT_EQ(shown.cell(3, multi_column::kUnits).back, grid::colours::kRed);
    EXPECT_TRUE(shown.cell(0, 1).bold);
    // Figures below 1 keep their leading 0, as the results window writes them.
    EXPECT_EQ(shown.text(2, multi_column::kDi), "0.09");
    EXPECT_EQ(shown.text(3, multi_column::kDi), "-0.09");
    // Draws a picture only when the variable names a folder. Inside this block `folder` is that
    // text and hides the fixture's temporary folder.
    if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR")) {
        grid::GridView view;
        view.setDescription(shown);
        view.resize(1500, 200);
        view.show();
        QApplication::processEvents();
        view.grab().save(QString::fromStdString((fs::path(folder) / "multisim_stats.png").string()));
    }
}

// The view over the real set-up pages.
class ArchiveViewWithPages : public ArchiveView {
protected:
    // The base fixture has already made a window without the real pages. It is released before the
    // new one is built, so that two windows never work on the same context.
    void SetUp() override {
        ArchiveView::SetUp();
        window.reset();
        auto owned = std::make_unique<SetupPages>(ctx);
        // Taken before the move: the window owns the pages from then on, and this pointer is valid
        // only as long as the window is.
        pages = owned.get();
        window = std::make_unique<frmsim>(ctx, std::move(owned));
        window->Load();
    }
    SetupPages* pages = nullptr;
};

// A row of the composition-dependent list left unfinished on the Indexes
// page is named as that page is left, and by a run viewed whose set-up
// takes the pages' place, which is then not shown, so that the pages keep
// what was typed; viewing an archived batch, the statistics of several runs,
// and leaving the Archives page say nothing of it.
TEST_F(ArchiveViewWithPages, OnlyLeavingTheIndexesPageOrReplacingThePagesNamesAnUnfinishedRow) {
    archive("Quillam run", "Y");
    archive("first");
    archive("second");
    test::FakeQuillamPort quillam;
    int batchesViewed = 0;
    quillam.showViewer = [&](QWidget*, const std::string&, const std::string&) { ++batchesViewed; };
    test::FakeRunPort runs;
    int statsShown = 0;
    runs.multiSimStats = [&](QWidget*, const grid::GridDescription&) { ++statsShown; };
    test::FakeResultsPort results;
    int runsViewed = 0;
    results.show = [&](QWidget*) { ++runsViewed; };
    auto registeredQuillam = ctx.windows.add(quillam);
    auto registeredRuns = ctx.windows.add(runs);
    auto registeredResults = ctx.windows.add(results);
    openConfiguration();
    window->ToolClick("Indexes");
    ASSERT_EQ(window->PageIndex, kIndexesPage);
    FormControls& controls = *pages->formControls();
    controls.setChecked({Ctl::optIndOpt, 1}, true);
    controls.setValue({Ctl::sp, 11}, 2);
    // The comma with nothing after it makes the row unfinished. The option and the spin value are
    // set before the row is typed.
    controls.setCell({Ctl::GCD}, 1, 1, "T,");
    const std::string named = "Composition Dependent Indexes, row 1, Player: \"T,\"";

    window->ToolClick("Find");
    // rfind with position 0 is a test for a prefix: it gives 0 only when the message starts with
    // the expected words.
    EXPECT_EQ(lastShown().rfind(named, 0), 0u) << lastShown();
    // From here a repeat of the message would be shown again.
    platform.advance(1);
    // The count is compared after a batch was viewed, several runs were counted and the archive
    // was left, so a message from any of these steps would show.
    const std::size_t said = platform.shown.size();
    select({"sl1.SZP"});
    click("Stats");
    EXPECT_EQ(batchesViewed, 1);
    select({"sl2.SZP", "sl3.SZP"});
    click("Stats");
    EXPECT_EQ(statsShown, 1);
    click("Exit2");
    EXPECT_EQ(window->PageIndex, kIndexesPage);
    EXPECT_EQ(platform.shown.size(), said) << lastShown();
    // The text is still as typed, so coming back to the page did not redraw it from the stored
    // set-up.
    EXPECT_EQ(controls.cell({Ctl::GCD}, 1, 1), "T,");

    window->ToolClick("Find");
    platform.advance(1);
    select({"sl2.SZP"});
    click("Stats");
    // Viewing this run would replace what the pages show, so it is held back while the row cannot
    // be saved.
    EXPECT_EQ(runsViewed, 0);
    EXPECT_EQ(lastShown().rfind(named, 0), 0u) << lastShown();
    EXPECT_EQ(controls.cell({Ctl::GCD}, 1, 1), "T,");
    // Finished, the row is stored and the run shown.
    controls.setCell({Ctl::GCD}, 1, 1, "T,6,2");
    // The run selected before the refusal is still selected, so clicking again is enough.
    click("Stats");
    EXPECT_EQ(runsViewed, 1);
    // Read from the file and not from the context, which proves that the row was written. "T,6,2"
    // is stored as 10, 6 and 2, the letter T standing for a ten.
    const auto stored = loadSetupPair(data, "Open one").sim.CdPlayerCards[0];
    EXPECT_EQ(stored[0], 10);
    EXPECT_EQ(stored[1], 6);
    EXPECT_EQ(stored[2], 2);
}

// The pages are drawn again from the set-up after the multi-strategy
// window: while a row of the composition-dependent list is unfinished the
// save names it and the window does not open, so the pages keep the row.
TEST_F(ArchiveViewWithPages, AMultiStrategyWaitsForAnUnfinishedRow) {
    std::vector<int> opened;
    test::FakeStrategyPort strategies;
    // The number returned is the one the user is taken to have saved in the window. It differs
    // from the number handed in, so the test can tell whether the seat took it over.
    strategies.editPlayingMulti = [&](QWidget*, int number, int) {
        opened.push_back(number);
        return 20005;
    };
    auto registered = ctx.windows.add(strategies);
    openConfiguration();
    // The seat must hold a multi-strategy for this window to be the one asked for; the test of
    // both editors below shows the other case.
    ctx.setup.edit([](auto&, auto& seats) { seats.SeatPlayNumber[2] = 20001; });
    window->ToolClick("Indexes");
    FormControls& controls = *pages->formControls();
    controls.setChecked({Ctl::optIndOpt, 1}, true);
    controls.setValue({Ctl::sp, 11}, 2);
    controls.setCell({Ctl::GCD}, 1, 1, "T,");

    // The save comes before the window opens. As the row cannot be saved, the call ends with the
    // message and the seat keeps its strategy.
    window->modifyStrategy(2);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(lastShown().rfind("Composition Dependent Indexes, row 1, Player: \"T,\"", 0), 0u)
        << lastShown();
    EXPECT_EQ(controls.cell({Ctl::GCD}, 1, 1), "T,");

    controls.setCell({Ctl::GCD}, 1, 1, "T,6,2");
    window->modifyStrategy(2);
    EXPECT_EQ(opened, std::vector<int>{20001});
    EXPECT_EQ(ctx.CurSeatSetup.SeatPlayNumber[2], 20005);
    // The typed T reads as 10 now, which could not be so if the grid had merely kept its text.
    EXPECT_EQ(controls.cell({Ctl::GCD}, 1, 1), "10,6,2") << "stored, then drawn from the set-up";
}

TEST_F(ArchiveView, SortToolsSaveTheirOrder) {
    window->ToolClick("Find");
    // The two sort tools write to separate settings, so choosing an order for one list leaves that
    // of the other alone.
    click("ZbData by Name");
    EXPECT_EQ(ctx.settings.Settings.SimArchiveSort, 2);
    click("by Date Ascending");
    EXPECT_EQ(ctx.settings.Settings.QmArchiveSort, 1);
    // Read from the file on disk, which shows that the order is saved at the click and not only
    // when the program ends.
    EXPECT_EQ(readSettingsFile(data / "zuvuzira.dat").QmArchiveSort, 1);
}

TEST_F(ArchiveView, AutomaticImportAtStartUp) {
    archive("Exported");
    const fs::path inbox = folder / "inbox";
    fs::create_directories(inbox);
    // The only run is exported and its archive deleted, so a run found later can only have come
    // from the inbox.
    ASSERT_TRUE(exportArchivedRun(data, "sl1.SZP", inbox / "a.HST").ok);
    fs::remove(data / "sl1.SZP");  // as if it came from another computer
    window->AutoImport(inbox);
    // An import at start-up is silent when it succeeds, and it empties the inbox, so the same file
    // is not imported again at the next start.
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_TRUE(fs::is_empty(inbox));
    // The counter stood at 1, so the imported run becomes number 2. Its kind "Z" sets it apart
    // from runs archived here.
    ASSERT_TRUE(readArchiveLog(data, 2));
    EXPECT_EQ(readArchiveLog(data, 2)->ArchiveKind, "Z");
    EXPECT_EQ(readSettingsFile(data / "zuvuzira.dat").LastArchiveNumber, 2);
}

TEST_F(ArchiveView, ModifyStrategyOpensTheWindowOfTheSeatsStrategy) {
    std::vector<std::string> opened;
    test::FakeStrategyPort strategies;
    strategies.editPlaying = [&](QWidget*, int n) { opened.push_back("editor " + std::to_string(n)); };
    strategies.editPlayingMulti = [&](QWidget*, int n, int seat) {
        opened.push_back("multi " + std::to_string(n) + " seat " + std::to_string(seat));
        return 20005;
    };
    auto registered = ctx.windows.add(strategies);
    // The seats are given one strategy of each sort: 30113 leads to the editor of a single
    // strategy and 20001 to the multi-strategy window, which is also told the seat.
    ctx.setup.edit([&](auto&, auto& seats) {
        seats.SeatPlayNumber[0] = 30113;
        seats.SeatPlayNumber[2] = 20001;
    });
    window->modifyStrategy(0);
    window->modifyStrategy(2);
    EXPECT_EQ(opened, (std::vector<std::string>{"editor 30113", "multi 20001 seat 2"}));
    // Only the multi-strategy window returns a number, and that number replaces the one the seat
    // had.
    EXPECT_EQ(ctx.CurSeatSetup.SeatPlayNumber[2], 20005);
}

TEST_F(ArchiveView, TheGroupDialogAndTheNotesDialog) {
    frmGroup group(ctx);
    // Called directly, with nothing typed: the user is told to enter a name and the dialog still
    // has no choice to give.
    group.cmdAdd_Click(0);
    EXPECT_EQ(lastShown(), kEnterGroupName);
    EXPECT_FALSE(group.choice());
    group.Text1->setText("CancelIt");
    group.cmdAdd_Click(0);
    EXPECT_EQ(group.choice(), std::optional<std::string>("CancelIt"));

    ArchiveLogRecord record;
    record.ArchiveName = "  Old  ";
    // The dialog works on the caller's record, so the texts are looked for there after it closes.
    // The name is shown without the spaces around it.
    frmNotes notes(ctx, record);
    EXPECT_EQ(notes.Text3->toPlainText(), "Old");
    notes.Text3->setPlainText(QString(70, 'n'));
    // The notes are cut to 80 characters while they are typed, and the name of 70 characters
    // reaches the record with 60, so neither is longer than the record takes.
    notes.Text2->setPlainText(QString(95, 'x'));
    EXPECT_EQ(notes.Text2->toPlainText().size(), 80);
    notes.reject();  // the window's close box takes the texts too
    EXPECT_EQ(record.ArchiveName, std::string(60, 'n'));
    EXPECT_EQ(record.ArchiveNotes, std::string(80, 'x'));
}

}  // namespace

namespace {

// Makes pictures and checks next to nothing, so it is skipped unless a folder for them is named.
TEST_F(ArchiveView, PicturesOfTheArchiveViewForTheRecord) {
    const char* shots = std::getenv("ZB_SCREENSHOT_DIR");
    if (!shots) GTEST_SKIP() << "ZB_SCREENSHOT_DIR is not set";
    archive("Six decks H17 spread 1-12");
    archive("Six decks S17 spread 1-12");
    archive("Double deck 1-4");
    archive("Night team", " ", -400);
    archive("Batch entry one", "B");
    archive("Batch entry two", "B");
    archive("From the laptop", "I");
    // The group and the notes are written before the view is entered, so the tree is drawn with
    // them from the start. The keys follow the order of archiving: sl3 is the double deck run and
    // sl4 the night team.
    applyGroup(data, {"sl3.SZP", "sl4.SZP"}, "Double deck");
    ArchiveLogRecord noted = *readArchiveLog(data, 1);
    applyNotes(noted, "penetration 5/6", "Six decks H17 spread 1-12");
    writeArchiveLog(data, 1, noted);
    // With no time given to transitions, the picture is not taken halfway through one.
    ctx.theme.TransitionTime = 0;
    window->resize(900, 600);
    window->show();
    window->ToolClick("Find");
    window->SSTA->expandAll();
    select({"sl1.SZP", "sl2.SZP"});
    // The pending events are handled before each picture, so that layout and painting have caught
    // up with the changes.
    QApplication::processEvents();
    window->grab().save(QString(shots) + "/archive_view.png");

    grid::GridDescription stats;
    test::FakeRunPort runs;
    runs.multiSimStats = [&](QWidget*, const grid::GridDescription& g) { stats = g; };
    // Registered before the click, since Stats would otherwise end in a message and leave the grid
    // empty.
    auto registered = ctx.windows.add(runs);
    click("Stats");
    grid::GridView view;
    view.setDescription(stats);
    view.resize(1300, 200);
    view.show();
    QApplication::processEvents();
    view.grab().save(QString(shots) + "/multi_sim_stats.png");

    ArchiveLogRecord record = *readArchiveLog(data, 1);
    frmNotes notes(ctx, record, window.get());
    notes.show();
    QApplication::processEvents();
    notes.grab().save(QString(shots) + "/archive_notes.png");
    frmGroup group(ctx, window.get());
    group.Text1->setText("Double deck");
    group.show();
    QApplication::processEvents();
    group.grab().save(QString(shots) + "/archive_group.png");
    window->hide();
}

}  // namespace
