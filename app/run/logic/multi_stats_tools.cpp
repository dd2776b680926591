// The multi-sim statistics window's tool bar; see multi_stats_tools.h.
#include "app/run/logic/multi_stats_tools.h"

namespace zb::run {

// Builds the window's single tool bar on the first call and hands out that same set from then on;
// as a function-local static it is built once even when threads call together, and the reference
// stays good until the program ends.
const bands::BandSet& multiStatsBands() {
    static const bands::BandSet bands = [] {
        bands::Band bar{"ActiveBar1", "ActiveBar1", bands::BandKind::ToolBar, {}};
        bar.tools = {bands::button(MultiStatsTool::Spreadsheet, "ZbSpread", "ZbSpread", "Launch ZbSpread"),
                     bands::button(MultiStatsTool::Reports, "Reports", "Re&ports"),
                     bands::button(MultiStatsTool::Help, "Help", "&Help", "Help for the current screen"),
                     bands::button(MultiStatsTool::SumIt, "SumIt", "SumIt"),
                     bands::button(MultiStatsTool::Exit, "Exit2", "Exit")};
        return bands::BandSet{bar};
    }();
    return bands;
}

}  // namespace zb::run
