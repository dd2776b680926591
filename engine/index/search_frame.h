// The search frame every index search of this build shares: the random
// positions, the shoe laid out and shuffled behind a hand, the report sums,
// the end of a pass (the pass bucket, closing settled buckets, the stop
// rules and the confidence resets) and the finish rule for thin end buckets.
// A search differs from another only in the values of PassRules and in how
// it draws hands and settles a position.
#pragma once

#include <cassert>
#include <cstdint>

#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {
namespace index {

inline constexpr int32_t kRandomPositions = ZbgRandomState::kRandomTableSize;

// An index into the random positions, wrapped within 1..16,000 (the draw
// index grows by the cards drawn and the shoe's positions; it never grows by
// more than one table's length between two wraps).
inline int32_t wrapPosition(int32_t k) {
    while (k > kRandomPositions) k -= kRandomPositions;
    return k;
}
inline int32_t randomPosition(const ZbG& g, int32_t k) {
    const int32_t i = wrapPosition(k);
    assert(i >= 1 && i <= kRandomPositions);
    return g.rng.RandomTable[i];
}

// A cell of a decision table of the run.
inline int32_t tableCell(const int16_t* table, int32_t cell) {
    assert(cell >= 1 && cell < kIndexTableSize);
    return table[cell];
}

// The true-count bucket after `cards` cards at running count r (+70 scale).
inline int32_t trueCountBucket(const ZbG& g, int32_t cards, int32_t r) {
    if (r < kTcRunningLow) r = kTcRunningLow;
    if (r > kTcRunningHigh) r = kTcRunningHigh;
    assert(cards >= 0 && cards < kTcCardIndexes);
    return g.setup.TrueCountTable[0][r - kTcRunningLow][cards];
}

// The positions of a walked shoe that are evaluated, in shoe order, with the
// count bucket of each: those from `first` to `last` whose bucket is open.
// They are gathered before any is evaluated (no evaluation changes the shoe
// or closes a bucket), without a branch on whether a bucket is open, which
// the processor could not foresee.
struct OpenPositions {
    int16_t position[kIndexShoeSlots + 1];
    int16_t bucket[kIndexShoeSlots + 1];
    int32_t count = 0;
};

// Fills `open` for a shoe whose cards from `from` on count from running
// count r0 (+70 scale); bucketOf(p, r) is the bucket of position p at
// running count r, below 0 for none.
template <class BucketOf>
inline void gatherOpenPositions(const IndexState& ix, int32_t from, int32_t first, int32_t last, int32_t r0,
                                BucketOf&& bucketOf, OpenPositions& open) {
    const int16_t* shoe = ix.Shoe;
    int32_t r = r0;
    int32_t p = from;
    for (; p < first && p <= last; ++p) r += ix.CardValues[shoe[p]];
    int32_t n = 0;
    for (; p <= last; ++p) {
        const int32_t b = bucketOf(p, r);
        const int32_t inRange = b >= 0 ? b : 0;
        assert(inRange < 121);
        open.position[n] = static_cast<int16_t>(p);
        open.bucket[n] = static_cast<int16_t>(b);
        n += (b >= 0) & (ix.Closed[inRange] == 0);
        r += ix.CardValues[shoe[p]];
    }
    open.count = n;
}

// A split cell: the bucket reaches it, or, for a reversed cell (-31899 ..
// -31001), the bucket lies below its value + 31500.
inline bool splitsAt(int32_t bucket, int32_t cell) {
    if (cell >= -31899 && cell <= -31001) return bucket < cell + 31500;
    return bucket >= cell;
}

// The closing test of the soft hit/stand, doubling and surrender searches:
// a bucket of n evaluations whose gain is a (in size) is settled; with
// `upperClosed` (the bucket above is closed already) the looser second
// test applies too.
bool closesSoft(double n, double a, bool upperClosed);

// Lays out `composition` (cards of each rank 1..10) in rank order, aces
// first, from position `from` on.
void layOutShoe(IndexState& ix, const int32_t* composition, int32_t from);

// Shuffles the positions after the hand (L + 1 .. ShoeCards): each position
// is swapped with a random one of them, the random positions taken from
// the table from a random offset on.
void shuffleBehindHand(ZbG& g, int32_t handLength);
// The same for a shoe that ends at position `end` (at most ShoeCards).
void shuffleBehindHand(ZbG& g, int32_t handLength, int32_t end);

// Empties the report tables a search starts from.
void emptyReports(IndexState& ix);
// Keeps the report sums at the end of a pass, and puts them back.
void keepPassSums(IndexState& ix);
void restorePassSums(IndexState& ix);
// Empties the work data of one search (closed and chosen buckets, the
// variant's sums).
void emptyWorkData(IndexState& ix);

// Values by which the end of a pass differs between the searches.
struct PassRules {
    // The pass bucket and the low bucket need |StandSum / WeightSum| above
    // this (0: no condition).
    double meanFloor = 0;
    // Closing: from this pass on, and by which test.
    int32_t closeFromPass = 2;
    bool softClosing = false;
    // The settled neighbourhood stops when |d(c)| exceeds this (negative:
    // whenever WeightSum(c) is not 0).
    double settledGain = 0.001;
    int32_t stopAt78FromPass = 5;
    int32_t stopByLowFromPass = 23;
    int32_t stopBy015FromPass = 7;
    // Resets on d(c): below first while the pass is below firstPass, below
    // second while below secondPass, below last always.
    double dFirst = 0.008, dSecond = 0.003, dLast = 0.001;
    int32_t dFirstPass = 15, dSecondPass = 24;
    double eFirst = 0.003, eSecond = 0.0005, eLast = 0.001;
    int32_t eFirstPass = 15, eSecondPass = 24;
    // Resets near c: the hard search's or the soft search's.
    bool softNearResets = false;
    // No resets near c at all (the legacy search).
    bool nearResets = true;
    bool keepsChosen = true;
    bool speedFiveResets = false;
    int32_t steadyStop = 3;
    int32_t longSteadyStop = 2;
};

// The progress of a search from pass to pass.
struct PassState {
    int32_t previous = -999;
    int32_t steady = 0;
    int32_t longSteady = 0;
};

// The end of pass m: chooses the pass bucket, sets AdVan and Loops, closes
// settled buckets and applies the stop rules and resets. Returns true when
// the search stops; `result` is then the result bucket, else the pass bucket.
bool endOfPass(ZbG& g, const PassRules& rules, int32_t m, PassState& state, int32_t& result);

// The finish rule for thin end buckets: a result below 40 whose two lower
// neighbours each have fewer than 20,000 evaluations becomes 2 (always); one
// above 40 whose two upper neighbours do becomes 78 (never).
int32_t thinEndResult(const IndexState& ix, int32_t result);

}  // namespace index
}  // namespace ZBG_NS
}  // namespace zbg
