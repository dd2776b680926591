// Where a 3-D graph names its series: several lanes or rows of bars in the
// line under the graph, legend or not (on the depth axis they would stand
// on one another and on the value axis's lowest label); a single lane on
// the depth axis.
#include <gtest/gtest.h>

#include "common/chart/chart_layers.h"

namespace series_names_3d_cases {

using namespace zb::chart;

ChartDescription chartOf(ChartKind kind, int series, bool legend) {
    ChartDescription chart;
    chart.kind = kind;
    chart.legend = legend;
    chart.view = View3D{10, 20};
    std::vector<std::vector<double>> values;
    for (int s = 0; s < series; ++s) {
        chart.series.emplace_back("Series " + std::to_string(s + 1));
        values.push_back({0.0001, 0.0003, 0.0002});
    }
    setSeriesValues(chart, values);
    return chart;
}

TEST(SeriesNames3D, SeveralLanesOrRowsAreNamedUnderTheGraph) {
    struct Case {
        const char* what;
        ChartDescription chart;
        bool underGraph;
    };
    ChartDescription stacked = chartOf(ChartKind::Area, 2, false);
    stacked.stacked = true;
    ChartDescription unnamed = chartOf(ChartKind::Area, 2, false);
    for (Series& series : unnamed.series)
        series.name.clear();
    ChartDescription flat = chartOf(ChartKind::Area, 2, false);
    flat.view.reset();
    const Case cases[] = {
        {"two areas without a legend", chartOf(ChartKind::Area, 2, false), true},
        {"three lines with a legend", chartOf(ChartKind::Line, 3, true), true},
        {"one area without a legend: on the depth axis", chartOf(ChartKind::Area, 1, false), false},
        {"one area with a legend: on the depth axis too", chartOf(ChartKind::Area, 1, true), false},
        {"two stacked areas share one lane", stacked, false},
        {"three rows of bars without a legend", chartOf(ChartKind::Bar, 3, false), true},
        {"one row of bars", chartOf(ChartKind::Bar, 1, true), false},
        {"a surface: its series are its depth axis's labels", chartOf(ChartKind::Surface, 3, false), false},
        {"drawn flat", flat, false},
        {"two areas without names: nothing to name", unnamed, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(seriesNamedUnderGraph(c.chart), c.underGraph) << c.what;
}

}  // namespace series_names_3d_cases
