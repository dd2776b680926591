// The chart window's chart: the model described (chart_model_description.h)
// and drawn by the one chart view, or in three dimensions on the 3-D page
// (common/chart/qt/chart_page_3d.h) where its description has a 3-D view and
// the display can draw one, with the model's footnote beneath it.
#pragma once

#include <QImage>
#include <QWidget>

#include "app/tools/logic/chart_model.h"
#include "app/tools/logic/chart_model_description.h"

class QChartView;
class QLabel;
class QStackedWidget;
class QWindow;

namespace zb::chart {
class ChartView;
class ThreeDPage;
}  // namespace zb::chart

namespace zb::tools {

class ChartModelView : public QWidget {
public:
    explicit ChartModelView(QWidget* parent = nullptr);
    void setModel(const ChartModel& model, const ChartWindowLook& look = {});
    QChartView* chartView() const;
    // The description drawn last.
    const chart::ChartDescription& description() const;
    // The 3-D graph shown, or nothing when the chart is drawn flat.
    QWindow* graph3D() const;
    // The chart as shown, drawn into a picture of the given size: the 3-D
    // graph where one is shown, else the flat chart.
    QImage picture(QSize size) const;

private:
    QStackedWidget* plot_ = nullptr;
    chart::ChartView* view_ = nullptr;
    chart::ThreeDPage* page3D_ = nullptr;
    QLabel* footnote_ = nullptr;
};

}  // namespace zb::tools
