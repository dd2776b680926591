// The labels of a 3-D surface graph stay in sight: the floating advantage,
// rising with the true count, drawn as the graphs window draws it (turned
// 100 degrees, raised 48), hides none of its depth axis's series names
// ("Cards 1-52" ...) and none of its value labels behind the surface. The
// graph is drawn twice, with its surface and without: every pixel of a
// label drawn without the surface is the same with it. Only where the
// display gives OpenGL (under a virtual X display with QT_QPA_PLATFORM=xcb);
// with ZB_SCREENSHOT_DIR set the picture is saved there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWindow>
#include <QtDataVisualization/Q3DSurface>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/chart/qt/chart_3d.h"

namespace surface_labels_cases {

using namespace zb::chart;

void startApplication() {
    static int argc = 1;
    static char arg0[] = "surface_labels_test";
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

TEST(SurfaceLabels, TheSurfaceHidesNoLabel) {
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

}  // namespace surface_labels_cases
