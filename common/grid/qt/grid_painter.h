// A grid description drawn with a painter, as the view shows it (colours,
// merged cells, hidden rows and columns, text styles, bars): for printing a
// table and for a picture of it. Printing repeats the fixed rows at the top
// of every page and scales the grid to the page's width.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <vector>

#include "common/grid/grid_description.h"

class QPainter;
class QPagedPaintDevice;

namespace zb::grid {

// Widths and heights, in pixels of the grid, of every column and row; hidden
// ones are 0, columns fitted to their contents are measured with `font`.
struct GridPixels {
    std::vector<int> colWidths;
    std::vector<int> rowHeights;
};
GridPixels gridPixels(const GridDescription& grid, const QFont& font);

// Paints the fixed rows, then rows first..last, from the painter's origin.
// Returns the height painted.
int paintGridRows(QPainter& painter, const GridDescription& grid, const GridPixels& pixels, int firstRow,
                  int lastRow, const QFont& font);

// A picture of the whole grid.
QImage gridImage(const GridDescription& grid, const QFont& font = QFont());

// Prints the grid on as many pages as its rows need, `title` over each page.
// Returns the number of pages; 0 when the device could not be painted on.
int printGrid(const GridDescription& grid, QPagedPaintDevice& device, const QString& title = QString(),
              const QFont& font = QFont());

// Prints several grids one after another, each from a new page with its
// title, in one print job. Returns the number of pages; 0 when the device
// could not be painted on.
struct TitledGrid {
    GridDescription grid;
    QString title;
};
int printGrids(const std::vector<TitledGrid>& grids, QPagedPaintDevice& device, const QFont& font = QFont());

}  // namespace zb::grid
