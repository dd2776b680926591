// The batch dialog's decisions; see batch_dialog.h.
#include "app/run/logic/batch_dialog.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <system_error>

#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"

namespace zb::run {

namespace fs = std::filesystem;

namespace {

// Compared exactly, including upper and lower case, by isShippedSampleSetup; batchConfigurations
// leaves these names out of the list it offers.
const std::array<const char*, 15> kShippedSamples = {
    "Complex Sample Configuration",
    "Simple Sample Configuration",
    "Simple Six Deck Simulation",
    "Simple Single Deck Simulation",
    "Multi-Tracking Simulation",
    "Lucky Ladies Strategy Generation",
    "Index Generation",
    "Index Generation - Hole-Carding",
    "Index Generation - Next-Carding",
    "Index Generation - Multi-Parameter",
    "Spanish 21",
    "Spanish 21 Redouble",
    "Double Exposure",
    "ZbQm Simulation",
    "Hole-Carding",
};

// Why an entry of a batch file cannot name a set-up of the data folder;
// empty when it can.
std::string entryProblem(const std::string& name) {
    // setupFileStem is called only for the exception it throws on an unusable name; its result is
    // dropped. Exceptions of other types pass through to the caller.
    try {
        setupFileStem(name);
        return {};
    } catch (const SetupNameError& e) {
        return e.what();
    }
}

}  // namespace

bool isShippedSampleSetup(const std::string& name) {
    return std::find(kShippedSamples.begin(), kShippedSamples.end(), name) != kShippedSamples.end();
}

// Looks at the folder itself, not its subfolders. A folder that can't be read gives an empty list,
// and an error part way through ends the search with the names found so far.
std::vector<std::string> batchConfigurations(const fs::path& dataFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // The length test drops a file called just ".cfa", which would leave an empty name.
        // "Game.CFA" passes and becomes "Game".
        if (file.size() <= 4 || !endsWithNoCase(file, ".cfa")) continue;
        // An error set here skips this entry but does not end the loop, since increment(ec) sets
        // ec afresh before it is tested again.
        if (!it->is_regular_file(ec)) continue;
        const std::string name = file.substr(0, file.size() - 4);
        if (!isShippedSampleSetup(name) && !programSetupName(name)) names.push_back(name);
    }
    // Names are ordered without regard to case, and those differing only in case by their exact
    // characters, so the order does not depend on how the folder was read: "GAME" comes before
    // "Game".
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = foldCase(a), lb = foldCase(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

// Record entries count from 1 and the vector from 0, so names[0] becomes entry 1. Blank names
// leave their entry unset without moving later ones up, and names beyond kMostEntries are dropped.
BatchListRecord batchListRecord(const std::vector<std::string>& names) {
    BatchListRecord record;
    for (int i = 1; i <= BatchListRecord::kMostEntries; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        if (at < names.size() && !names[at].empty()) record.setEntry(i, names[at]);
    }
    return record;
}

// The result has kMostEntries names whatever the record holds, blanks included, so openFile has to
// skip the empty ones.
std::vector<std::string> batchListNames(const BatchListRecord& record) {
    std::vector<std::string> names;
    for (int i = 1; i <= BatchListRecord::kMostEntries; ++i)
        names.push_back(record.entryName(i));
    return names;
}

BatchDialog::BatchDialog(fs::path dataFolder, BatchState state, BatchDialogHost& host)
    : dataFolder_(std::move(dataFolder)), state_(std::move(state)), host_(host) {}

// Must run before list1Click can add anything: it gives batchList its full length, which
// list1Click indexes without growing it and clearList keeps.
void BatchDialog::Load() {
    List1 = batchConfigurations(dataFolder_);
    List2.clear();
    OpenBatchFile.clear();
    state_.batchList.resize(BatchListRecord::kMostEntries);
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The names given here are the ones toolClick looks up.
const bands::BandSet& batchDialogBands() {
    static const bands::BandSet bands = [] {
        bands::Band bar{"HBar", "HBar", bands::BandKind::ToolBar, {}};
        bar.tools = {bands::button(BatchTool::New, "new", "&New", "Creates a new, blank file"),
                     bands::button(BatchTool::Open, "open", "&Open", "Opens or finds a file"),
                     bands::button(BatchTool::Clear, "Clear", "&Clear", "Clear current selection"),
                     bands::button(BatchTool::RunBatch, "Run Batch", "&Run Batch"),
                     bands::button(BatchTool::Help, "Help", "&Help"),
                     bands::button(BatchTool::Exit, "Exit", "E&xit", "Closes active file")};
        return bands::BandSet{bar};
    }();
    return bands;
}

// A known name goes to the overload below, which does the saving itself. An unknown name still
// saves the open list, then does nothing more.
bool BatchDialog::toolClick(const std::string& toolName) {
    if (const auto tool = bands::commandFor<BatchTool>(batchDialogBands(), toolName)) return toolClick(*tool);
    writeOpenFile();
    return false;
}

// The save comes first because Open and New replace OpenBatchFile, and the list must reach the
// file it belongs to. A confirmed Clear therefore reaches the file at the next click or in unload.
// True is returned for Exit and for a batch that runBatch accepts.
bool BatchDialog::toolClick(BatchTool tool) {
    writeOpenFile();
    switch (tool) {
        case BatchTool::Exit:
            return true;
        case BatchTool::Clear:
            if (host_.ask().confirm(kBatchClearTitle, kBatchClearQuestion, true)) clearList();
            return false;
        case BatchTool::Open:
            openFile();
            return false;
        case BatchTool::New:
            newFile();
            return false;
        case BatchTool::RunBatch:
            return runBatch();
        case BatchTool::Help:
            host_.ask().showHelp(kBatchHelpContext);
            return false;
    }
    return false;
}

// The same set-up may be added more than once, as no check is made for duplicates.
void BatchDialog::list1Click(int index) {
    if (index < 0 || index >= static_cast<int>(List1.size())) return;
    if (OpenBatchFile.empty()) {
        host_.ask().message(kBatchOpenFirst);
        return;
    }
    const std::string& name = List1[static_cast<std::size_t>(index)];
    if (List2.size() >= static_cast<std::size_t>(BatchListRecord::kMostEntries)) {
        host_.ask().message("A batch holds at most 200 set-ups; \"" + name + "\" was not added.");
        return;
    }
    List2.push_back(name);
    // List2 and batchList are kept in step: the third name added goes into slot 2, which is saved
    // as entry 3.
    state_.batchList[List2.size() - 1] = name;
}

void BatchDialog::unload(int repeatCount) {
    writeOpenFile();
    // Clamped before narrowing to 16 bits, so that 40000 becomes 32767 and -1 becomes 0 instead of
    // wrapping round.
    const auto repeats = static_cast<std::int16_t>(std::clamp(repeatCount, 0, 32767));
    state_.updateSettings([repeats](SettingsRecord& s) { s.BatchOption = repeats; });
    state_.batchRepeatsLeft = repeats;
}

// Saves batchList, not List2. A failure is reported and not passed on, so the click or unload that
// asked for the save carries on.
void BatchDialog::writeOpenFile() {
    if (OpenBatchFile.empty()) return;
    try {
        writeBatchListFile(OpenBatchFile, batchListRecord(state_.batchList));
    } catch (const std::exception& e) {
        host_.ask().message(std::string("The batch list could not be saved: ") + e.what());
    }
}

// Blanks the slots but keeps their number, so list1Click can still write to them. OpenBatchFile
// stays set.
void BatchDialog::clearList() {
    List2.clear();
    std::fill(state_.batchList.begin(), state_.batchList.end(), std::string());
}

// Cancelling leaves the open file and both lists alone. After a read failure or a bad name no file
// is open and List2 is empty, while batchList keeps its former entries.
void BatchDialog::openFile() {
    const auto chosen = host_.chooseBatchFile(false);
    if (!chosen) {
        host_.ask().message(kBatchCanceled);
        return;
    }
    // Whatever happens now, no earlier file stays open to be written over.
    OpenBatchFile.clear();
    List2.clear();
    BatchListRecord record;
    try {
        record = readBatchListFile(*chosen);
    } catch (const std::exception& e) {
        host_.ask().message(std::string("The batch file could not be opened: ") + e.what());
        return;
    }
    std::vector<std::string> names;
    // The names are checked before any is taken over, so one bad entry refuses the whole file.
    for (const std::string& name : batchListNames(record)) {
        if (name.empty()) continue;
        if (const std::string problem = entryProblem(name); !problem.empty()) {
            host_.ask().message("The batch file " + chosen->filename().string() + " names \"" + name +
                                "\", which is not a set-up of the data folder (" + problem +
                                "). The file was not opened.");
            return;
        }
        names.push_back(name);
    }
    // Entries are kept in order without gaps, so that the list shown and the
    // entries the batch runs are the same.
    OpenBatchFile = *chosen;
    // List2 takes the names before the padding, so it shows the real entries only, while batchList
    // gets its full length. A file with entries 1 and 3 filled ends up with slots 0 and 1 filled.
    List2 = names;
    names.resize(BatchListRecord::kMostEntries);
    state_.batchList = names;
}

// Nothing is written to the chosen path here; the next tool click or unload does that.
void BatchDialog::newFile() {
    const auto chosen = host_.chooseBatchFile(true);
    if (!chosen) {
        host_.ask().message(kBatchCanceled);
        return;
    }
    OpenBatchFile = *chosen;
    clearList();
}

bool BatchDialog::runBatch() {
    // A blank first slot is enough to mean an empty batch, because the entries are kept without
    // gaps.
    if (state_.batchList.empty() || state_.batchList.front().empty()) {
        host_.ask().message(kBatchNoFile);
        return false;
    }
    // Catches the state after a failed openFile, where batchList still holds the earlier entries
    // but List2 is empty.
    if (List2.empty()) {
        host_.ask().message(kBatchNoJobs);
        return false;
    }
    // A refusal changes nothing: the open configuration and the run under
    // way stay as they are.
    if (state_.refusal) {
        // The check is optional, and an empty answer lets the batch go ahead.
        if (const std::string why = state_.refusal(OpenBatchFile.string()); !why.empty()) {
            host_.ask().message(why);
            return false;
        }
    }
    // No simulation is run here; the flag and the true result record that the batch was accepted.
    started_ = true;
    return true;
}

}  // namespace zb::run
