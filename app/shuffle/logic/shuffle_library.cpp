// The shuffle library's decisions; see shuffle_library.h.
#include "app/shuffle/logic/shuffle_library.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/shuffle_script_record.h"

namespace zb::shuffle {

namespace fs = std::filesystem;

// Builds the tree of shuffle files and carries out the library's actions on the file behind a
// selected key. A shuffle node's key is its file number in digits, so shuffleOfKey turns a
// selection back into a number and gives nothing for the root and the groups. Every action that
// takes a key goes through it first and tells the user when there is no number. create and
// importFrom both draw a new number from nextUserShuffleNumber and store the counter
// LastUserShuffle themselves. Failed file work ends in a message, not in an exception to the
// window.
LibraryTree libraryTree(const fs::path& dataFolder, bool showFileNumbers) {
    LibraryTree tree;
    tree.nodes.push_back({kRootKey, kRootKey, ""});
    tree.nodes.push_back({kStandardGroup, kStandardGroup, kRootKey});
    tree.nodes.push_back({kUserGroup, kUserGroup, kRootKey});
    for (const auto& entry : listShuffleFiles(dataFolder)) {
        std::string name;
        try {
            name = readShuffleFile(dataFolder / entry.fileName).name();
        } catch (const std::exception& e) {
            // One unreadable file costs only its own node: its message is kept and the loop goes
            // on with the next file.
            tree.damaged.push_back(e.what());
            continue;
        }
        if (showFileNumbers) name += " [" + entry.fileName + "]";
        // The bare number is the key even when the text shows the file name, because shuffleOfKey
        // accepts nothing but digits. The number kLastStandardShuffle itself still belongs to the
        // standard group.
        tree.nodes.push_back({std::to_string(entry.number), name,
                              entry.number <= kLastStandardShuffle ? kStandardGroup : kUserGroup});
    }
    return tree;
}

std::optional<std::int32_t> shuffleOfKey(const std::optional<std::string>& key) {
    // At most nine digits, so the largest key, 999999999, fits a 32-bit integer and std::stol
    // cannot overflow.
    if (!key || key->empty() || key->size() > 9) return std::nullopt;
    // std::stol alone would take a sign, leading blanks or trailing text: "12a" would open shuffle
    // 12. Here such a key counts as no shuffle.
    if (!std::all_of(key->begin(), key->end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return static_cast<std::int32_t>(std::stol(*key));
}

std::string withAmpersandsShown(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        // "Cut & Riffle" becomes "Cut && Riffle"; text without the sign comes back unchanged.
        if (c == '&') out += '&';
    }
    return out;
}

bool ShuffleLibrary::open(const std::optional<std::string>& key) {
    const auto number = shuffleOfKey(key);
    if (!number) {
        tell("You must select a shuffle first.");
        return false;
    }
    // Only the number is stored. Unlike create, this neither puts a script into the shuffle
    // service nor notifies its listeners.
    settings_.update([&](SettingsRecord& s) { s.CurrentShuffle = static_cast<std::int16_t>(*number); });
    return true;
}

bool ShuffleLibrary::create(const std::optional<std::string>& key, const std::string& name) {
    // 1. A name is needed.
    if (name.empty() || name == " ") {
        tell("Type in a shuffle name");
        return false;
    }
    ShuffleScriptRecord script;
    // No selection asks for a blank shuffle, but a selected heading is a key without a number and
    // is refused below, not taken as blank.
    if (key) {
        // 2. A copy of the selected shuffle.
        const auto number = shuffleOfKey(key);
        if (!number) {
            tell("You are not clicked on a shuffle.");
            return false;
        }
        try {
            script = loadShuffle(dataFolder_, *number);
        } catch (const std::exception& e) {
            tell(e.what());
            return false;
        }
    } else {
        // 3. A blank shuffle, kept in "defush.dat" as well.
        script = blankShuffle(name);
        // This write comes before a user number is drawn, so a failure here leaves the settings
        // and the script in use as they were.
        try {
            writeShuffleFile(dataFilePath(dataFolder_, kBlankShuffleFile), script);
        } catch (const std::exception& e) {
            tell(e.what());
            return false;
        }
    }
    // 4. The new user shuffle.
    script.ShuffleName = name;
    // The number is worked out on a local copy of the counter, which therefore has to be stored on
    // both ways out below.
    std::int32_t last = settings_.Settings.LastUserShuffle;
    const std::int32_t number = nextUserShuffleNumber(dataFolder_, last);
    try {
        saveShuffle(dataFolder_, number, script);
    } catch (const std::exception& e) {
        // Only the counter is kept after a failed save; the shuffle in use and the service's
        // script stay the old ones.
        settings_.update([&](SettingsRecord& s) { s.LastUserShuffle = last; });
        tell(e.what());
        return false;
    }
    shuffles_.ShuffleScript = script;
    settings_.update([&](SettingsRecord& s) {
        s.LastUserShuffle = last;
        s.CurrentShuffle = static_cast<std::int16_t>(number);
    });
    // Notified last, so that a listener reading the service's script or the settings already finds
    // the new shuffle.
    shuffles_.onChanged.notify();
    return true;
}

std::optional<std::int32_t> ShuffleLibrary::renameTarget(const std::optional<std::string>& key) {
    const auto number = shuffleOfKey(key);
    if (!number) tell("Select a shuffle from the list before hitting Rename.");
    return number;
}

bool ShuffleLibrary::remove(const std::optional<std::string>& key, const std::string& nodeText) {
    const auto number = shuffleOfKey(key);
    if (!number) {
        tell("Select a shuffle from the list before hitting DELETE.");
        return false;
    }
    // Shuffle 0 has to stay because it is the one the settings fall back to when the shuffle in
    // use is deleted.
    if (*number == 0) {
        tell("You cannot delete the standard shuffle.");
        return false;
    }
    if (ask_.question({"Delete Confirm", "Are you sure you want to delete shuffle " + nodeText}) !=
        Answer::Yes)
        return false;
    const auto file = findFileNoCase(dataFolder_, shuffleFileName(*number));
    std::error_code ec;
    // fs::remove returns false without an error when the file is already gone, so the result and
    // the error code are both tested.
    if (!file || !fs::remove(*file, ec) || ec) {
        tell("\"" + shuffleFileName(*number) + "\" could not be deleted; nothing was changed.");
        return false;
    }
    // Done only after the file is really gone; otherwise the settings would go on naming a deleted
    // shuffle.
    if (settings_.Settings.CurrentShuffle == *number)
        settings_.update([](SettingsRecord& s) { s.CurrentShuffle = 0; });
    return true;
}

std::optional<std::int32_t> ShuffleLibrary::exportSource(const std::optional<std::string>& key) {
    const auto number = shuffleOfKey(key);
    if (!number) tell("You must select one of the shuffle to export.");
    return number;
}

void ShuffleLibrary::exportTo(std::int32_t number, const std::optional<fs::path>& target) {
    if (!target) {
        tell("Canceled");
        return;
    }
    try {
        // The source is read in full before the write begins, so a failed read leaves the target
        // untouched.
        writeFileAtomic(*target, readWholeFile(shuffleFilePath(dataFolder_, number)));
    } catch (const std::exception& e) {
        tell(e.what());
    }
}

bool ShuffleLibrary::importFrom(const std::optional<fs::path>& source) {
    if (!source) {
        tell("Canceled");
        return false;
    }
    // Only a whole shuffle record comes in.
    Bytes bytes;
    try {
        bytes = readWholeFile(*source);
    } catch (const std::exception& e) {
        tell(e.what());
        return false;
    }
    // Shorter and longer files are both refused. The message spells the size out, so its text must
    // follow if kSize changes.
    if (bytes.size() != ShuffleScriptRecord::kSize) {
        tell("\"" + source->filename().string() + "\" is not a shuffle (" + std::to_string(bytes.size()) +
             " bytes, a shuffle has 6080); nothing was imported.");
        return false;
    }
    std::int32_t last = settings_.Settings.LastUserShuffle;
    const std::int32_t number = nextUserShuffleNumber(dataFolder_, last);
    // Stored before the copy, so the counter keeps its new value even when the import fails.
    settings_.update([&](SettingsRecord& s) { s.LastUserShuffle = last; });
    const fs::path target = shuffleFilePath(dataFolder_, number);
    try {
        writeFileAtomic(target, bytes);
        // A mismatch is thrown into the handler below, which removes the new file; the source is
        // still in place then.
        if (readWholeFile(target) != bytes) throw FileError(target, "does not hold what was copied");
    } catch (const std::exception& e) {
        std::error_code ec;
        fs::remove(target, ec);
        tell(e.what());
        return false;
    }
    // The copy is complete and checked: the import moves the file.
    std::error_code ec;
    // The error code is not looked at: a source that cannot be removed stays where it is, and the
    // import still counts as done.
    fs::remove(*source, ec);
    return true;
}

}  // namespace zb::shuffle
