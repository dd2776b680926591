// The bet report: the upward pass over the bet texts (money per round), the
// report's shape and headings from the count grid and the cut-off range, the
// copy of the results grid's Optimal row per shuffle point, the opening of
// the panel through the controller, and on a real batch the viewer's own
// figures unchanged by the report.
#include "app/quillam/viewer/bet_report.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "app/quillam/viewer/viewer_analysis_link.h"
#include "app/quillam/viewer/viewer_controller.h"

namespace zb::quillam {
namespace bet_report_cases {

using bets::BetTexts;

BetTexts textsOf(const std::vector<std::string>& list) {
    BetTexts texts;
    for (std::size_t i = 0; i < list.size(); ++i)
        texts[i] = list[i];
    return texts;
}

TEST(BetReportPass, BetsRiseFromTheLowestCountUp) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::vector<std::string> after;
    } cases[] = {
        {"a dip is raised", {"4", "2", "6"}, {"4", "4", "6"}},
        {"a raised text carries on up", {"10", "5", "5", "20"}, {"10", "10", "10", "20"}},
        // A count no round reached holds the bet below it, and the counts
        // above it are raised to that bet.
        {"an empty text holds the bet below", {"4", "", "2"}, {"4", "4", "4"}},
        {"empty texts at the top hold the top bet", {"4", "204", "", "17"}, {"4", "204", "204", "204"}},
        {"empty texts below the lowest bet stay empty", {"", "", "4", "6"}, {"", "", "4", "6"}},
        {"two hands of 50 are 100, not 250", {"2x50", "100"}, {"2x50", "100"}},
        {"a single bet below two hands of 50", {"2x50", "90"}, {"2x50", "2x50"}},
        {"two hands above a single bet", {"60", "2x40"}, {"60", "2x40"}},
        {"a text that is no bet counts as below", {"5", "abc"}, {"5", "5"}},
        {"equal bets stay", {"25", "25"}, {"25", "25"}},
    };
    for (const Case& c : cases) {
        BetTexts texts = textsOf(c.before);
        bets::raiseBetTexts(texts, static_cast<int>(c.before.size()));
        EXPECT_EQ(texts, textsOf(c.after)) << c.what;
    }
    // Only the count rows given take part.
    BetTexts texts = textsOf({"4", "2", "1"});
    bets::raiseBetTexts(texts, 2);
    EXPECT_EQ(texts, textsOf({"4", "4", "1"}));
}

TEST(BetReportPass, MoneyPerRound) {
    const std::map<std::string, std::optional<double>> cases = {
        {"50", 50.0},         {"2x50", 100.0},      {"3x25", 75.0},          {"", std::nullopt},
        {"x5", std::nullopt}, {"2x", std::nullopt}, {"2x5x5", std::nullopt}, {"abc", std::nullopt},
    };
    for (const auto& [text, money] : cases)
        EXPECT_EQ(bets::betMoneyPerRound(text), money) << text;
}

// A calculation that records the shuffle points asked for and leaves figures
// that name the point.
class RecordingAnalysis : public bets::ShufflePointAnalysis {
public:
    explicit RecordingAnalysis(ViewerControls& controls) : c_(controls) {}
    std::vector<int> points;
    int ownCalculations = 0;
    std::map<int, BetTexts> betsAt;

    BetTexts calculateAt(int point) override {
        points.push_back(point);
        const std::string p = std::to_string(point);
        c_.GB.setText(kGbOptimalRow, 4, "w" + p);
        c_.GB.setText(kGbOptimalRow, 7, "r" + p);
        c_.GB.setText(kGbOptimalRow, 8, "d" + p);
        c_.GB.setText(kGbOptimalRow, 9, "s" + p);
        const auto found = betsAt.find(point);
        return found != betsAt.end() ? found->second : textsOf({p, p});
    }
    void calculateOwn() override {
        EXPECT_EQ(c_.GB.text(kGbOptimalRow, 4), "w" + std::to_string(points.back()))
            << "the viewer's own point is calculated after the last row";
        ++ownCalculations;
    }

private:
    ViewerControls& c_;
};

// Two count rows labelled "-1" and "+0", the cut-off from 26 to 28.
ViewerControls smallViewer() {
    ViewerControls c;
    c.GA = grid::GridDescription(4, kGaColumns);
    c.GA.setText(2, 0, "-1");
    c.GA.setText(3, 0, "+0");
    c.GB = newResultsGrid();
    c.XP[kCutOff].setRange(26, 28);
    c.XP[kCutOff].setValue(27);
    return c;
}

TEST(BetReport, ShapeHeadingsAndRowsFromTheCountGridAndTheCutOff) {
    for (const bool inRounds : {false, true}) {
        ViewerControls c = smallViewer();
        c.OptRounds.checked = inRounds;
        RecordingAnalysis analysis(c);
        const grid::GridDescription report = bets::DoGOP(c, {}, analysis);
        ASSERT_EQ(report.rows(), 28 - 26 + 2);
        ASSERT_EQ(report.cols(), c.GA.rows() + 3);
        const std::vector<std::string> headings = {
            inRounds ? "Rnds" : "Crds", "W/R", "Risk", "DI", "Score", "-1", "+0"};
        for (int col = 0; col < report.cols(); ++col)
            EXPECT_EQ(report.text(0, col), headings[static_cast<std::size_t>(col)]) << col;
        EXPECT_EQ(analysis.points, (std::vector<int>{26, 27, 28}));
        EXPECT_EQ(analysis.ownCalculations, 1);
        for (int point = 26; point <= 28; ++point) {
            const int row = point - 26 + 1;
            const std::string p = std::to_string(point);
            const std::vector<std::string> expected = {p, "w" + p, "r" + p, "d" + p, "s" + p, p, p};
            for (int col = 0; col < report.cols(); ++col)
                EXPECT_EQ(report.text(row, col), expected[static_cast<std::size_t>(col)])
                    << row << "," << col;
            EXPECT_EQ(report.cell(row, 1).back, grid::colours::kGreen);
        }
    }
}

TEST(BetReport, BackCountingShowsTheBetsAsCalculated) {
    for (const bool backCounting : {false, true}) {
        ViewerControls c = smallViewer();
        RecordingAnalysis analysis(c);
        analysis.betsAt[27] = textsOf({"40", "20"});
        bets::BetReportChoices choices;
        choices.backCounting = backCounting;
        const grid::GridDescription report = bets::DoGOP(c, choices, analysis);
        EXPECT_EQ(report.text(2, 5), "40");
        EXPECT_EQ(report.text(2, 6), backCounting ? "20" : "40") << backCounting;
    }
}

// --- the panel's opening through the controller

class ReportLibrary : public ViewerLibrary {
public:
    explicit ReportLibrary(bets::BetReportPanel& panel) : panel_(panel) {}
    int reads = 0;
    int built = 0;
    void DoRead() override { ++reads; }
    void docalc() override {}
    void DoSpread() override {}
    void DoSums() override {}
    void DoSumm() override {}
    void DoGOP() override {
        if (panel_.TableRefreshEnabled) ++built;
    }
    void DoWidgets() override {}
    void readWeights() override {}
    void LoadCMB() override {}

private:
    bets::BetReportPanel& panel_;
};

class NoClock : public ViewerClock {
public:
    std::int64_t nowMs() const override { return 0; }
};

class Messages : public ViewerMessages {
public:
    std::vector<std::string> shown;
    void showMessage(const std::string& text) override { shown.push_back(text); }
};

TEST(ShowBetReport, ThePanelTakesTheViewersChoicesAndBuildsOnce) {
    bets::BetReportPanel panel;
    ViewerState state;
    ReportLibrary library(panel);
    NoClock clock;
    Messages messages;
    ViewerController controller(state, library, clock, messages);
    state.flags.ControlEventsOn = true;
    state.flags.ViewerReady = true;
    ViewerControls& c = state.lib;
    c.optDecks.index = 2;  // "Four"
    c.Combo1.index = 5;
    c.optBC.checked = true;
    c.XP[kEntryCount].setRange(-3, 12);
    c.XP[kEntryCount].setValue(4);
    int builds = 0;
    bets::ShowBetReport(controller, panel, [&] { ++builds; });
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(library.built, 0) << "the handlers the opening runs build nothing";
    EXPECT_EQ(state.OptDecks3.index, 2);
    EXPECT_EQ(state.OptDecks3.text(), "Four");
    EXPECT_EQ(state.OptRules3.index, 5);
    EXPECT_EQ(state.OptRules3.text(), c.Combo1.text());
    EXPECT_TRUE(state.OptBC3.checked);
    EXPECT_EQ(c.XP[kReportEntry].minimum, -3);
    EXPECT_EQ(c.XP[kReportEntry].maximum, 12);
    EXPECT_EQ(c.XP[kReportEntry].value, 4);
    EXPECT_EQ(c.XP[kEntryCount].value, 4);
    EXPECT_TRUE(panel.TableRefreshEnabled);
    // Picking a rule set on the panel builds at once, a deck count after the
    // tables are read again.
    const int readsBefore = library.reads;
    controller.setListIndex(state.OptRules3, 6);
    EXPECT_EQ(c.Combo1.index, 6);
    EXPECT_EQ(library.built, 1);
    controller.setListIndex(state.OptDecks3, 1);
    EXPECT_EQ(c.optDecks.index, 1);
    EXPECT_GT(library.reads, readsBefore);
    EXPECT_EQ(library.built, 2);
}

// --- on a real batch

// The viewer over a batch of six decks, "S17", with bankroll 10000, Kelly
// 1, minimum bet 10 and spread 12, calculated at its own cut-off of 78.
class BetReportOnABatch : public ::testing::Test {
protected:
    BetReportOnABatch() {
        state.flags.ControlEventsOn = true;
        state.flags.ViewerReady = true;
        state.txtKelly = "1";
        c.txtBankroll = "10000";
        c.optDecks.index = 1;  // "Six"
        c.Combo1.index = 0;
        c.OptAuto0.checked = true;
        c.XP[kMinimumBet].setValue(10);
        c.XP[kChipSize].setValue(1);
        c.XP[kSpread].setValue(12);
    }
    // The batch's tables of six decks, "S17", read and calculated.
    void calculateOn(const testing::TableSet& set) {
        testing::writeTableFile(folder.path(), {{testing::recordFor(1, 0), set}});
        link.DoSpread();
        link.DoRead();
        c.XP[kCutOff].setValue(78);
        link.docalc();
    }

    zb::testing::TempFolder folder;
    ViewerState state;
    Messages messages;
    ViewerAnalysisLink link{state, messages, folder.path()};
    ViewerControls& c = state.lib;
};

TEST_F(BetReportOnABatch, TheViewersFiguresStayAndItsOwnPointMatchesTheRow) {
    calculateOn(testing::ShortBatch(40000).set);
    ASSERT_NE(c.GB.text(kGbOptimalRow, 9), "");
    const grid::GridDescription countsBefore = c.GA;
    const grid::GridDescription resultsBefore = c.GB;
    int refreshes = 0;
    link.onWidgets = [&] { ++refreshes; };

    bets::ViewerSweep sweep(link);
    const grid::GridDescription report = bets::DoGOP(c, {}, sweep);
    const int first = static_cast<int>(c.XP[kCutOff].minimum);
    ASSERT_EQ(report.rows(), static_cast<int>(c.XP[kCutOff].maximum) - first + 2);
    EXPECT_EQ(refreshes, 1) << "only the closing calculation refreshes the window";
    for (int r = 0; r < c.GA.rows(); ++r)
        for (int col = 0; col < c.GA.cols(); ++col)
            EXPECT_EQ(c.GA.text(r, col), countsBefore.text(r, col)) << "GA " << r << "," << col;
    for (int r = 0; r < c.GB.rows(); ++r)
        for (int col = 0; col < c.GB.cols(); ++col)
            EXPECT_EQ(c.GB.text(r, col), resultsBefore.text(r, col)) << "GB " << r << "," << col;
    // The row of the viewer's own shuffle point holds what the viewer shows.
    const int row = 78 - first + 1;
    EXPECT_EQ(report.text(row, 0), "78");
    EXPECT_EQ(report.text(row, 1), resultsBefore.text(kGbOptimalRow, 4));
    EXPECT_EQ(report.text(row, 2), resultsBefore.text(kGbOptimalRow, 7));
    EXPECT_EQ(report.text(row, 3), resultsBefore.text(kGbOptimalRow, 8));
    EXPECT_EQ(report.text(row, 4), resultsBefore.text(kGbOptimalRow, 9));
    BetTexts shown;
    for (int r = 2; r < countsBefore.rows(); ++r)
        shown[static_cast<std::size_t>(r - 2)] = countsBefore.text(r, 6);
    bets::raiseBetTexts(shown, countsBefore.rows() - 2);
    for (int r = 2; r < countsBefore.rows(); ++r)
        EXPECT_EQ(report.text(row, r + 3), shown[static_cast<std::size_t>(r - 2)]) << r;
    EXPECT_FALSE(link.analysis().values().QuietCalc);
}

// Six decks, minimum bet 10 and spread 12: counts -1 and below to +5 lose,
// +6 to +33 win half a unit a round, +34 is never reached and +35 and above
// is reached by a few rounds that lose. The ramp worked by hand: the minimum
// bet (10) where the count loses, the top bet (12 x 10 = 120) from +6 up, and
// a ramp never falls, so +34 and "35>=" hold the top bet too. Every column of
// every row of the report holds that bet.
TEST_F(BetReportOnABatch, EveryColumnHoldsTheRampsBet) {
    using testing::CountFigures;
    testing::TableSet set;
    set.add(CountFigures{0, 400'000, -0.02, 1.3});
    for (int slot = 1; slot <= 6; ++slot)
        set.add(CountFigures{slot, 50'000, -0.01, 1.3});
    for (int slot = 7; slot <= 34; ++slot)
        set.add(CountFigures{slot, 5'000, 0.5, 1.3});
    set.add(CountFigures{36, 20, -0.5, 1.3});
    calculateOn(set);
    ASSERT_EQ(c.GA.rows(), 39);
    ASSERT_EQ(c.GA.text(2, 0), "-1<=");
    ASSERT_EQ(c.GA.text(37, 0), "34");
    ASSERT_EQ(c.GA.text(38, 0), "35>=");

    bets::ViewerSweep sweep(link);
    const grid::GridDescription report = bets::DoGOP(c, {}, sweep);
    ASSERT_EQ(report.cols(), bets::kLeadColumns + 37);
    ASSERT_GT(report.rows(), 1);
    for (int row = 1; row < report.rows(); ++row)
        for (int slot = 0; slot <= 36; ++slot)
            EXPECT_EQ(report.text(row, bets::kLeadColumns + slot), slot <= 6 ? "10" : "120")
                << "cut-off " << report.text(row, 0) << ", count "
                << report.text(0, bets::kLeadColumns + slot);
}

}  // namespace bet_report_cases
}  // namespace zb::quillam
