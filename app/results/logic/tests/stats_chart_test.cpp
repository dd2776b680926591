// The live chart: the processors' load from two readings of the kernel's
// times, the samples kept per seat, and the value axis.
#include "app/results/logic/stats_chart.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace zb::results;

TEST(CpuLoad, ReadsTheKernelsProcessorLine) {
    const auto t = parseSystemTimes("cpu  100 20 30 400 50 6 7 8 0 0\ncpu0 1 2 3 4\n");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->idle, 450);                     // idle + iowait
    EXPECT_EQ(t->kernel, 30 + 6 + 7 + 8 + 450);  // system, irq, softirq, steal and the idle time
    EXPECT_EQ(t->user, 120);                     // user + nice
    EXPECT_FALSE(parseSystemTimes("intr 5\n"));
}

TEST(CpuLoad, FollowsTheFormulaBetweenTwoSamples) {
    struct Case {
        SystemTimes before, now;
        std::optional<int> load;
    } cases[] = {
        {{0, 0, 0}, {500, 1000, 1000}, 75},           // (2000 - 500) / 2000
        {{500, 1000, 1000}, {500, 1300, 1700}, 100},  // fully busy: no idle time at all
        {{100, 200, 0}, {200, 300, 0}, 0},            // fully idle
        {{10, 20, 30}, {10, 20, 30}, std::nullopt},   // no time passed
        {{0, 0, 0}, {1, 4, 4}, 88},                   // 87.5 to the even 88
        {{0, 0, 0}, {3, 4, 4}, 62},                   // 62.5 to the even 62
    };
    for (const Case& c : cases)
        EXPECT_EQ(cpuLoadPercent(c.before, c.now), c.load)
            << c.now.idle << " " << c.now.kernel << " " << c.now.user;
}

TEST(CpuLoad, ThisMachineGivesALoad) {
    const auto first = readSystemTimes();
    ASSERT_TRUE(first);
    volatile double x = 0;
    for (int i = 0; i < 20'000'000; ++i)
        x = x + 1;
    const auto second = readSystemTimes();
    ASSERT_TRUE(second);
    if (const auto load = cpuLoadPercent(*first, *second)) {
        EXPECT_GE(*load, 0);
        EXPECT_LE(*load, 100);
    }
}

TEST(StatsHistory, NewSamplesComeInFromTheRightAndMissingOnesRepeat) {
    StatsHistory h;
    float score = 1;
    for (int tick = 0; tick < 25; ++tick) {
        h.sample(
            2,
            [&](int seat, int series) -> std::optional<float> {
                if (series != 0) return std::nullopt;
                return seat == 1 ? score : std::optional<float>();
            },
            tick < 22 ? std::optional<int>(tick) : std::nullopt);
        score += 1;
    }
    const auto points = h.points(1, 0);
    ASSERT_EQ(points.size(), 20u);
    EXPECT_EQ(points.front(), 6.0f);
    EXPECT_EQ(points.back(), 25.0f);
    EXPECT_EQ(h.points(2, 0).back(), 0.0f) << "seat 2 never had a figure";
    const auto load = h.points(1, kCpuSeries);
    EXPECT_EQ(load.back(), 21.0f) << "no load for the last three ticks: the last one repeats";
    EXPECT_EQ(load[load.size() - 4], 21.0f);
}

// The chart draws the points sampled since the series' first value: a
// figure the summary never showed for a seat (the SCORE of a further hand
// of a player) has none, and its chart is left out rather than drawn as an
// empty block; a figure shown from the third tick has the points from then.
TEST(StatsHistory, OnlyTheSampledPointsAreDrawn) {
    StatsHistory h;
    for (int tick = 0; tick < 5; ++tick)
        h.sample(
            2,
            [&](int seat, int series) -> std::optional<float> {
                if (series != 0 || seat != 1 || tick < 2) return std::nullopt;
                return -31792.55f + static_cast<float>(tick);
            },
            std::nullopt);
    const auto score = h.sampledPoints(1, 0);
    ASSERT_EQ(score.size(), 3u);
    EXPECT_EQ(score.front(), -31790.55f);
    EXPECT_TRUE(h.sampledPoints(2, 0).empty()) << "seat 2 never had a SCORE";
    EXPECT_TRUE(h.sampledPoints(1, kCpuSeries).empty()) << "no load was read";
    const AxisRange range = chartAxisRange(score, false);
    EXPECT_LE(range.hi, -31788.0) << "no zero before the first sample stretches the axis";
    for (int tick = 0; tick < 30; ++tick)
        h.sample(
            2, [](int, int) { return std::optional<float>(1.0f); }, 40);
    EXPECT_EQ(h.sampledPoints(1, 0).size(), static_cast<std::size_t>(kChartPoints));
    EXPECT_EQ(h.sampledPoints(2, kCpuSeries).size(), static_cast<std::size_t>(kChartPoints));
}

TEST(ChartAxis, RangesOfTheValueAxis) {
    auto range = [](std::vector<float> p, bool cpu) { return chartAxisRange(p, cpu); };
    EXPECT_EQ(range({0, 0, 3, 5, 4, 2}, false), (AxisRange{2, 5}));
    EXPECT_EQ(range({0, 2, 7, 7}, false), (AxisRange{2, 12})) << "flat along the top: moved to the middle";
    EXPECT_EQ(range({0, 7, 7, 7}, false), (AxisRange{6, 8})) << "a constant figure: one either side";
    EXPECT_EQ(range({0, 7, 0, 7}, false), (AxisRange{6, 8}));
    EXPECT_EQ(range({0, 4, 9, 2, 2}, false), (AxisRange{-5, 9})) << "flat along the bottom";
    EXPECT_EQ(range({50, 30, 0, 0}, true), (AxisRange{-100, 100}));
    EXPECT_EQ(range({50, 30, 100, 100}, true), (AxisRange{0, 200}));
    EXPECT_EQ(range({0, 0, 0}, false), (AxisRange{-1, 1}));
}

TEST(ChartAxis, TheLiveChartIsAnAreaOnItsAxisWithTheSamples) {
    struct Case {
        std::vector<float> points;
        bool cpu;
        double low, high;
    };
    const Case cases[] = {{{0, 0, 3, 5, 4, 2}, false, 2, 5}, {{50, 30, 0, 0}, true, -100, 100}};
    for (const Case& c : cases) {
        const zb::chart::ChartDescription d = liveChart(c.points, c.cpu);
        EXPECT_EQ(d.kind, zb::chart::ChartKind::Area);
        ASSERT_EQ(d.series.size(), 1u);
        EXPECT_EQ(d.seriesValues(0), std::vector<double>(c.points.begin(), c.points.end()));
        EXPECT_EQ(d.series[0].colour, kLiveChartBlue);
        ASSERT_TRUE(d.valueAxis.range);
        EXPECT_EQ(d.valueAxis.range->low, c.low);
        EXPECT_EQ(d.valueAxis.range->high, c.high);
        EXPECT_EQ(d.valueAxis.range->ticks, 5);
        EXPECT_FALSE(d.categoryAxis.visible);
        EXPECT_FALSE(d.legend);
    }
}

}  // namespace
