// The entry frame the searches of a playing cell share (doubling, surrender
// and pair splitting): the checks before a search starts, the dealer's cards
// of the cell and of each variant, the rules and tables a played hand goes
// by, the shoe of a variant behind its fixed cards, the walk over the
// positions of a shuffled shoe, and what a result leaves in the cell. Each
// search keeps its own hands, sums and choice of the pass bucket.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/index/gain_pass.h"
#include "engine/index/index_search.h"

namespace zbg {
inline namespace ZBG_NS {
namespace index {

// The dealer's cards of a cell: an up card, or with his two cards known his
// two-card hand; with his hole card known its rank from those ticked, taken
// in turn from variant to variant.
struct CellDealer {
    bool twoCard = false;
    bool holeSet = false;
    int32_t cell = 0;      // the cell's up card or two-card hand (iDealer)
    DealerCards cards;     // the cards of the variant dealt last
    int32_t holeRank = 0;  // the hole-card rank taken last
    // Deals the cards of variant v.
    void deal(const IndexState& ix, int32_t v) {
        dealVariant(cards, twoCard, holeSet, cell, v, ix.HoleCardFlags, holeRank);
    }
};

// The dealer's cards of the variant a search plays, and the strategy's
// cells of the player's totals against them.
struct VariantCards {
    int32_t up = 0;
    int32_t hole = 0;      // the dealer's known hole card; 0: the card at each position
    bool twoCard = false;  // the dealer's two cards known
    int32_t last = 0;      // the last card of the laid-out shoe
    // The strategy's cell of each player total 0..21 against the dealer's
    // cards of the variant.
    int32_t cells[32] = {};
    // Takes the cards of the variant `dealer` dealt last.
    void take(const CellDealer& dealer) {
        up = dealer.cards.up;
        hole = dealer.cards.hole;
        twoCard = dealer.twoCard;
        setTotalCells(cells, up, hole, twoCard);
    }
};

// Opens the search of the cell of the dealer's cards iDealer: false, with a
// message, when no run is set up, or when the next card or the hole card is
// known and none of its ranks is ticked; else `dealer` holds the cell's
// cards.
bool openCellSearch(ZbG& g, CellDealer& dealer);

// Empties what every search of a cell starts from (the report sums, the
// work data, the gains) and sets the depth of play. A search empties the
// sums of its own.
void startCellSearch(IndexState& ix);

// The rules and tables of the run a played hand goes by.
struct HandRules {
    double loss = 1000, doubleLoss = 2000;
    int32_t maxDoubleCards = 2;
    // The next card known; `toDealer`: the player sits last, and a card he
    // leaves is the dealer's.
    bool nextCardKnown = false;
    bool toDealer = false;
    bool noHoleCard = false;
    bool player21 = false;  // a player's 21 beats the dealer's 21
    SettleRules rules;
    DealerRules dealer;
    const int16_t* hardStand = nullptr;
    const int16_t* softStand = nullptr;
    const int16_t* hardDouble = nullptr;
    const int16_t* softDouble = nullptr;
    const int16_t* split = nullptr;
};
void takeHandRules(const ZbG& g, HandRules& hand);

// The ends of a played hand of each total against each dealer total (not
// a natural), filled for a variant's up card: a win, a loss or a push as
// 1 or 0, so that settling adds them times the stakes instead of
// comparing totals. The sums are the same to the last bit as those the
// comparisons give: a stake times 0 adds nothing.
struct SettleTable {
    static constexpr int32_t kTotals = 32;
    struct End {
        int8_t win = 0, loss = 0, push = 0, unused = 0;
    };
    End end[kTotals][kTotals] = {};
    void fill(const SettleRules& rules, int32_t up);
    // Settles total t against the dealer's total d as settlePlayed does.
    void settle(int32_t t, int32_t d, double win, double loss, double pushUnit, double& net, double& pushes) const {
        assert(t >= 0 && t < kTotals && d >= 0 && d < kTotals);
        const End e = end[t][d];
        net += e.win * win - e.loss * loss;
        pushes += e.push * pushUnit;
    }
};

// Takes a variant's fixed cards (the player's first two, the dealer's up
// card and his known hole card) out of the shoe's composition, into
// Composition: `HandMissing` when one of the first three is not in the
// shoe, `HoleMissing` when the hole card is not.
enum class FixedCards { InShoe, HandMissing, HoleMissing };
FixedCards takeFixedCards(IndexState& ix, int32_t first, int32_t second, const DealerCards& dealer);

// The last card of a variant's shoe: a known hole card is not in the shoe,
// which ends one card earlier.
inline int32_t lastShoeCard(const IndexState& ix, const DealerCards& dealer) {
    return ix.ShoeCards - (dealer.hole != 0 ? 1 : 0);
}

// Plays `shoes` shuffled shoes behind the three fixed cards, ending at
// `last`: each position from the first evaluated to the depth of play
// whose count bucket b is open is handed to evaluate(p, b), the count
// (+70 scale) starting from r0 and moving on by every card. False when the
// host asked the search to stop.
template <class Evaluate>
bool walkShoes(ZbG& g, int32_t shoes, int32_t last, int32_t r0, Evaluate&& evaluate) {
    auto& ix = g.index;
    const bool runningCount = ix.IndexByRunningCount != 0;
    const int32_t firstEvaluated = ix.MinDecisionCards + 3;
    OpenPositions open;
    for (int32_t n = 0; n < shoes; ++n) {
        shuffleBehindHand(g, 3, last);
        if (runningCount)
            gatherOpenPositions(
                ix, 4, firstEvaluated, ix.PlayDepth, r0,
                [](int32_t, int32_t r) { return std::clamp(r, 30, 110) - 30; }, open);
        else
            gatherOpenPositions(
                ix, 4, firstEvaluated, ix.PlayDepth, r0,
                [&g, offset = ix.DepthOffset](int32_t p, int32_t r) { return trueCountBucket(g, p + offset, r); },
                open);
        for (int32_t i = 0; i < open.count; ++i) evaluate(open.position[i], open.bucket[i]);
        if (shoeWalked(g)) return false;
    }
    return true;
}

// Closes the settled buckets other than the pass bucket c, from the top
// down; with `upperCounts` the looser test applies below a bucket closed
// already.
void closeSettledBuckets(IndexState& ix, int32_t c, bool upperCounts);

// The result when the passes ran out without a stop: Loops one past the
// last pass, the last pass's bucket (count 0 when there was none).
int32_t passesRanOut(ZbG& g, const PassState& state);

// The index key-card mode reports for a result bucket: the ends of the
// range as they stand, else half its distance from the cell's value (0
// when that falls outside -100..100).
int32_t keyCardIndex(int32_t bucket, int32_t index, int32_t cellValue);

// The value a result bucket leaves in the cell: with ten-valued cards
// counted 0, -9999 (always) when `taken` (the line tested is ahead at count
// 0), else 9999 (never); indexes by running count on its scale.
int32_t storedCellValue(const ZbG& g, int32_t bucket, bool taken);

}  // namespace index
}  // namespace ZBG_NS
}  // namespace zbg
