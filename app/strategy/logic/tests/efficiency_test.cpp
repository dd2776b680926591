// Tests of efficiency.h: the efficiency calculator.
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

// A count and its negation are one count read the other way round: the
// same three figures. Worked by hand:
// Hi-Lo (SS 10): B = +-5.17, I = +-23.52, as above.
// Hi-Opt I (2, 7, 8, 9 and ace 0, 3 to 6 +1, tens -1; SS 8):
// B = .44 + .55 + .69 + .46 + 2.04 = 4.18, 4.18 / sqrt(22.72) = .8769;
// P = (85 + 125 + 169 + 122 + 720) / 200 = 6.105, x = 6.105 / sqrt(44.0676)
// = .9197, (x + .405) x/2 = .6091; I = 7.24 + 16.28 = 23.52, / sqrt(765.6) = .8500.
TEST(EfficiencyCalculator, ACountAndItsNegationHaveTheSameFigures) {
    const struct {
        const char* name;
        std::array<std::string, 10> boxes;
        const char *betting, *playing, *insurance;
    } cases[] = {
        {"Hi-Lo", {"-1", "1", "1", "1", "1", "1", "0", "0", "0", "-1"}, ".970", ".511", ".760"},
        {"Hi-Lo negated", {"1", "-1", "-1", "-1", "-1", "-1", "0", "0", "0", "1"}, ".970", ".511", ".760"},
        {"Hi-Opt I", {"0", "0", "1", "1", "1", "1", "0", "0", "0", "-1"}, ".877", ".609", ".850"},
        {"Hi-Opt I negated", {"0", "0", "-1", "-1", "-1", "-1", "0", "0", "0", "1"}, ".877", ".609", ".850"},
    };
    for (const auto& c : cases) {
        const EfficiencyResult r = calculateEfficiency(c.boxes);
        ASSERT_TRUE(r.ok) << c.name;
        EXPECT_EQ(r.betting, c.betting) << c.name;
        EXPECT_EQ(r.playing, c.playing) << c.name;
        EXPECT_EQ(r.insurance, c.insurance) << c.name;
    }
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
