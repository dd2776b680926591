// The printed table; see report_table.h.
#include "common/report/report_table.h"

#include <algorithm>
#include <stdexcept>

namespace zb::report {

// Holds a printed table as one flat vector of cells, row by row, beside its list of columns, so
// the cell count stays rows times columns from the constructor through addRow. Callers count from
// 1, and index checks both numbers and turns them into the offset behind every cell access. The
// constructor sizes cells_ from rows_ and columns_, so those two must stay declared before it.
// Negative sizes count as zero.
ReportTable::ReportTable(int rows, int cols)
    : rows_(std::max(rows, 0)),
      columns_(static_cast<std::size_t>(std::max(cols, 0))),
      cells_(static_cast<std::size_t>(rows_) * columns_.size()) {}

int ReportTable::addRow() {
    // New cells go at the end, so existing offsets hold, but a reference from cell() may dangle
    // once the vector grows.
    cells_.resize(cells_.size() + columns_.size());
    return ++rows_;
}

TableColumn& ReportTable::column(int col) {
    if (col < 1 || col > cols())
        throw std::out_of_range("printed column " + std::to_string(col) + " lies outside 1.." +
                                std::to_string(cols()));
    return columns_[static_cast<std::size_t>(col - 1)];
}

void ReportTable::setColumnWidths(double twips) {
    for (TableColumn& c : columns_)
        c.width = twips;
}

std::size_t ReportTable::index(int row, int col) const {
    if (row < 1 || row > rows_ || col < 1 || col > cols())
        throw std::out_of_range("printed cell (" + std::to_string(row) + ", " + std::to_string(col) +
                                ") lies outside the table of " + std::to_string(rows_) + " rows and " +
                                std::to_string(cols()) + " columns");
    // With 3 columns, cell (2, 3) is 1 * 3 + 2 = offset 5.
    return static_cast<std::size_t>(row - 1) * columns_.size() + static_cast<std::size_t>(col - 1);
}

const TableCell& ReportTable::cell(int row, int col) const {
    return cells_[index(row, col)];
}
TableCell& ReportTable::cell(int row, int col) {
    return cells_[index(row, col)];
}

void ReportTable::setText(int row, int col, std::string text) {
    cell(row, col).text = std::move(text);
}

void ReportTable::setSpan(int row, int col, int span) {
    TableCell& first = cell(row, col);
    // In a table of 4 columns, a span of 3 from column 3 ends at min(5, 4) = 4 and is stored as 2.
    const int last = std::min(col + std::max(span, 1) - 1, cols());
    // Cells the old span covered come free again.
    for (int c = col + 1; c < col + first.span && c <= cols(); ++c)
        cell(row, c).covered = false;
    first.span = last - col + 1;
    for (int c = col + 1; c <= last; ++c) {
        TableCell& under = cell(row, c);
        under.covered = true;
        // The text is gone for good: a narrower span later frees the cell, but empty.
        under.text.clear();
    }
}

void ReportTable::setBack(int row1, int col1, int row2, int col2, Colour colour) {
    for (int r = std::min(row1, row2); r <= std::max(row1, row2); ++r)
        for (int c = std::min(col1, col2); c <= std::max(col1, col2); ++c)
            cell(r, c).back = colour;
}

void ReportTable::setFore(int row1, int col1, int row2, int col2, Colour colour) {
    for (int r = std::min(row1, row2); r <= std::max(row1, row2); ++r)
        for (int c = std::min(col1, col2); c <= std::max(col1, col2); ++c)
            cell(r, c).fore = colour;
}

}  // namespace zb::report
