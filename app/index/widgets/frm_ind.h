// The in-process index window: the composition-dependent list of the set-up
// with a result column the run fills row by row, and the Abort, Charts,
// Report and Exit buttons. The run is a run job (app/index/logic/cd_run_job.h)
// of the context's job owner, which ticks it: it plays off the window's
// thread and hands each finished row to the window on its ticks. Closing the window
// archives the run's report as "sl<N>.REP".
#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "app/index/logic/cd_run.h"
#include "app/index/logic/cd_run_job.h"
#include "app/run/logic/run_flags.h"

class QLabel;
class QPushButton;

namespace zb {
class AppContext;
namespace grid {
class GridView;
}
}  // namespace zb

namespace zb::index {

class frmInd : public QDialog, private CdRunListener {
public:
    frmInd(AppContext& context, QWidget* parent = nullptr);
    ~frmInd() override;

    // The run starts when the window first shows; tests may start it
    // themselves (it runs once per window).
    void startRun();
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
    // The archive number the window's report was stored under (0 none yet).
    int archivedAs() const { return archivedAs_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void fillList();
    void showRow(const CdRowShown& row);
    void runEnded(CdRunEnd end, const std::string& message);
    // The run's listener.
    void rowShown(const CdRowShown& row) override { showRow(row); }
    void engineSaid(const std::string& message) override;
    void jobProgress(const run::JobProgress& progress) override;
    void jobEnded(run::JobEnd end, const std::string& message) override;
    bool unload();

    AppContext& ctx_;
    bool Activated_ = false;
    run::JobRunFlags flags_;  // the run under way, and the shared stop flag
    bool unloaded_ = false;
    bool stopped_ = false;  // the run ended before its last row
    int archivedAs_ = 0;
    std::shared_ptr<CdRunJob> job_ = std::make_shared<CdRunJob>();
    run::JobId jobId_ = 0;  // the run as the context's job owner knows it
    run::JobProgress lastProgress_;
    std::optional<IndexReportRecord> CellReport_;
};

}  // namespace zb::index
