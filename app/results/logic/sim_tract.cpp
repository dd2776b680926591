// The comparison of two runs' tables; see sim_tract.h.
#include "app/results/logic/sim_tract.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/format/number_format.h"
#include "common/services/program_services.h"

namespace zb::results {
namespace {

// Figures travel from text to numbers and back: the viewed grid's cells are parsed into a float
// array, and the comparison grid, taken by value, supplies the second operand and is also the
// canvas the differences are painted on. The array then serves as the worklist when only the
// largest differences are wanted, each one being zeroed once it is painted. The row and column
// limits here bound every scan of figures.
constexpr grid::Colour kPositiveBack = grid::colours::kGreen;
constexpr grid::Colour kPositiveText = grid::colours::kBlack;
constexpr grid::Colour kNegativeBack = grid::colours::kRed;
constexpr grid::Colour kNegativeText = grid::colours::kYellow;
constexpr grid::Colour kClearedBack = grid::colours::kWhite;
constexpr int kFirstFigureRow = 2;
constexpr int kFirstFigureCol = 1;

// Zero counts as positive, so two equal figures give a green "0".
void paintDifference(grid::Cell& cell, float d) {
    cell.text = differenceText(d);
    cell.back = d >= 0 ? kPositiveBack : kNegativeBack;
    cell.fore = d >= 0 ? kPositiveText : kNegativeText;
}

}  // namespace

// Clamping comes before the cast so that a huge entry cannot overflow int. A value of 2.5 gives 2,
// and 0.4 gives 0, which asks for every difference.
int simTractCount(const std::string& text) {
    const auto value = fmt::readShownNumber(text);
    if (!value) return 0;
    const auto n = fmt::roundHalfEven(*value);
    if (n > kMostMarkedDifferences) return kMostMarkedDifferences;
    if (n < -kMostMarkedDifferences) return -kMostMarkedDifferences;
    return static_cast<int>(n);
}

bool isFigureCell(const grid::GridDescription& grid, int row, int col) {
    return row >= kFirstFigureRow && col >= kFirstFigureCol &&
           grid.cell(row, col).back != grid::colours::kLightGrey;
}

std::string differenceText(float value) {
    char text[32];
    // Seven digits hide the noise of widening to double: 0.1f shows as "0.1", not 0.1000000015.
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    return text;
}

grid::GridDescription simTractDifference(const grid::GridDescription& viewed,
                                         grid::GridDescription comparison, int n) {
    // The viewed run's figures, sized by the larger of the two tables.
    const int rows = std::max(viewed.rows(), comparison.rows());
    const int cols = std::max(viewed.cols(), comparison.cols());
    // Sizing by the larger table keeps at() in bounds for both grids. Cells the viewed table lacks
    // stay 0, so a comparison figure of 3 there yields -3.
    std::vector<float> stored(static_cast<std::size_t>(rows * cols), 0.0f);
    auto at = [&](int r, int c) -> float& { return stored[static_cast<std::size_t>(r * cols + c)]; };
    for (int r = kFirstFigureRow; r < viewed.rows(); ++r)
        for (int c = kFirstFigureCol; c < viewed.cols(); ++c)
            if (isFigureCell(viewed, r, c)) at(r, c) = ParsePercent(viewed.text(r, c));

    if (n == 0) {
        for (int r = kFirstFigureRow; r < comparison.rows(); ++r)
            for (int c = kFirstFigureCol; c < comparison.cols(); ++c)
                if (isFigureCell(comparison, r, c))
                    paintDifference(comparison.cell(r, c), at(r, c) - ParsePercent(comparison.text(r, c)));
        return comparison;
    }
    for (int r = kFirstFigureRow; r < comparison.rows(); ++r)
        for (int c = kFirstFigureCol; c < comparison.cols(); ++c)
            if (isFigureCell(comparison, r, c)) {
                grid::Cell& cell = comparison.cell(r, c);
                at(r, c) -= ParsePercent(cell.text);
                cell.text.clear();
                cell.back = kClearedBack;
            } else {
                // A viewed figure may be stored under a cell that is a label here; without this
                // reset it could win a pass below and be painted over the label.
                at(r, c) = 0;
            }
    // Differences 2, -5, 5 are painted as -5, 5, 2: the strict comparison keeps the first of equal
    // sizes. A negative n never enters the loop, leaving the cells cleared.
    for (int pass = 0; pass < n; ++pass) {
        int bestRow = -1, bestCol = -1;
        float best = 0;
        for (int r = kFirstFigureRow; r < comparison.rows(); ++r)
            for (int c = kFirstFigureCol; c < comparison.cols(); ++c)
                if (std::fabs(at(r, c)) > std::fabs(best)) {
                    best = at(r, c);
                    bestRow = r;
                    bestCol = c;
                }
        // No nonzero difference is left, so further passes would find nothing.
        if (bestRow < 0) break;
        paintDifference(comparison.cell(bestRow, bestCol), best);
        at(bestRow, bestCol) = 0;
    }
    return comparison;
}

std::string sideBySideCaption(bool compared, const std::string& setupName, const std::string& archiveFile) {
    std::string caption = std::string(compared ? "Compared run: " : "Viewed run: ") + setupName;
    if (!archiveFile.empty()) caption += " (" + archiveFile + ")";
    return caption;
}

}  // namespace zb::results
