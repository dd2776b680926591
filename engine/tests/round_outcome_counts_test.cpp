// The lean round for one seat without the extended statistics counts a flat
// bettor's common rounds (no split, no insurance) by true count and outcome,
// and books them into their tables after each block of rounds. Its tables
// must be those of the general round, which books every round as it is
// settled: for bets other than one unit (and one past the bet tables' last
// row), surrendered and insured rounds, other payoffs and push rules,
// naturals found after play, redoubled hands, a payoff too large to be
// counted by outcome, and squared results that cannot be summed exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/class/zbg.h"
#include "engine/full/round_loop.h"
#include "engine/tests/fixtures/fixtures.h"
#include "engine/tests/fixtures/table_hashes.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace round_outcome_counts_cases {

namespace {

using zbfix::chunkHash;
using zbfix::playBlocks;

// Seat 0 bets `units` at every count and after every result.
void flatBet(zbg::ZbG& z, int16_t units) {
    for (auto* table : {&z.setup.BetTable1[0], &z.setup.BetTable2[0]})
        for (auto& row : *table)
            for (auto& cell : row) cell = units;
    z.setup.MaxBet = std::max<int32_t>(z.setup.MaxBet, units);
}

// Seat 0 surrenders hard 15 and 16 against every up card (late surrender).
void surrenderFifteenAndSixteen(zbg::ZbG& z) {
    z.run.SurrenderMinimum = 11;
    for (int32_t up = 1; up <= 10; ++up)
        for (int32_t total = 12; total <= 17; ++total)
            z.run.SurrenderCells[(up - 1) * zbg::kUpCardCells + total] = total == 15 || total == 16 ? -30000 : 30000;
}

struct Case {
    const char* name;
    const char* setup;
    void (*change)(zbg::ZbG& z);
    // Rows of the bet tables the set-up must reach (surrender 52, insurance
    // 51, soft and hard doubles 54 and 55): the outcomes are really played.
    bool surrenders;
    bool insures;
};

const Case kCases[] = {
    {"three units", zbfix::kGameR1Penetrated, [](zbg::ZbG& z) { flatBet(z, 3); }, false, false},
    {"sixty units, past the bet tables' last row", zbfix::kGameR1Penetrated, [](zbg::ZbG& z) { flatBet(z, 60); }, false,
     false},
    {"counting game without the extended statistics: surrender, insurance, dealer hits soft 17",
     zbfix::kCountingOneSeat,
     [](zbg::ZbG& z) {
         z.props.Mass = 0;
         flatBet(z, 2);
         surrenderFifteenAndSixteen(z);
     },
     true, true},
    {"6 to 5 naturals that lose ties, the dealer's 22 a push, ties of 18 lost", zbfix::kGameR1Penetrated,
     [](zbg::ZbG& z) {
         z.setup.NaturalPayout = 12;
         z.setup.TiedNaturalLoses = -1;
         z.setup.DealerPushTotal = 22;
         z.setup.TieLoses18 = -1;
     },
     false, false},
    {"tied naturals paid, a natural paid 2 to 1", zbfix::kGameR1Penetrated,
     [](zbg::ZbG& z) {
         z.setup.NaturalPayout = 20;
         z.setup.TiedNaturalWins = -1;
     },
     false, false},
    {"naturals paid 10 to 1", zbfix::kGameR1Penetrated, [](zbg::ZbG& z) { z.setup.NaturalPayout = 100; }, false, false},
    // No hole card: a natural found after play takes the busted doubles and
    // one more bet, the other doubles refunded; doubled hands redouble.
    {"no hole card, busted doubles lost to a natural, redoubling", zbfix::kGameR1Penetrated,
     [](zbg::ZbG& z) {
         z.run.NoHoleCard = -1;
         z.run.NoHoleLossOn = -1;
         z.run.PeekOnAce = z.run.PeekOnTen = 0;
         z.setup.SimSetup.NoHoleCardLoss = 3;
         z.setup.SimSetup.Redouble = -1;
         z.setup.SimSetup.RedoubleMaxUnits = 1000;
     },
     false, false},
    {"standard deviations off", zbfix::kGameR1Penetrated,
     [](zbg::ZbG& z) {
         z.props.SDOn = 0;
         flatBet(z, 4);
     },
     false, false},
    // Squared results that could outgrow a double's whole numbers within a
    // block: every round is booked as it is settled.
    {"a bet of 1000 under a cap of 100000", zbfix::kGameR1Penetrated,
     [](zbg::ZbG& z) {
         flatBet(z, 1000);
         z.setup.MaxBet = 100000;
     },
     false, false},
};

TEST(RoundsCountedByOutcome, BookTheTablesOfTheGeneralRound) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        zbfix::FixtureFolder folder("round_outcomes");
        std::uint64_t hashes[2] = {};
        for (int general = 0; general < 2; ++general) {
            auto z = folder.startRun(c.setup, 91);
            c.change(*z);
            ASSERT_EQ(z->setup.SeatCount, 1);
            if (general != 0) z->run.CdSplitPresent = 1;
            ASSERT_EQ(zbg::full::chooseRoundPath(*z),
                      general != 0 ? zbg::full::RoundPath::General : zbg::full::RoundPath::Lean);
            playBlocks(*z, 3);
            ASSERT_EQ(z->props.Rounds, 3 * 62500);
            hashes[general] = chunkHash(*z);
            EXPECT_GT(z->stats.zxply1tableu1_[54], 0) << "soft doubles";
            EXPECT_GT(z->stats.zxply1tableu1_[55], 0) << "hard doubles";
            EXPECT_EQ(z->stats.zxply1tableu1_[52] > 0, c.surrenders) << "surrenders";
            EXPECT_EQ(z->stats.zxply1tableu1_[51] > 0, c.insures) << "insurance";
        }
        EXPECT_EQ(hashes[0], hashes[1]);
    }
}

}  // namespace

}  // namespace round_outcome_counts_cases
