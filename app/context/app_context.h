// The application context: everything a window of the program reaches that
// is not its own. The main program builds one AppContext and passes it by
// reference to each window it opens; there are no program-wide globals.
//
// It holds the settings record and its file, the three folders, the
// companion mode, the colour theme, the assistant, the service platform and
// the desktop services, the message service, the registry of started
// workers, the engine factory and the run controller. Windows reach the
// windows and services of other areas through what the main program wires
// here, never by including another area's widgets or the engine.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/context/run_state.h"
#include "common/ask/ask_user.h"
#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"
#include "common/results/results_block.h"
#include "common/services/colour_theme.h"
#include "common/services/data_folder.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"
#include "common/services/sim_assistant.h"
#include "common/services/worker_processes.h"

class QWidget;

namespace zb::grid {
class GridDescription;
}

namespace zb {

class BalloonService;
class DesktopServices;
class RunController;  // app/run: owns the engine objects and drives runs
class ServicePlatform;
struct EngineObject;

// Gives the process's engine object of a build by its name ("zbgo1a" to
// "zbgo7a"); the program passes platform::engineByName.
using EngineFactory = std::function<EngineObject&(const std::string& buildName)>;

class AppContext {
public:
    AppContext(ServicePlatform& platform, DesktopServices& desktop, EngineFactory engines = {});
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // --- the platform
    ServicePlatform& platform;
    DesktopServices& desktop;

    // --- program-wide services
    MessageService messages;                 // ShowMessage and its repeat rule
    // The one way a window asks the user: messages (through `messages`),
    // OK boxes, questions, a line of text, help topics. The Qt boxes, unless
    // a test has put its recording fake in (nullptr puts the boxes back).
    AskUser& ask() { return *ask_; }
    void setAsk(AskUser* ask) { ask_ = ask ? ask : qtAsk_.get(); }
    SettingsService settings;                // the settings record and its file
    ProgramFolders folders;                  // DataFolder, WorkFolder, ProgramFolder
    bool QmMode = false;                     // companion mode ("/Qm" on the command line)
    ColourTheme theme;                       // theme colours, transition time, screen facts
    SimAssistant assistant;                  // greets each screen once per run
    WorkerProcesses workers;                 // the worker processes this program started
    EngineFactory engines;                   // engine objects by build name
    RunController* runController = nullptr;  // set by the main program once the run area is wired
    BalloonService* balloons = nullptr;      // balloon help; set by the main program

    // --- the program's current records
    SimSetupRecord CurSimSetup;    // the open configuration's set-up record
    SeatSetupRecord CurSeatSetup;  // and its seat record

    // --- state the windows share
    bool SkipActivation = false;       // set by a window around work the set-up window must not disturb
    bool ResultsWindowClosed = false;  // set by the results window when it closes after a run
    bool SpreadsheetOpen = false;      // the spreadsheet window is open: closing the set-up window keeps the
                                       // program running
    bool ShowFileNumbers = false;      // Ctrl+T: lists and trees show each item's file number
    std::vector<std::string> BatchList;  // configuration names of the running batch, entry 1 first

    // --- services other areas provide
    // Rebuilds the six decision tables from the current playing strategy;
    // the strategy area wires it, and nothing happens while it is not.
    std::function<void()> strategyTablesLoader;
    void LoadStrategyTables();

    // Checks and saves the open configuration and starts its run by showing
    // the results window (the run area wires it). False when nothing could
    // be started; the user has then been told why.
    std::function<bool(QWidget* setupWindow)> launchRun;
    // Tells every running worker to stop after its current chunk (the run
    // area wires it; without it no worker can be running).
    std::function<void()> abortAllWorkers;

    // --- what the archive browser hands to the windows of other areas
    // The results the results window shows when it opens on an archived run
    // (the run's unpacked "temp.SZZ"); empty for the run of the moment.
    std::filesystem::path ResultsFile;
    // The archived run ("sl<N>.SZP") the results window compares its run
    // with, and whether it shows the two side by side when it next opens.
    std::string SimTractFile;
    bool SideBySideRequest = false;
    // The windows the archive opens; while one is not wired the archive
    // says that its window is not part of this build and changes nothing.
    // The results window on ResultsFile, hiding the set-up window.
    std::function<void(QWidget* setupWindow)> showResultsWindow;
    // The Quillam viewer on an archived batch: its 60-character name and
    // its archive file.
    std::function<void(QWidget* owner, const std::string& simName, const std::string& archiveFileName)>
        showQuillamViewer;
    // The print preview of an archived index-generation report (a copy of
    // the run's ".REP" file), with its index chart.
    std::function<void(QWidget* owner, const std::filesystem::path& reportFile)> showIndexReport;
    // The multi-sim statistics window, modeless, on the rows of the runs.
    std::function<void(QWidget* owner, const grid::GridDescription& stats)> showMultiSimStats;
    // The playing-strategy editor on a strategy, and the multi-strategy
    // window on a multi-strategy of a seat (the number saved, 0 when
    // cancelled).
    std::function<void(QWidget* owner, int strategyNumber)> editPlayingStrategy;
    std::function<int(QWidget* owner, int strategyNumber, int seat)> editPlayingMultiStrategy;
    // The Tools menu's strategy windows, modal: the playing-strategy editor
    // and the betting-strategy editor on no strategy in particular (they
    // change no seat), and the efficiency calculator on the point values of
    // the current playing strategy.
    std::function<void(QWidget* owner)> maintainPlayingStrategies;
    std::function<void(QWidget* owner)> maintainBettingStrategies;
    std::function<void(QWidget* owner)> showEfficiencyCalculator;

    // --- what the run area offers the set-up window and the archive (the
    //     main program wires them; while one is not wired its command says
    //     that it is not part of this build)
    // The Extend command on archived run `archiveKey` ("sl<N>.SZP").
    std::function<void(QWidget* setupWindow, const std::string& archiveKey)> extendArchivedRun;
    // The multi-sim rules dialog and the batch dialog, modal.
    std::function<void(QWidget* owner)> showMultiSimRules;
    std::function<void(QWidget* owner)> showBatchDialog;
    // --- what the archive view offers the multi-sim statistics window
    // The archive keys of the runs selected in the archive tree, in the
    // order of the selection, each group taken as its runs.
    std::function<std::vector<std::string>()> selectedArchiveRuns;
    // Refills the archive tree.
    std::function<void()> refreshArchiveTree;

    // --- runs and their results
    RunState run;          // the run flags and the results windows' shared choices
    ResultsBlock Results;  // the results in memory: the run under way or the last one shown

    // Shorthand for messages.ShowMessage.
    void ShowMessage(const std::string& text) { messages.ShowMessage(text); }

private:
    std::unique_ptr<AskUser> qtAsk_;
    AskUser* ask_ = nullptr;
};

}  // namespace zb
