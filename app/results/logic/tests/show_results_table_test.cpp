// The frame of every drawing: waiting for the first statistics, the progress
// cell, the grid every table starts from, table 0 on the summary grid, the
// seat panel, the unlocked grids, the sort menus and the re-sort of a table.
#include "app/results/logic/show_results_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results_fixture.h"

namespace {

namespace colours = zb::grid::colours;
using zb::grid::GridDescription;
using zbtest::HandMadeRun;
using zbtest::rowLabels;

TEST(ShowResultsTable, DrawsNothingBeforeTheFirstStatistics) {
    HandMadeRun run;
    run.window.waitingForFirstStats = true;
    // A target is set so that the missing progress cell is due to the waiting state and not to a
    // missing target.
    run.window.roundsTarget = 1'000'000;
    const auto view = run.draw(12);
    EXPECT_FALSE(view.drawn);
    EXPECT_FALSE(view.progress);
    EXPECT_FALSE(view.summary);
}

TEST(ShowResultsTable, ProgressOfTheRunAgainstItsTarget) {
    // The percentage and its text are separate expectations because they part company above the
    // target: at 12 of 10 million rounds the number stops at 100 while the text reads 120%. A
    // target of 0 gives no progress cell, so nothing is divided by it.
    struct Case {
        float rounds;
        double target;
        bool shown;
        int percent;
        const char* text;
    };
    // The two half-way rows belong together. Rounding halves up would give 13 and 14, rounding
    // them down 12 and 13; only rounding to the even number gives 12 and 14.
    const Case cases[] = {{0, 0, false, 0, ""},
                          {2'500'000, 10'000'000, true, 25, "25%"},
                          {1'250'000, 10'000'000, true, 12, "12%"},  // 12.5 to even
                          {1'350'000, 10'000'000, true, 14, "14%"},  // 13.5 to even
                          {12'000'000, 10'000'000, true, 100, "120%"}};
    for (const Case& c : cases) {
        HandMadeRun run;
        run.setRun(c.rounds, 1);
        run.window.roundsTarget = c.target;
        const auto view = run.draw(1);
        // This has to be an ASSERT: the lines below read through the optional, which is undefined
        // when it is empty.
        ASSERT_EQ(view.progress.has_value(), c.shown) << c.rounds;
        if (!c.shown) continue;
        EXPECT_EQ(view.progress->percent, c.percent) << c.rounds;
        EXPECT_EQ(view.progress->text, c.text) << c.rounds;
    }
}

TEST(ShowResultsTable, ATableWithoutStepsShowsTheFreshGrid) {
    HandMadeRun run;
    const auto view = run.draw(29);  // no table has this number
    const GridDescription& g = view.grid;
    EXPECT_TRUE(view.drawn);
    EXPECT_TRUE(view.gridVisible);
    EXPECT_EQ(g.cols(), 7);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_TRUE(g.mergingOn());
    EXPECT_TRUE(g.mergeRow(0));
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            EXPECT_EQ(g.text(r, c), "");
            // On the fresh grid column 0 and rows 0 to 2 are grey as headers; the remaining cells
            // have no colour until a table sets one.
            const bool header = c == 0 || r <= 2;
            EXPECT_EQ(g.cell(r, c).back, header ? colours::kLightGrey : colours::kNone) << r << "," << c;
        }
    for (int c = 3; c <= 6; ++c)
        EXPECT_EQ(g.colAlignment(c), zb::grid::Alignment::CentreCentre);
    // There is one caption for each of the seven columns, all blank, since no table has named
    // them.
    EXPECT_EQ(view.sortMenuCaptions, std::vector<std::string>(7));
}

TEST(ShowResultsTable, TableZeroIsDrawnOnTheSummaryGrid) {
    HandMadeRun run;
    run.setRun(1000, 10);
    run.single(zb::results::step::kSeatHandsWon, 0) = 1000;
    const auto view = run.draw(0);
    // The main grid is hidden while table 0 is shown, because its figures are placed in the
    // separate summary grid.
    EXPECT_FALSE(view.gridVisible);
    ASSERT_TRUE(view.summary);
    EXPECT_EQ(view.summary->text(2, 1), "1,000");
    EXPECT_EQ(view.runTotals[0], "Rounds: 1,000");
    // The summary is a grid of its own, so the screen's scale has to be handed to it as well.
    EXPECT_EQ(view.summary->twipsPerPixel(), run.metrics.twipsPerPixel);
    EXPECT_FALSE(run.draw(5).summary);
}

// The status panel's run totals come with every table, the same as the
// summary's.
TEST(ShowResultsTable, EveryTableCarriesTheRunTotals) {
    HandMadeRun run;
    run.setRun(1000, 10);
    const auto summary = run.draw(0).runTotals;
    // The reference is checked before it is compared, otherwise totals that were blank for every
    // table would pass. Table 29, which has no steps, must still carry them.
    EXPECT_EQ(summary[0], "Rounds: 1,000");
    for (int table : {1, 12, 14, 16, 29})
        EXPECT_EQ(run.draw(table).runTotals, summary) << table;
}

TEST(ShowResultsTable, SeatPanelHidesForTheAllSeatTablesAndThePrintPanel) {
    HandMadeRun run;
    EXPECT_FALSE(run.draw(16).seatPanelVisible);
    EXPECT_FALSE(run.draw(17).seatPanelVisible);
    EXPECT_TRUE(run.draw(12).seatPanelVisible);
    // Table 12 was just seen with its panel, so the open print panel is the reason it hides now.
    run.window.printPanelOpen = true;
    EXPECT_FALSE(run.draw(12).seatPanelVisible);
}

TEST(ShowResultsTable, UnlockedGridsSelectByColumnWithoutMergesOrFixedColumn) {
    HandMadeRun run;
    run.window.unlockOn = true;
    // Table 0 returns both the main grid and the summary grid, and unlocking has to reach both;
    // table 12 covers the case with no summary.
    for (int table : {0, 12}) {
        const auto view = run.draw(table);
        EXPECT_TRUE(view.grid.selectByColumn());
        EXPECT_FALSE(view.grid.mergingOn());
        EXPECT_EQ(view.grid.fixedCols(), 0);
        if (view.summary) {
            EXPECT_TRUE(view.summary->selectByColumn());
            EXPECT_FALSE(view.summary->mergingOn());
            EXPECT_EQ(view.summary->fixedCols(), 0);
        }
    }
}

// A grid of `rows` rows and three columns: row 0 headers, column 1 the
// numbers given, column 2 grey or not at row 7.
GridDescription sortable(const std::vector<std::string>& numbers, bool greyRowSeven) {
    GridDescription g(static_cast<int>(numbers.size()), 3);
    // The number cells get a colour of their own so that a grey row 7 stands out from ordinary
    // rows.
    g.setBack({0, 1, g.rows() - 1, 2}, colours::kGreen);
    for (int r = 0; r < g.rows(); ++r) {
        g.setText(r, 0, "r" + std::to_string(r));
        g.setText(r, 1, numbers[static_cast<std::size_t>(r)]);
    }
    if (greyRowSeven) g.setBack({7, 0, 7, 2}, colours::kLightGrey);
    return g;
}

TEST(SortResultsGrid, SortsOneBlockBelowTheHeaders) {
    GridDescription g = sortable({"head", "TOT", "3", "1", "2", "", "5", "4", "0", "9"}, false);
    // The sort state is given as direction, column, header row and last row kept out of the sort.
    // Here rows 0 and 1 stay put and rows 2 to 9 are sorted. The blank of r5 ends up after the 0
    // of r8, so a blank ranks below zero.
    zb::results::SortResultsGrid(g, {zb::results::kSortDescending, 1, 0, 1});
    EXPECT_EQ(rowLabels(g),
              (std::vector<std::string>{"r0", "r1", "r9", "r6", "r7", "r2", "r4", "r3", "r8", "r5"}));
    EXPECT_TRUE(g.cell(0, 1).italic);
    EXPECT_FALSE(g.cell(0, 0).italic);
}

TEST(SortResultsGrid, SortsTwoBlocksAroundAGreyRowSeven) {
    GridDescription g = sortable({"head", "3", "1", "2", "6", "5", "4", "x", "9", "7", "8"}, true);
    // Rows 1 to 6 and rows 8 to 10 are sorted separately and the grey row stays between them. The
    // data would look the same in one ascending sort except for r7, whose "x" is not a number and
    // still keeps its place.
    zb::results::SortResultsGrid(g, {zb::results::kSortAscending, 1, 0, 0});
    EXPECT_EQ(rowLabels(g),
              (std::vector<std::string>{"r0", "r2", "r3", "r1", "r6", "r5", "r4", "r7", "r9", "r10", "r8"}));
}

TEST(SortResultsGrid, ItalicsFollowTheSortedColumn) {
    GridDescription g = sortable({"a", "b", "3", "1"}, false);
    zb::results::SortResultsGrid(g, {zb::results::kSortAscending, 1, 1, 1});
    EXPECT_TRUE(g.cell(1, 1).italic);
    // The same grid is sorted a second time, so the italic mark of the first sort must be removed
    // and not just added to. The mark goes in header row 1, which is why row 0 stays plain.
    zb::results::SortResultsGrid(g, {zb::results::kSortAscending, 2, 1, 1});
    EXPECT_FALSE(g.cell(1, 1).italic);
    EXPECT_TRUE(g.cell(1, 2).italic);
    EXPECT_FALSE(g.cell(0, 2).italic);
}

TEST(SortResultsGrid, AColumnOutsideTheGridLeavesItAsItIs) {
    GridDescription g = sortable({"a", "3", "1"}, false);
    // A copy taken beforehand lets the whole grid be compared, header marks included, not just the
    // row order.
    const GridDescription before = g;
    zb::results::SortResultsGrid(g, {zb::results::kSortAscending, 5, 0, 0});
    EXPECT_EQ(g, before);
}

}  // namespace

namespace {

TEST(ShowResultsTable, CountTablesOpenAtTheirMiddleUnlessSorted) {
    HandMadeRun run;
    run.window.chartName = "Running Count Won/Lost";
    // The visible rows follow from 320 x 15 / 240 = 20, and they enter the middle row worked out
    // below.
    run.metrics.gridHeight = 320;  // 20 rows of 240 twips at 15 twips a pixel
    // (144 - 3 - 20) / 2 + 4 = 64.5, to even 64.
    EXPECT_EQ(run.draw(13).grid.topRow(), 64);
    // The table number is the same, so it is the chart's name that decides whether the grid opens
    // at its middle; -1 means no top row is set.
    run.window.chartName = "Hand Types Won/Lost";
    EXPECT_EQ(run.draw(13).grid.topRow(), -1);
    run.window.chartName = "Running Count Won/Lost";
    // A sorted table no longer runs in count order, so its middle row has no special meaning and
    // the top row is again left unset.
    run.sort = {zb::results::kSortDescending, 4, 1, 2};
    EXPECT_EQ(run.draw(13).grid.topRow(), -1);
}

TEST(ShowResultsTable, SortBookkeepingAndMenusOfACountTable) {
    HandMadeRun run;
    const auto view = run.draw(12);
    EXPECT_EQ(view.sort.headerRow, 1);
    EXPECT_EQ(view.sort.sortHeaderEnd, 2);  // the "TOT" row stays out of sorts
    EXPECT_EQ(view.sortMenuCaptions,
              (std::vector<std::string>{"", "Win", "Lose", "Tie", "Total", "Win/Lose", "Action", "WinRate",
                                        "TBA", "IBA", "S. E.", "Var."}));
}

TEST(ShowResultsTable, ASortedCountTableKeepsItsTotalsRow) {
    HandMadeRun run;
    // The count shown is 40 minus the index: index 10 is +30 and index 60 is -20. The larger
    // figure is put at -20 so that a descending sort must move it above +30.
    run.single(zb::results::step::kTcHands, 10, 0) = 5;
    run.single(zb::results::step::kTcHands, 60, 0) = 50;
    // The sort is set before drawing because draw applies it while building the table. Column 4 is
    // Total, and the final 2 keeps the TOT row out of the sort.
    run.sort = {zb::results::kSortDescending, 4, 1, 2};
    const auto view = run.draw(12);
    EXPECT_EQ(view.grid.text(2, 0), "TOT");
    EXPECT_EQ(view.grid.text(3, 4), "50");
    EXPECT_EQ(view.grid.text(3, 0), "-20");
    EXPECT_EQ(view.grid.text(4, 0), "+30");
    EXPECT_TRUE(view.grid.cell(1, 4).italic);
}

// The all-seats view of a table of several seats adds the seats' own
// variances: every standard error and variance it shows says so in its
// tooltip; a seat's own view, and the one seat of a one-seat table, do not.
TEST(ShowResultsTable, TheAllSeatsErrorsSayWhatTheyAssume) {
    namespace step = zb::results::step;
    // Every seat gets figures for both tables drawn below, since a blank error cell could not show
    // whether its tooltip is right. Index 40 is the count of 0, and 130,000 hundredths over 1,000
    // rounds are a mean square of 1.3.
    auto playedRun = [](int players) {
        HandMadeRun run;
        run.sim.SimulatorType = 1;
        run.sim.PlayersChar = static_cast<std::uint8_t>(players);
        run.setRun(1000, 10);
        for (int s = 0; s < players; ++s) {
            run.single(step::kSeatHandsWon, s) = 450;
            run.single(step::kSeatHandsLost, s) = 500;
            run.single(step::kSeatHandsTied, s) = 50;
            run.single(step::kSeatRoundsPlayed, s) = 1000;
            run.single(step::kSeatUnitsBet, s) = 10000;
            run.dbl(step::kSeatSquaredResults, s) = 130'000;
            run.single(step::kTcHands, 40, s) = 1000;
            run.single(step::kTcHandsWon, 40, s) = 450;
        }
        return run;
    };
    const std::string tip = zb::results::kSeatSumErrorTip;
    struct Case {
        const char* what;
        int players;
        bool allSeats;
        bool tipped;
    };
    // The tooltip needs both the all-seats view and more than one seat, so each of the other two
    // cases takes away one of these conditions.
    const Case cases[] = {{"all of two seats", 2, true, true},
                          {"the first of two seats", 2, false, false},
                          {"all of one seat", 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandMadeRun run = playedRun(c.players);
        run.window.allSeatsView = c.allSeats;
        const auto summary = run.draw(0);
        ASSERT_TRUE(summary.summary);
        const GridDescription& s = *summary.summary;
        // Columns are addressed by number here, so the header is checked first; if a column moves,
        // the test stops at this line and not at a misleading tooltip mismatch.
        ASSERT_EQ(s.text(1, 9), "SE");
        ASSERT_FALSE(s.text(2, 9).empty());
        EXPECT_EQ(s.cell(2, 9).tip, c.tipped ? tip : "");
        // The header cell carries the tooltip too, under the same condition as the figure.
        EXPECT_EQ(s.cell(1, 9).tip, c.tipped ? tip : "");
        EXPECT_EQ(s.cell(2, 1).tip, "") << "hands played";

        const GridDescription g = run.draw(12).grid;
        ASSERT_EQ(g.text(1, 10), "S. E.");
        ASSERT_EQ(g.text(1, 11), "Var.");
        // Both the standard error and the variance rest on the summed seat variances, so both need
        // the tooltip; TBA, checked after the loop, does not.
        for (int col : {10, 11}) {
            ASSERT_FALSE(g.text(2, col).empty());
            EXPECT_EQ(g.cell(2, col).tip, c.tipped ? tip : "") << "TOT, column " << col;
        }
        EXPECT_EQ(g.cell(2, 8).tip, "") << "TBA";
    }
}

}  // namespace
