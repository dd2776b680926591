// The table text the report routines compose: a format part, then the rows.
//
// The format part holds one entry per column, entries separated by "|" and
// the part ended by ";". An entry is an alignment mark ("<" left, ">" right,
// "^" centred) followed by the column's width in twips: "<3200|>500;" is a
// left column of 3200 twips and a right column of 500. Each row follows as
// its cells separated by "|" and ended by ";"; a row whose first cell is
// empty starts with "|". The last row may lack its ";": a text ending in "|"
// ends with a row of the cells before that bar (the rules table ends so when
// its entries are not a multiple of three).
//
// A row with more cells than the format has columns gets further columns as
// wide as, and aligned like, the format's last one, so no cell is lost.
// Anything else is malformed: no format part, an entry without its mark, a
// width that is not a whole number of twips from 1 to 100,000, or a text that
// is empty. The parser names the fault; it never throws.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "common/report/report_table.h"

namespace zb::report {

inline constexpr int kWidestColumn = 100000;  // twips; wider is taken for a typing error

// The table, or the fault of a malformed text.
std::variant<ReportTable, std::string> parseTableText(std::string_view text);

}  // namespace zb::report
