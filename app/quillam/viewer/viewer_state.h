// The viewer window's state as plain values: its controls (those the batch
// analysis shares, `lib`, and the window's own), its variables and its guard
// flags, under the window's names. The controller (viewer_controller.h)
// changes it; the window shows it.
//
// Flags are plain bools (set = true). Arrays keep the window's indexes:
// CustomBets and WorkingBets by grid row (2..38 used), HandsPerRow by count
// row less 2, DecksRun by deck count.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/quillam/analysis/viewer_controls.h"

namespace zb::quillam {

// Items of the spinner array `XP` besides those the analysis names.
inline constexpr int kReportEntry = 8;      // the bet report's back-counting entry
inline constexpr int kBankrollSpinner = 9;  // the hidden bankroll step position
inline constexpr int kDecksStepper = 14;    // decks dealt, stepped by its arrows
inline constexpr int kHoursPerDay = 20;     // "Hours/Day" of the hours-to-gain widget

// The fixed lists of the window.
extern const char* const kConfidenceLevels[11];
extern const char* const kBigCharts[8];
extern const char* const kSummaryTables[8];
extern const char* const kSimplifyChoices[3];

struct ViewerGuardFlags {
    bool ControlEventsOn = false;    // control events may recalculate
    bool ViewerReady = false;        // the opening has reached its batch check
    bool SpreadUpdating = false;     // the bet spread is being laid out
    bool CustomBetsPending = false;  // the saved custom bets are not yet in place
    bool CorrectingChoice = false;   // the opening moves decks and rules onto ones run
    bool HandsListLoading = false;   // the players list is being filled or set
    bool SummaryShown = false;       // the summary panel's deck box governs the spread
    bool BackCountRangeSetting = false;
    bool HalfCountRescaling = false;
    bool WeightSpinnerBusy = false;
    bool ShoeSpinnersBusy = false;
    bool SpinnersByCode = false;
    bool RereadBlocked = false;
    bool MinBetUpdating = false;
    bool CalcHeld = false;              // a deck change lays the default spread
    bool SummaryDecksSetting = false;   // the summary panel sets its deck box
    bool BetsFromGrid = false;          // the custom-bet grid's recalculation runs
    bool CustomBetsReapplying = false;  // frozen custom bets are re-applied
    bool PenChartStale = false;
    bool PenTableStale = false;
    bool PenChartSecondPass = false;
    bool KeepPlayersChoice = false;
};

struct ViewerState {
    ViewerState();

    // --- the controls the analysis reads and writes
    ViewerControls lib;

    // --- the window's own controls
    std::string txtRisk;                 // the risk caption, "13.53%"
    std::string txtKelly;                // the Kelly caption, "1.00"
    std::string txtbankroll2;            // "Trip Bankroll"
    std::string WidHands;                // "Hours:"
    std::string txtResult;               // "Actual Result:"
    std::array<std::string, 2> txtGoal;  // "Goal to Win:" in two widgets
    std::string txtExp;                  // "Expenses/Day"
    std::array<ComboControl, 3> WidP;    // confidence levels
    ComboControl cmbSimplify;
    ComboControl cmbBigChart;
    ComboControl OptTable;
    ComboControl OptDecks2;
    ComboControl OptDecks3;
    ComboControl OptRules3;
    CheckControl OptBC2;                // "Back-Counting" of the summary
    CheckControl optCBC;                // "Optimal Back-Count"
    CheckControl OptBC3;                // "Back-Counting" of the bet report
    std::array<std::string, 11> GSimp;  // the simplification table's row 0
    bool GDCPVisible = true;            // the penetration grid of decks, cards, percent
    bool roundsLabelVisible = false;    // "Rounds" beside XP(12)
    bool pnlwaitVisible = false;        // "Please Wait"
    int gcbRow = 2;                     // the custom-bet grid's current row

    // --- window variables
    std::string CurrencyPrefix = "$";
    std::string MoneyFormat = "$#####0.00";
    char ViewedArchiveKind = ' ';
    std::int16_t ViewedArchiveExtend = 0;
    int LargeScreen = 0;
    int ViewedDecks = 6;
    int ViewedCards = 312;
    int CurrentPenetration = 78;
    std::int32_t CalcBankroll = 100;
    std::int32_t BankrollUnits = 0;
    std::array<std::int32_t, 41> CustomBets{};
    std::array<std::int32_t, 41> WorkingBets{};
    std::array<std::int16_t, 37> HandsPerRow{};
    int CountSlotTop = 36;
    int LastGridKey = 0;
    std::array<int, 9> ChartColumnByChoice{};

    // --- the batch on display (left by the analysis)
    std::array<bool, 9> DecksRun{};
    float BatchWongShare = 0;
    int BatchTwoHandMode = 0;
    std::string BatchHalfCounts;

    // --- program-wide
    bool ViewerFromResults = false;
    bool CalculatorChartShowing = false;

    ViewerGuardFlags flags;
};

}  // namespace zb::quillam
