#include "app/tools/widgets/chart_model_view.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QLinearGradient>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zb::tools {

namespace {

QColor rgb(std::uint32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// The series colours of the house look, column 1 first.
const std::uint32_t kPalette[10] = {0x0000FF, 0xFF0000, 0x00A000, 0xFF8000, 0x8000FF,
                                    0x00C0C0, 0xC000C0, 0x808000, 0x404040, 0xFF80C0};

// A value axis's labels by the model's number pattern; percent patterns
// take the values times 100.
struct ValueFormat {
    QString qtFormat;
    double scale = 1;
};
ValueFormat valueFormat(const std::string& pattern, double span) {
    if (pattern.empty()) {
        // The chart's own: as many decimals as the range needs.
        const int decimals = span >= 10 ? 0 : span >= 1 ? 1 : span >= 0.1 ? 2 : 3;
        return {QString("%.%1f").arg(decimals), 1};
    }
    const bool percent = pattern.find('%') != std::string::npos;
    const auto point = pattern.find_first_of(".,");
    int decimals = 0;
    if (point != std::string::npos) {
        for (std::size_t i = point + 1; i < pattern.size() && (pattern[i] == '0' || pattern[i] == '#'); ++i) ++decimals;
    }
    return {QString("%.%1f").arg(decimals) + (percent ? "%" : ""), percent ? 100.0 : 1.0};
}

}  // namespace

QChart* drawChartModel(const ChartModel& m) {
    auto* chart = new QChart;
    chart->setTitle(QString::fromStdString(m.title));
    const QColor text = m.flat ? QColor(0, 0, 255) : QColor(255, 255, 0);
    if (m.flat) {
        chart->setBackgroundBrush(QColor(255, 255, 192));
        chart->setPlotAreaBackgroundVisible(false);
    } else {
        QLinearGradient ground(0, 0, 0, 1);
        ground.setCoordinateMode(QGradient::ObjectBoundingMode);
        ground.setColorAt(0, QColor(0, 255, 0));
        ground.setColorAt(1, QColor(0, 0, 0));
        chart->setBackgroundBrush(ground);
        chart->setPlotAreaBackgroundVisible(true);
        chart->setPlotAreaBackgroundBrush(QColor(0, 0, 0, 60));
    }
    QFont titleFont = chart->titleFont();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setTitleBrush(m.flat ? QColor(0, 0, 0) : QColor(255, 255, 255));
    QLocale locale = QLocale::c();
    if (m.locale().decimalPoint == ",") locale = QLocale(QLocale::German);
    chart->setLocale(locale);
    chart->setLocalizeNumbers(true);

    const int rows = m.rowCount();
    const int columns = m.columnCount();
    double low = 0, high = 0;
    bool any = false;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            if (auto v = m.value(r, c)) {
                low = any ? std::min(low, *v) : *v;
                high = any ? std::max(high, *v) : *v;
                any = true;
            }
    if (m.type != chartType::Line) low = std::min(low, 0.0);
    if (!(high > low)) high = low + 1;
    const ValueFormat format = valueFormat(m.yAxis.labelFormat, high - low);
    // Axes.
    auto* xAxis = new QCategoryAxis;
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    xAxis->setRange(1, std::max(2, rows));
    int labelled = 0;
    for (int r = 1; r <= rows; ++r)
        if (!m.rowLabel(r).empty()) ++labelled;
    const int every = m.xAxis.labelEvery > 0 ? 1 : std::max(1, (labelled + 9) / 10);
    int seen = 0;
    for (int r = 1; r <= rows && m.rowLabelCount > 0; ++r) {
        const std::string label = m.rowLabel(r);
        if (label.empty()) continue;
        if (seen++ % every != 0) continue;
        // Category labels must be unique: pad repeats with blanks.
        QString name = QString::fromStdString(label);
        while (xAxis->categoriesLabels().contains(name)) name += ' ';
        xAxis->append(name, r);
    }
    xAxis->setTitleText(m.xAxis.titleVisible ? QString::fromStdString(m.xAxis.title) : QString());
    xAxis->setVisible(!m.xAxis.hidden);
    xAxis->setGridLineVisible(false);
    xAxis->setLabelsColor(text);
    xAxis->setTitleBrush(text);
    chart->addAxis(xAxis, Qt::AlignBottom);

    auto* yAxis = new QValueAxis;
    yAxis->setRange(low * format.scale, high * format.scale);
    yAxis->setLabelFormat(format.qtFormat);
    yAxis->applyNiceNumbers();
    yAxis->setTitleText(m.yAxis.titleVisible ? QString::fromStdString(m.yAxis.title) : QString());
    yAxis->setVisible(!m.yAxis.hidden);
    yAxis->setLabelsColor(text);
    yAxis->setTitleBrush(text);
    chart->addAxis(yAxis, Qt::AlignLeft);

    // Series: areas with the largest at the back, so the smaller stay in sight.
    std::vector<int> order;
    for (int c = 1; c <= columns; ++c) order.push_back(c);
    if (m.type != chartType::Line) std::reverse(order.begin(), order.end());
    for (int c : order) {
        auto* line = new QLineSeries;
        for (int r = 1; r <= rows; ++r)
            if (auto v = m.value(r, c)) line->append(r, *v * format.scale);
        const auto own = m.seriesColours.find(c);
        const QColor colour = rgb(own != m.seriesColours.end() ? own->second : kPalette[(c - 1) % 10]);
        const QString name = QString::fromStdString(m.columnLabel(c));
        QAbstractSeries* series = line;
        if (m.type == chartType::Line) {
            line->setColor(colour);
            QPen pen = line->pen();
            pen.setWidth(2);
            line->setPen(pen);
            line->setName(name);
        } else {
            auto* area = new QAreaSeries(line);
            line->setParent(area);  // the area does not own its line
            area->setName(name);
            QColor fill = colour;
            if (m.type == chartType::Area3D) fill = fill.lighter(120);
            area->setBrush(fill);
            area->setPen(QPen(colour.darker(150), 1));
            series = area;
        }
        chart->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
    chart->legend()->setVisible(m.legend && columns > 0);
    chart->legend()->setAlignment(m.legendBelow ? Qt::AlignBottom : Qt::AlignRight);
    chart->legend()->setLabelColor(m.flat ? QColor(0, 0, 0) : QColor(255, 255, 0));
    return chart;
}

ChartModelView::ChartModelView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QChartView(this);
    view_->setObjectName("VTC");
    view_->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(view_, 1);
    footnote_ = new QLabel(this);
    footnote_->setObjectName("footnote");
    footnote_->setAlignment(Qt::AlignCenter);
    layout->addWidget(footnote_);
}

void ChartModelView::setModel(const ChartModel& model) {
    QChart* old = view_->chart();
    view_->setChart(drawChartModel(model));
    delete old;
    footnote_->setText(QString::fromStdString(model.footnote));
    footnote_->setVisible(!model.footnote.empty());
}

}  // namespace zb::tools
