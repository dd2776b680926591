// The versions of the Standard round, chosen once for each chunk: the lean
// round leaves out every feature its run has off, so that its checks compile
// away (and, with the plain count, the count options' tests too); the general
// round plays everything.
#pragma once

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

template <bool General, bool Mass, bool Solo, bool Plain = false>
struct RoundVersion {
    static constexpr bool general = General;  // every feature; false: the lean round
    static constexpr bool mass = Mass;        // the extended statistics
    static constexpr bool solo = Solo;        // the tracked player alone at the table
    static constexpr bool plain = Plain;      // the lean round with the plain count (see plainCount)
    static_assert(!(General && Plain), "the general round tests every count option");
};

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
