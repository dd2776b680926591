#include "common/services/settings_service.h"

#include <stdexcept>

#include "common/records/file_io.h"
#include "common/services/messages.h"

namespace zb {

void SettingsService::OpenSettingsRecord(const std::filesystem::path& dataFolder, bool companionMode) {
    std::filesystem::path file = dataFilePath(dataFolder, settingsFileName(companionMode));
    SettingsRecord record = readSettingsFile(file);
    record.applyStartupDefaults();
    writeSettingsFile(file, record);
    Settings = std::move(record);
    file_ = file;
}

bool SettingsService::SaveSettingsRecord() {
    if (file_.empty()) throw std::logic_error("the settings record is saved before it was opened");
    try {
        writeSettingsFile(file_, Settings);
        return true;
    } catch (const FileError& e) {
        messages_.ShowMessage(std::string("The settings could not be saved: ") + e.what());
        return false;
    }
}

}  // namespace zb
