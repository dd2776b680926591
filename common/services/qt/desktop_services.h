// The window parts of the program services: window centring, the balloon
// button, the search of the program's window titles, the desktop's special folders, and opening web
// pages and the manuals of the program folder.
//
// What each of them decides is a plain function of ../program_services.h;
// the platform they act on is passed in, never reached through a global.
#pragma once

#include <QPoint>
#include <QSize>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class QWidget;

namespace zb {

class DesktopServices;
class MessageService;
class ServicePlatform;
class SettingsService;

// --- CenterForm
// Top-left corner that centres a window of `window` size on a screen of
// `screen` size (halves computed in floating point, then rounded).
QPoint CenteredPosition(QSize screen, QSize window);
// Centres the window on its screen unless it is maximised.
void CenterForm(QWidget* window);

// --- ToggleBalloonHelp
// Flips option 165 of the settings, switches balloon help through
// `setBalloonsOn` (when given), colours the button and saves the settings
// record. Returns false when the settings could not be saved (the user has
// then been told).
bool ToggleBalloonHelp(SettingsService& settings, const std::function<void(bool on)>& setBalloonsOn,
                       QWidget* button);

// --- FindWindowTitleContaining
// Searches the titles of the program's top-level windows (see
// FirstTitleContaining).
std::string FindWindowTitleContaining(const std::string& text);

// --- GetSpecialFolderPath
// Path of a shell folder by its identifier (5 the user's documents, 0 and 16
// the desktop, 26 and 28 the user's application data, 35 the application data
// shared by all users), without a trailing separator; empty text for any
// other identifier or when the desktop does not have the folder.
std::string GetSpecialFolderPath(std::int32_t folderId);

// --- web pages and manuals
enum class WebPageCheck { Open, NotWebAddress, NoBrowser };
// Only http and https addresses with a host are opened.
WebPageCheck CheckWebPage(const std::string& url, bool browserAvailable);
// Opens the page in the desktop's browser. Reports "Could not find
// associated Browser" or "Web Page not Opened" through the message service.
// Returns true when the page was handed to the browser.
bool OpenWebPage(const std::string& url, DesktopServices& desktop, MessageService& messages);
// Opens programFolder / fileName with its associated program; on failure a
// box titled "PDF Failed" says "PDF not Opened" and why: the file is not in
// the program folder (naming both), or no program opened it. Returns true on
// success.
bool OpenPdf(const std::string& fileName, const std::filesystem::path& programFolder,
             DesktopServices& desktop, QWidget* window);

}  // namespace zb
