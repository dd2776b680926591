// Rounding as the engine uses it: to the nearest integer with halves to the
// even neighbour (the default floating-point rounding mode).
//
// The conversions to an integer never leave the integer's range: a value
// beyond it gives the nearest end of the range, and a value that is not a
// number gives 0. Set-up values from a file reach these conversions, and a
// conversion out of range would be undefined.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace zbg {

inline double roundHalfEven(double x) { return std::nearbyint(x); }

// x rounded and kept within [lo, hi] (0 for a value that is not a number).
template <class Int>
inline Int roundWithin(double x) {
    constexpr double lo = std::numeric_limits<Int>::min();
    constexpr double hi = std::numeric_limits<Int>::max();
    const double r = std::nearbyint(x);
    if (!(r >= lo)) return r < lo ? std::numeric_limits<Int>::min() : Int{0};
    if (r > hi) return std::numeric_limits<Int>::max();
    return static_cast<Int>(r);
}

inline int32_t roundToLong(double x) { return roundWithin<int32_t>(x); }
inline int16_t roundToInteger(double x) { return roundWithin<int16_t>(x); }

// v kept within the range of a 32-bit integer.
inline int32_t saturate32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// a + b kept within the range of a 32-bit integer.
inline int32_t addSaturated(int32_t a, int64_t b) { return saturate32(int64_t{a} + b); }

}  // namespace zbg
