// Draws a chart of the graphs window (logic/graph_chart.h) with Qt Charts:
// bars (stacked where the chart stacks), lines (splines when smoothed),
// areas (stacked, or as shares of each row on a percent scale), the
// combination of lines, areas and bars with a secondary value axis, a
// logarithmic value axis, the doughnut as one holed pie per row, and
// bubbles as sized scatter points. Axis
// labels are written by the chart's number patterns (common/format); a
// label of a pattern's red section is red; a logarithmic axis runs over the
// decades the values reach. The title stands in the title box
// (graph_title.h).
//
// The graphs window draws every chart of the 3-D look but the doughnuts and
// bubbles in three dimensions where it can (graph_3d.h). Drawn here, a
// surface is flat grouped bars, one group per row, and the 3-D view of any
// chart its flat front view: so every chart is drawn on the offscreen
// platform and printed where no OpenGL context can be had.
#pragma once

#include <QString>

#include "app/results/logic/graph_chart.h"
#include "common/format/axis_format.h"

class QChart;

namespace zb::results {

// The chart a description stands for; the caller owns it.
QChart* drawGraph(const GraphChart& chart);

// A value axis's label for a number written by a pattern: its text, in red
// rich text where the pattern's section asks for red.
QString axisLabel(const fmt::AxisText& shown);

}  // namespace zb::results
