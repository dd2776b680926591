// The blocks of the word-processor document: the configuration's nine-row
// table and rule lines, a table's heading, description, rows and shown
// columns, and the summary followed by the strategies.
#include "app/results/logic/word_report.h"

#include <gtest/gtest.h>

namespace zb::results {
namespace word_report_cases {

TEST(WordReport, ConfigurationItem) {
    // The eight values carry no labels; their position alone decides which row of the table they
    // fill, so "75" lands beside the shuffle point and "3" beside the seat.
    const std::array<std::string, 8> values = {"8", "1", "75", "6", "100", "7", "0", "3"};
    // Each rule comes with a flag, and only those set to true get a line: "Surrender" is false and
    // must be absent from the expected blocks.
    const std::vector<WordBlock> blocks = wordConfigurationBlocks(
        values, {{true, "Dealer hits soft 17"}, {false, "Surrender"}, {true, "DD on 9-11"}});
    const std::vector<WordBlock> expected = {
        WordHeading{"Configuration", 14, true},
        WordTable{{{"Rounds per shoe", "8"},
                   {"Burn cards", "1"},
                   {"Shuffle point", "75"},
                   {"Decks", "6"},
                   {"Hands per hour", "100"},
                   {"Players", "7"},
                   {"Players come and go", "0"},
                   {"Your Seat", "3"},
                   {"", ""}}},
        WordHeading{"Rules", 14, true},
        WordHeading{"Dealer hits soft 17", 10, false},
        WordHeading{"DD on 9-11", 10, false},
        WordHeading{"", 10, false},
        WordHeading{"Player Options", 14, true},
    };
    EXPECT_EQ(blocks, expected);
}

TEST(WordReport, TableItemDropsHiddenColumnsAndEmptyRows) {
    grid::GridDescription g(3, 3);
    // The middle column holds the cases that matter: in row 1 the 7 is its only figure other than
    // 0 beyond the count, while row 2 has 2.5 in a column that stays visible.
    const char* texts[3][3] = {{"Count", "Hidden", "Won"}, {"-1", "7", "0"}, {"+1", "0", "2.5"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            g.setText(r, c, texts[r][c]);
    // A width of 0 is what marks a column as hidden; its texts remain in the grid.
    g.setColWidth(1, 0);
    HtmlTableInputs in;
    in.table = 21;
    in.title = "Title";
    in.seatPrefix = "Player #2: ";
    in.description = "About.";
    // The inputs keep a pointer to the grid, so g has to outlive every use of them.
    in.grid = &g;
    const std::vector<WordBlock> expected = {
        WordHeading{"Player #2: Title", 14, true},
        WordHeading{
            "About. This is a cumulative table. Each row includes the data from the previous or next row "
            "according to the setting of the Accumulation Arrow.",
            10, true},
        // Row 1 counts by its hidden cell, as the grid shows it.
        WordTable{{{"Count", "Won"}, {"-1", "0"}, {"+1", "2.5"}}},
    };
    EXPECT_EQ(wordTableBlocks(in, true), expected);
    // Without the description, the heading and the table remain.
    EXPECT_EQ(wordTableBlocks(in, false).size(), 2u);  // no description
}

TEST(WordReport, SummaryThenStrategies) {
    // Here the inputs get a summary and a strategies grid but no main grid, and each of the two
    // must come out as its own table, with a "Strategies" heading between them.
    grid::GridDescription seats(1, 2), strategies(1, 1);
    seats.setText(0, 0, "Seat");
    seats.setText(0, 1, "0");
    strategies.setText(0, 0, "Basic");
    HtmlTableInputs in;
    in.title = "Summary Chart";
    in.summary = &seats;
    in.strategies = &strategies;
    const std::vector<WordBlock> expected = {
        WordHeading{"Summary Chart", 14, true},
        WordTable{{{"Seat", "0"}}},
        WordHeading{"Strategies", 14, true},
        WordTable{{{"Basic"}}},
    };
    EXPECT_EQ(wordTableBlocks(in, false), expected);
}

}  // namespace word_report_cases
}  // namespace zb::results
