// What the results window's Print hands to the printed results report: for
// each table chosen in the report list, the report's inputs with the grids
// the table's drawing built, held by value so that the report can be drawn
// again after the window has moved on (the printer set-up, a second print).
//
// The set-up page takes the configuration values and rule entries the
// set-up window gives through the context; a results table takes the grids
// of ShowResultsTable for the seat shown. Titles are the program's results
// table titles; the options come from the report options view.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/results/logic/results_report.h"
#include "app/results/logic/seat_buttons.h"
#include "common/records/settings_record.h"

namespace zb::results {

class PrintedResultsTable {
public:
    // The report options of the settings: orientation, small fonts,
    // descriptions, colours.
    // `titles` (the results tables' titles by number, 0..240) must outlive
    // this object.
    PrintedResultsTable(int table, std::span<const std::string> titles, const SettingsRecord& settings,
                        const SeatButtons& seats, std::string setupName, std::string dateText);

    // The set-up page's facts.
    void setSetUpPage(std::array<std::string, 8> configurationValues, std::vector<report::RuleEntry> rules);
    // The table's grid; for the summary the seat summary grid, the
    // strategies grid and the run totals.
    void setTable(grid::GridDescription table);
    void setSummary(grid::GridDescription summary, grid::GridDescription strategies,
                    std::array<std::string, 4> runTotals);

    // The seat or player the title names, when it is not the one the window
    // shows (an export names each report's own seat).
    void setSeats(const ReportSeatChoice& seats) { inputs_.seats = seats; }
    // What the table says of its units, printed under it.
    void setNote(std::string note) { inputs_.note = std::move(note); }

    // The inputs, their grids pointing into this object.
    const ResultsReportInputs& inputs() const;
    // Draws the report (PrintResultsReport) into `doc`.
    void draw(report::ReportDocument& doc) const;

private:
    mutable ResultsReportInputs inputs_;
    std::optional<grid::GridDescription> table_, summary_, strategies_;
};

// The seat choice the report's title reads, from the window's seat buttons.
ReportSeatChoice reportSeatChoice(const SeatButtons& seats);
// The seat choice of one seat (0..6) or of the table totals (7), as seats or
// as players.
ReportSeatChoice reportSeatChoice(int seat, bool players);

}  // namespace zb::results
