// Engine state of the optional features: custom bonuses and side bets, the
// real shuffle, cut-card placement, the continuous shuffler and the logs.
#pragma once

#include <cstdint>

namespace zbg {

struct FeatureState {};

}  // namespace zbg
