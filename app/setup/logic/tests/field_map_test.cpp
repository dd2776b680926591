// The control-to-field table and the numbers of the pages: every row names a
// control the pages have, no field is stored twice by one save step except
// the codes built from several boxes, and typed numbers are read and shown as
// the pages read and show them.
#include "app/setup/logic/field_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/setup/logic/form_controls.h"
#include "app/setup/logic/text_numbers.h"

namespace zb::setup {
namespace {

// Walks the row tables that tie controls to record fields, then checks the number helpers on fixed
// texts and values. The table tests take their rows from setupFieldRows and seatFieldRows, so a
// new row is checked without a change here. Failures name the control or field concerned, since
// one test covers many rows. The tests share no state and can run in any order.
TEST(FieldMap, EveryRowNamesAControlOfThePages) {
    const FormControls controls;
    for (const FieldRow& row : setupFieldRows()) {
        if (row.rule == Rule::OptionIndex || row.rule == Rule::MriKindBox)
            continue;  // a group, not one control
        EXPECT_TRUE(controls.has(row.control)) << controlName(row.control) << " for " << row.field.name;
    }
    for (const SeatFieldRow& row : seatFieldRows())
        EXPECT_TRUE(controls.has(row.control)) << controlName(row.control) << " for " << row.field.name;
}

TEST(FieldMap, AFieldIsStoredOnceUnlessItIsACodeOfSeveralBoxes) {
    std::map<std::string, int> stores;
    // Rows are counted by field name, so two controls saving into the same field give a count of
    // 2.
    for (const FieldRow& row : setupFieldRows())
        if (row.save != SaveStep::NotSaved && row.rule != Rule::CodeBox) ++stores[row.field.name];
    for (const auto& [name, count] : stores)
        EXPECT_EQ(count, 1) << name;
}

TEST(FieldMap, EveryLoadedControlIsLoadedOnce) {
    std::set<std::pair<ControlId, int>> seen;
    for (const FieldRow& row : setupFieldRows()) {
        if (row.load == LoadStep::NotLoaded || row.rule == Rule::CodeBox) continue;
        // insert reports false for a pair already seen. Row and column are folded into one number,
        // row 1 column 2 giving 102, which stays unique while columns are 0 to 99.
        EXPECT_TRUE(seen.insert({row.control, row.row * 100 + row.column}).second)
            << controlName(row.control);
    }
}

struct NumberCase {
    const char* text;
    // When false, parseNumber must return nothing and value is not looked at.
    bool numeric;
    double value;
};

class TypedNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TypedNumbers, AreReadAsSignedDecimals) {
    const auto number = parseNumber(GetParam().text);
    EXPECT_EQ(number.has_value(), GetParam().numeric) << '"' << GetParam().text << '"';
    // An empty optional must not be dereferenced; the check above has already judged it.
    if (number) {
        EXPECT_DOUBLE_EQ(*number, GetParam().value);
    }
}

// Blanks around a number are accepted, but grouping commas, signs such as % or $, and hexadecimal
// are not. 1e999 is well formed but too large for a double, so it counts as no number.
INSTANTIATE_TEST_SUITE_P(Texts, TypedNumbers,
                         ::testing::Values(NumberCase{"12", true, 12}, NumberCase{" -4.5 ", true, -4.5},
                                           NumberCase{"+3", true, 3}, NumberCase{".5", true, 0.5},
                                           NumberCase{"5.", true, 5}, NumberCase{"2.5e3", true, 2500},
                                           NumberCase{"", false, 0}, NumberCase{"  ", false, 0},
                                           NumberCase{"abc", false, 0}, NumberCase{"1,000", false, 0},
                                           NumberCase{"12%", false, 0}, NumberCase{"-", false, 0},
                                           NumberCase{"1e", false, 0}, NumberCase{"1e999", false, 0},
                                           NumberCase{"0x10", false, 0}, NumberCase{"$5", false, 0}));

TEST(WholeNumbers, RoundHalvesToTheEvenNeighbour) {
    // 2.5 and 3.5 lie halfway and go to 2 and 4; 1.49 and -1.6 simply go to the nearest.
    const std::pair<double, std::int64_t> cases[] = {{2.5, 2}, {3.5, 4},  {-2.5, -2},
                                                     {0.5, 0}, {1.49, 1}, {-1.6, -2}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(roundHalfEven(value), expected) << value;
    // Unreadable text gives the fallback 7, while a readable 40000 is held to the upper limit
    // instead of falling back.
    EXPECT_EQ(wholeNumberOr("x", 7, 0, 10), 7);
    EXPECT_EQ(wholeNumberOr("40000", 0, -32768, 32767), 32767);
}

TEST(ShownNumbers, FollowTheirFormats) {
    EXPECT_EQ(formatOneDecimal(1.0), "1.0");
    // 2.25 is exact in binary, so this is a true tie, and it goes up, unlike in roundHalfEven.
    EXPECT_EQ(formatOneDecimal(2.25), "2.3");
    EXPECT_EQ(formatPercent(0.75), "75.0%");
    EXPECT_EQ(formatTwoDecimals(4.5), "4.50");
    // The argument is 10000 times the rounds shown: 2.5e12 gives 250 million. The LL suffix keeps
    // the product in 64 bits.
    EXPECT_EQ(roundsInMillionsText(250'000'000LL * 10000), "250");
    EXPECT_EQ(roundsInMillionsText(1'500'000LL * 10000), "1.5");
    EXPECT_EQ(literalCaption("A&B && C"), "A&&B &&&& C");
}

}  // namespace
}  // namespace zb::setup
