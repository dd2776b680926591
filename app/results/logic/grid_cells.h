// The small routines every results table shares: the texts of large counts
// (whole numbers while they fit the column, scientific beyond), percent
// cells, counts kept in half points, standard errors, column widths in twips
// and the sign colours of a result cell.
#pragma once

#include <cstdint>
#include <string>

#include "common/format/number_format.h"
#include "common/grid/grid_description.h"

namespace zb::results {

// What the large-number texts depend on besides the value: how wide the
// results window is (twips) and which table is shown.
struct GridNumberContext {
    float windowWidth = 15000;
    int table = 0;
    fmt::FormatLocale locale;
};

// A count or amount as "###,###,###" while it fits the limit of the window and
// table, else in the scientific form of that limit; 0 gives the empty text.
// The window is wide from 11,500 twips unless the table is 0; tables 6 to 11
// have narrow columns:
//   wide, tables 6..11:   999,999 (Double 9,999,999), then "0.000e-0"
//   wide, other tables:   999,999,999, then "0.0000e-0"
//   narrow, tables 6..11: 99,999, then "0.00e-0"
//   narrow, other tables: 9,999,999, then "0.0000e-0"
std::string FormatSingleForGrid(float x, const GridNumberContext& context);
std::string FormatDoubleForGrid(double x, const GridNumberContext& context);
std::string FormatLongForGrid(std::int32_t x, const GridNumberContext& context);

// A percentage cell: the empty text for exactly 0; above 99 the whole number
// ("#####0"), otherwise `pattern`; then "%".
std::string FormatPercentCell(double value, std::string_view pattern, const fmt::FormatLocale& locale = {});

// A count held in half points (h = twice the count) as text: 3 -> "1½",
// -3 -> "-1½", 1 -> "+½", -1 -> "-½", 4 -> "2".
std::string FormatHalfCount(int halfPoints);

// The text of a standard error in percent: "High" from 5, two decimals from
// 0.03, three below (with the small pattern given: "0.000", or ".000" in the
// seat summary), the empty text for exactly 0.
std::string standardErrorText(double se, std::string_view smallPattern = "0.000");

// A width in twips worked out in floating point, to the nearest whole twip
// (halves to even); a width that would fall below 0 is 0.
int twipsOf(double width);

// The sign colours of a result cell: red with yellow text below zero, else
// green with the text colour left as it is.
void colourBySign(grid::GridDescription& grid, int row, int col, double value);

}  // namespace zb::results
