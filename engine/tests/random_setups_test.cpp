// Randomly drawn set-ups played on the fullest build: a block of rounds each,
// checked against what must hold for any game (fixtures/random_setups.h).
#include "engine/tests/fixtures/random_setups.h"

#include <gtest/gtest.h>

namespace random_setups_cases {

TEST(RandomSetups, EveryDrawnGamePlaysItsRoundsAndKeepsItsTablesWhole) {
    constexpr int kSetups = 40;
    const int refused = zbsweep::sweep("random_setups", 20261214, kSetups, 1);
    EXPECT_LE(refused, kSetups / 10) << "the sweep must play most of what it draws";
}

}  // namespace random_setups_cases
