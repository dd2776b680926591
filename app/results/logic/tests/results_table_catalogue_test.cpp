// The catalogue of results tables: the numbers that exist, their titles, and
// which tables are laid out entirely by a cell filler.
#include "app/results/logic/results_table_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using zb::results::findResultsTable;
using zb::results::resultsTables;

// Checks the results-table catalogue as plain data, without drawing a table. The tests walk
// resultsTables() for rules that hold across the catalogue and use findResultsTable() to
// spot-check single entries, with a null result standing for a number that has no table. They
// share no state and can run in any order.
TEST(ResultsTableCatalogue, HoldsTheSixtyOneNumbers) {
    std::vector<int> expected;
    for (int n = 0; n <= 28; ++n)
        expected.push_back(n);
    expected.push_back(30);
    for (int n : {101, 102, 103, 104, 110, 111, 112, 113, 116, 117, 121, 122})
        expected.push_back(n);
    for (int n = 126; n <= 134; ++n)
        expected.push_back(n);
    for (int n = 200; n <= 208; ++n)
        expected.push_back(n);
    expected.push_back(220);
    std::vector<int> numbers;
    for (const auto& t : resultsTables())
        numbers.push_back(t.number);
    // Comparing whole vectors fixes the order as well as the set: the catalogue must run in
    // ascending number order with no duplicates. The groups add up as 29 + 1 + 12 + 9 + 9 + 1 =
    // 61.
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(numbers.size(), 61u);
    for (int missing : {29, 31, 100, 105, 114, 118, 123, 209, 221})
        EXPECT_EQ(findResultsTable(missing), nullptr) << missing;
}

TEST(ResultsTableCatalogue, TitlesAndMenus) {
    EXPECT_EQ(findResultsTable(0)->title, "Summary Chart");
    EXPECT_EQ(findResultsTable(0)->menuCaption, "&Summary");
    EXPECT_EQ(findResultsTable(128)->menuCaption, "Session Data I");
    EXPECT_EQ(findResultsTable(17)->title, "");
    EXPECT_EQ(findResultsTable(17)->menu, "");
    EXPECT_EQ(findResultsTable(206)->title, "Total Bet/Initial Bet");
    EXPECT_EQ(findResultsTable(220)->menu, "Won/Lost");
    std::set<std::string_view> titles;
    for (const auto& t : resultsTables())
        titles.insert(t.title);
    // Titles must be unique across the catalogue, so the empty title of table 17 can be the only
    // empty one.
    EXPECT_EQ(titles.size(), 61u);
}

TEST(ResultsTableCatalogue, TablesWithoutALayoutStepAreLaidOutByAFiller) {
    const std::set<int> byFiller = {20,  21,  101, 102, 103, 104, 110, 111, 112, 113, 116, 117,
                                    126, 127, 128, 129, 130, 131, 132, 133, 134, 207, 208, 220};
    for (const auto& t : resultsTables()) {
        // Table 0 has neither a layout step nor a filler, only statistics, so it would fail the
        // filler rule below and is checked apart.
        if (t.number == 0) {
            EXPECT_TRUE(t.statistics && !t.layout && !t.fillerA && !t.fillerB);
            continue;
        }
        EXPECT_EQ(!t.layout, byFiller.count(t.number) == 1) << t.number;
        if (!t.layout) {
            EXPECT_TRUE(t.fillerA || t.fillerB) << t.number;
        }
        // Together with the check above, a table without a layout step has exactly one filler,
        // while a table with one may have a single filler or none.
        EXPECT_FALSE(t.fillerA && t.fillerB) << t.number;
    }
}

TEST(ResultsTableCatalogue, TheSummaryToolCarries100) {
    EXPECT_EQ(zb::results::tableOfTool(100), 0);
    EXPECT_EQ(zb::results::tableOfTool(12), 12);
}

}  // namespace
