// The chart view draws a description: the area kind's series over the
// positions 1..n, the axes' ranges, ticks and visibility, pattern-written
// tick labels, the legend and the margins.
#include "common/chart/qt/chart_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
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

TEST(ChartView, BarsWithAMarkedValueAndLinesOverTheirLabels) {
    ensureApplication();
    ChartDescription d = areaChart();
    d.kind = ChartKind::Bars;
    d.labels = {"130", "129", "128"};
    d.series.front().marked = {1};
    d.series.front().markColour = 0xFF0000;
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

    d.kind = ChartKind::Lines;
    d.series.push_back({"Custom", {1, 2, 3}, 0x0000FF});
    view.setDescription(d);
    ASSERT_EQ(view.chart()->series().size(), 2);
    auto* line = qobject_cast<QLineSeries*>(view.chart()->series().back());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->points(), (QList<QPointF>{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(line->name(), "Custom");
}

}  // namespace

// Qt's font handling keeps fontconfig's caches until the process ends; the
// leak checker of the sanitizer build is told to pass over them.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}
