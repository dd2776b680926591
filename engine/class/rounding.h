// Rounding as the engine uses it: to the nearest integer with halves to the
// even neighbour (the default floating-point rounding mode).
#pragma once

#include <cmath>
#include <cstdint>

namespace zbg {

inline double roundHalfEven(double x) { return std::nearbyint(x); }
inline int32_t roundToLong(double x) { return static_cast<int32_t>(std::nearbyint(x)); }
inline int16_t roundToInteger(double x) { return static_cast<int16_t>(std::nearbyint(x)); }

}  // namespace zbg
