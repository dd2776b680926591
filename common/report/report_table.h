// One printed table: its columns (width in twips and alignment), its cells
// (text, column span, background and text colour), its border style and the
// type it is printed in. Made from a table text (table_text.h) or built cell
// by cell, as the printed results tables are.
//
// Cell-by-cell addressing follows the printed table: rows and columns count
// from 1, as the report routines number them. An address outside the table
// is a programming error and throws std::out_of_range.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zb::report {

using Colour = std::uint32_t;                    // Windows colour: red in the low byte, then green, then blue
inline constexpr Colour kNoColour = 0xFFFFFFFF;  // the table's own (white cells, black text)
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kRed = 255;
inline constexpr Colour kGreen = 65280;
inline constexpr Colour kSilver = 0xC0C0C0;  // red, green and blue 192

// Border styles.
inline constexpr int kBorderNone = 0;
inline constexpr int kBorderAll = 7;  // every cell bordered

// Column alignment marks of the table text: "<" left, ">" right, "^" centred.
enum class ColumnAlign : char { Left = '<', Right = '>', Centre = '^' };

struct TableColumn {
    double width = 0;  // twips
    ColumnAlign align = ColumnAlign::Left;
    bool operator==(const TableColumn&) const = default;
};

struct TableCell {
    std::string text;
    int span = 1;          // columns the cell covers, itself included
    bool covered = false;  // lies under the span of a cell to its left
    Colour back = kNoColour;
    Colour fore = kNoColour;
    bool operator==(const TableCell&) const = default;
};

// The cell-alignment code the cell-by-cell tables give all their cells.
inline constexpr int kCellAlignRightCentre = 7;

class ReportTable {
public:
    ReportTable() = default;
    ReportTable(int rows, int cols);

    int rows() const { return rows_; }
    int cols() const { return static_cast<int>(columns_.size()); }
    // Appends a row of empty cells; returns its number (from 1).
    int addRow();

    const std::vector<TableColumn>& columns() const { return columns_; }
    TableColumn& column(int col);
    void setColumnWidths(double twips);  // every column

    const TableCell& cell(int row, int col) const;
    TableCell& cell(int row, int col);
    void setText(int row, int col, std::string text);
    // The cell covers `cols` columns from its own; the cells under it keep no
    // text of their own. A span reaching past the last column is cut there.
    void setSpan(int row, int col, int cols);
    // Colours of a block, corners included.
    void setBack(int row1, int col1, int row2, int col2, Colour colour);
    void setFore(int row1, int col1, int row2, int col2, Colour colour);

    int border = kBorderAll;
    // -1: each column aligns as its format mark says; otherwise the code of
    // every cell (kCellAlignRightCentre).
    int cellAlignment = -1;

    bool operator==(const ReportTable&) const = default;

private:
    std::size_t index(int row, int col) const;

    int rows_ = 0;
    std::vector<TableColumn> columns_;
    std::vector<TableCell> cells_;  // row by row
};

}  // namespace zb::report
