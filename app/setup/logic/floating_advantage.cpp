// The floating-advantage sections; see floating_advantage.h.
#include "app/setup/logic/floating_advantage.h"

#include <algorithm>

namespace zb::setup {

// Holds the eight section starts as a working copy of the set-up record: read once, edited through
// setStart, and written back only by save. Stored starts are taken as they stand, without clamping
// or ordering; a 0 in section k becomes 52 * k + 1, so k = 2 gives 105.
FloatingAdvantage::FloatingAdvantage(const SimSetupRecord& setup) {
    starts_[0] = 1;
    for (int k = 1; k < kSections; ++k) {
        const int stored = setup.FloatDeckRanges[static_cast<std::size_t>(k)];
        starts_[static_cast<std::size_t>(k)] = stored != 0 ? stored : 52 * k + 1;
    }
}

void FloatingAdvantage::setStart(int k, int value) {
    if (k < 1 || k >= kSections) return;
    value = std::clamp(value, minimum(k), maximum(k));
    if (starts_[static_cast<std::size_t>(k)] == value) return;
    // Stored before the neighbours are pushed, so the recursive calls compare against the new
    // start and stop.
    starts_[static_cast<std::size_t>(k)] = value;
    // 1. The section before begins before this one.
    if (k > 1 && start(k - 1) >= value) setStart(k - 1, value - 1);
    // 2. The section after begins after it.
    if (k < kSections - 1 && start(k + 1) <= value) setStart(k + 1, value + 1);
}

void FloatingAdvantage::save(SimSetupRecord& setup) const {
    for (int k = 1; k < kSections; ++k)
        setup.FloatDeckRanges[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(start(k));
}

}  // namespace zb::setup
