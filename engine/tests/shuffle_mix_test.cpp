// The random mix of the shoe and the fresh-deck layout it starts from.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>

#include "engine/class/zbg.h"
#include "engine/features/real_shuffle.h"
#include "engine/play/shoe_mix.h"

namespace {

std::unique_ptr<zbg::ZbG> sixDeckEngine(int16_t nines, int16_t tens) {
    auto z = std::make_unique<zbg::ZbG>();
    for (int v = 0; v < 8; ++v) z->setup.SimSetup.ShoeContents[static_cast<std::size_t>(v)] = 24;
    z->setup.SimSetup.ShoeContents[8] = nines;
    z->setup.SimSetup.ShoeContents[9] = tens;
    z->setup.ShoeSize = z->setup.ShuffleSize = 8 * 24 + nines + tens;
    z->setup.ShoeSizeF = static_cast<float>(z->setup.ShoeSize);
    return z;
}

TEST(FreshShoe, IdentitiesAsTheSetUpReaderGivesThem) {
    auto z = sixDeckEngine(24, 96);
    zbg::layOutFreshShoe(*z);
    const int16_t aces[] = {1, 14, 27, 40, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(z->setup.ShoeCards[i + 1], aces[i]);
    EXPECT_EQ(z->setup.ShoeValues[24], 1);
    EXPECT_EQ(z->setup.ShoeValues[25], 2);
    const int16_t tens[] = {10, 23, 36, 49, 11, 24, 37, 50};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(z->setup.ShoeCards[217 + i], tens[i]);
    // Every identity six times.
    int counts[53] = {};
    for (int i = 1; i <= 312; ++i) ++counts[z->setup.ShoeCards[i]];
    for (int id = 1; id <= 52; ++id) EXPECT_EQ(counts[id], 6) << id;
}

TEST(FreshShoe, ShoesWithoutTensHoldFacesOnly) {
    auto z = sixDeckEngine(24, 72);
    zbg::layOutFreshShoe(*z);
    for (int i = 1; i <= 288; ++i) {
        EXPECT_NE((z->setup.ShoeCards[i] - 1) % 13 + 1, 10) << i;
    }
}

// Over many mixes of a shoe laid out in value order, the first deck dealt
// holds 96 x 52 / 312 = 16 ten-valued cards on average, and every position
// holds an ace with frequency 24 / 312.
TEST(RandomMix, EveryOrderIsEquallyLikely) {
    auto z = sixDeckEngine(24, 96);
    z->seedRanmar(1802, 9373);
    constexpr int kShuffles = 200000;
    double tens = 0, tensSquared = 0;
    std::vector<int> aces(313, 0);
    for (int s = 0; s < kShuffles; ++s) {
        zbg::layOutFreshShoe(*z);
        zbg::mixShoeAtRandom(*z);
        int t = 0;
        for (int i = 1; i <= 52; ++i) t += z->setup.ShoeValues[i] == 10;
        tens += t;
        tensSquared += static_cast<double>(t) * t;
        for (int i = 1; i <= 312; ++i) aces[static_cast<std::size_t>(i)] += z->setup.ShoeValues[i] == 1;
        // Values and identities move together.
        if (s < 100) {
            for (int i = 1; i <= 312; ++i) {
                ASSERT_EQ(z->setup.ShoeValues[i], std::min((z->setup.ShoeCards[i] - 1) % 13 + 1, 10));
            }
        }
    }
    const double mean = tens / kShuffles;
    const double sd = std::sqrt(tensSquared / kShuffles - mean * mean);
    EXPECT_NEAR(mean, 16.0, 4 * sd / std::sqrt(static_cast<double>(kShuffles)));

    const double expected = kShuffles * 24.0 / 312.0;
    double chi = 0;
    for (int i = 1; i <= 312; ++i) chi += std::pow(aces[static_cast<std::size_t>(i)] - expected, 2) / expected;
    // 311 degrees of freedom: mean 311, standard deviation about 25; the
    // bound is more than five standard deviations out.
    EXPECT_LT(chi, 450.0);
    EXPECT_GT(chi, 200.0);
}

TEST(RandomMix, KeepsTheShoesComposition) {
    auto z = sixDeckEngine(24, 96);
    z->seedRanmar(1, 2);
    zbg::layOutFreshShoe(*z);
    const int sum = std::accumulate(z->setup.ShoeCards + 1, z->setup.ShoeCards + 313, 0);
    zbg::mixShoeAtRandom(*z);
    EXPECT_EQ(std::accumulate(z->setup.ShoeCards + 1, z->setup.ShoeCards + 313, 0), sum);
    int values[11] = {};
    for (int i = 1; i <= 312; ++i) ++values[z->setup.ShoeValues[i]];
    for (int v = 1; v <= 9; ++v) EXPECT_EQ(values[v], 24);
    EXPECT_EQ(values[10], 96);
}

// The mix works the stream out ahead in bulk; it must give the order of the
// plain card-by-card Fisher-Yates pass, j = floor(u * i) + 1 for i = n down
// to 2, and leave the stream where that pass leaves it. Shoe sizes round the
// stream's lags (33, 64, 97) and the mix's eight lanes; the stream is entered
// at several points of its table.
TEST(RandomMix, DrawsTheStreamAsTheCardByCardPass) {
    struct Case {
        int cards;
        int drawnBefore;
    };
    const Case cases[] = {{2, 0}, {3, 5}, {9, 0}, {33, 1}, {34, 64}, {52, 96}, {97, 0},
                          {98, 97}, {104, 200}, {312, 0}, {312, 13}, {416, 1000}, {470, 7}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.cards << " cards after " << tc.drawnBefore << " draws");
        auto bulk = std::make_unique<zbg::ZbG>();
        auto plain = std::make_unique<zbg::ZbG>();
        for (auto* z : {bulk.get(), plain.get()}) {
            z->seedRanmar(4711, 2024);
            for (int k = 0; k < tc.drawnBefore; ++k) z->ranmarNext();
            z->setup.ShoeSize = tc.cards;
            for (int i = 1; i <= tc.cards; ++i) {
                z->setup.ShoeCards[i] = static_cast<int16_t>((i - 1) % 52 + 1);
                z->setup.ShoeValues[i] = static_cast<int16_t>(std::min((i - 1) % 13 + 1, 10));
            }
        }
        zbg::mixShoeAtRandom(*bulk);
        for (int i = tc.cards; i >= 2; --i) {
            const int j = static_cast<int>(std::floor(plain->ranmarNext() * i)) + 1;
            std::swap(plain->setup.ShoeCards[i], plain->setup.ShoeCards[j]);
            std::swap(plain->setup.ShoeValues[i], plain->setup.ShoeValues[j]);
        }
        for (int i = 1; i <= tc.cards; ++i) {
            ASSERT_EQ(bulk->setup.ShoeCards[i], plain->setup.ShoeCards[i]) << "position " << i;
            ASSERT_EQ(bulk->setup.ShoeValues[i], plain->setup.ShoeValues[i]) << "position " << i;
        }
        EXPECT_EQ(bulk->rng.RanmarUni, plain->rng.RanmarUni);
        for (int k = 0; k < 300; ++k) ASSERT_EQ(bulk->ranmarNext(), plain->ranmarNext()) << "draw " << k << " after the mix";
    }
}

}  // namespace
