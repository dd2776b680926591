// The figures of the viewer's calculator widgets, each a plain function from
// its inputs to the texts of its cells (and the points of its chart).
//
// Every widget works on the Custom row's win per hour (mu) and standard
// deviation per hour (sigma) over a number of hours H. The result of H hours
// is taken as Gaussian with mean H mu and deviation sigma sqrt(H); the trip
// bankroll as a Brownian motion with drift mu and variance sigma^2 between
// ruin (0) and a goal (the goal to win plus the bankroll). The probabilities
// come from the shared risk library (common/risk).
//
// Promises: no function throws. An input that is missing (a text that was
// not a number) or that makes a figure impossible (no hours, no deviation)
// empties the cells that figure writes, so that no figure of an earlier
// input stays under a new one. A time-limited probability whose series and
// images both fail to settle reads "n/a".
#pragma once

#include <array>
#include <optional>
#include <string>

namespace zb::quillam {

// How money is shown: in betting units (plain decimal texts) or with the
// currency prefix ("$" or nothing).
struct MoneyStyle {
    bool inUnits = false;
    std::string prefix = "$";
};

// --- Expected Results

struct ExpectedResultsCells {
    std::string win;                    // the expected win over the hours
    std::array<std::string, 3> ranges;  // one range for each confidence level
    std::optional<float> lastZ;         // the half-width of the last range found, in deviations
};
// `levels` are the combo texts ("95%"); a level that is not a number empties
// its range, as does a half-width the search does not find up to 1,000,000.
ExpectedResultsCells expectedResults(double mu, double sigma, int hours, const std::array<std::string, 3>& levels,
                                     const MoneyStyle& money);

// --- Actual Results

struct ActualResultCells {
    std::string caption;      // " Probability of this result or better:" / "... worse:"
    std::string probability;  // "##0.00" followed by "%"
    std::string expected;     // prefix and the expected win, "###,###"
    std::string deviations;   // z, "#0.00"
    std::optional<float> z;   // z, for the results chart
};
inline constexpr const char* kResultOrBetter = " Probability of this result or better:";
inline constexpr const char* kResultOrWorse = " Probability of this result or worse:";
ActualResultCells actualResult(std::optional<double> result, double mu, double sigma, int hours,
                               const std::string& prefix);

// --- Actual Results Chart

inline constexpr int kCurvePoints = 101;
// Point r (1..101) of the Gaussian curve from -3 to +3 deviations: its
// density in `upTo` while r is at or below the split point of z, else in
// `above`; the other series holds 0.
struct CurvePoint {
    double upTo = 0;
    double above = 0;
};
struct ResultsCurve {
    std::array<CurvePoint, kCurvePoints> points;  // points[r - 1]
    int split = 51;                               // the last point of `upTo`
};
ResultsCurve resultsCurve(float z);

// --- Hours to Gain

struct HoursToGainCells {
    std::array<std::string, 3> hours;  // to gain 50 %, 100 % and 200 % of the bankroll
    std::array<std::string, 3> days;
};
// `unit` is the minimum bet while money is shown in units, else 1.
HoursToGainCells hoursToGain(std::optional<double> winPerHour, const std::string& expensesPerDay,
                             double hoursPerDay, double unit, double bankroll);

// --- Goals

struct GoalsCells {
    std::array<std::string, 4> horizon;  // H/2, H, 2H, "INF"
    std::array<std::string, 4> odds;     // of reaching the goal before ruin
};
GoalsCells goalsWidget(double mu, double sigma, int hours, std::optional<double> bankroll,
                       std::optional<double> goal);

// --- Risk

struct RiskCells {
    // Rows: trip ruin within H hours without a goal; ruin without goal or
    // limit; ruin before the goal within H hours; ruin before the goal.
    // Columns: the goal, the horizon, the risk.
    std::array<std::array<std::string, 3>, 4> cells;
};
RiskCells riskWidget(double mu, double sigma, int hours, std::optional<double> bankroll,
                     const std::string& goalText);

// A probability (0..1) as the widgets show it: "##0.00" (or the pattern
// given) of the percentage, followed by "%".
std::string percentText(double probability, const char* pattern = "##0.00");

}  // namespace zb::quillam
