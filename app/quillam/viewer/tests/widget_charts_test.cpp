// The viewer's two widget charts as chart descriptions: the penetration
// chart's rows from the last shuffle point to the first, its marked bar, its
// axis pattern and the two-line form with its legend; the results curve's
// two areas on their fixed, hidden axis.
#include "app/quillam/viewer/widget_charts.h"

#include <gtest/gtest.h>

namespace {

using namespace zb::quillam;
namespace chart = zb::chart;

// Neighbouring optimal values differ, so a series left in the wrong order shows up: 1, 2, 4 must
// come out as 4, 2, 1. The custom values are filled in although twoSeries keeps its default, so
// the bar test also shows that the flag, not the data, adds the second series.
PenetrationChart threePoints() {
    PenetrationChart c;
    c.labels = {"52", "53", "54"};
    c.optimal = {1, 2, 4};
    c.custom = {3, 2, 1};
    c.axisFormat = "0.0";
    c.markedBar = 2;
    return c;
}

TEST(WidgetCharts, ThePenetrationBarsRunFromTheLastPointWithTheMarkedOneInBlue) {
    const chart::ChartDescription d = penetrationChartDescription(threePoints());
    EXPECT_EQ(d.kind, chart::ChartKind::Bar);
    EXPECT_EQ(d.rowLabels, (std::vector<std::string>{"54", "53", "52"}));
    ASSERT_EQ(d.columns(), 1);
    EXPECT_EQ(d.series[0].name, "Optimal");
    EXPECT_EQ(d.seriesValues(0), (std::vector<double>{4, 2, 1}));
    EXPECT_EQ(d.series[0].colour, kChartRed);
    // markedBar counts from 1 at the last point, while marked holds row indexes from 0: 2 becomes
    // 1, the row labelled "53".
    EXPECT_EQ(d.series[0].marked, (std::vector<int>{1}));
    EXPECT_EQ(d.series[0].markColour, kChartBlue);
    ASSERT_TRUE(d.valueAxis.range);
    EXPECT_EQ(d.valueAxis.range->low, 0);
    EXPECT_DOUBLE_EQ(d.valueAxis.range->high, 4.2) << "5% above the highest bar";
    EXPECT_EQ(d.valueAxis.format, "0.0");
    EXPECT_EQ(d.categoryAxis.mostLabels, 8);
    EXPECT_EQ(d.firstPosition, 1);
    EXPECT_FALSE(d.legend);
    EXPECT_FALSE(d.look.titleBox);
}

TEST(WidgetCharts, CustomAgainstOptimalIsTwoLinesWithALegend) {
    PenetrationChart c = threePoints();
    c.twoSeries = true;
    // 0 stands for no marked bar, so the list of marked rows must come out empty.
    c.markedBar = 0;
    const chart::ChartDescription d = penetrationChartDescription(c);
    EXPECT_EQ(d.kind, chart::ChartKind::Line);
    ASSERT_EQ(d.columns(), 2);
    EXPECT_EQ(d.series[1].name, "Custom");
    EXPECT_EQ(d.series[1].colour, kChartBlue);
    // Custom 3, 2, 1 for 52, 53, 54 has to be reversed together with the labels, or the two lines
    // would run in opposite directions.
    EXPECT_EQ(d.seriesValues(1), (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(d.series[0].marked.empty());
    EXPECT_TRUE(d.legend);
    EXPECT_EQ(d.legendPlace, chart::LegendPlace::Top);
}

TEST(WidgetCharts, TheResultsCurveIsTwoAreasOnAHiddenFixedAxis) {
    // A result one deviation below the mean splits the curve between its ends, so the first point
    // has its density in upTo and the last in above.
    const ResultsCurve curve = resultsCurve(-1.0f);
    const chart::ChartDescription d = resultsCurveChart(curve);
    EXPECT_EQ(d.kind, chart::ChartKind::Area);
    ASSERT_EQ(d.columns(), 2);
    EXPECT_EQ(d.series[0].colour, kChartRed);
    EXPECT_EQ(d.series[1].colour, kChartGreen);
    ASSERT_EQ(d.rows(), static_cast<int>(curve.points.size()));
    EXPECT_EQ(d.value(0, 0), curve.points[0].upTo);
    EXPECT_EQ(d.value(d.rows() - 1, 1), curve.points.back().above);
    ASSERT_TRUE(d.valueAxis.range);
    EXPECT_EQ(d.valueAxis.range->low, 0);
    // The fixed top clears the peak of the Gaussian density, 1 / sqrt(2 pi) or about 0.399.
    EXPECT_EQ(d.valueAxis.range->high, 0.42);
    EXPECT_FALSE(d.valueAxis.visible);
    EXPECT_FALSE(d.categoryAxis.visible);
    EXPECT_EQ(d.margin, 0);
}

}  // namespace
