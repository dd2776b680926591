// The risk mathematics checked against figures worked out independently:
// the closed form of the unlimited two-barrier walk, the reflection formula
// of the one-barrier walk, two different summations of the time-limited
// walk against each other, and the figures of the suite's worked example
// (goal 1400, bankroll 1000, win rate 2.15 and deviation 27.79 per 100
// hands, 50,000 hands).
#include "common/risk/risk_math.h"
#include "common/services/program_services.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace zb::risk;

// The worked example, in units of 100 hands.
const Walk kExample{2.15, 27.79 * 27.79, 1400, 1000};
constexpr double kExampleTime = 500;

// Phi by the standard library's complementary error function.
double phi(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

TEST(RiskMath, GaussianCdfOfTheCalculatorsIsTheErrorFunctionsToTheLastBit) {
    for (int i = -10000; i <= 10000; ++i) {
        const double x = i / 1000.0;
        ASSERT_NEAR(zb::GaussianCdf(x), phi(x), 1e-15) << x;
    }
    for (double x : {37.0001, 40.0, 1e3}) {
        EXPECT_EQ(zb::GaussianCdf(x), 1.0);
        EXPECT_EQ(zb::GaussianCdf(-x), 0.0);
    }
}

TEST(RiskMath, HyperbolicSineIsTheLibrarySine) {
    for (double x : {-30.0, -2.5, -1e-3, 0.0, 1e-3, 0.7, 5.0, 40.0}) {
        EXPECT_NEAR(HyperbolicSine(x), std::sinh(x), 1e-13 * std::max(1.0, std::fabs(std::sinh(x)))) << x;
    }
    EXPECT_TRUE(std::isinf(HyperbolicSine(1e4)));
}

TEST(RiskMath, UnlimitedWalkIsTheClosedForm) {
    struct Case {
        double mu, sd, goal, bankroll;
    };
    const Case cases[] = {
        {2.15, 27.79, 1400, 1000}, {2.15, 27.79, 1400, 537}, {-1.5, 11.5, 300, 200},
        {0.3, 3.0, 50, 1},         {5.0, 1.0, 10, 5},        {-0.01, 30.0, 100000, 90000},
    };
    for (const auto& c : cases) {
        const double v = c.sd * c.sd;
        const double k = c.mu / v;
        const double expected = (1 - std::exp(-2 * k * c.bankroll)) / (1 - std::exp(-2 * k * c.goal));
        const Walk w{c.mu, v, c.goal, c.bankroll};
        auto goal = twoBarrierUnlimited(w, Barrier::Goal);
        auto ruin = twoBarrierUnlimited(w, Barrier::Ruin);
        ASSERT_TRUE(goal && ruin);
        EXPECT_NEAR(*goal, expected, 1e-12) << c.mu << " " << c.goal << " " << c.bankroll;
        // With no time limit one barrier or the other is certain.
        EXPECT_NEAR(*goal + *ruin, 1.0, 1e-12);
    }
    // The suite's figures: N3 99.66 %, N2 0.34 %.
    EXPECT_NEAR(100 * *twoBarrierUnlimited(kExample, Barrier::Goal), 99.66, 0.005);
    EXPECT_NEAR(100 * *twoBarrierUnlimited(kExample, Barrier::Ruin), 0.34, 0.005);
    // Without drift the walk is fair: B / G.
    EXPECT_DOUBLE_EQ(*twoBarrierUnlimited({0, 100, 400, 100}, Barrier::Goal), 0.25);
    // A hugely negative drift must not overflow.
    auto far = twoBarrierUnlimited({-50, 1, 1e6, 5e5}, Barrier::Goal);
    ASSERT_TRUE(far);
    EXPECT_EQ(*far, 0.0);
}

TEST(RiskMath, WalksStartingOnOrBeyondABarrierOrWithoutAStripHaveNoChoice) {
    for (auto f : {+[](const Walk& w, Barrier b) { return twoBarrierUnlimited(w, b); },
                   +[](const Walk& w, Barrier b) { return twoBarrierWithin(w, b, 10); }}) {
        EXPECT_EQ(f({1, 100, 500, 500}, Barrier::Goal), 1.0);
        EXPECT_EQ(f({1, 100, 500, 800}, Barrier::Ruin), 0.0);
        EXPECT_EQ(f({1, 100, 500, 0}, Barrier::Ruin), 1.0);
        EXPECT_FALSE(f({1, 0, 500, 100}, Barrier::Goal));   // no deviation
        EXPECT_FALSE(f({1, 100, 0, 100}, Barrier::Goal));   // no goal
    }
    EXPECT_FALSE(twoBarrierWithin({1, 100, 500, 100}, Barrier::Goal, 0));  // no hands
}

TEST(RiskMath, TimeLimitedSeriesAgreesWithTheImages) {
    struct Case {
        double mu, sd, goal, bankroll, time;
    };
    const Case cases[] = {
        {2.15, 27.79, 1400, 1000, 500},  // the worked example
        {2.15, 27.79, 1400, 1000, 5000},
        {2.15, 27.79, 1400, 1000, 50},
        {0.0, 20.0, 300, 100, 200},       // no drift
        {-1.0, 11.5, 200, 150, 300},      // a losing game
        {1.0, 11.5, 5000, 50, 5},         // a short horizon (the series declines the goal)
        {0.5, 10.0, 100, 99, 0.5},        // close to the goal
        {3.0, 10.0, 100, 1, 1000},        // close to ruin
    };
    for (const auto& c : cases) {
        const Walk w{c.mu, c.sd * c.sd, c.goal, c.bankroll};
        for (Barrier b : {Barrier::Goal, Barrier::Ruin}) {
            auto series = twoBarrierWithinBySeries(w, b, c.time);
            auto images = twoBarrierWithinByImages(w, b, c.time);
            ASSERT_TRUE(images) << c.goal << " " << c.time;
            // Its terms for the goal 4950 units away reach e^(4950 a) = 1.8e16
            // and would cancel to nothing but rounding.
            const bool declines = c.goal == 5000 && b == Barrier::Goal;
            ASSERT_EQ(series.has_value(), !declines) << c.goal << " " << c.time;
            if (series) {
                EXPECT_NEAR(*series, *images, 1e-9) << c.mu << " " << c.goal << " " << c.bankroll << " " << c.time;
            }
            // A time limit can only take chances away.
            EXPECT_LE(*images, *twoBarrierUnlimited(w, b) + 1e-12);
        }
    }
}

TEST(RiskMath, SeriesOfAShortHorizonSumsPastAnIntsSquare) {
    // A fair walk 0.1 below the goal of 1000 over 0.001 units: the ruin
    // barrier lies out of reach, so the chance is the one-barrier reflection
    // 2 (1 - Phi(0.1 / sqrt(0.001))) = erfc(0.1 / sqrt(0.002)) = 0.0015654023.
    // The series needs over 100,000 terms for it.
    int terms = 0;
    const auto series = twoBarrierWithinBySeries({0, 1, 1000, 999.9}, Barrier::Goal, 0.001, &terms);
    ASSERT_TRUE(series);
    EXPECT_GT(terms, 46341);
    EXPECT_NEAR(*series, std::erfc(0.1 / std::sqrt(0.002)), 1e-9);
}

TEST(RiskMath, SeriesGivesNothingRatherThanALostSum) {
    // Short horizons with a strong drift make terms near e^(a x) that cancel
    // in the sum. Inputs drawn by a seeded sweep; the true chances (the
    // first-passage density integrated over the horizon) lie below 1e-30:
    // the first walk stands 7235 units above ruin, its drift takes it 0.41
    // units down with a deviation of 2.57 over the horizon.
    struct Case {
        double mu, v, goal, bankroll;
        Barrier barrier;
        double time, truth;
    };
    const Case cases[] = {
        {-37.461602510327566, 606.3106911214602, 8781.661281305178, 7234.907701239176, Barrier::Ruin,
         0.010882694979139526, 0.0},
        {-56.787748522779424, 446.38497427729527, 427.8308040185735, 319.8085721422282, Barrier::Ruin,
         0.1146415659180668, 0.0},
        {5.264566143353871, 1320.9693112675052, 44405.78355972358, 33533.932737010226, Barrier::Goal,
         7.518902494931543, 0.0},
        {1.4266266436981514, 480.67811831627904, 1160737.0102616078, 1132301.9445866032, Barrier::Goal,
         72.2900770827639, 0.0},
    };
    for (const auto& c : cases) {
        const Walk w{c.mu, c.v, c.goal, c.bankroll};
        if (const auto series = twoBarrierWithinBySeries(w, c.barrier, c.time)) {
            EXPECT_NEAR(*series, c.truth, 1e-9) << c.mu;
        }
        const auto within = twoBarrierWithin(w, c.barrier, c.time);
        ASSERT_TRUE(within);
        EXPECT_NEAR(*within, c.truth, 1e-9) << c.mu;
    }
}

TEST(RiskMath, TimeLimitedFiguresOfTheWorkedExample) {
    // "Risk" 94.29 %, "N1" 0.24 %.
    EXPECT_NEAR(100 * *twoBarrierWithin(kExample, Barrier::Goal, kExampleTime), 94.29, 0.005);
    EXPECT_NEAR(100 * *twoBarrierWithin(kExample, Barrier::Ruin, kExampleTime), 0.24, 0.005);
    // A long horizon approaches the unlimited chance.
    EXPECT_NEAR(*twoBarrierWithin(kExample, Barrier::Goal, 1e6), *twoBarrierUnlimited(kExample, Barrier::Goal), 1e-9);
}

TEST(RiskMath, FarGoalMakesTheRuinTheTripRuin) {
    // Goal 5000, bankroll 50, win rate 1, deviation 11.5, 500 hands: the
    // goal lies out of reach, so the two-barrier ruin is the one-barrier one.
    const double mu = 1, sd = 11.5, b = 50, t = 5;
    const double m = mu * t, s = sd * std::sqrt(t);
    const double reflection = phi((-b - m) / s) + std::exp(-2 * m * b / (s * s)) * phi((m - b) / s);
    auto ruin = twoBarrierWithin({mu, sd * sd, 5000, b}, Barrier::Ruin, t);
    ASSERT_TRUE(ruin);
    EXPECT_NEAR(*ruin, reflection, 1e-10);
    EXPECT_NEAR(*tripRisk(mu, sd, b, t), reflection, 1e-12);
}

// A walk whose drift carries it about to a barrier by the horizon, many
// deviations wide. The far barrier plays no part, so the chance is that of
// the first passage over the distance d: Phi(z) + e^(2 mu d / v) Phi(-x),
// z = (mu T - d) / s, x = (mu T + d) / s, s = sigma sqrt(T). The second
// term's Phi lies below the smallest double; as e^(2 mu d / v) phi(-x) =
// phi(z), it is phi(z) R(x) with R Laplace's continued fraction of the
// Mills ratio, summed by hand to 60 levels:
//   mu 13, sigma 13, d 56,000, T 4,400: z = 1.39160, x = 131.27,
//     0.91802... + 0.00110... = 0.9191308067892752;
//   mu 2.15, sigma 27.79, d 2,150,000, T 1,000,000 (the suite's game over a
//     hundred million hands): z = 0, x = 154.73, 0.5 + 0.0025782 = 0.5025781727834264;
//   the trip risk of mu -1, sigma 27 over T 1,000,000 with a bankroll of
//     1,000,000: z = 0, x = 74.07, 0.5 + 0.0053847 = 0.5053847397739789.
// A walk integrating the first-passage density over time gives the same
// figures to 1e-12.
TEST(RiskMath, DriftToABarrierByTheHorizonKeepsTheFarTail) {
    struct Case {
        double mu, sd, goal, bankroll, time;
        Barrier barrier;
        double chance;
    };
    const Case cases[] = {
        {13, 13, 1e6, 944000, 4400, Barrier::Goal, 0.9191308067892752},
        {-13, 13, 1e6, 56000, 4400, Barrier::Ruin, 0.9191308067892752},
        {2.15, 27.79, 3e6, 850000, 1e6, Barrier::Goal, 0.5025781727834264},
    };
    for (const auto& c : cases) {
        const auto p = twoBarrierWithin({c.mu, c.sd * c.sd, c.goal, c.bankroll}, c.barrier, c.time);
        ASSERT_TRUE(p);
        EXPECT_NEAR(*p, c.chance, 1e-10) << c.mu << " " << c.goal;
    }
    const auto trip = tripRisk(-1, 27, 1e6, 1e6);
    ASSERT_TRUE(trip);
    EXPECT_NEAR(*trip, 0.5053847397739789, 1e-12);
}

TEST(RiskMath, AFaintDriftKeepsTheDigitsOfTheTimeLimitedChance) {
    // Drifts of a few billionths of the strip, a / G = mu G / v near 1e-9 to
    // 1e-7: the chances by integrating the density of the first passage at
    // the goal over the horizon (images for short times, eigenfunctions for
    // long ones, Gauss-Legendre panels), and of ruin the same way for the
    // mirrored walk. Each lies a few 1e-10 to 1e-9 from the driftless
    // figure, 0.5486441868, 0.1327700154 and 0.4630321656 for the goal.
    struct Case {
        double mu, v, goal, bankroll, time, goalChance, ruinChance;
    };
    const Case cases[] = {
        {8e-9, 400, 100, 60, 12.5, 0.5486441872597116, 0.34866354099696684},
        {-3e-8, 900, 1000, 250, 300, 0.13277001210304618, 0.629684914112711},
        {-8.4e-8, 1492.2169, 701.766, 688.7195, 0.2118, 0.4630321652104583, 0.0},
    };
    for (const auto& c : cases) {
        const Walk w{c.mu, c.v, c.goal, c.bankroll};
        EXPECT_NEAR(*twoBarrierWithin(w, Barrier::Goal, c.time), c.goalChance, 1e-12) << c.mu;
        EXPECT_NEAR(*twoBarrierWithin(w, Barrier::Ruin, c.time), c.ruinChance, 1e-12) << c.mu;
    }
}

TEST(RiskMath, ADriftTooLongForTheImagesIsSummedByTheSeries) {
    // A horizon a little below the strip's time scale, G^2 / v, whose drift
    // mu T passes the goal four million strips over: the images would need
    // millions of terms. The walk reaches the goal after about (G - B) / mu
    // = 606,000 units, a ten-millionth of the horizon, and the unlimited
    // chance of ruin first is e^(-2 mu B / v) = e^-10736: the goal is certain.
    const Walk w{7.62, 1.957, 4618698.6, 1378.54};
    const double time = 5.0846e12;
    ASSERT_LT(w.variance * time, w.goal * w.goal);
    const auto goal = twoBarrierWithin(w, Barrier::Goal, time);
    const auto ruin = twoBarrierWithin(w, Barrier::Ruin, time);
    ASSERT_TRUE(goal && ruin);
    EXPECT_NEAR(*goal, 1.0, 1e-12);
    EXPECT_NEAR(*ruin, 0.0, 1e-12);
}

TEST(RiskMath, TripRiskIsTheReflectionFormula) {
    struct Case {
        double mu, sd, bankroll, time;
    };
    const Case cases[] = {{2.15, 27.79, 1000, 500}, {0, 10, 30, 4}, {-2, 15, 100, 50}, {5, 12, 10, 1}};
    for (const auto& c : cases) {
        const double m = c.mu * c.time, s = c.sd * std::sqrt(c.time);
        const double expected =
            phi((-c.bankroll - m) / s) + std::exp(-2 * m * c.bankroll / (s * s)) * phi((m - c.bankroll) / s);
        EXPECT_NEAR(*tripRisk(c.mu, c.sd, c.bankroll, c.time), expected, 1e-13) << c.mu << " " << c.bankroll;
    }
    EXPECT_NEAR(100 * *tripRisk(2.15, 27.79, 1000, 500), 0.251, 0.0005);
    // A hopeless game over a long trip: certain ruin, no overflow.
    EXPECT_NEAR(*tripRisk(-100, 1, 1000, 1e6), 1.0, 1e-12);
    EXPECT_FALSE(tripRisk(1, 0, 100, 5));
    EXPECT_FALSE(tripRisk(1, 10, 100, 0));
}

TEST(RiskMath, SimpleRiskStaysAProbability) {
    EXPECT_NEAR(100 * *simpleRisk(2.15, 27.79, 1000), 0.38, 0.005);
    struct Case {
        double mu, sd, bankroll, risk;
    };
    const Case cases[] = {
        {0, 10, 100, 1.0},       // no edge: ruin is certain
        {-1, 10, 100, 1.0},      // a losing game too
        {10, 10, 100, 0.0},      // the win rate reaches the deviation
        {12, 10, 100, 0.0},      // and beyond
        {1, 10, 0, 1.0},         // nothing to lose
        {1, 9, 9, 0.8},          // ((1 - 1/9) / (1 + 1/9))^1
    };
    for (const auto& c : cases) EXPECT_NEAR(*simpleRisk(c.mu, c.sd, c.bankroll), c.risk, 1e-15) << c.mu;
    // A tiny edge over a huge bankroll: ((1 - r) / (1 + r))^(B / sd) with
    // r = mu / sd is e^((B / sd) (ln(1 - r) - ln(1 + r))), and for r this
    // small the logarithms are -2r to the last digit (the cube term is below
    // 1e-33), so the risk is e^(-2 r B / sd): e^-1 = 0.36787944117144233 and
    // e^-0.6 = 0.54881163609402644.
    const Case tiny[] = {
        {1e-11, 1, 5e10, 0.36787944117144233},
        {1e-12, 1, 5e11, 0.36787944117144233},
        {3e-13, 1, 1e12, 0.54881163609402644},
    };
    for (const auto& c : tiny) EXPECT_NEAR(*simpleRisk(c.mu, c.sd, c.bankroll), c.risk, 1e-12) << c.mu;
    EXPECT_FALSE(simpleRisk(1, 0, 100));
}

TEST(RiskMath, ActualResultAndRange) {
    EXPECT_NEAR(*actualZ(-500, 2.15, 27.79, 500), -2.5345, 1e-4);
    EXPECT_NEAR(100 * phi(*actualZ(-500, 2.15, 27.79, 500)), 0.56, 0.005);
    EXPECT_NEAR(100 - 100 * phi(*actualZ(1500, 2.15, 27.79, 500)), 24.70, 0.005);
    EXPECT_FALSE(actualZ(1, 2, 3, 0));

    auto range = rangeHalfWidth(95, 27.79, 500);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->k, 1218);
    EXPECT_NEAR(range->k / range->s, 1.96, 0.005);
    // Wide ranges are found in coarser steps.
    auto wide = rangeHalfWidth(95, 27.79, 500 * 100);
    ASSERT_TRUE(wide);
    EXPECT_EQ((wide->k - 10'001) % 100, 0);
    // A confidence of 100 % has no half-width.
    EXPECT_FALSE(rangeHalfWidth(100, 27.79, 500));
}

}  // namespace
