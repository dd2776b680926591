// The Quillam viewer's printed reports; see quillam_reports.h.
#include "app/quillam/viewer/quillam_reports.h"

#include <algorithm>

#include "common/report/report_kinds.h"
#include "common/report/report_layout.h"
#include "common/report/table_text.h"

namespace zb::quillam {

namespace {

using report::ReportDocument;

constexpr const char* kSummaryFormat =
    "^670|^670|^670|^670|^670|^670|^670|^670|^670|^670|^670|^670|^670|^670|^670|^670|^670;";
constexpr int kSummaryColumns = 17;
constexpr const char* kBetFormatA =
    "^510|^590|^430|^420|^420|^420|^420|^420|^420|^420|^420|^420|^420|^420|^420|^420|^420|^420|^420|^440|^"
    "610|"
    "^580;";
constexpr const char* kBetFormatB =
    "^400|^400|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^"
    "350|"
    "^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^350|^440|^550|^490;";
constexpr const char* kViewerConfigurationFormat = "<2000|>1900;";
constexpr const char* kViewerResultsFormat = "^900|^900|^900|^900|^900|^900|^900|^900|^900|^900|^900|^900;";
constexpr const char* kPerCountFormat = "^900|^900|^900|^900|^900|^900|^900|^900;";

const std::string& cellText(const grid::GridDescription& g, int row, int col) {
    static const std::string none;
    return row >= 0 && row < g.rows() && col >= 0 && col < g.cols() ? g.text(row, col) : none;
}

// The summary's heading rows (the rule pairs, then their columns).
constexpr int kSummaryHeadingRows = 2;
// Light grey, as a Windows colour.
constexpr report::Colour kDifferenceRowShade = 0xE0E0E0;

// A body row that repeats the penetration and the spread of the row above
// holds that row's differences from the first penetration.
bool isDifferenceRow(const grid::GridDescription& g, int row) {
    if (row <= kSummaryHeadingRows) return false;
    const std::string& spread = cellText(g, row, 1);
    return !report::trimmed(spread).empty() && spread == cellText(g, row - 1, 1) &&
           cellText(g, row, 0) == cellText(g, row - 1, 0);
}

// The opening shared by the summary and bet reports: landscape, the header
// "Quillam It! <what> <archive>", the plain footer; then the block start.
bool openTableReport(ReportDocument& doc, const std::string& what, const QuillamTableReport& report) {
    report::Opening opening;
    opening.headerCentre = "Quillam It! " + what + " " + report::trimmed(report.archiveName);
    opening.footer = report::plainFooter(report.productWord);
    opening.orientation = report::Orientation::Landscape;
    if (!report::openReport(doc, opening)) return false;
    report::blockStart(doc);
    return true;
}

// The title block: an empty line, the title in 16-point bold, an empty line.
void title(ReportDocument& doc, const std::string& text) {
    doc.setTextAlign(report::kAlignBody);
    doc.paragraph("");
    doc.setFontSize(16);
    doc.setBold(true);
    doc.paragraph(text);
    doc.paragraph("");
}

}  // namespace

void PrintQuillamSummary(ReportDocument& doc, const QuillamTableReport& report,
                         const grid::GridDescription& summaryGrid) {
    if (!openTableReport(doc, "Summary", report)) return;
    // 2. The date line.
    doc.setTextAlign(report::kAlignDateLine);
    doc.setFontSize(12);
    doc.setBold(true);
    doc.paragraph("");
    doc.paragraph(report.dateText);
    // 3. "Six Deck Optimal Win Rate".
    title(doc, report.decks + " Deck " + report.figure);
    // 4-5. The summary grid from row 0, seventeen columns.
    doc.setFontSize(10);
    doc.setBold(false);
    doc.setTableBorder(report::kBorderAll);
    std::string text = kSummaryFormat;
    for (int r = 0; r < summaryGrid.rows(); ++r) {
        for (int c = 0; c < kSummaryColumns - 1; ++c)
            text += cellText(summaryGrid, r, c) + "|";
        text += cellText(summaryGrid, r, kSummaryColumns - 1) + ";";
    }
    auto parsed = report::parseTableText(text);
    if (auto* table = std::get_if<report::ReportTable>(&parsed)) {
        // A row of differences from the first penetration carries the labels
        // of the row of values above it; shaded, it does not read as a
        // second row of values.
        for (int r = kSummaryHeadingRows + 1; r < summaryGrid.rows(); ++r)
            if (isDifferenceRow(summaryGrid, r))
                for (int c = 1; c <= table->cols(); ++c)
                    table->cell(r + 1, c).back = kDifferenceRowShade;
        table->border = report::kBorderAll;
        doc.table(std::move(*table));
    } else {
        doc.tableText(text);  // the document says what is wrong with it
    }
    // 6. The logo.
    doc.logo(report::LogoRule::Always);
}

const char* betReportFormat(int gridColumns) {
    return gridColumns == kBetGridColumnsOfFormatB ? kBetFormatB : kBetFormatA;
}

void PrintQuillamBetReport(ReportDocument& doc, const QuillamTableReport& report,
                           const grid::GridDescription& betGrid) {
    if (!openTableReport(doc, "Bet Report", report)) return;
    // 2. An empty line in the size in force, then the date line.
    doc.paragraph("");
    report::dateLine(doc, report.dateText);
    // 3. "Six Deck S17 DAS".
    title(doc, report.decks + " Deck " + report.figure);
    // 4-5. Six-point type; every column the grid shows, each count's bets
    // included (columns beyond the format's take its last column's width,
    // and the page sets a table too wide for it smaller).
    doc.setFontSize(6);
    doc.setBold(false);
    const int cols = betGrid.cols();
    std::string text = betReportFormat(cols);
    doc.setTableBorder(report::kBorderAll);
    for (int r = 0; r < betGrid.rows(); ++r) {
        for (int c = 0; c < cols; ++c)
            text += cellText(betGrid, r, c) + (c + 1 < cols ? "|" : ";");
    }
    doc.tableText(text);
    // 6. The logo.
    doc.logo(report::LogoRule::Always);
}

std::string quillamConfigurationText(const QuillamViewerSettings& s) {
    std::string text = kViewerConfigurationFormat;
    text += "Rules|" + s.ruleSet + ";";
    text += "Decks|" + s.decks + ";";
    if (s.roundsChosen && s.roundsEnabled)
        text += "Rounds|" + s.rounds + ";";
    else
        text += "Penetration|" + s.penetration + "%;";
    text += "Set Kelly|" + s.kelly + ";";
    text += "Hands/Hour|" + s.handsPerHour + ";";
    text += "Spread|" + s.spread + ";";
    if (s.backCounting) text += "Backcounting|" + s.backCount + ";";
    text += std::string("Hands|") + (s.twoHands ? "2" : "1") + ";";
    text += "Bankroll|" + s.bankroll + ";";
    return text;
}

std::string quillamResultsText(const grid::GridDescription& g) {
    std::string text = kViewerResultsFormat;
    for (int r = 0; r < g.rows(); ++r) {
        // A group heading spans its columns: printed over the first of them.
        std::string heading;
        bool firstShown = true;
        for (int c = 0; c < g.cols(); ++c) {
            if (g.colWidth(c) == 0) continue;  // hidden by the column chooser
            const bool repeated = r == 0 && !firstShown && cellText(g, 0, c) == heading;
            if (r == 0) heading = cellText(g, 0, c);
            firstShown = false;
            if (r == 0 && (repeated || cellText(g, 0, c) == cellText(g, 1, c)))
                text += " |";
            else
                text += g.text(r, c) + "|";
        }
        text.back() = ';';
    }
    return text;
}

void PrintQuillamReport(ReportDocument& doc, const QuillamViewerReport& report) {
    report::Opening opening;
    opening.headerCentre = report.settings.caption;
    opening.footer = report::quillamViewerFooter();
    opening.orientation = report::Orientation::Portrait;
    if (!report::openReport(doc, opening)) return;
    // 1-2. Block start and the date line.
    report::blockStart(doc);
    doc.setFontSize(8);
    doc.paragraph("");
    report::dateLine(doc, report.dateText);
    doc.paragraph("");
    // 3-5. The configuration.
    doc.setTextAlign(report::kAlignBody);
    doc.paragraph("Configuration");
    doc.setFontSize(10);
    doc.setBold(false);
    doc.setTableBorder(report::kBorderNone);
    doc.tableText(quillamConfigurationText(report.settings));
    // 6. The rules of the archive's game.
    doc.setFontSize(12);
    doc.setBold(true);
    report::describeRules(doc, report.rules, report.reportFontSize);
    // 7. "Results".
    doc.paragraph("");
    doc.setFontSize(12);
    doc.setBold(true);
    doc.paragraph("Results");
    // 8-10. The results grid without its hidden columns.
    doc.setFontSize(8);
    doc.setBold(false);
    doc.setTableBorder(report::kBorderAll);
    static const grid::GridDescription none(0, 0);
    doc.tableText(quillamResultsText(report.results ? *report.results : none));
    doc.paragraph("");
    // 11. The per-count grid from its row 1, each row closed by its side cell.
    doc.setFontSize(8);
    doc.setBold(false);
    doc.setTableBorder(report::kBorderAll);
    std::string perCount = kPerCountFormat;
    if (report.perCount) {
        const grid::GridDescription& g = *report.perCount;
        for (int r = 1; r < g.rows(); ++r) {
            for (int c = 0; c < g.cols(); ++c)
                perCount += g.text(r, c) + "|";
            perCount += (report.perCountSide ? cellText(*report.perCountSide, r, 0) : std::string()) + ";";
        }
    }
    doc.tableText(perCount);
    // 12. The logo.
    doc.logo(report::LogoRule::Always);
}

void PrintQuillamScreen(ReportDocument& doc, const std::string& caption, const report::ReportPicture& capture,
                        int twipsPerPixel) {
    report::Opening opening;
    opening.headerCentre = caption;
    opening.footer = report::quillamViewerFooter();
    opening.orientation = report::Orientation::Landscape;
    if (!report::openReport(doc, opening)) return;
    // 1. The capture at its own size, in the corner of the margins. One
    //    larger than the space inside the margins is scaled down to it,
    //    keeping its proportions, so that it never covers the header's
    //    caption nor runs off the page.
    int w = capture.widthPx * twipsPerPixel;
    int h = capture.heightPx * twipsPerPixel;
    const int roomWide = doc.pageWidth() - doc.rightMargin() - 100 - report::kLeftMargin;
    const int roomHigh = doc.pageHeight() - doc.bottomMargin() - 100 - report::kTopMargin;
    if (w > roomWide || h > roomHigh) {
        const double scale = std::min(static_cast<double>(roomWide) / w, static_cast<double>(roomHigh) / h);
        w = static_cast<int>(w * scale);
        h = static_cast<int>(h * scale);
    }
    report::TwipRect rect;
    rect.left = doc.pageWidth() - doc.rightMargin() - w - 100;
    rect.top = doc.pageHeight() - doc.bottomMargin() - h - 100;
    rect.right = rect.left + w;
    rect.bottom = rect.top + h;
    doc.picture(capture, rect);
    // 3. The body position.
    doc.setTextAlign(report::kAlignBody);
    doc.setCurrentY(1000);
    report::blockStart(doc);
    doc.setTextAlign(report::kAlignBody);
}

}  // namespace zb::quillam
