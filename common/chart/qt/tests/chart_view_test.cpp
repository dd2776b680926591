// The chart view and the one painter draw a description: the area kind's
// series over the positions 1..n, the axes' ranges, ticks and visibility,
// pattern-written tick labels, the legend and the margins; and the painter
// on a picture, its bars in their colours and a marked bar in its own.
#include "common/chart/qt/chart_view.h"

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QCandlestickSeries>
#include <QCandlestickSet>
#include <QBarSet>
#include <QCategoryAxis>
#include <QLineSeries>
#include <QValueAxis>

#include "common/chart/qt/chart_painter.h"

namespace chart_view_cases {

using namespace zb::chart;

void ensureApplication() {
    static int argc = 1;
    static char arg0[] = "chart_view_test";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

ChartDescription areaChart() {
    ChartDescription d;
    d.kind = ChartKind::Area;
    d.look = plainLook();
    d.series = {{"Load"}};
    d.series[0].colour = Rgb{0, 128, 255};
    setSeriesValues(d, {{10, 20, 30}});
    d.firstPosition = 1;
    d.valueAxis.range = AxisRange{5, 35, 5};
    d.categoryAxis.visible = false;
    d.margin = 2;
    return d;
}

TEST(ChartView, AnAreaStandsOnTheLowEndOfTheValueAxis) {
    ensureApplication();
    ChartView view;
    view.setDescription(areaChart());
    QChart* chart = view.chart();
    ASSERT_EQ(chart->series().size(), 1);
    auto* area = qobject_cast<QAreaSeries*>(chart->series().front());
    ASSERT_TRUE(area);
    EXPECT_EQ(area->color(), QColor(0, 128, 255));
    const QList<QPointF> upper = area->upperSeries()->points();
    EXPECT_EQ(upper, (QList<QPointF>{{1, 10}, {2, 20}, {3, 30}}));
    EXPECT_EQ(area->lowerSeries()->points(), (QList<QPointF>{{1, 5}, {3, 5}}));
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
    ASSERT_TRUE(y);
    EXPECT_EQ(y->min(), 5);
    EXPECT_EQ(y->max(), 35);
    EXPECT_EQ(y->tickCount(), 5);
    auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).front());
    ASSERT_TRUE(x);
    EXPECT_EQ(x->min(), 1);
    EXPECT_EQ(x->max(), 3);
    EXPECT_FALSE(x->isVisible());
    EXPECT_FALSE(chart->legend()->isVisible());
    EXPECT_EQ(chart->margins(), QMargins(2, 2, 2, 2));
}

TEST(ChartView, AFormatPatternWritesTheTickLabelsAndANewDescriptionRedraws) {
    ensureApplication();
    ChartView view;
    view.setDescription(areaChart());
    ChartDescription d = areaChart();
    d.title = "Load";
    d.legend = true;
    d.valueAxis.title = "Percent";
    d.valueAxis.range = AxisRange{0, 100, 3};
    d.valueAxis.format = "0\\%";
    view.setDescription(d);
    EXPECT_EQ(view.chart()->title(), "Load");
    EXPECT_TRUE(view.chart()->legend()->isVisible());
    auto* y = qobject_cast<QCategoryAxis*>(view.chart()->axes(Qt::Vertical).front());
    ASSERT_TRUE(y);
    EXPECT_EQ(y->categoriesLabels(), (QStringList{"0%", "50%", "100%"}));
    EXPECT_EQ(y->titleText(), "Percent");
}

TEST(ChartView, BarsWithAMarkedValueAndLinesOverTheirLabels) {
    ensureApplication();
    ChartDescription d = areaChart();
    d.kind = ChartKind::Bar;
    d.rowLabels = {"130", "129", "128"};
    d.categoryAxis.mostLabels = 8;
    d.series.front().marked = {1};
    d.series.front().markColour = Rgb{0, 0, 255};
    ChartView view;
    view.setDescription(d);
    ASSERT_EQ(view.chart()->series().size(), 1);
    auto* bars = qobject_cast<QBarSeries*>(view.chart()->series().front());
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->barSets().size(), 1);
    const QBarSet* set = bars->barSets().front();
    EXPECT_EQ(set->count(), 3);
    EXPECT_EQ(set->at(2), 30);
    EXPECT_FALSE(set->isBarSelected(0));
    EXPECT_TRUE(set->isBarSelected(1));
    EXPECT_EQ(set->selectedColor(), QColor(0, 0, 255));
    // Bars stand at 0..n-1: the labels' axis runs half a place either side.
    auto* x = qobject_cast<QCategoryAxis*>(view.chart()->axes(Qt::Horizontal).front());
    ASSERT_TRUE(x);
    EXPECT_EQ(x->min(), -0.5);
    EXPECT_EQ(x->max(), 2.5);
    EXPECT_EQ(x->categoriesLabels().front(), "130");

    d.kind = ChartKind::Line;
    d.series.push_back({"Custom"});
    d.series.back().colour = Rgb{255, 0, 0};
    setSeriesValues(d, {{10, 20, 30}, {1, 2, 3}});
    view.setDescription(d);
    ASSERT_EQ(view.chart()->series().size(), 2);
    auto* line = qobject_cast<QLineSeries*>(view.chart()->series().back());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->points(), (QList<QPointF>{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(line->name(), "Custom");
}

// A chart of nothing but its plot: no axes, legend or margins, a white
// ground, the value axis from 0 to 10.
ChartDescription barePlot(ChartKind kind) {
    ChartDescription d;
    d.kind = kind;
    d.look = plainLook();
    d.firstPosition = 1;
    d.valueAxis.range = AxisRange{0, 10, 2};
    d.valueAxis.visible = false;
    d.valueAxis.gridLines = false;
    d.categoryAxis.visible = false;
    d.categoryAxis.gridLines = false;
    d.margin = 0;
    d.barWidth = 1.0;
    return d;
}

QColor pixelAt(const QImage& image, double x, double y) {
    return image.pixelColor(static_cast<int>(image.width() * x), static_cast<int>(image.height() * y));
}

// The painter draws a description onto a picture: full-height bars in the
// series' colour with the marked one in the mark colour, and a solid area
// in its colour under its line; above the area's line the ground stays
// white.
TEST(ChartPainter, DrawsBarsAndAreasInTheirColoursOnAPicture) {
    ensureApplication();
    ChartDescription bars = barePlot(ChartKind::Bar);
    bars.series = {{"Hands"}};
    bars.series[0].colour = Rgb{255, 0, 0};
    bars.series[0].marked = {1};
    bars.series[0].markColour = Rgb{0, 0, 255};
    setSeriesValues(bars, {{10, 10}});
    const QImage barPicture = chartPicture(bars, QSize(400, 300));
    ASSERT_EQ(barPicture.size(), QSize(400, 300));
    EXPECT_EQ(pixelAt(barPicture, 0.25, 0.6), QColor(255, 0, 0));
    EXPECT_EQ(pixelAt(barPicture, 0.75, 0.6), QColor(0, 0, 255)) << "the marked bar";

    ChartDescription area = barePlot(ChartKind::Area);
    area.series = {{"Load"}};
    area.series[0].colour = Rgb{0, 128, 255};
    setSeriesValues(area, {{5, 5, 5}});
    const QImage areaPicture = chartPicture(area, QSize(400, 300));
    EXPECT_EQ(pixelAt(areaPicture, 0.5, 0.75), QColor(0, 128, 255)) << "under the line at half height";
    EXPECT_EQ(pixelAt(areaPicture, 0.5, 0.25), QColor(255, 255, 255)) << "above it the ground";
}

// High-low bars: one candle per row from the low column to the high, its
// rows numbered on a bar axis whose labels show only where the rows have
// labels.
TEST(ChartPainter, HighLowBarsRunFromTheLowToTheHigh) {
    ensureApplication();
    ChartDescription d;
    d.kind = ChartKind::HighLow;
    d.look = plainLook();
    d.series = {Series("Won/Lost", SeriesDraw::AsChart, false, 1, Rgb{0, 160, 0}), Series("Won/Lost")};
    d.values = {{-3, 2}, {10, 15}};
    d.valueAxis.range = AxisRange{-3, 15, 5};
    std::unique_ptr<QChart> drawn(drawChart(d));
    ASSERT_EQ(drawn->series().size(), 1);
    auto* bars = qobject_cast<QCandlestickSeries*>(drawn->series().front());
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->name(), "Won/Lost");
    EXPECT_EQ(bars->increasingColor(), QColor(0, 160, 0));
    ASSERT_EQ(bars->count(), 2);
    const QCandlestickSet* second = bars->sets().at(1);
    EXPECT_EQ(second->low(), 10);
    EXPECT_EQ(second->high(), 15);
    EXPECT_EQ(second->close(), 15);
    auto* x = qobject_cast<QBarCategoryAxis*>(drawn->axes(Qt::Horizontal).front());
    ASSERT_TRUE(x);
    EXPECT_EQ(x->categories(), (QStringList{"1", "2"}));
    EXPECT_FALSE(x->labelsVisible());
}

// A line leaves out the rows whose cell was never written where the
// description asks, and counts them 0 otherwise.
TEST(ChartPainter, ALineLeavesOutUnwrittenCellsWhereAsked) {
    ensureApplication();
    ChartDescription d = areaChart();
    d.kind = ChartKind::Line;
    d.values[1][0].reset();
    for (const bool leaveOut : {true, false}) {
        d.leaveOutMissing = leaveOut;
        std::unique_ptr<QChart> drawn(drawChart(d));
        auto* line = qobject_cast<QLineSeries*>(drawn->series().front());
        ASSERT_TRUE(line);
        EXPECT_EQ(line->points(), leaveOut ? (QList<QPointF>{{1, 10}, {3, 30}})
                                           : (QList<QPointF>{{1, 10}, {2, 0}, {3, 30}}));
    }
}

// The doughnuts' row names stand on the backdrop under the title box: in a
// colour that reads there (white does not on the light grey backdrop of the
// three-dimensional look without its gradient).
TEST(ChartPainter, TheDoughnutsRowNamesReadOnTheirBackdrop) {
    ensureApplication();
    const struct {
        const char* name;
        bool gradient;
        Rgb ground;
    } cases[] = {{"light grey", false, {192, 192, 192}}, {"gradient", true, {0, 255, 0}}};
    for (const auto& c : cases) {
        ChartDescription d;
        d.kind = ChartKind::Doughnut;
        d.look.gradient = c.gradient;
        d.series = {Series("Won"), Series("Lost")};
        d.addRow("Seat 1", {3, 4});
        d.addRow("Seat 2", {5, 2});
        std::unique_ptr<QChart> chart(drawChart(d));
        const QColor text = chart->titleBrush().color();
        EXPECT_GE(contrastOf({static_cast<std::uint8_t>(text.red()), static_cast<std::uint8_t>(text.green()),
                              static_cast<std::uint8_t>(text.blue())},
                             c.ground),
                  kReadableContrast)
            << c.name << ": " << text.name().toStdString();
        EXPECT_TRUE(chart->title().contains("Seat 2")) << c.name;
    }
}

}  // namespace chart_view_cases
