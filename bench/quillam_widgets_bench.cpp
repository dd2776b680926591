// Speed of the viewer's penetration chart widget against the analyses it
// runs, on the same full eight-deck batch (37 count slots by 105 depth
// columns, every cell filled):
//   a) a rebuild of the chart with the default range, 52 to 156 cards:
//      105 analyses at the shuffle points and one at the window's own;
//   b) 106 single analyses of the viewer's analysis library, 105 at the
//      same shuffle points and one more.
// Run by hand; the target is (a) within 1.2 times (b).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/quillam/viewer/viewer_analysis_link.h"
#include "app/quillam/viewer/viewer_widget_link.h"
#include "app/quillam/viewer/viewer_widgets.h"

namespace {

namespace fs = std::filesystem;
using namespace zb::quillam;

constexpr int kEightDecks = 0;  // deck list index and table deck index of "Eight"

class QuietMessages : public ViewerMessages {
public:
    void showMessage(const std::string&) override {}
};

// The same pair of records is stored under all sixteen rule numbers, so whichever rule set the
// viewer selects, it reads identical figures.
void writeEightDeckBatch(const fs::path& folder) {
    zb::QuillamTableRecordA a;
    zb::QuillamTableRecordB b;
    a.LowestCountPlus41 = 40;
    a.HalfCounts = "N";
    // The index here is the number of decks itself, unlike kEightDecks, which is a list position
    // and is 0.
    a.DeckIncluded[8] = -1;
    a.PlayersByDecks[8] = 5;
    for (int s = 0; s < 37; ++s)
        for (int d = 0; d < 105; ++d) {
            const auto cell = static_cast<std::size_t>(zb::quillam_file::cellIndex(s, d));
            // The rounds run from 200010 at slot 0, column 0 down to 22 at slot 36, column 104
            // (floor of 12.46, plus 10); the added 10 keeps every cell above zero.
            const double rounds = std::floor(200000.0 * std::exp(-0.25 * s) * (1.0 - d / 210.0)) + 10;
            // The edge changes sign between slot 2 (-0.002) and slot 3 (+0.003), so the table has
            // both losing and winning counts.
            const double advantage = -0.012 + 0.005 * s;
            a.RoundsByCell[cell] = static_cast<float>(rounds);
            // Results are stored in tenths: at slot 0, column 0, 10 * -0.012 * 200010 gives -24001
            // after rounding.
            a.ResultsByCell[cell] = static_cast<float>(std::round(10 * advantage * rounds));
            b.SquaresByCell[cell] = static_cast<float>(std::round(100 * (1.3 + 0.01 * s) * rounds));
        }
    const zb::Bytes bytesA = a.toBytes();
    const zb::Bytes bytesB = b.toBytes();
    std::ofstream out(folder / zb::quillam_file::kFileName, std::ios::binary | std::ios::trunc);
    for (int rule = 0; rule < 16; ++rule) {
        const int number = zb::quillam_file::recordNumberA(kEightDecks, rule);
        // One seek serves both records, because the second is written directly behind the first.
        out.seekp(static_cast<std::streamoff>(zb::quillam_file::recordOffset(number)));
        out.write(reinterpret_cast<const char*>(bytesA.data()), static_cast<std::streamsize>(bytesA.size()));
        out.write(reinterpret_cast<const char*>(bytesB.data()), static_cast<std::streamsize>(bytesB.size()));
    }
}

// Member order matters: cells is built from record, and the three pointers are released in
// reverse, widgets first and link last, before the state and messages they were given. The
// callback holds this, so a Viewer must stay where it was built.
struct Viewer {
    // The name is unique per process, not per object: two Viewers alive at once would share the
    // folder, and the first destroyed would delete it for both.
    fs::path folder = fs::temp_directory_path() / ("quillam_widgets_bench_" + std::to_string(::getpid()));
    zb::SettingsRecord record;
    ViewerSettings cells{record};
    ViewerState state;
    QuietMessages messages;
    std::unique_ptr<ViewerAnalysisLink> link;
    std::unique_ptr<ViewerWidgetLink> widgetLink;
    std::unique_ptr<ViewerWidgets> widgets;

    Viewer() {
        fs::create_directories(folder);
        writeEightDeckBatch(folder);
        applyTableDefaults(cells);
        cells.WidgetSlots(0) = kWidgetBigChart;
        link = std::make_unique<ViewerAnalysisLink>(state, messages, folder);
        widgetLink = std::make_unique<ViewerWidgetLink>(state, *link);
        widgets = std::make_unique<ViewerWidgets>(state, cells, *widgetLink);
        // Set before DoSpread and DoRead, when widgets already exists, so a call made during
        // either finds a valid object.
        link->onWidgets = [this] { widgets->DoWidgets(); };
        state.lib.optDecks.index = kEightDecks;
        state.lib.txtBankroll = "10000";
        state.lib.OptAuto0.checked = true;
        state.lib.XP[kChipSize].value = 1;
        state.lib.XP[kMinimumBet].value = 10;
        state.lib.XP[kRoundsPerHour].value = 100;
        state.lib.XP[kSpread].value = 12;
        state.flags.ControlEventsOn = true;
        state.flags.ViewerReady = true;
        link->DoSpread();
        link->DoRead();
        state.lib.XP[kCutOff].setValue(104);
        state.cmbBigChart.index = 0;
        widgets->DoWidgetSetup();
    }
    ~Viewer() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

void BM_PenetrationChartRebuild(benchmark::State& state) {
    Viewer v;
    for (auto _ : state) {
        // Both flags are reset in every pass, so each rebuild starts from the same state and not
        // from what the last one left.
        v.state.flags.PenChartStale = true;
        v.state.flags.PenChartSecondPass = false;
        v.widgets->DoWidgets();
    }
    state.counters["points"] = static_cast<double>(v.widgets->contents().chart.labels.size());
    // The -1 stands in when the chart has no points, which avoids reading an empty vector.
    state.SetLabel("SCORE at the first point " + std::to_string(v.widgets->contents().chart.optimal.empty() ? -1.0f : v.widgets->contents().chart.optimal[0]) + ", shown " + v.state.lib.GB.text(kGbOptimalRow, 9));
}
BENCHMARK(BM_PenetrationChartRebuild)->Unit(benchmark::kMillisecond);

void BM_SingleAnalyses106(benchmark::State& state) {
    Viewer v;
    AnalysisValues& values = v.link->analysis().values();
    for (auto _ : state) {
        // Both ends count: 156 - 52 + 1 = 105 quiet calculations, and the ordinary one after the
        // loop makes 106.
        for (int p = 52; p <= 156; ++p) {
            values.QuietCalc = true;
            values.CutCards = p;
            v.link->docalc();
        }
        values.QuietCalc = false;
        v.link->docalc();
    }
}
BENCHMARK(BM_SingleAnalyses106)->Unit(benchmark::kMillisecond);

}  // namespace
