// A chart as a window describes it: its kind, title, series (named lists of
// values with their colours), the labels of the values, the two axes with
// their ranges, ticks and number format patterns, and the legend. Plain C++:
// a window's logic builds the description and is tested on it; one Qt view
// (qt/chart_view.h) draws any description.
//
// Kinds grow with the windows that need them: a new kind is a new value of
// ChartKind, described with the same fields, and one more builder in the
// view. Colours are Windows colour values (red in the low byte), as the
// grids' are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zb::chart {

using Colour = std::uint32_t;

enum class ChartKind : std::uint8_t {
    // The area under each series' line, down to the value axis's low end;
    // the values stand at 1, 2, 3, ... along the category axis.
    Area,
    // One bar per value of each series at the positions 1, 2, 3, ...; the
    // values a series marks are drawn in its mark colour.
    Bars,
    // Each series' values joined by a line over the positions 1, 2, 3, ...
    Lines,
};

struct Axis {
    std::string title;
    double low = 0;
    double high = 1;
    int ticks = 5;       // lines across the chart, the two ends included
    std::string format;  // a number format pattern (common/format) for the tick labels; "" the chart's own
    bool visible = true;
};

struct Series {
    std::string name;
    std::vector<double> values;
    Colour colour = 0;
    std::vector<int> marked;  // positions (0-based) drawn in `markColour` (bars)
    Colour markColour = 0;
};

struct ChartDescription {
    ChartKind kind = ChartKind::Area;
    std::string title;
    std::vector<Series> series;
    std::vector<std::string> labels;  // one per value along the category axis; none: numbered from 1
    Axis categoryAxis;                // along the values (its range is the positions 1..n)
    Axis valueAxis;
    bool legend = false;
    int margin = -1;  // pixels around the plot; -1 the chart's own
};

// A tick of an axis: where it stands and its label ("" where the format is
// the chart's own).
struct AxisTick {
    double value = 0;
    std::string label;
    bool operator==(const AxisTick&) const = default;
};
// The axis's ticks, evenly spread from low to high, labelled by the axis's
// format pattern. Fewer than two ticks give the two ends.
std::vector<AxisTick> axisTicks(const Axis& axis);

// The positions along the category axis of a description: 1 to the most
// values of any series (1 to 1 when there are none).
Axis categoryRange(const ChartDescription& chart);

}  // namespace zb::chart
