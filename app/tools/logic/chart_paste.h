// The chart of a worksheet selection, as the chart window takes it: a copy
// of the selected cells with the first column as the points' labels, a link
// to the selected range that the chart follows, or the clipboard's table.
//
// A copy reads at most 300 rows and columns and cuts the selection to what
// it read. When the second selected row holds a text in a value column (any
// column but the first, whose labels may well be texts), the first row is a
// title and is skipped. Value cells that are no number are charted as 0.
// A selection of a single column is one series: its first cell the series'
// name when it is no number, the points numbered from 1 (there is no column
// of labels to take). A selection that leaves no row or no column of data
// (a single row, a single cell) is refused with "Must select some data" and
// the chart stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/sheet/cell_address.h"
#include "app/tools/logic/chart_model.h"

namespace zb::sheet {
class Workbook;
}  // namespace zb::sheet

namespace zb::tools {

using namespace zb::sheet;  // the workbooks the spreadsheet window works on

inline constexpr const char* kMustSelectSomeData = "Must select some data";
inline constexpr int kChartCopyLimit = 300;

// ChartPasteMode of the settings.
enum ChartPasteMode : int { kPasteRowLabels = 0, kLinkToSheet = 1, kDataOnly = 2 };
// The mode item of the chart window's "Mode" drop-down; nothing for another value.
std::optional<std::string> pasteModeItem(int mode);

// The number a cell's shown text stands for in the user's locale: sign,
// digits, decimal and thousands separators, a currency sign (before or
// after, a negative amount also in parentheses) and an exponent.
std::optional<double> chartNumber(std::string_view text, const fmt::FormatLocale& locale);

// The copy: the active sheet's first selected block into `chart`, the
// selection cut to 300 rows and columns. The message when refused (chart
// and selection unchanged); empty when charted.
std::string copySelectionToChart(Workbook& book, ChartModel& chart);

// The link of a chart to cells: the workbook's name, its sheet and the
// range's text ("A1:C450").
struct ChartLink {
    std::string book;
    int sheet = 0;
    std::string range;
    bool operator==(const ChartLink&) const = default;
};
// The link of the active sheet's first selected block; no limit applies.
ChartLink linkOfSelection(const std::string& tableName, const Workbook& book);
// The linked range read into `chart` as a copy reads its block, without the
// limit and leaving the selection alone; rows and columns beyond the sheet's
// used cells are not read. The message when it holds no data
// (or names no range); empty when charted.
std::string chartFromLink(const ChartLink& link, const Workbook& book, ChartModel& chart);

}  // namespace zb::tools
