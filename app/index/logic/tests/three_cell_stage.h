// Test support: the generation the index tests play. A six-deck shoe and one
// stage of hard hit/stand only: 16 against X and A, 12 against 2 (columns 1,
// 9 and 10; the mask's rows count from "17"), made into the new strategy
// "Made By Workers".
#pragma once

#include <cstddef>

#include "common/records/sim_setup_record.h"

namespace zb::testing {

inline void threeCellStage(SimSetupRecord& sim) {
    sim.DecksChar = 6;
    for (std::size_t i = 0; i < 9; ++i)
        sim.ShoeContents[i] = 24;
    sim.ShoeContents[9] = 96;
    sim.ShufflePointCards = 78;
    sim.DasChar = 1;
    sim.IndexTableTypes[6] = -1;
    sim.IndexMask[6][1][8] = 255;
    sim.IndexMask[6][1][9] = 255;
    sim.IndexMask[6][5][0] = 255;
    sim.IndexCreateStrategy = -1;
    sim.IndexNewStrategyName = "Made By Workers";
}

}  // namespace zb::testing
