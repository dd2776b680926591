// A run's own copy of what its workers read as they start.
//
// The workers of a run start one after another, and each reads the settings
// record and the set-up pair when it starts. What the user opens, saves or
// edits in the program meanwhile rewrites the settings file and the
// configuration's pair, so a run on workers does not leave its workers to
// read those: as it starts (a batch: as each item starts; an index
// generation: as each stage starts) the main program writes the run's own
// copy `<name>` (setup_pair.h names a simulation's, a batch's and an index
// stage's): the set-up pair "<name>.zba" / "<name>.cfa", then the settings
// record as "<name>.dat", whose CurrentSetupName is `<name>`. It gives every
// worker of the run the settings file's name in its environment
// (ZB_RUN_SETTINGS); the worker reads that record and the pair it names. A
// worker started without the variable (by a master that does not write a
// copy) reads the settings file its command line names, as before. The copy
// is the run's: it is removed at the run's end (a worker reads it only as it
// starts, and none starts once the run has ended). A simulation's and a
// batch's strategies are copied beside it (runStrategiesFolderName), and the
// engine of every worker and of this process reads them there for as long as
// the run plays; an index stage's workers read the data folder's strategies.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"

namespace zb {

// The environment variable that names the run's settings file to a worker.
inline constexpr const char* kRunSettingsVariable = "ZB_RUN_SETTINGS";

// "<name>.dat": the run's copy of the settings record.
std::string runSettingsFileName(const std::string& name);

// Writes the run's copy `name` into the data folder: `pair` as "<name>.zba"
// and ".cfa", then `settings` as "<name>.dat" with CurrentSetupName `name`.
// Each file replaces an older one atomically. Throws FileError naming the
// file that could not be written.
void writeRunInputs(const std::filesystem::path& dataFolder, const std::string& name,
                    const SettingsRecord& settings, const SetupPair& pair);

// A run of a batch list keeps its place in its copy of the settings
// (BatchPosition, BatchName), so that the start after the program was ended
// in it can name the list and the entries it never ran; a run in this
// process writes the same copy for it, though no worker reads it. Nothing
// reads the place to go on with the list: the copy is the run's alone (no
// worker, engine or program start takes it for the user's settings) and goes
// at the run's end or at the next start. BatchName holds 64 characters: the list's file name
// alone for a list in the data folder, else its path, else (too long) its
// name alone.
void keepBatchPlace(SettingsRecord& copy, int position, const std::string& listFile,
                    const std::filesystem::path& dataFolder);
struct BatchPlaceKept {
    int position = 0;                 // 1-based entry of the list
    std::filesystem::path listFile;   // the list's file
};
// The place `copy` keeps; nothing for a run of no batch list.
std::optional<BatchPlaceKept> batchPlaceKept(const SettingsRecord& copy, const std::filesystem::path& dataFolder);

// Removes the three files of the run's copy `name`; a missing one is no
// error. Never throws.
void removeRunInputs(const std::filesystem::path& dataFolder, const std::string& name);

// "<name>.str": the folder of the run's own strategy files, beside its copy.
// A run plays the strategies as they were when it started (a batch: at its
// Go): the engine reads them from this folder (its StrategyPath), so a
// strategy saved from the editor while the run plays reaches no later worker,
// chunk or batch item of it.
inline std::string runStrategiesFolderName(const std::string& name) { return name + ".str"; }

// Makes the folder "<name>.str" of the data folder anew, holding every
// strategy file of the data folder (strategy_files.h) as it is now: a hard
// link where the file system allows one (every save writes its file aside and
// renames it over the old one, so the link keeps what the file held now),
// else a copy. Returns the folder. Throws FileError naming what could not be
// made (the folder is then removed).
std::filesystem::path writeRunStrategies(const std::filesystem::path& dataFolder, const std::string& name);

// Removes the folder "<name>.str" and what it holds; a missing one is no
// error. Never throws.
void removeRunStrategies(const std::filesystem::path& dataFolder, const std::string& name);

// The folder of the run's strategies that a worker reads, given the run's
// settings file named by ZB_RUN_SETTINGS ("<name>.dat").
std::filesystem::path runStrategiesOf(const std::filesystem::path& dataFolder, const std::string& settingsFile);

// The settings file a worker is told to read by ZB_RUN_SETTINGS, given the
// variable's value (null when it is not set): nothing when it is unset or
// empty, else the file name, or the message saying why it names no file of
// the data folder.
struct RunSettingsRefused {
    std::string message;
};
std::variant<std::monostate, std::string, RunSettingsRefused> runSettingsNamedBy(const char* value);

}  // namespace zb
