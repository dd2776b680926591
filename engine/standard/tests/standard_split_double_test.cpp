// Splitting, doubling and drawing of the tracked hand, on stacked shoes under
// Game R1's rules with the chart: resplits to four hands, split aces with and
// without resplitting, soft doubles counted hard, "Discard Split", "Discard
// Double", "Double Down Rescue" of an unsplit and of a split hand, and the
// planes of strategies by cards in hand. Figures worked out by hand.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "engine/standard/tests/support/table_support.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace standard_split_double_cases {


namespace {

using zbtab::cellOf;
using zbtab::kAlways;
using zbtab::kNever;

struct SplitDoubleCase {
    const char* name;
    std::initializer_list<int> cards;
    std::function<void(zbg::ZbG&)> rules;
    int result;
    int splits;
    int doubled;
    int action;  // half units
};

const SplitDoubleCase kCases[] = {
    // 8,8 v 6: three more 8s resplit to four hands of 16, no further; the
    // dealer's 16 draws an 8 and busts.
    {"eights resplit to four hands",
     {8, 6, 8, 10, 8, 8, 8, 8, 8, 8, 8},
     [](zbg::ZbG&) {},
     40, 3, 0, 8},
    // A,A v 6: one card each, 21 and 16; the dealer's 16 draws a 10.
    {"split aces take one card each",
     {1, 6, 1, 10, 10, 5, 10},
     [](zbg::ZbG&) {},
     20, 1, 0, 4},
    // With aces resplit: the first ace draws an ace and splits again, then
    // 9 (20); the second ace 5 (16), the third 6 (17); dealer 26.
    {"aces resplit",
     {1, 6, 1, 10, 1, 9, 5, 6, 10},
     [](zbg::ZbG& g) { g.run.ResplitAcesOn = -1; },
     30, 2, 0, 6},
    // A,2 v 6 doubles and draws a 10: 23 counted hard, a bust; the dealer
    // has nothing left to play for.
    {"soft double counted hard busts",
     {1, 6, 2, 10, 10},
     [](zbg::ZbG& g) { g.run.SoftDoubleHardOn = -1; },
     -20, 0, 1, 4},
    // Without the rule: A,2,10 is 13; the dealer's 16 draws a 10.
    {"soft double counted soft",
     {1, 6, 2, 10, 10, 10},
     [](zbg::ZbG&) {},
     20, 0, 1, 4},
    // "Discard Split": K 40 below the pair cell's index 50 throws the second
    // 8 away for the 3; 8,3 doubles to 21, the dealer's 16 busts.
    {"discard split",
     {8, 6, 8, 10, 3, 10, 10},
     [](zbg::ZbG& g) {
         g.standard.DiscardSplit = -1;
         g.run.SideCountFactors[zbg::kFactorSplit][cellOf(6, 8)] = 50;
     },
     20, 0, 1, 4},
    // "Discard Double": 11 v 6 doubles and draws a 2 (13 > 11: the hard
    // discard cell of 13 v 6 is 50 > K), the 10 replaces it: 21.
    {"discard double",
     {5, 6, 6, 10, 2, 10, 10},
     [](zbg::ZbG& g) {
         g.standard.DiscardDouble = -1;
         g.run.SideCountFactors[zbg::kFactorHardStand][cellOf(6, 13)] = 50;
     },
     20, 0, 1, 4},
    // "Double Down Rescue" with late surrender: 9 v 5 doubles, draws a 7 (16);
    // the rescue cell of 16 v 5 is 40 = K: given up for one bet.
    {"rescue of a double",
     {5, 5, 4, 10, 7, 10},
     [](zbg::ZbG& g) {
         g.standard.DoubleDownRescue = -1;
         g.run.SurrenderMinimum = 11;
         g.run.DoubleSurrenderCells[cellOf(5, 16)] = 40;
     },
     -10, 0, 0, 2},
    {"no rescue above the count",
     {5, 5, 4, 10, 7, 10},
     [](zbg::ZbG& g) {
         g.standard.DoubleDownRescue = -1;
         g.run.SurrenderMinimum = 11;
         g.run.DoubleSurrenderCells[cellOf(5, 16)] = 9999;
     },
     20, 0, 1, 4},
    // 4,4 v 5 splits; the first hand 4,5 doubles to 16 and is given up (30,
    // one bet lost); the second 4,6 doubles to 20 and beats the dealer's 25.
    {"rescue of a split hand",
     {4, 5, 4, 10, 5, 7, 6, 10, 10},
     [](zbg::ZbG& g) {
         g.standard.DoubleDownRescue = -1;
         g.run.SurrenderMinimum = 11;
         g.run.DoubleSurrenderCells[cellOf(5, 16)] = 40;
     },
     10, 1, 1, 6},
};

TEST(StandardSplitDouble, HandWorkedRounds) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto z = zbtab::makeTable();
        c.rules(*z);
        zbtab::stack(*z, c.cards);
        const auto out = zbtab::playRound(*z);
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(out.splitHands, c.splits);
        EXPECT_EQ(out.doubledHands, c.doubled);
        EXPECT_EQ(z->stats.zxsttccntDD_[40], c.doubled);
        EXPECT_EQ(z->stats.zxsttccnttub_[40], c.action);
        EXPECT_EQ(z->stats.zxsttccntspl_[40], c.splits);
        EXPECT_EQ(z->run.NextCard, 1 + static_cast<int>(c.cards.size())) << "every card listed was dealt";
    }
}

TEST(StandardSplitDouble, RescuedHandsLeaveTheDoubleRows) {
    auto z = zbtab::makeTable();
    z->standard.DoubleDownRescue = -1;
    z->run.SurrenderMinimum = 11;
    z->run.DoubleSurrenderCells[cellOf(5, 16)] = 40;
    zbtab::stack(*z, {4, 5, 4, 10, 5, 7, 6, 10, 10});
    zbtab::playRound(*z);
    // One hard double stays (the second hand); the first is a given-up hand.
    EXPECT_EQ(z->stats.zxply1tableu1_[55], 1);
    EXPECT_EQ(z->stats.zxply1tableu5_[55], 1);
    EXPECT_EQ(z->stats.zxply1tableu6_[55], 20);
    EXPECT_EQ(z->stats.zxply1tableu1_[52], 1);
    EXPECT_EQ(z->stats.zxply1tableu6_[52], -2);
    // The split row: two hands, a stake of 3 units, +10.
    EXPECT_EQ(z->stats.zxply1tableu1_[53], 2);
    EXPECT_EQ(z->stats.zxply1tableu5_[53], 3);
    EXPECT_EQ(z->stats.zxply1tableu6_[53], 10);
}

// Strategies by cards in hand, six planes: each card after the second moves
// one plane up, the seventh and eighth card both reading plane 5. A hand of
// twos against a ten (4, 6, 8, ...) stands only on the cell of the plane its
// card count must read.
TEST(StandardSplitDouble, CardsInHandPlanes) {
    struct Case {
        int cards, plane;
    };
    const Case cases[] = {{3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}, {8, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        auto z = zbtab::makeTable();
        auto& g = *z;
        g.run.CardSwitching[0] = -1;
        g.run.SubStrategyCount[0] = 6;
        g.run.IndexTableLast = 6 * 300 - 1;
        zbtab::fillCells(g.run.HardStandCells, kNever);
        g.run.HardStandCells[300 * c.plane + cellOf(10, 2 * c.cards)] = kAlways;
        zbtab::stack(g, {2, 10, 2, 7, 2, 2, 2, 2, 2, 2, 2, 2});
        zbtab::playRound(g);
        EXPECT_EQ(zbtab::handCards(g), c.cards);
    }
}

}  // namespace

}  // namespace standard_split_double_cases
