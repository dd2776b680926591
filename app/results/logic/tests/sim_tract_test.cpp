// The difference of a table between two runs.
#include "app/results/logic/sim_tract.h"

#include <gtest/gtest.h>

namespace {

using namespace zb::results;
using zb::grid::GridDescription;
namespace colours = zb::grid::colours;

// A table with heading rows 0-1, a label column 0 and a grey label cell at
// (3, 2).
GridDescription table(const std::vector<std::vector<std::string>>& figures) {
    // The four columns are the label and up to three figures, so each inner list may hold at most
    // three entries.
    GridDescription g(2 + static_cast<int>(figures.size()), 4);
    g.setText(0, 1, "Won");
    for (std::size_t r = 0; r < figures.size(); ++r) {
        g.setText(2 + static_cast<int>(r), 0, "row");
        for (std::size_t c = 0; c < figures[r].size(); ++c)
            g.setText(2 + static_cast<int>(r), 1 + static_cast<int>(c), figures[r][c]);
    }
    // A single row of figures makes a grid of three rows with no row 3, hence the test. With two
    // or more, the middle figure of the second row becomes a label cell.
    if (g.rows() > 3) g.cell(3, 2).back = colours::kLightGrey;
    return g;
}

// Halves go to the even number, so 2.5 gives 2 and 3.5 gives 4. Text without a number gives 0, and
// 1200 is cut to the limit of 500.
TEST(SimTract, CountOfTheListText) {
    struct Case {
        const char* text;
        int n;
    } cases[] = {{"", 0}, {" ", 0}, {"-", 0}, {"abc", 0}, {"2.5", 2}, {"3.5", 4}, {"1200", 500}, {"7", 7}};
    for (const Case& c : cases)
        EXPECT_EQ(simTractCount(c.text), c.n) << c.text;
}

TEST(SimTract, FullDisplayShowsEveryDifferenceBySign) {
    const GridDescription viewed = table({{"12.5%", "3", "1"}, {"0", "lbl", "5"}});
    const GridDescription comparison = table({{"10%", "3", "2"}, {"1", "lbl", "5"}});
    // A count of 0 asks for the full display. Each cell is viewed minus comparison, with the
    // percent sign dropped: 12.5 - 10 = 2.5.
    const GridDescription d = simTractDifference(viewed, comparison, 0);
    EXPECT_EQ(d.text(2, 1), "2.5");
    EXPECT_EQ(d.cell(2, 1).back, colours::kGreen);
    EXPECT_EQ(d.text(2, 2), "0");
    EXPECT_EQ(d.cell(2, 2).back, colours::kGreen) << "a zero difference is green";
    EXPECT_EQ(d.text(2, 3), "-1");
    EXPECT_EQ(d.cell(2, 3).back, colours::kRed);
    EXPECT_EQ(d.cell(2, 3).fore, colours::kYellow);
    EXPECT_EQ(d.text(3, 2), "lbl") << "label cells stay";
    EXPECT_EQ(d.text(0, 1), "Won");
    EXPECT_EQ(d.text(2, 0), "row");
}

// Money columns (Action, WinRate) differ by their dollars, as the other
// figures do.
TEST(SimTract, MoneyFiguresDifferByTheirDollars) {
    const GridDescription viewed = table({{"$1,131.74", "-$3.90", "8,222,502"}});
    const GridDescription comparison = table({{"$1,533.54", "$2.38", "8,229,464"}});
    const GridDescription d = simTractDifference(viewed, comparison, 0);
    // The expected text is made from the same float subtraction, because 1131.74 and 1533.54 have
    // no exact float value and a literal could differ in its last digits.
    EXPECT_EQ(d.text(2, 1), differenceText(1131.74f - 1533.54f));
    EXPECT_EQ(d.cell(2, 1).back, colours::kRed);
    EXPECT_EQ(d.text(2, 2), differenceText(-3.9f - 2.38f));
    // The separators are read past but not written back: 8,222,502 - 8,229,464 = -6962.
    EXPECT_EQ(d.text(2, 3), "-6962");
}

// Size ignores the sign, so 3, 3 and -3 tie and the cells met first, row by row, take the two
// places.
TEST(SimTract, TopNMarksTheLargestDifferencesFirstMetOnTies) {
    const GridDescription viewed = table({{"5", "1", "3"}, {"0", "x", "2"}});
    const GridDescription comparison = table({{"2", "1", "0"}, {"3", "x", "2"}});
    // Differences: (2,1) 3, (2,2) 0, (2,3) 3, (3,1) -3, (3,3) 0.
    const GridDescription top2 = simTractDifference(viewed, comparison, 2);
    EXPECT_EQ(top2.text(2, 1), "3");
    EXPECT_EQ(top2.text(2, 3), "3");
    EXPECT_EQ(top2.text(3, 1), "") << "the third of three equal sizes is not marked";
    EXPECT_EQ(top2.cell(3, 1).back, colours::kWhite);
    EXPECT_EQ(top2.text(2, 2), "");

    // Ten are asked for but three differences are not zero, so three cells are marked and the rest
    // stay blank.
    const GridDescription all = simTractDifference(viewed, comparison, 10);
    EXPECT_EQ(all.text(3, 1), "-3");
    EXPECT_EQ(all.cell(3, 1).back, colours::kRed);
    EXPECT_EQ(all.text(2, 2), "") << "zero differences are never marked";
    EXPECT_EQ(all.text(3, 2), "x");

    // A count of -1 marks nothing, in contrast to 0, which shows every difference.
    const GridDescription none = simTractDifference(viewed, comparison, -1);
    EXPECT_EQ(none.text(2, 1), "");
    EXPECT_EQ(none.text(2, 3), "");
}

TEST(SimTract, ALargerComparisonTableComparesWithZero) {
    const GridDescription viewed = table({{"1", "1", "1"}});
    // The comparison has one row more than the viewed table. The result still has that row, with
    // the absent viewed figure taken as 0, so 0 - 4 = -4.
    const GridDescription comparison = table({{"1", "1", "1"}, {"4", "x", "0"}});
    const GridDescription d = simTractDifference(viewed, comparison, 0);
    EXPECT_EQ(d.text(3, 1), "-4");
}

}  // namespace
