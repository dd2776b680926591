// Speed of the Quillam viewer's calculation on a full table set (37 count
// slots by 105 depth columns, every cell filled), six decks:
//   a) reading the table set from its file with the calculations the read
//      runs, with and without "Rational Bets";
//   b) one calculation, with and without "Rational Bets";
//   c) the penetration table's sweep: one quiet calculation for every
//      cut-off of the deck count (26 to 130 cards).
// Run by hand; the figures are calculations (or reads) per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/quillam/analysis/batch_analysis.h"

namespace {

namespace fs = std::filesystem;
using namespace zb::quillam;

class QuietShell : public ViewerShell {
public:
    void showMessage(const std::string&) override {}
};

// A table set whose every cell holds rounds, with an edge rising by the
// count and fewer rounds at the high counts and deeper in the shoe.
void writeFullTableFile(const fs::path& folder) {
    zb::QuillamTableRecordA a;
    zb::QuillamTableRecordB b;
    a.LowestCountPlus41 = 40;
    a.HalfCounts = "N";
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
    out.seekp(
        static_cast<std::streamoff>(zb::quillam_file::recordOffset(zb::quillam_file::recordNumberA(1, 0))));
    out.write(reinterpret_cast<const char*>(bytesA.data()), static_cast<std::streamsize>(bytesA.size()));
    out.write(reinterpret_cast<const char*>(bytesB.data()), static_cast<std::streamsize>(bytesB.size()));
}

struct Viewer {
    fs::path folder = fs::temp_directory_path() / ("quillam_bench_" + std::to_string(::getpid()));
    QuietShell shell;
    BatchAnalysis analysis{shell};
    ViewerControls controls;
    ViewerFlags flags;

    explicit Viewer(bool rational) {
        fs::create_directories(folder);
        writeFullTableFile(folder);
        analysis.setDataFolder(folder);
        controls.OptSimp[kRationalBets] = rational;
        controls.txtBankroll = "100000";
        controls.XP[kChipSize].value = 5;
        analysis.DoSpread(controls, flags);
        analysis.DoRead(controls, flags);
    }
    ~Viewer() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

void BM_ReadAndCalculate(benchmark::State& state) {
    Viewer viewer(state.range(0) != 0);
    for (auto _ : state)
        viewer.analysis.DoRead(viewer.controls, viewer.flags);
    state.counters["reads_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadAndCalculate)->Arg(0)->Arg(1)->ArgName("rational")->Unit(benchmark::kMillisecond);

void BM_Calculate(benchmark::State& state) {
    Viewer viewer(state.range(0) != 0);
    for (auto _ : state)
        viewer.analysis.docalc(viewer.controls, viewer.flags);
    state.counters["calcs_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Calculate)->Arg(0)->Arg(1)->ArgName("rational")->Unit(benchmark::kMicrosecond);

// The penetration table: a quiet calculation for every cut-off.
void BM_PenetrationSweep(benchmark::State& state) {
    Viewer viewer(state.range(0) != 0);
    AnalysisValues& values = viewer.analysis.values();
    std::int64_t calculations = 0;
    for (auto _ : state) {
        values.QuietCalc = true;
        for (int cut = 26; cut <= 130; ++cut) {
            values.CutCards = cut;
            viewer.analysis.docalc(viewer.controls, viewer.flags);
            ++calculations;
        }
        values.QuietCalc = false;
    }
    state.counters["calcs_per_s"] =
        benchmark::Counter(static_cast<double>(calculations), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PenetrationSweep)->Arg(0)->Arg(1)->ArgName("rational")->Unit(benchmark::kMillisecond);

}  // namespace
