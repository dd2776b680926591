// What an index worker makes of one computed cell: the cell value from the
// engine's answer, and from that value the cell's colour, its result texts,
// the window of counts its report lists, its row of the index database and
// its report record.
//
// Cell values: -32000 and 32000 are the two ends of the count range; -31999
// to -31001 a reverse index (shown as value + 31500, read by the table's
// reverse rule); in the insurance table 31926 to 31999 a search that ran
// off the top of its data below the top of the range (common/index_stage's
// cell_colour.h); any other value an ordinary index, in tenths of a count
// for decimal insurance.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "common/index_stage/cell_colour.h"
#include "common/index_db/index_db.h"
#include "common/records/index_report_record.h"

namespace zb::indexjob {

inline constexpr std::int16_t kLowEnd = static_cast<std::int16_t>(indexcell::kBottomEdge);
inline constexpr std::int16_t kHighEnd = static_cast<std::int16_t>(indexcell::kTopEdge);
inline constexpr std::int32_t kReverseOffset = static_cast<std::int32_t>(indexcell::kReverseOffset);

// Cell colours, red in the lowest byte.
inline constexpr std::int32_t kRed = static_cast<std::int32_t>(indexcell::kRed);
inline constexpr std::int32_t kGreen = static_cast<std::int32_t>(indexcell::kGreen);
inline constexpr std::int32_t kBlue = static_cast<std::int32_t>(indexcell::kBlue);
inline constexpr std::int32_t kCyan = static_cast<std::int32_t>(indexcell::kCyan);

// The modes a cell value depends on.
struct CellModes {
    bool noCount = false;            // the strategy has no count
    bool holeCarding = false;
    bool nextCarding = false;
    bool partialHoleCarding = false;
    bool decimalInsurance = false;
};

// The engine's answer for a cell, read right after its search returned,
// with the cell's own dealer and player values.
struct EngineAnswer {
    std::int32_t index = 0;      // iIndex; -38 and 38 the ends of the range
    float advantage = 0;         // AdVan
    std::int32_t ircAdjust = 0;  // IRCAdjust
    std::int32_t dealer = 0;     // iDealer: 1 the ace
    std::int32_t player = 0;     // iPlayer
    bool dasTableSet = false;    // the engine's TableSet is "DAS"
};

// The cell value of table `kind` (1 hard doubling ... 7 insurance).
std::int16_t cellValue(int kind, const EngineAnswer& answer, const CellModes& modes);

// The words of a table: legend slots 4 (first action), 5 (second action),
// 6 (the rule of an ordinary index, with "Value" in it) and 0 (the rule of a
// reverse index; splitting and surrender only).
struct TableWords {
    std::string first, second, rule, reverseRule;
};
TableWords tableWords(int kind);

// The engine's per-count report tables (GetReport1, 2, 3); a slot the
// engine does not have reads as 0.
struct ReportTables {
    std::function<double(int)> first, second, weight;
};

// One cell as the writer receives it.
struct CellToWrite {
    int kind = 0;                 // table kind
    int gridBlock = 0;            // "tnus"
    std::int16_t value = 0;       // the cell value
    int row = 0, column = 0;      // column: the dealer column, or the decks for insurance
    std::string tableName;        // as report lines name it ("Hard Hit/Stand Table")
    std::string rowLabel, columnLabel;
    bool das = false, h17 = false;
    bool fullReport = false, decimalInsurance = false, noCount = false;
    std::int32_t ircAdjust = 0;
};

// The cell's value once its search's report tables are known: an insurance
// cell at the top edge (a whole-count search that found no crossing) says
// the highest count its data reached with no crossing up to it
// (indexcell::aboveTheDataValue; the top edge itself when the data reached
// the top of the range); any other cell keeps its value.
std::int16_t valueOnItsData(const CellToWrite& cell, const ReportTables& reports);

struct CellColour {
    std::int32_t colour = 0;
    int low = 0, high = 0;  // the count window before widening
};
CellColour colourOf(int kind, std::int16_t value);

// The text of the cell's result ("Hit < 3", "Stand", "Split < 2").
std::string resultText(const CellToWrite& cell);

// The first and last count of the report's window (low > high: none).
std::pair<int, int> countWindow(const CellToWrite& cell);

// The row of "Ind" for the cell.
indexdb::IndRow databaseRow(const CellToWrite& cell);

// Fills `record` (the worker's record buffer, reused from cell to cell: list
// slots beyond those filled keep what the previous cell left) for the cell.
void fillReportRecord(const CellToWrite& cell, const ReportTables& reports, IndexReportRecord& record);

}  // namespace zb::indexjob
