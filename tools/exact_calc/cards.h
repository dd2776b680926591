// Card values, shoes and packed card sets for the exact calculator.
//
// Cards are counted by value: 1 is an ace, 2..9 their pips and 10 every
// ten-valued card. A card set (the cards a player holds, or every card
// taken out of the shoe) is packed into one 64-bit key, six bits per value,
// so that sets can be added and used as cache keys.
#pragma once

#include <array>
#include <cstdint>

namespace zb::calc {

inline constexpr int kAce = 1;
inline constexpr int kTen = 10;

// How many cards of each value a shoe holds; element 0 is unused.
struct Shoe {
    std::array<int, 11> count{};
    int total = 0;

    // `decks` standard decks: 4 of each value per deck and 16 ten-valued cards.
    static Shoe standard(int decks);
    // `decks` standard decks made rich or poor to Hi-Lo true count `t`: low
    // cards (2..6) swapped for high ones (tens and aces, four to one), so
    // that the shoe keeps its size and its running count per deck is t
    // (rounded down to whole swaps of two points).
    static Shoe atHiLoCount(int decks, int t);
    void remove(int value);
};

// A multiset of card values, six bits per value (up to 63 of each).
using CardSet = std::uint64_t;

inline constexpr CardSet cardBit(int value) {
    return CardSet{1} << (6 * (value - 1));
}
inline constexpr int countOf(CardSet set, int value) {
    return static_cast<int>((set >> (6 * (value - 1))) & 63);
}
int sizeOf(CardSet set);

// The probability of being dealt exactly the cards of `set` as the first
// cards from `shoe`, in any order.
double dealtProbability(const Shoe& shoe, CardSet set);

}  // namespace zb::calc
