// What the shuffle library decides: the tree of standard and user shuffles
// and the actions of its buttons (Open, New, Delete, Import, Export), with
// the library's messages. The window shows the tree, asks for file names
// and hands the selection in; everything else happens here.
//
// A selection is a node's key: nullopt when no node is selected; a shuffle
// node's key is the shuffle's number in digits, the root's and the groups'
// keys are words. Files are read and written as shuffle_script_record.h
// says; a damaged file is named in a message and nothing changes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/ask/ask_user.h"
#include "common/services/settings_service.h"
#include "common/services/shuffle_service.h"

namespace zb::shuffle {

inline constexpr const char* kRootKey = "Shuffles";
inline constexpr const char* kStandardGroup = "Standard Shuffles";
inline constexpr const char* kUserGroup = "User Shuffles";

struct LibraryNode {
    std::string key;
    std::string text;
    std::string parent;  // "" for the root
};

struct LibraryTree {
    std::vector<LibraryNode> nodes;    // the root, the two groups, then one node per readable file
    std::vector<std::string> damaged;  // a message for each file that could not be read
};

// The tree of the data folder's shuffle files, by number. With
// `showFileNumbers` each shuffle's text ends with " [<file name>]".
LibraryTree libraryTree(const std::filesystem::path& dataFolder, bool showFileNumbers);

// The shuffle number of a selection: the key of a shuffle node, else nothing.
std::optional<std::int32_t> shuffleOfKey(const std::optional<std::string>& key);

// A name typed for New, with "&" doubled for a caption that shows them.
std::string withAmpersandsShown(const std::string& text);

class ShuffleLibrary {
public:
    ShuffleLibrary(std::filesystem::path dataFolder, SettingsService& settings, ShuffleService& shuffles,
                   AskUser& ask)
        : dataFolder_(std::move(dataFolder)), settings_(settings), shuffles_(shuffles), ask_(ask) {}

    // Open: the selected shuffle becomes the one in use. True when the
    // window closes.
    bool open(const std::optional<std::string>& key);
    // New: a copy of the selected shuffle, or a blank shuffle when nothing
    // is selected, under `name`, as the next user shuffle, which becomes the
    // one in use. True when the window closes.
    bool create(const std::optional<std::string>& key, const std::string& name);
    // Whether Rename may open for the selection (else tells why).
    std::optional<std::int32_t> renameTarget(const std::optional<std::string>& key);
    // Delete after the user's confirmation; `nodeText` is the node's text.
    // True when a file was deleted.
    bool remove(const std::optional<std::string>& key, const std::string& nodeText);
    // Export: whether a shuffle is selected (else tells why).
    std::optional<std::int32_t> exportSource(const std::optional<std::string>& key);
    // Copies the shuffle to `target` (nullopt: the dialog was cancelled).
    void exportTo(std::int32_t number, const std::optional<std::filesystem::path>& target);
    // Moves `source` in as the next user shuffle (nullopt: cancelled). True
    // when a file was imported.
    bool importFrom(const std::optional<std::filesystem::path>& source);

private:
    void tell(const std::string& text) { ask_.message(text); }

    std::filesystem::path dataFolder_;
    SettingsService& settings_;
    ShuffleService& shuffles_;
    AskUser& ask_;
};

}  // namespace zb::shuffle
