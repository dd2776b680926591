// The desktop side of the program services: the system boxes, the browser
// and the programs the desktop associates with files (DesktopServices), and
// the Qt implementation of both service seams (QtServicePlatform), which the
// main program creates once and hands to its context.
#pragma once

#include <functional>
#include <string>

#include "common/services/service_platform.h"

class QDialog;
class QString;
class QWidget;

namespace zb {

class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // A system message box with an exclamation icon and an OK button.
    virtual void showWarningBox(QWidget* owner, const std::string& title, const std::string& text) = 0;
    // Whether the desktop has a program that opens web pages.
    virtual bool canOpenWebPages() = 0;
    // Opens `url` (already checked to be http or https) in the browser.
    virtual bool openWebAddress(const std::string& url) = 0;
    // Opens a local file with the program the desktop associates with it.
    virtual bool openLocalFile(const std::string& path) = 0;
    // Starts playing a wave file and returns at once; a missing file or a
    // desktop without a sound player gives silence, never a default sound.
    virtual void playWaveFile(const std::string& path) = 0;
};

// Whether the desktop names a program for the kind of `file`. Qt hands a file
// to xdg-open, which starts apart from the program and fails unseen when no
// program takes the file; its companion xdg-mime answers the question first.
// A desktop without xdg-mime is not asked (true: the opening is left to Qt).
bool desktopHasProgramFor(const QString& file);

class QtServicePlatform : public ServicePlatform, public DesktopServices {
public:
    // Runs on every message window before it is shown: the main program
    // colours it by the theme and starts its sound.
    std::function<void(QDialog&)> prepareMessageWindow;

    double monotonicSeconds() override;
    float timeOfDay() override;
    void showMessageWindow(const std::string& text) override;

    void showWarningBox(QWidget* owner, const std::string& title, const std::string& text) override;
    bool canOpenWebPages() override;
    bool openWebAddress(const std::string& url) override;
    bool openLocalFile(const std::string& path) override;
    void playWaveFile(const std::string& path) override;
};

}  // namespace zb
