// The number rules of the batch analysis as tables of cases: count texts,
// the bands of rational and common amounts, chips, the Simplify Table, the
// automatic minimum bet, the Kelly bet, the risk of ruin and the departure
// factor, with figures worked by hand or by another formula.
#include "app/quillam/analysis/analysis_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace analysis_numbers_cases {

namespace {

using namespace zb::quillam;
const std::string kHalf = "\u00bd";

TEST(CountTexts, HalfCountsInTheGridAndBesideTheSpinner) {
    struct Case {
        int x;
        bool halves;
        std::string grid, spinner;
    };
    const Case cases[] = {
        {5, true, "2" + kHalf, "2" + kHalf},
        {-3, true, "-1" + kHalf, "-1" + kHalf},
        {1, true, kHalf, "0" + kHalf},
        {-1, true, "-" + kHalf, "-" + kHalf},
        {6, true, "3", "3"},
        {-4, true, "-2", "-2"},
        {0, true, "0", "0"},
        {5, false, "5", "5"},
        {-1, false, "-1", "-1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(halfCountText(c.x, c.halves), c.grid) << c.x;
        EXPECT_EQ(entryCountText(c.x, c.halves), c.spinner) << c.x;
    }
}

TEST(NumbersTyped, MoneySignsAndGroupingAreRead) {
    EXPECT_EQ(numberOfText("$10,000"), 10000.0);
    EXPECT_EQ(numberOfText(" 12.5 "), 12.5);
    EXPECT_EQ(numberOfText(""), std::nullopt);
    EXPECT_EQ(numberOfText("ten"), std::nullopt);
    std::string typed = "$1,234.50 each";
    EXPECT_EQ(StripD(typed), 1234.5f);
    EXPECT_EQ(typed, " 1,234.50     ");
    std::string letters = "none";
    EXPECT_EQ(StripD(letters), std::nullopt);
    EXPECT_EQ(plainNumberText(-123.45), "-123.45");
    EXPECT_EQ(plainNumberText(-0.0), "0");
    EXPECT_EQ(signedNumberText(12), " 12");
    EXPECT_EQ(signedNumberText(-12), "-12");
    EXPECT_EQ(wholeOf(2.5), 2);
    EXPECT_EQ(wholeOf(NAN), std::nullopt);
    EXPECT_EQ(wholeWithin(40000, -32768, 32767), 32767);
}

// The money value of one unit for the second "Rational Bets" pass.
TEST(RationalBands, KellyUnitMoney) {
    const std::pair<std::int64_t, std::int64_t>
        cases[] =
            {
                {3, 3},     {4, 5},     {26, 25},       {27, 25},   {37, 25},   {38, 50},
                {136, 150}, {160, 200}, {250, 200},     {350, 400}, {380, 500}, {1250, 1000},
                {-4, 0},    {0, 0},     {40000, 40000},  // beyond 16 bits: no overflow
            };
    for (const auto& [k, r] : cases)
        EXPECT_EQ(rationalUnit(k), r) << k;
}

TEST(RationalBands, AutomaticMinimumBet) {
    const std::pair<double, double> cases[] = {
        {212.5, 200}, {3.5, 4}, {17.5, 20}, {30, 30}, {150, 150}, {2.4, 2}, {1000, 1000}, {25000, 25000},
    };
    for (const auto& [x, r] : cases)
        EXPECT_EQ(rationalMinimumBet(x), r) << x;
}

TEST(AutomaticMinimumBet, BankrollOverKellyUnitsOnTheChip) {
    struct Case {
        double bankroll, kellyUnits;
        int hands;
        double chip;
        bool rational;
        double bet;
    };
    const Case cases[] = {
        {100000, 1234, 1, 5, false, 80},   // 81.04 -> 81 -> 5 x 16
        {4, 10, 1, 1, false, 1},           // 0.4 -> 0 -> below 1: one chip
        {4, 10, 1, 5, false, 5},           // the chip, not 1
        {1e9, 1, 1, 1, false, 25000},      // cut to 25,000
        {1e9, 1, 1, 1, true, 25000},       // and 25,000 stays
        {17500, 1000, 1, 0.5, true, 20},   // 17.5 -> 18 on half-unit chips, then 5s
        {100000, 1234, 2, 5, false, 160},  // two hands a round: 162 on the chip of 5
    };
    for (const Case& c : cases)
        EXPECT_EQ(automaticMinimumBet(c.bankroll, c.kellyUnits, c.hands, c.chip, c.rational), c.bet)
            << c.bankroll;
    EXPECT_EQ(automaticMinimumBet(100000, 0, 1, 5, false), std::nullopt);  // no Kelly bankroll: nothing
}

// Common amounts after the previous count's amount.
TEST(CommonAmounts, BandsAndFallbacks) {
    struct Case {
        std::int64_t m, previous, amount;
    };
    const Case cases[] = {
        {250, 100, 200},                                 // halves to the even 100
        {350, 200, 400}, {250, 0, 250},                  // 2.5 x 0 below 200: the 50s
        {30, 0, 30},                                     // and the 5s below 136
        {30, 20, 25},    {50, 20, 50},                   // 100 after 20 is first held to 50
        {3, 0, 3},       {12, 0, 10},    {140, 0, 150},  // 140/50 = 2.8 -> 150, 0 < 150: the 25s give 150
        {170, 100, 200}, {170, 40, 150},                 // 2.5 x 40 = 100 < 200: the 50s
        {1234, 0, 1000},                                 // 500s, no fallback
    };
    for (const Case& c : cases)
        EXPECT_EQ(commonAmount(c.m, c.previous), c.amount) << c.m << " after " << c.previous;
}

TEST(Chips, TheChipMultipleUnlessTheMinimumBetsIsNearer) {
    struct Case {
        double money, chip, minimum, rounded;
    };
    const Case cases[] = {
        {70, 50, 30, 60},  // chip 50 is 20 away, bet multiple 60 only 10
        {80, 50, 30, 90},  // chip 100, bet multiple 90
        {35, 25, 10, 25},  // bet multiple 20 is farther
        {37, 5, 10, 35},   // the chip multiple 35 is nearer than 40
        {123, 1, 10, 123},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chipRounded(c.money, c.chip, c.minimum, c.money), c.rounded) << c.money;
}

TEST(SimplifyTable, NearestEntryTheFirstOfEquals) {
    std::array<float, 11> table{2, 4, 6, 8, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(simplifiedBet(5, table, false), 4);  // 4 and 6 equally near: the first
    EXPECT_EQ(simplifiedBet(5.1, table, false), 6);
    EXPECT_EQ(simplifiedBet(1.4, table, false), 1);
    std::array<float, 11> zeros{};
    zeros[9] = 1;
    EXPECT_EQ(simplifiedBet(0.5, zeros, false), 0);  // as near to 0 as to 1: entry 0 first
    EXPECT_EQ(simplifiedBet(0.51, zeros, false), 1);
    EXPECT_EQ(simplifiedBet(7, zeros, true), 1);
}

TEST(KellyBet, BankrollTimesAdvantageOverMeanSquare) {
    EXPECT_NEAR(kellyBet(1000, 0.01, 1.3), 7.6923, 1e-4);
    EXPECT_EQ(kellyBet(1000, -0.01, 1.3), 0);
    EXPECT_EQ(kellyBet(1000, 0.01, 0), 1);
}

// The risk of ruin for a win w and deviation s per hour and a bankroll of B
// units: ((1 - x) / (1 + x)) ^ (B / s), which for a small edge lies near the
// diffusion's exp(-2 w B / s^2).
TEST(RiskOfRuin, ClosedFormAndItsBounds) {
    const double w = 0.2, s = 20, bankroll = 1000;
    const double x = w / s;
    EXPECT_NEAR(riskOfRuin(w, s, bankroll), std::pow((1 - x) / (1 + x), bankroll / s), 1e-12);
    EXPECT_NEAR(riskOfRuin(w, s, bankroll), std::exp(-2 * w * bankroll / (s * s)), 0.001);
    struct Case {
        double win, deviation, bankroll, risk;
    };
    const Case bounds[] = {
        {20, 20, 100, 0},                     // win equal to the deviation: never ruined
        {50, 20, 100, 0},                     // beyond it
        {-20, 20, 100, 1},                    // the mirror: always
        {-50, 20, 100, 1}, {-1, 20, 100, 1},  // losing, base above 1: held to 1
        {0, 20, 100, 1},                      // no edge
        {2, 20, 0, 1},                        // no bankroll
        {2, 0, 100, 0},                       // a win without deviation
    };
    for (const Case& c : bounds)
        EXPECT_EQ(riskOfRuin(c.win, c.deviation, c.bankroll), c.risk) << c.win;
    EXPECT_TRUE(std::isnan(riskOfRuin(0, 0, 100)));
    EXPECT_TRUE(std::isnan(riskOfRuin(2, 20, NAN)));
}

TEST(DepartureFactor, RootOfTheTermOnlyWithBothBoxes) {
    EXPECT_NEAR(departureFactor(true, true, 20, 0, true, false), 0.8944, 1e-4);
    EXPECT_NEAR(departureFactor(true, true, 20, 0, false, false), 0.8, 1e-12);
    EXPECT_NEAR(departureFactor(true, true, 20, 5, false, false), 0.85, 1e-12);
    EXPECT_EQ(departureFactor(true, false, 20, 0, true, false), 1);
    EXPECT_EQ(departureFactor(false, true, 20, 0, true, false), 1);
    EXPECT_EQ(departureFactor(true, true, 100, 0, true, false), 1);  // a term of 0
    EXPECT_EQ(departureFactor(true, true, 120, 0, true, false), 1);  // and below
    EXPECT_EQ(departureFactor(true, true, 20, 0, true, true), static_cast<float>(std::sqrt(0.8)));
}

TEST(DeckWords, TableDeckCounts) {
    const std::pair<const char*, int> cases[] = {{"Single", 1}, {"Double", 2}, {"Three", 2}, {"Four", 4},
                                                 {"Five", 4},   {"Six", 6},    {"Seven", 6}, {"Eight", 8},
                                                 {"eight", 0},  {"", 0}};
    for (const auto& [word, decks] : cases)
        EXPECT_EQ(tableDecksOfWord(word), decks) << word;
    EXPECT_TRUE(oddDeckWord("Three"));
    EXPECT_FALSE(oddDeckWord("Four"));
}

}  // namespace

}  // namespace analysis_numbers_cases
