// The part of the search frame that the searches comparing two lines by
// their gain share (doubling, surrender, insurance, pair splitting): the
// refill of the random positions on a scale of their own, the shuffle of
// the laid-out positions only, the yield every 10,000 shoes, and the end
// of a pass after the search has chosen its pass bucket (the stop rules,
// the stability counters and their resets).
#pragma once

#include <cstdint>

#include "engine/index/search_frame.h"

namespace zbg {
inline namespace ZBG_NS {
namespace index {

// Refills the random positions 1..16,000 on `scale` as the frame does on
// the shoe's size: each round(scale x u + 0.5000001), capped at the scale
// rounded.
void refillPositions(ZbG& g, double scale);

// Shuffles the laid-out positions first..ShoeCards: each position is
// swapped with RandomPositions(k + p) + offset, k advancing while that
// partner falls outside the laid-out positions.
void shuffleLaidOut(ZbG& g, int32_t first, int32_t offset);

// Counts a walked shoe; after 10,000 of them yields to the host. True when
// the host asked the search to stop.
bool shoeWalked(ZbG& g);

// The searches play the next card known only from the ranks ticked for
// next-carding: true, with a message, when the next card is known and no
// rank is ticked.
bool nextCardRankRefused(ZbG& g);

// The house rules a played hand is settled by.
struct SettleRules {
    int32_t bustTotal = 21;
    int32_t push22 = 1001;
    int32_t push22Unless21 = 1001;
    int32_t bustWins = 1001;
    int32_t tiesLose = 0;
};
inline SettleRules settleRulesOf(const IndexState& ix) {
    return {ix.BustTotal, ix.PushTotal22, ix.Push22Unless21, ix.BustWinsTotal, ix.TiesLose};
}

// Settles a played hand of total t (aces counted as the hand counts them)
// against the dealer's total d, win unit `win` and loss unit `loss`: the
// result in thousandths is added to `net`, a push adds `pushUnit` to
// `pushes`. A busted hand wins only where a dealer total of at least
// bustWins against an up card of 7 to ace lets it.
inline void settlePlayed(const SettleRules& rules, int32_t t, int32_t d, bool dealerNatural, int32_t up, double win,
                         double loss, double pushUnit, double& net, double& pushes) {
    if (t > 21) {
        if (d >= rules.bustWins && (up == 1 || up >= 7)) net += win;
        else net -= loss;
    } else if (d > rules.bustTotal) {
        if (d == rules.push22 || (d == rules.push22Unless21 && t != 21)) pushes += pushUnit;
        else net += win;
    } else if (t > d && !dealerNatural) {
        net += win;
    } else if (t < d || dealerNatural || rules.tiesLose != 0) {
        net -= loss;
    } else {
        pushes += pushUnit;
    }
}

// The gain search's numbers: its range's top and the other end the pass-5
// rule stops at, the midpoint of its neighbour checks and the pass from
// which the late stop applies.
struct GainPassRules {
    int32_t top = 78;
    int32_t otherEnd = -78;
    int32_t midpoint = 40;
    int32_t lateStopFromPass = 9;
};

// After the search has chosen the pass bucket c and the low bucket (and
// closed what it closes): Loops, the settled neighbourhood, the stability
// counters, the stop rules and the resets. Reads Gain, StandSum,
// WeightSum, EvalCount, Closed and Chosen. True when the search stops, with
// `result` its result bucket.
bool endOfGainPass(ZbG& g, const GainPassRules& rules, int32_t m, int32_t c, int32_t low, PassState& state,
                   int32_t& result);

// The risk term of the risk-averse scores at bucket b: 0.01 / RaRatio x
// RaBetWeight(b) / RaRiskWeight(b) (0 when the risk weight is 0).
double riskTerm(const IndexState& ix, int32_t b);

}  // namespace index
}  // namespace ZBG_NS
}  // namespace zbg
