// The data folder as the program finds it at a start, once the settings are read; see files_at_start.h.
#include "app/setup/logic/files_at_start.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <system_error>

#include "app/setup/logic/kept_index_setup.h"
#include "common/archive/archive_at_start.h"
#include "common/archive/archive_log_record.h"
#include "common/archive/run_archive.h"
#include "common/index_db/index_db.h"
#include "common/records/batch_list_record.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/byte_count.h"
#include "common/records/count_inference_record.h"
#include "common/records/field_text.h"
#include "common/records/play_strategy_record.h"
#include "common/records/quillam_table_record.h"
#include "common/records/seat_setup_record.h"
#include "common/records/setup_pair.h"
#include "common/records/sim_setup_record.h"
#include "common/records/strategy_files.h"
#include "common/results/results_block.h"
#include "common/results/results_serializer.h"
#include "common/run/run_inputs.h"

namespace zb::setup {
namespace fs = std::filesystem;

namespace {

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process id of a temporary file of an atomic save: "." <name> ".tmp"
// <pid>, then "_" <n> (the records' saves) or "." and six letters or digits
// (the zip library's own temporary file), or nothing for any other name.
std::optional<pid_t> tempFileProcess(std::string_view name) {
    if (name.size() < 6 || name[0] != '.') return std::nullopt;
    const auto tmp = name.rfind(".tmp");
    if (tmp == std::string_view::npos || tmp < 2) return std::nullopt;
    std::string_view rest = name.substr(tmp + 4);
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
        ++digits;
    if (digits == 0) return std::nullopt;
    const std::string_view pid = rest.substr(0, digits);
    const std::string_view tail = rest.substr(digits);
    const bool saveCounter = tail.size() > 1 && tail[0] == '_' && allDigits(tail.substr(1));
    const bool zipTemp =
        tail.size() == 7 && tail[0] == '.' &&
        std::all_of(tail.begin() + 1, tail.end(), [](unsigned char c) { return std::isalnum(c); });
    if (!tail.empty() && !saveCounter && !zipTemp) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), value);
    if (error != std::errc() || end != pid.data() + pid.size() || value > INT32_MAX) return std::nullopt;
    return static_cast<pid_t>(value);
}

// Whether `name` is <prefix><digits><extension>, letter case aside.
bool numberedName(const std::string& name, const std::string& prefix, const std::string& extension) {
    const std::string folded = foldCase(name);
    const std::string head = foldCase(prefix);
    const std::string tail = foldCase(extension);
    if (folded.size() <= head.size() + tail.size()) return false;
    if (folded.compare(0, head.size(), head) != 0) return false;
    if (folded.compare(folded.size() - tail.size(), tail.size(), tail) != 0) return false;
    return allDigits(std::string_view(folded).substr(head.size(), folded.size() - head.size() - tail.size()));
}

bool endsWithNoCase(const std::string& name, const std::string& extension) {
    const std::string folded = foldCase(name);
    const std::string tail = foldCase(extension);
    return folded.size() > tail.size() && folded.compare(folded.size() - tail.size(), tail.size(), tail) == 0;
}

// The length a reader takes from a file of this name: exactly, or at least.
struct ReadLength {
    std::size_t bytes = 0;
    bool orLonger = false;
    const char* kind = "";
};

std::optional<ReadLength> readLengthOf(const std::string& name) {
    using namespace strategy_files;
    if (numberedName(name, kPlayPrefix, kPlayExtension))
        return ReadLength{PlayStrategyRecord::kSize, true, "playing strategy"};
    if (numberedName(name, kInferencePrefix, kPlayExtension))
        return ReadLength{CountInferenceRecord::kSize, true, "counting strategy"};
    if (numberedName(name, kBetPrefix, kBetExtension))
        return ReadLength{BetStrategyRecord::kSize, false, "betting strategy"};
    if (endsWithNoCase(name, kSimSetupExtension)) return ReadLength{SimSetupRecord::kSize, false, "set-up"};
    if (endsWithNoCase(name, kSeatSetupExtension)) return ReadLength{SeatSetupRecord::kSize, false, "set-up"};
    return std::nullopt;
}

// A count with a comma between thousands: "1,950,000".
std::string groupedCount(double count) {
    return zb::groupedCount(static_cast<std::uintmax_t>(std::floor(std::max(count, 0.0))));
}

// A file of a run's own copy of its workers' inputs: its pair and its
// settings record.
bool runCopyFile(const std::string& name) {
    for (const char* copy : {kSimulationRunCopyName, kBatchRunCopyName})
        for (const char* extension : {kSimSetupExtension, kSeatSetupExtension, ".dat"})
            if (equalNoCase(name, std::string(copy) + extension)) return true;
    return false;
}

// A file of an index stage's own copy of its workers' inputs "zzzztempIx"
// (its pair and its settings) or of a worker's own insurance pair
// "zzzztempIx<N>".
bool stagePairFile(const std::string& name) {
    if (equalNoCase(name, runSettingsFileName(kIndexStageSetupName))) return true;
    for (const char* extension : {kSimSetupExtension, kSeatSetupExtension})
        if (equalNoCase(name, std::string(kIndexStageSetupName) + extension) ||
            numberedName(name, kIndexStageSetupName, extension))
            return true;
    return false;
}

// Whether `name` is a file of the run's own copy `copy`.
bool runCopyOf(const std::string& name, const char* copy) {
    const std::string folded = foldCase(name);
    const std::string head = foldCase(copy) + ".";
    return folded.compare(0, head.size(), head) == 0;
}

// The archive of the run (or batch) that left `files`: the newest archive
// of its kind, written no earlier than any of them (a run is archived after
// its workers' last save, and nothing else is archived while it runs).
// Nothing when the run was not archived.
std::optional<std::string> archiveNewerThan(const fs::path& dataFolder,
                                            std::initializer_list<const std::vector<fs::path>*> lists,
                                            bool batch) {
    std::error_code ec;
    fs::file_time_type newest = fs::file_time_type::min();
    for (const std::vector<fs::path>* files : lists)
        for (const fs::path& file : *files) {
            const auto when = fs::last_write_time(file, ec);
            if (!ec) newest = std::max(newest, when);
        }
    std::optional<std::int32_t> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!numberedName(name, "sl", ".SZP")) continue;
        std::error_code kind;
        const auto when = entry.last_write_time(kind);
        if (kind || when < newest) continue;
        std::int32_t number = 0;
        const auto [at, error] = std::from_chars(name.data() + 2, name.data() + name.size() - 4, number);
        if (error != std::errc() || (found && *found > number)) continue;
        std::optional<ArchiveLogRecord> record;
        try {
            record = readArchiveLog(dataFolder, number);
        } catch (const std::exception&) {
        }
        if (!record || (record->ArchiveKind == "Y") != batch || record->ArchiveKind == "X") continue;
        found = number;
    }
    if (!found) return std::nullopt;
    return archiveFileName(*found);
}

// The folder of a run's own strategies (a folder, never a link to one).
bool runStrategiesFolder(const fs::directory_entry& entry) {
    std::error_code kind;
    if (!entry.is_directory(kind) || entry.is_symlink(kind)) return false;
    const std::string name = entry.path().filename().string();
    for (const char* copy : {kSimulationRunCopyName, kBatchRunCopyName})
        if (equalNoCase(name, runStrategiesFolderName(copy))) return true;
    return false;
}

// The report an index generation writes as its rows finish.
constexpr const char* kIndexRunReport = "temp.rep";

// Step 4 of the results: the rounds played.
constexpr int kRoundsStep = 4;

// The batch list a run ended with the program belonged to, as its copy of
// the settings kept it: the list, the run's entry and the entries after it,
// which never ran (empty when the run was no batch list's).
std::string batchListLeft(const fs::path& dataFolder) {
    SettingsRecord settings;
    try {
        settings = readSettingsFile(dataFolder / runSettingsFileName(kSimulationRunCopyName));
    } catch (const std::exception&) {
        return {};
    }
    const std::optional<BatchPlaceKept> place = batchPlaceKept(settings, dataFolder);
    if (!place) return {};
    const fs::path& file = place->listFile;
    const int position = place->position;
    std::string said = " It was entry " + std::to_string(position) + " of the batch list \"" +
                       file.filename().string() + "\", which went no further";
    std::vector<std::string> never;
    try {
        const BatchListRecord list = readBatchListFile(file);
        for (int i = position + 1; i <= BatchListRecord::kMostEntries; ++i) {
            const std::string name = list.entryName(i);
            if (name.empty() || name.front() == ' ') break;  // an empty entry ends the list
            never.push_back("\"" + trimBlanks(name) + "\"");
        }
    } catch (const std::exception&) {
        return said + " (the list could not be read to name the entries after it).";
    }
    if (never.empty()) return said + ": it was its last entry.";
    std::string names;
    for (std::size_t i = 0; i < never.size(); ++i)
        names += (i == 0 ? "" : i + 1 == never.size() ? " and " : ", ") + never[i];
    return said + ": " + names + (never.size() == 1 ? " was" : " were") + " never run.";
}

}  // namespace

std::string interruptedRunAtStart(const fs::path& dataFolder) {
    std::vector<fs::path> results, statusFiles, pairs;
    bool batch = false;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder, ec)) {
        std::error_code kind;
        const std::string name = entry.path().filename().string();
        // An index generation's report "temp.rep" left empty (ended at its
        // first write) holds nothing: it goes, unsaid.
        if (equalNoCase(name, kIndexRunReport) && entry.is_regular_file(kind) && entry.file_size(kind) == 0 &&
            !kind) {
            std::error_code removed;
            fs::remove(entry.path(), removed);
            continue;
        }
        if (runStrategiesFolder(entry)) {
            pairs.push_back(entry.path());
            batch = batch || runCopyOf(name, kBatchRunCopyName);
        }
        if (!entry.is_regular_file(kind)) continue;
        if (numberedName(name, "xxx", ".SZZ")) {
            results.push_back(entry.path());
        } else if (numberedName(name, "temp", ".rep")) {
            if (entry.file_size(kind) == 0 && !kind) statusFiles.push_back(entry.path());
        } else if (numberedName(name, "zzzztemp", kSimSetupExtension) ||
                   numberedName(name, "zzzztemp", kSeatSetupExtension) || runCopyFile(name) ||
                   stagePairFile(name)) {
            pairs.push_back(entry.path());
            batch = batch || runCopyOf(name, kBatchRunCopyName);
        }
    }
    const auto removeAll = [](std::initializer_list<const std::vector<fs::path>*> lists) {
        for (const std::vector<fs::path>* files : lists)
            for (const fs::path& file : *files) {
                std::error_code removed;
                fs::remove_all(file, removed);  // a run's strategies are a folder
            }
    };
    // Empty status files alone hold nothing: an index generation ended as it
    // started left them.
    if (results.empty() && pairs.empty()) {
        removeAll({&statusFiles});
        return {};
    }
    // The workers' files alone are what a run's end kept when it could not
    // archive them (a data folder with no room left): its message said so,
    // and the next run replaces them. A run ended with the program leaves
    // its own copy of the workers' inputs beside them.
    if (pairs.empty() && statusFiles.empty()) return {};

    // The set-up: the first worker's pair, else the program's own, else the
    // run's own copy, else an index generation's stage pair.
    std::string setupName;
    for (const std::string& pairName :
         {tempSetupName(1), tempSetupName(0), std::string(kSimulationRunCopyName),
          std::string(kBatchRunCopyName), std::string(kIndexStageSetupName)}) {
        if (!setupName.empty()) break;
        try {
            setupName = trimBlanks(textBeforeNul(loadSetupPair(dataFolder, pairName).seat.SetupName));
        } catch (const std::exception&) {
        }
    }
    const std::optional<std::string> archivedAs = archiveNewerThan(dataFolder, {&results, &pairs}, batch);
    const std::string named = setupName.empty() ? "" : " of \"" + setupName + "\"";
    const std::string ended = " was interrupted (the program was ended while it ran)";
    if (batch) {
        // A batch's workers leave tables, not results; the batch's own table
        // "temp.SZZ" goes with them when it was not archived.
        removeAll({&results, &statusFiles, &pairs});
        if (archivedAs)
            return "A batch" + named + ended + " after it was archived as " + *archivedAs +
                   ": its files were removed from the data folder.";
        std::error_code removed;
        fs::remove(dataFolder / quillam_file::kFileName, removed);
        return "A batch" + named + ended +
               " before it was archived: the items it had played are lost, and its files were removed from "
               "the data folder.";
    }
    // The rounds its workers had saved.
    double rounds = 0;
    bool unreadable = false;
    for (const fs::path& file : results) {
        try {
            ResultsBlock block;
            ReadResultsBlock(block, file);
            rounds += block.single(kRoundsStep);
        } catch (const std::exception&) {
            unreadable = true;
        }
    }
    const std::string batchList = batchListLeft(dataFolder);
    removeAll({&results, &statusFiles, &pairs});

    std::string line = "A run" + named + ended;
    if (archivedAs) line += " after it was archived as " + *archivedAs;
    line += ": ";
    if (unreadable)
        line += "its workers' results could not be read";
    else if (results.empty())
        line += "no rounds had been saved";
    else
        line += "its workers had saved " + groupedCount(rounds) + " rounds";
    if (archivedAs) return line + ", and its files were removed from the data folder." + batchList;
    return line + ". It was not archived, and its files were removed from the data folder." + batchList;
}

int removeStaleTempFiles(const fs::path& dataFolder, pid_t self) {
    int removed = 0;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder, ec)) {
        const auto pid = tempFileProcess(entry.path().filename().string());
        if (!pid || *pid == self) continue;
        std::error_code kind;
        if (!entry.is_regular_file(kind)) continue;
        if (fs::remove(entry.path(), kind)) ++removed;
    }
    return removed;
}

std::vector<std::string> unreadableUserFiles(const fs::path& dataFolder) {
    std::vector<std::string> said;
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder, ec))
        entries.push_back(entry);
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        const auto length = readLengthOf(name);
        std::error_code kind;
        if (!length || !entry.is_regular_file(kind)) continue;
        const std::uintmax_t size = entry.file_size(kind);
        if (kind) continue;
        const bool readable = length->orLonger ? size >= length->bytes : size == length->bytes;
        if (readable) continue;
        said.push_back("The " + std::string(length->kind) + " " + name + " cannot be read (" +
                       byteCount(size) + ", " + (length->orLonger ? "at least " : "") +
                       groupedCount(length->bytes) + " expected); it was left as it was.");
    }
    // A database that cannot be looked at now (no room, held by another
    // program, a read-only folder) is not said to be damaged.
    const fs::path databaseFile = dataFolder / indexdb::kFileName;
    std::error_code exists;
    const indexdb::DatabaseCheck database = fs::is_regular_file(databaseFile, exists)
                                                ? indexdb::checkIndexDatabase(databaseFile)
                                                : indexdb::DatabaseCheck{};
    if (database.state == indexdb::DatabaseState::NotIndex)
        said.push_back(
            std::string("The index database ") + indexdb::kFileName +
            " cannot be read; it was left as it was, and the index window keeps it aside and makes a "
            "new one when it opens.");
    else if (const std::string why = indexdb::keptReason(database); !why.empty())
        said.push_back(std::string("The index database ") + indexdb::kFileName +
                       " could not be checked: " + why + ". It was left as it was.");
    return said;
}

FilesAtStart checkFilesAtStart(const fs::path& dataFolder, pid_t self, const std::string& settingsMessage) {
    FilesAtStart out;
    out.tempFilesRemoved = removeStaleTempFiles(dataFolder, self);
    const ArchiveAtStart archive = reconcileArchiveAtStart(dataFolder);
    out.said = archive.said;
    if (std::string interrupted = interruptedRunAtStart(dataFolder); !interrupted.empty())
        out.said.push_back(std::move(interrupted));
    if (std::string kept = keptIndexSetupAtStart(dataFolder); !kept.empty())
        out.said.push_back(std::move(kept));
    for (std::string& line : unreadableUserFiles(dataFolder))
        out.said.push_back(std::move(line));
    if (std::string kept = unsavedWorkbooksAtStart(dataFolder); !kept.empty())
        out.said.push_back(std::move(kept));
    out.message = settingsMessage;
    for (const std::string& line : out.said)
        out.message += (out.message.empty() ? "" : "\n\n") + line;
    return out;
}

std::string unsavedWorkbooksAtStart(const fs::path& dataFolder) {
    const fs::path folder = dataFolder / kUnsavedWorkbooksFolder;
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        std::error_code kind;
        if (entry.is_regular_file(kind)) names.push_back(entry.path().filename().string());
    }
    if (names.empty()) return {};
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + ("\"" + name + "\"");
    return std::string(names.size() == 1
                           ? "A workbook that was not saved when the program was ended is kept in "
                           : "Workbooks that were not saved when the program was ended are kept in ") +
           folder.string() + ": " + list + ".";
}

}  // namespace zb::setup
