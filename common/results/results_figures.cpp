// Named reads of the results block; see results_figures.h.
#include "common/results/results_figures.h"

#include <stdexcept>
#include <string>

namespace zb::results {
namespace {

// Each index is checked against its own dimension, because a sum check alone would let an overrun
// land on a neighbour: with dimensions (8, 11, 7), (8, 0, 0) would read (0, 1, 0). In range, (2,
// 3, 1) gives 2 + 8 * (3 + 11 * 1) = 114.
std::size_t elementIndex(int stepNumber, int i, int j, int k) {
    const ResultsStep& s = resultsStep(stepNumber);
    const auto& d = s.dims;
    if (i < 0 || i >= d[0] || j < 0 || j >= d[1] || k < 0 || k >= d[2])
        throw std::out_of_range("index outside results step " + std::to_string(stepNumber));
    return static_cast<std::size_t>(i + d[0] * (j + d[1] * k));
}

}  // namespace

double ResultsFigures::single(int stepNumber, int i, int j, int k) const {
    return block_.singles(stepNumber)[elementIndex(stepNumber, i, j, k)];
}

double ResultsFigures::dbl(int stepNumber, int i, int j, int k) const {
    return block_.doubles(stepNumber)[elementIndex(stepNumber, i, j, k)];
}

// The unused indexes go in as 0, which passes the check for a dimension of any positive size.
std::int16_t ResultsFigures::integer(int stepNumber, int i) const {
    return block_.integers(stepNumber)[elementIndex(stepNumber, i, 0, 0)];
}

std::int32_t ResultsFigures::longValue(int stepNumber, int i, int j) const {
    return block_.longs(stepNumber)[elementIndex(stepNumber, i, j, 0)];
}

// Does not go through elementIndex, since these tables run last index fastest and the span holds
// all nine side bets, while the step's own dimensions cover only the first three. Cell (3, 2, 40)
// is element (3 * 7 + 2) * 81 + 40 = 1903.
double ResultsFigures::sideBetCell(int stepNumber, int sideBet, int seat, int bucket) const {
    if (sideBet < 0 || sideBet > 8 || seat < 0 || seat > 6 || bucket < 0 || bucket > 80)
        throw std::out_of_range("index outside the side-bet tables");
    return block_.singles(stepNumber)[static_cast<std::size_t>(bonusCell(sideBet, seat, bucket))];
}

}  // namespace zb::results
