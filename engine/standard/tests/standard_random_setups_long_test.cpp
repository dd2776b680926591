// Many more randomly drawn set-ups on the Standard build than the unit test
// plays, each for a chunk and a block of the next (the state a chunk hands
// on included), checked as in engine/tests/fixtures/random_setups.h.
// ctest: TIMEOUT 3600
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/tests/fixtures/random_setups.h"

namespace {

// ZB_SWEEP_SETUPS and ZB_SWEEP_BLOCKS widen or narrow a run by hand.
int fromEnvironment(const char* name, int otherwise) {
    const char* v = std::getenv(name);
    return v != nullptr && std::atoi(v) > 0 ? std::atoi(v) : otherwise;
}

TEST(StandardRandomSetupsLong, EveryDrawnGamePlaysItsRoundsAndKeepsItsTablesWhole) {
    const int setups = fromEnvironment("ZB_SWEEP_SETUPS", 200);
    const int refused =
        zbsweep::sweep("standard_random_setups_long", 7302, setups, fromEnvironment("ZB_SWEEP_BLOCKS", 17));
    EXPECT_LE(refused, setups / 10) << "the sweep must play most of what it draws";
}

}  // namespace
