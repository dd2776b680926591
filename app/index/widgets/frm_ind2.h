// The multi-process index window: the index tables of the set-up computed
// as a short series of rule-set stages, each dealer column of a stage by a
// worker process of its own. The window lays out each stage's grid, starts
// the workers through a worker master of its own (at most the threads
// setting's worker slots at a time, the next column's worker whenever a
// column completes), and polls the index database every 2.5 seconds: each
// finished cell is painted into the grid and written into the playing
// strategy being created. A complete stage merges the workers' report files
// into "temp.rep" and saves the strategy; the next stage follows. Closing
// the window after the generation archives the report as "sl<N>.REP".
//
// A worker that cannot be started, or that ends before its column is
// complete, stops the generation as an abort does and says which column it
// was and what the worker wrote on its error output.
#pragma once

#include <QDialog>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/index/logic/multi_index.h"
#include "common/records/index_report_record.h"
#include "common/records/play_strategy_record.h"
#include "common/records/sim_setup_record.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace zb {
class AppContext;
class WorkerMaster;
namespace indexdb {
class IndexDatabase;
}
}  // namespace zb

namespace zb::index {

class frmInd2 : public QDialog {
public:
    struct Options {
        // The worker program; the program folder's own when empty.
        std::filesystem::path workerProgram;
        int pollMilliseconds = 2500;
    };
    frmInd2(AppContext& context, QWidget* parent = nullptr);
    frmInd2(AppContext& context, Options options, QWidget* parent = nullptr);
    ~frmInd2() override;

    // The generation begins when the window first shows; tests may begin
    // it themselves (once per window).
    void Form_Activate();
    // One tick of the poll (the timer's handler).
    void Timer10_Timer();
    bool running() const { return SimRunning_; }
    // The stage under way (1 the first); 0 before the first.
    int stageNumber() const { return stageIndex_; }
    const multiindex::StageGrid& stageGrid() const { return grid_; }
    // The most workers that ran at once.
    int mostWorkersAlive() const { return mostAlive_; }
    // The columns whose worker was started in this stage.
    const std::set<int>& startedColumns() const { return started_; }
    // The columns whose worker failed.
    const std::set<int>& failedColumns() const { return failed_; }
    int archivedAs() const { return archivedAs_; }

    void cmdAbort_Click();
    void cmdChart_Click();
    void cmdPrint_Click();
    void cmdTables_Click();

    QTableWidget* G1 = nullptr;
    QPushButton* cmdAbort = nullptr;
    QPushButton* cmdTables = nullptr;
    QPushButton* cmdChart = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* BoxT4 = nullptr;
    QLabel* BoxT5 = nullptr;
    QLabel* BoxT6 = nullptr;
    QLabel* BoxT0 = nullptr;
    QTimer* Timer10 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    bool prepareStrategy();
    void DoThings();
    void DoGen(const multiindex::Stage& stage);
    void DoStarts();
    bool releaseEndedColumns(std::chrono::milliseconds patience);
    void finishStage();
    void endGeneration();
    void stopWorkers();
    // After a stop: the stage's reports merged (when a stage was under way),
    // the strategy saved under a name that says it is incomplete, and the
    // workers' files removed.
    void endStoppedGeneration(bool mergeStage = true);
    void workerFailed(int column, const std::string& why);
    void mergeReports();
    void paintGrid();
    void sizeColumns();
    bool unload();
    std::filesystem::path dataFile(const std::string& name) const;

    AppContext& ctx_;
    Options options_;
    bool Ind2Activated_ = false;
    bool SimRunning_ = false;
    bool unloaded_ = false;
    bool closeAfterRun_ = false;
    int archivedAs_ = 0;
    int lastColumn_ = 9;  // 22 with hole-carding
    bool holeCarding_ = false;
    bool nextCarding_ = false;
    bool earlySurrender_ = false;
    bool modifiedDeck_ = false;
    int startDecks_ = 0;
    bool createStrategy_ = false;
    int newStrategyNumber_ = 0;
    bool stageFinished_ = false;
    bool stopped_ = false;     // the generation was stopped before its end
    bool tablesOpen_ = false;  // the table-set chooser is open on the strategy being made
    std::string dbProblem_;

    SimSetupRecord genSim_;  // the generation's copy of the set-up
    std::vector<multiindex::Stage> plan_;
    int stageIndex_ = 0;
    multiindex::StageGrid grid_;
    multiindex::StrategyTarget target_;
    std::unique_ptr<multiindex::StartSchedule> schedule_;
    std::unique_ptr<multiindex::StagePoll> poll_;
    std::set<int> started_;    // columns whose worker was started this stage
    std::set<int> completed_;  // columns complete this stage
    std::set<int> finishing_;  // complete columns whose worker has not been seen to end
    std::set<int> failed_;
    int mostAlive_ = 0;
    std::int64_t lastRowId_ = 0;

    PlayStrategyRecord strategy_;
    PlayStrategyExtension extension_;
    std::optional<IndexReportRecord> lastReport_;

    std::unique_ptr<WorkerMaster> master_;
    std::unique_ptr<indexdb::IndexDatabase> db_;
};

}  // namespace zb::index
