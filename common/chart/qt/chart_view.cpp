// The one chart view; see chart_view.h.
#include "common/chart/qt/chart_view.h"

#include <algorithm>

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

namespace zb::chart {
namespace {

QColor colourOf(Colour c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// An axis as the description gives it: a value axis with the chart's own
// labels, or, with a format pattern, labels written by the pattern at the
// ticks.
QAbstractAxis* makeAxis(const Axis& axis) {
    QAbstractAxis* made = nullptr;
    if (axis.format.empty()) {
        auto* values = new QValueAxis;
        values->setRange(axis.low, axis.high);
        values->setTickCount(std::max(axis.ticks, 2));
        made = values;
    } else {
        auto* labelled = new QCategoryAxis;
        labelled->setRange(axis.low, axis.high);
        labelled->setStartValue(axis.low);
        labelled->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        for (const AxisTick& tick : axisTicks(axis))
            labelled->append(QString::fromStdString(tick.label), tick.value);
        made = labelled;
    }
    if (!axis.title.empty()) made->setTitleText(QString::fromStdString(axis.title));
    made->setVisible(axis.visible);
    return made;
}

// The area kind: each series' line over the positions 1..n, filled down to
// the value axis's low end.
void addAreas(QChart& chart, const ChartDescription& d, QAbstractAxis* x, QAbstractAxis* y) {
    for (const Series& s : d.series) {
        auto* upper = new QLineSeries;
        for (std::size_t p = 0; p < s.values.size(); ++p)
            upper->append(static_cast<qreal>(p + 1), s.values[p]);
        auto* lower = new QLineSeries;
        lower->append(1, d.valueAxis.low);
        lower->append(static_cast<qreal>(std::max<std::size_t>(s.values.size(), 1)), d.valueAxis.low);
        auto* area = new QAreaSeries(upper, lower);
        // The area does not own its edges: they go with it.
        upper->setParent(area);
        lower->setParent(area);
        area->setName(QString::fromStdString(s.name));
        area->setColor(colourOf(s.colour));
        chart.addSeries(area);
        area->attachAxis(x);
        area->attachAxis(y);
    }
}

// The bar kind: one set per series, its marked values in the mark colour.
void addBars(QChart& chart, const ChartDescription& d, QAbstractAxis* x, QAbstractAxis* y) {
    auto* bars = new QBarSeries;
    for (const Series& s : d.series) {
        auto* set = new QBarSet(QString::fromStdString(s.name));
        for (double v : s.values) set->append(v);
        set->setColor(colourOf(s.colour));
        set->setBorderColor(colourOf(s.colour));
        set->setSelectedColor(colourOf(s.markColour));
        for (int m : s.marked)
            if (m >= 0 && m < static_cast<int>(s.values.size())) set->selectBar(m);
        bars->append(set);
    }
    bars->setBarWidth(0.9);
    chart.addSeries(bars);
    bars->attachAxis(x);
    bars->attachAxis(y);
}

// The line kind: each series' values joined over the positions 1..n.
void addLines(QChart& chart, const ChartDescription& d, QAbstractAxis* x, QAbstractAxis* y) {
    for (const Series& s : d.series) {
        auto* line = new QLineSeries;
        for (std::size_t p = 0; p < s.values.size(); ++p)
            line->append(static_cast<qreal>(p + 1), s.values[p]);
        line->setName(QString::fromStdString(s.name));
        line->setColor(colourOf(s.colour));
        chart.addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
}

// The category axis of bars and lines: the positions of the values (bars
// stand at 0..n-1, lines at 1..n), labelled with a few of the description's
// labels when it has them.
QAbstractAxis* makePositionAxis(const ChartDescription& d, const Axis& range) {
    const double shift = d.kind == ChartKind::Bars ? -1 : 0;
    if (d.labels.empty()) {
        Axis moved = range;
        moved.low += shift - 0.5;
        moved.high += shift + 0.5;
        return makeAxis(moved);
    }
    auto* labelled = new QCategoryAxis;
    const int n = static_cast<int>(d.labels.size());
    labelled->setRange(range.low + shift - 0.5, range.high + shift + 0.5);
    labelled->setStartValue(range.low + shift - 0.5);
    labelled->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const int every = std::max(1, (n + 7) / 8);
    for (int i = 0; i < n; i += every)
        labelled->append(QString::fromStdString(d.labels[static_cast<std::size_t>(i)]), i + 1 + shift);
    if (!range.title.empty()) labelled->setTitleText(QString::fromStdString(range.title));
    labelled->setVisible(range.visible);
    return labelled;
}

}  // namespace

QChart* buildChart(const ChartDescription& d) {
    auto* chart = new QChart;
    if (!d.title.empty()) chart->setTitle(QString::fromStdString(d.title));
    Axis category = categoryRange(d);
    QAbstractAxis* x = d.kind == ChartKind::Area ? makeAxis(category) : makePositionAxis(d, category);
    QAbstractAxis* y = makeAxis(d.valueAxis);
    chart->addAxis(y, Qt::AlignLeft);
    chart->addAxis(x, Qt::AlignBottom);
    switch (d.kind) {
        case ChartKind::Area:
            addAreas(*chart, d, x, y);
            break;
        case ChartKind::Bars:
            addBars(*chart, d, x, y);
            break;
        case ChartKind::Lines:
            addLines(*chart, d, x, y);
            break;
    }
    chart->legend()->setVisible(d.legend);
    if (d.margin >= 0) chart->setMargins(QMargins(d.margin, d.margin, d.margin, d.margin));
    return chart;
}

ChartView::ChartView(QWidget* parent) : QChartView(parent) {}

void ChartView::setDescription(ChartDescription description) {
    description_ = std::move(description);
    QChart* old = chart();
    setChart(buildChart(description_));
    delete old;
}

}  // namespace zb::chart
