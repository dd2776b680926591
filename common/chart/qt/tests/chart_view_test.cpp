// The chart view draws a description: the area kind's series over the
// positions 1..n, the axes' ranges, ticks and visibility, pattern-written
// tick labels, the legend and the margins.
#include "common/chart/qt/chart_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QLineSeries>
#include <QValueAxis>

namespace {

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
    d.series = {{"Load", {10, 20, 30}, 0xFF8000}};
    d.valueAxis = {"", 5, 35, 5, "", true};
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
    d.valueAxis = {"Percent", 0, 100, 3, "0\\%", true};
    view.setDescription(d);
    EXPECT_EQ(view.chart()->title(), "Load");
    EXPECT_TRUE(view.chart()->legend()->isVisible());
    auto* y = qobject_cast<QCategoryAxis*>(view.chart()->axes(Qt::Vertical).front());
    ASSERT_TRUE(y);
    EXPECT_EQ(y->categoriesLabels(), (QStringList{"0%", "50%", "100%"}));
    EXPECT_EQ(y->titleText(), "Percent");
}

}  // namespace
