// The results window: it follows a run (the run session of app/run plays,
// merges, ends and archives it; the context's job owner ticks the session
// and the window listens), shows its progress and statistics tables and lets the
// user pause or abort it; between runs it shows stored results one table at
// a time, side by side with an archived run or as the difference to it.
//
// One window serves one run or one viewing and is discarded when it closes.
// A run's window is given the job of a run the launcher has made (through
// the results port), which it starts once the window listens; it shows the set-up
// pair and the results the session owns. A window given no session views
// stored results, whatever else runs: it never makes or starts a run. What
// it decides is in app/results/logic.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/results/logic/redraw_queue.h"
#include "app/results/logic/report_export.h"
#include "app/results/logic/results_table_context.h"
#include "app/results/logic/seat_buttons.h"
#include "app/results/logic/show_results_table.h"
#include "app/results/logic/spreadsheet_link.h"
#include "app/results/logic/stats_chart.h"
#include "app/results/logic/tool_dispatch.h"
#include "app/run/logic/run_session.h"
#include "app/tools/logic/live_links.h"
#include "common/ask/ask_user.h"
#include "common/chart/qt/chart_view.h"
#include "common/records/setup_pair.h"
#include "common/results/results_block.h"
#include "common/run/job_owner.h"
#include "platform/odf_text_document.h"

class QCheckBox;
class QDialog;
class QComboBox;
class QListWidget;
class QRadioButton;
class QLabel;
class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace zb {
class AppContext;
namespace grid {
class GridView;
}

namespace results {

class ResultsBars;
class ResultsTablePanel;
class StatsChart;

// The window is also what the spreadsheet's live links read and show
// (tools::ResultsLinkSource), from its first activation until it closes.
class frmsimout : public QMainWindow, public tools::ResultsLinkSource, private run::SimJobListener {
    Q_OBJECT
public:
    // `setupWindow`, the set-up window, is minimised while this window is
    // open and shown again when it closes. `session`: the run a launch has
    // made, which this window listens to from now on (its maker starts it
    // and gives the window the job's id); without one, the window views the
    // results in memory or the archived run's file.
    explicit frmsimout(AppContext& context, QWidget* setupWindow = nullptr,
                       std::shared_ptr<run::RunSession> session = nullptr);
    ~frmsimout() override;

    // --- routines of the window
    void SaveAndShowTable();
    void AbortSim();      // the run's session stops the run
    void stats_output();  // every redisplay of the table goes through here
    void DoSimTract();
    void readcfg();
    // The one dispatcher of the bars: a tool by its key (a click runs the
    // command its band gives it).
    void ToolClick(const std::string& key, int tag);
    void ComboChange(const std::string& key, const std::string& text);
    void ppb_Click(int index);
    // The live chart: a sample of every seat, and the drawing of the chosen
    // series.
    void DoStatsChartUp();
    void DoStatsChart();
    void ChartType_Click();
    void cmdCustCol_Click();
    // The report and page options view.
    void ShowReportOptions();
    void cmdExit2_Click();
    void cmdSelect_Click(int index);  // 0 every table, 1 none
    // The print bar's outputs: the chosen reports for the chosen seats, in
    // one go, to the printer, an HTML or XML file, the clipboard as a forum
    // post, or the window's word-processor document.
    void exportReports(ExportTarget target);
    bool ReportOptionsShown = false;

    // --- state (the window's own)
    bool FormLoading = true;
    bool FirstResultsPending = true;
    int ShownTable = 0;
    std::string ChartName;

    // --- the run, as its session tells it
    // The run has ended and the window has shown what its end told.
    bool runEnded() const;
    bool inProcessRunPlaying() const;
    const run::RunPlan& plan() const;
    // The figures of the run and of the archived run it extends.
    const run::RunResults& runResults() const;
    // The run's job as the context's owner knows it: the window asks the
    // owner to stop it, and to tick it at the refresh setting.
    void followJob(run::JobId job);
    run::JobId job() const { return runJob_; }
    // Seconds between two ticks of the run's session.
    double runTickSeconds() const;
    // The run's session; none for a window that views stored results.
    run::RunSession* session() const { return session_.get(); }
    // What the window shows: the run's set-up pair and results (its own
    // copy once the run has ended), or the viewed run's.
    const SimSetupRecord& shownSim() const;
    const SeatSetupRecord& shownSeat() const;
    const ResultsBlock& shownResults() const;

    // --- parts the tests read
    ResultsBars& bars() { return *bars_; }
    ResultsTablePanel& tablePanel() { return *panel_; }
    grid::GridView* G1A() const { return G1A_; }
    QLabel* G1Caption() const { return G1Caption_; }
    QLabel* G1ACaption() const { return G1ACaption_; }
    QLabel* G2sbsCaption() const { return G2sbsCaption_; }
    grid::GridView* G2sbs() const { return G2sbs_; }
    grid::GridView* G2b() const { return G2b_; }
    grid::GridView* G3() const { return G3_; }
    QWidget* Panel3D1() const { return Panel3D1_; }
    QListWidget* List1() const { return List1_; }
    QComboBox* ChartType(int i) const { return i == 0 ? ChartType0_ : ChartType1_; }
    QChartView* VTC() const { return VTC_; }
    const StatsHistory& history() const { return history_; }
    // The refresh setting's interval, at which the tables follow a run.
    int tablesInterval() const { return tablesMilliseconds_; }
    const SeatButtons& seats() const { return seats_; }

    // --- the grids as the spreadsheet's live links see them
    bool ResultsWindowOpen() const override { return linksOpen_; }
    int tableNumber() const override;
    void setTableNumber(int table) override;
    int seatIndex() const override;
    void setSeatIndex(int index) override;
    int LastResultsGrid() const override;
    int currentRow(tools::ResultsGrid grid) const override;
    int currentColumn(tools::ResultsGrid grid) const override;
    std::string currentText(tools::ResultsGrid grid) const override;
    std::string cellText(tools::ResultsGrid grid, int row, int col) const override;
    void ShowResultsTable() override;

    // --- hooks (tests replace them)
    // The abort question; true to abort (the workers are then ended).
    std::function<bool()> askAbort;
    // The "Simulation Complete." box.
    std::function<void()> showSimComplete;
    // The save dialog of an export's file (it asks before replacing one);
    // nothing when cancelled.
    std::function<std::optional<std::string>(ExportTarget)> chooseExportFile;

signals:
    void runFinished();  // the run has ended (archived or not)

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void runTool(const ToolRequest& request, const std::string& key, int tag);
    // --- building
    void buildWindow();
    QWidget* buildPreRunPanel();
    QWidget* buildResultsView();
    void Form_Load();
    void Form_Activate();
    void keepMaximisedOnNarrowScreen();
    void applyToolStates();
    // The name of the table shown in the menu bar's Current Table box.
    void showCurrentTable(const std::string& name);

    // --- the run
    void showFirstResults();
    void onRunEnd(const run::RunEnding& ending);
    void followRunInTables();  // the tables and the live chart with the run's newest figures
    // What the run's session tells (run::SimJobListener).
    void firstResults() override;
    void jobProgress(const run::JobProgress& progress) override;
    void jobEnded(run::JobEnd end, const std::string& message) override;
    void handLogReady() override;
    void jobMessage(const std::string& text) override;
    // What the session told goes out after the owner's step (showRunNews).
    void tellRunNewsAfterStep();
    // A run is under way that has not ended.
    bool runUnderWay() const;
    // The run's job has not ended (its end may still be on its way to the window).
    bool runStillPlays() const;

    // --- tables
    TableInputs inputs(const ResultsBlock& block, const SetupPair& pair) const;
    TableWindowState windowState() const;
    void drawNow();
    bool loadComparison();
    void chooseTable(const std::string& key, int tag);
    void setSideBySide(int mode);
    void hideComparedRun();
    void refreshSeatSelector();
    void showSeatButtons();
    void unavailable(const std::string& what);
    void showGraphs();

    AppContext& ctx_;
    QPointer<QWidget> setupWindow_;
    ResultsBars* bars_ = nullptr;
    QStackedWidget* views_ = nullptr;
    QWidget* Panel3D1_ = nullptr;  // the waiting panel of a starting run
    QLabel* pnlActive_ = nullptr;
    grid::GridView* G3_ = nullptr;
    QWidget* resultsView_ = nullptr;
    QWidget* Panel3D4_ = nullptr;  // the summary block: strategies, chart, buttons
    grid::GridView* G2b_ = nullptr;
    ResultsTablePanel* panel_ = nullptr;
    grid::GridView* G1A_ = nullptr;
    QLabel* G1Caption_ = nullptr;   // over the viewed run's grid in a side-by-side display
    QLabel* G1ACaption_ = nullptr;  // over the compared run's grid
    QLabel* G2sbsCaption_ = nullptr;    // over the compared run's summary
    QHBoxLayout* tablesRow_ = nullptr;  // this run's tables beside the compared run's
    grid::GridView* G2sbs_ = nullptr;
    QWidget* Frame3D1_ = nullptr;  // the seat buttons
    std::array<QToolButton*, 9> ppb_{};
    QWidget* PanelV3_ = nullptr;  // the live chart and its two selectors
    QComboBox* ChartType0_ = nullptr;
    QComboBox* ChartType1_ = nullptr;
    chart::ChartView* VTC_ = nullptr;  // the live chart
    QPushButton* cmdCustCol_ = nullptr;
    QWidget* Panel3D8_ = nullptr;  // the report and page options view
    QListWidget* List1_ = nullptr;
    std::array<QCheckBox*, 8> optnn_{};
    std::array<QRadioButton*, 2> optps_{}, optsort_{}, optland_{};
    QCheckBox* optfont_ = nullptr;
    QCheckBox* optdoc_ = nullptr;
    QCheckBox* optcolor_ = nullptr;
    std::array<bool, 9> savedSeatButtons_{};
    int savedShownTable_ = 0;
    QWidget* buildReportOptions();
    void optps_Click(int index);
    ResultsTableView drawForExport(const ExportStep& step, bool players);
    std::string exportPieces(const ExportPlan& plan, ExportTarget target, bool& complete);
    void printReports(const ExportPlan& plan);
    void writeWordDocument(const ExportPlan& plan);
    // The window's word-processor document and its file, kept while the
    // window is open: each word-processor export appends to it.
    platform::OdfTextDocument wordDoc_;
    std::string wordFile_;
    QPushButton* cmdZbQm_ = nullptr;
    int tablesMilliseconds_ = 0;        // the tables and charts follow a run at the refresh setting
    QElapsedTimer tablesDrawn_;         // since the tables last followed the run
    bool tablesBehind_ = false;         // the run has moved since the tables were drawn

    bool activated_ = false;
    bool runStarting_ = false;    // the window was made for a run
    bool resultsLoaded_ = false;  // the viewed run's results file has been read
    // The results the window shows once its run has ended, or those it
    // views: read from the viewed run's file, or the results in memory as
    // the window opened.
    ResultsBlock viewed_;
    bool runResultsKept_ = false;  // the run has ended: viewed_ holds its last figures
    std::shared_ptr<run::RunSession> session_;
    run::JobId runJob_ = 0;            // the session as the context's job owner knows it
    QuestionCloser abortQuestion_;     // "Do you wish to Abort the current sim?" while it is open
    // What the run told this window, shown in its order once the call that
    // told it (a tick, the start, an abort) has returned: its messages, then
    // its end.
    std::vector<std::string> runMessages_;
    bool runEndWaiting_ = false;
    bool showingRunNews_ = false;
    void showRunNews();
    SeatButtons seats_;
    SortState sort_;
    RedrawQueue redraw_;
    int multiSimCount_ = 1;
    StatsHistory history_;
    SystemTimes previousTimes_{};
    SpreadsheetLink link_;
    bool excelLinkTool_ = false;  // the "Link" tool is on
    bool linksOpen_ = false;      // ResultsWindowOpen
    grid::GridView* gridOf(tools::ResultsGrid grid) const;
    void copyColumns(grid::GridView* grid);
    void exportToLink();

    // The compared run of a side-by-side display, kept in memory.
    struct Comparison {
        std::string file;
        ResultsBlock block;
        SetupPair pair;
    };
    std::optional<Comparison> comparison_;
};

}  // namespace results
}  // namespace zb
