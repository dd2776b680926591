// "Export to another PC"; see user_export.h.
#include "common/services/user_export.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "common/archive/archive_zip.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/settings_record.h"
#include "common/services/messages.h"
#include "common/records/strategy_files.h"

namespace zb {
namespace fs = std::filesystem;

namespace {

// A pattern with "*" wildcards, letter case ignored.
bool matchesPattern(const std::string& name, const std::string& pattern) {
    const std::string n = foldCase(name), p = foldCase(pattern);
    std::size_t ni = 0, pi = 0, star = std::string::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (pi < p.size() && p[pi] == n[ni]) {
            ++pi;
            ++ni;
        } else if (star != std::string::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

std::vector<std::string> folderFiles(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (!name.empty() && name[0] != '.') names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class EntryList {
public:
    void add(const fs::path& source, const std::string& name, bool settings = false) {
        const std::string key = foldCase(name);
        if (std::find(keys_.begin(), keys_.end(), key) != keys_.end()) return;
        keys_.push_back(key);
        entries_.push_back({source, name, settings});
    }
    std::vector<ExportEntry> take() { return std::move(entries_); }

private:
    std::vector<std::string> keys_;
    std::vector<ExportEntry> entries_;
};

// A private temporary folder, removed with its contents at the end.
class TempFolder {
public:
    TempFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "zbexportXXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

std::string exportSetupStem(const std::string& setupName) {
    const auto first = setupName.find_first_not_of(' ');
    std::string name = first == std::string::npos ? std::string() : setupName.substr(first);
    name.erase(name.find_last_not_of(' ') + 1);
    std::string stem = "XX";
    for (char c : name) stem += c == ' ' ? std::string("XX") : std::string(1, c);
    return stem;
}

std::vector<ExportEntry> userExportEntries(const fs::path& dataFolder, const UserExportInput& input) {
    EntryList list;
    const std::vector<std::string> files = folderFiles(dataFolder);
    auto addNamed = [&](const std::string& fileName, const std::string& entryName) {
        for (const std::string& f : files)
            if (equalNoCase(f, fileName)) return list.add(dataFolder / f, entryName);
    };
    auto addFile = [&](const std::string& fileName) {
        for (const std::string& f : files)
            if (equalNoCase(f, fileName)) return list.add(dataFolder / f, f);
    };
    auto addPattern = [&](const std::string& pattern) {
        for (const std::string& f : files)
            if (matchesPattern(f, pattern)) list.add(dataFolder / f, f);
    };

    // The open set-up under its stem, so it arrives beside a set-up of the
    // same name on the other computer instead of over it.
    const std::string stem = exportSetupStem(input.setupName);
    if (stem != "XX") {
        std::string name = input.setupName;
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        addNamed(name + ".zba", stem + ".zba");
        addNamed(name + ".cfa", stem + ".cfa");
    }
    addFile(strategy_files::playFileName(input.playNumber));
    addFile("USH" + std::to_string(input.playNumber) + ".dat");
    addFile(strategy_files::betFileName(input.betNumber));
    addPattern("*.zba");
    addPattern("*.cfa");
    if (auto settingsFile = findFileNoCase(dataFolder, settingsFileName(input.companionMode)))
        list.add(*settingsFile, settingsFileName(input.companionMode), true);
    addPattern("U*.DAT");
    for (const char* range : {"1*.ZB", "2*.ZB", "3*.ZB"}) addPattern(strategy_files::kBetPrefix + std::string(range));
    return list.take();
}

UserExportResult writeUserExport(const fs::path& zipFile, const fs::path& dataFolder, const UserExportInput& input) {
    UserExportResult result;
    std::vector<ExportEntry> entries = userExportEntries(dataFolder, input);

    // The settings entry is rewritten through the settings record so that
    // the password field is blank.
    TempFolder temp;
    for (ExportEntry& e : entries) {
        if (!e.settings) continue;
        if (temp.path().empty()) {
            result.message = "The export could not be written: no temporary folder could be made.";
            return result;
        }
        try {
            SettingsRecord settings = readSettingsFile(e.source);
            const fs::path copy = temp.path() / e.name;
            writeFileAtomic(copy, settingsFileBytes(settings, readWholeFile(e.source)));
            e.source = copy;
        } catch (const FileError& err) {
            result.message = std::string("The export could not be written: ") + err.what();
            return result;
        }
    }

    std::vector<std::pair<fs::path, std::string>> zipEntries;
    for (const ExportEntry& e : entries) zipEntries.emplace_back(e.source, e.name);
    ZipResult zipped = zipFiles(zipFile, zipEntries);
    if (!zipped.ok()) {
        result.message = "The export could not be written to " + zipFile.string() + " (compression error " +
                         std::to_string(zipped.code) + ").";
        return result;
    }
    result.ok = true;
    for (const ExportEntry& e : entries) result.entries.push_back(e.name);
    result.message = "Zipped into " + zipFile.string();
    return result;
}

UserExportResult ZipUserFilesTo(const std::optional<fs::path>& chosen, const fs::path& workFolder,
                                const fs::path& dataFolder, const UserExportInput& input, MessageService& messages) {
    UserExportResult result;
    std::error_code ec;
    if (!workFolder.empty()) fs::current_path(workFolder, ec);
    if (!chosen || chosen->empty()) {
        result.message = "Canceled " + std::to_string(kDialogCancelError);
    } else {
        result = writeUserExport(*chosen, dataFolder, input);
    }
    messages.ShowMessage(result.message);
    return result;
}

}  // namespace zb
