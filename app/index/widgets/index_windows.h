// The index area's port (window_ports.h): the index step a launch starts,
// shown in its window, and the print preview of an index-generation report
// as the archive browser asks for it (the archive's copy of the run's
// report, read whole when the report is drawn, printed as the index report,
// whose first record the preview's Chart command may chart). The main
// program registers one.
//
// The step is a job of the context's job owner (app/index/logic/index_step.h),
// made by the run launcher from the set-up in place
// (app/run/qt/index_step_launch.h), which launches it, asks this port for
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

class IndexWindows : public IndexPort {
public:
    explicit IndexWindows(AppContext& context) : ctx_(context) {}
    void showIndexReport(QWidget* owner, const std::filesystem::path& reportFile) override;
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
