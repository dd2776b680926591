// How a betting strategy's bets and counts are written.
//
// A bet is one 16-bit code: units + 1000 x (hands - 1), hands 1..7, at most
// 200 units on the table in one round, 0 = not set. It is written as the
// units alone for one hand ("3") and as hands, "x", units for several
// ("2x3" is code 1003). Counts of a strategy kept in half points are
// written halved ("1.5"); the count range of the tables is labelled from
// its start to its end, the ends marked "<=" and ">=".
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/bet_strategy_record.h"

namespace zb::strategy {

inline constexpr int kMaxHands = 7;
inline constexpr int kMaxRoundUnits = 200;
inline constexpr int kLastRoundRow = 199;  // the "Last Rnd" row of the bet tables

// The text of a code (`ShowX`).
std::string showX(int code);

// The code of a typed bet (`SplitX`): -1 when the round's total is above
// 200 units; 0 for text that cannot be read, more than seven hands, or a
// part of zero or below (a bet of no units, or no hands, is never taken).
int splitX(std::string_view text);

// Hands and units of a code, and the round's total (hands x units).
int codeHands(int code);
int codeUnits(int code);
int codeTotal(int code);

// The label of a count (`CStr3`): halved when the strategy's counts are
// half points ("1.5", "-1.5", "2"), otherwise the whole number.
std::string countLabel(int count, bool halfPoints);

// Where the count columns of a strategy lie: column k of the tables stands
// for the count k + CountOffset - 1, the range shown runs from
// BetColumnShift + CountOffset to CountRangeEnd.
struct CountRange {
    int shift = -1;   // BetColumnShift (s)
    int offset = 0;   // CountOffset (o)
    int end = 0;      // CountRangeEnd (e)

    static CountRange of(const BetStrategyRecord& r) { return {r.CountRangeStart, r.CountRangeBase, r.CountRangeEnd}; }
    int start() const { return shift + offset; }
    // Count levels shown: e - s - o + 1 (at least 0).
    int levels() const;
    // The column of the tables for data row r (from 1) of the Basic table.
    int basicColumn(int row) const { return row + shift; }
    // The column of the tables for grid column c (from 2) of the bet table.
    int betColumn(int gridColumn) const { return gridColumn + shift - 1; }
    bool noCount() const { return end == shift; }
};

// The labels of the Basic table's count rows (`DoFcnt`), top to bottom.
std::vector<std::string> basicCountLabels(const CountRange& range, bool halfPoints);
// The heading of the Basic table's count column: "RC" or "TC", empty for no count.
std::string basicCountHeading(const CountRange& range, bool runningCount);

// The previous bets the bet table shows a pair of rows for (`Dog1`): the
// shuffle round's bet, 1, 199 with "Last Round Bet", and every bet the
// tables lead to from those within ten rounds, over the shown columns.
std::set<int> reachablePreviousBets(const BetStrategyRecord& record);

}  // namespace zb::strategy
