// What the column chooser of the summary tables changes: which seat
// summary columns show, and the hours of a run when the rounds played per
// hour change.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/results/results_block.h"

namespace zb::results {

inline constexpr int kChooserColumns = 17;  // boxes 0..16 for the summary columns 1..17

// A summary grid column shows unless its seat rows are all empty or the user
// hid it (columns 0..19 only).
bool summaryColumnShown(int column, bool seatRowsEmpty, const std::array<std::int16_t, 20>& hidden);

// The run's hours at a new rate of rounds per hour: the hours played are the
// rounds over the new rate, and the first seat's hour sum, kept at the old
// rate, is brought to the new one. A rate of 0 (old or new) changes nothing.
void rescaleHours(ResultsBlock& results, int oldRoundsPerHour, int newRoundsPerHour);

// The "Standard Game" field: its number, or 25 for an empty, non-numeric or
// zero entry.
double standardGameOf(const std::string& text);

}  // namespace zb::results
