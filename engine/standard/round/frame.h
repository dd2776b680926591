// The frame of a Standard chunk: what one DoSim call keeps from round to
// round, what the frame hands the table for a round and what it gets back.
#pragma once

#include <cstdint>

#include "engine/class/build_traits.h"

namespace zbg {
inline namespace ZBG_NS {

class ZbG;

namespace standard {

// What one DoSim call keeps from round to round and starts afresh.
struct CallFrame {
    bool switches = false;  // a strategy-switching option is on
    int32_t heat1Counter = 0, heat2Counter = 0;
    bool heat1Active = false, heat2Active = false;
    int32_t heatLevel() const { return heat1Active ? 1 : (heat2Active ? 2 : 0); }
    int32_t betErrorCounter = 0;
    bool firstBetOfShoe = false, playedInShoe = false, leftOnCountExit = false, leftOnLeave = false;
    int32_t previousResult = 0;  // tenths of the bet; 0 after a round sat out
    int32_t previousSplitHands = 0, previousDoubledHands = 0;
    int32_t bankrollFloor = 0;
    int32_t blockRounds = 0;
};

// What the frame hands the table for one round, after the bet.
struct RoundInput {
    bool seated = false;  // the tracked player plays this round
    int32_t bet = 0;      // units (0 when not seated)
    // Statistics indexes: true count, running count, depth, bet, floating
    // advantage (-1: none).
    int32_t ti = 40, ri = 70, di = 0, bi = 0, fi = -1;
    bool outsideFilter = false;  // the round falls outside the statistics slice
};

// What the table hands back.
struct RoundOutcome {
    bool played = false;  // the tracked hand was dealt
    int32_t result = 0;   // tenths of the bet: hands, insurance, bonuses
    int32_t money = 0;    // tenths of a unit
    int32_t splitHands = 0, doubledHands = 0;
    bool surrendered = false;
    int32_t lastK = 0;  // the tracked hand's last playing count
};

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
