// Count labels; see count_labels.h.
#include "app/results/logic/count_labels.h"

#include <string>

#include "app/results/logic/grid_cells.h"

namespace zb::results {

// Writes downward from firstRow, one label per row, so the grid needs rows for all labels but the
// last. With halfPoints, limit is still in whole points.
void writeCountLabels(grid::GridDescription& g, int firstRow, bool halfPoints, int limit) {
    int row = firstRow;
    if (halfPoints) {
        g.setText(row++, 0, ">");
        for (int v = limit; v >= -limit; --v) {
            // FormatHalfCount takes half points: v = 19 gives 39 then 38, and v = 0 gives 1 then
            // 0.
            g.setText(row++, 0, FormatHalfCount(2 * v + 1));
            g.setText(row++, 0, FormatHalfCount(2 * v));
        }
        // The loop ends on -2 * limit, so the lowest half point is added here.
        g.setText(row++, 0, FormatHalfCount(-2 * limit - 1));
        if (row < g.rows()) g.setText(row, 0, "<");
        return;
    }
    g.setText(row++, 0, ">" + std::to_string(limit));
    for (int v = limit; v >= -limit; --v)
        g.setText(row++, 0, v >= 1 ? "+" + std::to_string(v) : std::to_string(v));
    if (row < g.rows()) g.setText(row, 0, "<" + std::to_string(-limit));
}

}  // namespace zb::results
