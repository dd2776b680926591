// Cell positions and their A1 texts; see cell_address.h.
#include "common/sheet/cell_address.h"

#include <algorithm>
#include <cctype>

namespace zb::sheet {

CellRange CellRange::normalised() const {
    return {std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
}

bool insideSheet(int row, int col) {
    return row >= 1 && row <= kSheetRows && col >= 1 && col <= kSheetColumns;
}

bool insideSheet(const CellRange& range) {
    return insideSheet(range.row1, range.col1) && insideSheet(range.row2, range.col2);
}

std::string columnLetters(int col) {
    if (col < 1 || col > kSheetColumns) return {};
    std::string letters;
    while (col > 0) {
        const int digit = (col - 1) % 26;
        letters.insert(letters.begin(), static_cast<char>('A' + digit));
        col = (col - 1) / 26;
    }
    return letters;
}

std::optional<int> columnFromLetters(std::string_view letters) {
    if (letters.empty() || letters.size() > 3) return std::nullopt;
    int col = 0;
    for (char c : letters) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
        col = col * 26 + (std::toupper(static_cast<unsigned char>(c)) - 'A' + 1);
    }
    if (col > kSheetColumns) return std::nullopt;
    return col;
}

std::string FormatRCNr(int row, int col, bool absolute) {
    const std::string fixed = absolute ? "$" : "";
    return fixed + columnLetters(col) + fixed + std::to_string(row);
}

std::optional<CellPos> parseCellAddress(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '$') ++i;
    const std::size_t lettersStart = i;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])))
        ++i;
    const auto col = columnFromLetters(text.substr(lettersStart, i - lettersStart));
    if (!col) return std::nullopt;
    if (i < text.size() && text[i] == '$') ++i;
    const std::size_t digitsStart = i;
    long row = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        row = row * 10 + (text[i] - '0');
        if (row > kSheetRows) return std::nullopt;
        ++i;
    }
    if (i == digitsStart || i != text.size() || row < 1) return std::nullopt;
    return CellPos{static_cast<int>(row), *col};
}

std::optional<CellRange> parseRangeAddress(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        const auto cell = parseCellAddress(text);
        if (!cell) return std::nullopt;
        return CellRange::single(cell->row, cell->col);
    }
    const auto first = parseCellAddress(text.substr(0, colon));
    const auto last = parseCellAddress(text.substr(colon + 1));
    if (!first || !last) return std::nullopt;
    return CellRange{first->row, first->col, last->row, last->col}.normalised();
}

std::string rangeText(const CellRange& range) {
    if (range.row1 == range.row2 && range.col1 == range.col2)
        return FormatRCNr(range.row1, range.col1, false);
    return FormatRCNr(range.row1, range.col1, false) + ":" + FormatRCNr(range.row2, range.col2, false);
}

}  // namespace zb::sheet
