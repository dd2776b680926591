// The dealer's final outcome, worked out exactly for a given shoe; see dealer.h.
#include "tools/exact_calc/dealer.h"

#include <map>
#include <stdexcept>
#include <string>

namespace zb::calc {

// Lays out the dealer's drawing as a graph for one up card and house rule, then pushes probability
// through it for a given shoe. The constructor numbers the card sets that must still draw and
// turns finished hands into negative codes; outcomes() visits the nodes in that same order, so a
// node's probability is complete before it is passed on. The graph does not depend on a shoe's
// counts, so one object can serve many shoes.
double DealerProbabilities::sum() const {
    double s = 0;
    for (double x : p)
        s += x;
    return s;
}

namespace {

// What the dealer does with a hand of `total` (aces counted 1): -1 draw,
// otherwise the final outcome.
int dealerStep(int total, bool ace, bool hitsSoft17) {
    if (total > 21) return kDealerBust;
    // Ace and 6 total 7, a soft 17 that stands or draws by the rule; with a 10 more the total is
    // 17 and the hard test below decides.
    if (ace && total + 10 <= 21) {
        const int soft = total + 10;
        if (soft >= 18 || (soft == 17 && !hitsSoft17)) return kDealer17 + soft - 17;
        if (soft == 17) return -1;
    }
    if (total >= 17) return kDealer17 + total - 17;
    return -1;
}

}  // namespace

DealerDraws::DealerDraws(int up, bool hitsSoft17) : up_(up) {
    if (up < 1 || up > 10)
        throw std::invalid_argument("up card " + std::to_string(up) + " is not a card value");
    // Breadth first, so that every node comes after the nodes that lead to it.
    std::map<std::array<std::uint8_t, 11>, std::int32_t> index;
    nodes_.push_back(Node{});
    index[nodes_[0].drawn] = 0;
    // The list grows while it is walked, so nodes are reached by index: a reference held across
    // push_back could dangle.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        int total = up;
        bool ace = up == kAce;
        for (int v = 1; v <= 10; ++v) {
            total += v * nodes_[i].drawn[static_cast<std::size_t>(v)];
            ace |= v == kAce && nodes_[i].drawn[static_cast<std::size_t>(v)] > 0;
        }
        for (int v = 1; v <= 10; ++v) {
            std::int32_t next;
            // Only the hole card can complete a natural; a 21 of three or more cards goes through
            // dealerStep and ends as kDealer21.
            const bool hole = nodes_[i].cards == 0;
            if (hole && ((up == kAce && v == kTen) || (up == kTen && v == kAce))) {
                next = -1 - kDealerNatural;
            } else {
                const int step = dealerStep(total + v, ace || v == kAce, hitsSoft17);
                if (step >= 0) {
                    // The shift by one keeps outcome 0 (17) apart from node 0.
                    next = -1 - step;
                } else {
                    Node child = nodes_[i];
                    child.drawn[static_cast<std::size_t>(v)] += 1;
                    child.cards += 1;
                    // Drawing 2 then 3 or 3 then 2 gives the same set, hence one shared node.
                    auto [it, added] =
                        index.try_emplace(child.drawn, static_cast<std::int32_t>(nodes_.size()));
                    if (added) nodes_.push_back(child);
                    next = it->second;
                }
            }
            nodes_[i].next[static_cast<std::size_t>(v)] = next;
        }
    }
}

DealerProbabilities DealerDraws::outcomes(const Shoe& shoe, CardSet removed) const {
    std::array<int, 11> left{};
    int total = shoe.total;
    for (int v = 1; v <= 10; ++v) {
        const int n = shoe.count[static_cast<std::size_t>(v)] - countOf(removed, v);
        if (n < 0)
            throw std::invalid_argument("more cards of value " + std::to_string(v) +
                                        " removed than the shoe holds");
        left[static_cast<std::size_t>(v)] = n;
        total -= countOf(removed, v);
    }
    // Reused between calls on a thread to save allocations; assign clears the last pass and fits
    // the size to this graph.
    thread_local std::vector<double> reach;
    reach.assign(nodes_.size(), 0.0);
    reach[0] = 1.0;
    DealerProbabilities result;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const double r = reach[i];
        if (r == 0.0) continue;
        const Node& node = nodes_[i];
        const int remaining = total - node.cards;
        if (remaining <= 0)
            throw std::invalid_argument("the shoe runs out of cards before the dealer stands");
        const double each = r / remaining;
        for (int v = 1; v <= 10; ++v) {
            // left stays fixed for the whole pass, so the node's own draws come off here.
            const int n = left[static_cast<std::size_t>(v)] - node.drawn[static_cast<std::size_t>(v)];
            if (n <= 0) continue;
            const double q = each * n;
            const std::int32_t next = node.next[static_cast<std::size_t>(v)];
            if (next >= 0)
                reach[static_cast<std::size_t>(next)] += q;
            else
                result.p[static_cast<std::size_t>(-1 - next)] += q;
        }
    }
    return result;
}

}  // namespace zb::calc
