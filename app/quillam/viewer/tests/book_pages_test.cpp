// The book pages on a recording viewer: grades, rule texts, the table bodies
// against HTML written by hand, the strategy page's headings, tables and
// chart numbers, the comparison page's caption, missing templates and
// archives, the row copy's conditions, the rule-set sweep and the bankroll
// texts.
#include "app/quillam/viewer/book_pages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/quillam/viewer/viewer_state.h"
#include "common/testing/temp_folder.h"

namespace zb::quillam {
namespace book_pages_cases {

using namespace book;

// Reading is binary because the pages hold line feeds followed by carriage returns, which a
// text-mode read may alter on some platforms. A file that cannot be opened gives an empty string,
// so the failure shows up in the caller's comparison.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and a page
// function can read it at once. A file already there is replaced, not appended to.
void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The search moves on by one character after a match, so overlapping matches count: "aa" is found
// twice in "aaa". An empty piece would match at each position and give the length plus one, so
// callers pass text.
std::size_t countOf(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

// A viewer whose calculation leaves a SCORE of 35 ("B") and fixed optimal
// figures, and which records what the pages ask of it.
class RecordingBookHost : public BookHost {
public:
    ViewerControls c;
    int calculations = 0;
    int charts = 0;
    int deckClicks = 0;
    // Archive numbers put in here make loadArchive answer false. The set starts empty, so a test
    // that names none sees each load succeed.
    std::set<int> missingArchives;
    std::vector<int> archivesLoaded;
    std::vector<std::string> messages;

    RecordingBookHost() {
        // The order of the entries carries meaning, because the pages choose decks by position:
        // eight decks are at 0, six at 1, double at 3 and single at 4. The rule-set sweep below
        // checks those positions, so reordering the list breaks it.
        c.optDecks.entries = {"Eight", "Six", "Four", "Double", "Single"};
        c.Combo1.entries = {"S17",     "S17 DAS",     "S17 Sr",     "S17 DAS Sr",
                            "S17 RSA", "S17 DAS RSA", "S17 Sr RSA", "S17 DAS Sr RSA",
                            "H17",     "H17 RSA",     "H17 DAS",    "H17 DAS RSA",
                            "H17 Sr",  "H17 DAS Sr",  "H17 Sr RSA", "H17 DAS Sr RSA"};
        c.GA = newCountGrid();
        c.GB = newResultsGrid();
        // The comparison series tries entry counts offset from this minimum, so the range has to
        // be set before the comparison page runs. With -2, the trial at minimum + 2 is an entry of
        // 0.
        c.XP[kEntryCount].setRange(-2, 12);
    }
    ViewerControls& controls() override { return c; }
    void calculate() override {
        ++calculations;
        // The figures are written in the form the results grid shows them, and the pages reshape
        // them: "35.5" loses its last character, "1.25 %" loses its blank, and the "25" in the
        // count grid gets a dollar sign. The strategy page test counts the reshaped texts, so a
        // changed figure here needs the same change there.
        c.GB.setText(kGbOptimalRow, 9, "35.5");
        c.GB.setText(kGbOptimalRow, 2, "1.25 %");
        c.GB.setText(kGbOptimalRow, 4, "42.10");
        c.GA.setText(2, 6, "25");
        c.GA.setText(2, 5, "12.5");
    }
    void spreadChanged() override {}
    // Pass 2 stands for a calculation with rational bets and 0 for one without. The row copy pairs
    // these values with the two bankrolls, so another number here would keep it from writing.
    int rationalPass() const override { return c.OptSimp[kRationalBets] ? 2 : 0; }
    double entryPlayedPercent(int) const override { return 50; }
    void showMessage(const std::string& text) override { messages.push_back(text); }
    void decksChosen() override { ++deckClicks; }
    void ruleSetChosen() override {}
    void bankrollStepsChanged() override {}
    bool loadArchive(int number) override {
        // The number is recorded before the answer is worked out, so a refused archive is listed
        // too.
        archivesLoaded.push_back(number);
        return missingArchives.count(number) == 0;
    }
    void chartIt() override { ++charts; }
};

TEST(BookPages, GradesAndRuleTexts) {
    struct Case {
        double score;
        const char* grade;
        const char* colour;
    };
    // The values sit on the edges of the grades: 20, 30 and 50 already belong to the higher grade,
    // while 19.99 and 29.99 stay in the lower one. A negative score is a "D" like any other below
    // 20.
    const Case cases[] = {{19.99, "D", "FF0000"}, {20, "C", "FFC000"}, {29.99, "C", "FFC000"},
                          {30, "B", "00C0F0"},    {50, "A", "80FF80"}, {-4, "D", "FF0000"}};
    for (const Case& c : cases) {
        EXPECT_EQ(gradeOf(c.score), c.grade) << c.score;
        EXPECT_EQ(gradeColour(gradeOf(c.score)), c.colour) << c.score;
    }
    // A text that is not a grade has no colour. The strategy table relies on telling the two
    // apart, as the "x" row in the next test shows.
    EXPECT_EQ(gradeColour(""), "");
    EXPECT_EQ(bookRuleText(" S17 DAS Sr "), "S17 DAS LS");
    EXPECT_EQ(bookRuleText("H17 sr"), "H17 sr");  // the change is case-sensitive
}

TEST(BookPages, StrategyBodyAgainstHtmlWrittenByHand) {
    // Rows 0 and 1 are headings and never reach the body, so the data begins at row 2. Of the
    // three columns, the last is given width 0 below, and the writer takes that as hidden: neither
    // "1:8" nor "hidden" may appear in the result.
    grid::GridDescription g(4, 3);
    g.setText(2, 0, "B");
    g.setText(2, 1, "35.");
    g.setText(2, 2, "1:8");
    g.setText(3, 0, "x");  // not a grade: no cell start
    g.setText(3, 1, "9");
    g.setText(3, 2, "hidden");
    g.setColWidth(2, 0);
    const std::string data =
        "<td style='border-top:none;border-left:none;border-bottom:solid black 1.0pt;border-right:solid "
        "black "
        "1.0pt;background:#FFFFC0;padding:0in 1.45pt 0in 1.45pt'><p class=Table1 align=\"center\"><span "
        "style='font-size:9.0pt;font-family:\"Garamond\",\"serif\"'>";
    // The grade cell differs from the data cell in two places: it has a left border, and its
    // background is the colour of the grade, here 00C0F0 for "B".
    const std::string grade =
        "<td style='border-top:none;border-left:solid black 1.0pt;border-bottom:solid black "
        "1.0pt;border-right:solid "
        "black 1.0pt;background:#00C0F0;padding:0in 1.45pt 0in 1.45pt'><p class=Table1 "
        "align=\"center\"><span "
        "style='font-size:9.0pt;font-family:\"Garamond\",\"serif\"'>";
    const std::string end = "</span></p></td>";
    EXPECT_EQ(strategyTableBody(g), "<tr>" + grade + "B" + end + data + "35." + end + "</tr>" + "<tr>x" +
                                        end + data + "9" + end + "</tr>");
}

TEST(BookPages, ComparisonBodyEscapesTheGridFromRowThree) {
    grid::GridDescription g(5, 13);
    g.setText(2, 1, "never");
    g.setText(3, 0, "a");
    g.setText(3, 1, "<b>");
    g.setText(3, 11, "z");
    // Columns 0, 1 and 11 stay visible, which is enough to show both kinds of cell: 0 and 11 are
    // written with the grey background and 1 without it.
    for (int c = 2; c < 13; ++c)
        if (c != 11) g.setColWidth(c, 0);
    const std::string body = comparisonTableBody(g);
    EXPECT_EQ(body,
              "<tr><td bgcolor='#CCCCCC' align='center'>a</td><td align='center'>&lt;b&gt;</td>"
              "<td bgcolor='#CCCCCC' align='center'>z</td></tr>"
              "<tr><td bgcolor='#CCCCCC' align='center'></td><td align='center'></td>"
              "<td bgcolor='#CCCCCC' align='center'></td></tr>");
    EXPECT_EQ(g.text(3, 1), "&lt;b&gt;");  // the grid keeps the written text
}

TEST(BookPages, ChartReferenceRelativeOrOnAnAddress) {
    // The file name is written twice, once as the image's source and once as visible text, which
    // is why the page test below expects two matches for a chart number. The line ends are a line
    // feed and then a carriage return.
    EXPECT_EQ(chartReference("", 6108),
              "<img src=\"/book/z6108chart.gif\"><p>\n\r/book/z6108chart.gif</P>\n\r");
    EXPECT_EQ(
        chartReference("https://example.org", 6110),
        "<img "
        "src=\"https://example.org/book/z6110chart.gif\"><p>\n\rexample.org/book/z6110chart.gif</P>\n\r");
}

struct BookFolder {
    zb::testing::TempFolder temp;
    BookSettings settings;
    BookFolder() {
        settings.folder = defaultBookFolder(temp.path());
        std::filesystem::create_directories(settings.folder);
        // The blanks round the templates are deliberate: the comparison page test expects the head
        // text directly between its neighbours, so they must be trimmed. XXXX is the place where
        // the caption of a table goes in.
        writeText(settings.folder / kStrategyTableTemplate, "  <table><caption>XXXX</caption>  ");
        writeText(settings.folder / kComparisonHeadTemplate, " <p>head</p> ");
        writeText(settings.folder / kComparisonTableTemplate, " <table> ");
    }
};

TEST(BookPages, StrategyPageHeadingsTablesAndCharts) {
    BookFolder folder;
    RecordingBookHost host;
    BookState state;
    // The flag is set beforehand so that the check after the call shows the page function clearing
    // it, and not just a flag that was false from the start.
    state.BookTableMode = true;
    const PageResult r = DoVSKTamrel(host, state, folder.settings);
    ASSERT_TRUE(r.written) << r.message;
    EXPECT_EQ(r.headings, 22);
    // Three tables follow from each of the 22 rule sets, 3 * 22 = 66. With 21 rows a table that
    // makes 1386 rows, the number behind the counts further down.
    EXPECT_EQ(r.tables, 66);
    EXPECT_EQ(host.charts, 22);
    EXPECT_FALSE(state.BookTableMode);
    const std::string page = readAll(folder.settings.folder / kStrategyPage);
    EXPECT_EQ(page.rfind("<html><head><title>Untitled Document</title>", 0), 0u);
    EXPECT_EQ(page.substr(page.size() - 14), "</body></html>");
    EXPECT_EQ(countOf(page, "<P>"), 22u);
    EXPECT_EQ(countOf(page, "</table></div>"), 66u);
    // The range 6108 to 6129 holds 22 numbers, one chart for a heading. The two checks after the
    // loop make sure the numbering neither starts early nor runs on.
    for (int n = 6108; n <= 6129; ++n)
        EXPECT_EQ(countOf(page, "/book/z" + std::to_string(n) + "chart.gif"), 2u) << n;
    EXPECT_EQ(countOf(page, "z6107chart"), 0u);
    EXPECT_EQ(countOf(page, "z6130chart"), 0u);
    EXPECT_NE(page.find("<P>Six-Deck S17 DAS LS\n\r</P>"), std::string::npos);
    EXPECT_NE(page.find("<table><caption>TIRA 6D S17 LS\n\r</caption>"), std::string::npos);
    EXPECT_NE(page.find("<table><caption>Hi-Lo 1D H17 DAS RSA\n\r</caption>"), std::string::npos);
    // 21 rows a table, graded "B" from the SCORE 35.5, shown as "35.".
    EXPECT_EQ(countOf(page, "background:#00C0F0"), 66u * 21u);
    // Each row: one calculation for the SCORE, three for the pairs; a
    // heading calculation per rule set.
    EXPECT_EQ(host.calculations, 22 + 66 * 21 * 4);
    // Rows from the shallowest shuffle point down, three spreads each.
    EXPECT_LT(page.find("4.00/6"), page.find("4.25/6"));
    EXPECT_LT(page.find("4.25/6"), page.find("5.50/6"));
    EXPECT_LT(page.find("1:8</span>"), page.find("1:12</span>"));
    // Nine six-deck rule sets, three tables each and seven shuffle points give 189 rows with the
    // widest spread. The leading ">" and the closing tag tie a match to a whole cell, so a longer
    // text ending the same way is not counted.
    EXPECT_EQ(countOf(page, ">1:16</span>"), 9u * 3u * 7u);  // six decks only
    EXPECT_EQ(countOf(page, ">35.</span>"), 66u * 21u);      // the SCORE without its last character
    EXPECT_EQ(countOf(page, ">1.25%</span>"), 66u * 21u);
    EXPECT_EQ(countOf(page, ">$25</span>"), 3u * 66u * 21u);
    EXPECT_EQ(countOf(page, ">42.10</span>"), 3u * 66u * 21u);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.settings.folder))
        ++files;
    EXPECT_EQ(files, 4u);  // three templates and the page: nothing left aside
}

TEST(BookPages, AMissingTemplateOrArchiveStopsThePage) {
    {
        BookFolder folder;
        // The templates are read before any work is done, so the loss of one is reported with no
        // calculation run and no page created.
        std::filesystem::remove(folder.settings.folder / kStrategyTableTemplate);
        RecordingBookHost host;
        BookState state;
        const PageResult r = DoVSKTamrel(host, state, folder.settings);
        EXPECT_FALSE(r.written);
        EXPECT_NE(r.message.find("vskhtml4.txt"), std::string::npos) << r.message;
        EXPECT_EQ(host.calculations, 0);
        EXPECT_FALSE(std::filesystem::exists(folder.settings.folder / kStrategyPage));
    }
    {
        BookFolder folder;
        // A page from an earlier run is put in place first. When an archive fails part-way, that
        // page must survive unchanged, so the new one may replace it only once it is complete.
        writeText(folder.settings.folder / kStrategyPage, "earlier page");
        RecordingBookHost host;
        host.missingArchives = {2904};
        BookState state;
        const PageResult r = DoVSKTamrel(host, state, folder.settings);
        EXPECT_FALSE(r.written);
        EXPECT_NE(r.message.find("2904"), std::string::npos) << r.message;
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(readAll(folder.settings.folder / kStrategyPage), "earlier page");
    }
}

TEST(BookPages, ComparisonPageCaptionAndTemplates) {
    BookFolder folder;
    RecordingBookHost host;
    BookState state;
    grid::GridDescription table;
    const PageResult r = DoVSKOrsk(host, state, table, folder.settings);
    ASSERT_TRUE(r.written) << r.message;
    EXPECT_EQ(state.BookCaption, "Table 10.4: 5.5/8 S17 ");
    EXPECT_EQ(host.c.optDecks.index, 0);
    // The caption's 5.5 of 8 decks leaves 2.5 decks undealt, and 2.5 * 52 = 130 cards.
    EXPECT_EQ(host.c.XP[kCutOff].value, 130);
    // The 30 are six play-all calculations, three spreads at two bankrolls, and 24 back-counting
    // ones, three spreads at eight each.
    EXPECT_EQ(host.calculations, 30 + 1);  // the series, then the game as it was
    const std::string page = readAll(folder.settings.folder / kComparisonPage);
    const std::string start =
        "<html><head><title>Untitled Document</title><meta http-equiv='Content-Type' content='text/html; "
        "charset=iso-8859-1'></head><body bgcolor='#FFFFFF' text='#000000'><h3>Table 10.4: 5.5/8 S17 "
        "</h3><p>head</p>";
    EXPECT_EQ(page.rfind(start, 0), 0u);
    EXPECT_NE(page.find("<table><tr>"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 22), "</table></body></html>");
    // A missing template names itself and runs nothing.
    std::filesystem::remove(folder.settings.folder / kComparisonTableTemplate);
    // A fresh viewer is used because the first one's counter already stands at 31, and the check
    // is that nothing was calculated.
    RecordingBookHost second;
    const PageResult missing = DoVSKOrsk(second, state, table, folder.settings);
    EXPECT_FALSE(missing.written);
    EXPECT_NE(missing.message.find("vskhtml2.txt"), std::string::npos);
    EXPECT_EQ(second.calculations, 0);
}

TEST(BookPages, RowCopyOnlyForItsTwoBankrolls) {
    struct Case {
        const char* bankroll;
        int pass;
        bool enabled;
        bool written;
    };
    // Bankroll and pass count as a pair: 1000000 goes with pass 0 and 10000 with pass 2, and
    // either one crossed with the other writes nothing. Switched-off calculation or a bankroll
    // that is not a number stops the copy as well.
    const Case cases[] = {
        {"1000000", 0, true, true},  {"10000", 2, true, true},     {"10000", 0, true, false},
        {"1000000", 2, true, false}, {"1000000", 0, false, false}, {"lots", 0, true, false},
    };
    for (const Case& k : cases) {
        ViewerControls c;
        c.GA = newCountGrid();
        c.GB = newResultsGrid();
        c.txtBankroll = k.bankroll;
        c.XP[kSpread].setValue(12);
        c.GB.setText(kGbOptimalRow, 9, "41.2");
        c.GB.setText(kGbOptimalRow, 4, "55");
        c.GA.setText(2, 5, "30");
        BookState state;
        state.BookRow = 3;
        EXPECT_EQ(DoVSKTamrel2(c, k.pass, k.enabled, state), k.written) << k.bankroll << " " << k.pass;
        if (!k.written) {
            EXPECT_EQ(state.bookGrid.text(0, 0), "");
            continue;
        }
        const grid::GridDescription& g = state.bookGrid;
        EXPECT_EQ(g.cols(), 23);
        EXPECT_EQ(g.text(0, 0), "TIRA");
        EXPECT_EQ(g.text(5, 1), "41.2");
        EXPECT_EQ(g.text(5, 3), "1:12");
        EXPECT_EQ(g.text(5, 5), "3");
        EXPECT_EQ(g.text(5, 6), "5.5");
    }
}

TEST(BookPages, RuleSetSweepAndBankrollTexts) {
    // For 1, 2, 6 and 8 decks the sweep picks the position in optDecks and ends on a spread of its
    // own. Five decks have no entry, so the position 2 and the spread 7 set below must come
    // through unchanged, though the calculations still run.
    struct Case {
        int decks;
        int position;  // -1: left as it was
        int lastSpread;
    };
    const Case cases[] = {{1, 4, 4}, {2, 3, 8}, {6, 1, 16}, {8, 0, 20}, {5, -1, 7}};
    for (const Case& k : cases) {
        RecordingBookHost host;
        host.c.optDecks.index = 2;
        host.c.XP[kSpread].setValue(7);
        BookState state;
        state.BookTableMode = true;
        state.BatchExportMode = true;
        DoVSKTamrel3(host, state, k.decks);
        // Combo1 has sixteen entries, and 32 calculations make two for each; its index ends on the
        // last entry, 15.
        EXPECT_EQ(host.calculations, 32) << k.decks;
        EXPECT_EQ(host.c.optDecks.index, k.position < 0 ? 2 : k.position);
        EXPECT_EQ(host.c.XP[kSpread].value, k.lastSpread);
        EXPECT_EQ(host.c.Combo1.index, 15);
        EXPECT_FALSE(state.BookTableMode || state.BatchExportMode);
    }
    const std::vector<std::string> texts = DoBook();
    // Twenty texts from 5000 to 100000 fit an even step of 5000.
    ASSERT_EQ(texts.size(), 20u);
    EXPECT_EQ(texts.front(), "5000");
    EXPECT_EQ(texts.back(), "100000");
}

}  // namespace book_pages_cases
}  // namespace zb::quillam
