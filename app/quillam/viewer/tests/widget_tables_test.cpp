// The widget panels' tables: each puts the refresh's figures under its own
// headings, in the row and column the panel shows them, and none can be
// edited.
#include "app/quillam/viewer/widget_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zb::quillam {
namespace widget_tables_cases {

// One table with what it must show; texts is indexed by row, then column, and leaves the headings
// out.
struct TableCase {
    const char* name;
    grid::GridDescription table;
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> texts;
};

// Reads the cells back through text(r, c). A table without rows gives an empty outer vector, which
// is what the case without points expects.
std::vector<std::vector<std::string>> textsOf(const grid::GridDescription& table) {
    std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(table.rows()));
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.cols(); ++c)
            texts[static_cast<std::size_t>(r)].push_back(table.text(r, c));
    return texts;
}

TEST(WidgetTables, FiguresStandUnderTheirHeadings) {
    // Goals and hours hold one array per column, so the table has to turn them: horizon[0] and
    // odds[0] make up the first row. The empty last odds must stay an empty cell and not drop the
    // row.
    const GoalsCells goals{{"25", "50", "100", "INF"}, {"99.68%", "99.99%", "100.00%", ""}};
    // Risk cells are already stored by row and column and go over unturned.
    const RiskCells risk{{{{"Infinite", "50", "0.005%"},
                           {"Infinite", "Infinite", "0.00%"},
                           {"500", "50", "0.00%"},
                           {"500", "Infinite", ""}}}};
    // Only hours and days come from the figures; the 50%, 100% and 200% of the Gain column are the
    // table's own and stay even where the figures are empty.
    const HoursToGainCells hours{{"25", "50", ""}, {"3.1", "6.2", ""}};
    PenetrationTable points;
    points.rows = {{"130", "1.25", "10.5"}, {"129", "1.24", "10.4"}};
    const TableCase cases[] = {
        {"goals",
         goalsTable(goals),
         {" Hours", "Odds of making Goal"},
         {{"25", "99.68%"}, {"50", "99.99%"}, {"100", "100.00%"}, {"INF", ""}}},
        {"risk",
         riskTable(risk),
         {"  Goal  ", "  Hours  ", "  Risk  "},
         {{"Infinite", "50", "0.005%"},
          {"Infinite", "Infinite", "0.00%"},
          {"500", "50", "0.00%"},
          {"500", "Infinite", ""}}},
        {"hours to gain",
         hoursTable(hours),
         {"   Gain   ", "Hours", "Days"},
         {{"50%", "25", "3.1"}, {"100%", "50", "6.2"}, {"200%", "", ""}}},
        {"penetration points",
         penetrationPointsTable(points),
         {"  Cards ", "  DI  ", "SCORE"},
         {{"130", "1.25", "10.5"}, {"129", "1.24", "10.4"}}},
        {"no penetration points", penetrationPointsTable({}), {"  Cards ", "  DI  ", "SCORE"}, {}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Headings are compared with their padding spaces, so trimming one fails here.
        EXPECT_EQ(c.table.colHeadings(), c.headings);
        EXPECT_TRUE(c.table.rowHeadings().empty());
        // With no rows textsOf says nothing about columns, so this check alone covers the column
        // count of the empty table.
        EXPECT_EQ(c.table.cols(), static_cast<int>(c.headings.size()));
        EXPECT_EQ(textsOf(c.table), c.texts);
        EXPECT_EQ(c.table.fixedRows() + c.table.fixedCols(), 0);
        EXPECT_FALSE(c.table.anyEditable());
    }
}

}  // namespace widget_tables_cases
}  // namespace zb::quillam
