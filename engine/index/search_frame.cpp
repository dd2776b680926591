// The search frame shared by the index searches.
#include "engine/index/search_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/class/rounding.h"

namespace zbg {
// Index searches build up stand, hit, weight and evaluation sums per count bucket in the shared
// IndexState, and the code here prepares the shoe for that work and judges the sums after each
// pass. Cards are laid out in rank order and then mixed behind the fixed hand, so laying out comes
// before shuffling. The end of a pass picks the bucket where standing takes over, closes buckets
// that are already clear and decides whether to go on. It relies on Closed, Chosen and PassState
// carrying over from one pass to the next, so these are emptied only between searches.
inline namespace ZBG_NS {
namespace index {

namespace {

// Qualifying buckets have enough evaluations to be compared at all.
constexpr double kQualifyingEvaluations = 20000;

// Divides by WeightSum, so callers must first check that the bucket has weight.
double gainAt(const IndexState& ix, int32_t b) {
    return ix.StandSum[b] / ix.WeightSum[b] - ix.HitSum[b] / ix.WeightSum[b];
}
double standMeanAt(const IndexState& ix, int32_t b) { return ix.StandSum[b] / ix.WeightSum[b]; }

// The clearer the gain, the fewer evaluations are needed: a gain of 0.16 stays open at 3,000,000
// evaluations but closes above 6,000,000.
bool closesHard(double n, double a) {
    return (n > 2'700'000 && a > 0.17) || (n > 6'000'000 && a > 0.15) || a > 0.25;
}
}  // namespace

bool closesSoft(double n, double a, bool upperClosed) {
    if ((n > 1'700'000 && a > 0.015) || a > 0.025 || (n > 2'500'000 && a > 0.004) || (n > 4'000'000 && a > 0.002))
        return true;
    // A gain of 0.006 after 1,200,000 evaluations fails the tests above, but passes here once the
    // bucket above is closed.
    return upperClosed && ((n > 1'000'000 && a > 0.005) || (n > 1'500'000 && a > 0.003) || (n > 3'000'000 && a > 0.0015));
}

void layOutShoe(IndexState& ix, const int32_t* composition, int32_t from) {
    int32_t p = from;
    for (int32_t r = 1; r <= 10; ++r)
        for (int32_t i = 0; i < composition[r] && p <= ix.ShoeCards; ++i) ix.Shoe[p++] = static_cast<int16_t>(r);
}

void shuffleBehindHand(ZbG& g, int32_t handLength) { shuffleBehindHand(g, handLength, g.index.ShoeCards); }

void shuffleBehindHand(ZbG& g, int32_t handLength, int32_t end) {
    int16_t* shoe = g.index.Shoe;
    const int16_t* table = g.rng.RandomTable;
    const int32_t n = end;
    assert(n < kIndexShoeSlots);
    // One random draw sets the offset for the whole shuffle; the partners then come from
    // consecutive table entries.
    int32_t k = static_cast<int32_t>(roundHalfEven(g.rnd() * 15420.0 + 1.0));
    const auto swapWith = [shoe](int32_t p, int32_t j) {
        const int16_t t = shoe[p];
        shoe[p] = shoe[j];
        shoe[j] = t;
    };
    int32_t p = handLength + 1;
    while (p <= n) {
        // The run of positions whose random position k + p needs no wrapping
        // and whose partner lies in the shoe: the common case, taken in a
        // tight loop.
        const int32_t plain = std::min(n, kRandomPositions - k);
        // Taken afresh on each round, because the slow path below may have moved k.
        const int16_t* from = table + k;
        for (; p <= plain; ++p) {
            const int32_t j = from[p] + handLength;
            // Leaves p unswapped, so the slow path handles this same position.
            if (j > n) break;
            swapWith(p, j);
        }
        if (p > n) break;
        // A wrapped position or a partner past the shoe's end: the next
        // offset is tried until the partner lies in the shoe.
        int32_t j = randomPosition(g, k + p) + handLength;
        while (j > n) {
            // The moved offset stays in force for the later positions too. Once k itself wraps to
            // the table's start, the tight loop can run again.
            k = wrapPosition(k + 1);
            j = randomPosition(g, k + p) + handLength;
        }
        swapWith(p, j);
        ++p;
    }
}

void emptyReports(IndexState& ix) {
    std::memset(ix.StandSum, 0, sizeof ix.StandSum);
    std::memset(ix.HitSum, 0, sizeof ix.HitSum);
    std::memset(ix.WeightSum, 0, sizeof ix.WeightSum);
    std::memset(ix.EvalCount, 0, sizeof ix.EvalCount);
}

// Closed and Chosen are not kept, so restoring the sums does not reopen a bucket.
void keepPassSums(IndexState& ix) {
    std::memcpy(ix.PassStandSum, ix.StandSum, sizeof ix.StandSum);
    std::memcpy(ix.PassHitSum, ix.HitSum, sizeof ix.HitSum);
    std::memcpy(ix.PassWeightSum, ix.WeightSum, sizeof ix.WeightSum);
    std::memcpy(ix.PassEvalCount, ix.EvalCount, sizeof ix.EvalCount);
}

void restorePassSums(IndexState& ix) {
    std::memcpy(ix.StandSum, ix.PassStandSum, sizeof ix.StandSum);
    std::memcpy(ix.HitSum, ix.PassHitSum, sizeof ix.HitSum);
    std::memcpy(ix.WeightSum, ix.PassWeightSum, sizeof ix.WeightSum);
    std::memcpy(ix.EvalCount, ix.PassEvalCount, sizeof ix.EvalCount);
}

void emptyWorkData(IndexState& ix) {
    std::memset(ix.Closed, 0, sizeof ix.Closed);
    std::memset(ix.Chosen, 0, sizeof ix.Chosen);
    std::memset(ix.VarStand, 0, sizeof ix.VarStand);
    std::memset(ix.VarHit, 0, sizeof ix.VarHit);
    std::memset(ix.VarSeen, 0, sizeof ix.VarSeen);
    std::memset(ix.Hand, 0, sizeof ix.Hand);
    std::memset(ix.Composition, 0, sizeof ix.Composition);
}

bool endOfPass(ZbG& g, const PassRules& rules, int32_t m, PassState& state, int32_t& result) {
    auto& ix = g.index;
    auto qualifies = [&](int32_t b) { return ix.EvalCount[b] > kQualifyingEvaluations && ix.WeightSum[b] > 0; };
    // Divides by the weight, so it is asked only of buckets that qualify.
    auto meanOk = [&](int32_t b) { return rules.meanFloor <= 0 || std::fabs(standMeanAt(ix, b)) > rules.meanFloor; };

    // 1. The pass bucket c and the low bucket.
    int32_t c = kLastBucket, low = kLastBucket, highest = -1;
    bool any = false;
    // Going down, the last write wins: c ends as the lowest bucket where standing leads, low as
    // the lowest usable one. With buckets 30 to 50 usable and standing ahead at 35 and 45, c is 35
    // and low is 30.
    for (int32_t b = kLastBucket; b >= kFirstBucket; --b) {
        if (!qualifies(b)) continue;
        if (!any) highest = b;
        any = true;
        if (!meanOk(b)) continue;
        low = b;
        if (ix.StandSum[b] > ix.HitSum[b]) c = b;
    }
    if (!any) {
        c = low = kBucketZero;
    } else if (c == kLastBucket) {
        // Standing leads nowhere below the top bucket, so the highest qualifying one is taken.
        // Setting low as well makes c == low hold for the stop rules.
        c = low = highest;
    }

    // 2. The advantage at count 0.
    g.props.AdVan = static_cast<float>(ix.StandSum[kBucketZero] - ix.HitSum[kBucketZero]);

    // 3. Settled buckets are closed.
    if (m >= rules.closeFromPass)
        for (int32_t b = kLastBucket; b >= kFirstBucket; --b) {
            const double n = ix.EvalCount[b];
            // The pass bucket stays open so that it goes on gathering evaluations.
            if (b == c || ix.WeightSum[b] <= 0) continue;
            if (n <= (rules.softClosing ? 400'000.0 : 600'000.0)) continue;
            const double a = std::fabs(gainAt(ix, b));
            // The downward order matters: a bucket closed a moment ago already counts as the
            // closed upper neighbour of the next one.
            const bool close = rules.softClosing ? closesSoft(n, a, ix.Closed[b + 1] != 0) : closesHard(n, a);
            if (close) ix.Closed[b] = -1;
        }

    // 4. The pass.
    g.props.Loops = m;

    // 5. A settled neighbourhood: the bucket of the previous pass stands.
    if (c > -70 && c < 70 && ix.WeightSum[c] != 0) {
        int32_t closed = 0;
        for (int32_t b = c - 2; b <= c + 2; ++b)
            if (b >= 0 && ix.Closed[b] != 0) ++closed;
        const bool gainClear = rules.settledGain < 0 || std::fabs(gainAt(ix, c)) > rules.settledGain;
        if (closed >= 4 && gainClear) {
            // The answer is the earlier pass's bucket, even if c has just moved.
            result = state.previous;
            return true;
        }
    }

    // 6. Stability.
    if (c == state.previous) {
        ++state.steady;
        ++state.longSteady;
    } else {
        state.steady = state.longSteady = 1;
    }

    // 7. Stop rules, in order.
    if (m >= rules.stopAt78FromPass && c == kLastBucket && state.steady > 1) {
        result = c;
        return true;
    }
    // Comparing sums rather than means needs no weight check: an empty bucket gives 0 > 0, which
    // is false.
    const bool standAheadBelow = ix.StandSum[c - 1] > ix.HitSum[c - 1];
    if (m >= rules.stopByLowFromPass && (standAheadBelow || c > kBucketZero) && c == low && c >= state.previous) {
        // No usable bucket lies below c and c has not moved down, so the index goes to the end of
        // the range on its side of zero: 45 becomes 78, 31 becomes 2.
        result = c > kBucketZero ? kLastBucket : kFirstBucket;
        return true;
    }
    if (m >= rules.stopBy015FromPass && ix.WeightSum[c - 1] != 0 && std::fabs(standMeanAt(ix, c - 1)) > 0.15 &&
        c == low && c >= state.previous && standAheadBelow && ix.StandSum[c - 2] > ix.HitSum[c - 2]) {
        result = c > kBucketZero ? kLastBucket : kFirstBucket;
        return true;
    }

    // 8. Confidence resets.
    if (ix.EvalCount[c] < 1'000'000) state.steady = 1;
    // Only this test and a change of c reset longSteady, so a heavily evaluated bucket can stop
    // the search even while the tests below keep steady at 1.
    if (ix.EvalCount[c] < 50'000'000) state.longSteady = 1;
    if (!rules.nearResets) {
        // none
    } else if (!rules.softNearResets) {
        if (c >= kBucketZero) {
            // Chosen is set only at the end of an earlier pass, so this affects a bucket that has
            // been the pass bucket before.
            if (ix.Chosen[c] != 0 && std::fabs(standMeanAt(ix, c)) < 0.005) state.steady = 1;
        } else {
            for (int32_t b : {c - 1, c - 2})
                if (ix.WeightSum[b] != 0 && (std::fabs(standMeanAt(ix, b)) < 0.001 || ix.WeightSum[b] < 1'500'000))
                    state.steady = 1;
            if (ix.Chosen[c] != 0 && std::fabs(standMeanAt(ix, c)) < 0.001) state.steady = 1;
        }
    } else {
        if (c < kBucketZero)
            for (int32_t b : {c - 1, c - 2})
                if (ix.WeightSum[b] != 0 && (std::fabs(standMeanAt(ix, b)) < 0.002 || ix.WeightSum[b] < 1'500'000))
                    state.steady = 1;
        if (ix.Chosen[c] != 0 && std::fabs(standMeanAt(ix, c)) < (c < kBucketZero ? 0.002 : 0.01)) state.steady = 1;
    }
    if (ix.WeightSum[c] != 0) {
        const double d = gainAt(ix, c);
        // With the default rules a lead of 0.005 resets in pass 10 (below 0.008) but not in pass
        // 20, where the limit is 0.003.
        if ((d < rules.dFirst && m < rules.dFirstPass) || (d < rules.dSecond && m < rules.dSecondPass) || d < rules.dLast)
            state.steady = 1;
        if (rules.speedFiveResets && ((d < 0.01 && m < 35) || (d < 0.007 && m < 54) || d < 0.004)) state.steady = 1;
    }
    if (ix.WeightSum[c - 1] != 0) {
        // The sign is turned because hitting should lead just below c; a small or negative lead
        // means the crossing is not yet clear.
        const double e = -gainAt(ix, c - 1);
        if ((e < rules.eFirst && m < rules.eFirstPass) || (e < rules.eSecond && m < rules.eSecondPass) || e < rules.eLast)
            state.steady = 1;
        if (rules.speedFiveResets && ((e < 0.008 && m < 35) || (e < 0.002 && m < 54) || e < 0.001)) state.steady = 1;
    }

    // 9. Stop when steady, else on to the next pass.
    if (state.steady > rules.steadyStop || state.longSteady > rules.longSteadyStop) {
        result = c;
        return true;
    }
    // Updated only when the search goes on, so the tests above compare with the pass before.
    state.previous = c;
    if (rules.keepsChosen && ix.WeightSum[c] != 0 && m >= 3) ix.Chosen[c] = -1;
    result = c;
    return false;
}

int32_t thinEndResult(const IndexState& ix, int32_t r) {
    // The bound r >= 2 keeps r - 2 inside the table. A result of 5 with 12,000 evaluations at both
    // 4 and 3 becomes 2; if either had 20,000 it would stay 5.
    if (r < kBucketZero && r >= 2 && ix.EvalCount[r - 1] < 20000 && ix.EvalCount[r - 2] < 20000) return kFirstBucket;
    if (r > kBucketZero && r <= 78 && ix.EvalCount[r + 1] < 20000 && ix.EvalCount[r + 2] < 20000) return kLastBucket;
    return r;
}

}  // namespace index
}  // namespace ZBG_NS
}  // namespace zbg
