// Random numbers: the runtime uniform generator and RANMAR (the universal
// generator of Marsaglia and Zaman), which fills the table of random card
// positions that the shuffles consume.
#include <algorithm>
#include <chrono>

#include "engine/class/rounding.h"
#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

void ZbG::seedForTest(uint64_t runtimeSeed) { rng.testRuntimeSeed = runtimeSeed; }

void ZbG::seedRanmarForTest(int32_t ij, int32_t kl) { seedRanmar(ij, kl); }

void ZbG::Init() {
    if constexpr (!kBuild.roundLoop && !kBuild.indexSearches) return;
    // 1. Reseed the runtime generator from the clock (or the test's seed).
    uint64_t seed = rng.testRuntimeSeed ? *rng.testRuntimeSeed
                                    : static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    rng.runtimeGenerator.seed(seed);
    // 2. Every shoe position starts as a ten.
    for (int n = 1; n <= 470; ++n) setup.ShoeValues[n] = 10;
    // 3. MultiNum + 1 pairs of seeds; the last pair is used, so that
    //    instances started with the same clock still differ.
    int32_t ij = 0, kl = 0;
    for (int32_t n = 0; n <= props.MultiNum; ++n) {
        ij = roundToLong(rnd() * 30000.0);
        kl = roundToLong(rnd() * 30000.0);
    }
    // 4 to 6. RANMAR's lag table and carry from that pair of seeds.
    seedRanmar(ij, kl);
    // 7. InRich, a member of the interface that has nothing to do here.
    InRich();
    // 8. A hand busts above 21 until a run's set-up says otherwise.
    setup.BustTotal = 21;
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
        rng.RanmarU[n] = static_cast<int32_t>(s * ZbgRandomState::kRanmarOne);
    }
    rng.RanmarI = 97;
    rng.RanmarJ = 33;
    rng.RanmarC = 362436;
    rng.RanmarCD = 7654321;
    rng.RanmarCM = 16777213;
}

namespace {

// The most values one pass of ranmarFill works out.
constexpr int32_t kRanmarBatch = RanmarCarryFalls::kBatch;

// RANMAR's lagged part is x[t] = x[t - 97] - x[t - 33] (mod 1), read from the
// table u[] at the falling positions I and J = I - 64. Laid out as one line
// (x[0..96] the table from u[I] down, x[97..] the new values) a batch of
// values is worked out in one pass that the compiler can vectorise: no value
// depends on one fewer than 33 places back. Every value is a whole number of
// 2^-24 below 1, so "mod 1" keeps the low 24 bits. The carry falls by cd each
// draw (mod cm): the carry of draw k is the batch's carry less k cd (mod cm),
// from a table of the falls. Each value k (0..n-1) goes to put(k, value), in
// order, in the same pass.
// A table read from other positions: one value at a time (out of the way
// of the batch's code).
template <class Put>
__attribute__((noinline, cold)) void ranmarDrawsOneByOne(ZbG& g, int32_t n, Put put) {
    for (int32_t k = 0; k < n; ++k) put(k, static_cast<int32_t>(g.ranmarNext() * ZbgRandomState::kRanmarOne));
}

template <class Put>
__attribute__((always_inline)) inline void ranmarDraws(ZbG& g, int32_t n, Put put) {
    ZbgRandomState& rng = g.rng;
    if (n <= 0) return;
    const bool lined = rng.RanmarI >= 1 && rng.RanmarI <= 97 && rng.RanmarJ >= 1 && rng.RanmarJ <= 97 &&
                       (rng.RanmarI - rng.RanmarJ + 97) % 97 == 64 && rng.RanmarC >= 0 && rng.RanmarC < rng.RanmarCM &&
                       rng.RanmarCD >= 0 && rng.RanmarCD < rng.RanmarCM;
    if (!lined) [[unlikely]] {
        ranmarDrawsOneByOne(g, n, put);
        return;
    }
    constexpr int32_t kLow24 = ZbgRandomState::kRanmarOne - 1;
    rng.RanmarFalls.prepare(rng.RanmarCD, rng.RanmarCM);
    const int32_t* const fall = rng.RanmarFalls.fall;
    const int32_t ri = rng.RanmarI;
    const int32_t cm = rng.RanmarCM;
    static_assert(kRanmarBatch >= 97);
    // (Room for the rest of the last row of 33, worked out and not used.)
    int32_t x[97 + kRanmarBatch + 32];
    // x[k] = u[I - k], the positions falling from I and wrapping from 1 to
    // 97: u[I] down to u[1], then u[97] down to u[I + 1]. (Read in place: a
    // copy of the table laid out twice over costs the processor's string
    // copy, whose start alone outweighs the two loops' mispredicted ends.)
    for (int32_t k = 0; k < ri; ++k) x[k] = rng.RanmarU[ri - k];
    for (int32_t k = ri; k < 97; ++k) x[k] = rng.RanmarU[ri + 97 - k];
    int32_t c = rng.RanmarC;
    // Where the line's last 97 values start once the last batch is done.
    const int32_t* last = x;
    for (int32_t done = 0; done < n;) {
        const int32_t m = std::min(kRanmarBatch, n - done);
        // By rows of 33: a row reads the row before it at the same places
        // it was written, so that the reads are served from the writes
        // still in flight. The last row is worked out whole: values past the
        // batch's are written and never read.
        // (A whole row is a loop of fixed length, which the compiler lays
        // out without a loop of its own; a row of any other length would be
        // a loop with ends of its own, several times the code.)
        for (int32_t row = 97; row < 97 + m; row += 33)
            for (int32_t t = row; t < row + 33; ++t) x[t] = (x[t - 97] - x[t - 33]) & kLow24;
        for (int32_t k = 0; k < m; ++k) {
            int32_t carry = c - fall[k + 1];
            carry += (carry >> 31) & cm;
            put(done + k, (x[97 + k] - carry) & kLow24);
        }
        c -= fall[m];
        c += (c >> 31) & cm;
        done += m;
        // The last 97 values are the table the next batch reads (the last
        // batch's are read where they lie).
        if (done < n)
            std::copy(x + m, x + m + 97, x);
        else
            last = x + m;
    }
    // The table as the last draw left it: u[I] is the oldest of the last 97
    // values, u[j] = last[(I - j) mod 97], in the two runs it was read in.
    const int32_t nri = (ri - 1 - n % 97 + 97) % 97 + 1;
    for (int32_t j = 1; j <= nri; ++j) rng.RanmarU[j] = last[nri - j];
    for (int32_t j = nri + 1; j <= 97; ++j) rng.RanmarU[j] = last[97 + nri - j];
    rng.RanmarI = nri;
    rng.RanmarJ = (rng.RanmarJ - 1 - n % 97 + 97) % 97 + 1;
    rng.RanmarC = c;
    // The last value drawn: the newest of the line less the last carry.
    rng.RanmarUni = ((last[96] - c) & kLow24) * (1.0 / ZbgRandomState::kRanmarOne);
}

}  // namespace

__attribute__((target_clones("avx2", "default"))) void ZbG::ranmarFill(int32_t* out, int32_t n) {
    ranmarDraws(*this, n, [out](int32_t k, int32_t u) { out[k] = u; });
}

// Position j of step k (i = cards - k cards still to mix) is floor(u i) + 1,
// worked out in 32 bits from the two halves of u in units of 2^-24 (the low
// half's rounding never reaches the result).
__attribute__((target_clones("avx2", "default"))) void ZbG::ranmarMixPositions(int32_t* to, int32_t cards) {
    ranmarDraws(*this, cards - 1, [to, cards](int32_t k, int32_t v) {
        const auto i = static_cast<uint32_t>(cards - k);
        const auto u = static_cast<uint32_t>(v);
        const uint32_t low = ((u & 0xfffu) * i) >> 12;
        to[k] = static_cast<int32_t>((((u >> 12) * i + low) >> 12) + 1);
    });
}

namespace {

// The shoe positions of n RANMAR values (whole numbers of 2^-24): value u
// goes to round(size u + 0.5000001), at most `most`. (On a processor with
// the wider vectors the rounding is an instruction, not a call.)
__attribute__((target_clones("avx2", "default"))) void positionsOf(const int32_t* draws, int16_t* to, int32_t n,
                                                                   double size, int32_t most) {
    for (int32_t k = 0; k < n; ++k) {
        const double uni = draws[k] * (1.0 / ZbgRandomState::kRanmarOne);
        auto pos = static_cast<int16_t>(roundToLong(size * uni + 0.5000001));
        if (pos > most) pos = static_cast<int16_t>(most);
        to[k] = pos;
    }
}

}  // namespace

void ZbG::InitRNG() {
    if constexpr (!kBuild.roundLoop && !kBuild.indexSearches) return;
    constexpr int32_t kBatch = 1000;
    static_assert(ZbgRandomState::kRandomTableSize % kBatch == 0);
    int32_t draws[kBatch];
    for (int n = 1; n <= ZbgRandomState::kRandomTableSize; n += kBatch) {
        ranmarFill(draws, kBatch);
        positionsOf(draws, &rng.RandomTable[n], kBatch, static_cast<double>(setup.ShoeSizeF), setup.ShuffleSize);
    }
}

void ZbG::InRich() {}

}  // namespace ZBG_NS
}  // namespace zbg
