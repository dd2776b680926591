// What the archive browser decides; see archive_browser.h.
#include "app/setup/logic/archive_browser.h"

#include <algorithm>
#include <map>

#include "app/setup/logic/startup_lists.h"
#include "app/setup/logic/text_numbers.h"
#include "common/archive/archive_exchange.h"
#include "common/archive/archive_tree_model.h"
#include "common/records/file_io.h"

namespace zb::setup {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kGroupLength = 12;
constexpr std::size_t kNotesLength = 80;
constexpr std::size_t kNameLength = 60;
constexpr int kFirstMultiStrategy = 20001;
// Both ends belong to the range: 30112, 30113 and 30114 open in the playing editor although they
// lie above kFirstMultiStrategy.
constexpr int kIncludedStrategiesFrom = 30112;
constexpr int kIncludedStrategiesTo = 30114;

// A record's text without the blanks and NULs around it.
std::string archiveFieldText(const std::string& s) {
    return trimBlanks(trimRight(s));
}

bool isZbQmCategory(const std::string& text) {
    return text == kUserSimulations || text == kIncludedSimulations;
}

// Whether the selection reaches into the runs of the Quillam batches: the
// focused node's parent or any selected node's parent is one of their
// categories.
bool touchesZbQm(const ArchiveSelection& selection) {
    if (selection.current && isZbQmCategory(selection.current->parentText)) return true;
    return std::any_of(selection.selected.begin(), selection.selected.end(),
                       [](const ArchiveNode& n) { return isZbQmCategory(n.parentText); });
}

}  // namespace

// The comparison is exact, upper and lower case included, so a key that differs in a single letter
// counts as an ordinary node.
bool isMajorCategory(const std::string& key) {
    static const char* const kCategories[] = {
        "Archives",           kBasicSimulations,      kMultiSimulations,
        kBatchSimulations,    "Imported Simulations", "ZbQm Simulations",
        kIncludedSimulations, kUserSimulations,       kZbIndexSimulations,
        "Old Simulations"};
    return std::any_of(std::begin(kCategories), std::end(kCategories),
                       [&](const char* c) { return key == c; });
}

// Gives the refusal text, or nothing when the selection may be used. A node is refused for being a
// category and also for having one directly below it. An empty selection passes, so the callers
// test for that themselves.
std::optional<std::string> CheckSSTA(const ArchiveSelection& selection) {
    for (const ArchiveNode& node : selection.selected) {
        if (isMajorCategory(node.key)) return kCannotSelectCategory;
        for (const std::string& child : node.childKeys)
            if (isMajorCategory(child)) return kCannotSelectCategory;
    }
    return std::nullopt;
}

// Also serves as the test of whether a key names an archived run at all: folders and other nodes
// give no number, and the callers below skip them.
std::optional<std::int32_t> archiveNumberOfKey(const std::string& key) {
    if (auto n = archiveNumberOf(key, ".SZP")) return n;
    return archiveNumberOf(key, ".REP");
}

// A folder stands for its direct children and does not appear itself. A run selected together with
// its folder is therefore listed twice; decideDelete drops such repeats.
std::vector<std::string> keysOfSelection(const ArchiveSelection& selection) {
    std::vector<std::string> keys;
    for (const ArchiveNode& node : selection.selected) {
        if (node.hasChildren())
            keys.insert(keys.end(), node.childKeys.begin(), node.childKeys.end());
        else
            keys.push_back(node.key);
    }
    return keys;
}

// The first rule that fails supplies the message. An empty message means go ahead with the key.
// The test for an empty selection has to come first, since the later steps read the first selected
// node.
ArchiveDecision decideLoad(const ArchiveSelection& selection, bool configurationOpen) {
    // 1. Something selected, and no category.
    if (selection.empty()) return {kMustClickFile, {}};
    if (auto refused = CheckSSTA(selection)) return {*refused, {}};
    // 2. One run.
    if (!selection.oneRun()) return {kNoMultipleLoad, {}};
    // 3. Runs of the Quillam batches and index reports carry no set-up to load.
    if (touchesZbQm(selection)) return {kCannotLoadZbQm, {}};
    if (selection.selected.front().parentText == kZbIndexSimulations) return {kNotForZbIndex, {}};
    // 4. It is loaded into the open configuration.
    if (!configurationOpen) return {kMustOpenOrCreate, {}};
    return {{}, selection.selected.front().key};
}

StatsDecision decideStatsTool(const ArchiveSelection& selection) {
    // 1. Something selected, and no category.
    if (selection.empty()) return {StatsAction::Refuse, kMustClickFile, {}};
    if (auto refused = CheckSSTA(selection)) return {StatsAction::Refuse, *refused, {}};
    // 2. One run: its statistics.
    if (selection.oneRun()) return {StatsAction::OneRun, {}, selection.selected.front().key};
    // 3. Several runs, or a folder: the multi-sim statistics, but never of
    //    Quillam batch runs.
    if (touchesZbQm(selection)) return {StatsAction::Refuse, kNoMultipleZbQm, {}};
    // Single runs were answered above, so a lone node here is a folder. Only folders directly
    // under the batch or multi-sim category have joint statistics; a group folder under "Basic
    // Simulations", for example, does nothing and shows no message.
    if (selection.selected.size() == 1) {
        const std::string& parent = selection.selected.front().parentText;
        if (parent != kBatchSimulations && parent != kMultiSimulations) return {StatsAction::Nothing, {}, {}};
    }
    return {StatsAction::SeveralRuns, {}, {}};
}

StatsDecision decideStatsDoubleClick(const ArchiveSelection& selection) {
    if (auto refused = CheckSSTA(selection)) return {StatsAction::Refuse, *refused, {}};
    if (selection.empty()) return {StatsAction::Refuse, kMustClickFile, {}};
    // Only the first selected node counts for a double click, whatever else is selected. A folder
    // is refused here, where decideStatsTool may show the statistics of several runs.
    if (selection.selected.front().hasChildren()) return {StatsAction::Refuse, kSelectAFileInFolder, {}};
    return {StatsAction::OneRun, {}, selection.selected.front().key};
}

StatsWindow statsWindowFor(const std::string& archiveKind) {
    // Only the first letter decides. For an empty kind substr gives an empty string instead of
    // throwing, and the results window is chosen.
    const std::string kind = archiveKind.substr(0, 1);
    if (kind == "X") return StatsWindow::IndexReport;
    if (kind == "C" || kind == "U" || kind == "N" || kind == "Z" || kind == "Y")
        return StatsWindow::QuillamViewer;
    return StatsWindow::Results;
}

// Decides only; nothing is removed here. The caller gets either a message that refuses or a
// question together with the keys, which deleteArchivedRuns takes once the user has agreed.
DeleteDecision decideDelete(const ArchiveSelection& selection) {
    DeleteDecision d;
    if (selection.empty()) {
        d.message = kMustClickFile;
        return d;
    }
    if (auto refused = CheckSSTA(selection)) {
        d.message = *refused;
        return d;
    }
    d.question = selection.oneRun() ? kDeleteOneText : kDeleteManyText;
    for (const std::string& key : keysOfSelection(selection))
        if (archiveNumberOfKey(key) && std::find(d.keys.begin(), d.keys.end(), key) == d.keys.end())
            d.keys.push_back(key);
    return d;
}

void deleteArchivedRuns(const fs::path& dataFolder, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        // Only a run's own file name ever becomes a path.
        if (!archiveNumberOfKey(key)) continue;
        if (const auto file = findFileNoCase(dataFolder, key)) {
            // With an error code, remove does not throw when a file is locked or already gone, so
            // one failure does not keep the remaining runs from being deleted.
            std::error_code ec;
            fs::remove(*file, ec);
        }
    }
}

ArchiveDecision decideExport(const ArchiveSelection& selection) {
    if (selection.empty()) return {kMustClickFile, {}};
    if (auto refused = CheckSSTA(selection)) return {*refused, {}};
    if (!selection.oneRun()) return {kNoMultipleLoad, {}};
    return {{}, selection.selected.front().key};
}

ArchiveDecision decideNotes(const ArchiveSelection& selection) {
    if (selection.empty()) return {kMustClickFile, {}};
    if (auto refused = CheckSSTA(selection)) return {*refused, {}};
    if (!selection.oneRun()) return {kOneNoteAtATime, {}};
    return {{}, selection.selected.front().key};
}

GroupDecision decideGroup(const ArchiveSelection& selection) {
    if (selection.empty()) return {kMustClickFile, {}};
    if (auto refused = CheckSSTA(selection)) return {*refused, {}};
    // The focused node stands under "Basic Simulations", directly or in a
    // group folder; a tree without a focused node is refused the same way.
    const bool basic = selection.current && (selection.current->parentText == kBasicSimulations ||
                                             selection.current->grandparentText == kBasicSimulations);
    if (!basic) return {kOnlyBasicSimulations, {}};
    GroupDecision d;
    for (const std::string& key : keysOfSelection(selection))
        if (archiveNumberOfKey(key)) d.keys.push_back(key);
    return d;
}

// An empty name and no name mean different things: Remove gives an empty string, which clears the
// group, while Cancel gives no value, so no group is to be changed. Only Add without a typed name
// returns false first, along with a message.
GroupAnswer groupAnswer(GroupButton button, const std::string& typedName) {
    switch (button) {
        case GroupButton::Add:
            if (typedName.empty()) return {false, std::nullopt, kEnterGroupName};
            return {true, typedName, {}};
        case GroupButton::Remove:
            return {true, std::string(), {}};
        case GroupButton::Cancel:
            break;
    }
    return {true, std::nullopt, {}};
}

// Blanks are trimmed before the name is fitted, so that leading ones do not use up any of the 12
// characters.
std::string groupFieldOf(const std::string& name) {
    return fitField(trimBlanks(name), kGroupLength);
}

void applyGroup(const fs::path& dataFolder, const std::vector<std::string>& keys, const std::string& group) {
    for (const std::string& key : keys) {
        const auto number = archiveNumberOfKey(key);
        if (!number) continue;
        // The whole record is read, changed in one field and written back, so the rest of the
        // run's log entry stays as it was. A run whose log entry cannot be read is passed over and
        // the others still get the group.
        auto record = readArchiveLog(dataFolder, *number);
        if (!record) continue;
        record->ArchiveGroup = groupFieldOf(group);
        writeArchiveLog(dataFolder, *number, *record);
    }
}

// Changes the record in memory only; writing it to the log is left to the caller. Notes are fitted
// to 80 characters and the name to 60.
void applyNotes(ArchiveLogRecord& record, const std::string& notes, const std::string& name) {
    record.ArchiveNotes = fitField(notes, kNotesLength);
    record.ArchiveName = fitField(name, kNameLength);
}

std::string notesTextOf(const ArchiveLogRecord& record) {
    return archiveFieldText(record.ArchiveNotes);
}
std::string nameTextOf(const ArchiveLogRecord& record) {
    return archiveFieldText(record.ArchiveName);
}

TwoSimsDecision decideTwoSims(const ArchiveSelection& selection) {
    // The early returns below leave stop at its initial value; only a selection that passes every
    // check sets it to false.
    TwoSimsDecision d;
    // 1. Nothing selected: nothing happens; index reports cannot be compared.
    if (selection.empty()) return d;
    if (selection.selected.front().parentText == kZbIndexSimulations) {
        d.message = kNotForZbIndex;
        return d;
    }
    if (auto refused = CheckSSTA(selection)) {
        d.message = *refused;
        return d;
    }
    // 2. One run, or two runs, never a folder.
    const bool folder = std::any_of(selection.selected.begin(), selection.selected.end(),
                                    [](const ArchiveNode& n) { return n.hasChildren(); });
    if (selection.selected.size() > 2 || folder) {
        d.message = kOneSimTractAtATime;
        return d;
    }
    d.stop = false;
    // With one run, both keys are the same. With two, say A and then B, B supplies the SimTract, A
    // is the first key and the two are shown side by side.
    d.simTractKey = selection.selected.back().key;
    d.sideBySide = selection.selected.size() == 2;
    d.firstKey = selection.selected.front().key;
    return d;
}

std::string simTractSetMessage(const ArchiveLogRecord& record) {
    return kSimTractSet + archiveFieldText(record.ArchiveName) + ".";
}

std::optional<SortChoice> sortChoiceFor(const std::string& toolName) {
    // The menu's first three tools sort the Quillam archives, the other
    // three the simulations; each three by date descending, date ascending
    // and name.
    static const std::map<std::string, SortChoice> kTools = [] {
        constexpr int kOrders = 3;
        std::map<std::string, SortChoice> tools;
        const std::vector<SortTool>& menu = archiveSortTools();
        // The place in the menu gives both values. Tool 4, counting from 0, is not below 3 and so
        // sorts the simulations, and 4 % 3 = 1 means date ascending. Moving an entry in
        // archiveSortTools therefore changes what it does.
        for (std::size_t i = 0; i < menu.size(); ++i)
            tools.emplace(menu[i].name,
                          SortChoice{static_cast<int>(i) < kOrders, static_cast<int>(i) % kOrders});
        return tools;
    }();
    const auto it = kTools.find(toolName);
    if (it == kTools.end()) return std::nullopt;
    return it->second;
}

// 20000 opens the playing editor and 20001 the multi-strategy window; 30112 to 30114 go back to
// the playing editor, and from 30115 on it is the multi-strategy window again.
StrategyWindowKind strategyWindowFor(int number) {
    if (number < kFirstMultiStrategy ||
        (number >= kIncludedStrategiesFrom && number <= kIncludedStrategiesTo))
        return StrategyWindowKind::PlayingEditor;
    return StrategyWindowKind::MultiStrategy;
}

}  // namespace zb::setup
