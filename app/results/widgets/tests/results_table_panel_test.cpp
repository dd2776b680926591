// The grids of the results window showing table 0 for a finished short run
// played by the engine: the summary grid with one row per seat, the table
// grid hidden, the run totals and the progress bar; and a table of the main
// grid after it. Set ZB_SCREENSHOT_DIR to keep a picture of each.
#include "app/results/widgets/results_table_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <cmath>

#include "app/context/tests/fake_ports.h"
#include "common/results/results_figures.h"
#include "app/results/logic/results_table_catalogue.h"
#include "app/results/logic/show_results_table.h"
#include "app/results/logic/spreadsheet_link.h"
#include "app/results/widgets/spreadsheet_window_target.h"
#include "common/run/chunk_harvest.h"
#include "common/format/number_format.h"
#include "engine/tests/fixtures/fixtures.h"

namespace results_table_panel_cases {

void ensureApplication() {
    static int argc = 1;
    static char arg0[] = "results_table_panel_test";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

void keepPicture(QWidget& widget, const char* name) {
    const QByteArray folder = qgetenv("ZB_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    widget.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

// Three Hi-Lo counters at a Multi-Tracking table, two chunks of a million
// rounds, 100 rounds an hour, $10 a unit.
struct ShortRun {
    zb::ResultsBlock block;
    zb::SetupPair pair = zbfix::countingGame(3);
    zb::SettingsRecord settings;

    ShortRun() {
        zbfix::FixtureFolder folder("results_panel");
        folder.writeSetup("Three Counters", pair);
        auto engine = folder.startRun("Three Counters", 11);
        zb::RunHarvest harvest(zb::EngineBuild::Full, pair);
        for (int chunk = 0; chunk < 2; ++chunk) {
            engine->DoSimM();
            harvest.add(*engine, block);
        }
        pair.sim.SimulatorType = 1;
        pair.sim.RoundsPerHour = 100;
        for (int s = 1; s <= 7; ++s)
            pair.sim.SeatUnitSize[static_cast<std::size_t>(s)] = 10;
    }

    zb::results::ResultsTableView draw(int table, const zb::results::GridMetrics& metrics,
                                       const zb::results::TableWindowState& window) {
        settings.ResultsTableNumber = static_cast<std::int16_t>(table);
        return zb::results::ShowResultsTable({block, pair.sim, pair.seat, settings, {}}, window, metrics, {});
    }
};

class ResultsTablePanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ensureApplication();
        run = new ShortRun;
    }
    static void TearDownTestSuite() {
        delete run;
        run = nullptr;
    }
    static ShortRun* run;
};
ShortRun* ResultsTablePanelTest::run = nullptr;

TEST_F(ResultsTablePanelTest, ShowsTheSeatSummaryOfAFinishedRun) {
    zb::results::ResultsTablePanel panel;
    panel.resize(1300, 520);
    panel.show();
    QApplication::processEvents();
    zb::results::TableWindowState window;
    window.chartName = "Summary Chart";
    window.roundsTarget = 2'000'000;
    const auto view = run->draw(0, panel.metrics(), window);
    panel.showView(view);
    QApplication::processEvents();

    EXPECT_FALSE(panel.tableGrid()->isVisible());
    ASSERT_TRUE(panel.summaryGrid()->isVisible());
    const zb::grid::GridDescription& summary = panel.summaryGrid()->description();
    EXPECT_EQ(summary.text(1, 0), "Seat");
    // The run played two chunks of a million rounds, so every seat played at
    // least two million hands (splits add more) and had one bet a round.
    const zb::results::ResultsFigures figures(run->block);
    for (int seat = 0; seat < 3; ++seat) {
        const int row = seat + 2;
        EXPECT_EQ(summary.text(row, 0), std::to_string(seat + 1));
        const auto hands = zb::fmt::readShownNumber(summary.text(row, 1));
        ASSERT_TRUE(hands) << summary.text(row, 1);
        EXPECT_GE(*hands, 2'000'000);
        EXPECT_LT(*hands, 2'200'000);
        const auto advantage = zb::fmt::readShownNumber(summary.text(row, 7));
        ASSERT_TRUE(advantage) << summary.text(row, 7);
        EXPECT_LT(std::abs(*advantage), 3.0);
        EXPECT_FALSE(summary.text(row, 14).empty()) << "DI of seat " << seat + 1;
    }
    for (int row = 5; row <= 8; ++row)
        EXPECT_EQ(summary.text(row, 1), "") << row;
    const zb::grid::GridDescription& progress = panel.progressGrid()->description();
    EXPECT_EQ(progress.text(2, 0), "Rounds: 2,000,000");
    EXPECT_EQ(progress.text(5, 0), "Hours: 20,000");
    EXPECT_EQ(progress.text(7, 0), "100%");
    EXPECT_EQ(progress.cell(7, 0).barPercent, 100);
    keepPicture(panel, "seat_summary.png");
}

TEST_F(ResultsTablePanelTest, AnotherTableShowsTheTableGridAndKeepsTheTotals) {
    zb::results::ResultsTablePanel panel;
    panel.resize(1100, 500);
    panel.show();
    zb::results::TableWindowState window;
    panel.showView(run->draw(0, panel.metrics(), window));
    window.chartName = "Running Count Won/Lost";
    panel.showView(run->draw(13, panel.metrics(), window));
    QApplication::processEvents();
    keepPicture(panel, "running_count_table.png");
    EXPECT_TRUE(panel.tableGrid()->isVisible());
    EXPECT_FALSE(panel.summaryGrid()->isVisible());
    EXPECT_EQ(panel.progressGrid()->description().text(2, 0), "Rounds: 2,000,000");
}

// What a table says of its units ("All" in seat 1's units) is shown under
// the table, as the exports write it, not only as the cells' tool tips; a
// table that says nothing shows no note.
TEST_F(ResultsTablePanelTest, TheUnitsNoteStandsUnderTheTable) {
    zb::results::ResultsTablePanel panel;
    panel.resize(1300, 520);
    panel.show();
    zb::results::TableWindowState window;
    window.chartName = "Running Count Won/Lost";
    window.allSeatsView = true;
    zb::results::ResultsTableView view = run->draw(13, panel.metrics(), window);
    view.unitsNote = zb::results::seatOneUnitsTip(25);
    panel.showView(view);
    QApplication::processEvents();
    keepPicture(panel, "all_seats_units_note.png");
    ASSERT_TRUE(panel.unitsNote()->isVisible());
    EXPECT_EQ(panel.unitsNote()->text().toStdString(), view.unitsNote);
    EXPECT_GE(panel.unitsNote()->geometry().top(), panel.tableGrid()->geometry().bottom())
        << "under the table";
    EXPECT_LE(panel.unitsNote()->geometry().bottom(), panel.height()) << "whole in the window";
    window.allSeatsView = false;
    panel.showView(run->draw(13, panel.metrics(), window));
    EXPECT_FALSE(panel.unitsNote()->isVisible());
}

TEST_F(ResultsTablePanelTest, ATableShownFirstShowsTheRunTotalsToo) {
    zb::results::ResultsTablePanel panel;
    panel.resize(1100, 500);
    panel.show();
    zb::results::TableWindowState window;
    window.chartName = "True Count Won/Lost";
    panel.showView(run->draw(12, panel.metrics(), window));
    EXPECT_EQ(panel.progressGrid()->description().text(2, 0), "Rounds: 2,000,000");
}

// The link's worksheet gets the whole table; another table clears it
// first; a worksheet the user closed is started again and pasted into.
TEST_F(ResultsTablePanelTest, TheSpreadsheetLinkFillsItsOwnWorksheet) {
    zb::results::TableWindowState window;
    const auto view = run->draw(0, {}, window);
    zb::results::SpreadsheetLink link;
    zb::test::FakeSpreadsheetPort spreadsheet;
    zb::results::SpreadsheetWindowTarget target(spreadsheet);
    link.exportGrid(*view.summary, 0, target);
    ASSERT_EQ(spreadsheet.linkPastes.size(), 1u);
    EXPECT_EQ(spreadsheet.linkSheetsStarted, 1);
    const std::string text = spreadsheet.linkPastes[0];
    EXPECT_EQ(text.rfind("\tHands\tHands\tHands\t$/Hour", 0), 0u) << text;
    EXPECT_NE(text.find("\nSeat\tPlayed\tSkip"), std::string::npos);
    link.exportGrid(*view.summary, 0, target);
    EXPECT_EQ(spreadsheet.linkSheetClears, 0);
    link.exportGrid(run->draw(12, {}, window).grid, 12, target);
    EXPECT_EQ(spreadsheet.linkSheetClears, 1);
    EXPECT_EQ(spreadsheet.linkPastes.size(), 3u);
    spreadsheet.closeLinkSheet();
    link.exportGrid(*view.summary, 0, target);
    EXPECT_EQ(spreadsheet.linkSheetsStarted, 2);
    ASSERT_EQ(spreadsheet.linkPastes.size(), 4u);
    EXPECT_EQ(spreadsheet.linkPastes[3], text);
}

TEST_F(ResultsTablePanelTest, EveryTableDrawsForEverySeatWithItsHeaders) {
    for (const auto& info : zb::results::resultsTables()) {
        for (int view = 0; view <= 7; ++view) {
            zb::results::TableWindowState window;
            window.chartName = std::string(info.title);
            window.allSeatsView = view == 7;
            window.curPlayer = view == 7 ? 0 : view;
            zb::results::ResultsTableView drawn;
            ASSERT_NO_THROW(drawn = run->draw(info.number, {}, window))
                << "table " << info.number << ", view " << view;
            ASSERT_TRUE(drawn.drawn) << "table " << info.number << ", view " << view;
            const zb::grid::GridDescription& g = info.number == 0 ? *drawn.summary : drawn.grid;
            // Table 220 has only its header row for a seat without custom side bets.
            EXPECT_GT(g.rows(), info.number == 220 ? 0 : 3) << info.number;
            // Every column below the label column has a header text.
            for (int c = 1; c < g.cols(); ++c) {
                if (g.colWidth(c) == 0) continue;
                // The side-bet table's sixth column is laid out but left blank.
                if (info.number == 220 && c == 5) continue;
                bool header = false;
                for (int r = 0; r < std::min(g.rows(), std::max(g.fixedRows(), 2)); ++r)
                    header = header || !g.text(r, c).empty();
                EXPECT_TRUE(header) << "table " << info.number << ", column " << c;
            }
        }
    }
}

}  // namespace results_table_panel_cases
