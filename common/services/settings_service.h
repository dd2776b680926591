// The program's settings record in memory and its file.
//
// The record is kept in memory for the program's whole run; every save
// replaces the settings file atomically, so an interrupted save leaves the
// previous settings intact. The context of the windowed program holds one
// SettingsService; a failed save is told to the user through the context's
// message service.
//
// The one door for changes: outside the service the record is read only
// (Settings is a const reference); a window or a routine changes it through
// update(), and plain logic that must change the record is called inside the
// update's lambda. The change is kept by the one save policy, saved at once,
// and then every listener of onChanged() is told; a window that shows a
// setting listens instead of re-reading on activation.
//
// The casino-service password is never written to the settings file in the
// clear (the record stores blanks in its place). It is kept in the secret
// store the program hands over (the desktop's key ring); without one, or
// when that store cannot keep it, it lasts until the program ends.
//
// Plain logic that changes the record is called inside the update's lambda, or
// is handed a const SettingsRecord* to read and an update function to change it
// (the strategy editors, the attach chooser, the batch dialog); logic that only
// keeps a number is handed a function for that. Nothing else calls
// SaveSettingsRecord. Before the settings file is open (windows under test) an
// update is made and told but not saved; a start-up that reads the file itself
// puts the record in place with useSettingsRecord(record, file).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "common/records/settings_record.h"
#include "common/services/change_signal.h"
#include "common/services/door_guard.h"
#include "common/services/secret_store.h"

namespace zb {

class MessageService;
namespace quillam {
class ViewerCellsAccess;
}

class SettingsService {
public:
    explicit SettingsService(MessageService& messages) : messages_(messages) {}
    SettingsService(const SettingsService&) = delete;
    SettingsService& operator=(const SettingsService&) = delete;

    // The program's settings, read only: a change goes through update().
    const SettingsRecord& Settings = record_;

    // The file the settings are saved to; empty until OpenSettingsRecord.
    const std::filesystem::path& SettingsFile() const { return file_; }
    // From now on saves go to `file` (the batch window's own settings file).
    void useSettingsFile(const std::filesystem::path& file) { file_ = file; }
    // Start-up step of a program that reads the file itself: puts the record
    // read from `file` in place and saves to `file` from now on. Nothing is
    // saved and no listener is told.
    void useSettingsRecord(SettingsRecord record, const std::filesystem::path& file) {
        record_ = std::move(record);
        file_ = file;
    }

    // Where the password is kept from now on; the store must outlive the
    // service. Without one it is kept in memory only.
    void useSecretStore(SecretStore& store) { secrets_ = &store; }
    // Puts the password kept for the settings file into Settings. A password
    // that an older settings file holds in the clear moves to the store (the
    // next save blanks it in the file). OpenSettingsRecord calls it; a start-up
    // that reads the record itself calls it once the file is chosen.
    void loadServicePassword();

    // Start-up step: reads "zuvuzira.dat" ("zuvuziraQm.dat" in companion
    // mode) from the data folder (any letter case), applies the first-start
    // defaults, sets StartupMark to 30 and saves the record. Throws FileError
    // naming the file when it cannot be read or written; Settings and the
    // file are then left unchanged.
    void OpenSettingsRecord(const std::filesystem::path& dataFolder, bool companionMode);

    // -1 when option cell `id` of Settings holds "Y", else 0.
    std::int16_t GetOptionFlag(int id) const { return Settings.GetOptionFlag(id); }
    std::int16_t GetOptionFlag(OptionFlag option) const { return Settings.GetOptionFlag(option); }
    // An option cell is set through update(), like every other change.

    // --- the one door for changes
    using Changed = ChangeSignal<>;
    using Listening = Changed::Listening;
    // `edit` changes the record; the change is then kept by the one save
    // policy (saved at once through SaveSettingsRecord: atomically, a
    // failure told to the user and the change kept in memory) and every
    // listener is told. Returns whether the save succeeded. Before
    // OpenSettingsRecord (a window under test without a settings file) the
    // change is made and told but not saved, and true is returned. An update
    // asked for from inside another's `edit` is a fault of its caller
    // (door_guard.h).
    bool update(const std::function<void(SettingsRecord&)>& edit);
    // The batch viewer keeps its layout cells in the record and its windows
    // change them in place while it is open (a long-lived edit buffer that
    // is the record itself); they alone are handed the writable record,
    // through this key, and keep a change by update({}).
    class ViewerKey {
        friend class quillam::ViewerCellsAccess;
        ViewerKey() = default;
    };
    SettingsRecord& viewerCells(ViewerKey) { return record_; }
    // Called after every update.
    [[nodiscard]] Listening onChanged(std::function<void()> listener) {
        return changed_.connect(std::move(listener));
    }

    // Writes Settings to the settings file, and a changed password to the
    // secret store. On failure the user is shown the reason and false is
    // returned; the file keeps its previous contents. Failures in a row are
    // told once (a full disk failed every save of a start, each with its
    // box); a save that works again ends the row. A password the store
    // cannot keep is kept in memory, and the user is told so once. Throws
    // std::logic_error when called before OpenSettingsRecord.
    bool SaveSettingsRecord();

private:
    std::string passwordKey() const;
    void storePassword();

    SettingsRecord record_;
    MessageService& messages_;
    Changed changed_;
    DoorGuard door_{"settings"};
    std::filesystem::path file_;
    SecretStore* secrets_ = nullptr;
    std::string storedPassword_;  // what the store holds, as far as known
    bool toldNotKept_ = false;
    bool toldSaveFailed_ = false;  // the failure of this row of failed saves was told
};

// Shown once when the secret store cannot keep the password.
inline constexpr const char* kPasswordNotKept =
    "The casino-service password could not be kept in the desktop's key store; it is kept until the program "
    "ends and is not written to the settings file.";

}  // namespace zb
