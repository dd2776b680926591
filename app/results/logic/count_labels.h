// The count labels of column 0 in the tables by true or running count,
// highest count first. Whole points with a limit L: ">L", "+L" ... "+1", "0",
// "-1" ... "-L", "<-L" (2L + 3 rows). Half points with a limit H: ">", then
// H½, H ... +½, 0, -½ ... -H, then -H½ and "<" (4H + 5 rows).
#pragma once

#include "common/grid/grid_description.h"

namespace zb::results {

void writeCountLabels(grid::GridDescription& grid, int firstRow, bool halfPoints, int limit);

}  // namespace zb::results
