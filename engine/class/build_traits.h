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
    // The build carries the set-up of a run and a round loop. The others
    // answer the interface from one small source of empty members.
    bool roundLoop;
    // Whose round loop: one tracked player (engine/standard), every seat
    // tracked (engine/multi), or the general multi-player round with every
    // optional feature (engine/full).
    bool standardEngine;
    bool multiTracking;
    bool generalRound;
    // Optional features, each with a part of the engine object that only
    // the builds carrying it hold:
    bool customRules;         // custom bonuses and side bets (bonus)
    bool realShuffle;         // scripted hand shuffles (realShuffle)
    bool cutCardPlacement;    // cut placement and the tracking slug (cut)
    bool continuousShuffler;  // the shuffling machine (csm)
    bool handLog;             // the hand and session logs (log)
    // Behaviour that differs between the builds that play it:
    bool colourCounts;    // red and black cards counted apart
    bool perSeatHandLog;  // every seat's own records in the hand log
    // The index searches (engine/index): a one-seat run set-up of its own
    // and the searches that find a strategy cell's count index, no round loop.
    bool indexSearches;
    // The batch builds: every round of the tracked player recorded by count
    // and depth in the batch tables (engine/quillam), at a fixed cut by shoe
    // size, the rest of a shoe replayed with aces resplit after the first
    // ace split.
    bool batchTables;
    // Hands a seat can hold after splitting: the bound of the build's hand
    // tables, which "Split to how many hands" is kept within.
    int handsPerSeat;
};

constexpr BuildTraits traitsFor(int n) {
    BuildTraits t{n, "", false, false, false, false, false, false, false, false, false, false, false, false, false, 4};
    switch (n) {
        case 1:
            t.name = "zbgo1a";
            t.roundLoop = t.standardEngine = true;
            t.handLog = true;
            break;
        case 2:
        case 6:
            // The one-player batch build on the Standard round; 6 is its
            // second build, from the same sources.
            t.name = n == 2 ? "zbgo2a" : "zbgo6a";
            t.roundLoop = t.standardEngine = t.batchTables = true;
            t.handLog = true;
            break;
        case 3:
            t.name = "zbgo3a";
            t.roundLoop = t.multiTracking = true;
            t.continuousShuffler = t.handLog = true;
            t.handsPerSeat = 8;
            break;
        case 4:
            t.name = "zbgo4a";
            t.indexSearches = true;
            // The run set-up opens the hand logs as every build does; the
            // searches write nothing into them.
            t.handLog = true;
            break;
        case 5:
            t.name = "zbgo5a";
            t.roundLoop = t.generalRound = true;
            t.customRules = t.realShuffle = t.cutCardPlacement = t.handLog = true;
            t.colourCounts = t.perSeatHandLog = true;
            break;
        case 7:
            // The several-seat batch build on the Multi-Tracking round.
            t.name = "zbgo7a";
            t.roundLoop = t.multiTracking = t.batchTables = true;
            t.continuousShuffler = t.handLog = true;
            t.handsPerSeat = 8;
            break;
        default: t.number = 0; break;
    }
    return t;
}

inline constexpr BuildTraits kBuild = traitsFor(ZBG_BUILD);
static_assert(kBuild.number == ZBG_BUILD, "unknown engine build number");

}  // namespace zbg

// Each build's symbols live in a namespace of their own, so that several
// engine libraries loaded into one process never resolve to each other.
#define ZBG_NS_CAT2(a, b) a##b
#define ZBG_NS_CAT(a, b) ZBG_NS_CAT2(a, b)
#define ZBG_NS ZBG_NS_CAT(build, ZBG_BUILD)
