// The widget area's refresh: which widgets rebuild, how many analyses a
// rebuild costs, the points and the marked bar, with an analysis that
// records its calls and answers by the shuffle point it was asked for.
#include "app/quillam/viewer/viewer_widgets.h"

#include <gtest/gtest.h>

namespace zb::quillam {
namespace viewer_widgets_cases {

class RecordingAnalysis : public WidgetAnalysis {
public:
    explicit RecordingAnalysis(ViewerState& s) : s_(s) {}
    ViewerWidgets* widgets = nullptr;
    int calcs = 0;
    int shownCalcs = 0;
    int point = 0;  // the shuffle point of the last calculation
    bool lastWasShown = false;
    void calcAt(int shufflePoint) override {
        ++calcs;
        point = shufflePoint;
        lastWasShown = false;
        if (widgets) widgets->DoWidgets();  // every calculation ends with a refresh
    }
    void calcShown() override {
        ++shownCalcs;
        point = static_cast<int>(s_.lib.XP[kCutOff].value);
        lastWasShown = true;
        if (widgets) widgets->DoWidgets();
    }
    // Optimal: the point times the column; Custom: the point plus the
    // column, with a "2x" marker; DI of the Optimal row empty.
    std::string resultText(int row, int col) const override {
        if (row == kGbCustomRow && col == 4) return "$30.00";
        if (row == kGbCustomRow && col == 6) return "$300.00";
        if (row == kGbOptimalRow && col == 8) return "";
        if (row == kGbOptimalRow) return std::to_string(point * col);
        return "2x" + std::to_string(point + col);
    }

    double bankroll = 1000;
    double bankrollAmount() const override { return bankroll; }

private:
    ViewerState& s_;
};

struct Viewer {
    SettingsRecord record;
    ViewerSettings cells{record};
    ViewerState s;
    RecordingAnalysis analysis{s};
    ViewerWidgets widgets{s, cells, analysis};
    Viewer(std::initializer_list<int> slots) {
        applyTableDefaults(cells);
        int i = 0;
        for (int w : slots) cells.WidgetSlots(i++) = static_cast<std::int16_t>(w);
        s.flags.ViewerReady = true;
        s.lib.optDecks.index = 0;  // "Eight"
        s.cmbBigChart.index = 0;
        s.lib.XP[kCutOff].setRange(52, 364);
        s.lib.XP[kCutOff].setValue(104);
        s.WidHands = "50";
        s.txtbankroll2 = "1000";
        s.txtGoal = {"1000", "1000"};
        s.txtResult = "500";
        s.txtExp = "60";
        s.lib.XP[kHoursPerDay].setValue(6);
        analysis.widgets = &widgets;
        widgets.DoWidgetSetup();
    }
    void markStale() {
        s.flags.PenChartStale = true;
        s.flags.PenTableStale = true;
        s.flags.PenChartSecondPass = false;
    }
};

TEST(PenetrationChartWidget, RebuildsOnlyWhenStale) {
    struct Case {
        int choice;
        int rebuildsOfThree;
    } cases[] = {{0, 1}, {3, 1}, {kCustomVsOptimalChoice, 2}};
    for (const Case& c : cases) {
        Viewer v{kWidgetBigChart};
        v.s.cmbBigChart.index = c.choice;
        v.markStale();
        for (int refresh = 0; refresh < 3; ++refresh) v.widgets.DoWidgets();
        // 8 decks, range 52 to 156: 105 points and the window's own analysis.
        EXPECT_EQ(v.analysis.calcs, 105 * c.rebuildsOfThree) << c.choice;
        EXPECT_EQ(v.analysis.shownCalcs, c.rebuildsOfThree) << c.choice;
        EXPECT_TRUE(v.analysis.lastWasShown);
        EXPECT_EQ(v.analysis.point, 104);
        EXPECT_FALSE(v.widgets.ChartBusy);
        EXPECT_FALSE(v.s.flags.PenChartStale);
    }
}

TEST(PenetrationChartWidget, PointsValuesAndMarkedBar) {
    Viewer v{kWidgetBigChart};
    v.s.cmbBigChart.index = kCustomVsOptimalChoice;  // GB column 9, both rows
    v.markStale();
    v.widgets.DoWidgets();
    const PenetrationChart& chart = v.widgets.contents().chart;
    ASSERT_EQ(chart.labels.size(), 105u);
    EXPECT_EQ(chart.labels.front(), "52");
    EXPECT_EQ(chart.labels.back(), "156");
    EXPECT_EQ(chart.optimal[0], 52.0f * 9);
    EXPECT_EQ(chart.custom[0], 52.0f + 9);  // "2x61" charted as 61
    EXPECT_TRUE(chart.twoSeries);
    // d = last + 1 - the spinner: 156 + 1 - 104.
    EXPECT_EQ(chart.markedBar, 53);
    // A new penetration only moves the bar; outside the range there is none.
    v.s.lib.XP[kCutOff].setValue(156);
    v.widgets.DoWidgets();
    v.widgets.DoWidgets();
    EXPECT_EQ(v.widgets.contents().chart.markedBar, 1);
    v.s.lib.XP[kCutOff].setValue(200);
    const int before = v.analysis.calcs;
    v.widgets.DoWidgets();
    EXPECT_EQ(v.analysis.calcs, before);
    EXPECT_EQ(v.widgets.contents().chart.markedBar, 0);
}

TEST(PenetrationChartWidget, RangesAndAxisFormats) {
    struct Case {
        const char* name;
        int deckIndex;
        bool rounds;
        int from, to;  // the settings' range of the deck count
        int roundsTop;
        std::vector<std::string> firstLabels;
        std::size_t points;
        int choice;
        const char* axis;
    } cases[] = {
        {"first above last: one point", 1, false, 100, 60, 0, {"100"}, 1, 5, "$0"},
        {"one deck", 4, false, 13, 26, 0, {"13", "14"}, 14, 4, "0.0"},
        {"rounds mode labels 22 - i", 4, true, 13, 26, 8, {"9", "8", "7"}, 8, 1, "0"},
    };
    for (const Case& c : cases) {
        Viewer v{kWidgetBigChart, kWidgetPenetration};
        v.s.lib.optDecks.index = c.deckIndex;
        v.s.lib.OptRounds.checked = c.rounds;
        v.s.lib.XP[kRoundsSpinner].setRange(1, c.roundsTop);
        const int pair = (4 - c.deckIndex) * 2;
        v.cells.PenChartRange(pair) = static_cast<std::int16_t>(c.from);
        v.cells.PenChartRange(pair + 1) = static_cast<std::int16_t>(c.to);
        v.s.cmbBigChart.index = c.choice;
        v.markStale();
        v.widgets.DoWidgets();
        const PenetrationChart& chart = v.widgets.contents().chart;
        ASSERT_EQ(chart.labels.size(), c.points) << c.name;
        for (std::size_t i = 0; i < c.firstLabels.size(); ++i) EXPECT_EQ(chart.labels[i], c.firstLabels[i]) << c.name;
        EXPECT_EQ(chart.axisFormat, c.axis) << c.name;
        EXPECT_EQ(v.widgets.contents().table.visible, !c.rounds) << c.name;
    }
}

TEST(PenetrationTableWidget, DiAndScoreAtEveryStep) {
    Viewer v{kWidgetPenetration};
    v.markStale();
    v.widgets.DoWidgets();
    const PenetrationTable& table = v.widgets.contents().table;
    // 364 down to 52 by 26: 13 rows, one analysis each and one more.
    ASSERT_EQ(table.rows.size(), 13u);
    EXPECT_EQ(table.rows[0], (std::array<std::string, 3>{"364", "0", std::to_string(364 * 9)}));
    EXPECT_EQ(table.rows[12][0], "52");
    EXPECT_EQ(v.analysis.calcs, 13);
    EXPECT_EQ(v.analysis.shownCalcs, 1);
    v.widgets.DoWidgets();
    EXPECT_EQ(v.analysis.calcs, 13);
    // One deck steps by 6.
    Viewer one{kWidgetPenetration};
    one.s.lib.optDecks.index = 4;
    one.s.lib.XP[kCutOff].setRange(13, 39);
    one.markStale();
    one.widgets.DoWidgets();
    EXPECT_EQ(one.widgets.contents().table.rows.size(), 5u);  // 39, 33, 27, 21, 15
}

TEST(ViewerWidgetsRefresh, GuardsAndFiguresFromTheCustomRow) {
    Viewer v{kWidgetExpected, kWidgetRisk, kWidgetGoals, kWidgetBigChart};
    v.s.flags.ViewerReady = false;
    v.markStale();
    v.widgets.DoWidgets();
    EXPECT_EQ(v.analysis.calcs, 0);
    EXPECT_EQ(v.widgets.contents().expected.win, "");
    v.s.flags.ViewerReady = true;
    v.widgets.TablesBusy = true;
    v.widgets.DoWidgets();
    EXPECT_EQ(v.analysis.calcs, 0);
    v.widgets.TablesBusy = false;
    v.widgets.DoWidgets();
    // 30 an hour over 50 hours from the Custom row.
    EXPECT_EQ(v.widgets.contents().expected.win, "$1,500");
    EXPECT_FALSE(v.widgets.contents().risk.cells[0][2].empty());
    EXPECT_EQ(v.widgets.contents().goals.horizon[1], "50");
    // The two that always run: 30 - 60 / 6 = 20 an hour on the bankroll of the calculation.
    v.widgets.DoWidgets();
    EXPECT_EQ(v.widgets.contents().hours.hours[1], "50");
    EXPECT_EQ(v.widgets.contents().actual.caption, kResultOrBetter);
    // A goal that is not a number empties the goal figures.
    v.s.txtGoal[0] = "lots";
    v.widgets.DoWidgets();
    EXPECT_EQ(v.widgets.contents().goals.odds[1], "");
}

TEST(ChartedValues, CellTexts) {
    struct Case {
        const char* text;
        std::optional<float> value;
    } cases[] = {{"", 0.0f},        {"2x50", 50.0f},      {"12.5%", 12.5f}, {"$1,234", 1234.0f},
                 {"-0.25", -0.25f}, {"abc", std::nullopt}, {"2x", 0.0f}};
    for (const Case& c : cases) EXPECT_EQ(chartedValue(c.text), c.value) << c.text;
}

}  // namespace viewer_widgets_cases
}  // namespace zb::quillam
