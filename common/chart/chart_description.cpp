// The chart description's axes; see chart_description.h.
#include "common/chart/chart_description.h"

#include <algorithm>

#include "common/format/number_format.h"

namespace zb::chart {

std::vector<AxisTick> axisTicks(const Axis& axis) {
    const int count = std::max(axis.ticks, 2);
    std::vector<AxisTick> ticks;
    ticks.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double value = axis.low + (axis.high - axis.low) * i / (count - 1);
        ticks.push_back({value, axis.format.empty() ? std::string() : fmt::formatNumber(value, axis.format)});
    }
    return ticks;
}

Axis categoryRange(const ChartDescription& chart) {
    std::size_t most = 1;
    for (const Series& s : chart.series)
        most = std::max(most, s.values.size());
    Axis axis = chart.categoryAxis;
    axis.low = 1;
    axis.high = static_cast<double>(most);
    return axis;
}

}  // namespace zb::chart
