// The second cell filler: hand depth, count distributions, contributions,
// bonuses, dealer totals, miscellaneous statistics, sessions and side bets.
// Tables without a case here are left alone.
#include "app/results/logic/fill_results_tables.h"

namespace zb::results {

void FillResultsTableB(TableJob& job) {
    switch (job.table) {
        default:
            return;
    }
}

}  // namespace zb::results
