// Arrays computed as arrays: SUMPRODUCT's arguments and array formulas are
// evaluated in array context, where a function of one value given a range
// gives the array of its results; whole columns there run over the used rows.
// The workbooks of fixtures/arrays are made by make_array_fixtures.py
// (openpyxl, hand-written OpenDocument, UTF-16 text), each result worked out
// there by the functions' published definitions. Texts compare with regard
// to case where an .ods file says so, and UTF-16 text without a byte-order
// mark reads as UTF-16.
#include <gtest/gtest.h>

#include <string>

#include "common/sheet/formula.h"
#include "common/sheet/formula_eval.h"
#include "common/sheet/tests/sheet_printers.h"
#include "common/sheet/workbook.h"
#include "common/sheet/workbook_file.h"

namespace array_context_cases {
namespace {

using namespace zb::sheet;

std::string fixture(const std::string& name) {
    return std::string(ZB_TOOLS_FIXTURES) + "/arrays/" + name;
}

// SUMPRODUCT over functions of one value given a range, as another program's
// file stores them: computed, to the stored results (worked by hand: the
// amounts of the five regions starting with "S", 10+30+50+80+100; of the
// five February dates, 20+30+50+70+90; the product names' 46 letters; the
// 2024 sales of "South", 10+50+80+100; |amount - 55| summed; the signs of
// amount - 50, -4 + 5; INT(amount/7) summed; ROUND(amount/3) summed).
TEST(ArrayContext, FunctionsOfOneValueApplyPlaceByPlaceInSumproduct) {
    const LoadedWorkbook loaded = readWorkbookFile(fixture("functions_in_sumproduct.xlsx"));
    ASSERT_TRUE(loaded.book) << loaded.error;
    const struct {
        int row;
        const char* formula;
        double value;
    } cases[] = {
        {1, "SUMPRODUCT(--(LEFT(A2:A11,1)=\"S\"),C2:C11)", 270},
        {2, "SUMPRODUCT((MONTH(D2:D11)=2)*C2:C11)", 260},
        {3, "SUMPRODUCT(LEN(B2:B11))", 46},
        {4, "SUMPRODUCT((YEAR(D2:D11)=2024)*(A2:A11=\"South\"),C2:C11)", 240},
        {5, "SUMPRODUCT(ABS(C2:C11-55))", 250},
        {6, "SUMPRODUCT(SIGN(C2:C11-50))", 1},
        {7, "SUMPRODUCT(INT(C2:C11/7))", 74},
        {8, "SUMPRODUCT(ROUND(C2:C11/3,0))", 183},
        {9, "SUMPRODUCT(LEN(TRIM(UPPER(B2:B11)&\" \")))", 46},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        const CellView cell = loaded.book->sheet(0).cell(c.row, 6);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->formula, c.formula);
        EXPECT_FALSE(cell->resultKept);
        EXPECT_EQ(cell->value, Value::num(c.value));
    }
}

// Array formulas stored without results, over whole columns of five used
// rows: A 1, 2, 3, 4, "x"; B 20 .. 60; C "x", "y", "x", empty, "x".
TEST(ArrayContext, ArrayFormulasWithoutResultsRunOverTheUsedRows) {
    const LoadedWorkbook loaded = readWorkbookFile(fixture("array_formulas.xlsx"));
    ASSERT_TRUE(loaded.book) << loaded.error;
    const struct {
        int row;
        const char* formula;
        double value;
    } cases[] = {
        {1, "SUM(IF(ISNUMBER(A:A),A:A))", 10},   // 1+2+3+4
        {2, "COUNT(IF(B:B>25,B:B))", 4},         // 30, 40, 50, 60
        {3, "SUM((A:A>2)*B:B)", 150},            // 40+50+60: a text is above any number
        {4, "MAX(IF(C:C=\"x\",B:B))", 60},       // of 20, 40, 60
        {5, "SUM(LEN(C:C))", 4},                 // four letters
        {6, "SUM(--(LEFT(C1:C5,1)=\"x\"))", 3},  // three "x"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        const CellView cell = loaded.book->sheet(0).cell(c.row, 5);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->formula, c.formula);
        EXPECT_TRUE(cell->isArrayFormula());
        EXPECT_EQ(cell->value, Value::num(c.value));
    }
}

// Sheet1: A1:A6 4, "4", 0.1+0.2 (0.30000000000000004), 0.3, "Apple", TRUE;
// B1:B6 "apple", empty, "x", "APPLE", 7, "apple"; C1:C3 1, 2, 3.
struct Arrays : ::testing::Test {
    Arrays() {
        book.putValue(0, 1, 1, Value::num(4));
        book.putValue(0, 2, 1, Value::str("4"));
        book.putValue(0, 3, 1, Value::num(0.1 + 0.2));
        book.putValue(0, 4, 1, Value::num(0.3));
        book.putValue(0, 5, 1, Value::str("Apple"));
        book.putValue(0, 6, 1, Value::logical(true));
        book.putValue(0, 1, 2, Value::str("apple"));
        book.putValue(0, 3, 2, Value::str("x"));
        book.putValue(0, 4, 2, Value::str("APPLE"));
        book.putValue(0, 5, 2, Value::num(7));
        book.putValue(0, 6, 2, Value::str("apple"));
        for (int row = 1; row <= 3; ++row)
            book.putValue(0, row, 3, Value::num(row));
    }

    // The value of a formula in Z1, as an array formula or a plain one.
    Value evaluate(const std::string& formula, bool array) {
        const ParsedFormula parsed = parseFormula(formula);
        if (!parsed.expr) return Value::str("unreadable: " + parsed.error);
        return array ? evaluateArrayFormula(*parsed.expr, 0, book) : evaluateFormula(*parsed.expr, 0, book);
    }

    Workbook book;
};

TEST_F(Arrays, AreComputedPlaceByPlace) {
    const struct {
        const char* formula;
        bool array;
        Value value;
    } cases[] = {
        // A reference to an empty cell stays one: ISBLANK of B1:B6.
        {"SUMPRODUCT(--ISBLANK(B1:B6))", false, Value::num(1)},
        {"SUM(ISBLANK(B1:B6)*1)", true, Value::num(1)},
        // IF's branches spread with its condition; FALSE is no number.
        {"SUM(IF(C1:C3>1,C1:C3*10,1))", true, Value::num(51)},
        {"COUNT(IF(C1:C3>1,C1:C3))", true, Value::num(2)},
        // A look-up given several values looks each up.
        {"SUMPRODUCT(MATCH(C1:C3,C1:C3,0))", false, Value::num(6)},
        {"SUM(VLOOKUP(C2:C3,C1:C3,1,FALSE))", true, Value::num(5)},
        // Texts joined place by place, a single value spread over a column.
        {"SUMPRODUCT(LEN(C1:C3&\"ab\"))", false, Value::num(9)},
        // An error at one place is the sum's.
        {"SUMPRODUCT(1/(C1:C3-2))", false, Value::err(ErrorCode::Div0)},
        // The first place of an array formula's array.
        {"C1:C3*2", true, Value::num(2)},
        {"LEN(B1:B6)", true, Value::num(5)},
        // AND and OR over an array.
        {"AND(C1:C3>0)", true, Value::logical(true)},
        {"OR(C1:C3>2)", true, Value::logical(true)},
        // Outside array context a function of one value given a range stays
        // an error, as before.
        {"SUM(LEN(C1:C3))", false, Value::err(ErrorCode::Value)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(evaluate(c.formula, c.array), c.value);
    }
}

// COUNTIF given several criteria counts each in one walk of its range by
// value, and counts as it counts one criterion alone: numbers by 15 digits
// (0.1+0.2 equals 0.3), a text "4" and the number 4 by a criterion "4",
// texts without regard to case, logicals, blanks and comparisons.
TEST_F(Arrays, CountifOfSeveralCriteriaCountsAsEachAlone) {
    const char* ranges[] = {"A1:A6", "B1:B6", "A1:B6"};
    const char* criteria[] = {"A1:A6", "B1:B6"};
    for (const char* range : ranges)
        for (const char* each : criteria) {
            SCOPED_TRACE(std::string(range) + " by " + each);
            double alone = 0;
            const std::string column(1, each[0]);
            for (int row = 1; row <= 6; ++row) {
                const Value v = evaluate(
                    "COUNTIF(" + std::string(range) + "," + column + std::to_string(row) + ")", false);
                ASSERT_TRUE(v.isNumber()) << row;
                alone += v.number;
            }
            EXPECT_EQ(evaluate("SUMPRODUCT(COUNTIF(" + std::string(range) + "," + each + "))", false),
                      Value::num(alone));
        }
    // Worked by hand: 0.1+0.2 and 0.3 meet each other, 2 each; "apple"
    // meets "APPLE" and "apple", 3 each. The empty cell's criterion meets
    // nothing, so the count of distinct values divides by 0 there.
    EXPECT_EQ(evaluate("SUMPRODUCT(COUNTIF(A3:A4,A3:A4))", false), Value::num(4));
    EXPECT_EQ(evaluate("SUMPRODUCT(COUNTIF(B1:B6,B1:B6))", false), Value::num(3 + 0 + 1 + 3 + 1 + 3));
    EXPECT_EQ(evaluate("SUMPRODUCT(1/COUNTIF(B1:B6,B1:B6))", false), Value::err(ErrorCode::Div0));
    // "<>apple" meets the empty cell, "x" and 7; "<>" the five filled cells.
    EXPECT_EQ(evaluate("SUMPRODUCT(COUNTIF(B1:B6,\"<>\"&B1:B6))", false), Value::num(3 + 5 + 5 + 3 + 5 + 3));
}

// Whether a formula is computed or keeps its stored result: arrays are
// computed in array context, and kept where a place takes a range as it
// stands.
TEST(ArrayContextComputable, FollowsThePlacesOfTheTable) {
    const struct {
        const char* formula;
        bool arrayFormula;
        bool computable;
    } cases[] = {
        {"SUMPRODUCT(LEN(A1:A3))", false, true},
        {"SUMPRODUCT(--(LEFT(A1:A3,1)=\"S\"),B1:B3)", false, true},
        {"SUM(LEN(A1:A3))", true, true},
        {"SUM(IF(ISNUMBER(A:A),A:A))", true, true},
        {"SUM(LEN(A1:A3))", false, false},
        {"LEN(A1:A3)&\"\"", false, false},
        {"SUM(A1:A3*2)", false, false},
        {"COUNTIF(A1:A3*2,1)", true, false},    // a range as it stands
        {"VLOOKUP(1,A1:B3*2,2)", true, false},  // likewise
        {"SUMPRODUCT(COUNTIF(A1:A3,A1:A3))", false, true},
        {"NOSUCH(A1:A3)", true, false},
    };
    for (const auto& c : cases) {
        const ParsedFormula parsed = parseFormula(c.formula);
        ASSERT_TRUE(parsed.expr) << c.formula;
        EXPECT_EQ(formulaComputable(*parsed.expr, c.arrayFormula), c.computable) << c.formula;
    }
}

// An .ods file without table:case-sensitive compares texts with regard to
// case, the format's default; one that says "false" without. Each file holds
// the results its setting gives, worked by hand, which are computed again.
TEST(OdsCase, FormulasFollowTheFilesSetting) {
    const struct {
        const char* file;
        bool caseSensitive;
        double values[5];
    } cases[] = {
        // SUMIF "apple" (20 | 10+20+30), COUNTIF "Pear" (1 | 2), A1=A2
        // ("Apple", "apple"), SUMPRODUCT of "APPLE" (30 | 60), MATCH "pear" (5 | 4).
        {"case_sensitive.ods", true, {20, 1, 0, 30, 5}},
        {"case_blind.ods", false, {60, 2, 1, 60, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const LoadedWorkbook loaded = readWorkbookFile(fixture(c.file));
        ASSERT_TRUE(loaded.book) << loaded.error;
        EXPECT_EQ(loaded.book->textsCaseSensitive, c.caseSensitive);
        for (int row = 1; row <= 5; ++row) {
            const CellView cell = loaded.book->sheet(0).cell(row, 4);
            ASSERT_TRUE(cell && cell->isFormula()) << row;
            EXPECT_FALSE(cell->resultKept) << cell->formula;
            EXPECT_EQ(cell->value, Value::num(c.values[row - 1])) << cell->formula;
        }
    }
}

// UTF-16 text without a byte-order mark, in either order of its bytes: its
// texts whole ("日本", "😀"), its numbers numbers.
TEST(Utf16WithoutMark, IsReadAsUtf16) {
    for (const char* file : {"utf16le_no_bom.csv", "utf16be_no_bom.csv"}) {
        SCOPED_TRACE(file);
        const LoadedWorkbook loaded = readWorkbookFile(fixture(file));
        ASSERT_TRUE(loaded.book) << loaded.error;
        EXPECT_EQ(loaded.notice, "");
        const Sheet& sheet = loaded.book->sheet(0);
        EXPECT_EQ(sheet.value(1, 1), Value::str("name"));
        EXPECT_EQ(sheet.value(2, 1), Value::str("日本"));
        EXPECT_EQ(sheet.value(2, 2), Value::num(3));
        EXPECT_EQ(sheet.value(2, 3), Value::num(1.5));
        EXPECT_EQ(sheet.value(3, 1), Value::str("😀"));
        EXPECT_EQ(sheet.value(3, 2), Value::num(-12));
        EXPECT_EQ(sheet.value(3, 3), Value::num(2000));
        EXPECT_EQ(sheet.value(4, 3), Value::str("a,b"));
    }
}

}  // namespace
}  // namespace array_context_cases
