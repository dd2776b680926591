// What the end of a run adds to "Simulation Complete." when no seat played
// a round of it: every seat sat out every round (a back-counting seat that
// never entered, or a watcher that kept the table from dealing), which the
// figures alone would show only as a table of zeros.
#pragma once

#include <string>

#include "common/results/results_block.h"

namespace zb::results {

// Empty when some seat (of the first `players`, 1..7) played a hand, or when
// the run played no round; otherwise the note, naming the rounds.
std::string nobodyPlayedNote(const ResultsBlock& results, int players);

}  // namespace zb::results
