// The viewer's printed reports; see viewer_reports.h.
#include "app/quillam/logic/viewer_reports.h"

#include <algorithm>

#include "app/setup/logic/report_setup.h"
#include "common/report/report_kinds.h"
#include "common/report/report_layout.h"
#include "common/report/rules_description.h"

namespace zb::quillam {

namespace {

// Draws three kinds of printout into a report document handed in by the caller. Each print
// function first calls open and returns without drawing when that gives false, so a document that
// did not start gets no content. Grids pass through printedGrid, which turns their visible columns
// into a table, while the set-up values and the viewer's choices become two-column tables of label
// and value. The order of the drawing calls is the order on paper.
constexpr int kConfigurationCount = 8;
const char* const kConfigurationLabels[kConfigurationCount] = {
    "Rounds per shoe", "Burn cards", "Shuffle point",       "Decks",
    "Hands per hour",  "Players",    "Players come and go", "Your Seat"};

// Opens the document with the title in its header; false when it did not start.
bool open(report::ReportDocument& doc, const std::string& title, report::Orientation orientation) {
    report::Opening opening;
    opening.documentName = "Quillam It!";
    opening.headerCentre = title;
    opening.orientation = orientation;
    return report::openReport(doc, opening);
}

// Leaves bold off and the size at 8, so a table drawn straight after a heading gets body type
// without its caller setting the font.
void heading(report::ReportDocument& doc, const std::string& text) {
    doc.setFontSize(12);
    doc.setBold(true);
    doc.paragraph(text);
    doc.setBold(false);
    doc.setFontSize(8);
}

}  // namespace

report::ReportTable printedGrid(const grid::GridDescription& grid) {
    // Holds the grid's column numbers that are not hidden. Grid cells count from 0 and table cells
    // from 1: widths 50, 0, 60 give shown {0, 2}, and grid column 2 lands in table column 2.
    std::vector<int> shown;
    for (int col = 0; col < grid.cols(); ++col)
        if (grid.colWidth(col) != 0) shown.push_back(col);
    report::ReportTable table(grid.rows(), static_cast<int>(shown.size()));
    // Nine or more visible columns get the narrow width; eight still get the wide one.
    table.setColumnWidths(shown.size() > 8 ? 700 : 1100);
    for (int row = 0; row < grid.rows(); ++row)
        for (std::size_t k = 0; k < shown.size(); ++k)
            table.setText(row + 1, static_cast<int>(k) + 1, grid.text(row, shown[k]));
    return table;
}

void printSummary(report::ReportDocument& doc, const std::string& title, const grid::GridDescription& GS) {
    if (!open(doc, title, report::Orientation::Landscape)) return;
    heading(doc, title);
    doc.table(printedGrid(GS));
}

void printViewerReport(report::ReportDocument& doc, const setup::FormControls& controls,
                       const ViewerReportInput& input) {
    if (!open(doc, input.title, report::Orientation::Portrait)) return;
    heading(doc, input.title);
    // Values and labels are paired by position alone, so a change of order in one needs the same
    // change in the other.
    const std::array<std::string, 8> values = setup::reportConfigurationValues(controls);
    report::ReportTable configuration(kConfigurationCount, 2);
    configuration.setColumnWidths(2400);
    for (int k = 0; k < kConfigurationCount; ++k) {
        configuration.setText(k + 1, 1, kConfigurationLabels[k]);
        configuration.setText(k + 1, 2, values[static_cast<std::size_t>(k)]);
    }
    doc.table(configuration);
    report::describeRules(doc, report::sortedRuleEntries(setup::collectRuleEntries(controls)), 0);
    heading(doc, "Viewer Settings");
    report::ReportTable choices(static_cast<int>(input.choices.size()), 2);
    choices.setColumnWidths(2400);
    for (std::size_t k = 0; k < input.choices.size(); ++k) {
        choices.setText(static_cast<int>(k) + 1, 1, input.choices[k].first);
        choices.setText(static_cast<int>(k) + 1, 2, input.choices[k].second);
    }
    doc.table(choices);
    heading(doc, "Results");
    doc.table(printedGrid(input.GB));
    heading(doc, "Counts");
    // The count grid with the custom bet of each row beside it.
    grid::GridDescription counts = input.GA;
    const int betCol = counts.cols();
    counts.setCols(betCol + 1);
    // Stops at the shorter grid: count rows beyond the last GCB row print with no bet text. The
    // column is added to a copy, which leaves the caller's GA as it was.
    for (int row = 0; row < counts.rows() && row < input.GCB.rows(); ++row)
        counts.setText(row, betCol, input.GCB.text(row, 0));
    doc.table(printedGrid(counts));
}

void printScreen(report::ReportDocument& doc, const std::string& caption,
                 const report::ReportPicture& picture, int twipsPerPixel) {
    if (!open(doc, caption, report::Orientation::Landscape)) return;
    const auto places = report::placeCaptures({{picture.widthPx, picture.heightPx}}, doc.pageWidth(),
                                              doc.pageHeight(), twipsPerPixel);
    // One capture goes in, so the first place is the one for this picture; with no place the page
    // is left without it.
    if (!places.empty()) doc.picture(picture, places.front().rect);
}

}  // namespace zb::quillam
