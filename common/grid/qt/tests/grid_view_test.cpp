// The Qt side of a grid description: item data of the model, the view's
// widths, hidden rows and columns, merged cells, fixed rows that stay in view
// while the rest scrolls, copying a selection, and printing on pages.
#include "common/grid/qt/grid_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFont>
#include <QKeyEvent>
#include <QPdfWriter>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "common/grid/qt/grid_cell_delegate.h"
#include "common/grid/qt/grid_model.h"
#include "common/grid/qt/grid_painter.h"

namespace grid_view_cases {

using zb::grid::GridDescription;
using zb::grid::GridModel;
using zb::grid::GridView;
namespace colours = zb::grid::colours;

// The one application of the test program, made when a test first needs it
// (test discovery runs the program without a display).
void ensureApplication() {
    static int argc = 1;
    static char arg0[] = "grid_view_test";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

class GridQt : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }
};

// `rows` x 4: two fixed rows painted red, a fixed first column, data texts
// "r,c" on green.
GridDescription table(int rows) {
    GridDescription g(rows, 4);
    g.setFixedRows(2);
    g.setFixedCols(1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 4; ++c)
            g.setText(r, c, std::to_string(r) + "," + std::to_string(c));
    g.setBack({0, 0, 1, 3}, colours::kRed);
    g.setBack({2, 1, rows - 1, 3}, colours::kGreen);
    for (int c = 0; c < 4; ++c)
        g.setColWidth(c, 1200);
    return g;
}

TEST_F(GridQt, ModelItemDataFollowsTheCells) {
    GridModel model;
    GridDescription g(3, 3);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setText(0, 1, "Units\rW/L");
    g.setText(1, 1, "1,234");
    g.setText(1, 2, "TOT");
    g.cell(2, 2).back = colours::kRed;
    g.cell(2, 2).fore = colours::kYellow;
    g.cell(2, 1).barPercent = 40;
    g.cell(2, 1).style = zb::grid::TextStyle::InsetLight;
    g.setBold({0, 0, 0, 2}, true);
    model.setDescription(g);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QString("Units\nW/L"));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(192, 192, 192));
    EXPECT_EQ(model.data(model.index(1, 2), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(model.data(model.index(2, 2), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(model.data(model.index(2, 2), Qt::ForegroundRole).value<QColor>(), QColor(255, 255, 0));
    EXPECT_EQ(model.data(model.index(1, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(model.data(model.index(1, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_EQ(model.data(model.index(2, 1), GridModel::BarPercentRole).toInt(), 40);
    EXPECT_FALSE(model.data(model.index(2, 2), GridModel::BarPercentRole).isValid());
    EXPECT_EQ(model.data(model.index(2, 1), GridModel::TextStyleRole).toInt(), 4);
    EXPECT_TRUE(model.data(model.index(2, 0), GridModel::FixedCellRole).toBool());
    EXPECT_FALSE(model.data(model.index(2, 1), GridModel::FixedCellRole).toBool());
    EXPECT_TRUE(model.data(model.index(0, 2), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model.data(model.index(1, 2), Qt::FontRole).isValid());
    // A tooltip is the cell's text unless the cell has one of its own.
    EXPECT_EQ(model.data(model.index(1, 1), Qt::ToolTipRole).toString(), QString("1,234"));
    g.cell(1, 1).tip = "Hands played";
    model.setDescription(g);
    EXPECT_EQ(model.data(model.index(1, 1), Qt::ToolTipRole).toString(), QString("Hands played"));
}

TEST_F(GridQt, ViewShowsWidthsHiddenRowsAndMerges) {
    GridView view;
    GridDescription g = table(6);
    g.setColWidth(1, 1500);
    g.setColWidth(3, 0);
    g.setRowHeight(4, 0);
    g.setMergingOn(true);
    g.setMergeRow(0, true);
    g.setText(0, 1, "Hands");
    g.setText(0, 2, "Hands");
    view.setDescription(g);
    EXPECT_EQ(view.columnWidth(1), 100);
    EXPECT_EQ(view.columnWidth(2), 80);
    EXPECT_TRUE(view.isColumnHidden(3));
    EXPECT_TRUE(view.isRowHidden(4));
    EXPECT_FALSE(view.isRowHidden(3));
    EXPECT_EQ(view.columnSpan(0, 1), 2);
    EXPECT_EQ(view.columnSpan(1, 1), 1);

    // A new description of the same shape replaces the merges.
    g.setMergeRow(0, false);
    view.setDescription(g);
    EXPECT_EQ(view.columnSpan(0, 1), 1);
}

// A figure is never drawn cut: a column narrower in its description than a
// text it shows is widened to it (a text that spans columns aside), a view
// asked to fill its width spreads the columns over it, and a text that
// still does not fit is elided at its start, so its last digits show.
TEST_F(GridQt, ColumnsAreAtLeastAsWideAsTheirTexts) {
    const struct {
        const char* name;
        const char* text;
        bool bold;
    } cases[] = {
        {"a negative percentage", "-0.474%", false},
        {"a count of eight digits", "10,273,732", false},
        {"a count in bold", "1,040,313", true},
        {"a heading of two lines", "Units\rW/L", false},
    };
    for (const auto& c : cases) {
        GridView view;
        view.resize(600, 300);
        GridDescription g(3, 3);
        for (int col = 0; col < 3; ++col)
            g.setColWidth(col, 150);  // ten pixels
        g.setText(1, 1, c.text);
        g.setBold({1, 1, 1, 1}, c.bold);
        view.setDescription(g);
        QFont font = view.font();
        font.setBold(c.bold);
        int widest = 0;
        for (const QString& line : QString(c.text).replace('\r', '\n').split('\n'))
            widest = std::max(widest, QFontMetrics(font).horizontalAdvance(line));
        EXPECT_GE(view.columnWidth(1), widest + 2 * zb::grid::kCellTextMargin) << c.name;
        EXPECT_EQ(view.columnWidth(0), 10) << c.name;
    }
}

TEST_F(GridQt, ATextSpanningColumnsLeavesEachItsWidth) {
    GridView view;
    GridDescription g(2, 3);
    for (int col = 0; col < 3; ++col)
        g.setColWidth(col, 900);
    g.setMergingOn(true);
    g.setMergeRow(0, true);
    g.setText(0, 1, "True Count Won/Lost");
    g.setText(0, 2, "True Count Won/Lost");
    view.setDescription(g);
    ASSERT_EQ(view.columnSpan(0, 1), 2);
    EXPECT_EQ(view.columnWidth(1), 60);
    EXPECT_EQ(view.columnWidth(2), 60);
}

TEST_F(GridQt, AFillingViewSpreadsItsColumnsOverItsWidth) {
    for (const bool fill : {false, true}) {
        GridView view;
        view.setFillViewWidth(fill);
        view.resize(800, 200);
        view.show();
        GridDescription g = table(3);
        g.setColWidth(0, 1500);  // 100, 80, 80 and 80 pixels
        view.setDescription(g);
        QApplication::processEvents();
        int total = 0;
        for (int col = 0; col < 4; ++col)
            total += view.columnWidth(col);
        if (!fill) {
            EXPECT_EQ(total, 340);
            continue;
        }
        const int room = view.viewport()->width() - view.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        EXPECT_EQ(total, room);
        // In proportion to their own widths.
        EXPECT_NEAR(view.columnWidth(0) * 80.0 / 100, view.columnWidth(1), 2);
        view.resize(1000, 200);
        QApplication::processEvents();
        total = 0;
        for (int col = 0; col < 4; ++col)
            total += view.columnWidth(col);
        EXPECT_EQ(total, view.viewport()->width() - view.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
}

TEST_F(GridQt, ATextTooWideForItsCellIsElidedAtItsStart) {
    const QFontMetrics metrics{QFont()};
    const QString figure = "10,273,732";
    EXPECT_EQ(zb::grid::fittedCellText(figure, metrics, metrics.horizontalAdvance(figure)), figure);
    const QString lastDigits = QString(QChar(0x2026)) + "73,732";
    EXPECT_EQ(zb::grid::fittedCellText(figure, metrics, metrics.horizontalAdvance(lastDigits)), lastDigits);
    // Each line of a heading on its own.
    const QString heading = zb::grid::fittedCellText("Units\nW/L", metrics, metrics.horizontalAdvance("W/L"));
    EXPECT_TRUE(heading.endsWith("\nW/L")) << heading.toStdString();
    // The same heading as the item delegate hands it on: its line break as a
    // line separator.
    const QString separated = QString("Average") + QChar(QChar::LineSeparator) + "Bet";
    EXPECT_EQ(zb::grid::fittedCellText(separated, metrics, metrics.horizontalAdvance("Average")), "Average\nBet");
}

TEST_F(GridQt, ViewFixedRowsStayInViewWhileTheRestScrolls) {
    GridView view;
    view.resize(400, 200);
    view.show();
    view.setDescription(table(100));
    QApplication::processEvents();
    EXPECT_EQ(view.topRow(), 2);
    EXPECT_GT(view.visibleScrollingRows(), 0);

    view.setTopRow(50);
    QApplication::processEvents();
    EXPECT_EQ(view.topRow(), 50);

    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QImage picture = view.grab().toImage();
    // The red header rows are still at the top; the first column stays grey.
    const int headerY = view.rowHeight(0) / 2 + view.frameWidth();
    EXPECT_EQ(QColor(picture.pixel(view.columnWidth(0) + 40, headerY)), QColor(255, 0, 0));
    const int bottomY = view.viewport()->height() - view.rowHeight(99) / 2;
    EXPECT_EQ(QColor(picture.pixel(view.columnWidth(0) / 2, bottomY)), QColor(192, 192, 192));
    EXPECT_EQ(QColor(picture.pixel(view.columnWidth(0) + 40, bottomY)), QColor(0, 255, 0));
}

TEST_F(GridQt, ViewDescriptionCanAskForATopRow) {
    GridView view;
    view.resize(400, 200);
    view.show();
    GridDescription g = table(100);
    g.setTopRow(40);
    view.setDescription(g);
    QApplication::processEvents();
    EXPECT_EQ(view.topRow(), 40);
    g.setTopRow(-1);
    view.setDescription(g);
    EXPECT_EQ(view.topRow(), 40);
}

TEST_F(GridQt, ViewCopyPutsTheSelectedBlockOnTheClipboard) {
    GridView view;
    view.setDescription(table(5));
    view.selectionModel()->select(QItemSelection(view.model()->index(2, 1), view.model()->index(3, 2)),
                                  QItemSelectionModel::Select);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&view, &copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QString("2,1\t2,2\n3,1\t3,2\n"));
}

TEST_F(GridQt, PainterPrintsLongGridsOnSeveralPages) {
    QBuffer shortFile, longFile;
    shortFile.open(QIODevice::WriteOnly);
    longFile.open(QIODevice::WriteOnly);
    QPdfWriter shortPdf(&shortFile), longPdf(&longFile);
    EXPECT_EQ(zb::grid::printGrid(table(5), shortPdf, "Short"), 1);
    const int pages = zb::grid::printGrid(table(400), longPdf, "Long");
    EXPECT_GT(pages, 1);
    EXPECT_LT(pages, 400);
}

TEST_F(GridQt, PainterPictureShowsMergedCellsOnce) {
    GridDescription g = table(4);
    g.setMergingOn(true);
    g.setMergeRow(2, true);
    g.setText(2, 1, "See AA");
    g.setText(2, 2, "See AA");
    g.setText(2, 3, "See AA");
    const QImage picture = zb::grid::gridImage(g);
    EXPECT_EQ(picture.width(), 4 * 80);
    // No cell border between the merged cells of row 2 (the border of column 2
    // would sit at x = 160 - 1).
    const zb::grid::GridPixels px = zb::grid::gridPixels(g, QFont());
    const int y = px.rowHeights[0] + px.rowHeights[1] + px.rowHeights[2] - 4;
    EXPECT_EQ(QColor(picture.pixel(159, y)), QColor(0, 255, 0));
    const int y3 = y + px.rowHeights[3];
    EXPECT_NE(QColor(picture.pixel(159, y3)), QColor(0, 255, 0));
}

}  // namespace grid_view_cases
