// The versions of the Standard round, chosen once for each chunk: the lean
// round leaves out every feature its run has off, so that its checks compile
// away (and, with the plain count, the count options' tests too, and whether
// the dealer takes a hole card is fixed); the general round plays everything.
#pragma once

#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

template <bool General, bool Mass, bool Solo, bool Plain = false, bool HoleCard = true>
struct RoundVersion {
    static constexpr bool general = General;  // every feature; false: the lean round
    static constexpr bool mass = Mass;        // the extended statistics
    static constexpr bool solo = Solo;        // the tracked player alone at the table
    static constexpr bool plain = Plain;      // the lean round with the plain count (see plainCount)
    static constexpr bool holeCard = HoleCard;  // the lean round: the dealer takes a hole card
    static_assert(!(General && Plain), "the general round tests every count option");
    static_assert(HoleCard || !General, "the general round asks the rules for the hole card");
};

// The dealer takes a hole card (else the no-hole-card game): fixed in the
// lean round's version, asked of the rules in the general round.
template <class V>
inline bool takesHoleCard(const ZbG& g) {
    if constexpr (V::general) return g.run.NoHoleCard == 0;
    return V::holeCard;
}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
