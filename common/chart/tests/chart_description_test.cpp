// The chart description's axes: ticks spread from end to end and labelled by
// their format pattern, and the category range of the values.
#include "common/chart/chart_description.h"

#include <gtest/gtest.h>

namespace {

using namespace zb::chart;

TEST(ChartDescription, TicksSpreadFromEndToEndWithTheirPatternsLabels) {
    struct Case {
        Axis axis;
        std::vector<AxisTick> ticks;
    };
    const Case cases[] = {
        {{"", 0, 100, 5, "0\\%", true}, {{0, "0%"}, {25, "25%"}, {50, "50%"}, {75, "75%"}, {100, "100%"}}},
        {{"", -1, 1, 3, "0.00", true}, {{-1, "-1.00"}, {0, "0.00"}, {1, "1.00"}}},
        {{"", 2, 3, 1, "", true}, {{2, ""}, {3, ""}}},  // at least the two ends; the chart's own labels
        {{"", 0, 1.25, 2, "#,##0.0", true}, {{0, "0.0"}, {1.25, "1.2"}}},  // halves to even
    };
    for (const Case& c : cases)
        EXPECT_EQ(axisTicks(c.axis), c.ticks) << c.axis.format;
}

TEST(ChartDescription, TheCategoryAxisRunsOverTheLongestSeries) {
    ChartDescription chart;
    EXPECT_EQ(categoryRange(chart).high, 1);
    chart.series = {{"a", {1, 2, 3}, 0}, {"b", std::vector<double>(20, 0.5), 0}};
    const Axis range = categoryRange(chart);
    EXPECT_EQ(range.low, 1);
    EXPECT_EQ(range.high, 20);
}

}  // namespace
