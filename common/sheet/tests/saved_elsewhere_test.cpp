// Workbooks as other programs write them (fixtures/saved_elsewhere, made by
// make_saved_elsewhere.py with openpyxl and LibreOffice): each is read whole,
// with the figures those programs compute for it, and a save keeps what it
// read. One table of files and the cells they must show; the cases that
// need more than their cells follow it.
#include <gtest/gtest.h>
#include <zip.h>

#include <set>
#include <string>
#include <vector>

#include "common/sheet/tests/sheet_printers.h"
#include "common/sheet/workbook_file.h"
#include "common/sheet/xlsx_extras.h"
#include "common/testing/temp_folder.h"

namespace saved_elsewhere_cases {
namespace {

using namespace zb::sheet;
namespace fs = std::filesystem;

fs::path savedElsewhere(const char* name) {
    return fs::path(ZB_TOOLS_FIXTURES) / "saved_elsewhere" / name;
}

// The text a cell shows, the cell written "Sheet!A1"; "no sheet" or "no
// cell" when the workbook has no such place.
std::string shown(const Workbook& book, const std::string& place) {
    const std::size_t bang = place.rfind('!');
    const int sheet = book.sheetIndex(place.substr(0, bang));
    if (sheet < 0) return "no sheet";
    const auto cell = parseCellAddress(place.substr(bang + 1));
    if (!cell) return "no cell";
    return book.cellText(sheet, cell->row, cell->col);
}

struct Case {
    const char* file;
    std::vector<std::pair<std::string, std::string>> cells;  // "Sheet!A1" and the text it shows
    std::vector<std::string> sheets;                         // the sheets' names, in order
};

// The figures are those LibreOffice computes for each file (and stores in
// its own saves): a name of a sheet is read by that sheet's formulas before
// the workbook's, a sheet name longer than 31 characters is cut as
// LibreOffice cuts it when it saves an .xlsx file.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"names.ods",
         {{"Data!B1", "100"}, {"Data!B2", "1"}, {"Data!B4", "20"}, {"Data!B5", "6"}},
         {"Data", "My Data"}},
        {"names_print_range.ods", {{"Data!B1", "100"}, {"Data!B5", "6"}}, {"Data", "My Data"}},
        {"sheet_names.xlsx",
         {{"S1!B1", "3"}, {"S2!B1", "30"}, {"S1!B2", "20"}, {"S2!B2", "20"}},
         {"S1", "S2"}},
        {"sheet_names.ods", {{"S1!B1", "3"}, {"S2!B1", "30"}, {"S1!B2", "20"}}, {"S1", "S2"}},
        {"sheet_names_lo.xlsx", {{"S1!B1", "3"}, {"S2!B1", "30"}, {"S1!B2", "20"}}, {"S1", "S2"}},
        {"long_sheet_names.ods",
         {{"Sum!A1", "10"}, {"Sum!A2", "100"}},
         {"Results of the first session of", "Results of the first session -1", "Sum"}},
        // The cell after merged cells stays in its column.
        {"notes_links_merged.ods", {{"Data!A4", "7"}, {"Data!B4", ""}, {"Data!C4", "9"}}, {"Data"}},
        {"runs_semicolons.csv",
         {{"data!A1", "Seat"},
          {"data!B1", "Result, units"},
          {"data!C1", "Note"},
          {"data!B2", "-12.5"},
          {"data!C2", "a;b"},
          {"data!B3", "1234.75"},
          {"data!B4", "7"},
          {"data!C4", "say \"hi\", then"},
          {"data!D1", ""}},
         {"data"}},
    };
    return all;
}

void expectCase(const Workbook& book, const Case& c, const std::string& how) {
    std::vector<std::string> sheets;
    for (int s = 0; s < book.NumSheets(); ++s)
        sheets.push_back(book.sheet(s).name());
    EXPECT_EQ(sheets, c.sheets) << how;
    for (const auto& [place, text] : c.cells)
        EXPECT_EQ(shown(book, place), text) << how << " " << place;
}

TEST(SavedElsewhere, EachFileShowsTheFiguresItsProgramComputes) {
    for (const Case& c : cases()) {
        const LoadedWorkbook loaded = readWorkbookFile(savedElsewhere(c.file));
        ASSERT_TRUE(loaded.book) << c.file << ": " << loaded.error;
        expectCase(*loaded.book, c, c.file);
    }
}

// A save of each file reads back the same (openpyxl reads these saves too:
// second_reader/check_saved_elsewhere.py).
TEST(SavedElsewhere, ASaveReadsBackTheSame) {
    zb::testing::TempFolder dir;
    for (const Case& c : cases()) {
        const LoadedWorkbook loaded = readWorkbookFile(savedElsewhere(c.file));
        ASSERT_TRUE(loaded.book) << c.file << ": " << loaded.error;
        const fs::path saved = dir / (std::string(c.file) + ".xlsx");
        const Status st = writeWorkbookFile(*loaded.book, saved);
        ASSERT_TRUE(st.ok()) << c.file << ": " << st.message();
        const LoadedWorkbook back = readWorkbookFile(saved);
        ASSERT_TRUE(back.book) << c.file << ": " << back.error;
        EXPECT_EQ(back.notice, "") << c.file;
        expectCase(*back.book, c, std::string(c.file) + " saved");
    }
}

// The .ods forms of a name's address, a named expression's formula and a
// print range, read as the workbook's names and the sheet's print area;
// a print range set in LibreOffice itself comes without a name.
TEST(SavedElsewhere, OdsNamesAndPrintRangesAreRead) {
    for (const char* file : {"names.ods", "names_print_range.ods"}) {
        const LoadedWorkbook loaded = readWorkbookFile(savedElsewhere(file));
        ASSERT_TRUE(loaded.book) << file << ": " << loaded.error;
        std::vector<std::string> names;
        for (const DefinedName& name : loaded.book->names())
            names.push_back(name.name + "=" + name.refersTo);
        EXPECT_EQ(names, (std::vector<std::string>{"Others='My Data'!$A$1:$A$3", "Prices=Data!$A$1:$A$4",
                                                   "Rate=0.5", "Twice=Data!$A$1*2"}))
            << file;
        EXPECT_EQ(loaded.book->sheet(0).print.area, (CellRange{1, 1, 4, 2})) << file;
        EXPECT_FALSE(loaded.book->sheet(1).print.area) << file;
    }
}

// "Loc" of S1 and "Loc" of S2 stay two names, each its sheet's, through a
// save; the workbook's names are apart from them.
TEST(SavedElsewhere, EachSheetKeepsItsOwnNames) {
    zb::testing::TempFolder dir;
    const LoadedWorkbook loaded = readWorkbookFile(savedElsewhere("sheet_names.xlsx"));
    ASSERT_TRUE(loaded.book) << loaded.error;
    ASSERT_TRUE(writeWorkbookFile(*loaded.book, dir / "saved.xlsx").ok());
    const LoadedWorkbook back = readWorkbookFile(dir / "saved.xlsx");
    ASSERT_TRUE(back.book) << back.error;
    for (const Workbook* book : {loaded.book.get(), back.book.get()}) {
        std::vector<std::string> own;
        for (const DefinedName& name : book->sheetNames())
            own.push_back(std::to_string(name.sheet) + ":" + name.name + "=" + name.refersTo);
        EXPECT_EQ(own, (std::vector<std::string>{"0:Loc='S1'!$A$1:$A$2", "1:Loc='S2'!$A$1:$A$2"}));
        ASSERT_EQ(book->names().size(), 1u);
        EXPECT_EQ(book->names()[0].name, "Glob");
    }
}

// A sheet's own name in the workbook: read by its sheet's formulas only,
// before the workbook's; it follows a renamed sheet and goes with a deleted
// one.
TEST(SavedElsewhere, ASheetsOwnNameIsReadByItsSheetAlone) {
    Workbook book;
    ASSERT_TRUE(book.insertSheets(1, 2).ok());  // Sheet1, Sheet2, Sheet3
    for (int s = 0; s < 3; ++s)
        ASSERT_TRUE(book.setNumber(s, 1, 1, 10.0 * (s + 1)).ok());
    ASSERT_TRUE(book.defineName("Loc", "Sheet1!$A$1").ok());
    ASSERT_TRUE(book.defineName("Loc", "Sheet2!$A$1", 1).ok());
    EXPECT_FALSE(book.defineName("Loc", "Sheet2!$A$1", 7).ok());
    for (int s = 0; s < 3; ++s)
        ASSERT_TRUE(book.enterText(s, 2, 1, "=Loc*2").ok());
    book.recalc();
    EXPECT_EQ(book.sheet(0).value(2, 1), Value::num(20));
    EXPECT_EQ(book.sheet(1).value(2, 1), Value::num(40));
    EXPECT_EQ(book.sheet(2).value(2, 1), Value::num(20));
    ASSERT_TRUE(book.renameSheet(1, "Own").ok());
    ASSERT_EQ(book.sheetNames().size(), 1u);
    EXPECT_EQ(book.sheetNames()[0].refersTo, "Own!$A$1");
    ASSERT_TRUE(book.setNumber(1, 1, 1, 50).ok());
    book.recalc();
    EXPECT_EQ(book.sheet(1).value(2, 1), Value::num(100));
    ASSERT_TRUE(book.deleteSheets(1, 1).ok());
    EXPECT_TRUE(book.sheetNames().empty());
    book.recalc();
    EXPECT_EQ(book.sheet(1).value(2, 1), Value::num(20)) << "Sheet3 still reads the workbook's Loc";
}

// A sheet name longer than 31 characters is cut to 31, or to 29 and "-1"
// where the cut name is taken, as LibreOffice cuts it when it saves such a
// sheet as .xlsx; the formulas naming it follow, and the window says so.
TEST(SavedElsewhere, LongSheetNamesAreCutAndSaid) {
    const LoadedWorkbook loaded = readWorkbookFile(savedElsewhere("long_sheet_names.ods"));
    ASSERT_TRUE(loaded.book) << loaded.error;
    EXPECT_EQ(loaded.notice,
              "The sheet \"Results of the first session of play\" has a name longer than 31 characters: it is "
              "named \"Results of the first session of\" here, and the formulas that read it follow.\n"
              "The sheet \"Results of the first session of play, again\" has a name longer than 31 "
              "characters: it is named \"Results of the first session -1\" here, and the formulas that "
              "read it follow.");
    EXPECT_EQ(loaded.book->sheet(2).cell(1, 1)->formula, "SUM('Results of the first session of'!A1:A2)");
    EXPECT_FALSE(loaded.book->changed());
}

// Fields separated by semicolons, as programs write them where the comma is
// the decimal point, are read so, and said; comma-separated text with
// semicolons in its fields stays comma-separated.
TEST(SavedElsewhere, SemicolonSeparatedTextIsReadSo) {
    const LoadedWorkbook semicolons = readWorkbookFile(savedElsewhere("runs_semicolons.csv"));
    ASSERT_TRUE(semicolons.book) << semicolons.error;
    EXPECT_EQ(semicolons.notice,
              "The file separates its fields with semicolons and writes numbers with a decimal comma: it was "
              "read so.");
    EXPECT_EQ(semicolons.book->sheet(0).value(3, 2), Value::num(1234.75));

    zb::testing::TempFolder dir;
    const struct {
        const char* text;
        std::vector<std::string> row1, row2;  // the texts shown
        bool said;
    } cases[] = {
        {"a;b;c\n1;2,5;x\n", {"a", "b", "c"}, {"1", "2.5", "x"}, true},
        {"a;b\n\"1;2\";3\n", {"a", "b", ""}, {"1;2", "3", ""}, true},
        {"a;b\n1.5;text, more\n", {"a", "b", ""}, {"1.5", "text, more", ""}, true},
        {"a;b\n1,234;12.345,6\n", {"a", "b", ""}, {"1.234", "12345.6", ""}, true},
        {"a,b\n1;2,3\n", {"a", "b", ""}, {"1;2", "3", ""}, false},
        {"x,y;z,w\n1,2\n", {"x", "y;z", "w"}, {"1", "2", ""}, false},
    };
    for (const auto& c : cases) {
        dir.write("case.csv", c.text);
        const LoadedWorkbook loaded = readWorkbookFile(dir / "case.csv");
        ASSERT_TRUE(loaded.book) << c.text << ": " << loaded.error;
        for (int col = 1; col <= 3; ++col) {
            EXPECT_EQ(loaded.book->cellText(0, 1, col), c.row1[col - 1]) << c.text << " column " << col;
            EXPECT_EQ(loaded.book->cellText(0, 2, col), c.row2[col - 1]) << c.text << " column " << col;
        }
        EXPECT_EQ(loaded.notice.empty(), !c.said) << c.text << ": " << loaded.notice;
    }
}

// What other programs' workbooks hold beyond what a save writes is kept, or
// named in the question asked before a save, the same in both formats:
// LibreOffice's hidden rows and columns (hidden="true" in an .xlsx,
// table:visibility="collapse" in an .ods) and an .ods file's merged cells
// are kept; charts of other programs, conditional formats, data
// validations, tables, autofilters, hidden sheets, rich text, sparklines,
// a name over rows past the sheet, an .ods file's notes and links are named.
TEST(SavedElsewhere, WhatASaveDoesNotWriteIsNamedBeforeIt) {
    const struct {
        const char* file;
        std::vector<std::string> named;
    } cases[] = {
        {"extras.xlsx",
         {"autofilters", "conditional formats", "data validations", "tables",
          "hidden sheets (a save shows them)",
          "names over cells past the sheet or otherwise unreadable here (Column)"}},
        {"hidden_lo.xlsx", {}},
        {"notes_links_merged.ods", {"cells' notes", "links"}},
        {"parts_lo.ods",
         {"autofilters", "charts", "conditional formats", "data validations", kRichText, "sparklines",
          "hidden sheets (a save shows them)"}},
        {"parts_inline.xlsx",
         {"charts", "autofilters", "conditional formats", "data validations", kRichText, "sparklines",
          "hidden sheets (a save shows them)"}},
        {"parts_lo.xlsx",
         {"charts", "autofilters", "conditional formats", "data validations", "sparklines", kRichText,
          "hidden sheets (a save shows them)"}},
        {"sheet_names.xlsx", {}},
    };
    for (const auto& c : cases) {
        const LoadedWorkbook loaded = readWorkbookFile(savedElsewhere(c.file));
        ASSERT_TRUE(loaded.book) << c.file << ": " << loaded.error;
        EXPECT_EQ(loaded.book->partsNotWritten, c.named) << c.file;
    }
}

TEST(SavedElsewhere, HiddenRowsAndColumnsAndMergedCellsAreKept) {
    const struct {
        const char* file;
        std::vector<CellRange> merged;
        std::set<int> hiddenRows, hiddenColumns;
    } cases[] = {
        {"hidden_lo.xlsx", {{4, 1, 4, 2}}, {3}, {2}},
        {"notes_links_merged.ods", {{4, 1, 4, 2}}, {3}, {2}},
        {"parts_lo.ods", {}, {3}, {3}},
    };
    zb::testing::TempFolder dir;
    for (const auto& c : cases) {
        const LoadedWorkbook loaded = readWorkbookFile(savedElsewhere(c.file));
        ASSERT_TRUE(loaded.book) << c.file << ": " << loaded.error;
        ASSERT_TRUE(writeWorkbookFile(*loaded.book, dir / "saved.xlsx").ok()) << c.file;
        const LoadedWorkbook back = readWorkbookFile(dir / "saved.xlsx");
        ASSERT_TRUE(back.book) << c.file << ": " << back.error;
        for (const Workbook* book : {loaded.book.get(), back.book.get()}) {
            EXPECT_EQ(book->sheet(0).mergedCells, c.merged) << c.file;
            EXPECT_EQ(book->sheet(0).hiddenRows(), c.hiddenRows) << c.file;
            EXPECT_EQ(book->sheet(0).hiddenColumns(), c.hiddenColumns) << c.file;
        }
    }
}

// A macro-enabled workbook (.xlsm) is read as an .xlsx is, under a type of
// its own that is not written in place; macros it holds (a Visual Basic
// project part) are named before a save.
TEST(SavedElsewhere, AMacroEnabledWorkbookIsReadAsAnXlsxAndItsMacrosNamed) {
    zb::testing::TempFolder dir;
    fs::copy_file(savedElsewhere("macros_lo.xlsm"), dir / "with macros.xlsm");
    int error = 0;
    zip_t* archive = zip_open((dir / "with macros.xlsm").c_str(), 0, &error);
    ASSERT_TRUE(archive);
    const std::string project = "a project";
    zip_source_t* source = zip_source_buffer(archive, project.data(), project.size(), 0);
    ASSERT_GE(zip_file_add(archive, "xl/vbaProject.bin", source, 0), 0);
    ASSERT_EQ(zip_close(archive), 0);
    for (const auto& [file, named] :
         {std::pair{savedElsewhere("macros_lo.xlsm"), std::vector<std::string>{}},
          std::pair{dir / "with macros.xlsm", std::vector<std::string>{"macros"}}}) {
        const LoadedWorkbook loaded = readWorkbookFile(file);
        ASSERT_TRUE(loaded.book) << file << ": " << loaded.error;
        EXPECT_EQ(loaded.fileType, kFileTypeXlsm) << file;
        EXPECT_FALSE(canWriteFileType(loaded.fileType));
        EXPECT_EQ(shown(*loaded.book, "Data!A2"), "40") << file;
        EXPECT_EQ(loaded.book->partsNotWritten, named) << file;
    }
}

// An .ods file's number styles, as LibreOffice writes them for formats
// openpyxl gave (column A of number_styles.ods), are read into the format
// codes an .xlsx file holds, and saved so: percent with its decimals,
// currency symbols with their locale, scientific, fractions, grouping,
// scaling, sections with their colour, texts, dates and times.
TEST(SavedElsewhere, OdsNumberStylesAreReadAsFormatCodes) {
    const char* const expected[] = {
        "0.0%",
        "0%",
        "0.000%",
        "$#,##0.00",
        "[$\xE2\x82\xAC-407] #,##0.00",
        "#,##0.00 [$USD]",
        "0.00E+00",
        "# ?/?",
        "# ?\?/??",
        "?/?",
        "#,##0",
        "#,##0.0,,",
        "#,##0,",
        "#,##0.00;[Red]-#,##0.00",
        "0.00;(0.00);\"zero\"",
        "0.000",
        "@",
        "yyyy-mm-dd",
        "yyyy-mm-dd h:mm:ss",
        "[h]:mm:ss",
        "dddd",
        "mmmm d\", \"yyyy",
        "h:mm AM/PM",
    };
    const LoadedWorkbook loaded = readWorkbookFile(savedElsewhere("number_styles.ods"));
    ASSERT_TRUE(loaded.book) << loaded.error;
    zb::testing::TempFolder dir;
    ASSERT_TRUE(writeWorkbookFile(*loaded.book, dir / "saved.xlsx").ok());
    const LoadedWorkbook back = readWorkbookFile(dir / "saved.xlsx");
    ASSERT_TRUE(back.book) << back.error;
    int row = 0;
    for (const char* code : expected) {
        ++row;
        EXPECT_EQ(loaded.book->cellFormat(0, row, 2).numberFormat, code)
            << shown(*loaded.book, "Formats!A" + std::to_string(row));
        EXPECT_EQ(back.book->cellFormat(0, row, 2).numberFormat, code) << row << " saved";
    }
}

// A sheet name counts characters, not bytes: 31 letters that take two bytes
// each name a sheet.
TEST(SavedElsewhere, SheetNamesCountCharacters) {
    std::string accented;
    for (int i = 0; i < 31; ++i)
        accented += "\xC3\xA9";  // é
    EXPECT_TRUE(validSheetName(accented));
    EXPECT_FALSE(validSheetName(accented + "e"));
}

}  // namespace
}  // namespace saved_elsewhere_cases
