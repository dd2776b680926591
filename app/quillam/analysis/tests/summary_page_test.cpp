// The summary page "vskk8.htm": an 18-column grid against HTML written by
// hand, and the files it needs.
#include "app/quillam/analysis/summary_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/testing/temp_folder.h"

namespace zb::quillam::summary {
namespace {

const char* const kPageStart =
    "<html><head><title>Untitled Document</title><meta http-equiv='Content-Type' content='text/html; "
    "charset=iso-8859-1'></head><body bgcolor='#FFFFFF' text='#000000'><h3>Table 10.104 1-Deck SCORE "
    "Summary</h3>";

// An 18-column grid of rows 0..6 (0 and 1 headings), column 4 of width 0;
// each body cell holds its row and column as "r.c".
grid::GridDescription pageGrid() {
    grid::GridDescription GS(7, 18);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 18; ++c)
            GS.setText(r, c, std::to_string(r) + "." + std::to_string(c));
    GS.setColWidth(4, 0);
    return GS;
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SummaryPage, GridAgainstHandWrittenHtml) {
    // Grey label cells; bold where row 2, 3, 4 or 5 meets column 2, 3, 5, 7,
    // ... 19; column 4 missing; the "X" cells are columns 18 (never bold) and
    // 19 (bold in bold rows). Row 6 is not a bold row.
    const std::string g = "<td bgcolor='#CCCCCC' align='center'>";
    auto bold = [](const std::string& t) { return "<td align='center'><b>" + t + "</b></td>"; };
    auto small = [](const std::string& t) {
        return "<td align='center'><font size=-1>" + t + "</font></td>";
    };
    auto boldRow = [&](int r) {
        const std::string p = std::to_string(r) + ".";
        return "<tr>" + g + p + "0</td>" + g + p + "1</td>" + bold(p + "2") + bold(p + "3") + bold(p + "5") +
               small(p + "6") + bold(p + "7") + small(p + "8") + bold(p + "9") + small(p + "10") +
               bold(p + "11") + small(p + "12") + bold(p + "13") + small(p + "14") + bold(p + "15") +
               small(p + "16") + bold(p + "17") + small("X") + bold("X") + "</tr>";
    };
    const std::string plainRow6 = "<tr>" + g + "6.0</td>" + g + "6.1</td>" + small("6.2") + small("6.3") +
                                  small("6.5") + small("6.6") + small("6.7") + small("6.8") + small("6.9") +
                                  small("6.10") + small("6.11") + small("6.12") + small("6.13") +
                                  small("6.14") + small("6.15") + small("6.16") + small("6.17") + small("X") +
                                  small("X") + "</tr>";
    const std::string expected = std::string(kPageStart) + "<table border=1>" + boldRow(2) + boldRow(3) +
                                 boldRow(4) + boldRow(5) + plainRow6 + "</table></body></html>";
    EXPECT_EQ(summaryPageText(pageGrid(), "<table border=1>"), expected);
}

TEST(SummaryPage, WritesThePageFromTheFoldersTemplate) {
    zb::testing::TempFolder folder;
    const std::filesystem::path book = folder.path() / "book";
    std::filesystem::create_directories(book);
    // The template is trimmed of blanks and cut after 2,000 characters.
    const std::string head = "<table>" + std::string(1993, 'h') + "CUT";
    {
        std::ofstream out(book / kSummaryPageTemplate, std::ios::binary);
        out << "  " << head;
    }
    { std::ofstream(book / kSummaryPageScratch) << "old"; }
    grid::GridDescription GS(3, 18);
    EXPECT_EQ(PrintVSK(GS, book, folder.path()), "");
    const std::string page = readText(book / kSummaryPageFile);
    EXPECT_NE(page.find("<table>" + std::string(1991, 'h') + "<tr>"), std::string::npos);
    EXPECT_EQ(page.find("CUT"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(book / kSummaryPageScratch));
    EXPECT_EQ(defaultBookFolder(folder.path()), folder.path() / "book");
}

TEST(SummaryPage, MissingTemplateOrFolderWritesNothing) {
    zb::testing::TempFolder folder;
    const std::filesystem::path book = folder.path() / "book";
    grid::GridDescription GS(3, 18);
    // No template anywhere, no book folder.
    std::string message = PrintVSK(GS, book, folder.path());
    EXPECT_NE(message.find(kSummaryPageTemplate), std::string::npos) << message;
    // A book folder without its own template, none shipped either.
    std::filesystem::create_directories(book);
    message = PrintVSK(GS, book, folder.path());
    EXPECT_NE(message.find(kSummaryPageTemplate), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(book / kSummaryPageFile));
    // The shipped template in the data folder, but no book folder.
    { std::ofstream(folder.path() / kSummaryPageTemplate) << shippedSummaryTableHead(); }
    std::filesystem::remove(book);
    message = PrintVSK(GS, book, folder.path());
    EXPECT_NE(message.find("book"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(book));
    // With the book folder the shipped head is used.
    std::filesystem::create_directories(book);
    EXPECT_EQ(PrintVSK(GS, book, folder.path()), "");
    EXPECT_NE(readText(book / kSummaryPageFile).find("DAS LS"), std::string::npos);
}

}  // namespace
}  // namespace zb::quillam::summary
