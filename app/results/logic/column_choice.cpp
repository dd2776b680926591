// The column chooser's changes; see column_choice.h.
#include "app/results/logic/column_choice.h"

#include "common/format/number_format.h"
#include "common/results/results_steps.h"

namespace zb::results {

// Small helpers that decide whether a column shows, where -1 in the array means hidden, convert
// stored hours to a new pace and read a number with a fallback.
bool summaryColumnShown(int column, bool seatRowsEmpty, const std::array<std::int16_t, 20>& hidden) {
    if (seatRowsEmpty) return false;
    if (column >= 0 && column < 20 && hidden[static_cast<std::size_t>(column)] == -1) return false;
    return true;
}

void rescaleHours(ResultsBlock& results, int oldRoundsPerHour, int newRoundsPerHour) {
    if (oldRoundsPerHour <= 0 || newRoundsPerHour <= 0 || oldRoundsPerHour == newRoundsPerHour) return;
    // Hours times the old rate restore the rounds, which the new rate divides again: 10 hours at
    // 100 become 20 at 50.
    results.dbl(zb::step::FirstSeatHours) =
        results.dbl(zb::step::FirstSeatHours) * oldRoundsPerHour / static_cast<double>(newRoundsPerHour);
    // Hours stay the Single they always were.
    results.single(zb::step::HoursPlayed) =
        static_cast<float>(results.single(zb::step::RoundsPlayed)) / static_cast<float>(newRoundsPerHour);
}

double standardGameOf(const std::string& text) {
    const auto value = fmt::readShownNumber(text);
    // Negative numbers pass through unchanged.
    if (!value || *value == 0) return 25;
    return *value;
}

}  // namespace zb::results
