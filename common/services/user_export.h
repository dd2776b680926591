// "Export to another PC": one zip file with the open set-up, the user's
// set-ups, strategies, shuffles and settings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zb {

class MessageService;

// The error number a cancelled file dialog reports.
inline constexpr int kDialogCancelError = 32755;

// The open set-up's entry stem: "XX" followed by the name (surrounding blanks
// trimmed) with every blank replaced by "XX"; "My Set Up" gives
// "XXMyXXSetXXUp".
std::string exportSetupStem(const std::string& setupName);

struct UserExportInput {
    std::string setupName;          // CurrentSetupName of the settings
    std::int16_t playNumber = 0;    // SeatPlayNumber(0) of the open set-up
    std::int16_t betNumber = 0;     // SeatBetNumber(0) of the open set-up
    bool companionMode = false;     // selects the settings file's name
};

struct ExportEntry {
    std::filesystem::path source;   // file in the data folder
    std::string name;               // entry name in the zip
    bool settings = false;          // the settings file (written from the record)
};

// The entries of the export, in this order: the open set-up's pair under the
// stem name ("XX..." .zba, .cfa); "USP<play>.dat", "USH<play>.dat",
// "sambet<bet>.zb"; every "*.zba", then every "*.cfa"; the settings file;
// every "U*.DAT", "sambet1*.ZB", "sambet2*.ZB", "sambet3*.ZB". Patterns and
// names match without regard to letter case; files that do not exist are
// left out, and a name already in the list is not added again.
std::vector<ExportEntry> userExportEntries(const std::filesystem::path& dataFolder, const UserExportInput& input);

struct UserExportResult {
    bool ok = false;
    std::string message;   // what to tell the user
    std::vector<std::string> entries;  // entry names written
};

// Writes the export zip `zipFile` (replaced atomically; the old file stays
// when the export fails). The settings entry is made from the settings file
// of the data folder read through the settings record, so the casino-service
// password is blank in the zip whatever the file held; a missing settings
// file is left out.
UserExportResult writeUserExport(const std::filesystem::path& zipFile, const std::filesystem::path& dataFolder,
                                 const UserExportInput& input);

// What the command does once the file is chosen (nothing chosen: the user
// cancelled): makes `workFolder` current again, writes the export of
// `dataFolder` for `input`, and shows the result through the message
// service: "Zipped into <file>", "Canceled 32755" when the dialog was
// cancelled, or why the export failed. The dialog that chooses the file is
// ZipUserFiles of qt/user_export_dialog.h.
UserExportResult ZipUserFilesTo(const std::optional<std::filesystem::path>& chosen,
                                const std::filesystem::path& workFolder, const std::filesystem::path& dataFolder,
                                const UserExportInput& input, MessageService& messages);

}  // namespace zb
