// The printed strategy tables: the words for cells without an index by
// table and colour, indexes whatever their colour, rows without a hand left
// out, split cells of two indexes, the counts page's grids, and the six
// tables in tab order.
#include "app/strategy/logic/strategy_tables_report.h"

#include <gtest/gtest.h>

#include "app/strategy/logic/count_pages.h"
#include "common/report/report_kinds.h"

namespace zb::strategy {
namespace strategy_tables_report_cases {

namespace cc = cell_colours;

TEST(StrategyTablesReport, EmptyCellsPrintTheWordOfTheirTableAndColour) {
    struct Case {
        int tab;
        std::uint32_t colour;
        const char* word;
    } cases[] = {
        {0, cc::kRed, "Stand"}, {0, cc::kGreen, "Hit"},    {1, cc::kRed, "Stand"}, {1, cc::kGreen, "Hit"},
        {2, cc::kRed, ""},      {2, cc::kGreen, "Double"}, {3, cc::kRed, ""},      {3, cc::kGreen, "Double"},
        {4, cc::kRed, ""},      {4, cc::kGreen, "Split"},  {5, cc::kRed, "Surr."}, {5, cc::kGreen, ""},
        {0, cc::kCyan, ""},     {5, cc::kBlue, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(emptyCellWord(c.tab, c.colour), c.word) << c.tab << " " << c.colour;
}

TEST(StrategyTablesReport, TheBodyFromTheTablesAsTheWindowDrawsThem) {
    DecisionTables tables;
    for (int h = 0; h < 10; ++h)
        for (int c = 0; c < 10; ++c) {
            tables.cell(kHardStandKind, h, c) = kNever;
            tables.cell(kSplitKind, h, c) = kNever;
        }
    tables.cell(kHardStandKind, 0, 8) = 4;  // an index
    tables.cell(kHardStandKind, 1, 0) = kAlways;
    tables.cell(kSplitKind, 0, 0) = -20000 + 5355;  // two split indexes, 3|5
    PlayStrategyRecord strategy;
    DisplayInputs window;
    window.strategyName = "Hi-Lo";
    const StrategyTablesReport report = strategyTablesReportOf(tables, strategy, window, "ZbData", "today");

    const TableView& hard = report.tables[0];
    ASSERT_EQ(hard.kind, kHardStandKind);
    const report::ReportTable body = decisionTable(hard, 0);
    // Rows without a hand (the look's empty labels) are left out.
    int hands = 0;
    for (const auto& label : hard.rowLabels)
        hands += label.empty() ? 0 : 1;
    EXPECT_EQ(body.rows(), hands);
    EXPECT_EQ(body.cols(), 11);
    EXPECT_EQ(body.cell(1, 1).text, hard.rowLabels[0]);
    EXPECT_EQ(body.cell(1, 10).text, "4");
    const std::string never = emptyCellWord(0, hard.cells[0][0].back);
    EXPECT_EQ(body.cell(1, 2).text, never);
    EXPECT_EQ(body.cell(2, 2).text, emptyCellWord(0, hard.cells[1][0].back));
    EXPECT_NE(body.cell(2, 2).text, never);  // always and never print different words

    // The split table's tab is 4; a cell of two indexes stays one cell.
    const report::ReportTable split = decisionTable(report.tables[4], 4);
    EXPECT_EQ(report.tables[4].kind, kSplitKind);
    EXPECT_EQ(split.cell(1, 2).text, "3|5");
    EXPECT_EQ(split.cols(), 11);
}

TEST(StrategyTablesReport, TheCountsPageGrids) {
    PlayStrategyRecord s;
    s.CardValues[1] = -10;
    s.CardValues[5] = 10;
    s.InsuranceRule = kNeverInsureRule;  // the decks table stays empty
    s.InsuranceHandTable[9] = 35;
    const auto grids = countsPageGrids(s);
    EXPECT_EQ(grids[0].text(0, 2), "Card Point Values");
    EXPECT_EQ(grids[0].text(1, 1), "A");
    EXPECT_EQ(grids[0].text(2, 1), "-1");
    EXPECT_EQ(grids[0].text(2, 5), "1");
    EXPECT_EQ(grids[1].text(0, 2), "Starting Count by Decks");
    EXPECT_EQ(grids[2].text(2, 0), "");
    EXPECT_EQ(grids[3].text(1, 9), "BJ");
    EXPECT_EQ(grids[3].text(2, 9), "4");  // 3.5 to even
}

TEST(StrategyTablesReport, TheDocumentInTabOrderEndingItselfForThePrinter) {
    DecisionTables tables;
    PlayStrategyRecord strategy;
    DisplayInputs window;
    window.strategyName = "Hi-Lo";
    const StrategyTablesReport report = strategyTablesReportOf(tables, strategy, window, "ZbData", "today");
    report::ReportDocument doc("strategy tables report");
    doc.setUpPage();
    doc.setHeaderFooterSize(18);
    PrintStrategyTablesReport(doc, report, true);
    EXPECT_EQ(doc.state(), report::DocumentState::Ended);
    EXPECT_EQ(doc.documentName(), "Statistics");
    EXPECT_EQ(doc.header(), "|Hi-Lo");
    EXPECT_EQ(doc.headerFooterSize(), 18);  // the caller's size
    std::vector<std::string> titles;
    std::vector<const report::TableItem*> tablesDrawn;
    for (const auto& item : doc.items()) {
        if (const auto* p = std::get_if<report::ParagraphItem>(&item);
            p && p->font.size == 16 && !p->text.empty())
            titles.push_back(p->text);
        if (const auto* t = std::get_if<report::TableItem>(&item)) tablesDrawn.push_back(t);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Hard Hit/Stand", "Soft Hit/Stand", "Hard Double Down",
                                                "Soft Double Down", "Split", "Surrender", "Card Point Values",
                                                "Starting Count by Decks", "Insurance Decks Table",
                                                "Insurance Hands Table"}));
    ASSERT_EQ(tablesDrawn.size(), 16u);  // a heading and a body per decision table, one per grid
    // The card point values are printed from column 1: ten columns.
    const report::ReportTable& values = tablesDrawn[12]->table;
    EXPECT_EQ(values.cols(), 10);
    EXPECT_EQ(values.cell(1, 1).text, "A");
    EXPECT_FALSE(tablesDrawn[12]->font.bold);
    // The other three from column 0.
    EXPECT_EQ(tablesDrawn[13]->table.cols(), 8);
    EXPECT_EQ(tablesDrawn[13]->table.cell(1, 1).text, "1");
}

}  // namespace strategy_tables_report_cases
}  // namespace zb::strategy
