// Time to redraw a chart of the graphs window after a short run of the Hi-Lo
// game with seven seats (one chunk of a million rounds): the chart's
// description built from the results and drawn with Qt Charts into a
// 1280 x 800 image, for "MP Running Count Advantage" (seven seats side by
// side) and "Units per Hour"; against the largest results table built and
// painted by the grid view at the same size. Run by hand; each redraw is
// meant to stay within three times the table's time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QPainter>

#include "app/results/logic/graph_builders.h"
#include "app/results/logic/results_table_catalogue.h"
#include "app/results/logic/show_results_table.h"
#include "common/chart/qt/chart_painter.h"
#include "common/run/chunk_harvest.h"
#include "common/grid/qt/grid_view.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

void ensureApplication() {
    static int argc = 1;
    static char arg0[] = "graphs_bench";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

struct PlayedRun {
    zb::ResultsBlock block;
    zb::SetupPair pair = zbfix::countingGame(7);
    zb::SettingsRecord settings;

    PlayedRun() {
        zbfix::FixtureFolder folder("graphs_bench");
        folder.writeSetup("Seven Counters", pair);
        auto engine = folder.startRun("Seven Counters", 5);
        engine->DoSimM();
        zb::RunHarvest(zb::EngineBuild::Full, pair).add(*engine, block);
        pair.sim.SimulatorType = 1;
        pair.sim.RoundsPerHour = 100;
        for (int s = 1; s <= 7; ++s)
            pair.sim.SeatUnitSize[static_cast<std::size_t>(s)] = 10;
    }

    zb::results::ResultsTableView table(int number) {
        settings.ResultsTableNumber = static_cast<std::int16_t>(number);
        zb::results::TableWindowState window;
        if (const auto* info = zb::results::findResultsTable(number))
            window.chartName = std::string(info->title);
        return zb::results::ShowResultsTable({block, pair.sim, pair.seat, settings, {}}, window, {}, {});
    }
};

PlayedRun& playedRun() {
    static PlayedRun run;
    return run;
}

// The table with the most cells.
int largestTable() {
    static const int largest = [] {
        int best = 0, cells = -1;
        for (const auto& t : zb::results::resultsTables()) {
            const auto view = playedRun().table(t.number);
            const int n = view.grid.rows() * view.grid.cols();
            if (n > cells) {
                cells = n;
                best = t.number;
            }
        }
        return best;
    }();
    return largest;
}

void BM_RedrawGraph(benchmark::State& state, const char* name) {
    ensureApplication();
    PlayedRun& run = playedRun();
    QChartView view;
    view.resize(kWidth, kHeight);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    int rows = 0;
    for (auto _ : state) {
        zb::results::GraphOptions options;
        zb::results::GraphInputs inputs{run.block, run.pair.sim,          run.pair.seat, name,   "",
                                        0,         {1, 2, 3, 4, 5, 6, 7}, false,         options};
        const zb::chart::ChartDescription chart = zb::results::RedrawGraph(inputs, options);
        rows = chart.rows();
        QChart* old = view.chart();
        view.setChart(zb::chart::drawChart(chart));
        delete old;
        QPainter painter(&image);
        view.render(&painter);
    }
    state.counters["rows"] = rows;
}

void BM_DrawAndPaintLargestTable(benchmark::State& state) {
    ensureApplication();
    PlayedRun& run = playedRun();
    const int number = largestTable();
    zb::grid::GridView view;
    view.resize(kWidth, kHeight);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    for (auto _ : state) {
        auto drawn = run.table(number);
        view.setDescription(number == 0 ? *drawn.summary : drawn.grid);
        QPainter painter(&image);
        view.render(&painter);
    }
    state.counters["table"] = number;
}

}  // namespace

BENCHMARK_CAPTURE(BM_RedrawGraph, mp_running_count_advantage, "MP Running Count Advantage")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RedrawGraph, units_per_hour, "Units per Hour")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAndPaintLargestTable)->Unit(benchmark::kMillisecond);
