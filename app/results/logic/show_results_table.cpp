// Drawing a results table: the common preamble, the table's layout and
// statistics steps, the two cell fillers and the common tail. See
// show_results_table.h.
#include "app/results/logic/show_results_table.h"

#include <algorithm>
#include <span>

#include "app/results/logic/fill_results_tables.h"
#include "app/results/logic/graph_seats.h"
#include "common/results/results_figures.h"
#include "app/results/logic/seat_summary_table.h"
#include "app/results/logic/table_families.h"

namespace zb::results {
namespace {

constexpr int kFreshRows = 3;
constexpr int kFreshCols = 7;
constexpr int kMaxSortMenuColumns = 14;

bool isHeaderColour(grid::Colour c) {
    return c == colours::kLightGrey || c == colours::kNone;
}

// The grey header look of the label column and the first rows.
void paintHeaderCells(GridDescription& g, const grid::CellRange& range) {
    g.paint(range, colours::kLightGrey, colours::kBlack);
    g.setStyle(range, grid::TextStyle::InsetLight);
}

// The progress of the run against its target; nothing without a target.
std::optional<ProgressCell> progressOf(const ResultsFigures& figures, double target,
                                       const fmt::FormatLocale& locale) {
    if (!(target > 0)) return std::nullopt;
    const double percent = static_cast<double>(figures.roundsPlayed()) / target * 100;
    ProgressCell p;
    p.percent = static_cast<int>(std::clamp<std::int64_t>(fmt::roundHalfEven(percent), 0, 100));
    p.text = fmt::formatNumber(percent, "##0", locale) + "%";
    return p;
}

// The grid every table starts from: seven columns, one fixed column, the
// first rows and the label column grey, free merging with row 0 merged, the
// middle columns centred, no texts.
GridDescription freshGrid(const GridMetrics& metrics) {
    GridDescription g(kFreshRows, kFreshCols);
    g.setTwipsPerPixel(metrics.twipsPerPixel);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setMergingOn(true);
    g.setMergeRow(0, true);
    paintHeaderCells(g, {0, 0, g.rows() - 1, 0});
    paintHeaderCells(g, {0, 0, 2, g.cols() - 1});
    for (int c = 3; c <= 6; ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    return g;
}

// Label cells of rows a table added without colouring them get the header
// look of the others.
void greyNewLabelCells(GridDescription& g) {
    if (g.cols() == 0) return;
    for (int r = kFreshRows; r < g.rows(); ++r) {
        grid::Cell& cell = g.cell(r, 0);
        if (cell.back == colours::kNone) {
            cell.back = colours::kLightGrey;
            cell.fore = colours::kBlack;
            cell.style = grid::TextStyle::InsetLight;
        }
    }
}

// Table 0 is drawn on the seat summary grid.
void seatSummaryStatistics(TableJob& job) {
    SeatSummary summary = buildSeatSummary(job.inputs, job.window);
    summary.grid.setTwipsPerPixel(job.metrics.twipsPerPixel);
    job.view.summary = std::move(summary.grid);
    job.view.runTotals = summary.runTotals;
    job.view.standardGameDefaulted = summary.standardGameDefaulted;
}

using TableStep = void (*)(TableJob&);
struct StepOfTable {
    int table;
    TableStep step;
};

// The layout steps by table number.
constexpr StepOfTable kLayoutSteps[] = {
    {1, layoutBetGroupWonLost},
    {121, layoutBetGroupWonLost},
    {2, layoutBetGroupPercentages},
    {122, layoutBetGroupPercentages},
    {12, layoutCountWonLost},
    {13, layoutCountWonLost},
    {18, layoutCountWonLost},
    {19, layoutCountWonLost},
    {14, layoutCountPercentages},
    {15, layoutCountPercentages},
    {6, layoutUpCardTable},
    {7, layoutUpCardTable},
    {8, layoutUpCardTable},
    {9, layoutUpCardTable},
    {10, layoutUpCardTable},
    {11, layoutUpCardTable},
    {25, layoutUpCardTable},
    {26, layoutUpCardTable},
    {200, layoutUpCardTable},
    {201, layoutUpCardTable},
    {202, layoutUpCardTable},
    {203, layoutUpCardTable},
    {204, layoutUpCardTable},
    {205, layoutUpCardTable},
    {206, layoutUpCardTable},
    {3, layoutHandDepth},
    {22, layoutHandDepth},
    {4, layoutHandDepthPercentages},
    {23, layoutHandDepthPercentages},
    {5, layoutStreaks},
    {30, layoutStreaks},
    {16, layoutExcursions},
    {17, layoutBonusesAndStreaks},
    {24, layoutUnitsPerHour},
    {27, layoutDeviations},
    {28, layoutDeviations},
};

// The statistics steps by table number.
constexpr StepOfTable kStatisticsSteps[] = {
    {0, seatSummaryStatistics},     {6, upCardCountStatistics},
    {11, upCardCountStatistics},    {7, upCardMoneyStatistics},
    {10, upCardMoneyStatistics},    {25, upCardMoneyStatistics},
    {26, upCardMoneyStatistics},    {200, upCardOutcomeStatistics},
    {201, upCardOutcomeStatistics}, {202, upCardOutcomeStatistics},
    {203, upCardOutcomeStatistics}, {204, upCardOutcomeStatistics},
    {8, upCardRatioStatistics},     {9, upCardRatioStatistics},
    {205, upCardRatioStatistics},   {206, upCardRatioStatistics},
    {5, streakStatistics},          {30, streakStatistics},
    {16, excursionStatistics},      {17, bonusesAndStreaksStatistics},
    {24, unitsPerHourStatistics},
};

void runStep(std::span<const StepOfTable> steps, TableJob& job) {
    for (const StepOfTable& s : steps)
        if (s.table == job.table) s.step(job);
}

// The layout step of a table, then its statistics step.
void layoutAndStatistics(TableJob& job) {
    runStep(kLayoutSteps, job);
    runStep(kStatisticsSteps, job);
}

// Tables that open scrolled to their middle rows, by their title.
bool opensAtItsMiddle(const std::string& title) {
    const std::string start = title.substr(0, 3);
    return start == "Run" || start == "Tru" || start == "Sta" || start == "Var" ||
           title == "Custom Side Bets" || title == "Custom Side Bets 2" || title == "Custom Side Bets 3";
}

const std::string& textOr(const GridDescription& g, int row, int col, const std::string& otherwise) {
    return row < g.rows() && col < g.cols() ? g.text(row, col) : otherwise;
}

}  // namespace

void SortResultsGrid(GridDescription& grid, const SortState& sort) {
    if (sort.column < 0 || sort.column >= grid.cols() || grid.rows() == 0) return;
    const grid::SortOrder order =
        sort.order == kSortDescending ? grid::SortOrder::Descending : grid::SortOrder::Ascending;
    // 1-3. Two blocks around row 7 when that row is a header row, else one.
    const bool twoBlocks = grid.rows() > 8 && grid.cols() > 2 && isHeaderColour(grid.cell(7, 2).back);
    if (twoBlocks) {
        grid.sortRows(sort.sortHeaderEnd + 1, 6, sort.column, order);
        grid.sortRows(8, grid.rows() - 1, sort.column, order);
    } else {
        grid.sortRows(sort.sortHeaderEnd + 1, grid.rows() - 1, sort.column, order);
    }
    // 4. Only the sorted column's header is in italics.
    const int headerRow = std::min(sort.headerRow, grid.rows() - 1);
    grid.setItalic({0, 0, headerRow, grid.cols() - 1}, false);
    grid.setItalic({headerRow, sort.column, headerRow, sort.column}, true);
}

namespace {

ResultsTableView drawResultsTable(const TableInputs& inputs, const TableWindowState& window,
                                  const GridMetrics& metrics, const SortState& sort) {
    ResultsTableView view;
    view.sort = sort;
    view.table = inputs.settings.ResultsTableNumber;
    // 1-3. Before the first statistics of a run there is nothing to draw.
    if (window.waitingForFirstStats) return view;
    view.drawn = true;
    const ResultsFigures figures(inputs.results);

    // 5. The progress of the run.
    view.progress = progressOf(figures, window.roundsTarget, inputs.locale);

    // 6-20. The table grid as every table starts.
    view.grid = freshGrid(metrics);
    view.gridVisible = view.table != 0;
    view.seatPanelVisible = !(view.table == 16 || view.table == 17 || window.printPanelOpen);

    // 21-22. Layout, statistics, the two fillers.
    TableJob job{inputs, window, metrics, view.table, view};
    layoutAndStatistics(job);
    // The run totals of the progress grid (rounds, hands, shoes, hours) go
    // with every table, not only with the summary that works them out.
    if (view.table != 0) view.runTotals = buildSeatSummary(inputs, window).runTotals;
    FillResultsTableA(job);
    FillResultsTableB(job);
    GridDescription& g = view.grid;
    greyNewLabelCells(g);

    // 23. Row 1 is the header row when its cell in column 2 looks like a header.
    const int headerCandidate = g.rows() > 1 && g.cols() > 2 && isHeaderColour(g.cell(1, 2).back) ? 1 : 0;

    // 24-25. The user's sort, or long tables opened at their middle.
    if (sort.order > 0) {
        SortResultsGrid(g, sort);
    } else if (opensAtItsMiddle(window.chartName)) {
        const std::int64_t visibleRows = fmt::roundHalfEven(static_cast<double>(metrics.gridHeight) *
                                                            metrics.twipsPerPixel / metrics.rowHeight);
        const std::int64_t top =
            fmt::roundHalfEven((g.rows() - 3.0 - static_cast<double>(visibleRows)) / 2 + 4);
        if (top > 0) g.setTopRow(static_cast<int>(std::min<std::int64_t>(top, g.rows() - 1)));
    }

    // 27-30. The sort menus and the sort bookkeeping of this table.
    view.sort.headerRow = headerCandidate;
    static const std::string kNone;
    if (g.cols() < kMaxSortMenuColumns) {
        for (int c = 0; c < g.cols(); ++c)
            view.sortMenuCaptions.push_back(textOr(g, 1, c, kNone).empty()
                                                ? textOr(g, 0, c, kNone)
                                                : textOr(g, headerCandidate, c, kNone));
    }
    view.sort.sortHeaderEnd =
        textOr(g, headerCandidate + 1, 0, kNone) == "TOT" ? headerCandidate + 1 : headerCandidate;

    // 32. Unlocked grids select by column, merge nothing and fix no column.
    if (window.unlockOn) {
        for (GridDescription* unlocked : {&g, view.summary ? &*view.summary : nullptr}) {
            if (!unlocked) continue;
            unlocked->setSelectByColumn(true);
            unlocked->setMergingOn(false);
            unlocked->setFixedCols(0);
        }
    }
    return view;
}

// The captions of the standard error and variance columns of the tables.
bool errorOrVarianceCaption(const std::string& text) {
    return text == "SE" || text == "S. E." || text == "Std. Err." || text == "Var.";
}

// In the all-seats view the standard errors and variances are worked out from
// the seats' own squared results summed: what they assume is said in the
// tooltip of each of their cells.
void tipSeatSumErrors(GridDescription& g) {
    const int headerRows = std::min(g.fixedRows(), g.rows());
    for (int c = 0; c < g.cols(); ++c) {
        int caption = 0;
        while (caption < headerRows && !errorOrVarianceCaption(g.text(caption, c)))
            ++caption;
        if (caption == headerRows) continue;
        // The caption and every figure under it (a totals row among the
        // fixed rows too).
        g.cell(caption, c).tip = kSeatSumErrorTip;
        for (int r = caption + 1; r < g.rows(); ++r)
            if (!g.text(r, c).empty()) g.cell(r, c).tip = kSeatSumErrorTip;
    }
}

// The captions of the columns that count units.
bool unitsCaption(const std::string& text) {
    return text.find("Units") != std::string::npos || text == "Win/Lose";
}

// Every units figure under such a caption, with the caption, says which unit
// it is in. Whether the grid has such a column.
bool tipSeatOneUnits(GridDescription& g, const std::string& tip) {
    const int headerRows = std::min(g.fixedRows(), g.rows());
    bool tipped = false;
    for (int c = 0; c < g.cols(); ++c) {
        int caption = 0;
        while (caption < headerRows && !unitsCaption(g.text(caption, c)))
            ++caption;
        if (caption == headerRows) continue;
        g.cell(caption, c).tip = tip;
        tipped = true;
        for (int r = caption + 1; r < g.rows(); ++r)
            if (!g.text(r, c).empty()) g.cell(r, c).tip = tip;
    }
    return tipped;
}

// The tables whose counts are classed by each seat's units.
constexpr int kExcursionsByUnitsTable = 16;
constexpr int kHoursByUnitsTable = 24;

// Every cell of such a table says why its figures are not the seats' sum.
void tipEveryCell(GridDescription& g, const std::string& tip) {
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            g.cell(r, c).tip = tip;
}

}  // namespace

std::string seatOneUnitsTip(int seatOneUnitSize) {
    return "All seats: units of seat 1, $" + std::to_string(seatOneUnitSize) +
           " each. Every seat's amounts are turned into them at its own unit size, so the dollar figures "
           "are the seats' own dollars added.";
}

ResultsTableView ShowResultsTable(const TableInputs& inputs, const TableWindowState& window,
                                  const GridMetrics& metrics, const SortState& sort) {
    if (!window.allSeatsView) return drawResultsTable(inputs, window, metrics, sort);
    // "All": the table's total, summed into seat 1 as the graphs window sums
    // it, each seat's amounts in seat 1's unit, and drawn as seat 1.
    const int players = std::clamp<int>(inputs.sim.PlayersChar, 1, kSeatCount);
    const ResultsBlock totals = tableTotalsInSeatOne(inputs.results, players, inputs.sim.SeatUnitSize);
    TableWindowState seatOne = window;
    seatOne.curPlayer = 0;
    ResultsTableView view =
        drawResultsTable(TableInputs{totals, inputs.sim, inputs.seats, inputs.settings, inputs.locale},
                         seatOne, metrics, sort);
    if (players > 1) {
        tipSeatSumErrors(view.grid);
        if (view.summary) tipSeatSumErrors(*view.summary);
    }
    if (unitSizesDiffer(inputs.sim.SeatUnitSize, players)) {
        if (view.table == kExcursionsByUnitsTable || view.table == kHoursByUnitsTable) {
            view.unitsNote =
                view.table == kExcursionsByUnitsTable ? kExcursionsInOwnUnitsNote : kHoursInOwnUnitsNote;
            tipEveryCell(view.grid, view.unitsNote);
        } else {
            const std::string tip = seatOneUnitsTip(inputs.sim.SeatUnitSize[1]);
            bool tipped = tipSeatOneUnits(view.grid, tip);
            if (view.summary) tipped = tipSeatOneUnits(*view.summary, tip) || tipped;
            if (tipped) view.unitsNote = tip;
        }
    }
    return view;
}

}  // namespace zb::results
