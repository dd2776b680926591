// Whole chunks of the Multi-Tracking engine on the test set-ups.
#include <gtest/gtest.h>

#include "engine/tests/fixtures/fixtures.h"

namespace {

TEST(MultiRoundRun, GameR1PlaysAChunk) {
    zbfix::FixtureFolder folder("multi_run");
    auto z = folder.startRun(zbfix::kGameR1, 11);
    z->DoSimM();
    EXPECT_EQ(z->props.Rounds, 1'000'000);
    const auto t = zbfix::seatTotals(*z, 0);
    EXPECT_EQ(t.rounds, 1'000'000);
}

}  // namespace
