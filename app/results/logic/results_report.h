// The printed results report (report kind 9): one document holds either the
// set-up page (the configuration table and the rules description) or one
// results table of the run (the table on display, or the summary), with the
// set-up's name in the page header, the date line, a title naming the seat or
// player shown, the table's description on request, and the logo where the
// text leaves room for it.
//
// The report is a plain function of its inputs: the grid descriptions the
// results window's drawing builds (ShowResultsTable), the seat choice, the
// report options, and for the set-up page the configuration values and rule
// entries the set-up logic gives (setup/logic/report_setup.h). It always goes
// straight to the printer.
//
// Printed tables: a results table is copied into one table built cell by
// cell, empty rows left out, the top header row merged into spanning cells,
// the grid's colours carried over on request, the header rows and the first
// column shaded silver; the summary prints as three tables of fixed layout
// and the Totals table.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "common/grid/grid_description.h"
#include "common/report/report_document.h"
#include "common/report/rules_description.h"

namespace zb::results {

// The results window's seat buttons as the title reads them.
struct ReportSeatChoice {
    std::array<bool, 7> seatMarked{};  // seat (or player) buttons 1..7
    bool totalsMarked = false;         // the table-totals button
    bool multiHandSum = false;         // "Sum Multi-Hand Players": players, not seats
};

// The configuration table's rows, in order.
inline constexpr std::array<const char*, 8> kConfigurationLabels = {
    "Rounds per shoe", "Burn cards", "Shuffle point",       "Decks",
    "Hands per hour",  "Players",    "Players come and go", "Your Seat"};

struct ResultsReportInputs {
    int currentTable = 0;  // -1 the set-up page, 0 the summary, otherwise the table on display
    int shownTable = 0;    // its title's number
    std::span<const std::string> tableTitles;  // entries 0..240
    std::string setupName;                     // the set-up's name (trimmed for the header)
    std::string productWord = "ZbData";
    std::string dateText;
    report::Orientation orientation = report::Orientation::Portrait;  // the report options' choice
    int reportFontSize = 10;                                          // 8 with "Small Fonts", else 10
    bool includeDescriptions = false;                                 // "Include descriptions before tables"
    bool colourReports = false;                                       // "Color Reports"
    ReportSeatChoice seats;
    // The set-up page.
    std::array<std::string, 8> configurationValues{};  // by kConfigurationLabels
    std::vector<report::RuleEntry> rules;
    // The results: the table grid, and for the summary the seat summary grid,
    // the strategies grid beside it and the four run totals.
    const grid::GridDescription* table = nullptr;
    const grid::GridDescription* summary = nullptr;
    const grid::GridDescription* strategies = nullptr;
    std::array<std::string, 4> runTotals{};
    // What the table says of its units (ResultsTableView::unitsNote), printed
    // under it; empty for none.
    std::string note;
};

inline constexpr int kFirstTableTitle = 0;
inline constexpr int kLastTableTitle = 240;
inline constexpr int kSetUpPage = -1;

// Draws the report into `doc` under the page set-up; the caller ends it. A
// title number outside 0..240, or a table the inputs do not hold, fails the
// document.
void PrintResultsReport(report::ReportDocument& doc, const ResultsReportInputs& inputs);

// The title's prefix: "Seat #3: ", "Player #3: ", "Table Totals: ", or none
// for the summary and tables 16 and 17.
std::string resultsTitlePrefix(const ReportSeatChoice& seats, int currentTable);

// The description printed before a table: the table's description, with the
// note on cumulative tables ending it for tables 18, 19, 21, 22, 23, 116
// and 117.
std::string printedDescription(int currentTable, int shownTable);
inline constexpr const char* kCumulativeNote =
    " This is a cumulative table. Each row includes the data from the previous or next row according to the "
    "setting of the Accumulation Arrow.";

// Whether a grid cell's text counts as content (a row with none is left
// out): not blank ("" or "-", and for table 5 also " "), and either not a
// number or a number other than 0.
bool cellHasContent(const std::string& text, int currentTable);

// The printed results table of a grid (see above).
report::ReportTable printedGridTable(const grid::GridDescription& grid, int currentTable, bool colourReports);

}  // namespace zb::results
