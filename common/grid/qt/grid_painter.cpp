// Painting and printing of a grid description; see grid_painter.h.
#include "common/grid/qt/grid_painter.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "common/grid/qt/grid_model.h"

namespace zb::grid {
namespace {

// Draws a grid description with a QPainter, for a picture or for printed pages. gridPixels first
// turns the description's sizes into pixels; paintGridRows then places the fixed rows and a range
// of other rows with those sizes and hands each cell or merged block to paintCell. gridImage does
// this once for the whole grid, while printGrids does it once per page, under a scale that fits
// the width. The sizes must come from the same grid as the one painted, because they are indexed
// by its rows and columns.
int pixelsOf(int twips, int perPixel) {
    return (twips + perPixel / 2) / perPixel;
}

// Paints in layers: background, bar, text edge, text, and the outline last so that nothing covers
// it. Pen and font are left changed on the painter; paintGridRows saves and restores them round
// all its cells.
void paintCell(QPainter& painter, const GridDescription& grid, int row, int col, const QRect& rect) {
    const Cell& cell = grid.cell(row, col);
    const bool fixed = grid.isFixed(row, col);
    painter.fillRect(
        rect,
        qColourOf(cell.back != colours::kNone ? cell.back : (fixed ? colours::kLightGrey : colours::kWhite)));
    if (cell.barPercent >= 0) {
        QRect filled = rect;
        // The percentage is held to 0..100, so the bar cannot leave the cell: 25 in a cell 200
        // wide fills 50 pixels, and 130 fills all 200.
        filled.setWidth(rect.width() * std::clamp(cell.barPercent, 0, 100) / 100);
        painter.fillRect(filled, QColor(0, 0, 128));
    }
    const QRect textRect = rect.adjusted(3, 0, -3, 0);
    const QString text = shownText(cell.text);
    const int alignment = static_cast<int>(cellAlignment(grid, row, col));
    QFont font = painter.font();
    // Both flags are set for every cell, on or off, because the painter's font still carries those
    // of the cell before.
    font.setItalic(cell.italic);
    font.setBold(cell.bold);
    painter.setFont(font);
    if (cell.style != TextStyle::Flat) {
        const bool light = cell.style == TextStyle::InsetLight || cell.style == TextStyle::RaisedLight;
        const bool inset = cell.style == TextStyle::Inset || cell.style == TextStyle::InsetLight;
        painter.setPen(light ? QColor(Qt::white) : QColor(Qt::darkGray));
        // The edge is the same text one pixel down and right for inset styles, up and left for
        // raised ones. It goes first, so that the real text lies over it.
        painter.drawText(textRect.translated(inset ? 1 : -1, inset ? 1 : -1), alignment, text);
    }
    painter.setPen(qColourOf(cell.fore));
    painter.drawText(textRect, alignment, text);
    painter.setPen(QColor(160, 160, 160));
    // An outline one pixel wide reaches one pixel past the rectangle's width and height, so both
    // are reduced by 1 to stay inside the cell.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

}  // namespace

// Rows are measured before columns, because fitting a column to its texts leaves out the rows
// whose height came out as 0.
GridPixels gridPixels(const GridDescription& grid, const QFont& font) {
    const QFontMetrics metrics(font);
    const int perPixel = grid.twipsPerPixel();
    const int lineHeight = metrics.height() + 4;
    GridPixels px;
    px.colWidths.resize(static_cast<std::size_t>(grid.cols()));
    px.rowHeights.resize(static_cast<std::size_t>(grid.rows()));
    for (int r = 0; r < grid.rows(); ++r) {
        const int h = grid.rowHeight(r);
        // A given height is rounded to the nearest pixel: at 15 twips per pixel, 100 twips give
        // (100 + 7) / 15 = 7 pixels.
        int height = h == GridDescription::kDefaultHeight ? lineHeight : pixelsOf(h, perPixel);
        // Only fixed rows without a height of their own grow for a line break; a height that was
        // set is kept.
        if (h == GridDescription::kDefaultHeight && r < grid.fixedRows())
            for (int c = 0; c < grid.cols(); ++c)
                if (grid.text(r, c).find_first_of("\r\n") != std::string::npos)
                    height = 2 * metrics.height() + 4;
        px.rowHeights[static_cast<std::size_t>(r)] = height;
    }
    for (int c = 0; c < grid.cols(); ++c) {
        const int w = grid.colWidth(c);
        // A negative width counts as 0 here; the value for a fitted column is replaced just below.
        int width = pixelsOf(std::max(w, 0), perPixel);
        if (w == GridDescription::kFitToContents) {
            // The 8 pixels cover the 3 that paintCell leaves on each side and 2 more: a widest
            // line of 92 pixels gives a column of 100.
            width = 8;
            for (int r = 0; r < grid.rows(); ++r) {
                if (px.rowHeights[static_cast<std::size_t>(r)] == 0) continue;
                for (const QString& line : shownText(grid.text(r, c)).split(QLatin1Char('\n')))
                    width = std::max(width, metrics.horizontalAdvance(line) + 8);
            }
        }
        px.colWidths[static_cast<std::size_t>(c)] = width;
    }
    return px;
}

int paintGridRows(QPainter& painter, const GridDescription& grid, const GridPixels& pixels, int firstRow,
                  int lastRow, const QFont& font) {
    painter.save();
    painter.setFont(font);
    // The rows drawn, in order, and where each starts.
    std::vector<int> drawn;
    for (int r = 0; r < grid.fixedRows(); ++r)
        drawn.push_back(r);
    // A first row among the fixed rows is moved past them, so that none is drawn twice, and a last
    // row beyond the grid stops at its end.
    for (int r = std::max(firstRow, grid.fixedRows()); r <= lastRow && r < grid.rows(); ++r)
        drawn.push_back(r);
    // -1 marks a row that is not drawn in this call; the height of a merged block is worked out
    // from that below.
    std::vector<int> rowTop(static_cast<std::size_t>(grid.rows()), -1);
    int y = 0;
    for (int r : drawn) {
        rowTop[static_cast<std::size_t>(r)] = y;
        y += pixels.rowHeights[static_cast<std::size_t>(r)];
    }
    // One entry more than there are columns, so that the right edge of the last one can be read
    // too: widths 50 and 30 give 0, 50, 80.
    std::vector<int> colLeft(static_cast<std::size_t>(grid.cols()) + 1, 0);
    for (int c = 0; c < grid.cols(); ++c)
        colLeft[static_cast<std::size_t>(c) + 1] =
            colLeft[static_cast<std::size_t>(c)] + pixels.colWidths[static_cast<std::size_t>(c)];

    // Which merged rectangle covers each cell.
    const std::vector<Span> spans = mergedSpans(grid);
    // Holds the index in spans of the block over each cell, row by row, with -1 for a cell that
    // stands alone.
    std::vector<int> owner(static_cast<std::size_t>(grid.rows()) * static_cast<std::size_t>(grid.cols()), -1);
    for (std::size_t i = 0; i < spans.size(); ++i)
        for (int r = spans[i].row; r < spans[i].row + spans[i].rows; ++r)
            for (int c = spans[i].col; c < spans[i].col + spans[i].cols; ++c)
                owner[static_cast<std::size_t>(r * grid.cols() + c)] = static_cast<int>(i);
    std::vector<char> spanDone(spans.size(), 0);

    for (int r : drawn) {
        const int height = pixels.rowHeights[static_cast<std::size_t>(r)];
        if (height == 0) continue;
        for (int c = 0; c < grid.cols(); ++c) {
            if (pixels.colWidths[static_cast<std::size_t>(c)] == 0) continue;
            const int o = owner[static_cast<std::size_t>(r * grid.cols() + c)];
            if (o < 0) {
                paintCell(painter, grid, r, c,
                          QRect(colLeft[static_cast<std::size_t>(c)], rowTop[static_cast<std::size_t>(r)],
                                pixels.colWidths[static_cast<std::size_t>(c)], height));
                continue;
            }
            // A block is painted once per call, at its first visible cell. The next page is a new
            // call, so a block that runs on is drawn there again with its text.
            if (spanDone[static_cast<std::size_t>(o)]) continue;
            spanDone[static_cast<std::size_t>(o)] = 1;
            const Span& s = spans[static_cast<std::size_t>(o)];
            // The block reaches down to its last row drawn in this call. One over rows 4 to 6 on a
            // page that begins at row 5 is as high as rows 5 and 6 together.
            int bottom = rowTop[static_cast<std::size_t>(r)];
            for (int k = r; k < s.row + s.rows; ++k)
                if (rowTop[static_cast<std::size_t>(k)] >= 0)
                    bottom =
                        rowTop[static_cast<std::size_t>(k)] + pixels.rowHeights[static_cast<std::size_t>(k)];
            const QRect rect(
                colLeft[static_cast<std::size_t>(s.col)], rowTop[static_cast<std::size_t>(r)],
                colLeft[static_cast<std::size_t>(s.col + s.cols)] - colLeft[static_cast<std::size_t>(s.col)],
                bottom - rowTop[static_cast<std::size_t>(r)]);
            // The contents come from the block's top left cell, even when that cell is hidden or
            // was on an earlier page.
            paintCell(painter, grid, s.row, s.col, rect);
        }
    }
    painter.restore();
    return y;
}

QImage gridImage(const GridDescription& grid, const QFont& font) {
    const GridPixels px = gridPixels(grid, font);
    int width = 0, height = 0;
    for (int w : px.colWidths)
        width += w;
    for (int h : px.rowHeights)
        height += h;
    // At least one pixel each way, because an image of size 0 is null and cannot be painted on.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintGridRows(painter, grid, px, grid.fixedRows(), grid.rows() - 1, font);
    return image;
}

int printGrids(const std::vector<TitledGrid>& grids, QPagedPaintDevice& device, const QFont& font) {
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    int pages = 0;
    for (const TitledGrid& titled : grids) {
        const GridDescription& grid = titled.grid;
        const QString& title = titled.title;
        const GridPixels px = gridPixels(grid, font);
        int gridWidth = 0;
        for (int w : px.colWidths)
            gridWidth += w;
        int headerHeight = 0;
        for (int r = 0; r < grid.fixedRows(); ++r)
            headerHeight += px.rowHeights[static_cast<std::size_t>(r)];
        const QRect page(0, 0, painter.device()->width(), painter.device()->height());
        // Fits the grid to the page's width, enlarging it four times at most: on a page 2400 wide,
        // a grid of 800 gets 3 and one of 4800 gets 0.5.
        const double scale = gridWidth > 0 ? std::min(1.0 * page.width() / gridWidth, 4.0) : 1.0;
        const int titleHeight = title.isEmpty() ? 0 : QFontMetrics(font).height() * 2;
        // Room for scrolling rows, in grid pixels. A page 3000 high at scale 3, with a title of 40
        // and a header of 60, leaves (3000 - 120) / 3 - 60 = 900.
        const double available = (page.height() - titleHeight * scale) / scale - headerHeight;

        int first = grid.fixedRows();
        // The test comes last, so that a grid with nothing but fixed rows still gets its page.
        do {
            // The device starts on its first page. The count runs over all the grids, so each
            // later grid also begins on a new page.
            if (pages > 0) device.newPage();
            // As many rows as fit under the fixed rows; at least one per page.
            int last = first;
            double used = 0;
            for (int r = first; r < grid.rows(); ++r) {
                used += px.rowHeights[static_cast<std::size_t>(r)];
                if (used > available && r > first) break;
                last = r;
            }
            // Saved per page, so that the scale and the shift below the title do not add up from
            // one page to the next.
            painter.save();
            painter.scale(scale, scale);
            if (titleHeight > 0) {
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.drawText(QRect(0, 0, gridWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
                painter.translate(0, titleHeight);
            }
            // Without scrolling rows, last equals the number of rows; the limit then leaves an
            // empty range and only the fixed rows are drawn.
            paintGridRows(painter, grid, px, first, std::min(last, grid.rows() - 1), font);
            painter.restore();
            ++pages;
            first = last + 1;
        } while (first < grid.rows());
    }
    painter.end();
    return pages;
}

int printGrid(const GridDescription& grid, QPagedPaintDevice& device, const QString& title, const QFont& font) {
    return printGrids({{grid, title}}, device, font);
}

}  // namespace zb::grid
