// The main program's start-up, in order: the single-instance test, the end
// of workers left over from an earlier run of this program, the folders
// (with the first-start fill), the companion mode, the settings record and
// the one-time upgrades of older user files, the screen, the assistant, the
// colour theme, and the start-up window. The program owns the application
// context and every object the context points to.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/context/window_ports.h"
#include "app/setup/logic/files_at_start.h"
#include "common/services/qt/qt_service_platform.h"
#include "common/services/secret_store.h"
#include "common/services/settings_service.h"
#include "platform/instance_lock.h"

namespace zb {

class AppContext;
class BalloonHelp;
class RunController;
class SpeechBalloon;
class WindowPlacement;
class frmsim;
namespace index {
class IndexWindows;
}
class ProgramSetupWindows;

namespace help {
class HelpKeyFilter;
}

namespace run {
class LaunchPages;
class RunLauncher;
}  // namespace run

namespace results {
class ResultsWindows;
}  // namespace results
namespace tools {
class SpreadsheetWindows;
class ChartWindows;
}  // namespace tools
namespace quillam {
class QuillamWindows;
}  // namespace quillam

namespace setup {
class SetupPages;
}  // namespace setup

namespace strategy {
struct StrategySession;
class StrategyWindows;
}  // namespace strategy

// The folder of the data folder where the spreadsheet's workbooks still
// unsaved when the program was ended without asking (SIGTERM) are kept; the
// next start names them.
inline constexpr const char* kUnsavedWorkbooksFolder = setup::kUnsavedWorkbooksFolder;

struct ProgramOptions {
    std::vector<std::string> arguments;   // the command line after the program's name
    std::filesystem::path programFolder;  // where the program and its shipped files are
    std::filesystem::path dataFolder;     // the user's data folder
    // Ends the workers this program started in an earlier run and left
    // behind, from the record kept of them, and removes their temporary
    // files; nothing when not given.
    std::function<void(const std::filesystem::path& dataFolder)> endLeftoverWorkers;
    // The folder whose exchange files of archived runs are imported at each
    // start and then removed; nothing is imported when it is empty.
    std::filesystem::path autoImportFolder;
    // Records where the data folder is, for other programs (nothing in this
    // one reads it); nothing is recorded when not given.
    std::function<void(const std::filesystem::path& dataFolder)> recordDataFolder;
};

// The options of a real start: the running program's folder, the standard
// data folder, the automatic-import folder, the end of leftover workers and
// the record of the data folder's location in the registry's stand-in.
ProgramOptions standardOptions(int argc, char** argv);

// The program from its start to its end: the single-instance test, the
// application object, the start-up and the event loop; returns the exit
// status. The program, with every window it owns, ends before the
// application object those windows use. A start that fails is told in a
// window (the user of the desktop sees no terminal) as well as on the error
// output.
int runProgram(int& argc, char** argv, ProgramOptions options);

class Program {
public:
    explicit Program(ProgramOptions options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    enum class Instance { First, Second, Failed };
    // Before anything else, and before the application object exists: takes
    // the single-instance lock in the data folder (creating only the folder
    // itself when it is missing). Second: another instance runs, and this
    // one must end without touching anything. On Failed, `problem` says why.
    Instance takeInstanceLock(std::string& problem);

    enum class Start { Shown, Ended, Failed };
    // The rest of the start-up, once the application object exists. Shown:
    // the start-up window is shown and the event loop is to run. Ended: the
    // program has nothing to show (the user has been told why). Failed: the
    // program cannot run (the user has been told why).
    Start start();

    // At the event loop's end: each spreadsheet workbook still unsaved (an
    // end nobody was asked about, SIGTERM) is written as a copy into the
    // data folder's kUnsavedWorkbooksFolder, its own file left as it is.
    void keepUnsavedWorkbooks();
    // At the event loop's end (File > Exit, SIGTERM): stops every job under
    // way and waits, within a bound, until each has ended and saved.
    void finishJobs();

    AppContext& context();
    frmsim* mainWindow();
    // The strategy windows' entry points, on the program's strategy session.
    strategy::StrategyWindows& strategyWindows();
    QtServicePlatform& platform() { return platform_; }

private:
    ProgramOptions options_;
    platform::InstanceLock lock_;
    QtServicePlatform platform_;
    std::unique_ptr<SecretStore> secrets_;  // outlives the context that uses it
    std::unique_ptr<AppContext> context_;
    std::unique_ptr<help::HelpKeyFilter> helpKey_;  // F1 in any window: its help topic
    std::unique_ptr<WindowPlacement> placement_;    // every window opens whole on its screen
    // The decision tables and strategy the strategy windows share, and their
    // entry points (which refer to the context and the session).
    std::unique_ptr<strategy::StrategySession> strategySession_;
    std::unique_ptr<strategy::StrategyWindows> strategyWindows_;
    // The windows the set-up pages' buttons open.
    std::unique_ptr<ProgramSetupWindows> setupWindows_;
    std::unique_ptr<SpeechBalloon> balloon_;
    std::unique_ptr<BalloonHelp> balloonHelp_;
    // Balloon help follows the balloons option whichever window changes it.
    SettingsService::Listening balloonsFollowOption_;
    std::unique_ptr<RunController> runController_;  // the runs of this program and their workers
    std::unique_ptr<frmsim> window_;
    // The set-up pages as the run commands see them, and those commands
    // (Simulate, Extend, the multi-sim rules, batches, the multi-sim
    // statistics), wired into the context once the window exists.
    std::unique_ptr<run::LaunchPages> launchPages_;
    std::unique_ptr<run::RunLauncher> launcher_;
    // The results window as the other areas open it.
    std::unique_ptr<results::ResultsWindows> resultsWindows_;
    // The spreadsheet window as the other areas open it and write into it.
    std::unique_ptr<tools::SpreadsheetWindows> spreadsheetWindows_;
    // The chart window and the calculators as the other areas open them.
    std::unique_ptr<tools::ChartWindows> chartWindows_;
    // The print preview of archived index-generation reports.
    std::unique_ptr<index::IndexWindows> indexWindows_;
    // The batch window and its viewer.
    std::unique_ptr<quillam::QuillamWindows> quillamWindows_;
    // Each area's windows, registered once in the context's ports; they go
    // first when the program ends.
    std::vector<WindowPorts::Registration> ports_;

    // The run controller, and the results window that follows the runs.
    void wireRuns();
    // The run commands of the set-up window and the archive view, and the
    // archive view as the other areas ask it.
    void wireLaunches(setup::SetupPages& pages);
};

}  // namespace zb
