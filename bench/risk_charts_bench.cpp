// The calculators' "Goal/Bankroll/Risk" chart: its data built as the window
// builds it (the layout, the progress bar's updates and the event loop's
// turn included) against the same 192 calculator runs on their own, in one
// run. The chart's overhead over its calculations should stay within 1.2x.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cmath>
#include <string>
#include <vector>

#include "app/tools/logic/calculators_frame.h"

namespace {

using namespace zb::tools;

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "risk_charts_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// A host that does what the window does: the progress value is handed on
// to the bar (which repaints when the event loop next runs).
struct BenchHost : CalculatorsHost {
    double progress = 0;
    const CalculatorsState* state = nullptr;
    int charts = 0;
    void showMessage(const std::string&) override {}
    void focusBox(int) override {}
    void progressChanged() override { progress = state->progress; }
    void showChart(const zb::ChartRequest&) override { ++charts; }
    void closeWindow() override {}
    void openHelp(int) override {}
};

void ChartAsTheWindowBuildsIt(benchmark::State& s) {
    app();
    for (auto _ : s) {
        CalculatorsState state;
        BenchHost host;
        host.state = &state;
        loadCalculators(state);
        clickTool(state, "Risk", "Risk", host);
        state.boxes = {"1400", "1000", "2.15", "27.79", "50000", "95"};
        clickTool(state, "Goal/Bankroll/Risk", "Goal/Bankroll/Probability", host);
        if (host.charts != 1) s.SkipWithError("no chart");
        benchmark::DoNotOptimize(state.request);
    }
}

// The same calculator runs on the same inputs: the two range searches, then
// 19 goals for each of ten bankrolls.
void CalculatorRunsAlone(benchmark::State& s) {
    const CalculatorBoxes start{"1400", "1400", "2.15", "27.79", "50000", "99.5"};
    for (auto _ : s) {
        CalculatorBoxes boxes = start;
        auto found99 = RunCalculator({calc::Goal, "Risk", "Goal/Bankroll/Risk", boxes});
        boxes = found99.boxes;
        boxes[5] = "1";
        auto found1 = RunCalculator({calc::Goal, "Risk", "Goal/Bankroll/Risk", boxes});
        boxes = found1.boxes;
        const auto [low, high] = chartXRange("Goal/Bankroll/Risk", *zb::fmt::readShownNumber(found99.boxes[0]),
                                             *zb::fmt::readShownNumber(found1.boxes[0]));
        for (int series = 0; series < 10; ++series) {
            boxes[1] = plainNumberText(1400.0 - 1400.0 * series / 12);
            for (int i = 0; i < 19; ++i) {
                boxes[0] = plainNumberText(std::trunc(low + (high - low) / 18 * i));
                auto out = RunCalculator({calc::Probability, "Risk", "Goal/Bankroll/Risk", boxes});
                boxes = out.boxes;
                benchmark::DoNotOptimize(out);
            }
        }
    }
}

BENCHMARK(ChartAsTheWindowBuildsIt)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculatorRunsAlone)->Unit(benchmark::kMillisecond);

}  // namespace
