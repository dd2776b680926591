// The index area's port (window_ports.h): the index-generation windows a
// launch opens, and the print preview of an index-generation report as the
// archive browser asks for it (the archive's copy of the run's report, read
// whole when the report is drawn, printed as the index report, whose first
// record the preview's Chart command may chart). The main program registers
// one.
#pragma once

#include <QDialog>
#include <QPointer>

#include "app/context/window_ports.h"

namespace zb {

class AppContext;

namespace index {

class IndexWindows : public IndexPort {
public:
    explicit IndexWindows(AppContext& context) : ctx_(context) {}
    void showIndexReport(QWidget* owner, const std::filesystem::path& reportFile) override;
    // The in-process window (frmInd) or the multi-process one (frmInd2),
    // modal to `owner` without waiting for it, generating what `request`
    // asks; `closed` as it goes.
    void showIndexWindow(QWidget* owner, bool inProcess, IndexGenerationRequest request,
                         std::function<void()> closed) override;
    // Until the window shown last has gone.
    bool indexWindowOpen() override { return !shown_.isNull(); }

private:
    AppContext& ctx_;
    QPointer<QDialog> shown_;
};

}  // namespace index
}  // namespace zb
