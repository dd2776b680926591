// The tables of the second cell filler, from hand-made runs worked out by
// hand: hand depth (3, 4, 22, 23), count distributions (20, 21, 110, 111),
// contributions (112, 113, 116, 117), bonuses (126, 127), sessions (128,
// 207, 208), custom side bets (129 to 131, 220), dealer totals (132, 133)
// and the miscellaneous counters (134).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/format/number_format.h"
#include "results_fixture.h"

namespace {

namespace step = zb::results::step;
namespace colours = zb::grid::colours;
using zb::grid::GridDescription;
using zbtest::HandMadeRun;
using zbtest::rowTexts;

// --- Hand depth -----------------------------------------------------------------

struct DepthFigures {
    int row;
    float occurrences, cardsSum, won, lost, tied, splits, unitsBet, unitsWon, rcSum, tcSum;
};

void setDepth(HandMadeRun& run, const DepthFigures& d) {
    const int i = d.row;
    run.single(step::kDepthOccurrences, i) = d.occurrences;
    run.single(step::kDepthCardsSum, i) = d.cardsSum;
    run.single(step::kDepthHandsWon, i, 0) = d.won;
    run.single(step::kDepthHandsLost, i, 0) = d.lost;
    run.single(step::kDepthHandsTied, i, 0) = d.tied;
    run.single(step::kDepthSplitHands, i, 0) = d.splits;
    run.single(step::kDepthUnitsBet, i, 0) = d.unitsBet;
    run.single(step::kDepthUnitsWon, i, 0) = d.unitsWon;
    run.single(step::kDepthRcSum, i, 0) = d.rcSum;
    run.single(step::kDepthTcSum, i, 0) = d.tcSum;
}

// Six decks, 100 hours at $10 a unit. The first hand of the shoe: 1,000
// rounds after 10 cards on average, 1,000 hands (10 of them from splits, so
// 990 played), 1,200 units bet, 50 lost, a running count of +1.5 and a true
// count of 0 on average. The third hand: 500 rounds after 20 cards, 500
// hands, 500 units bet, 100 won, counts -2 and +1.
HandMadeRun depthRun() {
    HandMadeRun run;
    run.sim.DecksChar = 6;
    run.setRun(10000, 100);
    setDepth(run, {0, 1000, 10000, 430, 480, 90, 10, 12000, -500, 990 * 71.5f, 990 * 40.0f});
    setDepth(run, {2, 500, 10000, 250, 200, 50, 0, 5000, 1000, 500 * 68.0f, 500 * 41.0f});
    return run;
}

TEST(HandDepthTables, RowsByHandNumber) {
    HandMadeRun run = depthRun();
    GridDescription g = run.draw(3).grid;
    // 10 cards of 312 is 3.21% of the shoe.
    EXPECT_EQ(rowTexts(g, 2), (std::vector<std::string>{"1", "10.00", "3.21%", "430", "480", "90", "1,200",
                                                        "1.200", "-50", "$120.00", "-$5.00", "1.5", "0.0"}));
    EXPECT_EQ(g.cell(2, 8).back, colours::kRed);
    EXPECT_EQ(g.cell(2, 10).back, colours::kRed);
    EXPECT_EQ(rowTexts(g, 3),
              (std::vector<std::string>{"2", "", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(g.cell(3, 8).back, colours::kGreen);
    // By shoe depth the average depth is not kept; the all-seats view has no
    // average bet.
    run.sim.DepthByQuarterDecks = -1;
    run.window.allSeatsView = true;
    g = run.draw(3).grid;
    EXPECT_EQ(g.text(2, 1), "");
    EXPECT_EQ(g.text(2, 2), "");
    EXPECT_EQ(g.text(2, 7), "-");
    EXPECT_EQ(g.text(3, 7), "-");
}

// The share of the shoe is of the cards the shoe holds: a modified shoe's
// contents, not its decks. Ten cards deep on average (the first hand of
// depthRun).
TEST(HandDepthTables, TheShareOfTheShoeIsOfTheCardsItHolds) {
    struct Case {
        const char* what;
        int decks;
        std::array<std::int16_t, 10> contents;  // aces, twos .. nines, tens
        const char* share;
    };
    const Case cases[] = {
        {"six decks, no contents kept", 6, {}, "3.21%"},                                        // 10 / 312
        {"six decks", 6, {24, 24, 24, 24, 24, 24, 24, 24, 24, 96}, "3.21%"},                    // 10 / 312
        {"six decks without their tens", 6, {24, 24, 24, 24, 24, 24, 24, 24, 24, 0}, "4.63%"},  // 10 / 216
        {"one deck and two more aces", 1, {6, 4, 4, 4, 4, 4, 4, 4, 4, 16}, "18.52%"},           // 10 / 54
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandMadeRun run = depthRun();
        run.sim.DecksChar = static_cast<std::uint8_t>(c.decks);
        run.sim.ShoeContents = c.contents;
        EXPECT_EQ(run.draw(3).grid.text(2, 2), c.share);
        EXPECT_EQ(run.draw(22).grid.text(2, 2), c.share);
    }
}

TEST(HandDepthTables, CumulativeRowsSkipRowsWithoutRounds) {
    HandMadeRun run = depthRun();
    auto view = run.draw(22);
    GridDescription g = view.grid;
    EXPECT_EQ(view.arrow, zb::results::AccumulationArrow::FromTheBottom);
    // From the bottom up: the third hand first, then the first with both.
    EXPECT_EQ(g.text(4, 3), "250");
    EXPECT_EQ(g.text(4, 7), "1.000");
    EXPECT_EQ(rowTexts(g, 3),
              (std::vector<std::string>{"2", "", "", "", "", "", "", "", "", "", "", "", ""}));
    // 1,500 rounds, 1,700 units bet, 50 units won; the counts over the 1,490
    // hands played: (70,785 + 34,000) / 1,490 - 70.
    EXPECT_EQ(rowTexts(g, 2), (std::vector<std::string>{"1", "10.00", "3.21%", "680", "680", "140", "1,700",
                                                        "1.133", "50", "$170.00", "$5.00", "0.3", "0.3"}));
    run.window.reverseAccumulation = true;
    view = run.draw(22);
    EXPECT_EQ(view.arrow, zb::results::AccumulationArrow::FromTheTop);
    EXPECT_EQ(view.grid.text(2, 3), "430");
    EXPECT_EQ(view.grid.text(4, 3), "680");
}

TEST(HandDepthTables, PercentagesAndTheirErrors) {
    HandMadeRun run;
    struct Row {
        int row;
        float hands;
        const char* error;
    };
    const Row rows[] = {{0, 10000, "1.020"}, {1, 500, "4.561"}, {2, 400, "High"}};
    for (const Row& r : rows) {
        run.single(step::kDepthHandsWon, r.row, 0) = r.hands / 2;
        run.single(step::kDepthHandsLost, r.row, 0) = r.hands / 2;
        run.single(step::kDepthUnitsBet, r.row, 0) = r.hands * 10;
        run.single(step::kDepthUnitsWon, r.row, 0) = -r.hands;
    }
    GridDescription g = run.draw(4).grid;
    for (const Row& r : rows)
        EXPECT_EQ(g.text(r.row + 2, 10), r.error) << r.row;
    // 10,000 of 10,900 hands; half won, none tied; advantage -10% in red.
    EXPECT_EQ(rowTexts(g, 2),
              (std::vector<std::string>{"1", "10,000", "50.00%", "50.00%", "", "50.00%", "50.00%", "91.74%",
                                        "91.74%", "-10.000%", "1.020", ""}));
    EXPECT_EQ(g.cell(2, 9).back, colours::kRed);
    // A row with no hands: nothing, the advantage cell empty on green.
    EXPECT_EQ(rowTexts(g, 5), (std::vector<std::string>{"4", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(g.cell(5, 9).back, colours::kGreen);
    // Cumulative: from the bottom up, except the distributions from the top down.
    g = run.draw(23).grid;
    EXPECT_EQ(g.text(2, 1), "10,900");
    EXPECT_EQ(g.text(2, 7), "91.74%");
    EXPECT_EQ(g.text(3, 7), "96.33%");
    EXPECT_EQ(g.text(4, 7), "100%");
    EXPECT_EQ(g.text(4, 1), "400");
    EXPECT_EQ(g.text(4, 10), "High");
    EXPECT_EQ(g.text(5, 10), "");
}

// --- Count distributions -----------------------------------------------------------

TEST(CountDistributions, SharesOfEachColumn) {
    HandMadeRun run;
    // Count 0 (bucket 40): 300 hands and 100 splits, 2 insurances; count +1
    // (bucket 39): 600 hands, 6 insurances; rounds 300 and 600.
    run.single(step::kTcHands, 40, 0) = 300;
    run.single(step::kTcSplits, 40, 0) = 100;
    run.single(step::kTcInsurances, 40, 0) = 2;
    run.single(step::kTcRounds, 40, 0) = 300;
    run.single(step::kTcHands, 39, 0) = 600;
    run.single(step::kTcInsurances, 39, 0) = 6;
    run.single(step::kTcRounds, 39, 0) = 600;
    GridDescription g = run.draw(110).grid;
    ASSERT_EQ(g.rows(), 83);
    EXPECT_EQ(g.text(2, 0), ">39");
    EXPECT_EQ(g.text(82, 0), "<-39");
    EXPECT_EQ(rowTexts(g, 42), (std::vector<std::string>{"0", "40.000%", "", "", "", "100%", "", "", "",
                                                         "25.00%", "", "33.333%"}));
    EXPECT_EQ(g.text(41, 1), "60.000%");
    EXPECT_EQ(g.text(41, 11), "66.667%");
    EXPECT_EQ(g.text(43, 1), "");
    EXPECT_EQ(rowTexts(g, 1), (std::vector<std::string>{"", "Hands", "Bet", "Hands", "Bet", "Hands", "Bet",
                                                        "Hands", "Bet", "Hands", "Bet", "Rounds"}));
    // Summed from the bottom up: the row of bucket 0 (row 2) is hidden and
    // holds everything.
    const auto view = run.draw(20);
    g = view.grid;
    EXPECT_EQ(g.rowHeight(2), 0);
    EXPECT_EQ(g.text(43, 1), "");
    EXPECT_EQ(g.text(42, 1), "40.00%");
    EXPECT_EQ(g.text(41, 1), "100%");
    EXPECT_EQ(g.text(3, 1), "100%");
    EXPECT_EQ(g.text(2, 1), "100%");
}

TEST(CountDistributions, NoHandsNoFigures) {
    HandMadeRun run;
    const GridDescription g = run.draw(111).grid;
    EXPECT_EQ(g.rows(), 143);
    EXPECT_EQ(g.cols(), 11);
    for (int r = 2; r < g.rows(); ++r)
        for (int c = 1; c < g.cols(); ++c)
            EXPECT_EQ(g.text(r, c), "") << r << "," << c;
}

TEST(CountDistributions, RunningCountInWholePointsForAHalfTrueCountSeat) {
    HandMadeRun run;
    run.seats.SeatHalfTcChar[0] = 'Y';
    run.single(step::kRcHands, 2, 0) = 30;
    run.single(step::kRcHands, 3, 0) = 70;  // an odd bucket: counted in the totals, never shown
    run.single(step::kRcHands, 140, 0) = 100;
    GridDescription g = run.draw(111).grid;
    ASSERT_EQ(g.rows(), 72);
    EXPECT_EQ(g.text(2, 0), ">34");
    EXPECT_EQ(g.text(71, 0), "-34");
    EXPECT_EQ(g.text(3, 1), "15.00%");
    g = run.draw(21).grid;
    ASSERT_EQ(g.rows(), 74);
    EXPECT_EQ(g.text(72, 0), "<-34");
    EXPECT_EQ(g.text(72, 1), "76.92%");  // 100 of the 130 hands in the even buckets
    EXPECT_EQ(g.text(73, 1), "");
}

TEST(CountDistributions, HalfPointLabelsEndWithTheLowestBucket) {
    HandMadeRun run;
    run.seats.SeatHalfTcChar[0] = 'Y';
    const GridDescription g = run.draw(110).grid;
    EXPECT_EQ(g.text(2, 0), ">");
    EXPECT_EQ(g.text(3, 0), "19\u00bd");
    EXPECT_EQ(g.text(81, 0), "-19\u00bd");
    EXPECT_EQ(g.text(82, 0), "<");
}

// --- Contributions ------------------------------------------------------------------

TEST(Contributions, ByCountAndSummed) {
    HandMadeRun run;
    run.setRun(1000, 10);  // 10 hours at $10 a unit
    // Count 0: insurance bets 4 (twice the stakes), result +2; doubles 10
    // bet, result -4 (half units); splits 20 bet, result +8.
    run.single(step::kTcInsuranceBet, 40, 0) = 4;
    run.single(step::kTcInsuranceWon, 40, 0) = 2;
    run.single(step::kTcDoubleBet, 40, 0) = 10;
    run.single(step::kTcDoubleWon, 40, 0) = -4;
    run.single(step::kTcSplitBet, 40, 0) = 20;
    run.single(step::kTcSplitWon, 40, 0) = 8;
    GridDescription g = run.draw(112).grid;
    // Rates: half of the result over 10 hours at $10; EV 2/4 x 50, TBA -4/10
    // x 25, 8/20 x 50.
    EXPECT_EQ(rowTexts(g, 42), (std::vector<std::string>{"0", "2", "1", "$1.00", "25.00%", "10", "-2",
                                                         "-$2.00", "-10.0%", "20", "4", "$4.00", "20.0%"}));
    for (int c = 6; c <= 8; ++c)
        EXPECT_EQ(g.cell(42, c).back, colours::kRed) << c;
    EXPECT_EQ(g.cell(42, 2).back, colours::kGreen);
    // A count without bets: amounts as zero shows them, no rate or advantage.
    EXPECT_EQ(rowTexts(g, 43),
              (std::vector<std::string>{"-1", "", "", "", "", "", "", "", "", "", "", "", ""}));
    // Summed from the bottom up; the double and split bets as kept, as in 112.
    const auto view = run.draw(116);
    g = view.grid;
    EXPECT_EQ(rowTexts(g, 2), (std::vector<std::string>{">39", "2", "1", "$1.00", "25.0%", "10", "-2",
                                                        "-$2.00", "-10.0%", "20", "4", "$4.00", "20.0%"}));
    EXPECT_EQ(g.text(43, 5), "");
    EXPECT_EQ(view.arrow, zb::results::AccumulationArrow::FromTheBottom);
}

TEST(Contributions, LayoutOfTheRunningCountTables) {
    HandMadeRun run;
    run.metrics.gridWidth = 960;
    GridDescription g = run.draw(113).grid;
    EXPECT_EQ(g.rows(), 143);
    EXPECT_EQ(g.text(2, 0), ">69");
    EXPECT_EQ(g.text(142, 0), "<-69");
    EXPECT_EQ(g.text(0, 5), "Double Downs");
    EXPECT_EQ(g.text(1, 4), "EV");
    EXPECT_EQ(g.text(1, 12), "TBA");
    // (960 / 24 x 2) x 15 = 1,200, plus 7, -15 or -20 pixels.
    EXPECT_EQ(g.colWidth(1), 1305);
    EXPECT_EQ(g.colWidth(3), 975);
    EXPECT_EQ(g.colWidth(4), 900);
    run.seats.SeatHalfTcChar[0] = 'Y';
    EXPECT_EQ(run.draw(113).grid.rows(), 72);
    EXPECT_EQ(run.draw(117).grid.rows(), 74);
}

// --- Bonuses ---------------------------------------------------------------------

TEST(BonusTables, FixedBonusesOfEverySeat) {
    HandMadeRun run;
    run.setRun(1000, 10);
    run.dbl(step::kBlackjackBonusCount, 1) = 12;
    run.dbl(step::kBlackjackBonusUnits, 1) = 60;  // 30 units
    const GridDescription g = run.draw(126).grid;
    EXPECT_EQ(rowTexts(g, 3), (std::vector<std::string>{"2", "12", "30", "$30.00", "", "", "", "", "", ""}));
    EXPECT_EQ(rowTexts(g, 2), (std::vector<std::string>{"1", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(g.text(1, 4), "Number");
    EXPECT_EQ(g.text(0, 7), "678/777 Bonuses");
}

TEST(BonusTables, CustomBonusesByRule) {
    HandMadeRun run;
    run.setRun(1000, 10);
    run.sim.CustomRuleNames[0] = "  ";
    run.sim.CustomRuleNames[1] = "Suited 21   ";
    run.single(step::kCustomBonusCount, 1, 0) = 5;
    run.single(step::kCustomBonusUnits, 1, 0) = 20;  // 10 units
    run.single(step::kSeatInitialBets, 0) = 20000;   // 2,000 units
    GridDescription g = run.draw(127).grid;
    EXPECT_EQ(g.text(1, 2), "1");
    EXPECT_EQ(g.text(1, 3), "Suited 21");
    EXPECT_EQ(g.text(2, 3), "5");
    EXPECT_EQ(g.text(3, 3), ".500%");
    EXPECT_EQ(g.text(4, 3), "$10.00");
    EXPECT_EQ(g.text(2, 13), "5");
    EXPECT_EQ(g.text(3, 13), ".500%");
    EXPECT_EQ(g.text(5, 13), "");  // seat 2 won nothing
    EXPECT_EQ(g.text(5, 1), "#");
    run.single(step::kSeatInitialBets, 0) = 0;
    g = run.draw(127).grid;
    EXPECT_EQ(g.text(3, 3), "");
    EXPECT_EQ(g.text(3, 13), "");
}

// --- Sessions ---------------------------------------------------------------------

TEST(SessionTables, TotalsMeansAndDeviations) {
    HandMadeRun run;
    run.sim.SeatUnitSize[1] = 5;
    run.sim.SessionBankrollSetting = 500;
    run.sim.SessionTargetSetting = 0;  // the run played with 600
    run.sim.SessionMaxLength = 400;
    run.dbl(step::kSessionCount, 0) = 10;
    run.dbl(step::kSessionsWon, 0) = 4;
    run.dbl(step::kSessionsHitTarget, 0) = 2;
    run.dbl(step::kSessionsLost, 0) = 3;
    run.dbl(step::kSessionsBankrupt, 0) = 1;
    // Ahead: 6 sessions gaining 600 tenths in all, squares 2,400 hundredths.
    run.dbl(step::kSessionSums, 0) = -600;
    run.dbl(step::kSessionSquares, 0) = 2400;
    run.dbl(step::kSessionSums, 3) = 1200;
    run.dbl(step::kSessionSquares, 3) = 600;
    // All decided sessions: a net loss of 250 tenths over 10.
    run.dbl(step::kSessionSums, 2) = 250;
    GridDescription g = run.draw(128).grid;
    EXPECT_EQ(rowTexts(g, 2), (std::vector<std::string>{"1", "$2500", "$3000", "400", "10", "60.00%",
                                                        "40.00%", ".00%", "20.00%", "10.00%"}));
    EXPECT_EQ(rowTexts(g, 3), (std::vector<std::string>{"2", "", "", "", "", "", "", "", "", ""}));
    g = run.draw(207).grid;
    // $50 a session ahead (600 / 6 / 10 x 5), S.D. sqrt(400 / 100) x 5 = $10;
    // 200 rounds, S.D. 10; no losing sums were kept.
    EXPECT_EQ(rowTexts(g, 2), (std::vector<std::string>{"1", "$50.00", "$10.00", "200.00", "10.00", "$.00",
                                                        "$.00", ".00", ".00"}));
    g = run.draw(208).grid;
    EXPECT_EQ(g.text(2, 1), "-$12.50");  // the sign before the dollar sign
    EXPECT_EQ(g.text(0, 5), "Target");
}

// --- Custom side bets -----------------------------------------------------------------

TEST(CustomSideBets, ByTrueCountWithTotals) {
    HandMadeRun run;
    run.setRun(1000, 10);
    auto set = [&](int stepNumber, int side, int bucket, float v) {
        run.block.singles(stepNumber)[static_cast<std::size_t>(zb::bonusCell(side, 0, bucket))] = v;
    };
    set(step::kSideBetAmount, 0, 40, 50);  // 5 units staked at the count 0
    set(step::kSideBetNet, 0, 40, -25);
    set(step::kSideBetAmount, 4, 39, 100);
    set(step::kSideBetsWon, 4, 39, 2);
    GridDescription g = run.draw(129).grid;
    EXPECT_EQ(g.text(0, 1), "Side Bet 1");
    EXPECT_EQ(g.text(0, 12), "Side Bet 3");
    EXPECT_EQ(rowTexts(g, 43),
              (std::vector<std::string>{"0", "5", "", "-50.000%", "-$2.50", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(rowTexts(g, 2), (std::vector<std::string>{"TOT", "5", "", "-50.000%", "-$2.50", "", "", "",
                                                        "$0.00", "", "", "", "$0.00"}));
    g = run.draw(130).grid;
    EXPECT_EQ(g.text(0, 1), "Side Bet 4");
    // Stakes and wins but no net result: EV .000%, no EV in the totals.
    EXPECT_EQ(rowTexts(g, 42),
              (std::vector<std::string>{"+1", "", "", "", "", "10", "2", ".000%", "$0.00", "", "", "", ""}));
    EXPECT_EQ(g.text(2, 7), "");
}

TEST(CustomSideBets, ProbabilitiesOfThePayingRules) {
    HandMadeRun run;
    run.sim.CustomRuleNames[2] = "Three of a Kind";
    run.sim.CustomRuleNames[5] = "Pair";
    run.sim.CustomRulePayoffs[2][0] = 50;  // 5 to 1
    run.sim.CustomRulePayoffs[5][0] = 10;  // 1 to 1
    run.dbl(step::kCustomSideBetCount, 0) = 1000;
    run.dbl(step::kCustomRuleWins, 2, 0) = 30;
    run.dbl(step::kCustomRuleWins, 5, 0) = 100;
    run.block.singles(step::kSideBetsWon)[static_cast<std::size_t>(zb::bonusCell(0, 0, 40))] = 130;
    GridDescription g = run.draw(220).grid;
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(rowTexts(g, 0),
              (std::vector<std::string>{"Side Bet", "Number Won", "Payoff", "Probability", "Return", ""}));
    EXPECT_EQ(rowTexts(g, 1),
              (std::vector<std::string>{"Three of a Kind", "30", "5.0:1", "0.0300000", "0.15000", ""}));
    EXPECT_EQ(rowTexts(g, 2), (std::vector<std::string>{"Pair", "100", "1.0:1", "0.1000000", "0.10000", ""}));
    EXPECT_EQ(rowTexts(g, 3), (std::vector<std::string>{"Loser", "870", "", "0.8700", "-0.8700", ""}));
    EXPECT_EQ(rowTexts(g, 4), (std::vector<std::string>{"Total", "1,000", "", "1.0000", "-0.6200", ""}));
    // A fixed payoff of $25 at $10 a unit: 2.5 units a win, per side bet placed.
    run.sim.CustomRulePayoffs[5][0] = 0;
    run.sim.CustomRulePayoffs[5][1] = 250;
    g = run.draw(220).grid;
    EXPECT_EQ(rowTexts(g, 2), (std::vector<std::string>{"Pair", "100", "25.0", "0.1000000", "0.25000", ""}));
    EXPECT_EQ(g.text(4, 4), "-0.4700");
    // No side bets placed: the header alone.
    run.dbl(step::kCustomSideBetCount, 0) = 0;
    EXPECT_EQ(run.draw(220).grid.rows(), 1);
}

// --- Dealer totals and miscellaneous counters ----------------------------------------------

TEST(DealerTotals, CountsBustsAndShares) {
    HandMadeRun run;
    // Against an ace up (up card 0): 300 hands ending on 17, 100 on 22, 50 on
    // 26, 50 blackjacks; against a ten (9): 500 on 20.
    auto set = [&](int upCard, int total, float n) { run.single(step::kDealerTotals, upCard, total) = n; };
    set(0, 17, 300);
    set(0, 22, 100);
    set(0, 26, 50);
    set(0, 27, 50);
    set(9, 20, 500);
    GridDescription g = run.draw(132).grid;
    EXPECT_EQ(g.text(18, 1), "300");
    EXPECT_EQ(g.text(18, 11), "300");
    EXPECT_EQ(g.text(28, 0), "BJs");
    EXPECT_EQ(g.text(28, 1), "50");
    EXPECT_EQ(rowTexts(g, 29),
              (std::vector<std::string>{"Bust", "150", "", "", "", "", "", "", "", "", "", "150"}));
    EXPECT_EQ(g.text(21, 10), "500");
    EXPECT_EQ(g.text(19, 1), "");
    g = run.draw(133).grid;
    EXPECT_EQ(g.text(18, 1), "30.0000%");
    EXPECT_EQ(g.text(21, 11), "50.0000%");
    EXPECT_EQ(g.text(29, 11), "15.0000%");
    double shares = 0;
    for (int r = 2; r <= 28; ++r)
        if (auto v = zb::fmt::readShownNumber(
                g.text(r, 11).substr(0, g.text(r, 11).size() - (g.text(r, 11).empty() ? 0 : 1))))
            shares += *v;
    EXPECT_NEAR(shares, 100.0, 1e-9);
}

TEST(MiscellaneousStats, CountersAndShares) {
    HandMadeRun run;
    run.setRun(1000, 0);
    run.dbl(step::kShoesDealt) = 200;
    run.dbl(step::kMiscCounters, 7) = 180;   // random shuffles
    run.dbl(step::kMiscCounters, 11) = 150;  // shoes entered
    run.dbl(step::kMiscCounters, 12) = 50;   // shoes exited
    run.dbl(step::kMiscCounters, 14) = 125;  // rebates, tenths
    run.single(step::kSeatHandsSkipped, 0) = 900;
    run.single(step::kSeatHandsSkipped, 2) = 250;
    const GridDescription g = run.draw(134).grid;
    ASSERT_EQ(g.rows(), 18);
    EXPECT_EQ(g.colWidth(2), 0);
    EXPECT_EQ(g.text(1, 0), "Dealer Errors: Pay Push");
    EXPECT_EQ(g.text(1, 1), "");
    EXPECT_EQ(g.text(8, 1), "180");
    EXPECT_EQ(g.text(12, 1), "75.00%");
    EXPECT_EQ(g.text(13, 1), "25.00%");
    EXPECT_EQ(g.text(14, 1), "");
    EXPECT_EQ(g.text(15, 1), "25.00%");
    EXPECT_EQ(g.text(16, 1), "12");  // 12.5 units to even
    // Seat 3 is the highest seat that sat out: it played 750 of 1,000 rounds.
    EXPECT_EQ(g.text(17, 0), "Rounds played");
    EXPECT_EQ(g.text(17, 1), "75.00%");
}

}  // namespace
