// Charts in three dimensions: which form a chart takes there, the colours
// of its texts, and the line, area, combination and stacked charts as
// surfaces that a 3-D surface graph can draw (it has no line, area or
// stacked series of its own). Plain C++: the 3-D painter (qt/chart_3d.h)
// hands each surface to its graph.
//
// The category axis (x) runs over the chart's rows, row r at x = r. The
// depth (z) holds one lane per series, lane k at z = k, in the order of the
// series; the series of a stack share one lane. In its lane a series is:
// - a line: a ribbon two rows deep at the height of its values;
// - an area: a slab from its base up to its values, closed at both ends;
// - a bar: a box from its base up to its value, one box per row (a box of
//   no height is left out).
// The base is 0; in a stacked chart the top of the series below; on a
// logarithmic scale the value axis's floor (nothing reaches 0 there), which
// is also the least height anything is drawn at. A smoothed chart draws its
// lines and the tops of its areas through more points between the rows, on
// a curve through every value; bars stay as they are. On a percent-of-row
// scale the values are the shares of their row's sum (0 to 1).
//
// The graph has one value axis: a series on the secondary axis is drawn
// against it, the secondary axis's ticks standing at the heights of the
// value axis's ticks, each with its label by the secondary axis's pattern.
// The value axis's ticks are listed with their labels, so that the graph
// writes the labels itself, clear of the plot, on both sides (the secondary
// axis's on the right where a series stands on it).
//
// Every surface keeps the order a surface graph needs: its rows one behind
// another (z rising from row to row), each row the same number of points,
// x rising along the row. Upright walls (a slab's front, back and ends, a
// box's sides) rise over a run of kWall, since a surface has one height
// over each point of the floor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/chart/chart_description.h"

namespace zb::chart {

// How a chart is drawn in three dimensions, where a 3-D graph can be had.
enum class ThreeDForm : std::uint8_t {
    None,     // drawn flat: bubbles, doughnuts, the flat look (no 3-D view),
              // a line or area of a single point
    Surface,  // rows x series as a lit surface
    Bars,     // each series a row of bars (plain bars on a linear or percent scale)
    Layers,   // lines, areas, combinations and stacked or mixed bars, each
              // series a surface of its own (below)
};
ThreeDForm threeDFormOf(const ChartDescription& chart);

// The colours of a chart drawn in three dimensions: the page's ground,
// shaded from its top down to its bottom where the look has a gradient
// backdrop (from the gradient's colour down to black), else plain in the
// backdrop's colour (light yellow in the flat look); the graph's own ground,
// one colour (a 3-D graph has no gradient): the page's at its middle, where
// the graph stands; and the texts on it (the axis and category labels, the
// axis titles, and the legend under the graph). The texts are the chart's
// own axis and legend colours where they read on the graph's ground
// (readableOn); where they do not (yellow on light grey), black or white,
// whichever reads better.
struct ThreeDColours {
    Rgb ground;
    Rgb top;
    Rgb bottom;
    Rgb labels;
    Rgb legend;
};
ThreeDColours threeDColoursOf(const ChartDescription& chart);

// Where a 3-D graph names its series. Several lanes (or rows of bars) lie
// close one behind another along the depth axis: seen from a little above
// the floor their names would stand on one another there, and over the
// value axis's lowest label at the floor's corner. So several are named in
// a line under the graph, each in its colour, whether or not the chart has
// a legend, and the depth axis names none of them; a single lane is named
// on the depth axis. True where the line under the graph names them;
// false where no series has a name.
bool seriesNamedUnderGraph(const ChartDescription& chart);

// The turn (degrees about the upright axis) a surface graph is seen from.
// The graph writes the series' names along the floor's edge nearest the
// viewer: beside the first row where the view looks at it from the first
// row's side (the cosine of its rotation above 0), else beside the last row.
// That edge runs away from the viewer: where the surface stands higher over
// it than over the far end, its near part stands in front of the names
// further along and hides them. So a surface is seen from its lower end: the
// view's rotation where the near end row reaches no higher than the far one,
// else the view turned half round (in -180 to 180). The elevation stays.
double surfaceRotationOf(const ChartDescription& chart);

inline constexpr double kLaneDepth = 0.6;  // how deep a ribbon, slab or box is
inline constexpr double kBarWidth = 0.6;   // how wide a box is along the category axis
inline constexpr double kWall = 0.001;     // the run over which a wall rises
inline constexpr int kSmoothSteps = 4;     // points from one row to the next on a smoothed curve

struct LayerPoint {
    double x = 0, y = 0, z = 0;
    bool operator==(const LayerPoint&) const = default;
};

// A surface: rows of points, one row behind another.
using LayerGrid = std::vector<std::vector<LayerPoint>>;

enum class LayerShape : std::uint8_t { Ribbon, Slab, Boxes };

struct GraphLayer {
    std::string name;
    LayerShape shape = LayerShape::Ribbon;
    Rgb colour;
    int lane = 0;
    bool secondary = false;           // drawn against the value axis by the secondary axis's ticks
    std::vector<LayerGrid> surfaces;  // a ribbon's or slab's one; one per box
};

struct LayerAxis {
    double low = 0, high = 1;
    int segments = 1;  // grid steps from low to high; decades on a log scale
    bool log = false;
    std::string format;  // the labels' number pattern; "" the graph's own
};

// A tick of the secondary axis: the height on the value axis where it
// stands, and its label.
struct LayerTick {
    double at = 0;
    std::string label;
    bool operator==(const LayerTick&) const = default;
};

struct GraphLayers {
    std::vector<GraphLayer> layers;
    std::vector<std::string> categories;  // the labels at x = 0, 1, ...
    std::vector<std::string> lanes;       // the labels at z = 0, 1, ...
    double xLow = 0, xHigh = 1;
    double zLow = 0, zHigh = 1;
    LayerAxis values;
    std::vector<LayerTick> secondaryTicks;  // none: no series on a secondary axis
    std::vector<LayerTick> valueTicks;      // the value axis's, each at its height with its label
};

// The surfaces of a chart whose 3-D form is ThreeDForm::Layers. Any other
// chart's series are laid out the same way.
GraphLayers graphLayersOf(const ChartDescription& chart);

}  // namespace zb::chart
