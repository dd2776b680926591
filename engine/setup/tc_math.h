// The arithmetic of the true-count tables, free of engine state so that the
// tables and their tests share one definition.
#pragma once

#include <cmath>
#include <cstdint>

namespace zbg {

// How the decks remaining are estimated at one card index.
struct DeckEstimate {
    int32_t shoeSize = 0;    // N
    int32_t decks = 0;       // decks in the shoe
    int32_t trackStart = 9999;
    int32_t trackEnd = 9999;
    int32_t trackCards = 9999;
    int32_t range1 = 0;      // depth thresholds in cards
    int32_t range2 = 0;
    int32_t level[3] = {};   // estimation levels (0 decks, 1 halves, 2 quarters, 3 exact)
    int32_t countKind = 0;
    bool exactDecks = false;
    int32_t deckRounding = 0;
    bool csm = false;
    // Added to the cards not yet dealt: the fullest build estimates from the
    // position of the next card (N - cards + 1), the Standard build from the
    // undealt cards themselves (N - cards).
    int32_t remainingExtra = 1;
};

// Decks remaining at card index `cards`. The round reads index c for the
// round whose next card lies at shoe position c + 1 (c cards dealt), so that
// the copies beyond the shoe's last index serve positions past its end.
inline double decksRemaining(const DeckEstimate& p, int32_t cards) {
    const double perDeck = std::nearbyint(static_cast<double>(p.shoeSize) / p.decks);
    const int32_t e = cards + 1;
    double remaining = static_cast<double>(p.shoeSize) - cards + p.remainingExtra;
    if (p.trackStart <= e && e <= p.trackEnd) remaining = static_cast<double>(p.trackCards) - cards + p.remainingExtra;
    const double d = remaining / perDeck;

    int32_t level = p.level[0];
    if (e > p.range1) level = p.level[1];
    if (e > p.range2) level = p.level[2];
    if (p.countKind == 0 && level == 0) level = 1;
    if (p.exactDecks) level = 3;

    double result = 0.0;
    switch (level) {
        case 0:
            if (p.deckRounding == 0) result = std::trunc(d + 0.499);
            else if (p.deckRounding == 1) result = std::trunc(d + 0.999);
            else if (p.deckRounding == 2) result = std::trunc(d + 0.94905);
            break;
        case 1:
            if (p.deckRounding == 0) result = std::trunc((d + 0.249) * 2) / 2;
            else if (p.deckRounding == 1) result = std::trunc((d + 0.499) * 2) / 2;
            else if (p.deckRounding == 2) result = std::trunc((d + 0.47405) * 2) / 2;
            break;
        case 2:
            if (p.deckRounding == 0) result = std::trunc((d + 0.1249) * 4) / 4;
            else if (p.deckRounding == 1) result = std::trunc((d + 0.249) * 4) / 4;
            else if (p.deckRounding == 2) result = std::trunc((d + 0.23655) * 4) / 4;
            break;
        case 3:
            if (p.deckRounding >= 0 && p.deckRounding <= 2) result = d;
            break;
        default:
            break;
    }
    if (!(result >= 0.1)) result = 0.1;  // also catches a NaN from an empty shoe
    if (p.csm) result = p.decks;
    return result;
}

// Half up, computed in single precision: the floor of x + 0.5.
inline double biasedRoundValue(float x) {
    const float a = x + 0.5f;
    return std::floor(a);
}

// A true count rounded by the seat's rounding mode: 0 halves up, 1 toward
// zero, 3 halves to even, any other value down. The value is first kept
// within +-100000 (the tables clamp far tighter), so that a degenerate
// divisor never reaches an integer conversion.
inline int32_t roundTrueCount(double x, int32_t mode) {
    if (std::isnan(x)) x = 0.0;
    if (x > 100000.0) x = 100000.0;
    if (x < -100000.0) x = -100000.0;
    double r;
    switch (mode) {
        case 0: r = biasedRoundValue(static_cast<float>(x)); break;
        case 1: r = std::trunc(x); break;
        case 3: r = std::nearbyint(x); break;
        default: r = std::floor(x); break;
    }
    return static_cast<int32_t>(r);
}

inline int32_t clampTo(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace zbg
