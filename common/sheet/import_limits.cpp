// What a sheet holds, as a workbook file's cells are read into it; see
// import_limits.h.
#include "common/sheet/import_limits.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/sheet/cell_text.h"

namespace zb::sheet::reading {

// Converts the sizes a file gives and tests its cells against the limits of a sheet. Widths become
// characters and heights become points, with the sheet's default for a unit not handled. The two
// message functions build the wording and leave the throwing to their callers, while checkReadText
// throws by itself. Rows and columns arrive counted from 0.
double columnCharacters(double width, orcus::length_unit_t unit) {
    double inches = 0;
    switch (unit) {
        case orcus::length_unit_t::xlsx_column_digit: {
            // Stored in characters of 7 pixels, with the cell margins: a
            // column of n pixels holds (n - 5) / 7 characters, and one
            // narrower than a character (under 12 pixels) n / 12 of one.
            const double pixels = width * 7;
            // The two formulas meet at 12 pixels, where both give 1. A width of 1 is 7 pixels and
            // gives 7 / 12, rounded to 0.58.
            const double characters = pixels < 12 ? pixels / 12 : (pixels - 5) / 7;
            return std::max(0.0, std::round(characters * 100) / 100);
        }
        case orcus::length_unit_t::centimeter:
            inches = width / 2.54;
            break;
        case orcus::length_unit_t::millimeter:
            inches = width / 25.4;
            break;
        case orcus::length_unit_t::inch:
            inches = width;
            break;
        case orcus::length_unit_t::point:
            inches = width / 72;
            break;
        case orcus::length_unit_t::twip:
            inches = width / 1440;
            break;
        case orcus::length_unit_t::pixel:
            inches = width / 96;
            break;
        default:
            return Sheet::kDefaultColumnWidth;
    }
    // One inch is 96 pixels, so (96 - 5) / 7 gives 13 characters. Five pixels or fewer give 0,
    // never a negative width.
    return std::max(0.0, std::round((inches * 96 - 5) / 7 * 100) / 100);
}

// Points are 72 to the inch and pixels 96, hence 0.75: 20 pixels are 15 points. Unlike widths, the
// result is not rounded.
double rowPoints(double height, orcus::length_unit_t unit) {
    switch (unit) {
        case orcus::length_unit_t::point:
            return height;
        case orcus::length_unit_t::centimeter:
            return height / 2.54 * 72;
        case orcus::length_unit_t::millimeter:
            return height / 25.4 * 72;
        case orcus::length_unit_t::inch:
            return height * 72;
        case orcus::length_unit_t::twip:
            return height / 20;
        case orcus::length_unit_t::pixel:
            return height * 0.75;
        default:
            return Sheet::kDefaultRowHeight;
    }
}

std::string firstCharacters(const std::string& text, std::size_t count) {
    std::size_t at = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls before
    // a character's first byte and never splits one. A shorter text comes back whole.
    for (std::size_t seen = 0; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == count) break;
    return text.substr(0, at);
}

std::string rowsPastLastMessage(const std::string& sheetName) {
    std::string message = "the workbook has rows past 16,384, the most a worksheet holds here";
    if (!sheetName.empty()) message += " (sheet \"" + sheetName + "\")";
    return message;
}

// The last row is 16,383 counted from 0, so 16,384 is the first one past the sheet.
bool pastLastRow(ss::row_t row) {
    return row >= kSheetRows;
}

std::string columnsPastLastMessage(const std::string& sheetName) {
    std::string message = "the workbook has cells past column IV (256), the most a worksheet holds here";
    if (!sheetName.empty()) message += " (sheet \"" + sheetName + "\")";
    return message;
}

bool pastLastColumn(ss::col_t col) {
    return col >= kSheetColumns;
}

void checkReadText(std::string_view text, const Workbook& book, int sheet, ss::row_t row, ss::col_t col) {
    // The quick test spares most texts the building of an address. It counts bytes, so a text
    // failing it is not yet refused: cellTextFault decides.
    if (text.size() <= kLongestText && isValidUtf8(text)) return;
    if (const auto fault =
            cellTextFault(text, sheetPrefix(book.sheet(sheet).name()) +
                                    FormatRCNr(static_cast<int>(row) + 1, static_cast<int>(col) + 1, false)))
        throw std::runtime_error(*fault);
}

}  // namespace zb::sheet::reading
