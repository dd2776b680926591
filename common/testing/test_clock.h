// Test support: the run's clock moved by the test. A sleep of the run (its
// throttle, a poll's wait) moves it on by as much, so that nothing waits.
#pragma once

#include <cstdint>

#include "common/run/run_clock.h"

namespace zb::testing {

class TestClock final : public RunClock {
public:
    explicit TestClock(double start = 50) : now(start) {}
    double seconds() override { return now; }
    void sleepMilliseconds(std::int64_t milliseconds) override { now += milliseconds / 1000.0; }
    double now;
};

}  // namespace zb::testing
