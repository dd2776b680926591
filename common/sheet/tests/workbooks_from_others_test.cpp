// Workbooks as other programs write them (fixtures/foreign, made by
// make_foreign_fixtures.py with LibreOffice and openpyxl): each is read
// whole, cell by cell as the writing program holds it, and saves without a
// fault, its array formulas written back as array formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "common/sheet/tests/sheet_printers.h"
#include "common/sheet/workbook_file.h"
#include "common/testing/temp_folder.h"

namespace from_others_cases {
namespace {

using namespace zb::sheet;

std::string fixture(const std::string& name) {
    return std::string(ZB_TOOLS_FIXTURES) + "/foreign/" + name;
}

// A cell as the writing program holds it: its formula (empty for a
// constant), its value as plain text, whether the value is the file's
// stored result kept, and the block of an array formula (0 x 0 for none).
struct Expected {
    const char* file;
    const char* cell;
    const char* formula;
    Value value;
    bool kept = false;
    int arrayRows = 0;
    int arrayCols = 0;
};

const std::vector<Expected>& expectedCells() {
    static const std::vector<Expected> cells = {
        // Array formulas, written by LibreOffice: the stored results kept,
        // 11 and the block 3, 8 (1*3 + 2*4 worked by hand).
        {"array.xlsx", "D1", "SUM(A1:A2*B1:B2)", Value::num(11), true, 1, 1},
        {"array.xlsx", "E1", "A1:A2*B1:B2", Value::num(3), true, 2, 1},
        {"array.xlsx", "E2", "", Value::num(8)},
        {"array.ods", "D1", "SUM(A1:A2*B1:B2)", Value::num(11), true, 1, 1},
        {"array.ods", "E1", "A1:A2*B1:B2", Value::num(3), true, 2, 1},
        {"array.ods", "E2", "", Value::num(8)},
        // Empty texts are empty cells; the others stay.
        {"empty_texts.xlsx", "A1", "", Value::str("kept")},
        {"empty_texts.xlsx", "B1", "", Value{}},
        {"empty_texts.xlsx", "A2", "", Value::str("shared")},
        {"empty_texts.xlsx", "B2", "", Value{}},
        {"empty_texts.xlsx", "B3", "", Value{}},
        {"empty_texts.xlsx", "B4", "", Value{}},
        // Percentage, time, currency and boolean cells, and formulas over
        // them (12.5 % * 8 = 1; 12:30 is 12.5 hours; a percentage, a
        // logical and a text as formulas' results).
        {"types.ods", "A1", "", Value::num(0.125)},
        {"types.ods", "B1", "A1*8", Value::num(1)},
        {"types.ods", "A2", "", Value::num(12.5 / 24)},
        {"types.ods", "B2", "A2*24", Value::num(12.5)},
        {"types.ods", "A3", "", Value::num(1234.5)},
        {"types.ods", "B3", "A3*2", Value::num(2469)},
        {"types.ods", "A4", "", Value::logical(true)},
        {"types.ods", "B4", "IF(A4,1,2)", Value::num(1)},
        {"types.ods", "A5", "A1*2", Value::num(0.25)},
        {"types.ods", "B5", "A1>0", Value::logical(true)},
        {"types.ods", "C5", "\"a\"&\"b\"", Value::str("ab")},
        // Texts whole: one line a paragraph, runs of spaces as written.
        {"texts.ods", "A1", "", Value::str("first line\nsecond line\nthird line")},
        {"texts.ods", "B1", "LEN(A1)", Value::num(33)},
        {"texts.ods", "A2", "", Value::str("a   b\nc  ")},
        {"texts.ods", "B2", "LEN(A2)", Value::num(9)},
        {"text_elements.ods", "A1", "", Value::str("a  b\tc\nd \ne")},
        {"text_elements.ods", "B1", "", Value::str("one\ntwo")},
        // The 1904 date system: 2024-02-29 is day 43,889 (45,351 of the
        // 1900 system less 1,462), and formulas compute in it.
        {"dates1904.xlsx", "A1", "", Value::num(43889)},
        {"dates1904.xlsx", "B1", "YEAR(A1)", Value::num(2024)},
        {"dates1904.xlsx", "C1", "DATE(2024,2,29)", Value::num(43889)},
        {"dates1904.xlsx", "D1", "TEXT(A1,\"yyyy-mm-dd\")", Value::str("2024-02-29")},
        {"dates1904.xlsx", "E1", "A1-DATE(2024,1,1)", Value::num(59)},
        {"dates1904.xlsx", "F1", "\"2024-03-01\"-A1", Value::num(1)},
        {"dates1904.ods", "A1", "", Value::num(43889)},
        {"dates1904.ods", "B1", "YEAR(A1)", Value::num(2024)},
        {"dates1904.ods", "C1", "DATE(2024,2,29)", Value::num(43889)},
        {"dates1904.ods", "D1", "TEXT(A1,\"yyyy-mm-dd\")", Value::str("2024-02-29")},
        {"dates1904.ods", "F1", "\"2024-03-01\"-A1", Value::num(1)},
        // ISO dates (t="d") of the 1900 system: 2024-02-29 noon is day
        // 45,351.5; 1900-02-28 is day 59.
        {"iso_dates.xlsx", "A1", "", Value::num(45351.5)},
        {"iso_dates.xlsx", "A2", "", Value::num(59)},
        {"iso_dates.xlsx", "B1", "YEAR(A1)", Value::num(2024)},
        // Functions LibreOffice names with a prefix in .ods are the
        // functions of that name, computed (CEILING(2.1,0.5) = 2.5,
        // NORMSDIST(1) = 0.841344746068543, NORMSINV(0.975) = 1.95996398454005
        // as published; -2 + -3 = -5).
        {"legacy_names.ods", "A1", "CEILING(2.1,0.5)", Value::num(2.5)},
        {"legacy_names.ods", "A2", "FLOOR(2.6,0.5)", Value::num(2.5)},
        {"legacy_names.ods", "A5", "CEILING(-2.1,-0.5)+FLOOR(-2.6,-0.5)", Value::num(-5)},
        // References across a range of sheets, intersections and unions of
        // an .ods in their A1 forms, kept with the results LibreOffice
        // stored (2 + 100; 7; 2 + 5 + 3; 2 + 3 + 5 + 7 + 1000); a deleted
        // reference is #REF!.
        {"references.ods", "Sums!A1", "SUM(Data:More!A1:A1)", Value::num(102), true},
        {"references.ods", "Sums!B1", "SUM(Data!A1:B2 Data!B2:B2)", Value::num(7), true},
        {"references.ods", "Sums!C1", "SUM((Data!A1:A2,Data!B1))", Value::num(10), true},
        {"references.ods", "Sums!D1", "SUM(Data:More!A1:B2)", Value::num(1017), true},
        {"references.ods", "Sums!E1", "Data!A1+#REF!", Value::err(ErrorCode::Ref)},
        // SUMPRODUCT over conditions and products of ranges, computed as
        // LibreOffice computes them (its stored results, also worked by
        // hand: 3+4+5+6; three "x"; 10+30+50; 1*10+..+6*60; 30+50; two
        // distinct texts).
        {"sumproduct.xlsx", "E1", "SUMPRODUCT((A1:A6>2)*A1:A6)", Value::num(18)},
        {"sumproduct.xlsx", "E2", "SUMPRODUCT(--(B1:B6=\"x\"))", Value::num(3)},
        {"sumproduct.xlsx", "E3", "SUMPRODUCT((B1:B6=\"x\")*C1:C6)", Value::num(90)},
        {"sumproduct.xlsx", "E4", "SUMPRODUCT(A1:A6*C1:C6)", Value::num(910)},
        {"sumproduct.xlsx", "E5", "SUMPRODUCT((A1:A6>2)*(B1:B6=\"x\"),C1:C6)", Value::num(80)},
        {"sumproduct.xlsx", "E6", "SUMPRODUCT(1/COUNTIF(B1:B6,B1:B6))", Value::num(2)},
        {"sumproduct.ods", "E1", "SUMPRODUCT((A1:A6>2)*A1:A6)", Value::num(18)},
        {"sumproduct.ods", "E2", "SUMPRODUCT(--(B1:B6=\"x\"))", Value::num(3)},
        {"sumproduct.ods", "E3", "SUMPRODUCT((B1:B6=\"x\")*C1:C6)", Value::num(90)},
        {"sumproduct.ods", "E4", "SUMPRODUCT(A1:A6*C1:C6)", Value::num(910)},
        {"sumproduct.ods", "E5", "SUMPRODUCT((A1:A6>2)*(B1:B6=\"x\"),C1:C6)", Value::num(80)},
        {"sumproduct.ods", "E6", "SUMPRODUCT(1/COUNTIF(B1:B6,B1:B6))", Value::num(2)},
        // Whole-row references computed (1+2+3+4 on row 7, row 8 empty);
        // a structured reference to a table keeps the result its writer
        // stored (10+20+30).
        {"rows_and_tables.xlsx", "A1", "SUM(7:7)", Value::num(10)},
        {"rows_and_tables.xlsx", "A2", "SUM(Sales[Amount])", Value::num(60), true},
        {"rows_and_tables.xlsx", "A3", "SUM($7:$7)*2", Value::num(20)},
        {"rows_and_tables.xlsx", "A4", "SUM(S!7:8)", Value::num(10)},
        // A text with a phonetic reading is the text, shared or inline.
        {"phonetic.xlsx", "A2", "", Value::str("漢字")},
        {"phonetic.xlsx", "B2", "", Value::str("漢字")},
        {"phonetic.xlsx", "B1", "LEN(A2)", Value::num(2)},
    };
    return cells;
}

const char* const kFiles[] = {"array.xlsx",      "array.ods",         "empty_texts.xlsx", "types.ods",
                              "texts.ods",       "text_elements.ods", "phonetic.xlsx",    "dates1904.xlsx",
                              "dates1904.ods",   "iso_dates.xlsx",    "legacy_names.ods", "references.ods",
                              "sumproduct.xlsx", "sumproduct.ods",    "rows_and_tables.xlsx"};

void expectCells(const Workbook& book, const std::string& file, const std::string& what) {
    EXPECT_EQ(book.dates1904, file.rfind("dates1904", 0) == 0) << what << " " << file;
    for (const Expected& e : expectedCells()) {
        if (file != e.file) continue;
        SCOPED_TRACE(what + " " + e.file + " " + e.cell);
        const std::string address = e.cell;
        const std::size_t bang = address.find('!');
        const int sheet = bang == std::string::npos ? 0 : book.sheetIndex(address.substr(0, bang));
        ASSERT_GE(sheet, 0);
        const CellPos at = *parseCellAddress(address.substr(bang == std::string::npos ? 0 : bang + 1));
        const CellView cell = book.sheet(sheet).cell(at.row, at.col);
        EXPECT_EQ(book.sheet(sheet).value(at.row, at.col), e.value);
        EXPECT_EQ(cell ? cell->formula : std::string(), e.formula);
        EXPECT_EQ(cell && cell->resultKept, e.kept);
        EXPECT_EQ(cell ? cell->arrayRows : 0, e.arrayRows);
        EXPECT_EQ(cell ? cell->arrayCols : 0, e.arrayCols);
    }
}

TEST(WorkbooksFromOthers, AreReadAsTheirWriterHoldsThem) {
    for (const Expected& e : expectedCells())
        EXPECT_NE(std::find_if(std::begin(kFiles), std::end(kFiles),
                               [&](const char* file) { return std::string(file) == e.file; }),
                  std::end(kFiles))
            << e.file;
    for (const char* file : kFiles) {
        const LoadedWorkbook loaded = readWorkbookFile(fixture(file));
        ASSERT_TRUE(loaded.book) << file << ": " << loaded.error;
        expectCells(*loaded.book, file, "read");
    }
}

// Random SUMPRODUCTs of the same shapes (column F): each computed as
// LibreOffice computed the result it stored.
TEST(WorkbooksFromOthers, SumproductsOfConditionsAgreeWithTheirWriter) {
    for (const char* file : {"sumproduct.xlsx", "sumproduct.ods"}) {
        const LoadedWorkbook computed = readWorkbookFile(fixture(file));
        const LoadedWorkbook stored = readWorkbookFileAsStored(fixture(file));
        ASSERT_TRUE(computed.book && stored.book) << file;
        int formulas = 0;
        for (int row = 1; row <= 40; ++row) {
            const CellView cell = computed.book->sheet(0).cell(row, 6);
            if (!cell || !cell->isFormula()) continue;
            ++formulas;
            EXPECT_FALSE(cell->resultKept) << file << " F" << row << " " << cell->formula;
            EXPECT_EQ(computed.book->sheet(0).value(row, 6), stored.book->sheet(0).value(row, 6))
                << file << " F" << row << " " << cell->formula;
        }
        EXPECT_EQ(formulas, 40) << file;
    }
}

// A save never fails on what the user cannot see, and what it writes reads
// back the same: array formulas as array formulas over their blocks.
TEST(WorkbooksFromOthers, SaveAndReadBackTheSame) {
    zb::testing::TempFolder dir;
    for (const char* file : kFiles) {
        const LoadedWorkbook loaded = readWorkbookFile(fixture(file));
        ASSERT_TRUE(loaded.book) << file << ": " << loaded.error;
        const auto saved = dir / "saved.xlsx";
        const Status written = writeWorkbookFile(*loaded.book, saved);
        ASSERT_TRUE(written.ok()) << file << ": " << written.message();
        const LoadedWorkbook back = readWorkbookFile(saved);
        ASSERT_TRUE(back.book) << file << ": " << back.error;
        expectCells(*back.book, file, "saved");
    }
}

// An empty cell of a style of its own keeps the style's number format with
// its font, so that a number typed into it shows as the style says; one
// whose style is its column's own holds nothing. LibreOffice's file
// (formatted_blanks.ods): A1 empty, bold and "0.0%" by its own style; B1
// empty by its column's percent style; B3 0.5 bold and "0.0%".
TEST(WorkbooksFromOthers, AnEmptyCellOfAStyleOfItsOwnKeepsItsNumberFormat) {
    const LoadedWorkbook loaded = readWorkbookFile(fixture("formatted_blanks.ods"));
    ASSERT_TRUE(loaded.book) << loaded.error;
    const Workbook& book = *loaded.book;
    EXPECT_EQ(book.cellFormat(0, 1, 1).numberFormat, "0.0%");
    EXPECT_TRUE(book.cellFormat(0, 1, 1).bold);
    EXPECT_EQ(book.cellFormat(0, 3, 2).numberFormat, "0.0%");
    EXPECT_TRUE(book.cellFormat(0, 3, 2).bold);
    EXPECT_FALSE(book.sheet(0).cell(1, 2));
    EXPECT_EQ(book.cellFormat(0, 2, 1).numberFormat, kGeneralFormat);
}

// Every form of an .ods reference in its A1 form: sheet names quoted as
// needed, a range of sheets quoted whole (as .xlsx files write it), a
// reference into another file left as it is (no formula reads it: its cell
// keeps its stored result).
TEST(WorkbooksFromOthers, OdsReferencesTakeTheirA1Forms) {
    const struct {
        const char* ods;
        const char* a1;
    } cases[] = {
        {"of:=SUM([.A1:.B2];[$Sheet2.C3])", "SUM(A1:B2,Sheet2!C3)"},
        {"of:=[$'My sheet'.A1:.B2]", "'My sheet'!A1:B2"},
        {"of:=[$'it''s'.$A$1]", "'it''s'!$A$1"},
        {"of:=SUM([$Data.A1:$'My Data'.B2])", "SUM('Data:My Data'!A1:B2)"},
        {"of:=SUM([$Data.A1:$More.B2])", "SUM(Data:More!A1:B2)"},
        {"of:=SUM([.A1:.B2] ! [.B2:.C3])", "SUM(A1:B2   B2:C3)"},
        {"of:=SUM([.A1]~[.B1]~[.C1:.C2])+1", "SUM((A1,B1,C1:C2))+1"},
        {"of:=[.A1]&\"!~\"", "A1&\"!~\""},
        {"of:=[.#REF!]+#DIV/0!", "#REF!+#DIV/0!"},
        {"of:=['file:///b.ods'#$Sheet1.A1]", "['file:///b.ods'#$Sheet1.A1]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(odsFormulaToA1(c.ods), c.a1) << c.ods;
}

// NORMSDIST and NORMSINV under their .ods names are computed, to the
// published values (0.841344746068543, 1.95996398454005).
TEST(WorkbooksFromOthers, OdsLegacyNamesAreComputed) {
    const LoadedWorkbook loaded = readWorkbookFile(fixture("legacy_names.ods"));
    ASSERT_TRUE(loaded.book) << loaded.error;
    const Sheet& sheet = loaded.book->sheet(0);
    ASSERT_TRUE(sheet.cell(3, 1) && sheet.cell(4, 1));
    EXPECT_EQ(sheet.cell(3, 1)->formula, "NORMSDIST(1)");
    EXPECT_EQ(sheet.cell(4, 1)->formula, "NORMSINV(0.975)");
    EXPECT_FALSE(sheet.cell(3, 1)->resultKept || sheet.cell(4, 1)->resultKept);
    EXPECT_NEAR(sheet.value(3, 1).number, 0.841344746068543, 1e-14);
    EXPECT_NEAR(sheet.value(4, 1).number, 1.95996398454005, 1e-13);
}

// An empty text put into a cell (as a reader or a link may) is written as an
// empty cell, and the save holds.
TEST(WorkbooksFromOthers, AnEmptyTextDoesNotStopASave) {
    zb::testing::TempFolder dir;
    Workbook book;
    book.putValue(0, 1, 1, Value::str(""));
    book.putValue(0, 2, 1, Value::str("x"));
    const Status written = writeWorkbookFile(book, dir / "empty.xlsx");
    ASSERT_TRUE(written.ok()) << written.message();
    const LoadedWorkbook back = readWorkbookFile(dir / "empty.xlsx");
    ASSERT_TRUE(back.book) << back.error;
    EXPECT_FALSE(back.book->sheet(0).cell(1, 1));
    EXPECT_EQ(back.book->sheet(0).value(2, 1), Value::str("x"));
}

}  // namespace
}  // namespace from_others_cases
