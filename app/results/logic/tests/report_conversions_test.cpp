// The XML and forum-post conversions, against texts converted by hand from
// the replacement lists: a whole small XML file, a small forum post, single
// replacements whose order matters, and the forum post's size limit.
#include "app/results/logic/report_conversions.h"

#include <gtest/gtest.h>

#include "app/results/logic/html_report.h"

namespace zb::results {
namespace report_conversions_cases {

// A table piece of two columns and one data row, as the HTML body writes it
// for an XML export (no description paragraph).
const std::string kTitle =
    "<TR><TD colspan = 4 ALIGN=CENTER bgcolor =\"#000000\"><font color=#ffffff  "
    "face=\"Arial, Helvetica, sans-serif\"><b>Seat #2: T</b></FONT></TD></TR>";
const std::string kRows =
    "<TR ALIGN=CENTER BGCOLOR=\"#00FF00\"><TD BGCOLOR=\"#00FF00\" colspan=2>A</TD>\r"
    "<TD BGCOLOR=\"#00FF00\">B</TD>\r</TR>"
    "<TR ALIGN=CENTER><TD BGCOLOR=\"#00FF00\">n1</TD>\r<TD BGCOLOR=\"#FF0000\">-3.5%</TD>\r<TD>2</TD>\r</TR>";
const std::string kTableStart = "<CENTER><B><TABLE BORDER=2  BGCOLOR=\"#DCDCDC\">";
const std::string kTableEnd = "</TABLE></B></CENTER>";

TEST(ConvertToXml, SmallFile) {
    const std::string html = std::string(kXmlDeclaration) +
                             "\r    <name>Name</name>\r    <date>D T</date>\r" + kTableStart + "\r" + kTitle +
                             kRows + kTableEnd + kXmlEnd;
    EXPECT_EQ(convertToXml(html),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<report>\r    <name>Name</name>\r"
              "    <date>D T</date>\r"
              "    <table name=\"Seat #2: T\">        <row>\r"
              "            <col>A</col>\r            <col>B</col>\r        </row>\r"
              "        <row>\r"
              "            <col>n1</col>\r            <col>-3.5%</col>\r            <col>2</col>\r"
              "        </row>\r"
              "    </table>\r</report>");
}

TEST(ConvertToXml, SingleSteps) {
    struct Case {
        const char* html;
        const char* xml;
    } cases[] = {
        // A heading becomes a table start of its own.
        {"<H3 ALIGN=CENTER><FONT COLOR=\"#0000FF\">Strategies</FONT></H3>",
         "    <table name=\"Strategies\">\r"},
        // Title rows of any column count start a table (here 3 and 20).
        {"<TR><TD colspan = 3 ALIGN=CENTER bgcolor =\"#000000\"><font color=#ffffff  "
         "face=\"Arial, Helvetica, sans-serif\"><b>X</b></FONT></TD></TR>",
         "    <table name=\"X\">"},
        {"<TR><TD colspan = 20 ALIGN=CENTER bgcolor =\"#000000\"><font color=#ffffff  "
         "face=\"Arial, Helvetica, sans-serif\"><b>X</b></FONT></TD></TR>",
         "    <table name=\"X\">"},
        // Green heading cells of any span from 2.
        {"<TD BGCOLOR=\"#00FF00\" colspan=17>H</TD>", "            <col>H</col>"},
        // Up to twenty blanks before a cell's end go; three carriage returns become two.
        {"<TD>x   </TD>", "            <col>x</col>"},
        {"a\r\r\rb", "a\r\rb"},
        {"Units<BR>W/L", "Units W/L"},
        // Case matters: a lower-case tag in a text stays.
        {"<TD><b>x</TD>", "            <col><b>x</col>"},
        {"&nbsp;&nbsp;", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(convertToXml(c.html), c.xml) << c.html;
}

TEST(MakeForumPostTest, SmallPost) {
    const std::string html =
        "<p><HR></b>D</p>" + kTableStart + kTitle + replacedAll(kRows, "\r", "") + kTableEnd;
    EXPECT_EQ(makeForumPost(html),
              "D[B][table][TR][TD][b]Seat #2: T[/b][/TD][/TR]"
              "[TR][TD]A[/TD][TD][color=#00FF00]B[/color][/TD][/TR]"
              "[TR][TD][color=#00FF00]n1[/color][/TD][TD][color=#FF0000]-3.5%[/color][/TD][TD]2[/TD][/TR]"
              "[/TABLE][/B]");
}

TEST(MakeForumPostTest, SingleSteps) {
    struct Case {
        const char* html;
        const char* post;
    } cases[] = {
        {"<H2 ALIGN=CENTER><FONT COLOR=\"#0000FF\">Name</FONT></H2>", "[b][color=#0000FF]Name[/color][/b]"},
        // A marked rule cell of a forum post gets a second colour end.
        {"<TD BGCOLOR=\"#00FF00\"><U>Rule</U>[/color]</TD>",
         "[TD][color=#00FF00][U]Rule[/U][/color][/color][/TD]"},
        {"<B>x</B><b>y</b>", "[B]x[/B]<b>y"},
        {"</TD><TR ALIGN=LEFT><TD>a</TD><TD ALIGN=RIGHT>1</TD>", "[/TD][/TR][TR][TD]a[/TD][TD]1[/TD]"},
        // Left without a following end, a colour or a tag stays as it is.
        {"<TD BGCOLOR=\"#FF0000\">x", "[TD][color=#FF0000]x"},
        {"<TD x", "<TD x"},
        // A table's black title cell, of any width, is a bold cell: no HTML stays.
        {"<TR><TD colspan = 10 ALIGN=CENTER bgcolor =\"#000000\"><font color=#ffffff  face=\"Arial, "
         "Helvetica, "
         "sans-serif\"><b>Player #1: Bonuses</b></FONT></TD></TR>",
         "[TR][TD][b]Player #1: Bonuses[/b][/TD][/TR]"},
        {"<TR><TD colspan = 3 ALIGN=CENTER bgcolor =\"#000000\"><font color=#ffffff  face=\"Arial, "
         "Helvetica, "
         "sans-serif\"><b>A &amp; B</b></FONT></TD></TR>",
         "[TR][TD][b]A &amp; B[/b][/TD][/TR]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(makeForumPost(c.html), c.post) << c.html;
}

TEST(MakeForumPostTest, SizeLimit) {
    EXPECT_TRUE(makeForumPost(std::string(kForumPostLimit, 'x')).has_value());
    EXPECT_FALSE(makeForumPost(std::string(kForumPostLimit + 1, 'x')).has_value());
}

TEST(ReplacedAll, NonOverlappingFromTheStart) {
    EXPECT_EQ(replacedAll("aaaa", "aa", "b"), "bb");
    EXPECT_EQ(replacedAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replacedAll("xyz", "", "b"), "xyz");
}

}  // namespace report_conversions_cases
}  // namespace zb::results
