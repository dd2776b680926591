// The viewer's widget area on a short batch: the panels the settings choose
// stand in their chosen and show the figures of the Custom row, the
// penetration chart covers the range of the deck count, and with nothing
// chosen only the notice shows.
#include "app/quillam/widgets/viewer_widget_area.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <fstream>

#include "app/context/app_context.h"
#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "app/quillam/widgets/frm_quillamb.h"
#include "app/quillam/widgets/viewer_cells_access.h"
#include "app/quillam/widgets/viewer_chart_it.h"
#include "app/quillam/widgets/viewer_dialogs.h"
#include "app/tools/widgets/chart_window.h"
#include "common/archive/archive_log_record.h"
#include "common/archive/archive_zip.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/qt/window_placement.h"
#include "common/services/tests/fake_platform.h"

namespace zb::quillam {
namespace {

using testing::ShortBatch;
using testing::Viewer;

using zb::test::keepPicture;

// Fixture for tests that open a real viewer window on one short batch. The constructor writes the
// batch's table file into a folder, makes that the data folder and fills the settings cells, so a
// window built later finds both. A test then calls choose(), builds the window, runs its timer
// handler and refresh by hand, and reads widgets by object name. Member order matters: ctx is
// built from platform and desktop, and the application must exist before a widget does.
struct WidgetArea : ::testing::Test {
    QApplication& app = zb::test::testApplication();
    zb::test::FakePlatform platform;
    zb::test::FakeDesktop desktop;
    AppContext ctx{platform, desktop};
    zb::test::RecordingAskUser ask;
    Viewer direct;
    ShortBatch batch{20000, 5};

    WidgetArea() {
        ctx.setAsk(&ask);
        ctx.folders.data = direct.folder.path();
        testing::writeTableFile(direct.folder.path(), {{testing::recordFor(1, 0), batch.set}});
        ViewerSettings cells(ViewerCellsAccess::record(ctx.settings));
        applyFirstOpeningDefaults(cells);
        // Set after the first-opening defaults, so the defaults cannot replace them.
        cells.ViewerCells(6) = 10;
        cells.ViewerOptionCells(6) = -1;
    }
    // Writes the slots and the layout size (0 small, 1 large) straight into the settings record.
    // Call it before the window is built, so that the window starts from these cells.
    void choose(int windowSize, const WidgetSlotCells& chosen) {
        ViewerSettings cells(ViewerCellsAccess::record(ctx.settings));
        for (int i = 0; i < kWidgetSlots; ++i) cells.WidgetSlots(i) = chosen[static_cast<std::size_t>(i)];
        cells.ViewerWindowSize() = static_cast<std::int16_t>(windowSize);
    }
    static std::vector<int> shownPanels(frmQuillamb& window) {
        std::vector<int> shown;
        // isHidden() asks for the panel's own state, so a panel whose window is not on screen
        // still counts as shown. Panels are numbered from 1.
        for (int n = 1; n <= kWidgetPanels; ++n)
            if (!window.widgetArea()->panel(n)->isHidden()) shown.push_back(n);
        return shown;
    }
};

TEST_F(WidgetArea, SevenWidgetsInTheLargeLayout) {
    WidgetSlotCells chosen{};
    setDefaultWidgets(chosen, true);
    choose(1, chosen);
    frmQuillamb window(ctx, {"Short batch", "six decks"});
    window.resize(1600, 1000);
    window.show();
    // No event loop runs in the test, so the timer handler is called directly instead of waiting
    // for it to fire; the refresh follows before a figure is read.
    window.controller().Timer2_Timer();
    window.refresh();
    EXPECT_EQ(shownPanels(window), (std::vector<int>{1, 2, 3, 4, 5, 7, 8}));
    EXPECT_TRUE(window.widgetArea()->noWidgets()->isHidden());
    // The Custom row's win per hour over the 50 hours of the first opening.
    const double win = testing::numberIn(window.GB->text(kGbCustomRow, 4));
    const auto* expected = window.findChild<QLabel*>("WidR5");
    ASSERT_NE(expected, nullptr);
    // The label holds the rounded product: a win of 12.34 an hour over 50 hours has to read 617.
    EXPECT_EQ(testing::numberIn(expected->text().toStdString()), std::round(50 * win));
    // Six decks: shuffle points 26 to 130, the window's 78 marked.
    const PenetrationChart& chart = window.widgets().contents().chart;
    // One label for each card from 26 to 130, both ends included: 130 - 26 + 1 = 105.
    ASSERT_EQ(chart.labels.size(), 105u);
    // Bars count from 1 at the deepest point: 130 is bar 1, 78 is bar 53 and 26 is bar 105.
    EXPECT_EQ(chart.markedBar, 130 + 1 - 78);
    EXPECT_FALSE(window.state().flags.PenChartStale);
    EXPECT_EQ(window.state().lib.XP[kCutOff].value, 78);
    // A new result is judged at once.
    auto* result = window.findChild<QLineEdit*>("txtResult");
    ASSERT_NE(result, nullptr);
    // keyClicks types into the text already there, so the field is emptied first.
    result->clear();
    QTest::keyClicks(result, "-100000");
    EXPECT_EQ(window.findChild<QLabel*>("Panel3D5_17")->text().toStdString(), kResultOrWorse);
    // The letter joins the number already typed, and the text no longer reads as a number. The
    // label must go blank instead of keeping the figure of the last valid entry.
    QTest::keyClicks(result, "x");
    EXPECT_EQ(window.findChild<QLabel*>("WidR7")->text(), "");
    result->clear();
    QTest::keyClicks(result, "500");
    keepPicture(window, "viewer_widgets_1024x768.png");
}

// With the large layout's default widgets the viewer still opens whole on a
// 1600 x 1000 screen with its summary's Optimal and Custom rows in view, and
// on the smaller test screen it opens whole too, its summary reached by
// scrolling.
TEST_F(WidgetArea, DefaultWidgetsLeaveTheWindowOnItsScreenAndTheSummaryInView) {
    WidgetSlotCells chosen{};
    setDefaultWidgets(chosen, true);
    choose(1, chosen);
    frmQuillamb window(ctx, {"Short batch", "six decks"});
    window.show();
    window.controller().Timer2_Timer();
    window.refresh();
    // The measurements below mean something only with all seven panels in the layout, so the test
    // stops here if one is missing.
    ASSERT_EQ(shownPanels(window).size(), 7u);

    // A made-up screen keeps this part independent of the screen the test runs on.
    const QRect screen(0, 0, 1600, 1000);
    // The larger of the fixed minimum and the layout's own minimum, taken separately for width and
    // height.
    const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
    const QRect fitted = fittedFrame(QRect(0, 0, 1500, 900), window.sizeHint(), least, screen, true);
    EXPECT_TRUE(screen.contains(fitted)) << fitted.width() << " x " << fitted.height();
    window.resize(fitted.size());
    QApplication::processEvents();
    // Qt enlarges a window that is resized below its minimum, so equal sizes show that the fitted
    // frame leaves the contents enough room.
    EXPECT_EQ(window.size(), fitted.size());
    for (const int row : {kGbOptimalRow, kGbCustomRow}) {
        // visualRect() answers in the viewport's coordinates, so the cell's corner is mapped to
        // the window before it is compared with the window's rectangle.
        const QRect cell = window.GB->visualRect(window.GB->model()->index(row, 1));
        const QPoint corner = window.GB->viewport()->mapTo(&window, cell.bottomRight());
        EXPECT_TRUE(window.rect().contains(corner)) << row << ": " << corner.y() << " in " << window.height();
    }
    keepPicture(window, "viewer_default_widgets_fitted.png");

    // From here the window's real screen counts. Only the size is checked, not the position.
    fitOnScreen(window);
    const QRect available = window.screen()->availableGeometry();
    EXPECT_LE(window.width(), available.width());
    EXPECT_LE(window.height(), available.height());
}

// The panels' tables show what the refresh computed, the penetration table
// a row for each step of the penetration spinner.
TEST_F(WidgetArea, TablesShowTheRefreshedFigures) {
    WidgetSlotCells chosen{};
    setDefaultWidgets(chosen, true);
    chosen[6] = kWidgetPenetration;  // in the big chart's place
    choose(1, chosen);
    frmQuillamb window(ctx, {"Short batch", "six decks"});
    window.resize(1600, 1000);
    window.show();
    window.controller().Timer2_Timer();
    window.refresh();
    ASSERT_FALSE(window.widgetArea()->panel(kWidgetPenetration)->isHidden());
    const WidgetContents& w = window.widgets().contents();
    auto* goals = window.findChild<grid::GridView*>("WidG1");
    auto* risk = window.findChild<grid::GridView*>("WidG2");
    auto* points = window.findChild<grid::GridView*>("WidG6");
    auto* hours = window.findChild<grid::GridView*>("WidG7");
    ASSERT_TRUE(goals && risk && points && hours);
    // The grids are compared with the strings the refresh left in the contents. This checks that
    // each figure reaches its cell, not that the figure itself is right.
    for (int r = 0; r < 4; ++r) {
        const auto row = static_cast<std::size_t>(r);
        EXPECT_EQ(goals->text(r, 0), w.goals.horizon[row]);
        EXPECT_EQ(goals->text(r, 1), w.goals.odds[row]);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(risk->text(r, c), w.risk.cells[row][static_cast<std::size_t>(c)]);
    }
    EXPECT_EQ(goals->text(3, 0), "INF");
    // Two empty strings would also pass the comparison above, so one cell is checked to hold text.
    EXPECT_NE(goals->text(0, 1), "");
    EXPECT_EQ(hours->text(1, 0), "100%");
    EXPECT_EQ(hours->text(1, 1), w.hours.hours[1]);
    EXPECT_EQ(hours->text(1, 2), w.hours.days[1]);
    // Six decks: the spinner's 26 to 130 cards in steps of 26, deepest first.
    ASSERT_EQ(points->description().rows(), 5);
    EXPECT_EQ(points->text(0, 0), "130");
    EXPECT_EQ(points->text(4, 0), "26");
    EXPECT_EQ(points->text(2, 2), w.table.rows[2][2]);
    keepPicture(window, "viewer_widgets_tables.png");
}

TEST_F(WidgetArea, FourWidgetsInTheSmallLayoutAndTheNoticeWithoutAny) {
    WidgetSlotCells chosen{};
    setDefaultWidgets(chosen, false);
    chosen[5] = kWidgetBigChart;  // ignored in this layout
    choose(0, chosen);
    {
        // The enclosing block destroys this window before the slots are emptied, so the second
        // window is built from the new cells alone.
        frmQuillamb window(ctx, {"Short batch", "six decks"});
        window.resize(1300, 800);
        window.show();
        window.controller().Timer2_Timer();
        window.refresh();
        EXPECT_EQ(shownPanels(window), (std::vector<int>{1, 3, 4, 5}));
        EXPECT_TRUE(window.widgetArea()->noWidgets()->isHidden());
        keepPicture(window, "viewer_widgets_800x600.png");
    }
    // The empty braces set every slot to 0, the value that stands for no widget.
    choose(0, {});
    frmQuillamb window(ctx, {"Short batch", "six decks"});
    window.show();
    window.controller().Timer2_Timer();
    EXPECT_TRUE(shownPanels(window).empty());
    EXPECT_FALSE(window.widgetArea()->noWidgets()->isHidden());
}

// The chart window itself, pictured and closed at once.
struct PicturedCharts : ChartsPort {
    AppContext* ctx = nullptr;
    std::vector<ChartRequest> charts;
    // Builds the real chart window, but only processes pending events instead of waiting for the
    // user, so the charting goes straight on. The request is copied because the test reads it
    // after the call has returned.
    void showChart(QWidget*, const ChartRequest& request, bool) override {
        charts.push_back(request);
        tools::ChartWindow window(*ctx, request);
        window.resize(1000, 640);
        window.show();
        QApplication::processEvents();
        keepPicture(window, "viewer_chart_it_compared.png");
    }
    void showCalculators(QWidget*, const tools::ViewerFigures*) override {}
};

struct ChartItWindow : WidgetArea {
    PicturedCharts charts;
    ChartsPort* keep = nullptr;
    ChartItWindow() {
        charts.ctx = &ctx;
        registration = ctx.windows.add(charts);
        namespace fs = std::filesystem;
        const fs::path folder = direct.folder.path();
        fs::create_directories(folder / "staging");
        // Archives 2 (on display), 3 and 4: batches of different luck.
        const std::pair<int, unsigned> batches[] = {{2, 5}, {3, 11}, {4, 12}};
        // Each round overwrites temp.SZZ in the staging folder and packs it under the next archive
        // name. Archive 2 uses seed 5, as the fixture's own batch does, so it matches the table
        // file in the data folder.
        for (const auto& [number, seed] : batches) {
            ShortBatch b{20000, seed};
            testing::writeTableFile(folder / "staging", {{testing::recordFor(1, 0), b.set}});
            // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used
            // in a constructor.
            EXPECT_TRUE(zipFiles(folder / ("sl" + std::to_string(number) + ".SZP"),
                                 {{folder / "staging" / "temp.SZZ", "temp.SZZ"}})
                            .ok());
            ArchiveLogRecord record;
            record.ArchiveName = "Batch " + std::to_string(number);
            record.ArchiveKind = "Y";
            writeArchiveLog(folder, number, record);
        }
        // Archive 5 holds something besides its table file.
        std::ofstream(folder / "staging" / "evil.txt") << "x";
        // The table file is the one left over from archive 4, so the additional entry is what sets
        // this archive apart. The stream above was a temporary, so the text file is already closed
        // when it is packed.
        EXPECT_TRUE(zipFiles(folder / "sl5.SZP", {{folder / "staging" / "temp.SZZ", "temp.SZZ"},
                                                  {folder / "staging" / "evil.txt", "evil.txt"}})
                        .ok());
        fs::remove(folder / "staging" / "evil.txt");
    }
    // Declared after charts and therefore destroyed before it, so the registration does not
    // outlast the port it refers to.
    WindowPorts::Registration registration;
};

// Builds the choice the chart dialog would give for a button; -1 in compared means no archive in
// that place.
ChartChoice answer(int button, std::array<std::int32_t, 5> compared) {
    ChartChoice c;
    c.ChartMode = button;
    c.ChartSource = kChartButtonCaptions[button];
    c.CompareArchive = compared;
    return c;
}

TEST_F(ChartItWindow, TwoComparedBatchesAndAHostileOneRefused) {
    ViewerOpening opening{"Batch 2", ""};
    opening.archiveNumber = 2;
    frmQuillamb window(ctx, opening);
    window.show();
    window.controller().Timer2_Timer();
    // Kept for comparison, because charting opens other archives in this same window and has to
    // come back to this one.
    const std::string shownScore = window.GB->text(kGbOptimalRow, 9);
    std::vector<ChartChoice> answers{answer(9, {3, 4, -1, -1, -1})};
    // Stands in for the dialog. The first call hands out the prepared answer, and later calls
    // return a default choice, which ends the charting like a cancel. The list is captured by
    // reference, so the test can refill it for the second run.
    window.chartIt().dialog = [&answers](int) {
        ChartChoice c;
        if (!answers.empty()) {
            c = answers.front();
            answers.erase(answers.begin());
        }
        return c;
    };
    window.ChartIt();
    ASSERT_EQ(charts.charts.size(), 1u);
    const ChartRequest& r = charts.charts[0];
    EXPECT_EQ(r.style, "Six Deck S17 Spread 1-12 SCORE");
    EXPECT_EQ(r.seriesNames[1], "Batch 3");
    EXPECT_EQ(r.seriesNames[2], "Batch 4");
    // The two batches come from different seeds, so equal values here would mean that one batch
    // was charted twice.
    EXPECT_NE(r.value(52, 1), r.value(52, 2));
    // The batch on display again, at its penetration.
    EXPECT_EQ(window.windowTitle().toStdString(), "Quillam It! - Batch 2");
    EXPECT_EQ(window.GB->text(kGbOptimalRow, 9), shownScore);
    EXPECT_FALSE(window.widgets().ChartBusy);

    answers = {answer(9, {5, -1, -1, -1, -1})};
    window.ChartIt();
    // Still the one chart of the first run: a refused archive produces no chart at all.
    EXPECT_EQ(charts.charts.size(), 1u);
    EXPECT_EQ(ask.messages.back(), "Compression error: ");
    EXPECT_FALSE(std::filesystem::exists(direct.folder.path() / "evil.txt"));
    EXPECT_EQ(window.windowTitle().toStdString(), "Quillam It! - Batch 2");
    EXPECT_EQ(window.GB->text(kGbOptimalRow, 9), shownScore);
}

TEST_F(WidgetArea, CustomizeDialogsWriteTheCells) {
    ViewerSettings cells(ViewerCellsAccess::record(ctx.settings));
    cells.ViewerWindowSize() = 1;
    {
        frmWidgets dialog(cells, direct.folder.path());
        // The dialog is never executed. The click reaches the button directly, and accept() goes
        // through done(), which writes the cells.
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdcmd1"), Qt::LeftButton);
        dialog.accept();
    }
    EXPECT_EQ(cells.WidgetSlots(6), kWidgetBigChart);
    {
        frmWidgets dialog(cells, direct.folder.path());
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdcmd0"), Qt::LeftButton);
        dialog.reject();  // any way of closing keeps the choice
    }
    for (int i = 0; i < kWidgetSlots; ++i) EXPECT_EQ(cells.WidgetSlots(i), 0);
    int changes = 0, saves = 0;
    {
        frmCols dialog(cells, [&] { ++changes; }, [&] { ++saves; });
        // Box 6 stands for column 7, since the cells count columns from 1. A hidden column is
        // stored as -1 and a shown one as 0.
        dialog.OptCol[6]->setChecked(false);
        EXPECT_EQ(cells.SummaryColumnHidden(7), -1);
        dialog.OptCol[6]->setChecked(true);
        EXPECT_EQ(cells.SummaryColumnHidden(7), 0);
        dialog.accept();
    }
    // Each of the two toggles reports a change at once, while saving waits for the dialog to
    // close.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(saves, 1);
    {
        // Opened with 0 for a large screen, so the large layout cannot be picked.
        frmCustomize2 dialog(ctx, cells, 0, {});
        EXPECT_FALSE(dialog.optSize[1]->isEnabled());
        dialog.optDollar[1]->setChecked(true);
        dialog.optTop[1]->setChecked(true);
        dialog.accept();
    }
    EXPECT_EQ(cells.ValuesInUnits(), -1);
    EXPECT_EQ(cells.SummaryAtTop(), 1);
    // The cell held 1 from the start of the test. It falls to 0 because the large layout was not
    // on offer when the dialog stored its choices.
    EXPECT_EQ(cells.ViewerWindowSize(), 0);
}

}  // namespace
}  // namespace zb::quillam
