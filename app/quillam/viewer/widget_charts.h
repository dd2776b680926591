// The two widget charts as chart descriptions (common/chart): the results
// curve in two colours split at the entered result, and the penetration
// chart, bars from the last shuffle point of its range to the first with
// the window's penetration marked, or two lines for custom against optimal.
#pragma once

#include "app/quillam/viewer/viewer_widgets.h"
#include "common/chart/chart_description.h"

namespace zb::quillam {

inline constexpr chart::Colour kChartRed = 0x0000FF;
inline constexpr chart::Colour kChartBlue = 0xFF0000;
inline constexpr chart::Colour kChartGreen = 0x008000;

chart::ChartDescription resultsCurveChart(const ResultsCurve& curve);
chart::ChartDescription penetrationChartDescription(const PenetrationChart& chart);

}  // namespace zb::quillam
