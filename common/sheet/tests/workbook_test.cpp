// The workbook as the one door for cell changes: typed entries, references
// that follow inserted and deleted cells, copying, sorting, the clipboard,
// sheets and protection. Figures are worked out by hand.
#include "common/sheet/workbook.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <utility>

#include "common/sheet/tests/sheet_printers.h"

namespace workbook_cases {
namespace {

using zb::sheet::CellPos;
using zb::sheet::CellRange;
using zb::sheet::ClearKind;
using zb::sheet::ShiftKind;
using zb::sheet::Value;
using zb::sheet::Workbook;

std::string formulaAt(const Workbook& book, int sheet, int row, int col) {
    const auto c = book.sheet(sheet).cell(row, col);
    return c ? c->formula : std::string();
}

TEST(WorkbookEntries, TypedTextsBecomeTheirKindOfValue) {
    struct Entry {
        const char* typed;
        Value value;
        const char* shown;
    };
    const Entry entries[] = {
        {"12", Value::num(12), "12"},
        {" 1,234.5 ", Value::num(1234.5), "1234.5"},
        {"-0.25", Value::num(-0.25), "-0.25"},
        {"12.5%", Value::num(0.125), "12.5%"},  // a percent style with the decimals typed
        {"13%", Value::num(0.13), "13%"},
        {"true", Value::logical(true), "TRUE"},
        {"#n/a", Value::err(zb::sheet::ErrorCode::NA), "#N/A"},
        {"Label: 1.23", Value::str("Label: 1.23"), "Label: 1.23"},
        {"1.2.3", Value::str("1.2.3"), "1.2.3"},
        {"=", Value::str("="), "="},
    };
    for (const Entry& e : entries) {
        Workbook book;
        ASSERT_TRUE(book.enterText(0, 2, 2, e.typed).ok()) << e.typed;
        EXPECT_EQ(book.sheet(0).value(2, 2), e.value) << e.typed;
        EXPECT_EQ(book.cellText(0, 2, 2), e.shown) << e.typed;
        EXPECT_TRUE(book.changed());
    }
}

TEST(WorkbookEntries, AFailingEntryChangesNothing) {
    Workbook book;
    ASSERT_TRUE(book.enterText(0, 1, 1, "5").ok());
    book.setChanged(false);
    EXPECT_FALSE(book.enterText(0, 1, 1, "=1+").ok());
    EXPECT_FALSE(book.enterText(0, 0, 1, "1").ok());
    EXPECT_FALSE(book.enterText(0, 16385, 1, "1").ok());
    EXPECT_FALSE(book.enterText(3, 1, 1, "1").ok());
    EXPECT_EQ(book.sheet(0).value(1, 1), Value::num(5));
    EXPECT_FALSE(book.changed());
}

// A1 5 and A2 7; B1 "=$A$1*2", B2 "=A1+A2", C1 "=SUM(A1:A2)", and Sheet2!A1
// "=Sheet1!$A$2". Two rows inserted at row 2 move A2 to A4: every reference
// follows its cell, fixed or not, and the values stay.
TEST(WorkbookMoves, ReferencesFollowInsertedRows) {
    Workbook book;
    ASSERT_TRUE(book.enterText(0, 1, 1, "5").ok());
    ASSERT_TRUE(book.enterText(0, 2, 1, "7").ok());
    ASSERT_TRUE(book.enterText(0, 1, 2, "=$A$1*2").ok());
    ASSERT_TRUE(book.enterText(0, 2, 2, "=A1+A2").ok());
    ASSERT_TRUE(book.enterText(0, 1, 3, "=SUM(A1:A2)").ok());
    ASSERT_TRUE(book.insertSheets(1, 1).ok());
    ASSERT_TRUE(book.enterText(1, 1, 1, "=Sheet1!$A$2").ok());
    book.sheet(0).setRowHeight(2, 30);
    book.sheet(0).print.area = CellRange{1, 1, 2, 3};
    ASSERT_TRUE(book.insertCells(0, CellRange{2, 4, 3, 4}, ShiftKind::Rows).ok());
    book.recalc();
    EXPECT_EQ(formulaAt(book, 0, 1, 2), "$A$1*2");
    EXPECT_EQ(formulaAt(book, 0, 4, 2), "A1+A4");
    EXPECT_EQ(formulaAt(book, 0, 1, 3), "SUM(A1:A4)");
    EXPECT_EQ(formulaAt(book, 1, 1, 1), "Sheet1!$A$4");
    EXPECT_EQ(book.sheet(0).value(4, 2), Value::num(12));
    EXPECT_EQ(book.sheet(0).value(1, 3), Value::num(12));
    EXPECT_EQ(book.sheet(1).value(1, 1), Value::num(7));
    EXPECT_EQ(book.sheet(0).rowHeight(4), 30);
    EXPECT_EQ(book.sheet(0).rowHeight(2), zb::sheet::Sheet::kDefaultRowHeight);
    EXPECT_EQ(book.sheet(0).print.area, (CellRange{1, 1, 4, 3}));
}

TEST(WorkbookMoves, DeletedCellsLeaveRefErrorsAndRangesShrink) {
    Workbook book;
    for (int row = 1; row <= 4; ++row)
        ASSERT_TRUE(book.setNumber(0, row, 1, row).ok());
    ASSERT_TRUE(book.enterText(0, 1, 3, "=SUM(A1:A4)").ok());
    ASSERT_TRUE(book.enterText(0, 2, 3, "=A2*10").ok());
    ASSERT_TRUE(book.enterText(0, 4, 3, "=A4").ok());
    ASSERT_TRUE(book.deleteCells(0, CellRange{2, 1, 3, 1}, ShiftKind::Rows).ok());
    book.recalc();
    EXPECT_EQ(formulaAt(book, 0, 1, 3), "SUM(A1:A2)");  // 1 + 4
    EXPECT_EQ(book.sheet(0).value(1, 3), Value::num(5));
    EXPECT_EQ(formulaAt(book, 0, 2, 3), "A2");  // the old row 4 moved up
    EXPECT_EQ(book.sheet(0).value(2, 3), Value::num(4));
    // The formula of the deleted row 2 went with it; a reference into a
    // deleted block becomes #REF!.
    ASSERT_TRUE(book.enterText(0, 5, 3, "=A2+B9").ok());
    ASSERT_TRUE(book.deleteCells(0, CellRange{2, 1, 2, 1}, ShiftKind::Rows).ok());
    book.recalc();
    EXPECT_EQ(formulaAt(book, 0, 4, 3), "#REF!+B8");
    EXPECT_EQ(book.sheet(0).value(4, 3), Value::err(zb::sheet::ErrorCode::Ref));
}

TEST(WorkbookMoves, ShiftedCellsMoveOnlyWithinTheirColumns) {
    Workbook book;
    ASSERT_TRUE(book.setNumber(0, 1, 1, 1).ok());
    ASSERT_TRUE(book.setNumber(0, 1, 2, 2).ok());
    ASSERT_TRUE(book.enterText(0, 5, 5, "=A1+B1").ok());
    ASSERT_TRUE(book.insertCells(0, CellRange{1, 1, 2, 1}, ShiftKind::Vertical).ok());
    book.recalc();
    EXPECT_EQ(book.sheet(0).value(3, 1), Value::num(1));
    EXPECT_EQ(book.sheet(0).value(1, 2), Value::num(2));
    EXPECT_EQ(formulaAt(book, 0, 5, 5), "A3+B1");
    EXPECT_EQ(book.sheet(0).value(5, 5), Value::num(3));
    // A cell in the last row blocks an insert that would push it off the sheet.
    ASSERT_TRUE(book.setNumber(0, 16384, 1, 9).ok());
    EXPECT_FALSE(book.insertCells(0, CellRange{1, 1, 1, 1}, ShiftKind::Vertical).ok());
    EXPECT_FALSE(book.insertCells(0, CellRange{1, 1, 1, 1}, ShiftKind::Rows).ok());
    EXPECT_TRUE(book.insertCells(0, CellRange{1, 2, 1, 2}, ShiftKind::Vertical).ok());
    EXPECT_EQ(book.sheet(0).value(16384, 1), Value::num(9));
}

TEST(WorkbookMoves, CopyDownMovesRelativeReferencesOnly) {
    Workbook book;
    ASSERT_TRUE(book.setNumber(0, 1, 1, 10).ok());
    ASSERT_TRUE(book.setNumber(0, 2, 1, 20).ok());
    ASSERT_TRUE(book.setNumber(0, 3, 1, 30).ok());
    ASSERT_TRUE(book.enterText(0, 1, 2, "=A1*$A$1").ok());
    ASSERT_TRUE(book.copyDown(0, CellRange{1, 2, 3, 2}).ok());
    book.recalc();
    EXPECT_EQ(formulaAt(book, 0, 3, 2), "A3*$A$1");
    EXPECT_EQ(book.sheet(0).value(3, 2), Value::num(300));
    ASSERT_TRUE(book.copyRight(0, CellRange{1, 2, 1, 3}).ok());
    EXPECT_EQ(formulaAt(book, 0, 1, 3), "B1*$A$1");
}

// Rows sorted on column 2 descending, then column 1 ascending; the row
// whose key is empty goes last; a formula moves with its row.
TEST(WorkbookMoves, SortOrdersRowsOnTheirKeys) {
    Workbook book;
    const char* rows[][2] = {{"b", "1"}, {"a", "3"}, {"c", ""}, {"d", "3"}, {"e", "x"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 2; ++c)
            ASSERT_TRUE(book.enterText(0, r + 2, c + 1, rows[r][c]).ok());
    ASSERT_TRUE(book.enterText(0, 2, 3, "=B2*2").ok());
    ASSERT_TRUE(book.sortRows(0, CellRange{2, 1, 6, 3}, -2, 1, 0).ok());
    book.recalc();
    std::string order;
    for (int r = 2; r <= 6; ++r)
        order += book.cellText(0, r, 1);
    EXPECT_EQ(order, "eadbc");  // texts after numbers, so "x" first descending
    EXPECT_EQ(formulaAt(book, 0, 5, 3), "B5*2");
    EXPECT_EQ(book.sheet(0).value(5, 3), Value::num(2));
    EXPECT_FALSE(book.sortRows(0, CellRange{2, 1, 6, 3}, 4, 0, 0).ok());
}

TEST(WorkbookClipboard, CopiedCellsPasteWithTheirFormulasMoved) {
    Workbook book;
    ASSERT_TRUE(book.setNumber(0, 1, 1, 2).ok());
    ASSERT_TRUE(book.enterText(0, 1, 2, "=A1*3").ok());
    book.recalc();
    const auto copied = book.copyCells(0, CellRange{1, 1, 1, 2});
    EXPECT_EQ(copied.text, "2\t6\n");
    ASSERT_TRUE(book.pasteCells(0, CellPos{4, 3}, copied).ok());
    book.recalc();
    EXPECT_EQ(formulaAt(book, 0, 4, 4), "C4*3");
    EXPECT_EQ(book.sheet(0).value(4, 4), Value::num(6));
    EXPECT_FALSE(book.pasteCells(0, CellPos{1, 256}, copied).ok());

    ASSERT_TRUE(book.pasteText(0, CellPos{10, 1}, "x\t1,5\r\n=1+1\t=bad(\n").ok());
    book.recalc();
    EXPECT_EQ(book.sheet(0).value(10, 1), Value::str("x"));
    EXPECT_EQ(book.sheet(0).value(10, 2), Value::num(15));
    EXPECT_EQ(book.sheet(0).value(11, 1), Value::num(2));
    EXPECT_EQ(book.sheet(0).value(11, 2), Value::str("=bad("));
    EXPECT_FALSE(book.pasteText(0, CellPos{16384, 1}, "1\n2\n").ok());
    EXPECT_TRUE(book.sheet(0).value(16384, 1).isEmpty());
}

TEST(WorkbookClipboard, ClearTakesAllFormatsOrContents) {
    Workbook book;
    ASSERT_TRUE(book.enterText(0, 1, 1, "12.5%").ok());
    ASSERT_TRUE(book.clear(0, CellRange{1, 1, 1, 1}, ClearKind::Contents).ok());
    EXPECT_TRUE(book.sheet(0).value(1, 1).isEmpty());
    EXPECT_EQ(book.cellFormat(0, 1, 1).numberFormat, "0.0%");
    ASSERT_TRUE(book.enterText(0, 1, 1, "0.5").ok());
    EXPECT_EQ(book.cellText(0, 1, 1), "50.0%");
    ASSERT_TRUE(book.clear(0, CellRange{1, 1, 1, 1}, ClearKind::Formats).ok());
    EXPECT_EQ(book.cellText(0, 1, 1), "0.5");
    ASSERT_TRUE(book.clear(0, CellRange{1, 1, 1, 1}, ClearKind::All).ok());
    EXPECT_EQ(book.sheet(0).cellCount(), 0u);
}

TEST(WorkbookSheets, RenamingAndDeletingSheetsRewritesReferences) {
    Workbook book;
    ASSERT_TRUE(book.insertSheets(1, 2).ok());
    EXPECT_EQ(book.sheet(1).name(), "Sheet2");
    EXPECT_EQ(book.sheet(2).name(), "Sheet3");
    ASSERT_TRUE(book.setNumber(1, 1, 1, 4).ok());
    ASSERT_TRUE(book.enterText(0, 1, 1, "=Sheet2!A1+Sheet3!A1").ok());
    ASSERT_TRUE(book.renameSheet(1, "Rates 2024").ok());
    EXPECT_EQ(formulaAt(book, 0, 1, 1), "'Rates 2024'!A1+Sheet3!A1");
    EXPECT_FALSE(book.renameSheet(2, "rates 2024").ok());
    EXPECT_FALSE(book.renameSheet(2, "a/b").ok());
    EXPECT_FALSE(book.renameSheet(2, std::string(32, 'x')).ok());
    ASSERT_TRUE(book.deleteSheets(2, 1).ok());
    EXPECT_EQ(formulaAt(book, 0, 1, 1), "'Rates 2024'!A1+#REF!");
    book.recalc();
    EXPECT_EQ(book.sheet(0).value(1, 1), Value::err(zb::sheet::ErrorCode::Ref));
    ASSERT_TRUE(book.deleteSheets(1, 1).ok());
    EXPECT_FALSE(book.deleteSheets(0, 1).ok());
    EXPECT_EQ(book.NumSheets(), 1);
}

TEST(WorkbookProtection, LockedCellsOfAProtectedSheetAreRefused) {
    Workbook book;
    ASSERT_TRUE(
        book.applyFormat(0, CellRange{2, 2, 2, 2}, [](zb::sheet::CellFormat& f) { f.locked = false; }).ok());
    book.sheet(0).protectedSheet = true;
    EXPECT_FALSE(book.enterText(0, 1, 1, "1").ok());
    EXPECT_TRUE(book.enterText(0, 2, 2, "1").ok());
    EXPECT_FALSE(book.clear(0, CellRange{1, 1, 2, 2}, ClearKind::All).ok());
    EXPECT_FALSE(book.insertCells(0, CellRange{5, 1, 5, 1}, ShiftKind::Rows).ok());
    EXPECT_EQ(book.sheet(0).value(2, 2), Value::num(1));
}

// The results tables pasted into a sheet (the results window's spreadsheet
// link): advantages and dollars are numbers a SUM adds, shown with the
// decimals they were written with.
TEST(WorkbookFormats, PercentagesAndDollarsPastedAreNumbersShownAsWritten) {
    Workbook book;
    ASSERT_TRUE(book.pasteText(0, {1, 1}, "-0.285%\t-0.324%\t12%\t$1,000.00\t-$5.00\t$7").ok());
    struct Cell {
        int col;
        double value;
        const char* shown;
    } const cells[] = {
        {1, -0.00285, "-0.285%"}, {2, -0.00324, "-0.324%"}, {3, 0.12, "12%"},
        {4, 1000, "$1,000.00"},   {5, -5, "-$5.00"},        {6, 7, "$7"},
    };
    for (const Cell& c : cells) {
        const Value v = book.sheet(0).value(1, c.col);
        ASSERT_TRUE(v.isNumber()) << c.shown;
        EXPECT_DOUBLE_EQ(v.number, c.value) << c.shown;
        EXPECT_EQ(book.cellText(0, 1, c.col), c.shown);
    }
    ASSERT_TRUE(book.enterText(0, 2, 4, "=SUM(D1:F1)").ok());
    book.recalc();
    EXPECT_DOUBLE_EQ(book.sheet(0).value(2, 4).number, 1002);
    // A text that only starts like an amount stays a text.
    ASSERT_TRUE(book.enterText(0, 3, 1, "$-5").ok());
    EXPECT_TRUE(book.sheet(0).value(3, 1).isText());
}

TEST(WorkbookFormats, StylesShowNumbersByTheirPatterns) {
    Workbook book;
    struct Style {
        std::string pattern;
        double value;
        const char* shown;
    };
    const Style styles[] = {
        {zb::sheet::kFixed2Format, 3.14159, "3.14"},
        {zb::sheet::kCommaFormat, 1234567.891, "1,234,567.89"},
        {zb::sheet::kPercentFormat, 0.256, "26%"},
        {zb::sheet::currencyFormat(), 1234.5, "$1,234.50 "},
        {zb::sheet::currencyFormat(), -1234.5, "($1,234.50)"},
        {"0.0;[Red]-0.0;\"zero\"", 0, "zero"},
    };
    for (const Style& s : styles) {
        ASSERT_TRUE(book.setNumber(0, 1, 1, s.value).ok());
        ASSERT_TRUE(book.applyFormat(0, CellRange{1, 1, 1, 1},
                                     [&](zb::sheet::CellFormat& f) { f.numberFormat = s.pattern; })
                        .ok());
        EXPECT_EQ(book.cellText(0, 1, 1), s.shown) << s.pattern;
    }
    // One format per distinct look: bolding two cells of one format adds one.
    const std::size_t before = book.formats().size();
    ASSERT_TRUE(
        book.applyFormat(0, CellRange{5, 1, 6, 1}, [](zb::sheet::CellFormat& f) { f.bold = true; }).ok());
    EXPECT_EQ(book.formats().size(), before + 1);
}

}  // namespace
}  // namespace workbook_cases

namespace sheet_cells {
namespace {

using zb::sheet::CellPos;
using zb::sheet::Value;

// A sheet finds each cell by its row and column as the ordered walk over its
// cells lists it, through cells put, replaced, emptied and erased in any
// order, at the sheet's corners too (row 16,384, column IV).
TEST(SheetCells, ACellIsFoundWhereTheWalkListsIt) {
    using zb::sheet::Cell;
    using zb::sheet::CellView;
    using zb::sheet::kSheetColumns;
    using zb::sheet::kSheetRows;
    const CellPos places[] = {
        {1, 1}, {1, kSheetColumns}, {kSheetRows, 1}, {kSheetRows, kSheetColumns},    {2, 3}, {2, 1},
        {2, 2}, {500, 7},           {kSheetRows, 2}, {kSheetRows - 1, kSheetColumns}};
    // Each step: the place, then what happens there (the steps visit places
    // out of order, after cells past them are stored).
    enum class Change { PutNumber, PutText, PutFormula, PutEmptyValue, PutBlankCell, Erase };
    struct Step {
        int place;
        Change change;
    };
    const Step steps[] = {
        {3, Change::PutNumber},     {0, Change::PutText},       {4, Change::PutNumber},
        {6, Change::PutFormula},    {5, Change::PutNumber},     {1, Change::PutNumber},
        {2, Change::PutText},       {8, Change::PutNumber},     {9, Change::PutText},
        {7, Change::PutNumber},     {4, Change::PutEmptyValue}, {3, Change::Erase},
        {6, Change::PutBlankCell},  {5, Change::PutText},       {3, Change::PutFormula},
        {0, Change::Erase},         {4, Change::PutNumber},     {8, Change::PutBlankCell},
        {9, Change::PutEmptyValue}, {0, Change::PutNumber},
    };
    zb::sheet::Sheet sheet("Cells");
    int made = 0;
    for (const Step& step : steps) {
        const CellPos at = places[step.place];
        ++made;
        switch (step.change) {
            case Change::PutNumber:
                sheet.putValue(at.row, at.col, Value::num(made));
                break;
            case Change::PutText:
                sheet.putValue(at.row, at.col, Value::str("text " + std::to_string(made)));
                break;
            case Change::PutFormula: {
                Cell c;
                c.formula = "A1+" + std::to_string(made);
                c.value = Value::num(made);
                sheet.putCell(at.row, at.col, std::move(c));
                break;
            }
            case Change::PutEmptyValue:
                sheet.putValue(at.row, at.col, Value{});
                break;
            case Change::PutBlankCell:
                sheet.putCell(at.row, at.col, Cell{});
                break;
            case Change::Erase:
                sheet.eraseCell(at.row, at.col);
                break;
        }
        std::map<std::pair<int, int>, Value> listed;
        sheet.forEachCell([&](int row, int col, const Cell& c) { listed[{row, col}] = c.value; });
        EXPECT_EQ(listed.size(), sheet.cellCount()) << "after step " << made;
        for (const CellPos& p : places) {
            const CellView found = sheet.cell(p.row, p.col);
            const auto it = listed.find({p.row, p.col});
            ASSERT_EQ(found != nullptr, it != listed.end())
                << "R" << p.row << "C" << p.col << " after step " << made;
            if (found) {
                EXPECT_EQ(found->value, it->second) << "R" << p.row << "C" << p.col << " after step " << made;
            }
        }
    }
    // Emptied by deleting every row, the sheet finds none of them.
    sheet.shiftCells(true, 1, -zb::sheet::kSheetRows, 1, zb::sheet::kSheetColumns);
    EXPECT_EQ(sheet.cellCount(), 0u);
    for (const CellPos& p : places)
        EXPECT_EQ(sheet.cell(p.row, p.col), nullptr) << "R" << p.row << "C" << p.col;
}

// Cells moved along rows or columns, whole or in a band, inserted or
// deleted, land where a plain map of the cells says; a cell kept whole (a
// text) stays at its address, so that no move takes every cell out at once.
TEST(SheetCells, ShiftedCellsLandWhereAMapOfThemSays) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        zb::sheet::Sheet sheet("S");
        std::map<std::pair<int, int>, Value> cells;
        for (int k = 0; k < 40; ++k) {
            const int row = std::uniform_int_distribution<int>(1, 30)(random);
            const int col = std::uniform_int_distribution<int>(1, 12)(random);
            const Value v = k % 3 == 0 ? Value::str("t" + std::to_string(k)) : Value::num(k);
            sheet.putValue(row, col, v);
            cells[{row, col}] = v;
        }
        const bool alongRows = round % 2 == 0;
        const bool whole = round % 4 < 2;
        const int at = std::uniform_int_distribution<int>(1, 25)(random);
        int count = std::uniform_int_distribution<int>(1, 6)(random);
        if (round % 8 >= 4) count = -count;
        const int band1 = whole ? 1 : std::uniform_int_distribution<int>(1, 8)(random);
        const int band2 = whole ? (alongRows ? zb::sheet::kSheetColumns : zb::sheet::kSheetRows)
                                : band1 + std::uniform_int_distribution<int>(0, 6)(random);
        const auto* kept = cells.begin()->second.isText()
                               ? &*sheet.cell(cells.begin()->first.first, cells.begin()->first.second)
                               : nullptr;
        std::map<std::pair<int, int>, Value> expected;
        for (const auto& [p, v] : cells) {
            auto [row, col] = p;
            int& along = alongRows ? row : col;
            const int across = alongRows ? col : row;
            if (across >= band1 && across <= band2) {
                if (count < 0 && along >= at && along < at - count) continue;
                if (along >= at) along += count;
            }
            expected[{row, col}] = v;
        }
        sheet.shiftCells(alongRows, at, count, band1, band2);
        std::map<std::pair<int, int>, Value> found;
        sheet.forEachCell([&](int row, int col, const zb::sheet::Cell& c) { found[{row, col}] = c.value; });
        ASSERT_EQ(found, expected) << "round " << round;
        EXPECT_EQ(sheet.cellCount(), expected.size());
        for (const auto& [p, v] : expected)
            ASSERT_EQ(sheet.value(p.first, p.second), v);
        if (kept) {
            bool stayed = false;
            sheet.forEachCell([&](int, int, const zb::sheet::Cell& c) { stayed = stayed || &c == kept; });
            EXPECT_TRUE(stayed || !expected.count(cells.begin()->first)) << "round " << round;
        }
    }
}

// A cell read from a sheet is a view for the moment that reads it: it may
// be the sheet's own cell, whose place the sheet hands to another cell once
// it is erased, so it can be neither copied nor moved into a member or a
// list; a cell is kept as a copy of its own, which later changes leave as
// it was.
TEST(SheetCells, AViewOfACellIsNotKeptButACopyIs) {
    static_assert(!std::is_copy_constructible_v<zb::sheet::CellView>);
    static_assert(!std::is_move_constructible_v<zb::sheet::CellView>);
    static_assert(!std::is_copy_assignable_v<zb::sheet::CellView>);
    zb::sheet::Sheet sheet("S");
    sheet.putValue(1, 1, Value::str("first"));
    const zb::sheet::Cell kept = *sheet.cell(1, 1);
    sheet.eraseCell(1, 1);
    sheet.putValue(2, 2, Value::str("second"));
    EXPECT_EQ(kept.value, Value::str("first"));
    EXPECT_EQ(sheet.cell(1, 1), nullptr);
}

// Inserting or deleting rows moves a sheet's cells where they are kept: a
// formula's cell keeps its place in memory (nothing is taken out whole and
// put back, which on a full sheet took hundreds of megabytes at once).
TEST(SheetCells, InsertingRowsMovesCellsWhereTheyAreKept) {
    zb::sheet::Workbook book;
    ASSERT_TRUE(book.setNumber(0, 1, 1, 2).ok());
    ASSERT_TRUE(book.enterText(0, 10, 1, "=A1*3").ok());
    const zb::sheet::Cell* before = &*book.sheet(0).cell(10, 1);
    ASSERT_TRUE(book.insertCells(0, zb::sheet::CellRange{3, 1, 4, 256}, zb::sheet::ShiftKind::Rows).ok());
    book.recalc();
    ASSERT_NE(book.sheet(0).cell(12, 1), nullptr);
    EXPECT_EQ(&*book.sheet(0).cell(12, 1), before);
    EXPECT_EQ(book.sheet(0).cell(12, 1)->formula, "A1*3");
    EXPECT_EQ(book.sheet(0).value(12, 1), Value::num(6));
    ASSERT_TRUE(book.deleteCells(0, zb::sheet::CellRange{2, 1, 2, 256}, zb::sheet::ShiftKind::Rows).ok());
    EXPECT_EQ(&*book.sheet(0).cell(11, 1), before);
}

// A copy of a sheet finds its own cells, not those of the sheet it copied,
// after that sheet changed or went.
TEST(SheetCells, ACopyFindsItsOwnCells) {
    auto original = std::make_unique<zb::sheet::Sheet>("Original");
    original->putValue(1, 1, Value::num(1));
    original->putValue(zb::sheet::kSheetRows, zb::sheet::kSheetColumns, Value::num(2));
    zb::sheet::Sheet copy = *original;
    original->putValue(1, 1, Value::num(10));
    original->eraseCell(zb::sheet::kSheetRows, zb::sheet::kSheetColumns);
    original.reset();
    ASSERT_NE(copy.cell(1, 1), nullptr);
    EXPECT_EQ(copy.cell(1, 1)->value, Value::num(1));
    ASSERT_NE(copy.cell(zb::sheet::kSheetRows, zb::sheet::kSheetColumns), nullptr);
    EXPECT_EQ(copy.cell(zb::sheet::kSheetRows, zb::sheet::kSheetColumns)->value, Value::num(2));
    copy.putValue(3, 3, Value::num(3));
    copy.eraseCell(1, 1);
    EXPECT_EQ(copy.cell(1, 1), nullptr);
    ASSERT_NE(copy.cell(3, 3), nullptr);
    EXPECT_EQ(copy.cell(3, 3)->value, Value::num(3));
}

// Whether two cells hold the same, every number to the bit.
::testing::AssertionResult sameCell(const zb::sheet::Cell& got, const zb::sheet::Cell& wanted) {
    const bool same =
        got.value.kind == wanted.value.kind && got.value.error == wanted.value.error &&
        std::bit_cast<std::uint64_t>(got.value.number) == std::bit_cast<std::uint64_t>(wanted.value.number) &&
        got.value.text == wanted.value.text && got.formula == wanted.formula && got.format == wanted.format &&
        got.compiled == wanted.compiled && got.resultFromFile == wanted.resultFromFile &&
        got.resultKept == wanted.resultKept && got.arrayRows == wanted.arrayRows &&
        got.arrayCols == wanted.arrayCols;
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "value " << ::testing::PrintToString(got.value) << " formula \"" << got.formula << "\" format "
           << got.format << " flags " << got.resultFromFile << got.resultKept << " array " << got.arrayRows
           << "x" << got.arrayCols;
}

// Every kind of cell comes back from the sheet as it was put, field by
// field and every number to the bit: read by its place, walked, walked in
// a block, and from a copy of the sheet; and a number put over it keeps its
// format and nothing else.
TEST(SheetCells, EveryKindOfCellComesBackAsItWasPut) {
    using zb::sheet::Cell;
    using zb::sheet::ErrorCode;
    const auto cellOf = [](Value value, std::uint32_t format) {
        Cell c;
        c.value = std::move(value);
        c.format = format;
        return c;
    };
    const auto formulaOf = [](std::string formula, Value value, bool fromFile, bool kept, int rows,
                              int cols) {
        Cell c;
        c.formula = std::move(formula);
        c.value = std::move(value);
        c.format = 3;
        c.resultFromFile = fromFile;
        c.resultKept = kept;
        c.arrayRows = static_cast<std::uint16_t>(rows);
        c.arrayCols = static_cast<std::uint16_t>(cols);
        return c;
    };
    Cell fromFileAlone = cellOf(Value::num(4), 0);
    fromFileAlone.resultFromFile = true;
    Cell errorWithText = cellOf(Value::err(ErrorCode::NA), 0);
    errorWithText.value.number = 7;
    const struct {
        const char* what;
        Cell cell;
    } cases[] = {
        {"negative zero", cellOf(Value::num(-0.0), 0)},
        {"the smallest number", cellOf(Value::num(std::numeric_limits<double>::denorm_min()), 2)},
        {"the largest number", cellOf(Value::num(-std::numeric_limits<double>::max()), 0)},
        {"a number of 17 digits", cellOf(Value::num(0.1 + 0.2), 65535)},
        {"TRUE with a format", cellOf(Value::logical(true), 9)},
        {"FALSE", cellOf(Value::logical(false), 0)},
        {"#DIV/0!", cellOf(Value::err(ErrorCode::Div0), 0)},
        {"#NULL! with a format", cellOf(Value::err(ErrorCode::Null), 4)},
        {"an error with a number beside it", errorWithText},
        {"a format alone", cellOf(Value{}, 0xFFFFFFFFu)},
        {"a text", cellOf(Value::str("text"), 5)},
        {"an empty text", cellOf(Value::str(""), 0)},
        {"a formula", formulaOf("A1+1", Value::num(2), false, false, 0, 0)},
        {"a formula's stored result", formulaOf("NOSUCHFN(1)", Value::num(1.5), true, true, 0, 0)},
        {"an array formula", formulaOf("SUM(A1:A2*B1:B2)", Value::num(11), true, false, 2, 3)},
        {"a result from a file without its formula", fromFileAlone},
    };
    zb::sheet::Sheet sheet("Cells");
    int row = 1;
    for (const auto& c : cases) {
        sheet.putCell(row, 1, Cell{c.cell});
        sheet.putCell(row, 3, Cell{c.cell});
        row += 2;
    }
    const zb::sheet::Sheet copy = sheet;
    row = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto stored = sheet.cell(row, 3);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(sameCell(*stored, c.cell));
        EXPECT_TRUE(sameCell(*copy.cell(row, 3), c.cell));
        EXPECT_EQ(sheet.value(row, 3), c.cell.value);
        EXPECT_EQ(sheet.formatIndex(row, 3), c.cell.format);
        EXPECT_EQ(sheet.typeCode(row, 3) < 0, c.cell.isFormula());
        int walked = 0;
        sheet.forEachCellIn(zb::sheet::CellRange{row, 2, row, 3}, [&](int r, int col, const Cell& got) {
            ++walked;
            EXPECT_EQ(r, row);
            EXPECT_EQ(col, 3);
            EXPECT_TRUE(sameCell(got, c.cell));
        });
        EXPECT_EQ(walked, 1);
        row += 2;
    }
    row = 1;
    sheet.forEachCell([&](int r, int col, const Cell& got) {
        ASSERT_EQ(r % 2, 1);
        EXPECT_TRUE(sameCell(got, cases[r / 2].cell)) << cases[r / 2].what << " in column " << col;
    });
    // A number put over each keeps the cell's format.
    row = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sheet.putValue(row, 1, Value::num(8));
        Cell wanted = c.cell;
        wanted.value = Value::num(8);
        wanted.formula.clear();
        wanted.compiled.reset();
        EXPECT_TRUE(sameCell(*sheet.cell(row, 1), wanted));
        EXPECT_TRUE(sameCell(*copy.cell(row, 1), c.cell)) << "the copy changed with it";
        row += 2;
    }
}

// A formula cell stays at its address while formulas are put over it (the
// graph of formulas points to it); a copy's formula cells are its own.
TEST(SheetCells, AFormulaCellKeepsItsAddress) {
    using zb::sheet::Cell;
    const auto formula = [](const char* text, double value) {
        Cell c;
        c.formula = text;
        c.value = Value::num(value);
        return c;
    };
    const auto formulaCells = [](zb::sheet::Sheet& sheet) {
        std::vector<std::pair<CellPos, Cell*>> cells;
        sheet.forEachFormulaCell([&](int row, int col, Cell& c) { cells.push_back({{row, col}, &c}); });
        return cells;
    };
    zb::sheet::Sheet sheet("Formulas");
    sheet.putValue(2, 1, Value::num(1));
    sheet.putCell(2, 2, formula("A2*2", 2));
    sheet.putValue(2, 3, Value::str("between"));
    sheet.putCell(7, 4, formula("B2+1", 3));
    const auto before = formulaCells(sheet);
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0].first, (CellPos{2, 2}));
    EXPECT_EQ(before[1].first, (CellPos{7, 4}));
    for (int col = 5; col <= zb::sheet::kSheetColumns; ++col)
        sheet.putValue(2, col, Value::num(col));  // the row's cells moved in memory
    sheet.putCell(2, 2, formula("A2*3", 3));
    const auto after = formulaCells(sheet);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].second, before[0].second);
    EXPECT_EQ(after[0].second->formula, "A2*3");
    EXPECT_EQ(after[1].second, before[1].second);

    zb::sheet::Sheet copy = sheet;
    sheet.putValue(7, 4, Value::num(5));
    EXPECT_EQ(formulaCells(sheet).size(), 1u);
    const auto copied = formulaCells(copy);
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_NE(copied[1].second, before[1].second);
    EXPECT_EQ(copied[1].second->formula, "B2+1");
    EXPECT_EQ(copy.cellCount(), sheet.cellCount());
}

}  // namespace
}  // namespace sheet_cells

namespace sheet_default_sizes {
namespace {

using zb::sheet::Sheet;

// Rows and columns without a size of their own take the sheet's default;
// their own sizes stay; defaults are held to the same limits as own sizes.
TEST(SheetDefaultSizes, UnsizedRowsAndColumnsTakeTheDefault) {
    struct Case {
        double rowDefault, columnDefault;  // asked for
        double row, column;                // then of an unsized row and column
    };
    const Case cases[] = {
        {20, 10, 20, 10}, {0, 0, 0, 0}, {-3, -1, 0, 0}, {500, 300, 409, 255}, {409, 255, 409, 255},
    };
    for (const Case& c : cases) {
        Sheet sheet("S");
        sheet.setRowHeight(3, 30);
        sheet.setColumnWidth(2, 4);
        sheet.setDefaultRowHeight(c.rowDefault);
        sheet.setDefaultColumnWidth(c.columnDefault);
        EXPECT_EQ(sheet.rowHeight(1), c.row) << c.rowDefault;
        EXPECT_EQ(sheet.columnWidth(1), c.column) << c.columnDefault;
        EXPECT_EQ(sheet.rowHeight(3), 30);
        EXPECT_EQ(sheet.columnWidth(2), 4);
        EXPECT_FALSE(sheet.hasRowHeight(1));
    }
    // Rows moved keep their own height; the row left behind has the default.
    Sheet sheet("S");
    sheet.setDefaultRowHeight(20);
    sheet.setRowHeight(3, 30);
    sheet.shiftRowLayout(2, 1);
    EXPECT_EQ(sheet.rowHeight(4), 30);
    EXPECT_EQ(sheet.rowHeight(3), 20);
    sheet.clearRowHeight(4);
    EXPECT_EQ(sheet.rowHeight(4), 20);
}

}  // namespace
}  // namespace sheet_default_sizes

namespace default_font {
namespace {

using namespace zb::sheet;

// The default font reaches the cells without a font of their own (empty
// cells, cells with only a number format or bold) and not those with one.
TEST(DefaultFont, ReachesCellsWithoutAFontOfTheirOwn) {
    Workbook book;
    ASSERT_TRUE(book.setNumber(0, 1, 1, 1).ok());
    ASSERT_TRUE(
        book.applyFormat(0, CellRange::single(2, 1), [](CellFormat& f) { f.numberFormat = "0.00"; }).ok());
    ASSERT_TRUE(book.applyFormat(0, CellRange::single(3, 1), [](CellFormat& f) { f.bold = true; }).ok());
    ASSERT_TRUE(
        book.applyFormat(0, CellRange::single(4, 1), [](CellFormat& f) { f.fontName = "Courier New"; }).ok());
    ASSERT_TRUE(book.applyFormat(0, CellRange::single(5, 1), [](CellFormat& f) { f.fontSize = 360; }).ok());
    book.setChanged(false);
    book.setDefaultFont("Arial", 200);
    EXPECT_TRUE(book.changed());
    EXPECT_EQ(book.defaultFontName(), "Arial");
    EXPECT_EQ(book.defaultFontSize(), 200);
    struct Case {
        int row;
        std::string name;
        int size;
    };
    for (const Case& c : {Case{1, "Arial", 200}, Case{2, "Arial", 200}, Case{3, "Arial", 200},
                          Case{4, "Courier New", 220}, Case{5, "Calibri", 360}, Case{9, "Arial", 200}}) {
        EXPECT_EQ(book.cellFormat(0, c.row, 1).fontName, c.name) << c.row;
        EXPECT_EQ(book.cellFormat(0, c.row, 1).fontSize, c.size) << c.row;
    }
    EXPECT_TRUE(book.cellFormat(0, 3, 1).bold);
    EXPECT_EQ(book.cellFormat(0, 2, 1).numberFormat, "0.00");
    // A cell made bold after the change has the new default font too.
    ASSERT_TRUE(book.applyFormat(0, CellRange::single(6, 1), [](CellFormat& f) { f.italic = true; }).ok());
    EXPECT_EQ(book.cellFormat(0, 6, 1).fontName, "Arial");
}

}  // namespace
}  // namespace default_font
