// Tests of shuffle_executor.h: the hand-shuffle machine.
#include "common/shuffle/shuffle_executor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace shuffle_executor_cases {
namespace {

using zb::ShuffleScriptRecord;
using zb::shuffle::PileTable;
using zb::shuffle::ShuffleOptions;

// A random source that always gives the same number (0: every toss goes to
// A, every drop draw is the smallest).
struct FixedRandom {
    double value = 0.0;
    double operator()() { return value; }
};

constexpr std::int16_t kExact = 2;

std::vector<int> pileCards(const PileTable& piles, int pile) {
    std::vector<int> cards;
    for (int i = 1; i <= piles.count(pile); ++i)
        cards.push_back(piles.card(pile, i));
    return cards;
}
void setPile(PileTable& piles, int pile, const std::vector<int>& cards) {
    for (std::size_t i = 0; i < cards.size(); ++i)
        piles.card(pile, static_cast<int>(i + 1)) = static_cast<std::int16_t>(cards[i]);
    piles.count(pile) = static_cast<std::int16_t>(cards.size());
}
std::vector<int> range(int first, int last) {
    std::vector<int> cards;
    for (int c = first; c <= last; ++c)
        cards.push_back(c);
    return cards;
}
std::vector<int> join(std::vector<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct Machine : ::testing::Test {
    std::unique_ptr<PileTable> piles = std::make_unique<PileTable>();
    FixedRandom random;
    ShuffleScriptRecord script = zb::blankShuffle("test");
    ShuffleOptions options{kExact, false, {}};

    void step(int s, char code, int from, int to) {
        script.StepCode[static_cast<std::size_t>(s)] = code;
        script.FromPile[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(from);
        script.ToPile[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(to);
    }
    bool run() {
        zb::shuffle::ShuffleExecutor<PileTable, FixedRandom> executor(*piles, random, options);
        ok = executor.runSteps(script);
        finalPile = executor.finalPile();
        return ok;
    }
    bool ok = false;
    int finalPile = 0;
};

TEST_F(Machine, SixDecksWithSeventyPercentDiscards) {
    zb::shuffle::ShuffleExecutor<PileTable, FixedRandom> executor(*piles, random, options);
    ASSERT_TRUE(executor.layOutShoe(script));
    EXPECT_EQ(pileCards(*piles, 1), range(95, 312));
    EXPECT_EQ(pileCards(*piles, 2), range(1, 94));
    // START only: two piles, not complete.
    EXPECT_FALSE(executor.runComplete(script));
}

TEST_F(Machine, StripFromTheTopOnlyLaysEachPacketOnTheOneBefore) {
    setPile(*piles, 4, range(1, 25));
    step(2, 'S', 4, 0);
    script.Size[2] = 10;
    ASSERT_TRUE(run());
    EXPECT_EQ(pileCards(*piles, 4), join({range(21, 25), range(11, 20), range(1, 10)}));
}

TEST_F(Machine, StripFromBothEndsTakesABottomPacketAfterEachTopPacket) {
    setPile(*piles, 4, range(1, 10));
    step(2, 'S', 4, 0);
    script.SizeUnit[2] = 1;
    script.Size[2] = 3;
    script.Size2[2] = 2;
    ASSERT_TRUE(run());
    // Top 1-3 at the bottom, then bottom 9-10, top 4-6, bottom 7-8 above.
    EXPECT_EQ(pileCards(*piles, 4), join({range(7, 8), range(4, 6), range(9, 10), range(1, 3)}));
}

TEST_F(Machine, ExactRiffleOfThreeIntoFiveStartsWithTheLargerSide) {
    setPile(*piles, 3, {101, 102, 103});            // A
    setPile(*piles, 5, {201, 202, 203, 204, 205});  // B
    step(2, 'R', 3, 5);
    ASSERT_TRUE(run());
    EXPECT_EQ(pileCards(*piles, 5), (std::vector<int>{201, 101, 202, 102, 203, 103, 204, 205}));
    EXPECT_EQ(piles->count(3), 0);
    EXPECT_EQ(finalPile, 5);
}

TEST_F(Machine, GrabSizesFromPercentAndCards) {
    struct Case {
        int have, unit, size, taken;
    };
    const Case cases[] = {{50, 0, 60, 30}, {7, 1, 10, 3}, {3, 1, 10, 1}, {4, 1, 10, 0}};
    for (const auto& c : cases) {
        piles = std::make_unique<PileTable>();
        setPile(*piles, 2, range(1, c.have));
        step(2, 'G', 2, 6);
        script.SizeUnit[2] = static_cast<std::int16_t>(c.unit);
        script.Size[2] = static_cast<std::int16_t>(c.size);
        ASSERT_TRUE(run()) << c.have;
        EXPECT_EQ(pileCards(*piles, 6), range(1, c.taken)) << c.have << " " << c.size;
        EXPECT_EQ(pileCards(*piles, 2), range(c.taken + 1, c.have));
    }
}

TEST_F(Machine, HeldGrabIsTheSourceOfTheNextStep) {
    setPile(*piles, 2, range(1, 10));
    setPile(*piles, 7, {50, 51});
    step(2, 'G', 2, 9);
    script.SizeUnit[2] = 1;
    script.Size[2] = 4;
    script.HoldGrab[2] = -1;
    step(3, 'T', 5, 7);  // pile 5 is not used: the hand is
    ASSERT_TRUE(run());
    EXPECT_EQ(pileCards(*piles, 7), (std::vector<int>{1, 2, 3, 4, 50, 51}));
    EXPECT_EQ(piles->count(zb::shuffle::kHand), 0);
    EXPECT_EQ(piles->count(9), 0);
}

TEST_F(Machine, TopBottomAndPlugPlaceTheSourceInTheTarget) {
    struct Case {
        char code;
        int depth;
        std::vector<int> result;
    };
    const Case cases[] = {
        {'T', 0, {7, 8, 1, 2, 3, 4, 5}},
        {'B', 0, {1, 2, 3, 4, 5, 7, 8}},
        {'P', 2, {1, 2, 7, 8, 3, 4, 5}},
        {'P', 9, {1, 7, 8, 2, 3, 4, 5}},  // deeper than the target: count - 4
    };
    for (const auto& c : cases) {
        piles = std::make_unique<PileTable>();
        setPile(*piles, 2, range(1, 5));
        setPile(*piles, 3, {7, 8});
        step(2, c.code, 3, 2);
        script.SizeUnit[2] = 1;
        script.Size[2] = static_cast<std::int16_t>(c.depth);
        ASSERT_TRUE(run()) << c.code;
        EXPECT_EQ(pileCards(*piles, 2), c.result) << c.code << c.depth;
        EXPECT_EQ(piles->count(3), 0);
    }
}

// The split goes to pile 9; pass 1 grabs 5 from pile 3 into 10 and 5 from 9
// into 11 and riffles 11 into 10; pass 2 riffles what is left of 9 into 3
// and puts 3 on top of 10.
TEST_F(Machine, RiffleAndRestackOfTwoGrabs) {
    setPile(*piles, 3, range(1, 20));
    step(2, '&', 3, 10);
    script.PlaceYOrGrabs[2] = 2;
    ASSERT_TRUE(run());
    EXPECT_EQ(pileCards(*piles, 10), (std::vector<int>{6, 16, 7, 17, 8, 18, 9, 19, 10, 20,  //
                                                       1, 11, 2, 12, 3, 13, 4, 14, 5,  15}));
    EXPECT_EQ(finalPile, 10);
    for (int pile : {3, 9, 11})
        EXPECT_EQ(piles->count(pile), 0) << pile;
    EXPECT_EQ(script.StepCode[198], 'X');
    EXPECT_EQ(script.FromPile[198], 3);
    EXPECT_EQ(script.ToPile[198], 10);
}

TEST_F(Machine, RiffleAndRestackOfOneGrabEndsInTheLeftPile) {
    setPile(*piles, 3, range(1, 6));
    step(2, '&', 3, 10);
    script.PlaceYOrGrabs[2] = 1;
    ASSERT_TRUE(run());
    EXPECT_EQ(pileCards(*piles, 3), (std::vector<int>{1, 4, 2, 5, 3, 6}));
    EXPECT_EQ(finalPile, 3);
}

TEST_F(Machine, StepladderOfTwoGrabsEitherSideFirst) {
    struct Case {
        int grabs;
        std::vector<int> result;
    };
    const Case cases[] = {
        // Pass 2 riffles pile 3 into 12, pass 3 pile 9 into 13.
        {2, {6, 16, 7, 1, 8, 17, 9, 11, 10, 18, 2, 19, 12, 20, 3, 13, 4, 14, 5, 15}},
        // Top first: pass 2 takes pile 9, pass 3 pile 3.
        {-2, {16, 6, 17, 1, 18, 7, 19, 11, 20, 8, 2, 9, 12, 10, 3, 13, 4, 14, 5, 15}},
    };
    for (const auto& c : cases) {
        piles = std::make_unique<PileTable>();
        setPile(*piles, 3, range(1, 20));
        step(2, 'L', 3, 10);
        script.PlaceYOrGrabs[2] = static_cast<std::int16_t>(c.grabs);
        ASSERT_TRUE(run()) << c.grabs;
        EXPECT_EQ(pileCards(*piles, 10), c.result) << c.grabs;
        EXPECT_EQ(finalPile, 10);
        for (int pile : {3, 9, 11, 12, 13})
            EXPECT_EQ(piles->count(pile), 0) << pile;
    }
}

TEST_F(Machine, DropChancesDriftToTheSeatEndChances) {
    // As Defined, 0.75 x 100 = 75: one card while the chances are 80/17/3,
    // two cards once they have drifted half way to 60/30/10 (70/23.5/6.5).
    options = {0, false, {60, 30, 10, 0}};
    random.value = 0.75;
    setPile(*piles, 3, range(1, 4));      // A
    setPile(*piles, 5, range(101, 104));  // B
    step(2, 'R', 3, 5);
    ASSERT_TRUE(run());
    // The toss (0.75 > 0.5) lets B drop first: B1; A1 and B2 at 0 % done;
    // A2 A3 and B3 B4 at 25 % done (75 < 75 fails: two cards); A4.
    EXPECT_EQ(pileCards(*piles, 5), (std::vector<int>{101, 1, 102, 2, 3, 103, 104, 4}));
}

TEST_F(Machine, StepsThatWouldLoseOrInventCardsFailTheRun) {
    struct Case {
        const char* what;
        char code;
        int from, to, unit, size;
        std::int16_t precision;
    };
    const Case cases[] = {
        {"grab from an empty pile", 'G', 8, 6, 1, 5, kExact},
        {"grab onto a pile that holds cards", 'G', 2, 3, 1, 5, kExact},
        {"pile beyond the table", 'T', 2, 150, 0, 0, kExact},
        {"pile below the hand", 'B', -2, 3, 0, 0, kExact},
        {"plug into an empty pile", 'P', 2, 8, 1, 2, kExact},
        {"negative strip under Exact", 'S', 2, 0, 0, -3, kExact},
        {"strip at an unknown precision", 'S', 2, 0, 0, 5, 7},
        {"riffle at an unknown precision", 'R', 2, 3, 0, 0, 7},
        {"riffle onto itself", 'R', 2, 2, 0, 0, kExact},
        {"restack of no grabs", '&', 2, 10, 0, 0, kExact},
    };
    for (const auto& c : cases) {
        piles = std::make_unique<PileTable>();
        setPile(*piles, 2, range(1, 10));
        setPile(*piles, 3, range(11, 12));
        script = zb::blankShuffle("t");
        step(2, c.code, c.from, c.to);
        script.SizeUnit[2] = static_cast<std::int16_t>(c.unit);
        script.Size[2] = static_cast<std::int16_t>(c.size);
        options.precision = c.precision;
        EXPECT_FALSE(run()) << c.what;
    }
}

TEST(RandomGrabSize, RangesAndFrequenciesByPrecision) {
    struct Case {
        std::int16_t precision;
        int low, high;
    };
    const Case cases[] = {{0, 17, 23}, {1, 17, 29}, {2, 20, 20}};
    constexpr int kDraws = 120000;
    for (const auto& c : cases) {
        zb::shuffle::UniformRandom random(12345);
        std::vector<int> seen(40, 0);
        for (int i = 0; i < kDraws; ++i) {
            const int size = zb::shuffle::randomGrabSize(20, 3, c.precision, random);
            ASSERT_GE(size, c.low) << c.precision;
            ASSERT_LE(size, c.high) << c.precision;
            ++seen[static_cast<std::size_t>(size)];
        }
        EXPECT_GT(seen[static_cast<std::size_t>(c.low)], 0);
        EXPECT_GT(seen[static_cast<std::size_t>(c.high)], 0);
        if (c.precision == 0) {
            // 6 r rounded: the ends take half a unit each, the middles one.
            const double unit = kDraws / 6.0;
            for (int v = 17; v <= 23; ++v) {
                const double expected = (v == 17 || v == 23) ? unit / 2 : unit;
                EXPECT_NEAR(seen[static_cast<std::size_t>(v)], expected, expected * 0.05) << v;
            }
        }
    }
    zb::shuffle::UniformRandom random(1);
    EXPECT_EQ(zb::shuffle::randomGrabSize(0, 0, 2, random), 1);
    EXPECT_EQ(zb::shuffle::randomGrabSize(20, 3, 3, random), 0);
    EXPECT_EQ(zb::shuffle::randomGrabSize(-5, 2, 0, random), 1);
}

// Random scripts of every step kind at every precision: a run either fails
// or leaves every card of the shoe exactly once among the piles.
TEST(ShuffleMachine, EveryRunThatSucceedsKeepsEachCardOnce) {
    const char codes[] = {'G', 'R', '&', 'L', 'T', 'B', 'P', 'S', 'M', ' '};
    std::mt19937 gen(2024);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(gen); };
    int succeeded = 0, failed = 0;
    for (std::int16_t precision : {0, 1, 2, 3}) {
        for (int trial = 0; trial < 150; ++trial) {
            auto piles = std::make_unique<PileTable>();
            ShuffleScriptRecord script = zb::blankShuffle("random");
            script.Size[1] = static_cast<std::int16_t>(pick(1, 8));
            script.Size2[1] = static_cast<std::int16_t>(pick(0, 100));
            const int steps = pick(1, 12);
            for (int s = 2; s < 2 + steps; ++s) {
                const auto i = static_cast<std::size_t>(s);
                script.StepCode[i] = codes[pick(0, 9)];
                script.FromPile[i] = static_cast<std::int16_t>(pick(0, 12) == 0 ? -1 : pick(1, 4));
                script.ToPile[i] = static_cast<std::int16_t>(pick(0, 12) == 0 ? 0 : pick(1, 6));
                script.SizeUnit[i] = static_cast<std::int16_t>(pick(0, 1));
                script.Size[i] = static_cast<std::int16_t>(pick(0, 12) == 0 ? -3 : pick(0, 60));
                script.Size2[i] = static_cast<std::int16_t>(pick(-2, 20));
                script.Spread[i] = static_cast<std::int16_t>(pick(0, 6));
                script.HoldGrab[i] = static_cast<std::int16_t>(pick(0, 3) == 0 ? -1 : 0);
                script.PlaceXOrGrabSpread[i] = static_cast<std::int16_t>(pick(0, 4));
                script.PlaceYOrGrabs[i] = static_cast<std::int16_t>(pick(-4, 4));
                for (int k = 1; k <= 4; ++k)
                    script.RiffleDrop[i][static_cast<std::size_t>(k)] =
                        static_cast<std::int16_t>(pick(0, 3) == 0 ? pick(0, 90) : 0);
            }
            zb::shuffle::UniformRandom random(static_cast<std::uint32_t>(trial * 7 + precision));
            zb::shuffle::ShuffleExecutor<PileTable, zb::shuffle::UniformRandom> executor(
                *piles, random,
                ShuffleOptions{precision,
                               trial % 2 == 0,
                               {trial % 3 == 0 ? std::int16_t{50} : std::int16_t{0}, 30, 20, 0}});
            ASSERT_TRUE(executor.layOutShoe(script));
            if (!executor.runSteps(script)) {
                ++failed;
                continue;
            }
            ++succeeded;
            const int total = 52 * script.Size[1];
            std::vector<int> all;
            for (int p = zb::shuffle::kLowestPile; p <= zb::shuffle::kHighestPile; ++p) {
                ASSERT_GE(piles->count(p), 0);
                const auto cards = pileCards(*piles, p);
                all.insert(all.end(), cards.begin(), cards.end());
            }
            std::sort(all.begin(), all.end());
            ASSERT_EQ(all, range(1, total)) << "precision " << precision << " trial " << trial;
        }
    }
    EXPECT_GT(succeeded, 20);
    EXPECT_GT(failed, 20);
}

}  // namespace
}  // namespace shuffle_executor_cases
