// The shared cell routines of the results tables; see grid_cells.h.
#include "app/results/logic/grid_cells.h"

#include <cstdlib>

namespace zb::results {
namespace {

constexpr float kWideWindow = 11500;

bool wideWindow(const GridNumberContext& c) {
    return c.windowWidth >= kWideWindow && c.table != 0;
}
bool upCardTable(const GridNumberContext& c) {
    return c.table >= 6 && c.table <= 11;
}

struct Limit {
    double limit;
    const char* pattern;
};

Limit limitOf(const GridNumberContext& c, bool doubleRoutine) {
    if (wideWindow(c)) {
        if (upCardTable(c)) return {doubleRoutine ? 9'999'999.0 : 999'999.0, "0.000e-0"};
        return {999'999'999.0, "0.0000e-0"};
    }
    if (upCardTable(c)) return {99'999.0, "0.00e-0"};
    return {9'999'999.0, "0.0000e-0"};
}

}  // namespace

std::string FormatSingleForGrid(float x, const GridNumberContext& context) {
    const Limit l = limitOf(context, false);
    return fmt::formatSingleWholeOrScientific(x, l.limit, l.pattern, context.locale);
}

std::string FormatDoubleForGrid(double x, const GridNumberContext& context) {
    const Limit l = limitOf(context, true);
    return fmt::formatWholeOrScientific(x, l.limit, l.pattern, context.locale);
}

std::string FormatLongForGrid(std::int32_t x, const GridNumberContext& context) {
    const Limit l = limitOf(context, false);
    return fmt::formatWholeOrScientific(static_cast<double>(x), l.limit, l.pattern, context.locale);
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

std::string standardErrorText(double se, std::string_view smallPattern) {
    if (se >= 5) return "High";
    if (se == 0) return {};
    return fmt::formatNumber(se, se >= 0.03 ? "0.00" : smallPattern);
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
