// The chart window's chart (chart_model.h) as the chart description the one
// painter draws (common/chart): line charts as lines, area charts as solid
// areas with the largest series at the back, the points' labels along the
// category axis (every label where the axis asks for each, else about ten),
// the value axis over round ends around the values (from 0 for areas) in the
// model's number pattern or, without one, with as many decimals as the
// range needs, numbers written in the model's locale, and the house look: a
// light yellow ground with blue labels in the flat look, a green-to-black
// ground with yellow labels in the three-dimensional one. Cells left empty
// are left out of their series. The footnote is the window's to show.
#pragma once

#include "app/tools/logic/chart_model.h"
#include "common/chart/chart_description.h"

namespace zb::tools {

chart::ChartDescription describeChartModel(const ChartModel& model);

// The ends and ticks of the chart's value axis over [low, high]: the span
// rounded up to 1, 2, 5 or 10 times a power of ten, a step of the nearest
// such number to the span over ticks - 1, the ends the multiples of the step
// at or beyond low and high.
chart::AxisRange looseRoundRange(double low, double high, int ticks = 5);

// The series colours of the house look, column 1 first, where the model
// gives a column none.
chart::Rgb paletteColour(int column);

// A colour made lighter as the house look's 3-D areas are: its brightness
// times percent / 100, the excess above full brightness taken from its
// saturation.
chart::Rgb lighter(chart::Rgb colour, int percent);

}  // namespace zb::tools
