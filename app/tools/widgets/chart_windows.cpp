// The tools area's answer to the charts port; see chart_windows.h.
#include "app/tools/widgets/chart_windows.h"

#include "app/tools/widgets/calculators_window.h"
#include "app/tools/widgets/chart_window.h"
#include "app/tools/widgets/frm_parm.h"

namespace zb::tools {

ChartWindows::~ChartWindows() {
    if (modeless_) delete modeless_.data();
    if (parameters_) delete parameters_.data();
}

void ChartWindows::showChart(QWidget* owner, const ChartRequest& request, bool modal) {
    if (modal) {
        // A window of its own, even while the modeless one is open.
        ChartWindow window(ctx_, request, owner);
        window.exec();
        return;
    }
    if (modeless_) {
        // The open chart of a selection comes forward unchanged.
        modeless_->show();
        modeless_->raise();
        modeless_->activateWindow();
        return;
    }
    modeless_ = new ChartWindow(ctx_, request, owner);
    modeless_->setAttribute(Qt::WA_DeleteOnClose);
    modeless_->setModal(false);
    modeless_->show();
}

void ChartWindows::showCalculators(QWidget* owner, const ViewerFigures* fromViewer) {
    std::optional<ViewerFigures> viewer;
    if (fromViewer) viewer = *fromViewer;
    CalculatorsWindow window(ctx_, calculators_, std::move(viewer), owner);
    window.exec();
}

void ChartWindows::showParameters(QWidget* owner, const ParametersSource* fromViewer) {
    if (fromViewer) {
        frmParm window(ctx_, fromViewer, owner);
        window.exec();
        return;
    }
    if (!parameters_) {
        parameters_ = new frmParm(ctx_, nullptr, owner);
        parameters_->setAttribute(Qt::WA_DeleteOnClose);
        parameters_->setModal(false);
    }
    parameters_->show();
    parameters_->raise();
    parameters_->activateWindow();
}

}  // namespace zb::tools
