#include "common/archive/archive_at_start.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <system_error>

#include "common/archive/archive_log_record.h"
#include "common/archive/archive_tree_model.h"
#include "common/archive/archive_zip.h"
#include "common/archive/run_archive.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/quillam_table_record.h"

namespace zb {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRecord = ArchiveLogRecord::kSize;

// Whether record `number` of the index bytes is missing: past the end (or
// cut by it), or all zero bytes (the gap a later record's write fills).
bool recordMissing(const Bytes& log, int32_t number) {
    const std::size_t start = static_cast<std::size_t>(number - 1) * kRecord;
    if (log.size() < start + kRecord) return true;
    return std::all_of(log.begin() + static_cast<std::ptrdiff_t>(start),
                       log.begin() + static_cast<std::ptrdiff_t>(start + kRecord),
                       [](std::uint8_t b) { return b == 0; });
}

// The date the file was last written, as the records hold dates.
double fileDate(const fs::path& file) {
    std::error_code ec;
    const auto written = fs::last_write_time(file, ec);
    if (ec) return oleDateFromTime(std::time(nullptr));
    const auto system = std::chrono::file_clock::to_sys(written);
    return oleDateFromTime(std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system)));
}

// A folder of its own for unpacking, removed when it goes.
class UnpackFolder {
public:
    UnpackFolder() {
        std::error_code ec;
        path_ = fs::temp_directory_path(ec) / ("zb-archive-check-" + std::to_string(::getpid()));
        fs::remove_all(path_, ec);
        fs::create_directories(path_, ec);
    }
    ~UnpackFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// What an archive holds: a simulation run (its set-up's name), a batch's
// table (the Quillam batch archives its table under the same entry name),
// or why it cannot be read.
struct ArchiveRead {
    std::optional<std::string> setupName;
    bool batchTable = false;
    std::string why;
};

ArchiveRead readArchive(const fs::path& zip) {
    ArchiveRead read;
    UnpackFolder folder;
    const std::uint64_t largest = std::max<std::uint64_t>(archive::kPayloadSize, quillam_file::kLongestFile);
    const ZipResult unpacked = unzipExpected(zip, folder.path(), {{archive::kPayloadName, largest}});
    if (!unpacked.ok()) {
        read.why = unpacked.reason();
        return read;
    }
    const fs::path payload = folder.path() / archive::kPayloadName;
    std::error_code ec;
    if (fs::file_size(payload, ec) != archive::kPayloadSize) {
        read.batchTable = !ec;
        if (ec) read.why = ec.message();
        return read;
    }
    try {
        const ArchivedSetup setup = ReadArchiveHeader(payload);
        read.setupName = trimBlanks(textBeforeNul(setup.pair.seat.SetupName));
    } catch (const std::exception& e) {
        read.why = e.what();
    }
    return read;
}

// "<file>.unreadable", or "<file>.unreadable-2", ... when that is taken.
fs::path asideName(const fs::path& file) {
    fs::path aside = file;
    aside += ".unreadable";
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) {
        aside = file;
        aside += ".unreadable-" + std::to_string(n);
    }
    return aside;
}

bool holdsPayload(const fs::path& zip) {
    const std::vector<std::string> names = zipEntryNames(zip);
    return std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return foldCase(name) == foldCase(archive::kPayloadName);
    });
}

constexpr const char* kBatchKind = "Y";  // a batch of the user's, under "User Simulations"

}  // namespace

ArchiveAtStart reconcileArchiveAtStart(const fs::path& dataFolder) {
    ArchiveAtStart out;
    std::error_code ec;
    std::vector<fs::path> archives, reports;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder, ec)) {
        std::error_code kind;
        if (!entry.is_regular_file(kind)) continue;
        const std::string name = entry.path().filename().string();
        if (archiveNumberOf(name, ".SZP"))
            archives.push_back(entry.path());
        else if (archiveNumberOf(name, ".REP"))
            reports.push_back(entry.path());
    }
    std::sort(archives.begin(), archives.end());
    std::sort(reports.begin(), reports.end());

    const std::optional<fs::path> logFile = findFileNoCase(dataFolder, ArchiveLogRecord::kFileName);
    Bytes log;
    try {
        if (logFile) log = readWholeFile(*logFile);
    } catch (const std::exception& e) {
        out.said.push_back(std::string("The archive index ") + ArchiveLogRecord::kFileName +
                           " could not be read (" + e.what() + "); the archive was left as it was.");
        return out;
    }
    const bool cut = log.size() % kRecord != 0;
    if (cut)
        out.said.push_back(std::string("The archive index ") + ArchiveLogRecord::kFileName +
                           " was cut short (" + std::to_string(log.size()) +
                           " bytes, not a whole number of " + std::to_string(kRecord) +
                           "-byte records); its last record was incomplete.");

    const auto listAgain = [&](const fs::path& file, int32_t number, ArchiveLogRecord record,
                               const std::string& where) {
        record.ArchiveDate = fileDate(file);
        record.ArchiveNotes = kListedAgainNote;
        try {
            writeArchiveLog(dataFolder, number, record);
            ++out.listedAgain;
            out.said.push_back(file.filename().string() +
                               " had no record in the archive index: it is listed again" + where + ".");
        } catch (const std::exception& e) {
            out.said.push_back(file.filename().string() +
                               " has no record in the archive index, and none could be written (" + e.what() +
                               "); it was left as it was.");
        }
    };

    for (const fs::path& file : archives) {
        const int32_t number = *archiveNumberOf(file.filename().string(), ".SZP");
        if (!recordMissing(log, number)) {
            if (!holdsPayload(file))
                out.said.push_back(
                    file.filename().string() +
                    " is damaged (its zip cannot be opened or holds no run); it was left as it "
                    "was and cannot be shown.");
            continue;
        }
        const ArchiveRead read = readArchive(file);
        if (read.batchTable) {
            ArchiveLogRecord record;
            record.ArchiveName = "Batch listed again";
            record.ArchiveKind = kBatchKind;
            listAgain(file, number, record, " as a batch under User Simulations");
            continue;
        }
        if (!read.setupName) {
            const fs::path aside = asideName(file);
            std::error_code renamed;
            fs::rename(file, aside, renamed);
            if (renamed) {
                out.said.push_back(file.filename().string() +
                                   " has no record in the archive index and cannot be read (" + read.why +
                                   "); it was left as it was.");
            } else {
                ++out.keptAside;
                out.said.push_back(file.filename().string() +
                                   " had no record in the archive index and cannot be read (" + read.why +
                                   "); it was kept as \"" + aside.filename().string() + "\".");
            }
            continue;
        }
        ArchiveLogRecord record;
        record.ArchiveName = cutText(read.setupName->empty() ? "Run listed again" : *read.setupName, 50);
        record.ArchiveKind = " ";
        listAgain(file, number, record,
                  " as \"" + trimBlanks(record.ArchiveName) + "\" under Basic Simulations");
    }
    for (const fs::path& file : reports) {
        const int32_t number = *archiveNumberOf(file.filename().string(), ".REP");
        if (!recordMissing(log, number)) continue;
        ArchiveLogRecord record;
        record.ArchiveName = "Index report";
        record.ArchiveKind = "X";
        listAgain(file, number, record, " under ZbIndex Simulations");
    }

    // A cut index is made whole, so that a part-record no archive names is
    // not said again at the next start.
    if (cut) {
        try {
            const fs::path file = dataFilePath(dataFolder, ArchiveLogRecord::kFileName);
            Bytes now = readWholeFile(file);
            if (now.size() % kRecord != 0) {
                now.resize((now.size() / kRecord + 1) * kRecord, 0);
                writeFileAtomic(file, now);
            }
        } catch (const std::exception&) {
        }
    }
    return out;
}

}  // namespace zb
