// Small integer helpers of the round loops: a value kept within bounds and a
// quotient rounded half to even. Plain inline functions, no state; shared by
// every build's round.
#pragma once

#include <cstdint>

#include "engine/class/build_traits.h"

namespace zbg {
inline namespace ZBG_NS {

inline int32_t clampInt(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Rounded quotient with halves to the even neighbour, for the few divisions
// by a constant (5 or 10) that the statistics need (half units of a result,
// side-bet stakes). Without branches: the signs of the amounts come at random.
inline int32_t roundDiv(int32_t x, int32_t d) {
    int32_t q = x / d;
    int32_t r = x % d;
    const int32_t negative = r < 0;
    r += d & -negative;
    q -= negative;
    q += (2 * r > d) | ((2 * r == d) & ((q & 1) != 0));
    return q;
}

}  // namespace ZBG_NS
}  // namespace zbg
