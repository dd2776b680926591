// The end of a pass of the searches that compare two lines by their gain.
#include "engine/index/gain_pass.h"

#include <cmath>

#include "engine/class/rounding.h"

namespace zbg {
inline namespace ZBG_NS {
namespace index {

void refillPositions(ZbG& g, double scale) {
    constexpr int32_t kBatch = 1000;
    static_assert(kRandomPositions % kBatch == 0);
    const auto most = static_cast<int16_t>(roundHalfEven(scale));
    int32_t draws[kBatch];
    for (int32_t n = 1; n <= kRandomPositions; n += kBatch) {
        g.ranmarFill(draws, kBatch);
        for (int32_t k = 0; k < kBatch; ++k) {
            const double u = draws[k] * (1.0 / ZbgRandomState::kRanmarOne);
            auto pos = static_cast<int16_t>(roundToLong(scale * u + 0.5000001));
            if (pos > most) pos = most;
            g.rng.RandomTable[n + k] = pos;
        }
    }
}

void shuffleLaidOut(ZbG& g, int32_t first, int32_t offset) {
    auto& ix = g.index;
    const int32_t n = ix.ShoeCards;
    int32_t k = static_cast<int32_t>(roundHalfEven(g.rnd() * 15420.0 + 1.0));
    for (int32_t p = first; p <= n; ++p) {
        int32_t j = randomPosition(g, k + p) + offset;
        // A partner outside the laid-out cards is passed over; a table that
        // holds none inside leaves the card where it is.
        for (int32_t tries = 0; (j > n || j < first) && tries < kRandomPositions; ++tries) {
            k = wrapPosition(k + 1);
            j = randomPosition(g, k + p) + offset;
        }
        if (j > n || j < first) j = p;
        const int16_t t = ix.Shoe[p];
        ix.Shoe[p] = ix.Shoe[j];
        ix.Shoe[j] = t;
    }
}

bool shoeWalked(ZbG& g) {
    auto& ix = g.index;
    if (++ix.ShoeCounter <= 10'000) return false;
    ix.ShoeCounter = 0;
    g.yieldToHost();
    return g.props.Abort != 0;
}

double riskTerm(const IndexState& ix, int32_t b) {
    if (ix.RaRiskWeight[b] == 0) return 0;
    return 0.01 / ix.RaRatio * ix.RaBetWeight[b] / ix.RaRiskWeight[b];
}

bool endOfGainPass(ZbG& g, const GainPassRules& rules, int32_t m, int32_t c, int32_t low, PassState& state,
                   int32_t& result) {
    auto& ix = g.index;
    const double* gain = ix.Gain;
    auto standMean = [&](int32_t b) { return ix.StandSum[b] / ix.WeightSum[b]; };
    auto below = [](int32_t b) { return b >= 0 ? b : 0; };

    // 5. The pass; a settled neighbourhood keeps the previous pass's bucket.
    g.props.Loops = m;
    if (c > -70 && c < 70) {
        int32_t closed = 0;
        for (int32_t b = c - 2; b <= c + 2; ++b)
            if (b >= 0 && ix.Closed[b] != 0) ++closed;
        if (closed >= 4 && std::fabs(gain[c]) > 0.001) {
            result = state.previous >= 0 ? state.previous : c;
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

    // 7. From pass 5: an end of the range twice running.
    if (m >= 5 && (c == rules.top || c == rules.otherEnd) && state.steady > 1) {
        result = c;  // the previous pass's bucket, the same
        return true;
    }
    const int32_t edge = c > rules.midpoint ? rules.top : kFirstBucket;
    // 8. The late stop: the lowest bucket with data, not falling.
    if (m >= rules.lateStopFromPass && (gain[below(c - 1)] > 0 || c > rules.midpoint) && c == low &&
        c >= state.previous) {
        result = edge;
        return true;
    }
    // 9. From pass 7: the line far ahead just below the lowest bucket.
    if (m >= 7 && ix.WeightSum[below(c - 1)] != 0 && std::fabs(standMean(below(c - 1))) > 0.15 && c == low &&
        c >= state.previous && gain[below(c - 1)] > 0 && gain[below(c - 2)] > 0) {
        result = edge;
        return true;
    }

    // 10. Too few evaluations to trust.
    if (ix.EvalCount[c] < 1'000'000) state.steady = 1;
    if (ix.EvalCount[c] < 50'000'000) state.longSteady = 1;

    // 11. Thin neighbours, and a bucket chosen before whose line is near
    //     zero (a test that would divide by zero is skipped).
    double limit = 0.01;
    if (c < rules.midpoint) {
        for (int32_t b : {below(c - 1), below(c - 2)})
            if (ix.WeightSum[b] != 0 && (std::fabs(standMean(b)) < 0.002 || ix.WeightSum[b] < 1'500'000))
                state.steady = 1;
        limit = 0.002;
    }
    if (ix.Chosen[c] != 0 && ix.WeightSum[c] != 0 && std::fabs(standMean(c)) < limit) state.steady = 1;

    // 12. Small gains, at c and at c - 1 (as they stand).
    for (double d : {gain[c], gain[below(c - 1)]})
        if ((d < 0.006 && m < 15) || (d < 0.002 && m < 24) || d < 0.001) state.steady = 1;

    // 13. Stop when steady, else on to the next pass.
    if (state.steady > 3 || state.longSteady > 2) {
        g.props.Loops = m;
        result = c;
        return true;
    }
    state.previous = c;
    if (m >= 3 && ix.WeightSum[c] != 0) ix.Chosen[c] = -1;
    result = c;
    return false;
}

bool nextCardRankRefused(ZbG& g) {
    const auto& ix = g.index;
    if (ix.NextCardKnown == 0 || ix.NextCardSet != 0) return false;
    g.showMessage("Index searches with the next card known take its rank from the ranks ticked for "
                  "next-carding; none is ticked, so the search did not start.");
    return true;
}

}  // namespace index
}  // namespace ZBG_NS
}  // namespace zbg
