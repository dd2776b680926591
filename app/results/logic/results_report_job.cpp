// The results window's printed tables; see results_report_job.h.
#include "app/results/logic/results_report_job.h"


namespace zb::results {

// Turns the settings, the seat buttons and the finished grids into the inputs PrintResultsReport
// reads. The constructor fills in what every report needs, and the setters then move in the set-up
// page's values or the grids. draw goes through inputs(), which ties the stored grids to the
// inputs just before use; a grid that was not set reaches the report as a null pointer.
PrintedResultsTable::PrintedResultsTable(int table, std::span<const std::string> titles,
                                         const SettingsRecord& settings, const SeatButtons& seats,
                                         std::string setupName, std::string dateText) {
    inputs_.currentTable = table;
    inputs_.shownTable = table;
    inputs_.tableTitles = titles;
    inputs_.setupName = std::move(setupName);
    inputs_.dateText = std::move(dateText);
    // Only the value 1 gives landscape; any other prints portrait.
    inputs_.orientation =
        settings.PrintOrientation == 1 ? report::Orientation::Landscape : report::Orientation::Portrait;
    inputs_.reportFontSize = settings.PrintFont != 0 ? 8 : 10;
    inputs_.includeDescriptions = settings.PrintDescriptions != 0;
    inputs_.colourReports = settings.ColorReports != 0;
    inputs_.seats = reportSeatChoice(seats);
}

void PrintedResultsTable::setSetUpPage(std::array<std::string, 8> configurationValues,
                                       std::vector<report::RuleEntry> rules) {
    inputs_.configurationValues = std::move(configurationValues);
    inputs_.rules = std::move(rules);
}

void PrintedResultsTable::setTable(grid::GridDescription table) {
    table_ = std::move(table);
}

void PrintedResultsTable::setSummary(grid::GridDescription summary, grid::GridDescription strategies,
                                     std::array<std::string, 4> runTotals) {
    summary_ = std::move(summary);
    strategies_ = std::move(strategies);
    inputs_.runTotals = std::move(runTotals);
}

// The grid pointers are taken afresh on each call, which is why inputs_ is mutable: after a copy
// or move of this object, the old ones would still point at the grids of its source.
const ResultsReportInputs& PrintedResultsTable::inputs() const {
    inputs_.table = table_ ? &*table_ : nullptr;
    inputs_.summary = summary_ ? &*summary_ : nullptr;
    inputs_.strategies = strategies_ ? &*strategies_ : nullptr;
    return inputs_;
}

void PrintedResultsTable::draw(report::ReportDocument& doc) const {
    PrintResultsReport(doc, inputs());
}

ReportSeatChoice reportSeatChoice(const SeatButtons& seats) {
    ReportSeatChoice choice;
    for (int i = 0; i < 7; ++i)
        choice.seatMarked[static_cast<std::size_t>(i)] = seats.pressed(i);
    choice.totalsMarked = seats.pressed(SeatButtons::kAllSeats);
    choice.multiHandSum = seats.pressed(SeatButtons::kMultiHandSum);
    return choice;
}

// Seat 2 marks button 3, and seat 7 marks the totals alone; a number outside 0..7 marks nothing.
ReportSeatChoice reportSeatChoice(int seat, bool players) {
    ReportSeatChoice choice;
    if (seat >= 0 && seat < 7) choice.seatMarked[static_cast<std::size_t>(seat)] = true;
    choice.totalsMarked = seat == 7;
    choice.multiHandSum = players;
    return choice;
}

}  // namespace zb::results
