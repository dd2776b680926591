// One seat of the simulation in memory read into the count tables: the low
// tail up to the stop test, one true count a slot above it, the high tail,
// hands per round, the share played, and a seat without hands.
#include <gtest/gtest.h>

#include "app/quillam/analysis/tests/analysis_fixture.h"
#include "common/results/results_steps.h"

namespace sim_view_cases {

namespace {

using namespace zb::quillam;
using namespace zb::quillam::testing;

// Seat 0 plays two hands a round at the true counts -20..20 (count indexes
// 20..60): 20,000 hands, winning 100 at the counts from 2 up and losing 100
// below, 40,000 units bet, squares 1,000,000; nothing elsewhere.
zb::ResultsBlock seatBlock(bool winningCounts) {
    zb::ResultsBlock block;
    auto hands = block.singles(zb::step::HandsByTrueCount);
    auto rounds = block.singles(zb::step::RoundsByTrueCount);
    auto total = block.singles(zb::step::MoneyByTrueCount);
    auto bet = block.singles(zb::step::InitialBetByTrueCount);
    auto squares = block.doubles(zb::step::ResultSquaresByTrueCount);
    for (std::size_t i = 20; i <= 60; ++i) {
        hands[i] = 20000;
        rounds[i] = 10000;
        total[i] = winningCounts && i <= 38 ? 100 : -100;
        bet[i] = 40000;
        squares[i] = 1e6;
    }
    block.single(zb::step::RoundsPlayed) = 1000;
    block.singles(zb::step::HandsSkippedByPlayer)[0] = 250;
    return block;
}

struct SimulationViewer : Viewer {
    zb::ResultsBlock block;
    explicit SimulationViewer(zb::ResultsBlock b) : block(std::move(b)) {
        analysis.values().SimViewMode = true;
        analysis.setSimulation(&block, "Hi-Lo seven seats");
    }
};

TEST(SimulationView, TailsAndOneCountASlot) {
    SimulationViewer viewer(seatBlock(true));
    viewer.read();
    const CountTables& t = viewer.analysis.tables();
    // The stop: at count index 42 the counts 4, 5 and 6 higher (indexes 38,
    // 37, 36) all win and index 38 has more than 10,000 hands.
    // Slot 0 holds indexes 80..42 (true counts -40..-2), hands halved into rounds.
    EXPECT_EQ(t.OccTab[0][1], 19 * 20000 / 2);
    EXPECT_EQ(t.WLTab[0][1], 19 * 20000 * (-100.0) / 80000 * 10 / 2);
    EXPECT_EQ(t.SqTab[0][0], 19 * 1e6 / 100);
    EXPECT_EQ(t.HandsAt[0], 2);
    // Slot k holds index 42 - k: true count k - 2.
    EXPECT_EQ(t.OccTab[1][1], 10000);
    EXPECT_EQ(t.WLTab[1][1], -125);
    EXPECT_EQ(t.WLTab[4][1], 125);
    EXPECT_EQ(t.OccTab[22][1], 10000);  // index 20
    EXPECT_EQ(t.OccTab[23][1], 0);      // index 19: nothing played
    EXPECT_EQ(t.HandsAt[23], 1);
    EXPECT_EQ(t.OccTab[36][1], 0);  // indexes 6..0
    EXPECT_EQ(viewer.ga(2, 0), "-2<=");
    EXPECT_EQ(viewer.ga(3, 0), "-1");
    EXPECT_EQ(viewer.ga(6, 0), "2");
    // The share of the rounds the seat played.
    EXPECT_EQ(t.SkipTab[0], 0.75f);
    EXPECT_EQ(viewer.controls.Panel3D5_22.caption, "Backcounting:    75.0% played");
    EXPECT_FALSE(viewer.controls.optBC.visible);
    EXPECT_FALSE(viewer.controls.optHalf.visible);
    EXPECT_TRUE(viewer.controls.SSPanel2_9.visible);
    EXPECT_FALSE(viewer.controls.SSPanel2_7.visible);
    EXPECT_EQ(viewer.controls.caption, "Quillam It! - Hi-Lo seven seats");
    EXPECT_EQ(viewer.values().OccAt[0], 190000);
    EXPECT_EQ(viewer.ga(3, 6).rfind("2x", 0), 0u);  // two hands a round
}

TEST(SimulationView, WithoutAStopSlot0TakesEveryCountUpTo0) {
    SimulationViewer viewer(seatBlock(false));
    viewer.read();
    const CountTables& t = viewer.analysis.tables();
    EXPECT_EQ(t.OccTab[0][1], 21 * 20000 / 2);  // indexes 80..40
    EXPECT_EQ(t.OccTab[1][1], 10000);           // index 39, true count 1
    EXPECT_EQ(viewer.ga(2, 0), "0<=");
}

TEST(SimulationView, ASeatWithoutHandsIsNoPlayer) {
    SimulationViewer viewer(seatBlock(true));
    viewer.read();
    const zb::grid::GridDescription shown = viewer.controls.GB;
    viewer.controls.XPPlayer.value = 4;
    viewer.read();
    ASSERT_EQ(viewer.shell.messages.size(), 1u);
    EXPECT_EQ(viewer.shell.messages[0], "No such player number");
    EXPECT_EQ(viewer.controls.GB, shown);
}

}  // namespace

}  // namespace sim_view_cases
