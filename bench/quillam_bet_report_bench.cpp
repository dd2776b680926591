// Speed of the viewer's bet report against the viewer's own calculation, on
// one full eight-deck batch (every count slot and depth column filled):
//   a) the bet report over every shuffle point of the cut-off spinner, one
//      quiet calculation per point and the viewer's own at the end;
//   b) as many ordinary calculations of the viewer as (a) runs: the points
//      plus one.
// Run by hand; the target is (a) within 1.2 times (b).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/quillam/viewer/bet_report.h"
#include "app/quillam/viewer/viewer_analysis_link.h"

namespace {

namespace fs = std::filesystem;
using namespace zb::quillam;

class QuietMessages : public ViewerMessages {
public:
    void showMessage(const std::string&) override {}
};

struct Batch {
    fs::path folder = fs::temp_directory_path() / ("quillam_bet_report_bench_" + std::to_string(::getpid()));
    Batch() {
        fs::create_directories(folder);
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
                a.RoundsByCell[cell] = static_cast<float>(rounds);
                a.ResultsByCell[cell] = static_cast<float>(std::round(10 * (-0.012 + 0.005 * s) * rounds));
                b.SquaresByCell[cell] = static_cast<float>(std::round(100 * (1.3 + 0.01 * s) * rounds));
            }
        const zb::Bytes bytesA = a.toBytes();
        const zb::Bytes bytesB = b.toBytes();
        std::ofstream out(folder / zb::quillam_file::kFileName, std::ios::binary | std::ios::trunc);
        const int number = zb::quillam_file::recordNumberA(0, 0);  // "Eight", "S17"
        out.seekp(static_cast<std::streamoff>(zb::quillam_file::recordOffset(number)));
        out.write(reinterpret_cast<const char*>(bytesA.data()), static_cast<std::streamsize>(bytesA.size()));
        out.write(reinterpret_cast<const char*>(bytesB.data()), static_cast<std::streamsize>(bytesB.size()));
    }
    ~Batch() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

struct Viewer {
    Batch batch;
    ViewerState state;
    QuietMessages messages;
    ViewerAnalysisLink link{state, messages, batch.folder};
    Viewer() {
        state.flags.ControlEventsOn = true;
        state.flags.ViewerReady = true;
        state.txtKelly = "1";
        ViewerControls& c = state.lib;
        c.txtBankroll = "100000";
        c.optDecks.index = 0;
        c.Combo1.index = 0;
        c.OptSimp[kRationalBets] = true;
        c.XP[kMinimumBet].setValue(10);
        c.XP[kChipSize].setValue(5);
        c.XP[kSpread].setValue(12);
        link.DoSpread();
        link.DoRead();
    }
    int points() const {
        return static_cast<int>(state.lib.XP[kCutOff].maximum - state.lib.XP[kCutOff].minimum) + 1;
    }
};

void BM_BetReportEveryShufflePoint(benchmark::State& state) {
    Viewer viewer;
    bets::ViewerSweep sweep(viewer.link);
    for (auto _ : state) {
        const zb::grid::GridDescription report = bets::DoGOP(viewer.state.lib, {}, sweep);
        benchmark::DoNotOptimize(report.rows());
    }
    state.counters["points"] = viewer.points();
}
BENCHMARK(BM_BetReportEveryShufflePoint)->Unit(benchmark::kMillisecond);

void BM_SameNumberOfViewerCalculations(benchmark::State& state) {
    Viewer viewer;
    const int calculations = viewer.points() + 1;
    for (auto _ : state)
        for (int i = 0; i < calculations; ++i)
            viewer.link.docalc();
    state.counters["calcs"] = calculations;
}
BENCHMARK(BM_SameNumberOfViewerCalculations)->Unit(benchmark::kMillisecond);

}  // namespace
