// The XML and forum-post conversions; see report_conversions.h.
#include "app/results/logic/report_conversions.h"

#include <cctype>

namespace zb::results {

namespace {

constexpr std::string_view kCR = "\r";

// A table's black title cell across the table: "<TD colspan = " and the
// column count, then this, the title and "</b></FONT></TD>".
constexpr std::string_view kTitleCellRest =
    " ALIGN=CENTER bgcolor =\"#000000\"><font color=#ffffff  face=\"Arial, Helvetica, sans-serif\"><b>";

// Every occurrence of `prefix`, a decimal number of at least `least`, and
// `suffix` replaced by `to`, in one pass.
std::string replacedNumbered(std::string_view text, std::string_view prefix, std::string_view suffix,
                             std::string_view to, long least) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(prefix, from);
        if (at == std::string_view::npos) break;
        std::size_t end = at + prefix.size();
        long number = 0;
        std::size_t digits = 0;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) && digits < 9) {
            number = number * 10 + (text[end] - '0');
            ++end;
            ++digits;
        }
        if (digits > 0 && number >= least && text.substr(end, suffix.size()) == suffix) {
            out.append(text.substr(from, at - from));
            out.append(to);
            from = end + suffix.size();
        } else {
            out.append(text.substr(from, at + 1 - from));
            from = at + 1;
        }
    }
    out.append(text.substr(from));
    return out;
}

// Puts `insert` before the first `before` that follows each `marker`; the
// search goes on behind the insertion. A marker with nothing after it is
// left as it is.
std::string insertedAfterMarkers(std::string_view text, std::string_view marker, std::string_view before,
                                 std::string_view insert) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(marker, from);
        if (at == std::string_view::npos) break;
        const std::size_t end = text.find(before, at + marker.size());
        if (end == std::string_view::npos) break;
        out.append(text.substr(from, end - from));
        out.append(insert);
        from = end;
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace

std::string replacedAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    if (from.empty()) return std::string(text);
    out.reserve(text.size());
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(from, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string convertToXml(std::string_view html) {
    const std::string tableStart = "    <table name=\"";
    const std::string col = "            <col>";
    std::string t = replacedAll(html, "</B></FONT></TD></TR>", "</B></FONT></TD>");
    t = replacedAll(t, "</b></FONT></TD></TR>", "</b></FONT></TD>");
    // A table's black title row, of any column count, starts the table.
    t = replacedNumbered(t, "<TR><TD colspan = ", kTitleCellRest, tableStart, 0);
    t = replacedAll(t, "<H3 ALIGN=CENTER><FONT COLOR=\"#0000FF\">", tableStart);
    t = replacedAll(t, "<TR ALIGN=LEFT>", "        <row>\r");
    t = replacedAll(t, "<TD>", col);
    t = replacedNumbered(t, "<TD BGCOLOR=\"#00FF00\" colspan=", ">", col, 2);
    t = replacedAll(t, "</TR></TABLE></CENTER>", "");
    t = replacedAll(t, "&nbsp;", "");
    t = replacedAll(t, "<TR ALIGN=CENTER>", "\r        <row>\r");
    t = replacedAll(t, "<TD BGCOLOR=\"#00FF00\">", col);
    t = replacedAll(t, "</TABLE></B></CENTER> ", "\r    </table>\r");
    t = replacedAll(t, "<CENTER><B><TABLE BORDER=2  BGCOLOR=\"#DCDCDC\">", "");
    t = replacedAll(t, "<TR ALIGN=CENTER BGCOLOR=\"#00FF00\">", "        <row>\r");
    t = replacedAll(t, "</TABLE></B></CENTER>", "\r    </table>\r");
    t = replacedAll(t, "</TR>", "\r        </row>\r");
    t = replacedAll(t, "<TR>", "        <row>\r");
    t = replacedAll(t, "<TD BGCOLOR=\"#FF0000\">", col);
    t = replacedAll(t, "<BR>", kCR);
    t = replacedAll(t, "Units\rW/L", "Units W/L");
    t = replacedAll(t, "</TD>", "            </col>");
    // Twenty passes, each taking one blank from every run before "</col>".
    for (int pass = 0; pass < 20; ++pass)
        t = replacedAll(t, " </col>", "</col>");
    t = replacedAll(t, "</b></FONT></col>", "\">");
    t = replacedAll(t, "</FONT></H3>", "\">\r");
    return replacedAll(t, "\r\r", kCR);
}

std::optional<std::string> makeForumPost(std::string_view html) {
    if (html.size() > kForumPostLimit) return std::nullopt;
    static const std::pair<std::string_view, std::string_view> kReplacements[] = {
        {"</FONT></H2>", "[/color][/b]"},
        {"</FONT></H3>", "[/color][/b]"},
        {"<TABLE BORDER=2  BGCOLOR=\"#DCDCDC\">", "[table]"},
        {"</TABLE>", "[/TABLE]"},
        {"</TD><TR ALIGN=LEFT>", "[/TD][/TR][TR]"},
        {"</TD><TR ALIGN=RIGHT>", "[/TD][/TR][TR]"},
        {"</TD><TR ALIGN=CENTER>", "[/TD][/TR][TR]"},
        {"</TD><TR>", "[/TD][/TR][TR]"},
        {"<TR ALIGN=LEFT>", "[TR]"},
        {"<TR ALIGN=RIGHT>", "[TR]"},
        {"<TR ALIGN=CENTER>", "[TR]"},
        {"<TD ALIGN=LEFT>", "[TD]"},
        {"<TD ALIGN=RIGHT>", "[TD]"},
        {"<TD ALIGN=CENTER>", "[TD]"},
        {"<TR>", "[TR]"},
        {"<TD>", "[TD]"},
        {"</TR>", "[/TR]"},
        {"</TD>", "[/TD]"},
        {"</CENTER>", ""},
        {"<CENTER>", ""},
        {"</U>", "[/U]"},
        {"<U>", "[U]"},
        {"</B>", "[/B]"},
        {"<B>", "[B]"},
        {"</b>", ""},
        {"<TD BGCOLOR=\"#00FF00\">", "[TD][color=#00FF00]"},
        {"[/font]", "[/color]"},
        {"<FONT BOLD>", ""},
        {"<font color=#00FF00>", "[color=#00FF00]"},
        {"<p>", ""},
        {"</p>", ""},
        {"<HR>", ""},
        {"<H2 ALIGN=CENTER><FONT COLOR=\"#0000FF\">", "[b][color=#0000FF]"},
        {"<H3 ALIGN=CENTER><FONT COLOR=\"#0000FF\">", "[b][color=#0000FF]"},
    };
    // A table's title cell is a bold cell of the post.
    std::string t = replacedNumbered(html, "<TD colspan = ", kTitleCellRest, "[TD][b]", 0);
    t = replacedAll(t, "</b></FONT></TD>", "[/b][/TD]");
    for (const auto& [from, to] : kReplacements)
        t = replacedAll(t, from, to);
    // Green heading cells spanning 2 to 15 columns.
    for (int span = 2; span <= 15; ++span)
        t = replacedAll(t, "<TD BGCOLOR=\"#00FF00\" colspan=" + std::to_string(span) + ">", "[TD]");
    t = replacedAll(t, "&nbsp;", "");
    t = replacedAll(t, "<TR ALIGN=CENTER BGCOLOR=\"#00FF00\">", "[TR]");
    t = replacedAll(t, "<TD BGCOLOR=\"#FF0000\">", "[TD][color=#FF0000]");
    t = replacedAll(t, "<BR>", "");
    t = replacedAll(t, "Units\rW/L", "Units W/L");
    // The colour of a coloured cell ends with the cell.
    t = insertedAfterMarkers(t, "[TD][color=#", "[/TD]", "[/color]");
    // A cell tag left over is closed before its ">".
    return insertedAfterMarkers(t, "<TD", ">", "[/TD]");
}

}  // namespace zb::results
