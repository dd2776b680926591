// The tools area's answer to the charts port: the chart window on a
// request (modal, or the one modeless window of the spreadsheet's
// selection) and the calculators window, whose selection and saved inputs
// last from one opening to the next.
#pragma once

#include <QDialog>
#include <QPointer>

#include "app/context/window_ports.h"
#include "app/tools/logic/calculators_frame.h"

namespace zb {
class AppContext;
}

namespace zb::tools {

class ChartWindow;

class ChartWindows : public ChartsPort {
public:
    explicit ChartWindows(AppContext& context) : ctx_(context) {}
    ~ChartWindows() override;
    void showChart(QWidget* owner, const ChartRequest& request, bool modal) override;
    void showCalculators(QWidget* owner, const ViewerFigures* fromViewer) override;
    void showParameters(QWidget* owner, const ParametersSource* fromViewer) override;

private:
    AppContext& ctx_;
    CalculatorsState calculators_;
    QPointer<ChartWindow> modeless_;
    QPointer<QDialog> parameters_;  // the view beside the results window
};

}  // namespace zb::tools
