// The pair-splitting search's position, for its source and its tests: the
// rules one cell plays by, and one evaluated position played both ways
// (split, and the pair played as one hand) on the same cards.
#pragma once

#include <cstdint>

#include "engine/index/cell_entry.h"

namespace zbg {
inline namespace ZBG_NS {
namespace index {

// The known next card (`nextCardKnown`) is the first split hand's second
// card and the pair played as one hand's first card; the first decision of
// that hand reads the next-card copy of the tables, and split hands are two
// at single stakes.
struct SplitCell : HandRules {
    int32_t pair = 0;  // 1 aces .. 10
    int32_t up = 0;
    int32_t row = 0;   // (up - 1) x 30, or the first cell of the dealer's two-card column
    int32_t hole = 0;  // the dealer's known hole card; 0: the card at each position
    bool das = false;
    bool resplit = false;  // SplitLimit of 2 or more, and ResplitAces for aces
    bool hitSplitAces = false;
    bool softDoubleAsEleven = false;
    // The player's drawing by the stand cells of the row: at total t (aces
    // as one) he stands from bucket stopFrom[t] on, soft at stopFrom[t +
    // kSoftTotals] while he holds an ace and t is 11 or less (a bust
    // always stops), and his hand then counts `counted` at the same place.
    static constexpr int32_t kSoftTotals = 32;
    int32_t stopFrom[2 * kSoftTotals] = {};
    int32_t counted[2 * kSoftTotals] = {};
    // The ends of a hand against the dealer's totals for the up card.
    SettleTable ends;
};

// Fills the cell's tables for its up card and row (after they change).
void takeVariantTables(SplitCell& s);

// The cell of `pair` against `up` with the run's rules and tables;
// doubling after a split when `das`.
SplitCell splitCellOf(const ZbG& g, int32_t pair, int32_t up, bool das);

// The two lines of one position, in thousandths of the bet.
struct SplitLines {
    bool counted = false;
    double splitNet = 0, splitPush = 0, splitStake = 0;
    double oneHandNet = 0, oneHandPush = 0;  // one-hand result with its usual sign
};

// Plays the position whose hole card lies at p of `shoe` (cards up to
// `last`), at decision value t; `known` is the known next card's rank when
// the cell's next card is known.
SplitLines playSplitPosition(const SplitCell& s, const int16_t* shoe, int32_t last, int32_t p, int32_t t,
                             int32_t known = 0);

}  // namespace index
}  // namespace ZBG_NS
}  // namespace zbg
