// Tests of side_count_bet.h: the betting side count of one player.
#include <gtest/gtest.h>

#include "app/strategy/logic/side_count_bet.h"

namespace {

using namespace zb::strategy;
using zb::SeatSetupRecord;

// Moves one player's betting side count between the seat record, which holds tenths, and a grid of
// text cells. loadSideCount() first carries over the older per-rank values if BetCountsConverted
// is 0, then sets it to -1 so that later loads skip this step. storeSideCount() writes the grid
// back and corrects the view's text where a value had to be held.
TEST(BettingSideCount, OlderPerRankValuesAreCarriedOverOnce) {
    SeatSetupRecord seat;
    seat.BetCountsConverted = 0;
    seat.LegacySeatBetCounts[2][1] = 10;
    seat.LegacySeatBetCounts[2][10] = -5;
    seat.SeatBetCardValues[2][20] = 30;
    SideCountView view = loadSideCount(seat, 2);
    EXPECT_EQ(view.cells[0][1], "1");
    EXPECT_EQ(view.cells[0][10], "-0.5");
    // Cards are numbered from 1, thirteen to a row, so row 1, column 7 is card 13 + 7 = 20.
    EXPECT_EQ(view.cells[1][7], "3");  // card 20 is not one of the older table's rows: kept
    EXPECT_EQ(seat.BetCountsConverted, -1);
    seat.LegacySeatBetCounts[2][1] = 40;
    view = loadSideCount(seat, 2);
    EXPECT_EQ(view.cells[0][1], "1") << "carried over once only";
}

TEST(BettingSideCount, TypedValuesAreCutAndStoredValuesHeld) {
    EXPECT_EQ(checkSideCountEntry("2.7").text, "2");
    EXPECT_EQ(checkSideCountEntry("-1.5").text, "-1");
    EXPECT_TRUE(checkSideCountEntry("").accepted);
    EXPECT_FALSE(checkSideCountEntry("a").accepted);

    SeatSetupRecord seat;
    seat.BetCountsConverted = -1;
    SideCountView view = loadSideCount(seat, 4);
    // A value of 80 is held at 67, stored as 670, and the cell is rewritten to match.
    view.cells[0][1] = "80";
    // Row 3, column 13 is card 3 * 13 + 13 = 52. An empty cell is stored as 0, as is the
    // unreadable irc text below.
    view.cells[3][13] = "";
    view.cells[2][5] = "-2";
    view.irc = "x";
    view.suitsAndFaces = true;
    storeSideCount(view, seat, 4);
    EXPECT_EQ(seat.SeatBetCardValues[4][1], 670);
    EXPECT_EQ(view.cells[0][1], "67");
    EXPECT_EQ(seat.SeatBetCardValues[4][52], 0);
    EXPECT_EQ(seat.SeatBetCardValues[4][31], -20);
    EXPECT_EQ(seat.SeatSideCountIrc[4], 0);
    EXPECT_EQ(seat.SeatSuitsAndFaces[4], -1);
    // Only the player's own values change.
    EXPECT_EQ(seat.SeatBetCardValues[3][1], 0);
    EXPECT_EQ(seat.SeatSuitsAndFaces[3], 0);
}

}  // namespace
