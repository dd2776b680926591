// One drawing of a results table as the table code sees it: the inputs, the
// window's state and sizes, the table number, the view being built, and the
// small helpers every table uses (the seat shown, its dollars per unit, the
// number texts of the window, column widths in twips).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/results/logic/grid_cells.h"
#include "common/results/results_figures.h"
#include "app/results/logic/results_table_context.h"
#include "app/results/logic/show_results_table.h"

namespace zb::results {

struct TableJob {
    TableJob(const TableInputs& in, const TableWindowState& w, const GridMetrics& m, int number,
             ResultsTableView& v)
        : inputs(in), window(w), metrics(m), table(number), view(v), figures(in.results) {}

    const TableInputs& inputs;
    const TableWindowState& window;
    const GridMetrics& metrics;
    int table;
    ResultsTableView& view;
    ResultsFigures figures;

    grid::GridDescription& grid() { return view.grid; }
    const grid::GridDescription& grid() const { return view.grid; }
    // The seat whose figures the per-seat tables show (0..6).
    int seat() const { return std::clamp(window.curPlayer, 0, 6); }
    // Dollars per betting unit of a seat.
    double unitSize(int seatIndex) const {
        return inputs.sim.SeatUnitSize[static_cast<std::size_t>(std::clamp(seatIndex, 0, 6) + 1)];
    }
    double unitSize() const { return unitSize(seat()); }
    GridNumberContext numbers() const { return {metrics.windowWidth, table, inputs.locale}; }

    // Number texts of the window.
    std::string text(double value, std::string_view pattern) const {
        return fmt::formatNumber(value, pattern, inputs.locale);
    }
    std::string singleText(float value, std::string_view pattern) const {
        return fmt::formatSingle(value, pattern, inputs.locale);
    }
    std::string percent(double value, std::string_view pattern) const {
        return FormatPercentCell(value, pattern, inputs.locale);
    }
    std::string count(float value) const { return FormatSingleForGrid(value, numbers()); }
    std::string count(double value) const { return FormatDoubleForGrid(value, numbers()); }

    // The arrow of the accumulated columns: from the top when the window
    // reverses the accumulation.
    void showAccumulationArrow() {
        view.arrow =
            window.reverseAccumulation ? AccumulationArrow::FromTheTop : AccumulationArrow::FromTheBottom;
    }

    // The grid's width in pixels, twips per pixel and font scale, as the
    // layouts work their column widths out from them.
    double W() const { return metrics.gridWidth; }
    double T() const { return metrics.twipsPerPixel; }
    double F() const { return metrics.fontScale; }
};

// Writes texts into a row from a first column on.
inline void writeRow(grid::GridDescription& g, int row, int firstCol,
                     std::initializer_list<std::string_view> texts) {
    int c = firstCol;
    for (std::string_view t : texts)
        g.setText(row, c++, std::string(t));
}

// A cell shown as a loss: red with yellow text; `flat` also takes away the
// inset look of a header row's cell.
inline void markRed(grid::GridDescription& g, int row, int col, bool flat = false) {
    grid::Cell& cell = g.cell(row, col);
    cell.back = grid::colours::kRed;
    cell.fore = grid::colours::kYellow;
    if (flat) cell.style = grid::TextStyle::Flat;
}

}  // namespace zb::results
