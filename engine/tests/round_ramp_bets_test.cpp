// A lean seat that bets a ramp by the true count reads its bet by the count
// alone when the rows of the bet tables its rounds can reach all hold the same
// bets in both tables. Its tables must be those of the general round, which
// looks up every bet by row and last result: for ramps whose reachable rows
// agree, whose rows after a win or after some bet differ (a progression),
// whose rows that no round reaches differ, and whose bets the cap holds.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/class/zbg.h"
#include "engine/full/round_loop.h"
#include "engine/tests/fixtures/fixtures.h"
#include "engine/tests/fixtures/table_hashes.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace round_ramp_bets_cases {

namespace {

using zbfix::chunkHash;
using zbfix::playBlocks;

// Seat 0's ramp in every row of both tables: 1 unit up to the fourth
// column, then 2, 4, 6 and 8 units as the count rises.
int16_t rampBet(int32_t column) {
    if (column < 4) return 1;
    if (column < 6) return 2;
    if (column < 8) return 4;
    if (column < 10) return 6;
    return 8;
}

void ramp(zbg::ZbG& z) {
    for (auto* table : {&z.setup.BetTable1[0], &z.setup.BetTable2[0]})
        for (auto& row : *table)
            for (int32_t c = 0; c < zbg::kBetColumns; ++c) row[c] = rampBet(c % 22);
    z.setup.MaxBet = 8;
    z.run.BetRow[0] = 1;
}

struct Case {
    const char* name;
    void (*change)(zbg::ZbG& z);
};

const Case kCases[] = {
    {"the set-up's own tables", [](zbg::ZbG&) {}},
    {"one ramp in every row", ramp},
    {"after a win at 4 units the bet doubles",
     [](zbg::ZbG& z) {
         ramp(z);
         for (int32_t c = 0; c < 22; ++c) z.setup.BetTable1[0][4][c] = static_cast<int16_t>(2 * rampBet(c));
         z.setup.MaxBet = 16;
     }},
    {"after a loss at 6 units the bet drops to 1",
     [](zbg::ZbG& z) {
         ramp(z);
         for (int32_t c = 0; c < 22; ++c) z.setup.BetTable2[0][6][c] = 1;
     }},
    {"rows that no round reaches differ",
     [](zbg::ZbG& z) {
         ramp(z);
         for (int32_t c = 0; c < 22; ++c) z.setup.BetTable1[0][150][c] = z.setup.BetTable2[0][3][c] = 100;
     }},
    {"the cap holds the bets at 5 units, whose row differs",
     [](zbg::ZbG& z) {
         ramp(z);
         z.setup.MaxBet = 5;
         for (int32_t c = 0; c < 22; ++c) z.setup.BetTable2[0][5][c] = 3;
     }},
};

TEST(RampBets, BookTheTablesOfTheGeneralRound) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        zbfix::FixtureFolder folder("round_ramp_bets");
        std::uint64_t hashes[2] = {};
        int64_t bets[2][9] = {};
        for (int general = 0; general < 2; ++general) {
            auto z = folder.startRun(zbfix::kCountingOneSeat, 23);
            c.change(*z);
            ASSERT_EQ(z->setup.SeatCount, 1);
            if (general != 0) z->run.CdSplitPresent = 1;
            ASSERT_EQ(zbg::full::chooseRoundPath(*z),
                      general != 0 ? zbg::full::RoundPath::General : zbg::full::RoundPath::LeanMass);
            playBlocks(*z, 2);
            ASSERT_EQ(z->props.Rounds, 2 * 62500);
            hashes[general] = chunkHash(*z);
            // Hands by bet (the bet tables' rows of 1..8 units).
            for (int32_t b = 1; b <= 8; ++b) bets[general][b] = z->stats.zxply1tableu1_[b - 1];
        }
        EXPECT_EQ(hashes[0], hashes[1]);
        for (int32_t b = 1; b <= 8; ++b) EXPECT_EQ(bets[0][b], bets[1][b]) << b << " units";
    }
}

// The ramp is really bet: the rounds at 1, 2, 4, 6 and 8 units, none at 3.
TEST(RampBets, ARampIsBetByTheCount) {
    zbfix::FixtureFolder folder("round_ramp_bets");
    auto z = folder.startRun(zbfix::kCountingOneSeat, 23);
    ramp(*z);
    playBlocks(*z, 1);
    for (const int32_t b : {1, 2, 4, 6, 8}) EXPECT_GT(z->stats.zxply1tableu1_[b - 1], 0) << b << " units";
    for (const int32_t b : {3, 5, 7}) EXPECT_EQ(z->stats.zxply1tableu1_[b - 1], 0) << b << " units";
}

}  // namespace

}  // namespace round_ramp_bets_cases
