// The run's sense of time: a monotonic clock for the throttle and the
// partial saves, and the sleeps of the throttle. Tests give a clock of their
// own.
#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

namespace zb {

class RunClock {
public:
    virtual ~RunClock() = default;
    // Seconds since an arbitrary start; never goes back.
    virtual double seconds() = 0;
    virtual void sleepMilliseconds(std::int64_t milliseconds) = 0;
};

class SteadyRunClock final : public RunClock {
public:
    double seconds() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void sleepMilliseconds(std::int64_t milliseconds) override {
        if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

}  // namespace zb
