// The tracked hand of a Standard round: the decision cells of the hole-card
// layout, surrender, naturals against the dealer's natural, insurance (by its
// cells, by the count of tens), the forced playing errors and partial
// hole-carding. Every figure is worked out by hand from the cards and the
// rules; the chart plays wherever a case pokes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "engine/standard/tests/support/table_support.h"

namespace {

using zbtab::cellOf;
using zbtab::kAlways;
using zbtab::kNever;

// ---------------------------------------------------------------------------
// Cells: with hole-carding a hand of 10,6 stands only on the cell the
// hole-card layout gives; every other hard-stand cell never stands.

struct CellCase {
    const char* name;
    int up, hole;
    int peekKind;  // the hole-carding peek option
    int cell;      // where 16 must stand
};

const CellCase kCells[] = {
    // Not seen (hole-carding off): the ordinary cell 16 + 30 x 9.
    {"no hole-carding", 10, 7, -1, 286},
    // Up 10, hole 6, H 690: 690 + 30 x (10 + 6 - 4) + 16.
    {"ten over a six", 10, 6, 0, 690 + 360 + 16},
    // Up ace, hole 5: 690 + 30 x 5 + 16 + 480.
    {"ace over a five", 1, 5, 0, 690 + 150 + 16 + 480},
    // Up 5 (H 1,380), hole ace: 1,380 + 30 x 5 + 16 + 480.
    {"five over an ace", 5, 1, 0, 1380 + 150 + 16 + 480},
    // Up 4 (H 1,380), hole 9: 1,380 + 30 x 9 + 16.
    {"four over a nine", 4, 9, 0, 1380 + 270 + 16},
    // Up ace, hole ace: 690 + 30 + 16 + 480.
    {"ace over an ace", 1, 1, 0, 690 + 30 + 16 + 480},
    // Up 7, hole ace: 690 + 30 x 4 + 16 + 300.
    {"seven over an ace", 7, 1, 0, 690 + 120 + 16 + 300},
    // Up 5 with "Peek when Ace or Ten upcard": seen but not kept, the
    // ordinary cell 16 + 120.
    {"five, peek ace or ten", 5, 9, 1, 136},
};

TEST(StandardHand, HoleCardLayoutCells) {
    for (const auto& c : kCells) {
        SCOPED_TRACE(c.name);
        auto z = zbtab::makeTable();
        auto& g = *z;
        g.standard.PlaneWidth = 690;
        g.run.IndexTableLast = 3 * 690 - 1;
        if (c.peekKind >= 0) {
            g.setup.HoleCardingSwitch = -1;
            g.setup.SimSetup.HcSeenPercent = 100;
            g.setup.SimSetup.HcPeekKind = static_cast<int16_t>(c.peekKind);
        }
        zbtab::fillCells(g.run.HardStandCells, kNever);
        zbtab::fillCells(g.run.HardDoubleCells, kNever);
        g.run.HardStandCells[c.cell] = kAlways;
        // 10,6 stands on its cell; elsewhere it would draw the 10 and bust.
        zbtab::stack(g, {10, c.up, 6, c.hole, 10, 10, 10, 10});
        zbtab::playRound(g);
        EXPECT_EQ(zbtab::handCards(g), 2) << "16 stood on cell " << c.cell;
    }
}

// ---------------------------------------------------------------------------
// Surrender, naturals, insurance.

struct RuleCase {
    const char* name;
    std::initializer_list<int> cards;
    std::function<void(zbg::ZbG&)> rules;
    int result;
};

void lateSurrender(zbg::ZbG& g) {
    g.run.SurrenderMinimum = 11;
    zbtab::fillCells(g.run.SurrenderCells, kNever);
}

const RuleCase kRules[] = {
    {"early surrender against an ace, the dealer holding a natural",
     {10, 1, 6, 10},
     [](zbg::ZbG& g) {
         lateSurrender(g);
         g.run.SurrenderMinimum = 4;
         g.run.SurrenderVsAce = -1;
         g.run.PeekOnAce = g.run.PeekOnTen = 0;
         g.run.SurrenderCells[cellOf(1, 16)] = kAlways;
     },
     -5},
    // Refused against the natural: 16 v A hits, draws 5 (21) and loses to it.
    {"late surrender against an ace without the peek",
     {10, 1, 6, 10, 5},
     [](zbg::ZbG& g) {
         lateSurrender(g);
         g.run.PeekOnAce = g.run.PeekOnTen = 0;
         g.run.SurrenderCells[cellOf(1, 16)] = kAlways;
     },
     -10},
    {"late surrender of 16 against a ten",
     {10, 10, 6, 7},
     [](zbg::ZbG& g) {
         lateSurrender(g);
         g.run.SurrenderCells[cellOf(10, 16)] = kAlways;
     },
     -5},
    // 8,8 v T without the cell of 10: split, each 8 draws a 10, 18 and 18 v 17.
    {"8,8 against a ten without the cell of 10 splits",
     {8, 10, 8, 7, 10, 10},
     [](zbg::ZbG& g) {
         lateSurrender(g);
         g.run.SurrenderCells[cellOf(10, 16)] = kAlways;
     },
     20},
    {"8,8 against a ten with the cell of 10 surrenders",
     {8, 10, 8, 7},
     [](zbg::ZbG& g) {
         lateSurrender(g);
         g.run.SurrenderCells[cellOf(10, 16)] = kAlways;
         g.run.SurrenderCells[cellOf(10, 10)] = kAlways;
     },
     -5},
    // 7,7 v T: hits 14 (chart) and busts with the 10 without the cell of 9.
    {"7,7 against a ten without the cell of 9 hits",
     {7, 10, 7, 7, 10},
     [](zbg::ZbG& g) {
         lateSurrender(g);
         g.run.SurrenderCells[cellOf(10, 14)] = kAlways;
     },
     -10},
    {"7,7 against a ten with the cell of 9 surrenders",
     {7, 10, 7, 7},
     [](zbg::ZbG& g) {
         lateSurrender(g);
         g.run.SurrenderCells[cellOf(10, 14)] = kAlways;
         g.run.SurrenderCells[cellOf(10, 9)] = kAlways;
     },
     -5},
    {"tied naturals push", {10, 1, 1, 10}, [](zbg::ZbG&) {}, 0},
    {"tied naturals lose", {10, 1, 1, 10}, [](zbg::ZbG& g) { g.setup.TiedNaturalLoses = -1; }, -10},
    {"tied naturals win", {10, 1, 1, 10}, [](zbg::ZbG& g) { g.setup.TiedNaturalWins = -1; }, 15},
    // The peek finds the natural: the hand loses 10, insurance wins 10.
    {"insured against the peeked natural",
     {10, 1, 7, 10},
     [](zbg::ZbG& g) {
         g.setup.SimSetup.InsuranceChar = 1;
         for (int& cell : g.run.InsuranceCells) cell = 0;
     },
     0},
    // Insured, no natural: 17 v A,9 (soft 20) loses 10, insurance 5.
    {"insured against no natural",
     {10, 1, 7, 9},
     [](zbg::ZbG& g) {
         g.setup.SimSetup.InsuranceChar = 1;
         for (int& cell : g.run.InsuranceCells) cell = 0;
     },
     -15},
    // The game offers no insurance: the cells are not read.
    {"no insurance offered",
     {10, 1, 7, 9},
     [](zbg::ZbG& g) {
         for (int& cell : g.run.InsuranceCells) cell = 0;
     },
     -10},
};

TEST(StandardHand, SurrenderNaturalsAndInsurance) {
    for (const auto& c : kRules) {
        SCOPED_TRACE(c.name);
        auto z = zbtab::makeTable();
        c.rules(*z);
        zbtab::stack(*z, c.cards);
        const auto out = zbtab::playRound(*z);
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(z->stats.zxsttccnttwl_[40], c.result);
        EXPECT_EQ(z->run.NextCard, 1 + static_cast<int>(c.cards.size())) << "every card listed was dealt";
    }
}

TEST(StandardHand, InsuranceTables) {
    auto z = zbtab::makeTable();
    z->setup.SimSetup.InsuranceChar = 1;
    for (int& cell : z->run.InsuranceCells) cell = 0;
    zbtab::stack(*z, {10, 1, 7, 10});
    zbtab::playRound(*z);
    EXPECT_EQ(z->stats.zxsttccntINS_[40], 1);
    EXPECT_EQ(z->stats.zxsttccntINSub_[40], 1);
    EXPECT_EQ(z->stats.zxsttccntINSwl_[40], 2);
    EXPECT_EQ(z->stats.zxply1tableu1_[51], 1);
    EXPECT_EQ(z->stats.zxply1tableu2_[51], 1);
    EXPECT_EQ(z->stats.zxply1tableu6_[51], 2);
    // The action: 2 x 1 for the hand and 1 for the insurance.
    EXPECT_EQ(z->stats.zxsttccnttub_[40], 3);
    // The hand lost, the insurance won: the round pushes.
    EXPECT_EQ(z->stats.zxsttccnthdt_[40], 1);
}

TEST(StandardHand, SurrenderTables) {
    auto z = zbtab::makeTable();
    lateSurrender(*z);
    z->run.SurrenderCells[cellOf(10, 16)] = kAlways;
    zbtab::stack(*z, {10, 10, 6, 7});
    const auto out = zbtab::playRound(*z);
    EXPECT_TRUE(out.surrendered);
    EXPECT_EQ(z->stats.zxply1tableu1_[52], 1);
    EXPECT_EQ(z->stats.zxply1tableu5_[52], 1);
    EXPECT_EQ(z->stats.zxply1tableu6_[52], -1);
}

// Ten-count insurance: insure when the unseen cards (312 + 1 - 2 x 1 - 101 +
// 1 = 211 at position 101, one player, one unseen card) are fewer than the
// threshold less three times the tens seen.
struct TenCountCase {
    const char* name;
    int shoe, threshold, tensSeen;
    bool insures;
};

const TenCountCase kTenCount[] = {
    {"six decks, 20 tens seen: 211 < 288 - 60", 312, 288, 20, true},
    {"six decks, 30 tens seen: 211 < 288 - 90 fails", 312, 288, 30, false},
    // Spanish: 288 + 1 - 2 - 101 + 1 = 187, threshold 3 x 72 = 216.
    {"Spanish shoe, 10 tens seen: 187 < 216 - 30 fails", 288, 216, 10, false},
    {"Spanish shoe, 11 tens seen: 187 < 216 - 33", 288, 216, 11, false},
    {"Spanish shoe, 9 tens seen: 187 < 216 - 27", 288, 216, 9, true},
};

TEST(StandardHand, TenCountInsurance) {
    for (const auto& c : kTenCount) {
        SCOPED_TRACE(c.name);
        auto z = zbtab::makeTable();
        auto& g = *z;
        g.setup.ShoeSize = c.shoe;
        g.setup.SimSetup.InsuranceChar = 1;
        g.run.TenSideCountOn[0] = -1;
        g.standard.InsTensThreshold = c.threshold;
        g.play.TensSeen[0] = c.tensSeen;
        zbtab::stackAt(g, 101, {10, 1, 7, 9});
        zbtab::playRound(g);
        EXPECT_EQ(g.stats.zxsttccntINS_[40], c.insures ? 1 : 0);
    }
}

// ---------------------------------------------------------------------------
// Forced playing errors, every third play the strategy calls for.

TEST(StandardHand, PlayingErrorsEveryThirdPlay) {
    auto make = [](int counterBefore) {
        auto z = zbtab::makeTable();
        z->standard.PlayErrorsOn = -1;
        z->run.PlayErrorEvery[0] = 3;
        z->play.PlayErrorCount[0] = counterBefore;
        return z;
    };
    {
        // 2,3 v T hits (1), 7 hits (2), 9 would hit (3): the error stands on 9.
        auto z = make(0);
        zbtab::stack(*z, {2, 10, 3, 7, 2, 2, 10});
        zbtab::playRound(*z);
        EXPECT_EQ(zbtab::handCards(*z), 4);
        EXPECT_EQ(z->play.PlayErrorCount[0], 0);
    }
    {
        // 11 v 6 doubles as the third play: not doubled, it hits instead (the
        // chart's hard 11 does not stand), drawing 10 to 21.
        auto z = make(2);
        zbtab::stack(*z, {5, 6, 6, 10, 10, 10});
        const auto out = zbtab::playRound(*z);
        EXPECT_EQ(out.doubledHands, 0);
        EXPECT_EQ(out.result, 10);
    }
    {
        // 8,8 v 6 splits as the third play: played unsplit, 16 v 6 stands.
        auto z = make(2);
        zbtab::stack(*z, {8, 6, 8, 10, 10});
        const auto out = zbtab::playRound(*z);
        EXPECT_EQ(out.splitHands, 0);
        EXPECT_EQ(zbtab::handCards(*z), 2);
        EXPECT_EQ(out.result, 10);
    }
    {
        // A surrender as the third play: not surrendered, and the split test
        // is skipped too: 8,8 v T is played as 16 (it hits and busts).
        auto z = make(2);
        lateSurrender(*z);
        z->run.SurrenderCells[cellOf(10, 16)] = kAlways;
        z->run.SurrenderCells[cellOf(10, 10)] = kAlways;
        zbtab::stack(*z, {8, 10, 8, 7, 10});
        const auto out = zbtab::playRound(*z);
        EXPECT_FALSE(out.surrendered);
        EXPECT_EQ(out.splitHands, 0);
        EXPECT_EQ(out.result, -10);
    }
    {
        // Soft hits are not subject to errors: A,2 v T hits to soft 15, soft 17
        // and on to hard 17 with the counter still at 2.
        auto z = make(2);
        zbtab::stack(*z, {1, 10, 2, 7, 2, 2, 10});
        zbtab::playRound(*z);
        EXPECT_EQ(z->play.PlayErrorCount[0], 2);
    }
}

// ---------------------------------------------------------------------------
// Partial hole-carding: the first card table marks the 5. A round with a 5
// in the hole plays the hole-card layout; the next round, a 9 in the hole,
// plays the ordinary cells again.

TEST(StandardHand, PartialHoleCardingStartsAfreshEveryRound) {
    auto z = zbtab::makeTable();
    auto& g = *z;
    g.standard.PlaneWidth = 690;
    g.run.IndexTableLast = 3 * 690 - 1;
    g.setup.PartialHoleCardingSwitch = -1;
    g.setup.SimSetup.HcSeenPercent = 100;
    g.setup.SimSetup.CardRowChecks[26 + 5] = 1;
    zbtab::fillCells(g.run.HardStandCells, kNever);
    zbtab::fillCells(g.run.HardDoubleCells, kNever);
    // Round 1: up 10, hole 5, H 690: 690 + 30 x 11 + 16.
    const int holeCell = 690 + 330 + 16;
    g.run.HardStandCells[holeCell] = kAlways;
    g.run.HardStandCells[cellOf(10, 16)] = kAlways;
    zbtab::stack(g, {10, 10, 6, 5, 10, 10, 10, 6, 9, 10, 10});
    zbtab::playRound(g);
    EXPECT_EQ(zbtab::handCards(g), 2);
    // The dealer's 15 drew the 10 at position 5: round 2 starts at 6.
    ASSERT_EQ(g.run.NextCard, 6);
    g.run.HardStandCells[holeCell] = kNever;
    g.standard.RoundStartPos = 6;
    zbtab::playRound(g);
    EXPECT_EQ(zbtab::handCards(g), 2) << "the ordinary cell of 16 v T";
}

// In the Down Under game the first card table's plane holds an ordinary
// strategy by up card: a 5 in the hole reads 16 v T in that plane's
// up-card column, not the hole-card layout's column of the dealer's 15.
TEST(StandardHand, DownUnderReadsTheFirstCardTablesPlaneByUpCard) {
    auto z = zbtab::makeTable();
    auto& g = *z;
    g.standard.PlaneWidth = 690;
    g.run.IndexTableLast = 4 * 690 - 1;
    g.setup.PartialHoleCardingSwitch = -1;
    g.setup.DownUnderTotal = 22;
    g.setup.SimSetup.HcSeenPercent = 100;
    g.setup.SimSetup.CardRowChecks[26 + 5] = 1;
    zbtab::fillCells(g.run.HardStandCells, kNever);
    zbtab::fillCells(g.run.HardDoubleCells, kNever);
    g.run.HardStandCells[690 + cellOf(10, 16)] = kAlways;
    zbtab::stack(g, {10, 10, 6, 5, 10, 10, 10, 6, 9, 10, 10});
    zbtab::playRound(g);
    EXPECT_EQ(zbtab::handCards(g), 2);
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The planes of the cell: with the strategy-switch flag of the call, the
// depth plane, the bankroll plane, the heat plane and next-carding; 10,6
// against a ten (hole 7) stands only on the cell it must read.

struct PlaneCase {
    const char* name;
    std::function<void(zbg::ZbG&, zbg::standard::CallFrame&)> set;
    int cell;
};

const PlaneCase kPlanes[] = {
    {"heat level 1", [](zbg::ZbG&, zbg::standard::CallFrame& c) { c.heat1Active = true; }, 300 + 286},
    {"heat level 2", [](zbg::ZbG&, zbg::standard::CallFrame& c) { c.heat2Active = true; }, 600 + 286},
    {"heat level 1 wins over 2",
     [](zbg::ZbG&, zbg::standard::CallFrame& c) { c.heat1Active = c.heat2Active = true; },
     300 + 286},
    // The depth plane at the position of the hand's first cell (5).
    {"depth",
     [](zbg::ZbG& g, zbg::standard::CallFrame&) {
         g.run.MultiStrategyOn[0] = -1;
         g.run.CardStrategyBase[0][5] = 600;
     },
     600 + 286},
    {"bankroll",
     [](zbg::ZbG& g, zbg::standard::CallFrame&) {
         g.run.BankrollSwitching[0] = -1;
         g.play.BankrollPlane[0] = 900;
     },
     900 + 286},
    // Next-carding: the next card (a 5) seen every time, without errors.
    {"next-carding",
     [](zbg::ZbG& g, zbg::standard::CallFrame&) {
         g.setup.NextCardingSwitch = -1;
         g.setup.SimSetup.NcSeenPercent = 100;
         g.setup.SimSetup.NcErrorRate = 0;
     },
     286 + 300 * 5},
};

TEST(StandardHand, PlanesOfTheCell) {
    for (const auto& c : kPlanes) {
        SCOPED_TRACE(c.name);
        auto z = zbtab::makeTable();
        auto& g = *z;
        zbg::standard::CallFrame call;
        call.switches = true;
        c.set(g, call);
        g.run.IndexTableLast = 11 * 300 - 1;
        zbtab::fillCells(g.run.HardStandCells, kNever);
        zbtab::fillCells(g.run.HardDoubleCells, kNever);
        g.run.HardStandCells[c.cell] = kAlways;
        zbtab::stack(g, {10, 10, 6, 7, 5, 10, 10});
        zbtab::playRound(g, zbtab::seatedInput(), call);
        EXPECT_EQ(zbtab::handCards(g), 2);
    }
    // Without the flag the same options leave the cell in plane 0.
    auto z = zbtab::makeTable();
    zbg::standard::CallFrame call;
    call.heat1Active = true;
    zbtab::fillCells(z->run.HardStandCells, kNever);
    z->run.HardStandCells[286] = kAlways;
    zbtab::stack(*z, {10, 10, 6, 7, 5});
    zbtab::playRound(*z, zbtab::seatedInput(), call);
    EXPECT_EQ(zbtab::handCards(*z), 2);
}

// ---------------------------------------------------------------------------
// The composition-dependent tables decide a 9876 / -9876 cell: the play is
// made when K + 60 (here 100) reaches the entry of the hand's cards.

struct CompositionCase {
    const char* name;
    std::initializer_list<int> cards;
    std::function<void(zbg::ZbG&, int entry)> set;
    int resultAt100, resultAt101;
};

const CompositionCase kComposition[] = {
    // 10,6 v T: stands (16 v 10,7: -10) or hits the 5 (21 v 17: +10).
    {"two-card stand",
     {10, 10, 6, 7, 5},
     [](zbg::ZbG& g, int e) {
         g.run.CdStandOn = g.run.CdPresent2 = -1;
         g.run.HardStandCells[cellOf(10, 16)] = 9876;
         g.run.CdHardStand2[0][0][10][10][6] = static_cast<uint8_t>(e);
     },
     -10, 10},
    // 10,2 v T hits a 4: 16 of three cards stands (-10) or hits the 5 (+10).
    {"three-card stand",
     {10, 10, 2, 7, 4, 5},
     [](zbg::ZbG& g, int e) {
         g.run.CdStandOn = g.run.CdPresent3 = -1;
         g.run.HardStandCells[cellOf(10, 16)] = 9876;
         g.run.CdHardStand3[0][0][10][10][2][4] = static_cast<uint8_t>(e);
     },
     -10, 10},
    // 10,6 v T surrenders (-5) or hits the 5 (+10).
    {"surrender",
     {10, 10, 6, 7, 5},
     [](zbg::ZbG& g, int e) {
         g.run.SurrenderMinimum = 11;
         g.run.CdSurrenderPresent = -1;
         g.run.SurrenderCells[cellOf(10, 16)] = -9876;
         g.run.CdSurrender2[0][0][10][10][6] = static_cast<uint8_t>(e);
     },
     -5, 10},
    // 5,6 v 6 doubles to 21 (+20) or hits to 21 (+10); the dealer busts.
    {"double",
     {5, 6, 6, 10, 10, 10},
     [](zbg::ZbG& g, int e) {
         g.run.CdDoublePresent = -1;
         g.run.HardDoubleCells[cellOf(6, 11)] = -9876;
         g.run.CdHardDouble2[0][0][6][5][6] = static_cast<uint8_t>(e);
     },
     20, 10},
    // 10,7 v A (hole 9): insured by its cards (-10 - 5) or not (-10); the
    // insurance value is 10 x 40 - 300 = 100.
    {"insurance",
     {10, 1, 7, 9},
     [](zbg::ZbG& g, int e) {
         g.setup.SimSetup.InsuranceChar = 1;
         g.run.CdSplitPresent = -1;
         g.run.CdSplit[0][0][10][7] = static_cast<uint8_t>(e);
     },
     -15, -10},
};

TEST(StandardHand, CompositionDependentTables) {
    for (const auto& c : kComposition)
        for (const int entry : {100, 101}) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << entry);
            auto z = zbtab::makeTable();
            c.set(*z, entry);
            zbtab::stack(*z, c.cards);
            EXPECT_EQ(zbtab::playRound(*z).result, entry == 100 ? c.resultAt100 : c.resultAt101);
        }
}

// The side count adjusts the double decision of 5,6 v 6 with the cell's
// weight: the side count 5 above the 0 expected at 4 cards seen, weight 2,
// running count 73 (70, the 6 up, the 5 and the 6): row 83, whose true-count
// index (50 in this table) reaches the cell; weight 0 reads row 73 (40).
TEST(StandardHand, SideCountAdjustsTheDouble) {
    for (const int weight : {0, 2}) {
        SCOPED_TRACE(weight);
        auto z = zbtab::makeTable();
        auto& g = *z;
        g.run.SideCountPlayOn[0] = -1;
        g.play.SideCount[0] = 5;
        g.setup.TrueCountTable[0][83 + 50][3] = 50;
        g.run.HardDoubleCells[cellOf(6, 11)] = 50;
        g.run.SideCountFactors[zbg::kFactorHardDouble][cellOf(6, 11)] = static_cast<int16_t>(weight);
        zbtab::stack(g, {5, 6, 6, 10, 10, 10});
        const auto out = zbtab::playRound(g);
        EXPECT_EQ(out.doubledHands, weight == 2 ? 1 : 0);
    }
}

// Hole-carding at an error rate of 100 %: the cells read a card other than
// the true hole card, so 16 v T over a 6 never stands on the true hole
// card's cell, and the pair cell and the surrender cells of 8s use the true one.
TEST(StandardHand, MisreadHoleCard) {
    auto z = zbtab::makeTable();
    auto& g = *z;
    g.standard.PlaneWidth = 690;
    g.run.IndexTableLast = 3 * 690 - 1;
    g.setup.HoleCardingSwitch = -1;
    g.setup.SimSetup.HcSeenPercent = 100;
    g.setup.SimSetup.HcErrorRate = 100;
    zbtab::fillCells(g.run.HardStandCells, kNever);
    zbtab::fillCells(g.run.HardDoubleCells, kNever);
    // The true hole card's cell stands; every misread one hits into the 10.
    g.run.HardStandCells[690 + 360 + 16] = kAlways;
    zbtab::stack(g, {10, 10, 6, 6, 10, 10, 10});
    zbtab::playRound(g);
    EXPECT_EQ(zbtab::handCards(g), 3);
}

}  // namespace
