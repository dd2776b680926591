// What the program services need from the platform they run on: clocks, a
// pass of the event loop, a short rest, and the modal message window.
//
// The windowed program passes its Qt platform (qt/qt_service_platform.h);
// tests pass a fake whose clocks move only when told, so that the services'
// decisions run without showing or blocking on a window. Nothing reaches a
// platform through a global: whoever needs one is given it.
#pragma once

#include <string>

namespace zb {

class ServicePlatform {
public:
    virtual ~ServicePlatform() = default;

    // Seconds on a clock that never goes back (not the time of day).
    virtual double monotonicSeconds() = 0;
    // Seconds since local midnight, with fractions; falls back to 0 at midnight.
    virtual float timeOfDay() = 0;

    // Shows `text` in the modal message window; returns when it is closed.
    virtual void showMessageWindow(const std::string& text) = 0;
};

}  // namespace zb
