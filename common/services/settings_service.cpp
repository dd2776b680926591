// The program's settings record in memory and its file; see settings_service.h.
#include "common/services/settings_service.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/services/messages.h"

namespace zb {

// Keeps one record in step with its settings file, and its password with the secret store. Opening
// reads and rewrites the file before any member changes, so a FileError leaves the service as it
// was. Later changes run through update(), which edits, saves and then tells the listeners even
// when the save failed; each save offers the password to the store before writing the file.
void SettingsService::OpenSettingsRecord(const std::filesystem::path& dataFolder, bool companionMode) {
    std::filesystem::path file = dataFilePath(dataFolder, settingsFileName(companionMode));
    SettingsRecord record = readSettingsFile(file);
    record.applyStartupDefaults();
    writeSettingsFile(file, record);
    record_ = std::move(record);
    file_ = file;
    loadServicePassword();
}

std::string SettingsService::passwordKey() const {
    return "ServicePassword " + foldCase(file_.filename().string());
}

void SettingsService::loadServicePassword() {
    // Cleared first, so that storePassword() below compares the file's password with nothing and
    // writes it unless it is blank.
    storedPassword_.clear();
    if (!secrets_) return;
    if (std::optional<std::string> kept = secrets_->read(passwordKey())) {
        record_.ServicePassword = *kept;
        storedPassword_ = *kept;
        return;
    }
    // An older file may hold the password in the clear: it moves to the store.
    storePassword();
}

void SettingsService::storePassword() {
    const std::string password = trimRight(Settings.ServicePassword);
    // storedPassword_ follows only a success, so a refused password is offered again at the next
    // save.
    if (!secrets_ || password == storedPassword_) return;
    const bool kept = password.empty() ? secrets_->erase(passwordKey()) : secrets_->write(passwordKey(), password);
    if (kept) storedPassword_ = password;
    if ((!kept || !secrets_->persistent()) && !password.empty() && !toldNotKept_) {
        toldNotKept_ = true;
        messages_.ShowMessage(kPasswordNotKept);
    }
}

bool SettingsService::update(const std::function<void(SettingsRecord&)>& edit) {
    if (edit) {
        // Held for the edit alone: it is released before the save and the listeners, so a listener
        // may call update() itself.
        const DoorGuard::Held held = door_.hold();
        edit(record_);
    }
    const bool saved = file_.empty() || SaveSettingsRecord();
    changed_.notify();
    return saved;
}

bool SettingsService::SaveSettingsRecord() {
    if (file_.empty()) throw std::logic_error("the settings record is saved before it was opened");
    storePassword();
    try {
        writeSettingsFile(file_, Settings);
        toldSaveFailed_ = false;
        return true;
    } catch (const FileError& e) {
        if (!toldSaveFailed_)
            messages_.ShowMessage(std::string("The settings could not be saved: ") + e.what() +
                                  ". The changes are kept while the program runs.");
        toldSaveFailed_ = true;
        return false;
    }
}

}  // namespace zb
