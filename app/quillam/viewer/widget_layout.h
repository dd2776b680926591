// Where the viewer's widget panels stand: the two layouts (800x600 with four
// slots, 1024x768 with ten) as data, and the choice of widgets per slot as
// the widget dialog keeps it.
//
// Positions are in twips inside the window (15 twips a pixel at the usual
// screen); the window converts them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zb::quillam {

// The catalogue of widgets: the list index of the widget dialog's combos.
enum WidgetKind : int {
    kWidgetEmpty = 0,
    kWidgetExpected = 1,
    kWidgetGoals = 2,
    kWidgetActual = 3,
    kWidgetResultsChart = 4,
    kWidgetRisk = 5,
    kWidgetPenetration = 6,
    kWidgetHoursToWin = 7,
    kWidgetBigChart = 8,
};
inline constexpr int kWidgetKinds = 9;
inline constexpr int kWidgetPanels = 8;  // panel n - 1 shows widget n
extern const char* const kWidgetEntries[kWidgetKinds];
extern const char* const kWidgetCaptions[kWidgetPanels];

inline constexpr int kWidgetSlots = 10;
using WidgetSlotCells = std::array<std::int16_t, kWidgetSlots>;

inline constexpr int kSummaryTopOffset = 1050;
inline constexpr int kWidgetWidth = 2655;
inline constexpr int kWidgetHeight = 1995;
inline constexpr int kBigChartWidth = 5370;
inline constexpr int kBigChartHeight = 4035;
// The notice names the tool by its caption on the bar ("Columns", whose tip
// is "Customize the screen").
inline constexpr const char* kNoWidgetsCaption =
    "Widget Area: Hit the Columns button on the Tool Bar to customize this area.";

struct TwipPoint {
    int left = 0;
    int top = 0;
};

struct WidgetLayout {
    bool large = false;  // the 1024x768 layout
    int offset = 0;      // 1050 while the summary is at the top
    int windowWidth = 0, windowHeight = 0;
    int optionPanelsTop = 0;  // the four option panels
    int countGridTop = 0;     // GA, and GCB beside it
    int countGridHeight = 0;
    int summaryTop = 0;  // GB
    int summaryWidth = 0;
    // Panel n - 1 of widget n: where it stands, or nothing when hidden.
    std::array<std::optional<TwipPoint>, kWidgetPanels> panels;
    bool noWidgetsPanel = false;  // pnlNoWids
};

// The layout for the settings: `windowSize` 0 or 1, `summaryAtTop` 0 or 1.
// A slot cell outside 0..8 counts as empty; a widget chosen for two slots
// stands in the higher one; slots 5 to 10 count only in the large layout;
// the big chart is left out over the results window's run.
WidgetLayout layoutWidgets(const WidgetSlotCells& slots, int windowSize, int summaryAtTop, bool fromResults,
                           int twipsPerPixel);

// Where the layout's slots stand (slot 1 first), the grids beside them (the
// summary at the bottom) and the window's size before its frame: what the
// widget dialog's picture of each layout shows.
struct WidgetSlotMap {
    int width = 0, height = 0;
    int countGridTop = 0, countGridHeight = 0;
    int summaryTop = 0, summaryWidth = 0;
    std::vector<TwipPoint> places;  // slot 1 first
};
WidgetSlotMap widgetSlotMap(bool large);

// The widget dialog's two buttons.
void clearAllWidgets(WidgetSlotCells& slots);
void setDefaultWidgets(WidgetSlotCells& slots, bool large);
// The widget a cell stands for (a cell outside the catalogue is empty).
int widgetOfCell(std::int16_t cell);

}  // namespace zb::quillam
