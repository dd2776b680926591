// The summary table of a Quillam batch: for one deck count, the eight rule
// pairs (each without resplit aces) against four penetrations and three bet
// spreads, every cell one figure of the chosen table kind, with the
// difference of each cell from the first penetration and from the first
// rule pair.
//
// `DoSumm` reads the batch's table file itself (the pair's records A and B
// of every simulated rule pair of the deck count, all before anything is
// written) and computes every cell with the summary's own calculation
// (summary_cell.h): the "Rational Bets" passes, the automatic minimum bet
// (each cell then computed twice) and the optimal back-count search.
//
// In: the data folder, the summary panel's choices, the viewer's controls
// (read, and written where the summary writes them: the back-counting box,
// the minimum bet, the shuffle-point range, the panels) and a few values of
// the viewer. Out: the grid `GS`, the messages for the user.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/quillam/analysis/summary_cell.h"
#include "app/quillam/analysis/viewer_controls.h"
#include "common/grid/grid_description.h"

namespace zb::quillam::summary {

inline constexpr int kSummaryColumns = 17;
inline constexpr int kSummaryRows = 23;
inline constexpr int kFourDeckRows = 17;

// The summary panel's own controls.
struct SummaryChoices {
    SummaryKind tableKind = SummaryKind::WinRate;  // "Table"
    int deckIndex = 0;                             // "Decks": 0 "Eight" .. 4 "Single"
    bool backCounting = false;                     // "Back-Counting"
    bool optimalBackCount = false;                 // "Optimal Back-Count"
};

// What the summary reads of the viewer besides its controls.
struct SummaryViewer {
    std::array<std::int64_t, 41> viewerBets{};  // the viewer's bet in money per count row
    int plainBetsSetting = 0;                   // the viewer setting 20
    bool chartFreeze = false;                   // the last chart series was frozen
    std::string archiveKind;                    // "C" or another kind
    bool valuesInUnits = false;                 // average bets in units rather than money
    std::string moneyPrefix = "$";
};

struct SummaryRun {
    bool built = false;  // the table was built to its end
    std::vector<std::string> messages;
    int cellCalculations = 0;  // calculations made (a cell may need several)
};

// The deck lists' words and deck counts by list place.
int summaryDeckCount(int deckIndex);

// The empty summary grid with its headings, as the viewer sets it up.
grid::GridDescription newSummaryGrid();

// Depth slot of penetration group 1..4.
int groupDepthSlot(int decks, const std::string& archiveKind, int group);
// Penetration label of group 1..4 ("" for the four-deck group 4, which is cut).
std::string penetrationLabel(int decks, int group);
// Spread label of spread 1..3.
std::string spreadLabel(int decks, bool backCounting, int spread);
// Bet units at count indexes 2..8 of spread 1..3.
std::array<double, 7> spreadUnits(int decks, bool backCounting, int spread);
// The pattern of a cell text: by kind, c-SCORE by the value.
std::string cellPattern(SummaryKind kind, double value);
// A cell value as the summary shows it ("" for NaN).
std::string cellText(double value, const std::string& pattern);
// The difference of two cell texts, read back as numbers, in `pattern`; ""
// when either is not a number.
std::string differenceText(const std::string& text, const std::string& base, const std::string& pattern);
// The optimal back-count search: values at entries 1, 2, ... while they
// improve, up to entry 9; the best improving value, 0 when the first is not
// positive.
double bestBackCountValue(const std::function<double(int entry)>& valueAt);

// A per-cent cell of the viewer's grids: fmt::formatPercentCell (empty for
// 0, whole above 99, else in `pattern`; then "%"), empty for what is no
// number.
std::string percentCellText(double value, const std::string& pattern);

// Writes a cell's figures into the viewer's count grid `GA` (per count:
// frequency, win rate, its error, deviation, optimal bet in units and in
// money) and the Optimal and Custom rows of its results strip `GB`.
void writeViewerGrids(const CountWindow& w, const CellFigures& f, const CellSettings& s, int rampTop,
                      bool backCounting, const SummaryViewer& viewer, ViewerControls& controls);

// Builds the whole table into `GS`.
SummaryRun DoSumm(const std::filesystem::path& dataFolder, const SummaryChoices& choices,
                  const SummaryViewer& viewer, ViewerControls& controls, grid::GridDescription& GS);

}  // namespace zb::quillam::summary
