// The index database "ZbD.mdb" of the data folder, through which index
// workers hand their results to the multi-process index window while a pass
// runs. It is an SQLite file with three tables:
//
//   "Ind"     one row per computed cell: "Row", "Col", "TableSet" (integers),
//             "Val" (the cell value as text), "TN", "tnus" (integers) and
//             "Color" (a 32-bit colour number); rows are added by the workers
//             and read by the window in the order of their row id
//   "Report"  kept for the file's shape; emptied at the start of every pass
//   "Parms"   kept for the file's shape
//
// The file is opened in write-ahead-log mode with a busy timeout, so that the
// workers' inserts and the window's reads do not block each other. Every
// operation either does what it says or throws IndexDbError naming the file.
//
// "Val" is always written with "." as the decimal separator and read back
// the same way, whatever the locale (formatValue/parseValue).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace zb::indexdb {

inline constexpr const char* kFileName = "ZbD.mdb";
inline constexpr const char* kBackupName = "ZbD.bak";

class IndexDbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One row of "Ind".
struct IndRow {
    std::int16_t row = 0;
    std::int16_t col = 0;
    std::int16_t tableSet = 0;
    std::string val;
    std::int16_t tn = 0;
    std::int16_t tnus = 0;
    std::int32_t color = 0;
    bool operator==(const IndRow&) const = default;
};

// A row as read back, with its row id (ids grow with every insert).
struct StoredRow {
    std::int64_t id = 0;
    IndRow row;
};

// The shortest decimal text that reads back as `value` (single precision),
// with "." as separator: 2.4f gives "2.4", 3.0f gives "3".
std::string formatValue(float value);
// A decimal number in "Val" ("." as separator, optional sign); nothing when
// the text is not a whole number text.
std::optional<double> parseValue(const std::string& text);

// How long an open or a write keeps trying while the file is locked.
struct Patience {
    std::chrono::milliseconds open{30'000};
    std::chrono::milliseconds write{30'000};
    std::chrono::milliseconds pause{100};  // between tries
};

class IndexDatabase {
public:
    // Opens `file` (read and write), creating it with its tables when it is
    // missing. Tries until `patience.open` has passed while the file is
    // locked or cannot be opened; then throws IndexDbError naming the file.
    // A file that is not such a database throws at once (see
    // openOrReplace for the window's way).
    explicit IndexDatabase(const std::filesystem::path& file, Patience patience = {});
    ~IndexDatabase();
    IndexDatabase(const IndexDatabase&) = delete;
    IndexDatabase& operator=(const IndexDatabase&) = delete;

    const std::filesystem::path& file() const { return file_; }

    // Adds one row to "Ind"; a locked file is retried with a short pause for
    // at most `patience.write`.
    void insert(const IndRow& row);
    // The rows of "Ind" whose id is above `afterId`, in id order.
    std::vector<StoredRow> rowsAfter(std::int64_t afterId = 0);
    // "DELETE FROM Ind" and "DELETE FROM Report", in one transaction: a
    // failure leaves both tables as they were, and its message says so.
    void clearPass();
    // Writes a compacted copy of the database to `target` (VACUUM INTO); an
    // existing `target` is removed first.
    void vacuumInto(const std::filesystem::path& target);

private:
    // Runs `sql`; a failure is said as `what`'s (the statement itself when none).
    void exec(const char* sql, const char* what = nullptr);
    [[noreturn]] void fail(const std::string& what, int code) const;

    std::filesystem::path file_;
    Patience patience_;
    sqlite3* db_ = nullptr;
};

// What the window's load found and did.
struct OpenOutcome {
    // Set when the old "ZbD.mdb" was not an index database (or failed its
    // integrity check) and was moved here (never deleted); the window tells
    // the user.
    std::optional<std::filesystem::path> renamedAside;
};

// What a look at a file found. Only `NotIndex` is damage: the other states
// say why the file could not be looked at now, and it stays where it is.
enum class DatabaseState {
    Whole,       // an index database with its three tables, whose integrity check passes
    Missing,     // no such file
    NotIndex,    // it opens, and is not an index database or fails its integrity check
    NoRoom,      // the disk has no room for what opening it needs (its "-shm" and "-wal" files)
    Busy,        // another program holds it locked
    ReadOnly,    // it, or its folder, cannot be written
    Unreadable,  // any other failure of the system
};
struct DatabaseCheck {
    DatabaseState state = DatabaseState::Missing;
    std::string detail;  // SQLite's or the system's words, for Unreadable
};
DatabaseCheck checkIndexDatabase(const std::filesystem::path& file);

// Why a file in a state that is not damage cannot be used now, as the end
// of a sentence: "the data folder has no room left", "another program holds
// it"... Empty for Whole, Missing and NotIndex.
std::string keptReason(const DatabaseCheck& check);

// Writes an empty index database to `file` (replacing one that is there):
// made aside and renamed into place, with no "-wal" or "-shm" file.
void writeEmptyDatabase(const std::filesystem::path& file);

// Whether `file` is an index database with the three tables (its state is
// Whole).
bool isIndexDatabase(const std::filesystem::path& file);

// The window's preparation of the data folder's database at load, before it
// opens it: a missing file is created with its tables; a file that is not an
// index database is renamed aside ("ZbD.mdb.old", then ".old2", ...) and a
// new one made. A file that cannot be looked at now (no room, another
// program holds it, a read-only folder, another failure of the system) is
// left where it is, and IndexDbError says which. Then the compaction: "ZbD.bak" is written with VACUUM INTO,
// and, when that worked, put in place of "ZbD.mdb" by an atomic rename,
// leaving no "-wal" or "-shm" file of the old one. The caller must hold no
// connection to the file. Any failure of the compaction keeps the old file
// in use and is returned as its message in `compactionProblem`; the backup
// is replaced only by a whole compacted copy (one that could not be written
// whole, on a full disk, goes and the old backup stays).
struct PrepareOutcome {
    OpenOutcome open;
    std::string compactionProblem;  // empty when compacted
};
PrepareOutcome prepareAtLoad(const std::filesystem::path& dataFolder);

}  // namespace zb::indexdb
