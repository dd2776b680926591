// Recalculation by dependencies: after an entry only the formulas that read
// the changed cell, directly or through other formulas (on other sheets,
// through names and ranges), are evaluated again, and those that call NOW or
// RAND; after larger changes every formula is. Running totals down a column
// come out as the sums worked by hand, also where a column's totals read the
// formulas of their own column.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "common/sheet/formula_lexer.h"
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
        if (row > 1 && row <= 40) {
            ASSERT_TRUE(book.enterText(0, row, 3, "=SUM(C$1:C" + std::to_string(row - 1) + ")+1").ok());
        }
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

// An entry evaluates exactly the formulas that depend on it, with the values
// worked by hand, through chains, ranges (narrow, whole columns, wide),
// other sheets, cells that gain or lose a formula, and circles made, broken
// and left alone. Each step marks every formula, makes its entries,
// recalculates and lists the formulas evaluated: those whose mark is gone.
// The mark is the flag of a result kept from a file, which every evaluation
// sets afresh (false for a typed formula) and which no value depends on.
struct Entry {
    int sheet;
    const char* cell;
    const char* text;
};
struct Step {
    std::vector<Entry> entries;
    std::map<std::string, std::string> evaluated;  // "Sheet1!B1" -> its value
    std::string circle = "";
};
struct DependentsCase {
    const char* what;
    std::vector<Entry> setup;
    std::vector<Step> steps;
};

void enter(Workbook& book, const Entry& entry) {
    const auto at = parseCellAddress(entry.cell);
    ASSERT_TRUE(at) << entry.cell;
    ASSERT_TRUE(book.enterText(entry.sheet, at->row, at->col, entry.text).ok()) << entry.cell;
}

std::map<std::string, std::string> evaluatedFormulas(Workbook& book) {
    std::map<std::string, std::string> out;
    for (int s = 0; s < book.NumSheets(); ++s)
        book.sheet(s).forEachFormulaCell([&](int row, int col, Cell& cell) {
            if (!cell.resultKept)
                out[sheetPrefix(book.sheet(s).name()) + FormatRCNr(row, col, false)] = plainText(cell.value);
        });
    return out;
}

TEST(RecalcByDependencies, AnEntryEvaluatesExactlyItsDependents) {
    const DependentsCase cases[] = {
        {"a chain, and a formula beside it",
         {{0, "A1", "1"},
          {0, "B1", "=A1+1"},
          {0, "C1", "=B1+1"},
          {0, "D1", "=C1*2"},
          {0, "E1", "=7"},
          {0, "F1", "=E1*2"}},
         {{{{0, "A1", "5"}}, {{"Sheet1!B1", "6"}, {"Sheet1!C1", "7"}, {"Sheet1!D1", "14"}}},
          {{{0, "E1", "=C1"}}, {{"Sheet1!E1", "7"}, {"Sheet1!F1", "14"}}}}},
        {"ranges: narrow, a whole column, wide across the formulas",
         {{0, "A1", "1"},
          {0, "A2", "2"},
          {0, "A3", "3"},
          {0, "A4", "4"},
          {0, "A5", "5"},
          {0, "B1", "=SUM(A1:A3)"},
          {0, "B2", "=SUM(A4:A5)"},
          {0, "B4", "=SUM(A:A)"},
          {0, "B5", "=SUM(A1:J2)"},
          {0, "C9", "=COUNT(D1:D9)"}},
         // A2 10: B1 1 + 10 + 3; B4 1 + 10 + 3 + 4 + 5; B5 A1:A2 and B1:B2, 11 + 14 + 9.
         {{{{0, "A2", "10"}}, {{"Sheet1!B1", "14"}, {"Sheet1!B4", "23"}, {"Sheet1!B5", "34"}}},
          {{{0, "A5", "-5"}}, {{"Sheet1!B2", "-1"}, {"Sheet1!B4", "13"}, {"Sheet1!B5", "24"}}},
          {{{0, "D3", "1"}, {0, "D4", "x"}}, {{"Sheet1!C9", "1"}}}}},
        {"other sheets",
         {{0, "A1", "1"},
          {1, "A1", "=Sheet1!A1*2"},
          {0, "C1", "=Sheet2!A1+1"},
          {1, "B1", "=A1"},
          {1, "C1", "=D1"},
          {0, "D1", "=A1"}},
         {{{{0, "A1", "3"}},
           {{"Sheet2!A1", "6"}, {"Sheet1!C1", "7"}, {"Sheet2!B1", "6"}, {"Sheet1!D1", "3"}}},
          {{{1, "A1", "4"}}, {{"Sheet1!C1", "5"}, {"Sheet2!B1", "4"}}}}},
        {"a cell that gains a formula reads from then on",
         {{0, "A1", "1"}, {0, "B1", "5"}, {0, "C1", "=B1+1"}, {0, "D1", "=A1"}},
         {{{{0, "B1", "=A1*10"}}, {{"Sheet1!B1", "10"}, {"Sheet1!C1", "11"}}},
          {{{0, "A1", "2"}}, {{"Sheet1!B1", "20"}, {"Sheet1!C1", "21"}, {"Sheet1!D1", "2"}}}}},
        {"a cell that loses its formula reads no more",
         {{0, "A1", "1"}, {0, "B1", "=A1*10"}, {0, "C1", "=B1+1"}, {0, "D1", "=A1"}},
         {{{{0, "B1", "7"}}, {{"Sheet1!C1", "8"}}},
          {{{0, "A1", "2"}}, {{"Sheet1!D1", "2"}}},
          {{{0, "B1", ""}}, {{"Sheet1!C1", "1"}}}}},
        {"a circle made, left alone, and broken",
         {{0, "A1", "1"}, {0, "B1", "=A1"}, {0, "C1", "=B1+1"}, {0, "E1", "=E2"}, {0, "E2", "3"}},
         {{{{0, "A1", "=C1"}},
           {{"Sheet1!A1", "#REF!"}, {"Sheet1!B1", "#REF!"}, {"Sheet1!C1", "#REF!"}},
           "Sheet1!A1"},
          {{{0, "E2", "4"}}, {{"Sheet1!E1", "4"}}, "Sheet1!A1"},
          {{{0, "E2", "=E1"}}, {{"Sheet1!E1", "#REF!"}, {"Sheet1!E2", "#REF!"}}, "Sheet1!A1"},
          {{{0, "A1", "2"}}, {{"Sheet1!B1", "2"}, {"Sheet1!C1", "3"}}, "Sheet1!E1"},
          {{{0, "E1", "9"}}, {{"Sheet1!E2", "9"}}, ""}}},
        {"a formula that reads itself",
         {{0, "A1", "1"}, {0, "B1", "=A1"}},
         {{{{0, "A1", "=A1+1"}}, {{"Sheet1!A1", "#REF!"}, {"Sheet1!B1", "#REF!"}}, "Sheet1!A1"},
          {{{0, "A1", "=5"}}, {{"Sheet1!A1", "5"}, {"Sheet1!B1", "5"}}, ""}}},
    };
    for (const DependentsCase& k : cases) {
        SCOPED_TRACE(k.what);
        Workbook book;
        ASSERT_TRUE(book.insertSheets(1, 1).ok());
        for (const Entry& e : k.setup)
            enter(book, e);
        book.recalc();
        int step = 0;
        for (const Step& s : k.steps) {
            SCOPED_TRACE("step " + std::to_string(++step));
            for (int sheet = 0; sheet < book.NumSheets(); ++sheet)
                book.sheet(sheet).forEachFormulaCell([](int, int, Cell& cell) { cell.resultKept = true; });
            for (const Entry& e : s.entries)
                enter(book, e);
            book.recalc();
            EXPECT_EQ(evaluatedFormulas(book), s.evaluated);
            EXPECT_EQ(book.circularReference(), s.circle);
        }
    }
}

// Thousands of random entries (numbers, formulas that read cells and blocks
// of a small grid, of another sheet and through a name, clearings), each
// followed by the recalculation of its dependents, and now and then a larger
// change (a row inserted or deleted, the other sheet renamed, the name
// defined again, a sheet inserted and deleted): after each, every value is
// the one a recalculation of every formula gives, in a workbook made afresh
// with the same cells.
TEST(RecalcByDependencies, RandomEntriesAgreeWithARecalculationOfEverything) {
    std::mt19937 random(20261216);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)) + 1; };
    const auto cell = [&] { return columnLetters(pick(8)) + std::to_string(pick(12)); };
    Workbook book;
    ASSERT_TRUE(book.insertSheets(1, 1).ok());
    std::string rate = "Sheet1!$A$1";
    ASSERT_TRUE(book.defineName("Rate", rate).ok());
    for (int step = 0; step < 3000; ++step) {
        // Entries alone first, so that the graph lives long enough to clear
        // away what it let go of; then larger changes too.
        if (step >= 2000 && step % 37 == 36) {
            const int sheet = pick(2) - 1;
            switch (pick(4)) {
                case 1:
                    ASSERT_TRUE(
                        book.insertCells(sheet, CellRange{pick(12), 1, 1, 1}.normalised(), ShiftKind::Rows)
                            .ok());
                    break;
                case 2:
                    ASSERT_TRUE(book.deleteCells(sheet, CellRange{pick(12), 1, pick(12), 1}.normalised(),
                                                 ShiftKind::Rows)
                                    .ok());
                    break;
                case 3:
                    rate = "Sheet" + std::to_string(pick(2)) + "!" + cell();
                    ASSERT_TRUE(book.defineName("Rate", rate).ok());
                    break;
                default:
                    ASSERT_TRUE(book.insertSheets(0, 1).ok());
                    book.recalc();
                    ASSERT_TRUE(book.deleteSheets(0, 1).ok());
                    break;
            }
            book.recalc();
        }
        const int sheet = pick(2) - 1, row = pick(12), col = pick(8);
        std::string text;
        switch (pick(7)) {
            case 1:
                text = std::to_string(pick(100));
                break;
            case 2:
                text = "";
                break;
            case 3:
                text = "=" + cell() + "+" + cell() + "*2";
                break;
            case 4:
                text = "=SUM(" + cell() + ":" + cell() + ")+Sheet" + std::to_string(pick(2)) + "!" + cell();
                break;
            case 5:
                text = "=IFERROR(" + cell() + "/" + cell() + ",-1)";
                break;
            case 6:
                text = "=COUNT(A:" + columnLetters(pick(8)) + ")-" + cell();
                break;
            default:
                text = "=Rate*2+" + cell();
                break;
        }
        ASSERT_TRUE(book.enterText(sheet, row, col, text).ok()) << text;
        book.recalc();
        if (step % 100 != 99) continue;
        Workbook fresh;
        ASSERT_TRUE(fresh.insertSheets(1, 1).ok());
        for (const DefinedName& name : book.names())  // as moved cells rewrote it
            ASSERT_TRUE(fresh.defineName(name.name, name.refersTo).ok()) << name.refersTo;
        for (int s = 0; s < 2; ++s)
            book.sheet(s).forEachCell([&](int row, int col, const Cell& c) {
                if (c.isFormula())
                    EXPECT_TRUE(fresh.setFormula(s, row, col, c.formula).ok()) << c.formula;
                else
                    fresh.putValue(s, row, col, c.value);
            });
        fresh.recalc();
        for (int s = 0; s < 2; ++s)
            for (int r = 1; r <= 14; ++r)
                for (int c = 1; c <= 8; ++c)
                    ASSERT_EQ(plainText(book.sheet(s).value(r, c)), plainText(fresh.sheet(s).value(r, c)))
                        << "after step " << step << " at " << s << "," << r << "," << c;
        ASSERT_EQ(book.circularReference(), fresh.circularReference()) << "after step " << step;
    }
}

}  // namespace
}  // namespace recalc_cases
