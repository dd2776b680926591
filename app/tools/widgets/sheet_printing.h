// Printing a worksheet on any paged device (a printer, a PDF file, the print
// preview's printer): the pages of planPages, each with the sheet's name
// above and its page number below, the cells in their formats with light
// grid lines, fills and borders.
#pragma once

#include <string>

class QPagedPaintDevice;
class QPrinter;

namespace zb::sheet {
class Workbook;
}  // namespace zb::sheet

namespace zb::tools {

using namespace zb::sheet;  // the workbooks the spreadsheet window works on

// Paints sheet `sheet` of `book` on `printer`; the message when nothing was
// printed (an empty sheet or print area, a device that refused), else empty.
std::string printSheet(const Workbook& book, int sheet, QPrinter& printer);

}  // namespace zb::tools
