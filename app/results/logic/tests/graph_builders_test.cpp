// The charts of the graphs window over small hand-made results whose
// figures are worked out by hand.
#include "app/results/logic/graph_builders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "common/results/results_figures.h"

namespace graph_builders_cases {
namespace {

using testing::ElementsAre;
using namespace zb::results;
namespace gstep = zb::results::step;

// The shared fixture of the chart tests. A test writes just the cells its figures need and counts
// on the untouched ones reading as zero, so an expected row or label that is absent means no data
// was set there.
struct GraphRun {
    zb::ResultsBlock block;
    zb::SimSetupRecord sim;
    zb::SeatSetupRecord seats;

    // Hands out a reference, so tests use it to write as well as read. What i, j and k stand for
    // depends on the step: count and seat for the count tables, up card, hand row and seat for the
    // dealt hands.
    double& cell(int stepNumber, int i, int j = 0, int k = 0) { return block.single(stepNumber, i, j, k); }

    // The two seat arguments count differently: seat is a zero-based index (0 is titled "Seat 1"),
    // while charted, used by the multi-player charts, lists seat numbers from 1. Options come by
    // value, so whatever RedrawGraph changes in them is lost to the caller.
    zb::chart::ChartDescription draw(const std::string& name, int seat = 0, std::vector<int> charted = {1},
                    GraphOptions options = {}) {
        // The group is derived from the name, so a test cannot pair a chart with the wrong group.
        GraphInputs in{block, sim, seats, name, chartGroupOf(name), seat, std::move(charted), false, options};
        return RedrawGraph(in, options);
    }
};

// Reads one row across all series, in series order, so that a test can compare a whole row at
// once.
std::vector<double> rowValues(const zb::chart::ChartDescription& chart, int row) {
    std::vector<double> values;
    for (int s = 0; s < chart.columns(); ++s)
        values.push_back(chart.value(row, s).value_or(-999));
    return values;
}

// Running count c is index 70 - c, true count c index 40 - c.
int rc(int count) {
    return 70 - count;
}
// The index falls as the count rises: tc(5) is 35 and tc(-3) is 43. Builders that label rows in
// ascending order therefore walk the indices backwards.
int tc(int count) {
    return 40 - count;
}

TEST(GraphBuilders, CountWonLostKeepsCountsWithinTwentyPercent) {
    GraphRun run;
    // Bets and results are kept in tenths of a unit, so 500 and 100 mean 50 units bet and 10 won.
    // The advantage is their quotient and needs no scaling.
    const auto set = [&](int k, float won, float lost, float bet, float unitsWon) {
        run.cell(gstep::kRcHandsWon, k, 0) = won;
        run.cell(gstep::kRcHandsLost, k, 0) = lost;
        run.cell(gstep::kRcUnitsBet, k, 0) = bet;
        run.cell(gstep::kRcUnitsWonLost, k, 0) = unitsWon;
    };
    set(rc(5), 3, 2, 500, 100);   // 10 won on 50 bet: exactly 20 %, kept
    set(rc(4), 3, 2, 1000, 201);  // 20.1 %: left out
    set(rc(0), 1, 1, 100, -10);   // -10 %
    set(rc(-3), 5, 0, 100, 10);   // won but never lost: left out
    set(rc(-9), 0, 4, 100, -10);  // lost but never won: left out
    const zb::chart::ChartDescription chart = run.draw("Running Count Won/Lost");
    EXPECT_EQ(chart.kind, zb::chart::ChartKind::Combination);
    EXPECT_EQ(chart.title, "       Running Count Won/Lost & Advantage - Seat 1");
    EXPECT_THAT(chart.rowLabels, ElementsAre("0", "5")) << "count 0 is written 0";
    // The first column is the advantage as a fraction, the second the units won: -10 / 100 = -0.1
    // and -10 / 10 = -1. The quotient is a float widened to double, so the exact comparison needs
    // -0.1f and would fail against the double -0.1.
    EXPECT_THAT(rowValues(chart, 0), ElementsAre(static_cast<double>(-0.1f), -1.0));
    EXPECT_THAT(rowValues(chart, 1), ElementsAre(static_cast<double>(0.2f), 10.0));
    EXPECT_TRUE(chart.series[1].secondaryAxis);
    EXPECT_EQ(chart.secondaryAxis.format, "0.0E+##_);[RED]-0.0E+##");
}

TEST(GraphBuilders, HalfPointTrueCountsAreLabelledWithOneDecimal) {
    GraphRun run;
    run.seats.SeatHalfTcChar[0] = 'Y';
    // Both ends of the range and the three indices around zero. With half points the label is (40
    // - k) / 2, so index 1 gives 19.5 and 41 gives -0.5; with whole counts the same indices give
    // 39 and -1.
    for (const int k : {1, 39, 40, 41, 79}) {
        // A win and a loss are both needed, as a count lacking either gets no row. No units are
        // won, so the advantage is 0 and the twenty percent limit does not interfere.
        run.cell(gstep::kTcHandsWon, k, 0) = 1;
        run.cell(gstep::kTcHandsLost, k, 0) = 1;
        run.cell(gstep::kTcUnitsBet, k, 0) = 100;
    }
    EXPECT_THAT(run.draw("True Count Won/Lost").rowLabels,
                ElementsAre("-19.5", "-0.5", "0.0", "0.5", "19.5"));
    run.seats.SeatHalfTcChar[0] = 'N';
    EXPECT_THAT(run.draw("True Count Won/Lost").rowLabels, ElementsAre("-39", "-1", "0", "1", "39"));
}

TEST(GraphBuilders, SummarySharesAddUpToAHundredAndCountZeroIsPositive) {
    GraphRun run;
    // Blackjacks are a figure of their own here, added to the wins rather than contained in them:
    // 40 + 30 + 10 + 20 makes the 100 hands of the first case.
    const auto set = [&](int k, float won, float lost, float tied, float blackjacks) {
        run.cell(gstep::kRcHandsWon, k, 0) = won;
        run.cell(gstep::kRcHandsLost, k, 0) = lost;
        run.cell(gstep::kRcHandsTied, k, 0) = tied;
        run.cell(gstep::kRcBlackjacks, k, 0) = blackjacks;
    };
    set(rc(0), 40, 30, 10, 20);
    zb::chart::ChartDescription chart = run.draw("Summary Chart");
    EXPECT_EQ(chart.kind, zb::chart::ChartKind::Doughnut);
    ASSERT_THAT(chart.rowLabels, ElementsAre("Positive Counts")) << "no negative counts: one row";
    // The columns run won, blackjacks, lost, tied, which is not the order of the arguments of set.
    EXPECT_THAT(rowValues(chart, 0), ElementsAre(40, 20, 30, 10));
    set(rc(-30), 10, 10, 0, 0);
    set(rc(-70), 1, 1, 1, 1);
    chart = run.draw("Summary Chart");
    ASSERT_THAT(chart.rowLabels, ElementsAre("Positive Counts", "Negative Counts"));
    // The two negative counts are pooled before the shares are taken: 11 won, 1 blackjack, 11 lost
    // and 1 tied make 24. Index 140, the lowest running count, belongs to the pool as well.
    const auto negative = rowValues(chart, 1);
    EXPECT_NEAR(negative[0] + negative[1] + negative[2] + negative[3], 100.0, 1e-9);
    EXPECT_NEAR(negative[1], 100.0 / 24, 1e-9) << "one blackjack of 24 hands";
}

TEST(GraphBuilders, FloatingAdvantageNeedsTwentyThousandHands) {
    GraphRun run;
    // Seven boundaries, 104 to 728, split the shoe into eight ranges. Each range ends one card
    // before the next boundary, hence "Cards 1-103" and then "Cards 104-207", and the last one is
    // open-ended.
    for (int n = 1; n <= 7; ++n)
        run.sim.FloatDeckRanges[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(104 * n);
    // The indices are card range, count and seat. Splits count towards the minimum: 19,000 + 1,000
    // just reaches 20,000, while the next range has 19,999 hands and no splits and falls one
    // short.
    run.cell(gstep::kFaHands, 0, 1, 0) = 19000;
    run.cell(gstep::kFaSplits, 0, 1, 0) = 1000;
    run.cell(gstep::kFaUnitsBet, 0, 1, 0) = 1000;
    run.cell(gstep::kFaUnitsWonLost, 0, 1, 0) = 12.3f;
    run.cell(gstep::kFaHands, 1, 1, 0) = 19999;
    run.cell(gstep::kFaUnitsBet, 1, 1, 0) = 1000;
    run.cell(gstep::kFaUnitsWonLost, 1, 1, 0) = 50;
    const zb::chart::ChartDescription chart = run.draw("Floating Advantage");
    EXPECT_EQ(chart.kind, zb::chart::ChartKind::Surface);
    EXPECT_EQ(chart.rows(), 11);
    EXPECT_EQ(chart.rowLabels[0], "0");
    EXPECT_EQ(chart.rowLabels[10], "+10");
    ASSERT_EQ(chart.columns(), 8);
    EXPECT_EQ(chart.series[0].name, "Cards 1-103");
    EXPECT_EQ(chart.series[1].name, "Cards 104-207");
    EXPECT_EQ(chart.series[7].name, "Cards 728-End");
    // Row 1 is the count +1 and column 0 the first card range. Bet and result are both in tenths,
    // so 12.3 / 1000 is the advantage as it stands, 0.0123.
    EXPECT_DOUBLE_EQ(*chart.value(1, 0), static_cast<double>(12.3f / 1000.0f));
    EXPECT_EQ(*chart.value(1, 1), 0.0) << "19,999 hands show 0";
}

TEST(GraphBuilders, HandDepthAdvantageIsCappedAndNeedsItsShareOfBets) {
    GraphRun run;
    // Sets the threshold for the rows below: 0.0001 of 1,000,000 is 100, and a row must have bet
    // more than that for its advantage to be shown.
    run.block.singles(gstep::kSeatUnitsBet)[0] = 1'000'000;
    const auto set = [&](int h, float bet, float won) {
        run.cell(gstep::kDepthUnitsBet, h, 0) = bet;
        run.cell(gstep::kDepthUnitsWon, h, 0) = won;
    };
    set(0, 100, 50);       // exactly 0.0001 of the seat's bets: 0
    set(1, 10000, 3500);   // 35 %: shown as 30 %
    set(2, 10000, 2000);   // 20 %
    set(4, 10000, -1000);  // -10 %
    const zb::chart::ChartDescription chart = run.draw("Hand Depth Won/Lost");
    // A hand below the threshold keeps its row with an advantage of 0; a hand with no bets at all
    // gets no row. The labels are the row index plus one.
    ASSERT_THAT(chart.rowLabels, ElementsAre("1", "2", "3", "5")) << "hand 4 had no bets";
    EXPECT_EQ(*chart.value(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(*chart.value(1, 0), static_cast<double>(0.3f));
    EXPECT_NEAR(*chart.value(2, 0), 0.2, 1e-6);
    EXPECT_NEAR(*chart.value(3, 0), -0.1, 1e-6);
    // The cap applies to the advantage alone: the units won stay at 3500 / 10 = 350 although the
    // 35 % beside them is drawn as 30 %.
    EXPECT_EQ(*chart.value(1, 1), 350.0) << "units won";

    // The multi-player chart follows the same threshold and cap, so the same figures must give the
    // same rows. Its seat comes from the default charted list, seat 1.
    const zb::chart::ChartDescription mp = run.draw("MP Hand Depth");
    ASSERT_THAT(mp.rowLabels, ElementsAre("1", "2", "3", "5"));
    EXPECT_EQ(*mp.value(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(*mp.value(1, 0), static_cast<double>(0.3f));
    EXPECT_TRUE(run.draw("Hand Depth Won/Lost", 1).rowLabels.empty()) << "a seat that never bet";
}

TEST(GraphBuilders, HandDepthPercentagesListHandsThatWerePlayed) {
    GraphRun run;
    run.cell(gstep::kDepthHandsWon, 0, 0) = 4;
    run.cell(gstep::kDepthHandsLost, 0, 0) = 5;
    run.cell(gstep::kDepthHandsTied, 0, 0) = 1;
    // One tied hand result is enough for a row: hand 4 was neither won nor lost and is still
    // listed.
    run.cell(gstep::kDepthHandsTied, 3, 0) = 2;
    const zb::chart::ChartDescription chart = run.draw("Hand Depth Percentages");
    EXPECT_TRUE(chart.stacked);
    EXPECT_EQ(chart.valueAxis.scale, AxisScale::PercentOfRow);
    EXPECT_THAT(chart.rowLabels, ElementsAre("1", "4"));
    // The values stay plain hand counts; the percent-of-row scale turns 4, 5 and 1 into shares
    // when the chart is drawn.
    EXPECT_THAT(rowValues(chart, 0), ElementsAre(4, 5, 1));
}

TEST(GraphBuilders, StreaksHaveTwentyRowsAndLeaveTheLastEntriesOut) {
    GraphRun run;
    // Two runs of 21 entries lie one after the other: wins from index 0, losses from 21. The
    // twenty-first entry of each, 20 and 41, is left out, and the 99s placed there show up if a
    // loop runs one too far.
    run.cell(gstep::kHandStreaks, 0, 0) = 7;
    run.cell(gstep::kHandStreaks, 21, 0) = 6;
    run.cell(gstep::kHandStreaks, 20, 0) = 99;
    run.cell(gstep::kHandStreaks, 41, 0) = 99;
    zb::chart::ChartDescription chart = run.draw("Hands in a Row");
    EXPECT_EQ(chart.title, "       Streaks (Hands in a Row) - Seat 1");
    EXPECT_EQ(chart.valueAxis.scale, AxisScale::Log);
    ASSERT_EQ(chart.rows(), 20);
    EXPECT_EQ(chart.series[0].name, "Won");
    EXPECT_THAT(rowValues(chart, 0), ElementsAre(7, 6));
    for (int r = 0; r < 20; ++r)
        for (const double v : rowValues(chart, r))
            EXPECT_NE(v, 99) << "row " << r;
    EXPECT_EQ(run.draw("Hours in a Row").rows(), 20) << "also with no streaks";
    // The hourly chart puts the losses first, the opposite of the hands chart above.
    EXPECT_EQ(run.draw("Hours in a Row").series[0].name, "Lost");

    // Wins and losses take 210 entries each, so class 7 is index 6 for wins and 210 + 6 = 216 for
    // losses. A class needs both to get a row, which is why class 4 is missing. Entries 209 and
    // 419 are the last of each half.
    run.block.longs(gstep::kHourlyResultCounts)[3] = 5;    // class 4 won, never lost
    run.block.longs(gstep::kHourlyResultCounts)[6] = 2;    // class 7 won ...
    run.block.longs(gstep::kHourlyResultCounts)[216] = 3;  // ... and lost
    run.block.longs(gstep::kHourlyResultCounts)[209] = 8;  // never charted
    run.block.longs(gstep::kHourlyResultCounts)[419] = 8;
    chart = run.draw("Units per Hour");
    ASSERT_THAT(chart.rowLabels, ElementsAre("7"));
    EXPECT_THAT(rowValues(chart, 0), ElementsAre(3, 2)) << "lost, then won";
}

TEST(GraphBuilders, MultiPlayerRowsNeedOneSeatsData) {
    GraphRun run;
    // The seat here is a zero-based index: 1 is seat 2 and 4 is seat 5, matching the charted list
    // {2, 5}.
    const auto set = [&](int k, int seat, float won, float lost, float bet, float unitsWon) {
        run.cell(gstep::kRcHandsWon, k, seat) = won;
        run.cell(gstep::kRcHandsLost, k, seat) = lost;
        run.cell(gstep::kRcUnitsBet, k, seat) = bet;
        run.cell(gstep::kRcUnitsWonLost, k, seat) = unitsWon;
    };
    set(rc(0), 1, 2, 2, 1000, 20);    // seat 2: 2 %
    set(rc(10), 4, 2, 2, 1000, 50);   // seat 5: 5 %, never shown
    set(rc(-2), 4, 2, 2, 1000, -49);  // seat 5: -4.9 %
    // The result of 50 on 1,000 bet is exactly 5 % and drops out, while the -4.9 % of the same
    // seat stays, so the two cases stand on either side of the limit.
    const zb::chart::ChartDescription chart = run.draw("MP Running Count Advantage", 0, {2, 5});
    EXPECT_EQ(chart.kind, zb::chart::ChartKind::Line);
    ASSERT_EQ(chart.columns(), 2);
    // The names number the charted seats by their place in the list, so seats 2 and 5 appear as
    // "Seat 1" and "Seat 2".
    EXPECT_EQ(chart.series[0].name, "Seat 1");
    EXPECT_EQ(chart.series[1].name, "Seat 2");
    ASSERT_THAT(chart.rowLabels, ElementsAre("-2", "0"));
    // A row appears once one charted seat has a figure for it; the other seat is then filled with
    // 0.0 rather than left without a value.
    EXPECT_THAT(rowValues(chart, 0), ElementsAre(0.0, static_cast<double>(-49.0f / 1000)));
    EXPECT_THAT(rowValues(chart, 1), ElementsAre(static_cast<double>(20.0f / 1000), 0.0));

    // The seventh seat in dark green (on the grey ground: the gradient's
    // green lightens it).
    GraphOptions grey;
    grey.backdrop = false;
    const zb::chart::ChartDescription seven =
        run.draw("MP Running Count Advantage", 0, {1, 2, 3, 4, 5, 6, 7}, grey);
    ASSERT_EQ(seven.columns(), 7);
    EXPECT_EQ(seven.series[6].colour, (zb::chart::Rgb{0, 128, 0}));
    // The seventh series alone carries a colour of its own. The sixth has none set and takes its
    // colour from the turn when it is drawn.
    EXPECT_FALSE(run.draw("MP Running Count Advantage", 0, {1, 2, 3, 4, 5, 6}, grey).series[5].colour);
    EXPECT_EQ(run.draw("MP Running Count Advantage", 0, {}).columns(), 0);
}

// 10,000 hands at true counts +5 (one hand) and +1; the lone hand holds
// exactly 0.0001 of them.
TEST(GraphBuilders, DistributionsBettingAndCumulativeResultsByCount) {
    GraphRun run;
    const auto set = [&](int k, float hands, float bet, float won) {
        run.cell(gstep::kTcHands, k, 0) = hands;
        run.cell(gstep::kTcUnitsBet, k, 0) = bet;
        run.cell(gstep::kTcUnitsWonLost, k, 0) = won;
    };
    set(tc(5), 1, 100, 50);
    set(tc(1), 9997, 10000, -150);
    // Splits count as hands here: 9,997 + 2 + the lone hand at +5 make the 10,000 on which the
    // shares rest. Without them the lone hand's share would rise above 0.0001 and its row would
    // appear.
    run.cell(gstep::kTcSplits, tc(1), 0) = 2;
    set(tc(-3), 0, 0, 0);
    run.cell(gstep::kTcSplits, tc(-3), 0) = 0;

    zb::chart::ChartDescription chart = run.draw("True Count Distribution");
    EXPECT_EQ(chart.valueAxis.scale, AxisScale::Log);
    EXPECT_EQ(chart.valueAxis.format, "#.###%");
    ASSERT_THAT(chart.rowLabels, ElementsAre("1")) << "a share of exactly 0.0001 is left out";
    EXPECT_DOUBLE_EQ(*chart.value(0, 0), 0.9999);
    // The second column is the share of the units bet, 10,000 of 10,100, over the bets of all
    // counts, including the count that is left out.
    EXPECT_DOUBLE_EQ(*chart.value(0, 1), 10000.0 / 10100);

    chart = run.draw("True Count Betting");
    ASSERT_THAT(chart.rowLabels, ElementsAre("1", "5")) << "every count with a hand";
    EXPECT_THAT(rowValues(chart, 1), ElementsAre(10, 10));
    // The columns are the units bet in all and the average bet: 10,000 tenths are 1,000 units,
    // over 9,997 hands and 2 splits. The hand at +5 gives 10 for both because it is a single hand.
    EXPECT_THAT(rowValues(chart, 0), ElementsAre(1000, static_cast<double>(1000.0f / 9999.0f)));
    set(tc(2), 4, 0, 0);
    // The four hands just added at +2 put a new row between those of +1 and +5, so row 1 is now
    // the count 2. The entry also stays for the cumulative chart below, where it supplies the
    // first row.
    EXPECT_THAT(rowValues(run.draw("True Count Betting"), 1), ElementsAre(0, 0)) << "a row with nothing bet";

    chart = run.draw("True Count Cumulative");
    ASSERT_THAT(chart.rowLabels, ElementsAre("2", "1")) << "from the highest count down";
    // Summed down to +1 the units are 50 + 0 - 150 = -100 tenths, which is -10 units. The count +5
    // has no row, its share being 1 of 10,004 hands, but leaving its 50 out of the sum would give
    // -15.
    EXPECT_DOUBLE_EQ(*chart.value(1, 1), -10.0) << "the left-out count's units are in the total";
    // The advantage is cumulative too: the summed result over the summed bets, 10,000 + 100, and
    // not a mean of the advantages of the rows.
    EXPECT_DOUBLE_EQ(*chart.value(1, 0), -100.0 / 10100);
}

TEST(GraphBuilders, PercentagesAreHandCountsOnAPercentScale) {
    GraphRun run;
    // A count with nothing but a tie still gets its row, unlike in the won/lost chart, which asks
    // for both a win and a loss.
    run.cell(gstep::kRcHandsTied, rc(-4), 0) = 1;
    run.cell(gstep::kRcHandsWon, rc(3), 0) = 6;
    run.cell(gstep::kRcHandsLost, rc(3), 0) = 2;
    zb::chart::ChartDescription chart = run.draw("Running CountPercentages");
    EXPECT_EQ(chart.title, "       Running Count Won/Lost/Tied - Seat 1");
    EXPECT_EQ(chart.valueAxis.scale, AxisScale::PercentOfRow);
    ASSERT_THAT(chart.rowLabels, ElementsAre("-4", "3"));
    EXPECT_THAT(rowValues(chart, 0), ElementsAre(0, 0, 1));
    EXPECT_THAT(rowValues(chart, 1), ElementsAre(6, 2, 0));
    // The name that draws this chart has no space before "Percentages". The tidier spelling
    // matches nothing and gives a chart without rows, so a corrected menu name would lose the
    // chart.
    EXPECT_TRUE(run.draw("Running Count Percentages").rowLabels.empty());
}

// Dealt hands: D, W and B of hard 12 (row 10) and of a pair of aces (soft
// row 10) against the ace (up card 9) and the 6 (up card 4).
TEST(GraphBuilders, DealtHandsRunAceFirstOverThirtyFourHands) {
    GraphRun run;
    // The divisor of the percentage of dealt hands: 50 hands of 1,000 rounds is 0.05.
    run.block.singles(gstep::kSeatRoundsPlayed)[0] = 1000;
    run.cell(gstep::kHardHandCount, 9, 10, 0) = 50;
    run.cell(gstep::kHardHandUnitsBet, 9, 10, 0) = 500;
    run.cell(gstep::kHardHandUnitsWon, 9, 10, 0) = 500;  // won what was bet
    run.cell(gstep::kSoftPairHandCount, 4, 10, 0) = 8;
    run.cell(gstep::kSoftPairHandUnitsBet, 4, 10, 0) = 200;
    run.cell(gstep::kSoftPairHandUnitsWon, 4, 10, 0) = -40;
    // A result without a hand count or a bet, so that the average bet and the result per hand
    // would divide by zero unless the builder guards against it.
    run.cell(gstep::kHardHandUnitsWon, 4, 10, 0) = 30;  // won with no hand dealt
    zb::chart::ChartDescription chart = run.draw("Advantage");
    EXPECT_EQ(chart.title, "       Hands Dealt (Advantage) - Seat 1");
    EXPECT_EQ(chart.kind, zb::chart::ChartKind::Surface);
    ASSERT_EQ(chart.rows(), 34);
    ASSERT_EQ(chart.columns(), 10);
    // The ace is kept last among the up cards, index 9, but charted first, so an up card of index
    // u stands in column u + 1: the 6, index 4, is column 5.
    EXPECT_EQ(chart.series[0].name, "A");
    EXPECT_EQ(chart.series[9].name, "10");
    EXPECT_EQ(chart.rowLabels[0], "5");
    EXPECT_EQ(chart.rowLabels[14], "19");
    EXPECT_EQ(chart.rowLabels[15], "A,2");
    EXPECT_EQ(chart.rowLabels[23], "A,X");
    EXPECT_EQ(chart.rowLabels[24], "A,A");
    EXPECT_EQ(chart.rowLabels[25], "2,2");
    EXPECT_EQ(chart.rowLabels[33], "X,X");
    // Chart rows, not data rows: the hard hands start at 5, so hard 12 is row 12 - 5 = 7. Fifteen
    // hard hands and nine soft ones come before the pairs, which puts A,A in row 24.
    const int hard12 = 7, aces = 24;
    EXPECT_EQ(*chart.value(hard12, 0), 1.0) << "won = bet is 100 %";
    EXPECT_DOUBLE_EQ(*chart.value(aces, 5), static_cast<double>(-0.2f));
    EXPECT_EQ(*run.draw("Average Bet").value(hard12, 5), 0.0) << "D = 0 gives 0";
    EXPECT_EQ(*run.draw("Won/Lost per Hand").value(hard12, 5), 0.0);
    // The bet is in tenths and the count is not: 200 / 10 / 8 hands = 2.5 units.
    EXPECT_DOUBLE_EQ(*run.draw("Average Bet").value(aces, 5), 2.5);
    EXPECT_DOUBLE_EQ(*run.draw("Percentage of Dealt Hands").value(hard12, 0), static_cast<double>(0.05f));
    EXPECT_EQ(run.draw("Average Bet").valueAxis.format, "#######.0");
}

TEST(GraphBuilders, BetSizesAndHandTypes) {
    GraphRun run;
    const auto set = [&](int row, float won, float lost, float tied, float bet, float unitsWon) {
        // The order of this array is the column order of the step: all hands, won, lost, tied,
        // units bet, units won. The total is derived from the three outcomes so that the figures
        // of a row agree.
        const float figures[] = {won + lost + tied, won, lost, tied, bet, unitsWon};
        for (int c = 0; c < 6; ++c)
            run.cell(gstep::kBetGroupResults, c, row, 0) = figures[c];
    };
    set(0, 4, 5, 1, 100, -10);  // bet size 1
    set(3, 3, 1, 0, 160, 80);   // bet size 4
    set(52, 2, 7, 0, 90, -35);  // surrender
    zb::chart::ChartDescription chart = run.draw("Bet Size");
    EXPECT_EQ(chart.title, "       Bet Size - Seat 1") << "the menu's Bet Size draws Units Bet";
    ASSERT_THAT(chart.rowLabels, ElementsAre("1", "4"));
    EXPECT_THAT(rowValues(chart, 0), ElementsAre(40, 50, 10));
    chart = run.draw("Units Bet Percentages");
    ASSERT_THAT(chart.rowLabels, ElementsAre("1", "4"));
    // Each outcome is weighted by the bet size and set against the units bet. At size 4 with 160
    // tenths bet, three wins give 4 x 3 x 1000 / 160 = 75 and one loss gives 25.
    EXPECT_THAT(rowValues(chart, 1), ElementsAre(75, 25, 0)) << "4 x 3 x 1000 / 160, ...";
    chart = run.draw("Hand Types W/L/T");
    ASSERT_THAT(chart.rowLabels, ElementsAre("Insure", "Surrender", "Split", "Soft-DD", "Hard-DD"));
    // Hand types without data keep their row, so the chart has the same five rows for any run; bet
    // sizes without data are dropped.
    EXPECT_THAT(rowValues(chart, 0), ElementsAre(0, 0, 0, 0)) << "never insured: a row of 0";
    // The fourth column is the result as kept, -35, not divided by ten.
    EXPECT_THAT(rowValues(chart, 1), ElementsAre(2, 7, 0, -35));
    EXPECT_THAT(rowValues(run.draw("Hand Types Units"), 1), ElementsAre(90, -35));
}

TEST(GraphBuilders, SpreadAgainstAdvantageIsWonPerUnitBet) {
    GraphRun run;
    run.cell(gstep::kBetGroupResults, 1, 1, 1) = 5;   // seat 2 won at bet sizes 2 ...
    run.cell(gstep::kBetGroupResults, 1, 11, 1) = 1;  // ... and 12
    run.block.singles(gstep::kSeatUnitsBet)[1] = 1000;
    run.block.singles(gstep::kSeatUnitsWonLost)[1] = 15;
    const zb::chart::ChartDescription chart = run.draw("MP Spread vs. Advantage", 0, {2, 3});
    EXPECT_EQ(chart.kind, zb::chart::ChartKind::Bubble);
    ASSERT_EQ(chart.columns(), 6);
    EXPECT_EQ(chart.series[0].name, "Seat 1");
    EXPECT_EQ(chart.series[3].name, "Seat 2");
    // Three series per seat: spread, advantage and bubble size. Seat 2 won at sizes 2 to 12, a
    // spread of 12 / 2 = 6, and 15 / 1000 = 0.015. Seat 3 has no data and gets a spread of -1 and
    // an advantage of 0, with the same bubble size.
    EXPECT_THAT(rowValues(chart, 0), ElementsAre(6.0, 0.015, 0.3, -1.0, 0.0, 0.3));
}

TEST(GraphBuilders, MultiPlayerHandTypesShowMagnitudes) {
    GraphRun run;
    // A negative entry shows that the chart takes the absolute value: -4 is drawn as 4.
    run.cell(gstep::kBetGroupResults, 0, 51, 0) = -4;
    run.cell(gstep::kBetGroupResults, 0, 55, 0) = 9;
    const zb::chart::ChartDescription chart = run.draw("MP Hand Types");
    EXPECT_EQ(chart.kind, zb::chart::ChartKind::Bar);
    EXPECT_THAT(chart.rowLabels, ElementsAre("Insure", "Surrender", "Split", "Soft-DD", "Hard-DD"));
    EXPECT_EQ(*chart.value(0, 0), 4.0);
    EXPECT_EQ(*chart.value(4, 0), 9.0);
}

TEST(GraphBuilders, TheCatalogueIsComparedExactly) {
    const auto catalogue = resultsChartCatalogue();
    EXPECT_EQ(catalogue.size(), 37u);
    // A set drops repeated names, so the same size again proves that no name is listed twice. A
    // new chart changes both numbers.
    EXPECT_EQ(std::set<std::string_view>(catalogue.begin(), catalogue.end()).size(), 37u);
    GraphRun run;
    const struct {
        const char* name;
        bool builds;
    } cases[] = {{"Summary Chart", true},
                 {"summary Chart", false},
                 {"Summary Chart ", false},
                 {"", false},
                 {"Bet Size", true},
                 {"Running Count Percentages", false},
                 {"Running CountPercentages", true},
                 {"Hands in a Row", true},
                 {"MP Hand Depth", true}};
    for (const auto& c : cases) {
        GraphOptions options;
        zb::chart::ChartDescription chart = defaultchart(c.name, options);
        // The group is left empty, so the outcome rests on the name alone.
        GraphInputs in{run.block, run.sim, run.seats, c.name, "", 0, {1}, false, options};
        // A name counts as known if the plain builder accepts it or if it is among the charts that
        // RedrawGraph handles. Checking one of the two would report the other's charts as unknown.
        const bool built =
            BuildResultsChart(in, chart) ||
            std::find(redrawnCharts().begin(), redrawnCharts().end(), c.name) != redrawnCharts().end();
        EXPECT_EQ(built, c.builds) << '"' << c.name << '"';
    }
}

// A run without Massive Data keeps no figure the charts are drawn from: an
// empty chart says so instead of showing bare axes; with Massive Data, or
// with figures, or for a multi-parameter chart it says nothing.
TEST(GraphBuilders, AnEmptyChartOfARunWithoutMassiveDataSaysWhy) {
    struct Case {
        const char* chart;
        bool massiveData;
        bool figures;
        bool note;
    };
    for (const Case& c :
         {Case{"Summary Chart", false, false, true}, Case{"Number Dealt", false, false, true},
          Case{"Floating Advantage", false, false, true}, Case{"Running Count Won/Lost", false, false, true},
          Case{"Summary Chart", true, false, false}, Case{"Summary Chart", false, true, false},
          Case{"MP Hand Types", false, false, false}}) {
        // Names the combination in a failure message, as the same chart occurs with several
        // settings.
        SCOPED_TRACE(std::string(c.chart) + (c.massiveData ? " with" : " without") + " Massive Data");
        GraphRun run;
        run.sim.MassiveData = c.massiveData ? 1 : 0;
        // A win and a loss at one running count are enough to make the chart non-empty, and the
        // note must then disappear although Massive Data is still off.
        if (c.figures) {
            run.cell(gstep::kRcHandsWon, rc(2), 0) = 3;
            run.cell(gstep::kRcHandsLost, rc(2), 0) = 2;
        }
        EXPECT_EQ(run.draw(c.chart).note, c.note ? kNoMassiveDataNote : "");
    }
    // The note leads to the box where the set-up window shows it: the Data
    // tab of the page its tool bar calls Nuances.
    EXPECT_NE(std::string(kNoMassiveDataNote).find("Massive Data on the Data tab of the Nuances page"),
              std::string::npos);
}

TEST(GraphBuilders, TheFlatLookClearsTheBackdropAndDealtHandsKeepTheirTitle) {
    GraphRun run;
    GraphOptions flat{true, false, true, false, 15, ""};
    GraphInputs in{run.block, run.sim, run.seats, "Summary Chart", "", 0, {1}, false, flat};
    // Called directly instead of through GraphRun::draw, which works on its own copy of the
    // options: the check that follows needs the change RedrawGraph makes to the caller's backdrop
    // setting.
    const zb::chart::ChartDescription chart = RedrawGraph(in, flat);
    EXPECT_FALSE(flat.backdrop);
    EXPECT_FALSE(chart.look.gradient);
    EXPECT_EQ(chart.look.legendText, (zb::chart::Rgb{0, 0, 0}));
    EXPECT_FALSE(chart.look.titleAtTop);
    EXPECT_TRUE(run.draw("Advantage").look.titleAtTop);
    EXPECT_EQ(chartGroupOf("Advantage"), "Dealt Hands");
    EXPECT_EQ(chartGroupOf("Bet Size"), "");
}

// The title box is red with a red frame and the work folder's picture; on
// a screen of other than 15 twips per pixel its text is smaller.
TEST(GraphBuilders, TheTitleBoxTakesThePictureAndItsTextSizeFromTheScreen) {
    // 15 twips per pixel is the one value that gives 12 points. The other cases lie below and
    // above it, so a comparison that looked in one direction only would fail.
    const struct {
        int twipsPerPixel;
        int points;
    } cases[] = {{15, 12}, {12, 10}, {20, 10}};
    for (const auto& c : cases) {
        GraphRun run;
        GraphOptions options;
        options.twipsPerPixel = c.twipsPerPixel;
        options.titlePicture = "/work/title5.bmp";
        const zb::chart::ChartDescription chart = run.draw("Bet Size", 0, {1}, options);
        EXPECT_EQ(chart.look.titlePoints, c.points) << c.twipsPerPixel;
        EXPECT_EQ(chart.look.titlePicture, "/work/title5.bmp");
        EXPECT_EQ(chart.look.titleFill, (zb::chart::Rgb{255, 0, 0}));
        EXPECT_EQ(chart.look.titleFrame, (zb::chart::Rgb{255, 0, 0}));
        EXPECT_FALSE(chart.look.thickTitleFrame);
    }
}

}  // namespace
}  // namespace graph_builders_cases

namespace three_d_form_cases {
namespace {

using namespace zb::results;

// The smallest chart with two rows and two series, enough for a line or a surface to have an
// extent. The view is what marks the 3-D look; without it the chart counts as flat.
zb::chart::ChartDescription twoByTwo(zb::chart::ChartKind kind, bool withView) {
    zb::chart::ChartDescription chart;
    chart.kind = kind;
    chart.series = {{"a", SeriesDraw::AsChart, false, 1, {}}, {"b", SeriesDraw::AsChart, false, 1, {}}};
    chart.addRow("1", {1, 2});
    chart.addRow("2", {3, 4});
    if (withView) chart.view = zb::chart::View3D{20, 10};
    return chart;
}

// Surfaces are always drawn in three dimensions; in the 3-D look plain bars
// are 3-D bars, and lines, areas, combinations and whatever 3-D bars cannot
// show (stacks, log scales, a second axis, lines among the bars) are drawn
// series by series; bubbles, doughnuts and the flat look stay flat.
TEST(GraphThreeDForm, EachChartKindHasItsForm) {
    struct Case {
        const char* what;
        zb::chart::ChartDescription chart;
        ThreeDForm form;
    };
    std::vector<Case> cases;
    cases.push_back({"surface, even in the flat look", twoByTwo(zb::chart::ChartKind::Surface, false), ThreeDForm::Surface});
    cases.push_back({"bars in the 3-D look", twoByTwo(zb::chart::ChartKind::Bar, true), ThreeDForm::Bars});
    cases.push_back({"bars in the flat look", twoByTwo(zb::chart::ChartKind::Bar, false), ThreeDForm::None});
    cases.push_back({"lines", twoByTwo(zb::chart::ChartKind::Line, true), ThreeDForm::Layers});
    cases.push_back({"doughnut", twoByTwo(zb::chart::ChartKind::Doughnut, true), ThreeDForm::None});
    // This and the following variants start from plain bars in the 3-D look, which map to Bars,
    // and change one property each, so a different form can be put down to that property.
    zb::chart::ChartDescription stacked = twoByTwo(zb::chart::ChartKind::Bar, true);
    stacked.stacked = true;
    cases.push_back({"stacked bars", stacked, ThreeDForm::Layers});
    zb::chart::ChartDescription log = twoByTwo(zb::chart::ChartKind::Bar, true);
    log.valueAxis.scale = AxisScale::Log;
    cases.push_back({"log scale", log, ThreeDForm::Layers});
    zb::chart::ChartDescription percent = twoByTwo(zb::chart::ChartKind::Bar, true);
    percent.valueAxis.scale = AxisScale::PercentOfRow;
    // The percent-of-row scale alone does not force the layered form, unlike the log scale before
    // it.
    cases.push_back({"percent of row", percent, ThreeDForm::Bars});
    zb::chart::ChartDescription second = twoByTwo(zb::chart::ChartKind::Bar, true);
    second.secondaryAxis.visible = true;
    cases.push_back({"second value axis", second, ThreeDForm::Layers});
    zb::chart::ChartDescription lineAmongBars = twoByTwo(zb::chart::ChartKind::Bar, true);
    lineAmongBars.series[1].draw = SeriesDraw::Line;
    cases.push_back({"a line among the bars", lineAmongBars, ThreeDForm::Layers});
    zb::chart::ChartDescription oneRow = twoByTwo(zb::chart::ChartKind::Surface, true);
    // Labels and values are shortened together, since each row needs an entry in both; a surface
    // needs at least two rows to span.
    oneRow.rowLabels.pop_back();
    oneRow.values.pop_back();
    cases.push_back({"surface of one row", oneRow, ThreeDForm::None});
    cases.push_back({"empty bars", zb::chart::ChartDescription{}, ThreeDForm::None});
    cases.push_back({"areas", twoByTwo(zb::chart::ChartKind::Area, true), ThreeDForm::Layers});
    cases.push_back({"lines in the flat look", twoByTwo(zb::chart::ChartKind::Line, false), ThreeDForm::None});
    cases.push_back({"bubbles", twoByTwo(zb::chart::ChartKind::Bubble, true), ThreeDForm::None});
    zb::chart::ChartDescription combination = twoByTwo(zb::chart::ChartKind::Combination, true);
    combination.series[0].draw = SeriesDraw::Line;
    combination.series[1].draw = SeriesDraw::Area;
    cases.push_back({"line and area", combination, ThreeDForm::Layers});
    zb::chart::ChartDescription onePointLine = twoByTwo(zb::chart::ChartKind::Line, true);
    onePointLine.rowLabels.pop_back();
    onePointLine.values.pop_back();
    cases.push_back({"a line of one point", onePointLine, ThreeDForm::None});
    // Taken from the stacked chart above. One row is enough for bars, so the form stays Layers,
    // whereas a line of one point has nothing to draw and gives None.
    zb::chart::ChartDescription oneStack = stacked;
    oneStack.rowLabels.pop_back();
    oneStack.values.pop_back();
    cases.push_back({"one stack of bars", oneStack, ThreeDForm::Layers});
    for (const Case& c : cases)
        EXPECT_EQ(threeDFormOf(c.chart), c.form) << c.what;
}

}  // namespace
}  // namespace three_d_form_cases

namespace three_d_colour_cases {
namespace {

using graph_builders_cases::GraphRun;
using namespace zb::results;

// The contrast of two colours by the sRGB relative luminance, worked here
// apart from the code under test.
double contrast(const zb::chart::Rgb& a, const zb::chart::Rgb& b) {
    const auto luminance = [](const zb::chart::Rgb& c) {
        double sum = 0;
        const std::pair<int, double> channels[] = {{c.red, 0.2126}, {c.green, 0.7152}, {c.blue, 0.0722}};
        for (const auto& [value, weight] : channels) {
            const double v = value / 255.0;
            // Undoes the sRGB encoding before weighting: a straight line near black, a power curve
            // above it. The three weights add up to 1, so white has a luminance of 1 and black of
            // 0.
            sum += weight * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return sum;
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter and the result
    // is at least 1. Black and white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A chart drawn in three dimensions stands on the page's gradient from green
// down to black where the backdrop is on, the graph itself on the green
// halfway down (a 3-D graph has one ground colour), and on the grey or the
// light yellow of the flat look where it is off: its axis and category
// labels and its legend read on its ground. Yellow on light grey (the texts
// meant for the gradient) has a contrast of 1.7.
TEST(GraphBuilders, ThreeDLabelsAndLegendReadOnTheirGround) {
    const zb::chart::Rgb yellow{255, 255, 0}, grey{192, 192, 192}, black{0, 0, 0}, white{255, 255, 255},
                         lightYellow{255, 255, 192};
    EXPECT_NEAR(contrastOf(yellow, grey), 1.69, 0.01);
    EXPECT_NEAR(contrastOf(black, white), 21.0, 1e-9);
    struct Case {
        bool flat, backdrop;
    };
    // Flat with a backdrop is not among the cases, because the flat look switches the backdrop
    // off.
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(std::string(c.flat ? "flat" : "3-D") + (c.backdrop ? ", backdrop" : ", no backdrop"));
        GraphRun run;
        GraphOptions options;
        options.flat = c.flat;
        options.backdrop = c.backdrop;
        const zb::chart::ChartDescription chart = run.draw("Running Count Won/Lost", 0, {1}, options);
        const ThreeDColours colours = threeDColoursOf(chart);
        const zb::chart::Rgb halfwayGreen{0, 128, 0}, green{0, 255, 0};
        EXPECT_EQ(colours.ground, c.flat ? lightYellow : c.backdrop ? halfwayGreen : grey);
        // Without a backdrop the top and bottom colours equal the ground, which makes the gradient
        // a plain fill.
        EXPECT_EQ(colours.top, c.backdrop ? green : colours.ground);
        EXPECT_EQ(colours.bottom, c.backdrop ? black : colours.ground);
        // The gradient's yellow texts stay yellow on its green.
        if (c.backdrop) {
            EXPECT_EQ(colours.labels, yellow);
            EXPECT_EQ(colours.legend, yellow);
        }
        // 4.5 is the usual minimum contrast for readable text. Yellow on the halfway green reaches
        // about 4.8, so the gradient's yellow texts pass without being changed.
        EXPECT_GE(contrast(colours.labels, colours.ground), 4.5);
        EXPECT_GE(contrast(colours.legend, colours.ground), 4.5);
        // The chart's own colour where it reads (blue without the backdrop).
        if (contrast(chart.look.axisText, colours.ground) >= 4.5) {
            EXPECT_EQ(colours.labels, chart.look.axisText);
        }
    }
}

// On the gradient every series stands out on the green halfway down (the
// turn's blue and the seventh seat's dark green would hardly show there),
// each keeping its hue; on the grey ground and in the flat look the
// series keep the colours the builders give them.
TEST(GraphBuilders, SeriesStandOutOnTheGradient) {
    const std::vector<int> seats{1, 2, 3, 4, 5, 6, 7};
    // One chart of lines and one of bars, so that the lightening is checked for both kinds of
    // series.
    for (const char* name : {"MP Running Count Advantage", "MP Hand Types"}) {
        SCOPED_TRACE(name);
        GraphRun run;
        const zb::chart::ChartDescription chart = run.draw(name, 0, seats);
        ASSERT_EQ(chart.columns(), 7);
        const zb::chart::Rgb ground = threeDColoursOf(chart).ground;
        EXPECT_EQ(ground, (zb::chart::Rgb{0, 128, 0}));
        for (int s = 0; s < 7; ++s) {
            // The colour as drawn, which may differ from the one stored in the series: the
            // lightening happens here and leaves the chart description alone.
            const zb::chart::Rgb drawn = seriesColourOf(chart, s);
            EXPECT_GE(contrast(drawn, ground), zb::chart::kSeriesContrast) << "seat " << s + 1;
        }
        // The seventh seat's dark green lightened: still green.
        const zb::chart::Rgb seventh = seriesColourOf(chart, 6);
        // Lightening towards white raises all three channels, so the contrast check alone would
        // accept a near-white. Green must remain the strongest channel for the seat to keep its
        // hue.
        EXPECT_GT(seventh.green, seventh.red);
        EXPECT_GT(seventh.green, seventh.blue);
        // The first seat's blue (the turn's first colour) still blue.
        const zb::chart::Rgb first = seriesColourOf(chart, 0);
        EXPECT_GT(first.blue, first.red);
        EXPECT_GT(first.blue, first.green);

        GraphOptions flat;
        flat.flat = true;
        // The same chart without the gradient. The seventh seat must come out exactly as the
        // builder set it, and the first, which has no colour of its own, must take the first
        // colour of the turn unaltered.
        const zb::chart::ChartDescription plain = run.draw(name, 0, seats, flat);
        EXPECT_EQ(plain.series[6].colour, (zb::chart::Rgb{0, 128, 0}));
        EXPECT_EQ(seriesColourOf(plain, 0), zb::chart::turnColour(0));
    }
}

}  // namespace
}  // namespace three_d_colour_cases

