// The first stages of the calculation on hand-made tables: the entry's
// guards and first slot, the deck count and penetration, the back-counting
// shares, the per-count table, the Kelly bets, the Custom deviation and the
// start of a pass.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "app/quillam/analysis/viewer_controls.h"
#include "common/format/number_format.h"
#include "common/results/results_steps.h"

namespace calculation_cases {

namespace {

using namespace zb::quillam;
using namespace zb::quillam::testing;
using zb::fmt::formatNumber;
namespace colours = zb::grid::colours;

// One round at every depth column of slot 1: the rounds the calculation
// reads at a depth column are that column plus one.
TableSet depthRuler() {
    TableSet set;
    for (int d = 0; d < 105; ++d)
        set.add(1, d, 1, 0, 100);
    return set;
}

TEST(DeckAndPenetration, CutOffRangesPenetrationAndDepthColumn) {
    struct Case {
        int deckIndex;
        bool oddDecks;
        double cutOff;
        double low, high;
        double penetration;
        const char* decksDealt;
        int depthColumn;
    };
    const Case cases[] = {
        {1, false, 78, 26, 130, 75.0, "4.50/6", 52},  // six decks, 78 cards behind the cut
        {1, false, 130, 26, 130, 58.3, "3.50/6", 0},  // the shallowest cut: column 0
        {0, false, 52, 52, 156, 87.5, "7.00/8", 104},
        {3, true, 52, 26, 52, 66.7, "2.00/3", 0},  // "Three": the two-deck tables, a shoe of 156
        {3, false, 26, 26, 52, 75.0, "1.50/2", 26},
        {4, false, 13, 13, 26, 75.0, "0.75/1", 13},
        {2, true, 60, 26, 78, 76.9, "3.85/5", 18},  // "Five": the four-deck tables
    };
    for (const Case& c : cases) {
        Viewer viewer;
        TableSet set = depthRuler();
        set.a.OddDeckSims = c.oddDecks ? -1 : 0;
        if (c.oddDecks) viewer.controls.optDecks.entries = {"Eight", "Seven", "Five", "Three", "Single"};
        viewer.chooseDecks(c.deckIndex);
        viewer.controls.XP[kCutOff].setRange(0, 999);
        viewer.controls.XP[kCutOff].value = c.cutOff;
        viewer.load(set);
        const ViewerControls& k = viewer.controls;
        const std::string label = k.optDecks.text() + " " + std::to_string(c.cutOff);
        EXPECT_EQ(k.XP[kCutOff].minimum, c.low) << label;
        EXPECT_EQ(k.XP[kCutOff].maximum, c.high) << label;
        EXPECT_EQ(formatNumber(k.XP[kPenetration].value, "#0.0"), formatNumber(c.penetration, "#0.0"))
            << label;
        EXPECT_EQ(k.XPx.caption, c.decksDealt) << label;
        EXPECT_EQ(viewer.values().OccAt[1], c.depthColumn + 1) << label;
        EXPECT_EQ(viewer.values().ShoeCards, tableDecksOfWord(k.optDecks.text()) * 52) << label;
    }
}

// A cut-off left over from a larger shoe is held to the new range.
TEST(DeckAndPenetration, ACutOffOutsideTheRangeIsHeldToIt) {
    for (double cutOff : {150.0, 5.0}) {
        Viewer viewer;
        viewer.chooseDecks(3);  // "Double": 26 to 52
        viewer.controls.XP[kCutOff].setRange(0, 999);
        viewer.controls.XP[kCutOff].value = cutOff;
        viewer.load(depthRuler());
        EXPECT_EQ(viewer.values().OccAt[1], cutOff > 52 ? 1 : 27) << cutOff;
        EXPECT_EQ(viewer.values().CutCards, cutOff > 52 ? 52 : 26);
    }
    // A quiet caller's cut-off likewise.
    Viewer viewer;
    viewer.load(depthRuler());
    viewer.analysis.values().QuietCalc = true;
    viewer.analysis.values().CutCards = 400;
    viewer.calculate();
    EXPECT_EQ(viewer.values().OccAt[1], 1);
}

// The tables of an older layout stop shallower in the largest shoes; the
// simulation in memory has one column whatever the cut-off.
TEST(DeckAndPenetration, OlderLayoutsAndTheSimulationInMemory) {
    zb::ResultsBlock block;
    auto hands = block.singles(zb::step::HandsByTrueCount);
    auto rounds = block.singles(zb::step::RoundsByTrueCount);
    for (int i = 0; i <= 80; ++i)
        hands[static_cast<std::size_t>(i)] = rounds[static_cast<std::size_t>(i)] = 100;
    block.single(zb::step::RoundsPlayed) = 8100;
    for (int deckIndex : {0, 1}) {
        Viewer viewer;
        viewer.analysis.values().SimViewMode = true;
        viewer.analysis.setSimulation(&block, "Sample");
        viewer.chooseDecks(deckIndex);
        viewer.controls.XP[kCutOff].value = 100;
        viewer.read();
        EXPECT_EQ(viewer.controls.XP[kCutOff].maximum, deckIndex == 0 ? 130 : 104);
        EXPECT_EQ(viewer.controls.XP[kCutOff].minimum, deckIndex == 0 ? 52 : 26);
        EXPECT_EQ(viewer.values().OccAt[5], 100);  // column 0's rounds, the cut-off aside
        EXPECT_EQ(viewer.controls.caption, "Quillam It! - Sample");
    }
}

TEST(BackCounting, TheShareABackCountingBatchPlayed) {
    Viewer viewer;
    TableSet set;
    set.add(2, 0, 600, 60, 78000);
    set.b.SkipsByDepth[0] = 300;
    set.b.SkipsByDepth[52] = 60;   // at the depth column, counted
    set.b.SkipsByDepth[53] = 999;  // deeper, not
    viewer.load(set);
    const ViewerControls& c = viewer.controls;
    EXPECT_EQ(c.Panel3D5_22.caption, "Backcounting:    62.5% played");
    EXPECT_TRUE(c.Panel3D5_22.visible);
    EXPECT_FALSE(c.optBC.visible);
    EXPECT_FALSE(c.OptDD.visible);
    EXPECT_FALSE(c.optBC.checked);

    Viewer plain;
    TableSet noSkips;
    noSkips.add(2, 0, 600, 60, 78000);
    plain.load(noSkips);
    EXPECT_EQ(plain.controls.Panel3D5_22.caption, "Backcounting:       100% played");
    EXPECT_EQ(plain.controls.optBC.caption, "Back-Counting");
}

TEST(BackCounting, TheShareTheViewersBackCountingPlays) {
    struct Case {
        double below, fromEntry;
        const char* caption;
        double percent;
    };
    const Case cases[] = {
        {360, 600, "Played: 62.5%", 62.5},
        {5, 995, "Played: 100%", 99.5},  // above 99 without decimals
        {0, 1000, "Played: 100%", 100},
    };
    for (const Case& c : cases) {
        Viewer viewer;
        TableSet set;
        set.add(0, 0, c.below, 0, 100);
        set.add(3, 0, c.fromEntry, 10, 1000);  // count 2 on
        viewer.controls.optBC.checked = true;
        viewer.controls.XP[kEntryCount].value = 2;
        viewer.load(set);
        EXPECT_EQ(viewer.controls.optBC.caption, c.caption);
        EXPECT_NEAR(viewer.values().EntryPlayedPct[6], c.percent,
                    1e-9);  // entry 2 over its lowest -1, plus 3
        EXPECT_EQ(viewer.values().PlayedRounds, c.fromEntry);
    }
}

// A depth column without rounds: shares of 1, no percentages, and no
// figure that is not a number.
TEST(BackCounting, ADepthColumnWithoutRounds) {
    Viewer viewer;
    TableSet set;
    set.add(3, 104, 1000, 10, 1000);  // rounds only deeper than the cut
    set.b.SkipsByDepth[0] = 50;
    viewer.controls.XP[kEntryCount].value = 2;
    viewer.load(set);
    EXPECT_EQ(viewer.controls.Panel3D5_22.caption, "Backcounting:    ");
    Viewer viewer2;
    TableSet set2;
    set2.add(3, 104, 1000, 10, 1000);
    viewer2.controls.optBC.checked = true;
    viewer2.controls.XP[kEntryCount].value = 2;
    viewer2.load(set2);
    EXPECT_EQ(viewer2.controls.optBC.caption, "Played: ");
    for (const Viewer* v : {&viewer, &viewer2})
        for (int r = 2; r <= 3; ++r)
            for (int col = 1; col < kGbColumns; ++col) {
                const std::string& text = v->gb(r, col);
                EXPECT_EQ(text.find("nan"), std::string::npos) << r << " " << col << " " << text;
                EXPECT_EQ(text.find("inf"), std::string::npos) << r << " " << col << " " << text;
            }
}

// Frequencies of the played rounds, win rates, standard errors for a
// variance of 1.25, rows coloured by sign, rare counts dropped.
TEST(PerCountTable, FrequencyWinRateStandardErrorAndColours) {
    Viewer viewer;
    TableSet set;
    set.add({1, 100, -0.02, 1.3});     // count 0
    set.add({2, 9998681, 0.01, 1.3});  // count 1
    set.add({3, 9, 0.5, 1.3});         // count 2: 0.00009 %, dropped
    set.add({4, 600, 0.0, 1.3});       // count 3: exactly 0.006 %
    set.add({5, 610, 0.01, 1.3});      // count 4: 0.0061 %
    viewer.load(set);
    struct Row {
        int row;
        std::string frequency, winRate, error;
        zb::grid::Colour colour;
    };
    const Row rows[] = {
        // A share under 1 % keeps its leading 0, as "35.82%" beside it: "0.001%", not ".001%".
        {3, "0.001%", "-2.00%", "11.18", colours::kRed},
        {4, "100%", "1.00%", "0.04", colours::kLightGrey},
        {5, "", "", "", colours::kLightGrey},
        {6, "0.006%", "", formatNumber(100 * std::sqrt(1.25 / 600), "0.00"), colours::kLightGrey},
        {7, "0.01%", "1.00%", "4.53", colours::kLightGrey},
        {2, "", "", "", colours::kLightGrey},  // no rounds
    };
    for (const Row& r : rows) {
        EXPECT_EQ(viewer.ga(r.row, 1), r.frequency) << r.row;
        EXPECT_EQ(viewer.ga(r.row, 2), r.winRate) << r.row;
        EXPECT_EQ(viewer.ga(r.row, 3), r.error) << r.row;
        for (int col = 1; col <= 4; ++col)
            EXPECT_EQ(viewer.controls.GA.cell(r.row, col).back, r.colour) << r.row;
    }
    EXPECT_EQ(viewer.values().OccAt[3], 0);  // later stages see the dropped slot empty
    EXPECT_EQ(viewer.ga(5, 4), "");

    // A quiet calculation keeps the slot and writes no figure.
    viewer.controls.GA.setText(4, 1, "kept");
    viewer.analysis.values().QuietCalc = true;
    viewer.calculate();
    EXPECT_EQ(viewer.values().OccAt[3], 9);
    EXPECT_EQ(viewer.ga(4, 1), "kept");
}

TEST(PassStart, BankrollKellyFactorAndUnits) {
    Viewer viewer;
    TableSet set;
    set.add({2, 1000, 0.01, 1.3});
    viewer.controls.txtBankroll = "$50";
    viewer.controls.kellyFactor = 0.5;
    viewer.controls.XP[kMinimumBet].value = 5;
    viewer.load(set);
    EXPECT_EQ(viewer.values().BankrollDollars, 50);  // raised to 100, then halved
    EXPECT_EQ(viewer.values().BankrollUnits, 10);
    EXPECT_FALSE(viewer.controls.txtRiskVisible);  // a minimum bet set by hand
    EXPECT_FALSE(viewer.controls.XP[kKellySpinner].visible);
    EXPECT_FALSE(viewer.controls.GADisplay.collapsed);
    EXPECT_TRUE(viewer.controls.GBDisplay.redraw);

    viewer.controls.txtBankroll = "$12,345";
    viewer.controls.kellyFactor = 1;
    viewer.calculate();
    EXPECT_EQ(viewer.values().BankrollDollars, 12345);
    EXPECT_EQ(viewer.values().BankrollUnits, 2469);
}

TEST(PassStart, ABankrollThatIsNotANumberEndsTheCalculation) {
    for (const char* typed : {"", "ten", "$", "1e12"}) {
        Viewer viewer;
        TableSet set;
        set.add({2, 1000, 0.01, 1.3});
        viewer.load(set);
        const zb::grid::GridDescription before = viewer.controls.GB;
        viewer.shell.messages.clear();
        viewer.controls.txtBankroll = typed;
        viewer.calculate();
        ASSERT_EQ(viewer.shell.messages.size(), 1u) << typed;
        EXPECT_EQ(viewer.shell.messages[0], "Bankroll not numeric");
        EXPECT_EQ(viewer.controls.GB, before) << typed;
    }
}

// With the automatic minimum bet a spinner at 1 starts from 2; a minimum bet
// the spinner refuses leaves it there.
TEST(PassStart, TheAutomaticMinimumBetStartsFrom2) {
    Viewer viewer;
    TableSet set;
    set.add({2, 1000, 0.01, 1.3});
    viewer.controls.OptAuto0.checked = false;
    viewer.controls.XP[kMinimumBet].setRange(1, 2);
    viewer.controls.XP[kMinimumBet].value = 1;
    viewer.load(set);
    EXPECT_EQ(viewer.controls.XP[kMinimumBet].value, 2);
    EXPECT_TRUE(viewer.controls.txtRiskVisible);
    EXPECT_TRUE(viewer.controls.XP[kRiskSpinner].visible);
}

TEST(PassStart, ARuleSetOrDeckCountNotSimulatedHidesTheGrids) {
    for (bool deckMissing : {false, true}) {
        Viewer viewer;
        TableSet set;
        set.add({2, 1000, 0.01, 1.3});
        if (deckMissing)
            set.a.DeckIncluded[6] = 0;
        else
            set.a.RuleExcluded[1] = -1;  // rule sets 2 and 3
        viewer.controls.Combo1.index = 3;
        writeTableFile(viewer.folder.path(), {{recordFor(1, 0), set}, {recordFor(1, 3), set}});
        viewer.read();
        const ViewerControls& c = viewer.controls;
        EXPECT_FALSE(c.GADisplay.visible);
        EXPECT_FALSE(c.GBDisplay.visible);
        EXPECT_FALSE(c.GCBDisplay.visible);
        EXPECT_TRUE(c.SSPanel1.visible);
        EXPECT_EQ(c.SSPanel1.caption, "Sims were not included for the selected decks or rules.");
        EXPECT_TRUE(c.SSPanel3.visible);
        EXPECT_TRUE(c.SSPanel3.atFront);
        EXPECT_TRUE(c.SSPanel6.visible);
        EXPECT_FALSE(c.SSPanel2_1.visible);
        for (bool shown : c.Widget)
            EXPECT_FALSE(shown);
        EXPECT_EQ(viewer.gb(2, 2), "");  // nothing computed
        EXPECT_EQ(viewer.shell.widgetRefreshes, 0);

        // Back to a set the batch ran: shown again, laid out once.
        viewer.controls.Combo1.index = 0;
        if (deckMissing) {
            TableSet all;
            all.add({2, 1000, 0.01, 1.3});
            viewer.load(all);
        } else {
            viewer.read();
        }
        EXPECT_TRUE(viewer.controls.GBDisplay.visible);
        EXPECT_TRUE(viewer.controls.GCBDisplay.visible);
        EXPECT_FALSE(viewer.controls.SSPanel3.visible);
        EXPECT_GE(viewer.shell.widgetSetups, 1);
    }
}

TEST(Entry, TheGuardsStopTheCalculation) {
    Viewer viewer;
    TableSet set;
    set.add({2, 1000, 0.01, 1.3});
    viewer.load(set);
    viewer.controls.XP[kMinimumBet].value = 20;
    const zb::grid::GridDescription before = viewer.controls.GB;
    for (int guard = 0; guard < 5; ++guard) {
        ViewerFlags flags;
        flags.NoRecalc = guard == 0;
        flags.Restoring = guard == 1;
        flags.PanelOpen = guard == 2;
        flags.CalcEnabled = guard != 3;
        flags.DeckChanging = guard == 4;
        viewer.analysis.docalc(viewer.controls, flags);
        EXPECT_EQ(viewer.controls.GB, before) << guard;
    }
    // The estimate does not wait for a restore.
    ViewerFlags restoring;
    restoring.Restoring = true;
    viewer.controls.optEst.checked = true;
    viewer.analysis.docalc(viewer.controls, restoring);
    EXPECT_NE(viewer.controls.GB, before);
}

// The first slot played with back-counting: the slot of the entry count.
TEST(Entry, TheFirstSlotPlayed) {
    struct Case {
        bool halves;
        double entry;
        int entryStart, sumsStart;
    };
    const Case cases[] = {{false, 2, 3, 3}, {true, 2, 4, 6}, {false, -1, 0, 0}, {false, -3, 0, 0}};
    for (const Case& c : cases) {
        Viewer viewer;
        TableSet set;
        set.a.HalfCounts = "Y";
        for (int s = 0; s < 10; ++s)
            set.add(s, 0, 1 << s, 0, 100);
        viewer.controls.optHalf.checked = c.halves;
        viewer.controls.optBC.checked = true;
        viewer.controls.XP[kEntryCount].setRange(-5, 13);
        viewer.controls.XP[kEntryCount].value = c.entry;
        viewer.load(set);
        viewer.controls.XP[kEntryCount].setRange(-5, 13);
        viewer.controls.XP[kEntryCount].value = c.entry;
        viewer.calculate();
        // The played rounds begin at the entry's slot; the column sums begin
        // at the slot DoSums works out.
        double played = 0;
        for (int s = c.entryStart; s <= viewer.analysis.tables().MaxSlot; ++s)
            played += viewer.analysis.tables().OccTab[static_cast<std::size_t>(s)][53];
        EXPECT_EQ(viewer.values().PlayedRounds, played) << c.entry << " " << c.halves;
        viewer.analysis.DoSums(viewer.controls);
        double summed = 0;
        for (int s = c.sumsStart; s <= viewer.analysis.tables().MaxSlot; ++s)
            summed += viewer.analysis.tables().OccTab[static_cast<std::size_t>(s)][53];
        EXPECT_EQ(viewer.values().PlayedByCol[52], summed) << c.entry << " " << c.halves;
    }
}

// The Kelly bet of each count for the bankroll in units, as a quiet
// calculation leaves it in the Exact column: 1,000 units x 0.01 / 1.3.
TEST(KellyBets, BankrollTimesAdvantageOverMeanSquare) {
    Viewer viewer;
    TableSet set;
    set.add({1, 4000, -0.02, 1.2});
    set.add({2, 3000, 0.01, 1.3});
    set.add({3, 2000, 0.03, 1.44});
    viewer.load(set);
    viewer.analysis.values().QuietCalc = true;
    viewer.controls.XP[kSpread].value = 20000;
    viewer.calculate();
    EXPECT_EQ(viewer.ga(3, 5), "0.00");  // a losing count bets nothing
    EXPECT_EQ(viewer.ga(4, 5), "7.69");
    EXPECT_EQ(viewer.ga(5, 5), formatNumber(1000 * 0.03 / 1.44, "##0.00"));
    EXPECT_EQ(viewer.values().MaxBet, 16000);
    EXPECT_EQ(viewer.ga(2, 5), "");  // no rounds

    // Displayed, the deviation of each count, slots 0, 2, ... with a blank
    // on each side.
    viewer.analysis.values().QuietCalc = false;
    viewer.calculate();
    EXPECT_EQ(viewer.ga(3, 4), "1.095");
    EXPECT_EQ(viewer.ga(4, 4), " 1.140 ");
    EXPECT_EQ(viewer.ga(5, 4), "1.200");
}

// A flat one-unit Custom ramp deviates by the root of the mean squared
// result, per round; per hour by the root of the rounds per hour more.
TEST(CustomDeviation, AFlatRampDeviatesAsTheTable) {
    const CountFigures counts[] = {{1, 4000, -0.02, 1.2}, {2, 3000, 0.01, 1.3}, {3, 2000, 0.03, 1.44}};
    double squares = 0, rounds = 0;
    for (const CountFigures& f : counts) {
        squares += f.rounds * f.meanSquare;
        rounds += f.rounds;
    }
    const double flat = std::sqrt(squares / rounds);
    Viewer viewer;
    TableSet set;
    for (const CountFigures& f : counts)
        set.add(f);
    viewer.analysis.values().ValuesInUnits = -1;
    viewer.load(set);
    viewer.freezeCustomBets({{0, "10"}, {1, "10"}, {2, "10"}, {3, "10"}, {4, "10"}});
    EXPECT_EQ(viewer.gb(3, 5), formatNumber(flat, "##0.000"));
    EXPECT_EQ(viewer.gb(3, 6), formatNumber(flat * 10, "###0.000"));
    EXPECT_EQ(viewer.gb(3, 1), "1.000");  // the average bet in units

    // In money at a minimum bet of 10.
    viewer.analysis.values().ValuesInUnits = 0;
    viewer.calculate();
    EXPECT_EQ(viewer.gb(3, 5), formatNumber(flat * 10, "$#####0.00"));
    EXPECT_EQ(viewer.gb(3, 6), formatNumber(flat * 100, "$#####0.00"));
}

// Back-counting with the departure adjustment: 20 % of the rounds at the
// lowest count divide the deviation per hour by the root of 0.8.
TEST(CustomDeviation, TheDepartureAdjustment) {
    Viewer viewer;
    TableSet set;
    set.add({0, 2000, -0.02, 1.2});
    set.add({2, 8000, 0.01, 1.3});
    viewer.analysis.values().ValuesInUnits = -1;
    viewer.controls.optBC.checked = true;
    viewer.controls.OptDD.checked = true;
    viewer.controls.XP[kEntryCount].value = -1;  // every slot played
    viewer.load(set);
    viewer.freezeCustomBets({{0, "10"}, {2, "10"}});
    const double perHour = std::sqrt(100 * (2000 * 1.2 + 8000 * 1.3) / 10000);
    EXPECT_EQ(viewer.gb(3, 6), formatNumber(perHour / std::sqrt(0.8), "###0.000"));
    viewer.controls.OptDD.checked = false;
    viewer.calculate();
    EXPECT_EQ(viewer.gb(3, 6), formatNumber(perHour, "###0.000"));
}

// Each heading stands once: "Average Bet" over both heading rows, a group's
// heading over its columns.
TEST(StandardErrors, EachHeadingOfTheResultsGridStandsOnce) {
    const zb::grid::GridDescription g = zb::quillam::newResultsGrid();
    const std::vector<zb::grid::Span> expected = {
        {0, 1, 2, 1}, {0, 2, 1, 3}, {0, 5, 1, 2}, {0, 8, 1, 5}, {0, 13, 1, 3}};
    EXPECT_EQ(g.spans(), expected);
}

// The error over "%W/L" is not EV's: its tooltip says its unit (minimum bets
// a round) and how to read EV against it.
TEST(StandardErrors, TheWinLossErrorSaysItsUnitWhereItIsRead) {
    const zb::grid::GridDescription g = zb::quillam::newResultsGrid();
    ASSERT_EQ(g.text(1, zb::quillam::kGbStdErrWinLoss), "%W/L");
    const std::string& tip = g.cell(1, zb::quillam::kGbStdErrWinLoss).tip;
    EXPECT_NE(tip.find("per round, in percent of the minimum bet"), std::string::npos) << tip;
    EXPECT_NE(tip.find("divide this error by the Average Bet for the error of EV"), std::string::npos) << tip;
}

// The three "Std Err" columns are one figure, the simulation's standard
// error of the Custom ramp's win, in three units: per round in percent of the
// minimum bet, per hour in the window's units or money, and carried to the
// SCORE. Worked by hand for a back-counter who plays counts +1 (1 unit) and
// +2 (4 units) of 10,000 rounds watched: the error of the whole win is the
// root of the rounds times the squared bet times the mean squared result,
// summed over the counts played; per round watched it is that over 10,000.
TEST(StandardErrors, OneFigureInThreeUnitsForABackCountersRamp) {
    const CountFigures counts[] = {
        {0, 5000, -0.02, 1.2}, {1, 3000, -0.005, 1.25}, {2, 1500, 0.01, 1.3}, {3, 500, 0.03, 1.44}};
    const double watched = 10000;
    const double totalWinError = std::sqrt(1500 * 1 * 1.3 + 500 * 16 * 1.44);
    const double perRound = totalWinError / watched;  // units of the minimum bet
    const double winPerRound = (1500 * 1 * 0.01 + 500 * 4 * 0.03) / watched;
    // One form down a column: three decimals, or dollars and cents.
    const auto errorText = [](double e, const std::string& prefix) {
        return prefix + formatNumber(e, prefix.empty() ? "#,##0.000" : "#,##0.00");
    };
    struct Case {
        const char* what;
        int roundsPerHour;
        bool money;
        double minimumBet;
    } cases[] = {
        {"units, 100 rounds an hour", 100, false, 10},
        {"units, 400 rounds an hour", 400, false, 10},
        {"money, 400 rounds an hour", 400, true, 10},
        {"money, 400 rounds an hour, minimum bet 25", 400, true, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Viewer viewer;
        TableSet set;
        for (const CountFigures& f : counts)
            set.add(f);
        viewer.analysis.values().ValuesInUnits = c.money ? 0 : -1;
        viewer.controls.XP[kRoundsPerHour].value = c.roundsPerHour;
        viewer.controls.XP[kMinimumBet].value = c.minimumBet;
        viewer.controls.XP[kSpread].value = 4;
        viewer.controls.optBC.checked = true;
        viewer.controls.XP[kEntryCount].value = 1;  // counts +1 and up are played
        viewer.load(set);
        const auto money = [&](double units) { return formatNumber(units * c.minimumBet, "0"); };
        viewer.freezeCustomBets({{2, money(1)}, {3, money(4)}});
        // The win per hour, as the row shows it.
        const double unit = c.money ? c.minimumBet : 1;
        EXPECT_NEAR(numberIn(viewer.gb(kGbCustomRow, 4)), winPerRound * c.roundsPerHour * unit, 0.01);

        EXPECT_EQ(viewer.gb(kGbCustomRow, 13), errorText(100 * perRound, ""));
        const double hourError = perRound * c.roundsPerHour * unit;
        EXPECT_EQ(viewer.gb(kGbCustomRow, 14), errorText(hourError, c.money ? "$" : ""));
        // The SCORE goes with the square of the win: twice its relative error.
        const double score = numberIn(viewer.gb(kGbCustomRow, 9));
        EXPECT_EQ(viewer.gb(kGbCustomRow, 15), errorText(2 * score * perRound / winPerRound, ""));
    }
}

TEST(Rational, TheSecondPassShowsCommonAmounts) {
    Viewer viewer;
    TableSet set;
    set.add({1, 4000, -0.02, 1.2});
    set.add({3, 3000, 0.01, 1.3});
    set.add({5, 2000, 0.03, 1.44});
    set.add({7, 1000, 0.05, 1.5});
    viewer.controls.OptSimp[kRationalBets] = true;
    viewer.controls.XP[kSpread].value = 40;
    viewer.controls.txtBankroll = "100000";
    viewer.load(set);
    EXPECT_EQ(viewer.values().CalcPass, 2);
    // Every band's amount is a multiple of 5 (the minimum bet 10 too).
    for (int r = 3; r <= 9; r += 2) {
        const double bet = numberIn(viewer.ga(r, 6));
        ASSERT_FALSE(std::isnan(bet)) << r;
        EXPECT_EQ(std::fmod(bet, 5), 0) << r << ": " << bet;
    }
}

// The estimate with two hands from count 2 on (entry count 3, lowest count
// -1): rows from 6 on play two hands of half the spread each.
TEST(TwoHandsEstimate, RowsAboveTheEntryCountPlayTwoHands) {
    Viewer viewer;
    TableSet set;
    set.a.HalfCounts = "Y";
    for (int g = 0; g < 16; ++g)
        set.add({g, 1000, -0.01 + 0.004 * g, 1.3});
    viewer.controls.optEst.checked = true;
    viewer.controls.Opt2.checked = true;
    viewer.controls.XP[kTwoHandsEntry].value = 3;
    viewer.load(set);
    EXPECT_EQ(viewer.values().MaxBet, 6);
    EXPECT_TRUE(viewer.controls.Opt2.visible);
    for (int r = 2; r <= 9; ++r) {
        const std::string& chips = viewer.ga(r, 6);
        if (chips.empty()) continue;
        EXPECT_EQ(chips.rfind("2x", 0) == 0, r > 5) << r << ": " << chips;
    }
    // Spread 1 cannot be halved.
    viewer.shell.messages.clear();
    viewer.controls.XP[kSpread].value = 1;
    viewer.calculate();
    ASSERT_EQ(viewer.shell.messages.size(), 1u);
    EXPECT_EQ(viewer.shell.messages[0], "Play two hands <> 0 and spread=1 is not supported");
}

}  // namespace

}  // namespace calculation_cases

namespace default_ramp_cases {

namespace {

using namespace zb::quillam;
using namespace zb::quillam::testing;

// The default ramps by deck word, capped at the spread, in money, and the
// Custom bets typed over them.
TEST(DefaultRamp, ByDeckWordSpreadAndTypedBets) {
    struct Case {
        std::string word;
        double spread;
        std::vector<std::int64_t> unitsFromRow2;  // rows 2..14
        int decks;
        double penetrationStep;
    };
    const Case cases[] = {
        {"Seven", 12, {1, 1, 1, 2, 4, 6, 12, 12, 12, 12, 12, 12, 12}, 6, 1},
        {"Eight", 4, {1, 1, 1, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 8, 1},
        {"Single", 3, {1, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 1, 2},
        {"Three", 6, {1, 1, 1, 2, 6, 6, 6, 6, 6, 6, 6, 6, 6}, 2, 1},
        {"Double", 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, 2},
    };
    for (const Case& c : cases) {
        Viewer viewer;
        viewer.controls.optDecks.entries = {"Eight", "Seven", "Five", c.word == "Double" ? "Double" : "Three",
                                            "Single"};
        viewer.controls.optDecks.index = c.word == "Eight"    ? 0
                                         : c.word == "Seven"  ? 1
                                         : c.word == "Single" ? 4
                                                              : 3;
        viewer.controls.XP[kSpread].value = c.spread;
        for (int r = 2; r < viewer.controls.GCB.rows(); ++r)
            viewer.controls.GCB.setText(r, 0, "typed?");
        viewer.controls.GCB.setText(3, 0, "");      // empty: 0
        viewer.controls.GCB.setText(4, 0, "2x50");  // a hands prefix does not read: the default stays
        viewer.controls.GCB.setText(5, 0, "25");
        viewer.analysis.DoSpread(viewer.controls, viewer.flags);
        const AnalysisValues& v = viewer.values();
        for (int r = 2; r <= 14; ++r)
            EXPECT_EQ(v.DefBets[static_cast<std::size_t>(r)],
                      10 * c.unitsFromRow2[static_cast<std::size_t>(r - 2)])
                << c.word << " row " << r;
        EXPECT_EQ(v.DefBets[20], v.DefBets[13]) << c.word;
        EXPECT_EQ(v.CustBets[2], v.DefBets[2]) << c.word;
        EXPECT_EQ(v.CustBets[3], 0) << c.word;
        EXPECT_EQ(v.CustBets[4], v.DefBets[4]) << c.word;
        EXPECT_EQ(v.CustBets[5], 25) << c.word;
        EXPECT_EQ(v.NumDecks, c.decks) << c.word;
        EXPECT_EQ(v.MaxBet, c.spread) << c.word;
        EXPECT_EQ(viewer.controls.XP[kPenetration].step, c.penetrationStep) << c.word;
    }
}

}  // namespace

}  // namespace default_ramp_cases
