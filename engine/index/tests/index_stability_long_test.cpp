// Stability of the hit/stand searches: a strategy with the Hi-Lo values,
// six decks, dealer stands on soft 17, speed "Standard". For each cell the
// indexes of eight seeds lie within one count of their median, and each
// index is where the report's sums cross: standing is not behind at the
// index and not ahead just below it, within the sums' standard errors.
// ctest: PROCESSORS 2
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/index/tests/index_test_support.h"

namespace {

struct Cell {
    const char* name;
    bool soft;
    int player, up;
};

class IndexStability : public ::testing::TestWithParam<Cell> {
protected:
    static void SetUpTestSuite() {
        folder = new zbfix::FixtureFolder("index_stability");
        folder->writeSetup("hilo standard", ixtest::indexGame(6, false, 1, zbfix::kHiLoStrategy));
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static zbfix::FixtureFolder* folder;
};
zbfix::FixtureFolder* IndexStability::folder = nullptr;

struct Outcome {
    int index = 0;
    bool crossingHolds = true;
    std::string detail;
};

// Per position the gain of standing over hitting spreads by at most about
// 1.5 bets; d(b) is 5 (hard) or 0.5 (soft) times the mean gain.
double gainError(const zbg::ZbG& z, int b, bool soft) {
    const double n = z.index.EvalCount[b];
    return n > 0 ? (soft ? 0.5 : 5.0) * 1.5 / std::sqrt(n) : 0;
}

Outcome searchOnce(const zbfix::FixtureFolder& folder, const Cell& cell, std::uint64_t seed) {
    auto z = ixtest::indexEngine(folder, "hilo standard", seed);
    z->props.iPlayer = cell.player;
    z->props.iDealer = cell.up;
    if (cell.soft) z->DoIndexHitStandSoft();
    else z->DoIndexHitStand();
    Outcome o;
    o.index = z->props.iIndex;
    const int c = o.index + 40;
    auto d = [&](int b) {
        const double w = z->index.WeightSum[b];
        return w > 0 ? (z->index.StandSum[b] - z->index.HitSum[b]) / w : 0.0;
    };
    if (c > 2 && c < 78) {
        if (z->index.WeightSum[c] > 0 && d(c) < -4 * gainError(*z, c, cell.soft)) o.crossingHolds = false;
        if (z->index.WeightSum[c - 1] > 0 && d(c - 1) > 4 * gainError(*z, c - 1, cell.soft)) o.crossingHolds = false;
        char text[160];
        std::snprintf(text, sizeof text, "index %d: d(c-1) %.5f (se %.5f), d(c) %.5f (se %.5f), passes %d", o.index,
                      d(c - 1), gainError(*z, c - 1, cell.soft), d(c), gainError(*z, c, cell.soft), z->props.Loops);
        o.detail = text;
    }
    return o;
}

TEST_P(IndexStability, EightSeedsAgreeAndCrossWhereTheSumsDo) {
    const Cell& cell = GetParam();
    constexpr int kSeeds = 8;
    std::vector<Outcome> outcomes(kSeeds);
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&, t] {
            for (int s = t; s < kSeeds; s += 2) outcomes[static_cast<std::size_t>(s)] = searchOnce(*folder, cell, 500 + s);
        });
    for (auto& t : threads) t.join();
    std::vector<int> indexes;
    for (const auto& o : outcomes) indexes.push_back(o.index);
    std::vector<int> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    const int median = sorted[kSeeds / 2];
    std::string all;
    for (int i : indexes) all += std::to_string(i) + " ";
    RecordProperty(std::string(cell.name) + " indexes", all);
    std::printf("%s: indexes %s(median %d, spread %d)\n", cell.name, all.c_str(), median, sorted.back() - sorted.front());
    for (const auto& o : outcomes) {
        EXPECT_LE(std::abs(o.index - median), 1) << cell.name << ": " << all;
        EXPECT_TRUE(o.crossingHolds) << cell.name << ": " << o.detail;
        std::printf("  %s\n", o.detail.c_str());
    }
}

std::string cellName(const ::testing::TestParamInfo<Cell>& info) {
    static const char* const names[] = {"Hard16v10", "Hard15v10", "Hard12v4", "Soft18vAce"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(HiLo, IndexStability,
                         ::testing::Values(Cell{"16 v 10", false, 16, 10}, Cell{"15 v 10", false, 15, 10},
                                           Cell{"12 v 4", false, 12, 4}, Cell{"soft 18 v A", true, 18, 1}),
                         cellName);

}  // namespace
