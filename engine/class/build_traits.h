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
    // The fullest build: set-up, multi-seat round loop, custom bonuses, side
    // bets, real shuffles, cutting and the hand logs.
    bool fullEngine;
};

constexpr BuildTraits traitsFor(int n) {
    switch (n) {
        case 1: return {1, "zbgo1a", false};
        case 2: return {2, "zbgo2a", false};
        case 3: return {3, "zbgo3a", false};
        case 4: return {4, "zbgo4a", false};
        case 5: return {5, "zbgo5a", true};
        case 6: return {6, "zbgo6a", false};
        case 7: return {7, "zbgo7a", false};
        default: return {0, "", false};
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
