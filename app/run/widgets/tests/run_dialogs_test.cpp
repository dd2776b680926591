// The multi-sim rules dialog, the batch dialog and the multi-sim statistics
// window under the offscreen platform: what a user's clicks change in the
// set-up, the batch file, the clipboard and the archive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSpinBox>
#include <QToolBar>
#include <filesystem>

#include "app/context/app_context.h"
#include "app/context/tests/fake_ports.h"
#include "app/run/logic/sum_it.h"
#include "app/run/widgets/frmbatch.h"
#include "app/run/widgets/frminc.h"
#include "app/run/widgets/frmmulti.h"
#include "common/archive/archive_sim.h"
#include "common/archive/run_archive.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/batch_list_record.h"
#include "common/records/file_io.h"
#include "common/results/results_serializer.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"

namespace fs = std::filesystem;
using namespace zb;
using namespace zb::run;

namespace {

// Every test works in a folder of its own, named by process id and test name, so tests running
// side by side do not share files. The fakes stand before ctx because members are built in order
// of declaration and ctx is constructed from them; it is also destroyed before them.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        test::testApplication();
        dir = fs::temp_directory_path() / ("zb_run_dialogs_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so files left under the same name by an earlier
        // process are removed before the test starts.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ctx.folders.data = ctx.folders.work = ctx.folders.program = dir;
        ctx.settings.OpenSettingsRecord(dir, false);
        platform.secondsMessageOpen = 1;
    }
    void TearDown() override { fs::remove_all(dir); }
    void screenshot(QWidget& window, const std::string& name) {
        // Pictures are written only when the variable names a folder; otherwise a test leaves
        // nothing outside its own folder.
        if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR"))
            window.grab().save(QString::fromStdString((fs::path(folder) / name).string()));
    }

    fs::path dir;
    test::FakePlatform platform;
    test::FakeDesktop desktop;
    AppContext ctx{platform, desktop};
};

SetupFieldLimits limits() {
    SetupFieldLimits l;
    l.shufflePoint = {1, 415};
    l.roundsPerShoe = {0, 80};
    l.playErrors = {0, 25};
    l.betErrors = {0, 25};
    // The slices reach below zero, which the stored start of -2 in
    // AStoredKindTheListDoesNotOfferIsShown needs.
    for (auto& slice : l.mriSlice)
        slice = {-40, 40};
    return l;
}

// --- the multi-sim rules

TEST_F(Dialogs, TheRulesDialogWritesTheDefinitionAsTheUserWorks) {
    frmInc dialog(ctx, limits(), false);
    for (int i = 0; i < kMultiSimRules; ++i) {
        EXPECT_EQ(dialog.cmbR[i]->currentText(), "OFF");
        EXPECT_TRUE(dialog.spA[i]->isHidden());
    }
    // SSPanel1 shows the product of the number of values in each rule. A rule that is OFF counts
    // as one, so with all of them OFF it reads 1.
    EXPECT_EQ(dialog.SSPanel1->text(), "1");
    EXPECT_EQ(dialog.cmbR[0]->count(), 13);
    EXPECT_EQ(dialog.cmbR[1]->count(), 9);

    // Qt sends textActivated only for a user's choice, not when code changes the current entry, so
    // the test emits it by hand to stand for the click.
    emit dialog.cmbR[0]->textActivated("Players");
    EXPECT_FALSE(dialog.spA[0]->isHidden());
    EXPECT_EQ(dialog.spA[0]->maximum(), 7);
    dialog.spA[0]->setValue(1);
    dialog.spB[0]->setValue(7);
    dialog.spZ[0]->setValue(2);
    // From 1 to 7 in steps of 2 gives 1, 3, 5 and 7: four simulations.
    EXPECT_EQ(dialog.SSPanel1->text(), "4");
    emit dialog.cmbR[1]->textActivated("DAS");
    // DAS is either on or off, so it doubles the four simulations to eight.
    EXPECT_EQ(dialog.SSPanel1->text(), "8");
    EXPECT_EQ(ctx.CurSimSetup.MultiSimKinds[0], 1);
    EXPECT_EQ(ctx.CurSimSetup.MultiSimEnd[0], 7);
    EXPECT_EQ(ctx.CurSimSetup.MultiSimStep[0], 2);
    // The second rule's list has 9 entries, at positions 0 to 8, so the stored 9 is a number for
    // the kind of rule and not the entry's place in this list.
    EXPECT_EQ(ctx.CurSimSetup.MultiSimKinds[1], 9);
    EXPECT_TRUE(platform.shown.empty());
    dialog.show();
    screenshot(dialog, "frmInc.png");
    // A box's frame: a title and a close box, no minimise or maximise, and
    // the size it is shown at (a window manager offers maximise to any
    // window that can be resized).
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    // The pending show and layout events are handled first, so that the sizes compared are those
    // of the window as shown. Equal minimum and maximum sizes mean that it cannot be resized.
    QApplication::processEvents();
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "the rules dialog can be resized";

    // A second DAS brings the message but is not taken back: the rule still counts, and the 8
    // simulations become 16.
    emit dialog.cmbR[3]->textActivated("DAS");
    EXPECT_EQ(platform.shown, std::vector<std::string>{"Too rules set to the same rule type."});
    EXPECT_EQ(dialog.SSPanel1->text(), "16");
}

TEST_F(Dialogs, AStoredKindTheListDoesNotOfferIsShown) {
    ctx.setup.edit([&](auto& sim, auto&) {
        sim.MultiSimKinds[2] = 13;  // an MRI kind outside the first rule
        sim.MultiSimStart[2] = -2;
        sim.MultiSimEnd[2] = 2;
        sim.MultiSimStep[2] = 1;
    });
    frmInc dialog(ctx, limits(), true);
    EXPECT_EQ(dialog.cmbR[2]->currentText(), "MRI Running Count");
    EXPECT_EQ(dialog.spA[2]->value(), -2);
    // The stored range runs from -2 to 2 in steps of 1, which is five values, and the other rules
    // are OFF.
    EXPECT_EQ(dialog.SSPanel1->text(), "5");
    EXPECT_EQ(dialog.cmbR[1]->itemText(2), "Rounds/Shoe");
}

// --- the batch dialog

void setup(const fs::path& dir, const std::string& name) {
    SetupPair pair;
    pair.seat.SetupName = name;
    saveSetupPair(dir, name, pair);
}

// Gives null when no entry has exactly this text, and the first one when several have it. A part
// of a name does not match.
QListWidgetItem* itemNamed(QListWidget* list, const std::string& name) {
    const auto found = list->findItems(QString::fromStdString(name), Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
}

TEST_F(Dialogs, ABatchIsMadeFromTheListedSetupsAndStarted) {
    for (const char* name : {"Six H17", "Six S17", "Spanish 21"})
        setup(dir, name);
    ctx.settings.update([&](auto& s) { s.BatchOption = 3; });
    int repeatsLeft = 0;  // the passes the batch has left, as its launcher keeps them
    frmBatch dialog(ctx, repeatsLeft);
    EXPECT_EQ(dialog.windowTitle(), "Batch Processing");
    EXPECT_EQ(dialog.List1->count(), 2);  // the shipped sample is not offered
    EXPECT_EQ(dialog.sp0->value(), 3);
    // Replacing chooseFile keeps a real file dialog from opening and waiting for a user. The "new"
    // tool must ask for a file to create, hence the check of the flag.
    dialog.chooseFile = [this](bool create) -> std::optional<fs::path> {
        EXPECT_TRUE(create);
        return dir / "week.btc";
    };
    dialog.toolClick("new");
    // The set-ups are clicked in the reverse of the order they were saved in, so the checks below
    // show that the batch keeps the order of the clicks.
    emit dialog.List1->itemClicked(itemNamed(dialog.List1, "Six S17"));
    emit dialog.List1->itemClicked(itemNamed(dialog.List1, "Six H17"));
    ASSERT_EQ(dialog.List2->count(), 2);
    EXPECT_EQ(dialog.List2->item(0)->text(), "Six S17");
    dialog.show();
    screenshot(dialog, "frmBatch.png");

    // "Clear" answered No keeps the list.
    test::RecordingAskUser asked(&ctx.messages);
    asked.answers = {false};
    ctx.setAsk(&asked);
    dialog.toolClick("Clear");
    EXPECT_EQ(dialog.List2->count(), 2);
    EXPECT_EQ(asked.questions,
              std::vector<std::string>{"Delete Confirm: Are you sure you want to clear all of the entries?"});
    // ctx belongs to the fixture and outlives this local object, so it is taken out again before
    // the test goes on.
    ctx.setAsk(nullptr);

    // The count differs from the 3 stored at the start, so the 2 found later in the file and in
    // repeatsLeft can only come from this change.
    dialog.sp0->setValue(2);
    dialog.toolClick("Run Batch");
    EXPECT_FALSE(dialog.isVisible());
    const BatchListRecord written = readBatchListFile(dir / "week.btc");
    // Entries in the file record count from 1, while ctx.BatchList below counts from 0: "Six H17"
    // is entryName(2) here and at(1) there.
    EXPECT_EQ(written.entryName(1), "Six S17");
    EXPECT_EQ(written.entryName(2), "Six H17");
    EXPECT_TRUE(written.entryEmpty(3));
    // The batch is its launcher's to start: the dialog keeps the repeat
    // count and leaves the open configuration as it was.
    EXPECT_TRUE(dialog.dialog().started());
    const SettingsRecord saved = readSettingsFile(dir / "zuvuzira.dat");
    EXPECT_NE(trimRight(saved.CurrentSetupName), "Six S17");
    EXPECT_EQ(saved.BatchOption, 2);
    EXPECT_EQ(repeatsLeft, 2);
    EXPECT_EQ(ctx.BatchList.at(1), "Six H17");
}

TEST_F(Dialogs, TheCloseBoxKeepsTheBatchStateAndWritesTheFile) {
    setup(dir, "Shoe");
    int repeatsLeft = 0;
    frmBatch dialog(ctx, repeatsLeft);
    dialog.chooseFile = [this](bool) -> std::optional<fs::path> { return dir / "mine.btc"; };
    dialog.toolClick("new");
    emit dialog.List1->itemClicked(dialog.List1->item(0));
    dialog.show();
    // No tool is clicked before closing, so it is the close itself that must write the list to
    // mine.btc.
    dialog.close();
    EXPECT_FALSE(dialog.dialog().started());
    EXPECT_EQ(readBatchListFile(dir / "mine.btc").entryName(1), "Shoe");
    // Exit starts nothing either.
    frmBatch again(ctx, repeatsLeft);
    again.show();
    again.toolClick("Exit");
    EXPECT_FALSE(again.isVisible());
    EXPECT_FALSE(again.dialog().started());
}

// The dialogs change the shared records only through their doors: the rules
// dialog's choice is told to the set-up's listeners, the batch dialog's
// repeat count is in the settings file at once and told to the settings'
// listeners.
TEST_F(Dialogs, ChangesGoThroughTheDoorsAndAreSavedAndTold) {
    int setupHeard = 0;
    auto setupListening = ctx.setup.onChanged([&](SetupChange) { ++setupHeard; });
    {
        frmInc rules(ctx, limits(), false);
        // The count is taken after the dialog is built, so that notices sent while it opens are
        // not mistaken for the one the choice must cause.
        const int before = setupHeard;
        emit rules.cmbR[0]->textActivated("Players");
        EXPECT_EQ(ctx.CurSimSetup.MultiSimKinds[0], 1);
        EXPECT_GT(setupHeard, before);
    }

    setup(dir, "Shoe");
    writeSettingsFile(dir / "zuvuzira.dat", SettingsRecord{});
    // The settings are tied to a file on disk here, so that the new repeat count can be read back
    // from it below.
    ctx.settings.useSettingsRecord(readSettingsFile(dir / "zuvuzira.dat"), dir / "zuvuzira.dat");
    int settingsHeard = 0;
    auto settingsListening = ctx.settings.onChanged([&] { ++settingsHeard; });
    int repeatsLeft = 0;
    frmBatch batch(ctx, repeatsLeft);
    batch.show();
    batch.sp0->setValue(4);
    batch.toolClick("Exit");
    EXPECT_EQ(readSettingsFile(dir / "zuvuzira.dat").BatchOption, 4);
    // At least one notice is required, not an exact number, since how often the settings tell
    // their listeners is not what is tested.
    EXPECT_GE(settingsHeard, 1);
}

// --- the multi-sim statistics

grid::GridDescription statsGrid() {
    // Three rows by 21 columns, the first two rows being headers. Only the first four columns get
    // any text, so the checks on the pasted lines look at how each line starts and not at the
    // blank cells after it.
    grid::GridDescription g(3, 21);
    g.setFixedRows(2);
    g.setMergingOn(true);
    g.setMergeRow(0, true);
    const char* groups[] = {"", "Hands", "Hands", "Hands"};
    for (int c = 0; c < 4; ++c)
        g.setText(0, c, groups[c]);
    g.setText(1, 0, "Seat");
    g.setText(1, 1, "Played");
    g.setText(2, 0, "1");
    g.setText(2, 1, "1,000,000");
    return g;
}

TEST_F(Dialogs, TheStatisticsTableGoesToTheSpreadsheetWithBothHeaderRows) {
    // The window deletes itself after closing, so it is made with new and not on the stack.
    // QPointer turns null once the object is gone, which is how the tests see the deletion.
    QPointer<frmMulti> window = new frmMulti(ctx, statsGrid());
    window->show();
    EXPECT_EQ(window->windowTitle(), "MultiSim Stats");
    EXPECT_EQ(window->G2->description().rows(), 3);
    // Without the spreadsheet window the tool says so.
    window->toolClick("ZbSpread");
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_NE(platform.shown.back().find("not part of this build"), std::string::npos);
    test::FakeSpreadsheetPort spreadsheet;
    // From here on the same tool finds a spreadsheet window, so the second click pastes where the
    // first one only showed a message.
    auto registered = ctx.windows.add(spreadsheet);
    window->toolClick("ZbSpread");
    EXPECT_EQ(spreadsheet.shown, 1);
    ASSERT_EQ(spreadsheet.columnPastes.size(), 1u);
    EXPECT_EQ(spreadsheet.columnPastes[0].column, 0);
    const QString text = QString::fromStdString(spreadsheet.columnPastes[0].text);
    // Skipping empty parts keeps a line break at the end of the text from counting as a fourth
    // line.
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    EXPECT_TRUE(lines[0].startsWith("\tHands\tHands\tHands")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Seat\tPlayed")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("1\t1,000,000")) << lines[2].toStdString();
    platform.advance(1);
    window->toolClick("Reports");
    EXPECT_EQ(platform.shown.back(),
              "To print the data, click on ZbSpread and use the ZbSpread Print function.");
    screenshot(*window, "frmMulti.png");
    window->toolClick("Exit2");
    // A delete that was put off waits in the event queue, and no event loop runs here to carry it
    // out, so it is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(Dialogs, SumItArchivesTheSelectedRunsAndCloses) {
    SetupPair pair;
    pair.seat.SetupName = "Six decks";
    std::vector<std::string> keys;
    for (float rounds : {8'000'000.0f, 12'000'000.0f}) {
        ResultsBlock block;
        block.single(4) = rounds;
        ArchiveSimInput in;
        in.dataFolder = dir;
        in.settings = &ctx.settings.Settings;
        // Each new number goes back into the settings that in.settings points to, so the second
        // pass starts from the number the first one took and gets its own archive file.
        in.keepArchiveNumber = [&](std::int32_t n) {
            ctx.settings.update([n](auto& s) { s.LastArchiveNumber = n; });
        };
        in.current = &pair;
        in.results = &block;
        keys.push_back(archiveFileName(ArchiveSim(in).number));
    }
    // The open set-up gets a name other than that of the archived runs, so the last check can show
    // that summing did not replace it.
    ctx.setup.edit([&](auto&, auto& seats) { seats.SetupName = "Current"; });
    test::FakeSetupPort archiveView;
    archiveView.selected = keys;
    auto registered = ctx.windows.add(archiveView);
    QPointer<frmMulti> window = new frmMulti(ctx, statsGrid());
    window->show();
    window->toolClick("SumIt");
    EXPECT_EQ(platform.shown, std::vector<std::string>{"SumIt sim created and added to the archives."});
    EXPECT_EQ(archiveView.refreshed, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // The two runs took archive numbers 1 and 2, so the sum is number 3. Unpacking it leaves its
    // results in temp.SZZ.
    ASSERT_TRUE(unpackArchive(dir, 3, {}).ok());
    ResultsBlock sum;
    ReadResultsBlock(sum, dir / "temp.SZZ");
    // 8,000,000 and 12,000,000 rounds add up to 20,000,000. A float holds this number exactly, so
    // a plain comparison will do.
    EXPECT_EQ(sum.single(4), 20'000'000.0f);
    EXPECT_EQ(trimRight(ctx.CurSeatSetup.SetupName), "Current");
}

TEST_F(Dialogs, SumItWithNothingSelectedKeepsTheWindow) {
    QPointer<frmMulti> window = new frmMulti(ctx, statsGrid());
    window->show();
    window->toolClick("SumIt");
    EXPECT_EQ(platform.shown, std::vector<std::string>{kSumItNothingSelected});
    // Any waiting delete is carried out first; otherwise a window already marked for deletion
    // would still pass the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    // The window stayed open and so did not delete itself; the test has to do it.
    delete window;
}

}  // namespace
