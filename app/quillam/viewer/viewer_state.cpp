// The viewer window's state (viewer_state.h): the spinners' design ranges
// and start values, and the fixed lists.
#include "app/quillam/viewer/viewer_state.h"

namespace zb::quillam {

// Holds the fixed texts of the viewer's lists and gives its controls their start state. The
// opening copies the texts into the list controls with the entry counts written out there, so a
// changed length must be changed in both places. The constructor sets ranges, start values and
// visibility before the opening restores the saved cells over them. Confidence levels are saved by
// position, so reordering them would change what a saved record selects.
const char* const kConfidenceLevels[11] = {"25%", "50%", "66.7%", "75%", "80%",  "85%",
                                           "90%", "95%", "98%",   "99%", "99.7%"};
// The order is shared with preselectedChart, which turns a position in this list into a chart
// button.
const char* const kBigCharts[8] = {"SCORE",
                                   "Optimal DI",
                                   "Risk of Ruin",
                                   "Win Rate",
                                   "Win/Loss % (IBA)",
                                   "Average Bet",
                                   "Standard Deviation/Hour",
                                   "Custom vs. Optimal SCORE"};
const char* const kSummaryTables[8] = {
    "Win Rate",     "Optimal Win Rate", "DI",          "Optimal DI", "Risk",
    "Optimal Risk", "Win/Loss (EV)",    "Opt. c-SCORE"};
// The opening picks positions 0, 1 and 2 from the OptSimp flags, so the order must match that
// mapping.
const char* const kSimplifyChoices[3] = {"Minimum Chip Size", "Minimum Bet Size", "Rational Bets"};

namespace {

// Writes the fields directly instead of going through the controller's setters; low must not
// exceed high, and start should lie between them.
void design(SpinnerControl& spinner, double low, double high, double start, bool visible = true) {
    spinner.minimum = low;
    spinner.maximum = high;
    spinner.value = start;
    spinner.step = 1;
    spinner.visible = visible;
}

}  // namespace

ViewerState::ViewerState() {
    auto& xp = lib.XP;
    design(xp[kCutOff], 52, 130, 130);
    design(xp[kEntryCount], 0, 9, 1);
    design(xp[kRoundsPerHour], 10, 600, 100);
    design(xp[kMinimumBet], 1, 30000, 5);
    design(xp[kChipSize], 1, 10000, 1);
    design(xp[kCountRange], 0, 9, 1);
    design(xp[kSpread], 1, 250, 8);
    design(xp[kReportEntry], 0, 9, 1, false);
    // Hidden, yet closing still saves its position, in ViewerCells(13).
    design(xp[kBankrollSpinner], 0, 32000, 400, false);
    design(xp[kRiskSpinner], 1, 20, 20);
    design(xp[kKellySpinner], 1, 16, 16);
    design(xp[kRoundsSpinner], 1, 130, 130, false);
    design(xp[kPenetration], 0, 100, 100);
    design(xp[kDecksStepper], 1, 250, 130);
    design(xp[kDeparture], 0, 50, 1, false);
    design(xp[kHoursPerDay], 1, 24, 1);
    design(xp[kTwoHandsEntry], 0, 8, 0, false);
    design(xp[kTwoHandsSpinner], 0, 50, 1, false);
    design(lib.XPPlayer, 1, 7, 1);
    lib.txtBankroll.clear();
    lib.OptRounds.visible = false;
    lib.optBC.visible = false;
    lib.Opt2.visible = false;
    lib.optHalf.visible = false;
    lib.OptDD.visible = false;
    OptBC3.visible = false;
    OptBC2.caption = "Back-Counting";
    optCBC.caption = "Optimal Back-Count";
    OptBC3.caption = "Back-Counting";
    // Text that reads as a number, as closing expects; the opening replaces it with the saved
    // levels.
    for (auto& level : GSimp)
        level = "0";
}

}  // namespace zb::quillam
