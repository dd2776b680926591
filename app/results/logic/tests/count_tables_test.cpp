// The count tables: the row labels of true and running counts in whole and
// half points, the column widths, the figures of a count row and of the
// totals row (12 and 13), the sums from either end (18 and 19) and the
// percentages (14 and 15), for hand-made seats worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results_fixture.h"

namespace {

namespace step = zb::results::step;
namespace colours = zb::grid::colours;
using zb::grid::GridDescription;
using zbtest::HandMadeRun;
using zbtest::rowLabels;
using zbtest::rowTexts;

const std::string kHalf = "\u00bd";

std::vector<std::string> wholeLabels(int limit) {
    std::vector<std::string> out = {"", "", "TOT", ">" + std::to_string(limit)};
    for (int v = limit; v >= -limit; --v)
        out.push_back(v >= 1 ? "+" + std::to_string(v) : std::to_string(v));
    out.push_back("<" + std::to_string(-limit));
    return out;
}

std::vector<std::string> halfLabels(int limit) {
    std::vector<std::string> out = {"", "", "TOT", ">"};
    for (int v = limit; v >= -limit; --v) {
        for (int h : {2 * v + 1, 2 * v}) {
            if (h % 2 == 0)
                out.push_back(std::to_string(h / 2));
            else if (h == 1)
                out.push_back("+" + kHalf);
            else if (h == -1)
                out.push_back("-" + kHalf);
            else
                out.push_back(std::to_string(h / 2) + kHalf);
        }
    }
    out.push_back("-" + std::to_string(limit) + kHalf);
    out.push_back("<");
    return out;
}

TEST(CountTableLayouts, LabelsByTableAndSeatCountUnits) {
    struct Case {
        int table;
        char halfTrue, halfRunning;
        int rows, cols;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {12, 'N', 'N', 84, 12, wholeLabels(39)},  {18, 'N', 'Y', 84, 12, wholeLabels(39)},
        {12, 'Y', 'N', 84, 12, halfLabels(19)},   {12, 'y', 'N', 84, 12, wholeLabels(39)},
        {13, 'N', 'N', 144, 11, wholeLabels(69)}, {19, 'N', 'Y', 144, 11, halfLabels(34)},
        {13, 'Y', 'N', 74, 11, wholeLabels(34)},  {13, 'Y', 'Y', 144, 11, halfLabels(34)},
        {14, 'Y', 'N', 84, 13, halfLabels(19)},   {15, 'N', 'N', 144, 13, wholeLabels(69)},
        {15, 'Y', 'N', 74, 13, wholeLabels(34)},
    };
    for (const Case& c : cases) {
        HandMadeRun run;
        run.window.curPlayer = 4;
        run.seats.SeatHalfTcChar[4] = c.halfTrue;
        run.seats.SeatHalfPointsChar[4] = c.halfRunning;
        const GridDescription g = run.draw(c.table).grid;
        EXPECT_EQ(g.rows(), c.rows) << c.table << c.halfTrue << c.halfRunning;
        EXPECT_EQ(g.cols(), c.cols) << c.table;
        EXPECT_EQ(g.fixedRows(), 3) << c.table;
        EXPECT_EQ(rowLabels(g), c.labels) << c.table << c.halfTrue << c.halfRunning;
    }
}

TEST(CountTableLayouts, HeadersWidthsAndColours) {
    HandMadeRun run;
    run.metrics.gridWidth = 1000;
    run.metrics.twipsPerPixel = 15;
    struct Case {
        int table;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {12, {787, 1439, 1439, 1439, 1439, 1394, 1199, 1184, 1139, 1139, 1064, 1064}},
        {13, {787, 1564, 1564, 1564, 1564, 1519, 1324, 1309, 1264, 1264, 1189}},
        {14, {645, 1155, 1155, 1155, 1155, 1155, 1155, 1155, 1155, 1155, 1425, 1110, 1080}},
    };
    for (const Case& c : cases) {
        const GridDescription g = run.draw(c.table).grid;
        std::vector<int> widths;
        for (int col = 0; col < g.cols(); ++col)
            widths.push_back(g.colWidth(col));
        EXPECT_EQ(widths, c.widths) << c.table;
        EXPECT_EQ(g.cell(50, 3).back, colours::kGreen) << c.table;
        EXPECT_EQ(g.cell(2, 3).back, colours::kYellow) << c.table;
        EXPECT_EQ(g.cell(2, 3).fore, colours::kBlue) << c.table;
        EXPECT_EQ(g.cell(0, 3).back, colours::kLightGrey) << c.table;
    }
    const GridDescription t12 = run.draw(12).grid;
    EXPECT_EQ(t12.text(0, 1), "Hands");
    EXPECT_EQ(t12.text(0, 11), "Advantage");
    EXPECT_EQ(t12.text(1, 11), "Var.");
    EXPECT_EQ(t12.text(1, 5), "Win/Lose");
    const GridDescription t14 = run.draw(14).grid;
    EXPECT_EQ(t14.text(0, 10), "Bets");
    EXPECT_EQ(t14.text(1, 12), "I Avg.");
}

// One count row's figures (units in tenths, initial bets five to a unit,
// squares in hundredths).
struct Row {
    int countRow;
    float hands, won, lost, tied, blackjacks, unitsBet, unitsWon, splits, initialBets, insurances, doubles;
    double squares;
    float varianceRounds;
};

void setTrueCountRow(HandMadeRun& run, int seat, const Row& r) {
    const int i = r.countRow;
    run.single(step::kTcHands, i, seat) = r.hands;
    run.single(step::kTcHandsWon, i, seat) = r.won;
    run.single(step::kTcHandsLost, i, seat) = r.lost;
    run.single(step::kTcHandsTied, i, seat) = r.tied;
    run.single(step::kTcBlackjacks, i, seat) = r.blackjacks;
    run.single(step::kTcUnitsBet, i, seat) = r.unitsBet;
    run.single(step::kTcUnitsWonLost, i, seat) = r.unitsWon;
    run.single(step::kTcSplits, i, seat) = r.splits;
    run.single(step::kTcInitialBets, i, seat) = r.initialBets;
    run.single(step::kTcInsurances, i, seat) = r.insurances;
    run.single(step::kTcDoubles, i, seat) = r.doubles;
    run.dbl(step::kTcVarianceSums, i, seat) = r.squares;
    run.single(step::kTcVarianceRounds, i, seat) = r.varianceRounds;
}

void setRunningCountRow(HandMadeRun& run, int seat, const Row& r) {
    const int i = r.countRow;
    run.single(step::kRcHands, i, seat) = r.hands;
    run.single(step::kRcHandsWon, i, seat) = r.won;
    run.single(step::kRcHandsLost, i, seat) = r.lost;
    run.single(step::kRcHandsTied, i, seat) = r.tied;
    run.single(step::kRcBlackjacks, i, seat) = r.blackjacks;
    run.single(step::kRcUnitsBet, i, seat) = r.unitsBet;
    run.single(step::kRcUnitsWonLost, i, seat) = r.unitsWon;
    run.single(step::kRcSplits, i, seat) = r.splits;
    run.single(step::kRcInitialBets, i, seat) = r.initialBets;
    run.single(step::kRcInsurances, i, seat) = r.insurances;
    run.single(step::kRcDoubles, i, seat) = r.doubles;
}

// At the count 0: 900 hands and 100 splits (1,000 played), 430 won, 480
// lost, 90 tied, 40 blackjacks, 1,200 units bet, 50 lost, 1,000 units of
// initial bets; squares 1,300 over 1,000 rounds. At +1: 100 hands, 60 won,
// 30 lost, 10 tied, 100 units bet, 20 won, 100 units initial.
const Row kAtZero = {40, 900, 430, 480, 90, 40, 12000, -500, 100, 5000, 30, 80, 130000, 1000};
const Row kAtPlusOne = {39, 100, 60, 30, 10, 5, 1000, 200, 0, 500, 0, 10, 0, 0};

// 10,000 rounds in 100 hours at $10 a unit; the seat's whole run: 30 units
// lost on 1,300 bet, squares 13,000 over 10,000 rounds (variance 1.3).
HandMadeRun countRun(int seat) {
    HandMadeRun run;
    run.window.curPlayer = seat;
    run.setRun(10000, 100);
    run.single(step::kSeatUnitsWonLost, seat) = -300;
    run.single(step::kSeatUnitsBet, seat) = 13000;
    run.dbl(step::kSeatSquaredResults, seat) = 1'300'000;
    run.single(step::kSeatRoundsPlayed, seat) = 10000;
    return run;
}

// A seat's hands won, lost and tied over the whole run.
void setSeatHands(HandMadeRun& run, int seat, float won, float lost, float tied) {
    run.single(step::kSeatHandsWon, seat) = won;
    run.single(step::kSeatHandsLost, seat) = lost;
    run.single(step::kSeatHandsTied, seat) = tied;
}

TEST(TrueCountWonLost, CountRowsAndTotals) {
    HandMadeRun run = countRun(1);
    setTrueCountRow(run, 1, kAtZero);
    setTrueCountRow(run, 1, kAtPlusOne);
    const GridDescription g = run.draw(12).grid;
    // Count 0 (grid row 43): TBA -50 / 1,200, IBA -50 / 1,000; variance 1.3,
    // SE sqrt(1,000 x 1.3) x 100 / 1,000; -$5.00 won and $120.00 bet an hour.
    EXPECT_EQ(rowTexts(g, 43), (std::vector<std::string>{"0", "430", "480", "90", "1,000", "-50", "$120.00",
                                                         "-$5.00", "-4.167%", "-5.000%", "3.606", "1.300"}));
    for (int c : {5, 7, 8, 9})
        EXPECT_EQ(g.cell(43, c).back, colours::kRed) << c;
    // Count +1: no variance rounds, so no variance and no error.
    EXPECT_EQ(rowTexts(g, 42), (std::vector<std::string>{"+1", "60", "30", "10", "100", "20", "$10.00",
                                                         "$2.00", "20.000%", "20.000%", "", ""}));
    EXPECT_EQ(g.cell(42, 8).back, colours::kGreen);
    // A count that never occurred.
    EXPECT_EQ(rowTexts(g, 44), (std::vector<std::string>{"-1", "", "", "", "", "", "", "", "", "", "", ""}));
    // Totals: the dollars of the whole run; the error over 1,100 hands at the
    // seat's variance 1.3, written to three decimals as the rows above it;
    // IBA -30 / 1,100 units.
    EXPECT_EQ(rowTexts(g, 2), (std::vector<std::string>{"TOT", "490", "510", "100", "1,100", "-30", "$130.00",
                                                        "-$3.00", "-2.308%", "-2.727%", "3.438", "1.300"}));
    EXPECT_EQ(g.cell(2, 7).back, colours::kRed);
    EXPECT_EQ(g.cell(2, 7).style, zb::grid::TextStyle::Flat);
    EXPECT_EQ(g.cell(2, 9).back, colours::kRed);
    EXPECT_EQ(g.cell(2, 8).back, colours::kYellow);
    EXPECT_EQ(g.cell(2, 1).fore, colours::kBlue);
}

// "All" at a table of two seats whose figures differ: the tables show the
// table's total (seat 2's figures added to seat 1's), not seat 1's, and so
// do the summary row and the run totals.
TEST(TrueCountWonLost, AllShowsTheSumOfTheSeats) {
    HandMadeRun run = countRun(0);
    run.sim.SimulatorType = 1;  // a multi-seat table
    run.sim.PlayersChar = 2;
    setTrueCountRow(run, 0, kAtZero);
    Row second = kAtPlusOne;
    second.countRow = kAtZero.countRow;
    setTrueCountRow(run, 1, second);
    // Seat 2's whole run: 10 units won on 200 bet.
    run.single(step::kSeatUnitsWonLost, 1) = 100;
    run.single(step::kSeatUnitsBet, 1) = 2000;
    run.single(step::kSeatRoundsPlayed, 1) = 10000;
    setSeatHands(run, 0, 430, 480, 90);
    run.single(step::kSeatInitialBets, 0) = 5000;
    setSeatHands(run, 1, 60, 30, 10);
    run.single(step::kSeatInitialBets, 1) = 500;
    run.window.allSeatsView = true;

    // Count 0: 490 won, 510 lost, 100 tied of 1,100 hands; 30 units lost on
    // 1,300 bet (TBA -2.308%) and 5,500 fifths of initial bets (IBA -2.727%);
    // the first seat's squares alone, variance 1.3 over 1,000 rounds, SE
    // sqrt(1,100 x 1.3) x 100 / 1,100.
    const GridDescription g = run.draw(12).grid;
    EXPECT_EQ(rowTexts(g, 43), (std::vector<std::string>{"0", "490", "510", "100", "1,100", "-30", "$130.00",
                                                         "-$3.00", "-2.308%", "-2.727%", "3.438", "1.300"}));
    // Totals: the dollars of both seats' runs, 20 units lost on 1,500 bet
    // over 100 hours at $10 a unit.
    EXPECT_EQ(g.text(2, 4), "1,100");
    EXPECT_EQ(g.text(2, 6), "$150.00");
    EXPECT_EQ(g.text(2, 7), "-$2.00");

    // The summary's one row: 1,100 hands, 20 units lost, IBA -200 / 5,500
    // tenths.
    const auto summary = run.draw(0);
    ASSERT_TRUE(summary.summary);
    EXPECT_EQ(summary.summary->text(2, 0), "All");
    EXPECT_EQ(summary.summary->text(2, 1), "1,100");
    EXPECT_EQ(summary.summary->text(2, 8), "-3.636");
    EXPECT_EQ(summary.runTotals[1], "Hands: 1,100");
}

TEST(TrueCountWonLost, WithoutHoursNoDollarsAndTheTotalsShowHandsPerInitialBet) {
    HandMadeRun run = countRun(0);
    setTrueCountRow(run, 0, kAtZero);
    run.single(step::kHoursPlayed) = 0;
    const GridDescription g = run.draw(12).grid;
    EXPECT_EQ(g.text(43, 6), "");
    EXPECT_EQ(g.text(43, 7), "");
    EXPECT_EQ(g.cell(43, 7).back, colours::kRed);  // a loss is red all the same
    EXPECT_EQ(g.text(2, 6), "0.20");               // 1,000 hands over 5,000 fifths
}

TEST(RunningCountWonLost, CountRowsAndTotals) {
    HandMadeRun run = countRun(0);
    setRunningCountRow(run, 0, {70, 900, 430, 480, 90, 40, 12000, -500, 100, 5000, 0, 0, 0, 0});
    setRunningCountRow(run, 0, {0, 9000, 4300, 4700, 1000, 400, 90000, 1500, 1000, 45000, 0, 0, 0, 0});
    GridDescription g = run.draw(13).grid;
    // Count 0 (grid row 73): SE over 1,000 hands at the seat's variance 1.3.
    EXPECT_EQ(rowTexts(g, 73), (std::vector<std::string>{"0", "430", "480", "90", "1,000", "-50", "$120.00",
                                                         "-$5.00", "-4.167%", "-5.000%", "3.606"}));
    for (int c : {5, 7, 8, 9})
        EXPECT_EQ(g.cell(73, c).back, colours::kRed) << c;
    // The top row holds the counts above +69.
    EXPECT_EQ(g.text(3, 0), ">69");
    EXPECT_EQ(g.text(3, 4), "10,000");
    // Totals: 11,000 hands at the seat's variance 1.3: sqrt(14,300) x 100 / 11,000.
    EXPECT_EQ(g.text(2, 4), "11,000");
    EXPECT_EQ(g.text(2, 5), "100");
    EXPECT_EQ(g.text(2, 10), "1.087");
    EXPECT_EQ(g.text(2, 8), "0.980%");  // 100 units won of 10,200 bet
    // Without hours the count row shows hands per blackjack, the totals
    // hands per initial bet.
    run.single(step::kHoursPlayed) = 0;
    g = run.draw(13).grid;
    EXPECT_EQ(g.text(73, 6), "25.00");
    EXPECT_EQ(g.text(2, 6), "0.22");
}

TEST(RunningCountWonLost, TheWholePointFormShowsEveryOtherCountRow) {
    HandMadeRun run = countRun(0);
    run.seats.SeatHalfTcChar[0] = 'Y';
    setRunningCountRow(run, 0, {1, 500, 200, 250, 50, 0, 5000, -100, 0, 2500, 0, 0, 0, 0});
    setRunningCountRow(run, 0, {2, 300, 150, 120, 30, 0, 3000, 200, 0, 1500, 0, 0, 0, 0});
    const GridDescription g = run.draw(13).grid;
    ASSERT_EQ(g.rows(), 74);
    EXPECT_EQ(g.text(4, 0), "+34");
    EXPECT_EQ(g.text(4, 4), "300");
    EXPECT_EQ(g.text(2, 4), "300");  // the odd row is neither shown nor summed
}

TEST(CountCumulative, SumsFromTheBottomUpByDefault) {
    HandMadeRun run = countRun(0);
    setTrueCountRow(run, 0, kAtZero);
    setTrueCountRow(run, 0, kAtPlusOne);
    setTrueCountRow(run, 0, {80, 10, 4, 5, 1, 0, 100, -10, 0, 50, 0, 0, 200, 10});
    const auto view = run.draw(18);
    const GridDescription& g = view.grid;
    EXPECT_EQ(view.arrow, zb::results::AccumulationArrow::FromTheBottom);
    EXPECT_EQ(g.rowHeight(2), 0);
    // The bottom row: only the counts below -39.
    EXPECT_EQ(g.text(83, 4), "10");
    EXPECT_EQ(g.text(83, 10), "High");
    EXPECT_EQ(g.text(83, 11), "0.200");
    // Every row up to the count 0 repeats the sums of the bottom row.
    EXPECT_EQ(g.text(44, 4), "10");
    // At the count 0: 1,010 hands; IBA -51 / (2 x 505); variance 1,302 /
    // 1,010, and the error at that variance: sqrt(1,302) x 100 / 1,010.
    EXPECT_EQ(rowTexts(g, 43), (std::vector<std::string>{"0", "434", "485", "91", "1,010", "-51", "$121.00",
                                                         "-$5.10", "-4.215%", "-5.050%", "3.573", "1.289"}));
    // The top row holds the whole run, as the totals of table 12 do.
    EXPECT_EQ(g.text(3, 4), "1,110");
    EXPECT_EQ(g.text(3, 5), "-31");
}

TEST(CountCumulative, ReversedSumsFromTheTopDown) {
    HandMadeRun run = countRun(0);
    run.window.reverseAccumulation = true;
    setTrueCountRow(run, 0, kAtZero);
    setTrueCountRow(run, 0, kAtPlusOne);
    const auto view = run.draw(18);
    const GridDescription& g = view.grid;
    EXPECT_EQ(view.arrow, zb::results::AccumulationArrow::FromTheTop);
    // Rows above the first count with hands stay empty.
    for (int r = 3; r < 42; ++r)
        EXPECT_EQ(g.text(r, 4), "") << r;
    EXPECT_EQ(g.text(42, 4), "100");
    EXPECT_EQ(g.text(43, 4), "1,100");
    EXPECT_EQ(g.text(83, 4), "1,100");
    // 10,000 hands with no squares of their own take the seat's variance
    // 1.3: sqrt(13,000) x 100 / 10,000 reads 1.140.
    setTrueCountRow(run, 0, {0, 10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(run.draw(18).grid.text(3, 10), "1.140");
}

// A spread bettor: 1,000,000 hands at a mean square of 16 units a round
// (a deviation of 4). Its error is 100 x sqrt(16 / 1,000,000) = 0.400 in
// the summary and in every count table's row that holds all its hands; a
// flat bettor's 1.25 a hand would read 0.112.
TEST(CountCumulative, TheErrorOfASpreadBettorIsItsOwn) {
    HandMadeRun run = countRun(0);
    setSeatHands(run, 0, 430000, 480000, 90000);
    run.single(step::kSeatUnitsWonLost, 0) = 100000;
    run.single(step::kSeatUnitsBet, 0) = 5e7f;
    run.dbl(step::kSeatSquaredResults, 0) = 1.6e9;
    run.single(step::kSeatRoundsPlayed, 0) = 1e6f;
    const Row all = {40, 1e6f, 430000, 480000, 90000, 45000, 5e7f, 100000, 0, 2e7f, 0, 0, 1.6e9, 1e6f};
    setTrueCountRow(run, 0, all);
    Row running = all;
    running.countRow = 70;
    setRunningCountRow(run, 0, running);
    const auto summary = run.draw(0);
    ASSERT_TRUE(summary.summary);
    EXPECT_EQ(summary.summary->text(2, zb::results::summary_column::kStdErr), "0.400");
    struct Case {
        int table, row, col;
    };
    // The cumulative tables from the bottom up: the top row holds every
    // hand; the tables of rows: the totals row.
    const Case cases[] = {{18, 3, 10}, {19, 3, 10}, {12, 2, 10}, {13, 2, 10}, {12, 43, 10}, {13, 73, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(run.draw(c.table).grid.text(c.row, c.col), "0.400")
            << "table " << c.table << " row " << c.row;
}

TEST(CountCumulative, RunningCountHasNoVarianceColumn) {
    HandMadeRun run = countRun(0);
    setRunningCountRow(run, 0, {70, 900, 430, 480, 90, 40, 12000, -500, 100, 5000, 0, 0, 0, 0});
    const auto view = run.draw(19);
    EXPECT_EQ(view.grid.cols(), 11);
    EXPECT_EQ(view.grid.text(3, 4), "1,000");
    EXPECT_EQ(view.grid.text(143, 4), "");
}

TEST(CountPercentages, RowsAndTotals) {
    HandMadeRun run = countRun(0);
    setTrueCountRow(run, 0, kAtZero);
    setTrueCountRow(run, 0, {39, 100, 0, 0, 100, 0, 1000, 0, 0, 500, 0, 0, 0, 0});
    const GridDescription g = run.draw(14).grid;
    // Count 0: of 1,000 hands played 43.00% won, 48.00% lost, 9.00% tied; of
    // the 910 not tied 47.25% and 52.75%; 100 splits and 80 doubles of the
    // 1,000 hands played; 30 insurances and 40 blackjacks of 900 hands dealt;
    // 1,200 units bet, 1.33 a hand dealt, 1.11 initial.
    EXPECT_EQ(rowTexts(g, 43),
              (std::vector<std::string>{"0", "43.00%", "48.00%", "9.00%", "47.25%", "52.75%", "10.00%",
                                        "8.00%", "3.33%", "4.44%", "1,200", "1.33", "1.11"}));
    // Every hand tied: 100% tied and nothing decided.
    EXPECT_EQ(rowTexts(g, 42), (std::vector<std::string>{"+1", "", "", "100%", "", "", "", "", "", "", "100",
                                                         "1.00", "1.00"}));
    // A count that never occurred.
    for (int c = 1; c <= 12; ++c)
        EXPECT_EQ(g.text(44, c), "") << c;
    // Totals over 1,100 hands played, 1,000 dealt: the splits and doubles of
    // the totals divide by all hands played.
    EXPECT_EQ(rowTexts(g, 2),
              (std::vector<std::string>{"TOT", "39.09%", "43.64%", "17.27%", "47.25%", "52.75%", "9.09%",
                                        "7.27%", "3.00%", "4.00%", "1,300", "1.30", "1.10"}));
}

// The shares of a seat whose every hand fell at one count are the same in
// that count's row and in the totals row: 1,000 hands played, of which 900
// dealt, 100 split and 80 doubled (10.00% and 8.00% of the hands played),
// 30 insured and 40 blackjacks (3.33% and 4.44% of the hands dealt).
TEST(CountPercentages, OneCountRowAndTheTotalsShareOneRule) {
    HandMadeRun run = countRun(0);
    setTrueCountRow(run, 0, kAtZero);
    const GridDescription g = run.draw(14).grid;
    const std::vector<std::string> shares = {"10.00%", "8.00%", "3.33%", "4.44%"};
    for (int row : {2, 43})
        for (int c = 6; c <= 9; ++c)
            EXPECT_EQ(g.text(row, c), shares[static_cast<std::size_t>(c - 6)]) << row << " " << c;
}

TEST(CountPercentages, SmallSharesAndSplitsWithoutDealtHands) {
    HandMadeRun run = countRun(0);
    setTrueCountRow(run, 0, {40, 200, 100, 99, 1, 0, 2000, 0, 0, 1000, 0, 0, 0, 0});
    setTrueCountRow(run, 0, {41, 0, 1, 0, 0, 0, 10, 0, 1, 5, 0, 0, 0, 0});
    const GridDescription g = run.draw(14).grid;
    EXPECT_EQ(g.text(43, 3), ".50%");
    EXPECT_EQ(g.text(2, 3), "0.50%");
    // A row of one split hand and no hand dealt: no averages per dealt hand.
    EXPECT_EQ(g.text(44, 1), "100%");
    EXPECT_EQ(g.text(44, 11), "");
    EXPECT_EQ(g.text(44, 12), "");
}

}  // namespace
