// A chunk of the Multi-Tracking build gathered into a results block as a run
// gathers it: every player's figures are there, the players' totals add up
// to the sum of the seats, and a player's further seats count as his.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

#include "common/run/chunk_harvest.h"
#include "common/results/results_block.h"
#include "common/results/results_steps.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

namespace step = zb::step;

constexpr int kTrueCounts = 81;

// A seat's figure over its true-count cells, as the engine holds it.
int64_t engineSum(zbg::ZbG& z, int32_t (zbg::ZbG::*get)(int32_t), int seat) {
    int64_t sum = 0;
    for (int tc = 0; tc < kTrueCounts; ++tc)
        sum += (z.*get)(tc + kTrueCounts * seat);
    return sum;
}

// A player's figure over the true-count cells of the block.
double blockSum(const zb::ResultsBlock& block, int number, int player) {
    const auto cells = block.singles(number);
    double sum = 0;
    for (int tc = 0; tc < kTrueCounts; ++tc)
        sum += cells[static_cast<std::size_t>(tc + kTrueCounts * player)];
    return sum;
}

TEST(MultiTrackingHarvest, SevenPlayersAddUpToTheSumOfTheSeats) {
    zbfix::FixtureFolder folder("multi_harvest");
    zb::SetupPair pair = zbfix::countingGame(7);
    pair.sim.SimulatorType = 1;
    folder.writeSetup("Seven", pair);
    auto z = folder.startRun("Seven", 5);
    zb::RunHarvest harvest(zb::EngineBuild::MultiTracking, pair);
    zb::ResultsBlock block;
    z->DoSimM();
    harvest.add(*z, block);

    double money = 0, hands = 0;
    for (int p = 0; p < 7; ++p) {
        EXPECT_EQ(blockSum(block, step::HandsByTrueCount, p), 1'000'000) << p;
        EXPECT_EQ(blockSum(block, step::MoneyByTrueCount, p), engineSum(*z, &zbg::ZbG::zxsttccnttwl, p)) << p;
        EXPECT_EQ(block.singles(step::MoneyByPlayer)[static_cast<std::size_t>(p)],
                  blockSum(block, step::MoneyByTrueCount, p))
            << p;
        money += block.singles(step::MoneyByPlayer)[static_cast<std::size_t>(p)];
        hands += blockSum(block, step::HandsByTrueCount, p);
    }
    int64_t seatsMoney = 0;
    for (int s = 0; s < 7; ++s)
        seatsMoney += engineSum(*z, &zbg::ZbG::zxsttccnttwl, s);
    EXPECT_EQ(money, static_cast<double>(seatsMoney)) << "the players' total is the sum of the seats";
    // The dealer's hand is counted once for every seat that played it.
    const auto dealer = block.singles(step::DealerTotals);
    EXPECT_EQ(std::accumulate(dealer.begin(), dealer.end(), 0.0), hands);
}

// A player betting two hands of one unit plays two seats: both count as his,
// in the true-count tables and in the tables by bet size.
TEST(MultiTrackingHarvest, APlayersFurtherSeatCountsAsHis) {
    zbfix::FixtureFolder folder("multi_harvest");
    zb::SetupPair pair = zbfix::countingGame(3);
    pair.sim.SimulatorType = 1;
    pair.seat.SeatHands[1] = 2;
    folder.writeSetup("Two Hands", pair);
    auto z = folder.startRun("Two Hands", 6);
    ASSERT_EQ(z->setup.SeatCount, 4);
    for (auto& row : z->setup.BetTable1[1])
        for (auto& cell : row)
            cell = 1001;
    for (auto& row : z->setup.BetTable2[1])
        for (auto& cell : row)
            cell = 1001;
    zb::RunHarvest harvest(zb::EngineBuild::MultiTracking, pair);
    zb::ResultsBlock block;
    z->DoSimM();
    harvest.add(*z, block);

    EXPECT_EQ(blockSum(block, step::HandsByTrueCount, 0), 1'000'000);
    EXPECT_EQ(blockSum(block, step::HandsByTrueCount, 1), 2'000'000);
    EXPECT_EQ(blockSum(block, step::HandsByTrueCount, 2), 1'000'000);
    // Hands by bet size (plane 0): the player of the two seats bets one unit
    // on each, every round.
    const auto units = block.singles(step::BetSizeTable);
    auto handsAtOneUnit = [&](int player) {
        return units[static_cast<std::size_t>(0 + 6 * (0 + 56 * player))];
    };
    EXPECT_GE(handsAtOneUnit(1), 2'000'000);
    EXPECT_LT(handsAtOneUnit(2), 1'500'000) << "the third player's own ramp";
    EXPECT_EQ(blockSum(block, step::MoneyByTrueCount, 1),
              engineSum(*z, &zbg::ZbG::zxsttccnttwl, 1) + engineSum(*z, &zbg::ZbG::zxsttccnttwl, 2));
}

}  // namespace
