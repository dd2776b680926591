// The in-process index window: the composition-dependent list of the set-up
// with a result column the run fills row by row, and the Abort, Charts,
// Report and Exit buttons. It shows a running index step
// (app/index/logic/index_step.h) of the context's job owner, made and started
// by the index port: the step's run plays off the window's thread and the
// window only listens (each finished row, the progress, the end) and asks
// the owner to stop it (Abort, or the close box during the run). The step
// archives the run's report as "sl<N>.REP" at its end; the Report button
// shows the report where the end left it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/index/logic/cd_run.h"
#include "app/index/logic/cd_run_job.h"
#include "app/index/logic/index_step.h"
#include "app/index/widgets/index_window_common.h"
#include "common/run/job_owner.h"

namespace zb {
class AppContext;
namespace grid {
class GridView;
}
}  // namespace zb

namespace zb::index {

class frmInd : public IndexStepWindow, private CdRunListener, private IndexStepListener {
public:
    // The window of `step`, adopted by the owner as `stepId` and not started
    // yet: it listens from the start on.
    frmInd(AppContext& context, std::shared_ptr<IndexStepJob> step, run::JobId stepId,
           QWidget* parent = nullptr);
    ~frmInd() override;

    // The Abort button: asks, and stops the run when the answer is yes. A
    // question still open when the step ends is moot: it closes, and stops
    // nothing.
    void cmdAbort_Click();
    void cmdChart_Click();

    grid::GridView* GCD = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void fillList();
    void showRow(const CdRowShown& row);
    void runEnded(CdRunEnd end, const std::string& message);
    // The run's listener, and the step's.
    void rowShown(const CdRowShown& row) override { showRow(row); }
    void engineSaid(const std::string& message) override;
    void jobProgress(const run::JobProgress& progress) override;
    void jobEnded(run::JobEnd end, const std::string& message) override;
    void stepEnded(const IndexStepOutcome& outcome) override;

    std::optional<IndexReportRecord> CellReport_;
};

}  // namespace zb::index
