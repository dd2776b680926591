// A service platform for tests: clocks that move only when told, and message windows that are recorded instead of
// shown.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/services/service_platform.h"

namespace zb::test {

class FakePlatform : public ServicePlatform {
public:
    double mono = 5000.0;  // monotonic clock
    float tod = 36000.0f;  // time of day
    double secondsMessageOpen = 1.0;  // how long the user takes to close a message
    std::vector<std::string> shown;
    std::function<void(const std::string&)> whileShown;  // runs while a message window is open

    void advance(double seconds) {
        mono += seconds;
        double t = std::fmod(static_cast<double>(tod) + seconds, 86400.0);
        tod = static_cast<float>(t);
    }

    double monotonicSeconds() override { return mono; }
    float timeOfDay() override { return tod; }
    void showMessageWindow(const std::string& text) override {
        shown.push_back(text);
        if (whileShown) whileShown(text);
        advance(secondsMessageOpen);
    }
};

}  // namespace zb::test
