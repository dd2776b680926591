// Adding a chunk of rounds from an engine object into the results block.
//
// After every chunk (one DoSimM call) the run driver reads the engine's
// statistics getters and adds them, element by element, into its block;
// then the derived steps are recomputed from the block:
//  - per-seat sums: steps 5, 6, 7, 8, 11, 24 and 135 over the 81 true-count
//    slots of steps 84, 78, 79, 80, 83, 82 and 89; step 88 over step 85;
//  - occurrence-minus-outcome tables: step 63 (59 + 65 - 62 - 64 - 66),
//    plane 2 of step 67 (plane 0 - plane 1 - plane 3), step 71
//    (69 + 76 - 70 - 72), step 79 (77 + 84 - 78 - 80), step 101
//    (99 + 106 - 100 - 102);
//  - hours played: step 3 = step 4 / RoundsPerHour.
// Step 2 is replaced by the chunk's shuffle count and step 122 keeps its
// running total; step 123 adds the first seat's true-count hand counts
// (zxsttccntsqh, seat 0), each divided by RoundsPerHour. A RoundsPerHour of
// 0 or less gives no hours (steps 3 and 123 get nothing) instead of a
// division by zero.
#pragma once

#include <cstdint>

#include "common/results/results_block.h"
#include "engine/class/zbg_interface.h"

namespace zb {

// Reads one chunk's getters into a block of their own: every getter step
// holds the chunk's values, step 2 and step 122 the chunk's shuffle count,
// step 4 its rounds, step 134 the per-seat rounds not skipped and step 123
// the first seat's hours; every other step is zero. Getter failures
// propagate and nothing has been added anywhere yet.
ResultsBlock readEngineChunk(IZbG& engine, std::int16_t roundsPerHour);

// Adds a chunk read by readEngineChunk into the run's block (step 2
// replaced, everything else added) and recomputes the derived steps.
void addChunk(ResultsBlock& block, const ResultsBlock& chunk, std::int16_t roundsPerHour);

// Recomputes the derived steps of the block (see above).
void recomputeDerivedSteps(ResultsBlock& block, std::int16_t roundsPerHour);

// readEngineChunk followed by addChunk: the run driver's call after each
// chunk. If a getter throws, the block is left as it was.
void addEngineChunk(ResultsBlock& block, IZbG& engine, std::int16_t roundsPerHour);

}  // namespace zb
