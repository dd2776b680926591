// A back-counter who leaves the shoe, on every build with a round loop that
// plays one seat (the Standard build, the one-player batch build, the
// Multi-Tracking build and the fullest build), each loaded by name as the
// programs load it and driven through the engine interface alone: every
// round the run counts is one the seat played or sat out (the rounds of the
// search for a new table are sat out, the moment of leaving is no round),
// and the builds leave the same number of shoes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "common/records/bet_strategy_record.h"
#include "common/records/setup_pair.h"
#include "engine/tests/fixtures/fixtures.h"
#include "platform/engine_loader.h"

namespace back_counting_rounds_cases {
namespace {

constexpr int kBackCounterBet = 60;
constexpr int kRoundsOfOneBlock = 62'500;

// One seat, 6 decks cut 78 cards from the end, Hi-Lo: the seat watches,
// enters at a true count of +2 or more, leaves the shoe while watching at -1
// or less (and goes back to watching when the count falls to 0 while it
// plays), and looks `delay` rounds for a new table. Aces are not split, so
// that the batch build plays no shoe twice.
void writeLeavingGame(const zbfix::FixtureFolder& folder, const std::string& name, int16_t delay) {
    zb::SetupPair pair = zbfix::countingGame(1);
    pair.sim.ShufflePointCards = 78;
    pair.sim.NoSplitAcesChar = 1;
    pair.sim.QmLowestCountCode = 37;  // the batch's lowest count tracked: -4
    pair.seat.SeatBetNumber[0] = kBackCounterBet;
    pair.seat.SetupName = pair.seat.SetupTitle = name;
    ASSERT_EQ(zb::prepareSetupForSave(pair), "");
    folder.writeSetup(name, pair);
    zb::BetStrategyRecord bet = zbfix::backCountingRamp(0);
    bet.WongValuesSet = 1;
    bet.WongInValues.fill(2);
    bet.WongOutValues.fill(0);
    bet.ObserveStopValues.fill(-1);
    bet.FindTableDelay = delay;
    zb::writeBetStrategy(folder.path(), kBackCounterBet, bet);
}

struct Figures {
    int64_t rounds = 0;     // the rounds the build says it played
    int64_t satOut = 0;     // the seat's rounds sat out
    int64_t played = 0;     // the rounds the seat was dealt a hand
    int64_t shoesLeft = 0;  // shoes the seat left while watching
};

// One block of the game on `build`.
Figures playOneBlock(const std::string& build, const zbfix::FixtureFolder& folder, const std::string& name,
                     uint64_t seed) {
    zb::EngineObject& object = zb::platform::engineByName(build);
    zb::IZbG& e = *object.engine;
    object.testSeam->seedForTest(seed);
    e.put_Path(folder.enginePath());
    e.put_MultiNum(1);
    e.Init();
    e.put_QLMTop(1);
    std::string setup = name;
    e.NewSim(setup);
    e.put_Abort(0);
    object.host->setYieldFunction([](void* engine) { static_cast<zb::IZbG*>(engine)->put_Abort(-1); }, &e);
    if (build == "zbgo1a" || build == "zbgo2a")
        e.DoSim();
    else
        e.DoSimM();
    object.host->setYieldFunction(nullptr, nullptr);
    Figures f;
    f.rounds = e.get_Rounds();
    f.satOut = e.zxhndskptot1(0);
    for (int tc = 0; tc <= 80; ++tc)
        f.played += e.zxsttccntocc(tc);
    f.shoesLeft = e.zMiscPots(13);
    return f;
}

const char* const kBuilds[] = {"zbgo1a", "zbgo2a", "zbgo3a", "zbgo5a"};

TEST(BackCountingRounds, EveryRoundIsPlayedOrSatOut) {
    zbfix::FixtureFolder folder("back_counting_rounds");
    for (const int16_t delay : {0, 1, 5}) {
        const std::string name = "Leaves " + std::to_string(delay);
        writeLeavingGame(folder, name, delay);
        for (const char* build : kBuilds) {
            SCOPED_TRACE(std::string(build) + ", delay " + std::to_string(delay));
            const Figures f = playOneBlock(build, folder, name, 31);
            ASSERT_EQ(f.rounds, kRoundsOfOneBlock);
            EXPECT_GT(f.shoesLeft, 500) << "the set-up leaves shoes";
            EXPECT_EQ(f.played + f.satOut, f.rounds);
        }
    }
}

// The entry rule by the true count leaves the shoe at its leave threshold on
// the Standard, Multi-Tracking and fullest builds (the batch cuts the shoe
// where the batch says): the builds leave as many shoes, within 3 standard errors of
// the difference (counts of rare events, so each about its own square root).
TEST(BackCountingRounds, EveryBuildLeavesAsManyShoes) {
    zbfix::FixtureFolder folder("back_counting_shoes");
    writeLeavingGame(folder, "Leaves", 0);
    const Figures standard = playOneBlock("zbgo1a", folder, "Leaves", 41);
    ASSERT_GT(standard.shoesLeft, 500);
    for (const char* build : {"zbgo1a", "zbgo3a", "zbgo5a"}) {
        SCOPED_TRACE(build);
        const Figures f = playOneBlock(build, folder, "Leaves", 43);
        const double error = std::sqrt(static_cast<double>(standard.shoesLeft + f.shoesLeft));
        EXPECT_LT(std::abs(static_cast<double>(f.shoesLeft - standard.shoesLeft)), 3 * error)
            << f.shoesLeft << " shoes left against " << standard.shoesLeft;
    }
}

}  // namespace
}  // namespace back_counting_rounds_cases
