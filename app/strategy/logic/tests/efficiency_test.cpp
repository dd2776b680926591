#include <gtest/gtest.h>

#include "app/strategy/logic/efficiency.h"

namespace {

using namespace zb::strategy;

TEST(EfficiencyCalculator, HighLowFiguresWorkedByHand) {
    // SS = 10; B = 5.17, 5.17 / sqrt(28.4) = 0.9701; P = 6.15, x = 0.8286,
    // (x + 0.405) x/2 = 0.5111; I = 23.52, 23.52 / sqrt(957) = 0.7603.
    EfficiencyResult r = calculateEfficiency({"-1", "1", "1", "1", "1", "1", "0", "0", "0", "-1"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.betting, ".970");
    EXPECT_EQ(r.playing, ".511");
    EXPECT_EQ(r.insurance, ".760");
}

TEST(EfficiencyCalculator, ReversedSignsKeepThePlayingEfficiencyOnly) {
    // Betting: only the ace, nine and ten terms change sign (5.17 - 2 x 2.65 = -0.13).
    // Insurance: the ace-to-nine terms change sign (-7.24 + 16.28 = 9.04).
    EfficiencyResult r = calculateEfficiency({"1", "-1", "-1", "-1", "-1", "-1", "0", "0", "0", "1"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.playing, ".511");
    EXPECT_EQ(r.betting, "-.024");
    EXPECT_EQ(r.insurance, ".292");
}

TEST(EfficiencyCalculator, RefusesBlankBoxesAndValuesThatCancel) {
    EfficiencyResult r = calculateEfficiency({"-1", "1", "", "1", "1", "1", "0", "0", "0", "-1"});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.title, "Input Error");
    EXPECT_EQ(r.message, "Non-numeric character found in point count table");
    EXPECT_EQ(r.focusBox, 2);
    r = calculateEfficiency({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "You must enter point count values in the table.");
    EXPECT_EQ(r.focusBox, 0);
}

TEST(EfficiencyCalculator, FormatHasNoLeadingZero) {
    EXPECT_EQ(efficiencyText(0.9712), ".971");
    EXPECT_EQ(efficiencyText(1.5), "1.500");
    EXPECT_EQ(efficiencyText(-0.25), "-.250");
}

TEST(EfficiencyCalculator, BoxesFromAStrategy) {
    std::array<std::int16_t, 11> values{0, -10, 10, 10, 10, 10, 10, 10000, 0, -5, -10};
    auto boxes = efficiencyBoxes(values);
    EXPECT_EQ(boxes[0], "-1");
    EXPECT_EQ(boxes[6], "0.5");
    EXPECT_EQ(boxes[8], "-0.5");
}

}  // namespace
