// Charts as 3-D surfaces, and which charts are drawn so; see chart_layers.h.
#include "common/chart/chart_layers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "common/format/axis_format.h"

namespace zb::chart {

namespace {

constexpr const char* kPlainPattern = "#,##0.##";  // a secondary axis without a pattern of its own
constexpr const char* kShareOfRowPattern = "0%";

// The values as drawn, row by row: shares of the row's sum on a
// percent-of-row scale, the chart's own otherwise; a cell never written is 0.
std::vector<std::vector<double>> drawnRows(const ChartDescription& g) {
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(g.rows()));
    for (int r = 0; r < g.rows(); ++r) {
        double sum = 0;
        for (int s = 0; s < g.columns(); ++s)
            sum += g.value(r, s).value_or(0.0);
        for (int s = 0; s < g.columns(); ++s) {
            double v = g.value(r, s).value_or(0.0);
            if (g.valueAxis.scale == AxisScale::PercentOfRow) v = sum != 0 ? v / sum : 0;
            rows[static_cast<std::size_t>(r)].push_back(v);
        }
    }
    return rows;
}

// Ticks over [low, high] in exactly `segments` nice steps, the ends among
// them: the secondary axis's, which stand beside the value axis's.
std::vector<double> ticksInSteps(double low, double high, int segments) {
    if (!(high > low)) {
        const double pad = low == 0 ? 1 : std::fabs(low) * 0.1;
        low -= pad;
        high += pad;
    }
    const double rough = (high - low) / segments;
    double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    for (int tries = 0; tries < 8; ++tries, magnitude *= 10)
        for (const double m : {1.0, 2.0, 2.5, 5.0}) {
            const double step = m * magnitude;
            const double first = std::floor(low / step) * step;
            if (first + step * segments < high - step * 1e-9) continue;
            std::vector<double> ticks;
            for (int i = 0; i <= segments; ++i) {
                const double t = first + step * i;
                ticks.push_back(std::fabs(t) < step * 1e-9 ? 0.0 : t);
            }
            return ticks;
        }
    std::vector<double> ticks;
    for (int i = 0; i <= segments; ++i)
        ticks.push_back(low + (high - low) * i / segments);
    return ticks;
}

// The height on the value axis a fraction of its way up.
double heightAt(const LayerAxis& axis, double fraction) {
    if (axis.log) return axis.low * std::pow(axis.high / axis.low, fraction);
    return axis.low + (axis.high - axis.low) * fraction;
}

// A curve through the values at x = 0, 1, ...: the values themselves, or,
// smoothed, kSmoothSteps points from each row to the next on a curve that
// passes through every value (its ends held level).
struct Curve {
    std::vector<double> x, y;
};
Curve curveThrough(const std::vector<double>& values, bool smoothed) {
    Curve c;
    const int n = static_cast<int>(values.size());
    const auto at = [&](int i) { return values[static_cast<std::size_t>(std::clamp(i, 0, n - 1))]; };
    for (int i = 0; i < n; ++i) {
        c.x.push_back(i);
        c.y.push_back(at(i));
        if (!smoothed || i == n - 1) continue;
        const double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        for (int k = 1; k < kSmoothSteps; ++k) {
            const double t = static_cast<double>(k) / kSmoothSteps;
            c.x.push_back(i + t);
            c.y.push_back(0.5 * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                                 (3 * p1 - p0 - 3 * p2 + p3) * t * t * t));
        }
    }
    return c;
}

// A point along one way of a surface: where it stands, and whether it is on
// the surface's edge (where the surface comes down to its base).
struct Stop {
    double at;
    bool edge;
};
// The stops over the points `inner` (two at least, rising), with a wall at
// each end: the first and last points on the edge, the next ones in by kWall.
std::vector<Stop> walled(const std::vector<double>& inner) {
    std::vector<Stop> stops;
    stops.push_back({inner.front(), true});
    stops.push_back({inner.front() + kWall, false});
    for (std::size_t i = 1; i + 1 < inner.size(); ++i)
        stops.push_back({inner[i], false});
    stops.push_back({inner.back() - kWall, false});
    stops.push_back({inner.back(), true});
    return stops;
}

// A walled surface over the stops: the top inside, the base on the edges.
// `top` and `base` give the heights at the i-th stop along x.
template <class Top, class Base>
LayerGrid walledSurface(const std::vector<Stop>& along, const std::vector<Stop>& deep, Top top, Base base) {
    LayerGrid grid;
    for (const Stop& z : deep) {
        std::vector<LayerPoint> row;
        for (std::size_t i = 0; i < along.size(); ++i) {
            const bool inside = !z.edge && !along[i].edge;
            row.push_back({along[i].at, inside ? top(i) : base(i), z.at});
        }
        grid.push_back(std::move(row));
    }
    return grid;
}

}  // namespace

ThreeDColours threeDColoursOf(const ChartDescription& chart) {
    const Look& look = chart.look;
    Rgb top = look.flat ? Rgb{255, 255, 192} : look.backdrop;
    Rgb bottom = top;
    if (look.gradient && !look.flat) {
        top = look.gradientFrom;
        bottom = Rgb{0, 0, 0};
    }
    const auto midway = [](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>((static_cast<int>(a) + static_cast<int>(b) + 1) / 2);
    };
    const Rgb ground{midway(top.red, bottom.red), midway(top.green, bottom.green),
                     midway(top.blue, bottom.blue)};
    return {ground, top, bottom, readableOn(ground, look.axisText), readableOn(ground, look.legendText)};
}

ThreeDForm threeDFormOf(const ChartDescription& chart) {
    if (chart.rows() == 0 || chart.columns() == 0) return ThreeDForm::None;
    // A surface needs two points each way.
    if (chart.kind == ChartKind::Surface)
        return chart.rows() >= 2 && chart.columns() >= 2 ? ThreeDForm::Surface : ThreeDForm::None;
    if (!chart.view || chart.kind == ChartKind::Bubble || chart.kind == ChartKind::Doughnut)
        return ThreeDForm::None;
    // Plain bars on one linear (or percent) scale are a chart of 3-D bars.
    bool plainBars = chart.kind == ChartKind::Bar && !chart.stacked &&
                     chart.valueAxis.scale != AxisScale::Log && !chart.secondaryAxis.visible;
    for (const Series& s : chart.series)
        plainBars = plainBars && (s.draw == SeriesDraw::AsChart || s.draw == SeriesDraw::Bar);
    if (plainBars) return ThreeDForm::Bars;
    // Everything else is drawn series by series; a ribbon or a slab needs
    // two points, a bar one.
    for (int s = 0; s < chart.columns(); ++s)
        if (seriesDrawOf(chart, s) != SeriesDraw::Bar && chart.rows() < 2) return ThreeDForm::None;
    return ThreeDForm::Layers;
}

bool seriesNamedUnderGraph(const ChartDescription& chart) {
    const bool named = std::any_of(chart.series.begin(), chart.series.end(),
                                   [](const Series& s) { return !s.name.empty(); });
    if (!named) return false;
    switch (threeDFormOf(chart)) {
        case ThreeDForm::Bars:
            return chart.columns() > 1;
        case ThreeDForm::Layers:
            return graphLayersOf(chart).lanes.size() > 1;
        default:
            return false;
    }
}

double surfaceRotationOf(const ChartDescription& g) {
    const double rotation = g.view ? g.view->rotation : 0.0;
    const auto rows = drawnRows(g);
    if (rows.size() < 2) return rotation;
    const auto highest = [](const std::vector<double>& row) {
        return row.empty() ? 0.0 : *std::max_element(row.begin(), row.end());
    };
    constexpr double kDegrees = 3.14159265358979323846 / 180;
    const bool nearFirst = std::cos(rotation * kDegrees) > 0;
    const double nearEnd = highest(nearFirst ? rows.front() : rows.back());
    const double farEnd = highest(nearFirst ? rows.back() : rows.front());
    if (nearEnd <= farEnd) return rotation;
    const double turned = std::remainder(rotation + 180, 360.0);
    return turned == -180 ? 180 : turned;
}

GraphLayers graphLayersOf(const ChartDescription& g) {
    GraphLayers out;
    const int rowCount = g.rows();
    const int columns = g.columns();
    const auto values = drawnRows(g);
    const bool log = g.valueAxis.scale == AxisScale::Log;
    const auto onSecondary = [&](int s) {
        return g.secondaryAxis.visible && g.series[static_cast<std::size_t>(s)].secondaryAxis;
    };

    // 1. Lanes: one per series, the series of a stack (those on the value
    // axis) sharing the lane of the first of them.
    std::vector<int> laneOf(static_cast<std::size_t>(columns));
    int stackLane = -1;
    for (int s = 0; s < columns; ++s) {
        const std::string& name = g.series[static_cast<std::size_t>(s)].name;
        const bool stacks = g.stacked && !onSecondary(s);
        if (stacks && stackLane >= 0) {
            out.lanes[static_cast<std::size_t>(stackLane)] += "/" + name;
        } else {
            if (stacks) stackLane = static_cast<int>(out.lanes.size());
            out.lanes.push_back(name);
        }
        laneOf[static_cast<std::size_t>(s)] = stacks ? stackLane : static_cast<int>(out.lanes.size()) - 1;
    }

    // 2. Each series' bottom and top in its row: a stacked series stands on
    // the ones before it, any other on 0.
    std::vector<std::vector<double>> bottom(static_cast<std::size_t>(columns)), top(bottom);
    std::vector<double> stackTop(static_cast<std::size_t>(rowCount), 0.0);
    for (int s = 0; s < columns; ++s) {
        const bool stacks = g.stacked && !onSecondary(s);
        for (int r = 0; r < rowCount; ++r) {
            const double v = values[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)];
            double& runningTop = stackTop[static_cast<std::size_t>(r)];
            bottom[static_cast<std::size_t>(s)].push_back(stacks ? runningTop : 0.0);
            top[static_cast<std::size_t>(s)].push_back(stacks ? runningTop + v : v);
            if (stacks) runningTop += v;
        }
    }

    // 3. The ranges of the two sides, each from 0 to its values; on a log
    // scale from the decade below the least value above 0 to the decade
    // above the largest (one decade at least).
    double low[2] = {0, 0}, high[2] = {0, 0};
    double leastAboveZero = std::numeric_limits<double>::infinity();
    for (int s = 0; s < columns; ++s) {
        const int side = onSecondary(s) ? 1 : 0;
        for (const auto* list : {&bottom[static_cast<std::size_t>(s)], &top[static_cast<std::size_t>(s)]})
            for (const double v : *list) {
                low[side] = std::min(low[side], v);
                high[side] = std::max(high[side], v);
                if (side == 0 && v > 0) leastAboveZero = std::min(leastAboveZero, v);
            }
    }
    LayerAxis& axis = out.values;
    if (log) {
        axis.log = true;
        const LogRange range = logRangeOf(leastAboveZero, high[0]);
        axis.segments = range.decades;
        axis.low = range.low;
        axis.high = range.high;
        axis.format = g.valueAxis.format;
    } else {
        // The ends hold every value: one a hair past the end tick (a Single
        // read back as a Double) would be cut off by the graph.
        const std::vector<double> ticks = niceTicks(low[0], high[0]);
        axis.low = std::min(ticks.front(), low[0]);
        axis.high = std::max(ticks.back(), high[0]);
        axis.segments = static_cast<int>(ticks.size()) - 1;
        axis.format = g.valueAxis.scale == AxisScale::PercentOfRow ? kShareOfRowPattern : g.valueAxis.format;
    }

    // 4. The secondary axis: as many steps as the value axis, each tick at
    // the height of the value axis's tick beside it.
    bool anySecondary = false;
    for (int s = 0; s < columns; ++s)
        anySecondary = anySecondary || onSecondary(s);
    std::vector<double> secondary;
    if (anySecondary) secondary = ticksInSteps(low[1], high[1], axis.segments);
    // The labels as the flat chart writes them: an exponent pattern as plain
    // figures of as many decimals as the axis's span needs, in the chart's
    // locale.
    const std::string pattern =
        g.secondaryAxis.format.empty()
            ? kPlainPattern
            : fmt::plainAxisPattern(g.secondaryAxis.format, secondary.empty() ? 0 : secondary.front(),
                                    secondary.empty() ? 0 : secondary.back());
    const std::string own =
        axis.format.empty() ? kPlainPattern : fmt::plainAxisPattern(axis.format, axis.low, axis.high);
    for (int i = 0; i <= axis.segments; ++i) {
        const double at = heightAt(axis, static_cast<double>(i) / axis.segments);
        // A log scale without a pattern writes its decades as they are (0.001, 1000).
        char decade[32];
        std::snprintf(decade, sizeof decade, "%g", at);
        out.valueTicks.push_back({at, log && axis.format.empty()
                                          ? std::string(decade)
                                          : fmt::formatAxisNumber(at, own, g.locale).text});
        if (anySecondary)
            out.secondaryTicks.push_back(
                {at, fmt::formatAxisNumber(secondary[static_cast<std::size_t>(i)], pattern, g.locale).text});
    }
    // The height a value of series s is drawn at.
    const auto height = [&](int s, double v) {
        if (onSecondary(s))
            v = heightAt(axis, (v - secondary.front()) / (secondary.back() - secondary.front()));
        return log ? std::max(v, axis.low) : v;
    };

    // 5. The surfaces, series by series.
    for (int s = 0; s < columns; ++s) {
        GraphLayer layer;
        layer.name = g.series[static_cast<std::size_t>(s)].name;
        layer.colour = seriesColourOf(g, s);
        layer.lane = laneOf[static_cast<std::size_t>(s)];
        layer.secondary = onSecondary(s);
        const double front = layer.lane - kLaneDepth / 2, back = layer.lane + kLaneDepth / 2;
        const auto& tops = top[static_cast<std::size_t>(s)];
        const auto& bottoms = bottom[static_cast<std::size_t>(s)];
        switch (seriesDrawOf(g, s)) {
            case SeriesDraw::Bar: {
                layer.shape = LayerShape::Boxes;
                const std::vector<Stop> deep = walled({front, back});
                for (int r = 0; r < rowCount; ++r) {
                    const double to = height(s, tops[static_cast<std::size_t>(r)]);
                    const double from = height(s, bottoms[static_cast<std::size_t>(r)]);
                    if (to == from) continue;
                    const std::vector<Stop> along = walled({r - kBarWidth / 2, r + kBarWidth / 2});
                    layer.surfaces.push_back(walledSurface(
                        along, deep, [&](std::size_t) { return to; }, [&](std::size_t) { return from; }));
                }
                break;
            }
            case SeriesDraw::Line: {
                layer.shape = LayerShape::Ribbon;
                if (rowCount < 2) break;
                const Curve curve = curveThrough(tops, g.smoothed);
                LayerGrid grid;
                for (const double z : {front, back}) {
                    std::vector<LayerPoint> row;
                    for (std::size_t i = 0; i < curve.x.size(); ++i)
                        row.push_back({curve.x[i], height(s, curve.y[i]), z});
                    grid.push_back(std::move(row));
                }
                layer.surfaces.push_back(std::move(grid));
                break;
            }
            default: {
                layer.shape = LayerShape::Slab;
                if (rowCount < 2) break;
                // The base follows the curve of the series below, so that a
                // stack's slabs meet.
                const Curve upper = curveThrough(tops, g.smoothed);
                const Curve lower = curveThrough(bottoms, g.smoothed);
                const std::vector<Stop> along = walled(upper.x);
                // Stop i of `along` stands over curve point i, the two walls'
                // inner stops over the first and last points.
                const auto pointOf = [&](std::size_t i) {
                    return std::clamp<std::size_t>(i == 0 ? 0 : i - 1, 0, upper.x.size() - 1);
                };
                layer.surfaces.push_back(walledSurface(
                    along, walled({front, back}),
                    [&](std::size_t i) { return height(s, upper.y[pointOf(i)]); },
                    [&](std::size_t i) { return height(s, lower.y[pointOf(i)]); }));
                break;
            }
        }
        out.layers.push_back(std::move(layer));
    }

    out.categories = g.rowLabels;
    out.xLow = -0.5;
    out.xHigh = std::max(rowCount, 1) - 0.5;
    out.zLow = -0.5;
    out.zHigh = std::max(static_cast<int>(out.lanes.size()), 1) - 0.5;
    return out;
}

}  // namespace zb::chart
