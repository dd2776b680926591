// The window parts of the program services; see desktop_services.h.
#include "common/services/qt/desktop_services.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QPalette>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>
#include <cmath>
#include <vector>

#include "common/records/file_io.h"
#include "common/services/messages.h"
#include "common/services/program_services.h"
#include "common/services/qt/qt_service_platform.h"
#include "common/services/settings_service.h"

namespace zb {

// --- CenterForm

QPoint CenteredPosition(QSize screen, QSize window) {
    // Dividing by 2.0 keeps the half pixels until the final rounding: a window 601 high on a
    // screen 1080 high gives 540 - 300.5 = 239.5, which rounds to 240. A window larger than the
    // screen gets a negative position.
    double top = screen.height() / 2.0 - window.height() / 2.0;
    double left = screen.width() / 2.0 - window.width() / 2.0;
    return QPoint(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)));
}

void CenterForm(QWidget* window) {
    if (!window || window->isMaximized()) return;
    QScreen* screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area = screen->geometry();
    // The frame geometry includes the title bar and borders, so the whole window is centred and
    // not just its contents.
    QPoint pos = CenteredPosition(area.size(), window->frameGeometry().size());
    // The position is relative to the screen, so the screen's own corner is added. On a second
    // screen that starts at x = 1920, a left of 400 becomes 2320.
    window->move(area.topLeft() + pos);
}

// --- ToggleBalloonHelp

namespace {
QColor colourOf(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
}  // namespace

bool ToggleBalloonHelp(SettingsService& settings, const std::function<void(bool on)>& setBalloonsOn,
                       QWidget* button) {
    // The decision is taken from the stored value before update changes it; the same result then
    // feeds the record, the balloon switch and the button, so the three agree.
    const BalloonToggle t = DecideBalloonToggle(settings.GetOptionFlag(OptionFlag::SuppressBalloons));
    const bool saved =
        settings.update([&](SettingsRecord& s) { s.SetOptionFlag(OptionFlag::SuppressBalloons, t.suppressBalloons); });
    // Runs whether or not the save succeeded: the running program shows the new state either way,
    // and the returned flag reports only the save.
    if (setBalloonsOn) setBalloonsOn(t.balloonsOn);
    if (button) {
        QPalette pal = button->palette();
        pal.setColor(QPalette::Button, colourOf(t.buttonBack));
        pal.setColor(QPalette::ButtonText, colourOf(t.buttonText));
        button->setPalette(pal);
        button->setAutoFillBackground(true);
    }
    return saved;
}

// --- FindWindowTitleContaining

std::string FindWindowTitleContaining(const std::string& text) {
    std::vector<std::string> titles;
    // Qt's list also holds hidden windows, and when several titles match, its order decides which
    // one is found.
    for (QWidget* w : QApplication::topLevelWidgets())
        titles.push_back(w->windowTitle().toStdString());
    return FirstTitleContaining(titles, text);
}

// --- GetSpecialFolderPath

std::string GetSpecialFolderPath(std::int32_t folderId) {
    QStandardPaths::StandardLocation location;
    switch (folderId) {
        case 5: location = QStandardPaths::DocumentsLocation; break;
        case 0:
        case 16: location = QStandardPaths::DesktopLocation; break;
        case 26:
        case 28: location = QStandardPaths::GenericDataLocation; break;
        case 35: {
            QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
            // Qt lists the user's own folder first and the shared ones after it, so a single entry
            // means there is no shared folder. The last entry is the one of lowest priority.
            if (all.size() < 2) return {};
            std::string path = all.last().toStdString();
            std::error_code ec;
            // The error_code form reports a failed check as false instead of throwing, so an
            // unreachable folder also gives empty text.
            if (!std::filesystem::is_directory(path, ec)) return {};
            while (path.size() > 1 && path.back() == '/') path.pop_back();
            return path;
        }
        default: return {};
    }
    std::string path = QStandardPaths::writableLocation(location).toStdString();
    std::error_code ec;
    // Qt may name a location that does not exist on disk, so the folder itself is checked.
    if (path.empty() || !std::filesystem::is_directory(path, ec)) return {};
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // The length test in the loop above keeps a root path "/" from being stripped to nothing.
    return path;
}

// --- web pages and manuals

WebPageCheck CheckWebPage(const std::string& url, bool browserAvailable) {
    // Strict mode rejects malformed text instead of repairing it. A bare host name parses without
    // a scheme and so fails the next test.
    QUrl u(QString::fromStdString(url), QUrl::StrictMode);
    QString scheme = u.scheme().toLower();
    // The address is judged before the browser, so a bad address is reported as such even on a
    // desktop without a browser.
    if (!u.isValid() || (scheme != "http" && scheme != "https") || u.host().isEmpty())
        return WebPageCheck::NotWebAddress;
    if (!browserAvailable) return WebPageCheck::NoBrowser;
    return WebPageCheck::Open;
}

bool OpenWebPage(const std::string& url, DesktopServices& desktop, MessageService& messages) {
    switch (CheckWebPage(url, desktop.canOpenWebPages())) {
        case WebPageCheck::NoBrowser: messages.ShowMessage("Could not find associated Browser"); return false;
        case WebPageCheck::NotWebAddress: messages.ShowMessage("Web Page not Opened"); return false;
        case WebPageCheck::Open: break;
    }
    // A well-formed address can still be turned down by the desktop; the user then sees the same
    // text as for a bad address.
    if (!desktop.openWebAddress(url)) {
        messages.ShowMessage("Web Page not Opened");
        return false;
    }
    return true;
}

bool OpenPdf(const std::string& fileName, const std::filesystem::path& programFolder, DesktopServices& desktop,
             QWidget* window) {
    std::filesystem::path path = dataFilePath(programFolder, fileName);
    // The box says why: a manual that was not installed, or one no program
    // of the desktop opened.
    if (!FileExists(path)) {
        desktop.showWarningBox(
            window, "PDF Failed",
            "PDF not Opened: " + fileName + " is not in the program folder " + programFolder.string() + ".");
        return false;
    }
    // The file is known to exist by now, so a failure here can be blamed on the desktop's
    // programs.
    if (!desktop.openLocalFile(path.string())) {
        desktop.showWarningBox(window, "PDF Failed",
                               "PDF not Opened: no program of the desktop opened " + path.string() + ".");
        return false;
    }
    return true;
}

}  // namespace zb
