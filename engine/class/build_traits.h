// Compile-time description of each engine library. The engine sources are
// compiled once per library with ZBG_BUILD set to the library's number; code
// that only some builds carry is chosen with `if constexpr` on these traits.
#pragma once

#ifndef ZBG_BUILD
#error "ZBG_BUILD must be defined (1 to 7) when compiling the engine"
#endif

namespace zbg {

struct BuildTraits {
    int number;
    const char* name;
    // The build carries the set-up of a run and a round loop, with the
    // engine routines every such build shares (set-up reading, strategy
    // and bet tables, true-count tables, sessions, logs, the continuous
    // shuffler, fixed bonuses).
    bool roundLoop;
    // The fullest build: besides the shared routines, custom bonuses and
    // side bets, real shuffles, cutting, shuffle tracking, red and black
    // card values and the per-seat hand log.
    bool fullEngine;
    // The Multi-Tracking build: every seat tracked, its round loop of its
    // own (engine/multi).
    bool multiTracking;
    // Hands a seat can hold after splitting: the bound of the build's hand
    // tables, which "Split to how many hands" is kept within.
    int handsPerSeat;
};

constexpr BuildTraits traitsFor(int n) {
    switch (n) {
        case 1: return {1, "zbgo1a", false, false, false, 4};
        case 2: return {2, "zbgo2a", false, false, false, 4};
        case 3: return {3, "zbgo3a", true, false, true, 8};
        case 4: return {4, "zbgo4a", false, false, false, 4};
        case 5: return {5, "zbgo5a", true, true, false, 4};
        case 6: return {6, "zbgo6a", false, false, false, 4};
        case 7: return {7, "zbgo7a", false, false, false, 4};
        default: return {0, "", false, false, false, 4};
    }
}

inline constexpr BuildTraits kBuild = traitsFor(ZBG_BUILD);
static_assert(kBuild.number == ZBG_BUILD, "unknown engine build number");

}  // namespace zbg

// Each build's symbols live in a namespace of their own, so that several
// engine libraries loaded into one process never resolve to each other.
#define ZBG_NS_CAT2(a, b) a##b
#define ZBG_NS_CAT(a, b) ZBG_NS_CAT2(a, b)
#define ZBG_NS ZBG_NS_CAT(build, ZBG_BUILD)
