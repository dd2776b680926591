// The batch export: file names and their order, the walk over a recording
// viewer (files for every combination, figures only where the batch holds the
// deck count and rule pair), failures named, and on a real batch the points
// of a choice equal the viewer's own figures at its shuffle point.
#include "app/quillam/logic/batch_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "app/quillam/viewer/viewer_analysis_link.h"
#include "app/quillam/viewer/viewer_controller.h"

namespace zb::quillam {
namespace batch_export_cases {

using namespace exporting;

// Opened in binary so that the "\r\n" line ends compare as they stand in the file. A file that
// cannot be opened gives an empty string, not an error.
std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BatchExportNames, NamesAndTheirOrder) {
    // The name is four digits of batch number, two of rule set, one of deck position and two of
    // spread: 12, 3, 1, 8 gives 0012 03 1 08.
    EXPECT_EQ(exportFileName(12, 3, 1, 8), "001203108.csv");
    EXPECT_EQ(exportFileName(0, 15, 4, 20), "000015420.csv");
    const std::vector<std::string> names = exportFileNames(12);
    // 16 rule sets by 4 deck positions by 7 spreads make 448. Deck position 2 is left out, so the
    // deck digit runs 0, 1, 3, 4.
    ASSERT_EQ(names.size(), 448U);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 448U);
    // The spread changes fastest, then the deck position, then the rule set: entry 14 is 2 x 7,
    // the third deck position (digit 3), and entry 28 is 4 x 7, where rule set 1 begins.
    const std::pair<std::size_t, const char*> order[] = {
        {0, "001200004.csv"},  {6, "001200020.csv"},  {7, "001200104.csv"},   {14, "001200304.csv"},
        {21, "001200404.csv"}, {28, "001201004.csv"}, {447, "001215420.csv"},
    };
    for (const auto& [at, name] : order)
        EXPECT_EQ(names[at], name) << at;
}

TEST(BatchExportNames, DeckCountsOfTheDeckWords) {
    // "Three", "Five" and "Seven" count as the even number below them. "Nine" is not a known word,
    // so the fallback passed as the second argument, 3, comes back.
    const std::pair<const char*, int> words[] = {{"Single", 1}, {"Double", 2}, {"Three", 2},
                                                 {"Four", 4},   {"Five", 4},   {"Six", 6},
                                                 {"Seven", 6},  {"Eight", 8},  {"Nine", 3}};
    for (const auto& [word, decks] : words)
        EXPECT_EQ(viewDeckCountOf(word, 3), decks) << word;
}

// Keeps the last choices made and notes them at each read, so a test can see both which
// combinations were read and what was chosen at that moment. deckWord() indexes by the chosen
// position, so chooseDecks() has to come first.
class RecordingViewer : public ExportViewer {
public:
    int rule = -1;
    int deck = -1;
    int spread = 0;
    std::vector<std::string> reads;  // "rule/deck/spread" of each read
    void chooseRuleSet(int position) override { rule = position; }
    void chooseDecks(int position) override { deck = position; }
    std::string deckWord() const override {
        static const char* const words[] = {"Eight", "Six", "Four", "Double", "Single"};
        return words[deck];
    }
    void setSpread(int s) override { spread = s; }
    bool inRounds() const override { return false; }
    void read() override {
        reads.push_back(std::to_string(rule) + "/" + std::to_string(deck) + "/" + std::to_string(spread));
    }
    std::vector<ExportPoint> chartPoints() override {
        // The spread is part of the first figure ("1.28" at spread 8), so a file filled from
        // another spread's figures would show it.
        return {{26, "1.2" + std::to_string(spread), "10", "900"}, {27, "1.30", "11", "800"}};
    }
};

TEST(BatchExport, EveryCombinationGetsItsFileFiguresWhereTheBatchHoldsThem) {
    RecordingViewer viewer;
    BatchContents contents;
    // Indexed by the number of decks, not by deck position: 6 here is position 1, "Six", in the
    // recording viewer.
    contents.deckIncluded[6] = true;
    contents.rulePairIncluded[0] = true;
    contents.rulePairIncluded[3] = true;
    std::vector<std::string> order;
    std::map<std::string, std::string> files;
    // The writer passed in collects the files in memory, so "book" need not exist on disk.
    const ExportRun run =
        DoLots(viewer, contents, "book", 12, [&](const std::filesystem::path& file, const std::string& text) {
            EXPECT_EQ(file.parent_path(), "book");
            order.push_back(file.filename().string());
            files[file.filename().string()] = text;
        });
    EXPECT_EQ(run.filesWritten, 448);
    EXPECT_TRUE(run.failures.empty());
    EXPECT_EQ(order, exportFileNames(12));
    // Rule sets 0, 1, 6 and 7 (pairs 0 and 3), six decks, seven spreads.
    EXPECT_EQ(viewer.reads.size(), 4U * 7U);
    // Rule set 0, deck position 1, spread 4. The 28 reads are for held combinations alone; the
    // other 420 files are written without a read.
    EXPECT_EQ(viewer.reads.front(), "0/1/4");
    EXPECT_EQ(viewer.reads.back(), "7/1/20");
    EXPECT_EQ(files["001200108.csv"], "Crds,Win/Loss%,SCORE,N0\r\n26,1.28,10,900\r\n27,1.30,11,800\r\n");
    // A deck count or a rule pair the batch did not run: the heading only.
    for (const char* name : {"001200008.csv", "001202108.csv", "001205108.csv"})
        EXPECT_EQ(files[name], "Crds,Win/Loss%,SCORE,N0\r\n") << name;
}

TEST(BatchExport, AFileIsWrittenWhole) {
    zb::testing::TempFolder folder;
    // The older text is longer than the new, so a write that did not truncate would leave its tail
    // behind. The temporary stream closes at the end of this statement, before the export writes.
    std::ofstream(folder.path() / "000000004.csv") << "older contents, longer than the new";
    writeExportFile(folder.path() / "000000004.csv", "Crds,Win/Loss%,SCORE,N0\r\n");
    EXPECT_EQ(contentsOf(folder.path() / "000000004.csv"), "Crds,Win/Loss%,SCORE,N0\r\n");
    // One entry in the folder means that no helper file is left beside the finished one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(BatchExport, FilesThatCannotBeWrittenAreNamed) {
    zb::testing::TempFolder folder;
    // A plain file in the folder's place makes every path below it impossible to open.
    std::ofstream(folder.path() / "taken") << "a file where the folder should be";
    RecordingViewer viewer;
    const ExportRun run = DoLots(viewer, {}, folder.path() / "taken", 7);
    EXPECT_EQ(run.filesWritten, 0);
    // One failure does not end the walk: each of the 448 files is tried and gets its own entry,
    // which starts with the file name.
    ASSERT_EQ(run.failures.size(), 448U);
    EXPECT_EQ(run.failures.front().rfind("000700004.csv", 0), 0U);
    // The summary adds up its runs: 0 and 448 written, 448 and 0 failed, with the first failure
    // named.
    const std::string summary = exportSummary({run, ExportRun{448, {}}});
    EXPECT_NE(summary.find("448 files written"), std::string::npos) << summary;
    EXPECT_NE(summary.find("448 failed: 000700004.csv"), std::string::npos) << summary;
    EXPECT_EQ(exportSummary({ExportRun{448, {}}}), "Export done: 448 files written.");
}

class Messages : public ViewerMessages {
public:
    void showMessage(const std::string&) override {}
};
class NoClock : public ViewerClock {
public:
    std::int64_t nowMs() const override { return 0; }
};

TEST(BatchExport, OnABatchThePointsAreTheViewersFiguresAtEachShufflePoint) {
    using namespace zb::quillam::testing;
    zb::testing::TempFolder folder;
    ViewerState state;
    Messages messages;
    NoClock clock;
    ViewerAnalysisLink link(state, messages, folder.path());
    ViewerController controller(state, link, clock, messages);
    state.flags.ControlEventsOn = true;
    state.flags.ViewerReady = true;
    state.txtKelly = "1";
    ViewerControls& c = state.lib;
    c.txtBankroll = "10000";
    c.optDecks.index = 1;
    c.Combo1.index = 0;
    c.OptAuto0.checked = true;
    c.XP[kMinimumBet].setValue(10);
    c.XP[kChipSize].setValue(1);
    writeTableFile(folder.path(), {{recordFor(1, 0), ShortBatch(40000).set}});
    link.DoSpread();
    link.DoRead();
    ViewerExport exporter(controller, link);
    const BatchContents contents = exporter.contents();
    EXPECT_TRUE(contents.deckIncluded[6]);
    EXPECT_TRUE(contents.rulePairIncluded[0]);
    exporter.setSpread(8);
    exporter.read();
    // A copy taken before the loop below, so the recalculations there cannot alter what they are
    // compared with.
    const std::vector<ExportPoint> points = exporter.chartPoints();
    // One point for each shuffle point from minimum to maximum, both ends included, hence the + 1.
    ASSERT_EQ(points.size(), static_cast<std::size_t>(c.XP[kCutOff].maximum - c.XP[kCutOff].minimum + 1));
    // The lowest point and one further up. 78 has to lie within the control's range, as it is
    // turned into an index into the points.
    for (const int point : {static_cast<int>(c.XP[kCutOff].minimum), 78}) {
        c.XP[kCutOff].setValue(point);
        // The grid follows the new shuffle point only after this call; without it the cells would
        // still hold the previous figures.
        link.docalc();
        const ExportPoint& p = points[static_cast<std::size_t>(point - c.XP[kCutOff].minimum)];
        EXPECT_EQ(p.shufflePoint, point);
        EXPECT_EQ(p.winLoss, c.GB.text(kGbOptimalRow, 2)) << point;
        EXPECT_EQ(p.score, c.GB.text(kGbOptimalRow, 9)) << point;
        EXPECT_EQ(p.n0, c.GB.text(kGbOptimalRow, 12)) << point;
        // Two empty texts would also compare equal, so this makes sure that there were figures to
        // compare.
        EXPECT_FALSE(p.score.empty());
    }
}

}  // namespace batch_export_cases
}  // namespace zb::quillam
