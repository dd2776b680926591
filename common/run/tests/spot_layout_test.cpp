// Tests of spot_layout.h: spots at the table, and the players' move round the table between chunks.
#include "common/run/spot_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"

namespace {

using Hands = std::array<std::int16_t, zb::kMaxSpots>;

std::vector<int> firstN(const std::array<std::int16_t, zb::kMaxSpots>& a, int n) {
    return std::vector<int>(a.begin(), a.begin() + n);
}

TEST(SpotLayout, PlayersOccupyNeighbouringSpots) {
    struct Case {
        int players;
        Hands hands;
        int spots;
        std::vector<int> extra;   // ExtraHandSpot of spots 0..6
        std::vector<int> player;  // SpotPlayer of spots 0..6
    };
    const Case cases[] = {
        {3, {2, 1, 3}, 6, {0, -1, 0, 0, -1, -1, 0}, {0, 0, 1, 2, 2, 2, 0}},
        {1, {1}, 1, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {1, {7}, 7, {0, -1, -1, -1, -1, -1, -1}, {0, 0, 0, 0, 0, 0, 0}},
        {7, {1, 1, 1, 1, 1, 1, 1}, 7, {0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6}},
        // A player without hands plays one, as the engine deals it.
        {2, {0, 2}, 3, {0, 0, -1, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const zb::SpotLayout l = zb::layOutSpots(c.players, c.hands);
        EXPECT_EQ(l.spotCount, c.spots);
        EXPECT_EQ(firstN(l.extraHandSpot, 7), c.extra);
        EXPECT_EQ(firstN(l.spotPlayer, 7), c.player);
        EXPECT_EQ(firstN(l.spotHome, 7), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(l.rotationShift, 0);
        EXPECT_EQ(l.rotationPlayer, 0);
    }
}

TEST(SpotLayout, TablesThatCannotBeSeatedAreRefused) {
    EXPECT_THROW(zb::layOutSpots(2, {4, 4}), zb::SpotLayoutError);
    EXPECT_THROW(zb::layOutSpots(0, {1}), zb::SpotLayoutError);
    EXPECT_THROW(zb::layOutSpots(8, {1, 1, 1, 1, 1, 1, 1}), zb::SpotLayoutError);
}

TEST(SeatRotation, ThreePlayersComeBackAfterThreeMoves) {
    const Hands hands{1, 1, 1};
    zb::SpotLayout l = zb::layOutSpots(3, hands);
    // Before chunk 2.
    zb::RotateSeats(l, hands);
    EXPECT_EQ(firstN(l.spotHome, 3), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(l.playerAtPlace(0), 1);
    EXPECT_EQ(l.playerAtPlace(1), 2);
    EXPECT_EQ(l.playerAtPlace(2), 0);
    // Before chunk 3, then chunk 4.
    zb::RotateSeats(l, hands);
    EXPECT_EQ(firstN(l.spotHome, 3), (std::vector<int>{2, 0, 1}));
    zb::RotateSeats(l, hands);
    EXPECT_EQ(firstN(l.spotHome, 3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(l.playerAtPlace(0), 0);
    // The spots out of play stay at home.
    EXPECT_EQ(firstN(l.spotHome, 7), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(SeatRotation, OnePlayerNeverMoves) {
    for (std::int16_t h : {1, 3}) {
        const Hands hands{h};
        zb::SpotLayout l = zb::layOutSpots(1, hands);
        zb::RotateSeats(l, hands);
        zb::RotateSeats(l, hands);
        EXPECT_EQ(firstN(l.spotHome, 7), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(l.playerAtPlace(0), 0);
    }
}

TEST(SeatRotation, PlayersKeepTheirOwnHands) {
    // Two hands and one: after the first move the one-hand player sits first,
    // so engine spot 0 is home spot 2 and spots 1 and 2 are the other
    // player's first and second hands.
    const Hands hands{2, 1};
    zb::SpotLayout l = zb::layOutSpots(2, hands);
    zb::RotateSeats(l, hands);
    EXPECT_EQ(l.rotationShift, 2);
    EXPECT_EQ(firstN(l.spotHome, 3), (std::vector<int>{2, 0, 1}));
    const int players[] = {1, 0, 0};
    const bool first[] = {true, true, false};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(l.playerOf(k), players[k]) << k;
        EXPECT_EQ(l.isFirstHand(k), first[k]) << k;
    }
    zb::RotateSeats(l, hands);
    EXPECT_EQ(l.rotationShift, 0);
    EXPECT_EQ(firstN(l.spotHome, 3), (std::vector<int>{0, 1, 2}));
}

// The run's copies after a move: every per-player field holds, at place j,
// the saved set-up's player (moves + j) mod players; the other bytes keep the
// run copy's values.
TEST(SeatRotation, PerPlayerFieldsMoveWithTheirPlayer) {
    zb::SimSetupRecord savedSim;
    zb::SeatSetupRecord savedSeat;
    for (std::size_t p = 0; p < 7; ++p) {
        const auto v = static_cast<std::int16_t>(100 + p);
        savedSeat.SeatPlayNumber[p] = v;
        savedSeat.SeatHands[p] = static_cast<std::int16_t>(p == 0 ? 2 : 1);
        savedSeat.SeatSuitsAndFaces[p] = v;
        for (std::size_t card = 1; card <= 52; ++card)
            savedSeat.SeatBetCardValues[p][card] = static_cast<std::int16_t>(1000 * p + card);
        savedSim.CustomTcEstimate[p] = v;
        for (std::size_t row = 0; row < 24; ++row)
            savedSim.CustomTcDivisor[p][row] = static_cast<float>(10 * p + row);
    }
    savedSeat.SetupName = "Saved name";
    const zb::Bytes savedSimBytes = savedSim.toBytes();
    const zb::Bytes savedSeatBytes = savedSeat.toBytes();

    // The run's copies as read from the files: different names, zero fields.
    zb::SimSetupRecord runSimRecord;
    zb::SeatSetupRecord runSeatRecord;
    runSeatRecord.SetupName = "Copy name";
    zb::Bytes runSim = runSimRecord.toBytes();
    zb::Bytes runSeat = runSeatRecord.toBytes();

    const Hands hands{2, 1, 1};
    zb::SpotLayout l = zb::layOutSpots(3, hands);
    zb::RotateSeats(l, hands);
    zb::moveSeatFields(savedSimBytes, savedSeatBytes, runSim, runSeat, l);

    const auto seat = zb::SeatSetupRecord::fromBytes(runSeat);
    const auto sim = zb::SimSetupRecord::fromBytes(runSim);
    const int from[] = {1, 2, 0};
    for (std::size_t j = 0; j < 3; ++j) {
        const auto q = static_cast<std::size_t>(from[j]);
        EXPECT_EQ(seat.SeatPlayNumber[j], 100 + from[j]);
        EXPECT_EQ(seat.SeatHands[j], q == 0 ? 2 : 1);
        EXPECT_EQ(seat.SeatSuitsAndFaces[j], 100 + from[j]);
        for (std::size_t card = 1; card <= 52; ++card)
            EXPECT_EQ(seat.SeatBetCardValues[j][card], 1000 * from[j] + static_cast<int>(card));
        EXPECT_EQ(sim.CustomTcEstimate[j], 100 + from[j]);
        for (std::size_t row = 0; row < 24; ++row)
            EXPECT_EQ(sim.CustomTcDivisor[j][row], static_cast<float>(10 * from[j] + static_cast<int>(row)));
    }
    // Places beyond the players, and fields that are not per player, keep
    // the copy's values.
    EXPECT_EQ(seat.SeatPlayNumber[3], 0);
    EXPECT_EQ(zb::trimRight(seat.SetupName), "Copy name");
}

}  // namespace
