// Half counts in a batch: whether the player (the first seat) counts in half
// points, decided once per run set-up from the seat's first strategy, and
// what it means for the batch tables' count slots. A strategy with plain
// true counts, truncated or floored, whose five is worth less than three
// points and which starts every shoe at 0, is counted in half points unless
// the seat refuses them ("X") or converts by a custom table; the lowest
// count tracked, stored as c + 41, becomes 2c, stored as 2c + 41. A
// running-count strategy already kept in half points reports "Z" and moves
// the count slots half way towards count index 39.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/class/build_traits.h"

namespace zbg {
inline namespace ZBG_NS {
namespace quillam {

// What the decision reads: the first seat's strategy (its count type, its
// half-points flag, the five's value in tenths, the starting count for the
// run's decks), the seat's options and the lowest count tracked (c + 41).
struct HalfCountInput {
    int32_t countType = 0;      // 2: indexes by running count
    bool halvesFlag = false;    // the strategy is given in half points
    int32_t fiveTenths = 0;     // the five's point value, tenths of a point
    int32_t startingCount = 0;  // for the run's decks
    int32_t tcRounding = 0;     // 0 round, 1 truncate, 2 floor, 3 round halves to even
    bool customTc = false;      // the seat converts by a custom true-count table
    char seatFlag = 'N';        // "Y", "N" or "X" (never)
    int32_t lowestCode = 0;
};

struct HalfCountDecision {
    char seatFlag = 'N';         // the seat's half-count flag from now on
    std::string halfCounts;      // "Y", "N", "Z" (or the flag as set, for a strategy in half points)
    int32_t halfRounding = 0;
    int32_t lowestCode = 0;      // transformed when half counts come on
};

inline constexpr int32_t kRunningCountType = 2;
inline constexpr int32_t kNoHalvesCountType = 4;

inline HalfCountDecision decideHalfCounts(const HalfCountInput& in) {
    HalfCountDecision d;
    d.seatFlag = in.seatFlag;
    d.lowestCode = in.lowestCode;
    // A running-count strategy keeps its indexes by running count, unless it
    // is given in half points.
    const bool rcIndexed = in.countType == kRunningCountType && !in.halvesFlag;
    if (!in.halvesFlag) {
        const bool halves = !rcIndexed && in.countType != kNoHalvesCountType &&
                            (in.tcRounding == 1 || in.tcRounding == 2) && !in.customTc && in.startingCount == 0 &&
                            in.fiveTenths < 30 && in.seatFlag != 'X';
        if (halves) {
            d.seatFlag = 'Y';
            d.lowestCode = 2 * in.lowestCode - 41;
        } else {
            d.seatFlag = 'N';
        }
    }
    d.halfCounts = std::string(1, d.seatFlag);
    d.halfRounding = in.tcRounding;
    if (in.countType == kRunningCountType && !rcIndexed) {
        d.halfCounts = "Z";
        d.seatFlag = 'N';
    }
    if (in.customTc) {
        d.halfCounts = "N";
        d.seatFlag = 'N';
    }
    return d;
}

// The lowest count slot under "Z": half way from `low` towards count index
// 39, rounded to the nearest with halves to the even neighbour.
inline int32_t lowestSlotForZ(int32_t low) {
    return static_cast<int32_t>(std::nearbyint((39.0 - low) / 2.0 + low + 1.0));
}

// The decision on the engine: the first seat's strategy just loaded (the
// first part of the first seat only: the lowest count is transformed once
// per set-up), its seat options and the run's decks.
template <class Engine, class Strategy>
inline void applyHalfCounts(Engine& g, const Strategy& r) {
    auto& seat = g.setup.SeatSetup;
    auto& sim = g.setup.SimSetup;
    const int32_t decks = sim.DecksChar;
    HalfCountInput in;
    in.countType = r.TrueCountDivisor;
    in.halvesFlag = r.HalfPoints != 0;
    in.fiveTenths = r.CardValues[5];
    in.startingCount = decks >= 1 && decks <= 8 ? r.StartingCounts[static_cast<std::size_t>(decks - 1)] : 0;
    in.tcRounding = seat.SeatTcRounding[0];
    in.customTc = sim.SeatCustomTcOn[0] != 0;
    in.seatFlag = seat.SeatHalfTcChar[0];
    in.lowestCode = sim.QmLowestCountCode;
    const HalfCountDecision d = decideHalfCounts(in);
    seat.SeatHalfTcChar[0] = d.seatFlag;
    sim.QmLowestCountCode = static_cast<int16_t>(d.lowestCode);
    g.props.HalfCounts = d.halfCounts;
    g.props.HalfRounding = d.halfRounding;
}

}  // namespace quillam
}  // namespace ZBG_NS
}  // namespace zbg
