// The widget panels' tables (widget_tables.h).
#include "app/quillam/viewer/widget_tables.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace zb::quillam {

namespace {

// Rows of 20 pixels at the grids' 15 twips a pixel.
constexpr int kRowTwips = 300;
// The Goals table's hours column: as wide as " Hours" and "INF".
constexpr int kGoalsHoursTwips = 720;

// Makes the frame that the four public functions start from: headings, columns sharing the width,
// left alignment and one row height. Each of them then writes the texts of a figures structure
// into it cell by cell and returns the table by value, so nothing is shared between tables. The
// column count is taken from the headings before they are moved away; the two steps cannot change
// places.
grid::GridDescription panelTable(int rows, std::vector<std::string> headings) {
    grid::GridDescription table(rows, static_cast<int>(headings.size()));
    table.setColHeadings(std::move(headings));
    table.setFillWidth(true);
    for (int c = 0; c < table.cols(); ++c)
        table.setColAlignment(c, grid::Alignment::LeftCentre);
    for (int r = 0; r < table.rows(); ++r)
        table.setRowHeight(r, kRowTwips);
    return table;
}

// The array's length is the number of columns written, so the table must have at least that many;
// both callers pass three texts to a table of three headings.
template <std::size_t Columns>
void fillRow(grid::GridDescription& table, int row, const std::array<std::string, Columns>& texts) {
    for (std::size_t c = 0; c < Columns; ++c)
        table.setText(row, static_cast<int>(c), texts[c]);
}

}  // namespace

grid::GridDescription goalsTable(const GoalsCells& goals) {
    grid::GridDescription table = panelTable(4, {" Hours", "Odds of making Goal"});
    // Set after panelTable, which gives no column a width of its own.
    table.setColWidth(0, kGoalsHoursTwips);
    for (std::size_t r = 0; r < goals.horizon.size(); ++r) {
        table.setText(static_cast<int>(r), 0, goals.horizon[r]);
        table.setText(static_cast<int>(r), 1, goals.odds[r]);
    }
    return table;
}

grid::GridDescription riskTable(const RiskCells& risk) {
    grid::GridDescription table = panelTable(4, {"  Goal  ", "  Hours  ", "  Risk  "});
    for (std::size_t r = 0; r < risk.cells.size(); ++r)
        fillRow(table, static_cast<int>(r), risk.cells[r]);
    return table;
}

grid::GridDescription penetrationPointsTable(const PenetrationTable& points) {
    // The row count comes from the list, so an empty list gives a table of headings alone and the
    // loop does not run.
    const int rows = static_cast<int>(points.rows.size());
    grid::GridDescription table = panelTable(rows, {"  Cards ", "  DI  ", "SCORE"});
    for (int r = 0; r < rows; ++r)
        fillRow(table, r, points.rows[static_cast<std::size_t>(r)]);
    return table;
}

grid::GridDescription hoursTable(const HoursToGainCells& hours) {
    // These labels are in the order of the HoursToGainCells arrays: row r pairs share r with
    // hours[r] and days[r].
    static const char* const kShares[] = {"50%", "100%", "200%"};
    grid::GridDescription table = panelTable(3, {"   Gain   ", "Hours", "Days"});
    for (std::size_t r = 0; r < hours.hours.size(); ++r) {
        table.setText(static_cast<int>(r), 0, kShares[r]);
        table.setText(static_cast<int>(r), 1, hours.hours[r]);
        table.setText(static_cast<int>(r), 2, hours.days[r]);
    }
    return table;
}

}  // namespace zb::quillam
