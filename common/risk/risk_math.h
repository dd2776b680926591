// The bankroll and risk mathematics of a game. The player's bankroll is taken
// as a Brownian motion with drift mu (the win rate) and variance v per time
// unit, started at the bankroll B, with the ruin barrier at 0 and the goal
// barrier at G. Every function here is free of state and of the window; the
// time unit is whatever the caller's win rate and variance are per (the
// calculators use 100 hands).
//
// A result that cannot be computed (a zero variance, goal or horizon where
// the formula divides by it, a value beyond the range of a double) is
// std::nullopt, never a made-up number.
#pragma once

#include <optional>

namespace zb::risk {

// (e^x - e^-x) / 2, each exponential taken as a power of two of x * log2(e).
// A very large |x| gives an infinite value.
double HyperbolicSine(double x);

// The walk of one calculation.
struct Walk {
    double winRate = 0;   // mu, per time unit
    double variance = 0;  // v, per time unit
    double goal = 0;      // G
    double bankroll = 0;  // B
};

// Which barrier is asked about.
enum class Barrier {
    Goal,  // the goal is reached before ruin
    Ruin,  // ruin comes before the goal
};

// The probability that the walk ends at `barrier` first, with no time limit:
// (1 - e^(-2aB)) / (1 - e^(-2aG)), a = mu / v, for the goal (B / G without
// drift). A bankroll at or above the goal has reached it; one at or below 0
// is ruined.
std::optional<double> twoBarrierUnlimited(const Walk& walk, Barrier barrier);

// The probability that the walk ends at `barrier` first within `time` units.
// Picks the faster of the two series below for the horizon.
std::optional<double> twoBarrierWithin(const Walk& walk, Barrier barrier, double time);

// The same by the eigenfunction series of the strip, summed until its terms
// can no longer move the result in the ninth decimal; it converges fast for
// long horizons and slowly for short ones; nothing when its terms grow so
// large that their sum would lose its digits. Terms, when given, receives the
// number of terms summed.
std::optional<double> twoBarrierWithinBySeries(const Walk& walk, Barrier barrier, double time, int* terms = nullptr);

// The same by the method of images (the first passage of the start's images
// mirrored in both barriers, each integrated over the horizon in closed
// form); it converges fast for short horizons.
std::optional<double> twoBarrierWithinByImages(const Walk& walk, Barrier barrier, double time);

// The risk of losing the bankroll at any time within `time` units, with no
// goal: the reflection formula
// Phi((-B - M) / s) + e^(-2MB / s^2) Phi((M - B) / s), M = mu T, s = sigma sqrt(T),
// with Phi the program's GaussianCdf.
std::optional<double> tripRisk(double winRate, double sd, double bankroll, double time);

// The simple risk of ruin, no goal and no time limit:
// ((1 - mu/sigma) / (1 + mu/sigma)) ^ (B / sigma), held to 0..1 (a win rate
// of 0 or less is certain ruin, one of sigma or more none).
std::optional<double> simpleRisk(double winRate, double sd, double bankroll);

// How many standard deviations an actual result lies from its mean after
// `time` units: (result - mu T) / (sigma sqrt T).
std::optional<double> actualZ(double result, double winRate, double sd, double time);

// The half-width k of the range of probable results for a confidence in
// percent: the first whole k with Phi(k / s) > confidence / 200 + 0.5, k
// searched one by one to 10,000, then by 100 to 100,000, then by 1,000 to
// 1,000,000; s = sigma sqrt(T) in single precision. Nothing when no k up to
// 1,000,000 will do.
struct RangeHalfWidth {
    long k = 0;
    float s = 0;  // the standard deviation of the result over the horizon
};
std::optional<RangeHalfWidth> rangeHalfWidth(float confidencePercent, double sd, double time);

}  // namespace zb::risk
