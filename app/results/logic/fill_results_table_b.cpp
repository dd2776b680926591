// The second cell filler: hand depth, count distributions, contributions,
// bonuses, sessions, side bets, dealer totals and miscellaneous counters.
// Tables without a case here are left alone.
#include "app/results/logic/fill_results_tables.h"
#include "app/results/logic/table_families.h"

namespace zb::results {
namespace {

struct FillOfTableB {
    int table;
    void (*fill)(TableJob&);
};

constexpr FillOfTableB kFillsB[] = {
    {3, fillHandDepth},
    {22, fillHandDepth},
    {4, fillHandDepthPercentages},
    {23, fillHandDepthPercentages},
    {20, fillCountDistributions},
    {21, fillCountDistributions},
    {110, fillCountDistributions},
    {111, fillCountDistributions},
    {112, fillContributions},
    {113, fillContributions},
    {116, fillContributions},
    {117, fillContributions},
    {126, fillBonuses},
    {127, fillCustomBonuses},
    {128, fillSessions},
    {207, fillSessions},
    {208, fillSessions},
    {129, fillCustomSideBets},
    {130, fillCustomSideBets},
    {131, fillCustomSideBets},
    {132, fillDealerTotals},
    {133, fillDealerTotals},
    {134, fillMiscellaneous},
    {220, fillSideBetProbabilities},
};

}  // namespace

void FillResultsTableB(TableJob& job) {
    for (const FillOfTableB& f : kFillsB)
        if (f.table == job.table) f.fill(job);
}

}  // namespace zb::results
