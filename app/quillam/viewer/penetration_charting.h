// "Chart it!": one figure of the results grid charted by shuffle point for
// the batch on display and up to three compared archived batches, handed to
// the chart window as a chart request; the chart dialog comes back after
// each chart until the user cancels it.
//
// The window supplies the dialog, the chart window and the archive opening
// through ChartingPort. Compared archives are opened through the analysis
// library's guarded opening ("sl<N>.SZP" first, else "ul<N>.SZP"; only the
// table file, of bounded size, is unpacked).
//
// Promises: every way out (a failed opening, the dialog cancelled, the chart
// closed) leaves ChartBusy clear, the analysis at the window's penetration,
// and the archive that was on display (by its number) loaded again with its
// caption. The range of shuffle points is taken once per chart and travels
// with its points in the request.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/quillam/analysis/batch_analysis.h"
#include "app/quillam/viewer/viewer_widgets.h"
#include "app/context/chart_request.h"

namespace zb::quillam {

inline constexpr const char* kShufflePointTitle = "Shuffle Point (Cards)";
inline constexpr const char* kCustomVsOptimal = "Custom vs. Optimal SCORE";
inline constexpr int kCustomVsOptimalButton = 10;

// The chart buttons of the chart dialog, by index ("" where there is none).
extern const char* const kChartButtonCaptions[11];
// The chart buttons in the order the dialog shows them.
inline constexpr std::array<int, 8> kChartButtonOrder{8, 9, 7, 4, 2, 1, 6, 10};
// The texts of the three compare lists while nothing is chosen.
extern const char* const kNoCompareTexts[3];

// The chart dialog's answer.
struct ChartChoice {
    int ChartMode = 0;  // the GB column; 0 = cancelled
    std::string ChartSource;
    std::array<std::int32_t, 5> CompareArchive{-1, -1, -1, -1, -1};
};

// A click of chart button `button` with the compare lists' chosen positions
// (-1 = none) in `list`, the viewer's archive list. A later list counts only
// when every earlier one has a choice; "Custom vs. Optimal SCORE" compares
// nothing.
ChartChoice chartButtonClick(int button, const std::array<int, 3>& chosen, const std::vector<ArchiveEntry>& list);

// The chart's title: "Six Deck H17 DAS Spread 1-12 SCORE".
std::string chartTitle(const std::string& deckWord, const std::string& ruleSet, int spreadMax,
                       const std::string& source);

class ChartingPort {
public:
    virtual ~ChartingPort() = default;
    // The chart dialog, modal; `preselected` > 0 chooses that button at once.
    virtual ChartChoice chooseChart(int preselected) = 0;
    // The chart window, modal.
    virtual void showChart(const ChartRequest& request) = 0;
    // Opens archive `number` (unpack, index record, caption, tables,
    // calculation); false when it could not be opened (the user was told).
    virtual bool openArchive(std::int32_t number) = 0;
    // The trimmed name of the archive on display.
    virtual std::string shownName() = 0;
    // After the dialog is cancelled: lay the widgets out, recalculate and
    // save the settings record.
    virtual void afterCharting() = 0;
};

class PenetrationCharting {
public:
    PenetrationCharting(ViewerState& state, ViewerSettings& cells, ViewerWidgets& widgets, WidgetAnalysis& analysis,
                        ChartingPort& port);

    // Charts until the dialog is cancelled, or once for a preselected chart
    // button. `shownArchive` is the number of the archive on display (0 when
    // it has none, as over the results window's run: nothing is compared).
    void ChartByPenetration(int preselected, std::int32_t shownArchive);

    // The request of the last chart.
    const ChartRequest& lastRequest() const { return request_; }

private:
    // One series from the archive loaded: `series` from row `row` at every point.
    void computeSeries(int first, int last, int column, int series, bool bothRows);
    // Puts the window back: the archive on display (when another was
    // loaded), the penetration's analysis, ChartBusy clear.
    void restore(std::int32_t shownArchive, bool otherLoaded);

    ViewerState& s_;
    ViewerSettings& cells_;
    ViewerWidgets& widgets_;
    WidgetAnalysis& analysis_;
    ChartingPort& port_;
    ChartRequest request_;
};

}  // namespace zb::quillam
