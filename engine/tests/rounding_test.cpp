// Rounding to an integer as the engine does it: halves to the even
// neighbour, and never outside the integer's range, whatever the value a
// set-up file brings.
#include "engine/class/rounding.h"

#include <gtest/gtest.h>

#include "engine/play/round_math.h"

#include <climits>
#include <cmath>
#include <limits>

namespace {

TEST(Rounding, ToLongHalvesToEvenAndStaysInRange) {
    const struct {
        double x;
        int32_t expected;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-0.6, -1},
        {2147483647.0, INT32_MAX},
        {2147483647.4, INT32_MAX},
        {2147483648.0, INT32_MAX},
        {1e300, INT32_MAX},
        {std::numeric_limits<double>::infinity(), INT32_MAX},
        {-2147483648.0, INT32_MIN},
        {-2147483649.0, INT32_MIN},
        {-1e300, INT32_MIN},
        {-std::numeric_limits<double>::infinity(), INT32_MIN},
        {std::nan(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zbg::roundToLong(c.x), c.expected) << c.x;
}

TEST(Rounding, ToIntegerStaysInSixteenBits) {
    const struct {
        double x;
        int16_t expected;
    } cases[] = {{32766.5, 32766}, {32767.6, 32767}, {40000.0, 32767}, {-32768.4, -32768}, {-1e9, -32768}};
    for (const auto& c : cases)
        EXPECT_EQ(zbg::roundToInteger(c.x), c.expected) << c.x;
    EXPECT_EQ(zbg::roundToInteger(std::nan("")), 0);
}

TEST(Rounding, SaturatedSums) {
    EXPECT_EQ(zbg::addSaturated(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(zbg::addSaturated(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(zbg::addSaturated(5, -7), -2);
    EXPECT_EQ(zbg::addSaturated(0, int64_t{1} << 40), INT32_MAX);
    EXPECT_EQ(zbg::saturate32(-(int64_t{1} << 40)), INT32_MIN);
    EXPECT_EQ(zbg::saturate32(123), 123);
}

// Tenths of a unit as half units, to the nearest: a fifth of a whole number
// is never a half, so the nearest is plain; both signs and the ends of the
// range.
TEST(Rounding, HalfUnitsOfTenths) {
    const struct {
        int32_t tenths, halfUnits;
    } cases[] = {{0, 0},   {2, 0},   {3, 1},   {7, 1},           {8, 2},           {-2, 0},
                 {-3, -1}, {-7, -1}, {-8, -2}, {-10, -2},         {12, 2},          {-12, -2},
                 {13, 3},  {-13, -3}, {INT32_MAX, 429496729}, {INT32_MAX - 2, 429496729},
                 {INT32_MIN, -429496730}, {INT32_MIN + 3, -429496729}, {INT32_MIN + 5, -429496729}};
    for (const auto& c : cases) EXPECT_EQ(zbg::halfUnitsOf(c.tenths), c.halfUnits) << c.tenths;
    for (int32_t tenths = -100000; tenths <= 100000; ++tenths)
        ASSERT_EQ(zbg::halfUnitsOf(tenths), zbg::roundDiv(tenths, 5)) << tenths;
}

}  // namespace
