// The start-up window of the program, `frmsim`: its tool bar and menus with
// the one command dispatcher, the page set with its animated page changes,
// the start page, the configuration page, and the window's life: activation
// (which goes on with a multi-sim or a batch after a run), the keys it
// answers wherever the focus is, minimising, and closing, which ends the
// program.
//
// The editor pages come from a SetupPagesInterface (setup_pages.h); what
// the window decides is in app/setup/logic. The window is the set-up
// area's port: the other areas ask its archive view for the runs selected
// and for a fresh tree.
#pragma once

#include <QMainWindow>
#include <QModelIndex>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/context/window_ports.h"
#include "app/setup/logic/archive_browser.h"
#include "app/setup/widgets/setup_pages.h"
#include "common/archive/archive_log_record.h"
#include "common/services/change_signal.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QShowEvent;
class QTimer;
class QToolBar;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace zb {

namespace bands {
class BandWidgets;
}
namespace setup {
enum class Command;
}

class AppContext;
class ConfigurationTreeModel;
class TransitionStack;
class frmdeb1;

class frmsim : public QMainWindow, public SetupWindowTools, public SetupPort {
    Q_OBJECT
public:
    explicit frmsim(AppContext& context, std::unique_ptr<SetupPagesInterface> pages = nullptr,
                    QWidget* parent = nullptr);
    ~frmsim() override;

    AppContext& context() { return ctx_; }
    SetupPagesInterface& pages() { return *pages_; }

    // --- routines other windows and the start-up call
    // The window's part of the start-up: caption, lists, colours, the page
    // frame, the balloon switch. Run once, before the window is first shown.
    void Load();
    // Runs whenever the window becomes active (queued after the window
    // system's activation).
    void Activate();
    // Puts the balloon help and its menu check back in step and marks the
    // window as the one whose controls get balloons.
    void doactivate();
    // Shows the page in PageIndex, animated.
    void DoTran1();
    // Checks, saves and starts the open configuration's run.
    void cmdsim_click();
    // Colours the window and the parts of its pages the scheme does not reach.
    void DoMainColors();
    // Sends the set-up pages to the print preview.
    void DoScreenPrint();
    // Tells every running worker to stop after its current chunk.
    void AbortAllWorkers();
    // The dispatcher of every tool and menu command, by the tool's name (a
    // click on a tool runs its command directly).
    void ToolClick(const std::string& toolName);

    // --- tools the set-up pages change
    void showSimulatorTools(int simulatorType) override;
    void setPageTools(int pageIndex) override;
    void setNuancesBlink(bool on) override;
    void setCopyEnabled(bool enabled) override;
    void setWindowCaption(const std::string& caption) override;
    // The caption: the pages' while a configuration is open, else the
    // configurator's own.
    void showCaption();

    // --- configurations
    // Rebuilds the configuration tree for the mode in LastToolName.
    void LoadSST2();
    // Shows the configuration page in the mode of LastToolName ("new" or
    // "open"); nothing for any other value.
    void DoFlip2();
    // Loads the configuration named by the settings and shows it on the pages.
    void OpenSetupFiles();
    void cmdInit_Click();  // "Init" / "Open", also a double click on the tree
    void CmdDel_Click();
    void cmdRename_Click();
    void cmdDo_Click(int index);  // the start page's buttons

    // --- the archive view (frmsim_archive.cpp)
    // The tool "Find": shows the archive page with its own tool bar.
    void enterArchiveView();
    // The tool "Exit2": back to the page shown before, or the start page.
    void leaveArchiveView();
    // Rebuilds the archive tree from the data folder.
    void RefreshArchiveTree();
    // What the tree's selection is for the commands.
    setup::ArchiveSelection archiveSelection() const;
    void cmdLoad_Click();             // Load
    void cmdst_Click();               // the statistics of the first selected run
    void archiveStats();              // the tool Stats: one run, or the multi-sim statistics
    void SSTA_DblClick();             // a double click in the tree
    void cmddelete_Click();           // Delete
    void cmdexpimp_Click(int index);  // 0 Export, 1 Import
    void archiveNotes();              // Notes
    void DoGroup();                   // Group
    void archiveTwoSims();            // Two Sims
    void cmdext_Click();              // Extend: the first selected run played on
    // The archive keys of the selected runs, groups taken as their runs.
    std::vector<std::string> selectedArchiveRunKeys() const;
    // --- the set-up port
    std::vector<std::string> selectedArchiveRuns() override { return selectedArchiveRunKeys(); }
    void refreshArchiveTree() override { RefreshArchiveTree(); }
    std::optional<SetupReportFacts> setupReportFacts() override;
    const setup::FormControls* setupControls() override;
    void showPreferences(QWidget* owner) override;
    void showAbout(QWidget* owner) override;
    void editArchiveNotes(QWidget* owner, ArchiveLogRecord& record) override;
    // Back from a run: the configuration is reloaded and a multi-sim or a
    // batch goes on, at once unless the window's activation is left alone
    // (then at its next activation; dropped while a sequence of runs keeps
    // the window still).
    void resultsWindowClosed() override;
    void archiveSort(const std::string& toolName);
    // Start-up: imports the exchange files of the automatic-import folder.
    void AutoImport(const std::filesystem::path& folder);
    // Modify Strategy of the playing page for a seat (0 to 6).
    void modifyStrategy(int seat) override;

    // --- hooks (tests replace them; the window's questions and boxes go
    //     through the context's one way to ask the user)
    // Shows the rename dialog for a configuration.
    std::function<void(const std::string& from)> showRename;
    // The exchange file to write (save) or read; nothing when cancelled.
    std::function<std::optional<std::filesystem::path>(bool save)> chooseHistoryFile;
    // The group dialog: the name chosen ("" to remove), nothing when cancelled.
    std::function<std::optional<std::string>()> askGroupName;
    // The notes dialog on the working record.
    std::function<void(ArchiveLogRecord& record)> editNotes;

    // --- tools
    // The actions that carry a tool's name (one per band it appears in).
    std::vector<QAction*> toolActions(const std::string& toolName) const;
    QAction* toolAction(const std::string& band, const std::string& toolName) const;
    void setToolChecked(const std::string& toolName, bool checked);  // on the main tool bar
    // The run commands are locked while a job of the open configuration runs.
    bool runCommandsLocked() const;
    // File > Save: the pages into the open configuration's files, said.
    void saveConfiguration();
    // File > Exit and the close box: the page on show kept as a page change
    // keeps it.
    void keepTypedPage();
    bool toolChecked(const std::string& toolName) const;  // on the main tool bar

    // --- window state (shared names)
    int PageIndex = 8;
    bool ConfigurationOpen = false;
    bool FormBusy = false;
    bool OpeningTransitionShown = false;
    bool AssistantShown = false;
    bool AssistantHiddenByMinimise = false;
    int ScreenSizeClass = 0;
    std::string LastToolName;
    std::string PreviousToolName;
    std::string CurrentPageName = "Setup";

    // --- controls
    QToolBar* SBar = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuTools = nullptr;
    QMenu* mnuWeb = nullptr;
    QMenu* mnuHelp = nullptr;
    TransitionStack* vtab1 = nullptr;
    QLabel* SSPanel8 = nullptr;      // version caption of the first page
    QPushButton* cmdball = nullptr;  // the balloon button
    QPushButton* cmdDo[4] = {};      // start page: 0 new, 2 open, 3 reopen (1 does not exist)
    QLabel* SSPanel1_2 = nullptr;    // configuration page: instruction text
    QWidget* Frame3D1_2 = nullptr;   // configuration page: the name frame
    QLineEdit* OptName = nullptr;    // configuration page: the new name
    QTreeView* SST = nullptr;        // configuration page: the tree
    QPushButton* cmdInit = nullptr;  // configuration page: "Init" / "Open"
    QPushButton* CmdDel = nullptr;
    QPushButton* cmdRename = nullptr;
    QToolBar* FBar = nullptr;     // the archive view's tool bar
    QMenu* SortBAr = nullptr;     // its sort sub-menu
    QTreeWidget* SSTA = nullptr;  // the archive tree
    QLabel* text1_4 = nullptr;    // the archive page's explanation
    QTimer* Timer3 = nullptr;     // opening transition
    QTimer* Timer4 = nullptr;     // blink of the nuances caption

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool backFromRun();
    bool backFromRun_ = false;  // a results window closed: taken up at once or at the next activation
    // The job owner's changes: the run commands follow whether a job of the
    // open configuration runs.
    ChangeSignal<>::Listening jobsListening_;
    ChangeSignal<>::Listening settingsListening_;
    void lockRunCommands();
    void buildToolBars();
    void runTool(setup::Command command, const std::string& toolName);
    void buildArchiveBars();
    QWidget* buildArchivePage();
    void buildPages();
    QWidget* buildStartPage();
    QWidget* buildConfigurationPage();
    QWidget* pageWidget(int pageIndex) const;
    void switchPage(const std::string& toolName, int page);
    void attachBalloons();
    void switchBalloons(bool on);
    void markPageTool(const std::string& toolName);
    void restoreToolMarks();
    void refreshStep();
    bool openPrevious();  // false when there was nothing to reopen
    void showConfiguration();
    void printPages();
    std::vector<QModelIndex> selectedConfigurationNodes() const;
    void batch();     // the tool "Batch": the batch dialog, then its first entry
    void multiSim();  // the tool "Multi": the multi-sim rules, then the pages saved
    // The Tools menu's strategy editors: `open` on the strategy port, then
    // the window activated again.
    void maintainStrategies(const std::function<void(StrategyPort&)>& open);
    void quillamPath();
    void unzipFile();
    void showPreferences();
    void Timer3_Timer();
    void Timer4_Timer();
    // Draws the nuances tool's caption in the marked tabs' orange, or plain.
    void lightNuancesTool(bool lit);
    void handleWindowKey(int characterCode);
    // The statistics of one archived run in the window of its kind; true
    // when the results window was shown.
    bool showArchivedRun(const std::string& key);
    // The record of an archive key, or a blank record; nothing (after a
    // message) when "ARC.LOG" cannot be read.
    std::optional<ArchiveLogRecord> archiveRecord(const std::string& key);
    // Takes the next archive number and saves it in the settings at once.
    std::int32_t takeNextArchiveNumber();
    // Unpacks archived run `number` and makes its set-up pair the current
    // records, its results the results file; false (after "Compression
    // error: ", with the code when asked, or the reading's message) when it
    // cannot.
    bool takeArchivedSetup(std::int32_t number, bool codeInMessage);

    AppContext& ctx_;
    std::string pagesCaption_;  // what the pages last named
    std::unique_ptr<SetupPagesInterface> pages_;
    ConfigurationTreeModel* configurations_ = nullptr;
    bands::BandWidgets* bands_ = nullptr;  // every tool bar and menu of the window
    std::map<int, QWidget*> pageWidgets_;
    std::string markedTool_;  // the main tool bar's tool that carries the check mark
    int PagePosition_ = 0;
    int PreviousPagePosition_ = 0;
    int AssistantScreen_ = 0;
    bool NuancesBlinkShow_ = false;
    bool activationQueued_ = false;
    bool shownOnce_ = false;
    QPointer<frmdeb1> diagnostics_;
    // The archive view.
    int SavedPageIndex_ = 0;
    std::string PageBeforeArchives_;
    ArchiveLogRecord CurArchiveEntry_;  // the working record of the archive commands
};

}  // namespace zb
