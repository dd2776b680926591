// The printed strategy tables (report kind 10): the six decision tables of
// the playing strategy the strategy-table window shows (hard and soft
// hit/stand, hard and soft doubling, splitting, surrender), each with the
// legend of the special plays it uses, then the four grids of the counts
// page (card point values, starting counts by decks, the insurance decks and
// hands tables). The strategy's name heads every page.
//
// Built from the decision tables and the strategy record as the window
// draws them (refreshTable), not by switching the window's tabs; a cell
// without an index prints the word for its colour ("Stand", "Hit",
// "Double", "Split", "Surr.") where its table has one.
#pragma once

#include <array>
#include <string>

#include "app/strategy/logic/decision_tables.h"
#include "app/strategy/logic/table_display.h"
#include "common/grid/grid_description.h"
#include "common/records/play_strategy_record.h"
#include "common/report/report_document.h"

namespace zb::strategy {

inline constexpr int kPrintedDecisionTables = 6;

struct StrategyTablesReport {
    std::string strategyName;  // CurStrategyName: the page header's centre
    std::string productWord = "ZbData";
    std::string dateText;
    std::array<TableView, kPrintedDecisionTables> tables;  // by tab 0..5
    std::array<grid::GridDescription, 4> countGrids;       // the counts page's grids, G10 to G13
};

// The report's inputs from what the strategy-table window holds: each
// table's view as the window draws it, and the counts page's grids.
StrategyTablesReport strategyTablesReportOf(const DecisionTables& tables, const PlayStrategyRecord& strategy,
                                            const DisplayInputs& window, std::string productWord,
                                            std::string dateText);

// The counts page's four grids as the window fills them: row 0 the title
// across the grid, row 1 the column labels, the values from row 2.
std::array<grid::GridDescription, 4> countsPageGrids(PlayStrategyRecord strategy);

// Draws the report into `doc` under the page set-up. The header and footer
// keep the size the caller set. When the report goes to the printer
// (`toPrinter`), it ends its own document.
void PrintStrategyTablesReport(report::ReportDocument& doc, const StrategyTablesReport& report,
                               bool toPrinter);

// The table title of tab 0..5, and the word an empty cell of `colour` prints
// in it ("" for none).
std::string decisionTableTitle(int tab);
std::string emptyCellWord(int tab, std::uint32_t colour);

// The body table of one decision table: the hand's label and the ten
// dealer cards, rows without a hand left out. Built cell by cell, so that a
// cell of two split indexes ("3|5") stays one cell.
report::ReportTable decisionTable(const TableView& view, int tab);

}  // namespace zb::strategy
