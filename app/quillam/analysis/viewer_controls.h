// The Quillam viewer's controls as plain values: everything the batch
// analysis reads from the viewer window and everything it writes back to it
// (values, ranges, captions, visibility), and its three grids.
//
// The window copies its controls into a ViewerControls before it calls the
// analysis and shows the value afterwards; the analysis never touches a
// widget. Control names are the viewer's own (`optDecks`, `XP`, ...), so
// that the window maps them one to one. A spinner keeps its value within its
// range: a value written outside it is refused and the old one stays, and a
// new range pulls the value into itself.
//
// The grids hold the texts and colours the calculation writes:
//   GA  the count grid: row r shows count slot r - 2; column 0 the count,
//       1 frequency, 2 win rate, 3 standard error, 4 standard deviation,
//       5 and 6 the Optimal bets, "Exact" and "Chips";
//   GB  the results grid: row 2 "Optimal", row 3 "Custom"; columns 1 to 15
//       average bet, EV, win per round and per hour, deviation per round and
//       per hour, risk of ruin, DI, SCORE, certainty equivalent and over the
//       win, N0, and the standard errors of the win rate, the win per hour
//       and the SCORE;
//   GCB the Custom bets: column 0 of row r holds the money bet of slot r - 2.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/grid/grid_description.h"

namespace zb::quillam {

// Items of the spinner array `XP` the analysis uses.
enum SpinnerIndex : int {
    kCutOff = 0,          // cards behind the cut card
    kEntryCount = 1,      // back-counting entry count
    kRoundsPerHour = 2,   // "Rounds/Hour"
    kMinimumBet = 4,      // "Minimum Bet ($)"
    kChipSize = 5,        // "Min. Chip Size"
    kCountRange = 6,      // ranged by the table reader like the entry count
    kSpread = 7,          // "Spread", the largest bet in units
    kRiskSpinner = 10,    // under the risk panel
    kKellySpinner = 11,   // under the Kelly panel
    kRoundsSpinner = 12,  // beside "Penetration in Rounds"
    kPenetration = 13,    // penetration in percent
    kDeparture = 15,      // departure adjustment in percentage points
    kTwoHandsEntry = 21,  // two-hands entry count
    kTwoHandsSpinner = 22,
    kSpinnerCount = 23,
};

// Options of the "Simplify" choice (`OptSimp`).
enum SimplifyOption : int {
    kMinBetMultiples = 0,   // "&& Min Bet Multiples"
    kUseSimplifyTable = 1,  // "&& Use Simplify Table"
    kOnlyMinChip = 2,       // "Only Min Chip Size"
    kRationalBets = 3,      // "Rational Bets"
};

struct SpinnerControl {
    double value = 0;
    double minimum = 0;
    double maximum = 32767;
    double step = 1;
    bool visible = true;
    bool enabled = true;

    // Writes the value when it lies within the range; false (the value left
    // as it was) otherwise, as the spinner refuses it.
    bool setValue(double v);
    // Sets the range and pulls the value into it.
    void setRange(double low, double high);
};

struct CheckControl {
    bool checked = false;
    bool visible = true;
    bool enabled = true;
    std::string caption;
};

struct LabelControl {
    std::string caption;
    bool visible = true;
};

struct PanelControl {
    bool visible = true;
    bool atFront = false;  // brought to the front
    std::string caption;
};

struct ComboControl {
    std::vector<std::string> entries;
    int index = -1;  // -1: nothing chosen
    // The chosen entry's text, or the empty text.
    std::string text() const;
};

// How a grid is being drawn: a calculation freezes the grids while it
// refills them and gives them back at its end.
struct GridDisplay {
    bool visible = true;
    bool redraw = true;
    bool collapsed = false;  // the count grid shrunk to one line
};

struct ViewerControls {
    ViewerControls();

    // --- choices of the table set
    ComboControl optDecks;  // "Eight", "Six" or "Seven", "Four" or "Five", "Double" or "Three", "Single"
    std::string OptDecks2;  // the deck word of the summary panel, read while `PanelOpen`
    ComboControl Combo1;    // the 16 rule sets
    ComboControl cmbHU;     // "Players": the batch's player count, and "1" when it also ran heads-up

    // --- check boxes
    CheckControl optEst;                   // "Estimation techniques"
    CheckControl optBC;                    // "Backcount"
    CheckControl Opt2;                     // "Play Two Hands"
    CheckControl optHalf;                  // "Half True Counts"
    CheckControl OptRounds;                // "Penetration in Rounds"
    CheckControl OptDD;                    // "Departure Adj."
    CheckControl optFreeze;                // "Freeze Custom Bets"
    CheckControl OptAuto0;                 // "Manually Adjust Min Bet"
    std::array<CheckControl, 9> OptDeck;   // "Included Decks", items 1, 2, 4, 6, 8
    std::array<CheckControl, 9> OptRules;  // "Included Rules", items 0..8
    std::array<bool, 4> OptSimp{};         // SimplifyOption
    std::array<CheckControl, 2> OptComp;   // "Canned Sims", "User Sims"

    // --- spinners and texts typed
    std::array<SpinnerControl, kSpinnerCount> XP;
    SpinnerControl XPPlayer;            // the seat 1..7 of a simulation in memory
    std::string txtBankroll = "10000";  // bankroll in money; may hold "$" and separators
    double kellyFactor = 1;             // the Kelly panel's caption (`txtKelly`) as a number
    bool txtKellyVisible = true;
    bool txtRiskVisible = true;
    bool GRiskVisible = true;
    // Permitted bets of the Simplify Table: entries 0..8 from its grid; the
    // calculation sets 9 and 10 to 1 and 0 before it uses them.
    std::array<float, 11> SimplifyValues{2, 4, 6, 8};

    // --- labels and panels
    LabelControl XPx;                   // decks dealt over decks in the shoe
    LabelControl PNL21;                 // the entry count over XP(1)
    LabelControl Panel3D5_22;           // "Backcounting: " and the share played
    PanelControl SSPanel1;              // "Sims were not included ..."
    PanelControl SSPanel3;              // "Included Decks" and "Included Rules"
    PanelControl SSPanel6;              // the explanation of those boxes
    PanelControl SSPanel2_1;            // "Betting"
    PanelControl SSPanel2_2;            // "Simplify"
    PanelControl SSPanel2_5;            // "Bankroll/Risk"
    PanelControl SSPanel2_7;            // the deck panel
    PanelControl SSPanel2_9;            // the seat panel
    bool seatPanelInDeckPlace = false;  // SSPanel2(9) moved to where SSPanel2(7) stands
    std::array<bool, 8> Widget{true, true, true, true, true, true, true, true};
    std::string caption;  // the window's caption

    // --- grids
    grid::GridDescription GA;
    grid::GridDescription GB;
    grid::GridDescription GCB;
    GridDisplay GADisplay;
    GridDisplay GBDisplay;
    GridDisplay GCBDisplay;
};

// Row and column counts of the grids.
inline constexpr int kGaColumns = 7;
inline constexpr int kGbColumns = 16;
inline constexpr int kGbStdErrWinLoss = 13;  // "Std Err" over "%W/L"; "Win/Hour" and "SCORE" follow
inline constexpr const char* kStdErrWinLossTip =
    "Standard error of the win per round, in percent of the minimum bet (the unit of %W/L). "
    "EV is per unit wagered: divide this error by the Average Bet for the error of EV.";
inline constexpr int kGbOptimalRow = 2;
inline constexpr int kGbCustomRow = 3;
inline constexpr int kWholeCountRows = 39;   // 37 slots and two heading rows
inline constexpr int kMergedCountRows = 21;  // 19 whole counts from half-count slots

// The grids with their heading rows, as the window starts them.
grid::GridDescription newCountGrid();
grid::GridDescription newResultsGrid();
grid::GridDescription newCustomBetsGrid();

}  // namespace zb::quillam
