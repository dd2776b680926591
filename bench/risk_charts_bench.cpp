// The calculators' "Goal/Bankroll/Risk" chart: its data built as the window
// builds it (the layout, the progress bar's updates and the event loop's
// turn included) against the same 192 calculator runs on their own, in one
// run. The chart's overhead over its calculations should stay within 1.2x.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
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

// A window's host: the progress is handed on and events run at the yield.
struct BenchHost : CalculatorsHost {
    double progress = 0;
    const CalculatorsState* state = nullptr;
    int charts = 0;
    void showMessage(const std::string&) override {}
    void focusBox(int) override {}
    void yieldToEvents() override { QCoreApplication::processEvents(); }
    void progressChanged() override {
        progress = state->progress;
        QCoreApplication::processEvents();
    }
    void showChart(const ChartRequest&) override { ++charts; }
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

// The same calculator runs: the two range searches, then 19 points for
// each of ten bankrolls.
void CalculatorRunsAlone(benchmark::State& s) {
    CalculatorBoxes boxes{"1400", "1000", "2.15", "27.79", "50000", "99.5"};
    std::vector<std::string> goals;
    for (int i = 0; i < 19; ++i) goals.push_back(std::to_string(1100 + 100 * i));
    for (auto _ : s) {
        auto low = RunCalculator({calc::Goal, "Risk", "Goal/Bankroll/Risk", boxes});
        boxes[5] = "1";
        auto high = RunCalculator({calc::Goal, "Risk", "Goal/Bankroll/Risk", boxes});
        benchmark::DoNotOptimize(low);
        benchmark::DoNotOptimize(high);
        for (int series = 0; series < 10; ++series) {
            CalculatorBoxes b = boxes;
            b[1] = std::to_string(1400 - 1400 * series / 12);
            for (const auto& goal : goals) {
                b[0] = goal;
                auto out = RunCalculator({calc::Probability, "Risk", "Goal/Bankroll/Risk", b});
                benchmark::DoNotOptimize(out);
            }
        }
        boxes[5] = "99.5";
    }
}

BENCHMARK(ChartAsTheWindowBuildsIt)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculatorRunsAlone)->Unit(benchmark::kMillisecond);

}  // namespace
