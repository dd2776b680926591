// The chart description's axes and rows: ticks of a fixed range spread from
// end to end and labelled by their format pattern, and the rows the series'
// values make.
#include "common/chart/chart_description.h"

#include <gtest/gtest.h>

namespace {

using namespace zb::chart;

TEST(ChartDescription, TicksSpreadFromEndToEndWithTheirPatternsLabels) {
    struct Case {
        std::string format;
        AxisRange range;
        std::vector<AxisTick> ticks;
    };
    const Case cases[] = {
        {"0\\%", {0, 100, 5}, {{0, "0%"}, {25, "25%"}, {50, "50%"}, {75, "75%"}, {100, "100%"}}},
        {"0.00", {-1, 1, 3}, {{-1, "-1.00"}, {0, "0.00"}, {1, "1.00"}}},
        {"", {2, 3, 1}, {{2, ""}, {3, ""}}},  // at least the two ends; the chart's own labels
        {"#,##0.0", {0, 1.25, 2}, {{0, "0.0"}, {1.25, "1.2"}}},  // halves to even
    };
    for (const Case& c : cases) {
        Axis axis;
        axis.format = c.format;
        EXPECT_EQ(axisTicks(axis, c.range), c.ticks) << c.format;
    }
}

TEST(ChartDescription, TheRowsRunOverTheLongestSeries) {
    ChartDescription chart;
    EXPECT_EQ(chart.rows(), 0);
    chart.series = {{"a"}, {"b"}};
    setSeriesValues(chart, {{1, 2, 3}, std::vector<double>(20, 0.5)});
    EXPECT_EQ(chart.rows(), 20);
    EXPECT_EQ(chart.value(2, 0), 3);
    EXPECT_FALSE(chart.value(3, 0)) << "the shorter series leaves its cells unwritten";
    EXPECT_EQ(chart.value(19, 1), 0.5);
    EXPECT_EQ(chart.seriesValues(0).size(), 20u);
    EXPECT_EQ(chart.seriesValues(0)[3], 0) << "an unwritten cell reads 0";
    EXPECT_EQ(chart.rowLabel(0), "") << "rows without labels";
}

}  // namespace
