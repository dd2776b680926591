// How a worksheet is cut into printed pages; see sheet_print.h.
#include "app/tools/logic/sheet_print.h"

#include <algorithm>

namespace zb::tools {

namespace {

// A character of the default font and the cell's side padding, in points.
constexpr double kPointsPerCharacter = 5.25;
constexpr double kColumnPadding = 3.75;

// The visible lines from..to, cut into runs that fit `room` after the
// titles' `titleSize` (taken off only where the titles print), with a new
// run at every break.
std::vector<std::vector<int>> cutLines(const std::vector<int>& lines, const std::vector<double>& sizes,
                                       const std::set<int>& breaks, double room, double titleSize,
                                       int lastTitleLine) {
    std::vector<std::vector<int>> runs;
    std::vector<int> run;
    double used = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int line = lines[i];
        // A run's first line decides whether the titles print above it, and an empty run will
        // start with the line at hand. planPages makes the same comparison when it fills in the
        // titles, so the room taken off here matches what it prints.
        const bool titled = run.empty() ? line > lastTitleLine : run.front() > lastTitleLine;
        const double limit = titled ? room - titleSize : room;
        const bool breakHere = !run.empty() && breaks.count(line) != 0;
        // The run must hold something before it is cut, so a line larger than the limit still gets
        // a run of its own and no empty run arises. With room 100, titles 20 and lines of 40 each
        // past the titles, the limit is 80: two lines fill it exactly and the third starts a new
        // run.
        if (!run.empty() && (breakHere || used + sizes[i] > limit)) {
            runs.push_back(std::move(run));
            // A moved-from vector has no specified content, so it is emptied before reuse.
            run.clear();
            used = 0;
        }
        run.push_back(line);
        used += sizes[i];
    }
    if (!run.empty()) runs.push_back(std::move(run));
    return runs;
}

}  // namespace

double printedColumnWidth(double characters) {
    return characters <= 0 ? 0 : characters * kPointsPerCharacter + kColumnPadding;
}

std::optional<CellRange> printedBlock(const Sheet& sheet) {
    // The area is put in order because planPages walks from row1 up to row2 and from col1 up to
    // col2.
    if (sheet.print.area) return sheet.print.area->normalised();
    return sheet.usedRange();
}

std::vector<PrintedPage> planPages(const Sheet& sheet, double width, double height) {
    const std::optional<CellRange> block = printedBlock(sheet);
    if (!block) return {};
    std::vector<int> rows, columns, titleRows, titleColumns;
    std::vector<double> rowSizes, columnSizes;
    for (int r = block->row1; r <= block->row2; ++r)
        if (!sheet.rowHidden(r) && sheet.rowHeight(r) > 0) {
            rows.push_back(r);
            rowSizes.push_back(sheet.rowHeight(r));
        }
    for (int c = block->col1; c <= block->col2; ++c)
        if (!sheet.columnHidden(c) && sheet.columnWidth(c) > 0) {
            columns.push_back(c);
            // Pushed together with the column, since cutLines reads lines and sizes by the same
            // index.
            columnSizes.push_back(printedColumnWidth(sheet.columnWidth(c)));
        }
    if (rows.empty() || columns.empty()) return {};

    double titleHeight = 0, titleWidth = 0;
    int lastTitleRow = 0, lastTitleColumn = 0;
    if (const auto& t = sheet.print.titleRows) {
        for (int r = t->first; r <= t->second; ++r)
            if (!sheet.rowHidden(r)) {
                titleRows.push_back(r);
                titleHeight += sheet.rowHeight(r);
            }
        lastTitleRow = t->second;
    }
    if (const auto& t = sheet.print.titleColumns) {
        for (int c = t->first; c <= t->second; ++c)
            if (!sheet.columnHidden(c)) {
                titleColumns.push_back(c);
                titleWidth += printedColumnWidth(sheet.columnWidth(c));
            }
        lastTitleColumn = t->second;
    }
    // Titles that would fill the page are left out.
    if (titleHeight >= height / 2) titleRows.clear(), titleHeight = 0, lastTitleRow = 0;
    // Any titles that stay leave more than half the page to the body. The size and last line go
    // back to zero with the list, so that cutLines reserves no room for titles that will not
    // print.
    if (titleWidth >= width / 2) titleColumns.clear(), titleWidth = 0, lastTitleColumn = 0;

    const auto rowRuns = cutLines(rows, rowSizes, sheet.print.rowBreaks, height, titleHeight, lastTitleRow);
    const auto columnRuns =
        cutLines(columns, columnSizes, sheet.print.columnBreaks, width, titleWidth, lastTitleColumn);
    std::vector<PrintedPage> pages;
    // Columns are the outer loop, which gives the down-then-across order: 3 row runs and 2 column
    // runs make 6 pages, the first three sharing the leftmost columns.
    for (const auto& cs : columnRuns)
        for (const auto& rs : rowRuns) {
            PrintedPage page;
            // The titles print where the page does not already begin with them.
            if (!titleRows.empty() && rs.front() > lastTitleRow) page.titleRows = titleRows;
            if (!titleColumns.empty() && cs.front() > lastTitleColumn) page.titleColumns = titleColumns;
            page.rows = rs;
            page.columns = cs;
            pages.push_back(std::move(page));
        }
    return pages;
}

void setPrintTitles(Sheet& sheet, const CellRange& selection) {
    const CellRange s = selection.normalised();
    // A selection of the whole sheet spans every row too, but counts as rows. Only one kind of
    // title is set per call; the other keeps its earlier value.
    if (s.row1 == 1 && s.row2 == kSheetRows && !(s.col1 == 1 && s.col2 == kSheetColumns)) {
        sheet.print.titleColumns = std::make_pair(s.col1, s.col2);
    } else {
        sheet.print.titleRows = std::make_pair(s.row1, s.row2);
    }
}

}  // namespace zb::tools
