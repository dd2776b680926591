// The small tables of the shuffle designer as grid descriptions. The riffle
// grid of the step panel and the shuffle defaults: "Cards Dropped" over the
// columns 1 to 4, then one editable row of percentages per label ("Percent",
// "End"). The plug dialog's table: one row per plug, "Plug <n>" beside its
// editable grab and position.
#pragma once

#include <string>
#include <vector>

#include "app/shuffle/logic/plug_dialog.h"
#include "common/grid/grid_description.h"

namespace zb::shuffle {

// The riffle grid's two heading rows, above the editable rows.
inline constexpr int kRiffleHeadingRows = 2;
// Its columns of drops, 1 to 4; column 0 holds the row labels.
inline constexpr int kRiffleDropColumns = 4;

// The riffle grid with the labels of its editable rows, the drops empty.
grid::GridDescription riffleGrid(const std::vector<std::string>& rowLabels);

// The riffle grid's columns for a view `pixels` wide: each drop column a
// sixth of it less a pixel, the label column the rest.
void fitRiffleColumns(grid::GridDescription& grid, int pixels);

// The plug dialog's columns: the plug, its grab and its position.
inline constexpr int kPlugGrabColumn = 1;
inline constexpr int kPlugPositionColumn = 2;

// The plug dialog's table of `rows` (in cards or in percent, as the
// headings say).
grid::GridDescription plugGrid(const std::vector<PlugCells>& rows, bool grabInCards, bool plugInCards);

// The rows as the table holds them.
std::vector<PlugCells> plugRowsOf(const grid::GridDescription& grid);

}  // namespace zb::shuffle
