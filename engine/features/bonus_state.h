// Engine state of the custom bonuses, side bets and fixed bonuses.
#pragma once

#include <cstdint>

namespace zbg {

struct BonusState {};

}  // namespace zbg
