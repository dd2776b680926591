// The dealer's final outcome, worked out exactly for a given shoe.
//
// The dealer's hand is the up card, the hole card and the cards he draws by
// the house rule (stand on all 17s, or hit a soft 17). The order in which
// the dealer's cards come out of the shoe does not change the probability of
// any of his hands, so the draws are laid out once per up card as a graph
// of the card sets the dealer can hold while he must still draw; the
// outcome probabilities for a shoe are one pass over that graph.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/exact_calc/cards.h"

namespace zb::calc {

// Final outcomes of the dealer's hand: 17 .. 21, bust, and a natural (the
// up card and the hole card make 21).
enum DealerOutcome {
    kDealer17,
    kDealer18,
    kDealer19,
    kDealer20,
    kDealer21,
    kDealerBust,
    kDealerNatural,
    kOutcomes
};

struct DealerProbabilities {
    std::array<double, kOutcomes> p{};
    double operator[](int outcome) const { return p[static_cast<std::size_t>(outcome)]; }
    double natural() const { return p[kDealerNatural]; }
    double sum() const;
};

class DealerDraws {
public:
    // `up` is the up card's value (1 = ace .. 10).
    DealerDraws(int up, bool hitsSoft17);

    int up() const { return up_; }
    // Card sets the dealer can hold while he must still draw (the root
    // holds no card yet: the hole card is still to come).
    std::size_t states() const { return nodes_.size(); }

    // The outcome probabilities when the dealer draws from `shoe` less
    // `removed` (the up card must already be out of `shoe`).
    DealerProbabilities outcomes(const Shoe& shoe, CardSet removed = 0) const;

private:
    struct Node {
        std::array<std::uint8_t, 11> drawn{};  // cards of each value the dealer has drawn
        int cards = 0;
        // Per card value: the next node (>= 0) or -1 - the final outcome.
        std::array<std::int32_t, 11> next{};
    };
    int up_;
    std::vector<Node> nodes_;
};

}  // namespace zb::calc
