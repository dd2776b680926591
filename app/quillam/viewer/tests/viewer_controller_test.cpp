// The viewer's controller without a window: which library calls each handler
// makes, in which order, what the guard flags silence, the refusals, the
// entry fields and timers on a hand-moved clock, the custom-bet grid and the
// opening's choice of decks and rules.
#include "app/quillam/viewer/viewer_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zb::quillam {
namespace viewer_controller_cases {

class RecordingLibrary : public ViewerLibrary {
public:
    std::vector<std::string> calls;
    void DoRead() override { calls.push_back("DoRead"); }
    void docalc() override { calls.push_back("docalc"); }
    void DoSpread() override { calls.push_back("DoSpread"); }
    void DoSums() override { calls.push_back("DoSums"); }
    void DoSumm() override { calls.push_back("DoSumm"); }
    void DoGOP() override { calls.push_back("DoGOP"); }
    void DoWidgets() override { calls.push_back("DoWidgets"); }
    void readWeights() override { calls.push_back("readWeights"); }
    void LoadCMB() override { calls.push_back("LoadCMB"); }
    long count(const std::string& name) const { return std::count(calls.begin(), calls.end(), name); }
};

// Time moves here only when a test adds to now. A timer that has come due still does nothing until
// runDueTimers is called, which lets a test stand one millisecond before and exactly on a
// deadline.
class HandClock : public ViewerClock {
public:
    std::int64_t now = 0;
    std::int64_t nowMs() const override { return now; }
};

class RecordingMessages : public ViewerMessages {
public:
    std::vector<std::string> shown;
    void showMessage(const std::string& text) override { shown.push_back(text); }
};

// A viewer past its opening: events recalculate, six decks on display.
struct ReadyViewer {
    ViewerState state;
    RecordingLibrary library;
    HandClock clock;
    RecordingMessages messages;
    // Has to stay below the four members it is built from: members are initialised in the order
    // they are declared, and the controller is given all four of them.
    ViewerController controller{state, library, clock, messages};

    // Writes the fields directly and not through the controller, so no handler runs and a test
    // begins with an empty call list and no timer started.
    ReadyViewer() {
        state.flags.ControlEventsOn = true;
        state.flags.ViewerReady = true;
        state.lib.optDecks.index = 1;  // "Six"
        state.ViewedDecks = 6;
        // 6 decks of 52 cards. With the cut card at 78 below, 234 of the 312 cards are dealt,
        // which is 75%.
        state.ViewedCards = 312;
        state.lib.XP[kCutOff].minimum = 26;
        state.lib.XP[kCutOff].maximum = 130;
        state.lib.XP[kCutOff].value = 78;
    }
    // ASSERT_TRUE returns from click alone and not from the test that called it, so after a
    // refused value the test goes on, already marked as failed. The spinner number in the message
    // tells which click it was.
    void click(int k, double value) { ASSERT_TRUE(controller.setXP(k, value)) << "spinner " << k; }
    // A value one step from the spinner's, within its range.
    double nextValue(int k) const {
        // Steps down only when the spinner stands at its maximum, so the result differs from the
        // present value and the click is a real change. The cut card at 78 gives 79; at 130 it
        // would give 129.
        const SpinnerControl& spinner = state.lib.XP[static_cast<std::size_t>(k)];
        return spinner.value + 1 <= spinner.maximum ? spinner.value + 1 : spinner.value - 1;
    }
};

TEST(ViewerSpinnerDispatch, ChipSizeMinimumBetAndSpread) {
    {
        ReadyViewer v;
        v.click(kChipSize, 5);
        // Double what the minimum bet below gives, which lays the spread twice and calculates
        // once. The chip size also leaves Timer2 running, so a further recalculation follows
        // later.
        EXPECT_EQ(v.library.count("DoSpread"), 4);
        EXPECT_EQ(v.library.count("docalc"), 2);
        EXPECT_TRUE(v.controller.Timer2().enabled());
        EXPECT_EQ(v.controller.Timer2().interval(), kTimer2IntervalMs);
    }
    {
        ReadyViewer v;
        v.click(kMinimumBet, 25);
        EXPECT_EQ(v.library.calls, (std::vector<std::string>{"DoSpread", "DoSpread", "docalc"}));
        EXPECT_FALSE(v.controller.Timer2().enabled());
        // The flag has to be down again once the change is handled; left up, it would carry over
        // into the next change.
        EXPECT_FALSE(v.state.flags.MinBetUpdating);
    }
}

TEST(ViewerSpinnerDispatch, GuardsSilenceEveryChange) {
    // Pointers to members let one loop raise a different flag on each pass. These four are the
    // strong guards: they stop a change before the timer, while the three in the next test stop it
    // after.
    bool ViewerGuardFlags::*guards[] = {
        &ViewerGuardFlags::BackCountRangeSetting, &ViewerGuardFlags::HalfCountRescaling,
        &ViewerGuardFlags::WeightSpinnerBusy, &ViewerGuardFlags::ShoeSpinnersBusy};
    for (auto guard : guards) {
        for (int k :
             {kCutOff, kEntryCount, kRoundsPerHour, kChipSize, kSpread, kRiskSpinner, kTwoHandsEntry}) {
            // A new viewer for each pair of guard and spinner, so that neither a raised flag nor a
            // moved value carries over into the next pair.
            ReadyViewer v;
            v.state.flags.*guard = true;
            // click also asserts that setXP accepts the value, so a guard silences the reaction to
            // a change and not the change itself.
            v.click(k, v.nextValue(k));
            EXPECT_TRUE(v.library.calls.empty()) << "spinner " << k;
            EXPECT_FALSE(v.controller.Timer2().enabled()) << "spinner " << k;
            EXPECT_FALSE(v.state.flags.PenChartStale) << "spinner " << k;
        }
    }
}

TEST(ViewerSpinnerDispatch, CodeWritesStopAfterTheTimer) {
    for (bool ViewerGuardFlags::*guard :
         {&ViewerGuardFlags::CustomBetsPending, &ViewerGuardFlags::SpinnersByCode,
          &ViewerGuardFlags::RereadBlocked}) {
        ReadyViewer v;
        // ReadyViewer has events on and the viewer ready, so this one flag is what keeps the
        // library from being called.
        v.state.flags.*guard = true;
        v.click(kSpread, 10);
        EXPECT_TRUE(v.library.calls.empty());
        EXPECT_TRUE(v.controller.Timer2().enabled());  // the timer is restarted before the guard
    }
}

TEST(ViewerSpinnerDispatch, ReportEntryRunsTheMainEntryFirst) {
    ReadyViewer v;
    v.click(kReportEntry, 3);
    // The report's entry count is copied to the main one, and that change runs its own handler
    // before the report's handler goes on. One click therefore calculates twice, and the list
    // below fixes the order of both passes.
    EXPECT_EQ(v.state.lib.XP[kEntryCount].value, 3);
    EXPECT_EQ(v.library.calls,
              (std::vector<std::string>{"DoSums", "docalc", "DoWidgets", "DoGOP", "docalc", "DoWidgets"}));
}

TEST(ViewerSpinnerDispatch, NotReadyStillConvertsButDoesNotRecalculate) {
    ReadyViewer v;
    v.state.flags.ViewerReady = false;
    v.click(kPenetration, 75);
    // 75% dealt leaves 25% of 312 cards, which is 78. The conversion is done although the viewer
    // is not ready; only the library calls are held back.
    EXPECT_EQ(v.state.lib.XP[kCutOff].value, 78);
    v.click(kKellySpinner, 12);
    // The spinners hold positions, not amounts: Kelly position 12 stands for a Kelly of 1 and
    // takes the risk spinner to position 16. The 13.53% shown is e to the power -2, the risk of
    // ruin at full Kelly.
    EXPECT_EQ(v.state.lib.XP[kRiskSpinner].value, 16);
    EXPECT_EQ(v.state.txtRisk, "13.53%");
    EXPECT_EQ(v.state.txtKelly, "1");
    EXPECT_TRUE(v.library.calls.empty());
}

TEST(ViewerSpinnerDispatch, DepartureCountsOnlyWhenTicked) {
    ReadyViewer v;
    // ReadyViewer ticks no option, so these two clicks store their values and call nothing.
    v.click(kDeparture, 5);
    v.click(kTwoHandsSpinner, 5);
    EXPECT_TRUE(v.library.calls.empty());
}

TEST(ViewerPenetration, PercentStepsAndRounds) {
    {
        ReadyViewer v;
        v.click(kPenetration, 76);
        // 24% of 312 is 74.88 cards, rounded to a whole 75.
        EXPECT_EQ(v.state.lib.XP[kCutOff].value, 75);
        // The percentage stays as the user set it. It is not replaced by the 75.96% that 75 cards
        // cut off from 312 come to exactly.
        EXPECT_EQ(v.state.lib.XP[kPenetration].value, 76.0);
        EXPECT_EQ(v.state.CurrentPenetration, 78);  // the nested change is blocked; docalc takes the cut card
    }
    {
        // "Five": the four-deck slot, one deck more in the shoe.
        ReadyViewer v;
        v.state.lib.optDecks.entries[2] = "Five";
        v.state.lib.optDecks.index = 2;
        v.state.ViewedDecks = 4;
        v.state.ViewedCards = 208;
        // The order is value, minimum, maximum: 65 cards cut off, in a range of 26 to 78.
        v.state.lib.XP[kCutOff] = {65, 26, 78};
        v.click(kDecksStepper, 131);
        // One step up deals a quarter deck more, so the cut-off falls by 13 cards from 65 to 52.
        // The five decks hold 260 cards, of which 208 are then dealt: 4.00 decks, or 80%.
        // ViewedCards alone is 208, so the caption and the percentage come out right only if the
        // extra deck is counted.
        EXPECT_EQ(v.state.lib.XP[kCutOff].value, 52);
        EXPECT_EQ(v.state.lib.XPx.caption, "4.00/5");
        EXPECT_EQ(v.state.lib.XP[kPenetration].value, 80.0);
        // The stepper goes back to its resting value after the click, so its position carries no
        // meaning between clicks and the next one starts from the same place.
        EXPECT_EQ(v.state.lib.XP[kDecksStepper].value, kDeckStepperRest);
    }
    {
        ReadyViewer v;
        v.state.lib.optDecks.index = 4;  // "Single"
        v.state.ViewedDecks = 1;
        v.state.ViewedCards = 52;
        v.state.lib.XP[kCutOff] = {13, 13, 26};
        v.state.lib.OptRounds.visible = true;
        v.controller.setCheck(v.state.lib.OptRounds, true);
        EXPECT_EQ(v.state.lib.XP[kRoundsSpinner].value, 1);
        // Choosing rounds starts at round 1 and moves the cut-off from 13 to the top of its range,
        // 26.
        EXPECT_EQ(v.state.lib.XP[kCutOff].value, 26);
        EXPECT_FALSE(v.state.GDCPVisible);
        v.click(kRoundsSpinner, 9);
        // Going from 1 round to 9 takes the cut-off from 26 to 18, eight cards for eight rounds.
        EXPECT_EQ(v.state.lib.XP[kCutOff].value, 18);
    }
}

TEST(ViewerSpinnerDispatch, FiveSpreadClicksGiveOneDelayedRecalculation) {
    ReadyViewer v;
    for (int i = 0; i < 5; ++i) {
        v.click(kSpread, 8 + i);
        // The clicks fall at 0, 100, 200, 300 and 400 ms, and the loop leaves the clock at 500.
        // Each click starts the delay again, so the deadline counts from the click at 400.
        v.clock.now += 100;
        v.controller.runDueTimers();
    }
    // The clicks call the library themselves; clearing the list leaves just what the timer adds.
    v.library.calls.clear();
    v.clock.now += 599;  // 699 ms after the last click
    v.controller.runDueTimers();
    EXPECT_TRUE(v.library.calls.empty());
    v.clock.now += 1;
    v.controller.runDueTimers();
    EXPECT_EQ(v.library.calls, (std::vector<std::string>{"docalc"}));
    // The timer fires once and stops: a long wait after the recalculation at 700 ms brings no
    // second one.
    v.clock.now += 5000;
    v.controller.runDueTimers();
    EXPECT_EQ(v.library.count("docalc"), 1);
}

TEST(ViewerOptions, RefusalsLeaveTheClickedBox) {
    struct Case {
        const char* what;
        // The second row sets both this and twoHands and expects the Wonging message, so that
        // refusal has to be checked before the two-hand one.
        float wong;
        int twoHands;
        bool optBC, Opt2;
        int click;  // 0 optEst, 1 optBC, 2 Opt2, 3 OptBC3
        const char* message;
        bool optEst, optBCAfter, Opt2After;
    } cases[] = {
        {"estimate a Wonging batch", 0.5F, 0, false, false, 0, kEstimateWonging, false, false, false},
        {"estimate a Wonging two-hand batch", 0.5F, 1, false, false, 0, kEstimateWonging, false, false,
         false},
        {"estimate a two-hand batch", 0, 1, false, false, 0, kEstimateTwoHand, false, false, false},
        {"two hands over back-counting", 0, 0, true, false, 2, kBackcountTwoHands, true, false, true},
        {"back-counting over two hands", 0, 0, false, true, 1, kBackcountTwoHands, true, true, false},
        {"the report's back-counting over two hands", 0, 0, false, true, 3, kBackcountTwoHands, true, true,
         false},
    };
    for (const auto& c : cases) {
        ReadyViewer v;
        v.state.BatchWongShare = c.wong;
        v.state.BatchTwoHandMode = c.twoHands;
        // Ticked directly, so no handler runs. The rows that do not click optEst begin with the
        // estimate already on, and it has to stay on through the conflict.
        if (c.click != 0) v.state.lib.optEst.checked = true;
        v.state.lib.optBC.checked = c.optBC;
        v.state.lib.Opt2.checked = c.Opt2;
        switch (c.click) {
            case 0:
                v.controller.setCheck(v.state.lib.optEst, true);
                break;
            case 1:
                v.controller.setCheck(v.state.lib.optBC, true);
                break;
            case 2:
                v.controller.setCheck(v.state.lib.Opt2, true);
                break;
            case 3:
                v.controller.setCheck(v.state.OptBC3, true);
                break;
        }
        EXPECT_EQ(v.messages.shown, std::vector<std::string>{c.message}) << c.what;
        // The two kinds of refusal end differently. A refused estimate is unticked again. Of
        // back-counting and two hands, the box just clicked stays ticked and the older one is
        // cleared.
        EXPECT_EQ(v.state.lib.optEst.checked, c.optEst) << c.what;
        // Clicking the report's box, OptBC3, has to tick the main back-counting box as well, as
        // the last row expects.
        EXPECT_EQ(v.state.lib.optBC.checked, c.optBCAfter) << c.what;
        EXPECT_EQ(v.state.lib.Opt2.checked, c.Opt2After) << c.what;
        if (c.click == 0) {
            EXPECT_FALSE(v.state.OptBC3.visible) << c.what;
        } else {
            // Swapping one option for the other changes the result, so a recalculation follows in
            // spite of the message.
            EXPECT_GE(v.library.count("docalc"), 1) << c.what;
        }
    }
}

TEST(ViewerOptions, SimplifyChooserAndPlayers) {
    struct Case {
        int entry;
        SimplifyOption option;
    } cases[] = {{0, kOnlyMinChip}, {1, kMinBetMultiples}, {2, kRationalBets}};
    for (const auto& c : cases) {
        ReadyViewer v;
        v.state.cmbSimplify.entries = {"Minimum Chip Size", "Minimum Bet Size", "Rational Bets"};
        // The fourth choice, kUseSimplifyTable, has no entry in this list and is set beforehand.
        // The loop over the four options then shows that picking an entry clears it and leaves
        // exactly one set.
        v.state.lib.OptSimp[kUseSimplifyTable] = true;
        v.controller.setListIndex(v.state.cmbSimplify, c.entry);
        for (int o = 0; o < 4; ++o)
            EXPECT_EQ(v.state.lib.OptSimp[static_cast<std::size_t>(o)], o == c.option) << c.entry;
        // Then the spread's handling: timer, spread laid twice, recalculation, widgets.
        EXPECT_EQ(v.library.calls,
                  (std::vector<std::string>{"docalc", "DoSpread", "DoSpread", "docalc", "DoWidgets"}))
            << c.entry;
        EXPECT_TRUE(v.controller.Timer2().enabled());
    }
    ReadyViewer v;
    v.state.lib.cmbHU.entries = {"5", "1"};
    v.state.lib.cmbHU.index = 0;
    // Filling the list also changes its selection. Under this flag such a change must not read the
    // batch again.
    v.state.flags.HandsListLoading = true;
    v.controller.setListIndex(v.state.lib.cmbHU, 1);
    EXPECT_TRUE(v.library.calls.empty());
    v.state.flags.HandsListLoading = false;
    // Goes back to entry 0 so that this is a change once more, now with the flag down, and it
    // causes a single DoRead.
    v.controller.setListIndex(v.state.lib.cmbHU, 0);
    EXPECT_EQ(v.library.calls, std::vector<std::string>{"DoRead"});
}

TEST(ViewerOptions, DeckWordSetsSpreadAndHalfCountsRescale) {
    struct Case {
        int index;
        // The spread set for the chosen deck entry. Entry 4 is the single deck and gets the
        // smallest spread, 3; entries 2 and 0 both get 12.
        double spread;
    } cases[] = {{4, 3}, {3, 6}, {2, 12}, {0, 12}};
    for (const auto& c : cases) {
        ReadyViewer v;
        // 20 is none of the expected spreads, so a matching value below must have been written by
        // the deck handler.
        v.state.lib.XP[kSpread].value = 20;
        v.controller.setListIndex(v.state.lib.optDecks, c.index);
        EXPECT_EQ(v.state.lib.XP[kSpread].value, c.spread) << c.index;
        EXPECT_EQ(v.library.calls.back(), "DoRead");
        EXPECT_TRUE(v.controller.Timer2().enabled());
        // Calculation may be held while the deck change is worked through, but the hold has to be
        // released by the end or later changes would calculate nothing.
        EXPECT_FALSE(v.state.flags.CalcHeld);
    }
    ReadyViewer v;
    v.state.lib.XP[kEntryCount].value = 3;
    v.controller.setCheck(v.state.lib.optHalf, true);
    // Three full counts are six half counts. Unticking the box halves the number again, so the
    // entry point itself does not move.
    EXPECT_EQ(v.state.lib.XP[kEntryCount].value, 6);
    v.controller.setCheck(v.state.lib.optHalf, false);
    EXPECT_EQ(v.state.lib.XP[kEntryCount].value, 3);
    EXPECT_EQ(v.library.calls,
              (std::vector<std::string>{"DoRead", "DoWidgets", "DoRead", "DoWidgets"}));  // no rescale events
}

TEST(ViewerEntryFields, BankrollCheck) {
    struct Case {
        const char* typed;
        const char* after;
        // The amount calculated with, which can differ from the text. Above 1000000 both are cut
        // to the limit; below 100 the text stays as typed while 100 is used, so "50" remains on
        // display.
        std::int32_t calcBankroll;
        bool message;
    } cases[] = {
        {"12a", "10000", 10000, true},
        {"2000000", "1000000", 1000000, false},
        {"50", "50", 100, false},
        {"-5000", "-5000", 100, false},
        {"-99999999999", "-99999999999", 100, false},  // beyond 32 bits: below 100
        {"$10000", "$10000", 10000, false},            // money stays money
        {"$2000000", "$1000000", 1000000, false},
    };
    for (const auto& c : cases) {
        ReadyViewer v;
        // A minimum bet of 10 makes the units easy to follow: a bankroll of 10000 gives 1000
        // units, and the floor of 100 gives 10.
        v.state.lib.XP[kMinimumBet].value = 10;
        v.state.lib.txtBankroll = c.typed;
        // The field already holds the whole text; the keys are sent only to start the delay. The
        // clock stands still between them, so the check is due 1000 ms later.
        for (char ch : std::string(c.typed))
            v.controller.txtBankroll_KeyUp(ch);
        v.clock.now += 999;
        v.controller.runDueTimers();
        EXPECT_TRUE(v.library.calls.empty()) << c.typed;
        v.clock.now += 1;
        v.controller.runDueTimers();
        EXPECT_EQ(v.state.lib.txtBankroll, c.after) << c.typed;
        EXPECT_EQ(v.state.CalcBankroll, c.calcBankroll) << c.typed;
        EXPECT_EQ(v.state.BankrollUnits, c.calcBankroll / 10) << c.typed;
        EXPECT_EQ(v.messages.shown.size(), c.message ? 1U : 0U) << c.typed;
        // A recalculation follows in every row, even when the entry was refused and the old amount
        // put back.
        EXPECT_EQ(v.library.calls, std::vector<std::string>{"docalc"}) << c.typed;
    }
    ReadyViewer v;
    v.state.lib.txtBankroll = "$5,000";
    v.controller.txtBankroll_LostFocus();
    EXPECT_EQ(v.state.lib.txtBankroll, "$5000");
    // Stops whatever the steps above left running, so the next check shows the effect of the arrow
    // keys alone: they change no text and must not start the delay.
    v.controller.Timer3().stop();
    v.controller.txtBankroll_KeyUp(kKeyLeft);
    v.controller.txtBankroll_KeyUp(kKeyRight);
    EXPECT_FALSE(v.controller.Timer3().enabled());
    v.state.txtbankroll2 = "abc";
    v.controller.txtbankroll2_LostFocus();
    // Text that is no number is left standing here and not replaced.
    EXPECT_EQ(v.state.txtbankroll2, "abc");
    v.state.txtGoal[0] = "750";
    v.controller.txtGoal_KeyUp(0);
    // The goal fields are kept equal: a key in the first copies its text to the second.
    EXPECT_EQ(v.state.txtGoal[1], "750");
    v.state.txtExp = "x";
    EXPECT_FALSE(v.controller.txtExp_Validate());
    EXPECT_EQ(v.messages.shown.back(), kExpensesNonNumeric);
}

TEST(ViewerCustomBets, StandardFormOfEachCell) {
    struct Case {
        // Halves round to the even number, so 12.5 gives 12 and 13.5 gives 14. A minus sign is
        // dropped, and text without a usable bet gives 1. With two multiplication signs the result
        // is not simply the last number: 1x2x30 gives 30, but 2x1x30 gives 1.
        const char* typed;
        // The row's own number of hands decides the prefix, not what was typed: with two hands
        // both 45 and 3x45 become 2x45. With one hand or none no prefix is shown.
        int hands;
        const char* shown;
        // The bet for one hand, so 2x45 is stored as 45 and not as 90.
        std::int32_t bet;
    } cases[] = {
        {"7x", 1, "1", 1},       {"x", 1, "1", 1},      {"1x", 1, "1", 1},     {"12.5", 1, "12", 12},
        {"13.5", 1, "14", 14},   {"-30", 1, "30", 30},  {"45", 2, "2x45", 45}, {"3x45", 2, "2x45", 45},
        {"1x2x30", 1, "30", 30}, {"2x1x30", 1, "1", 1}, {"", 1, "1", 1},       {"25", 0, "25", 25},
    };
    for (const auto& c : cases) {
        ReadyViewer v;
        // Gives row 5 an entry in the tables. Row 6 further down has none, which is why its text
        // is left alone.
        v.state.lib.GA.setText(5, 6, "10");
        // Hands are indexed from the first row below the two heading rows, so index 3 is grid row
        // 5. CustomBets and WorkingBets take the grid row itself.
        v.state.HandsPerRow[3] = static_cast<std::int16_t>(c.hands);
        v.state.lib.GCB.setText(5, 0, c.typed);
        v.controller.ApplyCustomBets(5, 0);
        EXPECT_EQ(v.state.lib.GCB.text(5, 0), c.shown) << c.typed;
        EXPECT_EQ(v.state.CustomBets[5], c.bet) << c.typed;
        EXPECT_EQ(v.state.WorkingBets[5], c.bet) << c.typed;
    }
    // A row outside the tables keeps its text, but its bet is read.
    ReadyViewer v;
    v.state.lib.GCB.setText(6, 0, "2x8");
    // The call names heading row 1, yet the bet in row 6 is read, so the work is not limited to
    // the row passed in.
    v.controller.ApplyCustomBets(1, 0);
    EXPECT_EQ(v.state.lib.GCB.text(6, 0), "2x8");
    EXPECT_EQ(v.state.CustomBets[6], 8);
    EXPECT_EQ(v.library.calls, std::vector<std::string>{"docalc"});
    EXPECT_FALSE(v.state.flags.BetsFromGrid);
    // During a spread rebuild nothing is recalculated.
    v.state.flags.SpreadUpdating = true;
    v.controller.ApplyCustomBets(1, 0);
    // Still 1, which is the call made before the flag was raised.
    EXPECT_EQ(v.library.count("docalc"), 1);
}

TEST(ViewerCustomBets, FillDownTakesTwoEntersInARow) {
    ReadyViewer v;
    v.state.gcbRow = 10;
    v.state.lib.GCB.setText(10, 0, "40");
    v.controller.GCB_KeyUp(kKeyEnter);
    v.controller.GCB_KeyUp(40);  // down arrow
    v.controller.GCB_KeyUp(kKeyEnter);
    // The arrow key between the two Enters breaks the pair. Only the third Enter, directly after
    // the second, fills the rows.
    EXPECT_EQ(v.state.lib.GCB.text(11, 0), "");
    v.controller.GCB_KeyUp(kKeyEnter);
    EXPECT_EQ(v.state.lib.GCB.text(11, 0), "40");
    // The fill runs from the row below the current one down to row 38, the last; row 9 above it
    // stays empty.
    EXPECT_EQ(v.state.lib.GCB.text(38, 0), "40");
    EXPECT_EQ(v.state.lib.GCB.text(9, 0), "");
    // The last row and the headings fill nothing.
    v.state.gcbRow = 38;
    v.state.lib.GCB.setText(38, 0, "5");
    v.controller.FillCustomBetsDown();
    v.state.gcbRow = 1;
    v.controller.FillCustomBetsDown();
    EXPECT_EQ(v.state.lib.GCB.text(37, 0), "40");
}

// The opening on a batch that ran only some decks and rules; the fake reads
// the batch by ticking its boxes.
class BatchLibrary : public RecordingLibrary {
public:
    // Keeps a reference to the viewer's state, so the state has to be created first and outlive
    // this object.
    explicit BatchLibrary(ViewerState& state) : s_(state) {}
    std::vector<int> decksRun;
    std::vector<int> pairsRun;
    // Ticks boxes and clears none, so repeated reads during the opening give the same picture of
    // the batch.
    void DoRead() override {
        RecordingLibrary::DoRead();
        for (int d : decksRun) {
            s_.lib.OptDeck[static_cast<std::size_t>(d)].checked = true;
            s_.DecksRun[static_cast<std::size_t>(d)] = true;
        }
        for (int p : pairsRun)
            s_.lib.OptRules[static_cast<std::size_t>(p)].checked = true;
    }
    void DoSpread() override {
        RecordingLibrary::DoSpread();
        // Ordered as the deck list is, so index 1 gives 6 decks. The clamp keeps an index of -1,
        // with nothing selected, inside the table.
        const int slots[] = {8, 6, 4, 2, 1};
        s_.ViewedDecks = slots[std::clamp(s_.lib.optDecks.index, 0, 4)];
    }

private:
    ViewerState& s_;
};

TEST(ViewerOpening, MovesOntoDecksAndRulesTheBatchRan) {
    struct Case {
        const char* what;
        std::vector<int> decks;
        std::vector<int> pairs;
        bool fromResults;
        int deckIndex;
        // Each rule pair covers two neighbouring entries: entry 3 lies in pair 1. If that pair was
        // not run, the first run pair, 5, leads to its first entry, 2 x 5 = 10.
        int ruleIndex;
    } cases[] = {
        {"six decks run", {2, 6}, {0, 1}, false, 1, 3},
        {"six not run: first of 1, 2, 4, 6, 8", {4, 8}, {1}, false, 2, 3},
        {"rule pair not run: first run pair", {6}, {5, 6}, false, 1, 10},
        {"from the results window: kept", {4}, {5}, true, 1, 3},
    };
    for (const auto& c : cases) {
        ViewerState state;
        BatchLibrary library(state);
        HandClock clock;
        RecordingMessages messages;
        ViewerController controller(state, library, clock, messages);
        library.decksRun = c.decks;
        library.pairsRun = c.pairs;
        SettingsRecord record;
        ViewerSettings cells(record);
        applyFirstOpeningDefaults(cells);
        // Set after the defaults so that this choice stands whatever they wrote to the cell.
        cells.ViewerCells(0) = 3;  // "S17 DAS RSA"
        ViewerOpening opening{"Batch", "notes"};
        opening.fromResults = c.fromResults;
        controller.open(opening, cells);
        EXPECT_EQ(state.ViewerFromResults, c.fromResults) << c.what;
        EXPECT_EQ(state.lib.optDecks.index, c.deckIndex) << c.what;
        EXPECT_EQ(state.lib.Combo1.index, c.ruleIndex) << c.what;
        EXPECT_EQ(state.lib.caption, "Quillam It! - Batch notes") << c.what;
        EXPECT_TRUE(state.pnlwaitVisible) << c.what;
        // One delayed recalculation takes the wait panel down.
        library.calls.clear();
        // The clock has not moved since the opening, so its recalculation is already due at the
        // first pass of the timers.
        controller.runDueTimers();
        EXPECT_EQ(library.calls, std::vector<std::string>{"docalc"}) << c.what;
        EXPECT_FALSE(state.pnlwaitVisible) << c.what;
    }
}

TEST(ViewerOpening, RestoresAndClosingSavesTheChoices) {
    ViewerState state;
    RecordingLibrary library;
    HandClock clock;
    RecordingMessages messages;
    ViewerController controller(state, library, clock, messages);
    SettingsRecord record;
    ViewerSettings cells(record);
    // No defaults are applied to the record here, so the rules, decks, spread and bankroll checked
    // below come from the opening itself. The custom bet of 35 set on the next line has to survive
    // that.
    cells.ViewerCells(0) = -1;
    cells.SavedCustomBets(4) = 35;
    controller.open({"Test", ""}, cells);
    EXPECT_EQ(state.lib.caption, "Quillam It! - Test ");
    EXPECT_EQ(state.lib.Combo1.text(), "S17");
    EXPECT_EQ(state.lib.optDecks.text(), "Six");
    EXPECT_EQ(state.lib.XP[kCutOff].value, 78);
    EXPECT_EQ(state.lib.XP[kSpread].value, 12);
    EXPECT_EQ(state.lib.txtBankroll, "$10000");
    EXPECT_EQ(state.txtbankroll2, "$5000");
    EXPECT_EQ(state.txtRisk, "13.5%");
    EXPECT_EQ(state.txtKelly, "1");
    EXPECT_EQ(state.WidP[0].text(), "66.7%");
    EXPECT_EQ(state.WidP[2].text(), "99.7%");
    EXPECT_EQ(state.lib.GCB.text(4, 0), "35");
    EXPECT_EQ(state.GSimp[3], "8");
    EXPECT_TRUE(state.flags.ControlEventsOn);
    // Were this flag still up after the opening, later changes by the user would not be
    // recalculated at once.
    EXPECT_FALSE(state.flags.CustomBetsPending);

    // The user's choices go back into the cells on closing.
    controller.setXP(kSpread, 20);
    state.lib.txtBankroll = "12a";
    state.CustomBets[7] = 50000;
    state.GSimp[5] = "";
    state.lib.OptRounds.checked = true;
    bool saved = false;
    // The callback just sets a flag, so the cell values checked below were written by close.
    controller.close(cells, [&] { saved = true; });
    EXPECT_TRUE(saved);
    EXPECT_EQ(cells.ViewerCells(8), 20);
    EXPECT_EQ(cells.ViewerBankroll(), 10000);  // "12a" leaves the cell
    // A bet above 32000 is cut to that when it is saved.
    EXPECT_EQ(cells.SavedCustomBets(7), 32000);
    EXPECT_EQ(cells.ViewerOptionCells(1), 0);  // the half-count box decides the shared cell
    EXPECT_EQ(state.GSimp[5], "0");
    EXPECT_EQ(cells.ViewerRiskOfRuin(), 13.5F);
}

}  // namespace viewer_controller_cases
}  // namespace zb::quillam
