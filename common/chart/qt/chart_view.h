// The one chart view: draws a chart description (chart_description.h) with
// Qt Charts, each kind by its own builder, and draws it again whole when it
// is handed a new description. An axis with a format pattern shows its tick
// labels as the pattern writes them; without one, the chart's own.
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

// The chart a description stands for; the caller owns it.
QChart* buildChart(const ChartDescription& description);

}  // namespace zb::chart
