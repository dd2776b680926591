// The tables of the two index windows as grid descriptions: the
// composition-dependent list of the in-process window (dealer card, player
// cards, decision, and the result the run fills row by row), and the grid of
// a multi-process stage as its layout and polls leave it. The windows show
// them through the one grid view; tests read them cell by cell.
#pragma once

#include "app/index/logic/index_cells.h"
#include "app/index/logic/multi_index.h"
#include "common/grid/grid_description.h"
#include "common/records/sim_setup_record.h"

namespace zb::index {

// The column of the list a run fills.
inline constexpr int kCdResultColumn = 3;

// The label the kind list gives a kind ("Hard DD", ...); the number itself
// for a kind the list does not name.
std::string cdKindLabel(int kind);

// The list of the set-up's composition-dependent indexes: one row per index
// (its count read as 1 to 18), under the headings "Dealer", "Player",
// "Decision" and "Result"; every text centred, the narrow dealer column
// beside three that share the rest; the results empty.
grid::GridDescription cdListGrid(const SimSetupRecord& sim);

// A finished row's result cell: its text on its colour, white text on blue.
grid::Cell cdResultCell(const CellView& view);

// The grid of a stage: its rows and columns as laid out, every text
// centred, the columns sharing the view's width, a title line merged across
// the row, and each cell in its own colours.
grid::GridDescription stageGridDescription(const multiindex::StageGrid& stage);

}  // namespace zb::index
