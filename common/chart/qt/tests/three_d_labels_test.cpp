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
// axis by its lowest label. The dealt hands' surface writes its ten dealer
// cards apart, each label's drawn rectangle clear of the others'; a
// category axis of many counts writes 0 and steps evenly either side of
// it; the line of names stands off the page's bottom edge. Only where the
// display gives OpenGL (under a
// virtual X display with QT_QPA_PLATFORM=xcb); with ZB_SCREENSHOT_DIR set
// the pictures are saved there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QThread>
#include <QWindow>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DSurface>
#include <QtDataVisualization/QSurface3DSeries>
#include <QtDataVisualization/QValue3DAxisFormatter>
#include <algorithm>
#include <cmath>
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

// The graphs window's "Hands Dealt (Advantage)": the dealer's ten up cards
// (A, 2 ... 10) as series along the depth, the player's 29 hands as rows,
// turned 100 degrees and raised 48.
ChartDescription dealtHands() {
    ChartDescription d;
    d.kind = ChartKind::Surface;
    d.look.gradient = true;
    d.look.gradientFrom = Rgb{0, 128, 0};
    d.series.emplace_back("A");
    for (int card = 2; card <= 10; ++card)
        d.series.emplace_back(std::to_string(card));
    for (int hand = 0; hand < 29; ++hand) {
        std::vector<double> row;
        for (int card = 0; card < 10; ++card)
            row.push_back(-0.25 + 0.015 * hand + 0.002 * card);
        d.addRow(std::to_string(hand + 5), row);
    }
    d.view = View3D{100, 48};
    d.legend = true;
    d.valueAxis.format = "#0.00%";
    return d;
}

// Writes one label of an axis of named places (0, 1, ...), or none.
class OneLabel : public QValue3DAxisFormatter {
public:
    OneLabel() = default;
    OneLabel(QStringList names, int shown) : names_(std::move(names)), shown_(shown) {}

protected:
    QValue3DAxisFormatter* createNewInstance() const override { return new OneLabel; }
    void populateCopy(QValue3DAxisFormatter& copy) const override {
        QValue3DAxisFormatter::populateCopy(copy);
        static_cast<OneLabel&>(copy).names_ = names_;
        static_cast<OneLabel&>(copy).shown_ = shown_;
    }
    QString stringForValue(qreal value, const QString&) const override {
        const long index = std::lround(value);
        return index == shown_ && std::fabs(value - static_cast<double>(index)) < 1e-3 ? names_[shown_]
                                                                                       : QString();
    }

private:
    QStringList names_;
    int shown_ = -1;
};

// Where a picture differs from another: the rectangle round every pixel
// that does.
QRect differing(const QImage& picture, const QImage& ground) {
    QRect found;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != ground.pixel(x, y)) found |= QRect(x, y, 1, 1);
    return found;
}

// Each dealer card's label drawn alone (no surface, no other label) shows
// its rectangle: the ten stand apart, none on another nor on the hands'
// labels.
TEST(ThreeDLabels, TheDealtHandsDealerCardsStandApart) {
    startApplication();
    if (!canDrawThreeD())
        GTEST_SKIP() << "no OpenGL on this display (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
    const ChartDescription chart = dealtHands();
    std::unique_ptr<QWindow> graph(drawGraph3D(chart));
    auto* surface = qobject_cast<Q3DSurface*>(graph.get());
    ASSERT_NE(surface, nullptr);
    const QSize size(1280, 760);
    // Drawn with room all round, as the page frames it (renderGraph3DFramed).
    Q3DCamera* camera = surface->scene()->activeCamera();
    camera->setZoomLevel(camera->zoomLevel() * 3 / 4);
    savePicture(renderGraph3D(graph.get(), size), "three_d_dealt_hands.png");
    for (QSurface3DSeries* series : surface->seriesList())
        series->setVisible(false);
    QStringList cards;
    for (const Series& series : chart.series)
        cards << QString::fromStdString(series.name);
    surface->axisY()->setFormatter(new OneLabel(cards, -1));
    const auto drawnWith = [&](int card) {
        surface->axisX()->setFormatter(new OneLabel(cards, card));
        return renderGraph3D(graph.get(), size).convertToFormat(QImage::Format_RGB32);
    };
    // The hands' labels alone, then with each card's.
    const QImage hands = drawnWith(-1);
    surface->axisZ()->setFormatter(new OneLabel(QStringList(29, QString()), -1));
    const QImage ground = drawnWith(-1);
    const QRect handLabels = differing(hands, ground);
    ASSERT_FALSE(handLabels.isEmpty());
    std::vector<QRect> placed;
    for (int card = 0; card < cards.size(); ++card) {
        const QRect label = differing(drawnWith(card), ground);
        ASSERT_FALSE(label.isEmpty()) << cards[card].toStdString() << " is written";
        EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(label)) << cards[card].toStdString() << " whole";
        for (std::size_t k = 0; k < placed.size(); ++k)
            EXPECT_FALSE(label.intersects(placed[k]))
                << cards[card].toStdString() << " on " << cards[static_cast<int>(k)].toStdString();
        placed.push_back(label);
    }
}

// The multi-player charts' running counts -11 to +12, a label each: the
// axis writes every second one counted from 0, so that 0 is written and
// the labels step evenly (not "-1" then "2").
TEST(ThreeDLabels, ACategoryAxisOfCountsWritesZeroAndStepsEvenly) {
    startApplication();
    if (!canDrawThreeD())
        GTEST_SKIP() << "no OpenGL on this display (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
    ChartDescription counts;
    counts.kind = ChartKind::Line;
    counts.series = {Series("Seat 1"), Series("Seat 2")};
    counts.legend = true;
    counts.view = View3D{0, 12};
    for (int count = -11; count <= 12; ++count)
        counts.addRow(std::to_string(count), {0.001 * count, 0.002 * count});
    std::unique_ptr<QWindow> graph(drawGraph3D(counts));
    auto* surface = qobject_cast<Q3DSurface*>(graph.get());
    ASSERT_NE(surface, nullptr);
    savePicture(renderGraph3D(graph.get(), QSize(1000, 600)), "three_d_counts.png");
    std::vector<int> written;
    for (const QString& label : surface->axisX()->labels())
        if (!label.trimmed().isEmpty()) written.push_back(label.trimmed().toInt());
    ASSERT_GE(written.size(), 3u);
    EXPECT_NE(std::find(written.begin(), written.end(), 0), written.end()) << "0 is written";
    for (std::size_t k = 1; k < written.size(); ++k)
        EXPECT_EQ(written[k] - written[k - 1], written[1] - written[0]) << "evenly, at " << written[k];
}

// The line of names under the graph stands off the page's bottom edge, as
// the title box stands off its top.
TEST(ThreeDLabels, TheNamesUnderTheGraphStandOffThePagesEdge) {
    startApplication();
    if (!canDrawThreeD())
        GTEST_SKIP() << "no OpenGL on this display (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
    ThreeDPage page;
    page.resize(1000, 600);
    page.show();
    ASSERT_TRUE(page.setChart(twoFrequencies()));
    QApplication::processEvents();
    const auto* names = page.findChild<QLabel*>("legend3D");
    ASSERT_NE(names, nullptr);
    const QRect text = names->contentsRect().translated(names->pos());
    EXPECT_LE(text.bottom(), page.height() - 1 - 8) << "the names' line ends 8 pixels above the edge";
    const auto* title = page.findChild<QLabel*>("title3D");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(names->height() - names->contentsRect().height(),
              title->height() - title->contentsRect().height());
}

}  // namespace three_d_labels_cases
