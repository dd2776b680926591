// The desktop side of the program services; see qt_service_platform.h.
#include "common/services/qt/qt_service_platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTime>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <thread>

#include "common/services/qt/message_window.h"

namespace zb {

double QtServicePlatform::monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

float QtServicePlatform::timeOfDay() {
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

void QtServicePlatform::showMessageWindow(const std::string& text) {
    MessageWindow window(text, askingWindow());
    if (prepareMessageWindow) prepareMessageWindow(window);
    window.exec();
}

void QtServicePlatform::showWarningBox(QWidget* owner, const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Ok, owner ? owner : askingWindow());
    keepProgramOnClose(box);
    box.exec();
}

bool QtServicePlatform::canOpenWebPages() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    // Qt hands web addresses to xdg-open (or the desktop portal, which
    // xdg-open also reaches); without it no browser can be started.
    return !QStandardPaths::findExecutable("xdg-open").isEmpty();
#else
    return true;
#endif
}

bool QtServicePlatform::openWebAddress(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
bool desktopHasProgramFor(const QString& file) {
    const QString query = QStandardPaths::findExecutable("xdg-mime");
    if (query.isEmpty()) return true;
    const QString kind = QMimeDatabase().mimeTypeForFile(file).name();
    QProcess process;
    process.start(query, {"query", "default", kind});
    constexpr int kAnswerWaitMs = 3000;
    if (!process.waitForFinished(kAnswerWaitMs)) {
        process.kill();
        process.waitForFinished();
        return true;  // no answer is no proof that nothing opens the file
    }
    return process.exitStatus() == QProcess::NormalExit &&
           !QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed().isEmpty();
}
#else
bool desktopHasProgramFor(const QString&) { return true; }
#endif

bool QtServicePlatform::openLocalFile(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!desktopHasProgramFor(file)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void QtServicePlatform::playWaveFile(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isFile()) return;
    // The desktop's own players, started detached with the file as their one
    // argument (no shell reads it); without one the sound is left out.
    for (const char* player : {"paplay", "aplay"}) {
        const QString program = QStandardPaths::findExecutable(player);
        if (program.isEmpty()) continue;
        QStringList arguments;
        if (QString(player) == "aplay") arguments << "-q";
        arguments << file;
        QProcess::startDetached(program, arguments);
        return;
    }
}

}  // namespace zb
