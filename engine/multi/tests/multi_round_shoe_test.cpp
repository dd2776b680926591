// The shoe of the Multi-Tracking engine over whole chunks: blocks and abort,
// shuffle points of the penetration modes, a shoe too small for its rounds
// and the continuous shuffler.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/class/zbg.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

struct AbortAt {
    int yields = 0;
    int abortOn = 0;
    zbg::ZbG* z = nullptr;
    static void call(void* self) {
        auto* a = static_cast<AbortAt*>(self);
        if (++a->yields == a->abortOn) a->z->props.Abort = -1;
    }
};

class MultiShoe : public ::testing::Test {
protected:
    zbfix::FixtureFolder folder{"multi_shoe"};

    std::unique_ptr<zbg::ZbG> start(const zb::SetupPair& pair, std::uint64_t seed = 5) {
        folder.writeSetup("shoe", pair);
        return folder.startRun("shoe", seed);
    }
};

// An abort during block 3 of the second half ends the chunk after that
// block, with every seat's rounds so far in the tables.
TEST_F(MultiShoe, AbortEndsTheChunkAtTheBlock) {
    auto z = folder.startRun(zbfix::kGameR1SevenSeats, 3);
    AbortAt a{0, 11, z.get()};
    z->setYieldFunction(&AbortAt::call, &a);
    z->DoSimM();
    EXPECT_EQ(z->props.Rounds, 500'000 + 3 * 62'500);
    EXPECT_EQ(a.yields, 11);
    for (int s = 0; s < 7; ++s)
        EXPECT_EQ(zbfix::seatTotals(*z, s).handsPlayed, 687'500) << s;
    // The next call plays a whole chunk again, counting its chunk.
    z->props.Abort = 0;
    a.abortOn = 0;
    z->DoSimM();
    EXPECT_EQ(z->props.Rounds, 1'000'000);
    EXPECT_EQ(z->play.ChunkCount, 2);
}

// The shuffles of a chunk under each way of placing the shuffle point.
TEST_F(MultiShoe, ShufflePoints) {
    const struct {
        const char* what;
        int seats, mode, roundsPerShoe, shufflePoint, playersPlusRounds;
        int64_t low, high;  // shuffles of the chunk
    } cases[] = {
        {"one round per shoe", 1, 1, 1, 0, 0, 1'000'000, 1'000'000},
        {"fixed rounds less the players, held at one round", 7, 1, 50, 0, 5, 1'000'000, 1'000'000},
        {"the cut card or three rounds: three rounds come first", 1, 4, 3, 52, 0, 333'334, 333'334},
        {"the cut card and three rounds: the cut card decides", 1, 3, 3, 52, 0, 10'000, 100'000},
        {"a fixed cut card 52 cards from the end", 1, 0, 3, 52, 0, 10'000, 100'000},
    };
    for (const auto& c : cases) {
        zb::SetupPair pair = zbfix::gameR1Seats(c.seats);
        pair.sim.PenetrationMode = static_cast<int16_t>(c.mode);
        pair.sim.RoundsPerShoe = static_cast<int16_t>(c.roundsPerShoe);
        pair.sim.ShufflePointCards = static_cast<int16_t>(c.shufflePoint);
        if (c.playersPlusRounds > 0) {
            pair.seat.PlayersPlusRoundsOn = -1;
            pair.seat.PlayersPlusRounds = static_cast<int16_t>(c.playersPlusRounds);
        }
        auto z = start(pair);
        z->DoSimM();
        EXPECT_GE(z->props.xnumshuffle, c.low) << c.what;
        EXPECT_LE(z->props.xnumshuffle, c.high) << c.what;
        EXPECT_EQ(z->zMiscPots(7), z->props.xnumshuffle) << c.what;
    }
}

// A variable cut card whose range is wider than the shoe stays within card
// 5 and the shoe's last card.
TEST_F(MultiShoe, AVariableCutCardStaysInTheShoe) {
    zb::SetupPair pair = zbfix::gameR1Seats(1);
    pair.sim.PenetrationMode = 2;
    pair.sim.ShufflePointCards = 52;
    pair.sim.PenetrationVariation = 1000;
    auto z = start(pair);
    for (int i = 0; i < 3; ++i) {
        z->DoSimM();
        EXPECT_GE(z->setup.CutBase, 5);
        EXPECT_LE(z->setup.CutBase, 311);
    }
}

// Counts of the card values 1..10 in shoe positions 1..n.
std::array<int, 11> valuesIn(const zbg::ZbG& z, int n) {
    std::array<int, 11> counts{};
    for (int p = 1; p <= n; ++p)
        ++counts.at(static_cast<std::size_t>(z.setup.ShoeValues[p]));
    return counts;
}

// A shoe of 36 small cards for seven seats: rounds use it up. Such a round
// is dealt on from the discards of the shoe, shuffled, and the next round
// starts a new shoe; no card is lost or dealt twice.
TEST_F(MultiShoe, ARoundThatUsesUpTheShoeIsDealtFromTheDiscards) {
    zb::SetupPair pair = zbfix::gameR1Seats(7);
    pair.sim.BonusFlags[23] = -1;  // not the standard shoe
    pair.sim.ShoeContents = {12, 12, 12, 0, 0, 0, 0, 0, 0, 0};
    pair.sim.PenetrationMode = 1;
    pair.sim.RoundsPerShoe = 1000;
    auto z = start(pair);
    z->DoSimM();
    EXPECT_EQ(z->props.Rounds, 1'000'000);
    for (int s = 0; s < 7; ++s)
        EXPECT_EQ(zbfix::seatTotals(*z, s).handsPlayed, 1'000'000) << s;
    EXPECT_GT(z->zMiscPots(10), 1000) << "shoes used up in a round";
    const auto counts = valuesIn(*z, 36);
    EXPECT_EQ(counts[1], 12);
    EXPECT_EQ(counts[2], 12);
    EXPECT_EQ(counts[3], 12);
}

// The continuous shuffler: the cards in front of the dealer and those in
// the machine's slots are always the shoe's cards.
TEST_F(MultiShoe, TheContinuousShufflerKeepsEveryCard) {
    zb::SetupPair pair = zbfix::gameR1Seats(7);
    pair.sim.CsmOn = -1;
    pair.sim.CsmSettings[1] = 38;
    pair.sim.CsmSettings[2] = 10;
    auto z = start(pair);
    z->DoSimM();
    EXPECT_EQ(z->props.Rounds, 1'000'000);
    std::array<int, 11> counts = valuesIn(*z, z->csm.CsmFill - 1);
    for (int slot = 0; slot < 38; ++slot)
        for (int i = 1; i <= z->csm.CsmSlotCounts[slot]; ++i)
            ++counts.at(static_cast<std::size_t>(z->csm.CsmSlots[slot][i]));
    for (int v = 1; v <= 9; ++v)
        EXPECT_EQ(counts[static_cast<std::size_t>(v)], 24) << v;
    EXPECT_EQ(counts[10], 96);
    // Seven seats of a fresh-looking game: a mean near the one-seat figure.
    for (int s = 0; s < 7; ++s) {
        const auto t = zbfix::seatTotals(*z, s);
        EXPECT_EQ(t.handsPlayed, 1'000'000);
        EXPECT_NEAR(static_cast<double>(t.moneyTenths) / 10.0 / 1e6, -0.004, 0.01) << s;
    }
}

}  // namespace
