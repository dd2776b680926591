// The comparison series of the viewer and the comparison table it fills.
//
// The series recalculates the chosen deck count and rule set for three bet
// spreads, each at a bankroll of 10,000 with "Rational Bets" and at one of
// 1,000,000 with "Only Min Chip Size", and, for games of more than one
// deck, for three back-counting spreads, each with a search for the best
// back-counting entry: 6 calculations for a single deck, 30 otherwise. After
// each calculation the table writer (DoVSKOrsk2) adds what that calculation
// left in the viewer's grids, by its own conditions (the bankroll, the
// rational-bets pass and whether the viewer calculates); at the last block
// it finishes the table and says so, and the window shows it. The series
// leaves the viewer with the settings of its last calculation and puts the
// bankroll back as it was. Two hands refuse the series with a message.
//
// The viewer is reached through ComparisonHost; the table is a grid
// description (the comparison window shows, copies and prints it).
#pragma once

#include <array>
#include <string>

#include "app/quillam/analysis/viewer_controls.h"
#include "common/grid/grid_description.h"

namespace zb::quillam::comparison {

inline constexpr const char* kTwoHandsRefused = "Quillam function is not available for two hand play.";
inline constexpr int kTableRows = 18;
inline constexpr int kSlots = 41;
inline constexpr int kSingleDeckPosition = 4;  // "Single" in the deck list
inline constexpr int kDoubleDeckPosition = 3;  // "Double"

// What the series keeps between its calculations and the writer reads.
struct ComparisonState {
    bool ComparisonRunning = false;
    bool BookTableMode = false;
    int BookRow = 0;          // 0, 2, 4 play-all spreads; 6, 8, 10 back-counting spreads
    bool BookKeepRun = true;  // false for the trial runs of the entry search
    std::array<std::string, kSlots> BookBets{};
    std::array<double, kSlots> BackCountScores{};  // 1..3 the search's SCOREs; 5..7 shares played
};

// The viewer as the series drives it.
class ComparisonHost {
public:
    virtual ~ComparisonHost() = default;
    virtual ViewerControls& controls() = 0;
    // The viewer's calculation of the controls as they stand.
    virtual void calculate() = 0;
    // The spread spinner's own change (the default ramp laid again).
    virtual void spreadChanged() = 0;
    // 0 one pass; 2 after the second pass of "Rational Bets".
    virtual int rationalPass() const = 0;
    // The share of rounds played the calculation left per back-count entry
    // slot (entry - minimum + 3).
    virtual double entryPlayedPercent(int slot) const = 0;
    virtual void showMessage(const std::string& text) = 0;
};

// What one call of the writer reads of the viewer.
struct WriterInputs {
    bool calcEnabled = true;   // the viewer calculates
    std::string bankrollText;  // the bankroll as typed
    int rationalPass = 0;
    int deckPosition = 0;                        // the deck list's position
    std::string backCountCaption;                // the back-counting box's caption
    std::array<double, kSlots> playedPercent{};  // by entry slot
};

// Adds the calculation the viewer's grids hold to `table` (see above); the
// viewer's count grid gets "0" in the empty bets of a back-counting block.
// True when this call finished the table and the window is to be shown.
bool DoVSKOrsk2(const WriterInputs& in, ComparisonState& state, grid::GridDescription& viewerCounts,
                const grid::GridDescription& viewerResults, grid::GridDescription& table);

// The table text of a bet list accumulated as ",a,b,c": the first three
// values as whole numbers joined by commas; practical bets that are all equal
// give the one value; optimal bets "0,0,0" give "0". A shorter list gives
// what it holds; an empty one the empty text.
std::string DoComb(const std::string& list, bool practicalBets);

// Runs the series on the host, the writer after each calculation; `table`
// is cleared to its 18 rows first. The number of calculations run; true in
// `finished` when the writer finished the table. Afterwards the host's
// controls are as they were before the series, and its ramp and figures are
// worked out again for them (one more spread change and calculation, not
// counted in the series).
struct SeriesRun {
    int calculations = 0;
    bool refused = false;
    bool finished = false;
};
SeriesRun ShowComparisonSeries(ComparisonHost& host, ComparisonState& state, grid::GridDescription& table);

// The table as the copy key puts it on the clipboard: cells separated by
// tabs, rows by carriage returns, every line feed a blank.
std::string clipboardText(const grid::GridDescription& table);

}  // namespace zb::quillam::comparison
