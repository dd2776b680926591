// AutoFit Selection: each column of the block takes the narrowest width that
// draws its widest text whole, worked by hand from a measure of 7 pixels a
// character (8 in bold), a column being w * 7 + 5 pixels wide and a text
// needing 6 pixels more than its own width.
#include "app/tools/logic/column_autofit.h"

#include <gtest/gtest.h>

#include <string>

namespace column_autofit_cases {
namespace {

using namespace zb::tools;

TEST(ColumnAutoFit, EachColumnTakesTheWidthOfItsWidestText) {
    Workbook book;
    ASSERT_TRUE(book.setText(0, 1, 1, "abcdefghij").ok());  // 70 px
    ASSERT_TRUE(book.setText(0, 2, 1, "abc").ok());
    ASSERT_TRUE(book.setText(0, 1, 2, "abcd").ok());  // bold: 32 px
    ASSERT_TRUE(book.applyFormat(0, CellRange::single(1, 2), [](CellFormat& f) { f.bold = true; }).ok());
    ASSERT_TRUE(book.enterText(0, 2, 2, "=1/4").ok());               // "0.25": 28 px
    ASSERT_TRUE(book.setText(0, 10, 3, std::string(50, 'x')).ok());  // outside the block
    ASSERT_TRUE(book.setText(0, 1, 4, "hidden").ok());
    book.sheet(0).setColumnHidden(4, true);
    ASSERT_TRUE(book.setText(0, 3, 5, std::string(300, 'y')).ok());
    book.recalc();
    const TextPixels measure = [](const std::string& text, const CellFormat& format) {
        return static_cast<double>(text.size()) * (format.bold ? 8 : 7);
    };
    const auto widths = autoFitWidths(book, 0, CellRange{1, 1, 3, 6}, measure, ColumnDrawing{7, 5, 6});
    const std::map<int, double> expected = {
        {1, 10.15},  // (70 + 6 - 5) / 7 = 10.1429, up to the next hundredth
        {2, 4.72},   // (32 + 1) / 7 = 4.7143
        {5, kWidestColumn},
    };
    ASSERT_EQ(widths.size(), expected.size());
    for (const auto& [col, width] : expected) {
        ASSERT_TRUE(widths.count(col)) << col;
        EXPECT_DOUBLE_EQ(widths.at(col), width) << col;
    }
}

}  // namespace
}  // namespace column_autofit_cases
