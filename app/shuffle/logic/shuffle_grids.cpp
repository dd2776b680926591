// The shuffle designer's small tables; see shuffle_grids.h.
#include "app/shuffle/logic/shuffle_grids.h"

#include <algorithm>

namespace zb::shuffle {

namespace {

constexpr int kPlugColumns = 3;

}  // namespace

grid::GridDescription riffleGrid(const std::vector<std::string>& rowLabels) {
    const int rows = kRiffleHeadingRows + static_cast<int>(rowLabels.size());
    grid::GridDescription grid(rows, 1 + kRiffleDropColumns);
    grid.setFixedRows(kRiffleHeadingRows);
    grid.setFixedCols(1);
    grid.setText(0, 1, "Cards Dropped");
    grid.addSpan({0, 1, 1, kRiffleDropColumns});
    for (int k = 1; k <= kRiffleDropColumns; ++k)
        grid.setText(1, k, std::to_string(k));
    for (int r = 0; r < static_cast<int>(rowLabels.size()); ++r)
        grid.setText(kRiffleHeadingRows + r, 0, rowLabels[static_cast<std::size_t>(r)]);
    for (int c = 0; c <= kRiffleDropColumns; ++c)
        grid.setColAlignment(c, grid::Alignment::CentreCentre);
    if (rows > kRiffleHeadingRows)
        grid.setEditable({kRiffleHeadingRows, 1, rows - 1, kRiffleDropColumns}, true);
    return grid;
}

void fitRiffleColumns(grid::GridDescription& grid, int pixels) {
    const int perPixel = grid.twipsPerPixel();
    const int column = std::max(pixels / 6 - 1, 0);
    for (int k = 1; k <= kRiffleDropColumns && k < grid.cols(); ++k)
        grid.setColWidth(k, column * perPixel);
    // A width of 0 would hide the labels: they keep a pixel at least.
    grid.setColWidth(0, std::max(pixels - kRiffleDropColumns * column, 1) * perPixel);
}

grid::GridDescription plugGrid(const std::vector<PlugCells>& rows, bool grabInCards, bool plugInCards) {
    const int count = static_cast<int>(rows.size());
    grid::GridDescription grid(count, kPlugColumns);
    grid.setColHeadings({"", grabInCards ? "Grab #" : "Grab %", plugInCards ? "Plug #" : "Plug %"});
    for (int r = 0; r < count; ++r) {
        const PlugCells& row = rows[static_cast<std::size_t>(r)];
        grid.setText(r, 0, "Plug " + std::to_string(r + 1));
        grid.setText(r, kPlugGrabColumn, row.grab);
        grid.setText(r, kPlugPositionColumn, row.position);
    }
    for (int c = 0; c < kPlugColumns; ++c)
        grid.setColAlignment(c, grid::Alignment::CentreCentre);
    if (count > 0) grid.setEditable({0, kPlugGrabColumn, count - 1, kPlugPositionColumn}, true);
    grid.setFillWidth(true);
    return grid;
}

std::vector<PlugCells> plugRowsOf(const grid::GridDescription& grid) {
    std::vector<PlugCells> rows;
    if (grid.cols() <= kPlugPositionColumn) return rows;
    for (int r = 0; r < grid.rows(); ++r)
        rows.push_back({grid.text(r, kPlugGrabColumn), grid.text(r, kPlugPositionColumn)});
    return rows;
}

}  // namespace zb::shuffle
