// Tests of bet_notation.h: how a betting strategy's bets and counts are written.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/strategy/logic/bet_notation.h"

namespace {

using namespace zb::strategy;
using zb::BetStrategyRecord;

TEST(BetNotation, CodesAsText) {
    const std::pair<int, const char*> cases[] = {{1, "1"}, {200, "200"}, {1002, "2x2"}, {6025, "7x25"}, {0, "0"}};
    for (auto [code, text] : cases) EXPECT_EQ(showX(code), text) << code;
}

struct SplitCase {
    const char* text;
    int code;
};

TEST(BetNotation, TypedBetsAsCodes) {
    const SplitCase cases[] = {
        {"3", 3},     {"2x50", 1050}, {"2X50", 1050}, {"7x28", 6028}, {"7x29", -1}, {"8x1", 0},
        {"201", -1},  {"abc", 0},     {"1x5", 5},     {"x5", 0},      {"4x60", -1}, {"2x100", 1100},
        {"150", 150}, {"8x10", 0},    {" 2x3 ", 1003},
        // A bet of no units, no hands or fewer than none is never taken.
        {"2x0", 0},   {"0x5", 0},     {"0", 0},       {"-5", 0},      {"2x-3", 0},  {"-2x3", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(splitX(c.text), c.code) << '"' << c.text << '"';
}

TEST(BetNotation, CountLabelsInWholeOrHalfPoints) {
    EXPECT_EQ(countLabel(3, true), "1.5");
    EXPECT_EQ(countLabel(-3, true), "-1.5");
    EXPECT_EQ(countLabel(4, true), "2");
    EXPECT_EQ(countLabel(3, false), "3");
}

TEST(BetNotation, BasicTableCountColumn) {
    CountRange range{-1, -1, 3};  // Count Range -2 to 3
    EXPECT_EQ(range.start(), -2);
    EXPECT_EQ(range.levels(), 6);
    EXPECT_EQ(basicCountLabels(range, false), (std::vector<std::string>{"<=-2", "-1", "0", "1", "2", ">=3"}));
    EXPECT_EQ(basicCountHeading(range, true), "RC");
    EXPECT_EQ(basicCountHeading(range, false), "TC");
    EXPECT_EQ(range.basicColumn(1), 0);
    EXPECT_EQ(range.betColumn(2), 0);
    CountRange one{-1, 3, 2};  // a single level: both marks
    EXPECT_EQ(basicCountLabels(one, false), (std::vector<std::string>{"<=>=2"}));
}

BetStrategyRecord flatTables(int code) {
    BetStrategyRecord r;
    r.CountRangeStart = -1;
    r.CountRangeBase = 1;  // Count Range 0 to 3
    r.CountRangeEnd = 3;
    r.ShuffleBet = 1;
    r.ShuffleHands = 1;
    for (int b = 0; b <= 200; ++b)
        for (int k = 0; k < 22; ++k) r.advancedTable(k, b) = r.advancedTable2(k, b) = static_cast<std::int16_t>(code);
    return r;
}

TEST(BetNotation, PreviousBetsShownAreThoseTheTablesReach) {
    BetStrategyRecord r = flatTables(1);
    r.advancedTable(2, 1) = 2;
    r.advancedTable2(3, 2) = 4;
    EXPECT_EQ(reachablePreviousBets(r), (std::set<int>{1, 2, 4}));
    r.LastRoundBet = -1;
    EXPECT_EQ(reachablePreviousBets(r), (std::set<int>{1, 2, 4, 199}));
    r.LastRoundBet = 0;
    r.advancedTable(3, 4) = -5;  // a negative entry leads nowhere
    r.advancedTable(3, 2) = 1010;  // two hands of ten units
    EXPECT_EQ(reachablePreviousBets(r), (std::set<int>{1, 2, 4, 20}));
    r.advancedTable(5, 1) = 50;  // beyond the shown columns
    EXPECT_EQ(reachablePreviousBets(r).count(50), 0u);
}

TEST(BetNotation, ABetReachedOnlyAfterElevenRoundsIsNotShown) {
    // Each previous bet b leads to b - 1 (a falling chain is followed one
    // step per pass): from the shuffle bet 12, ten passes reach 2, not 1.
    BetStrategyRecord r = flatTables(0);
    r.ShuffleBet = 12;
    for (int b = 2; b <= 12; ++b) r.advancedTable(0, b) = static_cast<std::int16_t>(b - 1);
    r.advancedTable(0, 1) = 0;
    std::set<int> bets = reachablePreviousBets(r);
    EXPECT_EQ(bets.count(2), 1u);
    EXPECT_EQ(bets.count(12), 1u);
    EXPECT_EQ(bets.size(), 12u);  // 1 is a start bet; 2..12 reached
    r.advancedTable(0, 2) = 0;
    r.advancedTable(0, 3) = 0;
    r.ShuffleBet = 14;
    for (int b = 4; b <= 14; ++b) r.advancedTable(0, b) = static_cast<std::int16_t>(b - 1);
    r.advancedTable(0, 4) = 3;
    bets = reachablePreviousBets(r);
    EXPECT_EQ(bets.count(3), 0u);  // eleven steps down from 14
    EXPECT_EQ(bets.count(4), 1u);
}

}  // namespace
