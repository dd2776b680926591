// The two widget charts as chart descriptions (common/chart): the results
// curve in two colours split at the entered result, and the penetration
// chart, bars from the last shuffle point of its range to the first with
// the window's penetration marked, or two lines for custom against optimal.
#pragma once

#include "app/quillam/viewer/viewer_widgets.h"
#include "common/chart/chart_description.h"

namespace zb::quillam {

inline constexpr chart::Rgb kChartRed{255, 0, 0};
inline constexpr chart::Rgb kChartBlue{0, 0, 255};
inline constexpr chart::Rgb kChartGreen{0, 128, 0};

chart::ChartDescription resultsCurveChart(const ResultsCurve& curve);
chart::ChartDescription penetrationChartDescription(const PenetrationChart& chart);

}  // namespace zb::quillam
