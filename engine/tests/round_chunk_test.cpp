// Whole chunks: their block structure, abort, and a shoe whose every round
// is known in advance.
#include <gtest/gtest.h>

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

class Chunk : public ::testing::Test {
protected:
    zbfix::FixtureFolder folder{"round_chunk"};
};

// An abort during block 3 of pass 2 (the 11th block) ends the chunk after
// that block, with the rounds so far in the tables.
TEST_F(Chunk, AbortEndsTheChunkAtTheBlock) {
    auto z = folder.startRun(zbfix::kGameR1Penetrated, 3);
    AbortAt a;
    a.abortOn = 11;
    a.z = z.get();
    z->setYieldFunction(&AbortAt::call, &a);
    z->DoSimM();
    EXPECT_EQ(z->props.Rounds, 687500);
    EXPECT_EQ(a.yields, 11);
    const auto t = zbfix::seatTotals(*z, 0);
    EXPECT_EQ(t.rounds, 687500);
    EXPECT_EQ(t.handsPlayed, 687500);
}

// A shoe of tens only: every round is T,T against T,T and pushes.
TEST_F(Chunk, TensOnlyShoePushesEveryRound) {
    auto z = folder.startRun(zbfix::kTensOnly, 3);
    AbortAt a;
    a.abortOn = 1;
    a.z = z.get();
    z->setYieldFunction(&AbortAt::call, &a);
    z->DoSimM();
    EXPECT_EQ(z->props.Rounds, 62500);
    const auto t = zbfix::seatTotals(*z, 0);
    EXPECT_EQ(t.rounds, 62500);
    EXPECT_EQ(t.handsPlayed, 62500);
    EXPECT_EQ(t.moneyTenths, 0);
    EXPECT_EQ(t.naturals, 0);
    int64_t pushes = 0;
    for (int i = 0; i < 81; ++i) pushes += z->stats.zxsttccnthdt_[i];
    EXPECT_EQ(pushes, 62500);
    EXPECT_EQ(z->props.xnumshuffle, 62500);
}

}  // namespace
