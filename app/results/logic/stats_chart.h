// The live chart of the results window: the last 20 samples of one figure of
// one seat (SCORE, IBA%, win rate, standard deviation per hour, DI, N0 of the
// seat summary) or of the processors' load, taken on every tick of a run;
// the load worked out from two readings of the kernel's processor times; and
// the range of the chart's value axis; and the chart's description.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "common/chart/chart_description.h"

namespace zb::results {

// The system's processor times in the kernel's units: idle, kernel (which
// includes the idle time) and user.
struct SystemTimes {
    std::int64_t idle = 0;
    std::int64_t kernel = 0;
    std::int64_t user = 0;
};

// The times of the "cpu" line of the kernel's processor statistics (the
// text of /proc/stat): idle = idle + iowait; kernel = system + irq + softirq
// + steal + idle; user = user + nice. Nothing when the text has no such
// line.
std::optional<SystemTimes> parseSystemTimes(const std::string& procStat);
// The times of this machine now; nothing where they cannot be read.
std::optional<SystemTimes> readSystemTimes();

// The load between two readings, in percent to the nearest whole number
// (halves to even): 100 x ((kernel + user) - idle) / (kernel + user) of the
// amounts since `before`. A fully busy interval gives 100; nothing when no
// time has passed.
std::optional<int> cpuLoadPercent(const SystemTimes& before, const SystemTimes& now);

inline constexpr int kChartPoints = 20;
inline constexpr int kChartSeries = 7;  // six summary figures and the load
inline constexpr int kCpuSeries = 6;
// The seat summary column of each figure series 0..5.
inline constexpr std::array<int, 6> kSeriesColumns = {15, 8, 5, 11, 14, 16};

// The samples of every seat and series, newest last.
class StatsHistory {
public:
    // Takes one sample for seats 1..seats: every series moves one point to
    // the left; a figure the summary shows as a number (`figure` gives it)
    // and the load, when there is one, become the newest point; a series
    // without a new value repeats its last.
    void sample(int seats, const std::function<std::optional<float>(int seat, int series)>& figure,
                std::optional<int> load);
    std::span<const float> points(int seat, int series) const;
    // The points of the series sampled since it took its first value, newest
    // last (at most kChartPoints): none for a figure the summary has not
    // shown for the seat, whose chart is left out.
    std::span<const float> sampledPoints(int seat, int series) const;

private:
    std::array<std::array<std::array<float, kChartPoints>, kChartSeries>, 8> history_{};  // seat 1..7
    std::array<std::array<int, kChartSeries>, 8> sampled_{};  // points since the first value
};

struct AxisRange {
    double lo = 0;
    double hi = 100;
    bool operator==(const AxisRange&) const = default;
};

// The value axis for a series' points: from the smallest to the largest
// non-zero point (a flat series one either side of its value); the load
// always 0 to 100; a curve that ran flat along the bottom or the top for
// its last two points is moved to the middle. A series whose points are all
// zero runs from -1 to 1.
AxisRange chartAxisRange(std::span<const float> points, bool cpuSeries);

// The live chart of a series' points: the area under them in the chart's
// blue, at positions 1..n along a hidden axis, on the value axis of
// chartAxisRange with five ticks; no legend, a margin of two pixels.
chart::ChartDescription liveChart(std::span<const float> points, bool cpuSeries);
inline constexpr chart::Rgb kLiveChartBlue{0, 128, 255};

}  // namespace zb::results
