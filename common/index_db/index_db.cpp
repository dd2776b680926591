// The index database "ZbD.mdb" of the data folder; see index_db.h.
#include "common/index_db/index_db.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <functional>
#include <system_error>
#include <thread>

namespace zb::indexdb {
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// How long one SQLite call waits on a lock before it gives the caller's loop
// a turn; the caller's own patience bounds the whole wait.
constexpr int kBusyTimeoutMs = 1000;

// One transaction, so a second process opening the new file at the same
// moment (the workers of an index run all start together) sees every table
// or none, never a part.
constexpr const char* kSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS Ind (Id INTEGER PRIMARY KEY AUTOINCREMENT, Row INTEGER, Col INTEGER, "
    "TableSet INTEGER, Val TEXT, TN INTEGER, tnus INTEGER, Color INTEGER);"
    "CREATE TABLE IF NOT EXISTS Report (Id INTEGER PRIMARY KEY AUTOINCREMENT, Line TEXT);"
    "CREATE TABLE IF NOT EXISTS Parms (Name TEXT PRIMARY KEY, Value TEXT);"
    "COMMIT;";

// An extended result code keeps its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY. The codes listed count as passing, so the retry loops below try
// again on them until their deadline; another code ends the loop at once.
bool lockedCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_CANTOPEN ||
           primary == SQLITE_PROTOCOL;
}

// Finalizes at the end of its scope, also when `fail` throws past it; finalizing null does
// nothing, so a failed prepare needs no special path. Statements have to end before their
// connection is closed, since sqlite3_close refuses a connection that still has one.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Whether the open connection shows the three tables. Throws nothing; a
// file that is not a database gives false.
int countTables(sqlite3* db, int& found) {
    Statement s;
    // Returns SQLite's code; `found` is set only with SQLITE_OK. Opening a file does not yet read
    // it, so in checkIndexDatabase this prepare is where a file that is no database first shows
    // itself.
    int rc = sqlite3_prepare_v2(db,
                                "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                "name IN ('Ind', 'Report', 'Parms')",
                                -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s.stmt);
    // A count gives a row even when it is 0, so another result here is a failure and not an empty
    // answer.
    if (rc != SQLITE_ROW) return rc;
    found = sqlite3_column_int(s.stmt, 0);
    return SQLITE_OK;
}

// Appends to the whole name and leaves the extension alone: "ZbD.mdb" with "-wal" gives
// "ZbD.mdb-wal", the name SQLite itself uses for the log.
fs::path sideFile(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }

// What a failed call says of the file: damage only when SQLite read it and
// found it is no database; the system's own errors (no room for the "-shm"
// file a write-ahead-log database needs, a lock, a read-only folder) are not.
DatabaseState stateOfFailure(sqlite3* db, int code, const fs::path& file) {
    const int primary = code & 0xff;
    // Read while the connection is still open, as the error belongs to it; callers close only
    // after this function has returned.
    int systemError = db ? sqlite3_system_errno(db) : 0;
    // A file that cannot be opened in a folder that may not be written: the
    // "-shm" file could not be made there.
    if (primary == SQLITE_CANTOPEN && systemError != ENOSPC && systemError != EDQUOT &&
        ::access(file.parent_path().c_str(), W_OK) != 0)
        systemError = errno;
    // The order of the tests decides where several fit. Damage comes first; then the system error
    // refines a general code: SQLITE_CANTOPEN with ENOSPC is NoRoom, with EACCES it is ReadOnly,
    // and with neither it falls through to Unreadable.
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return DatabaseState::NotIndex;
    if (primary == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT)
        return DatabaseState::NoRoom;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return DatabaseState::Busy;
    if (primary == SQLITE_READONLY || systemError == EROFS || systemError == EACCES || systemError == EPERM)
        return DatabaseState::ReadOnly;
    return DatabaseState::Unreadable;
}

// Whether SQLite's integrity check of the open file passes; `code` is set
// when the check itself could not run.
bool integrityHolds(sqlite3* db, int& code) {
    Statement s;
    // The check gives one row "ok" when it passes, else rows that describe problems, so the first
    // row is enough. False with `code` SQLITE_OK means damage; false with another code means that
    // nothing is known of the file.
    code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s.stmt, nullptr);
    if (code != SQLITE_OK) return false;
    code = sqlite3_step(s.stmt);
    if (code != SQLITE_ROW) return false;
    const unsigned char* text = sqlite3_column_text(s.stmt, 0);
    // The step left SQLITE_ROW in `code`; the caller would take that for a check that could not
    // run.
    code = SQLITE_OK;
    return text && std::string(reinterpret_cast<const char*>(text)) == "ok";
}

}  // namespace

std::string formatValue(float value) {
    char buffer[64];
    // Without a format or precision this gives the shortest text for a float, independent of the
    // locale. Widened to double first, 0.1f would come out as "0.10000000149011612" instead of
    // "0.1". No terminating null is written, so the string is made from the two pointers.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<double> parseValue(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes a leading "-" but no "+", so the plus is stepped over here.
    if (first != last && *first == '+') ++first;
    double value = 0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    // The number has to reach the end of the text: "2,5" stops at the comma and gives nothing, as
    // do "" and "1e400", which is out of range for a double.
    if (result.ec != std::errc() || result.ptr != last || first == last) return std::nullopt;
    return value;
}

IndexDatabase::IndexDatabase(const fs::path& file, Patience patience) : file_(file), patience_(patience) {
    // Set once, before the first try, and tested after each failed one: there is at least one try,
    // and a call already waiting on a lock can run somewhat past the deadline.
    const auto deadline = Clock::now() + patience_.open;
    int lastCode = SQLITE_OK;
    std::string lastMessage;
    for (;;) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) {
            // The shorter of kBusyTimeoutMs and the longer patience: patiences of 2000 ms give
            // 1000, patiences of 200 and 50 ms give 200. It holds for the life of the connection,
            // so later inserts and reads wait by it too.
            sqlite3_busy_timeout(db, static_cast<int>(std::min<std::int64_t>(
                                         kBusyTimeoutMs, std::max(patience_.open, patience_.write).count())));
            // A commit in the log needs no flush to the disk: a crash of the
            // machine may lose the last rows, never the file.
            rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
            int found = 0;
            if (rc == SQLITE_OK) rc = countTables(db, found);
            // Another process may create the tables between the count and this statement; IF NOT
            // EXISTS then makes it a harmless repeat. Should it fail midway, the close below rolls
            // the open transaction back.
            if (rc == SQLITE_OK && found == 0) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK && found != 0 && found != 3) {
                sqlite3_close(db);
                throw IndexDbError("The index database " + file_.string() + " lacks some of its tables.");
            }
            if (rc == SQLITE_OK) {
                // The member is set only on success. A constructor that throws runs no destructor,
                // so the failing paths close `db` themselves.
                db_ = db;
                return;
            }
        }
        lastCode = rc;
        // Copied before the close, because the message text belongs to the connection. A failed
        // open can still hand back a connection, which has to be closed as well.
        lastMessage = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        const DatabaseCheck state{stateOfFailure(db, rc, file_), lastMessage};
        sqlite3_close(db);
        // Damage, a full disk and a read-only place are not expected to pass by waiting, so these
        // throw without using up the patience.
        if (state.state == DatabaseState::NotIndex)
            throw IndexDbError("The file " + file_.string() + " is not an index database.");
        if (state.state == DatabaseState::NoRoom || state.state == DatabaseState::ReadOnly)
            throw IndexDbError("The index database " + file_.string() +
                               " could not be opened: " + keptReason(state) + ".");
        // The connection is already closed here, so nothing is held during the pause and the next
        // try starts afresh.
        if (!lockedCode(rc) || Clock::now() >= deadline) break;
        std::this_thread::sleep_for(patience_.pause);
    }
    throw IndexDbError("The index database " + file_.string() + " could not be opened (" + lastMessage +
                       (lockedCode(lastCode) ? "; it stayed locked" : "") + ").");
}

// When the last connection to a write-ahead-log database closes, SQLite moves the log into the
// file and removes "-wal" and "-shm". writeEmptyDatabase and prepareAtLoad close their connection
// before renaming for this reason.
IndexDatabase::~IndexDatabase() { sqlite3_close(db_); }

// Reads the connection's latest error, so it has to be called right after the failed call, before
// another SQLite call on `db_` replaces the message.
void IndexDatabase::fail(const std::string& what, int code) const {
    throw IndexDbError("The index database " + file_.string() + ": " + what + " failed (" +
                       (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)) + ").");
}

// Pass one statement at a time: a retry runs the whole text again from its start.
void IndexDatabase::exec(const char* sql, const char* what) {
    const auto deadline = Clock::now() + patience_.write;
    for (;;) {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return;
        if (!lockedCode(rc) || Clock::now() >= deadline) fail(what ? what : sql, rc);
        std::this_thread::sleep_for(patience_.pause);
    }
}

void IndexDatabase::insert(const IndRow& row) {
    Statement s;
    int rc = sqlite3_prepare_v2(db_,
                                "INSERT INTO Ind (Row, Col, TableSet, Val, TN, tnus, Color) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                                -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) fail("adding a row to Ind", rc);
    sqlite3_bind_int(s.stmt, 1, row.row);
    sqlite3_bind_int(s.stmt, 2, row.col);
    sqlite3_bind_int(s.stmt, 3, row.tableSet);
    // The length is passed, so no terminator is needed, and SQLITE_TRANSIENT makes SQLite take its
    // own copy of the text.
    sqlite3_bind_text(s.stmt, 4, row.val.data(), static_cast<int>(row.val.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s.stmt, 5, row.tn);
    sqlite3_bind_int(s.stmt, 6, row.tnus);
    sqlite3_bind_int64(s.stmt, 7, row.color);
    const auto deadline = Clock::now() + patience_.write;
    for (;;) {
        // Outside a transaction the insert commits by itself, so a row is there for other
        // connections once SQLITE_DONE comes back.
        rc = sqlite3_step(s.stmt);
        if (rc == SQLITE_DONE) return;
        if (!lockedCode(rc) || Clock::now() >= deadline) fail("adding a row to Ind", rc);
        // Makes the statement ready to run again; a reset keeps the bound values, so they are not
        // bound a second time.
        sqlite3_reset(s.stmt);
        std::this_thread::sleep_for(patience_.pause);
    }
}

// To follow a running pass, give the last id received: with rows 1 to 5 stored, 3 returns rows 4
// and 5. AUTOINCREMENT does not reuse ids after clearPass: if 10 was the highest, the next row
// gets 11, so a remembered id stays usable.
std::vector<StoredRow> IndexDatabase::rowsAfter(std::int64_t afterId) {
    const auto deadline = Clock::now() + patience_.write;
    for (;;) {
        Statement s;
        int rc = sqlite3_prepare_v2(db_,
                                    "SELECT Id, Row, Col, TableSet, Val, TN, tnus, Color FROM Ind WHERE Id > ? "
                                    "ORDER BY Id",
                                    -1, &s.stmt, nullptr);
        if (rc != SQLITE_OK) fail("reading Ind", rc);
        sqlite3_bind_int64(s.stmt, 1, afterId);
        // Made anew for each try, so rows read before a lock broke the query off are dropped and
        // not returned twice.
        std::vector<StoredRow> rows;
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            StoredRow r;
            r.id = sqlite3_column_int64(s.stmt, 0);
            r.row.row = static_cast<std::int16_t>(sqlite3_column_int(s.stmt, 1));
            r.row.col = static_cast<std::int16_t>(sqlite3_column_int(s.stmt, 2));
            r.row.tableSet = static_cast<std::int16_t>(sqlite3_column_int(s.stmt, 3));
            // The pointer is good only until the next step, so the text is copied at once; a NULL
            // "Val" becomes an empty string.
            const unsigned char* text = sqlite3_column_text(s.stmt, 4);
            r.row.val = text ? reinterpret_cast<const char*>(text) : "";
            r.row.tn = static_cast<std::int16_t>(sqlite3_column_int(s.stmt, 5));
            r.row.tnus = static_cast<std::int16_t>(sqlite3_column_int(s.stmt, 6));
            r.row.color = static_cast<std::int32_t>(sqlite3_column_int64(s.stmt, 7));
            rows.push_back(std::move(r));
        }
        if (rc == SQLITE_DONE) return rows;
        if (!lockedCode(rc) || Clock::now() >= deadline) fail("reading Ind", rc);
        std::this_thread::sleep_for(patience_.pause);
    }
}

void IndexDatabase::clearPass() {
    // Both tables or neither: a failure (a full disk) leaves the database as
    // it was, and says so.
    constexpr const char* kWhat = "DELETE FROM Ind and Report";
    try {
        // BEGIN IMMEDIATE takes the write lock first, so the wait for other writers happens before
        // a row is deleted.
        for (const char* sql : {"BEGIN IMMEDIATE", "DELETE FROM Ind", "DELETE FROM Report", "COMMIT"})
            exec(sql, kWhat);
    } catch (const IndexDbError& e) {
        // The message is already in `e`, so this call cannot overwrite it. If BEGIN itself failed
        // there is no transaction, and the ignored error of ROLLBACK does no harm.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw IndexDbError(std::string(e.what()) + " It was left as it was.");
    }
}

void IndexDatabase::vacuumInto(const fs::path& target) {
    std::error_code ec;
    // VACUUM INTO refuses a target that already has content. An absent target is no error here,
    // and one that could not be removed shows up as a failure of the statement.
    fs::remove(target, ec);
    Statement s;
    int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?", -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) fail("compacting", rc);
    const std::string name = target.string();
    // Bound as a parameter, so a quote in the path needs no escaping.
    sqlite3_bind_text(s.stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    const auto deadline = Clock::now() + patience_.write;
    for (;;) {
        rc = sqlite3_step(s.stmt);
        if (rc == SQLITE_DONE) return;
        if (!lockedCode(rc) || Clock::now() >= deadline) fail("compacting into " + name, rc);
        sqlite3_reset(s.stmt);
        std::this_thread::sleep_for(patience_.pause);
    }
}

void writeEmptyDatabase(const fs::path& file) {
    const fs::path fresh = sideFile(file, ".new");
    std::error_code ec;
    // Leftovers of an interrupted run would otherwise be opened as they are, with their old rows.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(sideFile(fresh, suffix), ec);
    { IndexDatabase db(fresh); }
    fs::rename(fresh, file);
    // These belong to the database just replaced, not to the new one.
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(sideFile(file, suffix), ec);
}

DatabaseCheck checkIndexDatabase(const fs::path& file) {
    std::error_code ec;
    // `exists` gives false both for a missing file and for a failed look; only the second sets
    // `ec`.
    if (!fs::exists(file, ec)) return {ec ? DatabaseState::Unreadable : DatabaseState::Missing, ec.message()};
    if (!fs::is_regular_file(file, ec)) return {DatabaseState::NotIndex, {}};
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE, so that a look at a file never makes one.
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    int found = 0;
    bool whole = false;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        rc = countTables(db, found);
        // A file lacking a table skips the integrity check and stays not `whole`: a zero-length
        // file opens as a database with 0 tables and so ends as NotIndex.
        if (rc == SQLITE_OK && found == 3) whole = integrityHolds(db, rc);
    }
    DatabaseCheck check;
    if (rc != SQLITE_OK)
        check = {stateOfFailure(db, rc, file), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    else
        check.state = whole ? DatabaseState::Whole : DatabaseState::NotIndex;
    // Only after the state and the message have been taken from the connection.
    sqlite3_close(db);
    return check;
}

// prepareAtLoad takes an empty result as leave to go on, so a new state that should keep the file
// untouched needs its own case here.
std::string keptReason(const DatabaseCheck& check) {
    switch (check.state) {
        case DatabaseState::NoRoom:
            return "the data folder has no room left";
        case DatabaseState::Busy:
            return "another program holds it";
        case DatabaseState::ReadOnly:
            return "it cannot be written there (a read-only file or folder)";
        case DatabaseState::Unreadable:
            return "the system could not read it (" + check.detail + ")";
        default:
            return {};
    }
}

bool isIndexDatabase(const fs::path& file) {
    // False also for a file that is merely locked or unreadable; use checkIndexDatabase where the
    // difference matters.
    return checkIndexDatabase(file).state == DatabaseState::Whole;
}

PrepareOutcome prepareAtLoad(const fs::path& dataFolder) {
    PrepareOutcome outcome;
    const fs::path file = dataFolder / kFileName;
    const fs::path backup = dataFolder / kBackupName;
    std::error_code ec;
    const DatabaseCheck check = checkIndexDatabase(file);
    // A file that cannot be looked at now is no damaged one: it stays.
    if (const std::string why = keptReason(check); !why.empty())
        throw IndexDbError("The index database " + file.string() + " was left as it was: " + why + ".");
    if (check.state == DatabaseState::NotIndex) {
        fs::path aside = sideFile(file, ".old");
        // Takes the first free name, so files set aside at earlier loads are kept: with ".old" and
        // ".old2" there, the next is ".old3".
        for (int n = 2; fs::exists(aside, ec); ++n) aside = sideFile(file, (".old" + std::to_string(n)).c_str());
        fs::rename(file, aside);  // throws, naming both, when it cannot be moved
        // Left under the old name, they would stand beside the new database made below.
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(sideFile(file, suffix), ec);
        outcome.open.renamedAside = aside;
    }
    // Creates a missing file with its tables; compacts into the backup,
    // written aside and renamed over the old one once whole.
    const fs::path compacted = sideFile(backup, ".new");
    try {
        {
            // Two seconds in place of the default thirty, so a locked file does not hold up the
            // load for long. The inner block closes the connection before the side files are
            // looked for.
            IndexDatabase db(file, Patience{std::chrono::milliseconds(2000), std::chrono::milliseconds(2000)});
            db.vacuumInto(compacted);
        }
        fs::rename(compacted, backup);
        // With this connection closed, a remaining side file is taken as a sign of another user.
        // Renaming over the file then would leave that program working on the replaced one. The
        // backup has already been renewed by this point.
        for (const char* suffix : {"-wal", "-shm"})
            if (fs::exists(sideFile(file, suffix), ec))
                throw IndexDbError("The index database " + file.string() +
                                   " is still in use by another program; it was not compacted.");
        if (!isIndexDatabase(backup))
            throw IndexDbError("The compacted copy " + backup.string() + " could not be read back.");
        // The copy goes in place of the file by one rename; the backup stays.
        const fs::path fresh = sideFile(file, ".new");
        // Copied beside the target first, since a copy straight onto the file could break off
        // halfway; the rename swaps it in whole.
        fs::copy_file(backup, fresh, fs::copy_options::overwrite_existing);
        fs::rename(fresh, file);
    } catch (const std::exception& e) {
        // Removes what the failed step left; a file already renamed or never made is no error.
        // Failures inside the `try`, including that of making a new database, are returned as
        // text, while those before it reach the caller as exceptions.
        fs::remove(sideFile(file, ".new"), ec);
        fs::remove(compacted, ec);
        outcome.compactionProblem = e.what();
    }
    return outcome;
}

}  // namespace zb::indexdb
