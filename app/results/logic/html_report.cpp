// The HTML text of a results report; see html_report.h.
#include "app/results/logic/html_report.h"

#include <algorithm>
#include <optional>

#include "app/results/logic/results_report.h"
#include "common/format/number_format.h"
#include "common/report/report_html.h"

namespace zb::results {

namespace {

// Writes a results report as HTML text, piece by piece, for a web page, a forum post or an XML
// file, as HtmlMode says. appendHtmlTablePiece is the centre: it adds the description, then the
// summary or a single grid, then the note, all to one output string. The page headings and the
// set-up part are separate functions that return their own text. Text passes through appendText or
// htmlText, which escape it except in a forum post.
constexpr const char* kHtmlTableStart = "<CENTER><B><TABLE BORDER=2  BGCOLOR=\"#DCDCDC\">";
constexpr const char* kHtmlSetUpTableStart = "<CENTER><B><FONT BOLD><TABLE BORDER=2  BGCOLOR=\"#DCDCDC\">";
constexpr const char* kHtmlTableEnd = "</TABLE></B></CENTER>";
constexpr const char* kHtmlHeadingStart = "<H3 ALIGN=CENTER><FONT COLOR=\"#0000FF\">";
constexpr const char* kHtmlHeadingEnd = "</FONT></H3>";
constexpr const char* kHtmlGreen = " BGCOLOR=\"#00FF00\"";
constexpr const char* kHtmlRed = " BGCOLOR=\"#FF0000\"";
constexpr const char* kHtmlTotalsHeading =
    "<H3 ALIGN=CENTER><FONT "
    "COLOR=\"#0000FF\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Totals</FONT></H3>";
// Table 5 has its own rules in htmlRowHasContent: its column 5 does not count as content, and
// neither does a single blank.
constexpr int kHtmlStreaksTable = 5;
constexpr int kHtmlStreaksSkippedColumn = 5;
constexpr int kHtmlRulesPerRow = 3;

// The grids' numbers read the program's way (one locale for every cell).
std::optional<double> numeric(const std::string& text) {
    static const fmt::FormatLocale locale;
    return fmt::readShownNumber(text, locale);
}

// A negative number starts with its minus sign (after blanks): only such a
// text is read.
bool negativeNumber(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos || text[first] != '-') return false;
    const std::optional<double> value = numeric(text);
    // Compared as a float, so a negative value too small for a float becomes zero and is not
    // marked red.
    return value && static_cast<float>(*value) < 0.0f;
}

// The same line end as htmlLineBreak, but without building a string for each cell. The two must
// stay in step.
std::string_view lineEnd(const HtmlMode& mode) {
    return mode.forumPost ? std::string_view() : std::string_view("\r");
}

// Appends a text as the output takes it, without a copy of its own.
void appendText(std::string& out, const std::string& text, const HtmlMode& mode) {
    const auto special = [](char ch) { return ch == '&' || ch == '<' || ch == '>' || ch == '"'; };
    // Most cells need no escaping and are appended directly. This shortcut is right only while the
    // four characters above cover all that htmlEscaped changes; one added there must be added
    // here.
    if (mode.forumPost || std::none_of(text.begin(), text.end(), special)) {
        out += text;
        return;
    }
    out += report::htmlEscaped(text);
}

// One cell: "<TD", the mark, ">", the text, "</TD>" and the line end.
void appendCell(std::string& out, std::string_view mark, const std::string& text, const HtmlMode& mode) {
    out.append("<TD").append(mark).append(">");
    appendText(out, text, mode);
    out.append("</TD>").append(lineEnd(mode));
}

std::string withoutPercent(std::string text) {
    std::erase(text, '%');
    return text;
}

bool visibleColumn(const grid::GridDescription& g, int col) {
    return g.colWidth(col) != 0;
}

// Row 0 with adjacent equal headings merged into one spanning cell; on the
// table grid only the visible columns take part.
void mergedHeadingRow(std::string& out, const grid::GridDescription& g, bool visibleOnly,
                      const HtmlMode& mode) {
    // An optional, because an empty heading is a real heading and must not be taken for the start
    // of the row.
    std::optional<std::string> pending;
    // Counts the columns beyond the first of a run: three equal headings give run 2 and colspan=3.
    int run = -1;
    const auto appendPending = [&] {
        out += "<TD BGCOLOR=\"#00FF00\"";
        if (run > 0) out.append(" colspan=").append(std::to_string(run + 1));
        out += ">";
        appendText(out, *pending, mode);
        out.append("</TD>").append(lineEnd(mode));
    };
    for (int c = 0; c < g.cols(); ++c) {
        // A hidden column does not break a run, so equal headings on both sides of it still merge.
        if (visibleOnly && !visibleColumn(g, c)) continue;
        const std::string& text = g.text(0, c);
        if (!pending) {
            pending = text;
            run = 0;
        } else if (text == *pending) {
            ++run;
        } else {
            appendPending();
            run = 0;
            pending = text;
        }
    }
    // The loop writes a run only when a different heading follows, so the last run is written
    // here.
    if (pending) appendPending();
}

void descriptionParagraph(std::string& out, const HtmlTableInputs& in, const HtmlMode& mode) {
    // An XML file gets no description paragraph.
    if (mode.xml) return;
    const std::string lineBreak = htmlLineBreak(mode);
    std::string paragraph;
    if (in.table == 0)
        paragraph = std::string("</b>") + kHtmlHeadingStart + "<p><HR></b>" + htmlText(in.title, mode) +
                    kHtmlHeadingEnd + lineBreak;
    else
        paragraph = "<p><HR></b>";
    paragraph += htmlText(in.description, mode);
    if (htmlCumulativeTable(in.table)) paragraph += kCumulativeNote;
    paragraph += "</p>";
    if (mode.includeDescriptions) paragraph += lineBreak + lineBreak;
    out += paragraph;
}

void summaryPiece(std::string& out, const HtmlTableInputs& in, const HtmlMode& mode) {
    // Stands in for a grid that was not supplied: with no rows, the loops write nothing but the
    // surrounding table is still opened and closed.
    static const grid::GridDescription empty(0, 0);
    const std::string lineBreak = htmlLineBreak(mode);
    const grid::GridDescription& seats = in.summary ? *in.summary : empty;
    const grid::GridDescription& strategies = in.strategies ? *in.strategies : empty;
    // Each summary piece of an XML file opens its own "Summary" table.
    if (mode.xml) out += std::string(kHtmlHeadingStart) + "Summary" + kHtmlHeadingEnd + lineBreak;
    out += kHtmlTableStart + lineBreak;
    for (int r = 0; r < seats.rows(); ++r) {
        out += "<TR ALIGN=CENTER";
        // The first two rows are both heading rows and get the green background.
        if (r <= 1) out += kHtmlGreen;
        out += ">";
        if (r == 0) {
            // All columns take part here, hidden or not, as in the body rows of this table.
            mergedHeadingRow(out, seats, false, mode);
        } else {
            for (int c = 0; c < seats.cols(); ++c) {
                const std::string& text = seats.text(r, c);
                // The first column is green whatever it holds; in the others only a negative
                // number gets a colour of its own.
                appendCell(out, c == 0 ? kHtmlGreen : negativeNumber(text) ? kHtmlRed : "", text, mode);
            }
        }
        out += "</TR>";
    }
    out += kHtmlTableEnd;
    out += std::string(kHtmlHeadingStart) + "Strategies" + kHtmlHeadingEnd + lineBreak;
    out += kHtmlTableStart + lineBreak;
    for (int r = 0; r < strategies.rows(); ++r) {
        out += "<TR ALIGN=CENTER";
        if (r <= 1) out += kHtmlGreen;
        out += ">";
        for (int c = 0; c < strategies.cols(); ++c)
            appendCell(out, "", strategies.text(r, c), mode);
        out += "</TR>";
    }
    out += std::string(kHtmlTableEnd) + "<BR>" + kHtmlTableStart + lineBreak;
    out += kHtmlTotalsHeading + lineBreak;
    for (std::size_t i = 0; i < in.runTotals.size(); ++i)
        out += "<TR ALIGN=CENTER><TD>" + htmlText(in.runTotals[i], mode) + "</TD>" + lineBreak + "</TR>";
    out += kHtmlTableEnd;
}

void gridPiece(std::string& out, const HtmlTableInputs& in, const HtmlMode& mode) {
    static const grid::GridDescription empty(0, 0);
    const std::string lineBreak = htmlLineBreak(mode);
    const grid::GridDescription& g = in.grid ? *in.grid : empty;
    // An estimate of 24 characters a cell, to save repeated growth of the string; a longer text
    // simply makes it grow.
    out.reserve(out.size() + static_cast<std::size_t>(g.rows()) * static_cast<std::size_t>(g.cols()) * 24 +
                512);
    out += kHtmlTableStart + lineBreak;
    std::string title = "<TR><TD colspan = " + std::to_string(g.cols()) +
                        " ALIGN=CENTER bgcolor =\"#000000\"><font color=#ffffff  face=\"Arial, Helvetica, "
                        "sans-serif\"><b>" +
                        htmlText(in.seatPrefix + in.title, mode) + "</b></FONT></TD></TR>";
    if (mode.includeDescriptions) title += lineBreak + lineBreak;
    out += title;
    for (int r = 0; r < g.rows(); ++r) {
        // Rows with nothing but blanks, dashes and zeros are left out of the output.
        if (!htmlRowHasContent(g, r, in.table)) continue;
        // The background of column 1 decides for the whole row; a grid with a single column counts
        // as having none.
        const grid::Colour back = g.cols() > 1 ? g.cell(r, 1).back : grid::colours::kNone;
        out += "<TR ALIGN=CENTER";
        if (back == grid::colours::kLightGrey || back == grid::colours::kNone) out += kHtmlGreen;
        out += ">";
        if (r == 0) {
            mergedHeadingRow(out, g, true, mode);
        } else {
            for (int c = 0; c < g.cols(); ++c) {
                if (!visibleColumn(g, c)) continue;
                const std::string& text = g.text(r, c);
                // The percent sign is removed before the number is read, so -1.5% is tested as
                // -1.5 and turns red. Column 0 holds the row's heading and is not tested.
                const bool red =
                    c > 0 && (text.find('%') == std::string::npos ? negativeNumber(text)
                                                                  : negativeNumber(withoutPercent(text)));
                appendCell(out, c == 0 ? kHtmlGreen : red ? kHtmlRed : "", text, mode);
            }
        }
        out += "</TR>";
    }
    out += kHtmlTableEnd;
}

}  // namespace

std::string htmlLineBreak(const HtmlMode& mode) {
    return mode.forumPost ? std::string() : std::string("\r");
}

// A forum post takes the text as it is; the other modes get it escaped.
std::string htmlText(const std::string& text, const HtmlMode& mode) {
    return mode.forumPost ? text : report::htmlEscaped(text);
}

std::string htmlPageHeading(const std::string& setupName, const std::string& dateAndTime,
                            const HtmlMode& mode) {
    const std::string lineBreak = htmlLineBreak(mode);
    return "<H2 ALIGN=CENTER><FONT COLOR=\"#0000FF\">" + htmlText(setupName, mode) + "</FONT></H2>" +
           lineBreak + kHtmlHeadingStart + htmlText(dateAndTime, mode) + kHtmlHeadingEnd + lineBreak;
}

std::string xmlPageHeading(const std::string& setupName, const std::string& dateAndTime) {
    const auto first = setupName.find_first_not_of(' ');
    // A name of blanks only becomes an empty string; without this case substr would be called with
    // a start beyond the end and throw.
    const std::string trimmed = first == std::string::npos
                                    ? std::string()
                                    : setupName.substr(first, setupName.find_last_not_of(' ') - first + 1);
    return "\r    <name>" + report::htmlEscaped(trimmed) + "</name>\r    <date>" +
           report::htmlEscaped(dateAndTime) + "</date>\r";
}

std::string htmlSetupPart(const std::array<std::string, 8>& configurationValues,
                          const std::vector<report::RuleEntry>& rules, const HtmlMode& mode) {
    // An XML file has no set-up part; xmlPageHeading writes only the name and the date.
    if (mode.xml) return {};
    const std::string lineBreak = htmlLineBreak(mode);
    std::string out =
        std::string(kHtmlHeadingStart) + "Configuration" + kHtmlHeadingEnd + kHtmlSetUpTableStart + lineBreak;
    for (std::size_t i = 0; i < kConfigurationLabels.size(); ++i) {
        out += std::string("<TR ALIGN=LEFT><TD>") + kConfigurationLabels[i] + "</TD><TD ALIGN=RIGHT>" +
               htmlText(configurationValues[i], mode) + (i == 0 ? "</TD></TR>" : "</TD>") + lineBreak;
    }
    out += "</TR></TABLE></CENTER>";
    out += std::string(kHtmlHeadingStart) + "Rules" + kHtmlHeadingEnd + kHtmlSetUpTableStart + lineBreak;
    std::string row = "<TR ALIGN=CENTER>";
    int cells = 0;
    for (const report::RuleEntry& rule : rules) {
        if (rule.marked)
            row += "<TD BGCOLOR=\"#00FF00\"><U>" + htmlText(rule.text, mode) +
                   (mode.forumPost ? "</U>[/color]</TD>" : "</U></TD>");
        else
            row += "<TD>" + htmlText(rule.text, mode) + "</TD>";
        // A row is written out after every third rule, so seven rules fill rows of 3, 3 and 1.
        if (++cells == kHtmlRulesPerRow) {
            out += row + "</TR>";
            row = "<TR ALIGN=CENTER>";
            cells = 0;
        }
    }
    // The last row is written even when it is empty, which happens when the number of rules is a
    // multiple of three.
    out += row + "</TR></TABLE>";
    return out;
}

// Appends to the caller's string, so a report of many tables can grow in one buffer. Table 0 is
// the summary with its strategies and totals; other numbers print one grid.
void appendHtmlTablePiece(std::string& out, const HtmlTableInputs& in, const HtmlMode& mode) {
    descriptionParagraph(out, in, mode);
    if (in.table == 0)
        summaryPiece(out, in, mode);
    else
        gridPiece(out, in, mode);
    if (in.note.empty()) return;
    if (mode.xml)
        out.append("\r    <note>").append(report::htmlEscaped(in.note)).append("</note>\r");
    else
        // A forum post keeps no paragraph marks: a blank line ends the note.
        out.append("<p>")
            .append(htmlText(in.note, mode))
            .append("</p>")
            .append(mode.forumPost ? std::string("\r\n\r\n") : htmlLineBreak(mode));
}

// The same piece as a string of its own, for a caller that has no buffer to extend.
std::string htmlTablePiece(const HtmlTableInputs& in, const HtmlMode& mode) {
    std::string out;
    appendHtmlTablePiece(out, in, mode);
    return out;
}

// Decides which descriptions get the cumulative note: tables 18 to 23, 116 and 117.
bool htmlCumulativeTable(int table) {
    return (table >= 18 && table <= 23) || table == 116 || table == 117;
}

// Starts at column 1, since a row heading alone is not content. A cell of 0.00 does not keep the
// row, while text that cannot be read as a number does, and so a row of column headings stays.
bool htmlRowHasContent(const grid::GridDescription& g, int row, int table) {
    for (int c = 1; c < g.cols(); ++c) {
        if (table == kHtmlStreaksTable && c == kHtmlStreaksSkippedColumn) continue;
        const std::string& text = g.text(row, c);
        if (text.empty() || text == "-") continue;
        if (table == kHtmlStreaksTable && text == " ") continue;
        const std::optional<double> value = numeric(text);
        if (!value || *value != 0) return true;
    }
    return false;
}

}  // namespace zb::results
