// The four tables of the viewer's widget panels as grid descriptions
// (common/grid), shown by the one grid view: Goals (WidG1), Risk (WidG2),
// the penetration table (WidG6) and Hours to Gain (WidG7).
//
// Promises: each table has its column headings beside the grid, no fixed
// cells and nothing editable; its columns share the panel's width (the
// Goals table's hours column keeps the width of its texts), its rows are of
// the panel's height, its texts sit at the left. A figure the refresh left
// empty shows as an empty cell. The penetration table has one row per
// shuffle point listed, none when the list is empty.
#pragma once

#include "app/quillam/viewer/viewer_widgets.h"
#include "common/grid/grid_description.h"

namespace zb::quillam {

grid::GridDescription goalsTable(const GoalsCells& goals);
grid::GridDescription riskTable(const RiskCells& risk);
grid::GridDescription penetrationPointsTable(const PenetrationTable& table);
grid::GridDescription hoursTable(const HoursToGainCells& hours);

}  // namespace zb::quillam
