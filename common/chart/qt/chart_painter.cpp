// The one chart painter; see chart_painter.h.
#include "common/chart/qt/chart_painter.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCandlestickSeries>
#include <QCandlestickSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QPainter>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QLinearGradient>
#include <QLogValueAxis>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QSplineSeries>
#include <QStackedBarSeries>
#include <QTextDocument>
#include <QTextOption>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "common/chart/qt/title_box.h"
#include "common/format/axis_format.h"

namespace zb::chart {

namespace {

QColor qcolour(const Rgb& c) {
    return QColor(c.red, c.green, c.blue);
}

QColor seriesColour(const ChartDescription& g, int s) {
    return qcolour(seriesColourOf(g, s));
}

double cell(const ChartDescription& g, int row, int s) {
    return g.value(row, s).value_or(0.0);
}

// The values as drawn: shares of each row's sum (in percent) on a percent
// scale, the chart's own otherwise.
std::vector<std::vector<double>> drawnValues(const ChartDescription& g) {
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(g.rows()));
    for (int r = 0; r < g.rows(); ++r) {
        double sum = 0;
        for (int s = 0; s < g.columns(); ++s)
            sum += cell(g, r, s);
        for (int s = 0; s < g.columns(); ++s) {
            double v = cell(g, r, s);
            if (g.valueAxis.scale == AxisScale::PercentOfRow) v = sum != 0 ? v / sum * 100 : 0;
            rows[static_cast<std::size_t>(r)].push_back(v);
        }
    }
    return rows;
}

// Where row r stands along the category axis.
double positionOf(const ChartDescription& g, int r) {
    return g.firstPosition + r;
}

bool spreadCategoryAxis(const ChartDescription& g) {
    return g.categoryAxis.range || g.categoryAxis.mostLabels >= 0 || g.rowLabels.empty();
}

// A category axis spread over the positions: a value axis where the rows
// have no labels and the axis leaves its labels to the chart, else the
// labels at their rows' positions, every one or at most about `mostLabels`
// of them (none where the rows have none). Its range is the description's, or the
// rows' positions (half a place more either side for bars and lines). Bars
// stand at 0, 1, 2, ... whatever the first position: their axis is moved
// back by it.
QAbstractAxis* spreadAxis(const ChartDescription& g, bool bars) {
    const Axis& look = g.categoryAxis;
    const double shift = bars ? -g.firstPosition : 0;
    AxisRange range;
    if (look.range) {
        range = *look.range;
    } else {
        const bool padded = bars || g.kind == ChartKind::Line || g.kind == ChartKind::Combination;
        const double pad = padded ? 0.5 : 0;
        range.low = positionOf(g, 0) - pad;
        range.high = positionOf(g, std::max(g.rows(), 1) - 1) + pad;
    }
    int labelled = 0;
    for (int r = 0; r < g.rows(); ++r)
        if (!g.rowLabel(r).empty()) ++labelled;
    if (labelled == 0 && look.mostLabels < 0) {
        auto* axis = new QValueAxis;
        axis->setRange(range.low + shift, range.high + shift);
        if (look.range) axis->setTickCount(std::max(look.range->ticks, 2));
        return axis;
    }
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(range.low + shift, range.high + shift);
    axis->setStartValue(range.low + shift);
    const int every = look.mostLabels > 0 ? std::max(1, (labelled + look.mostLabels - 1) / look.mostLabels) : 1;
    int seen = 0;
    for (int r = 0; r < g.rows(); ++r) {
        QString label = QString::fromStdString(g.rowLabel(r));
        if (label.isEmpty()) continue;
        if (seen++ % every != 0) continue;
        // Category labels must differ: a repeated one gets a blank more.
        while (axis->categoriesLabels().contains(label))
            label += ' ';
        axis->append(label, positionOf(g, r) + shift);
    }
    return axis;
}

// The category axis: spread over the positions where the description asks
// for it, else every row's label where they fit, else every few.
QAbstractAxis* categoryAxis(const ChartDescription& g, bool bars) {
    if (spreadCategoryAxis(g)) return spreadAxis(g, bars);
    if (bars || g.rows() <= 30) {
        auto* axis = new QBarCategoryAxis;
        QStringList labels;
        std::set<QString> seen;
        for (int r = 0; r < g.rows(); ++r) {
            QString label = QString::fromStdString(g.rowLabel(r));
            // A bar axis needs different labels: a repeated one gets a blank more.
            while (seen.count(label))
                label += ' ';
            seen.insert(label);
            labels << label;
        }
        axis->append(labels);
        // Many rows: the labels stand upright so that each can be read.
        if (g.rows() > 20) axis->setLabelsAngle(-90);
        return axis;
    }
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(positionOf(g, 0), positionOf(g, std::max(g.rows() - 1, 1)));
    axis->setStartValue(positionOf(g, 0));
    const int step = std::max(1, g.rows() / 15);
    std::set<QString> seen;
    for (int r = 0; r < g.rows(); r += step) {
        QString label = QString::fromStdString(g.rowLabel(r));
        if (label.isEmpty()) label = "0";
        if (seen.insert(label).second) axis->append(label, positionOf(g, r));
    }
    return axis;
}

}  // namespace

QString axisLabel(const fmt::AxisText& shown) {
    const QString text = QString::fromStdString(shown.text);
    if (!shown.red) return text;
    // Qt Charts writes a label's rich text: the colour stays with the label
    // whatever colour the axis gives the others.
    return QString("<font color=\"#ff0000\">%1</font>").arg(text.trimmed().toHtmlEscaped());
}

namespace {

// An axis labelled by a pattern at the given ticks.
QAbstractAxis* patternAxis(const std::vector<double>& ticks, const std::string& pattern,
                           const fmt::FormatLocale& locale) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(ticks.front(), ticks.back());
    axis->setStartValue(ticks.front());
    std::set<QString> seen;
    for (const double t : ticks) {
        QString label = axisLabel(fmt::formatAxisNumber(t, pattern, locale));
        while (seen.count(label))
            label += ' ';
        seen.insert(label);
        axis->append(label, t);
    }
    return axis;
}

// A value axis: over its fixed range where it has one, else over nice ends
// around [low, high]; its labels by the pattern; a logarithmic one over
// `log`.
QAbstractAxis* valueAxis(const ChartDescription& g, const Axis& look, double low, double high, bool percentOfRow,
                         const LogRange& log = {}) {
    if (look.scale == AxisScale::Log) {
        auto* axis = new QLogValueAxis;
        axis->setBase(10);
        axis->setRange(log.low, log.high);
        axis->setLabelFormat("%g");
        return axis;
    }
    if (percentOfRow) {
        auto* axis = new QValueAxis;
        axis->setRange(0, 100);
        axis->setLabelFormat("%.0f%%");
        return axis;
    }
    if (look.range) {
        if (look.format.empty()) {
            auto* axis = new QValueAxis;
            axis->setRange(look.range->low, look.range->high);
            axis->setTickCount(std::max(look.range->ticks, 2));
            return axis;
        }
        std::vector<double> ticks;
        for (const AxisTick& tick : axisTicks(look, *look.range, g.locale))
            ticks.push_back(tick.value);
        return patternAxis(ticks, look.format, g.locale);
    }
    const std::vector<double> ticks = niceTicks(low, high);
    if (look.format.empty()) {
        auto* axis = new QValueAxis;
        axis->setRange(ticks.front(), ticks.back());
        axis->setTickCount(static_cast<int>(ticks.size()));
        return axis;
    }
    return patternAxis(ticks, fmt::plainAxisPattern(look.format, ticks.front(), ticks.back()), g.locale);
}

void applyLook(QChart& chart, const ChartDescription& g) {
    const Look& look = g.look;
    if (look.gradient) {
        QLinearGradient gradient(0, 0, 0, 1);
        gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
        gradient.setColorAt(0, qcolour(look.gradientFrom));
        gradient.setColorAt(1, Qt::black);
        chart.setBackgroundBrush(gradient);
    } else {
        chart.setBackgroundBrush(qcolour(look.backdrop));
    }
    if (look.squareCorners) chart.setBackgroundRoundness(0);
    // The title line in bold: at 12 points under the title box, else at the
    // look's size (0: the chart library's own font).
    if (look.titleBox || look.titlePoints > 0) {
        QFont titleFont = chart.titleFont();
        titleFont.setBold(true);
        titleFont.setPointSize(look.titleBox ? 12 : look.titlePoints);
        chart.setTitleFont(titleFont);
    }
    if (look.plotArea) {
        QColor ground = qcolour(*look.plotArea);
        ground.setAlpha(std::clamp(look.plotAreaAlpha, 0, 255));
        chart.setPlotAreaBackgroundBrush(ground);
        chart.setPlotAreaBackgroundVisible(true);
    } else if (look.flat) {
        chart.setPlotAreaBackgroundBrush(QColor(255, 255, 192));
        chart.setPlotAreaBackgroundVisible(true);
    }
    if (look.titleBox) {
        // The chart's own title line holds only the doughnuts' row names,
        // under the title box, on the backdrop (the gradient's top where it
        // has one). White on the flat look's light yellow could not be read:
        // the flat look writes them in the red of the title box instead; on
        // any other ground a colour that does not read there (white on the
        // light grey backdrop) gives way to black or white.
        const Rgb ground = look.gradient ? look.gradientFrom : look.backdrop;
        chart.setTitleBrush(look.flat && look.titleText == Rgb{255, 255, 255}
                                ? QColor(255, 0, 0)
                                : qcolour(readableOn(ground, look.titleText)));
        // The title stands in the title box (title_box.h), which the chart's
        // top margin makes room for.
        chart.setTitle(QString());
        auto* box = new TitleBoxItem(chart, g);
        QMargins margins = chart.margins();
        margins.setTop(static_cast<int>(std::ceil(box->room())));
        chart.setMargins(margins);
    } else {
        chart.setTitleBrush(qcolour(look.titleText));
        chart.setTitle(QString::fromStdString(g.title));
    }
    if (g.margin >= 0) {
        QMargins margins(g.margin, g.margin, g.margin, g.margin);
        if (look.titleBox) margins.setTop(chart.margins().top());
        chart.setMargins(margins);
    }
    if (look.houseFonts) {
        QFont legendFont = chart.legend()->font();
        legendFont.setPointSize(look.largeFonts && !look.flat ? 10 : 8);
        legendFont.setBold(false);
        chart.legend()->setFont(legendFont);
    }
    chart.legend()->setLabelColor(qcolour(look.legendText));
    chart.legend()->setVisible(g.legend);
    switch (g.legendPlace) {
        case LegendPlace::Bottom:
            chart.legend()->setAlignment(Qt::AlignBottom);
            break;
        case LegendPlace::Right:
            chart.legend()->setAlignment(Qt::AlignRight);
            break;
        case LegendPlace::Top:
            chart.legend()->setAlignment(Qt::AlignTop);
            break;
    }
}

// An axis in the look's colours (and sizes), with its title, its grid
// lines and shown or not, as the description's axis says.
void styleAxis(QAbstractAxis* axis, const ChartDescription& g, const Axis& described) {
    if (g.look.houseFonts) {
        QFont font = axis->labelsFont();
        font.setPointSize(g.look.flat ? (g.look.largeFonts ? 10 : 8) : (g.look.largeFonts ? 12 : 10));
        font.setBold(!g.look.flat);
        axis->setLabelsFont(font);
    }
    axis->setLabelsColor(qcolour(g.look.axisText));
    axis->setTitleBrush(qcolour(g.look.axisText));
    if (g.look.axisTitlePoints > 0) {
        QFont font = axis->titleFont();
        font.setPointSize(g.look.axisTitlePoints);
        axis->setTitleFont(font);
    }
    if (!described.title.empty()) axis->setTitleText(QString::fromStdString(described.title));
    axis->setGridLineVisible(described.gridLines);
    axis->setVisible(described.visible);
}

void drawDoughnuts(QChart& chart, const ChartDescription& g) {
    const int rows = std::max(g.rows(), 1);
    for (int r = 0; r < g.rows(); ++r) {
        auto* pie = new QPieSeries;
        pie->setName(QString::fromStdString(g.rowLabel(r)));
        pie->setHorizontalPosition((r + 0.5) / rows);
        // Rings side by side leave each a share of the width: a ring of half
        // its share keeps room beside it for the slices' labels, which the
        // chart would otherwise cut short at the plot's edge.
        const double size = std::min(0.7, 1.0 / rows);
        pie->setPieSize(size);
        pie->setHoleSize(size * 0.5);
        for (int s = 0; s < g.columns(); ++s) {
            const double v = cell(g, r, s);
            auto* slice = pie->append(QString::fromStdString(g.series[static_cast<std::size_t>(s)].name) +
                                          QString(" %1%").arg(v, 0, 'f', 1),
                                      v);
            slice->setColor(seriesColour(g, s));
            slice->setLabelVisible(v > 0);
            slice->setLabelColor(g.look.gradient ? QColor(255, 255, 0) : QColor(0, 0, 255));
            QFont font = slice->labelFont();
            font.setPointSize(10);
            slice->setLabelFont(font);
            slice->setExploded(true);
            slice->setExplodeDistanceFactor(0.1);
        }
        chart.addSeries(pie);
    }
    // The row names stand under the title box, one over each ring.
    if (g.rows() > 0) {
        QStringList names;
        for (const std::string& l : g.rowLabels)
            names << QString::fromStdString(l).toHtmlEscaped();
        chart.setTitle(names.join(QString("&nbsp;").repeated(60)));
    }
}

// Bubbles: three columns per series (x, y, size), one bubble each, its
// name written beside it.
void drawBubbles(QChart& chart, const ChartDescription& g) {
    double xLow = 0, xHigh = 1, yLow = 0, yHigh = 0;
    for (int s = 0; s + 2 < g.columns(); s += 3) {
        xLow = std::min(xLow, cell(g, 0, s));
        xHigh = std::max(xHigh, cell(g, 0, s));
        yLow = std::min(yLow, cell(g, 0, s + 1));
        yHigh = std::max(yHigh, cell(g, 0, s + 1));
    }
    auto* x = new QValueAxis;
    const std::vector<double> xTicks = niceTicks(xLow, xHigh);
    x->setRange(xTicks.front(), xTicks.back());
    x->setTickCount(static_cast<int>(xTicks.size()));
    QAbstractAxis* y = valueAxis(g, g.valueAxis, yLow, yHigh, false);
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    styleAxis(x, g, g.categoryAxis);
    styleAxis(y, g, g.valueAxis);
    for (int s = 0; s + 2 < g.columns(); s += 3) {
        auto* bubble = new QScatterSeries;
        bubble->setName(QString::fromStdString(g.series[static_cast<std::size_t>(s)].name));
        bubble->setMarkerSize(std::max(8.0, cell(g, 0, s + 2) * 100));
        bubble->setColor(qcolour(turnColour(s / 3)));
        bubble->append(cell(g, 0, s), cell(g, 0, s + 1));
        bubble->setPointLabelsVisible(true);
        bubble->setPointLabelsFormat(bubble->name());
        bubble->setPointLabelsColor(qcolour(g.look.axisText));
        chart.addSeries(bubble);
        bubble->attachAxis(x);
        bubble->attachAxis(y);
    }
}

// High-low bars: two columns per series (low, high), one bar per row from
// the low to the high in the series' colour; the rows labelled along the
// category axis where the description labels them.
void drawHighLow(QChart& chart, const ChartDescription& g) {
    auto* x = new QBarCategoryAxis;
    QStringList labels;
    for (int r = 0; r < g.rows(); ++r)
        labels << (g.rowLabels.empty() ? QString::number(r + 1) : QString::fromStdString(g.rowLabel(r)));
    x->append(labels);
    x->setLabelsVisible(!g.rowLabels.empty());
    double low = 0, high = 1;
    bool any = false;
    for (int r = 0; r < g.rows(); ++r)
        for (int s = 0; s + 1 < g.columns(); s += 2) {
            low = any ? std::min(low, cell(g, r, s)) : cell(g, r, s);
            high = any ? std::max(high, cell(g, r, s + 1)) : cell(g, r, s + 1);
            any = true;
        }
    QAbstractAxis* y = valueAxis(g, g.valueAxis, low, high, false);
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    styleAxis(x, g, g.categoryAxis);
    styleAxis(y, g, g.valueAxis);
    for (int s = 0; s + 1 < g.columns(); s += 2) {
        auto* bars = new QCandlestickSeries;
        bars->setName(QString::fromStdString(g.series[static_cast<std::size_t>(s)].name));
        bars->setIncreasingColor(seriesColour(g, s));
        bars->setDecreasingColor(seriesColour(g, s));
        for (int r = 0; r < g.rows(); ++r) {
            const double from = cell(g, r, s), to = cell(g, r, s + 1);
            bars->append(new QCandlestickSet(from, to, from, to, static_cast<qreal>(r)));
        }
        chart.addSeries(bars);
        bars->attachAxis(x);
        bars->attachAxis(y);
    }
}

// A chart with nothing to draw says why, in the middle of its plot, in the
// colour of its axis text.
void showNote(QChart& chart, const ChartDescription& g) {
    auto* note = new QGraphicsTextItem(&chart);
    note->setObjectName("note");
    note->setPlainText(QString::fromStdString(g.note));
    note->setDefaultTextColor(qcolour(g.look.axisText));
    QFont font = note->font();
    font.setPointSize(11);
    note->setFont(font);
    const auto place = [&chart, note](const QRectF& plot) {
        note->setTextWidth(std::max(plot.width() * 0.8, 200.0));
        note->document()->setDefaultTextOption(QTextOption(Qt::AlignCenter));
        const QRectF shown = note->boundingRect();
        note->setPos(plot.center().x() - shown.width() / 2, plot.center().y() - shown.height() / 2);
    };
    QObject::connect(&chart, &QChart::plotAreaChanged, note, place);
    place(chart.plotArea());
}

}  // namespace

QChart* drawChart(const ChartDescription& g) {
    auto* chart = new QChart;
    applyLook(*chart, g);
    if (!g.note.empty()) {
        showNote(*chart, g);
        return chart;
    }
    if (g.kind == ChartKind::Doughnut) {
        drawDoughnuts(*chart, g);
        return chart;
    }
    if (g.kind == ChartKind::Bubble) {
        drawBubbles(*chart, g);
        return chart;
    }
    if (g.kind == ChartKind::HighLow) {
        drawHighLow(*chart, g);
        return chart;
    }
    const auto values = drawnValues(g);
    const bool percentOfRow = g.valueAxis.scale == AxisScale::PercentOfRow;
    const bool log = g.valueAxis.scale == AxisScale::Log;
    bool anyBars = false;
    for (int s = 0; s < g.columns(); ++s)
        anyBars = anyBars || seriesDrawOf(g, s) == SeriesDraw::Bar;
    // A cell never written is 0, or left out of its line or area where the
    // description asks.
    const auto written = [&g](std::size_t r, int s) {
        return !g.leaveOutMissing || g.value(static_cast<int>(r), s).has_value();
    };

    // The ranges of the two value axes, stacks summed.
    double low[2] = {0, 0}, high[2] = {0, 0};
    double leastAboveZero = std::numeric_limits<double>::infinity();
    std::vector<double> stackTop(values.size(), 0.0);
    for (std::size_t r = 0; r < values.size(); ++r)
        for (int s = 0; s < g.columns(); ++s) {
            const int side = g.series[static_cast<std::size_t>(s)].secondaryAxis ? 1 : 0;
            double v = values[r][static_cast<std::size_t>(s)];
            if (g.stacked) v = stackTop[r] += v;
            low[side] = std::min(low[side], v);
            high[side] = std::max(high[side], v);
            if (side == 0 && v > 0) leastAboveZero = std::min(leastAboveZero, v);
        }
    // A log scale runs over the decades the values reach; nothing reaches 0.
    const LogRange logRange = logRangeOf(leastAboveZero, high[0]);
    // An area not stacked on a fixed range stands on its low end; every
    // other area on its stack's base, on 0, or on the low end of a log scale.
    const bool flatFloor = !g.stacked && !log && g.valueAxis.range.has_value();
    const double areaFloor = flatFloor ? g.valueAxis.range->low : 0.0;

    QAbstractAxis* x = categoryAxis(g, anyBars);
    QAbstractAxis* y = valueAxis(g, g.valueAxis, low[0], high[0], percentOfRow, logRange);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    styleAxis(x, g, g.categoryAxis);
    styleAxis(y, g, g.valueAxis);
    QAbstractAxis* y2 = nullptr;
    if (g.secondaryAxis.visible) {
        y2 = valueAxis(g, g.secondaryAxis, low[1], high[1], false);
        chart->addAxis(y2, Qt::AlignRight);
        styleAxis(y2, g, g.secondaryAxis);
    }
    const auto attach = [&](QAbstractSeries* series, bool secondary) {
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(secondary && y2 ? y2 : y);
    };

    // Bars first, so that lines and areas stand in front of them.
    QAbstractBarSeries* bars = nullptr;
    bool barsSecondary = false;
    std::vector<double> base(values.size(), 0.0);
    for (int s = 0; s < g.columns(); ++s) {
        const Series& shape = g.series[static_cast<std::size_t>(s)];
        const QString name = QString::fromStdString(shape.name);
        switch (seriesDrawOf(g, s)) {
            case SeriesDraw::Bar: {
                if (!bars)
                    bars = g.stacked ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                     : static_cast<QAbstractBarSeries*>(new QBarSeries);
                auto* set = new QBarSet(name);
                for (const auto& row : values)
                    *set << row[static_cast<std::size_t>(s)];
                set->setColor(seriesColour(g, s));
                if (g.look.barsEdgedInColour) set->setBorderColor(seriesColour(g, s));
                if (!shape.marked.empty()) {
                    // The marked rows' bars in the mark colour.
                    set->setSelectedColor(qcolour(shape.markColour));
                    for (const int m : shape.marked)
                        if (m >= 0 && m < set->count()) set->selectBar(m);
                }
                bars->append(set);
                barsSecondary = barsSecondary || shape.secondaryAxis;
                break;
            }
            case SeriesDraw::Line: {
                QLineSeries* line = g.smoothed ? new QSplineSeries : new QLineSeries;
                line->setName(name);
                for (std::size_t r = 0; r < values.size(); ++r)
                    if (written(r, s))
                        line->append(positionOf(g, static_cast<int>(r)), values[r][static_cast<std::size_t>(s)]);
                QPen pen(seriesColour(g, s));
                pen.setWidth(std::max(shape.penWidth, 2));
                line->setPen(pen);
                attach(line, shape.secondaryAxis);
                break;
            }
            default: {
                // An area over its stack's base, or over 0 (the low end of a
                // log scale, where nothing reaches 0), or over the floor.
                QLineSeries* upper = g.smoothed ? new QSplineSeries : new QLineSeries;
                auto* lower = new QLineSeries;
                for (std::size_t r = 0; r < values.size(); ++r) {
                    if (!written(r, s)) continue;
                    const double v = values[r][static_cast<std::size_t>(s)];
                    const double from = g.stacked ? base[r] : 0.0;
                    double to = from + v;
                    if (log) to = std::max(to, logRange.low);
                    const double at = positionOf(g, static_cast<int>(r));
                    upper->append(at, to);
                    if (!flatFloor) lower->append(at, log ? logRange.low : from);
                    if (g.stacked) base[r] = from + v;
                }
                if (flatFloor) {
                    // On a fixed range the floor is its low end: only its
                    // two ends are needed.
                    lower->append(positionOf(g, 0), areaFloor);
                    lower->append(positionOf(g, std::max<int>(static_cast<int>(values.size()), 1) - 1), areaFloor);
                }
                auto* area = new QAreaSeries(upper, lower);
                upper->setParent(area);
                lower->setParent(area);
                area->setName(name);
                QColor colour = seriesColour(g, s);
                area->setPen(QPen(colour.darker(std::max(g.look.areaEdgeDarkness, 100)), 1));
                if (!g.stacked && g.look.seeThroughAreas) colour.setAlpha(170);
                area->setBrush(colour);
                attach(area, shape.secondaryAxis);
                break;
            }
        }
    }
    if (bars) {
        if (g.barWidth > 0) bars->setBarWidth(g.barWidth);
        chart->addSeries(bars);
        bars->attachAxis(x);
        bars->attachAxis(barsSecondary && y2 ? y2 : y);
        // Behind the lines and areas drawn before them.
        bars->setProperty("zValue", -1);
    }
    return chart;
}

void paintChart(QPainter& painter, const QRectF& target, const ChartDescription& description) {
    QChartView view;
    view.setRenderHint(QPainter::Antialiasing);
    // A view comes with a chart of its own, which the chart set in its place
    // would leave behind.
    QChart* own = view.chart();
    view.setChart(drawChart(description));
    delete own;
    // A view that is never shown lays its chart out at no size of its own:
    // shown off the screen at the target's size, the chart fills the whole
    // target (not a part of it of the view's first shape).
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(target.size().toSize());
    view.show();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    view.render(&painter, target, view.viewport()->rect(), Qt::IgnoreAspectRatio);
    painter.restore();
}

QImage chartPicture(const ChartDescription& description, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), description);
    return image;
}

}  // namespace zb::chart
