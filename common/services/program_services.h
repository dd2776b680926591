// Small program-wide services of the windowed program: window centring, the
// file test, the decision-table rebuild, the switch to the results window,
// the balloon-help switch, the window-title search, shell folders, the
// decision-table code helpers, the percent parser, the multi-sim count, web
// pages and manuals, and the standard Gaussian distribution function.
//
// Each service that decides something keeps the decision in a plain function
// that the tests call directly; the window part goes through the service
// platform (service_platform.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QPoint>
#include <QSize>

class QWidget;

namespace zb {

struct SimSetupRecord;
class PlayStrategyRecord;
class PlayStrategyExtension;

// --- program folders (set by the start-up sequence)
extern std::filesystem::path DataFolder;
extern std::filesystem::path WorkFolder;
extern std::filesystem::path ProgramFolder;

// --- CenterForm
// Top-left corner that centres a window of `window` size on a screen of
// `screen` size (halves computed in floating point, then rounded).
QPoint CenteredPosition(QSize screen, QSize window);
// Centres the window on its screen unless it is maximised.
void CenterForm(QWidget* window);

// --- FileExists
// True when `path` names a file that can be opened for reading. A folder, an
// empty path or an unreadable file give false. When the exact spelling is
// not found, a file whose name differs only in letter case counts.
bool FileExists(const std::filesystem::path& path);

// --- LoadStrategyTables
// The decision-table loader registers the routine that rebuilds the six
// decision tables from the current playing strategy; LoadStrategyTables runs
// it (nothing happens while none is registered).
void SetStrategyTablesLoader(std::function<void()> loader);
void LoadStrategyTables();

// --- ShowResultsWindow
// Hides the set-up window and shows the results window: modally when an
// index-generation pass launches or runs (the set-up window comes back when
// the results window is closed), otherwise without waiting. Returns the time
// of day, to the nearest whole second, for the caller's SimStartTime.
std::int32_t ShowResultsWindow(QWidget* setupWindow, QWidget* resultsWindow, bool indexGeneration);

// --- ToggleBalloonHelp
struct BalloonToggle {
    std::int16_t suppressBalloons;  // new value of option 165
    bool balloonsOn;                // switch of the balloon-help control
    std::uint32_t buttonBack;       // 0x00BBGGRR
    std::uint32_t buttonText;       // 0x00BBGGRR
};
BalloonToggle DecideBalloonToggle(std::int16_t suppressBalloons);
// The window that holds the balloon-help control registers its switch.
void SetBalloonHelpSwitch(std::function<void(bool on)> setOn);
// Flips option 165, switches balloon help, colours the button and saves the
// settings record. Returns false when the settings could not be saved (the
// user has then been told).
bool ToggleBalloonHelp(QWidget* button);

// --- FindWindowTitleContaining
// The first non-empty title that contains `text` (case-sensitive) and does
// not begin with "zbsim32", or "X" when there is none.
std::string FirstTitleContaining(const std::vector<std::string>& titles, const std::string& text);
// Searches the titles of the program's top-level windows.
std::string FindWindowTitleContaining(const std::string& text);

// --- GetSpecialFolderPath
// Path of a shell folder by its identifier (5 the user's documents, 0 and 16
// the desktop, 26 and 28 the user's application data, 35 the application data
// shared by all users), without a trailing separator; empty text for any
// other identifier or when the desktop does not have the folder.
std::string GetSpecialFolderPath(std::int32_t folderId);

// --- decision-table helpers
// Display value of a stored decision-table cell code.
std::int16_t MapIndexCode(std::int16_t code);

// Where LookupDecisionCell finds cell (i, j, k, m): i plane 0..7, j kind
// 0..6, k hand row 0..10, m dealer column 0..22. Columns 0..9 are elements
// of the record's IndexCells, columns 10..22 of the extension's
// ExtensionCells. Throws std::out_of_range for an index outside these ranges.
struct DecisionCellAddress {
    bool extension;
    std::size_t element;
};
DecisionCellAddress DecisionCellElement(int i, int j, int k, int m);
// One decision-table cell of a playing strategy (the current one is passed
// by the decision-table loader). Throws std::out_of_range as above.
std::int16_t LookupDecisionCell(const PlayStrategyRecord& strategy, const PlayStrategyExtension& extension, int i,
                                int j, int k, int m);

// --- ParsePercent
// The number in a grid text, with or without a trailing "%" (12.5% gives
// 12.5). Empty text and text that is not a number give 0.
float ParsePercent(const std::string& text);

// --- CountMultiSims
// Number of runs of the multi-sim of the first four multi-sim variables.
// Kinds 9, 10 and 11 (on/off rules) double the count; other kinds multiply
// it by (end - start) \ step + 1 when end > start. A step of 0 or less counts
// as a single value, and the count stops at 32,767.
int CountMultiSims(const SimSetupRecord& setup);

// --- web pages and manuals
enum class WebPageCheck { Open, NotWebAddress, NoBrowser };
// Only http and https addresses with a host are opened.
WebPageCheck CheckWebPage(const std::string& url, bool browserAvailable);
// Opens the page in the desktop's browser. Reports "Could not find
// associated Browser" or "Web Page not Opened" through ShowMessage.
// Returns true when the page was handed to the browser.
bool OpenWebPage(const std::string& url, QWidget* window);
// Opens ProgramFolder / fileName with its associated program; on failure a
// box titled "PDF Failed" says "PDF not Opened". Returns true on success.
bool OpenPdf(const std::string& fileName, QWidget* window);

// --- GaussianCdf
// The standard normal cumulative distribution function (Hart's rational
// approximation).
double GaussianCdf(double x);

}  // namespace zb
