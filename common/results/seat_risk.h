// The risk and performance figures of one seat, worked out once for every
// window that shows them (the results window's seat summary, the multi-sim
// statistics of archived runs), so that a seat reads one standard error, one
// set of deviations and one DI, SCORE and N0 wherever it is shown.
//
// The standard error of the advantage takes the seat's own variance: the
// mean of its squared round results over the rounds it played (a flat
// bettor's is near 1.3 a hand, a spread bettor's many times that).
//
// The deviations per round, per 100 rounds and per shoe are those of the
// rounds the seat played. DI, SCORE, N0 and the hourly deviation follow the
// option "Rounds Played (DI/SCORE/SD)": off, they are per round of the run
// (a seat that sat rounds out earns and varies over fewer of the run's
// rounds); on, per round the seat played. For a seat that played every round
// the two are one figure.
#pragma once

#include <optional>

#include "common/results/results_figures.h"

namespace zb::results {

struct SeatRisk {
    // The standard error of the advantage in percent: 100 x sqrt(h x m) / h
    // for h hands at a mean square m per round played (1 when the seat
    // played no round); 0 for no hands.
    double standardError = 0;
    // The deviations, in units: the seat played rounds of dealt shoes.
    bool hasDeviations = false;
    double sdRound = 0;
    std::optional<float> sdHour;  // when the rounds an hour are known
    float sd100 = 0;
    double sdShoe = 0;
    // DI (negative for a losing seat), SCORE (its square, with DI's sign)
    // and N0 (1,000,000 / DI squared, for a winning seat only): when the
    // seat has a deviation and the run has hours.
    std::optional<double> di;
    double score = 0;
    std::optional<double> n0;
};

// The figures of `seat` (0..6) of a run dealt at `roundsPerHour`;
// `perRoundPlayed` is the option "Rounds Played (DI/SCORE/SD)".
SeatRisk seatRisk(const ResultsFigures& figures, int seat, double roundsPerHour, bool perRoundPlayed);

// The share of the run's rounds the seat played, (rounds - sat out) / rounds,
// in the single precision the seat summary shows it in.
float shareOfRoundsPlayed(const ResultsFigures& figures, int seat);

}  // namespace zb::results
