// The table-status matrix from the table-set options, and the archive of a
// run's index report.
#include "app/index/logic/index_archive.h"

#include <gtest/gtest.h>

#include "common/archive/run_archive.h"
#include "common/records/file_io.h"
#include "common/testing/small_folder.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb;
using namespace zb::index;

TEST(TableStatus, EachOptionSetsItsRows) {
    struct Case {
        TableSetOptions options;
        // Sets whose tables 0..5 are in use (2), and their table 6 (3 where the set has a last table).
        std::vector<int> inUse;
        std::vector<int> lastTable;
        bool das, dasShoe;
    };
    const std::vector<Case> cases = {
        {{}, {0}, {}, false, false},
        {{true, false, false, false}, {0}, {}, true, false},
        {{true, true, false, false}, {0, 1}, {1}, true, true},
        {{false, false, true, false}, {0, 2}, {2}, false, false},
        {{false, true, true, false}, {0, 1, 2, 3}, {1, 2, 3}, false, false},
        {{false, false, false, true}, {0, 6}, {}, false, false},
    };
    for (const Case& c : cases) {
        PlayStrategyRecord s;
        s.tableSetMode(7, 3) = 9;  // set 7 is not touched
        resetTableStatus(s, c.options);
        for (int set = 0; set <= 6; ++set)
            for (int table = 0; table <= 6; ++table) {
                SCOPED_TRACE(::testing::Message() << "set " << set << " table " << table);
                std::int16_t want = 4;
                const bool used = std::find(c.inUse.begin(), c.inUse.end(), set) != c.inUse.end();
                if (used && table <= 5) want = 2;
                if (table == 6 && std::find(c.lastTable.begin(), c.lastTable.end(), set) != c.lastTable.end())
                    want = 3;
                if (set == 4 && table == 4 && c.das) want = 2;
                if (set == 5 && table == 4 && c.dasShoe) want = 2;
                EXPECT_EQ(tableStatus(s, set, table), want);
            }
        EXPECT_EQ(tableStatus(s, 7, 3), 9);
    }
}

TEST(IndexArchive, NumberSkipsTakenNamesAndWritesTheKindXRecord) {
    for (const char* taken : {"sl7.SZP", "sl7.REP"}) {
        SCOPED_TRACE(taken);
        zb::testing::TempFolder folder;
        writeFileAtomic(folder / taken, {});
        writeFileAtomic(folder / "temp.rep", Bytes(404, ' '));
        std::int32_t last = 6;
        int saves = 0;
        const ArchiveOutcome out = archiveIndexReport(folder.path(), last, "Six Deck Hi-Lo", [&] { ++saves; }, 0);
        EXPECT_TRUE(out.problems.empty());
        EXPECT_EQ(out.number, 8);
        EXPECT_EQ(last, 8);
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(std::filesystem::file_size(folder / "sl8.REP"), 404u);
        EXPECT_FALSE(std::filesystem::exists(folder / "temp.rep"));
        const auto log = readArchiveLog(folder.path(), 8);
        ASSERT_TRUE(log.has_value());
        EXPECT_EQ(log->ArchiveKind, "X");
        EXPECT_EQ(log->ArchiveName.substr(0, 14), "Six Deck Hi-Lo");
        EXPECT_EQ(log->ArchiveRounds, 0.0f);
    }
}

TEST(IndexArchive, AStoppedRunsEntrySaysItIsIncomplete) {
    for (const bool stopped : {false, true}) {
        zb::testing::TempFolder folder;
        writeFileAtomic(folder / "temp.rep", Bytes(404, ' '));
        std::int32_t last = 0;
        archiveIndexReport(
            folder.path(), last, "Six Deck Hi-Lo", [] {}, 0, stopped);
        const auto log = readArchiveLog(folder.path(), 1);
        ASSERT_TRUE(log.has_value());
        std::string notes = stopped ? kStoppedNote : "";
        notes.resize(80, ' ');
        EXPECT_EQ(log->ArchiveNotes, notes) << stopped;
    }
}

TEST(IndexArchive, FailuresAreToldAndTheReportIsKept) {
    zb::testing::TempFolder folder;
    writeFileAtomic(folder / "temp.rep", Bytes(404, ' '));
    std::int32_t last = 0;
    // The settings cannot be saved and ARC.LOG cannot be written (a folder has its name).
    std::filesystem::create_directory(folder / "ARC.LOG");
    const ArchiveOutcome out = archiveIndexReport(
        folder.path(), last, "x", [] { throw std::runtime_error("disk full"); }, 0);
    EXPECT_EQ(out.number, 1);
    ASSERT_EQ(out.problems.size(), 2u);
    EXPECT_NE(out.problems[0].find("settings"), std::string::npos);
    EXPECT_NE(out.problems[1].find("ARC.LOG"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "sl1.REP"));

    // A run that wrote no record still archives an empty report.
    std::filesystem::remove(folder / "ARC.LOG");
    const ArchiveOutcome empty = archiveIndexReport(
        folder.path(), last, "x", [] {}, 0);
    EXPECT_EQ(empty.number, 2);
    EXPECT_EQ(std::filesystem::file_size(folder / "sl2.REP"), 0u);
}

// On a data folder that fills up, at every level of room up to some 400 KB:
// a run whose report holds no rows, ended where the settings and the
// archive index cannot be written, leaves no empty "sl<N>.REP" without its
// record (the next start would keep it aside as unreadable); a report that
// is archived has its record.
TEST(IndexArchive, AFullDataFolderLeavesNoReportWithoutItsRecord) {
    zb::testing::SmallFolder small(1024 * 1024);
    SKIP_WITHOUT_SMALL_FOLDER(small);
    // An archive index of 300 runs (some 90 KB), which its rewrite needs room for.
    const Bytes log(300 * ArchiveLogRecord::kSize, ' ');
    int unarchived = 0;
    for (std::uintmax_t room = 0; room <= 400 * 1024; room += 4096) {
        SCOPED_TRACE(room);
        small.makeRoom();
        for (const auto& entry : std::filesystem::directory_iterator(small.path()))
            std::filesystem::remove(entry.path());
        writeFileAtomic(small / ArchiveLogRecord::kFileName, log);
        small.fill(room);
        std::int32_t last = 300;
        const ArchiveOutcome out = archiveIndexReport(
            small.path(), last, "Six Deck Hi-Lo",
            [&] { writeFileAtomic(small / "zuvuzira.dat", Bytes(3000, 1)); }, 0);
        if (out.number == 0) {
            ++unarchived;
            EXPECT_FALSE(std::filesystem::exists(small / "sl301.REP"));
            EXPECT_FALSE(out.problems.empty());
        } else {
            EXPECT_TRUE(readArchiveLog(small.path(), out.number).has_value()) << "a report without its record";
        }
        EXPECT_FALSE(std::filesystem::exists(small / "temp.rep"));
    }
    EXPECT_GT(unarchived, 0) << "no level of room was too little";
}

}  // namespace
