// One seat's risk and performance figures; see seat_risk.h.
#include "common/results/seat_risk.h"

#include <cmath>

namespace zb::results {

// Both the subtraction and the division use the round count as rounded to a float; 1,000 rounds
// with 250 sat out give 0.75. The run must have rounds, since the count is the divisor.
float shareOfRoundsPlayed(const ResultsFigures& figures, int seat) {
    const float rounds = static_cast<float>(figures.roundsPlayed());
    return static_cast<float>((static_cast<double>(rounds) - figures.seatHandsSkipped(seat)) / rounds);
}

SeatRisk seatRisk(const ResultsFigures& f, int s, double perHour, bool perRoundPlayed) {
    SeatRisk out;
    const double hands = f.seatHandsWon(s) + f.seatHandsLost(s) + f.seatHandsTied(s);
    const double squares = f.seatSquaredResults(s) / 100;  // in units squared
    const double played = f.seatRoundsPlayed(s);
    const double meanSquare = played > 0 ? squares / played : 1.0;
    // For 10,000 hands at a mean square of 1.3 this is sqrt(13,000) x 100 / 10,000, about 1.14
    // percent.
    out.standardError = hands > 0 ? std::sqrt(hands * meanSquare) * 100 / hands : 0.0;

    const double shoes = f.shoesDealt();
    // Written as a negated test so that a NaN count also returns here, with the standard error set
    // and hasDeviations false.
    if (!(played > 0 && shoes > 0)) return out;
    out.hasDeviations = true;
    const double share = shareOfRoundsPlayed(f, s);
    const double hourShare = perRoundPlayed ? 1.0 : share;
    out.sdRound = std::sqrt(squares / played);
    if (perHour > 0 && hourShare > 0)
        out.sdHour = static_cast<float>(std::sqrt(squares / (played / (perHour * hourShare))));
    out.sd100 = static_cast<float>(std::sqrt(squares / (played / 100)));
    out.sdShoe = std::sqrt(squares / shoes);

    // DI from the win per hour and its deviation, both per hour of the run
    // or both per hour the seat played.
    const float hours = static_cast<float>(f.hoursPlayed());
    const float unitsWonLost = static_cast<float>(f.seatUnitsWonLost(s));
    const double riskShare = perRoundPlayed ? share : 1.0;
    if (static_cast<float>(out.sdRound) != 0 && hours > 0 && perHour > 0 && riskShare > 0) {
        const float winPerHour = static_cast<float>(unitsWonLost / 10.0 / hours / riskShare);
        const float hourDeviation = static_cast<float>(perRoundPlayed
                                                           ? std::sqrt(squares / (played / perHour))
                                                           : std::sqrt(squares / (played / (perHour * share))));
        // Going from an hour to 100 rounds scales the win by 100 / perHour and the deviation by
        // its square root, which leaves this square root on the quotient.
        const double di = std::sqrt(100 / perHour) * winPerHour / hourDeviation * 100;
        out.di = di;
        // Squaring drops the sign, so it is put back from the win: a DI of -5 gives a SCORE of
        // -25.
        out.score = winPerHour < 0 ? -di * di : di * di;
        if (unitsWonLost > 0) out.n0 = 1'000'000 / (di * di);
    }
    return out;
}

}  // namespace zb::results
