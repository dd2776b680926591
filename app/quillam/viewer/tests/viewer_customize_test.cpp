// The customisation dialogs' decisions on the settings cells.
#include "app/quillam/viewer/viewer_customize.h"

#include <gtest/gtest.h>

namespace zb::quillam {
namespace viewer_customize_cases {

// Exercises the dialogs that edit the viewer's settings cells: the customize choices, the hidden
// summary columns and the chart ranges. The dialogs work on a ViewerSettings view over a
// SettingsRecord, so each test creates the record first and reads the result back through the same
// view. Customize choices are loaded from the cells and then stored back, and the two must undo
// each other: a cell of -1 shows as choice 1 and returns as -1. The window size is the exception,
// since a small screen lowers it for good.
TEST(CustomizeDialog, ChoicesRoundTripAndTheSmallScreen) {
    struct Case {
        std::int16_t units, size, top;
        int largeScreen;
        CustomizeChoices shown;
    } cases[] = {
        {0, 0, 0, 1, {0, 0, 0, true}},
        {-1, 1, 1, 1, {1, 1, 1, true}},
        {-1, 1, 0, 0, {1, 0, 0, false}},  // "1024x768" not offered: shown as "800x600"
    };
    for (const Case& c : cases) {
        SettingsRecord record;
        ViewerSettings cells(record);
        cells.ValuesInUnits() = c.units;
        cells.ViewerWindowSize() = c.size;
        cells.SummaryAtTop() = c.top;
        const CustomizeChoices got = loadCustomizeChoices(cells, c.largeScreen);
        EXPECT_EQ(got.values, c.shown.values);
        EXPECT_EQ(got.windowSize, c.shown.windowSize);
        EXPECT_EQ(got.summary, c.shown.summary);
        EXPECT_EQ(got.largeOffered, c.shown.largeOffered);
        // Closing untouched leaves the cells as they were (the size as the
        // opening lowered it).
        storeCustomizeChoices(cells, got);
        EXPECT_EQ(cells.ValuesInUnits(), c.units);
        EXPECT_EQ(cells.SummaryAtTop(), c.top);
        EXPECT_EQ(cells.ViewerWindowSize(), c.largeScreen ? c.size : 0);
    }
}

TEST(ColumnDialog, AColumnHiddenAndShownAtOnce) {
    SettingsRecord record;
    ViewerSettings cells(record);
    // A fresh record holds zeros, and zero means not hidden, so the fifteen columns start out
    // shown. The cell stores the opposite of what the functions ask and answer: shown is 0, hidden
    // is -1.
    for (int col = 1; col <= 15; ++col) EXPECT_TRUE(summaryColumnShown(cells, col));
    setSummaryColumnShown(cells, 7, false);  // "Risk of Ruin"
    EXPECT_EQ(cells.SummaryColumnHidden(7), -1);
    EXPECT_FALSE(summaryColumnShown(cells, 7));
    setSummaryColumnShown(cells, 7, true);
    EXPECT_EQ(cells.SummaryColumnHidden(7), 0);
    for (int col = 1; col <= 15; ++col) setSummaryColumnShown(cells, col, false);
    for (int col = 1; col <= 15; ++col) EXPECT_EQ(cells.SummaryColumnHidden(col), -1);
    setSummaryColumnShown(cells, 0, false);  // the row titles have no box
    EXPECT_EQ(cells.SummaryColumnHidden(0), 0);
}

TEST(ChartRangeDialog, SpinnersStayWithinTheirDefaults) {
    SettingsRecord record;
    ViewerSettings cells(record);
    applyTableDefaults(cells);
    // Each row owns two neighbouring cells, the low limit at firstCell and the high one right
    // after it. The defaults are also the outer limits: one below low comes back as low, one above
    // high as high. applyTableDefaults has to run first, because the cells of a new record are
    // zero.
    for (int row = 0; row < 5; ++row) {
        const ChartRangeRow& r = kChartRangeRows[static_cast<std::size_t>(row)];
        EXPECT_EQ(cells.PenChartRange(r.firstCell), r.low);
        EXPECT_EQ(cells.PenChartRange(r.firstCell + 1), r.high);
        EXPECT_EQ(withinChartRange(row, r.low - 1), r.low);
        EXPECT_EQ(withinChartRange(row, r.high + 1), r.high);
    }
}

}  // namespace viewer_customize_cases
}  // namespace zb::quillam
