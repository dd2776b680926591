// The report export of the results window, after a short run of the Hi-Lo
// game with seven seats (one chunk of a million rounds):
//   a) drawing every table of the report list for eight seats (the seven
//      and the totals), the grids alone;
//   b) the HTML export of the same: the same drawings, each written as its
//      HTML piece, the pieces framed and the file written atomically;
//      meant to stay within 1.5 times (a);
//   c) the XML and forum-post conversions of a report and of one twice as
//      long: meant to take at most 2.2 times as long (no quadratic replace).
// Run by hand.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/results/logic/html_report.h"
#include "app/results/logic/report_conversions.h"
#include "app/results/logic/report_export.h"
#include "app/results/logic/report_export_files.h"
#include "app/results/logic/show_results_table.h"
#include "app/results/logic/table_descriptions.h"
#include "common/run/chunk_harvest.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

using namespace zb::results;

struct PlayedRun {
    zb::ResultsBlock block;
    zb::SetupPair pair = zbfix::countingGame(7);
    zb::SettingsRecord settings;
    std::vector<ExportStep> steps;
    zb::grid::GridDescription strategies{8, 3};
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zb_export_bench_" + std::to_string(::getpid()));

    PlayedRun() {
        zbfix::FixtureFolder fixture("export_bench");
        fixture.writeSetup("Seven Counters", pair);
        auto engine = fixture.startRun("Seven Counters", 5);
        engine->DoSimM();
        zb::RunHarvest(zb::EngineBuild::Full, pair).add(*engine, block);
        pair.sim.SimulatorType = 1;
        pair.sim.RoundsPerHour = 100;
        // Every line of the report list but the configuration, for seats
        // 1 to 7 and the totals.
        ExportChoice choice;
        std::string selection;
        for (const ReportRow& row : reportListRows(std::vector<ToolAddress>{})) {
            choice.lines.push_back(row.caption);
            selection.push_back(row.table == -1 ? 'N' : 'Y');
        }
        choice.selection = std::span<const char>(selection.data(), selection.size());
        choice.seatChecked.fill(true);
        choice.seatVisible.fill(true);
        steps = planExport(choice).steps;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / kHtmlHeadTemplate) << "<HTML>\r";
        std::ofstream(folder / kHtmlTailTemplate) << "</HTML>\r";
    }
    ~PlayedRun() { std::filesystem::remove_all(folder); }

    ResultsTableView draw(const ExportStep& step) {
        settings.ResultsTableNumber = static_cast<std::int16_t>(step.table);
        TableWindowState window;
        window.shownTable = step.table;
        window.chartName = step.entry;
        window.curPlayer = step.seat == kTotalsSeat ? 0 : step.seat;
        window.allSeatsView = step.seat == kTotalsSeat;
        return ShowResultsTable({block, pair.sim, pair.seat, settings, {}}, window, {}, {});
    }

    void appendPiece(std::string& out, const ExportStep& step, const ResultsTableView& view,
                     const HtmlMode& mode) {
        HtmlTableInputs in;
        in.table = step.table;
        in.title = step.entry;
        in.seatPrefix = seatBoxCaption(step.seat, false) + ": ";
        in.description = tableDescription(step.table);
        in.grid = &view.grid;
        in.summary = view.summary ? &*view.summary : nullptr;
        in.strategies = &strategies;
        in.runTotals = view.runTotals;
        appendHtmlTablePiece(out, in, mode);
    }

    // The body of an export: every report drawn and appended as its piece.
    std::string pieces(const HtmlMode& mode) {
        std::string out;
        for (const ExportStep& step : steps) {
            const ResultsTableView view = draw(step);
            appendPiece(out, step, view, mode);
        }
        return out;
    }
};

PlayedRun& playedRun() {
    static PlayedRun run;
    return run;
}

void BM_DrawEveryTableForEightSeats(benchmark::State& state) {
    PlayedRun& run = playedRun();
    for (auto _ : state)
        for (const ExportStep& step : run.steps)
            benchmark::DoNotOptimize(run.draw(step));
    state.counters["reports"] = static_cast<double>(run.steps.size());
}
BENCHMARK(BM_DrawEveryTableForEightSeats)->Unit(benchmark::kMillisecond);

void BM_HtmlExportOfEveryTableForEightSeats(benchmark::State& state) {
    PlayedRun& run = playedRun();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const AssembledExport out =
            assembleExport(ExportTarget::Html, run.folder, "Seven Counters", "today", run.pieces({}));
        writeExportFile(run.folder / "report.htm", out.text, static_cast<int>(run.steps.size()));
        bytes = out.text.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_HtmlExportOfEveryTableForEightSeats)->Unit(benchmark::kMillisecond);

// The body of an XML export, once or twice over.
const std::string& xmlBody(int copies) {
    static std::string once, twice;
    if (once.empty()) {
        HtmlMode xml;
        xml.xml = true;
        once = playedRun().pieces(xml);
        twice = once + once;
    }
    return copies == 1 ? once : twice;
}

void BM_ConvertToXml(benchmark::State& state) {
    const std::string& body = xmlBody(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(convertToXml(body));
    state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_ConvertToXml)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A forum post of 24,000 or 48,000 bytes (under the post's limit), made of
// the summary and the first tables of a forum-post export.
const std::string& forumBody(int copies) {
    static std::string once, twice;
    if (once.empty()) {
        HtmlMode post;
        post.forumPost = true;
        once = playedRun().pieces(post);
        once.resize(24000);
        twice = once + once;
    }
    return copies == 1 ? once : twice;
}

void BM_MakeForumPost(benchmark::State& state) {
    const std::string& body = forumBody(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(makeForumPost(body));
    state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_MakeForumPost)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
