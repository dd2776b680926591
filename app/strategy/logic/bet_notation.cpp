// How a betting strategy's bets and counts are written; see bet_notation.h.
#include "app/strategy/logic/bet_notation.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "app/strategy/logic/numeric_text.h"

namespace zb::strategy {

namespace {

// A whole number of digits only (blanks around allowed); nothing otherwise.
std::optional<long> wholeDigits(std::string_view text) {
    std::string t = trimBlanks(text);
    // Six digits cap the value at 999999, so the accumulation below cannot overflow. A sign or a
    // decimal point fails the digit test, so "-2" and "1.5" give nothing.
    if (t.empty() || t.size() > 6) return std::nullopt;
    long value = 0;
    for (char c : t) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = 10 * value + (c - '0');
    }
    return value;
}

}  // namespace

std::string showX(int code) {
    // Code 1003 gives 1003 / 1000 + 1 = 2 hands and 1003 % 1000 = 3 units, "2x3". Codes below
    // 1000, 0 included, are written as they are.
    if (code >= 1000) return std::to_string(code / 1000 + 1) + "x" + std::to_string(code % 1000);
    return std::to_string(code);
}

int splitX(std::string_view text) {
    std::size_t x = text.find_first_of("xX");
    if (x != std::string_view::npos) {
        auto hands = wholeDigits(text.substr(0, x));
        auto units = wholeDigits(text.substr(x + 1));
        if (!hands || !units) return 0;
        // The total is tested before the limit on hands, so "8x30" (240 units) returns -1 while
        // "8x2" returns 0.
        if (*hands * *units > kMaxRoundUnits) return -1;
        if (*hands > kMaxHands || *hands < 1 || *units < 1) return 0;
        // "2x3" becomes 2000 + 3 - 1000 = 1003. Units are at most 200 here, so they never spill
        // into the thousands that hold the hands.
        return static_cast<int>(*hands * 1000 + *units - 1000);
    }
    auto value = parseNumber(text);
    if (!value) return 0;
    // The limit applies before rounding, so 200.4 is already too much. Halves then round to even:
    // "2.5" gives 2 and "0.5" gives 0.
    if (*value > kMaxRoundUnits) return -1;
    const double units = roundHalfEven(*value);
    return units < 1 ? 0 : static_cast<int>(units);
}

int codeHands(int code) { return code / 1000 + 1; }
int codeUnits(int code) { return code % 1000; }
int codeTotal(int code) { return codeHands(code) * codeUnits(code); }

std::string countLabel(int count, bool halfPoints) {
    if (!halfPoints) return std::to_string(count);
    return doubleText(count / 2.0);
}

int CountRange::levels() const {
    int n = end - shift - offset + 1;
    return n < 0 ? 0 : n;
}

std::vector<std::string> basicCountLabels(const CountRange& range, bool halfPoints) {
    std::vector<std::string> labels;
    const int rows = range.levels();
    // Row 1 yields shift + offset, the start of the range, and the last row yields end.
    for (int r = 1; r <= rows; ++r) labels.push_back(countLabel(r + range.shift + range.offset - 1, halfPoints));
    if (!labels.empty()) {
        labels.back() = ">=" + labels.back();
        labels.front() = "<=" + labels.front();
    }
    if (range.noCount() && !labels.empty()) labels.front().clear();
    return labels;
}

std::string basicCountHeading(const CountRange& range, bool runningCount) {
    if (range.noCount()) return {};
    return runningCount ? "RC" : "TC";
}

std::set<int> reachablePreviousBets(const BetStrategyRecord& record) {
    const CountRange range = CountRange::of(record);
    std::array<bool, kMaxRoundUnits + 1> in{};
    auto join = [&](int total) {
        // The guard keeps table totals inside the array. A total of 0, from an unset code, may be
        // marked, but the loops below start at 1 and ignore it.
        if (total >= 0 && total <= kMaxRoundUnits) in[static_cast<std::size_t>(total)] = true;
    };
    join(record.ShuffleHands * record.ShuffleBet);
    join(1);
    if (record.LastRoundBet != 0) join(kLastRoundRow);
    const int firstColumn = std::max(range.shift + 1, 0);
    // Column k stands for count k + offset - 1, so the range's end lies in column end - offset +
    // 1. Both bounds are clamped to columns the tables have.
    const int lastColumn = std::min(range.end - range.offset + 1, BetStrategyRecord::kCountRows - 1);
    // Ten passes over the rows in rising order: a bet joined in a pass is
    // followed in the same pass when it is larger than the row it came from.
    for (int pass = 0; pass < 10; ++pass)
        for (int b = 1; b <= kMaxRoundUnits; ++b) {
            if (!in[static_cast<std::size_t>(b)]) continue;
            for (int a = firstColumn; a <= lastColumn; ++a) {
                // A smaller total found here is followed only in the next pass, since b has
                // already gone by it.
                join(codeTotal(record.advancedTable(a, b)));
                join(codeTotal(record.advancedTable2(a, b)));
            }
        }
    std::set<int> bets;
    for (int b = 1; b <= kMaxRoundUnits; ++b)
        if (in[static_cast<std::size_t>(b)]) bets.insert(b);
    return bets;
}

}  // namespace zb::strategy
