// The application context: everything a window of the program reaches that
// is not its own. The main program builds one AppContext and passes it by
// reference to each window it opens; there are no program-wide globals.
//
// It holds services and shared state only: the settings record and its
// file (changed through settings.update), the set-up document, the three folders, the companion mode, the colour theme, the
// assistant, the service platform and the desktop services, the message
// service, the registry of started workers, the engine factory, the run
// controller, the program's current records and the state the windows
// share. Windows reach the windows of other areas through the typed ports
// the main program registers here (window_ports.h), never by including
// another area's widgets or the engine.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/context/report_service.h"
#include "app/context/results_view_state.h"
#include "app/context/run_state.h"
#include "app/context/window_ports.h"
#include "common/ask/ask_user.h"
#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"
#include "common/results/results_block.h"
#include "common/services/colour_theme.h"
#include "common/services/data_folder.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"
#include "common/services/setup_document.h"
#include "common/services/shuffle_service.h"
#include "common/services/sim_assistant.h"
#include "common/services/worker_processes.h"

namespace zb {

class BalloonService;
class DesktopServices;
class RunController;  // app/run: owns the engine objects and drives runs
namespace run {
class JobOwner;  // common/run: owns, ticks and stops every running job
}
class ServicePlatform;
struct EngineObject;

// Gives the process's engine object of a build by its name ("zbgo1a" to
// "zbgo7a"); the program passes platform::engineByName.
using EngineFactory = std::function<EngineObject&(const std::string& buildName)>;

class QtAskUser;
}  // namespace zb

class QTimer;

namespace zb {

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
    // No box opens inside a job's step (common/run/job_owner.h): a message or
    // an OK box asked for then goes out once the step has returned, in the
    // order asked; a question or a line of text, whose answer the step would
    // need at once, is a fault of its caller (in builds with assertions it
    // throws std::logic_error).
    AskUser& ask() { return *askDoor_; }
    void setAsk(AskUser* ask) { ask_ = ask ? ask : qtAsk_.get(); }
    // Where the Qt boxes find the help collection (the program folder).
    void setHelpFolder(const std::filesystem::path& folder);
    // The printed reports: the print preview and the program's printer,
    // unless a test has put its recording fake in (nullptr puts the preview
    // back).
    ReportService& reports() { return *reports_; }
    void setReports(ReportService* reports) { reports_ = reports ? reports : previewReports_.get(); }
    SettingsService settings;                // the settings record and its file
    ProgramFolders folders;                  // DataFolder, WorkFolder, ProgramFolder
    bool QmMode = false;                     // companion mode ("/Qm" on the command line)
    ColourTheme theme;                       // theme colours, transition time, screen facts
    SimAssistant assistant;                  // greets each screen once per run
    WorkerProcesses workers;                 // the worker processes this program started
    EngineFactory engines;                   // engine objects by build name
    RunController* runController = nullptr;  // set by the main program once the run area is wired
    // Beside the run controller, the owner of every running job: it makes
    // them tick from the event loop and stops them; windows only listen.
    run::JobOwner& jobs() { return *jobs_; }
    BalloonService* balloons = nullptr;      // balloon help; set by the main program

    // --- the program's current records: the set-up document, the one door
    // for changing them (setup.edit, setup.replace; setup.onChanged to listen),
    // and its two records under their own names
    SetupDocument setup;
    const SimSetupRecord& CurSimSetup = setup.CurSimSetup;     // the open configuration's set-up record
    const SeatSetupRecord& CurSeatSetup = setup.CurSeatSetup;  // and its seat record
    // The shuffle in memory that the set-up page and every shuffle window share.
    ShuffleService shuffles;

    // --- state the windows share
    bool SkipActivation = false;       // set by a window around work the set-up window must not disturb
    bool SpreadsheetOpen = false;      // the spreadsheet window is open: closing the set-up window keeps the
                                       // program running
    bool ShowFileNumbers = false;      // Ctrl+T: lists and trees show each item's file number
    std::vector<std::string> BatchList;  // configuration names of the running batch, entry 1 first
    // The title of each numbered results table, entries 0 to 240, filled
    // once by the start-up window; the printed reports read them.
    std::vector<std::string> TableTitles;

    // --- the windows of every area, as the main program registers them
    WindowPorts windows{messages};

    // --- what the archive browser hands to the windows of other areas
    // The results the results window shows when it opens on an archived run
    // (the run's unpacked "temp.SZZ"); empty for the run of the moment.
    std::filesystem::path ResultsFile;
    // The archived run ("sl<N>.SZP") the results window compares its run
    // with, and whether it shows the two side by side when it next opens.
    std::string SimTractFile;
    bool SideBySideRequest = false;

    // --- runs and their results
    RunState run;                  // the hand-log choice put aside before a debug run
    ResultsViewState resultsView;  // the results windows' shared choices
    // The results in memory: those of the run that ended last or of the run
    // viewed last. A run keeps its own while it plays and puts them here at
    // its end.
    ResultsBlock Results;

    // Shorthand for messages.ShowMessage.
    void ShowMessage(const std::string& text) { messages.ShowMessage(text); }

    ~AppContext();

private:
    std::unique_ptr<run::JobOwner> jobs_;
    std::unique_ptr<QTimer> jobTimer_;  // the owner's next tick
    std::unique_ptr<AskUser> qtAsk_;
    QtAskUser* qtBoxes_ = nullptr;  // qtAsk_, as the Qt boxes
    AskUser* ask_ = nullptr;
    std::unique_ptr<AskUser> askDoor_;  // ask_, held back inside a job's step
    std::unique_ptr<ReportService> previewReports_;
    ReportService* reports_ = nullptr;
};

}  // namespace zb
