// What the archive browser decides: which selection of the archive tree each
// command takes, the window that shows an archived run of each kind, the
// files a delete removes, the group and note fields, and the archive view's
// sort tools. Plain C++: the window describes its selection as an
// ArchiveSelection and acts on the decision it gets back.
//
// The tree (built by buildArchiveTree in common/archive) has the categories
// "Archives", "Basic Simulations", ... as nodes keyed by their names, folders
// of groups, batches and multi-sims, and one node per archived run keyed by
// its file name "sl<N>.SZP" (or "sl<N>.REP" for an index-generation report).
// No command ever acts on a category.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/setup/logic/main_toolbar.h"
#include "common/archive/archive_log_record.h"

namespace zb::setup {

// --- the system's messages of the archive browser
inline constexpr const char* kMustClickFile = "You must click on a file first.";
inline constexpr const char* kCannotSelectCategory = "Cannot select a major category.";
inline constexpr const char* kNoMultipleLoad = "You cannot select multiple sims to load.";
inline constexpr const char* kCannotLoadZbQm = "Cannot load a ZbQm sim.";
inline constexpr const char* kNotForZbIndex = "Function not available for ZbIndex sims.";
inline constexpr const char* kMustOpenOrCreate = kMustOpenForScreenPrint;  // the same text
inline constexpr const char* kLoadConfirmTitle = "Load Confirm";
inline constexpr const char* kLoadConfirmText =
    "You are about to load an old configuration on top of the current configuration. Is this what you wish "
    "to "
    "do?";
inline constexpr const char* kLoaded = "Loaded.";
// Extend plays the archived run's set-up under the open configuration's name,
// whose files the launch writes: asked first, as Load asks.
inline constexpr const char* kExtendConfirmText =
    "You are about to extend an old simulation: its configuration is loaded on top of the current "
    "configuration and saved under the current configuration's name. Is this what you wish to do?";
inline constexpr const char* kSelectAFileInFolder = "Must select on one of the files in this folder.";
inline constexpr const char* kDeleteConfirmTitle = "Confirm Delete";
inline constexpr const char* kDeleteOneText = "Are you sure you want to delete this sim?";
inline constexpr const char* kDeleteManyText = "Are you sure you want to delete multiple sims?";
inline constexpr const char* kOneNoteAtATime = "You can apply a note only to one file at a time";
inline constexpr const char* kOnlyBasicSimulations = "Only valid for Basic Simulations.";
inline constexpr const char* kNoMultipleZbQm = "Cannot display multiple ZbQm sims.";
inline constexpr const char* kOneSimTractAtATime = "You can set only one file at a time to SimTract";
inline constexpr const char* kSimTractSet = "SimTract/SidebySide file set to ";
inline constexpr const char* kEnterGroupName = "Enter a group name.";
inline constexpr const char* kCompressionError = "Compression error: ";
inline constexpr const char* kCanceled = "Canceled";

// --- names of the tree
inline constexpr const char* kBasicSimulations = "Basic Simulations";
inline constexpr const char* kBatchSimulations = "Batch Simulations";
inline constexpr const char* kMultiSimulations = "Multi-Simulations";
inline constexpr const char* kIncludedSimulations = "Included Simulations";
inline constexpr const char* kUserSimulations = "User Simulations";
inline constexpr const char* kZbIndexSimulations = "ZbIndex Simulations";

// One node of the archive tree as the commands see it.
struct ArchiveNode {
    std::string key;
    std::string text;
    std::vector<std::string> childKeys;  // in tree order
    std::string parentText;              // empty for a node without parent
    std::string grandparentText;         // empty for a node without grandparent

    bool hasChildren() const { return !childKeys.empty(); }
};

// The tree's selection: the selected nodes in the order the tree reports
// them, and the tree's current (focused) node, which need not be selected.
struct ArchiveSelection {
    std::vector<ArchiveNode> selected;
    std::optional<ArchiveNode> current;

    bool empty() const { return selected.empty(); }
    // One run: fewer than two nodes and the first has no children.
    bool oneRun() const {
        return selected.size() < 2 && !selected.empty() && !selected.front().hasChildren();
    }
};

// The ten names no archive command may act on.
bool isMajorCategory(const std::string& key);

// CheckSSTA: no selected node and no child of a selected node may be a
// category. The message to show, or nothing. An empty selection passes.
std::optional<std::string> CheckSSTA(const ArchiveSelection& selection);

// The archive number of a run's key "sl<N>.SZP" or "sl<N>.REP" (any letter
// case); nothing for any other key.
std::optional<std::int32_t> archiveNumberOfKey(const std::string& key);

// The keys a command that takes "every selected run" acts on (Delete, Group,
// the multi-sim statistics): each selected node itself, or for a folder
// each of its children, in order (one level: a folder inside a folder holds
// no run key and is passed over by the commands).
std::vector<std::string> keysOfSelection(const ArchiveSelection& selection);

// A command's decision: a message to show and stop, or go on with `key`.
struct ArchiveDecision {
    std::string message;  // not empty: show it and stop
    std::string key;      // the run acted on
    bool stop() const { return !message.empty(); }
};

// Load: the first selected run, when it is one run of a kind that has a
// set-up and a configuration is open (then the window asks "Load Confirm").
ArchiveDecision decideLoad(const ArchiveSelection& selection, bool configurationOpen);

// What the Stats tool does.
enum class StatsAction {
    Refuse,       // show the message
    Nothing,      // a folder that is neither a batch nor a multi-sim
    OneRun,       // the statistics of `key`
    SeveralRuns,  // the multi-sim statistics of the selection
};
struct StatsDecision {
    StatsAction action = StatsAction::Refuse;
    std::string message;
    std::string key;
};
StatsDecision decideStatsTool(const ArchiveSelection& selection);
// A double click in the tree: the statistics of the first selected run.
StatsDecision decideStatsDoubleClick(const ArchiveSelection& selection);

// The window that shows an archived run, by its kind.
enum class StatsWindow {
    Results,        // the results window on the unpacked results
    QuillamViewer,  // kinds "C", "U", "N", "Z", "Y"
    IndexReport,    // kind "X": the print preview of the index-generation report
};
StatsWindow statsWindowFor(const std::string& archiveKind);

// Delete: the question to ask and the archive files to remove.
struct DeleteDecision {
    std::string message;            // not empty: show it and stop
    std::string question;           // kDeleteOneText or kDeleteManyText
    std::vector<std::string> keys;  // only keys that name archive files
};
DeleteDecision decideDelete(const ArchiveSelection& selection);

// Removes the archive files of `keys` from the data folder; a file already
// gone or one that cannot be removed is passed over. "ARC.LOG" keeps every
// record, so the numbers of removed runs are never given out again.
void deleteArchivedRuns(const std::filesystem::path& dataFolder, const std::vector<std::string>& keys);

ArchiveDecision decideExport(const ArchiveSelection& selection);
ArchiveDecision decideNotes(const ArchiveSelection& selection);

// Group: the runs that get the group name.
struct GroupDecision {
    std::string message;
    std::vector<std::string> keys;
};
GroupDecision decideGroup(const ArchiveSelection& selection);

// The group dialog's buttons.
enum class GroupButton { Add, Remove, Cancel };
struct GroupAnswer {
    bool close = false;                // the dialog closes
    std::optional<std::string> group;  // the name chosen ("" for Remove); nothing: cancelled
    std::string message;               // shown while the dialog stays open
};
// "Add" with an empty name keeps the dialog open; any other name, "CancelIt"
// too, is a name. Closing the dialog otherwise is Cancel.
GroupAnswer groupAnswer(GroupButton button, const std::string& typedName);

// The group field of a record: the name without surrounding blanks, cut to
// 12 characters.
std::string groupFieldOf(const std::string& name);

// Writes the group field of the records of `keys`; a key without a record in
// "ARC.LOG" is passed over. Throws FileError when "ARC.LOG" cannot be read
// or written.
void applyGroup(const std::filesystem::path& dataFolder, const std::vector<std::string>& keys,
                const std::string& group);

// The notes dialog's texts into the record: the note (80 characters) and the
// run's name (60).
void applyNotes(ArchiveLogRecord& record, const std::string& notes, const std::string& name);
// The dialog's texts of a record: its note and name without surrounding blanks.
std::string notesTextOf(const ArchiveLogRecord& record);
std::string nameTextOf(const ArchiveLogRecord& record);

// Two Sims (SimTract).
struct TwoSimsDecision {
    std::string message;
    bool stop = true;
    std::string simTractKey;  // the last selected run
    bool sideBySide = false;  // two runs: show the first beside the SimTract run
    std::string firstKey;
};
TwoSimsDecision decideTwoSims(const ArchiveSelection& selection);
// "SimTract/SidebySide file set to <name>."
std::string simTractSetMessage(const ArchiveLogRecord& record);

// The sort sub-menu: which order a tool sets.
struct SortChoice {
    bool quillam = false;  // the ZbQm sims; otherwise every other run
    int order = 0;         // 0 by date descending, 1 by date ascending, 2 by name
};
std::optional<SortChoice> sortChoiceFor(const std::string& toolName);

// Modify Strategy on the playing page: the playing-strategy editor for an
// ordinary strategy, the multi-strategy window for a multi-strategy number.
enum class StrategyWindowKind { PlayingEditor, MultiStrategy };
StrategyWindowKind strategyWindowFor(int playStrategyNumber);

}  // namespace zb::setup
