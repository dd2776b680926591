// The run's own copy of its workers' inputs; see run_inputs.h.
#include "common/run/run_inputs.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <system_error>

#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/strategy_files.h"

namespace zb {
namespace fs = std::filesystem;

namespace {
constexpr const char* kRunSettingsExtension = ".dat";
constexpr std::size_t kSetupNameWidth = 50;  // CurrentSetupName's field

// The length test runs first because the subtraction is unsigned: a text shorter than the tail
// would wrap round to a huge start position.
bool endsWithNoCase(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && equalNoCase(text.substr(text.size() - tail.size()), tail);
}

bool startsWithNoCase(const std::string& text, const std::string& head) {
    return text.size() >= head.size() && equalNoCase(text.substr(0, head.size()), head);
}

// "USP<n>.dat", "USC<n>.dat" or "sambet<n>.zb", in any case.
bool strategyFileName(const std::string& name) {
    namespace sf = strategy_files;
    for (const auto& [prefix, extension] : {std::pair{sf::kPlayPrefix, sf::kPlayExtension},
                                            std::pair{sf::kInferencePrefix, sf::kPlayExtension},
                                            std::pair{sf::kBetPrefix, sf::kBetExtension}}) {
        const std::string head = prefix, tail = extension;
        // The name must be longer than prefix and extension together, which leaves at least one
        // character for the number. "USP12.dat" has 9 characters against 3 + 4 and leaves "12";
        // "USP.dat" is passed over.
        if (name.size() <= head.size() + tail.size() || !startsWithNoCase(name, head) || !endsWithNoCase(name, tail))
            continue;
        const std::string number = name.substr(head.size(), name.size() - head.size() - tail.size());
        // all_of is true for an empty range, so this test relies on the length check above. The
        // unsigned char parameter matters because isdigit is undefined for negative values.
        if (std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
            return true;
    }
    return false;
}
}  // namespace

std::string runSettingsFileName(const std::string& name) {
    return name + kRunSettingsExtension;
}

void writeRunInputs(const fs::path& dataFolder, const std::string& name, const SettingsRecord& settings,
                    const SetupPair& pair) {
    // The pair first: the settings never name a pair not yet written.
    saveSetupPair(dataFolder, name, pair);
    // The change goes into a copy, so the caller's record keeps its own CurrentSetupName.
    SettingsRecord copy = settings;
    std::string field = name.substr(0, std::min(name.size(), kSetupNameWidth));
    // The field is brought to exactly 50 characters: a name of 12 gets 38 blanks.
    field.resize(kSetupNameWidth, ' ');
    copy.CurrentSetupName = field;
    writeSettingsFile(dataFilePath(dataFolder, runSettingsFileName(name)), copy);
}

// A position of zero or less is stored as 0 with an empty name, which batchPlaceKept reads back as
// no batch list.
void keepBatchPlace(SettingsRecord& copy, int position, const std::string& listFile, const fs::path& dataFolder) {
    constexpr std::size_t kKept = 64;  // BatchName
    copy.BatchPosition = static_cast<std::int16_t>(position > 0 ? position : 0);
    copy.BatchName.clear();
    if (position <= 0) return;
    const fs::path path(listFile);
    std::error_code ec;
    // With the error code, a folder that cannot be compared counts as a different one instead of
    // throwing, and the path is then kept whole if it fits.
    if (path.parent_path().empty() || fs::equivalent(path.parent_path(), dataFolder, ec) ||
        listFile.size() > kKept)
        copy.BatchName = path.filename().string();
    else
        copy.BatchName = listFile;
}

std::optional<BatchPlaceKept> batchPlaceKept(const SettingsRecord& copy, const fs::path& dataFolder) {
    const std::string kept = trimBlanks(textBeforeNul(copy.BatchName));
    if (copy.BatchPosition <= 0 || kept.empty()) return std::nullopt;
    const fs::path path(kept);
    // A name without a folder is looked up in the data folder, which undoes the shortening in
    // keepBatchPlace.
    return BatchPlaceKept{copy.BatchPosition, path.is_absolute() ? path : dataFolder / path};
}

void removeRunInputs(const fs::path& dataFolder, const std::string& name) {
    for (const char* extension : {kSimSetupExtension, kSeatSetupExtension, kRunSettingsExtension}) {
        // The try sits inside the loop so that a failure on one extension still lets the others be
        // removed.
        try {
            const auto file = findFileNoCase(dataFolder, name + extension);
            std::error_code ec;
            if (file && fs::is_regular_file(*file, ec)) fs::remove(*file, ec);
        } catch (const std::exception&) {
            // A folder that cannot be read keeps what it holds.
        }
    }
}

fs::path writeRunStrategies(const fs::path& dataFolder, const std::string& name) {
    const fs::path folder = dataFolder / runStrategiesFolderName(name);
    // A folder left by an earlier run must go first: create_directory returns false for one that
    // exists, and the next test treats that as a failure.
    removeRunStrategies(dataFolder, name);
    std::error_code ec;
    if (!fs::create_directory(folder, ec) || ec)
        throw FileError(folder, "could not be made");
    try {
        for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder)) {
            const std::string fileName = entry.path().filename().string();
            std::error_code kind;
            if (!strategyFileName(fileName) || !entry.is_regular_file(kind)) continue;
            const fs::path copy = folder / fileName;
            std::error_code linked;
            fs::create_hard_link(entry.path(), copy, linked);
            // A successful link is all this file needs; the copy below is only the fallback.
            if (!linked) continue;
            std::error_code copied;
            fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing, copied);
            if (copied) throw FileError(copy, "could not be copied for the run: " + copied.message());
        }
    } catch (const fs::filesystem_error& e) {
        // A folder filled halfway is removed before the error goes on, so that no run takes it for
        // the full set. Listing errors are turned into a FileError; the handler below rethrows
        // others unchanged.
        removeRunStrategies(dataFolder, name);
        throw FileError(dataFolder, std::string("the strategies could not be listed: ") + e.code().message());
    } catch (...) {
        removeRunStrategies(dataFolder, name);
        throw;
    }
    return folder;
}

void removeRunStrategies(const fs::path& dataFolder, const std::string& name) {
    std::error_code ec;
    const fs::path folder = dataFolder / runStrategiesFolderName(name);
    // symlink_status looks at the entry itself, so a symbolic link standing in the folder's place
    // is left alone. Removing hard links here leaves the data folder's own files intact, since
    // those names still hold the contents.
    if (fs::is_directory(fs::symlink_status(folder, ec))) fs::remove_all(folder, ec);
}

fs::path runStrategiesOf(const fs::path& dataFolder, const std::string& settingsFile) {
    // The stem drops the extension: "abc.dat" leads to the folder "abc.str".
    return dataFolder / runStrategiesFolderName(fs::path(settingsFile).stem().string());
}

std::variant<std::monostate, std::string, RunSettingsRefused> runSettingsNamedBy(const char* value) {
    if (!value || !*value) return std::monostate{};
    const std::string name = value;
    // A name with blanks at either end is refused, not trimmed.
    if (const std::string why = checkFileBaseName(name); !why.empty() || name != trimBlanks(name))
        return RunSettingsRefused{std::string(kRunSettingsVariable) + " \"" + name +
                                  "\" names no file of the data folder."};
    return name;
}

}  // namespace zb
