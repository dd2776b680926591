// Engine state of the sessions: running session totals, counts and means
// and the per-player bankroll levels.
#pragma once

#include <cstdint>

namespace zbg {

struct SessionState {};

}  // namespace zbg
