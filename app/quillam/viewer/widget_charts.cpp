// The widget charts (widget_charts.h).
#include "app/quillam/viewer/widget_charts.h"

#include <algorithm>
#include <cmath>

namespace zb::quillam {

chart::ChartDescription resultsCurveChart(const ResultsCurve& curve) {
    chart::ChartDescription d;
    d.kind = chart::ChartKind::Area;
    chart::Series upTo{"", {}, kChartRed};
    chart::Series above{"", {}, kChartGreen};
    for (const CurvePoint& p : curve.points) {
        upTo.values.push_back(p.upTo);
        above.values.push_back(p.above);
    }
    d.series = {upTo, above};
    d.valueAxis.low = 0;
    d.valueAxis.high = 0.42;
    d.valueAxis.visible = false;
    d.categoryAxis.visible = false;
    d.margin = 0;
    return d;
}

chart::ChartDescription penetrationChartDescription(const PenetrationChart& chart) {
    chart::ChartDescription d;
    d.kind = chart.twoSeries ? chart::ChartKind::Lines : chart::ChartKind::Bars;
    const int n = static_cast<int>(chart.labels.size());
    // Row 1 is the last point of the range: the chart runs from the largest
    // shuffle point to the smallest.
    chart::Series optimal{"Optimal", {}, kChartRed};
    chart::Series custom{"Custom", {}, kChartBlue};
    for (int j = n - 1; j >= 0; --j) {
        d.labels.push_back(chart.labels[static_cast<std::size_t>(j)]);
        optimal.values.push_back(chart.optimal[static_cast<std::size_t>(j)]);
        custom.values.push_back(chart.custom[static_cast<std::size_t>(j)]);
    }
    if (chart.markedBar > 0) optimal.marked.push_back(chart.markedBar - 1);
    optimal.markColour = kChartBlue;
    d.series.push_back(optimal);
    if (chart.twoSeries) d.series.push_back(custom);
    double low = 0, high = 0;
    for (const chart::Series& s : d.series)
        for (double v : s.values) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    if (high == low) high = low + 1;
    d.valueAxis.low = low;
    d.valueAxis.high = high + (high - low) * 0.05;
    d.valueAxis.format = chart.axisFormat;
    d.legend = chart.twoSeries;
    d.margin = 2;
    return d;
}

}  // namespace zb::quillam
