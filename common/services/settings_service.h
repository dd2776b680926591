// The program's settings record in memory and its file.
//
// The record is kept in memory for the program's whole run; every save
// replaces the settings file atomically, so an interrupted save leaves the
// previous settings intact. The context of the windowed program holds one
// SettingsService; a failed save is told to the user through the context's
// message service.
#pragma once

#include <cstdint>
#include <filesystem>

#include "common/records/settings_record.h"

namespace zb {

class MessageService;

class SettingsService {
public:
    explicit SettingsService(MessageService& messages) : messages_(messages) {}
    SettingsService(const SettingsService&) = delete;
    SettingsService& operator=(const SettingsService&) = delete;

    // The program's settings.
    SettingsRecord Settings;

    // The file the settings are saved to; empty until OpenSettingsRecord.
    const std::filesystem::path& SettingsFile() const { return file_; }
    // From now on saves go to `file` (the batch window's own settings file).
    void useSettingsFile(const std::filesystem::path& file) { file_ = file; }

    // Start-up step: reads "zuvuzira.dat" ("zuvuziraQm.dat" in companion
    // mode) from the data folder (any letter case), applies the first-start
    // defaults, sets StartupMark to 30 and saves the record. Throws FileError
    // naming the file when it cannot be read or written; Settings and the
    // file are then left unchanged.
    void OpenSettingsRecord(const std::filesystem::path& dataFolder, bool companionMode);

    // -1 when option cell `id` of Settings holds "Y", else 0.
    std::int16_t GetOptionFlag(int id) const { return Settings.GetOptionFlag(id); }
    // Writes "Y" (on = -1) or "N" into option cell `id` of Settings; not saved.
    void SetOptionFlag(int id, int on) { Settings.SetOptionFlag(id, on); }
    void SetOptionFlag(int id, bool on) = delete;

    // Writes Settings to the settings file. On failure the user is shown the
    // reason and false is returned; the file keeps its previous contents.
    // Throws std::logic_error when called before OpenSettingsRecord.
    bool SaveSettingsRecord();

private:
    MessageService& messages_;
    std::filesystem::path file_;
};

}  // namespace zb
