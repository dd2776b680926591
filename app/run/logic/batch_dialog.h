// The batch dialog's decisions: a batch is an ordered list of up to 200
// saved set-ups, kept in a batch file "<name>.btc" (batch_list_record.h),
// that are simulated one after the other, the whole list repeated a chosen
// number of times.
//
// The dialog lists the set-ups of the data folder (not the shipped samples),
// creates or opens a batch file, adds set-ups to it, clears it, and starts
// the batch: it sets the batch state in the settings record (the position 1,
// the set-up of entry 1, the number of entries, the file) and closes; the
// set-up window then runs entry 1 and the results window steps through the
// rest. The list in memory (the context's BatchList, entry 1 first) outlives
// the dialog.
//
// Every entry names a set-up of the data folder: a batch file whose entries
// hold a path, "..", or characters no file name can hold is not opened, with
// a message, and no batch file is then open, so nothing can be written over
// it. Every tool click and the closing of the dialog write the list to the
// open file; a file that cannot be written is reported.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/ask/ask_user.h"
#include "common/records/batch_list_record.h"
#include "common/records/settings_record.h"
#include "common/toolbands/tool_bands.h"

namespace zb::run {

// The names of the shipped sample set-ups, which the dialog never lists
// (compared exactly, letter case included).
bool isShippedSampleSetup(const std::string& name);

// The set-ups the dialog offers: the name (without its extension) of every
// "*.cfa" file of the data folder, any letter case, in name order, less the
// shipped samples and the names the program keeps for itself
// (`programSetupName`). A folder that cannot be read gives none.
std::vector<std::string> batchConfigurations(const std::filesystem::path& dataFolder);

// What the dialog needs of the desktop.
class BatchDialogHost {
public:
    virtual ~BatchDialogHost() = default;
    // Messages, the Yes/No question and the help: the one way to ask the user.
    virtual AskUser& ask() = 0;
    // The file dialog of "open" (create false) or "new" (create true),
    // starting in the data folder; nothing when the user cancelled.
    virtual std::optional<std::filesystem::path> chooseBatchFile(bool create) = 0;
};

// The help topic of the dialog.
inline constexpr int kBatchHelpContext = 2200;

// The dialog's tool bar "HBar", by what its tools do.
enum class BatchTool { New, Open, Clear, RunBatch, Help, Exit };
const bands::BandSet& batchDialogBands();

// The state that outlives the dialog.
struct BatchState {
    std::vector<std::string>& batchList;  // entries 1..200 as names, entry 1 first; "" is empty
    int& batchRepeatsLeft;                // passes of the list still to run
    // BatchOption: read here, changed through updateSettings (the settings
    // update, which saves it at once).
    const SettingsRecord& settings;
    std::function<void(const std::function<void(SettingsRecord&)>&)> updateSettings;
    // Why the batch of file `file` could not start now (a run holds what it
    // would); empty when it can. None: never refused.
    std::function<std::string(const std::string& file)> refusal;
};

inline constexpr const char* kBatchOpenFirst = "Open or Create a batch file first.";
inline constexpr const char* kBatchNoFile = "Open a Batch File";
inline constexpr const char* kBatchNoJobs = "No batch jobs";
inline constexpr const char* kBatchCanceled = "Canceled";
inline constexpr const char* kBatchClearTitle = "Delete Confirm";
inline constexpr const char* kBatchClearQuestion = "Are you sure you want to clear all of the entries?";

class BatchDialog {
public:
    BatchDialog(std::filesystem::path dataFolder, BatchState state, BatchDialogHost& host);

    // The window's Load: the set-ups of the data folder, no file open, the
    // list of the batch empty; the list in memory keeps what it held.
    void Load();
    // A tool of the tool bar, by its name (a name no tool has only writes the
    // list), or by what it does; true when the dialog closes.
    bool toolClick(const std::string& toolName);
    bool toolClick(BatchTool tool);
    // A click on set-up `index` of the configurations list.
    void list1Click(int index);
    // The window closes: the list into the open file, the repeat count into
    // the settings, which are saved.
    void unload(int repeatCount);

    const std::vector<std::string>& configurations() const { return List1; }
    const std::vector<std::string>& contents() const { return List2; }
    const std::filesystem::path& openBatchFile() const { return OpenBatchFile; }
    // The repeat count the spinner starts with.
    int repeatSetting() const { return state_.settings.BatchOption; }
    // Run Batch was chosen and not refused: the launcher starts the batch of
    // the list and the open file as the dialog closes.
    bool started() const { return started_; }

private:
    void writeOpenFile();
    void openFile();
    void newFile();
    bool runBatch();  // true when the batch starts
    void clearList();

    std::filesystem::path dataFolder_;
    BatchState state_;
    BatchDialogHost& host_;
    std::vector<std::string> List1;
    std::vector<std::string> List2;
    std::filesystem::path OpenBatchFile;
    bool started_ = false;
};

// The record of a list of names (entry 1 first; "" is empty), and back.
BatchListRecord batchListRecord(const std::vector<std::string>& names);
std::vector<std::string> batchListNames(const BatchListRecord& record);

}  // namespace zb::run
