// The one-line text of a shuffle step, as the step lists show it: "GRAB 50%
// from pile 2 to 3", "RIFFLE grab and pile 3", "STEPLADDER 4 Grabs ", ...
// An empty text for a step without a known code.
#pragma once

#include <string>

#include "common/records/shuffle_script_record.h"

namespace zb::shuffle {

std::string describeShuffleStep(const ShuffleScriptRecord& script, int step);

}  // namespace zb::shuffle
