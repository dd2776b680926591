// Random-number state of the engine: the runtime uniform generator for
// ad-hoc draws, and RANMAR with its table of random card positions.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace zbg {

// The carry's fall over k = 1..kBatch RANMAR draws, k cd (mod cm), for the
// carry constants last used: the carry of draw k of a batch is the batch's
// carry less fall[k] (mod cm), without a chain from draw to draw.
struct RanmarCarryFalls {
    static constexpr int32_t kBatch = 512;  // the most values one pass works out
    int32_t cd = -1, cm = -1;
    int32_t fall[kBatch + 1] = {};
    void prepare(int32_t newCd, int32_t newCm) {
        if (newCd == cd && newCm == cm) return;
        cd = newCd;
        cm = newCm;
        int32_t f = 0;
        for (int32_t k = 1; k <= kBatch; ++k) {
            f += cd;
            f -= cm & -static_cast<int32_t>(f >= cm);
            fall[k] = f;
        }
    }
};

// The fresh-deck layout of the last shoe contents laid out, kept so that a
// run that takes fresh decks at every shuffle lays them out once: the card
// counts it was made for, the number of cards (0: none), and the cards
// packed as value (high half) and identity (low half), elements 1 to n.
struct FreshShoeLayout {
    static constexpr int kMostCards = 416;
    int32_t contents[10] = {-1};
    int32_t n = 0;
    uint32_t cards[kMostCards + 1] = {};
};

struct ZbgRandomState {
    // RANMAR (1-based lag table, elements 1 to 97). Every value of the
    // generator is a multiple of 2^-24 in [0, 1), so the table and the
    // carry are held as whole numbers of 2^-24: the same values as the
    // generator's real arithmetic, exactly.
    static constexpr int32_t kRanmarOne = 1 << 24;
    int32_t RanmarU[98] = {};
    int32_t RanmarI = 97;
    int32_t RanmarJ = 33;
    int32_t RanmarC = 0;
    int32_t RanmarCD = 0;
    int32_t RanmarCM = 0;
    double RanmarUni = 0;  // the last value drawn
    RanmarCarryFalls RanmarFalls;  // the bulk draws' carry table

    // The shoe mix's layout of fresh decks (engine/play/shoe_mix.cpp).
    FreshShoeLayout FreshLayout;

    // Random card positions 1..N, elements 1 to 16,000.
    static constexpr int kRandomTableSize = 16000;
    int16_t RandomTable[kRandomTableSize + 1] = {};

    // Runtime uniform generator (64-bit Mersenne Twister); seeded from the
    // clock by Init unless a test fixed the seed.
    std::mt19937_64 runtimeGenerator{0};
    std::optional<uint64_t> testRuntimeSeed;

    // Uniform single-precision draw in [0, 1) with 24 random bits.
    float runtimeUniform() {
        return static_cast<float>(runtimeGenerator() >> 40) * (1.0f / 16777216.0f);
    }
};

}  // namespace zbg
