// The exchange file ".HST" that carries one archived run to another
// computer, and its import, by hand or from the automatic-import folder.
//
// An exchange file is a zip of two entries: "temp.xxx", a byte copy of the
// run's archive file ("sl<N>.SZP", or "sl<N>.REP" for an index-generation
// report), and "arc.xxx", the run's description line. A run archive
// "sl<N>.SZP" renamed to ".HST" is taken as an exchange file too.
//
// The description line is seven fields joined by "~": name, kind, date,
// second name, rounds, notes, flag. A "~" or "\" inside a field is written
// as "\~" or "\\"; the date is always "yyyy-mm-dd hh:mm:ss"; the rounds are
// the shortest text that reads back as the same Single. The reader takes
// lines without escapes too: a "\" before any other character stays as it
// is.
//
// Imports are safe against any file a user or another computer hands over:
//  - only the expected entries are unpacked, each under its own name, into a
//    private folder of the data folder, and an exchange file with any other
//    entry (a path, "..", an unknown name) is refused whole, before anything
//    is written; nothing outside the data folder is written, and the
//    exchange file itself is left as it was;
//  - the work an import does is bounded by what an archived run may hold:
//    an exchange file, or an entry, larger than the largest archive file is
//    refused before anything is unpacked, and a carried run archive must
//    itself unpack to its run file "temp.SZZ" (and nothing else) before it
//    is stored, a run file that begins with its results for a run the
//    results window shows (a Quillam batch run carries a file of its own);
//  - what an import stores is the new "sl<N>.SZP" (or "sl<N>.REP") and
//    record N of "ARC.LOG", nothing else;
//  - an archive number is taken only when something is about to be stored,
//    and it is saved at once, so numbers are never reused.
// Nothing here throws: failures come back as the message to show.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/archive/archive_log_record.h"
#include "common/archive/archive_zip.h"
#include "common/archive/run_archive.h"
#include "common/records/byte_io.h"

namespace zb {

namespace exchange {
constexpr const char* kArchiveEntry = "temp.xxx";
constexpr const char* kLineEntry = "arc.xxx";
// The largest run archive an exchange file may carry: the zip of one run
// file of at most its payload's size, with room for the zip's own headers
// and for the few bytes deflate may add to data it cannot compress.
constexpr std::uint64_t kMaxRunArchiveBytes = archive::kPayloadMaxSize + (std::uint64_t{64} << 10);
// The largest index-generation report it may carry (20,000 report records
// of 404 bytes), and so the largest archive file of either kind.
constexpr std::uint64_t kMaxArchiveBytes = std::uint64_t{8} << 20;
constexpr std::uint64_t kMaxLineBytes = 4096;
// The largest exchange file read at all: its two entries stored as they are.
constexpr std::uint64_t kMaxExchangeFileBytes = kMaxArchiveBytes + (std::uint64_t{64} << 10);
// Characters of the description line that are read.
constexpr std::size_t kLineReadLimit = 1000;
constexpr std::size_t kFieldCount = 7;
}  // namespace exchange

// --- the description line

std::string formatExchangeDate(double oleDate);                  // "2024-03-05 14:07:09"
std::optional<double> parseExchangeDate(std::string_view text);  // nothing for any other text
std::string formatExchangeRounds(float rounds);                  // "12345678", "3e+09"
// A rounds text of any decimal or exponent form ("3E+09"), rounded to a
// whole number; nothing for a text that is not a finite number.
std::optional<float> parseExchangeRounds(std::string_view text);

// The line of a record: every field whole (texts with their trailing
// blanks), NUL characters as blanks.
std::string formatExchangeLine(const ArchiveLogRecord& record);

// The fields of a line; a field that is missing or does not convert is
// absent. Texts are as they stand in the line (not yet cut to their field).
struct ExchangeLineFields {
    std::optional<std::string> name;
    std::optional<std::string> kind;
    std::optional<double> date;
    std::optional<std::string> name2;
    std::optional<float> rounds;
    std::optional<std::string> notes;
    std::optional<std::int16_t> flag;
};
ExchangeLineFields parseExchangeLine(std::string_view line);

// `text` cut to at most `length` bytes without splitting a character.
std::string fitField(const std::string& text, std::size_t length);

// --- export

struct ExportOutcome {
    bool ok = false;
    std::string message;  // "Done." or what failed
};

// Writes the exchange file `target` for the run whose archive file is
// `key` ("sl<N>.SZP" or "sl<N>.REP") in the data folder. The target is
// replaced atomically; the run is not changed.
ExportOutcome exportArchivedRun(const std::filesystem::path& dataFolder, const std::string& key,
                                const std::filesystem::path& target);

// --- import

// What an exchange file holds, read through the safe unpacking.
struct ExchangeContents {
    Bytes archive;                    // the archive file it carries
    std::optional<std::string> line;  // its description line (first 1,000 characters)
    bool bareArchive = false;         // the file is itself a run archive
};
// `runFileLimit`: the most bytes the carried archive's run file may hold
// (the batch window's sims carry a larger one than the simulations'); the
// carried archive and the exchange file may be larger by the zip's room.
ZipResult readExchangeFile(const std::filesystem::path& exchangeFile, const std::filesystem::path& dataFolder,
                           ExchangeContents& contents, std::uint64_t runFileLimit = archive::kPayloadMaxSize);

enum class ImportMode {
    Manual,     // the user's Import: kinds "Y" become "Z", "N" and "U" stay, others become "I"
    Automatic,  // the start-up's automatic import: kind "Z"
    Batch,      // the batch window's Import: "C", "N" and "U" stay, every other kind (or none) becomes "Z"
};

struct ImportRequest {
    std::filesystem::path dataFolder;
    std::filesystem::path exchangeFile;
    ImportMode mode = ImportMode::Manual;
    // Takes and saves the next archive number (takeArchiveNumber).
    std::function<int32_t()> takeNumber;
    std::time_t when = 0;  // the import's date when the line has none; 0: now
    // The most bytes the carried run file may unpack to.
    std::uint64_t runFileLimit = archive::kPayloadMaxSize;
};

struct ImportOutcome {
    // Refused: the exchange file cannot be imported, whatever is tried again.
    // Failed: this computer could not store the run (a full disk, a data
    // folder that cannot be written); the same file may be tried again.
    enum class Result { Imported, AlreadyArchived, Refused, Failed };
    Result result = Result::Refused;
    int32_t number = 0;      // the archive number of an imported run
    std::string storedFile;  // "sl<N>.SZP" or "sl<N>.REP"
    ArchiveLogRecord record;
    std::string message;  // "Imported <name>." or why it was refused
};

// Imports one exchange file. An automatic import first looks for the run in
// the archive (same date, or for a line without a date the same archive
// bytes under the same name) and stores nothing when it is there.
ImportOutcome importExchangeFile(const ImportRequest& request);

// The record an import writes, from its defaults and the line's fields.
// A carried index report keeps the kind "X" in both modes.
ArchiveLogRecord importedRecord(const std::optional<std::string>& line, ImportMode mode,
                                const std::string& fileName, double importDate, bool isReport);

// The automatic-import folder: "zbdata/autoimport" under the desktop's
// folder for the user's data.
std::filesystem::path automaticImportFolder(const std::filesystem::path& userDataFolder);

// The exchange files of a folder: names matching "*.hst*" in any letter
// case, in name order.
std::vector<std::filesystem::path> exchangeFilesIn(const std::filesystem::path& folder);

struct AutoImportReport {
    std::vector<std::string> imported;         // file names imported
    std::vector<std::string> alreadyArchived;  // file names whose run was in the archive
    std::vector<std::string> refused;          // file names moved to the "refused" folder
    std::vector<std::string> failed;           // file names left in the folder for the next start
    std::vector<std::string> notRemoved;       // file names that could not be removed or moved
};

// The folder beside the exchange files where those that cannot be imported
// are moved, so that each is tried once.
inline constexpr const char* kRefusedFolderName = "refused";

// Imports every exchange file of `folder` (ImportMode::Automatic). A file
// imported or found in the archive is removed from the folder; a file that
// cannot be imported is moved into its "refused" folder (under a name of
// its own when that folder holds the name already), and the others are
// still imported; a file this computer could not store stays for the next
// start. Each failure is shown through `showMessage`, naming the file. The
// archive tree is not rebuilt here. `removeFile` removes a file of the
// folder and says whether it is gone (std::filesystem::remove when not
// given).
using RemoveFileFunction = std::function<bool(const std::filesystem::path&)>;
AutoImportReport AutoImport(const std::filesystem::path& dataFolder, const std::filesystem::path& folder,
                            const std::function<int32_t()>& takeNumber,
                            const ShowMessageFunction& showMessage, std::time_t when = 0,
                            const RemoveFileFunction& removeFile = {});

}  // namespace zb
