// The figures of the viewer's calculator widgets (widget_figures.h).
#include "app/quillam/viewer/widget_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/quillam/analysis/analysis_numbers.h"
#include "common/format/number_format.h"
#include "common/risk/risk_math.h"
#include "common/services/program_services.h"

namespace zb::quillam {

namespace {

// Turns win per hour, deviation per hour and a number of hours into the text cells and curve
// points the widgets show. Each function fills its result with blanks or fixed labels first and
// returns early when an input is unusable, so a bad entry costs only the figures that depend on
// it. The harder probabilities come from the risk functions, while scaling, choice of tail and
// formatting happen here. Nothing is kept between calls; the z found by actualResult is what the
// caller passes to resultsCurve.
constexpr double kWidgetPi = 3.14159265358979;
// Points of the results curve per standard deviation.
constexpr double kPointsPerDeviation = 16.66666;

// An unreadable win or deviation arrives as NaN and fails isfinite. The goal and risk widgets make
// their own checks, because their unlimited figures need no hours.
bool widgetInputsUsable(double mu, double sigma, int hours) {
    return std::isfinite(mu) && std::isfinite(sigma) && sigma > 0 && hours > 0;
}

std::string widgetWithoutChar(std::string text, char c) {
    std::string out;
    for (char ch : text)
        if (ch != c) out += ch;
    return out;
}

std::string widgetMoneyText(double value, const MoneyStyle& money, const char* pattern) {
    if (money.inUnits) return plainNumberText(value);
    return fmt::formatMoney(value, money.prefix, pattern);
}

// "n/a" stands for a probability the risk function did not return; one that is not finite comes
// out blank through percentText.
std::string widgetOrNotAvailable(const std::optional<double>& p, const char* pattern = "##0.00") {
    return p ? percentText(*p, pattern) : "n/a";
}

}  // namespace

// Takes a fraction, so 0.125 is shown as 12.50% with two decimals.
std::string percentText(double probability, const char* pattern) {
    if (!std::isfinite(probability)) return "";
    return fmt::formatNumber(probability * 100, pattern) + "%";
}

ExpectedResultsCells expectedResults(double mu, double sigma, int hours, const std::array<std::string, 3>& levels,
                                     const MoneyStyle& money) {
    ExpectedResultsCells cells;
    if (!widgetInputsUsable(mu, sigma, hours)) return cells;
    const double ew = hours * mu;
    cells.win = widgetMoneyText(ew, money, "###,###,###");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::optional<double> level = numberOfText(widgetWithoutChar(levels[i], '%'));
        // Skipping leaves just this range blank, and the other levels keep their own places.
        if (!level) continue;
        const auto half = risk::rangeHalfWidth(static_cast<float>(*level), sigma, hours);
        if (!half) continue;
        const double x = static_cast<double>(half->k);
        // Overwritten on each pass, so the last level that yields a range decides it.
        cells.lastZ = static_cast<float>(x / half->s);
        const double low = ew - x;
        const double high = ew + x;
        if (money.inUnits) {
            // The three forms are chosen for both ends together: money ends of -2,000 and 150,000
            // are both shown in thousands, since one of them reaches 100,000.
            cells.ranges[i] = plainNumberText(low) + " to " + plainNumberText(high);
        } else if (std::fabs(low) < 100000 && std::fabs(high) < 100000) {
            cells.ranges[i] = fmt::formatMoney(low, money.prefix, "###,###,###") + " to " +
                              fmt::formatMoney(high, money.prefix, "###,###,###");
        } else {
            cells.ranges[i] = fmt::formatMoney(low / 1000, money.prefix, "###,###,###") + "K to " +
                              fmt::formatMoney(high / 1000, money.prefix, "###,###,###") + "K";
        }
    }
    return cells;
}

ActualResultCells actualResult(std::optional<double> result, double mu, double sigma, int hours,
                               const std::string& prefix) {
    ActualResultCells cells;
    if (!result || !widgetInputsUsable(mu, sigma, hours)) return cells;
    const std::optional<double> z = risk::actualZ(*result, mu, sigma, hours);
    if (!z) return cells;
    const double phi = GaussianCdf(*z);
    double probability = 0;
    // The sign of the result, not of z, picks the tail, and zero counts as "or better". With z =
    // 1, phi is about 0.8413, so a winning result shows 15.87%.
    if (*result < 0) {
        probability = phi * 100;
        cells.caption = kResultOrWorse;
    } else {
        probability = 100 - phi * 100;
        cells.caption = kResultOrBetter;
    }
    cells.probability = fmt::formatNumber(probability, "##0.00") + "%";
    cells.expected = fmt::formatMoney(hours * mu, prefix, "###,###");
    cells.z = static_cast<float>(*z);
    cells.deviations = fmt::formatSingle(*cells.z, "#0.00");
    return cells;
}

ResultsCurve resultsCurve(float z) {
    ResultsCurve curve;
    // Point 51 is the centre: z = 1 gives about 67.67, so the split is 68. The clamp comes before
    // the cast because a huge double does not fit an int.
    const double zpos = static_cast<double>(z) * kPointsPerDeviation + 51;
    // Far beyond the curve the split only has to stay outside it.
    curve.split = static_cast<int>(fmt::roundHalfEven(std::clamp(zpos, -1000.0, 1000.0)));
    // Each pass fills the two points at equal distance from the centre. j = 50 is three deviations
    // out and fills points 1 and 101; j = 0 writes point 51 twice with the same value.
    for (int j = 50; j >= 0; --j) {
        const double t = j / kPointsPerDeviation;
        const double density = 1 / std::sqrt(2 * kWidgetPi) * std::exp(-(t * t) / 2);
        for (int r : {51 - j, 51 + j}) {
            CurvePoint& p = curve.points[static_cast<std::size_t>(r - 1)];
            p = CurvePoint{};
            if (r > curve.split)
                p.above = density;
            else
                p.upTo = density;
        }
    }
    return curve;
}

HoursToGainCells hoursToGain(std::optional<double> winPerHour, const std::string& expensesPerDay,
                             double hoursPerDay, double unit, double bankroll) {
    HoursToGainCells cells;
    cells.hours.fill("-");
    cells.days.fill("-");
    const std::optional<double> expenses = numberOfText(expensesPerDay);
    // Written as a negated test so that NaN is refused along with zero and negative hours, before
    // the division below.
    if (!winPerHour || !expenses || !(hoursPerDay > 0)) return cells;
    // Daily expenses are spread over the hours played: a win of 30, expenses of 80 and 8 hours
    // leave 20 per hour at unit 1. Half of a 10,000 bankroll then takes 250 hours, or 31.25 days
    // before rounding.
    const double gain = (*winPerHour - *expenses / hoursPerDay) * unit;
    if (!(gain > 0) || !std::isfinite(gain)) return cells;
    const double shares[] = {0.5, 1, 2};
    for (std::size_t i = 0; i < 3; ++i) {
        cells.hours[i] = fmt::formatNumber(bankroll * shares[i] / gain, "###,###");
        cells.days[i] = fmt::formatNumber(bankroll * shares[i] / (gain * hoursPerDay), "###,###.0");
    }
    return cells;
}

GoalsCells goalsWidget(double mu, double sigma, int hours, std::optional<double> bankroll,
                       std::optional<double> goal) {
    GoalsCells cells;
    // Filled before the inputs are checked, so the horizons show even without odds. Dividing by
    // 2.0 keeps the half: 5 hours gives 2.5.
    cells.horizon = {plainNumberText(hours / 2.0), plainNumberText(hours), plainNumberText(2.0 * hours), "INF"};
    if (!bankroll || !goal || !std::isfinite(mu) || !(sigma > 0)) return cells;
    // The goal is a gain on top of the bankroll, so the upper barrier is their sum: bankroll 5,000
    // and goal 2,000 start the walk at 5,000 with the barrier at 7,000.
    const risk::Walk walk{mu, sigma * sigma, *goal + *bankroll, *bankroll};
    const double horizons[] = {hours / 2.0, static_cast<double>(hours), 2.0 * hours};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!(horizons[i] > 0)) continue;
        cells.odds[i] = widgetOrNotAvailable(risk::twoBarrierWithin(walk, risk::Barrier::Goal, horizons[i]));
    }
    if (const auto p = risk::twoBarrierUnlimited(walk, risk::Barrier::Goal)) cells.odds[3] = percentText(*p);
    return cells;
}

RiskCells riskWidget(double mu, double sigma, int hours, std::optional<double> bankroll,
                     const std::string& goalText) {
    RiskCells r;
    const std::string h = plainNumberText(hours);
    // The goal and hours labels are set first, and the third column stays blank until its risk can
    // be formed.
    r.cells[0] = {"Infinite", h, ""};
    r.cells[1] = {"Infinite", "Infinite", ""};
    r.cells[2] = {goalText, h, ""};
    r.cells[3] = {goalText, "Infinite", ""};
    if (!bankroll || !std::isfinite(mu) || !(sigma > 0)) return r;
    if (hours > 0)
        if (const auto p = risk::tripRisk(mu, sigma, *bankroll, hours)) r.cells[0][2] = percentText(*p, "##0.000");
    if (const auto p = risk::simpleRisk(mu, sigma, *bankroll)) r.cells[1][2] = percentText(*p);
    const std::optional<double> goal = numberOfText(goalText);
    // Without a readable goal the first two rows keep their risks, as neither depends on it.
    if (!goal) return r;
    const risk::Walk walk{mu, sigma * sigma, *goal + *bankroll, *bankroll};
    if (hours > 0) r.cells[2][2] = widgetOrNotAvailable(risk::twoBarrierWithin(walk, risk::Barrier::Ruin, hours));
    if (const auto p = risk::twoBarrierUnlimited(walk, risk::Barrier::Ruin)) r.cells[3][2] = percentText(*p);
    return r;
}

}  // namespace zb::quillam
