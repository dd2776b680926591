// How cells of a decision table are edited: the pens (a colour with the
// code it writes), the codes typed into a cell, the running-count and
// special-play tools, and the refusals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/strategy/logic/table_display.h"
#include "common/toolbands/tool_bands.h"

namespace zb::strategy {

inline constexpr const char* kViewOnlyMessage = "Cannot change the tables unless called from Define Strategy.";
inline constexpr const char* kReverseTwoIndexMessage = "Not supported for reverse indices.";

struct Pen {
    std::int16_t code = 0;
    std::uint32_t colour = cell_colours::kGreen;
    bool whiteText = false;
    // A typing pen opens the entry box over the painted cell.
    bool typing() const { return code == 0 || code == kReverseBase; }
};

// The strategy-table window's menus: "Special Conditions" (the special
// plays and the group pens, each tool's tag its tool number), the cell's
// pop-up menu (up to four pens of the table shown, named "Pen0" to "Pen3"
// and captioned when a table is shown, and "Remove Entry"), and the menu
// bar's "Charts" (the next-card charts and the hole-card chart).
enum class TableTool { SpecialPlay, Pen, RemoveEntry, NextCardCharts, HoleCardChart };
inline constexpr int kRunningCountTool = 1048;
inline constexpr int kSuitedSplitTool = 1049;
const bands::BandSet& strategyTableBands();

// The pen of a colour-key panel (4, 5, 6 or 0) in table `kind`.
Pen panelPen(int kind, int panel);
// The pen of a tool of the pop-up menu or of "Special Conditions".
Pen toolPen(int kind, const std::string& caption);
// The pen after a table is shown: the table's green action, or for a
// multi-parameter strategy the typing pen in orange.
Pen defaultPen(int kind, bool multiParameter);

// What a typed entry stores (`CommitCellEntry`): the code and the text the
// cell shows, or a refusal. `penCode` is the code of the typing pen (0 or
// the reverse base), `editedTableSet` the set being edited.
struct EntryResult {
    bool refused = false;
    std::string message;
    std::int16_t code = 0;
    std::string text;
};
EntryResult commitEntry(const std::string& typed, int kind, int editedTableSet, std::int16_t penCode);

// "*RC - Use Running Count" on a cell showing `text`.
std::int16_t runningCountCode(const std::string& text);
// The code a special-play tool writes (id 1049 is stored negated).
std::int16_t specialPlayCode(int toolId);

}  // namespace zb::strategy
