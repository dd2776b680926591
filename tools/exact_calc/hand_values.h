// Exact expectations of one player hand's stand-or-hit decision: standing
// on its total, and hitting it and playing on by a given rule, against an
// up card, for the shoe less the hand and the up card, given that the
// dealer has no natural. Expectations are in bets, ties push, a bust loses.
#pragma once

#include <functional>
#include <vector>

#include "tools/exact_calc/cards.h"

namespace zb::calc {

// Whether the player stands on a total (aces counted as one where `soft` is
// false; `soft` totals count one ace as 11).
using StandRule = std::function<bool(int total, bool soft)>;

struct StandOrHit {
    double stand = 0;
    double hit = 0;
};

// `shoe` holds the cards before the hand and the up card are dealt;
// `hand` lists the player's cards (1 ace .. 10). The hand is played as the
// index searches play it: hitting a hand of hard total 11 or more counts
// every ace as one; a hand with an ace whose total (aces as one) is below
// 12 is soft and plays by the rule's soft totals while it stays below 12.
StandOrHit standOrHit(const Shoe& shoe, const std::vector<int>& hand, int up, bool hitsSoft17,
                      const StandRule& standsOn);

// Doubling `hand` (two cards) against `up`: one card at a double stake, an
// ace or a hand with an ace counting 10 more while that keeps the total
// below 22. In bets of the first stake, given no dealer natural.
double doubledHand(const Shoe& shoe, const std::vector<int>& hand, int up, bool hitsSoft17);

// Hitting a hard hand (no ace in it) and playing on by `standsOn` (hard
// totals only), a drawn ace counting 11 while the total before it is below
// 11 and 1 otherwise: the index searches' rule for a hard hand played on.
// In bets, given no dealer natural.
double hardHitAceHigh(const Shoe& shoe, const std::vector<int>& hand, int up, bool hitsSoft17,
                      const StandRule& standsOn);

// Playing `hand` on from its first decision: the hand is soft while it
// holds an ace and its total (aces as one) is 11 or less, and then stands
// by `standsOn`'s soft totals (the ace as 11); otherwise by its hard
// totals. In bets, given no dealer natural.
double playedOn(const Shoe& shoe, const std::vector<int>& hand, int up, bool hitsSoft17, const StandRule& standsOn);

}  // namespace zb::calc
