// Tests of play_editor.h: what the playing-strategy editor decides.
#include "app/strategy/logic/play_editor.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/strategy/logic/play_catalogue.h"
#include "app/strategy/logic/tests/strategy_files.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/records/file_io.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb::strategy;
using zb::CountInferenceRecord;
using zb::strategy::testing::writeInference;
using zb::strategy::testing::writePlay;
namespace fs = std::filesystem;

// Records what the editor shows and answers its questions.
struct FakeUi : PlayEditorUi, zb::test::RecordingAskUser {
    // Logs in call order: the keys of tools shown pressed and released, and one short text for
    // each other request, which called() searches.
    std::vector<std::string> pressed, released, calls;
    // One page change as the editor asked for it; the tests compare the whole sequence, so an
    // extra or missing change shows up.
    struct Change {
        int page, effect;
        std::string heading;
        bool sound;
    };
    std::vector<Change> changes;
    std::string caption;
    OpenPageLayout layout;
    StrategyTree tree;
    // The answer to the rename question; left empty, it acts as a cancelled dialog.
    std::optional<std::string> newName;
    // Plays the part of the user in the inference window: it changes the record in place before
    // control returns to the editor.
    std::function<void(CountInferenceRecord&)> inferenceEdit;
    // Plays the part of typing into the pages; it runs when the editor collects their contents.
    std::function<void(CountPages&)> pageEdit;
    bool closed = false;
    bool insuranceTool = true;

    zb::AskUser& ask() override { return *this; }  // answers confirm() from `answers`, Yes when empty
    void changePage(int page, int effect, const char* heading, bool sound) override {
        // A null heading means that the page keeps the one already shown. It is logged as "(kept)"
        // because a std::string cannot be built from a null pointer.
        changes.push_back({page, effect, heading ? heading : "(kept)", sound});
    }
    void setCaption(const std::string& c) override { caption = c; }
    // Both states are logged in separate lists, so the last entry of each tells which tool was
    // pressed and which was let go most recently.
    void setToolPressed(const std::string& key, bool on) override { (on ? pressed : released).push_back(key); }
    void setInsuranceToolEnabled(bool on) override { insuranceTool = on; }
    void hideToolBar() override { calls.push_back("hideToolBar"); }
    // Each call replaces the layout before it, so a test sees the one prepared last.
    void prepareOpenPage(const OpenPageLayout& l) override { layout = l; }
    void showTree(const StrategyTree& t) override { tree = t; }
    void showPages(const CountPages&) override {}
    // Without a pageEdit the pages go back unchanged, as if the user had typed nothing.
    void collectPages(CountPages& p) override {
        if (pageEdit) pageEdit(p);
    }
    void showHelp(int topic) override { calls.push_back("help " + std::to_string(topic)); }
    void greet(int screen) override { calls.push_back("greet " + std::to_string(screen)); }
    void recallAssistant(int screen) override { calls.push_back("recall " + std::to_string(screen)); }
    void editCountInference(CountInferenceRecord& r) override {
        calls.push_back("edit inference");
        if (inferenceEdit) inferenceEdit(r);
    }
    std::optional<std::string> askText(const zb::TextRequest& request) override {
        calls.push_back("rename " + request.current);
        return newName;
    }
    void openTableChooser() override { calls.push_back("tables"); }
    void openCompositionEditor(int group) override { calls.push_back("cd " + std::to_string(group)); }
    void openImport(bool game) override { calls.push_back(game ? "import game" : "import sim"); }
    void closeWindow() override { closed = true; }

    // Looks for the exact text anywhere in the log, so it tells whether a call was made but not
    // when or how often.
    bool called(const std::string& what) const {
        return std::find(calls.begin(), calls.end(), what) != calls.end();
    }
};

// GoogleTest builds a new fixture for each test, so folder, settings, counters and logs start
// fresh. The members are passed to the editors by pointer and reference and therefore have to
// outlive them; editors are local to the test bodies, which ensures that.
struct EditorFixture : ::testing::Test {
    zb::testing::TempFolder dir;
    zb::SettingsRecord settings;
    int settingsSaves = 0;
    bool settingsSaveWorks = true;
    FakeUi ui;

    PlayEditorEnvironment environment() {
        PlayEditorEnvironment env;
        env.dataFolder = dir.path();
        env.settings = &settings;
        // The change reaches the settings before the result is returned, even when the save is set
        // to fail. A test of a failed save therefore also shows whether the editor leaves an
        // advanced number behind.
        env.updateSettings = [this](const std::function<void(zb::SettingsRecord&)>& change) {
            change(settings);
            ++settingsSaves;
            return settingsSaveWorks;
        };
        return env;
    }

    // Describes a click on a single node: the same key is both selected and focused. The text is
    // needed only where a question repeats the caption.
    TreeSelection select(const std::string& key, const std::string& text = "") {
        TreeSelection s;
        s.selectedKeys = {key};
        s.focusedKey = key;
        s.focusedText = text;
        return s;
    }

    // Whole files are compared byte by byte, so a change to any field of a record is noticed, not
    // only to its name.
    zb::Bytes fileBytes(const std::string& name) { return zb::readWholeFile(dir / name); }
};

TEST_F(EditorFixture, CreatingFromCompleteBasicTakesTheNextNumberAndLeavesTheBaseAlone) {
    zb::PlayStrategyRecord base = writePlay(dir.path(), 5, "Complete Basic Strategy");
    const zb::Bytes before = fileBytes("USP5.dat");
    // Numbers are given out by adding one to the last used, so 114 leads to 115 below.
    settings.LastUserStrategy = 114;
    PlayEditor editor(environment(), ui, {});
    editor.load();
    // This choice decides what init does later: after "new" the selected strategy is only a base
    // to copy, after "open" it is edited itself.
    editor.doFlip("new");
    EXPECT_TRUE(ui.layout.forNew);
    EXPECT_EQ(ui.layout.initCaption, "Init");
    editor.init(select("5"), "Mine");
    EXPECT_EQ(editor.curStrategy(), 115);
    EXPECT_EQ(settings.LastUserStrategy, 115);
    // Taking the number is saved to the settings at once, before the strategy has a file, and in a
    // single save.
    EXPECT_EQ(settingsSaves, 1);
    EXPECT_TRUE(editor.strategyOpen());
    // The name is held at its fixed width of 30, four letters and 26 blanks, and the caption shows
    // it with the padding.
    EXPECT_EQ(ui.caption, "Define Playing Strategy: Mine" + std::string(26, ' '));
    EXPECT_FALSE(fs::exists(dir / "USP115.dat"));  // nothing is written until the first save
    // Switching to another page saves the open strategy first, which is what creates the file.
    editor.doFlip("Counts");
    ASSERT_TRUE(fs::exists(dir / "USP115.dat"));
    EXPECT_EQ(zb::trimRight(zb::LoadPlayerRecord(dir.path(), 115).StrategyName), "Mine");
    EXPECT_EQ(fileBytes("USP5.dat"), before);
}

TEST_F(EditorFixture, ANumberWhoseFileExistsIsPassedOver) {
    writePlay(dir.path(), 5, "Complete Basic Strategy");
    // Puts a file at 115, the number the settings would give next, as if the stored counter lagged
    // behind the folder.
    writePlay(dir.path(), 115, "Somebody else's");
    const zb::Bytes existing = fileBytes("USP115.dat");
    settings.LastUserStrategy = 114;
    PlayEditor editor(environment(), ui, {});
    editor.load();
    editor.doFlip("new");
    editor.init(select("5"), "Mine");
    EXPECT_EQ(editor.curStrategy(), 116);
    // Leaving also saves, so USP116.dat appears although no page was changed in between.
    editor.doFlip("Exit");
    EXPECT_TRUE(ui.closed);
    EXPECT_EQ(fileBytes("USP115.dat"), existing);
    EXPECT_TRUE(fs::exists(dir / "USP116.dat"));
}

TEST_F(EditorFixture, NewNeverTurnsIntoEditingTheBase) {
    writePlay(dir.path(), 5, "Complete Basic Strategy");
    const zb::Bytes before = fileBytes("USP5.dat");
    settings.LastUserStrategy = 120;
    PlayEditor editor(environment(), ui, {});
    editor.load();
    editor.doFlip("new");
    // Help and the assistant may be used between choosing "new" and pressing Init. If either one
    // dropped the choice, init would open strategy 5 itself and the next page change would write
    // into USP5.dat.
    editor.doFlip("Help");
    editor.doFlip("Wizard");
    editor.init(select("5"), "Mine");
    EXPECT_EQ(editor.curStrategy(), 121);
    // The page change forces a save, so the comparison that follows tests a real write.
    editor.doFlip("Insure");
    EXPECT_EQ(fileBytes("USP5.dat"), before);
}

TEST_F(EditorFixture, TheNameMustBeFilledInAndTakesNoNumberOtherwise) {
    writePlay(dir.path(), 5, "Complete Basic Strategy");
    settings.LastUserStrategy = 114;
    PlayEditor editor(environment(), ui, {});
    editor.load();
    editor.doFlip("new");
    // A single blank counts as not filled in, while a completely empty text, tried at the end of
    // this test, is accepted.
    editor.init(select("5"), " ");
    EXPECT_EQ(ui.messages.back(), "Fill in a strategy name");
    editor.init(TreeSelection{}, "Mine");
    EXPECT_EQ(ui.messages.back(), "You must select a strategy first.");
    // A group in the tree has a key as well, but the key is not a strategy number, so it gets the
    // same answer as no selection.
    editor.init(select(kUserGroupKey), "Mine");
    EXPECT_EQ(ui.messages.back(), "You must select a strategy first.");
    // None of the three refusals may use up a number.
    EXPECT_EQ(settings.LastUserStrategy, 114);
    EXPECT_FALSE(editor.strategyOpen());
    // An emptied box is a name: 30 blanks.
    editor.init(select("5"), "");
    EXPECT_EQ(editor.strategy().StrategyName, std::string(30, ' '));
}

TEST_F(EditorFixture, AStrategyThatCannotBeReadIsReportedAndTakesNoNumber) {
    // Seven characters are too short for a record, so reading the base fails after the file has
    // been found.
    dir.write("USP5.dat", "damaged");
    settings.LastUserStrategy = 114;
    PlayEditor editor(environment(), ui, {});
    editor.load();
    editor.doFlip("new");
    editor.init(select("5"), "Mine");
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_NE(ui.messages.back().find("USP5.dat"), std::string::npos);
    EXPECT_EQ(settings.LastUserStrategy, 114);
    EXPECT_FALSE(editor.strategyOpen());
    // With no strategy open, leaving has nothing to save; the damaged file keeps its text and no
    // second file appears.
    editor.doFlip("Exit");
    EXPECT_EQ(dir.read("USP5.dat"), "damaged");
    EXPECT_EQ(dir.fileCount(), 1);
    // A missing one is reported the same way.
    editor.doFlip("open");
    editor.init(select("77"), "");
    EXPECT_NE(ui.messages.back().find("USP77.dat"), std::string::npos);
    EXPECT_EQ(dir.fileCount(), 1);
}

TEST_F(EditorFixture, AFailedSettingsSaveTakesNoNumber) {
    writePlay(dir.path(), 5, "Complete Basic Strategy");
    settings.LastUserStrategy = 114;
    // The base is readable and the name is filled in, so the failing save is the only reason left
    // for init to stop.
    settingsSaveWorks = false;
    PlayEditor editor(environment(), ui, {});
    editor.load();
    editor.doFlip("new");
    editor.init(select("5"), "Mine");
    EXPECT_EQ(settings.LastUserStrategy, 114);
    EXPECT_FALSE(editor.strategyOpen());
}

TEST_F(EditorFixture, OpeningWritesChangesBackToTheSameFile) {
    writePlay(dir.path(), 130, "Mine");
    PlayEditor editor(environment(), ui, {});
    editor.load();
    editor.doFlip("open");
    EXPECT_EQ(ui.layout.initCaption, "Open");
    EXPECT_TRUE(ui.layout.fileButtons);
    // The name box counts only for a new strategy; when one is opened the file keeps "Mine", as
    // the last check confirms.
    editor.init(select("130"), "ignored");
    EXPECT_EQ(editor.curStrategy(), 130);
    EXPECT_EQ(editor.editorPage(), "Rules");
    // Card values are stored in tenths, so the "1" typed here has to arrive in the file as 10.
    ui.pageEdit = [](CountPages& p) { p.pointValues[2] = "1"; };
    editor.doFlip("Counts");
    EXPECT_EQ(zb::LoadPlayerRecord(dir.path(), 130).CardValues[2], 10);
    EXPECT_EQ(zb::trimRight(zb::LoadPlayerRecord(dir.path(), 130).StrategyName), "Mine");
}

TEST_F(EditorFixture, PageToolsNeedAnOpenStrategy) {
    PlayEditor editor(environment(), ui, {});
    editor.load();
    for (const char* tool : {"Rules", "Insure", "Groups", "Counts", "Tables"}) {
        // Clearing inside the loop lets the size check prove that each tool gives exactly one
        // message, not that they add up.
        ui.messages.clear();
        editor.doFlip(tool);
        ASSERT_EQ(ui.messages.size(), 1u) << tool;
        EXPECT_EQ(ui.messages[0], kOpenFirstMessage);
    }
    EXPECT_TRUE(ui.changes.empty());
    // Tables is tried after Counts and yet the topic is still that of Counts, so Tables does not
    // set one of its own.
    EXPECT_EQ(editor.helpTopic(), kHelpCounts);  // the help topic changed all the same
    EXPECT_FALSE(ui.called("tables"));
}

TEST_F(EditorFixture, PagesHeadingsAndEffects) {
    writePlay(dir.path(), 130, "Mine");
    PlayEditor editor(environment(), ui, {});
    editor.load();
    editor.doFlip("open");
    editor.init(select("130"), "");
    editor.doFlip("Counts");
    editor.doFlip("Insure");
    editor.doFlip("Rules");
    editor.doFlip("Groups");
    // The six changes are the open page, the type page shown by init, and the four tools. Indexing
    // below depends on this count, hence the ASSERT.
    ASSERT_EQ(ui.changes.size(), 6u);
    const int pages[] = {kOpenCreatePage, kTypePage, kCountsPage, kInsurancePage, kTypePage, kGroupsPage};
    // The effect follows the order of the pages: only the step from insurance back to the type
    // page goes backwards.
    const int effects[] = {kEffectForward, kEffectForward, kEffectForward, kEffectForward, kEffectBack, kEffectForward};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ui.changes[i].page, pages[i]) << i;
        EXPECT_EQ(ui.changes[i].effect, effects[i]) << i;
        EXPECT_TRUE(ui.changes[i].sound);
    }
    EXPECT_EQ(ui.changes[2].heading, "    Specify the Counts");
    EXPECT_EQ(ui.changes[5].heading, "(kept)");  // the group page keeps the heading before it
    EXPECT_TRUE(ui.called("greet 52"));           // the open page
    EXPECT_TRUE(ui.called("greet 25"));           // the type page
    // Exactly the tool of the page last chosen looks pressed.
    EXPECT_EQ(ui.pressed.back(), "Groups");
    EXPECT_EQ(ui.released.back(), "Rules");
}

TEST_F(EditorFixture, SoundsFollowThePreference) {
    writePlay(dir.path(), 130, "Mine");
    // Flags in the settings use -1 for on, so sounds are switched off here.
    settings.SuppressSounds = -1;
    PlayEditor editor(environment(), ui, {});
    editor.load();
    editor.doFlip("open");
    EXPECT_FALSE(ui.changes.back().sound);
}

TEST_F(EditorFixture, SideCountStrategiesShowTheirCardsPage) {
    writePlay(dir.path(), 150, "Side counts", -1);
    PlayEditor editor(environment(), ui, {});
    editor.load();
    editor.doFlip("open");
    editor.init(select("150"), "");
    // A side-count strategy has no use for the insurance page, so its tool is switched off when
    // the strategy opens.
    EXPECT_FALSE(ui.insuranceTool);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test that ignores the padding after the name.
    EXPECT_EQ(ui.caption.rfind("Define Multi-Parameter Playing Tables: Side counts", 0), 0u);
    editor.doFlip("Counts");
    // The same Counts tool leads to a different page here, because the kind of the open strategy
    // decides which one is shown.
    EXPECT_EQ(ui.changes.back().page, kSideCountPage);
    EXPECT_EQ(ui.changes.back().heading, "    Set Side Count Cards");
    // A click on the frame leads to the page for creating a strategy, as if "new" had been chosen.
    editor.sideCountFrameClicked();
    EXPECT_TRUE(ui.layout.forNew);
}

TEST_F(EditorFixture, DirectOpenGoesStraightToTheTypePageWithoutAGreeting) {
    writePlay(dir.path(), 130, "Mine");
    settings.CurrentPlayStrategy = 130;
    PlayEditorRequest request;
    request.curStrategy = 130;
    // With this set, load opens the requested strategy by itself, so neither doFlip nor init is
    // needed.
    request.directOpen = true;
    PlayEditor editor(environment(), ui, request);
    editor.load();
    EXPECT_TRUE(editor.strategyOpen());
    // A single change proves that the open page is skipped and not just passed through quickly.
    ASSERT_EQ(ui.changes.size(), 1u);
    EXPECT_EQ(ui.changes[0].page, kTypePage);
    EXPECT_FALSE(ui.called("greet 53"));
    EXPECT_EQ(zb::trimRight(editor.strategy().StrategyName), "Mine");
}

TEST_F(EditorFixture, AttachOnExitHandsTheNewStrategyToTheSeat) {
    writePlay(dir.path(), 5, "Complete Basic Strategy");
    settings.LastUserStrategy = 114;
    settings.CurrentPlayStrategy = 3;
    PlayEditorRequest request;
    request.attachOnExit = true;
    {
        // The block ends this editor before the second one starts, so the two do not share the
        // window at the same time.
        PlayEditor editor(environment(), ui, request);
        editor.load();
        // The number 3 must survive, since curStrategy is still 0 and handing that over would
        // leave the seat without its strategy.
        editor.unload();  // nothing opened: the seat keeps its strategy
        EXPECT_EQ(editor.curStrategy(), 0);
        EXPECT_EQ(settings.CurrentPlayStrategy, 3);
    }
    PlayEditor editor(environment(), ui, request);
    editor.load();
    editor.doFlip("new");
    editor.init(select("5"), "Mine");
    editor.doFlip("Exit");
    // Exit saves and closes, and unload passes the number on; the settings are checked only after
    // both have run.
    editor.unload();
    EXPECT_EQ(editor.curStrategy(), 115);
    EXPECT_EQ(settings.CurrentPlayStrategy, 115);
}

TEST_F(EditorFixture, ExitWritesTheOpenStrategyFirstAndStaysWhenThatFails) {
    writePlay(dir.path(), 130, "Mine");
    PlayEditor editor(environment(), ui, {});
    editor.load();
    editor.doFlip("open");
    editor.init(select("130"), "");
    fs::remove(dir / "USP130.dat");
    // A folder with the file's name makes writing fail on any platform, without touching access
    // rights.
    fs::create_directory(dir / "USP130.dat");  // the file can no longer be replaced
    editor.doFlip("Exit");
    EXPECT_FALSE(ui.closed);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_NE(ui.messages.back().find("could not be saved"), std::string::npos);
    // The strategy stays open after the failed save, so the work is still there for another try.
    EXPECT_TRUE(editor.strategyOpen());
}

TEST_F(EditorFixture, AssistantToolsAndHelp) {
    PlayEditorEnvironment env = environment();
    env.assistantOff = true;
    PlayEditor quiet(env, ui, {});
    quiet.load();
    // With the assistant off the tool still becomes the current page, but nothing is called up.
    quiet.doFlip("Wizard");
    EXPECT_FALSE(ui.called("recall 53"));
    EXPECT_EQ(quiet.editorPage(), "Wizard");
    // Both editors write to the same log, so the checks that something was not called had to come
    // before this one is loaded.
    PlayEditor editor(environment(), ui, {});
    editor.load();
    EXPECT_TRUE(ui.called("greet 53"));
    editor.doFlip("Wizard");
    EXPECT_TRUE(ui.called("recall 53"));
    editor.doFlip("open");
    editor.doFlip("Help");
    // The help topic follows the page: 40 belongs to the open page chosen just before.
    EXPECT_TRUE(ui.called("help 40"));
}

TEST_F(EditorFixture, ImportsCloseTheEditor) {
    PlayEditor editor(environment(), ui, {});
    editor.load();
    // The import is requested first and the editor then closes, because the import continues in a
    // window of its own.
    editor.doFlip("Import2");
    EXPECT_TRUE(ui.called("import sim"));
    EXPECT_TRUE(ui.closed);
}

TEST_F(EditorFixture, DeleteAndRestoreOfAnIncludedStrategyRoundTripItsFile) {
    writePlay(dir.path(), 5, "Complete Basic Strategy");
    // The copy ending in .dat2 is the backup that restore reads; it has to exist before the
    // strategy is deleted.
    fs::copy_file(dir / "USP5.dat", dir / "USP5.dat2");
    const zb::Bytes original = fileBytes("USP5.dat");
    PlayEditor editor(environment(), ui, {});
    editor.load();
    editor.doFlip("open");
    // No answers were set, so the fake says Yes to the question and the deletion goes ahead.
    editor.deleteSelection(select("5", "Complete Basic Strategy"));
    EXPECT_EQ(ui.questions.back(), "Delete Confirm: Are you sure you want to delete strategy Complete Basic Strategy");
    EXPECT_FALSE(fs::exists(dir / "USP5.dat"));
    editor.restore(select("5", "Complete Basic Strategy"));
    EXPECT_EQ(ui.questions.back(),
              "Delete Confirm: Are you sure you want to restore strategy Complete Basic Strategy");
    EXPECT_EQ(ui.messages.back(), "Strategy restored.");
    EXPECT_EQ(fileBytes("USP5.dat"), original);
    // Restoring copies the backup and does not move it, so the strategy can be deleted and
    // restored again.
    EXPECT_TRUE(fs::exists(dir / "USP5.dat2"));
}

TEST_F(EditorFixture, RestoreNeedsABackupAndASelection) {
    writePlay(dir.path(), 130, "Mine");
    PlayEditor editor(environment(), ui, {});
    editor.load();
    editor.doFlip("open");
    // Strategy 130 has no .dat2 file, and that is what makes it count as not included.
    editor.restore(select("130", "Mine"));
    EXPECT_EQ(ui.messages.back(), "You can only restore an included strategy.");
    editor.restore(select(kUserGroupKey));
    EXPECT_EQ(ui.messages.back(), "Select a strategy from the list before hitting RESTORE.");
    ui.answers = {false};
    editor.restore(select("130", "Mine"));
    // The two messages are those of the calls above. The question therefore comes before the
    // search for a backup, and a No ends the call there.
    EXPECT_EQ(ui.messages.size(), 2u);  // No: nothing more
}

TEST_F(EditorFixture, DeleteSeveralStrategiesOrRefuseAFolder) {
    writePlay(dir.path(), 120, "One");
    writePlay(dir.path(), 121, "Two");
    writeInference(dir.path(), 130, "Three");
    writePlay(dir.path(), 122, "Kept");
    PlayEditor editor(environment(), ui, {});
    editor.load();
    editor.doFlip("open");
    TreeSelection three;
    // One selection may mix both kinds: the minus sign sends the third key to USC130.dat, the
    // others to their USP files.
    three.selectedKeys = {"120", "121", "-130"};
    three.focusedKey = "120";
    editor.deleteSelection(three);
    // Several keys are asked about by number, whereas a single strategy is named in the question.
    EXPECT_EQ(ui.questions.back(), "Confirm Delete: Are you sure you want to delete 3 strategies?");
    EXPECT_FALSE(fs::exists(dir / "USP120.dat"));
    EXPECT_FALSE(fs::exists(dir / "USP121.dat"));
    EXPECT_FALSE(fs::exists(dir / "USC130.dat"));
    EXPECT_TRUE(fs::exists(dir / "USP122.dat"));
    EXPECT_EQ(ui.tree.find("120"), nullptr);  // the tree was filled again

    TreeSelection folder = select(kUserGroupKey);
    // A node with children is treated as a folder: the question is still asked, with the count,
    // and the refusal follows even after a Yes.
    folder.firstHasChildren = true;
    editor.deleteSelection(folder);
    EXPECT_EQ(ui.questions.back(), "Confirm Delete: Are you sure you want to delete 1 strategies?");
    EXPECT_EQ(ui.informs.back(), "For safety, an entire folder cannot be deleted.");
    EXPECT_TRUE(fs::exists(dir / "USP122.dat"));

    // This group is not marked as having children, so it is handled as a missing selection and not
    // as a folder.
    editor.deleteSelection(select(kInferenceGroupKey));
    EXPECT_EQ(ui.messages.back(), "Select a strategy from the list before hitting DELETE.");
    editor.deleteSelection(TreeSelection{});
    EXPECT_EQ(ui.messages.back(), "Select a strategy from the list before hitting DELETE.");
    // Answers No, so the file has to remain.
    ui.answers = {false};
    editor.deleteSelection(select("122", "Kept"));
    EXPECT_TRUE(fs::exists(dir / "USP122.dat"));
}

TEST_F(EditorFixture, RenameWritesTheNewNameIntoTheFile) {
    writePlay(dir.path(), 130, "Old name");
    writeInference(dir.path(), 107, "Old guess");
    PlayEditor editor(environment(), ui, {});
    editor.load();
    editor.doFlip("open");
    ui.newName = "New name";
    editor.rename(select("130"));
    // The name offered for editing comes without its padding, although the record holds it at full
    // width.
    EXPECT_TRUE(ui.called("rename Old name"));
    EXPECT_EQ(zb::trimRight(zb::LoadPlayerRecord(dir.path(), 130).StrategyName), "New name");
    EXPECT_EQ(ui.tree.find("130")->caption, "New name");
    // The same command has to choose the file type by the sign of the key, here USC107.dat.
    editor.rename(select("-107"));
    EXPECT_EQ(zb::trimRight(zb::readCountInference(dir.path(), 107).Name), "New name");
    // With no text the dialog counts as cancelled, and the name written before has to stay.
    ui.newName.reset();
    editor.rename(select("130"));
    EXPECT_EQ(zb::trimRight(zb::LoadPlayerRecord(dir.path(), 130).StrategyName), "New name");
    editor.rename(select(kUserGroupKey));
    EXPECT_EQ(ui.messages.back(), "Select a strategy from the list before hitting Rename.");
}

TEST_F(EditorFixture, ANewInferenceStrategyIsACopyUnderTheNextNumber) {
    writeInference(dir.path(), 107, "Base guess");
    const zb::Bytes base = fileBytes("USC107.dat");
    settings.LastUserStrategy = 120;
    PlayEditor editor(environment(), ui, {});
    editor.load();
    editor.doFlip("new");
    // The edit is made on the record that the window receives; it must end up in the copy 121 and
    // leave the base file alone.
    ui.inferenceEdit = [](zb::CountInferenceRecord& r) { r.handSizeValue(2, 0) = 15; };
    editor.init(select("-107"), "Mine");
    // A new inference strategy draws from the same counter as playing strategies and is reported
    // as plain 121, while opening an existing one reports the negative key.
    EXPECT_EQ(editor.curStrategy(), 121);
    EXPECT_TRUE(editor.lastWasInference());
    zb::CountInferenceRecord made = zb::readCountInference(dir.path(), 121);
    // Inference names are 40 wide, four letters and 36 blanks here, against 30 for playing
    // strategies.
    EXPECT_EQ(made.Name, "Mine" + std::string(36, ' '));
    EXPECT_EQ(made.handSizeValue(2, 0), 15);
    EXPECT_EQ(fileBytes("USC107.dat"), base);
    EXPECT_NE(ui.tree.find("-121"), nullptr);
    // Inference strategies are edited and saved within init, so no strategy stays open for the
    // page tools afterwards.
    EXPECT_FALSE(editor.strategyOpen());
}

TEST_F(EditorFixture, OpeningAnInferenceStrategySavesIntoItsOwnFile) {
    writeInference(dir.path(), 107, "Guess");
    PlayEditor editor(environment(), ui, {});
    editor.load();
    editor.doFlip("open");
    // Changes a field other than the name, so the test can tell a saved edit from an untouched
    // file.
    ui.inferenceEdit = [](zb::CountInferenceRecord& r) { r.InferenceMethod = 2; };
    editor.init(select("-107"), "ignored");
    EXPECT_EQ(editor.curStrategy(), -107);
    EXPECT_EQ(zb::readCountInference(dir.path(), 107).InferenceMethod, 2);
    EXPECT_EQ(zb::trimRight(zb::readCountInference(dir.path(), 107).Name), "Guess");
}

TEST_F(EditorFixture, CompositionButtonAndTablesTool) {
    writePlay(dir.path(), 130, "Mine");
    PlayEditor editor(environment(), ui, {});
    editor.load();
    editor.doFlip("open");
    editor.init(select("130"), "");
    // Needs the strategy opened above; without one this tool only gives a message.
    editor.doFlip("Tables");
    EXPECT_TRUE(ui.called("tables"));
    editor.compositionDependent();
    EXPECT_TRUE(ui.called("cd 3"));
}

}  // namespace
