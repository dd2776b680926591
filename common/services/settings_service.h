// The program's settings record in memory and its file.
//
// The record is kept in memory for the program's whole run; every save
// replaces the settings file atomically, so an interrupted save leaves the
// previous settings intact.
#pragma once

#include <cstdint>
#include <filesystem>

#include "common/records/settings_record.h"

namespace zb {

// The program's settings.
extern SettingsRecord Settings;
// The file the settings are saved to; empty until OpenSettingsRecord.
extern std::filesystem::path SettingsFile;

// Start-up step: reads "zuvuzira.dat" ("zuvuziraQm.dat" in companion mode)
// from the data folder (any letter case), applies the first-start defaults,
// sets StartupMark to 30 and saves the record. Throws FileError naming the
// file when it cannot be read or written; Settings is then left unchanged.
void OpenSettingsRecord(const std::filesystem::path& dataFolder, bool companionMode);

// -1 when option cell `id` of Settings holds "Y", else 0.
std::int16_t GetOptionFlag(int id);
// Writes "Y" (on = -1) or "N" into option cell `id` of Settings; not saved.
void SetOptionFlag(int id, int on);
void SetOptionFlag(int id, bool on) = delete;

// Writes Settings to SettingsFile. On failure the user is shown the reason
// through ShowMessage and false is returned; the file keeps its previous
// contents. Throws std::logic_error when called before OpenSettingsRecord.
bool SaveSettingsRecord();

}  // namespace zb
