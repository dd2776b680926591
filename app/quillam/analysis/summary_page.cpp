// The summary table's book page (see summary_page.h).
#include "app/quillam/analysis/summary_page.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <system_error>

#include "common/records/file_io.h"

namespace zb::quillam::summary {

namespace {

// Turns the summary grid into a web page: PrintVSK takes the table head from the template,
// summaryPageText puts the grid's body rows after it, and the finished text replaces the old page.
// The head has to open the table, because the page code closes it without opening one. The bold
// pattern counts in grid rows and columns, both starting at 2 below and beside the headings, and a
// cell is bold where its row and its column both are.
bool boldRow(int row) {
    static constexpr int kRows[] = {2, 3, 4, 5, 7, 9, 11, 13, 15, 17, 19, 21};
    return std::find(std::begin(kRows), std::end(kRows), row) != std::end(kRows);
}

bool boldCol(int col) {
    static constexpr int kCols[] = {2, 3, 5, 7, 9, 11, 13, 15, 17, 19};
    return std::find(std::begin(kCols), std::end(kCols), col) != std::end(kCols);
}

// Strips blanks alone, so line breaks and tabs at either end stay. An empty text, or one made up
// of blanks, gives the empty text.
std::string trimmedSpaces(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string boldCell(const std::string& text) {
    return "<td align='center'><b>" + text + "</b></td>";
}

std::string plainCell(const std::string& text) {
    return "<td align='center'><font size=-1>" + text + "</font></td>";
}

}  // namespace

std::filesystem::path defaultBookFolder(const std::filesystem::path& dataFolder) {
    return dataFolder / kBookFolderName;
}

std::string summaryPageText(const grid::GridDescription& GS, const std::string& tableHead) {
    std::string page =
        "<html><head><title>Untitled Document</title><meta http-equiv='Content-Type' content='text/html; "
        "charset=iso-8859-1'></head><body bgcolor='#FFFFFF' text='#000000'>";
    page += "<h3>";
    page += "Table 10.104 1-Deck SCORE Summary";
    page += "</h3>";
    page += tableHead;
    // Rows 0 and 1 of the grid are its headings, which the table head replaces, so the body starts
    // at row 2.
    for (int row = 2; row < GS.rows(); ++row) {
        page += "<tr>";
        for (int col = 0; col < GS.cols(); ++col) {
            if (GS.colWidth(col) == 0) continue;
            const std::string& text = GS.text(row, col);
            if (col <= 1)
                page += "<td bgcolor='#CCCCCC' align='center'>" + text + "</td>";
            else if (boldRow(row) && boldCol(col))
                page += boldCell(text);
            else
                page += plainCell(text);
        }
        // The two closing cells take the column numbers just past the grid, so the bold pattern
        // runs on: with 17 grid columns they are 17, bold in a bold row, and 18, plain.
        for (int col = GS.cols(); col <= GS.cols() + 1; ++col)
            page += boldRow(row) && boldCol(col) ? boldCell("X") : plainCell("X");
        page += "</tr>";
    }
    page += "</table>";
    page += "</body></html>";
    return page;
}

std::string shippedSummaryTableHead() {
    std::string head =
        "<table border='1' cellspacing='0' cellpadding='2'>\n<tr><td bgcolor='#CCCCCC' rowspan='2' "
        "colspan='2' align='center'>Pen. / Spread</td>";
    static const char* const kTop[] = {"S17", "S17", "S17", "S17", "H17", "H17", "H17", "H17"};
    static const char* const kSecond[] = {"S17", "DAS", "LS", "DAS LS", "H17", "DAS", "LS", "DAS LS"};
    // The spans have to add up to the cells of a body row: 2 for the corner, 1 for the first pair,
    // which has no difference column, 2 for each of the other seven and 2 over the closing cells,
    // 19 in all. The corner also spans both heading rows, so the second row starts with the pairs.
    for (int pair = 0; pair < 8; ++pair)
        head += std::string("<td align='center' colspan='") + (pair == 0 ? "1" : "2") + "'><b>" + kTop[pair] +
                "</b></td>";
    head += "<td colspan='2'></td></tr>\n<tr>";
    for (int pair = 0; pair < 8; ++pair)
        head += std::string("<td align='center' colspan='") + (pair == 0 ? "1" : "2") + "'><b>" +
                kSecond[pair] + "</b></td>";
    head += "<td colspan='2'></td></tr>\n";
    return head;
}

std::string PrintVSK(const grid::GridDescription& GS, const std::filesystem::path& bookFolder,
                     const std::filesystem::path& dataFolder) {
    // 1. The scratch page of earlier runs goes, whatever happens.
    std::error_code ignored;
    std::filesystem::remove(bookFolder / kSummaryPageScratch, ignored);
    // 2. The table head: the template's first characters, trimmed.
    std::string head;
    try {
        // A book folder that does not exist skips the search, so the data folder's template is
        // read and the missing folder is reported further down.
        const std::optional<std::filesystem::path> own =
            std::filesystem::is_directory(bookFolder) ? findFileNoCase(bookFolder, kSummaryPageTemplate)
                                                      : std::nullopt;
        const Bytes bytes = readWholeFile(own ? *own : dataFilePath(dataFolder, kSummaryPageTemplate));
        // The cut comes before the trim, so leading blanks count towards the length. A shorter
        // template is taken whole.
        const std::size_t length = std::min(bytes.size(), kTemplateLength);
        head = trimmedSpaces(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)));
    } catch (const std::exception& e) {
        return std::string(e.what()) + ". The summary page was not written.";
    }
    // 3.-5. The page, written aside and renamed, into a folder that exists.
    if (!std::filesystem::is_directory(bookFolder, ignored))
        return "The book folder " + bookFolder.string() +
               " does not exist. The summary page was not written.";
    const std::string page = summaryPageText(GS, head);
    try {
        writeFileAtomic(bookFolder / kSummaryPageFile, Bytes(page.begin(), page.end()));
    } catch (const std::exception& e) {
        return std::string(e.what()) + ". The summary page was not written.";
    }
    return "";
}

}  // namespace zb::quillam::summary
