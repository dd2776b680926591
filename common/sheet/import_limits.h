// What a sheet holds, as a workbook file's cells are read into it: the last
// row and column (a workbook with cells past them is refused whole, never
// read cut short), the longest text of a cell, and the sizes of columns and
// rows in the units the files measure them in.
#pragma once

#include <cstddef>
#include <orcus/spreadsheet/types.hpp>
#include <orcus/types.hpp>
#include <string>
#include <string_view>

#include "common/sheet/workbook.h"

namespace zb::sheet::reading {

namespace ss = orcus::spreadsheet;

// A width in the units of column widths: characters of the default font
// (seven pixels each, with five pixels of margin, at 96 pixels an inch).
double columnCharacters(double width, orcus::length_unit_t unit);

double rowPoints(double height, orcus::length_unit_t unit);

// The first `count` characters of a UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t count);

// A sheet holds rows 1 to 16,384 here: a workbook with more is refused whole,
// never read cut short.
std::string rowsPastLastMessage(const std::string& sheetName);

bool pastLastRow(ss::row_t row);

// Columns A to IV likewise: a workbook with cells past them is refused whole.
std::string columnsPastLastMessage(const std::string& sheetName);

bool pastLastColumn(ss::col_t col);

// A text read into a cell, refused past what a cell holds.
void checkReadText(std::string_view text, const Workbook& book, int sheet, ss::row_t row, ss::col_t col);

}  // namespace zb::sheet::reading
