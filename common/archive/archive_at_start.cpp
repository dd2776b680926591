// The archive as the program finds it at a start; see archive_at_start.h.
#include "common/archive/archive_at_start.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <span>
#include <system_error>
#include <tuple>

#include "common/archive/archive_log_record.h"
#include "common/archive/archive_tree_model.h"
#include "common/archive/archive_zip.h"
#include "common/archive/run_archive.h"
#include "common/records/byte_count.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/index_report_record.h"
#include "common/records/multi_sim_steps.h"
#include "common/records/quillam_table_record.h"
#include "common/records/seat_setup_record.h"
#include "common/results/results_block.h"
#include "common/results/results_serializer.h"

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

// What an archive holds: a simulation run (its set-up's name and rounds), a
// batch's table (the Quillam batch archives its table under the same entry
// name), or why it cannot be read. A run's payload is the payload's size,
// with or without the exact-counts trailer, and starts with a results block;
// a batch's table is whole 31,200-byte records, its last one possibly only
// the leading part the batch writes of its set-up records 321 and 322. No
// size is both.
struct ArchiveRead {
    std::optional<std::string> setupName;
    std::string setupTitle;
    int multiSimSteps = 1;  // the steps of the series a run was a step of (1: none)
    float rounds = 0;
    bool batchTable = false;
    std::string why;
};

bool batchTableSize(std::size_t size) {
    if (size == 0 || size > quillam_file::kLongestFile) return false;
    const std::size_t last = size % quillam_file::kRecordSize;
    if (last == 0) return true;
    const std::size_t before = size / quillam_file::kRecordSize;  // whole records before the last
    return (before + 1 == quillam_file::kSeatSetupRecord && last == archive::kSeatSetupSize) ||
           (before + 1 == quillam_file::kSimSetupRecord && last == archive::kSimSetupSize);
}

// Step 4 of the results: the rounds simulated.
constexpr int kRoundsStep = 4;

bool startsWithResults(const Bytes& payload) {
    try {
        checkResultsStream(std::span<const std::uint8_t>(payload.data(), payload.size()),
                           SerializeMode::Read);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

ArchiveRead readArchive(const fs::path& zip) {
    ArchiveRead read;
    UnpackFolder folder;
    const std::uint64_t largest =
        std::max<std::uint64_t>(archive::kPayloadMaxSize, quillam_file::kLongestFile);
    const ZipResult unpacked = unzipExpected(zip, folder.path(), {{archive::kPayloadName, largest}});
    if (!unpacked.ok()) {
        read.why = unpacked.reason();
        return read;
    }
    const fs::path payload = folder.path() / archive::kPayloadName;
    Bytes bytes;
    try {
        bytes = readWholeFile(payload);
    } catch (const std::exception& e) {
        read.why = e.what();
        return read;
    }
    const std::size_t size = bytes.size();
    if ((size == archive::kPayloadSize || size == archive::kPayloadMaxSize) && startsWithResults(bytes)) {
        try {
            const ArchivedSetup setup = ReadArchiveHeader(payload);
            ResultsBlock results;
            ReadResultsBlock(results, payload);
            read.setupName = trimBlanks(textBeforeNul(setup.pair.seat.SetupName));
            read.setupTitle = trimBlanks(textBeforeNul(setup.pair.seat.SetupTitle));
            read.multiSimSteps = multiSimStepCount(setup.pair.sim);
            read.rounds = static_cast<float>(results.single(kRoundsStep));
        } catch (const std::exception& e) {
            read.why = e.what();
        }
        return read;
    }
    if (batchTableSize(size)) {
        read.batchTable = true;
        // The batch's seat set-up, when its table holds it: the set-up's name.
        const std::size_t seatAt = quillam_file::kRecordSize * (quillam_file::kSeatSetupRecord - 1);
        if (size >= seatAt + SeatSetupRecord::kSize) {
            const Bytes seat(bytes.begin() + static_cast<std::ptrdiff_t>(seatAt),
                             bytes.begin() + static_cast<std::ptrdiff_t>(seatAt + SeatSetupRecord::kSize));
            read.setupName = trimBlanks(textBeforeNul(SeatSetupRecord::fromBytes(seat).SetupName));
        }
        return read;
    }
    read.why = "it holds neither a run nor a batch's table (" + byteCount(size) + ")";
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

constexpr const char* kBatchKind = "Y";
constexpr const char* kMultiSimKind = "M";  // a step of a multi-sim series

// The most records no archive holds that listing an archive again may add
// between the index's end and its record.
constexpr int64_t kMostEmptyRecords = 100;

// What is wrong with a file named as an index report; empty when it is one:
// one or more whole 404-byte records.
std::string reportProblem(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return ec.message();
    if (size == 0) return "it is empty";
    if (size % IndexReportRecord::kSize != 0)
        return "it is not an index report: " + byteCount(size) + ", not a whole number of " +
               groupedCount(IndexReportRecord::kSize) + "-byte records";
    return {};
}  // a batch of the user's, under "User Simulations"

}  // namespace

ArchiveAtStart reconcileArchiveAtStart(const fs::path& dataFolder) {
    ArchiveAtStart out;
    std::error_code ec;
    struct Stored {
        int32_t number;
        bool report;  // "sl<N>.REP", else "sl<N>.SZP"
        fs::path file;
    };
    std::vector<Stored> stored;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder, ec)) {
        std::error_code kind;
        if (!entry.is_regular_file(kind)) continue;
        const std::string name = entry.path().filename().string();
        if (const auto number = archiveNumberOf(name, ".SZP"))
            stored.push_back({*number, false, entry.path()});
        else if (const auto reportNumber = archiveNumberOf(name, ".REP"))
            stored.push_back({*reportNumber, true, entry.path()});
    }
    // By number, so that the index grows from its end one archive at a time.
    std::sort(stored.begin(), stored.end(), [](const Stored& a, const Stored& b) {
        return std::tie(a.number, a.report, a.file) < std::tie(b.number, b.report, b.file);
    });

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
                           " was cut short (" + byteCount(log.size()) + ", not a whole number of " +
                           groupedCount(kRecord) + "-byte records); its last record was incomplete.");
    // The records the index holds; an archive listed again past them pads
    // the index with empty records up to its own.
    int64_t indexEnd = static_cast<int64_t>((log.size() + kRecord - 1) / kRecord);

    const auto taken = [&](int64_t number) {
        const auto n = static_cast<int32_t>(number);
        return !recordMissing(log, n) || findFileNoCase(dataFolder, archiveFileName(n)) ||
               findFileNoCase(dataFolder, reportFileName(n));
    };
    // An archive whose number lies far past the index's end is given the
    // first free number after it (renamed), so that the index is never
    // padded with more than kMostEmptyRecords records no archive holds.
    // Gives the name it had when it was renamed; false when it could not be.
    const auto renumber = [&](Stored& item, std::optional<std::string>& was) {
        if (item.number <= indexEnd + kMostEmptyRecords) return true;
        int64_t free = indexEnd + 1;
        while (taken(free))
            ++free;
        const auto number = static_cast<int32_t>(free);
        const fs::path to = dataFolder / (item.report ? reportFileName(number) : archiveFileName(number));
        std::error_code renamed;
        fs::rename(item.file, to, renamed);
        if (renamed) {
            out.said.push_back(item.file.filename().string() +
                               " has no record in the archive index, and it could not be renamed to " +
                               to.filename().string() + " (" + renamed.message() +
                               "); it was left as it was.");
            return false;
        }
        was = item.file.filename().string();
        item.file = to;
        item.number = number;
        return true;
    };

    const auto listAgain = [&](Stored& item, ArchiveLogRecord record, const std::string& where) {
        std::optional<std::string> was;
        if (!renumber(item, was)) return;
        const std::string name = was ? *was : item.file.filename().string();
        record.ArchiveDate = fileDate(item.file);
        record.ArchiveNotes = kListedAgainNote;
        try {
            writeArchiveLog(dataFolder, item.number, record);
            log = readWholeFile(dataFilePath(dataFolder, ArchiveLogRecord::kFileName));
            indexEnd = std::max<int64_t>(indexEnd, item.number);
            ++out.listedAgain;
            const std::string renamed = was ? ", now " + item.file.filename().string() + "," : "";
            out.said.push_back(name + " had no record in the archive index: it is listed again" + renamed +
                               where + ".");
        } catch (const std::exception& e) {
            out.said.push_back(name + " has no record in the archive index, and none could be written (" +
                               e.what() + "); it was left as it was.");
        }
    };

    const auto keepAside = [&](const Stored& item, const std::string& why) {
        const fs::path aside = asideName(item.file);
        std::error_code renamed;
        fs::rename(item.file, aside, renamed);
        if (renamed) {
            out.said.push_back(item.file.filename().string() +
                               " has no record in the archive index and cannot be read (" + why +
                               "); it was left as it was.");
        } else {
            ++out.keptAside;
            out.said.push_back(item.file.filename().string() +
                               " had no record in the archive index and cannot be read (" + why +
                               "); it was kept as \"" + aside.filename().string() + "\".");
        }
    };

    for (Stored& item : stored) {
        if (!recordMissing(log, item.number)) {
            if (!item.report && !holdsPayload(item.file))
                out.said.push_back(
                    item.file.filename().string() +
                    " is damaged (its zip cannot be opened or holds no run); it was left as it "
                    "was and cannot be shown.");
            continue;
        }
        if (item.report) {
            const std::string why = reportProblem(item.file);
            if (!why.empty()) {
                keepAside(item, why);
                continue;
            }
            ArchiveLogRecord record;
            record.ArchiveName = "Index report";
            record.ArchiveKind = "X";
            listAgain(item, record, " under ZbIndex Simulations");
            continue;
        }
        const ArchiveRead read = readArchive(item.file);
        if (read.batchTable) {
            ArchiveLogRecord record;
            const bool named = read.setupName && !read.setupName->empty();
            record.ArchiveName = cutText(named ? *read.setupName : "Batch listed again", 50);
            record.ArchiveKind = kBatchKind;
            listAgain(item, record,
                      (named ? " as the batch \"" + trimBlanks(record.ArchiveName) + "\"" : " as a batch") +
                          " under User Simulations");
            continue;
        }
        if (!read.setupName) {
            keepAside(item, read.why);
            continue;
        }
        ArchiveLogRecord record;
        record.ArchiveName = cutText(read.setupName->empty() ? "Run listed again" : *read.setupName, 50);
        record.ArchiveRounds = read.rounds;
        record.ArchiveKind = " ";
        if (read.multiSimSteps > 1) {
            // A step of a multi-sim series: listed with its series, under
            // the step's title, as the series lists its other steps.
            record.ArchiveKind = kMultiSimKind;
            record.ArchiveName2 = cutText(read.setupTitle, 29);
            listAgain(item, record,
                      " as a step of the multi-sim \"" + trimBlanks(record.ArchiveName) +
                          "\" under Multi-Simulations");
            continue;
        }
        listAgain(item, record, " as \"" + trimBlanks(record.ArchiveName) + "\" under Basic Simulations");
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
