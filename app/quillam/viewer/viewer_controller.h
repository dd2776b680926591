// The viewer's controller: every control handler of the batch viewer as a
// method, run in the order the window's event handling fixes, on the state
// of viewer_state.h, calling the analysis through ViewerLibrary.
//
// A control set by code runs its handler as an explicit call: setXP,
// setCheck and setListIndex write the value and, when it changed, run the
// control's handler at once, nested; the guard flags decide what that nested
// handler does. A spinner write outside the spinner's range is refused (the
// value stays and no handler runs). Timer2 (the delayed recalculation) and
// Timer3 (the bankroll check) are one-shot timers on the caller's clock;
// runDueTimers runs their ticks.
//
// Messages go to the ViewerMessages sink; nothing here shows a window.
#pragma once

#include <functional>
#include <string>

#include "app/quillam/viewer/viewer_clock.h"
#include "app/quillam/viewer/viewer_library.h"
#include "app/quillam/viewer/viewer_settings.h"
#include "app/quillam/viewer/viewer_state.h"

namespace zb {
class ResultsBlock;
}

namespace zb::quillam {

class ViewerMessages {
public:
    virtual ~ViewerMessages() = default;
    virtual void showMessage(const std::string& text) = 0;
};

// Messages of the viewer's handlers.
inline constexpr const char* kBackcountTwoHands =
    "Back-counting and two hands cannot be estimated together. You can run a sim that does both.";
inline constexpr const char* kEstimateWonging = "Estimation techniques cannot be used with a Wonging sim.";
inline constexpr const char* kEstimateTwoHand = "Estimation techniques cannot be used with a Two Hand sim.";
inline constexpr const char* kBankrollNonNumeric = "Non-numeric character in Bankroll field";
inline constexpr const char* kGoalNonNumeric = "Goal is non-numeric";
inline constexpr const char* kExpensesNonNumeric = "Expenses is non-numeric";
inline constexpr const char* kUseTheSpinners = "Use the spinners to the right to change the value.";

// Key codes the handlers look at.
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyRight = 39;

inline constexpr int kTimer2IntervalMs = 700;
inline constexpr int kTimer3IntervalMs = 1000;
// The decks-dealt stepper rests here; a click moves it one below or above.
inline constexpr int kDeckStepperRest = 130;

// What the opening takes from its caller.
struct ViewerOpening {
    std::string simName;
    std::string archiveNotes;
    char archiveKind = ' ';
    std::int16_t archiveFlag = 0;
    std::int32_t archiveNumber = 0;  // the archive shown, 0 when none
    bool currencyZeroIsDollar = true;  // the system's currency format of 0 reads "$0.00"
    int screenWidth = 1600;
    int screenHeight = 1000;
    // The results window's view of the simulation in memory, one seat at a time.
    bool fromResults = false;
    const ResultsBlock* results = nullptr;
};

class ViewerController {
public:
    ViewerController(ViewerState& state, ViewerLibrary& library, const ViewerClock& clock,
                     ViewerMessages& messages);

    ViewerState& state() { return s_; }
    OneShotTimer& Timer2() { return timer2_; }
    OneShotTimer& Timer3() { return timer3_; }

    // --- writes that raise the control's event
    bool setXP(int k, double value);
    void setCheck(CheckControl& box, bool checked);
    void setListIndex(ComboControl& list, int index);

    // --- opening and closing
    // The opening's steps on the settings cells; ends with Timer2 armed for
    // one delayed recalculation that takes the wait panel down.
    void open(const ViewerOpening& opening, ViewerSettings& cells);
    // The closing: the choices into the cells, then `save` (the settings
    // service's commit, which tells the user of a failed save).
    void close(ViewerSettings& cells, const std::function<void()>& save);

    // --- spinners
    void XP_Change(int k);
    void XPPlayer_Change();

    // --- options
    void optEst_Click();
    void optBC_Click();
    void Opt2_Click();
    void optHalf_Click();
    void OptRounds_Click();
    void OptAuto_Click();
    void optDecks_Click();
    void Combo1_Click();
    void cmbHU_Click();
    void cmbSimplify_Click();
    void OptBC2_Click();
    void optCBC_Click();
    void OptTable_Click();
    void OptDecks2_Click();
    void OptBC3_Click();
    void OptDecks3_Click();
    void OptRules3_Click();

    // --- entry fields
    void txtBankroll_KeyUp(int key);
    void txtBankroll_LostFocus();
    void txtbankroll2_Change();
    void txtbankroll2_LostFocus();
    void WidHands_Change();
    void txtResult_Change();
    void WidP_Click();
    void txtGoal_KeyUp(int i);
    // False (the focus stays) when the text is not a number.
    bool txtGoal_Validate(int i);
    void txtExp_Change();
    bool txtExp_Validate();
    void txtRisk_Click();
    void txtKelly_Click();

    // --- timers
    void Timer2_Timer();
    void Timer3_Timer();
    // Runs the tick of each timer that is due.
    void runDueTimers();

    // --- custom bets
    void ApplyCustomBets(int row, int col);
    void FillCustomBetsDown();
    void GCB_KeyUp(int key);

    // Mark the penetration widgets stale.
    void markStale();

private:
    // Conversions of the penetration, bankroll and risk spinners.
    void shoeDisplay();
    void cutCardChange();
    void decksDealtStep();
    void percentChange();
    void bankrollStep();
    void riskPosition();
    void kellyPosition();
    void layDefaultSpread();
    bool isNumber(const std::string& text) const;
    std::string wholeMoneyText(double value) const;

    ViewerState& s_;
    ViewerControls& c_;
    ViewerGuardFlags& f_;
    ViewerLibrary& lib_;
    const ViewerClock& clock_;
    ViewerMessages& messages_;
    OneShotTimer timer2_;
    OneShotTimer timer3_;
};

}  // namespace zb::quillam
