// "Chart it!" with a scripted dialog, a recording chart window and an
// analysis whose figures name the archive and the shuffle point they were
// computed for.
#include "app/quillam/viewer/penetration_charting.h"

#include <gtest/gtest.h>

#include <deque>

namespace zb::quillam {
namespace penetration_charting_cases {

// The fixture is both the chart window's port and the analysis, so it passes itself to widgets and
// charting. Members are built in the order declared: each must stay below the ones it is
// constructed from.
struct Charting : ChartingPort, WidgetAnalysis {
    SettingsRecord record;
    ViewerSettings cells{record};
    ViewerState s;
    ViewerWidgets widgets{s, cells, *this};
    PenetrationCharting charting{s, cells, widgets, *this, *this};

    // --- the analysis: Optimal = archive x 1000 + point, Custom = point.
    std::int32_t archive = 7;  // the archive loaded
    int point = 0;
    bool lastWasShown = false;
    int calcs = 0;
    // Clears lastWasShown, so endsPutBack fails if a chart's own calculation is the last one run.
    void calcAt(int p) override {
        ++calcs;
        point = p;
        lastWasShown = false;
        EXPECT_TRUE(widgets.ChartBusy);
    }
    // Takes the point from the cut-off spinner, which stays at 78, and leaves calcs alone: calcs
    // counts only the charted points.
    void calcShown() override {
        point = static_cast<int>(s.lib.XP[kCutOff].value);
        lastWasShown = true;
    }
    // The figure is made when read, from the archive and point of that moment. Archive 7 at point
    // 26 gives 7026; points up to 130 stay below 1,000, so the two parts never mix. The Custom
    // text puts "2x" before the point, and the chart must still read 130 from "2x130".
    std::string resultText(int row, int) const override {
        if (row == kGbOptimalRow) return std::to_string(archive * 1000 + point);
        return "2x" + std::to_string(point);
    }
    double bankrollAmount() const override { return 0; }

    // --- the port
    std::deque<ChartChoice> answers;  // then cancelled
    std::vector<ChartRequest> charts;
    std::vector<std::int32_t> opened;
    std::int32_t refused = -1;
    int dialogs = 0, afters = 0;
    ChartChoice chooseChart(int) override {
        ++dialogs;
        // An exhausted script returns the default choice, which ends the dialog loop: two answers
        // make three dialogs.
        if (answers.empty()) return {};
        ChartChoice c = answers.front();
        answers.pop_front();
        return c;
    }
    void showChart(const ChartRequest& request) override {
        EXPECT_TRUE(widgets.ChartBusy);
        charts.push_back(request);
    }
    bool openArchive(std::int32_t number) override {
        opened.push_back(number);
        // A refused number is still recorded in opened, but archive keeps its former value.
        if (number == refused) return false;
        archive = number;
        return true;
    }
    std::string shownName() override { return "Batch " + std::to_string(archive); }
    void afterCharting() override { ++afters; }

    Charting() {
        applyTableDefaults(cells);
        s.lib.optDecks.index = 1;  // "Six": 26 to 130
        s.lib.Combo1.index = 10;   // "H17 DAS"
        s.lib.XP[kSpread].setValue(12);
        // The spinner reaches 260, but the charts are expected to stop at 130, the limit for six
        // decks.
        s.lib.XP[kCutOff].setRange(26, 260);
        s.lib.XP[kCutOff].setValue(78);
    }
    // Call after ChartByPenetration: 78 and 7 are the point and archive every test starts with.
    void endsPutBack() {
        EXPECT_FALSE(widgets.ChartBusy);
        EXPECT_TRUE(lastWasShown);
        EXPECT_EQ(point, 78);
        EXPECT_EQ(archive, 7);
    }
};

// The Custom vs. Optimal button shares mode 9 with the SCORE button, so only ChartSource tells
// them apart. A -1 in compared is an unused place.
ChartChoice chart(int button, std::array<std::int32_t, 5> compared = {-1, -1, -1, -1, -1}) {
    ChartChoice c;
    c.ChartMode = button == kCustomVsOptimalButton ? 9 : button;
    c.ChartSource = kChartButtonCaptions[button];
    c.CompareArchive = compared;
    return c;
}

TEST(ChartIt, TheBatchOnDisplayUntilCancelled) {
    Charting t;
    t.answers = {chart(9), chart(kCustomVsOptimalButton)};
    t.charting.ChartByPenetration(0, 7);
    ASSERT_EQ(t.charts.size(), 2u);
    EXPECT_EQ(t.dialogs, 3);
    EXPECT_EQ(t.afters, 1);
    const ChartRequest& r = t.charts[0];
    EXPECT_EQ(r.style, "Six Deck H17 DAS Spread 1-12 SCORE");
    EXPECT_EQ(r.xTitle, "Shuffle Point (Cards)");
    EXPECT_EQ(r.yTitle, "SCORE");
    // 26 to 130: 105 points, the Optimal and the Custom row of each.
    EXPECT_EQ(r.xValues[0], 26);
    EXPECT_EQ(r.xValues[104], 130);
    EXPECT_EQ(r.value(0, 0), 7026);
    EXPECT_EQ(r.value(104, 1), 130);  // "2x130"
    EXPECT_EQ(r.shufflePointRange[6], 26);
    EXPECT_EQ(r.shufflePointRange[7], 130);
    // One calculation per point for each of the two charts: the Optimal and Custom rows are read
    // from the same one.
    EXPECT_EQ(t.calcs, 2 * 105);
    EXPECT_TRUE(t.opened.empty());
    EXPECT_EQ(t.charts[1].source, "Custom vs. Optimal SCORE");
    EXPECT_TRUE(t.s.flags.PenChartStale);
    t.endsPutBack();
}

TEST(ChartIt, ComparedArchivesAndTheOneOnDisplayLoadedBack) {
    Charting t;
    // The batch on display compared twice: three equal series.
    t.answers = {chart(8, {7, 7, -1, -1, -1}), chart(8, {12, 5, -1, -1, -1})};
    t.charting.ChartByPenetration(0, 7);
    ASSERT_EQ(t.charts.size(), 2u);
    const ChartRequest& same = t.charts[0];
    for (int k : {0, 50, 104}) {
        EXPECT_EQ(same.value(k, 1), same.value(k, 0));
        EXPECT_EQ(same.value(k, 2), same.value(k, 0));
    }
    const ChartRequest& other = t.charts[1];
    EXPECT_EQ(other.value(0, 0), 7026);
    EXPECT_EQ(other.value(0, 1), 12026);
    EXPECT_EQ(other.value(0, 2), 5026);
    // Series 0 is the batch on display, so the archive in compareArchives[0] is series 1.
    EXPECT_EQ(other.seriesNames[1], "Batch 12");
    EXPECT_EQ(other.compareArchives[0], 12);
    // Each chart ends with the archive on display opened again by its number.
    EXPECT_EQ(t.opened, (std::vector<std::int32_t>{7, 7, 7, 12, 5, 7}));
    t.endsPutBack();
}

TEST(ChartIt, ARefusedArchiveEndsWithoutAChartAndPutsTheWindowBack) {
    Charting t;
    t.refused = 13;
    // The second answer must stay unused: a refusal ends the charting instead of asking again.
    t.answers = {chart(9, {12, 13, -1, -1, -1}), chart(9)};
    t.charting.ChartByPenetration(0, 7);
    EXPECT_TRUE(t.charts.empty());
    EXPECT_EQ(t.dialogs, 1);
    // 12 was already loaded when 13 was refused, so 7 has to be opened again.
    EXPECT_EQ(t.opened, (std::vector<std::int32_t>{12, 13, 7}));
    t.endsPutBack();
}

TEST(ChartIt, APreselectedChartIsShownOnce) {
    Charting t;
    t.answers = {chart(7), chart(9)};
    t.charting.ChartByPenetration(7, 7);
    EXPECT_EQ(t.charts.size(), 1u);
    EXPECT_EQ(t.dialogs, 1);
    // afterCharting is expected when the dialog loop is cancelled, not after a preselected chart.
    EXPECT_EQ(t.afters, 0);
    // First above last: one point.
    Charting one;
    one.cells.PenChartRange(6) = 100;
    one.cells.PenChartRange(7) = 60;
    one.answers = {chart(9)};
    one.charting.ChartByPenetration(9, 7);
    ASSERT_EQ(one.charts.size(), 1u);
    EXPECT_EQ(one.calcs, 1);
    // The last point is raised to the first, 60 to 100, rather than the two being swapped.
    EXPECT_EQ(one.charts[0].shufflePointRange[7], 100);
}

TEST(ChartDialog, ButtonsAndCompareLists) {
    const std::vector<ArchiveEntry> list{{"a", 3}, {"b", 9}, {"c", 11}};
    struct Case {
        int button;
        // Positions in the archive list, -1 for no choice; compared holds the archive numbers
        // found there. Reading stops at the first -1: {2, -1, 0} gives 11 alone. Custom vs.
        // Optimal takes no comparisons, whatever is chosen.
        std::array<int, 3> chosen;
        int mode;
        const char* source;
        std::array<std::int32_t, 5> compared;
    } cases[] = {
        {9, {-1, -1, -1}, 9, "SCORE", {-1, -1, -1, -1, -1}},
        {2, {0, 2, -1}, 2, "Win/Loss% (IBA)", {3, 11, -1, -1, -1}},
        {4, {1, 0, 2}, 4, "Win Rate $/Hour", {9, 3, 11, -1, -1}},
        {8, {-1, 1, 2}, 8, "Optimal DI", {-1, -1, -1, -1, -1}},  // later lists ignored
        {1, {2, -1, 0}, 1, "Average Bet", {11, -1, -1, -1, -1}},
        {10, {0, 1, 2}, 9, "Custom vs. Optimal SCORE", {-1, -1, -1, -1, -1}},
        {3, {0, 1, 2}, 0, "", {-1, -1, -1, -1, -1}},  // no such button
    };
    for (const Case& c : cases) {
        const ChartChoice got = chartButtonClick(c.button, c.chosen, list);
        EXPECT_EQ(got.ChartMode, c.mode) << c.button;
        EXPECT_EQ(got.ChartSource, c.source) << c.button;
        EXPECT_EQ(got.CompareArchive, c.compared) << c.button;
    }
}

}  // namespace penetration_charting_cases
}  // namespace zb::quillam
