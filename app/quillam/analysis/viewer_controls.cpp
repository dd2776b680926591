// The viewer's controls as values (viewer_controls.h): spinners that keep
// their value within their range, and the grids with their heading rows.
#include "app/quillam/analysis/viewer_controls.h"

#include <algorithm>
#include <string_view>

namespace zb::quillam {

// The test is written as a negated "inside" check so that a NaN, which fails every comparison, is
// refused too. Both ends of the range are accepted.
bool SpinnerControl::setValue(double v) {
    if (!(v >= minimum && v <= maximum)) return false;
    value = v;
    return true;
}

void SpinnerControl::setRange(double low, double high) {
    minimum = low;
    maximum = high;
    // std::clamp needs its lower bound not above its upper one, so the two are sorted for this
    // call only. The fields keep the order given: after setRange(5, 2) the value is pulled into
    // 2..5, but setValue then refuses every number.
    value = std::clamp(value, std::min(low, high), std::max(low, high));
}

std::string ComboControl::text() const {
    // Covers -1, nothing chosen, and an index left past the end after the entries were replaced by
    // a shorter list.
    if (index < 0 || index >= static_cast<int>(entries.size())) return {};
    return entries[static_cast<std::size_t>(index)];
}

namespace {

// The value is stored without a check against the range, so the caller must pass one that lies
// inside it. Step, visible and enabled keep their defaults.
SpinnerControl spinner(double value, double low, double high) {
    SpinnerControl s;
    s.value = value;
    s.minimum = low;
    s.maximum = high;
    return s;
}

}  // namespace

ViewerControls::ViewerControls() {
    optDecks.entries = {"Eight", "Six", "Four", "Double", "Single"};
    optDecks.index = 1;
    // The order is a sum of flags: RSA adds 1, DAS 2, Sr 4 and H17 8. Index 11 = 8 + 2 + 1 is
    // therefore "H17 DAS RSA", and reordering the entries would break that.
    Combo1.entries = {"S17",        "S17 RSA",        "S17 DAS",    "S17 DAS RSA",   "S17 Sr",  "S17 Sr RSA",
                      "S17 DAS Sr", "S17 DAS Sr RSA", "H17",        "H17 RSA",       "H17 DAS", "H17 DAS RSA",
                      "H17 Sr",     "H17 Sr RSA",     "H17 DAS Sr", "H17 DAS Sr RSA"};
    Combo1.index = 0;
    optEst.caption = "Estimation techniques";
    optBC.caption = "Backcount";
    Opt2.caption = "Play Two Hands";
    optHalf.caption = "Half True Counts";
    OptRounds.caption = "Penetration in Rounds";
    OptDD.caption = "Departure Adj.";
    optFreeze.caption = "Freeze Custom Bets";
    OptAuto0.caption = "Manually Adjust Min Bet";
    OptComp[0].caption = "Canned Sims";
    OptComp[1].caption = "User Sims";
    // Items 0, 3, 5 and 7 get no caption.
    OptDeck[1].caption = "Single Deck";
    OptDeck[2].caption = "Double Deck";
    OptDeck[4].caption = "Four Deck";
    OptDeck[6].caption = "Six Deck";
    OptDeck[8].caption = "Eight Deck";

    // The first-run values the window gives its spinners.
    XP[kCutOff] = spinner(78, 26, 104);
    XP[kEntryCount] = spinner(1, -1, 13);
    XP[kRoundsPerHour] = spinner(100, 1, 999);
    XP[kMinimumBet] = spinner(10, 1, 25000);
    XP[kChipSize] = spinner(1, 1, 5000);
    XP[kCountRange] = spinner(1, -1, 9);
    XP[kSpread] = spinner(12, 1, 32767);
    XP[kRiskSpinner] = spinner(16, 0, 100);
    XP[kKellySpinner] = spinner(12, 0, 100);
    XP[kPenetration] = spinner(75, 0, 100);
    XP[kDeparture] = spinner(0, -100, 100);
    // Spinners not set in this list, such as kRoundsSpinner, keep the default value 0 and range 0
    // to 32767.
    XP[kTwoHandsEntry] = spinner(0, 0, 20);
    XPPlayer = spinner(1, 1, 7);

    Panel3D5_22.caption = "Backcounting: ";
    SSPanel1.visible = false;
    SSPanel3.visible = false;
    SSPanel6.visible = false;
    SSPanel2_9.visible = false;

    GA = newCountGrid();
    GB = newResultsGrid();
    GCB = newCustomBetsGrid();
}

grid::GridDescription newCountGrid() {
    grid::GridDescription g(kWholeCountRows, kGaColumns);
    g.setFixedRows(2);
    g.setFixedCols(1);
    const char* upper[] = {"", "Count", "Win/", "EV", "Standard", "Optimal Bets", "Optimal Bets"};
    const char* lower[] = {"", "Freq.", "Loss", "Std. Error", "Deviation", "Exact", "Chips"};
    // Both heading arrays take their size from their initializers, so a change of kGaColumns needs
    // matching entries in each, or this loop reads past their end.
    for (int c = 0; c < kGaColumns; ++c) {
        g.setText(0, c, upper[c]);
        g.setText(1, c, lower[c]);
    }
    return g;
}

grid::GridDescription newResultsGrid() {
    grid::GridDescription g(4, kGbColumns);
    g.setFixedRows(2);
    g.setFixedCols(1);
    const char* upper[] = {"",        "Average\rBet", "Results", "Results", "Results", "Std Dev",
                           "Std Dev", "Risk of",      "Perform", "Perform", "Perform", "Perform",
                           "Perform", "Std Err",      "Std Err", "Std Err"};
    const char* lower[] = {"",   "Average\rBet", "EV", "Win/Rnd", "Win/Hour", "Round", "Hour",     "Ruin",
                           "DI", "SCORE",        "CE", "CE/WR",   "N0",       "%W/L",  "Win/Hour", "SCORE"};
    for (int c = 0; c < kGbColumns; ++c) {
        g.setText(0, c, upper[c]);
        g.setText(1, c, lower[c]);
    }
    // One heading over its group of columns; "Average Bet" once, over both
    // heading rows.
    g.addSpan({0, 1, 2, 1});
    // Each pass handles one run of equal headings and jumps behind it. Columns 2 to 4 all read
    // "Results", so last becomes 4, the span covers 3 columns and c goes on at 5.
    for (int c = 2; c < kGbColumns;) {
        int last = c;
        // The string_view makes this compare the text; two plain char pointers would compare
        // addresses.
        while (last + 1 < kGbColumns && std::string_view(upper[last + 1]) == upper[c])
            ++last;
        // A heading that stands alone, such as "Risk of" in column 7, needs no span.
        if (last > c) g.addSpan({0, c, 1, last - c + 1});
        c = last + 1;
    }
    // The errors' units, where the user reads them: the %W/L error is per
    // round in minimum bets, not the error of EV (per unit wagered).
    g.cell(1, kGbStdErrWinLoss).tip = kStdErrWinLossTip;
    g.cell(1, kGbStdErrWinLoss + 1).tip =
        "Standard error of the win per hour at your rounds an hour, in units or dollars as the grid shows "
        "them.";
    g.cell(1, kGbStdErrWinLoss + 2).tip = "Standard error of the SCORE.";
    g.setText(kGbOptimalRow, 0, "Optimal");
    g.setText(kGbCustomRow, 0, "Custom");
    return g;
}

grid::GridDescription newCustomBetsGrid() {
    // It has as many rows as the count grid, so row r means the same slot in both. Column 0 holds
    // the bets themselves, hence no fixed column is set.
    grid::GridDescription g(kWholeCountRows, 1);
    g.setFixedRows(2);
    g.setText(0, 0, "Custom");
    g.setText(1, 0, "Bets");
    return g;
}

}  // namespace zb::quillam
