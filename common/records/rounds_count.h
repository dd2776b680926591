// The rounds count of a run and its units, for every place that holds one or
// turns it into another unit.
//
// The set-up record's TotalRounds is a currency field: the count of rounds
// times 10,000 (`kRoundsFieldScale`). The set-up page, the batch and the
// launch speak in millions of rounds; a run is planned, shared among its
// workers and merged in chunks of 1,000,000 rounds (`kChunkRounds`).
// Conversions between these go through this header, never by a bare factor.
#pragma once

#include <cmath>
#include <cstdint>

namespace zb {

// TotalRounds holds the count of rounds times this.
inline constexpr std::int64_t kRoundsFieldScale = 10'000;
inline constexpr std::int64_t kRoundsPerMillion = 1'000'000;
// The rounds of a chunk, the unit of a run's plan and of a worker's share.
inline constexpr std::int64_t kChunkRounds = kRoundsPerMillion;

// The count of rounds a TotalRounds field holds (a count this program writes
// is whole), and the field of a count.
constexpr std::int64_t roundsOfField(std::int64_t field) { return field / kRoundsFieldScale; }
constexpr std::int64_t fieldOfRounds(std::int64_t rounds) { return rounds * kRoundsFieldScale; }

// A count of rounds in millions, and millions as a count; neither rounds.
constexpr double millionsOfRounds(double rounds) { return rounds / static_cast<double>(kRoundsPerMillion); }
constexpr double roundsOfMillions(double millions) { return millions * static_cast<double>(kRoundsPerMillion); }

// The whole chunks a count of rounds holds; a count a hair under a whole
// chunk after sums in floating point counts as the whole chunk.
inline std::int64_t wholeChunks(double rounds) {
    return static_cast<std::int64_t>(std::floor(millionsOfRounds(rounds) + 1e-9));
}

}  // namespace zb
