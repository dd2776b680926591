// Tests of process_priority.h: the priority of the running process, as the run code asks for it.
#include "common/run/process_priority.h"

#include <gtest/gtest.h>

namespace {

// The idle class lowers the process's priority; the normal class never
// raises it above where it started. (This test program is its own process.)
TEST(ProcessPriority, IdleLowersAndNormalNeverRaisesAboveTheStart) {
    const int start = zb::currentNiceValue();
    zb::SetPriority(zb::kIdlePriorityClass);
    EXPECT_EQ(zb::currentNiceValue(), 19);
    zb::SetPriority(zb::kNormalPriorityClass);
    EXPECT_GE(zb::currentNiceValue(), start);
    // Unknown classes change nothing.
    const int now = zb::currentNiceValue();
    zb::SetPriority(128);
    EXPECT_EQ(zb::currentNiceValue(), now);
}

}  // namespace
