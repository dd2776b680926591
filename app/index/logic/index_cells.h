// One computed index cell: what the user sees of its result (colour, cell
// text, legend line) and the index report record it leaves.
//
// A cell's result value: an ordinary count index; 32000 and -32000 the top
// and bottom edge of the count range; -31999 to -31001 a reversed-sense index
// (the count is value + 31500, told with the blue legend); in the insurance
// table 31926 to 31999 a search that ran off the top of its data below the
// top of the range ("above +N", common/index_stage/cell_colour.h); tenths of
// a count for decimal insurance.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "common/index_stage/cell_colour.h"
#include "common/records/index_report_record.h"

namespace zb::index {

inline constexpr long kTopEdge = indexcell::kTopEdge;
inline constexpr long kBottomEdge = indexcell::kBottomEdge;
inline constexpr long kReversedOffset = indexcell::kReverseOffset;

using CellColour = indexcell::Colour;
// The colours as RGB values with red in the low byte.
inline constexpr std::uint32_t kRed = indexcell::kRed;
inline constexpr std::uint32_t kGreen = indexcell::kGreen;
inline constexpr std::uint32_t kCyan = indexcell::kCyan;
inline constexpr std::uint32_t kBlue = indexcell::kBlue;
inline constexpr std::uint32_t kWhite = 16777215;
using indexcell::rgbOf;

// The four legend captions of the table being computed.
struct Legends {
    std::string green, red, cyan, blue;
};

// A cell as the run hands it over.
struct IndexCell {
    long value = 0;
    int kind = 0;                    // 1 to 7
    bool decimalInsurance = false;   // the set-up's decimal-insurance option
    bool fullReport = false;         // the set-up's full-report option
    bool tensUncounted = false;      // the strategy gives tens the count value 0
    std::string caption;             // the window caption: "ZbIndex Results: " and the title
    std::array<int, 5> cards{};      // the player's cards as the engine holds them, 1 = ace, 0 none
    int dealer = 0;                  // 1 = ace
    Legends legends;
};

// What the cell shows: its colour, its text in the list (the caption by the
// colour, with the count for cyan and blue), the legend line of its report
// title, and the window of counts its report looks at.
struct CellView {
    CellColour colour = CellColour::Cyan;
    std::string listText;
    std::string legendLine;
    long low = 0, high = 0;
    bool decimal = false;  // kind 7 with the decimal option: counts in tenths
};
CellView viewOfCell(const IndexCell& cell);

// The engine's report tables at a bucket 0..160: the summed results of the
// first and second decision and the summed weight. IRCAdjust is the
// engine's running-count adjustment.
struct ReportTables {
    std::function<double(int bucket)> first, second, weight;
    int ircAdjust = 0;
};
inline constexpr int kLastBucket = 160;
inline constexpr double kLeastWeight = 30000;

// The cell's value once its search's report tables are known: an insurance
// cell at the top edge (a whole-count search that found no crossing) says
// the highest count its data reached with no crossing up to it
// (indexcell::aboveTheDataValue; the top edge itself when the data reached
// the top of the range); any other cell keeps its value.
long valueOnItsData(const IndexCell& cell, const ReportTables& tables);

// The report record of a cell. Buckets outside the engine's tables leave no
// slot; at most 21 slots are filled.
IndexReportRecord reportOfCell(const IndexCell& cell, const CellView& view, const ReportTables& tables);

// "A" for an ace, the number otherwise; cards as "10,6" (nothing for 0).
std::string cardText(int card);
std::string cardsText(const std::array<int, 5>& cards);
// v / 10 in its shortest form ("3", "3.5", "-0.5").
std::string tenthsText(long v);

}  // namespace zb::index
