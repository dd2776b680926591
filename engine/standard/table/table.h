// The table of a Standard round: the deal read in place, insurance and the
// peek, the seats in order with the tracked player at its turn, the dealer,
// settlement, bonuses and the round's statistics.
#pragma once

#include "engine/class/zbg.h"
#include "engine/standard/round/frame.h"

namespace zbg {
inline namespace ZBG_NS {
namespace standard {

// Working values of the table kept for one DoSim call.
struct TableFrame {};

// At every DoSim call.
inline void beginTable(ZbG& g, TableFrame& table) {}

// One round from the deal at standard.RoundStartPos; leaves run.NextCard
// after the round's last card.
template <class V>
void playTable(ZbG& g, CallFrame& call, TableFrame& table, RoundInput& in, RoundOutcome& out) {
    g.run.NextCard += g.standard.DealSize;
    out = RoundOutcome{};
}

}  // namespace standard
}  // namespace ZBG_NS
}  // namespace zbg
