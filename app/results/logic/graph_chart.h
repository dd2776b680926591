// The graphs window's charts are chart descriptions (common/chart): the
// builders (graph_builders.h) fill one; the one painter draws it flat
// (common/chart/qt/chart_painter.h) and the graphs window in three
// dimensions where it can (widgets/graph_3d.h). What only the graphs window
// decides about a description is here: how it is drawn in three dimensions.
#pragma once

#include <cstdint>

#include "common/chart/chart_description.h"

namespace zb::results {

// The description's parts by the names the graphs code uses throughout.
using chart::AxisScale;
using chart::LogRange;
using chart::logRangeOf;
using chart::niceTicks;
using chart::SeriesDraw;
using chart::seriesColourOf;
using chart::seriesDrawOf;
using chart::turnColour;

// How a chart is drawn in three dimensions, where a 3-D graph can be had.
enum class ThreeDForm : std::uint8_t {
    None,     // drawn flat: bubbles, doughnuts, the flat look (no 3-D view),
              // a line or area of a single point
    Surface,  // rows x series as a lit surface
    Bars,     // each series a row of bars (plain bars on a linear or percent scale)
    Layers,   // lines, areas, combinations and stacked or mixed bars, each
              // series a surface of its own (graph_layers.h)
};
ThreeDForm threeDFormOf(const chart::ChartDescription& chart);

// The colours of a chart drawn in three dimensions: its ground (the chart's
// backdrop colour; a 3-D graph has no gradient) and the texts on it (the
// axis and category labels, and the legend under the graph). The texts are
// the chart's own axis and legend colours where they read on that ground
// (a contrast of at least kReadableContrast); where they do not (yellow,
// meant for the dark gradient of the flat backdrop, on light grey), black
// or white, whichever reads better.
struct ThreeDColours {
    chart::Rgb ground;
    chart::Rgb labels;
    chart::Rgb legend;
};
ThreeDColours threeDColoursOf(const chart::ChartDescription& chart);

// The contrast of two colours, 1 (the same brightness) to 21 (black on
// white): the ratio of their relative luminances, each plus 0.05.
double contrastOf(const chart::Rgb& a, const chart::Rgb& b);
inline constexpr double kReadableContrast = 4.5;

}  // namespace zb::results
