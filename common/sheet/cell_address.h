// Cell positions of a worksheet and their A1 texts.
//
// Rows and columns count from 1: a sheet has rows 1..16,384 and columns
// 1..256 (A..IV). An address text is column letters then the row number,
// each part optionally fixed by a "$" ("B4", "$B$4", "B$4"); a range text is
// two addresses joined by ":" (a single cell is written as one address).
// Parsing accepts letters in either case and nothing around the address.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zb::sheet {

constexpr int kSheetRows = 16384;
constexpr int kSheetColumns = 256;

struct CellPos {
    int row = 1;
    int col = 1;
    bool operator==(const CellPos&) const = default;
};

// A block of cells, first and last row and column included; row1 <= row2 and
// col1 <= col2 once normalised.
struct CellRange {
    int row1 = 1;
    int col1 = 1;
    int row2 = 1;
    int col2 = 1;

    static CellRange single(int row, int col) { return {row, col, row, col}; }
    CellRange normalised() const;
    bool contains(int row, int col) const { return row >= row1 && row <= row2 && col >= col1 && col <= col2; }
    int rows() const { return row2 - row1 + 1; }
    int cols() const { return col2 - col1 + 1; }
    bool operator==(const CellRange&) const = default;
};

bool insideSheet(int row, int col);
bool insideSheet(const CellRange& range);

// "A" for 1, "Z" for 26, "AA" for 27, "IV" for 256; empty outside 1..256.
std::string columnLetters(int col);
// The column of letters in either case; nothing beyond IV or for no letters.
std::optional<int> columnFromLetters(std::string_view letters);

// A cell's address text: relative ("B4") or with both parts fixed ("$B$4").
std::string FormatRCNr(int row, int col, bool absolute);

// An address such as "B4", "$b$4" or "IV16384"; nothing for anything else.
std::optional<CellPos> parseCellAddress(std::string_view text);
// "A1:C3" (either corner first) or a single address; the result is normalised.
std::optional<CellRange> parseRangeAddress(std::string_view text);
// "A1:C3", or "B2" for a single cell.
std::string rangeText(const CellRange& range);

}  // namespace zb::sheet
