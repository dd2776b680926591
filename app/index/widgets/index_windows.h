// The index area's port (window_ports.h): the index step a launch starts,
// shown in its window, and the print preview of an index-generation report
// as the archive browser asks for it (the archive's copy of the run's
// report, read whole when the report is drawn, printed as the index report,
// whose first record the preview's Chart command may chart). The main
// program registers one.
//
// The step is a job of the context's job owner (app/index/logic/index_step.h),
// made here from the set-up in place; the run launcher launches it, asks for
// its window by its id and starts it once the window listens. The window
// only listens to it and asks the owner to stop it.
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

#include "app/context/window_ports.h"
#include "app/index/logic/index_step.h"
#include "common/run/job_owner.h"

namespace zb {

class AppContext;

namespace index {

// What the run's clock and the index database's reads are, where a test
// gives its own.
struct IndexStepTerms {
    double pollSeconds = 2.5;
    RunClock* clock = nullptr;  // the steady clock when none is given
};

// The index step for the set-up in place, made from the context (the data
// folder, the configuration, the settings, the index engine, the run's
// workers); what it says goes to the user once the owner's step has returned.
std::shared_ptr<IndexStepJob> makeIndexStep(AppContext& ctx, bool inProcess,
                                            const IndexGenerationRequest& request,
                                            const IndexStepTerms& terms = {});
// The terms an index step is launched under, as a sub-job of `underJob`
// (0: of the job whose step runs now, if any).
run::JobTerms indexStepTerms(AppContext& ctx, std::uint64_t underJob);
// Hands `job` to the owner under those terms; its id (0, the owner's word
// shown, when refused).
run::JobId adoptIndexStep(AppContext& ctx, const std::shared_ptr<IndexStepJob>& job, std::uint64_t underJob);
// Starts the adopted `job` as a step of the owner.
void startIndexStep(AppContext& ctx, const std::shared_ptr<IndexStepJob>& job, run::JobId id);

class IndexWindows : public IndexPort {
public:
    explicit IndexWindows(AppContext& context) : ctx_(context) {}
    void showIndexReport(QWidget* owner, const std::filesystem::path& reportFile) override;
    MadeJob makeIndexStep(bool inProcess, const IndexGenerationRequest& request) override;
    // The window on the launched step (frmInd in process, frmInd2 on
    // workers), listening to it, modal to `owner` without waiting for it.
    void showIndexWindow(QWidget* owner, bool inProcess, std::uint64_t job) override;
    // Until the window shown last has gone.
    bool indexWindowOpen() override { return !shown_.isNull(); }

private:
    AppContext& ctx_;
    QPointer<QDialog> shown_;
};

}  // namespace index
}  // namespace zb
