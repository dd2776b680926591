// The in-process index window: the composition-dependent list of the set-up
// with a result column the run fills row by row, and the Abort, Charts,
// Report and Exit buttons. The run plays on a thread of the window; each
// finished row reaches the window by a queued call. Closing the window
// archives the run's report as "sl<N>.REP".
#pragma once

#include <QDialog>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "app/index/logic/cd_run.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace zb {
class AppContext;
}

namespace zb::index {

class frmInd : public QDialog {
public:
    frmInd(AppContext& context, QWidget* parent = nullptr);
    ~frmInd() override;

    // The run starts when the window first shows; tests may start it
    // themselves (it runs once per window).
    void startRun();
    bool running() const { return SimRunning_; }
    // The Abort button: asks, and stops the run when the answer is yes.
    void cmdAbort_Click();
    void cmdChart_Click();
    void cmdPrint_Click();

    QTableWidget* GCD = nullptr;
    QPushButton* cmdAbort = nullptr;
    QPushButton* cmdChart = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* BoxT4 = nullptr;
    QLabel* BoxT5 = nullptr;
    QLabel* BoxT6 = nullptr;
    QLabel* BoxT0 = nullptr;
    // The archive number the window's report was stored under (0 none yet).
    int archivedAs() const { return archivedAs_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void fillList();
    void showRow(const CdRowShown& row);
    void runEnded(const CdRunOutcome& outcome, const std::vector<std::string>& engineMessages);
    bool unload();

    AppContext& ctx_;
    bool Activated_ = false;
    bool SimRunning_ = false;
    bool unloaded_ = false;
    bool stopped_ = false;  // the run ended before its last row
    int archivedAs_ = 0;
    std::atomic<bool> abort_{false};
    std::thread runThread_;
    std::optional<IndexReportRecord> CellReport_;
    SimSetupRecord runSim_;
};

}  // namespace zb::index
