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

#include <QDialog>
#include <memory>
#include <optional>

#include "app/index/logic/cd_run.h"
#include "app/index/logic/cd_run_job.h"
#include "app/index/logic/index_step.h"
#include "app/run/logic/run_flags.h"
#include "common/run/job_owner.h"

class QLabel;
class QPushButton;

namespace zb {
class AppContext;
namespace grid {
class GridView;
}
}  // namespace zb

namespace zb::index {

class frmInd : public QDialog, private CdRunListener, private IndexStepListener {
public:
    // The window of `step`, adopted by the owner as `stepId` and not started
    // yet: it listens from the start on.
    frmInd(AppContext& context, std::shared_ptr<IndexStepJob> step, run::JobId stepId,
           QWidget* parent = nullptr);
    ~frmInd() override;

    bool running() const { return flags_.running(); }
    // The Abort button: asks, and stops the run when the answer is yes.
    void cmdAbort_Click();
    void cmdChart_Click();
    void cmdPrint_Click();

    grid::GridView* GCD = nullptr;
    QPushButton* cmdAbort = nullptr;
    QPushButton* cmdChart = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* BoxT4 = nullptr;
    QLabel* BoxT5 = nullptr;
    QLabel* BoxT6 = nullptr;
    QLabel* BoxT0 = nullptr;
    // The run's progress: share done, rate, time elapsed and left.
    QLabel* lblProgress = nullptr;
    // The archive number the step's report was stored under (0 none yet).
    int archivedAs() const { return step_->ended() ? step_->outcome().archivedAs : 0; }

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

    AppContext& ctx_;
    run::JobRunFlags flags_;  // the run under way, and the shared stop flag
    std::shared_ptr<IndexStepJob> step_;
    run::JobId stepId_ = 0;  // the step as the context's job owner knows it
    run::JobProgress lastProgress_;
    std::optional<IndexReportRecord> CellReport_;
};

}  // namespace zb::index
