// The chart window's chart as a chart description; see
// chart_model_description.h.
#include "app/tools/logic/chart_model_description.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/chart/chart_layers.h"

namespace zb::tools {

namespace {

constexpr std::array<std::uint32_t, 10> kPalette = {0x0000FF, 0xFF0000, 0x00A000, 0xFF8000, 0x8000FF,
                                                    0x00C0C0, 0xC000C0, 0x808000, 0x404040, 0xFF80C0};

chart::Rgb rgbOf(std::uint32_t c) {
    return {static_cast<std::uint8_t>((c >> 16) & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
            static_cast<std::uint8_t>(c & 0xFF)};
}

// The value axis's pattern where the model gives none: as many decimals as
// the range needs.
std::string patternForSpan(double span) {
    if (span >= 10) return "0";
    if (span >= 1) return "0.0";
    if (span >= 0.1) return "0.00";
    return "0.000";
}

// A round number near x: 1, 2, 5 or 10 times a power of ten, at or above x
// when `ceiling`, else the nearest of them.
double roundNumber(double x, bool ceiling) {
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double q = x / power;
    double round = 10;
    if (ceiling)
        round = q <= 1 ? 1 : q <= 2 ? 2 : q <= 5 ? 5 : 10;
    else
        round = q < 1.5 ? 1 : q < 3 ? 2 : q < 7 ? 5 : 10;
    return round * power;
}

}  // namespace

chart::AxisRange looseRoundRange(double low, double high, int ticks) {
    if (!(high > low)) high = low + 1;
    const double span = roundNumber(high - low, true);
    const double step = roundNumber(span / std::max(ticks - 1, 1), false);
    const double first = std::floor(low / step);
    const double last = std::ceil(high / step);
    return {first * step, last * step, static_cast<int>(last - first) + 1};
}

chart::Rgb paletteColour(int column) {
    return rgbOf(kPalette[static_cast<std::size_t>(std::max(column - 1, 0)) % kPalette.size()]);
}

chart::Rgb lighter(chart::Rgb colour, int percent) {
    const double channels[3] = {static_cast<double>(colour.red), static_cast<double>(colour.green),
                                static_cast<double>(colour.blue)};
    const double high = std::max({channels[0], channels[1], channels[2]});
    const double low = std::min({channels[0], channels[1], channels[2]});
    double value = high * percent / 100.0;
    double saturation = high > 0 ? (high - low) / high * 255.0 : 0.0;
    if (value > 255) {
        saturation = std::max(0.0, saturation - (value - 255));
        value = 255;
    }
    // The same hue at the new brightness and saturation: each channel keeps
    // its place between the lowest and the highest.
    const double newLow = value * (255.0 - saturation) / 255.0;
    std::uint8_t out[3];
    for (int i = 0; i < 3; ++i) {
        const double place = high > low ? (channels[i] - low) / (high - low) : 1.0;
        out[i] = static_cast<std::uint8_t>(std::clamp(std::lround(newLow + place * (value - newLow)), 0L, 255L));
    }
    return {out[0], out[1], out[2]};
}

chart::ChartDescription describeChartModel(const ChartModel& m, const ChartWindowLook& window) {
    chart::ChartDescription d;
    const bool lines = m.type != chartType::Area3D && m.type != chartType::Area;
    d.kind = lines ? chart::ChartKind::Line : chart::ChartKind::Area;
    d.title = m.title;
    d.locale = m.locale();
    d.leaveOutMissing = true;

    // The house look.
    chart::Look& look = d.look;
    look.flat = m.flat;
    // The house sizes: the legend at 8 points (10 in a wide window of the
    // 3-D look), the axis labels at 8 or 10 points in the flat look and 10
    // or 12 in the 3-D look, the axis titles at 10.
    look.houseFonts = true;
    look.largeFonts = window.wide;
    look.axisTitlePoints = 10;
    // The title (where there is one) in its box at the top left in both
    // looks: white on red,
    // framed in red, the title picture over the fill, a black shadow; its
    // text at 12 points, 10 where the screen has other than 15 twips a pixel.
    look.titleBox = !m.title.empty();
    look.titleAtTop = true;
    look.titleFill = {255, 0, 0};
    look.titleFrame = {255, 0, 0};
    look.titlePicture = window.titlePicture;
    look.titlePoints = window.twipsPerPixel != 15 ? 10 : 12;
    // What the house look sets that the chart libraries have no counterpart
    // of, and what stands for it: the legend's dropped shadow (Qt Charts'
    // legend has none: left out); the plot's wall thickness and base height
    // (the 3-D graph's walls and floor, drawn without thickness: see
    // View3D); the title's and the legend's location codes (the title box
    // at the top left, the legend under the plot); the plot's unnamed
    // layout values and the category axis's tick style (the libraries' own
    // layout).
    look.seeThroughAreas = false;
    look.areaEdgeDarkness = 150;
    look.squareCorners = false;
    look.titleText = {255, 255, 255};
    look.axisText = m.flat ? chart::Rgb{0, 0, 255} : chart::Rgb{255, 255, 0};
    look.legendText = m.flat ? chart::Rgb{0, 0, 0} : chart::Rgb{255, 255, 0};
    if (m.flat) {
        look.backdrop = {255, 255, 192};
        look.plotArea = chart::Rgb{255, 255, 192};
    } else {
        look.gradient = true;
        look.gradientFrom = {0, 255, 0};
        look.plotArea = chart::Rgb{0, 0, 0};
        look.plotAreaAlpha = 60;
    }

    const chart::Rgb groundGreen = chart::threeDColoursOf(d).ground;
    // The series: areas with the largest (the last column) at the back, so
    // that the smaller stay in sight.
    const int rows = m.rowCount();
    const int columns = m.columnCount();
    std::vector<int> order;
    for (int c = 1; c <= columns; ++c)
        order.push_back(c);
    if (!lines) std::reverse(order.begin(), order.end());
    for (const int c : order) {
        const auto own = m.seriesColours.find(c);
        chart::Rgb colour = own != m.seriesColours.end() ? rgbOf(own->second) : paletteColour(c);
        if (m.type == chartType::Area3D) colour = lighter(colour, 120);
        // On the gradient of the 3-D look the palette's dark colours (its
        // blue) would hardly show: they are lightened until they stand out
        // on the green halfway down. A column's own colour stays as chosen.
        if (!m.flat && own == m.seriesColours.end()) colour = chart::seriesColourOn(groundGreen, colour);
        d.series.emplace_back(m.columnLabel(c), chart::SeriesDraw::AsChart, false, 2, colour);
    }
    double low = 0, high = 0;
    bool any = false;
    d.values.assign(static_cast<std::size_t>(rows), std::vector<std::optional<double>>(order.size()));
    for (int r = 1; r <= rows; ++r) {
        d.rowLabels.push_back(m.rowLabelCount > 0 ? m.rowLabel(r) : std::string());
        for (std::size_t s = 0; s < order.size(); ++s)
            if (const auto v = m.value(r, order[s])) {
                d.values[static_cast<std::size_t>(r - 1)][s] = *v;
                low = any ? std::min(low, *v) : *v;
                high = any ? std::max(high, *v) : *v;
                any = true;
            }
    }

    // The axes.
    if (!lines) low = std::min(low, 0.0);
    if (!(high > low)) high = low + 1;
    d.valueAxis.range = looseRoundRange(low, high);
    d.valueAxis.format = m.yAxis.labelFormat.empty() ? patternForSpan(high - low) : m.yAxis.labelFormat;
    d.valueAxis.title = m.yAxis.titleVisible ? m.yAxis.title : std::string();
    d.valueAxis.visible = !m.yAxis.hidden;
    d.firstPosition = 1;
    d.categoryAxis.range = chart::AxisRange{1, static_cast<double>(std::max(2, rows)), 2};
    d.categoryAxis.mostLabels = m.xAxis.labelEvery > 0 ? 0 : 10;
    d.categoryAxis.gridLines = false;
    d.categoryAxis.title = m.xAxis.titleVisible ? m.xAxis.title : std::string();
    d.categoryAxis.visible = !m.xAxis.hidden;

    // A three-dimensional area in the 3-D look stands in its 3-D view;
    // every other chart type is a flat one, drawn from the front.
    if (!m.flat && m.type == chartType::Area3D)
        d.view = chart::View3D{static_cast<double>(m.rotation), static_cast<double>(m.elevation),
                               static_cast<double>(m.wallWidth), static_cast<double>(m.baseHeight)};

    d.legend = m.legend && columns > 0;
    d.legendPlace = m.legendBelow ? chart::LegendPlace::Bottom : chart::LegendPlace::Right;
    return d;
}

}  // namespace zb::tools
