// The graphs window's seat views on a hand-made five-seat run: one player
// of three hands at seats 1-3 and single players at seats 4 and 5.
#include "app/results/logic/graph_seats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/results/results_steps.h"

namespace graph_seats_cases {
namespace {

using testing::ElementsAre;
using zb::ResultsBlock;
using zb::results::AddSeatInto;
using zb::results::GraphSeats;
using zb::results::playerGroups;
namespace bstep = zb::step;

// Read by walking: element 0 says the first player holds three hands, so seats 1 to 3 are one
// player and the walk goes on at element 3. The ones at elements 1 and 2 are stepped over.
constexpr std::array<std::int16_t, 7> kThreeHandsThenSingles = {3, 1, 1, 1, 1, 1, 1};
// Indexed by seat number 1 to 7, with element 0 belonging to no seat, unlike the block's figures,
// which count seats from 0.
constexpr zb::results::SeatUnitSizes kTenDollarsEach = {0, 10, 10, 10, 10, 10, 10, 10};

// Seat s (0..6) holds figures that tell the seats apart: hands won 10, 20,
// 30, ...; longest win streaks 4, 9, 2, 5, 1, 0, 0; a per-seat low of 5, 3,
// 7, ...; one cell of each kind of table.
ResultsBlock fiveSeatRun() {
    ResultsBlock block;
    // Among the first three seats the longest streak and the smallest low are in the middle and
    // the largest low comes last. A merge that merely kept the target's or the last source's
    // figure would therefore give a wrong answer somewhere.
    const std::array<std::int16_t, 7> winStreaks = {4, 9, 2, 5, 1, 0, 0};
    const std::array<float, 7> lows = {5, 3, 7, 6, 8, 0, 0};
    for (int s = 0; s < 5; ++s) {
        block.singles(bstep::HandsWonByPlayer)[s] = 10.0f * static_cast<float>(s + 1);
        block.singles(bstep::BetByPlayer)[s] = 100.0f;
        block.integers(bstep::NotFilled25)[s] = winStreaks[static_cast<std::size_t>(s)];
        block.singles(bstep::NotFilled13)[s] = lows[static_cast<std::size_t>(s)];
        // Given the same figures as the array above, so that the smallest-wins and largest-wins
        // rules are told apart on equal input.
        block.singles(bstep::NotFilled12)[s] = lows[static_cast<std::size_t>(s)];
        block.longs(bstep::NotFilled40)[s] = s + 1;
        block.doubles(bstep::NotFilled16)[s] = 0.5 * (s + 1);
        // Apart from the true count cell, these lie at the end of their tables, where an adding
        // loop that stops one short would miss them.
        block.single(bstep::DrawdownsBySize, 8, s) = 1.0f;     // the last excursion class
        block.single(bstep::HandStreaks, 41, s) = 2.0f;        // the last streak length
        block.single(bstep::MoneyByDepth, 79, s) = -10.0f;     // the last hand number
        block.single(bstep::HardHandsDealt, 9, 19, s) = 3.0f;  // the last hand and up card
        block.single(bstep::HandsByTrueCount, 40, s) = 50.0f;  // true count 0
    }
    return block;
}

// AddSeatInto takes the target seat and then the source, both counted from 0, and merges in place.
// Two calls therefore build up a player of three hands in seat 1. The rule depends on the array:
// most figures checked here are summed, while streaks and highs keep the larger value and lows the
// smaller.
TEST(GraphSeats, AddingASeatFollowsEachArraysRule) {
    ResultsBlock block = fiveSeatRun();
    AddSeatInto(block, 0, 1);
    AddSeatInto(block, 0, 2);
    EXPECT_EQ(block.singles(bstep::HandsWonByPlayer)[0], 60.0f) << "10 + 20 + 30";
    EXPECT_EQ(block.integers(bstep::NotFilled25)[0], 9) << "the longest streak, not the sum";
    EXPECT_EQ(block.singles(bstep::NotFilled13)[0], 3.0f) << "the smallest low";
    EXPECT_EQ(block.singles(bstep::NotFilled12)[0], 7.0f) << "the largest high";
    EXPECT_EQ(block.longs(bstep::NotFilled40)[0], 6);
    EXPECT_DOUBLE_EQ(block.doubles(bstep::NotFilled16)[0], 3.0);
    EXPECT_EQ(block.single(bstep::DrawdownsBySize, 8, 0), 3.0f);
    EXPECT_EQ(block.single(bstep::HandStreaks, 41, 0), 6.0f);
    EXPECT_EQ(block.single(bstep::MoneyByDepth, 79, 0), -30.0f);
    EXPECT_EQ(block.single(bstep::HardHandsDealt, 9, 19, 0), 9.0f);
    EXPECT_EQ(block.single(bstep::HandsByTrueCount, 40, 0), 150.0f) << "tables by count are summed too";
    // Because the source is left as it was, adding the same seat again would count it twice;
    // callers have to start from fresh figures.
    EXPECT_EQ(block.singles(bstep::HandsWonByPlayer)[1], 20.0f) << "the source seat keeps its figures";
}

// The true sum, 4,000,000,000, does not fit a signed 32-bit number. The result has to stop at the
// largest value that does, where plain addition would overflow.
TEST(GraphSeats, ASuitedBlackjackSumStaysInRange) {
    ResultsBlock block;
    block.longs(bstep::NotFilled40)[0] = 2'000'000'000;
    block.longs(bstep::NotFilled40)[1] = 2'000'000'000;
    AddSeatInto(block, 0, 1);
    EXPECT_EQ(block.longs(bstep::NotFilled40)[0], 2'147'483'647);
}

TEST(GraphSeats, PlayerGroupsWalkTheHandCounts) {
    struct Case {
        const char* what;
        int players;
        std::array<std::int16_t, 7> hands;
        std::vector<int> firstSeats;
    };
    // The second number limits the seats walked. In the fourth row, two hands at seat 1 lead to
    // seat 3, which has none; from there seats 3, 4 and 5 are listed one by one, and the two hands
    // at seat 4 no longer absorb seat 5.
    const Case cases[] = {
        {"three hands then singles", 5, kThreeHandsThenSingles, {1, 4, 5}},
        {"one player", 1, {1, 1, 1, 1, 1, 1, 1}, {1}},
        {"seven singles", 7, {1, 1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6, 7}},
        {"no hands at seat 3 ends the walk", 5, {2, 0, 0, 2, 1, 1, 1}, {1, 3, 4, 5}},
        {"a group never runs past seat 7", 7, {1, 1, 1, 1, 1, 4, 1}, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        std::vector<int> firsts;
        for (const auto& group : playerGroups(c.players, c.hands))
            firsts.push_back(group.firstSeat);
        EXPECT_EQ(firsts, c.firstSeats) << c.what;
    }
    // Four hands from seat 6 would reach seat 9, but the table ends at 7, so one seat is absorbed.
    // The absorbed seats are numbered from 1, like firstSeat.
    EXPECT_THAT(playerGroups(7, {1, 1, 1, 1, 1, 4, 1}).back().absorbedSeats, ElementsAre(7));
}

TEST(GraphSeats, MultiHandTotalsSumEachPlayerAndTurnOffToTheRunsFigures) {
    const ResultsBlock run = fiveSeatRun();
    // The last argument is the seat shown at the start, counted from 0, so 3 is seat 4. Turning
    // the totals on leaves it alone, as the check on CurPlayer shows.
    GraphSeats seats(run, 5, kThreeHandsThenSingles, kTenDollarsEach, 3);
    EXPECT_TRUE(seats.SelectSeat(zb::results::kMultiHandView));
    EXPECT_TRUE(seats.multiHandTotalsOn());
    EXPECT_EQ(seats.CurPlayer(), 3) << "the seat shown before";
    EXPECT_THAT(seats.SeatListSeat(), ElementsAre(1, 4, 5));
    EXPECT_THAT(seats.seatListTexts(), ElementsAre("1", "4", "5"));
    EXPECT_EQ(seats.shown().singles(bstep::HandsWonByPlayer)[0], 60.0f);
    EXPECT_EQ(seats.shown().singles(bstep::HandsWonByPlayer)[3], 40.0f) << "a single player alone";
    EXPECT_EQ(run.singles(bstep::HandsWonByPlayer)[0], 10.0f) << "the run's own block never sees the sums";

    // On again from a fresh view gives the same sums, not twice them.
    seats.SelectSeat(zb::results::kAllSeatsView);
    // Going through "All" switched the totals off, so this request turns them on again instead of
    // off.
    seats.SelectSeat(zb::results::kMultiHandView);
    EXPECT_EQ(seats.shown().singles(bstep::HandsWonByPlayer)[0], 60.0f);

    // Asked for while already on, the multi-hand view switches itself off. The original figures
    // must come from the run, since a merged streak of 9 no longer tells that seat 1 had 4.
    EXPECT_TRUE(seats.SelectSeat(zb::results::kMultiHandView));
    EXPECT_FALSE(seats.multiHandTotalsOn());
    EXPECT_TRUE(seats.shown() == run) << "off gives back every seat exactly";
    EXPECT_THAT(seats.SeatListSeat(), ElementsAre(1, 2, 3, 4, 5));
}

// "All" ignores who plays which hands: the five seats are added one by one into seat 1, which
// becomes the current seat, and the seat list shows single seats again.
TEST(GraphSeats, AllSeatsSumsTheTableIntoSeatOne) {
    const ResultsBlock run = fiveSeatRun();
    GraphSeats seats(run, 5, kThreeHandsThenSingles, kTenDollarsEach, 2);
    EXPECT_TRUE(seats.SelectSeat(zb::results::kAllSeatsView));
    EXPECT_EQ(seats.CurPlayer(), 0);
    EXPECT_EQ(seats.shown().singles(bstep::HandsWonByPlayer)[0], 150.0f) << "10 + 20 + 30 + 40 + 50";
    EXPECT_EQ(seats.shown().integers(bstep::NotFilled25)[0], 9);
    EXPECT_THAT(seats.SeatListSeat(), ElementsAre(1, 2, 3, 4, 5));
    // The false return means no redraw is needed. Summing again on top of the total would give 150
    // + 20 + 30 + 40 + 50 = 290.
    EXPECT_FALSE(seats.SelectSeat(zb::results::kAllSeatsView)) << "All again changes nothing";
    EXPECT_EQ(seats.shown().singles(bstep::HandsWonByPlayer)[0], 150.0f);
    EXPECT_TRUE(seats.SelectSeat(4));
    EXPECT_TRUE(seats.shown() == run) << "a seat after All reloads the run's figures";
}

// "All" at $10, $25 and $5 a unit: seat 1 holds the table's money in its
// own $10 units. Seat 2's amounts count 2.5 of them a unit, seat 3's 0.5,
// the variance sums the squares of that; counts are added as they are.
TEST(GraphSeats, AllSeatsTurnsEachSeatsAmountsIntoSeatOnesUnit) {
    ResultsBlock run;
    const zb::results::SeatUnitSizes units = {0, 10, 25, 5, 10, 10, 10, 10};
    for (int s = 0; s < 3; ++s) {
        run.singles(bstep::HandsWonByPlayer)[s] = 100;
        // 40 tenths are 4 units: $40 at $10, $100 at $25 and $20 at $5. In tenths of seat 1's $10
        // unit these are 40, 100 and 20.
        run.singles(bstep::MoneyByPlayer)[s] = 40;        // tenths of a unit
        run.single(bstep::MoneyByTrueCount, 44, s) = 40;  // true count +4
        run.doubles(bstep::BetSquaresByPlayer)[s] = 400;  // hundredths of a squared unit
        // One table mixes both sorts of figure, so the choice to convert is made by row: row 0
        // counts hands and adds up to 21, row 5 holds money and comes to 40 + 100 + 20 = 160.
        run.single(bstep::BetSizeTable, 0, 3, s) = 7;     // hands at bet cell 3
        run.single(bstep::BetSizeTable, 5, 3, s) = 40;    // money at bet cell 3
    }
    GraphSeats seats(run, 3, kThreeHandsThenSingles, units, 1);
    ASSERT_TRUE(seats.SelectSeat(zb::results::kAllSeatsView));
    const ResultsBlock& all = seats.shown();
    EXPECT_EQ(all.singles(bstep::HandsWonByPlayer)[0], 300) << "hands are hands";
    EXPECT_EQ(all.singles(bstep::MoneyByPlayer)[0], 40 + 100 + 20) << "$40 + $100 + $20 in $10 tenths";
    EXPECT_EQ(all.singles(bstep::MoneyByTrueCount)[44], 160) << "true count +4 of seat 1";
    EXPECT_DOUBLE_EQ(all.doubles(bstep::BetSquaresByPlayer)[0], 400 + 400 * 6.25 + 400 * 0.25);
    // The flat index puts the row first, with six rows to a bet cell and the seat outermost. Row 5
    // of cell 3 for seat 1 is thus 5 + 6 * 3 = 23.
    EXPECT_EQ(all.singles(bstep::BetSizeTable)[0 + 6 * 3], 21) << "hands at bet cell 3";
    EXPECT_EQ(all.singles(bstep::BetSizeTable)[5 + 6 * 3], 160) << "money at bet cell 3";
    EXPECT_FALSE(zb::results::unitSizesDiffer(kTenDollarsEach, 7));
    // The second argument limits the seats compared: with two, $10 meets $25; with one there is
    // nothing to differ from.
    EXPECT_TRUE(zb::results::unitSizesDiffer(units, 2));
    EXPECT_FALSE(zb::results::unitSizesDiffer(units, 1));
}

// Every per-seat table a chart reads is the table's total under "All": the
// last cell of each seat holds 1, 2, 3, 4, 5 for seats 1..5, so seat 1 shows
// 15. A table left out would still show seat 1's own 1.
TEST(GraphSeats, AllSeatsSumsEveryTableTheChartsRead) {
    const int summedSingles[] = {
        bstep::HourStreaks,
        bstep::HandsByDepth,
        bstep::BetSizeTable,
        bstep::RoundsPlayedByPlayer,
        bstep::HandsByRunningCount,
        bstep::HandsWonByRunningCount,
        bstep::HandsLostByRunningCount,
        bstep::HandsPushedByRunningCount,
        bstep::NaturalsByRunningCount,
        bstep::BetByRunningCount,
        bstep::MoneyByRunningCount,
        bstep::SplitsByRunningCount,
        bstep::HandsByTrueCount,
        bstep::HandsWonByTrueCount,
        bstep::HandsLostByTrueCount,
        bstep::HandsPushedByTrueCount,
        bstep::NaturalsByTrueCount,
        bstep::BetByTrueCount,
        bstep::MoneyByTrueCount,
        bstep::SplitsByTrueCount,
        bstep::FloatingHands,
        bstep::FloatingHandsWon,
        bstep::FloatingHandsLost,
        bstep::FloatingHandsPushed,
        bstep::FloatingNaturals,
        bstep::FloatingBet,
        bstep::FloatingMoney,
        bstep::FloatingSplits,
        bstep::MoneyByDepth,
        bstep::HandStreaks,
    };
    ResultsBlock run;
    // Works for tables that keep each seat's cells together, seat after seat, for seven seats.
    // With 70 cells a seat has 10, so seat 0 ends at index 9 and seat 1 at 19.
    const auto lastCell = [](auto cells, int seat) { return cells.size() / 7 * (seat + 1) - 1; };
    for (const int step : summedSingles)
        for (int s = 0; s < 5; ++s)
            run.singles(step)[lastCell(run.singles(step), s)] = static_cast<float>(s + 1);
    // Holds longs, so it cannot join the list of singles and is filled and checked by itself.
    for (int s = 0; s < 5; ++s)
        run.longs(bstep::HourResults)[lastCell(run.longs(bstep::HourResults), s)] = s + 1;

    GraphSeats seats(run, 5, kThreeHandsThenSingles, kTenDollarsEach, 2);
    seats.SelectSeat(zb::results::kAllSeatsView);
    for (const int step : summedSingles)
        EXPECT_EQ(seats.shown().singles(step)[lastCell(seats.shown().singles(step), 0)], 15.0f)
            << "step " << step;
    EXPECT_EQ(seats.shown().longs(bstep::HourResults)[lastCell(seats.shown().longs(bstep::HourResults), 0)],
              15);
}

// The number of seats in play sets how far "All" adds. With one, the figures standing at seats 2
// to 5 stay out, even though the hand counts give the first player three hands.
TEST(GraphSeats, OnePlayerAllCombinesNothing) {
    const ResultsBlock run = fiveSeatRun();
    GraphSeats seats(run, 1, kThreeHandsThenSingles, kTenDollarsEach, 0);
    seats.SelectSeat(zb::results::kAllSeatsView);
    EXPECT_TRUE(seats.shown() == run);
    EXPECT_THAT(seats.seatListTexts(), ElementsAre("1"));
}

// The views as a state table: each row a request and the flags, seat and
// totals after it, starting from seat 3 (index 2) of the five-seat run.
TEST(GraphSeats, SelectSeatMovesBetweenTheThreeViews) {
    struct Row {
        int request;
        bool redraw;
        // Indexes 0 to 6 are the seats, 7 is "All" and 8 the multi-hand totals. In these rows 0
        // marks what is chosen and 2 what is not, and flag 8 can be 0 together with a seat's flag.
        std::array<std::int16_t, 9> flags;
        int curPlayer;
        float seatOneWon;  // the shown hands won of seat 1: 10 own, 60 a player's, 150 the table's
    };
    // The rows build on each other, so their order matters. Picking seat index 4 while the totals
    // are on keeps them (still 60), whereas "All" switches them off and makes index 0 current. The
    // multi-hand request after it therefore starts at index 0.
    const Row rows[] = {
        {1, true, {2, 0, 2, 2, 2, 2, 2, 2, 2}, 1, 10},   {8, true, {2, 0, 2, 2, 2, 2, 2, 2, 0}, 1, 60},
        {4, true, {2, 2, 2, 2, 0, 2, 2, 2, 0}, 4, 60},   {7, true, {2, 2, 2, 2, 2, 2, 2, 0, 2}, 0, 150},
        {7, false, {2, 2, 2, 2, 2, 2, 2, 0, 2}, 0, 150}, {8, true, {0, 2, 2, 2, 2, 2, 2, 2, 0}, 0, 60},
        {8, true, {0, 2, 2, 2, 2, 2, 2, 2, 2}, 0, 10},   {7, true, {2, 2, 2, 2, 2, 2, 2, 0, 2}, 0, 150},
        {2, true, {2, 2, 0, 2, 2, 2, 2, 2, 2}, 2, 10},
    };
    const ResultsBlock run = fiveSeatRun();
    GraphSeats seats(run, 5, kThreeHandsThenSingles, kTenDollarsEach, 2);
    int line = 0;
    for (const Row& row : rows) {
        ++line;
        EXPECT_EQ(seats.SelectSeat(row.request), row.redraw) << "row " << line;
        for (int i = 0; i <= 8; ++i)
            EXPECT_EQ(seats.SeatViewFlags(i), row.flags[static_cast<std::size_t>(i)])
                << "row " << line << " flag " << i;
        EXPECT_EQ(seats.CurPlayer(), row.curPlayer) << "row " << line;
        EXPECT_EQ(seats.shown().singles(bstep::HandsWonByPlayer)[0], row.seatOneWon) << "row " << line;
    }
}

TEST(GraphSeats, SeatListTextsGiveSeats) {
    // The whole text must match: "All" gives 7, and a single digit from 1 to 7 gives one less.
    // Anything else, including "all" in small letters, gives -1.
    const std::pair<const char*, int> cases[] = {{"All", 7}, {"1", 0}, {"3", 2},    {"7", 6},
                                                 {"8", -1},  {"", -1}, {"all", -1}, {"12", -1}};
    for (const auto& [text, seat] : cases)
        EXPECT_EQ(GraphSeats::seatOfText(text), seat) << text;
}

}  // namespace
}  // namespace graph_seats_cases
