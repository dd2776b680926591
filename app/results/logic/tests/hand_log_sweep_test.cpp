// The results tables against the hand log (hand_log_sweep.h), over a few
// randomly drawn set-ups; hand_log_sweep_long_test.cpp plays many more.
#include "app/results/logic/tests/hand_log_sweep.h"

#include <gtest/gtest.h>

namespace hand_log_sweep_cases {

TEST(HandLogSweep, EveryTableShowsWhatTheHandLogRecords) {
    constexpr int kSetups = 4;
    const int refused = zblogsweep::sweep("hand_log_sweep", 20261219, kSetups);
    EXPECT_LE(refused, 1) << "the sweep must play most of what it draws";
}

}  // namespace hand_log_sweep_cases
