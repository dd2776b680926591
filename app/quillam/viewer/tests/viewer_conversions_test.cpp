// The viewer's spinner conversions against figures worked by hand.
#include "app/quillam/viewer/viewer_conversions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zb::quillam {
namespace {

// Checks the conversions between what the viewer's spinners hold and what it shows: cut cards to
// percent and decks dealt, percent and deck steps back to cut cards, bankroll positions to
// amounts, and risk of ruin to Kelly factor and back. Each test runs a table of worked figures
// through free functions, with no state shared between tests. In the first, a ShoeFigures is built
// from the deck word and the viewed decks, then both texts are formed from it. "Five" with 4
// viewed decks passes 208 cards, yet the texts must follow the 260-card shoe the word names.
TEST(ViewerShoeDisplay, ShowsPercentAndDecksDealt) {
    struct Case {
        const char* word;
        int viewedDecks;
        double cut;
        const char* percent;
        const char* decks;
    } cases[] = {
        {"Six", 6, 78, "75.0", "4.50/6"},    // 100 - 7800/312; 6 - 1.5
        {"Six", 6, 75, "76.0", "4.56/6"},    // 100 - 7500/312 = 75.96
        {"Five", 4, 52, "80.0", "4.00/5"},   // shoe 260 cards, 5 decks
        {"Three", 2, 52, "66.7", "2.00/3"},  // shoe 156 cards, 3 decks
    };
    for (const auto& c : cases) {
        const ShoeFigures shoe = shoeFigures(c.word, 52 * c.viewedDecks, c.viewedDecks);
        EXPECT_EQ(percentDealtText(c.cut, shoe), c.percent) << c.word << " " << c.cut;
        EXPECT_EQ(decksDealtCaption(c.cut, shoe), c.decks) << c.word << " " << c.cut;
    }
}

// A percent dealt becomes the cards left behind the cut, rounded to a whole card and then held
// within the low and high given. 76 % of 312 is 237.12 dealt, so 74.88 cards remain, which gives
// 75. 10 % would leave 280.8 cards, so the high end, 130, is returned.
TEST(ViewerPercentChange, GivesCardsWithinRange) {
    EXPECT_EQ(cutCardsForPercent(75, 312, 26, 130), 78);   // 312 - 234
    EXPECT_EQ(cutCardsForPercent(76, 312, 26, 130), 75);   // 312 - 237.12
    EXPECT_EQ(cutCardsForPercent(80, 260, 26, 78), 52);    // "Five": 260 - 208
    EXPECT_EQ(cutCardsForPercent(10, 312, 26, 130), 130);  // beyond the range: its end
}

// Stepping "down" deals fewer decks, so the cut grows; stepping "up" shrinks it. With six decks
// the stops lie half a deck apart: from 80, down goes to 104 and up to 78.
TEST(ViewerDeckStep, StopsAndHalfDecks) {
    struct Case {
        int decks;
        double cut;
        bool down;
        double low, high;
        double expected;  // as the cut-card spinner holds it (whole cards)
    } cases[] = {
        {1, 13, true, 13, 26, 20},    {1, 20, true, 13, 26, 26},   {1, 26, true, 13, 26, 26},
        {1, 26, false, 13, 26, 20},   {1, 20, false, 13, 26, 13},  {1, 13, false, 13, 26, 13},
        {2, 39, true, 26, 52, 52},    {2, 39, false, 26, 52, 26},  {2, 52, false, 26, 52, 39},
        {6, 78, true, 26, 130, 104},  {6, 78, false, 26, 130, 52}, {6, 80, true, 26, 130, 104},
        {6, 80, false, 26, 130, 78},  {4, 65, false, 26, 78, 52},  // "Five": its slot of four decks
        {6, 130, true, 26, 130, 130},                              // beyond the range: its end
    };
    for (const auto& c : cases) {
        const double cards = cutCardsAfterDeckStep(c.decks, 52 * c.decks, c.cut, c.down, c.low, c.high);
        // The step may return half a card, while the table holds whole ones. One deck from 13 down
        // is 19.5, which nearbyint takes to the even neighbour, 20, in the default rounding mode.
        EXPECT_EQ(std::nearbyint(cards), c.expected)
            << c.decks << " decks from " << c.cut << (c.down ? " down" : " up");
    }
}

// Positions map to amounts with a step that widens from piece to piece. 199 gives 100 + 2 x 99 =
// 298, and 350 gives 700 + 10 x 50 = 1200. The last amount is far beyond 16 bits, so the amounts
// are 32-bit.
TEST(ViewerBankrollPositions, JoinTheirPieces) {
    struct Case {
        int position;
        std::int32_t amount;
    } cases[] = {{0, 0},       {99, 99},     {199, 298},    {200, 300},        {250, 550},
                 {299, 795},   {300, 700},   {350, 1200},   {399, 1690},       {400, 1700},
                 {599, 14100}, {600, 15000}, {700, 115000}, {32000, 156615000}};
    for (const auto& c : cases)
        EXPECT_EQ(bankrollAmount(c.position), c.amount) << c.position;
}

TEST(ViewerRiskAndKelly, EachTableNamesTheOthersCaption) {
    // Risk and factor are inverses through risk = exp(-2 / factor), so the expected caption is
    // recomputed here from each row instead of being listed.
    for (int p = 1; p <= kRiskPositions; ++p) {
        const RiskRow row = riskRow(p);
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.2f", -2 / std::log(row.riskPercent / 100));
        EXPECT_EQ(kellyCaptionOfRisk(row.riskPercent), expected) << "risk position " << p;
    }
    for (int p = 1; p <= kKellyPositions; ++p) {
        const KellyRow row = kellyRow(p);
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.2f%%", 100 * std::exp(-2 / row.factor));
        EXPECT_EQ(riskCaptionOfKelly(row.factor), expected) << "Kelly position " << p;
    }
    EXPECT_EQ(shortestNumberText(riskRow(16).riskPercent), "13.53");
    EXPECT_EQ(kellyCaptionOfRisk(13.53), "1.00");
    // The two tables point at each other: risk position 16 (13.53 %) and Kelly position 12 (factor
    // 1.00) are the same choice, since exp(-2) is 0.1353.
    EXPECT_EQ(riskRow(16).kellyPosition, 12);
    EXPECT_EQ(kellyRow(12).riskPosition, 16);
    EXPECT_EQ(kellyCaptionOfRisk(0.01), "0.22");
    EXPECT_EQ(riskCaptionOfKelly(0.1), "0.00%");
    // Positions outside the tables are held to their ends.
    EXPECT_EQ(riskRow(0).riskPercent, 0.01);
    EXPECT_EQ(riskRow(25).riskPercent, 30);
    EXPECT_EQ(kellyRow(-3).factor, 0.1);
    EXPECT_EQ(kellyRow(17).factor, 2);
}

}  // namespace
}  // namespace zb::quillam
