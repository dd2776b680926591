// Time to draw a results table after a short run of the Hi-Lo game with
// seven seats (one chunk of a million rounds, extended statistics on):
//   a) building the table's grid description, for every table number;
//   b) building it and showing it in the grid view, painted once off screen,
//      for the tables with the most cells.
// Run by hand; the drawing is meant to take well under a tenth of a second.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/results/logic/results_table_catalogue.h"
#include "app/results/logic/show_results_table.h"
#include "common/grid/qt/grid_view.h"
#include "common/run/chunk_harvest.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

struct PlayedRun {
    zb::ResultsBlock block;
    zb::SetupPair pair = zbfix::countingGame(7);
    zb::SettingsRecord settings;

    PlayedRun() {
        zbfix::FixtureFolder folder("tables_bench");
        folder.writeSetup("Seven Counters", pair);
        auto engine = folder.startRun("Seven Counters", 5);
        engine->DoSimM();
        zb::RunHarvest(zb::EngineBuild::Full, pair).add(*engine, block);
        pair.sim.SimulatorType = 1;
        pair.sim.RoundsPerHour = 100;
        for (int s = 1; s <= 7; ++s)
            pair.sim.SeatUnitSize[static_cast<std::size_t>(s)] = 10;
    }

    zb::results::ResultsTableView draw(int table) {
        settings.ResultsTableNumber = static_cast<std::int16_t>(table);
        zb::results::TableWindowState window;
        if (const auto* info = zb::results::findResultsTable(table))
            window.chartName = std::string(info->title);
        return zb::results::ShowResultsTable({block, pair.sim, pair.seat, settings, {}}, window, {}, {});
    }
};

PlayedRun& playedRun() {
    static PlayedRun run;
    return run;
}

void BM_DrawTable(benchmark::State& state) {
    PlayedRun& run = playedRun();
    const int table = static_cast<int>(state.range(0));
    int cells = 0;
    for (auto _ : state) {
        auto view = run.draw(table);
        cells = view.grid.rows() * view.grid.cols();
        benchmark::DoNotOptimize(view);
    }
    state.counters["cells"] = cells;
}

void allTables(benchmark::internal::Benchmark* b) {
    for (const auto& t : zb::results::resultsTables())
        b->Arg(t.number);
}

void BM_DrawAndPaintTable(benchmark::State& state) {
    static int argc = 1;
    static char arg0[] = "results_tables_bench";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    PlayedRun& run = playedRun();
    const int table = static_cast<int>(state.range(0));
    zb::grid::GridView view;
    view.resize(1200, 700);
    view.show();
    for (auto _ : state) {
        auto drawn = run.draw(table);
        view.setDescription(table == 0 ? *drawn.summary : drawn.grid);
        benchmark::DoNotOptimize(view.grab());
    }
}

}  // namespace

BENCHMARK(BM_DrawTable)->Apply(allTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawAndPaintTable)->Arg(0)->Arg(13)->Arg(15)->Arg(24)->Arg(101)->Arg(117)->Unit(benchmark::kMillisecond);
