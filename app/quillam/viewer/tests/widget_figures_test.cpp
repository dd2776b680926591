// The calculator widgets' figures against numbers worked out here: the
// Gaussian through erfc, the two-barrier probabilities through their closed
// forms and a finite-difference solution of the walk's equation.
#include "app/quillam/viewer/widget_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zb::quillam {
namespace widget_figures_cases {

double phi(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

// The inverse of phi by bisection.
double inversePhi(double p) {
    double lo = -10, hi = 10;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (phi(mid) < p ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// The smallest whole k with phi(k / s) > p (below 10,000).
long halfWidth(double p, double s) {
    long k = 0;
    while (phi(k / s) <= p) ++k;
    return k;
}

// Reads "12.34%" as 0.1234.
double percentOf(const std::string& text) {
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '%');
    return std::stod(text.substr(0, text.size() - 1)) / 100;
}

std::string grouped(long v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return (v < 0 ? "-" : "") + digits;
}

// Dollars, the minus sign before the dollar sign: "-$4,800".
std::string dollarText(long v) {
    return (v < 0 ? "-$" : "$") + grouped(v < 0 ? -v : v);
}

// The probability that the walk (drift mu, variance v) from x reaches the
// barrier at `a` before 0 (goal) or 0 before `a` (ruin) within T, by an
// explicit finite-difference scheme of u_t = mu u_x + v / 2 u_xx.
double byDifferences(double mu, double v, double a, double x, double T, bool goal) {
    const int n = 80;
    const double dx = a / n;
    const int steps = static_cast<int>(std::ceil(T / (0.45 * dx * dx / v)));
    const double dt = T / steps;
    std::vector<double> u(n + 1, 0.0), next(n + 1, 0.0);
    u[goal ? n : 0] = 1;
    for (int t = 0; t < steps; ++t) {
        for (int i = 1; i < n; ++i)
            next[i] = u[i] + dt * (mu * (u[i + 1] - u[i - 1]) / (2 * dx) +
                                   v / 2 * (u[i + 1] - 2 * u[i] + u[i - 1]) / (dx * dx));
        next[0] = u[0];
        next[n] = u[n];
        u.swap(next);
    }
    const double at = x / dx;
    const int i = static_cast<int>(at);
    return u[i] + (at - i) * (u[std::min(i + 1, n)] - u[i]);
}

TEST(ExpectedResultsWidget, RangesMatchTheInverseGaussian) {
    // Levels 50 % and 95 %: the half-width in deviations is within one
    // search step (1 / s) of the inverse Gaussian.
    const double mu = 30, sigma = 300;
    const int hours = 50;
    const MoneyStyle dollars{false, "$"};
    const auto cells = expectedResults(mu, sigma, hours, {"50%", "95%", "99.7%"}, dollars);
    const double s = sigma * std::sqrt(hours);
    struct Case {
        double level;
        std::size_t row;
    } cases[] = {{50, 0}, {95, 1}, {99.7, 2}};
    for (const Case& c : cases) {
        const long k = halfWidth(c.level / 200 + 0.5, static_cast<float>(s));
        EXPECT_NEAR(k / s, inversePhi(c.level / 200 + 0.5), 1 / s) << c.level;
        const long low = 1500 - k, high = 1500 + k;
        EXPECT_EQ(cells.ranges[c.row], dollarText(low) + " to " + dollarText(high)) << c.level;
    }
    EXPECT_NEAR(inversePhi(0.75), 0.6745, 1e-4);
    EXPECT_NEAR(inversePhi(0.975), 1.95996, 1e-5);
    EXPECT_EQ(cells.win, "$1,500");
    ASSERT_TRUE(cells.lastZ);
}

TEST(ExpectedResultsWidget, ThousandsAboveOneHundredThousandAndUnitsAsPlainTexts) {
    const MoneyStyle dollars{false, "$"};
    // Ends within 100,000: whole dollars; beyond: thousands with "K".
    const auto small = expectedResults(30, 300, 50, {"95%", "", "abc"}, dollars);
    EXPECT_EQ(small.ranges[0].find('K'), std::string::npos);
    EXPECT_EQ(small.ranges[1], "");  // a level that is not a number
    EXPECT_EQ(small.ranges[2], "");
    const auto large = expectedResults(100, 3000, 1000, {"95%", "50%", "25%"}, dollars);
    const double s = 3000 * std::sqrt(1000.0);
    // 95 %: k above 100,000 is found to the next step of 1,000.
    EXPECT_NE(large.ranges[0].find("K to $"), std::string::npos);
    EXPECT_EQ(large.ranges[0].back(), 'K');
    // 25 %: k = 30,200 by steps of 100; the ends 69,800 and 130,200 (one past 100,000).
    long k = 10001;
    while (phi(k / static_cast<float>(s)) <= 0.625) k += 100;
    EXPECT_EQ(large.ranges[2],
              dollarText((100000 - k + 500) / 1000) + "K to " + dollarText((100000 + k + 500) / 1000) + "K");
    // Units: mu 0.25, sigma 1, 10 hours: EW 2.5, s 3.162; 50 % needs k / s
    // above 0.6745, so k = 3.
    const auto units = expectedResults(0.25, 1, 10, {"50%", "50%", "50%"}, MoneyStyle{true, "$"});
    EXPECT_EQ(units.ranges[0], "-0.5 to 5.5");
    EXPECT_EQ(units.win, "2.5");
    // No hours or no deviation: nothing to show.
    EXPECT_EQ(expectedResults(30, 0, 50, {"95%", "95%", "95%"}, dollars).ranges[0], "");
    EXPECT_EQ(expectedResults(30, 300, 0, {"95%", "95%", "95%"}, dollars).win, "");
}

TEST(ActualResultsWidget, ProbabilityOfTheResultOrBetterOrWorse) {
    struct Case {
        std::optional<double> result;
        double mu, sigma;
        int hours;
        const char* caption;
        double probability;
        const char* z;
    } cases[] = {
        {0, 0, 100, 10, kResultOrBetter, 0.5, "0.00"},
        // mean 1,000, deviation 1,000
        {2000, 10, 100, 100, kResultOrBetter, 1 - phi(1), "1.00"},
        {-1000, 10, 100, 100, kResultOrWorse, phi(-2), "-2.00"},
        {0, 10, 100, 100, kResultOrBetter, 1 - phi(-1), "-1.00"},
    };
    for (const Case& c : cases) {
        const auto cells = actualResult(c.result, c.mu, c.sigma, c.hours, "$");
        EXPECT_EQ(cells.caption, c.caption);
        EXPECT_NEAR(percentOf(cells.probability), c.probability, 0.00005);
        EXPECT_EQ(cells.deviations, c.z);
    }
    EXPECT_EQ(actualResult(0, 0, 100, 10, "$").probability, "50.00%");
    EXPECT_EQ(actualResult(2000, 10, 100, 100, "$").expected, "$1,000");
    // A result that is not a number empties every cell.
    const auto none = actualResult(std::nullopt, 10, 100, 100, "$");
    EXPECT_EQ(none.probability, "");
    EXPECT_FALSE(none.z);
}

TEST(ResultsChartWidget, SplitsTheCurveAtTheResult) {
    struct Case {
        float z;
        int split;
    } cases[] = {{0, 51}, {1, 68}, {-1, 34}, {3.5f, 109}, {-3.5f, -7}};
    for (const Case& c : cases) {
        const ResultsCurve curve = resultsCurve(c.z);
        EXPECT_EQ(curve.split, c.split) << c.z;
        for (int r = 1; r <= kCurvePoints; ++r) {
            const CurvePoint& p = curve.points[static_cast<std::size_t>(r - 1)];
            const double t = (r - 51) / 16.66666;
            const double density = std::exp(-t * t / 2) / std::sqrt(2 * M_PI);
            EXPECT_NEAR(p.upTo + p.above, density, 1e-12);
            EXPECT_EQ(p.above == 0, r <= c.split) << r;
        }
    }
}

TEST(HoursToGainWidget, HoursAndDaysAtTheNetRate) {
    // 30 an hour less 60 a day over 6 hours: 20 an hour; bankroll 1,000.
    const auto cells = hoursToGain(30, "60", 6, 1, 1000);
    EXPECT_EQ(cells.hours, (std::array<std::string, 3>{"25", "50", "100"}));
    EXPECT_EQ(cells.days, (std::array<std::string, 3>{"4.2", "8.3", "16.7"}));
    // In units the gain counts in money of the minimum bet: 20 x 5 = 100 an hour.
    EXPECT_EQ(hoursToGain(30, "60", 6, 5, 1000).hours, (std::array<std::string, 3>{"5", "10", "20"}));
    const std::array<std::string, 3> dashes{"-", "-", "-"};
    EXPECT_EQ(hoursToGain(30, "lots", 6, 1, 1000).hours, dashes);
    EXPECT_EQ(hoursToGain(10, "60", 6, 1, 1000).days, dashes);  // no net gain
    EXPECT_EQ(hoursToGain(std::nullopt, "60", 6, 1, 1000).hours, dashes);
}

TEST(GoalsWidget, AgainstClosedFormAndDifferences) {
    const double mu = 30, sigma = 300, B = 1000, G = 1000, a = B + G;
    const double c = mu / (sigma * sigma);
    struct Case {
        int hours;
    } cases[] = {{50}, {4}};  // a long and a short horizon
    for (const Case& k : cases) {
        const GoalsCells cells = goalsWidget(mu, sigma, k.hours, B, G);
        EXPECT_EQ(cells.horizon[3], "INF");
        const double unlimited = (1 - std::exp(-2 * c * B)) / (1 - std::exp(-2 * c * a));
        EXPECT_NEAR(percentOf(cells.odds[3]), unlimited, 0.00005);
        const double horizons[] = {k.hours / 2.0, 1.0 * k.hours, 2.0 * k.hours};
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(percentOf(cells.odds[i]), byDifferences(mu, sigma * sigma, a, B, horizons[i], true), 0.002)
                << k.hours << " row " << i;
    }
    EXPECT_EQ(goalsWidget(mu, sigma, 5, B, G).horizon[0], "2.5");
    // A goal of 0 is reached at once.
    const GoalsCells none = goalsWidget(mu, sigma, 50, B, 0.0);
    for (const std::string& odds : none.odds) EXPECT_EQ(odds, "100.00%");
    // No drift: the driftless limit B / a.
    EXPECT_EQ(goalsWidget(0, sigma, 50, 1000, 3000).odds[3], "25.00%");
    // A bankroll that is not a number leaves the odds empty.
    EXPECT_EQ(goalsWidget(mu, sigma, 50, std::nullopt, G).odds[1], "");
}

TEST(RiskWidget, TripLifetimeAndGoalRows) {
    const double mu = 30, sigma = 300, B = 1000;
    const int H = 50;
    const RiskCells r = riskWidget(mu, sigma, H, B, "1000");
    // Trip ruin by the reflection formula, three decimals.
    const double m = H * mu, s = sigma * std::sqrt(H);
    const double trip = phi((-B - m) / s) + std::exp(-2 * m * B / (s * s)) * phi((m - B) / s);
    EXPECT_NEAR(percentOf(r.cells[0][2]), trip, 0.000005);
    EXPECT_EQ(r.cells[0][2].find('.') + 4, r.cells[0][2].size() - 1);
    // Lifetime: ((1 - mu/sigma) / (1 + mu/sigma)) ^ (B / sigma).
    EXPECT_NEAR(percentOf(r.cells[1][2]), std::pow(0.9 / 1.1, B / sigma), 0.00005);
    // Ruin before the goal: the complement of the goal's closed form, and
    // within H hours the differences.
    const double c = mu / (sigma * sigma), a = 2000;
    EXPECT_NEAR(percentOf(r.cells[3][2]), 1 - (1 - std::exp(-2 * c * B)) / (1 - std::exp(-2 * c * a)), 0.00005);
    EXPECT_NEAR(percentOf(r.cells[2][2]), byDifferences(mu, sigma * sigma, a, B, H, false), 0.002);
    EXPECT_EQ(r.cells[2][0], "1000");
    EXPECT_EQ(r.cells[2][1], "50");
    EXPECT_EQ(r.cells[1][1], "Infinite");
    // Lifetime held to 0..100 %: a win of sigma or more, a win of 0 or less.
    EXPECT_EQ(riskWidget(300, 300, H, B, "1000").cells[1][2], "0.00%");
    EXPECT_EQ(riskWidget(-5, 300, H, B, "1000").cells[1][2], "100.00%");
    // No drift: ruin before the goal (a - B) / a.
    EXPECT_EQ(riskWidget(0, 300, H, 1000, "3000").cells[3][2], "75.00%");
    // A goal that is not a number empties only the goal rows.
    const RiskCells noGoal = riskWidget(mu, sigma, H, B, "x");
    EXPECT_EQ(noGoal.cells[3][2], "");
    EXPECT_FALSE(noGoal.cells[0][2].empty());
}

}  // namespace widget_figures_cases
}  // namespace zb::quillam
