// The insurance index searches: the count at and above which an insurance
// bet against the dealer's ace wins on average, in whole counts and in
// tenths of a count. No hand is played: every evaluated shoe position is a
// hole card under the ace, worth +2 when it is ten-valued and -1 otherwise,
// filed by the count the player sees there.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/class/rounding.h"
#include "engine/index/gain_pass.h"
#include "engine/index/index_search.h"

namespace zbg {
inline namespace ZBG_NS {
namespace index {

namespace {

// The insurance table's slot of the seat the build plays.
constexpr int32_t kSeatSlot = 0;
// Tenths of a count: the decimal search's scale and its midpoint (4.0).
constexpr int32_t kDecimalTop = 158;
constexpr int32_t kDecimalScanTop = 160;
constexpr int32_t kDecimalMidpoint = 80;
}  // namespace

RunLength insuranceRunLength(int32_t option, const InsuranceModes& modes) {
    RunLength r = frameRunLength(option);
    if (option == 5) r = {150, 100.0};
    if (option == 10) r = {1200, 500.0};
    if (modes.tensValue == 0) {
        r.passes = roundedPasses(r.passes * 0.25);
        r.factor /= 4.0;
    }
    if (modes.tensValue < -1) r.factor *= 1.2;
    if (modes.compositionCell) r.factor *= 1.8;
    return r;
}

RunLength decimalInsuranceRunLength(int32_t option, const InsuranceModes& modes) {
    RunLength r = option == 0 ? RunLength{32, 0.35} : frameRunLength(option);
    if (option == 5) r = {150, 100.0};
    if (modes.tensValue == 0) {
        r.passes = roundedPasses(r.passes * 0.25);
        r.factor *= 0.25;
    }
    if (modes.tensValue < -1) r.factor *= 1.3;
    if (modes.compositionCell) r.factor *= 2.0;
    if (option != 10) {
        r.passes = roundedPasses(r.passes * 0.9);
        r.factor *= 0.9;
    }
    r.passes = roundedPasses(r.passes * 1.2);
    r.factor *= 1.2;
    if (option == 5) {
        r.passes = roundedPasses(r.passes * 2.9);
        r.factor *= 2.9;
    }
    if (modes.shoeCards > 336) {
        r.passes *= 4;
        r.factor *= 4.0;
    }
    return r;
}

namespace {

// 1. Entry of either search: the sums and work data empty, the depth.
bool enterSearch(ZbG& g) {
    auto& ix = g.index;
    if (ix.RunReady == 0) {
        g.showMessage("No run is set up: the index search did not start.");
        return false;
    }
    emptyReports(ix);
    emptyWorkData(ix);
    for (int32_t b = 0; b < kReportSlots; ++b) ix.Gain[b] = ix.PassStand[b] = ix.PassSeen[b] = 0;
    ix.CountOffset = 0;
    ix.ShoeCounter = 0;
    ix.PlayDepth = std::max(std::min(ix.ShoeCards - ix.CardsBehindCut + 3, ix.ShoeCards - 12), 4);
    return true;
}

// 3b. The shoe less the dealer's ace (and the player's two cards of a
//     composition cell), laid out from `first` on; false when a fixed card
//     is not in the shoe.
bool layOutInsuranceShoe(ZbG& g, bool compositionCell, int32_t first) {
    auto& ix = g.index;
    for (int32_t r = 1; r <= 10; ++r) ix.Composition[r] = ix.ShoeComposition[r];
    --ix.Composition[1];
    if (compositionCell) {
        --ix.Composition[g.props.CD1];
        --ix.Composition[g.props.CD2];
    }
    for (int32_t r = 1; r <= 10; ++r)
        if (ix.Composition[r] < 0) return false;
    layOutShoe(ix, ix.Composition, first);
    return true;
}

bool cardsOk(const ZbG& g) {
    const auto& p = g.props;
    return p.CDOn == 0 || (p.CD1 >= 1 && p.CD1 <= 10 && p.CD2 >= 1 && p.CD2 <= 10);
}

// 3d. One shoe of the whole-count search.
void walkWholeCount(ZbG& g, int32_t r0) {
    auto& ix = g.index;
    const int16_t* shoe = ix.Shoe;
    const bool runningCount = ix.IndexByRunningCount != 0;
    const int32_t firstEvaluated = ix.MinDecisionCards + 3;
    int32_t r = r0;
    for (int32_t p = 4; p <= ix.PlayDepth; ++p) {
        const int32_t card = shoe[p];
        if (p >= firstEvaluated) {
            const int32_t b = runningCount ? std::clamp(r, 30, 110) - 30 : trueCountBucket(g, p + ix.DepthOffset, r);
            ix.StandSum[b] += card == 10 ? 2.0 : -1.0;
            ix.PassSeen[b] += 1;
        }
        r += ix.CardValues[card];
    }
}

// 3e. One shoe of the decimal search: the count seen at p takes in the two
//     cards after it.
void walkDecimal(ZbG& g, const int32_t* tenths, int32_t r0, bool compositionCell) {
    auto& ix = g.index;
    const int16_t* shoe = ix.Shoe;
    const auto& table = g.setup.InsuranceTcTable[kSeatSlot];
    int32_t r = r0;
    if (!compositionCell) r += tenths[shoe[2]] + tenths[shoe[3]];
    const int32_t last = std::min(ix.PlayDepth, ix.ShoeCards - 2);
    for (int32_t p = 4; p <= last; ++p) {
        const int32_t card = shoe[p];
        const int32_t seen = std::clamp(r + tenths[shoe[p + 1]] + tenths[shoe[p + 2]], 0, 160);
        assert(p + 2 < kInsCardIndexes);
        const int32_t b = table[seen][p + 2];
        if (b > 0) {
            ix.PassStand[b] += card == 10 ? 2.0 : -1.0;
            ix.PassSeen[b] += 1;
        }
        r += tenths[card];
    }
}

}  // namespace

void insurance(ZbG& g) {
    auto& ix = g.index;
    auto& props = g.props;
    if (!enterSearch(g)) return;
    const bool compositionCell = props.CDOn != 0;
    if (!cardsOk(g)) {
        g.showMessage("The player's cards of the insurance cell are not cards: its index was not searched.");
        return;
    }

    // 2. Run length.
    InsuranceModes modes{ix.CardValues[10], compositionCell, ix.ShoeCards};
    const RunLength length = insuranceRunLength(ix.RunLengthOption, modes);
    ix.MaxPasses = length.passes;
    ix.RunFactor = length.factor;
    const int32_t depth = std::max(ix.PlayDepth - ix.MinDecisionCards, 1);
    const int32_t shoes = std::max<int32_t>(roundedPasses(ix.RunFactor * 15'540'000.0 / depth), 1);

    // 3b. The start: the ace, and the player's cards of a composition cell.
    const int32_t first = compositionCell ? 4 : 2;
    int32_t r0 = ix.StartCount + ix.CardValues[1] + 70;
    if (compositionCell) r0 += ix.CardValues[props.CD1] + ix.CardValues[props.CD2];

    PassState state;
    const GainPassRules rules{kLastBucket, -kLastBucket, kBucketZero, 23};
    int32_t result = kBucketZero;
    bool stopped = false;
    for (int32_t m = 1; m <= ix.MaxPasses && !stopped; ++m) {
        // 3a. Fresh random positions.
        refillPositions(g, ix.ShoeCards - 3);
        if (!layOutInsuranceShoe(g, compositionCell, first)) {
            g.showMessage("The insurance cell's cards are not in the shoe: its index was not searched.");
            return;
        }
        // 3c, 3d. The shoes: the laid-out positions shuffled among themselves.
        for (int32_t n = 0; n < shoes; ++n) {
            shuffleLaidOut(g, first, compositionCell ? 3 : 1);
            walkWholeCount(g, r0);
            if (shoeWalked(g)) return;
        }
        // 3f. The pass's evaluations.
        for (int32_t b = kFirstBucket; b <= kLastBucket; ++b) {
            ix.WeightSum[b] += ix.PassSeen[b];
            ix.EvalCount[b] += ix.PassSeen[b];
            ix.PassSeen[b] = 0;
        }
        g.yieldToHost();
        if (props.Abort != 0) return;

        // 4. The pass bucket: the lowest bucket where insurance wins.
        int32_t c = -1, low = -1, highest = -1;
        for (int32_t b = kLastBucket; b >= kFirstBucket; --b) {
            if (!(ix.EvalCount[b] > 20'000 && ix.WeightSum[b] > 0)) continue;
            if (highest < 0) highest = b;
            const double mean = ix.StandSum[b] / ix.WeightSum[b];
            if (std::fabs(mean) <= 0.001) continue;
            if (ix.RaIndexes == 0) {
                ix.Gain[b] = mean;
                if (ix.StandSum[b] > 0) c = b;
            } else if (ix.RaRiskWeight[b] != 0) {
                ix.Gain[b] = 2 * mean - riskTerm(ix, b);
                if (ix.Gain[b] > 0) c = b;
            }
            low = b;
        }
        if (c < 0) c = low = highest;
        props.AdVan = static_cast<float>(ix.Gain[kBucketZero]);
        if (c < 0) c = low = kBucketZero;
        stopped = endOfGainPass(g, rules, m, c, low, state, result);
    }
    if (!stopped) {
        props.Loops = ix.MaxPasses + 1;
        result = state.previous < 0 ? kBucketZero : state.previous;
    }

    // 5. Finish. A count above 0 where insurance wins stays the index even
    //    when the count above it had too few evaluations to be weighed:
    //    thin data beyond a crossing found does not undo it.
    int32_t c = result;
    if (ix.Gain[c] < 0) c = kFirstBucket;
    if (c < kBucketZero && ix.Gain[c - 1] == 0) c = kFirstBucket;
    if (c > kBucketZero && ix.Gain[c + 1] == 0 && !(ix.Gain[c] > 0)) c = kLastBucket;
    props.iIndex = c - kBucketZero;
}

void decimalInsurance(ZbG& g) {
    auto& ix = g.index;
    auto& props = g.props;
    if (!enterSearch(g)) return;
    const bool compositionCell = props.CDOn != 0;
    if (!cardsOk(g)) {
        g.showMessage("The player's cards of the insurance cell are not cards: its index was not searched.");
        return;
    }
    // The insurance table in tenths, built afresh.
    int32_t slot = kSeatSlot, player = 0;
    g.TCTableIns(slot, player);

    // 2. Run length.
    InsuranceModes modes{ix.CardValues[10], compositionCell, ix.ShoeCards};
    const RunLength length = decimalInsuranceRunLength(ix.RunLengthOption, modes);
    ix.MaxPasses = length.passes;
    ix.RunFactor = length.factor;
    const int32_t depth = std::max(ix.PlayDepth - ix.MinDecisionCards, 1);
    const int32_t shoes = std::max<int32_t>(roundedPasses(ix.RunFactor * 15'540'000.0 / depth), 1);

    // The count in tenths of a point.
    int32_t tenths[11] = {};
    for (int32_t r = 1; r <= 10; ++r) tenths[r] = ix.CardValues[r] * (ix.HalfPointCount != 0 ? 5 : 10);
    const int32_t first = compositionCell ? 4 : 2;
    int32_t r0 = tenths[1];
    if (compositionCell) r0 += tenths[props.CD1] + tenths[props.CD2];
    const double scale = compositionCell ? ix.ShoeCards + 1 : ix.ShoeCards - 1;

    PassState state;
    const GainPassRules rules{kDecimalTop, 0, kDecimalMidpoint, 23};
    int32_t result = kDecimalMidpoint;
    bool stopped = false;
    for (int32_t m = 1; m <= ix.MaxPasses && !stopped; ++m) {
        refillPositions(g, scale);
        if (!layOutInsuranceShoe(g, compositionCell, first)) {
            g.showMessage("The insurance cell's cards are not in the shoe: its index was not searched.");
            return;
        }
        for (int32_t n = 0; n < shoes; ++n) {
            shuffleLaidOut(g, first, 1);
            walkDecimal(g, tenths, r0, compositionCell);
            if (shoeWalked(g)) return;
        }
        // 3f. The pass's results and evaluations.
        for (int32_t b = kFirstBucket; b <= kDecimalTop; ++b) {
            ix.StandSum[b] += ix.PassStand[b];
            ix.WeightSum[b] += ix.PassSeen[b];
            ix.EvalCount[b] = ix.WeightSum[b];
        }
        for (int32_t b = 0; b < kReportSlots; ++b) ix.PassStand[b] = ix.PassSeen[b] = 0;
        g.yieldToHost();
        if (props.Abort != 0) return;

        // 4. The pass bucket.
        int32_t c = -1, low = -1, highest = -1;
        for (int32_t b = kDecimalScanTop; b >= kFirstBucket; --b) {
            if (!(ix.EvalCount[b] > 20'000)) continue;
            if (highest < 0) highest = b;
            ix.Gain[b] = ix.StandSum[b] / ix.WeightSum[b];
            if (ix.StandSum[b] > 0) c = b;
            low = b;
        }
        if (c < 0) c = low = highest;
        props.AdVan = static_cast<float>(ix.Gain[kBucketZero]);
        if (c < 0) c = low = kDecimalMidpoint;
        stopped = endOfGainPass(g, rules, m, c, low, state, result);
    }
    if (!stopped) {
        props.Loops = ix.MaxPasses + 1;
        result = state.previous < 0 ? kDecimalMidpoint : state.previous;
    }

    // 5. Finish: the index in tenths.
    int32_t c = result;
    if (c < 0 || c >= kReportSlots || ix.Gain[c] < 0) c = 0;
    props.iIndex = c;
}

}  // namespace index
}  // namespace ZBG_NS
}  // namespace zbg
