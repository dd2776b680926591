// The multi-process index window: the index tables of the set-up computed
// as a short series of rule-set stages, each dealer column of a stage by a
// worker process of its own. The generation is a run job
// (app/index/logic/index_generation.h) driven by the run area's ticker: it
// lays out each stage's grid, starts the workers (at most the threads
// setting's worker slots at a time, the next column's worker whenever a
// column completes), and polls the index database every 2.5 seconds: each
// finished cell is written into the playing strategy being created and the
// window paints the grid. A complete stage merges the workers' report files
// into "temp.rep" and saves the strategy; the next stage follows. Closing
// the window archives the report as "sl<N>.REP"; during a generation it is
// asked first and goes as Abort/Pause and then Exit do.
//
// A worker that cannot be started, or that ends before its column is
// complete, stops the generation as an abort does and says which column it
// was and what the worker wrote on its error output.
#pragma once

#include <QDialog>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/context/window_ports.h"
#include "app/index/logic/index_generation.h"
#include "app/index/logic/multi_index.h"
#include "app/run/logic/run_flags.h"
#include "common/records/index_report_record.h"
#include "common/records/play_strategy_record.h"
#include "common/records/sim_setup_record.h"
#include "common/run/run_clock.h"

class QLabel;
class QPushButton;

namespace zb {
class AppContext;
namespace grid {
class GridView;
}
namespace indexdb {
class IndexDatabase;
}
}  // namespace zb

namespace zb::index {

class frmInd2 : public QDialog, private multiindex::GenerationListener {
public:
    struct Options {
        int pollMilliseconds = 2500;
        // The generation's clock; the steady clock when none is given.
        RunClock* clock = nullptr;
        // What the launch asks the generation to make.
        IndexGenerationRequest request;
    };
    frmInd2(AppContext& context, QWidget* parent = nullptr);
    frmInd2(AppContext& context, Options options, QWidget* parent = nullptr);
    ~frmInd2() override;

    // The generation begins when the window first shows; tests may begin
    // it themselves (once per window).
    void Form_Activate();
    // The generation, the job owner's (tests poll it themselves).
    multiindex::IndexGeneration* generation() const { return job_.get(); }
    bool running() const { return flags_.running(); }
    // The stage under way (1 the first); 0 before the first.
    int stageNumber() const { return job_ ? job_->stageNumber() : 0; }
    const multiindex::StageGrid& stageGrid() const { return job_ ? job_->grid() : noGrid_; }
    // The most workers that ran at once.
    int mostWorkersAlive() const { return job_ ? job_->mostWorkersAlive() : 0; }
    // The columns whose worker was started in this stage.
    const std::set<int>& startedColumns() const { return job_ ? job_->startedColumns() : noColumns_; }
    // The columns whose worker failed.
    const std::set<int>& failedColumns() const { return job_ ? job_->failedColumns() : noColumns_; }
    int archivedAs() const { return archivedAs_; }

    void cmdAbort_Click();
    void cmdChart_Click();
    void cmdPrint_Click();
    void cmdTables_Click();

    grid::GridView* G1 = nullptr;
    QPushButton* cmdAbort = nullptr;
    QPushButton* cmdTables = nullptr;
    QPushButton* cmdChart = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* BoxT4 = nullptr;
    QLabel* BoxT5 = nullptr;
    QLabel* BoxT6 = nullptr;
    QLabel* BoxT0 = nullptr;
    // The generation's progress: share done, rate, time elapsed and left.
    QLabel* lblProgress = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    bool prepareStrategy();
    // The generation's listener.
    void stageStarted(const multiindex::Stage& stage, const SimSetupRecord& stageSim, bool withInsurance) override;
    void gridChanged() override;
    void stageEnded() override;
    void say(const std::string& message) override;
    void jobProgress(const run::JobProgress& progress) override;
    void jobEnded(run::JobEnd end, const std::string& message) override;
    // The user's stop (Abort/Pause, or the close box during a generation):
    // asked once; true when the answer was yes and the generation stopped.
    bool askAndStop();
    void stopGeneration();
    void paintGrid();
    bool unload();
    std::filesystem::path dataFile(const std::string& name) const;

    AppContext& ctx_;
    Options options_;
    bool Ind2Activated_ = false;
    run::JobRunFlags flags_;  // the run under way, and the shared stop flag
    bool unloaded_ = false;
    int archivedAs_ = 0;
    int lastColumn_ = 9;  // 22 with hole-carding
    bool holeCarding_ = false;
    bool nextCarding_ = false;
    bool createStrategy_ = false;
    int newStrategyNumber_ = 0;
    bool stopped_ = false;     // the generation was stopped before its end
    std::string dbProblem_;

    SimSetupRecord genSim_;  // the generation's copy of the set-up
    PlayStrategyRecord strategy_;  // the strategy read (the job's from its start)
    PlayStrategyExtension extension_;

    std::unique_ptr<indexdb::IndexDatabase> db_;  // until the generation takes it
    SteadyRunClock clock_;
    std::shared_ptr<multiindex::IndexGeneration> job_;
    run::JobId jobId_ = 0;  // the generation as the context's job owner knows it
    run::JobProgress lastProgress_;
    const multiindex::StageGrid noGrid_{};
    const std::set<int> noColumns_{};
};

}  // namespace zb::index
