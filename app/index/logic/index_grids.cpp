// The index windows' tables; see index_grids.h.
#include "app/index/logic/index_grids.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/run/logic/index_launch.h"

namespace zb::index {

namespace {

// Builds the index tables as plain grid values from a set-up record, a finished row's view or a
// stage's state. Nothing is kept between calls, so a later change to the source needs a new
// description. The list grid takes its decision texts from the kind lookup and leaves the result
// column empty; result cells are made one at a time. The stage grid is painted grey first and then
// overlaid row by row.
constexpr int kMostCdRows = 18;
constexpr int kCdColumns = 4;
constexpr int kDealerColumnTwips = 735;  // 49 pixels at 15 twips a pixel

// A colour of a stage cell as the grid takes it: a colour value of 0 is the
// grid's own there, so pure black is given as the nearest black.
grid::Colour stageColour(std::int32_t colour) {
    constexpr grid::Colour kNearestBlack = 0x010101;
    const auto value = static_cast<grid::Colour>(colour);
    return value == grid::colours::kNone ? kNearestBlack : value;
}

}  // namespace

std::string cdKindLabel(int kind) {
    // The kind list reads "#<kind>;<label>|#<kind>;<label>|...".
    std::string_view list = run::kCdKindList;
    while (!list.empty()) {
        const std::size_t bar = list.find('|');
        const std::string_view entry = list.substr(0, bar);
        const std::size_t semicolon = entry.find(';');
        // The size test comes first because substr(1) would throw on an empty entry. With
        // "#12;Label" the semicolon is at 3, so two characters, "12", are compared with the kind.
        if (entry.size() > 1 && semicolon != std::string_view::npos &&
            entry.substr(1, semicolon - 1) == std::to_string(kind))
            return std::string(entry.substr(semicolon + 1));
        // The last entry has no bar. Without this break, npos + 1 would wrap to 0, nothing would
        // be removed and the loop would never end.
        if (bar == std::string_view::npos) break;
        list.remove_prefix(bar + 1);
    }
    return std::to_string(kind);
}

grid::GridDescription cdListGrid(const SimSetupRecord& sim) {
    // A count of 0 still gives one row and 25 gives 18. IndexStepJob takes its run's row count
    // from this grid, so the limit here also bounds the run.
    const int rows = std::clamp<int>(sim.CdCount == 0 ? 1 : sim.CdCount, 1, kMostCdRows);
    grid::GridDescription grid(rows, kCdColumns);
    grid.setColHeadings({"Dealer", "Player", "Decision", "Result"});
    for (int r = 0; r < rows; ++r) {
        const auto e = static_cast<std::size_t>(r);
        std::array<int, 5> cards{};
        for (std::size_t k = 0; k < cards.size(); ++k)
            cards[k] = sim.CdPlayerCards[e][k];
        grid.setText(r, 0, cardText(sim.CdDealerCard[e]));
        grid.setText(r, 1, cardsText(cards));
        grid.setText(r, 2, cdKindLabel(sim.CdValue[e]));
    }
    for (int c = 0; c < kCdColumns; ++c)
        grid.setColAlignment(c, grid::Alignment::CentreCentre);
    grid.setColWidth(0, kDealerColumnTwips);
    grid.setFillWidth(true);
    return grid;
}

grid::Cell cdResultCell(const CellView& view) {
    grid::Cell cell;
    cell.text = view.listText;
    cell.back = rgbOf(view.colour);
    cell.fore = view.colour == CellColour::Blue ? grid::colours::kWhite : grid::colours::kBlack;
    return cell;
}

grid::GridDescription stageGridDescription(const multiindex::StageGrid& stage) {
    const int rows = static_cast<int>(stage.rows.size());
    const int cols = stage.cellColumns + 1;
    grid::GridDescription grid(rows, cols);
    // A cell a row leaves out shows the grid's grey, as the cells not computed do.
    if (rows > 0 && cols > 0)
        grid.paint({0, 0, rows - 1, cols - 1}, stageColour(multiindex::kGridBack), grid::colours::kBlack);
    for (int r = 0; r < rows; ++r) {
        const multiindex::GridRow& row = stage.rows[static_cast<std::size_t>(r)];
        // Cells beyond the grid's width are dropped. With cellColumns 10 the grid has 11 columns,
        // and a row of one cell leaves the other ten grey.
        const int cells = std::min(cols, static_cast<int>(row.cells.size()));
        for (int c = 0; c < cells; ++c) {
            const multiindex::GridCell& from = row.cells[static_cast<std::size_t>(c)];
            grid::Cell& cell = grid.cell(r, c);
            cell.text = from.text;
            cell.back = stageColour(from.back);
            cell.fore = static_cast<grid::Colour>(from.fore);
        }
        // The span takes counts, one row by so many cells, whereas the paint above takes the last
        // row and column. A merged row without cells gets no span.
        if (row.merged && cells > 0) grid.addSpan({r, 0, 1, cells});
    }
    for (int c = 0; c < cols; ++c)
        grid.setColAlignment(c, grid::Alignment::CentreCentre);
    grid.setFillWidth(true);
    return grid;
}

}  // namespace zb::index
