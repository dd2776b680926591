// The steps of each family of results tables: the layout steps and
// statistics steps a drawing runs by table number, and the cases of the two
// cell fillers. Each works on the drawing's view (table_job.h).
#pragma once

#include "app/results/logic/table_job.h"

namespace zb::results {

// The names every family's source writes its grids with.
namespace colours = grid::colours;
using grid::GridDescription;

// Tables 1 and 121: results by bet type and by bet size.
void layoutBetGroupWonLost(TableJob& job);
void fillBetGroupWonLost(TableJob& job);
// Tables 2 and 122: the same as percentages, shares and dollars per hour.
void layoutBetGroupPercentages(TableJob& job);
void fillBetGroupPercentages(TableJob& job);

// Tables 12, 13, 18 and 19: results by true count and running count, as
// they are and summed from one end; 14 and 15: their percentages.
void layoutCountWonLost(TableJob& job);
void fillCountWonLost(TableJob& job);
void fillCountCumulative(TableJob& job);
void layoutCountPercentages(TableJob& job);
void fillCountPercentages(TableJob& job);

// Tables 6 to 11, 25, 26 and 200 to 206: one figure for every starting hand
// against every dealer up card.
void layoutUpCardTable(TableJob& job);
void upCardCountStatistics(TableJob& job);    // 6, 11
void upCardMoneyStatistics(TableJob& job);    // 7, 10, 25, 26
void upCardOutcomeStatistics(TableJob& job);  // 200 to 204
void upCardRatioStatistics(TableJob& job);    // 8, 9, 205, 206

// Tables 3 and 22, 4 and 23: results by hand number or shoe depth, laid out
// here and filled by the second filler.
void layoutHandDepth(TableJob& job);
void layoutHandDepthPercentages(TableJob& job);
void fillHandDepth(TableJob& job);             // 3, 22
void fillHandDepthPercentages(TableJob& job);  // 4, 23

// Tables 5 and 30: streaks of hands and of hours.
void layoutStreaks(TableJob& job);
void streakStatistics(TableJob& job);
// Table 16: bankroll excursions of every seat.
void layoutExcursions(TableJob& job);
void excursionStatistics(TableJob& job);
// Table 24: hours by units won or lost.
void layoutUnitsPerHour(TableJob& job);
void unitsPerHourStatistics(TableJob& job);
// Table 17: bonus counts and longest streaks of every seat.
void layoutBonusesAndStreaks(TableJob& job);
void bonusesAndStreaksStatistics(TableJob& job);

// Tables 27 and 28: standard deviations and variances by true count.
void layoutDeviations(TableJob& job);
void fillDeviations(TableJob& job);

// Tables 101 and 102: floating advantage by deck section and count level.
void fillFloatingAdvantage(TableJob& job);
// Tables 103 and 104: counting by inference by up card.
void fillCountingByInference(TableJob& job);

// Tables 110 and 111: the count distributions; 20 and 21 summed.
void fillCountDistributions(TableJob& job);
// Tables 112 and 113: insurance, double and split contributions by count;
// 116 and 117 summed.
void fillContributions(TableJob& job);
// Table 126: the fixed bonuses of every seat; 127: the custom bonuses.
void fillBonuses(TableJob& job);
void fillCustomBonuses(TableJob& job);
// Tables 128, 207 and 208: the sessions of every seat.
void fillSessions(TableJob& job);
// Tables 129, 130 and 131: custom side bets by true count; 220: their odds.
void fillCustomSideBets(TableJob& job);
void fillSideBetProbabilities(TableJob& job);
// Tables 132 and 133: how the dealer's hands ended; 134: run counters.
void fillDealerTotals(TableJob& job);
void fillMiscellaneous(TableJob& job);

}  // namespace zb::results
