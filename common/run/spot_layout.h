// Spots at the table, and the players' move round the table between chunks.
//
// A spot is one hand position; a player with a multi-hand betting strategy
// occupies several neighbouring spots. Before the first chunk of a run on the
// full or the Multi-Tracking engine the run driver numbers the spots in
// player order; the harvest uses the layout to add each engine spot's figures
// to the right player. With "Remove seat effect" every player moves one place
// round the table before each chunk after the first: the per-player fields of
// the run's copy of the set-up pair are permuted, and SpotHome maps each
// engine spot back to the spot it had in the saved set-up.
//
// The players' hand counts move with the other per-player fields, so that a
// player keeps their own number of hands wherever they sit and every engine
// spot is credited to the player who played it.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>

#include "common/records/byte_io.h"
#include "common/records/setup_pair.h"

namespace zb {

inline constexpr int kMaxSpots = 7;

// A set-up whose players cannot be laid out on the seven spots; what() is
// the message to show.
class SpotLayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SpotLayout {
    int players = 1;    // the set-up's number of players
    int spotCount = 1;  // spots in play: the players' hands added up
    // -1 for a spot holding a player's second or later hand; 0 for a
    // player's first spot and for the positions from spotCount on.
    std::array<std::int16_t, kMaxSpots> extraHandSpot{};
    // For each home spot, the player (from 0) who plays it; 0 from
    // spotCount on.
    std::array<std::int16_t, kMaxSpots> spotPlayer{};
    // For each engine spot, its home spot: the spot it has in the saved
    // set-up.
    std::array<std::int16_t, kMaxSpots> spotHome{0, 1, 2, 3, 4, 5, 6};
    int rotationShift = 0;   // spots the players have moved so far
    int rotationPlayer = 0;  // the saved set-up's player now in the first place

    int homeOf(int engineSpot) const { return spotHome.at(static_cast<std::size_t>(engineSpot)); }
    int playerOf(int engineSpot) const { return spotPlayer.at(static_cast<std::size_t>(homeOf(engineSpot))); }
    // Whether the engine spot holds its player's first hand.
    bool isFirstHand(int engineSpot) const {
        return extraHandSpot.at(static_cast<std::size_t>(homeOf(engineSpot))) == 0;
    }
    // The column of engine player `place` after the moves so far: the saved
    // set-up's player who sits there now.
    int playerAtPlace(int place) const { return (rotationPlayer + place) % players; }
};

// The layout of a run at its start: every engine spot at home, no move yet.
// `hands` are the players' hand counts (a count below 1 plays one hand, as
// the engine plays it). Throws SpotLayoutError when the number of players is
// not 1 to 7 or their hands need more than seven spots.
SpotLayout layOutSpots(int players, const std::array<std::int16_t, kMaxSpots>& hands);

// The seat move before a chunk: advances the shift by the hands of the
// player leaving the first place, maps every engine spot to its home spot
// and names the player now in the first place.
void RotateSeats(SpotLayout& layout, const std::array<std::int16_t, kMaxSpots>& hands);

// Copies the per-player fields of the saved set-up (`saved`, the records in
// memory) into the run's copies so that place j holds the saved set-up's
// player (rotationPlayer + j) mod players. Every other byte of the copies
// keeps what it held. The images are whole records (17,564 and 10,400
// bytes).
void moveSeatFields(const Bytes& savedSim, const Bytes& savedSeat, Bytes& runSim, Bytes& runSeat,
                    const SpotLayout& layout);

}  // namespace zb
