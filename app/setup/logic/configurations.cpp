// Configurations (set-up pairs "<name>.zba" and "<name>.cfa" in the data folder) as the configuration page
// lists and manages them; see configurations.h.
#include "app/setup/logic/configurations.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>

#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/seat_setup_record.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"

namespace zb::setup {
namespace fs = std::filesystem;

namespace {

// Recent and user nodes both count from 200, so a key such as "200" can occur once in each group;
// a key identifies a node only together with its Kind.
constexpr int kFirstNodeKey = 200;
constexpr std::size_t kMaxFileNameBytes = 250;  // room for the extension within the usual 255

// Brings a name to the form a slot of the recent list holds, so rememberRecent can compare and
// store names of equal shape.
std::string field50(const std::string& name) {
    return fieldText(name, kConfigNameLength);
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& configurationTemplates() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The order here is the order the tree shows; the keys follow no sequence.
    static const std::vector<std::pair<std::string, std::string>> templates = {
        {"5", "Simple Six Deck Simulation"},
        {"4", "Simple Single Deck Simulation"},
        {"3", "Multi-Tracking Simulation"},
        {"2", "Lucky Ladies Strategy Generation"},
        {"0", "Index Generation"},
        {"1", "Index Generation - Hole-Carding"},
        {"12", "Index Generation - Next-Carding"},
        {"10", "Index Generation - Spanish 21"},
        {"6", "Spanish 21"},
        {"11", "Spanish 21 Redouble"},
        {"7", "Double Exposure"},
        {"8", "ZbQm Simulation"},
        {"9", "Hole-Carding"},
        {"14", "Down Under Blackjack"},
    };
    return templates;
}

std::string shownSetupTitle(const std::string& titleField) {
    constexpr std::size_t kTitleFieldLength = 29;
    const std::string title = trimBlanks(textBeforeNul(titleField));
    // A title shorter than the 29-character field cannot have been cut, so it is shown as it
    // stands.
    if (title.size() < kTitleFieldLength) return title;
    // A template's name that fills the field exactly is whole; a longer one
    // is stored cut and shown whole.
    for (const auto& [key, name] : configurationTemplates())
        if (name.size() >= title.size() && name.compare(0, title.size(), title) == 0) return name;
    // No template starts with this title, so its last word may be cut and is dropped: "My Long Six
    // Deck Game With Su" fills all 29 characters and becomes "My Long Six Deck Game With...". A
    // title without a blank has no word to drop and stays whole.
    const std::size_t lastBlank = title.find_last_of(' ');
    if (lastBlank == std::string::npos || lastBlank == 0) return title;
    return trimBlanks(title.substr(0, lastBlank)) + "...";
}

// The match with the built-in names is exact, letter case included, so "spanish 21" is not hidden
// by the template "Spanish 21". The set is filled once, on the first call.
bool hiddenConfigurationName(const std::string& name) {
    static const std::set<std::string> hidden = [] {
        std::set<std::string> names = {"Complex Sample Configuration", "Simple Sample Configuration",
                                       "Index Generation - Multi-Parameter"};
        for (const auto& [key, text] : configurationTemplates())
            names.insert(text);
        return names;
    }();
    return hidden.count(name) > 0 || programSetupName(name);
}

std::vector<ConfigNode> configurationTree(bool newMode, const std::array<std::string, 10>& recent,
                                          const std::vector<std::string>& cfaNames) {
    using Kind = ConfigNode::Kind;
    // The tree is a flat list in display order: depth 1 is the root, 2 a folder, 3 an entry, and
    // an entry belongs to the nearest folder before it. Nodes must therefore be appended folder
    // first.
    std::vector<ConfigNode> nodes;
    nodes.push_back({Kind::Root, "Configurations", "Configurations", 1, true});
    if (newMode) {
        nodes.push_back({Kind::Folder, "Templates", "Templates", 2, false});
        for (const auto& [key, text] : configurationTemplates())
            nodes.push_back({Kind::Template, key, text, 3});
    }
    nodes.push_back({Kind::Folder, "Recent Configurations", "Recent Configurations", 2, !newMode});
    for (std::size_t slot = 0; slot < recent.size(); ++slot) {
        const std::string name = trimBlanks(recent[slot]);
        // Testing the trimmed name first guarantees that the slot has a first character to look
        // at; one that starts with NUL counts as unused.
        if (name.empty() || recent[slot][0] == '\0') continue;
        // The key comes from the slot, not from the position shown: slot 3 is "203" even when
        // slots before it are empty and skipped.
        nodes.push_back({Kind::Recent, std::to_string(kFirstNodeKey + static_cast<int>(slot)), name, 3});
    }
    nodes.push_back({Kind::Folder, "All User Configurations", "All User Configurations", 2, true});
    std::vector<ConfigNode> users;
    int counter = kFirstNodeKey;
    for (const std::string& file : cfaNames) {
        const std::string name = trimBlanks(file);
        if (hiddenConfigurationName(file) || name.empty()) continue;
        // Keys are given before the sort, so they follow cfaNames: "Beta", "Alpha" get "200" and
        // "201", though Alpha is shown first.
        users.push_back({Kind::User, std::to_string(counter++), name, 3});
    }
    // The comparison is by bytes, so capitals come before small letters.
    std::stable_sort(users.begin(), users.end(),
                     [](const ConfigNode& a, const ConfigNode& b) { return a.text < b.text; });
    nodes.insert(nodes.end(), users.begin(), users.end());
    return nodes;
}

std::vector<std::string> listConfigurationNames(const fs::path& dataFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code forms a missing or unreadable folder throws nothing: the list comes back
    // empty, or with the names read before the failure. Directory order is unspecified, so callers
    // must not rely on it.
    for (fs::directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string file = it->path().filename().string();
        // The size test leaves out a file called just ".cfa", whose configuration name would be
        // empty.
        if (endsWithNoCase(file, ".cfa") && file.size() > 4) names.push_back(file.substr(0, file.size() - 4));
    }
    return names;
}

// The first match wins, so a name that is both recent and in the user folder selects its recent
// node. The depth test keeps a configuration that shares a folder's title from selecting the
// folder.
std::optional<std::size_t> nodeToSelect(const std::vector<ConfigNode>& nodes, const std::string& current) {
    const std::string name = trimBlanks(current);
    if (name.empty()) return std::nullopt;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].depth == 3 && nodes[i].text == name) return i;
    return std::nullopt;
}

std::string cleanConfigurationName(const std::string& typed) {
    std::string name = trimBlanks(typed);
    // Each bad character becomes a blank, and the trim after each pass removes those left at the
    // ends: "a/b:" turns into "a b:" and then "a b". Blanks inside the name are not merged.
    for (char bad : {'/', '\\', ':', '&', '>', '<'}) {
        std::replace(name.begin(), name.end(), bad, ' ');
        name = trimBlanks(name);
    }
    return name;
}

// An empty result means the name can be used; otherwise the first rule broken supplies the
// message. Renaming and deleting call this before they build any path from a name.
std::string configurationNameProblem(const std::string& cleaned) {
    if (cleaned.empty()) return kEnterName;
    if (cleaned.find("..") != std::string::npos || cleaned.find('/') != std::string::npos ||
        cleaned.find('\\') != std::string::npos)
        return "A configuration name cannot hold \"..\" or a folder separator.";
    // Reading the bytes as unsigned keeps those above 127, as in accented letters, from looking
    // like negative values below 32.
    for (unsigned char c : cleaned)
        if (c < 32 || c == 127) return "A configuration name cannot hold control characters.";
    if (cleaned.size() > kMaxFileNameBytes) return "That configuration name is too long for a file name.";
    if (reservedConfigurationName(cleaned)) return kReservedName;
    return {};
}

// Only the start of the name counts, in any letter case, so "ZZZZTemp7" is reserved as well.
bool reservedConfigurationName(const std::string& cleaned) {
    constexpr std::string_view kTemporaryPairs = "zzzztemp";
    return cleaned.size() >= kTemporaryPairs.size() &&
           foldCase(cleaned.substr(0, kTemporaryPairs.size())) == kTemporaryPairs;
}

std::string storedConfigurationName(const std::string& cleaned) {
    // The second trim is needed because the cut can fall right after a blank, which would
    // otherwise end the stored name.
    return trimBlanks(cutText(cleaned, kConfigNameLength));
}

std::array<std::string, 10> recentConfigs(const SettingsRecord& settings) {
    std::array<std::string, 10> recent;
    for (int slot = 0; slot < 10; ++slot)
        recent[static_cast<std::size_t>(slot)] = trimRight(settings.ConfigNames[slot]);
    return recent;
}

bool rememberRecent(SettingsRecord& settings, const std::string& name) {
    // Returns false only when the name already heads the list and nothing changed.
    const std::string wanted = field50(name);
    // A listed name moves up from its slot; a new one pushes slot 9 off.
    int from = 9;
    for (int slot = 0; slot < 10; ++slot)
        if (field50(trimRight(settings.ConfigNames[slot])) == wanted) {
            from = slot;
            break;
        }
    if (from == 0) return false;
    // Runs downwards so that each slot is read before it is overwritten. With A, B, C and C
    // wanted, from is 2: slot 2 takes B, slot 1 takes A, then slot 0 gets C.
    for (int slot = from; slot > 0; --slot)
        settings.ConfigNames[slot] = settings.ConfigNames[slot - 1];
    settings.ConfigNames[0] = wanted;
    return true;
}

bool forgetRecent(SettingsRecord& settings, const std::string& name) {
    const std::string wanted = trimBlanks(name);
    for (int slot = 0; slot < 10; ++slot) {
        if (trimBlanks(trimRight(settings.ConfigNames[slot])) == wanted) {
            // The slot is emptied and the later ones do not move up; configurationTree skips the
            // gap.
            settings.ConfigNames[slot] = "";
            return true;
        }
    }
    return false;
}

void deleteConfigurationFiles(const fs::path& dataFolder, const std::string& name) {
    // The name becomes part of a path that is removed, so one holding ".." or a separator ends the
    // call before any file is touched.
    if (!configurationNameProblem(name).empty()) return;
    for (const char* extension : {".cfa", ".zba"}) {
        std::error_code ec;
        fs::path file = dataFolder / (name + extension);
        // Finds the file when its letter case on disk differs from the name. Failures to remove go
        // unreported, and a missing half of the pair does not stop the other from being removed.
        if (auto found = findFileNoCase(dataFolder, name + extension)) file = *found;
        fs::remove(file, ec);
    }
}

// Returns an empty string on success, else the message to show. The recent list in the settings is
// left alone here.
std::string renameConfiguration(const fs::path& dataFolder, const std::string& from, const std::string& to) {
    const std::string problem = configurationNameProblem(to);
    if (!problem.empty()) return problem;
    if (!configurationNameProblem(from).empty()) return "The configuration to rename has an unusable name.";
    auto fromCfa = findFileNoCase(dataFolder, from + ".cfa");
    auto fromZba = findFileNoCase(dataFolder, from + ".zba");
    if (!fromCfa || !fromZba) return "The configuration \"" + from + "\" was not found; nothing was renamed.";
    // As for a new configuration, the name is checked against the folder in
    // full and stored, on disk too, as its first 50 characters.
    const std::string stored = storedConfigurationName(to);
    // A change of letter case only, "abc" to "ABC", finds the configuration's own files under the
    // new name; without this test it would be refused as already in use.
    const bool sameFiles = equalNoCase(trimBlanks(from), stored);
    auto inUse = [&dataFolder](const std::string& name) {
        return findFileNoCase(dataFolder, name + ".cfa") || findFileNoCase(dataFolder, name + ".zba");
    };
    if (!sameFiles && (inUse(to) || inUse(stored)))
        return "A configuration named \"" + stored + "\" already exists; nothing was renamed.";

    const fs::path toCfa = dataFolder / (stored + ".cfa");
    const fs::path toZba = dataFolder / (stored + ".zba");
    std::error_code ec;
    // 1. The seat record, then 2. the set-up record; each undone when a later
    //    step fails.
    fs::rename(*fromCfa, toCfa, ec);
    if (ec) return "The configuration could not be renamed: " + ec.message() + ". Nothing was renamed.";
    fs::rename(*fromZba, toZba, ec);
    if (ec) {
        // The undo has its own error code so that ec still holds the reason for the message.
        std::error_code undo;
        fs::rename(toCfa, *fromCfa, undo);
        return "The configuration could not be renamed: " + ec.message() + ". Nothing was renamed.";
    }
    // 3. The seat record carries the configuration's name.
    try {
        Bytes seatBytes = readExactFile(toCfa, SeatSetupRecord::kSize, true);
        Bytes record(seatBytes.begin(), seatBytes.begin() + SeatSetupRecord::kSize);
        SeatSetupRecord seat = SeatSetupRecord::fromBytes(record);
        seat.SetupName = stored;
        Bytes image = seat.toBytes();
        // Whatever follows the fixed-size record is carried over unchanged; writing the record
        // alone would cut the file short.
        image.insert(image.end(), seatBytes.begin() + SeatSetupRecord::kSize, seatBytes.end());
        writeFileAtomic(toCfa, image);
    } catch (const std::exception& e) {
        std::error_code undo;
        // Only the file names are moved back, so this counts on a failed write having left the old
        // content in place.
        fs::rename(toZba, *fromZba, undo);
        fs::rename(toCfa, *fromCfa, undo);
        return std::string("The configuration could not be renamed: ") + e.what() + ". Nothing was renamed.";
    }
    return {};
}

}  // namespace zb::setup
