// Draws the chart window's model with Qt Charts: line charts as lines, area
// charts as filled areas (the largest series at the back), the row labels
// along the x axis, the value axis in the model's number pattern, and the
// house look: a light yellow ground with blue labels in the flat look, a
// green-to-black ground with yellow labels in the three-dimensional one.
#pragma once

#include <QWidget>

#include "app/tools/logic/chart_model.h"

class QChart;
class QChartView;
class QLabel;

namespace zb::tools {

// The chart a model stands for; the caller owns it.
QChart* drawChartModel(const ChartModel& model);

// The chart with the model's footnote beneath it.
class ChartModelView : public QWidget {
public:
    explicit ChartModelView(QWidget* parent = nullptr);
    void setModel(const ChartModel& model);
    QChartView* chartView() const { return view_; }

private:
    QChartView* view_ = nullptr;
    QLabel* footnote_ = nullptr;
};

}  // namespace zb::tools
