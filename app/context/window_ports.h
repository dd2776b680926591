// What the windows of one area may ask of another area's windows: one
// interface per area, implemented once by that area's widgets and
// registered by the main program in the application context.
//
// Every port answers from the start. The main program registers every
// area's windows as it starts; until an area has registered (a window tested
// without the other areas, the program's own start) and again once its
// registration has gone, a default stands in that says the window is not
// part of this build, changes nothing and chooses nothing. A caller that
// prepares something for a window (a set-up to load, a report to copy, a
// page to save) asks inThisBuild() first, and only calls the window, whose
// default then says so, when it is not.
//
// Each port is one abstract interface, implemented once by the area's widgets
// and registered once by the main program (WindowPorts::add, a Registration
// that unregisters when it goes). An area whose windows come later gets its
// port when another area first needs one of them. What a port carries
// (ChosenGame, the chart request, the set-up pages the run commands ask of)
// lives beside this header in app/context. Tests stand in with the fakes of
// app/context/tests/fake_ports.h.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/context/chosen_game.h"
#include "common/records/setup_pair.h"
#include "common/report/rules_description.h"
#include "common/run/job_owner.h"

class QWidget;

namespace zb {

class MessageService;
class ArchiveLogRecord;
class BetStrategyRecord;
class PlayStrategyExtension;
class PlayStrategyRecord;

namespace grid {
class GridDescription;
}
namespace setup {
class FormControls;
}
struct ChartRequest;
namespace tools {
struct ParametersSource;
class ResultsLinkSource;
struct ViewerFigures;
struct WorkbookDocument;
}
namespace run {
class RunSession;
}

// --- results: the results window
class ResultsPort {
public:
    virtual ~ResultsPort() = default;
    virtual bool inThisBuild() const { return true; }
    // The results window on the results in memory or on the results file
    // the archive unpacked; it plays no run, whatever else runs. The set-up
    // window steps aside while it is open.
    virtual void showResultsWindow(QWidget* setupWindow) = 0;
    // The results window on run `job`, a simulation the run launcher has made
    // a job of the context's job owner and starts once this has returned: the
    // window listens to the job's session from its start and is given its id.
    // The port neither makes nor starts a run.
    virtual void showRunWindow(QWidget* setupWindow, std::uint64_t job) = 0;
    // The results window shown last is still open.
    virtual bool resultsWindowOpen() { return false; }
    // The grids of the open results window as the spreadsheet's live links
    // read and show them; none while no results window is open.
    virtual tools::ResultsLinkSource* resultsLinkSource() = 0;
};

// --- run: starting runs and the dialogs of what a run sweeps over
class RunPort {
public:
    virtual ~RunPort() = default;
    virtual bool inThisBuild() const { return true; }
    // Simulate: checks and saves the open configuration and starts its run
    // in the results window. False when nothing was started (the user has
    // been told why).
    virtual bool launchRun(QWidget* setupWindow) = 0;
    // Extend on archived run `archiveKey` ("sl<N>.SZP").
    virtual void extendArchivedRun(QWidget* setupWindow, const std::string& archiveKey) = 0;
    // The multi-sim rules dialog and the batch dialog, modal.
    virtual void showMultiSimRules(QWidget* owner) = 0;
    virtual void showBatchDialog(QWidget* owner) = 0;
    // The multi-sim statistics window, modeless, on the rows of the runs.
    virtual void showMultiSimStats(QWidget* owner, const grid::GridDescription& stats) = 0;
    // Tells every running worker to stop after its current chunk (nothing
    // without the run area: no worker can be running then).
    virtual void abortAllWorkers() = 0;
};

// --- strategy: the strategy editors and the decision tables
class StrategyPort {
public:
    virtual ~StrategyPort() = default;
    virtual bool inThisBuild() const { return true; }
    // Rebuilds the six decision tables from the current playing strategy
    // (nothing without the strategy area).
    virtual void loadStrategyTables() = 0;
    // The playing-strategy editor on a strategy.
    virtual void editPlayingStrategy(QWidget* owner, int strategyNumber) = 0;
    // The table-set chooser on a strategy another window holds and writes
    // (the index window's strategy being made, file `strategyNumber`): the
    // chooser edits `strategy` and `extension` in place and saves the file
    // itself only with `saveChanges`.
    virtual void modifyStrategyTables(QWidget* owner, int strategyNumber, PlayStrategyRecord& strategy,
                                      PlayStrategyExtension& extension, bool saveChanges) = 0;
    // The multi-strategy window on a multi-strategy of a seat: the number
    // saved, 0 when cancelled.
    virtual int editPlayingMultiStrategy(QWidget* owner, int strategyNumber, int seat) = 0;
    // The Tools menu's windows, modal: the playing-strategy editor and the
    // betting-strategy editor on no strategy in particular (they change no
    // seat), and the efficiency calculator on the point values of the
    // current playing strategy.
    virtual void maintainPlayingStrategies(QWidget* owner) = 0;
    virtual void maintainBettingStrategies(QWidget* owner) = 0;
    virtual void showEfficiencyCalculator(QWidget* owner) = 0;
    // A seat's strategies read from a run's archive (the parameters view's
    // Playing and Betting), shown without changing anything.
    virtual void showArchivedPlaying(QWidget* owner, const PlayStrategyRecord& play) = 0;
    virtual void showArchivedBetting(QWidget* owner, const BetStrategyRecord& bet) = 0;
    // The batch window's strategy options, modal, each an edit of the open
    // set-up (the set-up document tells its listeners when it closes): the
    // two-hands betting, the depth betting and the fixed bonuses; and the
    // threads window as the batch window opens it.
    virtual void editTwoHandsBetting(QWidget* owner) = 0;
    virtual void editDepthBetting(QWidget* owner) = 0;
    virtual void editFixedBonuses(QWidget* owner) = 0;
    virtual void showBatchThreads(QWidget* owner) = 0;
};

// What the printed set-up page takes from the set-up now loaded: the
// configuration table's values (rounds per shoe, burn cards, shuffle point,
// decks, hands per hour, players, players come and go, the user's seat) and
// the rule entries of the rules description, in their order of collection.
struct SetupReportFacts {
    std::array<std::string, 8> configurationValues{};
    std::vector<report::RuleEntry> rules;
};

// --- setup: what the set-up window's archive view offers
class SetupPort {
public:
    virtual ~SetupPort() = default;
    virtual bool inThisBuild() const { return true; }
    // The set-up as the pages hold it now (edits not yet saved included),
    // for the printed set-up page; none without the set-up window.
    virtual std::optional<SetupReportFacts> setupReportFacts() { return std::nullopt; }
    // The set-up pages' controls as they stand, read only (the parameters
    // view lists them); none without the set-up window.
    virtual const setup::FormControls* setupControls() { return nullptr; }
    // The archive keys of the runs selected in the archive tree, in the
    // order of the selection, each group taken as its runs (none without
    // the set-up window).
    virtual std::vector<std::string> selectedArchiveRuns() = 0;
    // Refills the archive tree.
    virtual void refreshArchiveTree() = 0;
    // The preferences and the about box, modal, as the batch window opens
    // them; and the notes of an archived run, edited in `record` (the
    // caller writes it back).
    virtual void showPreferences(QWidget* owner) = 0;
    virtual void showAbout(QWidget* owner) = 0;
    virtual void editArchiveNotes(QWidget* owner, ArchiveLogRecord& record) = 0;
    // A results window has closed: the set-up window takes the
    // configuration back and goes on with a multi-sim or a batch.
    virtual void resultsWindowClosed() {}
};

// --- index: the index-generation windows
// What an index step started by "Start Gen" generates: the playing strategy
// it writes ("USP<n>.dat"; 0: none is created), whether it is the second
// pass, whether it is one run of an automatic series of index runs (its
// window then closes after the first stage), the job of the job owner the
// step is a sub-job of (0: none), which a stop of that job stops, and the
// pair it plays with the configuration it is of: "Start Gen"'s own copy of
// the set-up (none: the set-up in place, under the open configuration).
struct IndexGenerationRequest {
    int newStrategyNumber = 0;
    bool secondPass = false;
    bool seriesRun = false;
    std::uint64_t underJob = 0;
    std::optional<SetupPair> setup;
    std::string configuration;
};

// A job the run launcher has made, to launch through the owner's door: the
// job, the terms it is launched under, and its start, run once its window
// listens.
struct MadeJob {
    std::shared_ptr<run::RunJob> job;
    run::JobTerms terms;
    std::function<void()> start;
};

class IndexPort {
public:
    virtual ~IndexPort() = default;
    virtual bool inThisBuild() const { return true; }
    // The print preview of an archived index-generation report (a copy of
    // the run's ".REP" file), with its index chart.
    virtual void showIndexReport(QWidget* owner, const std::filesystem::path& reportFile) = 0;
    // The window on index step `job`, which the run launcher has launched
    // and starts once this has returned: the in-process window or the
    // multi-process one, listening to it, modal to its owner. Returns at
    // once; the step archives its report at its end, however it ends, and
    // the window stays until the user (or its own end) closes it. No job
    // (0): nothing is shown.
    virtual void showIndexWindow(QWidget* owner, bool inProcess, std::uint64_t job) = 0;
    // An index-generation window is open: the set-up window's activation
    // leaves it alone meanwhile.
    virtual bool indexWindowOpen() { return false; }
};

// --- quillam: the Quillam It! batch windows
class QuillamPort {
public:
    virtual ~QuillamPort() = default;
    virtual bool inThisBuild() const { return true; }
    // The Quillam viewer on an archived batch: its 60-character name and
    // its archive file.
    virtual void showQuillamViewer(QWidget* owner, const std::string& simName,
                                   const std::string& archiveFileName) = 0;
    // The Quillam viewer over the simulation in memory (the results
    // window's "ZbQm"), modal; one seat at a time. `runName` is the name of
    // the run's set-up, which the viewer's caption shows.
    virtual void showViewerFromResults(QWidget* owner, const std::string& runName) = 0;
    // The batch window ("Quillam It!"), modal over the main window.
    virtual void showBatchWindow(QWidget* owner) = 0;
    // The casino-conditions lookup, modal: the game the user loaded into the
    // settings (option cells and deck count, saved), or nothing when the
    // window was closed without one.
    virtual std::optional<quillam::ChosenGame> showConditionsLookup(QWidget* owner) = 0;
};

// --- tools: the spreadsheet window ("ZbSpread")
class SpreadsheetPort {
public:
    virtual ~SpreadsheetPort() = default;
    virtual bool inThisBuild() const { return true; }
    // Shows the spreadsheet window, modeless; when it was not open
    // (SpreadsheetOpen clear) its first worksheet is made first. Sets
    // SpreadsheetOpen.
    virtual void showSpreadsheet() = 0;
    // The results window's spreadsheet link writes into a worksheet of its
    // own. startLinkSheet shows the window and makes a new worksheet the
    // link's; clearLinkSheet empties that worksheet's cells and formats;
    // pasteIntoLinkSheet puts tab-separated text into it from its first
    // cell. Each is false when it did not happen (no worksheet could be
    // made, or the user has closed the link's worksheet).
    virtual bool startLinkSheet() = 0;
    virtual bool clearLinkSheet() = 0;
    virtual bool pasteIntoLinkSheet(const std::string& text) = 0;
    // The column copy of an unlocked results grid: pastes tab-separated text
    // into the active worksheet with its first cell in row 1 and `column`
    // columns to the right of column A. Without an active worksheet a new
    // one is made (and the window shown) and the text goes to column A.
    // Returns the columns to the right of A the text went to, or nothing
    // when it was not pasted.
    virtual std::optional<int> pasteColumns(int column, const std::string& text) = 0;
    // The chart of a worksheet selection reads the window's workbooks: the
    // active one (null when the window is closed or holds none) and one by
    // its name (a chart's link). `selectionMoved` shows the active
    // worksheet's selection again after the chart has cut it; while
    // `chartPasteRunning` is set the window ignores the selection's moves.
    virtual tools::WorkbookDocument* activeWorkbook() { return nullptr; }
    virtual tools::WorkbookDocument* workbookNamed(const std::string& /*tableName*/) { return nullptr; }
    virtual void selectionMoved() {}
    virtual void chartPasteRunning(bool /*running*/) {}
    // The program's end. closeForProgramEnd closes the window as its own
    // close does, every unsaved workbook with its question: false when the
    // user kept one (Cancel), and the program goes on. keepUnsavedCopies, at
    // an end nobody was asked about (SIGTERM at logout), writes a copy of
    // each workbook still unsaved into `folder`, never over a file of the
    // user's, and returns the copies' paths.
    virtual bool closeForProgramEnd() { return true; }
    virtual std::vector<std::string> keepUnsavedCopies(const std::filesystem::path& /*folder*/) { return {}; }
};

// --- tools: the chart window ("ZbChart") and the calculators
class ChartsPort {
public:
    virtual ~ChartsPort() = default;
    virtual bool inThisBuild() const { return true; }
    // The chart window on a request, modal or modeless (the spreadsheet's
    // selection); returns when a modal window has closed.
    virtual void showChart(QWidget* owner, const ChartRequest& request, bool modal) = 0;
    // The calculators window, modal. From the Quillam viewer its figures
    // come along and fill the boxes when the window first shows.
    virtual void showCalculators(QWidget* owner, const tools::ViewerFigures* fromViewer = nullptr) = 0;
    // The parameters view: modeless beside the results window on the
    // set-up of the moment (`fromViewer` null), or modal over the Quillam
    // viewer on the viewed batch's set-up.
    virtual void showParameters(QWidget* /*owner*/, const tools::ParametersSource* /*fromViewer*/) {}
};

// The ports of every area, as the context holds them.
class WindowPorts {
public:
    // The defaults tell through `messages`.
    explicit WindowPorts(MessageService& messages);
    ~WindowPorts();
    WindowPorts(const WindowPorts&) = delete;
    WindowPorts& operator=(const WindowPorts&) = delete;

    ResultsPort& results() const { return results_.current(); }
    RunPort& run() const { return run_.current(); }
    StrategyPort& strategy() const { return strategy_.current(); }
    SetupPort& setup() const { return setup_.current(); }
    IndexPort& index() const { return index_.current(); }
    QuillamPort& quillam() const { return quillam_.current(); }
    SpreadsheetPort& spreadsheet() const { return spreadsheet_.current(); }
    ChartsPort& charts() const { return charts_.current(); }

    // An area's windows answer for their port while this lives; when it
    // goes, the default answers again. It must go before the registry and
    // before the windows it registered.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept : release_(std::move(other.release_)) {
            other.release_ = nullptr;
        }
        Registration& operator=(Registration&& other) noexcept;
        ~Registration() { reset(); }
        // Ends the registration now.
        void reset();

    private:
        friend class WindowPorts;
        explicit Registration(std::function<void()> release) : release_(std::move(release)) {}
        std::function<void()> release_;
    };

    // Registers an area's windows. The main program registers each area
    // once; a later registration stands in front of an earlier one until it
    // goes (a test stands in for one window of the real program so).
    [[nodiscard]] Registration add(ResultsPort& port);
    [[nodiscard]] Registration add(RunPort& port);
    [[nodiscard]] Registration add(StrategyPort& port);
    [[nodiscard]] Registration add(SetupPort& port);
    [[nodiscard]] Registration add(IndexPort& port);
    [[nodiscard]] Registration add(QuillamPort& port);
    [[nodiscard]] Registration add(SpreadsheetPort& port);
    [[nodiscard]] Registration add(ChartsPort& port);

private:
    // A port's default and the windows registered for it, the latest last.
    template <class Port>
    struct Slot {
        Port& current() const { return registered.empty() ? *fallback : *registered.back(); }
        std::unique_ptr<Port> fallback;
        std::vector<Port*> registered;
    };
    template <class Port>
    Registration attach(Slot<Port>& slot, Port& port);

    Slot<ResultsPort> results_;
    Slot<RunPort> run_;
    Slot<StrategyPort> strategy_;
    Slot<SetupPort> setup_;
    Slot<IndexPort> index_;
    Slot<QuillamPort> quillam_;
    Slot<SpreadsheetPort> spreadsheet_;
    Slot<ChartsPort> charts_;
};

// What a window this build lacks says: "<what> is not part of this build
// yet; nothing was changed."
std::string notInThisBuildMessage(const std::string& what);

}  // namespace zb
