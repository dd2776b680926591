// The chart of a worksheet selection, as the chart window takes it; see chart_paste.h.
#include "app/tools/logic/chart_paste.h"

#include <algorithm>

#include "common/sheet/workbook.h"

namespace zb::tools {

namespace {

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

bool startsWith(std::string_view t, std::string_view p) { return !p.empty() && t.substr(0, p.size()) == p; }
bool endsWith(std::string_view t, std::string_view p) {
    return !p.empty() && t.size() >= p.size() && t.substr(t.size() - p.size()) == p;
}

// A cell as the chart reads it: a number cell by its value, a text by what
// it reads as in the user's locale.
std::optional<double> cellNumber(const Workbook& book, int s, int row, int col, const fmt::FormatLocale& locale) {
    const Value v = book.sheet(s).value(row, col);
    if (v.isNumber()) return v.number;
    if (v.isText()) return chartNumber(v.text, locale);
    return std::nullopt;
}

void emptyGrid(ChartModel& chart, int rows, int columns) {
    chart.setRowCount(0);
    chart.setColumnCount(0);
    chart.setColumnCount(columns);
    chart.setRowCount(rows);
    chart.rowLabelCount = 1;
    chart.columnLabelCount = 1;
}

void putValue(ChartModel& chart, std::optional<double> value) {
    chart.setData(chart.doubleText(value.value_or(0.0)));
}

}  // namespace

std::optional<std::string> pasteModeItem(int mode) {
    switch (mode) {
        case kPasteRowLabels: return "Paste Row Labels";
        case kLinkToSheet: return "Link to ZbSpread";
        case kDataOnly: return "Data Only";
        default: return std::nullopt;
    }
}

std::optional<double> chartNumber(std::string_view text, const fmt::FormatLocale& locale) {
    std::string_view t = trimmed(text);
    bool negative = false;
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
        negative = true;
        t = trimmed(t.substr(1, t.size() - 2));
    }
    bool sign = false;
    if (!negative && !t.empty() && (t.front() == '-' || t.front() == '+')) {
        sign = t.front() == '-';
        t = trimmed(t.substr(1));
    }
    if (startsWith(t, locale.currencySymbol)) {
        t = trimmed(t.substr(locale.currencySymbol.size()));
    } else if (endsWith(t, locale.currencySymbol)) {
        t = trimmed(t.substr(0, t.size() - locale.currencySymbol.size()));
    }
    if (t.empty() || t.front() == '-' || t.front() == '+' || t.front() == '(') return std::nullopt;
    std::optional<double> v = fmt::readShownNumber(t, locale);
    if (!v) return std::nullopt;
    return negative || sign ? -*v : *v;
}

namespace {

// A single column r1..r2 of sheet `s` read into `chart` as one series: its
// first cell the series' name when it is no number and more rows follow,
// the points numbered from 1.
std::string chartColumn(const Workbook& book, int s, int r1, int c, int r2, ChartModel& chart) {
    const int h = r2 > r1 && !cellNumber(book, s, r1, c, chart.locale()) ? 1 : 0;
    const int rows = r2 - r1 + 1 - h;
    if (rows < 1 || r2 == r1) return kMustSelectSomeData;
    ChartModel next = chart;
    emptyGrid(next, rows, 1);
    next.setCurrentColumn(1);
    next.setColumnLabel(h ? book.cellText(s, r1, c) : std::string());
    for (int r = r1 + h; r <= r2; ++r) {
        next.setCurrentRow(r - r1 - h + 1);
        next.setRowLabel(std::to_string(r - r1 - h + 1));
        putValue(next, cellNumber(book, s, r, c, chart.locale()));
    }
    chart = std::move(next);
    return {};
}

// The block r1..r2, c1..c2 of sheet `s` read into `chart` by the layout of a
// copy: the title-row test, the series' names, the labelled points.
std::string chartBlock(const Workbook& book, int s, int r1, int c1, int r2, int c2, ChartModel& chart) {
    if (c1 == c2) return chartColumn(book, s, r1, c1, r2, chart);
    // The title-row test: a text among the values of the second row. Its
    // first column is a point's label, which may be a text in any layout.
    int h = 0;
    for (int c = c1 + 1; c <= c2 && r1 + 1 <= r2; ++c)
        if (!cellNumber(book, s, r1 + 1, c, chart.locale())) {
            h = 1;
            break;
        }
    const int rows = r2 - r1 - h, columns = c2 - c1;
    if (rows < 1 || columns < 1) return kMustSelectSomeData;

    ChartModel next = chart;
    emptyGrid(next, rows, columns);
    for (int c = c1 + 1; c <= c2; ++c) {
        next.setCurrentColumn(c - c1);
        next.setColumnLabel(book.cellText(s, r1 + h, c));
    }
    for (int r = r1 + h + 1; r <= r2; ++r) {
        next.setCurrentRow(r - r1 - h);
        next.setRowLabel(book.cellText(s, r, c1));
        for (int c = c1 + 1; c <= c2; ++c) {
            next.setCurrentColumn(c - c1);
            putValue(next, cellNumber(book, s, r, c, chart.locale()));
        }
    }
    chart = std::move(next);
    return {};
}

}  // namespace

std::string copySelectionToChart(Workbook& book, ChartModel& chart) {
    Sheet& sheet = book.activeSheet();
    if (sheet.selection.ranges.empty()) return kMustSelectSomeData;
    const CellRange sel = sheet.selection.ranges.front().normalised();
    const int r1 = sel.row1, c1 = sel.col1;
    const int r2 = std::min(sel.row2, kChartCopyLimit), c2 = std::min(sel.col2, kChartCopyLimit);
    std::string refused = chartBlock(book, book.activeSheetIndex(), r1, c1, r2, c2, chart);
    if (!refused.empty()) return refused;
    // The selection as read.
    sheet.selection.ranges = {CellRange{r1, c1, r2, c2}};
    if (!sheet.selection.ranges.front().contains(sheet.selection.active.row, sheet.selection.active.col))
        sheet.selection.active = {r1, c1};
    return {};
}

ChartLink linkOfSelection(const std::string& tableName, const Workbook& book) {
    const Sheet& sheet = book.activeSheet();
    const CellRange sel = sheet.selection.ranges.empty()
                              ? CellRange::single(sheet.selection.active.row, sheet.selection.active.col)
                              : sheet.selection.ranges.front().normalised();
    return {tableName, book.activeSheetIndex(), FormatRCNr(sel.row1, sel.col1, false) + ":" + FormatRCNr(sel.row2, sel.col2, false)};
}

std::string chartFromLink(const ChartLink& link, const Workbook& book, ChartModel& chart) {
    const std::optional<CellRange> range = parseRangeAddress(link.range);
    if (!range || link.sheet < 0 || link.sheet >= book.NumSheets()) return kMustSelectSomeData;
    // Beyond the sheet's used cells there is nothing to read: a link of
    // whole columns charts the rows in use, and grows as they do.
    const std::optional<CellRange> used = book.sheet(link.sheet).usedRange();
    if (!used) return kMustSelectSomeData;
    return chartBlock(book, link.sheet, range->row1, range->col1, std::min(range->row2, used->row2),
                      std::min(range->col2, used->col2), chart);
}

}  // namespace zb::tools
