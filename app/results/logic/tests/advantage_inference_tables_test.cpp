// The floating-advantage tables (101, 102) by deck section and count level,
// and the counting-by-inference tables (103, 104) by up card, from hand-made
// figures worked out by hand.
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

struct Level {
    int section, level;
    float hands, won, lost, tied, blackjacks, unitsBet, unitsWon, splits;
};

void setLevel(HandMadeRun& run, const Level& l) {
    const float figures[8] = {l.hands, l.won, l.lost, l.tied, l.blackjacks, l.unitsBet, l.unitsWon, l.splits};
    const int steps[8] = {step::kFaHands,      step::kFaHandsWon, step::kFaHandsLost,    step::kFaHandsTied,
                          step::kFaBlackjacks, step::kFaUnitsBet, step::kFaUnitsWonLost, step::kFaSplits};
    for (int k = 0; k < 8; ++k)
        run.single(steps[k], l.section, l.level, 0) = figures[k];
}

// Sections starting at cards 53, 105, ... 365; 100 hours at $10 a unit; at
// the pivot in the first section 900 hands and 100 splits, 430 won, 480 lost,
// 90 tied, 50 blackjacks, 1,200 units bet, 50 lost; at +1 in section 7, 400
// hands all tied.
HandMadeRun floatingRun() {
    HandMadeRun run;
    for (int n = 1; n <= 7; ++n)
        run.sim.FloatDeckRanges[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(52 * n + 1);
    run.setRun(10000, 100);
    setLevel(run, {0, 0, 900, 430, 480, 90, 50, 12000, -500, 100});
    setLevel(run, {7, 1, 400, 0, 0, 400, 0, 4000, 0, 0});
    run.single(step::kTcHands, 40, 0) = 2000;
    run.single(step::kTcUnitsBet, 40, 0) = 24000;
    return run;
}

TEST(FloatingAdvantage, SectionsLevelsAndResults) {
    HandMadeRun run = floatingRun();
    const GridDescription g = run.draw(101).grid;
    ASSERT_EQ(g.rows(), 98);
    ASSERT_EQ(g.cols(), 11);
    const char* captions[8] = {"Cards 1-52",    "Cards 53-104",  "Cards 105-156", "Cards 157-208",
                               "Cards 209-260", "Cards 261-312", "Cards 313-364", "Cards 365-End"};
    for (int s = 0; s < 8; ++s) {
        EXPECT_EQ(g.text(12 * s + 2, 1), captions[s]);
        EXPECT_EQ(g.text(12 * s + 2, 10), captions[s]);
        EXPECT_TRUE(g.mergeRow(12 * s + 2));
        EXPECT_EQ(g.cell(12 * s + 2, 5).back, colours::kLightGrey);
        EXPECT_EQ(g.text(12 * s + 3, 0), "10");
        EXPECT_EQ(g.text(12 * s + 13, 0), "0");
    }
    EXPECT_EQ(g.text(1, 0), "Pivot+");
    // The pivot of the first section (row 13): 1,000 hands, one blackjack in
    // 20, -50 / 1,200 units, error sqrt(1,250) x 100 / 1,000; -$5 won and $120
    // bet an hour.
    EXPECT_EQ(rowTexts(g, 13), (std::vector<std::string>{"0", "430", "480", "90", "1,000", "50", "20.00",
                                                         "$120.00", "-$05.0000", "-4.167%", "3.536"}));
    EXPECT_EQ(g.cell(13, 9).back, colours::kRed);
    EXPECT_EQ(g.cell(13, 8).back, colours::kRed);
    // 400 tied hands: "High" below 500 hands, no advantage, no blackjacks,
    // and no dollars without a hand won.
    EXPECT_EQ(rowTexts(g, 96),
              (std::vector<std::string>{"1", "", "", "400", "400", "", "", "", "", "", "High"}));
    EXPECT_EQ(g.cell(96, 9).back, colours::kGreen);
    // No hands: nothing.
    EXPECT_EQ(rowTexts(g, 12), (std::vector<std::string>{"1", "", "", "", "", "", "", "", "", "", ""}));
}

TEST(FloatingAdvantage, WithoutHoursNoDollarsButALossStillRed) {
    HandMadeRun run = floatingRun();
    run.single(step::kHoursPlayed) = 0;
    const GridDescription g = run.draw(101).grid;
    EXPECT_EQ(g.text(13, 7), "");
    EXPECT_EQ(g.text(13, 8), "");
    EXPECT_EQ(g.cell(13, 8).back, colours::kRed);
}

TEST(FloatingAdvantage, Percentages) {
    HandMadeRun run = floatingRun();
    const GridDescription g = run.draw(102).grid;
    ASSERT_EQ(g.cols(), 12);
    EXPECT_EQ(g.text(1, 0), "");
    EXPECT_EQ(g.text(3, 0), "+10");
    EXPECT_EQ(g.text(13, 0), "0");
    // Of 1,000 hands: 43%, 48%, 9%; of 910 not tied 47.25% and 52.75%; half of
    // the seat's 2,000 hands and of its 2,400 units; 100 splits of 900 hands.
    EXPECT_EQ(rowTexts(g, 13),
              (std::vector<std::string>{"0", "1,200", "1.20", "-50", "43.00%", "48.00%", "9.00%", "47.25%",
                                        "52.75%", "50.000%", "50.00%", "11.11%"}));
    EXPECT_EQ(g.cell(13, 3).back, colours::kRed);
    // Every hand tied: 100% tied and nothing decided.
    EXPECT_EQ(rowTexts(g, 96), (std::vector<std::string>{"+1", "400", "1.00", "", "", "", "100%", "", "",
                                                         "20.000%", "16.67%", ""}));
}

TEST(FloatingAdvantage, LayoutWidths) {
    HandMadeRun run;
    run.metrics.gridWidth = 1050;
    GridDescription g = run.draw(101).grid;
    // 1050 / 21 x 15 = 750.
    const std::vector<int> results = {795, 1530, 1530, 1545, 1545, 1545, 1260, 1590, 1500, 1380, 1245};
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(g.colWidth(c), results[static_cast<std::size_t>(c)]) << c;
    run.metrics.gridWidth = 1000;
    g = run.draw(102).grid;
    const std::vector<int> shares = {1095, 1365, 1215, 1365, 1200, 1200, 1200, 1200, 1200, 1170, 1170, 1170};
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(g.colWidth(c), shares[static_cast<std::size_t>(c)]) << c;
}

TEST(CountingByInference, EmptyRunShowsTheFrame) {
    HandMadeRun run;
    for (int table : {103, 104}) {
        const GridDescription g = run.draw(table).grid;
        ASSERT_EQ(g.rows(), 35);
        for (const auto& [row, name] : std::vector<std::pair<int, std::string>>{
                 {2, "Count"}, {13, "Hand Distribution"}, {24, "Bet Distribution"}}) {
            EXPECT_EQ(g.text(row, 1), name) << table;
            EXPECT_EQ(g.cell(row, 1).back, colours::kLightGrey) << table;
            EXPECT_TRUE(g.mergeRow(row)) << table;
            EXPECT_EQ(g.text(row + 1, 0), "Ace") << table;
            EXPECT_EQ(g.text(row + 10, 0), "10") << table;
        }
        for (int r : {3, 12, 14, 34})
            for (int c = 1; c < g.cols(); ++c)
                EXPECT_EQ(g.text(r, c), "") << table << " " << r << "," << c;
    }
}

TEST(CountingByInference, ByHandLength) {
    HandMadeRun run;
    // A ten up, pat hands: 199 hands, counts summing to -398, 1,990 units;
    // an ace up, hands of four cards (class 2, a hidden column): 1 hand, 3, 10.
    run.dbl(step::kCbiHands, 9 * 7 + 0) = 199;
    run.dbl(step::kCbiCountSum, 9 * 7 + 0) = -398;
    run.dbl(step::kCbiUnitsBet, 9 * 7 + 0) = 1990;
    run.dbl(step::kCbiHands, 0 * 7 + 2) = 1;
    run.dbl(step::kCbiCountSum, 0 * 7 + 2) = 3;
    run.dbl(step::kCbiUnitsBet, 0 * 7 + 2) = 10;
    run.metrics.gridWidth = 1000;
    const GridDescription g = run.draw(103).grid;
    EXPECT_EQ(rowTexts(g, 1), (std::vector<std::string>{"Upcard", "Pat Hand", "Three", "Three", "Four",
                                                        "Four", "More", "More"}));
    EXPECT_EQ(g.text(12, 1), "-2.0");
    EXPECT_EQ(g.cell(12, 1).back, colours::kRed);
    EXPECT_EQ(g.text(23, 1), "99.50%");
    EXPECT_EQ(g.cell(23, 1).back, colours::kGreen);
    EXPECT_EQ(g.text(34, 1), "99.50%");
    EXPECT_EQ(g.text(3, 3), "3.0");
    EXPECT_EQ(g.text(14, 3), "0.50%");
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(g.colWidth(c), c == 3 || c == 5 || c == 7 ? 0 : 2970) << c;
}

TEST(CountingByInference, ByDrawnCard) {
    HandMadeRun run;
    // An ace up, an ace drawn: 1 hand; a 2 up, a ten drawn: 199 hands.
    run.dbl(step::kCbiDrawHands, 0) = 1;
    run.dbl(step::kCbiDrawCountSum, 0) = 1;
    run.dbl(step::kCbiDrawUnitsBet, 0) = 1;
    run.dbl(step::kCbiDrawHands, 20 + 9) = 199;
    run.dbl(step::kCbiDrawCountSum, 20 + 9) = 100;
    run.dbl(step::kCbiDrawUnitsBet, 20 + 9) = 199;
    const GridDescription g = run.draw(104).grid;
    EXPECT_EQ(g.text(1, 1), "Ace");
    EXPECT_EQ(g.text(1, 10), "10");
    EXPECT_EQ(g.text(0, 5), "Drawn Card");
    EXPECT_EQ(g.text(14, 1), ".5%");
    EXPECT_EQ(g.text(15, 10), "99.5%");
    EXPECT_EQ(g.text(4, 10), "0.5");
}

}  // namespace
