// The printed results report: which rows of a results grid are printed, the
// merged group header, the colours carried over and the silver shading, the
// title's prefix, the description, the set-up page, the summary tables, and
// the failures that print nothing.
#include "app/results/logic/results_report.h"

#include <gtest/gtest.h>

#include "common/report/report_kinds.h"

namespace zb::results {
namespace results_report_cases {

using report::ReportDocument;
using report::ReportTable;

// A grid of `cols` columns: the group header row, the column header row,
// then one data row per text given for column 1 (column 0 the label).
grid::GridDescription gridWithRows(const std::vector<std::string>& columnOneTexts, int cols = 3) {
    // Two header rows come first, so text i lands in grid row 2 + i with the label "label i". Row
    // 0 stays blank, and so do the data cells from column 2 on, which leaves column 1 alone to
    // decide whether a row is printed.
    grid::GridDescription g(2 + static_cast<int>(columnOneTexts.size()), cols);
    g.setText(1, 0, "Count");
    for (int c = 1; c < cols; ++c)
        g.setText(1, c, "H" + std::to_string(c));
    for (std::size_t i = 0; i < columnOneTexts.size(); ++i) {
        g.setText(2 + static_cast<int>(i), 0, "label " + std::to_string(i));
        g.setText(2 + static_cast<int>(i), 1, columnOneTexts[i]);
    }
    return g;
}

std::vector<std::string> printedLabels(const ReportTable& t) {
    std::vector<std::string> labels;
    // Printed rows count from 1 and the first two are headers, so data starts at row 3. Printed
    // column 1 is the grid's label column 0.
    for (int r = 3; r <= t.rows(); ++r)
        labels.push_back(t.cell(r, 1).text);
    return labels;
}

TEST(PrintedGridTable, RowsWithoutContentAreLeftOut) {
    struct Case {
        const char* text;
        int table;
        bool printed;
    } cases[] = {
        {"", 1, false},     {"-", 1, false},   {"0", 1, false},   {"0.00", 1, false}, {"$0.00", 1, false},
        {"1,234", 1, true}, {"-0.5", 1, true}, {"High", 1, true}, {" ", 1, true},     {" ", 5, false},
        {"12%", 1, true},   {"0%", 1, false},  {"-", 5, false},   {"3", 5, true},
    };
    // The grid has a single data row, so the printed table has three rows if it is kept and two if
    // not. A zero counts as empty in each of the formats listed, with decimals, a dollar sign or a
    // percent sign. A lone blank counts as content in table 1 but not in table 5.
    for (const Case& c : cases) {
        const ReportTable t = printedGridTable(gridWithRows({c.text}), c.table, false);
        EXPECT_EQ(t.rows(), c.printed ? 3 : 2) << "\"" << c.text << "\" in table " << c.table;
    }
}

TEST(PrintedGridTable, TableFiveIgnoresItsColumnFiveAndTheLabelsNeverCount) {
    // Rows 2 to 4 each carry a label; the first has nothing else, the second a figure in column 5
    // and the third one in column 6. In table 5 only the last is printed, as column 5 is passed
    // over there.
    grid::GridDescription g(5, 7);
    g.setText(2, 0, "only a label");
    g.setText(3, 0, "column five");
    g.setText(3, 5, "17");
    g.setText(4, 0, "column six");
    g.setText(4, 6, "2");
    EXPECT_EQ(printedLabels(printedGridTable(g, 5, false)), (std::vector<std::string>{"column six"}));
    // Another table prints the row of column 5 too.
    EXPECT_EQ(printedLabels(printedGridTable(g, 6, false)),
              (std::vector<std::string>{"column five", "column six"}));
}

TEST(PrintedGridTable, ARowWithOneFigureIsPrintedWhole) {
    grid::GridDescription g = gridWithRows({"0", "-", "0.00"});
    // Grid row 3 gets a figure in column 2 while column 1 keeps its "-". One figure is enough to
    // print the row, and the "-" is printed with it. Rows 2 and 4 hold only empty values and drop
    // out, so grid row 3 becomes printed row 3 instead of 4.
    g.setText(3, 2, "7");
    const ReportTable t = printedGridTable(g, 12, false);
    ASSERT_EQ(t.rows(), 3);
    EXPECT_EQ(t.cell(3, 1).text, "label 1");
    EXPECT_EQ(t.cell(3, 2).text, "-");
    EXPECT_EQ(t.cell(3, 3).text, "7");
    // Printed row 2 is grid row 1, the column headers.
    EXPECT_EQ(t.cell(2, 1).text, "Count");
}

TEST(PrintedGridTable, TheGroupHeaderMergesRunsOfTwoOrMore) {
    grid::GridDescription g(3, 6);
    // Equal neighbours form a run. The two A columns become one cell of span 2 whose second column
    // is marked as covered, and the three C columns one of span 3. The single B prints no text at
    // all, so a group name over one column is lost.
    const char* top[] = {"A", "A", "B", "C", "C", "C"};
    for (int c = 0; c < 6; ++c)
        g.setText(0, c, top[c]);
    const ReportTable t = printedGridTable(g, 12, false);
    EXPECT_EQ(t.cell(1, 1).text, "A");
    EXPECT_EQ(t.cell(1, 1).span, 2);
    EXPECT_TRUE(t.cell(1, 2).covered);
    EXPECT_EQ(t.cell(1, 3).text, "");  // B stands alone: nothing printed
    EXPECT_EQ(t.cell(1, 3).span, 1);
    EXPECT_EQ(t.cell(1, 4).text, "C");
    EXPECT_EQ(t.cell(1, 4).span, 3);
}

TEST(PrintedGridTable, ColoursOnRequestWhiteOnRedOrGreenSilverHeaders) {
    // The two data rows are printed as rows 3 and 4. With no row left out, grid cell (r, c) is
    // printed cell (r + 1, c + 1), so the red set at (2, 1) is looked for at (3, 2).
    grid::GridDescription g = gridWithRows({"5", "6"});
    g.cell(2, 1).back = grid::colours::kRed;
    g.cell(2, 2).back = grid::colours::kGreen;
    g.cell(3, 1).back = grid::colours::kYellow;
    g.cell(3, 0).back = grid::colours::kRed;   // the label column stays silver
    g.cell(1, 1).back = grid::colours::kBlue;  // so does the header row
    const ReportTable coloured = printedGridTable(g, 12, true);
    EXPECT_EQ(coloured.cell(3, 2).back, report::kRed);
    EXPECT_EQ(coloured.cell(3, 2).fore, report::kWhite);
    EXPECT_EQ(coloured.cell(3, 3).back, report::kGreen);
    EXPECT_EQ(coloured.cell(3, 3).fore, report::kWhite);
    EXPECT_EQ(coloured.cell(4, 2).back, grid::colours::kYellow);
    // White text goes with red and green only; on yellow the text colour is left unset.
    EXPECT_EQ(coloured.cell(4, 2).fore, report::kNoColour);
    // Silver has to win over the red label cell and the blue header cell set above, in the label
    // column and in both header rows.
    for (int r = 1; r <= coloured.rows(); ++r)
        EXPECT_EQ(coloured.cell(r, 1).back, report::kSilver) << r;
    for (int c = 1; c <= coloured.cols(); ++c) {
        EXPECT_EQ(coloured.cell(1, c).back, report::kSilver) << c;
        EXPECT_EQ(coloured.cell(2, c).back, report::kSilver) << c;
    }
    // Without "Color Reports" only the shading shows.
    const ReportTable plain = printedGridTable(g, 12, false);
    EXPECT_EQ(plain.cell(3, 2).back, report::kNoColour);
    EXPECT_EQ(plain.cell(3, 2).fore, report::kNoColour);
}

TEST(PrintedGridTable, ColumnsShareSevenAndAHalfInches) {
    const ReportTable t = printedGridTable(gridWithRows({"1"}, 4), 12, false);
    // Widths are in twips, 1440 to the inch: 7.5 * 1440 = 10,800, shared by four columns, gives
    // 2,700 each.
    EXPECT_EQ(t.columns()[0].width, 7.5 * 1440 / 4);
    EXPECT_EQ(t.cellAlignment, report::kCellAlignRightCentre);
    EXPECT_EQ(t.border, report::kBorderAll);
}

TEST(TitlePrefix, NamesTheSeatOrPlayerOrTheTotals) {
    // The mark at index 2 is the third seat. The totals choice is copied from this one and keeps
    // the seat mark, so its case shows that the totals take precedence over a marked seat. With
    // nothing marked the prefix ends after "Seat #", without a number. Tables 0, 16 and 17 get no
    // prefix, even for the totals.
    ReportSeatChoice third;
    third.seatMarked[2] = true;
    ReportSeatChoice thirdPlayer = third;
    thirdPlayer.multiHandSum = true;
    ReportSeatChoice totals = third;
    totals.totalsMarked = true;
    const ReportSeatChoice none;
    struct Case {
        ReportSeatChoice seats;
        int table;
        const char* prefix;
    } cases[] = {
        {third, 12, "Seat #3: "},
        {thirdPlayer, 12, "Player #3: "},
        {totals, 12, "Table Totals: "},
        {none, 12, "Seat #"},
        {third, 0, ""},
        {third, 16, ""},
        {totals, 17, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resultsTitlePrefix(c.seats, c.table), c.prefix) << c.table;
}

// A report ready to draw, which a test adjusts through its members first. The inputs hold pointers
// to the grids in this same object, so a copied Report would still read the grids of the first
// one; each test therefore builds its own in place.
struct Report {
    std::vector<std::string> titles = std::vector<std::string>(241);
    // The middle row holds only a zero and is not printed, so this grid gives four printed rows:
    // two headers and two of data.
    grid::GridDescription table = gridWithRows({"1", "0", "2"});
    // Nine rows are two header rows and one for each of seven seats. The strategies grid has one
    // header row, hence eight.
    grid::GridDescription summary{9, 18};
    grid::GridDescription strategies{8, 3};
    ResultsReportInputs in;
    ReportDocument doc{"results report"};

    Report() {
        titles[12] = "True Count Won/Lost";
        titles[18] = "Cumulative True Count";
        titles[20] = "Cumulative Distributions by TC";
        titles[0] = "Summary";
        in.tableTitles = titles;
        // The blanks around the name are there to be trimmed: the page header is expected to read
        // "|Six Deck Game".
        in.setupName = "  Six Deck Game   ";
        in.dateText = "Monday, 1 June 2026, 10:00:00";
        in.table = &table;
        in.summary = &summary;
        in.strategies = &strategies;
        in.seats.seatMarked[2] = true;
        doc.setUpPage();
    }
    // The first number says what is asked for, a table or kSetUpPage; the second is the table
    // whose title is looked up. Drawing also ends the document, so a Report is drawn once, and the
    // tests look at the finished result.
    void draw(int currentTable, int shownTable) {
        in.currentTable = currentTable;
        in.shownTable = shownTable;
        PrintResultsReport(doc, in);
        doc.end();
    }
    std::vector<std::string> paragraphs() const {
        std::vector<std::string> texts;
        for (const auto& item : doc.items())
            if (const auto* p = std::get_if<report::ParagraphItem>(&item)) texts.push_back(p->text);
        return texts;
    }
    std::vector<const report::TableItem*> tables() const {
        std::vector<const report::TableItem*> out;
        for (const auto& item : doc.items())
            if (const auto* t = std::get_if<report::TableItem>(&item)) out.push_back(t);
        return out;
    }
    bool hasParagraph(const std::string& text) const {
        const auto all = paragraphs();
        // The whole text must match, so a note that is only the tail of a longer paragraph is not
        // found.
        return std::find(all.begin(), all.end(), text) != all.end();
    }
};

TEST(ResultsReport, ATableWithItsTitleHeaderAndLogo) {
    Report r;
    r.draw(12, 12);
    ASSERT_TRUE(r.doc.printable());
    EXPECT_EQ(r.doc.header(), "|Six Deck Game");
    EXPECT_EQ(r.doc.footer(), "Orvanta Simulator ZbData V6.0||Page %d");
    EXPECT_EQ(r.doc.headerFooterSize(), 16);
    EXPECT_TRUE(r.hasParagraph("Seat #3: True Count Won/Lost"));
    EXPECT_TRUE(r.hasParagraph("Monday, 1 June 2026, 10:00:00"));
    ASSERT_EQ(r.tables().size(), 1u);
    EXPECT_EQ(r.tables()[0]->table.rows(), 4);  // headers and the two rows with figures
    EXPECT_EQ(r.tables()[0]->font.size, 10);
    // The logo has to be the last item of the document; std::get throws if another kind of item
    // stands there.
    const auto& logo = std::get<report::LogoItem>(r.doc.items().back());
    EXPECT_EQ(logo.rule, report::LogoRule::OnlyWhereClear);
}

TEST(ResultsReport, DescriptionsOnlyOnRequestWithTheCumulativeNote) {
    {
        Report r;
        r.draw(18, 18);
        EXPECT_FALSE(r.hasParagraph(printedDescription(18, 18)));
    }
    {
        Report r;
        r.in.includeDescriptions = true;
        r.draw(18, 18);
        const std::string described = printedDescription(18, 18);
        EXPECT_TRUE(r.hasParagraph(described));
        // For table 18 the note is the end of the description, in the same paragraph, which is why
        // it is not found as a paragraph of its own below. Table 20 prints it separately.
        EXPECT_EQ(described.substr(described.size() - std::string(kCumulativeNote).size()), kCumulativeNote);
        EXPECT_FALSE(r.hasParagraph(kCumulativeNote));
    }
    {
        Report r;
        r.in.includeDescriptions = true;
        r.draw(20, 20);
        EXPECT_TRUE(r.hasParagraph(kCumulativeNote));  // a paragraph of its own
    }
}

TEST(ResultsReport, TheSetUpPageHasConfigurationAndRulesOnly) {
    Report r;
    // The values are matched to their labels by position alone: the fourth, "6", is printed beside
    // "Decks", and the eighth belongs to "Your Seat". Changing the order of either list would put
    // figures under wrong names.
    r.in.configurationValues = {"0", "1", "75", "6", "100", "7", "0", "3"};
    r.in.rules = {{true, "Insurance"}};
    r.in.reportFontSize = 8;
    // Table 12 is still the one shown, but with kSetUpPage asked for, neither its title nor its
    // grid may be printed.
    r.draw(kSetUpPage, 12);
    ASSERT_TRUE(r.doc.printable());
    EXPECT_TRUE(r.hasParagraph("Configuration"));
    EXPECT_TRUE(r.hasParagraph("Rules"));
    EXPECT_FALSE(r.hasParagraph("Seat #3: True Count Won/Lost"));
    const auto tables = r.tables();
    ASSERT_EQ(tables.size(), 2u);
    const ReportTable& configuration = tables[0]->table;
    ASSERT_EQ(configuration.rows(), 8);
    EXPECT_EQ(configuration.cell(1, 1).text, "Rounds per shoe");
    EXPECT_EQ(configuration.cell(4, 1).text, "Decks");
    EXPECT_EQ(configuration.cell(4, 2).text, "6");
    EXPECT_EQ(configuration.cell(8, 1).text, "Your Seat");
    EXPECT_EQ(configuration.columns()[0], (report::TableColumn{3200, report::ColumnAlign::Left}));
    EXPECT_EQ(configuration.border, report::kBorderNone);
    EXPECT_EQ(tables[0]->font.size, 8);
    // A rule that is switched on is printed with an X in front, in the same cell as its name.
    EXPECT_EQ(tables[1]->table.cell(1, 1).text, "X   Insurance");
}

TEST(ResultsReport, TheSummaryPrintsThreeTablesAndTheTotals) {
    Report r;
    // Every column of the first seat's row gets a text naming its column, so none is dropped and a
    // shifted column would show. The first table takes grid columns 0 to 8 and the second 9 to 17,
    // which is why "s8" ends the one and "s9" starts the other.
    for (int c = 0; c < 18; ++c)
        r.summary.setText(2, c, "s" + std::to_string(c));
    r.strategies.setText(0, 1, "Playing Strategy");
    r.in.runTotals = {"Rounds: 1,000", "Hands: 1,500", "Shoes: 12", "Hours: 10"};
    r.draw(0, 0);
    ASSERT_TRUE(r.doc.printable());
    EXPECT_TRUE(r.hasParagraph("Summary"));  // no prefix for the summary
    EXPECT_TRUE(r.hasParagraph("Totals"));
    const auto tables = r.tables();
    ASSERT_EQ(tables.size(), 4u);
    const ReportTable& a = tables[0]->table;
    EXPECT_EQ(a.rows(), 3) << "the headings and the one seat's row";
    EXPECT_EQ(a.cell(1, 2).text, "Hands");
    EXPECT_EQ(a.cell(1, 2).span, 3);
    EXPECT_EQ(a.cell(1, 8).text, "Advan.");
    // Row 1 of the summary grid is blank in this test, so this heading is the report's own.
    EXPECT_EQ(a.cell(2, 7).text, "W/L");
    EXPECT_EQ(a.cell(3, 9).text, "s8");
    const ReportTable& b = tables[1]->table;
    EXPECT_EQ(b.cell(1, 2).text, "Std. Dev.");
    EXPECT_EQ(b.cell(1, 6).span, 4);
    EXPECT_EQ(b.cell(3, 1).text, "s9");
    EXPECT_EQ(b.cell(3, 9).text, "s17");
    const ReportTable& c = tables[2]->table;
    // Only the heading row of the strategies grid has text, and it is printed even though no seat
    // row follows.
    EXPECT_EQ(c.rows(), 1) << "no seat has a strategy";
    EXPECT_EQ(c.cell(1, 2).text, "Playing Strategy");
    const ReportTable& totals = tables[3]->table;
    ASSERT_EQ(totals.rows(), 4);
    EXPECT_EQ(totals.cell(3, 1).text, "Shoes: 12");
    EXPECT_EQ(totals.columns()[0], (report::TableColumn{3200, report::ColumnAlign::Centre}));
}

// Only the rows and columns that carry figures are printed, under their
// headings: a one-seat summary prints one seat row (the labels of the other
// seats are no figures), and the table totals, which have no deviations or
// performance of their own, print no such headings.
TEST(ResultsReport, TheSummaryPrintsOnlyRowsAndHeadingsWithFigures) {
    Report r;
    // All 18 columns have a heading, so a heading alone must not keep a column in the print.
    for (int c = 0; c < 18; ++c)
        r.summary.setText(1, c, "h" + std::to_string(c));
    for (int s = 0; s < 7; ++s)
        r.summary.setText(s + 2, 0, std::to_string(s + 1));
    // Only grid columns 0, 1 and 7 of the first table are in use and become printed columns 1, 2
    // and 3. The heading over the hands shrinks with them, from a span of 3 to 1.
    r.summary.setText(2, 1, "1,000");   // hands played
    r.summary.setText(2, 7, "-0.512");  // TBA
    r.summary.setText(2, 9, ".037");    // SE
    r.strategies.setText(0, 0, "Seat");
    for (int s = 1; s <= 7; ++s)
        r.strategies.setText(s, 0, std::to_string(s));
    r.strategies.setText(1, 1, "Basic");
    r.draw(0, 0);
    const auto tables = r.tables();
    ASSERT_EQ(tables.size(), 4u);
    const ReportTable& a = tables[0]->table;
    ASSERT_EQ(a.rows(), 3);
    ASSERT_EQ(a.cols(), 3) << "the labels, the hands played and the TBA";
    EXPECT_EQ(a.cell(1, 2).text, "Hands");
    EXPECT_EQ(a.cell(1, 2).span, 1);
    EXPECT_EQ(a.cell(1, 3).text, "Advan.");
    EXPECT_EQ(a.cell(2, 3).text, "h7");
    EXPECT_EQ(a.cell(3, 1).text, "1");
    EXPECT_EQ(a.cell(3, 3).text, "-0.512");
    const ReportTable& b = tables[1]->table;
    // The second table has no label column, so with figures in grid column 9 alone it is a single
    // column wide.
    ASSERT_EQ(b.cols(), 1);
    EXPECT_EQ(b.cell(1, 1).text, "Advan.");
    EXPECT_EQ(b.cell(3, 1).text, ".037");
    const ReportTable& c = tables[2]->table;
    ASSERT_EQ(c.rows(), 2);
    EXPECT_EQ(c.cell(2, 2).text, "Basic");
}

TEST(ResultsReport, ABadTitleOrAMissingGridPrintsNothing) {
    {
        Report r;
        // The titles run from 0 to 240, so 241 is the first number past the end. The message has
        // to carry that number, and no item may have reached the document.
        r.draw(12, 241);
        EXPECT_EQ(r.doc.state(), report::DocumentState::Failed);
        ASSERT_TRUE(r.doc.failure());
        EXPECT_NE(r.doc.failure()->find("results report"), std::string::npos);
        EXPECT_NE(r.doc.failure()->find("241"), std::string::npos);
        EXPECT_TRUE(r.doc.items().empty());
    }
    {
        Report r;
        r.draw(12, -3);
        EXPECT_EQ(r.doc.state(), report::DocumentState::Failed);
    }
    {
        Report r;
        // A table without its grid must fail the document just as a bad title number does; the
        // null pointer may not be read.
        r.in.table = nullptr;
        r.draw(12, 12);
        EXPECT_EQ(r.doc.state(), report::DocumentState::Failed);
    }
}

}  // namespace results_report_cases
}  // namespace zb::results
