// The one planner of worker shares; see share_planner.h.
#include "app/run/logic/share_planner.h"

#include <algorithm>
#include <cmath>

namespace zb::run {

namespace {

constexpr int kHalvings = 2;

// Halves to even (the run's rounding).
double roundHalfEven(double x) {
    return std::nearbyint(x);
}

int halved(int workers) {
    return std::max(static_cast<int>(roundHalfEven(workers / 2.0)), 1);
}

}  // namespace

SharePlan planShares(double millions, int workers, const ShareRule& rule) {
    const double units = millions / rule.unitMillions;
    const bool whole = rule.first == ShareRule::First::WholeUnits;
    int n = std::max(workers, 1);
    const auto shareFor = [units](int count) { return static_cast<int>(roundHalfEven(units / count)); };
    int share = shareFor(n);
    // 1. Small shares halve the workers (a share of 0 too, but for whole units).
    for (int halving = 0; halving < kHalvings && n > 1 && share < rule.smallestShare && (!whole || share > 0);
         ++halving)
        share = shareFor(n = halved(n));
    SharePlan plan;
    if (!whole) {
        // 2. Worker 1 takes the fractional rest; it is never left with nothing.
        double first = units - (n - 1) * static_cast<double>(share);
        while (n > 1 && first <= 0)
            first = units - (--n - 1) * static_cast<double>(share);
        plan.units = units;
        plan.workers = n;
        plan.share = share;
        plan.firstShare = first;
        return plan;
    }
    // 2. Whole units: a share of 0 halves once more; worker 1 takes the rest,
    //    at least one unit.
    const double wholeUnits = roundHalfEven(units);
    if (share == 0 && n > 1) share = shareFor(n = halved(n));
    while (n > 1 && wholeUnits - (n - 1) * static_cast<double>(share) < 1)
        share = shareFor(--n);
    if (n == 1) share = static_cast<int>(wholeUnits);
    plan.units = wholeUnits;
    plan.workers = n;
    plan.share = share;
    plan.firstShare = wholeUnits - (n - 1) * static_cast<double>(share);
    return plan;
}

}  // namespace zb::run
