// Drawing a results table: ShowResultsTable turns the results of a run and
// the state of the results window into the complete description of the table
// asked for (the main table grid, or for table 0 the seat summary grid and
// the run totals), with everything the window does around it: the progress
// cell, which panels show, where the grid scrolls to, the captions of the
// sort menus and the arrow of the cumulative tables.
//
// A drawing builds every grid from nothing: a cell that the table does not
// compute is empty, never left holding the figures of another table, seat or
// refresh. A drawing is a plain function call: it never waits for, or lets
// in, other work of the window; the window asks for the next drawing when
// this one has returned (see RedrawQueue).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/results/logic/results_table_context.h"
#include "common/grid/grid_description.h"

namespace zb::results {

// The progress of a run in the progress grid: the bar, and its text.
struct ProgressCell {
    int percent = 0;   // the bar, 0..100
    std::string text;  // "42%"
};

// The picture over column 0 that shows which way a cumulative table adds up.
enum class AccumulationArrow {
    None,
    FromTheBottom,  // rows add up from the bottom row upwards (the usual direction)
    FromTheTop,     // rows add up from the top row downwards
};

struct ResultsTableView {
    // False while the window waits for the first statistics of a run: nothing
    // else in the view is meant to be shown then.
    bool drawn = false;
    int table = 0;
    grid::GridDescription grid{3, 7};              // the table grid
    bool gridVisible = true;                       // false for table 0, drawn on the summary grid instead
    std::optional<grid::GridDescription> summary;  // table 0: the seat summary grid
    std::array<std::string, 4> runTotals{};        // rounds, hands, shoes and hours (every table)
    std::optional<ProgressCell> progress;          // set when the run has a target
    bool seatPanelVisible = true;
    AccumulationArrow arrow = AccumulationArrow::None;
    // The sort bookkeeping for the next drawing and the sort tools.
    SortState sort;
    // The sort menus: one caption per column while the grid has fewer than 14
    // columns (items beyond them are hidden); when empty the captions stay as
    // they were and only the first six items show.
    std::vector<std::string> sortMenuCaptions;
    // The seat summary found the standard game at 0 and used 25: the window
    // stores 25 in the settings.
    bool standardGameDefaulted = false;
    // What the all-seats view of seats betting units of different sizes says
    // of its units (the tooltip of the cells it concerns), which every report
    // and export of the table writes under it; empty where it says nothing.
    std::string unitsNote;
};

// The tooltip of the standard errors and variances in the all-seats view of a
// table of several seats: they add the seats' own variances.
inline constexpr const char* kSeatSumErrorTip =
    "All seats: the seats' own variances added, as if the seats played apart. Seats at one table share "
    "the dealer's hand, so the error of the table's total is larger than this.";

// The tooltip of the units figures in the all-seats view of a table whose
// seats bet in units of different sizes: which unit they are in. The dollar
// figures there are the seats' own dollars summed.
std::string seatOneUnitsTip(int seatOneUnitSize);

// The same view of the tables whose counts are classed by units, which are
// not added between seats of different units: the excursions table shows
// every seat's own row, the units-per-hour table none of its figures.
inline constexpr const char* kExcursionsInOwnUnitsNote =
    "All seats: the seats bet units of different sizes, and each excursion is classed by its own seat's "
    "units, so the seats' excursions are not added: every row is that seat's own.";
inline constexpr const char* kHoursInOwnUnitsNote =
    "All seats: the seats bet units of different sizes, and each hour is classed by the units its own seat "
    "won or lost, so the seats' hours cannot be added. Choose a seat to see its hours.";

// Draws the table whose number is the first field of the settings.
ResultsTableView ShowResultsTable(const TableInputs& inputs, const TableWindowState& window,
                                  const GridMetrics& metrics, const SortState& sort);

// Re-sorts the table grid by the sort state's column (the sort tools call it
// between drawings too) and puts that column's header in italics. A table
// whose cell (7, 2) has the grey header colour or none of its own is sorted
// in two blocks, above and below row 7, which stays where it is. A column
// outside the grid leaves it as it is.
void SortResultsGrid(grid::GridDescription& grid, const SortState& sort);

}  // namespace zb::results
