// The decks a shoe is taken for, from its number of cards alone: the set-up
// reading's `Decks` property and the batch's shoe geometry count them alike.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zbg {

inline constexpr int32_t kMostDecks = 8;

// A deck for every 48 cards the shoe holds, so that a shoe with cards taken
// out (a Spanish deck holds 48) still counts its decks; one at least and
// eight at most.
inline constexpr int32_t decksOfShoe(int32_t cards) {
    return std::clamp<int32_t>(cards / 48, 1, kMostDecks);
}

}  // namespace zbg
