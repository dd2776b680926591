// Which version of the round a run plays: the lean one for a run with no
// special feature on, the general one as soon as any is on. That both give
// the same statistics is shown by the pinned figures of the benchmark games.
#include <gtest/gtest.h>

#include <functional>

#include "engine/class/zbg.h"
#include "engine/full/round_loop.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

using zbg::full::chooseRoundPath;
using zbg::full::RoundPath;

TEST(RoundPath, BenchmarkGamesPlayTheLeanRound) {
    zbfix::FixtureFolder folder("round_path");
    struct Game {
        const char* setup;
        bool mass;
    };
    for (const Game& game : {Game{zbfix::kGameR1Penetrated, false}, Game{zbfix::kCountingOneSeat, true},
                             Game{zbfix::kCountingSevenSeats, true}, Game{zbfix::kGameR1, false}}) {
        auto z = folder.startRun(game.setup, 5);
        EXPECT_EQ(z->props.Mass != 0, game.mass) << game.setup;
        EXPECT_EQ(chooseRoundPath(*z), game.mass ? RoundPath::LeanMass : RoundPath::Lean) << game.setup;
    }
}

struct FeatureCase {
    const char* name;
    std::function<void(zbg::ZbG&)> turnOn;
};

TEST(RoundPath, AnyFeatureOnPlaysTheGeneralRound) {
    zbfix::FixtureFolder folder("round_path");
    const FeatureCase cases[] = {
        {"debug cards", [](zbg::ZbG& z) { z.setup.SimSetup.DebugOn = 1; }},
        {"hand log", [](zbg::ZbG& z) { z.setup.LogRounds = 1; }},
        {"Big Player", [](zbg::ZbG& z) { z.run.BigPlayerOn = 1; }},
        {"shuffle tracking", [](zbg::ZbG& z) { z.setup.SimSetup.CutKind = 4; }},
        {"tracking window", [](zbg::ZbG& z) { z.setup.TrackStart = 200; }},
        {"tracking window end", [](zbg::ZbG& z) { z.setup.TrackEnd = 300; }},
        {"slug bet", [](zbg::ZbG& z) { z.cut.ZoneFixedBet = 2; }},
        {"slug in play", [](zbg::ZbG& z) { z.play.SlugInPlay = 1; }},
        {"tracking statistics mode",
         [](zbg::ZbG& z) {
             z.setup.SimSetup.SimulatorType = 4;
             z.setup.SimSetup.StMode = 4;
         }},
        {"side count of side bets", [](zbg::ZbG& z) { z.run.SideBetSideCount = 1; }},
        {"sessions", [](zbg::ZbG& z) { z.setup.SimSetup.SessionDataOn = 1; }},
        {"fixed bonuses", [](zbg::ZbG& z) { z.setup.FixedBonusCount = 1; }},
        {"custom rules", [](zbg::ZbG& z) { z.run.CustomRulesOn = 1; }},
        {"rebate per hand", [](zbg::ZbG& z) { z.setup.RebatePerHand = 1; }},
        {"cards face down", [](zbg::ZbG& z) { z.setup.CardsFaceDown = 1; }},
        {"composition split", [](zbg::ZbG& z) { z.run.CdSplitPresent = 1; }},
        {"composition surrender", [](zbg::ZbG& z) { z.run.CdSurrenderPresent = 1; }},
        {"composition double", [](zbg::ZbG& z) { z.run.CdDoublePresent = 1; }},
        {"composition stand", [](zbg::ZbG& z) { z.run.CdStandOn = 1; }},
        {"dealer error", [](zbg::ZbG& z) { z.run.DealerErrorFlags[6] = 1; }},
        {"back-counting", [](zbg::ZbG& z) { z.setup.WongStart[0] = -1; }},
        {"sitting out", [](zbg::ZbG& z) { z.run.WongState[0] = -1; }},
        {"second box", [](zbg::ZbG& z) { z.setup.SecondBox[0] = 1; }},
        {"side count play", [](zbg::ZbG& z) { z.run.SideCountPlayOn[0] = 1; }},
        {"per-card values", [](zbg::ZbG& z) { z.run.PerCardValuesOn[0] = 1; }},
        {"count by round", [](zbg::ZbG& z) { z.setup.CountByRound[0] = 1; }},
        {"progression", [](zbg::ZbG& z) { z.setup.ProgressionOn[0] = 1; }},
        {"betting errors", [](zbg::ZbG& z) { z.run.BetErrorEvery[0] = 10; }},
        {"playing errors", [](zbg::ZbG& z) { z.run.PlayErrorEvery[0] = 10; }},
        {"bet by bankroll", [](zbg::ZbG& z) { z.setup.BetByBankroll[0] = 1; }},
        {"alternating bets", [](zbg::ZbG& z) { z.setup.BetAlternating[0] = 1; }},
        {"bankroll switching", [](zbg::ZbG& z) { z.run.BankrollSwitching[0] = 1; }},
        {"last round", [](zbg::ZbG& z) { z.setup.LastRoundOn[0] = 1; }},
    };
    for (const FeatureCase& c : cases) {
        auto z = folder.startRun(zbfix::kCountingOneSeat, 5);
        ASSERT_NE(chooseRoundPath(*z), RoundPath::General);
        c.turnOn(*z);
        EXPECT_EQ(chooseRoundPath(*z), RoundPath::General) << c.name;
    }
}

TEST(RoundPath, ASeatBeyondTheTableDoesNotCount) {
    zbfix::FixtureFolder folder("round_path");
    auto z = folder.startRun(zbfix::kGameR1Penetrated, 5);
    ASSERT_EQ(z->setup.SeatCount, 1);
    z->setup.ProgressionOn[3] = 1;
    z->setup.WongStart[3] = -1;
    EXPECT_EQ(chooseRoundPath(*z), RoundPath::Lean);
}

}  // namespace
