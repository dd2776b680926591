// Card values, shoes and packed card sets for the exact calculator; see cards.h.
#include "tools/exact_calc/cards.h"

#include <stdexcept>
#include <string>

namespace zb::calc {

// Builds shoes as counts per card value, plain or tilted to a count, takes single cards out of
// them, and works out how likely a packed set is to be dealt. The functions keep count and total
// in step: a swap leaves the total alone, while a removal lowers both.
Shoe Shoe::standard(int decks) {
    if (decks < 1 || decks > 8) throw std::invalid_argument(std::to_string(decks) + " decks is outside 1..8");
    Shoe shoe;
    for (int v = 1; v <= 9; ++v)
        shoe.count[static_cast<std::size_t>(v)] = 4 * decks;
    shoe.count[kTen] = 16 * decks;
    shoe.total = 52 * decks;
    return shoe;
}

Shoe Shoe::atHiLoCount(int decks, int t) {
    Shoe shoe = standard(decks);
    // Six decks at t = 3 give 9 swaps, 18 points over 6 decks; one deck at t = 3 gives 1 swap.
    const int moved = decks * (t < 0 ? -t : t) / 2;  // each swap moves the count by 2
    for (int i = 0; i < moved; ++i) {
        const int low = 2 + i % 5;
        const int high = i % 5 == 4 ? kAce : kTen;
        const int out = t > 0 ? low : high, in = t > 0 ? high : low;
        if (shoe.count[static_cast<std::size_t>(out)] == 0)
            throw std::invalid_argument("true count " + std::to_string(t) + " is beyond what the shoe can hold");
        --shoe.count[static_cast<std::size_t>(out)];
        ++shoe.count[static_cast<std::size_t>(in)];
    }
    return shoe;
}

void Shoe::remove(int value) {
    int& c = count.at(static_cast<std::size_t>(value));
    if (value < 1 || c <= 0)
        throw std::invalid_argument("the shoe holds no card of value " + std::to_string(value));
    --c;
    --total;
}

int sizeOf(CardSet set) {
    int n = 0;
    for (int v = 1; v <= 10; ++v)
        n += countOf(set, v);
    return n;
}

double dealtProbability(const Shoe& shoe, CardSet set) {
    double p = 1.0;
    int drawn = 0;
    for (int v = 1; v <= 10; ++v) {
        const int m = countOf(set, v);
        for (int i = 0; i < m; ++i) {
            const int left = shoe.count[static_cast<std::size_t>(v)] - i;
            if (left <= 0) return 0.0;
            // Ace and ten from one deck: 4 * 1 / 1 / 52, then 16 * 2 / 1 / 51, about 0.048 with
            // both orders counted.
            ++drawn;
            // Orders: k! / prod m!, built up one card at a time.
            p *= static_cast<double>(left) * drawn / (i + 1) / (shoe.total - drawn + 1);
        }
    }
    return p;
}

}  // namespace zb::calc
