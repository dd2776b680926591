// What the flat and the 3-D drawings of a graphs-window chart share; see
// graph_chart.h.
#include "app/results/logic/graph_chart.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zb::results {

namespace {

// The colours series take in turn where the chart gives none.
constexpr std::array<GraphRgb, 8> kTurnColours = {{{0, 0, 255},
                                                   {255, 0, 0},
                                                   {0, 160, 0},
                                                   {255, 128, 0},
                                                   {128, 0, 160},
                                                   {0, 160, 160},
                                                   {0, 128, 0},
                                                   {160, 160, 0}}};

}  // namespace

SeriesDraw seriesDrawOf(const GraphChart& chart, int s) {
    const SeriesDraw own = chart.series[static_cast<std::size_t>(s)].draw;
    if (chart.kind == GraphKind::Combination && own != SeriesDraw::AsChart) return own;
    switch (chart.kind) {
        case GraphKind::Line:
            return SeriesDraw::Line;
        case GraphKind::Area:
            return SeriesDraw::Area;
        default:
            return SeriesDraw::Bar;
    }
}

GraphRgb turnColour(int k) {
    return kTurnColours[static_cast<std::size_t>(std::max(k, 0)) % kTurnColours.size()];
}

GraphRgb seriesColourOf(const GraphChart& chart, int s) {
    const auto& own = chart.series[static_cast<std::size_t>(s)].colour;
    return own ? *own : turnColour(s);
}

LogRange logRangeOf(double leastAboveZero, double largest) {
    LogRange range;
    if (!(leastAboveZero > 0) || !std::isfinite(leastAboveZero)) return range;
    const double bottom = std::floor(std::log10(leastAboveZero));
    const double top = largest > 0 ? std::ceil(std::log10(largest)) : bottom + 1;
    range.decades = std::max(1, static_cast<int>(top - bottom));
    range.low = std::pow(10.0, bottom);
    range.high = std::pow(10.0, bottom + range.decades);
    return range;
}

std::vector<double> niceTicks(double low, double high, int most) {
    if (!(high > low)) {
        const double pad = low == 0 ? 1 : std::fabs(low) * 0.1;
        low -= pad;
        high += pad;
    }
    const double rough = (high - low) / std::max(most - 1, 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = m * magnitude;
        if (step >= rough) break;
    }
    // The ends enclose the values: the first tick at or below the low end,
    // the last at or above the high end, so that nothing is drawn past them.
    const double first = std::floor(low / step) * step;
    const double slack = step * 1e-9;
    std::vector<double> ticks;
    for (int k = 0; k < 50; ++k) {
        const double t = first + k * step;
        ticks.push_back(std::fabs(t) < slack ? 0.0 : t);
        if (t >= high - slack) break;
    }
    if (ticks.size() < 2) ticks.push_back(first + step);
    return ticks;
}

}  // namespace zb::results
