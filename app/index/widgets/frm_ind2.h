// The multi-process index window: the index tables of the set-up computed
// as a short series of rule-set stages, each dealer column of a stage by a
// worker process of its own. It shows a running index step
// (app/index/logic/index_step.h) of the context's job owner, made and started
// by the index port; the step's generation (app/index/logic/index_generation.h)
// lays out each stage's grid, starts the workers (at most the threads
// setting's worker slots at a time, the next column's worker whenever a
// column completes), and polls the index database: each finished cell is
// written into the playing strategy being created and the window paints the
// grid. A complete stage merges the workers' report files into "temp.rep"
// and saves the strategy; the next stage follows. The window only listens
// (the stages, the grid, the progress, the end) and asks the owner to stop
// the step (Abort/Pause, or the close box during a generation: asked once).
// The step archives the report as "sl<N>.REP" at its end, however it ends;
// the window closes itself after a first pass or a run of a series, and
// after an "Auto Sim" generation.
//
// A worker that cannot be started, or that ends before its column is
// complete, stops the generation as an abort does and says which column it
// was and what the worker wrote on its error output.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/index/logic/index_generation.h"
#include "app/index/logic/index_step.h"
#include "app/index/logic/multi_index.h"
#include "app/index/widgets/index_window_common.h"
#include "common/records/sim_setup_record.h"
#include "common/run/job_owner.h"

class QPushButton;

namespace zb {
class AppContext;
namespace grid {
class GridView;
}
}  // namespace zb

namespace zb::index {

class frmInd2 : public IndexStepWindow, private multiindex::GenerationListener, private IndexStepListener {
public:
    // The window of `step`, adopted by the owner as `stepId` and not started
    // yet: it listens from the start on.
    frmInd2(AppContext& context, std::shared_ptr<IndexStepJob> step, run::JobId stepId,
            QWidget* parent = nullptr);
    ~frmInd2() override;

    // The generation the step holds (none before its start, nor after a
    // refused one).
    multiindex::IndexGeneration* generation() const { return step_->generation(); }
    // The stage under way (1 the first); 0 before the first.
    int stageNumber() const { return generation() ? generation()->stageNumber() : 0; }
    const multiindex::StageGrid& stageGrid() const { return generation() ? generation()->grid() : noGrid_; }
    // The most workers that ran at once.
    int mostWorkersAlive() const { return generation() ? generation()->mostWorkersAlive() : 0; }
    // The columns whose worker was started in this stage.
    const std::set<int>& startedColumns() const {
        return generation() ? generation()->startedColumns() : noColumns_;
    }
    // The columns whose worker failed.
    const std::set<int>& failedColumns() const {
        return generation() ? generation()->failedColumns() : noColumns_;
    }

    void cmdAbort_Click();
    void cmdChart_Click();
    void cmdTables_Click();

    grid::GridView* G1 = nullptr;
    QPushButton* cmdTables = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // The generation's listener.
    void stageStarted(const multiindex::Stage& stage, const SimSetupRecord& stageSim, bool withInsurance) override;
    void gridChanged() override;
    void stageEnded() override;
    void say(const std::string& message) override;
    void jobProgress(const run::JobProgress& progress) override;
    void jobEnded(run::JobEnd end, const std::string& message) override;
    void stepEnded(const IndexStepOutcome& outcome) override;
    void showButtons();
    // The user's stop (Abort/Pause, or the close box during a generation):
    // asked once; true when the answer was yes and the generation stopped.
    // A question still open when the step ends is moot: it closes, and
    // stops nothing.
    bool askAndStop();
    void paintGrid();

    int lastColumn_ = 9;  // 22 with hole-carding
    const multiindex::StageGrid noGrid_{};
    const std::set<int> noColumns_{};
};

}  // namespace zb::index
