// Game R1 played with the chart against figures from an exact combinatorial
// analysis of the same game: every round is dealt from a full six-deck shoe,
// so the expected result of a round and the chance of a player natural are
// known exactly, and a long run must come within a few standard errors of
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/tests/fixtures/fixtures.h"
#include "engine/tests/fixtures/game_r1_exact.h"

namespace {

TEST(ExactExpectation, GameR1WithTheChart) {
    zbfix::FixtureFolder folder("exact_ev");
    zbfix::expectGameR1MeetsTheExactFigures(folder, "fullest build");
}

// Single rounds of game R1 worked by hand: the cards in the order dealt
// (player, dealer up, player, dealer hole, then every card drawn) and the
// round's result in tenths of the one-unit bet.
TEST(ExactExpectation, HandWorkedRoundsOfGameR1) {
    const struct {
        const char* cards;
        int resultTenths;
        int naturals;
        const char* what;
    } cases[] = {
        {"1,9,10,7", 15, 1, "a natural against 16 is paid 3 to 2"},
        {"10,10,1,10", 15, 1, "a natural against a ten without an ace under it"},
        {"10,1,1,10", 0, 1, "a natural against the dealer's natural pushes"},
        {"10,10,6,1", -10, 0, "the peek under a ten finds the natural"},
        {"10,10,7,7", 0, 0, "17 against 17 pushes"},
        {"10,10,6,7,5", 10, 0, "16 against a ten hits, draws to 21 and beats 17"},
        {"10,7,6,10,10", -10, 0, "16 against a 7 hits and busts"},
        {"10,1,8,6", 10, 0, "the dealer stands on soft 17"},
        {"5,6,6,10,10,10", 20, 0, "11 against a 6 doubles and wins two bets"},
        {"1,4,7,10,2,5", 20, 0, "A,7 against a 4 doubles to 20 and beats 19"},
        {"8,6,8,10,10,10,10", 20, 0, "8,8 split against a 6: two 18s against a busted dealer"},
        {"1,5,1,10,1,9,10", 20, 0, "split aces take one card each; A,A counts 12 and is not split again"},
        {"1,5,1,10,10,10,5", 20, 0, "a split ace and a ten is 21, not a natural"},
        {"9,7,9,10", 10, 0, "9,9 against a 7 is not split: 18 stands and beats 17"},
    };
    zbfix::FixtureFolder folder("hand_worked");
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "Debug " + std::to_string(++n);
        folder.writeSetup(name, zbfix::withDebugCards(zbfix::gameR1(), c.cards));
        auto z = folder.startRun(name, 7);
        z->DoSimM();
        EXPECT_EQ(z->props.Rounds, 1) << c.what;
        const zbfix::SeatTotals t = zbfix::seatTotals(*z, 0);
        EXPECT_EQ(t.rounds, 1) << c.what;
        EXPECT_EQ(t.moneyTenths, c.resultTenths) << c.cards << ": " << c.what;
        EXPECT_EQ(t.naturals, c.naturals) << c.cards << ": " << c.what;
    }
}

// A shoe of tens only: every round is T,T against T,T and pushes.
TEST(ExactExpectation, TensOnlyShoePushesEveryRound) {
    zbfix::FixtureFolder folder("tens_only");
    auto z = folder.startRun(zbfix::kTensOnly, 8);
    z->DoSimM();
    ASSERT_EQ(z->props.Rounds, 1'000'000);
    const zbfix::SeatTotals t = zbfix::seatTotals(*z, 0);
    EXPECT_EQ(t.rounds, 1'000'000);
    EXPECT_EQ(t.moneyTenths, 0);
    EXPECT_EQ(t.squaresTenths, 0.0);
    EXPECT_EQ(t.naturals, 0);
    // Every round is counted at a true count of 0.
    EXPECT_EQ(z->zxsttccntRounds(40), 1'000'000);
}

}  // namespace
