// The versions of the Standard round, chosen once for each chunk: the lean
// round leaves out every feature its run has off, so that its checks compile
// away (and, with the plain count, the count options' tests too, and whether
// the dealer takes a hole card is fixed); the general round plays everything.
#pragma once

#include "engine/class/zbg.h"
#include "engine/play/round_version.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

// The policy every build's round takes (engine/play/round_version.h); the
// Standard round reads general, mass, solo, plain and holeCard.
using zbg::RoundVersion;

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
