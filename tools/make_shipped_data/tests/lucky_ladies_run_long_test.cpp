// The "Lucky Ladies Strategy Generation" template: its side bet, placed on
// every round, wins as often as the first two cards of a round total 20, the
// exact chance of a six-deck shoe, whatever the player does next with them
// (a pair of tens split at a high count, a soft 20 doubled).
//
// The run deals a fixed number of rounds from each shoe, as deep as the
// template's cut card reaches: with a cut card the rounds dealt depend on the
// cards (a shoe whose first rounds ate few cards, rich in tens, deals more
// rounds from a rest poor in them), which lowers the share of twenties per
// round by about 0.0002 (the template as shipped reads about 0.10567); with
// a fixed number of rounds every round's first two cards are any two of the
// shoe.
// ctest: PROCESSORS 2
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

#include "common/records/setup_pair.h"
#include "common/services/data_folder.h"
#include "engine/tests/fixtures/fixtures.h"

namespace fs = std::filesystem;
using namespace zb;

namespace {

constexpr int kThreads = 2;
constexpr int kChunksPerThread = 10;
constexpr std::int16_t kFixedRounds = 1;     // the penetration mode that deals a number of rounds
constexpr std::int16_t kRoundsPerShoe = 40;  // about 216 of the 234 cards before the cut
constexpr int kSideBetRule = 10;             // the first side bet
constexpr double kTolerance = 3.0;

TEST(LuckyLadiesRun, TheSideBetWinsAtTheExactChanceOfATwentyOnTheFirstTwoCards) {
    zbfix::FixtureFolder folder("lucky_ladies_run");
    for (const auto& entry : fs::directory_iterator(runningProgramFolder() / kShippedFolderName))
        fs::copy_file(entry.path(), folder.path() / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    const std::string name = "Lucky Ladies Strategy Generation";
    SetupPair pair = loadSetupPair(folder.path(), name);
    ASSERT_EQ(pair.sim.DecksChar, 6);
    ASSERT_EQ(pair.sim.ShufflePointCards, 78);
    pair.sim.PenetrationMode = kFixedRounds;
    pair.sim.RoundsPerShoe = kRoundsPerShoe;
    folder.writeSetup(name, pair);

    std::vector<double> placed(kThreads), won(kThreads);
    {
        std::vector<std::thread> workers;
        for (int t = 0; t < kThreads; ++t)
            workers.emplace_back([&, t] {
                auto z = folder.startRun(name, 5100 + static_cast<std::uint64_t>(t));
                for (int i = 0; i < kChunksPerThread; ++i) {
                    zbfix::playChunk(*z);  // each chunk's statistics start empty
                    placed[static_cast<std::size_t>(t)] += z->zxxBonusNumBet(0);
                    won[static_cast<std::size_t>(t)] += z->zxxBonusNumWon(kSideBetRule, 0);
                }
            });
        for (auto& w : workers)
            w.join();
    }
    double bets = 0, wins = 0;
    for (int t = 0; t < kThreads; ++t) {
        bets += placed[static_cast<std::size_t>(t)];
        wins += won[static_cast<std::size_t>(t)];
    }
    ASSERT_GE(bets, kThreads * kChunksPerThread * 1e6) << "a bet on every round";

    // Two ten-valued cards, or an ace and a nine in either order, of 312.
    const double cards = 312;
    const double exact = (96 * 95 + 2 * 24 * 24) / (cards * (cards - 1));  // 0.105862
    const double rate = wins / bets;
    const double error = std::sqrt(exact * (1 - exact) / bets);
    // Before, a seat that split its tens was not paid: 0.10542 on these cards.
    std::cout << "Lucky Ladies wins " << rate << " of " << bets << " bets (exact " << exact << ", "
              << (rate - exact) / error << " standard errors)" << std::endl;
    RecordProperty("side-bet win rate", std::to_string(rate));
    EXPECT_NEAR(rate, exact, kTolerance * error);
}

}  // namespace
