// Speed of the batch summary table against the viewer's calculation, on the
// same full six-deck batch (every rule set, 37 count slots by 105 depth
// columns, every cell filled), "Rational Bets" on and the minimum bet set
// automatically:
//   a) the whole summary: 8 rule pairs x 4 penetrations x 3 spreads, each
//      cell calculated four times (two passes, each once more after the
//      automatic minimum bet): 384 cell calculations and the file's reads;
//   b) 384 calculations of the viewer's analysis library on the same tables.
// Run by hand; the target is (a) within 1.5 times (b).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/quillam/analysis/batch_analysis.h"
#include "app/quillam/analysis/summary_table.h"

namespace {

namespace fs = std::filesystem;
using namespace zb::quillam;

class QuietShell : public ViewerShell {
public:
    void showMessage(const std::string&) override {}
};

void writeFullBatch(const fs::path& folder) {
    zb::QuillamTableRecordA a;
    zb::QuillamTableRecordB b;
    a.LowestCountPlus41 = 40;
    a.HalfCounts = "N";
    a.RuleExcluded[8] = -1;
    for (int n : {1, 2, 4, 6, 8}) {
        a.DeckIncluded[static_cast<std::size_t>(n)] = -1;
        a.PlayersByDecks[static_cast<std::size_t>(n)] = 5;
    }
    for (int s = 0; s < 37; ++s)
        for (int d = 0; d < 105; ++d) {
            const auto cell = static_cast<std::size_t>(zb::quillam_file::cellIndex(s, d));
            const double rounds = std::floor(200000.0 * std::exp(-0.25 * s) * (1.0 - d / 210.0)) + 10;
            const double advantage = -0.012 + 0.005 * s;
            a.RoundsByCell[cell] = static_cast<float>(rounds);
            a.ResultsByCell[cell] = static_cast<float>(std::round(10 * advantage * rounds));
            b.SquaresByCell[cell] = static_cast<float>(std::round(100 * (1.3 + 0.01 * s) * rounds));
        }
    const zb::Bytes bytesA = a.toBytes();
    const zb::Bytes bytesB = b.toBytes();
    std::ofstream out(folder / zb::quillam_file::kFileName, std::ios::binary | std::ios::trunc);
    for (int rule = 0; rule < 16; ++rule) {
        const int number = zb::quillam_file::recordNumberA(1, rule);
        out.seekp(static_cast<std::streamoff>(zb::quillam_file::recordOffset(number)));
        out.write(reinterpret_cast<const char*>(bytesA.data()), static_cast<std::streamsize>(bytesA.size()));
        out.write(reinterpret_cast<const char*>(bytesB.data()), static_cast<std::streamsize>(bytesB.size()));
    }
}

struct Batch {
    fs::path folder = fs::temp_directory_path() / ("quillam_summary_bench_" + std::to_string(::getpid()));
    Batch() {
        fs::create_directories(folder);
        writeFullBatch(folder);
    }
    ~Batch() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

void setControls(ViewerControls& controls) {
    controls.OptSimp[kRationalBets] = true;
    controls.OptAuto0.checked = false;
    controls.txtBankroll = "100000";
    controls.XP[kChipSize].value = 5;
    controls.XP[kMinimumBet].value = 10;
    controls.XP[kRoundsPerHour].value = 100;
}

void BM_WholeSummary(benchmark::State& state) {
    Batch batch;
    ViewerControls controls;
    setControls(controls);
    summary::SummaryChoices choices;
    choices.deckIndex = 1;
    choices.tableKind = summary::SummaryKind::OptimalCScore;
    summary::SummaryViewer viewer;
    viewer.archiveKind = "Z";
    for (int i = 2; i <= 40; ++i)
        viewer.viewerBets[static_cast<std::size_t>(i)] = 10;
    zb::grid::GridDescription GS = summary::newSummaryGrid();
    std::int64_t cells = 0;
    for (auto _ : state) {
        controls.XP[kMinimumBet].value = 10;
        const summary::SummaryRun run = summary::DoSumm(batch.folder, choices, viewer, controls, GS);
        cells += run.cellCalculations;
    }
    state.counters["cell_calcs"] = static_cast<double>(cells) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeSummary)->Unit(benchmark::kMillisecond);

void BM_AnalysisCalculations384(benchmark::State& state) {
    Batch batch;
    QuietShell shell;
    BatchAnalysis analysis(shell);
    ViewerControls controls;
    ViewerFlags flags;
    analysis.setDataFolder(batch.folder);
    setControls(controls);
    analysis.DoSpread(controls, flags);
    analysis.DoRead(controls, flags);
    for (auto _ : state)
        for (int i = 0; i < 384; ++i)
            analysis.docalc(controls, flags);
}
BENCHMARK(BM_AnalysisCalculations384)->Unit(benchmark::kMillisecond);

}  // namespace
