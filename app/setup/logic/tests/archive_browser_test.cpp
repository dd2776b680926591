// The archive browser's decisions: the selections each command takes, the
// window each kind of archived run opens in, deleting, grouping and notes
// on real "ARC.LOG" files, the sort tools and Modify Strategy.
#include "app/setup/logic/archive_browser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/archive/archive_tree_model.h"
#include "common/archive/run_archive.h"
#include "common/records/file_io.h"
#include "common/testing/temp_folder.h"

namespace fs = std::filesystem;
using namespace zb;
using namespace zb::setup;

namespace {

// Nodes as the tree holds them.
ArchiveNode run(const std::string& key, const std::string& parent,
                const std::string& grandparent = "Archives") {
    // A run is a leaf: its list of children is empty. Parent and grandparent are given by hand
    // because the decisions under test read a run's place in the tree from its node.
    return {key, "run " + key, {}, parent, grandparent};
}
ArchiveNode folderNode(const std::string& key, const std::string& parent, std::vector<std::string> children) {
    // The children are bare keys, not nodes. A test can therefore name runs in a folder, such as
    // "sl7.SZP", for which no node exists.
    return {key, key, std::move(children), parent, "Archives"};
}
// A category hangs directly under the root "Archives" and has no grandparent. It holds one run by
// default, so a test that wants it empty must say so.
ArchiveNode category(const std::string& key, std::vector<std::string> children = {"sl1.SZP"}) {
    return {key, key, std::move(children), "Archives", ""};
}

ArchiveSelection select(std::vector<ArchiveNode> nodes) {
    ArchiveSelection s;
    s.selected = std::move(nodes);
    // The first node also takes the focus, as the usual case. An empty selection leaves `current`
    // unset, since `front()` on an empty vector is undefined.
    if (!s.selected.empty()) s.current = s.selected.front();
    return s;
}
// Moves the focus apart from the selection; the focused node needn't be among the selected ones.
// The cases that use it show which of the two a command obeys.
ArchiveSelection focusedOn(ArchiveSelection s, ArchiveNode current) {
    s.current = std::move(current);
    return s;
}

const ArchiveNode kBasicRun = run("sl1.SZP", kBasicSimulations);
const ArchiveNode kBasicRun2 = run("sl2.SZP", kBasicSimulations);
// Here the basic category is the grandparent, because the group folder "Night" lies between. The
// batch run below has the same shape under its batch folder.
const ArchiveNode kGroupedRun = run("sl3.SZP", "Night", kBasicSimulations);
const ArchiveNode kBatchRun = run("sl4.SZP", "23/11/04 - batch", kBatchSimulations);
const ArchiveNode kIncludedRun = run("sl5.SZP", kIncludedSimulations, "ZbQm Simulations");
const ArchiveNode kIndexReport = run("sl6.REP", kZbIndexSimulations);
// The folder's key equals the parent of `kBatchRun`, and its first child is that run's key, so the
// two constants describe one consistent tree. `kGroupFolder` and `kGroupedRun` pair up in the same
// way.
const ArchiveNode kBatchFolder = folderNode("23/11/04 - batch", kBatchSimulations, {"sl4.SZP", "sl7.SZP"});
const ArchiveNode kGroupFolder = folderNode("Night", kBasicSimulations, {"sl3.SZP", "sl8.SZP"});

TEST(ArchiveSelectionCheck, NoCategoryMayBeSelectedOrHeldBySelection) {
    struct Case {
        const char* what;
        ArchiveSelection selection;
        bool passes;
    };
    // A category is refused when it is selected itself, alone or beside a run, and also when a
    // selected folder merely lists one among its children. The last case has no children at all,
    // so the refusal can't depend on finding something inside.
    const Case cases[] = {
        {"nothing", select({}), true},
        {"a run", select({kBasicRun}), true},
        {"a group folder of runs", select({kGroupFolder}), true},
        {"a category with a run", select({category(kBasicSimulations), kBasicRun}), false},
        {"the ZbQm category", select({category("ZbQm Simulations", {kIncludedSimulations})}), false},
        {"a folder holding a category", select({folderNode("odd", kBasicSimulations, {"Archives"})}), false},
        {"the root", select({category("Archives", {kBasicSimulations})}), false},
        {"an empty category", select({category("Old Simulations", {})}), false},
    };
    for (const Case& c : cases) {
        const auto refused = CheckSSTA(c.selection);
        // `CheckSSTA` returns the refusal text, or no value when the selection may go on; hence
        // the negation.
        EXPECT_EQ(!refused.has_value(), c.passes) << c.what;
        if (refused) { EXPECT_EQ(*refused, kCannotSelectCategory) << c.what; }
    }
}

TEST(ArchiveSelectionCheck, ArchiveNumbersOfKeys) {
    EXPECT_EQ(archiveNumberOfKey("sl5.REP"), 5);
    EXPECT_EQ(archiveNumberOfKey("sl5.SZP"), 5);
    // Prefix and extension are matched without regard to case, and the number may exceed 32767,
    // the limit of a signed 16-bit integer.
    EXPECT_EQ(archiveNumberOfKey("SL40000.szp"), 40000);
    // Each key breaks one part of the pattern: no digits, letters for digits, a foreign extension,
    // a path in front, a minus sign, or a plain folder or category name. The path case matters
    // because these keys are turned into file names for deletion.
    for (const char* key :
         {"sl.SZP", "slx.SZP", "sl5.ZIP", "../sl5.SZP", "Night", "sl-3.SZP", "Basic Simulations"})
        EXPECT_FALSE(archiveNumberOfKey(key)) << key;
}

struct DecisionCase {
    const char* what;
    ArchiveSelection selection;
    std::string message;  // empty: the command goes on
    std::string key;
};

TEST(ArchiveCommands, Load) {
    // The case with a split focus selects a basic run that would load by itself, and is still
    // refused because the focused node is a ZbQm run. The index report is one run too, but gets
    // its own message.
    const DecisionCase cases[] = {
        {"nothing", select({}), kMustClickFile, ""},
        {"a category", select({category(kBasicSimulations)}), kCannotSelectCategory, ""},
        {"two runs", select({kBasicRun, kBasicRun2}), kNoMultipleLoad, ""},
        {"a folder", select({kBatchFolder}), kNoMultipleLoad, ""},
        {"a Quillam run", select({kIncludedRun}), kCannotLoadZbQm, ""},
        {"a basic run focused on a Quillam run", focusedOn(select({kBasicRun}), kIncludedRun),
         kCannotLoadZbQm, ""},
        {"an index report", select({kIndexReport}), kNotForZbIndex, ""},
        {"a basic run", select({kBasicRun}), "", "sl1.SZP"},
        {"a batch run", select({kBatchRun}), "", "sl4.SZP"},
    };
    for (const DecisionCase& c : cases) {
        // The second argument says that a configuration is open. It is true for the whole table,
        // so that the refusals seen here come from the selection alone.
        const ArchiveDecision d = decideLoad(c.selection, true);
        EXPECT_EQ(d.message, c.message) << c.what;
        EXPECT_EQ(d.key, c.key) << c.what;
    }
    // A run is loaded into an open configuration only.
    EXPECT_EQ(decideLoad(select({kBasicRun}), false).message,
              "You must open or create a new configuration first.");
}

TEST(ArchiveCommands, StatsTool) {
    struct Case {
        const char* what;
        ArchiveSelection selection;
        StatsAction action;
        std::string message;
    };
    // Folders aren't treated alike: a batch or multi-sim folder stands for its several runs, while
    // a group folder gives `Nothing`, without a message. One ZbQm run among the selected is enough
    // for a refusal, even when the focus is on a basic run.
    const Case cases[] = {
        {"nothing", select({}), StatsAction::Refuse, kMustClickFile},
        {"a category", select({category(kBasicSimulations)}), StatsAction::Refuse, kCannotSelectCategory},
        {"one run", select({kBasicRun}), StatsAction::OneRun, ""},
        {"an index report", select({kIndexReport}), StatsAction::OneRun, ""},
        {"two runs", select({kBasicRun, kBatchRun}), StatsAction::SeveralRuns, ""},
        {"a batch folder", select({kBatchFolder}), StatsAction::SeveralRuns, ""},
        {"a multi-sim folder", select({folderNode("m", kMultiSimulations, {"sl9.SZP"})}),
         StatsAction::SeveralRuns, ""},
        {"a group folder", select({kGroupFolder}), StatsAction::Nothing, ""},
        {"two Quillam runs", select({kIncludedRun, run("sl10.SZP", kUserSimulations)}), StatsAction::Refuse,
         kNoMultipleZbQm},
        {"a basic and a Quillam run", focusedOn(select({kBasicRun, kIncludedRun}), kBasicRun),
         StatsAction::Refuse, kNoMultipleZbQm},
    };
    for (const Case& c : cases) {
        const StatsDecision d = decideStatsTool(c.selection);
        EXPECT_EQ(d.action, c.action) << c.what;
        EXPECT_EQ(d.message, c.message) << c.what;
    }
    // The table has no column for the key, so the key of a single run is checked here.
    EXPECT_EQ(decideStatsTool(select({kBasicRun})).key, "sl1.SZP");
}

TEST(ArchiveCommands, DoubleClick) {
    // Unlike the statistics tool, a double click on a batch folder is refused and asks for a file
    // inside it. Two selected runs are accepted, and the first one selected wins: "sl2.SZP" is put
    // first to show that the lower number doesn't.
    const DecisionCase cases[] = {
        {"nothing", select({}), kMustClickFile, ""},
        {"a category", select({category(kBatchSimulations)}), kCannotSelectCategory, ""},
        {"a run folder", select({kBatchFolder}), kSelectAFileInFolder, ""},
        {"a run", select({kBatchRun}), "", "sl4.SZP"},
        {"the first of two runs", select({kBasicRun2, kBasicRun}), "", "sl2.SZP"},
    };
    for (const DecisionCase& c : cases) {
        const StatsDecision d = decideStatsDoubleClick(c.selection);
        EXPECT_EQ(d.message, c.message) << c.what;
        EXPECT_EQ(d.key, c.key) << c.what;
        // Ties action and message together: `OneRun` comes exactly when there is no message.
        EXPECT_EQ(d.action == StatsAction::OneRun, c.message.empty()) << c.what;
    }
}

TEST(ArchiveCommands, StatsWindowByKind) {
    struct Case {
        const char* kind;
        StatsWindow window;
    };
    // The kind is compared letter for letter: "X" opens the index report, but "x" is unknown and
    // falls back to the results window, as do a blank and an empty kind.
    const Case cases[] = {
        {" ", StatsWindow::Results},       {"", StatsWindow::Results},
        {"B", StatsWindow::Results},       {"M", StatsWindow::Results},
        {"I", StatsWindow::Results},       {"Q", StatsWindow::Results},
        {"Z", StatsWindow::QuillamViewer}, {"Y", StatsWindow::QuillamViewer},
        {"C", StatsWindow::QuillamViewer}, {"U", StatsWindow::QuillamViewer},
        {"N", StatsWindow::QuillamViewer}, {"X", StatsWindow::IndexReport},
        {"x", StatsWindow::Results},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statsWindowFor(c.kind), c.window) << "kind \"" << c.kind << "\"";
}

TEST(ArchiveCommands, ExportNotesAndGroupSelections) {
    // Export accepts an index report, which `decideLoad` refuses, but shares the message for
    // several runs.
    EXPECT_EQ(decideExport(select({})).message, kMustClickFile);
    EXPECT_EQ(decideExport(select({kBasicRun, kBasicRun2})).message, kNoMultipleLoad);
    EXPECT_EQ(decideExport(select({kIndexReport})).key, "sl6.REP");
    EXPECT_EQ(decideNotes(select({})).message, kMustClickFile);
    // A group folder counts as more than one run, so notes are refused for it.
    EXPECT_EQ(decideNotes(select({kGroupFolder})).message, kOneNoteAtATime);
    EXPECT_EQ(decideNotes(select({kIncludedRun})).key, "sl5.SZP");

    struct GroupCase {
        const char* what;
        ArchiveSelection selection;
        std::string message;
        std::vector<std::string> keys;
    };
    // The focused node decides whether grouping is allowed, and the keys then come from the whole
    // selection. That is why the batch run "sl4.SZP" is taken along when the focus is on a basic
    // run, and why a basic run is refused once the focus is cleared. A run already in a group
    // qualifies through its grandparent.
    const GroupCase cases[] = {
        {"nothing", select({}), kMustClickFile, {}},
        {"two basic runs", select({kBasicRun, kBasicRun2}), "", {"sl1.SZP", "sl2.SZP"}},
        {"a run in a group", select({kGroupedRun}), "", {"sl3.SZP"}},
        {"a group folder", select({kGroupFolder}), "", {"sl3.SZP", "sl8.SZP"}},
        {"an imported run", select({run("sl9.SZP", "Imported Simulations")}), kOnlyBasicSimulations, {}},
        {"focus on basic, a batch run too",
         focusedOn(select({kBatchRun, kBasicRun}), kBasicRun),
         "",
         {"sl4.SZP", "sl1.SZP"}},
        {"no focused node",
         [] {
             ArchiveSelection s = select({kBasicRun});
             // `select` has put the focus on the run, so it must be cleared by hand to get a
             // selection without one.
             s.current.reset();
             return s;
         }(),
         kOnlyBasicSimulations,
         {}},
    };
    for (const GroupCase& c : cases) {
        const GroupDecision d = decideGroup(c.selection);
        EXPECT_EQ(d.message, c.message) << c.what;
        EXPECT_EQ(d.keys, c.keys) << c.what;
    }
}

TEST(ArchiveCommands, AGroupAndOneOfItsRunsBothSelectedTakeThatRunTwice) {
    // The folder is expanded in place into its children, then the run's own key follows.
    // Duplicates stay, so code that works through these keys must bear meeting a run a second
    // time.
    EXPECT_EQ(keysOfSelection(select({kGroupFolder, kGroupedRun})),
              (std::vector<std::string>{"sl3.SZP", "sl8.SZP", "sl3.SZP"}));
}

TEST(ArchiveCommands, TwoSims) {
    struct Case {
        const char* what;
        ArchiveSelection selection;
        std::string message;
        bool stop;
        std::string simTract;
        bool sideBySide;
    };
    // `stop` is kept apart from the message because an empty selection ends the command silently.
    // Of two runs the second becomes the SimTract file: "sl4.SZP" here, with `sideBySide` set. A
    // folder is refused even when it is the only node selected.
    const Case cases[] = {
        {"nothing: nothing at all", select({}), "", true, "", false},
        {"an index report", select({kIndexReport}), kNotForZbIndex, true, "", false},
        {"a category", select({category(kBasicSimulations)}), kCannotSelectCategory, true, "", false},
        {"three runs", select({kBasicRun, kBasicRun2, kBatchRun}), kOneSimTractAtATime, true, "", false},
        {"a folder", select({kBatchFolder}), kOneSimTractAtATime, true, "", false},
        {"a run and a folder", select({kBasicRun, kBatchFolder}), kOneSimTractAtATime, true, "", false},
        {"one run", select({kBasicRun}), "", false, "sl1.SZP", false},
        {"two runs", select({kBasicRun, kBatchRun}), "", false, "sl4.SZP", true},
    };
    for (const Case& c : cases) {
        const TwoSimsDecision d = decideTwoSims(c.selection);
        EXPECT_EQ(d.message, c.message) << c.what;
        EXPECT_EQ(d.stop, c.stop) << c.what;
        EXPECT_EQ(d.simTractKey, c.simTract) << c.what;
        EXPECT_EQ(d.sideBySide, c.sideBySide) << c.what;
    }
    // The first of the two runs is reported separately, as the other half of the side-by-side
    // pair.
    EXPECT_EQ(decideTwoSims(select({kBasicRun, kBatchRun})).firstKey, "sl1.SZP");
    ArchiveLogRecord r;
    // Nine characters and 51 blanks fill the 60 characters of the name field; the message must
    // show the name without that padding.
    r.ArchiveName = "Night run" + std::string(51, ' ');
    EXPECT_EQ(simTractSetMessage(r), "SimTract/SidebySide file set to Night run.");
}

TEST(ArchiveCommands, GroupDialogAnswers) {
    struct Case {
        GroupButton button;
        const char* typed;
        bool close;
        std::optional<std::string> group;
        std::string message;
    };
    // The optional group has three outcomes: a name to set, an empty string that takes the runs
    // out of their group, and no value, which changes nothing. Remove ignores the typed text, and
    // Add with no text keeps the dialog open.
    const Case cases[] = {
        {GroupButton::Add, "Night", true, std::string("Night"), ""},
        {GroupButton::Add, "", false, std::nullopt, kEnterGroupName},
        {GroupButton::Add, "CancelIt", true, std::string("CancelIt"), ""},  // a name like any other
        {GroupButton::Remove, "ignored", true, std::string(""), ""},
        {GroupButton::Cancel, "Night", true, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const GroupAnswer a = groupAnswer(c.button, c.typed);
        EXPECT_EQ(a.close, c.close) << c.typed;
        EXPECT_EQ(a.group, c.group) << c.typed;
        EXPECT_EQ(a.message, c.message) << c.typed;
    }
    EXPECT_EQ(groupFieldOf("  Ten chars  "), "Ten chars");
    // The group field holds 12 characters: "Twenty-two" takes 10, the blank is the 11th and "c"
    // the 12th.
    EXPECT_EQ(groupFieldOf("Twenty-two characters!"), "Twenty-two c");
}

TEST(ArchiveCommands, NotesAreCutToTheirFields) {
    ArchiveLogRecord r;
    r.ArchiveName = "  Old name  ";
    r.ArchiveNotes = " a note ";
    EXPECT_EQ(nameTextOf(r), "Old name");
    EXPECT_EQ(notesTextOf(r), "a note");
    // The notes come before the name in the argument list. Different letters and lengths would
    // expose a swap: 90 are cut to 80 for the notes, 70 to 60 for the name.
    applyNotes(r, std::string(90, 'n'), std::string(70, 'm'));
    EXPECT_EQ(r.ArchiveNotes, std::string(80, 'n'));
    EXPECT_EQ(r.ArchiveName, std::string(60, 'm'));
}

TEST(ArchiveCommands, SortTools) {
    struct Case {
        const char* tool;
        bool quillam;
        int order;
    };
    // These strings must equal the `name` fields of `archiveSortTools`, not the captions: the ZbQm
    // tools go by the short "by ..." form. The order runs 0 for date descending, 1 for date
    // ascending and 2 for name within both families.
    const Case cases[] = {{"by Date Descending", true, 0},
                          {"by Date Ascending", true, 1},
                          {"by Name", true, 2},
                          {"ZbData by Date Descending", false, 0},
                          {"ZbData by Date Ascending", false, 1},
                          {"ZbData by Name", false, 2}};
    for (const Case& c : cases) {
        const auto choice = sortChoiceFor(c.tool);
        ASSERT_TRUE(choice) << c.tool;
        EXPECT_EQ(choice->quillam, c.quillam) << c.tool;
        EXPECT_EQ(choice->order, c.order) << c.tool;
    }
    // An unknown tool gives no choice rather than a default order.
    EXPECT_FALSE(sortChoiceFor("Sort Qm"));
}

TEST(ModifyStrategy, OrdinaryStrategiesOpenTheEditorMultiStrategiesTheirWindow) {
    struct Case {
        int number;
        StrategyWindowKind kind;
    };
    // The numbers sit on both sides of each boundary: 20000 is the last ordinary strategy before
    // the multi-strategies start at 20001, and 30112 to 30114 are three exceptions within that
    // upper range, with 30111 and 30115 as their neighbours.
    const Case cases[] = {
        {1, StrategyWindowKind::PlayingEditor},     {100, StrategyWindowKind::PlayingEditor},
        {20000, StrategyWindowKind::PlayingEditor}, {20001, StrategyWindowKind::MultiStrategy},
        {30111, StrategyWindowKind::MultiStrategy}, {30112, StrategyWindowKind::PlayingEditor},
        {30113, StrategyWindowKind::PlayingEditor}, {30114, StrategyWindowKind::PlayingEditor},
        {30115, StrategyWindowKind::MultiStrategy},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strategyWindowFor(c.number), c.kind) << c.number;
}

// A data folder with archived runs and their records.
class ArchiveFiles : public ::testing::Test {
protected:
    void archive(int32_t number, const std::string& name, const std::string& kind,
                 const std::string& extension = ".SZP") {
        // The tests need the file to exist, not to be a real archive, so any content will do. The
        // temporary stream closes at the end of the statement, before a test looks at or deletes
        // the file.
        std::ofstream(folder / ("sl" + std::to_string(number) + extension)) << "archive";
        ArchiveLogRecord r;
        r.ArchiveName = name;
        r.ArchiveKind = kind;
        // Each number gets its own date, so runs made by one test never tie on it.
        r.ArchiveDate = 45000 + number;
        writeArchiveLog(folder.path(), number, r);
    }
    // Reads the folder anew on each call. A tree fetched before a change doesn't show that change,
    // so tests must call this again after `applyGroup`.
    ArchiveTreeModel tree() const { return buildArchiveTree(folder.path(), {}); }
    zb::testing::TempFolder folder;
};

TEST_F(ArchiveFiles, DeletingABatchFolderKeepsTheRecordsAndNumbersAreNotReused) {
    archive(1, "batch", "B");
    archive(2, "batch", "B");
    archive(3, "single", " ");
    // The whole log is kept as bytes, so the later comparison would catch a change to any record,
    // not just to those of the deleted runs.
    const Bytes logBefore = readWholeFile(folder / "ARC.LOG");
    const ArchiveNode batch = folderNode("batch folder", kBatchSimulations, {"sl1.SZP", "sl2.SZP"});
    // Deciding only yields the question and the keys; no file goes until `deleteArchivedRuns` is
    // called with them. The folder's key doesn't appear among the keys, just those of its
    // children.
    const DeleteDecision d = decideDelete(select({batch}));
    EXPECT_EQ(d.question, kDeleteManyText);
    ASSERT_EQ(d.keys, (std::vector<std::string>{"sl1.SZP", "sl2.SZP"}));
    deleteArchivedRuns(folder.path(), d.keys);
    EXPECT_FALSE(fs::exists(folder / "sl1.SZP"));
    EXPECT_FALSE(fs::exists(folder / "sl2.SZP"));
    EXPECT_TRUE(fs::exists(folder / "sl3.SZP"));
    EXPECT_EQ(readWholeFile(folder / "ARC.LOG"), logBefore);
    // The counter stands at 3: the next run is archive 4, never 1 or 2.
    int32_t counter = 3;
    EXPECT_EQ(takeArchiveNumber(folder.path(), counter, {}), 4);
    // A run already gone, and keys that are no archive files, are passed over.
    deleteArchivedRuns(folder.path(), {"sl1.SZP", "../sl3.SZP", "ARC.LOG", "sl3.szp"});
    // "sl3.szp" removed "sl3.SZP", so the case of a key doesn't matter. The log survives although
    // its name was in the list, because it isn't an archive key.
    EXPECT_FALSE(fs::exists(folder / "sl3.SZP"));
    EXPECT_TRUE(fs::exists(folder / "ARC.LOG"));
}

TEST_F(ArchiveFiles, DeleteQuestions) {
    EXPECT_EQ(decideDelete(select({})).message, kMustClickFile);
    // A refusal fills `message`, an accepted selection fills `question`, worded for one run or for
    // several.
    EXPECT_EQ(decideDelete(select({kIndexReport})).question, kDeleteOneText);
    EXPECT_EQ(decideDelete(select({kIndexReport})).keys, std::vector<std::string>{"sl6.REP"});
    EXPECT_EQ(decideDelete(select({kBasicRun, kBasicRun2})).question, kDeleteManyText);
    EXPECT_EQ(decideDelete(select({category(kBasicSimulations)})).message, kCannotSelectCategory);
}

TEST_F(ArchiveFiles, GroupingMovesBasicRunsIntoAFolderAndRemoveTakesThemOut) {
    archive(1, "first", " ");
    archive(2, "second", " ");
    archive(3, "batch", "B");
    // The name is longer than the field and is stored as its first 12 characters, "A long group";
    // the folder must then be looked up by that shortened text.
    applyGroup(folder.path(), {"sl1.SZP", "sl2.SZP", "sl3.SZP"}, "A long group name here");
    EXPECT_EQ(readArchiveLog(folder.path(), 1)->ArchiveGroup, "A long group");
    // The batch run's record takes the group name too, though the tree goes on showing that run
    // under its batch.
    EXPECT_EQ(readArchiveLog(folder.path(), 3)->ArchiveGroup, "A long group");
    ArchiveTreeModel t = tree();
    const int group = t.find("A long group");
    // `find` gives -1 when nothing matches, and the result is used as an index below, so the test
    // has to stop here on failure.
    ASSERT_GE(group, 0);
    EXPECT_EQ(t.nodes[static_cast<std::size_t>(t.nodes[static_cast<std::size_t>(group)].parent)].text,
              kBasicSimulations);
    EXPECT_EQ(t.nodes[static_cast<std::size_t>(group)].children.size(),
              2u);  // the batch run stays in its batch

    // An empty group name takes the run out. "sl2.SZP" is still in the group at this point, so the
    // run's return to the basic category is tested while the folder exists.
    applyGroup(folder.path(), {"sl1.SZP"}, "");
    t = tree();
    const int first = t.find("sl1.SZP");
    EXPECT_EQ(t.nodes[static_cast<std::size_t>(t.nodes[static_cast<std::size_t>(first)].parent)].text,
              kBasicSimulations);
    applyGroup(folder.path(), {"sl2.SZP"}, "");
    EXPECT_EQ(tree().find("A long group"), -1);  // the folder went with its last run
    // A key without a record is passed over and creates none.
    applyGroup(folder.path(), {"sl9.SZP"}, "x");
    // Reading a record that doesn't exist gives no value, which shows that the call above didn't
    // extend the log up to number 9.
    EXPECT_FALSE(readArchiveLog(folder.path(), 9));
}

}  // namespace
