// The chart description's rows, series colours and axes; see
// chart_description.h.
#include "common/chart/chart_description.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/format/axis_format.h"

namespace zb::chart {

namespace {

// The colours series take in turn where the chart gives none.
constexpr std::array<Rgb, 8> kTurnColours = {{{0, 0, 255},
                                              {255, 0, 0},
                                              {0, 160, 0},
                                              {255, 128, 0},
                                              {128, 0, 160},
                                              {0, 160, 160},
                                              {0, 128, 0},
                                              {160, 160, 0}}};

}  // namespace

// Starts from the defaults of `Look` and overrides some of them, so a field not assigned here
// follows any change to its default in the struct.
Look plainLook() {
    Look look;
    look.backdrop = {255, 255, 255};
    look.axisText = {64, 64, 68};
    look.legendText = {64, 64, 68};
    look.titleText = {64, 64, 68};
    look.squareCorners = false;
    look.houseFonts = false;
    look.seeThroughAreas = false;
    look.areaEdgeDarkness = 100;
    look.barsEdgedInColour = true;
    look.titleBox = false;
    look.titlePoints = 0;
    return look;
}

// Label and values share a row index only if both lists were equally long before the call. After
// `setSeriesValues` with three rows and no labels, the new label would land at row 0 and its
// values at row 3.
void ChartDescription::addRow(std::string label, const std::vector<double>& rowValues) {
    rowLabels.push_back(std::move(label));
    std::vector<std::optional<double>> row(rowValues.begin(), rowValues.end());
    values.push_back(std::move(row));
}

std::optional<double> ChartDescription::value(int row, int seriesIndex) const {
    if (row < 0 || row >= static_cast<int>(values.size())) return std::nullopt;
    // Rows may differ in length, so the column is checked against this row's own cells and not
    // against the count of series.
    const auto& cells = values[static_cast<std::size_t>(row)];
    if (seriesIndex < 0 || seriesIndex >= static_cast<int>(cells.size())) return std::nullopt;
    return cells[static_cast<std::size_t>(seriesIndex)];
}

std::string ChartDescription::rowLabel(int row) const {
    if (row < 0 || row >= static_cast<int>(rowLabels.size())) return {};
    return rowLabels[static_cast<std::size_t>(row)];
}

// Yields one entry per row of `values`; rows that have only a label add none, so the result can be
// shorter than `rows()`.
std::vector<double> ChartDescription::seriesValues(int seriesIndex) const {
    std::vector<double> out;
    out.reserve(values.size());
    for (int r = 0; r < static_cast<int>(values.size()); ++r)
        out.push_back(value(r, seriesIndex).value_or(0.0));
    return out;
}

void setSeriesValues(ChartDescription& chart, const std::vector<std::vector<double>>& perSeries) {
    std::size_t rows = 0;
    for (const auto& list : perSeries)
        rows = std::max(rows, list.size());
    // Replaces all earlier values but leaves labels and series alone. Sizing every row first keeps
    // the writes below in range: lists {1, 2, 3} and {4} give three rows of two cells, with the
    // second cell of rows 1 and 2 unwritten.
    chart.values.assign(rows, std::vector<std::optional<double>>(perSeries.size()));
    for (std::size_t s = 0; s < perSeries.size(); ++s)
        for (std::size_t r = 0; r < perSeries[s].size(); ++r)
            chart.values[r][s] = perSeries[s][r];
}

// `s` must be a valid index into `series`; it is not checked here.
SeriesDraw seriesDrawOf(const ChartDescription& chart, int s) {
    const SeriesDraw own = chart.series[static_cast<std::size_t>(s)].draw;
    if (chart.kind == ChartKind::Combination && own != SeriesDraw::AsChart) return own;
    switch (chart.kind) {
        case ChartKind::Line:
            return SeriesDraw::Line;
        case ChartKind::Area:
            return SeriesDraw::Area;
        // Also reached by a combination's series that names no kind of its own, which is therefore
        // drawn as bars.
        default:
            return SeriesDraw::Bar;
    }
}

Rgb turnColour(int k) {
    // A negative `k` counts as 0, and the turn wraps: 8 gives the first colour again, 9 the
    // second.
    return kTurnColours[static_cast<std::size_t>(std::max(k, 0)) % kTurnColours.size()];
}

Rgb seriesColourOf(const ChartDescription& chart, int s) {
    const auto& own = chart.series[static_cast<std::size_t>(s)].colour;
    return own ? *own : turnColour(s);
}

namespace {

// The relative luminance of a colour of the sRGB space.
double luminanceOf(const Rgb& c) {
    // Undoes the sRGB transfer curve, since the weights below hold only for linear light. The
    // weights add up to 1, so black gives 0 and white 1.
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

}  // namespace

double contrastOf(const Rgb& a, const Rgb& b) {
    const double la = luminanceOf(a), lb = luminanceOf(b);
    // Taking the larger over the smaller makes the order of the arguments irrelevant, and the 0.05
    // keeps the divisor above zero for black.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb readableOn(const Rgb& ground, const Rgb& wanted) {
    if (contrastOf(wanted, ground) >= kReadableContrast) return wanted;
    constexpr Rgb kBlackText{0, 0, 0}, kWhiteText{255, 255, 255};
    // The better of the two always reaches the limit: the contrasts of any ground with black and
    // with white multiply to 21, so the larger is at least about 4.58.
    return contrastOf(kBlackText, ground) >= contrastOf(kWhiteText, ground) ? kBlackText : kWhiteText;
}

Rgb seriesColourOn(const Rgb& ground, const Rgb& wanted) {
    if (contrastOf(wanted, ground) >= kSeriesContrast) return wanted;
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    // Whichever end contrasts more with the ground is also certain to pass kSeriesContrast, so the
    // search below has a valid last resort.
    const Rgb towards = contrastOf(white, ground) >= contrastOf(black, ground) ? white : black;
    constexpr int kParts = 32;  // the steps from the colour to white or black
    const auto mixed = [&](int part) {
        const auto channel = [&](std::uint8_t from, std::uint8_t to) {
            // Adding half of `kParts` rounds to the nearest value: from 0 towards 255 at part 8
            // gives (2040 + 16) / 32 = 64.
            return static_cast<std::uint8_t>((from * (kParts - part) + to * part + kParts / 2) / kParts);
        };
        return Rgb{channel(wanted.red, towards.red), channel(wanted.green, towards.green),
                   channel(wanted.blue, towards.blue)};
    };
    // Goes up from the smallest mix so that the first hit stays closest to `wanted`. Contrast may
    // fall before it rises, when the mix passes through the ground's own brightness, so a search
    // by halving would not do.
    for (int part = 1; part < kParts; ++part)
        if (contrastOf(mixed(part), ground) >= kSeriesContrast) return mixed(part);
    return towards;
}

LogRange logRangeOf(double leastAboveZero, double largest) {
    LogRange range;
    // Written as a negated comparison so that NaN is turned away too and gets the default range.
    if (!(leastAboveZero > 0) || !std::isfinite(leastAboveZero)) return range;
    const double bottom = std::floor(std::log10(leastAboveZero));
    const double top = largest > 0 ? std::ceil(std::log10(largest)) : bottom + 1;
    // For 3 and 250 the powers are 0 and 3: three decades, from 1 to 1000. For 10 and 10 both
    // powers are 1, and the minimum of one decade gives 10 to 100.
    range.decades = std::max(1, static_cast<int>(top - bottom));
    range.low = std::pow(10.0, bottom);
    // Built from `decades` rather than `top`, so that the end agrees with the one-decade minimum.
    range.high = std::pow(10.0, bottom + range.decades);
    return range;
}

std::vector<double> niceTicks(double low, double high, int most) {
    // Equal ends would make the step 0 and its logarithm infinite. A lone 5 becomes 4.5 to 5.5, a
    // lone 0 becomes -1 to 1.
    if (!(high > low)) {
        const double pad = low == 0 ? 1 : std::fabs(low) * 0.1;
        low -= pad;
        high += pad;
    }
    // `most` ticks leave `most - 1` gaps. It sets the step and does not cap the count: 5 to 105
    // with 6 gives step 20 and the seven ticks 0 to 120.
    const double rough = (high - low) / std::max(most - 1, 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    // Takes the first step that is not below the rough one: 3 to 47 with 6 ticks gives rough 8.8
    // and magnitude 1, so step 10 and ticks 0 to 50.
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = m * magnitude;
        if (step >= rough) break;
    }
    // The ends enclose the values: the first tick at or below the low end,
    // the last at or above the high end, so that nothing is drawn past them.
    const double first = std::floor(low / step) * step;
    // Absorbs rounding error: a tick a hair below `high` still ends the axis, and one a hair off
    // zero becomes exactly 0.
    const double slack = step * 1e-9;
    std::vector<double> ticks;
    // The bound ends the loop even if rounding keeps `t` from reaching the high end.
    for (int k = 0; k < 50; ++k) {
        const double t = first + k * step;
        ticks.push_back(std::fabs(t) < slack ? 0.0 : t);
        if (t >= high - slack) break;
    }
    if (ticks.size() < 2) ticks.push_back(first + step);
    return ticks;
}

std::vector<AxisTick> axisTicks(const Axis& axis, const AxisRange& range, const fmt::FormatLocale& locale) {
    // At least two ticks, which also keeps the divisor `count - 1` above zero.
    const int count = std::max(range.ticks, 2);
    std::vector<AxisTick> ticks;
    ticks.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Each tick is worked out from the low end, so rounding does not build up: 0 to 1 with 5
        // ticks gives 0, 0.25, 0.5, 0.75 and 1.
        const double value = range.low + (range.high - range.low) * i / (count - 1);
        ticks.push_back(
            {value, axis.format.empty() ? std::string() : fmt::formatAxisNumber(value, axis.format, locale).text});
    }
    return ticks;
}

}  // namespace zb::chart
