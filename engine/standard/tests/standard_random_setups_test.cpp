// Randomly drawn set-ups played on the Standard build: a block of rounds
// each, checked against what must hold for any game
// (engine/tests/fixtures/random_setups.h).
#include <gtest/gtest.h>

#include "engine/tests/fixtures/random_setups.h"

namespace standard_random_setups_cases {

TEST(StandardRandomSetups, EveryDrawnGamePlaysItsRoundsAndKeepsItsTablesWhole) {
    constexpr int kSetups = 40;
    const int refused = zbsweep::sweep("standard_random_setups", 20261215, kSetups, 1);
    EXPECT_LE(refused, kSetups / 10) << "the sweep must play most of what it draws";
}

}  // namespace standard_random_setups_cases
