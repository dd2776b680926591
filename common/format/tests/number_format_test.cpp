// The pattern language of the suite's number texts: values by patterns to the
// exact text, rounding half to even, the currency form, the switch to
// scientific notation and reading a shown number back.
#include "common/format/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

using zb::fmt::formatNumber;
using zb::fmt::formatSingle;

// One row of the tables below: a value, its pattern and the exact text expected under the default
// locale.
struct PatternCase {
    double value;
    const char* pattern;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a row when it reports
// a failure.
void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << c.value << " by \"" << c.pattern << '"';
}

// Holds no state; each INSTANTIATE_TEST_SUITE_P below runs the one test body over its own table.
class PatternCases : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternCases, GiveTheirText) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(formatNumber(c.value, c.pattern), c.text) << c.value << " with \"" << c.pattern << "\"";
}

// 99999.5 shows that grouping follows rounding: the carry makes a sixth digit and the separator is
// placed for it. -0.3 rounds to zero, so it loses its minus as well as its digit. 1.5e20 lies
// beyond 64-bit integers and is written from its decimal digits.
INSTANTIATE_TEST_SUITE_P(WholeNumbers, PatternCases,
                         ::testing::Values(PatternCase{1234567, "###,###,###,##0", "1,234,567"},
                                           PatternCase{0, "###,###,###,##0", "0"},
                                           PatternCase{0, "###,###,###", ""},
                                           PatternCase{999999999, "###,###,###", "999,999,999"},
                                           PatternCase{-12345, "###,###,###", "-12,345"},
                                           PatternCase{12345.6, "$###,###,###", "$12,346"},
                                           PatternCase{5778.4, "#,###,###,###", "5,778"},
                                           PatternCase{1.5e20, "###,###,###", "150,000,000,000,000,000,000"},
                                           PatternCase{99999.5, "###,###,###", "100,000"},
                                           PatternCase{-0.3, "###,###,###", ""},
                                           PatternCase{250.25, "#####0", "250"}));

// Pairs of rows tell the places apart: 0.85 is ".85" by "###.00" but "0.85" by "###0.00", and
// under "0.0#" the second decimal appears for 1.25 and not for 1.5. "$00.0000" fills 5.5 to two
// integer digits.
INSTANTIATE_TEST_SUITE_P(
    Decimals, PatternCases,
    ::testing::Values(PatternCase{-1.2344, "###0.000", "-1.234"}, PatternCase{0.567, "0.00", "0.57"},
                      PatternCase{0.025, ".000", ".025"}, PatternCase{1.5, ".000", "1.500"},
                      PatternCase{12.5, "$###0.00", "$12.50"}, PatternCase{5.5, "$00.0000", "$05.5000"},
                      PatternCase{0.1234, "##0.000", "0.123"}, PatternCase{0.4, "#0.000", "0.400"},
                      PatternCase{1, "#0.000", "1.000"}, PatternCase{0.85, "###.00", ".85"},
                      PatternCase{0.85, "###0.00", "0.85"}, PatternCase{0, "#.00", ".00"},
                      PatternCase{7.75, "#.00", "7.75"}, PatternCase{13.16, "###.00", "13.16"},
                      PatternCase{-173.08, "###.00", "-173.08"},
                      PatternCase{6.9232, "#,###,###,###.000", "6.923"},
                      PatternCase{0.5264, "#,###,###,###.000", ".526"}, PatternCase{8.0623, "0.0", "8.1"},
                      PatternCase{1.5, "0.0#", "1.5"}, PatternCase{1.25, "0.0#", "1.25"},
                      PatternCase{-0.001, "0.00", "0.00"}));

// Ties are judged on the shortest decimal form, not on the binary value: no double is exactly
// 9.995, yet it counts as a tie, its last kept 9 is odd, and the carry gives 10.00. 1.3225 is no
// tie at two places, because the dropped part starts with 2. 0.5 by "#" goes to the even 0, which
// "#" does not show.
INSTANTIATE_TEST_SUITE_P(HalfToEven, PatternCases,
                         ::testing::Values(PatternCase{0.125, "0.00", "0.12"},
                                           PatternCase{0.375, "0.00", "0.38"}, PatternCase{2.5, "0", "2"},
                                           PatternCase{3.5, "0", "4"}, PatternCase{-2.5, "0", "-2"},
                                           PatternCase{45.5, "##0", "46"}, PatternCase{44.5, "##0", "44"},
                                           PatternCase{0.0625, "0.000", "0.062"},
                                           PatternCase{1.3225, "###.00", "1.32"}, PatternCase{0.5, "#", ""},
                                           PatternCase{9.995, "0.00", "10.00"}));

// The places count after the scaling: 0.005 becomes 0.5 and shows ".500%", as "#" asks for no
// integer digit.
INSTANTIATE_TEST_SUITE_P(
    Percentages, PatternCases,
    ::testing::Values(PatternCase{0.875, "##0.0%", "87.5%"}, PatternCase{0.0123, "###0.0000%", "1.2300%"},
                      PatternCase{0.05, "#.000%", "5.000%"}, PatternCase{0.005, "#.000%", ".500%"},
                      PatternCase{1.0, "#.0%", "100.0%"}, PatternCase{0, "##0.0%", "0.0%"},
                      PatternCase{-0.4, "##0.000%", "-40.000%"}));

// 12344500 and 12345500 are both ties at five significant digits: the first keeps its even 4, the
// second raises its odd 5 to 6. 999960 carries into a new leading digit and so moves from power 5
// to 6. 2e9 by "#.###E+##" has no fraction digit left and drops the point.
INSTANTIATE_TEST_SUITE_P(
    Scientific, PatternCases,
    ::testing::Values(PatternCase{1234567890, "#.###E+##", "1.235E+9"}, PatternCase{2e9, "#.###E+##", "2E+9"},
                      PatternCase{1e9, "0.0000e-0", "1.0000e9"}, PatternCase{-1e6, "0.000e-0", "-1.000e6"},
                      PatternCase{1e-5, "0.00e-0", "1.00e-5"}, PatternCase{12345, "0.00E+00", "1.23E+04"},
                      PatternCase{0, "0.00E+00", "0.00E+00"}, PatternCase{999960, "0.000e-0", "1.000e6"},
                      PatternCase{12345678, "0.0000e-0", "1.2346e7"},
                      PatternCase{12344500, "0.0000e-0", "1.2344e7"},
                      PatternCase{12345500, "0.0000e-0", "1.2346e7"}));

// The last pattern is a backslash, "#" and "0" once C++ has read the string: the "#" is text and
// the "0" the one digit place. For -3 the minus goes before the literal "$".
INSTANTIATE_TEST_SUITE_P(LiteralText, PatternCases,
                         ::testing::Values(PatternCase{1.5, "0.0\" u\"", "1.5 u"},
                                           PatternCase{-3, "$0.00", "-$3.00"}, PatternCase{7, "\\#0", "#7"}));

// "Currency" with a capital checks that case is ignored, and -0.001 that an amount rounded to zero
// has no minus.
INSTANTIATE_TEST_SUITE_P(
    Currency, PatternCases,
    ::testing::Values(PatternCase{25, "currency", "$25.00"}, PatternCase{1000, "currency", "$1,000.00"},
                      PatternCase{-1234.5, "currency", "-$1,234.50"}, PatternCase{0.125, "currency", "$0.12"},
                      PatternCase{0, "Currency", "$0.00"}, PatternCase{-0.001, "currency", "$0.00"}));

// Patterns keep "," and "." in their own meaning whatever the locale; the locale decides what is
// written in their place.
TEST(NumberFormat, CurrencyFollowsTheLocale) {
    zb::fmt::FormatLocale euro;
    euro.currencySymbol = "EUR ";
    euro.thousandsSeparator = ".";
    euro.decimalPoint = ",";
    euro.negativeCurrency = zb::fmt::FormatLocale::NegativeCurrency::Parentheses;
    // The parentheses replace the minus and enclose the symbol too. They belong to the currency
    // form; other patterns write a minus under this locale as well.
    EXPECT_EQ(formatNumber(-1234.5, "currency", euro), "(EUR 1.234,50)");
    EXPECT_EQ(formatNumber(1234567.25, "###,###,##0.00", euro), "1.234.567,25");
}

TEST(NumberFormat, MoneyPutsTheSignBeforeTheCurrencySign) {
    using zb::fmt::formatMoney;
    EXPECT_EQ(formatMoney(-0.01, "$", "###0.00"), "-$0.01");
    EXPECT_EQ(formatMoney(-1234.567, "$", "#,##0.00"), "-$1,234.57");
    EXPECT_EQ(formatMoney(0.61, "$", "#,##0.00"), "$0.61");
    EXPECT_EQ(formatMoney(-0.57, "", "###0.00"), "-0.57");  // amounts in units carry no sign of their own
    // The minus is dropped by rounding before the prefix is added, so none is left to move.
    EXPECT_EQ(formatMoney(-0.001, "$", "#,##0.00"), "$0.00");
    // An empty number text stays empty instead of showing a lone "$".
    EXPECT_EQ(formatMoney(std::nan(""), "$", "#,##0.00"), "");
}

TEST(NumberFormat, NotANumberGivesAnEmptyText) {
    EXPECT_EQ(formatNumber(std::nan(""), "0.00"), "");
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::infinity(), "###,###,###"), "");
    // The finite check comes before the pattern is looked at, so the named form gives no text
    // either.
    EXPECT_EQ(formatNumber(std::nan(""), "currency"), "");
}

TEST(NumberFormat, SinglesAreShownFromTheirOwnDigits) {
    EXPECT_EQ(formatSingle(0.1f, "0.000000000"), "0.100000000");
    // The same float widened to double is about 0.1000000015, and nine places bring the difference
    // to light.
    EXPECT_EQ(formatNumber(static_cast<double>(0.1f), "0.000000000"), "0.100000001");
    // The float nearest to 1234.5678 has 1234.5677 as its shortest form, so the last digit differs
    // from the literal in the source.
    EXPECT_EQ(formatSingle(1234.5678f, "0.0000"), "1234.5677");
    EXPECT_EQ(formatSingle(0.0f, "###,###,###"), "");
    EXPECT_EQ(formatSingle(28.5f, "currency"), "$28.50");
}

// The limit itself still belongs to the whole-number form, on both sides of zero; each pair below
// stands on the limit and one step past it.
TEST(NumberFormat, WholeNumbersTurnScientificBeyondTheLimit) {
    using zb::fmt::formatWholeOrScientific;
    EXPECT_EQ(formatWholeOrScientific(999999999, 999999999, "0.0000e-0"), "999,999,999");
    EXPECT_EQ(formatWholeOrScientific(1e9, 999999999, "0.0000e-0"), "1.0000e9");
    EXPECT_EQ(formatWholeOrScientific(-1e6, 999999, "0.000e-0"), "-1.000e6");
    EXPECT_EQ(formatWholeOrScientific(-999999, 999999, "0.000e-0"), "-999,999");
    // Zero is within the limit, and "###,###,###" has no "0" place to show it.
    EXPECT_EQ(formatWholeOrScientific(0, 99999, "0.00e-0"), "");
    EXPECT_EQ(zb::fmt::formatSingleWholeOrScientific(-1e6f, 999999, "0.000e-0"), "-1.000e6");
}

TEST(NumberFormat, ShownNumbersReadBack) {
    using zb::fmt::readShownNumber;
    struct Case {
        const char* text;
        // Empty when the text must be refused.
        std::optional<double> value;
    };
    // Signs of currency and percent are not stripped, so "$5" and "12%" are refused although
    // formatNumber can write such texts. "1-2" has a sign in the wrong place, and "1e" an exponent
    // without digits.
    const Case cases[] = {{"1,234.5", 1234.5},  {"-173.08", -173.08},  {"  3.61 ", 3.61},
                          {".526", 0.526},      {"+2", 2.0},           {"1.0000e9", 1e9},
                          {"-1.000e6", -1e6},   {"", std::nullopt},    {"High", std::nullopt},
                          {"-", std::nullopt},  {"12%", std::nullopt}, {"$5", std::nullopt},
                          {"1e", std::nullopt}, {"1-2", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(readShownNumber(c.text), c.value) << '"' << c.text << '"';
}

// The values are percentages already, so 62.5 shows as 62.5% and is not scaled again.
TEST(NumberFormat, PercentCells) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // 99.5 is above 99 and takes the whole-number form, where the tie after an odd 9 carries to
    // 100. 0.0061 to two places keeps none of its own digits, but the dropped 6 rounds up to .01.
    // -150 keeps its pattern, as the switch looks at large positive values.
    const Case cases[] = {{0, "0.00", ""},
                          {62.5, "####0.0", "62.5%"},
                          {99.5, "####0.0", "100%"},
                          {0.006, "###.000", ".006%"},
                          {0.0061, "###.00", ".01%"},
                          {-150, "0.0", "-150.0%"}};
    for (const Case& c : cases)
        EXPECT_EQ(zb::fmt::formatPercentCell(c.value, c.pattern), c.text) << c.value;
}

TEST(NumberFormat, WholeNumberConversionRoundsHalfToEven) {
    struct Case {
        double value;
        std::int64_t whole;
    };
    // 1462.5 and 1537.5 are ties that go opposite ways, each to its even neighbour, while 1396.25
    // and 1483.75 simply go to the nearest. 88.5 + 4 is 92.5 and goes down to 92. 1e30 does not
    // fit into 64 bits and is clamped to the largest value.
    const Case cases[] = {{2.5, 2},       {3.5, 4},       {-2.5, -2},     {1396.25, 1396}, {1483.75, 1484},
                          {1462.5, 1462}, {1537.5, 1538}, {88.5 + 4, 92}, {-0.5, 0},       {1e30, INT64_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(zb::fmt::roundHalfEven(c.value), c.whole) << c.value;
}

}  // namespace
