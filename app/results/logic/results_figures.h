// The arrays of the results block that the results tables read, by the names
// the tables use. A read-only view: it never changes the block it is made on,
// and it reads element (i, j, k) of a step with the first index fastest, as
// the block holds it.
#pragma once

#include <cstdint>

#include "common/results/results_block.h"

namespace zb::results {

// Step numbers of the arrays the tables read.
namespace step {
inline constexpr int kHoursPlayed = 3;
inline constexpr int kRoundsPlayed = 4;
inline constexpr int kSeatHandsWon = 6;
inline constexpr int kSeatHandsLost = 7;
inline constexpr int kSeatHandsTied = 8;
inline constexpr int kSeatHandsSkipped = 9;
inline constexpr int kSeatBlackjacks = 10;
inline constexpr int kSeatUnitsWonLost = 11;
inline constexpr int kSeatUnitsBet = 24;
inline constexpr int kSeatSquaredResults = 88;
inline constexpr int kShoesDealt = 122;
inline constexpr int kVarianceHours = 123;
inline constexpr int kSeatRoundsPlayed = 134;
inline constexpr int kSeatInitialBets = 135;
}  // namespace step

class ResultsFigures {
public:
    explicit ResultsFigures(const ResultsBlock& block) : block_(block) {}

    const ResultsBlock& block() const { return block_; }

    // Element (i, j, k) of a Single or Double step (throws std::out_of_range
    // outside the step, std::invalid_argument for another element type).
    float single(int stepNumber, int i = 0, int j = 0, int k = 0) const;
    double dbl(int stepNumber, int i = 0, int j = 0, int k = 0) const;
    std::int16_t integer(int stepNumber, int i) const;
    std::int32_t longValue(int stepNumber, int i = 0, int j = 0) const;

    // --- run totals
    float hoursPlayed() const { return single(step::kHoursPlayed); }
    float roundsPlayed() const { return single(step::kRoundsPlayed); }
    double shoesDealt() const { return dbl(step::kShoesDealt); }
    double varianceHours() const { return dbl(step::kVarianceHours); }

    // --- per seat (0..6)
    float seatHandsWon(int seat) const { return single(step::kSeatHandsWon, seat); }
    float seatHandsLost(int seat) const { return single(step::kSeatHandsLost, seat); }
    float seatHandsTied(int seat) const { return single(step::kSeatHandsTied, seat); }
    float seatHandsSkipped(int seat) const { return single(step::kSeatHandsSkipped, seat); }
    float seatUnitsWonLost(int seat) const { return single(step::kSeatUnitsWonLost, seat); }    // tenths
    float seatUnitsBet(int seat) const { return single(step::kSeatUnitsBet, seat); }            // tenths
    double seatSquaredResults(int seat) const { return dbl(step::kSeatSquaredResults, seat); }  // hundredths
    float seatRoundsPlayed(int seat) const { return single(step::kSeatRoundsPlayed, seat); }
    float seatInitialBets(int seat) const { return single(step::kSeatInitialBets, seat); }  // tenths

private:
    const ResultsBlock& block_;
};

}  // namespace zb::results
