// The column chooser: which summary columns show, the hours at a new rate of
// rounds per hour, and the standard game.
#include "app/results/logic/column_choice.h"

#include <gtest/gtest.h>

#include "common/results/results_steps.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace column_choice_cases {

namespace step = zb::step;


namespace {

using namespace zb;
using namespace zb::results;

TEST(ColumnChoice, EmptyOrHiddenColumnsDoNotShow) {
    std::array<std::int16_t, 20> hidden{};
    hidden[16] = -1;
    EXPECT_TRUE(summaryColumnShown(15, false, hidden));
    EXPECT_FALSE(summaryColumnShown(16, false, hidden));
    EXPECT_FALSE(summaryColumnShown(15, true, hidden))
        << "an empty column stays hidden whatever its box says";
    EXPECT_TRUE(summaryColumnShown(20, false, hidden));
}

TEST(ColumnChoice, HalvingTheRateDoublesTheHours) {
    ResultsBlock b;
    b.single(step::RoundsPlayed) = 1'000'000;
    b.single(step::HoursPlayed) = 10'000;
    b.dbl(step::FirstSeatHours) = 9'000;
    rescaleHours(b, 100, 50);
    EXPECT_EQ(b.single(step::HoursPlayed), 20'000.0f);
    EXPECT_DOUBLE_EQ(b.dbl(step::FirstSeatHours), 18'000);
    rescaleHours(b, 0, 50);
    EXPECT_DOUBLE_EQ(b.dbl(step::FirstSeatHours), 18'000) << "a rate of 0 is never divided by";
}

TEST(ColumnChoice, StandardGameFallsBackToTwentyFive) {
    EXPECT_EQ(standardGameOf(""), 25);
    EXPECT_EQ(standardGameOf("abc"), 25);
    EXPECT_EQ(standardGameOf("0"), 25);
    EXPECT_EQ(standardGameOf("40"), 40);
}

}  // namespace

}  // namespace column_choice_cases
