// The chart of a worksheet selection: the copy (its 300-row cut, the title
// row, labels, words as 0), the link (no cut, follows the cells), the
// refusals, and the numbers read in the user's locale.
#include "app/tools/logic/chart_paste.h"

#include <gtest/gtest.h>

#include <string>

#include "app/tools/logic/chart_builders.h"
#include "app/tools/logic/chart_model_description.h"
#include "common/sheet/workbook.h"

namespace chart_paste {
namespace {

using namespace zb::tools;

// The book ends up with exactly this one range selected and its top left cell active; earlier
// ranges are replaced. The range is written first row, first column, last row, last column, so {1,
// 1, 450, 2} is A1:B450.
void select(Workbook& book, CellRange range) {
    book.activeSheet().selection.ranges = {range};
    book.activeSheet().selection.active = {range.row1, range.col1};
}

// Rows of tab-separated texts from A1, entered as a user types them.
void enter(Workbook& book, const std::vector<std::vector<std::string>>& rows, int row1 = 1) {
    // The vectors count from 0 and the sheet's cells from 1, hence the offsets. Rows may differ in
    // length: cells past a short row's end are not entered. A failed ASSERT here leaves only this
    // helper, so the calling test still runs on.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            ASSERT_TRUE(book.enterText(0, row1 + r, c + 1, rows[r][c]).ok());
}

TEST(ChartCopy, LabelsSeriesAndValuesWithAndWithoutATitleRow) {
    // The fields after the cells are what the chart must hold: rows counts the points, without
    // title and name rows, and values is indexed by point, then by series.
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> cells;
        int rows;
        std::vector<std::string> series;
        std::vector<std::string> labels;
        std::vector<std::vector<double>> values;
    };
    // The value cell of the second row decides. With "My title" above "Win", that cell is a text,
    // so row 1 is dropped, row 2 names the series and only row 3 is left as a point. With "x", "1"
    // above "y", "2" it is a number, so row 1 gives the names and two points remain.
    const Case cases[] = {
        {"no title row: names from row 1",
         {{"", "Win", "Loss"}, {"1", "2", "3"}, {"2", "5", "7"}},
         2, {"Win", "Loss"}, {"1", "2"}, {{2, 3}, {5, 7}}},
        {"a text in the second row's value cell: row 1 is a title",
         {{"My title", "", ""}, {"", "Win", "Loss"}, {"1", "2", "3"}},
         1, {"Win", "Loss"}, {"1"}, {{2, 3}}},
        {"text labels: the second row's label is a point, not a sign of a title",
         {{"x", "1"}, {"y", "2"}, {"z", "3"}},
         2, {"1"}, {"y", "z"}, {{2}, {3}}},
        {"text labels and numbers naming the series",
         {{"Deck", "1", "2"}, {"a", "4", "8"}, {"b", "5", "9"}},
         2, {"1", "2"}, {"a", "b"}, {{4, 8}, {5, 9}}},
        {"text labels under a title row",
         {{"My title", "", ""}, {"Deck", "S1", "S2"}, {"a", "4", "8"}, {"b", "5", "9"}},
         2, {"S1", "S2"}, {"a", "b"}, {{4, 8}, {5, 9}}},
        {"a word among the values is 0, a number as a label stays as shown",
         {{"", "A", "B"}, {"10", "1.5", "3"}, {"20", "-2", "many"}},
         2, {"A", "B"}, {"10", "20"}, {{1.5, 3}, {-2, 0}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Workbook book;
        enter(book, k.cells);
        const int series = static_cast<int>(k.series.size());
        // One column more than there are series, since the first column holds the labels.
        select(book, {1, 1, static_cast<int>(k.cells.size()), series + 1});
        ChartModel chart;
        EXPECT_EQ(copySelectionToChart(book, chart), "");
        // The counts are asserted, not just expected, because the loops below index the expected
        // vectors by them.
        ASSERT_EQ(chart.rowCount(), k.rows);
        ASSERT_EQ(chart.columnCount(), series);
        for (int c = 1; c <= series; ++c) EXPECT_EQ(chart.columnLabel(c), k.series[c - 1]);
        for (int r = 1; r <= k.rows; ++r) {
            EXPECT_EQ(chart.rowLabel(r), k.labels[r - 1]);
            for (int c = 1; c <= series; ++c)
                EXPECT_EQ(chart.value(r, c), k.values[r - 1][c - 1]) << r << "," << c;
        }
    }
}

TEST(ChartCopy, ReadsNoMoreThan300RowsAndLeavesTheSelectionThere) {
    Workbook book;
    // Column B holds twice the row number, so each value tells which sheet row it was read from.
    for (int r = 1; r <= 450; ++r) {
        book.putValue(0, r, 1, Value::num(r));
        book.putValue(0, r, 2, Value::num(r * 2));
    }
    select(book, {1, 1, 450, 2});
    ChartModel chart;
    EXPECT_EQ(copySelectionToChart(book, chart), "");
    // Row 1 names the series; rows 2..300 are the points.
    EXPECT_EQ(chart.rowCount(), 299);
    // B1 holds 1 * 2, and a number serves as a series name as well as a text does.
    EXPECT_EQ(chart.columnLabel(1), "2");
    // Point 299 is sheet row 300, as row 1 went to the names: its label is 300 and its value 600.
    EXPECT_EQ(chart.rowLabel(299), "300");
    EXPECT_EQ(chart.value(299, 1), 600);
    const auto& sel = book.activeSheet().selection;
    ASSERT_EQ(sel.ranges.size(), 1u);
    // The copy writes the cut back into the book: the selection now ends at row 300 instead of
    // 450.
    EXPECT_EQ(sel.ranges[0], (CellRange{1, 1, 300, 2}));
}

TEST(ChartCopy, ASelectionOfNoDataLeavesTheChartAsItWas) {
    struct Case {
        const char* what;
        CellRange range;
    };
    // The last range starts at row 301, so nothing of it is left once the copy stops at row 300.
    // The others lie within the first rows and fail for having too few rows to chart.
    const Case cases[] = {
        {"one row", {3, 1, 3, 4}},
        {"a single cell", {2, 2, 2, 2}},
        {"two rows under a title row", {1, 1, 2, 3}},
        {"wholly beyond row 300", {301, 1, 320, 3}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Workbook book;
        enter(book, {{"", "x", "y"}, {"Title", "", ""}, {"1", "2", "3"}});
        select(book, k.range);
        ChartModel chart;
        // The chart gets a cell of its own first; an empty chart could not show whether a refusal
        // had cleared it.
        chart.setColumnCount(1);
        chart.setRowCount(1);
        chart.setData("7");
        const ChartModel before = chart;
        EXPECT_EQ(copySelectionToChart(book, chart), kMustSelectSomeData);
        EXPECT_TRUE(chart == before);
        EXPECT_EQ(book.activeSheet().selection.ranges[0], k.range) << "the selection is not cut on a refusal";
    }
}

// A single column has no column of labels: it is one series, its points
// numbered, its first cell its name when it is a text.
TEST(ChartCopy, ASingleColumnIsOneSeries) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> cells;
        std::string series;
        std::vector<double> values;
    };
    // Three numbers give three points and an empty series name. With "Wins" on top the first cell
    // is used up as the name, so three cells give two points.
    const Case cases[] = {
        {"numbers alone", {{"4"}, {"8"}, {"15"}}, "", {4, 8, 15}},
        {"under a name", {{"Wins"}, {"2"}, {"-3"}}, "Wins", {2, -3}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Workbook book;
        enter(book, k.cells);
        select(book, {1, 1, static_cast<int>(k.cells.size()), 1});
        ChartModel chart;
        ASSERT_EQ(copySelectionToChart(book, chart), "");
        ASSERT_EQ(chart.rowCount(), static_cast<int>(k.values.size()));
        ASSERT_EQ(chart.columnCount(), 1);
        EXPECT_EQ(chart.columnLabel(1), k.series);
        for (int row = 1; row <= chart.rowCount(); ++row) {
            // The labels are the points' own numbers from 1, not sheet rows: under "Wins" the
            // value 2 stands in sheet row 2 but is point 1.
            EXPECT_EQ(chart.rowLabel(row), std::to_string(row));
            EXPECT_EQ(chart.value(row, 1), k.values[static_cast<std::size_t>(row - 1)]);
        }
    }
}

TEST(ChartLink, KeepsTheWholeRangeAndFollowsTheCells) {
    Workbook book;
    ASSERT_TRUE(book.enterText(0, 1, 2, "Wins").ok());
    // Rows 2 to 450 make 449 points below the name in B1, well past the 300 rows at which a copy
    // stops.
    for (int r = 2; r <= 450; ++r) {
        book.putValue(0, r, 1, Value::num(r));
        book.putValue(0, r, 2, Value::num(1));
    }
    select(book, {1, 1, 450, 2});
    // The link keeps the book's name and the range as text, not the cells' values, so the book
    // must be handed in again each time a chart is made from it.
    const ChartLink link = linkOfSelection("Book1", book);
    EXPECT_EQ(link.range, "A1:B450");
    EXPECT_EQ(link.book, "Book1");
    ChartModel chart;
    EXPECT_EQ(chartFromLink(link, book, chart), "");
    EXPECT_EQ(chart.rowCount(), 449);
    EXPECT_EQ(chart.columnLabel(1), "Wins");
    EXPECT_EQ(chart.value(449, 1), 1);
    EXPECT_EQ(book.activeSheet().selection.ranges[0], (CellRange{1, 1, 450, 2})) << "a link cuts nothing";
    // A changed cell is read again.
    book.putValue(0, 450, 2, Value::num(42));
    // The change reaches the chart through this second call, which fills the same chart anew from
    // the same link.
    EXPECT_EQ(chartFromLink(link, book, chart), "");
    EXPECT_EQ(chart.value(449, 1), 42);
    // A link of whole columns charts the rows in use, and grows with them.
    select(book, {1, 1, kSheetRows, 2});
    const ChartLink columns = linkOfSelection("Book1", book);
    EXPECT_EQ(columns.range, "A1:B16384");
    ASSERT_EQ(chartFromLink(columns, book, chart), "");
    // Of the 16384 rows linked, only those up to the last filled one, row 450, become points;
    // filling row 451 below makes it 450 points.
    EXPECT_EQ(chart.rowCount(), 449);
    book.putValue(0, 451, 1, Value::num(451));
    book.putValue(0, 451, 2, Value::num(5));
    ASSERT_EQ(chartFromLink(columns, book, chart), "");
    EXPECT_EQ(chart.rowCount(), 450);
    EXPECT_EQ(chart.value(450, 1), 5);
    // A link of one row is no table.
    select(book, {5, 1, 5, 2});
    // A fresh chart, so that the row count of 0 shows the refusal put nothing into it.
    ChartModel other;
    EXPECT_EQ(chartFromLink(linkOfSelection("Book1", book), book, other), kMustSelectSomeData);
    EXPECT_EQ(other.rowCount(), 0);
}

TEST(ChartNumber, ReadsTheUsersWritingOfNumbers) {
    zb::fmt::FormatLocale us;
    zb::fmt::FormatLocale de;
    de.decimalPoint = ",";
    de.thousandsSeparator = ".";
    de.currencySymbol = "€";
    struct Case {
        const char* text;
        const zb::fmt::FormatLocale* locale;
        std::optional<double> value;
    };
    // The same number is written "1,234.5" in one locale and "1.234,5" in the other. Brackets
    // around an amount make it negative, and blanks around a number are ignored. Text that is no
    // number gives no value rather than 0; the 0 for a word among the values shows up only in the
    // copied chart.
    const Case cases[] = {
        {"1,234.5", &us, 1234.5},  {"1.234,5", &de, 1234.5}, {"-3", &us, -3},      {" 7 ", &us, 7},
        {"$12.50", &us, 12.5},     {"($12.50)", &us, -12.5}, {"-$2", &us, -2},     {"12,50 €", &de, 12.5},
        {"1.5E3", &us, 1500},      {"", &us, std::nullopt},  {"abc", &us, std::nullopt},
        {"12%", &us, std::nullopt}, {"--1", &us, std::nullopt}, {"$", &us, std::nullopt},
    };
    for (const Case& k : cases) EXPECT_EQ(chartNumber(k.text, *k.locale), k.value) << k.text;
}

TEST(ChartCopy, TextCellsAreReadInTheUsersLocale) {
    zb::fmt::FormatLocale de;
    de.decimalPoint = ",";
    de.thousandsSeparator = ".";
    Workbook book;
    // Numbers as labels, so that the second row reads as numbers and no
    // title row is taken.
    enter(book, {{"", "S"}, {"1"}, {"2"}});
    // Typed as texts, as a user of that locale sees them.
    ASSERT_TRUE(book.setText(0, 2, 2, "1.234,5").ok());
    ASSERT_TRUE(book.setText(0, 3, 2, "2,5").ok());
    select(book, {1, 1, 3, 2});
    // The locale is handed to the chart, not to the book or the copy call; "1.234,5" is read as
    // 1234.5 by the chart's own locale.
    ChartModel chart(de);
    EXPECT_EQ(copySelectionToChart(book, chart), "");
    ASSERT_EQ(chart.rowCount(), 2);
    EXPECT_EQ(chart.value(1, 1), 1234.5);
    EXPECT_EQ(chart.value(2, 1), 2.5);
}

// A copy's points keep their labels when the chart window's look changes
// (Styles, the Wizard) in either direction: the labels stand on the category
// axis of the flat chart as of the 3-D one. An empty custom chart starts
// without labels.
TEST(ChartCopy, TheLabelsOutliveAChangeOfLook) {
    // Each pass starts the chart in the opposite look and switches to this one after the copy, so
    // both directions are covered.
    for (const bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "to the flat look" : "to the 3-D look");
        ChartModel empty;
        applyDefaultLook(empty, flat, ChartMode::Custom);
        // The look by itself sets no labels, so the count of 1 found after the switch below comes
        // from the copy.
        EXPECT_EQ(empty.rowLabelCount, 0);

        Workbook book;
        enter(book, {{"", "Wins", "Losses"}, {"Seat 1", "4", "2"}, {"Seat 2", "6", "3"}});
        select(book, {1, 1, 3, 3});
        ChartModel chart;
        applyDefaultLook(chart, !flat, ChartMode::Custom);
        ASSERT_EQ(copySelectionToChart(book, chart), "");
        // This must follow the copy: applied before it, the look could not show whether it wipes
        // labels already there.
        applyDefaultLook(chart, flat, ChartMode::Custom);
        EXPECT_EQ(chart.rowLabelCount, 1);
        // Read through the description, so the labels are checked as the painter receives them and
        // not just as the model stores them.
        EXPECT_EQ(describeChartModel(chart).rowLabels, (std::vector<std::string>{"Seat 1", "Seat 2"}));
    }
}

TEST(ChartPasteMode, EachModeHasItsItem) {
    EXPECT_EQ(pasteModeItem(0), "Paste Row Labels");
    EXPECT_EQ(pasteModeItem(1), "Link to ZbSpread");
    EXPECT_EQ(pasteModeItem(2), "Data Only");
    // Modes run from 0 to 2; a number on either side of that gives no item instead of a default
    // one.
    EXPECT_EQ(pasteModeItem(3), std::nullopt);
    EXPECT_EQ(pasteModeItem(-1), std::nullopt);
}

}  // namespace
}  // namespace chart_paste
