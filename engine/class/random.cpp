// Random numbers: the runtime uniform generator and RANMAR (the universal
// generator of Marsaglia and Zaman), which fills the table of random card
// positions that the shuffles consume.
#include <chrono>

#include "engine/class/rounding.h"
#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

void ZbG::seedForTest(uint64_t runtimeSeed) { testRuntimeSeed = runtimeSeed; }

void ZbG::seedRanmarForTest(int32_t ij, int32_t kl) { seedRanmar(ij, kl); }

void ZbG::Init() {
    if constexpr (!kBuild.fullEngine) return;
    // 1. Reseed the runtime generator from the clock (or the test's seed).
    uint64_t seed = testRuntimeSeed ? *testRuntimeSeed
                                    : static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    runtimeGenerator.seed(seed);
    // 2. Every shoe position starts as a ten.
    for (int n = 1; n <= 470; ++n) ShoeValues[n] = 10;
    // 3. MultiNum + 1 pairs of seeds; the last pair is used, so that
    //    instances started with the same clock still differ.
    int32_t ij = 0, kl = 0;
    for (int32_t n = 0; n <= MultiNum; ++n) {
        ij = roundToLong(rnd() * 30000.0);
        kl = roundToLong(rnd() * 30000.0);
    }
    // 4 to 6.
    seedRanmar(ij, kl);
    // 7.
    InRich();
    // 8.
    BustTotal = 21;
}

void ZbG::seedRanmar(int32_t ij, int32_t kl) {
    // The divisions are real divisions rounded half to even, not integer
    // divisions.
    int32_t i = (roundToLong(ij / 177.0) % 177) + 2;
    int32_t j = (ij % 177) + 2;
    int32_t k = (roundToLong(kl / 169.0) % 178) + 1;
    int32_t l = kl % 169;
    for (int n = 1; n <= 97; ++n) {
        double s = 0.0, t = 0.5;
        for (int b = 0; b < 24; ++b) {
            int32_t m = (((i * j) % 179) * k) % 179;
            i = j;
            j = k;
            k = m;
            l = (53 * l + 1) % 169;
            if ((l * m) % 64 >= 32) s += t;
            t *= 0.5;
        }
        RanmarU[n] = s;
    }
    RanmarI = 97;
    RanmarJ = 33;
    RanmarC = 362436.0 / 16777216.0;
    RanmarCD = 7654321.0 / 16777216.0;
    RanmarCM = 16777213.0 / 16777216.0;
}

void ZbG::InitRNG() {
    if constexpr (!kBuild.fullEngine) return;
    for (int n = 1; n <= kRandomTableSize; ++n) {
        double uni = ranmarNext();
        auto pos = static_cast<int16_t>(roundToLong(static_cast<double>(ShoeSizeF) * uni + 0.5000001));
        if (pos > ShuffleSize) pos = static_cast<int16_t>(ShuffleSize);
        RandomTable[n] = pos;
    }
}

void ZbG::InRich() {}

}  // namespace ZBG_NS
}  // namespace zbg
