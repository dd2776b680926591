// The tool bar "ActiveBar1" of the multi-sim statistics window: its tools
// and the command each runs.
#pragma once

#include "common/toolbands/tool_bands.h"

namespace zb::run {

// The help topic of the window.
inline constexpr int kMultiHelpContext = 2300;

enum class MultiStatsTool { Spreadsheet, Reports, Help, SumIt, Exit };
const bands::BandSet& multiStatsBands();

}  // namespace zb::run
