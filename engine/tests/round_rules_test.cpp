// Rounds from given cards under the rules a set-up switches on: redoubles,
// the double-down rescue, surrender, insurance, the no-hole-card losses,
// push 22, ties that lose, zombie, dealer errors, bets by count column and
// the extended statistics. Every figure is worked out by hand from the cards.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/class/zbg.h"
#include "engine/tests/fixtures/fixtures.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace round_rules_cases {


namespace {

using Pokes = std::function<void(zbg::ZbG&)>;
using Rules = std::function<void(zb::SetupPair&)>;

using Totals = zbfix::SeatTotals;
Totals totalsOf(zbg::ZbG& z, int seat) { return zbfix::seatTotals(z, seat); }

// Decision cells of seat 0, plane 0, against an up card (1 = ace).
int cellOf(int up, int slot) { return (up - 1) * 30 + slot; }

constexpr int16_t kAlways = -32000;
constexpr int16_t kNever = 32000;

// Every cell of seat 0's bet tables gives `bet`.
void flatBetOf(zbg::ZbG& z, int bet) {
    for (auto& row : z.setup.BetTable1[0])
        for (auto& cell : row) cell = static_cast<int16_t>(bet);
    for (auto& row : z.setup.BetTable2[0])
        for (auto& cell : row) cell = static_cast<int16_t>(bet);
}

class RoundRules : public ::testing::Test {
protected:
    zbfix::FixtureFolder folder{"round_rules"};

    std::unique_ptr<zbg::ZbG> play(const std::string& cards, const Rules& rules = {}, const Pokes& pokes = {},
                                   zb::SetupPair pair = zbfix::gameR1(), int startCount = 0) {
        if (rules) rules(pair);
        pair = zbfix::withDebugCards(std::move(pair), cards);
        pair.sim.DebugStartCount = static_cast<int16_t>(startCount);
        folder.writeSetup("rules", pair);
        auto z = folder.startRun("rules", 7);
        if (pokes) pokes(*z);
        z->DoSimM();
        EXPECT_EQ(z->props.Rounds, 1);
        return z;
    }
};

// ---------------------------------------------------------------------------
// Redoubles and the rescue of a double.

TEST_F(RoundRules, ATwoUnitSevenRedoublesTwiceWithinSixteenUnits) {
    // 3,4 against a 6 (hole 10) doubles by its cell and draws 2 (9), 2 (11)
    // and 10 (21): 2 x 4 x 1 = 8 and 2 x 4 x 2 = 16 units are within the
    // limit, 2 x 4 x 4 = 32 is not. The dealer's 16 draws a 10 and busts.
    auto z = play("3,6,4,10,2,2,10,10",
                  [](zb::SetupPair& p) {
                      p.sim.Redouble = -1;
                      p.sim.RedoubleMaxUnits = 16;
                  },
                  [](zbg::ZbG& g) {
                      flatBetOf(g, 2);
                      g.run.HardDoubleCells[cellOf(6, 7)] = kAlways;
                  });
    const Totals t = totalsOf(*z, 0);
    EXPECT_EQ(z->play.HandDoubled[0][0], -4);
    EXPECT_EQ(z->play.HandTotals[0][0], 21);
    // Eight bets of two units won.
    EXPECT_EQ(t.moneyTenths, 8 * 10 * 2);
    // The stake is eight bets: seven of them added by doubling.
    EXPECT_EQ(t.doubles, 7);
    EXPECT_EQ(t.units, 2 * 8 * 2);
    EXPECT_EQ(z->stats.zxply1tableu1_[55], 1) << "one doubled hand";
    EXPECT_EQ(z->stats.zxply1tableu5_[55], 7 * 2) << "the bets added by doubling";
    EXPECT_EQ(z->stats.zxply1tableu6_[55], 8 * 10 * 2);
}

TEST_F(RoundRules, WithoutRedoublingTheSameHandDoublesOnce) {
    auto z = play("3,6,4,10,2,2,10,10", {}, [](zbg::ZbG& g) {
        flatBetOf(g, 2);
        g.run.HardDoubleCells[cellOf(6, 7)] = kAlways;
    });
    // 3,4 + 2 = 9 against the dealer's 16 + 2 = 18: two bets lost.
    const Totals t = totalsOf(*z, 0);
    EXPECT_EQ(t.moneyTenths, -2 * 10 * 2);
    EXPECT_EQ(t.doubles, 1);
    EXPECT_EQ(t.units, 2 * 2 * 2);
}

TEST_F(RoundRules, ARescuedDoubleLosesOneBetAndLeavesTheDoubleCells) {
    // 6,5 against a 6 doubles and draws a 5: 16, surrendered for one bet.
    auto z = play("6,6,5,10,5,10", [](zb::SetupPair& p) { p.sim.DoubleDownRescue = -1; },
                  [](zbg::ZbG& g) {
                      g.run.SurrenderMinimum = 0;
                      g.run.DoubleSurrenderCells[cellOf(6, 16)] = kAlways;
                  });
    const Totals t = totalsOf(*z, 0);
    EXPECT_EQ(t.moneyTenths, -10);
    EXPECT_EQ(t.doubles, 0);
    EXPECT_EQ(t.units, 2);
    EXPECT_EQ(z->stats.zxply1tableu1_[55], 0);
    EXPECT_EQ(z->stats.zxply1tableu5_[55], 0);
    EXPECT_EQ(z->stats.zxply1tableu1_[52], 1);
    EXPECT_EQ(z->stats.zxply1tableu6_[52], -2);
    EXPECT_EQ(z->stats.zxply1tableu5_[52], 2);
}

TEST_F(RoundRules, ADoubleIsNotRescuedBelowItsCell) {
    auto z = play("6,6,5,10,5,10", [](zb::SetupPair& p) { p.sim.DoubleDownRescue = -1; },
                  [](zbg::ZbG& g) {
                      g.run.SurrenderMinimum = 0;
                      g.run.DoubleSurrenderCells[cellOf(6, 16)] = kNever;
                  });
    // 16 against the dealer's 16 + 10: two bets won.
    EXPECT_EQ(totalsOf(*z, 0).moneyTenths, 20);
    EXPECT_EQ(z->stats.zxply1tableu1_[52], 0);
}

// ---------------------------------------------------------------------------
// Surrender: a pair of 8s also needs the cell of 10, a pair of 7s that of 9.

struct SurrenderCase {
    const char* name;
    const char* cards;
    int total;           // the hand's two-card total
    int16_t tenCell;     // the cell of total 10 (for 8,8)
    int16_t nineCell;    // the cell of total 9 (for 7,7)
    int64_t money;
};

const SurrenderCase kSurrender[] = {
    // 16 against a ten (hole 7): surrendered.
    {"hard 16", "10,10,6,7", 16, kNever, kNever, -5},
    // 8,8 without the cell of 10: split, each 8 draws a 10: 18, 18 v 17.
    {"8,8 without the 10 cell splits", "8,10,8,7,10,10", 16, kNever, kAlways, 20},
    {"8,8 with the 10 cell surrenders", "8,10,8,7,10,10", 16, kAlways, kNever, -5},
    // 7,7 without the cell of 9: hits 14 and busts.
    {"7,7 without the 9 cell hits", "7,10,7,7,10", 14, kAlways, kNever, -10},
    {"7,7 with the 9 cell surrenders", "7,10,7,7,10", 14, kNever, kAlways, -5},
};

TEST_F(RoundRules, SurrenderOfPairs) {
    for (const auto& c : kSurrender) {
        SCOPED_TRACE(c.name);
        auto z = play(c.cards, {}, [&](zbg::ZbG& g) {
            g.run.SurrenderMinimum = 0;
            g.run.SurrenderCells[cellOf(10, c.total)] = kAlways;
            g.run.SurrenderCells[cellOf(10, 10)] = c.tenCell;
            g.run.SurrenderCells[cellOf(10, 9)] = c.nineCell;
        });
        const Totals t = totalsOf(*z, 0);
        EXPECT_EQ(t.moneyTenths, c.money);
        EXPECT_EQ(z->stats.zxply1tableu1_[52], c.money == -5 ? 1 : 0);
    }
}

TEST_F(RoundRules, NoSurrenderAgainstADealerNatural) {
    // Ace up, ten in the hole: without surrender against an ace the hand
    // cannot be surrendered; the peek takes one bet anyway.
    auto z = play("10,1,6,10", {}, [](zbg::ZbG& g) {
        g.run.SurrenderMinimum = 0;
        g.run.PeekOnAce = 0;
        g.run.SurrenderCells[cellOf(1, 16)] = kAlways;
    });
    EXPECT_EQ(totalsOf(*z, 0).moneyTenths, -10);
    EXPECT_EQ(z->stats.zxply1tableu1_[52], 0);
}

// Early surrender against a ten comes before the dealer looks under the ten:
// 10,6 against a ten with an ace in the hole surrenders for half a bet
// whatever the set-up's peek says (the set-up page unticks the peek under a
// ten with the rule; a set-up that keeps it does not take the surrender away).
TEST_F(RoundRules, EarlySurrenderAgainstATenComesBeforeThePeek) {
    for (const int peek : {1, 2, 0}) {
        SCOPED_TRACE(peek);
        auto z = play("10,10,6,1",
                      [&](zb::SetupPair& p) {
                          p.sim.SurrenderChar = 3;
                          p.sim.PeekChar = static_cast<uint8_t>(peek);
                      },
                      [](zbg::ZbG& g) { g.run.SurrenderCells[cellOf(10, 16)] = kAlways; });
        EXPECT_EQ(z->run.PeekOnTen, 0);
        EXPECT_EQ(totalsOf(*z, 0).moneyTenths, -5);
        EXPECT_EQ(z->stats.zxply1tableu1_[52], 1);
    }
}

// ---------------------------------------------------------------------------
// Insurance by the count (Hi-Lo, insure from a true count of +3).

struct InsuranceCase {
    const char* name;
    const char* cards;
    int startCount;   // running count before the round, six decks to go
    int bet;          // the ramp's bet at that count
    bool insures;
    int64_t money;
};

const InsuranceCase kInsurance[] = {
    // +40 over six decks: true count 6, eight units, insured.
    {"insured against a natural", "10,1,9,10", 40, 8, true, 0},
    {"insured, no natural", "10,1,9,7", 40, 8, true, (10 - 5) * 8},
    // 0: one unit, not insured.
    {"not insured at 0", "10,1,9,10", 0, 1, false, -10},
};

TEST_F(RoundRules, InsuranceByCount) {
    for (const auto& c : kInsurance) {
        SCOPED_TRACE(c.name);
        auto z = play(c.cards, {}, {}, zbfix::countingGame(1), c.startCount);
        int64_t ins = 0, insUnits = 0, insMoney = 0;
        for (int i = 0; i < 81; ++i) {
            ins += z->stats.zxsttccntINS_[i];
            insUnits += z->stats.zxsttccntINSub_[i];
            insMoney += z->stats.zxsttccntINSwl_[i];
        }
        EXPECT_EQ(z->play.SeatBet[0], c.bet);
        EXPECT_EQ(ins, c.insures ? 1 : 0);
        EXPECT_EQ(insUnits, c.insures ? c.bet : 0);
        const bool holeTen = std::string(c.cards).back() == '0';
        EXPECT_EQ(insMoney, c.insures ? (holeTen ? 2 * c.bet : -c.bet) : 0);
        EXPECT_EQ(totalsOf(*z, 0).moneyTenths, c.money);
        EXPECT_EQ(z->stats.zxply1tableu1_[51], c.insures ? 1 : 0);
    }
}

// ---------------------------------------------------------------------------
// No hole card: 8,8 against a ten splits; the first hand doubles its 11 to
// 21, the second busts its 14; the dealer's second card is an ace. In the
// last case the first hand doubles its 14 instead (by its cell) and busts
// with a ten, the second stands on 18: the busted bets are the double's two.

struct NoHoleCase {
    int rule;
    const char* cards;
    bool doublesFourteen;
    int64_t money, doubles, units;
};

const NoHoleCase kNoHole[] = {
    {0, "8,10,8,3,10,6,10,1", false, -30, 1, 6},  // every bet: 2 + 1
    {1, "8,10,8,3,10,6,10,1", false, -20, 0, 4},  // the initial bet and the busted split hand
    {2, "8,10,8,3,10,6,10,1", false, -10, 0, 4},  // the initial bet only
    {3, "8,10,8,3,10,6,10,1", false, -20, 0, 4},  // the busted bet plus one
    {3, "8,10,8,6,10,10,1", true, -30, 1, 6},     // the two busted bets of the double plus one
};

TEST_F(RoundRules, NoHoleCardLossRules) {
    for (const auto& c : kNoHole) {
        SCOPED_TRACE(std::to_string(c.rule) + " " + c.cards);
        auto z = play(
            c.cards,
            [&](zb::SetupPair& p) {
                p.sim.NoHoleCardChar = 1;
                p.sim.NoHoleCardLoss = static_cast<int16_t>(c.rule);
            },
            [&](zbg::ZbG& g) {
                if (c.doublesFourteen) g.run.HardDoubleCells[cellOf(10, 14)] = kAlways;
            });
        const Totals t = totalsOf(*z, 0);
        EXPECT_EQ(t.splits, 1);
        EXPECT_EQ(t.moneyTenths, c.money);
        EXPECT_EQ(t.doubles, c.doubles);
        EXPECT_EQ(t.units, c.units);
        EXPECT_EQ(z->stats.zxply1tableu1_[55], c.doubles);
    }
}

// ---------------------------------------------------------------------------
// Push 22, ties that lose, zombie.

struct RuleCase {
    const char* name;
    const char* cards;
    Rules rules;
    Pokes pokes;
    int64_t money, wins, pushes;
};

const auto push22 = [](zb::SetupPair& p) { p.sim.Push22Char = 1; };
const auto tie18 = [](zb::SetupPair& p) { p.sim.BonusFlags[19] = -1; };
const auto zombie = [](zb::SetupPair& p) { p.sim.ZombieChar = 1; };
const auto completes = [](zbg::ZbG& g) { g.setup.DealerCompletes = -1; };

const RuleCase kRules[] = {
    // 20 against a 6 + 10 + 6 = 22.
    {"push 22 pushes a 20", "10,6,10,10,6", push22, {}, 0, 0, 1},
    {"without push 22 the 20 wins", "10,6,10,10,6", {}, {}, 10, 1, 0},
    // 16 against a ten hits a 10; the dealer completes 10,2 + 10 = 22.
    {"push 22: a busted hand still loses", "10,10,6,2,10,10", push22, completes, -10, 0, 0},
    // 10,8 against 10,8.
    {"a tie on 18 loses", "10,10,8,8", tie18, {}, -10, 0, 0},
    {"a tie on 19 still pushes", "10,10,9,9", tie18, {}, 0, 0, 1},
    // 5,4 against a 6 doubles, draws a 9: 18; the dealer 6,2 + 10 = 18.
    {"a doubled tie on 18 loses two bets", "5,6,4,2,9,10", tie18, {}, -20, 0, 0},
    // 16 against a ten busts with a 10; the dealer completes 10,3 + 10 = 23.
    {"zombie: a busted hand wins against 23", "10,10,6,3,10,10", zombie, completes, 10, 1, 0},
    {"without zombie it loses", "10,10,6,3,10,10", {}, completes, -10, 0, 0},
    // The same against a 6 up: the up card is too small.
    {"zombie needs an up card of 7 or more", "10,6,6,7,10,10", zombie,
     [](zbg::ZbG& g) {
         g.setup.DealerCompletes = -1;
         g.run.HardStandCells[cellOf(6, 16)] = kNever;
     },
     -10, 0, 0},
};

TEST_F(RoundRules, SettlementRules) {
    for (const auto& c : kRules) {
        SCOPED_TRACE(c.name);
        auto z = play(c.cards, c.rules, c.pokes);
        const Totals t = totalsOf(*z, 0);
        EXPECT_EQ(t.moneyTenths, c.money);
        EXPECT_EQ(t.wins, c.wins);
        EXPECT_EQ(t.pushes, c.pushes);
    }
}

TEST_F(RoundRules, ADoubledTwentyPushedByTwentyTwoCountsAsAPushedDouble) {
    // 5,5 against a 6 doubles, draws a 10: 20; the dealer 6,10 + 6 = 22.
    auto z = play("5,6,5,10,10,6", push22);
    EXPECT_EQ(totalsOf(*z, 0).moneyTenths, 0);
    EXPECT_EQ(z->stats.zxply1tableu4_[55], 1);
    EXPECT_EQ(z->stats.zxply1tableu2_[55], 0);
}

// ---------------------------------------------------------------------------
// Dealer errors at a rate of 1,000 per thousand (always) and 0 (never).

struct ErrorCase {
    const char* name;
    int kind;  // DealerErrorOn index and zMiscPots cell
    const char* cards;
    bool completes;
    int64_t always, never;  // money of the round
};

const ErrorCase kErrors[] = {
    {"a push paid as a win", 0, "10,10,8,8", false, 10, 0},
    {"a loss made a push", 1, "10,10,7,8", false, 0, -10},
    {"bust against bust pushed", 2, "10,10,6,6,10,10", true, 0, -10},
    // 10,8 against 2,2 + 2,2,3,10: 21 in four cards called a bust.
    {"a long 21 called a bust", 3, "10,2,8,2,2,2,3,10", false, 10, -10},
    {"a push taken as a loss", 4, "10,10,8,8", false, -10, 0},
    {"a win made a push", 5, "10,10,9,8", false, 0, 10},
    // 10,8 against 2,2 + 2,2,4,10: 22 in four cards called 21.
    {"a long 22 called 21", 6, "10,2,8,2,2,2,4,10", false, -10, 10},
};

TEST_F(RoundRules, DealerErrors) {
    for (const auto& c : kErrors) {
        for (const int rate : {1000, 0}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(rate));
            auto z = play(c.cards, {}, [&](zbg::ZbG& g) {
                g.run.DealerErrorFlags[c.kind] = -1;
                g.run.DealerErrorKeep[c.kind] = static_cast<float>(1.0 - rate / 1000.0);
                if (c.completes) g.setup.DealerCompletes = -1;
            });
            EXPECT_EQ(totalsOf(*z, 0).moneyTenths, rate == 1000 ? c.always : c.never);
            EXPECT_EQ(z->zMiscPots(c.kind), rate == 1000 ? 1 : 0);
        }
    }
}

TEST_F(RoundRules, DealerErrorRatesComeFromTheSetup) {
    auto z = play("10,10,8,8", [](zb::SetupPair& p) {
        p.sim.DealerErrorOn[0] = -1;
        p.sim.DealerErrorRate[0] = 1000;
    });
    EXPECT_EQ(totalsOf(*z, 0).moneyTenths, 10);
}

// ---------------------------------------------------------------------------
// Bets by running-count column (base count 0): column c of the tables bets
// c + 2 units.

struct ColumnCase {
    int startCount;  // the running count
    int bet;
};

const ColumnCase kColumns[] = {
    {-80, 2},  // a stored count below 0 bets from column 0
    {-1, 2},   // b + 69: column 0
    {0, 3},    // b + 70: column 1
    {5, 8},    // column 6
    {20, 23},  // b + 90: column 21 by the formula
    {21, 23},  // b + 91: column 21
    {60, 23},
};

TEST_F(RoundRules, RunningCountBetColumns) {
    for (const auto& c : kColumns) {
        SCOPED_TRACE(c.startCount);
        auto z = play("10,10,8,8", {},
                      [](zbg::ZbG& g) {
                          g.setup.BetsByRunningCount[0] = -1;
                          g.setup.CountBase[0] = 0;
                          for (auto& row : g.setup.BetTable1[0])
                              for (int col = 0; col < zbg::kBetColumns; ++col) row[col] = static_cast<int16_t>(col + 2);
                          for (auto& row : g.setup.BetTable2[0])
                              for (int col = 0; col < zbg::kBetColumns; ++col) row[col] = static_cast<int16_t>(col + 2);
                      },
                      zbfix::gameR1(), c.startCount);
        EXPECT_EQ(z->play.SeatBet[0], c.bet);
        EXPECT_EQ(z->stats.zxply1tableu1_[c.bet - 1], 1) << "the round's bet cell";
    }
}

// ---------------------------------------------------------------------------
// The statistics of one round.

TEST_F(RoundRules, ADoubledElevenWonWithFiveUnits) {
    auto z = play("6,6,5,10,10,10", {}, [](zbg::ZbG& g) { flatBetOf(g, 5); });
    const Totals t = totalsOf(*z, 0);
    EXPECT_EQ(t.moneyTenths, 20 * 5);
    EXPECT_EQ(t.units, 2 * (1 + 1) * 5);
}

TEST_F(RoundRules, TwentyFiveUnitsWonInAnHourOfOneRound) {
    auto z = play("10,10,9,8",
                  [](zb::SetupPair& p) {
                      p.sim.MassiveData = -1;
                      p.sim.RoundsPerHour = 1;
                  },
                  [](zbg::ZbG& g) { flatBetOf(g, 25); });
    EXPECT_EQ(totalsOf(*z, 0).moneyTenths, 250);
    // 50 half-units: cell 1 + 50 / 2.
    EXPECT_EQ(z->stats.zxstreakunhr_[26], 1);
    int64_t all = 0;
    for (int i = 0; i < 420; ++i) all += z->stats.zxstreakunhr_[i];
    EXPECT_EQ(all, 1);
}

struct MassCase {
    const char* name;
    const char* cards;
    int handCell;      // hand index of seat 0
    bool pairOrAce;    // counted in the soft and pair tables
    int dealerCell;    // cell of zzxDealerTotals
    int64_t money;
};

const MassCase kMass[] = {
    // 10,8 against a ten; the dealer stands on 10,8: row 16, cell 16 x 10 + 9.
    {"hard 18 pushes", "10,10,8,8", 169, false, 18 * 10 + 9, 0},
    // 10,9 against an ace with a ten in the hole: a natural, 269 + 1.
    {"dealer natural", "10,1,9,10", 17 * 10 + 0, false, 270, -10},
    // 8,8 against a 6: pair row 9 + 8; the dealer 6,10 + 10 = 26.
    {"pair of 8s", "8,6,8,10,10,10,10", 17 * 10 + 5, true, 26 * 10 + 5, 20},
    // A,7 against a 7: row 7 - 1; the dealer stands on 7,10.
    {"soft 18", "1,7,7,10", 6 * 10 + 6, true, 17 * 10 + 6, 10},
};

TEST_F(RoundRules, ExtendedStatisticsLandInTheirCells) {
    for (const auto& c : kMass) {
        SCOPED_TRACE(c.name);
        auto z = play(c.cards, [](zb::SetupPair& p) { p.sim.MassiveData = -1; });
        EXPECT_EQ(totalsOf(*z, 0).moneyTenths, c.money);
        const auto& occ = c.pairOrAce ? z->stats.zxspvdocctab_ : z->stats.zxhtvdocctab_;
        const auto& other = c.pairOrAce ? z->stats.zxhtvdocctab_ : z->stats.zxspvdocctab_;
        EXPECT_EQ(occ[c.handCell], 1);
        int64_t sum = 0, otherSum = 0, dealer = 0;
        for (int i = 0; i < 1400; ++i) {
            sum += occ[i];
            otherSum += other[i];
        }
        for (int i = 0; i < 280; ++i) dealer += z->stats.zzxDealerTotals_[i];
        EXPECT_EQ(sum, 1);
        EXPECT_EQ(otherSum, 0);
        EXPECT_EQ(z->stats.zzxDealerTotals_[c.dealerCell], 1);
        EXPECT_EQ(dealer, 1);
        // The first round of a shoe, at a running count of 0.
        EXPECT_EQ(z->stats.zxstathndocc2_[0], 1);
        EXPECT_EQ(z->stats.zxstathndocc_[0], 1);
        EXPECT_EQ(z->stats.zxstrccntocc_[70], 1);
        EXPECT_EQ(z->stats.zxstatuwlhnd_[0], c.money);
    }
}

TEST_F(RoundRules, ADrawdownIsBucketedWhenTheResultReachesANewHigh) {
    // The seat's money result stands at -10, its lowest since the high of 0
    // was -2,500; a won double of 20 tenths follows.
    auto z = play("6,6,5,10,10,10", [](zb::SetupPair& p) { p.sim.MassiveData = -1; },
                  [](zbg::ZbG& g) {
                      g.play.DrawHigh[0] = 0;
                      g.play.DrawLow[0] = -2500;
                      g.play.DrawCumulative[0] = -10;
                  });
    // -10 + 20 = 10 above the high: the drop of 2,500 counts in bucket 3
    // (up to 3,000).
    EXPECT_EQ(z->stats.zxplymdeutab_[3], 1);
    int64_t all = 0;
    for (int i = 0; i < 70; ++i) all += z->stats.zxplymdeutab_[i];
    EXPECT_EQ(all, 1);
    EXPECT_EQ(z->play.DrawHigh[0], 10);
    EXPECT_EQ(z->play.DrawLow[0], 10);
}

// A chunk without the extended statistics leaves their tables at zero
// while the true-count tables fill.
TEST(RoundRulesChunk, WithoutExtendedStatisticsOnlyTheTrueCountTablesFill) {
    zbfix::FixtureFolder folder("round_rules_chunk");
    auto z = folder.startRun(zbfix::kGameR1, 3);
    ASSERT_EQ(z->props.Mass, 0);
    z->DoSimM();
    EXPECT_EQ(zbfix::seatTotals(*z, 0).rounds, 1000000);
    auto sum = [](const auto& table) {
        double s = 0;
        for (const auto& v : table) s += static_cast<double>(v < 0 ? -v : v);
        return s;
    };
    EXPECT_GT(sum(z->stats.zxsttccntocc_), 0);
    EXPECT_GT(sum(z->stats.zxsttccnthdw_), 0);
    EXPECT_EQ(sum(z->stats.zxstrccntocc_), 0);
    EXPECT_EQ(sum(z->stats.zxstrccnttwl_), 0);
    EXPECT_EQ(sum(z->stats.zxstatcrddep_), 0);
    EXPECT_EQ(sum(z->stats.zxstathndocc_), 0);
    EXPECT_EQ(sum(z->stats.zxstathndocc2_), 0);
    EXPECT_EQ(sum(z->stats.zxsttccntoccf_), 0);
    EXPECT_EQ(sum(z->stats.zxsttccnttwlf_), 0);
    EXPECT_EQ(sum(z->stats.zxhtvdocctab_), 0);
    EXPECT_EQ(sum(z->stats.zxspvdocctab_), 0);
    EXPECT_EQ(sum(z->stats.zzxDealerTotals_), 0);
    EXPECT_EQ(sum(z->stats.zxplymdeutab_), 0);
    EXPECT_EQ(sum(z->stats.zxstreakunhr_), 0);
    EXPECT_EQ(sum(z->stats.zxstreakhurs_), 0);
    EXPECT_EQ(sum(z->stats.zxstreakhnds_), 0);
}

}  // namespace

}  // namespace round_rules_cases
