// Next-carding: the next card the player glimpses, and the decision cell it
// leads to. Shared by the builds whose round loop plays next-carding or asks
// for the next card of a list.
#include <algorithm>
#include <cstdint>

#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

int32_t ZbG::GetNextCard() {
    const auto& checks = setup.SimSetup.NcCardChecks;
    int32_t d = props.NCPtr;
    for (int32_t step = 0; step < 13; ++step) {
        d = d >= 13 || d < 0 ? 1 : d + 1;
        if (checks[static_cast<std::size_t>(d)] != 0) {
            props.NCPtr = d;
            return std::min(d, 10);
        }
    }
    return 0;
}

int32_t ZbG::DoNC(int32_t& upcard, int32_t& pt, int32_t& tc) {
    const int32_t plain = pt + upcard * 30 - 30;
    if (tc == 1 && setup.SimSetup.NcFirstSeat != 0) return plain;
    int32_t next = setup.ShoeValues[std::clamp<int32_t>(run.NextCard, 1, 470)];
    if (rnd() * 100.0f >= 100.0f - static_cast<float>(setup.SimSetup.NcErrorRate)) {
        // A misread card: any other value than the up card.
        const int32_t others = upcard >= 1 && upcard <= 10 ? 9 : 10;
        int32_t k = static_cast<int32_t>(rnd() * static_cast<float>(others)) + 1;
        if (k > others) k = others;
        if (others == 9 && k >= upcard) ++k;
        next = k;
    }
    if (rnd() * 100.0f < static_cast<float>(setup.SimSetup.NcSeenPercent)) return plain + 300 * next;
    return plain;
}

}  // namespace ZBG_NS
}  // namespace zbg
