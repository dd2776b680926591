// Columns fitted to their texts; see column_autofit.h.
#include "app/tools/logic/column_autofit.h"

#include <algorithm>
#include <cmath>

namespace zb::tools {

std::map<int, double> autoFitWidths(const Workbook& book, int sheet, const CellRange& block,
                                    const TextPixels& textPixels, const ColumnDrawing& drawing) {
    std::map<int, double> widest;  // pixels of the widest text, by column
    const Sheet& cells = book.sheet(sheet);
    cells.forEachCellIn(block.normalised(), [&](int row, int col, const Cell&) {
        if (cells.columnHidden(col)) return;
        const std::string text = book.cellText(sheet, row, col);
        if (text.empty()) return;
        const double pixels = std::ceil(textPixels(text, book.cellFormat(sheet, row, col)));
        double& most = widest[col];
        most = std::max(most, pixels);
    });
    std::map<int, double> widths;
    for (const auto& [col, pixels] : widest) {
        const double characters =
            (pixels + drawing.textRoomPixels - drawing.marginPixels) / drawing.pixelsPerCharacter;
        // Up to the next hundredth, the unit widths are kept in.
        widths[col] = std::clamp(std::ceil(characters * 100 - 1e-9) / 100, 0.0, kWidestColumn);
    }
    return widths;
}

}  // namespace zb::tools
