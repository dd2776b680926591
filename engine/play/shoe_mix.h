// The random mix of the shoe, the fresh-deck layout and the counts a
// shuffled shoe starts from, shared by every build with a round loop.
#pragma once

#include <cstdint>

#include "engine/class/build_traits.h"

namespace zbg {
inline namespace ZBG_NS {

class ZbG;

// Mixes shoe positions 1..ShoeSize (values and identities together) so that
// every order of the cards is equally likely: one Fisher-Yates pass with
// positions drawn from the RANMAR stream. Every random shuffle of the shoe
// goes through here.
void mixShoeAtRandom(ZbG& g);
// The same mix of the values alone, from the same draws, for a build that
// never reads the identities: the values end in the order mixShoeAtRandom
// gives them; the identities stay where they were.
void mixShoeValuesAtRandom(ZbG& g);

// Lays shoe positions 1..ShoeSize out in value order from the set-up's card
// counts, with the identities the set-up reader gives them (so that their
// sum is the run's shoe checksum). Does nothing for a shoe outside 1..416
// cards.
void layOutFreshShoe(ZbG& g);
// The two steps above in one, for fresh decks: the same cards in the same
// order, with the layout of the last shoe contents kept for the next time.
void layOutAndMixFreshShoe(ZbG& g);

// The counts of every seat at a shuffle: the running count starts again at
// the seat's initial count, the side count, aces and tens at 0 and the
// per-card count at its start value, and each is kept as the round-start
// value too. Burned cards the dealer shows (positions 1..BurnCards) are
// counted: by their point values with the colour values of black cards, into
// the side count of a seat that plays by it, and as aces and tens; never
// into the per-card count.
void restartCountsAtShuffle(ZbG& g);

// The set-up's debug cards (identities 1..52, anything else held within
// them) laid on the shoe from the next card on, as far as position `last`,
// and the first seat's running count started at the set-up's debug count.
void placeDebugCards(ZbG& g, int32_t last);

}  // namespace ZBG_NS
}  // namespace zbg
