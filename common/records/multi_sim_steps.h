// How many runs a set-up's multi-sim series plays, from the set-up record
// alone: what the program counts before a series and what the archive's
// repair at a start reads from an archived step's set-up.
#pragma once

#include <algorithm>

#include "common/records/sim_setup_record.h"

namespace zb {

// The runs of the multi-sim of the first four multi-sim variables. Kinds 9,
// 10 and 11 (on/off rules) double the count; other kinds multiply it by
// (end - start) \ step + 1 when end > start. A step of 0 or less counts as a
// single value, and the count stops at 32,767.
inline int multiSimStepCount(const SimSetupRecord& setup) {
    constexpr long kMost = 32767;
    constexpr int kFirstOnOffKind = 9;
    constexpr int kLastOnOffKind = 11;
    long count = 1;
    for (std::size_t v = 0; v <= 3; ++v) {
        const int kind = setup.MultiSimKinds[v];
        if (kind == 0) continue;
        if (kind >= kFirstOnOffKind && kind <= kLastOnOffKind) {
            count *= 2;
        } else {
            const long span = static_cast<long>(setup.MultiSimEnd[v]) - setup.MultiSimStart[v];
            const long step = setup.MultiSimStep[v];
            if (span > 0 && step > 0) count *= span / step + 1;
        }
        count = std::min(count, kMost);
    }
    return static_cast<int>(count);
}

}  // namespace zb
