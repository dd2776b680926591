// Desktop services for tests: boxes and opened addresses are recorded
// instead of shown, and the browser's presence is a switch. Also the
// application object the widget tests need, and a way to answer a modal
// window.
#pragma once

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/services/qt/qt_service_platform.h"

namespace zb::test {

class FakeDesktop : public DesktopServices {
public:
    std::vector<std::pair<std::string, std::string>> boxes;  // (title, text)
    bool browser = true;
    bool openSucceeds = true;
    std::vector<std::string> opened;
    std::vector<std::string> sounds;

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
    void playWaveFile(const std::string& path) override { sounds.push_back(path); }
};

// A picture of a window, kept when ZB_SCREENSHOT_DIR names a folder for it.
inline void keepPicture(QWidget& window, const QString& name) {
    const QByteArray folder = qgetenv("ZB_SCREENSHOT_DIR");
    if (!folder.isEmpty()) window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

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

// Runs `answer` on the first modal window that comes up, however long the
// code under test takes to get there.
inline void answerModalWhenShown(std::function<void(QWidget*)> answer) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            answer(modal);
        }
    });
    poll->start();
}

}  // namespace zb::test

