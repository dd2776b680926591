// The bet tables of a Basic betting strategy; see bet_table_generation.h.
#include "app/strategy/logic/bet_table_generation.h"

#include <algorithm>

#include "app/strategy/logic/bet_notation.h"
#include "app/strategy/logic/numeric_text.h"

namespace zb::strategy {

namespace {

constexpr int kCountColumns = BetStrategyRecord::kCountRows;            // 22
constexpr int kLastPreviousBet = BetStrategyRecord::kAdvancedBets - 1;  // 200
constexpr std::int16_t kOn = -1;

// A cell's text read as a number; 0 when it holds none.
double numberOf(const std::string& text) {
    return parseNumber(text).value_or(0.0);
}

int nearest(double v) {
    return static_cast<int>(roundHalfEven(v));
}

}  // namespace

CoverOptions coverOptionsOf(const BetStrategyRecord& record) {
    CoverOptions c;
    c.noIncreaseAfterLoss = record.NoIncreaseAfterLoss != 0;
    c.noDecreaseAfterWin = record.NoDecreaseAfterWin != 0;
    c.noLargeIncreases = record.NoLargeIncreases != 0;
    c.noLargeDecreases = record.NoLargeDecreases != 0;
    return c;
}

std::vector<BasicTableRow> basicTableRows(const BetStrategyRecord& record) {
    const CountRange range = CountRange::of(record);
    std::vector<BasicTableRow> rows;
    for (int r = 1; r <= range.levels(); ++r) {
        const int index = range.basicColumn(r);
        if (index < 0 || index >= static_cast<int>(record.StandardBets.size())) break;
        rows.push_back({std::to_string(record.StandardBets[static_cast<std::size_t>(index)]),
                        std::to_string(record.StandardHands[static_cast<std::size_t>(index)])});
    }
    return rows;
}

void DoConv(BetStrategyRecord& record, std::vector<BasicTableRow>& rows, const CoverOptions& cover,
            int shuffleHands) {
    const int shift = record.CountRangeStart;
    const int levels = static_cast<int>(rows.size());
    auto hands = [&](int k) { return numberOf(rows[static_cast<std::size_t>(k - 1)].hands); };
    auto units = [&](int k) { return numberOf(rows[static_cast<std::size_t>(k - 1)].units); };
    // A level's bet code and its total bet, the row of the tables it leads to.
    auto code = [&](int k) { return nearest(hands(k) * 1000 + units(k) - 1000); };
    auto totalBet = [&](int k) { return nearest(hands(k) * units(k)); };
    auto won = [&](int b, int c) -> std::int16_t& { return record.advancedTable(c, b); };
    auto lost = [&](int b, int c) -> std::int16_t& { return record.advancedTable2(c, b); };
    auto inColumns = [](int c) { return c >= 0 && c < kCountColumns; };

    // 1, 2. Clear both tables; columns before the first shown one bet 1.
    record.AdvancedTable.fill(0);
    record.AdvancedTable2.fill(0);
    for (int b = 1; b <= kLastPreviousBet; ++b)
        for (int c = 0; c <= shift && c < kCountColumns; ++c)
            won(b, c) = lost(b, c) = 1;

    // 3. Empty cells play one hand of one unit; the most hands in a round.
    int most = 0;
    for (int k = 1; k <= levels; ++k) {
        BasicTableRow& row = rows[static_cast<std::size_t>(k - 1)];
        if (row.hands.empty()) row.hands = "1";
        if (row.units.empty()) row.units = "1";
        most = std::max(most, nearest(hands(k)));
        most = std::max(most, shuffleHands);
    }

    // 4. Level j was bet in the previous round; level k is the count of the
    //    coming one.
    for (int j = 1; j <= levels; ++j) {
        const int previous = totalBet(j);
        const int e = code(j);
        if (previous < 0 || previous > kLastPreviousBet) continue;
        for (int k = 1; k <= levels; ++k) {
            const int c = k + shift;
            if (!inColumns(c)) continue;
            // 4.1 When the lowest level already plays several hands, a
            //     previous bet of one unit leads straight to each level's bet.
            if (e > 1000 && j == 1) {
                if (hands(k) == 0) rows[static_cast<std::size_t>(k - 1)].hands = "1";
                won(1, c) = lost(1, c) = static_cast<std::int16_t>(code(k));
            }
            // 4.2 The level's own bet; never negative.
            const int t = code(k);
            int w = std::max(t, 0);
            int l = std::max(t, 0);
            // 4.3 .. 4.6 The cover options.
            if (cover.noIncreaseAfterLoss && l > e) l = e;
            if (cover.noDecreaseAfterWin && w < e) w = e;
            if (cover.noLargeIncreases && j < levels) {
                const int next = code(j + 1);
                w = std::min(w, next);
                l = std::min(l, next);
            }
            if (cover.noLargeDecreases && j > 1) {
                const int lower = code(j - 1);
                w = std::max(w, lower);
                l = std::max(l, lower);
            }
            won(previous, c) = static_cast<std::int16_t>(w);
            lost(previous, c) = static_cast<std::int16_t>(l);
        }
    }

    // 5. The first level plays at least one hand.
    if (levels > 0 && hands(1) == 0) rows[0].hands = "1";

    // 6. A previous bet without a row of its own takes the next larger one's.
    for (int c = 0; c < kCountColumns; ++c)
        for (int b = kLastPreviousBet - 1; b >= 0; --b) {
            if (won(b, c) == 0) won(b, c) = won(b + 1, c);
            if (lost(b, c) == 0) lost(b, c) = lost(b + 1, c);
        }
    // 7. Previous bets above the largest take the largest one's.
    for (int c = 0; c < kCountColumns; ++c)
        for (int b = 1; b <= kLastPreviousBet; ++b) {
            if (won(b, c) == 0) won(b, c) = won(b - 1, c);
            if (lost(b, c) == 0) lost(b, c) = lost(b - 1, c);
        }

    // 8. The most hands in a round.
    record.SeatsRequired = static_cast<std::int16_t>(most);
}

std::array<std::int16_t, 12> lastHandDefaults(bool sameBetAfterPush) {
    constexpr std::int16_t kWon = 0, kLost = 1, kLastBet = 2, kLastHandStatus = 3;
    std::array<std::int16_t, 12> entries{};
    for (int e = 0; e <= 5; ++e)
        entries[static_cast<std::size_t>(e)] = kLastHandStatus;
    entries[6] = sameBetAfterPush ? kLastBet : kLost;
    entries[7] = sameBetAfterPush ? kLastBet : kWon;
    return entries;
}

void completeBetTables(BetStrategyRecord& record) {
    const int shift = record.CountRangeStart;
    const int endColumn = record.CountRangeEnd - record.CountRangeBase + 1;
    auto complete = [&](auto cell) {
        for (int b = 1; b <= kLastPreviousBet; ++b) {
            if (endColumn >= 0 && endColumn < kCountColumns)
                for (int c = endColumn + 1; c < kCountColumns; ++c)
                    cell(b, c) = cell(b, endColumn);
            const int first = shift + 1;
            if (first >= 0 && first < kCountColumns)
                for (int c = 0; c <= shift; ++c)
                    cell(b, c) = cell(b, first);
        }
        for (int c = 0; c < kCountColumns; ++c)
            for (int b = kLastPreviousBet - 1; b >= 1; --b)
                if (cell(b, c) == 0) cell(b, c) = cell(b + 1, c);
    };
    complete([&](int b, int c) -> std::int16_t& { return record.advancedTable(c, b); });
    complete([&](int b, int c) -> std::int16_t& { return record.advancedTable2(c, b); });
}

int maxHandsOf(const BetStrategyRecord& record) {
    int most = 1;
    for (int b = 1; b <= kLastPreviousBet; ++b)
        for (int c = 0; c < kCountColumns; ++c)
            for (std::int16_t v : {record.advancedTable(c, b), record.advancedTable2(c, b)})
                if (v > 0) most = std::max(most, v / 1000 + 1);
    const int shuffle = record.ResetAfterShuffle == kOn ? record.ShuffleHands : 1;
    return std::max(most, shuffle);
}

}  // namespace zb::strategy
