#include "common/services/settings_service.h"

#include <stdexcept>

#include "common/records/file_io.h"
#include "common/services/messages.h"

namespace zb {

SettingsRecord Settings;
std::filesystem::path SettingsFile;

void OpenSettingsRecord(const std::filesystem::path& dataFolder, bool companionMode) {
    std::filesystem::path file = dataFilePath(dataFolder, settingsFileName(companionMode));
    SettingsRecord record = readSettingsFile(file);
    record.applyStartupDefaults();
    writeSettingsFile(file, record);
    Settings = std::move(record);
    SettingsFile = file;
}

std::int16_t GetOptionFlag(int id) { return Settings.GetOptionFlag(id); }

void SetOptionFlag(int id, int on) { Settings.SetOptionFlag(id, on); }

bool SaveSettingsRecord() {
    if (SettingsFile.empty()) throw std::logic_error("the settings record is saved before it was opened");
    try {
        writeSettingsFile(SettingsFile, Settings);
        return true;
    } catch (const FileError& e) {
        ShowMessage(std::string("The settings could not be saved: ") + e.what());
        return false;
    }
}

}  // namespace zb
