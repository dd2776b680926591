// Report kinds and their shared opening; see report_kinds.h.
#include "common/report/report_kinds.h"

#include "common/records/field_text.h"

namespace zb::report {

std::string reportKindName(int kind) {
    switch (kind) {
        case kResultsReport:
            return "results report";
        case kStrategyTablesReport:
            return "strategy tables report";
        case kShuffleStepsReport:
            return "shuffle steps report";
        case kHandLogReport:
            return "hand log report";
        case kQuillamSummaryReport:
            return "Quillam summary report";
        case kQuillamBetReport:
            return "Quillam bet report";
        case kQuillamViewerReport:
            return "Quillam viewer report";
        case kQuillamScreenPrint:
            return "Quillam screen print";
        case kIndexReport:
            return "index report";
        case kSetupScreenPrint:
            return "set-up screen print";
        case kGraphPrint:
            return "graph";
        default:
            return "report of kind " + std::to_string(kind);
    }
}

bool printsStraightAway(int kind) {
    return kind == kResultsReport;
}

// The two bars leave the centre part empty. "%d" stays in the text until withPageNumber fills it
// in for each page.
std::string pagedFooter(const std::string& productWord) {
    return "Orvanta Simulator " + productWord + " " + kVersionText + "||Page %d";
}

// With nothing after the bar, splitThreeParts leaves the centre and right parts empty.
std::string plainFooter(const std::string& productWord) {
    return "Orvanta Simulator " + productWord + " " + kVersionText + "|";
}

std::string quillamViewerFooter() {
    return std::string("Orvanta") + " Simulator ZbQm " + kVersionText + "|";
}

std::string setupScreenFooter() {
    return std::string("Orvanta") + " Simulator ZbData " + kVersionText + "|";
}

// The order matters: setOrientation is ignored after the start, while setCurrentY records an item
// and is dropped before it.
bool openReport(ReportDocument& doc, const Opening& opening) {
    // 1. Name, header and footer.
    doc.setDocumentName(opening.documentName);
    // The leading bar leaves the left part empty. A bar inside headerCentre would move the text
    // after it to the right part.
    doc.setHeader("|" + opening.headerCentre);
    doc.setFooter(opening.footer);
    // 2. Header and footer 16 points, except the strategy tables.
    if (opening.headerSize16) doc.setHeaderFooterSize(kOpeningHeaderSize);
    // Without a value, the orientation the document already has stands.
    if (opening.orientation) doc.setOrientation(*opening.orientation);
    // 3-5. Start; a document that did not start draws nothing.
    doc.start();
    // start() doesn't revive an ended, aborted or failed document, so those return here. One that
    // was already started passes.
    if (doc.state() != DocumentState::Started) return false;
    // 6. The body starts 1000 twips down.
    doc.setTextAlign(kAlignBody);
    // Recorded as the first item of a newly started document, ahead of anything the caller draws.
    doc.setCurrentY(1000);
    return true;
}

// Alignment, size and bold stay in force afterwards, so the caller must set its own type before
// drawing the body. The font name and italic are used as they stand.
void dateLine(ReportDocument& doc, const std::string& dateText) {
    doc.setTextAlign(kAlignDateLine);
    doc.setFontSize(12);
    doc.setBold(true);
    doc.paragraph(dateText);
}

std::string trimmed(const std::string& text) {
    return trimBlanks(text);
}

}  // namespace zb::report
