// The labels of a 3-D graph stay in sight, none drawn over another. The
// floating advantage,
// rising with the true count, drawn as the graphs window draws it (turned
// 100 degrees, raised 48), hides none of its depth axis's series names
// ("Cards 1-52" ...) and none of its value labels behind the surface. The
// graph is drawn twice, with its surface and without: every pixel of a
// label drawn without the surface is the same with it. The category axis
// writes the rows that have labels. Two areas of a
// percent axis written ".01%" to ".05%", without a legend: their names
// stand in the line under the graph, clear of it, not piled on the depth
// axis by its lowest label. Only where the display gives OpenGL (under a
// virtual X display with QT_QPA_PLATFORM=xcb); with ZB_SCREENSHOT_DIR set
// the pictures are saved there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QThread>
#include <QWindow>
#include <QtDataVisualization/Q3DSurface>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/chart/qt/chart_3d.h"
#include "common/chart/qt/chart_page_3d.h"

namespace three_d_labels_cases {

using namespace zb::chart;

void startApplication() {
    static int argc = 1;
    static char arg0[] = "three_d_labels_test";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

// Eight sections of the shoe over the true counts 0 to +10, the advantage
// rising with the count from -0.85 % to about 9 %, as the graphs window
// describes it.
ChartDescription floatingAdvantage() {
    ChartDescription d;
    d.kind = ChartKind::Surface;
    d.title = "    Floating Advantage ";
    d.look.gradient = true;
    d.look.gradientFrom = Rgb{0, 128, 0};
    for (const char* name : {"Cards 1-52", "Cards 53-104", "Cards 105-156", "Cards 157-208", "Cards 209-260",
                             "Cards 261-312", "Cards 313-364", "Cards 365-End"})
        d.series.emplace_back(name);
    for (int count = 0; count <= 10; ++count) {
        std::vector<double> row;
        for (int section = 0; section < 8; ++section)
            row.push_back(-0.0085 + count * 0.0085 * (1 + section * 0.02));
        d.addRow(count == 0 ? "0" : "+" + std::to_string(count), row);
    }
    d.view = View3D{100, 48};
    d.legend = true;
    d.valueAxis.format = "#0.00%";
    return d;
}

bool labelPixel(const QColor& c) {
    return c.red() > 160 && c.green() > 160 && c.blue() < 110;  // the labels' yellow
}

TEST(ThreeDLabels, TheSurfaceHidesNoLabel) {
    startApplication();
    if (!canDrawThreeD())
        GTEST_SKIP() << "no OpenGL on this display (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
    std::unique_ptr<QWindow> graph(drawGraph3D(floatingAdvantage()));
    auto* surface = qobject_cast<Q3DSurface*>(graph.get());
    ASSERT_NE(surface, nullptr);
    const QSize size(1000, 700);
    const QImage drawn = renderGraph3D(graph.get(), size).convertToFormat(QImage::Format_RGB32);
    if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR"); folder && *folder)
        drawn.save(QString(folder) + "/surface_floating_advantage.png");
    for (QSurface3DSeries* series : surface->seriesList()) {
        surface->removeSeries(series);
        delete series;
    }
    const QImage labelsAlone = renderGraph3D(graph.get(), size).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), labelsAlone.size());
    int labels = 0, hidden = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QColor alone = labelsAlone.pixelColor(x, y);
            if (!labelPixel(alone)) continue;
            ++labels;
            const QColor shown = drawn.pixelColor(x, y);
            const int apart = std::abs(shown.red() - alone.red()) + std::abs(shown.green() - alone.green()) +
                              std::abs(shown.blue() - alone.blue());
            if (apart > 90) ++hidden;
        }
    ASSERT_GT(labels, 2000) << "the labels drawn";
    EXPECT_LT(hidden * 200, labels) << hidden << " of " << labels << " label pixels under the surface";
}

void savePicture(const QImage& picture, const char* name) {
    if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR"); folder && *folder)
        picture.save(QString(folder) + "/" + name);
}

// Two series of frequencies over twenty running counts, on a value axis
// from .01% to .05%, as the chart window draws a 3-D area chart.
ChartDescription twoFrequencies() {
    ChartDescription d;
    d.kind = ChartKind::Area;
    d.title = "Frequencies";
    d.look.gradient = true;
    d.look.titleAtTop = true;
    d.series = {Series("Hands"), Series("Units Bet")};
    std::vector<std::vector<double>> values(2);
    for (int r = 0; r < 20; ++r) {
        d.rowLabels.push_back(std::to_string(r - 10));
        for (int s = 0; s < 2; ++s)
            values[static_cast<std::size_t>(s)].push_back(0.0001 * (1 + (r * 7 + s * 3) % 5));
    }
    setSeriesValues(d, values);
    d.valueAxis.format = "#.##%";
    d.valueAxis.range = AxisRange{0.0001, 0.0005, 5};
    d.valueAxis.title = "Frequency";
    d.categoryAxis.title = "Running Count";
    d.firstPosition = 1;
    d.categoryAxis.range = AxisRange{1, 20, 2};
    d.legend = false;
    d.view = View3D{10, 20, 6, 6};
    return d;
}

TEST(ThreeDLabels, SeveralLanesAreNamedUnderTheGraphClearOfItsLabels) {
    startApplication();
    if (!canDrawThreeD())
        GTEST_SKIP() << "no OpenGL on this display (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
    const ChartDescription chart = twoFrequencies();
    ThreeDPage page;
    page.resize(1000, 600);
    page.show();
    ASSERT_TRUE(page.setChart(chart));
    for (int wait = 0; wait < 400 && page.busy(); ++wait) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
    savePicture(page.graphPicture(page.size()), "three_d_two_lanes_without_legend.png");
    const auto* names = page.findChild<QLabel*>("legend3D");
    ASSERT_NE(names, nullptr);
    EXPECT_TRUE(names->isVisible()) << "the line of names under the graph";
    EXPECT_FALSE(names->geometry().intersects(page.graphArea())) << "the names clear of the graph";
    auto* graph = qobject_cast<Q3DSurface*>(page.graph());
    ASSERT_NE(graph, nullptr);
    const QStringList depthLabels = graph->axisZ()->labels();
    for (const Series& series : chart.series) {
        const QString name = QString::fromStdString(series.name);
        EXPECT_TRUE(names->text().contains(name)) << series.name;
        for (const QString& label : depthLabels)
            EXPECT_NE(label.trimmed(), name) << series.name << " on the depth axis";
    }
}

// The actual-result bell as the chart window lays it out: 1201 rows from -3
// to +3 deviations, every hundredth labelled (-3, -2.5, ... 3). The category
// axis writes those thirteen labels at their rows, not a blank row's
// nothing over "-3" and the rest left out.
TEST(ThreeDLabels, TheCategoryAxisWritesTheRowsThatHaveLabels) {
    startApplication();
    if (!canDrawThreeD())
        GTEST_SKIP() << "no OpenGL on this display (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
    ChartDescription bell;
    bell.kind = ChartKind::Area;
    bell.series = {Series(), Series()};
    bell.view = View3D{10, 20, 6, 6};
    QStringList wanted;
    for (int row = 0; row <= 1200; ++row) {
        const bool labelled = row % 100 == 0;
        const std::string label = labelled ? QString::number((row - 600) / 200.0).toStdString() : "";
        if (labelled) wanted << QString::fromStdString(label);
        bell.addRow(label, {row < 300 ? 0.0 : 0.2, row < 300 ? 0.1 : 0.0});
    }
    std::unique_ptr<QWindow> graph(drawGraph3D(bell));
    auto* surface = qobject_cast<Q3DSurface*>(graph.get());
    ASSERT_NE(surface, nullptr);
    const QImage drawn = renderGraph3D(graph.get(), QSize(800, 500));
    savePicture(drawn, "three_d_bell_categories.png");
    QStringList written;
    for (const QString& label : surface->axisX()->labels())
        if (!label.trimmed().isEmpty()) written << label.trimmed();
    EXPECT_EQ(written, wanted);
    EXPECT_EQ(surface->axisX()->labels().size(), wanted.size()) << "no label of a row without one";
}

}  // namespace three_d_labels_cases
