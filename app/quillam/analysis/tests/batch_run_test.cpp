// A table file from a short batch (a stand-in for the batch engine deals
// the rounds): the figures the viewer reads at a penetration against sums
// the test forms from the rounds themselves.
#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace

}  // namespace batch_run_cases
