// Engine objects for the tests of the Standard round's frame, counts, bets
// and sessions, made by hand: a six-deck shoe in value order, one player at
// the table, the Hi-Lo point values, and true-count and insurance tables
// filled with a pattern that tells every row and column apart, so that a
// lookup can be checked against the cell it must read.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "engine/class/zbg.h"

namespace zbstd {

// Cards of the six-deck shoe.
inline constexpr int32_t kSixDecks = 312;

// The pattern value of the true-count table at stored running count `row`
// (-50..190) and column `column` (cards dealt, 0..572).
int32_t patternTrueCount(int32_t row, int32_t column);
// The pattern value of the insurance table at count `tenths` (0..640) and
// column `column` (0..416).
int32_t patternInsurance(int32_t tenths, int32_t column);

// A fresh engine object: runtime generator and RANMAR seeded from `seed`,
// a 312-card shoe laid out in value order (aces first) at positions 1..312
// and its front copied behind its end, Decks 6, one player in seat 1
// (Players, PlayersMin, PlayersMax 1, SeatCount 1), the Hi-Lo values, the
// expected aces and side counts round(n / 13), the pattern tables, initial
// count 0 (running count 70), the true-count statistics index rules of a
// true-count player, run.NextCard 10000 as after a run set-up.
std::unique_ptr<zbg::ZbG> makeEngine(std::uint64_t seed = 1);

// Lays `values` (1 = ace .. 10) at shoe positions from..from + n - 1.
void stackShoe(zbg::ZbG& g, int32_t from, std::initializer_list<int> values);

// Sets the table to `players` players, the tracked player in `seat`, with the
// full deal's layout.
void seatPlayers(zbg::ZbG& g, int32_t players, int32_t seat);

}  // namespace zbstd
