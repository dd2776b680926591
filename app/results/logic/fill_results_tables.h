// The two cell fillers of the results tables. Each fills the tables that are
// its own (and lays out those that have no layout step) and leaves the grid
// as it is for every other table number.
#pragma once

#include "app/results/logic/results_table_context.h"
#include "app/results/logic/show_results_table.h"

namespace zb::results {

// What a filler works on: the inputs of the drawing and the view it adds to.
struct FillerJob {
    const TableInputs& inputs;
    const TableWindowState& window;
    const GridMetrics& metrics;
    int table;
    ResultsTableView& view;
};

void FillResultsTableA(FillerJob& job);
void FillResultsTableB(FillerJob& job);

}  // namespace zb::results
