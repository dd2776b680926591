// The kinds of printed report, what every report shares when it opens its
// document (name, header, footer, the block start, the date line), and the
// texts of their footers.
//
// A report kind is a number the requesting window asks for; each kind has a
// drawing function (in the area whose data it prints) that fills a document
// under the page set-up. What is shared here is plain C++.
#pragma once

#include <optional>
#include <string>

#include "common/report/report_document.h"

namespace zb::report {

inline constexpr int kResultsReport = 9;
inline constexpr int kStrategyTablesReport = 10;
inline constexpr int kShuffleStepsReport = 11;
inline constexpr int kHandLogReport = 13;
inline constexpr int kQuillamSummaryReport = 19;
inline constexpr int kQuillamBetReport = 20;
inline constexpr int kQuillamViewerReport = 77;
inline constexpr int kQuillamScreenPrint = 78;
inline constexpr int kIndexReport = 120;
inline constexpr int kSetupScreenPrint = 178;
inline constexpr int kGraphPrint = 179;  // the graphs window's chart

// The report's name in messages ("results report"); "report of kind N" for a
// number that is no kind.
std::string reportKindName(int kind);

// The results report always goes straight to the printer, never to view.
bool printsStraightAway(int kind);

// Header and footer sizes: the dispatcher's, the preview's Print command's,
// and every report opening's but the strategy tables'.
inline constexpr double kPreviewHeaderSize = 20;
inline constexpr double kPrintHeaderSize = 18;
inline constexpr double kOpeningHeaderSize = 16;

inline constexpr const char* kVersionText = "V6.0";

// "Orvanta Simulator <product> V6.0||Page %d": product line left, page right.
std::string pagedFooter(const std::string& productWord);
// "Orvanta Simulator <product> V6.0|": all in the left part, no page number.
std::string plainFooter(const std::string& productWord);
// "Orvanta Simulator ZbQm V6.0|" and "Orvanta Simulator ZbData V6.0|".
std::string quillamViewerFooter();
std::string setupScreenFooter();

// How a report opens its document.
struct Opening {
    std::string documentName = "Simulator";
    std::string headerCentre;  // the header is "|" + this
    std::string footer;
    bool headerSize16 = true;  // every kind but the strategy tables
    std::optional<Orientation> orientation;
};

// Sets the name, header, footer (and size), the orientation, starts the
// document, then alignment 1 and vertical position 1000 twips. Returns false
// when the document did not start (nothing is drawn then).
bool openReport(ReportDocument& doc, const Opening& opening);

// The block start: the next block 140 twips down, or a new page.
inline void blockStart(ReportDocument& doc) {
    doc.blockStart();
}

// The date line: alignment 2, 12 points bold, then the text (the regional
// long date, ", " and the medium time) as one paragraph. Callers put their
// own empty paragraphs around it.
void dateLine(ReportDocument& doc, const std::string& dateText);

// Blanks (and the NULs that pad some record fields) trimmed at both ends.
std::string trimmed(const std::string& text);

}  // namespace zb::report
