// The small editable grids of the strategy windows as grid descriptions: a
// title merged over its columns, a row of column labels, value rows and an
// optional column of row labels. The headings are grey with black text, the
// value cells white and editable, every text centred, every row 20 pixels
// high, the columns sharing the grid's width. Rows and columns are numbered
// as the windows number them (row 0 the title, row 1 the labels, values from
// `firstValueRow` on).
#pragma once

#include <string>

#include "app/strategy/logic/count_pages.h"
#include "common/grid/grid_description.h"

namespace zb::strategy {

// `rows` x `cols`, titles and labels included; the cells of rows from
// `firstValueRow` and columns from `firstValueCol` on take values.
grid::GridDescription valueGrid(int rows, int cols, int firstValueRow = 2, int firstValueCol = 0);
// The title over columns first..last of row 0.
void setTitle(grid::GridDescription& g, const std::string& title, int firstCol, int lastCol);
// More or fewer rows; new value rows look and edit as the others.
void setValueRows(grid::GridDescription& g, int rows);
// Grey text and no editing, or the normal look.
void setGreyed(grid::GridDescription& g, bool greyed);
bool isGreyed(const grid::GridDescription& g);

// A typed cell's check as the grid takes it: a refusal without a message of
// its own says "Non-numeric character".
grid::EntryCheck entryCheckOf(const CellCheck& check);

}  // namespace zb::strategy
