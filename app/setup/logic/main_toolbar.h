// The bands and tools of the set-up window's tool bar and menus, what each
// tool name does, and the page each page tool shows.
//
// Every click on any tool, in any band, reaches one dispatcher: a tool
// carries its command (the enum below), and a tool reached by its name (the
// window's `ToolClick`) gets the command of the name, compared exactly and
// case-sensitively.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/toolbands/tool_bands.h"

namespace zb::setup {

using Tool = bands::Tool;  // name: what the dispatcher compares; caption: what the user sees
using Band = bands::Band;  // "SBar", "mnuFile", ...

// The main tool bar "SBar" and the five menus of the menu bar, in order.
const bands::BandSet& mainWindowBands();
// Every band of the set-up window: the main bands, then the archive view's.
const bands::BandSet& setupWindowBands();
const Band& mainToolBar();
// The archive view's tool bar "FBar" and its sort sub-menu "SortBAr"; while
// the archive view is shown the menu bar holds the Help menu alone.
const Band& archiveToolBar();
const Band& archiveSortMenu();
inline constexpr const char* kSortMenuTool = "Sort Qm";

// What a tool name runs.
enum class Command {
    Assistant,        // "Wizard": the assistant speaks the page's help again
    NewOrOpen,        // "new", "open" and every name nothing else claims
    PageSwitch,       // the page tools
    Archives,         // "Find": the archive view
    StartSim,         // "Start Sim"
    RefreshOnly,      // "Copy", "Systems"
    Save,             // "save": the pages into the open configuration's files, said
    ScreenHelp,       // "Help"
    HelpContents,     // "miHContents"
    UsersGuide,       // "Users Guide"
    ReferenceManual,  // "Reference Manual"
    BalloonHelp,      // "Balloon Help"
    About,            // "miHAbout"
    WhatsNew,         // "ZB What's New"
    LatestUpdate,     // "ZB Latest Update"
    StatisticsSite,   // the outside statistics site
    ScreenPrint,      // "ScreenPrint"
    Preferences,      // "Assistant"
    Exit,             // "exit"
    OpenPrevious,     // "Open Previous"
    Spreadsheet,      // "ZbSpread"
    Calculator,       // "Calculator"
    EfficiencyCalculator,
    UnZip,              // "UnZip2"
    Quillam,            // "Quillam It! Setup"
    Batch,              // "Batch"
    MultiSim,           // "Multi"
    ExportToAnotherPc,  // "Export2"
    DefinePlaying,      // "Define Playing Strategy"
    DefineBetting,      // "Define Betting Strategy"
    // The archive view's tools.
    ArchiveLoad,      // "Load"
    ArchiveStats,     // "Stats"
    ArchiveDelete,    // "Delete"
    ArchiveExport,    // "Export"
    ArchiveImport,    // "Import"
    ArchiveNotes,     // "Notes"
    ArchiveGroup,     // "Group"
    ArchiveSortMenu,  // "Sort Qm": only opens the sort sub-menu
    ArchiveSort,      // the six sort tools
    ArchiveTwoSims,   // "SimTract"
    ArchiveExtend,    // "Extend": the selected run played on
    ArchiveExit,      // "Exit2": back to the set-up view
};
Command commandFor(const std::string& toolName);

// The commands that return before the dispatcher's closing refresh step.
bool skipsRefresh(Command command);

// The page a page tool shows ("Setup" 0, "Rules" 1, "Payoffs" 2, "Playing"
// 3, "Betting" 4, "TC Calc." 9, "Indexes" 10, "Complex" 11); nothing for
// any other name.
std::optional<int> pageForTool(const std::string& toolName);

// Pages of the page set by their index.
enum PageIndex : int {
    kSetupPage = 0,
    kRulesPage = 1,
    kPayoffsPage = 2,
    kPlayingPage = 3,
    kBettingPage = 4,
    kArchivePage = 5,
    kStartPage = 6,
    kConfigurationPage = 7,
    kTcCalcPage = 9,
    kIndexesPage = 10,
    kComplexPage = 11,
};

inline constexpr const char* kMustOpenConfiguration = "Must Open or create a New configuration first.";
// The tool tip of Start Sim (Start Gen) while job `holder` plays the open
// configuration.
std::string runCommandLockedTip(const std::string& holder);
// What File > Save says once the pages are in the open configuration's files.
std::string configurationSaved(const std::string& name);
inline constexpr const char* kMustOpenForScreenPrint = "You must open or create a new configuration first.";
inline constexpr const char* kCustomBonusesNotInZbQm =
    "Sorry, Custom Bonuses are not supported by ZbQm. You can run using the Multi-Tracking simulator and "
    "then "
    "Call ZbQm from the results.";

// The web addresses of the Web menu.
inline constexpr const char* kMakerHomePage = "https://www.orvanta.example/";
inline constexpr const char* kMakerUpdatesPage = "https://www.orvanta.example/download/#free-updates";
inline constexpr const char* kStatisticsSite = "blackjack-statistics.example";
inline constexpr const char* kStatisticsSitePage = "https://blackjack-statistics.example/";

// The manuals of the program folder.
inline constexpr const char* kUsersGuide = "ZbDataUsersGuideV6.pdf";
inline constexpr const char* kReferenceManual = "ZBDATAReferenceManualV6.pdf";

}  // namespace zb::setup
