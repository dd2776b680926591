// Configurations (set-up pairs "<name>.zba" and "<name>.cfa" in the data
// folder) as the configuration page lists and manages them: the tree of
// templates, recent and user configurations; the cleaning of a typed name;
// the recent list; and the file operations of delete and rename.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zb {
class SettingsRecord;
}

namespace zb::setup {

// --- the tree

struct ConfigNode {
    enum class Kind { Root, Folder, Template, Recent, User } kind;
    std::string key;
    std::string text;
    int depth;  // the root is 1; configurations are at depth 3
    bool expanded = false;
};

// The fourteen shipped templates in their order: (key, name).
const std::vector<std::pair<std::string, std::string>>& configurationTemplates();

// Whether a configuration of this name (the file name without ".cfa") is
// left out of "All User Configurations": the templates, the samples and the
// names the program keeps for itself (`programSetupName`: "Qmd", "Qmd2",
// "QmdSave" and the run driver's "zzzztemp..." pairs).
bool hiddenConfigurationName(const std::string& name);

// A configuration's title as a caption shows it. The title's field holds 29
// characters, so a template's longer name is stored cut ("Lucky Ladies
// Strategy Generat"): a full field that begins a template's name shows that
// name whole; any other full field is cut at its last word, with "...".
std::string shownSetupTitle(const std::string& titleField);

// The nodes of the tree in the order they are added: the root; in new mode
// the templates folder and the templates; the recent folder (expanded in
// open mode) and one entry per filled slot (keys 200 + slot); the folder of
// all user configurations (expanded) with the names of `cfaNames` that are
// not hidden, sorted by text (keys 200, 201, ... in listing order).
std::vector<ConfigNode> configurationTree(bool newMode, const std::array<std::string, 10>& recent,
                                          const std::vector<std::string>& cfaNames);

// The ".cfa" names of the data folder without their extension, in listing
// order (a name whose extension differs in letter case counts).
std::vector<std::string> listConfigurationNames(const std::filesystem::path& dataFolder);

// In open mode the node to select: the first, in the order of the nodes,
// whose text equals the current configuration (trimmed); none for a blank
// name.
std::optional<std::size_t> nodeToSelect(const std::vector<ConfigNode>& nodes, const std::string& current);

// --- names

inline constexpr std::size_t kConfigNameLength = 50;

// A typed name cleaned as the page does: "/", "\", ":", "&", ">" and "<"
// each become a blank, the name trimmed after each replacement.
std::string cleanConfigurationName(const std::string& typed);

// Why a name cannot become a configuration's file name: empty when it can.
// A cleaned name is refused when it is empty, holds "..", a path separator,
// a control character, is longer than a file name may be, or is a name the
// program keeps for itself.
std::string configurationNameProblem(const std::string& cleaned);

// Whether the program keeps a name for its own files: a run writes its
// temporary pairs "zzzztemp<N>" over whatever the data folder holds under
// those names, so no configuration may begin with "zzzztemp" (in any letter
// case: pairs are found without regard to it).
bool reservedConfigurationName(const std::string& cleaned);

// The name a configuration is stored under, in its files' names and its
// seat record: the first 50 characters of the cleaned name (whole
// characters), without a blank the cut leaves at the end.
std::string storedConfigurationName(const std::string& cleaned);

inline constexpr const char* kEnterName = "You must enter a name in the text box above.";
inline constexpr const char* kNameExists = "A configuration with that name already exists.";
inline constexpr const char* kSelectConfiguration = "You must select a Configuration first.";
inline constexpr const char* kNotFound = "Not found.";
inline constexpr const char* kReservedName =
    "Names beginning with \"zzzztemp\" are kept for the program's own temporary files; choose another name.";
inline constexpr const char* kFolderCannotBeDeleted = "For safety, an entire folder cannot be deleted.";

// --- the recent list

std::array<std::string, 10> recentConfigs(const SettingsRecord& settings);
// Puts `name` at the top of the recent list, the most recently created or
// opened first: a name a slot holds already (compared as 50-character
// fields) moves up from that slot, a new one pushes slot 9 off. True when
// the list changed (the settings are then to be saved).
bool rememberRecent(SettingsRecord& settings, const std::string& name);
// Blanks the first slot that holds `name` (trimmed); true when one did.
bool forgetRecent(SettingsRecord& settings, const std::string& name);

// --- files

// Deletes both files of the configuration, ignoring files that are missing
// or cannot be deleted.
void deleteConfigurationFiles(const std::filesystem::path& dataFolder, const std::string& name);

// Renames the pair `from` to `to` as one: the ".cfa", then the ".zba", then
// the new name is written into the seat record. As for a new configuration,
// `to` must not be in use in full nor as the name it is stored under
// (storedConfigurationName), which the files and the record then carry. When any step fails, every
// step done is undone, so both pairs stay as they were, and the reason is
// returned; empty on success. Refused without touching anything: an empty or
// unusable new name, a missing source pair, or a target name already in use.
std::string renameConfiguration(const std::filesystem::path& dataFolder, const std::string& from,
                                const std::string& to);

}  // namespace zb::setup
