// Tests of strategy_table_window.h: the strategy-table window `frmtabhn` ("Strategy Tables").
#include "app/strategy/widgets/strategy_table_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/context/tests/fake_reports.h"
#include "app/strategy/logic/table_display.h"
#include "app/strategy/logic/table_editing.h"
#include "app/strategy/widgets/strategy_chart_writer.h"
#include "app/strategy/widgets/tests/strategy_window_fixture.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/colour_scheme.h"

namespace {

using namespace zb::strategy;
using zb::strategy::testing::StrategyWindowTest;
namespace cc = cell_colours;
using zb::toQColor;

// The window with its message box recorded instead of shown.
using RecordingTableWindow = StrategyTableWindow;

// The colour a cell of the table shows.
QColor backOf(const StrategyTableWindow& window, int row, int column) {
    // The colour comes from the grid's description and not from drawn pixels, so the tests can use
    // it on a window that has not been shown.
    return zb::grid::qColourOf(window.G1->description().cell(row, column).back);
}

// Each test fills session first and then builds its window on it, because the window draws what it
// finds there. pressCell counts rows and columns from 1, while session.tables.cell, G1->text and
// backOf count from 0, so pressCell(2, 3) works on cell (1, 2).
class TableWindow : public StrategyWindowTest {
protected:
    TableWindow() {
        session.curStrategyName = "Mine";
        session.tableKind = kHardStandKind;
        context->setAsk(&asked);  // the boxes are recorded; messages go on to the platform
    }
    // Commits straight after filling the box, without a key event, so the entry does not move on
    // to another cell as it does with the right arrow.
    void type(RecordingTableWindow& window, const std::string& text) {
        window.bluebox->setText(QString::fromStdString(text));
        window.commitCellEntry();
    }
    // sendEvent delivers the key before it returns, so a test can check the result on the next
    // line.
    static void key(QWidget* target, int code) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
    // Aims at the middle of the cell and sends the press to the viewport, which is where an item
    // view receives its mouse events. Row and column count from 0 here, unlike in pressCell.
    static void rightClick(StrategyTableWindow& window, int row, int column) {
        const QPoint at = window.G1->visualRect(window.G1->model()->index(row, column)).center();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(window.G1->viewport()->mapToGlobal(at)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(window.G1->viewport(), &press);
    }
    StrategySession session;
    zb::test::RecordingAskUser asked{&context->messages};
};

TEST_F(TableWindow, ViewOnlyWindowShowsTheTablesAndRefusesEdits) {
    session.tables.cell(kHardStandKind, 0, 0) = 1040;
    session.tables.cell(kHardStandKind, 3, 9) = -32000;
    RecordingTableWindow window(*context, session);
    EXPECT_EQ(window.heading->text(), "    Mine: Hard Hit/Stand Table");
    EXPECT_TRUE(window.vtab2->isVisibleTo(&window));
    EXPECT_EQ(window.vtab2->count(), 7);
    EXPECT_EQ(window.G1->text(0, 0), "KC");
    EXPECT_EQ(backOf(window, 3, 9), toQColor(cc::kRed));
    EXPECT_EQ(backOf(window, 8, 0), toQColor(cc::kGrey));
    EXPECT_EQ(window.List1->count(), 1);
    EXPECT_EQ(window.List1->item(0)->text(), "KC - Key Count");
    picture(window, "strategy_tables_view");

    // tablesEditable was left unset, so the press must end in the message alone: the cell keeps
    // its 0 and the entry box stays closed.
    window.pressCell(2, 2);
    EXPECT_EQ(platform.shown.back(), kViewOnlyMessage);
    EXPECT_EQ(session.tables.cell(kHardStandKind, 1, 1), 0);
    EXPECT_FALSE(window.bluebox->isVisible());
}

TEST_F(TableWindow, TabsChooseTheTableAndTheCountsPage) {
    // Card values are kept in tenths, so this 10 has to appear as "1" on the counts page.
    session.strategy.CardValues[5] = 10;
    RecordingTableWindow window(*context, session);
    window.vtab2->setCurrentIndex(tabOfTableKind(kSplitKind));
    EXPECT_EQ(session.tableKind, kSplitKind);
    EXPECT_EQ(window.heading->text().toStdString().substr(0, 10), "    Mine: ");
    EXPECT_NE(window.heading->text().toStdString().find("Split"), std::string::npos);
    // The counts have a page of their own, which takes the place of the table grid instead of
    // filling it.
    window.vtab2->setCurrentIndex(tabOfTableKind(kInsuranceCountsKind));
    EXPECT_TRUE(window.countsPage->isVisibleTo(&window));
    EXPECT_FALSE(window.G1->isVisibleTo(&window));
    EXPECT_EQ(window.G10->text(2, 5), "1");
    picture(window, "strategy_tables_counts");
}

TEST_F(TableWindow, PrintShowsTheStrategyTablesInThePrintPreview) {
    session.tables.cell(kHardStandKind, 0, 0) = 1040;
    session.tables.cell(kHardStandKind, 3, 9) = -32000;
    session.strategy.CardValues[5] = 10;
    RecordingTableWindow window(*context, session);
    zb::test::RecordingReports reports;
    context->setReports(&reports);
    window.cmdPrint_Click();
    // The recorder is a local and the context outlives it, so the pointer is taken back before the
    // checks, any of which may leave the test early.
    context->setReports(nullptr);
    ASSERT_EQ(reports.requests.size(), 1u);
    const zb::test::RecordedReport& printed = reports.requests[0];
    EXPECT_EQ(printed.kind, zb::report::kStrategyTablesReport);
    EXPECT_TRUE(printed.preview);
    ASSERT_TRUE(printed.document.printable()) << printed.document.failure().value_or("");
    EXPECT_EQ(printed.document.header(), "|Mine");
    // The table on show prints as the window draws it; the tab stays.
    int indexes = 0;
    for (int r = 1; r < window.G1->description().rows(); ++r)
        for (int c = 1; c <= 10; ++c) {
            const std::string text = window.G1->text(r, c);
            if (text.empty()) continue;
            EXPECT_TRUE(printed.prints(text)) << "row " << r << " column " << c << ": " << text;
            ++indexes;
        }
    // Blank cells are passed over above, so a grid with nothing in it would pass unchecked; this
    // makes sure that at least one text was compared.
    EXPECT_GE(indexes, 1);
    // The print covers the tables of the other tabs as well, so the kind and the tab are checked
    // to be the ones that were on show before.
    EXPECT_EQ(session.tableKind, kHardStandKind);
    EXPECT_EQ(window.vtab2->currentIndex(), tabOfTableKind(kHardStandKind));
    EXPECT_TRUE(printed.prints("Surrender")) << "the tables of the other tabs print too";
}

// Pens 0 and 1 need no typed value: the press itself writes the code and recolours the cell. An
// editable session also hides the tabs, so the window stays on the table it was opened with.
TEST_F(TableWindow, FixedPensWriteTheirCodesAtOnce) {
    session.tablesEditable = true;
    RecordingTableWindow window(*context, session);
    EXPECT_FALSE(window.vtab2->isVisibleTo(&window));
    window.choosePanel(0);  // "Hit"
    window.pressCell(1, 1);
    EXPECT_EQ(session.tables.cell(kHardStandKind, 0, 0), kNever);
    EXPECT_EQ(backOf(window, 0, 0), toQColor(cc::kGreen));
    window.choosePanel(1);  // "Stand"
    window.pressCell(1, 2);
    EXPECT_EQ(session.tables.cell(kHardStandKind, 0, 1), kAlways);
    // Grey cells take no pen.
    window.pressCell(9, 1);
    EXPECT_EQ(session.tables.cell(kHardStandKind, 8, 0), 0);
    EXPECT_EQ(backOf(window, 8, 0), toQColor(cc::kGrey));
    picture(window, "strategy_tables_edit");
}

// One typed text with the code that must be stored for it and the text the cell must then show;
// the last two differ for special codes such as 1040.
struct TypedCase {
    const char* typed;
    std::int16_t code;
    const char* shown;
};

TEST_F(TableWindow, TypedValuesAreCorrectedAndStored) {
    session.tablesEditable = true;
    // Indexes are held between -300 and 300, so 500 becomes 300 and -301 becomes -300. The
    // fraction of 2.5 is dropped, and text that is no number, or no text, counts as 0. The special
    // code 1040 lies outside the range but is kept as it is and shown by its letters.
    const TypedCase cases[] = {
        {"500", 300, "300"}, {"-301", -300, "-300"}, {"2.5", 2, "2"}, {"abc", 0, "0"}, {"", 0, "0"}, {"1040", 1040, "KC"},
    };
    for (const auto& c : cases) {
        // Each case has a new window but the same session, so the cell still holds the previous
        // case's value when it is pressed.
        RecordingTableWindow window(*context, session);
        window.choosePanel(2);  // "Hit < Value"
        window.pressCell(2, 3);
        ASSERT_TRUE(window.bluebox->isVisibleTo(&window)) << c.typed;
        type(window, c.typed);
        EXPECT_EQ(session.tables.cell(kHardStandKind, 1, 2), c.code) << c.typed;
        EXPECT_EQ(window.G1->text(1, 2), c.shown) << c.typed;
        EXPECT_FALSE(window.bluebox->isVisibleTo(&window)) << c.typed;
    }
}

// The star is not taken as a value: the entry is neither stored nor closed. The 5 is already gone
// by then, because pressing a cell with a typing pen sets it to 0.
TEST_F(TableWindow, AStarLeavesTheEntryOpen) {
    session.tablesEditable = true;
    session.tables.cell(kHardStandKind, 1, 2) = 5;
    RecordingTableWindow window(*context, session);
    window.choosePanel(2);
    window.pressCell(2, 3);
    type(window, "*");
    EXPECT_TRUE(window.bluebox->isVisibleTo(&window));
    EXPECT_EQ(session.tables.cell(kHardStandKind, 1, 2), 0);  // selected with a typing pen
}

// In the split table a slash separates two indexes that share one cell. The second one is limited
// to 99, so "12/150" is stored as one combined code and shown as "12/99".
TEST_F(TableWindow, TwoIndexEntriesInTheSplitTable) {
    session.tablesEditable = true;
    session.tableKind = kSplitKind;
    session.tables.cell(kSplitKind, 0, 0) = 7;
    RecordingTableWindow window(*context, session);
    window.choosePanel(2);  // "Split >= Value"
    window.pressCell(1, 2);
    type(window, "12/150");
    EXPECT_EQ(session.tables.cell(kSplitKind, 0, 1), -8701);
    EXPECT_EQ(window.G1->text(0, 1), "12/99");

    // A reverse pen refuses two indexes and gives the cell back its value.
    window.choosePanel(3);  // "Split < Value"
    window.pressCell(1, 1);
    EXPECT_EQ(window.pen().code, kReverseBase);
    // The reverse pen writes its base plus a single index, which leaves no place for a second one.
    // The refusal must bring back the 7 that stood there before the press, and the next entry, 4,
    // is stored as kReverseBase + 4.
    type(window, "2/3");
    ASSERT_EQ(asked.informs.size(), 1u);
    EXPECT_EQ(asked.informs[0], "Not supported for reverse indices.");
    EXPECT_EQ(session.tables.cell(kSplitKind, 0, 0), 7);
    EXPECT_EQ(window.G1->text(0, 0), "7");
    window.pressCell(1, 1);
    type(window, "4");
    EXPECT_EQ(session.tables.cell(kSplitKind, 0, 0), kReverseBase + 4);
    EXPECT_EQ(backOf(window, 0, 0), toQColor(cc::kBlue));
}

TEST_F(TableWindow, SpecialToolsAndTheRunningCountPen) {
    session.tablesEditable = true;
    session.tableKind = kSplitKind;
    RecordingTableWindow window(*context, session);
    // chooseTool works on the cell pressed last, so this press picks (2, 3) as its target.
    window.pressCell(3, 4);
    window.chooseTool("*P$ - Split, except when suited", 1049);
    EXPECT_EQ(session.tables.cell(kSplitKind, 2, 3), kSuitedSplitCode);
    EXPECT_EQ(window.G1->text(2, 3), "P$");
    ASSERT_EQ(window.List1->count(), 1);
    // The legend lists the tool's text without the leading star.
    EXPECT_EQ(window.List1->item(0)->text(), "P$ - Split, except when suited");
    EXPECT_FALSE(window.bluebox->isVisibleTo(&window));

    // The session is shared with the first window, so the kind and the cell are set before the
    // second window is built and draws them.
    session.tableKind = kHardStandKind;
    session.tables.cell(kHardStandKind, 2, 2) = 2;
    RecordingTableWindow hard(*context, session);
    // The click's position is worked out from the grid's layout, so the window is shown first.
    hard.show();
    rightClick(hard, 2, 2);  // the pop-up menu's cell
    hard.chooseTool("*RC - Use Running Count", 1048);
    // The index 2 stays readable inside the code: -24998 is -25000 + 2. The cell therefore still
    // shows "2", and only the yellow back tells that the running count is used.
    EXPECT_EQ(session.tables.cell(kHardStandKind, 2, 2), -24998);
    EXPECT_EQ(backOf(hard, 2, 2), toQColor(cc::kYellow));
    EXPECT_EQ(hard.G1->text(2, 2), "2");
    // The yellow pen stays for later presses.
    hard.pressCell(4, 4);
    // This cell had no index of its own, yet it takes the same code as the cell the pen was chosen
    // on.
    EXPECT_EQ(session.tables.cell(kHardStandKind, 3, 3), -24998);
}

// The right arrow stores the entry and then opens the next cell. From column 10 it goes on to the
// first column of the next row, so the 4 typed after the 3 lands in cell (1, 0).
TEST_F(TableWindow, RightArrowMovesToTheNextCellAndStopsAfterTheLastRow) {
    session.tablesEditable = true;
    RecordingTableWindow window(*context, session);
    window.show();
    window.choosePanel(2);
    window.pressCell(1, 10);
    window.bluebox->setText("3");
    key(window.bluebox, Qt::Key_Right);
    EXPECT_EQ(session.tables.cell(kHardStandKind, 0, 9), 3);
    EXPECT_TRUE(window.bluebox->isVisibleTo(&window));  // open on the first cell of row 2
    window.bluebox->setText("4");
    key(window.bluebox, Qt::Key_Return);
    EXPECT_EQ(session.tables.cell(kHardStandKind, 1, 0), 4);

    // From the last cell that takes a value, the grey rows are passed over and
    // the entry closes.
    window.pressCell(8, 10);
    window.bluebox->setText("5");
    key(window.bluebox, Qt::Key_Right);
    EXPECT_EQ(session.tables.cell(kHardStandKind, 7, 9), 5);
    EXPECT_FALSE(window.bluebox->isVisibleTo(&window));
}

// The hole-card chart from the window's menu: strategy 121 always acts with
// a dealer who stands on soft 17 and never with one who hits it, so every cell
// of a hand is split; the picture shows the S17 colour on the left half of a
// cell and the H17 colour on the right, where the chart's geometry puts it.
TEST_F(TableWindow, TheChartsMenuWritesTheHoleCardChartAndItsPage) {
    zb::PlayStrategyRecord r;
    r.StrategyName = "Hole Ace";
    r.AffectingOptions = {0, 0, -1, 0, 0};
    for (int k = 0; k < 7; ++k)
        for (int h = 0; h < 11; ++h)
            for (int d = 0; d < 11; ++d) {
                r.indexCell(0, k, h, d) = kAlways;
                r.indexCell(2, k, h, d) = kNever;
            }
    // The strategy has to be on disk before the menu is used, since the chart is built from the
    // files in the data folder and not from the session.
    zb::SavePlayerRecord(dir.path(), 121, r, zb::PlayStrategyExtension());
    RecordingTableWindow window(*context, session);
    QAction* holeCardChart = window.findChild<QAction*>("HoleCardChart");
    ASSERT_NE(holeCardChart, nullptr);
    ASSERT_EQ(holeCardChart->text(), "&Hole-Card Chart");
    holeCardChart->trigger();
    const auto folder = dir.path() / kChartFolderName;
    EXPECT_EQ(platform.shown.back(), "1 of 1 charts written to " + folder.string() + ".");
    QImage picture(QString::fromStdString((folder / "z7401chart.bmp").string()));
    ASSERT_FALSE(picture.isNull());
    // The geometry is worked out from the same theme value as the window's, so the picture's size
    // and the points tested below can be compared pixel by pixel.
    const ChartGeometry g = chartGeometry(context->theme.TwipsPerPixel, 255);
    EXPECT_EQ(picture.size(), QSize(g.width, g.height));
    if (const char* shots = std::getenv("ZB_SCREENSHOT_DIR"))
        picture.save(QString::fromStdString((std::filesystem::path(shots) / "hole_card_chart.png").string()));
    // The first hand of the hard double-down block (block 5), first up card.
    LoaderInputs base;
    base.dataFolder = dir.path();
    // The same chart is built again from the same folder to learn which colours to expect, so the
    // test does not hold colour values of its own.
    const ChartResult made = buildChart(holeCardCharts()[0], base);
    ASSERT_TRUE(made.chart);
    const ChartCell& cell = made.chart->blocks[4].cells[0][0];
    ASSERT_TRUE(cell.leftHalf);
    // Two row heights lie above the first hand of a block, and half a row more reaches the middle
    // of its cell. The points 2 pixels from the left edge and 3 from the right then fall in
    // different halves.
    const int x = g.blockLeft[4] + g.labelColumn, y = g.blockTop[4] + 2 * g.rowHeight + g.rowHeight / 2;
    EXPECT_EQ(picture.pixelColor(x + 2, y), toQColor(*cell.leftHalf));
    EXPECT_EQ(picture.pixelColor(x + g.cardColumn - 3, y), toQColor(cell.back));
    QFile page(QString::fromStdString((folder / kChartPageName).string()));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const std::string text = page.readAll().toStdString();
    EXPECT_EQ(text, chartPageHead() + chartPageEntry(7401) + chartPageTail());
    // Every picture the page shows is a file beside it.
    const std::regex image(R"re(<img src="([^"]*)">)re");
    int images = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), image); it != std::sregex_iterator(); ++it) {
        ++images;
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / (*it)[1].str())) << (*it)[1].str();
    }
    // With no match the loop above would check nothing, so the count is tested too.
    EXPECT_EQ(images, 1);
}

// No strategy file exists, so all 50 charts fail and the window still ends with a message. It
// names the first failures with their reason and sums up the rest: 47 more means that three are
// named.
TEST_F(TableWindow, ChartsOfStrategiesWithoutFilesAreNotMadeAndSaySo) {
    RecordingTableWindow window(*context, session);
    window.writeCharts(true);
    const std::string& said = platform.shown.back();
    EXPECT_EQ(said.substr(0, 16), "0 of 50 charts w") << said;
    EXPECT_NE(said.find("z7001chart.bmp: The playing strategy could not be read"), std::string::npos) << said;
    EXPECT_NE(said.find("(and 47 more charts not made)"), std::string::npos) << said;
}

}  // namespace
