// The viewer's archive list: which archives it lists and how, opening one,
// a hostile archive refused, and the comparison of all by their SCORE.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "common/archive/archive_log_record.h"
#include "common/archive/archive_zip.h"

namespace archive_list_cases {

namespace {

using namespace zb::quillam;
using namespace zb::quillam::testing;
namespace fs = std::filesystem;

// A batch whose one winning count wins `advantage` a round.
TableSet batchWinning(double advantage) {
    TableSet set;
    // The slots stand one apart from count -1, so slot 1 is count 0, losing 0.01 a round, and slot
    // 3 is count 2, the only one that can win. All batches differ in that one advantage, so a test
    // can tell from it which archive was read.
    set.add({1, 5000, -0.01, 1.2});
    set.add({3, 1000, advantage, 1.3});
    return set;
}

class Archives : public ::testing::Test {
protected:
    Viewer viewer;

    // The staging folder must exist before archive() runs, because the output stream in
    // writeTableFile creates a file but no folder.
    void SetUp() override { fs::create_directories(staging()); }
    fs::path folder() const { return viewer.folder.path(); }
    // Where archives are made: a folder of its own inside the test's.
    fs::path staging() const { return folder() / "staging"; }

    // Archive file `name` holding "temp.SZZ" with `set` where the viewer reads it.
    void archive(const std::string& name, const TableSet& set) {
        // Each call truncates the staged file, so nothing of the set archived before is carried
        // over. The stream closes when writeTableFile returns, so the zip step finds the whole
        // file on disk.
        writeTableFile(staging(), {{recordFor(1, 0), set}});
        // A failed ASSERT leaves only this helper, which is why it must return void; the calling
        // test runs on with the failure recorded.
        ASSERT_TRUE(zb::zipFiles(folder() / name, {{staging() / "temp.SZZ", "temp.SZZ"}}).ok());
    }
    // The number ties the record to the digits in an archive's file name: index(7, ...) describes
    // sl7.SZP or ul7.SZP.
    void index(int number, const std::string& name, const std::string& kind, float rounds = 50e6f,
               const std::string& notes = "") {
        zb::ArchiveLogRecord record;
        record.ArchiveName = name;
        record.ArchiveKind = kind;
        record.ArchiveRounds = rounds;
        record.ArchiveNotes = notes;
        record.ArchiveFlag = 3;
        // Day 5 and month 3 differ, so a date text that swaps them is noticed.
        record.ArchiveDate = zb::oleDateFromCivil({2024, 3, 5, 14, 7, 0});
        zb::writeArchiveLog(folder(), number, record);
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> texts;
        for (const ArchiveEntry& e : viewer.values().CmbFiles)
            texts.push_back(e.text);
        return texts;
    }
};

// Kinds "Y" and "Z" are listed and "U" is not. A bytewise sort would put "alpha" after "Bravo",
// since capitals come first in ASCII, so the expected order rules that out.
TEST_F(Archives, ListsTheQuillamBatchesByTheirIndexRecords) {
    archive("sl7.SZP", batchWinning(0.01));
    index(7, "Bravo", "Y");
    archive("ul3.SZP", batchWinning(0.01));
    // A float holds 2e9 exactly (1,953,125 x 1,024), so the grouped figure in the list ends in
    // clean zeros.
    index(3, "alpha", "Z", 2e9f, "shoe game");
    archive("sl4.SZP", batchWinning(0.01));
    index(4, "Not a batch", "U");
    archive("slx.SZP", batchWinning(0.01));  // no number
    archive("sl.SZP", batchWinning(0.01));
    archive("sl40000.SZP", batchWinning(0.01));  // beyond 32,767
    archive("sl9.SZP", batchWinning(0.01));      // no index record
    archive("ul8.SZP", batchWinning(0.01));
    // Notes that begin with a zero character count as none, so no bracket follows Charlie's
    // rounds. The string is joined from two parts because a plain literal would end at its zero
    // and lose "hidden".
    index(8, "Charlie", "Y", 1e6f, std::string(1, '\0') + "hidden");
    viewer.analysis.LoadCMB();
    EXPECT_EQ(listed(), (std::vector<std::string>{
                            "alpha - 24/03/05 14:07 (2,000,000,000) [shoe game]",
                            "Bravo - 24/03/05 14:07 (50,000,000)",
                            "Charlie - 24/03/05 14:07 (1,000,000)",
                        }));
    EXPECT_EQ(viewer.values().CmbFiles[0].number, 3);
    EXPECT_EQ(viewer.values().CmbFiles[1].number, 7);

    viewer.analysis.values().ShowFileNumbers = true;
    // The texts are built while the list loads, so the switch shows only after another load.
    viewer.analysis.LoadCMB();
    EXPECT_EQ(listed()[1], "Bravo - 24/03/05 14:07 (50,000,000) [sl7.SZP]");
}

// The list writes its dates by the locale's date form the window gives it
// (5 March 2024, 14:07 here); without one, as yy/MM/dd.
TEST_F(Archives, TheListWritesDatesByTheLocalesForm) {
    archive("sl7.SZP", batchWinning(0.01));
    index(7, "Bravo", "Y");
    // The forms cover padded and unpadded days and months, two and four digit years, a month name
    // and quoted separators, whose quotes must vanish. The time stays 14:07 in each.
    const struct {
        const char* form;
        const char* text;
    } cases[] = {
        {"", "Bravo - 24/03/05 14:07 (50,000,000)"},
        {"dd/MM/yyyy", "Bravo - 05/03/2024 14:07 (50,000,000)"},
        {"M/d/yy", "Bravo - 3/5/24 14:07 (50,000,000)"},
        {"d MMM yyyy", "Bravo - 5 Mar 2024 14:07 (50,000,000)"},
        {"dd.MM.yy", "Bravo - 05.03.24 14:07 (50,000,000)"},
        {"yyyy'-'MM'-'dd", "Bravo - 2024-03-05 14:07 (50,000,000)"},
    };
    for (const auto& c : cases) {
        viewer.analysis.values().DateForm = c.form;
        viewer.analysis.LoadCMB();
        EXPECT_EQ(listed(), std::vector<std::string>{c.text}) << c.form;
    }
}

TEST_F(Archives, OpensTheSlFileFirstAndNamesTheUlFile) {
    // The two files of number 7 carry different advantages, 0.02 and 0.05, so the figures shown
    // reveal which one was opened.
    archive("sl7.SZP", batchWinning(0.02));
    archive("ul7.SZP", batchWinning(0.05));
    index(7, "Seven", "Y");
    viewer.analysis.values().CompareArchiveNumber = 7;
    viewer.analysis.CmbFiles_Click(viewer.controls, viewer.flags);
    EXPECT_TRUE(viewer.shell.messages.empty());
    EXPECT_EQ(viewer.values().ArchiveFileName, "ul7.SZP");
    // The cell holds tenths of a unit: 10 x 0.02 x 1000 = 200. The product is formed in the same
    // order as in TableSet::add, so the floats can be compared exactly.
    EXPECT_EQ(viewer.analysis.tables().recordA.ResultsByCell[zb::quillam_file::cellIndex(3, 0)],
              static_cast<float>(10 * 0.02 * 1000));
    EXPECT_EQ(viewer.values().ViewKind, "Y");
    EXPECT_EQ(viewer.values().ViewFlag, 3);
    EXPECT_EQ(viewer.controls.caption, "Quillam It! - Seven");
    // Slot 3 stands in row 5, as slots begin at row 2.
    EXPECT_EQ(viewer.ga(5, 2), "2.00%");  // read and calculated

    // With the sl file gone the same choice must fall back to the ul file, and 5.00% shows that
    // the tables were read again.
    fs::remove(folder() / "sl7.SZP");
    viewer.analysis.CmbFiles_Click(viewer.controls, viewer.flags);
    EXPECT_EQ(viewer.ga(5, 2), "5.00%");
}

TEST_F(Archives, AHostileArchiveIsRefusedAndChangesNothing) {
    archive("sl1.SZP", batchWinning(0.02));
    index(1, "Good", "Y");
    viewer.analysis.values().CompareArchiveNumber = 1;
    viewer.analysis.CmbFiles_Click(viewer.controls, viewer.flags);
    // The good archive is opened first so that there is a table file and a filled grid to lose;
    // both are kept here for comparison after each refusal.
    const std::string tableFile = viewer.folder.read("temp.SZZ");
    const zb::grid::GridDescription shown = viewer.controls.GB;

    std::ofstream(staging() / "evil.txt") << "x";
    // The staged table now wins 0.05 instead of 0.02, so if it were unpacked over the good one the
    // file would differ from the copy kept.
    writeTableFile(staging(), {{recordFor(1, 0), batchWinning(0.05)}});
    // Each pair is a source file and the name it gets inside the archive.
    const std::vector<std::vector<std::pair<fs::path, std::string>>> hostile = {
        {{staging() / "temp.SZZ", "temp.SZZ"}, {staging() / "evil.txt", "evil.txt"}},  // something besides
        {{staging() / "temp.SZZ", "../temp.SZZ"}},                                     // outside the folder
        {{staging() / "evil.txt", "other.SZZ"}},                                       // no table file
    };
    for (std::size_t i = 0; i < hostile.size(); ++i) {
        ASSERT_TRUE(zb::zipFiles(folder() / "sl2.SZP", hostile[i]).ok());
        index(2, "Hostile", "Y");
        // The shell only appends messages, so they are cleared for the count below to cover this
        // click alone.
        viewer.shell.messages.clear();
        viewer.analysis.values().CompareArchiveNumber = 2;
        viewer.analysis.CmbFiles_Click(viewer.controls, viewer.flags);
        ASSERT_EQ(viewer.shell.messages.size(), 1u) << i;
        EXPECT_EQ(viewer.shell.messages[0], "Compression error: ");
        EXPECT_TRUE(viewer.folder.read("temp.SZZ") == tableFile) << i;
        EXPECT_FALSE(fs::exists(folder() / "evil.txt")) << i;
        // This is where "../temp.SZZ" would land if its name were simply joined to the folder.
        EXPECT_FALSE(fs::exists(folder().parent_path() / "temp.SZZ")) << i;
        EXPECT_EQ(viewer.controls.GB, shown) << i;
    }
}

// The advantages 0.01, 0.04 and 0.02 make the expected order Bravo, Canned, Alpha, which is
// neither the order of the numbers nor that of the names.
TEST_F(Archives, TheComparisonRanksByTheOptimalScore) {
    archive("sl1.SZP", batchWinning(0.01));
    index(1, "Alpha", "Y");
    archive("sl2.SZP", batchWinning(0.04));
    index(2, "Bravo", "Y");
    archive("sl3.SZP", batchWinning(0.02));
    index(3, "Canned", "Z");
    // Delta has the highest advantage, so it would head the ranking if it were not left out.
    TableSet notRun = batchWinning(0.08);
    notRun.a.RuleExcluded[0] = -1;  // the rule pair shown was not simulated: no Custom grid
    archive("sl4.SZP", notRun);
    index(4, "Delta", "Y");
    viewer.controls.OptComp[0].checked = true;
    viewer.controls.OptComp[1].checked = true;
    viewer.analysis.LoadCMB();
    // The batch viewed before is viewed after, as it was: caption with its
    // notes, figures and the tables they come from.
    viewer.controls.caption = "Quillam It! - Viewed batch with its notes";
    const zb::grid::GridDescription figuresBefore = viewer.controls.GB;
    const std::string tablesBefore = viewer.analysis.tables().tableFileName;
    ArchiveComparison all = viewer.analysis.CompareAllSims(viewer.controls, viewer.flags);
    EXPECT_EQ(viewer.controls.caption, "Quillam It! - Viewed batch with its notes");
    EXPECT_EQ(viewer.controls.GB, figuresBefore);
    EXPECT_EQ(viewer.analysis.tables().tableFileName, tablesBefore);
    ASSERT_TRUE(all.show);
    EXPECT_FALSE(all.reloadListAfter);
    // One heading row and three ranked batches; Delta is missing here yet still counts among the
    // four entries of the list.
    ASSERT_EQ(all.grid.rows(), 4);
    // rfind with position 0 matches only at the start of the text, so this tests the prefix and
    // ignores the date and rounds after it.
    EXPECT_EQ(all.grid.text(1, 1).rfind("Bravo", 0), 0u);
    EXPECT_EQ(all.grid.text(2, 1).rfind("Canned", 0), 0u);
    EXPECT_EQ(all.grid.text(3, 1).rfind("Alpha", 0), 0u);
    // A cell without a number gives NaN, for which every comparison is false, so a missing score
    // fails here too.
    EXPECT_GT(numberIn(all.grid.text(1, 0)), numberIn(all.grid.text(2, 0)));
    EXPECT_GT(numberIn(all.grid.text(2, 0)), numberIn(all.grid.text(3, 0)));
    EXPECT_EQ(viewer.values().CmbFiles.size(), 4u);

    // The user's batches only: the canned one left out, the list rebuilt
    // after the window closes.
    viewer.controls.OptComp[0].checked = false;
    ArchiveComparison user = viewer.analysis.CompareAllSims(viewer.controls, viewer.flags);
    ASSERT_EQ(user.grid.rows(), 3);
    EXPECT_TRUE(user.reloadListAfter);
    EXPECT_EQ(user.grid.text(1, 1).rfind("Bravo", 0), 0u);

    // With neither kind ticked there is nothing to compare: the result is not to be shown and one
    // message says what to choose.
    viewer.controls.OptComp[1].checked = false;
    viewer.shell.messages.clear();
    ArchiveComparison none = viewer.analysis.CompareAllSims(viewer.controls, viewer.flags);
    EXPECT_FALSE(none.show);
    ASSERT_EQ(viewer.shell.messages.size(), 1u);
    EXPECT_EQ(viewer.shell.messages[0], "First you must click on Canned Sims and/or User Sims");
}

}  // namespace

}  // namespace archive_list_cases
