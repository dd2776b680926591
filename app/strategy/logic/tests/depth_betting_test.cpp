// Tests of depth_betting.h: the depth-based betting table of the Quillam batches ("Depth Based Betting"
// window).
#include "app/strategy/logic/depth_betting.h"

#include <gtest/gtest.h>

#include "common/records/file_io.h"
#include "common/testing/temp_folder.h"

namespace depth_betting_cases {
namespace {

using namespace zb::strategy::depth_bets;
using zb::DepthBetRecord;

// A default record has an all-zero range, which the editor shows as -2 to 10. Both ends get a
// column, so 10 - (-2) + 1 = 13 headers, and the cells start as "0".
TEST(DepthTable, NeverFilledTableShowsMinusTwoToTenAndZeros) {
    DepthTableEditor editor{DepthBetRecord{}};
    EXPECT_EQ(editor.low(), -2);
    EXPECT_EQ(editor.high(), 10);
    EXPECT_EQ(editor.countHeaders().front(), "-2");
    EXPECT_EQ(editor.countHeaders().size(), 13u);
    EXPECT_EQ(editor.cells()[0][0], "0");
}

TEST(DepthTable, BandRowsByDeckCountDeepestFirst) {
    // Each pair is a deck count and the rows it should have: one and two decks are cut into
    // quarter decks (1 x 4, 2 x 4), while the larger shoes tried here have one row for each deck.
    const std::pair<int, std::size_t> cases[] = {{1, 4}, {2, 8}, {3, 3}, {6, 6}, {8, 8}};
    DepthTableEditor editor{DepthBetRecord{}};
    for (const auto& [decks, rows] : cases) {
        editor.showDecks(decks);
        EXPECT_EQ(editor.cells().size(), rows) << decks;
        EXPECT_EQ(bandLabels(decks).size(), rows) << decks;
    }
    EXPECT_EQ(bandLabels(1), (std::vector<std::string>{"1", "\u00BE", "\u00BD", "\u00BC"}));
    EXPECT_EQ(bandLabels(2)[1], "1\u00BE");
    EXPECT_EQ(bandLabels(5), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(tabCaptions()[0], "1 Deck");
    EXPECT_EQ(tabCaptions()[7], "8 Decks");

    // Grid row 0 of six decks is band 6; the last row band 1.
    DepthBetRecord table;
    // The arguments are decks, band and count; bands are numbered from 1 at the shallow end, while
    // grid rows run from the deepest band down.
    table.bet(6, 6, 0) = 9;
    table.bet(6, 1, 0) = 4;
    DepthTableEditor six{table};
    six.showDecks(6);
    EXPECT_EQ(six.cells()[0][2], "9");  // column 2 is count 0 in -2..10
    EXPECT_EQ(six.cells()[5][2], "4");
}

TEST(DepthTable, CellsAreHeldWithinZeroToThirtyHalvesToEven) {
    struct Case {
        const char* typed;
        const char* shown;
        int stored;
    };
    // Limits rewrite the shown text, so "45" becomes "30", but rounding touches only the stored
    // number: "2.5" stays on screen while 2 goes into the table.
    const Case cases[] = {
        {"45", "30", 30}, {"-3", "0", 0}, {"x", "0", 0}, {"2.5", "2.5", 2}, {"3.5", "3.5", 4}};
    for (const auto& c : cases) {
        DepthTableEditor editor{DepthBetRecord{}};
        editor.showDecks(4);
        // With four decks, row 1 is band 4 - 1 = 3, and column 3 of a range starting at -2 is
        // count -2 + 3 = 1.
        editor.cells()[1][3] = c.typed;  // band 3, count +1
        editor.store();
        EXPECT_EQ(editor.cells()[1][3], c.shown) << c.typed;
        EXPECT_EQ(editor.table().bet(4, 3, 1), c.stored) << c.typed;
    }
}

TEST(DepthTable, StoreCarriesTheEdgesOutAndKeepsTheRange) {
    DepthTableEditor editor{DepthBetRecord{}};
    editor.showDecks(2);
    editor.setLow(0);
    editor.setHigh(5);
    // Every row gets its own pair of edge values, so a value carried into the wrong band would
    // show.
    for (std::size_t row = 0; row < editor.cells().size(); ++row) {
        editor.cells()[row].front() = std::to_string(row + 1);
        editor.cells()[row].back() = std::to_string(row + 11);
    }
    editor.store();
    for (int band = 1; band <= 8; ++band) {
        // Two decks have eight bands with band 8 in row 0. Band 8 therefore expects 11 at count 5
        // and above, and 1 at count 0 and below.
        const int row = 8 - band;
        EXPECT_EQ(editor.table().bet(2, band, 12), row + 11) << band;
        EXPECT_EQ(editor.table().bet(2, band, 5), row + 11) << band;
        EXPECT_EQ(editor.table().bet(2, band, -7), row + 1) << band;
        EXPECT_EQ(editor.table().bet(2, band, 0), row + 1) << band;
    }
    EXPECT_EQ(editor.table().RangeFrom[1], 0);
    EXPECT_EQ(editor.table().RangeTo[1], 5);
}

TEST(DepthTable, SpinsPushEachOtherAndARangeChangeKeepsWhatWasTyped) {
    DepthTableEditor editor{DepthBetRecord{}};
    editor.cells()[0][2] = "7";  // one deck, band 4, count 0
    // The high end still stands at 10, so it has to move to 11 to stay above the new low end.
    editor.setLow(10);
    EXPECT_EQ(editor.low(), 10);
    EXPECT_EQ(editor.high(), 11);
    EXPECT_EQ(editor.table().bet(1, 4, 0), 7) << "stored before the rebuild";
    editor.setHigh(-5);
    EXPECT_EQ(editor.low(), -6);
    EXPECT_EQ(editor.high(), -5);
}

TEST(DepthTable, WorkingFileMissingIsEmptyShortIsRefused) {
    zb::testing::TempFolder dir;
    // Reading a missing file gives an empty record and must not create the file.
    EXPECT_EQ(readWorkingTable(dir.path()).RangeTo[0], 0);
    EXPECT_EQ(dir.fileCount(), 0);
    DepthTableEditor editor{readWorkingTable(dir.path())};
    // Storing puts the range on screen into the record, which is why RangeTo reads 10 afterwards
    // instead of 0.
    editor.store();
    writeWorkingTable(dir.path(), editor.table());
    EXPECT_EQ(readWorkingTable(dir.path()).RangeTo[0], 10);
    dir.write("Temp.df", "short");
    EXPECT_THROW(readWorkingTable(dir.path()), zb::FileError);
}

}  // namespace
}  // namespace depth_betting_cases
