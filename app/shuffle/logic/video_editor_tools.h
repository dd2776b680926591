// The video editor's tool menu as a tool band: the pop-up "Strip" a right
// click on the table opens, with the steps a click on a stack can add. Each
// tool is named by its caption, which the editor's runTool takes.
#pragma once

#include "common/toolbands/tool_bands.h"

namespace zb::shuffle {

inline constexpr const char* kRiffleRestack = "Riffle & Restack";
inline constexpr const char* kStepladder = "Stepladder";
inline constexpr const char* kStripTop = "Strip Top";
inline constexpr const char* kStripTopAndBottom = "Strip Top and Bottom";

enum class VideoEditorTool { RiffleRestack, Stepladder, StripTop, StripTopAndBottom };

const bands::BandSet& videoEditorBands();

}  // namespace zb::shuffle
