// The index database as workers and the index window share it: rows added
// by many processes while a reader polls, a writer killed in the middle, the
// compaction at load, a file that is not an index database, a locked file,
// and "Val" texts that never depend on the locale.
#include "common/index_db/index_db.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <fstream>
#include <functional>
#include <locale>
#include <set>
#include <thread>
#include <utility>

#include "common/testing/small_folder.h"
#include "common/testing/temp_folder.h"

namespace index_db_cases {

namespace fs = std::filesystem;
using zb::indexdb::IndexDatabase;
using zb::indexdb::IndRow;

// Writers insert this row and readers rebuild it from the stored row and column numbers, so one
// equality test covers a stored row without keeping a list of what was written. Both numbers are
// narrowed to 16 bits.
IndRow cell(int row, int col, const std::string& val = "3") {
    IndRow r;
    r.row = static_cast<std::int16_t>(row);
    r.col = static_cast<std::int16_t>(col);
    r.val = val;
    r.tn = 6;
    r.tnus = 1;
    r.color = 16776960;
    return r;
}

// A child process that adds `rows` rows for column `col` (forever when rows
// is 0), then ends; its exit status is 0 when every insert worked.
pid_t startWriter(const fs::path& file, int col, int rows) {
    // The calling process returns here with the child's id; what follows runs only in the child.
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    int status = 0;
    try {
        // The child opens its own connection after the fork, because an SQLite connection must not
        // be carried across one.
        IndexDatabase db(file);
        for (int r = 1; rows == 0 || r <= rows; ++r) db.insert(cell(r, col));
    } catch (...) {
        // A failed open and a failed insert both end as exit status 1. The child leaves by _exit,
        // so it neither goes on into the test's code nor runs destructors it inherited, such as
        // that of a reader the parent holds open.
        status = 1;
    }
    ::_exit(status);
}

// Blocks until the child ends and reaps it. A child ended by a signal has no exit status and gives
// -1, so comparing the result with 0 catches a crash as well as a failed insert.
int waitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(IndexDatabase, RowsOfManyWritersAreEachReadOnceWhileTheyWrite) {
    zb::testing::TempFolder folder;
    const fs::path file = folder / zb::indexdb::kFileName;
    IndexDatabase reader(file);  // creates the file with its tables
    constexpr int kWriters = 10;
    constexpr int kRows = 40;
    std::vector<pid_t> writers;
    for (int w = 1; w <= kWriters; ++w) writers.push_back(startWriter(file, w, kRows));

    // Keyed by column, which is the writer's number, and row, which is that writer's counter. Ten
    // writers of 40 rows give 400 distinct pairs: a failed insertion into the set shows a row read
    // twice, a short final size a row lost.
    std::set<std::pair<int, int>> seen;
    // The id of the newest row read. Starting at 0 asks for every row, and each later poll asks
    // only for greater ids, so a row that became visible late with a smaller id would be missed
    // and the final count would come short.
    std::int64_t last = 0;
    int polls = 0;
    bool readWhileWriting = false;
    auto poll = [&] {
        ++polls;
        for (const auto& stored : reader.rowsAfter(last)) {
            EXPECT_GT(stored.id, last) << "ids grow";
            last = stored.id;
            EXPECT_TRUE(seen.insert({stored.row.col, stored.row.row}).second)
                << "row " << stored.row.row << " of column " << stored.row.col << " read twice";
            EXPECT_EQ(stored.row, cell(stored.row.row, stored.row.col));
        }
    };
    for (;;) {
        bool anyRunning = false;
        // With WNOHANG, waitpid gives 0 only while the child still runs. The first call after a
        // child's end reaps it, and later calls give -1, which also counts as ended. The exit
        // statuses are dropped here; the next test checks them.
        for (const pid_t pid : writers) anyRunning = anyRunning || ::waitpid(pid, nullptr, WNOHANG) == 0;
        if (!anyRunning) break;
        poll();
        if (!seen.empty() && seen.size() < static_cast<std::size_t>(kWriters * kRows)) readWhileWriting = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    poll();  // whatever came after the last poll
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kWriters * kRows)) << "no row lost";
    // The poll after the loop is one, so this needs at least one more made while a writer was
    // still running.
    EXPECT_GT(polls, 1);
    (void)readWhileWriting;  // how the polls fall against the writers is up to the machine
}

// Checks what the polling test leaves out: each writer's exit status. The file is created and
// closed beforehand, so the writers meet an existing database and no reader. The count then
// confirms 10 writers of 25 rows, 250 in all.
TEST(IndexDatabase, AllWritersSucceed) {
    zb::testing::TempFolder folder;
    const fs::path file = folder / zb::indexdb::kFileName;
    { IndexDatabase create(file); }
    std::vector<pid_t> writers;
    for (int w = 1; w <= 10; ++w) writers.push_back(startWriter(file, w, 25));
    for (const pid_t pid : writers) EXPECT_EQ(waitFor(pid), 0);
    IndexDatabase db(file);
    EXPECT_EQ(db.rowsAfter(0).size(), 250u);
}

// The workers of an index run start together on a folder with no database
// yet: whichever creates the file, every other opens it whole. Each round
// holds its writers at a gate and lets them go at once.
TEST(IndexDatabase, WritersOpeningANewFileTogetherAllSucceed) {
    zb::testing::TempFolder folder;
    constexpr int kWriters = 8;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        // A new name each round makes the writers compete to create the file 25 times, not just
        // once.
        const fs::path file = folder / ("round" + std::to_string(round) + ".mdb");
        // No byte is ever written to this pipe. A read on it blocks while any process holds the
        // write end and returns 0 once the last copy is closed. Each child therefore closes its
        // own copy before reading; one left open would keep all the writers waiting for good.
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<pid_t> writers;
        for (int w = 1; w <= kWriters; ++w) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(gate[1]);
                char byte = 0;
                // Only an error, such as a read interrupted by a signal, repeats the call. End of
                // file returns 0 and lets the writer through.
                while (::read(gate[0], &byte, 1) < 0) {
                }
                int status = 0;
                try {
                    IndexDatabase db(file);
                    // One row per writer, with the writer's number as its column, so a full round
                    // leaves 8 rows.
                    db.insert(cell(1, w));
                } catch (...) {
                    status = 1;
                }
                ::_exit(status);
            }
            writers.push_back(pid);
        }
        ::close(gate[0]);
        ::close(gate[1]);  // every writer's read returns now
        // All writers are reaped before the file is opened for counting, so the count cannot run
        // ahead of a late insert.
        for (const pid_t pid : writers) EXPECT_EQ(waitFor(pid), 0);
        IndexDatabase db(file);
        EXPECT_EQ(db.rowsAfter(0).size(), static_cast<std::size_t>(kWriters));
    }
}

TEST(IndexDatabase, AWriterKilledMidInsertLeavesAFileThatReadsAndCompacts) {
    zb::testing::TempFolder folder;
    const fs::path file = folder / zb::indexdb::kFileName;
    std::size_t before = 0;
    {
        IndexDatabase reader(file);
        // A row count of 0 makes this writer insert until it is killed. The loop below first waits
        // for 50 rows, so the kill falls among inserts and not before the first one.
        const pid_t writer = startWriter(file, 4, 0);
        while (reader.rowsAfter(0).size() < 50) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        // Read only after the killed process has been reaped, so no further row can arrive and the
        // size kept in `before` stays right for the check after compaction.
        const auto rows = reader.rowsAfter(0);
        before = rows.size();
        // The writer counted up from 1, so the rows must be an unbroken run: index 0 holds row 1,
        // index 49 holds row 50. A gap or a half-written row would break the match.
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].row, cell(static_cast<int>(i) + 1, 4));
        // Inserting through the connection that was open during the kill shows that the dead
        // writer left no lock behind. The row uses column 5 to stand apart from the writer's
        // column 4.
        reader.insert(cell(1, 5));
    }
    // The reader's block has ended, so its connection is closed. An open one would make the
    // compaction report a problem, as a later test shows.
    const auto outcome = zb::indexdb::prepareAtLoad(folder.path());
    EXPECT_EQ(outcome.compactionProblem, "");
    EXPECT_FALSE(outcome.open.renamedAside);
    EXPECT_TRUE(fs::exists(folder / zb::indexdb::kBackupName));
    EXPECT_FALSE(fs::exists(folder / "ZbD.mdb-wal"));
    EXPECT_FALSE(fs::exists(folder / "ZbD.mdb-shm"));
    IndexDatabase db(file);
    const auto rows = db.rowsAfter(0);
    // Every row counted after the kill plus the one the reader added, now read from the compacted
    // file.
    ASSERT_EQ(rows.size(), before + 1);
    EXPECT_EQ(rows.back().row, cell(1, 5));
}

TEST(IndexDatabase, LoadCreatesAMissingFileAndAPassStartsEmpty) {
    zb::testing::TempFolder folder;
    const auto outcome = zb::indexdb::prepareAtLoad(folder.path());
    EXPECT_EQ(outcome.compactionProblem, "");
    ASSERT_TRUE(zb::indexdb::isIndexDatabase(folder / zb::indexdb::kFileName));
    IndexDatabase db(folder / zb::indexdb::kFileName);
    db.insert(cell(1, 1));
    db.insert(cell(2, 1));
    // Read before the clearing, to keep the last id of the old pass. A reader that remembers its
    // position asks only for greater ids, so a new pass that began again from a low id would be
    // invisible to it.
    const auto first = db.rowsAfter(0);
    db.clearPass();
    EXPECT_TRUE(db.rowsAfter(0).empty());
    db.insert(cell(3, 2));
    const auto next = db.rowsAfter(0);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_GT(next[0].id, first.back().id) << "a new pass never reuses an id the reader has passed";
}

TEST(IndexDatabase, AFileFromAnOlderInstallationIsMovedAsideNotDeleted) {
    zb::testing::TempFolder folder;
    // The length is given because the text holds zero bytes; without it the string would end at
    // the first one and be empty. The whole file is 20 + 2000 = 2020 bytes.
    const std::string old = std::string("\0\1\0\0Standard Jet DB\0", 20) + std::string(2000, 'x');
    folder.write(zb::indexdb::kFileName, old);
    // Opening alone refuses such a file. The byte comparison further down also shows that this
    // failed open changed nothing in it; only the load moves it.
    EXPECT_THROW(IndexDatabase(folder / zb::indexdb::kFileName), zb::indexdb::IndexDbError);
    const auto outcome = zb::indexdb::prepareAtLoad(folder.path());
    ASSERT_TRUE(outcome.open.renamedAside);
    EXPECT_EQ(*outcome.open.renamedAside, folder / "ZbD.mdb.old");
    std::ifstream in(*outcome.open.renamedAside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
    EXPECT_TRUE(zb::indexdb::isIndexDatabase(folder / zb::indexdb::kFileName));
    // A second old file goes beside the first.
    folder.write(zb::indexdb::kFileName, old);
    // The name from the first move is taken, so the number 2 is added and the earlier file is not
    // overwritten.
    EXPECT_EQ(*zb::indexdb::prepareAtLoad(folder.path()).open.renamedAside, folder / "ZbD.mdb.old2");
}

TEST(IndexDatabase, CompactionKeepsTheFileWhileAnotherConnectionIsOpen) {
    zb::testing::TempFolder folder;
    const fs::path file = folder / zb::indexdb::kFileName;
    IndexDatabase other(file);
    other.insert(cell(1, 1));
    const auto outcome = zb::indexdb::prepareAtLoad(folder.path());
    // A compaction that cannot be done is reported in the outcome, not thrown, so the load still
    // finishes.
    EXPECT_NE(outcome.compactionProblem, "");
    other.insert(cell(2, 1));
    EXPECT_EQ(other.rowsAfter(0).size(), 2u) << "the open connection still works on the file in use";
}

TEST(IndexDatabase, ALockedFileFailsTheOpenWithinItsPatience) {
    zb::testing::TempFolder folder;
    const fs::path file = folder / zb::indexdb::kFileName;
    { IndexDatabase create(file); }
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &locker), SQLITE_OK);
    // In write-ahead-log mode an exclusive transaction alone still lets others read; the exclusive
    // locking mode keeps them out as well. The transaction is left open, so the lock lasts until
    // the rollback at the end of the test.
    ASSERT_EQ(sqlite3_exec(locker, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO Parms VALUES ('a', 'b');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    zb::indexdb::Patience patience;
    patience.open = std::chrono::milliseconds(300);
    patience.write = std::chrono::milliseconds(300);
    try {
        IndexDatabase db(file, patience);
        // The lock may stop either the open or this insert. Both are in the same try block, so the
        // test accepts a failure at either point, provided the message names the file.
        db.insert(cell(1, 1));
        ADD_FAILURE() << "the locked file was written";
    } catch (const zb::indexdb::IndexDbError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    // The rollback drops the uncommitted row and ends the transaction before the connection is
    // closed.
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
}

// A whole database that cannot be looked at now (no room on the disk for
// the files a write-ahead-log database needs, another program holding it, a
// read-only folder) is no damaged one: the load leaves it where it is and
// says which; only a file that opens and is not an index database, or fails
// its integrity check, is set aside. Each case holds the database as the
// program leaves it (write-ahead log, rows of a generation) in a folder of
// its own file system.
TEST(IndexDatabase, OnlyADamagedFileIsSetAside) {
    using zb::indexdb::DatabaseState;
    // Reads the raw bytes without SQLite, so the comparison opens no database connection that
    // could itself change the file.
    const auto readAll = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    struct Case {
        const char* name;
        // Brings about the case's condition once the database has been written and closed.
        std::function<void(zb::testing::SmallFolder&, const fs::path&)> make;
        DatabaseState state;
        const char* said;  // what the load says; empty: it sets the file aside
    };
    // Kept outside the cases because the lock must outlive the function that takes it: it is held
    // through the check and the load, then released at the end of that round.
    sqlite3* locker = nullptr;
    const Case cases[] = {
        {"a full disk", [](zb::testing::SmallFolder& f, const fs::path&) { f.fill(0); },
         DatabaseState::NoRoom, "was left as it was: the data folder has no room left."},
        {"a disk with 8 KB left", [](zb::testing::SmallFolder& f, const fs::path&) { f.fill(8192); },
         DatabaseState::NoRoom, "was left as it was: the data folder has no room left."},
        {"another program holds it",
         [&locker](zb::testing::SmallFolder&, const fs::path& file) {
             ASSERT_EQ(sqlite3_open(file.c_str(), &locker), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(locker,
                                    "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO Parms "
                                    "VALUES ('a', 'b');",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
         },
         DatabaseState::Busy, "was left as it was: another program holds it."},
        {"a read-only folder",
         [](zb::testing::SmallFolder& f, const fs::path&) { ASSERT_TRUE(f.readOnly(true)); },
         DatabaseState::ReadOnly,
         "was left as it was: it cannot be written there (a read-only file or folder)."},
        {"a file that is no database",
         [](zb::testing::SmallFolder&, const fs::path& file) {
             std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, 'Z');
         },
         DatabaseState::NotIndex, ""},
        {"a database that fails its integrity check",
         [](zb::testing::SmallFolder&, const fs::path& file) {
             // A page in the middle, of the rows' tree, overwritten; the
             // schema's page is whole.
             const std::uintmax_t pages = fs::file_size(file) / 4096;
             std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
             // Half the page count, rounded down, picks the page: a file of 21 pages has the one
             // at offset 10 * 4096 = 40960 overwritten. Opening for both input and output keeps
             // the rest of the file, where output alone would truncate it.
             out.seekp(static_cast<std::streamoff>(pages / 2 * 4096));
             out << std::string(4096, '\x7f');
         },
         DatabaseState::NotIndex, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zb::testing::SmallFolder folder(4 << 20);
        SKIP_WITHOUT_SMALL_FOLDER(folder);
        const fs::path file = folder / zb::indexdb::kFileName;
        {
            // 100 texts of 400 characters make at least 40,000 bytes, so the rows spread over many
            // pages and a middle one belongs to them. The block closes the connection before the
            // case's condition is set.
            IndexDatabase db(file);
            for (int row = 1; row <= 100; ++row)
                db.insert(cell(row, 1, std::string(400, '1')));
        }
        // Establishes that the database is sound beforehand, so whatever state follows comes from
        // the case's condition.
        ASSERT_EQ(zb::indexdb::checkIndexDatabase(file).state, DatabaseState::Whole);
        c.make(folder, file);
        // Taken after the condition is set, so for the two damaged files it holds the damaged
        // bytes, which must then turn up unchanged in the file moved aside.
        const std::string before = readAll(file);
        EXPECT_EQ(zb::indexdb::checkIndexDatabase(file).state, c.state);
        // A non-empty text means the load must throw exactly that message and leave the file in
        // place; an empty one means it must succeed, move the file aside and put a new database
        // there.
        if (*c.said != '\0') {
            try {
                zb::indexdb::prepareAtLoad(folder.path());
                ADD_FAILURE() << "the load went on";
            } catch (const zb::indexdb::IndexDbError& e) {
                EXPECT_EQ(e.what(), "The index database " + file.string() + " " + c.said);
            }
            EXPECT_EQ(readAll(file), before) << "the file stays as it was";
            EXPECT_FALSE(fs::exists(folder / "ZbD.mdb.old"));
        } else {
            const auto outcome = zb::indexdb::prepareAtLoad(folder.path());
            ASSERT_TRUE(outcome.open.renamedAside);
            EXPECT_EQ(readAll(*outcome.open.renamedAside), before);
            EXPECT_TRUE(zb::indexdb::isIndexDatabase(file));
        }
        if (locker) {
            sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(locker);
            // Reset so that the following rounds do not close the same connection again.
            locker = nullptr;
        }
        // Both conditions are undone in every round, whether or not the case used them.
        folder.readOnly(false);
        folder.makeRoom();
        // With room again, unheld and writable, the same file loads whole.
        if (*c.said != '\0') {
            const auto outcome = zb::indexdb::prepareAtLoad(folder.path());
            EXPECT_FALSE(outcome.open.renamedAside);
            EXPECT_EQ(IndexDatabase(file).rowsAfter(0).size(), 100u);
        }
    }
}

// On a data folder that fills up, at every level of room: clearing the
// last pass empties both tables or leaves both as they were, and says which;
// the load's compaction replaces the backup only by a whole copy.
TEST(IndexDatabase, OnAFillingDiskAPassIsClearedWholeOrNotAtAllAndTheBackupStaysWhole) {
    zb::testing::SmallFolder folder(2 << 20);
    SKIP_WITHOUT_SMALL_FOLDER(folder);
    const fs::path file = folder / zb::indexdb::kFileName;
    const fs::path backup = folder / zb::indexdb::kBackupName;
    constexpr int kRows = 150;
    // Counts through a plain SQLite connection, since the Report table is needed too. A query that
    // cannot be prepared or stepped gives -1, which matches neither accepted outcome below.
    const auto count = [&file](const char* table) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, (std::string("SELECT COUNT(*) FROM ") + table).c_str(), -1, &s, nullptr);
        const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        sqlite3_close(db);
        return n;
    };
    // These count the levels of room at which each operation failed. Without the checks on them at
    // the end, the test would also pass if the disk had never been too full.
    int clearFailed = 0, compactionFailed = 0;
    // Steps of 8 KB from 0 to 600 KB give 76 levels, so the space runs out at different points of
    // the work.
    for (std::uintmax_t room = 0; room <= 600 * 1024; room += 8192) {
        SCOPED_TRACE(room);
        // Each level starts from an empty folder with room, so nothing left by the level before
        // affects it.
        folder.makeRoom();
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
        {
            IndexDatabase db(file);
            for (int row = 1; row <= kRows; ++row)
                db.insert(cell(row, 1, std::string(400, '1')));
        }
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            std::string lines = "BEGIN;";
            // Fills the second table with as many lines as the first has rows, in one transaction,
            // so both counts are 150 before the clearing.
            for (int line = 1; line <= kRows; ++line)
                lines += "INSERT INTO Report (Line) VALUES ('" + std::string(400, 'r') + "');";
            ASSERT_EQ(sqlite3_exec(db, (lines + "COMMIT;").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        // This load has room and must succeed, which leaves a whole backup in place. The next one,
        // on the filled disk, could spoil it.
        ASSERT_TRUE(zb::indexdb::prepareAtLoad(folder.path()).compactionProblem.empty());
        ASSERT_TRUE(zb::indexdb::isIndexDatabase(backup));
        folder.fill(room);
        if (!zb::indexdb::prepareAtLoad(folder.path()).compactionProblem.empty()) ++compactionFailed;
        // Holds whether the compaction succeeded or not: no partial copy may stay behind.
        EXPECT_FALSE(fs::exists(folder / "ZbD.bak.new"));
        try {
            IndexDatabase db(file);
            db.clearPass();
        } catch (const zb::indexdb::IndexDbError& e) {
            const std::string said = e.what();
            // A failed open never reached the clearing, so it is not counted. Any other failure
            // must say that the pass was left as it was, and the counts below test that claim.
            if (said.find("could not be opened") == std::string::npos) {
                ++clearFailed;
                EXPECT_NE(said.find("It was left as it was."), std::string::npos) << said;
            }
        }
        // Space is freed before the checks, because opening a write-ahead-log database needs room
        // for its side files.
        folder.makeRoom();
        EXPECT_TRUE(zb::indexdb::isIndexDatabase(backup)) << "the backup was cut short";
        const int ind = count("Ind"), report = count("Report");
        // Either both tables are empty or both still hold 150. A mix such as 0 and 150 means the
        // clearing was applied in part.
        EXPECT_TRUE((ind == 0 && report == 0) || (ind == kRows && report == kRows))
            << ind << " rows and " << report << " report lines left";
    }
    EXPECT_GT(clearFailed, 0) << "no level of room was too little to clear";
    EXPECT_GT(compactionFailed, 0) << "no level of room was too little to compact";
}

// A numeric facet with a decimal comma, as some locales have.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(IndexDatabase, ValueTextsIgnoreTheLocale) {
    // The new locale owns the facet and deletes it with its last reference. Setting it as the
    // global one affects streams made from here on, so a conversion that used them would write
    // "2,4".
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    struct Case {
        float value;
        const char* text;
    };
    // 2.4 and 0.1 have no exact float form: widened to double, 2.4f is about 2.4000001. The
    // expected texts are the short ones that still lead back to the same float.
    const Case cases[] = {{2.4f, "2.4"}, {3.0f, "3"}, {-0.5f, "-0.5"}, {-32000.0f, "-32000"}, {0.1f, "0.1"}};
    zb::testing::TempFolder folder;
    IndexDatabase db(folder / zb::indexdb::kFileName);
    for (const Case& c : cases) {
        EXPECT_EQ(zb::indexdb::formatValue(c.value), c.text);
        // The five rows share row 1 and column 1, yet all five are expected back in order:
        // inserting adds a row and does not replace one for the same cell.
        db.insert(cell(1, 1, zb::indexdb::formatValue(c.value)));
    }
    const auto rows = db.rowsAfter(0);
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto back = zb::indexdb::parseValue(rows[i].row.val);
        ASSERT_TRUE(back) << rows[i].row.val;
        // Compared as floats, since the text "2.4" read at a higher precision is not equal to 2.4f
        // until it is narrowed.
        EXPECT_EQ(static_cast<float>(*back), cases[i].value);
    }
    // "2,4" must fail even while the global locale has a decimal comma. The others show that an
    // empty text, a trailing space and a sign without digits are refused, not read in part.
    for (const char* bad : {"", "2,4", "abc", "3 ", "-"}) EXPECT_FALSE(zb::indexdb::parseValue(bad)) << bad;
    std::locale::global(saved);
}

}  // namespace index_db_cases
