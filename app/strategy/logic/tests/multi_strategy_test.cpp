// Tests of multi_strategy.h: multi-strategies.
#include <gtest/gtest.h>

#include <set>

#include "app/strategy/logic/multi_strategy.h"

namespace {

using namespace zb::strategy;

// Builds six rows in which the listed ones are filled. Row r gets strategy 100 + r and name "S"
// plus r, so a packed number tells which row it came from; start cards and bankrolls keep the
// values newMultiRows gave them.
MultiRows betRows(std::vector<int> filled) {
    MultiRows rows = newMultiRows(6);
    rows.name = "Mixed";
    for (int r : filled) {
        MultiRow& row = rows.rows[static_cast<std::size_t>(r)];
        row.strategy = 100 + r;
        row.name = "S" + std::to_string(r);
        // Row 1 alone needs two seats. With rows 0, 1 and 3 packed, the expected SeatsRequired of
        // 2 is the largest need, not the sum 1 + 2 + 1 = 4.
        row.seats = r == 1 ? 2 : 1;
        // Row 0 holds the starting strategy and is left without the mark that the later rows need.
        if (r > 0) row.inUse = true;
    }
    return rows;
}

TEST(MultiStrategy, RowsRemovedAreLeftOutAndTheRestPacked) {
    MultiRows rows = betRows({0, 1, 2, 3});
    removeRow(rows, 2);
    ASSERT_FALSE(checkMultiRows(rows, false));
    zb::BetStrategyRecord r;
    r.BetName = "base";
    packBetMulti(rows, r);
    EXPECT_EQ(r.MultiBetNumbers[0], 100);
    EXPECT_EQ(r.MultiBetNumbers[1], 101);
    EXPECT_EQ(r.MultiBetNumbers[2], 103);
    EXPECT_EQ(r.MultiBetSwitchValues[0], 1);
    // Start cards begin 52 apart: row 1 has 1 + 52 = 53 and row 3 has 1 + 3 * 52 = 157. Packing
    // moves row 3 into slot 2 but keeps its card.
    EXPECT_EQ(r.MultiBetSwitchValues[1], 53);
    EXPECT_EQ(r.MultiBetSwitchValues[2], 157);  // row 3's own start card
    EXPECT_EQ(r.MultiBetBankrolls[2], 1000);
    // The slot after the last strategy carries end values in both lists, and the slots beyond it
    // stay 0.
    EXPECT_EQ(r.MultiBetSwitchValues[3], kEndStartCard);
    EXPECT_EQ(r.MultiBetBankrolls[3], kEndBankroll);
    EXPECT_EQ(r.MultiBetSwitchValues[4], 0);
    EXPECT_EQ(r.MultiBetOn, -1);
    EXPECT_EQ(r.SeatsRequired, 2);
    // The name of the rows replaces "base" in both name fields of the record.
    EXPECT_EQ(zb::trimRight(r.BetName), "Mixed");
    EXPECT_EQ(zb::trimRight(r.BetSpare0), "Mixed");
}

// One save attempt: the pairs in startCards and bankrolls replace the value of the row they name,
// and a null message means that the check must pass.
struct CheckCase {
    const char* what;
    std::vector<int> filled;
    int mode;
    std::vector<std::pair<int, int>> startCards;
    std::vector<std::pair<int, const char*>> bankrolls;
    const char* name;
    const char* message;
};

TEST(MultiStrategy, SaveChecksInTheirOrder) {
    // Only the list that the mode uses is checked for order, and equal start cards already count
    // as out of order. In the last case row 2 starts at card 10, before row 1 at 53, and still
    // passes because of its mode.
    const CheckCase cases[] = {
        {"start cards equal", {0, 1, 2}, kShoeDepth, {{1, 100}, {2, 100}}, {}, "M", "Start cards are not in order."},
        {"equal cards pass in bankroll mode", {0, 1, 2}, kBankroll, {{1, 100}, {2, 100}}, {}, "M", nullptr},
        {"design bankrolls", {0, 1, 2}, kBankroll, {}, {}, "M", nullptr},
        {"falling bankrolls", {0, 1, 2}, kBankroll, {}, {{1, "200"}, {2, "50"}}, "M", "Bankrolls are not in order."},
        {"an empty first bankroll", {0, 1}, kBankroll, {}, {{1, ""}}, "M", "Bankrolls are not in order."},
        {"no name", {0, 1}, kShoeDepth, {}, {}, "", "You must supply a strategy name."},
        {"a blank name passes", {0, 1}, kShoeDepth, {}, {}, " ", nullptr},
        {"one strategy", {0}, kShoeDepth, {}, {}, "M", "Must have at least two strategies."},
        {"no starting strategy", {1, 2}, kShoeDepth, {}, {}, "M", "No starting strategy."},
        {"alternate keeps hidden rows", {0, 1, 2, 3}, kAlternate, {{2, 10}}, {}, "M", nullptr},
    };
    for (const auto& c : cases) {
        MultiRows rows = betRows(c.filled);
        rows.mode = c.mode;
        rows.name = c.name;
        for (auto [r, card] : c.startCards) rows.rows[static_cast<std::size_t>(r)].startCard = card;
        for (auto [r, text] : c.bankrolls) rows.rows[static_cast<std::size_t>(r)].bankroll = text;
        auto message = checkMultiRows(rows, false);
        // The text after EXPECT_FALSE is evaluated only when the expectation fails, so message
        // holds a value whenever it is dereferenced there.
        if (c.message) EXPECT_EQ(message, std::optional<std::string>(c.message)) << c.what;
        else EXPECT_FALSE(message) << c.what << ": " << *message;
    }
}

TEST(MultiStrategy, CardsModeFillsSixHandSizes) {
    MultiRows rows = betRows({0, 1});
    rows.mode = kCards;
    // The check also changes the rows: in this mode it copies the last strategy, 101, into the
    // empty rows 2 to 5. Packing relies on that, so it has to run second.
    ASSERT_FALSE(checkMultiRows(rows, true));
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(rows.rows[static_cast<std::size_t>(r)].strategy, 101) << r;
    zb::PlayStrategyRecord p;
    packPlayMulti(rows, p);
    for (int e = 0; e < 6; ++e) EXPECT_EQ(p.MultiStrategyNumbers[e], e == 0 ? 100 : 101) << e;
    EXPECT_EQ(p.MultiSwitchValues[6], kEndStartCard);
    EXPECT_EQ(p.MultiIndexStrategy, -1);
    EXPECT_EQ(p.MultiDecisionFactor, kCards);

    // A single strategy is refused in shoe depth mode but accepted here, because the check fills
    // the other five rows from it.
    MultiRows only = betRows({0});
    only.mode = kCards;
    EXPECT_FALSE(checkMultiRows(only, true));  // rows 1..5 become copies of row 0
    EXPECT_EQ(only.rows[5].strategy, 100);
}

TEST(MultiStrategy, NextCardModeTakesTenStrategies) {
    MultiRows rows = newMultiRows(10);
    rows.mode = kNextCard;
    rows.name = "Next";
    rows.rows[0].strategy = 123;
    rows.rows[0].name = "Ace";
    EXPECT_FALSE(checkMultiRows(rows, true));  // no count check in this mode
    zb::PlayStrategyRecord p;
    packPlayMulti(rows, p);
    EXPECT_EQ(p.MultiStartCards[0], 123);
    // Rows without a strategy are packed as 0 in their own slot and are not closed up, since the
    // position stands for the next card.
    for (int i = 1; i < 10; ++i) EXPECT_EQ(p.MultiStartCards[i], 0);
    EXPECT_FALSE(nextCardIncomplete(rows));
    // Empty rows alone do not count as incomplete; removing a row does.
    removeRow(rows, 4);
    EXPECT_TRUE(nextCardIncomplete(rows));
}

TEST(MultiStrategy, EditModeFindsTheRowsOfASavedStrategy) {
    MultiRows rows = betRows({0, 1, 3});
    rows.mode = kBankroll;
    ASSERT_FALSE(checkMultiRows(rows, false));
    zb::BetStrategyRecord r;
    packBetMulti(rows, r);
    // The lookup supplies each member's name by number, so row 1 comes back as "N101" and not as
    // the "S1" it was packed from.
    MultiRows back = unpackBetMulti(r, [](int n) { return MemberInfo{"N" + std::to_string(n), 1}; });
    EXPECT_EQ(back.mode, kBankroll);
    EXPECT_EQ(back.rows[0].strategy, 100);
    EXPECT_EQ(back.rows[1].strategy, 101);
    EXPECT_EQ(back.rows[2].strategy, 103);  // packed rows come back in order
    EXPECT_TRUE(back.rows[2].inUse);
    EXPECT_EQ(back.rows[2].bankroll, "1000");
    EXPECT_FALSE(back.rows[3].inUse);
    EXPECT_EQ(back.rows[1].name, "N101");
}

TEST(MultiStrategy, NumbersOfNewMultiStrategies) {
    std::set<int> taken = {20002};
    auto isTaken = [&](int n) { return taken.count(n) > 0; };
    // Playing multi-strategies start at 20001 whatever lower number was used last. After 20001 the
    // taken 20002 is skipped, and past 29999 there is no number left.
    EXPECT_EQ(nextPlayMultiNumber(19999, isTaken), 20001);
    EXPECT_EQ(nextPlayMultiNumber(20000, isTaken), 20001);
    EXPECT_EQ(nextPlayMultiNumber(20001, isTaken), 20003);
    EXPECT_EQ(nextPlayMultiNumber(29999, isTaken), std::nullopt);
    // Betting numbers start at 100, and nothing is handed out after 29997.
    EXPECT_EQ(nextBetMultiNumber(0, isTaken), 100);
    EXPECT_EQ(nextBetMultiNumber(29997, isTaken), std::nullopt);
}

}  // namespace
