// The live chart of the results window; see stats_chart.h.
#include "app/results/logic/stats_chart.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "common/format/number_format.h"

namespace zb::results {

// Turns processor counters and table figures into the points and axis limits of a live area chart.
// Two readings of the system times, taken apart, give a load percentage, which the history stores
// beside each seat's figures. The history shifts its points left at each sample, so the newest is
// last, and the axis code relies on that order when it looks at the final two points.
std::optional<SystemTimes> parseSystemTimes(const std::string& procStat) {
    std::istringstream lines(procStat);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        if (name != "cpu") continue;
        std::int64_t v[8] = {};
        int n = 0;
        while (n < 8 && words >> v[n])
            ++n;
        // The first four counters are required; later ones that are absent stay 0.
        if (n < 4) return std::nullopt;
        const auto [user, nice, system, idle, iowait, irq, softirq, steal] = v;
        SystemTimes t;
        t.idle = idle + iowait;
        // Kernel time includes idle time, so kernel plus user is the whole and idle must not be
        // added again.
        t.kernel = system + irq + softirq + steal + t.idle;
        t.user = user + nice;
        return t;
    }
    return std::nullopt;
}

std::optional<SystemTimes> readSystemTimes() {
    std::ifstream file("/proc/stat");
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return parseSystemTimes(text.str());
}

// The counters are cumulative, so only differences matter. If idle grows by 150, kernel by 170 and
// user by 30, the total is 200 and the load 25. Identical readings give no result, which also
// avoids dividing by zero.
std::optional<int> cpuLoadPercent(const SystemTimes& before, const SystemTimes& now) {
    const std::int64_t idle = now.idle - before.idle;
    const std::int64_t total = (now.kernel - before.kernel) + (now.user - before.user);
    if (total <= 0) return std::nullopt;
    const double load = 100.0 * static_cast<double>(total - idle) / static_cast<double>(total);
    return static_cast<int>(fmt::roundHalfEven(load));
}

void StatsHistory::sample(int seats, const std::function<std::optional<float>(int seat, int series)>& figure,
                          std::optional<int> load) {
    for (int s = 1; s <= std::min(seats, 7); ++s) {
        auto& seat = history_[static_cast<std::size_t>(s)];
        // After the shift the last point still holds its old value, so a sample without a new
        // figure repeats the previous one.
        for (auto& series : seat)
            for (int p = 0; p + 1 < kChartPoints; ++p)
                series[static_cast<std::size_t>(p)] = series[static_cast<std::size_t>(p + 1)];
        auto& sampled = sampled_[static_cast<std::size_t>(s)];
        for (int k = 0; k < kCpuSeries; ++k) {
            const auto value = figure(s, k);
            if (value) seat[static_cast<std::size_t>(k)].back() = *value;
            auto& count = sampled[static_cast<std::size_t>(k)];
            // Counting starts with the first real value and then goes on through gaps: none, 5,
            // none gives counts 0, 1, 2 and the points 5, 5.
            if (value || count > 0) count = std::min(count + 1, kChartPoints);
        }
        if (load) seat[kCpuSeries].back() = static_cast<float>(*load);
        if (load || sampled[kCpuSeries] > 0)
            sampled[kCpuSeries] = std::min(sampled[kCpuSeries] + 1, kChartPoints);
    }
}

// The span views the stored history, so the next sample changes what a caller still holds.
std::span<const float> StatsHistory::points(int seat, int series) const {
    return history_.at(static_cast<std::size_t>(seat)).at(static_cast<std::size_t>(series));
}

std::span<const float> StatsHistory::sampledPoints(int seat, int series) const {
    const std::span<const float> all = points(seat, series);
    const int count = sampled_.at(static_cast<std::size_t>(seat)).at(static_cast<std::size_t>(series));
    return all.last(static_cast<std::size_t>(count));
}

AxisRange chartAxisRange(std::span<const float> points, bool cpuSeries) {
    double lo = 100000000.0, hi = -1000000000.0;
    bool any = false;
    for (float p : points)
        if (p != 0) {
            any = true;
            lo = std::min(lo, static_cast<double>(p));
            hi = std::max(hi, static_cast<double>(p));
        }
    if (!any) {
        lo = -1;
        hi = 1;
    }
    // A single distinct value would give an axis of no height; 5 becomes 4 to 6.
    if (lo == hi) {
        lo -= 1;
        hi += 1;
    }
    if (cpuSeries) {
        lo = 0;
        hi = 100;
    }
    // When the last two points both lie on a limit, the range grows by its own height on that
    // side, keeping the line off the edge: 2, 4, 4 turns 2 to 4 into 2 to 6. This runs after the
    // fixed 0 to 100, so a load held at 100 raises the top to 200.
    if (points.size() >= 2) {
        const double last = points[points.size() - 1];
        const double prev = points[points.size() - 2];
        if (last == lo && prev == lo) lo = last - (hi - lo);
        if (last == hi && prev == hi) hi = (hi - lo) + last;
    }
    return {lo, hi};
}

chart::ChartDescription liveChart(std::span<const float> points, bool cpuSeries) {
    chart::ChartDescription d;
    d.kind = chart::ChartKind::Area;
    d.look = chart::plainLook();
    chart::Series series;
    series.colour = kLiveChartBlue;
    d.series.push_back(std::move(series));
    chart::setSeriesValues(d, {std::vector<double>(points.begin(), points.end())});
    d.firstPosition = 1;
    const AxisRange range = chartAxisRange(points, cpuSeries);
    d.valueAxis.range = chart::AxisRange{range.lo, range.hi, 5};
    d.categoryAxis.visible = false;
    d.legend = false;
    d.margin = 2;
    return d;
}

}  // namespace zb::results
