// What the viewer's customisation dialogs decide: money in dollars or
// units, the window size, the summary's place, the summary's columns and
// the charted ranges of shuffle points. Each works on the viewer's cells of
// the settings record; the window saves the record.
#pragma once

#include <array>

#include "app/quillam/viewer/viewer_settings.h"

namespace zb::quillam {

// The three choices of the customisation dialog.
struct CustomizeChoices {
    int values = 0;      // 0 "Display values in $", 1 "Display values in units"
    int windowSize = 0;  // 0 "800x600", 1 "1024x768"
    int summary = 0;     // 0 "Summary at bottom", 1 "Summary at Top"
    bool largeOffered = false;  // "1024x768" can be chosen only on a large screen
};
CustomizeChoices loadCustomizeChoices(ViewerSettings& cells, int largeScreen);
// The cells as the dialog leaves them (on closing in any way).
void storeCustomizeChoices(ViewerSettings& cells, const CustomizeChoices& choices);

// The summary's fifteen value columns (GB columns 1 to 15), as captioned in
// the column dialog.
extern const char* const kSummaryColumnCaptions[15];
// Shown (ticked) while its cell is 0.
bool summaryColumnShown(ViewerSettings& cells, int gbColumn);
// Ticking or clearing a column: its cell -1 when hidden, 0 when shown.
void setSummaryColumnShown(ViewerSettings& cells, int gbColumn, bool shown);

// The rows of the chart-range dialog: one deck count each, its two spinners'
// limits and its pair of range cells.
struct ChartRangeRow {
    const char* label;
    int low, high;
    int firstCell;  // the row's "from" cell; "to" is the next
};
extern const std::array<ChartRangeRow, 5> kChartRangeRows;
// A spinner value held to its row's limits.
int withinChartRange(int row, int value);

}  // namespace zb::quillam
