// The chart axis patterns: values x patterns -> text, worked out by hand
// from the pattern rules.
#include "common/format/axis_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zb::fmt {
void PrintTo(const AxisText& t, std::ostream* os) {
    *os << '"' << t.text << '"' << (t.red ? " red" : "");
}
}  // namespace zb::fmt

namespace {

using zb::fmt::AxisText;
using zb::fmt::formatAxisNumber;

TEST(AxisFormat, ValuesByPattern) {
    const struct {
        double value;
        const char* pattern;
        AxisText shown;
    } cases[] = {
        // A point with no digit after it is left out, and "#0" asks for one
        // exponent digit at least.
        {12345, "#.E+#0", {"1E+4", false}},
        {0.00123, "#.E+#0", {"1E-3", false}},
        {1.5e12, "#.E+#0", {"2E+12", false}},
        {1234, "0.0E+##_);[RED]-0.0E+##", {"1.2E+3 ", false}},
        {-1234, "0.0E+##_);[RED]-0.0E+##", {"-1.2E+3", true}},
        {0, "0.0E+##_);[RED]-0.0E+##", {"0.0E+0 ", false}},
        {12.5, "$####0.00_);[RED]-$####0.00", {"$12.50 ", false}},
        {-3.456, "$####0.00_);[RED]-$####0.00", {"-$3.46", true}},
        {0, "$####0.00_);[RED]-$####0.00", {"$0.00 ", false}},
        {0, "###", {"", false}},
        {-5, "###", {"-5", false}},
        {70, "###", {"70", false}},
        {0, "###.0", {".0", false}},
        {0.5, "###.0", {".5", false}},
        {-0.5, "###.0", {"-.5", false}},
        {-19.5, "###.0", {"-19.5", false}},
        {0.12345, "#.###%", {"12.345%", false}},
        {0.0001, "#.###%", {".01%", false}},
        {0.25, "0.0%", {"25.0%", false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatAxisNumber(c.value, c.pattern), c.shown) << c.value << " by " << c.pattern;
}

// Which section writes a value, and whether it is red: the second section
// takes every value below 0, however small, and writes it without a sign of
// its own; red goes with the section, not with the sign.
TEST(AxisFormat, SectionAndColourByValue) {
    const struct {
        double value;
        const char* pattern;
        AxisText shown;
    } cases[] = {
        {-0.00001, "0.0E+##_);[RED]-0.0E+##", {"-1.0E-5", true}},
        {-0.0, "0.0E+##_);[RED]-0.0E+##", {"0.0E+0 ", false}},
        {0.00001, "0.0E+##_);[RED]-0.0E+##", {"1.0E-5 ", false}},
        {-0.001, "$####0.00_);[RED]-$####0.00", {"-$0.00", true}},
        {5, "[RED]0.0;0.0", {"5.0", true}},
        {-5, "[RED]0.0;0.0", {"5.0", false}},
        {-5, "[RED]0.0", {"-5.0", true}},
        {-5, "0.0%", {"-500.0%", false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatAxisNumber(c.value, c.pattern), c.shown) << c.value << " by " << c.pattern;
}

TEST(AxisFormat, NoNumberGivesNoText) {
    EXPECT_EQ(formatAxisNumber(std::nan(""), "###").text, "");
    EXPECT_EQ(formatAxisNumber(1.0 / 0.0, "0.0%").text, "");
}

}  // namespace

namespace axis_plain_cases {

// An axis in exponent form is written in the plain form of its range; the
// labels are what the user reads along the axis.
TEST(AxisFormat, ExponentPatternsGiveWayToThePlainFormOfTheRange) {
    const struct {
        const char* pattern;
        double low, high;
        double value;
        AxisText shown;
    } cases[] = {
        // An empty chart's axis from 0 to 1 read "0E+0" to "1E+0".
        {"#.E+#0", 0, 1, 0, {"0.0", false}},
        {"#.E+#0", 0, 1, 1, {"1.0", false}},
        {"#.E+#0", 0, 1, 0.2, {"0.2", false}},
        {"#.E+#0", 0, 2'500'000, 1'250'000, {"1,250,000", false}},
        {"#.E+#0", 0, 0.5, 0.25, {"0.25", false}},
        {"#.E+#0", 0, 0.05, 0.025, {"0.025", false}},
        {"$#.E+#0", -20, 40, 30, {"$30", false}},
        // Two sections: the negative one keeps its colour, its sign and the blank.
        {"0.0E+##_);[RED]-0.0E+##", -4, 4, 2.5, {"2.5 ", false}},
        {"0.0E+##_);[RED]-0.0E+##", -4, 4, -2.5, {"-2.5", true}},
        {"0.0E+##_);[RED]-0.0E+##", -50, 50, -25, {"-25", true}},
        // A plain pattern is kept.
        {"#0.00%", 0, 1, 0.125, {"12.50%", false}},
    };
    for (const auto& c : cases) {
        const std::string pattern = zb::fmt::plainAxisPattern(c.pattern, c.low, c.high);
        EXPECT_EQ(formatAxisNumber(c.value, pattern), c.shown)
            << c.pattern << " over " << c.low << ".." << c.high;
    }
}

}  // namespace axis_plain_cases
