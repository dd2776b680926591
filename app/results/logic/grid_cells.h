// The small routines every results table shares: the texts of large counts
// (whole numbers with separators), percent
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

// A count or amount as a whole number with thousands separators
// ("1,027,912,345"), however large, in every window and table; a Single by
// the whole number it holds; 0 gives the empty text.
std::string FormatSingleForGrid(float x, const GridNumberContext& context);
std::string FormatDoubleForGrid(double x, const GridNumberContext& context);
std::string FormatLongForGrid(std::int32_t x, const GridNumberContext& context);

// A percentage cell: the empty text for exactly 0; above 99 the whole number
// ("#####0"), otherwise `pattern`; then "%".
std::string FormatPercentCell(double value, std::string_view pattern, const fmt::FormatLocale& locale = {});

// A count held in half points (h = twice the count) as text: 3 -> "1½",
// -3 -> "-1½", 1 -> "+½", -1 -> "-½", 4 -> "2".
std::string FormatHalfCount(int halfPoints);

// The text of a standard error in percent: "High" from 5, the empty text for
// exactly 0, else three decimals ("0.040", "0.027"): one form down a column.
std::string standardErrorText(double se);

// A width in twips worked out in floating point, to the nearest whole twip
// (halves to even); a width that would fall below 0 is 0.
int twipsOf(double width);

// The sign colours of a result cell: red with yellow text below zero, else
// green with the text colour left as it is.
void colourBySign(grid::GridDescription& grid, int row, int col, double value);

}  // namespace zb::results
