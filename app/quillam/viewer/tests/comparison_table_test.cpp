// The comparison series on a recording viewer (the controls of each
// calculation, the spreads by deck count, the entry search and its ties, the
// refusal of two hands, the bankroll put back), the table writer's
// conditions, DoComb, the finished table with bets worked by hand, and the
// copy text.
#include "app/quillam/viewer/comparison_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "app/quillam/viewer/viewer_state.h"

namespace zb::quillam {
namespace comparison_cases {

using namespace comparison;

// A snapshot of the controls taken inside calculate. The series changes and restores the same
// controls as it goes, so their state after the call would not show what a single calculation had
// worked with.
struct Calculation {
    int spread;
    std::string bankroll;
    bool rational;
    bool backCounting;
    int entry;
};

// A viewer whose calculation records its controls, leaves a SCORE chosen by
// the entry count, and bets of 25 at a bankroll of 10,000 and 2,500 at one
// of 1,000,000 in every count row.
class RecordingHost : public ComparisonHost {
public:
    ViewerState state;
    std::vector<Calculation> calculations;
    std::vector<std::string> messages;
    int spreadChanges = 0;
    // The entry search compares these scores. The constant default makes all trials tie, and a
    // test that wants a particular winner replaces the function before running the series.
    std::function<double(int entry)> scoreOf = [](int) { return 10.0; };

    RecordingHost() {
        ViewerControls& c = state.lib;
        c.optDecks.index = 1;  // "Six"
        c.XP[kSpread].setValue(5);
        c.XP[kEntryCount].setRange(-2, 12);
        // The bankroll is kept as typed, with its dollar sign and comma. The tests compare this
        // text after the run, so putting back a number of equal value would not pass.
        c.txtBankroll = "$25,000";
        c.optBC.caption = "Played: 40.0%";
        c.GA = newCountGrid();
        c.GB = newResultsGrid();
        // The labels start at -1 in row 2, since 2 - 3 = -1. The finished-table test finds that -1
        // again in its own row 3.
        for (int r = 2; r < c.GA.rows(); ++r)
            c.GA.setText(r, 0, std::to_string(r - 3));
    }
    ViewerControls& controls() override { return state.lib; }
    void calculate() override {
        ViewerControls& c = state.lib;
        const auto entry = static_cast<int>(c.XP[kEntryCount].value);
        // The record is made before any results are written, and the order of the vector is the
        // order of the calculations. The tests below address them by index: 0 to 5 are play-all,
        // those from 6 on are back-counting, and the last is the user's own game.
        calculations.push_back({static_cast<int>(c.XP[kSpread].value), c.txtBankroll,
                                c.OptSimp[kRationalBets], c.optBC.checked, entry});
        // The text is compared exactly, so any other bankroll, "$25,000" included, counts as
        // small. The large bets are a hundred times the small ones, as the bankrolls are, so both
        // come to 25 once the table divides the large ones by 100.
        const bool large = c.txtBankroll == "1000000";
        for (int r = 2; r < c.GA.rows(); ++r)
            c.GA.setText(r, 6, large ? "2500" : "25");
        c.GB.setText(kGbOptimalRow, 0, "Optimal");
        c.GB.setText(kGbOptimalRow, 9, std::to_string(scoreOf(entry)));
    }
    void spreadChanged() override { ++spreadChanges; }
    int rationalPass() const override { return state.lib.OptSimp[kRationalBets] ? 2 : 0; }
    double entryPlayedPercent(int slot) const override { return 10.0 * slot; }
    void showMessage(const std::string& text) override { messages.push_back(text); }
};

TEST(ComparisonSeries, SpreadsByDeckCountAndTheNumberOfCalculations) {
    struct Case {
        // Positions follow the deck list: 0 and 1 share the spreads 8, 12 and 16, while 2 and 3
        // use narrower ones. Position 4 keeps the user's spread and has no back-counting part,
        // which leaves 6 calculations in place of 30.
        int deckPosition;
        std::array<int, 3> playAll;  // 5: the user's spread kept
        std::size_t calculations;
    } cases[] = {
        {0, {8, 12, 16}, 30}, {1, {8, 12, 16}, 30}, {2, {4, 6, 8}, 30}, {3, {2, 3, 4}, 30}, {4, {5, 5, 5}, 6},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        host.state.lib.optDecks.index = c.deckPosition;
        ComparisonState state;
        grid::GridDescription table;
        const SeriesRun run = ShowComparisonSeries(host, state, table);
        // The series, then the user's settings calculated again.
        ASSERT_EQ(host.calculations.size(), c.calculations + 1) << c.deckPosition;
        EXPECT_EQ(run.calculations, static_cast<int>(c.calculations));
        EXPECT_TRUE(run.finished) << c.deckPosition;
        for (int k = 0; k < 3; ++k) {
            // Play-all calculations come in pairs for a spread: the even index is the 10,000
            // bankroll with rational bets, the odd one the 1,000,000 bankroll without them.
            const Calculation& small = host.calculations[static_cast<std::size_t>(2 * k)];
            const Calculation& large = host.calculations[static_cast<std::size_t>(2 * k + 1)];
            EXPECT_EQ(small.spread, c.playAll[static_cast<std::size_t>(k)]) << c.deckPosition << " " << k;
            EXPECT_EQ(large.spread, c.playAll[static_cast<std::size_t>(k)]);
            EXPECT_EQ(small.bankroll, "10000");
            EXPECT_TRUE(small.rational);
            EXPECT_EQ(large.bankroll, "1000000");
            EXPECT_FALSE(large.rational);
            EXPECT_FALSE(small.backCounting);
        }
        // Back-counting: spreads 2, 3, 4, eight calculations each.
        for (std::size_t i = 6; i < c.calculations; ++i) {
            // Integer division groups the calculations by eight: indexes 6 to 13 give spread 2, 14
            // to 21 give 3 and 22 to 29 give 4. For position 4 the loop does not run.
            EXPECT_EQ(host.calculations[i].spread, 2 + static_cast<int>((i - 6) / 8)) << i;
            EXPECT_TRUE(host.calculations[i].backCounting);
        }
        // The viewer is told once for a spread and once more when the user's spread returns: 6 + 1
        // = 7, or 3 + 1 = 4 without back-counting.
        EXPECT_EQ(host.spreadChanges, (c.deckPosition == 4 ? 3 : 6) + 1);
        EXPECT_FALSE(state.ComparisonRunning);
        EXPECT_FALSE(state.BookTableMode);
        // The last calculation is the user's own game again.
        const Calculation& last = host.calculations.back();
        EXPECT_EQ(last.spread, 5);
        EXPECT_EQ(last.bankroll, "$25,000");
        EXPECT_FALSE(last.backCounting);
        EXPECT_FALSE(last.rational);
    }
}

// Every setting the series changes is put back, whatever the user had.
TEST(ComparisonSeries, PutsBackEverySettingItChanged) {
    RecordingHost host;
    ViewerControls& c = host.state.lib;
    // The settings are chosen to differ from what the series needs or leaves behind, such as an
    // entry of 7 when the trials use 0, 1 and 2. A setting that was not put back would then show.
    c.optBC.checked = true;
    c.OptRounds.checked = true;
    c.OptSimp = {false, false, true, false};
    c.XP[kEntryCount].setValue(7);
    c.XP[kMinimumBet].setValue(25);
    c.XP[kBankrollSpinner].setValue(3);
    c.GCB = newCustomBetsGrid();
    c.GCB.setText(4, 0, "75");
    // This has to be a copy. The name c refers to the live controls, and comparing them with
    // another reference would hold whatever the series did.
    const ViewerControls before = c;
    ComparisonState state;
    grid::GridDescription table;
    ShowComparisonSeries(host, state, table);
    EXPECT_EQ(c.optBC.checked, before.optBC.checked);
    EXPECT_EQ(c.OptRounds.checked, before.OptRounds.checked);
    EXPECT_EQ(c.OptSimp, before.OptSimp);
    EXPECT_EQ(c.txtBankroll, before.txtBankroll);
    for (int k = 0; k < kSpinnerCount; ++k)
        EXPECT_EQ(c.XP[static_cast<std::size_t>(k)].value, before.XP[static_cast<std::size_t>(k)].value) << k;
    EXPECT_EQ(c.GCB.text(4, 0), "75");
    // The settings must be back before the last calculation and not just by the end of the call,
    // so that the results on show belong to the user's game.
    const Calculation& last = host.calculations.back();
    EXPECT_EQ(last.spread, 5);
    EXPECT_TRUE(last.backCounting);
    EXPECT_EQ(last.entry, 7);
}

TEST(ComparisonSeries, TheEntrySearchKeepsTheLowerEntryOnTies) {
    struct Case {
        const char* what;
        std::map<int, double> scoreByEntry;  // entries minimum + 2, + 3, + 4 are 0, 1, 2
        int chosen;
    } cases[] = {
        {"all equal", {{0, 5}, {1, 5}, {2, 5}}, 0},
        {"second and third equal above the first", {{0, 5}, {1, 7}, {2, 7}}, 1},
        {"third best", {{0, 5}, {1, 6}, {2, 7}}, 2},
        {"first best", {{0, 9}, {1, 6}, {2, 7}}, 0},
        {"third above the first only", {{0, 5}, {1, 8}, {2, 7}}, 1},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        host.scoreOf = [&](int entry) {
            // An entry that the case does not list scores 0, so a trial outside 0, 1 and 2 could
            // not win against the listed scores.
            const auto found = c.scoreByEntry.find(entry);
            return found != c.scoreByEntry.end() ? found->second : 0.0;
        };
        ComparisonState state;
        grid::GridDescription table;
        ShowComparisonSeries(host, state, table);
        // Each search: three trials at minimum + 2, + 3, + 4, then the chosen
        // one; the user's own game is calculated last.
        for (std::size_t search = 6; search + 4 < host.calculations.size(); search += 4) {
            EXPECT_EQ(host.calculations[search].entry, 0) << c.what;
            EXPECT_EQ(host.calculations[search + 1].entry, 1);
            EXPECT_EQ(host.calculations[search + 2].entry, 2);
            EXPECT_EQ(host.calculations[search + 3].entry, c.chosen) << c.what;
        }
    }
}

TEST(ComparisonSeries, TwoHandsGiveOnlyTheMessage) {
    RecordingHost host;
    host.state.lib.Opt2.checked = true;
    ComparisonState state;
    // The table starts with a text in it because the refusal must come before the series clears or
    // resizes anything.
    grid::GridDescription table(3, 3);
    table.setText(1, 1, "kept");
    const SeriesRun run = ShowComparisonSeries(host, state, table);
    EXPECT_TRUE(run.refused);
    EXPECT_EQ(host.messages, std::vector<std::string>{kTwoHandsRefused});
    EXPECT_TRUE(host.calculations.empty());
    EXPECT_EQ(host.state.lib.txtBankroll, "$25,000");
    EXPECT_EQ(host.state.lib.XP[kSpread].value, 5);
    EXPECT_EQ(table.text(1, 1), "kept");
    EXPECT_FALSE(state.ComparisonRunning);
}

TEST(ComparisonWriter, WritesOnlyForTheCalculationsThatCount) {
    struct Case {
        const char* bankroll;
        int rationalPass;
        bool calcEnabled;
        bool writes;
    } cases[] = {
        {"1000000", 0, true, true},   {"10000", 2, true, true},   {"1000000", 2, true, false},
        {"10000", 0, true, false},    {"5000", 0, true, false},   {"5000", 2, true, false},
        {"1000000", 0, false, false}, {"10000", 2, false, false}, {"abc", 0, true, false},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        // One calculation fills both grids. The bankroll, pass and enabled flag then come from the
        // inputs alone, so the same figures are offered in each case and only the conditions
        // decide.
        host.calculate();
        WriterInputs in;
        in.bankrollText = c.bankroll;
        in.rationalPass = c.rationalPass;
        in.calcEnabled = c.calcEnabled;
        ComparisonState state;
        grid::GridDescription table(kTableRows, 1);
        DoVSKOrsk2(in, state, host.state.lib.GA, host.state.lib.GB, table);
        // The table enters with one column, and 25 columns are the sign that the writer ran. After
        // a whole series the finished table has 22.
        EXPECT_EQ(table.cols() == 25, c.writes)
            << c.bankroll << " " << c.rationalPass << " " << c.calcEnabled;
        EXPECT_EQ(table.text(3, 0).empty(), !c.writes);
    }
}

// The list begins with a comma, as it does when values are appended one by one. Values are
// rounded, so 2.6 and 3.4 both become 3, and no more than three are used. Three equal values
// shrink to one when practical is set, and three zeros do so either way; two zeros stay "0,0"
// without it.
TEST(ComparisonWriter, DoComb) {
    struct Case {
        const char* list;
        bool practical;
        const char* text;
    } cases[] = {
        {",5,5,5", true, "5"},
        {",5,10,15", true, "5,10,15"},
        {",5,10,15", false, "5,10,15"},
        {",5,5,5", false, "5,5,5"},
        {",0,0,0", false, "0"},
        {",0,0,0", true, "0"},
        {",2.6,3.4,10", false, "3,3,10"},
        {"", true, ""},
        {"", false, ""},
        {",7", true, "7"},
        {",7,9", true, "7,9"},
        {",0,0", false, "0,0"},
        {",1,2,3,4", false, "1,2,3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoComb(c.list, c.practical), c.text) << c.list << " " << c.practical;
}

TEST(ComparisonWriter, TheFinishedTableOfASixDeckAndASingleDeckGame) {
    // Position 1 runs the whole series and position 4 the one without back-counting, so both forms
    // of columns 7 and 8 are covered.
    for (const int deckPosition : {1, 4}) {
        RecordingHost host;
        host.state.lib.optDecks.index = deckPosition;
        ComparisonState state;
        grid::GridDescription table;
        ShowComparisonSeries(host, state, table);
        ASSERT_EQ(table.cols(), 22);
        ASSERT_EQ(table.rows(), kTableRows);
        // Count row 3 of the table is the viewer's count row 2; each block
        // bet 25 with 10,000 and 2,500 / 100 = 25 with 1,000,000.
        EXPECT_EQ(table.text(3, 0), "-1");
        EXPECT_EQ(table.text(3, 5), "25,25,25") << "optimal bets keep their three values";
        EXPECT_EQ(table.text(3, 6), "25") << "equal practical bets print once";
        if (deckPosition == 4) {
            EXPECT_EQ(table.text(1, 7), "Back-Counting");
            EXPECT_EQ(table.text(3, 7), "");
        } else {
            // The shares played at entries minimum + 2, + 3, + 4: slots 5, 6, 7.
            EXPECT_EQ(table.text(1, 7), "Back-Count 50% 60% 70%");
            EXPECT_EQ(table.text(3, 7), "25,25,25");
            EXPECT_EQ(table.text(3, 8), "25");
        }
        EXPECT_EQ(table.text(1, 8), table.text(1, 7));
        EXPECT_EQ(table.text(1, 11), "Bet\rSpread");
        EXPECT_EQ(table.text(3, 11), deckPosition == 4 ? "PA Opt. (1-2)" : "PA Opt. (1-8)");
        EXPECT_EQ(table.text(4, 12), "Optimal") << "the large bankroll's results row of the first block";
        EXPECT_EQ(table.text(5, 12), "Optimal") << "the small bankroll's";
        // Unneeded rows and columns are hidden by a size of 0 and not removed, so the indexes used
        // here still count them.
        EXPECT_EQ(table.rowHeight(17), 0);
        EXPECT_EQ(table.colWidth(3), 0);
    }
}

TEST(ComparisonWindow, CopyTextTabsAndCarriageReturnsLineFeedsAsBlanks) {
    // Cells are joined by tabs and rows by carriage returns, with none after the last row. A line
    // feed inside a cell becomes a blank, while a carriage return inside a cell is kept. The empty
    // last cell still leaves its tab at the end.
    grid::GridDescription table(2, 2);
    table.setText(0, 0, "a\nb");
    table.setText(0, 1, "c");
    table.setText(1, 0, "Bet\rSpread");
    table.setText(1, 1, "");
    EXPECT_EQ(clipboardText(table), "a b\tc\rBet\rSpread\t");
}

}  // namespace comparison_cases
}  // namespace zb::quillam
