// The summary table's cell calculation: one rule set, one penetration, one
// bet spread. From the per-count sums of a batch's tables up to the cell's
// depth slot it finds the exact and the shown optimal bets, and for the
// spread's own ramp ("Custom") and for the optimal bets ("Optimal") the win
// per hour, the deviations, the risk of ruin, DI and SCORE; then the one
// figure the chosen table kind shows.
//
// This is the summary's own calculation, with its own constants (the 0.3727
// and 0.37 two-hands factors) and ranges; it shares with the viewer's only
// what is the same: rounding halves to even, the number patterns, the chip
// ladder, the Kelly bet and the risk power with its clamp.
//
// Units: a unit is one minimum bet. Results are kept as the batch stores
// them, in tenths of a unit; the second moment in units squared. Count
// index i = count slot + 2 (the count rows of the viewer's count grid), and
// every per-count array spans count rows 0..40.
//
// A figure that cannot be formed (a sum that is empty, a deviation of 0) is
// NaN and shows as the empty text; a risk of ruin that cannot be formed is 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/records/quillam_table_record.h"

namespace zb::quillam::summary {

inline constexpr int kCountRows = 41;     // count rows 0..40
inline constexpr int kTopRampIndex = 15;  // the spread ramps and the ramp iteration end here

using PerCount = std::array<double, kCountRows>;

// The table kinds of the summary's "Table" list, in list order.
enum class SummaryKind : int {
    WinRate = 0,         // "Win Rate"
    OptimalWinRate = 1,  // "Optimal Win Rate"
    DI = 2,              // "DI"
    OptimalDI = 3,       // "Optimal DI"
    Risk = 4,            // "Risk"
    OptimalRisk = 5,     // "Optimal Risk"
    WinLossEV = 6,       // "Win/Loss (EV)"
    OptimalCScore = 7,   // "Opt. c-SCORE"
};

// The first count slot of the summary: with back-counting, the slot of the
// entry true count `entry` (the batch's lowest count from its count
// parameter, -1 and below in slot 0 when the parameter is 0); 0 otherwise
// or when the entry lies below the batch's lowest count.
int firstSlotOf(int batchCountParam, int entry, bool backCounting);

// The per-count sums of one cell: count slots firstSlot..lastSlot over depth
// slots 0..cellSlot.
struct CountWindow {
    int firstSlot = 0;
    int lastSlot = 36;
    int cellSlot = 0;
    std::array<double, quillam_file::kSlots> rounds{};        // rounds of each slot
    std::array<double, quillam_file::kSlots> results{};       // their summed results, tenths of a unit
    std::array<double, quillam_file::kSlots> secondMoment{};  // summed squared results, units squared
    double slotRounds = 1;   // rounds of the played slots (1 when there are none)
    double roundsSeen = 0;   // rounds of all slots 0..lastSlot
    double playedShare = 1;  // slotRounds / roundsSeen with back-counting, else 1
    bool empty = true;       // the played slots hold no rounds
};

// The count window of a pair's tables (record A: rounds and results, record
// B: squared results in hundredths of a unit squared).
CountWindow buildCountWindow(const QuillamTableRecordA& a, const QuillamTableRecordB& b, int firstSlot,
                             int lastSlot, int cellSlot, bool backCounting);

// What a cell's calculation reads besides the window and the ramp.
struct CellSettings {
    double minimumBet = 10;  // money of one unit
    double chip = 1;         // the minimum chip in money
    double roundsPerHour = 100;
    double bankroll = 10000;        // the bankroll text as a number
    double bankrollAmount = 10000;  // bankroll times the Kelly factor, whole money
    int plainBetsSetting =
        0;  // the viewer setting 20: non-zero plain optimal bets; -1 also no ramp iteration
    bool twoHands = false;
    bool wholeUnits = false;                   // "Minimum Bet Size": ramp bets in whole units
    bool listedLevels = false;                 // the listed bet levels
    std::array<float, 11> levels{2, 4, 6, 8};  // the listed levels; 9 and 10 are set to 1 and 0
    int rationalPass = 0;                      // 0 none; 1 and 2 the passes of "Rational Bets"
    double bankrollInChips = 0;                // bankroll over the chip unit, second rational pass
};

// Everything a cell's calculation leaves.
struct CellFigures {
    int maxUnits = 0;
    PerCount optimalUnits{};  // -1 where the count has no rounds
    PerCount countVariance{};
    PerCount advantage{};                             // per round of a one-unit bet, units
    std::array<std::int64_t, kCountRows> betMoney{};  // shown bet in money
    std::array<bool, kCountRows> hasBet{};            // the count received an optimal bet in this cell
    PerCount iterRamp{};
    // Custom row
    double customWinHour = 0;
    double customSDRound = 0;
    double customSDHour = 0;
    double customEVPercent = 0;
    double customAverageBet = 0;  // units
    double customRisk = 1;
    double customDI = 0;
    double customScore = 0;
    // Optimal row
    double optimalWinSum = 0;  // tenths of a unit
    double optimalWinHour = 0;
    double optimalSDHour = 0;
    double optimalSDRound = 0;
    double optimalEVPercent = 0;
    double optimalVarSum = 0;
    double optimalAverageBet = 0;  // units
    double optimalRisk = 1;
    double optimalDI = 0;
    double optimalScore = 0;
    double twoHandVarSum = 0;
    double bankrollPerUnit = 0;  // bankroll in units per unit of optimal bet, of the shown bets
};

// Plain optimal bet in money of a count whose exact optimal bet is
// `exactUnits`: capped at the ramp's top, rounded to the chip or to the
// minimum bet (whichever lies nearer the uncapped bet), within one minimum
// bet and the ramp's top.
std::int64_t plainOptimalBet(double exactUnits, int maxUnits, double minimumBet, double chip);

// The chip amount of a money bet for the second "Rational Bets" pass: the
// chip ladder, after a cap of 2.5 times the previous count's amount when
// that is not 0.
std::int64_t rationalChipBet(std::int64_t bet, std::int64_t previous);

// The ramp iteration: starting at one unit for counts without an edge and at
// twice the ramp's top for the others, eighteen passes that set each
// favourable count's bet to its advantage over its variance times the
// bankroll in units the previous ramp needs, held within 1..top (and cut by a
// quarter with two hands). Leaves the ramp, the last pass's bankroll per
// unit and two-hands variance sum in `figures`.
void iterateRamp(const CountWindow& w, const CellSettings& s, CellFigures& figures);

// The whole calculation of one cell with the spread ramp `spreadRamp`
// (whole units by count index, indexes 2..rampTop used).
CellFigures calculateCell(const CountWindow& w, const std::array<int, kCountRows>& spreadRamp, int rampTop,
                          const CellSettings& s);

// The figure a table kind shows for a cell; NaN for an empty cell (a risk
// then reads 100).
double cellValue(SummaryKind kind, const CountWindow& w, const CellFigures& f, const CellSettings& s);

// The automatic minimum bet: the bankroll over the bankroll per unit, to the
// nearest chip multiple, one chip when below 1, at most 25,000.
double automaticMinimumBet(double bankrollAmount, double bankrollPerUnit, double chip);

// The chip value of one unit from the money a unit of the first "Rational
// Bets" pass stands for: the chip ladder, 0 for a negative amount.
std::int64_t rationalUnitChip(double unitMoney);

}  // namespace zb::quillam::summary
