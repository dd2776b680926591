// One up card of a shoe: the shoe less the up card, the dealer's draws from
// it, and his outcomes by the cards the player's side took out (kept once
// worked out).
#pragma once

#include <unordered_map>

#include "tools/exact_calc/cards.h"
#include "tools/exact_calc/dealer.h"

namespace zb::calc {

namespace detail {

struct UpCard {
    UpCard(int card, const Shoe& full, bool hitsSoft17) : up(card), shoe(full), draws(card, hitsSoft17) {
        shoe.remove(card);
    }

    int up;
    Shoe shoe;
    DealerDraws draws;
    std::unordered_map<CardSet, DealerProbabilities> dealerCache;

    const DealerProbabilities& dealer(CardSet removed) {
        auto it = dealerCache.find(removed);
        if (it == dealerCache.end()) it = dealerCache.emplace(removed, draws.outcomes(shoe, removed)).first;
        return it->second;
    }
    // The chance that the next card is `v` once `removed` is out.
    double chance(CardSet removed, int v) const {
        const int n = shoe.count[static_cast<std::size_t>(v)] - countOf(removed, v);
        if (n <= 0) return 0.0;
        return static_cast<double>(n) / (shoe.total - sizeOf(removed));
    }
    // The chance that the hole card makes the dealer a natural.
    double naturalChance(CardSet removed) const {
        if (up == kAce) return chance(removed, kTen);
        if (up == kTen) return chance(removed, kAce);
        return 0.0;
    }
};

}  // namespace detail

}  // namespace zb::calc
