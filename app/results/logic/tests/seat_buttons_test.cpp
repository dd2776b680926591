// The seat buttons: seats exclusive with all seats, the multi-hand sum a
// toggle that excludes all seats.
#include "app/results/logic/seat_buttons.h"

#include <gtest/gtest.h>

namespace {

using zb::results::SeatButtons;

// The sum is switched on before the seat so that the seat click has a state it could wrongly
// clear.
TEST(SeatButtons, ASeatReleasesTheOthersAndKeepsTheSum) {
    SeatButtons b;
    b.click(SeatButtons::kMultiHandSum, 7);
    EXPECT_TRUE(b.multiHandSum());
    const auto e = b.click(2, 7);
    EXPECT_FALSE(e.reloadResults);
    EXPECT_EQ(b.curPlayer(), 2);
    EXPECT_TRUE(b.pressed(2));
    EXPECT_FALSE(b.pressed(0));
    EXPECT_TRUE(b.multiHandSum()) << "the sum keeps its state";
}

TEST(SeatButtons, AllSeatsTwiceIsOneClickAndASeatAfterItReloads) {
    SeatButtons b;
    // Seat 3 is pressed first, which gives the loop below a seat that the all-seats click had to
    // release.
    b.click(3, 7);
    const auto first = b.click(SeatButtons::kAllSeats, 7);
    EXPECT_FALSE(first.ignored);
    EXPECT_TRUE(b.allSeats());
    for (int s = 0; s <= 6; ++s)
        EXPECT_FALSE(b.pressed(s)) << s;
    EXPECT_TRUE(b.click(SeatButtons::kAllSeats, 7).ignored);
    EXPECT_TRUE(b.allSeats());
    // Leaving the all-seats state is what makes this click ask for a reload; the seat click in the
    // test above starts without all seats and asks for none.
    const auto seat = b.click(2, 7);
    EXPECT_TRUE(seat.reloadResults);
    EXPECT_FALSE(b.allSeats());
    EXPECT_EQ(b.curPlayer(), 2);
}

TEST(SeatButtons, TheSumTogglesAndExcludesAllSeats) {
    SeatButtons b;
    b.click(SeatButtons::kAllSeats, 7);
    b.click(SeatButtons::kMultiHandSum, 7);
    EXPECT_TRUE(b.multiHandSum());
    EXPECT_FALSE(b.allSeats());
    b.click(SeatButtons::kMultiHandSum, 7);
    EXPECT_FALSE(b.multiHandSum());
    // The exclusion is checked the other way round as well: the sum is on, and clicking all seats
    // must clear it.
    b.click(SeatButtons::kMultiHandSum, 7);
    b.click(SeatButtons::kAllSeats, 7);
    EXPECT_FALSE(b.multiHandSum());
    EXPECT_TRUE(b.allSeats());
}

TEST(SeatButtons, ReleasedStatesReadAsTwo) {
    SeatButtons b;
    // No button has been clicked, so both values are the starting states.
    EXPECT_EQ(b.state(0), 0);
    EXPECT_EQ(b.state(8), 2);
}

}  // namespace
