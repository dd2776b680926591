// A table file from a short batch (a stand-in for the batch engine deals
// the rounds): the figures the viewer reads at a penetration against sums
// the test forms from the rounds themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "common/format/number_format.h"

namespace batch_run_cases {

namespace {

using namespace zb::quillam;
using namespace zb::quillam::testing;
using zb::fmt::formatNumber;

// A standard error as its column shows it.
std::string errorText(double e, const std::string& prefix = "") {
    if (!std::isfinite(e) || e == 0) return "";
    return prefix + formatNumber(e, prefix.empty() ? "#,##0.000" : "#,##0.00");
}

// Rounds, summed results and summed squares of the rounds dealt at or before
// a depth column.
struct Sums {
    std::array<double, 13> rounds{};
    double allRounds = 0, results = 0, squares = 0;
};
Sums sumsTo(const ShortBatch& batch, int depthColumn) {
    Sums sums;
    for (const PlayedRound& r : batch.rounds)
        if (r.depth <= depthColumn) {
            sums.rounds[static_cast<std::size_t>(r.slot)] += 1;
            sums.allRounds += 1;
            sums.results += r.result;
            sums.squares += r.result * r.result;
        }
    return sums;
}

TEST(ShortBatch, RoundsPerCountAtTwoPenetrations) {
    const ShortBatch batch(60000);
    for (double cutOff : {78.0, 110.0}) {  // six decks: depth columns 52 and 20
        Viewer viewer;
        viewer.controls.XP[kCutOff].value = cutOff;
        viewer.load(batch.set);
        const Sums sums = sumsTo(batch, 130 - static_cast<int>(cutOff));
        for (int s = 0; s <= 12; ++s)
            EXPECT_EQ(viewer.values().OccAt[static_cast<std::size_t>(s)],
                      sums.rounds[static_cast<std::size_t>(s)])
                << cutOff << " slot " << s;
        EXPECT_EQ(viewer.values().RoundsByCol[static_cast<std::size_t>(130 - cutOff)], sums.allRounds);
    }
}

// With a spread of 1 the Optimal ramp bets one unit at every count: its EV
// is the table's mean result, its deviation the flat deviation, and the
// standard error of its win rate that deviation over the root of the rounds.
TEST(ShortBatch, ASpreadOf1BetsTheTableFlat) {
    const ShortBatch batch(60000, 11);
    Viewer viewer;
    viewer.analysis.values().ValuesInUnits = -1;
    viewer.controls.XP[kSpread].value = 1;
    viewer.load(batch.set);
    const Sums sums = sumsTo(batch, 52);
    const double mean = sums.results / sums.allRounds;
    const double flat = std::sqrt(sums.squares / sums.allRounds);
    EXPECT_EQ(viewer.gb(2, 2), zb::fmt::formatPercentCell(static_cast<float>(100 * mean), "###0.000"));
    EXPECT_EQ(viewer.gb(2, 5), formatNumber(flat, "##0.000"));
    EXPECT_EQ(viewer.gb(2, 6), formatNumber(flat * 10, "###0.000"));
    EXPECT_EQ(viewer.gb(2, 1), "1.000");
    for (int r = 2; r <= 14; ++r)
        EXPECT_EQ(viewer.ga(r, 6), "10") << r;

    const double winRateError = 100 * flat / std::sqrt(sums.allRounds);
    EXPECT_EQ(viewer.gb(2, 13), errorText(winRateError));
    // Per hour, in units: 100 rounds an hour of one unit each.
    const double hourError = 100 * flat / std::sqrt(sums.allRounds);
    EXPECT_EQ(viewer.gb(2, 14), errorText(hourError));
    const double scoreError = 2 * hourError * numberIn(viewer.gb(2, 9)) / numberIn(viewer.gb(2, 4));
    EXPECT_EQ(viewer.gb(2, 15), errorText(scoreError));
}

// A seeded sweep of Custom ramps over short batches, rounds an hour and
// bankrolls from a few units to a million: the risk and performance cells
// against the rounds themselves. Per round at the default penetration (depth
// column 52): win w = sum of bet x result / N and deviation s = root of sum of
// (bet x result)^2 / N, the bet in units; DI = 1000 w / s, SCORE = DI^2,
// N0 = (s / w)^2; per hour W = R w and S = root(R) s, and the risk of ruin
// ((1 - W/S) / (1 + W/S))^(B / S) for B units.
TEST(ShortBatch, CustomRampRiskAndPerformanceAgainstItsRounds) {
    struct Case {
        unsigned seed;
        int roundsPerHour;
        double step;  // the ramp: 1 + step x count slot units, whole dollars at 10 a unit
        const char* bankroll;
        double bankrollUnits;
    };
    const Case cases[] = {
        {3, 100, 1.0, "$10,000", 1000},  {5, 40, 0.5, "$50", 5},     {8, 250, 2.0, "$10,000,000", 1e6},
        {13, 60, 1.5, "$400", 40},       {21, 180, 3.0, "$2,500", 250}, {34, 100, 0.3, "$120,000", 12000},
    };
    for (const Case& c : cases) {
        const ShortBatch batch(20000, c.seed);
        Viewer viewer;
        viewer.controls.XP[kRoundsPerHour].value = c.roundsPerHour;
        viewer.controls.txtBankroll = c.bankroll;
        viewer.load(batch.set);
        std::map<int, std::string> bets;
        for (int slot = 0; slot <= 12; ++slot)
            bets[slot] = formatNumber(10 * (1 + c.step * slot), "0.00");
        viewer.freezeCustomBets(bets);

        double n = 0, win = 0, square = 0;
        for (const PlayedRound& r : batch.rounds) {
            if (r.depth > 52) continue;
            const double units = 1 + c.step * r.slot;
            n += 1;
            win += units * r.result;
            square += units * units * r.result * r.result;
        }
        const double w = win / n, s = std::sqrt(square / n);
        ASSERT_GT(w, 0) << c.seed;
        const double di = 1000 * w / s;
        const double hourWin = c.roundsPerHour * w, hourDeviation = std::sqrt(c.roundsPerHour) * s;
        const double x = hourWin / hourDeviation;
        const double ruin = std::pow((1 - x) / (1 + x), c.bankrollUnits / hourDeviation);
        // Each shown number is the figure rounded to its last place.
        const auto near = [](const std::string& shown, double figure, double place) {
            return std::fabs(numberIn(shown) - figure) <= place / 2 + 1e-9 * std::fabs(figure);
        };
        EXPECT_PRED3(near, viewer.gb(3, 8), di, 0.01) << c.seed;
        EXPECT_PRED3(near, viewer.gb(3, 9), di * di, 0.01) << c.seed;
        EXPECT_PRED3(near, viewer.gb(3, 12), (s / w) * (s / w), 1) << c.seed;
        EXPECT_PRED3(near, viewer.gb(3, 4), 10 * hourWin, 0.01) << c.seed;
        EXPECT_PRED3(near, viewer.gb(3, 6), 10 * hourDeviation, 0.01) << c.seed;
        const std::string& risk = viewer.gb(3, 7);
        ASSERT_FALSE(risk.empty()) << c.seed;
        EXPECT_EQ(risk.back(), '%') << c.seed;
        EXPECT_PRED3(near, risk.substr(0, risk.size() - 1), 100 * ruin, 0.1) << c.seed << " " << ruin;
    }
}

}  // namespace

}  // namespace batch_run_cases
