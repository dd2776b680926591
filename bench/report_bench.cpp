// Time to print every results table of one seat to PDF after a short run of
// the Hi-Lo game with seven seats (one chunk of a million rounds, extended
// statistics on), the grids drawn once beforehand:
//   a) through the report document: each table a results report of its own
//      (the document, its layout, the PDF), as the report export prints them;
//   b) the same, all tables in one print job (one document, a new page for
//      each table);
//   c) the same grids through grid::printGrids, one print job.
// Run by hand; the report path is meant to stay within twice the grid path.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QPdfWriter>

#include "app/results/logic/results_report.h"
#include "app/results/logic/results_table_catalogue.h"
#include "app/results/logic/show_results_table.h"
#include "common/run/chunk_harvest.h"
#include "common/grid/qt/grid_painter.h"
#include "common/report/qt/report_logo.h"
#include "common/report/qt/report_printing.h"
#include "common/report/report_kinds.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

void ensureApplication() {
    static int argc = 1;
    static char arg0[] = "report_bench";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

struct DrawnTable {
    int number = 0;
    std::string title;
    zb::grid::GridDescription grid;
    zb::results::ResultsTableView view;
};

// The grids of every table for seat 1 of a played run.
struct PlayedTables {
    std::vector<DrawnTable> tables;
    std::vector<std::string> titles = std::vector<std::string>(241);

    PlayedTables() {
        zb::ResultsBlock block;
        zb::SetupPair pair = zbfix::countingGame(7);
        zb::SettingsRecord settings;
        zbfix::FixtureFolder folder("report_bench");
        folder.writeSetup("Seven Counters", pair);
        auto engine = folder.startRun("Seven Counters", 5);
        engine->DoSimM();
        zb::RunHarvest(zb::EngineBuild::Full, pair).add(*engine, block);
        pair.sim.SimulatorType = 1;
        pair.sim.RoundsPerHour = 100;
        for (int s = 1; s <= 7; ++s)
            pair.sim.SeatUnitSize[static_cast<std::size_t>(s)] = 10;
        for (const auto& info : zb::results::resultsTables()) {
            settings.ResultsTableNumber = static_cast<std::int16_t>(info.number);
            zb::results::TableWindowState window;
            window.chartName = std::string(info.title);
            DrawnTable t;
            t.number = info.number;
            t.title = std::string(info.title);
            t.view =
                zb::results::ShowResultsTable({block, pair.sim, pair.seat, settings, {}}, window, {}, {});
            t.grid = info.number == 0 && t.view.summary ? *t.view.summary : t.view.grid;
            if (info.number >= 0 && info.number <= 240)
                titles[static_cast<std::size_t>(info.number)] = t.title;
            tables.push_back(std::move(t));
        }
    }

    zb::results::ResultsReportInputs inputs(const DrawnTable& t) const {
        zb::results::ResultsReportInputs in;
        in.currentTable = t.number;
        in.shownTable = t.number;
        in.tableTitles = titles;
        in.setupName = "Seven Counters";
        in.dateText = "Monday, 1 June 2026, 10:00:00";
        in.seats.seatMarked[0] = true;
        in.table = &t.grid;
        in.summary = &t.grid;
        in.strategies = &t.grid;
        in.runTotals = t.view.runTotals;
        return in;
    }
};

PlayedTables& played() {
    static PlayedTables tables;
    return tables;
}

// A PDF written into memory.
struct PdfInMemory {
    QByteArray bytes;
    QBuffer buffer{&bytes};
    QPdfWriter writer{&buffer};
    PdfInMemory() { buffer.open(QIODevice::WriteOnly); }
};

void BM_ReportEachTableAJob(benchmark::State& state) {
    ensureApplication();
    PlayedTables& run = played();
    int pages = 0;
    for (auto _ : state) {
        pages = 0;
        for (const DrawnTable& t : run.tables) {
            zb::report::ReportDocument doc(zb::report::reportKindName(zb::report::kResultsReport));
            doc.setUpPage();
            zb::results::PrintResultsReport(doc, run.inputs(t));
            doc.end();
            PdfInMemory pdf;
            pages += zb::report::printReport(doc, pdf.writer).pages;
        }
    }
    state.counters["tables"] = static_cast<double>(run.tables.size());
    state.counters["pages"] = pages;
}

void BM_ReportOneJob(benchmark::State& state) {
    ensureApplication();
    PlayedTables& run = played();
    int pages = 0;
    for (auto _ : state) {
        zb::report::ReportDocument doc(zb::report::reportKindName(zb::report::kResultsReport));
        doc.setUpPage();
        zb::results::ResultsReportInputs first = run.inputs(run.tables.front());
        zb::results::PrintResultsReport(doc, first);
        // Every further table from a new page, drawn as the report draws it.
        for (std::size_t i = 1; i < run.tables.size(); ++i) {
            const DrawnTable& t = run.tables[i];
            doc.newPage();
            doc.setFontSize(16);
            doc.setBold(true);
            doc.paragraph("Seat #1: " + t.title);
            doc.setFontSize(10);
            doc.setBold(false);
            if (t.number == 0) continue;
            doc.table(zb::results::printedGridTable(t.grid, t.number, false));
        }
        doc.end();
        PdfInMemory pdf;
        pages = zb::report::printReport(doc, pdf.writer).pages;
    }
    state.counters["pages"] = pages;
}

void BM_GridPrintGrids(benchmark::State& state) {
    ensureApplication();
    PlayedTables& run = played();
    std::vector<zb::grid::TitledGrid> grids;
    for (const DrawnTable& t : run.tables)
        grids.push_back({t.grid, QString::fromStdString("Seat #1: " + t.title)});
    int pages = 0;
    for (auto _ : state) {
        PdfInMemory pdf;
        pages = zb::grid::printGrids(grids, pdf.writer);
    }
    state.counters["pages"] = pages;
}

}  // namespace

BENCHMARK(BM_ReportEachTableAJob)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportOneJob)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridPrintGrids)->Unit(benchmark::kMillisecond);
