// The HTML text of a report, against texts written by hand from small
// hand-made grids: the merged headings around a hidden column, the green
// and red marks, the row filter (table 5's column 5 among it), a table
// without rows, the summary's three grids, the set-up part, and the
// escaping of texts that come from outside.
#include "app/results/logic/html_report.h"

#include <gtest/gtest.h>

namespace zb::results {
namespace html_report_cases {

// Headings A, (hidden Q), A, B; row 1 white, with -3.5% and 2; row 2 all
// zeros, left out; row 3 a text.
grid::GridDescription smallTable() {
    grid::GridDescription g(4, 4);
    // Row n2 holds 0, 0.0 and a lone dash, which count as nothing, so the row is dropped. Row n3
    // stays because of abc, and its empty last cell still gets a TD.
    const char* texts[4][4] = {
        {"A", "Q", "A", "B"}, {"n1", "5", "-3.5%", "2"}, {"n2", "0", "0.0", "-"}, {"n3", "", "abc", ""}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            g.setText(r, c, texts[r][c]);
    // Width 0 hides column Q. The two A headings then stand next to each other and merge into one
    // cell with colspan=2.
    g.setColWidth(1, 0);
    // Starts at row 1, so the heading row keeps the back colour a new grid has.
    for (int r = 1; r < 4; ++r)
        g.setBack({r, 0, r, 3}, grid::colours::kWhite);
    return g;
}

// The result points at the caller's grid and does not own it, so the grid must outlive the inputs;
// keeping the result of a call on a temporary grid would leave a dangling pointer. Tests that need
// another table number or text change the returned struct.
HtmlTableInputs tableInputs(const grid::GridDescription& g) {
    HtmlTableInputs in;
    in.table = 7;
    in.title = "T";
    in.seatPrefix = "Seat #2: ";
    in.description = "D";
    in.grid = &g;
    return in;
}

// Compared character by character, including the \r after a cell. The title spans 4 columns
// because the hidden one is counted there, while the headings cover three: A over two, then B.
// Labels are green, -3.5% is red, and 2 and abc carry no mark.
const std::string kSmallTableHtml =
    "<p><HR></b>D</p>"
    "<CENTER><B><TABLE BORDER=2  BGCOLOR=\"#DCDCDC\">\r"
    "<TR><TD colspan = 4 ALIGN=CENTER bgcolor =\"#000000\"><font color=#ffffff  "
    "face=\"Arial, Helvetica, sans-serif\"><b>Seat #2: T</b></FONT></TD></TR>"
    "<TR ALIGN=CENTER BGCOLOR=\"#00FF00\"><TD BGCOLOR=\"#00FF00\" colspan=2>A</TD>\r"
    "<TD BGCOLOR=\"#00FF00\">B</TD>\r</TR>"
    "<TR ALIGN=CENTER><TD BGCOLOR=\"#00FF00\">n1</TD>\r<TD BGCOLOR=\"#FF0000\">-3.5%</TD>\r<TD>2</TD>\r</TR>"
    "<TR ALIGN=CENTER><TD BGCOLOR=\"#00FF00\">n3</TD>\r<TD>abc</TD>\r<TD></TD>\r</TR>"
    "</TABLE></B></CENTER>";

TEST(HtmlTable, MergedHeadingsMarksAndRowFilter) {
    const grid::GridDescription g = smallTable();
    EXPECT_EQ(htmlTablePiece(tableInputs(g), {}), kSmallTableHtml);
}

// With table 116 and includeDescriptions on, the expected text differs from the plain case in two
// ways: the cumulative sentence follows the description, and \r\r comes after both the description
// paragraph and the title row.
TEST(HtmlTable, DescriptionsOptionAndCumulativeNote) {
    const grid::GridDescription g(1, 2);  // no rows with content
    HtmlTableInputs in = tableInputs(g);
    in.table = 116;
    HtmlMode mode;
    mode.includeDescriptions = true;
    EXPECT_EQ(
        htmlTablePiece(in, mode),
        "<p><HR></b>D This is a cumulative table. Each row includes the data from the previous or next row "
        "according to the setting of the Accumulation Arrow.</p>\r\r"
        "<CENTER><B><TABLE BORDER=2  BGCOLOR=\"#DCDCDC\">\r"
        "<TR><TD colspan = 2 ALIGN=CENTER bgcolor =\"#000000\"><font color=#ffffff  "
        "face=\"Arial, Helvetica, sans-serif\"><b>Seat #2: T</b></FONT></TD></TR>\r\r"
        "</TABLE></B></CENTER>");
}

// Rows a and b hold nothing but zeros, a dash and an unset cell, so neither is written, and the
// heading row goes too although column 0 has the text Count. The title still spans the grid's 3
// columns. XML mode leaves out the description paragraph.
TEST(HtmlTable, ZeroRowsLeaveTheTitleAlone) {
    grid::GridDescription g(3, 3);
    g.setText(0, 0, "Count");  // headings from column 1 on empty
    g.setText(1, 0, "a");
    g.setText(1, 1, "0");
    g.setText(1, 2, "-");
    g.setText(2, 0, "b");
    g.setText(2, 1, "0.00");
    HtmlMode xml;
    xml.xml = true;
    EXPECT_EQ(htmlTablePiece(tableInputs(g), xml),
              "<CENTER><B><TABLE BORDER=2  BGCOLOR=\"#DCDCDC\">\r"
              "<TR><TD colspan = 3 ALIGN=CENTER bgcolor =\"#000000\"><font color=#ffffff  "
              "face=\"Arial, Helvetica, sans-serif\"><b>Seat #2: T</b></FONT></TD></TR>"
              "</TABLE></B></CENTER>");
}

// Column 0 is the label and does not count, so a row with only a label is left out. The same blank
// and 9 are tried under tables 5 and 6: table 5 ignores both and drops the row, table 6 writes it.
// With a 1 in column 4, table 5 writes the row as well.
TEST(HtmlTable, RowsWithContent) {
    struct Case {
        int table;
        std::vector<std::string> cells;  // columns 0.. of row 0
        bool written;
    } cases[] = {
        {7, {"label", "0", "-", ""}, false},
        {7, {"label", "0", "0.000", "x"}, true},
        {7, {"label", "1,000"}, true},
        {7, {"label", " "}, true},
        {5, {"label", " ", "0", "0", "0", "9"}, false},  // table 5: column 5 and single blanks do not count
        {5, {"label", " ", "0", "0", "1", "9"}, true},
        {6, {"label", " ", "0", "0", "0", "9"}, true},
        {7, {"only a label"}, false},
    };
    for (const Case& c : cases) {
        grid::GridDescription g(1, static_cast<int>(c.cells.size()));
        for (std::size_t i = 0; i < c.cells.size(); ++i)
            g.setText(0, static_cast<int>(i), c.cells[i]);
        // The failure message reads the last cell, so a case needs at least one cell: back() on an
        // empty vector is undefined.
        EXPECT_EQ(htmlRowHasContent(g, 0, c.table), c.written) << c.table << " " << c.cells.back();
    }
}

// The grid has just its heading row, so the cell checks here are on headings. Title and cells are
// escaped in HTML; in a forum post the title passes through unchanged.
TEST(HtmlTable, TextsFromOutsideAreEscapedExceptInAForumPost) {
    grid::GridDescription g(1, 2);
    g.setText(0, 0, "<b>");
    g.setText(0, 1, "A & \"B\"");
    HtmlTableInputs in = tableInputs(g);
    in.title = "<script>";
    in.description = "";
    const std::string html = htmlTablePiece(in, {});
    EXPECT_NE(html.find("<b>Seat #2: &lt;script&gt;</b>"), std::string::npos) << html;
    // The leading > ends the TD tag whatever its attributes, so the check covers the whole cell
    // text without fixing its colour or span.
    EXPECT_NE(html.find(">&lt;b&gt;</TD>"), std::string::npos) << html;
    EXPECT_NE(html.find(">A &amp; &quot;B&quot;</TD>"), std::string::npos) << html;
    HtmlMode post;
    post.forumPost = true;
    const std::string text = htmlTablePiece(in, post);
    EXPECT_NE(text.find("<b>Seat #2: <script></b>"), std::string::npos) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

// Owns the two grids that inputs() points at, so the object must outlive what inputs() returns.
struct SummaryGrids {
    grid::GridDescription seats{3, 3};
    grid::GridDescription strategies{2, 2};
    SummaryGrids() {
        // Two heading rows: the repeated Hands merges over Total and Won, and the seat's figures
        // follow in row 2.
        const char* s[3][3] = {{"Seat", "Hands", "Hands"}, {"", "Total", "Won"}, {"1", "-3.5%", "-2"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                seats.setText(r, c, s[r][c]);
        const char* p[2][2] = {{"Seat", "Play"}, {"1", "-1"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                strategies.setText(r, c, p[r][c]);
    }
    HtmlTableInputs inputs() const {
        HtmlTableInputs in;
        in.table = 0;
        in.title = "Summary Chart";
        in.description = "S";
        in.summary = &seats;
        in.strategies = &strategies;
        in.runTotals = {"r1", "r2", "r3", "r4"};
        return in;
    }
};

// Shared by the HTML and XML checks, which differ only in what comes before it. In the seats grid
// -2 is red but -3.5% is unmarked, unlike in the small table, and the strategies grid leaves -1
// unmarked. The four run totals become one-cell rows.
const std::string kSummaryBody =
    "<CENTER><B><TABLE BORDER=2  BGCOLOR=\"#DCDCDC\">\r"
    "<TR ALIGN=CENTER BGCOLOR=\"#00FF00\"><TD BGCOLOR=\"#00FF00\">Seat</TD>\r"
    "<TD BGCOLOR=\"#00FF00\" colspan=2>Hands</TD>\r</TR>"
    "<TR ALIGN=CENTER BGCOLOR=\"#00FF00\"><TD BGCOLOR=\"#00FF00\"></TD>\r<TD>Total</TD>\r<TD>Won</TD>\r</TR>"
    "<TR ALIGN=CENTER><TD BGCOLOR=\"#00FF00\">1</TD>\r<TD>-3.5%</TD>\r<TD BGCOLOR=\"#FF0000\">-2</TD>\r</TR>"
    "</TABLE></B></CENTER><H3 ALIGN=CENTER><FONT COLOR=\"#0000FF\">Strategies</FONT></H3>\r"
    "<CENTER><B><TABLE BORDER=2  BGCOLOR=\"#DCDCDC\">\r"
    "<TR ALIGN=CENTER BGCOLOR=\"#00FF00\"><TD>Seat</TD>\r<TD>Play</TD>\r</TR>"
    "<TR ALIGN=CENTER BGCOLOR=\"#00FF00\"><TD>1</TD>\r<TD>-1</TD>\r</TR>"
    "</TABLE></B></CENTER><BR><CENTER><B><TABLE BORDER=2  BGCOLOR=\"#DCDCDC\">\r"
    "<H3 ALIGN=CENTER><FONT COLOR=\"#0000FF\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Totals"
    "</FONT></H3>\r"
    "<TR ALIGN=CENTER><TD>r1</TD>\r</TR><TR ALIGN=CENTER><TD>r2</TD>\r</TR>"
    "<TR ALIGN=CENTER><TD>r3</TD>\r</TR><TR ALIGN=CENTER><TD>r4</TD>\r</TR>"
    "</TABLE></B></CENTER>";

TEST(HtmlSummary, ThreeGridsWithTheirMarks) {
    const SummaryGrids grids;
    EXPECT_EQ(htmlTablePiece(grids.inputs(), {}),
              "</b><H3 ALIGN=CENTER><FONT COLOR=\"#0000FF\"><p><HR></b>Summary Chart</FONT></H3>\rS</p>" +
                  kSummaryBody);
    // An XML export: no description, and the piece opens its own summary table.
    HtmlMode xml;
    xml.xml = true;
    EXPECT_EQ(htmlTablePiece(grids.inputs(), xml),
              "<H3 ALIGN=CENTER><FONT COLOR=\"#0000FF\">Summary</FONT></H3>\r" + kSummaryBody);
}

// The values are matched to labels by position, in the order of kConfigurationHtml: 8 is Rounds
// per shoe, 75 the Shuffle point, 3 Your Seat.
std::array<std::string, 8> configuration() {
    return {"8", "1", "75", "6", "100", "7", "0", "3"};
}

// Stops just after the rules table is opened, so a test can append the rule rows it expects, and
// its length is where the first of them starts.
const std::string kConfigurationHtml =
    "<H3 ALIGN=CENTER><FONT COLOR=\"#0000FF\">Configuration</FONT></H3>"
    "<CENTER><B><FONT BOLD><TABLE BORDER=2  BGCOLOR=\"#DCDCDC\">\r"
    "<TR ALIGN=LEFT><TD>Rounds per shoe</TD><TD ALIGN=RIGHT>8</TD></TR>\r"
    "<TR ALIGN=LEFT><TD>Burn cards</TD><TD ALIGN=RIGHT>1</TD>\r"
    "<TR ALIGN=LEFT><TD>Shuffle point</TD><TD ALIGN=RIGHT>75</TD>\r"
    "<TR ALIGN=LEFT><TD>Decks</TD><TD ALIGN=RIGHT>6</TD>\r"
    "<TR ALIGN=LEFT><TD>Hands per hour</TD><TD ALIGN=RIGHT>100</TD>\r"
    "<TR ALIGN=LEFT><TD>Players</TD><TD ALIGN=RIGHT>7</TD>\r"
    "<TR ALIGN=LEFT><TD>Players come and go</TD><TD ALIGN=RIGHT>0</TD>\r"
    "<TR ALIGN=LEFT><TD>Your Seat</TD><TD ALIGN=RIGHT>3</TD>\r"
    "</TR></TABLE></CENTER>"
    "<H3 ALIGN=CENTER><FONT COLOR=\"#0000FF\">Rules</FONT></H3>"
    "<CENTER><B><FONT BOLD><TABLE BORDER=2  BGCOLOR=\"#DCDCDC\">\r";

TEST(HtmlSetup, ConfigurationAndRulesUnsorted) {
    // A true entry is written green and underlined, a false one plain. Rules go three to a row in
    // the order given, so Zeta stays before Alpha and M&&M starts a second row, with both
    // ampersands escaped.
    const std::vector<report::RuleEntry> four = {
        {true, "Zeta "}, {false, "Alpha"}, {true, "DD on 9-11"}, {false, "M&&M"}};
    EXPECT_EQ(htmlSetupPart(configuration(), four, {}),
              kConfigurationHtml +
                  "<TR ALIGN=CENTER><TD BGCOLOR=\"#00FF00\"><U>Zeta </U></TD><TD>Alpha</TD>"
                  "<TD BGCOLOR=\"#00FF00\"><U>DD on 9-11</U></TD></TR>"
                  "<TR ALIGN=CENTER><TD>M&amp;&amp;M</TD></TR></TABLE>");
    HtmlMode post;
    post.forumPost = true;
    const std::string text = htmlSetupPart(configuration(), {{true, "A"}}, post);
    EXPECT_NE(text.find("<TR ALIGN=CENTER><TD BGCOLOR=\"#00FF00\"><U>A</U>[/color]</TD></TR></TABLE>"),
              std::string::npos)
        << text;
    HtmlMode xml;
    xml.xml = true;
    // In XML mode the set-up part is empty even though values and rules are passed.
    EXPECT_EQ(htmlSetupPart(configuration(), four, xml), "");
}

// Sixty rules fill twenty rows of three exactly, and the text then ends with one more row holding
// no cells. With the four rules above, the last row is partly filled and no empty one follows.
TEST(HtmlSetup, SixtyCellsEndWithAnEmptyRow) {
    std::vector<report::RuleEntry> rules;
    for (int i = 0; i < 60; ++i)
        rules.push_back({i % 2 == 0, "r"});
    const std::string html = htmlSetupPart(configuration(), rules, {});
    const std::string end = "<TR ALIGN=CENTER></TR></TABLE>";
    // Must stop the test here: with a shorter text the unsigned subtraction below would wrap and
    // substr would throw.
    ASSERT_GE(html.size(), end.size());
    EXPECT_EQ(html.substr(html.size() - end.size()), end);
    const std::string fullRow =
        "<TR ALIGN=CENTER><TD BGCOLOR=\"#00FF00\"><U>r</U></TD><TD>r</TD><TD "
        "BGCOLOR=\"#00FF00\"><U>r</U></TD></TR>";
    // Marks alternate from a true entry, so the first row is marked, plain, marked, and it must
    // begin right where the configuration text ends.
    EXPECT_EQ(html.find(fullRow), kConfigurationHtml.size());
    std::size_t rows = 0;
    // Configuration rows are aligned LEFT, so this search string counts rule rows alone. Starting
    // again at at + 1 keeps it from finding the same row twice.
    for (std::size_t at = html.find("<TR ALIGN=CENTER>"); at != std::string::npos;
         at = html.find("<TR ALIGN=CENTER>", at + 1))
        ++rows;
    EXPECT_EQ(rows, 21u);  // twenty rows of three and the empty one
}

TEST(HtmlHeadings, NameKeepsItsBlanksInHtmlAndIsTrimmedInXml) {
    EXPECT_EQ(htmlPageHeading("My set-up  ", "Monday, 5 May 2025, 3:04 PM", {}),
              "<H2 ALIGN=CENTER><FONT COLOR=\"#0000FF\">My set-up  </FONT></H2>\r"
              "<H3 ALIGN=CENTER><FONT COLOR=\"#0000FF\">Monday, 5 May 2025, 3:04 PM</FONT></H3>\r");
    // XML drops the blanks at both ends of the name and escapes the ampersand, while the date is
    // passed on as given.
    EXPECT_EQ(xmlPageHeading("  A & B  ", "5 May 2025, 3:04 PM"),
              "\r    <name>A &amp; B</name>\r    <date>5 May 2025, 3:04 PM</date>\r");
}

}  // namespace html_report_cases
}  // namespace zb::results
