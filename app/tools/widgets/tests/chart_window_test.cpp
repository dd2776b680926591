// The chart window and the calculators window offscreen: modes, the index
// list, chart files, printing through the print preview, the house look of
// each look and width, a single batch's chart in three dimensions (drawn
// where the display gives OpenGL), the calculators' answers and charts
// through the charts port, and the viewer's entry. With
// ZB_SCREENSHOT_DIR set it saves pictures of the ten-curve chart, the
// actual-result bell, the index chart with its list and the calculators with
// an answer.
#include "app/tools/widgets/chart_window.h"

#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/context/app_context.h"
#include "app/context/tests/fake_ports.h"
#include "app/context/tests/fake_reports.h"
#include "app/tools/widgets/calculators_window.h"
#include "app/tools/widgets/chart_windows.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/chart/qt/chart_3d.h"
#include "common/chart/qt/chart_page_3d.h"
#include "common/chart/qt/chart_painter.h"
#include "common/chart/qt/title_box.h"
#include "common/report/report_layout.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb::tools;
using zb::ChartRequest;
namespace fs = std::filesystem;

class ToolsWindows : public ::testing::Test {
protected:
    ToolsWindows() {
        zb::test::testApplication();
        context = std::make_unique<zb::AppContext>(platform, desktop);
        context->folders.data = dir.path();
        context->folders.work = dir.path();
        context->setAsk(&ask);
        context->setReports(&reports);
    }
    ~ToolsWindows() override {
        context->setAsk(nullptr);
        context->setReports(nullptr);
    }

    // The requests the calculators make, built as the calculators build them.
    ChartRequest calculatorChart(const std::string& calculator, const std::string& chart) {
        CalculatorsState state;
        zb::test::FakeChartsPort charts;
        auto registered = context->windows.add(charts);
        struct Host : CalculatorsHost {
            zb::test::FakeChartsPort& charts;
            explicit Host(zb::test::FakeChartsPort& c) : charts(c) {}
            void showMessage(const std::string&) override {}
            void focusBox(int) override {}
            void progressChanged() override {}
            void showChart(const ChartRequest& r) override { charts.showChart(nullptr, r, true); }
            void closeWindow() override {}
            void openHelp(int) override {}
        } host(charts);
        loadCalculators(state);
        clickTool(state, calculator, calculator, host);
        state.boxes = {"1400", "1000", "2.15", "27.79", "50000", "95"};
        if (calculator == "Actual") state.boxes[1] = "-500";
        if (chart.empty()) {
            clickChartButton(state, host);
        } else {
            clickTool(state, chart, chart, host);
        }
        EXPECT_EQ(charts.charts.size(), 1u) << chart;
        return charts.charts.empty() ? ChartRequest{} : charts.charts.front();
    }

    void writeIndexReport() {
        std::vector<zb::IndexReportRecord> lines(3);
        const char* titles[] = {"16 vs 10 Hit/Stand", "Dec 12 vs 2 Hit/Stand", "Insurance"};
        for (int k = 0; k < 3; ++k) {
            auto& line = lines[k];
            line.Title = std::string(titles[k]) + std::string(79 - std::string(titles[k]).size(), ' ');
            line.EndMark = "^";
            line.FirstLabel = "Hit            ";
            line.SecondLabel = "Stand          ";
            for (int p = 0; p < 21; ++p) {
                line.CountValues[p] = static_cast<std::int16_t>(k == 1 ? (p - 10) * 5 : p - 10);
                line.FirstResults[p] = -0.5f + p * 0.04f + k * 0.1f;
                line.SecondResults[p] = -0.4f + p * 0.01f;
            }
        }
        zb::writeIndexReportFile(dir / "temp.rep", lines);
    }

    void save(QWidget& window, const char* name) {
        const char* folder = std::getenv("ZB_SCREENSHOT_DIR");
        if (!folder || !*folder) return;
        window.grab().save(QString::fromStdString((fs::path(folder) / name).string()));
    }

    zb::testing::TempFolder dir;
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
    zb::test::RecordingAskUser ask;
    zb::test::RecordingReports reports;
    std::unique_ptr<zb::AppContext> context;
};

TEST_F(ToolsWindows, RiskChartFromTheCalculators) {
    const ChartRequest request = calculatorChart("Risk", "Goal/Bankroll/Risk");
    ChartWindow window(*context, request);
    EXPECT_EQ(window.windowTitle(), "ZbChart Charting Facility");
    EXPECT_EQ(window.mode(), ChartMode::Risk);
    EXPECT_EQ(window.chart().title, "Goal/Bankroll/Probability     ");
    EXPECT_EQ(window.chart().columnCount(), 10);
    EXPECT_EQ(window.chart().rowCount(), 19);
    window.resize(1100, 700);
    window.show();
    QApplication::processEvents();
    save(window, "chart_ten_curves.png");
}

TEST_F(ToolsWindows, ActualResultBell) {
    const ChartRequest request = calculatorChart("Actual", "");
    EXPECT_EQ(request.xTitle, "Actual");
    ChartWindow window(*context, request);
    EXPECT_EQ(window.chart().rowCount(), 1201);
    EXPECT_EQ(window.chart().footnote,
              " Probability of this result or worse: 0.56%, Mean: 1,075, Std. Dev: -2.53");
    window.resize(1100, 700);
    window.show();
    QApplication::processEvents();
    save(window, "chart_actual_bell.png");
}

TEST_F(ToolsWindows, IndexChartWithItsList) {
    writeIndexReport();
    ChartRequest request;
    request.indexChart = true;
    // The request is made from the report's last line, as the index windows
    // make it; the window charts line 1 and its title names line 1.
    request.style = "Insurance";
    request.indexPointCount = 21;
    request.indexReport = dir / "temp.rep";
    ChartWindow window(*context, request);
    EXPECT_EQ(window.mode(), ChartMode::Index);
    EXPECT_EQ(window.chart().title, "16 vs 10 Hit/Stand     ");
    auto* list = window.findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(window.chart().rowLabel(1), "-10");
    // List entry k shows line k + 1; a "Dec" line's counts in tenths.
    window.chooseIndexLine(1);
    EXPECT_EQ(window.chart().title, "Dec 12 vs 2 Hit/Stand     ");
    EXPECT_EQ(window.chart().rowLabel(1), "-5");
    EXPECT_EQ(window.chart().rowLabel(10), "-0.5");
    window.chooseIndexLine(0);
    window.show();
    window.showNormal();
    window.resize(1300, 700);
    QApplication::processEvents();
    save(window, "chart_index_with_list.png");
}

TEST_F(ToolsWindows, ChartFilesRoundTripAndADamagedOne) {
    ChartWindow window(*context, calculatorChart("Risk", "Hands/Risk"));
    const QString path = QString::fromStdString((dir / "hands.vtc").string());
    ASSERT_TRUE(window.saveChartFile(path));
    const ChartModel saved = window.chart();

    ChartRequest empty;
    ChartWindow other(*context, empty);
    ASSERT_TRUE(other.openChartFile(path));
    EXPECT_TRUE(other.chart() == saved);

    QFile damaged(QString::fromStdString((dir / "damaged.vtc").string()));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"chart\": \"ZbChart\", \"version\": 1, \"rows\": [");
    damaged.close();
    EXPECT_FALSE(other.openChartFile(damaged.fileName()));
    ASSERT_FALSE(ask.messages.empty());
    EXPECT_NE(ask.messages.back().find("damaged.vtc"), std::string::npos);
    EXPECT_TRUE(other.chart() == saved);  // unchanged

    EXPECT_FALSE(other.saveChartFile(QString::fromStdString((dir / "no such folder" / "x.vtc").string())));
    EXPECT_NE(ask.messages.back().find("x.vtc"), std::string::npos);
}

TEST_F(ToolsWindows, PrintGoesThroughThePrintPreview) {
    ChartWindow window(*context, calculatorChart("Risk", "Goal/Risk"));
    window.resize(900, 600);
    window.show();
    QApplication::processEvents();
    window.runTool("Print");
    ASSERT_EQ(reports.requests.size(), 1u);
    int pictures = 0;
    const zb::report::ReportDocument& doc = reports.requests[0].document;
    for (const auto& item : doc.items())
        if (const auto* picture = std::get_if<zb::report::PictureItem>(&item)) {
            ++pictures;
            // Centred between the margins: as much room on its left as on its right.
            const int leftRoom = picture->rect.left - zb::report::kLeftMargin;
            const int rightRoom = doc.pageWidth() - doc.rightMargin() - picture->rect.right;
            EXPECT_GT(leftRoom, 0);
            EXPECT_NEAR(leftRoom, rightRoom, 1);
            EXPECT_EQ(picture->rect.width() * 2, picture->rect.height() * 3);  // the chart's shape
        }
    EXPECT_EQ(pictures, 1);
    window.runTool("printsetup");
    EXPECT_EQ(reports.printerSetups, 1);
}

TEST_F(ToolsWindows, OnlyACustomChartShowsThePrintingTools) {
    writeIndexReport();
    ChartRequest index;
    index.indexChart = true;
    index.indexPointCount = 21;
    const struct {
        const char* mode;
        ChartRequest request;
        bool printing;
    } cases[] = {
        {"risk", calculatorChart("Risk", "Goal/Risk"), false},
        {"index", index, false},
        {"custom", ChartRequest{}, true},
    };
    for (const auto& c : cases) {
        ChartWindow window(*context, c.request);
        for (const char* tool : {"Print", "printsetup"}) {
            auto* action = window.findChild<QAction*>(tool);
            ASSERT_NE(action, nullptr) << c.mode << " " << tool;
            EXPECT_EQ(action->isVisible(), c.printing) << c.mode << " " << tool;
        }
    }
}

TEST_F(ToolsWindows, StylesTogglesTheLookAndKeepsTheData) {
    ChartWindow window(*context, calculatorChart("Risk", "Goal/Risk"));
    const int flatBefore = context->settings.Settings.DefaultChartType;
    window.runTool("Styles");
    EXPECT_NE(context->settings.Settings.DefaultChartType, flatBefore);
    EXPECT_EQ(window.chart().rowCount(), 19);
    window.runTool("Styles");
    EXPECT_EQ(context->settings.Settings.DefaultChartType, flatBefore);
}

// The Quillam viewer's shuffle-point chart of a single batch: a
// three-dimensional area (chart type 4), one series rising with the points.
ChartRequest singleBatchChart() {
    ChartRequest rq;
    rq.riskChart = true;
    rq.style = "Optimal Win Rate";
    rq.riskTitle = "Optimal Win Rate";
    rq.xTitle = "Shuffle Point (Cards)";
    rq.yTitle = "Win Rate";
    rq.shufflePointRange = {13, 26, 26, 52, 26, 78, 26, 130, 52, 156};
    rq.shufflePointDeck = 4;  // "Single": 13 to 26, 14 points
    for (int p = 0; p < zb::kChartPoints; ++p) {
        rq.xValues[p] = 13.0f + static_cast<float>(p);
        rq.value(p, 0) = 0.5f + 0.1f * static_cast<float>(p);
    }
    rq.seriesNames[0] = "Current";
    return rq;
}

// The house look's fonts as drawn in each look, in a window one pixel wider
// than the line between the two sets and one at it: the legend at 8 points
// (10 in a wide window of the 3-D look), the axis labels at 10 or 8 (flat)
// and 12 or 10 (3-D), the axis titles at 10; the title in its box at the
// top left with the work folder's title picture.
TEST_F(ToolsWindows, TheHouseLookFollowsTheLookAndTheWindowsWidth) {
    const struct {
        bool flat;
        int width;
        int legendPoints, labelPoints;
    } cases[] = {{true, 811, 8, 10}, {true, 810, 8, 8}, {false, 811, 10, 12}, {false, 810, 8, 10}};
    // The title picture of the work folder.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(200, 0, 0));
    ASSERT_TRUE(picture.save(QString::fromStdString((dir / "title5.bmp").string()), "BMP"));
    for (const auto& c : cases) {
        context->settings.update([&](zb::SettingsRecord& s) { s.DefaultChartType = c.flat ? -1 : 0; });
        ChartRequest rq = singleBatchChart();
        rq.compareArchives[0] = 3;  // two series, a line chart: drawn flat in either look, with a legend
        rq.seriesNames[1] = "Compared";
        ChartWindow window(*context, rq);
        window.setWindowState(Qt::WindowNoState);
        window.resize(c.width, 600);
        window.show();
        QApplication::processEvents();
        const std::string name = std::string(c.flat ? "flat" : "3-D") + " at " + std::to_string(c.width);
        ASSERT_EQ(window.width(), c.width) << name;
        EXPECT_EQ(window.description().look.largeFonts, c.width > 810) << name;
        auto* view = window.findChild<QChartView*>("VTC");
        ASSERT_NE(view, nullptr);
        QChart* drawn = view->chart();
        EXPECT_EQ(drawn->legend()->font().pointSize(), c.legendPoints) << name;
        const auto axes = drawn->axes();
        ASSERT_FALSE(axes.isEmpty()) << name;
        for (const QAbstractAxis* axis : axes) {
            EXPECT_EQ(axis->labelsFont().pointSize(), c.labelPoints) << name;
            EXPECT_EQ(axis->titleFont().pointSize(), 10) << name;
        }
        int boxes = 0;
        for (QGraphicsItem* item : drawn->childItems())
            if (auto* box = dynamic_cast<zb::chart::TitleBoxItem*>(item)) {
                ++boxes;
                EXPECT_EQ(box->text().trimmed().toStdString(), "Optimal Win Rate") << name;
                EXPECT_TRUE(box->hasPicture()) << name << ": the work folder's title5.bmp";
                EXPECT_LT(box->box().left(), drawn->size().width() / 4) << name << ": at the top left";
            }
        EXPECT_EQ(boxes, 1) << name;
    }
}

// A single batch's chart is a three-dimensional area: in the 3-D look it
// stands in its 3-D view and, where the display can draw one, the window
// shows it as a 3-D graph, the busy pointer showing until the graph has
// drawn. The picture check: the graph's area shows lit
// faces of more than one brightness (its top and its front), which the flat
// drawing, one fill, never has.
TEST_F(ToolsWindows, ASingleBatchChartIsDrawnInThreeDimensions) {
    context->settings.update([](zb::SettingsRecord& s) { s.DefaultChartType = 0; });
    ChartWindow window(*context, singleBatchChart());
    // A 3-D graph takes seconds to draw in software: the busy pointer shows
    // from the chart's drawing until the graph's first frame.
    const bool drawnInThreeD = window.graph3D() != nullptr;
    const QCursor* pointer = QApplication::overrideCursor();
    EXPECT_EQ(pointer && pointer->shape() == Qt::WaitCursor, drawnInThreeD) << "the busy pointer";
    window.setWindowState(Qt::WindowNoState);
    window.resize(1100, 700);
    window.show();
    for (int wait = 0; wait < 400 && QApplication::overrideCursor(); ++wait) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer back once the graph has drawn";
    ASSERT_EQ(window.chart().type, chartType::Area3D);
    ASSERT_TRUE(window.description().view);
    EXPECT_EQ(window.description().view->elevation, 20);
    EXPECT_EQ(window.description().view->rotation, 10);
    // The share of the picture in each brightness of the area's hue.
    const auto shades = [&](const QImage& picture) {
        const QColor fill = [&] {
            const zb::chart::Rgb c = zb::chart::seriesColourOf(window.description(), 0);
            return QColor(c.red, c.green, c.blue);
        }();
        std::map<int, int> byBrightness;
        int all = 0;
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width(); x += 2) {
                const QColor at = picture.pixelColor(x, y);
                ++all;
                // The area's colour is lightened to stand out on the dark green: a light
                // blue, less saturated than the palette's.
                if (at.hsvSaturation() < 40 || std::abs(at.hsvHue() - fill.hsvHue()) > 12) continue;
                ++byBrightness[at.value() / 16];
            }
        int faces = 0;
        for (const auto& [brightness, count] : byBrightness)
            if (count * 100 >= all) ++faces;  // a face covers 1 % of the picture at least
        return faces;
    };
    zb::chart::ChartDescription flat = window.description();
    flat.view.reset();
    EXPECT_EQ(shades(zb::chart::chartPicture(flat, QSize(800, 500))), 1) << "the flat drawing: one fill";
    if (!zb::chart::canDrawThreeD()) {
        EXPECT_EQ(window.graph3D(), nullptr);
        GTEST_SKIP()
            << "no OpenGL on this display (run under xvfb-run with QT_QPA_PLATFORM=xcb to draw the graph)";
    }
    ASSERT_NE(window.graph3D(), nullptr);
    const QImage picture = window.picture(QSize(800, 500));
    save(window, "chart_single_batch_3d.png");
    const char* folder = std::getenv("ZB_SCREENSHOT_DIR");
    if (folder && *folder)
        picture.save(QString::fromStdString((fs::path(folder) / "chart_single_batch_3d_graph.png").string()));
    EXPECT_GE(shades(picture), 2) << "the area's top and front in different light";
}

// A 3-D area chart of two series without a legend on a percent axis
// written ".01%" to ".05%", as a chart file holds it: in the window and on
// the printed picture its series' names stand in the line under the graph,
// clear of the graph and its labels, rather than piled on the depth axis
// beside the ".01%" label.
TEST_F(ToolsWindows, TwoSeriesWithoutALegendAreNamedUnderTheGraph) {
    context->settings.update([](zb::SettingsRecord& s) { s.DefaultChartType = 0; });
    ChartModel frequencies;
    frequencies.type = chartType::Area3D;
    frequencies.title = "Frequencies";
    frequencies.legend = false;
    frequencies.yAxis.labelFormat = "#.##%";
    frequencies.setRowCount(20);
    frequencies.setColumnCount(2);
    const char* names[] = {"Hands", "Units Bet"};
    for (int c = 1; c <= 2; ++c) {
        frequencies.setCurrentColumn(c);
        frequencies.setColumnLabel(names[c - 1]);
    }
    for (int r = 1; r <= 20; ++r) {
        frequencies.setCurrentRow(r);
        frequencies.setRowLabel(std::to_string(r - 11));
        for (int c = 1; c <= 2; ++c) {
            frequencies.setCurrentColumn(c);
            frequencies.setData("0.000" + std::to_string(1 + (r * 7 + c * 3) % 5));
        }
    }
    const fs::path file = dir / "frequencies.vtc";
    {
        QFile out(QString::fromStdString(file.string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(frequencies.toJson()));
    }
    ChartWindow window(*context, ChartRequest{});
    ASSERT_TRUE(window.openChartFile(QString::fromStdString(file.string())));
    window.setWindowState(Qt::WindowNoState);
    window.resize(1000, 650);
    window.show();
    for (int wait = 0; wait < 400 && QApplication::overrideCursor(); ++wait) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
    EXPECT_FALSE(window.description().legend);
    if (!zb::chart::canDrawThreeD())
        GTEST_SKIP() << "no OpenGL on this display (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
    save(window, "chart_two_series_without_legend.png");
    const auto* line = window.findChild<QLabel*>("legend3D");
    ASSERT_NE(line, nullptr);
    // The line stands on the page of the 3-D chart, under the graph.
    const auto* page = static_cast<const zb::chart::ThreeDPage*>(line->parentWidget());
    EXPECT_TRUE(line->isVisible());
    EXPECT_FALSE(line->geometry().intersects(page->graphArea())) << "the names clear of the graph";
    for (const char* name : names)
        EXPECT_TRUE(line->text().contains(name)) << name;
    // Printed: the names' line under the graph, in the series' colours, on
    // the picture's bottom strip.
    const QImage printed = window.picture(QSize(1500, 1000));
    const auto hasColour = [&](const zb::chart::Rgb& c) {
        for (int y = printed.height() - 40; y < printed.height(); ++y)
            for (int x = 0; x < printed.width(); ++x)
                if (printed.pixelColor(x, y) == QColor(c.red, c.green, c.blue)) return true;
        return false;
    };
    for (int s = 0; s < 2; ++s)
        EXPECT_TRUE(hasColour(zb::chart::seriesColourOf(window.description(), s)))
            << "the mark of " << window.description().series[static_cast<std::size_t>(s)].name;
}

TEST_F(ToolsWindows, AModalRequestBesideTheOpenSelectionChartGetsAWindowOfItsOwn) {
    ChartWindows windows(*context);
    auto chartWindows = [] {
        std::vector<ChartWindow*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = dynamic_cast<ChartWindow*>(w); c && c->isVisible()) found.push_back(c);
        return found;
    };
    ChartRequest selection;
    windows.showChart(nullptr, selection, false);
    windows.showChart(nullptr, selection, false);  // the open one comes forward
    ASSERT_EQ(chartWindows().size(), 1u);
    ChartWindow* custom = chartWindows().front();
    EXPECT_EQ(custom->mode(), ChartMode::Custom);

    ChartMode seen = ChartMode::Custom;
    std::size_t open = 0;
    QTimer::singleShot(0, [&] {
        for (ChartWindow* c : chartWindows())
            if (c != custom) {
                seen = c->mode();
                open = chartWindows().size();
                c->reject();
            }
    });
    windows.showChart(nullptr, calculatorChart("Risk", "Goal/Risk"), true);
    EXPECT_EQ(seen, ChartMode::Risk);
    EXPECT_EQ(open, 2u);
    EXPECT_EQ(custom->mode(), ChartMode::Custom);
}

TEST_F(ToolsWindows, CalculatorsAnswerAndAskForCharts) {
    zb::test::FakeChartsPort charts;
    auto registered = context->windows.add(charts);
    CalculatorsState kept;
    CalculatorsWindow window(*context, kept, std::nullopt);
    window.show();
    QApplication::processEvents();
    window.clickToolNamed("Risk");
    window.box(5)->setText("95");
    window.calculate();
    EXPECT_EQ(window.box(5)->text(), "94.29%");
    window.clickToolNamed("Goal/Risk");
    ASSERT_EQ(charts.charts.size(), 1u);
    EXPECT_TRUE(charts.modal[0]);
    EXPECT_EQ(charts.charts[0].riskTitle, "Goal/Probability of reaching Goal");
    window.clickToolNamed("Risk");
    window.box(0)->setText("1400");
    window.calculate();
    QApplication::processEvents();
    save(window, "calculators_answer.png");
    window.clickToolNamed("Exit");
    EXPECT_FALSE(window.isVisible());
}

// The widest figures the calculators show, a goal of millions and hands in
// the hundreds of millions typed or found, are shown whole: every box is as
// wide as its text needs.
TEST_F(ToolsWindows, TheCalculatorsShowTheirWidestFiguresWhole) {
    CalculatorsState kept;
    CalculatorsWindow window(*context, kept, std::nullopt);
    window.show();
    QApplication::processEvents();
    auto expectWhole = [&](const char* what) {
        SCOPED_TRACE(what);
        int shown = 0;
        for (int i = 0; i < 6; ++i) {
            const QLineEdit* box = window.box(i);
            if (!box->isVisible() || box->text().isEmpty()) continue;
            ++shown;
            // The text, the frame and the line's own margins.
            EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()) + 10, box->width())
                << box->text().toStdString();
        }
        EXPECT_GE(shown, 5);
    };
    window.clickToolNamed("Bankroll");
    window.box(0)->setText("2150000");
    window.box(4)->setText("100000000");
    window.box(5)->setText("99");
    window.calculate();
    QApplication::processEvents();
    expectWhole("a bankroll for a goal of millions over a hundred million hands");
    window.clickToolNamed("Hands");
    window.box(0)->setText("2150000");
    window.box(1)->setText("1000");
    window.box(5)->setText("99");
    window.calculate();
    QApplication::processEvents();
    EXPECT_GE(window.box(4)->text().size(), 9) << window.box(4)->text().toStdString();
    expectWhole("hands in the hundreds of millions");
    save(window, "calculators_widest.png");
}

TEST_F(ToolsWindows, ViewerEntryFillsTheBoxes) {
    ChartWindows windows(*context);
    CalculatorsState kept;
    CalculatorsWindow window(*context, kept,
                             ViewerFigures{"10000", 25, true, "$30.00", "$300.00", 100, "$45.00", "$400.00"});
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.box(1)->text(), "400");
    EXPECT_EQ(window.box(0)->text(), "800");
    EXPECT_EQ(window.box(2)->text(), "30.00");
    EXPECT_EQ(window.box(3)->text(), "300.00");
    // "from Custom" changes only the win rate and deviation, and computes nothing.
    window.clickToolNamed("from Custom");
    EXPECT_EQ(window.box(2)->text(), "45.00");
    EXPECT_EQ(window.box(3)->text(), "400.00");
    EXPECT_EQ(window.box(1)->text(), "400");
}

}  // namespace
