// The house look of the three-dimensional charts as the one painter draws it
// where no 3-D graph can be had (the offscreen platform, a printer): the
// ground shaded from green at the top down to black, the axis labels and
// titles in yellow, each axis title beside its own axis, and the ground,
// the texts and the titles sampled in the picture. With ZB_SCREENSHOT_DIR
// set the pictures are saved there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <string>

#include "common/chart/qt/chart_3d.h"
#include "common/chart/qt/chart_painter.h"
#include "common/chart/qt/chart_view.h"

namespace {

using namespace zb::chart;

void ensureApplication() {
    static int argc = 1;
    static char arg0[] = "chart_look_test";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

// A single batch's chart in the house look of the 3-D view: an area over
// fourteen shuffle points, both axes titled.
ChartDescription threeDArea() {
    ChartDescription d;
    d.kind = ChartKind::Area;
    d.title = "Optimal Win Rate";
    d.look.gradient = true;
    d.look.titleBox = false;
    d.series = {{"Current", SeriesDraw::AsChart, false, 2, Rgb{199, 199, 255}}};
    std::vector<double> values;
    for (int r = 0; r < 14; ++r) {
        d.rowLabels.push_back(std::to_string(26 - r));
        values.push_back(1.8 - r * 0.1);
    }
    setSeriesValues(d, {values});
    // Its category axis as the chart window sets it: over the rows'
    // positions, at most about ten labels, no grid lines.
    d.firstPosition = 1;
    d.categoryAxis.range = AxisRange{1, 14, 2};
    d.categoryAxis.mostLabels = 10;
    d.categoryAxis.gridLines = false;
    d.valueAxis.format = "0.0";
    d.valueAxis.title = "Win Rate";
    d.categoryAxis.title = "Shuffle Point (Cards)";
    d.view = View3D{10, 20, 6, 6};
    return d;
}

bool yellowish(const QColor& c) {
    return c.red() > 160 && c.green() > 160 && c.blue() < 110;
}

// The box around the yellow pixels inside `area`; empty where there are none.
QRect yellowIn(const QImage& picture, const QRect& area) {
    QRect found;
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), picture.height() - 1); ++y)
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), picture.width() - 1); ++x)
            if (yellowish(picture.pixelColor(x, y))) found |= QRect(x, y, 1, 1);
    return found;
}

void save(const QImage& picture, const char* name) {
    const char* folder = std::getenv("ZB_SCREENSHOT_DIR");
    if (folder && *folder) picture.save(QString(folder) + "/" + name);
}

// The ground from green at its top to black at its bottom, the labels in
// yellow, sampled at a few points of the picture.
TEST(ChartLook, TheThreeDLookStandsOnItsGradientWithYellowTexts) {
    ensureApplication();
    const ChartDescription d = threeDArea();
    const QImage picture = chartPicture(d, QSize(900, 600));
    save(picture, "chart_look_3d_area.png");
    // The ground near the left edge (inside the chart's own margin of a few
    // pixels), outside the plot: green at the top, black at the bottom, and
    // green fading down between them; the chart fills the whole picture.
    const QColor top = picture.pixelColor(14, 14), middle = picture.pixelColor(14, 300),
                 bottom = picture.pixelColor(14, 586), right = picture.pixelColor(886, 300);
    EXPECT_GT(top.green(), 230);
    EXPECT_LT(top.red() + top.blue(), 40);
    EXPECT_GT(middle.green(), 90);
    EXPECT_LT(middle.green(), 170);
    EXPECT_LT(middle.red() + middle.blue(), 40);
    EXPECT_LT(bottom.red() + bottom.green() + bottom.blue(), 30);
    EXPECT_EQ(right, middle) << "the ground reaches the picture's right-hand edge";
    // The value axis's labels in yellow left of the plot, the category
    // axis's under it.
    ChartView view;
    view.resize(900, 600);
    view.setDescription(d);
    const QImage shown = view.grab().toImage();
    const QRectF plot = view.chart()->plotArea();
    ASSERT_FALSE(plot.isEmpty());
    EXPECT_FALSE(yellowIn(shown, QRect(0, plot.top(), plot.left() - 2, plot.height())).isEmpty())
        << "value labels";
    EXPECT_FALSE(yellowIn(shown, QRect(plot.left(), plot.bottom() + 2, plot.width(), 20)).isEmpty())
        << "category labels";
}

// Each axis's title beside its axis: the category axis's centred under its
// labels, the value axis's left of its labels, halfway up; nothing yellow
// in the top left corner above the plot. In the window and on a picture
// (the printed chart) alike.
TEST(ChartLook, EachAxisTitleStandsByItsAxis) {
    ensureApplication();
    ChartDescription d = threeDArea();
    d.look.titleBox = true;
    d.look.titleAtTop = true;
    for (const bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "flat look" : "3-D look");
        d.look.flat = flat;
        d.look.gradient = !flat;
        if (flat) {
            d.look.backdrop = Rgb{0, 0, 128};  // yellow reads on it, and the test sees yellow only
            d.look.plotArea = Rgb{0, 0, 128};
        }
        ChartView view;
        view.resize(900, 600);
        view.setDescription(d);
        const QImage shown = view.grab().toImage();
        save(shown, flat ? "chart_look_titles_flat.png" : "chart_look_titles_3d.png");
        const QRectF plot = view.chart()->plotArea();
        ASSERT_FALSE(plot.isEmpty());
        // Under the category labels (20 pixels below the plot) down to the
        // picture's bottom: the category axis's title, centred on the plot.
        const QRect under = yellowIn(shown, QRect(0, plot.bottom() + 22, 900, 600 - plot.bottom() - 22));
        ASSERT_FALSE(under.isEmpty()) << "the category axis's title under its labels";
        EXPECT_NEAR(under.center().x(), plot.center().x(), 40);
        // Left of the value labels: the value axis's title, halfway up.
        const QRect left = yellowIn(shown, QRect(0, plot.top(), plot.left() - 32, plot.height()));
        ASSERT_FALSE(left.isEmpty()) << "the value axis's title left of its labels";
        EXPECT_NEAR(left.center().y(), plot.center().y(), 40);
        // Above the plot, left of the middle: no axis text.
        EXPECT_TRUE(yellowIn(shown, QRect(0, 0, 450, plot.top() - 12)).isEmpty())
            << "nothing yellow in the top left corner";
    }
}

// The ground shaded top to bottom inside the plot too, not only in the
// margins around it: sampled at the top, the middle and the bottom of the
// plot, each darker than the one above, all of them green.
TEST(ChartLook, TheGroundIsOneGradientBehindThePlot) {
    ensureApplication();
    // A line, so that the ground under it shows.
    ChartDescription d = threeDArea();
    d.kind = ChartKind::Line;
    ChartView view;
    view.resize(900, 600);
    view.setDescription(d);
    const QImage shown = view.grab().toImage();
    const QRectF plot = view.chart()->plotArea();
    ASSERT_FALSE(plot.isEmpty());
    // By the right-hand edge, clear of the line's lowest point: bare ground.
    const int x = static_cast<int>(plot.right()) - 4;
    const QColor top = shown.pixelColor(x, static_cast<int>(plot.top()) + 4),
                 middle = shown.pixelColor(x, static_cast<int>(plot.center().y()) - 40),
                 bottom = shown.pixelColor(x, static_cast<int>(plot.bottom()) - 4);
    EXPECT_GT(top.green(), middle.green() + 30);
    EXPECT_GT(middle.green(), bottom.green() + 30);
    for (const QColor& c : {top, middle, bottom})
        EXPECT_LT(c.red() + c.blue(), 30) << c.name().toStdString();
}

// The 3-D graph's picture stands on the page's ground: drawn on black and on
// white, each pixel is as opaque as the two agree. Hand-worked pixels: the
// bare ground, a face of the graph, and an edge half over the ground.
TEST(ChartLook, AGraphDrawnOnBlackAndWhiteStandsOnAnyGround) {
    ensureApplication();
    struct Case {
        const char* what;
        QRgb onBlack, onWhite;
        int alpha;
        QRgb onGreen;  // painted over (0, 200, 0)
    };
    const Case cases[] = {
        {"bare ground: clear", qRgb(0, 0, 0), qRgb(255, 255, 255), 0, qRgb(0, 200, 0)},
        {"a face: as drawn", qRgb(160, 160, 255), qRgb(160, 160, 255), 255, qRgb(160, 160, 255)},
        {"a yellow label's edge, half over the ground", qRgb(128, 128, 0), qRgb(255, 255, 127), 128,
         qRgb(128, 128 + 100, 0)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QImage black(2, 1, QImage::Format_RGB32), white(2, 1, QImage::Format_RGB32);
        black.fill(k.onBlack);
        white.fill(k.onWhite);
        const QImage clear = clearOfGround(black, white);
        ASSERT_EQ(clear.size(), QSize(2, 1));
        EXPECT_EQ(qAlpha(clear.pixel(1, 0)), k.alpha);
        QImage ground(2, 1, QImage::Format_RGB32);
        ground.fill(qRgb(0, 200, 0));
        QPainter(&ground).drawImage(0, 0, clear);
        const QColor got = ground.pixelColor(1, 0), want = QColor::fromRgb(k.onGreen);
        EXPECT_NEAR(got.red(), want.red(), 2);
        EXPECT_NEAR(got.green(), want.green(), 2);
        EXPECT_NEAR(got.blue(), want.blue(), 2);
    }
    EXPECT_TRUE(
        clearOfGround(QImage(2, 2, QImage::Format_RGB32), QImage(3, 2, QImage::Format_RGB32)).isNull())
        << "pictures of different sizes";
}

// A 3-D graph's picture, drawn with room all round, framed to its place on
// the page: what it drew (here a box off in a corner, as a turned graph
// leaves the top of its picture empty) fills the place less the margin,
// centred, keeps its shape, and nothing of it is cut at an edge.
TEST(ChartLook, AGraphIsFramedToFillItsPlace) {
    ensureApplication();
    struct Case {
        const char* what;
        QRect drawn;  // in a picture of 400 x 300
        QSize place;
        QRect framed;  // where it stands framed, margin 8
    };
    const Case cases[] = {
        {"wide, low in the picture", QRect(40, 200, 200, 50), QSize(416, 216), QRect(8, 58, 400, 100)},
        {"tall, at the top right", QRect(300, 0, 50, 100), QSize(216, 216), QRect(58, 8, 100, 200)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QImage drawn(400, 300, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter(&drawn).fillRect(k.drawn, QColor(255, 255, 0));
        const QImage framed = framedToFill(drawn, k.place, 8);
        ASSERT_EQ(framed.size(), k.place);
        QRect found;
        for (int y = 0; y < framed.height(); ++y)
            for (int x = 0; x < framed.width(); ++x)
                if (qAlpha(framed.pixel(x, y)) > 128) found |= QRect(x, y, 1, 1);
        EXPECT_NEAR(found.left(), k.framed.left(), 1);
        EXPECT_NEAR(found.top(), k.framed.top(), 1);
        EXPECT_NEAR(found.right(), k.framed.right(), 1);
        EXPECT_NEAR(found.bottom(), k.framed.bottom(), 1);
        EXPECT_EQ(qAlpha(framed.pixel(0, 0)), 0) << "clear where nothing was drawn";
    }
    QImage empty(40, 30, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    EXPECT_EQ(framedToFill(empty, QSize(20, 20), 2).size(), QSize(20, 20))
        << "nothing drawn: a clear picture";
}

}  // namespace
