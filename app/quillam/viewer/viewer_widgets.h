// The viewer's widget area: which widgets stand where (DoWidgetSetup) and
// their refresh after every recalculation (DoWidgets), with the two
// penetration widgets that run the analysis once per shuffle point.
//
// The analysis is reached through WidgetAnalysis: calcAt computes at a given
// shuffle point without moving the window's penetration spinner; calcShown
// computes what the window shows again. While a series of such calculations
// runs, ChartBusy is set, and the refresh each calculation ends with returns
// at once.
//
// Promises: a figure that cannot be formed empties its cells (see
// widget_figures.h); the penetration widgets rebuild only while their stale
// flags are set, and every rebuild ends with the analysis of the window's
// own penetration.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/quillam/viewer/viewer_settings.h"
#include "app/quillam/viewer/viewer_state.h"
#include "app/quillam/viewer/widget_figures.h"
#include "app/quillam/viewer/widget_layout.h"

namespace zb::quillam {

class WidgetAnalysis {
public:
    virtual ~WidgetAnalysis() = default;
    // Recalculates at `shufflePoint` cards (the spinner stays).
    virtual void calcAt(int shufflePoint) = 0;
    // Recalculates at the window's own penetration.
    virtual void calcShown() = 0;
    // A cell of the results grid GB.
    virtual std::string resultText(int row, int col) const = 0;
    // The whole-number bankroll of the last calculation.
    virtual double bankrollAmount() const = 0;
};

// The charted entries of the big-chart combo, by list index.
inline constexpr int kCustomVsOptimalChoice = 7;
// The GB column charted for each list index of the big-chart combo.
int bigChartColumn(int choice);

// A GB cell as a charted value: one trailing "%" dropped, every "2x" removed,
// an empty text 0, money signs and digit grouping accepted; nothing for a
// text that is still not a number.
std::optional<float> chartedValue(const std::string& text);

// The (first, last) shuffle points charted for a deck list index (0 "Eight"
// .. 4 "Single").
struct ShufflePointRange {
    int first = 0;
    int last = 0;
};
ShufflePointRange chartRange(ViewerSettings& cells, int deckIndex);

// The penetration chart widget's contents.
struct PenetrationChart {
    std::vector<std::string> labels;  // by point, rising shuffle point (rounds mode: 22 - i)
    std::vector<float> optimal;       // series 0
    std::vector<float> custom;        // series 1 (drawn only for the two-series chart)
    bool twoSeries = false;
    std::string axisFormat = "0";
    int markedBar = 0;  // 1-based row counted from the last point, 0 = none
    bool built = false;
    int first = 0, last = 0;  // the range the points were computed for
};

struct PenetrationTable {
    bool visible = true;
    std::vector<std::array<std::string, 3>> rows;  // shuffle point, DI, SCORE
};

// What the widgets show.
struct WidgetContents {
    ExpectedResultsCells expected;
    GoalsCells goals;
    ActualResultCells actual;
    std::optional<ResultsCurve> curve;
    RiskCells risk;
    PenetrationChart chart;
    PenetrationTable table;
    HoursToGainCells hours;
};

class ViewerWidgets {
public:
    ViewerWidgets(ViewerState& state, ViewerSettings& cells, WidgetAnalysis& analysis);

    bool ChartBusy = false;
    bool SkipWidgets = false;
    bool TablesBusy = false;
    int twipsPerPixel = 15;

    // Lays the slots out from the settings; computes nothing.
    const WidgetLayout& DoWidgetSetup();
    const WidgetLayout& layout() const { return layout_; }
    bool panelShown(int widget) const;

    // Refreshes every widget shown (and the two that always run).
    void DoWidgets();
    const WidgetContents& contents() const { return contents_; }

    // The big-chart combo's choice: rebuild its chart from the first pass.
    void cmbBigChart_Click();

private:
    void penetrationChart(const ShufflePointRange& range);
    void markBar();
    void penetrationTable();
    bool roundsMode() const;

    ViewerState& s_;
    ViewerSettings& cells_;
    WidgetAnalysis& analysis_;
    WidgetLayout layout_;
    WidgetContents contents_;
};

}  // namespace zb::quillam
