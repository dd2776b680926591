// The print preview of an index-generation report, as the archive browser
// asks for it: the report file (the archive's copy of the run's report, read
// whole when the report is drawn) printed as the index report, whose first
// record the preview's Chart command may chart.
//
// It answers for the index area's port: the index-generation windows of a
// launch open through it too.
#pragma once

#include "app/context/window_ports.h"

namespace zb {

class AppContext;

class IndexReportPreview : public IndexPort {
public:
    explicit IndexReportPreview(AppContext& context) : ctx_(context) {}
    void showIndexReport(QWidget* owner, const std::filesystem::path& reportFile) override;
    // The in-process window (frmInd) or the multi-process one (frmInd2),
    // modal to `owner` without waiting for it; `closed` as it goes.
    void showIndexWindow(QWidget* owner, bool inProcess, std::function<void()> closed) override;

private:
    AppContext& ctx_;
};

}  // namespace zb
