// Tests of archive_tree_model.h: what the archive browser shows.
#include "common/archive/archive_tree_model.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

using namespace zb;

namespace {

// 6 August 2022 is OLE day 44779.
constexpr double kAug6 = 44779.0;
// Turns a clock time into the fraction of a day that follows an OLE day number, 1440 being the
// minutes in a day. For 17:45 that is 1065 / 1440, so at(kAug6, 17, 45) is about 44779.7396.
double at(double day, int h, int m) { return day + (h * 60 + m) / 1440.0; }

// Builds an index record from the fields these tests vary. The defaults give blank notes of 80
// spaces, which add no bracket to the shown text, and an empty second name and group.
ArchiveLogRecord rec(const std::string& kind, const std::string& name, double date, float rounds,
                     const std::string& notes = std::string(80, ' '), const std::string& name2 = "",
                     const std::string& group = "") {
    ArchiveLogRecord r;
    r.ArchiveKind = kind;
    r.ArchiveName = name;
    r.ArchiveName2 = name2;
    r.ArchiveDate = date;
    r.ArchiveRounds = rounds;
    r.ArchiveNotes = notes;
    r.ArchiveGroup = group;
    return r;
}

// An archive folder held in memory: the file names and, by archive number, the index records. The
// two are filled separately, so a test can list a file that has no record.
struct Folder {
    std::vector<std::string> files;
    std::map<int32_t, ArchiveLogRecord> log;
    ArchiveTreeModel build(const ArchiveTreeOptions& o = {}) const {
        // The lookup answers nullopt for a number without a record, the case in which the model
        // leaves the file out. It reads the log by reference while the model is being built.
        return buildArchiveTree(files, [&](int32_t n) -> std::optional<ArchiveLogRecord> {
            auto it = log.find(n);
            if (it == log.end()) return std::nullopt;
            return it->second;
        }, o);
    }
};

// Children are kept as indexes into m.nodes, so each one is resolved there to its text, in display
// order. An unknown key gives an empty list, which makes a comparison fail with readable output
// instead of indexing with -1.
std::vector<std::string> childTexts(const ArchiveTreeModel& m, const std::string& key) {
    std::vector<std::string> out;
    int n = m.find(key);
    if (n < 0) return out;
    for (int c : m.nodes[static_cast<std::size_t>(n)].children) out.push_back(m.nodes[static_cast<std::size_t>(c)].text);
    return out;
}

// The groups exist without a single file: the root, its six children and the two below "ZbQm
// Simulations" make 1 + 6 + 2 = 9. In the node list a parent is followed by its own children
// before its next sibling, so "Included Simulations" comes ahead of "ZbIndex Simulations".
TEST(ArchiveTree, EmptyFolderShowsTheNineGroups) {
    ArchiveTreeModel m = Folder{}.build();
    ASSERT_EQ(m.nodes.size(), 9u);
    const char* expected[] = {"Archives", "ZbQm Simulations", "Included Simulations", "User Simulations",
                              "ZbIndex Simulations", "Multi-Simulations", "Batch Simulations",
                              "Imported Simulations", "Basic Simulations"};
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(m.nodes[i].text, expected[i]);
    EXPECT_EQ(childTexts(m, "Archives"), (std::vector<std::string>{"ZbQm Simulations", "ZbIndex Simulations",
                                                                   "Multi-Simulations", "Batch Simulations",
                                                                   "Imported Simulations", "Basic Simulations"}));
    EXPECT_EQ(childTexts(m, "ZbQm Simulations"), (std::vector<std::string>{"Included Simulations", "User Simulations"}));
    // Just the root and the basic group start open.
    for (const auto& n : m.nodes) EXPECT_EQ(n.expanded, n.key == "Archives" || n.key == "Basic Simulations") << n.key;
}

// One archive's settings and record values with the full line expected for it; the first field
// labels the case in a failure message.
struct TextCase {
    const char* what;
    int simSort;
    bool showFileNumbers;
    float rounds;
    std::string notes;
    std::string expected;
};

class EntryText : public ::testing::TestWithParam<TextCase> {};

// The 12 in the file name is what ties the file to log[12]. Kind " " without a group puts the
// entry directly under "Basic Simulations", so that list holds exactly one text.
TEST_P(EntryText, DatedTextRoundsFileAndNotes) {
    const auto& c = GetParam();
    Folder f;
    f.files = {"sl12.SZP"};
    f.log[12] = rec(" ", "Test", at(kAug6, 17, 45), c.rounds, c.notes);
    ArchiveTreeOptions o;
    o.simArchiveSort = c.simSort;
    o.showFileNumbers = c.showFileNumbers;
    EXPECT_EQ(childTexts(f.build(o), "Basic Simulations"), std::vector<std::string>{c.expected}) << c.what;
}

const std::string kBlankNotes(80, ' ');
// Sort settings 0 and 1 put the date before the name, 2 puts the name first. The suffixes keep a
// fixed order: rounds, file name, notes. Notes are trimmed before they are bracketed, so "  my
// notes " gives [my notes], and blank ones give no bracket.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryText,
    ::testing::Values(TextCase{"by date", 0, false, 1e6f, kBlankNotes, "22/08/06 17:45 - Test (1,000,000)"},
                      TextCase{"by name", 2, false, 1e6f, kBlankNotes, "Test - 22/08/06 17:45 (1,000,000)"},
                      // A run of a billion rounds and more is a whole number too.
                      TextCase{"a billion rounds", 0, false, 1e9f, kBlankNotes,
                               "22/08/06 17:45 - Test (1,000,000,000)"},
                      TextCase{"file numbers then notes", 1, true, 500.0f, "  my notes ",
                               "22/08/06 17:45 - Test (500) [sl12.SZP] [my notes]"},
                      TextCase{"notes starting with NUL are not shown", 0, false, 1.0f,
                               std::string(1, '\0') + "x", "22/08/06 17:45 - Test (1)"}));

TEST(ArchiveTree, EntriesLandInTheirGroups) {
    Folder f;
    f.files = {"sl1.SZP", "sl2.SZP", "sl3.SZP", "sl4.SZP", "sl5.SZP", "sl6.SZP", "sl7.SZP", "sl8.REP", "sl9.REP",
               "sl10.SZP"};
    f.log[1] = rec("Z", "Inc", at(kAug6, 1, 0), 10);
    f.log[2] = rec("Y", "Usr", at(kAug6, 2, 0), 10);
    f.log[3] = rec("I", "Imp", at(kAug6, 3, 0), 10);
    f.log[4] = rec("U", "Hidden", at(kAug6, 4, 0), 10);
    f.log[5] = rec(" ", "Grouped", at(kAug6, 5, 0), 10, kBlankNotes, "", "Mine");
    f.log[6] = rec("X", "Idx via SZP", at(kAug6, 6, 0), 10);
    f.log[7] = rec("N", "Hidden too", at(kAug6, 7, 0), 10);
    f.log[8] = rec("X", "Index", at(kAug6, 8, 0), 10, "note");
    f.log[9] = rec(" ", "Not an index", at(kAug6, 9, 0), 10);
    // sl10 has no index record: skipped.
    ArchiveTreeModel m = f.build();
    EXPECT_EQ(childTexts(m, "Included Simulations"), std::vector<std::string>{"22/08/06 01:00 - Inc (10)"});
    EXPECT_EQ(childTexts(m, "User Simulations"), std::vector<std::string>{"22/08/06 02:00 - Usr (10)"});
    EXPECT_EQ(childTexts(m, "Imported Simulations"), std::vector<std::string>{"22/08/06 03:00 - Imp (10)"});
    // A .REP entry shows no rounds, although its record holds 10.
    EXPECT_EQ(childTexts(m, "ZbIndex Simulations"), std::vector<std::string>{"22/08/06 08:00 - Index [note]"});
    EXPECT_EQ(childTexts(m, "Basic Simulations"),
              (std::vector<std::string>{"Mine", "22/08/06 06:00 - Idx via SZP (10)"}));
    EXPECT_EQ(childTexts(m, "Mine"), std::vector<std::string>{"22/08/06 05:00 - Grouped (10)"});
    // Entries are keyed by file name, and find answers -1 for a key that is not in the tree.
    EXPECT_EQ(m.find("sl4.SZP"), -1);
    EXPECT_EQ(m.find("sl7.SZP"), -1);
    EXPECT_EQ(m.find("sl9.REP"), -1);
    EXPECT_EQ(m.find("sl10.SZP"), -1);
    EXPECT_FALSE(m.nodes[static_cast<std::size_t>(m.find("sl1.SZP"))].bold);
}

// Steps are grouped by day and first name, and each step is shown by its second name. Steps 1 and
// 2 share 6 August; step 3, a day later, opens a second group for the same setup.
TEST(ArchiveTree, MultiSimAndBatchStepsShareADailyGroup) {
    Folder f;
    f.files = {"sl1.SZP", "sl2.SZP", "sl3.SZP", "sl4.SZP", "sl5.SZP"};
    f.log[1] = rec("M", "Setup A", at(kAug6, 10, 0), 1, kBlankNotes, "Step 1");
    f.log[2] = rec("M", "Setup A", at(kAug6, 11, 0), 1, kBlankNotes, "Step 2");
    f.log[3] = rec("M", "Setup A", at(kAug6 + 1, 9, 0), 1, kBlankNotes, "Step 3");
    f.log[4] = rec("B", "/DATA/My batch", at(kAug6, 10, 0), 1, kBlankNotes, "Run 1");
    f.log[5] = rec("B", "/DATA/My batch", at(kAug6, 12, 0), 1, kBlankNotes, "Run 2");
    ArchiveTreeOptions o;
    // The folder differs in case from the "/DATA/" in the records, so removing the prefix must
    // ignore case.
    o.dataFolder = "/data/";
    ArchiveTreeModel m = f.build(o);
    EXPECT_EQ(childTexts(m, "22/08/06  - Setup A"), (std::vector<std::string>{"22/08/06  - Step 1 (1)", "22/08/06  - Step 2 (1)"}));
    EXPECT_EQ(childTexts(m, "22/08/07  - Setup A"), std::vector<std::string>{"22/08/07  - Step 3 (1)"});
    // Batch group: key with one blank before the dash, text with two; data folder removed.
    int g = m.find("22/08/06 - My batch");
    // This has to stop the test before the index is used: -1 cast to size_t would reach far
    // outside the nodes.
    ASSERT_GE(g, 0);
    EXPECT_EQ(m.nodes[static_cast<std::size_t>(g)].text, "22/08/06  - My batch");
    EXPECT_EQ(childTexts(m, "22/08/06 - My batch"), (std::vector<std::string>{"Run 1 (1)", "Run 2 (1)"}));
}

// Setting 0 lists the newest first, 1 the oldest first and 2 goes by name. The files are numbered
// in the order B, C, A, so file order matches none of the expected lists.
TEST(ArchiveTree, SortDirectionFollowsTheSettings) {
    Folder f;
    f.files = {"sl1.SZP", "sl2.SZP", "sl3.SZP"};
    f.log[1] = rec(" ", "B", at(kAug6, 1, 0), 1);
    // 400 days before 6 August 2022 is 2 July 2021, which puts this entry in another year.
    f.log[2] = rec(" ", "C", at(kAug6 - 400, 1, 0), 1);
    f.log[3] = rec(" ", "A", at(kAug6 + 1, 1, 0), 1);
    ArchiveTreeOptions o;
    o.simArchiveSort = 0;
    EXPECT_EQ(childTexts(f.build(o), "Basic Simulations"),
              (std::vector<std::string>{"22/08/07 01:00 - A (1)", "22/08/06 01:00 - B (1)", "21/07/02 01:00 - C (1)"}));
    o.simArchiveSort = 1;
    EXPECT_EQ(childTexts(f.build(o), "Basic Simulations").front(), "21/07/02 01:00 - C (1)");
    o.simArchiveSort = 2;
    EXPECT_EQ(childTexts(f.build(o), "Basic Simulations"),
              (std::vector<std::string>{"A - 22/08/07 01:00 (1)", "B - 22/08/06 01:00 (1)", "C - 21/07/02 01:00 (1)"}));
}

// 40000 is past 32767, the top of a signed 16-bit number. The other four names yield no archive
// number, so the tree holds the nine groups and one entry, ten nodes.
TEST(ArchiveTree, NumbersAboveSixteenBitsStillShow) {
    Folder f;
    f.files = {"sl40000.SZP", "slx.SZP", "sl0.SZP", "sl-3.SZP", "notes.txt"};
    f.log[40000] = rec(" ", "Big", at(kAug6, 1, 0), 1);
    ArchiveTreeModel m = f.build();
    EXPECT_GE(m.find("sl40000.SZP"), 0);
    EXPECT_EQ(m.nodes.size(), 10u);
}

struct NumberCase {
    const char* name;
    std::optional<int32_t> number;
};

class ArchiveNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ArchiveNumber, Parses) { EXPECT_EQ(archiveNumberOf(GetParam().name, ".SZP"), GetParam().number) << GetParam().name; }

// The prefix and suffix match in either case. 2147483647 is the largest int32_t and is accepted;
// one more gives nullopt rather than a wrapped number. Zero, missing digits, trailing letters and
// another suffix give nullopt too.
INSTANTIATE_TEST_SUITE_P(Cases, ArchiveNumber,
                         ::testing::Values(NumberCase{"sl1.SZP", 1}, NumberCase{"SL32768.szp", 32768},
                                           NumberCase{"sl2147483647.SZP", 2147483647},
                                           NumberCase{"sl2147483648.SZP", std::nullopt}, NumberCase{"sl0.SZP", std::nullopt},
                                           NumberCase{"sl.SZP", std::nullopt}, NumberCase{"sl1x.SZP", std::nullopt},
                                           NumberCase{"sl1.REP", std::nullopt}));

struct RoundsCase {
    float rounds;
    const char* text;
};

class RoundsFormat : public ::testing::TestWithParam<RoundsCase> {};

TEST_P(RoundsFormat, Formats) { EXPECT_EQ(formatArchiveRounds(GetParam().rounds), GetParam().text); }

// The text shows the value the float really holds. Near 1.2 billion floats lie 128 apart, so
// 1234567890 becomes 1,234,567,936; near 5e10 they lie 4096 apart, which gives 49,999,998,976.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundsFormat,
    ::testing::Values(RoundsCase{0.0f, "0"}, RoundsCase{999.0f, "999"}, RoundsCase{1000.0f, "1,000"},
                      RoundsCase{999999936.0f, "999,999,936"}, RoundsCase{1234567890.0f, "1,234,567,936"},
                      RoundsCase{5e10f, "49,999,998,976"},
                      // What a damaged record may hold is never converted.
                      RoundsCase{std::numeric_limits<float>::quiet_NaN(), "-"},
                      RoundsCase{std::numeric_limits<float>::infinity(), "-"},
                      RoundsCase{-std::numeric_limits<float>::infinity(), "-"}, RoundsCase{-3e30f, "-"}));

// A damaged "ARC.LOG" record: a date no calendar holds shows as "-".
TEST(ArchiveTree, DatesOutsideTheCalendarShowAsADash) {
    // The last two values are one day past either end of the calendar; the others are not finite
    // or far too large for a day number.
    const double dates[] = {std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(),
                            1e300,
                            -1e20,
                            2958466.0,
                            -657435.0};
    for (double date : dates) {
        Folder f;
        f.files = {"sl12.SZP"};
        f.log[12] = rec(" ", "Test", date, 1e6f);
        // Date and time each turn into "-", and the usual " - " before the name follows, hence
        // three dashes. The entry and its rounds still show.
        EXPECT_EQ(childTexts(f.build(), "Basic Simulations"),
                  std::vector<std::string>{"- - - Test (1,000,000)"})
            << date;
    }
    // The first and the last day of the calendar still show.
    EXPECT_EQ(formatArchiveDate(-657434.0), "00/01/01");
    // The fraction is still within day 2958465, 31 December 9999, so a late hour on the last day
    // must not count as past the end.
    EXPECT_EQ(formatArchiveDate(2958465.999), "99/12/31");
}

}  // namespace
