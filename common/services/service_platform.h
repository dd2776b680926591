// What the program services need from the desktop: clocks, one pass of the
// event loop, the modal message window, a system message box and the shell's
// "open" of web pages and files.
//
// The program runs with the Qt implementation (QtServicePlatform). Tests put
// their own implementation in place with ScopedServicePlatform so that the
// services' decisions run without showing or blocking on a window.
#pragma once

#include <string>

class QWidget;

namespace zb {

class ServicePlatform {
public:
    virtual ~ServicePlatform() = default;

    // Seconds on a clock that never goes back (not the time of day).
    virtual double monotonicSeconds() = 0;
    // Seconds since local midnight, with fractions; falls back to 0 at midnight.
    virtual float timeOfDay() = 0;
    // One pass of the event loop: queued events, timers and clicks.
    virtual void processEvents() = 0;
    // A short rest between two passes of a wait (at most `seconds`).
    virtual void pause(double seconds) = 0;

    // Shows `text` in the modal message window; returns when it is closed.
    virtual void showMessageWindow(const std::string& text) = 0;
    // A system message box with an exclamation icon and an OK button.
    virtual void showWarningBox(QWidget* owner, const std::string& title, const std::string& text) = 0;

    // Whether the desktop has a program that opens web pages.
    virtual bool canOpenWebPages() = 0;
    // Opens `url` (already checked to be http or https) in the browser.
    virtual bool openWebAddress(const std::string& url) = 0;
    // Opens a local file with the program the desktop associates with it.
    virtual bool openLocalFile(const std::string& path) = 0;
};

class QtServicePlatform : public ServicePlatform {
public:
    double monotonicSeconds() override;
    float timeOfDay() override;
    void processEvents() override;
    void pause(double seconds) override;
    void showMessageWindow(const std::string& text) override;
    void showWarningBox(QWidget* owner, const std::string& title, const std::string& text) override;
    bool canOpenWebPages() override;
    bool openWebAddress(const std::string& url) override;
    bool openLocalFile(const std::string& path) override;
};

// The platform the services use: the Qt one unless a test replaced it.
ServicePlatform& servicePlatform();

// Replaces the platform for the lifetime of the object.
class ScopedServicePlatform {
public:
    explicit ScopedServicePlatform(ServicePlatform& platform);
    ~ScopedServicePlatform();
    ScopedServicePlatform(const ScopedServicePlatform&) = delete;
    ScopedServicePlatform& operator=(const ScopedServicePlatform&) = delete;

private:
    ServicePlatform* previous_;
};

}  // namespace zb
