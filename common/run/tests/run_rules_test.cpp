// Tests of run_rules.h: the decisions a run makes before its first chunk.
#include "common/run/run_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "common/records/file_io.h"

namespace {

using zb::EngineBuild;

// One row of the engine-choice truth table. Strategy 1 is plain, strategy 2
// has separate red and black values.
struct ChoiceCase {
    const char* what;
    int simulator;
    int players;
    bool customRule;
    bool keepLog;
    std::vector<int> strategies;      // per player
    // Zero-based, so 1 means the second player. That player's switch and table entry are set only
    // when this is 0 or more.
    int sideCountPlayer;              // -1: nobody bets by a side count
    bool sideCountTableInMemoryOnly;  // the table is set in memory, not in the saved copy
    EngineBuild expected;
};

// The rows set simulators 0 and 1 against each other. Red and black values at the third player, or
// a side count at the second, leave simulator 0 at Standard but take simulator 1 to Full. A kept
// log makes the same difference, while a custom rule gives Full for both.
const ChoiceCase kChoices[] = {
    {"Standard", 0, 1, false, false, {1}, -1, false, EngineBuild::Standard},
    {"ZbQm", 2, 1, false, false, {1}, -1, false, EngineBuild::Standard},
    {"ZbIndex", 3, 1, false, false, {1}, -1, false, EngineBuild::Standard},
    {"Multi-Tracking", 1, 3, false, false, {1, 1, 1}, -1, false, EngineBuild::MultiTracking},
    {"Rodo Zozired", 4, 1, false, false, {1}, -1, false, EngineBuild::Full},
    {"a custom rule, Standard", 0, 1, true, false, {1}, -1, false, EngineBuild::Full},
    {"a custom rule, Multi-Tracking", 1, 2, true, false, {1, 1}, -1, false, EngineBuild::Full},
    {"red and black values, first player, Standard", 0, 1, false, false, {2}, -1, false, EngineBuild::Full},
    {"red and black values, third player, Standard",
     0,
     3,
     false,
     false,
     {1, 1, 2},
     -1,
     false,
     EngineBuild::Standard},
    {"red and black values, third player, Multi-Tracking",
     1,
     3,
     false,
     false,
     {1, 1, 2},
     -1,
     false,
     EngineBuild::Full},
    {"side count, first player, Standard", 0, 1, false, false, {1}, 0, false, EngineBuild::Full},
    {"side count, second player, Standard", 0, 2, false, false, {1, 1}, 1, false, EngineBuild::Standard},
    {"side count, second player, Multi-Tracking", 1, 2, false, false, {1, 1}, 1, false, EngineBuild::Full},
    {"side-count table of the set-up in memory", 0, 1, false, false, {1}, 0, true, EngineBuild::Full},
    {"keep a log, Multi-Tracking", 1, 2, false, true, {1, 1}, -1, false, EngineBuild::Full},
    {"keep a log, Standard", 0, 1, false, true, {1}, -1, false, EngineBuild::Standard},
};

TEST(EngineChoice, TruthTable) {
    for (const ChoiceCase& c : kChoices) {
        SCOPED_TRACE(c.what);
        zb::SimSetupRecord sim;
        zb::SeatSetupRecord seat;
        sim.SimulatorType = static_cast<std::int16_t>(c.simulator);
        sim.PlayersChar = static_cast<std::uint8_t>(c.players);
        // A single non-zero entry must be enough to count as a custom rule; -1 is how these
        // records hold a switch that is on.
        if (c.customRule) sim.CustomRuleFlags[13][0] = -1;
        if (c.keepLog) sim.HandLogOn = -1;
        for (std::size_t p = 0; p < c.strategies.size(); ++p)
            seat.SeatPlayNumber[p] = static_cast<std::int16_t>(c.strategies[p]);
        // Copied before the side count is set, so the two set-ups can differ. The switch goes into
        // seat alone and the table entry always into current. In the in-memory row seat has the
        // switch but no table, and Full is still expected, so the choice has to take the table
        // from current.
        zb::SeatSetupRecord current = seat;
        if (c.sideCountPlayer >= 0) {
            const auto p = static_cast<std::size_t>(c.sideCountPlayer);
            seat.SeatSuitsAndFaces[p] = -1;
            current.SeatBetCardValues[p][52] = 10;
            if (!c.sideCountTableInMemoryOnly) seat.SeatBetCardValues[p][52] = 10;
        }
        // Records each strategy number the choice asks for, in order, so the test can check which
        // strategies were opened as well as the build chosen.
        std::vector<int> read;
        auto reader = [&](int number) {
            read.push_back(number);
            zb::PlayStrategyRecord r;
            if (number == 2) r.SeparateRedBlack = -1;
            return r;
        };
        EXPECT_EQ(zb::chooseEngineBuild(sim, seat, current, reader), c.expected);
        // The strategies of the players the rules look at, each once.
        const std::size_t looked = c.simulator == 1 ? c.strategies.size() : 1;
        // Once per player, not once per distinct number: strategies {1, 1} under simulator 1 must
        // give two reads of 1. With {1, 1, 2} under simulator 0 only the first 1 is read, so
        // strategy 2 is never seen. Rows already decided by a custom rule expect the same reads.
        EXPECT_EQ(read,
                  std::vector<int>(c.strategies.begin(), c.strategies.begin() + static_cast<long>(looked)));
    }
}

TEST(EngineChoice, ASwitchedOffSideCountOrAnEmptyTableDoesNotCount) {
    zb::SimSetupRecord sim;
    sim.PlayersChar = 1;
    zb::SeatSetupRecord seat;
    seat.SeatBetCardValues[0][3] = 10;  // a table, but the switch is off
    auto plain = [](int) { return zb::PlayStrategyRecord(); };
    EXPECT_EQ(zb::chooseEngineBuild(sim, seat, seat, plain), EngineBuild::Standard);
    // Cleared so that the entry in row 0 is the only one left when the switch goes on below; the
    // second check then depends on the table alone.
    seat.SeatBetCardValues[0][3] = 0;
    seat.SeatBetCardValues[0][0] = 10;  // row 0 is not part of the table
    seat.SeatSuitsAndFaces[0] = -1;
    EXPECT_EQ(zb::chooseEngineBuild(sim, seat, seat, plain), EngineBuild::Standard);
}

TEST(EngineChoice, AStrategyThatCannotBeReadStopsTheChoice) {
    zb::SimSetupRecord sim;
    sim.PlayersChar = 1;
    // The build is already settled by this flag, yet the strategy must still be read and its error
    // must reach the caller.
    sim.CustomRuleFlags[0][0] = -1;  // the full build whatever the strategy
    zb::SeatSetupRecord seat;
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // to return void.
    auto missing = [](int) -> zb::PlayStrategyRecord { throw zb::FileError("USP1.dat", "not found"); };
    EXPECT_THROW(zb::chooseEngineBuild(sim, seat, seat, missing), zb::FileError);
}

// Exact halves go to the even chunk count: 1,500,000 rounds give 2 and 2,500,000 also give 2,
// while one round more than 2,500,000 gives 3.
TEST(RunTarget, RoundsToChunksHalvesToEven) {
    struct Case {
        std::int64_t rounds;
        std::int64_t chunks;
    };
    const Case cases[] = {
        {0, 0},         {499'999, 0},   {500'000, 0},   {500'001, 1},
        {1'000'000, 1}, {1'500'000, 2}, {2'500'000, 2}, {3'500'000, 4},
        {8'000'000, 8}, {2'499'999, 2}, {2'500'001, 3}, {200'000'000'000, 200'000},
    };
    for (const Case& c : cases) {
        // The argument is in ten-thousandths of a round, so 1,000,000 rounds are passed as
        // 10,000,000,000 and make one chunk.
        EXPECT_EQ(zb::runTargetChunks(c.rounds * 10'000), c.chunks) << c.rounds << " rounds";
    }
    // The Currency field may hold fractions of a round.
    EXPECT_EQ(zb::runTargetChunks(500'000LL * 10'000 + 1), 1);
    // The LL suffix makes the product 64-bit; -50,000,000,000 would overflow a 32-bit int.
    EXPECT_EQ(zb::runTargetChunks(-5'000'000 * 10'000LL), -5);
}

// A returned value means refusal and an empty optional means the run may start. By the rounding
// above, 500,000 rounds come to 0 chunks.
TEST(RunTarget, ARunWithoutChunksIsRefused) {
    EXPECT_TRUE(zb::checkRunLength(0).has_value());
    EXPECT_TRUE(zb::checkRunLength(-3).has_value());
    EXPECT_FALSE(zb::checkRunLength(1).has_value());
}

TEST(StrategyFiles, SlotsEightToSeventeenAreStoredAsOneHundredOnwards) {
    // The shift is 92 at both ends of the range, 8 to 100 and 17 to 109. Slots 7 and 18 lie just
    // outside it and keep their own numbers.
    const std::map<int, int> cases = {{1, 1}, {7, 7}, {8, 100}, {17, 109}, {18, 18}, {30112, 30112}};
    for (const auto& [slot, file] : cases)
        EXPECT_EQ(zb::playerFileNumber(slot), file) << slot;
}

}  // namespace
