// Recalculation by dependencies: after an entry only the formulas that read
// the changed cell, directly or through other formulas (on other sheets,
// through names and ranges), are evaluated again, and those that call NOW or
// RAND; after larger changes every formula is. Running totals down a column
// come out as the sums worked by hand, also where a column's totals read the
// formulas of their own column.
#include <gtest/gtest.h>

#include <string>

#include "common/sheet/tests/sheet_printers.h"
#include "common/sheet/workbook.h"

namespace recalc_cases {
namespace {

using namespace zb::sheet;

// A formula's value put aside where no change is noted: a formula that is
// evaluated again shows its own value, one that is not keeps this mark.
void markUnevaluated(Workbook& book, int sheet, int row, int col) {
    book.sheet(sheet).forEachFormulaCell([&](int r, int c, Cell& cell) {
        if (r == row && c == col) cell.value = Value::num(-999);
    });
}

TEST(RecalcByDependencies, AnEntryEvaluatesOnlyTheFormulasThatReadIt) {
    Workbook book;
    ASSERT_TRUE(book.insertSheets(1, 1).ok());
    ASSERT_TRUE(book.defineName("Rate", "Sheet1!$A$2").ok());
    ASSERT_TRUE(book.setNumber(0, 1, 1, 2).ok());         // A1 2
    ASSERT_TRUE(book.setNumber(0, 2, 1, 3).ok());         // A2 3
    ASSERT_TRUE(book.enterText(0, 1, 2, "=A1*10").ok());  // B1 reads A1
    ASSERT_TRUE(book.enterText(0, 2, 2, "=B1+1").ok());   // B2 reads B1
    ASSERT_TRUE(book.enterText(0, 3, 2, "=SUM(A1:A9)").ok());
    ASSERT_TRUE(book.enterText(1, 1, 1, "=Sheet1!B2*2").ok());  // another sheet
    ASSERT_TRUE(book.enterText(0, 4, 2, "=Rate*100").ok());     // through a name
    ASSERT_TRUE(book.enterText(0, 5, 2, "=A2+1").ok());         // reads A2 only
    ASSERT_TRUE(book.enterText(0, 6, 2, "=IF(RAND()<2,7,0)").ok());
    book.recalc();
    EXPECT_EQ(plainText(book.sheet(1).value(1, 1)), "42");
    for (const auto& [sheet, row, col] :
         {std::tuple{0, 1, 2}, std::tuple{0, 2, 2}, std::tuple{0, 3, 2}, std::tuple{1, 1, 1},
          std::tuple{0, 4, 2}, std::tuple{0, 5, 2}, std::tuple{0, 6, 2}})
        markUnevaluated(book, sheet, row, col);

    ASSERT_TRUE(book.setNumber(0, 1, 1, 5).ok());  // A1 5
    book.recalc();
    EXPECT_EQ(plainText(book.sheet(0).value(1, 2)), "50");
    EXPECT_EQ(plainText(book.sheet(0).value(2, 2)), "51");
    EXPECT_EQ(plainText(book.sheet(0).value(3, 2)), "8");
    EXPECT_EQ(plainText(book.sheet(1).value(1, 1)), "102");
    EXPECT_EQ(plainText(book.sheet(0).value(6, 2)), "7");     // RAND: every time
    EXPECT_EQ(plainText(book.sheet(0).value(4, 2)), "-999");  // not read: left alone
    EXPECT_EQ(plainText(book.sheet(0).value(5, 2)), "-999");

    // A cell inside a range, a name's cell, and a new formula.
    ASSERT_TRUE(book.setNumber(0, 9, 1, 1).ok());
    ASSERT_TRUE(book.setNumber(0, 2, 1, 4).ok());
    ASSERT_TRUE(book.enterText(0, 7, 2, "=B5*2").ok());
    book.recalc();
    EXPECT_EQ(plainText(book.sheet(0).value(3, 2)), "10");
    EXPECT_EQ(plainText(book.sheet(0).value(4, 2)), "400");
    EXPECT_EQ(plainText(book.sheet(0).value(5, 2)), "5");
    EXPECT_EQ(plainText(book.sheet(0).value(7, 2)), "10");

    // Larger changes evaluate every formula: a row inserted moves them all.
    markUnevaluated(book, 0, 5, 2);
    ASSERT_TRUE(book.insertCells(0, CellRange{1, 1, 1, kSheetColumns}, ShiftKind::Rows).ok());
    book.recalc();
    EXPECT_EQ(plainText(book.sheet(0).value(6, 2)), "5");
    EXPECT_EQ(plainText(book.sheet(1).value(1, 1)), "102");

    // A circle made by an entry, and broken again.
    ASSERT_TRUE(book.enterText(0, 2, 1, "=B3").ok());  // A2 (was A1) reads B3, which reads A2
    book.recalc();
    EXPECT_EQ(book.sheet(0).value(3, 2), Value::err(ErrorCode::Ref));
    EXPECT_EQ(book.circularReference(), "Sheet1!A2");
    ASSERT_TRUE(book.setNumber(0, 2, 1, 1).ok());
    book.recalc();
    EXPECT_EQ(plainText(book.sheet(0).value(3, 2)), "11");
    EXPECT_EQ(book.circularReference(), "");
}

// Running totals: B(k) = SUM($A$1:A(k)) over A = 1..n is k(k+1)/2; an error
// in A stops the totals below it; C(k) = SUM(C$1:C(k-1)) + 1 reads the
// totals of its own column, 1, 2, 4, ... 2^(k-1). Entries change them.
TEST(RecalcByDependencies, RunningTotalsAreTheSumsWorkedByHand) {
    constexpr int kRows = 200;
    Workbook book;
    ASSERT_TRUE(book.setNumber(0, 1, 3, 1).ok());
    for (int row = 1; row <= kRows; ++row) {
        const std::string r = std::to_string(row);
        ASSERT_TRUE(book.setNumber(0, row, 1, row).ok());
        ASSERT_TRUE(book.enterText(0, row, 2, "=SUM($A$1:A" + r + ")").ok());
        if (row > 1 && row <= 40)
            ASSERT_TRUE(book.enterText(0, row, 3, "=SUM(C$1:C" + std::to_string(row - 1) + ")+1").ok());
    }
    book.recalc();
    for (int row = 1; row <= kRows; ++row)
        ASSERT_EQ(book.sheet(0).value(row, 2), Value::num(row * (row + 1) / 2.0)) << row;
    for (int row = 1; row <= 40; ++row)
        ASSERT_EQ(book.sheet(0).value(row, 3), Value::num(static_cast<double>(1ULL << (row - 1)))) << row;

    ASSERT_TRUE(book.enterText(0, 100, 1, "#N/A").ok());
    ASSERT_TRUE(book.setNumber(0, 10, 1, 1010).ok());  // 1,000 more from row 10 on
    ASSERT_TRUE(book.setNumber(0, 1, 3, 3).ok());      // C(k) = 3 + 1 + 4 + ... = 2^k from row 2
    book.recalc();
    EXPECT_EQ(book.sheet(0).value(9, 2), Value::num(45));
    EXPECT_EQ(book.sheet(0).value(99, 2), Value::num(99 * 100 / 2.0 + 1000));
    EXPECT_EQ(book.sheet(0).value(100, 2), Value::err(ErrorCode::NA));
    EXPECT_EQ(book.sheet(0).value(kRows, 2), Value::err(ErrorCode::NA));
    EXPECT_EQ(book.sheet(0).value(2, 3), Value::num(4));
    // Sheets inserted and deleted again: every formula evaluated, the same.
    ASSERT_TRUE(book.insertSheets(1, 1).ok());
    ASSERT_TRUE(book.deleteSheets(1, 1).ok());
    book.recalc();
    EXPECT_EQ(book.sheet(0).value(99, 2), Value::num(99 * 100 / 2.0 + 1000));
    EXPECT_EQ(book.sheet(0).value(40, 3), Value::num(static_cast<double>(1ULL << 40)));
}

}  // namespace
}  // namespace recalc_cases
