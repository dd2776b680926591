// How a worksheet is cut into printed pages: the print area (or the used
// cells), the title rows and columns repeated on every page that does not
// already show them, the page breaks, and hidden rows and columns left out.
// Pages go down first, then across. Sizes are in points.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/sheet/sheet.h"

namespace zb::tools {

using namespace zb::sheet;  // the workbooks the spreadsheet window works on

inline constexpr const char* kNothingToPrint = "There is nothing on this sheet to print.";

// A column's printed width in points from its width in characters.
double printedColumnWidth(double characters);

struct PrintedPage {
    std::vector<int> titleRows;     // printed above the body, in order
    std::vector<int> titleColumns;  // printed left of the body
    std::vector<int> rows;          // the body's rows
    std::vector<int> columns;       // the body's columns
};

// The pages of `sheet` on a printable block of `width` by `height` points.
// Nothing when the sheet has nothing to print. A row or column larger than
// the block gets a page of its own.
std::vector<PrintedPage> planPages(const Sheet& sheet, double width, double height);

// The block that prints: the print area, else the used cells.
std::optional<CellRange> printedBlock(const Sheet& sheet);

// Set Print Titles from the selection: whole columns give title columns,
// anything else title rows (those of the selection).
void setPrintTitles(Sheet& sheet, const CellRange& selection);

}  // namespace zb::tools
