// The results window's bands and tools, and the table descriptions.
#include "app/results/logic/results_toolbar.h"

#include <gtest/gtest.h>

#include <set>

#include "app/results/logic/results_table_catalogue.h"
#include "app/results/logic/table_descriptions.h"

namespace {

using namespace zb::results;

// Checks how the results window offers the catalogue's tables: which band holds each tool, which
// tools a run switches off, what the report list shows and which description goes with a table
// number. The expectations tie these lookups to each other and to the catalogue, so a table added
// or renumbered in one place has to be matched in the others. Each test reads the shared
// definitions without changing them.
TEST(ResultsToolbar, EveryTableOfTheCatalogueButSeventeenAndTheSideBetsHasOneTool) {
    std::set<int> inPopups;
    for (const char* popup : kTablePopups)
        for (int n : tablesOfPopup(popup))
            EXPECT_TRUE(inPopups.insert(n).second) << n << " listed twice";
    for (const TableInfo& t : resultsTables()) {
        // These three tables are left out of the popup check; for 17 the missing tool is asserted
        // after the loop.
        if (t.number == 0 || t.number == 17 || t.number == kSideBetProbabilitiesTable) continue;
        EXPECT_EQ(inPopups.count(t.number), 1u) << t.number;
        // ASSERT ends the test here on a null tool, because the next line dereferences it.
        ASSERT_NE(tableTool(t.number), nullptr) << t.number;
        EXPECT_EQ(tableTool(t.number)->name, t.title);
    }
    EXPECT_EQ(tableTool(17), nullptr);
    EXPECT_EQ(tableTool(128)->caption, "Session Data I");
}

TEST(ResultsToolbar, TheCumulativePopupEndsWithReverseAndTheSummaryCarriesOneHundred) {
    const ToolBand* cumulative = findBand("Cumulative");
    ASSERT_NE(cumulative, nullptr);
    EXPECT_EQ(cumulative->tools.back().name, "Reverse");
    EXPECT_TRUE(cumulative->tools.back().separatorBefore);
    // The same summary has two tags: 100 on the bar and 0 in the menu. tableOfTool() turns 100
    // back into table 0.
    EXPECT_EQ(findBand("GBar")->tools.front().tag, 100);
    EXPECT_EQ(findBand("mnuTables")->tools.front().tag, 0);
    EXPECT_EQ(findBand("Won/Lost")->caption, "Counts");
}

TEST(ResultsToolbar, SortPopupsOfferThirteenColumns) {
    for (const char* band : {"SA", "SB"}) {
        const ToolBand* b = findBand(band);
        ASSERT_EQ(b->tools.size(), 13u);
        // The column number follows a four-character prefix as two digits, so 13 tools run from 00
        // to 12.
        EXPECT_EQ(b->tools.front().name.substr(4), "00");
        EXPECT_EQ(b->tools.back().name.substr(4), "12");
    }
}

TEST(ResultsToolbar, RunsWithoutAllTablesDisableTheirTools) {
    EXPECT_TRUE(toolsDisabledForRun(true, true).empty());
    const auto noSession = toolsDisabledForRun(true, false);
    // Turning off the session option alone disables three tools, even when all tables are
    // gathered.
    EXPECT_EQ(noSession.size(), 3u);
    EXPECT_EQ(noSession.front(), (ToolAddress{"Streaks", "Session Data"}));
    const auto none = toolsDisabledForRun(false, true);
    EXPECT_EQ(none.size(), 7u + 5u + 17u + 4u + 5u + 3u);
}

// Every tool a run disables is a table tool of the bars (a key that matches
// no tool would leave its table offered, and empty).
TEST(ResultsToolbar, EveryToolARunDisablesIsATableTool) {
    for (const ToolAddress& t : toolsDisabledForRun(false, false)) {
        bool found = false;
        // An address with an empty band is looked up by key in every popup, while a named band
        // limits the search to that popup. Tools tagged 0 do not count as table tools.
        for (const char* popup : kTablePopups)
            if (t.band.empty() || t.band == popup)
                for (const ToolEntry& tool : findBand(popup)->tools)
                    found = found || (tool.name == t.key && tool.tag != 0);
        EXPECT_TRUE(found) << t.band << " / " << t.key;
    }
}

TEST(ResultsToolbar, ARunKeepsATableUnlessItsToolIsDisabled) {
    struct Case {
        int table;
        bool allTables, sessionOption, kept;
    };
    // Table 8 depends on allTables alone here, while 128 is dropped with allTables on until
    // sessionOption is on too. Tables 12 and 0 stay with both off.
    for (const Case& c :
         {Case{8, false, false, false}, Case{8, true, false, true}, Case{205, false, true, false},
          Case{13, false, true, false}, Case{12, false, false, true}, Case{0, false, false, true},
          Case{128, true, false, false}, Case{128, true, true, true}, Case{16, false, true, false}})
        EXPECT_EQ(tableKeptByRun(c.table, c.allTables, c.sessionOption), c.kept) << c.table;
}

TEST(ResultsToolbar, TheReportListHoldsEveryTableOnceWithinItsFlagCells) {
    const auto rows = reportListRows();
    ASSERT_EQ(rows.size(), 61u);
    // The number of rows must not exceed the number of flag cells, so adding a table to the list
    // can require a larger kReportFlagCells.
    EXPECT_LE(static_cast<int>(rows.size()), kReportFlagCells);
    EXPECT_EQ(rows[0].caption, "Configuration");
    EXPECT_EQ(rows[1].caption, "Summary");
    EXPECT_EQ(rows[2].caption, "Won/Lost: True Count Won/Lost");
    EXPECT_EQ(rows.back().caption, "Cumulative: Depth Cum. Percentages");
    std::set<int> tables;
    for (const auto& r : rows)
        EXPECT_TRUE(tables.insert(r.table).second) << r.caption;
    EXPECT_TRUE(tables.count(220));
}

TEST(TableDescriptions, CopiesAndEmptyNumbers) {
    const auto& d = TableDescriptions();
    // Table numbers index the list directly, so 271 entries cover 0 to 270, gaps included.
    ASSERT_EQ(d.size(), 271u);
    const std::pair<int, int> copies[] = {{18, 12},   {19, 13},   {20, 110},  {21, 111},
                                          {22, 3},    {23, 4},    {102, 101}, {116, 112},
                                          {117, 113}, {130, 129}, {131, 129}, {207, 128}};
    for (auto [n, from] : copies) {
        // The source text must not be empty, or two missing descriptions would compare equal and
        // pass as a copy.
        EXPECT_FALSE(d[from].empty()) << from;
        EXPECT_EQ(d[n], d[from]) << n;
    }
    // An empty text does not mean the number is unused: 208 and 220 are catalogue tables, while
    // 29, 31 and 270 are not.
    for (int empty : {29, 208, 31, 270, 220})
        EXPECT_EQ(d[empty], "") << empty;
    // Numbers just outside both ends, -1 and 271, give an empty text instead of reading past the
    // list.
    EXPECT_EQ(tableDescription(-1), "");
    EXPECT_EQ(tableDescription(271), "");
    // The match is character for character, including the two spaces after "lost".
    EXPECT_EQ(
        d[7],
        "The number of units won or lost  is shown for each player first two cards vs. the dealer up card.");
    EXPECT_EQ(d[132], "Here we counts of the final hands of the dealer by dealer up card.");
}

}  // namespace
