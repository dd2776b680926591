// The description of one chart of the graphs window, tied to no chart
// library: its kind, title, series (the columns of a data grid) and rows
// (the points, each with a label), the values as the builders write them,
// the axes (number pattern, log or percent-of-row scale, the secondary axis),
// each series' look, the legend, the 3-D view, and the house look (flat or
// three-dimensional, backdrop, colours). The builders (graph_builders.h) fill
// it; the graphs window draws it (widgets/graph_drawing.h, widgets/graph_3d.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zb::results {

enum class GraphKind : std::uint8_t {
    Bar,
    Line,
    Area,
    Combination,  // each series drawn as its own kind (bar, line or area)
    Bubble,       // three columns per series: x, y and the bubble's size
    Doughnut,     // one holed pie per row, one slice per series
    Surface,      // rows x series as a surface
};

enum class SeriesDraw : std::uint8_t { AsChart, Bar, Line, Area };

enum class AxisScale : std::uint8_t {
    Linear,
    Log,
    PercentOfRow,  // each row's values as shares of the row's sum
};

struct GraphRgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const GraphRgb&) const = default;
};

struct GraphSeries {
    std::string name;
    SeriesDraw draw = SeriesDraw::AsChart;
    bool secondaryAxis = false;
    int penWidth = 1;
    std::optional<GraphRgb> colour;  // nothing: the chart's own
};

struct GraphAxis {
    std::string format;  // a number pattern (common/format); "" the chart's own
    AxisScale scale = AxisScale::Linear;
    bool visible = true;
};

// The house look every chart starts from.
struct GraphLook {
    bool flat = false;      // drawn flat, black texts on light yellow
    bool gradient = false;  // a green-to-black gradient backdrop (three-dimensional look only)
    GraphRgb backdrop{192, 192, 192};
    GraphRgb gradientFrom{0, 255, 0};
    GraphRgb axisText{255, 255, 0};
    GraphRgb legendText{255, 255, 0};
    GraphRgb titleText{255, 255, 255};
    bool largeFonts = false;  // the window is wider than 810 pixels
    // The title box, at the top left for the dealt-hand charts and at the
    // top in the middle for every other chart: filled, framed, the picture
    // (a file) tiled over the fill, a black shadow dropped below and to the
    // right. A picture that is missing or cannot be read leaves the box
    // plain.
    bool titleAtTop = false;  // true: the box at the top left (the dealt-hand charts)
    GraphRgb titleFill{255, 0, 0};
    GraphRgb titleFrame{255, 0, 0};
    bool thickTitleFrame = false;  // a thick frame (the print look) rather than a thin line
    std::string titlePicture;      // "" no picture
    int titlePoints = 12;          // the title text's size
};

struct GraphView3D {
    double rotation = 0;
    double elevation = 0;
};

struct GraphChart {
    GraphKind kind = GraphKind::Bar;
    std::string title;
    bool stacked = false;
    bool smoothed = false;
    std::vector<GraphSeries> series;
    std::vector<std::string> rowLabels;
    // values[row][series]; a cell never written is nothing.
    std::vector<std::vector<std::optional<double>>> values;
    GraphAxis categoryAxis;
    GraphAxis valueAxis;
    GraphAxis secondaryAxis{"", AxisScale::Linear, false};
    bool legend = false;
    double plotRatio = 2.0;
    std::optional<GraphView3D> view;  // nothing: the flat front view
    GraphLook look;
    // Why the chart has nothing to draw, shown in the plot instead of an empty
    // one; "" when it has figures, or none are missing.
    std::string note;

    int rows() const { return static_cast<int>(rowLabels.size()); }
    int columns() const { return static_cast<int>(series.size()); }
    // Appends a row with its label and one value per series.
    void addRow(std::string label, const std::vector<double>& rowValues);
    // The value of a cell; nothing when it was not written or is outside.
    std::optional<double> value(int row, int series) const;
};

// How a chart is drawn in three dimensions, where a 3-D graph can be had.
enum class ThreeDForm : std::uint8_t {
    None,     // drawn flat: bubbles, doughnuts, the flat look (no 3-D view),
              // a line or area of a single point
    Surface,  // rows x series as a lit surface
    Bars,     // each series a row of bars (plain bars on a linear or percent scale)
    Layers,   // lines, areas, combinations and stacked or mixed bars, each
              // series a surface of its own (graph_layers.h)
};
ThreeDForm threeDFormOf(const GraphChart& chart);

// --- what the flat and the 3-D drawings share

// How series s is drawn: a combination's series by its own kind where it
// names one, every other series as its chart's kind (bars for bar, bubble,
// doughnut and surface charts).
SeriesDraw seriesDrawOf(const GraphChart& chart, int s);

// The k-th of the colours series take in turn where the chart gives none.
GraphRgb turnColour(int k);
// The colour of series s: its own, else the s-th of the turn.
GraphRgb seriesColourOf(const GraphChart& chart, int s);

// The ends of a logarithmic value axis: from the power of ten at or below
// the least value above 0 to the power of ten at or above the largest, one
// decade at least; 1 to 10 when no value is above 0.
struct LogRange {
    double low = 1, high = 10;
    int decades = 1;
};
LogRange logRangeOf(double leastAboveZero, double largest);

// Nice ends and ticks of a value axis over [low, high]: the ticks' values,
// evenly spread by a step of 1, 2, 2.5 or 5 times a power of ten, the first
// at or below `low` and the last at or above `high`. An empty range is
// widened around its value.
std::vector<double> niceTicks(double low, double high, int most = 6);

}  // namespace zb::results
