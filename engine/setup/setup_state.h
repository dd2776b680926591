// Engine state that the set-up reading and the run set-up build. Arrays keep
// the index base they are documented with: a table used from 1 to N is sized
// N + 1 and element 0 is unused.
#pragma once

#include <cstdint>

namespace zbg {

struct SetupState {
    // Shoe size N (cards), the same N for the random positions, and N as a Single.
    int32_t ShoeSize = 0;
    int32_t ShuffleSize = 0;
    float ShoeSizeF = 0;
    // Card value at each shoe position, elements 1 to 470.
    int16_t ShoeValues[471] = {};
    // Highest total that does not bust.
    int32_t BustTotal = 21;

    // Per-hand loss rebate of the betting strategy: -1 when on, and its
    // factor per thousand.
    int32_t RebatePerHand = 0;
    int32_t RebateFactor = 0;
};

}  // namespace zbg
