// The exchange file ".HST" that carries one archived run to another computer; see archive_exchange.h.
#include "common/archive/archive_exchange.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/archive/archive_tree_model.h"
#include "common/archive/run_archive.h"
#include "common/records/byte_count.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/index_report_record.h"
#include "common/results/results_serializer.h"

namespace zb {
namespace fs = std::filesystem;
using namespace exchange;

namespace {

constexpr std::size_t kNameLength = 60;
constexpr std::size_t kName2Length = 40;
constexpr std::size_t kNotesLength = 80;
constexpr char kSeparator = '~';
constexpr char kEscape = '\\';

// A field as the line carries it: cut or padded with blanks to its width.
std::string padded(const std::string& text, std::size_t width) {
    return fieldText(text, width);
}

std::string escaped(std::string text) {
    std::replace(text.begin(), text.end(), '\0', ' ');
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == kSeparator || c == kEscape) out += kEscape;
        out += c;
    }
    return out;
}

// Splits at every "~" that no "\" escapes; "\~" and "\\" stand for the
// character, a "\" before anything else stays as it is.
std::vector<std::string> splitFields(std::string_view line) {
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == kEscape && i + 1 < line.size() && (line[i + 1] == kSeparator || line[i + 1] == kEscape)) {
            fields.back() += line[++i];
        } else if (c == kSeparator) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

bool isZipImage(const Bytes& data) {
    return data.size() >= 4 && data[0] == 'P' && data[1] == 'K' &&
           ((data[2] == 3 && data[3] == 4) || (data[2] == 5 && data[3] == 6));
}

// A folder of its own inside the data folder, removed with everything in it
// when it goes out of scope.
class PrivateFolder {
public:
    explicit PrivateFolder(const fs::path& dataFolder) {
        std::string pattern = (dataFolder / ".exchange-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw FileError(dataFolder, "cannot hold a working folder");
        path_ = pattern;
    }
    ~PrivateFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

ZipResult internalFailure(const std::string& what) {
    return ZipResult{zip_code::kInternalError, what};
}

// Whether a failure to read an exchange file lies with this computer (the
// working folder could not be written, memory ran out) rather than with the
// file: the same file may then be imported later.
bool failedHere(const ZipResult& result) {
    return result.code == zip_code::kWriteFailed || result.code == zip_code::kInternalError;
}

// Whether a run archive carried by an exchange file holds its run file:
// unpacked in a private folder as the archive's readers unpack it, it must
// give "temp.SZZ" of at most the payload's size and nothing else.
// The largest archive that carries a run file of at most `runFileLimit`
// bytes, with room for the zip's headers and what deflate may add.
std::uint64_t carriedArchiveLimit(std::uint64_t runFileLimit) {
    return std::max(kMaxRunArchiveBytes, runFileLimit + (std::uint64_t{64} << 10));
}

ZipResult checkRunArchive(const Bytes& carried, const fs::path& dataFolder, std::uint64_t runFileLimit,
                          Bytes& runFile) {
    if (carried.size() > carriedArchiveLimit(runFileLimit))
        return ZipResult{zip_code::kEntryTooLarge, "the carried archive is larger than any run archive"};
    try {
        PrivateFolder work(dataFolder);
        const fs::path copy = work.path() / "carried.SZP";
        writeFileAtomic(copy, carried);
        const ZipResult unpacked = unzipExpected(copy, work.path(), {{archive::kPayloadName, runFileLimit}});
        if (unpacked.ok()) runFile = readWholeFile(work.path() / archive::kPayloadName);
        return unpacked;
    } catch (const std::exception& e) {
        return internalFailure(e.what());
    }
}

// A run of a kind the results window shows (every kind but the Quillam
// batches' and the index reports'), whose run file must then begin with
// its results.
bool shownInTheResultsWindow(const std::string& kind) {
    return kind.empty() || std::string("CUNZYX").find(kind[0]) == std::string::npos;
}

// The record of each number of "ARC.LOG" whose archive file is in the data
// folder, with that file.
struct ArchivedRun {
    int32_t number;
    ArchiveLogRecord record;
    fs::path file;
};

std::vector<ArchivedRun> archivedRuns(const fs::path& dataFolder) {
    std::vector<ArchivedRun> runs;
    const auto log = findFileNoCase(dataFolder, ArchiveLogRecord::kFileName);
    if (!log) return runs;
    const Bytes all = readWholeFile(*log);
    const std::size_t count = all.size() / ArchiveLogRecord::kSize;
    for (std::size_t i = 0; i < count; ++i) {
        const auto number = static_cast<int32_t>(i + 1);
        auto file = findFileNoCase(dataFolder, archiveFileName(number));
        if (!file) file = findFileNoCase(dataFolder, reportFileName(number));
        if (!file) continue;
        const auto start = static_cast<std::ptrdiff_t>(i * ArchiveLogRecord::kSize);
        runs.push_back({number,
                        ArchiveLogRecord::fromBytes(
                            Bytes(all.begin() + start, all.begin() + start + ArchiveLogRecord::kSize)),
                        *file});
    }
    return runs;
}

long long wholeSeconds(double oleDate) {
    return std::llround(oleDate * 86400.0);
}

// Whether two dates of records are the same to the second; a date no
// calendar holds (a damaged record) matches nothing.
bool sameSecond(double a, double b) {
    return oleDateInRange(a) && oleDateInRange(b) && wholeSeconds(a) == wholeSeconds(b);
}

// Whether the run an automatic import carries is in the archive already:
// the same date (to the second), or, when its line gives no date, the same
// archive bytes under the same name.
bool alreadyArchived(const fs::path& dataFolder, const ArchiveLogRecord& record, bool dateKnown,
                     const Bytes& archive) {
    for (const ArchivedRun& run : archivedRuns(dataFolder)) {
        if (dateKnown) {
            if (sameSecond(run.record.ArchiveDate, record.ArchiveDate)) return true;
        } else if (trimBlanks(run.record.ArchiveName) == trimBlanks(record.ArchiveName)) {
            std::error_code ec;
            if (fs::file_size(run.file, ec) == archive.size() && !ec && readWholeFile(run.file) == archive)
                return true;
        }
    }
    return false;
}

}  // namespace

// --- the description line

std::string formatExchangeDate(double oleDate) {
    // A date no calendar holds goes out as a text the import does not take
    // for a date.
    if (!oleDateInRange(oleDate)) return "-";
    const CivilDateTime c = civilFromOleDate(oleDate);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return text;
}

std::optional<double> parseExchangeDate(std::string_view text) {
    const std::string s = trimBlanks(std::string(text));
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    const int got = std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                                &second, &tail);
    if (got != 6 || s.size() != 19) return std::nullopt;
    static constexpr int kDaysIn[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 100 || month < 1 || month > 12 || day < 1 || day > kDaysIn[month - 1] || hour > 23 ||
        minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return std::nullopt;
    return oleDateFromCivil({year, month, day, hour, minute, second});
}

std::string formatExchangeRounds(float rounds) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, rounds);
    return std::string(text, result.ptr);
}

std::optional<float> parseExchangeRounds(std::string_view text) {
    const std::string s = trimBlanks(std::string(text));
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(value) ||
        std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(std::nearbyint(value));
}

std::string formatExchangeLine(const ArchiveLogRecord& r) {
    const std::string kind = r.ArchiveKind.empty() ? std::string(" ") : r.ArchiveKind.substr(0, 1);
    const std::string fields[kFieldCount] = {
        padded(r.ArchiveName, kNameLength),    kind,
        formatExchangeDate(r.ArchiveDate),     padded(r.ArchiveName2, kName2Length),
        formatExchangeRounds(r.ArchiveRounds), padded(r.ArchiveNotes, kNotesLength),
        std::to_string(r.ArchiveFlag)};
    std::string line;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (i > 0) line += kSeparator;
        line += escaped(fields[i]);
    }
    return line;
}

ExchangeLineFields parseExchangeLine(std::string_view line) {
    ExchangeLineFields f;
    const std::vector<std::string> fields =
        splitFields(line.substr(0, std::min(line.size(), kLineReadLimit)));
    auto field = [&](std::size_t i) -> const std::string* {
        return i < fields.size() ? &fields[i] : nullptr;
    };
    if (line.empty()) return f;
    if (auto* s = field(0)) f.name = *s;
    if (auto* s = field(1); s && !s->empty()) f.kind = s->substr(0, 1);
    if (auto* s = field(2)) f.date = parseExchangeDate(*s);
    if (auto* s = field(3)) f.name2 = *s;
    if (auto* s = field(4)) f.rounds = parseExchangeRounds(*s);
    if (auto* s = field(5)) f.notes = *s;
    if (auto* s = field(6)) {
        const std::string t = trimBlanks(*s);
        int value = 0;
        const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
        if (!t.empty() && error == std::errc() && end == t.data() + t.size() && value >= INT16_MIN &&
            value <= INT16_MAX)
            f.flag = static_cast<std::int16_t>(value);
    }
    return f;
}

std::string fitField(const std::string& text, std::size_t length) {
    return cutText(text, length);
}

// --- export

ExportOutcome exportArchivedRun(const fs::path& dataFolder, const std::string& key, const fs::path& target) {
    ExportOutcome out;
    try {
        auto number = archiveNumberOf(key, ".SZP");
        if (!number) number = archiveNumberOf(key, ".REP");
        if (!number) {
            out.message = key + " is not an archived run; nothing was exported.";
            return out;
        }
        const auto source = findFileNoCase(dataFolder, key);
        if (!source) {
            out.message = key + " is no longer in the data folder; nothing was exported.";
            return out;
        }
        const ArchiveLogRecord record = readArchiveLog(dataFolder, *number).value_or(ArchiveLogRecord{});
        const std::string line = formatExchangeLine(record);

        PrivateFolder work(dataFolder);
        const fs::path archiveCopy = work.path() / kArchiveEntry;
        const fs::path lineFile = work.path() / kLineEntry;
        writeFileAtomic(archiveCopy, readWholeFile(*source));
        writeFileAtomic(lineFile, Bytes(line.begin(), line.end()));
        const ZipResult zip = zipFiles(target, {{archiveCopy, kArchiveEntry}, {lineFile, kLineEntry}});
        if (!zip.ok()) {
            out.message = "Compression error: ";
            return out;
        }
        out.ok = true;
        out.message = "Done.";
    } catch (const std::exception& e) {
        out.message = e.what();
    }
    return out;
}

// --- import

ZipResult readExchangeFile(const fs::path& exchangeFile, const fs::path& dataFolder,
                           ExchangeContents& contents, std::uint64_t runFileLimit) {
    try {
        const std::uint64_t archiveLimit = std::max(kMaxArchiveBytes, carriedArchiveLimit(runFileLimit));
        const std::uint64_t fileLimit = archiveLimit + (std::uint64_t{64} << 10);
        contents = {};
        // A file larger than any exchange file is not opened at all.
        std::error_code sizeError;
        if (const auto size = fs::file_size(exchangeFile, sizeError);
            !sizeError && size > fileLimit)
            return ZipResult{
                zip_code::kEntryTooLarge,
                exchangeFile.string() + " is larger than any exchange file (" + byteCount(size) + ")"};
        PrivateFolder work(dataFolder);
        const ZipResult carried =
            unzipExpected(exchangeFile, work.path(),
                          {{kArchiveEntry, archiveLimit, false}, {kLineEntry, kMaxLineBytes, false}});
        if (carried.ok()) {
            const auto archive = findFileNoCase(work.path(), kArchiveEntry);
            if (!archive)
                return ZipResult{zip_code::kEntryMissing, exchangeFile.string() + " carries no archive"};
            contents.archive = readWholeFile(*archive);
            if (const auto line = findFileNoCase(work.path(), kLineEntry)) {
                const Bytes text = readWholeFile(*line);
                contents.line = std::string(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                             text.size(), kLineReadLimit)));
            }
            return {};
        }
        // A run archive given the exchange file's extension.
        const ZipResult bare =
            unzipExpected(exchangeFile, work.path(), {{archive::kPayloadName, runFileLimit}});
        if (!bare.ok()) return carried;
        contents.archive = readWholeFile(exchangeFile);
        contents.bareArchive = true;
        return {};
    } catch (const std::exception& e) {
        return internalFailure(e.what());
    }
}

ArchiveLogRecord importedRecord(const std::optional<std::string>& line, ImportMode mode,
                                const std::string& fileName, double importDate, bool isReport) {
    ArchiveLogRecord r;
    r.ArchiveDate = importDate;
    r.ArchiveName = fitField(fileName, kNameLength);
    r.ArchiveName2.clear();
    r.ArchiveNotes.clear();
    r.ArchiveRounds = 0;
    r.ArchiveKind = mode == ImportMode::Manual ? "I" : "Z";  // the batch window's default is "Z" too
    r.ArchiveFlag = 0;
    r.ArchiveGroup.clear();
    r.ArchiveSpare.clear();
    if (line) {
        const ExchangeLineFields f = parseExchangeLine(*line);
        if (f.name) r.ArchiveName = fitField(*f.name, kNameLength);
        if (mode == ImportMode::Manual && f.kind) {
            const std::string& k = *f.kind;
            r.ArchiveKind = k == "Y" ? "Z" : (k == "N" || k == "U") ? k : "I";
        }
        if (mode == ImportMode::Batch && f.kind) {
            const std::string& k = *f.kind;
            r.ArchiveKind = (k == "C" || k == "N" || k == "U") ? k : "Z";
        }
        if (f.date) r.ArchiveDate = *f.date;
        if (f.name2) r.ArchiveName2 = fitField(*f.name2, kName2Length);
        if (f.rounds) r.ArchiveRounds = *f.rounds;
        if (f.notes) r.ArchiveNotes = fitField(*f.notes, kNotesLength);
        if (f.flag) r.ArchiveFlag = *f.flag;
    }
    if (isReport) r.ArchiveKind = "X";
    return r;
}

ImportOutcome importExchangeFile(const ImportRequest& request) {
    ImportOutcome out;
    const std::string fileName = request.exchangeFile.filename().string();
    ExchangeContents contents;
    if (const ZipResult read = readExchangeFile(request.exchangeFile, request.dataFolder, contents, request.runFileLimit);
        !read.ok()) {
        if (failedHere(read)) out.result = ImportOutcome::Result::Failed;
        out.message = fileName + " cannot be read: " + read.reason() + " (" + read.message() +
                      "); nothing was imported.";
        return out;
    }
    // 1. What the exchange file carries: a run archive (a zip), or the
    //    report of an index-generation pass, which the line names as such.
    const std::optional<ExchangeLineFields> fields =
        contents.line ? std::optional(parseExchangeLine(*contents.line)) : std::nullopt;
    const bool isReport = !isZipImage(contents.archive) && fields && fields->kind == std::string("X") &&
                          !contents.archive.empty();
    if (!isZipImage(contents.archive) && !isReport) {
        out.message = fileName + " does not hold an archived run; nothing was imported.";
        return out;
    }
    //    A report is whole report records; anything else would be listed as
    //    a report that no command can open.
    if (isReport && contents.archive.size() % IndexReportRecord::kSize != 0) {
        out.message = fileName + " does not hold an index-generation report (" +
                      byteCount(contents.archive.size()) + " are not whole records of " +
                      byteCount(IndexReportRecord::kSize) + "); nothing was imported.";
        return out;
    }
    // 2. Its record.
    const std::time_t now = request.when != 0 ? request.when : std::time(nullptr);
    out.record = importedRecord(contents.line, request.mode, fileName, oleDateFromTime(now), isReport);
    //    A run archive must hold its run file, and a run the results window
    //    shows its results: without them it would be listed as a run that no
    //    command can open.
    if (!isReport) {
        Bytes runFile;
        if (const ZipResult run =
                checkRunArchive(contents.archive, request.dataFolder, request.runFileLimit, runFile);
            !run.ok()) {
            if (failedHere(run)) {
                out.result = ImportOutcome::Result::Failed;
                out.message = fileName + " cannot be read: " + run.reason() + " (" + run.message() + ")";
            } else {
                out.message = fileName + " carries an archive without a readable run file (" + run.reason() +
                              ", " + run.message() + "); nothing was imported.";
            }
            return out;
        }
        if (shownInTheResultsWindow(out.record.ArchiveKind)) {
            try {
                checkResultsStream(runFile, SerializeMode::Read);
            } catch (const std::exception& e) {
                out.message = fileName + " carries a run whose results cannot be read (its run file " +
                              e.what() + "); nothing was imported.";
                return out;
            }
        }
    }
    try {
        // 3. An automatic import stores a run only once.
        if (request.mode == ImportMode::Automatic &&
            alreadyArchived(request.dataFolder, out.record, fields && fields->date, contents.archive)) {
            out.result = ImportOutcome::Result::AlreadyArchived;
            return out;
        }
        // 4. Its number, saved before anything is stored; then the archive
        //    file and its record.
        if (!request.takeNumber) throw FileError(request.dataFolder, "no archive counter");
        out.number = request.takeNumber();
        out.storedFile = isReport ? reportFileName(out.number) : archiveFileName(out.number);
        const fs::path stored = request.dataFolder / out.storedFile;
        writeFileAtomic(stored, contents.archive);
        try {
            writeArchiveLog(request.dataFolder, out.number, out.record);
        } catch (...) {
            std::error_code ec;
            fs::remove(stored, ec);
            throw;
        }
    } catch (const std::exception& e) {
        out.result = ImportOutcome::Result::Failed;
        out.message = e.what();
        return out;
    }
    out.result = ImportOutcome::Result::Imported;
    out.message = "Imported " + trimBlanks(out.record.ArchiveName) + ".";
    return out;
}

fs::path automaticImportFolder(const fs::path& userDataFolder) {
    return userDataFolder / "zbdata" / "autoimport";
}

std::vector<fs::path> exchangeFilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (foldCase(it->path().filename().string()).find(".hst") != std::string::npos)
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

namespace {

// Moves an exchange file into the "refused" folder beside it, under its own
// name or, when that folder holds the name already, the name with ".1",
// ".2", ... added. Whether it was moved.
bool moveToRefusedFolder(const fs::path& file) {
    std::error_code ec;
    const fs::path refused = file.parent_path() / kRefusedFolderName;
    fs::create_directories(refused, ec);
    if (ec) return false;
    const std::string name = file.filename().string();
    for (int n = 0; n < 1000; ++n) {
        const fs::path target = refused / (n == 0 ? name : name + "." + std::to_string(n));
        if (fs::exists(target, ec) || ec) continue;
        fs::rename(file, target, ec);
        return !ec;
    }
    return false;
}

}  // namespace

AutoImportReport AutoImport(const fs::path& dataFolder, const fs::path& folder,
                            const std::function<int32_t()>& takeNumber,
                            const ShowMessageFunction& showMessage, std::time_t when,
                            const RemoveFileFunction& removeFile) {
    AutoImportReport report;
    auto show = [&](const std::string& text) {
        if (showMessage) showMessage(text);
    };
    // The file is named once: a reason that names it already is said as it
    // stands, with what became of the file after it.
    auto said = [](const std::string& name, const std::string& reason, const std::string& what,
                   const std::string& next) {
        if (reason.rfind(name + " ", 0) == 0) {
            std::string text = reason;
            if (!text.empty() && text.back() != '.') text += '.';
            return text + " " + next;
        }
        return name + " " + what + reason;
    };
    for (const fs::path& file : exchangeFilesIn(folder)) {
        const std::string name = file.filename().string();
        const ImportOutcome outcome =
            importExchangeFile({dataFolder, file, ImportMode::Automatic, takeNumber, when});
        if (outcome.result == ImportOutcome::Result::Failed) {
            report.failed.push_back(name);
            show(outcome.message.rfind(name + " ", 0) == 0
                     ? said(name, outcome.message, "",
                            "It stays in the automatic-import folder for the next start.")
                     : name + " could not be imported now (" + outcome.message +
                           "); it stays in the automatic-import folder for the next start.");
            continue;
        }
        if (outcome.result == ImportOutcome::Result::Refused) {
            // Moved aside, so that it is not tried again at every start.
            if (moveToRefusedFolder(file)) {
                report.refused.push_back(name);
                show(said(
                    name, outcome.message,
                    std::string("was not imported and was moved to the folder \"") + kRefusedFolderName +
                        "\" beside it: ",
                    std::string("It was moved to the folder \"") + kRefusedFolderName + "\" beside it."));
            } else {
                report.notRemoved.push_back(name);
                show(said(name, outcome.message,
                          "was not imported and could not be moved out of the automatic-import folder: ",
                          "It could not be moved out of the automatic-import folder."));
            }
            continue;
        }
        (outcome.result == ImportOutcome::Result::Imported ? report.imported : report.alreadyArchived)
            .push_back(name);
        std::error_code ec;
        const bool removed = removeFile ? removeFile(file) : fs::remove(file, ec) && !ec;
        if (!removed) {
            report.notRemoved.push_back(name);
            show("Could not remove " + name +
                 " from the automatic-import folder; its run is archived and will not be imported again.");
        }
    }
    return report;
}

}  // namespace zb
