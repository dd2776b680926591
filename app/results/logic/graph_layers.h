// The line, area, combination and stacked charts of the graphs window in
// three dimensions, as surfaces that a 3-D surface graph can draw (it has
// no line, area or stacked series of its own). Plain C++: the graphs window
// hands each surface to its 3-D graph (widgets/graph_3d.h).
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
// Such a chart also has the value axis's ticks listed with their labels, so
// that the graph can write the two axes' labels on opposite sides.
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

#include "app/results/logic/graph_chart.h"

namespace zb::results {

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
    chart::Rgb colour;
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
    std::vector<LayerTick> valueTicks;      // beside the secondary ticks; none without them
};

// The surfaces of a chart whose 3-D form is ThreeDForm::Layers. Any other
// chart's series are laid out the same way.
GraphLayers graphLayersOf(const chart::ChartDescription& chart);

}  // namespace zb::results
