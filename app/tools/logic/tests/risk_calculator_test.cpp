// The calculators on the suite's worked example (goal 1400, bankroll 1000,
// win rate 2.15, deviation 27.79, 50,000 hands), whose figures were worked
// out independently of this code, and the checks of their inputs.
#include "app/tools/logic/risk_calculator.h"

#include <gtest/gtest.h>

namespace {

using namespace zb::tools;

const CalculatorBoxes kExample{"1400", "1000", "2.15", "27.79", "50000", "95%"};

CalculatorOutcome run(int number, const std::string& kind, CalculatorBoxes boxes = kExample) {
    return RunCalculator({number, kind, kind, std::move(boxes)});
}

TEST(RiskCalculator, ProbabilitiesOfTheWorkedExample) {
    struct Case {
        int number;
        const char* kind;
        const char* answer;
    };
    const Case cases[] = {
        {calc::Probability, "N3", "99.66%"}, {calc::Probability, "Risk", "94.29%"},
        {calc::Probability, "N2", "0.34%"},  {calc::Probability, "N1", "0.24%"},
        {calc::Simple, "Simple", "0.38%"},   {calc::TripRisk, "Trip Risk", "0.251%"},
    };
    for (const auto& c : cases) {
        const auto out = run(c.number, c.kind);
        EXPECT_EQ(out.message, "") << c.kind;
        EXPECT_EQ(out.boxes[5], c.answer) << c.kind;
        EXPECT_TRUE(out.answered);
        // Only the two-barrier answers are the charts' to read.
        EXPECT_EQ(out.ready, c.number == calc::Probability) << c.kind;
        for (int box = 0; box < 5; ++box) EXPECT_EQ(out.boxes[box], kExample[box]) << c.kind;
    }
}

TEST(RiskCalculator, ActualResultsAndTheirSummaryLine) {
    auto boxes = kExample;
    boxes[1] = "-500";
    auto out = run(calc::Actual, "Actual", boxes);
    EXPECT_EQ(out.boxes[5], "0.56%");
    EXPECT_EQ(out.answerCaption, " Probability of this result or worse:");
    EXPECT_EQ(out.resultChartText, " Probability of this result or worse: 0.56%, Mean: 1,075, Std. Dev: -2.53");
    ASSERT_TRUE(out.resultChartZ);
    EXPECT_NEAR(*out.resultChartZ, -2.5345, 1e-3);
    EXPECT_TRUE(out.ready);

    boxes[1] = "1500";
    out = run(calc::Actual, "Actual", boxes);
    EXPECT_EQ(out.boxes[5], "24.70%");
    EXPECT_EQ(out.answerCaption, " Probability of this result or better:");
}

TEST(RiskCalculator, RangeOfProbableResults) {
    const auto out = run(calc::Range, "Range");
    EXPECT_EQ(out.boxes[0], "-143 to 2293");
    EXPECT_EQ(out.boxes[5], "95");  // its "%" taken off before the computation
    EXPECT_EQ(out.resultChartText, "Win/Loss Range: -143 to 2293, Mean: 1075, Std. Dev: 1.96");
    EXPECT_TRUE(out.ready);
    // The bankroll plays no part in the range, so its hidden box may hold anything.
    auto boxes = kExample;
    boxes[1] = "";
    EXPECT_EQ(run(calc::Range, "Range", boxes).boxes[0], "-143 to 2293");
}

TEST(RiskCalculator, SearchesForATargetOf95Percent) {
    struct Case {
        int number;
        const char* kind;
        int box;
        double near;
        double within;
    };
    // The last digit may vary with the precision of intermediate results.
    const Case cases[] = {
        {calc::Bankroll, "Bankroll", 1, 1029, 2},   {calc::Bankroll, "Invert N2", 1, 537, 2},
        {calc::Hands, "Hands", 4, 52676, 3},        {calc::Goal, "Goal", 0, 1371, 2},
        {calc::WinRate, "Risk", 2, 2.24, 0.011},
    };
    for (const auto& c : cases) {
        const auto out = run(c.number, c.kind);
        ASSERT_EQ(out.message, "") << c.kind;
        const auto value = zb::fmt::readShownNumber(out.boxes[c.box]);
        ASSERT_TRUE(value) << c.kind << " " << out.boxes[c.box];
        EXPECT_NEAR(*value, c.near, c.within) << c.kind;
        EXPECT_TRUE(out.ready);
    }
    // The answer, with its grouping, is read back by the next calculation.
    auto boxes = kExample;
    boxes[1] = run(calc::Bankroll, "Bankroll").boxes[1];
    EXPECT_EQ(boxes[1].find(','), 1u);
    EXPECT_NEAR(std::stod(run(calc::Probability, "Risk", boxes).boxes[5]), 95, 0.2);
}

TEST(RiskCalculator, InputChecksNameTheBoxAndTakeTheFocus) {
    struct Case {
        int number;
        const char* kind;
        int box;
        const char* text;
        const char* message;  // "" the calculation goes on
        int focus;
    };
    const Case cases[] = {
        {calc::Probability, "Risk", 0, "12a", "Non-numeric character in Goal", 0},
        {calc::Goal, "Goal", 0, "12a", "", -1},  // the goal is its answer
        {calc::Probability, "Risk", 1, "", "Non-numeric character in Bankroll", 1},
        {calc::Actual, "Actual", 1, "x", "Non-numeric in won/lost", 1},
        {calc::Bankroll, "Bankroll", 1, "x", "", -1},
        {calc::Probability, "Risk", 2, "two", "Non-numeric character in Win Rate", 2},
        {calc::WinRate, "Risk", 2, "two", "", -1},
        {calc::Simple, "Simple", 3, "?", "Non-numeric character in Std. Dev.", 3},
        {calc::Probability, "Risk", 4, "many", "Non-numeric character in Hands", 4},
        {calc::Probability, "N3", 4, "many", "", -1},  // no time limit
        {calc::Hands, "Hands", 4, "many", "", -1},
        {calc::Bankroll, "Bankroll", 5, "ninety", "Non-numeric character in Percent", 5},
        {calc::Probability, "Risk", 5, "ninety", "", -1},  // the percent is the answer
        {calc::Bankroll, "Bankroll", 5, "0", kNumbersOutOfRange, -1},
        {calc::Bankroll, "Bankroll", 5, "-5", kNumbersOutOfRange, -1},
        {calc::Bankroll, "Bankroll", 5, "100", kNumbersOutOfRange, -1},
        {calc::Bankroll, "Bankroll", 5, "10000", kNumbersOutOfRange, -1},
        {calc::Range, "Range", 5, "100%", kNumbersOutOfRange, -1},
        {calc::Probability, "Risk", 3, "0", kNumbersOutOfRange, -1},    // no deviation
        {calc::Probability, "Risk", 4, "0", kNumbersOutOfRange, -1},    // no hands
        {calc::Probability, "Risk", 0, "0", kNumbersOutOfRange, -1},    // no goal
        {calc::Actual, "Actual", 4, "0", kNumbersOutOfRange, -1},
        {calc::TripRisk, "Trip Risk", 4, "0", kNumbersOutOfRange, -1},
        {calc::Simple, "Simple", 1, "lots", kNumbersOutOfRange, -1},  // read though not checked
    };
    for (const auto& c : cases) {
        auto boxes = kExample;
        boxes[c.box] = c.text;
        const auto out = run(c.number, c.kind, boxes);
        EXPECT_EQ(out.message, c.message) << c.kind << " box " << c.box << " \"" << c.text << "\"";
        EXPECT_EQ(out.focusBox, c.focus) << c.kind << " box " << c.box;
        if (*c.message) {
            EXPECT_FALSE(out.ready || out.answered) << c.kind;
        }
    }
    // A "%" taken off stays off when the calculation fails afterwards.
    auto boxes = kExample;
    boxes[5] = "0%";
    EXPECT_EQ(run(calc::Hands, "Hands", boxes).boxes[5], "0");
}

TEST(RiskCalculator, SearchesWhoseAnswerLiesFarBelowTheirStart) {
    // Each search starts at or above its answer and must come down to it.
    // The answers were worked out apart from this code: the goal of a walk
    // of 12 hands, where the far barrier plays no part, from the reflection
    // formula, 2 Phi(-(G - B) / s) = 99 %, s = 33.27 sqrt(0.12), so
    // G = B + 0.01253 s = 450,967.14; the goal of a fair game over 431,600
    // hands, which is nearly B / G, 205 / 0.95 = 215.79; the bankroll by
    // integrating the density of the first passage at the goal over the
    // horizon (images for short times, eigenfunctions for long ones,
    // Gauss-Legendre panels) and halving to 7.4 %: 10,847.95.
    struct Case {
        int number;
        const char* kind;
        CalculatorBoxes boxes;
        int box;
        double answer;
    };
    const Case cases[] = {
        {calc::Goal, "Goal", {"", "450967", "0.0059", "33.27", "12", "99"}, 0, 450967.14},
        {calc::Goal, "Goal", {"", "205", "0", "20", "431600", "95"}, 0, 215.79},
        {calc::Bankroll, "Bankroll", {"12500", "", "0", "24.2", "146000", "7.4"}, 1, 10847.95},
    };
    for (const auto& c : cases) {
        const auto out = run(c.number, c.kind, c.boxes);
        ASSERT_EQ(out.message, "") << c.kind << " " << c.answer;
        const auto value = zb::fmt::readShownNumber(out.boxes[c.box]);
        ASSERT_TRUE(value) << out.boxes[c.box];
        // A whole number of units, and the search's own last step.
        EXPECT_NEAR(*value, c.answer, 1.0) << c.kind << " " << out.boxes[c.box];
    }
}

TEST(RiskCalculator, ABankrollOrGoalIsTheWholeNumberWhereTheChanceCrossesTheTarget) {
    // A fair game reaches the goal G from B with the chance B / G when time
    // is no limit (and, over 100,000,000 hands of deviation 20, within a
    // 1e-30 of it for these goals). So the least bankroll for p is the
    // first whole number at or above p G, and the largest goal for p the
    // last whole number at or below B / p.
    struct Case {
        int number;
        const char* kind;
        CalculatorBoxes boxes;
        int box;
        const char* answer;
    };
    const Case cases[] = {
        {calc::Bankroll, "Invert N2", {"6", "", "0", "20", "", "50"}, 1, "3"},
        {calc::Bankroll, "Invert N2", {"1400", "", "0", "20", "", "50"}, 1, "700"},
        {calc::Bankroll, "Invert N2", {"12345", "", "0", "20", "", "50"}, 1, "6,173"},  // 6172.5
        {calc::Bankroll, "Invert N2", {"10", "", "0", "20", "", "25"}, 1, "3"},         // 2.5
        {calc::Bankroll, "Invert N2", {"1400", "", "0", "20", "", "25"}, 1, "350"},
        {calc::Bankroll, "Bankroll", {"1400", "", "0", "20", "100000000", "25"}, 1, "350"},
        {calc::Goal, "Goal", {"", "205", "0", "20", "100000000", "95"}, 0, "215"},  // 215.79
        {calc::Goal, "Goal", {"", "300", "0", "20", "100000000", "45"}, 0, "666"},  // 666.67
    };
    for (const auto& c : cases) {
        const auto out = run(c.number, c.kind, c.boxes);
        ASSERT_EQ(out.message, "") << c.kind << " " << c.answer;
        EXPECT_EQ(out.boxes[c.box], c.answer) << c.kind << " " << c.boxes[0] << " " << c.boxes[5];
    }
}

TEST(RiskCalculator, HandsForAnUnreachableTargetAreOutOfRange) {
    // A fair game from 1 unit to a goal of 100 reaches it with 1 % at best
    // (B / G), so no number of hands gives 95 %; a losing game never reaches
    // 99.99 % either (its unlimited chance is below B / G).
    struct Case {
        CalculatorBoxes boxes;
    };
    const Case cases[] = {
        {{"100", "1", "0", "12", "1000", "95"}},
        {{"1400", "1000", "-1", "27.79", "50000", "99.99"}},
    };
    for (const auto& c : cases) {
        const auto out = run(calc::Hands, "Hands", c.boxes);
        EXPECT_EQ(out.message, kNumbersOutOfRange) << c.boxes[0];
        EXPECT_EQ(out.boxes[4], c.boxes[4]);
        EXPECT_FALSE(out.answered);
    }
}

TEST(RiskCalculator, SimpleRiskIsHeldToAProbability) {
    struct Case {
        const char* winRate;
        const char* answer;
    };
    const Case cases[] = {{"0", "100.00%"}, {"-1", "100.00%"}, {"27.79", "0.00%"}, {"40", "0.00%"}};
    for (const auto& c : cases) {
        auto boxes = kExample;
        boxes[2] = c.winRate;
        EXPECT_EQ(run(calc::Simple, "Simple", boxes).boxes[5], c.answer) << c.winRate;
    }
}

TEST(RiskCalculator, AFairGameHasTheDriftlessChances) {
    auto boxes = kExample;
    boxes[2] = "0";
    EXPECT_EQ(run(calc::Probability, "N3", boxes).boxes[5], "71.43%");  // 1000 / 1400
    EXPECT_EQ(run(calc::Probability, "N2", boxes).boxes[5], "28.57%");
}

}  // namespace
