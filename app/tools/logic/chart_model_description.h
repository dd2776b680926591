// The chart window's chart (chart_model.h) as the chart description the one
// painter draws (common/chart): line charts as lines, area charts as solid
// areas with the largest series at the back, the points' labels along the
// category axis (every label where the axis asks for each, else about ten),
// the value axis over round ends around the values (from 0 for areas) in the
// model's number pattern or, without one, with as many decimals as the
// range needs, numbers written in the model's locale, and the house look: a
// light yellow ground with blue labels in the flat look, a green-to-black
// ground with yellow labels in the three-dimensional one, the fonts of a
// wide or a narrow window, and in both looks the title in the title box at
// the top left (white on red, the title picture over the fill, a black
// shadow). A three-dimensional area chart in the three-dimensional look has
// the model's 3-D view (its elevation, rotation, wall and base) and is drawn
// in three dimensions; every other chart is drawn flat. Cells left empty are
// left out of their series. The footnote is the window's to show.
#pragma once

#include <string>

#include "app/tools/logic/chart_model.h"
#include "common/chart/chart_description.h"

namespace zb::tools {

// What the house look takes from the window: whether it is wide (more than
// kWideChartWindow pixels: the larger fonts), the screen's twips per pixel
// (the title's text is set at 10 points where it is not 15), and the title
// picture's file ("title5.bmp" of the work folder).
inline constexpr int kWideChartWindow = 810;
using chart::kTitlePictureName;
struct ChartWindowLook {
    bool wide = false;
    int twipsPerPixel = 15;
    std::string titlePicture;
};

chart::ChartDescription describeChartModel(const ChartModel& model, const ChartWindowLook& window = {});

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
