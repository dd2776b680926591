// The HTML rendering of a report; see report_html.h.
#include "common/report/report_html.h"

#include <cstdio>

#include "common/records/field_text.h"
#include "common/records/file_io.h"

namespace zb::report {

namespace {

// CSS counts 96 pixels to the inch, and 1440 / 96 = 15.
constexpr int kTwipsPerCssPixel = 15;

// Turns each three bytes into four digits of six bits. Bytes missing from the last group count as
// zero and their digits become '=': the single byte 77 gives "TQ==".
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups of three: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t a = bytes[i];
        const std::uint32_t b = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const std::uint32_t c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const std::uint32_t triple = (a << 16) | (b << 8) | c;
        out += digits[(triple >> 18) & 63];
        out += digits[(triple >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(triple >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[triple & 63] : '=';
    }
    return out;
}

// Red is in the low byte, so it is written first: 0x0000FF becomes "#ff0000". The buffer holds
// exactly the '#', six digits and the closing NUL.
std::string cssColour(Colour colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return text;
}

// Adding a half before the cast rounds lengths of zero or more to the nearest pixel: 100 twips is
// 6.67 pixels and gives 7, and a 12240 twip page gives 816.
int px(double twips) {
    return static_cast<int>(twips / kTwipsPerCssPixel + 0.5);
}

// The result goes inside a style attribute in double quotes, which is why the font name is escaped
// and set in single quotes. "%g" drops needless zeros: 12 gives "12pt", 10.5 gives "10.5pt".
std::string fontStyle(const FontState& font) {
    char size[32];
    std::snprintf(size, sizeof size, "%gpt", font.size);
    std::string style = "font-family:'" + htmlEscaped(font.name) + "',sans-serif;font-size:" + size + ";";
    style += font.bold ? "font-weight:bold;" : "font-weight:normal;";
    if (font.italic) style += "font-style:italic;";
    return style;
}

const char* textAlign(int setting) {
    return setting == kAlignDateLine ? "right" : "left";
}

const char* columnAlign(ColumnAlign align) {
    switch (align) {
        case ColumnAlign::Right:
            return "right";
        case ColumnAlign::Centre:
            return "center";
        default:
            return "left";
    }
}

// `style` is inserted unescaped, so callers must pass only CSS that holds no double quote.
std::string imageTag(const std::vector<std::uint8_t>& png, const std::string& style) {
    return "<img style=\"" + style + "\" src=\"data:image/png;base64," + base64(png) + "\" alt=\"\">";
}

// Cells are addressed from 1 but columns() from 0, hence the "- 1" at each column lookup.
void appendTable(std::string& html, const TableItem& item) {
    const ReportTable& t = item.table;
    // A border style other than kBorderAll is rendered without borders.
    const std::string border = t.border == kBorderAll ? "border:1px solid #000;" : "border:none;";
    html += "<table style=\"border-collapse:collapse;" + fontStyle(item.font) + "\">\n";
    for (int r = 1; r <= t.rows(); ++r) {
        html += "<tr>";
        for (int c = 1; c <= t.cols(); ++c) {
            const TableCell& cell = t.cell(r, c);
            // A covered cell gets no tag, because the colspan of the spanning cell already fills
            // its place. Writing it would push the rest of the row to the right.
            if (cell.covered) continue;
            // A spanning cell is as wide as its columns together: two of 1440 twips make 2880, or
            // 192 pixels. The span must end within the table's columns, since the lookup isn't
            // checked.
            double width = 0;
            for (int k = c; k < c + cell.span; ++k)
                width += t.columns()[static_cast<std::size_t>(k - 1)].width;
            std::string style = border + "padding:1px 3px;width:" + std::to_string(px(width)) + "px;";
            style += "text-align:";
            // (A group heading stands centred over the columns it spans.)
            style += t.cellAlignment == kCellAlignRightCentre
                         ? (cell.span > 1 ? "center" : "right")
                         : columnAlign(t.columns()[static_cast<std::size_t>(c - 1)].align);
            style += ";";
            // kNoColour writes no CSS, which leaves the browser's own colour in place.
            if (cell.back != kNoColour) style += "background:" + cssColour(cell.back) + ";";
            if (cell.fore != kNoColour) style += "color:" + cssColour(cell.fore) + ";";
            html += "<td";
            if (cell.span > 1) html += " colspan=\"" + std::to_string(cell.span) + "\"";
            html += " style=\"" + style + "\">" + htmlEscaped(cell.text) + "</td>";
        }
        html += "</tr>\n";
    }
    html += "</table>\n";
}

// `where` becomes the table's class. Three cells are written even when parts are empty, so each
// part keeps its column. The page number is put in before escaping.
void appendHeaderOrFooter(std::string& html, const std::string& text, double size, int page,
                          const char* where) {
    const ThreeParts parts = splitThreeParts(text);
    char points[32];
    std::snprintf(points, sizeof points, "%gpt", size);
    html += std::string("<table class=\"") + where +
            "\" style=\"width:100%;font-family:Arial,sans-serif;font-size:" + points + "\"><tr>";
    html += "<td style=\"text-align:left\">" + htmlEscaped(withPageNumber(parts.left, page)) + "</td>";
    html += "<td style=\"text-align:center\">" + htmlEscaped(withPageNumber(parts.centre, page)) + "</td>";
    html += "<td style=\"text-align:right\">" + htmlEscaped(withPageNumber(parts.right, page)) + "</td>";
    html += "</tr></table>\n";
}

}  // namespace

std::string htmlEscaped(const std::string& text) {
    return markupEscaped(text);
}

// A document that isn't printable still gives a complete HTML page with its title, but an empty
// body. One that ended without items gives a single page with header and footer.
std::string reportHtml(const ReportDocument& doc, const std::vector<std::uint8_t>& logoPng) {
    std::string html = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                       htmlEscaped(doc.documentName()) + "</title>\n</head>\n<body>\n";
    const int pageWidth = px(doc.pageWidth());
    const int pageHeight = px(doc.pageHeight());
    int page = 1;
    // Both lambdas capture `page` by reference, so each call uses the number current at that
    // moment.
    auto openPage = [&] {
        html += "<div class=\"page\" style=\"position:relative;width:" + std::to_string(pageWidth) +
                "px;min-height:" + std::to_string(pageHeight) + "px;margin-bottom:24px\">\n";
        appendHeaderOrFooter(html, doc.header(), doc.headerFooterSize(), page, "header");
    };
    auto closePage = [&] {
        appendHeaderOrFooter(html, doc.footer(), doc.headerFooterSize(), page, "footer");
        html += "</div>\n<hr style=\"page-break-after:always\">\n";
    };
    if (doc.printable()) {
        openPage();
        // Position and block start items match no branch. Paragraphs and tables simply follow one
        // another, and a new page comes only from a recorded page break; a long page grows past
        // its minimum height.
        for (const ReportItem& item : doc.items()) {
            if (const auto* p = std::get_if<ParagraphItem>(&item)) {
                // "pre-wrap" keeps runs of blanks and line breaks. The "&nbsp;" gives an empty
                // paragraph the height of a line, as an empty one would collapse.
                html += "<p style=\"margin:0;white-space:pre-wrap;" + fontStyle(p->font) +
                        "text-align:" + textAlign(p->align) + "\">" +
                        (p->text.empty() ? std::string("&nbsp;") : htmlEscaped(p->text)) + "</p>\n";
            } else if (const auto* t = std::get_if<TableItem>(&item)) {
                appendTable(html, *t);
            } else if (const auto* pic = std::get_if<PictureItem>(&item)) {
                // The offsets count from the page's div, whose "position:relative" makes it the
                // anchor. A picture takes no room in the flow, so the text doesn't move aside for
                // it.
                html += imageTag(pic->picture.png,
                                 "position:absolute;left:" + std::to_string(px(pic->rect.left)) +
                                     "px;top:" + std::to_string(px(pic->rect.top)) +
                                     "px;width:" + std::to_string(px(pic->rect.width())) +
                                     "px;height:" + std::to_string(px(pic->rect.height())) + "px") +
                        "\n";
            } else if (std::holds_alternative<PageBreakItem>(item)) {
                // The page is closed before the count goes up, so its footer still carries its own
                // number and the next header the new one.
                closePage();
                ++page;
                openPage();
            } else if (std::holds_alternative<LogoItem>(item) && !logoPng.empty()) {
                // The logo stands in the flow at its place among the items, against the right
                // edge.
                html += "<div style=\"text-align:right\">" + imageTag(logoPng, "") + "</div>\n";
            }
        }
        // A page break closes only the page before it, so the last page is closed here.
        closePage();
    }
    html += "</body>\n</html>\n";
    return html;
}

void writeReportHtml(const std::filesystem::path& file, const ReportDocument& doc,
                     const std::vector<std::uint8_t>& logoPng) {
    // The whole text is built before the file is touched.
    const std::string html = reportHtml(doc, logoPng);
    writeFileAtomic(file, Bytes(html.begin(), html.end()));
}

}  // namespace zb::report
