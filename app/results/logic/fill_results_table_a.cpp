// The first cell filler: the bet-type, count, floating-advantage, counting by
// inference and deviation tables. Tables without a case here are left alone.
#include "app/results/logic/fill_results_tables.h"
#include "app/results/logic/table_families.h"

namespace zb::results {

void FillResultsTableA(TableJob& job) {
    switch (job.table) {
        case 1:
        case 121:
            fillBetGroupWonLost(job);
            return;
        case 2:
        case 122:
            fillBetGroupPercentages(job);
            return;
        default:
            return;
    }
}

}  // namespace zb::results
