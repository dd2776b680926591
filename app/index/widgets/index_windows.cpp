// The index area's port; see index_windows.h.
#include "app/index/widgets/index_windows.h"

#include "app/context/app_context.h"
#include "app/index/widgets/frm_ind.h"
#include "app/index/widgets/frm_ind2.h"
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

void IndexWindows::showIndexWindow(QWidget* owner, bool inProcess, IndexGenerationRequest request,
                                   std::function<void()> closed) {
    frmInd2::Options options;
    options.request = request;
    QDialog* window = inProcess ? static_cast<QDialog*>(new frmInd(ctx_, owner))
                                : static_cast<QDialog*>(new frmInd2(ctx_, options, owner));
    window->setAttribute(Qt::WA_DeleteOnClose);
    shown_ = window;
    // Told once, as the window goes (its close has archived its report).
    QObject::connect(window, &QObject::destroyed, [closed = std::move(closed)] {
        if (closed) closed();
    });
    // Modal to its owner without an event loop of its own: the launch
    // follows the window through `closed`.
    window->open();
}

}  // namespace zb::index
