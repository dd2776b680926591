// Writes the workbook that a second reader (openpyxl, check_workbook.py)
// checks: formula texts and their cached results, bold, widths, the frozen
// pane, the print area, texts the file must escape, a chart and a second sheet that reads the first.
//
// Usage: write_workbook_fixture <file.xlsx>; exit status 0 when written.
// With --resave <from.xlsx> <to.xlsx> it opens a workbook and saves it as it
// is (recalculated on opening), for the second reader to compare the two.
// With --numbers <numbers.txt> <to.xlsx> it writes the numbers of a list in
// a column, for the second reader to read back bit for bit. With
// --row-by-row <to.xlsx> it writes a workbook whose cells are all written
// row by row (check_row_by_row.py says what it holds).
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "common/sheet/workbook.h"
#include "common/sheet/workbook_file.h"

int main(int argc, char** argv) {
    using namespace zb::sheet;
    if (argc == 4 && std::string(argv[1]) == "--resave") {
        const LoadedWorkbook loaded = readWorkbookFile(argv[2]);
        if (!loaded.book) {
            std::cerr << loaded.error << "\n";
            return 1;
        }
        const Status saved = writeWorkbookFile(*loaded.book, argv[3]);
        if (!saved.ok()) std::cerr << saved.message() << "\n";
        return saved.ok() ? 0 : 1;
    }
    if (argc == 4 && std::string(argv[1]) == "--numbers") {
        // One number a line, as hexadecimal floating point (exact), into
        // column A, row by row.
        std::ifstream in(argv[2]);
        Workbook book;
        int row = 1;
        for (std::string line; std::getline(in, line); ++row)
            if (!book.setNumber(0, row, 1, std::strtod(line.c_str(), nullptr)).ok()) return 1;
        const Status saved = writeWorkbookFile(book, argv[3]);
        if (!saved.ok()) std::cerr << saved.message() << "\n";
        return saved.ok() ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "--row-by-row") {
        // Three sheets: "Numbers", 200 rows of 30 columns, each the square
        // root of its place (row - 1) * 30 + column, the first row bold and
        // column B as "0.000"; "Texts", texts the file must escape in A1:A5;
        // "Formulas", formulas of a number, a text, a logical and an error,
        // an error constant and a logical.
        Workbook book;
        bool ok = book.renameSheet(0, "Numbers").ok();
        for (int row = 1; row <= 200; ++row)
            for (int col = 1; col <= 30; ++col)
                ok = ok && book.setNumber(0, row, col, std::sqrt((row - 1) * 30 + col)).ok();
        ok = ok && book.applyFormat(0, CellRange{1, 1, 1, 30}, [](CellFormat& f) { f.bold = true; }).ok();
        ok = ok &&
             book.applyFormat(0, CellRange{1, 2, 200, 2}, [](CellFormat& f) { f.numberFormat = "0.000"; })
                 .ok();
        ok = ok && book.insertSheets(1, 2).ok() && book.renameSheet(1, "Texts").ok();
        const char* texts[] = {"  spaces either side  ", "a \"quoted\" <text> & more", "line\nnext",
                               "tab\there", "caf\xc3\xa9 \xe2\x82\xac"};
        int row = 1;
        for (const char* text : texts)
            ok = ok && book.setText(1, row++, 1, text).ok();
        ok = ok && book.renameSheet(2, "Formulas").ok();
        ok = ok && book.enterText(2, 1, 1, "=Numbers!A1+Numbers!B1").ok();
        ok = ok && book.enterText(2, 2, 1, "=Texts!A5&\"!\"").ok();
        ok = ok && book.enterText(2, 3, 1, "=Numbers!C1>Numbers!D1").ok();
        ok = ok && book.enterText(2, 4, 1, "=1/0").ok();
        ok = ok && book.enterText(2, 5, 1, "#N/A").ok();
        ok = ok && book.enterText(2, 6, 1, "TRUE").ok();
        if (!ok) {
            std::cerr << "the workbook could not be built\n";
            return 1;
        }
        book.recalc();
        const Status saved = writeWorkbookFile(book, argv[2]);
        if (!saved.ok()) std::cerr << saved.message() << "\n";
        return saved.ok() ? 0 : 1;
    }
    if (argc != 2) {
        std::cerr << "usage: write_workbook_fixture <file.xlsx> | --resave <from.xlsx> <to.xlsx> | "
                     "--numbers <hex-numbers.txt> <to.xlsx> | --row-by-row <to.xlsx>\n";
        return 2;
    }
    Workbook book;
    bool ok = book.renameSheet(0, "Figures").ok();
    ok = ok && book.setText(0, 1, 1, "Item").ok() && book.setText(0, 1, 2, "Amount").ok();
    ok = ok && book.applyFormat(0, CellRange{1, 1, 1, 2}, [](CellFormat& f) { f.bold = true; }).ok();
    ok = ok && book.setText(0, 2, 1, "Hands").ok() && book.setNumber(0, 2, 2, 1234.5).ok();
    ok =
        ok &&
        book.applyFormat(0, CellRange{2, 2, 2, 2}, [](CellFormat& f) { f.numberFormat = kCommaFormat; }).ok();
    ok = ok && book.setText(0, 3, 1, "Rate").ok() && book.enterText(0, 3, 2, "12.5%").ok();
    ok = ok && book.enterText(0, 4, 2, "=SUM(B2:B3)").ok();
    ok = ok && book.enterText(0, 5, 2, "=ROUND(2.5,0)").ok();
    ok = ok && book.enterText(0, 6, 2, "=B2/0").ok();
    ok = ok && book.enterText(0, 7, 2, "=\"n=\"&B5").ok();
    // Texts with a carriage return, a control character and a sequence that
    // looks like the file's own escapes.
    ok = ok && book.setText(0, 8, 1, "a\r\nb\x0e").ok() && book.setText(0, 9, 1, "_x000D_").ok();
    // A date and an elapsed time in formats other programs name by number.
    ok = ok && book.setNumber(0, 12, 2, 45351).ok() && book.setNumber(0, 13, 2, 1.5).ok();
    ok =
        ok &&
        book.applyFormat(0, CellRange{12, 2, 12, 2}, [](CellFormat& f) { f.numberFormat = "m/d/yyyy"; }).ok();
    ok = ok &&
         book.applyFormat(0, CellRange{13, 2, 13, 2}, [](CellFormat& f) { f.numberFormat = "[h]:mm:ss"; })
             .ok();
    book.sheet(0).setColumnWidth(1, 20);
    book.sheet(0).frozenRows = 1;
    ok = ok && book.setText(0, 1, 3, "Merged").ok();
    book.sheet(0).mergedCells.push_back(CellRange{1, 3, 2, 4});
    book.sheet(0).print.area = CellRange{1, 1, 7, 2};
    ok = ok && book.insertSheets(1, 1).ok() && book.renameSheet(1, "Notes").ok();
    ok = ok && book.enterText(1, 1, 1, "=Figures!B5*2").ok();
    book.sheet(1).setDefaultRowHeight(20);
    book.sheet(1).setDefaultColumnWidth(12);
    book.setDefaultFont("Arial", 200);
    book.ShowGridlines = false;
    if (!ok) {
        std::cerr << "the fixture could not be built\n";
        return 1;
    }
    book.recalc();
    // A chart drawn over the items and their amounts.
    const Status written = writeWorkbookFile(book, argv[1], kFileTypeXlsx,
                                             {SheetChart{0, CellRange{1, 1, 3, 2}, 200, 30, 320, 200}});
    if (!written.ok()) {
        std::cerr << written.message() << "\n";
        return 1;
    }
    return 0;
}
