// The one chart view; see chart_view.h.
#include "common/chart/qt/chart_view.h"

#include <QChart>

#include "common/chart/qt/chart_painter.h"

namespace zb::chart {

ChartView::ChartView(QWidget* parent) : QChartView(parent) {}

void ChartView::setDescription(ChartDescription description) {
    description_ = std::move(description);
    QChart* old = chart();
    setChart(drawChart(description_));
    delete old;
}

}  // namespace zb::chart
