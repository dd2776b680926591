// "Chart it!" in the viewer window: the chart dialog, the chart window
// through the chart port, and the guarded opening of archives through the
// analysis link (app/quillam/viewer/penetration_charting.h decides the rest).
#pragma once

#include <functional>

#include "app/quillam/viewer/penetration_charting.h"
#include "app/quillam/viewer/viewer_analysis_link.h"

class QWidget;

namespace zb {
class AppContext;
}

namespace zb::quillam {

class ViewerChartIt : public ChartingPort {
public:
    ViewerChartIt(AppContext& ctx, QWidget* owner, ViewerState& state, ViewerSettings& cells, ViewerWidgets& widgets,
                  WidgetAnalysis& analysis, ViewerAnalysisLink& link);

    // Charts until the dialog is cancelled (or once for a chart button given).
    void chart(int preselected, std::int32_t shownArchive);
    // Run after the charting: the window lays its widgets out, recalculates
    // and is shown again.
    std::function<void()> onAfter;
    // Replaces the dialog (tests answer it).
    std::function<ChartChoice(int preselected)> dialog;

    ChartChoice chooseChart(int preselected) override;
    void showChart(const ChartRequest& request) override;
    bool openArchive(std::int32_t number) override;
    std::string shownName() override;
    void afterCharting() override;

private:
    AppContext& ctx_;
    QWidget* owner_;
    ViewerSettings& cells_;
    ViewerAnalysisLink& link_;
    PenetrationCharting charting_;
};

}  // namespace zb::quillam
