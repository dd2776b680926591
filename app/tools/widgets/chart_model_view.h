// The chart window's chart: the model described (chart_model_description.h)
// and drawn by the one chart view, with the model's footnote beneath it.
#pragma once

#include <QWidget>

#include "app/tools/logic/chart_model.h"

class QChartView;
class QLabel;

namespace zb::chart {
class ChartView;
}

namespace zb::tools {

class ChartModelView : public QWidget {
public:
    explicit ChartModelView(QWidget* parent = nullptr);
    void setModel(const ChartModel& model);
    QChartView* chartView() const;

private:
    chart::ChartView* view_ = nullptr;
    QLabel* footnote_ = nullptr;
};

}  // namespace zb::tools
