// The printed hand log (report kind 13): the page of the hand and session
// log the log viewer shows, printed landscape with the viewer's caption as
// its title, the listing's visible columns in one table (the heading row
// shaded, the rows' colours and merged event rows as the listing has them),
// page numbers in the footer and the logo at the end.
#pragma once

#include <string>

#include "common/grid/grid_description.h"
#include "common/report/report_document.h"

namespace zb::results {

struct HandLogReport {
    std::string caption;  // "Current Log  (hands 1 through 240)"
    std::string productWord = "ZbData";
    std::string dateText;
};

// Draws the listing into `doc` under the page set-up; the caller ends it.
void PrintHandLogReport(report::ReportDocument& doc, const HandLogReport& report,
                        const grid::GridDescription& listing);

// The printed table of the listing: visible columns only.
report::ReportTable printedListing(const grid::GridDescription& listing);

}  // namespace zb::results
