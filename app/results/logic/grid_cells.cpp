// The shared cell routines of the results tables; see grid_cells.h.
#include "app/results/logic/grid_cells.h"

#include <cstdlib>

namespace zb::results {
namespace {

// Counts and amounts are whole numbers with thousands separators however
// large (the grid widens a column to its widest figure); a Single shows the
// whole number it holds, so that a column of Singles adds up to its total.
constexpr const char* kWholePattern = "###,###,###,###,###";

}  // namespace

std::string FormatSingleForGrid(float x, const GridNumberContext& context) {
    return fmt::formatNumber(static_cast<double>(x), kWholePattern, context.locale);
}

std::string FormatDoubleForGrid(double x, const GridNumberContext& context) {
    return fmt::formatNumber(x, kWholePattern, context.locale);
}

std::string FormatLongForGrid(std::int32_t x, const GridNumberContext& context) {
    return fmt::formatNumber(static_cast<double>(x), kWholePattern, context.locale);
}

std::string FormatPercentCell(double value, std::string_view pattern, const fmt::FormatLocale& locale) {
    return fmt::formatPercentCell(value, pattern, locale);
}

std::string FormatHalfCount(int halfPoints) {
    static const std::string kHalf = "\u00bd";
    if (halfPoints % 2 == 0) return std::to_string(halfPoints / 2);
    if (halfPoints == -1) return "-" + kHalf;
    if (halfPoints == 1) return "+" + kHalf;
    return std::to_string(halfPoints / 2) + kHalf;  // division truncates toward zero: -3 gives -1
}

std::string standardErrorText(double se) {
    if (se >= 5) return "High";
    if (se == 0) return {};
    return fmt::formatNumber(se, "0.000");
}

int twipsOf(double width) {
    const std::int64_t whole = fmt::roundHalfEven(width);
    return whole < 0 ? 0 : static_cast<int>(whole);
}

void colourBySign(grid::GridDescription& grid, int row, int col, double value) {
    grid::Cell& cell = grid.cell(row, col);
    if (value < 0) {
        cell.back = grid::colours::kRed;
        cell.fore = grid::colours::kYellow;
    } else {
        cell.back = grid::colours::kGreen;
    }
}

}  // namespace zb::results
