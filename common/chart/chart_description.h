// A chart as a window describes it, tied to no chart library: its kind,
// title, series (the columns of a data grid, each with its look) and rows
// (the points, each with a label), the values as the window's logic writes
// them, the axes (title, number format pattern, log or percent-of-row scale,
// a fixed range, the secondary value axis), the legend, the 3-D view, and
// the look (flat or three-dimensional, backdrop, colours, the title box).
// Plain C++: a window's logic builds the description and is tested on it;
// the one painter (qt/chart_painter.h) draws any description.
//
// Every field has the value that leaves it to the painter's own choice, so a
// description names only what its chart needs. Positions along the category
// axis: row r stands at `firstPosition + r`.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/format/number_format.h"

namespace zb::chart {

enum class ChartKind : std::uint8_t {
    Bar,
    Line,
    Area,
    Combination,  // each series drawn as its own kind (bar, line or area)
    Bubble,       // three columns per series: x, y and the bubble's size
    Doughnut,     // one holed pie per row, one slice per series
    Surface,      // rows x series as a surface
    HighLow,      // two columns per series, the low and the high: one bar per row from low to high
};

enum class SeriesDraw : std::uint8_t { AsChart, Bar, Line, Area };

enum class AxisScale : std::uint8_t {
    Linear,
    Log,
    PercentOfRow,  // each row's values as shares of the row's sum
};

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

struct Series {
    Series(std::string seriesName = {}, SeriesDraw drawn = SeriesDraw::AsChart, bool onSecondaryAxis = false,
           int width = 1, std::optional<Rgb> ownColour = {})
        : name(std::move(seriesName)),
          draw(drawn),
          secondaryAxis(onSecondaryAxis),
          penWidth(width),
          colour(ownColour) {}

    std::string name;
    SeriesDraw draw = SeriesDraw::AsChart;
    bool secondaryAxis = false;
    int penWidth = 1;
    std::optional<Rgb> colour;  // nothing: the chart's own
    std::vector<int> marked;    // rows (0-based) whose bars are drawn in `markColour`
    Rgb markColour;
};

// A value axis's fixed ends and the count of its ticks, both ends included.
struct AxisRange {
    double low = 0;
    double high = 1;
    int ticks = 5;
    bool operator==(const AxisRange&) const = default;
};

struct Axis {
    Axis(std::string pattern = {}, AxisScale axisScale = AxisScale::Linear, bool shown = true)
        : format(std::move(pattern)), scale(axisScale), visible(shown) {}

    std::string format;  // a number pattern (common/format) for the labels; "" the chart's own
    AxisScale scale = AxisScale::Linear;
    bool visible = true;
    std::string title;
    // Nothing: a value axis runs over nice ends around the values, the
    // category axis over the rows.
    std::optional<AxisRange> range;
    // The category axis's labels: -1 the chart's own placing (every row's
    // label where they fit); 0 every label at its row's position; n at most
    // about n labels, spread evenly over the rows that have one.
    int mostLabels = -1;
    bool gridLines = true;
};

// An axis not shown (the secondary value axis until a series needs it).
inline Axis hiddenAxis() {
    return Axis("", AxisScale::Linear, false);
}

enum class LegendPlace : std::uint8_t { Bottom, Right, Top };

// The look every chart starts from (the graphs window's house look); the
// other windows set what their charts show otherwise.
struct Look {
    bool flat = false;      // drawn flat, the plot on light yellow
    bool gradient = false;  // a gradient backdrop from `gradientFrom` down to black
    Rgb backdrop{192, 192, 192};
    Rgb gradientFrom{0, 255, 0};
    Rgb axisText{255, 255, 0};
    Rgb legendText{255, 255, 0};
    Rgb titleText{255, 255, 255};
    bool squareCorners = true;  // false: the chart library's rounded ground
    // The plot's own ground and its opacity (0..255); nothing: light yellow
    // in the flat look, else none.
    std::optional<Rgb> plotArea;
    int plotAreaAlpha = 255;
    bool largeFonts = false;  // the window is wider than 810 pixels
    // True: axis and legend texts in the house sizes (and bold axis labels
    // in the three-dimensional look); false: the chart library's own.
    bool houseFonts = true;
    // Areas not stacked are see-through so that those behind stay in sight;
    // false: every area solid.
    bool seeThroughAreas = true;
    // How much darker than its fill an area's edge is drawn, in percent of
    // the fill's brightness (100: the fill's own colour, 200: half as bright).
    int areaEdgeDarkness = 200;
    // True: each bar edged in its own colour, so that bars side by side run
    // together; false: the chart's own light edge.
    bool barsEdgedInColour = false;
    // True: the title in the title box, at the top left for the dealt-hand
    // charts and at the top in the middle for every other chart: filled,
    // framed, the picture (a file) tiled over the fill, a black shadow
    // dropped below and to the right; a picture that is missing or cannot
    // be read leaves the box plain. False: the chart's own title line.
    bool titleBox = true;
    bool titleAtTop = false;  // true: the box at the top left (the dealt-hand charts)
    Rgb titleFill{255, 0, 0};
    Rgb titleFrame{255, 0, 0};
    bool thickTitleFrame = false;  // a thick frame (the print look) rather than a thin line
    std::string titlePicture;      // "" no picture
    int titlePoints = 12;          // the title text's size (without a box: 0 the chart library's own font)
    int axisTitlePoints = 0;       // the axis titles' size; 0 the chart library's own
};

// The picture the title box of the house look tiles, in the work folder.
inline constexpr const char* kTitlePictureName = "title5.bmp";

// The chart library's plain look, for the small charts of the other windows:
// a white ground with rounded corners, dark grey texts, the title on the
// chart's own line, the library's fonts, solid areas, bars edged in their
// colour.
Look plainLook();

struct View3D {
    double rotation = 0;
    double elevation = 0;
    // The plot's wall (how thick) and base (how high) in the chart's own
    // units; 0 none. A 3-D graph has a box of walls and a floor of no
    // thickness: it draws them where these are above 0.
    double wallWidth = 0;
    double baseHeight = 0;
};

struct ChartDescription {
    ChartKind kind = ChartKind::Bar;
    std::string title;
    bool stacked = false;
    bool smoothed = false;
    std::vector<Series> series;
    std::vector<std::string> rowLabels;  // fewer than the rows: the rest unlabelled
    // values[row][series]; a cell never written is nothing.
    std::vector<std::vector<std::optional<double>>> values;
    int firstPosition = 0;  // where row 0 stands along the category axis
    // True: a line or area leaves out the rows whose cell was never written;
    // false: such a cell counts 0.
    bool leaveOutMissing = false;
    Axis categoryAxis;
    Axis valueAxis;
    Axis secondaryAxis = hiddenAxis();  // shown where a series stands on it
    bool legend = false;
    LegendPlace legendPlace = LegendPlace::Bottom;
    double plotRatio = 2.0;
    std::optional<View3D> view;  // nothing: the flat front view
    Look look;
    int margin = -1;        // pixels around the plot; -1 the chart's own
    double barWidth = 0;    // a bar's share of its place; 0 the chart's own
    fmt::FormatLocale locale;  // how the axis labels write numbers
    // Why the chart has nothing to draw, shown in the plot instead of an empty
    // one; "" when it has figures, or none are missing.
    std::string note;

    int rows() const { return static_cast<int>(std::max(rowLabels.size(), values.size())); }
    int columns() const { return static_cast<int>(series.size()); }
    // Appends a row with its label and one value per series.
    void addRow(std::string label, const std::vector<double>& rowValues);
    // The value of a cell; nothing when it was not written or is outside.
    std::optional<double> value(int row, int series) const;
    // The label of a row; "" when it has none.
    std::string rowLabel(int row) const;
    // The values of one series, row by row; a cell never written is 0.
    std::vector<double> seriesValues(int series) const;
};

// Lays one list of values per series out as the rows of a description (the
// longest list sets the count of rows; shorter lists leave their cells
// unwritten).
void setSeriesValues(ChartDescription& chart, const std::vector<std::vector<double>>& perSeries);

// How series s is drawn: a combination's series by its own kind where it
// names one, every other series as its chart's kind (bars for bar, bubble,
// doughnut and surface charts).
SeriesDraw seriesDrawOf(const ChartDescription& chart, int s);

// The k-th of the colours series take in turn where the chart gives none.
Rgb turnColour(int k);
// The colour of series s: its own, else the s-th of the turn.
Rgb seriesColourOf(const ChartDescription& chart, int s);

// The contrast of two colours, 1 (the same brightness) to 21 (black on
// white): the ratio of their relative luminances, each plus 0.05.
double contrastOf(const Rgb& a, const Rgb& b);
inline constexpr double kReadableContrast = 4.5;
// A text colour that reads on `ground`: `wanted` where its contrast with the
// ground is at least kReadableContrast, else black or white, whichever
// reads better.
Rgb readableOn(const Rgb& ground, const Rgb& wanted);

// A series colour that stands out on `ground`: `wanted` where its contrast
// with the ground is at least kSeriesContrast, else `wanted` mixed with
// white (or, on a light ground, black) just enough that it is.
inline constexpr double kSeriesContrast = 3.0;
Rgb seriesColourOn(const Rgb& ground, const Rgb& wanted);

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

// A tick of an axis with a fixed range: where it stands and its label (""
// where the axis has no format pattern).
struct AxisTick {
    double value = 0;
    std::string label;
    bool operator==(const AxisTick&) const = default;
};
// The ticks of a fixed range, evenly spread from low to high (two at
// least), labelled by the axis's format pattern in the given locale.
std::vector<AxisTick> axisTicks(const Axis& axis, const AxisRange& range, const fmt::FormatLocale& locale = {});

}  // namespace zb::chart
