// Which version of the round a run plays: the lean one for a run with no
// special feature on, the general one as soon as any is on. That both give
// the same statistics is shown by the pinned figures of the benchmark games.
#include <gtest/gtest.h>

#include <functional>

#include "engine/class/zbg.h"
#include "engine/play/round_loop.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

using zbg::round::chooseRoundPath;
using zbg::round::RoundPath;

TEST(RoundPath, BenchmarkGamesPlayTheLeanRound) {
    zbfix::FixtureFolder folder("round_path");
    struct Game {
        const char* setup;
        bool mass;
    };
    for (const Game& game : {Game{zbfix::kGameR1Penetrated, false}, Game{zbfix::kCountingOneSeat, true},
                             Game{zbfix::kCountingSevenSeats, true}, Game{zbfix::kGameR1, false}}) {
        auto z = folder.startRun(game.setup, 5);
        EXPECT_EQ(z->Mass != 0, game.mass) << game.setup;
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
        {"debug cards", [](zbg::ZbG& z) { z.SimSetup.DebugOn = 1; }},
        {"hand log", [](zbg::ZbG& z) { z.LogRounds = 1; }},
        {"Big Player", [](zbg::ZbG& z) { z.BigPlayerOn = 1; }},
        {"shuffle tracking", [](zbg::ZbG& z) { z.SimSetup.CutKind = 4; }},
        {"tracking window", [](zbg::ZbG& z) { z.TrackStart = 200; }},
        {"tracking window end", [](zbg::ZbG& z) { z.TrackEnd = 300; }},
        {"slug bet", [](zbg::ZbG& z) { z.ZoneFixedBet = 2; }},
        {"slug in play", [](zbg::ZbG& z) { z.SlugInPlay = 1; }},
        {"tracking statistics mode",
         [](zbg::ZbG& z) {
             z.SimSetup.SimulatorType = 4;
             z.SimSetup.StMode = 4;
         }},
        {"side count of side bets", [](zbg::ZbG& z) { z.SideBetSideCount = 1; }},
        {"sessions", [](zbg::ZbG& z) { z.SimSetup.SessionDataOn = 1; }},
        {"fixed bonuses", [](zbg::ZbG& z) { z.FixedBonusCount = 1; }},
        {"custom rules", [](zbg::ZbG& z) { z.CustomRulesOn = 1; }},
        {"rebate per hand", [](zbg::ZbG& z) { z.RebatePerHand = 1; }},
        {"cards face down", [](zbg::ZbG& z) { z.CardsFaceDown = 1; }},
        {"composition split", [](zbg::ZbG& z) { z.CdSplitPresent = 1; }},
        {"composition surrender", [](zbg::ZbG& z) { z.CdSurrenderPresent = 1; }},
        {"composition double", [](zbg::ZbG& z) { z.CdDoublePresent = 1; }},
        {"composition stand", [](zbg::ZbG& z) { z.CdStandOn = 1; }},
        {"dealer error", [](zbg::ZbG& z) { z.DealerErrorFlags[6] = 1; }},
        {"back-counting", [](zbg::ZbG& z) { z.WongStart[0] = -1; }},
        {"sitting out", [](zbg::ZbG& z) { z.WongState[0] = -1; }},
        {"second box", [](zbg::ZbG& z) { z.SecondBox[0] = 1; }},
        {"side count play", [](zbg::ZbG& z) { z.SideCountPlayOn[0] = 1; }},
        {"per-card values", [](zbg::ZbG& z) { z.PerCardValuesOn[0] = 1; }},
        {"count by round", [](zbg::ZbG& z) { z.CountByRound[0] = 1; }},
        {"progression", [](zbg::ZbG& z) { z.ProgressionOn[0] = 1; }},
        {"betting errors", [](zbg::ZbG& z) { z.BetErrorEvery[0] = 10; }},
        {"playing errors", [](zbg::ZbG& z) { z.PlayErrorEvery[0] = 10; }},
        {"bet by bankroll", [](zbg::ZbG& z) { z.BetByBankroll[0] = 1; }},
        {"alternating bets", [](zbg::ZbG& z) { z.BetAlternating[0] = 1; }},
        {"bankroll switching", [](zbg::ZbG& z) { z.BankrollSwitching[0] = 1; }},
        {"last round", [](zbg::ZbG& z) { z.LastRoundOn[0] = 1; }},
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
    ASSERT_EQ(z->SeatCount, 1);
    z->ProgressionOn[3] = 1;
    z->WongStart[3] = -1;
    EXPECT_EQ(chooseRoundPath(*z), RoundPath::Lean);
}

}  // namespace
