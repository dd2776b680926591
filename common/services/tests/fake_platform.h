// A service platform for tests: clocks that move only when told, event
// passes that are counted, and windows and boxes that are recorded instead
// of shown.
#pragma once

#include <QApplication>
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
    double secondsPerEventPass = 0.0;
    double secondsMessageOpen = 1.0;  // how long the user takes to close a message
    int eventPasses = 0;
    std::vector<std::string> shown;
    std::function<void(const std::string&)> whileShown;  // runs while a message window is open
    std::vector<std::pair<std::string, std::string>> boxes;  // (title, text)
    bool browser = true;
    bool openSucceeds = true;
    std::vector<std::string> opened;

    void advance(double seconds) {
        mono += seconds;
        double t = std::fmod(static_cast<double>(tod) + seconds, 86400.0);
        tod = static_cast<float>(t);
    }

    double monotonicSeconds() override { return mono; }
    float timeOfDay() override { return tod; }
    void processEvents() override {
        ++eventPasses;
        advance(secondsPerEventPass);
    }
    void pause(double) override {}
    void showMessageWindow(const std::string& text) override {
        shown.push_back(text);
        if (whileShown) whileShown(text);
        advance(secondsMessageOpen);
    }
    void showWarningBox(QWidget*, const std::string& title, const std::string& text) override {
        boxes.emplace_back(title, text);
    }
    bool canOpenWebPages() override { return browser; }
    bool openWebAddress(const std::string& url) override {
        opened.push_back(url);
        return openSucceeds;
    }
    bool openLocalFile(const std::string& path) override {
        opened.push_back(path);
        return openSucceeds;
    }
};

// The application object the widget tests need, created once, offscreen.
inline QApplication& testApplication() {
    static int argc = 1;
    static char name[] = "services_test";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's own globals may be gone by the time statics of
    // the test program are torn down.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace zb::test

// Qt's font handling keeps fontconfig's caches until the process ends; the
// leak checker of the sanitizer build is told to pass over them. (Each test
// file is its own program, so this is defined once per program.)
extern "C" __attribute__((used)) inline const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}
