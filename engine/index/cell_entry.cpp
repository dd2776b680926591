// The entry frame of the searches of a playing cell.
#include "engine/index/cell_entry.h"

#include <cmath>

namespace zbg {
// Frames the search of one table cell: the refusals before it, the state and rules it starts from,
// the cards each variant takes out, and the value its result leaves. In the doubling search the
// opening, the reset and the rules run once; each variant then refills the settle table and the
// composition before its shoes are walked. Buckets are closed after a pass, and the final bucket
// becomes either a key-card index or a stored cell value.
inline namespace ZBG_NS {
namespace index {

bool openCellSearch(ZbG& g, CellDealer& dealer) {
    const auto& ix = g.index;
    if (ix.RunReady == 0) {
        g.showMessage("No run is set up: the index search did not start.");
        return false;
    }
    if (nextCardRankRefused(g)) return false;
    dealer.twoCard = ix.DealerTwoCard != 0;
    dealer.holeSet = ix.HoleCardSet != 0;
    dealer.cell = g.props.iDealer;
    if (dealer.holeSet && nextHoleRank(ix.HoleCardFlags, 0) == 0) {
        g.showMessage(kNoHoleRankTicked);
        return false;
    }
    dealer.cards = cellDealerCards(dealer.twoCard, dealer.cell);
    dealer.holeRank = 0;
    return true;
}

void startCellSearch(IndexState& ix) {
    emptyReports(ix);
    emptyWorkData(ix);
    for (int32_t b = 0; b < kReportSlots; ++b) ix.Gain[b] = 0;
    ix.CountOffset = 0;
    ix.ShoeCounter = 0;
    // With 312 cards and 52 behind the cut this gives min(263, 300) = 263; with 10 behind it the
    // second limit holds, 300. The floor of 4 is the first position behind the three fixed cards.
    ix.PlayDepth = std::max(std::min(ix.ShoeCards - ix.CardsBehindCut + 3, ix.ShoeCards - 12), 4);
}

void takeHandRules(const ZbG& g, HandRules& hand) {
    const auto& ix = g.index;
    const auto& run = g.run;
    hand.loss = ix.LossWeight;
    hand.doubleLoss = ix.DoubleLossWeight;
    hand.maxDoubleCards = ix.MaxDoubleCards;
    hand.nextCardKnown = ix.NextCardKnown != 0;
    hand.toDealer = ix.NextCardToDealer != 0;
    hand.noHoleCard = ix.NoHoleCard != 0;
    hand.player21 = ix.CustomRulesOn != 0 && ix.Player21Wins != 0 && ix.ShoeCards == g.props.Decks * 48;
    hand.rules = settleRulesOf(ix);
    hand.dealer = DealerRules{ix.SoftHitLimit, ix.DealerStandTotal};
    // These point into the run's own tables, so `hand` must not outlive `g`.
    hand.hardStand = run.HardStandCells;
    hand.softStand = run.SoftStandCells;
    hand.hardDouble = run.HardDoubleCells;
    hand.softDouble = run.SoftDoubleCells;
    hand.split = run.SplitCells;
}

void SettleTable::fill(const SettleRules& rules, int32_t up) {
    for (int32_t t = 0; t < kTotals; ++t)
        for (int32_t d = 0; d < kTotals; ++d) {
            double net = 0, pushes = 0;
            // Unit stakes leave only the sign of `net` to read. The natural flag is false, so a
            // dealer's natural must bypass this table.
            settlePlayed(rules, t, d, false, up, 1, 1, 1, net, pushes);
            End& e = end[t][d];
            e.win = net > 0 ? 1 : 0;
            e.loss = net < 0 ? 1 : 0;
            e.push = pushes > 0 ? 1 : 0;
        }
}

FixedCards takeFixedCards(IndexState& ix, int32_t first, int32_t second, const DealerCards& dealer) {
    // Starts afresh from the full shoe, or the cards of earlier variants would stay removed.
    for (int32_t r = 1; r <= 10; ++r) ix.Composition[r] = ix.ShoeComposition[r];
    --ix.Composition[first];
    --ix.Composition[second];
    --ix.Composition[dealer.up];
    if (dealer.hole != 0) --ix.Composition[dealer.hole];
    // Tested after all the removals, so a pair of eights with one eight left ends at -1 and is
    // caught. The negative counts stay behind: the caller must skip the variant.
    if (ix.Composition[first] < 0 || ix.Composition[second] < 0 || ix.Composition[dealer.up] < 0)
        return FixedCards::HandMissing;
    if (dealer.hole != 0 && ix.Composition[dealer.hole] < 0) return FixedCards::HoleMissing;
    return FixedCards::InShoe;
}

void closeSettledBuckets(IndexState& ix, int32_t c, bool upperCounts) {
    // Going down, `Closed[b + 1]` already holds this pass's decision, so one closing can loosen
    // the test for the next bucket below.
    for (int32_t b = kLastBucket; b >= kFirstBucket; --b)
        if (b != c && ix.EvalCount[b] > 400'000 &&
            closesSoft(ix.EvalCount[b], std::fabs(ix.Gain[b]), upperCounts && ix.Closed[b + 1] != 0))
            ix.Closed[b] = -1;
}

int32_t passesRanOut(ZbG& g, const PassState& state) {
    g.props.Loops = g.index.MaxPasses + 1;
    return state.previous < 0 ? kBucketZero : state.previous;
}

int32_t keyCardIndex(int32_t bucket, int32_t index, int32_t cellValue) {
    if (bucket == kFirstBucket || bucket == kLastBucket) return bucket;
    // Index 3 against cell value 10 gives 33 / 2 = 16.5, floored to 16; equal values give 20.
    const auto k = static_cast<int32_t>(std::floor((index - cellValue + 40) / 2.0));
    return (k < -100 || k > 100) ? 0 : k;
}

int32_t storedCellValue(const ZbG& g, int32_t bucket, bool taken) {
    if (g.index.CardValues[10] == 0) return taken ? -9999 : 9999;
    // A running count of +5 is walked as bucket 45, so it is stored as 75 less `IRCAdjust`.
    if (g.index.IndexByRunningCount != 0) return bucket + 30 - g.props.IRCAdjust;
    return bucket;
}

}  // namespace index
}  // namespace ZBG_NS
}  // namespace zbg
