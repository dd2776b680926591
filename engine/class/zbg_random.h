// Random-number state of the engine: the runtime uniform generator for
// ad-hoc draws, and RANMAR with its table of random card positions.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace zbg {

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
