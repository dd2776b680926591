// The bet tables generated from a Basic table, against the cases the
// betting editor's rules work out by hand, and their completion on store.
#include "app/strategy/logic/bet_table_generation.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zb;
using namespace zb::strategy;

namespace {

// A strategy whose Basic table runs from `start` to `end` (the editor's
// shift of -1), with the given units and hands per level.
struct Level {
    const char* units;
    const char* hands;
};

BetStrategyRecord rangeOf(int start, int end) {
    BetStrategyRecord r;
    r.CountRangeStart = -1;  // the shift the editor stores
    r.CountRangeBase = static_cast<std::int16_t>(start + 1);
    r.CountRangeEnd = static_cast<std::int16_t>(end);
    return r;
}

std::vector<BasicTableRow> rowsOf(std::initializer_list<Level> levels) {
    std::vector<BasicTableRow> rows;
    for (const Level& l : levels)
        rows.push_back({l.units, l.hands});
    return rows;
}

std::vector<int> wonRow(const BetStrategyRecord& r, int previous, int columns) {
    std::vector<int> v;
    for (int c = 0; c < columns; ++c)
        v.push_back(r.advancedTable(c, previous));
    return v;
}
std::vector<int> lostRow(const BetStrategyRecord& r, int previous, int columns) {
    std::vector<int> v;
    for (int c = 0; c < columns; ++c)
        v.push_back(r.advancedTable2(c, previous));
    return v;
}

// Count Range -1 to 2, one hand at every level: 1, 1, 2, 4 units.
std::vector<BasicTableRow> rampRows() {
    return rowsOf({{"1", "1"}, {"1", "1"}, {"2", "1"}, {"4", "1"}});
}

TEST(DoConv, RampWithoutCoverFillsEveryPreviousBet) {
    BetStrategyRecord r = rangeOf(-1, 2);
    auto rows = rampRows();
    DoConv(r, rows, CoverOptions{}, 1);
    const std::vector<int> ramp{1, 1, 2, 4};
    // Rows 1, 2 and 4 are the levels' own total bets.
    for (int previous : {1, 2, 4}) {
        EXPECT_EQ(wonRow(r, previous, 4), ramp) << previous;
        EXPECT_EQ(lostRow(r, previous, 4), ramp) << previous;
    }
    // Row 3 takes row 4 (filled downward), rows above 4 take row 4 (upward),
    // row 0 takes row 1.
    for (int previous : {0, 3, 5, 100, 200}) {
        EXPECT_EQ(wonRow(r, previous, 4), ramp) << previous;
        EXPECT_EQ(lostRow(r, previous, 4), ramp) << previous;
    }
    // Columns no level reaches stay 0 until the strategy is stored.
    for (int c = 4; c < 22; ++c)
        EXPECT_EQ(r.advancedTable(c, 1), 0) << c;
    EXPECT_EQ(r.SeatsRequired, 1);
}

TEST(DoConv, CoverOptionsShapeTheRows) {
    struct Case {
        const char* name;
        CoverOptions cover;
        int previous;
        std::vector<int> won, lost;
    };
    const Case cases[] = {
        {"no decrease after a win: never below the previous 4 units",
         {false, true, false, false},
         4,
         {4, 4, 4, 4},
         {1, 1, 2, 4}},
        {"no increase after a loss: never above the previous 2 units",
         {true, false, false, false},
         2,
         {1, 1, 2, 4},
         {1, 1, 2, 2}},
        // Row 1 is written last by level 0, whose next level bets 2.
        {"no large increases: never above the next level's bet",
         {false, false, true, false},
         1,
         {1, 1, 2, 2},
         {1, 1, 2, 2}},
        // Row 4 is level 2's, whose lower level bets 2.
        {"no large decreases: never below the lower level's bet",
         {false, false, false, true},
         4,
         {2, 2, 2, 4},
         {2, 2, 2, 4}},
    };
    for (const Case& c : cases) {
        BetStrategyRecord r = rangeOf(-1, 2);
        auto rows = rampRows();
        DoConv(r, rows, c.cover, 1);
        EXPECT_EQ(wonRow(r, c.previous, 4), c.won) << c.name;
        EXPECT_EQ(lostRow(r, c.previous, 4), c.lost) << c.name;
    }
}

TEST(DoConv, SeveralHandsAtTheLowestLevelLeadStraightToEachLevelsBet) {
    // Levels -1, 0, 1: two hands of one unit, 2 units, 4 units.
    BetStrategyRecord r = rangeOf(-1, 1);
    auto rows = rowsOf({{"1", "2"}, {"2", "1"}, {"4", "1"}});
    DoConv(r, rows, CoverOptions{}, 1);
    const std::vector<int> own{1001, 2, 4};
    EXPECT_EQ(wonRow(r, 1, 3), own);
    EXPECT_EQ(lostRow(r, 1, 3), own);
    EXPECT_EQ(wonRow(r, 2, 3), own);
    EXPECT_EQ(wonRow(r, 4, 3), own);
    EXPECT_EQ(r.SeatsRequired, 2);
}

TEST(DoConv, EmptyCellsAreOneHandOfOneUnit) {
    BetStrategyRecord r = rangeOf(0, 1);
    auto rows = rowsOf({{"", ""}, {"3", ""}});
    DoConv(r, rows, CoverOptions{}, 1);
    EXPECT_EQ(rows[0].units, "1");
    EXPECT_EQ(rows[0].hands, "1");
    EXPECT_EQ(rows[1].hands, "1");
    EXPECT_EQ(wonRow(r, 1, 2), (std::vector<int>{1, 3}));
    EXPECT_EQ(wonRow(r, 3, 2), (std::vector<int>{1, 3}));
}

TEST(DoConv, ShuffleHandsCountAmongTheMostHands) {
    BetStrategyRecord r = rangeOf(0, 1);
    auto rows = rowsOf({{"1", "1"}, {"2", "2"}});
    DoConv(r, rows, CoverOptions{}, 3);
    EXPECT_EQ(r.SeatsRequired, 3);
}

TEST(DoConv, HalfUnitsRoundToEven) {
    // 2.5 units round to 2, 3.5 to 4 (halves to the even number).
    BetStrategyRecord r = rangeOf(0, 1);
    auto rows = rowsOf({{"2.5", "1"}, {"3.5", "1"}});
    DoConv(r, rows, CoverOptions{}, 1);
    EXPECT_EQ(wonRow(r, 2, 2), (std::vector<int>{2, 4}));
    EXPECT_EQ(wonRow(r, 4, 2), (std::vector<int>{2, 4}));
}

TEST(BasicTableRows, OneRowPerCountLevelFromTheRecord) {
    BetStrategyRecord r = rangeOf(-2, 3);  // six levels
    for (int i = 0; i < 6; ++i) {
        r.StandardBets[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i + 1);
        r.StandardHands[static_cast<std::size_t>(i)] = 1;
    }
    const auto rows = basicTableRows(r);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.front().units, "1");
    EXPECT_EQ(rows.back().units, "6");
    EXPECT_EQ(rows.back().hands, "1");
}

TEST(LastHandDefaults, TiesCountByThePivotOrRepeatTheBet) {
    const auto plain = lastHandDefaults(false);
    const auto push = lastHandDefaults(true);
    for (int e = 0; e <= 5; ++e) {
        EXPECT_EQ(plain[static_cast<std::size_t>(e)], 3) << e;
        EXPECT_EQ(push[static_cast<std::size_t>(e)], 3) << e;
    }
    EXPECT_EQ(plain[6], 1);  // tie below the pivot: lost
    EXPECT_EQ(plain[7], 0);  // at or above: won
    EXPECT_EQ(push[6], 2);
    EXPECT_EQ(push[7], 2);
}

TEST(CompleteBetTables, LaterCountColumnsTakeTheEndColumn) {
    // Count Range 2 to 5: count columns 0..3 are shown.
    BetStrategyRecord r = rangeOf(2, 5);
    for (int b = 1; b <= 200; ++b)
        for (int c = 0; c <= 3; ++c) {
            r.advancedTable(c, b) = static_cast<std::int16_t>(c + 1);
            r.advancedTable2(c, b) = static_cast<std::int16_t>(10 + c);
        }
    completeBetTables(r);
    for (int b : {1, 50, 200})
        for (int c = 4; c < 22; ++c) {
            EXPECT_EQ(r.advancedTable(c, b), 4) << b << "," << c;
            EXPECT_EQ(r.advancedTable2(c, b), 13) << b << "," << c;
        }
}

TEST(CompleteBetTables, PreviousBetsWithoutBetsTakeTheNextLargerOnes) {
    BetStrategyRecord r = rangeOf(0, 0);
    for (int c = 0; c < 22; ++c) {
        r.advancedTable(c, 1) = 1;
        r.advancedTable(c, 5) = 5;
        r.advancedTable(c, 10) = 10;
    }
    completeBetTables(r);
    for (int b = 2; b <= 4; ++b)
        EXPECT_EQ(r.advancedTable(0, b), 5) << b;
    for (int b = 6; b <= 9; ++b)
        EXPECT_EQ(r.advancedTable(0, b), 10) << b;
    for (int b : {11, 100, 199, 200})
        EXPECT_EQ(r.advancedTable(0, b), 0) << b;
}

TEST(MaxHands, TheMostHandsOfAnyBetOrTheShuffleRound) {
    BetStrategyRecord r = rangeOf(0, 0);
    r.advancedTable(0, 1) = 2019;  // 3 hands of 19 units
    EXPECT_EQ(maxHandsOf(r), 3);
    r.ResetAfterShuffle = -1;
    r.ShuffleHands = 4;
    EXPECT_EQ(maxHandsOf(r), 4);
    r.ResetAfterShuffle = 0;  // the shuffle round is then one hand
    EXPECT_EQ(maxHandsOf(r), 3);
}

}  // namespace
