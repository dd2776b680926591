// Tables 1 and 121 (bets won and lost by bet type and by bet size) and tables
// 2 and 122 (the same as shares, percentages and dollars per hour), for a
// hand-made seat whose figures are worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results_fixture.h"

namespace {

namespace step = zb::results::step;
namespace colours = zb::grid::colours;
using zb::grid::GridDescription;
using zbtest::HandMadeRun;
using zbtest::rowTexts;

struct Group {
    int group;
    float bets, won, lost, tied, unitsBet, unitsWon;  // units in tenths
};

void setGroups(HandMadeRun& run, int seat, const std::vector<Group>& groups) {
    for (const Group& g : groups) {
        const float figures[6] = {g.bets, g.won, g.lost, g.tied, g.unitsBet, g.unitsWon};
        for (int c = 0; c < 6; ++c)
            run.single(step::kBetGroupResults, c, g.group, seat) = figures[c];
    }
}

// Seat 2: 10 insurance bets (3 won); 4 surrenders; 2,500 splits won; soft
// doubles 10,000 (5,500 won, 4,000 lost, 500 tied, 2,000 units bet, 250
// won); hard doubles 20,000 (11,000, 8,000, 1,000; 4,000 units bet, 100
// lost); insurance 5 units bet, 1 lost.
HandMadeRun betTypeRun() {
    HandMadeRun run;
    run.window.curPlayer = 2;
    run.setRun(10000, 100);
    setGroups(run, 2,
              {{51, 10, 3000, 7, 0, 50, -10},
               {52, 4, 0, 0, 0, 40, -20},
               {53, 2500, 2500, 0, 0, 25000, 1000},
               {54, 10000, 5500, 4000, 500, 20000, 2500},
               {55, 20000, 11000, 8000, 1000, 40000, -1000}});
    return run;
}

TEST(BetTypeTable, RowsOfTheBetTypes) {
    HandMadeRun run = betTypeRun();
    const GridDescription g = run.draw(1).grid;
    ASSERT_EQ(g.rows(), 8);
    ASSERT_EQ(g.cols(), 9);
    EXPECT_EQ(rowTexts(g, 0), (std::vector<std::string>{"", "Hands", "Hands", "Hands", "Hands", "Units",
                                                        "Units", "Advantage", "Advantage"}));
    EXPECT_EQ(rowTexts(g, 1), (std::vector<std::string>{"", "Total", "Won", "Lost", "Tied", "Bet", "Won/Lost",
                                                        "Percent (TBA)", "Std. Err."}));
    // Insurance: -10 / 50 = -20%; error over 5 x 3,000 wins: 100 / sqrt(15,000).
    EXPECT_EQ(rowTexts(g, 2),
              (std::vector<std::string>{"Ins.", "10", "3,000", "-7", "", "5", "-1", "-20.000%", "0.816"}));
    // Surrender: any surrender gives back half the bet.
    EXPECT_EQ(g.text(3, 7), "-50%");
    EXPECT_EQ(g.cell(3, 7).back, colours::kRed);
    EXPECT_EQ(g.text(3, 8), "");
    // Splits: 100 x sqrt(1.04 x 2,500) / 2,500 = 2.04.
    EXPECT_EQ(g.text(4, 8), "2.040");
    // Doubles: 100 x sqrt(lost + tied) / (tied + lost + tied).
    EXPECT_EQ(rowTexts(g, 5), (std::vector<std::string>{"Soft DD", "10,000", "5,500", "-4,000", "500",
                                                        "2,000", "250", "12.500%", "1.342"}));
    EXPECT_EQ(rowTexts(g, 6), (std::vector<std::string>{"Hard DD", "20,000", "11,000", "-8,000", "1,000",
                                                        "4,000", "-100", "-2.500%", "0.949"}));
    EXPECT_EQ(rowTexts(g, 7), (std::vector<std::string>{"All DD", "30,000", "16,500", "-12,000", "1,500",
                                                        "6,000", "150", "2.500%", "0.775"}));
}

TEST(BetTypeTable, ColoursFollowTheSigns) {
    HandMadeRun run = betTypeRun();
    const GridDescription g = run.draw(1).grid;
    // Lost hands are counted negative, so a lost count is red.
    EXPECT_EQ(g.cell(6, 3).back, colours::kRed);
    EXPECT_EQ(g.cell(6, 3).fore, colours::kYellow);
    EXPECT_EQ(g.cell(6, 6).back, colours::kRed);
    EXPECT_EQ(g.cell(6, 7).back, colours::kRed);
    EXPECT_EQ(g.cell(6, 1).back, colours::kGreen);
    EXPECT_EQ(g.cell(7, 7).back, colours::kGreen);
    for (int r = 2; r <= 7; ++r)
        EXPECT_EQ(g.cell(r, 8).back, colours::kGreen) << r;
}

TEST(BetTypeTable, ASeatThatNeverInsuredShowsEmptyCellsOnGreen) {
    HandMadeRun run;
    const GridDescription g = run.draw(1).grid;
    for (int c = 1; c <= 8; ++c) {
        EXPECT_EQ(g.text(2, c), "") << c;
        EXPECT_EQ(g.cell(2, c).back, colours::kGreen) << c;
    }
}

TEST(BetSizeTable, FlatBettorFillsTheOneUnitRow) {
    HandMadeRun run;
    setGroups(run, 0, {{0, 1000, 430, 480, 90, 10000, -500}, {50, 1, 1, 0, 0, 10, 15}});
    const GridDescription g = run.draw(121).grid;
    ASSERT_EQ(g.rows(), 53);
    EXPECT_EQ(g.text(2, 0), "1");
    EXPECT_EQ(g.text(51, 0), "50");
    EXPECT_EQ(g.text(52, 0), ">50");
    // 1,000 bets: 100 x sqrt(1.25 x 1,000) / 1,000 = 3.54.
    EXPECT_EQ(rowTexts(g, 2), (std::vector<std::string>{"1", "1,000", "430", "-480", "90", "1,000", "-50",
                                                        "-5.000%", "3.536"}));
    EXPECT_EQ(g.cell(2, 6).back, colours::kRed);
    for (int r = 3; r <= 51; ++r)
        for (int c = 1; c <= 8; ++c) {
            EXPECT_EQ(g.text(r, c), "") << r << "," << c;
            EXPECT_EQ(g.cell(r, c).back, colours::kGreen) << r << "," << c;
        }
    // A percentage above 99 is shown whole; one bet gives an error of 112.
    EXPECT_EQ(g.text(52, 7), "150%");
    EXPECT_EQ(g.text(52, 8), "High");
}

TEST(BetGroupLayouts, ColumnWidthsFollowTheGrid) {
    HandMadeRun run;
    run.metrics.gridWidth = 900;
    run.metrics.twipsPerPixel = 15;
    run.metrics.fontScale = 1.25f;
    const GridDescription wonLost = run.draw(121).grid;
    EXPECT_EQ(wonLost.colWidth(0), 1396);
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(wonLost.colWidth(c), 1484) << c;
    run.metrics.gridWidth = 1000;
    const GridDescription percentages = run.draw(122).grid;
    const int widths[10] = {1500, 1500, 1410, 1410, 1440, 1410, 1410, 1410, 1590, 1620};
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(percentages.colWidth(c), widths[c]) << c;
}

// Bets of 1 unit (750) and 2 units (250): 1,000 bets and 1,250 nominal units.
HandMadeRun betSizeRun() {
    HandMadeRun run;
    run.setRun(1000, 10);  // 10 hours
    setGroups(run, 0, {{0, 750, 300, 350, 100, 7500, -500}, {1, 250, 0, 0, 250, 5000, 0}});
    return run;
}

TEST(BetSizePercentages, SharesPercentagesAndDollars) {
    HandMadeRun run = betSizeRun();
    const GridDescription g = run.draw(122).grid;
    EXPECT_EQ(rowTexts(g, 0),
              (std::vector<std::string>{"", "Distribution", "Distribution", "Including Ties",
                                        "Including Ties", "Including Ties", "Excluding Ties",
                                        "Excluding Ties", "Dollars per Hour", "Dollars per Hour"}));
    // 750 of 1,000 bets, 750 of 1,250 units; 300, 350 and 100 of 750 hands;
    // 300 and 350 of the 650 decided; 750 units and -50 units in 10 hours at $10.
    EXPECT_EQ(rowTexts(g, 2), (std::vector<std::string>{"1", "75.00%", "60.00%", "40.00%", "46.67%", "13.33%",
                                                        "46.15%", "53.85%", "$750.00", "-$50.00"}));
    EXPECT_EQ(g.cell(2, 9).back, colours::kRed);
    // Pushes only: no decided hands, 100% tied; 2 x 250 of the 1,250 units.
    EXPECT_EQ(rowTexts(g, 3), (std::vector<std::string>{"2", "25.00%", "40.00%", "", "", "100%", "", "",
                                                        "$500.00", "$0.00"}));
    EXPECT_EQ(g.cell(3, 9).back, colours::kGreen);
    for (int c = 1; c <= 9; ++c)
        EXPECT_EQ(g.text(4, c), "") << c;
}

TEST(BetSizePercentages, NoHoursLeaveTheDollarsEmptyButALossStillRed) {
    HandMadeRun run = betSizeRun();
    run.single(step::kHoursPlayed) = 0;
    const GridDescription g = run.draw(122).grid;
    EXPECT_EQ(g.text(2, 8), "");
    EXPECT_EQ(g.text(2, 9), "");
    EXPECT_EQ(g.cell(2, 9).back, colours::kRed);
}

TEST(BetTypePercentages, AllDoublesAreTheSoftAndHardDoublesTogether) {
    HandMadeRun run = betSizeRun();
    setGroups(
        run, 0,
        {{51, 10, 3, 7, 0, 50, -10}, {54, 300, 150, 100, 50, 3000, 600}, {55, 100, 40, 50, 10, 1000, -100}});
    const GridDescription g = run.draw(2).grid;
    EXPECT_EQ(g.text(7, 0), "All DD");
    // 400 doubles: 190 won (47.50%), 150 lost, 60 tied; 190 of 340 decided.
    EXPECT_EQ(rowTexts(g, 7), (std::vector<std::string>{"All DD", "40.00%", "32.00%", "47.50%", "37.50%",
                                                        "15.00%", "55.88%", "44.12%", "$400.00", "$50.00"}));
    // The insurance row: its bets against all bets and all nominal units.
    EXPECT_EQ(g.text(2, 1), "1.00%");
    EXPECT_EQ(g.text(2, 2), "0.80%");
    // No surrender marker lands on the surrender row's figures.
    for (int c = 1; c <= 9; ++c)
        EXPECT_EQ(g.text(3, c), "") << c;
    EXPECT_EQ(g.cell(1, 3).back, colours::kLightGrey);
    EXPECT_TRUE(g.mergeRow(0));
}

}  // namespace
