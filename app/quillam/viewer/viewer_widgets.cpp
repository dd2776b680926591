// The viewer's widget area (viewer_widgets.h).
#include "app/quillam/viewer/viewer_widgets.h"

#include <algorithm>
#include <cmath>

#include "app/quillam/analysis/analysis_numbers.h"
#include "common/format/number_format.h"

namespace zb::quillam {

namespace {

constexpr int kBigChartColumns[8] = {9, 8, 7, 4, 2, 1, 6, 9};
constexpr int kMostChartPoints = 106;
constexpr int kWidgetSingleDeck = 4;

std::string widgetNoDollars(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '$'), text.end());
    return text;
}

std::string widgetOrZero(const std::string& text) {
    return text.empty() ? "0" : text;
}

}  // namespace

int bigChartColumn(int choice) {
    return choice >= 0 && choice < 8 ? kBigChartColumns[choice] : kBigChartColumns[0];
}

std::optional<float> chartedValue(const std::string& cell) {
    std::string text = cell;
    if (!text.empty() && text.back() == '%') text.pop_back();
    if (text.empty()) return 0.0f;
    for (std::size_t at = text.find("2x"); at != std::string::npos; at = text.find("2x"))
        text.erase(at, 2);
    if (text.empty()) return 0.0f;
    const std::optional<double> v = numberOfText(text);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return static_cast<float>(*v);
}

ShufflePointRange chartRange(ViewerSettings& cells, int deckIndex) {
    const int pair = std::clamp(kWidgetSingleDeck - deckIndex, 0, 4) * 2;
    return ShufflePointRange{cells.PenChartRange(pair), cells.PenChartRange(pair + 1)};
}

ViewerWidgets::ViewerWidgets(ViewerState& state, ViewerSettings& cells, WidgetAnalysis& analysis)
    : s_(state), cells_(cells), analysis_(analysis) {}

const WidgetLayout& ViewerWidgets::DoWidgetSetup() {
    WidgetSlotCells slots{};
    for (int i = 0; i < kWidgetSlots; ++i) slots[static_cast<std::size_t>(i)] = cells_.WidgetSlots(i);
    layout_ = layoutWidgets(slots, cells_.ViewerWindowSize(), cells_.SummaryAtTop(), s_.ViewerFromResults,
                            twipsPerPixel);
    // The panels placed are shown (a calculation over a table set the batch
    // did not run hides them all until the next layout).
    for (std::size_t n = 0; n < layout_.panels.size(); ++n) s_.lib.Widget[n] = layout_.panels[n].has_value();
    return layout_;
}

bool ViewerWidgets::panelShown(int widget) const {
    return widget >= 1 && widget <= kWidgetPanels && layout_.panels[static_cast<std::size_t>(widget - 1)] &&
           s_.lib.Widget[static_cast<std::size_t>(widget - 1)];
}

bool ViewerWidgets::roundsMode() const {
    return s_.lib.optDecks.index == kWidgetSingleDeck && s_.lib.OptRounds.checked;
}

void ViewerWidgets::cmbBigChart_Click() {
    s_.flags.PenChartStale = true;
    s_.flags.PenChartSecondPass = false;
    DoWidgets();
}

void ViewerWidgets::DoWidgets() {
    // 1. Not inside a series of calculations, nor before the window is ready.
    if (SkipWidgets || TablesBusy || ChartBusy || !s_.flags.ViewerReady) return;
    // 2. The Custom row's win and deviation per hour, and the chart's range.
    const std::string winText = widgetNoDollars(analysis_.resultText(kGbCustomRow, 4));
    const std::string sdText = widgetNoDollars(analysis_.resultText(kGbCustomRow, 6));
    const ShufflePointRange range = chartRange(cells_, s_.lib.optDecks.index);
    // 4. The inputs; one that is not a number leaves the figures it feeds empty.
    const double nan = std::nan("");
    const double mu = numberOfText(winText).value_or(nan);
    const double sigma = numberOfText(sdText).value_or(nan);
    const std::optional<double> hoursTyped = numberOfText(s_.WidHands);
    const int hours = hoursTyped && std::fabs(*hoursTyped) < 1e9 ? static_cast<int>(fmt::roundHalfEven(*hoursTyped)) : 0;
    const bool inUnits = cells_.ValuesInUnits() == -1;
    const MoneyStyle money{inUnits, s_.CurrencyPrefix};
    const std::optional<double> bankroll = numberOfText(widgetNoDollars(s_.txtbankroll2));
    // 5. The widgets in their order.
    WidgetContents& w = contents_;
    if (panelShown(kWidgetExpected)) {
        std::array<std::string, 3> levels;
        for (std::size_t i = 0; i < 3; ++i) levels[i] = s_.WidP[i].text();
        w.expected = expectedResults(mu, sigma, hours, levels, money);
    }
    if (panelShown(kWidgetGoals)) w.goals = goalsWidget(mu, sigma, hours, bankroll, numberOfText(s_.txtGoal[0]));
    w.actual = actualResult(numberOfText(s_.txtResult), mu, sigma, hours, s_.CurrencyPrefix);
    if (panelShown(kWidgetResultsChart)) {
        if (w.actual.z)
            w.curve = resultsCurve(*w.actual.z);
        else
            w.curve.reset();
    }
    if (panelShown(kWidgetRisk)) w.risk = riskWidget(mu, sigma, hours, bankroll, s_.txtGoal[1]);
    if (panelShown(kWidgetBigChart) && !s_.ViewerFromResults) {
        if (s_.flags.PenChartStale) {
            penetrationChart(range);
        } else {
            markBar();
            s_.flags.PenChartSecondPass = false;
        }
    }
    if (panelShown(kWidgetPenetration)) penetrationTable();
    const double unit = inUnits ? s_.lib.XP[kMinimumBet].value : 1;
    const std::optional<double> win = numberOfText(winText);
    w.hours = hoursToGain(win, s_.txtExp, s_.lib.XP[kHoursPerDay].value, unit, analysis_.bankrollAmount());
    // 6. Whatever ran, the series is over.
    ChartBusy = false;
}

void ViewerWidgets::penetrationChart(const ShufflePointRange& range) {
    ViewerGuardFlags& f = s_.flags;
    const int choice = std::clamp(s_.cmbBigChart.index, 0, 7);
    // 1. The two-series chart is built on two successive refreshes.
    if (choice != kCustomVsOptimalChoice) {
        f.PenChartStale = false;
        f.PenChartSecondPass = false;
    } else if (f.PenChartSecondPass) {
        f.PenChartStale = false;
        f.PenChartSecondPass = false;
    } else {
        f.PenChartSecondPass = true;
    }
    // 2.-3. The column, and the range (rounds mode counts rounds).
    const int column = bigChartColumn(choice);
    const bool rounds = roundsMode();
    int first = range.first;
    int last = range.last;
    if (rounds) {
        first = 13;
        last = static_cast<int>(s_.lib.XP[kRoundsSpinner].maximum) + 12;
    }
    if (last < first) last = first;
    last = std::min(last, first + kMostChartPoints - 1);
    ChartBusy = true;
    // 4. One analysis per point.
    PenetrationChart chart;
    for (int i = first; i <= last; ++i) {
        analysis_.calcAt(rounds ? 27 - i : i);
        chart.labels.push_back(std::to_string(rounds ? 22 - i : i));
        chart.optimal.push_back(chartedValue(analysis_.resultText(kGbOptimalRow, column)).value_or(0));
        chart.custom.push_back(chartedValue(analysis_.resultText(kGbCustomRow, column)).value_or(0));
    }
    // 5. Lines for the two-series chart, bars otherwise; the axis format.
    chart.twoSeries = choice == kCustomVsOptimalChoice;
    const bool dollars = cells_.ValuesInUnits() != -1;
    if (column == 2)
        chart.axisFormat = "0.0";
    else if (dollars && (column == 6 || column == 1 || column == 4))
        chart.axisFormat = "$0";
    chart.built = true;
    chart.first = first;
    chart.last = last;
    contents_.chart = std::move(chart);
    // 7. The bar of the window's penetration (rounds count the other way).
    markBar();
    // 8. The window's own analysis again.
    ChartBusy = false;
    SkipWidgets = true;
    analysis_.calcShown();
    SkipWidgets = false;
}

void ViewerWidgets::markBar() {
    // The range travels with the points, so the bar matches the chart shown.
    PenetrationChart& chart = contents_.chart;
    const int n = static_cast<int>(chart.labels.size());
    const int d = chart.last + 1 - static_cast<int>(fmt::roundHalfEven(s_.lib.XP[kCutOff].value));
    chart.markedBar = chart.built && d > 0 && d <= n ? d : 0;
}

void ViewerWidgets::penetrationTable() {
    PenetrationTable& table = contents_.table;
    // 1. Nothing in rounds mode.
    if (roundsMode()) {
        table.visible = false;
        return;
    }
    table.visible = true;
    // 2. Only when stale.
    if (!s_.flags.PenTableStale) return;
    s_.flags.PenTableStale = false;
    table.rows.clear();
    ChartBusy = true;
    // 3.-5. Every step of the penetration spinner, deepest first.
    const SpinnerControl& cut = s_.lib.XP[kCutOff];
    const int step = cut.minimum == 13 ? 6 : 26;
    const int top = static_cast<int>(cut.maximum);
    const int bottom = static_cast<int>(cut.minimum);
    for (int p = top; p >= bottom; p -= step) {
        analysis_.calcAt(p);
        table.rows.push_back({std::to_string(p), widgetOrZero(analysis_.resultText(kGbOptimalRow, 8)),
                              widgetOrZero(analysis_.resultText(kGbOptimalRow, 9))});
    }
    // 6. The window's own analysis again.
    ChartBusy = false;
    SkipWidgets = true;
    analysis_.calcShown();
    SkipWidgets = false;
}

}  // namespace zb::quillam
