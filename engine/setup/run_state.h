// Engine state that the run set-up (NewSim) prepares from the set-up and the
// seats' strategies: per-seat strategies and index tables, composition and
// insurance tables, counts and the table-wide settings of a run.
#pragma once

#include <cstdint>

namespace zbg {

struct RunState {};

}  // namespace zbg
