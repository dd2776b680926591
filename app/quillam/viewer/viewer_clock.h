// The viewer's one-shot timers behind a clock the caller supplies: the
// window gives the steady clock, tests a clock they move by hand.
//
// A one-shot timer is due once its interval has passed since it was last
// started; the tick's owner stops it first. Restarting (stop, then start)
// discards the pending tick, so a burst of restarts ends in one tick.
#pragma once

#include <cstdint>

namespace zb::quillam {

class ViewerClock {
public:
    virtual ~ViewerClock() = default;
    // Milliseconds since any fixed point; never goes back.
    virtual std::int64_t nowMs() const = 0;
};

class OneShotTimer {
public:
    void setInterval(int ms) { intervalMs_ = ms; }
    int interval() const { return intervalMs_; }
    void stop() { enabled_ = false; }
    void start(const ViewerClock& clock) {
        enabled_ = true;
        startedMs_ = clock.nowMs();
    }
    void restart(const ViewerClock& clock) {
        stop();
        start(clock);
    }
    bool enabled() const { return enabled_; }
    bool due(const ViewerClock& clock) const { return enabled_ && clock.nowMs() - startedMs_ >= intervalMs_; }
    // Milliseconds until the tick (0 when due); -1 while stopped.
    std::int64_t remainingMs(const ViewerClock& clock) const {
        if (!enabled_) return -1;
        const auto left = startedMs_ + intervalMs_ - clock.nowMs();
        return left > 0 ? left : 0;
    }

private:
    int intervalMs_ = 0;
    bool enabled_ = false;
    std::int64_t startedMs_ = 0;
};

}  // namespace zb::quillam
