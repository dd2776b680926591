// The first cell filler: the bet-type, count, floating-advantage, counting by
// inference and deviation tables. Tables without a case here are left alone.
#include "app/results/logic/fill_results_tables.h"

namespace zb::results {

void FillResultsTableA(FillerJob& job) {
    switch (job.table) {
        default:
            return;
    }
}

}  // namespace zb::results
