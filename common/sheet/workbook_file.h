// Workbook files: written as .xlsx (libxlsxwriter), read from .xlsx, .ods and
// .csv (liborcus, through import interfaces of our own that fill a Workbook).
//
// What travels: cell values, formulas with their last results (array
// formulas as array formulas over their blocks), fonts, sizes,
// bold, italic, underline, horizontal alignment, number formats, borders,
// fills, cell locks, column widths and row heights, hidden rows and columns,
// frozen panes, print area, print titles, page breaks, protection, defined
// names, the active sheet and the zoom; the cells' notes and links, merged
// cells and the charts drawn over the sheets (SheetChart). The file type
// numbers are those the window stores with a workbook: 4 .xlsx (the only
// type written), 5 .ods, 6 .csv, 7 .xlsm.
//
// A write goes to a temporary file beside the target and replaces it only
// when complete. A read never changes a file; a file that cannot be read
// gives an error and no workbook: a damaged zip, a part claiming more than
// the file can hold, cells past the last row or column (or repeated past
// them), a text longer than a cell holds. A .csv is read in the encoding its
// byte-order mark says (UTF-8, UTF-16 LE or BE); one without a mark that is
// not UTF-8 is read as Windows-1252 and says so (LoadedWorkbook::notice).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/sheet/status.h"
#include "common/sheet/workbook.h"

namespace zb::sheet {

// A macro-enabled workbook (.xlsm) is read as an .xlsx is, without its
// macros; it is not written in place (a save writes a new .xlsx file).
enum FileType : int { kFileTypeXlsx = 4, kFileTypeOds = 5, kFileTypeCsv = 6, kFileTypeXlsm = 7 };

bool canWriteFileType(int fileType);

// A chart drawn over a sheet: the block of cells it charts (the first column
// the points' labels, each other column a series named by its first cell;
// a block of one column is one series) and its box in pixels from the
// sheet's top-left corner, with columns and rows measured as workbook files
// measure them (7 pixels a character and 5 of margin, 4/3 of a pixel a
// point). A .xlsx file holds it as an area chart, as the sheet draws it;
// the charts a file holds come back as such only from files this program
// wrote (which say so), so that another program's charts are never taken
// for less than they are.
struct SheetChart {
    int sheet = 0;
    CellRange range;
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const SheetChart&) const = default;
};

// Writes the workbook as `fileType` (only .xlsx can be written), with the
// charts drawn over its sheets.
Status writeWorkbookFile(const Workbook& book, const std::filesystem::path& file,
                         int fileType = kFileTypeXlsx, const std::vector<SheetChart>& charts = {});

// Removes what a save of `file` that was ended part way (the program
// killed) left beside it: its temporary file and its parts folder, named
// after the file and the process that saved. Those of a save still under
// way stay. The next save and open of the workbook call it.
void removeSaveLeftovers(const std::filesystem::path& file);

struct LoadedWorkbook {
    std::unique_ptr<Workbook> book;  // null when the file could not be read
    int fileType = 0;
    std::string error;  // why not
    // What the window says once the workbook is open, when the file was
    // read otherwise than it says of itself (a .csv not in UTF-8); empty
    // otherwise.
    std::string notice;
    // The charts this program drew over the sheets (see SheetChart).
    std::vector<SheetChart> charts;
};

// Reads a workbook; its type is found from the file's contents (.xlsx,
// .ods) or, for comma-separated text, its extension (.csv in any case). The
// workbook comes back recalculated, unchanged.
LoadedWorkbook readWorkbookFile(const std::filesystem::path& file);
// The same with the results its file stores, its formulas not evaluated
// again: how a save reads the file it wrote back to check it.
LoadedWorkbook readWorkbookFileAsStored(const std::filesystem::path& file);

// An OpenDocument formula ("of:=SUM([.A1:.B2];[$Sheet2.C3])") in the form this
// workbook stores ("SUM(A1:B2,Sheet2!C3)").
std::string odsFormulaToA1(std::string_view formula);

}  // namespace zb::sheet
