// The HTML text of a results report, piece by piece: the page's heading
// lines, the set-up part (Configuration and Rules), and one piece per
// results table and seat, taken from the grid descriptions the results
// window's drawing builds for that table and seat (never from the widgets).
//
// The XML file and the forum post are made from this very text by fixed
// replacements (report_conversions.h), so every literal here is written
// character for character, with its blanks, its case and its unbalanced
// tags. Lines end with a single carriage return; a forum post has no line
// ends at all.
//
// Texts taken from set-ups, grids and titles are escaped (&, <, >, ") in the
// HTML and XML outputs, so that a name from an imported archive carries no
// markup; the forum post, plain text, takes them as they are. The literals
// are never escaped. Text is UTF-8.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/grid/grid_description.h"
#include "common/report/rules_description.h"

namespace zb::results {

struct HtmlMode {
    bool xml = false;                  // the text becomes XML afterwards
    bool forumPost = false;            // the text becomes a forum post afterwards
    bool includeDescriptions = false;  // "Include descriptions before tables"
};

inline constexpr const char* kHtmlHeadTemplate = "simhtml2.txt";
inline constexpr const char* kHtmlTailTemplate = "simhtml3.txt";
inline constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<report>";
inline constexpr const char* kXmlEnd = "</report>";

// A single carriage return, or nothing for a forum post.
std::string htmlLineBreak(const HtmlMode& mode);

// A text as the output takes it: escaped, except in a forum post.
std::string htmlText(const std::string& text, const HtmlMode& mode);

// The heading lines after the template: the set-up's name (all its
// characters, trailing blanks kept) and the date and time.
std::string htmlPageHeading(const std::string& setupName, const std::string& dateAndTime,
                            const HtmlMode& mode);

// The XML head after the declaration: the trimmed name and the date and time.
std::string xmlPageHeading(const std::string& setupName, const std::string& dateAndTime);

// The set-up part: the eight configuration values (by kConfigurationLabels)
// and the rule entries in their order of collection, unsorted, three to a
// row, the marked ones green. An XML export writes nothing for it.
std::string htmlSetupPart(const std::array<std::string, 8>& configurationValues,
                          const std::vector<report::RuleEntry>& rules, const HtmlMode& mode);

// One results table for one seat.
struct HtmlTableInputs {
    int table = 0;            // 0 the summary, otherwise the table's number
    std::string title;        // the table's title
    std::string seatPrefix;   // "Seat #2: " and the like; "" for tables 0, 16 and 17
    std::string description;  // the table's description
    // The table grid; for the summary the seat summary grid, the strategies
    // grid and the four run totals.
    const grid::GridDescription* grid = nullptr;
    const grid::GridDescription* summary = nullptr;
    const grid::GridDescription* strategies = nullptr;
    std::array<std::string, 4> runTotals{};
    // What the table says of its units (ResultsTableView::unitsNote), written
    // under it: a paragraph in HTML and in the forum post, a "<note>" in XML.
    std::string note;
};
std::string htmlTablePiece(const HtmlTableInputs& in, const HtmlMode& mode);
// The same, appended to `out` (an export's body grows without copies).
void appendHtmlTablePiece(std::string& out, const HtmlTableInputs& in, const HtmlMode& mode);

// The description's closing note, for the cumulative tables 18 to 23, 116
// and 117.
bool htmlCumulativeTable(int table);

// Whether a grid row is written: some cell from column 1 on holds a text
// other than "", "-" or a number equal to 0 (table 5: column 5 and single
// blanks never count).
bool htmlRowHasContent(const grid::GridDescription& grid, int row, int table);

}  // namespace zb::results
