// Table 0, the seat summary: one row per seat with the hands played and
// skipped, the share of rounds played, the action and win rate in dollars per
// hour, the units won or lost, the advantages over total and initial bets
// with their standard error, the standard deviations per round, hour, 100
// rounds and shoe, DI, SCORE, N0 and the Game Factor; and the run totals
// (rounds, hands, shoes, hours) of the progress grid.
//
// Columns none of whose seat rows has a text, and columns the user unticked,
// are hidden; the others fit their texts. A seat's cells are written by the
// routine the multi-sim statistics share (seat_row_figures.h).
#pragma once

#include <array>
#include <string>

#include "app/results/logic/results_table_context.h"
#include "app/results/logic/seat_row_figures.h"
#include "common/grid/grid_description.h"

namespace zb::results {

struct SeatSummary {
    grid::GridDescription grid{9, 18};
    std::array<std::string, 4> runTotals{};  // "Rounds: ...", "Hands: ...", "Shoes: ...", "Hours: ..."
    bool standardGameDefaulted = false;      // the standard game was 0 and 25 was used
};

SeatSummary buildSeatSummary(const TableInputs& inputs, const TableWindowState& window);

}  // namespace zb::results
