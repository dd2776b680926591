// The first cell filler: the bet-type, count, floating-advantage, counting by
// inference and deviation tables. Tables without a case here are left alone.
#include "app/results/logic/fill_results_tables.h"
#include "app/results/logic/table_families.h"

namespace zb::results {
namespace {

struct FillOfTableA {
    int table;
    void (*fill)(TableJob&);
};

constexpr FillOfTableA kFillsA[] = {
    {1, fillBetGroupWonLost},       {121, fillBetGroupWonLost},   {2, fillBetGroupPercentages},
    {122, fillBetGroupPercentages}, {12, fillCountWonLost},       {13, fillCountWonLost},
    {18, fillCountCumulative},      {19, fillCountCumulative},    {14, fillCountPercentages},
    {15, fillCountPercentages},     {27, fillDeviations},         {28, fillDeviations},
    {101, fillFloatingAdvantage},   {102, fillFloatingAdvantage}, {103, fillCountingByInference},
    {104, fillCountingByInference},
};

}  // namespace

void FillResultsTableA(TableJob& job) {
    for (const FillOfTableA& f : kFillsA)
        if (f.table == job.table) f.fill(job);
}

}  // namespace zb::results
