// The printed hand log; see hand_log_report.h.
#include "app/results/logic/hand_log_report.h"

#include <algorithm>

#include "common/report/report_kinds.h"

namespace zb::results {

namespace {
// Prints the listing grid as a report: PrintHandLogReport sets up the page and its headings, and
// printedListing builds the table. The grid counts rows and columns from 0 and the table from 1,
// so two maps carry grid positions to printed ones, with 0 meaning not printed. Both maps must be
// filled before the merged spans are translated.
constexpr int kFittedColumnTwips = 900;  // a column the listing fits to its texts
}

report::ReportTable printedListing(const grid::GridDescription& listing) {
    // The visible columns and where each lands.
    std::vector<int> printedCol(static_cast<std::size_t>(listing.cols()), 0);
    std::vector<int> visible;
    for (int c = 0; c < listing.cols(); ++c) {
        // listHandLog hides an optional column by giving it width 0.
        if (listing.colWidth(c) == 0) continue;
        visible.push_back(c);
        // The size after the push is the column's 1-based place in the table.
        printedCol[static_cast<std::size_t>(c)] = static_cast<int>(visible.size());
    }
    std::vector<int> rows;
    for (int r = 0; r < listing.rows(); ++r)
        if (listing.rowHeight(r) != 0) rows.push_back(r);
    report::ReportTable t(static_cast<int>(rows.size()), static_cast<int>(visible.size()));
    // With no visible column there is no cell to fill, shade or span.
    if (visible.empty()) return t;
    for (std::size_t i = 0; i < visible.size(); ++i) {
        const int width = listing.colWidth(visible[i]);
        t.column(static_cast<int>(i) + 1).width = width > 0 ? width : kFittedColumnTwips;
    }
    std::vector<int> printedRow(static_cast<std::size_t>(listing.rows()), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = rows[i];
        printedRow[static_cast<std::size_t>(r)] = static_cast<int>(i) + 1;
        for (std::size_t j = 0; j < visible.size(); ++j) {
            const grid::Cell& cell = listing.cell(r, visible[j]);
            report::TableCell& printed = t.cell(static_cast<int>(i) + 1, static_cast<int>(j) + 1);
            printed.text = cell.text;
            // A cell without a colour of its own keeps the table's default.
            if (cell.back != grid::colours::kNone) printed.back = cell.back;
            if (cell.fore != grid::colours::kNone) printed.fore = cell.fore;
        }
    }
    // Event rows merged across the listing print as one cell.
    for (const grid::Span& span : grid::mergedSpans(listing)) {
        // Merges that cover several rows are not carried over; their cells print one by one.
        if (span.rows != 1) continue;
        const int row = printedRow[static_cast<std::size_t>(span.row)];
        // Finds the first and last printed columns under the span. If grid columns 0, 5, 6 and 8
        // print as 1 to 4, a span over columns 2 to 8 gives first 2 and last 4, so three cells.
        int first = 0, last = 0;
        for (int c = span.col; c < span.col + span.cols; ++c) {
            const int p = printedCol[static_cast<std::size_t>(c)];
            if (p == 0) continue;
            if (first == 0) first = p;
            last = p;
        }
        if (row == 0 || first == 0 || last <= first) continue;
        // The text comes from the span's own first column, which may itself be hidden.
        t.setText(row, first, listing.text(span.row, span.col));
        t.setSpan(row, first, last - first + 1);
    }
    const int headerRows = std::min(listing.fixedRows(), t.rows());
    if (headerRows > 0) t.setBack(1, 1, headerRows, t.cols(), report::kSilver);
    t.border = report::kBorderAll;
    return t;
}

void PrintHandLogReport(report::ReportDocument& doc, const HandLogReport& report,
                        const grid::GridDescription& listing) {
    report::Opening opening;
    opening.headerCentre = "Hand Log";
    opening.footer = report::pagedFooter(report.productWord);
    opening.orientation = report::Orientation::Landscape;
    // If the report does not open, nothing is drawn.
    if (!report::openReport(doc, opening)) return;
    report::blockStart(doc);
    // The date line, then the viewer's caption as the title.
    doc.setTextAlign(report::kAlignDateLine);
    doc.setFontSize(12);
    doc.setBold(true);
    doc.paragraph("");
    doc.paragraph(report.dateText);
    doc.setTextAlign(report::kAlignBody);
    doc.paragraph("");
    doc.setFontSize(16);
    doc.paragraph(report::trimmed(report.caption));
    doc.setFontSize(8);
    doc.setBold(false);
    doc.paragraph("");
    doc.table(printedListing(listing));
    doc.logo(report::LogoRule::OnlyWhereClear);
}

}  // namespace zb::results
