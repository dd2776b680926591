// Draws a chart of the graphs window (logic/graph_chart.h) with Qt Charts:
// bars (stacked where the chart stacks), lines (splines when smoothed),
// areas (stacked, or as shares of each row on a percent scale), the
// combination of lines, areas and bars with a secondary value axis, a
// logarithmic value axis, the doughnut as one holed pie per row, and
// bubbles as sized scatter points. Axis
// labels are written by the chart's number patterns (common/format).
//
// The graphs window draws surfaces and plain bar charts of the 3-D look in
// three dimensions where it can (graph_3d.h). Drawn here, a surface is flat
// grouped bars, one group per row, and the 3-D view of any chart its flat
// front view: so every chart is drawn on the offscreen platform and printed
// where no OpenGL context can be had.
#pragma once

#include "app/results/logic/graph_chart.h"

class QChart;

namespace zb::results {

// The chart a description stands for; the caller owns it.
QChart* drawGraph(const GraphChart& chart);

// Nice ends and ticks of a value axis over [low, high]: the ticks' values,
// evenly spread, the ends among them.
std::vector<double> niceTicks(double low, double high, int most = 6);

}  // namespace zb::results
