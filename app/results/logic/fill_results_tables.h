// The two cell fillers of the results tables. Each fills the tables that are
// its own (and lays out those that have no layout step) and leaves the grid
// as it is for every other table number.
#pragma once

#include "app/results/logic/table_job.h"

namespace zb::results {

void FillResultsTableA(TableJob& job);
void FillResultsTableB(TableJob& job);

}  // namespace zb::results
