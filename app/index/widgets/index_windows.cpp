// The index area's port; see index_windows.h.
#include "app/index/widgets/index_windows.h"

#include "app/context/app_context.h"
#include "app/index/widgets/frm_ind.h"
#include "app/index/widgets/frm_ind2.h"
#include "app/index/widgets/index_window_common.h"
#include "common/report/index_report.h"
#include "common/report/qt/report_date.h"
#include "common/report/report_kinds.h"

namespace zb::index {

void IndexWindows::showIndexReport(QWidget* owner, const std::filesystem::path& reportFile) {
    ReportJob job;
    job.kind = report::kIndexReport;
    job.preview = true;
    job.indexChartFlag = true;
    job.draw = [inputs = report::IndexReportInputs{reportFile, "ZbData", report::reportDateText()}](
                   report::ReportDocument& doc) { report::PrintIndexReport(doc, inputs); };
    ctx_.reports().requestReport(owner, job);
}

void IndexWindows::showIndexWindow(QWidget* owner, bool inProcess, std::uint64_t id) {
    auto job = std::dynamic_pointer_cast<IndexStepJob>(ctx_.jobs().shared(id));
    if (!job) return;
    QDialog* window = inProcess ? static_cast<QDialog*>(new frmInd(ctx_, job, id, owner))
                                : static_cast<QDialog*>(new frmInd2(ctx_, job, id, owner));
    window->setAttribute(Qt::WA_DeleteOnClose);
    shown_ = window;
    // Modal to its owner without an event loop of its own: the launch waits
    // for the step's job, then for the window to go. The window listens
    // from the step's start on.
    window->open();
}

}  // namespace zb::index
