// The hand-depth layouts (3, 4, 22, 23), the streak tables (5, 30), the
// bankroll excursions (16), the units-per-hour table (24), the bonuses and
// streaks of every seat (17) and the deviation tables (27, 28), each from a
// hand-made run whose figures are worked out by hand.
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

// Reads the widths off column by column from 0, so a test can compare the whole row of them in one
// expectation and a failure prints every width.
std::vector<int> widths(const GridDescription& g) {
    std::vector<int> w;
    for (int c = 0; c < g.cols(); ++c)
        w.push_back(g.colWidth(c));
    return w;
}

// --- Hand depth ---------------------------------------------------------------

TEST(HandDepthLayouts, LabelsByHandOrByShoeDepth) {
    // The two labels expected at the top of the first column, rows 0 and 1, for a table drawn by
    // hand number or by shoe depth.
    struct Case {
        int table;
        bool shoeDepth;
        const char *topLeft, *header;
    };
    // Tables 3 and 22 share one layout of 13 columns, 4 and 23 another of 12, but only 3 and 4
    // carry labels that differ between the two modes or name the depth; 22 and 23 leave both
    // header cells empty.
    const Case cases[] = {{3, false, "", "Hand"}, {3, true, "", "Depth"},      {22, false, "", ""},
                          {22, true, "", ""},     {4, false, "Hand", "Depth"}, {4, true, "Shoe", "Depth"},
                          {23, true, "", ""}};
    for (const Case& c : cases) {
        HandMadeRun run;
        // The flag is written as -1 for true, so the value to tell apart from 0 is a nonzero one,
        // not 1.
        run.sim.DepthByQuarterDecks = c.shoeDepth ? -1 : 0;
        const GridDescription g = run.draw(c.table).grid;
        // Two header rows and 80 rows of hands; the count stays 82 by shoe depth too, where fewer
        // rows have a label.
        EXPECT_EQ(g.rows(), 82) << c.table;
        EXPECT_EQ(g.cols(), c.table == 3 || c.table == 22 ? 13 : 12) << c.table;
        EXPECT_EQ(g.text(0, 0), c.topLeft) << c.table << c.shoeDepth;
        EXPECT_EQ(g.text(1, 0), c.header) << c.table << c.shoeDepth;
        // By shoe depth, row r stands for (r - 2) quarter decks: row 6 is 4 x .25 = 1.00 and row
        // 33 is 31 x .25 = 7.75. From row 34 on the labels are blank, although the rows remain.
        // The leading zero is dropped below one deck.
        if (c.shoeDepth) {
            EXPECT_EQ(g.text(2, 0), ".00");
            EXPECT_EQ(g.text(3, 0), ".25");
            EXPECT_EQ(g.text(6, 0), "1.00");
            EXPECT_EQ(g.text(33, 0), "7.75");
            EXPECT_EQ(g.text(34, 0), "");
            EXPECT_EQ(g.text(81, 0), "");
        } else {
            // By hand, row r is hand r - 1, so the last row, 81, is hand 80.
            EXPECT_EQ(g.text(2, 0), "1");
            EXPECT_EQ(g.text(81, 0), "80");
        }
        EXPECT_EQ(g.cell(40, 5).back, colours::kGreen);
    }
}

TEST(HandDepthLayouts, HeadersAndWidths) {
    HandMadeRun run;
    run.metrics.gridWidth = 1000;
    GridDescription g = run.draw(3).grid;
    // A heading that spans several columns is repeated in each cell under it, so the row is
    // compared with its repeats.
    EXPECT_EQ(rowTexts(g, 0), (std::vector<std::string>{
                                  "", "Avg. Depth", "Avg. Depth", "Hands", "Hands", "Hands", "Units", "Units",
                                  "Units", "Dollars per Hour", "Dollars per Hour", "Average", "Average"}));
    EXPECT_EQ(rowTexts(g, 1),
              (std::vector<std::string>{"Hand", "Cards", "Shoe", "Won", "Lost", "Tied", "Total Bet",
                                        "Avg Bet", "Won/Lost", "Action", "Win Rate", "RC", "TC"}));
    // The thirteen widths add up to 14,650, a little under the 15,000 twips that 1,000 pixels make
    // at 15 twips each.
    EXPECT_EQ(widths(g),
              (std::vector<int>{951, 1055, 1085, 1325, 1325, 1325, 1325, 1115, 1325, 1205, 1190, 712, 712}));
    run.metrics.gridWidth = 1200;
    // The same run is drawn again with another grid width and font scale, so the widths below
    // depend on both settings and not on those of the first drawing.
    run.metrics.fontScale = 1.25f;
    g = run.draw(4).grid;
    EXPECT_EQ(rowTexts(g, 0),
              (std::vector<std::string>{"Hand", "", "Including Ties", "Including Ties", "Including Ties",
                                        "Excluding Ties", "Excluding Ties", "Distribution", "Distribution",
                                        "Advantage", "Advantage", ""}));
    EXPECT_EQ(rowTexts(g, 1), (std::vector<std::string>{"Depth", "Bets", "Won", "Lost", "Tied", "Won", "Lost",
                                                        "Percent", "Bets", "Units", "S.E.", "Splits"}));
    EXPECT_EQ(widths(g),
              (std::vector<int>{1365, 1710, 1462, 1462, 1462, 1462, 1462, 1462, 1462, 1538, 1438, 1462}));
}

// --- Streaks ------------------------------------------------------------------

// 1,000 hands; winning streaks: 200 of one hand, 10 of three, one longer
// than 20; losing streaks: 150 of one hand.
HandMadeRun streakRun() {
    HandMadeRun run;
    run.setRun(1000, 10);
    // Won, lost and tied add up to the 1,000 hands of the run: 430 + 480 + 90. Keep that sum when
    // changing one of them, since the shares below are worked out against 1,000.
    run.single(step::kSeatHandsWon, 0) = 430;
    run.single(step::kSeatHandsLost, 0) = 480;
    run.single(step::kSeatHandsTied, 0) = 90;
    // The first index holds winning streaks at 0 to 20, that is length - 1 with 20 for anything
    // longer, and losing streaks from 21 on in the same order. Index 2 is therefore three wins in
    // a row and index 21 a single loss.
    run.single(step::kHandStreaks, 0, 0) = 200;
    run.single(step::kHandStreaks, 2, 0) = 10;
    run.single(step::kHandStreaks, 20, 0) = 1;
    run.single(step::kHandStreaks, 21, 0) = 150;
    run.single(step::kHourStreaks, 0, 0) = 4;
    return run;
}

TEST(StreakTables, HandsInARow) {
    HandMadeRun run = streakRun();
    const GridDescription g = run.draw(5).grid;
    ASSERT_EQ(g.rows(), 23);
    EXPECT_EQ(g.text(1, 0), "Hands");
    // Longer than 20: one in 1,000 hands, 21 hands of time, 24 in the sums.
    EXPECT_EQ(rowTexts(g, 22), (std::vector<std::string>{">20", "1", "", "1,000", "", "0.1000%", "",
                                                         "2.1000%", "", "2.4000%", ""}));
    // Ten streaks in 1,000 hands are one in 100, or 1%; three hands each make 3% of the time. The
    // "at least" share adds the longer streaks: 3.0 + 2.4 = 5.4%.
    EXPECT_EQ(rowTexts(g, 4), (std::vector<std::string>{"3", "10", "", "100", "", "1.0000%", "", "3.0000%",
                                                        "", "5.4000%", ""}));
    // No streak of two hands leaves the whole row blank, even the "at least" column, where the
    // longer streaks would add up to 5.4%.
    EXPECT_EQ(rowTexts(g, 3), (std::vector<std::string>{"2", "", "", "", "", "", "", "", "", "", ""}));
    // At least one hand: 25.4%, 0.3 above the time spent, by the weight of 24.
    EXPECT_EQ(rowTexts(g, 2), (std::vector<std::string>{"1", "200", "150", "5", "7", "20.0000%", "15.0000%",
                                                        "20.0000%", "15.0000%", "25.4000%", "15.0000%"}));
    // Row 1 belongs to the header and is shaded; a figure cell such as (5, 3) stays white even
    // when it is empty.
    EXPECT_EQ(g.cell(1, 7).back, colours::kLightGrey);
    EXPECT_EQ(g.cell(5, 3).back, colours::kWhite);
    for (int c = 0; c <= 8; ++c)
        EXPECT_TRUE(g.mergeCol(c)) << c;
    EXPECT_FALSE(g.mergeCol(9));
}

TEST(StreakTables, HoursInARowAndASeatWithoutHands) {
    HandMadeRun run = streakRun();
    GridDescription g = run.draw(30).grid;
    EXPECT_EQ(g.text(1, 0), "Hours");
    // Four one-hour winning streaks in 10 hours: one in 2.5 hours (to even 2).
    EXPECT_EQ(rowTexts(g, 2),
              (std::vector<std::string>{"1", "4", "", "2", "", "40.000%", "", "40.000%", "", "40.000%", ""}));
    // The second seat has no figures in streakRun, so its cells must come out blank, not as zeros
    // or a division by no hands. The row labels do not depend on the seat and remain.
    run.window.curPlayer = 1;
    g = run.draw(5).grid;
    for (int r = 2; r <= 22; ++r)
        for (int c = 1; c <= 10; ++c)
            EXPECT_EQ(g.text(r, c), "") << r << "," << c;
    EXPECT_EQ(g.text(22, 0), ">20");
}

TEST(StreakTables, ColumnWidthsShareTheGrid) {
    HandMadeRun run;
    run.metrics.gridWidth = 1000;
    // 1,000 + 4 x 1,490 + 6 x 1,340 = 15,000: here the columns fill the grid exactly.
    EXPECT_EQ(widths(run.draw(5).grid),
              (std::vector<int>{1000, 1490, 1490, 1490, 1490, 1340, 1340, 1340, 1340, 1340, 1340}));
}

// --- Bankroll excursions --------------------------------------------------------

TEST(ExcursionTable, EverySeatByDepth) {
    HandMadeRun run;
    run.single(step::kNegativeExcursions, 0, 0) = 3;
    // Indexes are depth first, then seat: depth 8 of seat index 6 lands in the last column of the
    // last row, (8, 9), which checks both ends of the table at once.
    run.single(step::kNegativeExcursions, 8, 6) = 12345;
    run.metrics.gridWidth = 760;
    GridDescription g = run.draw(16).grid;
    ASSERT_EQ(g.rows(), 9);
    EXPECT_EQ(rowTexts(g, 1), (std::vector<std::string>{"Seat", "<=50", ">50", ">100", ">200", ">300", ">400",
                                                        ">500", ">750", ">1000"}));
    EXPECT_EQ(rowTexts(g, 2), (std::vector<std::string>{"1", "3", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(g.text(8, 9), "12,345");
    EXPECT_EQ(g.text(5, 0), "4");
    // The label column takes one share of 19 and a depth column two: 760 x 15 / 19 = 600 and twice
    // that is 1,200.
    EXPECT_EQ(g.colWidth(0), 600);
    EXPECT_EQ(g.colWidth(1), 1200);
    EXPECT_TRUE(g.mergeCol(0));
    run.metrics.gridWidth = 770;
    // With 12 twips to the pixel the same share is 770 x 12 / 19 = 486.3, cut to 486.
    run.metrics.twipsPerPixel = 12;
    EXPECT_EQ(run.draw(16).grid.colWidth(0), 486);
    // Every seat has its own row here, so there is no seat to choose.
    EXPECT_FALSE(run.draw(16).seatPanelVisible);
}

// --- Units per hour -------------------------------------------------------------

void setHours(HandMadeRun& run, int bucket, int hours) {
    // Bucket 0 counts the even hours, 1 and up the hours won; the losing bucket of the same size
    // lies 210 higher, so half a unit is 1 won and 211 lost.
    run.block.longs(step::kHourlyResultCounts)[static_cast<std::size_t>(bucket)] = hours;
}

TEST(UnitsPerHourTable, SharesOfHoursWonAndLost) {
    HandMadeRun run;
    // 10,000 hours: 4,000 even, 500 won half a unit, 2,000 won one unit, 500
    // lost half a unit, 3,000 lost one unit.
    setHours(run, 0, 4000);
    setHours(run, 1, 500);
    setHours(run, 2, 2000);
    setHours(run, 211, 500);
    setHours(run, 212, 3000);
    const GridDescription g = run.draw(24).grid;
    ASSERT_EQ(g.rows(), 212);
    // The cumulative columns run from the best result to the worst. Even or better is 40 + 5 + 20
    // = 65%, and the losing side carries on from there: 65 + 5 = 70% in the next row, then 70 + 30
    // = 100%.
    EXPECT_EQ(rowTexts(g, 2),
              (std::vector<std::string>{"0", "4,000", "40.000%", "65.0%", "", "0.000%", "65.0%"}));
    EXPECT_EQ(rowTexts(g, 3),
              (std::vector<std::string>{"<1", "500", "5.000%", "25.0%", "500", "5.000%", "70.0%"}));
    EXPECT_EQ(rowTexts(g, 4),
              (std::vector<std::string>{"1", "2,000", "20.000%", "20.0%", "3,000", "30.000%", "100.0%"}));
    // A size without hours has a blank count but still prints its shares, and the losing side's
    // cumulative share holds at 100% down to the last row.
    EXPECT_EQ(rowTexts(g, 5), (std::vector<std::string>{"2", "", "0.000%", "0.0%", "", "0.000%", "100.0%"}));
    EXPECT_EQ(g.text(210, 0), "207");
    EXPECT_EQ(g.text(211, 0), ">207");
    EXPECT_EQ(g.text(211, 6), "100.0%");
    EXPECT_EQ(g.cell(1, 4).back, colours::kLightGrey);
    for (int c = 0; c <= 6; ++c)
        EXPECT_TRUE(g.mergeCol(c)) << c;
}

TEST(UnitsPerHourTable, ASeatWithoutHoursShowsOnlyLabelsAndTheWidths) {
    HandMadeRun run;
    run.metrics.gridWidth = 1000;
    const GridDescription g = run.draw(24).grid;
    for (int r = 2; r <= 211; ++r)
        for (int c = 1; c <= 6; ++c)
            EXPECT_EQ(g.text(r, c), "") << r << "," << c;
    EXPECT_EQ(widths(g), (std::vector<int>{1250, 2234, 2234, 2234, 2234, 2234, 2234}));
}

// --- Bonuses and streaks of every seat ----------------------------------------------

TEST(BonusesAndStreaksTable, EverySeatOrItsSums) {
    HandMadeRun run;
    run.metrics.gridWidth = 1000;
    for (int s = 0; s < 7; ++s) {
        // Figures that differ from seat to seat show up a row mix-up: seat index 2 must give 42
        // blackjacks and a longest winning streak of 14 in grid row 4.
        run.single(step::kSeatBlackjacks, s) = 40 + s;
        run.single(step::kSeatFiveSixCardUnbust, s) = 1000;
        run.block.integers(step::kSeatLongestWinStreak)[static_cast<std::size_t>(s)] =
            static_cast<std::int16_t>(12 + s);
    }
    run.block.longs(step::kSeatSuitedBlackjacks)[2] = 5;
    GridDescription g = run.draw(17).grid;
    EXPECT_EQ(rowTexts(g, 1), (std::vector<std::string>{"Seat", "Unbust", "21", "6-7-8", "7-7-7", "Total",
                                                        "Suited", "Win", "Lose", "Tie", "BJ"}));
    EXPECT_EQ(rowTexts(g, 4),
              (std::vector<std::string>{"3", "1,000", "", "", "", "42", "5", "14", "", "", ""}));
    EXPECT_EQ(g.colWidth(0), 1064);
    EXPECT_EQ(g.colWidth(1), 1514);
    EXPECT_EQ(g.colWidth(7), 1199);
    // Summing a multi-hand player's hands leaves his extra seat blank.
    run.window.sumMultiHandPlayers = true;
    // The mark is by seat index, so index 2 empties row 4 but for its label, while the next seat
    // keeps its 43 in row 5.
    run.window.extraHandSeat[2] = true;
    g = run.draw(17).grid;
    EXPECT_EQ(rowTexts(g, 4), (std::vector<std::string>{"3", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(g.text(5, 5), "43");
    // The mark on the extra seat stays set; it has no effect once summing is off, and the 42
    // returns.
    run.window.sumMultiHandPlayers = false;
    EXPECT_EQ(run.draw(17).grid.text(4, 5), "42");
    // The all-seats view fills one row.
    run.window.allSeatsView = true;
    g = run.draw(17).grid;
    EXPECT_EQ(g.text(2, 5), "40");
    // The other rows keep their seat labels and lose their figures.
    EXPECT_EQ(g.text(3, 5), "");
    EXPECT_EQ(g.text(3, 0), "2");
}

// --- Deviations and variances ------------------------------------------------------

// At the count 0 (count row 40, grid row 42): 100 rounds, real squares
// 132.25, normalized squares 72.25 (hundredths in the block); 4 hours.
HandMadeRun deviationRun() {
    HandMadeRun run;
    run.single(step::kTcVarianceRounds, 40, 0) = 100;
    // The sums are a hundred times the squares: 13,225 stands for 132.25, which over 100 rounds is
    // 1.3225 a hand.
    run.dbl(step::kTcRealVarianceSums, 40, 0) = 13225;
    run.dbl(step::kTcVarianceSums, 40, 0) = 7225;
    run.dbl(step::kVarianceHours) = 4;
    return run;
}

TEST(DeviationTables, DeviationsAndVariances) {
    HandMadeRun run = deviationRun();
    GridDescription g = run.draw(27).grid;
    // sqrt(1.3225), sqrt(132.25), sqrt(132.25 / 4); sqrt(0.7225) ...; no
    // shoes yet, so nothing per shoe.
    EXPECT_EQ(rowTexts(g, 42),
              (std::vector<std::string>{"0", "1.15", "11.50", "5.75", "", ".85", "8.50", "4.25", ""}));
    EXPECT_EQ(g.text(0, 1), "Real Standard Deviation");
    EXPECT_EQ(g.text(0, 5), "Normalized Standard Deviation");
    g = run.draw(28).grid;
    // Table 28 shows the same figures before the square root: 1.3225, times 100 for a hundred
    // hands, and 132.25 / 4 = 33.0625 for an hour.
    EXPECT_EQ(rowTexts(g, 42),
              (std::vector<std::string>{"0", "1.32", "132.25", "33.06", "", ".72", "72.25", "18.06", ""}));
    // A count without rounds stays blank rather than zero, with its background kept.
    EXPECT_EQ(g.text(41, 1), "");
    EXPECT_EQ(g.cell(41, 1).back, colours::kGreen);
    // Shoes alone were lacking for the per-shoe column: 132.25 / 25 = 5.29, whose root is 2.30.
    run.dbl(step::kShoesDealt) = 25;
    EXPECT_EQ(run.draw(27).grid.text(42, 4), "2.30");
}

TEST(DeviationTables, TheTableAskedForDecidesItsFigures) {
    HandMadeRun run = deviationRun();
    // The drawing must follow its argument, not the table on the screen; taking shownTable instead
    // would give 1.15 under a deviation heading.
    run.window.shownTable = 27;  // the spreadsheet link draws table 28 meanwhile
    const GridDescription g = run.draw(28).grid;
    EXPECT_EQ(g.text(0, 1), "Real Variance");
    EXPECT_EQ(g.text(42, 1), "1.32");
}

TEST(DeviationTables, LabelsAndWidths) {
    HandMadeRun run;
    run.metrics.gridWidth = 1050;
    const GridDescription g = run.draw(28).grid;
    // Counts run downwards from high to low, count = 42 - row, with the open-ended rows at 2 and
    // 82. The labels are there though the run holds no figures.
    EXPECT_EQ(g.text(2, 0), ">39");
    EXPECT_EQ(g.text(41, 0), "+1");
    EXPECT_EQ(g.text(42, 0), "0");
    EXPECT_EQ(g.text(43, 0), "-1");
    EXPECT_EQ(g.text(82, 0), "<-39");
    EXPECT_EQ(g.colWidth(0), 765);
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(g.colWidth(c), 1826) << c;
    EXPECT_EQ(rowTexts(g, 1),
              (std::vector<std::string>{"", "Hand", "100", "Hour", "Shoe", "Hand", "100", "Hour", "Shoe"}));
}

}  // namespace
