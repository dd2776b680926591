// Plays against a dealer whose two cards are known: the columns his hands
// fall in, and the values of standing and hitting worked out by hand for
// hands whose every draw can be counted on paper.
#include "tools/exact_calc/known_dealer_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "tools/exact_calc/strategy_cells.h"

using namespace zb::calc;

namespace {

TEST(KnownDealerTables, EachDealerHandFallsInTheColumnOfItsLayout) {
    struct Case {
        int a, b, column;
    };
    // Totals 4 .. 20 in 0 .. 16 whichever card is up; an ace with a 7, 8
    // or 9 with the hard total it stands on; AA in 17, A2 .. A6 in 18 .. 22.
    const Case cases[] = {{2, 2, 0},  {10, 2, 8}, {2, 10, 8}, {6, 10, 12}, {10, 10, 16}, {1, 7, 14},
                          {9, 1, 16}, {1, 1, 17}, {1, 2, 18}, {6, 1, 22},  {1, 10, -1},  {10, 1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(knownDealerColumn(c.a, c.b), c.column) << c.a << "," << c.b;

    // Every two-card hand but the natural lies in exactly one column.
    std::set<std::pair<int, int>> seen;
    for (int column = 0; column < kKnownDealerColumns; ++column)
        for (const DealerPair& d : dealerPairsOf(column))
            EXPECT_TRUE(seen.insert({d.a, d.b}).second);
    EXPECT_EQ(seen.size(), 55u - 1u);
    EXPECT_THROW(knownDealerColumn(0, 5), std::invalid_argument);
}

// Six decks less the player's and the dealer's cards leave 308 cards. A
// player standing on 17 and more against a dealer standing on his made
// total: every draw's result is plain.
TEST(KnownDealerTables, StandingAndHittingAgainstAMadeDealerHandAreCountedByHand) {
    KnownDealerTables standOn17;
    for (auto& plays : standOn17.column)
        for (int t = 17; t <= 21; ++t)
            plays.hardStand[static_cast<std::size_t>(t)] = plays.softStand[static_cast<std::size_t>(t)] =
                true;
    struct Case {
        std::vector<int> hand;
        DealerPair dealer;
        bool dealerWinsTies;
        double stand, hit;
    };
    const Case cases[] = {
        // 16 v 17: an ace pushes, 2 .. 5 win (96 cards), 6 .. 10 bust (23 + 23 + 24 + 24 + 94).
        {{10, 6}, {7, 10}, false, -1.0, (96.0 - 188.0) / 308},
        // 20 v 20: only an ace (24 of them) improves it.
        {{10, 10}, {10, 10}, false, 0.0, (24.0 - 284.0) / 308},
        {{10, 10}, {10, 10}, true, -1.0, (24.0 - 284.0) / 308},
        // 18 v 18 with ties lost: an ace, 2 or 3 wins (72), the rest bust (236).
        {{10, 8}, {8, 10}, true, -1.0, (72.0 - 236.0) / 308},
    };
    for (const Case& c : cases) {
        KnownDealerRules rules;
        rules.dealerWinsTies = c.dealerWinsTies;
        const KnownDealerValues v = knownDealerValues(rules, standOn17, c.hand, c.dealer);
        EXPECT_NEAR(v.stand, c.stand, 1e-12) << c.hand[0] << "," << c.hand[1];
        EXPECT_NEAR(v.hit, c.hit, 1e-12) << c.hand[0] << "," << c.hand[1];
    }
}

// A dealer 16 draws once: an ace .. 5 make 17 .. 21, a 6 makes 22 and 7 ..
// 10 bust beyond it. In the Down Under game the 22 pushes a 19 and loses to
// an unsplit pair of tens; elsewhere it busts.
TEST(KnownDealerTables, TheDownUnder22PushesAllButTwoTens) {
    struct Case {
        std::vector<int> hand;
        bool downUnder;
        double stand;
    };
    const Case cases[] = {
        // 19: wins on an ace or 2 (48) and 7 .. 10 (24 + 24 + 23 + 94), loses to 4 and 5 (48); the 23 sixes.
        {{10, 9}, true, (48.0 + 165.0 - 48.0) / 308},
        {{10, 9}, false, (48.0 + 165.0 + 23.0 - 48.0) / 308},
        // 20: wins on an ace .. 3 (72), the sixes (23) and 7 .. 10 (24 + 24 + 24 + 93), loses to a 5 (24).
        {{10, 10}, true, (72.0 + 23.0 + 165.0 - 24.0) / 308},
        {{10, 10}, false, (72.0 + 23.0 + 165.0 - 24.0) / 308},
    };
    for (const Case& c : cases) {
        KnownDealerRules rules;
        rules.dealer22Pushes = c.downUnder;
        const KnownDealerValues v = knownDealerValues(rules, KnownDealerTables{}, c.hand, {6, 10});
        EXPECT_NEAR(v.stand, c.stand, 1e-12) << c.hand[1] << (c.downUnder ? " down under" : "");
    }
}

// The cells of chosen plays land in the rows a run reads in this layout.
TEST(KnownDealerTables, CellsTakeTheRowsOfTheLayout) {
    KnownDealerTables tables;
    tables[12].hardStand[12] = true;   // dealer 16: stand on 12
    tables[12].hardDouble[9] = true;   // double 9
    tables[12].softDouble[18] = true;  // double A7
    tables[12].softStand[13] = true;   // stand on soft 13
    tables[17].split[1] = true;        // split aces against AA
    tables[17].split[8] = true;
    const KnownDealerCells cells = knownDealerCells(tables);
    auto at = [&](int kind, int row, int column) {
        return cells[static_cast<std::size_t>(kind)][static_cast<std::size_t>(row)]
                    [static_cast<std::size_t>(column)];
    };
    EXPECT_EQ(at(kHardStandCells, 9, 12), kAlways);
    EXPECT_EQ(at(kHardStandCells, 8, 12), kNever);
    EXPECT_EQ(at(kHardDoubleCells, 2, 12), kAlways);
    EXPECT_EQ(at(kSoftDoubleCells, 3, 12), kAlways);
    EXPECT_EQ(at(kSoftStandCells, 8, 12), kAlways);
    EXPECT_EQ(at(kSplitCells, 0, 17), kAlways);
    EXPECT_EQ(at(kSplitCells, 3, 17), kAlways);
    EXPECT_EQ(at(kSplitCells, 2, 17), kNever);
    EXPECT_EQ(at(kSurrenderCells, 1, 12), kNever);
}

}  // namespace
