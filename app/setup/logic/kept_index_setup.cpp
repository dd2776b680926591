// The set-up "Start Gen" kept aside, found at a start; see kept_index_setup.h.
#include "app/setup/logic/kept_index_setup.h"

#include <exception>
#include <system_error>

#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"

namespace zb::setup {

namespace fs = std::filesystem;

namespace {

// Looks at a start for a pair of files under one fixed scratch name and, when they hold an index
// generator's set-up, saves them again as a configuration under a free name. The steps run in a
// strict order: find, load, check the simulator type, pick a name, save, and only then remove the
// scratch pair. The outcome comes back as one line of text, empty when there is nothing to tell.
constexpr const char* kKeptPairName = "zzzztemp";  // "Start Gen"'s kept pair
constexpr int kIndexGenerator = 3;                 // the set-up's simulator: the index generator

fs::path keptFile(const fs::path& dataFolder, const char* extension) {
    return dataFilePath(dataFolder, std::string(kKeptPairName) + extension);
}

void removeKeptPair(const fs::path& dataFolder) {
    // The error_code form of remove does not throw for a missing half, so the other half is still
    // tried.
    for (const char* extension : {kSimSetupExtension, kSeatSetupExtension}) {
        std::error_code ec;
        fs::remove(keptFile(dataFolder, extension), ec);
    }
}

// "Kept by Start Gen", else the first of "Kept by Start Gen 2", "... 3"
// that names no configuration yet.
std::string freeName(const fs::path& dataFolder) {
    std::string name = kKeptIndexSetupName;
    // One existing half is enough to make a name taken, so a lone file is not saved over. With the
    // plain name and "... 2" both taken, the loop sets "... 2", then "... 3", finds that free and
    // returns it.
    for (int n = 2; findFileNoCase(dataFolder, name + kSimSetupExtension) ||
                    findFileNoCase(dataFolder, name + kSeatSetupExtension);
         ++n)
        name = std::string(kKeptIndexSetupName) + " " + std::to_string(n);
    return name;
}

}  // namespace

std::string keptIndexSetupAtStart(const fs::path& dataFolder) {
    std::error_code ec;
    // One half alone is enough to go on to the load; a check that fails with an error counts as
    // "not there".
    if (!fs::exists(keptFile(dataFolder, kSimSetupExtension), ec) &&
        !fs::exists(keptFile(dataFolder, kSeatSetupExtension), ec))
        return {};
    SetupPair kept;
    try {
        kept = loadSetupPair(dataFolder, kKeptPairName);
    } catch (const std::exception& e) {
        return std::string(
                   "An index generation was ended before its end, and the set-up it had kept aside "
                   "could not be read (") +
               e.what() + "); it was left in the data folder as \"zzzztemp\".";
    }
    // Not an index generation's set-up: not this sequence's to put right.
    if (kept.sim.SimulatorType != kIndexGenerator) return {};
    // Read before the new name replaces it below; it serves only the message.
    const std::string was = trimBlanks(textBeforeNul(kept.seat.SetupName));
    const std::string name = freeName(dataFolder);
    kept.seat.SetupName = name;
    try {
        saveSetupPair(dataFolder, name, kept);
    } catch (const std::exception& e) {
        return std::string(
                   "An index generation was ended before its end, and the set-up it had kept aside "
                   "could not be saved as a configuration (") +
               e.what() + "); it was left in the data folder as \"zzzztemp\".";
    }
    // Reached only after the save has returned, so a failed save leaves the pair where its message
    // says it is.
    removeKeptPair(dataFolder);
    std::string line = "An index generation";
    if (!was.empty()) line += " of \"" + was + "\"";
    return line +
           " was ended before its end (the program was ended while it ran). The set-up it had kept "
           "aside is now the configuration \"" +
           name + "\"; " + (was.empty() ? std::string("the configurations were") : "\"" + was + "\" was") +
           " left as saved.";
}

}  // namespace zb::setup
