// The printed reports of the Quillam viewer, ready for the viewer to call:
// the summary table (kind 19) and the bet report (kind 20), landscape, from
// its summary and bet-report grids; the viewer report (kind 77), portrait:
// the calculator's configuration, the rules description, the results grid
// without its hidden columns and the per-count grid; and the screen print
// (kind 78), landscape: a capture of the viewer's window in the corner of the
// margins, scaled down to the space inside them when it is larger. Each
// closes with the logo (the screen print has none).
//
// Plain functions of grid descriptions and a settings struct; each draws
// into a document under the page set-up and leaves it open for the caller.
#pragma once

#include <string>
#include <vector>

#include "common/grid/grid_description.h"
#include "common/report/report_document.h"
#include "common/report/rules_description.h"

namespace zb::quillam {

// What the summary and bet reports print besides their grids.
struct QuillamTableReport {
    std::string archiveName;  // the archive's name (trimmed for the header)
    std::string productWord = "ZbData";
    std::string dateText;
    std::string decks;   // the panel's deck count ("Six")
    std::string figure;  // summary: the figure shown ("Optimal Win Rate"); bets: the rule set ("S17 DAS")
};

void PrintQuillamSummary(report::ReportDocument& doc, const QuillamTableReport& report,
                         const grid::GridDescription& summaryGrid);
void PrintQuillamBetReport(report::ReportDocument& doc, const QuillamTableReport& report,
                           const grid::GridDescription& betGrid);

// The bet report's two formats: 42 grid columns take format B (40 column
// widths), any other count format A (22 widths). Every grid column is
// printed; those beyond the format's take its last width.
inline constexpr int kBetGridColumnsOfFormatB = 42;
const char* betReportFormat(int gridColumns);

// The calculator's settings as the viewer report's configuration reads them.
struct QuillamViewerSettings {
    std::string caption;  // the viewer's window caption: the page header
    std::string ruleSet;  // "S17 DAS"
    std::string decks;    // "Six"
    bool roundsChosen = false;
    bool roundsEnabled = false;
    std::string rounds;
    std::string penetration;
    std::string kelly;
    std::string handsPerHour;
    std::string spread;
    bool backCounting = false;
    std::string backCount;
    bool twoHands = false;
    std::string bankroll;
};

struct QuillamViewerReport {
    QuillamViewerSettings settings;
    std::string dateText;
    std::vector<report::RuleEntry> rules;                 // of the archive's set-up under the chosen rules
    int reportFontSize = 0;                               // the program's report size; 0 when never set
    const grid::GridDescription* results = nullptr;       // GB
    const grid::GridDescription* perCount = nullptr;      // GA
    const grid::GridDescription* perCountSide = nullptr;  // GCB: closes each per-count row
};

void PrintQuillamReport(report::ReportDocument& doc, const QuillamViewerReport& report);
// The configuration table's text.
std::string quillamConfigurationText(const QuillamViewerSettings& settings);
// The results table's text: visible columns only, a heading that spans both
// heading rows printed once (in the second).
std::string quillamResultsText(const grid::GridDescription& results);

void PrintQuillamScreen(report::ReportDocument& doc, const std::string& caption,
                        const report::ReportPicture& capture, int twipsPerPixel);

}  // namespace zb::quillam
