// The versions of the Standard round, chosen once for each chunk: the lean
// round leaves out every feature its run has off, so that its checks compile
// away; the general round plays everything.
#pragma once

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

template <bool General, bool Mass, bool Solo>
struct RoundVersion {
    static constexpr bool general = General;  // every feature; false: the lean round
    static constexpr bool mass = Mass;        // the extended statistics
    static constexpr bool solo = Solo;        // the tracked player alone at the table
};

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
