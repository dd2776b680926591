// The data folder at a start after the program was killed while it archived
// a run: each state a kill at a step of the archive's write leaves (the
// payload half written, the zip half written, the zip without its index
// record, the index record without the counter) is put right at the next
// start, the program's own temporary files go, and the archive lists every
// run whole. Files of the user's that cannot be read are named, once, and
// left as they were.
#include "app/setup/logic/files_at_start.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/archive/archive_at_start.h"
#include "common/archive/archive_log_record.h"
#include "common/archive/archive_sim.h"
#include "common/archive/archive_tree_model.h"
#include "common/archive/archive_zip.h"
#include "common/archive/run_archive.h"
#include "common/index_db/index_db.h"
#include "common/records/batch_list_record.h"
#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/records/index_report_record.h"
#include "common/records/quillam_table_record.h"
#include "common/records/seat_setup_record.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/results/results_serializer.h"
#include "common/run/run_inputs.h"
#include "common/testing/small_folder.h"
#include "common/testing/temp_folder.h"

namespace files_at_start_cases {
namespace {

namespace fs = std::filesystem;
using namespace zb;

// A process id that is not this test's: the earlier run that was killed.
constexpr pid_t kKilledRun = 1;

// What the program archives.
enum class Payload { Run, OlderRun, BatchTable, IndexReport };

// A folder of its own beside the data folder, to open an archive in.
class UnpackedFolder {
public:
    UnpackedFolder() : path_(zb::testing::testFolderPath("zb_open_")) { fs::create_directories(path_); }
    ~UnpackedFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The rounds of every run archived here.
constexpr float kRounds = 1234567;

class FilesAtStart : public ::testing::Test {
public:  // the cases' steps are handed the fixture
    fs::path folder() const { return dir.path(); }

    // Archives under the next number what the program archives, exactly as
    // it writes it: a run (with its exact-counts trailer, or an older one
    // without), a batch's table, an index report.
    int32_t archive(const std::string& setupName, Payload kind = Payload::Run) {
        SetupPair pair;
        pair.seat.SetupName = setupName;
        SettingsRecord settings;
        settings.LastArchiveNumber = counter;
        if (kind == Payload::Run) {
            ResultsBlock results;
            results.single(4) = kRounds;
            ArchiveSimInput in;
            in.dataFolder = folder();
            in.settings = &settings;
            in.keepArchiveNumber = [this](int32_t n) { counter = n; };
            in.current = &pair;
            in.results = &results;
            in.multiSimCount = 1;
            in.when = 1700000000;
            const ArchiveResult result = ArchiveSim(in);
            EXPECT_TRUE(result.zip.ok()) << result.zip.detail;
            return result.number;
        }
        if (kind == Payload::OlderRun) {
            ResultsBlock results;
            results.single(4) = kRounds;
            ArchiveContents contents;
            SaveResultsBlock(results, contents.savedResults);
            contents.seatSetup = pair.seat.toBytes();
            contents.simSetup = pair.sim.toBytes();
            ArchiveRunInfo info;
            info.setupName = setupName;
            info.rounds = kRounds;
            info.when = 1700000000;
            const ArchiveResult result = archiveRun(
                folder(), counter, [this](int32_t n) { counter = n; }, contents, info);
            EXPECT_TRUE(result.zip.ok()) << result.zip.detail;
            return result.number;
        }
        const int32_t number = takeArchiveNumber(folder(), counter, {});
        ArchiveLogRecord record;
        record.ArchiveName = setupName;
        if (kind == Payload::BatchTable) {
            // Every table record the batch's image (its first cell's rounds a
            // figure a results block's version could be), then the set-up pair.
            QuillamTableRecordA image;
            image.RoundsByCell[0] = 523;
            image.LayoutVersion = quillam_file::kLayoutVersion;
            std::vector<std::pair<int, Bytes>> records;
            for (int r = 1; r <= quillam_file::kTableRecords; ++r)
                records.emplace_back(r, image.toBytes());
            records.emplace_back(quillam_file::kSeatSetupRecord, pair.seat.toBytes());
            records.emplace_back(quillam_file::kSimSetupRecord, pair.sim.toBytes());
            writeQuillamRecords(folder() / quillam_file::kFileName, records);
            record.ArchiveKind = "Y";
            writeArchiveLog(folder(), number, record);
            EXPECT_TRUE(zipFiles(folder() / archiveFileName(number),
                                 {{folder() / quillam_file::kFileName, quillam_file::kFileName}})
                            .ok());
            return number;
        }
        writeIndexReportFile(folder() / reportFileName(number), {IndexReportRecord(), IndexReportRecord()});
        record.ArchiveKind = "X";
        writeArchiveLog(folder(), number, record);
        return number;
    }
    // Opens an archive as the window that shows it does; empty when it
    // opens, else why not.
    std::string open(const std::string& name) const {
        const auto record = readArchiveLog(folder(), *archiveNumberOf(name, name.substr(name.size() - 4)));
        if (!record) return "no record";
        try {
            if (record->ArchiveKind == "X") {
                const auto rows = readIndexReportFile(folder() / name);
                return rows.size() == 2 ? "" : "the report holds " + std::to_string(rows.size()) + " rows";
            }
            const UnpackedFolder unpacked;
            if (record->ArchiveKind == "Y") {
                const ZipResult zip = unzipExpected(folder() / name, unpacked.path(),
                                                    {{quillam_file::kFileName, quillam_file::kLongestFile}});
                if (!zip.ok()) return zip.message();
                const QuillamTablePair pair = readQuillamTablePair(unpacked.path() / quillam_file::kFileName,
                                                                   quillam_file::recordNumberA(1, 0));
                return pair.a.rounds(0, 0) == 523 ? "" : "the table's cells are not the batch's";
            }
            const ZipResult zip = unzipExpected(folder() / name, unpacked.path(),
                                                {{archive::kPayloadName, archive::kPayloadMaxSize}});
            if (!zip.ok()) return zip.message();
            ResultsBlock results;
            ReadResultsBlock(results, unpacked.path() / archive::kPayloadName);
            if (results.single(4) != kRounds) return "the results are not the run's";
            if (trimBlanks(ReadArchiveHeader(unpacked.path() / archive::kPayloadName).pair.seat.SetupName) !=
                trimBlanks(record->ArchiveName))
                return "the set-up is not the one listed";
            return record->ArchiveRounds == kRounds ? "" : "the listed rounds are not the run's";
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    // The group an archive is listed under, and its text there.
    std::pair<std::string, std::string> listedAs(const std::string& name) const {
        const ArchiveTreeModel tree = buildArchiveTree(folder(), {});
        const int at = tree.find(name);
        if (at < 0) return {};
        const ArchiveTreeNode& node = tree.nodes[static_cast<std::size_t>(at)];
        return {tree.nodes[static_cast<std::size_t>(node.parent)].text, node.text};
    }
    void write(const std::string& name, const Bytes& bytes) {
        std::ofstream out(folder() / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes log() const { return readWholeFile(folder() / "ARC.LOG"); }
    static Bytes firstRecordOf(const Bytes& log) {
        return Bytes(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(ArchiveLogRecord::kSize));
    }
    void cutLog(std::size_t length) {
        Bytes bytes = log();
        bytes.resize(length);
        write("ARC.LOG", bytes);
    }
    // The archive tree's runs: their file names.
    std::vector<std::string> listed() const {
        std::vector<std::string> runs;
        for (const ArchiveTreeNode& node : buildArchiveTree(folder(), {}).nodes)
            if (node.isEntry) runs.push_back(node.key);
        std::sort(runs.begin(), runs.end());
        return runs;
    }
    std::vector<std::string> hiddenFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder()))
            if (entry.path().filename().string()[0] == '.') names.push_back(entry.path().filename().string());
        return names;
    }
    std::string joined(const std::vector<std::string>& lines) const {
        std::string all;
        for (const std::string& line : lines)
            all += line + "\n";
        return all;
    }

    zb::testing::TempFolder dir;
    int32_t counter = 0;
};

using Strings = std::vector<std::string>;

// A step of a multi-sim series killed between its zip and its index record:
// the next start lists it again with its series (kind "M", the step's
// title), where the series lists its other steps, not under Basic
// Simulations.
TEST_F(FilesAtStart, AMultiSimStepKilledAtItsIndexRecordIsListedWithItsSeries) {
    SetupPair pair;
    pair.seat.SetupName = "LS";
    pair.seat.SetupTitle = "LS on";
    pair.sim.MultiSimKinds[0] = 9;  // a rule off, then on: two steps
    SettingsRecord settings;
    ResultsBlock results;
    results.single(4) = kRounds;
    ArchiveSimInput in;
    in.dataFolder = folder();
    in.settings = &settings;
    in.keepArchiveNumber = [this](int32_t n) { counter = n; };
    in.current = &pair;
    in.results = &results;
    in.multiSimCount = 2;
    in.when = 1700000000;
    ASSERT_EQ(ArchiveSim(in).number, 1);
    const ArchiveLogRecord asArchived = *readArchiveLog(folder(), 1);
    ASSERT_EQ(asArchived.ArchiveKind, "M");
    fs::remove(folder() / "ARC.LOG");

    const setup::FilesAtStart start = setup::checkFilesAtStart(folder(), ::getpid(), "");
    EXPECT_NE(
        start.message.find("sl1.SZP had no record in the archive index: it is listed again as a step of "
                           "the multi-sim \"LS\" under Multi-Simulations."),
        std::string::npos)
        << start.message;
    const auto record = readArchiveLog(folder(), 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ArchiveKind, "M");
    EXPECT_EQ(trimBlanks(record->ArchiveName), trimBlanks(asArchived.ArchiveName));
    EXPECT_EQ(trimBlanks(record->ArchiveName2), "LS on");
    const ArchiveTreeModel tree = buildArchiveTree(folder(), {});
    const int at = tree.find("sl1.SZP");
    ASSERT_GE(at, 0);
    const ArchiveTreeNode& series =
        tree.nodes[static_cast<std::size_t>(tree.nodes[static_cast<std::size_t>(at)].parent)];
    EXPECT_EQ(tree.nodes[static_cast<std::size_t>(series.parent)].text, "Multi-Simulations");
}

// One case each for the steps of the archive's write: the state a kill there
// leaves, what the next start says, and what the archive lists after it.
// Every kind the program archives is listed again under its own group, and
// opens as what it is.
TEST_F(FilesAtStart, AKillAtEachStepOfTheArchivesWriteIsPutRightAtTheNextStart) {
    // Archive 2 of `kind` stored whole, then its index record lost.
    const auto withoutItsRecord = [](Payload kind) {
        return [kind](FilesAtStart& t) {
            const Bytes before = t.log();
            t.archive("Hi-Lo six decks", kind);
            t.write("ARC.LOG", before);
            t.counter = 1;
        };
    };
    struct Case {
        const char* step;
        std::function<void(FilesAtStart&)> killedAt;  // run 1 is archived whole before
        Strings listedAfter;
        const char* said;   // a part of the message; empty: nothing said
        const char* group;  // where the second archive is listed; empty: nothing listed
    } cases[] = {
        {"writing the payload",
         [](FilesAtStart& t) {
             t.write(".temp.SZZ.tmp" + std::to_string(kKilledRun) + "_4", Bytes(355804, 7));
         },
         {"sl1.SZP"},
         "",
         ""},
        {"writing the zip",
         [](FilesAtStart& t) {
             t.write(".sl2.SZP.tmp" + std::to_string(kKilledRun), Bytes(100, 1));
             t.write(".sl2.SZP.tmp" + std::to_string(kKilledRun) + ".Ab3xZ9", Bytes(5000, 2));
         },
         {"sl1.SZP"},
         "",
         ""},
        {"between the zip and its index record: a run",
         withoutItsRecord(Payload::Run),
         {"sl1.SZP", "sl2.SZP"},
         "sl2.SZP had no record in the archive index: it is listed again as \"Hi-Lo six decks\" under Basic "
         "Simulations.",
         "Basic Simulations"},
        {"between the zip and its index record: an older run, without the exact counts",
         withoutItsRecord(Payload::OlderRun),
         {"sl1.SZP", "sl2.SZP"},
         "sl2.SZP had no record in the archive index: it is listed again as \"Hi-Lo six decks\" under Basic "
         "Simulations.",
         "Basic Simulations"},
        {"a zeroed record: a batch's table",
         withoutItsRecord(Payload::BatchTable),
         {"sl1.SZP", "sl2.SZP"},
         "sl2.SZP had no record in the archive index: it is listed again as the batch \"Hi-Lo six decks\" "
         "under User Simulations.",
         "User Simulations"},
        {"between the report and its index record: an index report",
         withoutItsRecord(Payload::IndexReport),
         {"sl1.SZP", "sl2.REP"},
         "sl2.REP had no record in the archive index: it is listed again under ZbIndex Simulations.",
         "ZbIndex Simulations"},
        {"writing the index record",
         [](FilesAtStart& t) {
             const Bytes before = t.log();
             t.archive("Hi-Lo six decks");
             t.write("ARC.LOG", before);
             t.write(".ARC.LOG.tmp" + std::to_string(kKilledRun) + "_9", Bytes(300, 3));
             t.counter = 1;
         },
         {"sl1.SZP", "sl2.SZP"},
         "sl2.SZP had no record in the archive index",
         "Basic Simulations"},
        {"between the index record and the counter",
         [](FilesAtStart& t) {
             t.archive("Hi-Lo six decks");
             t.counter = 1;
         },
         {"sl1.SZP", "sl2.SZP"},
         "",
         "Basic Simulations"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        for (const auto& entry : fs::directory_iterator(folder()))
            fs::remove(entry.path());
        counter = 0;
        ASSERT_EQ(archive("Basic run"), 1);
        const Bytes firstRecord = firstRecordOf(log());
        c.killedAt(*this);

        const setup::FilesAtStart start = setup::checkFilesAtStart(folder(), ::getpid(), "");
        EXPECT_TRUE(hiddenFiles().empty()) << joined(hiddenFiles());
        EXPECT_EQ(listed(), c.listedAfter);
        if (*c.said == '\0')
            EXPECT_EQ(start.message, "");
        else
            EXPECT_NE(start.message.find(c.said), std::string::npos) << start.message;
        EXPECT_EQ(firstRecordOf(log()), firstRecord);
        for (const std::string& name : listed())
            EXPECT_EQ(open(name), "") << name;
        if (*c.group != '\0') {
            const auto [group, text] = listedAs(c.listedAfter.back());
            EXPECT_EQ(group, c.group);
            const std::string name =
                c.group == std::string("ZbIndex Simulations") ? "Index report" : "Hi-Lo six decks";
            EXPECT_NE(text.find(name), std::string::npos) << text;
        }
        // Said once: the next start finds nothing to say.
        EXPECT_EQ(setup::checkFilesAtStart(folder(), ::getpid(), "").message, "");
        // The next run takes a number no archive holds.
        const int32_t next = archive("Next run");
        EXPECT_EQ(next, static_cast<int32_t>(c.listedAfter.size()) + 1);
        EXPECT_EQ(listed().size(), c.listedAfter.size() + 1);
    }
}

// The state the issue found: the zip of run 1 without its record, then run 2
// archived, which filled record 1 with zero bytes; run 1 was never shown.
TEST_F(FilesAtStart, AnArchiveWhoseRecordIsAllZeroIsListedAgain) {
    archive("Killed run");
    fs::remove(folder() / "ARC.LOG");
    ASSERT_EQ(archive("Next run"), 2);
    ASSERT_EQ(log().size(), 2 * ArchiveLogRecord::kSize);

    const ArchiveAtStart start = reconcileArchiveAtStart(folder());
    EXPECT_EQ(start.listedAgain, 1);
    EXPECT_EQ(listed(), (Strings{"sl1.SZP", "sl2.SZP"}));
    const auto record = readArchiveLog(folder(), 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(trimBlanks(record->ArchiveName), "Killed run");
    EXPECT_EQ(trimBlanks(record->ArchiveNotes), kListedAgainNote);
    EXPECT_TRUE(oleDateInRange(record->ArchiveDate));
}

// An archive without its record that cannot be read is kept aside under a
// name that says so, never deleted; an index report without its record is
// listed as an index report again.
TEST_F(FilesAtStart, AnUnreadableArchiveWithoutItsRecordIsKeptAsideAndNamed) {
    archive("Basic run");
    write("sl2.SZP", Bytes(700, 9));
    write("sl3.REP", Bytes(404, 0));
    const ArchiveAtStart start = reconcileArchiveAtStart(folder());
    EXPECT_EQ(start.keptAside, 1);
    EXPECT_TRUE(fs::exists(folder() / "sl2.SZP.unreadable"));
    EXPECT_FALSE(fs::exists(folder() / "sl2.SZP"));
    EXPECT_NE(joined(start.said).find("sl2.SZP had no record in the archive index and cannot be read"),
              std::string::npos)
        << joined(start.said);
    EXPECT_NE(joined(start.said).find("it was kept as \"sl2.SZP.unreadable\""), std::string::npos);
    EXPECT_EQ(listed(), (Strings{"sl1.SZP", "sl3.REP"}));

    // A batch's table, archived under the same entry name as a run, is
    // listed again as a batch, not kept aside.
    write("table", Bytes(quillam_file::kRecordSize * 2, 3));
    ASSERT_TRUE(zipFiles(folder() / "sl4.SZP", {{folder() / "table", "temp.SZZ"}}).ok());
    fs::remove(folder() / "table");
    const ArchiveAtStart batch = reconcileArchiveAtStart(folder());
    EXPECT_EQ(batch.listedAgain, 1) << joined(batch.said);
    EXPECT_EQ(batch.keptAside, 0);
    const auto record = readArchiveLog(folder(), 4);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ArchiveKind, "Y");
    EXPECT_EQ(listed(), (Strings{"sl1.SZP", "sl3.REP", "sl4.SZP"}));
}

// A file named like an archive is listed again only when it is what its name
// says; one whose number lies far past the index's end gets the first free
// number after it, so that the index never grows by more than a few empty
// records, and a second start finds nothing to do.
TEST_F(FilesAtStart, AStrayFileNamedLikeAnArchiveNeverPadsTheIndex) {
    // Archive 2 of `kind` without its record, under the name `as`.
    const auto stored = [](Payload kind, const char* as) {
        return [kind, as](FilesAtStart& t) {
            const Bytes before = t.log();
            const int32_t number = t.archive("Hi-Lo six decks", kind);
            t.write("ARC.LOG", before);
            t.counter = 1;
            const std::string name =
                kind == Payload::IndexReport ? reportFileName(number) : archiveFileName(number);
            fs::rename(t.folder() / name, t.folder() / as);
        };
    };
    struct Case {
        const char* stray;
        std::function<void(FilesAtStart&)> put;
        Strings listedAfter;
        const char* said;
        std::size_t recordsAfter;
    } cases[] = {
        {"an empty report far past the end",
         [](FilesAtStart& t) { t.write("sl1000000.REP", {}); },
         {"sl1.SZP"},
         "sl1000000.REP had no record in the archive index and cannot be read (it is empty); it was kept as "
         "\"sl1000000.REP.unreadable\".",
         1},
        {"a report of part-records",
         [](FilesAtStart& t) { t.write("sl3.REP", Bytes(500, 0)); },
         {"sl1.SZP"},
         "sl3.REP had no record in the archive index and cannot be read (it is not an index report: 500 "
         "bytes, not a whole number of 404-byte records)",
         1},
        {"a report far past the end",
         stored(Payload::IndexReport, "sl1000000.REP"),
         {"sl1.SZP", "sl2.REP"},
         "sl1000000.REP had no record in the archive index: it is listed again, now sl2.REP, under ZbIndex "
         "Simulations.",
         2},
        {"a run far past the end",
         stored(Payload::Run, "sl2000000000.SZP"),
         {"sl1.SZP", "sl2.SZP"},
         "sl2000000000.SZP had no record in the archive index: it is listed again, now sl2.SZP, as \"Hi-Lo "
         "six decks\" under Basic Simulations.",
         2},
        {"a run a few numbers past the end keeps its number",
         stored(Payload::Run, "sl40.SZP"),
         {"sl1.SZP", "sl40.SZP"},
         "sl40.SZP had no record in the archive index: it is listed again as \"Hi-Lo six decks\" under Basic "
         "Simulations.",
         40},
        {"a zip that holds neither a run nor a batch",
         [](FilesAtStart& t) {
             t.write("table", Bytes(5000, 3));
             ASSERT_TRUE(zipFiles(t.folder() / "sl5.SZP", {{t.folder() / "table", "temp.SZZ"}}).ok());
             fs::remove(t.folder() / "table");
         },
         {"sl1.SZP"},
         "sl5.SZP had no record in the archive index and cannot be read (it holds neither a run nor a "
         "batch's table (5,000 bytes)); it was kept as \"sl5.SZP.unreadable\".",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stray);
        for (const auto& entry : fs::directory_iterator(folder()))
            fs::remove(entry.path());
        counter = 0;
        ASSERT_EQ(archive("Basic run"), 1);
        c.put(*this);
        std::vector<std::string> namesBefore;
        for (const auto& entry : fs::directory_iterator(folder()))
            namesBefore.push_back(entry.path().filename().string());

        const setup::FilesAtStart start = setup::checkFilesAtStart(folder(), ::getpid(), "");
        EXPECT_NE(start.message.find(c.said), std::string::npos) << start.message;
        EXPECT_EQ(log().size(), c.recordsAfter * ArchiveLogRecord::kSize);
        EXPECT_EQ(listed(), c.listedAfter);
        for (const std::string& name : listed())
            EXPECT_EQ(open(name), "") << name;
        // Nothing is removed: every file is there, under its name or one it was given.
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder()))
            ++files;
        EXPECT_EQ(files, namesBefore.size() + (fs::exists(folder() / "ARC.LOG") ? 0u : 1u));
        // A second start changes nothing.
        const Bytes index = log();
        EXPECT_EQ(setup::checkFilesAtStart(folder(), ::getpid(), "").message, "");
        EXPECT_EQ(log(), index);
    }
}

// Damaged files at start: each is named once, with what was done with it,
// and nothing else is lost; a cut archive index no longer drops its runs.
TEST_F(FilesAtStart, DamagedFilesAreNamedOnceAndNothingElseIsLost) {
    for (const char* name : {"One", "Two", "Three"})
        archive(name);
    sqlite3* locker = nullptr;  // the other program's hold on the index database
    struct Case {
        const char* what;
        std::function<void(FilesAtStart&)> damage;
        const char* said;
        Strings listedAfter;
    } cases[] = {
        {"a cut archive index",
         [](FilesAtStart& t) { t.cutLog(2 * ArchiveLogRecord::kSize + 100); },
         "The archive index ARC.LOG was cut short (524 bytes",
         {"sl1.SZP", "sl2.SZP", "sl3.SZP"}},
        {"a damaged archive",
         [](FilesAtStart& t) { t.write("sl2.SZP", Bytes(3000, 5)); },
         "sl2.SZP is damaged (its zip cannot be opened or holds no run); it was left as it was",
         {"sl1.SZP", "sl2.SZP", "sl3.SZP"}},
        {"a cut playing strategy",
         [](FilesAtStart& t) { t.write("USP105.dat", Bytes(1000, 1)); },
         "The playing strategy USP105.dat cannot be read (1,000 bytes, at least 17,008 expected); it was "
         "left as it was.",
         {"sl1.SZP", "sl2.SZP", "sl3.SZP"}},
        {"a cut betting strategy",
         [](FilesAtStart& t) { t.write("sambet7.zb", Bytes(23511, 1)); },
         "The betting strategy sambet7.zb cannot be read (23,511 bytes, 23,512 expected)",
         {"sl1.SZP", "sl2.SZP", "sl3.SZP"}},
        {"a cut set-up",
         [](FilesAtStart& t) { t.write("My game.zba", Bytes(17000, 1)); },
         "The set-up My game.zba cannot be read (17,000 bytes, 17,564 expected)",
         {"sl1.SZP", "sl2.SZP", "sl3.SZP"}},
        {"a damaged index database",
         [](FilesAtStart& t) { t.write(indexdb::kFileName, Bytes(4096, 0x5A)); },
         "The index database ZbD.mdb cannot be read; it was left as it was",
         {"sl1.SZP", "sl2.SZP", "sl3.SZP"}},
        {"a whole index database another program holds",
         [&locker](FilesAtStart& t) {
             { indexdb::IndexDatabase(t.folder() / indexdb::kFileName).insert(indexdb::IndRow{}); }
             ASSERT_EQ(sqlite3_open((t.folder() / indexdb::kFileName).c_str(), &locker), SQLITE_OK);
             ASSERT_EQ(
                 sqlite3_exec(locker, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM Ind;",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
         },
         "The index database ZbD.mdb could not be checked: another program holds it. It was left as it was.",
         {"sl1.SZP", "sl2.SZP", "sl3.SZP"}},
    };
    const Bytes whole = log();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<fs::path, Bytes>> before;
        c.damage(*this);
        for (const auto& entry : fs::directory_iterator(folder()))
            if (entry.path().filename() != "ARC.LOG")
                before.emplace_back(entry.path(), readWholeFile(entry.path()));
        const setup::FilesAtStart start = setup::checkFilesAtStart(folder(), ::getpid(), "");
        EXPECT_NE(start.message.find(c.said), std::string::npos) << start.message;
        EXPECT_EQ(start.said.size(), 1u + (std::string(c.what) == "a cut archive index" ? 1u : 0u))
            << start.message;
        EXPECT_EQ(listed(), c.listedAfter);
        for (const auto& [file, bytes] : before)
            EXPECT_EQ(readWholeFile(file), bytes) << file;  // left as they were
        EXPECT_EQ(setup::checkFilesAtStart(folder(), ::getpid(), "").said.size(),
                  std::string(c.what) == "a cut archive index" ? 0u : 1u);
        // Back to a sound folder for the next case.
        sqlite3_close(locker);
        locker = nullptr;
        for (const char* name : {"USP105.dat", "sambet7.zb", "My game.zba", indexdb::kFileName})
            fs::remove(folder() / name);
        write("ARC.LOG", whole);
        if (std::string(c.what) == "a damaged archive") {
            fs::remove(folder() / "sl2.SZP");
            fs::remove(folder() / "sl3.SZP");
            write("ARC.LOG", Bytes(whole.begin(), whole.begin() + ArchiveLogRecord::kSize));
            counter = 1;
            archive("Two");
            archive("Three");
        }
    }
}

// A run the program was ended in (killed, or the desktop logged out) leaves
// its workers' files: the next start names the run, its set-up and the rounds
// its workers had saved, in the one message, and whether it was archived
// (killed after its archive was written, before its files went), and removes
// them; a batch is named as a batch. What a run's end kept on purpose (the
// workers' files of a run it could not archive) stays until the next run, and
// the start says nothing of it. Nothing else goes, and the start after it
// says nothing.
TEST_F(FilesAtStart, ARunEndedWithTheProgramIsNamedAndItsFilesRemoved) {
    const auto pair = [this](int instance, const std::string& name) {
        SetupPair files;
        files.seat.SetupName = name;
        saveSetupPair(folder(), tempSetupName(instance), files);
    };
    const auto workerResults = [this](int worker, double rounds) {
        ResultsBlock block;
        block.single(4) = rounds;
        WriteResultsBlockFile(block, folder() / ("xxx" + std::to_string(worker) + ".SZZ"));
    };
    const auto runCopy = [this](const char* copy, const std::string& name) {
        SetupPair files;
        files.seat.SetupName = name;
        saveSetupPair(folder(), copy, files);
        write(std::string(copy) + ".dat", Bytes(SettingsRecord::kSize, 0));
    };
    // The folder of a run's own strategies, holding one.
    const auto strategies = [this](const char* copy) {
        fs::create_directory(folder() / runStrategiesFolderName(copy));
        write(runStrategiesFolderName(copy) + "/USP40.dat", Bytes(10, 0));
    };
    // A run of entry `position` of the batch list "Nightly.btc" of the data
    // folder: its copy of the settings says so, as the run writes it.
    const auto inBatchList = [this](int position, const Strings& entries) {
        BatchListRecord list;
        for (std::size_t i = 0; i < entries.size(); ++i)
            list.setEntry(static_cast<int>(i) + 1, entries[i]);
        writeBatchListFile(folder() / "Nightly.btc", list);
        SetupPair files;
        files.seat.SetupName = entries[static_cast<std::size_t>(position) - 1];
        SettingsRecord settings;
        keepBatchPlace(settings, position, (folder() / "Nightly.btc").string(), folder());
        writeRunInputs(folder(), kSimulationRunCopyName, settings, files);
    };
    // A run of three workers as the program was ended in it: its copy of the
    // inputs, the workers' pairs, results and status files.
    const auto threeWorkers = [&] {
        runCopy(kSimulationRunCopyName, "Hi-Lo six decks");
        for (int worker = 1; worker <= 3; ++worker) {
            pair(worker, "Hi-Lo six decks");
            workerResults(worker, 650000);
            write("temp" + std::to_string(worker) + ".rep", {});
        }
    };
    struct Case {
        const char* left;
        std::function<void()> put;
        const char* said;  // empty: nothing is said
        Strings alsoLeft;  // beside the user's files
        std::size_t lines = 1;
    } cases[] = {
        {"three workers that had saved their results",
         [&] {
             pair(0, "Hi-Lo six decks");
             threeWorkers();
         },
         "A run of \"Hi-Lo six decks\" was interrupted (the program was ended while it ran): its workers had "
         "saved 1,950,000 rounds. It was not archived, and its files were removed from the data folder."},
        {"a run ended before its workers saved anything",
         [&] {
             pair(0, "Hi-Lo six decks");
             pair(1, "Hi-Lo six decks");
         },
         "A run of \"Hi-Lo six decks\" was interrupted (the program was ended while it ran): no rounds had "
         "been saved."},
        {"a run's own copy of its workers' inputs, before any worker wrote",
         [&] {
             runCopy(kSimulationRunCopyName, "Hi-Lo six decks");
             strategies(kSimulationRunCopyName);
         },
         "A run of \"Hi-Lo six decks\" was interrupted (the program was ended while it ran): no rounds had "
         "been saved."},
        {"a run's own strategies alone, its copy not yet written",
         [&] { strategies(kSimulationRunCopyName); },
         "A run was interrupted (the program was ended while it ran): no rounds had been saved."},
        {"a worker's results cut short",
         [&] {
             runCopy(kSimulationRunCopyName, "");
             write("xxx1.SZZ", Bytes(650580 / 2, 0));
         },
         "A run was interrupted (the program was ended while it ran): its workers' results could not be "
         "read."},
        {"a run archived whole, ended before its files went",
         [&] {
             threeWorkers();
             archive("Hi-Lo six decks");
         },
         "A run of \"Hi-Lo six decks\" was interrupted (the program was ended while it ran) after it was "
         "archived as sl1.SZP: its workers had saved 1,950,000 rounds, and its files were removed from the "
         "data "
         "folder.",
         {"ARC.LOG", "sl1.SZP", "temp.SZZ"}},
        {"a run ended in the write of its archive's index record",
         [&] {
             threeWorkers();
             archive("Hi-Lo six decks");
             fs::remove(folder() / "ARC.LOG");
             write(".ARC.LOG.tmp" + std::to_string(kKilledRun) + "_9", Bytes(300, 3));
         },
         "sl1.SZP had no record in the archive index: it is listed again as \"Hi-Lo six decks\" under Basic "
         "Simulations.\n\nA run of \"Hi-Lo six decks\" was interrupted (the program was ended while it ran) "
         "after it "
         "was archived as sl1.SZP",
         {"ARC.LOG", "sl1.SZP", "temp.SZZ"},
         2},
        {"a batch ended as its second item's copy was written",
         [&] {
             runCopy(kBatchRunCopyName, "Simple Six Deck Simulation");
             strategies(kBatchRunCopyName);
             write(".zzzztempQm.dat.tmp" + std::to_string(kKilledRun) + "_3", Bytes(100, 1));
             for (int worker = 1; worker <= 2; ++worker)
                 write("xxx" + std::to_string(worker) + ".SZZ", Bytes(quillam_file::kRecordSize * 4, 2));
             write(quillam_file::kFileName, Bytes(quillam_file::kRecordSize * 8, 3));
         },
         "A batch of \"Simple Six Deck Simulation\" was interrupted (the program was ended while it ran) "
         "before it was archived: the items it had played are lost, and its files were removed from the data "
         "folder."},
        {"a batch stopped by the program's end (a logout): its own pair alone",
         [&] {
             SetupPair files;
             files.seat.SetupName = "Simple Six Deck Simulation";
             saveSetupPair(folder(), kBatchRunCopyName, files);
         },
         "A batch of \"Simple Six Deck Simulation\" was interrupted (the program was ended while it ran) "
         "before it was archived: the items it had played are lost, and its files were removed from the data "
         "folder."},
        {"entry 2 of a batch list of four",
         [&] {
             inBatchList(2, {"One", "Hi-Lo six decks", "Three", "Four"});
             pair(1, "Hi-Lo six decks");
             workerResults(1, 650000);
         },
         "A run of \"Hi-Lo six decks\" was interrupted (the program was ended while it ran): its workers had "
         "saved 650,000 rounds. It was not archived, and its files were removed from the data folder. It was "
         "entry 2 of the batch list \"Nightly.btc\", which went no further: \"Three\" and \"Four\" were "
         "never "
         "run.",
         {"Nightly.btc"}},
        {"the last entry of a batch list",
         [&] {
             inBatchList(2, {"One", "Hi-Lo six decks"});
         },
         "no rounds had been saved. It was not archived, and its files were removed from the data folder. It "
         "was entry 2 of the batch list \"Nightly.btc\", which went no further: it was its last entry.",
         {"Nightly.btc"}},
        {"a batch list whose file went meanwhile",
         [&] {
             inBatchList(1, {"Hi-Lo six decks", "Two"});
             fs::remove(folder() / "Nightly.btc");
         },
         "It was entry 1 of the batch list \"Nightly.btc\", which went no further (the list could not be "
         "read "
         "to name the entries after it).",
         {}},
        {"the workers' files a run could not archive, kept by its end",
         [&] {
             for (int worker = 1; worker <= 3; ++worker)
                 workerResults(worker, 2e6);
         },
         "",
         {"xxx1.SZZ", "xxx2.SZZ", "xxx3.SZZ"},
         0},
        {"an index stage's own copy of its workers' inputs, before any column wrote",
         [&] {
             SettingsRecord settings;
             settings.WorkerIndexJob = -1;
             SetupPair stage;
             stage.seat.SetupName = "Hi-Lo six decks";
             writeRunInputs(folder(), kIndexStageSetupName, settings, stage);
             write("temp1.rep", {});
         },
         "A run of \"Hi-Lo six decks\" was interrupted (the program was ended while it ran): no rounds had "
         "been saved."},
        {"an index generation stopped by the program's end before its first row: its pair alone",
         [&] {
             SetupPair stage;
             stage.seat.SetupName = "Hi-Lo six decks";
             saveSetupPair(folder(), kIndexStageSetupName, stage);
         },
         "A run of \"Hi-Lo six decks\" was interrupted (the program was ended while it ran): no rounds had "
         "been saved. It was not archived, and its files were removed from the data folder."},
        {"an index generation's empty status files alone",
         [&] {
             for (int worker = 1; worker <= 3; ++worker)
                 write("temp" + std::to_string(worker) + ".rep", {});
         },
         "",
         {},
         0},
        {"an index generation killed at its report's first write: an empty temp.rep",
         [&] { write("temp.rep", {}); },
         "",
         {},
         0},
    };
    // What stays: the user's set-up, an index generation's column report that
    // holds rows, the index sequence's kept pair.
    const Strings kept{"Hi-Lo six decks.zba", "Hi-Lo six decks.cfa", "temp4.rep", "zzzztemp.zba",
                       "zzzztemp.cfa"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        for (const auto& entry : fs::directory_iterator(folder()))
            fs::remove_all(entry.path());
        counter = 0;
        saveSetupPair(folder(), "Hi-Lo six decks", SetupPair());
        saveSetupPair(folder(), "zzzztemp", SetupPair());
        write("temp4.rep", Bytes(IndexReportRecord::kSize, 0));
        c.put();

        const setup::FilesAtStart start = setup::checkFilesAtStart(folder(), ::getpid(), "");
        if (*c.said == '\0')
            EXPECT_EQ(start.message, "");
        else
            EXPECT_NE(start.message.find(c.said), std::string::npos) << start.message;
        EXPECT_EQ(start.said.size(), c.lines) << start.message;
        Strings left;
        for (const auto& entry : fs::directory_iterator(folder()))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        Strings want = kept;
        want.insert(want.end(), c.alsoLeft.begin(), c.alsoLeft.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(left, want);
        EXPECT_EQ(setup::checkFilesAtStart(folder(), ::getpid(), "").message, "");
    }
}

// On a data folder with no room left, a whole index database cannot be
// looked at (SQLite cannot make the files a write-ahead-log database needs):
// the start says so, not that it is damaged, and leaves it as it was.
TEST(FilesAtStartWithNoRoom, AWholeIndexDatabaseIsNotTakenForADamagedOne) {
    zb::testing::SmallFolder folder(2 << 20);
    SKIP_WITHOUT_SMALL_FOLDER(folder);
    const fs::path file = folder / indexdb::kFileName;
    {
        indexdb::IndexDatabase db(file);
        for (int row = 1; row <= 50; ++row)
            db.insert(indexdb::IndRow{});
    }
    const Bytes before = readWholeFile(file);
    for (const std::uintmax_t left : {0, 8192}) {
        SCOPED_TRACE(left);
        folder.fill(left);
        EXPECT_EQ(
            setup::checkFilesAtStart(folder.path(), ::getpid(), "").message,
            "The index database ZbD.mdb could not be checked: the data folder has no room left. It was left "
            "as it was.");
        EXPECT_EQ(readWholeFile(file), before);
        folder.makeRoom();
    }
    EXPECT_EQ(setup::checkFilesAtStart(folder.path(), ::getpid(), "").message, "");
}

// The start removes the temporary files of saves only, and never one of a
// process of this run.
TEST_F(FilesAtStart, OnlyStaleTemporaryFilesOfSavesAreRemoved) {
    const std::string self = std::to_string(::getpid());
    const Strings removed{".temp.SZZ.tmp12_0", ".zuvuzira.dat.tmp4711_3", ".sl2.SZP.tmp99",
                          ".sl2.SZP.tmp99.Q1w2E3", ".xxx3.SZZ.tmp77_1"};
    const Strings kept{".temp.SZZ.tmp" + self + "_0", "temp.SZZ",      ".hidden", ".notes.tmp", ".a.tmp12_x",
                       ".a.tmp12.toolong1",           "sl1.SZP.tmp12", ".tmp12"};
    for (const std::string& name : removed)
        write(name, {1});
    for (const std::string& name : kept)
        write(name, {1});
    EXPECT_EQ(setup::removeStaleTempFiles(folder(), ::getpid()), static_cast<int>(removed.size()));
    for (const std::string& name : removed)
        EXPECT_FALSE(fs::exists(folder() / name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(folder() / name)) << name;
}

// The workbooks the spreadsheet kept at a logout (nobody could be asked) are
// named at the next start, where they are; they stay there. Each finding of
// the start is a paragraph of its own.
TEST_F(FilesAtStart, WorkbooksKeptAtALogoutAreNamedAtTheNextStart) {
    EXPECT_EQ(setup::unsavedWorkbooksAtStart(folder()), "") << "no folder";
    const fs::path kept = folder() / setup::kUnsavedWorkbooksFolder;
    fs::create_directories(kept);
    EXPECT_EQ(setup::unsavedWorkbooksAtStart(folder()), "") << "an empty folder";
    std::ofstream(kept / "F1Book1 (unsaved).xlsx") << "x";
    std::ofstream(kept / "Bank (unsaved).xlsx") << "x";
    const std::string said = "Workbooks that were not saved when the program was ended are kept in " +
                             kept.string() + ": \"Bank (unsaved).xlsx\", \"F1Book1 (unsaved).xlsx\".";
    const setup::FilesAtStart start =
        setup::checkFilesAtStart(folder(), ::getpid(), "The settings were reset.");
    EXPECT_EQ(start.message, "The settings were reset.\n\n" + said);
    EXPECT_TRUE(fs::exists(kept / "Bank (unsaved).xlsx"));
    fs::remove(kept / "Bank (unsaved).xlsx");
    EXPECT_EQ(setup::unsavedWorkbooksAtStart(folder()),
              "A workbook that was not saved when the program was ended is kept in " + kept.string() +
                  ": \"F1Book1 (unsaved).xlsx\".");
}

}  // namespace
}  // namespace files_at_start_cases
