// Randomly drawn set-ups played on the Multi-Tracking build: a block of
// rounds each, checked against what must hold for any game
// (engine/tests/fixtures/random_setups.h); and the set-ups such sweeps found
// faults with, cut down to what shows each.
#include <gtest/gtest.h>

#include <string>

#include "engine/tests/fixtures/random_setups.h"

namespace multi_random_setups_cases {

TEST(MultiRandomSetups, EveryDrawnGamePlaysItsRoundsAndKeepsItsTablesWhole) {
    constexpr int kSetups = 40;
    const int refused = zbsweep::sweep("multi_random_setups", 20261216, kSetups, 1);
    EXPECT_LE(refused, kSetups / 10) << "the sweep must play most of what it draws";
}

struct FoundCase {
    const char* name;
    int seats;
    void (*change)(zb::SetupPair&);
};

void PrintTo(const FoundCase& c, std::ostream* os) {
    *os << c.name;
}

const FoundCase kFound[] = {
    // A shuffling machine (its usual slots) feeding one deck to four
    // players, the cut card 20 cards from the end: the machine takes the
    // used cards back only at a new shoe, so the first round of a shoe can
    // empty it and is dealt on from the discards in front of the dealer.
    {"MachineEmptiedInTheFirstRoundOfAShoe", 4,
     [](zb::SetupPair& p) {
         zb::setStandardShoe(p.sim, 1);
         p.sim.DecksChar = 1;
         p.sim.CsmOn = -1;
         p.sim.ShufflePointCards = 20;
     }},
};

class MultiFoundSetups : public ::testing::TestWithParam<FoundCase> {};

TEST_P(MultiFoundSetups, PlayTheirRoundsAndKeepTheirTablesWhole) {
    const FoundCase& c = GetParam();
    zb::SetupPair pair = zbfix::countingGame(c.seats);
    pair.sim.SimulatorType = 1;
    c.change(pair);
    const zbsweep::DrawnSetup d = zbsweep::describedSetup(pair, c.name);
    zbfix::FixtureFolder folder("multi_found_setups");
    zbsweep::addSweepFiles(folder);
    std::string message;
    EXPECT_TRUE(zbsweep::playSetup(folder, c.name, d, 5, 1, message)) << message;
}

INSTANTIATE_TEST_SUITE_P(MultiRound, MultiFoundSetups, ::testing::ValuesIn(kFound),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace multi_random_setups_cases
