// The cell routines the results tables share: large counts by window width
// and table, percent cells, half-point counts, standard errors and widths.
#include "app/results/logic/grid_cells.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zb::results::GridNumberContext;

// Counts are whole numbers with separators in every window and table,
// however large: never "1.0000e9". A Single shows the whole number it holds
// (999,999,872 is a Single; 999,999,999 is held as 10^9), so its cells add up
// to the totals worked out in double precision.
TEST(GridCells, LargeCountsAreWholeNumbersInEveryWindowAndTable) {
    struct Case {
        float window;
        int table;
        double value;
        const char* single;
        const char* dbl;
    };
    const Case cases[] = {
        {12000, 12, 999'999'872, "999,999,872", "999,999,872"},
        {12000, 17, 999'999'999, "1,000,000,000", "999,999,999"},
        {12000, 12, 1'000'000'000, "1,000,000,000", "1,000,000,000"},
        {12000, 12, 1'027'912'345, "1,027,912,320", "1,027,912,345"},
        {12000, 7, -1'000'000, "-1,000,000", "-1,000,000"},
        {12000, 7, 10'000'000, "10,000,000", "10,000,000"},
        {11499, 12, 10'000'000, "10,000,000", "10,000,000"},
        {11499, 8, 100'000, "100,000", "100,000"},
        {20000, 0, 12'345'678, "12,345,678", "12,345,678"},
        {20000, 1, 447'496'384, "447,496,384", "447,496,384"},
        {20000, 1, 0, "", ""},
        {20000, 1, -12'345, "-12,345", "-12,345"},
    };
    for (const Case& c : cases) {
        const GridNumberContext context{c.window, c.table, {}};
        EXPECT_EQ(zb::results::FormatSingleForGrid(static_cast<float>(c.value), context), c.single)
            << c.value << " in table " << c.table << ", window " << c.window;
        EXPECT_EQ(zb::results::FormatDoubleForGrid(c.value, context), c.dbl)
            << c.value << " in table " << c.table << ", window " << c.window;
    }
    EXPECT_EQ(zb::results::FormatLongForGrid(-1'000'000, {12000, 7, {}}), "-1,000,000");
    EXPECT_EQ(zb::results::FormatLongForGrid(2'147'483'647, {12000, 17, {}}), "2,147,483,647");
}

TEST(GridCells, PercentCells) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {{0, "0.00", ""},          {99, "0.00", "99.00%"},      {250.25, "0.00", "250%"},
                          {-150, "0.0", "-150.0%"}, {12.5, "###0.00", "12.50%"}, {0.5, "###.00", ".50%"},
                          {99.5, "###.00", "100%"}, {100, "###0.000", "100%"}};
    for (const Case& c : cases)
        EXPECT_EQ(zb::results::FormatPercentCell(c.value, c.pattern), c.text) << c.value;
}

TEST(GridCells, HalfPointCounts) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},       {2, "1"},         {-2, "-1"},     {1, "+\u00bd"},     {-1, "-\u00bd"},
        {7, "3\u00bd"}, {-7, "-3\u00bd"}, {3, "1\u00bd"}, {-39, "-19\u00bd"}, {68, "34"}};
    for (const auto& [halves, text] : cases)
        EXPECT_EQ(zb::results::FormatHalfCount(halves), text) << halves;
}

// One form down a column: three decimals whatever the size ("0.040" beside
// "0.027", never "0.04" beside ".027").
TEST(GridCells, StandardErrorTexts) {
    const std::pair<double, const char*> cases[] = {
        {5, "High"},     {11.4, "High"},   {4.999, "4.999"}, {3.6056, "3.606"}, {0.04, "0.040"},
        {0.03, "0.030"}, {0.029, "0.029"}, {0.025, "0.025"}, {0.0004, "0.000"}, {0, ""}};
    for (const auto& [se, text] : cases)
        EXPECT_EQ(zb::results::standardErrorText(se), text) << se;
}

TEST(GridCells, WidthsRoundHalfToEvenAndNeverBelowZero) {
    EXPECT_EQ(zb::results::twipsOf(1396.25), 1396);
    EXPECT_EQ(zb::results::twipsOf(1483.75), 1484);
    EXPECT_EQ(zb::results::twipsOf(1462.5), 1462);
    EXPECT_EQ(zb::results::twipsOf(1537.5), 1538);
    EXPECT_EQ(zb::results::twipsOf(-16.25), 0);
}

TEST(GridCells, SignColours) {
    zb::grid::GridDescription g(1, 2);
    zb::results::colourBySign(g, 0, 0, -0.5);
    zb::results::colourBySign(g, 0, 1, 0);
    EXPECT_EQ(g.cell(0, 0).back, zb::grid::colours::kRed);
    EXPECT_EQ(g.cell(0, 0).fore, zb::grid::colours::kYellow);
    EXPECT_EQ(g.cell(0, 1).back, zb::grid::colours::kGreen);
    EXPECT_EQ(g.cell(0, 1).fore, zb::grid::colours::kNone);
}

}  // namespace
