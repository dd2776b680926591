// The Optimal and Custom ramps on hand-made tables, against closed forms
// worked in the test: the Kelly ramp the alternations settle on (by a
// bisection of its own where counts lose), the risk of ruin, DI, SCORE,
// certainty equivalent and N0, the two-hand estimate, shown bets and the
// automatic minimum bet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "common/format/number_format.h"

namespace ramp_results_cases {

namespace {

using namespace zb::quillam;
using namespace zb::quillam::testing;
using zb::fmt::formatNumber;

TableSet tableOf(const std::vector<CountFigures>& counts) {
    TableSet set;
    for (const CountFigures& f : counts)
        set.add(f);
    return set;
}

// The ramp of a Kelly bankroll K: K times advantage over mean square, held
// within 1 and the spread; 1 where the count loses.
double rampBet(const CountFigures& f, double kelly, double spread) {
    if (f.advantage <= 0) return 1;
    return std::clamp(kelly * f.advantage / f.meanSquare, 1.0, spread);
}

// Variance over win of a ramp (both per round): its Kelly bankroll.
double measure(const std::vector<CountFigures>& counts, const std::vector<double>& bets) {
    double variance = 0, win = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        variance += bets[i] * bets[i] * counts[i].meanSquare * counts[i].rounds;
        win += bets[i] * counts[i].advantage * counts[i].rounds;
    }
    return variance / win;
}

// The Kelly bankroll whose held ramp measures itself, by bisection.
double fixedPoint(const std::vector<CountFigures>& counts, double spread) {
    double low = 1, high = 1e7;
    for (int i = 0; i < 200; ++i) {
        const double middle = (low + high) / 2;
        std::vector<double> bets;
        for (const CountFigures& f : counts)
            bets.push_back(rampBet(f, middle, spread));
        (measure(counts, bets) > middle ? low : high) = middle;
    }
    return low;
}

TEST(OptimalRamp, EveryCountFavourableSettlesOnTheKellyRampAtTheSpread) {
    // Advantage over mean square 0.003, 0.006 and 0.012: the Kelly ramp
    // whose best count bets the spread 12 has K = 12 / 0.012 = 1,000 and
    // bets 3, 6 and 12; measured, it gives K back.
    const std::vector<CountFigures> counts = {
        {1, 3000, 0.0036, 1.2}, {2, 2000, 0.0078, 1.3}, {3, 1000, 0.0168, 1.4}};
    Viewer viewer;
    viewer.load(tableOf(counts));
    EXPECT_EQ(viewer.ga(3, 5), "3.00");
    EXPECT_EQ(viewer.ga(4, 5), "6.00");
    EXPECT_EQ(viewer.ga(5, 5), "12.00");
    EXPECT_EQ(viewer.ga(3, 6), "30");
    EXPECT_EQ(viewer.ga(4, 6), "60");
    EXPECT_EQ(viewer.ga(5, 6), "120");
    EXPECT_NEAR(viewer.values().KellyUnits, 1000, 1e-6);
    EXPECT_NEAR(viewer.values().KellyUnits, measure(counts, {3, 6, 12}), 1e-6);
}

TEST(OptimalRamp, WithLosingCountsItSettlesWhereTheRampMeasuresItself) {
    const std::vector<std::vector<CountFigures>> tables = {
        {{1, 5000, -0.01, 1.2}, {2, 1000, 0.01, 1.3}, {3, 500, 0.02, 1.35}},
        {{1, 5000, -0.01, 1.2}, {2, 1000, 0.01, 1.3}},  // one winning count (0.01, 1.3), spread 12
        {{0, 8000, -0.015, 1.25}, {1, 6000, -0.005, 1.25}, {2, 3000, 0.004, 1.3}, {4, 900, 0.012, 1.33}},
    };
    for (const auto& counts : tables) {
        Viewer viewer;
        viewer.load(tableOf(counts));
        const double kelly = fixedPoint(counts, 12);
        std::vector<double> shown;
        for (const CountFigures& f : counts) {
            const double bet = rampBet(f, kelly, 12);
            EXPECT_EQ(viewer.ga(f.slot + 2, 5), formatNumber(bet, "##0.00")) << f.slot << " K " << kelly;
            shown.push_back(numberIn(viewer.ga(f.slot + 2, 6)) / 10);  // the chips in units
        }
        // The Kelly bankroll kept is that of the ramp on chips.
        EXPECT_NEAR(viewer.values().KellyUnits, measure(counts, shown), 1e-6 * viewer.values().KellyUnits);
    }
}

TEST(OptimalRamp, EveryCountLosingBets1) {
    Viewer viewer;
    viewer.load(tableOf({{1, 5000, -0.01, 1.2}, {2, 1000, -0.002, 1.3}, {3, 100, -0.03, 1.35}}));
    for (int r = 3; r <= 5; ++r) {
        EXPECT_EQ(viewer.ga(r, 5), "1.00") << r;
        EXPECT_EQ(viewer.ga(r, 6), "10") << r;
    }
    EXPECT_EQ(viewer.values().KellyUnits, 10000000);
    EXPECT_EQ(viewer.gb(2, 9), "0");  // a losing ramp scores 0
    EXPECT_EQ(viewer.gb(2, 7), "100.0%");
}

// One count winning 0.02 units a round with a mean square of 4, bet one unit
// of 10: a win of 2 units and a deviation of 20 per hour at 100 rounds.
TEST(RampFigures, OneCountOfFixedAdvantage) {
    for (int roundsPerHour : {100, 60}) {
        Viewer viewer;
        viewer.controls.XP[kRoundsPerHour].value = roundsPerHour;
        viewer.load(tableOf({{2, 10000, 0.02, 4}}));
        viewer.freezeCustomBets({{2, "10"}});
        const double win = 0.02 * roundsPerHour;
        const double deviation = std::sqrt(4.0 * roundsPerHour);
        const double bankrollUnits = 1000;  // 10,000 at 10 a unit
        EXPECT_EQ(viewer.gb(3, 4), formatNumber(10 * win, "$###0.00")) << roundsPerHour;
        EXPECT_EQ(viewer.gb(3, 6), formatNumber(10 * deviation, "$#####0.00"));
        // DI: 1,000 x 0.02 / 2 per round, whatever the rounds per hour; SCORE its square.
        EXPECT_EQ(viewer.gb(3, 8), "10.00");
        EXPECT_EQ(viewer.gb(3, 9), "100.00");
        // N0: the variance over the squared advantage, (2 / 0.02)^2.
        EXPECT_EQ(viewer.gb(3, 12), "10,000");
        // The certainty equivalent u (W - S^2 / (2 B / u)): 10 (2 - 400 / 2,000) = 18 at 100 rounds.
        const double certain = 10 * (win - deviation * deviation / (2 * bankrollUnits));
        EXPECT_EQ(viewer.gb(3, 10), formatNumber(certain, "currency"));
        EXPECT_EQ(viewer.gb(3, 11), formatNumber(certain / (10 * win), "0.00"));
        if (roundsPerHour == 100) {
            EXPECT_EQ(viewer.gb(3, 10), "$18.00");
            EXPECT_EQ(viewer.gb(3, 11), "0.90");
        }
    }
}

// The risk of ruin of that count for a bankroll of 100 units:
// ((1 - x) / (1 + x)) ^ (B / S) with x = W / S, near exp(-2 W B / S^2).
TEST(RampFigures, RiskOfRuinOfAFixedAdvantage) {
    Viewer viewer;
    viewer.controls.txtBankroll = "$1,000";
    viewer.load(tableOf({{2, 10000, 0.02, 4}}));
    viewer.freezeCustomBets({{2, "10"}});
    const double x = 2.0 / 20;
    const double closed = std::pow((1 - x) / (1 + x), 100 / 20.0);
    EXPECT_NEAR(closed, std::exp(-2 * 2.0 * 100 / 400), 0.002);
    EXPECT_EQ(viewer.gb(3, 7), formatNumber(closed, "###0.0%"));
    EXPECT_EQ(viewer.gb(3, 7), "36.7%");
}

// Risk of ruin held to its bounds: a win beyond the deviation is never
// ruined, a loss beyond it always.
TEST(RampFigures, RiskOfRuinBounds) {
    for (double advantage : {0.5, -0.5}) {
        Viewer viewer;
        viewer.load(tableOf({{2, 10000, advantage, 0.26}}));
        viewer.freezeCustomBets({{2, "10"}});
        const char* risk = advantage > 0 ? "0.0%" : "100.0%";
        EXPECT_EQ(viewer.gb(2, 7), risk) << advantage;
        EXPECT_EQ(viewer.gb(3, 7), risk) << advantage;
    }
}

// Departure adjustment: DI divided by the root of the departure term, SCORE
// by the term itself.
TEST(RampFigures, DepartureAdjustmentOfDiAndScore) {
    Viewer viewer;
    viewer.controls.optBC.checked = true;
    viewer.controls.OptDD.checked = true;
    viewer.controls.XP[kEntryCount].value = -1;
    viewer.load(tableOf({{0, 2000, 0, 4}, {2, 8000, 0.02, 4}}));
    viewer.freezeCustomBets({{0, "10"}, {2, "10"}});
    const double di = 1000 * (0.02 * 0.8) / 2;  // the mean over both counts, per round
    EXPECT_EQ(viewer.gb(3, 8), formatNumber(di / std::sqrt(0.8), "###0.00"));
    EXPECT_EQ(viewer.gb(3, 9), formatNumber(di * di / 0.8, "###0.00"));
}

// A ramp that neither wins nor loses: no EV, no certainty equivalent over
// the win, no N0 and no standard error of the SCORE.
TEST(RampFigures, AFigureThatCannotBeFormedIsEmpty) {
    Viewer viewer;
    viewer.load(tableOf({{1, 5000, 0, 1.2}, {2, 1000, 0, 1.3}}));
    for (int row : {2, 3}) {
        EXPECT_EQ(viewer.gb(row, 2), "") << row;
        EXPECT_EQ(viewer.gb(row, 11), "") << row;
        EXPECT_EQ(viewer.gb(row, 12), "") << row;
        EXPECT_EQ(viewer.gb(row, 15), "") << row;
        EXPECT_EQ(viewer.gb(row, 7), "100.0%") << row;
    }
    // A later calculation that wins fills them again.
    viewer.load(tableOf({{1, 5000, 0.01, 1.2}}));
    EXPECT_NE(viewer.gb(2, 2), "");
    EXPECT_NE(viewer.gb(2, 12), "");
}

// A chip of 0 leaves the bets off the chips and their Chips cells empty; 0
// rounds an hour leaves the hourly figures unformed. Nothing shows a figure
// that is not a number.
TEST(RampFigures, DivisorsOf0LeaveTheirCellsEmpty) {
    Viewer viewer;
    viewer.controls.XP[kChipSize].minimum = 0;
    viewer.controls.XP[kChipSize].value = 0;
    viewer.controls.XP[kRoundsPerHour].minimum = 0;
    viewer.controls.XP[kRoundsPerHour].value = 0;
    viewer.load(tableOf({{1, 5000, -0.01, 1.2}, {2, 1000, 0.01, 1.3}}));
    EXPECT_EQ(viewer.ga(3, 6), "");
    EXPECT_EQ(viewer.ga(4, 6), "");
    EXPECT_GT(numberIn(viewer.ga(4, 5)), 1);  // the Exact bet stands
    EXPECT_EQ(viewer.gb(2, 8), "");
    EXPECT_EQ(viewer.gb(3, 9), "");
    EXPECT_EQ(viewer.gb(2, 12), "");
    EXPECT_EQ(viewer.gb(2, 3), "");
    for (int row : {2, 3})
        for (int col = 1; col < kGbColumns; ++col) {
            const std::string& text = viewer.gb(row, col);
            EXPECT_EQ(text.find("nan"), std::string::npos) << row << " " << col << " " << text;
            EXPECT_EQ(text.find("inf"), std::string::npos) << row << " " << col << " " << text;
        }
}

// Tables made with two hands weigh the figures by the hands of a round; a
// negative DI gives its SCORE the sign.
TEST(RampFigures, TheScoreCarriesTheSignOfTheDi) {
    Viewer viewer;
    TableSet set = tableOf({{1, 5000, -0.02, 1.2}, {2, 1000, -0.01, 1.3}});
    set.a.TwoHandsMode = 1;
    viewer.load(set);
    const double di = numberIn(viewer.gb(2, 8));
    ASSERT_LT(di, 0);
    const double score = numberIn(viewer.gb(2, 9));
    EXPECT_LT(score, 0) << viewer.gb(2, 9);
    EXPECT_NEAR(score, -di * di, 0.02 * std::fabs(di) + 0.01);
}

// The two-hand estimate: a bet doubled over two hands weighs 0.68635 of its
// square, so 3 units on both hands add 24.7086 times the count's variance.
TEST(TwoHandEstimate, TheWeightOfABetDoubledOverTwoHands) {
    const std::vector<CountFigures> counts = {
        {1, 5000, -0.01, 1.2}, {2, 1000, 0.01, 1.3}, {3, 500, 0.02, 1.35}};
    Viewer viewer;
    viewer.analysis.values().ValuesInUnits = -1;
    viewer.controls.optEst.checked = true;
    viewer.controls.Opt2.checked = true;
    viewer.load(tableOf(counts));
    viewer.freezeCustomBets({{1, "30"}, {2, "30"}, {3, "30"}});
    double variance = 0, rounds = 0;
    for (const CountFigures& f : counts) {
        variance += 24.7086 * f.meanSquare * f.rounds;
        rounds += f.rounds;
    }
    EXPECT_EQ(viewer.gb(3, 5), formatNumber(std::sqrt(variance / rounds), "##0.000"));
    EXPECT_EQ(viewer.gb(3, 1), "2x3.000");
}

// The estimate's average bet with two hands everywhere: per hand, marked
// "2x"; three losing rounds at 1 unit and one at the spread of 2.
TEST(TwoHandEstimate, TheAverageBetPerHand) {
    Viewer viewer;
    viewer.analysis.values().ValuesInUnits = -1;
    viewer.controls.optEst.checked = true;
    viewer.controls.Opt2.checked = true;
    viewer.controls.XP[kSpread].value = 2;
    viewer.load(tableOf({{1, 3000, -0.01, 1.2}, {2, 1000, 0.5, 1.3}}));
    EXPECT_EQ(viewer.ga(3, 6), "2x10");
    EXPECT_EQ(viewer.ga(4, 6), "2x20");
    EXPECT_EQ(viewer.gb(2, 1), "2x1.250");
    viewer.analysis.values().ValuesInUnits = 0;
    viewer.calculate();
    EXPECT_EQ(viewer.gb(2, 1), "$25.00");  // both hands in money
}

// Simplify Table, then whole units: 2.5 units show 2, 3.5 show 4.
TEST(ShownBets, SimplifiedThenWholeUnits) {
    for (double spread : {3.0, 4.0}) {
        Viewer viewer;
        viewer.controls.OptSimp[kUseSimplifyTable] = true;
        viewer.controls.OptSimp[kMinBetMultiples] = true;
        viewer.controls.SimplifyValues = {2.5f, 3.5f, 50, 50, 50, 50, 50, 50, 50};
        viewer.controls.XP[kSpread].value = spread;
        viewer.load(tableOf({{1, 5000, -0.01, 1.2}, {2, 1000, 0.05, 1.3}}));
        EXPECT_EQ(viewer.ga(3, 6), "10") << spread;
        EXPECT_EQ(viewer.ga(4, 6), spread == 3 ? "20" : "40")
            << spread;  // 3 lies as near 2.5 as 3.5: the first
        EXPECT_EQ(viewer.controls.SimplifyValues[9], 1);
        EXPECT_EQ(viewer.controls.SimplifyValues[10], 0);
    }
}

// The automatic minimum bet: the figures shown are the second run's, made
// with the new minimum bet; set by hand, the minimum bet stays.
TEST(AutomaticMinimumBet, TheSecondRunsFiguresAreShown) {
    const std::vector<CountFigures> counts = {
        {1, 5000, -0.01, 1.2}, {2, 1000, 0.01, 1.3}, {3, 500, 0.02, 1.35}};
    for (bool manual : {true, false}) {
        Viewer viewer;
        viewer.controls.OptAuto0.checked = manual;
        viewer.controls.txtBankroll = "100000";
        viewer.controls.XP[kChipSize].value = 5;
        viewer.load(tableOf(counts));
        const double minimum = viewer.controls.XP[kMinimumBet].value;
        if (manual) {
            EXPECT_EQ(minimum, 10);
        } else {
            EXPECT_NE(minimum, 10);
            EXPECT_EQ(std::fmod(minimum, 5), 0) << minimum;
            // From the Kelly bankroll of a ramp close to the one shown.
            EXPECT_NEAR(minimum, 100000 / viewer.values().KellyUnits, 5) << minimum;
        }
        EXPECT_EQ(viewer.ga(3, 6), formatNumber(minimum, "###0")) << manual;  // a losing count bets one unit
        EXPECT_EQ(viewer.values().BankrollUnits, static_cast<int>(std::nearbyint(100000 / minimum)));
    }
}

}  // namespace

}  // namespace ramp_results_cases
