// The graphs window offscreen, on hand-made results of seven seats (a
// player of three hands at seats 1-3): a menu click sets the chart and its
// subtitle and draws it, Three-D saves the settings, the multi-hand totals
// list the players, Print sends the chart to the preview. Set
// ZB_SCREENSHOT_DIR to keep a picture of each chart.
#include "app/results/widgets/frmgraphs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLogValueAxis>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>
#include <QToolBar>
#include <QtDataVisualization/Q3DSurface>
#include <QtDataVisualization/QSurface3DSeries>
#include <QtDataVisualization/QSurfaceDataProxy>
#include <algorithm>
#include <cmath>

#include "app/context/app_context.h"
#include "app/context/tests/fake_reports.h"
#include "app/results/logic/graph_menu.h"
#include "app/results/logic/graph_print.h"
#include "common/chart/chart_layers.h"
#include "common/chart/qt/chart_3d.h"
#include "common/chart/qt/chart_painter.h"
#include "common/chart/qt/title_box.h"
#include "common/report/qt/report_printing.h"
#include "common/results/results_steps.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/toolbands/qt/band_widgets.h"

namespace {

using namespace zb;
using namespace zb::results;
using zb::chart::canDrawThreeD;
using zb::chart::GraphLayers;
using zb::chart::graphLayersOf;
using zb::chart::layerSeries;
using zb::chart::TitleBoxItem;

void keepPicture(QWidget& widget, const QString& name) {
    const QByteArray folder = qgetenv("ZB_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QApplication::processEvents();
    widget.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

// Figures shaped like a counting player's: the more the count, the more
// won; seat s a little apart from the others.
void fillRun(ResultsBlock& b) {
    b.single(zb::step::RoundsPlayed) = 1'000'000;
    b.single(zb::step::HoursPlayed) = 10'000;
    for (int s = 0; s < 7; ++s) {
        const float tilt = 1.0f + 0.15f * static_cast<float>(s);
        for (int k = 0; k <= 140; ++k) {
            const int count = 70 - k;
            const float hands = 40000.0f * std::exp(-0.01f * static_cast<float>(count * count));
            const float edge = (0.004f * static_cast<float>(count) - 0.005f) * tilt;
            b.single(zb::step::HandsByRunningCount, k, s) = hands;
            b.single(zb::step::HandsWonByRunningCount, k, s) = hands * (0.43f + edge);
            b.single(zb::step::HandsLostByRunningCount, k, s) = hands * (0.48f - edge);
            b.single(zb::step::HandsPushedByRunningCount, k, s) = hands * 0.09f;
            b.single(zb::step::NaturalsByRunningCount, k, s) = hands * 0.045f;
            b.single(zb::step::BetByRunningCount, k, s) = hands * 10;
            b.single(zb::step::MoneyByRunningCount, k, s) = hands * 10 * edge;
        }
        for (int k = 0; k <= 20; ++k) {
            b.single(zb::step::HandStreaks, k, s) = 200000.0f * std::pow(0.45f, static_cast<float>(k)) * tilt;
            b.single(zb::step::HandStreaks, k + 21, s) = 250000.0f * std::pow(0.5f, static_cast<float>(k));
        }
        for (int u = 0; u < 10; ++u)
            for (int r = 0; r < 20; ++r) {
                const float dealt = 1000.0f + 50.0f * static_cast<float>(r);
                const float edge = 0.02f * static_cast<float>(r - 9) - 0.01f * static_cast<float>(u);
                for (const int table : {zb::step::HardHandsDealt, zb::step::SoftHandsDealt})
                    b.single(table, u, r, s) = dealt;
                for (const int table : {zb::step::BetByHardHand, zb::step::BetBySoftHand})
                    b.single(table, u, r, s) = dealt * 10;
                for (const int table : {zb::step::MoneyByHardHand, zb::step::MoneyBySoftHand})
                    b.single(table, u, r, s) = dealt * 10 * edge;
            }
        // By bet size (rows 0..50) and hand type (51..55): hands won, lost
        // and tied, units bet (on a few bet sizes) and units won.
        for (int r = 0; r <= 55; ++r) {
            b.single(zb::step::BetSizeTable, 1, r, s) = 500.0f + 40.0f * static_cast<float>(r % 7);
            b.single(zb::step::BetSizeTable, 2, r, s) = 550.0f - 30.0f * static_cast<float>(r % 5);
            b.single(zb::step::BetSizeTable, 3, r, s) = 90.0f;
            b.single(zb::step::BetSizeTable, 4, r, s) = r < 12 || r > 50 ? 1000.0f : 0.0f;
            b.single(zb::step::BetSizeTable, 5, r, s) = 200.0f * static_cast<float>(r % 3) - 150.0f;
        }
        b.single(zb::step::BetSizeTable, 1, 0, s) = 100;
        b.single(zb::step::BetSizeTable, 1, 3 + s, s) = 100;
        b.singles(zb::step::BetByPlayer)[s] = 1'000'000;
        b.singles(zb::step::MoneyByPlayer)[s] = 1000.0f * static_cast<float>(s - 2);
        for (int sec = 0; sec < 8; ++sec)
            for (int level = 0; level <= 10; ++level) {
                b.single(zb::step::FloatingHands, sec, level, s) = 30000;
                b.single(zb::step::FloatingBet, sec, level, s) = 300000;
                b.single(zb::step::FloatingMoney, sec, level, s) =
                    300000 * 0.005f * static_cast<float>(level - 1) * (1 + 0.1f * static_cast<float>(sec));
            }
    }
}

class GraphsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        zb::test::testApplication();
        ctx.folders.data = dir.path().toStdString();
        ctx.settings.useSettingsFile(dir.filePath("zuvuzira.dat").toStdString());
        ctx.setup.edit([&](auto& sim, auto&) {
            sim.PlayersChar = 7;
            sim.SimulatorType = 1;
            sim.RoundsPerHour = 100;
        });
        ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) {
            for (int n = 1; n <= 7; ++n) {
                sim.FloatDeckRanges[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(52 * n + 1);
                sim.SeatUnitSize[static_cast<std::size_t>(n)] = 10;
            }
        });
        ctx.setup.edit([&](auto&, auto& seats) { seats.SeatHands = {3, 1, 1, 1, 1, 1, 1}; });
        fillRun(ctx.Results);
        ctx.setReports(&reports);
    }
    void TearDown() override { ctx.setReports(nullptr); }

    QTemporaryDir dir;
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
    AppContext ctx{platform, desktop};
    zb::test::RecordingReports reports;
};

// A run that did not keep Massive Data leaves the charts without figures:
// the window opens on its Summary Chart and says why in the plot.
TEST_F(GraphsWindow, AnEmptyRunWithoutMassiveDataSaysWhyInThePlot) {
    ctx.Results = ResultsBlock{};
    ctx.setup.edit([&](auto& sim, auto&) { sim.MassiveData = 0; });
    frmgraphs window(ctx, 0);
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.ChartName(), "Summary Chart");
    QGraphicsTextItem* note = nullptr;
    for (QGraphicsItem* item : window.VTC->chart()->childItems())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->objectName() == "note") note = text;
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->toPlainText().toStdString(), kNoMassiveDataNote);
    EXPECT_TRUE(note->isVisible());
    keepPicture(window, "graphs_without_massive_data.png");
}

TEST_F(GraphsWindow, AMenuClickSetsTheChartAndItsSubtitleAndDrawsIt) {
    frmgraphs window(ctx, 0);
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.ChartName(), "Summary Chart");
    EXPECT_EQ(window.chart().kind, zb::chart::ChartKind::Doughnut);
    keepPicture(window, "graphs_summary_doughnut.png");

    ASSERT_TRUE(window.bands().trigger("Average Bet"));
    EXPECT_EQ(window.ChartName(), "Average Bet");
    EXPECT_EQ(window.ChartSubtitle(), "Dealt Hands");

    const struct {
        const char* name;
        const char* picture;
    } charts[] = {{"Running Count Won/Lost", "graphs_secondary_axis.png"},
                  {"Hands in a Row", "graphs_log_axis.png"},
                  {"Floating Advantage", "graphs_surface_as_bars.png"},
                  {"Running CountPercentages", "graphs_percent_of_row.png"},
                  {"Advantage", "graphs_dealt_hands_as_bars.png"},
                  {"MP Spread vs. Advantage", "graphs_bubbles.png"},
                  {"MP Running Count Advantage", "graphs_seven_seats.png"}};
    for (const auto& c : charts) {
        ASSERT_TRUE(window.bands().trigger(c.name)) << c.name;
        EXPECT_EQ(window.ChartName(), c.name);
        EXPECT_EQ(window.ChartSubtitle(), chartGroupOf(c.name));
        EXPECT_GT(window.chart().rows(), 0) << c.name;
        EXPECT_NE(window.VTC->chart(), nullptr);
        EXPECT_FALSE(window.VTC->chart()->series().isEmpty()) << c.name;
        keepPicture(window, c.picture);
    }
    ASSERT_EQ(window.chart().columns(), 7) << "the last chart: seven seats side by side";
    // The seventh seat's dark green, lightened to stand out on the gradient.
    ASSERT_TRUE(window.chart().series[6].colour);
    EXPECT_GE(zb::chart::contrastOf(*window.chart().series[6].colour, zb::chart::Rgb{0, 128, 0}),
              zb::chart::kSeriesContrast);
    EXPECT_GT(window.chart().series[6].colour->green, window.chart().series[6].colour->red);
    EXPECT_TRUE(window.bands().isChecked("MP Running Count Advantage"));
    EXPECT_FALSE(window.bands().isChecked("Running CountPercentages")) << "the previous chart's mark went";
}

// The chart shown is ticked wherever it is offered (the Charts menu and its
// popups, the tool bar), and no other chart is: at load and after a choice
// from a popup, from the Charts menu itself and from the tool bar.
TEST_F(GraphsWindow, TheChartsMenuTicksTheChartShownAndOnlyIt) {
    frmgraphs window(ctx, 0);
    const auto expectOnlyTicked = [&](const std::string& shown) {
        int ticked = 0;
        for (const ChartEntry& entry : chartEntries()) {
            QAction* action = window.bands().action(entry.band, entry.chart);
            ASSERT_NE(action, nullptr) << entry.band << " / " << entry.chart;
            EXPECT_EQ(action->isChecked(), entry.chart == shown) << entry.band << " / " << entry.chart;
            ticked += action->isChecked() ? 1 : 0;
        }
        EXPECT_GE(ticked, 1) << shown;
    };
    ASSERT_NE(window.bands().action("Charts", "Summary Chart"), nullptr);
    expectOnlyTicked("Summary Chart");
    window.bands().action("Dealt", "Number Dealt")->trigger();
    expectOnlyTicked("Number Dealt");
    window.bands().action("Charts", "Summary Chart")->trigger();
    expectOnlyTicked("Summary Chart");
    window.bands().action("GBar", "Summary Chart")->trigger();
    expectOnlyTicked("Summary Chart");
    window.bands().action("Streaks", "Hours in a Row")->trigger();
    expectOnlyTicked("Hours in a Row");
}

// Every chart of the 3-D look but the bubbles and doughnuts is drawn in
// three dimensions where the display gives an OpenGL context (run the test
// under a virtual X display with QT_QPA_PLATFORM=xcb to see them); offscreen
// every chart is drawn flat.
TEST_F(GraphsWindow, ChartsAreDrawnInThreeDimensionsWhereTheDisplayCan) {
    frmgraphs window(ctx, 0);
    window.resize(1280, 800);
    window.show();
    const struct {
        const char* name;
        bool threeD;
        const char* picture;
    } charts[] = {{"Floating Advantage", true, "graphs_3d_surface.png"},
                  {"Advantage", true, "graphs_3d_dealt_hands.png"},
                  {"MP Hand Types", true, "graphs_3d_bars.png"},
                  {"MP Running Count Advantage", true, "graphs_3d_lines.png"},
                  {"Running Count Won/Lost", true, "graphs_3d_combination.png"},
                  {"Running Count Betting", true, "graphs_3d_line_and_bars.png"},
                  {"Hands in a Row", true, "graphs_3d_log_areas.png"},
                  {"Running CountPercentages", true, "graphs_3d_stacked_areas.png"},
                  {"MP Spread vs. Advantage", false, "graphs_3d_bubbles_flat.png"},
                  {"Bet Size", true, "graphs_3d_stacked_bars.png"},
                  {"Hand Types W/L/T", true, "graphs_3d_stacked_bars_and_second_axis.png"},
                  // Last: the seven seats and "All" side by side.
                  {"MP Running Count Advantage", true, "graphs_3d_lines_all.png"}};
    for (const auto& c : charts) {
        ASSERT_TRUE(window.bands().trigger(c.name)) << c.name;
        if (std::string(c.picture) == "graphs_3d_lines_all.png") window.seatChosen("All");
        const bool drawn3D = c.threeD && canDrawThreeD();
        EXPECT_EQ(window.graph3D() != nullptr, drawn3D) << c.name;
        EXPECT_EQ(window.VTC->isVisibleTo(&window), !drawn3D) << c.name;
        if (drawn3D && std::string(c.name) == "Advantage") {
            // The dealt-hand surface: its title box over it in the middle, a
            // value axis through 0, no legend of colours it does not draw.
            const auto* title = window.findChild<QLabel*>("title3D");
            ASSERT_NE(title, nullptr);
            EXPECT_TRUE(title->alignment() & Qt::AlignHCenter);
            const auto* legend = window.findChild<QLabel*>("legend3D");
            ASSERT_NE(legend, nullptr);
            EXPECT_FALSE(legend->isVisibleTo(&window));
            const auto* surface = qobject_cast<Q3DSurface*>(window.graph3D());
            ASSERT_NE(surface, nullptr);
            const QValue3DAxis* values = surface->axisY();
            const double step = (values->max() - values->min()) / values->segmentCount();
            const double zeroAt = -values->min() / step;
            EXPECT_NEAR(zeroAt, std::round(zeroAt), 1e-4) << "0 is a labelled step of the value axis";
        }
        const QByteArray folder = qgetenv("ZB_SCREENSHOT_DIR");
        if (!folder.isEmpty() && canDrawThreeD()) {
            // A 3-D graph is drawn by OpenGL: the screen holds it, not the widget.
            for (int i = 0; i < 20; ++i) {
                QApplication::processEvents();
                QThread::msleep(25);
            }
            QGuiApplication::primaryScreen()
                ->grabWindow(window.winId())
                .save(QDir(QString::fromLocal8Bit(folder)).filePath(c.picture));
        }
    }
}

// The value axis's labels of a 3-D chart stand centred on the edge of the
// graph's box, padded towards it: every label's text, measured in the
// graph's label font (16 or 20 points, bold), lies wholly outside the box,
// on either side, so no line or area drawn in the box runs over it (the
// minus signs of "-2.0%" and "-4.0%" in the multi-player advantage chart).
TEST_F(GraphsWindow, TheThreeDValueLabelsStandClearOfThePlot) {
    frmgraphs window(ctx, 0);
    ASSERT_TRUE(window.bands().trigger("MP True Count Advantage"));
    const GraphLayers layers = graphLayersOf(window.chart());
    ASSERT_GE(layers.valueTicks.size(), 2u);
    bool negative = false;
    for (const int points : {16, 20}) {
        QFont font;
        font.setPointSize(points);
        font.setBold(true);
        const QFontMetricsF metrics(font);
        for (const auto& tick : layers.valueTicks) {
            const QString text = QString::fromStdString(tick.label);
            negative = negative || text.startsWith('-');
            const double textWidth = metrics.horizontalAdvance(text);
            for (const bool right : {false, true}) {
                const QString label = zb::chart::axisLabelText(text, font, right);
                ASSERT_EQ(label.trimmed(), text.trimmed());
                // The label centred on the edge (at 0): where its text begins and ends.
                const double half = metrics.horizontalAdvance(label) / 2;
                const double begins = right ? half - textWidth : -half;
                const double ends = right ? half : -half + textWidth;
                if (right) {
                    EXPECT_GT(begins, 0) << tick.label << " at " << points << " points, on the right";
                } else {
                    EXPECT_LT(ends, 0) << tick.label << " at " << points << " points, on the left";
                }
            }
        }
    }
    EXPECT_TRUE(negative) << "the chart's labels include negative advantages";
}

// The surfaces of a 3-D chart become the graph's series without an OpenGL
// context: one series per surface, in its series' colour and name, holding
// the surface's rows and points as they are.
TEST(GraphLayerSeries, EachSurfaceIsASeriesInItsColour) {
    zb::test::testApplication();
    zb::chart::ChartDescription chart;
    chart.kind = zb::chart::ChartKind::Bar;
    chart.stacked = true;
    chart.view = zb::chart::View3D{20, 10};
    chart.series = {{"Won", SeriesDraw::AsChart, false, 1, {}},
                    {"Lost", SeriesDraw::AsChart, false, 1, zb::chart::Rgb{1, 2, 3}}};
    chart.addRow("1", {1, 2});
    chart.addRow("2", {0, 4});
    const GraphLayers layers = graphLayersOf(chart);
    const QList<QSurface3DSeries*> series = layerSeries(layers);
    ASSERT_EQ(series.size(), 3) << "Won's second box has no height";
    const struct {
        const char* name;
        QColor colour;
        float top;
    } expected[] = {
        {"Won", QColor(0, 0, 255), 1}, {"Lost", QColor(1, 2, 3), 3}, {"Lost", QColor(1, 2, 3), 4}};
    for (int i = 0; i < 3; ++i) {
        const QSurface3DSeries& one = *series[i];
        EXPECT_EQ(one.name(), expected[i].name);
        EXPECT_EQ(one.baseColor(), expected[i].colour);
        EXPECT_EQ(one.colorStyle(), Q3DTheme::ColorStyleUniform);
        const QSurfaceDataProxy& proxy = *one.dataProxy();
        ASSERT_EQ(proxy.rowCount(), 4);
        ASSERT_EQ(proxy.columnCount(), 4);
        EXPECT_FLOAT_EQ(proxy.itemAt(1, 1)->y(), expected[i].top);
        EXPECT_FLOAT_EQ(proxy.itemAt(0, 0)->y(), i == 1 ? 1.0f : 0.0f) << "a box's foot: its stack's base";
    }
    qDeleteAll(series);
}

// Drawn flat, a log scale runs over the decades its values reach: the
// shares of a distribution (all below 1) lie inside it, not below its end.
TEST(FlatLogScale, RunsOverTheDecadesTheValuesReach) {
    zb::test::testApplication();
    const struct {
        zb::chart::ChartKind kind;
        std::vector<double> values;
        double low, high;
    } cases[] = {{zb::chart::ChartKind::Line, {0.02, 0.3}, 0.01, 1},
                 {zb::chart::ChartKind::Area, {3, 150}, 1, 1000},
                 {zb::chart::ChartKind::Line, {0.0004, 0.0007}, 0.0001, 0.001}};
    for (const auto& c : cases) {
        zb::chart::ChartDescription chart;
        chart.kind = c.kind;
        chart.valueAxis.scale = AxisScale::Log;
        chart.series = {{"Hands", SeriesDraw::AsChart, false, 1, {}}};
        for (const double v : c.values)
            chart.addRow("1", {v});
        std::unique_ptr<QChart> drawn(zb::chart::drawChart(chart));
        const auto axes = drawn->axes(Qt::Vertical);
        ASSERT_EQ(axes.size(), 1);
        const auto* log = qobject_cast<const QLogValueAxis*>(axes[0]);
        ASSERT_NE(log, nullptr);
        EXPECT_NEAR(log->min(), c.low, c.low * 1e-9) << c.values[0];
        EXPECT_NEAR(log->max(), c.high, c.high * 1e-9) << c.values[0];
    }
}

TEST_F(GraphsWindow, ThreeDIsSavedAtOnceAndFlattensTheChart) {
    ctx.settings.update([&](auto& s) { s.DefaultChartType = 0; });
    frmgraphs window(ctx, 0);
    EXPECT_TRUE(window.bands().isChecked("Three-D"));
    int told = 0;
    const auto listening = ctx.settings.onChanged([&] { ++told; });
    ASSERT_TRUE(window.bands().trigger("Three-D"));
    EXPECT_EQ(ctx.settings.Settings.DefaultChartType, -1);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(window.bands().isChecked("Three-D"));
    EXPECT_TRUE(window.chart().look.flat);
    EXPECT_FALSE(window.backdrop()) << "the flat look has no gradient backdrop";

    // Show Tool Bar swaps the menu bar for the tool bar, and back.
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(window.bands().trigger("Show Tool Bar"));
    QApplication::processEvents();
    EXPECT_TRUE(ctx.resultsView.GraphToolBarShown);
    EXPECT_TRUE(window.bands().bar("GBar")->isVisible());
    EXPECT_FALSE(window.bands().menuBar()->isVisible());
    keepPicture(window, "graphs_flat_with_tool_bar.png");
    ASSERT_TRUE(window.bands().trigger("Show Tool Bar"));
    EXPECT_FALSE(window.bands().bar("GBar")->isVisible());
    EXPECT_TRUE(window.bands().menuBar()->isVisible());
}

// The first chart in three dimensions after a flat one is drawn in the
// house look (the gradient, yellow labels), and the menu says what is
// drawn: Backdrop unticked while the look is flat, ticked again with the
// gradient.
TEST_F(GraphsWindow, ThreeDAfterAFlatChartIsTheHouseLookAndTheMenuSaysSo) {
    ctx.settings.update([&](auto& s) { s.DefaultChartType = -1; });
    frmgraphs window(ctx, 0);
    ASSERT_TRUE(window.bands().trigger("Running Count Won/Lost"));
    EXPECT_TRUE(window.chart().look.flat);
    EXPECT_FALSE(window.bands().isChecked("Backdrop")) << "the flat look draws no backdrop";
    ASSERT_TRUE(window.bands().trigger("Three-D"));
    EXPECT_FALSE(window.chart().look.flat);
    EXPECT_TRUE(window.chart().look.gradient) << "the house look's gradient";
    EXPECT_EQ(window.chart().look.axisText, (zb::chart::Rgb{255, 255, 0})) << "yellow labels, not blue";
    EXPECT_TRUE(window.bands().isChecked("Backdrop"));
    // The backdrop turned off in three dimensions stays off, and says so.
    ASSERT_TRUE(window.bands().trigger("Backdrop"));
    EXPECT_FALSE(window.chart().look.gradient);
    EXPECT_FALSE(window.bands().isChecked("Backdrop"));
    ASSERT_TRUE(window.bands().trigger("Hands in a Row"));
    EXPECT_FALSE(window.chart().look.gradient);
    EXPECT_FALSE(window.bands().isChecked("Backdrop"));
}

// Every chart names whose figures it draws at the end of its title: the
// seat shown, "All", the seats side by side; and the counts' axis of the
// multi-player charts writes 0 among its labels.
TEST_F(GraphsWindow, EveryChartNamesItsSeatInItsTitle) {
    frmgraphs window(ctx, 2);
    const auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    for (const ChartEntry& entry : chartEntries()) {
        const std::string chart(entry.chart);
        ASSERT_TRUE(window.bands().trigger(chart)) << chart;
        const bool sideBySide = chart.rfind("MP ", 0) == 0;
        EXPECT_TRUE(endsWith(window.chart().title, sideBySide ? " - Seats 1 to 7" : " - Seat 3"))
            << chart << ": " << window.chart().title;
    }
    for (const char* chart : {"MP Running Count Advantage", "MP Running Count Win Rate"}) {
        ASSERT_TRUE(window.bands().trigger(chart));
        const auto& labels = window.chart().rowLabels;
        ASSERT_FALSE(labels.empty()) << chart;
        EXPECT_NE(std::find(labels.begin(), labels.end(), "0"), labels.end()) << chart << " writes 0";
    }
    window.seatChosen("All");
    ASSERT_TRUE(window.bands().trigger("Advantage"));
    EXPECT_TRUE(endsWith(window.chart().title, " - All")) << window.chart().title;
}

TEST_F(GraphsWindow, TheSeatListsOfferThePlayersWhileTheirSeatsAreSummed) {
    frmgraphs window(ctx, 1);
    QComboBox* list = window.bands().dropDown("Seat/Player");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->count(), 8) << "All and seats 1 to 7";
    ASSERT_TRUE(window.bands().trigger("Sum Multi-Hand Players"));
    EXPECT_TRUE(window.multiHandTotalsOn());
    EXPECT_TRUE(window.bands().isChecked("Sum Multi-Hand Players"));
    EXPECT_EQ(list->count(), 6) << "All, and players at seats 1, 4, 5, 6, 7";
    EXPECT_EQ(list->itemText(2), "4");
    const float ownWon = ctx.Results.single(zb::step::HandsWonByRunningCount, 70, 0);
    const auto streaks = [](const ResultsBlock& b, int seat) {
        return b.singles(zb::step::HandStreaks)[42 * seat];
    };
    EXPECT_FLOAT_EQ(streaks(window.seats().shown(), 0),
                    streaks(ctx.Results, 0) + streaks(ctx.Results, 1) + streaks(ctx.Results, 2));
    EXPECT_EQ(ctx.Results.single(zb::step::HandsWonByRunningCount, 70, 0), ownWon)
        << "the results window's block is never summed";
    window.seatChosen("All");
    EXPECT_EQ(window.seatText(), "All");
    EXPECT_FALSE(window.multiHandTotalsOn());
    // "All" charts the table: seat 1's figures by count are the seven
    // seats' together, not seat 1's own.
    float tableWon = 0;
    for (int s = 0; s < 7; ++s)
        tableWon += ctx.Results.single(zb::step::HandsWonByRunningCount, 70, s);
    EXPECT_FLOAT_EQ(window.seats().shown().singles(zb::step::HandsWonByRunningCount)[70], tableWon);
}

// "All" in a side-by-side chart: seats 1 to 7 each drawn as itself, and the
// table a line of its own, "All". At a running count of +2 seat 1 wins
// 0.004 x 2 - 0.005 = 0.3 % of its bets; the seven seats, tilted 1 to 1.9
// on equal bets, 0.3 % x 1.45 = 0.435 %.
TEST_F(GraphsWindow, AllIsALineOfItsOwnInTheSideBySideCharts) {
    frmgraphs window(ctx, 0);
    ASSERT_TRUE(window.bands().trigger("MP Running Count Advantage"));
    window.seatChosen("All");
    ASSERT_EQ(window.seatText(), "All");
    const chart::ChartDescription& chart = window.chart();
    std::vector<std::string> names;
    for (const auto& series : chart.series)
        names.push_back(series.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Seat 1", "Seat 2", "Seat 3", "Seat 4", "Seat 5", "Seat 6",
                                               "Seat 7", "All"}));
    const auto row = std::find(chart.rowLabels.begin(), chart.rowLabels.end(), "2");
    ASSERT_NE(row, chart.rowLabels.end());
    const int r = static_cast<int>(row - chart.rowLabels.begin());
    EXPECT_NEAR(chart.value(r, 0).value_or(99), 0.003, 1e-6) << "seat 1's own";
    EXPECT_NEAR(chart.value(r, 7).value_or(99), 0.00435, 1e-6) << "the table's";
    keepPicture(window, "graphs_all_side_by_side.png");
}

// Seats betting units of different sizes: the "All" won/lost chart is drawn in
// seat 1's units and its title says so, whole, in the window.
TEST_F(GraphsWindow, TheAllWonLostChartNamesSeatOnesUnit) {
    ctx.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) {
        sim.SeatUnitSize[1] = 25;
        sim.SeatUnitSize[2] = 5;
    });
    frmgraphs window(ctx, 0);
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(window.bands().trigger("Running Count Won/Lost"));
    window.seatChosen("All");
    const std::string& title = window.chart().title;
    const std::string note = allSeatsUnitsNote(25);
    ASSERT_GE(title.size(), note.size());
    EXPECT_EQ(title.substr(title.size() - note.size()), note) << title;
    if (const QByteArray folder = qgetenv("ZB_SCREENSHOT_DIR"); !folder.isEmpty()) {
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QThread::msleep(25);
        }
        QGuiApplication::primaryScreen()
            ->grabWindow(window.winId())
            .save(QDir(QString::fromLocal8Bit(folder)).filePath("graphs_all_won_lost_units.png"));
    }
}

TitleBoxItem* titleBoxOf(QChart* chart) {
    for (QGraphicsItem* item : chart->childItems())
        if (item->type() == TitleBoxItem::Type) return static_cast<TitleBoxItem*>(item);
    return nullptr;
}

// The colour drawn at a point of the chart.
QColor drawnAt(QChartView& view, QPointF inChart) {
    const QImage image = view.grab().toImage();
    return image.pixelColor(view.mapFromScene(view.chart()->mapToScene(inChart)));
}

// The title box tiles the work folder's picture (here a purple one) and is
// plain red without it; it stands at the top in the middle, and at the top
// left for the dealt-hand charts. The won/lost axis writes its negative
// numbers, and only those, in red; the advantage axis none.
TEST_F(GraphsWindow, TheTitleBoxCarriesThePictureAndNegativeNumbersAreRed) {
    ctx.folders.work = dir.path().toStdString();
    QImage purple(4, 4, QImage::Format_RGB32);
    purple.fill(QColor(160, 0, 160));
    ASSERT_TRUE(purple.save(dir.filePath("title5.bmp"), "BMP"));
    frmgraphs window(ctx, 0);
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(window.bands().trigger("Running Count Won/Lost"));
    QApplication::processEvents();
    TitleBoxItem* box = titleBoxOf(window.VTC->chart());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->hasPicture());
    EXPECT_EQ(box->text().toStdString(), window.chart().title);
    EXPECT_TRUE(window.VTC->chart()->title().isEmpty()) << "the box holds the title, not the chart";
    const QRectF place = box->box();
    const qreal width = window.VTC->chart()->size().width();
    EXPECT_NEAR(place.center().x(), width / 2, 1.0);
    EXPECT_LT(place.bottom(), window.VTC->chart()->plotArea().top());
    const QPointF inside = place.topLeft() + QPointF(3, 2);
    EXPECT_EQ(drawnAt(*window.VTC, inside), QColor(160, 0, 160));
    keepPicture(window, "graphs_title_box_red_negatives.png");

    int red = 0;
    for (QAbstractAxis* axis : window.VTC->chart()->axes(Qt::Vertical)) {
        auto* numbers = qobject_cast<QCategoryAxis*>(axis);
        if (!numbers) continue;
        for (const QString& label : numbers->categoriesLabels()) {
            QTextDocument text;
            text.setHtml(label);
            // The won/lost axis (right) has a red negative section; the
            // advantage axis's one section ("0.0%") writes every number alike.
            const bool isRed = label.contains("#ff0000");
            const bool negative = text.toPlainText().trimmed().startsWith('-');
            EXPECT_EQ(isRed, negative && axis->alignment() == Qt::AlignRight) << label.toStdString();
            red += isRed ? 1 : 0;
        }
    }
    EXPECT_GT(red, 0) << "the won/lost axis reaches below 0";

    ASSERT_TRUE(window.bands().trigger("Advantage"));
    QApplication::processEvents();
    box = titleBoxOf(window.VTC->chart());
    ASSERT_NE(box, nullptr);
    EXPECT_LT(box->box().left(), 20) << "the dealt-hand charts keep the box at the top left";

    ASSERT_TRUE(QFile::remove(dir.filePath("title5.bmp")));
    ASSERT_TRUE(window.bands().trigger("Running Count Won/Lost"));
    QApplication::processEvents();
    box = titleBoxOf(window.VTC->chart());
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->hasPicture());
    EXPECT_EQ(drawnAt(*window.VTC, box->box().topLeft() + QPointF(3, 2)), QColor(255, 0, 0))
        << "a missing picture leaves the box plain red";
}

TEST_F(GraphsWindow, PrintSendsTheChartInPrintColoursToThePreview) {
    frmgraphs window(ctx, 0);
    window.resize(1000, 700);
    window.RedrawGraph();
    ASSERT_TRUE(window.bands().trigger("Print"));
    ASSERT_EQ(reports.requests.size(), 1u);
    EXPECT_EQ(reports.requests[0].kind, zb::report::kGraphPrint);
    EXPECT_TRUE(reports.requests[0].document.printable());
    bool picture = false;
    for (const auto& item : reports.requests[0].document.items())
        picture = picture || std::holds_alternative<zb::report::PictureItem>(item);
    EXPECT_TRUE(picture);
    EXPECT_EQ(window.chart().look.gradient, true) << "the screen keeps its look";
}

// The printed chart shows what the window shows: the title, the axis titles
// and the legend, read back from the PDF with pdftotext (the picture of the
// plot holds no text a reader can find).
// The text of a printed document, read back from its PDF with pdftotext;
// empty when it cannot be read.
QString printedText(zb::report::ReportDocument& doc, const QString& pdftotext) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("chart.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const zb::report::PrintOutcome outcome = zb::report::printReport(doc, printer);
    if (outcome.failure || outcome.pages != 1) return {};
    QProcess reader;
    reader.start(pdftotext, {"-layout", pdf, "-"});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

TEST_F(GraphsWindow, ThePrintedChartHasItsTitleAxisTitlesAndLegend) {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const auto printed = [](const QString& text, const std::string& wanted) {
        return text.contains(QString::fromStdString(wanted).trimmed());
    };
    // Through the window: the title and every series of the legend.
    frmgraphs window(ctx, 0);
    window.resize(1000, 700);
    for (const char* name : {"MP Running Count Advantage", "Running Count Won/Lost"}) {
        reports.requests.clear();
        ASSERT_TRUE(window.bands().trigger(name)) << name;
        const zb::chart::ChartDescription shown = window.chart();
        ASSERT_TRUE(shown.legend) << name;
        ASSERT_TRUE(window.bands().trigger("Print"));
        ASSERT_EQ(reports.requests.size(), 1u);
        ASSERT_TRUE(reports.requests[0].document.printable());
        const QString text = printedText(reports.requests[0].document, pdftotext);
        ASSERT_FALSE(text.isEmpty()) << name << ": one page, read back";
        EXPECT_TRUE(text.contains("ZbData Charts")) << text.toStdString();
        EXPECT_TRUE(printed(text, shown.title)) << name << ": " << shown.title << "\n" << text.toStdString();
        for (const zb::chart::Series& series : shown.series)
            EXPECT_TRUE(printed(text, series.name)) << name << ": legend " << series.name;
    }
    // A chart with titles on its three axes prints each of them.
    zb::chart::ChartDescription chart;
    chart.kind = zb::chart::ChartKind::Line;
    chart.title = "Won and Bet";
    chart.series = {{"Won", SeriesDraw::AsChart, false, 1, {}}, {"Bet", SeriesDraw::AsChart, true, 1, {}}};
    chart.addRow("1", {1, 10});
    chart.addRow("2", {3, 20});
    chart.legend = true;
    chart.categoryAxis.title = "True Count";
    chart.valueAxis.title = "Units Won";
    chart.secondaryAxis.visible = true;
    chart.secondaryAxis.title = "Units Bet";
    const zb::chart::ChartDescription look = PreparePrintLook(chart);
    zb::report::ReportDocument doc("graph");
    doc.setUpPage();
    const QImage plot = zb::chart::chartPicture(printedPlotOf(look), QSize(800, 500));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    plot.save(&buffer, "PNG");
    PrintGraph(doc, graphPageTextsOf(look),
               {plot.width(), plot.height(), std::vector<std::uint8_t>(png.begin(), png.end())});
    doc.end();
    const QString text = printedText(doc, pdftotext);
    ASSERT_FALSE(text.isEmpty());
    for (const char* wanted : {"Won and Bet", "True Count", "Units Won", "Units Bet", "Won", "Bet"})
        EXPECT_TRUE(text.contains(wanted)) << wanted << "\n" << text.toStdString();
}

// A 3-D chart prints as a flat one does: the picture is its graph alone on
// the paper (no page ground, no title box, no legend drawn small inside
// it), the title and the legend printed around it as text.
TEST_F(GraphsWindow, APrintedThreeDChartIsItsGraphWithItsTextsAroundIt) {
    if (!canDrawThreeD())
        GTEST_SKIP() << "no OpenGL on this display (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
    frmgraphs window(ctx, 0);
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(window.bands().trigger("MP Running Count Advantage"));
    ASSERT_NE(window.graph3D(), nullptr);
    ASSERT_TRUE(window.bands().trigger("Print"));
    ASSERT_EQ(reports.requests.size(), 1u);
    const zb::report::PictureItem* printed = nullptr;
    for (const auto& item : reports.requests[0].document.items())
        if (const auto* picture = std::get_if<zb::report::PictureItem>(&item)) printed = picture;
    ASSERT_NE(printed, nullptr);
    const QImage drawn =
        QImage::fromData(printed->picture.png.data(), static_cast<int>(printed->picture.png.size()), "PNG")
            .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(drawn.isNull());
    if (const QByteArray folder = qgetenv("ZB_SCREENSHOT_DIR"); !folder.isEmpty())
        drawn.save(QDir(QString::fromLocal8Bit(folder)).filePath("graphs_3d_printed_picture.png"));
    const auto paper = [](QRgb pixel) { return qAlpha(pixel) == 0 || (pixel | 0xff000000) == 0xffffffff; };
    for (const QPoint corner : {QPoint(0, 0), QPoint(drawn.width() - 1, 0), QPoint(0, drawn.height() - 1),
                                QPoint(drawn.width() - 1, drawn.height() - 1)})
        EXPECT_TRUE(paper(drawn.pixel(corner))) << "the paper at " << corner.x() << "," << corner.y();
    int titleBoxRed = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            titleBoxRed += (drawn.pixel(x, y) | 0xff000000) == qRgb(255, 0, 0) ? 1 : 0;
    EXPECT_LT(titleBoxRed, 100) << "no title box in the picture: the page prints the title";
    const GraphPageTexts texts = graphPageTextsOf(PreparePrintLook(window.chart()));
    EXPECT_EQ(texts.legend.size(), 7u) << "the seven seats named under the picture";
    if (const QByteArray folder = qgetenv("ZB_SCREENSHOT_DIR"); !folder.isEmpty()) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(QString::fromLocal8Bit(folder)).filePath("graphs_3d_printed.pdf"));
        zb::report::printReport(reports.requests[0].document, printer);
    }
}

// A value axis's ends enclose its values, whatever falls between the ticks:
// a value above the last tick is drawn past the plot area's top.
TEST(GraphAxisTicks, TheEndsEncloseTheValuesAndTheTicksAreEven) {
    const struct {
        double low, high;
    } cases[] = {{0, 10.9}, {0, 10}, {-3.2, 47.6}, {-0.031, 0.052},
                 {0, 0},    {5, 5},  {-1240, -15}, {0, 1e6 + 1}};
    for (const auto& c : cases) {
        const std::vector<double> ticks = niceTicks(c.low, c.high);
        ASSERT_GE(ticks.size(), 2u) << c.low << " " << c.high;
        EXPECT_LE(ticks.front(), c.low) << c.low << " " << c.high;
        EXPECT_GE(ticks.back(), c.high) << c.low << " " << c.high;
        EXPECT_LE(ticks.size(), 8u) << c.low << " " << c.high;
        const double step = ticks[1] - ticks[0];
        EXPECT_GT(step, 0);
        for (std::size_t k = 1; k < ticks.size(); ++k)
            EXPECT_NEAR(ticks[k] - ticks[k - 1], step, step * 1e-6) << c.low << " " << c.high;
        if (c.high > c.low) {
            EXPECT_LT(ticks.back() - step, c.high) << "no tick wasted above the values";
        }
    }
}

}  // namespace
