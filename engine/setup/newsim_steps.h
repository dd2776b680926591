// The steps of the run set-up, shared by its source files and its tests.
// Each step works on the engine object as the earlier steps left it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

// The text shown when a seat plays by the next card without a strategy.
inline constexpr const char* kNoNextCardStrategy = "Next-Carding multi-strategy not supplied";

// A playing-strategy number that names a built-in strategy (one table set,
// never a multi-strategy file).
inline bool isBuiltInStrategy(int32_t n) { return n < 20001 || n == 30112 || n == 30113 || n == 30114; }

// What the seat loop works out for one seat before it loads anything.
struct SeatPlan {
    int32_t seat = 0;
    int32_t player = 0;
    int32_t subStrategies = 1;  // n
    bool nextCarding = false;
    // The multi-strategy record of the seat, or the next-carding strategy's
    // record, whose MultiStartCards name the next-card sub-strategies.
    zb::PlayStrategyRecord working;
};

// A set-up the engine refuses: the user is told why through the engine's
// message function, the logs are closed, the run cannot start (Abort -1)
// and the call fails (zb::EngineError) with the same text.
[[noreturn]] void refuseSetup(ZbG& z, const std::string& text);

// Refuses a set-up in which some player's own playing strategy ("USP<n>.dat")
// or betting strategy ("sambet<n>.zb") has no file in the data folder.
void checkSeatStrategyFiles(ZbG& z);

// Resets everything a run depends on that NewSim owns (the hand-log header
// fields excepted), as a fresh object has it. Step 1 of NewSim.
void resetRunState(ZbG& z);

// Fills the index and composition tables with their starting values for
// the current seat count and layout. Steps 4 and 5.
void startIndexTables(ZbG& z);

// Step 6a: sub-strategies, switching and card-position tables and the
// seat's settings for ccload. Returns false when the seat plays by the next
// card and its strategy is not a user strategy (the caller gives up).
bool planSeat(ZbG& z, int32_t seat, SeatPlan& plan);

// Step 6b for sub-strategy k: load it, copy its tables into the index
// tables, and build its composition and insurance entries.
void loadSubStrategy(ZbG& z, const SeatPlan& plan, int32_t k);

// The composition-dependent entries of the sub-strategy just copied.
void buildComposition(ZbG& z, int32_t seat, int32_t k);
// Its insurance entries.
void buildInsurance(ZbG& z, int32_t seat, int32_t k);

// Step 6c: the seat's own strategy reloaded; count values, initial count,
// true-count tables, side counts and per-card values.
void buildSeatCounts(ZbG& z, const SeatPlan& plan);

// Step 6d: the side-count strategy's factor tables.
void buildSideCountFactors(ZbG& z, const SeatPlan& plan);

// Step 6e: the table-wide double and split restrictions on the seat's blocks.
void applyRestrictions(ZbG& z, const SeatPlan& plan);

// Step 7: the fixed positions of the first seat, in the Down Under game only.
void applyFixedPatch(ZbG& z);

// Steps 8 and 9 up to the release of the unused composition tables.
void buildTableWideState(ZbG& z);

// Base of sub-strategy k of a seat in the index tables.
inline int32_t blockBase(const ZbG& z, int32_t seat, int32_t k) {
    return seat * z.run.SeatStride + k * kSubStrategyCells;
}

// The set-up file named in messages.
inline std::string setupFileForMessages(const ZbG& z) {
    return z.setup.SetupFilePath.empty() ? std::string("the set-up") : "Set-up file " + z.setup.SetupFilePath;
}

}  // namespace ZBG_NS
}  // namespace zbg
