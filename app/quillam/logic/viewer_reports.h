// The viewer's printed reports, drawn into a report document: the summary
// table, the results report (the batch's rules from the detached copy of
// the set-up controls, the viewer's choices and its grids) and the screen
// print of the viewer's client area.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/setup/logic/form_controls.h"
#include "common/grid/grid_description.h"
#include "common/report/report_document.h"
#include "common/report/report_table.h"

namespace zb::quillam {

inline constexpr const char* kNoReportFromResults =
    "Print Report not available from ZbData. Use Screenprint.";

// A grid as a printed table: every cell's text, columns of width 0 left out.
report::ReportTable printedGrid(const grid::GridDescription& grid);

// The summary panel's table (kind 19).
void printSummary(report::ReportDocument& doc, const std::string& title, const grid::GridDescription& GS);

// What the results report (kind 77) shows.
struct ViewerReportInput {
    std::string title;                                         // the viewer's caption
    std::vector<std::pair<std::string, std::string>> choices;  // label and value of each viewer choice
    grid::GridDescription GA;
    grid::GridDescription GCB;
    grid::GridDescription GB;
};

// The configuration table and rules from `batchControls` (the batch's set-up
// moved to the viewed combination), then the choices and the grids.
void printViewerReport(report::ReportDocument& doc, const setup::FormControls& batchControls,
                       const ViewerReportInput& input);

// The screen print (kind 78): the caption and the picture fitted to the page.
void printScreen(report::ReportDocument& doc, const std::string& caption,
                 const report::ReportPicture& picture, int twipsPerPixel);

}  // namespace zb::quillam
