// The widget area's layouts and the widget dialog's two buttons.
#include "app/quillam/viewer/widget_layout.h"

#include <gtest/gtest.h>

namespace zb::quillam {
namespace widget_layout_cases {

// The widgets a layout shows, as (widget, left, top).
struct Placed {
    int widget, left, top;
    bool operator==(const Placed&) const = default;
};
// Panel n sits at index n - 1, and panels without a place are skipped. The result runs by widget
// number, not by slot, so the expected lists below must be sorted by widget.
std::vector<Placed> shown(const WidgetLayout& l) {
    std::vector<Placed> out;
    for (int n = 1; n <= kWidgetPanels; ++n)
        if (const auto& p = l.panels[static_cast<std::size_t>(n - 1)]) out.push_back({n, p->left, p->top});
    return out;
}

// Slot order decides the place: the small defaults 1, 5, 3, 4 put widget 5 in the second slot, at
// 9165, 2070, although it comes last in the expected list.
TEST(WidgetLayout, SlotsOfBothLayouts) {
    // The default rows take their slots from setDefaultWidgets, so a change to the defaults also
    // changes the places expected here.
    WidgetSlotCells small{}, large{};
    setDefaultWidgets(small, false);
    setDefaultWidgets(large, true);
    struct Case {
        const char* name;
        // Cells left out of a row's braces are 0, which means an empty slot: {2, 0, 2} fills the
        // first and third of ten.
        WidgetSlotCells slots;
        int size, top;
        // When set, widget 8 gets no panel even if a slot holds it, yet it still counts as chosen,
        // so noWidgets stays false.
        bool fromResults;
        std::vector<Placed> expected;
        bool noWidgets;
    } cases[] = {
        {"small defaults", small, 0, 0, false,
         {{1, 6450, 2070}, {3, 6450, 4110}, {4, 9165, 4110}, {5, 9165, 2070}}, false},
        {"large defaults", large, 1, 0, false,
         {{1, 11880, 30},
          {2, 11880, 4110},
          {3, 6450, 6165},
          {4, 9165, 6165},
          {5, 11880, 2070},
          {7, 11880, 6165},
          {8, 6450, 2070}},
         false},
        {"summary on top", small, 0, 1, false,
         {{1, 6450, 3120}, {3, 6450, 5160}, {4, 9165, 5160}, {5, 9165, 3120}}, false},
        {"twice: the higher slot", {2, 0, 2}, 0, 0, false, {{2, 6450, 4110}}, false},
        {"nothing chosen", {}, 1, 0, false, {}, true},
        {"slots 5 to 10 in the small layout", {0, 0, 0, 0, 1, 2, 3, 4, 5, 6}, 0, 0, false, {}, true},
        {"the same in the large layout", {0, 0, 0, 0, 1, 0, 0, 0, 0, 6}, 1, 0, false,
         {{1, 9165, 6165}, {6, 9165, 4110}}, false},
        {"big chart over the results window's run", large, 1, 0, true,
         {{1, 11880, 30},
          {2, 11880, 4110},
          {3, 6450, 6165},
          {4, 9165, 6165},
          {5, 11880, 2070},
          {7, 11880, 6165}},
         false},
        {"only the big chart there: blank, no notice", {8}, 0, 0, true, {}, false},
        {"damaged cells count as empty", {-1, 9, 300, 1}, 0, 0, false, {{1, 9165, 4110}}, false},
    };
    for (const Case& c : cases) {
        const WidgetLayout l = layoutWidgets(c.slots, c.size, c.top, c.fromResults, 15);
        EXPECT_EQ(shown(l), c.expected) << c.name;
        EXPECT_EQ(l.noWidgetsPanel, c.noWidgets) << c.name;
    }
}

// No slots are filled, so only the frame is checked. Putting the summary on top moves the grids
// and option panels down by 1050 (2235 to 3285, 30 to 1080) and leaves the window size alone. The
// large layout is wider by 2715, the distance between two panel columns (9165 to 11880).
TEST(WidgetLayout, WindowAndGridsMoveWithTheSummary) {
    struct Case {
        int size, top;
        int width, height, gridTop, gridHeight, summaryTop, summaryWidth, panelsTop;
    } cases[] = {
        {0, 0, 11970 + 90, 8100 + 90, 2235, 3900, 6165, 11805, 30},
        {0, 1, 11970 + 90, 8100 + 90, 3285, 3900, 30, 11805, 1080},
        {1, 0, 14685 + 90, 10155 + 90, 2235, 5925, 8220, 14490, 30},
        {1, 1, 14685 + 90, 10155 + 90, 3285, 5925, 30, 14490, 1080},
    };
    for (const Case& c : cases) {
        const WidgetLayout l = layoutWidgets({}, c.size, c.top, false, 15);
        EXPECT_EQ(l.windowWidth, c.width);
        EXPECT_EQ(l.windowHeight, c.height);
        EXPECT_EQ(l.countGridTop, c.gridTop);
        EXPECT_EQ(l.countGridHeight, c.gridHeight);
        EXPECT_EQ(l.summaryTop, c.summaryTop);
        EXPECT_EQ(l.summaryWidth, c.summaryWidth);
        EXPECT_EQ(l.optionPanelsTop, c.panelsTop);
    }
}

TEST(WidgetDialog, ClearAllAndSetToDefault) {
    WidgetSlotCells slots{1, 2, 3, 4, 5, 6, 7, 8, 1, 2};
    clearAllWidgets(slots);
    EXPECT_EQ(slots, WidgetSlotCells{});
    // Every cell starts non-zero, so the zeros expected after the defaults show that the unused
    // slots are overwritten too.
    slots = {8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    setDefaultWidgets(slots, false);
    EXPECT_EQ(slots, (WidgetSlotCells{1, 5, 3, 4, 0, 0, 0, 0, 0, 0}));
    // Runs on top of the small defaults: widget 2 takes the third slot and pushes 3 and 4 one slot
    // down.
    setDefaultWidgets(slots, true);
    EXPECT_EQ(slots, (WidgetSlotCells{1, 5, 2, 3, 4, 7, 8, 0, 0, 0}));
}

}  // namespace widget_layout_cases
}  // namespace zb::quillam
