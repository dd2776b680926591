// The small editable grids of the strategy windows; see value_grids.h.
#include "app/strategy/logic/value_grids.h"

namespace zb::strategy {
namespace {

namespace colours = grid::colours;
// Builds and restyles the small value grids, with styleCell as the single place that decides a
// cell's colours and whether it can be edited. valueGrid styles a new grid, setValueRows styles
// rows added later, and setGreyed restyles the whole grid. The greyed state is not stored
// separately: isGreyed reads it back from the value cells.
constexpr int kRowTwips = 300;  // 20 pixels at 15 twips a pixel

void styleCell(grid::GridDescription& g, int row, int col, bool greyed) {
    grid::Cell& cell = g.cell(row, col);
    // Headings return early, so greying a grid leaves them unchanged.
    if (g.isFixed(row, col)) {
        cell.back = colours::kLightGrey;
        cell.fore = colours::kBlack;
        cell.editable = false;
        return;
    }
    cell.back = colours::kWhite;
    cell.fore = greyed ? colours::kLightGrey : colours::kBlack;
    cell.editable = !greyed;
}

}  // namespace

grid::GridDescription valueGrid(int rows, int cols, int firstValueRow, int firstValueCol) {
    grid::GridDescription g(rows, cols);
    // The fixed rows and columns are set before the cells are styled, because styleCell asks
    // isFixed to tell headings from values.
    g.setFixedRows(firstValueRow);
    g.setFixedCols(firstValueCol);
    g.setFillWidth(true);
    g.setMergingOn(true);
    for (int c = 0; c < cols; ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    for (int r = 0; r < rows; ++r) {
        g.setRowHeight(r, kRowTwips);
        for (int c = 0; c < cols; ++c)
            styleCell(g, r, c, false);
    }
    return g;
}

void setTitle(grid::GridDescription& g, const std::string& title, int firstCol, int lastCol) {
    // The title is repeated in each column of its span so that merging row 0 can show it as one
    // cell.
    for (int c = firstCol; c <= lastCol; ++c)
        g.setText(0, c, title);
    g.setMergeRow(0, true);
}

void setValueRows(grid::GridDescription& g, int rows) {
    const int before = g.rows();
    // Read before the size changes, so that added rows match the present look. With fewer rows
    // than before, the loop below does nothing.
    const bool greyed = isGreyed(g);
    g.setRows(rows);
    for (int r = before; r < rows; ++r) {
        g.setRowHeight(r, kRowTwips);
        for (int c = 0; c < g.cols(); ++c)
            styleCell(g, r, c, greyed);
    }
}

void setGreyed(grid::GridDescription& g, bool greyed) {
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            styleCell(g, r, c, greyed);
}

bool isGreyed(const grid::GridDescription& g) {
    // The first value cell answers for the whole grid, which holds as long as value cells are
    // greyed together through setGreyed. A grid without value cells counts as not greyed.
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        for (int c = g.fixedCols(); c < g.cols(); ++c)
            return !g.cell(r, c).editable;
    return false;
}

grid::EntryCheck entryCheckOf(const CellCheck& check) {
    if (check.accepted) return grid::EntryCheck::accept(check.text);
    return grid::EntryCheck::refuse(check.message.empty() ? kNonNumericMessage : check.message, check.reopen);
}

}  // namespace zb::strategy
