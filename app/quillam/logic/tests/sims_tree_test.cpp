// The archive page's tree, its selection rules, viewing, deleting, the
// exchange files and the upload copy, on small data folders.
#include "app/quillam/logic/sims_tree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "common/archive/archive_exchange.h"
#include "common/archive/archive_zip.h"
#include "common/records/quillam_table_record.h"

namespace sims_tree_cases {
namespace {

using namespace zb;
using namespace zb::quillam::sims;
namespace fs = std::filesystem;

// A file that can't be opened gives empty bytes and no error, so two missing files compare as
// equal. Tests that depend on a file being there must check that separately.
Bytes readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// a following call zips or copies the file.
void writeAll(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Every file of a folder with its bytes.
std::map<std::string, Bytes> snapshot(const fs::path& folder) {
    // The map is ordered by name, so two snapshots compare equal whatever order the folder is
    // listed in. A file added, removed or changed makes them differ; subfolders are not looked
    // into.
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = readAll(entry.path());
    return files;
}

// Gives each test a data folder and a sibling for files that come from outside. Both lie directly
// under the test's own folder, so an archive entry "../evil" unpacked in either would land at the
// top, where the tests look for it.
class SimsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("zb_sims_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "data");
        fs::create_directories(folder_ / "other");
        data_ = folder_ / "data";
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A sim "sl<N>.SZP" holding a small "temp.SZZ", with its record.
    void addSim(int number, const std::string& kind, const std::string& name = "Sim", float rounds = 0,
                const std::string& notes = "") {
        // One file in the sibling folder is rewritten for every sim, so after several calls it
        // holds the last sim's text. The number in the text tells the sims' tables apart.
        const fs::path table = folder_ / "other" / "temp.SZZ";
        writeAll(table, "table " + std::to_string(number));
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(zipFiles(data_ / ("sl" + std::to_string(number) + ".SZP"), {{table, "temp.SZZ"}}).ok());
        ArchiveLogRecord record;
        record.ArchiveName = name;
        record.ArchiveKind = kind;
        record.ArchiveRounds = rounds;
        record.ArchiveNotes = notes;
        // Every sim starts with the same date, so a test about date order has to rewrite the
        // record afterwards.
        record.ArchiveDate = oleDateFromCivil({2024, 3, 5, 14, 7, 9});
        writeArchiveLog(data_, number, record);
    }

    fs::path folder_;
    fs::path data_;
};

// The record's kind decides the branch: "Y" goes to the user's sims and "Z" to the included ones,
// while "I" and "U" appear in neither.
TEST_F(SimsFolder, TreeListsUserAndIncludedSimsOnly) {
    EXPECT_TRUE(buildSimsTree(data_, 0, "").user.empty());  // only the categories
    addSim(7, "Y", "Mine");
    addSim(10, "Z", "Theirs");
    addSim(8, "I", "Index");
    addSim(9, "U", "Uploaded");
    // The names lack a number, have one out of range or end differently. All are copies of a good
    // archive, so bad contents can't be what keeps them out.
    for (const char* skipped : {"slx.SZP", "sl0.SZP", "sl40000.SZP", "sl7.REP"})
        fs::copy_file(data_ / "sl7.SZP", data_ / skipped);
    const SimsTree tree = buildSimsTree(data_, 0, "");
    ASSERT_EQ(tree.user.size(), 1u);
    EXPECT_EQ(tree.user[0].key, "sl7.SZP");
    EXPECT_EQ(tree.user[0].number, 7);
    ASSERT_EQ(tree.included.size(), 1u);
    EXPECT_EQ(tree.included[0].key, "sl10.SZP");
}

// Order 0 puts the name first, orders 1 and 2 the date. Trailing blanks of the name and the
// seconds of the time are dropped, and zero rounds or empty notes leave no brackets behind.
TEST(SimsTreeText, NamesDatesRoundsAndNotes) {
    ArchiveLogRecord r;
    r.ArchiveName = "Six deck  ";
    r.ArchiveDate = oleDateFromCivil({2024, 3, 5, 14, 7, 9});
    struct Case {
        std::int16_t order;
        float rounds;
        std::string notes;
        std::string text;
        // Left empty, the date is written as year, month and day with a two-digit year.
        std::string dateForm = "";
    };
    // Notes of blanks only, or starting with a zero character, count as none. That last text is
    // built in two parts because a plain literal would end at its zero character and arrive empty.
    const std::vector<Case> cases{
        {0, 0, "", "Six deck - 24/03/05 14:07"},
        {1, 0, "", "24/03/05 14:07 - Six deck"},
        {2, 0, "", "24/03/05 14:07 - Six deck"},
        // The locale's short date form, as the viewer's lists write dates.
        {0, 0, "", "Six deck - 3/5/24 14:07", "M/d/yy"},
        {1, 0, "", "05/03/2024 14:07 - Six deck", "dd/MM/yyyy"},
        {2, 0, "", "05.03.24 14:07 - Six deck", "dd.MM.yy"},
        {0, 50'000'000.0f, "", "Six deck - 24/03/05 14:07 (50,000,000)"},
        // Whole numbers however many rounds, never "(1.2000e09)".
        {0, 1.2e9f, "", "Six deck - 24/03/05 14:07 (1,200,000,000)"},
        {0, 999'999'999.0f, "", "Six deck - 24/03/05 14:07 (1,000,000,000)"},  // as a Single it is 1e9
        {0, 0, std::string(80, ' '), "Six deck - 24/03/05 14:07"},
        {0, 0, "abc" + std::string(77, ' '), "Six deck - 24/03/05 14:07 [abc]"},
        {0, 0, std::string(1, '\0') + "abc", "Six deck - 24/03/05 14:07"},
        {1, 1234.0f, "n", "24/03/05 14:07 - Six deck (1,234) [n]"},
    };
    // One record serves all cases, so both changing fields are set on each pass and nothing
    // carries over from the case before.
    for (const Case& c : cases) {
        r.ArchiveRounds = c.rounds;
        r.ArchiveNotes = c.notes;
        EXPECT_EQ(nodeText(r, c.order, c.dateForm), c.text) << c.order << " " << c.rounds;
    }
}

TEST_F(SimsFolder, SortOrders) {
    addSim(1, "Y", "Beta");
    addSim(2, "Y", "Alpha");
    // Sim 1 gets the later date but the name that sorts last. Name order and oldest first
    // therefore agree here, and newest first is the one that reverses them.
    ArchiveLogRecord later = *readArchiveLog(data_, 1);
    later.ArchiveDate = oleDateFromCivil({2025, 1, 2, 9, 0, 0});
    writeArchiveLog(data_, 1, later);
    const auto keys = [&](std::int16_t order, const std::string& dateForm = "") {
        std::vector<std::string> out;
        for (const SimNode& n : buildSimsTree(data_, order, dateForm).user)
            out.push_back(n.key);
        return out;
    };
    EXPECT_EQ(keys(0), (std::vector<std::string>{"sl2.SZP", "sl1.SZP"}));  // by name
    EXPECT_EQ(keys(1), (std::vector<std::string>{"sl1.SZP", "sl2.SZP"}));  // newest first
    EXPECT_EQ(keys(2), (std::vector<std::string>{"sl2.SZP", "sl1.SZP"}));  // oldest first
}

// Dates written month first or day first no longer sort as text does: the
// date-first orders sort by the date, and one name's sims by date too.
TEST_F(SimsFolder, SortsByTheDateNotItsText) {
    // The dates are chosen so that text order goes wrong: written month first, 10/1/24 sorts
    // before 9/30/24, and 12/31/23 comes after 10/1/24 although it is the oldest.
    const struct {
        std::int32_t number;
        const char* name;
        CivilDateTime when;
    } sims[] = {{1, "Same", {2024, 9, 30, 8, 0, 0}},
                {2, "Same", {2024, 10, 1, 8, 0, 0}},
                {3, "Same", {2023, 12, 31, 8, 0, 0}},
                {4, "Other", {2024, 2, 1, 8, 0, 0}}};
    for (const auto& sim : sims) {
        addSim(sim.number, "Y", sim.name);
        ArchiveLogRecord record = *readArchiveLog(data_, sim.number);
        record.ArchiveDate = oleDateFromCivil(sim.when);
        writeArchiveLog(data_, sim.number, record);
    }
    const auto keys = [&](std::int16_t order, const std::string& dateForm) {
        std::vector<std::string> out;
        for (const SimNode& n : buildSimsTree(data_, order, dateForm).user)
            out.push_back(n.key);
        return out;
    };
    // "Other" comes before the three sims named "Same", and those follow from oldest to newest: 3,
    // 1, 2.
    const std::vector<std::string> byName{"sl4.SZP", "sl3.SZP", "sl1.SZP", "sl2.SZP"};
    const std::vector<std::string> oldestFirst{"sl3.SZP", "sl4.SZP", "sl1.SZP", "sl2.SZP"};
    // Reversing the list is enough because no two sims share a date, so no tie has to be settled.
    const std::vector<std::string> newestFirst(oldestFirst.rbegin(), oldestFirst.rend());
    for (const char* form : {"M/d/yy", "dd/MM/yyyy", "d.M.yyyy"}) {
        EXPECT_EQ(keys(0, form), byName) << form;
        EXPECT_EQ(keys(1, form), newestFirst) << form;
        EXPECT_EQ(keys(2, form), oldestFirst) << form;
    }
}

// Each command has its own decide function, which only judges the selection: it returns whether to
// go on, the message if not, and the keys to work on. Nothing on disk is touched.
TEST(SimsSelection, CommandsRefuseCategoriesAndEmptySelections) {
    // A node is its key, its children's keys and its parent's key. The parent tells a user's sim
    // from an included one, which matters for uploading.
    const SelectedNode sim{"sl1.SZP", {}, kUserKey};
    const SelectedNode other{"sl2.SZP", {}, kIncludedKey};
    const SelectedNode user{kUserKey, {"sl1.SZP"}, kSimsKey};
    const SelectedNode sims{kSimsKey, {kIncludedKey, kUserKey}, kRootKey};
    struct Case {
        const char* what;
        Decision (*decide)(const Selection&);
        Selection selection;
        bool go;
        std::string message;
    };
    // Viewing accepts several sims and takes the first, while notes, export and upload insist on
    // one. With nothing selected, export asks for a file where viewing, deleting and notes ask for
    // a sim.
    const std::vector<Case> cases{
        {"view nothing", decideView, {}, false, kClickSimFirst},
        {"view category", decideView, {sims}, false, kMajorCategory},
        {"view user category", decideView, {user}, false, kMajorCategory},
        {"view three", decideView, {other, sim, sim}, true, ""},
        {"delete nothing", decideDelete, {}, false, kClickSimFirst},
        {"delete category", decideDelete, {sims}, false, kMajorCategory},
        {"note nothing", decideNote, {}, false, kClickSimFirst},
        {"note category", decideNote, {user}, false, kMajorCategory},
        {"note two", decideNote, {sim, other}, false, kOneNoteAtATime},
        {"note one", decideNote, {sim}, true, ""},
        {"export nothing", decideExport, {}, false, kClickFileFirst},
        {"export two", decideExport, {sim, other}, false, kNotMultiple},
        {"export category", decideExport, {sims}, false, kMajorCategory},
        {"export one", decideExport, {other}, true, ""},
        {"upload included", decideUpload, {other}, false, kOnlyUserUpload},
        {"upload user", decideUpload, {sim}, true, ""},
        {"upload two", decideUpload, {sim, sim}, false, kNotMultiple},
    };
    for (const Case& c : cases) {
        const Decision d = c.decide(c.selection);
        EXPECT_EQ(d.go, c.go) << c.what;
        EXPECT_EQ(d.message, c.message) << c.what;
    }
    EXPECT_EQ(decideView({other, sim}).key, "sl2.SZP");  // the first one
}

// Deleting takes two steps: decideDelete gives the question and the keys, and deleteSims then
// removes those archives without asking again.
TEST_F(SimsFolder, DeletingTwoAsksOnceAndKeepsTheirRecords) {
    addSim(1, "Y");
    addSim(2, "Z");
    addSim(3, "Y");
    // The log is kept to the byte to show that deletion removes archives only. The tree drops the
    // sims because their files are gone, though their records remain.
    const Bytes index = readAll(data_ / "ARC.LOG");
    EXPECT_EQ(decideDelete({{"sl1.SZP", {}, kUserKey}}).question, kDeleteOne);
    const Decision d = decideDelete({{"sl1.SZP", {}, kUserKey}, {"sl2.SZP", {}, kIncludedKey}});
    ASSERT_TRUE(d.go);
    EXPECT_EQ(d.question, kDeleteMany);
    EXPECT_EQ(d.keys, (std::vector<std::string>{"sl1.SZP", "sl2.SZP"}));
    deleteSims(data_, d.keys);
    EXPECT_FALSE(fs::exists(data_ / "sl1.SZP"));
    EXPECT_FALSE(fs::exists(data_ / "sl2.SZP"));
    EXPECT_TRUE(fs::exists(data_ / "sl3.SZP"));
    EXPECT_EQ(readAll(data_ / "ARC.LOG"), index);
    EXPECT_EQ(buildSimsTree(data_, 0, "").user.size(), 1u);
    // A sim node with children (never in this tree) gives its children's keys.
    EXPECT_EQ(decideDelete({{"group", {"sl3.SZP", "notes.txt"}, kUserKey}}).keys,
              std::vector<std::string>{"sl3.SZP"});
}

TEST_F(SimsFolder, ViewUnpacksOnlyTheTableFileOfViewableKinds) {
    addSim(1, "Y", "Mine");
    addSim(2, "I");
    const ViewOpening view = openSim(data_, "sl1.SZP");
    EXPECT_TRUE(view.open);
    // The stored name is padded to a fixed length, so only its beginning is compared.
    EXPECT_EQ(view.record.ArchiveName.substr(0, 4), "Mine");
    EXPECT_EQ(readAll(data_ / "temp.SZZ"), Bytes({'t', 'a', 'b', 'l', 'e', ' ', '1'}));
    const ViewOpening index = openSim(data_, "sl2.SZP");
    EXPECT_FALSE(index.open);
    EXPECT_EQ(index.message, "");  // ends silently

    // An archive with a path entry, or another entry, is refused; the folder unchanged.
    writeAll(folder_ / "other" / "evil", "x");
    ASSERT_TRUE(zipFiles(data_ / "sl4.SZP", {{folder_ / "other" / "evil", "../evil"}}).ok());
    ASSERT_TRUE(zipFiles(data_ / "sl5.SZP", {{folder_ / "other" / "temp.SZZ", "temp.SZZ"},
                                             {folder_ / "other" / "evil", "extra.exe"}})
                    .ok());
    // Taken after the successful view, so it includes that sim's unpacked table. The table inside
    // sl5 has other text, so even a partial unpacking before the refusal would change the
    // snapshot.
    const auto before = snapshot(data_);
    for (const char* key : {"sl4.SZP", "sl5.SZP"}) {
        const ViewOpening refused = openSim(data_, key);
        EXPECT_FALSE(refused.open);
        EXPECT_EQ(refused.message.rfind("Compression error: ", 0), 0u) << key;
    }
    EXPECT_EQ(snapshot(data_), before);
    EXPECT_FALSE(fs::exists(folder_ / "evil"));

    EXPECT_EQ(openPrevious(data_, "").message, kNoPrevious);
    // A previous key may come from a fixed-length field: all zero characters count as no previous
    // sim, and trailing blanks are cut before the file is looked for.
    EXPECT_EQ(openPrevious(data_, std::string(12, '\0')).message, kNoPrevious);
    EXPECT_EQ(openPrevious(data_, "sl9.SZP     ").message, kNoPreviousFile);
    EXPECT_TRUE(openPrevious(data_, "sl1.SZP     ").open);
}

// The exchange file carries the archive and its record. Import takes a new number from the caller,
// stores both under it and then removes the exchange file.
TEST_F(SimsFolder, ExportThenImportGivesANewNumberAndKindZ) {
    addSim(1, "Y", "Travels", 3.0e9f, "far");
    ArchiveLogRecord original = *readArchiveLog(data_, 1);
    original.ArchiveName2 = "second";
    original.ArchiveFlag = 3;
    writeArchiveLog(data_, 1, original);
    // Read back so that the expected texts have the padding of a stored record; the short text set
    // above would not equal the imported one.
    original = *readArchiveLog(data_, 1);  // texts as the record holds them
    const fs::path hst = folder_ / "other" / "out.HST";
    ASSERT_TRUE(exportSim(data_, "sl1.SZP", hst).ok);

    std::int32_t counter = 0;
    // The first call counts to 1, finds it taken and returns 2; later calls just count on.
    const auto take = [&] { return ++counter == 1 ? ++counter : counter; };  // 1 is taken
    const SimTransfer imported = importSim(data_, hst, take);
    ASSERT_TRUE(imported.ok) << imported.message;
    EXPECT_EQ(imported.message, "Done.");
    EXPECT_EQ(imported.number, 2);
    EXPECT_FALSE(fs::exists(hst));  // removed once stored
    const ArchiveLogRecord copy = *readArchiveLog(data_, 2);
    EXPECT_EQ(copy.ArchiveName, original.ArchiveName);
    EXPECT_EQ(copy.ArchiveName.size(), 60u);
    EXPECT_EQ(copy.ArchiveDate, original.ArchiveDate);
    EXPECT_EQ(copy.ArchiveName2, original.ArchiveName2);
    EXPECT_EQ(copy.ArchiveNotes, original.ArchiveNotes);
    EXPECT_EQ(copy.ArchiveFlag, 3);
    EXPECT_EQ(copy.ArchiveRounds, 3.0e9f);  // above 2^31, still read
    EXPECT_EQ(copy.ArchiveKind, "Z");
    EXPECT_EQ(readAll(data_ / "sl2.SZP"), readAll(data_ / "sl1.SZP"));
    ASSERT_EQ(buildSimsTree(data_, 0, "").included.size(), 1u);

    // Kinds "U", "C" and "N" stay, others become "Z".
    for (const auto& [kind, expected] : std::vector<std::pair<std::string, std::string>>{
             {"U", "U"}, {"C", "C"}, {"N", "N"}, {"I", "Z"}, {"Z", "Z"}}) {
        // Sim 1's own record is changed on each pass, and the file is exported again because the
        // import before it removed the last one.
        original.ArchiveKind = kind;
        writeArchiveLog(data_, 1, original);
        ASSERT_TRUE(exportSim(data_, "sl1.SZP", hst).ok);
        const SimTransfer again = importSim(data_, hst, [&] { return ++counter; });
        ASSERT_TRUE(again.ok) << again.message;
        EXPECT_EQ(readArchiveLog(data_, again.number)->ArchiveKind, expected) << kind;
    }
}

// Each file has one fault, and a refusal must leave the data folder, its log and the exchange file
// as they were.
TEST_F(SimsFolder, HostileExchangeFilesAreRefusedAndLeaveEverything) {
    addSim(1, "Y");
    const fs::path other = folder_ / "other";
    // The record travels as one line of text with its fields separated by tildes.
    writeAll(other / "arc.xxx", "Name~Y~2024-03-05 14:07:09~~0~~0");
    writeAll(other / "evil", "x");
    fs::copy_file(data_ / "sl1.SZP", other / "temp.xxx");
    // A sim whose table file is larger than any table file.
    {
        std::ofstream big(other / "temp.SZZ", std::ios::binary);
        // Writing one byte at this offset makes the file exactly one byte longer than the limit,
        // without filling it by hand.
        big.seekp(static_cast<std::streamoff>(quillam_file::kLongestFile));
        big.put('\0');
    }
    ASSERT_TRUE(zipFiles(other / "big.SZP", {{other / "temp.SZZ", "temp.SZZ"}}).ok());
    struct Case {
        const char* name;
        std::vector<std::pair<fs::path, std::string>> entries;
    };
    // The first two cases add a third entry to a good pair. In the last the outer names are right,
    // and the fault shows only in the archive inside.
    const std::vector<Case> cases{
        {"path.HST",
         {{other / "temp.xxx", "temp.xxx"}, {other / "arc.xxx", "arc.xxx"}, {other / "evil", "../evil"}}},
        {"extra.HST",
         {{other / "temp.xxx", "temp.xxx"}, {other / "arc.xxx", "arc.xxx"}, {other / "evil", "run.exe"}}},
        {"oversized.HST", {{other / "big.SZP", "temp.xxx"}, {other / "arc.xxx", "arc.xxx"}}},
    };
    std::int32_t counter = 1;
    for (const Case& c : cases) {
        const fs::path hst = other / c.name;
        ASSERT_TRUE(zipFiles(hst, c.entries).ok()) << c.name;
        const Bytes file = readAll(hst);
        // Taken anew on each pass, so a change is blamed on the case that made it.
        const auto before = snapshot(data_);
        const SimTransfer refused = importSim(data_, hst, [&] { return ++counter; });
        EXPECT_FALSE(refused.ok) << c.name;
        EXPECT_FALSE(refused.message.empty()) << c.name;
        EXPECT_EQ(snapshot(data_), before) << c.name;
        // A successful import deletes its file, so this makes sure a refused one does not.
        EXPECT_EQ(readAll(hst), file) << c.name;  // left where it was
        EXPECT_FALSE(fs::exists(folder_ / "evil"));
    }
}

TEST_F(SimsFolder, UploadCopiesTheTableFileUnderTheStamp) {
    // The three numbers are joined without padding: 12, 5 and 3600 give 1253600. Of two halves,
    // 3600.5 goes down and 3601.5 goes up, both to the even number.
    EXPECT_EQ(uploadStamp(12, 5, 3600.5), "1253600");  // a half to the even one
    EXPECT_EQ(uploadStamp(1, 31, 3601.5), "1313602");
    EXPECT_EQ(uploadStamp(7, 4, 0.4), "740");
    addSim(3, "Y");
    fs::create_directories(folder_ / "docs");
    const UploadCopy copy = copyForUpload(data_, "sl3.SZP", folder_ / "docs", "1253600", "https://up.example",
                                          "https://sims.example");
    ASSERT_TRUE(copy.ok) << copy.message;
    EXPECT_EQ(copy.copy, folder_ / "docs" / "z1253600.szz");
    // The sim is unpacked into the data folder first, and the upload file is a copy of that table,
    // not of the archive.
    EXPECT_EQ(readAll(copy.copy), readAll(data_ / "temp.SZZ"));
    EXPECT_EQ(
        copy.message,
        "File z1253600.szz has been placed in your My Documents directory. To upload this file to ZbQm, go "
        "to https://up.example on the Internet. Drag and drop the file, or click Choose Files to upload. It "
        "can take up to a day for it to appear. You can use the file from https://sims.example using sims "
        "file 1253600.");
    // The target folder has to exist already: "docs" was created above, "none" was not.
    EXPECT_FALSE(copyForUpload(data_, "sl3.SZP", folder_ / "none", "1", "", "").ok);
}

// The lookup is passed in as a function, so the test can play the environment without changing the
// real one.
TEST(WebAddressesOf, EnvironmentOrDefaults) {
    const WebAddresses plain =
        webAddresses([](const char*) -> std::optional<std::string> { return std::nullopt; });
    EXPECT_TRUE(plain.conditionsHost.empty());
    // Only the last 19 characters, the page's own name with its slash, are compared; the site
    // before them is the built-in default.
    EXPECT_EQ(plain.archivesPage.substr(plain.archivesPage.size() - 19), "/zbqmArchivesV3.htm");
    const WebAddresses set = webAddresses([](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "ZB_CONDITIONS_SERVICE") return "http://127.0.0.1:8080";
        if (std::string(name) == "ZB_MAKER_SITE") return "https://maker.example/";
        return std::nullopt;
    });
    EXPECT_EQ(set.conditionsHost, "http://127.0.0.1:8080");
    // The site was given with a slash at its end, and the joined address must still have just one
    // there.
    EXPECT_EQ(set.archivesPage, "https://maker.example/zbqmArchivesV3.htm");
    EXPECT_EQ(set.uploadService, "https://maker.example/upload");
}

}  // namespace
}  // namespace sims_tree_cases
