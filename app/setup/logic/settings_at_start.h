// The settings file as the program starts on it. A file that cannot be read
// (unreadable) never stops the start: it is kept aside under a name that
// says so, and the program starts with the settings of a new data folder. A
// file cut short keeps every field it holds whole; the fields after them
// read as in new settings and are named, and the cut file is kept aside. An
// empty file, or one of zero bytes only, starts new settings and says so.
// Every field that a window lets the user set only within a range is
// checked against that range; a field outside it goes back to its default.
// The user is told once what was done.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/records/settings_record.h"

namespace zb::setup {

struct SettingsAtStart {
    SettingsRecord record;
    std::filesystem::path keptAside;   // where an unreadable file went; empty when none
    std::vector<std::string> putBack;  // the fields put back to their defaults
    std::string message;               // what the user is told; empty when all was well
};

// Reads the settings file `file` (a missing one reads as new, silently). An
// unreadable or cut file is renamed "<name>.unreadable" ("<name>.unreadable-2",
// ... when that is taken). Throws FileError when the file can be neither read
// nor kept aside.
SettingsAtStart readSettingsAtStart(const std::filesystem::path& file);

// Puts every field outside its range back to its default; returns each such
// field's description with the value it held.
std::vector<std::string> putBackOutOfRange(SettingsRecord& record);

}  // namespace zb::setup
