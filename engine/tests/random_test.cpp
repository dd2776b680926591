// Tests of engine: Ranmar, RandomTable, Init, RuntimeUniform.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/class/zbg.h"

namespace {

std::unique_ptr<zbg::ZbG> engine() { return std::make_unique<zbg::ZbG>(); }

// The published test of the universal generator: seeds 1802 and 9373, then
// the six draws after the first 20,000, times 2^24.
TEST(Ranmar, MatchesPublishedTestValues) {
    auto z = engine();
    z->seedRanmar(1802, 9373);
    for (int n = 0; n < 20000; ++n) z->ranmarNext();
    const double expected[] = {6533892, 14220222, 7275067, 6172232, 8354498, 10633180};
    for (double e : expected) EXPECT_EQ(z->ranmarNext() * 16777216.0, e);
}

TEST(Ranmar, ConstantsAfterSeeding) {
    auto z = engine();
    z->seedRanmar(0, 0);
    EXPECT_EQ(z->rng.RanmarI, 97);
    EXPECT_EQ(z->rng.RanmarJ, 33);
    // In units of 2^-24: 362436/2^24, 7654321/2^24 and 16777213/2^24.
    EXPECT_EQ(z->rng.RanmarC, 362436);
    EXPECT_EQ(z->rng.RanmarCD, 7654321);
    EXPECT_EQ(z->rng.RanmarCM, 16777213);
}

// The seed derivation rounds its divisions: ij = 266 gives 266 / 177 = 1.503,
// rounded 2, so i = 4 where an integer division would give 3. Compare the lag
// table with one seeded from the seeds written out by hand.
TEST(Ranmar, SeedDivisionsAreRounded) {
    auto rounded = engine();
    rounded->seedRanmar(266, 0);
    // Reference: the plain algorithm with i = 4, j = 266 % 177 + 2 = 91, k = 1, l = 0.
    double u[98] = {};
    int i = 4, j = 91, k = 1, l = 0;
    for (int n = 1; n <= 97; ++n) {
        double s = 0, t = 0.5;
        for (int b = 0; b < 24; ++b) {
            int m = (((i * j) % 179) * k) % 179;
            i = j;
            j = k;
            k = m;
            l = (53 * l + 1) % 169;
            if ((l * m) % 64 >= 32) s += t;
            t *= 0.5;
        }
        u[n] = s;
    }
    for (int n = 1; n <= 97; ++n) ASSERT_EQ(std::ldexp(rounded->rng.RanmarU[n], -24), u[n]) << n;
}

// The bulk draw gives the values of the one-by-one draw, across its batch
// boundaries and from several points of the lag table, and leaves the
// generator where the one-by-one draw leaves it.
TEST(Ranmar, BulkDrawMatchesOneByOne) {
    struct Case {
        int count;
        int drawnBefore;
    };
    const Case cases[] = {{1, 0}, {7, 3}, {8, 0}, {9, 64}, {33, 1}, {97, 96}, {511, 0},
                          {512, 5}, {513, 40}, {1000, 97}, {2049, 13}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.count << " values after " << tc.drawnBefore);
        auto bulk = engine();
        auto single = engine();
        for (auto* z : {bulk.get(), single.get()}) {
            z->seedRanmar(1802, 9373);
            for (int k = 0; k < tc.drawnBefore; ++k) z->ranmarNext();
        }
        std::vector<int32_t> out(static_cast<std::size_t>(tc.count));
        bulk->ranmarFill(out.data(), tc.count);
        for (int k = 0; k < tc.count; ++k) ASSERT_EQ(std::ldexp(out[static_cast<std::size_t>(k)], -24), single->ranmarNext()) << k;
        EXPECT_EQ(bulk->rng.RanmarUni, single->rng.RanmarUni);
        for (int k = 0; k < 200; ++k) ASSERT_EQ(bulk->ranmarNext(), single->ranmarNext()) << "draw " << k << " after";
    }
}

// The positions of a mix over n cards are floor(u i) + 1 of the next values
// u for i = n down to 2, across the bulk draw's batches, from several points
// of the lag table, and from a table whose positions do not keep the usual
// lag (drawn one value at a time); the generator ends where the one-by-one
// draw leaves it.
TEST(Ranmar, MixPositionsFollowTheStream) {
    struct Case {
        int cards;
        int drawnBefore;
        bool unusualLag;
    };
    const Case cases[] = {{2, 0, false}, {9, 3, false},   {98, 96, false}, {312, 0, false},
                          {470, 13, false}, {52, 0, true}, {312, 40, true}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.cards << " cards after " << tc.drawnBefore << " draws"
                                        << (tc.unusualLag ? ", unusual lag" : ""));
        auto bulk = engine();
        auto single = engine();
        for (auto* z : {bulk.get(), single.get()}) {
            z->seedRanmar(4711, 2024);
            for (int k = 0; k < tc.drawnBefore; ++k) z->ranmarNext();
            if (tc.unusualLag) z->rng.RanmarJ = z->rng.RanmarI == 97 ? 1 : z->rng.RanmarI + 1;
        }
        std::vector<int32_t> to(static_cast<std::size_t>(tc.cards - 1));
        bulk->ranmarMixPositions(to.data(), tc.cards);
        for (int k = 0; k < tc.cards - 1; ++k) {
            const int i = tc.cards - k;
            ASSERT_EQ(to[static_cast<std::size_t>(k)], static_cast<int>(std::floor(single->ranmarNext() * i)) + 1) << k;
        }
        EXPECT_EQ(bulk->rng.RanmarUni, single->rng.RanmarUni);
        for (int k = 0; k < 200; ++k) ASSERT_EQ(bulk->ranmarNext(), single->ranmarNext()) << "draw " << k << " after";
    }
}

// Each entry of the position table is round(N u + 0.5000001) of the next
// value u, capped at the shuffle size.
TEST(RandomTable, EntriesFollowTheStreamInOrder) {
    auto z = engine();
    auto twin = engine();
    for (auto* e : {z.get(), twin.get()}) {
        e->seedRanmar(4, 5);
        e->setup.ShoeSize = e->setup.ShuffleSize = 312;
        e->setup.ShoeSizeF = 312.0f;
    }
    z->InitRNG();
    for (int n = 1; n <= zbg::ZbgRandomState::kRandomTableSize; ++n) {
        const int expected = std::min(static_cast<int>(std::nearbyint(312.0 * twin->ranmarNext() + 0.5000001)), 312);
        ASSERT_EQ(z->rng.RandomTable[n], expected) << n;
    }
    EXPECT_EQ(z->ranmarNext(), twin->ranmarNext());
}

struct PositionCase {
    int shoe;
};

class RandomTable : public ::testing::TestWithParam<PositionCase> {};

TEST_P(RandomTable, PositionsStayInsideTheShoe) {
    auto z = engine();
    z->seedForTest(42);
    z->Init();
    z->setup.ShoeSize = z->setup.ShuffleSize = GetParam().shoe;
    z->setup.ShoeSizeF = static_cast<float>(GetParam().shoe);
    int seenLow = 0, seenHigh = 0;
    for (int block = 0; block < 20; ++block) {
        z->InitRNG();
        for (int n = 1; n <= zbg::ZbgRandomState::kRandomTableSize; ++n) {
            ASSERT_GE(z->rng.RandomTable[n], 1);
            ASSERT_LE(z->rng.RandomTable[n], GetParam().shoe);
            seenLow += z->rng.RandomTable[n] == 1;
            seenHigh += z->rng.RandomTable[n] == GetParam().shoe;
        }
    }
    EXPECT_GT(seenLow, 0);
    EXPECT_GT(seenHigh, 0);
}

INSTANTIATE_TEST_SUITE_P(Shoes, RandomTable, ::testing::Values(PositionCase{36}, PositionCase{312}, PositionCase{416}));

// The extremes of the generator map to the ends of the shoe.
TEST(RandomTable, ExtremesMapToFirstAndLastCard) {
    const float n = 312.0f;
    auto pos = [&](double uni) { return static_cast<int>(std::nearbyint(n * uni + 0.5000001)); };
    EXPECT_EQ(pos(0.0), 1);
    EXPECT_EQ(pos(1.0 - std::ldexp(1.0, -24)), 312);
}

TEST(Init, SameClockDifferentInstanceNumberGivesDifferentSeeds) {
    auto a = engine();
    auto b = engine();
    a->seedForTest(7);
    b->seedForTest(7);
    a->put_MultiNum(1);
    b->put_MultiNum(2);
    a->Init();
    b->Init();
    bool differ = false;
    for (int n = 1; n <= 97; ++n) differ |= a->rng.RanmarU[n] != b->rng.RanmarU[n];
    EXPECT_TRUE(differ);
}

TEST(Init, FixedTestSeedRepeats) {
    auto a = engine();
    auto b = engine();
    a->seedForTest(99);
    b->seedForTest(99);
    a->Init();
    b->Init();
    for (int n = 1; n <= 97; ++n) ASSERT_EQ(a->rng.RanmarU[n], b->rng.RanmarU[n]);
    EXPECT_EQ(a->rnd(), b->rnd());
}

TEST(Init, SetsShoeValuesAndBustTotal) {
    auto z = engine();
    z->setup.BustTotal = 0;
    z->Init();
    EXPECT_EQ(z->setup.BustTotal, 21);
    for (int n = 1; n <= 470; ++n) ASSERT_EQ(z->setup.ShoeValues[n], 10);
}

TEST(RuntimeUniform, StaysInUnitInterval) {
    auto z = engine();
    z->seedForTest(3);
    z->Init();
    double sum = 0;
    const int draws = 200000;
    for (int n = 0; n < draws; ++n) {
        float r = z->rnd();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        sum += r;
    }
    // Mean of U(0,1) has standard error 1/sqrt(12 n).
    EXPECT_NEAR(sum / draws, 0.5, 5.0 / std::sqrt(12.0 * draws));
}

}  // namespace
