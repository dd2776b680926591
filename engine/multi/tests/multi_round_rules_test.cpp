// Rounds of the Multi-Tracking engine from given cards: several seats in
// play order, splits, doubles and redoubles, surrender, insurance, the
// dealer's hand and the settlement rules. Every figure is worked out by hand
// from the cards, in the order they are dealt: each seat's first card, the
// up card, each seat's second card, the hole card (none without a hole
// card), then every card drawn in play order, the dealer's last.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/class/zbg.h"
#include "engine/tests/fixtures/fixtures.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace multi_round_rules_cases {


namespace {

using Rules = std::function<void(zb::SetupPair&)>;
using Pokes = std::function<void(zbg::ZbG&)>;

constexpr int16_t kAlways = -32000;
constexpr int16_t kNever = 32000;
constexpr int16_t kOn = -1;

// Decision cell of a seat in its first sub-strategy, against an up card
// (1 = ace), at a hand's slot (its total with aces as one, or the pair card).
int cellOf(int seat, int up, int slot) {
    return seat * 1800 + (up - 1) * 30 + slot;
}

// Every cell of a seat's bet tables gives `bet`.
void flatBetOf(zbg::ZbG& z, int seat, int bet) {
    for (auto& row : z.setup.BetTable1[seat])
        for (auto& cell : row)
            cell = static_cast<int16_t>(bet);
    for (auto& row : z.setup.BetTable2[seat])
        for (auto& cell : row)
            cell = static_cast<int16_t>(bet);
}

class MultiRounds : public ::testing::Test {
protected:
    zbfix::FixtureFolder folder{"multi_rounds"};

    // One round of game R1 with `seats` players from the given cards.
    std::unique_ptr<zbg::ZbG> play(int seats, const std::string& cards, const Rules& rules = {},
                                   const Pokes& pokes = {}, int startCount = 0) {
        zb::SetupPair pair = zbfix::gameR1Seats(seats);
        if (rules) rules(pair);
        pair = zbfix::withDebugCards(std::move(pair), cards);
        pair.sim.DebugStartCount = static_cast<int16_t>(startCount);
        folder.writeSetup("rounds", pair);
        auto z = folder.startRun("rounds", 7);
        if (pokes) pokes(*z);
        z->DoSimM();
        EXPECT_EQ(z->props.Rounds, 1);
        EXPECT_EQ(z->props.Abort, -1) << "a debug round ends the call";
        return z;
    }
};

// ---------------------------------------------------------------------------
// Several seats play in order with the chart.

TEST_F(MultiRounds, SeatsPlayInOrderAndTheDealerLast) {
    const struct {
        int seats;
        const char* cards;
        std::vector<int> results;  // tenths of each seat's bet
        const char* what;
    } cases[] = {
        {2, "10,10,6,7,9,10,5", {-10, -10}, "17 and 19 stand; the dealer's 16 draws a 5"},
        {2,
         "10,10,10,6,4,7,10,5",
         {-10, 10},
         "the first seat's 16 takes the ten and busts; the second's 14 takes the 5"},
        {3,
         "1,9,5,5,10,9,6,10,2,10,8,3,10",
         {15, 30, 20},
         "a natural; 9,9 split against a 5, 11 doubled to 21 and 17; 11 doubled to 14; the dealer's 15 "
         "busts"},
        {2, "10,9,1,10,9,10", {-10, -10}, "the peek under the ace ends the round for every seat"},
        {2, "10,1,1,10,10,10", {-10, 0}, "a natural against the dealer's natural pushes"},
        {2, "10,10,10,7,8,1", {-10, -10}, "the peek under the ten"},
    };
    for (const auto& c : cases) {
        auto z = play(c.seats, c.cards);
        for (int s = 0; s < c.seats; ++s) {
            const auto t = zbfix::seatTotals(*z, s);
            EXPECT_EQ(t.moneyTenths, c.results[static_cast<std::size_t>(s)])
                << c.cards << ", seat " << s + 1 << ": " << c.what;
            EXPECT_EQ(t.rounds, 1) << c.cards << ", seat " << s + 1;
            EXPECT_EQ(t.handsPlayed, 1) << c.cards << ", seat " << s + 1;
        }
    }
}

TEST_F(MultiRounds, ASplitSeatsHandsAreCountedAsOneRound) {
    // 9,9 against a 5 splits; 9,2 doubles to 21, 9,8 stands.
    auto z = play(3, "1,9,5,5,10,9,6,10,2,10,8,3,10");
    const auto split = zbfix::seatTotals(*z, 1);
    EXPECT_EQ(split.splits, 1);
    EXPECT_EQ(split.doubles, 1);
    EXPECT_EQ(split.wins, 2);
    // Three bets of one unit, in half units.
    EXPECT_EQ(split.units, 2 * 3);
    EXPECT_EQ(zbfix::seatTotals(*z, 0).naturals, 1);
    EXPECT_EQ(zbfix::seatTotals(*z, 2).doubles, 1);
}

// 8,8 against a 6 with the split cell always on, every further eight dealt
// to the first hand: the seat splits and resplits while the set-up's limit
// ("Split to how many hands" - 1 splits) and the hand table (8 hands) allow.
// The eight that comes once no split is left stays in the first hand (16);
// every other hand takes a ten (18); the dealer's 16 takes a ten and busts,
// so every hand wins one bet.
TEST_F(MultiRounds, SplitsStopAtTheSetUpsLimitAndAtTheHandTable) {
    const struct {
        int16_t splitToHands;  // the set-up's "Split to how many hands"
        int hands;             // hands at most
        const char* what;
    } cases[] = {
        {1, 1, "no split: 8,8 is a 16"},
        {2, 2, "one split"},
        {4, 4, "three hands, then four; a fifth eight is not split"},
        {8, 8, "the hand table's eight hands"},
        {51, 8, "a limit beyond the hand table stops at its eight hands"},
    };
    for (const auto& c : cases) {
        // Seat, up card, seat, hole card; the eights that split again, the
        // eight that is not split, a ten for each further hand, the dealer's ten.
        std::string cards = "8,6,8,10";
        for (int i = 0; i < c.hands - 2; ++i)
            cards += ",8";
        cards += ",8";
        for (int i = 1; i < c.hands; ++i)
            cards += ",10";
        cards += ",10";
        auto z = play(
            1, cards, [&](zb::SetupPair& p) { p.sim.MaxSplitHands = c.splitToHands; },
            [](zbg::ZbG& g) { g.run.SplitCells[cellOf(0, 6, 8)] = kAlways; });
        const auto t = zbfix::seatTotals(*z, 0);
        EXPECT_EQ(t.splits, c.hands - 1) << c.splitToHands << ": " << c.what;
        EXPECT_EQ(t.wins, c.hands) << c.splitToHands << ": " << c.what;
        EXPECT_EQ(t.moneyTenths, 10 * c.hands) << c.splitToHands << ": " << c.what;
        EXPECT_EQ(t.units, 2 * c.hands) << c.splitToHands << ": " << c.what;
        EXPECT_EQ(t.rounds, 1) << c.splitToHands;
    }
}

// ---------------------------------------------------------------------------
// Rules of the set-up, one seat unless a case says otherwise.

struct RuleCase {
    const char* what;
    const char* cards;
    int result;  // tenths of the seat's bet (or of a unit with a bet of one)
    Rules rules;
    Pokes pokes;
    int startCount = 0;
};

void insureAlways(zbg::ZbG& z) {
    for (int i = 0; i < 132; ++i)
        z.run.InsuranceCells[i] = -9999;
}

TEST_F(MultiRounds, RulesOfTheSetUp) {
    const RuleCase cases[] = {
        {"3,4 against a 6 doubles and redoubles twice within 16 units of two: eight bets won",
         "3,6,4,10,2,2,10,10", 8 * 10 * 2,
         [](zb::SetupPair& p) {
             p.sim.Redouble = kOn;
             p.sim.RedoubleMaxUnits = 16;
         },
         [](zbg::ZbG& z) {
             flatBetOf(z, 0, 2);
             z.run.HardDoubleCells[cellOf(0, 6, 7)] = kAlways;
         }},
        {"without the redouble the same hand doubles once: 9 loses two bets to 18",
         "3,6,4,10,2,2,10,10",
         -2 * 10 * 2,
         {},
         [](zbg::ZbG& z) {
             flatBetOf(z, 0, 2);
             z.run.HardDoubleCells[cellOf(0, 6, 7)] = kAlways;
         }},
        {"11 doubled to 16 is rescued for one bet", "6,6,5,10,5,10", -10,
         [](zb::SetupPair& p) { p.sim.DoubleDownRescue = kOn; },
         [](zbg::ZbG& z) {
             z.run.SurrenderMinimum = 0;
             z.run.DoubleSurrenderCells[cellOf(0, 6, 16)] = kAlways;
         }},
        {"A,5 doubled against a 4 draws an 8: 14 beats the dealer's bust", "1,4,5,10,8,10", 20, {}, {}},
        {"a soft double is rescued too: A,5 doubled to 14 against a 4 gives up one bet", "1,4,5,10,8,10", -10,
         [](zb::SetupPair& p) { p.sim.DoubleDownRescue = kOn; },
         [](zbg::ZbG& z) {
             z.run.SurrenderMinimum = 0;
             z.run.DoubleSurrenderCells[cellOf(0, 4, 14)] = kAlways;
         }},
        {"the rescue reads a doubled hand's total with aces as one: A,2,4 (7) is not given up under the cell "
         "of 17 and wins doubled against the dealer's bust",
         "1,4,2,10,4,10", 20, [](zb::SetupPair& p) { p.sim.DoubleDownRescue = kOn; },
         [](zbg::ZbG& z) {
             z.run.SurrenderMinimum = 0;
             z.run.SoftDoubleCells[cellOf(0, 4, 3)] = kAlways;
             for (int t = 12; t <= 17; ++t)
                 z.run.DoubleSurrenderCells[cellOf(0, 4, t)] = kAlways;
         }},
        {"nor is a hard 6 that draws an ace (7, not 17)", "4,4,2,10,1,10", 20,
         [](zb::SetupPair& p) { p.sim.DoubleDownRescue = kOn; },
         [](zbg::ZbG& z) {
             z.run.SurrenderMinimum = 0;
             z.run.HardDoubleCells[cellOf(0, 4, 6)] = kAlways;
             for (int t = 12; t <= 17; ++t)
                 z.run.DoubleSurrenderCells[cellOf(0, 4, t)] = kAlways;
         }},
        {"with the soft double counted hard, A,5,8 is 24: a busted double loses both bets",
         "1,4,5,10,8,10",
         -20,
         [](zb::SetupPair& p) { p.sim.SoftDoubleHardChar = 1; },
         {}},
        {"16 against a ten surrenders late", "10,10,6,7", -5,
         [](zb::SetupPair& p) { p.sim.SurrenderChar = 1; },
         [](zbg::ZbG& z) { z.run.SurrenderCells[cellOf(0, 10, 16)] = kAlways; }},
        {"a hard 7 is not surrendered late: it hits to 17 and pushes", "3,10,4,7,10", 0,
         [](zb::SetupPair& p) { p.sim.SurrenderChar = 1; },
         [](zbg::ZbG& z) { z.run.SurrenderCells[cellOf(0, 10, 7)] = kAlways; }},
        {"a hard 7 is surrendered early", "3,10,4,7,10", -5,
         [](zb::SetupPair& p) {
             p.sim.SurrenderChar = 1;
             p.sim.EarlySurrenderAce = kOn;
         },
         [](zbg::ZbG& z) { z.run.SurrenderCells[cellOf(0, 10, 7)] = kAlways; }},
        {"8,8 is surrendered only when its pair row calls for it too: split into two 18s", "8,10,8,7,10,10",
         20, [](zb::SetupPair& p) { p.sim.SurrenderChar = 1; },
         [](zbg::ZbG& z) {
             z.run.SurrenderCells[cellOf(0, 10, 16)] = kAlways;
             z.run.SurrenderCells[cellOf(0, 10, 10)] = kNever;
         }},
        {"without a hole card 8,8 that does not surrender leaves the dealer's card: 18 and 17 against 17",
         "8,10,8,10,9,7", 10,
         [](zb::SetupPair& p) {
             p.sim.SurrenderChar = 1;
             p.sim.NoHoleCardChar = 1;
         },
         [](zbg::ZbG& z) {
             z.run.SurrenderCells[cellOf(0, 10, 16)] = kAlways;
             z.run.SurrenderCells[cellOf(0, 10, 10)] = kNever;
         }},
        {"8,8 with both cells surrenders", "8,10,8,7,10,10", -5,
         [](zb::SetupPair& p) { p.sim.SurrenderChar = 1; },
         [](zbg::ZbG& z) {
             z.run.SurrenderCells[cellOf(0, 10, 16)] = kAlways;
             z.run.SurrenderCells[cellOf(0, 10, 10)] = kAlways;
         }},
        {"without a peek a late surrender against the dealer's natural is refused and the hand loses",
         "10,1,6,10,2", -10,
         [](zb::SetupPair& p) {
             p.sim.SurrenderChar = 1;
             p.sim.PeekChar = 0;
         },
         [](zbg::ZbG& z) { z.run.SurrenderCells[cellOf(0, 1, 16)] = kAlways; }},
        {"the dealer's 22 pushes every standing hand under Push 22",
         "10,10,7,6,6",
         0,
         [](zb::SetupPair& p) { p.sim.Push22Char = 1; },
         {}},
        {"the dealer's 22 is a bust without it", "10,10,7,6,6", 10, {}, {}},
        {"the dealer wins a tied 18",
         "10,10,8,8",
         -10,
         [](zb::SetupPair& p) { p.sim.BonusFlags[19] = kOn; },
         {}},
        {"a tied 18 pushes without the rule", "10,10,8,8", 0, {}, {}},
        {"Zombie: a busted hand wins against a dealer's 26 under a 7",
         "10,7,6,9,9,10",
         10,
         [](zb::SetupPair& p) {
             p.sim.ZombieChar = 1;
             p.sim.DealerCompletesChar = 1;
         },
         {}},
        {"Zombie: not under a 3",
         "10,3,2,10,10,10",
         -10,
         [](zb::SetupPair& p) {
             p.sim.ZombieChar = 1;
             p.sim.DealerCompletesChar = 1;
         },
         {}},
        {"a split into three hands: two 18s win, 14 loses to 17", "8,6,8,10,8,10,10,6,1", 10, {}, {}},
        {"a surrender with the insurance lost", "10,1,6,7", -10,
         [](zb::SetupPair& p) {
             p.sim.SurrenderChar = 1;
             p.sim.InsuranceChar = 1;
         },
         [](zbg::ZbG& z) {
             insureAlways(z);
             z.run.SurrenderCells[cellOf(0, 1, 16)] = kAlways;
         }},
        {"the dealer's soft 17 draws when he hits soft 17",
         "10,1,8,6,3",
         -10,
         [](zb::SetupPair& p) { p.sim.H17Char = 1; },
         {}},
        {"the dealer stands on soft 17 otherwise", "10,1,8,6,3", 10, {}, {}},
        {"the dealer's 21 on four drawn cards is misread as 22",
         "10,2,8,2,2,2,3,10",
         10,
         [](zb::SetupPair& p) {
             p.sim.DealerErrorOn[3] = kOn;
             p.sim.DealerErrorRate[3] = 1000;
         },
         {}},
        {"the dealer's 21 on one drawn card is never misread",
         "10,10,10,6,5",
         -10,
         [](zb::SetupPair& p) {
             p.sim.DealerErrorOn[3] = kOn;
             p.sim.DealerErrorRate[3] = 1000;
         },
         {}},
        {"no hole card, original bets and busted: 18 and a busted split hand lose two bets to the natural",
         "8,10,8,10,6,10,1",
         -20,
         [](zb::SetupPair& p) {
             p.sim.NoHoleCardChar = 1;
             p.sim.NoHoleCardLoss = 1;
         },
         {}},
        {"no hole card, busted bets plus one: 8,8 split, 14 doubled busts with a ten, 18 stands: the double's two "
         "bets and one more are lost to the natural",
         "8,10,8,6,10,10,1",
         -30,
         [](zb::SetupPair& p) {
             p.sim.NoHoleCardChar = 1;
             p.sim.NoHoleCardLoss = 3;
         },
         [](zbg::ZbG& z) { z.run.HardDoubleCells[cellOf(0, 10, 14)] = kAlways; }},
        {"no hole card: the insurance is settled on the dealer's real second card, a 5", "10,1,6,10,5", -15,
         [](zb::SetupPair& p) {
             p.sim.NoHoleCardChar = 1;
             p.sim.InsuranceChar = 1;
         },
         insureAlways},
        {"no hole card: the dealer's real second card a ten pays the insurance", "10,1,6,10,10", 0,
         [](zb::SetupPair& p) {
             p.sim.NoHoleCardChar = 1;
             p.sim.InsuranceChar = 1;
         },
         insureAlways},
        {"split aces take one card each: A,A is 12 and not split again", "1,5,1,10,1,9,10", 20, {}, {}},
        {"split aces drawing with the ace counted eleven: A,5 is a hard 16 and busts on a ten",
         "1,10,1,7,5,10,9",
         0,
         [](zb::SetupPair& p) {
             p.sim.DrawSplitAcesChar = 1;
             p.sim.AceElevenChar = 1;
         },
         {}},
        {"a three-card 9 may be doubled with three cards allowed",
         "3,3,2,10,4,10,10",
         20,
         [](zb::SetupPair& p) { p.sim.DoubleMaxCards = 3; },
         {}},
        {"a three-card 9 is hit with two cards allowed", "3,3,2,10,4,10,10", 10, {}, {}},
        {"a four-card 9 is not doubled with three cards allowed",
         "2,3,3,10,2,2,10,10",
         10,
         [](zb::SetupPair& p) { p.sim.DoubleMaxCards = 3; },
         {}},
        {"A,3 takes a ten and goes on as a hard 14", "1,10,3,10,10,3", -10, {}, {}},
        {"a two-index split cell at a true count of 1: no split",
         "8,10,8,7,2",
         10,
         {},
         [](zbg::ZbG& z) { z.run.SplitCells[cellOf(0, 10, 8)] = -9797; },
         6},
        {"a two-index split cell at +2: the first split but no resplit",
         "8,10,8,7,8,2,10",
         20,
         {},
         [](zbg::ZbG& z) { z.run.SplitCells[cellOf(0, 10, 8)] = -9797; },
         12},
        {"a two-index split cell at +3: the resplit too",
         "8,10,8,7,8,10,10,10",
         30,
         {},
         [](zbg::ZbG& z) { z.run.SplitCells[cellOf(0, 10, 8)] = -9797; },
         18},
        {"a split 11 is doubled after the split", "6,5,6,10,5,10,10,10", 30, {}, {}},
        {"without doubling after a split it is hit",
         "6,5,6,10,5,10,10,10",
         20,
         [](zb::SetupPair& p) { p.sim.DasChar = 0; },
         {}},
        {"a seat insuring by the density of tens: 309 cards unseen (the hole card among them) against 310 "
         "non-aces insures",
         "10,1,6,7,2", -5, [](zb::SetupPair& p) { p.sim.InsuranceChar = 1; },
         [](zbg::ZbG& z) {
             z.run.TenSideCountOn[0] = -1;
             z.setup.NonAceCards = 310;
         }},
        {"the density test is strict: 309 against 309 does not insure", "10,1,6,7,2", 0,
         [](zb::SetupPair& p) { p.sim.InsuranceChar = 1; },
         [](zbg::ZbG& z) {
             z.run.TenSideCountOn[0] = -1;
             z.setup.NonAceCards = 309;
         }},
    };
    for (const auto& c : cases) {
        auto z = play(1, c.cards, c.rules, c.pokes, c.startCount);
        EXPECT_EQ(zbfix::seatTotals(*z, 0).moneyTenths, c.result) << c.cards << ": " << c.what;
    }
}

TEST_F(MultiRounds, CountersOfTheRules) {
    // Every push turned into a loss is counted.
    auto z = play(1, "10,10,7,7", [](zb::SetupPair& p) {
        p.sim.DealerErrorOn[4] = kOn;
        p.sim.DealerErrorRate[4] = 1000;
    });
    EXPECT_EQ(zbfix::seatTotals(*z, 0).moneyTenths, -10);
    EXPECT_EQ(z->zMiscPots(4), 1);
    // The dealer's misread 21.
    z = play(1, "10,2,8,2,2,2,3,10", [](zb::SetupPair& p) {
        p.sim.DealerErrorOn[3] = kOn;
        p.sim.DealerErrorRate[3] = 1000;
    });
    EXPECT_EQ(z->zMiscPots(3), 1);
    // The redoubled hand: seven bets added, one doubled hand in its column.
    z = play(
        1, "3,6,4,10,2,2,10,10",
        [](zb::SetupPair& p) {
            p.sim.Redouble = kOn;
            p.sim.RedoubleMaxUnits = 16;
        },
        [](zbg::ZbG& g) {
            flatBetOf(g, 0, 2);
            g.run.HardDoubleCells[cellOf(0, 6, 7)] = kAlways;
        });
    const auto t = zbfix::seatTotals(*z, 0);
    EXPECT_EQ(t.doubles, 7);
    EXPECT_EQ(t.units, 2 * 8 * 2);
    EXPECT_EQ(z->zxply1tableu1(55), 1);
    EXPECT_EQ(z->zxply1tableu6(55), 8 * 10 * 2);
    // A rescued double leaves the double column and counts as a give-up.
    z = play(
        1, "6,6,5,10,5,10", [](zb::SetupPair& p) { p.sim.DoubleDownRescue = kOn; },
        [](zbg::ZbG& g) {
            g.run.SurrenderMinimum = 0;
            g.run.DoubleSurrenderCells[cellOf(0, 6, 16)] = kAlways;
        });
    EXPECT_EQ(z->zxply1tableu1(55), 0);
    EXPECT_EQ(z->zxply1tableu5(55), 0);
    EXPECT_EQ(z->zxply1tableu1(52), 1);
    EXPECT_EQ(z->zxply1tableu6(52), -2);
    EXPECT_EQ(z->zxply1tableu5(52), 2);
    EXPECT_EQ(zbfix::seatTotals(*z, 0).doubles, 0);
    // A split into three hands.
    z = play(1, "8,6,8,10,8,10,10,6,1");
    EXPECT_EQ(zbfix::seatTotals(*z, 0).splits, 2);
    EXPECT_EQ(z->zxply1tableu1(53), 3);
    // The insurance of a game without a hole card, won on the real second card.
    z = play(
        1, "10,1,6,10,10",
        [](zb::SetupPair& p) {
            p.sim.NoHoleCardChar = 1;
            p.sim.InsuranceChar = 1;
        },
        insureAlways);
    EXPECT_EQ(z->zxsttccntINS(40), 1);
    EXPECT_EQ(z->zxsttccntINSwl(40), 2);
    EXPECT_EQ(z->zxply1tableu2(51), 1);
}

// What a later seat sees of an earlier seat's cards decides a running-count
// stand cell: seat 2 stands on 16 against a ten at a Hi-Lo running count of
// 0 or more. Seat 1's 4,6 (+2) is seen face up, not face down; its hit card
// (an 8) is seen either way.
TEST_F(MultiRounds, LaterSeatsSeeWhatIsShown) {
    auto hiLoSeat2 = [](zbg::ZbG& z) {
        for (int v = 2; v <= 6; ++v)
            z.run.CountValues[1][v] = 1;
        z.run.CountValues[1][1] = z.run.CountValues[1][10] = -1;
        z.run.HardStandCells[cellOf(1, 10, 16)] = 25040;
    };
    // Face up: up card -1, seat 1's 4,6 +2, its 8 0, own 10,6 0: +1, stands.
    auto z = play(2, "4,10,10,6,6,7,8", {}, hiLoSeat2);
    EXPECT_EQ(zbfix::seatTotals(*z, 1).moneyTenths, -10);
    // Face down: -1, hits a 2 and wins with 18.
    z = play(
        2, "4,10,10,6,6,7,8,2", [](zb::SetupPair& p) { p.sim.FaceDownChar = 1; }, hiLoSeat2);
    EXPECT_EQ(zbfix::seatTotals(*z, 1).moneyTenths, 10);
    EXPECT_EQ(zbfix::seatTotals(*z, 0).moneyTenths, 10) << "seat 1's 18 beats 17 either way";
}

}  // namespace

}  // namespace multi_round_rules_cases
