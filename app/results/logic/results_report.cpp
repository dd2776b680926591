// The printed results report; see results_report.h.
#include "app/results/logic/results_report.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/results/logic/report_export.h"
#include "app/results/logic/table_descriptions.h"
#include "common/report/report_kinds.h"

namespace zb::results {

namespace {

using report::ReportDocument;
using report::ReportTable;

constexpr const char* kConfigurationFormat = "<3200|>500;";
constexpr const char* kTotalsFormat = "^3200;";
constexpr double kGridTableInches = 7.5;
constexpr double kSummaryTableInches = 7.3;
constexpr int kSummaryColumns = 9;  // of the widest summary table
constexpr int kStreaksTable = 5;
constexpr int kStreaksSkippedColumn = 5;
constexpr int kDistributionsByTcTable = 20;

const std::string& gridText(const grid::GridDescription& g, int row, int col) {
    static const std::string none;
    return row >= 0 && row < g.rows() && col >= 0 && col < g.cols() ? g.text(row, col) : none;
}

// Silver over the header rows and the label column.
void shade(ReportTable& t, int headerRows) {
    t.setBack(1, 1, headerRows, t.cols(), report::kSilver);
    t.setBack(1, 1, t.rows(), 1, report::kSilver);
}

// The rows of the summary grid printed: the seats' rows (from grid row 2)
// that carry a figure beyond their label.
std::vector<int> summaryRowsWithFigures(const grid::GridDescription& seats) {
    std::vector<int> rows;
    for (int r = 2; r < seats.rows(); ++r)
        for (int c = 1; c < seats.cols(); ++c)
            if (!seats.text(r, c).empty()) {
                rows.push_back(r);
                break;
            }
    return rows;
}

// A column of a printed summary table: the grid column it shows, its group
// heading and its caption (empty: the grid's own in row 1).
struct SummaryColumn {
    int gridCol;
    const char* group;
    const char* caption = "";
};

// One summary table of `columns` over the seat rows printed: the columns
// that carry a figure in those rows (the first, the seats' labels, always),
// the group headings centred over the columns of each group printed, the
// captions, then the rows. Every column keeps the width it has with nine.
// Nothing when no column carries a figure.
std::optional<ReportTable> summaryTable(const grid::GridDescription& seats, const std::vector<int>& rows,
                                        const std::vector<SummaryColumn>& columns, bool firstAlways) {
    std::vector<SummaryColumn> printed;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        bool filled = i == 0 && firstAlways;
        for (const int r : rows)
            filled = filled || !gridText(seats, r, columns[i].gridCol).empty();
        if (filled) printed.push_back(columns[i]);
    }
    if (printed.empty()) return std::nullopt;
    ReportTable t(2 + static_cast<int>(rows.size()), static_cast<int>(printed.size()));
    t.setColumnWidths(kSummaryTableInches * report::kTwipsPerInch / kSummaryColumns);
    t.cellAlignment = report::kCellAlignRightCentre;
    t.border = report::kBorderAll;
    for (std::size_t i = 0; i < printed.size();) {
        std::size_t next = i + 1;
        while (next < printed.size() && std::string(printed[next].group) == printed[i].group)
            ++next;
        const int col = static_cast<int>(i) + 1;
        t.setText(1, col, printed[i].group);
        if (next - i >= 2) t.setSpan(1, col, static_cast<int>(next - i));
        for (std::size_t k = i; k < next; ++k) {
            const SummaryColumn& column = printed[k];
            t.setText(2, static_cast<int>(k) + 1,
                      *column.caption ? column.caption : gridText(seats, 1, column.gridCol));
            for (std::size_t r = 0; r < rows.size(); ++r)
                t.setText(static_cast<int>(r) + 3, static_cast<int>(k) + 1,
                          gridText(seats, rows[r], column.gridCol));
        }
        i = next;
    }
    shade(t, 2);
    return t;
}

// The summary: tables A, B and C, then the Totals table. Only the seats' rows
// and the columns that carry figures are printed, with their headings.
void PrintSummaryTables(ReportDocument& doc, const ResultsReportInputs& in) {
    static const grid::GridDescription empty(1, 1);
    const grid::GridDescription& seats = in.summary ? *in.summary : empty;
    const grid::GridDescription& strategies = in.strategies ? *in.strategies : empty;
    const std::vector<int> rows = summaryRowsWithFigures(seats);

    // 1. Table A: hands, dollars an hour, units and advantages.
    const auto a = summaryTable(seats, rows,
                                {{0, ""},
                                 {1, "Hands"},
                                 {2, "Hands"},
                                 {3, "Hands"},
                                 {4, "$/Hour"},
                                 {5, "$/Hour"},
                                 {6, "Units", "W/L"},
                                 {7, "Advan."},
                                 {8, "Advan."}},
                                true);
    doc.table(*a);
    doc.paragraph("");

    // 2. Table B: the last advantage, deviations and performance (the
    //    all-seats summary has no deviations or performance of its own).
    const auto b = summaryTable(seats, rows,
                                {{9, "Advan."},
                                 {10, "Std. Dev."},
                                 {11, "Std. Dev."},
                                 {12, "Std. Dev."},
                                 {13, "Std. Dev."},
                                 {14, "Performance"},
                                 {15, "Performance"},
                                 {16, "Performance"},
                                 {17, "Performance"}},
                                false);
    if (b) {
        doc.table(*b);
        doc.paragraph("");
    }

    // 3. Table C: the strategies of the seats that have them.
    std::vector<int> strategyRows;
    for (int r = 1; r < strategies.rows(); ++r)
        if (!gridText(strategies, r, 1).empty() || !gridText(strategies, r, 2).empty())
            strategyRows.push_back(r);
    ReportTable strategiesTable(1 + std::max<int>(static_cast<int>(strategyRows.size()), 0), 3);
    strategiesTable.setColumnWidths(kSummaryTableInches * report::kTwipsPerInch / 3);
    strategiesTable.cellAlignment = report::kCellAlignRightCentre;
    strategiesTable.border = report::kBorderAll;
    for (int c = 0; c <= 2; ++c) {
        strategiesTable.setText(1, c + 1, gridText(strategies, 0, c));
        for (std::size_t i = 0; i < strategyRows.size(); ++i)
            strategiesTable.setText(static_cast<int>(i) + 2, c + 1, gridText(strategies, strategyRows[i], c));
    }
    shade(strategiesTable, 1);
    doc.table(strategiesTable);

    // 4. Totals.
    doc.setFontSize(16);
    doc.paragraph("");
    doc.setBold(false);
    doc.paragraph("Totals");
    doc.setFontSize(in.reportFontSize);
    doc.setBold(false);
    doc.paragraph("");
    doc.setTableBorder(report::kBorderNone);
    std::string totals = kTotalsFormat;
    for (const std::string& line : in.runTotals)
        totals += line + ";";
    doc.tableText(totals);
}

}  // namespace

bool cellHasContent(const std::string& text, int currentTable) {
    if (text.empty() || text == "-") return false;
    if (currentTable == kStreaksTable && text == " ") return false;
    double value = 0;
    return !grid::sortKeyOf(text, value) || value != 0;
}

ReportTable printedGridTable(const grid::GridDescription& g, int currentTable, bool colourReports) {
    const int cols = g.cols();
    // 1. The rows printed: row 1 always, and rows from 2 with content.
    std::vector<int> printedRows;
    if (g.rows() > 1) printedRows.push_back(1);
    for (int r = 2; r < g.rows(); ++r) {
        for (int c = 1; c < cols; ++c) {
            if (currentTable == kStreaksTable && c == kStreaksSkippedColumn) continue;
            if (cellHasContent(g.text(r, c), currentTable)) {
                printedRows.push_back(r);
                break;
            }
        }
    }
    // 2-3. The table: the group header row and the rows printed.
    ReportTable t(1 + std::max<int>(static_cast<int>(printedRows.size()), 1), cols);
    t.setColumnWidths(kGridTableInches * report::kTwipsPerInch / std::max(cols, 1));
    t.cellAlignment = report::kCellAlignRightCentre;
    // 4. Printed row 1 from grid row 0: runs of equal texts over two or more
    //    columns span them.
    int runStart = 0;
    for (int c = 1; c <= cols; ++c) {
        if (c < cols && gridText(g, 0, c) == gridText(g, 0, runStart)) continue;
        if (c - runStart >= 2) {
            t.setText(1, runStart + 1, gridText(g, 0, runStart));
            t.setSpan(1, runStart + 1, c - runStart);
        }
        runStart = c;
    }
    // 5. The rows, with the grid's colours on request.
    for (std::size_t i = 0; i < printedRows.size(); ++i) {
        const int row = static_cast<int>(i) + 2;
        for (int c = 0; c < cols; ++c) {
            const grid::Cell& cell = g.cell(printedRows[i], c);
            report::TableCell& printed = t.cell(row, c + 1);
            printed.text = cell.text;
            if (!colourReports || cell.back == grid::colours::kNone) continue;
            printed.back = cell.back;
            if (cell.back == grid::colours::kRed || cell.back == grid::colours::kGreen)
                printed.fore = report::kWhite;
        }
    }
    // 6-7. Silver header rows and label column, whatever the grid shows.
    if (cols > 0) shade(t, std::min(2, t.rows()));
    t.border = report::kBorderAll;
    return t;
}

std::string resultsTitlePrefix(const ReportSeatChoice& seats, int currentTable) {
    if (currentTable == 0 || currentTable == 16 || currentTable == 17) return {};
    if (seats.totalsMarked) return std::string(kTableTotalsHeading) + ": ";
    std::string prefix = seats.multiHandSum ? "Player #" : "Seat #";
    for (int s = 0; s < 7; ++s)
        if (seats.seatMarked[static_cast<std::size_t>(s)]) prefix += std::to_string(s + 1) + ": ";
    return prefix;
}

std::string printedDescription(int currentTable, int shownTable) {
    std::string text = tableDescription(currentTable);
    static constexpr int kNotedTables[] = {18, 19, 21, 22, 23, 116, 117};
    if (std::find(std::begin(kNotedTables), std::end(kNotedTables), shownTable) != std::end(kNotedTables))
        text += kCumulativeNote;
    return text;
}

void PrintResultsReport(ReportDocument& doc, const ResultsReportInputs& in) {
    // 1-7. The opening: the set-up's name in the header, page numbers in
    //      the footer, the report options' orientation.
    report::Opening opening;
    opening.headerCentre = report::trimmed(in.setupName);
    opening.footer = report::pagedFooter(in.productWord);
    opening.orientation = in.orientation;
    doc.setBold(true);
    if (!report::openReport(doc, opening)) return;

    // 8. Block start.
    report::blockStart(doc);
    // 9. The date block.
    doc.setTextAlign(report::kAlignDateLine);
    doc.setFontSize(12);
    doc.setBold(true);
    doc.paragraph("");
    doc.paragraph(in.dateText);
    doc.paragraph("");
    doc.setTextAlign(report::kAlignBody);
    doc.paragraph("");
    doc.setFontSize(16);
    doc.setBold(true);

    // 10. The seat or player shown.
    const std::string prefix = resultsTitlePrefix(in.seats, in.currentTable);

    if (in.currentTable == kSetUpPage) {
        // 11. The set-up page: configuration and rules.
        doc.paragraph("Configuration");
        doc.setFontSize(in.reportFontSize);
        doc.setBold(false);
        doc.paragraph("");
        doc.setTableBorder(report::kBorderNone);
        std::string configuration = kConfigurationFormat;
        for (std::size_t i = 0; i < kConfigurationLabels.size(); ++i)
            configuration += std::string(kConfigurationLabels[i]) + "|" + in.configurationValues[i] + ";";
        doc.tableText(configuration);
        doc.setFontSize(16);
        doc.setBold(true);
        report::describeRules(doc, in.rules, in.reportFontSize);
    } else {
        // 12. A results table: its title, its description, then the table.
        const int lastTitle = std::min<int>(kLastTableTitle, static_cast<int>(in.tableTitles.size()) - 1);
        if (in.shownTable < kFirstTableTitle || in.shownTable > lastTitle) {
            doc.fail("the table title " + std::to_string(in.shownTable) + " is not one of 0 to 240");
            return;
        }
        const grid::GridDescription* grid = in.currentTable == 0 ? in.summary : in.table;
        if (!grid) {
            doc.fail("results table " + std::to_string(in.currentTable) + " has not been drawn");
            return;
        }
        doc.paragraph(prefix + in.tableTitles[static_cast<std::size_t>(in.shownTable)]);
        doc.setFontSize(in.reportFontSize);
        doc.setBold(true);
        if (in.includeDescriptions) {
            doc.paragraph(printedDescription(in.currentTable, in.shownTable));
            if (in.shownTable == kDistributionsByTcTable) doc.paragraph(std::string(kCumulativeNote));
        }
        doc.setBold(true);
        doc.paragraph("");
        doc.setFontSize(in.reportFontSize);
        doc.setBold(false);
        doc.setTableBorder(report::kBorderAll);
        if (in.currentTable == 0)
            PrintSummaryTables(doc, in);
        else
            doc.table(printedGridTable(*grid, in.currentTable, in.colourReports));
        // What the table says of its units, under it.
        if (!in.note.empty()) {
            doc.setFontSize(in.reportFontSize);
            doc.setBold(false);
            doc.paragraph("");
            doc.paragraph(in.note);
        }
    }

    // 13. The logo, where the text leaves room for it.
    doc.logo(report::LogoRule::OnlyWhereClear);
}

}  // namespace zb::results
