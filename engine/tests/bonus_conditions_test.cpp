// Card conditions of the custom rules, and the side-bet stake table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/features/bonus_conditions.h"

namespace {

using namespace zbg::bonus;

// Checks the card conditions of the custom rules against tables of hand-picked cards, then the
// table of side-bet stakes by count. The condition tests build card ids with card(), run one
// predicate over each row and print the cards through show() when a row fails. The rows sit mostly
// on the edges of a rule: the last value that meets it beside the first that does not. The stake
// tests fill the set-up records, call build() once and read both the table and the records,
// because building also writes back to the records.
enum Suit { S = 1, C = 2, H = 3, D = 4 };
// Ids run through 13 denominations per suit, from 1 to 52: the queen of hearts is 12 + 13 * 2 =
// 38.
constexpr int16_t card(int denom, Suit suit) { return static_cast<int16_t>(denom + 13 * (suit - 1)); }
constexpr int A = 1, J = 11, Q = 12, K = 13;

// Writes each card as denomination/suit, so the queen of hearts reads 12/3. It decodes with the
// functions CardIdentity tests; if that test fails too, do not rely on the cards printed here.
std::string show(const std::vector<int16_t>& ids) {
    std::string out;
    for (auto id : ids) out += std::to_string(denomination(id)) + "/" + std::to_string(suitOf(id)) + " ";
    return out;
}

// The ids are the ends of the suits, where an off-by-one would show: 13 is the last spade and 14
// the ace of clubs. The colour changes between 26 and 27, because the two black suits come first.
TEST(CardIdentity, DenominationSuitAndColour) {
    EXPECT_EQ(denomination(1), 1);
    EXPECT_EQ(denomination(13), 13);
    EXPECT_EQ(denomination(14), 1);
    EXPECT_EQ(suitOf(13), 1);
    EXPECT_EQ(suitOf(14), 2);
    EXPECT_EQ(suitOf(27), 3);
    EXPECT_EQ(suitOf(52), 4);
    EXPECT_TRUE(isBlack(26));
    EXPECT_FALSE(isBlack(27));
    // Pictures count 10 and an ace counts 1 here; raising an ace to 11 is left to cardsTotal.
    EXPECT_EQ(cardValue(card(Q, H)), 10);
    EXPECT_EQ(cardValue(card(A, D)), 1);
}

// The ids stand in the order dealt, which need not be the order of the run.
struct StraightCase {
    std::vector<int16_t> ids;
    bool straight;
};

// An ace may close a run at either end but not join both: A-2 and Q-K-A are straights, K-A-2 is
// not. All the cards must belong to the run, so 5-6-6 fails on its repeated card, and a single
// card or an empty hand is no straight.
TEST(Straights, AceLowAndHighButNoWrap) {
    const StraightCase cases[] = {
        {{card(A, S), card(K, H)}, true},
        {{card(A, S), card(2, H)}, true},
        {{card(A, S), card(Q, H), card(K, C)}, true},
        {{card(K, S), card(A, H), card(Q, C)}, true},
        {{card(A, S), card(J, H), card(Q, C), card(K, D)}, true},
        {{card(J, S), card(Q, H), card(K, C), card(A, D)}, true},
        {{card(9, S), card(10, H), card(J, C)}, true},
        {{card(10, S), card(J, H), card(Q, C), card(K, D), card(A, S)}, true},
        {{card(Q, S), card(K, H), card(A, C), card(2, D)}, false},
        {{card(K, S), card(A, H), card(2, C)}, false},
        {{card(A, S), card(A, H)}, false},
        {{card(2, S), card(4, H)}, false},
        {{card(5, S), card(6, H), card(6, C)}, false},
        {{card(5, S)}, false},
        {{}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(isStraight(c.ids), c.straight) << show(c.ids);
}

// One row for meetsHandType: the type code, the cards and the answer expected.
struct TypeCase {
    int type;
    std::vector<int16_t> ids;
    bool met;
};

// The mixed types refuse cards all of one suit, which the suited types and the straight flush take
// instead. The coloured types want one colour but more than one suit, so three sevens of spades
// fail kTripsColoured. A pair may sit anywhere among the cards, and four sevens count as two
// pairs.
TEST(HandTypes, EachTypeOnItsCards) {
    const TypeCase cases[] = {
        {kAny, {}, true},
        {kHandAndCards, {card(2, S)}, true},
        {kPairMixed, {card(7, S), card(7, H)}, true},
        {kPairMixed, {card(7, S), card(7, S)}, false},
        {kPairMixed, {card(7, S), card(8, H)}, false},
        {kPairMixed, {card(9, C), card(7, S), card(7, H)}, true},
        {kTripsMixed, {card(7, S), card(7, H), card(7, S)}, true},
        {kTripsMixed, {card(7, S), card(7, S), card(7, S)}, false},
        {kTripsMixed, {card(7, S), card(7, H), card(8, S)}, false},
        {kStraightMixed, {card(9, S), card(10, H), card(J, C)}, true},
        {kStraightMixed, {card(9, S), card(10, S), card(J, S)}, false},
        {kFlush, {card(2, S), card(9, S), card(K, S)}, true},
        {kFlush, {card(2, S), card(9, S), card(K, C)}, false},
        {kStraightFlush, {card(J, H), card(10, H), card(9, H)}, true},
        {kStraightFlush, {card(J, H), card(10, H), card(8, H)}, false},
        {kStraightFlush, {card(J, H), card(10, H), card(9, D)}, false},
        {kPairSuited, {card(7, D), card(7, D)}, true},
        {kPairSuited, {card(7, D), card(7, H)}, false},
        {kTripsSuited, {card(7, D), card(7, D), card(7, D)}, true},
        {kTripsSuited, {card(7, D), card(7, D), card(7, H)}, false},
        {kTripsColoured, {card(7, S), card(7, C), card(7, S)}, true},
        {kTripsColoured, {card(7, S), card(7, C), card(7, H)}, false},
        {kTripsColoured, {card(7, S), card(7, S), card(7, S)}, false},
        {kTwoPair, {card(7, S), card(9, C), card(7, H), card(9, D)}, true},
        {kTwoPair, {card(7, S), card(7, C), card(7, H), card(7, D)}, true},
        {kTwoPair, {card(7, S), card(7, C), card(9, H), card(10, D)}, false},
        {kTwoPair, {card(7, S), card(7, C), card(9, H)}, false},
        {kQuadsMixed, {card(4, S), card(4, C), card(4, H), card(4, D)}, true},
        {kQuadsMixed, {card(4, S), card(4, C), card(4, H)}, false},
        {kSameColour, {card(2, S), card(9, C)}, true},
        {kSameColour, {card(2, S), card(9, H)}, false},
        {kQuadsColoured, {card(4, H), card(4, D), card(4, H), card(4, D)}, true},
        {kQuadsColoured, {card(4, S), card(4, D), card(4, H), card(4, D)}, false},
        {kAllRed, {card(2, H), card(9, D)}, true},
        {kAllRed, {card(2, H), card(9, C)}, false},
        {kAllBlack, {card(2, S), card(9, C)}, true},
        {kAllBlack, {card(2, S), card(9, D)}, false},
        {kQuadsSuited, {card(6, C), card(6, C), card(6, C), card(6, C)}, true},
        {kQuadsSuited, {card(6, C), card(6, C), card(6, C), card(6, S)}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(meetsHandType(c.type, c.ids), c.met) << "type " << c.type << ": " << show(c.ids);
}

// Cards that cannot show a pair, trips or a straight do not meet those types.
TEST(HandTypes, PatternsNeedCardsThatShowThem) {
    // The longer hands show how the types differ. Two equal cards anywhere among five make a pair,
    // but a straight needs all five: 2-3-4-5-9 fails although four of its cards run on, and
    // 2-3-4-5-6 passes.
    const TypeCase cases[] = {
        {kPairMixed, {card(7, S)}, false},
        {kPairSuited, {card(7, S)}, false},
        {kTripsMixed, {card(7, S)}, false},
        {kStraightMixed, {card(7, S)}, false},
        {kStraightFlush, {card(7, S)}, false},
        {kPairMixed, {card(2, S), card(5, H), card(9, C), card(J, D), card(K, S)}, false},
        {kPairMixed, {card(2, S), card(5, H), card(9, C), card(J, D), card(2, D)}, true},
        {kTripsMixed, {card(2, S), card(5, H), card(9, C), card(J, D), card(K, S), card(3, C)}, false},
        {kStraightMixed, {card(2, S), card(3, H), card(4, C), card(5, D), card(9, S)}, false},
        {kStraightMixed, {card(2, S), card(3, H), card(4, C), card(5, D), card(6, S)}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(meetsHandType(c.type, c.ids), c.met) << "type " << c.type << ": " << show(c.ids);
}

// Code 0 takes any number of cards. The rows for codes 1 and 6 want exactly code + 1 cards, 2 and
// 7; those for 7 and 12 want at least code - 4, 3 and 8. Code 13 lies past the last code and is
// not met.
TEST(CardCountCodes, ExactlyAndMoreThan) {
    const struct {
        int code, cards;
        bool met;
    } cases[] = {{0, 9, true}, {1, 2, true}, {1, 3, false}, {6, 7, true}, {7, 3, true}, {7, 2, false},
                 {12, 8, true}, {12, 7, false}, {13, 10, false}};
    for (const auto& c : cases) EXPECT_EQ(meetsCardCount(c.code, c.cards), c.met) << c.code << " " << c.cards;
}

// Code 0 takes any total, and the codes then fall into three ranges, tested at their ends. Codes 1
// to 29 want exactly code + 1, so 20 means 21. Codes 30 to 53 want at least code - 27, so 53 means
// 26 or more. Codes 54 to 76 want at most code - 52, so 76 means 24 or less. Code 77 is past the
// end and is not met.
TEST(TotalCodes, ExactlyAboveAndBelow) {
    const struct {
        int code, total;
        bool met;
    } cases[] = {{0, 40, true},  {1, 2, true},   {20, 21, true},  {20, 20, false}, {29, 30, true},
                 {30, 3, true},  {30, 2, false}, {53, 26, true},  {53, 25, false}, {54, 2, true},
                 {54, 3, false}, {76, 24, true}, {76, 25, false}, {77, 1, false}};
    for (const auto& c : cases) EXPECT_EQ(meetsTotal(c.code, c.total), c.met) << c.code << " " << c.total;
}

// Codes 2 to 5 name one suit each and lie one above the Suit values, so spades, 1, are code 2.
// Code 1 takes any single suit, and code 6 wants the same card twice, not merely the same suit.
// Codes 7 and 8 both take a spade with a club, but 8 refuses two spades. Code 9 is red and code 10
// black.
TEST(SuitCodes, EachCode) {
    const struct {
        int code;
        std::vector<int16_t> ids;
        bool met;
    } cases[] = {
        {0, {card(2, S), card(3, H)}, true},
        {1, {card(2, H), card(3, H)}, true},
        {1, {card(2, H), card(3, D)}, false},
        {2, {card(2, S), card(3, S)}, true},
        {3, {card(2, S), card(3, S)}, false},
        {3, {card(2, C), card(3, C)}, true},
        {4, {card(2, H), card(3, H)}, true},
        {5, {card(2, D), card(3, D)}, true},
        {6, {card(7, D), card(7, D)}, true},
        {6, {card(7, D), card(8, D)}, false},
        {7, {card(7, S), card(8, C)}, true},
        {7, {card(7, S), card(8, D)}, false},
        {8, {card(7, S), card(8, C)}, true},
        {8, {card(7, S), card(8, S)}, false},
        {9, {card(7, H), card(8, D)}, true},
        {9, {card(7, H), card(8, S)}, false},
        {10, {card(7, C), card(8, S)}, true},
        {10, {card(7, C), card(8, H)}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(meetsSuits(c.code, c.ids), c.met) << c.code << ": " << show(c.ids);
}

// Each filled slot uses up a card of its own, so two slots of code 14, a ten-value card, are not
// met by one ten and a five. A slot of 0 asks for nothing and may stand between filled ones, and
// the order of the cards does not matter. Code 15 takes a queen but not a ten, 16 the jacks of
// spades and hearts, 17 the king of diamonds but not of hearts.
TEST(ExactCards, SlotsTakeDifferentCards) {
    const struct {
        std::vector<int16_t> codes;
        std::vector<int16_t> ids;
        bool met;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, {card(2, S)}, true},
        {{14, 14, 0, 0, 0, 0}, {card(10, S), card(5, H)}, false},
        {{14, 14, 0, 0, 0, 0}, {card(10, S), card(K, H)}, true},
        {{7, 7, 0, 0, 0, 0}, {card(7, S), card(3, H)}, false},
        {{7, 0, 7, 0, 0, 0}, {card(7, S), card(7, H)}, true},
        {{16, 0, 0, 0, 0, 0}, {card(J, S)}, true},
        {{16, 0, 0, 0, 0, 0}, {card(J, H)}, true},
        {{16, 0, 0, 0, 0, 0}, {card(J, C)}, false},
        {{16, 0, 0, 0, 0, 0}, {card(J, D)}, false},
        {{17, 0, 0, 0, 0, 0}, {card(K, D)}, true},
        {{17, 0, 0, 0, 0, 0}, {card(K, H)}, false},
        {{15, 0, 0, 0, 0, 0}, {card(10, H)}, false},
        {{15, 0, 0, 0, 0, 0}, {card(Q, H)}, true},
        {{1, 13, 0, 0, 0, 0}, {card(K, S), card(A, D)}, true},
        {{1, 0, 0, 0, 0, 0}, {}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(meetsExactCards(c.codes, c.ids), c.met) << show(c.ids);
}

// At most one ace can count 11: three aces and an 8 make 11 + 1 + 1 + 8 = 21. With a 6 and a 9 the
// ace drops to 1, for 16. The flag holds every ace at 1, and a total over 21 comes back as it is.
TEST(CardsTotal, AcesHighUnlessTheyBust) {
    const struct {
        std::vector<int16_t> ids;
        bool aceAsOne;
        int total;
    } cases[] = {
        {{card(A, S), card(A, H)}, false, 12},
        {{card(A, S), card(A, H)}, true, 2},
        {{card(A, S), card(K, H)}, false, 21},
        {{card(A, S), card(K, H)}, true, 11},
        {{card(A, S), card(6, H), card(9, C)}, false, 16},
        {{card(A, S), card(A, H), card(A, C), card(8, D)}, false, 21},
        {{card(9, S), card(Q, H), card(5, C)}, false, 24},
    };
    for (const auto& c : cases) EXPECT_EQ(cardsTotal(c.ids, c.aceAsOne), c.total) << show(c.ids);
}

// ---- the side-bet stake table

struct StakeTableFixture : ::testing::Test {
    // GoogleTest makes a new fixture for each test, so no flag, threshold or stake carries over to
    // the next.
    std::unique_ptr<zb::SimSetupRecord> sim = std::make_unique<zb::SimSetupRecord>();
    std::unique_ptr<zb::SeatSetupRecord> seats = std::make_unique<zb::SeatSetupRecord>();
    // One column per rule and one row per count, with count 0 at row 40: count 2 is row 42.
    int16_t table[kStakeRows][kRules] = {};

    // Flags are -1 when set; a rule left unset keeps a column of zeros.
    void enable(int k) { sim->CustomRuleFlags[static_cast<std::size_t>(k)][0] = -1; }
    void build() { buildSideBetStakeTable(*sim, *seats, table); }
};

// Entry 2 of a rule's payoffs is the lowest count that bets and entry 3 the stake. The multiply
// flag starts at -1 to show that building clears it for a fixed stake.
TEST_F(StakeTableFixture, FixedUnitsFromTheThresholdRowUp) {
    // The first side bet has the index CustomRuleBonusCount - 1, so a count of 1 means that there
    // are no bonuses.
    sim->CustomRuleBonusCount = 3;  // rules 0, 1 bonuses; side bets from 2
    enable(2);
    sim->CustomRulePayoffs[2][2] = 2;
    sim->CustomRulePayoffs[2][3] = 25;
    seats->SideBetMultiply[2] = -1;
    build();
    EXPECT_EQ(table[41][2], 0);
    EXPECT_EQ(table[42][2], 25);
    EXPECT_EQ(table[140][2], 25);
    EXPECT_EQ(seats->SideBetMultiply[2], 0);
}

// Thresholds are held to -40 to 40, rows 0 to 80, and the held value is written back to the
// record. So 99 bets from row 80 up, and -99 from row 0.
TEST_F(StakeTableFixture, ThresholdBeyondTheCountCellsIsClampedAndKept) {
    sim->CustomRuleBonusCount = 1;
    enable(0);
    enable(1);
    sim->CustomRulePayoffs[0][2] = 99;
    sim->CustomRulePayoffs[0][3] = 10;
    sim->CustomRulePayoffs[1][2] = -99;
    sim->CustomRulePayoffs[1][3] = 10;
    build();
    EXPECT_EQ(sim->CustomRulePayoffs[0][2], 40);
    EXPECT_EQ(sim->CustomRulePayoffs[1][2], -40);
    EXPECT_EQ(table[79][0], 0);
    EXPECT_EQ(table[80][0], 10);
    EXPECT_EQ(table[0][1], 10);
}

// The test sets no stake: the type alone gives 10 units from the threshold row, 39 for a count of
// -1, and sets the multiply flag.
TEST_F(StakeTableFixture, SameAsTheMainBetSetsMultiply) {
    sim->CustomRuleBonusCount = 1;
    enable(0);
    seats->SideBetType[0] = 1;
    sim->CustomRulePayoffs[0][2] = -1;
    build();
    EXPECT_EQ(table[38][0], 0);
    EXPECT_EQ(table[39][0], 10);
    EXPECT_EQ(seats->SideBetMultiply[0], -1);
}

TEST_F(StakeTableFixture, CustomTableExtendsItsEndRows) {
    sim->CustomRuleBonusCount = 1;
    enable(0);
    seats->SideBetType[0] = 2;
    seats->SideBetFrom[0] = -2;
    seats->SideBetTo[0] = 3;
    // The seat's own table has count 0 at index 30, not at 40 as in the stake table. Storing 100 +
    // index makes the shift visible: count -2 is index 28, stake 128, and lands in row 38.
    for (int row = 0; row <= 60; ++row) seats->SideBetTable[0][static_cast<std::size_t>(row)] = static_cast<int16_t>(100 + row);
    build();
    EXPECT_EQ(table[0][0], 128);    // below -2: the value of -2
    EXPECT_EQ(table[37][0], 128);
    EXPECT_EQ(table[38][0], 128);   // count -2
    EXPECT_EQ(table[40][0], 130);   // count 0
    EXPECT_EQ(table[43][0], 133);   // count 3
    EXPECT_EQ(table[44][0], 133);   // above 3: the value of 3
    EXPECT_EQ(table[140][0], 133);
}

TEST_F(StakeTableFixture, MergedSideBetsUseTheFirstSideBetsColumnAndSettings) {
    sim->CustomRuleBonusCount = 2;  // side bets from 1
    sim->SideBetsMerged = -1;
    enable(3);  // the first side bet itself is off
    // Rule 1 supplies the threshold and the stake although only rule 3 is enabled. The two stakes
    // differ, 50 and 70, so the result shows whose settings were used.
    sim->CustomRulePayoffs[1][2] = 0;
    sim->CustomRulePayoffs[1][3] = 50;
    sim->CustomRulePayoffs[3][3] = 70;
    build();
    EXPECT_EQ(table[40][1], 50);
    EXPECT_EQ(table[40][3], 0);
}

// Each rule given a stake fails one condition: rule 0 is enabled but is a bonus, and rule 4 is a
// side bet but is not enabled.
TEST_F(StakeTableFixture, DisabledRulesAndBonusesStayEmpty) {
    sim->CustomRuleBonusCount = 3;
    enable(0);
    sim->CustomRulePayoffs[0][3] = 10;
    sim->CustomRulePayoffs[4][3] = 10;
    build();
    // Covers the whole table, as a stray stake could land in another column; the assertion stops
    // at the first one instead of reporting every row.
    for (int r = 0; r < kStakeRows; ++r)
        for (int t = 0; t < kRules; ++t) ASSERT_EQ(table[r][t], 0) << r << " " << t;
}

}  // namespace
