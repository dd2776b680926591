// The layout of the viewer's widget area (widget_layout.h).
#include "app/quillam/viewer/widget_layout.h"

namespace zb::quillam {

// Turns the ten slot cells of the widget dialog into places on the screen. Two constant tables
// hold the slot places and window sizes of the small and the large layout; layoutWidgets picks
// one, moves it down when the summary is at the top, and gives a place to each widget that a slot
// names. widgetSlotMap hands the same tables out unmoved for the dialog's picture, and the last
// two functions rewrite the cells themselves. The functions keep no state: the same inputs give
// the same layout.
const char* const kWidgetEntries[kWidgetKinds] = {
    "Empty", "Expected Results", "Goals",       "Actual Results", "Results Chart",
    "Risk",  "Penetration",      "Hours to Win", "Big Chart",
};

// Indexed by panel, not by widget: entry n - 1 is the caption of widget n, so widget 5 takes entry
// 4, the Risk text. The empty widget has no caption, which is why this list is one shorter than
// kWidgetEntries.
const char* const kWidgetCaptions[kWidgetPanels] = {
    "Expected Results",
    "Goals",
    "Actual Results",
    "Actual Results Chart",
    "Risk (Trip Ruin is first row)",
    "Penetration Performance",
    "Hours to Gain",
    "Penetration Charts",
};

namespace {

constexpr int kCountGridTop = 2235;  // below the four option panels

// `places` has room for ten slots in both layouts, but only the first `slots` entries mean
// anything.
struct LayoutData {
    int slots;
    int width, height;  // of the window, before its frame
    int countGridHeight;
    int summaryBottomTop;
    int summaryWidth;
    std::array<TwipPoint, kWidgetSlots> places;
};

// Only four places are given, so the other six are zero. Code that walks `places` must stop at
// `slots`, or it would put panels in the window's corner.
constexpr LayoutData kSmall{4,
                            11970,
                            8100,
                            3900,
                            6165,
                            11805,
                            {{{6450, 2070}, {9165, 2070}, {6450, 4110}, {9165, 4110}}}};
// Slots 7 to 10 stand where the small layout has its slots 1 to 4; the first six lie in the column
// to their right and the row below.
constexpr LayoutData kLarge{10,
                            14685,
                            10155,
                            5925,
                            8220,
                            14490,
                            {{{11880, 30},
                              {11880, 2070},
                              {11880, 4110},
                              {6450, 6165},
                              {9165, 6165},
                              {11880, 6165},
                              {6450, 2070},
                              {9165, 2070},
                              {6450, 4110},
                              {9165, 4110}}}};

}  // namespace

// The bounds are checked before the cell is used, since layoutWidgets indexes the panels with n -
// 1: a cell of 9 or -1 becomes empty.
int widgetOfCell(std::int16_t cell) {
    return cell >= 0 && cell < kWidgetKinds ? static_cast<int>(cell) : static_cast<int>(kWidgetEmpty);
}

WidgetLayout layoutWidgets(const WidgetSlotCells& slots, int windowSize, int summaryAtTop, bool fromResults,
                           int twipsPerPixel) {
    WidgetLayout layout;
    layout.large = windowSize != 0;
    const LayoutData& d = layout.large ? kLarge : kSmall;
    layout.offset = summaryAtTop != 0 ? kSummaryTopOffset : 0;
    layout.optionPanelsTop = layout.offset + 30;
    layout.countGridTop = layout.offset + kCountGridTop;
    // Six pixels of frame are added in twips: at 15 twips a pixel the small window is 11970 + 90 =
    // 12060 wide.
    layout.windowWidth = d.width + 6 * twipsPerPixel;
    layout.windowHeight = d.height + 6 * twipsPerPixel;
    layout.countGridHeight = d.countGridHeight;
    layout.summaryTop = summaryAtTop != 0 ? 30 : d.summaryBottomTop;
    layout.summaryWidth = d.summaryWidth;
    bool placed = false;
    for (int s = 0; s < d.slots; ++s) {
        const int n = widgetOfCell(slots[static_cast<std::size_t>(s)]);
        if (n == kWidgetEmpty) continue;
        const TwipPoint at = d.places[static_cast<std::size_t>(s)];
        // Slots are walked upwards and a later one overwrites an earlier, so the higher slot wins
        // for a widget chosen twice. With the summary at the top, a slot at 2070 gives a panel at
        // 2070 + 1050 = 3120.
        layout.panels[static_cast<std::size_t>(n - 1)] = TwipPoint{at.left, at.top + layout.offset};
        placed = true;
    }
    // Settled before the big chart is taken out, so a layout whose only widget is the big chart
    // does not show the notice over a results run.
    layout.noWidgetsPanel = !placed;
    if (fromResults) layout.panels[kWidgetBigChart - 1].reset();
    return layout;
}

WidgetSlotMap widgetSlotMap(bool large) {
    const LayoutData& d = large ? kLarge : kSmall;
    WidgetSlotMap map;
    map.width = d.width;
    map.height = d.height;
    map.countGridTop = kCountGridTop;
    map.countGridHeight = d.countGridHeight;
    map.summaryTop = d.summaryBottomTop;
    map.summaryWidth = d.summaryWidth;
    // Copies just the slots in use, so the small layout's zero places never reach the dialog.
    map.places.assign(d.places.begin(), d.places.begin() + d.slots);
    return map;
}

void clearAllWidgets(WidgetSlotCells& slots) {
    slots.fill(0);
}

void setDefaultWidgets(WidgetSlotCells& slots, bool large) {
    slots.fill(0);
    slots[0] = kWidgetExpected;
    slots[1] = kWidgetRisk;
    if (large) {
        slots[2] = kWidgetGoals;
        slots[3] = kWidgetActual;
        slots[4] = kWidgetResultsChart;
        slots[5] = kWidgetHoursToWin;
        // The big chart starts at slot 7 (6450, 2070) and is 5370 by 4035, so it reaches 11820 and
        // 6105, exactly the far edges of slots 8 to 10 at 2655 by 1995 a panel. Those three slots
        // therefore stay empty.
        slots[6] = kWidgetBigChart;
    } else {
        slots[2] = kWidgetActual;
        slots[3] = kWidgetResultsChart;
    }
}

}  // namespace zb::quillam
