// The first-two-cards by dealer up-card tables: the layout shared by all
// fifteen, and hand-made cells of each kind of figure (hands dealt, units,
// dollars, averages, outcome shares, advantages and bet ratios) with their
// totals, colours and empty cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results_fixture.h"

namespace {

namespace step = zb::results::step;
namespace colours = zb::grid::colours;
using zb::grid::GridDescription;
using zbtest::HandMadeRun;

// A hand of the hard pass (two-card total, hand index total - 2) or of the
// soft and pair pass (A2..AA, 22..TT: hand index 1..19) against up card u
// (0 = a 2 .. 8 = a ten, 9 = an ace), with its grid row and column.
struct Hand {
    bool hard;
    int hand;
    int upCard;
    int row() const { return hard ? hand + 2 : hand + 21; }
    int col() const { return upCard + 1; }
};

struct HandFigures {
    float count = 0, unitsWon = 0, unitsBet = 0, initialBets = 0, pushes = 0, wins = 0;
};

void setHand(HandMadeRun& run, int seat, const Hand& h, const HandFigures& f) {
    auto set = [&](int hardStep, int softStep, float v) {
        run.single(h.hard ? hardStep : softStep, h.upCard, h.hand, seat) = v;
    };
    set(step::kHardHandCount, step::kSoftPairHandCount, f.count);
    set(step::kHardHandUnitsWon, step::kSoftPairHandUnitsWon, f.unitsWon);
    set(step::kHardHandUnitsBet, step::kSoftPairHandUnitsBet, f.unitsBet);
    set(step::kHardHandInitialBets, step::kSoftPairHandInitialBets, f.initialBets);
    set(step::kHardHandPushes, step::kSoftPairHandPushes, f.pushes);
    set(step::kHardHandWins, step::kSoftPairHandWins, f.wins);
}

const Hand kSixteenVsTen{true, 14, 8};  // row 16, column 9
const Hand kTensVsAce{false, 19, 9};    // row 40, column 10
const Hand kTwelveVsTwo{true, 10, 0};   // row 12, column 1
const Hand kEightsVsTen{false, 17, 8};  // row 38, column 9

TEST(UpCardLayout, RowsColumnsAndSeeRows) {
    HandMadeRun run;
    run.metrics.gridWidth = 920;
    run.metrics.twipsPerPixel = 15;
    const GridDescription g = run.draw(6).grid;
    ASSERT_EQ(g.rows(), 42);
    ASSERT_EQ(g.cols(), 12);
    std::vector<std::string> header, labels;
    for (int c = 1; c <= 11; ++c)
        header.push_back(g.text(1, c));
    EXPECT_EQ(header,
              (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8", "9", "10", "Ace", "Totals"}));
    for (int r = 2; r <= 41; ++r)
        labels.push_back(g.text(r, 0));
    std::vector<std::string> expected;
    for (int t = 2; t <= 21; ++t)
        expected.push_back(std::to_string(t));
    for (const char* l : {"A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "AT", "AA",
                          "22", "33", "44", "55", "66", "77", "88", "99", "TT", "Tot"})
        expected.push_back(l);
    EXPECT_EQ(labels, expected);
    for (int c = 1; c <= 11; ++c) {
        EXPECT_EQ(g.text(0, c), "Dealer Up Card");
        EXPECT_EQ(g.text(2, c), "See AA");
        EXPECT_EQ(g.text(4, c), "See A3 and 22");
        EXPECT_EQ(g.text(20, c), "See A9 and TT");
        EXPECT_EQ(g.text(21, c), "See AT");
        EXPECT_EQ(g.cell(21, c).back, colours::kWhite);
    }
    for (int r : {0, 2, 3, 4, 20, 21})
        EXPECT_TRUE(g.mergeRow(r)) << r;
    const int widths[12] = {585, 1185, 1185, 1170, 1170, 1170, 1170, 1185, 1185, 1185, 1185, 1185};
    int sum = 0;
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(g.colWidth(c), widths[c]) << c;
        sum += g.colWidth(c);
    }
    EXPECT_EQ(sum, (920 - 16) * 15);
}

TEST(UpCardTables, HandsDealtAndTheirShareOfRounds) {
    HandMadeRun run;
    run.window.curPlayer = 3;
    run.setRun(150, 1);
    setHand(run, 3, kSixteenVsTen, {120});
    setHand(run, 3, kTensVsAce, {30});
    GridDescription g = run.draw(6).grid;
    EXPECT_EQ(g.text(16, 9), "120");
    EXPECT_EQ(g.text(40, 10), "30");
    EXPECT_EQ(g.text(41, 9), "120");
    EXPECT_EQ(g.text(16, 11), "120");
    EXPECT_EQ(g.text(41, 11), "150");
    EXPECT_EQ(g.text(5, 1), "");
    EXPECT_EQ(g.cell(5, 1).back, colours::kGreen);
    EXPECT_EQ(g.text(3, 11), "See A2");
    g = run.draw(11).grid;
    EXPECT_EQ(g.text(16, 9), "80.000%");
    EXPECT_EQ(g.text(40, 10), "20.000%");
    EXPECT_EQ(g.text(5, 1), ".000%");
    EXPECT_EQ(g.text(41, 11), "100.0%");
    // Before any round there is no share to show.
    run.setRun(0, 0);
    g = run.draw(11).grid;
    EXPECT_EQ(g.text(16, 9), "");
    EXPECT_EQ(g.text(41, 11), "");
}

TEST(UpCardTables, UnitsAndDollars) {
    HandMadeRun run;
    run.sim.SeatUnitSize[1] = 5;
    run.setRun(1000, 1);  // 10 hours
    setHand(run, 0, kTwelveVsTwo, {4, 400, 900});
    setHand(run, 0, kEightsVsTen, {10, -25, 500});
    GridDescription g = run.draw(7).grid;
    EXPECT_EQ(g.text(12, 1), "40");
    EXPECT_EQ(g.text(38, 9), "-2");  // -2.5 to even
    EXPECT_EQ(g.cell(38, 9).back, colours::kRed);
    EXPECT_EQ(g.cell(38, 9).fore, colours::kYellow);
    EXPECT_EQ(g.cell(5, 1).back, colours::kGreen);
    EXPECT_EQ(g.text(41, 11), "38");  // 40 - 2.5
    g = run.draw(10).grid;
    EXPECT_EQ(g.text(12, 1), "90");
    EXPECT_EQ(g.text(41, 11), "140");
    // 400 tenths won in 10 hours at $5 a unit: $20.00 an hour.
    g = run.draw(25).grid;
    EXPECT_EQ(g.text(12, 1), "$20.00");
    EXPECT_EQ(g.text(38, 9), "-$1.25");
    EXPECT_EQ(g.text(41, 11), "$18.75");
    EXPECT_EQ(g.text(41, 1), "$20.00");
    // Without hours no dollar figure is shown.
    run.single(step::kHoursPlayed) = 0;
    g = run.draw(25).grid;
    EXPECT_EQ(g.text(12, 1), "");
    EXPECT_EQ(g.text(41, 11), "");
}

TEST(UpCardTables, UnitsWonAHand) {
    HandMadeRun run;
    setHand(run, 0, kTwelveVsTwo, {4, 30});
    setHand(run, 0, kEightsVsTen, {10, -50});
    const GridDescription g = run.draw(26).grid;
    EXPECT_EQ(g.text(12, 1), "0.750");
    EXPECT_EQ(g.text(38, 9), "-0.500");
    EXPECT_EQ(g.text(13, 1), "0.000");  // never dealt
    EXPECT_EQ(g.cell(13, 1).back, colours::kGreen);
    // Totals: hard rows with three decimals, pair rows with two.
    EXPECT_EQ(g.text(12, 11), "0.750");
    EXPECT_EQ(g.text(38, 11), "-0.50");
    EXPECT_EQ(g.cell(38, 11).back, colours::kRed);
    // Rows without hands: a hard row's total stays white, a pair row's green.
    EXPECT_EQ(g.text(5, 11), "");
    EXPECT_EQ(g.cell(5, 11).back, colours::kWhite);
    EXPECT_EQ(g.text(39, 11), "");
    EXPECT_EQ(g.cell(39, 11).back, colours::kGreen);
    // The grand total: 20 tenths lost over 14 hands, red as the average is,
    // though the cells' values add up to +0.25.
    EXPECT_EQ(g.text(41, 11), "-0.143");
    EXPECT_EQ(g.cell(41, 11).back, colours::kRed);
    EXPECT_EQ(g.text(41, 1), "0.750");
    EXPECT_EQ(g.text(41, 2), "");
}

TEST(UpCardTables, OutcomeShares) {
    HandMadeRun run;
    // 8 dealt: 3 won, 1 pushed; 4 dealt, all pushed; one more row cell of 1
    // won of 1, and 3 dealt none won.
    setHand(run, 0, kTwelveVsTwo, {8, 0, 0, 0, 1, 3});
    setHand(run, 0, kEightsVsTen, {4, 0, 0, 0, 4, 0});
    setHand(run, 0, {true, 5, 0}, {1, 0, 0, 0, 0, 1});
    setHand(run, 0, {true, 5, 1}, {3, 0, 0, 0, 0, 0});
    struct Case {
        int table;
        const char *share, *allPushed, *rowTotal;
    };
    const Case cases[] = {{200, "0.375", "0.000", "0.250"},
                          {201, "0.500", "0.000", "0.750"},
                          {202, "0.125", "1.000", "0.000"},
                          {203, "0.429", "", "0.250"},
                          {204, "0.571", "", "0.750"}};
    for (const Case& c : cases) {
        const GridDescription g = run.draw(c.table).grid;
        EXPECT_EQ(g.text(12, 1), c.share) << c.table;
        EXPECT_EQ(g.text(38, 9), c.allPushed) << c.table;
        EXPECT_EQ(g.cell(38, 9).back, colours::kGreen) << c.table;
        EXPECT_EQ(g.text(7, 11), c.rowTotal) << c.table;  // hard 7: 1 of 1 and 0 of 3
        EXPECT_EQ(g.text(13, 1), "") << c.table;
        EXPECT_EQ(g.cell(13, 1).back, colours::kGreen) << c.table;
    }
    HandMadeRun empty;
    const GridDescription g = empty.draw(200).grid;
    EXPECT_EQ(g.text(41, 11), "");
    EXPECT_EQ(g.cell(41, 11).back, colours::kGreen);
    EXPECT_EQ(g.text(2, 5), "See AA");
}

TEST(UpCardTables, AdvantagesAndBetRatios) {
    HandMadeRun run;
    // Lost 12.5 units on 250 bet, 200 units of initial bets (400 half units).
    setHand(run, 0, kSixteenVsTen, {30, -125, 2500, 400});
    // 30 hands with 45 units bet, 30 units initial.
    setHand(run, 0, kTensVsAce, {30, 0, 450, 60});
    struct Case {
        int table;
        const char *loss, *bets, *betsRowTotal, *grand;
    };
    // Grand totals: -125 of 2,950 tenths bet; -125 of 2,300 initial; 2,950
    // tenths over 60 hands; 2,950 over 5 x 460 half units.
    const Case cases[] = {{8, "-5.00", "0.00", "0.00", "-4.24"},
                          {205, "-6.25", "0.00", "0.00", "-5.43"},
                          {9, "8.33", "1.50", "1.50", "4.92"},
                          {206, "1.25", "1.50", "1.50", "1.28"}};
    for (const Case& c : cases) {
        const GridDescription g = run.draw(c.table).grid;
        EXPECT_EQ(g.text(16, 9), c.loss) << c.table;
        EXPECT_EQ(g.text(40, 10), c.bets) << c.table;
        EXPECT_EQ(g.text(40, 11), c.betsRowTotal) << c.table;
        EXPECT_EQ(g.text(41, 11), c.grand) << c.table;
        EXPECT_EQ(g.text(5, 1), "0.00") << c.table;  // no hands: 0 on green
        EXPECT_EQ(g.cell(5, 1).back, colours::kGreen) << c.table;
        EXPECT_EQ(g.text(41, 1), "") << c.table;  // an empty column has an empty total
        EXPECT_EQ(g.cell(41, 1).back, colours::kGreen) << c.table;
    }
    EXPECT_EQ(run.draw(8).grid.cell(16, 9).back, colours::kRed);
    HandMadeRun empty;
    EXPECT_EQ(empty.draw(8).grid.text(41, 11), "0.00");
}

}  // namespace
