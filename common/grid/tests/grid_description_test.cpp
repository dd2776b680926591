// The grid description: addressing by cell index, keeping cells when the
// shape changes, painting blocks, sorting rows by a column's numbers, merging
// equal neighbours and the clipboard text.
#include "common/grid/grid_description.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using zb::grid::CellRange;
using zb::grid::GridDescription;
using zb::grid::SortOrder;
using zb::grid::Span;
namespace colours = zb::grid::colours;

// A grid whose rows are given as texts, one vector per row.
GridDescription gridOf(const std::vector<std::vector<std::string>>& rows) {
    // The width comes from the first row, and neither front() nor the indexing below is checked.
    // Callers must therefore pass at least one row, and no later row may be shorter than the
    // first.
    GridDescription g(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            g.setText(r, c, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    return g;
}

// Reads one column from top to bottom, so a sort test can compare the order of whole rows by the
// names in column 0.
std::vector<std::string> column(const GridDescription& g, int col) {
    std::vector<std::string> texts;
    for (int r = 0; r < g.rows(); ++r)
        texts.push_back(g.text(r, col));
    return texts;
}

TEST(GridDescription, CellIndexIsColumnsTimesRowPlusColumn) {
    GridDescription g(5, 7);
    EXPECT_EQ(g.cellIndex(0, 0), 0);
    // Seven columns, so row 2, column 3 is 2 * 7 + 3 = 17.
    EXPECT_EQ(g.cellIndex(2, 3), 17);
    g.setTextAt(17, "seventeen");
    EXPECT_EQ(g.text(2, 3), "seventeen");
    g.setText(4, 6, "last");
    // 4 * 7 + 6 = 34 is the last index of the 35 cells.
    EXPECT_EQ(g.textAt(34), "last");
}

TEST(GridDescription, AddressesOutsideTheGridThrow) {
    GridDescription g(3, 4);
    EXPECT_THROW(g.setText(3, 0, "x"), std::out_of_range);
    EXPECT_THROW(g.setText(0, -1, "x"), std::out_of_range);
    // Indexes of a 3 by 4 grid run from 0 to 11, so 12 is the first one outside.
    EXPECT_THROW(g.setTextAt(12, "x"), std::out_of_range);
    // A block is refused when just one edge lies outside: column 3 exists here, row 3 does not.
    EXPECT_THROW(g.setBack({0, 0, 3, 3}, colours::kGreen), std::out_of_range);
    EXPECT_THROW(g.setColWidth(4, 100), std::out_of_range);
    // The row is what's refused, not the height: 0 is a valid height that the sort test below
    // uses.
    EXPECT_THROW(g.setRowHeight(3, 0), std::out_of_range);
}

TEST(GridDescription, ReshapingKeepsTheCellsThatStay) {
    GridDescription g = gridOf({{"a", "b", "c"}, {"d", "e", "f"}});
    g.cell(1, 1).back = colours::kRed;
    // Narrowing from three columns to two moves "e" from index 1 * 3 + 1 = 4 to 1 * 2 + 1 = 3.
    // Text and colour must follow the row and column, not the old index.
    g.setCols(2);
    g.setRows(3);
    EXPECT_EQ(g.text(0, 1), "b");
    EXPECT_EQ(g.text(1, 1), "e");
    EXPECT_EQ(g.cell(1, 1).back, colours::kRed);
    EXPECT_EQ(g.text(2, 0), "");
    g.setCols(4);
    EXPECT_EQ(g.text(1, 0), "d");
    EXPECT_EQ(g.text(1, 3), "");
    EXPECT_EQ(g.cellIndex(1, 0), 4);
}

TEST(GridDescription, PaintTakesABlockGivenByEitherCorner) {
    GridDescription g(4, 4);
    // The corners are (3,3) and (1,2), so the block is rows 1 to 3 by columns 2 to 3, both ends
    // included.
    g.paint({3, 3, 1, 2}, colours::kRed, colours::kYellow);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            bool inside = r >= 1 && c >= 2;
            EXPECT_EQ(g.cell(r, c).back, inside ? colours::kRed : colours::kNone) << r << "," << c;
            EXPECT_EQ(g.cell(r, c).fore, inside ? colours::kYellow : colours::kNone) << r << "," << c;
        }
    g.clearTexts();
    EXPECT_EQ(g.cell(2, 2).back, colours::kRed);
}

TEST(GridDescription, SortKeysAreTheNumbersTheTextsShow) {
    struct Case {
        const char* text;
        bool numeric;
        double key;
    };
    // Brackets count as a minus sign, and a percent sign is dropped without dividing by 100.
    // "<-39" is no number although it contains one.
    const Case cases[] = {
        {"1,234", true, 1234},   {"$1,234.50", true, 1234.5}, {"-$3.00", true, -3},    {"($3.00)", true, -3},
        {"-12.5%", true, -12.5}, {".025", true, 0.025},       {"1.0000e9", true, 1e9}, {"", false, 0},
        {"High", false, 0},      {"TOT", false, 0},           {"+1", true, 1},         {"<-39", false, 0}};
    for (const Case& c : cases) {
        double key = 0;
        EXPECT_EQ(zb::grid::sortKeyOf(c.text, key), c.numeric) << c.text;
        // For a text that is no number the test makes no demand on the key, so callers should look
        // at the result first.
        if (c.numeric) {
            EXPECT_DOUBLE_EQ(key, c.key) << c.text;
        }
    }
}

TEST(GridDescription, SortMovesWholeRowsAndPutsBlanksLast) {
    GridDescription g =
        gridOf({{"h", "x"}, {"a", "3"}, {"b", ""}, {"c", "1,000"}, {"d", "2"}, {"e", "High"}, {"f", "2"}});
    g.cell(3, 0).back = colours::kRed;
    g.setRowHeight(3, 0);
    g.sortRows(1, 6, 1, SortOrder::Descending);
    // 1,000 leads as a number. The two 2s keep their order d, f, and the texts without a number, b
    // and e, go last in the order they had.
    EXPECT_EQ(column(g, 0), (std::vector<std::string>{"h", "c", "a", "d", "f", "b", "e"}));
    EXPECT_EQ(g.cell(1, 0).back, colours::kRed);
    EXPECT_EQ(g.rowHeight(1), 0);
    g.sortRows(1, 6, 1, SortOrder::Ascending);
    // Blanks stay last in this direction too; the order isn't simply the previous one reversed.
    EXPECT_EQ(column(g, 0), (std::vector<std::string>{"h", "d", "f", "a", "c", "b", "e"}));
    EXPECT_EQ(g.cell(4, 0).back, colours::kRed);
}

// Both row bounds are inclusive. The 9 in row 3 lies between the two sorted ranges and would move
// if either reached one row too far.
TEST(GridDescription, SortOfPartOfTheRowsLeavesTheOthers) {
    GridDescription g = gridOf({{"1"}, {"3"}, {"2"}, {"9"}, {"5"}, {"4"}});
    g.sortRows(1, 2, 0, SortOrder::Ascending);
    g.sortRows(4, 5, 0, SortOrder::Ascending);
    EXPECT_EQ(column(g, 0), (std::vector<std::string>{"1", "2", "3", "9", "4", "5"}));
}

// One grid, its merge settings and the spans expected of it. A span reads as top row, left column,
// number of rows, number of columns, so {1, 1, 3, 1} covers rows 1 to 3 of column 1.
struct MergeCase {
    const char* name;
    std::vector<std::vector<std::string>> texts;
    int fixedRows;
    int fixedCols;
    std::vector<int> mergeRows;
    std::vector<int> mergeCols;
    // Hidden by being given width 0.
    std::vector<int> hiddenCols;
    // Compared as a list, so order counts: row runs come before column runs.
    std::vector<Span> spans;
};

TEST(GridDescription, EqualNeighboursMergeWhereAsked) {
    // In the column run case, row 0 first takes columns 1 and 2 for "a". Column 1 then merges its
    // three "b" cells from row 1 and column 2 its two "c" cells, while the "L" cells stay apart
    // because column 0 isn't marked. A cell without an equal neighbour gives no span, as "Adv"
    // shows.
    const std::vector<MergeCase> cases = {
        {"header bands",
         {{"", "Hands", "Hands", "Units", "Units", "Adv"}, {"", "Won", "Lost", "Bet", "W/L", "TBA"}},
         2,
         1,
         {0},
         {},
         {},
         {{0, 1, 1, 2}, {0, 3, 1, 2}}},
        {"no merge across the fixed column",
         {{"x", "x", "x"}, {"1", "2", "3"}},
         1,
         1,
         {0},
         {},
         {},
         {{0, 1, 1, 2}}},
        {"rows not marked do not merge", {{"a", "b"}, {"s", "s"}}, 1, 0, {0}, {}, {}, {}},
        {"empty texts merge too", {{"", "", ""}, {"1", "", ""}}, 0, 0, {1}, {}, {}, {{1, 1, 1, 2}}},
        {"column runs over cells no row run took",
         {{"L", "a", "a"}, {"L", "b", "c"}, {"L", "b", "c"}, {"M", "b", "d"}},
         0,
         0,
         {0},
         {1, 2},
         {},
         {{0, 1, 1, 2}, {1, 1, 3, 1}, {1, 2, 2, 1}}},
        {"a column run stops at the fixed rows",
         {{"h", "h"}, {"h", "1"}, {"h", "2"}},
         1,
         0,
         {},
         {0},
         {},
         {{1, 0, 2, 1}}},
        {"a hidden column breaks a row run", {{"a", "a", "a", "a"}}, 0, 0, {0}, {}, {1}, {{0, 2, 1, 2}}},
    };
    for (const MergeCase& c : cases) {
        GridDescription g = gridOf(c.texts);
        g.setFixedRows(c.fixedRows);
        g.setFixedCols(c.fixedCols);
        g.setMergingOn(true);
        for (int r : c.mergeRows)
            g.setMergeRow(r, true);
        for (int col : c.mergeCols)
            g.setMergeCol(col, true);
        for (int col : c.hiddenCols)
            g.setColWidth(col, 0);
        EXPECT_EQ(zb::grid::mergedSpans(g), c.spans) << c.name;
        // The row and column marks are still set here, so the switch alone must be enough to stop
        // the merging.
        g.setMergingOn(false);
        EXPECT_TRUE(zb::grid::mergedSpans(g).empty()) << c.name;
    }
}

TEST(GridDescription, AGridsOwnSpansHoldHiddenColumnsAndComeBeforeTheRuns) {
    GridDescription g = gridOf({{"", "Heading", "", "", ""}, {"a", "a", "b", "b", "b"}});
    g.setColWidth(2, 0);
    g.addSpan({0, 1, 1, 4});
    // Starting at column 3 with a width of 3 it would need column 5, but the last one is 4.
    g.addSpan({0, 3, 2, 3});  // outside the grid: left out
    EXPECT_EQ(zb::grid::mergedSpans(g), (std::vector<Span>{{0, 1, 1, 4}})) << "merging off: the spans alone";
    g.setMergingOn(true);
    // Without the added span, the empty cells in columns 3 and 4 of this row would form a run of
    // their own.
    g.setMergeRow(0, true);
    g.setMergeRow(1, true);
    EXPECT_EQ(zb::grid::mergedSpans(g), (std::vector<Span>{{0, 1, 1, 4}, {1, 0, 1, 2}, {1, 3, 1, 2}}))
        << "row 0's cells are the span's; the hidden column breaks row 1's run";
}

TEST(GridDescription, ClipTextIsTabSeparatedRows) {
    GridDescription g = gridOf({{"Seat", "Units\rW/L"}, {"1", "12.5"}, {"2", "a\tb"}});
    // A carriage return or tab inside a cell becomes a space, since either would break the layout
    // of rows and columns. The last row ends in a newline as well.
    EXPECT_EQ(zb::grid::clipText(g), "Seat\tUnits W/L\n1\t12.5\n2\ta b\n");
    // The range is given bottom row first, yet the rows come out from top to bottom.
    EXPECT_EQ(zb::grid::clipText(g, CellRange{2, 1, 1, 1}), "12.5\na b\n");
    EXPECT_EQ(zb::grid::clipText(GridDescription(0, 0)), "");
}

}  // namespace
