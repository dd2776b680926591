// The viewer's customisation dialogs (viewer_customize.h).
#include "app/quillam/viewer/viewer_customize.h"

#include <algorithm>

namespace zb::quillam {

// Translates between the viewer's settings cells and the choices its dialogs show. A
// CustomizeChoices is filled by the load and handed back to the store, which relies on the
// largeOffered flag set there. Changes go into the cells only; nothing here saves them.
const char* const kSummaryColumnCaptions[15] = {
    "Average Bet",
    "Win/Loss Percent (IBA)",
    "Win Rate in $/round",
    "Win Rate in $/hour",
    "Standard Deviation per Round",
    "Standard Deviation per Hour",
    "Risk of Ruin",
    "Desirability Index (DI)",
    "c-SCORE",
    "Certainty Equivalent (CE)",
    "CE/WR Ratio",
    "Hands to N0",
    "Standard Error - W/L%",
    "Standard Error - WinRate/Hr.",
    "Standard Error - SCORE",
};

const std::array<ChartRangeRow, 5> kChartRangeRows{{
    {"1 Deck", 13, 26, 0},
    {"2 Decks", 26, 52, 2},
    {"4 Decks", 26, 78, 4},
    {"6 Decks", 26, 130, 6},
    {"8 Decks", 52, 156, 8},
}};

CustomizeChoices loadCustomizeChoices(ViewerSettings& cells, int largeScreen) {
    CustomizeChoices c;
    // Only -1 counts as units, whereas any nonzero value turns on the other two choices.
    c.values = cells.ValuesInUnits() == -1 ? 1 : 0;
    c.largeOffered = largeScreen != 0;
    // A stored large size reads as 0 when the screen is not large, and storing that choice writes
    // 0.
    c.windowSize = cells.ViewerWindowSize() != 0 && c.largeOffered ? 1 : 0;
    c.summary = cells.SummaryAtTop() != 0 ? 1 : 0;
    return c;
}

void storeCustomizeChoices(ViewerSettings& cells, const CustomizeChoices& c) {
    cells.ValuesInUnits() = static_cast<std::int16_t>(c.values == 1 ? -1 : 0);
    cells.ViewerWindowSize() = static_cast<std::int16_t>(c.windowSize == 1 && c.largeOffered ? 1 : 0);
    cells.SummaryAtTop() = static_cast<std::int16_t>(c.summary == 1 ? 1 : 0);
}

bool summaryColumnShown(ViewerSettings& cells, int gbColumn) {
    return cells.SummaryColumnHidden(gbColumn) == 0;
}

void setSummaryColumnShown(ViewerSettings& cells, int gbColumn, bool shown) {
    // Columns outside 1 to 15 leave the cells untouched.
    if (gbColumn < 1 || gbColumn > 15) return;
    cells.SummaryColumnHidden(gbColumn) = static_cast<std::int16_t>(shown ? 0 : -1);
}

int withinChartRange(int row, int value) {
    // The row is clamped before indexing, so row 9 uses the 8-deck limits and a value of 40
    // becomes 52.
    const ChartRangeRow& r = kChartRangeRows[static_cast<std::size_t>(std::clamp(row, 0, 4))];
    return std::clamp(value, r.low, r.high);
}

}  // namespace zb::quillam
