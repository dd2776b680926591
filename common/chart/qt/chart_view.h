// The one chart view: shows a chart description as the one painter
// (chart_painter.h) draws it, and draws it again whole when it is handed a
// new description.
#pragma once

#include <QChartView>

#include "common/chart/chart_description.h"

namespace zb::chart {

class ChartView : public QChartView {
public:
    explicit ChartView(QWidget* parent = nullptr);

    void setDescription(ChartDescription description);
    const ChartDescription& description() const { return description_; }

private:
    ChartDescription description_;
};

}  // namespace zb::chart
