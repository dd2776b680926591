// The widget charts (widget_charts.h).
#include "app/quillam/viewer/widget_charts.h"

#include <algorithm>
#include <cmath>

namespace zb::quillam {

namespace {

// Turns finished widget contents into chart descriptions, calculating nothing but the value axis.
// Both builders pick a kind and look, add their series through this helper, and only then hand
// over the values in the same order as the series. The penetration chart also reverses its points
// and takes its axis limits from the values it has just stored.
chart::Series coloured(std::string name, chart::Rgb colour) {
    chart::Series series;
    series.name = std::move(name);
    series.colour = colour;
    return series;
}

}  // namespace

chart::ChartDescription resultsCurveChart(const ResultsCurve& curve) {
    chart::ChartDescription d;
    d.kind = chart::ChartKind::Area;
    d.look = chart::plainLook();
    std::vector<double> upTo, above;
    for (const CurvePoint& p : curve.points) {
        upTo.push_back(p.upTo);
        above.push_back(p.above);
    }
    d.series = {coloured("", kChartRed), coloured("", kChartGreen)};
    chart::setSeriesValues(d, {upTo, above});
    d.firstPosition = 1;
    // The normal density peaks at about 0.399, so a fixed top of 0.42 holds the whole curve
    // wherever the split falls.
    d.valueAxis.range = chart::AxisRange{0, 0.42, 5};
    d.valueAxis.visible = false;
    d.categoryAxis.visible = false;
    d.margin = 0;
    return d;
}

chart::ChartDescription penetrationChartDescription(const PenetrationChart& chart) {
    chart::ChartDescription d;
    d.kind = chart.twoSeries ? chart::ChartKind::Line : chart::ChartKind::Bar;
    d.look = chart::plainLook();
    const int n = static_cast<int>(chart.labels.size());
    // Row 1 is the last point of the range: the chart runs from the largest
    // shuffle point to the smallest.
    chart::Series optimal = coloured("Optimal", kChartRed);
    std::vector<double> optimalValues, customValues;
    for (int j = n - 1; j >= 0; --j) {
        d.rowLabels.push_back(chart.labels[static_cast<std::size_t>(j)]);
        optimalValues.push_back(chart.optimal[static_cast<std::size_t>(j)]);
        customValues.push_back(chart.custom[static_cast<std::size_t>(j)]);
    }
    // markedBar counts from 1 and the marks from 0. With last point 30 and a cut at 28, markedBar
    // is 3 and index 2 is marked, after 30 and 29.
    if (chart.markedBar > 0) optimal.marked.push_back(chart.markedBar - 1);
    optimal.markColour = kChartBlue;
    d.series.push_back(optimal);
    if (chart.twoSeries) d.series.push_back(coloured("Custom", kChartBlue));
    if (chart.twoSeries)
        chart::setSeriesValues(d, {optimalValues, customValues});
    else
        chart::setSeriesValues(d, {optimalValues});
    // Starting both limits at 0 keeps the zero line on the axis even when the values share one
    // sign.
    double low = 0, high = 0;
    for (int s = 0; s < d.columns(); ++s)
        for (double v : d.seriesValues(s)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    // All-zero values would give an axis of no height, so it becomes 0 to 1 before the headroom is
    // added.
    if (high == low) high = low + 1;
    d.firstPosition = 1;
    d.categoryAxis.mostLabels = 8;
    d.valueAxis.range = chart::AxisRange{low, high + (high - low) * 0.05, 5};
    d.valueAxis.format = chart.axisFormat;
    d.barWidth = 0.9;
    d.legend = chart.twoSeries;
    d.legendPlace = chart::LegendPlace::Top;
    d.margin = 2;
    return d;
}

}  // namespace zb::quillam
