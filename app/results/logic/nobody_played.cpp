// The end's note of a run nobody played; see nobody_played.h.
#include "app/results/logic/nobody_played.h"

#include <algorithm>

#include "common/format/number_format.h"
#include "common/results/results_figures.h"

namespace zb::results {

// Reads the round count first, then adds each seat's won, lost and tied hands, and returns empty
// at the first sum above zero.
std::string nobodyPlayedNote(const ResultsBlock& results, int players) {
    const ResultsFigures figures(results);
    const double rounds = figures.roundsPlayed();
    if (!(rounds > 0)) return {};
    // The clamp keeps the seat index within 0 to 6; a count of 0 still looks at seat 0.
    for (int seat = 0; seat < std::clamp(players, 1, 7); ++seat)
        if (figures.seatHandsWon(seat) + figures.seatHandsLost(seat) + figures.seatHandsTied(seat) > 0)
            return {};
    return "No seat played a round: every seat sat out all " +
           fmt::formatNumber(rounds, "###,###,###,###,##0") + " rounds.";
}

}  // namespace zb::results
