// Draws a graphs-window chart with Qt Charts; see graph_drawing.h.
#include "app/results/widgets/graph_drawing.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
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

#include "app/results/widgets/graph_title.h"
#include "common/format/axis_format.h"

namespace zb::results {

namespace {

QColor qcolour(const GraphRgb& c) {
    return QColor(c.red, c.green, c.blue);
}

QColor seriesColour(const GraphChart& g, int s) {
    return qcolour(seriesColourOf(g, s));
}

// A missing value counts as 0 from here on: it adds nothing to a row's sum or a stack, and a line
// drops to 0 there instead of breaking off.
double cell(const GraphChart& g, int row, int s) {
    return g.value(row, s).value_or(0.0);
}

// The values as drawn: shares of each row's sum (in percent) on a percent
// scale, the chart's own otherwise.
std::vector<std::vector<double>> drawnValues(const GraphChart& g) {
    // One entry per chart row, each filled in series order, so that drawGraph reads a value as
    // values[row][series].
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(g.rows()));
    for (int r = 0; r < g.rows(); ++r) {
        double sum = 0;
        for (int s = 0; s < g.columns(); ++s)
            sum += cell(g, r, s);
        for (int s = 0; s < g.columns(); ++s) {
            double v = cell(g, r, s);
            // A row of 10 and 30 sums to 40 and becomes 25 and 75. A row that sums to 0 gives
            // zeros instead of a division by 0.
            if (g.valueAxis.scale == AxisScale::PercentOfRow) v = sum != 0 ? v / sum * 100 : 0;
            rows[static_cast<std::size_t>(r)].push_back(v);
        }
    }
    return rows;
}

// The category axis: every row's label where they fit, else every few.
QAbstractAxis* categoryAxis(const GraphChart& g, bool bars) {
    // A bar category axis centres category r on x = r, which is where drawGraph puts point r of
    // its lines and areas, so bars and lines of one row share a label. Charts with bars take this
    // axis however many rows they have; the thinned-out one below is for more than 30 rows without
    // bars.
    if (bars || g.rows() <= 30) {
        auto* axis = new QBarCategoryAxis;
        QStringList labels;
        std::set<QString> seen;
        for (const std::string& l : g.rowLabels) {
            QString label = QString::fromStdString(l);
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
    // Here the labels sit at numeric positions: the axis runs from 0 to the last row's number, and
    // a label appended with the value r stands exactly at point r. The values must be appended in
    // ascending order.
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(0, std::max(g.rows() - 1, 1));
    axis->setStartValue(0);
    // Whole-number division: 31 rows give a step of 2 and labels at 0, 2, up to 30; 100 rows give
    // a step of 6 and 17 labels. The outer max matters only below 15 rows, where the division
    // gives 0 and the loop would not advance.
    const int step = std::max(1, g.rows() / 15);
    std::set<QString> seen;
    for (int r = 0; r < g.rows(); r += step) {
        QString label = QString::fromStdString(g.rowLabels[static_cast<std::size_t>(r)]);
        if (label.isEmpty()) label = "0";
        // A repeated label is left out here, not padded as on the bar axis: the row keeps its
        // place on the axis and only goes unlabelled. Since an empty label has become "0", a
        // second empty one is dropped too.
        if (seen.insert(label).second) axis->append(label, r);
    }
    return axis;
}

}  // namespace

// Turns a formatted axis number into the label Qt Charts shows. Plain text passes unchanged,
// blanks included; red text is trimmed and escaped because it goes inside markup, so blanks that
// valueAxis adds to tell labels apart come after the closing tag.
QString axisLabel(const fmt::AxisText& shown) {
    const QString text = QString::fromStdString(shown.text);
    if (!shown.red) return text;
    // Qt Charts writes a label's rich text: the colour stays with the label
    // whatever colour the axis gives the others.
    return QString("<font color=\"#ff0000\">%1</font>").arg(text.trimmed().toHtmlEscaped());
}

namespace {

// A value axis over [low, high], its labels by the pattern; a logarithmic
// one over `log`.
QAbstractAxis* valueAxis(const GraphAxis& look, double low, double high, bool percentOfRow,
                         const LogRange& log = {}) {
    // On a log scale low and high are not used: the range comes from the caller's LogRange, whose
    // ends must lie above 0 because a logarithmic axis cannot show 0.
    if (look.scale == AxisScale::Log) {
        auto* axis = new QLogValueAxis;
        axis->setBase(10);
        axis->setRange(log.low, log.high);
        axis->setLabelFormat("%g");
        return axis;
    }
    // Shares of a row are already in percent, so the scale is fixed at 0 to 100 whatever the data
    // reach, and the look's own number pattern is not applied.
    if (percentOfRow) {
        auto* axis = new QValueAxis;
        axis->setRange(0, 100);
        axis->setLabelFormat("%.0f%%");
        return axis;
    }
    // The ticks set the ends of the axis as well as its labels, so the range can be wider than the
    // data. The list must not be empty, since its first and last entries are read below.
    const std::vector<double> ticks = niceTicks(low, high);
    if (look.format.empty()) {
        auto* axis = new QValueAxis;
        axis->setRange(ticks.front(), ticks.back());
        // Qt spreads this many ticks evenly between the two ends, which puts them on the tick
        // values when those are evenly spaced.
        axis->setTickCount(static_cast<int>(ticks.size()));
        return axis;
    }
    const std::string pattern = fmt::plainAxisPattern(look.format, ticks.front(), ticks.back());
    // A value axis takes only printf-like formats, so labels written by the chart's own pattern
    // need a category axis, with each finished text placed at its tick's value.
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(ticks.front(), ticks.back());
    axis->setStartValue(ticks.front());
    std::set<QString> seen;
    for (const double t : ticks) {
        QString label = axisLabel(fmt::formatAxisNumber(t, pattern));
        // Two ticks can read alike once formatted, such as 0.2 and 0.4 without decimals. The
        // category axis needs distinct labels, so the later one gets blanks until it differs and
        // its tick is still labelled.
        while (seen.count(label))
            label += ' ';
        seen.insert(label);
        axis->append(label, t);
    }
    return axis;
}

// Sets background, title, margins and legend for each kind of chart. drawGraph calls it before
// drawing anything, and the order matters: it empties the chart's title line, which drawDoughnuts
// fills afterwards.
void applyLook(QChart& chart, const GraphChart& g) {
    const GraphLook& look = g.look;
    if (look.gradient) {
        QLinearGradient gradient(0, 0, 0, 1);
        // In this mode the coordinates 0 to 1 span the painted shape, so the gradient runs from
        // top to bottom at whatever size the chart is given.
        gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
        gradient.setColorAt(0, qcolour(look.gradientFrom));
        gradient.setColorAt(1, Qt::black);
        chart.setBackgroundBrush(gradient);
    } else {
        chart.setBackgroundBrush(qcolour(look.backdrop));
    }
    chart.setBackgroundRoundness(0);
    QFont titleFont = chart.titleFont();
    titleFont.setBold(true);
    titleFont.setPointSize(12);
    chart.setTitleFont(titleFont);
    // The chart's own title line holds only the doughnuts' row names, under
    // the title box. White on the flat look's light yellow could not be
    // read: the flat look writes them in the red of the title box instead.
    chart.setTitleBrush(look.flat && look.titleText == GraphRgb{255, 255, 255} ? QColor(255, 0, 0)
                                                                               : qcolour(look.titleText));
    if (look.flat) {
        chart.setPlotAreaBackgroundBrush(QColor(255, 255, 192));
        chart.setPlotAreaBackgroundVisible(true);
    }
    // The title stands in the title box (graph_title.h), which the chart's
    // top margin makes room for.
    chart.setTitle(QString());
    auto* box = new TitleBoxItem(chart, g);
    QMargins margins = chart.margins();
    // Margins are whole numbers, so the room is rounded up: a box needing 30.2 gets 31 and does
    // not reach into the plot.
    margins.setTop(static_cast<int>(std::ceil(box->room())));
    chart.setMargins(margins);
    QFont legendFont = chart.legend()->font();
    legendFont.setPointSize(look.largeFonts && !look.flat ? 10 : 8);
    legendFont.setBold(false);
    chart.legend()->setFont(legendFont);
    chart.legend()->setLabelColor(qcolour(look.legendText));
    chart.legend()->setVisible(g.legend);
    chart.legend()->setAlignment(Qt::AlignBottom);
}

// The flat look writes its axis text plain at 8 points, or 10 with large fonts; the other look
// writes it bold at 10 or 12.
void styleAxis(QAbstractAxis* axis, const GraphChart& g) {
    QFont font = axis->labelsFont();
    font.setPointSize(g.look.flat ? (g.look.largeFonts ? 10 : 8) : (g.look.largeFonts ? 12 : 10));
    font.setBold(!g.look.flat);
    axis->setLabelsFont(font);
    axis->setLabelsColor(qcolour(g.look.axisText));
    axis->setTitleBrush(qcolour(g.look.axisText));
}

// Draws one ring per row with one slice per series. The rings stand side by side, and no axes are
// made.
void drawDoughnuts(QChart& chart, const GraphChart& g) {
    const int rows = std::max(g.rows(), 1);
    for (int r = 0; r < g.rows(); ++r) {
        auto* pie = new QPieSeries;
        pie->setName(QString::fromStdString(g.rowLabels[static_cast<std::size_t>(r)]));
        // Each ring is centred in its own equal share of the width: two rows stand at 0.25 and
        // 0.75. The size shrinks with the number of rows, 0.65 for two and 0.325 for four, and is
        // held at 0.7 for a single one. The hole takes half the ring's diameter.
        pie->setHorizontalPosition((r + 0.5) / rows);
        const double size = std::min(0.7, 1.3 / rows);
        pie->setPieSize(size);
        pie->setHoleSize(size * 0.5);
        for (int s = 0; s < g.columns(); ++s) {
            const double v = cell(g, r, s);
            auto* slice = pie->append(QString::fromStdString(g.series[static_cast<std::size_t>(s)].name) +
                                          QString(" %1%").arg(v, 0, 'f', 1),
                                      v);
            slice->setColor(seriesColour(g, s));
            // A slice of 0 has no width, so its label would only lie over its neighbours'; it is
            // kept in the series but not labelled.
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
        // The title is read as rich text, where ordinary blanks in a row collapse into one, so the
        // gap between names is made of non-breaking ones. That is also why the names are escaped
        // above.
        chart.setTitle(names.join(QString("&nbsp;").repeated(60)));
    }
}

// Bubbles: three columns per series (x, y, size), one bubble each, its
// name written beside it.
void drawBubbles(QChart& chart, const GraphChart& g) {
    double xLow = 0, xHigh = 1, yLow = 0, yHigh = 0;
    // Only row 0 is read. Columns left over after the last full group of three are ignored: with
    // seven columns the loop takes 0 to 2 and 3 to 5. The starting limits keep 0 to 1 on the x
    // axis and 0 on the y axis, wherever the bubbles lie.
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
    QAbstractAxis* y = valueAxis(g.valueAxis, yLow, yHigh, false);
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    styleAxis(x, g);
    styleAxis(y, g);
    for (int s = 0; s + 2 < g.columns(); s += 3) {
        auto* bubble = new QScatterSeries;
        bubble->setName(QString::fromStdString(g.series[static_cast<std::size_t>(s)].name));
        // The size value is scaled by 100, with a least marker size of 8 so that tiny bubbles stay
        // visible: 0.25 gives 25, while 0.05 would give 5 and is raised to 8.
        bubble->setMarkerSize(std::max(8.0, cell(g, 0, s + 2) * 100));
        bubble->setColor(qcolour(turnColour(s / 3)));
        bubble->append(cell(g, 0, s), cell(g, 0, s + 1));
        bubble->setPointLabelsVisible(true);
        // The label format is the bubble's name in place of the point's coordinates, so the name
        // must have been set before this line.
        bubble->setPointLabelsFormat(bubble->name());
        bubble->setPointLabelsColor(qcolour(g.look.axisText));
        chart.addSeries(bubble);
        bubble->attachAxis(x);
        bubble->attachAxis(y);
    }
}

// A chart with nothing to draw says why, in the middle of its plot, in the
// colour of its axis text.
void showNote(QChart& chart, const GraphChart& g) {
    // The note is a child item of the chart and is deleted with it.
    auto* note = new QGraphicsTextItem(&chart);
    note->setObjectName("note");
    note->setPlainText(QString::fromStdString(g.note));
    note->setDefaultTextColor(qcolour(g.look.axisText));
    QFont font = note->font();
    font.setPointSize(11);
    note->setFont(font);
    const auto place = [&chart, note](const QRectF& plot) {
        // The width comes first because centring and wrapping depend on it, and the bounding box
        // measured below is only right afterwards. A plot 500 wide gives the text 400; the floor
        // of 200 keeps it readable while the plot is still small or not laid out.
        note->setTextWidth(std::max(plot.width() * 0.8, 200.0));
        note->document()->setDefaultTextOption(QTextOption(Qt::AlignCenter));
        const QRectF shown = note->boundingRect();
        note->setPos(plot.center().x() - shown.width() / 2, plot.center().y() - shown.height() / 2);
    };
    // The plot area changes when the chart is laid out or resized, so the note is placed again
    // each time. With the note as context object the connection ends when the note is destroyed;
    // the direct call below covers the time before the first change.
    QObject::connect(&chart, &QChart::plotAreaChanged, note, place);
    place(chart.plotArea());
}

}  // namespace

// Builds the whole chart and returns it without a parent, so the caller must take it over. Charts
// with a note, doughnuts and bubbles leave early with their own drawing; the rest share one path:
// values, axis ranges, axes, then the series attached to them.
QChart* drawGraph(const GraphChart& g) {
    auto* chart = new QChart;
    applyLook(*chart, g);
    if (!g.note.empty()) {
        showNote(*chart, g);
        return chart;
    }
    if (g.kind == GraphKind::Doughnut) {
        drawDoughnuts(*chart, g);
        return chart;
    }
    if (g.kind == GraphKind::Bubble) {
        drawBubbles(*chart, g);
        return chart;
    }
    const auto values = drawnValues(g);
    const bool percentOfRow = g.valueAxis.scale == AxisScale::PercentOfRow;
    bool anyBars = false;
    for (int s = 0; s < g.columns(); ++s)
        anyBars = anyBars || seriesDrawOf(g, s) == SeriesDraw::Bar;

    // The ranges of the two value axes, stacks summed.
    double low[2] = {0, 0}, high[2] = {0, 0};
    // Stays infinite when no value on the primary axis is above 0, and logRangeOf is then given
    // that infinity.
    double leastAboveZero = std::numeric_limits<double>::infinity();
    std::vector<double> stackTop(values.size(), 0.0);
    for (std::size_t r = 0; r < values.size(); ++r)
        for (int s = 0; s < g.columns(); ++s) {
            const int side = g.series[static_cast<std::size_t>(s)].secondaryAxis ? 1 : 0;
            double v = values[r][static_cast<std::size_t>(s)];
            // In a stack v becomes the running height of its row: values 20 and 30 are measured as
            // 20 and 50, so the axis reaches the top of the stack. Both ranges start at 0, so 0
            // stays within them.
            if (g.stacked) v = stackTop[r] += v;
            low[side] = std::min(low[side], v);
            high[side] = std::max(high[side], v);
            if (side == 0 && v > 0) leastAboveZero = std::min(leastAboveZero, v);
        }
    // A log scale runs over the decades the values reach; nothing reaches 0.
    const LogRange logRange = logRangeOf(leastAboveZero, high[0]);

    QAbstractAxis* x = categoryAxis(g, anyBars);
    QAbstractAxis* y = valueAxis(g.valueAxis, low[0], high[0], percentOfRow, logRange);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    styleAxis(x, g);
    styleAxis(y, g);
    QAbstractAxis* y2 = nullptr;
    if (g.secondaryAxis.visible) {
        y2 = valueAxis(g.secondaryAxis, low[1], high[1], false);
        chart->addAxis(y2, Qt::AlignRight);
        styleAxis(y2, g);
    }
    // The series must join the chart before its axes are attached, since Qt attaches an axis only
    // when both belong to the same chart. A series meant for the secondary axis falls back to the
    // left one when no secondary axis is shown.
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
        const GraphSeries& shape = g.series[static_cast<std::size_t>(s)];
        const QString name = QString::fromStdString(shape.name);
        switch (seriesDrawOf(g, s)) {
            case SeriesDraw::Bar: {
                // The bar sets share one bar series, made at the first of them: Qt sets bars side
                // by side or stacks them only within a single series. It is therefore attached
                // once, after the loop, when its sets are complete.
                if (!bars)
                    bars = g.stacked ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                     : static_cast<QAbstractBarSeries*>(new QBarSeries);
                auto* set = new QBarSet(name);
                for (const auto& row : values)
                    *set << row[static_cast<std::size_t>(s)];
                set->setColor(seriesColour(g, s));
                bars->append(set);
                barsSecondary = barsSecondary || shape.secondaryAxis;
                break;
            }
            case SeriesDraw::Line: {
                QLineSeries* line = g.smoothed ? new QSplineSeries : new QLineSeries;
                line->setName(name);
                for (std::size_t r = 0; r < values.size(); ++r)
                    line->append(static_cast<qreal>(r), values[r][static_cast<std::size_t>(s)]);
                QPen pen(seriesColour(g, s));
                pen.setWidth(std::max(shape.penWidth, 2));
                line->setPen(pen);
                attach(line, shape.secondaryAxis);
                break;
            }
            default: {
                // An area over its stack's base (or the axis's low end on a
                // log scale, where nothing reaches 0).
                QLineSeries* upper = g.smoothed ? new QSplineSeries : new QLineSeries;
                auto* lower = new QLineSeries;
                const bool log = g.valueAxis.scale == AxisScale::Log;
                for (std::size_t r = 0; r < values.size(); ++r) {
                    double v = values[r][static_cast<std::size_t>(s)];
                    const double from = g.stacked ? base[r] : 0.0;
                    double to = from + v;
                    // A value of 0 has no place on a log scale, so the upper edge is raised to the
                    // low end of the axis and the area has no height there.
                    if (log) to = std::max(to, logRange.low);
                    upper->append(static_cast<qreal>(r), to);
                    lower->append(static_cast<qreal>(r), log ? logRange.low : from);
                    // The next area starts where this one ends: values 20 and 30 fill 0 to 20 and
                    // 20 to 50. The sum is kept without the log scale's raising, so that does not
                    // carry over.
                    if (g.stacked) base[r] = from + v;
                }
                auto* area = new QAreaSeries(upper, lower);
                // An area series does not take ownership of its two edge lines; as its children
                // they are deleted with it.
                upper->setParent(area);
                lower->setParent(area);
                area->setName(name);
                QColor colour = seriesColour(g, s);
                area->setPen(QPen(colour.darker(), 1));
                // Areas that are not stacked all start from the same base and overlap, so they are
                // made partly transparent to let those behind show through.
                if (!g.stacked) colour.setAlpha(170);
                area->setBrush(colour);
                attach(area, shape.secondaryAxis);
                break;
            }
        }
    }
    if (bars) {
        chart->addSeries(bars);
        bars->attachAxis(x);
        bars->attachAxis(barsSecondary && y2 ? y2 : y);
        // Behind the lines and areas drawn before them.
        bars->setProperty("zValue", -1);
    }
    return chart;
}

}  // namespace zb::results
