// The results tables against the hand log (hand_log_sweep.h) over many more
// randomly drawn set-ups than the unit test plays.
// ZB_SWEEP_SETUPS widens or narrows a run by hand; ZB_SWEEP_ONLY=n plays
// set-up n alone.
// ctest: TIMEOUT 3600
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/results/logic/tests/hand_log_sweep.h"

namespace {

int setupsToDraw() {
    const char* v = std::getenv("ZB_SWEEP_SETUPS");
    return v != nullptr && std::atoi(v) > 0 ? std::atoi(v) : 150;
}

TEST(HandLogSweepLong, EveryTableShowsWhatTheHandLogRecords) {
    const int setups = setupsToDraw();
    const int refused = zblogsweep::sweep("hand_log_sweep_long", 20261218, setups);
    EXPECT_LE(refused, setups / 10) << "the sweep must play most of what it draws";
}

}  // namespace
