// Tests of numeric_text.h: numbers typed into and shown in the strategy windows' cells and boxes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/strategy/logic/numeric_text.h"

namespace {

using namespace zb::strategy;

// An empty value means that the text must be refused, which differs from reading it as 0.
struct ParseCase {
    const char* text;
    std::optional<double> value;
};

// A digit on one side of the point is enough, but a lone point, a lone sign, an exponent without
// digits or a blank inside the number is refused.
const ParseCase kParse[] = {
    {"3", 3},       {"-1.5", -1.5}, {" 2 ", 2},   {"+4", 4},       {".5", 0.5},     {"5.", 5},
    {"1e2", 100},   {"-2.5E-1", -0.25},            {"", std::nullopt}, {" ", std::nullopt},
    {"abc", std::nullopt}, {"1x2", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt},
    {"1e", std::nullopt},  {"1 2", std::nullopt}, {"--1", std::nullopt},
};

TEST(NumericText, ReadsDecimalNumbersWithBlanksAround) {
    for (const auto& c : kParse) {
        auto got = parseNumber(c.text);
        // This has to stop the test on a mismatch, because the comparison below dereferences got
        // whenever a value is expected.
        ASSERT_EQ(got.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (c.value) {
            EXPECT_DOUBLE_EQ(*got, *c.value) << c.text;
        }
    }
}

TEST(NumericText, RoundsHalvesToTheEvenNeighbour) {
    // Ties go to the even side for both signs, so 2.5 gives 2 and 3.5 gives 4; only exact halves
    // are ties, as 1.4999 and 1.5001 show.
    const std::pair<double, double> cases[] = {{2.5, 2},   {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0},
                                               {1.4999, 1}, {1.5001, 2}, {-0.4, 0}, {7, 7}};
    for (auto [x, want] : cases) EXPECT_EQ(roundHalfEven(x), want) << x;
}

TEST(NumericText, SixteenBitConversionsHoldAtTheLimits) {
    EXPECT_EQ(roundToInt16(40000), 32767);
    EXPECT_EQ(roundToInt16(-40000), -32768);
    // Truncation drops the fraction towards zero, so -1.5 gives -1 where rounding down would give
    // -2.
    EXPECT_EQ(truncToInt16(-1.5), -1);
    EXPECT_EQ(truncToInt16(2.7), 2);
}

TEST(NumericText, ShowsValuesWithoutTrailingZeros) {
    EXPECT_EQ(singleText(1.5f), "1.5");
    EXPECT_EQ(singleText(-1.0f), "-1");
    EXPECT_EQ(singleText(0.0f), "0");
    EXPECT_EQ(singleText(static_cast<float>(-5 / 10.0)), "-0.5");
    // As a float, 0.1 is really about 0.100000001, so the text must be cut to single precision to
    // avoid stray digits.
    EXPECT_EQ(singleText(static_cast<float>(1 / 10.0)), "0.1");
    EXPECT_EQ(doubleText(2.5), "2.5");
    EXPECT_EQ(doubleText(-0.3), "-0.3");
}

}  // namespace
