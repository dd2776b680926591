// Format > Column > AutoFit Selection: each column of a block takes the width
// of the widest text its cells in the block show, so that every such text is
// drawn whole. Widths are in the sheet's unit, characters of the standard
// font; a column whose cells in the block show no text, or that is hidden,
// keeps its width.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "common/sheet/workbook.h"

namespace zb::tools {

using namespace zb::sheet;  // the workbooks the spreadsheet window works on

// How the window draws a column: a column of width w (characters) is
// w * pixelsPerCharacter + marginPixels wide, and a text needs
// textRoomPixels more than its own width (in whole pixels) to be drawn whole.
struct ColumnDrawing {
    double pixelsPerCharacter = 7;
    double marginPixels = 5;
    double textRoomPixels = 8;
};

// The width in pixels of a text drawn in a cell format's font (at 100 %).
using TextPixels = std::function<double(const std::string& text, const CellFormat& format)>;

// The widest a column may be, in characters.
inline constexpr double kWidestColumn = 255;

// The new width of each column of `block` whose cells show a text: the
// narrowest width, in hundredths of a character, that draws its widest text
// whole (at most kWidestColumn).
std::map<int, double> autoFitWidths(const Workbook& book, int sheet, const CellRange& block,
                                    const TextPixels& textPixels, const ColumnDrawing& drawing);

}  // namespace zb::tools
