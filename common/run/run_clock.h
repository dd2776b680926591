// The run's sense of time: a monotonic clock for the throttle and the
// partial saves, and the sleeps of the throttle. Tests give a clock of their
// own.
#pragma once

#include <sys/prctl.h>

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
        if (milliseconds <= 0) return;
        // The system may end a sleep up to its timer slack late, 50
        // microseconds unless a thread asks for less: a twentieth of the
        // throttle's usual millisecond. A thread that sleeps here asks for
        // its sleeps to end when they are due.
        thread_local const bool onTime = ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
        static_cast<void>(onTime);
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

}  // namespace zb
