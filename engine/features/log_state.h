// Engine state of the hand and session logs.
#pragma once

#include <cstdint>

namespace zbg {

struct LogState {};

}  // namespace zbg
